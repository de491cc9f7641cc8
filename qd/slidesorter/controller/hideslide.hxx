#pragma once

// Showing or hiding the selected slides in the slide show: hidden ones all come back, anything
// else is hidden.

namespace qd::slidesorter::controller
{
class SlideSelectionTracker;

/** True when a slide's flag changed. */
bool ToggleSlidesExcludedFromShow(SlideSelectionTracker& rSelectionTracker);
} // namespace qd::slidesorter::controller
