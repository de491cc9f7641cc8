// Graphics: a bitmap, an animation or a metafile, shared until changed.
#include <guikit/gdimtf.hxx>
#include <guikit/graphic.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>

// Holds a picture's content behind a shared pointer, so copying a Graphic copies only the pointer.
// The size and map mode setters call ImplMakeUnique before they write, while Clear and
// SetDefaultType put fresh content in place. The pointer is never left null, because the methods
// dereference it unchecked. Queries branch on the type and, for bitmaps, on whether they are
// animated. A metafile is turned into pixels only on request, by playing it onto a virtual device.
struct ImpGraphic
{
    // An animation has the type GRAPHIC_BITMAP too; bAnimated tells the two apart.
    GraphicType eType = GRAPHIC_NONE;
    // For an animation this holds the still image that stands for it.
    BitmapEx aBmpEx;
    Animation aAnimation;
    bool bAnimated = false;
    GDIMetaFile aMtf;
    // Set by SetPrefSize/SetPrefMapMode on an animation (its frames keep their own).
    bool bPrefSize = false;
    Size aPrefSize;
    bool bPrefMapMode = false;
    MapMode aPrefMapMode{MAP_PIXEL};
};

Graphic::Graphic() : mpImpl(std::make_shared<ImpGraphic>()) {}

Graphic::Graphic(const Bitmap& rBmp) : Graphic(BitmapEx(rBmp)) {}

Graphic::Graphic(const BitmapEx& rBmpEx) : mpImpl(std::make_shared<ImpGraphic>())
{
    // An empty bitmap leaves the type at GRAPHIC_NONE, so IsSupportedGraphic answers false.
    if (rBmpEx.IsEmpty())
        return;
    mpImpl->eType = GRAPHIC_BITMAP;
    mpImpl->aBmpEx = rBmpEx;
}

Graphic::Graphic(const Animation& rAnimation) : mpImpl(std::make_shared<ImpGraphic>())
{
    if (rAnimation.IsEmpty())
        return;
    mpImpl->eType = GRAPHIC_BITMAP;
    mpImpl->aAnimation = rAnimation;
    mpImpl->bAnimated = true;
    // GetBitmapEx and the preferred size lookups read this still image without asking the
    // animation.
    mpImpl->aBmpEx = rAnimation.GetBitmapEx();
}

Graphic::Graphic(const GDIMetaFile& rMtf) : mpImpl(std::make_shared<ImpGraphic>())
{
    // Unlike an empty bitmap, a metafile without actions still sets the type.
    mpImpl->eType = GRAPHIC_GDIMETAFILE;
    mpImpl->aMtf = rMtf;
}

Graphic::Graphic(const Graphic& r) = default;
Graphic::Graphic(Graphic&& r) noexcept : mpImpl(std::move(r.mpImpl))
{
    // The moved-from graphic gets empty content so that its methods can still be called.
    r.mpImpl = std::make_shared<ImpGraphic>();
}
Graphic::~Graphic() = default;
Graphic& Graphic::operator=(const Graphic& r) = default;
Graphic& Graphic::operator=(Graphic&& r) noexcept
{
    // Swapping hands the old content to r, which leaves both pointers set.
    std::swap(mpImpl, r.mpImpl);
    return *this;
}

bool Graphic::operator==(const Graphic& r) const
{
    // Graphics that share their content are equal without comparing any pixels or actions.
    if (mpImpl == r.mpImpl)
        return true;
    const ImpGraphic& a = *mpImpl;
    const ImpGraphic& b = *r.mpImpl;
    if (a.eType != b.eType || a.bAnimated != b.bAnimated)
        return false;
    switch (a.eType)
    {
    case GRAPHIC_BITMAP:
        return a.bAnimated ? a.aAnimation == b.aAnimation : a.aBmpEx == b.aBmpEx;
    case GRAPHIC_GDIMETAFILE:
        return a.aMtf == b.aMtf;
    // Types without content are equal even when different preferred sizes or map modes were set on
    // them.
    default:
        return true;
    }
}

void Graphic::ImplMakeUnique()
{
    // May replace mpImpl, so callers must take their reference to the content after this call, not
    // before.
    if (mpImpl.use_count() > 1)
        mpImpl = std::make_shared<ImpGraphic>(*mpImpl);
}

void Graphic::Clear()
{
    // Other graphics that share the old content keep it.
    mpImpl = std::make_shared<ImpGraphic>();
}
GraphicType Graphic::GetType() const
{
    return mpImpl->eType;
}
void Graphic::SetDefaultType()
{
    // Clear must run first: it provides content nobody else shares, so the type can be written
    // directly.
    Clear();
    mpImpl->eType = GRAPHIC_DEFAULT;
}
bool Graphic::IsSupportedGraphic() const
{
    return mpImpl->eType != GRAPHIC_NONE;
}

bool Graphic::IsTransparent() const
{
    if (mpImpl->eType == GRAPHIC_BITMAP)
        return mpImpl->bAnimated ? mpImpl->aAnimation.IsTransparent()
                                 : mpImpl->aBmpEx.IsTransparent();
    // A metafile counts as transparent whatever it draws.
    return mpImpl->eType == GRAPHIC_GDIMETAFILE;
}

bool Graphic::IsAlpha() const
{
    // An animation answers false here even when IsTransparent answers true.
    return mpImpl->eType == GRAPHIC_BITMAP && !mpImpl->bAnimated && mpImpl->aBmpEx.IsAlpha();
}

bool Graphic::IsAnimated() const
{
    return mpImpl->bAnimated;
}

Bitmap Graphic::GetBitmap() const
{
    return GetBitmapEx().GetBitmap();
}

