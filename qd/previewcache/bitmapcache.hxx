// The preview bitmaps of one document at one preview size, with the bytes they take kept near a
// limit: past it, the compactor replaces the least recently used bitmaps by smaller objects.
// Precious entries (pages on screen) count apart and are never compacted.
#pragma once

#include <guikit/bitmapex.hxx>
#include <sal/types.h>

#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class QdrPage;

namespace qd::slidesorter::cache
{
class BitmapCompressor;
class BitmapReplacement;
class CacheCompactor;

class BitmapCache
{
public:
    using CacheKey = const QdrPage*;
    using CacheIndex = std::vector<CacheKey>;

    /** A maximum of 0 or less takes the configured "CacheSize", else 4 MiB. */
    explicit BitmapCache(sal_Int32 nMaximumNormalSize = 0);
    ~BitmapCache();
    BitmapCache(const BitmapCache&) = delete;
    BitmapCache& operator=(const BitmapCache&) = delete;

    /** A bitmap or a replacement is there. */
    bool HasPreview(CacheKey aKey);
    bool IsPreviewCurrent(CacheKey aKey);
    /** The bitmap, rebuilt from its replacement when compacted; empty when deletion dropped it.
        A page without entry gets an empty, outdated one and an empty bitmap. */
    std::shared_ptr<BitmapEx> GetPreview(CacheKey aKey);
    /** An existing entry keeps its precious flag. */
    void StorePreview(CacheKey aKey, const std::shared_ptr<BitmapEx>& rpPreview, bool bIsPrecious);
    void MarkPreviewOutdated(CacheKey aKey);
    void MarkAllPreviewsOutdated();
    void RemovePreview(CacheKey aKey);
    bool IsPrecious(CacheKey aKey);
    void SetPrecious(CacheKey aKey, bool bIsPrecious);
    void CompressPreview(CacheKey aKey, const std::shared_ptr<BitmapCompressor>& rpCompressor);
    /** Takes the other cache's bitmaps (or lossless replacements) for the pages that have none
        here; new entries are precious. */
    void AdoptPreviews(const BitmapCache& rOther);
    /** The least recently used first. */
    CacheIndex GetKeysByAge(bool bIncludePrecious, bool bIncludeNoPreview);

    sal_Int32 GetNormalSize() const { return mnNormalSize; }
    sal_Int32 GetPreciousSize() const { return mnPreciousSize; }
    sal_Int32 GetMaximumNormalSize() const { return mnMaximumNormalSize; }
    bool IsFull() const { return mbIsFull; }
    void RecountSizes();
    void Clear();

private:
    class CacheEntry;
    using CacheMap = std::unordered_map<CacheKey, CacheEntry>;

    void RemoveSize(const CacheEntry& rEntry);
    void AddSize(const CacheEntry& rEntry);
    void StoreLocked(CacheKey aKey, const std::shared_ptr<BitmapEx>& rpPreview, bool bIsPrecious);

    mutable std::recursive_mutex maMutex;
    std::unique_ptr<CacheMap> mpBitmapContainer;
    sal_Int32 mnNormalSize = 0;
    sal_Int32 mnPreciousSize = 0;
    sal_Int32 mnCurrentAccessTime = 0;
    sal_Int32 mnMaximumNormalSize;
    std::unique_ptr<CacheCompactor> mpCacheCompactor;
    bool mbIsFull = false;
};
} // namespace qd::slidesorter::cache
