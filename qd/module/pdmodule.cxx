// The presentation module's component library. Its services come with the document model;
// until then the library registers no implementation of its own.
#include <office/componententry.h>

#include <cppo/factory.hxx>

namespace
{
const cppo::ImplementationEntry IMPLEMENTATION_ENTRIES[] = {
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
}

extern "C"
{
    void component_getImplementationEnvironment(const char** pPpEnvTypeName, void**)
    {
        *pPpEnvTypeName = "msci";
    }

    sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_writeInfoHelper(pServiceManager, pRegistryKey,
                                               IMPLEMENTATION_ENTRIES);
    }

    void* component_getFactory(const char* pImplName, void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_getFactoryHelper(pImplName, pServiceManager, pRegistryKey,
                                                IMPLEMENTATION_ENTRIES);
    }
}
