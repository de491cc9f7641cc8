// The slide sorter view shell: its command interface, the sorter's commands and their states, and
// the windows it lends the sorter.

#include <slidesorter/slidesorterviewshell.hxx>

#include <slidesorter/findslidesorter.hxx>

#include <slidesorter/controller/clipboard.hxx>
#include <slidesorter/controller/currentslidemanager.hxx>
#include <slidesorter/controller/hideslide.hxx>
#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/controller/slideselectiontracker.hxx>
#include <slidesorter/controller/scrollbarhandler.hxx>
#include <slidesorter/controller/selectionfunction.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/controller/slotmanager.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/view/gridlayouter.hxx>
#include <slidesorter/view/slidesorterview.hxx>

#include <pres.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/upperviews.hxx>
#include <slots/editslots.hxx>
#include <func/fuinsert.hxx>
#include <modulebase/qdresid.hxx>
#include <slots/slottable.hxx>
#include <view/qdxfer.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/window.hxx>

#include <appframe/commonslots.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/transfer.hxx>

namespace qd::slidesorter
{
TYPEINIT1(SlideSorterViewShell, ViewShell);

QfxInterface* SlideSorterViewShell::pInterface = nullptr;

namespace
{
constexpr sal_uInt16 SID_DELETE_PAGE = 27080;
constexpr sal_uInt16 SID_DELETE_MASTER_PAGE = 27432;
constexpr sal_uInt16 SID_DRAW_DELETE_PAGE = 27507;
constexpr sal_uInt16 SID_HIDE_SLIDE = 10161;
constexpr sal_uInt16 SID_STATUS_PAGE = 27086;
constexpr sal_uInt16 SID_STATUS_LAYOUT = 27087;
// The show commands, whose state follows the slides hidden from the show.
constexpr sal_uInt16 SHOW_COMMANDS[] = {10157, 27508, 10159, 0};
constexpr sal_uInt16 SID_STYLE_CATALOG = 5573;
constexpr sal_uInt16 SID_ZOOM_TOOLBOX = 10096;
constexpr sal_uInt16 SID_INSERTPAGE = 27014;
constexpr sal_uInt16 SID_SIZE_VISAREA = 27114;
constexpr sal_uInt16 SID_PAGES_PER_ROW = 27284;
constexpr sal_uInt16 SID_DUPLICATE_PAGE = 27342;
constexpr sal_uInt16 SID_INSERT_MASTER_PAGE = 27431;
constexpr sal_uInt16 SID_SHOW_SLIDE = 27440;
constexpr sal_uInt16 SID_INSERTPAGE_DRAW = 27504;
constexpr sal_uInt16 SID_RENAMEPAGE = 27268;
constexpr sal_uInt16 SID_RENAME_MASTER_PAGE = 27433;
constexpr sal_uInt16 SID_RENAMEPAGE_DRAW = 27505;
constexpr sal_uInt16 SID_SLIDE_CHANGE_WIN = 27334;
constexpr sal_uInt16 SID_ASSIGN_LAYOUT = 27435;
constexpr sal_uInt16 ID_VAL_WHATPAGE = 27212;
constexpr sal_uInt16 ID_VAL_WHATLAYOUT = 27226;
constexpr sal_uInt16 SID_STYLE_FAMILY = 5553;
constexpr sal_uInt16 SID_ATTR_ZOOMSLIDER = 11065;
// The view modes of other interfaces that reach the support handler, with their states here.
struct ViewMode
{
    // The state GetMenuState reports for the mode unchanged, whatever view is showing: 27011 is
    // put as true, 27009 as false.
    sal_uInt16 nSlot;
    bool bState;
};
constexpr ViewMode aViewModes[] = {
    {27009, false}, {27011, true}, {27010, false}, {27069, false}, {27070, false}};

// Serves two callers. ExecuteSupportCommands uses it as a yes or no test before handing the slot
// to the framework helper, and GetMenuState reads bState through it. Null means the slot is not a
// view mode, and both then go on to their next case. The pointer refers into the constant table,
// so it stays valid for the life of the program.
const ViewMode* findViewMode(sal_uInt16 nSlot)
{
    for (const ViewMode& r : aViewModes)
        if (r.nSlot == nSlot)
            return &r;
    return nullptr;
}

SlideSorterViewShell* sorterShell(QfxShell& rShell)
{
    // The cast goes through a pointer, so a shell of another class gives null; a cast to a
    // reference would throw std::bad_cast out of the dispatcher instead.
    return dynamic_cast<SlideSorterViewShell*>(&rShell);
}

// The pattern for the command handlers that follow: the slot table calls a free function with the
// general shell type, and this one finds the slide sorter shell behind it and forwards to the
// method of the same name. For another kind of shell the request is marked as ignored, so it is
// not taken for a command that was carried out.
void executeTemporaryCommands(QfxShell& rShell, QfxRequest& rReq)
{
    if (SlideSorterViewShell* pShell = sorterShell(rShell))
        pShell->ExecuteTemporaryCommands(rReq);
    else
        rReq.Ignore();
}

void executeSupportCommands(QfxShell& rShell, QfxRequest& rReq)
{
    if (SlideSorterViewShell* pShell = sorterShell(rShell))
        pShell->ExecuteSupportCommands(rReq);
    else
        rReq.Ignore();
}

void executeDrawingToolCommands(QfxShell& rShell, QfxRequest& rReq)
{
    if (SlideSorterViewShell* pShell = sorterShell(rShell))
        pShell->ExecuteDrawingToolCommands(rReq);
    else
        rReq.Ignore();
}

// The pattern for the state handlers: where a command handler ignores the request, a state handler
// given a foreign shell disables the whole set, so that no command is offered that could not be
// run.
void getAttributeState(QfxShell& rShell, QfxItemSet& rSet)
{
    if (SlideSorterViewShell* pShell = sorterShell(rShell))
        pShell->GetAttributeState(rSet);
    else
        slots::DisableAll(rSet);
}

void getMenuState(QfxShell& rShell, QfxItemSet& rSet)
{
    if (SlideSorterViewShell* pShell = sorterShell(rShell))
        pShell->GetMenuState(rSet);
    else
        slots::DisableAll(rSet);
}

void getClipboardState(QfxShell& rShell, QfxItemSet& rSet)
{
    if (SlideSorterViewShell* pShell = sorterShell(rShell))
        pShell->GetClipboardState(rSet);
    else
        slots::DisableAll(rSet);
}

void executeControlCommands(QfxShell& rShell, QfxRequest& rReq)
{
    if (SlideSorterViewShell* pShell = sorterShell(rShell))
        pShell->ExecuteControlCommands(rReq);
    else
        rReq.Ignore();
}

void getControlState(QfxShell& rShell, QfxItemSet& rSet)
{
    if (SlideSorterViewShell* pShell = sorterShell(rShell))
        pShell->GetControlState(rSet);
    else
        slots::DisableAll(rSet);
}

// The status bar's commands only show state.
void executeStatusBarCommands(QfxShell&, QfxRequest&) {}

void getStatusBarState(QfxShell& rShell, QfxItemSet& rSet)
{
    if (SlideSorterViewShell* pShell = sorterShell(rShell))
        pShell->GetStatusBarState(rSet);
    else
        slots::DisableAll(rSet);
}

// Ties the method names, given as strings, to the free functions above. The strings carry the full
// namespace and class name, so a renamed method or namespace does not break the build here; the
// strings have to be kept in step by hand. A new command or state method needs both a forwarding
// function and a line here.
void initInterface()
{
    slots::BindExecMember("qd::slidesorter::SlideSorterViewShell::ExecuteControlCommands",
                          &executeControlCommands);
    slots::BindStateMember("qd::slidesorter::SlideSorterViewShell::GetControlState",
                           &getControlState);
    slots::BindExecMember("qd::slidesorter::SlideSorterViewShell::ExecuteStatusBarCommands",
                          &executeStatusBarCommands);
    slots::BindExecMember("qd::slidesorter::SlideSorterViewShell::ExecuteTemporaryCommands",
                          &executeTemporaryCommands);
    slots::BindExecMember("qd::slidesorter::SlideSorterViewShell::ExecuteSupportCommands",
                          &executeSupportCommands);
    slots::BindExecMember("qd::slidesorter::SlideSorterViewShell::ExecuteDrawingToolCommands",
                          &executeDrawingToolCommands);
    slots::BindStateMember("qd::slidesorter::SlideSorterViewShell::GetMenuState", &getMenuState);
    slots::BindStateMember("qd::slidesorter::SlideSorterViewShell::GetAttributeState",
                           &getAttributeState);
    slots::BindStateMember("qd::slidesorter::SlideSorterViewShell::GetClipboardState",
                           &getClipboardState);
    slots::BindStateMember("qd::slidesorter::SlideSorterViewShell::GetStatusBarState",
                           &getStatusBarState);
}
} // namespace

// Hands over the static pointer, which starts as null, together with initInterface, the function
// that makes the bindings for this class.
QfxInterface* SlideSorterViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "SlideSorterViewShell", &initInterface);
}

