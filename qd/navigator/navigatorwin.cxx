// The navigator window and its two controller items: the tool box sends the draw view shell's
// navigator commands, a double click or Return jumps to the entry's page or shape, and the state
// the shell publishes enables the page buttons, refills the tree and selects the current page.

#include <navigator/navigatorwin.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <func/navigatorjump.hxx>
#include <modulebase/qdresid.hxx>
#include <slideshow/slideshow.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/docfile.hxx>
#include <appframe/docfilt.hxx>
#include <appframe/viewfrm.hxx>
#include <basetools/urlobj.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/items.hxx>
#include <shapekit/svdhint.hxx>
#include <storagekit/storage.hxx>

#include <algorithm>
#include <functional>

namespace qd
{
namespace
{
// The state word's bits, as the draw view shell sets them.
constexpr sal_uInt32 NAVBTN_PEN_ENABLED = 0x10;
// Enabling and disabling have a bit each, as do checking and unchecking, so a state word with
// neither bit of a pair leaves that property of the tool box item as it was.
constexpr sal_uInt32 NAVBTN_PEN_DISABLED = 0x20;
constexpr sal_uInt32 NAVBTN_PEN_CHECKED = 0x40;
constexpr sal_uInt32 NAVBTN_PEN_UNCHECKED = 0x80;
// Asks for the tree to be filled again; ApplyState follows it only when its caller allows a refill
// and the selected line of the list is the active document.
constexpr sal_uInt32 NAVTLB_UPDATE = 0x100;

/** An item's enable and disable bits in the state word. */
struct ButtonBits
{
    NavigatorToolBoxItem eItem;
    sal_uInt32 nEnabled;
    sal_uInt32 nDisabled;
};
// Entries are found by their item id, so their order here does not matter. A state word of 0x9000
// holds 0x1000 and 0x8000: it enables the first-page button, disables the previous-page one and
// leaves the other two alone.
constexpr ButtonBits PAGE_BUTTONS[] = {{TBI_FIRST, 0x1000, 0x2000},
                                       {TBI_PREVIOUS, 0x4000, 0x8000},
                                       {TBI_LAST, 0x10000, 0x20000},
                                       {TBI_NEXT, 0x40000, 0x80000}};

// The texts of the tool box and its menus.
constexpr sal_uInt16 STR_NONE = 361;
constexpr sal_uInt16 STR_DRAGTYPE_URL = 20070;
constexpr sal_uInt16 STR_DRAGTYPE_EMBEDDED = 20071;
constexpr sal_uInt16 STR_DRAGTYPE_LINK = 20072;
constexpr sal_uInt16 STR_NAVIGATOR_SHOW_NAMED_SHAPES = 20718;
constexpr sal_uInt16 STR_NAVIGATOR_SHOW_ALL_SHAPES = 20719;
constexpr sal_uInt16 STR_NAVIGATOR_PEN = 20953;
constexpr sal_uInt16 STR_NAVIGATOR_FIRST = 20954;
constexpr sal_uInt16 STR_NAVIGATOR_PREVIOUS = 20955;
constexpr sal_uInt16 STR_NAVIGATOR_NEXT = 20956;
constexpr sal_uInt16 STR_NAVIGATOR_LAST = 20957;
constexpr sal_uInt16 STR_NAVIGATOR_DRAGTYPE = 20958;
constexpr sal_uInt16 STR_NAVIGATOR_SHAPES = 20959;
constexpr sal_uInt16 STR_UNTITLED = 20960;
// The short labels of the page items and the drag mode item; their names are the quick help.
constexpr sal_uInt16 STR_LABEL_FIRST = 20961;
constexpr sal_uInt16 STR_LABEL_PREVIOUS = 20962;
constexpr sal_uInt16 STR_LABEL_NEXT = 20963;
constexpr sal_uInt16 STR_LABEL_LAST = 20964;
constexpr sal_uInt16 STR_LABEL_DRAGTYPE = 20965;

constexpr long CONTROL_GAP = 4;
// The most the list gets, in pixels; Resize gives it a quarter of the window's height when the
// window is lower than 240.
constexpr long DOCUMENT_LIST_HEIGHT = 60;

rtl::OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

/** The document's line in the list: its file's name, else its shell's, else "Untitled". */
rtl::OUString documentName(const DrawDocShell& rDocShell)
{
    if (const rtl::OUString& rPath = rDocShell.GetMediumName(); !rPath.isEmpty())
    {
        // A URL or a system path: its last segment, decoded.
        const rtl::OUString aName = rPath.copy(rPath.lastIndexOf('/') + 1);
        return INetURLObject::decode(aName.isEmpty() ? rPath : aName,
                                     INetURLObject::DECODE_WITH_CHARSET);
    }
    return rDocShell.GetName().isEmpty() ? res(STR_UNTITLED) : rDocShell.GetName();
}

/** The watcher of the listed document: its changes ask the navigator to compare and refill. */
class DocumentWatcher : public QfxListener
{
public:
    // The callback gets true when the document is going away and false when its content has
    // changed.
    explicit DocumentWatcher(std::function<void(bool)> aChanged) : maChanged(std::move(aChanged)) {}
    void Notify(QfxBroadcaster&, const QfxHint& rHint) override
    {
        // Tested before the drawing hints, because a dying document must not be compared with the
        // tree any more.
        if (const auto* pSimple = dynamic_cast<const QfxSimpleHint*>(&rHint);
            pSimple && (pSimple->GetId() & QFX_HINT_DYING))
        {
            maChanged(true);
            return;
        }
        const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
        if (!pHint)
            return;
        // These kinds can change which pages or shapes exist, their order or their names. They are
        // no proof that the listing is outdated: OnRefresh compares first, so an object change
        // that touches nothing listed causes no refill.
        switch (pHint->GetKind())
        {
        case HINT_PAGEORDERCHG:
        case HINT_OBJCHG:
        case HINT_OBJINSERTED:
        case HINT_OBJREMOVED:
        case HINT_MODELCLEARED:
            maChanged(false);
            break;
        default:
            break;
        }
    }

private:
    std::function<void(bool)> maChanged;
};
} // namespace

// The switch names its modes without a default case; the return behind it answers for a number
// cast to the enum that matches none of them.
sal_uInt16 GetDragModeResId(NavigatorDragMode eMode)
{
    switch (eMode)
    {
    case NAVIGATOR_DRAGTYPE_NONE:
        return STR_NONE;
    case NAVIGATOR_DRAGTYPE_URL:
        return STR_DRAGTYPE_URL;
    case NAVIGATOR_DRAGTYPE_LINK:
        return STR_DRAGTYPE_LINK;
    case NAVIGATOR_DRAGTYPE_EMBEDDED:
        return STR_DRAGTYPE_EMBEDDED;
    }
    return STR_NONE;
}

// The child controls are created before the controller items, because a state that arrives through
// those items is applied to the tool box, the tree and the document list. With null bindings there
// are no controller items and no NavigatorInit is sent, so the tree stays empty until InitTree,
// ListFile or a choice in the list fills it.
QdNavigatorWin::QdNavigatorWin(::Window* pParent, QfxBindings* pBindings)
    : ::Window(pParent, WB_DIALOGCONTROL), mpToolBox(std::make_unique<ToolBox>(this)),
      mpTree(std::make_unique<QdPageObjsTLB>(this)),
      mpDocList(std::make_unique<ListBox>(this, WB_TABSTOP | WB_BORDER)), mpBindings(pBindings)
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
    struct ItemTexts
    {
        NavigatorToolBoxItem eItem;
        sal_uInt16 nLabel;
        sal_uInt16 nName;
    };
    const ItemTexts aItems[] = {{TBI_PEN, STR_NAVIGATOR_PEN, STR_NAVIGATOR_PEN},
                                {TBI_FIRST, STR_LABEL_FIRST, STR_NAVIGATOR_FIRST},
                                {TBI_PREVIOUS, STR_LABEL_PREVIOUS, STR_NAVIGATOR_PREVIOUS},
                                {TBI_NEXT, STR_LABEL_NEXT, STR_NAVIGATOR_NEXT},
                                {TBI_LAST, STR_LABEL_LAST, STR_NAVIGATOR_LAST},
                                {TBI_DRAGTYPE, STR_LABEL_DRAGTYPE, STR_NAVIGATOR_DRAGTYPE},
                                {TBI_SHAPE_FILTER, STR_NAVIGATOR_SHAPES, STR_NAVIGATOR_SHAPES}};
    for (const ItemTexts& r : aItems)
    {
        mpToolBox->InsertItem(r.eItem, res(r.nLabel));
        mpToolBox->SetQuickHelpText(r.eItem, res(r.nName));
    }
    // The drag mode and the shape filter only open their menus.
    mpToolBox->SetItemBits(TBI_DRAGTYPE, TIB_DROPDOWN | TIB_AUTOSIZE);
    mpToolBox->SetItemBits(TBI_SHAPE_FILTER, TIB_DROPDOWN | TIB_AUTOSIZE);
    mpToolBox->SetSelectHdl(Link(this, &QdNavigatorWin::LinkStubOnToolboxSelect));
    mpToolBox->SetDropdownClickHdl(Link(this, &QdNavigatorWin::LinkStubOnToolboxDropdown));
    mpToolBox->Show();
    // Without a dispatcher the tree has no frame. RefreshDocumentList then takes the framework's
    // current document as the active one, and FrameViewOf can use nothing but a document's own
    // active view shell.
    if (QfxViewFrame* pFrame = pBindings && pBindings->GetDispatcher()
                                   ? pBindings->GetDispatcher()->GetFrame()
                                   : nullptr)
        mpTree->SetViewFrame(pFrame);
    mpTree->SetDoubleClickHdl(Link(this, &QdNavigatorWin::LinkStubOnObjectDoubleClick));
    mpTree->SetSelectionMode(QV_SINGLE_SELECTION);
    mpTree->Show();
    mpDocList->SetSelectHdl(Link(this, &QdNavigatorWin::LinkStubOnDocumentSelect));
    mpDocList->Show();
    // The callback holds this window's pointer, so the watcher must not outlive the window; the
    // destructor resets it explicitly.
    mpWatcher = std::make_unique<DocumentWatcher>(
        [this](bool bDying)
        {
            // A refresh that was posted earlier may still arrive after this; it finds the null
            // pointer in OnRefresh and leaves the tree alone.
            if (bDying)
            {
                // The tree's entries point into the document that goes.
                mpListenedDoc = nullptr;
                mpTree->Clear();
                return;
            }
            // One event serves a whole burst of changes: ten shapes inserted in a row send ten
            // hints but post one refresh, as the id stays set until OnRefresh runs. Posting also
            // keeps the tree from being rebuilt in the middle of the document's broadcast.
            if (!mnRefreshEvent)
                mnRefreshEvent =
                    Application::PostUserEvent(Link(this, &QdNavigatorWin::LinkStubOnRefresh));
        });
    if (pBindings)
    {
        mpNavigatorCtrlItem =
            std::make_unique<QdNavigatorControllerItem>(SID_NAVIGATOR_STATE, *this, *pBindings);
        mpPageNameCtrlItem =
            std::make_unique<QdPageNameControllerItem>(SID_NAVIGATOR_PAGENAME, *this, *pBindings);
        // The draw view shell fills the tree when it runs NavigatorInit.
        Execute(SID_NAVIGATOR_INIT, QfxBoolItem(SID_NAVIGATOR_INIT, true),
                QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
    }
}

// Whatever can still call into the window goes first: the controller items, which hold a reference
// to it, then the watcher, then the posted refresh. An event left in the queue would run OnRefresh
// on a destroyed window. The watcher goes before the event is removed, so that no late hint can
// post a new one.
QdNavigatorWin::~QdNavigatorWin()
{
    mpNavigatorCtrlItem.reset();
    mpPageNameCtrlItem.reset();
    mpWatcher.reset();
    if (mnRefreshEvent)
        Application::RemoveUserEvent(mnRefreshEvent);
}

// Runs the refresh posted by the watcher and returns 1 if the tree was refilled, 0 if there was
// nothing to do. The id is cleared at the start, so that a change arriving from here on posts a
// new event.
IMPL_LINK_NOARG(QdNavigatorWin, OnRefresh)
{
    mnRefreshEvent = 0;
    if (!mpListenedDoc || mpTree->IsEqualToDoc(mpListenedDoc))
        return 0;
    // Filling destroys the entries, so the selection is carried over as text. If several entries
    // share that text the first one becomes current, and if the selected entry was renamed or
    // removed its text is not found again.
    const rtl::OUString aSelected = mpTree->GetSelectEntry();
    FillTreeWith(*mpListenedDoc->GetDocSh());
    mpTree->SelectEntry(aSelected);
    return 1;
}

// Sends a command with its one argument to the shells through the dispatcher; without bindings or
// a dispatcher the command is dropped silently.
void QdNavigatorWin::Execute(sal_uInt16 nSlot, const QfxPoolItem& rItem, QfxCallMode nCall)
{
    if (mpBindings && mpBindings->GetDispatcher())
        mpBindings->GetDispatcher()->Execute(nSlot, nCall, {&rItem});
}

// Moves the watcher to another document, so that at most one is listened to; null just ends the
// listening. The early return keeps a document from being registered twice. The const_cast is
// there because listening registers with the document as a broadcaster.
void QdNavigatorWin::ListenTo(const QdDrawDocument* pDoc)
{
    QfxListener& rWatcher = *mpWatcher;
    if (pDoc == mpListenedDoc)
        return;
    rWatcher.EndListeningAll();
    mpListenedDoc = pDoc;
    if (pDoc)
        rWatcher.StartListening(*const_cast<QdDrawDocument*>(pDoc));
}

// Finds the view settings that hold the shape filter of a document. The result may be null, and
// the callers then neither read nor store the filter.
FrameView* QdNavigatorWin::FrameViewOf(const DrawDocShell& rDocShell) const
{
    if (const ViewShell* pViewShell = rDocShell.GetActiveViewShell())
        return pViewShell->GetFrameView();
    // While the navigator has the focus the document's view is not active: the view shell on
    // the navigator's own frame's dispatcher stands for it.
    QfxViewFrame* pFrame = mpTree->GetViewFrame();
    // The detour over the dispatcher holds only for the document in the navigator's own frame;
    // another document without an active view shell gets null, as the shells found here would not
    // be its own.
    QfxDispatcher* pDispatcher = pFrame ? pFrame->GetDispatcher() : nullptr;
    if (!pDispatcher || pFrame->GetObjectShell() != &rDocShell)
        return nullptr;
    // Shells that are no view shells, or have no frame view yet, are passed over; the first one
    // with a frame view wins.
    for (sal_uInt16 i = 0, n = pDispatcher->GetShellCount(); i < n; ++i)
        if (const auto* pViewShell = dynamic_cast<const ViewShell*>(pDispatcher->GetShell(i)))
            if (pViewShell->GetFrameView())
                return pViewShell->GetFrameView();
    return nullptr;
}

// Replaces the whole listing by the document's standard pages. The name handed on is the medium's,
// which is empty for a document that has not been saved to a file.
void QdNavigatorWin::FillTreeWith(const DrawDocShell& rDocShell)
{
    mpTree->Clear();
    mpTree->Fill(rDocShell.GetDoc(), false, rDocShell.GetMediumName());
}

// Brings the whole window in line with a document; null or a document without a shell changes
// nothing. The order matters: the shape filter is set before the tree is filled with it, and the
// document's line is selected before the states are applied, because both controller items ignore
// a state while the selected line is not the active document.
void QdNavigatorWin::InitTree(const QdDrawDocument* pDoc)
{
    DrawDocShell* pDocShell = pDoc ? pDoc->GetDocSh() : nullptr;
    if (!pDocShell)
        return;
    ListenTo(pDoc);
    // The shape filter chosen last in the document's view.
    if (const FrameView* pFrameView = FrameViewOf(*pDocShell))
        mpTree->SetShowAllShapes(pFrameView->IsNavigatorShowingAllShapes(), false);
    // The shape filter is locked while a slide show of this document runs, and unlocked by the
    // next call that finds none running.
    const bool bShowRunning =
        SlideShow::GetRunningSlideShow(const_cast<QdDrawDocument*>(pDoc)).is();
    mpToolBox->EnableItem(TBI_SHAPE_FILTER, !bShowRunning);
    // A tree that already matches is left as it is, which keeps its expanded entries and its
    // selection.
    if (!mpTree->IsEqualToDoc(pDoc))
        FillTreeWith(*pDocShell);
    else
        mpDocList->SetNoSelection();
    RefreshDocumentList();
    for (size_t i = 0; i < maDocList.size(); ++i)
        if (maDocList[i].pDocShell == pDocShell)
            mpDocList->SelectEntryPos(sal_uInt16(i + (mbDocImported ? 1 : 0)));
    // The current page's entry: the name may be the one the bindings delivered before the tree
    // had entries, which they do not deliver again.
    if (mpBindings && mpPageNameCtrlItem)
    {
        // The page buttons likewise; the refill asked for is this one.
        const QfxPoolItem* pStateItem = nullptr;
        if (mpBindings->GetState(SID_NAVIGATOR_STATE, &pStateItem) >= QFX_ITEM_DEFAULT)
            if (const auto* pWord = dynamic_cast<const QfxUInt32Item*>(pStateItem))
                mpNavigatorCtrlItem->ApplyState(pWord->GetValue(), false);
        // Invalidated and updated first, so that the state fetched next is the current page's
        // name; it is then handed to the controller item directly instead of waiting for a
        // notification.
        mpBindings->Invalidate(SID_NAVIGATOR_PAGENAME);
        mpBindings->Update(SID_NAVIGATOR_PAGENAME);
        const QfxPoolItem* pItem = nullptr;
        const QfxItemState eState = mpBindings->GetState(SID_NAVIGATOR_PAGENAME, &pItem);
        mpPageNameCtrlItem->StateChanged(SID_NAVIGATOR_PAGENAME, eState, pItem);
    }
}

void QdNavigatorWin::RefreshDocumentList(const rtl::OUString& rFileName)
{
    if (mbDocImported)
        mpDocList->RemoveEntry(0);
    mpDocList->InsertEntry(rFileName, 0);
    mbDocImported = true;
    mpDocList->SelectEntryPos(0);
}

// Rebuilds the lines and maDocList together, so that they stay in step. The selection is kept by
// its position and not by its document; InitTree therefore selects the right document's line again
// afterwards.
void QdNavigatorWin::RefreshDocumentList()
{
    const sal_uInt16 nSelected =
        mpDocList->GetSelectEntryCount() ? mpDocList->GetSelectEntryPos() : 0;
    // Read before the list is cleared, as the file's line is stored nowhere else in the list's
    // data and could not be rebuilt from the frames.
    const rtl::OUString aFileLine = mbDocImported ? mpDocList->GetEntry(0) : rtl::OUString();
    mpDocList->Clear();
    maDocList.clear();
    if (mbDocImported)
        mpDocList->InsertEntry(aFileLine);
    // The current document is the one of the navigator's frame; the framework's current one
    // stands in for a navigator without a frame.
    const QfxViewFrame* pOwnFrame = mpTree->GetViewFrame();
    const QfxObjectShell* pCurrent =
        pOwnFrame ? pOwnFrame->GetObjectShell() : QfxObjectShell::Current();
    // The open documents are reached through their frames. A document shown in two windows comes
    // up twice and is listed once; shells of other kinds and those that are data objects are left
    // out.
    for (QfxViewFrame* pFrame = QfxViewFrame::GetFirst(nullptr, false); pFrame;
         pFrame = QfxViewFrame::GetNext(*pFrame, nullptr, false))
    {
        auto* pDocShell = dynamic_cast<DrawDocShell*>(pFrame->GetObjectShell());
        if (!pDocShell || pDocShell->IsDataObject() ||
            std::any_of(maDocList.begin(), maDocList.end(),
                        [pDocShell](const NavigatorDocEntry& r)
                        { return r.pDocShell == pDocShell; }))
            continue;
        // Both flags describe the moment of this rebuild. The first decides whether URL and link
        // drags are offered, the second whether jumps and page states apply to the document.
        maDocList.push_back(NavigatorDocEntry{pDocShell, !pDocShell->GetMediumName().isEmpty(),
                                              pDocShell == pCurrent});
        mpDocList->InsertEntry(documentName(*pDocShell));
    }
    if (nSelected < mpDocList->GetEntryCount())
        mpDocList->SelectEntryPos(nSelected);
}

// The open document behind the selected line, or null when nothing is selected or the line is the
// listed file's. Callers take null to mean that there is no document to jump in, link to or
// follow. The pointer leads into maDocList and is invalid after the next RefreshDocumentList
// without a name, which clears that vector.
NavigatorDocEntry* QdNavigatorWin::GetDocumentEntry()
{
    if (!mpDocList->GetSelectEntryCount())
        return nullptr;
    const sal_uInt16 nLine = mpDocList->GetSelectEntryPos();
    if (mbDocImported && nLine == 0)
        return nullptr;
    const size_t nPos = mbDocImported ? nLine - 1u : nLine;
    return nPos < maDocList.size() ? &maDocList[nPos] : nullptr;
}

// Returns false when no presentation filter accepts the file or it is not a storage. True means
// the name was dealt with: that includes an empty name, and also a file that then fails to load,
// for which GetBookmarkDoc has shown its error box.
bool QdNavigatorWin::OpenDroppedFile(const rtl::OUString& rFileName)
{
    // The name is tried as a URL first; if that fails it is read as a system path and turned into
    // a file URL, so that the comparison with maDropFileName is between URLs.
    INetURLObject aURL(rFileName);
    if (aURL.HasError())
        aURL = INetURLObject(rFileName, INET_PROT_FILE);
    const rtl::OUString aFile = aURL.GetMainURL(INetURLObject::NO_DECODE);
    if (aFile.isEmpty())
    {
        maDropFileName = aFile;
        return true;
    }
    // ListFile stores the name after a successful load, so choosing the same file's line again
    // skips the filter detection. The storage test below is repeated, because the file may have
    // changed or vanished since.
    if (aFile != maDropFileName)
    {
        // Only what the presentation filters read is listed; the filter of a file listed
        // before is known already.
        QfxMedium aMedium(aFile, STREAM_READ | STREAM_SHARE_DENYNONE);
        const QfxFilter* pDefault =
            QfxFilter::GetDefaultFilterFromFactory(rtl::OUString(u"private:factory/qbrevant"));
        const QfxFilter* pFilter = nullptr;
        if (!pDefault ||
            QfxFilterMatcher(pDefault->GetServiceName())
                    .GuessFilter(aMedium, &pFilter, QFX_FILTER_IMPORT,
                                 QFX_FILTER_CONSULTSERVICE | QFX_FILTER_ONEFILTER) !=
                ERRCODE_NONE ||
            !pFilter)
            return false;
    }
    // A storage: a compound file or a package.
    QfxMedium aMedium(aFile, STREAM_READ | STREAM_NOCREATE);
    // A missing stream counts as zero bytes read, which fails both tests below.
    QvStream* pStream = aMedium.GetInStream();
    char aHead[8] = {};
    const sal_Size nRead = pStream ? pStream->Read(aHead, sizeof(aHead)) : 0;
    // ZIP packages begin with these four bytes. The length is checked first, so a file of three
    // bytes is turned down without comparing the zeros that fill the rest of the buffer.
    if (!QotStorage::IsStorageFile(aHead, nRead) &&
        !(nRead >= 4 && std::equal(aHead, aHead + 4, "PK\x03\x04")))
        return false;
    // The probe's stream is closed before the file is loaded through a document shell of its own.
    aMedium.CloseInStream();
    ListFile(aFile);
    return true;
}

// Lists a file's pages in place of the current document's. The file is loaded before anything is
// cleared, so a load that fails leaves this window's listing code unexecuted.
void QdNavigatorWin::ListFile(const rtl::OUString& rFileURL)
{
    if (const QdDrawDocument* pDoc = mpTree->GetBookmarkDoc(rFileURL))
    {
        mpTree->Clear();
        maDropFileName = rFileURL;
        // The file's listing is not refilled from the current document's changes.
        ListenTo(nullptr);
        if (!mpTree->IsEqualToDoc(pDoc))
            mpTree->Fill(pDoc, false, maDropFileName);
        // The line shows the full URL, because OnDocumentSelect passes its text back to
        // OpenDroppedFile when the line is chosen again.
        RefreshDocumentList(maDropFileName);
    }
}

// The mode a drag would really use. A link needs a document with a file name and a linkable
// selection; otherwise the answer is none, while the chosen mode stays stored and works again once
// the conditions hold. With link chosen and an unsaved document selected, for example, a drag gets
// NAVIGATOR_DRAGTYPE_NONE.
NavigatorDragMode QdNavigatorWin::GetDragMode() const
{
    if (meDragType != NAVIGATOR_DRAGTYPE_LINK)
        return meDragType;
    const NavigatorDocEntry* pEntry = const_cast<QdNavigatorWin*>(this)->GetDocumentEntry();
    if (!pEntry || !pEntry->bHasName || !mpTree->IsLinkableSelected())
        return NAVIGATOR_DRAGTYPE_NONE;
    return meDragType;
}

IMPL_LINK_NOARG(QdNavigatorWin, OnToolboxSelect)
{
    const sal_uInt16 nId = mpToolBox->GetCurItemId();
    switch (nId)
    {
    case TBI_PEN:
        Execute(SID_NAVIGATOR_PEN, QfxBoolItem(SID_NAVIGATOR_PEN, true),
                QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
        break;
    // The jump is computed from the item's distance to TBI_FIRST, so both enums must keep the same
    // order without gaps: the item one after TBI_FIRST sends PAGE_FIRST + 1.
    case TBI_FIRST:
    case TBI_PREVIOUS:
    case TBI_NEXT:
    case TBI_LAST:
    {
        // The items are in the order of the page jumps, first to last.
        const auto eJump = static_cast<PageJump>(PAGE_FIRST + (nId - TBI_FIRST));
        Execute(SID_NAVIGATOR_PAGE, QfxUInt16Item(SID_NAVIGATOR_PAGE, sal_uInt16(eJump)),
                QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
        break;
    }
    default:
        break;
    }
    return 0;
}

IMPL_LINK_NOARG(QdNavigatorWin, OnToolboxDropdown)
{
    OpenDropdownMenu(mpToolBox->GetCurItemId());
    return 0;
}

// Builds the menu anew each time, so its checks and disabled lines match the current state. The
// item ids are the enum values themselves, which lets the result of Execute go straight to the
// select methods; other tool box items open nothing.
void QdNavigatorWin::OpenDropdownMenu(sal_uInt16 nItemId)
{
    PopupMenu aMenu;
    if (nItemId == TBI_DRAGTYPE)
    {
        for (const NavigatorDragMode eMode :
             {NAVIGATOR_DRAGTYPE_URL, NAVIGATOR_DRAGTYPE_LINK, NAVIGATOR_DRAGTYPE_EMBEDDED})
            aMenu.InsertItem(sal_uInt16(eMode), res(GetDragModeResId(eMode)),
                             MIB_CHECKABLE | MIB_RADIOCHECK);
        const NavigatorDocEntry* pEntry = GetDocumentEntry();
        // URL and link both need a file to refer to. The stored mode falls back to embedded before
        // the check mark is set, so that a disabled line is not the checked one.
        if (!pEntry || !pEntry->bHasName || !mpTree->IsLinkableSelected())
        {
            aMenu.EnableItem(NAVIGATOR_DRAGTYPE_URL, false);
            aMenu.EnableItem(NAVIGATOR_DRAGTYPE_LINK, false);
            meDragType = NAVIGATOR_DRAGTYPE_EMBEDDED;
        }
        aMenu.CheckItem(sal_uInt16(meDragType));
        SelectDragMode(aMenu.Execute(mpToolBox.get(), mpToolBox->GetItemRect(nItemId), 0));
    }
    else if (nItemId == TBI_SHAPE_FILTER)
    {
        aMenu.InsertItem(NAVIGATOR_NAMED_SHAPES, res(STR_NAVIGATOR_SHOW_NAMED_SHAPES),
                         MIB_CHECKABLE | MIB_RADIOCHECK);
        aMenu.InsertItem(NAVIGATOR_ALL_SHAPES, res(STR_NAVIGATOR_SHOW_ALL_SHAPES),
                         MIB_CHECKABLE | MIB_RADIOCHECK);
        aMenu.CheckItem(mpTree->GetShowAllShapes() ? NAVIGATOR_ALL_SHAPES : NAVIGATOR_NAMED_SHAPES);
        SelectShapeFilter(aMenu.Execute(mpToolBox.get(), mpToolBox->GetItemRect(nItemId), 0));
    }
}

// Ignores 0, which stands for no choice, numbers beyond the last mode and the mode already set, so
// the selection is not disturbed without a change.
void QdNavigatorWin::SelectDragMode(sal_uInt16 nMode)
{
    if (nMode == 0 || nMode > NAVIGATOR_DRAGTYPE_EMBEDDED || nMode == sal_uInt16(meDragType))
        return;
    meDragType = static_cast<NavigatorDragMode>(nMode);
    // Going from several selected entries to a hyperlink clears the selection completely instead
    // of guessing which entry to keep. FirstSelected is asked again after each step, as the entry
    // just handled is no longer selected; this is done before the tree changes to single
    // selection.
    if (meDragType == NAVIGATOR_DRAGTYPE_URL)
    {
        // A hyperlink is made of one entry.
        if (mpTree->GetSelectionCount() > 1)
            for (QvLBoxEntry* p = mpTree->FirstSelected(); p; p = mpTree->FirstSelected())
                mpTree->Select(p, false);
        mpTree->SetSelectionMode(QV_SINGLE_SELECTION);
    }
    else
        mpTree->SetSelectionMode(QV_MULTIPLE_SELECTION);
}

// An id that is neither filter, such as that of a menu closed without a choice, keeps the present
// filter.
void QdNavigatorWin::SelectShapeFilter(sal_uInt16 nFilter)
{
    bool bShowAll = mpTree->GetShowAllShapes();
    if (nFilter == NAVIGATOR_NAMED_SHAPES)
        bShowAll = false;
    else if (nFilter == NAVIGATOR_ALL_SHAPES)
        bShowAll = true;
    mpTree->SetShowAllShapes(bShowAll, true);
    // The choice stays with the document's view, for the next time the navigator lists it.
    if (const NavigatorDocEntry* pEntry = GetDocumentEntry(); pEntry && pEntry->pDocShell)
        if (FrameView* pFrameView = FrameViewOf(*pEntry->pDocShell))
            pFrameView->SetIsNavigatorShowingAllShapes(bShowAll);
}

// Jumps to the selected entry, but only in the active document: a listed file or another open
// document returns 0 before a command is sent. The command carries the entry's text and not the
// entry, so the receiver has to find the page or shape by name.
IMPL_LINK_NOARG(QdNavigatorWin, OnObjectDoubleClick)
{
    const NavigatorDocEntry* pEntry = GetDocumentEntry();
    if (!pEntry || !pEntry->bActive)
        return 0;
    const rtl::OUString aName = mpTree->GetSelectEntry();
    if (aName.isEmpty())
        return 0;
    // Sent synchronously, so that the view has already changed when the focus is moved to its
    // window below.
    Execute(SID_NAVIGATOR_OBJECT, QfxStringItem(SID_NAVIGATOR_OBJECT, aName),
            QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
    // The view that now shows the page or shape takes the keyboard.
    if (auto* pBase = dynamic_cast<ViewShellBase*>(QfxViewShell::Current()))
        if (const std::shared_ptr<ViewShell> pMain = pBase->GetMainViewShell())
            if (::Window* pWin = pMain->GetActiveWindow())
                pWin->GrabFocus();
    return 1;
}

IMPL_LINK_NOARG(QdNavigatorWin, OnDocumentSelect)
{
    if (mbDocImported && mpDocList->GetSelectEntryCount() && mpDocList->GetSelectEntryPos() == 0)
        OpenDroppedFile(mpDocList->GetEntry(0));
    else if (const NavigatorDocEntry* pEntry = GetDocumentEntry(); pEntry && pEntry->pDocShell)
    {
        // The changes of the document shown are the ones that refill the tree.
        ListenTo(pEntry->pDocShell->GetDoc());
        if (!mpTree->IsEqualToDoc(pEntry->pDocShell->GetDoc()))
            FillTreeWith(*pEntry->pDocShell);
    }
    // A URL or link mode chosen for one document is not carried over to the next, which may have
    // no file to refer to.
    meDragType = NAVIGATOR_DRAGTYPE_EMBEDDED;
    return 0;
}

// Escape ends a running slide show and is then still passed on to the base class.
void QdNavigatorWin::KeyInput(const KeyEvent& rKEvt)
{
    if (rKEvt.GetKeyCode().GetCode() == KEY_ESCAPE)
    {
        // During a drag Escape is swallowed here, so that it does not end the show as well.
        if (QdPageObjsTLB::IsInDrag())
            return;
        if (auto* pBase = dynamic_cast<ViewShellBase*>(QfxViewShell::Current()))
            if (const rtl::Reference<SlideShow> xShow = SlideShow::GetSlideShowOfBase(*pBase);
                xShow.is() && xShow->isShowRunning())
                xShow->endShow();
    }
    ::Window::KeyInput(rKEvt);
}

// The focus is handed on to the tree, so the keyboard works on its entries as soon as the window
// is entered.
void QdNavigatorWin::GetFocus()
{
    ::Window::GetFocus();
    // The focus may arrive while the window is being torn down, when the tree can be gone already.
    if (Window::IsAlive(mpTree.get()))
        mpTree->GrabFocus();
}

// Stacks tool box, tree and document list. With a height of 400 and a tool box of 26, the tree
// starts at 30, the list gets 60 and the tree 400 - 30 - 60 - 8 = 302; the list then starts at 336
// and leaves a gap of 4 below.
void QdNavigatorWin::Resize()
{
    ::Window::Resize();
    const Size aSize = GetOutputSizePixel();
    const Size aBox = mpToolBox->CalcWindowSizePixel();
    mpToolBox->SetPosSizePixel(Point(0, 0), Size(aSize.Width(), aBox.Height()));
    const long nTreeTop = aBox.Height() + CONTROL_GAP;
    const long nListHeight = std::min(DOCUMENT_LIST_HEIGHT, std::max(0L, aSize.Height() / 4));
    // In a very low window the sum would go negative; the tree then gets height 0 and the list
    // follows right behind its gap.
    const long nTreeHeight =
        std::max(0L, aSize.Height() - nTreeTop - nListHeight - 2 * CONTROL_GAP);
    mpTree->SetPosSizePixel(Point(0, nTreeTop), Size(aSize.Width(), nTreeHeight));
    mpDocList->SetPosSizePixel(Point(0, nTreeTop + nTreeHeight + CONTROL_GAP),
                               Size(aSize.Width(), nListHeight));
}

// Fills the whole output area and not just the part asked for, so the gaps between the controls
// get the face colour too.
void QdNavigatorWin::Paint(const Rectangle& rRect)
{
    SetLineColor();
    SetFillColor(Color(guikit::look::FACE));
    DrawRect(Rectangle(Point(0, 0), GetOutputSizePixel()));
    ::Window::Paint(rRect);
}

// ---- controller items ------------------------------------------------------------------------

QdNavigatorControllerItem::QdNavigatorControllerItem(sal_uInt16 nId, QdNavigatorWin& rNavWin,
                                                     QfxBindings& rBindings)
    : QfxControllerItem(nId, rBindings), mrNavWin(rNavWin)
{
}

void QdNavigatorControllerItem::StateChanged(sal_uInt16 nSID, QfxItemState eState,
                                             const QfxPoolItem* pState)
{
    // A null state also gives a null item here, so the one test below covers a missing item and
    // one of the wrong type.
    const auto* pItem = dynamic_cast<const QfxUInt32Item*>(pState);
    if (nSID != SID_NAVIGATOR_STATE || eState < QFX_ITEM_DEFAULT || !pItem)
        return;
    ApplyState(pItem->GetValue(), true);
}

// Applies the state word to the tool box and, if allowed, asks for a refill. InitTree passes false
// for bRefill, since it has just done the filling and would otherwise ask for it again. Where both
// bits of a pair are set, the disabling or unchecking one wins, as it is tested last.
void QdNavigatorControllerItem::ApplyState(sal_uInt32 nState, bool bRefill)
{
    ToolBox& rBox = mrNavWin.GetToolBox();
    if (nState & NAVBTN_PEN_ENABLED)
        rBox.EnableItem(TBI_PEN, true);
    if (nState & NAVBTN_PEN_DISABLED)
        rBox.EnableItem(TBI_PEN, false);
    if (nState & NAVBTN_PEN_CHECKED)
        rBox.CheckItem(TBI_PEN, true);
    if (nState & NAVBTN_PEN_UNCHECKED)
        rBox.CheckItem(TBI_PEN, false);
    // Another document's state says nothing about the one the list shows.
    const NavigatorDocEntry* pEntry = mrNavWin.GetDocumentEntry();
    // The pen has been handled by now, so it follows the state whichever line is selected; the
    // page buttons and the refill do not.
    if (!pEntry || !pEntry->bActive)
        return;
    for (const ButtonBits& r : PAGE_BUTTONS)
    {
        if (nState & r.nEnabled)
            rBox.EnableItem(r.eItem, true);
        if (nState & r.nDisabled)
            rBox.EnableItem(r.eItem, false);
    }
    // Posted rather than run at once, so that the tree is not refilled while the bindings are
    // still delivering this state.
    if (bRefill && (nState & NAVTLB_UPDATE))
        mrNavWin.Execute(SID_NAVIGATOR_INIT, QfxBoolItem(SID_NAVIGATOR_INIT, true),
                         QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
}

QdPageNameControllerItem::QdPageNameControllerItem(sal_uInt16 nId, QdNavigatorWin& rNavWin,
                                                   QfxBindings& rBindings)
    : QfxControllerItem(nId, rBindings), mrNavWin(rNavWin)
{
}

// Follows the current page in the tree, provided that the list shows the active document.
void QdPageNameControllerItem::StateChanged(sal_uInt16 nSID, QfxItemState eState,
                                            const QfxPoolItem* pState)
{
    const auto* pItem = dynamic_cast<const QfxStringItem*>(pState);
    if (nSID != SID_NAVIGATOR_PAGENAME || eState < QFX_ITEM_DEFAULT || !pItem)
        return;
    const NavigatorDocEntry* pEntry = mrNavWin.GetDocumentEntry();
    if (!pEntry || !pEntry->bActive)
        return;
    QdPageObjsTLB& rTree = mrNavWin.GetTree();
    rtl::OUString aName = pItem->GetValue();
    // A shape selected below the current page stays selected; without this test an update of the
    // page name would move the selection from the shape up to its page.
    if (rTree.HasSelectedChilds(aName))
        return;
    // With multiple selection the former entries would stay selected beside the page, so they are
    // cleared first; single selection needs no such step.
    if (rTree.GetSelectionMode() == QV_MULTIPLE_SELECTION)
        for (QvLBoxEntry* p = rTree.FirstSelected(); p; p = rTree.FirstSelected())
            rTree.Select(p, false);
    // A notes page stands for the slide at its place.
    if (const QdDrawDocument* pDoc = pEntry->pDocShell ? pEntry->pDocShell->GetDoc() : nullptr)
        for (sal_uInt16 i = 0, n = pDoc->GetQdPageCount(PK_NOTES); i < n; ++i)
            if (const_cast<QdPage*>(pDoc->GetQdPage(i, PK_NOTES))->GetName() == aName)
            {
                // Notes pages are not in the tree filled by this window. The place is the same in
                // both kinds: the name of the second notes page is replaced by that of the second
                // standard page.
                aName = const_cast<QdPage*>(pDoc->GetQdPage(i, PK_STANDARD))->GetName();
                break;
            }
    // The result is ignored on purpose of the flow: a page that is not listed, such as a master
    // page, has no entry to select.
    rTree.SelectEntry(aName);
}
} // namespace qd
