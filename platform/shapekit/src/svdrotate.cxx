// Rotation of objects and their glue points.

#include <shapekit/svdglue.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>

#include <algorithm>
#include <cmath>

namespace
{
// Turns objects and their glue points about a reference point, with angles in hundredths of a
// degree, 36000 to the full turn. Rotate skips whole turns, lets NbcRotate change the geometry and
// then sends the notices. A text object keeps an upright frame plus an angle about that frame's
// top left corner, while a path turns its points and a group its members. Glue points are worked
// out on the upright frame and then turned about the same corner.
sal_Int32 normalAngle(sal_Int64 n)
{
    // The remainder keeps the sign of n, so a negative one gets a full turn added: -9000 becomes
    // 27000. The 64-bit argument lets callers add two angles without overflow.
    n %= 36000;
    return sal_Int32(n < 0 ? n + 36000 : n);
}
} // namespace

void RotatePoint(Point& point, const Point& ref, double sn, double cs)
{
    // Both differences are taken before point is written, as each new coordinate needs both old
    // ones. With y growing downwards, a positive angle turns anticlockwise: a point 10 to the
    // right of ref, with sn 1 and cs 0, ends 10 above it.
    const double dx = double(point.X() - ref.X()), dy = double(point.Y() - ref.Y());
    point = Point(ref.X() + long(std::lround(dx * cs + dy * sn)),
                  ref.Y() + long(std::lround(dy * cs - dx * sn)));
}

// ---- objects

void QdrObject::NbcRotate(const Point& ref, sal_Int32 /*angle*/, double sn, double cs)
{
    // An object that keeps no angle goes where its centre turns to.
    if (aRect.IsEmpty())
        return;
    const Point aCentre = aRect.Center();
    Point aTurned = aCentre;
    RotatePoint(aTurned, ref, sn, cs);
    NbcMove(Size(aTurned.X() - aCentre.X(), aTurned.Y() - aCentre.Y()));
}

// sn and cs must be the sine and cosine of angle; nothing here checks it, and some NbcRotate
// versions use only the pair.
void QdrObject::Rotate(const Point& ref, sal_Int32 angle, double sn, double cs)
{
    if (angle % 36000 == 0)
        return;
    const Rectangle old(GetCurrentBoundRect());
    NbcRotate(ref, angle, sn, cs);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_RESIZE, old);
}

// ---- text objects and rectangles

void QdrTextObj::NbcRotate(const Point& ref, sal_Int32 angle, double sn, double cs)
{
    if (aRect.IsEmpty())
        return;
    Point aTopLeft = aRect.TopLeft();
    RotatePoint(aTopLeft, ref, sn, cs);
    aRect.Move(aTopLeft.X() - aRect.Left(), aTopLeft.Y() - aRect.Top());
    mnRotateAngle = normalAngle(sal_Int64(mnRotateAngle) + angle);
}

Polygon QdrTextObj::GetRotatedRect() const
{
    const Rectangle& r = GetLogicRect();
    // The fifth point closes the outline and is cut off again before the return, which leaves the
    // corners in the order they are set here.
    Polygon aPoly(5);
    aPoly[0] = r.TopLeft();
    aPoly[1] = r.TopRight();
    aPoly[2] = r.BottomRight();
    aPoly[3] = r.BottomLeft();
    aPoly[4] = r.TopLeft();
    if (mnRotateAngle != 0 && !r.IsEmpty())
    {
        const double f = mnRotateAngle * M_PI / 18000.0;
        const double sn = std::sin(f), cs = std::cos(f);
        for (sal_uInt16 i = 0; i < aPoly.GetSize(); ++i)
            RotatePoint(aPoly[i], r.TopLeft(), sn, cs);
    }
    aPoly.SetSize(4);
    return aPoly;
}

