// The slide sorter's grid: how many columns fit the window, the zoom at which previews fill
// them, each page object's box, and the way back from a point to a page index.
#pragma once

#include <basetools/gen.hxx>
#include <sal/types.h>

#include <utility>

class OutputDevice;
class Fraction;

namespace qd::slidesorter::view
{
class GridLayouter
{
public:
    /** What a point in the gap after a preview resolves to. */
    enum GapMembership
    {
        GM_NONE = 0,
        GM_PREVIOUS = 1,
        GM_BOTH = 2,
        GM_NEXT = 3,
        GM_PAGE_BORDER = 4,
    };

    GridLayouter();

    /** Pixels; a negative value leaves that side as it is. */
    void SetBorders(long nLeft, long nRight, long nTop, long nBottom);
    void SetPageBorders(long nLeft, long nRight, long nTop, long nBottom);
    /** Ignored when the maximum is below the minimum. */
    void SetColumnCount(sal_Int32 nMinimalColumnCount, sal_Int32 nMaximalColumnCount);

    /** Rows of columns that fit the window's width; false for an empty window or page. The
        device's map mode gets the zoom. */
    bool RearrangeVertical(const Size& rWindowSize, const Size& rPreviewModelSize,
                           OutputDevice* pDevice);
    /** One row of all pages, as high as the window allows. */
    bool RearrangeHorizontal(const Size& rWindowSize, const Size& rPreviewModelSize,
                             OutputDevice* pDevice, sal_uInt32 nPageCount);
    void SetZoom(const Fraction& rZoom, OutputDevice* pDevice);

    sal_Int32 GetColumnCount() const { return mnColumnCount; }
    /** Model coordinates. */
    Size GetPageObjectSize() const { return maPageObjectModelSize; }
    Size GetPageObjectPixelSize() const { return maPageObjectPixelSize; }

    /** All in model coordinates. */
    Rectangle GetPageObjectBox(sal_Int32 nIndex) const;
    Rectangle GetPageBox(sal_Int32 nObjectCount) const;
    Rectangle GetInsertionMarkerBox(sal_Int32 nIndex, bool bVertical, bool bLeftOrTop) const;
    /** -1 where no page object is. */
    sal_Int32 GetIndexAtPoint(const Point& rModelPosition, bool bIncludePageBorders) const;
    sal_Int32 GetClosestIndexAtPoint(const Point& rModelPosition) const;
    sal_Int32 GetIndexOfFirstVisiblePageObject(const Rectangle& rVisibleArea) const;
    sal_Int32 GetIndexOfLastVisiblePageObject(const Rectangle& rVisibleArea) const;
    sal_Int32 GetRowAtPosition(long nYPosition, bool bIncludeBordersAndGaps,
                               GapMembership eGapMembership) const;
    sal_Int32 GetColumnAtPosition(long nXPosition, bool bIncludeBordersAndGaps,
                                  GapMembership eGapMembership) const;
    /** Column and row of a point as real numbers, so that a point keeps its place in the grid
        across a new layout. */
    std::pair<double, double> GetGridPositionFromPoint(const Point& rModelPosition) const;
    Point GetPointFromGridPosition(double fColumn, double fRow) const;

private:
    /** The lengths of the grid, once in pixels and once in model coordinates. */
    struct Lengths
    {
        long nLeftBorder = 10, nRightBorder = 10, nTopBorder = 10, nBottomBorder = 10;
        long nLeftPageBorder = 0, nRightPageBorder = 0, nTopPageBorder = 0, nBottomPageBorder = 0;
        long nVerticalGap = 20, nHorizontalGap = 20;
        long nInsertionMarkerThickness = 4;
        long nTotalVerticalGap = 0, nTotalHorizontalGap = 0;
        // after the room the insertion indicator needs
        long nEffectiveLeftBorder = 10, nEffectiveRightBorder = 10, nEffectiveTopBorder = 10,
             nEffectiveBottomBorder = 10;
    };

    bool Rearrange(const Size& rWindowSize, const Size& rPreviewModelSize, OutputDevice* pDevice,
                   sal_Int32 nColumnCount, bool bVertical);
    void UpdateLogicalValues(const Fraction& rZoom, OutputDevice* pDevice);
    static sal_Int32 ResolvePositionInGap(long nDistanceIntoGap, GapMembership eGapMembership,
                                          sal_Int32 nIndex, long nRightOrBottomPageBorder,
                                          long nGap);

    Lengths maPixel;
    Lengths maModel;
    long mnMinimalWidth = 100;
    long mnPreferredWidth = 200;
    long mnMaximalWidth = 300;
    sal_Int32 mnMinimalColumnCount = 1;
    sal_Int32 mnMaximalColumnCount = 5;
    sal_Int32 mnColumnCount = 1;
    Size maPageObjectModelSize{1, 1};
    Size maPageObjectPixelSize{1, 1};
};
} // namespace qd::slidesorter::view
