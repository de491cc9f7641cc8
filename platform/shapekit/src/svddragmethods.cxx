// The drag methods of the drawing view beyond move and resize (svddrgmt.hxx): which handle
// begins which method in each drag mode, the geometry each applies at the drag's end, and the
// undo that takes it back exactly.

#include <shapekit/svddrgmt.hxx>

#include <shapekit/svdconvert.hxx>
#include <shapekit/svdglue.hxx>
#include <shapekit/svdgrafattr.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdocapt.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <basetools/poly.hxx>
#include <guikit/outdev.hxx>
#include <itemstore/items.hxx>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{
constexpr double PI = M_PI;

// The angle of the vector in 1/100 degree, counter-clockwise on the screen (y grows downwards).
double angleOf(const Point& rFrom, const Point& rTo)
{
    return std::atan2(-double(rTo.Y() - rFrom.Y()), double(rTo.X() - rFrom.X())) * 18000.0 / PI;
}

sal_Int32 normalised(sal_Int32 nAngle)
{
    return (nAngle % 36000 + 36000) % 36000;
}

Point rotated(const Point& rPnt, const Point& rRef, double fRad)
{
    Point aPnt = rPnt;
    RotatePoint(aPnt, rRef, std::sin(fRad), std::cos(fRad));
    return aPnt;
}

/** Every point of a path (control points too) carried by the function. */
template <class F> void transformPath(QdrPathObj& rPath, F aMap)
{
    PolyPolygon aPoly = rPath.GetPathPoly();
    for (sal_uInt16 i = 0; i < aPoly.Count(); ++i)
    {
        Polygon& rPart = aPoly[i];
        for (sal_uInt16 k = 0; k < rPart.GetSize(); ++k)
            rPart[k] = aMap(rPart[k]);
    }
    const Rectangle aOld = rPath.GetCurrentBoundRect();
    rPath.NbcSetPathPoly(aPoly);
    rPath.SetChanged();
    rPath.BroadcastObjectChange();
    rPath.SendUserCall(QDRUSERCALL_RESIZE, aOld);
}

/** The paths among the object and its members. */
template <class F> void forEachPath(QdrObject& rObj, F aDo)
{
    if (auto* pPath = dynamic_cast<QdrPathObj*>(&rObj))
    {
        aDo(*pPath);
        return;
    }
    if (QdrObjList* pSub = rObj.GetSubList())
        for (sal_uInt32 i = 0; i < pSub->GetObjCount(); ++i)
            forEachPath(*pSub->GetObj(i), aDo);
}

// ---- the methods ------------------------------------------------------------------------

/** Turning about the rotation centre by the angle the pointer swept round it. */
class DragRotate : public QdrDragMethod
{
public:
    DragRotate(const Point& rStart, const Point& rRef, sal_Int32 nSnap)
        : QdrDragMethod(rStart), maRef(rRef), mnSnap(nSnap)
    {
    }
    sal_Int32 angle() const
    {
        if (maNow == maRef || maStart == maRef)
            return 0;
        long nAngle = std::lround(angleOf(maRef, maNow) - angleOf(maRef, maStart));
        if (mnSnap > 0)
            nAngle = std::lround(double(nAngle) / mnSnap) * mnSnap;
        return normalised(sal_Int32(nAngle));
    }
    QdrDragMode GetKind() const override { return SDRDRAG_ROTATE; }
    bool IsChanging() const override { return angle() != 0; }
    void Apply(QdrObject& rObj) const override
    {
        const sal_Int32 nAngle = angle();
        const double fRad = nAngle * PI / 18000.0;
        rObj.Rotate(maRef, nAngle, std::sin(fRad), std::cos(fRad));
    }
    Point Transform(const Point& rPnt) const override
    {
        return rotated(rPnt, maRef, angle() * PI / 18000.0);
    }

private:
    Point maRef;
    sal_Int32 mnSnap;
};

/** Slanting by an edge (or a corner): the opposite edge stays, the dragged one moves along
    itself with the pointer. Only the points of paths can be slanted. */
