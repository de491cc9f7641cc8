// Creating polygons, Bezier curves and free-hand lines point by point. A polygon's or a curve's
// last point follows the pointer and each step fixes it and starts the next; a free-hand line
// takes every position the pointer passes. The path lives in the object being created, so
// breaking the action drops it with the object.

#include <shapekit/svdopath.hxx>
#include <shapekit/svdview.hxx>

#include <cstdlib>

namespace
{
bool isFreeHand(sal_uInt16 nKind)
{
    return nKind == OBJ_FREELINE || nKind == OBJ_FREEFILL;
}

bool isCurve(sal_uInt16 nKind)
{
    return nKind == OBJ_PATHLINE || nKind == OBJ_PATHFILL;
}

bool isOpen(sal_uInt16 nKind)
{
    return nKind == OBJ_PLIN || nKind == OBJ_PATHLINE || nKind == OBJ_FREELINE;
}

// A curve segment is its two control points and its end; a polygon's is its end alone.
sal_uInt16 segmentSize(sal_uInt16 nKind)
{
    return isCurve(nKind) ? 3 : 1;
}

Point between(const Point& rFrom, const Point& rTo, int nThirds)
{
    return Point(rFrom.X() + (rTo.X() - rFrom.X()) * nThirds / 3,
                 rFrom.Y() + (rTo.Y() - rFrom.Y()) * nThirds / 3);
}

Point mirrored(const Point& rPnt, const Point& rCentre)
{
    return Point(2 * rCentre.X() - rPnt.X(), 2 * rCentre.Y() - rPnt.Y());
}

// The last segment ends at the point; a curve's control points lie on the chord at its thirds,
// but after a smooth point its first control mirrors the one before that point.
void setLastPoint(Polygon& rPoly, sal_uInt16 nKind, const Point& rPnt)
{
    const sal_uInt16 nLast = rPoly.GetSize() - 1;
    rPoly.SetPoint(rPnt, nLast);
    if (isCurve(nKind) && nLast >= 3)
    {
        const Point aFrom = rPoly[nLast - 3];
        rPoly.SetPoint(rPoly.GetFlags(nLast - 3) == POLY_SYMMTR && nLast >= 4
                           ? mirrored(rPoly[nLast - 4], aFrom)
                           : between(aFrom, rPnt, 1),
                       nLast - 2);
        rPoly.SetPoint(between(aFrom, rPnt, 2), nLast - 1);
    }
}

void appendSegment(Polygon& rPoly, sal_uInt16 nKind, const Point& rPnt)
{
    if (isCurve(nKind))
    {
        rPoly.Insert(POLY_APPEND, rPnt, POLY_CONTROL);
        rPoly.Insert(POLY_APPEND, rPnt, POLY_CONTROL);
    }
    rPoly.Insert(POLY_APPEND, rPnt);
}

bool near(const Point& rA, const Point& rB, long nTol)
{
    return std::labs(rA.X() - rB.X()) <= nTol && std::labs(rA.Y() - rB.Y()) <= nTol;
}
} // namespace

bool QdrView::isPathCreate() const
{
    const auto* pPath = dynamic_cast<const QdrPathObj*>(mpCreateObj.get());
    if (!pPath)
        return false;
    const sal_uInt16 nKind = pPath->GetObjIdentifier();
    return nKind == OBJ_POLY || nKind == OBJ_PLIN || isCurve(nKind) || isFreeHand(nKind);
}

void QdrView::begPathCreate()
{
    auto* pPath = static_cast<QdrPathObj*>(mpCreateObj.get());
    const sal_uInt16 nKind = pPath->GetObjIdentifier();
    mbCreateControlDrag = false;
    Polygon aPoly;
    aPoly.Insert(POLY_APPEND, maActionStart);
    if (!isFreeHand(nKind))
        appendSegment(aPoly, nKind, maActionStart);
    pPath->NbcSetPathPoly(PolyPolygon(aPoly));
}

void QdrView::movePathCreate()
{
    auto* pPath = static_cast<QdrPathObj*>(mpCreateObj.get());
    const sal_uInt16 nKind = pPath->GetObjIdentifier();
    Polygon aPoly = pPath->GetPathPoly().GetObject(0);
    if (isFreeHand(nKind))
    {
        if (aPoly[aPoly.GetSize() - 1] == maActionNow)
            return;
        aPoly.Insert(POLY_APPEND, maActionNow);
    }
    else if (mbCreateControlDrag && isCurve(nKind) && aPoly.GetSize() >= 4)
    {
        // The point stays; its control before it mirrors the pointer.
        const sal_uInt16 nLast = aPoly.GetSize() - 1;
        aPoly.SetPoint(mirrored(maActionNow, aPoly[nLast]), nLast - 1);
        aPoly.SetFlags(nLast, POLY_SYMMTR);
    }
    else
        setLastPoint(aPoly, nKind, maActionNow);
    pPath->NbcSetPathPoly(PolyPolygon(aPoly));
}

int QdrView::endPathCreateStep(QdrCreateCmd eCmd)
{
    auto* pPath = static_cast<QdrPathObj*>(mpCreateObj.get());
    const sal_uInt16 nKind = pPath->GetObjIdentifier();
    const sal_uInt16 nSeg = segmentSize(nKind);
    Polygon aPoly = pPath->GetPathPoly().GetObject(0);
    auto nPoints = [&] { return sal_uInt16((aPoly.GetSize() - 1) / nSeg + 1); };
    auto dropLast = [&] { aPoly.Remove(aPoly.GetSize() - nSeg, nSeg); };
    const Point aStart = aPoly[0];
    if (eCmd == QDRCREATE_NEXTPOINT && !isFreeHand(nKind))
    {
        // Back on the start with a shape of three points or more: the path is complete.
        if (!(nPoints() > 3 && near(aPoly[aPoly.GetSize() - 1], aStart, mnMinMov)))
        {
            const Point aLast = aPoly[aPoly.GetSize() - 1];
            appendSegment(aPoly, nKind, aLast);
            setLastPoint(aPoly, nKind, aLast);
            pPath->NbcSetPathPoly(PolyPolygon(aPoly));
            return -1;
        }
        dropLast();
        if (isOpen(nKind))
            appendSegment(aPoly, nKind, aStart);
        setLastPoint(aPoly, nKind, aPoly[aPoly.GetSize() - 1]);
    }
    else if (!isFreeHand(nKind))
    {
        // The point a double click's first release began stays out.
        while (nPoints() > 1 && aPoly[aPoly.GetSize() - 1] == aPoly[aPoly.GetSize() - 1 - nSeg])
            dropLast();
    }
    pPath->NbcSetPathPoly(PolyPolygon(aPoly));
    return nPoints() >= 2 ? 1 : 0;
}