const Rectangle& QdrTextObj::GetSnapRect() const
{
    // The reference returned is to the logic rectangle or to maSnapRect, which the next call on a
    // turned object overwrites; copy it to compare before and after.
    if (mnRotateAngle == 0 || GetLogicRect().IsEmpty())
        return GetLogicRect();
    maSnapRect = GetRotatedRect().GetBoundRect();
    return maSnapRect;
}

void QdrTextObj::NbcResize(const Point& ref, const Fraction& xFact, const Fraction& yFact)
{
    if (mnRotateAngle == 0)
    {
        QdrAttrObj::NbcResize(ref, xFact, yFact);
        return;
    }
    if (aRect.IsEmpty() || !xFact.IsValid() || !yFact.IsValid() || xFact.GetDenominator() == 0 ||
        yFact.GetDenominator() == 0)
        return;
    // A turned object's corner moves as the page scales; its frame grows or shrinks along those
    // of its own axes nearest to the page's (its width follows the height when it stands more
    // than it lies): exact for quarter turns, close for others, and never sheared or mirrored.
    const double fX = double(xFact.GetNumerator()) / xFact.GetDenominator();
    const double fY = double(yFact.GetNumerator()) / yFact.GetDenominator();
    const double f = mnRotateAngle * M_PI / 18000.0;
    // At 9000 the sine is 1 and the cosine 0, so a frame 100 wide and 40 high with fX 2 and fY 1
    // stays 100 wide and becomes 80 high, doubling its extent across the page.
    const bool bStanding = std::fabs(std::sin(f)) > std::fabs(std::cos(f));
    const Point aCorner(ref.X() + long(std::lround((aRect.Left() - ref.X()) * fX)),
                        ref.Y() + long(std::lround((aRect.Top() - ref.Y()) * fY)));
    // A negative factor takes the corner across ref but counts by its absolute value here; a
    // factor of 0 still leaves an extent of 1.
    const double fWidth = std::fabs(bStanding ? fY : fX), fHeight = std::fabs(bStanding ? fX : fY);
    const Size aSize(std::max(1L, long(std::lround(aRect.GetWidth() * fWidth))),
                     std::max(1L, long(std::lround(aRect.GetHeight() * fHeight))));
    aRect = Rectangle(aCorner, aSize);
}

void QdrTextObj::NbcSetSnapRect(const Rectangle& rect)
{
    if (mnRotateAngle == 0)
    {
        QdrAttrObj::NbcSetSnapRect(rect);
        return;
    }
    // A turned object is scaled until its bound has that size, then moved there.
    Rectangle aNew(rect);
    aNew.Justify();
    const Rectangle aOld = GetSnapRect();
    NbcResize(aOld.TopLeft(), Fraction(aNew.GetWidth(), aOld.GetWidth()),
              Fraction(aNew.GetHeight(), aOld.GetHeight()));
    // Measured again because the resize shifts the bound and, between quarter turns, may not give
    // quite the size asked for; the move then brings the top left corners together.
    const Rectangle aNow = GetSnapRect();
    NbcMove(Size(aNew.Left() - aNow.Left(), aNew.Top() - aNow.Top()));
}

void QdrTextObj::SetGeoData(const QdrObjGeoData& geo)
{
    QdrAttrObj::SetGeoData(geo);
    mnRotateAngle = normalAngle(geo.nRotateAngle);
}

// ---- paths and groups

void QdrPathObj::NbcRotate(const Point& ref, sal_Int32 /*angle*/, double sn, double cs)
{
    PolyPolygon aPath = GetPathPoly();
    for (sal_uInt16 i = 0; i < aPath.Count(); ++i)
    {
        Polygon& rPoly = aPath[i];
        for (sal_uInt16 k = 0; k < rPoly.GetSize(); ++k)
            RotatePoint(rPoly[k], ref, sn, cs);
    }
    NbcSetPathPoly(aPath);
}

void QdrObjGroup::NbcRotate(const Point& ref, sal_Int32 angle, double sn, double cs)
{
    // One ref for all members keeps their arrangement, and calling NbcRotate instead of Rotate
    // leaves the notices to the Rotate of the group itself.
    for (sal_uInt32 i = 0; i < pSub->GetObjCount(); ++i)
        pSub->GetObj(i)->NbcRotate(ref, angle, sn, cs);
}

