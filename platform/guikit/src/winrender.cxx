// Painting of window trees and their composition onto one surface.

#include "cairorender.hxx"

#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/dialog.hxx>
#include <guikit/dockwin.hxx>
#include <guikit/metaact.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include <cairo.h>
#include <rtl/ustring.hxx>

#include <cstring>
#include <map>
#include <vector>

class WindowPainter
{
public:
    static void Paint(Window& rWindow)
    {
        if (!rWindow.IsReallyVisible())
            return;
        if (rWindow.mbInvalid)
            paintInvalid(rWindow);
        if (!Window::IsAlive(&rWindow))
            return;
        for (Window* pChild : std::vector<Window*>(rWindow.maChildren))
            if (Window::IsAlive(pChild))
                Paint(*pChild);
    }

    // Plays a window's painted content fitted to its place on the renderer: the content is
    // played as it is, not copied, with the window's map mode as the preferred one.
    static void playContent(guikit::CairoRenderer& rRenderer, Window& rWindow,
                            const Rectangle& rPlace)
    {
        MapMode aPref(MAP_PIXEL);
        if (rWindow.IsMapModeEnabled())
        {
            // The preferred area starts at the logical point shown at the top left.
            aPref = rWindow.GetMapMode();
            const Point aTopLeft = rWindow.PixelToLogic(Point());
            aPref.SetOrigin(Point(-aTopLeft.X(), -aTopLeft.Y()));
        }
        rRenderer.PlayFitted(rWindow.GetPaintedContent(), aPref,
                             rWindow.PixelToLogic(rWindow.GetSizePixel()), rPlace);
    }

    // The union of the invalid windows' areas on the top window, each clipped to its parents.
    static void InvalidArea(Window& rWindow, const Point& rOffset, const Rectangle& rClip,
                            const guikit::WindowsApart& rApart, Rectangle& rUnion)
    {
        const Rectangle aClip = Rectangle(rOffset, rWindow.GetSizePixel()).GetIntersection(rClip);
        if (aClip.IsEmpty() || !rWindow.IsVisible() || rWindow.IsDisposed())
            return;
        if (rWindow.mbInvalid && rWindow.mbInvalidWhole)
        {
            rUnion.Union(aClip);
            return; // its children are painted again with it
        }
        if (rWindow.mbInvalid)
        {
            Rectangle aPart(rWindow.maInvalidPixel);
            aPart.Move(rOffset.X(), rOffset.Y());
            aPart = aPart.GetIntersection(aClip);
            if (!aPart.IsEmpty())
                rUnion.Union(aPart);
        }
        for (Window* pChild : rWindow.maChildren)
            if (!rApart(*pChild))
                InvalidArea(*pChild, rOffset + pChild->GetPosPixel(), aClip, rApart, rUnion);
    }

    // Lays rWindow and its children onto the cairo context (whose clip is the area being
    // composed); rOffset is the window's position there, rClip the part its parents leave it.
    static void ComposeCairo(Window& rWindow, cairo_t* pCr, const Point& rOffset,
                             const Rectangle& rClip, const guikit::WindowsApart& rApart)
    {
        const Rectangle aClip = Rectangle(rOffset, rWindow.GetSizePixel()).GetIntersection(rClip);
        if (aClip.IsEmpty())
            return;
        const bool bDraws = hasDrawing(rWindow.GetPaintedContent());
        if (bDraws && (guikit::CairoRenderer::PlaysOpaque(rWindow.GetPaintedContent()) ||
                       coversItselfFirst(rWindow)))
        {
            // Opaque drawing, or drawing over the window's own opaque cover, gives the same
            // pixels straight on the target as through a surface of its own: no window-sized
            // surface to make, fill and lay over.
            guikit::CairoRenderer aRenderer(cairo_get_target(pCr), aClip);
            playContent(aRenderer, rWindow, Rectangle(rOffset, rWindow.GetSizePixel()));
        }
        else if (bDraws)
        {
            // Rendered apart, then laid on: only the part being composed, so that a small
            // area costs the drawing within it, not the window's.
            guikit::CairoRenderer aRenderer(aClip.GetWidth(), aClip.GetHeight(), nullptr);
            if (aRenderer.IsValid())
            {
                playContent(aRenderer, rWindow,
                            Rectangle(Point(rOffset.X() - aClip.Left(), rOffset.Y() - aClip.Top()),
                                      rWindow.GetSizePixel()));
                cairo_surface_flush(aRenderer.GetSurface());
                cairo_save(pCr);
                cairo_rectangle(pCr, aClip.Left(), aClip.Top(), aClip.GetWidth(),
                                aClip.GetHeight());
                cairo_clip(pCr);
                cairo_set_source_surface(pCr, aRenderer.GetSurface(), aClip.Left(), aClip.Top());
                cairo_paint(pCr);
                cairo_restore(pCr);
            }
        }
        for (Window* pChild : rWindow.maChildren)
        {
            if (!pChild->IsVisible() || pChild->IsDisposed() || rApart(*pChild))
                continue;
            ComposeCairo(*pChild, pCr, rOffset + pChild->GetPosPixel(), aClip, rApart);
        }
    }

