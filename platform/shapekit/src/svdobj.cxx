// Drawing objects: identity, place, geometry, attributes, user data and their broadcasts.
#include <shapekit/svdobj.hxx>

#include <cppo/exception.hxx>
#include <shapekit/svdconvert.hxx>

#include <shapekit/svdmodel.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>
#include <shapekit/svdocapt.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/svdomedia.hxx>
#include <shapekit/svdoorv.hxx>
#include <shapekit/svdopage.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/unoshape.hxx>
#include <shapekit/unoshapefactory.hxx>

#include "itempools.hxx"
#include "svdhittest.hxx"
#include "svdreplacement.hxx"

#include <comphelper/embeddedobjectcontainer.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/orv/Exception.hxx>

#include <itemstore/hint.hxx>
#include <uitools/style.hxx>

#include <algorithm>
#include <cmath>

// Implements the drawing objects of a document: a common base with place, layer, attributes, style
// and user data, a factory, and the groups, text frames, graphics, embedded objects and page
// objects built on it. The geometry setters copy the old bounds, change the data through an Nbc
// method that tells nobody, then call SetChanged, BroadcastObjectChange and SendUserCall in that
// order. Attributes live in an item set made on first use, with the style sheet's set as its
// parent. Groups pass moves, scaling and layers on to their members, and embedded objects carry
// their data from one model's container to another's.
TYPEINIT0(QdrObjUserData);
TYPEINIT0(QdrObjUserCall);
TYPEINIT1(QdrObject, QfxListener);
TYPEINIT1(QdrAttrObj, QdrObject);
TYPEINIT1(QdrTextObj, QdrAttrObj);
TYPEINIT1(QdrRectObj, QdrTextObj);
TYPEINIT1(QdrGrafObj, QdrRectObj);
TYPEINIT1(QdrOrvObj, QdrRectObj);
TYPEINIT1(QdrObjCustomShape, QdrRectObj);
TYPEINIT1(QdrOle2Obj, QdrRectObj);
TYPEINIT1(QdrPageObj, QdrObject);
TYPEINIT1(QdrObjGroup, QdrObject);

qdr::ObjectUser::~ObjectUser() = default;

QdrObjUserData::~QdrObjUserData() = default;
bool QdrObjUserData::HasMacro(const QdrObject*) const
{
    return false;
}
// With no object there is nothing to hit. Otherwise the macro's area is the whole object, and its
// own CheckHit decides with the point, tolerance and layers of the record.
QdrObject* QdrObjUserData::CheckMacroHit(const QdrObjMacroHitRec& rec, const QdrObject* obj) const
{
    return obj ? obj->CheckHit(rec.aPos, rec.nTol, rec.pVisiLayer) : nullptr;
}
sal_uInt16 QdrObjUserData::GetMacroPointer(const QdrObjMacroHitRec&, const QdrObject*) const
{
    return 0;
}
void QdrObjUserData::PaintMacro(OutputDevice&, const Rectangle&, const QdrObjMacroHitRec&,
                                const QdrObject*) const
{
}
bool QdrObjUserData::DoMacro(const QdrObjMacroHitRec&, QdrObject*)
{
    return false;
}
rtl::OUString QdrObjUserData::GetMacroPopupComment(const QdrObjMacroHitRec&, const QdrObject*) const
{
    return rtl::OUString();
}

QdrObjUserCall::~QdrObjUserCall() = default;
void QdrObjUserCall::Changed(const QdrObject&, QdrUserCallType, const Rectangle&) {}

namespace
{
// Scales the distance of a coordinate from a fixed reference and rounds to the nearest unit. With
// value 150, ref 100 and a factor of 3/2 the distance 50 becomes 75, so the result is 175; a value
// equal to ref stays put.
long scaled(long value, long ref, const Fraction& f)
{
    // A factor that is no usable fraction leaves the coordinate as it is, which also keeps the
    // division below defined.
    if (!f.IsValid() || f.GetDenominator() == 0)
        return value;
    // The product is formed in double because a long has only 32 bits on some platforms and could
    // overflow with large coordinates and numerators.
    const double d = double(value - ref) * double(f.GetNumerator()) / double(f.GetDenominator());
    return ref + long(std::lround(d));
}
} // namespace

QdrObject::QdrObject() = default;

// Copies what describes the object, not where it is in use: the page, the list, the order number,
// the object users, the user call and the shape are not taken over. The model pointer is taken
// directly, without SetModel. Item set, user data and glue points are copied deeply, while the
// style sheet is shared and listened to by the copy as well.
QdrObject::QdrObject(const QdrObject& r)
    : QfxListener(), tools::WeakBase<QdrObject>(), aRect(r.aRect), aLastBoundRect(r.aLastBoundRect),
      aAnchor(r.aAnchor), pModel(r.pModel), nLayerId(r.nLayerId), aName(r.aName), aTitle(r.aTitle),
      aDescription(r.aDescription), bEmptyPresObj(r.bEmptyPresObj),
      bNotVisibleAsMaster(r.bNotVisibleAsMaster), bMovProt(r.bMovProt), bSizProt(r.bSizProt),
      bNoPrint(r.bNoPrint), bBackgroundObj(r.bBackgroundObj)
{
    if (r.pItemSet)
        pItemSet.reset(r.pItemSet->Clone(true));
    if (r.pStyleSheet)
    {
        pStyleSheet = r.pStyleSheet;
        StartListening(*pStyleSheet);
        // Attributes the object does not set itself are looked up in the parent, so the copy needs
        // the sheet's set there. If the source has no item set yet, ownItemSet sets the parent
        // when it makes one.
        if (pItemSet)
            pItemSet->SetParent(&pStyleSheet->GetItemSet());
    }
    // Clone may return null, and such data is left out. The copy can then hold fewer entries than
    // the source, with the later ones at lower positions.
    for (const auto& data : r.aUserData)
        if (QdrObjUserData* copy = data->Clone(this))
            aUserData.emplace_back(copy);
    if (r.pGluePoints)
        pGluePoints = std::make_unique<QdrGluePointList>(*r.pGluePoints);
}

// Runs after the destructors of the derived classes, so a user told here can reach only the base
// part of the object, and virtual calls end in QdrObject's own versions. Users are told first,
// while name, items and user data still exist.
QdrObject::~QdrObject()
{
    // users may unregister themselves while being told
    const std::vector<qdr::ObjectUser*> users(aObjectUsers);
    for (qdr::ObjectUser* user : users)
        user->ObjectInDestruction(*this);
    aObjectUsers.clear();
    clearWeak();
    EndListeningAll();
    aUserData.clear();
    pItemSet.reset();
}

// The caller owns the new object, which is in no list yet. A derived class must override this, or
// its objects would be copied as plain QdrObjects.
QdrObject* QdrObject::Clone() const
{
    return new QdrObject(*this);
}

namespace orv = com::tav::quor::orv;

// The shape is made on the first call from the object's identifier and inventor and then
// remembered. Later calls return that same shape as long as mxOrvShape still yields one, and
// otherwise make a new one.
orv::Reference<orv::XInterface> QdrObject::getOrvShape()
{
    orv::Reference<orv::XInterface> xShape(mxOrvShape);
    if (xShape.is())
        return xShape;
    xShape = CreateQvxShapeByTypeAndInventor(GetObjIdentifier(), GetObjInventor(), this);
    mxOrvShape = xShape;
    return xShape;
}

sal_uInt32 QdrObject::GetObjInventor() const
{
    return QdrInventor;
}
sal_uInt16 QdrObject::GetObjIdentifier() const
{
    return OBJ_NONE;
}