class DragShear : public QdrDragMethod
{
public:
    DragShear(const Point& rStart, const Rectangle& rMarked, QdrHdlKind eKind)
        : QdrDragMethod(rStart)
    {
        // Upper and lower edges (and the corners) slant sideways, left and right ones up and down.
        mbVertical = eKind == HDL_LEFT || eKind == HDL_RIGHT;
        const bool bUpper = eKind == HDL_UPLFT || eKind == HDL_UPPER || eKind == HDL_UPRGT;
        if (mbVertical)
        {
            mnRef = eKind == HDL_LEFT ? rMarked.Right() : rMarked.Left();
            mnSpan = (eKind == HDL_LEFT ? rMarked.Left() : rMarked.Right()) - mnRef;
        }
        else
        {
            mnRef = bUpper ? rMarked.Bottom() : rMarked.Top();
            mnSpan = (bUpper ? rMarked.Top() : rMarked.Bottom()) - mnRef;
        }
    }
    double factor() const
    {
        if (mnSpan == 0)
            return 0.0;
        const long nDelta = mbVertical ? maNow.Y() - maStart.Y() : maNow.X() - maStart.X();
        // Beyond 89 degrees the shape would lie flat.
        const double fMax = std::tan(89.0 * PI / 180.0);
        return std::clamp(double(nDelta) / double(mnSpan), -fMax, fMax);
    }
    QdrDragMode GetKind() const override { return SDRDRAG_SHEAR; }
    bool IsChanging() const override { return factor() != 0.0; }
    void Apply(QdrObject& rObj) const override
    {
        forEachPath(rObj, [this](QdrPathObj& rPath)
                    { transformPath(rPath, [this](const Point& p) { return Transform(p); }); });
    }
    Point Transform(const Point& rPnt) const override
    {
        const double f = factor();
        if (mbVertical)
            return Point(rPnt.X(), rPnt.Y() + std::lround((rPnt.X() - mnRef) * f));
        return Point(rPnt.X() + std::lround((rPnt.Y() - mnRef) * f), rPnt.Y());
    }

private:
    bool mbVertical = false;
    long mnRef = 0;
    long mnSpan = 0;
};

/** A handle carried across the mirror axis mirrors the objects about it. */
class DragMirror : public QdrDragMethod
{
public:
    DragMirror(const Point& rStart, const Point& rRef1, const Point& rRef2)
        : QdrDragMethod(rStart), maRef1(rRef1), maRef2(rRef2)
    {
    }
    QdrDragMode GetKind() const override { return SDRDRAG_MIRROR; }
    bool IsChanging() const override { return maRef1 != maRef2 && side(maStart) * side(maNow) < 0; }
    void Apply(QdrObject& rObj) const override
    {
        const double fAngle = angleOf(maRef1, maRef2);
        const long nAxis = normalised(sal_Int32(std::lround(fAngle))) % 18000;
        if (nAxis == 9000)
        {
            rObj.Resize(maRef1, Fraction(-1, 1), Fraction(1, 1));
            return;
        }
        if (nAxis == 0)
        {
            rObj.Resize(maRef1, Fraction(1, 1), Fraction(-1, 1));
            return;
        }
        // A mirror about an axis at a is the mirror about the upright axis turned by 2a - 180.
        rObj.Resize(maRef1, Fraction(-1, 1), Fraction(1, 1));
        const sal_Int32 nTurn = normalised(sal_Int32(std::lround(2.0 * fAngle - 18000.0)));
        const double fRad = nTurn * PI / 18000.0;
        rObj.Rotate(maRef1, nTurn, std::sin(fRad), std::cos(fRad));
    }
    Point Transform(const Point& rPnt) const override
    {
        if (!IsChanging())
            return rPnt;
        const double fDX = maRef2.X() - maRef1.X(), fDY = maRef2.Y() - maRef1.Y();
        const double fLen2 = fDX * fDX + fDY * fDY;
        const double fT = ((rPnt.X() - maRef1.X()) * fDX + (rPnt.Y() - maRef1.Y()) * fDY) / fLen2;
        const double fFootX = maRef1.X() + fT * fDX, fFootY = maRef1.Y() + fT * fDY;
        return Point(std::lround(2.0 * fFootX - rPnt.X()), std::lround(2.0 * fFootY - rPnt.Y()));
    }

private:
    int side(const Point& rPnt) const
    {
        const double f = double(maRef2.X() - maRef1.X()) * (rPnt.Y() - maRef1.Y()) -
                         double(maRef2.Y() - maRef1.Y()) * (rPnt.X() - maRef1.X());
        return f > 0 ? 1 : f < 0 ? -1 : 0;
    }
    Point maRef1;
    Point maRef2;
};

/** Bending along an arc: the dragged edge's middle follows the pointer across the edge, its
    ends stay, and the edge becomes the arc through the three. Rotate sets the objects round
    the arc's centre (turning them), slant only shifts them across the edge, stretch shifts
    them less the farther they lie from the dragged edge, so that the opposite edge stays.
    Without contortion each object moves and turns whole; else the points of paths bend. */
