// Painting of window trees and their composition onto one surface.

#include "cairorender.hxx"

#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/metaact.hxx>
#include <guikit/mtfraster.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include <cairo.h>
#include <rtl/ustring.hxx>

#include <cstring>
#include <vector>

class WindowPainter
{
public:
    static void Paint(Window& rWindow)
    {
        if (!rWindow.IsReallyVisible())
            return;
        if (rWindow.mbInvalid)
        {
            rWindow.mbInvalid = false;
            rWindow.Erase();
            rWindow.Push();
            rWindow.mbInPaint = true;
            rWindow.PrePaint();
            if (Window::IsAlive(&rWindow))
                rWindow.Paint(rWindow.PixelToLogic(Rectangle(Point(), rWindow.GetSizePixel())));
            if (Window::IsAlive(&rWindow))
            {
                rWindow.mbInPaint = false;
                rWindow.Pop();
            }
        }
        if (!Window::IsAlive(&rWindow))
            return;
        for (Window* pChild : std::vector<Window*>(rWindow.maChildren))
            if (Window::IsAlive(pChild))
                Paint(*pChild);
    }

    // Lays rWindow and its children onto rTarget; rOffset is the window's position on the
    // target, rClip the part of the target its parents leave it.
    static void Compose(Window& rWindow, VirtualDevice& rTarget, const Point& rOffset,
                        const Rectangle& rClip)
    {
        Rectangle aArea(rOffset, rWindow.GetSizePixel());
        Rectangle aClip = aArea.GetIntersection(rClip);
        if (aClip.IsEmpty())
            return;
        const GDIMetaFile& rPainted = rWindow.GetPaintedContent();
        if (hasDrawing(rPainted))
        {
            GDIMetaFile aMtf(rPainted);
            aMtf.SetPrefMapMode(rWindow.IsMapModeEnabled() ? rWindow.GetMapMode()
                                                           : MapMode(MAP_PIXEL));
            aMtf.SetPrefSize(rWindow.PixelToLogic(rWindow.GetSizePixel()));
            if (rWindow.IsMapModeEnabled())
            {
                // The preferred area starts at the logical point shown at the top left.
                MapMode aPref(rWindow.GetMapMode());
                Point aTopLeft = rWindow.PixelToLogic(Point());
                aPref.SetOrigin(Point(-aTopLeft.X(), -aTopLeft.Y()));
                aMtf.SetPrefMapMode(aPref);
            }
            BitmapEx aBmp = RasterizeMetaFileEx(aMtf, rWindow.GetSizePixel());
            rTarget.SetClipRegion(Region(aClip));
            rTarget.DrawBitmapEx(rOffset, aBmp);
            rTarget.SetClipRegion();
        }
        for (Window* pChild : rWindow.maChildren)
        {
            if (!pChild->IsVisible() || pChild->IsDisposed())
                continue;
            Compose(*pChild, rTarget, rOffset + pChild->GetPosPixel(), aClip);
        }
    }

private:
    // The painted content opens with the device state; anything beyond that draws.
    static bool hasDrawing(const GDIMetaFile& rMtf)
    {
        for (size_t i = 0; i < rMtf.GetActionCount(); ++i)
        {
            switch (rMtf.GetAction(i)->GetType())
            {
            case META_MAPMODE_ACTION:
            case META_LINECOLOR_ACTION:
            case META_FILLCOLOR_ACTION:
            case META_FONT_ACTION:
            case META_TEXTCOLOR_ACTION:
            case META_TEXTFILLCOLOR_ACTION:
            case META_TEXTALIGN_ACTION:
            case META_RASTEROP_ACTION:
            case META_CLIPREGION_ACTION:
            case META_PUSH_ACTION:
            case META_POP_ACTION:
                continue;
            default:
                return true;
            }
        }
        return false;
    }
};

void Window::Update()
{
    WindowPainter::Paint(*this);
}

Bitmap RenderWindow(Window& rWindow)
{
    Size aSize = rWindow.GetSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0)
        return Bitmap();
    WindowPainter::Paint(rWindow);
    VirtualDevice aTarget;
    aTarget.SetOutputSizePixel(aSize);
    aTarget.SetBackground(Wallpaper(Color(COL_WHITE)));
    aTarget.Erase();
    if (rWindow.IsReallyVisible())
        WindowPainter::Compose(rWindow, aTarget, Point(), Rectangle(Point(), aSize));
    return aTarget.GetBitmap(Point(), aSize);
}

