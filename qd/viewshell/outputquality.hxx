// The view shells' output quality commands and the draw modes they give the content window.
#pragma once

#include <sal/types.h>

namespace qd
{
struct OutputQuality
{
    sal_uInt16 nSlot;
    sal_uInt32 nDrawMode;
};

/** Colour, grayscale, black and white, high contrast. */
inline constexpr OutputQuality OUTPUT_QUALITIES[] = {
    {27366, 0}, {27367, 0x364}, {27368, 0x1200105}, {27400, 0x1E000000}};

/** The quality the command sets; null for other commands. */
inline const OutputQuality* FindOutputQuality(sal_uInt16 nSlot)
{
    for (const OutputQuality& r : OUTPUT_QUALITIES)
        if (r.nSlot == nSlot)
            return &r;
    return nullptr;
}
} // namespace qd