void QdrObject::SetName(const rtl::OUString& name)
{
    if (name == aName)
        return;
    // The old key has to be taken before aName changes, because the list is told which key the
    // object had until now. An object in no list has nobody to tell, so names are reported as
    // changed in general.
    const rtl::OUString oldKey = QdrLinkTargetName(*this);
    aName = name;
    if (pObjList)
        pObjList->ObjectRenamed(*this, oldKey);
    else
        QdrObjList::NamesChanged();
}

// Items belong to a pool, so an item set made for another pool is cloned into the new model's pool
// before the model is switched. The clone then gets the style sheet's set as parent again. Without
// an item set there is nothing to move, since ownItemSet picks the pool of the model current at
// that time. A null model leaves the set in its present pool.
void QdrObject::SetModel(QdrModel* model)
{
    if (model == pModel)
        return;
    if (pItemSet && model && &model->GetItemPool() != pItemSet->GetPool())
    {
        std::unique_ptr<QfxItemSet> moved(pItemSet->Clone(true, &model->GetItemPool()));
        pItemSet = std::move(moved);
        if (pStyleSheet)
            pItemSet->SetParent(&pStyleSheet->GetItemSet());
    }
    pModel = model;
}

// The model follows the page, but only towards a page that has one: a null page clears pPage and
// leaves pModel as it was.
void QdrObject::SetPage(QdrPage* page)
{
    pPage = page;
    if (page && page->GetModel())
        SetModel(page->GetModel());
}

sal_uInt32 QdrObject::GetOrdNum() const
{
    return nOrdNum;
}

// The group is found through the list that holds the object, so the result is null while the
// object is in no list.
QdrObject* QdrObject::GetUpGroup() const
{
    return pObjList ? pObjList->GetOwnerObj() : nullptr;
}
QdrObjList* QdrObject::GetSubList() const
{
    return nullptr;
}

void QdrObject::TakeObjInfo(QdrObjTransformInfoRec& rInfo) const
{
    // The layer converts outlines alone (paths, rectangles, ellipses and their parts, custom
    // shapes), and slants the points of paths: other objects become paths first.
    const bool bOutline = QdrGetOutline(*this).Count() != 0;
    rInfo.bShearAllowed = false;
    // These two flags are only ever narrowed: one that the caller passed in as false stays false,
    // even for an object with an outline.
    rInfo.bCanConvToPath = rInfo.bCanConvToPath && bOutline;
    rInfo.bCanConvToPoly = rInfo.bCanConvToPoly && bOutline;
}

// The flag decides in SetChanged whether a change of this object also marks the model as changed.
// An object held by a list but not inserted changes without touching the model.
void QdrObject::setObjList(QdrObjList* list, bool inserted)
{
    pObjList = list;
    bInserted = inserted;
}

void QdrObject::NbcSetLayer(QdrLayerID layer)
{
    nLayerId = layer;
}

void QdrObject::SetLayer(QdrLayerID layer)
{
    NbcSetLayer(layer);
    SetChanged();
    BroadcastObjectChange();
}

const Rectangle& QdrObject::GetLogicRect() const
{
    return aRect;
}
// Corners may come in any order. Justify swaps them where needed, so code that reads aRect can
// rely on left not exceeding right in a rectangle that is not empty.
void QdrObject::NbcSetLogicRect(const Rectangle& rect)
{
    aRect = rect;
    aRect.Justify();
}
const Rectangle& QdrObject::GetSnapRect() const
{
    return GetLogicRect();
}
void QdrObject::NbcSetSnapRect(const Rectangle& rect)
{
    NbcSetLogicRect(rect);
}
// In the base class the bounds, the snap rectangle and the logic rectangle are one and the same.
// The result is a reference, so a caller that needs the old value after a change must copy it, as
// the setters do.
const Rectangle& QdrObject::GetCurrentBoundRect() const
{
    return GetSnapRect();
}

void QdrObject::SetLogicRect(const Rectangle& rect)
{
    // Copied before the change, because the user call at the end passes the old bounds on beside
    // the changed object.
    const Rectangle old(GetCurrentBoundRect());
    NbcSetLogicRect(rect);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_RESIZE, old);
}

void QdrObject::SetSnapRect(const Rectangle& rect)
{
    const Rectangle old(GetCurrentBoundRect());
    NbcSetSnapRect(rect);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_RESIZE, old);
}

// An object without a size yet still takes its place: the rectangle keeps its empty axes.
void QdrObject::NbcMove(const Size& size)
{
    aRect.Move(size.Width(), size.Height());
}

void QdrObject::Move(const Size& size)
{
    // A move by nothing ends here, so it neither marks the model as changed nor tells any user.
    if (size.Width() == 0 && size.Height() == 0)
        return;
    const Rectangle old(GetCurrentBoundRect());
    NbcMove(size);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_MOVEONLY, old);
}

// Scales both edges about ref. The right edge is inclusive, so it is scaled as Right + 1 and
// reduced again: a side from 10 to 19 with ref 0 and factor 2 gives 20 and 40, thus 20 to 39,
// exactly twice the 10 units. A negative factor swaps the edges, which the min and max put back in
// order: factor -1 gives -20 to -11, still 10 units.
void QdrObject::NbcResize(const Point& ref, const Fraction& xFact, const Fraction& yFact)
{
    if (aRect.IsEmpty())
        return;
    // the far edge scales as the exclusive edge so that sizes scale exactly
    const long left = scaled(aRect.Left(), ref.X(), xFact);
    const long right = scaled(aRect.Right() + 1, ref.X(), xFact);
    const long top = scaled(aRect.Top(), ref.Y(), yFact);
    const long bottom = scaled(aRect.Bottom() + 1, ref.Y(), yFact);
    Rectangle r(std::min(left, right), std::min(top, bottom), std::max(left, right) - 1,
                std::max(top, bottom) - 1);
    // A factor near 0 lets both edges fall on one coordinate, which leaves right one below left.
    // The side then keeps one unit, because an empty rectangle could never be scaled up again:
    // this method returns at once for one.
    if (r.Right() < r.Left())
        r.Right() = r.Left();
    if (r.Bottom() < r.Top())
        r.Bottom() = r.Top();
    aRect = r;
}

void QdrObject::Resize(const Point& ref, const Fraction& xFact, const Fraction& yFact)
{
    // Comparing numerator with denominator recognises a factor of 1 however it is written, such as
    // 1/1 or 200/200. If both axes have it, nothing changes and nobody is told.
    if (xFact.GetNumerator() == xFact.GetDenominator() &&
        yFact.GetNumerator() == yFact.GetDenominator())
        return;
    const Rectangle old(GetCurrentBoundRect());
    NbcResize(ref, xFact, yFact);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_RESIZE, old);
}

// The object keeps its distance from the anchor. Moving the anchor from (100, 100) to (150, 80)
// moves the object by 50 and -20.
void QdrObject::NbcSetAnchorPos(const Point& pos)
{
    const Size delta(pos.X() - aAnchor.X(), pos.Y() - aAnchor.Y());
    aAnchor = pos;
    NbcMove(delta);
}

void QdrObject::SetRectsDirty()
{
    SetBoundRectDirty();
}

