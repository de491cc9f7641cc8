// The route of a connector between its two ends, for each connector kind. An end is either
// free (a point) or hangs on an object: at one glue point, or at whichever of the object's glue
// points gives the best route. The route leaves an object's glue point in one of its escape
// directions and keeps the escape distance before it turns.

#pragma once

#include <shapekit/svdoedge.hxx>

#include <basetools/gen.hxx>
#include <basetools/poly.hxx>

#include <cstddef>
#include <vector>

namespace qdr
{
/** How far a connector runs straight out of an object before it turns (1/100 mm). */
inline constexpr long EDGE_ESCAPE_DISTANCE = 500;

/** A place an end may attach to, with the directions it may leave in (QDRESC_ bits;
    QDRESC_SMART: the sides of the object the point lies on, all four when it lies on none). */
struct EdgeAnchor
{
    Point aPos;
    sal_uInt16 nEscDir = 0;
};

/** One end: its candidate places (one for a free end or a chosen glue point) and the rectangle of
    the object it hangs on, which the route goes round (empty for a free end). */
struct EdgeTrackEnd
{
    std::vector<EdgeAnchor> aAnchors;
    Rectangle aBound;
};

struct EdgeTrack
{
    /** The path from the start to the end; the curve's control points are flagged. */
    Polygon aPoly;
    /** The anchors the route uses, by index into each end's candidates. */
    std::size_t nStartAnchor = 0;
    std::size_t nEndAnchor = 0;
};

/** The route of that kind between the ends. The standard kind is orthogonal: out of each object
    by the escape distance (half the room when the other object is nearer), then round the
    objects with the fewest bends, then the shortest length, then the most of it on the ends'
    own lines and the lines midway between the objects. The lines kind keeps the two escapes and
    joins them straight; the curve is one bezier segment whose control points lie along the
    escapes; the direct kind joins the nearest anchors. An end without anchors counts as a
    free end at (0, 0). */
EdgeTrack CalcEdgeTrack(QdrEdgeKind eKind, const EdgeTrackEnd& rStart, const EdgeTrackEnd& rEnd,
                        long nEscape = EDGE_ESCAPE_DISTANCE);
} // namespace qdr
