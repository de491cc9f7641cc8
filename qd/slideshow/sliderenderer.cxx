// The slide renderer service: a slide's preview size computed for its aspect ratio, and the slide
// painted larger and scaled down into it.

#include <slideshow/sliderenderer.hxx>

#include <docmodel/qdpage.hxx>
#include <docmodel/apiobjects.hxx>

#include <awtbridge/device.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/svapp.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/supportsservice.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace qd::presenter
{
SlideRenderer::SlideRenderer() : maPreviewRenderer(nullptr, true) {}

void SlideRenderer::initialize(const orv::Sequence<orv::Any>& rArgs)
{
    if (rArgs.getLength() != 0)
        throw orv::RuntimeException(u"SlideRenderer: invalid number of arguments",
                                    static_cast<cppo::OWeakObject*>(this));
}

orv::Reference<awt::XBitmap>
SlideRenderer::createPreview(const orv::Reference<drawing::XDrawPage>& xSlide,
                             const awt::Size& rMaximalSize, sal_Int16 nSuperSampleFactor)
{
    SolarMutexGuard aGuard;
    return ZAVXDevice::CreateBitmap(
        CreatePreview(xSlide, rMaximalSize, nSuperSampleFactor).GetBitmap());
}

awt::Size SlideRenderer::computePreviewSize(double fSlideAspectRatio, const awt::Size& rMaximalSize)
{
    if (rMaximalSize.Width <= 0 || rMaximalSize.Height <= 0 || fSlideAspectRatio <= 0)
        return awt::Size(0, 0);
    const double fWindowRatio = double(rMaximalSize.Width) / double(rMaximalSize.Height);
    if (fSlideAspectRatio < fWindowRatio)
        return awt::Size(sal_Int32(fSlideAspectRatio * rMaximalSize.Height), rMaximalSize.Height);
    return awt::Size(rMaximalSize.Width, sal_Int32(rMaximalSize.Width / fSlideAspectRatio));
}

BitmapEx SlideRenderer::CreatePreview(const orv::Reference<drawing::XDrawPage>& xSlide,
                                      const awt::Size& rMaximalSize, sal_Int16 nSuperSampleFactor)
{
    const QdPage* pPage = qd::api::GetPageOfApiObject(xSlide);
    if (!pPage)
        throw lang::IllegalArgumentException(
            u"SlideRenderer::createPreview() called with invalid slide",
            static_cast<cppo::OWeakObject*>(this), 0);
    const Size aPageSize = pPage->GetSize();
    if (aPageSize.Height() <= 0)
        throw lang::IllegalArgumentException(
            u"SlideRenderer::createPreview() called with invalid size",
            static_cast<cppo::OWeakObject*>(this), 1);
    const awt::Size aPreviewSize =
        computePreviewSize(double(aPageSize.Width()) / double(aPageSize.Height()), rMaximalSize);
    if (aPreviewSize.Width <= 0 || aPreviewSize.Height <= 0)
        return BitmapEx();
    const sal_Int32 nFactor = std::clamp<sal_Int32>(nSuperSampleFactor, 1, 10);
    BitmapEx aPreview = maPreviewRenderer.RenderPage(
        pPage, Size(nFactor * aPreviewSize.Width, nFactor * aPreviewSize.Height), OUString());
    if (nFactor > 1)
        aPreview.Scale(Size(aPreviewSize.Width, aPreviewSize.Height), BMP_SCALE_INTERPOLATE);
    return aPreview;
}

bool SlideRenderer::supportsService(const OUString& rName)
{
    return cppo::supportsService(this, rName);
}

OUString SlideRenderer::getImplementationName_static()
{
    return u"com.tav.quor.comp.Draw.SlideRenderer";
}

orv::Sequence<OUString> SlideRenderer::getSupportedServiceNames_static()
{
    return {OUString(u"com.tav.quor.drawing.SlideRenderer")};
}

orv::Reference<orv::XInterface>
SlideRenderer_createInstance(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new SlideRenderer);
}
} // namespace qd::presenter
