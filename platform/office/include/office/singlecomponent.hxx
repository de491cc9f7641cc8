// The two entry points of a component library that offers one implementation through a
// single-instance factory, as the drivers do.
#pragma once

#include <office/componententry.h>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <cppo/factory.hxx>

namespace office
{
/** component_writeInfo: "/" + name + "/ORV/SERVICES" and one key per service below it. Nothing
    may cross the C entry point: any failure answers false, which the loader reads as a failed
    library. */
inline sal_Bool
writeSingleComponentInfo(void* pRegistryKey, const rtl::OUString& rImplementation,
                         const com::tav::quor::orv::Sequence<rtl::OUString>& rServices)
{
    if (!pRegistryKey)
        return false;
    try
    {
        auto* pKey = static_cast<com::tav::quor::registry::XRegistryKey*>(pRegistryKey);
        com::tav::quor::orv::Reference<com::tav::quor::registry::XRegistryKey> xServices =
            pKey->createKey(u"/" + rImplementation + u"/ORV/SERVICES");
        for (const rtl::OUString& s : rServices)
            xServices->createKey(s);
        return true;
    }
    catch (...)
    {
        return false;
    }
}

/** component_getFactory: the acquired single-instance factory for rImplementation, or null
    for another name, without a service manager or when making it fails. */
inline void*
getSingleComponentFactory(const char* pRequested, void* pServiceManager,
                          const rtl::OUString& rImplementation,
                          cppo::ComponentInstantiation pCreate,
                          const com::tav::quor::orv::Sequence<rtl::OUString>& rServices)
{
    if (!pServiceManager || !pRequested ||
        rtl::OUString::createFromAscii(pRequested) != rImplementation)
        return nullptr;
    try
    {
        com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory> xFactory(
            static_cast<com::tav::quor::lang::XMultiServiceFactory*>(pServiceManager));
        com::tav::quor::orv::Reference<com::tav::quor::lang::XSingleServiceFactory> xSingle =
            cppo::createSingleFactory(xFactory, rImplementation, pCreate, rServices);
        if (!xSingle.is())
            return nullptr;
        xSingle->acquire();
        return xSingle.get();
    }
    catch (...)
    {
        return nullptr;
    }
}
} // namespace office
