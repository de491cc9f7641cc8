// The 8-bit transparency mask: made, erased and read.
#include <guikit/alpha.hxx>
#include <guikit/bmpacc.hxx>

#include "bitmap_impl.hxx"

// Keeps one transparency byte per pixel in an 8-bit bitmap whose palette is the 256-step grey
// ramp, so that a pixel's index, its grey level and its transparency are the same number. Both
// constructors establish that palette, and GetTransparency relies on it by returning the raw
// index.
AlphaMask::AlphaMask(const Size& rSizePixel, const sal_uInt8* pEraseTransparency)
    : Bitmap(rSizePixel, 8, nullptr)
{
    if (IsEmpty())
        return;
    const BitmapPalette aGrey = BitmapPalette::GetGreyPalette(256);
    Bitmap::ScopedWriteAccess pAcc(*this);
    pAcc->SetPalette(aGrey);
    const sal_uInt8 n = pEraseTransparency ? *pEraseTransparency : 0;
    for (long y = 0; y < pAcc->Height(); ++y)
    {
        sal_uInt8* p = pAcc->GetScanline(y);
        std::fill(p, p + pAcc->Width(), n);
    }
}

AlphaMask::AlphaMask(const Bitmap& rBitmap) : Bitmap(rBitmap)
{
    if (IsEmpty())
        return;
    // One-bit masks become fully transparent or fully opaque: colours of luminance 128 and above
    // give 255, darker ones 0. Going through the colour makes this work whichever way round the
    // two palette entries are.
    if (GetBitCount() == 1)
    {
        Bitmap aOne(rBitmap);
        Bitmap aGrey(GetSizePixel(), 8, nullptr);
        {
            Bitmap::ScopedReadAccess pSrc(aOne);
            Bitmap::ScopedWriteAccess pDst(aGrey);
            pDst->SetPalette(BitmapPalette::GetGreyPalette(256));
            for (long y = 0; y < pSrc->Height(); ++y)
                for (long x = 0; x < pSrc->Width(); ++x)
                    pDst->SetPixelIndex(y, x, pSrc->GetColor(y, x).GetLuminance() >= 128 ? 255 : 0);
        }
        Bitmap::operator=(aGrey);
    }
    else
        Convert(BMP_CONVERSION_8BIT_GREYS);
}

bool AlphaMask::Erase(sal_uInt8 nTransparency)
{
    Bitmap::ScopedWriteAccess pAcc(*this);
    if (!pAcc)
        return false;
    for (long y = 0; y < pAcc->Height(); ++y)
    {
        sal_uInt8* p = pAcc->GetScanline(y);
        std::fill(p, p + pAcc->Width(), nTransparency);
    }
    return true;
}

sal_uInt8 AlphaMask::GetTransparency(long nY, long nX) const
{
    // Positions outside the mask, and an empty mask, read as 0, which is opaque.
    if (!mpImpl || !mpImpl->Inside(nY, nX))
        return 0;
    return mpImpl->Index(nY, nX);
}
