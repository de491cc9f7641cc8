// Device-independent bitmaps and palettes: made, converted, scaled and compared.
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>

#include "bitmap_impl.hxx"

#include <algorithm>

namespace guikit_bitmap
{
// Rounds a depth up to one the pixel storage supports: 0 becomes 1, 2 becomes 4, 5 becomes 8, and
// everything above 8 becomes 24, including 32.
sal_uInt16 NormalizeBitCount(sal_uInt16 nBitCount)
{
    if (nBitCount <= 1)
        return 1;
    if (nBitCount <= 4)
        return 4;
    if (nBitCount <= 8)
        return 8;
    return 24;
}

BitmapPalette DefaultPalette(sal_uInt16 nBitCount)
{
    static const ColorData aStandard[16] = {
        COL_BLACK,    COL_BLUE,         COL_GREEN,     COL_CYAN,      COL_RED,        COL_MAGENTA,
        COL_BROWN,    COL_GRAY,         COL_LIGHTGRAY, COL_LIGHTBLUE, COL_LIGHTGREEN, COL_LIGHTCYAN,
        COL_LIGHTRED, COL_LIGHTMAGENTA, COL_YELLOW,    COL_WHITE};
    BitmapPalette aPal;
    switch (nBitCount)
    {
    case 1:
        aPal.SetEntryCount(2);
        aPal[0] = BitmapColor(0, 0, 0);
        aPal[1] = BitmapColor(0xFF, 0xFF, 0xFF);
        break;
    case 4:
        aPal.SetEntryCount(16);
        for (sal_uInt16 i = 0; i < 16; ++i)
            aPal[i] = BitmapColor(Color(aStandard[i]));
        break;
    case 8:
    {
        // The 256 entries are 16 standard colours, a 6 x 6 x 6 colour cube of 216 and 24 greys.
        // Cube channels step by 51, so 5 * 51 reaches exactly 255.
        aPal.SetEntryCount(256);
        sal_uInt16 n = 0;
        for (; n < 16; ++n)
            aPal[n] = BitmapColor(Color(aStandard[n]));
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    aPal[n++] =
                        BitmapColor(sal_uInt8(r * 51), sal_uInt8(g * 51), sal_uInt8(b * 51));
        // Fills entries 232 to 255 with greys from 10 (1 * 255 / 25) to 244 (24 * 255 / 25). Black
        // and white are left out because the cube already holds them.
        for (int i = 1; n < 256; ++i)
        {
            const sal_uInt8 v = sal_uInt8(i * 255 / 25);
            aPal[n++] = BitmapColor(v, v, v);
        }
        break;
    }
    default:
        break;
    }
    return aPal;
}
} // namespace guikit_bitmap

using namespace guikit_bitmap;

// --- BitmapPalette ---

sal_uInt16 BitmapPalette::GetBestIndex(const BitmapColor& rCol) const
{
    // The strict comparison below lets the lowest index win among equally near entries, which
    // keeps results repeatable. An empty palette also yields 0, so the result alone does not prove
    // that the entry exists.
    sal_uInt16 nBest = 0;
    sal_uInt32 nBestErr = SAL_MAX_UINT32;
    for (sal_uInt16 i = 0; i < GetEntryCount(); ++i)
    {
        const sal_uInt32 nErr = maEntries[i].GetColorError(rCol);
        if (nErr < nBestErr)
        {
            nBestErr = nErr;
            nBest = i;
            if (nErr == 0)
                break;
        }
    }
    return nBest;
}

bool BitmapPalette::IsGreyPalette() const
{
    const sal_uInt16 n = GetEntryCount();
    // Only full ramps for 1, 4 and 8 bits count as grey, and they must run from black to white. A
    // palette of, say, 100 grey entries is refused.
    if (n != 2 && n != 16 && n != 256)
        return false;
    return *this == GetGreyPalette(n);
}

BitmapPalette BitmapPalette::GetGreyPalette(sal_uInt16 nEntries)
{
    BitmapPalette aPal(nEntries);
    for (sal_uInt16 i = 0; i < aPal.GetEntryCount(); ++i)
    {
        // Spreads the entries evenly from 0 to 255: 16 entries step by 17, 4 entries give 0, 85,
        // 170 and 255. The test for a single entry avoids a division by zero.
        const sal_uInt8 v =
            aPal.GetEntryCount() > 1 ? sal_uInt8(i * 255 / (aPal.GetEntryCount() - 1)) : 0;
        aPal[i] = BitmapColor(v, v, v);
    }
    return aPal;
}

