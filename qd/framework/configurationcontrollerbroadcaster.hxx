// Delivers the framework's events to the listeners registered for their type, and to those
// registered for every type (the empty type), each with its own user data.
#pragma once

#include <com/tav/quor/drawing/framework/ConfigurationChangeEvent.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationChangeListener.hxx>
#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XResourceId.hxx>

#include <map>
#include <vector>

namespace qd::framework
{
namespace dfw = com::tav::quor::drawing::framework;

class ConfigurationControllerBroadcaster
{
public:
    explicit ConfigurationControllerBroadcaster(
        const com::tav::quor::orv::Reference<dfw::XConfigurationController>& xController);

    void RegisterListener(
        const com::tav::quor::orv::Reference<dfw::XConfigurationChangeListener>& xListener,
        const rtl::OUString& rsEventType, const com::tav::quor::orv::Any& rUserData);
    /** Removes the first registration of the listener for each type. */
    void UnregisterListener(
        const com::tav::quor::orv::Reference<dfw::XConfigurationChangeListener>& xListener);
    void Broadcast(const dfw::ConfigurationChangeEvent& rEvent);
    void Broadcast(const rtl::OUString& rsEventType,
                   const com::tav::quor::orv::Reference<dfw::XResourceId>& xResourceId,
                   const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>& xObject);
    /** Tells every listener once that the controller goes, and forgets them all. */
    void ReleaseAllListeners();

private:
    struct ListenerDescriptor
    {
        com::tav::quor::orv::Reference<dfw::XConfigurationChangeListener> mxListener;
        com::tav::quor::orv::Any maUserData;
    };
    using ListenerList = std::vector<ListenerDescriptor>;

    com::tav::quor::orv::Reference<dfw::XConfigurationController> mxConfigurationController;
    // Ordered by type, so that the disposal order does not depend on hashing.
    std::map<rtl::OUString, ListenerList> maListenerMap;

    void NotifyListeners(const ListenerList& rList, const dfw::ConfigurationChangeEvent& rEvent);
};
} // namespace qd::framework
