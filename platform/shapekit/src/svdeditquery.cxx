// What the marked objects allow, by what each object says of itself (TakeObjInfo): slanting,
// distorting and crooking them, and turning them into paths or polygons.
#include <shapekit/svdview.hxx>

#include <shapekit/svdobj.hxx>
#include <shapekit/svdopath.hxx>

namespace
{
QdrObjTransformInfoRec infoOf(const QdrObject& rObj)
{
    QdrObjTransformInfoRec aInfo;
    rObj.TakeObjInfo(aInfo);
    return aInfo;
}

bool isPath(const QdrObject& rObj)
{
    return dynamic_cast<const QdrPathObj*>(&rObj) != nullptr;
}

template <class Pred> bool allMarked(const QdrMarkList& rMarks, Pred aPred)
{
    if (rMarks.GetMarkCount() == 0)
        return false;
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        if (!aPred(*rMarks.GetMark(i)->GetMarkedQdrObj()))
            return false;
    return true;
}

template <class Pred> bool anyMarked(const QdrMarkList& rMarks, Pred aPred)
{
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        if (aPred(*rMarks.GetMark(i)->GetMarkedQdrObj()))
            return true;
    return false;
}

bool canBecomePath(const QdrObject& rObj)
{
    return infoOf(rObj).bCanConvToPath;
}
} // namespace

bool QdrView::IsShearAllowed() const
{
    return IsResizeAllowed() && allMarked(GetMarkedObjectList(), [](const QdrObject& rObj)
                                          { return infoOf(rObj).bShearAllowed; });
}

bool QdrView::IsDistortAllowed(bool bNoContortion) const
{
    // The frame's corners move freely, which always bends the outline: only a path's points
    // follow.
    return !bNoContortion && IsResizeAllowed() && allMarked(GetMarkedObjectList(), isPath);
}

bool QdrView::IsCrookAllowed(bool bNoContortion) const
{
    // Without contortion each object moves and turns along the arc as a whole; with it the
    // points of paths bend.
    if (bNoContortion)
        return IsRotateAllowed();
    return IsResizeAllowed() && allMarked(GetMarkedObjectList(), isPath);
}

bool QdrView::IsMirrorAllowed(bool /*b45Deg*/, bool /*b90Deg*/) const
{
    return IsResizeAllowed();
}

bool QdrView::IsConvertToPathObjPossible(bool /*bLineToArea*/) const
{
    return anyMarked(GetMarkedObjectList(), canBecomePath);
}

bool QdrView::IsConvertToPolyObjPossible(bool /*bLineToArea*/) const
{
    return anyMarked(GetMarkedObjectList(),
                     [](const QdrObject& rObj) { return infoOf(rObj).bCanConvToPoly; });
}
