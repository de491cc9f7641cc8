// Picking by outline: an object is hit where it is drawn. The outline is the painter's (an
// ellipse and its parts, a frame with its rounded corners, a path's points), tested upright: a
// turned object has the point turned back about the corner it turns around.
#include "svdhittest.hxx"

#include <shapekit/svdglue.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdpolyclip.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/virdev.hxx>

#include <cmath>
#include <optional>

#include "segmentdistance.hxx"
#include "svdoutline.hxx"
#include "textlayout.hxx"

namespace
{
struct DrawnOutline
{
    PolyPolygon aPoly; // flattened
    bool bClosed = true;
};

/** The outline the painter draws for the object, upright; none for the objects it draws as a
    picture or a stand-in. */
std::optional<DrawnOutline> drawnOutline(const QdrObject& rObj)
{
    if (const auto* pPath = dynamic_cast<const QdrPathObj*>(&rObj))
    {
        DrawnOutline aOut{PolyPolygon(), rObj.IsClosedObj()};
        const PolyPolygon& rPath = pPath->GetPathPoly();
        for (sal_uInt16 i = 0; i < rPath.Count(); ++i)
            aOut.aPoly.Insert(QdrFlattenPolygon(rPath.GetObject(i)));
        return aOut;
    }
    // A measure line is drawn as its line and its two help lines; the measured points'
    // own way between them is not drawn.
    if (const auto* pMeasure = dynamic_cast<const QdrMeasureObj*>(&rObj))
    {
        const QdrMeasureObj::Lines aLines = pMeasure->GetLines();
        DrawnOutline aOut{PolyPolygon(), false};
        for (const auto& [rFrom, rTo] : {std::pair{aLines.aMainStart, aLines.aMainEnd},
                                         std::pair{aLines.aHelp1Start, aLines.aHelp1End},
                                         std::pair{aLines.aHelp2Start, aLines.aHelp2End}})
        {
            const Point aPoints[2] = {rFrom, rTo};
            aOut.aPoly.Insert(Polygon(2, aPoints));
        }
        return aOut;
    }
    Polygon aOutline;
    if (!qdr::UprightOutline(rObj, aOutline))
        return std::nullopt;
    return DrawnOutline{PolyPolygon(QdrFlattenPolygon(aOutline)),
                        rObj.GetObjIdentifier() != OBJ_CARC};
}

/** Even-odd, as areas are filled. */
bool isInside(const PolyPolygon& rPoly, const Point& rPnt)
{
    bool bInside = false;
    const double fX = rPnt.X(), fY = rPnt.Y();
    for (sal_uInt16 n = 0; n < rPoly.Count(); ++n)
    {
        const Polygon& rPart = rPoly.GetObject(n);
        const sal_uInt16 nSize = rPart.GetSize();
        for (sal_uInt16 i = 0, j = nSize ? nSize - 1 : 0; i < nSize; j = i++)
        {
            const double fXi = rPart.GetPoint(i).X(), fYi = rPart.GetPoint(i).Y();
            const double fXj = rPart.GetPoint(j).X(), fYj = rPart.GetPoint(j).Y();
            if ((fYi > fY) != (fYj > fY) && fX < fXi + (fY - fYi) * (fXj - fXi) / (fYj - fYi))
                bInside = !bInside;
        }
    }
    return bInside;
}

double distanceToSegment(const Point& rPnt, const Point& rA, const Point& rB)
{
    double fAlong = 0.0;
    return shapekit::distanceToSegment(rPnt, rA, rB, fAlong);
}

bool isNearOutline(const DrawnOutline& rOutline, const Point& rPnt, double fReach)
{
    for (sal_uInt16 n = 0; n < rOutline.aPoly.Count(); ++n)
    {
        const Polygon& rPart = rOutline.aPoly.GetObject(n);
        const sal_uInt16 nSize = rPart.GetSize();
        if (nSize == 1 && distanceToSegment(rPnt, rPart.GetPoint(0), rPart.GetPoint(0)) <= fReach)
            return true;
        for (sal_uInt16 i = 1; i < nSize; ++i)
            if (distanceToSegment(rPnt, rPart.GetPoint(i - 1), rPart.GetPoint(i)) <= fReach)
                return true;
        if (rOutline.bClosed && nSize > 2 &&
            distanceToSegment(rPnt, rPart.GetPoint(nSize - 1), rPart.GetPoint(0)) <= fReach)
            return true;
    }
    return false;
}

bool isFilled(const QdrObject& rObj)
{
    return rObj.IsClosedObj() &&
           static_cast<const XFillStyleItem&>(rObj.GetMergedItem(XATTR_FILLSTYLE)).GetValue() !=
               XFILL_NONE;
}

long halfLineWidth(const QdrObject& rObj)
{
    if (static_cast<const XLineStyleItem&>(rObj.GetMergedItem(XATTR_LINESTYLE)).GetValue() ==
        XLINE_NONE)
        return 0;
    return static_cast<const XLineWidthItem&>(rObj.GetMergedItem(XATTR_LINEWIDTH)).GetValue() / 2;
}

Rectangle widened(Rectangle aRect, long n)
{
    aRect.Left() -= n;
    aRect.Top() -= n;
    aRect.Right() += n;
    aRect.Bottom() += n;
    return aRect;
}

/** Where the object's text stands, upright: an empty placeholder's whole frame (it shows its
    prompt there), a text frame's whole frame unless the model picks through transparent text
    frames, else the band of the frame's width its laid-out lines take; empty without text. */
Rectangle textArea(const QdrObject& rObj)
{
    const Rectangle& rRect = rObj.GetLogicRect();
    if (qdr::IsTextKind(rObj.GetObjIdentifier()) && rObj.IsEmptyPresObj())
        return rRect;
    const auto* pText = dynamic_cast<const QdrTextObj*>(&rObj);
    if (!pText || !pText->HasText())
        return Rectangle();
    // Picking through, a click beside a frame's lines reaches the shapes beneath it.
    const bool bPickThrough =
        rObj.GetModel() && rObj.GetModel()->IsPickThroughTransparentTextFrames();
    if ((qdr::IsTextKind(rObj.GetObjIdentifier()) || pText->IsTextFrame()) && !bPickThrough)
        return rRect;
    VirtualDevice aRef;
    aRef.SetMapMode(MapMode(MAP_100TH_MM));
    const long nHeight =
        QdrGetTextSize(aRef, rObj, *pText->GetOutlinerParaObject(), rRect.GetWidth()).Height();
    const long nTop = rRect.Top() + qdr::TextTopInFrame(rObj, nHeight, rRect.GetHeight());
    return Rectangle(rRect.Left(), nTop, rRect.Right(), nTop + nHeight);
}
} // namespace

