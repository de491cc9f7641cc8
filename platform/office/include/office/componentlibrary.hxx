// The entry points of a component library, defined at namespace scope by one of these macros:
//
//   OFFICE_COMPONENT_LIBRARY(table)                      a table of cppo::ImplementationEntry
//   OFFICE_COMPONENT_LIBRARY_WITH_SINGLETON(table, key)  ... that also declares a singleton
//   OFFICE_UNLOADABLE_COMPONENT_LIBRARY(table, count)    ... that can tell whether it is in use
//   OFFICE_UNLOADABLE_COMPONENT_LIBRARY_WITH_SINGLETON(table, key, count)
//   OFFICE_UNLOADABLE_CONFIGURATION_BACKEND(table, count, component)
//   OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(environment, name, services, maker, create)
//   OFFICE_SERVICE_DECL_COMPONENT_LIBRARY(declaration)
//   OFFICE_DELEGATING_COMPONENT_LIBRARY(writeInfo, getFactory)

#pragma once

#include <cppo/factory.hxx>
#include <office/componententry.h>

#include <com/tav/quor/registry/XRegistryKey.hxx>

#define OFFICE_COMPONENT_DETAIL_ENVIRONMENT(ENV_NAME)                                              \
    extern "C" void component_getImplementationEnvironment(const char** ppEnvTypeName, void**)     \
    {                                                                                              \
        *ppEnvTypeName = ENV_NAME;                                                                 \
    }

#define OFFICE_COMPONENT_DETAIL_CAN_UNLOAD(MODULE_COUNT)                                           \
    extern "C" sal_Bool component_canUnload(TimeValue* pTime)                                      \
    {                                                                                              \
        return (MODULE_COUNT).canUnload(pTime);                                                    \
    }

#define OFFICE_COMPONENT_ENVIRONMENT_AND_FACTORY(ENTRIES)                                          \
    OFFICE_COMPONENT_DETAIL_ENVIRONMENT(COMPONENT_ENVIRONMENT_MSCI)                                \
    extern "C" void* component_getFactory(const char* pImplName, void* pServiceManager,            \
                                          void* pRegistryKey)                                      \
    {                                                                                              \
        return cppo::component_getFactoryHelper(pImplName, pServiceManager, pRegistryKey,          \
                                                ENTRIES);                                          \
    }

#define OFFICE_COMPONENT_LIBRARY(ENTRIES)                                                          \
    OFFICE_COMPONENT_ENVIRONMENT_AND_FACTORY(ENTRIES)                                              \
    extern "C" sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)             \
    {                                                                                              \
        return cppo::component_writeInfoHelper(pServiceManager, pRegistryKey, ENTRIES);            \
    }

// SINGLETON_KEY is the full key "/<implementation>/ORV/SINGLETONS/<singleton>" (ASCII).
#define OFFICE_COMPONENT_LIBRARY_WITH_SINGLETON(ENTRIES, SINGLETON_KEY)                            \
    OFFICE_COMPONENT_ENVIRONMENT_AND_FACTORY(ENTRIES)                                              \
    extern "C" sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)             \
    {                                                                                              \
        return cppo::component_writeInfoHelper(pServiceManager, pRegistryKey, ENTRIES) &&          \
               cppo::component_writeKeyHelper(pRegistryKey, SINGLETON_KEY);                        \
    }

// MODULE_COUNT is the library's cppo::ModuleCount.
#define OFFICE_UNLOADABLE_COMPONENT_LIBRARY(ENTRIES, MODULE_COUNT)                                 \
    OFFICE_COMPONENT_LIBRARY(ENTRIES)                                                              \
    OFFICE_COMPONENT_DETAIL_CAN_UNLOAD(MODULE_COUNT)

#define OFFICE_UNLOADABLE_COMPONENT_LIBRARY_WITH_SINGLETON(ENTRIES, SINGLETON_KEY, MODULE_COUNT)   \
    OFFICE_COMPONENT_LIBRARY_WITH_SINGLETON(ENTRIES, SINGLETON_KEY)                                \
    OFFICE_COMPONENT_DETAIL_CAN_UNLOAD(MODULE_COUNT)

