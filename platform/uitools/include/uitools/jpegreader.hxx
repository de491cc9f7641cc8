// JPEG decoding through libjpeg, for the pictures other files hold.

#pragma once

#include <sal/types.h>

#include <cstddef>

class Bitmap;

/** Decodes the JPEG file into a 24-bit bitmap; false (rBitmap unchanged) for bytes libjpeg
    cannot read and for a picture larger than 8192 pixels a side or 2^25 pixels in all, which
    is refused before any pixel is read. */
bool DecodeJPEGToBitmap(const sal_uInt8* pData, std::size_t nLength, Bitmap& rBitmap);