cairo_surface_t* guikit::ImplBitmapToCairoSurface(const Bitmap& rBitmap)
{
    Bitmap aBmp(rBitmap);
    Size aSize = aBmp.GetSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0)
        return nullptr;
    cairo_surface_t* pSurface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(aSize.Width()), int(aSize.Height()));
    if (cairo_surface_status(pSurface) != CAIRO_STATUS_SUCCESS)
    {
        cairo_surface_destroy(pSurface);
        return nullptr;
    }
    Bitmap::ScopedReadAccess pAcc(aBmp);
    unsigned char* pData = cairo_image_surface_get_data(pSurface);
    int nStride = cairo_image_surface_get_stride(pSurface);
    for (long y = 0; y < aSize.Height(); ++y)
    {
        auto* pRow = reinterpret_cast<sal_uInt32*>(pData + y * nStride);
        for (long x = 0; x < aSize.Width(); ++x)
        {
            BitmapColor c = pAcc->GetColor(y, x);
            pRow[x] =
                (sal_uInt32(c.GetRed()) << 16) | (sal_uInt32(c.GetGreen()) << 8) | c.GetBlue();
        }
    }
    cairo_surface_mark_dirty(pSurface);
    return pSurface;
}

namespace
{
cairo_status_t appendBytes(void* pClosure, const unsigned char* pData, unsigned int nLength)
{
    auto* pOut = static_cast<std::vector<sal_uInt8>*>(pClosure);
    pOut->insert(pOut->end(), pData, pData + nLength);
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

bool WriteBitmapToPNG(const Bitmap& rBitmap, const rtl::OUString& rSystemPath)
{
    cairo_surface_t* pSurface = guikit::ImplBitmapToCairoSurface(rBitmap);
    if (!pSurface)
        return false;
    rtl::OString aPath = rtl::OUStringToOString(rSystemPath, RTL_TEXTENCODING_UTF8);
    bool bOk = cairo_surface_write_to_png(pSurface, aPath.getStr()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pSurface);
    return bOk;
}

bool EncodeBitmapToPNG(const Bitmap& rBitmap, std::vector<sal_uInt8>& rPNG)
{
    cairo_surface_t* pSurface = guikit::ImplBitmapToCairoSurface(rBitmap);
    if (!pSurface)
        return false;
    std::vector<sal_uInt8> aBytes;
    const bool bOk =
        cairo_surface_write_to_png_stream(pSurface, &appendBytes, &aBytes) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pSurface);
    if (bOk)
        rPNG = std::move(aBytes);
    return bOk;
}

namespace
{
struct PngSource
{
    const sal_uInt8* pData;
    std::size_t nLength;
    std::size_t nPos;
};

cairo_status_t readBytes(void* pClosure, unsigned char* pData, unsigned int nLength)
{
    auto* pSource = static_cast<PngSource*>(pClosure);
    if (pSource->nLength - pSource->nPos < nLength)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(pData, pSource->pData + pSource->nPos, nLength);
    pSource->nPos += nLength;
    return CAIRO_STATUS_SUCCESS;
}
} // namespace

bool DecodePNGToBitmap(const sal_uInt8* pData, std::size_t nLength, Bitmap& rBitmap)
{
    if (pData == nullptr || nLength == 0)
        return false;
    PngSource aSource{pData, nLength, 0};
    cairo_surface_t* pSurface = cairo_image_surface_create_from_png_stream(&readBytes, &aSource);
    const bool bRead = cairo_surface_status(pSurface) == CAIRO_STATUS_SUCCESS;
    const int nWidth = bRead ? cairo_image_surface_get_width(pSurface) : 0;
    const int nHeight = bRead ? cairo_image_surface_get_height(pSurface) : 0;
    if (!bRead || !Bitmap::CanCreate(Size(nWidth, nHeight), 24))
    {
        cairo_surface_destroy(pSurface);
        return false;
    }
    // Palette and grey files come in other formats: paint them onto an opaque surface.
    cairo_surface_t* pRgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, nWidth, nHeight);
    cairo_t* pCairo = cairo_create(pRgb);
    cairo_set_source_surface(pCairo, pSurface, 0, 0);
    cairo_paint(pCairo);
    cairo_destroy(pCairo);
    cairo_surface_destroy(pSurface);
    cairo_surface_flush(pRgb);
    Bitmap aBitmap(Size(nWidth, nHeight), 24);
    BitmapWriteAccess* pAccess = aBitmap.AcquireWriteAccess();
    if (pAccess == nullptr)
    {
        cairo_surface_destroy(pRgb);
        return false;
    }
    const unsigned char* pPixels = cairo_image_surface_get_data(pRgb);
    const int nStride = cairo_image_surface_get_stride(pRgb);
    for (int y = 0; y < nHeight; ++y)
    {
        const auto* pRow = reinterpret_cast<const sal_uInt32*>(pPixels + std::size_t(y) * nStride);
        for (int x = 0; x < nWidth; ++x)
            pAccess->SetPixel(
                y, x,
                BitmapColor(sal_uInt8(pRow[x] >> 16), sal_uInt8(pRow[x] >> 8), sal_uInt8(pRow[x])));
    }
    aBitmap.ReleaseAccess(pAccess);
    cairo_surface_destroy(pRgb);
    rBitmap = std::move(aBitmap);
    return true;
}

bool RenderWindowToPNG(Window& rWindow, const rtl::OUString& rSystemPath)
{
    return WriteBitmapToPNG(RenderWindow(rWindow), rSystemPath);
}
