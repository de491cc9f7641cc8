// The module's own child windows: the navigator (its window in navigator/), the layer dialog (in
// drawviewsh/), and the animation window (in printnav/).
#pragma once

#include <shapekit/childwins.hxx>

namespace qd
{
/** The frame's animation window, for the command "AnimationObjects"; the printing layer
    defines it. */
class AnimationChildWindow
{
public:
    static constexpr sal_uInt16 ID = 27062;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);
};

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
