// Path data of the Scalable Vector Graphics syntax ("M 0 0 L 1 1 C ... Z") for poly-polygons.
#pragma once

#include <basegfx/polygon/b2dpolygon.hxx>

#include <string>
#include <string_view>

namespace basegfx::utils
{
/** Moves, lines and cubic curves, and "z" after a closed polygon. With bRelative every
    command but the first move is relative to the point before it (lower-case commands); with
    bDetectQuadratic a cubic curve that is a quadratic one is written as "q". Numbers have at
    most twelve significant digits. */
std::string exportToSvgD(const B2DPolyPolygon& rPolyPolygon, bool bRelative, bool bDetectQuadratic);

/** Reads moves, lines (also horizontal and vertical), cubic and quadratic curves with their
    smooth forms, and close, absolute and relative; quadratic curves become cubic ones. False,
    with the result empty, for text that is no such path (an elliptic arc among them). */
bool importFromSvgD(B2DPolyPolygon& rResult, std::string_view aPath);
} // namespace basegfx::utils
