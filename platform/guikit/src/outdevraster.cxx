// Rasterising the painted content of a device.
#include <guikit/outdev.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bitmapex.hxx>

#include "cairorender.hxx"

#include <functional>

namespace
{
// Renders the painted content of the logical area into a surface of its pixel size.
void renderArea(const OutputDevice& rDev, const Point& rSrcPt, const Size& rSize,
                const std::function<void(guikit::CairoRenderer&, const Rectangle&)>& rUse)
{
    const Rectangle aPix = rDev.LogicToPixel(Rectangle(rSrcPt, rSize));
    if (aPix.IsEmpty())
        return;
    const Color aWhite(COL_WHITE);
    guikit::CairoRenderer aRenderer(aPix.GetWidth(), aPix.GetHeight(), &aWhite);
    if (!aRenderer.IsValid())
        return;
    aRenderer.SetFrame(rDev.GetDPIX(), rDev.GetDPIY(), 1, 1, -aPix.Left(), -aPix.Top());
    aRenderer.Play(rDev.GetPaintedContent());
    rUse(aRenderer, aPix);
}
} // namespace

Bitmap OutputDevice::GetBitmap(const Point& rSrcPt, const Size& rSize) const
{
    Bitmap aBmp;
    renderArea(*this, rSrcPt, rSize,
               [&](guikit::CairoRenderer& r, const Rectangle&) { aBmp = r.ToBitmap(); });
    return aBmp;
}

BitmapEx OutputDevice::GetBitmapEx(const Point& rSrcPt, const Size& rSize) const
{
    return BitmapEx(GetBitmap(rSrcPt, rSize));
}

Color OutputDevice::GetPixel(const Point& rPt) const
{
    Color aColor(COL_WHITE);
    const Point aPix = LogicToPixel(rPt);
    if (aPix.X() < 0 || aPix.Y() < 0 || aPix.X() >= GetOutputWidthPixel() ||
        aPix.Y() >= GetOutputHeightPixel())
        return aColor;
    renderArea(*this, PixelToLogic(aPix), PixelToLogic(Size(1, 1)),
               [&](guikit::CairoRenderer& r, const Rectangle&) { aColor = r.PixelAt(0, 0); });
    return aColor;
}
