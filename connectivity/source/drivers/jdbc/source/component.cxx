#include <jdbc/driver.hxx>

#include <office/componententry.h>

#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <cppo/factory.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

orv::Reference<orv::XInterface>
createJdbcDriver(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    return static_cast<connectivity::qdbc::XDriver*>(new connectivity::java_sql_Driver(xFactory));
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
                rtl::OUString(u"/") + rtl::OUString(connectivity::JDBC_DRIVER_IMPLEMENTATION_NAME) +
                u"/ORV/SERVICES");
            for (const rtl::OUString& s :
                 connectivity::java_sql_Driver::getSupportedServiceNames_Static())
                xServices->createKey(s);
            return true;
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
            rtl::OUString::createFromAscii(implementationName) !=
                connectivity::JDBC_DRIVER_IMPLEMENTATION_NAME)
            return nullptr;
        try
        {
            orv::Reference<lang::XMultiServiceFactory> xFactory(
                static_cast<lang::XMultiServiceFactory*>(serviceManager));
            orv::Reference<lang::XSingleServiceFactory> xSingle = cppo::createSingleFactory(
                xFactory, connectivity::JDBC_DRIVER_IMPLEMENTATION_NAME, createJdbcDriver,
                connectivity::java_sql_Driver::getSupportedServiceNames_Static());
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
