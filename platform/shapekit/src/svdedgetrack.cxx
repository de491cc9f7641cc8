// Connector routes. The standard route is a shortest path over a small grid: the lines through
// the ends and their escape points, the objects' sides moved out by the escape distance, the
// lines midway between the objects and a frame round everything. A state is a grid node with
// the direction it was reached in; a move goes to the next node straight on or after a quarter
// turn, never through an object or along its side; costs compare as (bends, length, length off
// the preferred lines).
#include "svdedgetrack.hxx"

#include <shapekit/svdglue.hxx>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <queue>
#include <set>
#include <tuple>

namespace qdr
{
namespace
{
// The values are part of the search: OrthogonalRouter packs a direction into a state number as
// node * 4 + direction and takes it out again with % 4 and a cast. They must therefore run from 0
// to 3; a fifth one would make the states of neighbouring nodes overlap.
enum class Dir : sal_uInt8
{
    Left,
    Right,
    Up,
    Down
};
// The order settles ties: relax queues its moves in this order, and of states with equal cost the
// one queued first is taken first.
constexpr Dir ALL_DIRS[] = {Dir::Left, Dir::Right, Dir::Up, Dir::Down};

bool isHorizontal(Dir e)
{
    return e == Dir::Left || e == Dir::Right;
}

Dir opposite(Dir e)
{
    switch (e)
    {
    case Dir::Left:
        return Dir::Right;
    case Dir::Right:
        return Dir::Left;
    case Dir::Up:
        return Dir::Down;
    case Dir::Down:
        return Dir::Up;
    }
    return e;
}

// Y grows downwards, so Up subtracts: (100, 100) moved up by 30 is (100, 70).
Point moved(const Point& p, Dir e, long n)
{
    switch (e)
    {
    case Dir::Left:
        return Point(p.X() - n, p.Y());
    case Dir::Right:
        return Point(p.X() + n, p.Y());
    case Dir::Up:
        return Point(p.X(), p.Y() - n);
    case Dir::Down:
        return Point(p.X(), p.Y() + n);
    }
    return p;
}

// The directions an anchor may leave in.
std::vector<Dir> directionsOf(const EdgeAnchor& rAnchor, const Rectangle& rBound)
{
    std::vector<Dir> aDirs;
    const std::pair<sal_uInt16, Dir> BITS[] = {{QDRESC_LEFT, Dir::Left},
                                               {QDRESC_RIGHT, Dir::Right},
                                               {QDRESC_TOP, Dir::Up},
                                               {QDRESC_BOTTOM, Dir::Down}};
    for (const auto& [nBit, eDir] : BITS)
        if (rAnchor.nEscDir & nBit)
            aDirs.push_back(eDir);
    // Explicit directions win. Only an anchor with none of the four bits has them worked out from
    // the object's sides.
    if (!aDirs.empty())
        return aDirs;
    if (!rBound.IsEmpty())
    {
        // On a side (within a unit, as glue points are placed from the centre): out of it.
        const Point& p = rAnchor.aPos;
        const bool bInX = p.X() >= rBound.Left() && p.X() <= rBound.Right();
        const bool bInY = p.Y() >= rBound.Top() && p.Y() <= rBound.Bottom();
        // A point at a corner passes two of these tests and gets both directions: on an object
        // from 0 to 1000 each way, (1000, 0) yields Right and Up. The check on the other axis
        // keeps out points that are level with a side but lie beyond its ends.
        if (bInY && std::abs(p.X() - rBound.Left()) <= 1)
            aDirs.push_back(Dir::Left);
        if (bInY && std::abs(p.X() - rBound.Right()) <= 1)
            aDirs.push_back(Dir::Right);
        if (bInX && std::abs(p.Y() - rBound.Top()) <= 1)
            aDirs.push_back(Dir::Up);
        if (bInX && std::abs(p.Y() - rBound.Bottom()) <= 1)
            aDirs.push_back(Dir::Down);
    }
    // Free ends and points well inside an object may leave in all four directions, so the search
    // picks one. The result is never empty.
    if (aDirs.empty())
        aDirs.assign(std::begin(ALL_DIRS), std::end(ALL_DIRS));
    return aDirs;
}

// The rectangle an end stands for when the room between the ends is measured.
Rectangle extentOf(const EdgeTrackEnd& rEnd)
{
    // A free end becomes a rectangle with all its sides at the first anchor, so roomAhead and the
    // middle lines can treat it like an object.
    if (!rEnd.aBound.IsEmpty())
        return rEnd.aBound;
    const Point p = rEnd.aAnchors.empty() ? Point() : rEnd.aAnchors.front().aPos;
    return Rectangle(p, p);
}

// How far from p the route runs in that direction before it is out of the rectangle.
long distanceOut(const Point& p, Dir e, const Rectangle& r)
{
    // Without an object round the point there is nothing to leave, so the escape starts at the
    // anchor itself.
    if (r.IsEmpty() || !r.IsInside(p))
        return 0;
    switch (e)
    {
    case Dir::Left:
        return std::max(0L, p.X() - r.Left());
    case Dir::Right:
        return std::max(0L, r.Right() - p.X());
    case Dir::Up:
        return std::max(0L, p.Y() - r.Top());
    case Dir::Down:
        return std::max(0L, r.Bottom() - p.Y());
    }
    return 0;
}

// The room ahead of a point before the other end's facing side, or -1 when it lies behind.
long roomAhead(const Point& p, Dir e, const Rectangle& rOther)
{
    switch (e)
    {
    case Dir::Left:
        // Only the axis of travel counts, wherever the other end lies across it. Going right from
        // x 1000 towards a left side at 1600 gives 600; a side that is level with the point gives
        // -1 and so does not shorten the escape.
        return rOther.Right() < p.X() ? p.X() - rOther.Right() : -1;
    case Dir::Right:
        return rOther.Left() > p.X() ? rOther.Left() - p.X() : -1;
    case Dir::Up:
        return rOther.Bottom() < p.Y() ? p.Y() - rOther.Bottom() : -1;
    case Dir::Down:
        return rOther.Top() > p.Y() ? rOther.Top() - p.Y() : -1;
    }
    return -1;
}

/** One way an end leaves: from its anchor in a direction to the escape point. */
struct Escape
{
    std::size_t nAnchor;
    Dir eDir;
    Point aFrom;
    // Equals aFrom for a free end, which has neither an object to leave nor a distance to keep.
    Point aOut;
};

std::vector<Escape> escapesOf(const EdgeTrackEnd& rEnd, const EdgeTrackEnd& rOther, long nEscape)
{
    std::vector<Escape> aOut;
    const Rectangle aOther = extentOf(rOther);
    for (std::size_t i = 0; i < rEnd.aAnchors.size(); ++i)
    {
        const Point& p = rEnd.aAnchors[i].aPos;
        for (Dir e : directionsOf(rEnd.aAnchors[i], rEnd.aBound))
        {
            const long nExit = distanceOut(p, e, rEnd.aBound);
            long nRun = rEnd.aBound.IsEmpty() ? 0 : nEscape;
            // Taking half the room keeps facing escapes from running past each other: with 600
            // between the objects and an escape distance of 500, both run 300 and meet on the
            // middle line that grid adds. The room is measured from where the route leaves its own
            // object, not from the anchor.
            if (const long nRoom = roomAhead(moved(p, e, nExit), e, aOther); nRoom >= 0)
                nRun = std::min(nRun, nRoom / 2);
            aOut.push_back({i, e, p, moved(p, e, nExit + nRun)});
        }
    }
    return aOut;
}

// A segment crosses the rectangle's inside or runs along one of its sides.
bool blocks(const Rectangle& r, const Point& a, const Point& b)
{
    if (r.IsEmpty())
        return false;
    if (a.Y() == b.Y())
    {
        const long x1 = std::min(a.X(), b.X()), x2 = std::max(a.X(), b.X());
        // Across the segment the sides belong to the rectangle, along it they do not. A line on
        // the top side is blocked, while one that comes from the left and stops at the left side
        // passes. An escape that starts on its own object's side relies on this.
        return a.Y() >= r.Top() && a.Y() <= r.Bottom() && x1 < r.Right() && x2 > r.Left();
    }
    if (a.X() == b.X())
    {
        const long y1 = std::min(a.Y(), b.Y()), y2 = std::max(a.Y(), b.Y());
        return a.X() >= r.Left() && a.X() <= r.Right() && y1 < r.Bottom() && y2 > r.Top();
    }
    return false;
}

using Cost = std::tuple<long, long long, long long>; // bends, length, length off preferred lines

// Tuples compare element by element, so a saved bend outweighs any length. From (1, 800, 0), a
// turn followed by 300 off the preferred lines gives (2, 1100, 300).
Cost plus(const Cost& a, long nBends, long long nLength, long long nOff)
{
    return {std::get<0>(a) + nBends, std::get<1>(a) + nLength, std::get<2>(a) + nOff};
}

long long lengthOf(const Point& a, const Point& b)
{
    return std::llabs(a.X() - b.X()) + std::llabs(a.Y() - b.Y());
}

std::vector<long> sortedUnique(std::vector<long> a)
{
    std::sort(a.begin(), a.end());
    a.erase(std::unique(a.begin(), a.end()), a.end());
    return a;
}

// The list must be sorted and contain n. The escape points meet this because grid enters their
// coordinates; for another value the result would be the next higher line, or the size of the
// list.
std::size_t indexOf(const std::vector<long>& a, long n)
{
    return std::size_t(std::lower_bound(a.begin(), a.end(), n) - a.begin());
}

/** The orthogonal route over the grid of the ends, with the escapes it took. */
class OrthogonalRouter
{
public:
    OrthogonalRouter(const EdgeTrackEnd& rStart, const EdgeTrackEnd& rEnd, long nEscape,
                     bool bObstacles);
    /** The points from the start's anchor to the end's; empty when no route was found. */
    std::vector<Point> Route();
    // Meaningful only after Route has returned points, since until then the index is just 0. The
    // same goes for EndEscape.
    const Escape& StartEscape() const { return maStarts[mnStart]; }
    const Escape& EndEscape() const { return maEnds[mnEnd]; }

private:
    struct Node
    {
        Cost aCost;
        // Counts up with each entry queued, so equal costs are taken in the order they came and
        // the same input gives the same route.
        long long nOrder;
        std::size_t nState;
        bool operator>(const Node& r) const
        {
            return std::tie(aCost, nOrder) > std::tie(r.aCost, r.nOrder);
        }
    };
    std::size_t state(std::size_t ix, std::size_t iy, Dir e) const
    {
        // With 5 Y lines, column 2, row 3 and Right (1) give (2 * 5 + 3) * 4 + 1 = 53. pointOf
        // goes back through 53 / 4 = 13 to column 13 / 5 = 2 and row 13 % 5 = 3.
        return (ix * maYs.size() + iy) * 4 + std::size_t(e);
    }
    Point pointOf(std::size_t nState) const
    {
        const std::size_t nNode = nState / 4;
        return Point(maXs[nNode / maYs.size()], maYs[nNode % maYs.size()]);
    }
    bool free(const Point& a, const Point& b) const
    {
        return std::none_of(maObstacles.begin(), maObstacles.end(),
                            [&](const Rectangle& r) { return blocks(r, a, b); });
    }
    bool escapeFree(const Escape& r, const Rectangle& rOwn) const;
    void grid(const EdgeTrackEnd& rStart, const EdgeTrackEnd& rEnd, long nEscape);
    void seed(std::priority_queue<Node, std::vector<Node>, std::greater<Node>>& rQueue);
    void finish(std::size_t nState, const Cost& rCost);
    void relax(std::size_t nState, const Cost& rCost,
               std::priority_queue<Node, std::vector<Node>, std::greater<Node>>& rQueue);

