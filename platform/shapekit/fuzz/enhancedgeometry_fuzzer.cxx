// Draws arbitrary enhanced geometry: the input's lines give the path ("path:"), the modifiers
// ("mod:"), the view box ("view:"), the type ("type:"), the stretch points ("sx:", "sy:"),
// equations ("eq:NAME=FORMULA") and handles
// ("handle:POSITION|POLAR|X-MIN X-MAX Y-MIN Y-MAX"). Whatever it holds, the outline's points stay
// within the coordinate bound, and handles can be placed and moved.
#include <shapekit/enhancedgeometry.hxx>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
// Turns the fuzzer's bytes into a custom shape geometry, one property or element per recognised
// line, and drives the shape engine with it. The geometry goes into an engine with a fixed
// rectangle, whose outline, text area and handle positions are then checked against BOUND. If
// there is a handle, the first one is moved and the resulting geometry is drawn once more. A
// broken expectation ends in abort, which libFuzzer records as a crash.
constexpr long BOUND = 10000000;

rtl::OUString u(std::string_view a)
{
    return rtl::OUString::fromUtf8(a);
}

// Strips the prefix only on a match, so a failed test leaves the line whole for the next one in
// geometryOf's chain.
bool takes(std::string_view& rLine, std::string_view aPrefix)
{
    // substr clamps its length, so a line shorter than the prefix just compares unequal.
    if (rLine.substr(0, aPrefix.size()) != aPrefix)
        return false;
    rLine.remove_prefix(aPrefix.size());
    return true;
}

void addHandle(QdrCustomShapeGeometry& g, std::string_view aLine)
{
    QdrCustomShapeGeometry::Element e{u("handle"), {}};
    const size_t nBar = aLine.find('|');
    e.aProperties.emplace_back(u("draw:handle-position"), u(aLine.substr(0, nBar)));
    if (nBar != std::string_view::npos)
    {
        aLine.remove_prefix(nBar + 1);
        const size_t nNext = aLine.find('|');
        // An empty middle part is left out: "1 2||0 9" gives the position "1 2" and the range "0
        // 9" but no polar property.
        if (nNext != 0)
            e.aProperties.emplace_back(u("draw:handle-polar"), u(aLine.substr(0, nNext)));
        if (nNext != std::string_view::npos)
            e.aProperties.emplace_back(u("draw:handle-range-x-maximum"),
                                       u(aLine.substr(nNext + 1)));
    }
    g.aElements.push_back(std::move(e));
}

QdrCustomShapeGeometry geometryOf(std::string_view aInput)
{
    QdrCustomShapeGeometry g;
    while (!aInput.empty())
    {
        const size_t nEnd = aInput.find('\n');
        std::string_view aLine = aInput.substr(0, nEnd);
        // Without a final newline nEnd is npos, and npos + 1 would wrap to 0, so nothing would be
        // removed and the loop would not end.
        aInput.remove_prefix(nEnd == std::string_view::npos ? aInput.size() : nEnd + 1);
        if (takes(aLine, "path:"))
            g.Set(u("draw:enhanced-path"), u(aLine));
        else if (takes(aLine, "mod:"))
            g.Set(u("draw:modifiers"), u(aLine));
        else if (takes(aLine, "view:"))
            g.Set(u("svg:viewBox"), u(aLine));
        else if (takes(aLine, "type:"))
            g.Set(u("draw:type"), u(aLine));
        else if (takes(aLine, "area:"))
            g.Set(u("draw:text-areas"), u(aLine));
        else if (takes(aLine, "sx:"))
            g.Set(u("draw:path-stretchpoint-x"), u(aLine));
        else if (takes(aLine, "sy:"))
            g.Set(u("draw:path-stretchpoint-y"), u(aLine));
        else if (takes(aLine, "eq:"))
        {
            const size_t nIs = aLine.find('=');
            // Splits at the first '=': "f0=a=b" is named "f0" with the formula "a=b". Without '='
            // the whole line is the name and the formula is empty.
            g.aElements.push_back(
                {u("equation"),
                 {{u("draw:name"), u(aLine.substr(0, nIs))},
                  {u("draw:formula"), u(nIs == std::string_view::npos ? std::string_view()
                                                                      : aLine.substr(nIs + 1))}}});
        }
        else if (takes(aLine, "handle:"))
            addHandle(g, aLine);
    }
    return g;
}

void check(const Point& p)
{
    // The bound itself passes: 10000000 is accepted, 10000001 aborts.
    if (std::labs(p.X()) > BOUND || std::labs(p.Y()) > BOUND)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const QdrCustomShapeGeometry g =
        geometryOf(std::string_view(reinterpret_cast<const char*>(pData), nSize));
    const qdr::CustomShapeEngine aEngine(g, Rectangle(Point(1000, 2000), Point(9000, 6000)));
    const qdr::CustomShapeOutline aOutline = aEngine.Outline();
    for (const auto& rSegment : aOutline.aSegments)
    {
        // aClosed must hold one entry per polygon.
        if (rSegment.aClosed.size() != rSegment.aPolygons.Count())
            std::abort();
        // The colour is dropped; the call only exercises the shading with whatever eShade the path
        // produced.
        qdr::ShadedColor(Color(0x80, 0x40, 0xC0), rSegment.eShade);
        for (sal_uInt16 i = 0; i < rSegment.aPolygons.Count(); ++i)
            for (sal_uInt16 j = 0; j < rSegment.aPolygons[i].GetSize(); ++j)
                check(rSegment.aPolygons[i][j]);
    }
    check(aOutline.aTextArea.TopLeft());
    check(aOutline.aTextArea.BottomRight());
    const std::vector<Point> aHandles = aEngine.HandlePositions();
    for (const Point& p : aHandles)
        check(p);
    // Index 0 needs at least one handle. The second outline's points are not checked; this only
    // runs the code on the moved geometry.
    if (!aHandles.empty())
        qdr::CustomShapeEngine(aEngine.MoveHandle(0, Point(5000, 1)),
                               Rectangle(Point(0, 0), Point(100, 100)))
            .Outline();
    return 0;
}
