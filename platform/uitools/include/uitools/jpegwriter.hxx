// JPEG encoding of bitmaps through libjpeg, for the graphic filter's JPEG export and the
// callers that need the bytes themselves.

#pragma once

#include <sal/types.h>

#include <vector>

class Bitmap;

/** Encodes the bitmap as a baseline JPEG of the quality (1-100, clamped); false (rOut
    unchanged) for an empty bitmap or one larger than JPEG allows. */
bool EncodeBitmapToJPEG(Bitmap& rBitmap, int nQuality, std::vector<sal_uInt8>& rOut);
