// The insertion indicator: the index and bar position for a point of the grid, in one column or
// several.

#include <slidesorter/view/insertionindicator.hxx>

#include <slidesorter/view/gridlayouter.hxx>

namespace qd::slidesorter::view
{
InsertionIndicator::InsertionIndicator(const GridLayouter& rLayouter) : mrLayouter(rLayouter) {}

// In one column the point is compared with the page's centre vertically and the bar lies
// across; with several columns horizontally and the bar stands upright.
void InsertionIndicator::SetPosition(const Point& rPoint, sal_Int32 nPageCount)
{
    sal_Int32 nIndex = mrLayouter.GetClosestIndexAtPoint(rPoint);
    if (nIndex >= nPageCount)
        nIndex = nPageCount - 1;
    if (nIndex < 0)
    {
        mnInsertionIndex = -1;
        maBox = Rectangle();
        return;
    }
    const Point aCenter(mrLayouter.GetPageObjectBox(nIndex).Center());
    const bool bVertical = mrLayouter.GetColumnCount() > 1;
    const bool bBefore = bVertical ? aCenter.X() >= rPoint.X() : aCenter.Y() >= rPoint.Y();
    mnInsertionIndex = bBefore ? nIndex : nIndex + 1;
    maBox = mrLayouter.GetInsertionMarkerBox(nIndex, bVertical, bBefore);
}
} // namespace qd::slidesorter::view
