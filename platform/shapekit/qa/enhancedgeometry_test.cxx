// The enhanced geometry of custom shapes: the formula language, the path commands, handles and
// text areas, every preset, bad input drawn as far as it goes, and the painter's pixels of a
// custom shape and of the text in shapes.

#include <shapekit/enhancedgeometry.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Geometry = QdrCustomShapeGeometry;

// Lets a test assemble paths, formulas and file names as std::string and hand them over as UTF-8.
// Literals that need no assembling are written with the u prefix instead.
rtl::OUString u(const std::string& r)
{
    return rtl::OUString::fromUtf8(r);
}

// Builds a shape that has no draw:type, so its outline comes from the given path and not from a
// preset. The view box is 21600 units each way; in RECT a path value of 5400 therefore lands at
// 540.
Geometry geometry(const std::string& rPath, const std::string& rModifiers = {},
                  const std::vector<std::string>& rEquations = {})
{
    Geometry g;
    g.Set(u"svg:viewBox", u"0 0 21600 21600");
    g.Set(u"draw:enhanced-path", u(rPath));
    // Without modifiers the attribute is left out altogether, so a "$0" in such a geometry refers
    // to a modifier that does not exist and counts as 0.
    if (!rModifiers.empty())
        g.Set(u"draw:modifiers", u(rModifiers));
    // An equation's name is its index in the list, so "?f2" in a formula means the third entry.
    // Inserting an equation in the middle of a list renumbers the later ones, and the formulas
    // that refer to them must follow.
    for (size_t i = 0; i < rEquations.size(); ++i)
        g.aElements.push_back(
            {u"equation",
             {{u"draw:name", u("f" + std::to_string(i))}, {u"draw:formula", u(rEquations[i])}}});
    return g;
}

// Sets the type and nothing else. View box, path, modifiers, equations and handles then have to
// come from the preset of that name, which is what the preset tests rely on.
Geometry typed(const char* pType)
{
    Geometry g;
    g.Set(u"draw:type", rtl::OUString::createFromAscii(pType));
    return g;
}

// A rectangle of 2160 units, a tenth of the view box, so that view box points map to tenths.
const Rectangle RECT(Point(0, 0), Point(2160, 2160));

// Drops the Bezier control points, so a curved outline is compared by the ends of its pieces. A
// full ellipse in RECT, for example, comes down to its four extreme points plus the start
// repeated. Wrong control points pass unnoticed here; cases that care about them compare the whole
// polygon.
std::vector<Point> onCurve(const Polygon& rPoly)
{
    std::vector<Point> a;
    for (sal_uInt16 i = 0; i < rPoly.GetSize(); ++i)
        if (!rPoly.IsControl(i))
            a.push_back(rPoly[i]);
    return a;
}

TEST(EnhancedFormula, ComputesTheFormulaLanguage)
{
    // The modifiers are $0 = 100 and $1 = -3. The equations give f0 = 100/4 = 25, f2 = 7 and f1 =
    // 25 + 7 = 32; f1 uses f2 before f2 is listed, so the order of the equations must not matter.
    const Geometry g = geometry("M 0 0 L 1 1 N", "100 -3", {"$0/4", "?f0+?f2", "7"});
    // The rectangle is away from the origin and not square, so logwidth and logheight cannot be
    // mistaken for the view box or for a corner. They are the differences of the corners, 5000 -
    // 1000 = 4000 and 4000 - 2000 = 2000, while width and height stay in view box units.
    const Rectangle aRect(Point(1000, 2000), Point(5000, 4000));
    const qdr::CustomShapeEngine aEngine(g, aRect);
    // Some results are rules of the language rather than arithmetic. A condition counts as true
    // only above 0, so if(-1,5,6) gives 6. A division by zero gives 0, also when the divisor only
    // becomes zero on evaluation, as in 7/(25-25). The root of a negative number is 0. Trailing
    // text as in "1 2" makes the whole formula 0, not 1.
    const struct
    {
        const char* pFormula;
        double fValue;
    } aCases[] = {
        {"1+2*3", 7},
        {"(1+2)*3", 9},
        {"-4/2", -2},
        {"- -3", 3},
        {"2.5e2", 250},
        {"$0", 100},
        {"$1*2", -6},
        {"$7", 0}, // a modifier the shape does not have
        {"?f0", 25},
        {"?f1", 32},
        {"width", 21600},
        {"right-left", 21600},
        {"bottom", 21600},
        {"logwidth", 4000},
        {"logheight", 2000},
        {"hasfill+hasstroke", 2},
        {"xstretch", 0},
        {"abs(-2)", 2},
        {"sqrt(16)", 4},
        {"sqrt(-16)", 0},
        {"min(3,4)", 3},
        {"max(3 , 4)", 4},
        {"if(1,5,6)", 5},
        {"if(0,5,6)", 6},
        {"if(-1,5,6)", 6},
        {"atan2(1,1)*4", M_PI},
        {"sin(pi/2)", 1},
        {"cos(0)+tan(0)+atan(0)", 1},
        {"1/0", 0},
        {"?f2/(?f0-25)", 0},
        {"1e300*1e300", 1e9}, // bounded
        // What does not parse counts as 0.
        {"1+", 0},
        {"?nothing", 0},
        {"foo(1)", 0},
        {"min(1)", 0},
        {"(1", 0},
        {"1 2", 0},
        {"$x", 0},
        {"", 0},
    };
    for (const auto& r : aCases)
        EXPECT_NEAR(aEngine.Evaluate(r.pFormula), r.fValue, 1e-9) << r.pFormula;
}

