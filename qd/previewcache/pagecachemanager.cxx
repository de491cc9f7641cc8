// The page cache manager: caches acquired, returned, resized and kept for reuse per document, and
// new ones filled from the document's others.

#include <previewcache/pagecachemanager.hxx>

#include <previewcache/bitmapcache.hxx>

#include <osl/mutex.hxx>

#include <algorithm>

namespace qd::slidesorter::cache
{
// Lends bitmap caches by document and preview size, and keeps returned ones for a later user. A
// cache moves from the active list to the document's recent queue on return and back again when
// the same size is asked for; each acquired cache is also filled from the document's other caches.
// The static pointer is weak, so the lists live only as long as someone holds the instance: a
// caller that wants recent caches to survive must keep the pointer.
std::shared_ptr<PageCacheManager> PageCacheManager::GetInstance()
{
    static std::weak_ptr<PageCacheManager> s_pInstance;
    // Looking up and creating happen under one lock, so two threads asking at the same time get
    // the same instance.
    osl::MutexGuard aGuard(*osl::Mutex::getGlobalMutex());
    std::shared_ptr<PageCacheManager> pInstance = s_pInstance.lock();
    if (!pInstance)
    {
        pInstance = std::make_shared<PageCacheManager>();
        s_pInstance = pInstance;
    }
    return pInstance;
}

const void* PageCacheManager::Identity(const DocumentKey& pDocument)
{
    // Documents are compared by interface pointer, so callers must pass the same pointer for the
    // same document. The records hold a reference to it, which keeps the address from being reused
    // while records are stored under it.
    return pDocument.get();
}

std::vector<PageCacheManager::CacheRecord>::iterator
PageCacheManager::FindActive(const DocumentKey& pDocument, const Size& rSize)
{
    // A linear search; the iterator is valid only until the list is next added to or erased from.
    return std::find_if(maActiveCaches.begin(), maActiveCaches.end(),
                        [&](const CacheRecord& r) {
                            return Identity(r.mpDocument) == Identity(pDocument) &&
                                   r.maPreviewSize == rSize;
                        });
}

std::shared_ptr<BitmapCache> PageCacheManager::AcquireCache(const DocumentKey& pDocument,
                                                            const Size& rPreviewSize)
{
    std::shared_ptr<BitmapCache> pCache;
    // Users with the same document and size share one cache. Failing that, a returned cache of
    // exactly this size is taken, and only then is an empty one made.
    const auto itActive = FindActive(pDocument, rPreviewSize);
    if (itActive != maActiveCaches.end())
        pCache = itActive->mpCache;
    if (!pCache)
        pCache = TakeRecentCache(pDocument, rPreviewSize);
    if (!pCache)
        pCache = std::make_shared<BitmapCache>();
    // This runs for a cache already in use too, so a second user also benefits from previews that
    // other sizes have gained since.
    FillFromSiblings(*pCache, pDocument, rPreviewSize);
    // A cache found in the list is already recorded; one from the recent queue or a new one is
    // added here. Taking it removed it from the queue, so it is not listed twice.
    if (FindActive(pDocument, rPreviewSize) == maActiveCaches.end())
        maActiveCaches.push_back(CacheRecord{pDocument, rPreviewSize, pCache});
    return pCache;
}

void PageCacheManager::ReturnCache(const std::shared_ptr<BitmapCache>& rpCache)
{
    const auto it = std::find_if(maActiveCaches.begin(), maActiveCaches.end(),
                                 [&](const CacheRecord& r) { return r.mpCache == rpCache; });
    if (it == maActiveCaches.end())
        return;
    // The record is copied because erasing it invalidates the iterator, and the copy keeps
    // document and cache alive until they are in the recent queue.
    const CacheRecord aRecord = *it;
    maActiveCaches.erase(it);
    KeepRecentCache(aRecord.mpDocument, aRecord.maPreviewSize, aRecord.mpCache);
}

std::shared_ptr<BitmapCache>
PageCacheManager::ResizeCache(const std::shared_ptr<BitmapCache>& rpCache, const Size&,
                              const Size& rNewPreviewSize)
{
    if (!rpCache)
        return {};
    // The cache is found by pointer, so the old size is not needed and its parameter stays
    // unnamed.
    const auto it = std::find_if(maActiveCaches.begin(), maActiveCaches.end(),
                                 [&](const CacheRecord& r) { return r.mpCache == rpCache; });
    if (it == maActiveCaches.end())
        return {};
    // Copied before the erase, which destroys the record that holds it.
    const DocumentKey pDocument = it->mpDocument;
    maActiveCaches.erase(it);
    // Under a size the document already has a cache for, the resized one stays unlisted.
    if (FindActive(pDocument, rNewPreviewSize) == maActiveCaches.end())
        maActiveCaches.push_back(CacheRecord{pDocument, rNewPreviewSize, rpCache});
    return rpCache;
}

void PageCacheManager::MarkOutdatedEverywhere(const DocumentKey& pDocument, const QdrPage* pPage)
{
    // An empty reference names no document, so nothing is marked.
    if (!pDocument.is())
        return;
    for (const CacheRecord& rRecord : maActiveCaches)
        if (Identity(rRecord.mpDocument) == Identity(pDocument))
            rRecord.mpCache->MarkPreviewOutdated(pPage);
    const auto itRecent = maRecentCaches.find(Identity(pDocument));
    if (itRecent == maRecentCaches.end())
        return;
    // Recent caches are marked as well, since they may be lent again or serve as a source for
    // filling another cache.
    for (const CacheRecord& rRecord : itRecent->second)
        rRecord.mpCache->MarkPreviewOutdated(pPage);
}

void PageCacheManager::MarkAllCachesOutdated()
{
    for (const CacheRecord& rRecord : maActiveCaches)
        rRecord.mpCache->MarkAllPreviewsOutdated();
    maRecentCaches.clear();
}

std::size_t PageCacheManager::GetActiveCacheCount(const DocumentKey& pDocument) const
{
    return std::count_if(maActiveCaches.begin(), maActiveCaches.end(),
                         [&](const CacheRecord& r)
                         { return Identity(r.mpDocument) == Identity(pDocument); });
}

std::size_t PageCacheManager::GetRecentCacheCount(const DocumentKey& pDocument) const
{
    const auto it = maRecentCaches.find(Identity(pDocument));
    // Looked up with find, because the map's index operator would add an empty queue and cannot be
    // used in a const method.
    return it == maRecentCaches.end() ? 0 : it->second.size();
}

std::shared_ptr<BitmapCache> PageCacheManager::TakeRecentCache(const DocumentKey& pDocument,
                                                               const Size& rSize)
{
    const auto itQueue = maRecentCaches.find(Identity(pDocument));
    if (itQueue == maRecentCaches.end())
        return {};
    RecentQueue& rQueue = itQueue->second;
    // The queue runs from newest to oldest, so among several caches of this size the one returned
    // last is taken.
    const auto it = std::find_if(rQueue.begin(), rQueue.end(),
                                 [&](const CacheRecord& r) { return r.maPreviewSize == rSize; });
    if (it == rQueue.end())
        return {};
    std::shared_ptr<BitmapCache> pCache = it->mpCache;
    rQueue.erase(it);
    return pCache;
}

void PageCacheManager::KeepRecentCache(const DocumentKey& pDocument, const Size& rSize,
                                       const std::shared_ptr<BitmapCache>& rpCache)
{
    // The index operator creates the queue at the document's first return.
    RecentQueue& rQueue = maRecentCaches[Identity(pDocument)];
    rQueue.push_front(CacheRecord{pDocument, rSize, rpCache});
    // With B and A in the queue, returning C gives C, B, A; that is more than two, so A, the
    // oldest, is dropped and C, B remain.
    while (rQueue.size() > MAXIMUM_RECENT_COUNT)
        rQueue.pop_back();
}

// Exact sizes first, then the larger ones: a page takes the first usable bitmap it finds.
void PageCacheManager::FillFromSiblings(BitmapCache& rCache, const DocumentKey& pDocument,
                                        const Size& rSize)
{
    // Shared pointers are collected instead of copying bitmaps; active caches go in before recent
    // ones.
    std::vector<std::pair<Size, std::shared_ptr<BitmapCache>>> aCaches;
    for (const CacheRecord& rRecord : maActiveCaches)
        if (Identity(rRecord.mpDocument) == Identity(pDocument))
            aCaches.emplace_back(rRecord.maPreviewSize, rRecord.mpCache);
    const auto itRecent = maRecentCaches.find(Identity(pDocument));
    if (itRecent != maRecentCaches.end())
        for (const CacheRecord& rRecord : itRecent->second)
            aCaches.emplace_back(rRecord.maPreviewSize, rRecord.mpCache);
    // For a wanted size of 200 x 150, siblings of 100 x 75, 400 x 300 and 200 x 150 are sorted as
    // 200 x 150, then 400 x 300 (area 120000), then 100 x 75 (area 7500). The sort is stable, so
    // among equal areas active caches stay ahead of recent ones.
    std::stable_sort(aCaches.begin(), aCaches.end(),
                     [&rSize](const auto& a, const auto& b)
                     {
                         const bool bAExact = a.first == rSize;
                         const bool bBExact = b.first == rSize;
                         if (bAExact != bBExact)
                             return bAExact;
                         return a.first.Width() * a.first.Height() >
                                b.first.Width() * b.first.Height();
                     });
    for (const auto& rItem : aCaches)
        if (rItem.second.get() != &rCache)
            rCache.AdoptPreviews(*rItem.second);
}
} // namespace qd::slidesorter::cache