namespace
{
// The shell owns its windows and outlives its slide sorter: the sorter shares them without
// owning them.
template <typename T> std::shared_ptr<T> borrowed(T* p)
{
    // This is the aliasing constructor of std::shared_ptr with an empty owner: get() returns p,
    // but there is no control block, use_count() is 0 and nothing is deleted when the last copy
    // goes. A std::weak_ptr made from such a pointer counts as expired at once, so the receiver
    // must keep the shared_ptr itself. A null p simply gives a pointer that tests as false.
    return std::shared_ptr<T>(std::shared_ptr<void>(), p);
}
} // namespace

// Builds in two steps, because the slide sorter needs both a finished shell and the windows that
// the shell's base class holds. Between the steps mpSlideSorter is null. The caller gets either a
// shell with a valid slide sorter or null, which is why the other methods use mpSlideSorter
// without testing it.
std::shared_ptr<SlideSorterViewShell> SlideSorterViewShell::Create(QfxViewFrame* pFrame,
                                                                   ViewShellBase& rBase,
                                                                   ::Window* pParentWindow,
                                                                   FrameView* pFrameView)
{
    std::shared_ptr<SlideSorterViewShell> pShell;
    try
    {
        pShell = std::make_shared<SlideSorterViewShell>(pFrame, rBase, pParentWindow, pFrameView);
        pShell->mpSlideSorter = SlideSorter::CreateSlideSorter(
            *pShell, borrowed(pShell->GetContentWindow()),
            borrowed(pShell->GetHorizontalScrollBar()), borrowed(pShell->GetVerticalScrollBar()),
            borrowed(pShell->GetScrollBarBox()));
    }
    catch (const std::exception&)
    {
        // a shell that could not be built shows nothing
        return nullptr;
    }
    // Creation can also fail without an exception. Returning null here drops the last reference to
    // the shell, so its destructor runs, and that has to cope with a slide sorter that was never
    // made.
    if (!pShell->mpSlideSorter || !pShell->mpSlideSorter->IsValid())
        return nullptr;
    return pShell;
}