TEST(EnhancedFormula, CyclesAndDeepFormulasGiveZeroNeverAFault)
{
    // f0 and f1 refer to each other; f2 stands alone; f3 uses the cycle.
    const Geometry g = geometry("M 0 0 N", "", {"?f1+1", "?f0+1", "5", "?f0+2", "?f3*2"});
    // Each equation on the cycle is 0 as a whole. Cutting only the reference that closes the loop
    // would give f1 = 0 + 1 = 1 and f0 = 2, and the result would depend on which one is asked for
    // first. Equations that merely use the cycle go on with that 0: f3 = 0 + 2 = 2 and f4 = 2 * 2
    // = 4.
    const qdr::CustomShapeEngine aEngine(g, RECT);
    EXPECT_EQ(aEngine.Evaluate("?f0"), 0);
    EXPECT_EQ(aEngine.Evaluate("?f1"), 0);
    EXPECT_EQ(aEngine.Evaluate("?f2"), 5);
    EXPECT_EQ(aEngine.Evaluate("?f3"), 2);
    EXPECT_EQ(aEngine.Evaluate("?f4"), 4);
    // Nesting and chains past the bounds do not parse; a long chain of equations evaluates.
    EXPECT_EQ(aEngine.Evaluate(std::string(100000, '(') + "1" + std::string(100000, ')')), 0);
    // The chain has no brackets at all, so it tests the bound on a formula's length apart from the
    // bound on nesting. A formula over the bound counts as 0; the sum of the terms read up to
    // there would be a wrong value that looks plausible.
    std::string aChain = "1";
    for (int i = 0; i < 100000; ++i)
        aChain += "+1";
    EXPECT_EQ(aEngine.Evaluate(aChain), 0);
    // Here each formula is short and the length lies in the references: f0 = 1 and each further
    // equation adds 1 to the one before, so f19999 = 20000. Asking for the last one first makes
    // the engine work through the whole chain, and it has to do so without running out of stack
    // and without taking depth for a cycle.
    std::vector<std::string> aEquations{"1"};
    for (int i = 1; i < 20000; ++i)
        aEquations.push_back("?f" + std::to_string(i - 1) + "+1");
    EXPECT_EQ(qdr::CustomShapeEngine(geometry("M 0 0 N", "", aEquations), RECT).Evaluate("?f19999"),
              20000);
}

// Angles and directions as the cases expect them, with y growing downwards: U and T count angles
// counter-clockwise from the right, so 0 to 90 runs from (2160,1080) up to (1080,0). G sweeps
// clockwise, so 0 to 90 ends at the bottom. B takes the short quarter from right to top, while V
// with the same eight numbers goes round by the bottom and the left.
TEST(EnhancedPath, CommandsDrawTheirOutlines)
{
    // Z is reported by the closed flag and does not repeat the first point, which is why the
    // triangle lists three points. The full ellipse lists its start twice because the arc itself
    // comes back there. T draws a line from the current point to the arc's start, so its quarter
    // begins with the centre (1080,1080).
    const struct
    {
        const char* pName;
        const char* pPath;
        std::vector<Point> aPoints; // the first polygon's points on the curve
        bool bClosed;
    } aCases[] = {
        {"lines and a repeated pair",
         "M 0 0 L 21600 0 21600 21600 Z N",
         {{0, 0}, {2160, 0}, {2160, 2160}},
         true},
        {"moveto pairs after the first are lines", "M 0 0 21600 0 N", {{0, 0}, {2160, 0}}, false},
        {"a curve", "M 0 0 C 0 21600 21600 21600 21600 0 N", {{0, 0}, {2160, 0}}, false},
        {"a quadratic curve", "M 0 0 Q 10800 21600 21600 0 N", {{0, 0}, {2160, 0}}, false},
        {"a full ellipse by angles",
         "U 10800 10800 10800 10800 0 360 Z N",
         {{2160, 1080}, {1080, 0}, {0, 1080}, {1080, 2160}, {2160, 1080}},
         true},
        {"a quarter by angles after a line",
         "M 10800 10800 T 10800 10800 10800 10800 0 90 Z N",
         {{1080, 1080}, {2160, 1080}, {1080, 0}},
         true},
        {"quadrants alternate",
         "M 0 10800 X 10800 0 21600 10800 N",
         {{0, 1080}, {1080, 0}, {2160, 1080}},
         false},
        {"an arc counter-clockwise",
         "B 0 0 21600 21600 21600 10800 10800 0 N",
         {{2160, 1080}, {1080, 0}},
         false},
        {"an arc clockwise the long way",
         "V 0 0 21600 21600 21600 10800 10800 0 N",
         {{2160, 1080}, {1080, 2160}, {0, 1080}, {1080, 0}},
         false},
        {"an arc by start and sweep",
         "M 21600 10800 G 10800 10800 0 90 N",
         {{2160, 1080}, {1080, 2160}},
         false},
        {"parameters from modifiers and equations",
         "M $0 ?f0 L right bottom N",
         {{540, 1080}, {2160, 2160}},
         false},
    };
    // The cases share one modifier, 5400, and one equation, f0 = $0*2 = 10800. Only the last case
    // uses them: "M $0 ?f0" is the point (5400,10800) of the view box, which is (540,1080) in
    // RECT.
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(r.pName);
        const qdr::CustomShapeOutline a =
            qdr::CustomShapeEngine(geometry(r.pPath, "5400", {"$0*2"}), RECT).Outline();
        // The counts are asserted, not just expected, because the lines after them index the first
        // segment and its first polygon and would reach past the end of an empty list.
        ASSERT_EQ(a.aSegments.size(), 1u);
        ASSERT_EQ(a.aSegments[0].aPolygons.Count(), 1);
        EXPECT_EQ(onCurve(a.aSegments[0].aPolygons[0]), r.aPoints);
        EXPECT_EQ(a.aSegments[0].aClosed[0], r.bClosed);
    }
}

TEST(EnhancedPath, SegmentsCarryTheirFillAndStrokeAndHoles)
{
    const qdr::CustomShapeOutline a = qdr::CustomShapeEngine(typed("ring"), RECT).Outline();
    ASSERT_EQ(a.aSegments.size(), 1u);
    EXPECT_EQ(a.aSegments[0].aPolygons.Count(), 2) << "the ring's hole is its second polygon";
    // N ends a segment, and F and S hold only for the segment they stand in: the first loses its
    // fill, the second its stroke, and the third has both again. An engine that kept the flags
    // beyond N would fail on the third.
    const qdr::CustomShapeOutline b =
        qdr::CustomShapeEngine(geometry("M 0 0 L 100 100 F N M 0 0 L 5 5 S N M 1 1 L 2 2 N"), RECT)
            .Outline();
    ASSERT_EQ(b.aSegments.size(), 3u);
    EXPECT_FALSE(b.aSegments[0].bFilled);
    EXPECT_TRUE(b.aSegments[0].bStroked);
    EXPECT_TRUE(b.aSegments[1].bFilled);
    EXPECT_FALSE(b.aSegments[1].bStroked);
    EXPECT_TRUE(b.aSegments[2].bFilled && b.aSegments[2].bStroked);
    // Mirroring turns x into 2160 - x and leaves y and the order of the points alone: (0,0)
    // becomes (2160,0), and (21600,10800), which scales to (2160,1080), becomes (0,1080).
    Geometry aMirrored = geometry("M 0 0 L 21600 10800 N");
    aMirrored.Set(u"draw:mirror-horizontal", u"true");
    EXPECT_EQ(onCurve(qdr::CustomShapeEngine(aMirrored, RECT).Outline().aSegments[0].aPolygons[0]),
              (std::vector<Point>{{2160, 0}, {0, 1080}}));
}

