// The accessible objects of toolkit windows as component objects
// (com.tav.quor.accessibility.XAccessible). A window whose module builds its own accessible
// object registers it here; every other window is answered by a generic object over the
// toolkit's accessible window.

#pragma once

#include <com/tav/quor/accessibility/XAccessible.hxx>
#include <orv/Reference.hxx>

#include <functional>

class Window;

namespace awtbridge
{
// The registered object of the window, else a new generic one; empty for no window.
com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>
GetAccessibleOfWindow(Window* pWindow);

// The window's own object when one was made or set; none is made here.
com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>
FindWindowAccessible(Window* pWindow);

// The window's own accessible object (empty to drop it, as its window goes away).
void SetWindowAccessible(
    Window* pWindow,
    const com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>& rxAccessible);

// Makes the window's own accessible object on the first request (GetAccessibleOfWindow); an
// empty result leaves the window to the generic object. An empty function drops the maker.
void SetWindowAccessibleMaker(
    Window* pWindow,
    const std::function<
        com::tav::quor::orv::Reference<com::tav::quor::accessibility::XAccessible>()>& rMaker);

// Drops the window's own object and disposes it (when it is a component): clients that still
// hold it see it defunct instead of reaching a window or view that is going away. A maker
// stays and makes the next one.
void ClearWindowAccessible(Window* pWindow);
} // namespace awtbridge
