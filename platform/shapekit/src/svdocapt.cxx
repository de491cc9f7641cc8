// Captions: a text rectangle with a tail to a point outside it.
#include <shapekit/svdocapt.hxx>

#include <shapekit/svddrgmt.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svdview.hxx>

#include <cmath>

#include "segmentdistance.hxx"
#include "svdfit.hxx"

TYPEINIT1(QdrCaptionObj, QdrRectObj);

namespace
{
struct QdrCaptionGeoData : QdrObjGeoData
{
    Point aTailPos;
};

} // namespace

QdrCaptionObj::QdrCaptionObj() : QdrRectObj(OBJ_TEXT, Rectangle()) {}

QdrCaptionObj::QdrCaptionObj(const Rectangle& rect, const Point& tail)
    : QdrRectObj(OBJ_TEXT, rect), maTailPos(tail)
{
}

void QdrCaptionObj::NbcSetTailPos(const Point& pos)
{
    maTailPos = pos;
}

void QdrCaptionObj::SetTailPos(const Point& pos)
{
    if (pos == maTailPos)
        return;
    const Rectangle aOld(GetCurrentBoundRect());
    NbcSetTailPos(pos);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_RESIZE, aOld);
}

// The tail leaves the side it lies farther beyond; a turned frame's sides are turned with it.
Polygon QdrCaptionObj::GetTailPoly() const
{
    const Rectangle& r = GetLogicRect();
    if (r.IsEmpty())
        return Polygon();
    Point aTail = maTailPos;
    const sal_Int32 nAngle = GetRotateAngle();
    const double f = nAngle * M_PI / 18000.0;
    if (nAngle != 0)
        RotatePoint(aTail, r.TopLeft(), -std::sin(f), std::cos(f)); // into the frame's own axes
    const long nOutX = aTail.X() < r.Left()    ? r.Left() - aTail.X()
                       : aTail.X() > r.Right() ? aTail.X() - r.Right()
                                               : 0;
    const long nOutY = aTail.Y() < r.Top()      ? r.Top() - aTail.Y()
                       : aTail.Y() > r.Bottom() ? aTail.Y() - r.Bottom()
                                                : 0;
    if (nOutX == 0 && nOutY == 0)
        return Polygon();
    const Point aCentre = r.Center();
    Point aFrom;
    if (nOutX >= nOutY)
        aFrom = Point(aTail.X() < r.Left() ? r.Left() : r.Right(), aCentre.Y());
    else
        aFrom = Point(aCentre.X(), aTail.Y() < r.Top() ? r.Top() : r.Bottom());
    if (nAngle != 0)
        RotatePoint(aFrom, r.TopLeft(), std::sin(f), std::cos(f));
    Polygon aPoly(2);
    aPoly[0] = aFrom;
    aPoly[1] = maTailPos;
    return aPoly;
}

void QdrCaptionObj::BegCreate(const Point& press, const Size& size)
{
    maTailPos = press;
    maCreateStart = press;
    maCreateSize = size;
    MovCreate(press);
}

void QdrCaptionObj::MovCreate(const Point& now)
{
    if (maCreateSize.Width() > 0 && maCreateSize.Height() > 0)
        NbcSetLogicRect(Rectangle(now, maCreateSize));
    else
    {
        Rectangle aRect(maCreateStart, now);
        aRect.Justify();
        NbcSetLogicRect(aRect);
    }
}

void QdrCaptionObj::NbcMove(const Size& size)
{
    QdrRectObj::NbcMove(size);
    maTailPos.Move(size.Width(), size.Height());
}

void QdrCaptionObj::NbcResize(const Point& ref, const Fraction& xFact, const Fraction& yFact)
{
    QdrRectObj::NbcResize(ref, xFact, yFact);
    maTailPos = Point(qdr::ScaleAbout(maTailPos.X(), ref.X(), xFact),
                      qdr::ScaleAbout(maTailPos.Y(), ref.Y(), yFact));
}

void QdrCaptionObj::NbcRotate(const Point& ref, sal_Int32 angle, double sn, double cs)
{
    QdrRectObj::NbcRotate(ref, angle, sn, cs);
    RotatePoint(maTailPos, ref, sn, cs);
}