// Runs before Create has made the slide sorter, so nothing called from here may reach GetModel,
// GetSelectionManager or GetClipboard, which all dereference mpSlideSorter.
SlideSorterViewShell::SlideSorterViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                           ::Window* pParentWindow, FrameView* pFrameView)
    : ViewShell(pFrame, pParentWindow, rBase)
{
    SetShellType(ST_SLIDE_SORTER);
    ConnectFrameView(pFrameView);
}

SlideSorterViewShell::~SlideSorterViewShell()
{
    // The functions go first: ExecuteDrawingToolCommands makes the selection function with a
    // reference to the slide sorter, so the slide sorter must still exist while they are disposed
    // of. It is then released here, before the base class destructor runs, because it has borrowed
    // the shell's windows.
    DisposeFunctions();
    mpSlideSorter.reset();
}

model::SlideSorterModel& SlideSorterViewShell::GetModel()
{
    return mpSlideSorter->GetModel();
}

controller::SelectionManager& SlideSorterViewShell::GetSelectionManager()
{
    return *mpSlideSorter->GetController().GetSelectionManager();
}

controller::Clipboard& SlideSorterViewShell::GetClipboard()
{
    return mpSlideSorter->GetController().GetClipboard();
}

void SlideSorterViewShell::Init(bool bIsMainViewShell)
{
    QdDrawDocument* pDocument = GetDoc();
    // The base class is initialised before the model is filled. The page list comes next, and the
    // selection tracker is brought up to date last, since it works on the pages that the model has
    // just read.
    ViewShell::Init(bIsMainViewShell);
    GetModel().UpdatePageList(SlideSorter::DocumentModelOf(pDocument));
    if (qd::Window* pWindow = GetContentWindow())
        pWindow->SetViewShell(this);
    GetSelectionManager().GetSelectionTracker().UpdateAllPages();
}

void SlideSorterViewShell::Paint(const Rectangle& rRect, qd::Window* pWin)
{
    // Records the window being painted as the active one. The cut and copy commands later pass
    // GetActiveWindow() to the clipboard.
    SetActiveWindow(pWin);
    mpSlideSorter->GetController().Paint(rRect, pWin);
}

void SlideSorterViewShell::Command(const CommandEvent& rEvent, qd::Window* pWin)
{
    // The controller has the first say. An event it does not report as handled goes to the base
    // class, so the general handling still works in the slide sorter.
    if (!mpSlideSorter->GetController().Command(rEvent, pWin))
        ViewShell::Command(rEvent, pWin);
}

void SlideSorterViewShell::ArrangeWindows()
{
    mpSlideSorter->ArrangeGUIElements(GetViewPosPixel(), GetViewSizePixel());
}

void SlideSorterViewShell::UpdateScrollBars()
{
    mpSlideSorter->GetController().GetScrollBarHandler().UpdateScrollBars(false, true);
}

bool SlideSorterViewShell::MoveToParentWindow(::Window* pNewParentWindow)
{
    return mpSlideSorter->RelocateToWindow(pNewParentWindow);
}

// In the centre pane the frame view may fix the number of columns; in a side pane the
// width decides alone.
void SlideSorterViewShell::ReadFrameViewData(FrameView* pFrameView)
{
    if (!pFrameView)
        return;
    // The two arguments are the least and the greatest number of columns. A stored value of 4 in
    // the centre pane gives (4, 4), a fixed grid; a stored 0, or a side pane, gives (1, 5), and
    // the layouter chooses within that range. The new limits take effect with the Rearrange at the
    // end.
    view::GridLayouter& rLayouter = mpSlideSorter->GetView().GetLayouter();
    const sal_uInt16 nSlidesPerRow = pFrameView->GetSlidesPerRow();
    if (IsMainViewShell() && nSlidesPerRow > 0)
        rLayouter.SetColumnCount(nSlidesPerRow, nSlidesPerRow);
    else
        rLayouter.SetColumnCount(1, 5);
    mpSlideSorter->GetController().Rearrange(true);
}

// The counterpart of ReadFrameViewData. It stores the column count the layouter has now.
void SlideSorterViewShell::WriteFrameViewData()
{
    FrameView* pFrameView = GetFrameView();
    if (!pFrameView)
        return;
    pFrameView->SetSlidesPerRow(
        sal_uInt16(mpSlideSorter->GetView().GetLayouter().GetColumnCount()));
    const int nCount = GetModel().GetPageCount();
    // Keeps the stored page within the model when there is no actual page to go by: with 3 pages a
    // stored 7 becomes 2, the last index. An empty model leaves the value alone, since nCount - 1
    // would be -1 and turn into 65535 as a sal_uInt16.
    if (!GetActualPage() && nCount > 0 && pFrameView->GetSelectedPage() >= nCount)
        pFrameView->SetSelectedPage(sal_uInt16(nCount - 1));
}

sal_Int8 SlideSorterViewShell::AcceptDrop(const AcceptDropEvent& rEvt, DropTargetHelper& rTarget,
                                          ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    // Drag and drop is the clipboard's work from start to finish; this method and the next three
    // just pass the calls on to it.
    return GetClipboard().AcceptDrop(rEvt, rTarget, pWindow, nPage, nLayer);
}

