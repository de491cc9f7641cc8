// The slide sorter's controller: its parts made and ended, model changes bracketed, the content
// window laid out, and a slide scrolled into view.

#include <slidesorter/controller/slidesortercontroller.hxx>

#include <previewcache/pagecachemanager.hxx>
#include <slidesorter/controller/animator.hxx>
#include <slidesorter/controller/clipboard.hxx>
#include <slidesorter/controller/currentslidemanager.hxx>
#include <slidesorter/controller/listener.hxx>
#include <slidesorter/controller/properties.hxx>
#include <slidesorter/controller/scrollbarhandler.hxx>
#include <slidesorter/controller/selectionfunction.hxx>
#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/controller/slidefocustracker.hxx>
#include <slidesorter/controller/slotmanager.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/view/slidesorterview.hxx>
#include <slidesorter/view/pageobject.hxx>
#include <slidesorter/view/viewcachecontext.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <drawviewsh/contextmenu.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellhint.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <slots/editslots.hxx>
#include <guikit/scrbar.hxx>
#include <uitools/colorcfg.hxx>

namespace qd::slidesorter::controller
{
namespace
{
constexpr ColorData SELECTION_COLOR = RGB_COLORDATA(0xDB, 0x78, 0x2D);
constexpr ColorData HIGHLIGHT_COLOR = RGB_COLORDATA(0xFF, 0xC3, 0x50);
} // namespace

// Holds back PostModelChange while any lock lives. Locks nest through the controller's count, so
// several changes in one outer scope end in a single resynchronisation.
SlideSorterController::ModelChangeLock::ModelChangeLock(SlideSorterController& rController)
    : mpController(&rController)
{
    ++mpController->mnModelChangeLockCount;
}

SlideSorterController::ModelChangeLock::~ModelChangeLock()
{
    Release();
}

void SlideSorterController::ModelChangeLock::Release()
{
    if (!mpController)
        return;
    SlideSorterController* pController = mpController;
    // Cleared before anything else runs, so that the destructor after an explicit Release does not
    // lower the count a second time.
    mpController = nullptr;
    // Only the last lock finishes the change, and only when PreModelChange ran under it; a lock
    // around code that changed nothing costs no update.
    if (--pController->mnModelChangeLockCount == 0 && pController->mbPostModelChangePending)
        pController->PostModelChange();
}

// Makes just the animator and the colours. The other parts are made in Init, because they are
// built from the slide sorter and the parts before them; methods that use the managers need Init
// to have run.
SlideSorterController::SlideSorterController(SlideSorter& rSlideSorter)
    : mrSlideSorter(rSlideSorter), mrModel(rSlideSorter.GetModel()), mrView(rSlideSorter.GetView()),
      maAvailableArea(Rectangle())
{
    mpAnimator = std::make_shared<Animator>(mrView);
    Properties& rProperties = *mrSlideSorter.GetProperties();
    rProperties.SetBackgroundColor(qvtools::ColorConfig::GetDefaultColor(qvtools::APPBACKGROUND));
    rProperties.SetTextColor(Color(COL_BLACK));
    rProperties.SetSelectionColor(Color(SELECTION_COLOR));
    rProperties.SetHighlightColor(Color(HIGHLIGHT_COLOR));
    if (qd::Window* pWindow = mrSlideSorter.GetContentWindow())
    {
        pWindow->SetUseDropScroll(false);
        pWindow->SetViewSize(mrView.GetModelArea().GetSize());
    }
}

SlideSorterController::~SlideSorterController()
{
    // No notification may reach a controller half gone.
    mpListener.reset();
    // Running scroll animations hold references to the scroll bar handler and the view, so the
    // animator ends before the handler does.
    mpAnimator.reset();
    mpSelectionManager.reset();
    mpCurrentSlideManager.reset();
    mpScrollBarHandler.reset();
    mpClipboard.reset();
    mpSlotManager.reset();
    mpFocusTracker.reset();
}

void SlideSorterController::Init()
{
    mpCurrentSlideManager = std::make_shared<CurrentSlideManager>(mrSlideSorter);
    // The selection manager keeps a reference to the slot manager, so the slot manager is made
    // first, and the clipboard comes after the selection manager for the same reason.
    mpSlotManager = std::make_shared<SlotManager>();
    mpSelectionManager = std::make_shared<SelectionManager>(mrModel, *mpSlotManager);
    mpFocusTracker = std::make_unique<SlideFocusTracker>(
        mrModel, mrView.GetLayouter(), LINK(this, SlideSorterController, ToolBoxFocusHdl));
    mpClipboard = std::make_unique<Clipboard>(mrSlideSorter, *mpSelectionManager);
    mpScrollBarHandler = std::make_unique<ScrollBarHandler>(mrSlideSorter);
    mpSelectionManager->AddSelectionChangeListener(
        LINK(this, SlideSorterController, SelectionChangeHdl));

    if (QdDrawDocument* pDocument = mrModel.GetDocument())
    {
        QfxRequest aRequest(SID_OBJECT_SELECT, 0, pDocument->GetItemPool());
        mrSlideSorter.SetCurrentFunction(SelectionFunction::Create(mrSlideSorter, aRequest));
    }
    // Made last, when the parts its notifications lead to exist. Then the descriptors take over
    // the pages' own selected flags, which also sets the tracker's count.
    mpListener = std::make_unique<Listener>(mrSlideSorter);
    GetSelectionTracker().UpdateAllPages();
    mpSelectionManager->SelectionHasChanged(true);
}

SlideSelectionTracker& SlideSorterController::GetSelectionTracker()
{
    return mpSelectionManager->GetSelectionTracker();
}

std::shared_ptr<Properties> SlideSorterController::GetProperties() const
{
    return mrSlideSorter.GetProperties();
}

// A selection change repaints: the frames of selected slides are the view's.
IMPL_LINK_NOARG(SlideSorterController, SelectionChangeHdl)
{
    mrView.RequestRepaint();
    return 0;
}

IMPL_LINK(SlideSorterController, WindowEventHandler, void*, pData)
{
    const auto* pEvent = static_cast<const VclWindowEvent*>(pData);
    if (!pEvent)
        return 0;
    ::Window* pContent = mrSlideSorter.GetContentWindow();
    ::Window* pWindow = pEvent->GetWindow();
    switch (pEvent->GetId())
    {
    case VCLEVENT_WINDOW_SHOW:
    case VCLEVENT_WINDOW_ACTIVATE:
        // Showing or activating the parent repaints the content; the same events of other windows
        // are ignored.
        if (pContent && pWindow && pWindow == pContent->GetParent())
            mrView.RequestRepaint();
        break;
    case VCLEVENT_WINDOW_GETFOCUS:
        // Window events can come before Init has made the focus tracker, hence the test. The
        // indicator follows the keyboard focus of the content window, at the index the tracker
        // kept while it was hidden.
        if (pContent && pWindow == pContent && mpFocusTracker)
        {
            mpFocusTracker->ShowFocus();
            mrView.RequestRepaint();
        }
        break;
    case VCLEVENT_WINDOW_LOSEFOCUS:
        if (pContent && pWindow == pContent && mpFocusTracker)
        {
            mpFocusTracker->HideFocus();
            mrView.RequestRepaint();
        }
        break;
    case VCLEVENT_APPLICATION_DATACHANGED:
        // Changed system settings affect rendered previews, fonts and layout alike: the previews
        // and fonts are dropped first, and then the view and the window are arranged anew.
        cache::PageCacheManager::GetInstance()->MarkAllCachesOutdated();
        view::FontProvider::Instance().Invalidate();
        mrView.HandleDataChangeEvent();
        Rearrange(false);
        break;
    default:
        break;
    }
    return 0;
}

// Called by the focus tracker when the arrow keys leave the first or last slide; the content
// window's parent takes the keyboard focus.
IMPL_LINK_NOARG(SlideSorterController, ToolBoxFocusHdl)
{
    if (::Window* pWindow = mrSlideSorter.GetContentWindow())
        if (::Window* pParent = pWindow->GetParent())
            pParent->GrabFocus();
    return 0;
}

void SlideSorterController::Paint(const Rectangle& rRepaintArea, ::Window* pWindow)
{
    if (!pWindow)
        return;
    ++mnPaintLockCount;
    if (mpSelectionManager && mpSelectionManager->IsMakeSelectionVisiblePending())
    {
        // Reset before scrolling, so that a paint caused by the scroll does not start another one.
        // The request is also used up when there is no most recently selected page, as after
        // DeselectAll.
        mpSelectionManager->ResetMakeSelectionVisiblePending();
        if (const model::SharedPageDescriptor pPage =
                GetSelectionTracker().GetMostRecentlySelectedPage())
        {
            Rectangle aBox(mrView.GetPageObjectBox(pPage->GetPageIndex(),
                                                   view::SlideSorterView::CS_MODEL,
                                                   view::SlideSorterView::BBT_INFO));
            // Half a gap more, so that a slide of the first row scrolls to the very top.
            const Size aMargin = pWindow->PixelToLogic(Size(10, 10));
            aBox = Rectangle(aBox.Left() - aMargin.Width(), aBox.Top() - aMargin.Height(),
                             aBox.Right() + aMargin.Width(), aBox.Bottom() + aMargin.Height());
            MakeRectangleVisible(aBox, *pWindow);
        }
    }
    mrView.Paint(*pWindow, pWindow->LogicToPixel(rRepaintArea));
    --mnPaintLockCount;
}

// Along the layout's direction the box comes into the visible area, clamped to the model area;
// the scroll runs on the animator, over a second when smooth scrolling is set.
Size SlideSorterController::MakeRectangleVisible(const Rectangle& rBox, const ::Window& rWindow)
{
    const Rectangle aVisible(
        rWindow.PixelToLogic(Rectangle(Point(0, 0), rWindow.GetOutputSizePixel())));
    const Rectangle aModel(mrView.GetModelArea());
    const bool bVertical = mrView.GetOrientation() == view::SlideSorterView::VERTICAL;
    ScrollBar* pBar =
        bVertical ? mrSlideSorter.GetVerticalScrollBar() : mrSlideSorter.GetHorizontalScrollBar();
    // Without a visible scroll bar in the layout's direction nothing scrolls, and the empty size
    // says so.
    if (!pBar || !pBar->IsVisible())
        return Size();
    const auto start = [bVertical](const Rectangle& r) { return bVertical ? r.Top() : r.Left(); };
    const auto end = [bVertical](const Rectangle& r) { return bVertical ? r.Bottom() : r.Right(); };
    const auto extent = [bVertical](const Rectangle& r)
    { return bVertical ? r.GetHeight() : r.GetWidth(); };
    const long nOld = start(aVisible);
    long nNew = nOld;
    // With centring, a visible extent of 300 and a box from 500 to 599 give 500 - (300 - 100) / 2
    // = 400, which leaves 100 on either side. Otherwise the view moves only as far as needed; when
    // the box sticks out at both ends, its start wins.
    if (mrSlideSorter.GetProperties()->IsCenterSelection())
        nNew = start(rBox) - (extent(aVisible) - extent(rBox)) / 2;
    else if (start(rBox) < start(aVisible))
        nNew = start(rBox);
    else if (end(rBox) > end(aVisible))
        nNew = end(rBox) - extent(aVisible);
    // In a model area from 0 to 999 with 300 visible, a target of 800 would end at 1100 and
    // becomes 1000 - 300 = 700. The lower limit comes second, so a model area smaller than the
    // window gives its start and not a negative position.
    if (nNew + extent(aVisible) > end(aModel))
        nNew = extent(aModel) - extent(aVisible);
    nNew = std::max(nNew, start(aModel));
    if (nNew == nOld)
        return Size();
    view::SlideSorterView& rView = mrView;
    ScrollBarHandler& rHandler = *mpScrollBarHandler;
    mpAnimator->AddAnimation(
        [&rView, &rHandler, bVertical, nOld, nNew](double nProgress)
        {
            rView.InvalidatePageObjectVisibilities();
            // Runs from the old position at progress 0 to the new one at 1: from 0 to 400, a
            // progress of 0.25 gives 100. Each step moves the scroll position, so the visibility
            // of the page objects is invalidated with it.
            const long nPosition = long((1.0 - nProgress) * nOld + nProgress * nNew);
            if (bVertical)
                rHandler.SetTop(nPosition);
            else
                rHandler.SetLeft(nPosition);
        },
        mrSlideSorter.GetProperties()->IsSmoothSelectionScrolling() ? 1000 : 0);
    // The shift of the content in the window, opposite in sign to the scroll: scrolling from 0 to
    // 400 returns -400. It is the full distance, returned without waiting for the animation.
    return bVertical ? Size(0, nOld - nNew) : Size(nOld - nNew, 0);
}

Rectangle SlideSorterController::Rearrange(bool bForce)
{
    qd::Window* pWindow = mrSlideSorter.GetContentWindow();
    if (!pWindow)
        return maAvailableArea;
    // The order matters: the scroll bars take their share of the available area, the window gets
    // the rest, the view is laid out, and only then are the scroll bars updated to that layout.
    const Rectangle aWindowArea(mpScrollBarHandler->PlaceScrollBars(maAvailableArea));
    pWindow->SetPosSizePixel(aWindowArea.TopLeft(), aWindowArea.GetSize());
    mrView.Rearrange();
    mpScrollBarHandler->UpdateScrollBars(false, !bForce);
    return aWindowArea;
}

Rectangle SlideSorterController::SetAvailableArea(const Rectangle& rAvailableArea)
{
    // An unchanged area skips the whole layout. The stored area starts out empty, so nothing is
    // arranged until a real one arrives.
    if (maAvailableArea == rAvailableArea)
        return rAvailableArea;
    maAvailableArea = rAvailableArea;
    return Rearrange(true);
}

void SlideSorterController::HandleModelChange()
{
    QdDrawDocument* pDocument = mrModel.GetDocument();
    // The handout page comes first, then slides with their notes pages: an even count is a
    // slide still waiting for its notes page.
    if (pDocument && pDocument->GetPageCount() % 2 == 0)
        return;
    // With three slides the count is 1 + 2 * 3 = 7 and the change goes ahead; at 8 it waits for
    // the ninth page. PreModelChange only opens the change: PostModelChange runs when this lock
    // ends, or when an outer one does.
    ModelChangeLock aLock(*this);
    PreModelChange();
}

// Call this with a ModelChangeLock held, since releasing the last lock is what runs
// PostModelChange. Within one change only the first call acts, so the start hint goes out once and
// is matched by one end hint.
void SlideSorterController::PreModelChange()
{
    if (mbPostModelChangePending)
        return;
    if (ViewShell* pViewShell = mrSlideSorter.GetViewShell())
        pViewShell->Broadcast(ViewShellHint(ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_START));
    // Done while the old pages are still listed. Unless the tracker writes page flags, it leaves
    // the pages' own flags alone, and UpdateAllPages in PostModelChange reads the selection back
    // from them.
    GetSelectionTracker().DeselectAll();
    mpCurrentSlideManager->PrepareModelChange();
    if (mrSlideSorter.GetContentWindow())
        mrView.PreModelChange();
    mbPostModelChangePending = true;
}

void SlideSorterController::PostModelChange()
{
    // Cleared first: a lock taken and released by anything called below would otherwise find the
    // change still pending and run this method again.
    mbPostModelChangePending = false;
    // The model comes into step with the document before the current slide, the view and the
    // selection are rebuilt from it. The end hint goes last, so its receivers meet a finished
    // slide sorter.
    mrModel.Resync();
    if (qd::Window* pWindow = mrSlideSorter.GetContentWindow())
    {
        mpCurrentSlideManager->HandleModelChange();
        mrView.PostModelChange();
        pWindow->SetViewOrigin(Point(0, 0));
        pWindow->SetViewSize(mrView.GetModelArea().GetSize());
        Rearrange(false);
    }
    GetSelectionTracker().UpdateAllPages();
    if (ViewShell* pViewShell = mrSlideSorter.GetViewShell())
        pViewShell->Broadcast(ViewShellHint(ViewShellHint::HINT_COMPLEX_MODEL_CHANGE_END));
}

bool SlideSorterController::ChangeEditMode(bool bIsMasterPageMode)
{
    const model::SlideSorterModel::EditMode eMode = bIsMasterPageMode
                                                        ? model::SlideSorterModel::EM_MASTERPAGE
                                                        : model::SlideSorterModel::EM_PAGE;
    if (mrModel.GetEditMode() == eMode)
        return false;
    // The lock lasts until the return, so PostModelChange runs after the new mode and page list
    // are in place. HandleModelChange takes a nested lock and finds the change already open, so it
    // does not start a second one. If the mode is refused, the opened change is still completed.
    ModelChangeLock aLock(*this);
    PreModelChange();
    const bool bChanged = mrModel.SetEditMode(eMode);
    if (bChanged)
    {
        mrModel.UpdatePageList(SlideSorter::DocumentModelOf(mrModel.GetDocument()));
        HandleModelChange();
    }
    return bChanged;
}

// Call before ChangeEditMode, which drops the selection, and FinishEditModeChange after it. State
// is saved only when leaving the slides, so that it survives the stay in master page mode until
// the way back.
void SlideSorterController::PrepareEditModeChange()
{
    if (mrModel.GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE)
        return;
    maSelectedPagesBeforeEditModeChange.clear();
    model::PageEnumeration aSelected(mrModel.CreateSelectedPagesEnumeration());
    while (aSelected.HasMoreElements())
    {
        QdPage* pPage = aSelected.GetNextElement()->GetPage();
        maSelectedPagesBeforeEditModeChange.push_back(pPage);
        // The first selected slide that has a master decides which master becomes current; later
        // slides do not replace it.
        if (!mpMasterPageToSelect && pPage && pPage->TRG_GetMasterPagePtr())
            mpMasterPageToSelect = static_cast<QdPage*>(pPage->TRG_GetMasterPagePtr());
    }
    // The main view's current page; a slide sorter that is the main view without the base
    // knowing it yet has its own.
    if (ViewShell* pViewShell = mrSlideSorter.GetViewShell())
    {
        const auto pMain = pViewShell->GetViewShellBase().GetMainViewShell();
        if (QdPage* pCurrent = pMain ? pMain->GetActualPage() : pViewShell->GetActualPage())
            mnCurrentPageIndexBeforeEditModeChange =
                model::SlideSorterModel::IndexOfPage(*pCurrent);
    }
}

void SlideSorterController::FinishEditModeChange()
{
    if (mrModel.GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE)
    {
        model::PageEnumeration aPages(mrModel.CreateAllPagesEnumeration());
        while (aPages.HasMoreElements())
        {
            const model::SharedPageDescriptor pDescriptor = aPages.GetNextElement();
            // With no selected slide there was no master to remember, no descriptor matches, and
            // the current slide is left alone.
            if (pDescriptor->GetPage() == mpMasterPageToSelect)
            {
                mpCurrentSlideManager->SwitchCurrentSlide(pDescriptor);
                break;
            }
        }
    }
    else
    {
        mpCurrentSlideManager->SwitchCurrentSlide(mnCurrentPageIndexBeforeEditModeChange);
        // SetPageSelection only adds, and it skips a page that is no longer the one at its index
        // in the model.
        GetSelectionTracker().SetPageSelection(maSelectedPagesBeforeEditModeChange);
        maSelectedPagesBeforeEditModeChange.clear();
    }
    // Must be cleared, since PrepareEditModeChange fills it only while it is null.
    mpMasterPageToSelect = nullptr;
}

void SlideSorterController::SetDocumentSlides(
    const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& rxSlides)
{
    if (mrModel.GetDocumentSlides() == rxSlides)
        return;
    ModelChangeLock aLock(*this);
    // The change is opened before the slides are exchanged, so the old selection is dropped
    // against the old list. PostModelChange follows when the lock ends, after the layout.
    PreModelChange();
    mrModel.SetDocumentSlides(rxSlides);
    mrView.Layout();
}

// The popup is one of the module's menus; without a selection the slide before where the pointer
// pointed becomes selected once it closes, as a paste or insertion there would place its slides.
bool SlideSorterController::ExecuteContextMenu(const CommandEvent& rEvent, ::Window* pWindow)
{
    const std::shared_ptr<std::vector<QdPage*>> pSelection =
        GetSelectionTracker().GetPageSelection();
    // The popup's commands may delete this page, so from here on the pointer is only tested for
    // null and never followed.
    QdPage* pFirstSelected = pSelection->empty() ? nullptr : pSelection->front();
    ViewShell* pViewShell = mrSlideSorter.GetViewShell();
    const std::shared_ptr<ViewShell> pMain =
        pViewShell ? pViewShell->GetViewShellBase().GetMainViewShell() : nullptr;
    // Each case has one menu for a selection and one for none. A drawing as the main view is
    // tested first and so goes before master page mode.
    sal_uInt32 nMenu = pFirstSelected ? 20046 : 20055;
    if (pMain && pMain->GetShellType() == ViewShell::ST_DRAW)
        nMenu = pFirstSelected ? 20087 : 20088;
    else if (mrModel.GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE)
        nMenu = pFirstSelected ? 20089 : 20090;

    view::InsertionIndicatorOverlay& rIndicator =
        mrView.GetOverlays().GetInsertionIndicatorOverlay();
    // Without a selection the insertion indicator marks the place meant while the menu is open.
    if (!pFirstSelected)
    {
        rIndicator.SetPosition(pWindow->PixelToLogic(rEvent.GetMousePosPixel()),
                               mrModel.GetPageCount());
        mrView.RequestRepaint();
    }
    pWindow->ReleaseMouse();
    QfxViewFrame* pFrame = pViewShell ? pViewShell->GetViewFrame() : nullptr;
    const auto popup = [this, pFrame, nMenu, pWindow](const Point& rPosition)
    {
        if (!pFrame)
            return;
        // The flag is set for just as long as the menu call runs. Without a view frame no menu
        // opens, but the steps after it still take place.
        mbIsContextMenuOpen = true;
        qd::ExecuteContextMenu(sal_uInt16(nMenu), pWindow, rPosition, pFrame);
        mbIsContextMenuOpen = false;
    };
    if (rEvent.IsMouseEvent())
        popup(rEvent.GetMousePosPixel());
    else if (pFirstSelected && mpFocusTracker->GetFocusedPageDescriptor())
        popup(mrView
                  .GetPageObjectBox(mpFocusTracker->GetFocusedPageIndex(),
                                    view::SlideSorterView::CS_SCREEN,
                                    view::SlideSorterView::BBT_INFO)
                  .Center());
    if (!pFirstSelected)
    {
        // The index is read before the indicator is hidden. An insertion index of 3 selects the
        // slide at index 2, after which new slides would go.
        GetSelectionTracker().SelectPage(rIndicator.GetInsertionPageIndex() - 1);
        rIndicator.Hide();
        mrView.RequestRepaint();
    }
    return true;
}

bool SlideSorterController::Command(const CommandEvent& rEvent, ::Window* pWindow)
{
    if (rEvent.GetCommand() == COMMAND_CONTEXTMENU && pWindow)
        return ExecuteContextMenu(rEvent, pWindow);
    if (rEvent.GetCommand() != COMMAND_WHEEL || !pWindow)
        return false;
    const CommandWheelData* pData = rEvent.GetWheelData();
    if (!pData)
        return false;
    // Control with the wheel would zoom, which the slide sorter leaves to the window size.
    if (pData->IsMod1())
        return true;
    // Both scroll bars must exist, whichever direction the wheel turns.
    if (!mrSlideSorter.GetHorizontalScrollBar() || !mrSlideSorter.GetVerticalScrollBar())
        return false;
    // A positive delta scrolls three lines back, towards the start; a negative one three lines on.
    const long nLines = pData->GetDelta() > 0 ? -3 : 3;
    if (pData->IsHorz())
        mpScrollBarHandler->ScrollByLines(nLines, 0);
    else
        mpScrollBarHandler->ScrollByLines(0, nLines);
    return true;
}

model::SharedPageDescriptor SlideSorterController::GetPageAt(const Point& rPixelPosition)
{
    const sal_Int32 nIndex = mrView.GetPageIndexAtPoint(rPixelPosition);
    // A negative index means that no slide lies at the point, and gives an empty descriptor.
    return nIndex >= 0 ? mrModel.GetPageDescriptor(nIndex) : model::SharedPageDescriptor();
}

void SlideSorterController::HandlePageChange(const QdPage* pPage)
{
    if (!pPage)
        return;
    if (pPage->IsMasterPage())
    {
        // A master shows through every slide that uses it: their previews are outdated too.
        for (int n = 0; n < mrModel.GetPageCount(); ++n)
            if (const model::SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(n))
                if (const QdPage* pSlide = pDescriptor->GetPage();
                    pSlide && pSlide != pPage && pSlide->TRG_HasMasterPage() &&
                    &pSlide->TRG_GetMasterPage() == pPage)
                    HandlePageChange(pSlide);
    }
    // The caches are marked before the repaint is requested, so that it does not reuse the old
    // preview. They are marked even when the page is not listed in this slide sorter.
    if (const auto xKey = view::ViewCacheContext::DocumentKeyOf(mrModel.GetDocument()); xKey.is())
        cache::PageCacheManager::GetInstance()->MarkOutdatedEverywhere(xKey, pPage);
    // A page's index does not tell its kind: a master and a slide may both have index 0. Only the
    // descriptor that really holds this page is repainted.
    const int nIndex = model::SlideSorterModel::IndexOfPage(*pPage);
    if (const model::SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(nIndex, false))
        if (pDescriptor->GetPage() == pPage)
            mrView.RequestRepaint(pDescriptor);
}
} // namespace qd::slidesorter::controller