    std::vector<Escape> maStarts, maEnds;
    std::vector<Rectangle> maObstacles;
    Rectangle maStartBound, maEndBound;
    std::vector<long> maXs, maYs;
    std::set<long> maPreferredX, maPreferredY;
    std::vector<std::optional<Cost>> maCost;
    std::vector<std::size_t> maPrev; // the state before, or the start escape's index + NONE
    long long mnOrder = 0;
    std::optional<Cost> moBest;
    std::size_t mnBestState = 0, mnStart = 0, mnEnd = 0;
    // Splits the range of maPrev: values below it are states, NONE itself means unset, and values
    // above it are start escapes. Escape i is stored as NONE + 1 + i, so that escape 0 still
    // differs from NONE.
    static constexpr std::size_t NONE = std::size_t(-1) / 2;
};

OrthogonalRouter::OrthogonalRouter(const EdgeTrackEnd& rStart, const EdgeTrackEnd& rEnd,
                                   long nEscape, bool bObstacles)
    : maStarts(escapesOf(rStart, rEnd, nEscape)), maEnds(escapesOf(rEnd, rStart, nEscape)),
      maStartBound(rStart.aBound), maEndBound(rEnd.aBound)
{
    // Without obstacles the objects still shape the escapes and the middle lines; only the
    // blocking and the lines round the objects fall away.
    if (bObstacles)
        for (const Rectangle* p : {&rStart.aBound, &rEnd.aBound})
            if (!p->IsEmpty())
                maObstacles.push_back(*p);
    grid(rStart, rEnd, nEscape);
}

// The lines a route may take; the ends' own lines and the middles are preferred.
void OrthogonalRouter::grid(const EdgeTrackEnd& rStart, const EdgeTrackEnd& rEnd, long nEscape)
{
    std::vector<long> aXs, aYs;
    for (const std::vector<Escape>* pList : {&maStarts, &maEnds})
        for (const Escape& r : *pList)
        {
            aXs.insert(aXs.end(), {r.aFrom.X(), r.aOut.X()});
            aYs.insert(aYs.end(), {r.aFrom.Y(), r.aOut.Y()});
            maPreferredX.insert(r.aFrom.X());
            maPreferredY.insert(r.aFrom.Y());
        }
    for (const Rectangle& r : maObstacles)
    {
        // These lines are not entered as preferred, so of two routes with equal bends and length
        // the one on an end's own line or midway wins.
        aXs.insert(aXs.end(), {r.Left() - nEscape, r.Right() + nEscape});
        aYs.insert(aYs.end(), {r.Top() - nEscape, r.Bottom() + nEscape});
    }
    const Rectangle a = extentOf(rStart), b = extentOf(rEnd);
    const auto middle = [](long nLow, long nHigh, std::vector<long>& rOut, std::set<long>& rPref)
    {
        // Between sides at 1000 and 1600 the line is at 1300.
        const long n = nLow + (nHigh - nLow) / 2;
        rOut.push_back(n);
        rPref.insert(n);
    };
    // Objects that touch or overlap on an axis have no gap there and get no middle line.
    if (a.Right() < b.Left())
        middle(a.Right(), b.Left(), aXs, maPreferredX);
    else if (b.Right() < a.Left())
        middle(b.Right(), a.Left(), aXs, maPreferredX);
    if (a.Bottom() < b.Top())
        middle(a.Bottom(), b.Top(), aYs, maPreferredY);
    else if (b.Bottom() < a.Top())
        middle(b.Bottom(), a.Top(), aYs, maPreferredY);
    // a frame round everything, so that any two escapes can be joined
    const long nMargin = std::max(nEscape, 1L);
    const auto [nMinX, nMaxX] = std::minmax_element(aXs.begin(), aXs.end());
    const auto [nMinY, nMaxY] = std::minmax_element(aYs.begin(), aYs.end());
    // Worked out before anything is added, because an insertion may move the vector's storage and
    // invalidate the iterators from minmax_element. The margin of at least 1 puts the frame beyond
    // all other lines even when nEscape is 0.
    const long aFrame[] = {*nMinX - nMargin, *nMaxX + nMargin, *nMinY - nMargin, *nMaxY + nMargin};
    aXs.insert(aXs.end(), {aFrame[0], aFrame[1]});
    aYs.insert(aYs.end(), {aFrame[2], aFrame[3]});
    // From here on the lists must stay as they are: state numbers and the sizes of maCost and
    // maPrev are derived from them.
    maXs = sortedUnique(std::move(aXs));
    maYs = sortedUnique(std::move(aYs));
    maCost.assign(maXs.size() * maYs.size() * 4, std::nullopt);
    maPrev.assign(maCost.size(), NONE);
}

// The part of an escape outside its own object may cross no object, the part inside no other.
bool OrthogonalRouter::escapeFree(const Escape& r, const Rectangle& rOwn) const
{
    const Point aExit = moved(r.aFrom, r.eDir, distanceOut(r.aFrom, r.eDir, rOwn));
    for (const Rectangle& rObstacle : maObstacles)
    {
        if (blocks(rObstacle, aExit, r.aOut))
            return false;
        // The object's own inside is exempt, as an anchor at its centre has to cross it to get
        // out. The own object is recognised by its bounds.
        if (rObstacle != rOwn && blocks(rObstacle, r.aFrom, aExit))
            return false;
    }
    return true;
}

void OrthogonalRouter::seed(
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>>& rQueue)
{
    for (std::size_t i = 0; i < maStarts.size(); ++i)
    {
        const Escape& r = maStarts[i];
        if (!escapeFree(r, maStartBound))
            continue;
        // The state already faces the escape's direction, so going straight on costs no bend and
        // relax refuses to turn back into the object.
        const std::size_t n = state(indexOf(maXs, r.aOut.X()), indexOf(maYs, r.aOut.Y()), r.eDir);
        const Cost aCost{0, lengthOf(r.aFrom, r.aOut), 0};
        // Several anchors can share an escape point and direction. The shortest way to it stays,
        // and of equal ones the first.
        if (maCost[n] && *maCost[n] <= aCost)
            continue;
        maCost[n] = aCost;
        maPrev[n] = NONE + 1 + i;
        rQueue.push({aCost, mnOrder++, n});
    }
}

// The ends whose escape point the state stands on take the route in.
void OrthogonalRouter::finish(std::size_t nState, const Cost& rCost)
{
    const Point p = pointOf(nState);
    const Dir eArrive = Dir(nState % 4);
    for (std::size_t i = 0; i < maEnds.size(); ++i)
    {
        const Escape& r = maEnds[i];
        // Arriving in the direction in which the end leaves would mean doubling back to the
        // anchor.
        if (r.aOut != p || eArrive == r.eDir || !escapeFree(r, maEndBound))
            continue;
        // The way in runs against eDir. For an end that leaves Left, arriving while going Right
        // adds no bend, and arriving Up or Down adds one.
        const Cost aCost =
            plus(rCost, eArrive == opposite(r.eDir) ? 0 : 1, lengthOf(r.aOut, r.aFrom), 0);
        if (!moBest || aCost < *moBest)
        {
            moBest = aCost;
            mnBestState = nState;
            mnEnd = i;
        }
    }
}

void OrthogonalRouter::relax(
    std::size_t nState, const Cost& rCost,
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>>& rQueue)
{
    const std::size_t nNode = nState / 4, ix = nNode / maYs.size(), iy = nNode % maYs.size();
    const Dir eNow = Dir(nState % 4);
    const Point p = pointOf(nState);
    for (Dir e : ALL_DIRS)
    {
        if (e == opposite(eNow))
            continue;
        std::size_t jx = ix, jy = iy;
        // The decrement happens only for this direction. At 0 it wraps round, but the continue
        // drops the value before it is used.
        if (e == Dir::Left && jx-- == 0)
            continue;
        if (e == Dir::Up && jy-- == 0)
            continue;
        if (e == Dir::Right && ++jx == maXs.size())
            continue;
        if (e == Dir::Down && ++jy == maYs.size())
            continue;
        const Point q(maXs[jx], maYs[jy]);
        if (!free(p, q))
            continue;
        // A horizontal move stays on one Y line, so that line decides whether the length counts as
        // off; a vertical move is judged by its X line.
        const bool bPreferred =
            isHorizontal(e) ? maPreferredY.count(p.Y()) != 0 : maPreferredX.count(p.X()) != 0;
        const long long nLength = lengthOf(p, q);
        const Cost aCost = plus(rCost, e == eNow ? 0 : 1, nLength, bPreferred ? 0 : nLength);
        const std::size_t n = state(jx, jy, e);
        // An equal cost does not replace the way found earlier, which keeps ties stable and the
        // queue shorter.
        if (maCost[n] && *maCost[n] <= aCost)
            continue;
        maCost[n] = aCost;
        maPrev[n] = nState;
        rQueue.push({aCost, mnOrder++, n});
    }
}

std::vector<Point> OrthogonalRouter::Route()
{
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> aQueue;
    seed(aQueue);
    while (!aQueue.empty())
    {
        const Node aNode = aQueue.top();
        aQueue.pop();
        // A cheaper way is queued as a further entry while the old one stays in the queue, so
        // outdated entries turn up here.
        if (!maCost[aNode.nState] || *maCost[aNode.nState] < aNode.aCost)
            continue; // a better way reached it since
        // Costs never fall along a route and the queue hands out the lowest first, so nothing left
        // can beat the best one. Merely standing on an end's escape point is no reason to stop,
        // because finish may still add a bend and the run in.
        if (moBest && !(aNode.aCost < *moBest))
            break;
        finish(aNode.nState, aNode.aCost);
        relax(aNode.nState, aNode.aCost, aQueue);
    }
    if (!moBest)
        return {};
    // Collected from the end backwards and reversed on return. The best state stands on the end's
    // aOut, so that point appears twice until simplified drops the repeat.
    std::vector<Point> aBack{maEnds[mnEnd].aFrom, maEnds[mnEnd].aOut};
    std::size_t n = mnBestState;
    while (true)
    {
        aBack.push_back(pointOf(n));
        if (maPrev[n] > NONE)
        {
            mnStart = maPrev[n] - NONE - 1;
            break;
        }
        n = maPrev[n];
    }
    aBack.push_back(maStarts[mnStart].aFrom);
    return {aBack.rbegin(), aBack.rend()};
}

// Without repeated points and without corners that do not turn.
Polygon simplified(const std::vector<Point>& rPoints)
{
    std::vector<Point> a;
    for (const Point& p : rPoints)
    {
        if (!a.empty() && a.back() == p)
            continue;
        if (a.size() >= 2)
        {
            const Point& p0 = a[a.size() - 2];
            const Point& p1 = a.back();
            const long long nCross = (long long)(p1.X() - p0.X()) * (p.Y() - p1.Y()) -
                                     (long long)(p1.Y() - p0.Y()) * (p.X() - p1.X());
            const long long nDot = (long long)(p1.X() - p0.X()) * (p.X() - p1.X()) +
                                   (long long)(p1.Y() - p0.Y()) * (p.Y() - p1.Y());
            // For (0, 0), (500, 0), (900, 0) the cross product is 0 and the dot product 500 * 400,
            // so the middle point goes. A negative dot product means the path turns back on
            // itself, and that corner stays.
            if (nCross == 0 && nDot >= 0)
                a.pop_back();
        }
        a.push_back(p);
    }
    // When all points coincide, the polygon still gets a start and an end.
    if (a.size() == 1)
        a.push_back(a.front());
    return Polygon(sal_uInt16(a.size()), a.data());
}

// directTrack reads the anchors at index 0 even if its loops had nothing to compare, and the
// router needs an escape at each end to join them, so both count on at least one anchor.
EdgeTrackEnd withAnchor(const EdgeTrackEnd& r)
{
    if (!r.aAnchors.empty())
        return r;
    EdgeTrackEnd aEnd(r);
    aEnd.aAnchors.push_back({});
    return aEnd;
}

EdgeTrack directTrack(const EdgeTrackEnd& rStart, const EdgeTrackEnd& rEnd)
{
    EdgeTrack aTrack;
    // Negative means no pair yet, since a squared distance is at least 0. Equal distances keep the
    // first pair.
    long long nBest = -1;
    for (std::size_t i = 0; i < rStart.aAnchors.size(); ++i)
        for (std::size_t k = 0; k < rEnd.aAnchors.size(); ++k)
        {
            const Point& a = rStart.aAnchors[i].aPos;
            const Point& b = rEnd.aAnchors[k].aPos;
            const long long dx = a.X() - b.X(), dy = a.Y() - b.Y();
            if (nBest < 0 || dx * dx + dy * dy < nBest)
            {
                nBest = dx * dx + dy * dy;
                aTrack.nStartAnchor = i;
                aTrack.nEndAnchor = k;
            }
        }
    const Point aLine[] = {rStart.aAnchors[aTrack.nStartAnchor].aPos,
                           rEnd.aAnchors[aTrack.nEndAnchor].aPos};
    aTrack.aPoly = Polygon(2, aLine);
    return aTrack;
}

Polygon curveOf(const Escape& rStart, const Escape& rEnd)
{
    const Point& a = rStart.aFrom;
    const Point& b = rEnd.aFrom;
    const long nHalf =
        long(std::lround(std::hypot(double(a.X() - b.X()), double(a.Y() - b.Y())) / 2));
    // The control point lies half the ends' distance out, or at the escape point if that is
    // farther. Ends 3000 and 4000 apart on the two axes are 5000 apart, so with an escape of 500
    // it lies 2500 out.
    const long nA = std::max<long>(nHalf, lengthOf(a, rStart.aOut));
    const long nB = std::max<long>(nHalf, lengthOf(b, rEnd.aOut));
    Polygon aCurve(4);
    aCurve[0] = a;
    aCurve[1] = moved(a, rStart.eDir, nA);
    aCurve[2] = moved(b, rEnd.eDir, nB);
    aCurve[3] = b;
    aCurve.SetFlags(1, POLY_CONTROL);
    aCurve.SetFlags(2, POLY_CONTROL);
    return aCurve;
}
} // namespace

EdgeTrack CalcEdgeTrack(QdrEdgeKind eKind, const EdgeTrackEnd& rStartIn, const EdgeTrackEnd& rEndIn,
                        long nEscape)
{
    const EdgeTrackEnd rStart = withAnchor(rStartIn), rEnd = withAnchor(rEndIn);
    if (eKind == QDREDGE_ONELINE)
        return directTrack(rStart, rEnd);
    // Objects that overlap may leave no way round them: then the route ignores them.
    std::optional<OrthogonalRouter> oRouter;
    std::vector<Point> aPoints;
    for (bool bObstacles : {true, false})
    {
        // Each attempt needs a new router, because the grid, the costs and the best state belong
        // to a single search.
        oRouter.emplace(rStart, rEnd, nEscape, bObstacles);
        aPoints = oRouter->Route();
        if (!aPoints.empty())
            break;
    }
    if (aPoints.empty())
        return directTrack(rStart, rEnd);
    EdgeTrack aTrack;
    // Both references point into the router in oRouter, the one whose Route gave the points, so it
    // must not be replaced while they are in use.
    const Escape& rFrom = oRouter->StartEscape();
    const Escape& rTo = oRouter->EndEscape();
    aTrack.nStartAnchor = rFrom.nAnchor;
    aTrack.nEndAnchor = rTo.nAnchor;
    switch (eKind)
    {
    case QDREDGE_THREELINES:
        // Only the choice of escapes comes from the search. The line between the two escape points
        // may slant and is not tested against the objects.
        aTrack.aPoly = simplified({rFrom.aFrom, rFrom.aOut, rTo.aOut, rTo.aFrom});
        break;
    case QDREDGE_BEZIER:
        aTrack.aPoly = curveOf(rFrom, rTo);
        break;
    case QDREDGE_ORTHOLINES:
    // QDREDGE_ONELINE has already returned above; here it only completes the switch.
    case QDREDGE_ONELINE:
        aTrack.aPoly = simplified(aPoints);
        break;
    }
    return aTrack;
}
} // namespace qdr
