// The window a slide show is shown in. Besides the engine's output it has screens of its own
// (pause with a countdown, end, blank in one colour, preview finished) and routes keys and
// buttons either to the show's controller or to its own handling on those screens.
#pragma once

#include <basetools/color.hxx>
#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <guikit/graphic.hxx>
#include <guikit/timer.hxx>
#include <guikit/window.hxx>
#include <rtl/ref.hxx>
#include <viewshell/window.hxx>

#include <memory>

namespace qd
{
class SlideShow;
class SlideShowRestarter;
class SlideshowImpl;
class ViewShellBase;

// The top window of a full-screen show; when the displays attached change, it has the show
// started anew on them.
class FullScreenWorkWindow : public WorkWindow
{
public:
    FullScreenWorkWindow(const rtl::Reference<SlideShow>& rpSlideShow,
                         ViewShellBase* pViewShellBase);
    ~FullScreenWorkWindow() override;

    void DataChanged(const DataChangedEvent& rEvent) override;
    const std::shared_ptr<SlideShowRestarter>& GetRestarter() const { return mpRestarter; }

private:
    std::shared_ptr<SlideShowRestarter> mpRestarter;
};

// A content window of the view shell the show runs in (when it has one): while the show runs
// it is the shell's active window.
class ShowWindow : public qd::Window
{
public:
    enum Mode
    {
        SHOWWINDOWMODE_NORMAL = 0,
        SHOWWINDOWMODE_PAUSE = 1,
        SHOWWINDOWMODE_END = 2,
        SHOWWINDOWMODE_BLANK = 3,
        SHOWWINDOWMODE_PREVIEW = 4
    };
    static constexpr sal_Int32 NO_COUNTDOWN = 0x7FFFFFFF;
    static constexpr sal_Int32 NO_RESTART = 0xFFFF;

    // Without a parent the window is a top window of its own.
    ShowWindow(SlideshowImpl* pController, ::Window* pParent);
    ~ShowWindow() override;

    // The controller goes before the window; input then reaches nobody.
    void ClearController() { mpController = nullptr; }

    // The pause screen; the logo, when given, shows at its bottom right.
    bool SetPauseMode(sal_Int32 nRestartIndex, sal_Int32 nSeconds, const Graphic* pLogo = nullptr);
    bool SetEndMode();
    bool SetBlankMode(sal_Int32 nRestartIndex, const Color& rColor);
    void SetPreviewMode() { meMode = SHOWWINDOWMODE_PREVIEW; }
    void TerminateShow();
    void RestartShow(sal_Int32 nRestartIndex);
    void RestartShow() { RestartShow(mnRestartIndex); }
    Mode GetMode() const { return meMode; }
    Color GetBackgroundColour() const { return maBackgroundColour; }
    sal_Int32 GetSecondsLeft() const { return mnSecondsLeft; }
    // With auto-hide the pointer is kept hidden: a move hides it, and so does the mouse timer
    // once it runs out; without, moves and buttons show it.
    void SetMouseAutoHide(bool bOn);
    bool IsMouseAutoHide() const { return mbMouseAutoHide; }
    static constexpr sal_uInt32 MOUSE_TIMEOUT = 10000;
    void SetPresentationArea(const Rectangle& rArea) { maPresArea = rArea; }
    const Rectangle& GetPresentationArea() const { return maPresArea; }
    bool IsEndAfterBlank() const { return mbEndAfterBlank; }
    const Graphic& GetLogo() const { return maLogo; }

    // The pause screen's text with the time left, and unless bTimeoutOnly its logo.
    void DrawPauseScene(bool bTimeoutOnly);
    // The end screen's hint to leave the show.
    void DrawEndScene();
    void ClearEndAfterBlank() { mbEndAfterBlank = false; }

    void KeyInput(const KeyEvent& rKEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    // A turn of the wheel moves as the page keys do: down goes on, up goes back.
    void Command(const CommandEvent& rCEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    void LoseFocus() override;

private:
    void ToController(const KeyEvent& rKEvt);
    // Input over the show makes it the active window of the shell it belongs to.
    void BecomeActiveWindow();
    void SetBlackOrColour(const Color& rColor);
    // The screens' font: white, 14 point, in the window's map mode.
    Font ScreenFont(bool bBold) const;
    DECL_LINK(PauseTimeoutHdl, void*);
    DECL_LINK(MouseTimeoutHdl, void*);
    DECL_LINK(EventHdl, void*);

    SlideshowImpl* mpController;
    Timer maPauseTimer;
    Timer maMouseTimer;
    Color maBackgroundColour;
    Graphic maLogo;
    sal_Int32 mnSecondsLeft = NO_COUNTDOWN;
    sal_Int32 mnRestartIndex = NO_RESTART;
    Mode meMode = SHOWWINDOWMODE_NORMAL;
    Rectangle maPresArea;
    bool mbMouseAutoHide = true;
    bool mbEndAfterBlank = false;
};
} // namespace qd
