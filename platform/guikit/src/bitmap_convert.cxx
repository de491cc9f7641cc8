// Colour conversions, replacement and scaling of bitmaps. Everything here is integer
// arithmetic in a fixed order, so the same input gives the same bytes on every machine.

#include <guikit/alpha.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>

#include "bitmap_impl.hxx"

#include <algorithm>
#include <array>
#include <unordered_map>

using namespace guikit_bitmap;

namespace
{

// Packs the channels into one number for use as a map key: red 0x12, green 0x34 and blue 0x56 give
// 0x123456.
sal_uInt32 Rgb(const BitmapColor& c)
{
    return (sal_uInt32(c.GetRed()) << 16) | (sal_uInt32(c.GetGreen()) << 8) | c.GetBlue();
}

// A new bitmap of the same size with the prefs of the source.
Bitmap MakeLike(const ImpBitmap& rSrc, sal_uInt16 nBitCount, const BitmapPalette* pPal)
{
    // A greater depth can exceed the size limits, and then the result is empty. The two setters
    // below do nothing in that case, so it is the callers that notice, when their write access is
    // null.
    Bitmap aNew(Size(rSrc.nWidth, rSrc.nHeight), nBitCount, pPal);
    aNew.SetPrefSize(rSrc.aPrefSize);
    aNew.SetPrefMapMode(rSrc.aPrefMapMode);
    return aNew;
}

// One histogram cell, covering all colours that share the top five bits of each channel. The sums
// keep the full 8-bit values, so a palette entry can later be averaged without the loss caused by
// the key.
struct Bin
{
    sal_uInt16 nKey; // 5 bits red, green, blue
    sal_uInt32 nCount;
    sal_uInt64 nSum[3];
    // Channel 0 is red, 1 green and 2 blue, taken from the key by shifts of 10, 5 and 0.
    int Channel(int c) const { return (nKey >> (10 - 5 * c)) & 31; }
};

// The boxes split the bin array into adjoining half-open ranges. Each holds at least one bin, and
// nCount is the number of pixels in its bins.
struct Box
{
    size_t nBegin, nEnd; // range of bins
    sal_uInt64 nCount;
};

/** Median cut over a 5-bit histogram. Fills the palette with at most nMax colours and the
    table from histogram key to palette index. */
void MedianCut(const ImpBitmap& rSrc, sal_uInt16 nMax, BitmapPalette& rPal,
               std::vector<sal_uInt8>& rKeyToIndex)
{
    // The vector value-initialises its elements, so the counts and sums start at zero.
    std::vector<Bin> aHist(32768);
    for (sal_uInt32 k = 0; k < 32768; ++k)
        aHist[k].nKey = sal_uInt16(k);
    for (long y = 0; y < rSrc.nHeight; ++y)
        for (long x = 0; x < rSrc.nWidth; ++x)
        {
            const BitmapColor c = rSrc.Color(y, x);
            // Pure red, green 128 and blue 0 fall into key (31 << 10) | (16 << 5) | 0 = 32256.
            // ReduceColors builds the same key when it looks up indexes, so the two expressions
            // must stay alike.
            Bin& b =
                aHist[((c.GetRed() >> 3) << 10) | ((c.GetGreen() >> 3) << 5) | (c.GetBlue() >> 3)];
            ++b.nCount;
            b.nSum[0] += c.GetRed();
            b.nSum[1] += c.GetGreen();
            b.nSum[2] += c.GetBlue();
        }
    // Empty cells are dropped while key order is kept. A bitmap has at least one pixel, so at
    // least one bin remains.
    std::vector<Bin> aBins;
    for (const Bin& b : aHist)
        if (b.nCount)
            aBins.push_back(b);

    std::vector<Box> aBoxes;
    {
        sal_uInt64 n = 0;
        for (const Bin& b : aBins)
            n += b.nCount;
        aBoxes.push_back({0, aBins.size(), n});
    }
    while (aBoxes.size() < nMax)
    {
        // Split the box with the largest spread weighted by its pixels.
        size_t nPick = aBoxes.size();
        // nPick equal to the number of boxes means that nothing has been chosen yet. On equal
        // scores the earlier box stays, which keeps the outcome repeatable.
        sal_uInt64 nBestScore = 0;
        for (size_t i = 0; i < aBoxes.size(); ++i)
        {
            // A box with a single bin cannot be divided further.
            if (aBoxes[i].nEnd - aBoxes[i].nBegin < 2)
                continue;
            int nLo[3] = {31, 31, 31}, nHi[3] = {0, 0, 0};
            for (size_t k = aBoxes[i].nBegin; k < aBoxes[i].nEnd; ++k)
                for (int c = 0; c < 3; ++c)
                {
                    nLo[c] = std::min(nLo[c], aBins[k].Channel(c));
                    nHi[c] = std::max(nHi[c], aBins[k].Channel(c));
                }
            const int nSpread = std::max({nHi[0] - nLo[0], nHi[1] - nLo[1], nHi[2] - nLo[2]});
            const sal_uInt64 nScore = aBoxes[i].nCount * sal_uInt64(nSpread + 1);
            if (nPick == aBoxes.size() || nScore > nBestScore)
            {
                nPick = i;
                nBestScore = nScore;
            }
        }
        // No box has two bins left, so the palette ends up with fewer than nMax colours.
        if (nPick == aBoxes.size())
            break;
        Box& rBox = aBoxes[nPick];
        int nLo[3] = {31, 31, 31}, nHi[3] = {0, 0, 0};
        for (size_t i = rBox.nBegin; i < rBox.nEnd; ++i)
            for (int c = 0; c < 3; ++c)
            {
                nLo[c] = std::min(nLo[c], aBins[i].Channel(c));
                nHi[c] = std::max(nHi[c], aBins[i].Channel(c));
            }
        // Cuts along the channel with the widest range. Ties go to red before green before blue.
        int nAxis = 0;
        for (int c = 1; c < 3; ++c)
            if (nHi[c] - nLo[c] > nHi[nAxis] - nLo[nAxis])
                nAxis = c;
        // Comparing the key on equal channel values gives a total order. Without it, std::sort
        // could arrange equal bins differently between libraries and the cut would vary.
        std::sort(aBins.begin() + long(rBox.nBegin), aBins.begin() + long(rBox.nEnd),
                  [nAxis](const Bin& a, const Bin& b)
                  {
                      const int ca = a.Channel(nAxis), cb = b.Channel(nAxis);
                      return ca != cb ? ca < cb : a.nKey < b.nKey;
                  });
        sal_uInt64 nAcc = 0;
        size_t nSplit = rBox.nBegin;
        // Takes bins while the first part holds no more than half the pixels, and leaves at least
        // one bin for the second. Counts of 5, 3 and 2 split into 5 and 5, because adding the 3
        // would give 8 of 10.
        while (nSplit < rBox.nEnd - 1 && (nAcc + aBins[nSplit].nCount) * 2 <= rBox.nCount)
            nAcc += aBins[nSplit++].nCount;
        // If the first bin alone outweighs half, it is taken anyway, as otherwise the first part
        // would be empty. Counts of 8, 1 and 1 split into 8 and 2.
        if (nSplit == rBox.nBegin)
            nAcc += aBins[nSplit++].nCount;
        // Built before rBox is shortened, because it needs the old end and count. rBox must not be
        // used after the push_back, which may move the boxes in memory.
        const Box aSecond{nSplit, rBox.nEnd, rBox.nCount - nAcc};
        rBox.nEnd = nSplit;
        rBox.nCount = nAcc;
        aBoxes.push_back(aSecond);
    }

    rPal.SetEntryCount(sal_uInt16(aBoxes.size()));
    rKeyToIndex.assign(32768, 0);
    for (size_t n = 0; n < aBoxes.size(); ++n)
    {
        sal_uInt64 s[3] = {0, 0, 0}, nCount = 0;
        for (size_t i = aBoxes[n].nBegin; i < aBoxes[n].nEnd; ++i)
        {
            for (int c = 0; c < 3; ++c)
                s[c] += aBins[i].nSum[c];
            nCount += aBins[i].nCount;
            // The index fits a byte because callers ask for at most 256 colours. Keys that do not
            // occur in the source keep 0 and are not looked up.
            rKeyToIndex[aBins[i].nKey] = sal_uInt8(n);
        }
        // The pixel-weighted mean of each channel, where adding half the count rounds to nearest:
        // one pixel of 10 and one of 11 give (21 + 1) / 2 = 11. Each box has a bin with pixels, so
        // nCount is not zero.
        rPal[sal_uInt16(n)] = BitmapColor(sal_uInt8((s[0] + nCount / 2) / nCount),
                                          sal_uInt8((s[1] + nCount / 2) / nCount),
                                          sal_uInt8((s[2] + nCount / 2) / nCount));
    }
}

/** Reduces to at most nMax colours in a bitmap of nBitCount bits. */
Bitmap ReduceColors(const ImpBitmap& rSrc, sal_uInt16 nBitCount, sal_uInt16 nMax)
{
    // A palette source that already fits keeps its palette and indexes.
    if (rSrc.nBitCount <= 8 && rSrc.aPalette.GetEntryCount() <= nMax)
    {
        Bitmap aNew = MakeLike(rSrc, nBitCount, &rSrc.aPalette);
        Bitmap::ScopedWriteAccess pDst(aNew);
        if (!pDst)
            return Bitmap();
        // The bitmap constructor puts the default palette in place of an empty one. Setting it
        // again here carries over exactly what the source has.
        pDst->SetPalette(rSrc.aPalette);
        for (long y = 0; y < rSrc.nHeight; ++y)
            for (long x = 0; x < rSrc.nWidth; ++x)
            {
                sal_uInt8 n = rSrc.Index(y, x);
                if (n >= nMax)
                    n = 0; // an index beyond the palette reads as its first colour
                pDst->SetPixelIndex(y, x, n);
            }
        return aNew;
    }

    // Exact colours while there are few enough of them, in order of first appearance.
    std::unordered_map<sal_uInt32, sal_uInt8> aExact;
    BitmapPalette aPal;
    bool bExact = true;
    // The condition on bExact ends the outer loop too, since the break below leaves only the row.
    for (long y = 0; y < rSrc.nHeight && bExact; ++y)
        for (long x = 0; x < rSrc.nWidth; ++x)
        {
            const sal_uInt32 k = Rgb(rSrc.Color(y, x));
            if (aExact.count(k))
                continue;
            // Exactly nMax different colours are still stored without loss; one more switches to
            // median cut.
            if (aExact.size() >= nMax)
            {
                bExact = false;
                break;
            }
            aExact.emplace(k, sal_uInt8(aExact.size()));
        }
    std::vector<sal_uInt8> aKeyToIndex;
    if (bExact)
    {
        aPal.SetEntryCount(sal_uInt16(aExact.size()));
        // The map's iteration order does not matter, because each entry brings its own index.
        for (const auto& [k, n] : aExact)
            aPal[n] = BitmapColor(sal_uInt8(k >> 16), sal_uInt8(k >> 8), sal_uInt8(k));
    }
    else
        MedianCut(rSrc, nMax, aPal, aKeyToIndex);

    Bitmap aNew = MakeLike(rSrc, nBitCount, &aPal);
    Bitmap::ScopedWriteAccess pDst(aNew);
    if (!pDst)
        return Bitmap();
    pDst->SetPalette(aPal);
    for (long y = 0; y < rSrc.nHeight; ++y)
        for (long x = 0; x < rSrc.nWidth; ++x)
        {
            const BitmapColor c = rSrc.Color(y, x);
            const sal_uInt8 n = bExact
                                    ? aExact[Rgb(c)]
                                    : aKeyToIndex[((c.GetRed() >> 3) << 10) |
                                                  ((c.GetGreen() >> 3) << 5) | (c.GetBlue() >> 3)];
            pDst->SetPixelIndex(y, x, n);
        }
    return aNew;
}

Bitmap ToGreys(const ImpBitmap& rSrc, sal_uInt16 nBitCount)
{
    const sal_uInt16 nEntries = sal_uInt16(1u << nBitCount);
    const BitmapPalette aPal = BitmapPalette::GetGreyPalette(nEntries);
    Bitmap aNew = MakeLike(rSrc, nBitCount, &aPal);
    Bitmap::ScopedWriteAccess pDst(aNew);
    if (!pDst)
        return Bitmap();
    for (long y = 0; y < rSrc.nHeight; ++y)
        for (long x = 0; x < rSrc.nWidth; ++x)
        {
            const unsigned nLum = rSrc.Color(y, x).GetLuminance();
            // Scales luminance 0..255 to the index range with rounding. At 4 bits 128 gives (128 *
            // 15 + 127) / 255 = 8, which shows as grey 136. At 8 bits the index equals the
            // luminance.
            pDst->SetPixelIndex(y, x, sal_uInt8((nLum * (nEntries - 1u) + 127u) / 255u));
        }
    return aNew;
}

Bitmap ToOneBit(const ImpBitmap& rSrc, bool bDither)
{
    static const sal_uInt8 aBayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Without a palette argument the bitmap gets the 1-bit default, where 0 is black and 1 is
    // white. The indexes written below depend on that order.
    Bitmap aNew = MakeLike(rSrc, 1, nullptr);
    Bitmap::ScopedWriteAccess pDst(aNew);
    if (!pDst)
        return Bitmap();
    for (long y = 0; y < rSrc.nHeight; ++y)
        for (long x = 0; x < rSrc.nWidth; ++x)
        {
            const unsigned nLum = rSrc.Color(y, x).GetLuminance();
            // The dither threshold depends only on the position within a 4 x 4 tile and ranges
            // from 8 to 248. A flat area of luminance 128 passes at the 8 matrix values from 0 to
            // 7, so half its pixels turn white.
            const unsigned nThreshold = bDither ? aBayer[y & 3][x & 3] * 16u + 8u : 128u;
            pDst->SetPixelIndex(y, x, nLum >= nThreshold ? 1 : 0);
        }
    return aNew;
}

Bitmap ToTrueColor(const ImpBitmap& rSrc)
{
    Bitmap aNew = MakeLike(rSrc, 24, nullptr);
    Bitmap::ScopedWriteAccess pDst(aNew);
    if (!pDst)
        return Bitmap();
    for (long y = 0; y < rSrc.nHeight; ++y)
        for (long x = 0; x < rSrc.nWidth; ++x)
            pDst->SetPixel(y, x, rSrc.Color(y, x));
    return aNew;
}

bool IsBlackWhite(const BitmapPalette& rPal)
{
    // The order matters: a palette with white first is not accepted, and Convert then rewrites the
    // pixels to the standard order.
    return rPal.GetEntryCount() == 2 && rPal[0] == BitmapColor(0, 0, 0) &&
           rPal[1] == BitmapColor(255, 255, 255);
}

// Whether a mask pixel means "transparent": white (a bright colour) in the mask.
bool MaskSet(const ImpBitmap& rMask, long y, long x)
{
    return rMask.Color(y, x).GetLuminance() >= 128;
}

} // namespace