TEST(EnhancedPath, ShadingCommandsShadeTheirSegmentsFill)
{
    using Shade = qdr::CustomShapeOutline::Shade;
    const qdr::CustomShapeOutline a =
        qdr::CustomShapeEngine(geometry("M 0 0 L 9 9 N H M 0 0 L 9 9 N I M 0 0 L 9 9 N "
                                        "M 0 0 L 9 9 J N M 0 0 L 9 9 K N"),
                               RECT)
            .Outline();
    ASSERT_EQ(a.aSegments.size(), 5u);
    const Shade aShades[] = {Shade::None, Shade::Darken, Shade::DarkenLess, Shade::LightenLess,
                             Shade::Lighten};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(a.aSegments[i].eShade, aShades[i]) << i;
    // 0xC08040 darkened by 40 and 20 % towards black, lightened by 20 and 40 % towards white.
    const struct
    {
        Shade eShade;
        Color aColour;
    } aCases[] = {{Shade::None, Color(0xC0, 0x80, 0x40)},
                  {Shade::Darken, Color(0x73, 0x4D, 0x26)},
                  {Shade::DarkenLess, Color(0x9A, 0x66, 0x33)},
                  {Shade::LightenLess, Color(0xCD, 0x99, 0x66)},
                  {Shade::Lighten, Color(0xD9, 0xB3, 0x8C)}};
    // Each channel is rounded to the nearest value. Darkened by 40 %, 0x80 = 128 becomes 76.8 and
    // so 77 = 0x4D; cutting off the fraction would give 0x4C. Lightened by 20 %, 0xC0 = 192
    // becomes 192 + 63 * 0.2 = 204.6 and so 205 = 0xCD.
    for (const auto& r : aCases)
        EXPECT_EQ(qdr::ShadedColor(Color(0xC0, 0x80, 0x40), r.eShade), r.aColour) << int(r.eShade);
}

TEST(EnhancedPath, StretchPointsKeepProportionsAndMoveWhatLiesBeyond)
{
    // Two bars at the sides and a square astride the middle of a 10 x 10 view box.
    auto stretched = [](const char* pX, const char* pY)
    {
        Geometry g;
        g.Set(u"svg:viewBox", u"0 0 10 10");
        g.Set(u"draw:enhanced-path", u"M 0 0 L 2 0 2 10 N M 8 0 L 10 10 N M 4 4 L 6 6 N");
        // An empty string means that the attribute is not set, which is a different case from a
        // stretch point at 0.
        if (*pX)
            g.Set(u"draw:path-stretchpoint-x", rtl::OUString::createFromAscii(pX));
        if (*pY)
            g.Set(u"draw:path-stretchpoint-y", rtl::OUString::createFromAscii(pY));
        return g;
    };
    // One rectangle is twice as wide as high and the other twice as high as wide, so each has room
    // to spare in one direction only. The shorter side sets the scale, 2000 / 10 = 200 units, and
    // the longer one has 4000 - 10 * 200 = 2000 left over. With a stretch point at x = 5, the
    // point x = 4 comes to 800 and x = 6 to 1200 + 2000 = 3200.
    const Rectangle aWide(Point(0, 0), Point(4000, 2000)), aTall(Point(0, 0), Point(2000, 4000));
    const struct
    {
        const char *pX, *pY;
        Rectangle aRect;
        std::vector<Point> aPoints; // the polygons' points, one after another
    } aCases[] = {
        // Scaled as usual: no stretch point, or one across the shape's shorter way.
        {"",
         "",
         aWide,
         {{0, 0}, {800, 0}, {800, 2000}, {3200, 0}, {4000, 2000}, {1600, 800}, {2400, 1200}}},
        {"",
         "5",
         aWide,
         {{0, 0}, {800, 0}, {800, 2000}, {3200, 0}, {4000, 2000}, {1600, 800}, {2400, 1200}}},
        // Wider than the view box: 200 units a unit both ways, beyond x = 5 moved by 2000.
        {"5",
         "",
         aWide,
         {{0, 0}, {400, 0}, {400, 2000}, {3600, 0}, {4000, 2000}, {800, 800}, {3200, 1200}}},
        {"5",
         "5",
         aWide,
         {{0, 0}, {400, 0}, {400, 2000}, {3600, 0}, {4000, 2000}, {800, 800}, {3200, 1200}}},
        // Taller: beyond y = 5 moved down by 2000.
        {"",
         "5",
         aTall,
         {{0, 0}, {400, 0}, {400, 4000}, {1600, 0}, {2000, 4000}, {800, 800}, {1200, 3200}}},
        {"5",
         "",
         aTall,
         {{0, 0}, {400, 0}, {400, 4000}, {1600, 0}, {2000, 4000}, {800, 1600}, {1200, 2400}}},
    };
    for (const auto& r : aCases)
    {
        const qdr::CustomShapeOutline a =
            qdr::CustomShapeEngine(stretched(r.pX, r.pY), r.aRect).Outline();
        // The points of the three segments are joined into one list, so a single comparison also
        // shows that the square astride the stretch point is pulled apart while the bars at the
        // sides keep their width.
        std::vector<Point> aPoints;
        for (const qdr::CustomShapeOutline::Segment& rSegment : a.aSegments)
            for (sal_uInt16 i = 0; i < rSegment.aPolygons.Count(); ++i)
                for (const Point& p : onCurve(rSegment.aPolygons[i]))
                    aPoints.push_back(p);
        EXPECT_EQ(aPoints, r.aPoints) << "stretch '" << r.pX << "' '" << r.pY << "'";
    }
    // Two values are read in one formula: 5 + 3 * 10 = 35. ystretch reports its 3 even though a
    // wide rectangle does not stretch the path in y.
    EXPECT_EQ(qdr::CustomShapeEngine(stretched("5", "3"), aWide).Evaluate("xstretch+ystretch*10"),
              35);
    // A handle beyond the stretch point stands where the path's points there do, and moving it
    // there gives back its modifier.
    Geometry g = stretched("5", "");
    // The modifier 8 lies beyond the stretch point at 5, so the handle stands at 8 * 200 + 2000 =
    // 3600; its fixed y of 5 gives 1000.
    g.Set(u"draw:modifiers", u"8");
    g.aElements.push_back({u"handle", {{u"draw:handle-position", u"$0 5"}}});
    const qdr::CustomShapeEngine aEngine(g, aWide);
    ASSERT_EQ(aEngine.HandlePositions(), (std::vector<Point>{{3600, 1000}}));
    // Going back must take off the shift before dividing: (3800 - 2000) / 200 = 9. Dividing alone
    // would store 19, and the handle would jump away from where it was dropped.
    EXPECT_EQ(aEngine.MoveHandle(0, Point(3800, 1000)).Get(u"draw:modifiers"), u"9");
}

