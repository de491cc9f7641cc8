// The component entry points of the Adabas driver library.

#include <adabas/AdabasDriver.hxx>

#include <office/componententry.h>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/registry/InvalidRegistryException.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <cppo/factory.hxx>

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using connectivity::adabas::ODriver;

orv::Reference<orv::XInterface>
createDriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    return static_cast<connectivity::qdbc::XDriver*>(new ODriver(xFactory));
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
            auto* pKey = static_cast<com::tav::quor::registry::XRegistryKey*>(registryKey);
            orv::Reference<com::tav::quor::registry::XRegistryKey> xServices = pKey->createKey(
                rtl::OUString(u"/") + ODriver::getImplementationName_Static() + u"/ORV/SERVICES");
            for (const rtl::OUString& s : ODriver::getSupportedServiceNames_Static())
                xServices->createKey(s);
            return true;
        }
        catch (const com::tav::quor::registry::InvalidRegistryException&)
        {
            return false;
        }
    }

    SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* implementationName,
                                                    void* serviceManager, void*)
    {
        if (!serviceManager || !implementationName ||
            rtl::OUString::createFromAscii(implementationName) !=
                ODriver::getImplementationName_Static())
            return nullptr;
        try
        {
            orv::Reference<lang::XMultiServiceFactory> xFactory(
                static_cast<lang::XMultiServiceFactory*>(serviceManager));
            orv::Reference<lang::XSingleServiceFactory> xSingle =
                cppo::createSingleFactory(xFactory, ODriver::getImplementationName_Static(),
                                          createDriver, ODriver::getSupportedServiceNames_Static());
            if (!xSingle.is())
                return nullptr;
            xSingle->acquire();
            return xSingle.get();
        }
        catch (const orv::Exception&)
        {
            // Nothing may cross the C entry point; no factory is the loader's failure answer.
            return nullptr;
        }
    }
}