bool Bitmap::Convert(BmpConversion eConversion)
{
    if (!mpImpl)
        return false;
    // Refers to the data this bitmap holds now. The result is therefore built in aNew, and rSrc
    // must not be used once *this has been assigned.
    const ImpBitmap& rSrc = *mpImpl;
    Bitmap aNew;
    switch (eConversion)
    {
    case BMP_CONVERSION_NONE:
        return true;
    case BMP_CONVERSION_1BIT_THRESHOLD:
        if (rSrc.nBitCount == 1 && IsBlackWhite(rSrc.aPalette))
            return true;
        aNew = ToOneBit(rSrc, false);
        break;
    case BMP_CONVERSION_1BIT_MATRIX:
        aNew = ToOneBit(rSrc, true);
        break;
    case BMP_CONVERSION_4BIT_GREYS:
    case BMP_CONVERSION_8BIT_GREYS:
    {
        const sal_uInt16 nBits = eConversion == BMP_CONVERSION_4BIT_GREYS ? 4 : 8;
        if (rSrc.nBitCount == nBits &&
            rSrc.aPalette == BitmapPalette::GetGreyPalette(sal_uInt16(1u << nBits)))
            return true;
        aNew = ToGreys(rSrc, nBits);
        break;
    }
    case BMP_CONVERSION_4BIT_COLORS:
        aNew = ReduceColors(rSrc, 4, 16);
        break;
    case BMP_CONVERSION_8BIT_COLORS:
        aNew = ReduceColors(rSrc, 8, 256);
        break;
    // The TRANS variants use one colour fewer than the depth allows, so index 15 or 255 stays
    // free. Replace with a mask can then add its colour without having to approximate it.
    case BMP_CONVERSION_4BIT_TRANS:
        aNew = ReduceColors(rSrc, 4, 15);
        break;
    case BMP_CONVERSION_8BIT_TRANS:
        aNew = ReduceColors(rSrc, 8, 255);
        break;
    case BMP_CONVERSION_24BIT:
        if (rSrc.nBitCount == 24)
            return true;
        aNew = ToTrueColor(rSrc);
        break;
    }
    // A result that could not be created leaves this bitmap as it was.
    if (aNew.IsEmpty())
        return false;
    *this = std::move(aNew);
    return true;
}

