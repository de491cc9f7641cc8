/*
 * Checks which pixels drawing calls colour, mostly by probing points just inside and just outside
 * a shape. A test draws on a Canvas or rasterizes a metafile, then reads single pixels from the
 * device or from a bitmap taken from it. Untouched pixels are white. Shape tests mostly switch the
 * outline off first so that the fill alone decides the edge. Later tests cover state changed while
 * output is disabled, antialiasing, and agreement between the device's pixels and its bitmap.
 */
#include <guikit/bitmap.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/mtfraster.hxx>
#include <guikit/virdev.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
const Color aWhite(COL_WHITE);
const Color aRed(COL_LIGHTRED);
const Color aBlue(COL_LIGHTBLUE);

// A virtual device of a given pixel size, 20 x 20 unless stated.
struct Canvas
{
    VirtualDevice aDev;
    explicit Canvas(long nW = 20, long nH = 20) { aDev.SetOutputSizePixel(Size(nW, nH)); }
    // GetPixel takes logic coordinates, so x and y are pixels just as long as no map mode is in
    // effect. Tests that set one switch it off or convert the point first.
    Color at(long x, long y) const { return aDev.GetPixel(Point(x, y)); }
};

// Reads one pixel of a bitmap, opening and closing an access for it.
Color pixel(Bitmap& rBmp, long x, long y)
{
    Bitmap::ScopedReadAccess pAcc(rBmp);
    // The accessor takes the row first, so y comes before x.
    const BitmapColor c = pAcc->GetColor(y, x);
    return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
}

TEST(RasterTest, FilledRectangleCoversItsInclusivePixels)
{
    Canvas c;
    // No outline, so the edge pixels show the fill itself.
    c.aDev.SetLineColor();
    c.aDev.SetFillColor(aRed);
    // Both corners belong to the rectangle: it covers columns 2 to 5 and rows 3 to 7. The white
    // probes lie next to that range.
    c.aDev.DrawRect(Rectangle(2, 3, 5, 7));
    struct Probe
    {
        long x, y;
        Color aColor;
    } const aProbes[] = {
        {2, 3, aRed},   {5, 7, aRed},   {2, 7, aRed},   {5, 3, aRed},   {3, 5, aRed},
        {1, 3, aWhite}, {6, 7, aWhite}, {2, 2, aWhite}, {5, 8, aWhite}, {0, 0, aWhite},
    };
    for (const Probe& p : aProbes)
        EXPECT_EQ(c.at(p.x, p.y), p.aColor) << p.x << "," << p.y;
}

TEST(RasterTest, OutlinedRectangleAndLine)
{
    Canvas c;
    c.aDev.SetLineColor(aBlue);
    c.aDev.SetFillColor();
    c.aDev.DrawRect(Rectangle(2, 2, 8, 6));
    EXPECT_EQ(c.at(2, 2), aBlue);
    EXPECT_EQ(c.at(8, 6), aBlue);
    EXPECT_EQ(c.at(5, 2), aBlue);
    EXPECT_EQ(c.at(2, 4), aBlue);
    EXPECT_EQ(c.at(5, 4), aWhite); // inside stays unfilled
    EXPECT_EQ(c.at(9, 6), aWhite);

    c.aDev.SetLineColor(aRed);
    // Both end points are painted and the line is one pixel high, so column 10 and rows 11 and 13
    // stay white.
    c.aDev.DrawLine(Point(0, 12), Point(9, 12));
    for (long x = 0; x <= 9; ++x)
        EXPECT_EQ(c.at(x, 12), aRed) << x;
    EXPECT_EQ(c.at(10, 12), aWhite);
    EXPECT_EQ(c.at(3, 11), aWhite);
    EXPECT_EQ(c.at(3, 13), aWhite);
}

