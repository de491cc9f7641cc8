// The presenter's bitmap conversion: a toolkit bitmap's pixels and mask copied into a bitmap of the
// target canvas.

#include <slideshow/presenterbitmap.hxx>

#include <guikit/alpha.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>

#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/rendering/XGraphicDevice.hxx>

namespace orv = com::tav::quor::orv;
namespace geometry = com::tav::quor::geometry;
namespace rendering = com::tav::quor::rendering;

namespace qd::presenter
{
// Copies a bitmap's colours and transparency into one byte sequence and has the canvas's device
// make a bitmap of it. Each pixel takes four bytes, red, green, blue and opacity, row by row from
// y = 0, so a 2 by 1 bitmap gives 8 bytes. Every refusal before that yields an empty reference,
// which the caller has to test for.
orv::Reference<rendering::XBitmap>
CreateCanvasBitmap(const BitmapEx& rBitmap, const orv::Reference<rendering::XCanvas>& xCanvas)
{
    const Size aSize = rBitmap.GetSizePixel();
    // The pixels travel in one sequence of 32-bit length.
    if (!xCanvas.is() || aSize.Width() <= 0 || aSize.Height() <= 0 ||
        sal_Int64(aSize.Width()) * aSize.Height() > SAL_MAX_INT32 / 4)
        return {};
    const orv::Reference<rendering::XGraphicDevice> xDevice = xCanvas->getDevice();
    if (!xDevice.is())
        return {};
    Bitmap aColours = rBitmap.GetBitmap();
    const bool bAlpha = rBitmap.IsTransparent();
    const AlphaMask aAlpha = bAlpha ? rBitmap.GetAlpha() : AlphaMask();
    BitmapReadAccess* pAccess = aColours.AcquireReadAccess();
    if (!pAccess)
        return {};
    // The size test above keeps this product within 32 bits: 40000 by 20000 pixels would need
    // 3200000000 bytes and has already been refused.
    orv::Sequence<sal_Int8> aPixels(sal_Int32(aSize.Width() * aSize.Height() * 4));
    sal_Int8* pOut = aPixels.getArray();
    for (long y = 0; y < aSize.Height(); ++y)
        for (long x = 0; x < aSize.Width(); ++x)
        {
            const BitmapColor aColour = pAccess->GetColor(y, x);
            *pOut++ = sal_Int8(aColour.GetRed());
            *pOut++ = sal_Int8(aColour.GetGreen());
            *pOut++ = sal_Int8(aColour.GetBlue());
            // the mask keeps transparency, the canvas opacity
            *pOut++ = sal_Int8(bAlpha ? 255 - aAlpha.GetTransparency(y, x) : 255);
        }
    // Pairs with AcquireReadAccess; no return lies between the two.
    aColours.ReleaseAccess(pAccess);
    return xDevice->createCompatibleBitmap(
        geometry::IntegerSize2D(sal_Int32(aSize.Width()), sal_Int32(aSize.Height())), aPixels);
}
} // namespace qd::presenter
