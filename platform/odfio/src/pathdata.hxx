#pragma once
// The geometry text of drawing shapes: svg:viewBox, draw:points and svg:d between the file and
// a shape's points in 1/100 mm on the page, and angles in degrees.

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
// Moves, lines, cubic and quadratic curves (the latter as cubic ones) and close; an elliptic
// arc becomes a line to its end. False for text that is no path.
bool ParsePath(std::string_view aText, const Mapping& rMap, std::vector<PathPolygon>& rOut);

// Relative to (nX, nY) in 1/100 mm, for a view box "0 0 width height".
std::string FormatPoints(const PathPolygon& rPoly, std::int32_t nX, std::int32_t nY);
std::string FormatPath(const std::vector<PathPolygon>& rPath, std::int32_t nX, std::int32_t nY);

// The smallest rectangle holding every point: x, y, width, height.
void Bound(const std::vector<PathPolygon>& rPath, std::int32_t& rX, std::int32_t& rY,
           std::int32_t& rWidth, std::int32_t& rHeight);

// Degrees ("45", "45.5", "45deg", "0.5rad", "50grad") in 1/100 degree, modulo a full turn.
bool ParseAngle(std::string_view aText, std::int32_t& rOut);
std::string FormatAngle(std::int32_t n100thDegree);

} // namespace odfio::pathdata
