// The module's records on drawing objects: the old-style animation and click-action settings
// (identifier 1) and the image-map record (identifier 2), both under the inventor "QDUD".
#pragma once

#include <basetools/link.hxx>
#include <itemstore/brdcst.hxx>
#include <rtl/ustring.hxx>
#include <sal/types.h>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdtypes.hxx>
#include <uitools/imap.hxx>

inline constexpr sal_uInt32 QD_UDINVENTOR = QdrMakeInventor('Q', 'D', 'U', 'D');
inline constexpr sal_uInt16 QD_ANIMATIONINFO_ID = 1;
inline constexpr sal_uInt16 QD_IMAPINFO_ID = 2;

/** The path effect: the object moves along the path object. */
inline constexpr sal_Int32 QD_EFFECT_PATH = 23;

class QdAnimationInfo : public QdrObjUserData
{
public:
    QdAnimationInfo();
    /** Copies the settings but neither the presentation object kind, the path object nor the
        order; the path effect becomes no effect, since the copy has no path. */
    QdAnimationInfo(const QdAnimationInfo& rSource);
    ~QdAnimationInfo() override;

    QdrObjUserData* Clone(QdrObject* pObj) const override;

    sal_Int32 mePresObjKind = 0;
    sal_Int32 meEffect = 0;
    sal_Int32 meTextEffect = 0;
    sal_Int32 meSpeed = 0;
    bool mbActive = true;
    bool mbDimPrevious = false;
    bool mbIsAnimation = false;
    bool mbDimHide = false;
    sal_uInt32 maTransparentColor = 0xff00ff;
    sal_uInt32 maDimColor = 0xc0c0c0;
    rtl::OUString maSoundFile;
    bool mbSoundOn = false;
    bool mbPlayFull = false;
    QdrObject* mpPathObj = nullptr;
    sal_Int32 meClickAction = 0;
    sal_Int32 meSecondEffect = 0;
    sal_Int32 meSecondSpeed = 0;
    rtl::OUString maSecondSoundFile;
    bool mbSecondSoundOn = false;
    bool mbSecondPlayFull = false;
    rtl::OUString maBookmark;
    sal_uInt16 mnVerb = 0;
    sal_Int32 mnPresOrder = -1;
};

/** The object's image map record. */
class QdIMapInfo : public QdrObjUserData, public QfxListener
{
public:
    QdIMapInfo();
    explicit QdIMapInfo(const ImageMap& rMap);
    QdIMapInfo(const QdIMapInfo& rSource);
    ~QdIMapInfo() override;

    QdrObjUserData* Clone(QdrObject* pObj) const override;

    void SetImageMap(const ImageMap& rMap) { maImageMap = rMap; }
    const ImageMap& GetImageMap() const { return maImageMap; }

private:
    ImageMap maImageMap;
};

namespace qd
{
/** The first "QDUD" entry with identifier 1 when it is an animation info; with create, a new
    default one appended to the object when there is none. */
QdAnimationInfo* FindAnimationInfo(QdrObject* pObj, bool bCreate);
QdAnimationInfo* GetAnimationInfoIfAny(QdrObject* pObj);
/** The last "QDUD" entry with identifier 2, or null. */
QdIMapInfo* FindImageMapInfo(QdrObject* pObj);
/** The active image-map area of a graphic or embedded object hit by the point (in the page's
    coordinates), or null. */
IMapObject* GetHitImageMapObject(QdrObject* pObj, const Point& rPoint);

/** Registers and removes the module's user-data maker with the drawing layer's factory. */
void InsertUserDataHandler();
void RemoveUserDataHandler();
} // namespace qd
