// The 3D attributes beyond plain numbers and flags: the lights' directions and the values
// the shading and the textures choose between (itemids.hxx names their which-ids).

#pragma once

#include <basegfx/point/b3dpoint.hxx>
#include <itemstore/poolitem.hxx>

/** The number of lights a scene has. */
inline constexpr sal_uInt16 E3D_LIGHT_COUNT = 8;

/** How a scene's faces are shaded (QDRATTR_3DSCENE_SHADE_MODE). */
enum E3dShadeMode : sal_uInt16
{
    E3D_SHADE_FLAT = 0,
    E3D_SHADE_PHONG = 1,
    E3D_SHADE_GOURAUD = 2,
    E3D_SHADE_DRAFT = 3
};

/** How a texture is laid onto a body along one of its axes. */
enum E3dTextureProjection : sal_uInt16
{
    E3D_TEXPROJ_OBJECT = 0,   // the body's own mapping
    E3D_TEXPROJ_PARALLEL = 1, // straight across the body's extent
    E3D_TEXPROJ_SPHERE = 2    // around and from pole to pole
};

/** What of the texture is taken. */
enum E3dTextureKind : sal_uInt16
{
    E3D_TEXKIND_LUMINANCE = 0, // its brightness, as grey
    E3D_TEXKIND_INTENSITY = 1, // its brightness, as grey
    E3D_TEXKIND_COLOR = 2      // its colours
};

/** How the texture meets the body's lit colour. */
enum E3dTextureMode : sal_uInt16
{
    E3D_TEXMODE_REPLACE = 0,  // the texture alone, unlit
    E3D_TEXMODE_MODULATE = 1, // the lit colour times the texture
    E3D_TEXMODE_BLEND = 2     // the lit colour turned towards white where the texture is bright
};

/** A 3D vector (a light's direction). */
class QvxB3DVectorItem : public QfxPoolItem
{
public:
    TYPEINFO_OVERRIDE();
    explicit QvxB3DVectorItem(sal_uInt16 which = 0,
                              const basegfx::B3DPoint& rValue = basegfx::B3DPoint())
        : QfxPoolItem(which), maValue(rValue)
    {
    }

    const basegfx::B3DPoint& GetValue() const { return maValue; }
    void SetValue(const basegfx::B3DPoint& r) { maValue = r; }

    bool operator==(const QfxPoolItem& r) const override;
    QfxPoolItem* Clone(QfxItemPool* pool = nullptr) const override;

private:
    basegfx::B3DPoint maValue;
};