TEST(RasterTest, EllipseAndPolygon)
{
    Canvas c(30, 30);
    c.aDev.SetLineColor();
    c.aDev.SetFillColor(aRed);
    c.aDev.DrawEllipse(Rectangle(0, 0, 19, 19));
    EXPECT_EQ(c.at(10, 10), aRed);
    EXPECT_EQ(c.at(10, 1), aRed);
    EXPECT_EQ(c.at(0, 0), aWhite); // corners of the box are outside
    EXPECT_EQ(c.at(19, 19), aWhite);

    // The slanted side runs where x + y = 49: (22, 22) with a sum of 44 is inside, (28, 28) with
    // 56 is outside.
    Polygon aTriangle(3);
    aTriangle[0] = Point(20, 20);
    aTriangle[1] = Point(29, 20);
    aTriangle[2] = Point(20, 29);
    c.aDev.SetFillColor(aBlue);
    c.aDev.DrawPolygon(aTriangle);
    EXPECT_EQ(c.at(22, 22), aBlue);
    EXPECT_EQ(c.at(28, 28), aWhite);
}

TEST(RasterTest, MapModeScalesDrawing)
{
    Canvas c(200, 200);
    c.aDev.SetMapMode(MapMode(MAP_100TH_MM));
    c.aDev.SetLineColor();
    c.aDev.SetFillColor(aRed);
    // One inch is 96 pixels.
    c.aDev.DrawRect(Rectangle(Point(0, 0), Size(2540, 1270)));
    // The rectangle is 96 x 48 pixels, so (95, 47) is its last pixel. The outside point keeps a
    // small distance to allow for rounding. Both are converted because GetPixel expects logic
    // units here.
    const Point aInside = c.aDev.PixelToLogic(Point(95, 47));
    const Point aOutside = c.aDev.PixelToLogic(Point(98, 49));
    EXPECT_EQ(c.aDev.GetPixel(aInside), aRed);
    EXPECT_EQ(c.aDev.GetPixel(aOutside), aWhite);
}

TEST(RasterTest, DrawingWithTheMapModeSwitchedOffIsInPixels)
{
    Canvas c(200, 200);
    c.aDev.SetMapMode(MapMode(MAP_100TH_MM));
    c.aDev.SetLineColor();
    c.aDev.SetFillColor(aRed);
    // With the map mode off, 10 means ten pixels; as 1/100 mm it would be less than half a pixel.
    // The mode itself is kept for switching on again.
    c.aDev.EnableMapMode(false);
    c.aDev.DrawRect(Rectangle(Point(0, 0), Size(10, 10))); // pixels, not 1/100 mm
    c.aDev.EnableMapMode(true);
    c.aDev.SetFillColor(aBlue);
    c.aDev.DrawRect(Rectangle(Point(5080, 5080), Size(2540, 2540))); // from pixel 192 on
    // Switched off for the probes, since at() is given pixels.
    c.aDev.EnableMapMode(false);
    EXPECT_EQ(c.at(9, 9), aRed);
    EXPECT_EQ(c.at(10, 10), aWhite);
    EXPECT_EQ(c.at(195, 195), aBlue);
    EXPECT_EQ(c.at(190, 190), aWhite);
}

TEST(RasterTest, ClipRegionAndPushPop)
{
    Canvas c;
    // Saves the clip and the fill colour but not the line colour, so the outline switched off
    // below stays off after Pop.
    c.aDev.Push(PUSH_CLIPREGION | PUSH_FILLCOLOR);
    c.aDev.IntersectClipRegion(Rectangle(5, 5, 9, 9));
    c.aDev.SetLineColor();
    c.aDev.SetFillColor(aRed);
    // Covers the whole canvas; the clip leaves just columns and rows 5 to 9 painted.
    c.aDev.DrawRect(Rectangle(0, 0, 19, 19));
    c.aDev.Pop();
    EXPECT_EQ(c.at(5, 5), aRed);
    EXPECT_EQ(c.at(9, 9), aRed);
    EXPECT_EQ(c.at(4, 5), aWhite);
    EXPECT_EQ(c.at(10, 9), aWhite);
    // After Pop: no clip and the old (white) fill colour.
    c.aDev.SetLineColor(aBlue);
    c.aDev.DrawRect(Rectangle(12, 12, 16, 16));
    EXPECT_EQ(c.at(12, 12), aBlue);
    EXPECT_EQ(c.at(14, 14), aWhite);
}

