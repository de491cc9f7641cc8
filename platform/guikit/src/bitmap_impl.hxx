// The pixel storage shared by bitmaps and their accesses.

#pragma once

#include <guikit/bitmap.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/salbtype.hxx>

#include <vector>

// Holds a bitmap's pixels as rows of nScanlineSize bytes in one vector, at 1, 4, 8 or 24 bits per
// pixel. Up to 8 bits a pixel is an index into aPalette, which Color looks up; at 24 bits it is
// three bytes, red, green and blue. The accessors do not check coordinates themselves, so callers
// test them with Inside first.
struct ImpBitmap
{
    long nWidth = 0;
    long nHeight = 0;
    sal_uInt16 nBitCount = 0;
    sal_uInt32 nScanlineSize = 0;
    std::vector<sal_uInt8> aData;
    BitmapPalette aPalette;
    Size aPrefSize;
    MapMode aPrefMapMode{MAP_PIXEL};

    sal_uInt8* Scanline(long nY) { return aData.data() + size_t(nY) * nScanlineSize; }
    const sal_uInt8* Scanline(long nY) const { return aData.data() + size_t(nY) * nScanlineSize; }
    bool Inside(long nY, long nX) const
    {
        return nX >= 0 && nY >= 0 && nX < nWidth && nY < nHeight;
    }

    // The leftmost pixel sits in the highest bits: at 1 bit, nX = 10 reads byte 1, bit 5; at 4
    // bits an even nX takes the high half. Other depths give 0.
    sal_uInt8 Index(long nY, long nX) const
    {
        const sal_uInt8* p = Scanline(nY);
        switch (nBitCount)
        {
        case 1:
            return (p[nX >> 3] >> (7 - (nX & 7))) & 1;
        case 4:
            return (nX & 1) ? (p[nX >> 1] & 0x0F) : (p[nX >> 1] >> 4);
        case 8:
            return p[nX];
        default:
            return 0;
        }
    }
    void SetIndex(long nY, long nX, sal_uInt8 n)
    {
        sal_uInt8* p = Scanline(nY);
        switch (nBitCount)
        {
        case 1:
        {
            // Changes this pixel's bit and keeps its seven neighbours in the byte.
            const sal_uInt8 bit = sal_uInt8(0x80 >> (nX & 7));
            if (n & 1)
                p[nX >> 3] |= bit;
            else
                p[nX >> 3] &= sal_uInt8(~bit);
            break;
        }
        case 4:
            if (nX & 1)
                p[nX >> 1] = sal_uInt8((p[nX >> 1] & 0xF0) | (n & 0x0F));
            else
                p[nX >> 1] = sal_uInt8((p[nX >> 1] & 0x0F) | ((n & 0x0F) << 4));
            break;
        case 8:
            p[nX] = n;
            break;
        default:
            break;
        }
    }
    const BitmapColor& PaletteColor(sal_uInt16 n) const
    {
        // An index beyond the palette reads as black; being static, it can be returned by
        // reference.
        static const BitmapColor aBlack(0, 0, 0);
        return n < aPalette.GetEntryCount() ? aPalette[n] : aBlack;
    }
    /** The colour of a pixel, through the palette when there is one. */
    BitmapColor Color(long nY, long nX) const
    {
        if (nBitCount == 24)
        {
            const sal_uInt8* p = Scanline(nY) + size_t(nX) * 3;
            return BitmapColor(p[0], p[1], p[2]);
        }
        return PaletteColor(Index(nY, nX));
    }
    // Writes three bytes whatever nBitCount says, so it suits 24-bit bitmaps only.
    void SetColor(long nY, long nX, const BitmapColor& c)
    {
        sal_uInt8* p = Scanline(nY) + size_t(nX) * 3;
        p[0] = c.GetRed();
        p[1] = c.GetGreen();
        p[2] = c.GetBlue();
    }
    /** Bytes of a row that carry pixels (the padding excluded). */
    sal_uInt32 UsedRowBytes() const { return sal_uInt32((sal_uInt64(nWidth) * nBitCount + 7) / 8); }
};

namespace guikit_bitmap
{
/** Rounds a bit count up to 1, 4, 8 or 24. */
sal_uInt16 NormalizeBitCount(sal_uInt16 nBitCount);
BitmapPalette DefaultPalette(sal_uInt16 nBitCount);
} // namespace guikit_bitmap