// --- Bitmap ---

bool Bitmap::CanCreate(const Size& rSizePixel, sal_uInt16 nBitCount)
{
    const long w = rSizePixel.Width();
    const long h = rSizePixel.Height();
    // The sides are limited before anything is multiplied, so the products below are formed from
    // positive, bounded values.
    if (w <= 0 || h <= 0 || w > MAX_SIDE || h > MAX_SIDE)
        return false;
    if (sal_uInt64(w) * sal_uInt64(h) > MAX_PIXELS)
        return false;
    // Rows are padded to whole 32-bit words. Five pixels of 24 bits take 120 bits, which rounds up
    // to 4 words or 16 bytes. The constructor uses the same formula, so the two must change
    // together.
    const sal_uInt64 nScan = ((sal_uInt64(w) * NormalizeBitCount(nBitCount) + 31) / 32) * 4;
    return nScan * sal_uInt64(h) <= MAX_BYTES;
}

Bitmap::Bitmap() = default;

Bitmap::Bitmap(const Size& rSizePixel, sal_uInt16 nBitCount, const BitmapPalette* pPal)
{
    // A refused size leaves mpImpl null. That is the only sign of failure, so callers have to test
    // IsEmpty or the access they acquire.
    if (!CanCreate(rSizePixel, nBitCount))
        return;
    auto p = std::make_shared<ImpBitmap>();
    p->nWidth = rSizePixel.Width();
    p->nHeight = rSizePixel.Height();
    p->nBitCount = NormalizeBitCount(nBitCount);
    p->nScanlineSize = sal_uInt32(((sal_uInt64(p->nWidth) * p->nBitCount + 31) / 32) * 4);
    // All pixels start as zero: index 0 in a palette bitmap, zero channels in a true-colour one.
    p->aData.assign(size_t(p->nScanlineSize) * size_t(p->nHeight), 0);
    if (p->nBitCount <= 8)
    {
        if (pPal && !pPal->IsEmpty())
        {
            p->aPalette = *pPal;
            // A palette longer than the depth can address is cut, for instance to 16 entries at 4
            // bits. A shorter one is kept at its own length.
            if (p->aPalette.GetEntryCount() > (1u << p->nBitCount))
                p->aPalette.SetEntryCount(sal_uInt16(1u << p->nBitCount));
        }
        else
            p->aPalette = DefaultPalette(p->nBitCount);
    }
    mpImpl = std::move(p);
}

// Copying shares the pixel data through mpImpl and costs no pixel copy. The data is separated
// later by ImplMakeUnique, when one of the sharers is about to be changed.
Bitmap::Bitmap(const Bitmap& r) = default;
Bitmap::Bitmap(Bitmap&& r) noexcept = default;
Bitmap::~Bitmap() = default;
Bitmap& Bitmap::operator=(const Bitmap& r) = default;
Bitmap& Bitmap::operator=(Bitmap&& r) noexcept = default;

bool Bitmap::operator==(const Bitmap& r) const
{
    // Covers copies that still share their data, and also two empty bitmaps, where both pointers
    // are null.
    if (mpImpl == r.mpImpl)
        return true;
    if (!mpImpl || !r.mpImpl)
        return false;
    const ImpBitmap& a = *mpImpl;
    const ImpBitmap& b = *r.mpImpl;
    if (a.nWidth != b.nWidth || a.nHeight != b.nHeight || a.nBitCount != b.nBitCount ||
        a.aPalette != b.aPalette)
        return false;
    const sal_uInt32 nUsed = a.UsedRowBytes();
    const sal_uInt32 nBits = sal_uInt32(sal_uInt64(a.nWidth) * a.nBitCount % 8);
    // Bits after the last pixel of a row are excluded, since Erase fills them and pixel-wise
    // writing need not. With 10 pixels of 1 bit, nBits is 2 and the mask is 0xC0, so only the top
    // two bits of the last used byte count.
    const sal_uInt8 nLastMask = nBits ? sal_uInt8(0xFF << (8 - nBits)) : 0xFF;
    for (long y = 0; y < a.nHeight; ++y)
    {
        const sal_uInt8* pa = a.Scanline(y);
        const sal_uInt8* pb = b.Scanline(y);
        if (!std::equal(pa, pa + nUsed - 1, pb))
            return false;
        if ((pa[nUsed - 1] & nLastMask) != (pb[nUsed - 1] & nLastMask))
            return false;
    }
    return true;
}

