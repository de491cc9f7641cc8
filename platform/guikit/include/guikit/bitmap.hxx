// Device-independent bitmaps of 1, 4, 8 (with a palette) and 24 bits per pixel.
//
// Pixels are kept top-down, each scanline padded to a multiple of 4 bytes: 1 bit per pixel
// from the most significant bit down, 4 bits with the first pixel in the high nibble, 8 bits
// one palette index per byte, 24 bits as red, green, blue bytes. Copies share their pixels
// until one of them is written (a write access unshares).
//
// Size limit: a bitmap of more than Bitmap::MAX_PIXELS pixels or more than Bitmap::MAX_BYTES
// bytes of pixel data, or with a negative or over-large side, is never created: the
// constructor leaves it empty and CanCreate answers false. File readers rely on this so that
// a crafted header cannot make them allocate gigabytes.

#pragma once

#include <basetools/color.hxx>
#include <basetools/gen.hxx>
#include <guikit/salbtype.hxx>
#include <sal/types.h>

#include <memory>

class BitmapReadAccess;
class BitmapWriteAccess;
class AlphaMask;
class MapMode;
struct ImpBitmap;

enum BmpConversion
{
    BMP_CONVERSION_NONE = 0,
    BMP_CONVERSION_1BIT_THRESHOLD = 1,
    BMP_CONVERSION_1BIT_MATRIX = 2,
    BMP_CONVERSION_4BIT_GREYS = 3,
    BMP_CONVERSION_4BIT_COLORS = 4,
    BMP_CONVERSION_8BIT_GREYS = 5,
    BMP_CONVERSION_8BIT_COLORS = 6,
    BMP_CONVERSION_24BIT = 7,
    /** 4 bits with at most 15 colours, so one palette entry stays free for transparency. */
    BMP_CONVERSION_4BIT_TRANS = 8,
    /** 8 bits with at most 255 colours, so one palette entry stays free for transparency. */
    BMP_CONVERSION_8BIT_TRANS = 9
};

enum BmpScaleFlag
{
    BMP_SCALE_NONE = 0,
    BMP_SCALE_FAST = 1,
    BMP_SCALE_INTERPOLATE = 2
};

class Bitmap
{
public:
    /** At most this many pixels (256 megapixels). */
    static constexpr sal_uInt64 MAX_PIXELS = sal_uInt64(1) << 28;
    /** At most this many bytes of pixel data (512 MiB). */
    static constexpr sal_uInt64 MAX_BYTES = sal_uInt64(1) << 29;
    /** At most this many pixels on one side. */
    static constexpr long MAX_SIDE = 0x100000;

    /** Whether a bitmap of that size and bit count (rounded up to 1, 4, 8 or 24) may be made. */
    static bool CanCreate(const Size& rSizePixel, sal_uInt16 nBitCount);

    Bitmap();
    /** A bitmap of the size with 1, 4, 8 or 24 bits per pixel (other counts round up; more
        than 24 gives 24), erased to zero bytes. Without a palette, 1 bit gets black and white,
        4 bits the 16 standard colours, 8 bits the standard colours and a colour cube. An
        oversized or empty size gives an empty bitmap. */
    Bitmap(const Size& rSizePixel, sal_uInt16 nBitCount, const BitmapPalette* pPal = nullptr);
    Bitmap(const Bitmap& r);
    Bitmap(Bitmap&& r) noexcept;
    ~Bitmap();
    Bitmap& operator=(const Bitmap& r);
    Bitmap& operator=(Bitmap&& r) noexcept;

    /** Same size, bit count, palette and pixels. */
    bool operator==(const Bitmap& r) const;
    bool operator!=(const Bitmap& r) const { return !(*this == r); }
    /** Whether both share the same pixel storage. */
    bool IsSameInstance(const Bitmap& r) const { return mpImpl == r.mpImpl; }

    bool IsEmpty() const;
    void SetEmpty();

    Size GetSizePixel() const;
    sal_uInt16 GetBitCount() const;
    /** 2^bit count (1 << 24 for true colour). */
    sal_uInt32 GetColorCount() const;
    sal_uInt64 GetSizeBytes() const;
    bool HasGreyPalette() const;

    /** The preferred size and map mode: empty size and pixel unit until set. */
    Size GetPrefSize() const;
    void SetPrefSize(const Size& rSize);
    MapMode GetPrefMapMode() const;
    void SetPrefMapMode(const MapMode& rMapMode);

    /** Fills every pixel with the colour (the nearest palette entry for palette bitmaps). */
    bool Erase(const Color& rFillColor);

    /** Converts in place. The colour reductions are deterministic: a bitmap with few enough
        distinct colours keeps them exactly (in order of first appearance, top-left first);
        otherwise a median cut over a 5-bit-per-channel histogram picks the palette and every
        pixel takes its nearest entry. Answers false and leaves the bitmap unchanged on
        failure (empty bitmap). */
    bool Convert(BmpConversion eConversion);

    /** Replaces the pixels where the mask (1 bit; white or index 1 = transparent) is set with
        the colour. For palette bitmaps the colour is looked up in the palette and added in a
        free entry when missing (falling back to the nearest entry when the palette is full). */
    bool Replace(const Bitmap& rMask, const Color& rReplaceColor);
    /** Blends the colour in with the alpha mask's transparency (0 opaque, 255 transparent);
        the result is a 24-bit bitmap. */
    bool Replace(const AlphaMask& rAlpha, const Color& rMergeColor);

    /** A 1-bit mask (black / white palette) whose pixels are white (index 1) where the bitmap
        has the colour. */
    Bitmap CreateMask(const Color& rTransColor) const;

    /** Scales to the size (nearest pixel for BMP_SCALE_FAST, averaged for
        BMP_SCALE_INTERPOLATE). */
    bool Scale(const Size& rNewSize, sal_uInt32 nScaleFlag = BMP_SCALE_FAST);

    /** A deterministic checksum of size, bit count, palette and pixels. */
    sal_uInt64 GetChecksum() const;

    /** Access to the pixels; null for an empty bitmap. Release with ReleaseAccess. */
    BitmapReadAccess* AcquireReadAccess();
    BitmapWriteAccess* AcquireWriteAccess();
    void ReleaseAccess(BitmapReadAccess* pAccess);

    /** Access released at the end of its scope. */
    class ScopedReadAccess;
    class ScopedWriteAccess;

protected:
    friend class BitmapReadAccess;
    friend class BitmapWriteAccess;
    void ImplMakeUnique();

    std::shared_ptr<ImpBitmap> mpImpl;
};
