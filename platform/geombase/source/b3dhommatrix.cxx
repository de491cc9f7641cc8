// The 3D homogeneous matrix's elements, translation, scaling, rotation, inversion and point
// transformation.
#include <basegfx/matrix/b3dhommatrix.hxx>

#include <cmath>

namespace basegfx
{
// The fourth row isn't stored: it is answered here as 0, 0, 0, 1. Rows 0 to 2 index the array
// directly, with columns 0 to 3.
double B3DHomMatrix::get(int nRow, int nColumn) const
{
    if (nRow == 3)
        return nColumn == 3 ? 1.0 : 0.0;
    return mfM[nRow][nColumn];
}

void B3DHomMatrix::set(int nRow, int nColumn, double fValue)
{
    // A write to row 3 is dropped without notice, so the implied last row can't be changed.
    if (nRow < 3)
        mfM[nRow][nColumn] = fValue;
}

bool B3DHomMatrix::isIdentity() const
{
    // The comparison is exact, so a matrix that is off by one rounding step doesn't count as
    // identity.
    return *this == B3DHomMatrix();
}

void B3DHomMatrix::translate(double fX, double fY, double fZ)
{
    // The move applies after what the matrix already does: scale by 2, then translate by 5, takes
    // x = 1 to 7. In the other order it gives 12.
    B3DHomMatrix aMove;
    aMove.mfM[0][3] = fX;
    aMove.mfM[1][3] = fY;
    aMove.mfM[2][3] = fZ;
    *this *= aMove;
}

void B3DHomMatrix::scale(double fX, double fY, double fZ)
{
    // Coming after the existing steps, this also scales the translation already held: a move by 5
    // followed by a scale of 2 leaves 10 in the last column.
    B3DHomMatrix aScale;
    aScale.mfM[0][0] = fX;
    aScale.mfM[1][1] = fY;
    aScale.mfM[2][2] = fZ;
    *this *= aScale;
}

void B3DHomMatrix::rotate(double fAngleX, double fAngleY, double fAngleZ)
{
    // About x, then y, then z: each turns its plane, from the first of its axes to the second.
    const struct
    {
        // Angles are in radians, as std::sin takes them. A quarter turn about z takes (1, 0, 0) to
        // (0, 1, 0).
        double fAngle;
        int nFrom, nTo;
    } aTurns[] = {{fAngleX, 1, 2}, {fAngleY, 2, 0}, {fAngleZ, 0, 1}};
    for (const auto& r : aTurns)
    {
        // A zero angle would multiply by the identity, so it is skipped.
        if (r.fAngle == 0.0)
            continue;
        B3DHomMatrix aRot;
        const double fS = std::sin(r.fAngle), fC = std::cos(r.fAngle);
        aRot.mfM[r.nFrom][r.nFrom] = fC;
        aRot.mfM[r.nFrom][r.nTo] = -fS;
        aRot.mfM[r.nTo][r.nFrom] = fS;
        aRot.mfM[r.nTo][r.nTo] = fC;
        *this *= aRot;
    }
}

B3DHomMatrix& B3DHomMatrix::operator*=(const B3DHomMatrix& rOther)
{
    // rOther after this: rOther * this in the column-vector sense.
    double aRes[3][4];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
        {
            // Only the last column starts from rOther's translation, because the implied fourth
            // row of this matrix is 1 there and 0 elsewhere.
            double f = c == 3 ? rOther.mfM[r][3] : 0.0;
            for (int k = 0; k < 3; ++k)
                f += rOther.mfM[r][k] * mfM[k][c];
            aRes[r][c] = f;
        }
    // Copied back only once all twelve values are ready: the loops above still read mfM, and
    // rOther may be this same matrix.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            mfM[r][c] = aRes[r][c];
    return *this;
}

bool B3DHomMatrix::invert()
{
    const double(&m)[3][4] = mfM;
    // With a last row of 0, 0, 0, 1, the determinant of the 3 × 3 part is that of the whole
    // matrix.
    const double fDet = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                        m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                        m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // The limit is absolute, so small scales count as singular too: 0.00005 on each axis gives
    // 1.25e-13. The matrix is then left unchanged.
    if (std::fabs(fDet) < 1e-12)
        return false;
    // The cofactors, transposed and divided by the determinant. They go into a separate array
    // because m refers to mfM itself, which is read until the last column is done.
    double aInv[3][4];
    aInv[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / fDet;
    aInv[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / fDet;
    aInv[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / fDet;
    aInv[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / fDet;
    aInv[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / fDet;
    aInv[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / fDet;
    aInv[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / fDet;
    aInv[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / fDet;
    aInv[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / fDet;
    // The inverse translation is the old one taken through the inverted 3 × 3 part and negated:
    // scale 2 with move 10 inverts to scale 0.5 with move -5.
    for (int r = 0; r < 3; ++r)
        aInv[r][3] = -(aInv[r][0] * m[0][3] + aInv[r][1] * m[1][3] + aInv[r][2] * m[2][3]);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            mfM[r][c] = aInv[r][c];
    return true;
}

bool B3DHomMatrix::operator==(const B3DHomMatrix& rOther) const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            if (mfM[r][c] != rOther.mfM[r][c])
                return false;
    return true;
}

B3DPoint B3DHomMatrix::transform(const B3DPoint& p) const
{
    // No division by a fourth coordinate is needed, since the implied last row keeps it at 1.
    auto row = [&](int r)
    { return mfM[r][0] * p.getX() + mfM[r][1] * p.getY() + mfM[r][2] * p.getZ() + mfM[r][3]; };
    return {row(0), row(1), row(2)};
}
} // namespace basegfx
