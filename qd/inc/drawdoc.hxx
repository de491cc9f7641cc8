#pragma once
// The model of one presentation or drawing document: pages of every kind with their masters in
// the fixed order (page 0 handout, slide k at 2k+1, its notes at 2k+2; master 0 the handout
// master, then standard and notes masters in pairs), the style sheet pool and the first pages.

#include <pres.hxx>
#include <stlpool.hxx>

#include <basetools/link.hxx>
#include <rtl/ref.hxx>
#include <shapekit/fmmodel.hxx>

#include <memory>
#include <vector>

class QdPage;
class Timer;

enum DocumentType : sal_Int32
{
    DOCUMENT_TYPE_IMPRESS = 0,
    DOCUMENT_TYPE_DRAW = 1
};

class QdDrawDocument : public FmFormModel, public QdStyleSheetPoolDocument
{
public:
    TYPEINFO_OVERRIDE();

    explicit QdDrawDocument(DocumentType type);
    ~QdDrawDocument() override;

    DocumentType GetDocumentType() const { return meDocType; }

    QdrPage* AllocPage(bool masterPage) override;
    /** A new document of the same type without a shell. */
    QdrModel* AllocModel() const override;

    // page access; 0xFFFF means none
    QdPage* GetQdPage(sal_uInt16 index, PageKind kind) const;
    sal_uInt16 GetQdPageCount(PageKind kind) const;
    QdPage* GetMasterQdPage(sal_uInt16 index, PageKind kind) const;
    sal_uInt16 GetMasterQdPageCount(PageKind kind) const;
    /** Position in the page list, else in the master list, else 0xFFFF. */
    sal_uInt16 GetPageNumber(const QdrPage& page) const;
    /** First non-handout page of that name, else the first such master (master set true). */
    sal_uInt16 FindPageNumberByName(const rtl::OUString& name, bool& master) const;

    void PageListChanged() override;
    void MasterPageListChanged() override;

    void SetChanged(bool changed = true) override;
    bool IsReadOnly() const override { return false; }
    sal_Int32 GetPageNumType() const override { return mnPageNumType; }
    void SetPageNumType(sal_Int32 type) { mnPageNumType = type; }

    QdStyleSheetPool* GetQdStyleSheetPool() const { return mxStyleSheetPool.get(); }
    rtl::OUString GetCurrentLayoutName() const override;

    // page set operations
    /** Makes handout, slide and notes pages with their masters when there is at most one page. */
    void CreateFirstPages(const QdDrawDocument* refDoc = nullptr);
    /** Applies the start-up layouts at once when the delay still runs, and ends the delay. */
    void StopWorkStartupDelay();
    bool IsStartupDelayRunning() const;

    /** Inserts a new slide and notes pair after the slide (or its notes page) actualPage;
        returns the new slide's index or 0xFFFF. */
    sal_uInt16 InsertNewSlide(const QdPage& actualPage);
    /** As InsertNewSlide with copies of the pair. */
    sal_uInt16 DuplicateSlide(const QdPage& actualPage);
    /** Moves the slide with its notes page so that it becomes slide newIndex. */
    bool MoveSlide(sal_uInt16 index, sal_uInt16 newIndex);
    /** Removes the slide and its notes page; the last slide stays. */
    bool RemoveSlide(sal_uInt16 index);

private:
    struct PageCache
    {
        bool valid = false;
        std::vector<QdPage*> standard;
        std::vector<QdPage*> notes;
        QdPage* handout = nullptr;
    };
    void rebuild(PageCache& cache, bool masters) const;
    QdPage* lookup(PageCache& cache, bool masters, sal_uInt16 index, PageKind kind) const;
    sal_uInt16 count(PageCache& cache, bool masters, PageKind kind) const;
    sal_uInt16 insertPair(const QdPage& prevSlide, QdPage* slide, QdPage* notes);

    DECL_LINK(WorkStartupHdl, void*);

    DocumentType meDocType;
    rtl::Reference<QdStyleSheetPool> mxStyleSheetPool;
    mutable PageCache maDrawCache;
    mutable PageCache maMasterCache;
    std::unique_ptr<Timer> mpWorkStartupTimer;
    sal_Int32 mnPageNumType = 4;
};