TEST(EnhancedPresets, EveryPresetDrawsWithinItsShape)
{
    // A new preset has to be added to this list by hand to be covered. It must keep its points,
    // control points included, inside the shape with its own default modifiers. A callout whose
    // pointer reaches outside the shape does not fit this test; such presets have cases of their
    // own in the outline test.
    const char* aTypes[] = {"rectangle",
                            "round-rectangle",
                            "quadrat",
                            "round-quadrat",
                            "ellipse",
                            "circle",
                            "circle-pie",
                            "ring",
                            "isosceles-triangle",
                            "right-triangle",
                            "trapezoid",
                            "diamond",
                            "parallelogram",
                            "pentagon",
                            "hexagon",
                            "octagon",
                            "cross",
                            "frame",
                            "cube",
                            "star4",
                            "star5",
                            "star6",
                            "star8",
                            "star12",
                            "right-arrow",
                            "left-arrow",
                            "up-arrow",
                            "down-arrow",
                            "left-right-arrow",
                            "up-down-arrow",
                            "notched-right-arrow",
                            "pentagon-right",
                            "chevron",
                            "flowchart-process",
                            "flowchart-alternate-process",
                            "flowchart-decision",
                            "flowchart-data",
                            "flowchart-terminator",
                            "flowchart-connector",
                            "flowchart-preparation",
                            "flowchart-manual-input",
                            "flowchart-manual-operation",
                            "flowchart-off-page-connector",
                            "flowchart-card",
                            "flowchart-delay",
                            "flowchart-merge",
                            "flowchart-extract",
                            "flowchart-predefined-process",
                            "flowchart-internal-storage",
                            "left-bracket",
                            "right-bracket",
                            "left-brace",
                            "right-brace",
                            "bracket-pair",
                            "brace-pair",
                            "block-arc",
                            "can",
                            "paper",
                            "smiley",
                            "sun",
                            "moon",
                            "lightning",
                            "heart",
                            "flower",
                            "cloud",
                            "forbidden",
                            "puzzle",
                            "quad-bevel",
                            "octagon-bevel",
                            "diamond-bevel",
                            "up-right-arrow",
                            "up-right-down-arrow",
                            "quad-arrow",
                            "corner-right-arrow",
                            "split-arrow",
                            "striped-right-arrow",
                            "right-arrow-callout",
                            "left-arrow-callout",
                            "up-arrow-callout",
                            "down-arrow-callout",
                            "left-right-arrow-callout",
                            "up-down-arrow-callout",
                            "up-right-arrow-callout",
                            "quad-arrow-callout",
                            "circular-arrow",
                            "split-round-arrow",
                            "s-sharped-arrow",
                            "bang",
                            "star24",
                            "concave-star6",
                            "vertical-scroll",
                            "horizontal-scroll",
                            "signet",
                            "doorplate",
                            "flowchart-document",
                            "flowchart-multidocument",
                            "flowchart-punched-tape",
                            "flowchart-summing-junction",
                            "flowchart-or",
                            "flowchart-collate",
                            "flowchart-sort",
                            "flowchart-stored-data",
                            "flowchart-sequential-access",
                            "flowchart-magnetic-disk",
                            "flowchart-direct-access-storage",
                            "flowchart-display"};
    // The rectangle does not start at the origin and is twice as wide as high, which shows up a
    // preset that forgets the offset or counts on a square.
    const Rectangle aRect(Point(1000, 1000), Point(7000, 4000));
    for (const char* pType : aTypes)
    {
        SCOPED_TRACE(pType);
        // This has to come before the outline is looked at. An unknown type is drawn as a plain
        // frame, which would pass all the checks below, so a misspelt or missing preset would
        // otherwise go unnoticed.
        ASSERT_NE(qdr::FindCustomShapePreset(rtl::OUString::createFromAscii(pType)), nullptr);
        const qdr::CustomShapeOutline a = qdr::CustomShapeEngine(typed(pType), aRect).Outline();
        ASSERT_FALSE(a.aSegments.empty());
        size_t nPoints = 0;
        for (const auto& rSegment : a.aSegments)
            for (sal_uInt16 i = 0; i < rSegment.aPolygons.Count(); ++i)
                for (sal_uInt16 j = 0; j < rSegment.aPolygons[i].GetSize(); ++j, ++nPoints)
                {
                    // Control points are checked too. A Bezier curve stays within the hull of its
                    // four points, so once these lie inside the rectangle the curve between them
                    // does as well.
                    const Point& p = rSegment.aPolygons[i][j];
                    EXPECT_TRUE(p.X() >= 1000 && p.X() <= 7000 && p.Y() >= 1000 && p.Y() <= 4000)
                        << p.X() << "," << p.Y();
                }
        EXPECT_GE(nPoints, 3u);
        // The text area must lie within the shape and have some width left. A preset whose text
        // formulas cross over or collapse would leave the text no room.
        const Rectangle aText = a.aTextArea;
        EXPECT_TRUE(aRect.IsInside(aText.TopLeft()) && aRect.IsInside(aText.BottomRight()));
        EXPECT_GT(aText.GetWidth(), 1);
    }
    // Bounds of the shapes: a triangle's apex at the top middle, a round rectangle's corner
    // stays round however the shape is stretched (its rounding as wide as high).
    const auto aTriangle = onCurve(qdr::CustomShapeEngine(typed("isosceles-triangle"), aRect)
                                       .Outline()
                                       .aSegments[0]
                                       .aPolygons[0]);
    // The middle of the top edge is (1000 + 7000) / 2 = 4000. The path has to start at the apex,
    // since only the first point is looked at.
    EXPECT_EQ(aTriangle.front(), Point(4000, 1000));
    const auto aRound = onCurve(qdr::CustomShapeEngine(typed("round-rectangle"), aRect)
                                    .Outline()
                                    .aSegments[0]
                                    .aPolygons[0]);
    // The rounding is 500 units both ways, a sixth of the height. Scaling it along with the width
    // would make it 1000 wide and put this point at x = 2000. The points at index 0 and 2 are the
    // start of the top edge and the end of the top right corner's arc.
    EXPECT_EQ(aRound[0], Point(1500, 1000));
    EXPECT_EQ(aRound[2], Point(7000, 1500));
    EXPECT_EQ(qdr::FindCustomShapePreset(u"no-such-type"), nullptr);
}

