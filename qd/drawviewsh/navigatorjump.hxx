#pragma once

// The navigator's commands that jump: to a page by its place, or to a named object or page.

#include <sal/types.h>

namespace qd
{
inline constexpr sal_uInt16 SID_NAVIGATOR_PAGE = 27292;   // "NavigatorPage"
inline constexpr sal_uInt16 SID_NAVIGATOR_OBJECT = 27293; // "NavigatorObject"

/** The argument of NavigatorPage. */
enum PageJump : sal_uInt16
{
    PAGE_FIRST = 1,
    PAGE_PREVIOUS = 2,
    PAGE_NEXT = 3,
    PAGE_LAST = 4
};
} // namespace qd
