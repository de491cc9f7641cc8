// The drawing view's 3D edits: scenes for new bodies, 2D objects made bodies, scenes broken
// into polygons, and the 3D attributes of the marked scenes.

#include <shapekit/view3d.hxx>

#include <shapekit/e3ditems.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdconvert.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/xitems.hxx>

#include "markorder.hxx"

#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>

#include <algorithm>
#include <cmath>
#include <memory>

using basegfx::B3DPoint;

namespace
{
// The 3D attributes a body keeps and the fill and line ones it shows.
constexpr sal_uInt16 aBodyAttributes[] = {QDRATTR_3DOBJ_DOUBLE_SIDED,
                                          QDRATTR_3DOBJ_DEPTH,
                                          QDRATTR_3DOBJ_HORZ_SEGS,
                                          QDRATTR_3DOBJ_VERT_SEGS,
                                          QDRATTR_3DOBJ_END_ANGLE,
                                          QDRATTR_3DOBJ_SHADOW_3D,
                                          QDRATTR_3DOBJ_TEXTURE_PROJ_X,
                                          QDRATTR_3DOBJ_TEXTURE_PROJ_Y,
                                          QDRATTR_3DOBJ_TEXTURE_KIND,
                                          QDRATTR_3DOBJ_TEXTURE_MODE,
                                          QDRATTR_3DOBJ_TEXTURE_FILTER,
                                          XATTR_FILLSTYLE,
                                          XATTR_FILLCOLOR,
                                          XATTR_FILLBITMAP,
                                          XATTR_LINESTYLE,
                                          XATTR_LINECOLOR};

// The light and shading attributes a scene keeps itself.
const std::vector<sal_uInt16>& sceneAttributes()
{
    // The list is built once, on first use, and then shared by Get3DAttributes and
    // Set3DAttributes, so both treat the same attributes as the scene's own.
    static const std::vector<sal_uInt16> aIds = []
    {
        std::vector<sal_uInt16> a{QDRATTR_3DSCENE_TWO_SIDED_LIGHTING, QDRATTR_3DSCENE_AMBIENTCOLOR,
                                  QDRATTR_3DSCENE_SHADE_MODE, QDRATTR_3DSCENE_SHADOW_SLANT};
        // Each light adds three ids, counted up from those of the first light: n = 2 adds the
        // colour, switch and direction ids that lie 2 above the _1 ids. This relies on the ids of
        // each kind being consecutive for E3D_LIGHT_COUNT lights.
        for (sal_uInt16 n = 0; n < E3D_LIGHT_COUNT; ++n)
            for (sal_uInt16 nFirst : {QDRATTR_3DSCENE_LIGHTCOLOR_1, QDRATTR_3DSCENE_LIGHTON_1,
                                      QDRATTR_3DSCENE_LIGHTDIRECTION_1})
                a.push_back(sal_uInt16(nFirst + n));
        return a;
    }();
    return aIds;
}

// The largest distance, focal length and depth taken: far beyond any page.
constexpr sal_uInt32 nMaxLength = 10000000;

// The object's outline in the plane of a body, relative to the centre.
basegfx::B2DPolyPolygon bodyOutline(const QdrObject& rObj, const Point& rCenter)
{
    // With the centre (500, 300) the point (520, 290) becomes (20, -10). Callers that only ask
    // whether the outline is usable pass Point(), which leaves the coordinates as they are.
    const PolyPolygon aOutline = QdrGetOutline(rObj);
    basegfx::B2DPolyPolygon aPoly;
    for (sal_uInt16 i = 0; i < aOutline.Count(); ++i)
    {
        const Polygon& r = aOutline.GetObject(i);
        basegfx::B2DPolygon aOne;
        for (sal_uInt16 n = 0; n < r.GetSize(); ++n)
            aOne.append(
                {double(r.GetPoint(n).X() - rCenter.X()), double(r.GetPoint(n).Y() - rCenter.Y())});
        // Closedness is taken from the object and so is the same for all polygons of its outline.
        aOne.setClosed(rObj.IsClosedObj());
        aPoly.append(aOne);
    }
    return aPoly;
}

// A profile for turning about the axis: x the distance from it (right of it positive), y
// along it in the axis' direction.
basegfx::B2DPolyPolygon latheProfile(const basegfx::B2DPolyPolygon& rOutline, const Point& rCenter,
                                     const Point& rAxis1, const Point& rAxis2)
{
    // The two axis points must differ, or the length is 0 and the divisions below have no usable
    // result. ConvertMarkedObjTo3D turns such an axis away before it gets here.
    const double fDX = rAxis2.X() - rAxis1.X(), fDY = rAxis2.Y() - rAxis1.Y();
    const double fLen = std::hypot(fDX, fDY);
    const double fUX = fDX / fLen, fUY = fDY / fLen;
    basegfx::B2DPolyPolygon aProfile;
    for (std::size_t i = 0; i < rOutline.count(); ++i)
    {
        const basegfx::B2DPolygon& r = rOutline.getB2DPolygon(i);
        basegfx::B2DPolygon aOne;
        for (std::size_t n = 0; n < r.count(); ++n)
        {
            // back into model coordinates, then relative to the axis
            const double fX = r.getB2DPoint(n).fX + rCenter.X() - rAxis1.X();
            const double fY = r.getB2DPoint(n).fY + rCenter.Y() - rAxis1.Y();
            // The first value is the signed distance from the axis, the second the projection on
            // it. For an axis from (100, 0) to (100, 50) the unit vector is (0, 1), so the model
            // point (130, 20) gives (30, 20), and (70, 20) gives (-30, 20).
            aOne.append({fX * fUY - fY * fUX, fX * fUX + fY * fUY});
        }
        aOne.setClosed(r.isClosed());
        aProfile.append(aOne);
    }
    return aProfile;
}

// A profile lying wholly on the axis would sweep no volume when turned. Points nearer than half a
// unit count as on the axis, and one point further off, on either side, is enough.
bool hasPointOffAxis(const basegfx::B2DPolyPolygon& rProfile)
{
    for (std::size_t i = 0; i < rProfile.count(); ++i)
        for (std::size_t n = 0; n < rProfile.getB2DPolygon(i).count(); ++n)
            if (std::fabs(rProfile.getB2DPolygon(i).getB2DPoint(n).fX) >= 0.5)
                return true;
    return false;
}

// Replaces the sources by the object in the place of the lowest of them, as one undo step
// of the caller's bracket; null replaces by nothing. One source alone the view replaces.
void replaceObjects(QdrModel* pModel, const std::vector<QdrObject*>& rSources, QdrObject* pNew)
{
    // The sources must not be empty, must share the list of the first one and must come in
    // ascending order. Only then is the first the lowest, and its number still the right place
    // once all are removed: sources at 2, 5 and 7 go in the order 7, 5, 2, and the new object goes
    // in at 2.
    QdrObjList& rList = *rSources.front()->GetObjList();
    const sal_uInt32 nPos = rSources.front()->GetOrdNum();
    const bool bUndo = pModel && pModel->IsUndoEnabled();
    // from the top, so that the order numbers of the undo actions stay right
    for (auto it = rSources.rbegin(); it != rSources.rend(); ++it)
    {
        // The undo action is made while the object is still in its list, as its place there can no
        // longer be read after the removal.
        if (bUndo)
            pModel->AddUndo(pModel->GetQdrUndoFactory().CreateUndoDeleteObject(**it));
        // Without undo nobody else takes the removed object, so the pointer deletes it at the end
        // of this pass.
        std::unique_ptr<QdrObject> xRemoved(rList.RemoveObject((*it)->GetOrdNum()));
        if (bUndo)
            (void)xRemoved.release(); // the undo action owns it now
    }
    if (!pNew)
        return;
    rList.InsertObject(pNew, nPos);
    if (bUndo)
        pModel->AddUndo(pModel->GetQdrUndoFactory().CreateUndoNewObject(*pNew));
}

// The group of the polygons the scene shows, each in its shaded colour.
QdrObject* sceneAsPolygons(const E3dScene& rScene)
{
    // The scene is only read. The caller gets a new group that is in no list yet and has to insert
    // it or hand it on.
    auto* pGroup = new QdrObjGroup;
    pGroup->SetModel(rScene.GetModel());
    pGroup->NbcSetLayer(rScene.GetLayer());
    // The faces go into the group in the order the scene gives them, and later objects of a list
    // are drawn over earlier ones, so this order decides which face covers which.
    for (const E3dScene::Painted& r : rScene.GetPaintedFaces())
    {
        auto* pFace = new QdrPathObj(OBJ_POLY, r.aPolygon);
        pFace->SetModel(rScene.GetModel());
        pFace->NbcSetLayer(rScene.GetLayer());
        // Both styles are set explicitly, so an unfilled or unlined face does not fall back on a
        // default style.
        pFace->SetMergedItem(XFillStyleItem(r.bFilled ? XFILL_SOLID : XFILL_NONE));
        pFace->SetMergedItem(XFillColorItem(rtl::OUString(), r.aFillColor));
        pFace->SetMergedItem(XLineStyleItem(r.bLined ? XLINE_SOLID : XLINE_NONE));
        pFace->SetMergedItem(XLineColorItem(rtl::OUString(), r.aLineColor));
        pGroup->GetSubList()->NbcInsertObject(pFace);
    }
    return pGroup;
}

// The value of a whole-number item of the set, 16 or 32 bits wide; none when the set does not
// hold it, and failed when it holds an item of another kind.
struct UIntValue
{
    bool bSet = false;
    bool bNumber = false;
    sal_uInt32 nValue = 0;
};

// Three results have to be told apart: not set gives {false, false, 0}, a number gives {true,
// true, value}, and a set item of another type gives {true, false, 0}. Since bNumber is true only
// when bSet is, callers that want the value need to test bNumber alone.
UIntValue uintValue(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    const QfxPoolItem* pItem = nullptr;
    if (rSet.GetItemState(nWhich, false, &pItem) != QFX_ITEM_SET || !pItem)
        return {};
    if (const auto* p32 = dynamic_cast<const QfxUInt32Item*>(pItem))
        return {true, true, p32->GetValue()};
    if (const auto* p16 = dynamic_cast<const QfxUInt16Item*>(pItem))
        return {true, true, p16->GetValue()};
    return {true, false, 0};
}

bool inRange(const QfxItemSet& rSet, sal_uInt16 nWhich, sal_uInt32 nMin, sal_uInt32 nMax)
{
    const UIntValue a = uintValue(rSet, nWhich);
    // An attribute that is not set passes, so a caller may send just the ones to be changed. Both
    // limits are included: with 1 to 3600, the values 1 and 3600 pass and 0 fails. A set item that
    // is no whole number fails too.
    return !a.bSet || (a.bNumber && nMin <= a.nValue && a.nValue <= nMax);
}

// The caller's set decides by its ranges which attributes it wants; the others are dropped here,
// so Get3DAttributes can offer everything it knows.
void putIfCovered(QfxItemSet& rSet, const QfxPoolItem& rItem)
{
    if (rSet.IsInRanges(rItem.Which()))
        rSet.Put(rItem);
}

// The walk goes down into nested groups and scenes and returns the first body met, or null when
// the scene holds none.
const E3dCompoundObject* firstBody(const E3dScene& rScene)
{
    QdrObjListIter aIter(*rScene.GetSubList(), IM_DEEPNOGROUPS);
    while (QdrObject* pObj = aIter.Next())
        if (const auto* pBody = dynamic_cast<const E3dCompoundObject*>(pObj))
            return pBody;
    return nullptr;
}
} // namespace

