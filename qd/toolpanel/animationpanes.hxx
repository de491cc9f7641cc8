// The task pane's custom animation, slide transition and animation schemes panels: declared
// here for the task pane, made by the panes' own layer above it.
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
/** The pane for the animation schemes panel; none without a document shell. */
std::unique_ptr<::Window> CreateSchemesPaneWindow(::Window* pParent, ViewShellBase& rBase);
} // namespace qd
