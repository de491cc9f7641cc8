// Bitmaps with transparency by mask, colour or alpha.
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/mapmod.hxx>

// Pairs a bitmap with an optional mask, where black means opaque. meTransparent and mbAlpha say
// how maMask is to be read: not at all, as a 1-bit mask, as a mask derived from a colour, or as
// graded alpha. Operations that change the bitmap's size or content must bring the mask along, as
// Scale and Erase do.
BitmapEx::BitmapEx(const Bitmap& rBmp) : maBitmap(rBmp) {}

BitmapEx::BitmapEx(const Bitmap& rBmp, const Bitmap& rMask) : maBitmap(rBmp)
{
    // A mask of another size cannot be matched pixel by pixel, so the bitmap is kept and stays
    // opaque.
    if (rMask.IsEmpty() || rBmp.IsEmpty() || rMask.GetSizePixel() != rBmp.GetSizePixel())
        return;
    maMask = rMask;
    if (!maMask.Convert(BMP_CONVERSION_1BIT_THRESHOLD))
    {
        // Drops the unconverted mask, because operator== compares maMask even for opaque bitmaps.
        maMask.SetEmpty();
        return;
    }
    meTransparent = TRANSPARENT_BITMAP;
}

BitmapEx::BitmapEx(const Bitmap& rBmp, const Color& rTransparentColor)
    : maBitmap(rBmp), maTransparentColor(rTransparentColor)
{
    if (rBmp.IsEmpty())
        return;
    maMask = rBmp.CreateMask(rTransparentColor);
    // Without a mask the bitmap counts as opaque, though maTransparentColor is kept.
    meTransparent = maMask.IsEmpty() ? TRANSPARENT_NONE : TRANSPARENT_COLOR;
}

BitmapEx::BitmapEx(const Bitmap& rBmp, const AlphaMask& rAlpha) : maBitmap(rBmp)
{
    if (rAlpha.IsEmpty() || rBmp.IsEmpty() || rAlpha.GetSizePixel() != rBmp.GetSizePixel())
        return;
    maMask = rAlpha.GetBitmap();
    meTransparent = TRANSPARENT_BITMAP;
    mbAlpha = true;
}

bool BitmapEx::operator==(const BitmapEx& r) const
{
    // The colour is compared only in colour mode; in the other modes it has no effect on the
    // picture.
    return meTransparent == r.meTransparent && mbAlpha == r.mbAlpha && maBitmap == r.maBitmap &&
           maMask == r.maMask &&
           (meTransparent != TRANSPARENT_COLOR || maTransparentColor == r.maTransparentColor);
}

void BitmapEx::SetEmpty()
{
    maBitmap.SetEmpty();
    maMask.SetEmpty();
    meTransparent = TRANSPARENT_NONE;
    mbAlpha = false;
}

Bitmap BitmapEx::GetBitmap(const Color* pTransReplaceColor) const
{
    Bitmap aRet(maBitmap);
    if (pTransReplaceColor && IsTransparent())
    {
        if (mbAlpha)
            aRet.Replace(AlphaMask(maMask), *pTransReplaceColor);
        else
            aRet.Replace(maMask, *pTransReplaceColor);
    }
    return aRet;
}

Bitmap BitmapEx::GetMask() const
{
    if (!IsTransparent())
        return Bitmap();
    if (!mbAlpha)
        return maMask;
    // Any transparency counts: only fully opaque pixels stay black.
    Bitmap aMask(maMask.GetSizePixel(), 1);
    Bitmap aAlpha(maMask);
    Bitmap::ScopedReadAccess pSrc(aAlpha);
    Bitmap::ScopedWriteAccess pDst(aMask);
    if (!pSrc || !pDst)
        return Bitmap();
    // Index 0 is opaque and stays 0; 1 and 255 alike become 1.
    for (long y = 0; y < pSrc->Height(); ++y)
        for (long x = 0; x < pSrc->Width(); ++x)
            pDst->SetPixelIndex(y, x, pSrc->GetPixelIndex(y, x) ? 1 : 0);
    return aMask;
}

AlphaMask BitmapEx::GetAlpha() const
{
    if (!IsTransparent())
        return AlphaMask();
    return AlphaMask(maMask);
}

sal_uInt64 BitmapEx::GetSizeBytes() const
{
    return maBitmap.GetSizeBytes() + maMask.GetSizeBytes();
}

sal_uInt64 BitmapEx::GetChecksum() const
{
    sal_uInt64 h = maBitmap.GetChecksum();
    // The multiplication runs before the xor, so the mask is folded into a shifted value and not
    // simply xored with the bitmap's checksum.
    if (IsTransparent())
        h = h * 1099511628211ull ^ maMask.GetChecksum();
    return h;
}

MapMode BitmapEx::GetPrefMapMode() const
{
    return maBitmap.GetPrefMapMode();
}
void BitmapEx::SetPrefMapMode(const MapMode& rMapMode)
{
    maBitmap.SetPrefMapMode(rMapMode);
}

bool BitmapEx::Convert(BmpConversion eConversion)
{
    // Converts the colours and leaves the mask as it is.
    return !IsEmpty() && maBitmap.Convert(eConversion);
}

bool BitmapEx::Scale(const Size& rNewSize, sal_uInt32 nScaleFlag)
{
    if (IsEmpty())
        return false;
    // The bitmap goes first: if it cannot be scaled, the mask has not been touched either.
    if (!maBitmap.Scale(rNewSize, nScaleFlag))
        return false;
    if (IsTransparent())
    {
        // A 1-bit mask stays sharp; an alpha mask may be interpolated.
        maMask.Scale(rNewSize, mbAlpha ? nScaleFlag : sal_uInt32(BMP_SCALE_FAST));
        if (mbAlpha)
            maMask = AlphaMask(maMask).GetBitmap();
    }
    return true;
}

bool BitmapEx::Erase(const Color& rFillColor)
{
    if (IsEmpty() || !maBitmap.Erase(rFillColor))
        return false;
    if (IsTransparent())
    {
        // An erased bitmap is opaque unless the colour itself is the transparent one.
        if (meTransparent == TRANSPARENT_COLOR)
            maMask = maBitmap.CreateMask(maTransparentColor);
        else if (mbAlpha)
            maMask = AlphaMask(maMask.GetSizePixel());
        else
            maMask.Erase(Color(COL_BLACK));
    }
    return true;
}
