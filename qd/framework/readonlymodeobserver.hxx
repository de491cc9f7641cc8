// Follows the status of the frame's ".orv:EditDoc" command, which tells whether the document
// is shown read-only, and passes every status on to its own listeners. The frame's dispatcher
// may not exist yet when the window is set up: the observer then tries again at the start of
// each configuration update.
#pragma once

#include <com/tav/quor/drawing/framework/XConfigurationChangeListener.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <rtl/ref.hxx>

#include <vector>

namespace qd::framework
{
class ReadOnlyModeObserver : protected cppo::BaseMutex,
                             public cppo::WeakComponentImplHelper<
                                 com::tav::quor::drawing::framework::XConfigurationChangeListener,
                                 com::tav::quor::frame::XStatusListener>
{
public:
    explicit ReadOnlyModeObserver(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController);
    ~ReadOnlyModeObserver() override;

    void disposing() override;

    void AddStatusListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XStatusListener>& rxListener);
    void RemoveStatusListener(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XStatusListener>& rxListener);

    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;
    void statusChanged(const com::tav::quor::frame::FeatureStateEvent& rEvent) override;
    void notifyConfigurationChange(
        const com::tav::quor::drawing::framework::ConfigurationChangeEvent& rEvent) override;

private:
    /** True once a dispatch object for the command is held. */
    bool ConnectToDispatch();

    com::tav::quor::util::URL maSlotNameURL;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XController> mxController;
    com::tav::quor::orv::Reference<com::tav::quor::drawing::framework::XConfigurationController>
        mxConfigurationController;
    com::tav::quor::orv::Reference<com::tav::quor::frame::XDispatch> mxDispatch;
    std::vector<com::tav::quor::orv::Reference<com::tav::quor::frame::XStatusListener>>
        maStatusListeners;
};
class ResourceManager;

/** Switches a resource manager off while the document is read-only. */
class LocalReadOnlyModeObserver
    : protected cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<com::tav::quor::frame::XStatusListener>
{
public:
    LocalReadOnlyModeObserver(
        const com::tav::quor::orv::Reference<com::tav::quor::frame::XController>& rxController,
        const rtl::Reference<ResourceManager>& rpResourceManager);
    ~LocalReadOnlyModeObserver() override;

    void disposing() override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;
    void statusChanged(const com::tav::quor::frame::FeatureStateEvent& rEvent) override;

private:
    rtl::Reference<ResourceManager> mpResourceManager;
    rtl::Reference<ReadOnlyModeObserver> mpObserver;
};
} // namespace qd::framework