// Takes a snapshot of the geometry that SetGeoData can put back later. The caller owns the result.
// Glue points are copied, so later changes to the object's list do not reach the snapshot.
QdrObjGeoData* QdrObject::GetGeoData() const
{
    QdrObjGeoData* geo = new QdrObjGeoData;
    geo->aBoundRect = GetCurrentBoundRect();
    geo->aLogicRect = GetLogicRect();
    geo->aAnchor = aAnchor;
    geo->bMovProt = bMovProt;
    geo->bSizProt = bSizProt;
    geo->nLayerID = nLayerId;
    geo->nRotateAngle = GetRotateAngle();
    if (pGluePoints)
        geo->aGluePoints = *pGluePoints;
    return geo;
}

// Puts a snapshot back without marking a change or broadcasting, so the caller has to do both.
// Going through NbcSetLogicRect lets a derived class apply the rectangle in its own way, as a
// group does by moving and scaling its members.
void QdrObject::SetGeoData(const QdrObjGeoData& geo)
{
    NbcSetLogicRect(geo.aLogicRect);
    aAnchor = geo.aAnchor;
    bMovProt = geo.bMovProt;
    bSizProt = geo.bSizProt;
    nLayerId = geo.nLayerID;
    // A snapshot without glue points means the object had none then, so the points added since are
    // removed.
    if (geo.aGluePoints)
        *ForceGluePointList() = *geo.aGluePoints;
    else
        pGluePoints.reset();
}

bool QdrObject::IsHit(const Point& pnt, sal_uInt16 tol, const SetOfByte* visibleLayers) const
{
    return CheckHit(pnt, tol, visibleLayers) != nullptr;
}

// Returns the object itself when hit, or null. A null layer set means that layers do not matter;
// otherwise an object on a layer not in the set cannot be hit. The const_cast only lets a const
// test hand back an object the caller may change.
QdrObject* QdrObject::CheckHit(const Point& pnt, sal_uInt16 tol,
                               const SetOfByte* visibleLayers) const
{
    if (visibleLayers && !visibleLayers->IsSet(nLayerId))
        return nullptr;
    return qdr::HitsDrawnObject(*this, pnt, tol) ? const_cast<QdrObject*>(this) : nullptr;
}

// Makes the item set on first use, so an object that nobody asks for attributes carries none. This
// is why even the const getters may allocate and change pItemSet. Without a model the global pool
// is used, and SetModel moves the items to the model's pool later.
QfxItemSet& QdrObject::ownItemSet() const
{
    if (!pItemSet)
    {
        QfxItemPool& pool = pModel ? pModel->GetItemPool() : qdr::GetGlobalItemPool();
        pItemSet.reset(
            new QfxItemSet(pool, {QDR_ATTR_START, QDR_ATTR_END, EE_ITEMS_START, EE_ITEMS_LAST}));
        if (pStyleSheet)
            pItemSet->SetParent(&pStyleSheet->GetItemSet());
    }
    return *pItemSet;
}

const QfxItemSet& QdrObject::GetMergedItemSet() const
{
    return ownItemSet();
}
const QfxPoolItem& QdrObject::GetMergedItem(sal_uInt16 which) const
{
    return ownItemSet().Get(which);
}

namespace
{
// Gives 0 if the merged item is not a writing mode item, so callers need no check of their own.
sal_uInt16 writingModeOf(const QdrObject& rObj)
{
    const auto* pMode =
        dynamic_cast<const QvxWritingModeItem*>(&rObj.GetMergedItem(QDRATTR_TEXTDIRECTION));
    return pMode ? pMode->GetValue() : 0;
}

// A text frame's writing mode is the direction its text runs in: a changed one turns it.
void followWritingMode(QdrObject& rObj, sal_uInt16 nOldMode)
{
    auto* pText = dynamic_cast<QdrTextObj*>(&rObj);
    // Only the value 2 counts as vertical. The text is turned only when the mode differs from the
    // one before the change, so setting a colour, for example, leaves the direction of the text
    // alone.
    if (pText && writingModeOf(rObj) != nOldMode)
        pText->SetVerticalWriting(writingModeOf(rObj) == 2);
}
} // namespace

void QdrObject::SetMergedItem(const QfxPoolItem& item)
{
    // The mode must be read before the item is put, as there would be no old value left to compare
    // with afterwards.
    const sal_uInt16 nMode = writingModeOf(*this);
    ownItemSet().Put(item);
    followWritingMode(*this, nMode);
    SetChanged();
    BroadcastObjectChange();
}

// Marks the change but does not broadcast it; SetMergedItemSetAndBroadcast adds the broadcast and
// the user call. The old mode is read before the items are cleared, since clearing alone can
// already change it.
void QdrObject::SetMergedItemSet(const QfxItemSet& set, bool clearAllItems)
{
    const sal_uInt16 nMode = writingModeOf(*this);
    if (clearAllItems)
        ownItemSet().ClearItem();
    ownItemSet().Put(set, false);
    followWritingMode(*this, nMode);
    SetChanged();
}

void QdrObject::SetMergedItemSetAndBroadcast(const QfxItemSet& set, bool clearAllItems)
{
    const Rectangle old(GetCurrentBoundRect());
    SetMergedItemSet(set, clearAllItems);
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_CHGATTR, old);
}

void QdrObject::ClearMergedItem(sal_uInt16 which)
{
    if (pItemSet)
        pItemSet->ClearItem(which);
    SetChanged();
}

// Replaces the style without telling anyone. The object stops listening to the old sheet before it
// takes the new one, so Notify hears only from the sheet in pStyleSheet. ownItemSet is called
// after the pointer is set, so a set made here gets the right parent from the start.
void QdrObject::NbcSetStyleSheet(QfxStyleSheet* sheet, bool dontRemoveHardAttr)
{
    if (pStyleSheet == sheet)
        return;
    if (pStyleSheet)
        EndListening(*pStyleSheet);
    pStyleSheet = sheet;
    QfxItemSet& set = ownItemSet();
    if (sheet)
    {
        StartListening(*sheet);
        QfxItemSet& sheetSet = sheet->GetItemSet();
        set.SetParent(&sheetSet);
        // The object's own items hide those of the parent. Unless the caller wants to keep them,
        // each one the sheet also sets is cleared so that the sheet's value shows; own items the
        // sheet says nothing about stay.
        if (!dontRemoveHardAttr)
        {
            // hard attributes the sheet defines give way to it
            QfxItemIter it(sheetSet);
            for (const QfxPoolItem* item = it.FirstItem(); item; item = it.NextItem())
                if (!QfxItemPool::IsSlot(item->Which()))
                    set.ClearItem(item->Which());
        }
    }
    else
        set.SetParent(nullptr);
}

void QdrObject::SetStyleSheet(QfxStyleSheet* sheet, bool dontRemoveHardAttr)
{
    const Rectangle old(GetCurrentBoundRect());
    NbcSetStyleSheet(sheet, dontRemoveHardAttr);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_CHGATTR, old);
}

OutlinerParaObject* QdrObject::GetOutlinerParaObject() const
{
    return nullptr;
}
// The caller gives the text away with this call. An object that cannot hold text deletes it, so
// the caller must not use it again in either case.
void QdrObject::NbcSetOutlinerParaObject(OutlinerParaObject* text)
{
    delete text;
}
namespace
{
// A frame growing with its text, given its text without a view, grows to hold it as typing
// would have, measured where the model keeps its geometry. It does not shrink: the size it was
// made or loaded with stays its least.
void growFrameToText(QdrTextObj& rFrame)
{
    if (!rFrame.IsTextFrame() || (!rFrame.IsAutoGrowHeight() && !rFrame.IsAutoGrowWidth()))
        return;
    VirtualDevice aRef;
    aRef.SetMapMode(MapMode(MAP_100TH_MM));
    const Rectangle aGrown = rFrame.GetAutoGrowRect(aRef, rFrame.GetOutlinerParaObject());
    Rectangle aRect = rFrame.GetLogicRect();
    // Each side is taken over on its own and only when larger: a grown rectangle of 300 by 80 for
    // a frame of 200 by 100 gives 300 by 100.
    if (aGrown.GetHeight() > aRect.GetHeight())
    {
        aRect.Top() = aGrown.Top();
        aRect.Bottom() = aGrown.Bottom();
    }
    if (aGrown.GetWidth() > aRect.GetWidth())
    {
        aRect.Left() = aGrown.Left();
        aRect.Right() = aGrown.Right();
    }
    if (aRect != rFrame.GetLogicRect())
        rFrame.NbcSetLogicRect(aRect);
}
} // namespace

