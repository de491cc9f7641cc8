// What the preview cache knows of a preview user: which keys it shows, which page a key names,
// when rendering may run, and whom to tell of a new preview.
#pragma once

#include <com/tav/quor/orv/XInterface.hxx>
#include <guikit/bitmapex.hxx>
#include <orv/Reference.hxx>
#include <sal/types.h>

#include <memory>
#include <vector>

class QdrPage;

namespace qd::slidesorter::cache
{
/** A preview user's key for a page; the slide sorter uses the page itself. */
using CacheKey = const void*;
using CacheKeyList = std::vector<CacheKey>;

class CacheContext
{
public:
    virtual void NotifyPreviewCreated(CacheKey aKey, const std::shared_ptr<BitmapEx>& rPreview) = 0;
    /** False while rendering must wait. */
    virtual bool IsIdle() = 0;
    virtual bool IsVisible(CacheKey aKey) = 0;
    virtual const QdrPage* GetPage(CacheKey aKey) = 0;
    /** The keys on screen, or of all pages. */
    virtual std::shared_ptr<CacheKeyList> GetKeyList(bool bVisible) = 0;
    /** The greater value is rendered first within a priority class. */
    virtual sal_Int32 GetPriority(CacheKey aKey) = 0;
    /** The document by which caches are shared. */
    virtual com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> GetDocumentModel() = 0;

protected:
    ~CacheContext() = default;
};

using SharedCacheContext = std::shared_ptr<CacheContext>;
} // namespace qd::slidesorter::cache