E3dView::E3dView(QdrModel* pModel, OutputDevice* pOut) : QdrView(pModel, pOut) {}

E3dView::~E3dView() = default;

E3dScene* E3dView::SetCurrent3DObj(E3dObject* pObj)
{
    // Null gives null. Otherwise the new scene takes in the object and is returned without being
    // inserted in a page or marked; that is left to the caller.
    if (!pObj)
        return nullptr;
    auto* pScene = new E3dPolyScene;
    pScene->SetModel(GetModel());
    const basegfx::B3DRange aVolume = pObj->GetTransformedBoundVolume();
    // The camera stands the default distance in front of the foremost point of the body: a body
    // reaching to z = 200 moves it 200 further back. An empty volume counts as reaching to 0.
    const double fZ = GetDefaultCamPosZ() + (aVolume.isEmpty() ? 0.0 : aVolume.getMaximum().getZ());
    Camera3D aCamera(B3DPoint(0, 0, fZ), B3DPoint(0, 0, 0), GetDefaultCamFocal());
    aCamera.SetDefaults(B3DPoint(0, 0, GetDefaultCamPosZ()), B3DPoint(0, 0, 0),
                        GetDefaultCamFocal(), 0.0);
    pScene->NbcSetCamera(aCamera);
    pScene->Insert3DObj(pObj);
    // The view window is fitted only after the camera is set and the body is inserted, since it
    // depends on both. The rectangle below then takes its size from the fitted window.
    pScene->FitViewWindowToContent();
    const E3dViewWindow& rWin = pScene->GetCamera().GetViewWindow();
    pScene->NbcSetLogicRect(
        Rectangle(Point(0, 0), Size(std::lround(rWin.fWidth), std::lround(rWin.fHeight))));
    return pScene;
}

