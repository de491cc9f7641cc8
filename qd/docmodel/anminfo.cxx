#include <anminfo.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/outdev.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdoole2.hxx>

QdAnimationInfo::QdAnimationInfo() : QdrObjUserData(QdUDInventor, QD_ANIMATIONINFO_ID, 0) {}

QdAnimationInfo::QdAnimationInfo(const QdAnimationInfo& r)
    : QdrObjUserData(r), mePresObjKind(0), meEffect(r.meEffect == QD_EFFECT_PATH ? 0 : r.meEffect),
      meTextEffect(r.meTextEffect), meSpeed(r.meSpeed), mbActive(r.mbActive),
      mbDimPrevious(r.mbDimPrevious), mbIsAnimation(r.mbIsAnimation), mbDimHide(r.mbDimHide),
      maTransparentColor(r.maTransparentColor), maDimColor(r.maDimColor),
      maSoundFile(r.maSoundFile), mbSoundOn(r.mbSoundOn), mbPlayFull(r.mbPlayFull),
      mpPathObj(nullptr), meClickAction(r.meClickAction), meSecondEffect(r.meSecondEffect),
      meSecondSpeed(r.meSecondSpeed), maSecondSoundFile(r.maSecondSoundFile),
      mbSecondSoundOn(r.mbSecondSoundOn), mbSecondPlayFull(r.mbSecondPlayFull),
      maBookmark(r.maBookmark), mnVerb(r.mnVerb), mnPresOrder(-1)
{
}

QdAnimationInfo::~QdAnimationInfo() = default;

QdrObjUserData* QdAnimationInfo::Clone(QdrObject*) const
{
    return new QdAnimationInfo(*this);
}

QdIMapInfo::QdIMapInfo() : QdrObjUserData(QdUDInventor, QD_IMAPINFO_ID, 0) {}

QdIMapInfo::QdIMapInfo(const ImageMap& map)
    : QdrObjUserData(QdUDInventor, QD_IMAPINFO_ID, 0), maImageMap(map)
{
}

QdIMapInfo::QdIMapInfo(const QdIMapInfo& r)
    : QdrObjUserData(r), QfxListener(), maImageMap(r.maImageMap)
{
}

QdIMapInfo::~QdIMapInfo() = default;

QdrObjUserData* QdIMapInfo::Clone(QdrObject*) const
{
    return new QdIMapInfo(*this);
}

namespace qd
{
QdAnimationInfo* FindAnimationInfo(QdrObject* obj, bool create)
{
    if (!obj)
        return nullptr;
    const sal_uInt16 count = obj->GetUserDataCount();
    for (sal_uInt16 i = 0; i < count; ++i)
    {
        QdrObjUserData* data = obj->GetUserData(i);
        if (data && data->GetInventor() == QdUDInventor && data->GetId() == QD_ANIMATIONINFO_ID)
        {
            if (auto* info = dynamic_cast<QdAnimationInfo*>(data))
                return info;
            break;
        }
    }
    if (!create)
        return nullptr;
    auto* info = new QdAnimationInfo;
    obj->AppendUserData(info);
    return info;
}

QdAnimationInfo* GetAnimationInfoIfAny(QdrObject* obj)
{
    return obj ? FindAnimationInfo(obj, false) : nullptr;
}

QdIMapInfo* FindImageMapInfo(QdrObject* obj)
{
    if (!obj)
        return nullptr;
    QdIMapInfo* found = nullptr;
    const sal_uInt16 count = obj->GetUserDataCount();
    for (sal_uInt16 i = 0; i < count; ++i)
    {
        QdrObjUserData* data = obj->GetUserData(i);
        if (data && data->GetInventor() == QdUDInventor && data->GetId() == QD_IMAPINFO_ID)
            found = dynamic_cast<QdIMapInfo*>(data);
    }
    return found;
}

IMapObject* GetHitImageMapObject(QdrObject* obj, const Point& point)
{
    QdIMapInfo* info = FindImageMapInfo(obj);
    if (!info || obj->GetObjInventor() != QdrInventor)
        return nullptr;
    // The drawing layer keeps no rotation, mirroring or shear yet, so the point needs no
    // turning back before it is made relative to the object.
    const Rectangle& rect = obj->GetLogicRect();
    Size size;
    if (obj->GetObjIdentifier() == OBJ_GRAF)
    {
        const Graphic& graphic = static_cast<QdrGrafObj*>(obj)->GetGraphic();
        const MapMode prefMode = graphic.GetPrefMapMode();
        size = prefMode.GetMapUnit() == MAP_PIXEL
                   ? OutputDevice::LogicToLogic(graphic.GetPrefSize(), MapMode(MAP_PIXEL),
                                                MapMode(MAP_100TH_MM))
                   : OutputDevice::LogicToLogic(graphic.GetPrefSize(), prefMode,
                                                MapMode(MAP_100TH_MM));
    }
    else if (obj->GetObjIdentifier() == OBJ_OLE2)
        size = static_cast<QdrOle2Obj*>(obj)->GetOrigObjSize();
    else
        return nullptr;
    const Point relPoint(point.X() - rect.Left(), point.Y() - rect.Top());
    IMapObject* hit = info->GetImageMap().GetHitIMapObject(size, rect.GetSize(), relPoint);
    return hit && hit->IsActive() ? hit : nullptr;
}

namespace
{
long MakeUserData(void*, void* caller)
{
    auto* factory = static_cast<QdrObjFactory*>(caller);
    if (!factory || factory->nInventor != QdUDInventor)
        return 0;
    if (factory->nIdentifier == QD_ANIMATIONINFO_ID)
        factory->pNewData = new QdAnimationInfo;
    else if (factory->nIdentifier == QD_IMAPINFO_ID)
        factory->pNewData = new QdIMapInfo;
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
