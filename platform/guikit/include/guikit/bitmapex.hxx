// A bitmap with transparency: a 1-bit mask (white = transparent), a transparent colour, or an
// 8-bit alpha mask.

#pragma once

#include <basetools/resid.hxx>
#include <guikit/alpha.hxx>
#include <guikit/bitmap.hxx>

#include <string>

enum TransparentType
{
    TRANSPARENT_NONE,
    TRANSPARENT_COLOR,
    TRANSPARENT_BITMAP
};

class BitmapEx
{
public:
    BitmapEx() = default;
    BitmapEx(const Bitmap& rBmp);
    /** An empty mask or one of another size than the bitmap gives an opaque bitmap. */
    BitmapEx(const Bitmap& rBmp, const Bitmap& rMask);
    BitmapEx(const Bitmap& rBmp, const Color& rTransparentColor);
    BitmapEx(const Bitmap& rBmp, const AlphaMask& rAlpha);
    /** The image resource of the id (a PNG file of its module, basetools/resmgr.hxx); empty
        when the module has none or the file is no readable PNG. */
    explicit BitmapEx(const ResId& rResId);
    /** A PNG file (up to 4096 pixels a side); empty when it is missing or unreadable. */
    static BitmapEx FromPNGFile(const std::string& rPath);

    bool operator==(const BitmapEx& r) const;
    bool operator!=(const BitmapEx& r) const { return !(*this == r); }

    bool IsEmpty() const { return maBitmap.IsEmpty(); }
    void SetEmpty();
    void Clear() { SetEmpty(); }

    bool IsTransparent() const { return meTransparent != TRANSPARENT_NONE; }
    bool IsAlpha() const { return mbAlpha; }
    TransparentType GetTransparentType() const { return meTransparent; }
    const Color& GetTransparentColor() const { return maTransparentColor; }

    /** The bitmap; with a replacement colour the transparent pixels get that colour. */
    Bitmap GetBitmap(const Color* pTransReplaceColor = nullptr) const;
    /** The 1-bit mask (white = transparent); for an alpha mask, transparency above 0 counts
        as transparent; empty when opaque. */
    Bitmap GetMask() const;
    /** The alpha mask (a 1-bit mask becomes 0 / 255); empty when opaque. */
    AlphaMask GetAlpha() const;

    Size GetSizePixel() const { return maBitmap.GetSizePixel(); }
    sal_uInt16 GetBitCount() const { return maBitmap.GetBitCount(); }
    sal_uInt64 GetSizeBytes() const;
    sal_uInt64 GetChecksum() const;

    Size GetPrefSize() const { return maBitmap.GetPrefSize(); }
    void SetPrefSize(const Size& rSize) { maBitmap.SetPrefSize(rSize); }
    MapMode GetPrefMapMode() const;
    void SetPrefMapMode(const MapMode& rMapMode);

    bool Convert(BmpConversion eConversion);
    bool Scale(const Size& rNewSize, sal_uInt32 nScaleFlag = BMP_SCALE_FAST);
    bool Erase(const Color& rFillColor);

private:
    Bitmap maBitmap;
    Bitmap maMask; // 1-bit mask, or the alpha mask's pixels when mbAlpha
    Color maTransparentColor;
    TransparentType meTransparent = TRANSPARENT_NONE;
    bool mbAlpha = false;
};
