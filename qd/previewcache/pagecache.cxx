// The page cache: previews fetched and scaled, missing and outdated ones queued, and its bitmap
// cache and processor replaced when the size changes.

#include <previewcache/pagecache.hxx>

#include <previewcache/bitmapcache.hxx>
#include <previewcache/pagecachemanager.hxx>
#include <previewcache/queueprocessor.hxx>
#include <previewcache/requestqueue.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

namespace qd::slidesorter::cache
{
// Answers paint requests from a borrowed bitmap cache and turns what is missing, outdated or of
// the wrong size into queued requests. FetchPreview and RequestPreview look in the cache, put the
// key into the queue under a priority class and start the processor's timer; the processor later
// renders into the same cache. Cache and processor are made on first use, so methods either create
// them or return when there is no cache yet. The queue copies the context pointer before the
// member takes it over, which relies on mpQueue being declared before mpCacheContext.
PageCache::PageCache(const Size& rPreviewSize, SharedCacheContext pCacheContext)
    : mpQueue(std::make_unique<RequestQueue>(pCacheContext)),
      mpCacheContext(std::move(pCacheContext)), maPreviewSize(rPreviewSize)
{
}

PageCache::~PageCache()
{
    // The order matters: the processor refers to the queue and shares the cache, so its timer is
    // stopped and the processor destroyed before the cache is given back and the queue goes.
    if (mpQueueProcessor)
        mpQueueProcessor->Stop();
    mpQueue->Clear();
    mpQueueProcessor.reset();
    if (mpBitmapCache)
        PageCacheManager::GetInstance()->ReturnCache(mpBitmapCache);
}

void PageCache::EnsureCacheAndProcessor()
{
    // Cache and processor are made in the same call, cache first because the processor takes it.
    // This is why other methods test only the cache before using both.
    if (!mpBitmapCache)
        mpBitmapCache = PageCacheManager::GetInstance()->AcquireCache(
            mpCacheContext->GetDocumentModel(), maPreviewSize);
    if (!mpQueueProcessor)
        mpQueueProcessor = std::make_unique<QueueProcessor>(*mpQueue, mpBitmapCache, maPreviewSize,
                                                            mpCacheContext);
}

void PageCache::SetPreviewSize(const Size& rPreviewSize)
{
    if (rPreviewSize == maPreviewSize)
        return;
    if (mpBitmapCache)
    {
        // The manager finds the cache by its pointer and lists it under the new size, so the
        // bitmaps of the old size stay available, scaled, until new ones are rendered.
        mpBitmapCache = PageCacheManager::GetInstance()->ResizeCache(mpBitmapCache, maPreviewSize,
                                                                     rPreviewSize);
        // A cache no longer in use under any size comes back fresh, for core and processor
        // alike, so that rendered previews are not lost into an empty pointer.
        if (!mpBitmapCache)
            mpBitmapCache = PageCacheManager::GetInstance()->AcquireCache(
                mpCacheContext->GetDocumentModel(), rPreviewSize);
        if (mpQueueProcessor)
        {
            // The processor keeps its own copies of size and cache; without both calls it would go
            // on rendering at the old size or into the former cache.
            mpQueueProcessor->SetPreviewSize(rPreviewSize);
            mpQueueProcessor->SetBitmapCache(mpBitmapCache);
        }
    }
    maPreviewSize = rPreviewSize;
}

BitmapEx PageCache::FetchPreview(CacheKey aKey, const Size& rSize)
{
    EnsureCacheAndProcessor();
    const QdrPage* pPage = mpCacheContext->GetPage(aKey);
    BitmapEx aPreview;
    bool bMayBeCurrent = false;
    if (mpBitmapCache->HasPreview(pPage))
    {
        if (const std::shared_ptr<BitmapEx> pCached = mpBitmapCache->GetPreview(pPage))
            aPreview = *pCached;
        // Only the local copy is scaled. An empty bitmap measures 0 by 0 and is returned as it is.
        const Size aBitmapSize(aPreview.GetSizePixel());
        if (aBitmapSize != rSize && aBitmapSize.Width() > 0 && aBitmapSize.Height() > 0)
            aPreview.Scale(rSize, BMP_SCALE_FAST);
        bMayBeCurrent = true;
    }
    // Without any bitmap the flag is false, which skips the check for a current one and goes
    // straight to queueing.
    RequestPreview(aKey, rSize, bMayBeCurrent);
    return aPreview;
}

void PageCache::RequestPreview(CacheKey aKey, const Size& rSize)
{
    RequestPreview(aKey, rSize, true);
}

void PageCache::RequestPreview(CacheKey aKey, const Size& rSize, bool bMayBeCurrent)
{
    const QdrPage* pPage = mpCacheContext->GetPage(aKey);
    EnsureCacheAndProcessor();
    bool bIsCurrent = false;
    if (bMayBeCurrent)
    {
        bIsCurrent = mpBitmapCache->IsPreviewCurrent(pPage);
        if (bIsCurrent)
        {
            const std::shared_ptr<BitmapEx> pPreview = mpBitmapCache->GetPreview(pPage);
            // Content alone is not enough. A current bitmap of 100 x 75 asked for at 200 x 150
            // counts as not current here, so the caller gets it scaled up now and a request is
            // queued as well.
            bIsCurrent = pPreview && pPreview->GetSizePixel() == rSize;
        }
    }
    if (bIsCurrent)
        return;
    // A visible page with nothing to show comes before one that can show an old bitmap; off
    // screen, it makes no difference whether a bitmap exists.
    RequestPriorityClass eClass = OFF_SCREEN;
    if (mpCacheContext->IsVisible(aKey))
        eClass = mpBitmapCache->HasPreview(pPage) ? VISIBLE_STALE : VISIBLE_MISSING;
    mpQueue->Enqueue(aKey, eClass);
    mpQueueProcessor->Schedule(eClass);
}

void PageCache::MarkPreviewOutdated(CacheKey aKey)
{
    if (mpBitmapCache)
        mpBitmapCache->MarkPreviewOutdated(mpCacheContext->GetPage(aKey));
}

void PageCache::ForgetRequest(CacheKey aKey)
{
    if (!mpBitmapCache)
        return;
    // The timer is stopped first so that no new tick starts; then the request is withdrawn, and
    // the wait lets a rendering already under way finish. Afterwards the timer is started again
    // for the requests of other keys.
    mpQueueProcessor->Stop();
    mpQueue->Withdraw(aKey);
    mpQueueProcessor->AwaitRendering(aKey);
    try
    {
        if (!mpQueue->IsEmpty())
            mpQueueProcessor->Schedule(mpQueue->GetFrontPriorityClass());
    }
    catch (const com::tav::quor::orv::RuntimeException&)
    {
        // emptied meanwhile: nothing to schedule
        cppo::logDroppedException();
    }
}

void PageCache::MarkAllOutdated(bool bRefill)
{
    if (!mpBitmapCache)
        return;
    mpQueueProcessor->Stop();
    mpQueue->Clear();
    mpBitmapCache->MarkAllPreviewsOutdated();
    if (bRefill)
        FillRequestQueue(*mpQueue, *mpCacheContext);
}

void PageCache::SetPrecious(CacheKey aKey, bool bIsPrecious)
{
    EnsureCacheAndProcessor();
    const QdrPage* pPage = mpCacheContext->GetPage(aKey);
    // A key that is no longer precious keeps a low request only while the cache has room; in a
    // full cache its request is dropped.
    if (bIsPrecious)
        mpQueue->Reclassify(aKey,
                            mpBitmapCache->HasPreview(pPage) ? VISIBLE_STALE : VISIBLE_MISSING);
    else if (mpBitmapCache->IsFull())
        mpQueue->Withdraw(aKey);
    else
        mpQueue->Reclassify(aKey, OFF_SCREEN);
    mpBitmapCache->SetPrecious(pPage, bIsPrecious);
}

void PageCache::Pause()
{
    EnsureCacheAndProcessor();
    mpQueueProcessor->Pause();
}

void PageCache::Resume()
{
    EnsureCacheAndProcessor();
    mpQueueProcessor->Resume();
}
} // namespace qd::slidesorter::cache
