// Map mode conversions of OutputDevice: exact rational arithmetic, rounding half away from zero.
#include <guikit/outdev.hxx>

#include <cmath>
#include <functional>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace
{
// Converts positions, sizes and shapes between logical map units and device pixels, and between
// two map modes. Each axis of a map mode is first reduced to an AxisRes, a pixels-per-unit
// fraction with an origin; toPixel, toLogic and logicToLogic then apply it through mulDivRound, so
// a value is rounded once per conversion. Positions take the origin into account, sizes do not.
// Fractions and products are held in 128 bits because a long times a numerator can exceed 64.
typedef __int128 Int128;

Int128 absI(Int128 v)
{
    return v < 0 ? -v : v;
}

Int128 gcdI(Int128 a, Int128 b)
{
    // Signs are dropped first because % keeps the sign of the dividend, which could otherwise
    // yield a negative divisor.
    a = absI(a);
    b = absI(b);
    while (b != 0)
    {
        Int128 t = a % b;
        a = b;
        b = t;
    }
    return a;
}

long clampLong(Int128 v)
{
    // The comparison happens in 128 bits, before the cast, so an oversized result saturates at the
    // limit of long instead of wrapping to an unrelated coordinate.
    if (v > std::numeric_limits<long>::max())
        return std::numeric_limits<long>::max();
    if (v < std::numeric_limits<long>::min())
        return std::numeric_limits<long>::min();
    return static_cast<long>(v);
}

// v * n / d rounded half away from zero; 0 when d is 0.
long mulDivRound(long v, Int128 n, Int128 d)
{
    if (d == 0)
        return 0;
    // The divisor can be negative, since toLogic passes a.n here and a negative scale makes that
    // negative. Moving the sign to n lets the limit test and the rounding below assume d > 0.
    if (d < 0)
    {
        d = -d;
        n = -n;
    }
    // Reducing first keeps more ratios below the limit and so on the integer path: 96/2540 becomes
    // 24/635. With n = 0 the gcd is d, giving 0/1.
    const Int128 g = gcdI(n, d);
    if (g > 1)
    {
        n /= g;
        d /= g;
    }
    // With |n| and d below 2^62 and |v| at most 2^63, 2 * |p| + d stays under 2^127 and cannot
    // overflow. Raising this limit breaks that bound.
    constexpr Int128 nLimit = static_cast<Int128>(1) << 62;
    if (absI(n) >= nLimit || d >= nLimit)
    {
        // Terms too large for the integer path are approximated in floating point; llroundl also
        // rounds halves away from zero, matching the integer branch.
        const long double f =
            static_cast<long double>(v) * static_cast<long double>(n) / static_cast<long double>(d);
        return clampLong(static_cast<Int128>(std::llroundl(f)));
    }
    const Int128 p = static_cast<Int128>(v) * n;
    // Adding half the divisor before a truncating division rounds to nearest; negatives are
    // mirrored so halves move away from zero on both sides. For 5 * 1/2 this is (10 + 2) / 4 = 3,
    // and for -5 it is -3.
    const Int128 r = p >= 0 ? (2 * p + d) / (2 * d) : -((-2 * p + d) / (2 * d));
    return clampLong(r);
}

// Pixels per logical unit as n/d for a unit on an axis at a resolution.
void pixelsPerUnit(MapUnit eUnit, sal_Int32 nDPI, bool bX, Int128& n, Int128& d)
{
    // Takes units per inch as a fraction and stores its inverse times the resolution. Millimetres
    // pass 254/10, so at 96 dpi n/d is 960/254, about 3.78 pixels per millimetre.
    auto phys = [&](sal_Int64 nUnitsPerInchNum, sal_Int64 nUnitsPerInchDen)
    {
        n = static_cast<Int128>(nDPI) * nUnitsPerInchDen;
        d = nUnitsPerInchNum;
    };
    switch (eUnit)
    {
    case MAP_100TH_MM:
        phys(2540, 1);
        break;
    case MAP_10TH_MM:
        phys(254, 1);
        break;
    case MAP_MM:
        phys(254, 10);
        break;
    case MAP_CM:
        phys(254, 100);
        break;
    case MAP_1000TH_INCH:
        phys(1000, 1);
        break;
    case MAP_100TH_INCH:
        phys(100, 1);
        break;
    case MAP_10TH_INCH:
        phys(10, 1);
        break;
    case MAP_INCH:
        phys(1, 1);
        break;
    case MAP_POINT:
        phys(72, 1);
        break;
    case MAP_TWIP:
        phys(1440, 1);
        break;
    // The headless system font is 6 x 16 pixels at 96 dpi; an application-font unit is a
    // quarter of its width and an eighth of its height.
    case MAP_SYSFONT:
        n = static_cast<Int128>(bX ? 6 : 16) * nDPI;
        d = 96;
        break;
    case MAP_APPFONT:
    case MAP_REALAPPFONT:
        // At 96 dpi this gives 3/2 pixels per unit horizontally and 2 vertically, so 4 units are 6
        // pixels wide but 8 high.
        n = static_cast<Int128>(bX ? 3 : 2) * nDPI;
        d = bX ? 2 * 96 : 96;
        break;
    case MAP_PIXEL:
    case MAP_RELATIVE:
    // Pixel, relative and unknown units map one to one and ignore the resolution.
    default:
        n = 1;
        d = 1;
        break;
    }
}

// Linear mapping of one axis. The origin is in logical units and is added before scaling, so the
// way back must subtract it after dividing.
struct AxisRes
{
    Int128 n; // pixel = (logic + org) * n / d
    Int128 d;
    long org;
};

AxisRes axisRes(const MapMode& rMap, sal_Int32 nDPI, bool bX)
{
    AxisRes a;
    pixelsPerUnit(rMap.GetMapUnit(), nDPI, bX, a.n, a.d);
    const Fraction& rScale = bX ? rMap.GetScaleX() : rMap.GetScaleY();
    // An invalid or zero scale collapses the axis to 0/1: every value becomes pixel 0. The inverse
    // conversions test n == 0 to recognise this state.
    if (!rScale.IsValid() || rScale.GetNumerator() == 0)
    {
        a.n = 0;
        a.d = 1;
    }
    else
    {
        a.n *= rScale.GetNumerator();
        a.d *= rScale.GetDenominator();
    }
    a.org = bX ? rMap.GetOrigin().X() : rMap.GetOrigin().Y();
    return a;
}

long toPixel(long v, const AxisRes& a, bool bOrigin)
{
    return mulDivRound(bOrigin ? v + a.org : v, a.n, a.d);
}

long toLogic(long v, const AxisRes& a, bool bOrigin)
{
    // Without this test mulDivRound would return 0 for the zero divisor, and a position would then
    // come out as -org rather than 0.
    if (a.n == 0)
        return 0;
    // Rounding makes the round trip inexact: at 96 dpi, 1000 hundredths of a millimetre become
    // pixel 38, which converts back to 1005.
    const long n = mulDivRound(v, a.d, a.n);
    return bOrigin ? n - a.org : n;
}

long logicToLogic(long v, const AxisRes& s, const AxisRes& t, bool bOrigin)
{
    if (t.n == 0 || s.n == 0)
        return 0;
    // Both ratios are merged so that no whole-pixel step intervenes. At 96 dpi one twip is 0.07
    // pixel and would vanish, yet here it becomes 2540/1440 = 1.76, rounded to 2 hundredths of a
    // millimetre.
    const long n = mulDivRound(bOrigin ? v + s.org : v, s.n * t.d, s.d * t.n);
    return bOrigin ? n - t.org : n;
}

Rectangle mapRect(const Rectangle& r, const std::function<long(long, bool)>& fx,
                  const std::function<long(long, bool)>& fy)
{
    Rectangle aRes(fx(r.Left(), true), fy(r.Top(), true), 0, 0);
    // RECT_EMPTY is a marker, not a coordinate; scaling it would turn an empty rectangle into one
    // with a real edge. Width and height are tested separately, so one may be empty while the
    // other is converted. Edges are converted as positions, so the resulting width can differ by
    // rounding from a converted Size.
    aRes.Right() = r.IsWidthEmpty() ? RECT_EMPTY : fx(r.Right(), true);
    aRes.Bottom() = r.IsHeightEmpty() ? RECT_EMPTY : fy(r.Bottom(), true);
    return aRes;
}
} // namespace

