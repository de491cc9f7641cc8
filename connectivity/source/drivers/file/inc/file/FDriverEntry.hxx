// The three entry points every file driver's component library exports. A driver library
// includes this once, in the file that defines its driver, and names its driver class (made
// over the service manager) and implementation name.
#pragma once

#include <file/FDriver.hxx>

#include <office/componententry.h>

namespace connectivity::file
{

template <class TDriver>
orv::Reference<orv::XInterface>
createDriverInstance(const orv::Reference<lang::XMultiServiceFactory>& xFactory)
{
    return static_cast<qdbc::XDriver*>(new TDriver(xFactory));
}

} // namespace connectivity::file

// clang-format off
#define FILE_DRIVER_COMPONENT_ENTRY_POINTS(TDRIVER, IMPLEMENTATION_NAME)                          \
    extern "C"                                                                                     \
    {                                                                                              \
        SAL_DLLPUBLIC_EXPORT void component_getImplementationEnvironment(const char** ppEnvName,   \
                                                                         void**)                   \
        {                                                                                          \
            *ppEnvName = COMPONENT_ENVIRONMENT_MSCI;                                               \
        }                                                                                          \
        SAL_DLLPUBLIC_EXPORT sal_Bool component_writeInfo(void*, void* pRegistryKey)               \
        {                                                                                          \
            return connectivity::file::writeDriverComponentInfo(                                   \
                pRegistryKey, IMPLEMENTATION_NAME, TDRIVER::getSupportedServiceNames_Static());    \
        }                                                                                          \
        SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* pImplementationName,           \
                                                        void* pServiceManager, void*)              \
        {                                                                                          \
            return connectivity::file::getDriverComponentFactory(                                  \
                pImplementationName, pServiceManager, IMPLEMENTATION_NAME,                         \
                connectivity::file::createDriverInstance<TDRIVER>,                                 \
                TDRIVER::getSupportedServiceNames_Static());                                       \
        }                                                                                          \
    }
// clang-format on
