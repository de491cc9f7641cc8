// The painter's fills, lines and shadows: what an object's fill, line and shadow attributes make
// of its outline on an output device, at the device's zoom.

#pragma once

#include <basetools/poly.hxx>
#include <basetools/rtti.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/xfillplaceitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xlinejointitem.hxx>
#include <shapekit/xnameditems.hxx>

#include <functional>
#include <vector>

class OutputDevice;
class QdrObject;

namespace qdr
{
/** The attribute as the set has it, else its default; null when it is of another type. */
template <class T> const T* ItemOf(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    const QfxPoolItem* p = nullptr;
    if (rSet.GetItemState(nWhich, true, &p) == QFX_ITEM_SET || !p)
        p = &rSet.Get(nWhich);
    return dynamic_cast<const T*>(p);
}

/** An object's outline as the painter fills and strokes it: closed polygons are filled (even-odd)
    and outlined round, open ones are lines with their line ends. Curves are allowed. */
struct PaintOutline
{
    PolyPolygon aPolygons;
    bool bClosed = true;
    /** The object's turn (1/100 degree, counter-clockwise): hatches turn with it. */
    sal_Int32 nRotation = 0;
    /** False: the closed outline is drawn without its fill (an extrusion's wireframe). */
    bool bFilled = true;
    /** False: the outline is filled without its line (a custom shape's part marked so). */
    bool bStroked = true;
    /** A turned object's outline before its turn and the point it turned about: gradients and
        bitmaps are laid into it and turned with it. */
    PolyPolygon aUnturned = PolyPolygon();
    Point aPivot = Point();
};

/** Shadow, fill and line of the outline, in that order. */
void PaintFillAndLine(OutputDevice& rOut, const QfxItemSet& rSet, const PaintOutline& rOutline);

/** The rectangle the fill, line, line ends and shadow of an object with this bound may paint. */
Rectangle PaintBound(const QfxItemSet& rSet, const Rectangle& rBound);

/** The rectangle an object may paint: its bound grown as PaintBound says, for a group or scene
    the union of that of its members and its own bound. */
Rectangle PaintBoundOf(const QdrObject& rObj);

/** The shadow of what rPaint draws within rBound (a text): the same drawing in the shadow
    colour, moved by the shadow's distances, as transparent as the shadow. Nothing without a
    shadow. */
void PaintShadowOf(OutputDevice& rOut, const QfxItemSet& rSet, const Rectangle& rBound,
                   const std::function<void(OutputDevice&)>& rPaint);

/** The shadow alone: the outline's area in the shadow colour, for objects whose own drawing
    covers it (pictures). */
void PaintAreaShadow(OutputDevice& rOut, const QfxItemSet& rSet, const PaintOutline& rOutline);

/** The dashes along an open polyline without curves, each an open polyline: dots, then dashes,
    each followed by the distance. Relative styles give lengths in percent of the line's width
    (nUnit: the width, or for a hairline a pixel); a length of 0 is as long as the line is
    wide. A pattern of no length gives the line whole. */
std::vector<Polygon> DashPieces(const Polygon& rLine, const XDash& rDash, long nUnit);

/** The area a line of the width covers along the polylines (without curves; a polyline whose
    last point is its first goes round), with its joints, and with round or flat ends. */
PolyPolygon LineArea(const std::vector<Polygon>& rLines, long nWidth, XLineJoint eJoint,
                     bool bRoundEnds);

/** A line end at rTip of a line arriving from rFrom: its polygon scaled to the width (the
    height in proportion), its point (the middle of its top edge) at rTip, or its middle there
    when centred. rCut tells how far the line is to be shortened there to end inside it. */
PolyPolygon PlaceLineEnd(const PolyPolygon& rShape, const Point& rTip, const Point& rFrom,
                         long nWidth, bool bCentred, long& rCut);
} // namespace qdr