bool Bitmap::Replace(const Bitmap& rMask, const Color& rReplaceColor)
{
    if (!mpImpl || !rMask.mpImpl || rMask.GetSizePixel() != GetSizePixel())
        return false;
    // The mask is read directly while this bitmap is written. If a separate mask object shares its
    // data with this bitmap, acquiring the write access separates the two first, so the mask does
    // not change during the loop.
    const ImpBitmap& rM = *rMask.mpImpl;
    BitmapWriteAccess* pAcc = AcquireWriteAccess();
    if (!pAcc)
        return false;
    BitmapColor aRepl(rReplaceColor);
    if (pAcc->HasPalette())
    {
        const BitmapPalette& rPal = pAcc->GetPalette();
        // The entry count serves as "not found". The search is for an exact match; only when there
        // is none and the palette is full does the nearest entry take its place.
        sal_uInt16 n = rPal.GetEntryCount();
        for (sal_uInt16 i = 0; i < rPal.GetEntryCount(); ++i)
            if (rPal[i] == aRepl)
            {
                n = i;
                break;
            }
        if (n == rPal.GetEntryCount())
        {
            if (n < (1u << pAcc->GetBitCount()))
            {
                // The palette has to grow before the colour is set, as SetPaletteColor ignores
                // indexes beyond the end. rPal follows this change, while n keeps the old count,
                // which is the new entry's index.
                pAcc->SetPaletteEntryCount(sal_uInt16(n + 1));
                pAcc->SetPaletteColor(n, aRepl);
            }
            else
                n = rPal.GetBestIndex(aRepl);
        }
        aRepl = BitmapColor(sal_uInt8(n));
    }
    const long w = pAcc->Width(), h = pAcc->Height();
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
            if (MaskSet(rM, y, x))
                pAcc->SetPixel(y, x, aRepl);
    ReleaseAccess(pAcc);
    return true;
}