    // Whether the window's painting covers all of it with opaque colour before anything else:
    // its erased background, unclipped, and only opaque drawing after it.
    static bool CoversItselfOpaquely(const Window& rWindow)
    {
        const GDIMetaFile& rMtf = rWindow.GetPaintedContent();
        if (!rWindow.IsReallyVisible() || !guikit::CairoRenderer::PlaysOpaque(rMtf))
            return false;
        for (size_t i = 0; i < rMtf.GetActionCount(); ++i)
        {
            switch (rMtf.GetAction(i)->GetType())
            {
            case META_WALLPAPER_ACTION:
                return !static_cast<const MetaWallpaperAction*>(rMtf.GetAction(i))
                            ->GetWallpaper()
                            .IsEmpty();
            case META_CLIPREGION_ACTION:
            case META_ISECTRECTCLIPREGION_ACTION:
                return false;
            default:
                if (!isState(rMtf.GetAction(i)->GetType()))
                    return false;
            }
        }
        return false;
    }

private:
    static void paintInvalid(Window& rWindow)
    {
        const bool bPart = rWindow.canPaintPart();
        rWindow.mbInvalid = false;
        // A pixel more on each side: the new drawing covers every invalid pixel whole.
        const Rectangle aPixel = rWindow.maInvalidPixel;
        const Rectangle aArea =
            bPart ? rWindow.PixelToLogic(Rectangle(aPixel.Left() - 1, aPixel.Top() - 1,
                                                   aPixel.Right() + 1, aPixel.Bottom() + 1))
                  : rWindow.PixelToLogic(Rectangle(Point(), rWindow.GetSizePixel()));
        GDIMetaFile aKept;
        if (bPart)
            rWindow.ImplBeginPartPaint(aArea, aKept);
        else
            rWindow.Erase();
        rWindow.Push();
        rWindow.mbInPaint = true;
        rWindow.PrePaint();
        if (Window::IsAlive(&rWindow))
            rWindow.Paint(aArea);
        if (!Window::IsAlive(&rWindow))
            return;
        rWindow.mbInPaint = false;
        rWindow.Pop();
        Rectangle aPainted(Point(), rWindow.GetSizePixel());
        if (bPart)
        {
            rWindow.ImplEndPartPaint(aKept);
            aPainted = aPainted.GetIntersection(aPixel);
        }
        else
        {
            rWindow.mnWholePaintActions = rWindow.GetPaintedContent().GetActionCount();
            rWindow.maWholePaintSize = rWindow.GetSizePixel();
            rWindow.maWholePaintMap = rWindow.GetMapMode();
        }
        rWindow.CallEventListeners(VCLEVENT_WINDOW_PAINT, &aPainted);
    }

    // Whether the window's painting begins by covering all of it with one opaque colour,
    // unclipped, in window pixels: what it draws afterwards meets only its own pixels.
    static bool coversItselfFirst(const Window& rWindow)
    {
        const GDIMetaFile& rMtf = rWindow.GetPaintedContent();
        const Rectangle aWhole(Point(), rWindow.GetSizePixel());
        const auto opaque = [](const Color& c) { return c.GetTransparency() == 0; };
        bool bPixels = false;
        bool bFill = false;
        bool bLineOpaque = true;
        for (size_t i = 0; i < rMtf.GetActionCount(); ++i)
        {
            const MetaAction& rAction = *rMtf.GetAction(i);
            switch (rAction.GetType())
            {
            case META_MAPMODE_ACTION:
            {
                const MapMode& rMap = static_cast<const MetaMapModeAction&>(rAction).GetMapMode();
                bPixels = rMap.GetMapUnit() == MAP_PIXEL && rMap.GetOrigin() == Point() &&
                          rMap.GetScaleX() == Fraction(1, 1) && rMap.GetScaleY() == Fraction(1, 1);
                break;
            }
            case META_FILLCOLOR_ACTION:
            {
                const auto& rFill = static_cast<const MetaFillColorAction&>(rAction);
                bFill = rFill.IsSetting() && opaque(rFill.GetColor());
                break;
            }
            case META_LINECOLOR_ACTION:
            {
                const auto& rLine = static_cast<const MetaLineColorAction&>(rAction);
                bLineOpaque = !rLine.IsSetting() || opaque(rLine.GetColor());
                break;
            }
            case META_CLIPREGION_ACTION:
                if (static_cast<const MetaClipRegionAction&>(rAction).IsClipping())
                    return false;
                break;
            case META_RASTEROP_ACTION:
                if (static_cast<const MetaRasterOpAction&>(rAction).GetRasterOp() != ROP_OVERPAINT)
                    return false;
                break;
            case META_POP_ACTION:
                // The state it restores is not followed here.
                return false;
            case META_RECT_ACTION:
                return bPixels && bFill && bLineOpaque &&
                       static_cast<const MetaRectAction&>(rAction).GetRect().IsInside(aWhole);
            default:
                if (!isState(rAction.GetType()))
                    return false;
                break;
            }
        }
        return false;
    }

