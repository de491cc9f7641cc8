// The system integration manager: the configuration's read-only backend that finds every
// platform backend of the office, learns from the registry which configuration components each
// supplies, creates each on first need and answers a component's layers with theirs.

#include <cppo/exception.hxx>
#include <office/componentlibrary.hxx>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/configuration/backend/XBackend.hxx>
#include <com/tav/quor/configuration/backend/XBackendChangesNotifier.hxx>
#include <com/tav/quor/configuration/backend/XLayer.hxx>
#include <com/tav/quor/configuration/backend/XSingleLayerStratum.hxx>
#include <com/tav/quor/configuration/backend/XUpdateHandler.hxx>
#include <com/tav/quor/container/XContentEnumerationAccess.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/registry/InvalidRegistryException.hxx>
#include <com/tav/quor/registry/InvalidValueException.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <cppo/compbase.hxx>
#include <cppo/factory.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>

#include <map>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace registry = com::tav::quor::registry;
namespace backend = com::tav::quor::configuration::backend;
using rtl::OUString;

namespace configmgr::backend_impl
{
namespace
{

cppo::ModuleCount g_moduleCount;

constexpr char16_t ALL_COMPONENTS[] = u"*";

struct PlatformBackendEntry
{
    orv::Reference<lang::XSingleComponentFactory> mFactory;
    orv::Reference<backend::XSingleLayerStratum> mInstance;
};

struct OUStringLess
{
    bool operator()(const OUString& a, const OUString& b) const { return a.compareTo(b) < 0; }
};

// Entries of one key keep the order in which they were inserted (std::multimap inserts at the
// upper bound of equal keys).
using BackendTable = std::multimap<OUString, PlatformBackendEntry, OUStringLess>;

using Base = cppo::WeakComponentImplHelper4<backend::XBackend, backend::XBackendChangesNotifier,
                                            lang::XInitialization, lang::XServiceInfo>;

class SystemIntegrationManagerBase
{
protected:
    // Recursive: the listener operations hold it while finding backends, which takes it again.
    osl::Mutex m_aMutex;
};

class SystemIntegrationManager : public SystemIntegrationManagerBase, public Base
{
public:
    explicit SystemIntegrationManager(const orv::Reference<orv::XComponentContext>& rxContext)
        : Base(m_aMutex), m_xContext(rxContext)
    {
        g_moduleCount.acquire();
    }
    ~SystemIntegrationManager() override { g_moduleCount.release(); }

    orv::Sequence<orv::Reference<backend::XLayer>>
        SAL_CALL listOwnLayers(const OUString& rComponent) override
    {
        return listLayers(rComponent, OUString());
    }
    orv::Reference<backend::XUpdateHandler>
        SAL_CALL getOwnUpdateHandler(const OUString& rComponent) override
    {
        return getUpdateHandler(rComponent, OUString());
    }
    orv::Sequence<orv::Reference<backend::XLayer>> SAL_CALL listLayers(const OUString& rComponent,
                                                                       const OUString&) override;
    orv::Reference<backend::XUpdateHandler> SAL_CALL getUpdateHandler(const OUString&,
                                                                      const OUString&) override
    {
        throw lang::NoSupportException(
            u"SystemIntegrationManager: No Update Operation allowed, Read Only access",
            static_cast<backend::XBackend*>(this));
    }

    void SAL_CALL
    addChangesListener(const orv::Reference<backend::XBackendChangesListener>& xListener,
                       const OUString& rComponent) override
    {
        forward(xListener, rComponent, true);
    }
    void SAL_CALL
    removeChangesListener(const orv::Reference<backend::XBackendChangesListener>& xListener,
                          const OUString& rComponent) override
    {
        forward(xListener, rComponent, false);
    }

    void SAL_CALL initialize(const orv::Sequence<orv::Any>&) override;

    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

    static OUString implementationName()
    {
        return OUString(u"com.tav.quor.comp.configuration.backend.SystemIntegration");
    }
    static orv::Sequence<OUString> serviceNames()
    {
        return {OUString(u"com.tav.quor.configuration.backend.SystemIntegration"),
                OUString(u"com.tav.quor.configuration.backend.Backend")};
    }

protected:
    void disposing() override;

private:
    orv::Sequence<OUString>
    readSupportedComponents(const orv::Reference<lang::XSingleComponentFactory>& xFactory);
    std::vector<orv::Reference<backend::XSingleLayerStratum>>
    findSupportingBackends(const OUString& rComponent);
    void forward(const orv::Reference<backend::XBackendChangesListener>& xListener,
                 const OUString& rComponent, bool bAdd);

