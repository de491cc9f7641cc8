// The module controller: resource factories read from the configuration and made on the first
// request, and the start-up services started.

#include <framework/modulecontroller.hxx>

#include <modulebase/configurationaccess.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>

#include <osl/log.hxx>
#include <vector>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace container = com::tav::quor::container;
using rtl::OUString;

// Maps resource URLs to factory services and creates a factory when one of its URLs is first
// requested. The constructor fills the map from the configuration; initialize() then stores the
// frame controller and starts the start-up services. Both these services and the factories are
// made by CreateWithController(), which hands them the stored controller, so initialize() has to
// come before requests that need it. Created factories are remembered by weak references only, so
// one that has died is made again on the next request.
ModuleController::ModuleController(const orv::Reference<orv::XComponentContext>& xContext)
    : WeakComponentImplHelper(m_aMutex), mxContext(xContext)
{
    LoadFactories();
}

OUString ModuleController::getImplementationName_static()
{
    return u"com.tav.quor.comp.Draw.framework.module.ModuleController";
}

orv::Sequence<OUString> ModuleController::getSupportedServiceNames_static()
{
    return {OUString(u"com.tav.quor.drawing.framework.ModuleController")};
}

void ModuleController::LoadFactories()
{
    // Runs inside the constructor, so a missing or broken configuration is caught here and still
    // leaves a usable object, one that ignores the URLs it could not read.
    try
    {
        tools::ConfigurationAccess aConfiguration(mxContext, tools::PRESENTATION_CONFIGURATION_ROOT,
                                                  tools::ConfigurationAccess::READ_ONLY);
        const orv::Reference<container::XNameAccess> xFactories(
            aConfiguration.GetConfigurationNode(u"MultiPaneGUI/Framework/ResourceFactories"),
            orv::QUERY);
        // The values arrive in the order of the names asked for: index 0 is the service name,
        // index 1 the list of URLs. An entry with service S and URLs a and b gives the two map
        // rows a to S and b to S.
        tools::ConfigurationAccess::ForEachEntry(
            xFactories, {OUString(u"ServiceName"), OUString(u"ResourceList")},
            [this](const OUString&, const std::vector<orv::Any>& rValues)
            {
                OUString sService;
                rValues[0] >>= sService;
                const orv::Reference<container::XNameAccess> xList(rValues[1], orv::QUERY);
                std::vector<OUString> aURLs;
                tools::ConfigurationAccess::CollectEntryValues(xList, u"URL", aURLs);
                // A later entry for the same URL wins.
                for (const OUString& rsURL : aURLs)
                    maResourceToFactoryMap[rsURL] = sService;
            });
    }
    catch (const orv::Exception&)
    {
        // Without (all of) the configuration the table keeps what was read before the error.
        cppo::logDroppedException();
    }
}

orv::Reference<orv::XInterface> ModuleController::CreateWithController(const OUString& rsService)
{
    if (!mxContext.is() || !mxContext->getServiceManager().is())
        return {};
    orv::Sequence<orv::Any> aArgs(1);
    // The controller is the only argument, matching what initialize() of this class expects as its
    // own first argument. Before initialize() has run it is an empty reference.
    aArgs.getArray()[0] <<= mxController;
    return mxContext->getServiceManager()->createInstanceWithArgumentsAndContext(rsService, aArgs,
                                                                                 mxContext);
}

void ModuleController::InstantiateStartupServices()
{
    orv::Reference<container::XNameAccess> xServices;
    try
    {
        tools::ConfigurationAccess aConfiguration(mxContext, tools::PRESENTATION_CONFIGURATION_ROOT,
                                                  tools::ConfigurationAccess::READ_ONLY);
        xServices.set(
            aConfiguration.GetConfigurationNode(u"MultiPaneGUI/Framework/StartupServices"),
            orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // Only reading the configuration is covered by this handler; failures of single services
        // are handled in the loop below.
        return; // no start-up services configured
    }
    tools::ConfigurationAccess::ForEachEntry(
        xServices, {OUString(u"ServiceName")},
        [this](const OUString&, const std::vector<orv::Any>& rValues)
        {
            OUString sService;
            rValues[0] >>= sService;
            // The handler sits inside the loop body, so one failing service is logged and the
            // remaining ones are still started.
            try
            {
                // A start-up service keeps itself alive, as a listener for instance.
                CreateWithController(sService);
            }
            catch (const orv::Exception& e)
            {
                osl::log(osl::LogLevel::Warning, "drawing framework",
                         "a start-up service failed: %s", e.Message.toUtf8().getStr());
            }
        });
}

void ModuleController::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    if (aArguments.getLength() == 0)
        return;
    orv::Reference<orv::XInterface> xController;
    aArguments[0] >>= xController;
    // Must be set before the next call, since CreateWithController() reads it for every start-up
    // service.
    mxController = xController;
    InstantiateStartupServices();
}

void ModuleController::requestResource(const OUString& rsResourceURL)
{
    const auto it = maResourceToFactoryMap.find(rsResourceURL);
    if (it == maResourceToFactoryMap.end())
        return;
    const OUString& sService = it->second;
    // The key is the service and not the URL, so several URLs of one service share one factory. A
    // row whose weak reference has gone empty counts as not loaded.
    if (const auto itLoaded = maLoadedFactories.find(sService);
        itLoaded != maLoadedFactories.end() && itLoaded->second.get().is())
        return;
    // The factory registers itself with the configuration controller while it initialises.
    const orv::Reference<orv::XInterface> xFactory = CreateWithController(sService);
    // Stored weakly: this map does not keep the factory alive. If creation gave nothing, the row
    // stays empty and the next request tries again. An exception from the creation passes to the
    // caller and leaves the map as it was.
    maLoadedFactories[sService] = xFactory;
}
} // namespace qd::framework
