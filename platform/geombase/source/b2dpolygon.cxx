// Appending points and Bezier segments to polygons, their control points, and transforming
// polygons.
#include <basegfx/polygon/b2dpolygon.hxx>

#include <cassert>

namespace basegfx
{
B2DPoint operator*(const B2DHomMatrix& rMatrix, const B2DPoint& rPoint)
{
    return {rMatrix.get(0, 0) * rPoint.fX + rMatrix.get(0, 1) * rPoint.fY + rMatrix.get(0, 2),
            rMatrix.get(1, 0) * rPoint.fX + rMatrix.get(1, 1) * rPoint.fY + rMatrix.get(1, 2)};
}

void B2DPolygon::append(const B2DPoint& rPoint)
{
    maPoints.push_back({rPoint, rPoint, rPoint});
}

void B2DPolygon::appendBezierSegment(const B2DPoint& rControl1, const B2DPoint& rControl2,
                                     const B2DPoint& rEnd)
{
    if (maPoints.empty())
    {
        append(rEnd);
        return;
    }
    maPoints.back().aNext = rControl1;
    maPoints.push_back({rEnd, rControl2, rEnd});
}

bool B2DPolygon::isBezierSegment(std::size_t n) const
{
    assert(n < maPoints.size());
    const std::size_t nNext = n + 1 < maPoints.size() ? n + 1 : 0;
    if (nNext == 0 && !mbClosed)
        return false;
    return maPoints[n].aNext != maPoints[n].aPoint ||
           maPoints[nNext].aPrev != maPoints[nNext].aPoint;
}

void B2DPolygon::setNextControlPoint(std::size_t n, const B2DPoint& rControl)
{
    maPoints[n].aNext = rControl;
}

void B2DPolygon::setPrevControlPoint(std::size_t n, const B2DPoint& rControl)
{
    maPoints[n].aPrev = rControl;
}

void B2DPolygon::remove(std::size_t n)
{
    assert(n < maPoints.size());
    maPoints.erase(maPoints.begin() + std::ptrdiff_t(n));
}

void B2DPolygon::transform(const B2DHomMatrix& rMatrix)
{
    for (Vertex& r : maPoints)
    {
        r.aPoint = rMatrix * r.aPoint;
        r.aPrev = rMatrix * r.aPrev;
        r.aNext = rMatrix * r.aNext;
    }
}

bool B2DPolygon::operator==(const B2DPolygon& r) const
{
    return mbClosed == r.mbClosed && maPoints == r.maPoints;
}

void B2DPolyPolygon::transform(const B2DHomMatrix& rMatrix)
{
    for (B2DPolygon& r : maPolygons)
        r.transform(rMatrix);
}
} // namespace basegfx
