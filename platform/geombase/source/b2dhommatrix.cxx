// The 2D homogeneous matrix's elements, identity test, translation, scaling and inversion.
#include <basegfx/matrix/b2dhommatrix.hxx>

#include <cassert>

namespace basegfx
{
double B2DHomMatrix::get(int nRow, int nColumn) const
{
    assert(nRow >= 0 && nRow <= 2 && nColumn >= 0 && nColumn <= 2);
    if (nRow == 2)
        return nColumn == 2 ? 1.0 : 0.0;
    return mfM[nRow][nColumn];
}

void B2DHomMatrix::set(int nRow, int nColumn, double fValue)
{
    assert(nRow >= 0 && nRow <= 1 && nColumn >= 0 && nColumn <= 2);
    mfM[nRow][nColumn] = fValue;
}

bool B2DHomMatrix::isIdentity() const
{
    return *this == B2DHomMatrix();
}

void B2DHomMatrix::translate(double fX, double fY)
{
    mfM[0][2] += fX;
    mfM[1][2] += fY;
}

void B2DHomMatrix::scale(double fX, double fY)
{
    for (int c = 0; c < 3; ++c)
    {
        mfM[0][c] *= fX;
        mfM[1][c] *= fY;
    }
}

B2DHomMatrix& B2DHomMatrix::operator*=(const B2DHomMatrix& rOther)
{
    // rOther * this: rOther's rows combine this one's columns.
    double fRes[2][3];
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            fRes[r][c] = rOther.mfM[r][0] * mfM[0][c] + rOther.mfM[r][1] * mfM[1][c] +
                         (c == 2 ? rOther.mfM[r][2] : 0.0);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            mfM[r][c] = fRes[r][c];
    return *this;
}

bool B2DHomMatrix::invert()
{
    const double fDet = mfM[0][0] * mfM[1][1] - mfM[0][1] * mfM[1][0];
    if (fDet == 0.0)
        return false;
    const double a = mfM[0][0], b = mfM[0][1], c = mfM[0][2];
    const double d = mfM[1][0], e = mfM[1][1], f = mfM[1][2];
    mfM[0][0] = e / fDet;
    mfM[0][1] = -b / fDet;
    mfM[0][2] = (b * f - c * e) / fDet;
    mfM[1][0] = -d / fDet;
    mfM[1][1] = a / fDet;
    mfM[1][2] = (c * d - a * f) / fDet;
    return true;
}

bool B2DHomMatrix::operator==(const B2DHomMatrix& rOther) const
{
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            if (mfM[r][c] != rOther.mfM[r][c])
                return false;
    return true;
}
} // namespace basegfx
