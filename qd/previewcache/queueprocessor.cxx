// The queue processor: a timer that renders the front request while the user is idle, through the
// preview factory, into the bitmap cache.

#include <previewcache/queueprocessor.hxx>

#include <previewcache/bitmapcache.hxx>
#include <previewcache/cacheconfiguration.hxx>

#include <docmodel/qdpage.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/orv/Exception.hxx>

namespace qd::slidesorter::cache
{
// Renders queued preview requests one after another from a timer and stores the results in the
// bitmap cache. Schedule starts the timer with a delay that depends on the request class; each
// tick goes through ProcessQueue, which takes requests off the front and hands them to RenderOne,
// and then schedules the next tick while requests remain. Two locks are used: the queue's own for
// looking at and removing requests, and the processor's mutex, held for a whole rendering so that
// AwaitRendering can wait for its end.
PreviewFactory::PreviewFactory() : mpRenderer(CreatePageRenderer()) {}

PreviewFactory::~PreviewFactory() = default;

std::shared_ptr<BitmapEx> PreviewFactory::CreatePreview(QdPage& rPage, const Size& rPixelSize)
{
    // The page is marked as a preview only while it is painted.
    rPage.SetPreview(true);
    BitmapEx aPreview = RenderPage(*mpRenderer, rPage, rPixelSize);
    rPage.SetPreview(false);
    return std::make_shared<BitmapEx>(aPreview);
}

namespace
{
void readInterval(const char16_t* pName, sal_uInt32& rInterval)
{
    sal_Int32 nValue = 0;
    // A missing, non-integer or negative value leaves the default in place. Without the sign test,
    // -1 would turn into 4294967295 ms; 0 is accepted.
    if (CacheConfiguration::GetIntegerValue(pName, nValue) && nValue >= 0)
        rInterval = sal_uInt32(nValue);
}
} // namespace

QueueProcessor::QueueProcessor(RequestQueue& rQueue, std::shared_ptr<BitmapCache> pCache,
                               const Size& rPreviewSize, SharedCacheContext pCacheContext)
    : maPreviewSize(rPreviewSize), mpCacheContext(std::move(pCacheContext)), mrQueue(rQueue),
      mpCache(std::move(pCache))
{
    // The intervals are read once here, so a changed setting reaches only processors made later.
    readInterval(u"TimeBetweenHighPriorityRequests", mnTimeBetweenHighPriorityRequests);
    readInterval(u"TimeBetweenLowPriorityRequests", mnTimeBetweenLowPriorityRequests);
    maTimer.SetTimeoutHdl(LINK(this, QueueProcessor, ProcessRequestHdl));
    maTimer.SetTimeout(mnTimeBetweenHighPriorityRequests);
}

QueueProcessor::~QueueProcessor()
{
    maTimer.Stop();
}

void QueueProcessor::Schedule(RequestPriorityClass eRequestClass)
{
    // A running timer keeps the delay it was started with, even if a more urgent request arrives
    // meanwhile.
    if (mbIsPaused || maTimer.IsActive())
        return;
    maTimer.SetTimeout(eRequestClass == VISIBLE_MISSING ? mnTimeBetweenHighPriorityRequests
                                                        : mnTimeBetweenLowPriorityRequests);
    maTimer.Start();
}

void QueueProcessor::Stop()
{
    if (maTimer.IsActive())
        maTimer.Stop();
}

void QueueProcessor::Pause()
{
    // The timer is left running: a tick during the pause renders nothing and does not schedule
    // another, so Resume has to start the timer again.
    mbIsPaused = true;
}

void QueueProcessor::Resume()
{
    mbIsPaused = false;
    if (!mrQueue.IsEmpty())
        Schedule(mrQueue.GetFrontPriorityClass());
}

void QueueProcessor::AwaitRendering(CacheKey)
{
    // RenderOne holds this mutex while it works, so getting it means that no rendering is under
    // way. The key is not looked at: the wait is for whichever page is being rendered.
    std::lock_guard aGuard(maMutex);
}

void QueueProcessor::SetPreviewSize(const Size& rSize)
{
    maPreviewSize = rSize;
}

void QueueProcessor::SetBitmapCache(const std::shared_ptr<BitmapCache>& rpCache)
{
    mpCache = rpCache;
}

IMPL_LINK_NOARG(QueueProcessor, ProcessRequestHdl)
{
    ProcessQueue();
    return 1;
}

// One tick renders the front request, and goes on only while the next one is a visible page
// without preview and the user stays idle.
void QueueProcessor::ProcessQueue()
{
    while (!mrQueue.IsEmpty() && !mbIsPaused && mpCacheContext->IsIdle())
    {
        CacheKey aKey = nullptr;
        RequestPriorityClass eClass = VISIBLE_MISSING;
        {
            // The loop's test ran without the lock, so the queue is checked again before its front
            // is read. The lock is released before rendering, which lets requests be added or
            // withdrawn meanwhile.
            std::lock_guard aGuard(mrQueue.GetLock());
            if (mrQueue.IsEmpty())
                break;
            aKey = mrQueue.GetFront();
            eClass = mrQueue.GetFrontPriorityClass();
            mrQueue.DropFront();
        }
        RenderOne(aKey, eClass);
        std::lock_guard aGuard(mrQueue.GetLock());
        // With two missing visible pages followed by a stale one, a single tick renders the first
        // two and stops; the stale page waits for a tick after the low-priority delay.
        if (mrQueue.IsEmpty() || mrQueue.GetFrontPriorityClass() != VISIBLE_MISSING)
            break;
    }
    // Also reached when the user is not idle and nothing was rendered: the timer starts again, and
    // the next tick asks once more.
    std::lock_guard aGuard(mrQueue.GetLock());
    if (!mrQueue.IsEmpty())
        Schedule(mrQueue.GetFrontPriorityClass());
}

void QueueProcessor::RenderOne(CacheKey aKey, RequestPriorityClass eRequestClass)
{
    std::lock_guard aGuard(maMutex);
    try
    {
        if (!mpCache || !mpCacheContext)
            return;
        // Pages of other kinds than the module's have no preview to paint.
        auto* pPage = dynamic_cast<QdPage*>(const_cast<QdrPage*>(mpCacheContext->GetPage(aKey)));
        // The cast gives null for a null page too, so this test also covers a key that no longer
        // has a page.
        if (pPage == nullptr)
            return;
        const std::shared_ptr<BitmapEx> pPreview =
            maPreviewFactory.CreatePreview(*pPage, maPreviewSize);
        // The last argument is true for requests of visible pages and false for OFF_SCREEN. The
        // preview is stored before the user is told, so a repaint set off by the notification
        // finds it in the cache.
        mpCache->StorePreview(pPage, pPreview, eRequestClass != OFF_SCREEN);
        mpCacheContext->NotifyPreviewCreated(aKey, pPreview);
    }
    catch (const com::tav::quor::orv::Exception&)
    {
        // a failed render loses only its request; the page asks again when it is painted
        cppo::logDroppedException();
    }
}
} // namespace qd::slidesorter::cache