namespace
{
struct Conv
{
    AxisRes x, y;
};

Conv devConv(const OutputDevice& rDev, const MapMode& rMap)
{
    return Conv{axisRes(rMap, rDev.GetDPIX(), true), axisRes(rMap, rDev.GetDPIY(), false)};
}

const MapMode& pixelMap()
{
    // A static object lets callers bind a reference that outlives the call.
    static const MapMode aMap(MAP_PIXEL);
    return aMap;
}
} // namespace

// ---- logic to pixel ---------------------------------------------------------------------

Point OutputDevice::LogicToPixel(const Point& rPt) const
{
    // With mapping off the value passes through unchanged, whatever maMapMode holds. The overloads
    // taking a map ignore mbMap and always convert.
    return mbMap ? LogicToPixel(rPt, maMapMode) : rPt;
}
Size OutputDevice::LogicToPixel(const Size& rSz) const
{
    return mbMap ? LogicToPixel(rSz, maMapMode) : rSz;
}
Rectangle OutputDevice::LogicToPixel(const Rectangle& rRect) const
{
    return mbMap ? LogicToPixel(rRect, maMapMode) : rRect;
}
Polygon OutputDevice::LogicToPixel(const Polygon& rPoly) const
{
    return mbMap ? LogicToPixel(rPoly, maMapMode) : rPoly;
}

