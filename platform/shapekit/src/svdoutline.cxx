// The outlines of ellipses, frames and custom shapes as bezier polygons.
#include "svdoutline.hxx"

#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/xitems.hxx>

#include <itemstore/itemset.hxx>

#include <algorithm>
#include <cmath>

#include "svdpaintfill.hxx"

namespace qdr
{
// A fill or line item that is missing from the merged set counts as present: only an explicit
// XFILL_NONE or XLINE_NONE switches that part off for the engine.
CustomShapeOutline CustomOutline(const QdrObjCustomShape& rShape, const Rectangle& rRect)
{
    const QfxItemSet& rSet = rShape.GetMergedItemSet();
    const auto* pFill = ItemOf<XFillStyleItem>(rSet, XATTR_FILLSTYLE);
    const auto* pLine = ItemOf<XLineStyleItem>(rSet, XATTR_LINESTYLE);
    return CustomShapeEngine(rShape.GetGeometry(), rRect, !pFill || pFill->GetValue() != XFILL_NONE,
                             !pLine || pLine->GetValue() != XLINE_NONE)
        .Outline();
}

// Angles are hundredths of a degree, counted from the right-hand side and counter-clockwise on
// screen, since y grows downwards. nEnd must not be below nStart, so callers unwrap it first. In a
// 200 by 100 rectangle at the origin, 0 to 9000 gives (200,50), controls (200,22) and (155,0),
// then (100,0).
Polygon EllipseCurve(const Rectangle& r, sal_Int32 nStart, sal_Int32 nEnd, bool bSector)
{
    const double fRx = (r.Right() - r.Left()) / 2.0, fRy = (r.Bottom() - r.Top()) / 2.0;
    const double fCx = r.Left() + fRx, fCy = r.Top() + fRy;
    auto at = [&](double f, double fAlong, double fSign)
    {
        // The point at the angle, moved along the tangent by fAlong of the radius.
        return Point(
            long(std::lround(fCx + fRx * std::cos(f) - fSign * fAlong * fRx * std::sin(f))),
            long(std::lround(fCy - fRy * std::sin(f) - fSign * fAlong * fRy * std::cos(f))));
    };
    const Point aCentre(long(std::lround(fCx)), long(std::lround(fCy)));
    const double f0 = nStart * M_PI / 18000.0, f1 = nEnd * M_PI / 18000.0;
    // One curve covers at most a quarter turn. The 1e-9 keeps rounding noise from adding a part,
    // so 36000 gives 4 and 9001 gives 2; the lower bound of 1 avoids dividing by zero when both
    // angles are equal.
    const int nParts = std::max(1, int(std::ceil((f1 - f0) / (M_PI / 2) - 1e-9)));
    const double fStep = (f1 - f0) / nParts;
    // The control points' distance that makes a curve follow the arc.
    const double fK = 4.0 / 3.0 * std::tan(fStep / 4);
    Polygon aCurve;
    if (bSector)
        aCurve.Insert(POLY_APPEND, aCentre);
    aCurve.Insert(POLY_APPEND, at(f0, 0, 1));
    for (int i = 0; i < nParts; ++i)
    {
        const double fa = f0 + i * fStep, fb = fa + fStep;
        // The first handle leads forward from the part's start and the second backward from its
        // end, so neighbouring parts share a tangent and join smoothly.
        aCurve.Insert(POLY_APPEND, at(fa, fK, 1), POLY_CONTROL);
        aCurve.Insert(POLY_APPEND, at(fb, fK, -1), POLY_CONTROL);
        aCurve.Insert(POLY_APPEND, at(fb, 0, 1));
    }
    if (bSector)
        aCurve.Insert(POLY_APPEND, aCentre);
    return aCurve;
}

// Returns false and leaves rOut untouched if the object isn't a QdrCircObj.
bool EllipseOutline(const QdrObject& rObj, const Rectangle& rRect, Polygon& rOut)
{
    const auto* pCirc = dynamic_cast<const QdrCircObj*>(&rObj);
    if (!pCirc)
        return false;
    const QdrObjKind eKind = pCirc ? pCirc->GetCircleKind() : OBJ_CIRC;
    sal_Int32 nStart = 0, nEnd = 36000;
    if (eKind != OBJ_CIRC)
    {
        nStart = pCirc->GetStartAngle();
        nEnd = pCirc->GetEndAngle();
        // The sweep has to run upwards: 27000 to 9000 becomes 27000 to 45000, a half turn. Equal
        // angles become a full turn.
        if (nEnd <= nStart)
            nEnd += 36000;
    }
    rOut = EllipseCurve(rRect, nStart, nEnd, eKind == OBJ_SECT);
    return true;
}

Polygon FrameOutline(const Rectangle& r, const QfxItemSet& rSet)
{
    const auto* pRadius = qdr::ItemOf<QdrEckenradiusItem>(rSet, QDRATTR_ECKENRADIUS);
    // The radius is capped at half the shorter side so that opposite corners can't overlap: 30 in
    // a 100 by 40 frame becomes 20. A missing item or a flat rectangle gives 0 and thus plain
    // corners.
    const long nRadius = std::min({pRadius ? long(pRadius->GetValue()) : 0L,
                                   (r.Right() - r.Left()) / 2, (r.Bottom() - r.Top()) / 2});
    if (nRadius <= 0)
        return Polygon(r);
    // Control points a little more than half the radius from the corner follow the quarter
    // circle.
    const long c = long(std::lround(nRadius * (1.0 - 0.5522847498)));
    const long L = r.Left(), T = r.Top(), R = r.Right(), B = r.Bottom();
    Polygon a;
    auto line = [&](long x, long y) { a.Insert(POLY_APPEND, Point(x, y)); };
    auto ctrl = [&](long x, long y) { a.Insert(POLY_APPEND, Point(x, y), POLY_CONTROL); };
    // The path runs clockwise on screen from the top edge and ends on its first point, which
    // closes it. Each pair of control points must stay between the two ends of its corner.
    line(L + nRadius, T);
    line(R - nRadius, T);
    // With a radius of 100, c is 45, so each control point lies 45 from the corner and 55 from the
    // end of the arc.
    ctrl(R - c, T);
    ctrl(R, T + c);
    line(R, T + nRadius);
    line(R, B - nRadius);
    ctrl(R, B - c);
    ctrl(R - c, B);
    line(R - nRadius, B);
    line(L + nRadius, B);
    ctrl(L + c, B);
    ctrl(L, B - c);
    line(L, B - nRadius);
    line(L, T + nRadius);
    ctrl(L, T + c);
    ctrl(L + c, T);
    line(L + nRadius, T);
    return a;
}

// Looks at the kind alone; unlike UprightOutline, it doesn't check the inventor.
bool IsTextKind(sal_uInt16 nKind)
{
    return nKind == OBJ_TEXT || nKind == OBJ_TEXTEXT || nKind == OBJ_TITLETEXT ||
           nKind == OBJ_OUTLINETEXT;
}

// The rotation angle isn't applied here; TurnAsObject does that on the finished polygon. rOut is
// written only when the result is true.
bool UprightOutline(const QdrObject& rObj, Polygon& rOut)
{
    if (rObj.GetObjInventor() != QdrInventor)
        return false;
    const Rectangle& rRect = rObj.GetLogicRect();
    switch (rObj.GetObjIdentifier())
    {
    case OBJ_CIRC:
    case OBJ_SECT:
    case OBJ_CARC:
    case OBJ_CCUT:
        // An object with an ellipse kind that isn't a QdrCircObj has no angles to read, so it gets
        // the full ellipse.
        if (!EllipseOutline(rObj, rRect, rOut))
            rOut = EllipseCurve(rRect, 0, 36000, false);
        return true;
    case OBJ_CUSTOMSHAPE:
        // Its geometry's first polygon: the outline of every preset and of most files' shapes.
        if (const auto* pCustom = dynamic_cast<const QdrObjCustomShape*>(&rObj))
        {
            const CustomShapeOutline aOutline = CustomOutline(*pCustom, rRect);
            // Both checks must precede the indexing below. Without a first polygon the shape falls
            // back to its frame.
            if (!aOutline.aSegments.empty() && aOutline.aSegments[0].aPolygons.Count())
            {
                rOut = aOutline.aSegments[0].aPolygons[0];
                return true;
            }
        }
        rOut = FrameOutline(rRect, rObj.GetMergedItemSet());
        return true;
    case OBJ_RECT:
    case OBJ_TEXT:
    case OBJ_TEXTEXT:
    case OBJ_TITLETEXT:
    case OBJ_OUTLINETEXT:
        rOut = FrameOutline(rRect, rObj.GetMergedItemSet());
        return true;
    default:
        return false;
    }
}

// Turns the polygon in place, so a second call would turn it again. The pivot is the top left of
// the logic rectangle, not of the polygon's own bounds. Control points turn along with the rest,
// which keeps the curves' shape.
void TurnAsObject(const QdrObject& rObj, Polygon& rPoly)
{
    const sal_Int32 nAngle = rObj.GetRotateAngle();
    if (nAngle == 0)
        return;
    const double f = nAngle * M_PI / 18000.0;
    const double sn = std::sin(f), cs = std::cos(f);
    const Point aRef = rObj.GetLogicRect().TopLeft();
    for (sal_uInt16 i = 0; i < rPoly.GetSize(); ++i)
        RotatePoint(rPoly[i], aRef, sn, cs);
}
} // namespace qdr
