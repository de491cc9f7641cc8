// What the preview cache keeps of a bitmap it compacts, and the four ways of making it.
#pragma once

#include <guikit/bitmapex.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

namespace qd::slidesorter::cache
{
/** The smaller stand-in for a compacted preview. */
class BitmapReplacement
{
public:
    virtual ~BitmapReplacement() = default;
    virtual sal_Int32 GetByteCount() const { return 0; }
};

class BitmapCompressor
{
public:
    virtual ~BitmapCompressor() = default;
    virtual std::shared_ptr<BitmapReplacement>
    Compress(const std::shared_ptr<BitmapEx>& rpBitmap) const = 0;
    virtual std::shared_ptr<BitmapEx> Decompress(const BitmapReplacement& rReplacement) const = 0;
    virtual bool IsLossless() const = 0;
};

/** Keeps the bitmap itself, so compaction frees nothing. */
class NoBitmapCompression : public BitmapCompressor
{
public:
    class DummyReplacement;
    std::shared_ptr<BitmapReplacement>
    Compress(const std::shared_ptr<BitmapEx>& rpBitmap) const override;
    std::shared_ptr<BitmapEx> Decompress(const BitmapReplacement& rReplacement) const override;
    bool IsLossless() const override { return true; }
};

/** Drops the bitmap; it is rendered again when needed. */
class CompressionByDeletion : public BitmapCompressor
{
public:
    std::shared_ptr<BitmapReplacement>
    Compress(const std::shared_ptr<BitmapEx>& rpBitmap) const override;
    std::shared_ptr<BitmapEx> Decompress(const BitmapReplacement& rReplacement) const override;
    bool IsLossless() const override { return false; }
};

/** Keeps a copy at most 100 pixels wide, scaled back up on decompression. */
class ResolutionReduction : public BitmapCompressor
{
public:
    class ResolutionReducedReplacement;
    std::shared_ptr<BitmapReplacement>
    Compress(const std::shared_ptr<BitmapEx>& rpBitmap) const override;
    std::shared_ptr<BitmapEx> Decompress(const BitmapReplacement& rReplacement) const override;
    bool IsLossless() const override { return false; }
};

/** Keeps the bitmap as PNG data. */
class PngCompression : public BitmapCompressor
{
public:
    class PngReplacement;
    std::shared_ptr<BitmapReplacement>
    Compress(const std::shared_ptr<BitmapEx>& rpBitmap) const override;
    std::shared_ptr<BitmapEx> Decompress(const BitmapReplacement& rReplacement) const override;
    bool IsLossless() const override { return true; }
};

class NoBitmapCompression::DummyReplacement : public BitmapReplacement
{
public:
    explicit DummyReplacement(std::shared_ptr<BitmapEx> pBitmap) : mpPreview(std::move(pBitmap)) {}
    sal_Int32 GetByteCount() const override;
    std::shared_ptr<BitmapEx> mpPreview;
};

class ResolutionReduction::ResolutionReducedReplacement : public BitmapReplacement
{
public:
    sal_Int32 GetByteCount() const override;
    std::shared_ptr<BitmapEx> mpPreview;
    sal_Int32 mnWidth = 0;
    sal_Int32 mnHeight = 0;
};

class PngCompression::PngReplacement : public BitmapReplacement
{
public:
    sal_Int32 GetByteCount() const override { return sal_Int32(maData.size()); }
    std::vector<sal_uInt8> maData;
    sal_Int32 mnWidth = 0;
    sal_Int32 mnHeight = 0;
};
} // namespace qd::slidesorter::cache
