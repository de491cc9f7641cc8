// The module's own child windows: the navigator (its window in navigator/), the layer dialog (in
// drawviewsh/), and the animation window (in printnav/).
#pragma once

#include <shapekit/childwins.hxx>

class QdrView;
class QfxViewFrame;

namespace qd
{
/** What the draw view shell's animator commands call back of the animation window with the
    shell's own view. */
class AnimatorCallbacks
{
public:
    virtual void AddMarkedObjects(QdrView& rView, bool bOneByOne) = 0;
    virtual bool CreateAnimationObject(QdrView& rView) = 0;
    /** Whether the last apply click was the one-by-one button. */
    virtual bool IsApplyOneByOne() const = 0;

protected:
    ~AnimatorCallbacks() = default;
};

/** The frame's animation window, for the command "AnimationObjects"; the printing layer
    defines it. */
class AnimationChildWindow
{
public:
    static constexpr sal_uInt16 ID = 27062;
    static sal_uInt16 GetChildWindowId() { return ID; }
    static void RegisterChildWindow(bool bVisible, QfxModule* pModule, sal_uInt16 nFlags = 0);
    /** The window of the frame's animation child window; none while it is closed. */
    static AnimatorCallbacks* GetAnimator(const QfxViewFrame& rFrame);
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
