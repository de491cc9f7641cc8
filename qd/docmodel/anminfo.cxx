// The module's records on drawing objects: the animation and image-map records made, cloned and
// found on an object, and the image-map area hit at a point.

#include <docmodel/anminfo.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>

// Two kinds of record hang on a drawing object as user data and are told apart by inventor and
// identifier. The find functions walk the object's entries and return a pointer to the record held
// there, so changes made through it act on the object directly. Hit testing builds on the
// image-map lookup and needs the object's original and current size. When the drawing layer asks
// for a record by inventor and identifier, the registered maker supplies an empty one.
QdAnimationInfo::QdAnimationInfo() : QdrObjUserData(QD_UDINVENTOR, QD_ANIMATIONINFO_ID, 0) {}

// The base copy carries over inventor and identifier, so the copy is found like its source. A
// source with effect 23 yields effect 0, while the second effect is taken unchanged.
QdAnimationInfo::QdAnimationInfo(const QdAnimationInfo& rSource)
    : QdrObjUserData(rSource), mePresObjKind(0),
      meEffect(rSource.meEffect == QD_EFFECT_PATH ? 0 : rSource.meEffect),
      meTextEffect(rSource.meTextEffect), meSpeed(rSource.meSpeed), mbActive(rSource.mbActive),
      mbDimPrevious(rSource.mbDimPrevious), mbIsAnimation(rSource.mbIsAnimation),
      mbDimHide(rSource.mbDimHide), maTransparentColor(rSource.maTransparentColor),
      maDimColor(rSource.maDimColor), maSoundFile(rSource.maSoundFile),
      mbSoundOn(rSource.mbSoundOn), mbPlayFull(rSource.mbPlayFull), mpPathObj(nullptr),
      meClickAction(rSource.meClickAction), meSecondEffect(rSource.meSecondEffect),
      meSecondSpeed(rSource.meSecondSpeed), maSecondSoundFile(rSource.maSecondSoundFile),
      mbSecondSoundOn(rSource.mbSecondSoundOn), mbSecondPlayFull(rSource.mbSecondPlayFull),
      maBookmark(rSource.maBookmark), mnVerb(rSource.mnVerb), mnPresOrder(-1)
{
}

QdAnimationInfo::~QdAnimationInfo() = default;

QdrObjUserData* QdAnimationInfo::Clone(QdrObject*) const
{
    return new QdAnimationInfo(*this);
}

QdIMapInfo::QdIMapInfo() : QdrObjUserData(QD_UDINVENTOR, QD_IMAPINFO_ID, 0) {}

QdIMapInfo::QdIMapInfo(const ImageMap& rMap)
    : QdrObjUserData(QD_UDINVENTOR, QD_IMAPINFO_ID, 0), maImageMap(rMap)
{
}

// The listener base starts fresh, so the copy does not take over what the source listens to; just
// the image map is copied.
QdIMapInfo::QdIMapInfo(const QdIMapInfo& rSource)
    : QdrObjUserData(rSource), QfxListener(), maImageMap(rSource.maImageMap)
{
}

QdIMapInfo::~QdIMapInfo() = default;

QdrObjUserData* QdIMapInfo::Clone(QdrObject*) const
{
    return new QdIMapInfo(*this);
}

