// Entry points of the scripting support library.

#include "scripting.hxx"

#include <office/componententry.h>

#include <com/tav/quor/registry/XRegistryKey.hxx>

namespace office::scripting
{
cppo::ModuleCount g_aModuleCount;

namespace
{
const cppo::ImplementationEntry g_aEntries[] = {
    {createInvocationFactory, invocationImplementationName, invocationServiceNames,
     cppo::createSingleComponentFactory, &g_aModuleCount, 0},
    {createCoreReflection, reflectionImplementationName, reflectionServiceNames,
     cppo::createSingleComponentFactory, &g_aModuleCount, 0},
    {createIntrospection, introspectionImplementationName, introspectionServiceNames,
     cppo::createSingleComponentFactory, &g_aModuleCount, 0},
    {createTypeManager, typeManagerImplementationName, typeManagerServiceNames,
     cppo::createSingleComponentFactory, &g_aModuleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace office::scripting

using namespace office::scripting;

extern "C"
{
    void component_getImplementationEnvironment(const char** ppEnvTypeName, void**)
    {
        *ppEnvTypeName = COMPONENT_ENVIRONMENT_MSCI;
    }

    sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)
    {
        if (!cppo::component_writeInfoHelper(pServiceManager, pRegistryKey, g_aEntries))
            return false;
        // The type manager also serves as the context's singleton.
        auto* pKey = static_cast<com::tav::quor::registry::XRegistryKey*>(pRegistryKey);
        pKey->createKey(u"/" + typeManagerImplementationName() + u"/ORV/SINGLETONS/" +
                        rtl::OUString(TYPE_MANAGER_SINGLETON));
        return true;
    }

    void* component_getFactory(const char* pImplName, void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_getFactoryHelper(pImplName, pServiceManager, pRegistryKey,
                                                g_aEntries);
    }

    sal_Bool component_canUnload(TimeValue* pTime)
    {
        return g_aModuleCount.canUnload(pTime);
    }
}