TEST(RasterTest, BitmapsAreScaledPixelExactly)
{
    Bitmap aBmp(Size(2, 2), 24);
    {
        // Kept in its own block so that the write access has ended before the bitmap is drawn.
        // SetPixel takes the row first.
        Bitmap::ScopedWriteAccess pAcc(aBmp);
        pAcc->SetPixel(0, 0, BitmapColor(aRed));
        pAcc->SetPixel(0, 1, BitmapColor(aBlue));
        pAcc->SetPixel(1, 0, BitmapColor(aBlue));
        pAcc->SetPixel(1, 1, BitmapColor(aRed));
    }
    Canvas c;
    // Doubling 2 x 2 to 4 x 4 turns a source pixel into a block of 2 x 2. Colours must not blend:
    // (5, 5) is still the red of the first pixel and (6, 4) the blue of its neighbour.
    c.aDev.DrawBitmap(Point(4, 4), Size(4, 4), aBmp);
    EXPECT_EQ(c.at(4, 4), aRed);
    EXPECT_EQ(c.at(5, 5), aRed);
    EXPECT_EQ(c.at(6, 4), aBlue);
    EXPECT_EQ(c.at(4, 6), aBlue);
    EXPECT_EQ(c.at(7, 7), aRed);
    EXPECT_EQ(c.at(8, 8), aWhite);
}

TEST(RasterTest, TextInksInsideItsBounds)
{
    Canvas c(120, 60);
    Font aFont(rtl::OUString(u"Liberation Sans"), Size(0, 40));
    c.aDev.SetFont(aFont);
    c.aDev.SetTextColor(Color(COL_BLACK));
    const rtl::OUString aText(u"Hg");
    c.aDev.DrawText(Point(10, 45), aText);
    Rectangle aInk;
    ASSERT_TRUE(c.aDev.GetTextBoundRect(aInk, aText));
    // The bounds are relative to the point the text is drawn at, so they are moved there before
    // comparing with canvas pixels.
    aInk.Move(10, 45);
    Bitmap aBmp = c.aDev.GetBitmap(Point(0, 0), Size(120, 60));
    long nDark = 0;
    for (long y = 0; y < 60; ++y)
        for (long x = 0; x < 120; ++x)
            if (pixel(aBmp, x, y).GetLuminance() < 128)
            {
                ++nDark;
                // One pixel of tolerance on each side, for smoothed glyph edges.
                EXPECT_TRUE(x >= aInk.Left() - 1 && x <= aInk.Right() + 1 && y >= aInk.Top() - 1 &&
                            y <= aInk.Bottom() + 1)
                    << x << "," << y << " outside " << aInk;
            }
    // Without this an empty canvas would pass, since no dark pixel would lie outside the bounds.
    EXPECT_GT(nDark, 50);
}

// The longest run of dark pixels along a row below the baseline of text without descenders:
// the underline's, when the font asks for one.
long longestRunBelowTheBaseline(FontUnderline eUnderline)
{
    Canvas c(160, 80);
    Font aFont(rtl::OUString(u"Liberation Sans"), Size(0, 30));
    aFont.SetUnderline(eUnderline);
    c.aDev.SetFont(aFont);
    c.aDev.SetTextColor(Color(COL_BLACK));
    c.aDev.DrawText(Point(10, 40), rtl::OUString(u"mmmm"));
    Bitmap aBmp = c.aDev.GetBitmap(Point(0, 0), Size(160, 80));
    long nLongest = 0;
    // The baseline is at 40, so the search begins one row below it.
    for (long y = 41; y < 52; ++y)
    {
        long nRun = 0;
        for (long x = 0; x < 160; ++x)
        {
            // A light pixel sets the run back to 0, so separate dark spots do not add up to a
            // line.
            nRun = pixel(aBmp, x, y).GetLuminance() < 128 ? nRun + 1 : 0;
            nLongest = std::max(nLongest, nRun);
        }
    }
    return nLongest;
}

