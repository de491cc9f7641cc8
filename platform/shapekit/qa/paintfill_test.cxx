// The painter's fills, lines and shadows: the geometry it makes of dashes, wide lines and line
// ends, and the pixels each fill and line kind gives on a device, at its zoom.
#include "../src/svdpaintfill.hxx"

#include <shapekit/editeng.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xfillplaceitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xlinejointitem.hxx>
#include <shapekit/xnameditems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/graphic.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
// Keeps the points in the order given and does not close the outline. A caller who wants a closed
// one repeats the first point at the end, as the ring in the joint test does; the arrows leave it
// open.
Polygon polyline(std::initializer_list<Point> aPoints)
{
    Polygon a;
    for (const Point& p : aPoints)
        a.Insert(POLY_APPEND, p);
    return a;
}

// Even-odd, as the painter fills.
bool inside(const PolyPolygon& rArea, double x, double y)
{
    // The flag runs on over every polygon of the area, so a point within an outer outline and also
    // within a hole is flipped twice and ends up outside. Pieces that overlapped in an area would
    // cancel out in the same way.
    bool bIn = false;
    for (sal_uInt16 i = 0; i < rArea.Count(); ++i)
    {
        const Polygon& p = rArea[i];
        // k starts at the last point, so the closing edge is counted whether or not the first
        // point is repeated. The comparison of the two Y tests rejects horizontal and zero-length
        // edges, which also keeps the division below from dividing by zero. An empty polygon never
        // enters the loop.
        for (sal_uInt16 j = 0, k = p.GetSize() - 1; j < p.GetSize(); k = j++)
            if ((p[j].Y() > y) != (p[k].Y() > y) &&
                x < double(p[k].X() - p[j].X()) * (y - p[j].Y()) / double(p[k].Y() - p[j].Y()) +
                        p[j].X())
                bIn = !bIn;
    }
    return bIn;
}

TEST(LineGeometry, DashesFollowTheirPattern)
{
    const struct
    {
        const char* pName;
        XDash aDash;
        long nUnit;
        std::vector<std::pair<long, long>> aPieces; // from and to along the line
    } aCases[] = {
        {"a dot and a dash",
         {XDASH_RECT, 1, 10, 1, 30, 10},
         1,
         {{0, 10}, {20, 50}, {60, 70}, {80, 100}}},
        {"relative to the width",
         {XDASH_RECTRELATIVE, 1, 100, 0, 0, 100},
         20,
         {{0, 20}, {40, 60}, {80, 100}}},
        {"a dot of no length is as long as the line is wide",
         {XDASH_RECT, 1, 0, 0, 0, 30},
         10,
         {{0, 10}, {40, 50}, {80, 90}}},
        {"no pattern: the line whole", {XDASH_RECT, 0, 10, 0, 10, 10}, 1, {{0, 100}}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        const std::vector<Polygon> aPieces =
            qdr::DashPieces(polyline({Point(0, 0), Point(100, 0)}), c.aDash, c.nUnit);
        // Stops the test on a wrong count, because the loop below indexes the expected pieces by
        // the number of actual ones.
        ASSERT_EQ(aPieces.size(), c.aPieces.size());
        for (size_t i = 0; i < aPieces.size(); ++i)
        {
            // Only the first and last points are compared, so a piece may carry further points
            // between them without failing here.
            EXPECT_EQ(aPieces[i][0], Point(c.aPieces[i].first, 0)) << i;
            EXPECT_EQ(aPieces[i][aPieces[i].GetSize() - 1], Point(c.aPieces[i].second, 0)) << i;
        }
    }
    // A dash goes round a corner.
    const std::vector<Polygon> aCorner = qdr::DashPieces(
        polyline({Point(0, 0), Point(10, 0), Point(10, 10)}), {XDASH_RECT, 0, 0, 1, 15, 5}, 1);
    // The path is 20 long. The dash of 15 uses the 10 units of the first leg and 5 of the second,
    // and the gap of 5 takes the rest, so exactly one piece remains and the corner has to be kept
    // as its middle point.
    ASSERT_EQ(aCorner.size(), 1u);
    ASSERT_EQ(aCorner[0].GetSize(), 3);
    EXPECT_EQ(aCorner[0][1], Point(10, 0));
    EXPECT_EQ(aCorner[0][2], Point(10, 5));
}

TEST(LineGeometry, WideLinesCoverTheirWidthWithTheirJoints)
{
    // A line turning a right angle at (1000, 0), 200 wide: the miter reaches the corner of its
    // outer edges, a round or bevelled joint does not.
    const Polygon aBend = polyline({Point(0, 0), Point(1000, 0), Point(1000, 1000)});
    // Half the width is 100, so the outer edges meet at (1100, -100). The point (1090, -90) lies
    // about 127 from the bend, beyond a round joint's radius of 100, while (1060, -60) lies about
    // 85 away and is covered. A bevel cuts straight from (1000, -100) to (1100, 0) and so leaves
    // (1090, -90) out as well. The points at y 99 and 101 pin the width on the straight part.
    const struct
    {
        XLineJoint eJoint;
        double x, y;
        bool bInside;
    } aCases[] = {
        {XLINEJOINT_MITER, 1090, -90, true},  {XLINEJOINT_ROUND, 1090, -90, false},
        {XLINEJOINT_ROUND, 1060, -60, true},  {XLINEJOINT_BEVEL, 1090, -90, false},
        {XLINEJOINT_MITER, 500, 99, true},    {XLINEJOINT_MITER, 500, 101, false},
        {XLINEJOINT_MITER, 500, -101, false},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << int(c.eJoint) << " " << c.x << "," << c.y);
        // The check is even-odd, so the area must not cover a point twice: where the strips of two
        // segments overlapped as separate polygons, the point would read as outside.
        EXPECT_EQ(inside(qdr::LineArea({aBend}, 200, c.eJoint, false), c.x, c.y), c.bInside);
    }
    // Flat ends stop at the line's ends, round ones reach half the width beyond.
    const Polygon aStraight = polyline({Point(0, 0), Point(1000, 0)});
    // Both calls ask for round joints and differ only in the last argument, so the 50 units gained
    // at each end come from the line ends and not from the joint kind.
    EXPECT_EQ(qdr::LineArea({aStraight}, 100, XLINEJOINT_ROUND, false).GetBoundRect(),
              Rectangle(0, -50, 1000, 50));
    EXPECT_EQ(qdr::LineArea({aStraight}, 100, XLINEJOINT_ROUND, true).GetBoundRect(),
              Rectangle(-50, -50, 1050, 50));
    // A closed outline is a ring: its inside stays empty.
    const PolyPolygon aRing = qdr::LineArea(
        {polyline({Point(0, 0), Point(1000, 0), Point(1000, 1000), Point(0, 1000), Point(0, 0)})},
        100, XLINEJOINT_MITER, false);
    // The side at x = 0 is 100 wide and covers -50 to 50, so 0 is inside and -60 is beyond the
    // outer edge. The middle at (500, 500) has to stay clear of the ring.
    EXPECT_TRUE(inside(aRing, 0, 500));
    EXPECT_FALSE(inside(aRing, 500, 500));
    EXPECT_FALSE(inside(aRing, -60, 500));
}

