// The slide sorter a view shell base shows, for the other views' commands that act on the
// sorter's selection.
#pragma once

namespace qd
{
class ViewShellBase;
namespace slidesorter
{
class SlideSorterViewShell;

/** The slide sorter view shell in the base's centre, full screen or left panes (in this
    order), or null. */
SlideSorterViewShell* FindSlideSorterViewShell(ViewShellBase& rBase);
} // namespace slidesorter
} // namespace qd
