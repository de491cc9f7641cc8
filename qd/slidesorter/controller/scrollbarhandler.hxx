// The slide sorter's scroll bars: which of them the layout needs, where they and the content
// window go, their ranges and thumbs against the window's visible part, scrolling by the
// thumbs, and scrolling by itself while the pointer drags near the window's edge.
#pragma once

#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <guikit/timer.hxx>

class ScrollBar;

namespace qd::slidesorter
{
class SlideSorter;
}

namespace qd::slidesorter::controller
{
class ScrollBarHandler
{
public:
    explicit ScrollBarHandler(SlideSorter& rSlideSorter);
    ~ScrollBarHandler();
    ScrollBarHandler(const ScrollBarHandler&) = delete;
    ScrollBarHandler& operator=(const ScrollBarHandler&) = delete;

    void Connect();
    void Disconnect();
    /** Shows the bars the layout needs; the area left for the content window. */
    Rectangle PlaceScrollBars(const Rectangle& rAvailableArea);
    void UpdateScrollBars(bool bResetThumbPosition, bool bUseScrolling);
    /** Model coordinates of the window's top (left) edge. */
    void SetTop(long nTop);
    void SetLeft(long nLeft);
    long GetVerticalScrollBarWidth() const;
    long GetHorizontalScrollBarHeight() const;
    /** A pixel position of the content window; true when the window scrolled. */
    bool AutoScroll(const Point& rMouseWindowPosition);
    void StopAutoScroll();
    /** By the bars' line sizes; a bar that is not shown does not move. */
    void ScrollByLines(long nX, long nY);
    double GetVerticalPosition() const { return mfVerticalPosition; }
    double GetHorizontalPosition() const { return mfHorizontalPosition; }

private:
    bool TestScrollBarVisibilities(bool bHorizontal, bool bVertical, const Rectangle& rArea);
    void SetWindowOrigin(double fHorizontalPosition, double fVerticalPosition);
    DECL_LINK(HorizontalScrollBarHandler, ScrollBar*);
    DECL_LINK(VerticalScrollBarHandler, ScrollBar*);
    DECL_LINK(AutoScrollTimeoutHandler, void*);

    SlideSorter& mrSlideSorter;
    double mfHorizontalPosition = 0;
    double mfVerticalPosition = 0;
    long mnHorizontalBorder = 10;
    long mnVerticalBorder = 10;
    double mfHorizontalScrollFactor = 0.1;
    double mfVerticalScrollFactor = 0.1;
    Timer maAutoScrollTimer;
    Size maAutoScrollOffset;
};
} // namespace qd::slidesorter::controller
