// Arrow heads of lines, connectors and freeforms of the binary import: the format's kinds,
// widths and lengths as the drawing layer's line end polygons and widths.
#pragma once

#include <filter/ppt/pptrecords.hxx>

#include <basetools/poly.hxx>

class QfxItemSet;

namespace qd::ppt
{
/** The outline of the arrow head of a line end: its tip at the top middle, its width across and
    its length down in the proportions of the end's width and length; empty for none and for a
    kind the format does not define. */
PolyPolygon LineEndPolygon(const LineEnd& rEnd);

/** Whether the end's head is centred on the line's end (diamonds and ovals) rather than ending
    there. */
bool IsCentredLineEnd(const LineEnd& rEnd);

/** The width of the end's head across the line, for a line of the width (both in 1/100 mm). */
sal_Int32 LineEndWidth(const LineEnd& rEnd, sal_Int32 nLineWidth);

/** The shape's arrow heads as the start and end items of its line of the width. */
void PutLineEnds(const Shape& r, sal_Int32 nLineWidth, QfxItemSet& rSet);
} // namespace qd::ppt