sal_Int8 SlideSorterViewShell::ExecuteDrop(const ExecuteDropEvent& rEvt, DropTargetHelper& rTarget,
                                           ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    return GetClipboard().ExecuteDrop(rEvt, rTarget, pWindow, nPage, nLayer);
}

void SlideSorterViewShell::StartDrag(const Point& rDragPt, ::Window* pWindow)
{
    GetClipboard().StartDrag(rDragPt, pWindow);
}

void SlideSorterViewShell::DragFinished(sal_Int8 nDropAction)
{
    GetClipboard().DragFinished(nDropAction);
}

// Looks through the panes in a fixed order, the centre pane first, then the full screen pane, then
// the two left panes, and returns the first slide sorter found. With one in the centre and another
// at the side the centre one wins. The pointer does not own the shell, so callers use it at once
// and do not keep it. Null means that no pane holds a slide sorter, or that there is no framework
// helper.
SlideSorterViewShell* FindSlideSorterViewShell(ViewShellBase& rBase)
{
    using framework::FrameworkHelper;
    const std::shared_ptr<FrameworkHelper> pHelper = FrameworkHelper::Instance(rBase);
    if (!pHelper)
        return nullptr;
    for (const rtl::OUString* pPane :
         {&FrameworkHelper::CenterPaneUrl, &FrameworkHelper::FullScreenPaneUrl,
          &FrameworkHelper::LeftBrevantPaneUrl, &FrameworkHelper::LeftDrawPaneUrl})
        if (auto* pShell = dynamic_cast<SlideSorterViewShell*>(pHelper->GetViewShell(*pPane).get()))
            return pShell;
    return nullptr;
}

std::shared_ptr<std::vector<QdPage*>> SlideSorterViewShell::GetPageSelection()
{
    return GetSelectionManager().GetSelectionTracker().GetPageSelection();
}

void SlideSorterViewShell::SetPageSelection(const std::vector<QdPage*>& rPages)
{
    GetSelectionManager().GetSelectionTracker().SetPageSelection(rPages);
}

void SlideSorterViewShell::AddSelectionChangeListener(const Link& rListener)
{
    GetSelectionManager().AddSelectionChangeListener(rListener);
}

void SlideSorterViewShell::RemoveSelectionChangeListener(const Link& rListener)
{
    GetSelectionManager().RemoveSelectionChangeListener(rListener);
}

QdPage* SlideSorterViewShell::GetActualPage() const
{
    // In a side pane the main view decides which page is the actual one, so that commands given
    // here act on the page being edited there. The comparison with this keeps the method from
    // calling itself without end. When the main view has no page, the slide sorter's own current
    // slide is used.
    if (!IsMainViewShell())
        if (const std::shared_ptr<ViewShell> pMain = GetViewShellBase().GetMainViewShell();
            pMain && pMain.get() != this)
            if (QdPage* pPage = pMain->GetActualPage())
                return pPage;
    const model::SharedPageDescriptor pCurrent =
        mpSlideSorter->GetController().GetCurrentSlideManager()->GetCurrentSlide();
    return pCurrent ? pCurrent->GetPage() : nullptr;
}

