// The slide sorter's side of its preview cache: keys are the model's pages, on screen are the
// descriptors marked visible, and earlier slides render first.
#pragma once

#include <previewcache/cachecontext.hxx>

#include <basetools/link.hxx>
#include <itemstore/brdcst.hxx>

#include <unordered_map>

class QdDrawDocument;
class Window;

namespace qd::slidesorter::model
{
class SlideSorterModel;
}

namespace qd::slidesorter::view
{
class ViewCacheContext : public cache::CacheContext, public QfxListener
{
public:
    /** rPreviewCreated is called with the page's descriptor when its preview is new; the idle
        test asks about pWindow, which may be null. */
    ViewCacheContext(model::SlideSorterModel& rModel, const ::Window* pWindow,
                     const Link& rPreviewCreated);
    ~ViewCacheContext() override;
    /** A changed page list makes the index of pages be read anew. */
    void Notify(QfxBroadcaster& rBroadcaster, const QfxHint& rHint) override;

    void NotifyPreviewCreated(cache::CacheKey aKey,
                              const std::shared_ptr<BitmapEx>& rPreview) override;
    bool IsIdle() override;
    bool IsVisible(cache::CacheKey aKey) override;
    /** Null for a page the document no longer holds: its request is then dropped. */
    const QdrPage* GetPage(cache::CacheKey aKey) override;
    std::shared_ptr<cache::CacheKeyList> GetKeyList(bool bVisible) override;
    sal_Int32 GetPriority(cache::CacheKey aKey) override;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> GetDocumentModel() override;
    /** The name the page cache manager knows the document by; empty without one. */
    static com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
    DocumentKeyOf(QdDrawDocument* pDocument);

private:
    /** The page's model index, -1 when the key is no page of the document. */
    int IndexOfKey(cache::CacheKey aKey);

    model::SlideSorterModel& mrModel;
    const ::Window* mpWindow;
    Link maPreviewCreated;
    // The document's pages by address, for the page list and edit mode it was read for.
    std::unordered_map<cache::CacheKey, int> maIndexOfPage;
    bool mbIndexValid = false;
    int meIndexedMode = -1;
};
} // namespace qd::slidesorter::view
