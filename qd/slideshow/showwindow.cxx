#include <slideshow/showwindow.hxx>

#include <slideshow/slideshow.hxx>
#include <slideshow/slideshowimpl.hxx>
#include <slideshow/slideshowrestarter.hxx>
#include <slideshow/slideshowview.hxx>

#include <guikit/event.hxx>
#include <guikit/wall.hxx>

#include <rtl/ref.hxx>

namespace qd
{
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
    if (rEvent.GetType() == DATACHANGED_DISPLAY)
        mpRestarter->ScheduleRestart();
}

ShowWindow::ShowWindow(SlideshowImpl* pController, ::Window* pParent)
    : ::Window(pParent, 0), mpController(pController), maBackgroundColour(COL_BLACK)
{
    maPauseTimer.SetTimeoutHdl(LINK(this, ShowWindow, PauseTimeoutHdl));
    maPauseTimer.SetTimeout(1000);
    SetUniqueId(59836);
    SetBackground(Wallpaper(maBackgroundColour));
    pParent->Show();
}

ShowWindow::~ShowWindow()
{
    maPauseTimer.Stop();
}

void ShowWindow::SetBlackOrColour(const Color& rColor)
{
    maBackgroundColour = rColor;
    SetBackground(Wallpaper(rColor));
}

bool ShowWindow::SetPauseMode(sal_Int32 nRestartIndex, sal_Int32 nSeconds)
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
    if (mnSecondsLeft != NO_COUNTDOWN)
        maPauseTimer.Start();
    Invalidate();
    return true;
}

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

void ShowWindow::TerminateShow()
{
    maPauseTimer.Stop();
    Erase();
    SetBlackOrColour(Color(COL_BLACK));
    meMode = SHOWWINDOWMODE_NORMAL;
    mnSecondsLeft = NO_COUNTDOWN;
    if (mpController)
        mpController->EndPresentation();
    mnRestartIndex = NO_RESTART;
}

void ShowWindow::RestartShow(sal_Int32 nRestartIndex)
{
    const Mode eOldMode = meMode;
    const bool bEndAfterBlank =
        eOldMode == SHOWWINDOWMODE_END || (eOldMode == SHOWWINDOWMODE_BLANK && mbEndAfterBlank);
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
    if (mnSecondsLeft-- <= 1)
        RestartShow();
    else
    {
        Invalidate();
        maPauseTimer.Start();
    }
    return 0;
}

void ShowWindow::ToController(const KeyEvent& rKEvt)
{
    rtl::Reference<SlideshowImpl> xController(mpController);
    if (!xController.is() || !xController->KeyInput(rKEvt))
        ::Window::KeyInput(rKEvt);
}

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
}

void ShowWindow::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (meMode == SHOWWINDOWMODE_PREVIEW)
    {
        TerminateShow();
        return;
    }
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
        if (!bRight && meMode == SHOWWINDOWMODE_NORMAL)
        {
            // the engine's click on the slide, by way of the view; a shape's click action
            // takes it first
            xController->ExpectSlideClick();
            if (xController->GetShowView() && xController->GetShowView()->mouseReleased(rMEvt))
                xController->ClickOnSlide();
        }
        else
            xController->MouseButtonUp(rMEvt);
    }
}

void ShowWindow::MouseMove(const MouseEvent& rMEvt)
{
    ::Window::MouseMove(rMEvt);
    if (meMode == SHOWWINDOWMODE_NORMAL && mpController && mpController->GetShowView())
        mpController->GetShowView()->mouseMoved(rMEvt);
}

void ShowWindow::Paint(const Rectangle& rRect)
{
    if (meMode == SHOWWINDOWMODE_NORMAL || meMode == SHOWWINDOWMODE_PREVIEW)
    {
        if (mpController)
            mpController->PaintView();
        return;
    }
    ::Window::Paint(rRect);
}

void ShowWindow::LoseFocus()
{
    ::Window::LoseFocus();
    if (meMode == SHOWWINDOWMODE_PREVIEW)
        TerminateShow();
}
} // namespace qd
