// Slide transitions drawn pixel by pixel between the outgoing and the incoming slide image, and
// the wipes of the transition families that shape effects use too.
#pragma once

#include <sal/types.h>

#include <vector>

namespace quorshow
{
/** An image of the slide area: 0x00RRGGBB per pixel, rows top to bottom. */
struct SlideImage
{
    sal_Int32 nWidth = 0;
    sal_Int32 nHeight = 0;
    std::vector<sal_uInt32> aPixels;
};

/** Whether the engine draws this transition type (else the slide appears at once). */
bool IsDrawnTransition(sal_Int16 nType);

/** Whether a wipe of the family has reached the point (u, v) of the unit square at fProgress
    (0 … 1): there the new slide (or the shape a wipe brings in) shows. A reversed wipe plays
    backwards. Families that move or mix whole images (push, cover, fade, zoom) reveal
    nothing here. */
bool WipeReveals(sal_Int16 nType, sal_Int16 nSubtype, bool bForward, double u, double v,
                 double fProgress);

/** The frame at fProgress (0 … 1) of the transition from rOld to rNew (same size). */
SlideImage ComposeTransition(const SlideImage& rOld, const SlideImage& rNew, sal_Int16 nType,
                             sal_Int16 nSubtype, bool bForward, sal_uInt32 nFadeColor,
                             double fProgress);
} // namespace quorshow
