// The module's own child windows: the navigator (its window in navigator/), the layer dialog (in
// drawviewsh/), and the animation window, which has no window here yet: it is known by its id;
// its factory makes no window (see shapekit's QvxCreateNoChildWindow).
#pragma once

#include <shapekit/childwins.hxx>

namespace qd
{
QVX_DECL_UNBUILT_CHILDWINDOW(AnimationChildWindow, 27062);

/** The frame's layer tabs, for the command "LayerDialogChildWindow"; the draw view shells'
    layer defines it. */
class LayerDialogChildWindow
{
public:
    static constexpr sal_uInt16 ID = 27419;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);
};

/** The frame's navigator, for the command "Navigator"; the navigator's layer defines it. */
class NavigatorChildWindow
{
public:
    static constexpr sal_uInt16 ID = 10366;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);
};
} // namespace qd