class DragCrook : public QdrDragMethod
{
public:
    DragCrook(const Point& rStart, const Rectangle& rMarked, QdrHdlKind eKind, QdrCrookMode eMode,
              bool bNoContortion)
        : QdrDragMethod(rStart), meMode(eMode), mbNoContortion(bNoContortion)
    {
        mbVertical = eKind == HDL_LEFT || eKind == HDL_RIGHT;
        // In the frame's own axes: u along the dragged edge, v across it (into the frame).
        if (mbVertical)
        {
            mnEdge = eKind == HDL_LEFT ? rMarked.Left() : rMarked.Right();
            mnInto = eKind == HDL_LEFT ? 1 : -1;
            mnMid = (rMarked.Top() + rMarked.Bottom()) / 2;
            mnHalf = std::max(1L, (rMarked.Bottom() - rMarked.Top()) / 2);
            mnDepth = rMarked.Right() - rMarked.Left();
        }
        else
        {
            mnEdge = eKind == HDL_UPPER ? rMarked.Top() : rMarked.Bottom();
            mnInto = eKind == HDL_UPPER ? 1 : -1;
            mnMid = (rMarked.Left() + rMarked.Right()) / 2;
            mnHalf = std::max(1L, (rMarked.Right() - rMarked.Left()) / 2);
            mnDepth = rMarked.Bottom() - rMarked.Top();
        }
    }
    // How far the edge's middle moved across the edge (positive: into the frame).
    double sagitta() const
    {
        const long nDelta = mbVertical ? maNow.X() - maStart.X() : maNow.Y() - maStart.Y();
        // No further than half the edge: beyond, the arc would be more than a half circle.
        return std::clamp(double(nDelta * mnInto), -double(mnHalf), double(mnHalf));
    }
    QdrDragMode GetKind() const override { return SDRDRAG_CROOK; }
    bool IsChanging() const override { return std::lround(sagitta()) != 0; }
    void Apply(QdrObject& rObj) const override
    {
        if (!mbNoContortion)
        {
            forEachPath(rObj, [this](QdrPathObj& rPath)
                        { transformPath(rPath, [this](const Point& p) { return Transform(p); }); });
            return;
        }
        const Point aCentre = rObj.GetSnapRect().Center();
        const Point aTo = Transform(aCentre);
        rObj.Move(Size(aTo.X() - aCentre.X(), aTo.Y() - aCentre.Y()));
        if (meMode != SDRCROOK_ROTATE)
            return;
        const sal_Int32 nTurn = normalised(sal_Int32(std::lround(turnAt(aCentre) * 18000.0 / PI)));
        if (nTurn == 0)
            return;
        const double fRad = nTurn * PI / 18000.0;
        rObj.Rotate(aTo, nTurn, std::sin(fRad), std::cos(fRad));
    }
    Point Transform(const Point& rPnt) const override
    {
        const double fS = sagitta();
        if (std::lround(fS) == 0)
            return rPnt;
        const double fU = (mbVertical ? rPnt.Y() : rPnt.X()) - mnMid;
        const double fV = ((mbVertical ? rPnt.X() : rPnt.Y()) - mnEdge) * mnInto;
        // The arc through the edge's ends and its moved middle: radius r, its centre on the
        // side the middle moved away from.
        const double fA = std::fabs(fS), fH = double(mnHalf);
        const double fR = (fH * fH + fA * fA) / (2.0 * fA);
        const double fSide = fS > 0 ? 1.0 : -1.0;
        const double fCentreV = fS - fSide * fR;
        double fNewU = fU, fNewV = fV;
        if (meMode == SDRCROOK_ROTATE)
        {
            // Round the centre: distance along the edge becomes angle, distance across radius.
            const double fMaxTurn = std::asin(std::min(1.0, fH / fR));
            const double fTheta = fU / fH * fMaxTurn;
            const double fRho = fR + fSide * fV;
            fNewU = fRho * std::sin(fTheta);
            fNewV = fCentreV + fSide * fRho * std::cos(fTheta);
        }
        else
        {
            // Shifted across the edge by the arc's height there.
            const double fClamped = std::min(std::fabs(fU), fR);
            double fShift = fCentreV + fSide * std::sqrt(fR * fR - fClamped * fClamped);
            if (meMode == SDRCROOK_STRETCH && mnDepth > 0)
                fShift *= std::clamp(1.0 - fV / double(mnDepth), 0.0, 1.0);
            fNewV = fV + fShift;
        }
        const long nU = std::lround(mnMid + fNewU);
        const long nV = std::lround(mnEdge + fNewV * mnInto);
        return mbVertical ? Point(nV, nU) : Point(nU, nV);
    }

private:
    // How far the arc turns the object standing at the point (radians, counter-clockwise).
    double turnAt(const Point& rPnt) const
    {
        const double fS = sagitta();
        const double fA = std::fabs(fS), fH = double(mnHalf);
        const double fR = (fH * fH + fA * fA) / (2.0 * fA);
        const double fU = (mbVertical ? rPnt.Y() : rPnt.X()) - mnMid;
        const double fTheta = fU / fH * std::asin(std::min(1.0, fH / fR));
        // Seen on the screen: the upper edge's middle dragged down turns the right side
        // counter-clockwise; each mirrored setting turns the other way.
        const double fSign = (fS > 0 ? 1.0 : -1.0) * mnInto * (mbVertical ? -1.0 : 1.0);
        return fSign * fTheta;
    }
    QdrCrookMode meMode;
    bool mbNoContortion;
    bool mbVertical = false;
    long mnEdge = 0;
    long mnInto = 1;
    long mnMid = 0;
    long mnHalf = 1;
    long mnDepth = 0;
};

