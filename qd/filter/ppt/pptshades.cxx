// Shaded fills of shapes of the binary import.
#include <filter/ppt/pptshades.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qd::ppt
{
namespace
{
constexpr double FIXED_ONE = 65536.0;

struct Stop
{
    sal_uInt32 nColor; // red, green, blue
    double fAt;        // 0 to 1 along the shade
};

Color colourOf(sal_uInt32 n)
{
    return Color(sal_uInt8(n & 0xFF), sal_uInt8(n >> 8 & 0xFF), sal_uInt8(n >> 16 & 0xFF));
}

// The shade's colours in their order along it: the file's list where it has two that resolve,
// else from the second colour to the fill colour.
std::vector<Stop> stopsOf(const Shape& r, const Page& rColors, sal_uInt32 nFill, sal_uInt32 nBack)
{
    std::vector<Stop> aStops;
    for (const auto& [nColor, nAt] : r.aShadeColors)
        if (const auto nRgb = rColors.ResolveFillColor(nColor))
            aStops.push_back({*nRgb, std::clamp(nAt / FIXED_ONE, 0.0, 1.0)});
    if (aStops.size() < 2)
        return {{nBack, 0.0}, {nFill, 1.0}};
    std::stable_sort(aStops.begin(), aStops.end(),
                     [](const Stop& a, const Stop& b) { return a.fAt < b.fAt; });
    return aStops;
}

// Tenths of a degree, 0 to 3,599, of the file's 16.16 degrees.
sal_uInt16 angleOf(const Shape& r)
{
    const double f = std::fmod(r.oFillAngle.value_or(0) / FIXED_ONE, 360.0);
    return sal_uInt16(std::lround((f < 0 ? f + 360 : f) * 10)) % 3600;
}

// A linear shade along the stops: a list whose ends are of one colour runs from them to its
// middle (axial); two colours run as the focus puts the first of them: at the start, in the
// middle (axial) or at the end (the focus in percent of the way, from the other end when
// negative); a list that holds its first colour from the start to a later place runs from
// there (the gradient's border); other longer lists from their first colour to their last.
void linear(const std::vector<Stop>& rStops, const Shape& r, XGradient& rOut)
{
    const Stop& rFirst = rStops.front();
    const Stop& rLast = rStops.back();
    rOut.eStyle = XGRAD_LINEAR;
    rOut.nAngle = angleOf(r);
    rOut.aStartColor = colourOf(rFirst.nColor);
    rOut.aEndColor = colourOf(rLast.nColor);
    if (rStops.size() > 2)
    {
        if (rFirst.nColor != rLast.nColor)
        {
            if (rStops.size() == 3 && rStops[1].nColor == rFirst.nColor && rFirst.fAt <= 0.0)
                rOut.nBorder = sal_uInt16(std::lround(std::min(rStops[1].fAt, 1.0) * 100));
            return;
        }
        const auto itMiddle =
            std::min_element(rStops.begin(), rStops.end(),
                             [](const Stop& a, const Stop& b)
                             { return std::fabs(a.fAt - 0.5) < std::fabs(b.fAt - 0.5); });
        rOut.eStyle = XGRAD_AXIAL;
        rOut.aEndColor = colourOf(itMiddle->nColor);
        return;
    }
    const sal_Int32 nFocus = std::clamp<sal_Int32>(r.oFillFocus.value_or(0), -100, 100);
    const double fFirstAt = nFocus >= 0 ? nFocus / 100.0 : 1 + nFocus / 100.0;
    if (fFirstAt >= 0.75)
        std::swap(rOut.aStartColor, rOut.aEndColor);
    else if (fFirstAt >= 0.25)
    {
        rOut.eStyle = XGRAD_AXIAL;
        rOut.aStartColor = colourOf(rLast.nColor);
        rOut.aEndColor = colourOf(rFirst.nColor);
    }
}
} // namespace

std::optional<XGradient> GradientOfShade(const Shape& r, const Page& rColors, sal_uInt32 nFill,
                                         sal_uInt32 nBack)
{
    const std::vector<Stop> aStops = stopsOf(r, rColors, nFill, nBack);
    XGradient aGradient;
    switch (r.oFillType.value_or(FILL_SOLID))
    {
    case FILL_SHADE:
    case FILL_SHADE_SCALE:
        linear(aStops, r, aGradient);
        return aGradient;
    case FILL_SHADE_CENTER:
    case FILL_SHADE_TITLE:
    case FILL_SHADE_SHAPE:
    {
        // About the middle of the focus rectangle (edges in 16.16 fractions of the shape), or
        // following the outline; the first colour in the middle, the last outside.
        aGradient.eStyle = r.oFillType == FILL_SHADE_SHAPE ? XGRAD_RECT : XGRAD_RADIAL;
        aGradient.aStartColor = colourOf(aStops.back().nColor);
        aGradient.aEndColor = colourOf(aStops.front().nColor);
        const auto percent = [](sal_Int32 nFrom, sal_Int32 nTo) {
            return sal_uInt16(std::clamp<sal_Int64>((sal_Int64(nFrom) + nTo) * 50 / 65536, 0, 100));
        };
        aGradient.nOfsX = percent(r.aFillTo[0], r.aFillTo[2]);
        aGradient.nOfsY = percent(r.aFillTo[1], r.aFillTo[3]);
        return aGradient;
    }
    default:
        return std::nullopt;
    }
}
} // namespace qd::ppt
