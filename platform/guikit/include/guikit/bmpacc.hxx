// Pixel access to a bitmap. Every access is bounds-checked: reading outside the bitmap gives
// a zero value, writing outside it is ignored, and palette indexes beyond the palette read as
// black, so a reader fed with a crafted file cannot overrun memory.

#pragma once

#include <guikit/bitmap.hxx>
#include <guikit/salbtype.hxx>
#include <sal/types.h>

#include <memory>

class BitmapReadAccess
{
public:
    explicit BitmapReadAccess(Bitmap& rBitmap);
    virtual ~BitmapReadAccess();
    BitmapReadAccess(const BitmapReadAccess&) = delete;
    BitmapReadAccess& operator=(const BitmapReadAccess&) = delete;

    /** False when the bitmap is empty. */
    bool IsValid() const { return mpImpl != nullptr; }
    bool operator!() const { return !IsValid(); }

    long Width() const;
    long Height() const;
    sal_uInt16 GetBitCount() const;
    /** Always true: scanline 0 is the top row. */
    bool IsTopDown() const { return true; }
    sal_uInt32 GetScanlineSize() const;

    bool HasPalette() const;
    const BitmapPalette& GetPalette() const;
    sal_uInt16 GetPaletteEntryCount() const;
    const BitmapColor& GetPaletteColor(sal_uInt16 nIndex) const;
    sal_uInt16 GetBestPaletteIndex(const BitmapColor& rColor) const;
    /** The index value of the nearest palette entry, or the colour itself for true colour. */
    BitmapColor GetBestMatchingColor(const BitmapColor& rColor) const;

    /** The bytes of a row, or null outside the bitmap. */
    const sal_uInt8* GetScanline(long nY) const;
    /** An index value for palette bitmaps, a colour for true colour. */
    BitmapColor GetPixel(long nY, long nX) const;
    /** The palette index of a pixel (0 for true colour). */
    sal_uInt8 GetPixelIndex(long nY, long nX) const;
    /** The colour of a pixel, through the palette when there is one. */
    BitmapColor GetColor(long nY, long nX) const;

protected:
    BitmapReadAccess(Bitmap& rBitmap, bool bWrite);

    std::shared_ptr<ImpBitmap> mpImpl;
};

class BitmapWriteAccess : public BitmapReadAccess
{
public:
    /** Unshares the bitmap's pixels first. */
    explicit BitmapWriteAccess(Bitmap& rBitmap);
    ~BitmapWriteAccess() override;

    sal_uInt8* GetScanline(long nY);
    using BitmapReadAccess::GetScanline;

    /** For palette bitmaps an index value is stored as it stands (its low bits for 1 and 4
        bits); a colour value is stored as its nearest palette index. */
    void SetPixel(long nY, long nX, const BitmapColor& rColor);
    void SetPixelIndex(long nY, long nX, sal_uInt8 nIndex);

    /** Ignored for true colour; at most 2^bit count entries are kept. */
    void SetPalette(const BitmapPalette& rPalette);
    void SetPaletteEntryCount(sal_uInt16 nCount);
    void SetPaletteColor(sal_uInt16 nIndex, const BitmapColor& rColor);

    void Erase(const Color& rColor);
};

class Bitmap::ScopedReadAccess
{
public:
    explicit ScopedReadAccess(Bitmap& rBitmap)
        : mrBitmap(rBitmap), mpAcc(rBitmap.AcquireReadAccess())
    {
    }
    ~ScopedReadAccess() { mrBitmap.ReleaseAccess(mpAcc); }
    ScopedReadAccess(const ScopedReadAccess&) = delete;
    ScopedReadAccess& operator=(const ScopedReadAccess&) = delete;
    BitmapReadAccess* get() const { return mpAcc; }
    BitmapReadAccess* operator->() const { return mpAcc; }
    BitmapReadAccess& operator*() const { return *mpAcc; }
    explicit operator bool() const { return mpAcc != nullptr; }

private:
    Bitmap& mrBitmap;
    BitmapReadAccess* mpAcc;
};

class Bitmap::ScopedWriteAccess
{
public:
    explicit ScopedWriteAccess(Bitmap& rBitmap)
        : mrBitmap(rBitmap), mpAcc(rBitmap.AcquireWriteAccess())
    {
    }
    ~ScopedWriteAccess() { mrBitmap.ReleaseAccess(mpAcc); }
    ScopedWriteAccess(const ScopedWriteAccess&) = delete;
    ScopedWriteAccess& operator=(const ScopedWriteAccess&) = delete;
    BitmapWriteAccess* get() const { return mpAcc; }
    BitmapWriteAccess* operator->() const { return mpAcc; }
    BitmapWriteAccess& operator*() const { return *mpAcc; }
    explicit operator bool() const { return mpAcc != nullptr; }

private:
    Bitmap& mrBitmap;
    BitmapWriteAccess* mpAcc;
};
