// The presentation module's component library: the drawing framework's resource ids,
// configurations, configuration controllers, module controllers, pane, view, presentation, task
// panel and tool bar factories; the document services come with the document model's component
// layer.
#include <framework/BasicPaneFactory.hxx>
#include <framework/BasicToolBarFactory.hxx>
#include <framework/BasicViewFactory.hxx>
#include <framework/FrameworkServices.hxx>
#include <framework/ModuleController.hxx>
#include <framework/PresentationFactory.hxx>
#include <framework/TaskPanelFactory.hxx>
#include <office/componententry.h>

#include <cppo/factory.hxx>

namespace
{
namespace fw = qd::framework;

const cppo::ImplementationEntry IMPLEMENTATION_ENTRIES[] = {
    {fw::BasicPaneFactory_createInstance, fw::BasicPaneFactory::getImplementationName_static,
     fw::BasicPaneFactory::getSupportedServiceNames_static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {fw::BasicToolBarFactory_createInstance, fw::BasicToolBarFactory::getImplementationName_static,
     fw::BasicToolBarFactory::getSupportedServiceNames_static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {fw::BasicViewFactory_createInstance, fw::BasicViewFactory::getImplementationName_static,
     fw::BasicViewFactory::getSupportedServiceNames_static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {fw::Configuration_createInstance, fw::Configuration_getImplementationName,
     fw::Configuration_getSupportedServiceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {fw::ConfigurationController_createInstance, fw::ConfigurationController_getImplementationName,
     fw::ConfigurationController_getSupportedServiceNames, cppo::createSingleComponentFactory,
     nullptr, 0},
    {fw::ModuleController_createInstance, fw::ModuleController::getImplementationName_static,
     fw::ModuleController::getSupportedServiceNames_static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {fw::PresentationFactoryProvider_createInstance,
     fw::PresentationFactoryProvider::getImplementationName_static,
     fw::PresentationFactoryProvider::getSupportedServiceNames_static,
     cppo::createSingleComponentFactory, nullptr, 0},
    {fw::ResourceId_createInstance, fw::ResourceId_getImplementationName,
     fw::ResourceId_getSupportedServiceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {fw::TaskPanelFactory_createInstance, fw::TaskPanelFactory::getImplementationName_static,
     fw::TaskPanelFactory::getSupportedServiceNames_static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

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