bool E3dView::IsConvertTo3DObjPossible() const
{
    bool bAny = false;
    for (QdrObject* pObj : shapekit::MarkedByOrder(GetMarkedObjectList()))
    {
        // A single 3D object among the marked ones rules out the conversion of all, even if others
        // have usable outlines. Without one, a single usable outline is enough, and an empty
        // selection gives false.
        if (dynamic_cast<const E3dObject*>(pObj))
            return false;
        bAny = bAny || E3dIsUsableOutline(bodyOutline(*pObj, Point()));
    }
    return bAny;
}

bool E3dView::ConvertMarkedObjTo3D(bool bExtrude, const Point& rAxis1, const Point& rAxis2)
{
    // The axis matters only for a rotation body; for an extrusion both points are ignored and may
    // be equal.
    if (!IsConvertTo3DObjPossible() || (!bExtrude && rAxis1 == rAxis2))
        return false;
    std::vector<QdrObject*> aSources;
    Rectangle aAll;
    for (QdrObject* pObj : shapekit::MarkedByOrder(GetMarkedObjectList()))
        if (pObj->GetObjList() && E3dIsUsableOutline(bodyOutline(*pObj, Point())))
        {
            // The sources keep the order that replaceObjects relies on. Their joint rectangle
            // gives one centre for all outlines, so the bodies keep their positions relative to
            // each other.
            aSources.push_back(pObj);
            aAll.Union(pObj->GetSnapRect());
        }
    // This can still happen after the check above, which does not ask whether an object is in a
    // list.
    if (aSources.empty())
        return false;
    if (IsTextEdit())
        QdrEndTextEdit(true);
    const Point aCenter = aAll.Center();
    auto* pScene = new E3dPolyScene;
    // The pointer owns the scene until replaceObjects takes it, so the early return below deletes
    // it with its bodies. pScene stays valid for use after the release.
    std::unique_ptr<E3dScene> xScene(pScene);
    pScene->SetModel(GetModel());
    pScene->NbcSetLayer(aSources.front()->GetLayer());
    for (QdrObject* pSource : aSources)
    {
        const basegfx::B2DPolyPolygon aOutline = bodyOutline(*pSource, aCenter);
        E3dCompoundObject* pBody;
        if (bExtrude)
            pBody = new E3dExtrudeObj(aOutline);
        else
        {
            const basegfx::B2DPolyPolygon aProfile =
                latheProfile(aOutline, aCenter, rAxis1, rAxis2);
            if (!E3dIsUsableOutline(aProfile) || !hasPointOffAxis(aProfile))
                continue;
            pBody = new E3dLatheObj(aProfile);
        }
        pBody->SetModel(GetModel());
        pBody->SetMergedItemSet(pSource->GetMergedItemSet());
        // This has to follow the copying of the source's attributes, which would otherwise bring
        // the source's line style back.
        pBody->SetMergedItem(XLineStyleItem(XLINE_NONE));
        pScene->Insert3DObj(pBody);
    }
    if (pScene->Get3DObjCount() == 0)
        return false;
    // The bodies together centred on the scene's origin, which the camera looks at.
    const basegfx::B3DRange aVolume = pScene->GetBoundVolume();
    const B3DPoint aMid = aVolume.getCenter();
    // All bodies move by the same offset, so their arrangement is kept. aVolume and aMid still
    // describe the state before the move: the depth is unchanged by it, and the old middle is
    // needed again for the place of a rotation body.
    for (sal_uInt32 i = 0; i < pScene->Get3DObjCount(); ++i)
    {
        basegfx::B3DHomMatrix aMove = pScene->Get3DObj(i)->GetTransform();
        aMove.translate(-aMid.getX(), -aMid.getY(), -aMid.getZ());
        pScene->Get3DObj(i)->NbcSetTransform(aMove);
    }
    // After the centring the front lies at half the depth, so the camera is the default distance
    // away from it. With a depth of 200 the front is at 100 and the camera at the default plus
    // 100. The focal length is set to the same distance.
    const double fDist = GetDefaultCamPosZ() + aVolume.getDepth() / 2;
    Camera3D aCamera(B3DPoint(0, 0, fDist), B3DPoint(0, 0, 0), fDist);
    aCamera.SetDefaults(B3DPoint(0, 0, GetDefaultCamPosZ()), B3DPoint(0, 0, 0),
                        GetDefaultCamFocal(), 0.0);
    pScene->NbcSetCamera(aCamera);
    pScene->FitViewWindowToContent();
    // An extrusion stands where its outline stood; a rotation body round its axis.
    Point aPlace = aCenter;
    if (!bExtrude)
    {
        const double fDX = rAxis2.X() - rAxis1.X(), fDY = rAxis2.Y() - rAxis1.Y();
        const double fLen = std::hypot(fDX, fDY);
        // The scene's y is taken as running against the axis' direction. With an axis from (100,
        // 0) to (100, 50) and a middle at y = -20, the body lies 20 along the axis, and the scene
        // is centred on (100, 20).
        const double fAlong = -aMid.getY();
        aPlace = Point(rAxis1.X() + std::lround(fDX / fLen * fAlong),
                       rAxis1.Y() + std::lround(fDY / fLen * fAlong));
    }
    const E3dViewWindow& rWin = pScene->GetCamera().GetViewWindow();
    const Size aSize(std::lround(rWin.fWidth), std::lround(rWin.fHeight));
    // The rectangle is laid round the place: for (500, 300) and a size of 200 by 100 its top left
    // corner is (400, 250).
    pScene->NbcSetLogicRect(
        Rectangle(Point(aPlace.X() - aSize.Width() / 2, aPlace.Y() - aSize.Height() / 2), aSize));
    // The marks refer to the sources, which the next step takes out of the list, so they are
    // cleared first. The new scene is marked once it is in the list.
    UnmarkAllObj();
    BegUndo();
    replaceObjects(GetModel(), aSources, xScene.release());
    EndUndo();
    MarkObj(pScene, GetQdrPageView());
    AdjustMarkHdl();
    return true;
}

