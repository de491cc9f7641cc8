// Makes the drawing framework's one tool bar resource, the view tab bar, and releases it.
#pragma once

#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactory.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

namespace qd::framework
{
// A component that the drawing framework calls through three interfaces: initialization ties it to
// a frame's configuration controller, the factory calls make and end tab bars, and the listener
// call tells it that the controller is going. BaseMutex comes first among the bases because its
// mutex must exist when the component helper's constructor receives it.
class BasicToolBarFactory
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::drawing::framework::XResourceFactory,
                                           com::tav::quor::lang::XInitialization,
                                           com::tav::quor::lang::XEventListener>
{
public:
    BasicToolBarFactory();
    ~BasicToolBarFactory() override;

    // The component's own disposal; the overload with an EventObject reports that of the
    // controller.
    void disposing() override;

    /** The one argument is the frame controller; the factory then serves the view tab bar. */
    void
    initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& aArguments) override;

    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResource> createResource(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResourceId>&
            rxToolBarId) override;
    void releaseResource(
        const com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XResource>&
            rxToolBar) override;

    void disposing(const com::tav::quor::lang::EventObject& rEventObject) override;

    static rtl::OUString getImplementationName_static();
    static com::tav::quor::orv::Sequence<rtl::OUString> getSupportedServiceNames_static();

private:
    void Shutdown();
    void ThrowIfDisposed() const;

    // Empty before initialize and again after Shutdown or the controller's end; while it is set,
    // Shutdown tries to deregister.
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
    // Passed to every tab bar; Shutdown leaves it set.
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> mxController;
};
} // namespace qd::framework
