// The factory through which the view shell manager has sub shells (object bars) made.
#pragma once

#include <sal/types.h>

class Window;

namespace qd
{
class FrameView;

template <class ShellType> class ShellFactory
{
public:
    typedef sal_uInt32 ShellId;
    virtual ~ShellFactory() = default;
    /** A new shell for the id, or null when the factory makes none of that id. */
    virtual ShellType* CreateShell(ShellId nId, ::Window* pParentWindow, FrameView* pFrameView) = 0;
    /** Takes back and destroys a shell it made. */
    virtual void ReleaseShell(ShellType* pShell) = 0;
};
} // namespace qd