bool Bitmap::IsEmpty() const
{
    return !mpImpl;
}
void Bitmap::SetEmpty()
{
    mpImpl.reset();
}

Size Bitmap::GetSizePixel() const
{
    return mpImpl ? Size(mpImpl->nWidth, mpImpl->nHeight) : Size();
}
sal_uInt16 Bitmap::GetBitCount() const
{
    return mpImpl ? mpImpl->nBitCount : 0;
}
sal_uInt32 Bitmap::GetColorCount() const
{
    // This is what the depth can express, not the length of the palette: an 8-bit bitmap reports
    // 256 even if its palette holds 3 entries.
    return mpImpl ? sal_uInt32(1) << mpImpl->nBitCount : 0;
}
sal_uInt64 Bitmap::GetSizeBytes() const
{
    return mpImpl ? mpImpl->aData.size() + sal_uInt64(mpImpl->aPalette.GetEntryCount()) * 4 : 0;
}
bool Bitmap::HasGreyPalette() const
{
    if (!mpImpl)
        return false;
    // For 1 bit both orders of black and white are accepted, whereas IsGreyPalette insists on
    // black first.
    if (mpImpl->nBitCount == 1)
    {
        const BitmapPalette& p = mpImpl->aPalette;
        return p.GetEntryCount() == 2 &&
               ((p[0] == BitmapColor(0, 0, 0) && p[1] == BitmapColor(255, 255, 255)) ||
                (p[1] == BitmapColor(0, 0, 0) && p[0] == BitmapColor(255, 255, 255)));
    }
    return mpImpl->nBitCount <= 8 && mpImpl->aPalette.IsGreyPalette();
}

Size Bitmap::GetPrefSize() const
{
    return mpImpl ? mpImpl->aPrefSize : Size();
}
void Bitmap::SetPrefSize(const Size& rSize)
{
    if (!mpImpl)
        return;
    // The preferred size lives in the shared data, so without this step it would change in every
    // copy of the bitmap as well.
    ImplMakeUnique();
    mpImpl->aPrefSize = rSize;
}
MapMode Bitmap::GetPrefMapMode() const
{
    return mpImpl ? mpImpl->aPrefMapMode : MapMode(MAP_PIXEL);
}
void Bitmap::SetPrefMapMode(const MapMode& rMapMode)
{
    if (!mpImpl)
        return;
    ImplMakeUnique();
    mpImpl->aPrefMapMode = rMapMode;
}

bool Bitmap::Erase(const Color& rFillColor)
{
    BitmapWriteAccess* pAcc = AcquireWriteAccess();
    if (!pAcc)
        return false;
    pAcc->Erase(rFillColor);
    ReleaseAccess(pAcc);
    return true;
}

