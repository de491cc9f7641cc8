#include <mysql/driver.hxx>

#include <office/singlecomponent.hxx>

namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using connectivity::mysql::MYSQL_DRIVER_IMPLEMENTATION_NAME;
using connectivity::mysql::ODriverDelegator;

orv::Reference<orv::XInterface>
createDriverInstance(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    return static_cast<connectivity::mysql::qdbc::XDriver*>(new ODriverDelegator(xFactory));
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
        return office::writeSingleComponentInfo(
            registryKey, MYSQL_DRIVER_IMPLEMENTATION_NAME,
            ODriverDelegator::getSupportedServiceNames_Static());
    }

    SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* implementationName,
                                                    void* serviceManager, void*)
    {
        return office::getSingleComponentFactory(
            implementationName, serviceManager, MYSQL_DRIVER_IMPLEMENTATION_NAME,
            createDriverInstance, ODriverDelegator::getSupportedServiceNames_Static());
    }
}
