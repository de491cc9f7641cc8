// Between the integer polygons of the tools and the double ones of the geometry library, for
// code that computes on paths (scaling to fractions, path data) and shows them as objects.

#pragma once

#include <basegfx/polygon/b2dpolygon.hxx>
#include <basetools/poly.hxx>

/** Each polygon with its points rounded; a curve becomes two control points before its end,
    and a closed polygon ends on its first point again. */
PolyPolygon ToPolyPolygon(const basegfx::B2DPolyPolygon& poly);
/** The reverse: two control points between points make a curve; the polygons stay open (one
    that ends on its start point keeps both). */
basegfx::B2DPolyPolygon ToB2DPolyPolygon(const PolyPolygon& poly);
