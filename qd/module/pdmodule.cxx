// The presentation module's component library: the drawing framework's resource ids,
// configurations, configuration controllers, module controllers, pane, view, presentation, task
// panel and tool bar factories; the document services come with the document model's component
// layer.
#include <framework/frameworkservices.hxx>
#include <office/componententry.h>

#include <cppo/factory.hxx>

extern "C"
{
    void component_getImplementationEnvironment(const char** pPpEnvTypeName, void**)
    {
        *pPpEnvTypeName = "msci";
    }

    sal_Bool component_writeInfo(void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_writeInfoHelper(pServiceManager, pRegistryKey,
                                               qd::framework::GetImplementationEntries());
    }

    void* component_getFactory(const char* pImplName, void* pServiceManager, void* pRegistryKey)
    {
        return cppo::component_getFactoryHelper(pImplName, pServiceManager, pRegistryKey,
                                                qd::framework::GetImplementationEntries());
    }
}
