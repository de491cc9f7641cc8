// A preview user's previews at one size: paint requests are answered at once with whatever
// bitmap there is, scaled to the wanted size, and missing or outdated previews are queued for
// rendering. The bitmaps live in a cache borrowed from the page cache manager.
#pragma once

#include <previewcache/cachecontext.hxx>

#include <basetools/gen.hxx>
#include <guikit/bitmapex.hxx>

#include <memory>

namespace qd::slidesorter::cache
{
class BitmapCache;
class QueueProcessor;
class RequestQueue;

class PageCache
{
public:
    PageCache(const Size& rPreviewSize, SharedCacheContext pCacheContext);
    ~PageCache();
    PageCache(const PageCache&) = delete;
    PageCache& operator=(const PageCache&) = delete;

    void SetPreviewSize(const Size& rPreviewSize);
    /** Never renders: the cached bitmap (scaled) or an empty one; a request is queued unless the
        bitmap is current and of that size. */
    BitmapEx FetchPreview(CacheKey aKey, const Size& rSize);
    void RequestPreview(CacheKey aKey, const Size& rSize);
    void MarkPreviewOutdated(CacheKey aKey);
    /** Withdraws the key's request; its bitmap stays. */
    void ForgetRequest(CacheKey aKey);
    void MarkAllOutdated(bool bRefill);
    void SetPrecious(CacheKey aKey, bool bIsPrecious);
    void Pause();
    void Resume();

private:
    void EnsureCacheAndProcessor();
    void RequestPreview(CacheKey aKey, const Size& rSize, bool bMayBeCurrent);

    std::shared_ptr<BitmapCache> mpBitmapCache;
    std::unique_ptr<RequestQueue> mpQueue;
    std::unique_ptr<QueueProcessor> mpQueueProcessor;
    SharedCacheContext mpCacheContext;
    Size maPreviewSize;
};
} // namespace qd::slidesorter::cache