namespace qdr
{
bool HitsDrawnObject(const QdrObject& rObj, const Point& rPnt, long nTol)
{
    const Rectangle& rBound = rObj.GetCurrentBoundRect();
    if (rBound.IsEmpty())
        return false;
    const long nReach = nTol + halfLineWidth(rObj);
    if (!widened(rBound, nReach).IsInside(rPnt))
        return false;
    const std::optional<DrawnOutline> oOutline = drawnOutline(rObj);
    if (!oOutline)
        return true;
    Point aPnt = rPnt;
    // A path's points are turned themselves; other objects keep their upright frame.
    if (const sal_Int32 nAngle = rObj.GetRotateAngle();
        nAngle && !dynamic_cast<const QdrPathObj*>(&rObj))
    {
        const double f = -nAngle * M_PI / 18000.0;
        RotatePoint(aPnt, rObj.GetLogicRect().TopLeft(), std::sin(f), std::cos(f));
    }
    if (oOutline->bClosed && isFilled(rObj) && isInside(oOutline->aPoly, aPnt))
        return true;
    if (isNearOutline(*oOutline, aPnt, double(nReach)))
        return true;
    const Rectangle aText = textArea(rObj);
    return !aText.IsEmpty() && widened(aText, nTol).IsInside(aPnt);
}
} // namespace qdr