void E3dView::Start3DCreation()
{
    if (!IsConvertTo3DObjPossible())
        return;
    // The axis is the mirror axis the user drags.
    const Rectangle aRect = GetMarkedObjRect();
    // The starting axis is the left edge of the marked objects. The second point lies one below
    // the bottom, so the two points differ even when top and bottom are equal.
    SetRef1(aRect.TopLeft());
    SetRef2(Point(aRect.Left(), aRect.Bottom() + 1));
    mbRotationCreation = true;
}

void E3dView::Set3DCreationAxis(const Point& rAxis1, const Point& rAxis2)
{
    // Call this after Start3DCreation, which sets both points itself. The points are used by
    // End3DCreation only while a rotation is under way.
    SetRef1(rAxis1);
    SetRef2(rAxis2);
}

void E3dView::End3DCreation(bool bUseDefaultValuesForMirrorAxes)
{
    if (AreObjectsMarked())
    {
        // The default axis is worked out afresh from the marked objects and needs no preceding
        // Start3DCreation. Without it, the conversion runs only if Start3DCreation set the flag,
        // and takes the axis as it stands then.
        if (bUseDefaultValuesForMirrorAxes)
        {
            const Rectangle aRect = GetMarkedObjRect();
            ConvertMarkedObjTo3D(false, aRect.TopLeft(), Point(aRect.Left(), aRect.Bottom() + 1));
        }
        else if (mbRotationCreation)
            ConvertMarkedObjTo3D(false, GetRef1(), GetRef2());
    }
    // The flag is cleared whether or not a body was made, so a later call cannot pick up an old
    // axis by accident.
    mbRotationCreation = false;
}