sal_uInt64 Bitmap::GetChecksum() const
{
    sal_uInt64 h = 1469598103934665603ull;
    // Feeds a value in as eight bytes, lowest first, by shifting, so the result does not depend on
    // the machine's byte order. The multiplication wraps in 64 bits by design of unsigned
    // arithmetic.
    auto mix = [&h](sal_uInt64 v)
    {
        for (int i = 0; i < 8; ++i)
        {
            h ^= (v >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    if (!mpImpl)
        return h;
    const ImpBitmap& a = *mpImpl;
    mix(sal_uInt64(a.nWidth));
    mix(sal_uInt64(a.nHeight));
    mix(a.nBitCount);
    for (sal_uInt16 i = 0; i < a.aPalette.GetEntryCount(); ++i)
        mix(Color(a.aPalette[i]).GetRGBColor());
    // Going pixel by pixel keeps the row padding out of the sum. Palette bitmaps contribute their
    // indexes here, as the palette has been mixed in already. The preferred size and map mode do
    // not count, just as in operator==.
    for (long y = 0; y < a.nHeight; ++y)
        for (long x = 0; x < a.nWidth; ++x)
            mix(a.nBitCount == 24 ? Color(a.Color(y, x)).GetRGBColor() : a.Index(y, x));
    return h;
}

// The copy-on-write step, which has to run before any change to *mpImpl. Live accesses hold a
// reference too and count as sharers: a second write access opened while the first is alive moves
// the bitmap to a new copy, and what the first one writes no longer reaches it.
void Bitmap::ImplMakeUnique()
{
    if (mpImpl && mpImpl.use_count() > 1)
        mpImpl = std::make_shared<ImpBitmap>(*mpImpl);
}

BitmapReadAccess* Bitmap::AcquireReadAccess()
{
    if (!mpImpl)
        return nullptr;
    // The caller owns the access and hands it back to ReleaseAccess. While it lives it keeps the
    // pixel data alive, and writing to the bitmap through a new write access leaves this reader
    // with the old pixels.
    return new BitmapReadAccess(*this);
}

BitmapWriteAccess* Bitmap::AcquireWriteAccess()
{
    if (!mpImpl)
        return nullptr;
    return new BitmapWriteAccess(*this);
}

void Bitmap::ReleaseAccess(BitmapReadAccess* pAccess)
{
    delete pAccess;
}

// --- accesses ---

BitmapReadAccess::BitmapReadAccess(Bitmap& rBitmap) : mpImpl(rBitmap.mpImpl) {}

BitmapReadAccess::BitmapReadAccess(Bitmap& rBitmap, bool bWrite)
{
    // Separation has to come before mpImpl is copied. The other way round, this access itself
    // would raise the count above one, the bitmap would move to a fresh copy and all writes would
    // go to the abandoned data.
    if (bWrite)
        rBitmap.ImplMakeUnique();
    mpImpl = rBitmap.mpImpl;
}

BitmapReadAccess::~BitmapReadAccess() = default;

long BitmapReadAccess::Width() const
{
    return mpImpl ? mpImpl->nWidth : 0;
}
long BitmapReadAccess::Height() const
{
    return mpImpl ? mpImpl->nHeight : 0;
}
sal_uInt16 BitmapReadAccess::GetBitCount() const
{
    return mpImpl ? mpImpl->nBitCount : 0;
}
sal_uInt32 BitmapReadAccess::GetScanlineSize() const
{
    return mpImpl ? mpImpl->nScanlineSize : 0;
}
bool BitmapReadAccess::HasPalette() const
{
    return mpImpl && mpImpl->nBitCount <= 8;
}

const BitmapPalette& BitmapReadAccess::GetPalette() const
{
    // A static palette gives the returned reference something to refer to when there is no bitmap.
    // Otherwise the reference is to the live palette and shows later changes made through a write
    // access.
    static const BitmapPalette aEmpty;
    return mpImpl ? mpImpl->aPalette : aEmpty;
}
sal_uInt16 BitmapReadAccess::GetPaletteEntryCount() const
{
    return HasPalette() ? mpImpl->aPalette.GetEntryCount() : 0;
}
const BitmapColor& BitmapReadAccess::GetPaletteColor(sal_uInt16 nIndex) const
{
    static const BitmapColor aBlack(0, 0, 0);
    return mpImpl ? mpImpl->PaletteColor(nIndex) : aBlack;
}
sal_uInt16 BitmapReadAccess::GetBestPaletteIndex(const BitmapColor& rColor) const
{
    return HasPalette() ? mpImpl->aPalette.GetBestIndex(rColor) : 0;
}
BitmapColor BitmapReadAccess::GetBestMatchingColor(const BitmapColor& rColor) const
{
    // For a palette bitmap the result carries an index rather than channels, ready to be given to
    // SetPixel without another search.
    if (HasPalette())
        return BitmapColor(sal_uInt8(GetBestPaletteIndex(rColor)));
    return BitmapColor(rColor.GetRed(), rColor.GetGreen(), rColor.GetBlue());
}

const sal_uInt8* BitmapReadAccess::GetScanline(long nY) const
{
    if (!mpImpl || nY < 0 || nY >= mpImpl->nHeight)
        return nullptr;
    return mpImpl->Scanline(nY);
}

BitmapColor BitmapReadAccess::GetPixel(long nY, long nX) const
{
    // Returns what is stored: an index for palette bitmaps, a colour for 24 bits. The value for
    // outside positions keeps to the same kind. GetColor is the variant that resolves the index.
    if (!mpImpl || !mpImpl->Inside(nY, nX))
        return HasPalette() ? BitmapColor(sal_uInt8(0)) : BitmapColor();
    if (mpImpl->nBitCount == 24)
        return mpImpl->Color(nY, nX);
    return BitmapColor(mpImpl->Index(nY, nX));
}

sal_uInt8 BitmapReadAccess::GetPixelIndex(long nY, long nX) const
{
    // 0 also stands for outside positions and true-colour bitmaps, so it cannot be told apart from
    // a real index 0.
    if (!mpImpl || !mpImpl->Inside(nY, nX) || mpImpl->nBitCount == 24)
        return 0;
    return mpImpl->Index(nY, nX);
}

BitmapColor BitmapReadAccess::GetColor(long nY, long nX) const
{
    if (!mpImpl || !mpImpl->Inside(nY, nX))
        return BitmapColor();
    return mpImpl->Color(nY, nX);
}

BitmapWriteAccess::BitmapWriteAccess(Bitmap& rBitmap) : BitmapReadAccess(rBitmap, true) {}
BitmapWriteAccess::~BitmapWriteAccess() = default;

sal_uInt8* BitmapWriteAccess::GetScanline(long nY)
{
    if (!mpImpl || nY < 0 || nY >= mpImpl->nHeight)
        return nullptr;
    return mpImpl->Scanline(nY);
}

void BitmapWriteAccess::SetPixel(long nY, long nX, const BitmapColor& rColor)
{
    if (!mpImpl || !mpImpl->Inside(nY, nX))
        return;
    if (mpImpl->nBitCount == 24)
    {
        // An index value on a true-colour bitmap carries no colour: store it as grey.
        if (rColor.IsIndex())
            mpImpl->SetColor(nY, nX,
                             BitmapColor(rColor.GetIndex(), rColor.GetIndex(), rColor.GetIndex()));
        else
            mpImpl->SetColor(nY, nX, rColor);
        return;
    }
    // A colour is matched to the nearest palette entry by a search for each call. Loops that write
    // one colour many times do better to find the index once, as Bitmap::Replace does.
    const sal_uInt8 n =
        rColor.IsIndex() ? rColor.GetIndex() : sal_uInt8(mpImpl->aPalette.GetBestIndex(rColor));
    mpImpl->SetIndex(nY, nX, n);
}

void BitmapWriteAccess::SetPixelIndex(long nY, long nX, sal_uInt8 nIndex)
{
    if (!mpImpl || !mpImpl->Inside(nY, nX) || mpImpl->nBitCount == 24)
        return;
    mpImpl->SetIndex(nY, nX, nIndex);
}

void BitmapWriteAccess::SetPalette(const BitmapPalette& rPalette)
{
    if (!HasPalette())
        return;
    // Pixels keep their indexes, so their colours change with the new palette. Entries beyond what
    // the depth can address are dropped.
    mpImpl->aPalette = rPalette;
    if (mpImpl->aPalette.GetEntryCount() > (1u << mpImpl->nBitCount))
        mpImpl->aPalette.SetEntryCount(sal_uInt16(1u << mpImpl->nBitCount));
}

void BitmapWriteAccess::SetPaletteEntryCount(sal_uInt16 nCount)
{
    if (!HasPalette())
        return;
    mpImpl->aPalette.SetEntryCount(
        std::min<sal_uInt16>(nCount, sal_uInt16(1u << mpImpl->nBitCount)));
}

void BitmapWriteAccess::SetPaletteColor(sal_uInt16 nIndex, const BitmapColor& rColor)
{
    // Does not extend the palette: a new entry needs SetPaletteEntryCount first, otherwise the
    // colour is ignored.
    if (!HasPalette() || nIndex >= mpImpl->aPalette.GetEntryCount())
        return;
    mpImpl->aPalette[nIndex] = BitmapColor(rColor.GetRed(), rColor.GetGreen(), rColor.GetBlue());
}

void BitmapWriteAccess::Erase(const Color& rColor)
{
    if (!mpImpl)
        return;
    ImpBitmap& a = *mpImpl;
    if (a.nBitCount == 24)
    {
        const BitmapColor c(rColor);
        for (long y = 0; y < a.nHeight; ++y)
            for (long x = 0; x < a.nWidth; ++x)
                a.SetColor(y, x, c);
        return;
    }
    const sal_uInt8 n = sal_uInt8(a.aPalette.GetBestIndex(BitmapColor(rColor)));
    // Repeats the index across a whole byte so that rows can be filled bytewise. At 4 bits index 5
    // becomes 0x55, at 1 bit index 1 becomes 0xFF, and at 8 bits the index is the byte.
    sal_uInt8 nByte = n;
    if (a.nBitCount == 1)
        nByte = (n & 1) ? 0xFF : 0x00;
    else if (a.nBitCount == 4)
        nByte = sal_uInt8((n & 0x0F) * 0x11);
    const sal_uInt32 nUsed = a.UsedRowBytes();
    for (long y = 0; y < a.nHeight; ++y)
        std::fill(a.Scanline(y), a.Scanline(y) + nUsed, nByte);
}
