// A 3D affine transformation as a homogeneous 4x4 matrix with the last row (0, 0, 0, 1).
#pragma once

#include <basegfx/point/b3dpoint.hxx>

namespace basegfx
{
class B3DHomMatrix
{
public:
    B3DHomMatrix() = default;

    // Rows 0 to 2 only; row 3 is always (0, 0, 0, 1).
    double get(int nRow, int nColumn) const;
    void set(int nRow, int nColumn, double fValue);
    bool isIdentity() const;

    // Each applies after what the matrix already does; angles in radians, counter-clockwise
    // looking down the axis towards the origin.
    void translate(double fX, double fY, double fZ);
    void scale(double fX, double fY, double fZ);
    void rotate(double fAngleX, double fAngleY, double fAngleZ);

    // this = rOther applied after this.
    B3DHomMatrix& operator*=(const B3DHomMatrix& rOther);
    // False, and the matrix unchanged, when it flattens space.
    bool invert();
    bool operator==(const B3DHomMatrix& rOther) const;
    bool operator!=(const B3DHomMatrix& rOther) const { return !(*this == rOther); }

    B3DPoint transform(const B3DPoint& rPoint) const;

private:
    double mfM[3][4] = {{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}};
};

inline B3DHomMatrix operator*(const B3DHomMatrix& rA, const B3DHomMatrix& rB)
{
    B3DHomMatrix aRes(rA);
    aRes *= rB;
    return aRes;
}

inline B3DPoint operator*(const B3DHomMatrix& rMatrix, const B3DPoint& rPoint)
{
    return rMatrix.transform(rPoint);
}
} // namespace basegfx