TEST(LineGeometry, LineEndsStandOnTheEndOfTheLine)
{
    // The arrow of the default styles: point at the top, 20 wide and 30 high.
    const PolyPolygon aArrow(polyline({Point(10, 0), Point(0, 30), Point(20, 30)}));
    // The arrow is 20 wide and is asked for at 200, so it grows tenfold and its height of 30
    // becomes 300. Uncentred, its point stands on the tip at 1000 and its base at 700, and the cut
    // is half the height, 150. Centred, the tip falls on the middle of the arrow, which then
    // reaches from 850 to 1150, and the cut is 0.
    const struct
    {
        const char* pName;
        Point aTip, aFrom;
        bool bCentred;
        std::vector<Point> aExpected;
        long nCut;
    } aCases[] = {
        {"to the right",
         Point(1000, 0),
         Point(0, 0),
         false,
         {Point(1000, 0), Point(700, -100), Point(700, 100)},
         150},
        {"centred",
         Point(1000, 0),
         Point(0, 0),
         true,
         {Point(1150, 0), Point(850, -100), Point(850, 100)},
         0},
        {"upwards",
         Point(0, -1000),
         Point(0, 0),
         false,
         {Point(0, -1000), Point(-100, -700), Point(100, -700)},
         150},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        // Starts at a value no case expects, so a call that left it unset would fail even where
        // the expected cut is 0.
        long nCut = -1;
        const PolyPolygon aPlaced =
            qdr::PlaceLineEnd(aArrow, c.aTip, c.aFrom, 200, c.bCentred, nCut);
        ASSERT_EQ(aPlaced.Count(), 1);
        ASSERT_EQ(aPlaced[0].GetSize(), 3);
        for (sal_uInt16 i = 0; i < 3; ++i)
            EXPECT_EQ(aPlaced[0][i], c.aExpected[i]) << i;
        EXPECT_EQ(nCut, c.nCut);
    }
    long nCut = 0;
    // Tip and origin are the same point here, so there is nothing to turn the arrow towards; the
    // result must be an empty area rather than an arrow in some arbitrary direction. The next
    // check asks the same of an empty arrow.
    EXPECT_EQ(qdr::PlaceLineEnd(aArrow, Point(5, 5), Point(5, 5), 200, false, nCut).Count(), 0)
        << "a line of no length has no direction";
    EXPECT_EQ(qdr::PlaceLineEnd(PolyPolygon(), Point(5, 5), Point(0, 0), 200, false, nCut).Count(),
              0);
}

// Objects painted on a 100 x 100 pixel device whose logical unit is the pixel (or, zoomed, half
// of one).
struct FillPaint : ::testing::Test
{
    void SetUp() override { maDevice.SetOutputSizePixel(Size(100, 100)); }

    // Takes ownership of the object. The reference it returns stays valid while further objects
    // are added, since the vector moves only the pointers, but dies with maObjects.clear(). The
    // outline is switched off so that edge pixels show the fill alone; a test that wants a line
    // sets its own style afterwards.
    template <class O> O& add(O* pObj)
    {
        pObj->SetModel(&maModel);
        pObj->SetMergedItem(XLineStyleItem(XLINE_NONE));
        maObjects.emplace_back(pObj);
        return *pObj;
    }
    QdrRectObj& rect(const Rectangle& r)
    {
        QdrRectObj& rObj = add(new QdrRectObj(r));
        return rObj;
    }
    QdrRectObj& gradientRect(const Rectangle& r, const XGradient& rGradient)
    {
        QdrRectObj& rObj = rect(r);
        rObj.SetMergedItem(XFillStyleItem(XFILL_GRADIENT));
        rObj.SetMergedItem(XFillGradientItem(rtl::OUString(), rGradient));
        return rObj;
    }
    void paint()
    {
        // Nothing else resets the device between two calls. Tests that paint several cases in turn
        // count on this for a white page: the bitmap placed once expects white at (5, 5), which
        // the stretched case before it had filled.
        maDevice.SetOutputSizePixel(Size(100, 100));
        for (const auto& p : maObjects)
            QdrPaintObject(maDevice, *p, QdrPaintInfo());
        // GetBitmap takes logical coordinates, so the whole page is converted from pixels first.
        // At a scale of 1/4 the 100 pixels are 400 units; passing 100 would fetch only a quarter
        // of the width and height.
        maBitmap = maDevice.GetBitmap(maDevice.PixelToLogic(Point(0, 0)),
                                      maDevice.PixelToLogic(Size(100, 100)));
    }
    // Reads the bitmap that the last paint() took, so a change to an object shows only after
    // painting again. Coordinates are device pixels from 0 to 99 whatever the map mode is, and
    // they are not checked.
    Color at(long x, long y)
    {
        Bitmap::ScopedReadAccess pAcc(maBitmap);
        // The bitmap access takes the row first and the column second.
        const BitmapColor c = pAcc->GetColor(y, x);
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    }
    // Compares channel by channel, so a colour matches only when none of the three is further off
    // than the tolerance. The default of 3 allows for rounding when colours are mixed; smooth
    // gradients are checked with a wider one.
    static bool near(const Color& a, const Color& b, int nTolerance = 3)
    {
        return std::abs(a.GetRed() - b.GetRed()) <= nTolerance &&
               std::abs(a.GetGreen() - b.GetGreen()) <= nTolerance &&
               std::abs(a.GetBlue() - b.GetBlue()) <= nTolerance;
    }
    // A later call with the same name replaces the picture, so a test that saves inside its loop
    // leaves the one of its last case. No check depends on the file, and failing to write it fails
    // no test.
    void save(const char* pName)
    {
        WriteBitmapToPNG(maBitmap, rtl::OUString::createFromAscii(
                                       (::testing::TempDir() + pName + ".png").c_str()));
    }

    // Declared before the objects that point to it, because members are destroyed in reverse
    // order: the objects go first and the model outlives them.
    QdrModel maModel;
    VirtualDevice maDevice;
    std::vector<std::unique_ptr<QdrObject>> maObjects;
    Bitmap maBitmap;
};

// Uses the fixture's near() and at(), so it works only inside a FillPaint test. The pixel is read
// again for the message when the check fails, and its colour is printed as a hexadecimal RGB
// value.
#define EXPECT_COLOUR(x, y, colour)                                                                \
    EXPECT_TRUE(near(at(x, y), colour))                                                            \
        << "at " << x << "," << y << ": " << std::hex << at(x, y).GetRGBColor()

const Color RED(COL_LIGHTRED), BLUE(COL_LIGHTBLUE), WHITE(COL_WHITE), BLACK(COL_BLACK);

TEST_F(FillPaint, GradientsRunInTheirStyleAndSteps)
{
    XGradient aLinear;
    aLinear.aStartColor = BLACK;
    aLinear.aEndColor = WHITE;
    QdrRectObj& rTop = gradientRect(Rectangle(0, 0, 99, 49), aLinear);
    // Two steps: the upper half in the start colour, the lower in the end colour.
    rTop.SetMergedItem(XGradientStepCountItem(2));
    XGradient aSquare = aLinear;
    aSquare.eStyle = XGRAD_SQUARE;
    aSquare.aStartColor = RED;
    aSquare.aEndColor = BLUE;
    gradientRect(Rectangle(0, 50, 99, 99), aSquare);
    paint();
    save("fill-gradients");
    EXPECT_COLOUR(50, 5, BLACK);
    EXPECT_COLOUR(50, 20, BLACK);
    EXPECT_COLOUR(50, 30, WHITE);
    EXPECT_COLOUR(50, 45, WHITE);
    // Square: the end colour in the centre, the start colour at the edge.
    EXPECT_TRUE(near(at(50, 75), BLUE, 40)) << std::hex << at(50, 75).GetRGBColor();
    // The probes lie close to the centre and the edge, not exactly on them, and this gradient runs
    // smoothly, so both are allowed 40 per channel.
    EXPECT_TRUE(near(at(1, 51), RED, 40)) << std::hex << at(1, 51).GetRGBColor();
}

// Round and slanted outlines have smooth edges (shades between the fill, the line and the
// background); straight ones stay on their pixels, and the device's own setting comes back.
TEST_F(FillPaint, ShapesHaveSmoothEdgesAndTheDeviceKeepsItsSetting)
{
    QdrCircObj& rEllipse = add(new QdrCircObj(OBJ_CIRC, Rectangle(5, 5, 94, 54)));
    rEllipse.SetMergedItem(XFillColorItem(rtl::OUString(), RED));
    rEllipse.SetMergedItem(XLineStyleItem(XLINE_SOLID));
    rEllipse.SetMergedItem(XLineColorItem(rtl::OUString(), BLACK));
    QdrRectObj& rRect = rect(Rectangle(10, 65, 89, 94));
    rRect.SetMergedItem(XFillColorItem(rtl::OUString(), BLUE));
    paint();
    save("fill-smooth-edges");
    // The device started without antialiasing. Painting the ellipse needs it for the smooth edge,
    // so the setting must have been put back afterwards.
    EXPECT_EQ(maDevice.GetAntialiasing(), 0);
    // Counts the different colours in a band of whole rows. The bands used below are kept apart by
    // the empty rows between the ellipse, which ends at 54, and the rectangle, which starts at 65.
    auto shades = [&](long nTop, long nBottom)
    {
        std::set<sal_uInt32> aShades;
        for (long y = nTop; y <= nBottom; ++y)
            for (long x = 0; x < 100; ++x)
                aShades.insert(at(x, y).GetRGBColor());
        return aShades.size();
    };
    // White, black and red, and the shades between them along the curve.
    EXPECT_GT(shades(0, 59), 10u);
    // Exactly white and blue: a single blended pixel along an edge of the rectangle would add a
    // third colour.
    EXPECT_EQ(shades(61, 99), 2u);
    EXPECT_COLOUR(50, 30, RED);
    // The corners of a rectangle are part of it. From 10 to 89 it is 80 pixels wide, so column 89
    // is still blue, and columns 9 and 90 are the first ones outside.
    EXPECT_COLOUR(10, 65, BLUE);
    EXPECT_COLOUR(89, 94, BLUE);
    EXPECT_COLOUR(9, 80, WHITE);
    EXPECT_COLOUR(90, 80, WHITE);
}

