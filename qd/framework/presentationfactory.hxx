// The slide show as a top-level view resource of the drawing framework, for callers of the
// framework interfaces outside the module. The provider makes and registers the factory.
#pragma once

#include <com/tav/quor/drawing/framework/XConfigurationChangeListener.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactory.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

namespace qd::framework
{
class PresentationFactory : protected cppo::BaseMutex,
                            public cppo::WeakComponentImplHelper<
                                com::tav::quor::drawing::framework::XResourceFactory,
                                com::tav::quor::drawing::framework::XConfigurationChangeListener>
{
public:
    explicit PresentationFactory(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController);
    ~PresentationFactory() override;

    /** A new bare view for the slide show view id without anchor; empty for any other id. */
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResource> createResource(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxViewId) override;
    void releaseResource(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResource>& rxView)
        override;

    void notifyConfigurationChange(
        const com::tav::quor::drawing::framework::ConfigurationChangeEvent&) override
    {
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}

private:
    void ThrowIfDisposed() const;

    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> mxController;
};

/** Registers a presentation factory with the configuration controller of the frame
    controller it is initialised with. */
class PresentationFactoryProvider
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::lang::XInitialization>
{
public:
    PresentationFactoryProvider();
    ~PresentationFactoryProvider() override;

    void
    initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& aArguments) override;

    static rtl::OUString getImplementationName_static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();
};
} // namespace qd::framework
