// The presentation module's component library: the presentation and drawing documents, the
// module dispatcher and the drawing framework's services (resource ids, configurations and
// their controllers, module controllers, pane, view, presentation, task panel and tool bar
// factories).
#include <unoapi/unomodule.hxx>

#include <office/componententry.h>

namespace orv = com::tav::quor::orv;

extern "C"
{
    void component_getImplementationEnvironment(const char** pPpEnvTypeName, void**)
    {
        *pPpEnvTypeName = "msci";
    }

    sal_Bool component_writeInfo(void*, void* pRegistryKey)
    {
        return qd::WriteModuleInfo(
            static_cast<com::tav::quor::registry::XRegistryKey*>(pRegistryKey));
    }

    void* component_getFactory(const char* pImplName, void* pServiceManager, void*)
    {
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory> xManager(
            static_cast<com::tav::quor::lang::XMultiServiceFactory*>(pServiceManager));
        orv::Reference<orv::XInterface> xFactory = qd::GetModuleFactory(pImplName, xManager);
        if (!xFactory.is())
            return nullptr;
        xFactory->acquire();
        return xFactory.get();
    }
}
