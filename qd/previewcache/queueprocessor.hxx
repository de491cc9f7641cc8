// Renders the queued previews one at a time from a timer on the main thread while the preview
// user is idle, and stores them in the bitmap cache.
#pragma once

#include <previewcache/pagerenderer.hxx>
#include <previewcache/requestqueue.hxx>

#include <basetools/gen.hxx>
#include <basetools/link.hxx>
#include <guikit/timer.hxx>

#include <memory>
#include <mutex>

class QdPage;

namespace qd::slidesorter::cache
{
class BitmapCache;

/** Paints one page into a bitmap of a pixel size. */
class PreviewFactory
{
public:
    PreviewFactory();
    ~PreviewFactory();
    PreviewFactory(const PreviewFactory&) = delete;
    PreviewFactory& operator=(const PreviewFactory&) = delete;

    std::shared_ptr<BitmapEx> CreatePreview(QdPage& rPage, const Size& rPixelSize);

private:
    PageRendererPtr mpRenderer;
};

class QueueProcessor
{
public:
    /** The intervals come from "TimeBetweenHighPriorityRequests" (10 ms) and
        "TimeBetweenLowPriorityRequests" (100 ms) of the cache configuration. */
    QueueProcessor(RequestQueue& rQueue, std::shared_ptr<BitmapCache> pCache,
                   const Size& rPreviewSize, SharedCacheContext pCacheContext);
    virtual ~QueueProcessor();
    QueueProcessor(const QueueProcessor&) = delete;
    QueueProcessor& operator=(const QueueProcessor&) = delete;

    /** Arms the timer, sooner for a visible missing preview; nothing while paused or armed. */
    void Schedule(RequestPriorityClass eRequestClass);
    void Stop();
    void Pause();
    void Resume();
    /** Returns once a render under way has been stored. */
    void AwaitRendering(CacheKey aKey);
    void SetPreviewSize(const Size& rSize);
    void SetBitmapCache(const std::shared_ptr<BitmapCache>& rpCache);

private:
    void ProcessQueue();
    void RenderOne(CacheKey aKey, RequestPriorityClass eRequestClass);
    DECL_LINK(ProcessRequestHdl, void*);

    std::recursive_mutex maMutex;
    Timer maTimer;
    sal_uInt32 mnTimeBetweenHighPriorityRequests = 10;
    sal_uInt32 mnTimeBetweenLowPriorityRequests = 100;
    Size maPreviewSize;
    SharedCacheContext mpCacheContext;
    RequestQueue& mrQueue;
    std::shared_ptr<BitmapCache> mpCache;
    PreviewFactory maPreviewFactory;
    bool mbIsPaused = false;
};
} // namespace qd::slidesorter::cache
