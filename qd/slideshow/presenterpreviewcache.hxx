// Slide previews for the presenter console: the slide sorter's page cache renders them in the
// background; this service says which slides there are and which are on screen, and tells its
// listeners the index of each slide whose preview has been made.
#pragma once

#include <previewcache/cachecontext.hxx>

#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/drawing/XSlidePreviewCache.hxx>
#include <com/tav/quor/geometry/IntegerSize2D.hxx>
#include <com/tav/quor/drawing/XSlidePreviewCacheListener.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <memory>
#include <vector>

namespace qd::slidesorter::cache
{
class PageCache;
}

namespace qd::presenter
{
using PresenterPreviewCacheBase =
    cppo::WeakComponentImplHelper<com::tav::quor::lang::XInitialization,
                                  com::tav::quor::drawing::XSlidePreviewCache,
                                  com::tav::quor::lang::XServiceInfo>;

class PresenterPreviewCache : private cppo::BaseMutex, public PresenterPreviewCacheBase
{
public:
    PresenterPreviewCache();
    ~PresenterPreviewCache() override;

    // takes no arguments
    void initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArgs) override;

    void setDocumentSlides(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& rxSlides,
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& rxDocument) override;
    void setVisibleRange(sal_Int32 nFirstVisibleSlideIndex,
                         sal_Int32 nLastVisibleSlideIndex) override;
    void setPreviewSize(const com::tav::quor::geometry::IntegerSize2D& rSize) override;
    // What the page cache has, at the preview size; a missing preview is queued. An index
    // outside the slides is a runtime error.
    com::tav::quor::orv::Reference<com::tav::quor::rendering::XBitmap>
    getSlidePreview(sal_Int32 nSlideIndex,
                    const com::tav::quor::orv::Reference<com::tav::quor::rendering::XCanvas>&
                        rxCanvas) override;
    void addPreviewCreationNotifyListener(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XSlidePreviewCacheListener>&
            rxListener) override;
    void removePreviewCreationNotifyListener(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XSlidePreviewCacheListener>&
            rxListener) override;
    void pause() override;
    void resume() override;

    rtl::OUString getImplementationName() override { return getImplementationName_static(); }
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_static();
    }
    static rtl::OUString getImplementationName_static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();

    class PresenterCacheContext;
    // The console's slides as the page cache sees them (for tests of its answers).
    const std::shared_ptr<PresenterCacheContext>& GetCacheContext() const { return mpCacheContext; }

private:
    void ThrowIfDisposed();

    com::tav::quor::geometry::IntegerSize2D maPreviewSize;
    std::shared_ptr<PresenterCacheContext> mpCacheContext;
    std::shared_ptr<slidesorter::cache::PageCache> mpCache;
};

class PresenterPreviewCache::PresenterCacheContext : public slidesorter::cache::CacheContext
{
public:
    using CacheKey = slidesorter::cache::CacheKey;

    void SetDocumentSlides(
        const com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>& rxSlides,
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& rxDocument);
    // A range that runs backwards or starts before 0 is none; its end stops at the last slide.
    void SetVisibleSlideRange(sal_Int32 nFirstVisibleSlideIndex, sal_Int32 nLastVisibleSlideIndex);
    sal_Int32 GetFirstVisibleSlideIndex() const { return mnFirstVisibleSlideIndex; }
    sal_Int32 GetLastVisibleSlideIndex() const { return mnLastVisibleSlideIndex; }
    // The page of a slide index; null outside the slides.
    const QdrPage* GetPage(sal_Int32 nSlideIndex) const;
    void AddPreviewCreationNotifyListener(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XSlidePreviewCacheListener>&
            rxListener);
    void RemovePreviewCreationNotifyListener(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::XSlidePreviewCacheListener>&
            rxListener);

    void NotifyPreviewCreated(CacheKey aKey, const std::shared_ptr<BitmapEx>& rPreview) override;
    bool IsIdle() override { return true; }
    bool IsVisible(CacheKey aKey) override;
    // The key when it is still one of the slides: a deleted slide has no page to render.
    const QdrPage* GetPage(CacheKey aKey) override;
    std::shared_ptr<slidesorter::cache::CacheKeyList> GetKeyList(bool bVisible) override;
    // Visible slides before all others, the first of them first.
    sal_Int32 GetPriority(CacheKey aKey) override;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> GetDocumentModel() override
    {
        return mxDocument;
    }

private:
    sal_Int32 SlideCount() const;
    // The first index whose page is the key, or -1.
    sal_Int32 IndexOf(CacheKey aKey) const;
    void CallListeners(sal_Int32 nSlideIndex);

    com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess> mxSlides;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> mxDocument;
    sal_Int32 mnFirstVisibleSlideIndex = -1;
    sal_Int32 mnLastVisibleSlideIndex = -1;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::drawing::XSlidePreviewCacheListener>>
        maListeners;
};

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
PresenterPreviewCache_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
} // namespace qd::presenter