void QdrCaptionObj::NbcSetSnapRect(const Rectangle& rect)
{
    const Rectangle aOld = GetSnapRect();
    if (aOld.IsEmpty() || GetRotateAngle() != 0)
    {
        // a turned frame is scaled and moved there by the calls that carry the tail too
        QdrRectObj::NbcSetSnapRect(rect);
        return;
    }
    Rectangle aNew(rect);
    aNew.Justify();
    NbcResize(aOld.TopLeft(), Fraction(aNew.GetWidth(), aOld.GetWidth()),
              Fraction(aNew.GetHeight(), aOld.GetHeight()));
    NbcMove(Size(aNew.Left() - GetLogicRect().Left(), aNew.Top() - GetLogicRect().Top()));
}

const Rectangle& QdrCaptionObj::GetCurrentBoundRect() const
{
    maBoundRect = GetSnapRect();
    if (maBoundRect.IsEmpty())
        return maBoundRect;
    maBoundRect.Union(Rectangle(maTailPos, maTailPos));
    return maBoundRect;
}

QdrObject* QdrCaptionObj::CheckHit(const Point& pnt, sal_uInt16 tol,
                                   const SetOfByte* visibleLayers) const
{
    if (visibleLayers && !visibleLayers->IsSet(GetLayer()))
        return nullptr;
    Rectangle aFrame = GetSnapRect();
    if (aFrame.IsEmpty())
        return nullptr;
    aFrame = Rectangle(aFrame.Left() - tol, aFrame.Top() - tol, aFrame.Right() + tol,
                       aFrame.Bottom() + tol);
    if (aFrame.IsInside(pnt))
        return const_cast<QdrCaptionObj*>(this);
    const Polygon aTail = GetTailPoly();
    double fAlong = 0.0;
    if (aTail.GetSize() == 2 &&
        shapekit::distanceToSegment(pnt, aTail.GetPoint(0), aTail.GetPoint(1), fAlong) <= tol)
        return const_cast<QdrCaptionObj*>(this);
    return nullptr;
}

QdrObjGeoData* QdrCaptionObj::GetGeoData() const
{
    auto* pGeo = new QdrCaptionGeoData;
    static_cast<QdrObjGeoData&>(*pGeo) = *std::unique_ptr<QdrObjGeoData>(QdrRectObj::GetGeoData());
    pGeo->aTailPos = maTailPos;
    return pGeo;
}

void QdrCaptionObj::SetGeoData(const QdrObjGeoData& geo)
{
    QdrRectObj::SetGeoData(geo);
    if (const auto* pCaption = dynamic_cast<const QdrCaptionGeoData*>(&geo))
        maTailPos = pCaption->aTailPos;
}

// ---- the tail handle ------------------------------------------------------------------------

void QdrAddCaptionTailHdl(const QdrMarkList& rMarks, QdrHdlList& rList)
{
    if (rMarks.GetMarkCount() != 1)
        return;
    if (auto* pCaption = dynamic_cast<QdrCaptionObj*>(rMarks.GetMark(0)->GetMarkedQdrObj()))
        rList.AddHdl(std::make_unique<QdrCaptionTailHdl>(*pCaption));
}

namespace
{
class DragCaptionTail : public QdrDragMethod
{
public:
    DragCaptionTail(const Point& rStart, QdrCaptionObj& rCaption)
        : QdrDragMethod(rStart), mrCaption(rCaption), maOldTail(rCaption.GetTailPos())
    {
    }
    QdrDragMode GetKind() const override { return SDRDRAG_MOVE; }
    bool IsChanging() const override { return maNow != maStart; }
    void Apply(QdrObject& rObj) const override
    {
        if (&rObj == &mrCaption)
            mrCaption.SetTailPos(Transform(maOldTail));
    }
    // Only the tail point moves.
    Point Transform(const Point& rPnt) const override
    {
        if (rPnt != maOldTail)
            return rPnt;
        return Point(rPnt.X() + maNow.X() - maStart.X(), rPnt.Y() + maNow.Y() - maStart.Y());
    }

private:
    QdrCaptionObj& mrCaption;
    Point maOldTail;
};
} // namespace

std::unique_ptr<QdrDragMethod> QdrCreateCaptionTailDrag(const QdrHdl& rHdl, const Point& rStart)
{
    const auto* pTail = dynamic_cast<const QdrCaptionTailHdl*>(&rHdl);
    if (!pTail)
        return nullptr;
    return std::make_unique<DragCaptionTail>(rStart, pTail->GetCaption());
}
