// The preset types of custom shapes, each as the enhanced geometry a file would carry for it, in
// a view box of 21600 by 21600. Modifiers are the handles' defaults; equations f0, f1 ... are
// listed in order; a handle is its position and "|x-min x-max y-min y-max" ("_" for none).
// Round corners use the logical size, so that they stay round however the shape is stretched.

#include <shapekit/enhancedgeometry.hxx>

#include <algorithm>

namespace qdr
{
namespace
{
// Holds a fixed table of shape outlines and looks one up by its type name. Each entry is made of
// strings: a path, default modifiers, a text area, equations and handles, where "$0" stands for a
// modifier and "?f0" for an equation's result. Outlines that several types share are constants of
// their own, which the table names more than once. FindCustomShapePreset scans the table and hands
// out a pointer into it or null; nothing is parsed or computed here, so a mistake in a string
// shows only where the geometry is evaluated.
constexpr char RECTANGLE[] = "M 0 0 L 21600 0 21600 21600 0 21600 Z N";
// U takes a centre, two radii and a start and end angle: here centre 10800,10800 with both radii
// 10800, from 0 to 360 degrees. Stretched to an oblong shape, the circle becomes an ellipse.
constexpr char ELLIPSE[] = "U 10800 10800 10800 10800 0 360 Z N";
// Left, top, right and bottom of the box that touches the ellipse at its four diagonals: 10800 -
// 10800 * 0.7071 is 3163, and 21600 - 3163 is 18437. A larger box would let text corners leave the
// outline.
constexpr char ELLIPSE_TEXT[] = "3163 3163 18437 18437";
// Joins the middles of the four sides, clockwise from the top.
constexpr char DIAMOND[] = "M 10800 0 L 21600 10800 10800 21600 0 10800 Z N";
// The box's corners lie on the slanted edges: the top left edge holds the points whose x and y add
// up to 10800, so 5400,5400 is just on it.
constexpr char DIAMOND_TEXT[] = "5400 5400 16200 16200";
// A corner of $0 (in view box units of the shorter side) in each direction.
constexpr char ROUND_EQUATIONS[] =
    "$0*min(logwidth,logheight)/max(logwidth,1);$0*min(logwidth,logheight)/max(logheight,1);"
    "right-?f0;bottom-?f1;?f0*0.29289;?f1*0.29289;right-?f4;bottom-?f5";
// X starts a quarter ellipse horizontally and Y starts one vertically, so X follows the top and
// bottom edges and Y the right and left ones; swapped, the corners would bend inwards. With $0 at
// 3600 and a logical size of 4000 by 2000, f0 is 3600 * 2000 / 4000 = 1800 and f1 is 3600 * 2000 /
// 2000 = 3600. Both are a real length of about 333, hence a round corner. f2 is then 19800 and f3
// is 18000.
constexpr char ROUND_PATH[] = "M ?f0 0 L ?f2 0 X right ?f1 L right ?f3 Y ?f2 bottom L ?f0 bottom "
                              "X 0 ?f3 L 0 ?f1 Y ?f0 0 Z N";
// Insets the text by 0.29289 of the corner, which is 1 - 0.7071, so that the box's corners touch
// the arcs at their middle. In the example above f4 is about 527 and f5 about 1054.
constexpr char ROUND_TEXT[] = "?f4 ?f5 ?f6 ?f7";
// The handle moves along the top edge and sets $0. Its upper limit of 10800 is half the view box:
// there the two corners on the shorter side meet, and beyond it they would overlap.
constexpr char ROUND_HANDLE[] = "$0 top|0 10800 _ _";
// The ends are 3470 wide in view box units, with no equation on the logical size, so unlike the
// round rectangle's corners they stretch with the shape.
constexpr char STADIUM_PATH[] =
    "M 3470 0 L 18130 0 X 21600 10800 Y 18130 21600 L 3470 21600 X 0 10800 Y 3470 0 Z N";

// The strings of an entry are type, path, modifiers, text area, equations and handles. Equations
// are numbered by position, so one inserted in the middle shifts every later ?f number in that
// entry. For the right arrow, $0 is 16200 and $1 is 5400, so f0 is 21600 - 5400 = 16200 and f1 is
// (16200 + 21600) / 2 = 18900. Its text area 0 5400 18900 16200 ends where the head has narrowed
// to the shaft's height. Type names must stay unique, as the search stops at the first match.
constexpr CustomShapePreset PRESETS[] = {
    {u"rectangle", RECTANGLE, "", "", "", ""},
    {u"quadrat", RECTANGLE, "", "", "", ""},
    {u"flowchart-process", RECTANGLE, "", "", "", ""},
    {u"round-rectangle", ROUND_PATH, "3600", ROUND_TEXT, ROUND_EQUATIONS, ROUND_HANDLE},
    {u"round-quadrat", ROUND_PATH, "3600", ROUND_TEXT, ROUND_EQUATIONS, ROUND_HANDLE},
    {u"flowchart-alternate-process", ROUND_PATH, "2540", ROUND_TEXT, ROUND_EQUATIONS, ""},
    {u"ellipse", ELLIPSE, "", ELLIPSE_TEXT, "", ""},
    {u"circle", ELLIPSE, "", ELLIPSE_TEXT, "", ""},
    {u"flowchart-connector", ELLIPSE, "", ELLIPSE_TEXT, "", ""},
    {u"circle-pie", "M 10800 10800 T 10800 10800 10800 10800 $0 $1 Z N", "0 270", ELLIPSE_TEXT, "",
     ""},
    // The hole runs the other way round, so that it stays open under either fill rule.
    {u"ring",
     "U 10800 10800 10800 10800 0 360 Z M ?f1 10800 Y 10800 ?f1 X ?f2 10800 Y 10800 ?f2 X ?f1 "
     "10800 Z N",
     "5400", ELLIPSE_TEXT, "10800-$0;10800+?f0;10800-?f0", "$0 10800|0 10800 _ _"},
    {u"isosceles-triangle", "M $0 0 L 21600 21600 0 21600 Z N", "10800", "?f0 10800 ?f1 18000",
     "$0/2;($0+21600)/2", "$0 top|0 21600 _ _"},
    {u"right-triangle", "M 0 0 L 21600 21600 0 21600 Z N", "", "1900 12700 12700 19700", "", ""},
    {u"trapezoid", "M $0 0 L ?f0 0 21600 21600 0 21600 Z N", "5400", "?f1 ?f1 ?f2 21600",
     "21600-$0;$0*2/3;21600-$0*2/3", "$0 top|0 10800 _ _"},
    {u"flowchart-manual-operation", "M 0 0 L 21600 0 17250 21600 4350 21600 Z N", "",
     "4350 0 17250 21600", "", ""},
    {u"diamond", DIAMOND, "", DIAMOND_TEXT, "", ""},
    {u"flowchart-decision", DIAMOND, "", DIAMOND_TEXT, "", ""},
    {u"parallelogram", "M $0 0 L 21600 0 ?f0 21600 0 21600 Z N", "5400", "?f1 ?f1 ?f2 ?f2",
     "21600-$0;$0/2;21600-$0/2", "$0 top|0 21600 _ _"},
    {u"flowchart-data", "M 4320 0 L 21600 0 17280 21600 0 21600 Z N", "", "4320 0 17280 21600", "",
     ""},
    {u"pentagon", "M 10800 0 L 0 8260 4230 21600 17370 21600 21600 8260 Z N", "",
     "4230 5080 17370 21600", "", ""},
    {u"hexagon", "M $0 0 L ?f0 0 21600 10800 ?f0 21600 $0 21600 0 10800 Z N", "5400",
     "?f1 ?f1 ?f2 ?f2", "21600-$0;$0/2;21600-$0/2", "$0 top|0 10800 _ _"},
    {u"flowchart-preparation", "M 4350 0 L 17250 0 21600 10800 17250 21600 4350 21600 0 10800 Z N",
     "", "4350 0 17250 21600", "", ""},
    {u"octagon", "M $0 0 L ?f0 0 21600 $0 21600 ?f0 ?f0 21600 $0 21600 0 ?f0 0 $0 Z N", "6326",
     "?f1 ?f1 ?f2 ?f2", "21600-$0;$0/2;21600-$0/2", "$0 top|0 10800 _ _"},
    {u"cross",
     "M $0 0 L ?f0 0 ?f0 $0 21600 $0 21600 ?f0 ?f0 ?f0 ?f0 21600 $0 21600 $0 ?f0 0 ?f0 0 $0 $0 "
     "$0 Z N",
     "5400", "$0 $0 ?f0 ?f0", "21600-$0", "$0 top|0 10800 _ _"},
    {u"frame", "M 0 0 L 21600 0 21600 21600 0 21600 Z M $0 $0 L $0 ?f0 ?f0 ?f0 ?f0 $0 Z N", "2700",
     "$0 $0 ?f0 ?f0", "21600-$0", "$0 top|0 10800 _ _"},
    {u"cube",
     "M 0 $0 L ?f0 $0 ?f0 21600 0 21600 Z N M 0 $0 L $0 0 21600 0 ?f0 $0 Z N M ?f0 $0 L 21600 0 "
     "21600 ?f0 ?f0 21600 Z N",
     "5400", "0 $0 ?f0 21600", "21600-$0", "left $0|_ _ 0 21600"},
    {u"star4",
     "M 10800 0 L 7898 7898 0 10800 7898 13702 10800 21600 13702 13702 21600 10800 13702 7898 Z "
     "N",
     "", "7898 7898 13702 13702", "", ""},
    {u"star5",
     "M 10800 0 L 8375 7462 529 7463 6876 12075 4452 19537 10800 14926 17148 19537 14724 12075 "
     "21071 7463 13225 7462 Z N",
     "", "6876 7462 14724 14926", "", ""},
    {u"star6",
     "M 10800 0 L 7684 5403 1447 5400 4568 10800 1447 16200 7684 16197 10800 21600 13916 16197 "
     "20153 16200 17032 10800 20153 5400 13916 5403 Z N",
     "", "4568 5403 17032 16197", "", ""},
    {u"star8",
     "M 10800 0 L 7700 3317 3163 3163 3317 7700 0 10800 3317 13900 3163 18437 7700 18283 10800 "
     "21600 13900 18283 18437 18437 18283 13900 21600 10800 18283 7700 18437 3163 13900 3317 Z N",
     "", "3317 3317 18283 18283", "", ""},
    {u"star12",
     "M 10800 0 L 8564 2454 5400 1447 4691 4691 1447 5400 2454 8564 0 10800 2454 13036 1447 "
     "16200 4691 16909 5400 20153 8564 19146 10800 21600 13036 19146 16200 20153 16909 16909 "
     "20153 16200 19146 13036 21600 10800 19146 8564 20153 5400 16909 4691 16200 1447 13036 2454 "
     "Z N",
     "", "3163 3163 18437 18437", "", ""},
    {u"right-arrow", "M 0 $1 L $0 $1 $0 0 21600 10800 $0 21600 $0 ?f0 0 ?f0 Z N", "16200 5400",
     "0 $1 ?f1 ?f0", "21600-$1;($0+21600)/2", "$0 $1|0 21600 0 10800"},
    {u"left-arrow", "M 21600 $1 L $0 $1 $0 0 0 10800 $0 21600 $0 ?f0 21600 ?f0 Z N", "5400 5400",
     "?f1 $1 21600 ?f0", "21600-$1;$0/2", "$0 $1|0 21600 0 10800"},
    {u"up-arrow", "M $1 21600 L $1 $0 0 $0 10800 0 21600 $0 ?f0 $0 ?f0 21600 Z N", "5400 5400",
     "$1 ?f1 ?f0 21600", "21600-$1;$0/2", "$1 $0|0 10800 0 21600"},
    {u"down-arrow", "M $1 0 L ?f0 0 ?f0 $0 21600 $0 10800 21600 0 $0 $1 $0 Z N", "16200 5400",
     "$1 0 ?f0 ?f1", "21600-$1;($0+21600)/2", "$1 $0|0 10800 0 21600"},
    {u"left-right-arrow",
     "M 0 10800 L $0 0 $0 $1 ?f0 $1 ?f0 0 21600 10800 ?f0 21600 ?f0 ?f1 $0 ?f1 $0 21600 Z N",
     "4300 5400", "$0 $1 ?f0 ?f1", "21600-$0;21600-$1", "$0 $1|0 10800 0 10800"},
    {u"up-down-arrow",
     "M 10800 0 L 21600 $0 ?f1 $0 ?f1 ?f0 21600 ?f0 10800 21600 0 ?f0 $1 ?f0 $1 $0 0 $0 Z N",
     "4300 5400", "$1 $0 ?f1 ?f0", "21600-$0;21600-$1", "$1 $0|0 10800 0 10800"},
    {u"notched-right-arrow", "M 0 $1 L $0 $1 $0 0 21600 10800 $0 21600 $0 ?f0 0 ?f0 ?f1 10800 Z N",
     "16200 5400", "?f1 $1 $0 ?f0", "21600-$1;$1/2", "$0 $1|0 21600 0 10800"},
    {u"pentagon-right", "M 0 0 L $0 0 21600 10800 $0 21600 0 21600 Z N", "16200", "0 0 ?f0 21600",
     "($0+21600)/2", "$0 top|0 21600 _ _"},
    {u"chevron", "M 0 0 L $0 0 21600 10800 $0 21600 0 21600 ?f0 10800 Z N", "16200",
     "?f0 0 $0 21600", "21600-$0", "$0 top|0 21600 _ _"},
    {u"flowchart-terminator", STADIUM_PATH, "", "1060 3180 20540 18420", "", ""},
    {u"flowchart-manual-input", "M 0 4300 L 21600 0 21600 21600 0 21600 Z N", "",
     "0 4300 21600 21600", "", ""},
    {u"flowchart-off-page-connector", "M 0 0 L 21600 0 21600 17150 10800 21600 0 17150 Z N", "",
     "0 0 21600 17150", "", ""},
    {u"flowchart-card", "M 4300 0 L 21600 0 21600 21600 0 21600 0 4300 Z N", "",
     "0 4300 21600 21600", "", ""},
    {u"flowchart-delay", "M 0 0 L 10800 0 X 21600 10800 Y 10800 21600 L 0 21600 Z N", "",
     "0 3163 18437 18437", "", ""},
    {u"flowchart-merge", "M 0 0 L 21600 0 10800 21600 Z N", "", "5400 0 16200 10800", "", ""},
    {u"flowchart-extract", "M 10800 0 L 21600 21600 0 21600 Z N", "", "5400 10800 16200 21600", "",
     ""},
    {u"flowchart-predefined-process",
     "M 0 0 L 21600 0 21600 21600 0 21600 Z N M 2540 0 L 2540 21600 N M 19060 0 L 19060 21600 N",
     "", "2540 0 19060 21600", "", ""},
    {u"flowchart-internal-storage",
     "M 0 0 L 21600 0 21600 21600 0 21600 Z N M 4230 0 L 4230 21600 N M 0 4230 L 21600 4230 N", "",
     "4230 4230 21600 21600", "", ""},
    {u"rectangular-callout", "M 0 0 L 21600 0 21600 21600 ?f1 21600 $0 $1 ?f0 21600 0 21600 Z N",
     "4250 28000", "", "min(max($0-3000,1000),16000);min(max($0+3000,5600),20600)",
     "$0 $1|_ _ _ _"},
    {u"left-bracket", "M 21600 0 X 0 ?f0 L 0 ?f1 Y 21600 21600 F N", "1800", "6350 ?f2 21600 ?f3",
     "$0;21600-$0;$0*0.29;21600-$0*0.29", "left $0|_ _ 0 10800"},
    {u"right-bracket", "M 0 0 X 21600 ?f0 L 21600 ?f1 Y 0 21600 F N", "1800", "0 ?f2 15150 ?f3",
     "$0;21600-$0;$0*0.29;21600-$0*0.29", "right $0|_ _ 0 10800"},
    {u"left-brace",
     "M 21600 0 X 10800 ?f0 L 10800 ?f1 Y 0 10800 X 10800 ?f2 L 10800 ?f3 Y 21600 21600 F N",
     "1800", "13800 ?f0 21600 ?f3", "$0;10800-$0;10800+$0;21600-$0", "10800 $0|_ _ 0 5400"},
    {u"right-brace",
     "M 0 0 X 10800 ?f0 L 10800 ?f1 Y 21600 10800 X 10800 ?f2 L 10800 ?f3 Y 0 21600 F N", "1800",
     "0 ?f0 7800 ?f3", "$0;10800-$0;10800+$0;21600-$0", "10800 $0|_ _ 0 5400"},
    {u"bracket-pair",
     "M ?f0 0 X 0 ?f0 L 0 ?f1 Y ?f0 21600 F N M ?f1 0 X 21600 ?f0 L 21600 ?f1 Y ?f1 21600 F N",
     "3700", "?f2 ?f2 ?f3 ?f3", "$0;21600-$0;$0*0.29;21600-$0*0.29", "$0 top|0 10800 _ _"},
    {u"brace-pair",
     "M ?f0 0 X ?f1 ?f0 L ?f1 ?f2 Y 0 10800 X ?f1 ?f3 L ?f1 ?f4 Y ?f0 21600 F N M ?f5 0 X ?f6 "
     "?f0 L ?f6 ?f2 Y 21600 10800 X ?f6 ?f3 L ?f6 ?f4 Y ?f5 21600 F N",
     "1800", "?f7 ?f7 ?f8 ?f8",
     "$0*2;$0;10800-$0;10800+$0;21600-$0;21600-$0*2;21600-$0;$0*2;21600-$0*2",
     "left $0|_ _ 0 5400"},
};
} // namespace

// The pointer leads into the constant table: it stays valid for the whole run and must not be
// deleted. An unknown or empty type gives null, which the caller has to test for.
const CustomShapePreset* FindCustomShapePreset(const rtl::OUString& rType)
{
    // A view on the caller's characters, made once so that the search compares without building
    // strings. It must not outlive rType, and it does not leave this call.
    const std::u16string_view aType(rType.getStr(), size_t(rType.getLength()));
    // A linear search with an exact comparison: case counts, and "pentagon" does not find
    // "pentagon-right".
    const auto it = std::find_if(std::begin(PRESETS), std::end(PRESETS),
                                 [&](const CustomShapePreset& r) { return r.aType == aType; });
    // Dereferencing the end iterator would be undefined, so the miss is tested first.
    return it == std::end(PRESETS) ? nullptr : &*it;
}
} // namespace qdr