// Takes ownership of the text. The frame is measured with the text it already holds, so the text
// has to be set before growFrameToText runs, and the one broadcast at the end covers both the text
// and the new size.
void QdrObject::SetOutlinerParaObject(OutlinerParaObject* text)
{
    const Rectangle old(GetCurrentBoundRect());
    NbcSetOutlinerParaObject(text);
    if (auto* pFrame = dynamic_cast<QdrTextObj*>(this))
        growFrameToText(*pFrame);
    SetChanged();
    BroadcastObjectChange();
    SendUserCall(QDRUSERCALL_RESIZE, old);
}

// Takes ownership of the data. A position at or past the end appends: with two entries, position 5
// puts the new one at index 2. Null is ignored.
void QdrObject::InsertUserData(QdrObjUserData* data, sal_uInt16 pos)
{
    if (!data)
        return;
    if (pos >= aUserData.size())
        aUserData.emplace_back(data);
    else
        aUserData.emplace(aUserData.begin() + pos, data);
}

void QdrObject::DeleteUserData(sal_uInt16 i)
{
    if (i < aUserData.size())
        aUserData.erase(aUserData.begin() + i);
}

// Silent while the model is locked, so changes made during that time are not reported to the user
// call later either.
void QdrObject::SendUserCall(QdrUserCallType type, const Rectangle& oldBoundRect) const
{
    if (pModel && pModel->isLocked())
        return;
    if (pUserCall)
        pUserCall->Changed(*this, type, oldBoundRect);
}

// Each user is kept once, however often it is added, so it is told once per change and a single
// removal is enough.
void QdrObject::AddObjectUser(qdr::ObjectUser& user)
{
    if (std::find(aObjectUsers.begin(), aObjectUsers.end(), &user) == aObjectUsers.end())
        aObjectUsers.push_back(&user);
}

void QdrObject::RemoveObjectUser(qdr::ObjectUser& user)
{
    aObjectUsers.erase(std::remove(aObjectUsers.begin(), aObjectUsers.end(), &user),
                       aObjectUsers.end());
}

void QdrObject::BroadcastObjectChange() const
{
    ActionChanged();
    // A user may leave while another is told (a connector let go of): only those still here.
    const std::vector<qdr::ObjectUser*> users(aObjectUsers);
    for (qdr::ObjectUser* user : users)
        if (std::find(aObjectUsers.begin(), aObjectUsers.end(), user) != aObjectUsers.end())
            user->ObjectChanged(*this);
    // A locked model sends no hint to its own listeners, but the object users above have been told
    // all the same.
    if (pModel && !pModel->isLocked())
    {
        QdrHint hint(HINT_OBJCHG, *this);
        pModel->Broadcast(hint);
    }
}

// Keeps the bounds as of the latest change in aLastBoundRect, so it has to run after the geometry
// has been changed.
void QdrObject::SetChanged()
{
    aLastBoundRect = GetCurrentBoundRect();
    if (pModel && bInserted)
        pModel->SetChanged();
}

void QdrObject::Notify(QfxBroadcaster& bc, const QfxHint& hint)
{
    // The object may hear from other broadcasters; only its current style sheet matters here.
    if (!pStyleSheet || &bc != static_cast<QfxBroadcaster*>(pStyleSheet))
        return;
    const QfxSimpleHint* simple = PTR_CAST(QfxSimpleHint, &hint);
    if (simple && simple->GetId() == QFX_HINT_DYING)
    {
        // The item set must let go of the sheet's set before the sheet is gone, or the next
        // attribute lookup would read a destroyed parent. The object keeps its own items and goes
        // on without a style.
        if (pItemSet)
            pItemSet->SetParent(nullptr);
        pStyleSheet = nullptr;
        return;
    }
    // a change of the sheet (or of its parents, passed on) changes the object's look
    SetChanged();
    BroadcastObjectChange();
}

// ---- factory

namespace
{
// A static inside a function is made on first call, so the list exists for the first registration
// whatever order static initialisers run in.
std::vector<Link>& makeObjectHdls()
{
    static std::vector<Link> list;
    return list;
}
std::vector<Link>& makeUserDataHdls()
{
    static std::vector<Link> list;
    return list;
}
void removeLink(std::vector<Link>& list, const Link& link)
{
    list.erase(std::remove(list.begin(), list.end(), link), list.end());
}
} // namespace

QfxItemPool& QdrObject::GetGlobalDrawObjectItemPool()
{
    return qdr::GetGlobalItemPool();
}

// Builds the known kinds directly and asks the registered hooks for everything else, including
// unknown identifiers of QdrInventor itself. The result belongs to the caller, is in no list, and
// is null if no hook makes an object.
QdrObject* QdrObjFactory::MakeNewObject(sal_uInt32 inventor, sal_uInt16 identifier, QdrPage* page,
                                        QdrModel* model)
{
    if (!model && page)
        model = page->GetModel();
    QdrObject* obj = nullptr;
    if (inventor == QdrInventor)
    {
        switch (identifier)
        {
        case OBJ_NONE:
            obj = new QdrObject;
            break;
        case OBJ_GRUP:
            obj = new QdrObjGroup;
            break;
        case OBJ_RECT:
            obj = new QdrRectObj;
            break;
        case OBJ_TEXT:
        case OBJ_TEXTEXT:
        case OBJ_TITLETEXT:
        case OBJ_OUTLINETEXT:
            // All text kinds share one class. Its constructor marks the object as a text frame, so
            // GetObjIdentifier gives back the very identifier asked for here.
            obj = new QdrRectObj(QdrObjKind(identifier), Rectangle());
            break;
        case OBJ_GRAF:
            obj = new QdrGrafObj;
            break;
        case OBJ_OLE2:
            obj = new QdrOle2Obj;
            break;
        case OBJ_MEDIA:
            obj = new QdrMediaObj;
            break;
        case OBJ_FRAME:
            obj = new QdrOle2Obj(true);
            break;
        case OBJ_PAGE:
            obj = new QdrPageObj;
            break;
        case OBJ_CIRC:
        case OBJ_SECT:
        case OBJ_CARC:
        case OBJ_CCUT:
            obj = new QdrCircObj(QdrObjKind(identifier));
            break;
        case OBJ_EDGE:
            obj = new QdrEdgeObj;
            break;
        case OBJ_MEASURE:
            obj = new QdrMeasureObj;
            break;
        case OBJ_CAPTION:
            obj = new QdrCaptionObj;
            break;
        case OBJ_CUSTOMSHAPE:
            obj = new QdrObjCustomShape;
            break;
        default:
            if (QdrPathObj::IsPathKind(QdrObjKind(identifier)))
                obj = new QdrPathObj(QdrObjKind(identifier));
            break;
        }
    }
    if (!obj)
    {
        QdrObjFactory factory(inventor, identifier, page, model);
        // The hooks run on a copy of the list, because a hook may add or remove links while it is
        // called, which would invalidate the iteration. The first one to deliver an object ends
        // the search.
        const std::vector<Link> hdls(makeObjectHdls());
        for (const Link& link : hdls)
        {
            link.Call(&factory);
            if (factory.pNewObj)
                break;
        }
        obj = factory.pNewObj;
    }
    if (obj)
    {
        // SetPage also brings in the page's model, so SetModel is needed only when there is no
        // page.
        if (page)
            obj->SetPage(page);
        else if (model)
            obj->SetModel(model);
    }
    return obj;
}