    orv::Reference<orv::XComponentContext> m_xContext;
    BackendTable m_aPlatformBackends;
};

void SystemIntegrationManager::initialize(const orv::Sequence<orv::Any>&)
{
    orv::Reference<orv::XComponentContext> xContext;
    {
        osl::MutexGuard aGuard(m_aMutex);
        xContext = m_xContext;
    }
    // Disposed: the context is gone and there is nothing to discover with.
    if (!xContext.is())
        return;
    orv::Reference<container::XContentEnumerationAccess> xEnumAccess(xContext->getServiceManager(),
                                                                     orv::QUERY_THROW);
    orv::Reference<container::XEnumeration> xEnum = xEnumAccess->createContentEnumeration(
        u"com.tav.quor.configuration.backend.PlatformBackend");
    if (!xEnum.is())
        return;
    osl::MutexGuard aGuard(m_aMutex);
    while (xEnum->hasMoreElements())
    {
        orv::Reference<lang::XSingleComponentFactory> xFactory(xEnum->nextElement(), orv::QUERY);
        if (!xFactory.is())
            continue;
        for (const OUString& rComponent : readSupportedComponents(xFactory))
            m_aPlatformBackends.emplace(rComponent, PlatformBackendEntry{xFactory, {}});
    }
}

// The components the backend's registration names; "*" (every component) when it names none
// or cannot be asked.
orv::Sequence<OUString> SystemIntegrationManager::readSupportedComponents(
    const orv::Reference<lang::XSingleComponentFactory>& xFactory)
{
    orv::Reference<beans::XPropertySet> xProperties(xFactory, orv::QUERY);
    if (xProperties.is())
    {
        try
        {
            orv::Reference<registry::XRegistryKey> xKey(
                xProperties->getPropertyValue(u"ImplementationKey"), orv::QUERY);
            if (xKey.is())
            {
                // Relative to the implementation's key: the office's registry reads a name
                // with a leading "/" from its root.
                orv::Reference<registry::XRegistryKey> xComponents =
                    xKey->openKey(u"DATA/SupportedComponents");
                if (xComponents.is())
                    return xComponents->getAsciiListValue();
            }
        }
        catch (const beans::UnknownPropertyException&)
        {
            // No registration data: the backend is asked for every component.
            cppo::logDroppedException();
        }
        catch (const registry::InvalidValueException&)
        {
            // Not a list: the same.
            cppo::logDroppedException();
        }
        catch (const registry::InvalidRegistryException&)
        {
            // An unreadable registration: the same.
            cppo::logDroppedException();
        }
    }
    return {OUString(ALL_COMPONENTS)};
}

// The instances for the component, made on first need; an entry whose backend cannot be made
// is dropped for good.
std::vector<orv::Reference<backend::XSingleLayerStratum>>
SystemIntegrationManager::findSupportingBackends(const OUString& rComponent)
{
    osl::MutexGuard aGuard(m_aMutex);
    std::vector<orv::Reference<backend::XSingleLayerStratum>> aBackends;
    auto [it, itEnd] = m_aPlatformBackends.equal_range(rComponent);
    while (it != itEnd)
    {
        PlatformBackendEntry& rEntry = it->second;
        if (!rEntry.mInstance.is() && rEntry.mFactory.is())
        {
            try
            {
                rEntry.mInstance.set(rEntry.mFactory->createInstanceWithContext(m_xContext),
                                     orv::QUERY_THROW);
            }
            catch (const orv::Exception&)
            {
                // The backend cannot serve: it is dropped below.
                cppo::logDroppedException();
            }
        }
        if (rEntry.mInstance.is())
        {
            aBackends.push_back(rEntry.mInstance);
            ++it;
        }
        else
            it = m_aPlatformBackends.erase(it);
    }
    return aBackends;
}

orv::Sequence<orv::Reference<backend::XLayer>>
SystemIntegrationManager::listLayers(const OUString& rComponent, const OUString&)
{
    std::vector<orv::Reference<backend::XSingleLayerStratum>> aBackends =
        findSupportingBackends(ALL_COMPONENTS);
    const auto aNamed = findSupportingBackends(rComponent);
    aBackends.insert(aBackends.end(), aNamed.begin(), aNamed.end());
    orv::Sequence<orv::Reference<backend::XLayer>> aLayers(sal_Int32(aBackends.size()));
    for (std::size_t i = 0; i < aBackends.size(); ++i)
        aLayers[sal_Int32(i)] = aBackends[i]->getLayer(rComponent, OUString());
    return aLayers;
}

void SystemIntegrationManager::forward(
    const orv::Reference<backend::XBackendChangesListener>& xListener, const OUString& rComponent,
    bool bAdd)
{
    osl::MutexGuard aGuard(m_aMutex);
    for (const OUString& rKey : {OUString(ALL_COMPONENTS), rComponent})
        for (const auto& xBackend : findSupportingBackends(rKey))
        {
            orv::Reference<backend::XBackendChangesNotifier> xNotifier(xBackend, orv::QUERY);
            if (!xNotifier.is())
                continue;
            if (bAdd)
                xNotifier->addChangesListener(xListener, rComponent);
            else
                xNotifier->removeChangesListener(xListener, rComponent);
        }
}

void SystemIntegrationManager::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    for (auto& [rName, rEntry] : m_aPlatformBackends)
    {
        orv::Reference<lang::XComponent> xComponent(rEntry.mInstance, orv::QUERY);
        if (xComponent.is())
        {
            try
            {
                xComponent->dispose();
            }
            catch (const orv::RuntimeException&)
            {
                // A backend that fails to dispose is let go all the same.
                cppo::logDroppedException();
            }
        }
        rEntry.mInstance.clear();
    }
    m_aPlatformBackends.clear();
    m_xContext.clear();
}

orv::Reference<orv::XInterface>
CreateSystemIntegrationInstance(const orv::Reference<orv::XComponentContext>& rxContext)
{
    return static_cast<cppo::OWeakObject*>(new SystemIntegrationManager(rxContext));
}

const cppo::ImplementationEntry g_entries[] = {
    {CreateSystemIntegrationInstance, &SystemIntegrationManager::implementationName,
     &SystemIntegrationManager::serviceNames, cppo::createSingleComponentFactory, &g_moduleCount,
     0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace
} // namespace configmgr::backend_impl

OFFICE_UNLOADABLE_COMPONENT_LIBRARY(configmgr::backend_impl::g_entries,
                                    configmgr::backend_impl::g_moduleCount)
