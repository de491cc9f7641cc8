#pragma once

// The module's records on drawing objects: the old-style animation and click-action settings
// (identifier 1) and the image-map record (identifier 2), both under the inventor "QDUD".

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

    sal_Int32 m_ePresObjKind = 0;
    sal_Int32 m_eEffect = 0;
    sal_Int32 m_eTextEffect = 0;
    sal_Int32 m_eSpeed = 0;
    bool m_bActive = true;
    bool m_bDimPrevious = false;
    bool m_bIsAnimation = false;
    bool m_bDimHide = false;
    sal_uInt32 m_aTransparentColor = 0xff00ff;
    sal_uInt32 m_aDimColor = 0xc0c0c0;
    rtl::OUString m_aSoundFile;
    bool m_bSoundOn = false;
    bool m_bPlayFull = false;
    QdrObject* m_pPathObj = nullptr;
    sal_Int32 m_eClickAction = 0;
    sal_Int32 m_eSecondEffect = 0;
    sal_Int32 m_eSecondSpeed = 0;
    rtl::OUString m_aSecondSoundFile;
    bool m_bSecondSoundOn = false;
    bool m_bSecondPlayFull = false;
    rtl::OUString m_aBookmark;
    sal_uInt16 m_nVerb = 0;
    sal_Int32 m_nPresOrder = -1;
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

    void SetImageMap(const ImageMap& rMap) { m_aImageMap = rMap; }
    const ImageMap& GetImageMap() const { return m_aImageMap; }

private:
    ImageMap m_aImageMap;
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
