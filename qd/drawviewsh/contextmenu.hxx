// Context menus of the drawing views and their tab bars: a menu of the module's menu resources
// opened at a point of a window, whose chosen command runs through the view frame's dispatcher.
#pragma once

#include <basetools/gen.hxx>
#include <sal/types.h>

class QfxViewFrame;
class Window;

namespace qd
{
/** The menu of the resource at the position (the window's pixels); the chosen command runs
    synchronously. False when the menu was closed without a choice. */
bool ExecuteContextMenu(sal_uInt16 nMenuId, ::Window* pWin, const Point& rPos,
                        QfxViewFrame* pFrame);
} // namespace qd
