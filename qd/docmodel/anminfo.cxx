#include <docmodel/anminfo.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>

QdAnimationInfo::QdAnimationInfo() : QdrObjUserData(QD_UDINVENTOR, QD_ANIMATIONINFO_ID, 0) {}

QdAnimationInfo::QdAnimationInfo(const QdAnimationInfo& rSource)
    : QdrObjUserData(rSource), m_ePresObjKind(0),
      m_eEffect(rSource.m_eEffect == QD_EFFECT_PATH ? 0 : rSource.m_eEffect),
      m_eTextEffect(rSource.m_eTextEffect), m_eSpeed(rSource.m_eSpeed),
      m_bActive(rSource.m_bActive), m_bDimPrevious(rSource.m_bDimPrevious),
      m_bIsAnimation(rSource.m_bIsAnimation), m_bDimHide(rSource.m_bDimHide),
      m_aTransparentColor(rSource.m_aTransparentColor), m_aDimColor(rSource.m_aDimColor),
      m_aSoundFile(rSource.m_aSoundFile), m_bSoundOn(rSource.m_bSoundOn),
      m_bPlayFull(rSource.m_bPlayFull), m_pPathObj(nullptr), m_eClickAction(rSource.m_eClickAction),
      m_eSecondEffect(rSource.m_eSecondEffect), m_eSecondSpeed(rSource.m_eSecondSpeed),
      m_aSecondSoundFile(rSource.m_aSecondSoundFile), m_bSecondSoundOn(rSource.m_bSecondSoundOn),
      m_bSecondPlayFull(rSource.m_bSecondPlayFull), m_aBookmark(rSource.m_aBookmark),
      m_nVerb(rSource.m_nVerb), m_nPresOrder(-1)
{
}

QdAnimationInfo::~QdAnimationInfo() = default;

QdrObjUserData* QdAnimationInfo::Clone(QdrObject*) const
{
    return new QdAnimationInfo(*this);
}

QdIMapInfo::QdIMapInfo() : QdrObjUserData(QD_UDINVENTOR, QD_IMAPINFO_ID, 0) {}

QdIMapInfo::QdIMapInfo(const ImageMap& rMap)
    : QdrObjUserData(QD_UDINVENTOR, QD_IMAPINFO_ID, 0), m_aImageMap(rMap)
{
}

QdIMapInfo::QdIMapInfo(const QdIMapInfo& rSource)
    : QdrObjUserData(rSource), QfxListener(), m_aImageMap(rSource.m_aImageMap)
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
    auto* pInfo = new QdAnimationInfo;
    pObj->AppendUserData(pInfo);
    return pInfo;
}

QdAnimationInfo* GetAnimationInfoIfAny(QdrObject* pObj)
{
    return pObj ? FindAnimationInfo(pObj, false) : nullptr;
}

QdIMapInfo* FindImageMapInfo(QdrObject* pObj)
{
    if (!pObj)
        return nullptr;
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
    if (!pInfo || pObj->GetObjInventor() != QdrInventor)
        return nullptr;
    // The drawing layer keeps no rotation, mirroring or shear yet, so the point needs no
    // turning back before it is made relative to the object.
    const Rectangle& rRect = pObj->GetLogicRect();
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
    const Point aRelPoint(rPoint.X() - rRect.Left(), rPoint.Y() - rRect.Top());
    IMapObject* pHit = pInfo->GetImageMap().GetHitIMapObject(aSize, rRect.GetSize(), aRelPoint);
    return pHit && pHit->IsActive() ? pHit : nullptr;
}

namespace
{
long MakeUserData(void*, void* pCaller)
{
    auto* pFactory = static_cast<QdrObjFactory*>(pCaller);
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
    QdrObjFactory::RemoveMakeUserDataHdl(Link(nullptr, &MakeUserData));
}
} // namespace qd
