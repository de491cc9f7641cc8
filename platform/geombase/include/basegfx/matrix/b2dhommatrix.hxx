// A 2D affine transformation as a homogeneous 3x3 matrix with the last row (0, 0, 1).
#pragma once

namespace basegfx
{
class B2DHomMatrix
{
public:
    B2DHomMatrix() = default;

    // Row 0 and 1 only; row 2 is always (0, 0, 1).
    double get(int nRow, int nColumn) const;
    void set(int nRow, int nColumn, double fValue);
    bool isIdentity() const;

    // Both apply after what the matrix already does.
    void translate(double fX, double fY);
    void scale(double fX, double fY);

    // this = rOther applied after this.
    B2DHomMatrix& operator*=(const B2DHomMatrix& rOther);
    // False, and the matrix unchanged, when it maps the plane onto a line or a point.
    bool invert();
    bool operator==(const B2DHomMatrix& rOther) const;

private:
    double mfM[2][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}};
};

inline B2DHomMatrix operator*(const B2DHomMatrix& rA, const B2DHomMatrix& rB)
{
    B2DHomMatrix aRes(rA);
    aRes *= rB;
    return aRes;
}
} // namespace basegfx