TEST_F(FillPaint, HatchesDrawTheirLinesOverTheirBackground)
{
    QdrRectObj& r = rect(Rectangle(0, 0, 99, 99));
    r.SetMergedItem(XFillStyleItem(XFILL_HATCH));
    r.SetMergedItem(XFillHatchItem(rtl::OUString(), XHatch{XHATCH_SINGLE, BLACK, 10, 0}));
    r.SetMergedItem(XFillColorItem(rtl::OUString(), RED));
    r.SetMergedItem(XFillBackgroundItem(true));
    paint();
    save("fill-hatch");
    int nBlack = 0, nRed = 0;
    for (long y = 0; y < 100; ++y)
    {
        // Each comparison adds 0 or 1. Black and red are too far apart for one pixel to count as
        // both.
        nBlack += near(at(50, y), BLACK);
        nRed += near(at(50, y), RED);
    }
    // Horizontal lines ten pixels apart, red between them.
    EXPECT_GE(nBlack, 9);
    // One line for every ten of the 100 rows gives 10; one more or fewer is accepted, since it
    // depends on where the first line falls.
    EXPECT_LE(nBlack, 11);
    // Every pixel of the column must be plain line or plain background. A smoothed hatch line
    // would leave in-between shades that count as neither.
    EXPECT_EQ(nBlack + nRed, 100);
    for (long y = 0; y < 100; ++y)
        EXPECT_EQ(at(10, y).GetRGBColor(), at(90, y).GetRGBColor())
            << y << ": the lines run across";
}

TEST_F(FillPaint, BitmapsAreTiledStretchedOrPlacedOnce)
{
    // Four colours in the quarters of a 2 x 2 bitmap.
    Bitmap aBitmap(Size(2, 2), 24);
    {
        // The block ends the write access before the bitmap is handed to an item.
        Bitmap::ScopedWriteAccess pAcc(aBitmap);
        pAcc->SetPixel(0, 0, BitmapColor(255, 0, 0));
        // Row 0, column 1: green is the top right quarter. Read by rows the bitmap is red, green,
        // then blue, yellow, and the expected colours below follow from that.
        pAcc->SetPixel(0, 1, BitmapColor(0, 255, 0));
        pAcc->SetPixel(1, 0, BitmapColor(0, 0, 255));
        pAcc->SetPixel(1, 1, BitmapColor(255, 255, 0));
    }
    const Color R(255, 0, 0), G(0, 255, 0), B(0, 0, 255), Y(255, 255, 0);
    // The tiles are 20 pixels wide, so each colour covers 10. With a row offset of 50 the second
    // row of tiles, from y = 20, moves by 10: (5, 25) shows green and (15, 25) red, while the
    // third row at y = 45 is back in place. From the centre, one tile spans 40 to 59, so red and
    // green meet at x = 50. Stretched, each colour covers 50 by 50 pixels.
    const struct
    {
        const char* pName;
        bool bTile, bStretch;
        RectPoint ePos;
        sal_uInt16 nRowOffset;
        std::vector<std::pair<Point, Color>> aPixels;
    } aCases[] = {
        {"tiled from the top left",
         true,
         false,
         RP_LT,
         0,
         {{Point(5, 5), R},
          {Point(15, 5), G},
          {Point(25, 5), R},
          {Point(5, 15), B},
          {Point(5, 25), R}}},
        {"every other row moved by half a tile",
         true,
         false,
         RP_LT,
         50,
         {{Point(5, 5), R}, {Point(5, 25), G}, {Point(15, 25), R}, {Point(5, 45), R}}},
        {"tiled from the centre", true, false, RP_MM, 0, {{Point(45, 45), R}, {Point(55, 45), G}}},
        {"stretched",
         false,
         true,
         RP_LT,
         0,
         {{Point(25, 25), R}, {Point(75, 25), G}, {Point(75, 75), Y}}},
        {"once in the centre",
         false,
         false,
         RP_MM,
         0,
         {{Point(45, 45), R}, {Point(55, 55), Y}, {Point(5, 5), WHITE}, {Point(65, 45), WHITE}}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        // Destroys the object of the case before, which would otherwise be painted again
        // underneath this one.
        maObjects.clear();
        QdrRectObj& r = rect(Rectangle(0, 0, 99, 99));
        r.SetMergedItem(XFillStyleItem(XFILL_BITMAP));
        r.SetMergedItem(XFillBitmapItem(rtl::OUString(), aBitmap));
        r.SetMergedItem(XFillBmpTileItem(c.bTile));
        r.SetMergedItem(XFillBmpStretchItem(c.bStretch));
        r.SetMergedItem(XFillBmpPosItem(c.ePos));
        r.SetMergedItem(XFillBmpSizeXItem(20));
        r.SetMergedItem(XFillBmpSizeYItem(20));
        r.SetMergedItem(XFillBmpTileOffsetXItem(c.nRowOffset));
        paint();
        for (const auto& [aAt, aColour] : c.aPixels)
            EXPECT_COLOUR(aAt.X(), aAt.Y(), aColour);
    }
}

TEST_F(FillPaint, BitmapsTurnWithTheirObject)
{
    // Red, green / blue, yellow stretched over a square turned a quarter counter-clockwise:
    // the top right quarter comes to the top left.
    Bitmap aBitmap(Size(2, 2), 24);
    {
        Bitmap::ScopedWriteAccess pAcc(aBitmap);
        pAcc->SetPixel(0, 0, BitmapColor(255, 0, 0));
        pAcc->SetPixel(0, 1, BitmapColor(0, 255, 0));
        pAcc->SetPixel(1, 0, BitmapColor(0, 0, 255));
        pAcc->SetPixel(1, 1, BitmapColor(255, 255, 0));
    }
    QdrRectObj& r = rect(Rectangle(10, 10, 89, 89));
    r.SetMergedItem(XFillStyleItem(XFILL_BITMAP));
    r.SetMergedItem(XFillBitmapItem(rtl::OUString(), aBitmap));
    r.SetMergedItem(XFillBmpTileItem(false));
    // Angles of objects are in hundredths of a degree, so 9000 becomes pi / 2. NbcRotate is given
    // the angle together with its sine and cosine, and the three have to agree.
    const double f = 9000 * M_PI / 18000.0;
    r.NbcRotate(Point(50, 50), 9000, std::sin(f), std::cos(f));
    paint();
    save("fill-turned-bitmap");
    // The square is 80 wide and its quarters 40, so each probe lies well inside one quarter. Going
    // round counter-clockwise, green moves from top right to top left, yellow from bottom right to
    // top right, red to the bottom left and blue to the bottom right.
    EXPECT_COLOUR(25, 25, Color(0, 255, 0));
    EXPECT_COLOUR(75, 25, Color(255, 255, 0));
    EXPECT_COLOUR(25, 75, Color(255, 0, 0));
    EXPECT_COLOUR(75, 75, Color(0, 0, 255));
    EXPECT_COLOUR(5, 5, WHITE);
}

TEST_F(FillPaint, TransparencyLetsWhatIsBelowShowThrough)
{
    QdrRectObj& rUniform = rect(Rectangle(0, 0, 49, 99));
    rUniform.SetMergedItem(XFillColorItem(rtl::OUString(), Color(255, 0, 0)));
    rUniform.SetMergedItem(XFillTransparenceItem(50));
    // Opaque at the top, clear at the bottom.
    XGradient aFade;
    // The gradient's brightness stands for the transparence: black is opaque and white is clear.
    aFade.aStartColor = BLACK;
    aFade.aEndColor = WHITE;
    QdrRectObj& rFading = rect(Rectangle(50, 0, 99, 99));
    rFading.SetMergedItem(XFillColorItem(rtl::OUString(), Color(0, 0, 255)));
    rFading.SetMergedItem(XFillFloatTransparenceItem(rtl::OUString(), aFade, true));
    paint();
    save("fill-transparence");
    // Half of red over white leaves red at 255 and brings green and blue to 127.5, hence 128 with
    // a small tolerance. In the fading rectangle the share of white grows with the row, about half
    // at y = 50, and the wider tolerance allows for its steps.
    EXPECT_TRUE(near(at(25, 50), Color(255, 128, 128), 3)) << std::hex << at(25, 50).GetRGBColor();
    EXPECT_TRUE(near(at(75, 1), Color(0, 0, 255), 12)) << std::hex << at(75, 1).GetRGBColor();
    EXPECT_TRUE(near(at(75, 50), Color(128, 128, 255), 12)) << std::hex << at(75, 50).GetRGBColor();
    EXPECT_TRUE(near(at(75, 98), WHITE, 12)) << std::hex << at(75, 98).GetRGBColor();
}

TEST_F(FillPaint, ShadowsLieOffsetUnderTheObject)
{
    Bitmap aRed(Size(4, 4), 24);
    aRed.Erase(RED);
    // The last case turns the graphic by a quarter but keeps the shadow at the lower right. If the
    // distance turned with the object, the shadow would go up and to the right, leaving (60, 60)
    // white and colouring (60, 20).
    const struct
    {
        const char* pKind;
        sal_Int32 nTurn;
        sal_uInt16 nTransparence;
        Color aShadow;
    } aCases[] = {{"rectangle", 0, 0, Color(0, 0, 255)},
                  {"rectangle", 0, 50, Color(128, 128, 255)},
                  {"graphic", 0, 0, Color(0, 0, 255)},
                  {"graphic", 9000, 50, Color(128, 128, 255)}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.pKind << " " << c.nTurn << " " << c.nTransparence);
        maObjects.clear();
        const Rectangle aRect(10, 10, 49, 49);
        // The two branches give references to different classes, so the first is cast to the
        // common base to let the conditional have one type. Comparing through std::string compares
        // the text and not the addresses of the literals.
        QdrObject& r = std::string(c.pKind) == "graphic"
                           ? static_cast<QdrObject&>(add(new QdrGrafObj(Graphic(aRed), aRect)))
                           : rect(aRect);
        r.SetMergedItem(XFillColorItem(rtl::OUString(), RED));
        r.SetMergedItem(QdrShadowItem(true));
        r.SetMergedItem(QdrShadowColorItem(rtl::OUString(), Color(0, 0, 255)));
        r.SetMergedItem(QdrShadowXDistItem(20));
        r.SetMergedItem(QdrShadowYDistItem(20));
        r.SetMergedItem(QdrShadowTransparenceItem(c.nTransparence));
        if (c.nTurn)
        {
            const double f = c.nTurn * M_PI / 18000.0;
            r.NbcRotate(Point(30, 30), c.nTurn, std::sin(f), std::cos(f));
        }
        paint();
        save("fill-shadow");
        // The object covers 10 to 49 and its shadow 30 to 69, so (30, 30) lies in both: red there
        // shows that the shadow is underneath. (60, 60) lies in the shadow alone, and (60, 20) is
        // beside the object but above the shadow.
        EXPECT_COLOUR(30, 30, RED);
        EXPECT_COLOUR(60, 60, c.aShadow);
        EXPECT_COLOUR(5, 5, WHITE);
        EXPECT_COLOUR(60, 20, WHITE);
    }
}