// User data comes from hooks alone. The first hook that sets pNewData wins, and null is returned
// if none does.
QdrObjUserData* QdrObjFactory::MakeNewObjUserData(sal_uInt32 inventor, sal_uInt16 identifier,
                                                  QdrObject* obj)
{
    QdrObjFactory factory(inventor, identifier, obj);
    const std::vector<Link> hdls(makeUserDataHdls());
    for (const Link& link : hdls)
    {
        link.Call(&factory);
        if (factory.pNewData)
            break;
    }
    return factory.pNewData;
}

// A link already in the list is not added again, so no hook is asked twice for one object.
void QdrObjFactory::InsertMakeObjectHdl(const Link& link)
{
    if (std::find(makeObjectHdls().begin(), makeObjectHdls().end(), link) == makeObjectHdls().end())
        makeObjectHdls().push_back(link);
}
void QdrObjFactory::RemoveMakeObjectHdl(const Link& link)
{
    removeLink(makeObjectHdls(), link);
}
void QdrObjFactory::InsertMakeUserDataHdl(const Link& link)
{
    if (std::find(makeUserDataHdls().begin(), makeUserDataHdls().end(), link) ==
        makeUserDataHdls().end())
        makeUserDataHdls().push_back(link);
}
void QdrObjFactory::RemoveMakeUserDataHdl(const Link& link)
{
    removeLink(makeUserDataHdls(), link);
}

// ---- group

QdrObjGroup::QdrObjGroup() : pSub(new QdrObjList(nullptr, nullptr))
{
    // Members find their group through the owner object of their list, which is what GetUpGroup
    // reads.
    pSub->SetOwnerObj(this);
}

QdrObjGroup::QdrObjGroup(const QdrObjGroup& r)
    : QdrObject(r), pSub(new QdrObjList(r.GetModel(), nullptr))
{
    // The owner is set before the members are copied in, so the list already knows its group when
    // they arrive. The members are copies, and the source group keeps its own.
    pSub->SetOwnerObj(this);
    pSub->CopyObjects(*r.pSub);
}

QdrObjGroup::~QdrObjGroup()
{
    pSub.reset();
}

QdrObject* QdrObjGroup::Clone() const
{
    return new QdrObjGroup(*this);
}

// The members go along with the group: the item sets of all of them have to end up in the new
// model's pool.
void QdrObjGroup::SetModel(QdrModel* model)
{
    QdrObject::SetModel(model);
    pSub->SetModel(model);
}

void QdrObjGroup::SetPage(QdrPage* page)
{
    QdrObject::SetPage(page);
    pSub->SetPage(page);
}

// Computed anew from the members on every call, so it cannot go stale when a member changes by
// itself. The result refers to aBound, which the next call overwrites.
const Rectangle& QdrObjGroup::GetCurrentBoundRect() const
{
    aBound = pSub->GetAllObjBoundRect();
    return aBound;
}

namespace
{
// A group's frame is its members': it keeps theirs, in their order.
struct QdrGroupGeoData : QdrObjGeoData
{
    std::vector<std::unique_ptr<QdrObjGeoData>> aMembers;
};
} // namespace

QdrObjGeoData* QdrObjGroup::GetGeoData() const
{
    auto* pGeo = new QdrGroupGeoData;
    // Only the common part is assigned; aMembers is filled below. The unique_ptr frees the
    // temporary snapshot, which the base method hands over to its caller.
    static_cast<QdrObjGeoData&>(*pGeo) = *std::unique_ptr<QdrObjGeoData>(QdrObject::GetGeoData());
    // GetGeoData is virtual, so a group inside this group saves its own members in turn.
    for (sal_uInt32 i = 0; i < pSub->GetObjCount(); ++i)
        pGeo->aMembers.emplace_back(pSub->GetObj(i)->GetGeoData());
    return pGeo;
}

void QdrObjGroup::SetGeoData(const QdrObjGeoData& rGeo)
{
    // The member data fit only if they are from a group and their number matches, since they are
    // matched by position. Otherwise the common data are applied alone, and the members are merely
    // moved and scaled into the frame.
    const auto* pGroup = dynamic_cast<const QdrGroupGeoData*>(&rGeo);
    if (!pGroup || pGroup->aMembers.size() != pSub->GetObjCount())
    {
        QdrObject::SetGeoData(rGeo);
        return;
    }
    // The frame alone only scales the members back; their own data make them exact.
    QdrObject::SetGeoData(rGeo);
    for (sal_uInt32 i = 0; i < pSub->GetObjCount(); ++i)
    {
        QdrObject* pMember = pSub->GetObj(i);
        pMember->SetGeoData(*pGroup->aMembers[i]);
        // SetGeoData marks nothing as changed, so each member is marked here, which also refreshes
        // its last bounds.
        pMember->SetChanged();
    }
}

// Brings the group to a new frame by changing its members: first a move to the new top left
// corner, then scaling about that corner, which therefore stays put. From 0 to 99 into 50 to 249,
// the members move by 50 and are then scaled by 200/100 about 50.
void QdrObjGroup::NbcSetLogicRect(const Rectangle& rect)
{
    const Rectangle old = GetCurrentBoundRect();
    // An empty group has no bounds to scale from and would give a fraction with denominator 0,
    // while an empty target would crush the members.
    if (old.IsEmpty() || rect.IsEmpty())
        return;
    NbcMove(Size(rect.Left() - old.Left(), rect.Top() - old.Top()));
    NbcResize(rect.TopLeft(), Fraction(rect.GetWidth(), old.GetWidth()),
              Fraction(rect.GetHeight(), old.GetHeight()));
}

void QdrObjGroup::NbcMove(const Size& size)
{
    for (sal_uInt32 i = 0; i < pSub->GetObjCount(); ++i)
        pSub->GetObj(i)->NbcMove(size);
}

// Every member is scaled about the same point, so the gaps between the members scale together with
// the members.
void QdrObjGroup::NbcResize(const Point& ref, const Fraction& xFact, const Fraction& yFact)
{
    for (sal_uInt32 i = 0; i < pSub->GetObjCount(); ++i)
        pSub->GetObj(i)->NbcResize(ref, xFact, yFact);
}

void QdrObjGroup::NbcSetLayer(QdrLayerID layer)
{
    QdrObject::NbcSetLayer(layer);
    for (sal_uInt32 i = 0; i < pSub->GetObjCount(); ++i)
        pSub->GetObj(i)->NbcSetLayer(layer);
}

// A hit on any member counts as a hit on the whole group, so the group is returned and not the
// member. Layers are tested member by member; the group's own layer is not looked at.
QdrObject* QdrObjGroup::CheckHit(const Point& pnt, sal_uInt16 tol,
                                 const SetOfByte* visibleLayers) const
{
    for (sal_uInt32 i = pSub->GetObjCount(); i > 0; --i)
        if (pSub->GetObj(i - 1)->CheckHit(pnt, tol, visibleLayers))
            return const_cast<QdrObjGroup*>(this);
    return nullptr;
}

