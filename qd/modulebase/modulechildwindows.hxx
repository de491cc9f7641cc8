// The module's own child windows that have no window here yet: the animation window, the
// navigator and the layer dialog. Each is known by its id; its factory
// makes no window (see shapekit's QvxCreateNoChildWindow).
#pragma once

#include <shapekit/childwins.hxx>

namespace qd
{
QVX_DECL_UNBUILT_CHILDWINDOW(AnimationChildWindow, 27062);
QVX_DECL_UNBUILT_CHILDWINDOW(NavigatorChildWindow, 10366);
QVX_DECL_UNBUILT_CHILDWINDOW(LayerDialogChildWindow, 27419);
} // namespace qd
