// The task pane's custom animation and slide transition panels, each a pane inside a scrolling
// host laid out for the pane's minimum size.
#pragma once

#include <guikit/ctrl.hxx>

#include <memory>

namespace qd
{
class ViewShellBase;

/** The host with the custom animation pane; null when the base has no document shell. */
std::unique_ptr<Control> CreateCustomAnimationPane(::Window* pParent, ViewShellBase& rBase);
/** The host with the slide transition pane; null when the base has no document shell. */
std::unique_ptr<Control> CreateSlideTransitionPane(::Window* pParent, ViewShellBase& rBase);
} // namespace qd
