// The centre of a frame's drawing framework: records activation and deactivation wishes as
// change requests, applies them asynchronously to the requested configuration and lets the
// updater create and release the real resources through the registered factories.
#pragma once

#include <com/tav/quor/drawing/framework/ResourceActivationMode.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactoryManager.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <memory>

namespace qd::framework
{
namespace dfw = com::tav::quor::drawing::framework;

// Clients queue activation and deactivation requests here, register listeners and resource
// factories, and hold updates back in pairs of lock() and unlock(), while the working state sits
// behind mpImplementation. BaseMutex stands first among the bases, so the mutex is built before
// the component helper and destroyed after it; keep that order.
class ConfigurationController final
    : private cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<
          dfw::XConfigurationController, dfw::XConfigurationControllerBroadcaster,
          dfw::XResourceFactoryManager, com::tav::quor::lang::XInitialization>
{
public:
    ConfigurationController();
    // Has to be defined where Implementation is complete, because the unique_ptr member cannot
    // delete a type that is only forward declared.
    ~ConfigurationController() override;
    ConfigurationController(const ConfigurationController&) = delete;
    ConfigurationController& operator=(const ConfigurationController&) = delete;

    // XConfigurationControllerRequestQueue
    bool hasPendingRequests() override;
    void postChangeRequest(
        const com::tav::quor::orv::Reference<dfw::XConfigurationChangeRequest>& xRequest) override;

    // XConfigurationController
    void requestResourceActivation(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId,
                                   dfw::ResourceActivationMode eMode) override;
    // The updater calls this too, in the middle of a run, for requested anchors that hold no
    // content.
    void requestResourceDeactivation(
        const com::tav::quor::orv::Reference<dfw::XResourceId>& xId) override;
    com::tav::quor::orv::Reference<dfw::XResource>
    getResource(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId) override;
    // Every call needs its matching unlock(); ScopedConfigurationLock ties the pair to a scope, so
    // that an early return or an exception cannot skip the release.
    void lock() override;
    void unlock() override;
    void update() override;
    // This is the wish, not the state on screen: it differs from the current configuration while
    // an update is held back or a factory has failed to deliver a resource.
    com::tav::quor::orv::Reference<dfw::XConfiguration> getRequestedConfiguration() override;
    com::tav::quor::orv::Reference<dfw::XConfiguration> getCurrentConfiguration() override;
    void
    restoreConfiguration(const com::tav::quor::orv::Reference<dfw::XConfiguration>& xConf) override;

    // XConfigurationControllerBroadcaster
    void addConfigurationChangeListener(
        const com::tav::quor::orv::Reference<dfw::XConfigurationChangeListener>& xListener,
        const rtl::OUString& rsEventType, const com::tav::quor::orv::Any& rUserData) override;
    // Takes no event type, so a caller cannot ask to end the registration for one type and keep
    // the others.
    void removeConfigurationChangeListener(
        const com::tav::quor::orv::Reference<dfw::XConfigurationChangeListener>& xListener)
        override;
    void notifyEvent(const dfw::ConfigurationChangeEvent& rEvent) override;

    // XResourceFactoryManager
    void addResourceFactory(
        const rtl::OUString& rsResourceURL,
        const com::tav::quor::orv::Reference<dfw::XResourceFactory>& xFactory) override;
    void removeResourceFactoryForURL(const rtl::OUString& rsResourceURL) override;
    void removeResourceFactoryForReference(
        const com::tav::quor::orv::Reference<dfw::XResourceFactory>& xFactory) override;
    com::tav::quor::orv::Reference<dfw::XResourceFactory>
    getResourceFactory(const rtl::OUString& rsResourceURL) override;

    // XInitialization: one argument, the frame controller.
    void
    initialize(const com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& aArguments) override;

    /** One queued request now; the view shell base drives its start-up with it. */
    void ProcessOneRequest();
    /** Every queued request now, for a synchronous update. */
    void ProcessAllRequests();

private:
    // Only declared here, so that its members can change without recompiling the users of this
    // header.
    class Implementation;
    std::unique_ptr<Implementation> mpImplementation;
    bool mbIsDisposed = false;

    // Reached through the component helper's dispose(), not called by clients directly.
    void disposing() override;
    void ThrowIfDisposed() const;
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> Self() const;
};

/** Holds updates back while it lives. */
class ScopedConfigurationLock
{
public:
    explicit ScopedConfigurationLock(
        const com::tav::quor::orv::Reference<dfw::XConfigurationController>& xController);
    ~ScopedConfigurationLock();
    // A copy would release in its own destructor as well, giving two releases for one lock.
    ScopedConfigurationLock(const ScopedConfigurationLock&) = delete;
    ScopedConfigurationLock& operator=(const ScopedConfigurationLock&) = delete;

private:
    // A counted reference, so the controller object still exists when the destructor runs.
    com::tav::quor::orv::Reference<dfw::XConfigurationController> mxController;
};
} // namespace qd::framework
