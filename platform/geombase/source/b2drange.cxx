// 2D ranges grown by points and transformed, and polygons clipped to a range side by side.
#include <basegfx/range/b2drange.hxx>

#include <algorithm>
#include <vector>

namespace basegfx
{
B2DRange::B2DRange(double fX1, double fY1, double fX2, double fY2)
{
    expand({fX1, fY1});
    expand({fX2, fY2});
}

void B2DRange::expand(const B2DPoint& rPoint)
{
    if (mbEmpty)
    {
        mfMinX = mfMaxX = rPoint.fX;
        mfMinY = mfMaxY = rPoint.fY;
        mbEmpty = false;
        return;
    }
    mfMinX = std::min(mfMinX, rPoint.fX);
    mfMaxX = std::max(mfMaxX, rPoint.fX);
    mfMinY = std::min(mfMinY, rPoint.fY);
    mfMaxY = std::max(mfMaxY, rPoint.fY);
}

void B2DRange::transform(const B2DHomMatrix& rMatrix)
{
    if (mbEmpty)
        return;
    const B2DPoint aCorners[] = {
        {mfMinX, mfMinY}, {mfMaxX, mfMinY}, {mfMaxX, mfMaxY}, {mfMinX, mfMaxY}};
    *this = B2DRange();
    for (const B2DPoint& rCorner : aCorners)
        expand(rMatrix * rCorner);
}

bool B2DRange::operator==(const B2DRange& r) const
{
    if (mbEmpty || r.mbEmpty)
        return mbEmpty == r.mbEmpty;
    return mfMinX == r.mfMinX && mfMinY == r.mfMinY && mfMaxX == r.mfMaxX && mfMaxY == r.mfMaxY;
}

B2DPolygon createPolygonFromRect(const B2DRange& rRange)
{
    B2DPolygon aPolygon;
    aPolygon.append({rRange.getMinX(), rRange.getMinY()});
    aPolygon.append({rRange.getMaxX(), rRange.getMinY()});
    aPolygon.append({rRange.getMaxX(), rRange.getMaxY()});
    aPolygon.append({rRange.getMinX(), rRange.getMaxY()});
    aPolygon.setClosed(true);
    return aPolygon;
}

namespace utils
{
namespace
{
// One side of the range: which points are inside and where an edge crosses it.
struct Edge
{
    int nAxis; // 0: x, 1: y
    double fLimit;
    bool bBelow; // inside is below the limit

    double coord(const B2DPoint& r) const { return nAxis == 0 ? r.fX : r.fY; }
    bool inside(const B2DPoint& r) const
    {
        return bBelow ? coord(r) <= fLimit : coord(r) >= fLimit;
    }
    B2DPoint cross(const B2DPoint& a, const B2DPoint& b) const
    {
        const double t = (fLimit - coord(a)) / (coord(b) - coord(a));
        if (nAxis == 0)
            return {fLimit, a.fY + t * (b.fY - a.fY)};
        return {a.fX + t * (b.fX - a.fX), fLimit};
    }
};

// One pass of the polygon clipper over one side; the range is convex, so the four passes
// leave each ring's area inside it, and the rings' even-odd sum stays that of the original.
std::vector<B2DPoint> clipOnEdge(const std::vector<B2DPoint>& rPoints, const Edge& rEdge)
{
    std::vector<B2DPoint> aOut;
    for (std::size_t n = 0; n < rPoints.size(); ++n)
    {
        const B2DPoint& rCur = rPoints[n];
        const B2DPoint& rPrev = rPoints[(n + rPoints.size() - 1) % rPoints.size()];
        const bool bCurIn = rEdge.inside(rCur), bPrevIn = rEdge.inside(rPrev);
        if (bCurIn != bPrevIn)
            aOut.push_back(rEdge.cross(rPrev, rCur));
        if (bCurIn)
            aOut.push_back(rCur);
    }
    return aOut;
}

bool hasArea(const std::vector<B2DPoint>& rPoints)
{
    double fTwiceArea = 0.0;
    for (std::size_t n = 0; n < rPoints.size(); ++n)
    {
        const B2DPoint& a = rPoints[n];
        const B2DPoint& b = rPoints[(n + 1) % rPoints.size()];
        fTwiceArea += a.fX * b.fY - b.fX * a.fY;
    }
    return fTwiceArea != 0.0;
}
} // namespace

B2DPolyPolygon clipPolyPolygonOnRange(const B2DPolyPolygon& rPolyPolygon, const B2DRange& rRange)
{
    B2DPolyPolygon aResult;
    if (rRange.isEmpty())
        return aResult;
    const Edge aEdges[] = {{0, rRange.getMinX(), false},
                           {0, rRange.getMaxX(), true},
                           {1, rRange.getMinY(), false},
                           {1, rRange.getMaxY(), true}};
    for (std::size_t p = 0; p < rPolyPolygon.count(); ++p)
    {
        const B2DPolygon& rPolygon = rPolyPolygon.getB2DPolygon(p);
        std::vector<B2DPoint> aPoints;
        for (std::size_t n = 0; n < rPolygon.count(); ++n)
            aPoints.push_back(rPolygon.getB2DPoint(n));
        for (const Edge& rEdge : aEdges)
            if (!aPoints.empty())
                aPoints = clipOnEdge(aPoints, rEdge);
        if (aPoints.size() < 3 || !hasArea(aPoints))
            continue;
        B2DPolygon aClipped;
        for (const B2DPoint& r : aPoints)
            aClipped.append(r);
        aClipped.setClosed(true);
        aResult.append(aClipped);
    }
    return aResult;
}
} // namespace utils
} // namespace basegfx
