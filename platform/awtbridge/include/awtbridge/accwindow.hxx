// The accessible objects of toolkit windows as component objects
// (com.tav.quor.accessibility.XAccessible). A window whose module builds its own accessible
// object registers it here; every other window is answered by a generic object over the
// toolkit's accessible window.

#pragma once

#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <orv/Reference.hxx>

class Window;

namespace awtbridge
{
// The registered object of the window, else a new generic one; empty for no window.
com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>
GetAccessibleOfWindow(Window* pWindow);

// The window's own accessible object (empty to drop it, as its window goes away).
void SetWindowAccessible(
    Window* pWindow,
    const com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>& rxAccessible);
} // namespace awtbridge
