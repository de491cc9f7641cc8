// The configuration's change requests and their queue, run one per user event, a failing request
// dropped without stopping the others.

#include <framework/changerequestqueue.hxx>

#include <framework/configurationupdater.hxx>
#include <framework/frameworkhelper.hxx>

#include <com/tav/quor/drawing/framework/XConfiguration.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <guikit/svapp.hxx>

#include <osl/log.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

// Carries each change as an object until the queue runs it against the attached configuration.
// Enqueue() and AttachConfiguration() both end in StartProcessing(), which posts a user event once
// there are both a configuration and a request. ProcessEvent() runs one request through
// ProcessOne() and posts the next event while requests remain; ProcessAll() calls ProcessOne() in
// a loop, without events.
GenericConfigurationChangeRequest::GenericConfigurationChangeRequest(
    const orv::Reference<dfw::XResourceId>& xResourceId, Mode eMode)
    : WeakComponentImplHelper(m_aMutex), mxResourceId(xResourceId), meMode(eMode)
{
    if (!xResourceId.is() || xResourceId->getResourceURL().isEmpty())
        throw lang::IllegalArgumentException();
}

void GenericConfigurationChangeRequest::execute(const orv::Reference<dfw::XConfiguration>& xConf)
{
    if (!xConf.is())
        return;
    switch (meMode)
    {
    case Mode::Activation:
        xConf->addResource(mxResourceId);
        break;
    case Mode::Deactivation:
        xConf->removeResource(mxResourceId);
        break;
    }
}

OUString GenericConfigurationChangeRequest::getName()
{
    return OUString(u"GenericConfigurationChangeRequest ") +
           (meMode == Mode::Activation ? OUString(u"activate ") : OUString(u"deactivate ")) +
           FrameworkHelper::ResourceIdToString(mxResourceId);
}

// The name is made up from mode and id, so a given one is ignored.
void GenericConfigurationChangeRequest::setName(const OUString&) {}

UpdateRequest::UpdateRequest() : WeakComponentImplHelper(m_aMutex) {}

void UpdateRequest::execute(const orv::Reference<dfw::XConfiguration>&) {}

OUString UpdateRequest::getName()
{
    return u"UpdateRequest";
}

void UpdateRequest::setName(const OUString&) {}

RequestQueueProcessor::RequestQueueProcessor(
    const orv::Reference<dfw::XConfigurationController>& xController,
    const std::shared_ptr<ConfigurationUpdater>& rpUpdater)
    : mxConfigurationController(xController), mpConfigurationUpdater(rpUpdater)
{
}

RequestQueueProcessor::~RequestQueueProcessor()
{
    // The handler must never run on a destroyed processor.
    if (mnUserEventId != 0)
        Application::RemoveUserEvent(mnUserEventId);
}

void RequestQueueProcessor::AttachConfiguration(const orv::Reference<dfw::XConfiguration>& xConf)
{
    osl::MutexGuard aGuard(maMutex);
    mxConfiguration = xConf;
    // Requests enqueued before there was a configuration have been waiting in the queue; this sets
    // them going.
    StartProcessing();
}

void RequestQueueProcessor::Enqueue(
    const orv::Reference<dfw::XConfigurationChangeRequest>& xRequest)
{
    osl::MutexGuard aGuard(maMutex);
    maQueue.push_back(xRequest);
    StartProcessing();
}

void RequestQueueProcessor::StartProcessing()
{
    osl::MutexGuard aGuard(maMutex);
    // A nonzero id means that an event is already on its way, so at most one is pending however
    // many requests come in.
    if (mnUserEventId == 0 && mxConfiguration.is() && !maQueue.empty())
        mnUserEventId = Application::PostUserEvent(LINK(this, RequestQueueProcessor, ProcessEvent));
}

IMPL_LINK_NOARG(RequestQueueProcessor, ProcessEvent)
{
    osl::MutexGuard aGuard(maMutex);
    // Reset first, because this event is used up. Otherwise StartProcessing(), called below or by
    // a request that enqueues another, would take it as still pending and post nothing.
    mnUserEventId = 0;
    try
    {
        ProcessOne();
    }
    catch (const orv::Exception& e)
    {
        // A request posted from outside may raise anything; it is dropped and the queue goes
        // on, so that one bad request neither ends the event loop nor stalls later ones.
        osl::log(osl::LogLevel::Warning, "drawing framework", "a change request failed: %s",
                 e.Message.toUtf8().getStr());
    }
    if (!maQueue.empty())
        StartProcessing();
    return 0;
}

void RequestQueueProcessor::ProcessOne()
{
    osl::MutexGuard aGuard(maMutex);
    if (!mxConfiguration.is() || maQueue.empty())
        return;
    const orv::Reference<dfw::XConfigurationChangeRequest> xRequest = maQueue.front();
    // Taken out before it runs, so that a request that throws is gone and does not come up again
    // as the first one.
    maQueue.pop_front();
    if (xRequest.is())
        xRequest->execute(mxConfiguration);
    // With three requests waiting, the first two calls leave two and one behind and ask for
    // nothing; the third empties the queue and asks once. A request that enqueues a follow-up puts
    // the update off until that one has run.
    if (maQueue.empty() && mpConfigurationUpdater)
        mpConfigurationUpdater->AskForUpdate(mxConfiguration);
}

void RequestQueueProcessor::ProcessAll()
{
    // Without a configuration ProcessOne() returns and removes nothing, so the loop below would
    // not end.
    if (!mxConfiguration.is())
        return;
    while (!maQueue.empty())
        ProcessOne();
}

bool RequestQueueProcessor::IsEmpty() const
{
    return maQueue.empty();
}

void RequestQueueProcessor::Clear()
{
    osl::MutexGuard aGuard(maMutex);
    // An event already posted is not withdrawn; its handler finds the queue empty, and
    // ProcessOne() returns without asking for an update.
    maQueue.clear();
}
} // namespace qd::framework