namespace qd
{
QdAnimationInfo* FindAnimationInfo(QdrObject* pObj, bool bCreate)
{
    if (!pObj)
        return nullptr;
    const sal_uInt16 nCount = pObj->GetUserDataCount();
    for (sal_uInt16 i = 0; i < nCount; ++i)
    {
        QdrObjUserData* pData = pObj->GetUserData(i);
        if (pData && pData->GetInventor() == QD_UDINVENTOR && pData->GetId() == QD_ANIMATIONINFO_ID)
        {
            if (auto* pInfo = dynamic_cast<QdAnimationInfo*>(pData))
                return pInfo;
            break;
        }
    }
    if (!bCreate)
        return nullptr;
    // The new record is attached to the object before it is returned. Callers share it with the
    // object and must not delete it.
    auto* pInfo = new QdAnimationInfo;
    pObj->AppendUserData(pInfo);
    return pInfo;
}

// For callers that merely look: the object's records are left as they are and null means there are
// no settings.
QdAnimationInfo* GetAnimationInfoIfAny(QdrObject* pObj)
{
    return pObj ? FindAnimationInfo(pObj, false) : nullptr;
}

QdIMapInfo* FindImageMapInfo(QdrObject* pObj)
{
    if (!pObj)
        return nullptr;
    // The loop runs to the end on purpose, so a later image-map entry replaces an earlier one;
    // FindAnimationInfo, in contrast, stops at the first match.
    QdIMapInfo* pFound = nullptr;
    const sal_uInt16 nCount = pObj->GetUserDataCount();
    for (sal_uInt16 i = 0; i < nCount; ++i)
    {
        QdrObjUserData* pData = pObj->GetUserData(i);
        if (pData && pData->GetInventor() == QD_UDINVENTOR && pData->GetId() == QD_IMAPINFO_ID)
            pFound = dynamic_cast<QdIMapInfo*>(pData);
    }
    return pFound;
}

IMapObject* GetHitImageMapObject(QdrObject* pObj, const Point& rPoint)
{
    QdIMapInfo* pInfo = FindImageMapInfo(pObj);
    // A null object also yields a null pInfo, so this order of tests protects the call on pObj.
    // The inventor must be checked before the identifiers below, as they have their meaning within
    // one inventor and decide an unchecked cast.
    if (!pInfo || pObj->GetObjInventor() != QdrInventor)
        return nullptr;
    // The drawing layer keeps no rotation, mirroring or shear yet, so the point needs no
    // turning back before it is made relative to the object.
    const Rectangle& rRect = pObj->GetLogicRect();
    // Holds the size of the content before any scaling on the page, in hundredths of a millimetre
    // for a graphic. Objects that are neither graphic nor embedded have no such size and end
    // without a hit.
    Size aSize;
    if (pObj->GetObjIdentifier() == OBJ_GRAF)
    {
        const Graphic& rGraphic = static_cast<QdrGrafObj*>(pObj)->GetGraphic();
        const MapMode aPrefMode = rGraphic.GetPrefMapMode();
        aSize = aPrefMode.GetMapUnit() == MAP_PIXEL
                    ? OutputDevice::LogicToLogic(rGraphic.GetPrefSize(), MapMode(MAP_PIXEL),
                                                 MapMode(MAP_100TH_MM))
                    : OutputDevice::LogicToLogic(rGraphic.GetPrefSize(), aPrefMode,
                                                 MapMode(MAP_100TH_MM));
    }
    else if (pObj->GetObjIdentifier() == OBJ_OLE2)
        aSize = static_cast<QdrOle2Obj*>(pObj)->GetOrigObjSize();
    else
        return nullptr;
    // Moves the point to the object's top left corner: with the left edge at 1000, a point at 1500
    // becomes 500. The hit test receives both sizes, so it can allow for an object drawn larger or
    // smaller than its content.
    const Point aRelPoint(rPoint.X() - rRect.Left(), rPoint.Y() - rRect.Top());
    IMapObject* pHit = pInfo->GetImageMap().GetHitIMapObject(aSize, rRect.GetSize(), aRelPoint);
    // An area that is switched off counts as no hit.
    return pHit && pHit->IsActive() ? pHit : nullptr;
}

namespace
{
// The answer goes back through the factory's pNewData; the return value is 0 in all cases.
long MakeUserData(void*, void* pCaller)
{
    auto* pFactory = static_cast<QdrObjFactory*>(pCaller);
    // Requests under another inventor leave pNewData untouched, as do unknown identifiers below.
    if (!pFactory || pFactory->nInventor != QD_UDINVENTOR)
        return 0;
    if (pFactory->nIdentifier == QD_ANIMATIONINFO_ID)
        pFactory->pNewData = new QdAnimationInfo;
    else if (pFactory->nIdentifier == QD_IMAPINFO_ID)
        pFactory->pNewData = new QdIMapInfo;
    return 0;
}
} // namespace

void InsertUserDataHandler()
{
    QdrObjFactory::InsertMakeUserDataHdl(Link(nullptr, &MakeUserData));
}
void RemoveUserDataHandler()
{
    // The Link is built from the same null instance and function as in InsertUserDataHandler, so
    // that it matches the registered one; the two must be changed together.
    QdrObjFactory::RemoveMakeUserDataHdl(Link(nullptr, &MakeUserData));
}
} // namespace qd