// Runs the commands that change slides or the view. Most cases end with Done() even when there was
// nothing to do, as when InsertSlide returns early for masters; the commands left to others end
// with Ignore().
void SlideSorterViewShell::ExecuteTemporaryCommands(QfxRequest& rRequest)
{
    switch (rRequest.GetSlot())
    {
    case SID_SELECTALL:
        GetSelectionManager().GetSelectionTracker().SelectAllPages();
        rRequest.Done();
        break;
    case SID_DELETE:
    case SID_DELETE_PAGE:
    case SID_DELETE_MASTER_PAGE:
    case SID_DRAW_DELETE_PAGE:
        // The last page is never deleted: with a single page in the model the command does
        // nothing, yet still counts as done.
        if (GetModel().GetPageCount() >= 2)
            GetSelectionManager().DeleteSelectedPages();
        rRequest.Done();
        break;
    case SID_INSERTPAGE:
    case SID_DUPLICATE_PAGE:
    case SID_INSERTPAGE_DRAW:
    case SID_INSERT_MASTER_PAGE:
        InsertSlide(rRequest);
        rRequest.Done();
        break;
    case SID_MODIFYPAGE:
        // The one command the shell runs itself: on its current slide.
        if (QdPage* pPage = GetActualPage())
            GetImpl().ExecuteModifyPage(rRequest, pPage, GetModel().GetPageType());
        // The function that was active before is resumed even when there was no page to modify.
        ActivateOldFunction();
        rRequest.Done();
        break;
    case SID_PAGES_PER_ROW:
        if (const auto* pItem =
                dynamic_cast<const QfxUInt16Item*>(rRequest.GetArg(SID_PAGES_PER_ROW)))
        {
            const sal_Int32 nColumns = pItem->GetValue();
            // Least and greatest are the same, so 3 asks for exactly three columns. The order
            // matters: the layouter gets the count first, then the windows are arranged, and the
            // slides are laid out last in the space that results. A missing argument, or one of
            // another type, leaves the view as it is.
            mpSlideSorter->GetView().GetLayouter().SetColumnCount(nColumns, nColumns);
            ArrangeWindows();
            mpSlideSorter->GetController().Rearrange(true);
        }
        rRequest.Done();
        break;
    case SID_STYLE_CATALOG:
    case SID_ZOOM_TOOLBOX:
    case SID_SIZE_VISAREA:
    case SID_SHOW_SLIDE:
        rRequest.Done();
        break;
    case SID_RENAMEPAGE:
    case SID_RENAME_MASTER_PAGE:
    case SID_RENAMEPAGE_DRAW:
        ShowRenameSlideDialog();
        rRequest.Done();
        break;
    case SID_SLIDE_CHANGE_WIN:
        framework::FrameworkHelper::Instance(GetViewShellBase())
            ->RequestTaskPanel(framework::FrameworkHelper::SlideTransitionsPanelUrl);
        rRequest.Ignore();
        break;
    case SID_ASSIGN_LAYOUT:
    {
        const auto* pPage = rRequest.GetArg<QfxUInt32Item>(ID_VAL_WHATPAGE);
        const auto* pLayout = rRequest.GetArg<QfxUInt32Item>(ID_VAL_WHATLAYOUT);
        // The page number arrives with 32 bits but is looked up with 16. Without the range test
        // 65536 would be cut to 0 and the layout would go to the first page instead of to none.
        if (pPage && pLayout && pPage->GetValue() <= 0xFFFF)
            if (QdPage* pTarget =
                    GetDoc()->GetQdPage(sal_uInt16(pPage->GetValue()), GetModel().GetPageType()))
                GetImpl().ApplyLayoutToPage(pTarget, AutoLayout(pLayout->GetValue()));
        rRequest.Done();
        break;
    }
    case SID_HIDE_SLIDE:
        // The steps inside follow only when the toggle reports a change, so a command without
        // effect does not mark the document as changed. The show commands are invalidated because
        // their state depends on which slides are hidden.
        if (controller::ToggleSlidesExcludedFromShow(GetSelectionManager().GetSelectionTracker()))
        {
            if (QfxViewFrame* pFrame = GetViewFrame())
                pFrame->GetBindings().Invalidate(SHOW_COMMANDS);
            GetDoc()->SetChanged(true);
            // The hidden slides' numbers are crossed out.
            mpSlideSorter->GetView().RequestRepaint();
        }
        rRequest.Done();
        break;
    default:
        // Slide function commands are tested before presentation commands, so a slot belonging to
        // both groups is run as a slide function. ExecuteSlideFunction receives the request
        // without a Done() here, while a presentation command also resumes the earlier function
        // afterwards.
        if (IsSlideFunctionCommand(rRequest.GetSlot()))
            ExecuteSlideFunction(rRequest);
        else if (IsPresentationCommand(rRequest.GetSlot()))
        {
            ExecutePresentation(rRequest);
            ActivateOldFunction();
            rRequest.Done();
        }
        else
            rRequest.Ignore();
        break;
    }
}

void SlideSorterViewShell::ExecuteSupportCommands(QfxRequest& rRequest)
{
    // While masters are edited, cut, copy and the pasting of pages do nothing but still finish the
    // request, so it is not offered to another shell as unhandled.
    const bool bMasters = GetModel().GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE;
    switch (rRequest.GetSlot())
    {
    case SID_CUT:
        if (!bMasters)
            GetClipboard().DoCut(GetActiveWindow());
        rRequest.Done();
        break;
    case SID_COPY:
        if (!bMasters)
            GetClipboard().DoCopy(GetActiveWindow());
        rRequest.Done();
        break;
    case SID_PASTE:
        // The kind of content decides who pastes. Whole pages, or no transfer object of the
        // application's own, go to the slide sorter's clipboard; an object that holds something
        // other than pages goes to the main drawing view. Without such a view the request ends
        // with nothing pasted.
        if (const QdTransferable* pClipboard = QdTransferable::GetClipboardObject();
            !pClipboard || pClipboard->IsPageTransferable())
        {
            if (!bMasters)
                GetClipboard().DoPaste();
            rRequest.Done();
        }
        else if (DrawViewShell* pDraw = GetMainDrawViewShell())
            // Shapes are pasted into the drawing view beside the slide sorter.
            pDraw->ExecuteClipboard(rRequest);
        else
            rRequest.Done();
        break;
    case SID_PASTE_SPECIAL:
        // Paste special is the drawing view's: its insertion runs in the main draw view shell.
        if (DrawViewShell* pDraw = GetMainDrawViewShell())
        {
            FuInsertClipboard::Create(pDraw, pDraw->GetActiveWindow(), pDraw->GetView(), GetDoc(),
                                      rRequest);
            pDraw->ActivateOldFunction();
        }
        rRequest.Ignore();
        break;
    case SID_UNDO:
        // Neither this case nor redo marks the request here; that is left to the methods they
        // call.
        ExecuteUndo(rRequest);
        break;
    case SID_REDO:
        ExecuteRedo(rRequest);
        break;
    case SID_GETUNDOSTRINGS:
    case SID_GETREDOSTRINGS:
        rRequest.Done();
        break;
    case SID_STYLE_FAMILY:
        if (const auto* pFamily = rRequest.GetArg<QfxUInt16Item>(SID_STYLE_FAMILY))
            if (DrawDocShell* pDocShell = GetViewShellBase().GetDocShell())
                pDocShell->SetStyleFamily(pFamily->GetValue());
        rRequest.Done();
        break;
    default:
        if (findViewMode(rRequest.GetSlot()))
        {
            framework::FrameworkHelper::Instance(GetViewShellBase())
                ->HandleModeChangeSlot(rRequest.GetSlot(), rRequest);
            rRequest.Done();
        }
        else
            rRequest.Ignore();
        break;
    }
}

