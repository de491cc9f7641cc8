// Connector routes for each kind, as a table: where the route leaves and enters the objects,
// where it turns round them and through the room between them.
#include "../src/svdedgetrack.hxx"

#include <shapekit/svdglue.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct TrackCase
{
    const char* pName;
    QdrEdgeKind eKind;
    qdr::EdgeTrackEnd aStart, aEnd;
    std::vector<Point> aExpected;
    std::vector<bool> aControl; // empty: no control points
};

qdr::EdgeTrackEnd glued(const Rectangle& r, const Point& p, sal_uInt16 nEsc = QDRESC_SMART)
{
    return {{{p, nEsc}}, r};
}

qdr::EdgeTrackEnd freeEnd(const Point& p)
{
    return {{{p, QDRESC_SMART}}, Rectangle()};
}

// The four middles of the sides, top, right, bottom, left, as an object offers them.
qdr::EdgeTrackEnd anyGlue(const Rectangle& r)
{
    return {{{r.TopCenter(), QDRESC_SMART},
             {r.RightCenter(), QDRESC_SMART},
             {r.BottomCenter(), QDRESC_SMART},
             {r.LeftCenter(), QDRESC_SMART}},
            r};
}

std::string text(const Polygon& r)
{
    std::ostringstream s;
    for (sal_uInt16 i = 0; i < r.GetSize(); ++i)
        s << (i ? " " : "") << r[i].X() << "," << r[i].Y() << (r.IsControl(i) ? "c" : "");
    return s.str();
}

std::string text(const std::vector<Point>& r, const std::vector<bool>& rControl)
{
    std::ostringstream s;
    for (std::size_t i = 0; i < r.size(); ++i)
        s << (i ? " " : "") << r[i].X() << "," << r[i].Y()
          << (i < rControl.size() && rControl[i] ? "c" : "");
    return s.str();
}

// A is the same object in every case; its glue points are (2000, 1000) (3000, 1500)
// (2000, 2000) (1000, 1500). The escape distance is 500.
const Rectangle A(1000, 1000, 3000, 2000);
const Point A_RIGHT(3000, 1500);

TEST(EdgeTrack, RoutesEachKindBetweenItsEnds)
{
    const Rectangle aRight(6000, 1000, 8000, 3000);
    const TrackCase aCases[] = {
        {"standard, a step through the middle of the room",
         QDREDGE_ORTHOLINES,
         glued(A, A_RIGHT),
         glued(aRight, Point(6000, 2000)),
         {{3000, 1500}, {4500, 1500}, {4500, 2000}, {6000, 2000}},
         {}},
        {"standard, ends facing each other on one line",
         QDREDGE_ORTHOLINES,
         glued(A, A_RIGHT),
         glued(Rectangle(6000, 1000, 8000, 2000), Point(6000, 1500)),
         {{3000, 1500}, {6000, 1500}},
         {}},
        {"standard, too little room for two escapes: each takes half",
         QDREDGE_ORTHOLINES,
         glued(A, A_RIGHT),
         glued(Rectangle(3600, 1000, 5600, 3000), Point(3600, 2000)),
         {{3000, 1500}, {3300, 1500}, {3300, 2000}, {3600, 2000}},
         {}},
        {"standard, one bend into a top side",
         QDREDGE_ORTHOLINES,
         glued(A, A_RIGHT),
         glued(Rectangle(6000, 3000, 8000, 4000), Point(7000, 3000)),
         {{3000, 1500}, {7000, 1500}, {7000, 3000}},
         {}},
        {"standard, both on right sides: out beyond the farther one",
         QDREDGE_ORTHOLINES,
         glued(A, A_RIGHT),
         glued(Rectangle(5000, 3000, 7000, 4000), Point(7000, 3500)),
         {{3000, 1500}, {7500, 1500}, {7500, 3500}, {7000, 3500}},
         {}},
        {"standard, round to the far side through the room between them",
         QDREDGE_ORTHOLINES,
         glued(A, A_RIGHT),
         glued(Rectangle(0, 3000, 2000, 4000), Point(0, 3500)),
         {{3000, 1500}, {3500, 1500}, {3500, 2500}, {-500, 2500}, {-500, 3500}, {0, 3500}},
         {}},
        {"standard, a glue point that escapes upwards only",
         QDREDGE_ORTHOLINES,
         glued(A, A_RIGHT, QDRESC_TOP),
         glued(aRight, Point(6000, 2000)),
         {{3000, 1500}, {3000, 500}, {4500, 500}, {4500, 2000}, {6000, 2000}},
         {}},
        {"standard, from a free end: down its own line, then in",
         QDREDGE_ORTHOLINES,
         freeEnd(Point(4000, 500)),
         glued(aRight, Point(6000, 2000)),
         {{4000, 500}, {4000, 2000}, {6000, 2000}},
         {}},
        {"standard, no glue point named: the facing sides",
         QDREDGE_ORTHOLINES,
         anyGlue(A),
         anyGlue(Rectangle(6000, 1000, 8000, 2000)),
         {{3000, 1500}, {6000, 1500}},
         {}},
        {"lines: the two escapes joined straight",
         QDREDGE_THREELINES,
         glued(A, A_RIGHT),
         glued(aRight, Point(6000, 2000)),
         {{3000, 1500}, {3500, 1500}, {5500, 2000}, {6000, 2000}},
         {}},
        {"direct: one line",
         QDREDGE_ONELINE,
         glued(A, A_RIGHT),
         glued(aRight, Point(6000, 2000)),
         {{3000, 1500}, {6000, 2000}},
         {}},
        {"curve: control points half the distance out along the escapes",
         QDREDGE_BEZIER,
         glued(A, A_RIGHT),
         glued(aRight, Point(6000, 2000)),
         {{3000, 1500}, {4521, 1500}, {4479, 2000}, {6000, 2000}},
         {false, true, true, false}},
    };
    for (const TrackCase& c : aCases)
    {
        const qdr::EdgeTrack aTrack = qdr::CalcEdgeTrack(c.eKind, c.aStart, c.aEnd);
        EXPECT_EQ(text(aTrack.aPoly), text(c.aExpected, c.aControl)) << c.pName;
    }
}

