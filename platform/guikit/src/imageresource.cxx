// Image resources: PNG files the module's resource manager names, decoded by cairo.
#include <guikit/bitmapex.hxx>

#include <basetools/resmgr.hxx>

#include "cairorender.hxx"

#include <cairo.h>

#include <limits>
#include <memory>

namespace
{
// Larger images are refused: a resource is an icon or a picture of a dialog, never a poster.
constexpr int MAX_IMAGE_EDGE = 4096;

struct SurfaceDeleter
{
    void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
};
} // namespace

BitmapEx::BitmapEx(const ResId& rResId) : BitmapEx()
{
    ResMgr* pResMgr = rResId.GetResMgr();
    if (!pResMgr)
        return;
    const std::string sPath = pResMgr->FindImageFile(rResId.GetId());
    if (!sPath.empty())
        *this = BitmapEx::FromPNGFile(sPath);
}

BitmapEx BitmapEx::FromPNGFile(const std::string& rPath)
{
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> pSurface(
        cairo_image_surface_create_from_png(rPath.c_str()));
    if (cairo_surface_status(pSurface.get()) != CAIRO_STATUS_SUCCESS)
        return BitmapEx();
    const int nWidth = cairo_image_surface_get_width(pSurface.get());
    const int nHeight = cairo_image_surface_get_height(pSurface.get());
    if (nWidth <= 0 || nHeight <= 0 || nWidth > MAX_IMAGE_EDGE || nHeight > MAX_IMAGE_EDGE)
        return BitmapEx();
    if (cairo_image_surface_get_format(pSurface.get()) != CAIRO_FORMAT_ARGB32)
    {
        // Opaque and palette files come as RGB24 or A8: draw them onto an ARGB surface.
        std::unique_ptr<cairo_surface_t, SurfaceDeleter> pArgb(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nWidth, nHeight));
        cairo_t* pCairo = cairo_create(pArgb.get());
        cairo_set_source_surface(pCairo, pSurface.get(), 0, 0);
        cairo_paint(pCairo);
        cairo_destroy(pCairo);
        pSurface = std::move(pArgb);
    }
    return guikit::ImageSurfaceToBitmapEx(pSurface.get());
}
