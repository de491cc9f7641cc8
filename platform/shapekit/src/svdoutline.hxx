// The outlines the painter draws and the conversions take, as polygons with bezier segments.
#pragma once

#include <shapekit/enhancedgeometry.hxx>

// The outlines the painter draws and the conversions take: ellipses and their parts, and frames
// with rounded corners, as polygons whose curves are bezier segments.

#include <basetools/poly.hxx>
#include <sal/types.h>

class QdrObject;
class QdrObjCustomShape;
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

/** The custom shape's enhanced geometry drawn in the rectangle, upright; "hasfill" and
    "hasstroke" answer its fill and line attributes. */
CustomShapeOutline CustomOutline(const QdrObjCustomShape& rShape, const Rectangle& rRect);

/** A rectangle with its corners rounded by the set's corner radius. */
Polygon FrameOutline(const Rectangle& r, const QfxItemSet& rSet);

/** Whether objects of the identifier are text frames of a text kind (text, its extension, title,
    outline). */
bool IsTextKind(sal_uInt16 nKind);

/** The outline the painter draws for a shape that is not a path, in its logic rectangle and
    upright: an ellipse or its part, a custom shape's ellipse or frame, a rectangle's or a text
    frame's frame with its rounded corners; false for what is drawn otherwise (paths, lines,
    pictures, embedded objects ...). */
bool UprightOutline(const QdrObject& rObj, Polygon& rOut);

/** The polygon turned as the object is, about its logic rectangle's top left corner. */
void TurnAsObject(const QdrObject& rObj, Polygon& rPoly);
} // namespace qdr