// The common menu state is filled in first and this loop then refines it. A case that merely
// breaks keeps what the common state decided, whereas a slot without a case goes to the default
// branch, where it may be disabled. A newly supported command therefore needs its own case, or it
// can end up greyed out.
void SlideSorterViewShell::GetMenuState(QfxItemSet& rSet)
{
    GetCommonMenuState(rSet);
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
        switch (nWhich)
        {
        case SID_SELECTALL:
        case SID_UNDO:
        case SID_REDO:
        case SID_GETUNDOSTRINGS:
        case SID_GETREDOSTRINGS:
        case SID_STYLE_FAMILY:
        case SID_SLIDE_CHANGE_WIN:
        case SID_ASSIGN_LAYOUT:
            // as the common menu state put them
            break;
        case SID_RENAMEPAGE:
        case SID_RENAME_MASTER_PAGE:
        case SID_RENAMEPAGE_DRAW:
            // A new name can be given to one slide at a time, so both an empty and a multiple
            // selection disable the command.
            if (GetSelectionManager().GetSelectionTracker().GetSelectedPageCount() != 1)
                rSet.DisableItem(nWhich);
            break;
        case SID_SEARCH_DLG:
            if (IsMainViewShell())
                rSet.DisableItem(nWhich);
            break;
        case SID_STYLE_CATALOG:
            rSet.DisableItem(nWhich);
            break;
        case SID_OBJECT_SELECT:
        {
            const FunctionReference xFunction = GetCurrentFunction();
            rSet.Put(QfxBoolItem(nWhich, xFunction && xFunction->GetSlotID() == SID_OBJECT_SELECT));
            break;
        }
        case SID_INSERTPAGE:
        case SID_INSERTPAGE_DRAW:
            if (GetModel().GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE)
                rSet.DisableItem(nWhich);
            break;
        case SID_MODIFYPAGE:
        {
            const std::shared_ptr<ViewShell> pMain = GetViewShellBase().GetMainViewShell();
            // Besides master mode, an outline view in the main pane disables the command too. The
            // main view shell may be null, and then master mode alone decides.
            if (GetModel().GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE ||
                (pMain && pMain->GetShellType() == ST_OUTLINE))
                rSet.DisableItem(nWhich);
            break;
        }
        case SID_DUPLICATE_PAGE:
            if (GetModel().GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE ||
                GetSelectionManager().GetSelectionTracker().GetSelectedPageCount() == 0)
                rSet.DisableItem(nWhich);
            break;
        case SID_HIDE_SLIDE:
            if (GetModel().GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE)
                rSet.DisableItem(nWhich);
            else
            {
                const auto pSelection =
                    GetSelectionManager().GetSelectionTracker().GetPageSelection();
                // The check mark follows the first page of the selection and not all of them: with
                // a hidden slide in front and a visible one after it, the command shows as on.
                // With nothing selected it shows as off but stays enabled.
                rSet.Put(QfxBoolItem(nWhich, !pSelection->empty() && pSelection->front() &&
                                                 pSelection->front()->IsExcluded()));
            }
            break;
        case SID_DELETE:
        case SID_DRAW_DELETE_PAGE:
            if (!IsSelectionDeletable())
                rSet.DisableItem(nWhich);
            break;
        default:
            // The order of the tests matters. Slide functions set their own state, and view modes
            // take theirs from the table. What remains is disabled, except for presentation
            // commands in a document shell that is not a preview; those keep their common state.
            if (IsSlideFunctionCommand(nWhich))
                GetSlideFunctionState(nWhich, rSet);
            else if (const ViewMode* pMode = findViewMode(nWhich))
                rSet.Put(QfxBoolItem(nWhich, pMode->bState));
            else if (const DrawDocShell* pDocShell = GetViewShellBase().GetDocShell();
                     !IsPresentationCommand(nWhich) || !pDocShell || pDocShell->IsPreview())
                rSet.DisableItem(nWhich);
            break;
        }
}

// Replaces the current function by a new selection function. Other tools mean nothing here and are
// ignored.
void SlideSorterViewShell::ExecuteDrawingToolCommands(QfxRequest& rRequest)
{
    if (rRequest.GetSlot() != SID_OBJECT_SELECT)
    {
        rRequest.Ignore();
        return;
    }
    if (const FunctionReference xCurrent = GetCurrentFunction())
    {
        // When the current function is also remembered as the old one, it is forgotten there
        // first. Otherwise it would be deactivated a second time further down, where the old
        // function is ended.
        if (xCurrent == GetOldFunction())
            SetOldFunction({});
        xCurrent->Deactivate();
        SetCurrentFunction({});
    }
    SetCurrentFunction(controller::SelectionFunction::Create(*mpSlideSorter, rRequest));
    rRequest.Done();
    // An old function still present at this point differs from the one deactivated above, and it
    // is ended before the new one starts.
    if (const FunctionReference xOld = GetOldFunction())
    {
        xOld->Deactivate();
        SetOldFunction({});
    }
    if (const FunctionReference xCurrent = GetCurrentFunction())
    {
        xCurrent->Activate();
        // The new function is recorded as current and old at once, which gives ActivateOldFunction
        // something to return to. On the next call of this method the two are equal, and that is
        // the case the first test handles.
        SetOldFunction(xCurrent);
    }
}