bool Bitmap::Replace(const AlphaMask& rAlpha, const Color& rMergeColor)
{
    if (!mpImpl || rAlpha.IsEmpty() || rAlpha.GetSizePixel() != GetSizePixel())
        return false;
    // Blended colours rarely fit a palette, so the result has 24 bits whatever the source depth.
    Bitmap aNew = ToTrueColor(*mpImpl);
    Bitmap::ScopedWriteAccess pDst(aNew);
    if (!pDst)
        return false;
    const long w = pDst->Width(), h = pDst->Height();
    for (long y = 0; y < h; ++y)
        for (long x = 0; x < w; ++x)
        {
            const unsigned a = rAlpha.GetTransparency(y, x);
            const BitmapColor c = pDst->GetColor(y, x);
            // Transparency 0 keeps the pixel and 255 gives the merge colour, both exactly. In
            // between the sum is rounded: 200 over 0 at 128 is (200 * 127 + 127) / 255 = 100.
            auto mix = [a](unsigned v, unsigned m)
            { return sal_uInt8((v * (255 - a) + m * a + 127) / 255); };
            pDst->SetPixel(y, x,
                           BitmapColor(mix(c.GetRed(), rMergeColor.GetRed()),
                                       mix(c.GetGreen(), rMergeColor.GetGreen()),
                                       mix(c.GetBlue(), rMergeColor.GetBlue())));
        }
    *this = aNew;
    return true;
}