TEST(EnhancedPresets, ATypeAloneTakesItsPresetAndAPathOfItsOwnStays)
{
    const Geometry aDiamond = qdr::CompleteCustomShapeGeometry(typed("diamond"));
    EXPECT_EQ(aDiamond.Get(u"draw:enhanced-path"),
              u"M 10800 0 L 21600 10800 10800 21600 0 10800 Z N");
    EXPECT_EQ(aDiamond.Get(u"svg:viewBox"), u"0 0 21600 21600");
    EXPECT_EQ(aDiamond.Get(u"draw:type"), u"diamond");
    // Completing a geometry brings in more than the path: the modifiers, and the equations and
    // handles that refer to them. Without them the path's references would count as 0 and the
    // arrow would collapse.
    const Geometry aArrow = qdr::CompleteCustomShapeGeometry(typed("right-arrow"));
    EXPECT_EQ(aArrow.Get(u"draw:modifiers"), u"16200 5400");
    size_t nEquations = 0, nHandles = 0;
    // Whatever is not an equation is counted as a handle, so an element of some third kind in the
    // preset would also upset the expected count of one.
    for (const auto& e : aArrow.aElements)
        (e.aName == u"equation" ? nEquations : nHandles) += 1;
    EXPECT_EQ(nEquations, 2u);
    EXPECT_EQ(nHandles, 1u);
    // The type is a preset's, but the geometry has a path of its own. The whole geometry is
    // compared, so completing it may not add the preset's modifiers, equations or handles to the
    // foreign path either.
    Geometry aOwn = geometry("M 0 0 L 1 1 N");
    aOwn.Set(u"draw:type", u"diamond");
    EXPECT_EQ(qdr::CompleteCustomShapeGeometry(aOwn), aOwn);
    // A type without a preset is drawn as its frame.
    const auto aFrame = qdr::CustomShapeEngine(typed("no-such-type"), RECT).Outline();
    // The frame runs clockwise from the top left corner. Here at() is used because it throws on an
    // empty list, which fails the test instead of reading past the end.
    EXPECT_EQ(onCurve(aFrame.aSegments.at(0).aPolygons[0]),
              (std::vector<Point>{{0, 0}, {2160, 0}, {2160, 2160}, {0, 2160}}));
}

// Points of the presets' outlines in a rectangle of a tenth of the view box, worked out from
// their paths and equations: corners, ends of arcs and curves (control points where "all").
TEST(EnhancedPresets, OutlinesStandWhereTheirFormulasPutThem)
{
    // The segment is the part of the path up to its N, and the polygon is an outline within it;
    // "forbidden" looks at polygon 1 of segment 0, for example, which is one half of its hole. The
    // callouts may leave the rectangle: a modifier of 30000 puts the pointer's tip at y = 3000,
    // below the bottom edge at 2160.
    const struct
    {
        const char* pType;
        const char* pModifiers; // empty: the preset's
        size_t nSegment, nPolygon;
        bool bAll;                  // every point, else those on the curve
        std::vector<Point> aPoints; // the polygon's first points
    } aCases[] = {
        {"can",
         "",
         0,
         0,
         false,
         {{0, 270}, {0, 1890}, {1080, 2160}, {2160, 1890}, {2160, 270}, {1080, 0}, {0, 270}}},
        {"paper", "", 1, 0, true, {{1890, 2160}, {1944, 1944}, {2160, 1890}}},
        {"block-arc",
         "",
         0,
         0,
         false,
         {{2160, 1080}, {1080, 0}, {0, 1080}, {540, 1080}, {1080, 540}, {1620, 1080}}},
        // The hole's half above the bar: its chord 135 units from the middle, on the circle of
        // radius 810 (sqrt(810^2 - 135^2) = 798.67 along the bar).
        {"forbidden", "", 0, 1, false, {{611, 420}, {1653, 507}, {1740, 1549}}},
        {"up-right-arrow",
         "",
         0,
         0,
         true,
         {{540, 0},
          {1080, 540},
          {720, 540},
          {720, 1440},
          {1620, 1440},
          {1620, 1080},
          {2160, 1620},
          {1620, 2160},
          {1620, 1800},
          {360, 1800},
          {360, 540},
          {0, 540}}},
        {"circular-arrow",
         "",
         0,
         0,
         false,
         {{180, 1080},
          {1080, 180},
          {1980, 1080},
          {2160, 1080},
          {1800, 1620},
          {1440, 1080},
          {1620, 1080},
          {1080, 540},
          {540, 1080}}},
        // The mouth's curve: controls two thirds of the way to the smile's depth of 1850.
        {"smiley", "", 3, 0, true, {{540, 1500}, {900, 1733}, {1260, 1733}, {1620, 1500}}},
        {"doorplate",
         "",
         0,
         0,
         false,
         {{360, 0},
          {1800, 0},
          {2160, 360},
          {2160, 1800},
          {1800, 2160},
          {360, 2160},
          {0, 1800},
          {0, 360},
          {360, 0}}},
        {"moon", "", 0, 0, false, {{2160, 0}, {0, 1080}, {2160, 2160}, {1080, 1080}, {2160, 0}}},
        {"sun",
         "8100",
         1,
         0,
         false,
         {{1350, 1080}, {1080, 810}, {810, 1080}, {1080, 1350}, {1350, 1080}}},
        {"quad-arrow-callout",
         "",
         0,
         0,
         true,
         {{1080, 0},
          {1480, 270},
          {1260, 270},
          {1260, 540},
          {1620, 540},
          {1620, 900},
          {1890, 900},
          {1890, 680},
          {2160, 1080}}},
        // The pointer's foot 600 wide about $0, kept off the round corners.
        {"round-rectangular-callout",
         "10800 30000",
         0,
         0,
         false,
         {{360, 0},
          {1800, 0},
          {2160, 360},
          {2160, 1800},
          {1800, 2160},
          {1380, 2160},
          {1080, 3000},
          {780, 2160},
          {360, 2160}}},
        {"round-rectangular-callout",
         "0 30000",
         0,
         0,
         false,
         {{360, 0}, {1800, 0}, {2160, 360}, {2160, 1800}, {1800, 2160}, {960, 2160}, {0, 3000}}},
        {"line-callout-3", "", 1, 0, true, {{0, 2160}, {-300, 2160}, {-800, 2300}, {-800, 2600}}},
        {"flowchart-punched-tape",
         "",
         0,
         0,
         false,
         {{0, 288}, {1080, 288}, {2160, 288}, {2160, 1872}, {1080, 1872}, {0, 1872}}},
        {"flowchart-direct-access-storage",
         "",
         0,
         0,
         false,
         {{360, 2160}, {1800, 2160}, {2160, 1080}, {1800, 0}, {360, 0}, {0, 1080}, {360, 2160}}},
        // The inner octagon's cut: 270 + (2160 - 540) * 0.29287.
        {"octagon-bevel", "", 1, 0, true, {{744, 270}, {1416, 270}, {1890, 744}, {1890, 1416}}},
    };
    for (const auto& r : aCases)
    {
        // The modifiers are part of the trace because one type can occur more than once with
        // different ones.
        SCOPED_TRACE(std::string(r.pType) + " " + r.pModifiers);
        Geometry g = typed(r.pType);
        if (*r.pModifiers)
            g.Set(u"draw:modifiers", rtl::OUString::createFromAscii(r.pModifiers));
        const qdr::CustomShapeOutline a = qdr::CustomShapeEngine(g, RECT).Outline();
        // Both indexes are checked before they are used, so a preset that lost a segment or a
        // polygon fails with its name instead of reading beyond the list.
        ASSERT_LT(r.nSegment, a.aSegments.size());
        ASSERT_LT(r.nPolygon, size_t(a.aSegments[r.nSegment].aPolygons.Count()));
        const Polygon& rPoly = a.aSegments[r.nSegment].aPolygons[sal_uInt16(r.nPolygon)];
        std::vector<Point> aGot;
        if (r.bAll)
            for (sal_uInt16 i = 0; i < rPoly.GetSize(); ++i)
                aGot.push_back(rPoly[i]);
        else
            aGot = onCurve(rPoly);
        // The table holds only the beginning of each outline, so what was found is cut to the same
        // length. Further points, right or wrong, are not noticed; a case that should pin down the
        // whole outline has to list it up to the end, as the doorplate does.
        ASSERT_GE(aGot.size(), r.aPoints.size());
        aGot.resize(r.aPoints.size());
        EXPECT_EQ(aGot, r.aPoints);
    }
}

