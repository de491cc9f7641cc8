// The show window: the full-screen window, the pause, end and blank screens with their countdown,
// the pointer's hiding, and input routed to the show.

#include <slideshow/showwindow.hxx>

#include <slideshow/slideshow.hxx>
#include <slideshow/slideshowimpl.hxx>
#include <slideshow/slideshowrestarter.hxx>
#include <slideshow/slideshowview.hxx>

#include <modulebase/qdresid.hxx>
#include <viewshell/viewshell.hxx>

#include <guikit/event.hxx>
#include <guikit/wall.hxx>

#include <rtl/ref.hxx>

namespace qd
{
namespace
{
// Acts as the show's window and as a small state machine around meMode, which decides what
// painting, keys and mouse input do. In normal mode they go to the controller and its view; the
// pause, end and blank screens are drawn here and mostly answer input with RestartShow or
// TerminateShow. Those two are the ways back to normal mode, and the Set...Mode methods leave it,
// refusing when the current mode does not allow the change. The controller is a plain pointer that
// may be null, and calls that can end the show hold a reference to it.
constexpr sal_uInt16 STR_END_SCREEN_HINT = 20550;
constexpr sal_uInt16 STR_PAUSE_SCREEN_TEXT = 20551;

// The time left as hours, minutes and seconds, the way a duration reads: "0:01:05".
rtl::OUString DurationText(sal_Int32 nSeconds)
{
    // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds, so "1:02:05". Hours are not
    // padded and have no upper limit.
    const sal_Int32 nHours = nSeconds / 3600;
    const sal_Int32 nMinutes = nSeconds / 60 % 60;
    const sal_Int32 nRest = nSeconds % 60;
    return rtl::OUString::number(nHours) + (nMinutes < 10 ? u":0" : u":") +
           rtl::OUString::number(nMinutes) + (nRest < 10 ? u":0" : u":") +
           rtl::OUString::number(nRest);
}
} // namespace

FullScreenWorkWindow::FullScreenWorkWindow(const rtl::Reference<SlideShow>& rpSlideShow,
                                           ViewShellBase* pViewShellBase)
    : WorkWindow(nullptr, WB_BORDER),
      mpRestarter(std::make_shared<SlideShowRestarter>(rpSlideShow, pViewShellBase))
{
}

FullScreenWorkWindow::~FullScreenWorkWindow() = default;

void FullScreenWorkWindow::DataChanged(const DataChangedEvent& rEvent)
{
    WorkWindow::DataChanged(rEvent);
    // Only a change of the display schedules a restart of the show; other data changes end with
    // the base class.
    if (rEvent.GetType() == DATACHANGED_DISPLAY)
        mpRestarter->ScheduleRestart();
}

ShowWindow::ShowWindow(SlideshowImpl* pController, ::Window* pParent)
    : qd::Window(pParent), mpController(pController), maBackgroundColour(COL_BLACK)
{
    maPauseTimer.SetTimeoutHdl(LINK(this, ShowWindow, PauseTimeoutHdl));
    // One tick a second, because mnSecondsLeft is counted down by one on each tick.
    maPauseTimer.SetTimeout(1000);
    maMouseTimer.SetTimeoutHdl(LINK(this, ShowWindow, MouseTimeoutHdl));
    maMouseTimer.SetTimeout(MOUSE_TIMEOUT);
    maMouseTimer.Start();
    EnableRTL(false);
    SetUniqueId(59836);
    // The window's logical unit is 1/100 mm, so output sizes and text positions in the scenes
    // below are in that unit.
    MapMode aMap(GetMapMode());
    aMap.SetMapUnit(MAP_100TH_MM);
    SetMapMode(aMap);
    SetBackground(Wallpaper(maBackgroundColour));
    AddEventListener(LINK(this, ShowWindow, EventHdl));
    if (pParent)
        pParent->Show();
}

ShowWindow::~ShowWindow()
{
    // A parent that goes first deletes this window while the show still holds it.
    if (mpController)
        mpController->ShowWindowDying(*this);
    RemoveEventListener(LINK(this, ShowWindow, EventHdl));
    maPauseTimer.Stop();
    maMouseTimer.Stop();
}

void ShowWindow::SetMouseAutoHide(bool bOn)
{
    if (bOn && !mbMouseAutoHide)
        maMouseTimer.Start(); // a pointer shown until now goes when the timer runs out
    mbMouseAutoHide = bOn;
}

IMPL_LINK_NOARG(ShowWindow, MouseTimeoutHdl)
{
    if (mbMouseAutoHide)
        ShowPointer(false);
    return 0;
}

// Hides the pointer as soon as the window is shown, without waiting for the mouse timer.
IMPL_LINK(ShowWindow, EventHdl, void*, pEvent)
{
    if (mbMouseAutoHide && static_cast<VclWindowEvent*>(pEvent)->GetId() == VCLEVENT_WINDOW_SHOW)
        ShowPointer(false);
    return 0;
}

void ShowWindow::SetBlackOrColour(const Color& rColor)
{
    maBackgroundColour = rColor;
    SetBackground(Wallpaper(rColor));
}

// Returns true only when the pause screen has been put up. Zero seconds shows the slide at once,
// and in any mode but normal the call changes nothing; both return false.
bool ShowWindow::SetPauseMode(sal_Int32 nRestartIndex, sal_Int32 nSeconds, const Graphic* pLogo)
{
    if (nSeconds == 0)
    {
        // no pause screen: straight back into the show
        if (mpController)
            mpController->DisplaySlideIndex(nRestartIndex);
        return false;
    }
    if (meMode != SHOWWINDOWMODE_NORMAL)
        return false;
    mnRestartIndex = nRestartIndex;
    mnSecondsLeft = nSeconds;
    meMode = SHOWWINDOWMODE_PAUSE;
    SetBlackOrColour(Color(COL_BLACK));
    if (pLogo)
        maLogo = *pLogo;
    // With NO_COUNTDOWN no timer runs, and the pause lasts until input ends it.
    if (mnSecondsLeft != NO_COUNTDOWN)
        maPauseTimer.Start();
    Invalidate();
    return true;
}

// Only normal mode can change to the end screen. A call while it is already up returns true, and
// one during a pause or blank screen returns false and leaves that screen alone.
bool ShowWindow::SetEndMode()
{
    if (meMode == SHOWWINDOWMODE_NORMAL)
    {
        meMode = SHOWWINDOWMODE_END;
        SetBlackOrColour(Color(COL_BLACK));
        mbEndAfterBlank = false;
        Invalidate();
    }
    return meMode == SHOWWINDOWMODE_END;
}

// Possible from normal mode and from the end screen, and mbEndAfterBlank remembers which it was. A
// window already blank keeps its colour and restart index, yet the result is true; during a pause
// it is false.
bool ShowWindow::SetBlankMode(sal_Int32 nRestartIndex, const Color& rColor)
{
    if (meMode == SHOWWINDOWMODE_NORMAL || meMode == SHOWWINDOWMODE_END)
    {
        mbEndAfterBlank = meMode == SHOWWINDOWMODE_END;
        mnRestartIndex = nRestartIndex;
        meMode = SHOWWINDOWMODE_BLANK;
        SetBlackOrColour(rColor);
        Invalidate();
    }
    return meMode == SHOWWINDOWMODE_BLANK;
}

// The window is put back into normal mode before the controller is told, so whatever
// EndPresentation triggers finds no special screen and no running countdown.
void ShowWindow::TerminateShow()
{
    maLogo.Clear();
    maPauseTimer.Stop();
    Erase();
    SetBlackOrColour(Color(COL_BLACK));
    meMode = SHOWWINDOWMODE_NORMAL;
    mnSecondsLeft = NO_COUNTDOWN;
    if (mpController)
        mpController->EndPresentation();
    mnRestartIndex = NO_RESTART;
}

// Resets the window to normal mode, resumes the show and displays the slide at nRestartIndex.
// Without a controller only the window is reset.
void ShowWindow::RestartShow(sal_Int32 nRestartIndex)
{
    const Mode eOldMode = meMode;
    // Worked out first, because the mode is overwritten just below.
    const bool bEndAfterBlank =
        eOldMode == SHOWWINDOWMODE_END || (eOldMode == SHOWWINDOWMODE_BLANK && mbEndAfterBlank);
    maLogo.Clear();
    maPauseTimer.Stop();
    Erase();
    SetBlackOrColour(Color(COL_BLACK));
    meMode = SHOWWINDOWMODE_NORMAL;
    mnSecondsLeft = NO_COUNTDOWN;
    mnRestartIndex = NO_RESTART;
    if (!mpController)
        return;
    rtl::Reference<SlideshowImpl> xController(mpController);
    if (eOldMode == SHOWWINDOWMODE_BLANK)
    {
        // A blank screen laid over the end screen goes back to the end screen if there is still no
        // next slide. SetEndMode accepts this because the mode is already normal again, and the
        // show is not resumed.
        if (bEndAfterBlank && xController->nextSlideIndex() == -1)
        {
            SetEndMode();
            return;
        }
        xController->resumeShow();
        xController->DisplaySlideIndex(nRestartIndex);
        Invalidate();
        return;
    }
    xController->resumeShow();
    xController->DisplaySlideIndex(nRestartIndex);
}

IMPL_LINK_NOARG(ShowWindow, PauseTimeoutHdl)
{
    // Compares the old value, then counts down. Starting at 3, the first two ticks repaint with 2
    // and 1 and the third restarts the show, so the pause lasts three seconds. The timer has to be
    // started anew for each tick.
    if (mnSecondsLeft-- <= 1)
        RestartShow();
    else
    {
        Invalidate();
        maPauseTimer.Start();
    }
    return 0;
}

// The controller gets the key first, and only one it does not use goes on to the shell, or to the
// base class without a shell. The local reference keeps the controller alive if the key ends the
// show.
void ShowWindow::ToController(const KeyEvent& rKEvt)
{
    rtl::Reference<SlideshowImpl> xController(mpController);
    if (xController.is() && xController->KeyInput(rKEvt))
        return;
    // The shell's windows hand their keys to its active window, which is this one: the key
    // goes to the shell itself.
    if (ViewShell* pShell = GetViewShell())
        pShell->KeyInput(rKEvt, this);
    else
        ::Window::KeyInput(rKEvt);
}

void ShowWindow::BecomeActiveWindow()
{
    if (ViewShell* pShell = GetViewShell())
        pShell->SetActiveWindow(this);
}

// On the end screen the listed keys still reach the controller, and any other key ends the show. A
// blank screen is lifted by any key. On the pause screen Escape ends the show and keys that are
// not listed cut the pause short.
void ShowWindow::KeyInput(const KeyEvent& rKEvt)
{
    const sal_uInt16 nCode = rKEvt.GetKeyCode().GetCode();
    switch (meMode)
    {
    case SHOWWINDOWMODE_PREVIEW:
        TerminateShow();
        break;
    case SHOWWINDOWMODE_END:
        switch (nCode)
        {
        case KEY_P:
        case KEY_UP:
        case KEY_LEFT:
        case KEY_HOME:
        case KEY_END:
        case KEY_PAGEUP:
        case KEY_BACKSPACE:
        case KEY_CONTEXTMENU:
            ToController(rKEvt);
            break;
        default:
            TerminateShow();
        }
        break;
    case SHOWWINDOWMODE_BLANK:
        RestartShow();
        break;
    case SHOWWINDOWMODE_PAUSE:
        switch (nCode)
        {
        case KEY_P:
        case KEY_UP:
        case KEY_RIGHT:
        case KEY_HOME:
        case KEY_END:
        case KEY_PAGEUP:
        case KEY_CONTEXTMENU:
            ToController(rKEvt);
            break;
        case KEY_ESCAPE:
            TerminateShow();
            break;
        default:
            RestartShow();
        }
        break;
    case SHOWWINDOWMODE_NORMAL:
        ToController(rKEvt);
        break;
    }
    // The key may have ended the show and deleted this window, so no member may be touched before
    // this test.
    if (::Window::IsAlive(this))
        BecomeActiveWindow();
}

void ShowWindow::MouseButtonDown(const MouseEvent& rMEvt)
{
    // A preview ends on the press itself, before the window makes itself active.
    if (meMode == SHOWWINDOWMODE_PREVIEW)
    {
        TerminateShow();
        return;
    }
    BecomeActiveWindow();
    if (!mbMouseAutoHide)
        ShowPointer(true);
    // Only a left press on a slide goes to the view; on the special screens the release decides.
    if (meMode == SHOWWINDOWMODE_NORMAL && rMEvt.IsLeft() && mpController &&
        mpController->GetShowView())
        mpController->GetShowView()->mousePressed(rMEvt);
}

void ShowWindow::MouseButtonUp(const MouseEvent& rMEvt)
{
    const bool bRight = rMEvt.IsRight();
    if (meMode == SHOWWINDOWMODE_PREVIEW || (meMode == SHOWWINDOWMODE_END && !bRight))
        TerminateShow();
    else if (meMode == SHOWWINDOWMODE_BLANK)
        RestartShow();
    else if (meMode == SHOWWINDOWMODE_PAUSE && !bRight)
        RestartShow();
    else if (mpController)
    {
        rtl::Reference<SlideshowImpl> xController(mpController);
        // A left release in normal mode is offered to the view. The right button, also on the
        // pause and end screens, goes to the controller, which opens the context menu.
        if (!bRight && meMode == SHOWWINDOWMODE_NORMAL)
        {
            // the engine's click on the slide, by way of the view; a shape's click action
            // takes it first
            xController->ExpectSlideClick();
            // ExpectSlideClick has to come before the view sees the release, and ClickOnSlide
            // follows only if mouseReleased returns true.
            if (xController->GetShowView() && xController->GetShowView()->mouseReleased(rMEvt))
                xController->ClickOnSlide();
        }
        else
            xController->MouseButtonUp(rMEvt);
    }
}

void ShowWindow::Command(const CommandEvent& rCEvt)
{
    const CommandWheelData* pWheel =
        rCEvt.GetCommand() == COMMAND_WHEEL ? rCEvt.GetWheelData() : nullptr;
    // Horizontal scrolling, other wheel modes and a zero delta are left to the base class.
    if (!pWheel || pWheel->GetMode() != COMMAND_WHEEL_SCROLL || pWheel->IsHorz() ||
        pWheel->GetNotchDelta() == 0)
    {
        ::Window::Command(rCEvt);
        return;
    }
    // A vertical notch is turned into a page key, so the wheel follows the key rules of each mode:
    // a negative delta becomes Page Down, which on the end screen ends the show and on the pause
    // screen continues it.
    KeyInput(KeyEvent(0, KeyCode(pWheel->GetNotchDelta() < 0 ? KEY_PAGEDOWN : KEY_PAGEUP)));
}

void ShowWindow::MouseMove(const MouseEvent& rMEvt)
{
    ::Window::MouseMove(rMEvt);
    // With auto-hide on, moving the mouse does not bring the pointer back.
    ShowPointer(!mbMouseAutoHide);
    BecomeActiveWindow();
    if (meMode == SHOWWINDOWMODE_NORMAL && mpController && mpController->GetShowView())
        mpController->GetShowView()->mouseMoved(rMEvt);
}

void ShowWindow::Paint(const Rectangle& rRect)
{
    // In these modes the picture comes from the controller's view, or from the shell when there is
    // no controller. A blank screen needs nothing beyond the base class, since its colour is the
    // window background.
    if (meMode == SHOWWINDOWMODE_NORMAL || meMode == SHOWWINDOWMODE_PREVIEW)
    {
        if (mpController)
            mpController->PaintView();
        else if (ViewShell* pShell = GetViewShell())
            pShell->Paint(rRect, this);
        return;
    }
    ::Window::Paint(rRect);
    if (meMode == SHOWWINDOWMODE_END)
        DrawEndScene();
    else if (meMode == SHOWWINDOWMODE_PAUSE)
        DrawPauseScene(false);
}

Font ShowWindow::ScreenFont(bool bBold) const
{
    Font aFont(GetFont());
    // The size is 14 points, converted to the window's own unit.
    aFont.SetSize(LogicToLogic(Size(0, 14), MapMode(MAP_POINT), GetMapMode()));
    aFont.SetColor(Color(COL_WHITE));
    aFont.SetWeight(bBold ? WEIGHT_BOLD : WEIGHT_NORMAL);
    aFont.SetAlign(ALIGN_TOP);
    return aFont;
}

void ShowWindow::DrawEndScene()
{
    const Font aOldFont(GetFont());
    SetFont(ScreenFont(true));
    const Point aOrigin(GetMapMode().GetOrigin());
    // The text starts 25 mm left of the middle: in a window 28000 units wide at 14000 - 2500 =
    // 11500. Subtracting the map origin keeps it in place when the origin is moved.
    const long nHalfLess = GetOutputSize().Width() / 2 -
                           LogicToLogic(Size(2500, 0), MapMode(MAP_100TH_MM), GetMapMode()).Width();
    const Point aPos(-aOrigin.X() + nHalfLess, -aOrigin.Y() + GetTextHeight());
    // text in the settings' colours would not be white on black
    const sal_uInt32 nOldDrawMode = GetDrawMode();
    if (nOldDrawMode & DRAWMODE_SETTINGSTEXT)
        SetDrawMode(DRAWMODE_DEFAULT);
    DrawText(aPos, QdResId(STR_END_SCREEN_HINT).toString());
    SetDrawMode(nOldDrawMode);
    SetFont(aOldFont);
}

void ShowWindow::DrawPauseScene(bool bTimeoutOnly)
{
    const Size aMargin(LogicToLogic(Size(1000, 1000), MapMode(MAP_100TH_MM), GetMapMode()));
    const Point aOrigin(-GetMapMode().GetOrigin().X(), -GetMapMode().GetOrigin().Y());
    const Size aOutSize(GetOutputSize());
    const Font aOldFont(GetFont());
    const Font aFont(ScreenFont(false));
    SetFont(aFont);
    const rtl::OUString aText(QdResId(STR_PAUSE_SCREEN_TEXT).toString());

    // The logo sits in the lower right corner, 10 mm from the edges. In a window 28000 wide with
    // its origin at 0, a logo of 4000 starts at 28000 - 1000 - 4000 = 23000. One of 30000 would
    // start at -3000 and is moved to 0, so its left part stays visible.
    if (!bTimeoutOnly && maLogo.GetType() != GRAPHIC_NONE)
    {
        const MapMode aPrefMap(maLogo.GetPrefMapMode());
        const Size aLogoSize = aPrefMap.GetMapUnit() == MAP_PIXEL
                                   ? PixelToLogic(maLogo.GetPrefSize())
                                   : LogicToLogic(maLogo.GetPrefSize(), aPrefMap, GetMapMode());
        // an animated logo shows its first picture: the toolkit plays no animations
        const Point aLogoPos(std::max(aOrigin.X(), aOrigin.X() + aOutSize.Width() -
                                                       aMargin.Width() - aLogoSize.Width()),
                             std::max(aOrigin.Y(), aOrigin.Y() + aOutSize.Height() -
                                                       aMargin.Height() - aLogoSize.Height()));
        DrawBitmapEx(aLogoPos, aLogoSize, maLogo.GetBitmapEx());
    }

    // each second repaints the screen, so the countdown is drawn with the text
    const rtl::OUString aLine = mnSecondsLeft != NO_COUNTDOWN
                                    ? aText + u" ( " + DurationText(mnSecondsLeft) + u" )"
                                    : aText;
    DrawText(Point(aOrigin.X() + aMargin.Width(), aOrigin.Y() + aMargin.Height()), aLine);
    SetFont(aOldFont);
}

void ShowWindow::LoseFocus()
{
    ::Window::LoseFocus();
    // A preview does not outlast the loss of focus; in the other modes the show goes on.
    if (meMode == SHOWWINDOWMODE_PREVIEW)
        TerminateShow();
}
} // namespace qd
