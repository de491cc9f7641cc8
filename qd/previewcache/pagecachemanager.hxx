// The process's bitmap caches, by document and preview size: those in use, and the last two
// that each document's users gave back. A new or reused cache is filled from the document's
// other caches, so that after a zoom or in a new view the best previews are there at once.
#pragma once

#include <basetools/gen.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>

#include <deque>
#include <map>
#include <memory>
#include <vector>

class QdrPage;

namespace qd::slidesorter::cache
{
class BitmapCache;

class PageCacheManager
{
public:
    using DocumentKey = com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>;

    /** The one instance, kept while anyone holds it. */
    static std::shared_ptr<PageCacheManager> GetInstance();

    std::shared_ptr<BitmapCache> AcquireCache(const DocumentKey& pDocument,
                                              const Size& rPreviewSize);
    /** The cache becomes the document's most recent one. */
    void ReturnCache(const std::shared_ptr<BitmapCache>& rpCache);
    /** The same cache under the new size; empty when it is not in use. */
    std::shared_ptr<BitmapCache> ResizeCache(const std::shared_ptr<BitmapCache>& rpCache,
                                             const Size& rOldPreviewSize,
                                             const Size& rNewPreviewSize);
    /** In every cache of the document, in use or recent. */
    void MarkOutdatedEverywhere(const DocumentKey& pDocument, const QdrPage* pPage);
    /** Caches in use are marked outdated; recent ones are dropped. */
    void MarkAllCachesOutdated();

    /** How many caches the document has in use and given back. */
    std::size_t GetActiveCacheCount(const DocumentKey& pDocument) const;
    std::size_t GetRecentCacheCount(const DocumentKey& pDocument) const;

    PageCacheManager() = default;
    PageCacheManager(const PageCacheManager&) = delete;
    PageCacheManager& operator=(const PageCacheManager&) = delete;

private:
    struct CacheRecord
    {
        DocumentKey mpDocument;
        Size maPreviewSize;
        std::shared_ptr<BitmapCache> mpCache;
    };
    using RecentQueue = std::deque<CacheRecord>;

    static const void* Identity(const DocumentKey& pDocument);
    std::vector<CacheRecord>::iterator FindActive(const DocumentKey& pDocument, const Size& rSize);
    std::shared_ptr<BitmapCache> TakeRecentCache(const DocumentKey& pDocument, const Size& rSize);
    void KeepRecentCache(const DocumentKey& pDocument, const Size& rSize,
                         const std::shared_ptr<BitmapCache>& rpCache);
    void FillFromSiblings(BitmapCache& rCache, const DocumentKey& pDocument, const Size& rSize);

    // A short list: a document has a cache or two in use.
    std::vector<CacheRecord> maActiveCaches;
    std::map<const void*, RecentQueue> maRecentCaches;
    static constexpr std::size_t MAXIMUM_RECENT_COUNT = 2;
};
} // namespace qd::slidesorter::cache
