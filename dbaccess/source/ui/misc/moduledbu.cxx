// The database front end's module: its resource file, shared by its windows, and its registrations.
#include <misc/moduledbu.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/registry/InvalidRegistryException.hxx>
#include <basetools/resmgr.hxx>
#include <osl/mutex.hxx>

#include <memory>
#include <optional>
#include <vector>

namespace dared
{

namespace lang = com::tav::quor::lang;
namespace registry = com::tav::quor::registry;
using rtl::OUString;

namespace
{

osl::Mutex& moduleMutex()
{
    static osl::Mutex aMutex;
    return aMutex;
}

struct ModuleResources
{
    std::unique_ptr<ResMgr> pResMgr;
    sal_Int32 nClients = 0;
};

ModuleResources& moduleResources()
{
    static ModuleResources aResources;
    return aResources;
}

struct RegistryEntry
{
    OUString sImplementationName;
    orv::Sequence<OUString> aServiceNames;
    cppo::ComponentInstantiation pCreate = nullptr;
    FactoryInstantiation pFactory = nullptr;
};

// Absent until the first registration, gone again with the last entry.
std::optional<std::vector<RegistryEntry>>& moduleRegistry()
{
    static std::optional<std::vector<RegistryEntry>> aEntries;
    return aEntries;
}

} // namespace

orv::Reference<com::tav::quor::orv::XComponentContext>
componentContextOf(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory)
{
    orv::Reference<com::tav::quor::orv::XComponentContext> xContext;
    if (const orv::Reference<com::tav::quor::beans::XPropertySet> xProps{xFactory, orv::QUERY};
        xProps.is())
        xProps->getPropertyValue(u"DefaultContext") >>= xContext;
    return xContext;
}

ResMgr* GetModuleResourceManager()
{
    osl::MutexGuard aGuard(moduleMutex());
    ModuleResources& r = moduleResources();
    if (!r.pResMgr)
        r.pResMgr.reset(ResMgr::CreateResMgr("vov"));
    return r.pResMgr.get();
}

void RegisterResourceModuleClient()
{
    osl::MutexGuard aGuard(moduleMutex());
    ++moduleResources().nClients;
}

void RevokeResourceModuleClient()
{
    osl::MutexGuard aGuard(moduleMutex());
    ModuleResources& r = moduleResources();
    if (r.nClients > 0 && --r.nClients == 0)
        r.pResMgr.reset();
}

ResId MakeModuleResId(sal_uInt32 nId)
{
    return ResId(nId, GetModuleResourceManager());
}

OUString ModuleResString(sal_uInt32 nId)
{
    ResMgr* pMgr = GetModuleResourceManager();
    return pMgr ? pMgr->ReadString(nId) : OUString();
}

void OModuleRegistry::RegisterModuleComponent(const OUString& rImplementationName,
                                              const orv::Sequence<OUString>& rServiceNames,
                                              cppo::ComponentInstantiation pCreateFunction,
                                              FactoryInstantiation pFactoryFunction)
{
    auto& rEntries = moduleRegistry();
    if (!rEntries)
        rEntries.emplace();
    rEntries->push_back(
        RegistryEntry{rImplementationName, rServiceNames, pCreateFunction, pFactoryFunction});
}

void OModuleRegistry::RevokeModuleComponent(const OUString& rImplementationName)
{
    auto& rEntries = moduleRegistry();
    if (!rEntries)
        return;
    for (auto it = rEntries->begin(); it != rEntries->end(); ++it)
        if (it->sImplementationName == rImplementationName)
        {
            rEntries->erase(it);
            break;
        }
    if (rEntries->empty())
        rEntries.reset();
}

bool OModuleRegistry::writeComponentInfos(const orv::Reference<registry::XRegistryKey>& xKey)
{
    const auto& rEntries = moduleRegistry();
    if (!rEntries || !xKey.is())
        return true;
    for (const RegistryEntry& rEntry : *rEntries)
    {
        orv::Reference<registry::XRegistryKey> xServices =
            xKey->createKey(u"/" + rEntry.sImplementationName + u"/ORV/SERVICES");
        for (const OUString& rService : rEntry.aServiceNames)
            xServices->createKey(rService);
    }
    return true;
}

orv::Reference<orv::XInterface> OModuleRegistry::getComponentFactory(
    const OUString& rImplementationName,
    const orv::Reference<lang::XMultiServiceFactory>& xServiceManager)
{
    const auto& rEntries = moduleRegistry();
    if (!rEntries)
        return {};
    for (const RegistryEntry& rEntry : *rEntries)
    {
        if (rEntry.sImplementationName != rImplementationName || !rEntry.pFactory)
            continue;
        orv::Reference<lang::XSingleServiceFactory> xFactory =
            rEntry.pFactory(xServiceManager, rEntry.sImplementationName, rEntry.pCreate,
                            rEntry.aServiceNames, nullptr);
        if (xFactory.is())
            return orv::Reference<orv::XInterface>(xFactory, orv::QUERY);
    }
    return {};
}

orv::Sequence<OUString> OModuleRegistry::getImplementationNames()
{
    orv::Sequence<OUString> aNames;
    if (const auto& rEntries = moduleRegistry())
    {
        aNames.realloc(sal_Int32(rEntries->size()));
        for (size_t i = 0; i < rEntries->size(); ++i)
            aNames[sal_Int32(i)] = (*rEntries)[i].sImplementationName;
    }
    return aNames;
}

bool OModuleRegistry::hasArrays()
{
    return moduleRegistry().has_value();
}

} // namespace dared
