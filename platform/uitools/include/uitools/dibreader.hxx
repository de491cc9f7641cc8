// Device-independent bitmaps: a Windows bitmap file without its file header, as other files
// keep their pictures.

#pragma once

#include <sal/types.h>

#include <cstddef>

class Bitmap;

/** Decodes the bitmap (an info header of 12, 40, 108 or 124 bytes, its colour table, then the
    rows) into a 24-bit bitmap: 1, 4 and 8 bits through the colour table, 16 bits as 5-5-5,
    24 and 32 bits, and 16 and 32 bits with bit-field masks. False (rBitmap unchanged) for
    compressed rows, rows that run past the data, and a picture larger than 8192 pixels a side
    or 2^25 pixels in all, which is refused before any pixel is read. */
bool DecodeDIBToBitmap(const sal_uInt8* pData, std::size_t nLength, Bitmap& rBitmap);