XGradient gradientOf(const QdrObject& rObj, bool bTransparence)
{
    if (bTransparence)
    {
        const auto& rItem = static_cast<const XFillFloatTransparenceItem&>(
            rObj.GetMergedItem(XATTR_FILLFLOATTRANSPARENCE));
        if (rItem.IsEnabled())
            return rItem.GetGradientValue();
        // A first transparence runs from opaque to clear.
        XGradient aNew;
        aNew.aStartColor = Color(COL_BLACK);
        aNew.aEndColor = Color(COL_WHITE);
        return aNew;
    }
    return static_cast<const XFillGradientItem&>(rObj.GetMergedItem(XATTR_FILLGRADIENT))
        .GetGradientValue();
}

bool isRadial(XGradientStyle eStyle)
{
    switch (eStyle)
    {
    case XGRAD_LINEAR:
    case XGRAD_AXIAL:
        return false;
    case XGRAD_RADIAL:
    case XGRAD_ELLIPTICAL:
    case XGRAD_SQUARE:
    case XGRAD_RECT:
        return true;
    }
    return false;
}

// The gradient's direction (angle in 1/10 degree; 0 runs downwards, growing counter-clockwise)
// and how far it reaches across the rectangle in that direction.
struct GradientAxis
{
    double fDirX, fDirY, fLength;
    GradientAxis(const Rectangle& rRect, sal_uInt16 nAngle)
    {
        const double fRad = nAngle * PI / 1800.0;
        fDirX = std::sin(fRad);
        fDirY = std::cos(fRad);
        // From edge to edge: the rectangle's sizes count its last unit too.
        fLength = std::fabs((rRect.Bottom() - rRect.Top()) * fDirY) +
                  std::fabs((rRect.Right() - rRect.Left()) * fDirX);
    }
};

/** The start or the end point of the gradient follows the pointer; the gradient's angle and
    border follow the two points, except that a radial kind's start moves its centre alone. */
class DragGradient : public QdrDragMethod
{
public:
    DragGradient(const Point& rStart, const QdrObject& rObj, bool bTransparence, bool bStartHdl)
        : QdrDragMethod(rStart), mbTransparence(bTransparence), mbStartHdl(bStartHdl),
          maRect(rObj.GetSnapRect()), maOld(gradientOf(rObj, bTransparence))
    {
        QdrGetGradientHandles(rObj, bTransparence, maHdlStart, maHdlEnd);
    }
    XGradient gradient() const
    {
        const Size aDelta(maNow.X() - maStart.X(), maNow.Y() - maStart.Y());
        Point aStart = maHdlStart, aEnd = maHdlEnd;
        (mbStartHdl ? aStart : aEnd).Move(aDelta.Width(), aDelta.Height());
        XGradient aNew = maOld;
        if (isRadial(aNew.eStyle) && mbStartHdl)
        {
            // The centre moves; the end goes along with it.
            const double fW = std::max(1L, maRect.Right() - maRect.Left());
            const double fH = std::max(1L, maRect.Bottom() - maRect.Top());
            aNew.nOfsX = sal_uInt16(
                std::clamp(std::lround((aStart.X() - maRect.Left()) * 100.0 / fW), 0L, 100L));
            aNew.nOfsY = sal_uInt16(
                std::clamp(std::lround((aStart.Y() - maRect.Top()) * 100.0 / fH), 0L, 100L));
            return aNew;
        }
        if (aStart == aEnd)
            return aNew;
        const double fDX = aEnd.X() - aStart.X(), fDY = aEnd.Y() - aStart.Y();
        const long nAngle = std::lround(std::atan2(fDX, fDY) * 1800.0 / PI);
        aNew.nAngle = sal_uInt16((nAngle % 3600 + 3600) % 3600);
        const GradientAxis aAxis(maRect, aNew.nAngle);
        const double fReach = std::hypot(fDX, fDY);
        if (isRadial(aNew.eStyle))
        {
            // The end's distance from the centre is the radius left inside the border.
            const double fRadius = std::max(1.0, aAxis.fLength / 2.0);
            aNew.nBorder =
                sal_uInt16(std::clamp(std::lround(100.0 - fReach * 100.0 / fRadius), 0L, 100L));
        }
        else if (aAxis.fLength > 0)
            aNew.nBorder = sal_uInt16(
                std::clamp(std::lround(100.0 - fReach * 100.0 / aAxis.fLength), 0L, 100L));
        return aNew;
    }
    QdrDragMode GetKind() const override
    {
        return mbTransparence ? SDRDRAG_TRANSPARENCE : SDRDRAG_GRADIENT;
    }
    bool IsChanging() const override
    {
        return !(gradient() == maOld) || (mbTransparence && maNow != maStart);
    }
    void Apply(QdrObject& rObj) const override
    {
        if (mbTransparence)
            rObj.SetMergedItem(XFillFloatTransparenceItem(rtl::OUString(), gradient(), true));
        else
            rObj.SetMergedItem(XFillGradientItem(rtl::OUString(), gradient()));
    }
    QdrUndoAction* MakeUndo(QdrObject& rObj) const override
    {
        return rObj.GetModel()->GetQdrUndoFactory().CreateUndoAttrObject(rObj);
    }
    Point Transform(const Point& rPnt) const override { return rPnt; }

private:
    bool mbTransparence;
    bool mbStartHdl;
    Rectangle maRect;
    XGradient maOld;
    Point maHdlStart;
    Point maHdlEnd;
};