TEST_F(FillPaint, LinesHaveTheirWidthDashesEndsAndTransparence)
{
    const PolyPolygon aArrow(polyline({Point(10, 0), Point(0, 30), Point(20, 30)}));
    // The line runs along y = 50 from x = 10 to 90. Six wide it covers about 47 to 53, so 48 and
    // 52 are black and 55 is not. Dashes of 10 with gaps of 10 start at x = 10, so 15 is in a
    // dash, 25 in a gap and 35 in the next dash. The arrow is 20 wide and 30 long with its point
    // at 90: at x = 70 it reaches about 6.7 to either side, which takes in y = 55 but not 60.
    const struct
    {
        const char* pName;
        long nWidth;
        bool bDash, bArrow;
        sal_uInt16 nTransparence;
        std::vector<std::pair<Point, Color>> aPixels;
    } aCases[] = {
        {"hairline", 0, false, false, 0, {{Point(50, 50), BLACK}, {Point(50, 52), WHITE}}},
        {"six wide",
         6,
         false,
         false,
         0,
         {{Point(50, 48), BLACK}, {Point(50, 52), BLACK}, {Point(50, 55), WHITE}}},
        {"dashed",
         6,
         true,
         false,
         0,
         {{Point(15, 50), BLACK}, {Point(25, 50), WHITE}, {Point(35, 50), BLACK}}},
        {"with an arrow",
         0,
         false,
         true,
         0,
         {{Point(70, 55), BLACK}, {Point(70, 60), WHITE}, {Point(30, 55), WHITE}}},
        {"half transparent", 6, false, false, 50, {{Point(50, 50), Color(128, 128, 128)}}},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        maObjects.clear();
        QdrPathObj& rLine = add(new QdrPathObj(Point(10, 50), Point(90, 50)));
        rLine.SetMergedItem(XLineStyleItem(c.bDash ? XLINE_DASH : XLINE_SOLID));
        rLine.SetMergedItem(XLineColorItem(rtl::OUString(), BLACK));
        rLine.SetMergedItem(XLineWidthItem(c.nWidth));
        // The pattern is set in every case, dashed or not; the line style alone decides whether it
        // is used.
        rLine.SetMergedItem(XLineDashItem(rtl::OUString(), XDash{XDASH_RECT, 0, 0, 1, 10, 10}));
        rLine.SetMergedItem(XLineTransparenceItem(c.nTransparence));
        if (c.bArrow)
        {
            rLine.SetMergedItem(XLineEndItem(rtl::OUString(), aArrow));
            rLine.SetMergedItem(XLineEndWidthItem(20));
        }
        paint();
        for (const auto& [aAt, aColour] : c.aPixels)
            EXPECT_COLOUR(aAt.X(), aAt.Y(), aColour);
    }
}

TEST_F(FillPaint, LinesNarrowerThanAPixelShowAllAlongTheOutline)
{
    // At a quarter a line two units wide is half a pixel: every side of the rectangle and every
    // part of the ellipse's outline (40 pixels about the middle) still shows.
    maDevice.SetMapMode(MapMode(MAP_PIXEL, Point(0, 0), Fraction(1, 4), Fraction(1, 4)));
    // In pixels this is 10 to 90, a quarter of each coordinate, and the places below are given in
    // those pixels.
    const Rectangle aBound(40, 40, 360, 360);
    const struct
    {
        const char* pName;
        std::function<QdrObject*()> aMake;
        std::function<Point(int)> aOutlineAt; // the outline's pixel at each of 72 places
    } aCases[] = {
        {"rectangle", [&] { return new QdrRectObj(aBound); },
         [](int n)
         {
             // Gives 18 places on each side, from 12 to 80 in steps of 4, while the corners are at
             // 10 and 90. For n = 20 the side is 20 / 18 = 1, the right one, and t is 12 + 2 * 4 =
             // 20, so the place is (90, 20).
             const long t = 12 + n % 18 * 4; // along a side, away from the corners
             switch (n / 18)
             {
             case 0:
                 return Point(t, 10);
             case 1:
                 return Point(90, t);
             case 2:
                 return Point(t, 90);
             default:
                 return Point(10, t);
             }
         }},
        {"ellipse", [&] { return new QdrCircObj(OBJ_CIRC, aBound); },
         [](int n)
         {
             // 72 places, 5 degrees apart, go once round the circle: n = 18 is 90 degrees and
             // gives (50, 90).
             const double f = n * 5 * M_PI / 180;
             return Point(std::lround(50 + 40 * std::cos(f)), std::lround(50 + 40 * std::sin(f)));
         }},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        maObjects.clear();
        QdrObject& rObj = add(c.aMake());
        rObj.SetMergedItem(XLineStyleItem(XLINE_SOLID));
        rObj.SetMergedItem(XLineColorItem(rtl::OUString(), BLACK));
        rObj.SetMergedItem(XLineWidthItem(2));
        // Without a fill, a dark pixel can come only from the line.
        rObj.SetMergedItem(XFillStyleItem(XFILL_NONE));
        paint();
        save(c.pName);
        for (int n = 0; n < 72; ++n)
        {
            const Point aAt = c.aOutlineAt(n);
            bool bShown = false;
            // Rounding may put the thin line on either side of its exact place, so one dark pixel
            // in the 3 x 3 block is enough. It has to be nearly black, though: a pixel merely half
            // covered by the line would come out at about 128, above the limit of 64, so the line
            // must not fade away with its width.
            for (long dy = -1; dy <= 1; ++dy)
                for (long dx = -1; dx <= 1; ++dx)
                    bShown = bShown || near(at(aAt.X() + dx, aAt.Y() + dy), BLACK, 64);
            EXPECT_TRUE(bShown) << "no line about " << aAt.X() << "," << aAt.Y();
        }
    }
}

