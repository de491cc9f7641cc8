// The module's own child windows: the navigator (its window in navigator/), and those that have
// no window here yet: the animation window and the layer dialog. Each of those is known by its
// id; its factory makes no window (see shapekit's QvxCreateNoChildWindow).
#pragma once

#include <shapekit/childwins.hxx>

namespace qd
{
QVX_DECL_UNBUILT_CHILDWINDOW(AnimationChildWindow, 27062);
QVX_DECL_UNBUILT_CHILDWINDOW(LayerDialogChildWindow, 27419);

/** The frame's navigator, for the command "Navigator"; the navigator's layer defines it. */
class NavigatorChildWindow
{
public:
    static constexpr sal_uInt16 ID = 10366;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);
};
} // namespace qd
