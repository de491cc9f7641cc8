// The entry points of the sheetkit component library: one implementation, the desktop.
#include "sheetobjects.hxx"

#include <office/componententry.h>

#include <cppo/factory.hxx>

namespace
{
namespace orv = com::tav::quor::orv;

orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    return sheetkit::createDesktop();
}

rtl::OUString implementationName()
{
    return sheetkit::DESKTOP_IMPLEMENTATION_NAME;
}

orv::Sequence<rtl::OUString> serviceNames()
{
    return {rtl::OUString(sheetkit::DESKTOP_SERVICE_NAME)};
}

const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

extern "C"
{
    SAL_DLLPUBLIC_EXPORT void component_getImplementationEnvironment(const char** ppEnvTypeName,
                                                                     void**)
    {
        *ppEnvTypeName = COMPONENT_ENVIRONMENT_MSCI;
    }

    SAL_DLLPUBLIC_EXPORT sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_writeInfoHelper(pServiceManager, pRegistryKey, g_aEntries);
    }

    SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* pImplName, void* pServiceManager,
                                                    void* pRegistryKey)
    {
        return cppo::component_getFactoryHelper(pImplName, pServiceManager, pRegistryKey,
                                                g_aEntries);
    }
}
