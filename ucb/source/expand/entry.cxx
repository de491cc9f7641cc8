// The entry points of the expand content provider library.
#include "expandprovider.hxx"

#include <cppo/factory.hxx>
#include <office/componententry.h>

namespace
{
const cppo::ImplementationEntry g_aEntries[] = {
    {expand_provider::CreateExpandContentProviderInstance, expand_provider::implName,
     expand_provider::supportedServices, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

extern "C"
{
    void component_getImplementationEnvironment(const char** ppEnvTypeName, void**)
    {
        *ppEnvTypeName = COMPONENT_ENVIRONMENT_MSCI;
    }

    sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_writeInfoHelper(pServiceManager, pRegistryKey, g_aEntries);
    }

    void* component_getFactory(const char* pImplName, void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_getFactoryHelper(pImplName, pServiceManager, pRegistryKey,
                                                g_aEntries);
    }
}
