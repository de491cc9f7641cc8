// The presenter preview cache service: the document's slides and the visible range handed to the
// page cache, and listeners told of each preview made.

#include <slideshow/presenterpreviewcache.hxx>

#include <docmodel/qdpage.hxx>
#include <slideshow/presenterbitmap.hxx>
#include <previewcache/pagecache.hxx>
#include <docmodel/apiobjects.hxx>

#include <guikit/svapp.hxx>

#include <com/tav/quor/drawing/XDrawPage.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/supportsservice.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace container = com::tav::quor::container;
namespace drawing = com::tav::quor::drawing;
namespace geometry = com::tav::quor::geometry;
namespace lang = com::tav::quor::lang;
namespace rendering = com::tav::quor::rendering;
using rtl::OUString;

namespace qd::presenter
{
// Supplies the slide sorter's page cache with the presenter's slides and hands its previews out as
// canvas bitmaps. Two shared objects do the work: the context holds slides, visible range and
// listeners, and the page cache is built on that context, which must therefore exist first. A
// finished preview comes back through NotifyPreviewCreated, which turns its key into a slide index
// for the listeners. Slides must be set before the visible range, because setting slides clears
// the range.
PresenterPreviewCache::PresenterPreviewCache()
    : PresenterPreviewCacheBase(m_aMutex), maPreviewSize(200, 200),
      mpCacheContext(std::make_shared<PresenterCacheContext>()),
      mpCache(std::make_shared<slidesorter::cache::PageCache>(Size(200, 200), mpCacheContext))
{
}

PresenterPreviewCache::~PresenterPreviewCache() = default;

void PresenterPreviewCache::initialize(const orv::Sequence<orv::Any>& rArgs)
{
    if (rArgs.getLength() != 0)
        throw orv::RuntimeException();
}

// An object still in the middle of disposing counts as disposed, so calls made during that phase
// are refused too.
void PresenterPreviewCache::ThrowIfDisposed()
{
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(u"PresenterPreviewCache object has already been disposed",
                                      static_cast<cppo::OWeakObject*>(this));
}

void PresenterPreviewCache::setDocumentSlides(
    const orv::Reference<container::XIndexAccess>& rxSlides,
    const orv::Reference<orv::XInterface>& rxDocument)
{
    ThrowIfDisposed();
    mpCacheContext->SetDocumentSlides(rxSlides, rxDocument);
}

void PresenterPreviewCache::setVisibleRange(sal_Int32 nFirstVisibleSlideIndex,
                                            sal_Int32 nLastVisibleSlideIndex)
{
    ThrowIfDisposed();
    mpCacheContext->SetVisibleSlideRange(nFirstVisibleSlideIndex, nLastVisibleSlideIndex);
}

void PresenterPreviewCache::setPreviewSize(const geometry::IntegerSize2D& rSize)
{
    ThrowIfDisposed();
    // The size is kept twice and both must change together: the page cache gets it here, and
    // getSlidePreview passes maPreviewSize with each fetch.
    maPreviewSize = rSize;
    mpCache->SetPreviewSize(Size(rSize.Width, rSize.Height));
}

orv::Reference<rendering::XBitmap>
PresenterPreviewCache::getSlidePreview(sal_Int32 nSlideIndex,
                                       const orv::Reference<rendering::XCanvas>& rxCanvas)
{
    ThrowIfDisposed();
    // Page lookup and drawing touch the document and toolkit bitmaps, so the solar mutex is held
    // until the canvas bitmap is made.
    SolarMutexGuard aGuard;
    const QdrPage* pPage = mpCacheContext->GetPage(nSlideIndex);
    if (!pPage)
        throw orv::RuntimeException();
    const BitmapEx aPreview =
        mpCache->FetchPreview(pPage, Size(maPreviewSize.Width, maPreviewSize.Height));
    return CreateCanvasBitmap(aPreview, rxCanvas);
}

void PresenterPreviewCache::addPreviewCreationNotifyListener(
    const orv::Reference<drawing::XSlidePreviewCacheListener>& rxListener)
{
    // a listener that comes late is turned away without an error
    if (rBHelper.bDisposed || rBHelper.bInDispose || !rxListener.is())
        return;
    mpCacheContext->AddPreviewCreationNotifyListener(rxListener);
}

void PresenterPreviewCache::removePreviewCreationNotifyListener(
    const orv::Reference<drawing::XSlidePreviewCacheListener>& rxListener)
{
    ThrowIfDisposed();
    mpCacheContext->RemovePreviewCreationNotifyListener(rxListener);
}

void PresenterPreviewCache::pause()
{
    ThrowIfDisposed();
    mpCache->Pause();
}

void PresenterPreviewCache::resume()
{
    ThrowIfDisposed();
    mpCache->Resume();
}

bool PresenterPreviewCache::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

OUString PresenterPreviewCache::getImplementationName_static()
{
    return u"com.tav.quor.comp.Draw.PresenterPreviewCache";
}

orv::Sequence<OUString> PresenterPreviewCache::getSupportedServiceNames_static()
{
    return {u"com.tav.quor.drawing.PresenterPreviewCache"};
}

orv::Reference<orv::XInterface>
PresenterPreviewCache_createInstance(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new PresenterPreviewCache);
}

// ---- PresenterCacheContext ------------------------------------------------------------------

using Context = PresenterPreviewCache::PresenterCacheContext;

