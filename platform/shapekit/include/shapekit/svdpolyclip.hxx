// Boolean operations on the areas of poly-polygons, as the shape merges of the drawing view
// use them. Each input is read with the even-odd rule (the rule the painter fills with), so a
// polygon inside another of the same input is a hole.

#pragma once

#include <basetools/poly.hxx>

enum class QdrMergeMode : sal_uInt16
{
    Merge = 0,     // the area covered by either
    Substract = 1, // the first's area without the second's
    Intersect = 2  // the area covered by both
};

/** The polygon with its bezier curves replaced by straight edges through points on them;
    control point flags are gone. */
Polygon QdrFlattenPolygon(const Polygon& rPoly);

/** The area rA op rB as closed polygons (each ending on its first point): outer contours and
    holes, none of them crossing another. Curves are flattened first; an empty area gives an
    empty poly-polygon. */
PolyPolygon QdrClipPolyPolygon(const PolyPolygon& rA, const PolyPolygon& rB, QdrMergeMode eMode);

/** The area a line of the width covers along the polygons (open ones end square at their ends,
    closed ones go round), as closed polygons; curves are flattened first. A width below 2
    covers a band 2 wide. */
PolyPolygon QdrStrokePolyPolygon(const PolyPolygon& rPoly, long nWidth, bool bClosed);