std::vector<E3dScene*> E3dView::markedScenes() const
{
    std::vector<E3dScene*> aScenes;
    // Only scenes that are marked themselves and are in a list are found; a scene inside a marked
    // group is not. The pointers are not owned, and the order is that of the marked objects.
    for (QdrObject* pObj : shapekit::MarkedByOrder(GetMarkedObjectList()))
        if (auto* pScene = dynamic_cast<E3dScene*>(pObj); pScene && pScene->GetObjList())
            aScenes.push_back(pScene);
    return aScenes;
}

bool E3dView::IsBreak3DObjPossible() const
{
    return !markedScenes().empty();
}

void E3dView::Break3DObj()
{
    // The scenes are collected before the marks are cleared, because markedScenes reads them from
    // the marks.
    const std::vector<E3dScene*> aScenes = markedScenes();
    if (aScenes.empty())
        return;
    if (IsTextEdit())
        QdrEndTextEdit(true);
    UnmarkAllObj();
    std::vector<QdrObject*> aNew;
    BegUndo();
    for (auto it = aScenes.rbegin(); it != aScenes.rend(); ++it)
    {
        // The polygons are taken while the scene is still in place. The replacement does not mark
        // the group itself; all groups are marked together after the undo bracket is closed.
        QdrObject* pGroup = sceneAsPolygons(**it);
        ReplaceObjectAtView(*it, *GetQdrPageView(), pGroup, false);
        aNew.push_back(pGroup);
    }
    EndUndo();
    for (QdrObject* pObj : aNew)
        MarkObj(pObj, GetQdrPageView());
    AdjustMarkHdl();
}

