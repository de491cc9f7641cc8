// Arrow heads of lines of the binary import.
#include <filter/ppt/pptlineends.hxx>

#include <itemstore/itemset.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <algorithm>
#include <cmath>

namespace qd::ppt
{
namespace
{
// A head is this many line widths wide (and long) for a narrow (short), medium and wide (long)
// end; sizes the format does not define are medium.
sal_Int32 factorOf(sal_uInt32 nSize)
{
    switch (nSize)
    {
    case LINE_END_NARROW:
        return 2;
    case LINE_END_WIDE:
        return 5;
    default:
        return 3;
    }
}

// Heads of lines thinner than a point are as large as a point's (1/100 mm).
constexpr sal_Int32 MIN_HEAD_LINE_WIDTH = 35;
// The polygon's units per line width.
constexpr long UNIT = 100;
constexpr sal_uInt16 OVAL_POINTS = 24;

Polygon polygonOf(std::initializer_list<Point> aPoints)
{
    Polygon a(sal_uInt16(aPoints.size()));
    sal_uInt16 i = 0;
    for (const Point& p : aPoints)
        a[i++] = p;
    return a;
}
} // namespace

PolyPolygon LineEndPolygon(const LineEnd& rEnd)
{
    const long w = UNIT * factorOf(rEnd.nWidth), l = UNIT * factorOf(rEnd.nLength);
    PolyPolygon aResult;
    switch (rEnd.nKind)
    {
    case LINE_END_TRIANGLE:
        aResult.Insert(polygonOf({{w / 2, 0}, {w, l}, {0, l}}));
        break;
    case LINE_END_STEALTH:
        aResult.Insert(polygonOf({{w / 2, 0}, {w, l}, {w / 2, l * 7 / 10}, {0, l}}));
        break;
    case LINE_END_DIAMOND:
        aResult.Insert(polygonOf({{w / 2, 0}, {w, l / 2}, {w / 2, l}, {0, l / 2}}));
        break;
    case LINE_END_OVAL:
    {
        Polygon a(OVAL_POINTS);
        for (sal_uInt16 i = 0; i < OVAL_POINTS; ++i)
        {
            const double f = 2 * M_PI * i / OVAL_POINTS;
            a[i] = Point(long(std::lround(w / 2.0 * (1 + std::sin(f)))),
                         long(std::lround(l / 2.0 * (1 - std::cos(f)))));
        }
        aResult.Insert(a);
        break;
    }
    case LINE_END_OPEN:
    {
        // A chevron a fifth of its width thick.
        const long t = w / 5;
        aResult.Insert(
            polygonOf({{w / 2, 0}, {w, l}, {w - t, l}, {w / 2, l * 3 / 10}, {t, l}, {0, l}}));
        break;
    }
    default:
        break; // none, and kinds the format does not define
    }
    return aResult;
}

bool IsCentredLineEnd(const LineEnd& rEnd)
{
    return rEnd.nKind == LINE_END_DIAMOND || rEnd.nKind == LINE_END_OVAL;
}

sal_Int32 LineEndWidth(const LineEnd& rEnd, sal_Int32 nLineWidth)
{
    return std::max(nLineWidth, MIN_HEAD_LINE_WIDTH) * factorOf(rEnd.nWidth);
}

void PutLineEnds(const Shape& r, sal_Int32 nLineWidth, QfxItemSet& rSet)
{
    if (const PolyPolygon aStart = LineEndPolygon(r.aLineStart); aStart.Count())
    {
        rSet.Put(XLineStartItem(rtl::OUString(), aStart));
        rSet.Put(XLineStartWidthItem(LineEndWidth(r.aLineStart, nLineWidth)));
        rSet.Put(XLineStartCenterItem(IsCentredLineEnd(r.aLineStart)));
    }
    if (const PolyPolygon aEnd = LineEndPolygon(r.aLineEnd); aEnd.Count())
    {
        rSet.Put(XLineEndItem(rtl::OUString(), aEnd));
        rSet.Put(XLineEndWidthItem(LineEndWidth(r.aLineEnd, nLineWidth)));
        rSet.Put(XLineEndCenterItem(IsCentredLineEnd(r.aLineEnd)));
    }
}
} // namespace qd::ppt
