// The colours of the toolkit's theme value on a pane of the task pane and its labels, lines
// and boxes, kept up with the value while the pane lives.

#pragma once

#include <basetools/link.hxx>
#include <guikit/timer.hxx>
#include <guikit/wall.hxx>

#include <utility>
#include <vector>

class Window;

namespace qd
{
class PaneTheme
{
public:
    /** The windows as they are now are what theme 0 gives back; theme 2 is applied at once.
        The value is first looked at again after 6 s, then every 200 ms; a change recolours the
        windows and calls aChanged (the pane's layout). */
    PaneTheme(std::vector<::Window*> aWindows, const Link& aChanged);
    ~PaneTheme();

    PaneTheme(const PaneTheme&) = delete;
    PaneTheme& operator=(const PaneTheme&) = delete;

private:
    DECL_LINK(TimerHdl, void*);
    void apply(sal_uInt16 nTheme);

    std::vector<std::pair<::Window*, Wallpaper>> maOwnBackgrounds;
    Link maChanged;
    Timer maTimer;
    sal_uInt16 mnTheme = 0;
};
} // namespace qd
