// The enhanced geometry of custom shapes: a path in a view box whose coordinates may be
// numbers, equations ("?name"), modifiers ("$n") or named values (left, width, logheight ...),
// equations in the formula language over the same values and a few functions, handles that
// move modifiers, and text areas. A shape that names only its type takes the path, equations,
// modifiers, handles and text areas of that type's preset. Values from a file may be anything:
// a division by zero, a cycle of equations or a huge value gives 0 or a bounded value, never a
// fault, and a path stops at its first malformed command.

#pragma once

#include <shapekit/svdocustom.hxx>

#include <basetools/color.hxx>
#include <basetools/gen.hxx>
#include <basetools/poly.hxx>
#include <rtl/ustring.hxx>

#include <memory>
#include <string_view>
#include <vector>

namespace qdr
{
/** A custom shape's drawing in its rectangle: segments (the path's parts between "N"), each
    filled ("F" leaves it unfilled) and stroked ("S" unstroked) as one poly-polygon, its curves
    as bezier control points. */
struct CustomShapeOutline
{
    /** How a segment's fill colour is shaded ("H" darken, "I" darken less, "J" lighten less,
        "K" lighten). */
    enum class Shade
    {
        None,
        Darken,
        DarkenLess,
        LightenLess,
        Lighten
    };
    struct Segment
    {
        PolyPolygon aPolygons;
        std::vector<bool> aClosed; // per polygon: closed by "Z"
        bool bFilled = true;
        bool bStroked = true;
        Shade eShade = Shade::None;
    };
    std::vector<Segment> aSegments;
    /** Where the shape's text stands (its first text area), in the rectangle's coordinates. */
    Rectangle aTextArea;
};

/** What a preset type gives a shape: its geometry's attributes as the file format names them. */
struct CustomShapePreset
{
    std::u16string_view aType;
    const char* pPath;
    const char* pModifiers; // "draw:modifiers", or empty
    const char* pTextAreas; // "draw:text-areas", or empty for the whole view box
    const char* pEquations; // formulas of equations f0, f1 ... separated by ';'
    const char* pHandles;   // handles separated by ';': position, then "|x-min x-max y-min y-max"
};

/** The colour as the shade makes it: darkened towards black by 40 % ("H") or 20 % ("I"),
    lightened towards white by 20 % ("J") or 40 % ("K"). */
Color ShadedColor(const Color& rColor, CustomShapeOutline::Shade eShade);

/** The preset of the type name, or null for a type without one. */
const CustomShapePreset* FindCustomShapePreset(const rtl::OUString& rType);

/** The geometry as it is drawn: where it has no path of its own, its type's preset path,
    equations, handles, modifiers and text areas (and the view box they are in); a path of its
    own is kept with its own equations and handles. A type without a preset is the rectangle. */
QdrCustomShapeGeometry CompleteCustomShapeGeometry(const QdrCustomShapeGeometry& rGeometry);

/** The geometry's path, equations and handles evaluated for a rectangle. */
class CustomShapeEngine
{
public:
    /** bFilled and bStroked answer the named values "hasfill" and "hasstroke". */
    CustomShapeEngine(const QdrCustomShapeGeometry& rGeometry, const Rectangle& rRect,
                      bool bFilled = true, bool bStroked = true);
    ~CustomShapeEngine();
    CustomShapeEngine(const CustomShapeEngine&) = delete;
    CustomShapeEngine& operator=(const CustomShapeEngine&) = delete;

    /** The value of a formula over the geometry's equations, modifiers and named values; 0 for
        one that does not parse. */
    double Evaluate(std::string_view aFormula) const;
    /** The drawing of the path in the rectangle, with its text area. */
    CustomShapeOutline Outline() const;
    /** Where the text stands: the first text area, else the rectangle. */
    Rectangle TextArea() const;
    /** Where the handles stand in the rectangle. */
    std::vector<Point> HandlePositions() const;
    /** The geometry with the modifiers that handle nHandle names moved so that it stands at the
        point (within its range); the geometry as it was for a handle that is not there. */
    QdrCustomShapeGeometry MoveHandle(size_t nHandle, const Point& rTo) const;

    struct Impl;

private:
    std::unique_ptr<Impl> mpImpl;
};
} // namespace qdr