// The new presets' handles stand on their shapes and move their modifiers within ranges that
// may be other modifiers.
TEST(EnhancedPresets, HandlesOfThePresetsMoveTheirModifiersWithinRange)
{
    // Where a handle can go depends on the other modifiers. The callout arrow starts with 14400
    // 8100 16200 5400. Dragging handle 1 to (1000,900) asks for 10000 and 9000, but the third
    // modifier may not fall below the first and the fourth may not exceed the second, which gives
    // 14400 and 8100. Handle 0 in turn stops at the third modifier, 16200.
    const struct
    {
        const char* pType;
        size_t nHandle;
        Point aAt, aTo;
        const char16_t* pModifiers;
    } aCases[] = {
        {"sun", 0, {540, 1080}, {0, 1080}, u"4300"},
        {"quad-bevel", 0, {270, 0}, {1500, 500}, u"10800"},
        {"circular-arrow", 0, {540, 1080}, {100, 0}, u"2700"},
        {"can", 0, {1080, 270}, {0, 500}, u"5000"},
        {"smiley", 0, {1080, 1850}, {1080, 2100}, u"19000"},
        {"right-arrow-callout", 1, {1620, 540}, {1500, 700}, u"14400 8100 15000 7000"},
        {"right-arrow-callout", 1, {1620, 540}, {1000, 900}, u"14400 8100 14400 8100"},
        {"right-arrow-callout", 0, {1440, 2160}, {2000, 0}, u"16200 8100 16200 5400"},
    };
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(std::string(r.pType) + " " + std::to_string(r.nHandle));
        const qdr::CustomShapeEngine aEngine(typed(r.pType), RECT);
        const std::vector<Point> aHandles = aEngine.HandlePositions();
        ASSERT_LT(r.nHandle, aHandles.size());
        EXPECT_EQ(aHandles[r.nHandle], r.aAt);
        // The result is the complete list of modifiers, so those the handle does not control are
        // checked to have kept their values. A direction without a modifier is ignored: the handle
        // of "can" goes to (0,500), and only the 500 counts, as 5000.
        EXPECT_EQ(aEngine.MoveHandle(r.nHandle, r.aTo).Get(u"draw:modifiers"), r.pModifiers);
    }
}

TEST(EnhancedHandles, HandlesStandAtTheirModifiersAndMoveThemWithinRange)
{
    const Rectangle aRect(Point(0, 0), Point(21600, 10800));
    // The rectangle is as wide as the view box and half as high, so x is taken as it is and y is
    // halved: the modifiers 16200 5400 put the handle at (16200,2700).
    const qdr::CustomShapeEngine aEngine(typed("right-arrow"), aRect);
    ASSERT_EQ(aEngine.HandlePositions(), (std::vector<Point>{{16200, 2700}}));
    // The way back doubles y, so 100 becomes 200. The x of 30000 lies outside the shape and is
    // held at 21600.
    const Geometry aMoved = aEngine.MoveHandle(0, Point(30000, 100));
    EXPECT_EQ(aMoved.Get(u"draw:modifiers"), u"21600 200") << "x up to its maximum";
    // The arrow has one handle, so index 5 names none. The geometry comes back with its modifiers
    // as they were.
    EXPECT_EQ(aEngine.MoveHandle(5, Point(0, 0)).Get(u"draw:modifiers"), u"16200 5400");
    // A polar handle: its radius and angle about its centre.
    Geometry aPolar = geometry("M 0 0 N", "5000 90");
    // In a polar handle the position is a radius and an angle in degrees about the centre named by
    // draw:handle-polar, not an x and a y. The range limits the radius only.
    aPolar.aElements.push_back({u"handle",
                                {{u"draw:handle-position", u"$0 $1"},
                                 {u"draw:handle-polar", u"10800 10800"},
                                 {u"draw:handle-radius-range-minimum", u"0"},
                                 {u"draw:handle-radius-range-maximum", u"8000"}}});
    const qdr::CustomShapeEngine aRound(aPolar, RECT);
    // A radius of 5000 is 500 units in RECT, and 90 degrees points upwards, so the handle stands
    // 500 above the centre (1080,1080).
    EXPECT_EQ(aRound.HandlePositions(), (std::vector<Point>{{1080, 580}}));
    // The target is 1080 units to the right of the centre, a radius of 10800 at angle 0. The
    // radius is held at its maximum of 8000, and the angle is taken over as it is.
    EXPECT_EQ(aRound.MoveHandle(0, Point(2160, 1080)).Get(u"draw:modifiers"), u"8000 0");
}

