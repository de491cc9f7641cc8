// The presentation module's component library. Its services come with the document model;
// until then the library registers no implementation of its own.
#include <office/componententry.h>

#include <cppo/factory.hxx>

namespace
{
const cppo::ImplementationEntry aEntries[] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
}

extern "C"
{
    void component_getImplementationEnvironment(const char** ppEnvTypeName, void**)
    {
        *ppEnvTypeName = "msci";
    }

    sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_writeInfoHelper(pServiceManager, pRegistryKey, aEntries);
    }

    void* component_getFactory(const char* pImplName, void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_getFactoryHelper(pImplName, pServiceManager, pRegistryKey, aEntries);
    }
}