TEST_F(FillPaint, FillsAndLinesScaleWithTheZoom)
{
    // At 200 % a dash ten units long is twenty pixels long, a line six units wide twelve.
    maDevice.SetMapMode(MapMode(MAP_PIXEL, Point(0, 0), Fraction(2, 1), Fraction(2, 1)));
    QdrPathObj& rLine = add(new QdrPathObj(Point(0, 20), Point(50, 20)));
    rLine.SetMergedItem(XLineStyleItem(XLINE_DASH));
    rLine.SetMergedItem(XLineWidthItem(6));
    rLine.SetMergedItem(XLineDashItem(rtl::OUString(), XDash{XDASH_RECT, 0, 0, 1, 10, 10}));
    paint();
    save("fill-zoom");
    // Twice as large, the line lies at y = 40 and is 12 pixels wide, from 34 to 46. Its first dash
    // covers x from 0 to 20, the gap follows to 40, and the next dash begins there. That makes
    // (10, 35) black and (10, 30) white.
    EXPECT_COLOUR(15, 40, BLACK);
    EXPECT_COLOUR(25, 40, WHITE);
    EXPECT_COLOUR(45, 40, BLACK);
    EXPECT_COLOUR(10, 35, BLACK);
    EXPECT_COLOUR(10, 30, WHITE);

    // A transparent part is rendered at the zoom, where the scrolled view shows it.
    maObjects.clear();
    maDevice.SetMapMode(MapMode(MAP_PIXEL, Point(-10, -10), Fraction(2, 1), Fraction(2, 1)));
    // The origin is added before scaling, so 10 goes to pixel 0 and the 20 units of the square
    // fill pixels 0 to 39. The probe at 38 is near its far corner and the one at 42 just past it;
    // a part rendered at the wrong scale or place would miss one of them.
    QdrRectObj& rSquare = rect(Rectangle(10, 10, 29, 29));
    rSquare.SetMergedItem(XFillColorItem(rtl::OUString(), Color(255, 0, 0)));
    rSquare.SetMergedItem(XFillTransparenceItem(50));
    paint();
    EXPECT_TRUE(near(at(1, 1), Color(255, 128, 128))) << std::hex << at(1, 1).GetRGBColor();
    EXPECT_TRUE(near(at(38, 38), Color(255, 128, 128))) << std::hex << at(38, 38).GetRGBColor();
    EXPECT_COLOUR(42, 42, WHITE);

    // A turned gradient far larger than the view is as sharp where the view shows it: black
    // above the middle, white below it, the top turned to the left.
    maObjects.clear();
    maDevice.SetMapMode(MapMode(MAP_PIXEL, Point(0, 0), Fraction(2, 1), Fraction(2, 1)));
    XGradient aHalves;
    aHalves.aStartColor = BLACK;
    aHalves.aEndColor = WHITE;
    aHalves.nStepCount = 2;
    // The square is 40000 units wide with its middle at about 25, which is pixel 50 at this zoom.
    // Only 50 of those units are in view, so an image of the whole gradient at a reduced size
    // would blur or shift the border between the colours beyond the 4 pixels allowed on either
    // side.
    QdrRectObj& rHuge = gradientRect(Rectangle(-19975, -19975, 20024, 20024), aHalves);
    rHuge.NbcRotate(Point(25, 25), 9000, 1.0, 0.0);
    paint();
    save("fill-zoom-turned");
    for (const long y : {20, 80})
    {
        EXPECT_COLOUR(46, y, BLACK);
        EXPECT_COLOUR(54, y, WHITE);
    }
}

TEST_F(FillPaint, EveryKindFillsItsOwnOutline)
{
    // A rounded rectangle leaves its corners out; an arc is no area.
    QdrRectObj& rRound = rect(Rectangle(0, 0, 99, 49));
    rRound.SetMergedItem(XFillColorItem(rtl::OUString(), RED));
    // With a radius of 20 the corner's circle is centred near (20, 20). The pixel at (1, 1) is
    // about 27 away from there and stays white, while the middles of the top and left sides are
    // filled.
    rRound.SetMergedItem(QdrEckenradiusItem(20));
    // From 0 to 18000 is the upper half of the ellipse. It is given a fill colour on purpose: (50,
    // 70) must stay white all the same, and only the line shows, at its top in (50, 50).
    QdrCircObj& rArc = add(new QdrCircObj(OBJ_CARC, Rectangle(0, 50, 99, 99), 0, 18000));
    rArc.SetMergedItem(XFillColorItem(rtl::OUString(), RED));
    rArc.SetMergedItem(XLineStyleItem(XLINE_SOLID));
    paint();
    save("fill-kinds");
    EXPECT_COLOUR(1, 1, WHITE);
    EXPECT_COLOUR(50, 1, RED);
    EXPECT_COLOUR(1, 25, RED);
    EXPECT_COLOUR(50, 70, WHITE);
    EXPECT_COLOUR(50, 50, BLACK);
}
} // namespace

TEST_F(FillPaint, GradientsTurnWithTheirObject)
{
    // From black at the top to white at the bottom; turned a quarter counter-clockwise, by the
    // object or by the gradient's angle, the top comes to the left.
    XGradient aGradient;
    aGradient.aStartColor = BLACK;
    aGradient.aEndColor = WHITE;
    aGradient.nStepCount = 2;
    // Object turns are in hundredths of a degree and gradient angles in tenths, so 9000 and 900
    // are the same quarter turn. The two add up: in the last case they make half a turn and black
    // is at the bottom.
    const struct
    {
        sal_Int32 nTurn;
        sal_uInt16 nAngle;
        Point aBlack, aWhite;
    } aCases[] = {{0, 0, Point(50, 20), Point(50, 80)},
                  {9000, 0, Point(20, 50), Point(80, 50)},
                  {0, 900, Point(20, 50), Point(80, 50)},
                  {9000, 900, Point(50, 80), Point(50, 20)}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.nTurn << " " << c.nAngle);
        // The same gradient serves every case, so its angle is set before gradientRect() puts it
        // into the item.
        aGradient.nAngle = c.nAngle;
        maObjects.clear();
        QdrRectObj& r = gradientRect(Rectangle(10, 10, 89, 89), aGradient);
        const double f = c.nTurn * M_PI / 18000.0;
        if (c.nTurn)
            r.NbcRotate(Point(50, 50), c.nTurn, std::sin(f), std::cos(f));
        paint();
        EXPECT_COLOUR(c.aBlack.X(), c.aBlack.Y(), BLACK);
        EXPECT_COLOUR(c.aWhite.X(), c.aWhite.Y(), WHITE);
    }
}