void SlideSorterViewShell::GetAttributeState(QfxItemSet& rSet)
{
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
        if (nWhich == SID_PAGES_PER_ROW)
            rSet.Put(QfxUInt16Item(
                nWhich, sal_uInt16(mpSlideSorter->GetView().GetLayouter().GetColumnCount())));
        else
            rSet.DisableItem(nWhich);
}

// The new page goes after the last selected one, or before the insertion bar when nothing is
// selected; the document announces it through its page list, which the sorter reads when the
// change has returned, so the new slide is chosen by a queued command.
void SlideSorterViewShell::InsertSlide(QfxRequest& rRequest)
{
    // Leaves without marking the request; ExecuteTemporaryCommands calls Done() after this method
    // in every case.
    if (GetModel().GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE)
        return;
    controller::SlideSorterController& rController = mpSlideSorter->GetController();
    controller::SlideSelectionTracker& rTracker = rController.GetSelectionTracker();
    model::SlideSorterModel& rModel = GetModel();
    int nAfter = -1;
    const auto pSelection = rTracker.GetPageSelection();
    if (pSelection->empty())
    {
        const view::InsertionIndicatorOverlay& rIndicator =
            mpSlideSorter->GetView().GetOverlays().GetInsertionIndicatorOverlay();
        // The insertion bar stands before the page with its index, so the page to insert after is
        // one less: a bar at index 3 gives 2. A bar at the very start gives -1, for which there is
        // no page to follow, and the new slide then has index 0.
        if (rIndicator.IsShowing())
            nAfter = rIndicator.GetInsertionPageIndex() - 1;
    }
    else
        nAfter = model::SlideSorterModel::IndexOfPage(*pSelection->back());
    const model::SharedPageDescriptor pAfter = rModel.GetPageDescriptor(nAfter);
    QdPage* pPage = pAfter ? pAfter->GetPage() : nullptr;
    // The count is taken before the call and compared after it, so a page that is returned without
    // the document having grown does not move the selection to a slide that was already there.
    const sal_uInt16 nCountBefore = GetDoc()->GetQdPageCount(PK_STANDARD);
    if (!CreateOrDuplicatePage(rRequest, rModel.GetPageType(), pPage))
        return;
    if (GetDoc()->GetQdPageCount(PK_STANDARD) <= nCountBefore)
        return;
    // The index is worked out now and used later. With the last selected slide at index 2, nAfter
    // is 2 and both commands aim at 3, where the new slide stands once the model has read the page
    // list. The selection is queued before the change of the current slide. The commands are given
    // the tracker, the model and the current slide manager as they are, not looked up again when
    // they run.
    auto pSelect = std::make_unique<controller::SelectionCommand>(rTracker, rModel);
    pSelect->AddSlide(nAfter + 1);
    rController.GetSlotManager()->ExecuteCommand(std::move(pSelect));
    rController.GetSlotManager()->ExecuteCommand(std::make_unique<controller::CurrentSlideCommand>(
        *rController.GetCurrentSlideManager(), nAfter + 1));
}

DrawViewShell* SlideSorterViewShell::GetMainDrawViewShell() const
{
    // Null both when there is no main view and when the main view is of another kind, such as an
    // outline; callers test for it before they pass shapes on.
    return dynamic_cast<DrawViewShell*>(GetViewShellBase().GetMainViewShell().get());
}

bool SlideSorterViewShell::IsShapePastePossible() const
{
    const DrawViewShell* pDraw = GetMainDrawViewShell();
    // Two conditions: a drawing view that can take the shapes, and at least one format on the
    // system clipboard. The clipboard is asked through the drawing view's active window, so the
    // view is tested first.
    return pDraw && TransferableDataHelper::CreateFromSystemClipboard(pDraw->GetActiveWindow())
                            .GetFormatCount() > 0;
}

// Without a selection nothing is deleted; with every page selected, or a master in use among
// them, neither.
bool SlideSorterViewShell::IsSelectionDeletable()
{
    controller::SlideSelectionTracker& rTracker = GetSelectionManager().GetSelectionTracker();
    const int nSelected = rTracker.GetSelectedPageCount();
    // With 3 slides, a selection of 1 or 2 can be deleted, while 0 or 3 cannot, so at least one
    // page remains. For masters the use count of each selected page is checked as well, and one
    // master in use blocks the whole selection.
    if (nSelected == 0 || nSelected >= GetModel().GetPageCount())
        return false;
    if (GetModel().GetEditMode() != model::SlideSorterModel::EM_MASTERPAGE)
        return true;
    const auto pSelection = rTracker.GetPageSelection();
    for (const QdPage* pPage : *pSelection)
        if (pPage && GetDoc()->CountMasterPageUse(*pPage) > 0)
            return false;
    return true;
}

