// The slide sorter's list of pages: one descriptor per slide (or master page) of the document,
// made on first demand, with the index of a page and walks over all, selected or visible ones.
#pragma once

#include <slidesorter/model/pagedescriptor.hxx>

#include <com/tav/quor/container/XIndexAccess.hxx>
#include <pres.hxx>

#include <functional>
#include <mutex>
#include <vector>

class QdDrawDocument;

namespace qd::slidesorter::model
{
class SlideSorterModel;

/** A walk over the model's descriptors that a predicate accepts; it makes every descriptor it
    passes. */
class PageEnumeration
{
public:
    using PagePredicate = std::function<bool(const SharedPageDescriptor&)>;
    PageEnumeration(SlideSorterModel& rModel, PagePredicate aPredicate);

    bool HasMoreElements() const;
    SharedPageDescriptor GetNextElement();
    void Rewind();
    /** An independent copy at the same position. */
    PageEnumeration Clone() const { return *this; }

private:
    void AdvanceToNextValidElement();

    SlideSorterModel* mpModel;
    PagePredicate maPredicate;
    int mnIndex = 0;
};

class SlideSorterModel
{
public:
    enum EditMode
    {
        EM_PAGE = 0,
        EM_MASTERPAGE = 1,
    };

    /** Over the pages of the document, which may be null. */
    explicit SlideSorterModel(QdDrawDocument* pDocument);
    virtual ~SlideSorterModel();
    SlideSorterModel(const SlideSorterModel&) = delete;
    SlideSorterModel& operator=(const SlideSorterModel&) = delete;

    /** Entries made or not. */
    int GetPageCount() const;
    /** Empty outside 0 ... count - 1, and for an entry not yet made unless bCreate. */
    SharedPageDescriptor GetPageDescriptor(int nPageIndex, bool bCreate = true);
    /** -1 when the page is not in the model. */
    int GetIndex(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& rxSlide);

    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>
    GetDocumentSlides() const
    {
        return mxSlides;
    }
    /** Installs the page list and makes the descriptors anew. */
    void SetDocumentSlides(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& rxSlides);

    /** The draw pages or master pages (by the edit mode) of the document model become the page
        list; none when the model supplies no such list. */
    void UpdatePageList(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xDocumentModel);
    /** False when unchanged; else the descriptors are dropped. The caller installs the page
        list of the new mode. */
    bool SetEditMode(EditMode eEditMode);
    EditMode GetEditMode() const { return meEditMode; }
    PageKind GetPageType() const { return mePageKind; }
    QdDrawDocument* GetDocument() const { return mpDocument; }
    std::recursive_mutex& GetMutex() { return maMutex; }

    /** Every entry emptied; the list keeps its length. */
    void ClearDescriptorList();
    /** The list emptied and sized to the document slides. */
    void Resync();
    /** A page that left the document: its entry goes at once, before the page list is read
        anew, and its descriptor names no page any more. False when no entry held it. */
    bool ForgetPage(const QdPage* pPage);
    /** Writes each descriptor's selection into its page. */
    void SynchronizeDocumentSelection();

    PageEnumeration CreateAllPagesEnumeration();
    PageEnumeration CreateSelectedPagesEnumeration();
    PageEnumeration CreateVisiblePagesEnumeration();

    /** The model index of a document page: slides and notes pages alternate there. */
    static int IndexOfPage(const QdPage& rPage);

private:
    std::recursive_mutex maMutex;
    QdDrawDocument* mpDocument;
    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess> mxSlides;
    PageKind mePageKind = PK_STANDARD;
    EditMode meEditMode = EM_PAGE;
    std::vector<SharedPageDescriptor> maPageDescriptors;
};
} // namespace qd::slidesorter::model
