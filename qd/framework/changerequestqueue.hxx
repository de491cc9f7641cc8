// Change requests of the requested configuration, and the queue that works them off one per
// posted user event on the main thread.
#pragma once

#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationChangeRequest.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>
#include <basetools/link.hxx>
#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <osl/mutex.hxx>

#include <deque>
#include <memory>

namespace qd::framework
{
namespace dfw = com::tav::quor::drawing::framework;
class ConfigurationUpdater;

/** Adds (activation) or removes (deactivation) one resource id. */
class GenericConfigurationChangeRequest final
    : private cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<dfw::XConfigurationChangeRequest,
                                           com::tav::quor::container::XNamed>
{
public:
    enum class Mode
    {
        Activation = 0,
        Deactivation = 1
    };

    /** An absent id or one with an empty resource URL is an illegal argument. */
    GenericConfigurationChangeRequest(
        const com::tav::quor::orv::Reference<dfw::XResourceId>& xResourceId, Mode eMode);

    void execute(const com::tav::quor::orv::Reference<dfw::XConfiguration>& xConf) override;
    rtl::OUString getName() override;
    void setName(const rtl::OUString& rsName) override;

private:
    com::tav::quor::orv::Reference<dfw::XResourceId> mxResourceId;
    Mode meMode;
};

/** Does nothing; makes the queue non-empty so that an update follows when it runs empty. */
class UpdateRequest final : private cppo::BaseMutex,
                            public cppo::WeakComponentImplHelper<dfw::XConfigurationChangeRequest,
                                                                 com::tav::quor::container::XNamed>
{
public:
    UpdateRequest();
    void execute(const com::tav::quor::orv::Reference<dfw::XConfiguration>& xConf) override;
    rtl::OUString getName() override;
    void setName(const rtl::OUString& rsName) override;
};

class RequestQueueProcessor
{
public:
    RequestQueueProcessor(
        const com::tav::quor::orv::Reference<dfw::XConfigurationController>& xController,
        const std::shared_ptr<ConfigurationUpdater>& rpUpdater);
    ~RequestQueueProcessor();
    RequestQueueProcessor(const RequestQueueProcessor&) = delete;
    RequestQueueProcessor& operator=(const RequestQueueProcessor&) = delete;

    void AttachConfiguration(const com::tav::quor::orv::Reference<dfw::XConfiguration>& xConf);
    void Enqueue(const com::tav::quor::orv::Reference<dfw::XConfigurationChangeRequest>& x);
    /** Executes the first request now; asks for an update when the queue runs empty. */
    void ProcessOne();
    void ProcessAll();
    bool IsEmpty() const;
    void Clear();

private:
    // Recursive: a request or listener that posts on the same thread appends to the queue.
    mutable osl::Mutex maMutex;
    std::deque<com::tav::quor::orv::Reference<dfw::XConfigurationChangeRequest>> maQueue;
    sal_uInt32 mnUserEventId = 0;
    com::tav::quor::orv::Reference<dfw::XConfiguration> mxConfiguration;
    com::tav::quor::orv::Reference<dfw::XConfigurationController> mxConfigurationController;
    std::shared_ptr<ConfigurationUpdater> mpConfigurationUpdater;

    void StartProcessing();
    DECL_LINK(ProcessEvent, void*);
};
} // namespace qd::framework
