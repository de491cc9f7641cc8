// An 8-bit transparency mask: 0 is opaque, 255 fully transparent (grey palette).

#pragma once

#include <guikit/bitmap.hxx>

class AlphaMask : public Bitmap
{
public:
    AlphaMask() = default;
    /** A mask of the size, every pixel set to the transparency when given, else opaque. */
    explicit AlphaMask(const Size& rSizePixel, const sal_uInt8* pEraseTransparency = nullptr);
    /** From a bitmap: a 1-bit mask maps white (index 1) to 255 and black to 0; any other
        bitmap is converted to 8-bit greys, the grey level being the transparency. */
    explicit AlphaMask(const Bitmap& rBitmap);

    const Bitmap& GetBitmap() const { return *this; }
    bool Erase(sal_uInt8 nTransparency);
    /** The transparency at a pixel (0 outside the mask). */
    sal_uInt8 GetTransparency(long nY, long nX) const;
};
