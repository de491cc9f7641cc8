// The model of one presentation or drawing document: pages of every kind with their masters in
// the fixed order (page 0 handout, slide k at 2k+1, its notes at 2k+2; master 0 the handout
// master, then standard and notes masters in pairs), the style sheet pool, the layers, the
// custom shows, the outliners for text work outside views, the slide-show settings, the
// document's languages and its page links.
#pragma once

#include <docmodel/blockedlist.hxx>
#include <pres.hxx>
#include <docmodel/stlpool.hxx>

#include <basetools/link.hxx>
#include <com/tav/quor/embed/XStorage.hxx>
#include <com/tav/quor/lang/Locale.hxx>
#include <comphelper/embeddedobjectcontainer.hxx>
#include <rtl/ref.hxx>
#include <shapekit/fmmodel.hxx>

#include <functional>
#include <map>
#include <set>
#include <memory>
#include <optional>
#include <vector>

class QdCustomShowList;
class QdDrawDocument;
class QdPage;
class QdPageLink;
class Timer;
class QdrTextObj;
class Outliner;
class OutputDevice;
struct EditStatus;
class QdrOutliner;
namespace qd
{
class ShapeList;
class UndoManager;
class DrawDocShell;
class FrameView;
// Delete what the document keeps of the layers above it; each is defined with its class.
struct FrameViewDeleter
{
    void operator()(FrameView* pFrameView) const;
};
struct DocShellDeleter
{
    void operator()(DrawDocShell* pShell) const;
};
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
    virtual void operator()(QdDrawDocument& rDoc, QdPage& rMasterPage) = 0;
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
    // Written by the commands that start the show: ".orv:Presentation" starts at the slide the
    // view shows, ".orv:PresentationFirst" and ".orv:RehearseTimings" at the first.
    bool mbStartWithActualPage = false;
};

} // namespace qd

namespace qd
{
/** Lets code change the document without it becoming modified: the changed flag it had when
    the guard was made is restored when the guard goes. (A document shell's set-modified switch
    joins this when the document has a shell.) */
class ModifiedStateGuard
{
public:
    /** The document's shell, when it has one, takes no modification marks meanwhile. */
    explicit ModifiedStateGuard(QdDrawDocument* pDoc);
    explicit ModifiedStateGuard(DrawDocShell* pDocShell);
    /** Guards nothing. */
    explicit ModifiedStateGuard(std::nullptr_t) : ModifiedStateGuard(nullptr, nullptr) {}
    ~ModifiedStateGuard();
    ModifiedStateGuard(const ModifiedStateGuard&) = delete;
    ModifiedStateGuard& operator=(const ModifiedStateGuard&) = delete;

private:
    ModifiedStateGuard(DrawDocShell* pDocShell, QdDrawDocument* pDoc);

    DrawDocShell* mpDocShell;
    QdDrawDocument* mpDoc;
    bool mbSetModifiedEnabled;
    bool mbChangedAtStart;
};
} // namespace qd

