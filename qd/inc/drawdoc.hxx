#pragma once
// The model of one presentation or drawing document: pages of every kind with their masters in
// the fixed order (page 0 handout, slide k at 2k+1, its notes at 2k+2; master 0 the handout
// master, then standard and notes masters in pairs), the style sheet pool, the layers, the
// custom shows, the outliners for text work outside views, the slide-show settings, the
// document's languages and its page links.

#include <pres.hxx>
#include <stlpool.hxx>

#include <basetools/link.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <rtl/ref.hxx>
#include <shapekit/fmmodel.hxx>

#include <map>
#include <memory>
#include <vector>

class QdCustomShowList;
class QdDrawDocument;
class QdPage;
class QdPageLink;
class Timer;
namespace qd
{
class Outliner;
class UndoManager;
} // namespace qd
namespace qfx2
{
class LinkManager;
}

/** What page insertion from another document does with each master page of the source. */
class InsertBookmarkAsPage_PageFunctorBase
{
public:
    virtual ~InsertBookmarkAsPage_PageFunctorBase() = default;
    virtual void operator()(QdDrawDocument& doc, QdPage& masterPage) = 0;
};

enum DocumentType : sal_Int32
{
    DOCUMENT_TYPE_IMPRESS = 0,
    DOCUMENT_TYPE_DRAW = 1
};

/** Modes of CompleteNewOrLoad. */
enum DocCreationMode : sal_uInt16
{
    NEW_DOC = 0,   // about to be filled
    DOC_LOADED = 1 // already holds pages and masters
};

// Resource ids of the standard layers' names and of the document's own texts.
inline constexpr sal_uInt16 STR_LAYER_BCKGRND = 20750;
inline constexpr sal_uInt16 STR_LAYER_BCKGRNDOBJ = 20751;
inline constexpr sal_uInt16 STR_LAYER_LAYOUT = 20752;
inline constexpr sal_uInt16 STR_LAYER_CONTROLS = 20753;
inline constexpr sal_uInt16 STR_LAYER_MEASURELINES = 20842;
inline constexpr sal_uInt16 STR_IMPRESS_DOCUMENT = 20149;
inline constexpr sal_uInt16 STR_READ_DATA_ERROR = 20290;
inline constexpr sal_uInt16 STR_UNDO_MOVEPAGES = 20802;
inline constexpr sal_uInt16 STR_STANDARD_STYLESHEET_NAME = 20796;

// Control bits of the outliners.
inline constexpr sal_uInt32 EE_CNTRL_ONLINESPELLING = 0x1000;
inline constexpr sal_uInt32 EE_CNTRL_DOCUMENT_BASE = 0x8800;
inline constexpr sal_uInt32 EE_CNTRL_ULSPACESUMMATION = 0x2000000;

