// The module of the database front end: its resource file ("vov"), shared by every window of
// the module, and the registry of the component implementations the library offers.

#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <cppo/factory.hxx>
#include <basetools/resid.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

class ResMgr;

namespace dared
{

namespace orv = com::tav::quor::orv;

/** The module's resource manager, made on first request and kept until the last resource
    client goes; null when the resource system has none for the module. */
ResMgr* GetModuleResourceManager();
void RegisterResourceModuleClient();
void RevokeResourceModuleClient();

/** The component context behind a service factory (its "DefaultContext"); none without one. */
orv::Reference<com::tav::quor::orv::XComponentContext>
componentContextOf(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xFactory);

/** The id of a resource of the module's file (no offset added). */
ResId MakeModuleResId(sal_uInt32 nId);
/** The text of a string resource of the module. */
rtl::OUString ModuleResString(sal_uInt32 nId);

/** Keeps the module's resources alive while it lives. */
class OModuleClient
{
public:
    OModuleClient() { RegisterResourceModuleClient(); }
    ~OModuleClient() { RevokeResourceModuleClient(); }
    OModuleClient(const OModuleClient&) = delete;
    OModuleClient& operator=(const OModuleClient&) = delete;
};

using FactoryInstantiation = orv::Reference<com::tav::quor::lang::XSingleServiceFactory> (*)(
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& rServiceManager,
    const rtl::OUString& rImplementationName, cppo::ComponentInstantiation pCreateFunction,
    const orv::Sequence<rtl::OUString>& rServiceNames, cppo::ModuleCount* pModuleCount);

/** The implementations of the library in the order of their registration. The office asks
    for them from one thread at a time, so the registry takes no lock. */
class OModuleRegistry
{
public:
    static void RegisterModuleComponent(const rtl::OUString& rImplementationName,
                                        const orv::Sequence<rtl::OUString>& rServiceNames,
                                        cppo::ComponentInstantiation pCreateFunction,
                                        FactoryInstantiation pFactoryFunction);
    /** Removes the first entry of that name; the arrays go with the last entry. */
    static void RevokeModuleComponent(const rtl::OUString& rImplementationName);

    /** Writes "/<implementation>/ORV/SERVICES/<service>" for each entry; true when done or
        when nothing is registered. Passes the registry's InvalidRegistryException on. */
    static bool
    writeComponentInfos(const orv::Reference<com::tav::quor::registry::XRegistryKey>& xKey);
    /** The factory of the first entry of that name that makes one; empty when none does. */
    static orv::Reference<orv::XInterface> getComponentFactory(
        const rtl::OUString& rImplementationName,
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xServiceManager);

    /** The registered implementation names in order; empty once the arrays are gone. */
    static orv::Sequence<rtl::OUString> getImplementationNames();
    /** Whether the arrays exist (from the first registration to the last revocation). */
    static bool hasArrays();
};

} // namespace dared