Point OutputDevice::LogicToPixel(const Point& rPt, const MapMode& rMap) const
{
    const Conv c = devConv(*this, rMap);
    return Point(toPixel(rPt.X(), c.x, true), toPixel(rPt.Y(), c.y, true));
}
Size OutputDevice::LogicToPixel(const Size& rSz, const MapMode& rMap) const
{
    const Conv c = devConv(*this, rMap);
    // A size is an extent, not a position, so the origin is left out.
    return Size(toPixel(rSz.Width(), c.x, false), toPixel(rSz.Height(), c.y, false));
}
Rectangle OutputDevice::LogicToPixel(const Rectangle& rRect, const MapMode& rMap) const
{
    const Conv c = devConv(*this, rMap);
    return mapRect(
        rRect, [&](long v, bool o) { return toPixel(v, c.x, o); },
        [&](long v, bool o) { return toPixel(v, c.y, o); });
}
Polygon OutputDevice::LogicToPixel(const Polygon& rPoly, const MapMode& rMap) const
{
    const Conv c = devConv(*this, rMap);
    // The copy supplies the point count; every point is then overwritten from rPoly.
    Polygon aRes(rPoly);
    for (sal_uInt16 i = 0; i < aRes.GetSize(); ++i)
        aRes[i] = Point(toPixel(rPoly[i].X(), c.x, true), toPixel(rPoly[i].Y(), c.y, true));
    return aRes;
}

// ---- pixel to logic ---------------------------------------------------------------------

Point OutputDevice::PixelToLogic(const Point& rPt) const
{
    return mbMap ? PixelToLogic(rPt, maMapMode) : rPt;
}
Size OutputDevice::PixelToLogic(const Size& rSz) const
{
    return mbMap ? PixelToLogic(rSz, maMapMode) : rSz;
}
Rectangle OutputDevice::PixelToLogic(const Rectangle& rRect) const
{
    return mbMap ? PixelToLogic(rRect, maMapMode) : rRect;
}
Polygon OutputDevice::PixelToLogic(const Polygon& rPoly) const
{
    return mbMap ? PixelToLogic(rPoly, maMapMode) : rPoly;
}

Point OutputDevice::PixelToLogic(const Point& rPt, const MapMode& rMap) const
{
    const Conv c = devConv(*this, rMap);
    return Point(toLogic(rPt.X(), c.x, true), toLogic(rPt.Y(), c.y, true));
}
Size OutputDevice::PixelToLogic(const Size& rSz, const MapMode& rMap) const
{
    const Conv c = devConv(*this, rMap);
    return Size(toLogic(rSz.Width(), c.x, false), toLogic(rSz.Height(), c.y, false));
}
Rectangle OutputDevice::PixelToLogic(const Rectangle& rRect, const MapMode& rMap) const
{
    const Conv c = devConv(*this, rMap);
    return mapRect(
        rRect, [&](long v, bool o) { return toLogic(v, c.x, o); },
        [&](long v, bool o) { return toLogic(v, c.y, o); });
}
Polygon OutputDevice::PixelToLogic(const Polygon& rPoly, const MapMode& rMap) const
{
    const Conv c = devConv(*this, rMap);
    Polygon aRes(rPoly);
    for (sal_uInt16 i = 0; i < aRes.GetSize(); ++i)
        aRes[i] = Point(toLogic(rPoly[i].X(), c.x, true), toLogic(rPoly[i].Y(), c.y, true));
    return aRes;
}