TEST_F(FillPaint, TransparenceGradientsTurnWithTheirObject)
{
    // A long bar opaque along its top edge, clear along its bottom one: turned, its edges keep
    // their transparence, whatever the bound of the turned bar is.
    XGradient aFade;
    aFade.aStartColor = BLACK;
    aFade.aEndColor = WHITE;
    // Turned by 45 degrees, the bar of 80 by 20 has a bound about 71 wide and high. A fade laid
    // across that bound instead of the bar would give different values at the two probes, which
    // lie only 13 units apart.
    for (const sal_Int32 nTurn : {0, 4500, 3000, 13500})
    {
        SCOPED_TRACE(nTurn);
        maObjects.clear();
        QdrRectObj& r = rect(Rectangle(10, 40, 89, 59));
        r.SetMergedItem(XFillColorItem(rtl::OUString(), Color(0, 0, 255)));
        r.SetMergedItem(XFillFloatTransparenceItem(rtl::OUString(), aFade, true));
        const double f = nTurn * M_PI / 18000.0;
        // These points are turned by the same angle about the same centre as the bar, so they stay
        // 3 units inside its top edge and near its bottom one in every case.
        Point aTop(50, 43), aBottom(50, 56);
        if (nTurn)
        {
            r.NbcRotate(Point(50, 50), nTurn, std::sin(f), std::cos(f));
            RotatePoint(aTop, Point(50, 50), std::sin(f), std::cos(f));
            RotatePoint(aBottom, Point(50, 50), std::sin(f), std::cos(f));
        }
        paint();
        save("fill-turned-transparence");
        // Blue over white, 15 and 80 percent clear.
        EXPECT_LT(int(at(aTop.X(), aTop.Y()).GetRed()), 70);
        // Red comes only from the white below. With the bar's 20 rows, 3 rows down gives about 38
        // and 16 rows down about 204; the limits of 70 and 170 leave room for smoothing and for
        // the rounding of the turned points.
        EXPECT_GT(int(at(aBottom.X(), aBottom.Y()).GetRed()), 170);
        // Blue and white both have full blue, so any mix of them keeps 255. A lower value would
        // mean that some other colour, such as a black background, had been mixed in.
        EXPECT_EQ(int(at(aTop.X(), aTop.Y()).GetBlue()), 255);
    }

    // The view shows a corner of the turned bar's bound that the bar does not reach.
    maObjects.clear();
    maDevice.SetMapMode(MapMode(MAP_PIXEL, Point(-300, -300), Fraction(1, 1), Fraction(1, 1)));
    // The view shows units 300 to 399 in both directions. The bar, turned by 45 degrees, runs from
    // the lower left to the upper right, with its ends near (-353, 358) and (353, -348), so its
    // bound reaches into the lower right corner while the bar itself passes far from it.
    QdrRectObj& rBar = rect(Rectangle(-500, 0, 500, 10));
    rBar.SetMergedItem(XFillColorItem(rtl::OUString(), Color(0, 0, 255)));
    rBar.SetMergedItem(XFillFloatTransparenceItem(rtl::OUString(), aFade, true));
    const double f = 4500 * M_PI / 18000.0;
    rBar.NbcRotate(Point(0, 5), 4500, std::sin(f), std::cos(f));
    // Makes sure of the premise. If the point were outside the bound, white at that pixel would
    // prove nothing about the painting of the turned bar. It is the point that pixel (50, 50)
    // shows.
    ASSERT_TRUE(rBar.GetSnapRect().IsInside(Point(350, 350)));
    paint();
    EXPECT_COLOUR(50, 50, WHITE);
}

TEST_F(FillPaint, OddAttributesPaintWithoutHarm)
{
    Bitmap aBitmap(Size(2, 2), 24);
    aBitmap.Erase(Color(0, 0, 255));
    XGradient aFine;
    aFine.nStepCount = 65535;
    const struct
    {
        // Each case changes one object that starts as a red rectangle without a line. What is
        // checked is that painting returns and whether the probed pixel got any colour, not which
        // colour it got.
        const char* pName;
        std::function<void(QdrObject&)> aSet;
        bool bDrawn; // at the centre
    } aCases[] = {
        {"a clear fill", [](QdrObject& r) { r.SetMergedItem(XFillTransparenceItem(100)); }, false},
        {"transparence past clear",
         [](QdrObject& r) { r.SetMergedItem(XFillTransparenceItem(250)); }, false},
        {"a gradient of very many steps",
         [&](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_GRADIENT));
             r.SetMergedItem(XFillGradientItem(rtl::OUString(), aFine));
         },
         true},
        {"a hatch without distance",
         [](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_HATCH));
             r.SetMergedItem(XFillHatchItem(rtl::OUString(), XHatch{XHATCH_TRIPLE, BLACK, 0, 0}));
             r.SetMergedItem(XFillBackgroundItem(true));
         },
         true},
        {"a bitmap far larger than the page",
         [&](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_BITMAP));
             r.SetMergedItem(XFillBitmapItem(rtl::OUString(), aBitmap));
             r.SetMergedItem(XFillBmpSizeXItem(1000000000));
             r.SetMergedItem(XFillBmpSizeYItem(-5));
         },
         true},
        {"a dash of no lengths is a solid line",
         [](QdrObject& r)
         {
             r.SetMergedItem(XFillStyleItem(XFILL_NONE));
             r.SetMergedItem(XLineStyleItem(XLINE_DASH));
             r.SetMergedItem(XLineWidthItem(200));
             r.SetMergedItem(XLineDashItem(rtl::OUString(), XDash{XDASH_RECT, 0, 0, 0, 0, 0}));
         },
         true},
        {"a shadow far away",
         [](QdrObject& r)
         {
             r.SetMergedItem(QdrShadowItem(true));
             // The distance is close to the limit of a 32-bit number, so adding it to a coordinate
             // has little room left. The object itself must still be painted.
             r.SetMergedItem(QdrShadowXDistItem(2000000000));
             r.SetMergedItem(QdrShadowTransparenceItem(50));
         },
         true},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        maObjects.clear();
        // A frame round the centre: its line (when there is one) runs through it.
        QdrRectObj& r = rect(Rectangle(50, 0, 150, 99));
        r.SetMergedItem(XFillColorItem(rtl::OUString(), RED));
        c.aSet(r);
        paint();
        EXPECT_EQ(at(50, 50) != WHITE, c.bDrawn) << std::hex << at(50, 50).GetRGBColor();
    }
}

TEST_F(FillPaint, TheTextOfAShadowedObjectCastsAShadow)
{
    const struct
    {
        bool bShadow;
        bool bShadowShown;
        sal_Int32 nTurn; // the shadow lies to the lower right of turned text too
    } aCases[] = {{false, false, 0}, {true, true, 0}, {true, true, 9000}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.bShadow << " " << c.nTurn);
        maObjects.clear();
        QdrRectObj& r = add(new QdrRectObj(OBJ_TEXT, Rectangle(0, 0, 99, 99)));
        // With no fill, the letters are the only thing that can cast the shadow.
        r.SetMergedItem(XFillStyleItem(XFILL_NONE));
        r.SetMergedItem(QvxFontHeightItem(40, 100, EE_CHAR_FONTHEIGHT));
        r.SetMergedItem(QvxColorItem(BLACK, EE_CHAR_COLOR));
        r.SetMergedItem(QdrShadowItem(c.bShadow));
        r.SetMergedItem(QdrShadowColorItem(rtl::OUString(), Color(0, 0, 255)));
        r.SetMergedItem(QdrShadowXDistItem(6));
        r.SetMergedItem(QdrShadowYDistItem(6));
        Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(u"HH");
        r.SetOutlinerParaObject(aOutliner.CreateParaObject());
        if (c.nTurn)
            r.NbcRotate(Point(50, 50), c.nTurn, 1.0, 0.0);
        paint();
        save("fill-textshadow");
        int nBlack = 0, nBlue = 0;
        long nBlackRight = 0, nBlueRight = 0;
        for (long y = 0; y < 100; ++y)
            for (long x = 0; x < 100; ++x)
            {
                const Color a = at(x, y);
                // Only nearly pure pixels are counted. The smoothed edges, where text or shadow
                // mixes with the white page, fall into neither group and cannot move the
                // right-hand limits.
                if (a.GetRed() < 60 && a.GetBlue() < 60)
                {
                    ++nBlack;
                    nBlackRight = std::max(nBlackRight, x);
                }
                else if (a.GetBlue() > 200 && a.GetRed() < 60)
                {
                    ++nBlue;
                    nBlueRight = std::max(nBlueRight, x);
                }
            }
        EXPECT_GT(nBlack, 20);
        // A few stray pixels are let pass: up to 20 blue ones still count as no shadow, and a
        // shadow has to show more than that.
        EXPECT_EQ(nBlue > 20, c.bShadowShown) << nBlue;
        if (c.bShadowShown)
        {
            // The shadow is the text moved by the X distance of 6, so its last column lies 6
            // beyond that of the letters. Those columns are free of text, which could otherwise
            // hide the blue.
            EXPECT_EQ(nBlueRight, nBlackRight + 6) << "the shadow lies to the lower right";
        }
    }
}