TEST(EdgeTrack, NamesTheGluePointsItChose)
{
    const qdr::EdgeTrack aTrack = qdr::CalcEdgeTrack(QDREDGE_ORTHOLINES, anyGlue(A),
                                                     anyGlue(Rectangle(1000, 5000, 3000, 6000)));
    EXPECT_EQ(aTrack.nStartAnchor, 2u); // the bottom of the upper one
    EXPECT_EQ(aTrack.nEndAnchor, 0u);   // the top of the lower one
    EXPECT_EQ(text(aTrack.aPoly), "2000,2000 2000,5000");
}

// Objects lying over each other leave no way round: the route still joins the ends.
TEST(EdgeTrack, OverlappingObjectsStillGetARouteBetweenTheEnds)
{
    const Rectangle aOver(2000, 1500, 4000, 2500);
    for (QdrEdgeKind eKind : {QDREDGE_ORTHOLINES, QDREDGE_THREELINES, QDREDGE_BEZIER})
    {
        const qdr::EdgeTrack aTrack =
            qdr::CalcEdgeTrack(eKind, glued(A, A_RIGHT), glued(aOver, Point(2000, 2000)));
        ASSERT_GE(aTrack.aPoly.GetSize(), 2);
        EXPECT_EQ(aTrack.aPoly[0], A_RIGHT);
        EXPECT_EQ(aTrack.aPoly[sal_uInt16(aTrack.aPoly.GetSize() - 1)], Point(2000, 2000));
    }
    // no anchors at all: a point
    const qdr::EdgeTrack aEmpty = qdr::CalcEdgeTrack(QDREDGE_ORTHOLINES, {}, {});
    EXPECT_EQ(aEmpty.aPoly.GetSize(), 2);
}
} // namespace

namespace
{
// Any two objects apart from each other, glued anywhere on their sides: the standard route
// starts and ends on the glue points it names, runs only across and down the page, never
// through either object nor along its sides, and leaves each glue point outwards.
TEST(EdgeTrack, StandardRoutesKeepOutOfTheObjects)
{
    sal_uInt32 nState = 4711;
    const auto next = [&nState](long nBound)
    {
        nState = nState * 1103515245u + 12345u;
        return long((nState >> 8) % sal_uInt32(nBound));
    };
    // the segment crosses the rectangle's inside or runs along one of its sides
    const auto inside = [](const Rectangle& r, const Point& a, const Point& b)
    {
        const long x1 = std::min(a.X(), b.X()), x2 = std::max(a.X(), b.X());
        const long y1 = std::min(a.Y(), b.Y()), y2 = std::max(a.Y(), b.Y());
        if (y1 == y2)
            return y1 >= r.Top() && y1 <= r.Bottom() && x1 < r.Right() && x2 > r.Left();
        return x1 >= r.Left() && x1 <= r.Right() && y1 < r.Bottom() && y2 > r.Top();
    };
    for (int nCase = 0; nCase < 400; ++nCase)
    {
        const Rectangle aA(Point(next(20000), next(20000)),
                           Size(500 + next(5000), 500 + next(5000)));
        Rectangle aB;
        do
            aB = Rectangle(Point(next(30000), next(30000)),
                           Size(500 + next(5000), 500 + next(5000)));
        while (aB.IsOver(aA));
        const qdr::EdgeTrackEnd aStart = anyGlue(aA), aEnd = anyGlue(aB);
        const qdr::EdgeTrack aTrack = qdr::CalcEdgeTrack(QDREDGE_ORTHOLINES, aStart, aEnd);
        const Polygon& r = aTrack.aPoly;
        ASSERT_GE(r.GetSize(), 2) << nCase;
        EXPECT_EQ(r[0], aStart.aAnchors[aTrack.nStartAnchor].aPos) << nCase;
        EXPECT_EQ(r[sal_uInt16(r.GetSize() - 1)], aEnd.aAnchors[aTrack.nEndAnchor].aPos) << nCase;
        for (sal_uInt16 i = 0; i + 1 < r.GetSize(); ++i)
        {
            ASSERT_TRUE(r[i].X() == r[i + 1].X() || r[i].Y() == r[i + 1].Y())
                << nCase << ": " << text(r);
            for (const Rectangle* p : {&aA, static_cast<const Rectangle*>(&aB)})
            {
                // the segments from a glue point only touch its object there
                const bool bFirst = i == 0 && p == &aA, bLast = i + 2 == r.GetSize() && p == &aB;
                if (bFirst || bLast)
                {
                    const Point& rIn = bFirst ? r[0] : r[i + 1];
                    const Point& rOut = bFirst ? r[1] : r[i];
                    EXPECT_FALSE(
                        p->IsInside(Point((rIn.X() + rOut.X()) / 2, (rIn.Y() + rOut.Y()) / 2)) &&
                        rIn != rOut)
                        << nCase << ": " << text(r);
                    continue;
                }
                EXPECT_FALSE(inside(*p, r[i], r[i + 1]))
                    << nCase << " segment " << i << ": " << text(r);
            }
        }
    }
}
} // namespace
