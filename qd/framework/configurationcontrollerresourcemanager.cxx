// The framework's resource manager: resources made and released through their factories, each
// recorded with its factory, and every change announced.

#include <framework/configurationcontrollerresourcemanager.hxx>

#include <framework/configurationcontrollerbroadcaster.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/resourcefactorymanager.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

// Turns lists of ids into live resources and back. Activation asks the factory container for a
// factory, creates the object, records it with that factory, enters the id in the given
// configuration and broadcasts; deactivation undoes this from the recorded pair, so a resource
// goes back to the factory that made it even if another is registered by then. The map and the
// configuration therefore change together, under maMutex, which the public methods take and the
// private helpers rely on.
ConfigurationControllerResourceManager::ConfigurationControllerResourceManager(
    const std::shared_ptr<ResourceFactoryManager>& rpFactoryManager,
    const std::shared_ptr<ConfigurationControllerBroadcaster>& rpBroadcaster)
    : mpResourceFactoryContainer(rpFactoryManager), mpBroadcaster(rpBroadcaster)
{
}

void ConfigurationControllerResourceManager::ActivateAll(
    const ResourceIdList& rIds, const orv::Reference<dfw::XConfiguration>& xConf)
{
    // Held for the whole batch, factory calls and broadcasts included, so a lookup from another
    // thread waits until the list is done.
    osl::MutexGuard aGuard(maMutex);
    for (const auto& xId : rIds)
        ActivateOne(xId, xConf);
}

void ConfigurationControllerResourceManager::DeactivateAll(
    const ResourceIdList& rIds, const orv::Reference<dfw::XConfiguration>& xConf)
{
    osl::MutexGuard aGuard(maMutex);
    // With the ids pane, view, the view is released first and the pane after it.
    for (auto it = rIds.rbegin(); it != rIds.rend(); ++it)
        DeactivateOne(*it, xConf);
}

void ConfigurationControllerResourceManager::ActivateOne(
    const orv::Reference<dfw::XResourceId>& xId, const orv::Reference<dfw::XConfiguration>& xConf)
{
    if (!xId.is())
        return;
    const orv::Reference<dfw::XResourceFactory> xFactory =
        mpResourceFactoryContainer->FactoryFor(xId->getResourceURL());
    // Without a factory the id is skipped silently and stays out of xConf, which the updater later
    // sees as a remaining difference.
    if (!xFactory.is())
        return;
    orv::Reference<dfw::XResource> xResource;
    try
    {
        xResource = xFactory->createResource(xId);
    }
    catch (const lang::DisposedException&)
    {
        // A dead factory is dropped, so that a later attempt can find a new one.
        mpResourceFactoryContainer->RemoveFactoryEverywhere(xFactory);
    }
    catch (const orv::Exception&)
    {
        // A factory that fails leaves the resource missing; the updater retries.
        cppo::logDroppedException();
    }
    if (!xResource.is())
        return;
    try
    {
        // Recorded before the id enters xConf and before listeners hear of it, so that an
        // exception in either later step still leaves the resource known and releasable.
        RememberResource(xResource, xFactory);
        // Reached only with a real object: xConf lists what was created, not what was asked for.
        xConf->addResource(xId);
        mpBroadcaster->Broadcast(FrameworkHelper::ResourceActivationEvent, xId,
                                 orv::Reference<orv::XInterface>(xResource, orv::QUERY));
    }
    catch (const orv::RuntimeException&)
    {
        // Announcing is best effort; the resource exists either way.
        cppo::logDroppedException();
    }
}

void ConfigurationControllerResourceManager::DeactivateOne(
    const orv::Reference<dfw::XResourceId>& xId, const orv::Reference<dfw::XConfiguration>& xConf)
{
    if (!xId.is())
        return;
    try
    {
        // The entry leaves the map before anything that can throw, so a failed release is not
        // tried a second time with the same object.
        const ResourceDescriptor aDescriptor = ForgetResource(xId);
        // An id that was never activated, or is already gone, gives an empty descriptor and ends
        // here, with no event and no change to xConf.
        if (!aDescriptor.mxResource.is() || !aDescriptor.mxResourceFactory.is())
            return;
        // Listeners hear of the deactivation while the resource still exists.
        mpBroadcaster->Broadcast(
            FrameworkHelper::ResourceDeactivationEvent, xId,
            orv::Reference<orv::XInterface>(aDescriptor.mxResource, orv::QUERY));
        // Comes after the broadcast, so listeners still find the id in xConf, and before the
        // release, so xConf does not list an object already handed back.
        xConf->removeResource(xId);
        try
        {
            aDescriptor.mxResourceFactory->releaseResource(aDescriptor.mxResource);
        }
        catch (const lang::DisposedException& e)
        {
            // The factory is dropped if the exception names it or names nobody. If the context is
            // some other object, the factory stays registered.
            if (!e.Context.is() || e.Context == orv::Reference<orv::XInterface>(
                                                    aDescriptor.mxResourceFactory, orv::QUERY))
                mpResourceFactoryContainer->RemoveFactoryEverywhere(aDescriptor.mxResourceFactory);
        }
    }
    catch (const orv::RuntimeException&)
    {
        // The resource is forgotten; a failing release cannot be undone from here.
        cppo::logDroppedException();
    }
}

void ConfigurationControllerResourceManager::RememberResource(
    const orv::Reference<dfw::XResource>& xResource,
    const orv::Reference<dfw::XResourceFactory>& xFactory)
{
    if (!xResource.is())
        return;
    // The key is the id the resource reports, not the one requested; the two must compare equal,
    // or ForgetResource will not find the entry. A second resource with the same id replaces the
    // first entry.
    maResourceMap[xResource->getResourceId()] = ResourceDescriptor{xResource, xFactory};
}

ConfigurationControllerResourceManager::ResourceDescriptor
ConfigurationControllerResourceManager::ForgetResource(const orv::Reference<dfw::XResourceId>& xId)
{
    // Takes no lock itself; DeactivateAll already holds the mutex.
    const auto it = maResourceMap.find(xId);
    if (it == maResourceMap.end())
        return {};
    // Copied because erase destroys the entry, and the caller still needs both references for the
    // event and the release.
    const ResourceDescriptor aDescriptor = it->second;
    maResourceMap.erase(it);
    return aDescriptor;
}

ConfigurationControllerResourceManager::ResourceDescriptor
ConfigurationControllerResourceManager::LookUpResource(const orv::Reference<dfw::XResourceId>& xId)
{
    // The updater calls this from outside a batch, so unlike the private helpers it locks for
    // itself.
    osl::MutexGuard aGuard(maMutex);
    if (!xId.is())
        return {};
    const auto it = maResourceMap.find(xId);
    return it == maResourceMap.end() ? ResourceDescriptor{} : it->second;
}
} // namespace qd::framework