// ---- text objects and rectangles

QdrTextObj::QdrTextObj(QdrObjKind textKind) : meTextKind(textKind) {}
QdrTextObj::QdrTextObj(QdrObjKind textKind, const Rectangle& rect) : meTextKind(textKind)
{
    aRect = rect;
    aRect.Justify();
}
// The text is copied deeply, as both objects delete their own.
QdrTextObj::QdrTextObj(const QdrTextObj& r)
    : QdrAttrObj(r), meTextKind(r.meTextKind), mnRotateAngle(r.mnRotateAngle),
      mpText(r.mpText ? new OutlinerParaObject(*r.mpText) : nullptr), mbTextFrame(r.mbTextFrame)
{
}
QdrTextObj::~QdrTextObj() = default;

QdrObject* QdrTextObj::Clone() const
{
    return new QdrTextObj(*this);
}

// Two or more paragraphs count as text even if all are empty, since the paragraph break itself is
// content. A single empty paragraph does not.
bool QdrTextObj::HasText() const
{
    if (!mpText)
        return false;
    const EditTextObject& t = mpText->GetTextObject();
    const sal_uInt16 n = t.GetParagraphCount();
    return n > 1 || (n == 1 && !t.GetText(0).isEmpty());
}

void QdrTextObj::ReformatText()
{
    BroadcastObjectChange();
}

// The static_cast relies on the pool keeping a boolean item under this id. The value may come from
// the object, its style or the pool default.
bool QdrTextObj::IsAutoGrowHeight() const
{
    return static_cast<const QfxBoolItem&>(GetMergedItem(QDRATTR_TEXT_AUTOGROWHEIGHT)).GetValue();
}

void QdrTextObj::SetAutoGrowHeight(bool on)
{
    SetMergedItem(QdrTextAutoGrowHeightItem(on));
}

bool QdrTextObj::IsAutoGrowWidth() const
{
    return static_cast<const QfxBoolItem&>(GetMergedItem(QDRATTR_TEXT_AUTOGROWWIDTH)).GetValue();
}

namespace
{
long metricItem(const QdrObject& obj, sal_uInt16 which)
{
    return long(static_cast<const QfxInt32Item&>(obj.GetMergedItem(which)).GetValue());
}

// A side's new extent: the text's, within the minimum and (when set) the maximum.
long grownExtent(long text, long minimum, long maximum)
{
    // Never less than one unit, so a frame cannot become empty. A maximum of 0 means none is set,
    // and a minimum above the maximum wins: text 500, minimum 300 and maximum 400 give 400, while
    // a maximum of 200 gives 300.
    long extent = std::max({text, minimum, 1L});
    if (maximum > 0)
        extent = std::min(extent, std::max(maximum, minimum));
    return extent;
}

// Which edge of a side stays where it is when the side takes its new extent.
enum class GrowFrom
{
    Start,
    Centre,
    End
};

// Takes a side to its new extent and keeps one edge or the centre in place. For 100 to 199 and an
// extent of 140 the side grows by 40: Start gives 100 to 239, Centre 80 to 219, End 60 to 199. A
// smaller extent makes grow negative and shrinks the side the same way.
void placeSide(long& start, long& end, long extent, GrowFrom from)
{
    const long grow = extent - (end - start + 1);
    if (from == GrowFrom::End)
        start -= grow;
    else if (from == GrowFrom::Centre)
        start -= grow / 2;
    end = start + extent - 1;
}
} // namespace

Rectangle QdrTextObj::GetAutoGrowRect(OutputDevice& rRef, const OutlinerParaObject* pText) const
{
    // Without text a single empty paragraph is measured instead, so that the frame still gets the
    // height of an empty line.
    EditTextObject empty;
    empty.paras().emplace_back();
    const OutlinerParaObject emptyText(empty);
    const OutlinerParaObject& text = pText ? *pText : emptyText;
    // The frame holds the text and its distances round it.
    const long nLeft = metricItem(*this, QDRATTR_TEXT_LEFTDIST);
    const long nRight = metricItem(*this, QDRATTR_TEXT_RIGHTDIST);
    const long nUpper = metricItem(*this, QDRATTR_TEXT_UPPERDIST);
    const long nLower = metricItem(*this, QDRATTR_TEXT_LOWERDIST);
    const bool bVertical = text.IsVertical();
    const long nAlongDist = bVertical ? nUpper + nLower : nLeft + nRight;
    return GetAutoGrowRect(
        [&](long nWidth)
        {
            // The lines get the frame's length less the distances, which are added to the measured
            // size again below. A length of 1000 with distances of 250 on both sides leaves 500.
            // At least 1 remains in a frame smaller than its distances, whereas 0, from a maximum
            // that is not set, is passed on unchanged.
            const long nAlong = nWidth > 0 ? std::max(1L, nWidth - nAlongDist) : nWidth;
            const Size aText = QdrGetTextSize(rRef, *this, text, nAlong);
            return Size(aText.Width() + nLeft + nRight, aText.Height() + nUpper + nLower);
        });
}

// Works out the frame for the measured text and changes nothing in the object. Unlike
// growFrameToText it may also return a smaller rectangle, down to the minimum sizes.
Rectangle QdrTextObj::GetAutoGrowRect(const std::function<Size(long nWidth)>& rMeasure) const
{
    Rectangle rect(aRect);
    const bool height = IsAutoGrowHeight(), width = IsAutoGrowWidth();
    if (!IsTextFrame() || (!height && !width) || rect.IsEmpty())
        return rect;
    // Text that is fitted to the frame adapts to the frame's size, so the frame must not adapt to
    // the text in turn.
    if (static_cast<const QfxEnumItem&>(GetMergedItem(QDRATTR_TEXT_FITTOSIZE)).GetValue() !=
        QDRTEXTFIT_NONE)
        return rect;
    // The measure lays the text out in lines of the length given: along the width, or down the
    // height for vertical text.
    const auto growWidth = [&](long nAlong)
    {
        const long maxWidth = metricItem(*this, QDRATTR_TEXT_MAXFRAMEWIDTH);
        const auto adjust = QdrTextHorzAdjust(
            static_cast<const QfxEnumItem&>(GetMergedItem(QDRATTR_TEXT_HORZADJUST)).GetValue());
        placeSide(rect.Left(), rect.Right(),
                  grownExtent(rMeasure(nAlong).Width(),
                              metricItem(*this, QDRATTR_TEXT_MINFRAMEWIDTH), maxWidth),
                  adjust == QDRTEXTHORZADJUST_RIGHT    ? GrowFrom::End
                  : adjust == QDRTEXTHORZADJUST_CENTER ? GrowFrom::Centre
                                                       : GrowFrom::Start);
    };
    const auto growHeight = [&](long nAlong)
    {
        const auto adjust = QdrTextVertAdjust(
            static_cast<const QfxEnumItem&>(GetMergedItem(QDRATTR_TEXT_VERTADJUST)).GetValue());
        placeSide(rect.Top(), rect.Bottom(),
                  grownExtent(rMeasure(nAlong).Height(),
                              metricItem(*this, QDRATTR_TEXT_MINFRAMEHEIGHT),
                              metricItem(*this, QDRATTR_TEXT_MAXFRAMEHEIGHT)),
                  adjust == QDRTEXTVERTADJUST_BOTTOM   ? GrowFrom::End
                  : adjust == QDRTEXTVERTADJUST_CENTER ? GrowFrom::Centre
                                                       : GrowFrom::Start);
    };
    // A frame that grows along its lines breaks them only at its maximum size there.
    if (IsVerticalWriting())
    {
        // Vertical lines run down the height, so the height comes first and the width then follows
        // from the lines broken at the new height.
        if (height)
            growHeight(metricItem(*this, QDRATTR_TEXT_MAXFRAMEHEIGHT));
        if (width)
            growWidth(rect.GetHeight());
        return rect;
    }
    // Horizontal lines run along the width, so the width must be settled before the height.
    // Measured the other way round, the height would belong to line breaks of the old width.
    if (width)
        growWidth(metricItem(*this, QDRATTR_TEXT_MAXFRAMEWIDTH));
    if (height)
        growHeight(rect.GetWidth());
    return rect;
}

