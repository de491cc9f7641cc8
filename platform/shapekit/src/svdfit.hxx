// Objects made of points fitted into a rectangle: their points move and scale.

#pragma once

#include <shapekit/svdobj.hxx>

#include <basetools/fract.hxx>
#include <basetools/gen.hxx>

#include <cmath>

namespace qdr
{
/** The coordinate scaled about the reference by the fraction, to the nearest; an invalid
    fraction leaves it. */
inline long ScaleAbout(long n, long nRef, const Fraction& rFact)
{
    if (!rFact.IsValid() || rFact.GetDenominator() == 0)
        return n;
    return nRef +
           long(std::lround(double(n - nRef) * rFact.GetNumerator() / rFact.GetDenominator()));
}

/** Moves and scales the object's points (NbcMove, NbcResize) so that what rOld bounds comes to
    rNew; a flat extent (a horizontal line's height) stays as it is. */
inline void FitPoints(QdrObject& rObj, const Rectangle& rOld, const Rectangle& rNew)
{
    rObj.NbcMove(Size(rNew.Left() - rOld.Left(), rNew.Top() - rOld.Top()));
    const long nOldW = rOld.Right() - rOld.Left(), nOldH = rOld.Bottom() - rOld.Top();
    const long nNewW = rNew.Right() - rNew.Left(), nNewH = rNew.Bottom() - rNew.Top();
    rObj.NbcResize(rNew.TopLeft(), nOldW ? Fraction(nNewW, nOldW) : Fraction(1, 1),
                   nOldH ? Fraction(nNewH, nOldH) : Fraction(1, 1));
}
} // namespace qdr
