// An axis-parallel rectangle of doubles; empty until a point is added.
#pragma once

#include <basegfx/polygon/b2dpolygon.hxx>

namespace basegfx
{
class B2DRange
{
public:
    B2DRange() = default;
    B2DRange(double fX1, double fY1, double fX2, double fY2);

    bool isEmpty() const { return mbEmpty; }
    double getMinX() const { return mfMinX; }
    double getMinY() const { return mfMinY; }
    double getMaxX() const { return mfMaxX; }
    double getMaxY() const { return mfMaxY; }

    void expand(const B2DPoint& rPoint);
    // Becomes the range around its four corners mapped by the matrix.
    void transform(const B2DHomMatrix& rMatrix);

    bool operator==(const B2DRange& r) const;

private:
    bool mbEmpty = true;
    double mfMinX = 0.0, mfMinY = 0.0, mfMaxX = 0.0, mfMaxY = 0.0;
};

// The closed polygon of the range's corners, clockwise from the top left on a y-down device.
B2DPolygon createPolygonFromRect(const B2DRange& rRange);

namespace utils
{
// The part of the area of the poly-polygon (even-odd) inside the range; curves count as their
// straight chords, and polygons that keep no area are dropped.
B2DPolyPolygon clipPolyPolygonOnRange(const B2DPolyPolygon& rPolyPolygon, const B2DRange& rRange);
} // namespace utils
} // namespace basegfx