TEST(RasterTest, AnUnderlinedFontDrawsALineUnderTheText)
{
    // Measures the text on a device of its own, with the same font but no underline, as the length
    // the line should reach.
    const long nWidth = []
    {
        VirtualDevice aDev;
        aDev.SetFont(Font(rtl::OUString(u"Liberation Sans"), Size(0, 30)));
        return aDev.GetTextWidth(rtl::OUString(u"mmmm"));
    }();
    // Two pixels less than the text width are accepted for the ends of the line.
    EXPECT_GE(longestRunBelowTheBaseline(UNDERLINE_SINGLE), nWidth - 2);
    EXPECT_EQ(longestRunBelowTheBaseline(UNDERLINE_NONE), 0);
}

TEST(RasterTest, MetaFileFillsTheBitmapFromItsPreferredArea)
{
    GDIMetaFile aMtf;
    aMtf.SetPrefMapMode(MapMode(MAP_100TH_MM));
    aMtf.SetPrefSize(Size(1000, 500));
    aMtf.AddAction(new MetaLineColorAction(Color(), false));
    aMtf.AddAction(new MetaFillColorAction(aRed, true));
    aMtf.AddAction(new MetaRectAction(Rectangle(Point(0, 0), Size(500, 500))));

    // 1000 x 500 units go to 40 x 20 pixels, 25 units a pixel. The 500 x 500 rectangle fills
    // columns 0 to 19 over the full height; the probes at 18 and 22 stay clear of its edge.
    Bitmap aBmp = RasterizeMetaFile(aMtf, Size(40, 20));
    ASSERT_EQ(aBmp.GetSizePixel(), Size(40, 20));
    EXPECT_EQ(pixel(aBmp, 0, 0), aRed);
    EXPECT_EQ(pixel(aBmp, 18, 19), aRed);
    EXPECT_EQ(pixel(aBmp, 22, 10), aWhite);
    EXPECT_EQ(pixel(aBmp, 39, 19), aWhite);

    // Same drawing, but what the metafile leaves unpainted becomes transparent instead of white.
    const BitmapEx aEx = RasterizeMetaFileEx(aMtf, Size(40, 20));
    ASSERT_TRUE(aEx.IsTransparent());
    const AlphaMask aAlpha = aEx.GetAlpha();
    EXPECT_EQ(aAlpha.GetTransparency(5, 5), 0);
    // Row 5, column 30: right of the rectangle, so fully transparent. The row comes first here
    // too.
    EXPECT_EQ(aAlpha.GetTransparency(5, 30), 255);

    // A target without width gives an empty bitmap, while a metafile without actions still gives
    // one of the requested size.
    EXPECT_TRUE(RasterizeMetaFile(aMtf, Size(0, 10)).IsEmpty());
    EXPECT_TRUE(RasterizeMetaFile(GDIMetaFile(), Size(10, 10)).GetSizePixel() == Size(10, 10));
}

