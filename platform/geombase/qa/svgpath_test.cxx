// Poly-polygons written as path data and read back.
#include <basegfx/polygon/b2dsvgpath.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
using basegfx::B2DPoint;
using basegfx::B2DPolygon;
using basegfx::B2DPolyPolygon;

B2DPolyPolygon One(const B2DPolygon& r)
{
    B2DPolyPolygon a;
    a.append(r);
    return a;
}

B2DPolygon Line(std::initializer_list<B2DPoint> aPoints, bool bClosed = false)
{
    B2DPolygon a;
    for (const B2DPoint& r : aPoints)
        a.append(r);
    a.setClosed(bClosed);
    return a;
}

// A quadratic curve from s over q to e as the cubic curve it is.
B2DPolygon Quadratic(B2DPoint s, B2DPoint q, B2DPoint e)
{
    B2DPolygon a;
    a.append(s);
    a.appendBezierSegment({s.fX + 2.0 / 3.0 * (q.fX - s.fX), s.fY + 2.0 / 3.0 * (q.fY - s.fY)},
                          {e.fX + 2.0 / 3.0 * (q.fX - e.fX), e.fY + 2.0 / 3.0 * (q.fY - e.fY)}, e);
    return a;
}

TEST(SvgPath, PolygonsAreWrittenAbsoluteOrRelativeAndReadBackAsTheyWere)
{
    B2DPolygon aCurve;
    aCurve.append({0, 0});
    aCurve.appendBezierSegment({0.25, 0}, {0.5, 0.5}, {0.5, 1});
    B2DPolygon aClosedCurve = aCurve;
    aClosedCurve.setClosed(true);
    aClosedCurve.setNextControlPoint(1, {0.5, 2});
    B2DPolyPolygon aTwo = One(Line({{0, 0}, {1, 0}, {1, 1}}, true));
    aTwo.append(Line({{2, 2}, {3, 2}}));
    const struct
    {
        const char* pName;
        B2DPolyPolygon aPath;
        const char* pAbsolute;
        const char* pRelative;
    } aCases[] = {
        {"empty", B2DPolyPolygon(), "", ""},
        {"one point", One(Line({{0.125, -0.5}})), "M 0.125 -0.5", "m 0.125 -0.5"},
        {"open lines", One(Line({{0, 0}, {0.5, 0.25}, {-0.25, 0.1}})),
         "M 0 0 L 0.5 0.25 L -0.25 0.1", "m 0 0 l 0.5 0.25 l -0.75 -0.15"},
        {"cubic", One(aCurve), "M 0 0 C 0.25 0 0.5 0.5 0.5 1", "m 0 0 c 0.25 0 0.5 0.5 0.5 1"},
        {"quadratic", One(Quadratic({0, 0}, {1, 0}, {1, 1})), "M 0 0 Q 1 0 1 1", "m 0 0 q 1 0 1 1"},
        // the closing edge is a curve: written before the close
        {"closed curve", One(aClosedCurve), "M 0 0 C 0.25 0 0.5 0.5 0.5 1 C 0.5 2 0 0 0 0 Z",
         "m 0 0 c 0.25 0 0.5 0.5 0.5 1 c 0 1 -0.5 -1 -0.5 -1 z"},
        // after a close the next move starts from the closed polygon's start
        {"two parts", aTwo, "M 0 0 L 1 0 L 1 1 Z M 2 2 L 3 2", "m 0 0 l 1 0 l 0 1 z m 2 2 l 1 0"},
    };
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(r.pName);
        EXPECT_EQ(r.pAbsolute, basegfx::utils::exportToSvgD(r.aPath, false, true));
        EXPECT_EQ(r.pRelative, basegfx::utils::exportToSvgD(r.aPath, true, true));
        for (const char* pText : {r.pAbsolute, r.pRelative})
        {
            B2DPolyPolygon aRead;
            ASSERT_TRUE(basegfx::utils::importFromSvgD(aRead, pText)) << pText;
            EXPECT_EQ(r.aPath, aRead) << pText;
        }
    }
    // without detection a quadratic curve stays cubic
    EXPECT_EQ("M 0 0 C 0.666666666667 0 1 0.333333333333 1 1",
              basegfx::utils::exportToSvgD(One(Quadratic({0, 0}, {1, 0}, {1, 1})), false, false));
}

TEST(SvgPath, OtherWritersFormsAreReadAndWhatIsNoPathIsRefused)
{
    const struct
    {
        const char* pText;
        const char* pRead; // written again, absolute; nullptr: refused
    } aCases[] = {
        {"M0,0L1,1", "M 0 0 L 1 1"},
        {"m 1 1 2 2 3 3", "M 1 1 L 3 3 L 6 6"},
        {"M 1 1 h 2 v 3 H 0 V 0", "M 1 1 L 3 1 L 3 4 L 0 4 L 0 0"},
        {"M0 0 c 1 0 1 1 1 1 s 1 1 2 0", "M 0 0 C 1 0 1 1 1 1 C 1 1 2 2 3 1"},
        {"M0 0 Q 1 0 1 1 T 1 3", "M 0 0 Q 1 0 1 1 Q 1 2 1 3"},
        {"M 0 0 L 1 0 L 1 1 L 0 0 Z", "M 0 0 L 1 0 L 1 1 Z"},
        {"M 0 0 L 1 0 z l 0 1", "M 0 0 L 1 0 Z M 0 0 L 0 1"},
        {"M 1e-1 -.5E1 +2 3", "M 0.1 -5 L 2 3"},
        {"", ""},
        {"M 0 0 A 1 1 0 0 1 2 2", nullptr},
        {"L 1 1", nullptr},
        {"0 0", nullptr},
        {"M 0", nullptr},
        {"M 0 0 X", nullptr},
        {"Z", nullptr},
        {"M 0 0 L 1 nan", nullptr},
    };
    for (const auto& r : aCases)
    {
        B2DPolyPolygon aRead = One(Line({{9, 9}}));
        const bool bRead = basegfx::utils::importFromSvgD(aRead, r.pText);
        EXPECT_EQ(r.pRead != nullptr, bRead) << r.pText;
        if (r.pRead)
            EXPECT_EQ(r.pRead, basegfx::utils::exportToSvgD(aRead, false, true)) << r.pText;
        else
            EXPECT_EQ(0u, aRead.count()) << r.pText;
    }
}
} // namespace