// ---- glue points

Point QdrGluePoint::GetAbsolutePos(const QdrObject& obj) const
{
    const Rectangle& r = obj.GetLogicRect();
    if (r.IsEmpty())
        return Point();
    Point aPt;
    if (IsPercent())
    {
        // 10000 is the whole width or height, measured from the edges so that the points of
        // the sides lie on them whether the extent is odd or even
        const double fWidth = double(r.Right() - r.Left()), fHeight = double(r.Bottom() - r.Top());
        // With edges at 100 and 300, a position of -5000 gives 100, 0 gives 200 and 5000 gives
        // 300.
        aPt = Point(r.Left() + long(std::lround((aPos.X() + 5000) * fWidth / 10000.0)),
                    r.Top() + long(std::lround((aPos.Y() + 5000) * fHeight / 10000.0)));
    }
    else
    {
        // Without percent the position is an offset from the centre, or from the edge the point is
        // aligned to, whatever the object's size.
        Point aFrom = r.Center();
        if (GetHorzAlign() == QDRHORZALIGN_LEFT)
            aFrom.X() = r.Left();
        else if (GetHorzAlign() == QDRHORZALIGN_RIGHT)
            aFrom.X() = r.Right();
        if (GetVertAlign() == QDRVERTALIGN_TOP)
            aFrom.Y() = r.Top();
        else if (GetVertAlign() == QDRVERTALIGN_BOTTOM)
            aFrom.Y() = r.Bottom();
        aPt = Point(aFrom.X() + aPos.X(), aFrom.Y() + aPos.Y());
    }
    if (const sal_Int32 nAngle = obj.GetRotateAngle())
    {
        const double f = nAngle * M_PI / 18000.0;
        RotatePoint(aPt, r.TopLeft(), std::sin(f), std::cos(f));
    }
    return aPt;
}

void QdrGluePoint::SetAbsolutePos(const Point& rPnt, const QdrObject& obj)
{
    const Rectangle& r = obj.GetLogicRect();
    if (r.IsEmpty())
        return;
    Point aPt = rPnt;
    // The steps of GetAbsolutePos in reverse: the point is turned back onto the upright frame
    // before it is measured there.
    if (const sal_Int32 nAngle = obj.GetRotateAngle())
    {
        const double f = -nAngle * M_PI / 18000.0;
        RotatePoint(aPt, r.TopLeft(), std::sin(f), std::cos(f));
    }
    if (IsPercent())
    {
        // At least 1, since coinciding edges would mean dividing by zero. Points outside the frame
        // are not clamped: with edges at 100 and 300, 400 becomes 15000 - 5000 = 10000.
        const double fWidth = std::max(1.0, double(r.Right() - r.Left()));
        const double fHeight = std::max(1.0, double(r.Bottom() - r.Top()));
        aPos = Point(long(std::lround((aPt.X() - r.Left()) * 10000.0 / fWidth)) - 5000,
                     long(std::lround((aPt.Y() - r.Top()) * 10000.0 / fHeight)) - 5000);
        return;
    }
    Point aFrom = r.Center();
    if (GetHorzAlign() == QDRHORZALIGN_LEFT)
        aFrom.X() = r.Left();
    else if (GetHorzAlign() == QDRHORZALIGN_RIGHT)
        aFrom.X() = r.Right();
    if (GetVertAlign() == QDRVERTALIGN_TOP)
        aFrom.Y() = r.Top();
    else if (GetVertAlign() == QDRVERTALIGN_BOTTOM)
        aFrom.Y() = r.Bottom();
    aPos = Point(aPt.X() - aFrom.X(), aPt.Y() - aFrom.Y());
}

