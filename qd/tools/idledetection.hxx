// Why the application is not idle now: background work (previews) waits while this is not 0.
#pragma once

#include <sal/types.h>

class Window;

namespace qd::tools
{
enum IdleState : sal_Int32
{
    IdleStateIdle = 0,
    IdleSystemEventPending = 0x1,
    IdleFullScreenShow = 0x2,
    IdleWindowShow = 0x4,
    IdleWindowPainting = 0x8,
};

/** The slide show's layer gives its check of the shows running in active frames (full screen
    or in a window) here: it sits above this layer. */
void SetShowStateCheck(sal_Int32 (*pCheck)());

/** The reasons as a set of IdleState flags; the paint check only for a given window. */
sal_Int32 GetIdleState(const ::Window* pWindow);
} // namespace qd::tools