// A configuration backend: every implementation also names, as its "/DATA/SupportedComponents",
// the one configuration component COMPONENT (a string) it supplies.
#define OFFICE_UNLOADABLE_CONFIGURATION_BACKEND(ENTRIES, MODULE_COUNT, COMPONENT)                  \
    OFFICE_COMPONENT_ENVIRONMENT_AND_FACTORY(ENTRIES)                                              \
    extern "C" sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)             \
    {                                                                                              \
        return cppo::component_writeInfoWithComponentsHelper(pServiceManager, pRegistryKey,        \
                                                             ENTRIES, {rtl::OUString(COMPONENT)}); \
    }                                                                                              \
    OFFICE_COMPONENT_DETAIL_CAN_UNLOAD(MODULE_COUNT)

// A library of one implementation whose factory is of the older kind, over the service manager:
// ENV_NAME is the environment its objects live in ("msci", or a purpose environment such as
// "msci:affine"); IMPLEMENTATION_NAME and SERVICE_NAMES are functions answering the names;
// MAKER is cppo::createSingleFactory or cppo::createOneInstanceFactory, CREATE the
// cppo::ComponentInstantiation it calls. The factory is made only when a service manager is given.
#define OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(ENV_NAME, IMPLEMENTATION_NAME, SERVICE_NAMES,     \
                                                 MAKER, CREATE)                                    \
    OFFICE_COMPONENT_DETAIL_ENVIRONMENT(ENV_NAME)                                                  \
    extern "C" sal_Bool component_writeInfo(void*, void* pRegistryKey)                             \
    {                                                                                              \
        return cppo::component_writeServicesHelper(pRegistryKey, IMPLEMENTATION_NAME(),            \
                                                   SERVICE_NAMES());                               \
    }                                                                                              \
    extern "C" void* component_getFactory(const char* pImplName, void* pServiceManager, void*)     \
    {                                                                                              \
        return cppo::component_getServiceManagerFactoryHelper(                                     \
            pImplName, pServiceManager, IMPLEMENTATION_NAME(), MAKER, CREATE, SERVICE_NAMES());    \
    }

// A library of one implementation declared by a comphelper::service_decl::ServiceDecl.
#define OFFICE_SERVICE_DECL_COMPONENT_LIBRARY(DECLARATION)                                         \
    OFFICE_COMPONENT_DETAIL_ENVIRONMENT(COMPONENT_ENVIRONMENT_MSCI)                                \
    extern "C" sal_Bool component_writeInfo(void*, void* pRegistryKey)                             \
    {                                                                                              \
        return (DECLARATION).writeInfo(pRegistryKey);                                              \
    }                                                                                              \
    extern "C" void* component_getFactory(const char* pImplName, void*, void*)                     \
    {                                                                                              \
        return (DECLARATION).getFactory(pImplName);                                                \
    }

// A library whose implementations need factories of several kinds, which its own code makes:
// WRITE_INFO(const Reference<XRegistryKey>&) answers whether it registered them, GET_FACTORY(
// const char*, const Reference<XMultiServiceFactory>&) the factory as a Reference<XInterface>,
// or none.
#define OFFICE_DELEGATING_COMPONENT_LIBRARY(WRITE_INFO, GET_FACTORY)                               \
    OFFICE_COMPONENT_DETAIL_ENVIRONMENT(COMPONENT_ENVIRONMENT_MSCI)                                \
    extern "C" sal_Bool component_writeInfo(void*, void* pRegistryKey)                             \
    {                                                                                              \
        return WRITE_INFO(com::tav::quor::orv::Reference<com::tav::quor::registry::XRegistryKey>(  \
            static_cast<com::tav::quor::registry::XRegistryKey*>(pRegistryKey)));                  \
    }                                                                                              \
    extern "C" void* component_getFactory(const char* pImplName, void* pServiceManager, void*)     \
    {                                                                                              \
        const com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> xFactory =           \
            GET_FACTORY(                                                                           \
                pImplName,                                                                         \
                com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>(        \
                    static_cast<com::tav::quor::lang::XMultiServiceFactory*>(pServiceManager)));   \
        if (!xFactory.is())                                                                        \
            return nullptr;                                                                        \
        xFactory->acquire();                                                                       \
        return xFactory.get();                                                                     \
    }