Bitmap Bitmap::CreateMask(const Color& rTransColor) const
{
    if (!mpImpl)
        return Bitmap();
    Bitmap aMask(GetSizePixel(), 1);
    Bitmap::ScopedWriteAccess pDst(aMask);
    if (!pDst)
        return Bitmap();
    const BitmapColor aTrans(rTransColor);
    for (long y = 0; y < mpImpl->nHeight; ++y)
        for (long x = 0; x < mpImpl->nWidth; ++x)
            pDst->SetPixelIndex(y, x, mpImpl->Color(y, x) == aTrans ? 1 : 0);
    return aMask;
}

bool Bitmap::Scale(const Size& rNewSize, sal_uInt32 nScaleFlag)
{
    if (!mpImpl)
        return false;
    // The same size returns at once, which also means that an interpolating call does not change
    // the depth.
    if (rNewSize == GetSizePixel())
        return true;
    const ImpBitmap& rSrc = *mpImpl;
    const long nW = rNewSize.Width(), nH = rNewSize.Height();
    const bool bInterpolate = nScaleFlag == BMP_SCALE_INTERPOLATE;
    // Blended colours need 24 bits, while picking existing pixels can keep the depth and palette.
    // For a size that cannot be created the bitmap stays empty, and the access test below returns
    // false with this bitmap unchanged.
    Bitmap aNew(rNewSize, bInterpolate ? 24 : rSrc.nBitCount, &rSrc.aPalette);
    aNew.SetPrefSize(rSrc.aPrefSize);
    aNew.SetPrefMapMode(rSrc.aPrefMapMode);
    {
        Bitmap::ScopedWriteAccess pDst(aNew);
        if (!pDst)
            return false;
        for (long y = 0; y < nH; ++y)
            for (long x = 0; x < nW; ++x)
            {
                if (!bInterpolate)
                {
                    // Picks one source pixel by truncating: from 4 columns to 2, targets 0 and 1
                    // read columns 0 and 2. The 64-bit product avoids overflow where long has 32
                    // bits, and sx stays below the source width because x is below nW.
                    const long sx = long(sal_Int64(x) * rSrc.nWidth / nW);
                    const long sy = long(sal_Int64(y) * rSrc.nHeight / nH);
                    if (rSrc.nBitCount == 24)
                        pDst->SetPixel(y, x, rSrc.Color(sy, sx));
                    else
                        pDst->SetPixelIndex(y, x, rSrc.Index(sy, sx));
                    continue;
                }
                // Bilinear in 1/256 steps, sampling at pixel centres.
                const sal_Int64 fx = std::max<sal_Int64>(
                    0, ((2 * x + 1) * sal_Int64(rSrc.nWidth) * 256 / nW - 256) / 2);
                // Doubled coordinates express the half-pixel centre in integers. Scaling 2 rows to
                // 4, row 1 gives (3 * 2 * 256 / 4 - 256) / 2 = 64, a quarter of the way from
                // source row 0 to 1. Row 0 gives -64 and is raised to 0.
                const sal_Int64 fy = std::max<sal_Int64>(
                    0, ((2 * y + 1) * sal_Int64(rSrc.nHeight) * 256 / nH - 256) / 2);
                const long x0 = std::min<long>(long(fx >> 8), rSrc.nWidth - 1),
                           x1 = std::min<long>(x0 + 1, rSrc.nWidth - 1);
                // At the far edge both rows become the last one, so nothing beyond the source is
                // read and the edge colour is repeated.
                const long y0 = std::min<long>(long(fy >> 8), rSrc.nHeight - 1),
                           y1 = std::min<long>(y0 + 1, rSrc.nHeight - 1);
                const unsigned ax = unsigned(fx & 255), ay = unsigned(fy & 255);
                const BitmapColor c00 = rSrc.Color(y0, x0), c01 = rSrc.Color(y0, x1);
                const BitmapColor c10 = rSrc.Color(y1, x0), c11 = rSrc.Color(y1, x1);
                auto lerp = [&](unsigned v00, unsigned v01, unsigned v10, unsigned v11)
                {
                    // The weights in each direction add up to 256, so the final sum is scaled by
                    // 65536. Adding 32768 rounds before the shift, and the largest value, 255 *
                    // 65536 + 32768, fits 32 bits. Four equal inputs come out unchanged.
                    const unsigned top = v00 * (256 - ax) + v01 * ax;
                    const unsigned bottom = v10 * (256 - ax) + v11 * ax;
                    return sal_uInt8((top * (256 - ay) + bottom * ay + 32768) >> 16);
                };
                pDst->SetPixel(
                    y, x,
                    BitmapColor(
                        lerp(c00.GetRed(), c01.GetRed(), c10.GetRed(), c11.GetRed()),
                        lerp(c00.GetGreen(), c01.GetGreen(), c10.GetGreen(), c11.GetGreen()),
                        lerp(c00.GetBlue(), c01.GetBlue(), c10.GetBlue(), c11.GetBlue())));
            }
    }
    *this = aNew;
    return true;
}
