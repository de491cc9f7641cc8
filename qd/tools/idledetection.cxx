// The idle state: the reasons the application is busy now, asked by background work before it runs.

#include <tools/idledetection.hxx>

#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

namespace qd::tools
{
namespace
{
constexpr sal_uInt16 ANY_INPUT_MOUSE_KEYBOARD_PAINT = 0x0007;

// The show check of the slide show's layer, which sits above this one; none until it says.
sal_Int32 (*g_pShowState)() = nullptr;
} // namespace

void SetShowStateCheck(sal_Int32 (*pCheck)())
{
    g_pShowState = pCheck;
}

sal_Int32 GetIdleState(const ::Window* pWindow)
{
    sal_Int32 nResult = g_pShowState ? g_pShowState() : IdleStateIdle;
    if (Application::AnyInput(ANY_INPUT_MOUSE_KEYBOARD_PAINT))
        nResult |= IdleSystemEventPending;
    if (pWindow != nullptr && pWindow->IsInPaint())
        nResult |= IdleWindowPainting;
    return nResult;
}
} // namespace qd::tools