    // The painted content opens with the device state; anything beyond that draws.
    static bool isState(sal_uInt16 nType)
    {
        switch (nType)
        {
        case META_MAPMODE_ACTION:
        case META_LINECOLOR_ACTION:
        case META_FILLCOLOR_ACTION:
        case META_FONT_ACTION:
        case META_TEXTCOLOR_ACTION:
        case META_TEXTFILLCOLOR_ACTION:
        case META_TEXTALIGN_ACTION:
        case META_TEXTLINECOLOR_ACTION:
        case META_REFPOINT_ACTION:
        case META_RASTEROP_ACTION:
        case META_CLIPREGION_ACTION:
        case META_PUSH_ACTION:
        case META_POP_ACTION:
            return true;
        default:
            return false;
        }
    }
    static bool hasDrawing(const GDIMetaFile& rMtf)
    {
        for (size_t i = 0; i < rMtf.GetActionCount(); ++i)
            if (!isState(rMtf.GetAction(i)->GetType()))
                return true;
        return false;
    }
};

namespace
{
// What Window::Update painted before a display composed it, by the window that may show on a
// display of its own (a top window, a dialog, a floating window), in that window's pixels:
// painting clears the windows' invalid marks, which is how a display finds what to compose.
std::map<const Window*, Rectangle>& paintedUnshown()
{
    // Never destroyed: windows may go after static destruction began.
    static auto* pAreas = new std::map<const Window*, Rectangle>;
    return *pAreas;
}

bool mayShowApart(const Window& rWindow)
{
    return rWindow.IsTopWindow() || dynamic_cast<const Dialog*>(&rWindow) ||
           dynamic_cast<const FloatingWindow*>(&rWindow);
}
} // namespace

bool Window::canPaintPart() const
{
    // Parts laid on parts: once they hold as much as a whole paint, one is cheaper again.
    constexpr size_t PART_ALLOWANCE = 64;
    return mbPartPaint && mbInvalid && !mbInvalidWhole && mnWholePaintActions > 0 &&
           maWholePaintSize == GetSizePixel() && maWholePaintMap == GetMapMode() &&
           GetPaintedContent().GetActionCount() < 2 * mnWholePaintActions + PART_ALLOWANCE;
}

void Window::Update()
{
    Point aOffset;
    for (const Window* p = this; p; p = p->GetParent())
    {
        if (mayShowApart(*p))
        {
            Rectangle aUnion;
            WindowPainter::InvalidArea(*this, aOffset, Rectangle(aOffset, GetSizePixel()),
                                       guikit::WindowsApart(), aUnion);
            if (!aUnion.IsEmpty())
                paintedUnshown()[p].Union(aUnion);
        }
        aOffset += p->GetPosPixel();
    }
    WindowPainter::Paint(*this);
}

Bitmap RenderWindow(Window& rWindow)
{
    Size aSize = rWindow.GetSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0)
        return Bitmap();
    const Color aWhite(COL_WHITE);
    guikit::CairoRenderer aTarget(aSize.Width(), aSize.Height(), &aWhite);
    if (!aTarget.IsValid())
        return Bitmap();
    guikit::ImplComposeWindowArea(rWindow, aTarget.GetSurface(), Rectangle(Point(), aSize));
    return aTarget.ToBitmap();
}

void guikit::ImplForgetPaintedUnshown(const Window& rWindow)
{
    paintedUnshown().erase(&rWindow);
}

Rectangle guikit::ImplInvalidArea(Window& rTop, const WindowsApart& rApart)
{
    Rectangle aUnion;
    if (auto it = paintedUnshown().find(&rTop); it != paintedUnshown().end())
    {
        aUnion = it->second.GetIntersection(Rectangle(Point(), rTop.GetSizePixel()));
        paintedUnshown().erase(it);
    }
    if (rTop.IsReallyVisible())
        WindowPainter::InvalidArea(rTop, Point(), Rectangle(Point(), rTop.GetSizePixel()), rApart,
                                   aUnion);
    return aUnion;
}