void E3dView::ConvertMarkedToPolyObj(bool /*bLineToArea*/)
{
    // Each pair holds an object and its replacement. They are all gathered first and replaced
    // together at the end, so the marked list is not changed while it is being walked.
    std::vector<std::pair<QdrObject*, QdrObject*>> aChanges;
    for (QdrObject* pObj : shapekit::MarkedByOrder(GetMarkedObjectList()))
    {
        if (!pObj->GetObjList())
            continue;
        if (const auto* pScene = dynamic_cast<const E3dScene*>(pObj))
        {
            aChanges.emplace_back(pObj, sceneAsPolygons(*pScene));
            continue;
        }
        const auto* pPath = dynamic_cast<const QdrPathObj*>(pObj);
        // A closed object becomes a polygon, an open one a polyline. A path that already has that
        // kind is left alone, as is a 3D object other than a scene.
        const QdrObjKind eKind = pObj->IsClosedObj() ? OBJ_POLY : OBJ_PLIN;
        if (dynamic_cast<const E3dObject*>(pObj) ||
            (pPath && pPath->GetObjIdentifier() == sal_uInt16(eKind)))
            continue;
        // An object without an outline has nothing to convert and stays as it is.
        const PolyPolygon aOutline = QdrGetOutline(*pObj);
        if (aOutline.Count() == 0)
            continue;
        auto* pNew = new QdrPathObj(eKind, aOutline);
        pNew->SetModel(GetModel());
        pNew->NbcSetLayer(pObj->GetLayer());
        pNew->SetMergedItemSet(pObj->GetMergedItemSet());
        aChanges.emplace_back(pObj, pNew);
    }
    replaceEach(aChanges);
}

