// The idle state: the reasons the application is busy now, asked by background work before it runs.

#include <tools/idledetection.hxx>

#include <slideshow/slideshow.hxx>
#include <viewshell/viewshellbase.hxx>

#include <appframe/viewfrm.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

namespace qd::tools
{
namespace
{
constexpr sal_uInt16 ANY_INPUT_MOUSE_KEYBOARD_PAINT = 0x0007;

// The shows running in the active frames: full screen, in a window, or both. A full-screen
// show's frame is none of its document's visible frames, and it is the one active then.
sal_Int32 showState()
{
    sal_Int32 nResult = IdleStateIdle;
    for (QfxViewFrame* pFrame = QfxViewFrame::GetFirst(nullptr, false); pFrame;
         pFrame = QfxViewFrame::GetNext(*pFrame, nullptr, false))
    {
        if (!pFrame->IsActive())
            continue;
        ViewShellBase* pBase = ViewShellBase::GetViewShellBase(pFrame->GetViewShell());
        const rtl::Reference<SlideShow> xShow =
            pBase ? SlideShow::GetSlideShowOfBase(*pBase) : rtl::Reference<SlideShow>();
        if (xShow.is() && SlideShow::IsRunning(*pBase))
            nResult |= xShow->IsFullScreen() ? IdleFullScreenShow : IdleWindowShow;
    }
    return nResult;
}
} // namespace

sal_Int32 GetIdleState(const ::Window* pWindow)
{
    sal_Int32 nResult = showState();
    if (Application::AnyInput(ANY_INPUT_MOUSE_KEYBOARD_PAINT))
        nResult |= IdleSystemEventPending;
    if (pWindow != nullptr && pWindow->IsInPaint())
        nResult |= IdleWindowPainting;
    return nResult;
}
} // namespace qd::tools