// ---- logic to logic ---------------------------------------------------------------------

namespace
{
Point l2l(const Point& rPt, const MapMode& s, const MapMode& t, sal_Int32 nDPIX, sal_Int32 nDPIY)
{
    // The resolution cancels between physical units, but matters when just one side is in pixels.
    return Point(logicToLogic(rPt.X(), axisRes(s, nDPIX, true), axisRes(t, nDPIX, true), true),
                 logicToLogic(rPt.Y(), axisRes(s, nDPIY, false), axisRes(t, nDPIY, false), true));
}
Size l2l(const Size& rSz, const MapMode& s, const MapMode& t, sal_Int32 nDPIX, sal_Int32 nDPIY)
{
    return Size(
        logicToLogic(rSz.Width(), axisRes(s, nDPIX, true), axisRes(t, nDPIX, true), false),
        logicToLogic(rSz.Height(), axisRes(s, nDPIY, false), axisRes(t, nDPIY, false), false));
}
Rectangle l2l(const Rectangle& r, const MapMode& s, const MapMode& t, sal_Int32 nDPIX,
              sal_Int32 nDPIY)
{
    const AxisRes sx = axisRes(s, nDPIX, true), tx = axisRes(t, nDPIX, true);
    const AxisRes sy = axisRes(s, nDPIY, false), ty = axisRes(t, nDPIY, false);
    return mapRect(
        r, [&](long v, bool o) { return logicToLogic(v, sx, tx, o); },
        [&](long v, bool o) { return logicToLogic(v, sy, ty, o); });
}
} // namespace

Point OutputDevice::LogicToLogic(const Point& rPt, const MapMode* pSource,
                                 const MapMode* pDest) const
{
    // A null map stands for the device's current mapping, or plain pixels while mapping is off. If
    // both are null, source and target are the same map.
    const MapMode& s = pSource ? *pSource : (mbMap ? maMapMode : pixelMap());
    const MapMode& t = pDest ? *pDest : (mbMap ? maMapMode : pixelMap());
    return l2l(rPt, s, t, mnDPIX, mnDPIY);
}
Size OutputDevice::LogicToLogic(const Size& rSz, const MapMode* pSource, const MapMode* pDest) const
{
    const MapMode& s = pSource ? *pSource : (mbMap ? maMapMode : pixelMap());
    const MapMode& t = pDest ? *pDest : (mbMap ? maMapMode : pixelMap());
    return l2l(rSz, s, t, mnDPIX, mnDPIY);
}
Rectangle OutputDevice::LogicToLogic(const Rectangle& rRect, const MapMode* pSource,
                                     const MapMode* pDest) const
{
    const MapMode& s = pSource ? *pSource : (mbMap ? maMapMode : pixelMap());
    const MapMode& t = pDest ? *pDest : (mbMap ? maMapMode : pixelMap());
    return l2l(rRect, s, t, mnDPIX, mnDPIY);
}

Point OutputDevice::LogicToLogic(const Point& rPt, const MapMode& rSource, const MapMode& rDest)
{
    // The static overloads have no device to ask, so conversions to or from pixels assume 96 dpi.
    return l2l(rPt, rSource, rDest, 96, 96);
}
Size OutputDevice::LogicToLogic(const Size& rSz, const MapMode& rSource, const MapMode& rDest)
{
    return l2l(rSz, rSource, rDest, 96, 96);
}
Rectangle OutputDevice::LogicToLogic(const Rectangle& rRect, const MapMode& rSource,
                                     const MapMode& rDest)
{
    return l2l(rRect, rSource, rDest, 96, 96);
}
long OutputDevice::LogicToLogic(long nValue, MapUnit eSource, MapUnit eDest)
{
    // A bare number has no direction, so the horizontal axis is used. This matters for the
    // font-based units, whose ratios differ per axis: 4 MAP_APPFONT units give 6 pixels here, not
    // the 8 of the vertical axis.
    return logicToLogic(nValue, axisRes(MapMode(eSource), 96, true),
                        axisRes(MapMode(eDest), 96, true), false);
}
