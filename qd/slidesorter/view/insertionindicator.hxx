// Where dropped slides would go: the insertion index under a point of the grid and the bar that
// shows it between two previews. Painting it is the overlays' business.
#pragma once

#include <basetools/gen.hxx>
#include <sal/types.h>

namespace qd::slidesorter::view
{
class GridLayouter;

class InsertionIndicator
{
public:
    explicit InsertionIndicator(const GridLayouter& rLayouter);

    /** The point in model coordinates, over a grid of that many pages. */
    void SetPosition(const Point& rPoint, sal_Int32 nPageCount);
    /** -1 without pages; at most the page count. */
    sal_Int32 GetInsertionPageIndex() const { return mnInsertionIndex; }
    const Rectangle& GetBox() const { return maBox; }

    void Show() { mbIsShowing = true; }
    void Hide() { mbIsShowing = false; }
    bool IsShowing() const { return mbIsShowing; }

private:
    const GridLayouter& mrLayouter;
    sal_Int32 mnInsertionIndex = -1;
    Rectangle maBox;
    bool mbIsShowing = false;
};
} // namespace qd::slidesorter::view