sal_uInt16 QdrGluePointList::Insert(const QdrGluePoint& point)
{
    if (maList.size() >= 0xFFF0)
        return 0xFFFF;
    // Ids 0 to 3 belong to the vertex points, so new ids start at 4. With 4 and 9 in the list, a
    // second 4 becomes 10, while an unused 6 is kept.
    sal_uInt16 nHighest = 3;
    for (const QdrGluePoint& r : maList)
        nHighest = std::max(nHighest, r.GetId());
    QdrGluePoint aNew(point);
    if (aNew.GetId() < 4 || FindGluePoint(aNew.GetId()) != 0xFFFF)
    {
        if (nHighest >= 0xFFFE)
            return 0xFFFF; // no id is left above the highest
        aNew.SetId(sal_uInt16(nHighest + 1));
    }
    maList.push_back(aNew);
    return sal_uInt16(maList.size() - 1);
}

// Takes an index, not an id. Later points move down by one, so indexes held elsewhere go stale
// while ids still find their points.
void QdrGluePointList::Delete(sal_uInt16 i)
{
    if (i < maList.size())
        maList.erase(maList.begin() + i);
}

sal_uInt16 QdrGluePointList::FindGluePoint(sal_uInt16 id) const
{
    for (std::size_t i = 0; i < maList.size(); ++i)
        if (maList[i].GetId() == id)
            return sal_uInt16(i);
    return 0xFFFF;
}

QdrGluePoint QdrObject::GetVertexGluePoint(sal_uInt16 n) const
{
    // Top, right, bottom and left, in the order of their ids; an n of 6 wraps round to 2, the
    // bottom.
    static const Point POSITIONS[] = {{0, -5000}, {5000, 0}, {0, 5000}, {-5000, 0}};
    QdrGluePoint aPoint(POSITIONS[n % 4]);
    aPoint.SetId(sal_uInt16(n % 4));
    aPoint.SetUserDefined(false);
    return aPoint;
}

QdrGluePointList* QdrObject::ForceGluePointList()
{
    if (!pGluePoints)
        pGluePoints = std::make_unique<QdrGluePointList>();
    return pGluePoints.get();
}

bool QdrObject::GetGluePoint(sal_uInt16 id, QdrGluePoint& out) const
{
    // A listed point wins over the vertex point of the same id. out is left untouched when false
    // is returned.
    if (pGluePoints)
        if (const sal_uInt16 n = pGluePoints->FindGluePoint(id); n != 0xFFFF)
        {
            out = (*pGluePoints)[n];
            return true;
        }
    if (id < 4)
    {
        out = GetVertexGluePoint(id);
        return true;
    }
    return false;
}

std::vector<QdrConnectPoint> QdrGetConnectPoints(const QdrObject& obj)
{
    std::vector<QdrConnectPoint> aPoints;
    QdrGluePoint aGlue;
    for (sal_uInt16 nId = 0; nId < 4; ++nId)
        if (obj.GetGluePoint(nId, aGlue))
            aPoints.push_back({nId, aGlue.GetAbsolutePos(obj), aGlue.GetEscDir()});
    if (const QdrGluePointList* pList = obj.GetGluePointList())
        for (sal_uInt16 i = 0; i < pList->GetCount(); ++i)
            if ((*pList)[i].GetId() >= 4)
                aPoints.push_back({(*pList)[i].GetId(), (*pList)[i].GetAbsolutePos(obj),
                                   (*pList)[i].GetEscDir()});
    return aPoints;
}

std::optional<QdrConnectPoint> QdrNearestConnectPoint(const QdrObject& obj, const Point& pnt)
{
    std::optional<QdrConnectPoint> oBest;
    double fBest = 0.0;
    for (const QdrConnectPoint& r : QdrGetConnectPoints(obj))
    {
        const double fDist = std::hypot(double(r.aPos.X() - pnt.X()), double(r.aPos.Y() - pnt.Y()));
        // The first point is taken at any distance, and a tie stays with the earlier one, so
        // vertex points win over listed ones.
        if (!oBest || fDist < fBest)
        {
            oBest = r;
            fBest = fDist;
        }
    }
    return oBest;
}
