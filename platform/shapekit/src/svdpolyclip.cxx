// The shape merges' area operations, over the Clipper library's integer polygon clipping: the
// model's coordinates are integers already, so nothing is rounded on the way.

#include <shapekit/svdpolyclip.hxx>

#include <clipper.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "svdpaintfill.hxx"

namespace
{
// Straight pieces per bezier curve when a curve is flattened.
constexpr int CURVE_STEPS = 16;

Point bezierPoint(const Point& a, const Point& b, const Point& c, const Point& d, double t)
{
    const double u = 1.0 - t;
    const double fA = u * u * u, fB = 3 * u * u * t, fC = 3 * u * t * t, fD = t * t * t;
    return Point(long(std::lround(fA * a.X() + fB * b.X() + fC * c.X() + fD * d.X())),
                 long(std::lround(fA * a.Y() + fB * b.Y() + fC * c.Y() + fD * d.Y())));
}

ClipperLib::Paths toPaths(const PolyPolygon& rPoly)
{
    ClipperLib::Paths aPaths;
    for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
    {
        const Polygon aFlat = QdrFlattenPolygon(rPoly.GetObject(i));
        ClipperLib::Path aPath;
        for (sal_uInt16 j = 0; j < aFlat.GetSize(); ++j)
            aPath.emplace_back(aFlat.GetPoint(j).X(), aFlat.GetPoint(j).Y());
        // Clipper closes a path itself.
        if (aPath.size() > 1 && aPath.front() == aPath.back())
            aPath.pop_back();
        if (aPath.size() >= 3)
            aPaths.push_back(std::move(aPath));
    }
    return aPaths;
}

// Clipper's closed result paths as polygons ending on their first point.
PolyPolygon toPolyPolygon(const ClipperLib::Paths& rPaths)
{
    PolyPolygon aPoly;
    for (const ClipperLib::Path& rPath : rPaths)
    {
        if (rPath.size() < 3)
            continue;
        Polygon aOut;
        for (const ClipperLib::IntPoint& rPt : rPath)
            aOut.Insert(POLY_APPEND, Point(long(rPt.X), long(rPt.Y)));
        aOut.Insert(POLY_APPEND, aOut.GetPoint(0));
        aPoly.Insert(aOut);
    }
    return aPoly;
}

ClipperLib::ClipType clipTypeOf(QdrMergeMode eMode)
{
    switch (eMode)
    {
    case QdrMergeMode::Merge:
        return ClipperLib::ctUnion;
    case QdrMergeMode::Substract:
        return ClipperLib::ctDifference;
    case QdrMergeMode::Intersect:
        return ClipperLib::ctIntersection;
    }
    return ClipperLib::ctUnion;
}
} // namespace

Polygon QdrFlattenPolygon(const Polygon& rPoly)
{
    Polygon aFlat;
    const sal_uInt16 n = rPoly.GetSize();
    for (sal_uInt16 i = 0; i < n; ++i)
    {
        // A curve is a point, two control points and its end point.
        if (i + 3 < n && !rPoly.IsControl(i) && rPoly.IsControl(i + 1) && rPoly.IsControl(i + 2))
        {
            const Point &a = rPoly.GetPoint(i), &b = rPoly.GetPoint(i + 1),
                        &c = rPoly.GetPoint(i + 2), &d = rPoly.GetPoint(i + 3);
            for (int s = 0; s < CURVE_STEPS; ++s)
                aFlat.Insert(POLY_APPEND, bezierPoint(a, b, c, d, double(s) / CURVE_STEPS));
            i += 2; // the end point starts the next edge
            continue;
        }
        if (!rPoly.IsControl(i))
            aFlat.Insert(POLY_APPEND, rPoly.GetPoint(i));
    }
    return aFlat;
}

PolyPolygon QdrClipPolyPolygon(const PolyPolygon& rA, const PolyPolygon& rB, QdrMergeMode eMode)
{
    ClipperLib::Clipper aClipper;
    const ClipperLib::Paths aA = toPaths(rA), aB = toPaths(rB);
    // AddPaths refuses paths outside Clipper's coordinate range; the model's never are.
    aClipper.AddPaths(aA, ClipperLib::ptSubject, true);
    aClipper.AddPaths(aB, ClipperLib::ptClip, true);
    ClipperLib::Paths aResult;
    aClipper.Execute(clipTypeOf(eMode), aResult, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
    return toPolyPolygon(aResult);
}

PolyPolygon QdrStrokePolyPolygon(const PolyPolygon& rPoly, long nWidth, bool bClosed)
{
    // The painter's line area, so the area is what the line shows.
    std::vector<Polygon> aLines;
    for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
    {
        Polygon aFlat = QdrFlattenPolygon(rPoly.GetObject(i));
        if (aFlat.GetSize() < 2)
            continue;
        if (bClosed && aFlat.GetPoint(0) != aFlat.GetPoint(aFlat.GetSize() - 1))
            aFlat.Insert(POLY_APPEND, aFlat.GetPoint(0));
        aLines.push_back(aFlat);
    }
    return qdr::LineArea(aLines, std::max(2L, nWidth), XLINEJOINT_MITER, false);
}
