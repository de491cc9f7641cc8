// One slide of a presentation rendered into a bitmap of at most a given size, at the slide's
// aspect ratio; smooth because it is rendered at a multiple of the size and scaled down.
#pragma once

#include <viewshell/previewrenderer.hxx>

#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/drawing/XSlideRenderer.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/implbase.hxx>

namespace qd::presenter
{
class SlideRenderer : public cppo::WeakImplHelper<com::tav::quor::drawing::XSlideRenderer,
                                                  com::tav::quor::lang::XInitialization,
                                                  com::tav::quor::lang::XServiceInfo>
{
public:
    SlideRenderer();

    // takes no arguments
    void initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rArgs) override;

    com::tav::quor::orv::Reference<com::tav::quor::awt::XBitmap>
    createPreview(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xSlide,
                  const com::tav::quor::awt::Size& rMaximalSize,
                  sal_Int16 nSuperSampleFactor) override;
    com::tav::quor::awt::Size
    computePreviewSize(double fSlideAspectRatio,
                       const com::tav::quor::awt::Size& rMaximalSize) override;

    // The preview as the toolkit's bitmap; empty when the size leaves nothing to draw.
    BitmapEx
    CreatePreview(const com::tav::quor::orv::Reference<com::tav::quor::drawing::XDrawPage>& xSlide,
                  const com::tav::quor::awt::Size& rMaximalSize, sal_Int16 nSuperSampleFactor);

    rtl::OUString getImplementationName() override { return getImplementationName_static(); }
    bool supportsService(const rtl::OUString& rName) override;
    com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_static();
    }
    static rtl::OUString getImplementationName_static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();

private:
    PreviewRenderer maPreviewRenderer;
};

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> SlideRenderer_createInstance(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>&);
} // namespace qd::presenter