TEST(RasterTest, EpsActionShowsItsSubstitute)
{
    GDIMetaFile aSubst;
    aSubst.SetPrefMapMode(MapMode(MAP_PIXEL));
    aSubst.SetPrefSize(Size(10, 10));
    aSubst.AddAction(new MetaLineColorAction(Color(), false));
    aSubst.AddAction(new MetaFillColorAction(aBlue, true));
    aSubst.AddAction(new MetaRectAction(Rectangle(0, 0, 9, 9)));
    Canvas c;
    // The link holds no data, so what appears must come from the substitute, placed on pixels 5 to
    // 14.
    c.aDev.DrawEPS(Point(5, 5), Size(10, 10), GfxLink(), &aSubst);
    EXPECT_EQ(c.at(5, 5), aBlue);
    EXPECT_EQ(c.at(14, 14), aBlue);
    EXPECT_EQ(c.at(15, 15), aWhite);
    EXPECT_EQ(c.at(4, 4), aWhite);
}
// A pixel and the colour expected there, for tests that check a whole sequence of drawing steps at
// the end.
struct Probe
{
    long x, y;
    Color aColor;
};

void expectPixels(const Canvas& c, std::initializer_list<Probe> aProbes)
{
    for (const Probe& p : aProbes)
        EXPECT_EQ(c.at(p.x, p.y), p.aColor) << p.x << "," << p.y;
}

// State set while output is disabled, and pushes made or popped then, hold for what is painted
// once output is enabled again.
TEST(RasterTest, PopAfterEraseKeepsThePaintedContentBalanced)
{
    const Color aGreen(COL_LIGHTGREEN);
    Canvas c;
    c.aDev.SetLineColor();
    c.aDev.SetFillColor(aBlue);
    c.aDev.DrawRect(Rectangle(0, 0, 1, 1));
    // Erasing drops the painted pushes; popping one afterwards must not unbalance the content.
    c.aDev.Push(PUSH_FILLCOLOR);
    c.aDev.SetFillColor(aGreen);
    // Clears what was painted, so (0, 0) turns white, but leaves the current green fill and the
    // open push alone. The Pop below still has to bring back blue.
    c.aDev.Erase();
    c.aDev.DrawRect(Rectangle(6, 0, 7, 1));
    c.aDev.Pop();
    c.aDev.DrawRect(Rectangle(8, 0, 9, 1));

    expectPixels(c, {
                        {0, 0, aWhite},
                        {6, 0, aGreen},
                        {7, 1, aGreen},
                        {8, 0, aBlue},
                        {9, 1, aBlue},
                        {10, 0, aWhite},
                    });
}

TEST(RasterTest, StateChangedWithOutputDisabledHoldsWhenPaintingResumes)
{
    const Color aGreen(COL_LIGHTGREEN);
    Canvas c;
    c.aDev.SetLineColor();
    c.aDev.SetFillColor(aRed);
    c.aDev.DrawRect(Rectangle(0, 0, 1, 1));
    c.aDev.EnableOutput(false);
    // Saves red while nothing is painted. The blue set next must show once output is on, and Pop
    // must bring red back although its push was made with output disabled.
    c.aDev.Push(PUSH_FILLCOLOR);
    c.aDev.SetFillColor(aBlue);
    c.aDev.EnableOutput(true);
    c.aDev.DrawRect(Rectangle(2, 0, 3, 1));
    c.aDev.Pop();
    c.aDev.DrawRect(Rectangle(4, 0, 5, 1));
    // The reverse order: pushed while painting, popped further down with output disabled.
    c.aDev.Push(PUSH_FILLCOLOR);
    c.aDev.EnableOutput(false);
    c.aDev.SetFillColor(aGreen);
    c.aDev.SetLineColor(aBlue);
    // A nested pair made and undone with output disabled. It restores the blue outline, so the
    // next rectangle is blue at (6, 0) and green inside at (7, 1).
    c.aDev.Push(PUSH_LINECOLOR);
    c.aDev.SetLineColor(aRed);
    c.aDev.Pop();
    c.aDev.EnableOutput(true);
    c.aDev.DrawRect(Rectangle(6, 0, 8, 2));
    c.aDev.EnableOutput(false);
    c.aDev.Pop();
    c.aDev.EnableOutput(true);
    // The popped push covered the fill colour alone, so the blue outline is still set and has to
    // be switched off here. The fill is red again.
    c.aDev.SetLineColor();
    c.aDev.DrawRect(Rectangle(9, 0, 10, 1));
    // Pushed while the painted content is behind (blue not painted yet), painted inside.
    c.aDev.EnableOutput(false);
    c.aDev.SetFillColor(aBlue);
    c.aDev.EnableOutput(true);
    c.aDev.Push(PUSH_FILLCOLOR);
    c.aDev.SetFillColor(aGreen);
    c.aDev.DrawRect(Rectangle(12, 0, 13, 1));
    // Returns to the blue set while output was disabled, not to the red that was last painted
    // before it.
    c.aDev.Pop();
    c.aDev.DrawRect(Rectangle(14, 0, 15, 1));

    expectPixels(c, {
                        {0, 0, aRed},
                        {2, 0, aBlue},
                        {3, 1, aBlue},
                        {4, 0, aRed},
                        {5, 1, aRed},
                        {6, 0, aBlue},
                        {7, 1, aGreen},
                        {8, 2, aBlue},
                        {9, 0, aRed},
                        {10, 1, aRed},
                        {11, 0, aWhite},
                        {12, 0, aGreen},
                        {14, 0, aBlue},
                        {15, 1, aBlue},
                    });
}

