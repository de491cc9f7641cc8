// The slide sorter's grid: column counts by window width, the borders the insertion indicator
// needs, boxes of page objects and the indices at points, in and between the previews.
#include <slidesorter/view/gridlayouter.hxx>

#include <basetools/fract.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>

#include <gtest/gtest.h>

using qd::slidesorter::view::GridLayouter;

namespace
{
struct PixelDevice
{
    PixelDevice() { maDevice.SetMapMode(MapMode(MAP_PIXEL)); }
    VirtualDevice maDevice;
};
} // namespace

TEST(SlideSorterGrid, ColumnsFollowTheWindowWidth)
{
    struct Case
    {
        long nWindowWidth;
        long nPageBorder; // left and right each
        sal_Int32 nMinColumns, nMaxColumns;
        sal_Int32 nColumns;
    } aCases[] = {
        {150, 0, 1, 5, 1},                       // (150 - 7) / 220
        {1000, 10, 1, 5, 4},                     // (1000 - 7) / 240
        {3000, 0, 1, 5, 5},                      // 13 fit; at most 5
        {3000, 0, 3, 3, 3},                      // fixed by the frame view
        {150, 0, 2, 4, 2},   {1000, 0, 4, 2, 4}, // a maximum below the minimum is ignored
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.nWindowWidth);
        PixelDevice aDevice;
        GridLayouter aLayouter;
        aLayouter.SetBorders(2, 5, 4, 5);
        aLayouter.SetPageBorders(rCase.nPageBorder, rCase.nPageBorder, -1, -1);
        aLayouter.SetColumnCount(rCase.nMinColumns, rCase.nMaxColumns);
        ASSERT_TRUE(aLayouter.RearrangeVertical(Size(rCase.nWindowWidth, 500), Size(400, 300),
                                                &aDevice.maDevice));
        EXPECT_EQ(rCase.nColumns, aLayouter.GetColumnCount());
    }
    PixelDevice aDevice;
    GridLayouter aLayouter;
    EXPECT_FALSE(aLayouter.RearrangeVertical(Size(0, 500), Size(400, 300), &aDevice.maDevice));
    EXPECT_FALSE(aLayouter.RearrangeVertical(Size(500, 500), Size(400, 0), &aDevice.maDevice));
}

TEST(SlideSorterGrid, OneColumnGetsRoomAboveAndBelowForTheInsertionIndicator)
{
    PixelDevice aDevice;
    GridLayouter aLayouter;
    aLayouter.SetBorders(2, 5, 4, 5);
    // 143 pixels wide previews of 143 pixels: zoom 1.
    ASSERT_TRUE(aLayouter.RearrangeVertical(Size(150, 500), Size(143, 100), &aDevice.maDevice));
    EXPECT_EQ(Size(143, 100), aLayouter.GetPageObjectPixelSize());
    // The top border is raised to 20 / 2 + 4, the left one stays.
    EXPECT_EQ(Point(2, 14), aLayouter.GetPageObjectBox(0).TopLeft());
    EXPECT_EQ(Point(2, 14 + 120), aLayouter.GetPageObjectBox(1).TopLeft());
    // One column: the insertion indicator lies across, in the middle of the gap above.
    const Rectangle aMarker = aLayouter.GetInsertionMarkerBox(1, false, true);
    EXPECT_EQ(134 - 12, aMarker.Top());
    EXPECT_EQ(4, aMarker.Bottom() - aMarker.Top());
    EXPECT_EQ(aLayouter.GetPageObjectBox(1).Left(), aMarker.Left());
    // Narrow windows still get previews of the minimal width.
    ASSERT_TRUE(aLayouter.RearrangeVertical(Size(50, 500), Size(100, 50), &aDevice.maDevice));
    EXPECT_EQ(Size(100, 50), aLayouter.GetPageObjectPixelSize());
}

TEST(SlideSorterGrid, BoxesAndIndicesOfFourColumns)
{
    PixelDevice aDevice;
    GridLayouter aLayouter;
    // (1000 - 20) / 220 = 4 columns; left and right raised to 14; (1000 - 60 - 28) / 4 = 228
    // pixels a preview, which a 228 pixels wide page fills at zoom 1.
    ASSERT_TRUE(aLayouter.RearrangeVertical(Size(1000, 600), Size(228, 171), &aDevice.maDevice));
    ASSERT_EQ(4, aLayouter.GetColumnCount());
    ASSERT_EQ(Size(228, 171), aLayouter.GetPageObjectSize());
    const Rectangle aBox = aLayouter.GetPageObjectBox(5);
    EXPECT_EQ(Point(14 + 248, 10 + 191), aBox.TopLeft());
    EXPECT_EQ(Size(228, 171), aBox.GetSize());
    EXPECT_EQ(Size(1000, 2 * 171 + 20 + 20), aLayouter.GetPageBox(6).GetSize());

    struct Case
    {
        long nX, nY;
        sal_Int32 nAtPoint, nClosest;
    } aCases[] = {
        {272, 211, 5, 5},
        {14 + 228 + 5, 20, -1, 0},  // in the gap, nearer the left preview
        {14 + 228 + 15, 20, -1, 1}, // nearer the right one
        {999, 20, -1, 4},           // right of the last column: the next row's first
        {5, 5, -1, 0},              // in the border: the first only with borders
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << rCase.nX << "," << rCase.nY);
        EXPECT_EQ(rCase.nAtPoint, aLayouter.GetIndexAtPoint(Point(rCase.nX, rCase.nY), false));
        EXPECT_EQ(rCase.nClosest, aLayouter.GetClosestIndexAtPoint(Point(rCase.nX, rCase.nY)));
    }
    EXPECT_EQ(0, aLayouter.GetIndexAtPoint(Point(5, 5), true));

    // The insertion indicator before slide 1 sits in the middle of the gap.
    const Rectangle aMarker = aLayouter.GetInsertionMarkerBox(1, true, true);
    EXPECT_EQ(14 + 248 - 12, aMarker.Left());
    EXPECT_EQ(4, aMarker.Right() - aMarker.Left());

    const Rectangle aArea(Point(0, 0), Size(1000, 300));
    EXPECT_EQ(0, aLayouter.GetIndexOfFirstVisiblePageObject(aArea));
    EXPECT_EQ(7, aLayouter.GetIndexOfLastVisiblePageObject(aArea));
}