// The crop of each side in the order left, top, right, bottom.
constexpr sal_uInt16 CROP_WHICH[] = {QDRATTR_GRAFCROP_LEFT, QDRATTR_GRAFCROP_TOP,
                                     QDRATTR_GRAFCROP_RIGHT, QDRATTR_GRAFCROP_BOTTOM};

/** Takes back a crop: the frame and the crop attributes together. */
class UndoCrop : public QdrUndoObj
{
public:
    explicit UndoCrop(QdrObject& rObj)
        : QdrUndoObj(rObj), mpGeometry(QdrCreateUndoGeometry(rObj)),
          mpAttrs(rObj.GetModel()->GetQdrUndoFactory().CreateUndoAttrObject(rObj))
    {
    }
    void Undo() override
    {
        mpAttrs->Undo();
        mpGeometry->Undo();
    }
    void Redo() override
    {
        mpGeometry->Redo();
        mpAttrs->Redo();
    }

private:
    std::unique_ptr<QdrUndoAction> mpGeometry;
    std::unique_ptr<QdrUndoAction> mpAttrs;
};

/** One point of a measure line follows the pointer; the other stays. */
class DragMeasurePoint : public QdrDragMethod
{
public:
    DragMeasurePoint(const Point& rStart, const QdrMeasureHdl& rHdl)
        : QdrDragMethod(rStart), mrObj(rHdl.GetObj()), mnNum(rHdl.GetPointNum())
    {
    }
    QdrDragMode GetKind() const override { return SDRDRAG_RESIZE; }
    bool IsChanging() const override { return maNow != maStart; }
    void Apply(QdrObject& rObj) const override
    {
        if (&rObj == &mrObj)
            mrObj.SetPoint(Transform(mrObj.GetPoint(mnNum)), mnNum);
    }
    Point Transform(const Point& rPnt) const override
    {
        if (rPnt != mrObj.GetPoint(mnNum))
            return rPnt;
        return Point(rPnt.X() + maNow.X() - maStart.X(), rPnt.Y() + maNow.Y() - maStart.Y());
    }

private:
    QdrMeasureObj& mrObj;
    sal_uInt16 mnNum;
};

/** Cropping a picture by a handle of its frame: the dragged sides follow the pointer and cut
    off (or give back) as much of the picture, which keeps its scale; the other sides stay. A
    side gives back no more than was cut off and cuts no further than leaves two units. */
class DragCrop : public QdrDragMethod
{
public:
    DragCrop(const Point& rStart, const QdrGrafObj& rObj, QdrHdlKind eKind)
        : QdrDragMethod(rStart), maRect(rObj.GetLogicRect())
    {
        mbLeft = eKind == HDL_UPLFT || eKind == HDL_LEFT || eKind == HDL_LWLFT;
        mbRight = eKind == HDL_UPRGT || eKind == HDL_RIGHT || eKind == HDL_LWRGT;
        mbTop = eKind == HDL_UPLFT || eKind == HDL_UPPER || eKind == HDL_UPRGT;
        mbBottom = eKind == HDL_LWLFT || eKind == HDL_LOWER || eKind == HDL_LWRGT;
        for (int i = 0; i < 4; ++i)
            maCrop[i] =
                static_cast<const QfxInt32Item&>(rObj.GetMergedItem(CROP_WHICH[i])).GetValue();
    }
    Rectangle frame() const
    {
        const long nDX = maNow.X() - maStart.X(), nDY = maNow.Y() - maStart.Y();
        Rectangle aNew = maRect;
        // A negative crop (the picture's border grown) is as far as the side goes back.
        const auto back = [this](int i) { return long(std::max<sal_Int32>(0, maCrop[i])); };
        if (mbLeft)
            aNew.Left() =
                std::clamp(maRect.Left() + nDX, maRect.Left() - back(0), maRect.Right() - 1);
        if (mbRight)
            aNew.Right() =
                std::clamp(maRect.Right() + nDX, maRect.Left() + 1, maRect.Right() + back(2));
        if (mbTop)
            aNew.Top() =
                std::clamp(maRect.Top() + nDY, maRect.Top() - back(1), maRect.Bottom() - 1);
        if (mbBottom)
            aNew.Bottom() =
                std::clamp(maRect.Bottom() + nDY, maRect.Top() + 1, maRect.Bottom() + back(3));
        return aNew;
    }
    QdrDragMode GetKind() const override { return SDRDRAG_CROP; }
    bool IsChanging() const override { return frame() != maRect; }
    void Apply(QdrObject& rObj) const override
    {
        const Rectangle aNew = frame();
        const long aGrowth[] = {maRect.Left() - aNew.Left(), maRect.Top() - aNew.Top(),
                                aNew.Right() - maRect.Right(), aNew.Bottom() - maRect.Bottom()};
        rObj.SetLogicRect(aNew);
        for (int i = 0; i < 4; ++i)
            if (aGrowth[i] != 0)
                rObj.SetMergedItem(QfxInt32Item(CROP_WHICH[i], sal_Int32(maCrop[i] - aGrowth[i])));
    }
    QdrUndoAction* MakeUndo(QdrObject& rObj) const override { return new UndoCrop(rObj); }
    Point Transform(const Point& rPnt) const override
    {
        // The frame's sides move; the outline is the frame.
        const Rectangle aNew = frame();
        Point aPnt = rPnt;
        if (rPnt.X() == maRect.Left())
            aPnt.X() = aNew.Left();
        else if (rPnt.X() == maRect.Right())
            aPnt.X() = aNew.Right();
        if (rPnt.Y() == maRect.Top())
            aPnt.Y() = aNew.Top();
        else if (rPnt.Y() == maRect.Bottom())
            aPnt.Y() = aNew.Bottom();
        return aPnt;
    }

private:
    Rectangle maRect;
    sal_Int32 maCrop[4] = {};
    bool mbLeft = false;
    bool mbRight = false;
    bool mbTop = false;
    bool mbBottom = false;
};

