// Creates and releases the resources of the current configuration through their factories,
// remembers which object and factory belong to each id, and announces every change.
#pragma once

#include <framework/configuration.hxx>

#include <com/tav/quor/drawing/framework/XResource.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactory.hxx>
#include <osl/mutex.hxx>

#include <map>
#include <memory>

namespace qd::framework
{
class ConfigurationControllerBroadcaster;
class ResourceFactoryManager;

class ConfigurationControllerResourceManager
{
public:
    struct ResourceDescriptor
    {
        com::tav::quor::orv::Reference<dfw::XResource> mxResource;
        com::tav::quor::orv::Reference<dfw::XResourceFactory> mxResourceFactory;
    };

    ConfigurationControllerResourceManager(
        const std::shared_ptr<ResourceFactoryManager>& rpFactoryManager,
        const std::shared_ptr<ConfigurationControllerBroadcaster>& rpBroadcaster);

    /** Activates from the first id to the last, so anchors come before their contents. */
    void ActivateAll(const ResourceIdList& rIds,
                     const com::tav::quor::orv::Reference<dfw::XConfiguration>& xConf);
    /** Deactivates from the last id to the first, so contents go before their anchors. */
    void DeactivateAll(const ResourceIdList& rIds,
                       const com::tav::quor::orv::Reference<dfw::XConfiguration>& xConf);
    ResourceDescriptor LookUpResource(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId);

private:
    osl::Mutex maMutex;
    std::map<com::tav::quor::orv::Reference<dfw::XResourceId>, ResourceDescriptor, ResourceIdLess>
        maResourceMap;
    std::shared_ptr<ResourceFactoryManager> mpResourceFactoryContainer;
    std::shared_ptr<ConfigurationControllerBroadcaster> mpBroadcaster;

    void ActivateOne(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId,
                     const com::tav::quor::orv::Reference<dfw::XConfiguration>& xConf);
    void DeactivateOne(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId,
                       const com::tav::quor::orv::Reference<dfw::XConfiguration>& xConf);
    void RememberResource(const com::tav::quor::orv::Reference<dfw::XResource>& xResource,
                          const com::tav::quor::orv::Reference<dfw::XResourceFactory>& xFactory);
    ResourceDescriptor ForgetResource(const com::tav::quor::orv::Reference<dfw::XResourceId>& xId);
};
} // namespace qd::framework
