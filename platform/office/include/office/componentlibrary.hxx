#pragma once

// The three entry points of a component library whose implementations are one table of
// cppo::ImplementationEntry: OFFICE_COMPONENT_LIBRARY(table) at namespace scope defines them.

#include <cppo/factory.hxx>
#include <office/componententry.h>

#define OFFICE_COMPONENT_LIBRARY(ENTRIES)                                                          \
    OFFICE_COMPONENT_ENVIRONMENT_AND_FACTORY(ENTRIES)                                              \
    extern "C" sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)             \
    {                                                                                              \
        return cppo::component_writeInfoHelper(pServiceManager, pRegistryKey, ENTRIES);            \
    }

// The same for a library that also declares one singleton of the context: SINGLETON_KEY is the
// full key "/<implementation>/ORV/SINGLETONS/<singleton>" (ASCII).
#define OFFICE_COMPONENT_LIBRARY_WITH_SINGLETON(ENTRIES, SINGLETON_KEY)                            \
    OFFICE_COMPONENT_ENVIRONMENT_AND_FACTORY(ENTRIES)                                              \
    extern "C" sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)             \
    {                                                                                              \
        return cppo::component_writeInfoHelper(pServiceManager, pRegistryKey, ENTRIES) &&          \
               cppo::component_writeKeyHelper(pRegistryKey, SINGLETON_KEY);                        \
    }

#define OFFICE_COMPONENT_ENVIRONMENT_AND_FACTORY(ENTRIES)                                          \
    extern "C" void component_getImplementationEnvironment(const char** ppEnvTypeName, void**)     \
    {                                                                                              \
        *ppEnvTypeName = COMPONENT_ENVIRONMENT_MSCI;                                               \
    }                                                                                              \
    extern "C" void* component_getFactory(const char* pImplName, void* pServiceManager,            \
                                          void* pRegistryKey)                                      \
    {                                                                                              \
        return cppo::component_getFactoryHelper(pImplName, pServiceManager, pRegistryKey,          \
                                                ENTRIES);                                          \
    }

// The same for a runtime component that can tell whether it is still in use: MODULE_COUNT is its
// cppo module count.
#define OFFICE_UNLOADABLE_COMPONENT_LIBRARY(ENTRIES, MODULE_COUNT)                                 \
    OFFICE_COMPONENT_LIBRARY(ENTRIES)                                                              \
    extern "C" sal_Bool component_canUnload(TimeValue* pTime)                                      \
    {                                                                                              \
        return (MODULE_COUNT).canUnload(pTime);                                                    \
    }