namespace qd
{

/** Settings of the slide show of one document. */
struct SlideShowSettings
{
    rtl::OUString maPresPage;     // first page name
    rtl::OUString maPresLastPage; // last page name
    bool mbLoop = false;
    sal_Int32 mnPenColor = 0xff0000;
    bool mbAll = true;
    bool mbEndless = false;
    bool mbCustomShow = false;
    bool mbManual = false; // automatic
    bool mbMouseVisible = true;
    bool mbMouseAsPen = false; // use pen
    bool mbLockedPages = false;
    bool mbAlwaysOnTop = false;
    bool mbFullScreen = true;
    bool mbAnimationAllowed = true;
    sal_Int32 mnPauseTimeout = 10; // seconds
    bool mbShowPauseLogo = false;
    bool mbStartWithNavigator = false;
};

} // namespace qd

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

    // page list hooks: links, custom shows, the notes pages' previews, layout families
    void InsertPage(QdrPage* page, sal_uInt16 pos = 0xFFFF) override;
    void DeletePage(sal_uInt16 pos) override;
    QdrPage* RemovePage(sal_uInt16 pos) override;
    void MovePage(sal_uInt16 pos, sal_uInt16 newPos) override;
    /** A standard master brings its layout family to the style sheet pool (also when merged in
        from another model, which inserts through here). */
    void InsertMasterPage(QdrPage* page, sal_uInt16 pos = 0xFFFF) override;
    /** Null when there is no master page at pos. */
    QdrPage* RemoveMasterPage(sal_uInt16 pos) override;

    // page access; 0xFFFF means none
    QdPage* GetQdPage(sal_uInt16 index, PageKind kind) const;
    sal_uInt16 GetQdPageCount(PageKind kind) const;
    QdPage* GetMasterQdPage(sal_uInt16 index, PageKind kind) const;
    sal_uInt16 GetMasterQdPageCount(PageKind kind) const;
    /** Position in the page list, else in the master list, else 0xFFFF. */
    sal_uInt16 GetPageNumber(const QdrPage& page) const;
    /** First non-handout page of that name, else the first such master (master set true). */
    sal_uInt16 FindPageNumberByName(const rtl::OUString& name, bool& master) const;
    /** The object of that name, or the embedded object of that persist name; pages first,
        then masters, each into groups. */
    QdrObject* FindOleObjectByName(const rtl::OUString& name) const;

    void PageListChanged() override;
    void MasterPageListChanged() override;

    /** Without a shell the model's own flag is all there is. */
    void SetChanged(bool changed = true) override;
    bool IsReadOnly() const override { return false; }
    sal_Int32 GetPageNumType() const override { return mnPageNumType; }
    void SetPageNumType(sal_Int32 type) { mnPageNumType = type; }

    QdStyleSheetPool* GetQdStyleSheetPool() const { return mxStyleSheetPool.get(); }
    /** The undo manager the shell installed in the model, or null. */
    qd::UndoManager* GetDocUndoManager() const;
    rtl::OUString GetCurrentLayoutName() const override;

    // languages and layout settings
    /** For the language which-ids 4019 (western), 4020 (Asian) and 4021 (complex) only;
        the value also becomes the pool default. */
    void SetScriptLanguage(sal_uInt16 language, sal_uInt16 which);
    sal_uInt16 GetScriptLanguage(sal_uInt16 which) const;
    const com::tav::quor::lang::Locale& GetLocale() const { return maLocale; }
    /** 1 uses printer metrics, 2 is printer independent; other values are ignored. */
    void SetPrinterIndependentLayoutMode(sal_Int32 mode);
    sal_Int32 GetPrinterIndependentLayoutMode() const { return mnPrinterIndependentLayout; }
    void SetSummationOfParagraphs(bool on) { mbSummationOfParagraphs = on; }
    bool IsSummationOfParagraphs() const { return mbSummationOfParagraphs; }
    void SetStartWithPresentation(bool on) { mbStartWithPresentation = on; }
    bool IsStartWithPresentation() const { return mbStartWithPresentation; }
    qd::SlideShowSettings& getPresentationSettings() { return maPresentationSettings; }
    const qd::SlideShowSettings& getPresentationSettings() const { return maPresentationSettings; }

    // layers
    /** Layers named by their programmatic names get their display names. */
    void SetUiLayerNames();
    /** The first five layers named by display names get their programmatic names back. */
    void SetProgrammaticLayerNames();

    // outliners for text work outside views
    qd::Outliner* GetOrCreateOutliner(bool create = true);
    /** As the outliner, with update mode and undo off. */
    qd::Outliner* GetInternalOutliner(bool create = true);
    void EnableOnlineSpelling(bool on);
    bool GetOnlineSpell() const { return mbOnlineSpell; }

    QdCustomShowList* GetCustomShowList(bool create = false);

    // links of slides to slides of other files
    /** The shell makes the link manager for its document. */
    void CreateLinkManager();
    qfx2::LinkManager* GetLinkManager() const { return mpLinkManager.get(); }
    sal_uInt16 GetLinkCount() const;
    /** Updates every link (the link manager asks the user first), unless another document is
        updating its links. */
    void UpdateAllLinks();
    /** The document whose links are being updated, or null. */
    static QdDrawDocument* GetDocumentInsertingLinks() { return spDocLockedInsertingLinks; }
    /** Connects a standard page's link to its file and bookmark names when the document is
        completed; the page's own connect forwards here. */
    void ConnectPageLink(QdPage& page);
    void DisconnectPageLink(QdPage& page);
    QdPageLink* GetPageLink(const QdPage& page) const;
    /** The document of the bookmark file; opening needs a document shell with its filters,
        so a new name ends in the read error. */
    QdDrawDocument* OpenBookmarkDoc(const rtl::OUString& fileName);
    void CloseBookmarkDoc();
    /** Hands the functor the master page of each named slide of the bookmark document (in
        list order), or without names of its first slideCount slides. */
    void ForEachBookmarkMaster(QdDrawDocument& bookmarkDoc, const std::vector<rtl::OUString>* names,
                               sal_uInt16 slideCount,
                               InsertBookmarkAsPage_PageFunctorBase& functor);
    const rtl::OUString& GetBookmarkFileName() const { return maBookmarkFile; }

    /** Completes a new document (NEW_DOC) or one that holds loaded pages (DOC_LOADED). */
    void CompleteNewOrLoad(DocCreationMode mode);
    bool IsNewOrLoadCompleted() const { return mbNewOrLoadCompleted; }

    // page set operations
    /** Makes handout, slide and notes pages with their masters when there is at most one page. */
    void CreateFirstPages(const QdDrawDocument* refDoc = nullptr);
    /** Applies the start-up layouts at once when the delay still runs, and ends the delay. */
    void StopWorkStartupDelay();
    bool IsStartupDelayRunning() const;

    /** Inserts a new slide and notes pair after actualPage (a slide, or a notes page whose
        slide it follows); returns the new slide's index or 0xFFFF. */
    sal_uInt16 InsertNewSlide(const QdPage& actualPage, PageKind kind,
                              const rtl::OUString& standardName, const rtl::OUString& notesName,
                              AutoLayout standardLayout, AutoLayout notesLayout,
                              bool backgroundVisible, bool backgroundObjectsVisible);
    /** After the slide of that index, with its layout and its master's visible layers. */
    sal_uInt16 InsertNewSlide(sal_uInt16 slideIndex);
    /** As InsertNewSlide with copies of the pair. */
    sal_uInt16 DuplicateSlide(const QdPage& actualPage, PageKind kind,
                              const rtl::OUString& standardName, const rtl::OUString& notesName,
                              AutoLayout standardLayout, AutoLayout notesLayout,
                              bool backgroundVisible, bool backgroundObjectsVisible);
    sal_uInt16 DuplicateSlide(sal_uInt16 slideIndex);
    /** Moves the selected slides with their notes behind slide target (0xFFFF: to the front) as
        one undo action; true when a page moved. */
    bool MoveSelectedPages(sal_uInt16 target);
    /** Selects a slide together with its notes page and the other way round. */
    void SetPageSelection(QdPage& page, bool selected);
    /** Puts each standard master before the notes master of its layout, making missing ones. */
    void RepairMasterPageOrder();
    /** Page kinds and masters for pages imported in handout, slide, notes order. */
    bool AssignImportedPageKinds();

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
    /** Inserts slide and notes after the pair prevSlide, prevNotes that findPair gave for
     * actualPage. */
    sal_uInt16 insertSlidePair(const QdPage& actualPage, QdPage& prevSlide, QdPage& prevNotes,
                               QdPage* slide, QdPage* notes, const rtl::OUString& standardName,
                               const rtl::OUString& notesName, bool backgroundVisible,
                               bool backgroundObjectsVisible);
    void setupNewPage(const QdPage& reference, QdPage* page, const rtl::OUString& name,
                      sal_uInt16 pos, bool backgroundVisible, bool backgroundObjectsVisible);
    void updatePageObjectsInNotes(sal_uInt16 startPos);
    void fixPresentationObjects(QdPage& page);
    void setupOutliner(qd::Outliner& outliner) const;
    bool movePageWithUndo(sal_uInt16 from, sal_uInt16 to);

    DECL_LINK(WorkStartupHdl, void*);

    static QdDrawDocument* spDocLockedInsertingLinks;

    DocumentType meDocType;
    rtl::Reference<QdStyleSheetPool> mxStyleSheetPool;
    mutable PageCache maDrawCache;
    mutable PageCache maMasterCache;
    std::unique_ptr<Timer> mpWorkStartupTimer;
    std::unique_ptr<qd::Outliner> mpOutliner;
    std::unique_ptr<qd::Outliner> mpInternalOutliner;
    std::unique_ptr<QdCustomShowList> mpCustomShowList;
    std::unique_ptr<qfx2::LinkManager> mpLinkManager;
    std::map<const QdPage*, QdPageLink*> maPageLinks;
    std::unique_ptr<QdDrawDocument> mpBookmarkDoc;
    rtl::OUString maBookmarkFile;
    qd::SlideShowSettings maPresentationSettings;
    com::tav::quor::lang::Locale maLocale;
    sal_Int32 mnPageNumType = 4;
    sal_Int32 mnPrinterIndependentLayout = 1;
    sal_uInt16 meLanguage;
    sal_uInt16 meLanguageCJK;
    sal_uInt16 meLanguageCTL;
    bool mbNewOrLoadCompleted = false;
    bool mbOnlineSpell = false;
    bool mbSummationOfParagraphs = false;
    bool mbStartWithPresentation = false;
};
