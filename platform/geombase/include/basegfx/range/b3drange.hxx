// An axis-parallel box in 3D space; empty until a point is expanded into it.
#pragma once

#include <basegfx/matrix/b3dhommatrix.hxx>
#include <basegfx/point/b3dpoint.hxx>

#include <algorithm>

namespace basegfx
{
class B3DRange
{
public:
    B3DRange() = default;
    B3DRange(const B3DPoint& rA, const B3DPoint& rB)
    {
        expand(rA);
        expand(rB);
    }

    bool isEmpty() const { return mbEmpty; }
    void expand(const B3DPoint& r)
    {
        if (mbEmpty)
        {
            maMin = maMax = r;
            mbEmpty = false;
            return;
        }
        maMin = {std::min(maMin.getX(), r.getX()), std::min(maMin.getY(), r.getY()),
                 std::min(maMin.getZ(), r.getZ())};
        maMax = {std::max(maMax.getX(), r.getX()), std::max(maMax.getY(), r.getY()),
                 std::max(maMax.getZ(), r.getZ())};
    }
    void expand(const B3DRange& r)
    {
        if (!r.mbEmpty)
        {
            expand(r.maMin);
            expand(r.maMax);
        }
    }
    const B3DPoint& getMinimum() const { return maMin; }
    const B3DPoint& getMaximum() const { return maMax; }
    double getWidth() const { return maMax.getX() - maMin.getX(); }
    double getHeight() const { return maMax.getY() - maMin.getY(); }
    double getDepth() const { return maMax.getZ() - maMin.getZ(); }
    B3DPoint getCenter() const { return (maMin + maMax) * 0.5; }

    // The box around the eight corners mapped by the matrix.
    void transform(const B3DHomMatrix& rMatrix)
    {
        if (mbEmpty)
            return;
        const B3DPoint aLo = maMin, aHi = maMax;
        mbEmpty = true;
        for (int i = 0; i < 8; ++i)
            expand(rMatrix * B3DPoint(i & 1 ? aHi.getX() : aLo.getX(),
                                      i & 2 ? aHi.getY() : aLo.getY(),
                                      i & 4 ? aHi.getZ() : aLo.getZ()));
    }

private:
    B3DPoint maMin;
    B3DPoint maMax;
    bool mbEmpty = true;
};
} // namespace basegfx