/** The single marked picture when it can be cropped: its frame stands upright (a turned
    frame's handles are not its sides). */
const QdrGrafObj* croppablePicture(const QdrView& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    if (rMarks.GetMarkCount() != 1)
        return nullptr;
    const auto* pGraf = dynamic_cast<const QdrGrafObj*>(rMarks.GetMark(0)->GetMarkedQdrObj());
    if (!pGraf || pGraf->GetRotateAngle() != 0 || !rView.IsResizeAllowed())
        return nullptr;
    return pGraf;
}

bool isEdge(QdrHdlKind e)
{
    return e == HDL_UPPER || e == HDL_LOWER || e == HDL_LEFT || e == HDL_RIGHT;
}

bool isFrame(QdrHdlKind e)
{
    return isEdge(e) || e == HDL_UPLFT || e == HDL_UPRGT || e == HDL_LWLFT || e == HDL_LWRGT;
}

const QdrObject* singleMarked(const QdrView& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    return rMarks.GetMarkCount() == 1 ? rMarks.GetMark(0)->GetMarkedQdrObj() : nullptr;
}
} // namespace

QdrUndoAction* QdrCreateUndoGeometry(QdrObject& rObj)
{
    if (QdrModel* pModel = rObj.GetModel())
        return pModel->GetQdrUndoFactory().CreateUndoGeoObject(rObj);
    return new QdrUndoGeoObj(rObj);
}

QdrUndoAction* QdrDragMethod::MakeUndo(QdrObject& rObj) const
{
    return QdrCreateUndoGeometry(rObj);
}

PolyPolygon QdrDragMethod::GetDraggedOutline(const QdrObject& rObj) const
{
    const QdrDragMode eKind = GetKind();
    if (eKind == SDRDRAG_GRADIENT || eKind == SDRDRAG_TRANSPARENCE)
        return PolyPolygon();
    PolyPolygon aOutline = QdrGetOutline(rObj);
    if (aOutline.Count() == 0)
        aOutline.Insert(Polygon(rObj.GetSnapRect()));
    // A bend curves straight edges: they are carried piece by piece.
    const int nPieces = eKind == SDRDRAG_CROOK ? 16 : 1;
    PolyPolygon aCarried;
    for (sal_uInt16 i = 0; i < aOutline.Count(); ++i)
    {
        Polygon aPart = aOutline[i];
        const sal_uInt16 nSize = aPart.GetSize();
        if (rObj.IsClosedObj() && nSize > 2 && aPart.GetPoint(0) != aPart.GetPoint(nSize - 1))
            aPart.Insert(POLY_APPEND, aPart.GetPoint(0));
        Polygon aOut;
        for (sal_uInt16 k = 0; k < aPart.GetSize(); ++k)
        {
            const Point& rTo = aPart.GetPoint(k);
            if (k > 0)
            {
                const Point& rFrom = aPart.GetPoint(k - 1);
                for (int n = 1; n < nPieces; ++n)
                    aOut.Insert(POLY_APPEND,
                                Transform(Point(rFrom.X() + (rTo.X() - rFrom.X()) * n / nPieces,
                                                rFrom.Y() + (rTo.Y() - rFrom.Y()) * n / nPieces)));
            }
            aOut.Insert(POLY_APPEND, Transform(rTo));
        }
        aCarried.Insert(aOut);
    }
    return aCarried;
}

