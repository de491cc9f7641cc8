#include <hsqldb/driver.hxx>

#include <office/componententry.h>

#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/registry/InvalidRegistryException.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <cppo/factory.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace registry = com::tav::quor::registry;
using connectivity::hsqldb::HSQLDB_DRIVER_IMPLEMENTATION_NAME;
using connectivity::hsqldb::ODriverDelegator;

orv::Reference<orv::XInterface>
createDriverInstance(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    return static_cast<connectivity::hsqldb::qdbc::XDriver*>(new ODriverDelegator(xFactory));
}
} // namespace

extern "C"
{
    SAL_DLLPUBLIC_EXPORT void component_getImplementationEnvironment(const char** envTypeName,
                                                                     void**)
    {
        *envTypeName = COMPONENT_ENVIRONMENT_MSCI;
    }

    SAL_DLLPUBLIC_EXPORT sal_Bool component_writeInfo(void*, void* registryKey)
    {
        if (!registryKey)
            return false;
        try
        {
            auto* pKey = static_cast<registry::XRegistryKey*>(registryKey);
            orv::Reference<registry::XRegistryKey> xServices = pKey->createKey(
                rtl::OUString(u"/") + rtl::OUString(HSQLDB_DRIVER_IMPLEMENTATION_NAME) +
                u"/ORV/SERVICES");
            for (const rtl::OUString& s : ODriverDelegator::getSupportedServiceNames_Static())
                xServices->createKey(s);
            return true;
        }
        catch (const registry::InvalidRegistryException&)
        {
            return false;
        }
        catch (...)
        {
            // Nothing may cross the C entry point; the loader reads false as a failed library.
            return false;
        }
    }

    SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* implementationName,
                                                    void* serviceManager, void*)
    {
        if (!serviceManager || !implementationName ||
            rtl::OUString::createFromAscii(implementationName) != HSQLDB_DRIVER_IMPLEMENTATION_NAME)
            return nullptr;
        try
        {
            orv::Reference<lang::XMultiServiceFactory> xFactory(
                static_cast<lang::XMultiServiceFactory*>(serviceManager));
            orv::Reference<lang::XSingleServiceFactory> xSingle = cppo::createSingleFactory(
                xFactory, HSQLDB_DRIVER_IMPLEMENTATION_NAME, createDriverInstance,
                ODriverDelegator::getSupportedServiceNames_Static());
            if (!xSingle.is())
                return nullptr;
            xSingle->acquire();
            return xSingle.get();
        }
        catch (...)
        {
            // Nothing may cross the C entry point; no factory is the loader's failure answer.
            return nullptr;
        }
    }
}
