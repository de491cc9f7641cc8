// The idle state: the reasons the application is busy now, asked by background work before it runs.

#include <tools/idledetection.hxx>

#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

namespace qd::tools
{
namespace
{
constexpr sal_uInt16 ANY_INPUT_MOUSE_KEYBOARD_PAINT = 0x0007;
}

// The module has no slide show yet, so no frame can be showing one: the show check that walks
// the active frames has nothing to ask and is left out.
sal_Int32 GetIdleState(const ::Window* pWindow)
{
    sal_Int32 nResult = IdleStateIdle;
    if (Application::AnyInput(ANY_INPUT_MOUSE_KEYBOARD_PAINT))
        nResult |= IdleSystemEventPending;
    if (pWindow != nullptr && pWindow->IsInPaint())
        nResult |= IdleWindowPainting;
    return nResult;
}
} // namespace qd::tools