// The colours in a bitmap's row band: two for hard edges, more where edges are smooth.
int shadesOf(Bitmap& rBmp, long nTop, long nBottom)
{
    // Being a set, it counts a colour once however often it occurs. Both rows nTop and nBottom are
    // included.
    std::set<sal_uInt32> aShades;
    for (long y = nTop; y <= nBottom; ++y)
        for (long x = 0; x < rBmp.GetSizePixel().Width(); ++x)
            aShades.insert(pixel(rBmp, x, y).GetRGBColor());
    return int(aShades.size());
}

// Antialiasing smooths slanted and round edges, leaves straight ones on their pixels, holds
// until it is switched off and goes with a recorded metafile into every replay.
TEST(RasterTest, AntialiasingSmoothsSlantedEdgesAndTravelsInTheMetaFile)
{
    // The slanted and round shapes end at row 17 and the rectangle begins at row 22, so the two
    // kinds of edge can be counted in separate bands.
    auto draw = [](OutputDevice& rDev)
    {
        rDev.SetLineColor();
        rDev.SetFillColor(aRed);
        Polygon aTriangle(3);
        aTriangle[0] = Point(2, 2);
        aTriangle[1] = Point(37, 2);
        aTriangle[2] = Point(2, 15);
        rDev.DrawPolygon(aTriangle);
        rDev.DrawEllipse(Rectangle(20, 4, 37, 17));
        rDev.DrawRect(Rectangle(5, 22, 30, 37));
    };
    const struct
    {
        const char* pWhat;
        sal_uInt16 nMode;
        bool bSmooth;
    } aCases[] = {{"hard by default", 0, false},
                  {"smooth when asked", ANTIALIASING_ENABLE_B2DDRAW, true}};
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pWhat);
        Canvas aCanvas(40, 40);
        GDIMetaFile aMtf;
        // Recording begins before the mode is set, so that the mode becomes part of the metafile.
        // The replay starts on a new bitmap and knows nothing else of the canvas.
        aMtf.Record(&aCanvas.aDev);
        aCanvas.aDev.SetAntialiasing(c.nMode);
        EXPECT_EQ(aCanvas.aDev.GetAntialiasing(), c.nMode);
        draw(aCanvas.aDev);
        aMtf.Stop();
        aMtf.SetPrefMapMode(MapMode(MAP_PIXEL));
        aMtf.SetPrefSize(Size(40, 40));
        Bitmap aPainted = aCanvas.aDev.GetBitmap(Point(0, 0), Size(40, 40));
        Bitmap aReplayed = RasterizeMetaFile(aMtf, Size(40, 40));
        for (Bitmap* pBmp : {&aPainted, &aReplayed})
        {
            SCOPED_TRACE(pBmp == &aPainted ? "painted" : "replayed");
            // Hard edges leave exactly red and white. Smooth ones add mixed shades, whose number
            // is not fixed, so a lower bound is enough.
            if (c.bSmooth)
                EXPECT_GT(shadesOf(*pBmp, 0, 19), 6);
            else
                EXPECT_EQ(shadesOf(*pBmp, 0, 19), 2);
            // A rectangle's edges stay on their pixels either way.
            EXPECT_EQ(shadesOf(*pBmp, 22, 37), 2);
            EXPECT_EQ(pixel(*pBmp, 5, 22), aRed);
            EXPECT_EQ(pixel(*pBmp, 30, 37), aRed);
            EXPECT_EQ(pixel(*pBmp, 4, 30), aWhite);
            EXPECT_EQ(pixel(*pBmp, 31, 30), aWhite);
        }
    }
    // Switched off again, what follows has hard edges.
    Canvas aCanvas(40, 40);
    aCanvas.aDev.SetAntialiasing(ANTIALIASING_ENABLE_B2DDRAW);
    // The mode is switched on and off before anything is drawn; the later call has to win.
    aCanvas.aDev.SetAntialiasing(0);
    draw(aCanvas.aDev);
    Bitmap aBmp = aCanvas.aDev.GetBitmap(Point(0, 0), Size(40, 40));
    EXPECT_EQ(shadesOf(aBmp, 0, 19), 2);
}

