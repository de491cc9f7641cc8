// The marked objects made path objects: bezier paths of their outlines, or the contour of the
// area they cover with their line.

#include <shapekit/svdview.hxx>

#include <shapekit/outliner.hxx>
#include <shapekit/svdconvert.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpolyclip.hxx>
#include <shapekit/xitems.hxx>

#include "markorder.hxx"

#include <utility>
#include <vector>

namespace
{
bool hasLine(const QdrObject& rObj)
{
    return static_cast<const XLineStyleItem&>(rObj.GetMergedItem(XATTR_LINESTYLE)).GetValue() !=
           XLINE_NONE;
}

bool hasFill(const QdrObject& rObj)
{
    return rObj.IsClosedObj() &&
           static_cast<const XFillStyleItem&>(rObj.GetMergedItem(XATTR_FILLSTYLE)).GetValue() !=
               XFILL_NONE;
}

/** The outline with a path's curves kept. */
PolyPolygon outlineOf(const QdrObject& rObj)
{
    if (const auto* pPath = dynamic_cast<const QdrPathObj*>(&rObj))
        return pPath->GetPathPoly();
    return QdrGetOutline(rObj);
}

QdrPathObj* newPath(const QdrObject& rFrom, QdrObjKind eKind, const PolyPolygon& rPoly,
                    QdrModel* pModel)
{
    auto* pNew = new QdrPathObj(eKind, rPoly);
    pNew->SetModel(pModel);
    pNew->NbcSetLayer(rFrom.GetLayer());
    pNew->SetMergedItemSet(rFrom.GetMergedItemSet());
    return pNew;
}

/** Each straight edge a curve (its control points a third of the way from either end), so
    that bending the path bends its edges too; curves stay as they are. */
PolyPolygon asCurves(const PolyPolygon& rPoly)
{
    PolyPolygon aCurves;
    for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
    {
        const Polygon& rPart = rPoly.GetObject(i);
        Polygon aOut;
        for (sal_uInt16 k = 0; k < rPart.GetSize(); ++k)
        {
            aOut.Insert(POLY_APPEND, rPart.GetPoint(k), rPart.GetFlags(k));
            const bool bStraight =
                k + 1 < rPart.GetSize() && !rPart.IsControl(k) && !rPart.IsControl(k + 1);
            if (!bStraight)
                continue;
            const Point &a = rPart.GetPoint(k), &b = rPart.GetPoint(k + 1);
            const long nDX = b.X() - a.X(), nDY = b.Y() - a.Y();
            aOut.Insert(POLY_APPEND, Point(a.X() + nDX / 3, a.Y() + nDY / 3), POLY_CONTROL);
            aOut.Insert(POLY_APPEND, Point(b.X() - nDX / 3, b.Y() - nDY / 3), POLY_CONTROL);
        }
        aCurves.Insert(aOut);
    }
    return aCurves;
}

/** The bezier path in the object's place; null for what has no outline or is one already. */
QdrObject* bezierOf(const QdrObject& rObj, QdrModel* pModel)
{
    const QdrObjKind eKind = rObj.IsClosedObj() ? OBJ_PATHFILL : OBJ_PATHLINE;
    const auto* pPath = dynamic_cast<const QdrPathObj*>(&rObj);
    if (pPath && pPath->GetObjIdentifier() == sal_uInt16(eKind))
        return nullptr;
    const PolyPolygon aOutline = outlineOf(rObj);
    if (aOutline.Count() == 0)
        return nullptr;
    QdrPathObj* pNew = newPath(rObj, eKind, asCurves(aOutline), pModel);
    // The shape's text goes along; a contour is the area alone.
    if (const OutlinerParaObject* pText = rObj.GetOutlinerParaObject())
        pNew->NbcSetOutlinerParaObject(new OutlinerParaObject(*pText));
    return pNew;
}

/** The area the object covers, its line's width included, as a filled polygon without a
    line; null for what has no outline or shows neither line nor fill. */
QdrObject* contourOf(const QdrObject& rObj, QdrModel* pModel)
{
    const PolyPolygon aOutline = outlineOf(rObj);
    const bool bLine = hasLine(rObj), bFill = hasFill(rObj);
    if (aOutline.Count() == 0 || (!bLine && !bFill))
        return nullptr;
    PolyPolygon aArea = bFill ? aOutline : PolyPolygon();
    if (bLine)
    {
        const long nWidth =
            static_cast<const XLineWidthItem&>(rObj.GetMergedItem(XATTR_LINEWIDTH)).GetValue();
        aArea = QdrClipPolyPolygon(
            aArea, QdrStrokePolyPolygon(aOutline, nWidth, rObj.IsClosedObj()), QdrMergeMode::Merge);
    }
    else
        aArea = QdrClipPolyPolygon(aArea, PolyPolygon(), QdrMergeMode::Merge);
    if (aArea.Count() == 0)
        return nullptr;
    QdrPathObj* pNew = newPath(rObj, OBJ_POLY, aArea, pModel);
    if (!bFill)
    {
        // What was the line is the area now.
        const Color aLine =
            static_cast<const XLineColorItem&>(rObj.GetMergedItem(XATTR_LINECOLOR)).GetColorValue();
        pNew->SetMergedItem(XFillStyleItem(XFILL_SOLID));
        pNew->SetMergedItem(XFillColorItem(rtl::OUString(), aLine));
    }
    pNew->SetMergedItem(XLineStyleItem(XLINE_NONE));
    return pNew;
}
} // namespace

bool QdrView::IsConvertToContourPossible() const
{
    const QdrMarkList& rMarks = GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
    {
        const QdrObject& rObj = *rMarks.GetMark(i)->GetMarkedQdrObj();
        if (QdrGetOutline(rObj).Count() && (hasLine(rObj) || hasFill(rObj)))
            return true;
    }
    return false;
}

void QdrView::ConvertMarkedToPathObj(bool bLineToArea)
{
    std::vector<std::pair<QdrObject*, QdrObject*>> aChanges;
    for (QdrObject* pObj : shapekit::MarkedByOrder(GetMarkedObjectList()))
        if (pObj->GetObjList())
            if (QdrObject* pNew =
                    bLineToArea ? contourOf(*pObj, GetModel()) : bezierOf(*pObj, GetModel()))
                aChanges.emplace_back(pObj, pNew);
    replaceEach(aChanges);
}