void QdrTextObj::NbcSetOutlinerParaObject(OutlinerParaObject* text)
{
    mpText.reset(text);
}

// There is only one text, at index 0. The method owns what it is given, so text for another index
// is deleted.
void QdrTextObj::setText(sal_Int32 index, OutlinerParaObject* text)
{
    if (index == 0)
        SetOutlinerParaObject(text);
    else
        delete text;
}

bool QdrTextObj::IsVerticalWriting() const
{
    return mpText && mpText->IsVertical();
}
void QdrTextObj::SetVerticalWriting(bool vertical)
{
    // The direction is kept in the text, so an object without one gets an empty paragraph to hold
    // it. For horizontal writing none is needed, as no text already counts as horizontal.
    if (!mpText && vertical)
    {
        EditTextObject empty;
        empty.paras().emplace_back();
        mpText.reset(new OutlinerParaObject(empty));
    }
    if (mpText)
        mpText->SetVertical(vertical);
    // Keeps the attribute in step with the text. The item is put directly and not through
    // SetMergedItem, which would call back into this method and broadcast. If the call came from a
    // change to vertical mode, the values agree and nothing is put.
    if (writingModeOf(*this) != (vertical ? 2 : 0))
        ownItemSet().Put(QvxWritingModeItem(vertical ? 2 : 0));
}

QdrRectObj::QdrRectObj() : QdrTextObj(OBJ_TEXT)
{
    meTextKind = OBJ_RECT;
}
QdrRectObj::QdrRectObj(const Rectangle& rect) : QdrTextObj(OBJ_RECT, rect) {}
QdrRectObj::QdrRectObj(QdrObjKind textKind, const Rectangle& rect) : QdrTextObj(textKind, rect)
{
    SetTextFrame(true);
}
QdrObject* QdrRectObj::Clone() const
{
    return new QdrRectObj(*this);
}
// The text kind counts only for text frames; any other object of this class is reported as a
// rectangle, whatever meTextKind says.
sal_uInt16 QdrRectObj::GetObjIdentifier() const
{
    return IsTextFrame() ? sal_uInt16(meTextKind) : sal_uInt16(OBJ_RECT);
}

// ---- graphic objects

QdrGrafObj::QdrGrafObj() : QdrRectObj(Rectangle()) {}
QdrGrafObj::QdrGrafObj(const Graphic& graphic) : QdrRectObj(Rectangle()), maGraphic(graphic) {}
QdrGrafObj::QdrGrafObj(const Graphic& graphic, const Rectangle& rect)
    : QdrRectObj(rect), maGraphic(graphic)
{
}
QdrObject* QdrGrafObj::Clone() const
{
    return new QdrGrafObj(*this);
}

void QdrGrafObj::SetGraphic(const Graphic& graphic)
{
    maGraphic = graphic;
    SetChanged();
    BroadcastObjectChange();
}

// Only stores the names. It loads nothing, leaves the present graphic in place and does not
// broadcast.
void QdrGrafObj::SetGraphicLink(const rtl::OUString& fileName, const rtl::OUString& filterName)
{
    maFileName = fileName;
    maFilterName = filterName;
}

void QdrGrafObj::ReleaseGraphicLink()
{
    maFileName = rtl::OUString();
    maFilterName = rtl::OUString();
}

// Fits the graphic into a rectangle, keeps its proportions and centres it. An object without a
// size starts from the full rectangle. With shrinkOnly, a graphic that already fits keeps its size
// and is only centred.
void QdrGrafObj::AdjustToMaxRect(const Rectangle& maxRect, bool shrinkOnly)
{
    if (maxRect.IsEmpty())
        return;
    Rectangle r = GetLogicRect();
    long w = r.IsEmpty() ? maxRect.GetWidth() : r.GetWidth();
    long h = r.IsEmpty() ? maxRect.GetHeight() : r.GetHeight();
    const long maxW = maxRect.GetWidth();
    const long maxH = maxRect.GetHeight();
    if (w > 0 && h > 0 && (!shrinkOnly || w > maxW || h > maxH))
    {
        // the larger of the two ratios decides, so both sides fit
        if (w * maxH > h * maxW)
        {
            // The width is the tighter side. A graphic of 400 by 100 in 200 by 200 compares 80000
            // with 20000, so the height becomes 100 * 200 / 400 = 50 and the width 200. It is then
            // placed 75 below the top.
            h = long(std::lround(double(h) * double(maxW) / double(w)));
            w = maxW;
        }
        else
        {
            w = long(std::lround(double(w) * double(maxH) / double(h)));
            h = maxH;
        }
    }
    // A very flat or narrow graphic can round to 0 on its short side, which would make the
    // rectangle empty.
    w = std::max(1L, w);
    h = std::max(1L, h);
    const Point pos(maxRect.Left() + (maxW - w) / 2, maxRect.Top() + (maxH - h) / 2);
    SetLogicRect(Rectangle(pos, Size(w, h)));
}

// ---- OLE objects

namespace qdr
{
// Opens the folder of replacement pictures for reading, but only if it holds a stream of the given
// name. Folder and stream are looked up before use, so a missing one gives an empty reference.
// Exceptions of the storage pass through to the caller.
orv::Reference<com::tav::quor::embed::XStorage>
ReplacementFolderWith(const orv::Reference<com::tav::quor::embed::XStorage>& xStorage,
                      const rtl::OUString& rName)
{
    namespace embed = com::tav::quor::embed;
    static constexpr const char16_t* FOLDER = comphelper::OBJECT_REPLACEMENTS;
    if (!xStorage.is() || !xStorage->hasByName(FOLDER) || !xStorage->isStorageElement(FOLDER))
        return {};
    orv::Reference<embed::XStorage> xFolder =
        xStorage->openStorageElement(FOLDER, embed::ElementModes::READ);
    if (!xFolder.is() || !xFolder->hasByName(rName) || !xFolder->isStreamElement(rName))
        return {};
    return xFolder;
}
} // namespace qdr

namespace
{
// A copy or a move of an embedded object takes its replacement picture along.
void copyReplacement(comphelper::IEmbeddedHelper& rFrom, const rtl::OUString& rFromName,
                     comphelper::IEmbeddedHelper& rTo, const rtl::OUString& rToName)
{
    namespace embed = com::tav::quor::embed;
    try
    {
        const orv::Reference<embed::XStorage> xSource =
            qdr::ReplacementFolderWith(rFrom.getStorage(), rFromName);
        const orv::Reference<embed::XStorage> xTo = rTo.getStorage();
        if (!xSource.is() || !xTo.is())
            return;
        // The names may differ, because the target container can have given the object another
        // name than it had in the source.
        comphelper::CopyStreamElement(xSource, rFromName,
                                      xTo->openStorageElement(comphelper::OBJECT_REPLACEMENTS,
                                                              embed::ElementModes::READWRITE),
                                      rToName);
    }
    catch (const orv::Exception&)
    {
        // the copy shows no picture where the object cannot run; its data is whole
        cppo::logDroppedException();
    }
}
} // namespace

