// A Computer Graphics Metafile's pictures as the presentation module takes them: the drawing
// elements of binary CGM version 1 with the attributes in force where each was drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cgm
{
struct Point
{
    double x = 0;
    double y = 0;
};

struct Colour
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    bool operator==(const Colour&) const = default;
    std::uint32_t rgb() const { return std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b; }
};

// The line types of version 1.
enum class LineType
{
    Solid = 1,
    Dash = 2,
    Dot = 3,
    DashDot = 4,
    DashDotDot = 5,
};

enum class InteriorStyle
{
    Hollow = 0,
    Solid = 1,
    Pattern = 2,
    Hatch = 3,
    Empty = 4,
};

// Widths and heights are in VDC units: a width given as a factor of the nominal width is
// converted when read.
struct Attributes
{
    Colour aLineColour;
    double fLineWidth = 0;
    LineType eLineType = LineType::Solid;
    Colour aFillColour;
    InteriorStyle eInterior = InteriorStyle::Hollow;
    Colour aEdgeColour;
    double fEdgeWidth = 0;
    LineType eEdgeType = LineType::Solid;
    bool bEdgeVisible = false;
    Colour aTextColour;
    double fCharHeight = 0;
    // TEXT ALIGNMENT: horizontal 0 normal, 1 left, 2 centre, 3 right; vertical 0 normal,
    // 1 top, 2 cap, 3 half, 4 base, 5 bottom.
    int nHorizontalAlign = 0;
    int nVerticalAlign = 0;
    bool operator==(const Attributes&) const = default;
};

enum class Kind
{
    Polyline,   // aPoints; one line
    Segments,   // aPoints in pairs: disjoint lines
    Polygon,    // aPoints, closed
    PolygonSet, // aPoints with aBreaks: where each closed polygon after the first begins
    Rectangle,  // aPoints: two opposite corners
    Ellipse,    // aPoints: centre and the ends of two conjugate diameters (a circle too)
    Text,       // aPoints: where the text starts; aText
};

struct Primitive
{
    Kind eKind = Kind::Polyline;
    std::vector<Point> aPoints;
    std::vector<std::size_t> aBreaks;
    std::string aText; // as stored: 8-bit characters, taken as Latin-1
    // The box restricted text is fitted into (width, height), or 0, 0.
    Point aBox;
    Attributes aAttributes;
};

struct Picture
{
    std::string aName;
    // The picture's corners: first and second VDC extent points.
    Point aFirst{0, 0};
    Point aSecond{32767, 32767};
    // Millimetres per VDC unit when the scaling mode is metric.
    std::optional<double> fMillimetresPerUnit;
    std::optional<Colour> aBackground;
    std::vector<Primitive> aPrimitives;
};

struct Metafile
{
    std::string aName;
    std::string aDescription;
    std::vector<Picture> aPictures;
};

// Reads a binary metafile. On failure nothing of it is kept: rError says why (the element's
// byte offset and what was wrong with it).
bool ReadMetafile(const std::uint8_t* pData, std::size_t nSize, Metafile& rOut,
                  std::string& rError);

// Writes version 1 binary encoding: 16-bit integer VDC, direct colour of 8 bits a component.
// Coordinates are rounded to the VDC range; a caller keeps its pictures inside it.
std::vector<std::uint8_t> WriteMetafile(const Metafile& rFile);

} // namespace cgm
