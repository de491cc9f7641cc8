// The service entries of the presenter console's objects and the slide renderer, which the
// drawing framework's table offers with its own (framework/upperviews.hxx).

#include <framework/upperviews.hxx>

#include <slideshow/presentercanvas.hxx>
#include <slideshow/presenterhelper.hxx>
#include <slideshow/presenterpreviewcache.hxx>
#include <slideshow/presentertextview.hxx>
#include <slideshow/sliderenderer.hxx>

#include <cppo/factory.hxx>

namespace qd::presenter::services
{
namespace
{
// Lists, for each service object, the function that creates it, the two that give its
// implementation name and service names, and the helper that builds its factory. The entries are
// function pointers, so the table itself creates no object. GetImplementationEntries hands out its
// start without a count, so the row of nulls must stay last: it is what marks the end.
const cppo::ImplementationEntry IMPLEMENTATION_ENTRIES[] = {
    {PresenterCanvas_createInstance, PresenterCanvas::getImplementationName_static,
     PresenterCanvas::getSupportedServiceNames_static, cppo::createSingleComponentFactory, nullptr,
     0},
    {PresenterHelper_createInstance, PresenterHelper::getImplementationName_static,
     PresenterHelper::getSupportedServiceNames_static, cppo::createSingleComponentFactory, nullptr,
     0},
    {PresenterPreviewCache_createInstance, PresenterPreviewCache::getImplementationName_static,
     PresenterPreviewCache::getSupportedServiceNames_static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {PresenterTextView_createInstance, PresenterTextView::getImplementationName_static,
     PresenterTextView::getSupportedServiceNames_static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {SlideRenderer_createInstance, SlideRenderer::getImplementationName_static,
     SlideRenderer::getSupportedServiceNames_static, cppo::createSingleComponentFactory, nullptr,
     0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

const cppo::ImplementationEntry* GetImplementationEntries()
{
    // The table has static storage, so the pointer stays valid after the call and the caller has
    // nothing to free.
    return IMPLEMENTATION_ENTRIES;
}
} // namespace qd::presenter::services
