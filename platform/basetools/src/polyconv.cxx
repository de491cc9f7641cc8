// Converts between the tools' integer polygons and the geometry library's double polygons, curves
// as control points.
#include <basetools/polyconv.hxx>

#include <cmath>

namespace
{
// Rounds to the nearest integer, where a plain cast would cut towards zero and shift shapes.
Point rounded(const basegfx::B2DPoint& r)
{
    return Point(long(std::lround(r.fX)), long(std::lround(r.fY)));
}

basegfx::B2DPoint exact(const Point& r)
{
    return {double(r.X()), double(r.Y())};
}

// Adds an edge without its start point, which the caller or the previous edge has already added. A
// curve becomes two control points followed by the end point; the first belongs to the start point
// and the second to the end point.
void appendEdge(Polygon& rOut, const basegfx::B2DPolygon& rIn, std::size_t nFrom, std::size_t nTo)
{
    if (rIn.isBezierSegment(nFrom))
    {
        rOut.Insert(POLY_APPEND, rounded(rIn.getNextControlPoint(nFrom)), POLY_CONTROL);
        rOut.Insert(POLY_APPEND, rounded(rIn.getPrevControlPoint(nTo)), POLY_CONTROL);
    }
    rOut.Insert(POLY_APPEND, rounded(rIn.getB2DPoint(nTo)));
}
} // namespace

PolyPolygon ToPolyPolygon(const basegfx::B2DPolyPolygon& poly)
{
    PolyPolygon aResult;
    for (std::size_t n = 0; n < poly.count(); ++n)
    {
        const basegfx::B2DPolygon& rIn = poly.getB2DPolygon(n);
        Polygon aOut;
        // Polygons without points are left out, so later ones can have a lower index in the result
        // than in the source.
        if (rIn.count() == 0)
            continue;
        aOut.Insert(POLY_APPEND, rounded(rIn.getB2DPoint(0)));
        for (std::size_t i = 0; i + 1 < rIn.count(); ++i)
            appendEdge(aOut, rIn, i, i + 1);
        // The closing edge leads back to point 0 and repeats it, which is what Polygon::IsClosed
        // looks for: a closed triangle of 3 points becomes 4.
        if (rIn.isClosed())
            appendEdge(aOut, rIn, rIn.count() - 1, 0);
        aResult.Insert(aOut);
    }
    return aResult;
}

basegfx::B2DPolyPolygon ToB2DPolyPolygon(const PolyPolygon& poly)
{
    basegfx::B2DPolyPolygon aOut;
    for (sal_uInt16 n = 0; n < poly.Count(); ++n)
    {
        const Polygon& rIn = poly[n];
        basegfx::B2DPolygon aPolygon;
        const sal_uInt16 nCount = rIn.GetSize();
        for (sal_uInt16 i = 0; i < nCount; ++i)
        {
            // A curve needs a point before it, two control points and a normal point after them.
            // Control points in another arrangement are taken as ordinary points.
            if (i > 0 && i + 2 < nCount && rIn.IsControl(i) && rIn.IsControl(i + 1) &&
                !rIn.IsControl(i + 2))
            {
                aPolygon.appendBezierSegment(exact(rIn[i]), exact(rIn[i + 1]), exact(rIn[i + 2]));
                // Together with the loop's own step this passes both control points and the end
                // point, so points N C C N are used up as one point and one curve.
                i += 2;
            }
            else
                aPolygon.append(exact(rIn[i]));
        }
        aOut.append(aPolygon);
    }
    return aOut;
}