BitmapEx Graphic::GetBitmapEx() const
{
    if (mpImpl->eType == GRAPHIC_BITMAP)
        return mpImpl->aBmpEx;
    if (mpImpl->eType != GRAPHIC_GDIMETAFILE)
        return BitmapEx();
    // A metafile is played onto a virtual device of its preferred size in pixels.
    const GDIMetaFile& rMtf = mpImpl->aMtf;
    const Size aPixel =
        OutputDevice::LogicToLogic(rMtf.GetPrefSize(), rMtf.GetPrefMapMode(), MapMode(MAP_PIXEL));
    // Checks the size before a device is set up for it. The rendering is not kept, so each call on
    // a metafile plays it again.
    if (!Bitmap::CanCreate(aPixel, 24))
        return BitmapEx();
    VirtualDevice aVDev;
    if (!aVDev.SetOutputSizePixel(aPixel))
        return BitmapEx();
    // With pixels as the unit, the aPixel rectangle covers the whole device.
    aVDev.SetMapMode(MapMode(MAP_PIXEL));
    rMtf.Play(&aVDev, Point(), aPixel);
    return BitmapEx(aVDev.GetBitmap(Point(), aPixel));
}

Animation Graphic::GetAnimation() const
{
    return mpImpl->bAnimated ? mpImpl->aAnimation : Animation();
}

const GDIMetaFile& Graphic::GetGDIMetaFile() const
{
    // Gives the other types a valid reference to return. A reference to real content lasts only as
    // long as some graphic holds that content.
    static const GDIMetaFile aEmpty;
    return mpImpl->eType == GRAPHIC_GDIMETAFILE ? mpImpl->aMtf : aEmpty;
}

Size Graphic::GetPrefSize() const
{
    const ImpGraphic& a = *mpImpl;
    switch (a.eType)
    {
    case GRAPHIC_BITMAP:
    {
        // A size set on the animation wins, then the bitmap's own, then the pixel size. A bitmap
        // size with one zero extent, such as 0x50, counts as unset.
        if (a.bPrefSize)
            return a.aPrefSize;
        const Size aPref = a.aBmpEx.GetPrefSize();
        if (aPref.Width() && aPref.Height())
            return aPref;
        return a.bAnimated ? a.aAnimation.GetDisplaySizePixel() : a.aBmpEx.GetSizePixel();
    }
    case GRAPHIC_GDIMETAFILE:
        return a.aMtf.GetPrefSize();
    default:
        return a.aPrefSize;
    }
}

void Graphic::SetPrefSize(const Size& rPrefSize)
{
    ImplMakeUnique();
    ImpGraphic& a = *mpImpl;
    if (a.eType == GRAPHIC_GDIMETAFILE)
        a.aMtf.SetPrefSize(rPrefSize);
    else if (a.eType == GRAPHIC_BITMAP && !a.bAnimated)
        a.aBmpEx.SetPrefSize(rPrefSize);
    else
    {
        // Reached for animations and for graphics without content; for the latter GetPrefSize
        // returns aPrefSize without looking at the flag.
        a.bPrefSize = true;
        a.aPrefSize = rPrefSize;
    }
}

MapMode Graphic::GetPrefMapMode() const
{
    const ImpGraphic& a = *mpImpl;
    switch (a.eType)
    {
    case GRAPHIC_BITMAP:
    {
        if (a.bPrefMapMode)
            return a.aPrefMapMode;
        // Must use the same test as GetPrefSize: when that falls back to the pixel size, the
        // matching unit is MAP_PIXEL.
        const Size aPref = a.aBmpEx.GetPrefSize();
        if (aPref.Width() && aPref.Height())
            return a.aBmpEx.GetPrefMapMode();
        return MapMode(MAP_PIXEL);
    }
    case GRAPHIC_GDIMETAFILE:
        return a.aMtf.GetPrefMapMode();
    default:
        return a.aPrefMapMode;
    }
}

void Graphic::SetPrefMapMode(const MapMode& rPrefMapMode)
{
    ImplMakeUnique();
    ImpGraphic& a = *mpImpl;
    if (a.eType == GRAPHIC_GDIMETAFILE)
        a.aMtf.SetPrefMapMode(rPrefMapMode);
    else if (a.eType == GRAPHIC_BITMAP && !a.bAnimated)
    {
        // The bitmap keeps the pair; until a size is set it stands for the pixel size.
        if (!(a.aBmpEx.GetPrefSize().Width() && a.aBmpEx.GetPrefSize().Height()))
            a.aBmpEx.SetPrefSize(a.aBmpEx.GetSizePixel());
        // With a zero size GetPrefMapMode would answer MAP_PIXEL and ignore the mode set here. A
        // 640x480 bitmap without a size thus becomes 640x480 units of the new mode.
        a.aBmpEx.SetPrefMapMode(rPrefMapMode);
    }
    else
    {
        a.bPrefMapMode = true;
        a.aPrefMapMode = rPrefMapMode;
    }
}

Size Graphic::GetSizePixel() const
{
    const ImpGraphic& a = *mpImpl;
    // A metafile has no pixel size of its own; GetBitmapEx works one out from its preferred size.
    if (a.eType != GRAPHIC_BITMAP)
        return Size();
    return a.bAnimated ? a.aAnimation.GetDisplaySizePixel() : a.aBmpEx.GetSizePixel();
}

sal_uInt64 Graphic::GetSizeBytes() const
{
    const ImpGraphic& a = *mpImpl;
    if (a.eType != GRAPHIC_BITMAP)
        return 0;
    return a.bAnimated ? a.aAnimation.GetSizeBytes() : a.aBmpEx.GetSizeBytes();
}
