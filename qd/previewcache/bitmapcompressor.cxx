// The bitmap compressors: none, deletion, resolution reduction and PNG, each with the replacement
// it keeps and its way back to a bitmap.

#include <previewcache/bitmapcompressor.hxx>

#include <guikit/winrender.hxx>

namespace qd::slidesorter::cache
{
namespace
{
// Turns a bitmap into a replacement and back by four strategies that trade memory against what
// survives of the image. Except for deletion, Compress returns the strategy's own replacement type
// and Decompress casts back to it, so a replacement must go to the kind of compressor that made
// it, or a null pointer results. The compressors hold no state: what the way back needs lies in
// the replacement.
constexpr long REDUCED_WIDTH = 100;

sal_Int32 byteCountOf(const std::shared_ptr<BitmapEx>& rpBitmap)
{
    return rpBitmap ? sal_Int32(rpBitmap->GetSizeBytes()) : 0;
}
} // namespace

sal_Int32 NoBitmapCompression::DummyReplacement::GetByteCount() const
{
    return byteCountOf(mpPreview);
}

std::shared_ptr<BitmapReplacement>
NoBitmapCompression::Compress(const std::shared_ptr<BitmapEx>& rpBitmap) const
{
    // The replacement shares the bitmap instead of copying it, so the bitmap outlives the entry's
    // own pointer.
    return std::make_shared<DummyReplacement>(rpBitmap);
}

std::shared_ptr<BitmapEx>
NoBitmapCompression::Decompress(const BitmapReplacement& rReplacement) const
{
    const auto* pDummy = dynamic_cast<const DummyReplacement*>(&rReplacement);
    return pDummy ? pDummy->mpPreview : std::shared_ptr<BitmapEx>();
}

std::shared_ptr<BitmapReplacement>
CompressionByDeletion::Compress(const std::shared_ptr<BitmapEx>&) const
{
    // With no replacement the cache entry ends up empty, and GetPreview has nothing to decompress.
    return {};
}

std::shared_ptr<BitmapEx> CompressionByDeletion::Decompress(const BitmapReplacement&) const
{
    return {};
}

sal_Int32 ResolutionReduction::ResolutionReducedReplacement::GetByteCount() const
{
    return byteCountOf(mpPreview);
}

std::shared_ptr<BitmapReplacement>
ResolutionReduction::Compress(const std::shared_ptr<BitmapEx>& rpBitmap) const
{
    auto pReplacement = std::make_shared<ResolutionReducedReplacement>();
    if (!rpBitmap)
        return pReplacement;
    // Scale changes the bitmap in place, so it works on a copy and leaves the caller's bitmap
    // whole.
    pReplacement->mpPreview = std::make_shared<BitmapEx>(*rpBitmap);
    const Size aSize(rpBitmap->GetSizePixel());
    pReplacement->mnWidth = sal_Int32(aSize.Width());
    pReplacement->mnHeight = sal_Int32(aSize.Height());
    // A 1600 x 900 bitmap becomes 100 x 56, as 900 * 100 / 1600 is cut to an integer. One 80
    // pixels wide is kept at full size.
    if (aSize.Width() > REDUCED_WIDTH)
        pReplacement->mpPreview->Scale(
            Size(REDUCED_WIDTH, aSize.Height() * REDUCED_WIDTH / aSize.Width()), BMP_SCALE_FAST);
    return pReplacement;
}

std::shared_ptr<BitmapEx>
ResolutionReduction::Decompress(const BitmapReplacement& rReplacement) const
{
    const auto* pReduced = dynamic_cast<const ResolutionReducedReplacement*>(&rReplacement);
    if (pReduced == nullptr || !pReduced->mpPreview)
        return {};
    auto pBitmap = std::make_shared<BitmapEx>(*pReduced->mpPreview);
    // The same width test as in Compress, so only reduced bitmaps are scaled back to their
    // recorded size.
    if (pReduced->mnWidth > REDUCED_WIDTH)
        pBitmap->Scale(Size(pReduced->mnWidth, pReduced->mnHeight), BMP_SCALE_FAST);
    return pBitmap;
}

std::shared_ptr<BitmapReplacement>
PngCompression::Compress(const std::shared_ptr<BitmapEx>& rpBitmap) const
{
    auto pReplacement = std::make_shared<PngReplacement>();
    if (!rpBitmap)
        return pReplacement;
    const Size aSize(rpBitmap->GetSizePixel());
    pReplacement->mnWidth = sal_Int32(aSize.Width());
    pReplacement->mnHeight = sal_Int32(aSize.Height());
    EncodeBitmapToPNG(rpBitmap->GetBitmap(), pReplacement->maData);
    return pReplacement;
}

std::shared_ptr<BitmapEx> PngCompression::Decompress(const BitmapReplacement& rReplacement) const
{
    const auto* pPng = dynamic_cast<const PngReplacement*>(&rReplacement);
    if (pPng == nullptr)
        return {};
    Bitmap aBitmap;
    // Data that cannot be decoded gives a null pointer, not an empty bitmap.
    if (!DecodePNGToBitmap(pPng->maData.data(), pPng->maData.size(), aBitmap))
        return {};
    return std::make_shared<BitmapEx>(aBitmap);
}
} // namespace qd::slidesorter::cache
