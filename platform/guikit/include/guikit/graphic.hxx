// A graphic: nothing, a bitmap (with or without transparency), an animation or a metafile,
// with a preferred size and map mode. Copies share their contents.

#pragma once

#include <basetools/gen.hxx>
#include <com/tav/quor/graphic/XGraphic.hxx>
#include <guikit/animate.hxx>
#include <guikit/bitmapex.hxx>
#include <orv/Reference.hxx>

#include <memory>

class GDIMetaFile;
class MapMode;
struct ImpGraphic;

enum GraphicType
{
    GRAPHIC_NONE = 0,
    GRAPHIC_BITMAP = 1,
    GRAPHIC_GDIMETAFILE = 2,
    GRAPHIC_DEFAULT = 3
};

class Graphic
{
public:
    Graphic();
    Graphic(const Bitmap& rBmp);
    Graphic(const BitmapEx& rBmpEx);
    Graphic(const Animation& rAnimation);
    Graphic(const GDIMetaFile& rMtf);
    /** The graphic behind a component made by GetXGraphic; empty for any other. */
    explicit Graphic(const com::tav::quor::orv::Reference<com::tav::quor::graphic::XGraphic>& x);
    Graphic(const Graphic& r);
    Graphic(Graphic&& r) noexcept;
    ~Graphic();
    Graphic& operator=(const Graphic& r);
    Graphic& operator=(Graphic&& r) noexcept;

    bool operator==(const Graphic& r) const;
    bool operator!=(const Graphic& r) const { return !(*this == r); }

    void Clear();
    GraphicType GetType() const;
    void SetDefaultType();
    bool IsSupportedGraphic() const;
    bool IsTransparent() const;
    bool IsAlpha() const;
    bool IsAnimated() const;

    /** The bitmap without transparency: the animation's replacement bitmap for an animation;
        a metafile is played onto a virtual device of its preferred size in pixels (empty when
        that size is empty or beyond the bitmap limits). */
    Bitmap GetBitmap() const;
    BitmapEx GetBitmapEx() const;
    /** The animation; empty unless animated. */
    Animation GetAnimation() const;
    /** The metafile; empty unless the graphic is one. */
    const GDIMetaFile& GetGDIMetaFile() const;

    /** For a bitmap the bitmap's preferred size (its pixel size when none is set); for a
        metafile the metafile's. Setting it keeps it with the graphic. */
    Size GetPrefSize() const;
    void SetPrefSize(const Size& rPrefSize);
    /** Pixel unit for bitmaps without one; the metafile's for metafiles. */
    MapMode GetPrefMapMode() const;
    void SetPrefMapMode(const MapMode& rPrefMapMode);

    /** The pixel size of a bitmap or animation (display size); empty for a metafile. */
    Size GetSizePixel() const;
    sal_uInt64 GetSizeBytes() const;

    /** The graphic as a component, sharing the contents. */
    com::tav::quor::orv::Reference<com::tav::quor::graphic::XGraphic> GetXGraphic() const;

private:
    void ImplMakeUnique();
    std::shared_ptr<ImpGraphic> mpImpl;
};