TEST(PaintBound, ReachesAsFarAsLinesAndShadowsPaint)
{
    // Declared before the object so that it is destroyed after it.
    QdrModel aModel;
    QdrRectObj aRect(Rectangle(0, 0, 100, 100));
    aRect.SetModel(&aModel);
    aRect.SetMergedItem(XLineWidthItem(20));
    EXPECT_EQ(qdr::PaintBound(aRect.GetMergedItemSet(), aRect.GetCurrentBoundRect()),
              Rectangle(-21, -21, 121, 121));
    aRect.SetMergedItem(QdrShadowItem(true));
    aRect.SetMergedItem(QdrShadowXDistItem(50));
    aRect.SetMergedItem(QdrShadowYDistItem(30));
    // The shadow only adds to the sides it falls on: 121 + 50 = 171 on the right and 121 + 30 =
    // 151 at the bottom. The left and top sides stay as the object and its line set them.
    EXPECT_EQ(qdr::PaintBound(aRect.GetMergedItemSet(), aRect.GetCurrentBoundRect()),
              Rectangle(-21, -21, 171, 151));
}

// Every fill and line kind on one page at three quarters of its size, for a person to look at
// (quor_fill_sampler.png in the test's temporary folder); each object must have drawn something.
TEST(FillSampler, EveryKindDrawsOnThePage)
{
    QdrModel aModel;
    std::vector<std::unique_ptr<QdrObject>> aObjects;
    // Cells of 4 x 3.5 cm, seven in a row.
    auto cell = [](int nColumn, int nRow)
    { return Rectangle(Point(nColumn * 4000 + 300, nRow * 3500 + 300), Size(3400, 2900)); };
    // Hides nothing of the line, unlike the fixture's add(): objects keep their default line
    // style, here in black. The order of adding is the order of painting, and also the number that
    // a failure at the end reports.
    auto add = [&](QdrObject* pObj) -> QdrObject&
    {
        pObj->SetModel(&aModel);
        pObj->SetMergedItem(XLineColorItem(rtl::OUString(), Color(COL_BLACK)));
        aObjects.emplace_back(pObj);
        return *pObj;
    };
    auto filled = [&](int nColumn, int nRow, XFillStyle eStyle) -> QdrObject&
    {
        QdrObject& r = add(new QdrRectObj(cell(nColumn, nRow)));
        r.SetMergedItem(XFillStyleItem(eStyle));
        return r;
    };
    const XGradientStyle aStyles[] = {XGRAD_LINEAR,     XGRAD_AXIAL,  XGRAD_RADIAL,
                                      XGRAD_ELLIPTICAL, XGRAD_SQUARE, XGRAD_RECT};
    for (int i = 0; i < 6; ++i)
    {
        XGradient g;
        g.eStyle = aStyles[i];
        g.aStartColor = Color(0x00, 0x33, 0x99);
        g.aEndColor = Color(0xFF, 0xCC, 0x33);
        // Tenths of a degree, so the six styles are turned by 0, 15, 30, 45, 60 and 75 degrees.
        g.nAngle = sal_uInt16(i * 150);
        g.nBorder = i == 5 ? 20 : 0;
        filled(i, 0, XFILL_GRADIENT).SetMergedItem(XFillGradientItem(rtl::OUString(), g));
    }
    XGradient aStepped;
    aStepped.nStepCount = 6;
    filled(6, 0, XFILL_GRADIENT).SetMergedItem(XFillGradientItem(rtl::OUString(), aStepped));
    const XHatchStyle aHatches[] = {XHATCH_SINGLE, XHATCH_DOUBLE, XHATCH_TRIPLE};
    for (int i = 0; i < 3; ++i)
    {
        // The angles are 0, 30 and 60 degrees, and the lines are 1.5 mm apart. All three get a
        // fill colour, but only the middle one asks for it as a background.
        QdrObject& r = filled(i, 1, XFILL_HATCH);
        r.SetMergedItem(XFillHatchItem(rtl::OUString(),
                                       XHatch{aHatches[i], Color(0xCC, 0x00, 0x00), 150, 300 * i}));
        r.SetMergedItem(XFillBackgroundItem(i == 1));
        r.SetMergedItem(XFillColorItem(rtl::OUString(), Color(0xFF, 0xFF, 0xCC)));
    }
    Bitmap aChecker(Size(8, 8), 24);
    {
        Bitmap::ScopedWriteAccess pAcc(aChecker);
        // The two comparisons differ in the top right and bottom left quarters, which become
        // green; the other two are light grey. The large quarters make a turned or shifted tile
        // easy to see on the page.
        for (long y = 0; y < 8; ++y)
            for (long x = 0; x < 8; ++x)
                pAcc->SetPixel(y, x,
                               (x < 4) != (y < 4) ? BitmapColor(0x33, 0x99, 0x33)
                                                  : BitmapColor(0xEE, 0xEE, 0xEE));
    }
    const struct
    {
        bool bTile, bStretch;
        sal_uInt16 nRowOffset;
    } aBitmaps[] = {{true, false, 0}, {false, true, 0}, {false, false, 0}, {true, false, 50}};
    for (int i = 0; i < 4; ++i)
    {
        QdrObject& r = filled(3 + i, 1, XFILL_BITMAP);
        r.SetMergedItem(XFillBitmapItem(rtl::OUString(), aChecker));
        r.SetMergedItem(XFillBmpTileItem(aBitmaps[i].bTile));
        r.SetMergedItem(XFillBmpStretchItem(aBitmaps[i].bStretch));
        r.SetMergedItem(XFillBmpSizeXItem(1000));
        r.SetMergedItem(XFillBmpSizeYItem(1000));
        r.SetMergedItem(XFillBmpTileOffsetXItem(aBitmaps[i].nRowOffset));
    }
    // Lines: hairline, wide, dashes of each style, and the three joints on a zigzag.
    const struct
    {
        // In the fourth line the dot has no length and so is as long as the line is wide, 150. In
        // the last, the lengths are percentages of the width of 80: dots of 240, dashes of 720 and
        // gaps of 240.
        long nWidth;
        XLineStyle eStyle;
        XDash aDash;
    } aLines[] = {{0, XLINE_SOLID, {}},
                  {150, XLINE_SOLID, {}},
                  {100, XLINE_DASH, {XDASH_RECT, 2, 100, 1, 400, 150}},
                  {150, XLINE_DASH, {XDASH_ROUND, 1, 0, 0, 0, 300}},
                  {80, XLINE_DASH, {XDASH_RECTRELATIVE, 1, 300, 1, 900, 300}}};
    for (int i = 0; i < 5; ++i)
    {
        const Rectangle r = cell(0, 2);
        // The five lines start 300 below the top of the cell and are 550 apart, so the last is at
        // 2500 of the cell's 2900. They run on through the next column, which is why the zigzags
        // start in column 2.
        const long y = r.Top() + 300 + i * 550;
        QdrObject& rLine = add(new QdrPathObj(Point(r.Left(), y), Point(r.Right() + 4000, y)));
        rLine.SetMergedItem(XLineStyleItem(aLines[i].eStyle));
        rLine.SetMergedItem(XLineWidthItem(aLines[i].nWidth));
        rLine.SetMergedItem(XLineDashItem(rtl::OUString(), aLines[i].aDash));
    }
    const XLineJoint aJoints[] = {XLINEJOINT_MITER, XLINEJOINT_ROUND, XLINEJOINT_BEVEL};
    for (int i = 0; i < 3; ++i)
    {
        const Rectangle r = cell(2 + i, 2);
        Polygon aZigzag;
        aZigzag.Insert(POLY_APPEND, Point(r.Left() + 300, r.Bottom() - 300));
        aZigzag.Insert(POLY_APPEND, Point(r.Left() + 1200, r.Top() + 300));
        aZigzag.Insert(POLY_APPEND, Point(r.Left() + 2100, r.Bottom() - 300));
        aZigzag.Insert(POLY_APPEND, Point(r.Right() - 300, r.Top() + 300));
        QdrObject& rZigzag = add(new QdrPathObj(OBJ_PLIN, PolyPolygon(aZigzag)));
        rZigzag.SetMergedItem(XLineWidthItem(300));
        rZigzag.SetMergedItem(XLineJointItem(aJoints[i]));
        rZigzag.SetMergedItem(XLineColorItem(rtl::OUString(), Color(0x33, 0x66, 0x99)));
    }
    // Line ends: an arrow at the end, centred ones at both ends, on an arc too.
    const PolyPolygon aArrow(polyline({Point(10, 0), Point(0, 30), Point(20, 30)}));
    for (int i = 0; i < 2; ++i)
    {
        const Rectangle r = cell(5 + i, 2);
        QdrObject& rLine = i == 0 ? add(new QdrPathObj(Point(r.Left() + 200, r.Bottom() - 200),
                                                       Point(r.Right() - 200, r.Top() + 200)))
                                  : add(new QdrCircObj(OBJ_CARC, r, 0, 18000));
        rLine.SetMergedItem(XLineWidthItem(60));
        rLine.SetMergedItem(XLineEndItem(rtl::OUString(), aArrow));
        rLine.SetMergedItem(XLineEndWidthItem(400));
        rLine.SetMergedItem(XLineStartItem(rtl::OUString(), aArrow));
        rLine.SetMergedItem(XLineStartWidthItem(300));
        rLine.SetMergedItem(XLineStartCenterItem(i == 1));
    }
    // Transparency over a black bar, and shadows.
    add(new QdrRectObj(Rectangle(Point(300, 11000), Size(27400, 800))))
        .SetMergedItem(XFillColorItem(rtl::OUString(), Color(COL_BLACK)));
    {
        // The black bar was added just before, and objects are painted in the order of adding, so
        // it lies under everything in this row. That gives the transparent fills and the line
        // something to show through.
        QdrObject& r = filled(0, 3, XFILL_SOLID);
        r.SetMergedItem(XFillColorItem(rtl::OUString(), Color(0xFF, 0x66, 0x00)));
        r.SetMergedItem(XFillTransparenceItem(50));
        XGradient aFade;
        aFade.eStyle = XGRAD_RADIAL;
        // The other way round from the fades above: the gradient starts clear and ends opaque.
        aFade.aStartColor = Color(COL_WHITE);
        aFade.aEndColor = Color(COL_BLACK);
        QdrObject& rFade = filled(1, 3, XFILL_GRADIENT);
        rFade.SetMergedItem(XFillFloatTransparenceItem(rtl::OUString(), aFade, true));
        // The line is 400 wide about y = 11400, so it lies wholly within the bar, which reaches
        // from 11000 to 11800.
        QdrObject& rLine =
            add(new QdrPathObj(Point(cell(2, 3).Left(), 11400), Point(cell(2, 3).Right(), 11400)));
        rLine.SetMergedItem(XLineWidthItem(400));
        rLine.SetMergedItem(XLineColorItem(rtl::OUString(), Color(0x00, 0x99, 0xFF)));
        rLine.SetMergedItem(XLineTransparenceItem(60));
    }
    for (int i = 0; i < 4; ++i)
    {
        // Rectangles and sectors from 45 to 315 degrees take turns. The first of each kind has an
        // opaque shadow and the second a half transparent one; only the second rectangle has
        // rounded corners.
        QdrObject& r = i % 2 ? add(new QdrCircObj(OBJ_SECT, cell(3 + i, 3), 4500, 31500))
                             : add(new QdrRectObj(cell(3 + i, 3)));
        r.SetMergedItem(XFillColorItem(rtl::OUString(), Color(0x99, 0xCC, 0xFF)));
        r.SetMergedItem(QdrShadowItem(true));
        r.SetMergedItem(QdrShadowXDistItem(250));
        r.SetMergedItem(QdrShadowYDistItem(250));
        r.SetMergedItem(QdrShadowTransparenceItem(i < 2 ? 0 : 50));
        r.SetMergedItem(QdrEckenradiusItem(i == 2 ? 600 : 0));
    }
    // Turned: a gradient, a hatch and a bitmap turn with their objects.
    const XFillStyle aTurnedFills[] = {XFILL_GRADIENT, XFILL_HATCH, XFILL_BITMAP};
    for (int i = 0; i < 3; ++i)
    {
        const Rectangle r = cell(i, 4);
        QdrObject& rTurned = i == 1 ? add(new QdrCircObj(OBJ_CIRC, r)) : add(new QdrRectObj(r));
        // Gradient, hatch and bitmap are all set on each of the three objects below, and the fill
        // style chooses the one that is painted.
        rTurned.SetMergedItem(XFillStyleItem(aTurnedFills[i]));
        rTurned.SetMergedItem(XFillBitmapItem(rtl::OUString(), aChecker));
        rTurned.SetMergedItem(XFillBmpSizeXItem(1000));
        rTurned.SetMergedItem(XFillBmpSizeYItem(1000));
        XGradient g;
        g.aStartColor = Color(0x99, 0x00, 0x66);
        rTurned.SetMergedItem(XFillGradientItem(rtl::OUString(), g));
        rTurned.SetMergedItem(
            XFillHatchItem(rtl::OUString(), XHatch{XHATCH_DOUBLE, Color(COL_BLACK), 200, 0}));
        const double f = 3000 * M_PI / 18000.0;
        rTurned.NbcRotate(r.Center(), 3000, std::sin(f), std::cos(f));
    }

    VirtualDevice aDev;
    aDev.SetOutputSizePixel(Size(800, 600));
    aDev.SetFillColor(Color(COL_WHITE));
    aDev.SetLineColor();
    // Drawn before the map mode is set, so 800 by 600 are pixels and the whole page turns white.
    // Afterwards they would be hundredths of a millimetre. Clearing the line colour first keeps a
    // border from being drawn, which the search for coloured pixels would find.
    aDev.DrawRect(Rectangle(Point(0, 0), Size(800, 600)));
    aDev.SetMapMode(MapMode(MAP_100TH_MM, Point(0, 0), Fraction(3, 4), Fraction(3, 4)));
    for (const auto& p : aObjects)
        QdrPaintObject(aDev, *p, QdrPaintInfo());
    // With mapping off the page is fetched in pixels. It has to be switched on again below,
    // because LogicToPixel needs it to find where each object lies.
    aDev.EnableMapMode(false);
    Bitmap aPage = aDev.GetBitmap(Point(0, 0), Size(800, 600));
    EXPECT_TRUE(WriteBitmapToPNG(
        aPage,
        rtl::OUString::createFromAscii((::testing::TempDir() + "quor_fill_sampler.png").c_str())));
    aDev.EnableMapMode(true);
    Bitmap::ScopedReadAccess pAcc(aPage);
    for (size_t n = 0; n < aObjects.size(); ++n)
    {
        const Rectangle aPixels = aDev.LogicToPixel(aObjects[n]->GetCurrentBoundRect());
        bool bDrawn = false;
        // The bound is cut to the page before the pixels are read, since an object may reach past
        // it. The search ends at the first pixel that is not white; an object wholly off the page
        // leaves nothing to search and is reported as not drawn.
        for (long y = std::max(0L, aPixels.Top()); !bDrawn && y <= std::min(599L, aPixels.Bottom());
             ++y)
            for (long x = std::max(0L, aPixels.Left());
                 !bDrawn && x <= std::min(799L, aPixels.Right()); ++x)
                bDrawn = pAcc->GetColor(y, x) != BitmapColor(0xFF, 0xFF, 0xFF);
        EXPECT_TRUE(bDrawn) << "object " << n << " drew nothing";
    }
}
