// The one-shot callback: it waits for a configuration event that passes its filter, calls once and
// goes.

#include <framework/callbackcaller.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationControllerBroadcaster.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

bool AllEventsFilter(const dfw::ConfigurationChangeEvent&)
{
    return true;
}

bool ResourceIdEventFilter::operator()(const dfw::ConfigurationChangeEvent& rEvent) const
{
    return mxId.is() && rEvent.ResourceId.is() && mxId->compareTo(rEvent.ResourceId) == 0;
}

CallbackCaller::CallbackCaller(const orv::Reference<orv::XInterface>& xFrameController,
                               const OUString& rsEventType, EventFilter aFilter,
                               EventCallback aCallback)
    : WeakComponentImplHelper(m_aMutex), msEventType(rsEventType), maFilter(std::move(aFilter)),
      maCallback(std::move(aCallback))
{
    // Held while the constructor registers, so that an early release cannot free it.
    osl_atomic_increment(&m_refCount);
    try
    {
        const orv::Reference<dfw::XControllerManager> xManager(xFrameController, orv::QUERY_THROW);
        mxConfigurationController = xManager->getConfigurationController();
        if (mxConfigurationController.is())
        {
            if (mxConfigurationController->hasPendingRequests())
            {
                const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
                    mxConfigurationController, orv::QUERY_THROW);
                xBroadcaster->addConfigurationChangeListener(this, msEventType, orv::Any());
            }
            else
            {
                // No request is pending, so no event will come.
                mxConfigurationController.clear();
                maCallback(false);
            }
        }
    }
    catch (const orv::RuntimeException&)
    {
        // Without a controller nothing can be awaited; the callback is never called.
        mxConfigurationController.clear();
    }
    osl_atomic_decrement(&m_refCount);
}

void CallbackCaller::Run(const orv::Reference<orv::XInterface>& xFrameController,
                         const OUString& rsEventType, EventFilter aFilter, EventCallback aCallback)
{
    const orv::Reference<dfw::XConfigurationChangeListener> xCaller(new CallbackCaller(
        xFrameController, rsEventType, std::move(aFilter), std::move(aCallback)));
}

void CallbackCaller::notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent)
{
    if (rEvent.Type != msEventType || !maFilter(rEvent))
        return;
    maCallback(true);
    if (!mxConfigurationController.is())
        return;
    // The removal may release the last reference to this object, so it comes last.
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    mxConfigurationController.clear();
    if (xBroadcaster.is())
        xBroadcaster->removeConfigurationChangeListener(this);
}

void CallbackCaller::disposing(const lang::EventObject& rEvent)
{
    if (!mxConfigurationController.is() ||
        rEvent.Source != orv::Reference<orv::XInterface>(mxConfigurationController, orv::QUERY))
        return;
    mxConfigurationController.clear();
    maCallback(false);
}

void CallbackCaller::disposing()
{
    if (!mxConfigurationController.is())
        return;
    const orv::Reference<dfw::XConfigurationControllerBroadcaster> xBroadcaster(
        mxConfigurationController, orv::QUERY);
    mxConfigurationController.clear();
    try
    {
        if (xBroadcaster.is())
            xBroadcaster->removeConfigurationChangeListener(this);
    }
    catch (const orv::RuntimeException&)
    {
        // The controller may be gone already; there is nothing left to detach from.
        cppo::logDroppedException();
    }
}
} // namespace qd::framework