void guikit::ImplComposeWindowArea(Window& rTop, cairo_surface_t* pTarget, const Rectangle& rArea,
                                   const WindowsApart& rApart)
{
    WindowPainter::Paint(rTop);
    cairo_t* pCr = cairo_create(pTarget);
    cairo_rectangle(pCr, rArea.Left(), rArea.Top(), rArea.GetWidth(), rArea.GetHeight());
    cairo_clip(pCr);
    // White where the tree leaves the area unpainted; a top window that covers itself needs none.
    if (!WindowPainter::CoversItselfOpaquely(rTop))
    {
        cairo_set_source_rgb(pCr, 1, 1, 1);
        cairo_paint(pCr);
    }
    if (rTop.IsReallyVisible())
        WindowPainter::ComposeCairo(rTop, pCr, Point(),
                                    Rectangle(Point(), rTop.GetSizePixel()).GetIntersection(rArea),
                                    rApart);
    cairo_destroy(pCr);
    cairo_surface_flush(pTarget);
}

Rectangle guikit::ImplUpdatePicture(Window& rTop, cairo_surface_t*& rpPicture,
                                    const Rectangle& rInvalid, const WindowsApart& rApart)
{
    const Size aSize = rTop.GetSizePixel();
    if (aSize.Width() <= 0 || aSize.Height() <= 0)
        return Rectangle();
    Rectangle aArea = rInvalid;
    if (!rpPicture || cairo_image_surface_get_width(rpPicture) != aSize.Width() ||
        cairo_image_surface_get_height(rpPicture) != aSize.Height())
    {
        if (rpPicture)
            cairo_surface_destroy(rpPicture);
        rpPicture =
            cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(aSize.Width()), int(aSize.Height()));
        aArea = Rectangle(Point(), aSize);
    }
    if (!aArea.IsEmpty())
        ImplComposeWindowArea(rTop, rpPicture, aArea, rApart);
    return aArea;
}

WindowPicture::~WindowPicture()
{
    if (mpPicture)
        cairo_surface_destroy(mpPicture);
}

Rectangle WindowPicture::Update()
{
    return guikit::ImplUpdatePicture(mrWindow, mpPicture, guikit::ImplInvalidArea(mrWindow));
}

Bitmap WindowPicture::GetBitmap() const
{
    return mpPicture ? guikit::ImageSurfaceToBitmap(mpPicture) : Bitmap();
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
// Whether every chunk up to IEND lies within the bytes. The decoder takes the buffer a chunk's
// length asks for before it finds the bytes missing: a text chunk after the pixels claiming a
// gigabyte costs that much and the time to clear it, for a file that is damaged all the same.
bool chunksWithinData(const sal_uInt8* pData, std::size_t nLength)
{
    constexpr std::size_t SIGNATURE = 8, FRAME = 12; // length, type, CRC around the data
    std::size_t nPos = SIGNATURE;
    while (nPos + FRAME <= nLength)
    {
        const std::size_t nData = std::size_t(pData[nPos]) << 24 |
                                  std::size_t(pData[nPos + 1]) << 16 |
                                  std::size_t(pData[nPos + 2]) << 8 | pData[nPos + 3];
        if (nData > nLength - nPos - FRAME)
            return false;
        if (std::memcmp(pData + nPos + 4, "IEND", 4) == 0)
            return true;
        nPos += FRAME + nData;
    }
    return false;
}
} // namespace

bool DecodePNGToBitmap(const sal_uInt8* pData, std::size_t nLength, Bitmap& rBitmap)
{
    if (pData == nullptr || nLength == 0)
        return false;
    // A header promising more pixels than a bitmap may hold is refused before the decoder
    // allocates them (a few bytes of file could ask for gigabytes).
    if (nLength >= 24 && std::memcmp(pData + 12, "IHDR", 4) == 0)
    {
        const auto be32 = [pData](std::size_t n)
        {
            return sal_uInt32(pData[n]) << 24 | sal_uInt32(pData[n + 1]) << 16 |
                   sal_uInt32(pData[n + 2]) << 8 | pData[n + 3];
        };
        const sal_uInt32 nWidth = be32(16), nHeight = be32(20);
        if (nWidth > 0x7FFFFFFF || nHeight > 0x7FFFFFFF ||
            !Bitmap::CanCreate(Size(long(nWidth), long(nHeight)), 24))
            return false;
        // Nor may a short file: the decoder takes the whole surface before it reads a row, and
        // deflate shrinks no more than about 1032 to 1, so rows of at least one bit a pixel and
        // their filter bytes need a file of at least this length.
        constexpr sal_uInt64 MAX_DEFLATE_RATIO = 1032;
        const sal_uInt64 nLeastRaw = sal_uInt64(nHeight) * (1 + (sal_uInt64(nWidth) + 7) / 8);
        if (nLeastRaw / MAX_DEFLATE_RATIO > nLength)
            return false;
    }
    if (!chunksWithinData(pData, nLength))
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