Rectangle QdrDragMethod::GetActionRect(const QdrMarkList& rMarks) const
{
    Rectangle aRect;
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
    {
        const PolyPolygon aOutline = GetDraggedOutline(*rMarks.GetMark(i)->GetMarkedQdrObj());
        if (aOutline.Count() == 0)
            continue;
        const Rectangle aBound = aOutline.GetBoundRect();
        if (aRect.IsEmpty())
            aRect = aBound;
        else
            aRect.Union(aBound);
    }
    return aRect;
}

void QdrGetGradientHandles(const QdrObject& rObj, bool bTransparence, Point& rStart, Point& rEnd)
{
    const Rectangle aRect = rObj.GetSnapRect();
    const XGradient aGradient = gradientOf(rObj, bTransparence);
    const GradientAxis aAxis(aRect, aGradient.nAngle);
    const double fBorder = aGradient.nBorder / 100.0;
    if (isRadial(aGradient.eStyle))
    {
        rStart = Point(
            aRect.Left() + std::lround((aRect.Right() - aRect.Left()) * aGradient.nOfsX / 100.0),
            aRect.Top() + std::lround((aRect.Bottom() - aRect.Top()) * aGradient.nOfsY / 100.0));
        const double fReach = aAxis.fLength / 2.0 * (1.0 - fBorder);
        rEnd = Point(rStart.X() + std::lround(aAxis.fDirX * fReach),
                     rStart.Y() + std::lround(aAxis.fDirY * fReach));
        return;
    }
    const Point aCentre = aRect.Center();
    const double fHalf = aAxis.fLength / 2.0;
    const double fFrom = -fHalf + aAxis.fLength * fBorder;
    rStart = Point(aCentre.X() + std::lround(aAxis.fDirX * fFrom),
                   aCentre.Y() + std::lround(aAxis.fDirY * fFrom));
    rEnd = Point(aCentre.X() + std::lround(aAxis.fDirX * fHalf),
                 aCentre.Y() + std::lround(aAxis.fDirY * fHalf));
}

bool QdrDragMethod::IsMethodHandle(QdrDragMode eMode, QdrHdlKind eKind)
{
    switch (eMode)
    {
    case SDRDRAG_ROTATE:
    case SDRDRAG_SHEAR:
    case SDRDRAG_MIRROR:
        return isFrame(eKind);
    case SDRDRAG_CROOK:
        // The corners resize.
        return isEdge(eKind);
    case SDRDRAG_GRADIENT:
    case SDRDRAG_TRANSPARENCE:
        return eKind == HDL_GRADSTART || eKind == HDL_GRADEND;
    case SDRDRAG_CROP:
        return isFrame(eKind);
    case SDRDRAG_MOVE:
    case SDRDRAG_RESIZE:
    case SDRDRAG_DISTORT:
        break;
    }
    return false;
}

std::unique_ptr<QdrDragMethod> QdrDragMethod::Create(const QdrView& rView, const QdrHdl& rHdl,
                                                     const Point& rStart)
{
    if (const auto* pMeasure = dynamic_cast<const QdrMeasureHdl*>(&rHdl))
        return std::make_unique<DragMeasurePoint>(rStart, *pMeasure);
    if (std::unique_ptr<QdrDragMethod> pTail = QdrCreateCaptionTailDrag(rHdl, rStart))
        return pTail;
    if (std::unique_ptr<QdrDragMethod> pHandle = QdrCreateCustomShapeHandleDrag(rHdl, rStart))
        return pHandle;
    const QdrHdlKind eKind = rHdl.GetKind();
    const Rectangle aMarked = rView.GetMarkedObjRect();
    switch (rView.GetDragMode())
    {
    case SDRDRAG_ROTATE:
        // The corners turn, the edges slant.
        if (isEdge(eKind))
            return rView.IsShearAllowed() ? std::make_unique<DragShear>(rStart, aMarked, eKind)
                                          : nullptr;
        if (isFrame(eKind) && rView.IsRotateAllowed())
            return std::make_unique<DragRotate>(
                rStart, rView.GetRef1(), rView.IsAngleSnapEnabled() ? rView.GetSnapAngle() : 0);
        return nullptr;
    case SDRDRAG_SHEAR:
        if (isFrame(eKind) && rView.IsShearAllowed())
            return std::make_unique<DragShear>(rStart, aMarked, eKind);
        return nullptr;
    case SDRDRAG_MIRROR:
        if (isFrame(eKind) && rView.IsMirrorAllowed())
            return std::make_unique<DragMirror>(rStart, rView.GetRef1(), rView.GetRef2());
        return nullptr;
    case SDRDRAG_CROOK:
        if (isEdge(eKind) && rView.IsCrookAllowed(rView.IsCrookNoContortion()))
            return std::make_unique<DragCrook>(rStart, aMarked, eKind, rView.GetCrookMode(),
                                               rView.IsCrookNoContortion());
        return nullptr;
    case SDRDRAG_GRADIENT:
    case SDRDRAG_TRANSPARENCE:
    {
        const bool bTransparence = rView.GetDragMode() == SDRDRAG_TRANSPARENCE;
        const QdrObject* pObj = singleMarked(rView);
        if (!pObj || (eKind != HDL_GRADSTART && eKind != HDL_GRADEND))
            return nullptr;
        if (bTransparence ? !rView.IsTransparenceAllowed() : !rView.IsGradientAllowed())
            return nullptr;
        return std::make_unique<DragGradient>(rStart, *pObj, bTransparence, eKind == HDL_GRADSTART);
    }
    case SDRDRAG_CROP:
        if (const QdrGrafObj* pGraf = croppablePicture(rView); pGraf && isFrame(eKind))
            return std::make_unique<DragCrop>(rStart, *pGraf, eKind);
        return nullptr;
    case SDRDRAG_MOVE:
    case SDRDRAG_RESIZE:
    case SDRDRAG_DISTORT:
        break;
    }
    return nullptr;
}