void E3dView::Get3DAttributes(QfxItemSet& rAttr) const
{
    const std::vector<E3dScene*> aScenes = markedScenes();
    // With several scenes marked, the values shown are those of the first scene and of the first
    // body in it; the others are not compared.
    const E3dScene* pScene = aScenes.empty() ? nullptr : aScenes.front();
    const E3dCompoundObject* pBody = pScene ? firstBody(*pScene) : nullptr;
    for (sal_uInt16 nWhich : aBodyAttributes)
    {
        // A scene without bodies, or no marked scene at all, gives the pool's defaults for the
        // body attributes. A set without a pool then gets none.
        if (pBody)
            putIfCovered(rAttr, pBody->GetMergedItem(nWhich));
        else if (rAttr.GetPool())
            putIfCovered(rAttr, rAttr.GetPool()->GetDefaultItem(nWhich));
    }
    if (!pScene)
    {
        if (rAttr.GetPool())
        {
            for (sal_uInt16 nWhich : {QDRATTR_3DSCENE_PERSPECTIVE, QDRATTR_3DSCENE_DISTANCE,
                                      QDRATTR_3DSCENE_FOCAL_LENGTH})
                putIfCovered(rAttr, rAttr.GetPool()->GetDefaultItem(nWhich));
            for (sal_uInt16 nWhich : sceneAttributes())
                putIfCovered(rAttr, rAttr.GetPool()->GetDefaultItem(nWhich));
        }
        return;
    }
    for (sal_uInt16 nWhich : sceneAttributes())
        putIfCovered(rAttr, pScene->GetMergedItem(nWhich));
    const Camera3D& rCam = pScene->GetCamera();
    // These three are not kept as attributes but worked out from the camera. A camera at (0, 0,
    // 1100) looking at the origin gives the distance 1100; lengths are rounded to whole units.
    putIfCovered(rAttr, QfxUInt16Item(QDRATTR_3DSCENE_PERSPECTIVE, rCam.IsPerspective() ? 1 : 0));
    putIfCovered(rAttr, QfxUInt32Item(QDRATTR_3DSCENE_DISTANCE,
                                      sal_uInt32(std::lround(
                                          (rCam.GetPosition() - rCam.GetLookAt()).getLength()))));
    putIfCovered(rAttr, QfxUInt32Item(QDRATTR_3DSCENE_FOCAL_LENGTH,
                                      sal_uInt32(std::lround(rCam.GetFocalLength()))));
}

