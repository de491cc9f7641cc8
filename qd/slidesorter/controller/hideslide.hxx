// Showing or hiding the selected slides in the slide show: hidden ones all come back, anything
// else is hidden.
#pragma once

namespace qd::slidesorter::controller
{
class SlideSelectionTracker;

/** True when a slide's flag changed. */
bool ToggleSlidesExcludedFromShow(SlideSelectionTracker& rSelectionTracker);
} // namespace qd::slidesorter::controller
