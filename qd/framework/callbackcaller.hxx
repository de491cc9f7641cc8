// One-shot callbacks on configuration events of a frame's drawing framework.
#pragma once

#include <com/tav/quor/drawing/framework/ConfigurationChangeEvent.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationChangeListener.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>

#include <functional>
#include <memory>

namespace qd::framework
{
namespace dfw = com::tav::quor::drawing::framework;

/** true: the awaited event arrived; false: no such event will come. */
using EventCallback = std::function<void(bool)>;
using EventFilter = std::function<bool(const dfw::ConfigurationChangeEvent&)>;

bool AllEventsFilter(const dfw::ConfigurationChangeEvent& rEvent);

/** Accepts events about one resource. */
class ResourceIdEventFilter
{
public:
    explicit ResourceIdEventFilter(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId)
        : mxId(xId)
    {
    }
    bool operator()(const dfw::ConfigurationChangeEvent& rEvent) const;

private:
    com::tav::quor::orv::Reference<dfw::XResourceId> mxId;
};

/** Sets a flag when called, whatever the argument. The flag is shared: a waiter that gave up
    leaves its caller registered, which may still call back after the waiter returned. */
class DoneFlagSetter
{
public:
    explicit DoneFlagSetter(std::shared_ptr<bool> pbDone) : mpbDone(std::move(pbDone)) {}
    void operator()(bool) const { *mpbDone = true; }

private:
    std::shared_ptr<bool> mpbDone;
};

/** Calls its callback at most once: with true for the first matching event, with false when
    none can come (no requests pending, or the controller goes away). Nobody keeps it: while
    it waits the controller's broadcaster holds it. */
class CallbackCaller final : private cppo::BaseMutex,
                             public cppo::WeakComponentImplHelper<dfw::XConfigurationChangeListener>
{
public:
    /** The frame controller answers the configuration controller through its controller
        manager; without one the caller swallows the error and never calls back. */
    CallbackCaller(
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xFrameController,
        const rtl::OUString& rsEventType, EventFilter aFilter, EventCallback aCallback);

    /** Makes a caller and keeps no reference to it. */
    static void
    Run(const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xFrameController,
        const rtl::OUString& rsEventType, EventFilter aFilter, EventCallback aCallback);

    void notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent) override;
    void disposing(const com::tav::quor::lang::EventObject& rEvent) override;

private:
    rtl::OUString msEventType;
    com::tav::quor::orv::Reference<dfw::XConfigurationController> mxConfigurationController;
    EventFilter maFilter;
    EventCallback maCallback;

    void disposing() override;
};
} // namespace qd::framework
