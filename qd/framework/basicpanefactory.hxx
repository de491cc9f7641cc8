// Creates and releases the panes of a document window for the configuration controller.
#pragma once

#include <com/tav/quor/drawing/framework/XConfigurationChangeListener.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactory.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <orv/WeakReference.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <vector>

namespace qd
{
class ViewShellBase;
}

namespace qd::framework
{
class BasicPaneFactory : protected cppo::BaseMutex,
                         public cppo::WeakComponentImplHelper<
                             com::tav::quor::lang::XInitialization,
                             com::tav::quor::drawing::framework::XResourceFactory,
                             com::tav::quor::drawing::framework::XConfigurationChangeListener>
{
public:
    explicit BasicPaneFactory(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& rxContext);
    ~BasicPaneFactory() override;

    void disposing() override;

    /** The first argument is the frame controller. */
    void
    initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& aArguments) override;

    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResource> createResource(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxPaneId) override;
    void releaseResource(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResource>& rxPane)
        override;

    void notifyConfigurationChange(
        const com::tav::quor::drawing::framework::ConfigurationChangeEvent&) override
    {
    }
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

    static rtl::OUString getImplementationName_static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();

private:
    struct PaneEntry
    {
        rtl::OUString msPaneURL;
        com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResource> mxPane;
        sal_Int32 mePaneKind;
        bool mbIsReleased;
    };

    void ThrowIfDisposed() const;
    void WithdrawRegistrations();

    com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext> mxComponentContext;
    com::tav::quor::orv::WeakReference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationControllerWeak;
    com::tav::quor::orv::WeakReference<com::tav::quor::frame::XController> mxControllerWeak;
    ViewShellBase* mpViewShellBase = nullptr;
    std::vector<PaneEntry> maPaneContainer;
};
} // namespace qd::framework