void SlideSorterViewShell::GetClipboardState(QfxItemSet& rSet)
{
    GetCommonMenuState(rSet);
    // The selection and the clipboard are examined once before the loop, as the answers are the
    // same for each slot in the set.
    const int nSelected = GetSelectionManager().GetSelectionTracker().GetSelectedPageCount();
    const bool bDeletable = IsSelectionDeletable();
    const QdTransferable* pClipboard = QdTransferable::GetClipboardObject();
    const bool bMasters = GetModel().GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE;
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
        switch (nWhich)
        {
        case SID_COPY:
            if (nSelected == 0 || bMasters)
                rSet.DisableItem(nWhich);
            break;
        case SID_CUT:
            if (!bDeletable || bMasters)
                rSet.DisableItem(nWhich);
            break;
        case SID_DELETE_PAGE:
        case SID_DELETE_MASTER_PAGE:
            if (!bDeletable)
                rSet.DisableItem(nWhich);
            break;
        case SID_PASTE:
        case SID_PASTE_SPECIAL:
            // The tests run from cheap to costly: the system clipboard is asked only when there is
            // a transfer object, masters are not being edited and the object does not hold pages.
            // Pages can be pasted by the slide sorter itself; other content depends on the main
            // drawing view.
            if (!pClipboard || bMasters ||
                (!pClipboard->IsPageTransferable() && !IsShapePastePossible()))
                rSet.DisableItem(nWhich);
            break;
        default:
            rSet.DisableItem(nWhich);
            break;
        }
}
// With one selected slide its number among the model's and its layout; with several only the
// word.
void SlideSorterViewShell::GetStatusBarState(QfxItemSet& rSet)
{
    const auto pSelection = GetSelectionManager().GetSelectionTracker().GetPageSelection();
    rtl::OUString aPageStatus;
    rtl::OUString aLayoutStatus;
    if (!pSelection->empty())
    {
        aPageStatus = QdResId(STR_SD_PAGE).toString();
        if (pSelection->size() == 1 && pSelection->front())
        {
            const QdPage& rPage = *pSelection->front();
            // The division turns the document's page number into a slide number, because slides
            // take every second number there: page numbers 1, 3 and 5 give 1, 2 and 3. With 8
            // pages in the model, page number 5 reads as 3 / 8 after the word.
            aPageStatus += " " + rtl::OUString::number(rPage.GetPageNum() / 2 + 1) + " / " +
                           rtl::OUString::number(GetModel().GetPageCount());
            aLayoutStatus = rPage.GetLayoutName();
            // The layout name carries a suffix that begins with ~LT~, and just the part before it
            // is meant for the user: "Blue~LT~Outline" is shown as "Blue". A name without the mark
            // is shown whole.
            if (const sal_Int32 nCut = aLayoutStatus.indexOf(u"~LT~"); nCut >= 0)
                aLayoutStatus = aLayoutStatus.copy(0, nCut);
        }
    }
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
        switch (nWhich)
        {
        case SID_STATUS_PAGE:
            rSet.Put(QfxStringItem(nWhich, aPageStatus));
            break;
        case SID_STATUS_LAYOUT:
            rSet.Put(QfxStringItem(nWhich, aLayoutStatus));
            break;
        case SID_ATTR_ZOOMSLIDER:
            // no zoom slider in the slide sorter
            rSet.Put(QfxVoidItem(nWhich));
            break;
        default:
            // Slots this method does not know are disabled. The two status texts are always put,
            // and with no selection they are empty, which clears what the status bar showed
            // before.
            rSet.DisableItem(nWhich);
            break;
        }
}

std::shared_ptr<ViewShell> services::CreateViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                                     ::Window* pParent, FrameView* pFrameView)
{
    return SlideSorterViewShell::Create(pFrame, rBase, pParent, pFrameView);
}

// Null and an empty list differ: null says that no slide sorter is open, an empty list that one is
// open with nothing selected. Callers must test the pointer before they use the list.
std::shared_ptr<std::vector<QdPage*>> services::GetPageSelection(ViewShellBase& rBase)
{
    SlideSorterViewShell* pSorter = FindSlideSorterViewShell(rBase);
    return pSorter ? pSorter->GetPageSelection() : nullptr;
}

bool services::SelectSlideRange(ViewShellBase& rBase, sal_uInt16 nFirst, sal_uInt16 nLast)
{
    SlideSorterViewShell* pSorter = FindSlideSorterViewShell(rBase);
    QdDrawDocument* pDoc = pSorter ? pSorter->GetDoc() : nullptr;
    if (!pDoc)
        return false;
    std::vector<QdPage*> aPages;
    // Both ends of the range are included and the end is cut to the number of slides: 2 to 9 in a
    // document of 4 slides selects 2 and 3. The test against the count also ends the loop when
    // nLast is 65535, which a 16-bit index can never exceed. A range that starts past the last
    // slide gives an empty list, so the old selection is cleared and the result is still true.
    for (sal_uInt16 i = nFirst; i <= nLast && i < pDoc->GetQdPageCount(PK_STANDARD); ++i)
        aPages.push_back(pDoc->GetQdPage(i, PK_STANDARD));
    pSorter->GetSelectionManager().GetSelectionTracker().DeselectAll();
    pSorter->SetPageSelection(aPages);
    // Comes last, since it carries the selection just made over to the document's pages.
    pSorter->GetModel().SynchronizeDocumentSelection();
    return true;
}

void services::SynchronizePageSelection(ViewShellBase& rBase)
{
    // An empty selection says nothing: the pages keep what the views marked.
    if (SlideSorterViewShell* pSorter = FindSlideSorterViewShell(rBase);
        pSorter && !pSorter->GetPageSelection()->empty())
        pSorter->GetModel().SynchronizeDocumentSelection();
}

void services::SlideRenamed(ViewShellBase& rBase, sal_uInt16 nIndex, const rtl::OUString& rOldName)
{
    // Without a slide sorter there is nothing to tell and the call has no effect.
    if (SlideSorterViewShell* pSorter = FindSlideSorterViewShell(rBase))
        pSorter->SlideRenamed(nIndex, rOldName);
}
} // namespace qd::slidesorter