class QdDrawDocument : public FmFormModel,
                       public QdStyleSheetPoolDocument,
                       public comphelper::IEmbeddedHelper
{
public:
    TYPEINFO_OVERRIDE();

    explicit QdDrawDocument(DocumentType eType);
    ~QdDrawDocument() override;

    DocumentType GetDocumentType() const { return meDocType; }

    QdrPage* AllocPage(bool bMasterPage) override;
    /** A new document of the same type: with allocate-shell set, that of a new data-object
        shell which this document keeps; else one without a shell. */
    QdrModel* AllocModel() const override;
    /** The shell that owns this document, or null (clipboard and bookmark documents). */
    qd::DrawDocShell* GetDocSh() const { return mpDocSh; }
    void SetDocSh(qd::DrawDocShell* pDocSh) { mpDocSh = pDocSh; }
    /** Makes AllocModel create whole shells; a shell made earlier is released. */
    void SetAllocateShell(bool bAllocate);
    qd::DrawDocShell* GetAllocatedShell() const { return mpAllocatedShell.get(); }

    // page list hooks: links, custom shows, the notes pages' previews, layout families
    void InsertPage(QdrPage* pPage, sal_uInt16 nPos = 0xFFFF) override;
    void DeletePage(sal_uInt16 nPos) override;
    QdrPage* RemovePage(sal_uInt16 nPos) override;
    void MovePage(sal_uInt16 nPos, sal_uInt16 nNewPos) override;
    /** A standard master brings its layout family to the style sheet pool (also when merged in
        from another model, which inserts through here). */
    void InsertMasterPage(QdrPage* pPage, sal_uInt16 nPos = 0xFFFF) override;
    /** Null when there is no master page at pos. */
    QdrPage* RemoveMasterPage(sal_uInt16 nPos) override;
    /** Every page and master page gone with their layout style families, without the model's
        cleared hint (which listeners take for the document's end): a failed load leaves the
        document ready for another. */
    void ClearForAnotherLoad();

    // page access; 0xFFFF means none
    QdPage* GetQdPage(sal_uInt16 nIndex, PageKind eKind) const;
    sal_uInt16 GetQdPageCount(PageKind eKind) const;
    QdPage* GetMasterQdPage(sal_uInt16 nIndex, PageKind eKind) const;
    sal_uInt16 GetMasterQdPageCount(PageKind eKind) const;
    /** Position in the page list, else in the master list, else 0xFFFF. */
    sal_uInt16 GetPageNumber(const QdrPage& rPage) const;
    /** First non-handout page of that name, else the first such master (master set true). A
        name by slide number ("Slide 7") is looked for at that slide first. */
    sal_uInt16 FindPageNumberByName(const rtl::OUString& rName, bool& rMaster) const;
    /** The object of that name, or the embedded object of that persist name; pages first,
        then masters, each into groups. */
    QdrObject* FindOleObjectByName(const rtl::OUString& rName) const;

    /** The document's embedded objects. Their data lives in the document's object storage, a
        package held in memory that the file filters fill on load and write out on save, so an
        object removed from a page (and its undo action) keeps its data until the document
        goes. */
    comphelper::EmbeddedObjectContainer& getEmbeddedObjectContainer() const override;
    com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> getStorage() const override;
    /** Every embedded object on the pages and masters (into groups) takes its object from the
        container, after a filter put their data into the object storage. */
    void ConnectEmbeddedObjects();

    void PageListChanged() override;
    void MasterPageListChanged() override;
    /** An inserted page changed its kind: the lists by kind are made again. */
    void PageKindChanged(const QdPage& rPage);
    /** An inserted page was selected or deselected. */
    void PageSelectionChanged(QdPage& rPage);

    /** Without a shell the model's own flag is all there is. */
    void SetChanged(bool bChanged = true) override;
    bool IsReadOnly() const override { return false; }
    sal_Int32 GetPageNumType() const override { return mnPageNumType; }
    void SetPageNumType(sal_Int32 nType) { mnPageNumType = nType; }
    /** The largest size an inserted object may take (page setup makes it three pages wide and
        two high). */
    void SetMaxObjSize(const Size& rSize) { maMaxObjSize = rSize; }
    const Size& GetMaxObjSize() const { return maMaxObjSize; }

    QdStyleSheetPool* GetQdStyleSheetPool() const { return mxStyleSheetPool.get(); }
    /** The undo manager the shell installed in the model, or null. */
    qd::UndoManager* GetDocUndoManager() const;
    rtl::OUString GetCurrentLayoutName() const override;
    /** The toolkit's presentation fonts: Latin for the western language (for Korean under a
        Korean user interface), Asian and complex for their languages. */
    void GetDefaultFonts(Font& rLatin, Font& rAsian, Font& rComplex) const override;
    /** Under a Thai user interface a third larger, on whole points; else unchanged. */
    sal_uInt32 ScaleComplexFontHeight(sal_uInt32 nHeight) const override;

    /** The fifteen graphic styles of a new document, then the default layout's sheets. */
    void CreateDefaultGraphicStyles();
    /** The default cell style, the cell styles of the eleven designs and the designs. */
    void CreateDefaultTableDesigns();

    // document defaults
    /** The pool defaults of the bullet (3999) and the numbering (3994): U+25CF at 45 %. */
    void SetDefaultBulletItems();
    /** 0 left to right, 1 right to left, 2 top to bottom (the pool's default frame direction). */
    sal_Int32 GetDefaultWritingMode() const;
    /** Also makes paragraphs right-aligned by default for 1, left-aligned otherwise; other
        modes are ignored. */
    void SetDefaultWritingMode(sal_Int32 nMode);
    /** The page number in the document's numbering type (letters, Roman, none, decimal). */
    rtl::OUString CreatePageNumberText(sal_uInt16 nNumber) const;

    // languages and layout settings
    /** For the language which-ids 4019 (western), 4020 (Asian) and 4021 (complex) only;
        the value also becomes the pool default. */
    void SetScriptLanguage(sal_uInt16 nLanguage, sal_uInt16 nWhich);
    sal_uInt16 GetScriptLanguage(sal_uInt16 nWhich) const;
    const com::tav::quor::lang::Locale& GetLocale() const { return maLocale; }
    /** 1 uses printer metrics, 2 is printer independent; other values are ignored. */
    void SetPrinterIndependentLayoutMode(sal_Int32 nMode);
    sal_Int32 GetPrinterIndependentLayoutMode() const { return mnPrinterIndependentLayout; }
    void SetSummationOfParagraphs(bool bOn) { mbSummationOfParagraphs = bOn; }
    bool IsSummationOfParagraphs() const { return mbSummationOfParagraphs; }
    void SetStartWithPresentation(bool bOn) { mbStartWithPresentation = bOn; }
    bool IsStartWithPresentation() const { return mbStartWithPresentation; }
    /** A stream of the shell's document storage named "vnd.tav.quor.Package:STORAGE/STREAM";
        none for another form, a missing element or a document without shell or storage. */
    std::unique_ptr<QvStream> GetDocumentStream(QdrDocumentStreamInfo& rInfo) const override;
    /** A document loaded only to be previewed (the loader's preview argument). */
    void SetPreviewMode(bool bOn) { mbPreviewMode = bOn; }
    bool IsPreviewMode() const { return mbPreviewMode; }
    /** Whether a slide show is to start as soon as the document is open. */
    void SetShowOnOpen(bool bOn) { mbStartWithPresentation = bOn; }
    bool IsShowOnOpen() const { return mbStartWithPresentation; }
    qd::SlideShowSettings& getPresentationSettings() { return maPresentationSettings; }
    const qd::SlideShowSettings& getPresentationSettings() const { return maPresentationSettings; }

    /** What a view of the document leaves the next one when it goes: the range of slides
        selected in it (indices of the first and the last), the slide it showed, whether the
        range waits for an outline view, and which kind of view went last. */
    struct ViewHandOver
    {
        sal_uInt16 nRangeStart = 0, nRangeEnd = 0, nSlide = 0;
        bool bOutlineSelection = false, bLastExitWasSlideView = false, bLastExitWasOutline = false;
    };
    ViewHandOver& GetViewHandOver() { return maViewHandOver; }

    // layers
    /** Layers named by their programmatic names get their display names. */
    void SetUiLayerNames();
    /** The first five layers named by display names get their programmatic names back. */
    void SetProgrammaticLayerNames();

    // outliners for text work outside views
    /** The module's outliner for search and spelling runs (qd::GetDocumentOutliner gives it as
        that). */
    QdrOutliner* GetOrCreateOutliner(bool bCreate = true);
    /** As the outliner, with update mode and undo off. */
    QdrOutliner* GetInternalOutliner(bool bCreate = true);
    /** The device the document's text is formatted for (the printer, or the module's virtual
        device for printer-independent layout; null: each outliner's own); the document's
        outliners, those there and those made later, format for it. Not owned. */
    void SetRefDevice(OutputDevice* pDevice);
    OutputDevice* GetRefDevice() const { return mpRefDevice; }
    void EnableOnlineSpelling(bool bOn);

    // online spelling: one text object (or group) per tick of a 250 ms timer
    void StartOnlineSpelling(bool bForceSpelling = true);
    void StopOnlineSpelling();
    bool IsOnlineSpellingRunning() const { return mpOnlineSpellingTimer != nullptr; }
    void FillOnlineSpellingList(QdPage* pPage);
    void InsertObjectForSpelling(QdrObject* pObj, QdPage* pPage);
    void RemoveObjectForSpelling(QdrObject* pObj, QdPage* pPage);
    void SpellObject(QdrTextObj* pObj);
    /** Ignore (1) or added to a dictionary (3): keeps the outliner's marks in the object and
        checks again only the objects holding the word; other commands do nothing. */
    void ApplyOnlineSpellCommand(sal_uInt16 nCommand, const rtl::OUString& rWord, QdrObject* pObj,
                                 ::Outliner* pOutliner);
    bool IsInitialOnlineSpellingEnabled() const { return mbInitialOnlineSpellingEnabled; }
    DECL_LINK(OnlineSpellingTimeoutHdl, void*);
    DECL_LINK(OnlineSpellEventHdl, EditStatus*);
    bool GetOnlineSpell() const { return mbOnlineSpell; }

    QdCustomShowList* GetCustomShowList(bool bCreate = false);

    // the view settings read with the document, one frame view a window: the n-th window
    // opened on the document starts from the n-th
    sal_uInt32 GetFrameViewCount() const { return sal_uInt32(maFrameViewList.size()); }
    /** Null past the end. */
    qd::FrameView* GetFrameView(sal_uInt32 nIndex) const;
    void AppendFrameView(std::unique_ptr<qd::FrameView> pFrameView);
    void ClearFrameViews();

    // links of slides to slides of other files
    /** The shell makes the link manager for its document. */
    void CreateLinkManager();
    qfx2::LinkManager* GetLinkManager() const { return mpLinkManager.get(); }
    sal_uInt16 GetLinkCount() const;
    /** Updates every link (the link manager asks the user first), unless another document is
        updating its links. */
    void UpdateAllLinks();
    /** The document whose links are being updated, or null. */
    static QdDrawDocument* GetDocumentInsertingLinks() { return s_pDocLockedInsertingLinks; }
    /** Connects a standard page's link to its file and bookmark names when the document is
        completed; the page's own connect forwards here. */
    void ConnectPageLink(QdPage& rPage);
    void DisconnectPageLink(QdPage& rPage);
    QdPageLink* GetPageLink(const QdPage& rPage) const;
    /** The document of the bookmark file, loaded by the installed loader; a file it cannot
        load (or no loader) ends in the read error and null. */
    QdDrawDocument* OpenBookmarkDoc(const rtl::OUString& rFileName);
    /** Loads another file as a document: the document shell with its filters installs it. */
    using BookmarkLoader = std::function<std::unique_ptr<QdDrawDocument>(const rtl::OUString&)>;
    static void SetBookmarkDocumentLoader(BookmarkLoader aLoader);
    static bool HasBookmarkDocumentLoader() { return bool(BookmarkDocumentLoader()); }
    void CloseBookmarkDoc();
    /** Hands the functor the master page of each named slide of the bookmark document (in
        list order), or without names of its first nSlideCount slides. */
    void ForEachBookmarkMaster(QdDrawDocument& rBookmarkDoc,
                               const std::vector<rtl::OUString>* pNames, sal_uInt16 nSlideCount,
                               InsertBookmarkAsPage_PageFunctorBase& rFunctor);
    const rtl::OUString& GetBookmarkFileName() const { return maBookmarkFile; }

    /** Completes a new document (NEW_DOC) or one that holds loaded pages (DOC_LOADED). */
    void CompleteNewOrLoad(DocCreationMode eMode);
    bool IsNewOrLoadCompleted() const { return mbNewOrLoadCompleted; }

    // page set operations
    /** Makes handout, slide and notes pages with their masters when there is at most one page. */
    void CreateFirstPages(const QdDrawDocument* pRefDoc = nullptr);
    /** Applies the start-up layouts at once when the delay still runs, and ends the delay. */
    void StopWorkStartupDelay();
    bool IsStartupDelayRunning() const;

    /** Inserts a new slide and notes pair after rActualPage (a slide, or a notes page whose
        slide it follows); returns the new slide's index or 0xFFFF. */
    sal_uInt16 InsertNewSlide(const QdPage& rActualPage, PageKind eKind,
                              const rtl::OUString& rStandardName, const rtl::OUString& rNotesName,
                              AutoLayout nStandardLayout, AutoLayout nNotesLayout,
                              bool bBackgroundVisible, bool bBackgroundObjectsVisible);
    /** After the slide of that index, with its layout and its master's visible layers. */
    sal_uInt16 InsertNewSlide(sal_uInt16 nSlideIndex);
    /** As InsertNewSlide with copies of the pair. */
    sal_uInt16 DuplicateSlide(const QdPage& rActualPage, PageKind eKind,
                              const rtl::OUString& rStandardName, const rtl::OUString& rNotesName,
                              AutoLayout nStandardLayout, AutoLayout nNotesLayout,
                              bool bBackgroundVisible, bool bBackgroundObjectsVisible);
    sal_uInt16 DuplicateSlide(sal_uInt16 nSlideIndex);
    /** Moves the selected slides with their notes behind slide nTarget (0xFFFF: to the front) as
        one undo action; true when a page moved. */
    bool MoveSelectedPages(sal_uInt16 nTarget);
    /** Selects a slide together with its notes page and the other way round. */
    void SetPageSelection(QdPage& rPage, bool bSelected);
    /** Puts each standard master before the notes master of its layout, making missing ones. */
    void RepairMasterPageOrder();
    /** Page kinds and masters for pages imported in handout, slide, notes order. */
    bool AssignImportedPageKinds();

    // master pages
    /** The model pages (slides, notes, handout) that show that master. */
    sal_uInt16 CountMasterPageUse(const QdrPage& rMaster) const;
    /** Removes the unused master pairs (or only the given one): those not precious, or with
        bOnlyDuplicatePages those whose layout name another slide master has too. A layout no
        master uses any more loses its style sheets. */
    void RemoveObsoleteMasterPages(QdPage* pMaster = nullptr, bool bOnlyDuplicatePages = false,
                                   bool bUndo = true);
    /** How InsertBookmarkPages inserts. */
    struct BookmarkInsertOptions
    {
        bool mbLink = false;              // the slides link to their bookmark file
        bool mbReplace = false;           // each listed slide replaces the slide at its position
        bool mbNoDialogs = false;         // no scaling question: listed slides are scaled
        bool mbCopy = false;              // the bookmark document keeps its pages
        bool mbMergeMasterPages = true;   // the masters come along
        bool mbPreservePageNames = false; // a replacing slide takes the replaced one's name
    };
    /** Inserts slides with their notes pages (the named ones, or all) of the bookmark document
        (the given one, else the one OpenBookmarkDoc opened) before nInsertPos, bringing the
        layouts this document lacks. False when nothing could be inserted or the user cancelled
        the scaling question. */
    bool InsertBookmarkPages(const std::vector<rtl::OUString>* pBookmarkList,
                             std::vector<rtl::OUString>* pExchangeList, sal_uInt16 nInsertPos,
                             QdDrawDocument* pBookmarkDoc, const BookmarkInsertOptions& rOptions);
    /** Copies the named objects of the bookmark document (without names, what a new view of
        it marks) onto the page this document's view shows, else its first slide, centred on
        the position (else the page's centre); the copies take the exchange list's names in
        turn. The paste's result; true when no name was found, false without a document. */
    bool InsertBookmarkObjects(const std::vector<rtl::OUString>* pBookmarkList,
                               std::vector<rtl::OUString>* pExchangeList,
                               QdDrawDocument* pBookmarkDoc, const Point* pObjPos);
    /** Gives the slide (with bAllPages every slide of its layout) the layout of that master
        name from the source document, or without a source a new default layout. The source's
        masters and layout sheets are copied, the source keeps its own. */
    void SetMasterPage(sal_uInt16 nSlideIndex, const rtl::OUString& rLayoutName,
                       QdDrawDocument* pSourceDoc, bool bAllPages, bool bCheckMasters);
    /** Renames a layout (full old layout name, new master name): its sheets, the pages that
        show it, and their texts' paragraph sheets. */
    void RenameLayoutTemplate(const rtl::OUString& rOldLayoutName, const rtl::OUString& rNewName);
    /** In every custom show; without a new page the old one leaves the shows. */
    void ReplacePageInCustomShows(const QdPage* pOldPage, QdPage* pNewPage);

    /** Moves the slide with its notes page so that it becomes slide nNewIndex. */
    bool MoveSlide(sal_uInt16 nIndex, sal_uInt16 nNewIndex);
    /** Removes the slide and its notes page; the last slide stays. */
    bool RemoveSlide(sal_uInt16 nIndex);

private:
    mutable com::tav::quor::orv::Reference<com::tav::quor::embed::XStorage> mxObjectStorage;
    mutable std::unique_ptr<comphelper::EmbeddedObjectContainer> mpObjectContainer;

    struct PageCache
    {
        bool mbValid = false;
        qd::BlockedList<QdPage*> maStandard;
        qd::BlockedList<QdPage*> maNotes;
        QdPage* mpHandout = nullptr;
        std::set<QdPage*> maSelectedStandard; // the selected slides, for moving them
    };
    void RebuildPageCache(PageCache& rCache, bool bMasters) const;
    QdPage* LookupPage(PageCache& rCache, bool bMasters, sal_uInt16 nIndex, PageKind eKind) const;
    sal_uInt16 CountPages(PageCache& rCache, bool bMasters, PageKind eKind) const;
    /** Inserts slide and notes after the pair rPrevSlide, rPrevNotes that findPair gave for
     * rActualPage. */
    sal_uInt16 InsertSlidePair(const QdPage& rActualPage, QdPage& rPrevSlide, QdPage& rPrevNotes,
                               QdPage* pSlide, QdPage* pNotes, const rtl::OUString& rStandardName,
                               const rtl::OUString& rNotesName, bool bBackgroundVisible,
                               bool bBackgroundObjectsVisible);
    void SetupNewPage(const QdPage& rReference, QdPage* pPage, const rtl::OUString& rName,
                      sal_uInt16 nPos, bool bBackgroundVisible, bool bBackgroundObjectsVisible);
    /** The preview of the notes page at that position shows the page before it. */
    void RefreshNotesPreview(sal_uInt16 nPos);
    /** The page a name by slide number would be, or 0xFFFF. */
    sal_uInt16 NumberedPagePosition(const rtl::OUString& rName) const;
    qd::BlockedList<QdPage*>* CacheListOf(PageKind eKind);
    /** The page's index in the list of its kind, or -1 (also when the lists are not valid). */
    std::size_t CacheFind(const QdrPage* pPage);
    std::size_t CacheFind(const QdPage& rPage);
    void CacheErase(const QdPage& rPage, std::size_t nIndex);
    void CacheInsert(QdPage& rPage);
    void FixPresentationObjects(QdPage& rPage);
    void SetupOutliner(QdrOutliner& rOutliner) const;
    bool MovePageWithUndo(sal_uInt16 nFrom, sal_uInt16 nTo);
    void RemoveMasterPageWithUndo(QdrPage& rPage, bool bUndo);
    // the steps of InsertBookmarkPages
    void CopyMissingLayouts(QdDrawDocument& rBookmarkDoc,
                            const std::vector<rtl::OUString>* pBookmarkList,
                            qd::UndoManager* pUndoManager);
    void InsertAllBookmarkSlides(QdDrawDocument& rBookmarkDoc, const rtl::OUString& rBookmarkFile,
                                 sal_uInt16 nInsertPos, const BookmarkInsertOptions& rOptions);
    /** Returns the number of slides replaced. */
    sal_uInt16 InsertListedBookmarkSlides(QdDrawDocument& rBookmarkDoc,
                                          const std::vector<rtl::OUString>& rBookmarkList,
                                          const rtl::OUString& rBookmarkFile, sal_uInt16 nInsertPos,
                                          const BookmarkInsertOptions& rOptions);
    /** Removes the slide at nPos and the notes page behind it; the given new pages take the
        removed slide's name. */
    void RemoveReplacedSlide(sal_uInt16 nPos, QdPage* pNamedSlide, QdPage* pNamedNotes);
    /** Removes the masters from nOldMasterCount on whose layout an older master has. */
    void RemoveMergedDuplicateMasters(sal_uInt16 nOldMasterCount, sal_uInt16 nInsertPos);
    /** Copies the source's layout sheets of that master name in, overwriting the items of
        sheets this pool has. */
    void TakeOverLayoutSheets(QdDrawDocument& rSource, const rtl::OUString& rName,
                              const rtl::OUString& rOldLayoutName);
    /** SetMasterPage's layout from another document's (or this one's) master pair; false when
        the source has none of that name. */
    bool AssignSourceMasters(QdDrawDocument& rSourceDoc, const rtl::OUString& rLayoutName,
                             QdPage& rSelected, QdPage& rNotes, QdPage& rOldMaster,
                             QdPage& rOldNotesMaster, bool bAllPages,
                             qd::UndoManager* pUndoManager);
    /** SetMasterPage's new default layout, named apart from every master's. */
    void AssignNewDefaultLayout(QdPage& rSelected, QdPage& rNotes, bool bAllPages,
                                qd::UndoManager* pUndoManager);

    DECL_LINK(WorkStartupHdl, void*);
    static BookmarkLoader& BookmarkDocumentLoader();

    static QdDrawDocument* s_pDocLockedInsertingLinks;

    DocumentType meDocType;
    rtl::Reference<QdStyleSheetPool> mxStyleSheetPool;
    mutable PageCache maDrawCache;
    mutable PageCache maMasterCache;
    sal_Int32 mnPageListHooks = 0;    // inside a page list hook: the hook updates the lists
    bool mbDeferNotesRefresh = false; // a slide moves with its notes page: refreshed after both
    std::unique_ptr<Timer> mpWorkStartupTimer;
    std::unique_ptr<QdrOutliner> mpOutliner;
    std::unique_ptr<QdrOutliner> mpInternalOutliner;
    OutputDevice* mpRefDevice = nullptr;
    std::unique_ptr<QdCustomShowList> mpCustomShowList;
    std::vector<std::unique_ptr<qd::FrameView, qd::FrameViewDeleter>> maFrameViewList;
    std::unique_ptr<qfx2::LinkManager> mpLinkManager;
    std::map<const QdPage*, QdPageLink*> maPageLinks;
    std::unique_ptr<QdDrawDocument> mpBookmarkDoc;
    rtl::OUString maBookmarkFile;
    qd::SlideShowSettings maPresentationSettings;
    ViewHandOver maViewHandOver;
    com::tav::quor::lang::Locale maLocale;
    sal_Int32 mnPageNumType = 4;
    Size maMaxObjSize;
    sal_Int32 mnPrinterIndependentLayout = 1;
    sal_uInt16 meLanguage;
    sal_uInt16 meLanguageCJK;
    sal_uInt16 meLanguageCTL;
    qd::DrawDocShell* mpDocSh = nullptr;
    mutable std::unique_ptr<qd::DrawDocShell, qd::DocShellDeleter> mpAllocatedShell;
    bool mbAllocateShell = false;
    bool mbNewOrLoadCompleted = false;
    bool mbOnlineSpell = false;
    std::unique_ptr<Timer> mpOnlineSpellingTimer;
    std::unique_ptr<qd::ShapeList> mpOnlineSpellingList;
    // the search item's string: only objects whose text holds it are checked
    std::optional<rtl::OUString> maOnlineSearchString;
    bool mbHasOnlineSpellErrors = false;
    bool mbInitialOnlineSpellingEnabled = true;
    bool mbSummationOfParagraphs = false;
    bool mbStartWithPresentation = false;
    bool mbPreviewMode = false;
};