bool E3dView::Set3DAttributes(const QfxItemSet& rAttr)
{
    const std::vector<E3dScene*> aScenes = markedScenes();
    if (aScenes.empty())
        return false;
    // The ranges are checked before the undo bracket is opened and before anything is changed, so
    // one refused value leaves all the marked scenes as they were.
    if (!inRange(rAttr, QDRATTR_3DOBJ_HORZ_SEGS, E3D_MIN_SEGMENTS, E3D_MAX_SEGMENTS) ||
        !inRange(rAttr, QDRATTR_3DOBJ_VERT_SEGS, E3D_MIN_SEGMENTS, E3D_MAX_SEGMENTS) ||
        !inRange(rAttr, QDRATTR_3DOBJ_DEPTH, 1, nMaxLength) ||
        !inRange(rAttr, QDRATTR_3DOBJ_END_ANGLE, 1, 3600) ||
        !inRange(rAttr, QDRATTR_3DSCENE_PERSPECTIVE, 0, 1) ||
        !inRange(rAttr, QDRATTR_3DSCENE_DISTANCE, 1, nMaxLength) ||
        !inRange(rAttr, QDRATTR_3DSCENE_FOCAL_LENGTH, 1, nMaxLength) ||
        !inRange(rAttr, QDRATTR_3DOBJ_TEXTURE_PROJ_X, 0, E3D_TEXPROJ_SPHERE) ||
        !inRange(rAttr, QDRATTR_3DOBJ_TEXTURE_PROJ_Y, 0, E3D_TEXPROJ_SPHERE) ||
        !inRange(rAttr, QDRATTR_3DOBJ_TEXTURE_KIND, 0, E3D_TEXKIND_COLOR) ||
        !inRange(rAttr, QDRATTR_3DOBJ_TEXTURE_MODE, 0, E3D_TEXMODE_BLEND) ||
        !inRange(rAttr, QDRATTR_3DSCENE_SHADE_MODE, 0, E3D_SHADE_DRAFT) ||
        !inRange(rAttr, QDRATTR_3DSCENE_SHADOW_SLANT, 0, 90))
        return false;
    QdrModel* pModel = GetModel();
    const bool bUndo = pModel && pModel->IsUndoEnabled();
    BegUndo();
    for (E3dScene* pScene : aScenes)
    {
        QdrObjListIter aIter(*pScene->GetSubList(), IM_DEEPNOGROUPS);
        while (QdrObject* pObj = aIter.Next())
        {
            if (!dynamic_cast<E3dCompoundObject*>(pObj))
                continue;
            // The undo action records the body's attributes and so has to come before the first
            // SetMergedItem.
            if (bUndo)
                pModel->AddUndo(pModel->GetQdrUndoFactory().CreateUndoAttrObject(*pObj));
            for (sal_uInt16 nWhich : aBodyAttributes)
                if (const QfxPoolItem* pItem = nullptr;
                    rAttr.GetItemState(nWhich, false, &pItem) == QFX_ITEM_SET && pItem)
                    pObj->SetMergedItem(*pItem);
        }
        // The camera is changed in a copy that goes back to the scene only after the undo actions
        // are made, so these still record the old one.
        Camera3D aCam = pScene->GetCamera();
        // Read as whole numbers of either width, as the range check took them.
        if (const UIntValue a = uintValue(rAttr, QDRATTR_3DSCENE_PERSPECTIVE); a.bNumber)
            aCam.SetPerspective(a.nValue != 0);
        if (const UIntValue a = uintValue(rAttr, QDRATTR_3DSCENE_FOCAL_LENGTH); a.bNumber)
            aCam.SetFocalLength(a.nValue);
        if (const UIntValue a = uintValue(rAttr, QDRATTR_3DSCENE_DISTANCE); a.bNumber)
        {
            // The camera moves along its present line of sight and the point it looks at stays.
            // From (0, 300, 400) looking at the origin, the direction is (0, 0.6, 0.8), and a
            // distance of 1000 puts it at (0, 600, 800).
            B3DPoint aBack = (aCam.GetPosition() - aCam.GetLookAt()).normalized();
            // A camera standing on the point it looks at has no direction, so the z axis is taken;
            // otherwise the new distance would have no effect.
            if (aBack.getLength() == 0.0)
                aBack = B3DPoint(0, 0, 1);
            aCam.SetPosition(aCam.GetLookAt() + aBack * double(a.nValue));
        }
        if (bUndo)
        {
            // The scene needs two actions: one for its attributes and one for its geometry, which
            // covers the camera.
            pModel->AddUndo(pModel->GetQdrUndoFactory().CreateUndoAttrObject(*pScene));
            pModel->AddUndo(pModel->GetQdrUndoFactory().CreateUndoGeoObject(*pScene));
        }
        for (sal_uInt16 nWhich : sceneAttributes())
            if (const QfxPoolItem* pItem = nullptr;
                rAttr.GetItemState(nWhich, false, &pItem) == QFX_ITEM_SET && pItem)
                pScene->SetMergedItem(*pItem);
        pScene->SetCamera(aCam);
        pScene->SetChanged();
        pScene->BroadcastObjectChange();
    }
    // The bracket spans all the marked scenes, so a single undo takes back the whole change.
    EndUndo();
    return true;
}
