// The geometry text of drawing shapes: svg:viewBox, draw:points and svg:d between the file and
// a shape's points in 1/100 mm on the page, and angles in degrees.
#pragma once

#include <odfio/presdoc.hxx>

#include <string>
#include <string_view>
#include <vector>

namespace odfio::pathdata
{

struct ViewBox
{
    double fX = 0, fY = 0, fWidth = 0, fHeight = 0;
};

// Four numbers; false for anything else.
bool ParseViewBox(std::string_view aText, ViewBox& rBox);

// Maps view box coordinates into the rectangle (x, y, width, height); with no width or height
// (or an empty box) a coordinate keeps its scale and only moves.
struct Mapping
{
    ViewBox aBox;
    std::int32_t nX = 0, nY = 0, nWidth = 0, nHeight = 0;
    PathPoint Map(double fX, double fY, bool bControl = false) const;
};

// "x,y x,y ..." as one polygon; false for text that is no point list.
bool ParsePoints(std::string_view aText, const Mapping& rMap, PathPolygon& rOut);
// Moves, lines, cubic and quadratic curves and close; quadratic curves and elliptic arcs
// become cubic curves (an arc without radius a line, one that ends where it starts nothing).
// False for text that is no path.
bool ParsePath(std::string_view aText, const Mapping& rMap, std::vector<PathPolygon>& rOut);

// Relative to (nX, nY) in 1/100 mm, for a view box "0 0 width height".
std::string FormatPoints(const PathPolygon& rPoly, std::int32_t nX, std::int32_t nY);
std::string FormatPath(const std::vector<PathPolygon>& rPath, std::int32_t nX, std::int32_t nY);

// The smallest rectangle holding every point: x, y, width, height.
void Bound(const std::vector<PathPolygon>& rPath, std::int32_t& rX, std::int32_t& rY,
           std::int32_t& rWidth, std::int32_t& rHeight);

// draw:transform as rotation and place: a shape's own coordinates go to the page's by turning
// them counter-clockwise about their origin by nAngle (1/100 degree) and moving the origin to
// (nX, nY) (1/100 mm).
struct Transform
{
    std::int32_t nAngle = 0;
    std::int32_t nX = 0, nY = 0;
    PathPoint Apply(const PathPoint& p) const;
};
// A list of rotate, translate, scale, skewX, skewY and matrix, applied in the order written.
// Scaling and skewing change where the origin lands and how it turns, nothing more: a shape's
// size is its svg:width and svg:height. False for text that is no transform.
bool ParseTransform(std::string_view aText, Transform& rOut);
// "rotate(radians) translate(x y)", as other programs read it.
std::string FormatTransform(const Transform& r);

// Degrees ("45", "45.5", "45deg", "0.5rad", "50grad") in 1/100 degree, modulo a full turn.
bool ParseAngle(std::string_view aText, std::int32_t& rOut);
std::string FormatAngle(std::int32_t n100thDegree);

} // namespace odfio::pathdata
