// The slide sorter's selection function: each mouse and key event reduced to a code and handled by
// its table row, with drags, rectangle selection and help.

#include <slidesorter/controller/selectionfunction.hxx>

#include <slidesorter/controller/clipboard.hxx>
#include <slidesorter/controller/currentslidemanager.hxx>
#include <slidesorter/controller/dragsubstitution.hxx>
#include <slidesorter/controller/properties.hxx>
#include <slidesorter/controller/scrollbarhandler.hxx>
#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/controller/slidefocustracker.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <slidesorter/view/slidesorterview.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/modifypageundo.hxx>
#include <docmodel/qdpage.hxx>
#include <framework/frameworkhelper.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/help.hxx>

namespace qd::slidesorter::controller
{
namespace
{
// These masks are the fixed parts of the event codes. LEFT_PRESS is 0x1 | 0x10 | 0x100 = 0x111,
// and LEFT_DRAG is 0x411. A drag row therefore also needs the single click bit: a motion event
// that does not report one click misses all of them.
constexpr sal_uInt32 LEFT_PRESS = SINGLE_CLICK | LEFT_BUTTON | BUTTON_DOWN;
constexpr sal_uInt32 LEFT_DOUBLE_PRESS = DOUBLE_CLICK | LEFT_BUTTON | BUTTON_DOWN;
constexpr sal_uInt32 RIGHT_PRESS = SINGLE_CLICK | RIGHT_BUTTON | BUTTON_DOWN;
constexpr sal_uInt32 LEFT_RELEASE = SINGLE_CLICK | LEFT_BUTTON | BUTTON_UP;
constexpr sal_uInt32 LEFT_DRAG = SINGLE_CLICK | LEFT_BUTTON | MOUSE_MOTION;
// At most one of SELECTED and UNSELECTED is set in a code. A code with neither means that no slide
// was hit, so LEFT_PRESS alone is a press on the background.
constexpr sal_uInt32 SELECTED = OVER_SELECTED_PAGE;
constexpr sal_uInt32 UNSELECTED = OVER_UNSELECTED_PAGE;
constexpr sal_uInt32 SHIFT = SHIFT_MODIFIER;
constexpr sal_uInt32 CONTROL = CONTROL_MODIFIER;
constexpr sal_uInt32 SUBSTITUTION = SUBSTITUTION_VISIBLE;
constexpr sal_uInt32 RECTANGLE = RECTANGLE_VISIBLE;
// The low part must equal what GetCode() returns for F10, since KeyInput builds its code from
// that. It shares bits with mouse codes (0x1, 0x100 and 0x200 are click, down and up), and
// KEY_EVENT is what keeps the two kinds apart. The whole value is 0x10100309.
constexpr sal_uInt32 SHIFT_F10 = KEY_EVENT | SHIFT | 0x309;

constexpr sal_uInt16 SID_STATUS_PAGE = 27086;
} // namespace

// One event on its way from ProcessMouseEvent or KeyInput through the table. The hit descriptor
// may be null, and SubstitutionFinish resets it after a move, so code that runs after the table
// must not count on it.
struct SelectionFunction::EventDescriptor
{
    // Window pixels, as AutoScroll is given them; the rectangle and the substitution work with the
    // model position below. A key event leaves both at their defaults, which works because the
    // Shift+F10 rows read neither.
    Point maMousePosition;
    Point maMouseModelPosition;
    model::SharedPageDescriptor mpHitDescriptor;
    QdPage* mpHitPage = nullptr;
    sal_uInt32 mnEventCode = 0;
};

SlideFunction::SlideFunction(SlideSorter& rSlideSorter, QfxRequest& rRequest)
    : FuPoor(rSlideSorter.GetViewShell(), rSlideSorter.GetContentWindow(), nullptr,
             rSlideSorter.GetModel().GetDocument(), rRequest),
      mrSlideSorter(rSlideSorter)
{
}

FunctionReference SelectionFunction::Create(SlideSorter& rSlideSorter, QfxRequest& rRequest)
{
    return std::make_shared<SelectionFunction>(rSlideSorter, rRequest);
}

SelectionFunction::SelectionFunction(SlideSorter& rSlideSorter, QfxRequest& rRequest)
    : SlideFunction(rSlideSorter, rRequest), mrController(rSlideSorter.GetController())
{
    view::ViewOverlays& rOverlays = rSlideSorter.GetView().GetOverlays();
    // The handler gets the same substitution overlay that EncodeMouseEvent asks about. Once that
    // overlay shows, the next mouse event carries SUBSTITUTION_VISIBLE and takes another path
    // through the table.
    mpSubstitutionHandler = std::make_unique<DragSubstitutionHandler>(
        rSlideSorter.GetModel(), *mrController.GetSelectionManager(),
        rSlideSorter.GetView().GetLayouter(),
        &rOverlays.GetInsertionIndicatorOverlay().GetIndicator(),
        &rOverlays.GetSubstitutionOverlay());
    // A press held still starts a drag out of the window, not the base's drag of objects.
    maDragTimer.SetTimeoutHdl(LINK(this, SelectionFunction, DragTimeoutHdl));
}

SelectionFunction::~SelectionFunction()
{
    // The timer's link points at this object, so it must not fire once the object is gone.
    maDragTimer.Stop();
}

// Runs when the button was held without real movement until the timer ran out. StartDrag checks
// again that the press began over a slide.
IMPL_LINK_NOARG(SelectionFunction, DragTimeoutHdl)
{
    StartDrag();
    return 0;
}

// False leaves other kinds of help to the caller. A quick help request counts as answered even
// where there is no slide to name, so nothing else is shown for it.
bool SelectionFunction::RequestHelp(const HelpEvent& rEvent)
{
    if ((rEvent.GetMode() & 0x0C) != HELPMODE_QUICK)
        return false;
    ::Window* pWindow = GetWindow();
    if (!pWindow)
        return true;
    const model::SharedPageDescriptor pDescriptor =
        mrController.GetPageAt(pWindow->ScreenToOutputPixel(rEvent.GetMousePosPixel()));
    if (!pDescriptor || !pDescriptor->GetPage())
        return true;
    QdPage& rPage = *pDescriptor->GetPage();
    // The slide's own name, as another view may just have given it.
    rtl::OUString aName = ShownPageName(rPage);
    // A long name ends up exactly 30 characters long: 27 of its own and three dots. One of 29
    // characters stays whole.
    if (aName.getLength() >= 30)
        aName = aName.copy(0, 27) + u"...";
    // The help belongs to the whole window's area, in screen coordinates, not to the box of the
    // slide.
    const Rectangle aOutput(pWindow->OutputToScreenPixel(Point(0, 0)),
                            pWindow->GetOutputSizePixel());
    Help::ShowQuickHelp(pWindow, aOutput, aName);
    return true;
}

void SelectionFunction::DoCut()
{
    if (!mrSlideSorter.GetProperties()->IsUIReadOnly())
        mrController.GetClipboard().DoCut(GetWindow());
}

// Copying leaves the document as it is, so unlike cut and paste it is allowed in a read-only view.
void SelectionFunction::DoCopy()
{
    mrController.GetClipboard().DoCopy(GetWindow());
}

void SelectionFunction::DoPaste()
{
    if (!mrSlideSorter.GetProperties()->IsUIReadOnly())
        mrController.GetClipboard().DoPaste(
            &mrSlideSorter.GetView().GetOverlays().GetInsertionIndicatorOverlay().GetIndicator());
}

bool SelectionFunction::SwitchToSelection()
{
    mrController.GetFocusTracker().ToggleFocus();
    mrSlideSorter.GetView().RequestRepaint();
    return true;
}

// Puts together click count, button, slide under the pointer, modifiers and visible overlays. The
// overlay bits are the table's memory of a drag under way, so the code has to be built before the
// event's actions show or hide an overlay. Example: a left drag over an unselected slide with the
// rectangle showing gives 0x02020411.
sal_uInt32 SelectionFunction::EncodeMouseEvent(const MouseEvent& rEvent, sal_uInt32 nEventType,
                                               const model::SharedPageDescriptor& rpHit) const
{
    sal_uInt32 nCode = nEventType;
    if (rEvent.GetClicks() == 1)
        nCode |= SINGLE_CLICK;
    else if (rEvent.GetClicks() == 2)
        nCode |= DOUBLE_CLICK;
    // The buttons are compared as a whole, not bit by bit. Two buttons held together match no
    // case, the code gets no button bit, and no mouse row of the table fits.
    switch (rEvent.GetButtons())
    {
    case MOUSE_LEFT:
        nCode |= LEFT_BUTTON;
        break;
    case MOUSE_MIDDLE:
        nCode |= MIDDLE_BUTTON;
        break;
    case MOUSE_RIGHT:
        nCode |= RIGHT_BUTTON;
        break;
    default:
        break;
    }
    if (rpHit)
        nCode |= rpHit->IsSelected() ? OVER_SELECTED_PAGE : OVER_UNSELECTED_PAGE;
    if (rEvent.IsShift())
        nCode |= SHIFT_MODIFIER;
    if (rEvent.IsMod1())
        nCode |= CONTROL_MODIFIER;
    view::ViewOverlays& rOverlays = mrSlideSorter.GetView().GetOverlays();
    if (rOverlays.GetSubstitutionOverlay().IsShowing())
        nCode |= SUBSTITUTION_VISIBLE;
    if (rOverlays.GetSelectionRectangleOverlay().IsShowing())
        nCode |= RECTANGLE_VISIBLE;
    return nCode;
}

bool SelectionFunction::MouseButtonDown(const MouseEvent& rEvent)
{
    RememberButtons(rEvent.GetButtons());
    // MouseMove passes motion on to the table only while this is set, so a button pressed
    // elsewhere and dragged into the window starts nothing here.
    mbProcessingMousePress = true;
    // With the mouse captured, motion and the release still arrive when the pointer has left the
    // window; MouseMove needs that to turn a slide drag into a drag out of the window.
    if (::Window* pWindow = GetWindow())
        pWindow->CaptureMouse();
    ProcessMouseEvent(ET_BUTTON_DOWN, rEvent);
    return true;
}

bool SelectionFunction::MouseMove(const MouseEvent& rEvent)
{
    view::SlideSorterView& rView = mrSlideSorter.GetView();
    // Leaving the window counts as having no slide under the mouse, which clears the indicator of
    // the last one.
    const model::SharedPageDescriptor pHit = rEvent.IsLeaveWindow()
                                                 ? model::SharedPageDescriptor()
                                                 : mrController.GetPageAt(rEvent.GetPosPixel());
    if (rView.GetOverlays().GetMouseOverIndicatorOverlay().SetSlideUnderMouse(pHit))
        rView.RequestRepaint();

    // A small jerk of the hand must not cancel the wait for a held press. The first move after
    // PrepareMouseMotion just uses up the flag; the second stops the timer, and from then on the
    // press is an ordinary drag inside the window.
    if (maDragTimer.IsActive())
    {
        if (mbFirstMoveAfterPress)
            mbFirstMoveAfterPress = false;
        else
            maDragTimer.Stop();
    }

    ::Window* pWindow = GetWindow();
    const Rectangle aOutput(Point(0, 0), pWindow ? pWindow->GetOutputSizePixel() : Size());
    // Outside the window a drag of slides becomes a drag out of it and the table is skipped. A
    // rectangle drag has no substitution overlay, so it goes on through the table and can scroll
    // the view.
    if (!aOutput.IsInside(rEvent.GetPosPixel()) &&
        rView.GetOverlays().GetSubstitutionOverlay().IsShowing())
        StartDrag();
    else if (rEvent.GetButtons() != 0 && mbProcessingMousePress)
        ProcessMouseEvent(ET_MOTION, rEvent);
    return true;
}

bool SelectionFunction::MouseButtonUp(const MouseEvent& rEvent)
{
    mrController.GetScrollBarHandler().StopAutoScroll();
    RememberButtons(rEvent.GetButtons());
    // A press released before the timer runs out is a click, so the timer stops before the release
    // is handled.
    maDragTimer.Stop();
    ProcessMouseEvent(ET_BUTTON_UP, rEvent);
    mbProcessingMousePress = false;
    if (::Window* pWindow = GetWindow())
        pWindow->ReleaseMouse();
    return true;
}

// Fills the descriptor and hands it on. The hit test comes before the encoding, since the code
// holds whether the slide was selected before this event changed anything.
void SelectionFunction::ProcessMouseEvent(EventType eType, const MouseEvent& rEvent)
{
    EventDescriptor aDescriptor;
    aDescriptor.maMousePosition = rEvent.GetPosPixel();
    if (::Window* pWindow = GetWindow())
        aDescriptor.maMouseModelPosition = pWindow->PixelToLogic(aDescriptor.maMousePosition);
    aDescriptor.mpHitDescriptor = mrController.GetPageAt(aDescriptor.maMousePosition);
    aDescriptor.mpHitPage =
        aDescriptor.mpHitDescriptor ? aDescriptor.mpHitDescriptor->GetPage() : nullptr;
    aDescriptor.mnEventCode = EncodeMouseEvent(rEvent, eType, aDescriptor.mpHitDescriptor);
    ProcessEvent(aDescriptor, true, eType);
}

// Order matters here: focus first, then the table row with broadcasting held back, then the
// clean-up of overlays. The Shift+F10 path passes false for bIsButtonEvent, so its ET_BUTTON_DOWN
// neither moves the focus nor changes mbPressedOverPage.
void SelectionFunction::ProcessEvent(EventDescriptor& rDescriptor, bool bIsButtonEvent,
                                     EventType eType)
{
    const bool bIsButtonDown = bIsButtonEvent && eType == ET_BUTTON_DOWN;
    const bool bIsButtonUp = bIsButtonEvent && eType == ET_BUTTON_UP;
    if (bIsButtonDown)
    {
        // Remembers where the press began, not where the pointer is now. StartDrag refuses without
        // it, so a rectangle begun on the background cannot become a drag of slides when it passes
        // over one.
        mbPressedOverPage = rDescriptor.mpHitDescriptor != nullptr;
        if (rDescriptor.mpHitDescriptor)
        {
            SlideFocusTracker& rFocus = mrController.GetFocusTracker();
            const bool bWasShowing = rFocus.IsFocusShowing();
            // The focus is hidden while it moves and comes back only if it was showing, so a click
            // does not make a hidden focus appear.
            rFocus.HideFocus();
            rFocus.SetFocusedPage(rDescriptor.mpHitDescriptor);
            if (bWasShowing)
                rFocus.ShowFocus();
        }
    }

    SlideSelectionTracker& rTracker = mrController.GetSelectionTracker();
    // A row may deselect everything and then select again. Listeners should hear of the result,
    // not of each step, so the row runs between these two calls. The flag starts as true and is
    // cleared by the right press and Shift+F10 rows, which open no new view position.
    rTracker.DisableBroadcasting();
    bool bMakeSelectionVisible = true;
    ProcessEventTable(rDescriptor, bMakeSelectionVisible);
    rTracker.EnableBroadcasting(bMakeSelectionVisible);

    EventPostprocessing(rDescriptor, bIsButtonUp);
    if (bIsButtonUp)
        mbPressedOverPage = false;
}

// One row per event code; codes without a row are not handled.
bool SelectionFunction::ProcessEventTable(EventDescriptor& rDescriptor,
                                          bool& rbMakeSelectionVisible)
{
    SlideSelectionTracker& rTracker = mrController.GetSelectionTracker();
    const model::SharedPageDescriptor& pHit = rDescriptor.mpHitDescriptor;
    const Point& rModelPosition = rDescriptor.maMouseModelPosition;
    const sal_uInt32 nCode = rDescriptor.mnEventCode;
    // Rows match the whole code, so one extra bit leads elsewhere. A left press with both Shift
    // and Control is 0x300111 plus any slide bit; it has no row and changes no selection.
    switch (nCode)
    {
    case LEFT_PRESS:
        rTracker.SetUpdatePageFlags(true);
        DeselectAllPages();
        rTracker.SetUpdatePageFlags(false);
        if (QdDrawDocument* pDocument = mrSlideSorter.GetModel().GetDocument())
            if (QdPage* pFirst = pDocument->GetQdPage(0, PK_STANDARD))
                pFirst->SetSelected(true);
        StartRectangleSelection(rModelPosition);
        break;
    // A modifier keeps the present selection, as the rectangle will toggle slides in it on
    // release.
    case LEFT_PRESS | SHIFT:
    case LEFT_PRESS | CONTROL:
        StartRectangleSelection(rModelPosition);
        break;
    case RIGHT_PRESS:
        DeselectAllPages();
        rbMakeSelectionVisible = false;
        break;
    // A context menu on a selected slide applies to the whole selection, so that is left alone. On
    // an unselected slide the rows below first make that slide the sole selection and the current
    // one.
    case RIGHT_PRESS | SELECTED:
    case SHIFT_F10 | SELECTED:
        rbMakeSelectionVisible = false;
        break;
    case RIGHT_PRESS | UNSELECTED:
    case SHIFT_F10 | UNSELECTED:
        DeselectAllPages();
        SelectHitPage(pHit);
        SetCurrentPage(pHit);
        rbMakeSelectionVisible = false;
        break;
    case SHIFT_F10:
        DeselectAllPages();
        rbMakeSelectionVisible = false;
        break;
    // An unselected slide becomes current at the press, and then falls through to be ready for
    // dragging like one that was selected already.
    case LEFT_PRESS | UNSELECTED:
        rTracker.SetUpdatePageFlags(true);
        SetCurrentPage(pHit);
        rTracker.SetUpdatePageFlags(false);
        [[fallthrough]];
    // The selection is not reduced here, since the press may begin a drag of several slides. If
    // nothing is moved, the release makes the hit slide the only selected one, by the LEFT_RELEASE
    // row or by SubstitutionFinish.
    case LEFT_PRESS | SELECTED:
        PrepareMouseMotion(rModelPosition);
        SubstitutionProcess(rModelPosition);
        break;
    case LEFT_PRESS | SHIFT | SELECTED:
    case LEFT_PRESS | SHIFT | UNSELECTED:
        RangeSelect(pHit);
        break;
    case LEFT_DOUBLE_PRESS | SELECTED:
    case LEFT_DOUBLE_PRESS | UNSELECTED:
        SetCurrentPage(pHit);
        SwitchView(pHit);
        break;
    case LEFT_RELEASE | SELECTED:
        SetCurrentPage(pHit);
        SubstitutionEnd();
        break;
    // Control toggles a slide at the release. The press with Control over a slide has no row, so a
    // drag that starts there can still take the selected slides along before anything is
    // deselected.
    case LEFT_RELEASE | CONTROL | SELECTED:
        DeselectHitPage(pHit);
        PrepareMouseMotion(rModelPosition);
        break;
    case LEFT_RELEASE | CONTROL | UNSELECTED:
        SelectHitPage(pHit);
        PrepareMouseMotion(rModelPosition);
        break;
    // These drag rows, and the three for selected slides below, apply while neither overlay shows.
    // As soon as one does, its bit makes the code miss them and the default branch takes over.
    case LEFT_DRAG:
    case LEFT_DRAG | UNSELECTED:
    case LEFT_DRAG | SHIFT:
    case LEFT_DRAG | SHIFT | UNSELECTED:
    case LEFT_DRAG | CONTROL:
    case LEFT_DRAG | CONTROL | UNSELECTED:
        mrController.GetScrollBarHandler().AutoScroll(rDescriptor.maMousePosition);
        UpdateRectangleSelection(rModelPosition);
        break;
    case LEFT_DRAG | SELECTED:
    case LEFT_DRAG | SHIFT | SELECTED:
    case LEFT_DRAG | CONTROL | SELECTED:
        mrController.GetScrollBarHandler().AutoScroll(rDescriptor.maMousePosition);
        SubstitutionProcess(rModelPosition);
        break;
    default:
        // While an overlay shows, the slide under the pointer and the modifiers no longer choose
        // the action, so their bits are masked out instead of writing a row for each combination.
        // Example: 0x01020411, a slide drag over an unselected slide, becomes 0x01000411 and
        // matches LEFT_DRAG | SUBSTITUTION.
        if ((nCode & ~(SELECTED | UNSELECTED | SHIFT | CONTROL)) == (LEFT_RELEASE | SUBSTITUTION))
            SubstitutionFinish(rDescriptor);
        else if ((nCode & ~(SELECTED | UNSELECTED | SHIFT | CONTROL)) == (LEFT_DRAG | SUBSTITUTION))
        {
            // Control turns a move into a drag out of the window without waiting for the timer.
            // Later motion events come here too, but StartDrag has cleared mbPressedOverPage and
            // does nothing until the next press over a slide.
            if (nCode & CONTROL)
                StartDrag();
            mrController.GetScrollBarHandler().AutoScroll(rDescriptor.maMousePosition);
            SubstitutionUpdate(rModelPosition);
        }
        else if ((nCode & ~(SELECTED | UNSELECTED | SHIFT | CONTROL)) == (LEFT_RELEASE | RECTANGLE))
            ProcessRectangleSelection((nCode & (SHIFT | CONTROL)) != 0);
        else if ((nCode & ~(SELECTED | UNSELECTED | SHIFT | CONTROL)) == (LEFT_DRAG | RECTANGLE))
        {
            mrController.GetScrollBarHandler().AutoScroll(rDescriptor.maMousePosition);
            UpdateRectangleSelection(rModelPosition);
        }
        else
            return false;
        break;
    }
    return true;
}

// Has to follow the table: ProcessRectangleSelection gives up when its overlay is no longer
// showing, so hiding the overlays earlier would lose the rectangle's result.
void SelectionFunction::EventPostprocessing(const EventDescriptor&, bool bIsButtonUp)
{
    view::ViewOverlays& rOverlays = mrSlideSorter.GetView().GetOverlays();
    if (bIsButtonUp)
    {
        if (::Window* pWindow = GetWindow())
            pWindow->ReleaseMouse();
        // An open context menu may still need the insertion position, so its indicator stays.
        if (!mrController.IsContextMenuOpen())
            rOverlays.GetInsertionIndicatorOverlay().Hide();
        // Both live from a press to its release: the event codes of a drag tell them.
        rOverlays.GetSubstitutionOverlay().Hide();
        rOverlays.GetSelectionRectangleOverlay().Hide();
    }
    mrSlideSorter.GetView().RequestRepaint();
}

void SelectionFunction::DeselectAllPages()
{
    mrController.GetSelectionTracker().DeselectAll();
}

// Sets both the tracker's selection and the page's own flag, so that the two agree;
// DeselectHitPage is its counterpart.
void SelectionFunction::SelectHitPage(const model::SharedPageDescriptor& rpDescriptor)
{
    if (!rpDescriptor)
        return;
    mrController.GetSelectionTracker().SelectPage(rpDescriptor);
    if (QdPage* pPage = rpDescriptor->GetPage())
        pPage->SetSelected(true);
}

void SelectionFunction::DeselectHitPage(const model::SharedPageDescriptor& rpDescriptor)
{
    if (!rpDescriptor)
        return;
    mrController.GetSelectionTracker().DeselectPage(rpDescriptor);
    if (QdPage* pPage = rpDescriptor->GetPage())
        pPage->SetSelected(false);
}

// Makes the slide the single selected one and then switches to it. A null descriptor still clears
// the selection, but the current slide stays.
void SelectionFunction::SetCurrentPage(const model::SharedPageDescriptor& rpDescriptor)
{
    DeselectAllPages();
    if (!rpDescriptor)
        return;
    mrController.GetSelectionTracker().SelectPage(rpDescriptor);
    mrController.GetCurrentSlideManager()->SwitchCurrentSlide(rpDescriptor);
}

void SelectionFunction::RangeSelect(const model::SharedPageDescriptor& rpDescriptor)
{
    SlideSelectionTracker& rTracker = mrController.GetSelectionTracker();
    // Fetched before DeselectAllPages, so the range does not depend on what clearing does to the
    // anchor. Without an anchor or a hit slide the selection ends up empty.
    const model::SharedPageDescriptor pAnchor = rTracker.GetSelectionAnchor();
    DeselectAllPages();
    if (!pAnchor || !rpDescriptor)
        return;
    rTracker.SetUpdatePageFlags(true);
    const int nAnchor = pAnchor->GetPageIndex();
    const int nHit = rpDescriptor->GetPageIndex();
    // The walk goes from the anchor to the hit slide in either direction, both ends included.
    // Anchor 5 and hit 2 give step -1 and select 5, 4, 3, 2; equal indices select one slide and
    // stop.
    const int nStep = nHit >= nAnchor ? 1 : -1;
    for (int nIndex = nAnchor;; nIndex += nStep)
    {
        rTracker.SelectPage(nIndex);
        if (nIndex == nHit)
            break;
    }
    rTracker.SetUpdatePageFlags(false);
}

// If the properties say not to show the selection, the rectangle is not started. Its bit then
// stays out of the codes and the release selects nothing.
void SelectionFunction::StartRectangleSelection(const Point& rModelPosition)
{
    if (mrSlideSorter.GetProperties()->IsShowSelection())
        mrSlideSorter.GetView().GetOverlays().GetSelectionRectangleOverlay().Start(rModelPosition);
}

void SelectionFunction::UpdateRectangleSelection(const Point& rModelPosition)
{
    if (mrSlideSorter.GetProperties()->IsShowSelection())
        mrSlideSorter.GetView().GetOverlays().GetSelectionRectangleOverlay().Update(rModelPosition);
}

void SelectionFunction::ProcessRectangleSelection(bool bToggle)
{
    view::SelectionRectangleOverlay& rOverlay =
        mrSlideSorter.GetView().GetOverlays().GetSelectionRectangleOverlay();
    if (!mrSlideSorter.GetProperties()->IsShowSelection() || !rOverlay.IsShowing())
        return;
    rOverlay.Hide();
    const Rectangle aSelection(rOverlay.GetSelectionRectangle());
    model::SlideSorterModel& rModel = mrSlideSorter.GetModel();
    const view::SlideSorterView& rView = mrSlideSorter.GetView();
    for (int nIndex = 0; nIndex < rModel.GetPageCount(); ++nIndex)
    {
        // The box is asked for in model coordinates because the rectangle was built from model
        // positions. Touching it is enough; a slide need not lie wholly inside.
        const Rectangle aBox(rView.GetPageObjectBox(nIndex, view::SlideSorterView::CS_MODEL,
                                                    view::SlideSorterView::BBT_SHAPE));
        if (!aBox.IsOver(aSelection))
            continue;
        const model::SharedPageDescriptor pDescriptor = rModel.GetPageDescriptor(nIndex);
        // Without a modifier slides are only added, as the press has already cleared the old
        // selection. With Shift or Control each touched slide changes its state: with 1 and 2
        // selected and a rectangle over 2 and 3, the result is 1 and 3.
        if (bToggle && pDescriptor->IsSelected())
            DeselectHitPage(pDescriptor);
        else
            SelectHitPage(pDescriptor);
    }
}

void SelectionFunction::PrepareMouseMotion(const Point&)
{
    if (mrSlideSorter.GetProperties()->IsUIReadOnly())
        return;
    // Set together with the timer, as MouseMove reads it only while the timer runs.
    mbFirstMoveAfterPress = true;
    maDragTimer.Start();
}

void SelectionFunction::SubstitutionProcess(const Point& rModelPosition)
{
    if (!mrSlideSorter.GetProperties()->IsUIReadOnly())
        mpSubstitutionHandler->Process(rModelPosition);
}

void SelectionFunction::SubstitutionUpdate(const Point& rModelPosition)
{
    if (!mrSlideSorter.GetProperties()->IsUIReadOnly())
        mpSubstitutionHandler->Update(rModelPosition);
}

// Ends a slide drag at the release. If the slides moved, the hit slide is dropped, since it was
// found before the move, and the page status is refreshed when End() reports success. If they did
// not, the gesture was a click and the hit slide becomes current.
void SelectionFunction::SubstitutionFinish(EventDescriptor& rDescriptor)
{
    if (mrSlideSorter.GetProperties()->IsUIReadOnly())
        return;
    if (mpSubstitutionHandler->HasMoved())
    {
        rDescriptor.mpHitDescriptor.reset();
        if (mpSubstitutionHandler->End())
            if (ViewShell* pShell = mrSlideSorter.GetViewShell())
                if (QfxViewFrame* pFrame = pShell->GetViewFrame())
                    pFrame->GetBindings().Invalidate(SID_STATUS_PAGE);
        return;
    }
    if (rDescriptor.mpHitDescriptor)
        SetCurrentPage(rDescriptor.mpHitDescriptor);
    SubstitutionEnd();
}

void SelectionFunction::SubstitutionEnd()
{
    mpSubstitutionHandler->End();
}

// Reached from the timer, from leaving the window during a slide drag, and from Control during
// one. Clearing mbPressedOverPage makes it run at most once for each press.
void SelectionFunction::StartDrag()
{
    if (!mbPressedOverPage || mrSlideSorter.GetProperties()->IsUIReadOnly())
        return;
    const Point aPosition =
        mrSlideSorter.GetView().GetOverlays().GetSubstitutionOverlay().GetPosition();
    SubstitutionProcess(aPosition);
    mbPressedOverPage = false;
    ::Window* pWindow = GetWindow();
    // The capture taken in MouseButtonDown is given up before the shell begins its own drag. The
    // overlay's position is in model coordinates, hence the conversion to pixels for the shell.
    if (pWindow)
        pWindow->ReleaseMouse();
    if (auto* pShell = dynamic_cast<SlideSorterViewShell*>(mrSlideSorter.GetViewShell());
        pShell && pWindow)
        pShell->StartDrag(pWindow->LogicToPixel(aPosition), pWindow);
}

// Applies to the main view alone; in a side pane a double click stops at making the slide current.
// The slide is noted in the document and the frame view before the other view is requested, so
// that view can find it when it starts.
void SelectionFunction::SwitchView(const model::SharedPageDescriptor& rpDescriptor)
{
    ViewShell* pShell = mrSlideSorter.GetViewShell();
    if (!pShell || !pShell->IsMainViewShell())
        return;
    if (rpDescriptor && rpDescriptor->GetPage())
    {
        if (QdDrawDocument* pDocument = mrSlideSorter.GetModel().GetDocument())
            pDocument->SetPageSelection(*rpDescriptor->GetPage(), true);
        if (FrameView* pFrameView = pShell->GetFrameView())
            pFrameView->SetSelectedPage(sal_uInt16(rpDescriptor->GetPageIndex()));
    }
    if (ViewShellBase* pBase = mrSlideSorter.GetViewShellBase())
        framework::FrameworkHelper::Instance(*pBase)->RequestView(
            framework::FrameworkHelper::BrevantViewUrl, framework::FrameworkHelper::CenterPaneUrl);
}

void SelectionFunction::GotoNextPage(int nOffset)
{
    const model::SharedPageDescriptor pCurrent =
        mrController.GetCurrentSlideManager()->GetCurrentSlide();
    if (!pCurrent)
        return;
    const int nCount = mrSlideSorter.GetModel().GetPageCount();
    // Stepping past either end stays on the last valid slide: with 10 slides, index 9 plus 1 is
    // clamped back to 9. std::clamp requires an upper bound not below 0, so the count must be at
    // least 1 here.
    GotoPage(std::clamp(pCurrent->GetPageIndex() + nOffset, 0, nCount - 1));
}

void SelectionFunction::GotoPage(int nIndex)
{
    const model::SharedPageDescriptor pDescriptor =
        mrSlideSorter.GetModel().GetPageDescriptor(nIndex);
    if (!pDescriptor)
        return;
    // Focus and selection move together, so Tab, Space and Return go on from the slide reached.
    // Keys do not pass through ProcessEvent here, so the listeners are told directly, with the
    // request to bring the selection into view.
    mrController.GetFocusTracker().SetFocusedPage(nIndex);
    SetCurrentPage(pDescriptor);
    mrController.GetSelectionManager()->SelectionHasChanged(true);
}

// The result tells whether the key was used. Keys not handled here get their answer from
// FuPoor::KeyInput.
bool SelectionFunction::KeyInput(const KeyEvent& rEvent)
{
    const KeyCode& rCode = rEvent.GetKeyCode();
    SlideFocusTracker& rFocus = mrController.GetFocusTracker();
    const bool bReadOnly = mrSlideSorter.GetProperties()->IsUIReadOnly();
    bool bResult = true;
    switch (rCode.GetCode())
    {
    case KEY_DOWN:
    case KEY_RIGHT:
    case KEY_PAGEDOWN:
        GotoNextPage(1);
        break;
    case KEY_UP:
    case KEY_LEFT:
    case KEY_PAGEUP:
        GotoNextPage(-1);
        break;
    case KEY_HOME:
        if (mrController.GetCurrentSlideManager()->GetCurrentSlide())
            GotoPage(0);
        break;
    case KEY_END:
        if (mrController.GetCurrentSlideManager()->GetCurrentSlide())
            GotoPage(mrSlideSorter.GetModel().GetPageCount() - 1);
        break;
    case KEY_RETURN:
    {
        ViewShell* pShell = mrSlideSorter.GetViewShell();
        const model::SharedPageDescriptor pFocused = rFocus.GetFocusedPageDescriptor();
        // Return opens the focused slide, which may differ from the current one, so it is made
        // current first.
        if (pShell && pShell->IsMainViewShell() && pFocused)
        {
            SetCurrentPage(pFocused);
            SwitchView(pFocused);
        }
        else
            bResult = FuPoor::KeyInput(rEvent);
        break;
    }
    case KEY_TAB:
        // The first Tab just shows the focus where it is; later ones move it, to the left with
        // Shift.
        if (rFocus.IsFocusShowing())
            rFocus.MoveFocus(rCode.IsShift() ? SlideFocusTracker::FMD_LEFT
                                             : SlideFocusTracker::FMD_RIGHT);
        else
            rFocus.ShowFocus();
        mrSlideSorter.GetView().RequestRepaint();
        break;
    case KEY_BACKSPACE:
    case KEY_DELETE:
        // With nothing selected the key still counts as used. In a read-only view the base class
        // decides.
        if (bReadOnly)
            bResult = FuPoor::KeyInput(rEvent);
        else if (mrController.GetSelectionTracker().GetSelectedPageCount() > 0)
            mrController.GetSelectionManager()->DeleteSelectedPages();
        break;
    case KEY_SPACE:
        if (const model::SharedPageDescriptor pFocused = rFocus.GetFocusedPageDescriptor())
        {
            // Space toggles the focused slide alone and leaves the rest of the selection, so
            // several slides can be picked by keyboard.
            if (pFocused->IsSelected())
                mrController.GetSelectionTracker().DeselectPage(pFocused);
            else
                mrController.GetSelectionTracker().SelectPage(pFocused);
        }
        break;
    case KEY_F10:
        if (rCode.IsShift())
        {
            EventDescriptor aDescriptor;
            aDescriptor.mpHitDescriptor = rFocus.GetFocusedPageDescriptor();
            // Built by hand, as there is no mouse event to encode. With an unselected focused
            // slide the code is 0x10120309, which matches the SHIFT_F10 | UNSELECTED row; without
            // a focused slide it is plain SHIFT_F10.
            aDescriptor.mnEventCode = KEY_EVENT | rCode.GetCode() | SHIFT_MODIFIER;
            if (aDescriptor.mpHitDescriptor)
                aDescriptor.mnEventCode |= aDescriptor.mpHitDescriptor->IsSelected()
                                               ? OVER_SELECTED_PAGE
                                               : OVER_UNSELECTED_PAGE;
            ProcessEvent(aDescriptor, false, ET_BUTTON_DOWN);
        }
        // The table has only prepared the selection; the base class still gets the key and decides
        // the result.
        bResult = FuPoor::KeyInput(rEvent);
        break;
    default:
        bResult = FuPoor::KeyInput(rEvent);
        break;
    }
    return bResult;
}
} // namespace qd::slidesorter::controller
