/*
 * Checks the conversion between logic units and pixels, and between two logic units, against
 * results worked out beforehand. Most cases hand the map mode to the conversion as an argument;
 * the rectangle test sets it on the device instead. Without SetReferenceDPI a virtual device works
 * at 96 dots per inch, which the expected numbers of the later tests rely on.
 */
#include <guikit/virdev.hxx>

#include <gtest/gtest.h>

namespace
{
struct L2PCase
{
    MapMode aMap;
    sal_Int32 nDPI;
    Point aLogic;
    Point aPixel;
};

// Expected values worked out by hand: pixel = round((logic + origin) * scale * dpi / units per
// inch).
TEST(MapModeTest, LogicToPixelTable)
{
    // The rows with origin and scale work out as follows. x: (5080 - 2540) / 2 = 1270, half an
    // inch, 48 pixels; y: 2540 / 2 = 1270, also 48. In the last row 72 points * 3 = 216 points,
    // 288 pixels, and 72 / 3 = 24 points, 32 pixels. MAP_APPFONT has different horizontal and
    // vertical steps: 4 becomes 6, but 8 becomes 16.
    const L2PCase aCases[] = {
        {MapMode(MAP_100TH_MM), 96, Point(2540, 5080), Point(96, 192)},
        {MapMode(MAP_100TH_MM), 96, Point(13, -13), Point(0, 0)},  // 0.49 px rounds to 0
        {MapMode(MAP_100TH_MM), 96, Point(14, -14), Point(1, -1)}, // 0.53 px, away from 0
        {MapMode(MAP_TWIP), 96, Point(1440, 15), Point(96, 1)},
        {MapMode(MAP_POINT), 96, Point(72, 36), Point(96, 48)},
        {MapMode(MAP_INCH), 600, Point(2, 1), Point(1200, 600)},
        {MapMode(MAP_MM), 96, Point(254, 0), Point(960, 0)},
        {MapMode(MAP_CM), 96, Point(254, 0), Point(9600, 0)},
        {MapMode(MAP_1000TH_INCH), 96, Point(1000, 500), Point(96, 48)},
        {MapMode(MAP_PIXEL), 96, Point(-5, 7), Point(-5, 7)},
        {MapMode(MAP_APPFONT), 96, Point(4, 8), Point(6, 16)},
        // origin is added before scaling; scale 1/2 halves
        {MapMode(MAP_100TH_MM, Point(-2540, 0), Fraction(1, 2), Fraction(1, 2)), 96,
         Point(5080, 2540), Point(48, 48)},
        {MapMode(MAP_POINT, Point(0, 0), Fraction(3, 1), Fraction(1, 3)), 96, Point(72, 72),
         Point(288, 32)},
    };
    for (const L2PCase& c : aCases)
    {
        VirtualDevice aDev;
        // Set before converting, since the result depends on it: 2 inches are 1200 pixels at 600
        // DPI but would be 192 at 96.
        aDev.SetReferenceDPI(c.nDPI, c.nDPI);
        EXPECT_EQ(aDev.LogicToPixel(c.aLogic, c.aMap), c.aPixel)
            << "unit " << c.aMap.GetMapUnit() << " at " << c.aLogic;
    }
}

TEST(MapModeTest, PixelToLogicInvertsOnWholePixels)
{
    VirtualDevice aDev;
    const MapMode aMaps[] = {
        MapMode(MAP_100TH_MM), MapMode(MAP_TWIP), MapMode(MAP_POINT),
        MapMode(MAP_100TH_MM, Point(-1270, 635), Fraction(3, 2), Fraction(2, 3))};
    for (const MapMode& rMap : aMaps)
        for (long nPix : {-97L, -1L, 0L, 1L, 37L, 1000L})
        {
            // The trip starts from pixels because they are the values that must come back. In
            // points, pixel 37 is 27.75, rounded to 28, which is 37.33 pixels and so 37 again;
            // cutting off instead of rounding would give 27 and end at 36.
            const Point aLogic = aDev.PixelToLogic(Point(nPix, nPix), rMap);
            EXPECT_EQ(aDev.LogicToPixel(aLogic, rMap), Point(nPix, nPix))
                << rMap.GetMapUnit() << " " << nPix;
        }
}

TEST(MapModeTest, RectanglesKeepEmptySides)
{
    VirtualDevice aDev;
    aDev.SetMapMode(MapMode(MAP_100TH_MM));
    // A size of zero makes the rectangle empty. Conversion must move its corner and still leave it
    // empty, not turn it into a rectangle one pixel wide.
    const Rectangle aEmpty(Point(2540, 2540), Size(0, 0));
    const Rectangle aPix = aDev.LogicToPixel(aEmpty);
    EXPECT_TRUE(aPix.IsEmpty());
    EXPECT_EQ(aPix.TopLeft(), Point(96, 96));
    // Corner coordinates are converted as points: 254 is 9.6 pixels, rounded to 10.
    EXPECT_EQ(aDev.LogicToPixel(Rectangle(0, 0, 2540, 254)), Rectangle(0, 0, 96, 10));
}

TEST(MapModeTest, LogicToLogicBetweenUnits)
{
    // No device takes part, so a pixel counts as 1/96 inch here: 96 pixels make one inch.
    struct Case
    {
        long nValue;
        MapUnit eFrom;
        MapUnit eTo;
        long nExpected;
    } const aCases[] = {
        {1440, MAP_TWIP, MAP_100TH_MM, 2540},
        {2540, MAP_100TH_MM, MAP_POINT, 72},
        {1, MAP_INCH, MAP_TWIP, 1440},
        {100, MAP_POINT, MAP_TWIP, 2000},
        {1, MAP_TWIP, MAP_100TH_MM, 2}, // 1.76 rounds up
        {-1, MAP_TWIP, MAP_100TH_MM, -2},
        {96, MAP_PIXEL, MAP_INCH, 1},
        {1000, MAP_100TH_MM, MAP_100TH_MM, 1000},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(OutputDevice::LogicToLogic(c.nValue, c.eFrom, c.eTo), c.nExpected)
            << c.nValue << " " << c.eFrom << "->" << c.eTo;

    // With map modes: origins and scales of both sides apply.
    const MapMode aSrc(MAP_POINT, Point(10, 0), Fraction(2, 1), Fraction(1, 1));
    const MapMode aDst(MAP_TWIP, Point(0, -100), Fraction(1, 1), Fraction(1, 2));
    // x: (26 + 10) * 2 = 72 points = 1440 twips, and the target leaves x alone. y: 5 points = 100
    // twips; dividing by the target scale 1/2 gives 200, and subtracting its origin of -100 gives
    // 300.
    EXPECT_EQ(OutputDevice::LogicToLogic(Point(26, 5), aSrc, aDst), Point(1440, 300));
}

TEST(MapModeTest, InvalidScaleMapsToZeroWithoutCrashing)
{
    VirtualDevice aDev;
    // The x scale has a zero denominator and the y scale is zero, so one axis fails in each way.
    // Both directions have to answer 0 instead of dividing by zero.
    const MapMode aBroken(MAP_100TH_MM, Point(0, 0), Fraction(1, 0), Fraction(0, 1));
    EXPECT_EQ(aDev.LogicToPixel(Point(1000, 1000), aBroken), Point(0, 0));
    EXPECT_EQ(aDev.PixelToLogic(Point(1000, 1000), aBroken), Point(0, 0));
}
} // namespace
