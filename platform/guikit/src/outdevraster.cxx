// Rasterising the painted content of a device.
#include <guikit/outdev.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bitmapex.hxx>

#include "cairorender.hxx"

#include <functional>

namespace
{
using RenderUse = std::function<void(guikit::CairoRenderer&, const Rectangle&)>;

// Renders the painted content of the pixel area into a surface of its size.
void renderPixels(const OutputDevice& rDev, const Rectangle& aPix, const RenderUse& rUse)
{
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

// The same for a logical area.
void renderArea(const OutputDevice& rDev, const Point& rSrcPt, const Size& rSize,
                const RenderUse& rUse)
{
    renderPixels(rDev, rDev.LogicToPixel(Rectangle(rSrcPt, rSize)), rUse);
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
    // The whole device, as its bitmap shows it: cairo strokes a path differently into a surface
    // much smaller than the path (one pixel inside an outline came out in the line colour).
    renderPixels(*this, Rectangle(Point(0, 0), GetOutputSizePixel()),
                 [&](guikit::CairoRenderer& r, const Rectangle&)
                 { aColor = r.PixelAt(aPix.X(), aPix.Y()); });
    return aColor;
}