// The device's pixels and its bitmap show the same drawing, also inside outlines.
TEST(RasterTest, PixelsAgreeWithTheBitmapInsideStrokedOutlines)
{
    Canvas c(40, 40);
    c.aDev.SetLineColor(aBlue);
    // No fill, so a pixel inside a shape should still show the white background.
    c.aDev.SetFillColor();
    // The four shapes have a quarter of the canvas each: ellipse, triangle, rounded rectangle and
    // diamond. The probes below take one point inside and one on the outline of each.
    c.aDev.DrawEllipse(Rectangle(1, 1, 18, 18));
    Polygon aTriangle(3);
    aTriangle[0] = Point(21, 1);
    aTriangle[1] = Point(38, 1);
    aTriangle[2] = Point(21, 18);
    c.aDev.DrawPolygon(aTriangle);
    c.aDev.DrawRect(Rectangle(1, 21, 18, 38), 4, 4);
    PolyPolygon aPolyPoly;
    Polygon aDiamond(4);
    aDiamond[0] = Point(30, 21);
    aDiamond[1] = Point(38, 29);
    aDiamond[2] = Point(30, 38);
    aDiamond[3] = Point(22, 29);
    aPolyPoly.Insert(aDiamond);
    c.aDev.DrawPolyPolygon(aPolyPoly);

    Bitmap aBmp = c.aDev.GetBitmap(Point(0, 0), Size(40, 40));
    const struct
    {
        long x, y;
        Color aColor;
    } PROBES[] = {
        {6, 6, aWhite},  {10, 1, aBlue}, {25, 5, aWhite},  {21, 10, aBlue},
        {6, 33, aWhite}, {1, 30, aBlue}, {30, 29, aWhite}, {30, 21, aBlue},
    };
    for (const auto& p : PROBES)
        EXPECT_EQ(pixel(aBmp, p.x, p.y), p.aColor) << "bitmap " << p.x << "," << p.y;
    // Compares the full 40 x 40 pixels. ASSERT stops at the first difference, which keeps a
    // failure from printing up to 1600 messages.
    for (long y = 0; y < 40; ++y)
        for (long x = 0; x < 40; ++x)
            ASSERT_EQ(c.at(x, y), pixel(aBmp, x, y)) << x << "," << y;
}
} // namespace