TEST(EnhancedPath, BrokenPathsAreDrawnAsFarAsTheyGo)
{
    std::string aLong = "M 0 0";
    // Polygon counts its points in a sal_uInt16, which ends at 65535. With 70000 lines the path
    // goes past that, and the count must not wrap round.
    for (int i = 0; i < 70000; ++i)
        aLong += " L 1 1";
    // The number of segments shows how far each path was read. An unknown command stops the
    // reading but keeps what came before it, even without its N, so that case has one segment.
    // Numbers ahead of the first command stop it before anything is drawn, which gives none.
    // Shading commands alone make no segment, since there are no points to shade.
    const struct
    {
        const char* pName;
        std::string aPath;
        size_t nSegments;
    } aCases[] = {
        {"huge values", "M 1e308 -1e308 L -1e308 5 9e99 9e99 Z N", 1},
        {"division by zero", "M ?f0 ?f0 L 10 10 N", 1},
        {"a line without a moveto", "L 10 10 20 20 N", 1},
        {"parameters missing", "M 0 0 C 1 2 L 5 5 N", 1},
        {"an unknown command ends the path", "M 0 0 L 5 5 P 1 2 L 9 9 N", 1},
        {"parameters before any command", "1 2 M 0 0 L 5 5", 0},
        {"a degenerate arc", "M 5 5 A 0 0 0 0 0 0 0 0 N", 1},
        {"a huge sweep", "U 10800 10800 10800 10800 0 1e9 N", 1},
        {"only shading commands", "H I J K N", 0},
        {"a polygon past its point limit", aLong, 1},
        {"names that are no values", "M left foo L ?zz $99999999 N", 1},
    };
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(r.pName);
        const qdr::CustomShapeOutline a =
            qdr::CustomShapeEngine(geometry(r.aPath, "", {"1/0"}), RECT).Outline();
        EXPECT_EQ(a.aSegments.size(), r.nSegments);
        for (const auto& rSegment : a.aSegments)
            for (sal_uInt16 i = 0; i < rSegment.aPolygons.Count(); ++i)
                for (sal_uInt16 j = 0; j < rSegment.aPolygons[i].GetSize(); ++j)
                {
                    const Point& p = rSegment.aPolygons[i][j];
                    // The bound of 1e9 on a formula's value would not be enough here: at a tenth
                    // it still allows coordinates of 1e8. Control points are checked as well.
                    EXPECT_TRUE(std::labs(p.X()) <= 10000000 && std::labs(p.Y()) <= 10000000);
                }
    }
    Geometry aBadView = geometry("M 0 0 L 21600 21600 N");
    aBadView.Set(u"svg:viewBox", u"0 0 0 -5");
    EXPECT_EQ(onCurve(qdr::CustomShapeEngine(aBadView, RECT).Outline().aSegments[0].aPolygons[0]),
              (std::vector<Point>{{0, 0}, {2160, 2160}}))
        << "an empty view box is the default one";
}

// ------------------------------------------------------------------------------ painting

