// The framework's event broadcaster: listeners by event type, each told with its user data, one
// listener's failure kept from the others.

#include <framework/configurationcontrollerbroadcaster.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

ConfigurationControllerBroadcaster::ConfigurationControllerBroadcaster(
    const orv::Reference<dfw::XConfigurationController>& xController)
    : mxConfigurationController(xController)
{
}

void ConfigurationControllerBroadcaster::RegisterListener(
    const orv::Reference<dfw::XConfigurationChangeListener>& xListener, const OUString& rsEventType,
    const orv::Any& rUserData)
{
    if (!xListener.is())
        throw lang::IllegalArgumentException(u"invalid listener", mxConfigurationController, 0);
    maListenerMap[rsEventType].push_back({xListener, rUserData});
}

void ConfigurationControllerBroadcaster::UnregisterListener(
    const orv::Reference<dfw::XConfigurationChangeListener>& xListener)
{
    if (!xListener.is())
        throw lang::IllegalArgumentException(u"invalid listener", mxConfigurationController, 0);
    const orv::Reference<orv::XInterface> xSame(xListener, orv::QUERY);
    for (auto& [sType, rList] : maListenerMap)
        for (auto it = rList.begin(); it != rList.end(); ++it)
            if (orv::Reference<orv::XInterface>(it->mxListener, orv::QUERY) == xSame)
            {
                rList.erase(it);
                break;
            }
}

void ConfigurationControllerBroadcaster::NotifyListeners(
    const ListenerList& rList, const dfw::ConfigurationChangeEvent& rEvent)
{
    dfw::ConfigurationChangeEvent aEvent(rEvent);
    for (const ListenerDescriptor& r : rList)
    {
        try
        {
            aEvent.UserData = r.maUserData;
            r.mxListener->notifyConfigurationChange(aEvent);
        }
        catch (const lang::DisposedException& e)
        {
            // A listener that says it is gone is dropped; the others still hear the event.
            if (e.Context == orv::Reference<orv::XInterface>(r.mxListener, orv::QUERY))
                UnregisterListener(r.mxListener);
        }
        catch (const orv::RuntimeException&)
        {
            // One listener's failure does not keep the event from the others.
            cppo::logDroppedException();
        }
    }
}

void ConfigurationControllerBroadcaster::Broadcast(const dfw::ConfigurationChangeEvent& rEvent)
{
    // Copies, so that listeners may register and unregister while they are told.
    if (const auto it = maListenerMap.find(rEvent.Type); it != maListenerMap.end())
    {
        const ListenerList aCopy(it->second);
        NotifyListeners(aCopy, rEvent);
    }
    if (const auto it = maListenerMap.find(OUString()); it != maListenerMap.end())
    {
        const ListenerList aCopy(it->second);
        NotifyListeners(aCopy, rEvent);
    }
}

void ConfigurationControllerBroadcaster::Broadcast(
    const OUString& rsEventType, const orv::Reference<dfw::XResourceId>& xResourceId,
    const orv::Reference<orv::XInterface>& xObject)
{
    dfw::ConfigurationChangeEvent aEvent;
    aEvent.Type = rsEventType;
    aEvent.ResourceId = xResourceId;
    aEvent.ResourceObject = xObject;
    try
    {
        Broadcast(aEvent);
    }
    catch (const lang::DisposedException&)
    {
        // The controller went away while its event was delivered; nobody is left to tell.
        cppo::logDroppedException();
    }
}

void ConfigurationControllerBroadcaster::ReleaseAllListeners()
{
    const lang::EventObject aEvent(mxConfigurationController);
    while (!maListenerMap.empty())
    {
        const auto it = maListenerMap.begin();
        if (it->second.empty())
        {
            maListenerMap.erase(it);
            continue;
        }
        const orv::Reference<dfw::XConfigurationChangeListener> xListener =
            it->second.front().mxListener;
        try
        {
            const orv::Reference<lang::XEventListener> xEventListener(xListener, orv::QUERY);
            if (xEventListener.is())
            {
                UnregisterListener(xListener);
                xEventListener->disposing(aEvent);
            }
            else
                it->second.erase(it->second.begin());
        }
        catch (const orv::RuntimeException&)
        {
            // A listener failing on its disposing notice has been removed already.
            cppo::logDroppedException();
        }
    }
}
} // namespace qd::framework
