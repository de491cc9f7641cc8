// The benches' floor: cairo painting straight onto an image surface, timed as the painter is.
#pragma once

#include "perop.hxx"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>

namespace cairofloor
{

/** Microseconds a round for rPaint to paint onto a white width x height image, the image
    flushed as a shown picture would be. */
template <typename Paint>
double timeRounds(int nWidth, int nHeight, std::uint32_t nRounds, const Paint& rPaint)
{
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, nWidth, nHeight);
    const double fUs = perOp(nRounds,
                             [&](std::uint32_t)
                             {
                                 cairo_t* cr = cairo_create(pSurface);
                                 cairo_set_source_rgb(cr, 1, 1, 1);
                                 cairo_paint(cr);
                                 rPaint(cr);
                                 cairo_destroy(cr);
                                 cairo_surface_flush(pSurface);
                                 if (cairo_image_surface_get_data(pSurface) == nullptr)
                                     std::abort();
                             });
    cairo_surface_destroy(pSurface);
    return fUs;
}

} // namespace cairofloor