// ---- the view's side: the modes' handles and what the marked objects allow -----------------

bool QdrView::IsGradientAllowed() const
{
    const QdrObject* pObj = singleMarked(*this);
    return pObj &&
           static_cast<const XFillStyleItem&>(pObj->GetMergedItem(XATTR_FILLSTYLE)).GetValue() ==
               XFILL_GRADIENT;
}

bool QdrView::IsTransparenceAllowed() const
{
    const QdrObject* pObj = singleMarked(*this);
    return pObj && pObj->IsClosedObj();
}

void QdrView::addModeHandles()
{
    if (!AreObjectsMarked())
        return;
    switch (meDragMode)
    {
    case SDRDRAG_MIRROR:
        maHdlList.AddHdl(std::make_unique<QdrHdl>(maRef1, HDL_REF1));
        maHdlList.AddHdl(std::make_unique<QdrHdl>(maRef2, HDL_REF2));
        maHdlList.AddHdl(std::make_unique<QdrHdl>(
            Point((maRef1.X() + maRef2.X()) / 2, (maRef1.Y() + maRef2.Y()) / 2), HDL_MIRX));
        break;
    case SDRDRAG_ROTATE:
        if (mbRefFollowsMarks)
            maRef1 = GetMarkedObjRect().Center();
        maHdlList.AddHdl(std::make_unique<QdrHdl>(maRef1, HDL_REF1));
        break;
    case SDRDRAG_GRADIENT:
    case SDRDRAG_TRANSPARENCE:
    {
        const bool bTransparence = meDragMode == SDRDRAG_TRANSPARENCE;
        if (bTransparence ? !IsTransparenceAllowed() : !IsGradientAllowed())
            break;
        Point aStart, aEnd;
        QdrGetGradientHandles(*singleMarked(*this), bTransparence, aStart, aEnd);
        maHdlList.AddHdl(std::make_unique<QdrHdl>(aStart, HDL_GRADSTART));
        maHdlList.AddHdl(std::make_unique<QdrHdl>(aEnd, HDL_GRADEND));
        break;
    }
    case SDRDRAG_MOVE:
    case SDRDRAG_RESIZE:
    case SDRDRAG_SHEAR:
    case SDRDRAG_CROOK:
    case SDRDRAG_DISTORT:
    case SDRDRAG_CROP:
        break;
    }
}

void QdrView::paintModeLines(OutputDevice& rOut) const
{
    const QdrHdl* pFrom = nullptr;
    const QdrHdl* pTo = nullptr;
    for (sal_uInt32 i = 0; i < maHdlList.GetHdlCount(); ++i)
    {
        const QdrHdl* pHdl = maHdlList.GetHdl(i);
        const QdrHdlKind eKind = pHdl->GetKind();
        if (eKind == HDL_REF1 || eKind == HDL_GRADSTART)
            pFrom = pHdl;
        else if (eKind == HDL_REF2 || eKind == HDL_GRADEND)
            pTo = pHdl;
    }
    if (meAction == Action::Transform && mbMinMoved)
    {
        rOut.SetFillColor();
        rOut.SetLineColor(Color(COL_GRAY));
        for (sal_uInt32 i = 0; i < maMarkList.GetMarkCount(); ++i)
        {
            const PolyPolygon aOutline =
                mpDragMethod->GetDraggedOutline(*maMarkList.GetMark(i)->GetMarkedQdrObj());
            for (sal_uInt16 k = 0; k < aOutline.Count(); ++k)
                rOut.DrawPolyLine(aOutline[k]);
        }
    }
    if (!pFrom || !pTo)
        return;
    rOut.SetLineColor(Color(COL_LIGHTBLUE));
    rOut.DrawLine(pFrom->GetPos(), pTo->GetPos());
}