void Context::SetDocumentSlides(const orv::Reference<container::XIndexAccess>& rxSlides,
                                const orv::Reference<orv::XInterface>& rxDocument)
{
    mxSlides = rxSlides;
    mxDocument = rxDocument;
    // Indices set for the former slides could point past the end of the new ones, so nothing is
    // visible until a range is set again.
    mnFirstVisibleSlideIndex = -1;
    mnLastVisibleSlideIndex = -1;
}

void Context::SetVisibleSlideRange(sal_Int32 nFirst, sal_Int32 nLast)
{
    // With ten slides, 3 to 20 becomes 3 to 9, and 5 to 2 becomes -1 to -1, the mark for no range.
    // The first index is not cut: 12 to 15 becomes 12 to 9, and loops over that run zero times.
    if (nLast < nFirst || nFirst < 0)
    {
        mnFirstVisibleSlideIndex = -1;
        mnLastVisibleSlideIndex = -1;
    }
    else
    {
        mnFirstVisibleSlideIndex = nFirst;
        mnLastVisibleSlideIndex = nLast;
    }
    if (mxSlides.is() && mnLastVisibleSlideIndex >= SlideCount())
        mnLastVisibleSlideIndex = SlideCount() - 1;
}

sal_Int32 Context::SlideCount() const
{
    return mxSlides.is() ? mxSlides->getCount() : 0;
}

const QdrPage* Context::GetPage(sal_Int32 nSlideIndex) const
{
    // This also covers the state without slides: SlideCount is 0 then, no index passes, and
    // mxSlides is not called through while null.
    if (nSlideIndex < 0 || nSlideIndex >= SlideCount())
        return nullptr;
    const orv::Reference<drawing::XDrawPage> xSlide(mxSlides->getByIndex(nSlideIndex), orv::QUERY);
    return qd::api::GetPageOfApiObject(xSlide);
}

sal_Int32 Context::IndexOf(CacheKey aKey) const
{
    // Keys are compared with the pages as the slides stand now, so each call walks the slides
    // afresh.
    const sal_Int32 nCount = SlideCount();
    for (sal_Int32 n = 0; n < nCount; ++n)
        if (GetPage(n) == aKey)
            return n;
    return -1;
}

void Context::AddPreviewCreationNotifyListener(
    const orv::Reference<drawing::XSlidePreviewCacheListener>& rxListener)
{
    maListeners.push_back(rxListener);
}

void Context::RemovePreviewCreationNotifyListener(
    const orv::Reference<drawing::XSlidePreviewCacheListener>& rxListener)
{
    const auto it = std::find(maListeners.begin(), maListeners.end(), rxListener);
    if (it != maListeners.end())
        maListeners.erase(it);
}

void Context::NotifyPreviewCreated(CacheKey aKey, const std::shared_ptr<BitmapEx>&)
{
    // A slide deleted while its preview was being made has no index any more, and no listener is
    // called for it.
    if (const sal_Int32 n = IndexOf(aKey); n >= 0)
        CallListeners(n);
}

void Context::CallListeners(sal_Int32 nSlideIndex)
{
    // The loop runs on a copy because the handler below erases from maListeners, which would
    // invalidate iterators over it.
    const auto aListeners = maListeners;
    for (const auto& rxListener : aListeners)
    {
        try
        {
            rxListener->notifyPreviewCreation(nSlideIndex);
        }
        catch (const lang::DisposedException&)
        {
            // a listener that has gone hears no more; the others still do
            RemovePreviewCreationNotifyListener(rxListener);
        }
    }
}

bool Context::IsVisible(CacheKey aKey)
{
    if (mnFirstVisibleSlideIndex < 0)
        return false;
    for (sal_Int32 n = mnFirstVisibleSlideIndex; n <= mnLastVisibleSlideIndex; ++n)
        if (GetPage(n) == aKey)
            return true;
    return false;
}

const QdrPage* Context::GetPage(CacheKey aKey)
{
    // The key is only compared, not followed, so a pointer left from a deleted page just yields
    // null.
    return IndexOf(aKey) >= 0 ? static_cast<const QdrPage*>(aKey) : nullptr;
}

std::shared_ptr<slidesorter::cache::CacheKeyList> Context::GetKeyList(bool bVisible)
{
    auto pKeys = std::make_shared<slidesorter::cache::CacheKeyList>();
    const sal_Int32 nCount = SlideCount();
    // The list is empty here, not a null pointer. With ten slides and 3 to 5 visible, true gives
    // three keys and false all ten, in slide order.
    if (nCount == 0 || (bVisible && mnFirstVisibleSlideIndex < 0))
        return pKeys;
    const sal_Int32 nFirst = bVisible ? mnFirstVisibleSlideIndex : 0;
    const sal_Int32 nLast = bVisible ? mnLastVisibleSlideIndex : nCount - 1;
    for (sal_Int32 n = nFirst; n <= nLast; ++n)
        pKeys->push_back(GetPage(n));
    return pKeys;
}

sal_Int32 Context::GetPriority(CacheKey aKey)
{
    // Lower values come first. With ten slides and 3 to 5 visible, those three get -8, -7 and -6,
    // and the others their own index. As n is at most nCount - 1, a visible slide gets -2 at most
    // and cannot tie with an index. A key that is no slide gets 0.
    const sal_Int32 nCount = SlideCount();
    if (nCount == 0)
        return 0;
    if (mnFirstVisibleSlideIndex >= 0)
        for (sal_Int32 n = mnFirstVisibleSlideIndex; n <= mnLastVisibleSlideIndex; ++n)
            if (GetPage(n) == aKey)
                return n - nCount - 1;
    const sal_Int32 nIndex = IndexOf(aKey);
    return nIndex < 0 ? 0 : nIndex;
}
} // namespace qd::presenter
