#pragma once

// The outlines the painter draws and the conversions take: ellipses and their parts, and frames
// with rounded corners, as polygons whose curves are bezier segments.

#include <basetools/poly.hxx>
#include <sal/types.h>

class QdrObject;
class QfxItemSet;

namespace qdr
{
/** The ellipse in the rectangle from one angle counter-clockwise to another (hundredths of a
    degree from three o'clock), as bezier curves of at most a quarter turn each; a sector starts
    and ends in the centre. */
Polygon EllipseCurve(const Rectangle& r, sal_Int32 nStart, sal_Int32 nEnd, bool bSector);

/** The unrotated outline of an ellipse, its part, or a custom shape that is an ellipse, in the
    rectangle; false for other objects. */
bool EllipseOutline(const QdrObject& rObj, const Rectangle& rRect, Polygon& rOut);

/** A rectangle with its corners rounded by the set's corner radius. */
Polygon FrameOutline(const Rectangle& r, const QfxItemSet& rSet);
} // namespace qdr