// Visits the embedded objects of all pages and then of all master pages, including those inside
// groups at any depth. Missing pages are passed over.
void QdrForEachOle2Obj(const QdrModel& rModel, const std::function<void(QdrOle2Obj&)>& rDo)
{
    const auto eachOn = [&](const QdrPage* pPage)
    {
        if (!pPage)
            return;
        QdrObjListIter aIter(*pPage, IM_DEEPNOGROUPS);
        // Another inventor may use the same identifier for a class of its own, so both have to
        // match before the static_cast is valid.
        while (QdrObject* pObj = aIter.Next())
            if (pObj->GetObjInventor() == QdrInventor && pObj->GetObjIdentifier() == OBJ_OLE2)
                rDo(static_cast<QdrOle2Obj&>(*pObj));
    };
    for (sal_uInt16 i = 0; i < rModel.GetPageCount(); ++i)
        eachOn(rModel.GetPage(i));
    for (sal_uInt16 i = 0; i < rModel.GetMasterPageCount(); ++i)
        eachOn(rModel.GetMasterPage(i));
}

QdrOle2Obj::QdrOle2Obj(bool frameDoNotUse) : QdrRectObj(Rectangle()), mbFrame(frameDoNotUse) {}
QdrOle2Obj::QdrOle2Obj(const rtl::OUString& persistName, const Rectangle& rect, bool frameDoNotUse)
    : QdrRectObj(rect), maPersistName(persistName), mbFrame(frameDoNotUse)
{
}
// The model has already been copied by the base class, so GetModel gives the source's model and
// the data are copied within its container. In a model without a container only the name is taken,
// not mxObjRef.
QdrOle2Obj::QdrOle2Obj(const QdrOle2Obj& r)
    : QdrRectObj(r), maPersistName(r.maPersistName), maProgName(r.maProgName), mnAspect(r.mnAspect),
      mbFrame(r.mbFrame), maOrigSize(r.maOrigSize)
{
    // Without a container (a model of names only, as the presentation's) the copy keeps the
    // name, as it always did. With one, two drawing objects never share one embedded object or
    // its entry: the copy names an object only when it got its own copy of the data.
    comphelper::IEmbeddedHelper* pPersist = GetModel() ? GetModel()->GetPersist() : nullptr;
    if (!pPersist)
        return;
    maPersistName = rtl::OUString();
    if (!r.mxObjRef.is())
        return;
    try
    {
        rtl::OUString aName;
        mxObjRef =
            pPersist->getEmbeddedObjectContainer().CopyAndGetEmbeddedObject(r.mxObjRef, aName);
        if (mxObjRef.is())
        {
            maPersistName = aName;
            // The container made the copy and holds it already, so a later Connect must not insert
            // it a second time.
            mbConnected = true;
            copyReplacement(*pPersist, r.maPersistName, *pPersist, aName);
        }
    }
    catch (const com::tav::quor::orv::Exception&)
    {
        // a copy that cannot get its data has no object
        mxObjRef.clear();
    }
}
QdrObject* QdrOle2Obj::Clone() const
{
    return new QdrOle2Obj(*this);
}
// Takes the embedded object from the old model's container to the new one's. Connect and
// Disconnect both work on the container of the current model, so they run once before the base
// class switches the model, and Connect again after it.
void QdrOle2Obj::SetModel(QdrModel* model)
{
    QdrModel* pOld = GetModel();
    if (model == pOld)
        return;
    maReplacementCache = ReplacementCache();
    comphelper::IEmbeddedHelper* pOldPersist = pOld ? pOld->GetPersist() : nullptr;
    comphelper::IEmbeddedHelper* pNewPersist = model ? model->GetPersist() : nullptr;
    // Two models can share one container. The entry is then valid in both, and nothing has to be
    // moved.
    const bool bMove =
        pOldPersist && pNewPersist &&
        &pOldPersist->getEmbeddedObjectContainer() != &pNewPersist->getEmbeddedObjectContainer();
    // Kept because Connect may put another name into maPersistName, while the picture in the old
    // storage is still found under this one.
    const rtl::OUString aOldName = maPersistName;
    if (bMove)
    {
        // an object known only by name takes its data from the old container first
        Connect();
        Disconnect();
    }
    QdrRectObj::SetModel(model);
    // The reference in mxObjRef holds the object between the two containers. If it is empty, the
    // old container had nothing under the name and there is nothing to insert.
    if (!bMove || !mxObjRef.is())
        return;
    Connect();
    if (mbConnected)
        copyReplacement(*pOldPersist, aOldName, *pNewPersist, maPersistName);
}
void QdrOle2Obj::SetPersistName(const rtl::OUString& name)
{
    maPersistName = name;
    // The cached picture belongs to the object of the old name.
    maReplacementCache = ReplacementCache();
    QdrObjList::NamesChanged();
}
// Ties the object to the container of its model, in one of two directions: with only a name it
// fetches the object, and with an object it inserts it. Without a container, or when already
// connected, it does nothing.
void QdrOle2Obj::Connect()
{
    comphelper::IEmbeddedHelper* pPersist = GetModel() ? GetModel()->GetPersist() : nullptr;
    if (!pPersist || mbConnected)
        return;
    comphelper::EmbeddedObjectContainer& rContainer = pPersist->getEmbeddedObjectContainer();
    if (!mxObjRef.is())
    {
        if (!maPersistName.isEmpty())
            mxObjRef = rContainer.GetEmbeddedObject(maPersistName);
        // An empty or unknown name leaves the object unconnected, so a later call tries again.
        mbConnected = mxObjRef.is();
        return;
    }
    rtl::OUString aName = maPersistName;
    // The container may change aName, for instance if the name is taken, so the result is stored
    // back. If the insertion fails, name and state stay as they were.
    if (rContainer.InsertEmbeddedObject(mxObjRef, aName))
    {
        if (aName != maPersistName)
            QdrObjList::NamesChanged();
        maPersistName = aName;
        mbConnected = true;
    }
}
// Removes the entry from the container but keeps both name and reference, so that Connect can
// insert the object again, also into another model's container.
void QdrOle2Obj::Disconnect()
{
    comphelper::IEmbeddedHelper* pPersist = GetModel() ? GetModel()->GetPersist() : nullptr;
    if (!pPersist || !mbConnected)
        return;
    pPersist->getEmbeddedObjectContainer().RemoveEmbeddedObject(maPersistName);
    mbConnected = false;
}
bool QdrOle2Obj::IsChart() const
{
    return maProgName.equalsIgnoreAsciiCase(u"StarChart");
}

// ---- page objects

QdrPageObj::QdrPageObj(QdrPage* referencedPage) : mxPage(referencedPage) {}
QdrPageObj::QdrPageObj(const Rectangle& rect, QdrPage* referencedPage) : mxPage(referencedPage)
{
    aRect = rect;
    aRect.Justify();
}
QdrObject* QdrPageObj::Clone() const
{
    return new QdrPageObj(*this);
}
// The rectangle stays as it is, so the change is marked and broadcast but no user call is sent.
void QdrPageObj::SetReferencedPage(QdrPage* page)
{
    mxPage.reset(page);
    SetChanged();
    BroadcastObjectChange();
}