struct CustomShapePaint : ::testing::Test
{
    // The device is SIZE pixels square, and the tests use pixels as object coordinates, so a pixel
    // can be probed from 0 to 199 each way.
    static constexpr long SIZE = 200;
    // Takes ownership of the object and gives it a plain red fill and no line, so a probe finds
    // either pure red or something that is not the fill. The returned reference stays valid when
    // further objects are added: the vector may move its pointers, but the objects stay where they
    // are. Tests change items through it before they call paint().
    template <class O> O& add(O* pObj)
    {
        pObj->SetModel(&maModel);
        pObj->SetMergedItem(XFillStyleItem(XFILL_SOLID));
        pObj->SetMergedItem(XFillColorItem(rtl::OUString(), Color(0xFF0000)));
        pObj->SetMergedItem(XLineStyleItem(XLINE_NONE));
        maObjects.emplace_back(pObj);
        return *pObj;
    }
    QdrObjCustomShape& shape(const Geometry& g, const Rectangle& r)
    {
        auto& rShape = add(new QdrObjCustomShape(r));
        rShape.SetGeometry(g);
        return rShape;
    }
    // Has to run before at(), red() and inkIn(), which read the bitmap taken here and not the
    // device. Objects are painted in the order they were added, so a later one covers an earlier
    // one. A change made to an object afterwards shows only after another call.
    void paint()
    {
        maDevice.SetOutputSizePixel(Size(SIZE, SIZE));
        for (const auto& p : maObjects)
            QdrPaintObject(maDevice, *p, QdrPaintInfo());
        maBitmap = maDevice.GetBitmap(Point(0, 0), Size(SIZE, SIZE));
        // The picture is written for someone looking into a failure and is named after the running
        // test. No check reads it, and the result of writing it is not looked at.
        WriteBitmapToPNG(
            maBitmap, u(::testing::TempDir() +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png"));
    }
    Color at(long x, long y)
    {
        Bitmap::ScopedReadAccess pAcc(maBitmap);
        // The bitmap access takes the row first and then the column, so y comes before x. Swapped,
        // a shape that is symmetrical about the diagonal would still pass.
        const BitmapColor c = pAcc->GetColor(y, x);
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    }
    // The match is exact. A pixel on an edge that blends fill and background is not red, so probes
    // have to keep some distance from the outline.
    bool red(long x, long y) { return at(x, y) == Color(0xFF0000); }
    // The rows and columns of dark (text) pixels inside the area.
    Rectangle inkIn(const Rectangle& rArea)
    {
        // Stays empty if the area holds no dark pixel, and callers can test for that. Only red and
        // green are compared, so the red fill, with 255 in red, and a white background both fail
        // to count as ink.
        Rectangle aInk;
        for (long y = rArea.Top(); y <= rArea.Bottom(); ++y)
            for (long x = rArea.Left(); x <= rArea.Right(); ++x)
                if (const Color c = at(x, y); c.GetRed() < 100 && c.GetGreen() < 100)
                {
                    const Rectangle aPixel(Point(x, y), Size(1, 1));
                    // The first pixel becomes the box itself, so the result does not depend on how
                    // Union treats an empty rectangle.
                    if (aInk.IsEmpty())
                        aInk = aPixel;
                    else
                        aInk.Union(aPixel);
                }
        return aInk;
    }

    // The order of the members matters. They are destroyed from the last to the first, so the
    // objects, which were given a pointer to this model, go before the model does.
    QdrModel maModel;
    VirtualDevice maDevice;
    Bitmap maBitmap;
    std::vector<std::unique_ptr<QdrObject>> maObjects;
};

TEST_F(CustomShapePaint, APresetTypeIsDrawnAsItsOutline)
{
    // The four shapes each have a quarter of the device to themselves, so a probe in one quarter
    // says nothing about the others.
    shape(typed("diamond"), Rectangle(Point(0, 0), Point(100, 100)));
    shape(typed("ring"), Rectangle(Point(100, 0), Point(199, 99)));
    shape(typed("isosceles-triangle"), Rectangle(Point(0, 100), Point(99, 199)));
    // Only its second segment is filled: the first is the open bracket.
    shape(geometry("M 0 0 L 21600 0 F N M 0 10800 L 21600 10800 21600 21600 0 21600 Z N"),
          Rectangle(Point(100, 100), Point(199, 199)));
    paint();
    const struct
    {
        long x, y;
        bool bRed;
    } aProbes[] = {
        {50, 50, true},    {5, 5, false},    {95, 5, false},  {50, 3, true},  // diamond
        {150, 50, false},  {150, 10, true},  {103, 3, false},                 // ring and hole
        {50, 105, true},   {5, 110, false},  {50, 195, true}, {5, 195, true}, // triangle
        {150, 120, false}, {150, 170, true},                                  // segments
    };
    // The probes come in pairs inside and outside the outline. (5,5) lies in the diamond's frame
    // but outside the diamond, so painting the frame would fail. (150,50) is in the ring's hole
    // and would be red if the two polygons were filled separately. (150,120) lies between the
    // unfilled line at the top and the filled lower half.
    for (const auto& r : aProbes)
        EXPECT_EQ(red(r.x, r.y), r.bRed) << r.x << "," << r.y;
}

TEST_F(CustomShapePaint, ShadedSegmentsAreFilledInTheirShade)
{
    // Four squares, each its own segment, in the shades darken, darken less, lighten less and
    // lighten of the red fill.
    shape(geometry("H M 0 0 L 10800 0 10800 10800 0 10800 Z N I M 10800 0 L 21600 0 21600 10800 "
                   "10800 10800 Z N J M 0 10800 L 10800 10800 10800 21600 0 21600 Z N "
                   "K M 10800 10800 L 21600 10800 21600 21600 10800 21600 Z N"),
          Rectangle(Point(0, 0), Point(199, 199)));
    paint();
    // Each probe is the middle of its square. For the red fill, 255 * 0.6 = 153 = 0x99 and 255 *
    // 0.8 = 204 = 0xCC. Lightening leaves red at 255 and raises the other two channels to 255 *
    // 0.2 = 51 = 0x33 and 255 * 0.4 = 102 = 0x66.
    EXPECT_EQ(at(50, 50), Color(0x99, 0, 0));
    EXPECT_EQ(at(150, 50), Color(0xCC, 0, 0));
    EXPECT_EQ(at(50, 150), Color(0xFF, 0x33, 0x33));
    EXPECT_EQ(at(150, 150), Color(0xFF, 0x66, 0x66));
}

TEST_F(CustomShapePaint, TextStandsWhereTheAnchorPutsIt)
{
    // Puts the same short text into an object. It has to come after add() or shape(), which set
    // the solid red fill that is switched off again here. The outliner lives only for this call;
    // what the object receives is the text object created from it.
    auto text = [&](QdrObject& rObj)
    {
        Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(u"Hi");
        rObj.SetOutlinerParaObject(aOutliner.CreateParaObject());
        rObj.SetMergedItem(XFillStyleItem(XFILL_NONE));
        rObj.SetMergedItem(QvxFontHeightItem(20, 100, EE_CHAR_FONTHEIGHT));
    };
    // A rectangle, an ellipse and a custom shape centre their text; an anchor and distances
    // move it.
    auto& rRect = add(new QdrRectObj(Rectangle(Point(0, 0), Point(99, 99))));
    text(rRect);
    auto& rEllipse = add(new QdrCircObj(OBJ_CIRC, Rectangle(Point(100, 0), Point(199, 99))));
    text(rEllipse);
    auto& rTopLeft = add(new QdrRectObj(Rectangle(Point(0, 100), Point(99, 199))));
    text(rTopLeft);
    rTopLeft.SetMergedItem(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_TOP));
    rTopLeft.SetMergedItem(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_LEFT));
    // The distances count from the object's own edges, so the text should begin near x = 20 and
    // not above y = 100 + 30 = 130.
    rTopLeft.SetMergedItem(QdrTextLeftDistItem(20));
    rTopLeft.SetMergedItem(QdrTextUpperDistItem(30));
    auto& rBottomRight = shape(typed("rectangle"), Rectangle(Point(100, 100), Point(199, 199)));
    text(rBottomRight);
    rBottomRight.SetMergedItem(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_BOTTOM));
    rBottomRight.SetMergedItem(QdrTextHorzAdjustItem(QDRTEXTHORZADJUST_RIGHT));
    paint();
    const Rectangle aCentred = inkIn(Rectangle(Point(0, 0), Point(99, 99)));
    // An empty rectangle has no useful centre, so a text that was not drawn at all fails here with
    // a clear message.
    ASSERT_FALSE(aCentred.IsEmpty());
    EXPECT_NEAR(aCentred.Center().X(), 50, 4);
    // The tolerance is wider in height than in width because it is the line of text that is
    // centred, not its ink. "Hi" has nothing below the baseline, so its dark pixels do not sit
    // evenly in the line.
    EXPECT_NEAR(aCentred.Center().Y(), 50, 6);
    const Rectangle aInEllipse = inkIn(Rectangle(Point(100, 0), Point(199, 99)));
    EXPECT_NEAR(aInEllipse.Center().X(), 150, 4);
    EXPECT_NEAR(aInEllipse.Center().Y(), 50, 6);
    const Rectangle aTopLeft = inkIn(Rectangle(Point(0, 100), Point(99, 199)));
    EXPECT_NEAR(aTopLeft.Left(), 20, 3);
    // The ink may not start above the upper distance, but it may start a little below it, as the
    // line has some room above its letters. The same room below the baseline is why the bottom
    // check further down asks only for more than 190 and not for the edge itself.
    EXPECT_GE(aTopLeft.Top(), 130);
    EXPECT_LT(aTopLeft.Top(), 140);
    const Rectangle aBottomRight = inkIn(Rectangle(Point(100, 100), Point(199, 199)));
    EXPECT_NEAR(aBottomRight.Right(), 199, 4);
    EXPECT_GT(aBottomRight.Bottom(), 190);
}
} // namespace
