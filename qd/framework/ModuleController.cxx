#include <framework/ModuleController.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>

#include <cstdio>
#include <functional>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace
{
const OUString CONFIGURATION_ROOT(u"/org.lumivex.Office.Brevant/");

// The node below the presentation configuration root, read-only; none when it is missing.
orv::Reference<container::XNameAccess>
configurationNode(const orv::Reference<orv::XComponentContext>& xContext, const OUString& rsPath)
{
    if (!xContext.is() || !xContext->getServiceManager().is())
        return {};
    const orv::Reference<lang::XMultiServiceFactory> xProvider(
        xContext->getServiceManager()->createInstanceWithContext(
            u"com.tav.quor.configuration.ConfigurationProvider", xContext),
        orv::QUERY);
    if (!xProvider.is())
        return {};
    com::tav::quor::beans::PropertyValue aPath;
    aPath.Name = u"nodepath";
    aPath.Value <<= CONFIGURATION_ROOT + rsPath;
    orv::Sequence<orv::Any> aArgs(1);
    aArgs.getArray()[0] <<= aPath;
    return orv::Reference<container::XNameAccess>(
        xProvider->createInstanceWithArguments(u"com.tav.quor.configuration.ConfigurationAccess",
                                               aArgs),
        orv::QUERY);
}

OUString stringValue(const orv::Reference<container::XNameAccess>& xNode, const OUString& rsName)
{
    OUString sValue;
    if (xNode.is() && xNode->hasByName(rsName))
        xNode->getByName(rsName) >>= sValue;
    return sValue;
}

// Each child of a set node, in the order the node lists them.
void forEachEntry(const orv::Reference<container::XNameAccess>& xSet,
                  const std::function<void(const orv::Reference<container::XNameAccess>&)>& f)
{
    if (!xSet.is())
        return;
    const orv::Sequence<OUString> aNames = xSet->getElementNames();
    for (sal_Int32 i = 0; i < aNames.getLength(); ++i)
        f(orv::Reference<container::XNameAccess>(xSet->getByName(aNames[i]), orv::QUERY));
}
} // namespace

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
    try
    {
        forEachEntry(configurationNode(mxContext, u"MultiPaneGUI/Framework/ResourceFactories"),
                     [this](const orv::Reference<container::XNameAccess>& xEntry)
                     {
                         const OUString sService = stringValue(xEntry, u"ServiceName");
                         orv::Reference<container::XNameAccess> xList;
                         if (xEntry.is() && xEntry->hasByName(u"ResourceList"))
                             xEntry->getByName(u"ResourceList") >>= xList;
                         // A later entry for the same URL wins.
                         forEachEntry(
                             xList, [&](const orv::Reference<container::XNameAccess>& xURL)
                             { maResourceToFactoryMap[stringValue(xURL, u"URL")] = sService; });
                     });
    }
    catch (const orv::Exception&)
    {
        // Without (all of) the configuration the table keeps what was read before the error.
    }
}

orv::Reference<orv::XInterface> ModuleController::CreateWithController(const OUString& rsService)
{
    if (!mxContext.is() || !mxContext->getServiceManager().is())
        return {};
    orv::Sequence<orv::Any> aArgs(1);
    aArgs.getArray()[0] <<= mxController;
    return mxContext->getServiceManager()->createInstanceWithArgumentsAndContext(rsService, aArgs,
                                                                                 mxContext);
}

void ModuleController::InstantiateStartupServices()
{
    orv::Reference<container::XNameAccess> xServices;
    try
    {
        xServices = configurationNode(mxContext, u"MultiPaneGUI/Framework/StartupServices");
    }
    catch (const orv::Exception&)
    {
        return; // no start-up services configured
    }
    forEachEntry(xServices,
                 [this](const orv::Reference<container::XNameAccess>& xEntry)
                 {
                     try
                     {
                         // A start-up service keeps itself alive, as a listener for instance.
                         CreateWithController(stringValue(xEntry, u"ServiceName"));
                     }
                     catch (const orv::Exception& e)
                     {
                         std::fprintf(stderr, "drawing framework: a start-up service failed: %s\n",
                                      e.Message.toUtf8().getStr());
                     }
                 });
}

void ModuleController::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    if (aArguments.getLength() == 0)
        return;
    orv::Reference<orv::XInterface> xController;
    aArguments[0] >>= xController;
    mxController = xController;
    InstantiateStartupServices();
}

void ModuleController::requestResource(const OUString& rsResourceURL)
{
    const auto it = maResourceToFactoryMap.find(rsResourceURL);
    if (it == maResourceToFactoryMap.end())
        return;
    const OUString& sService = it->second;
    if (const auto itLoaded = maLoadedFactories.find(sService);
        itLoaded != maLoadedFactories.end() && itLoaded->second.get().is())
        return;
    // The factory registers itself with the configuration controller while it initialises.
    const orv::Reference<orv::XInterface> xFactory = CreateWithController(sService);
    maLoadedFactories[sService] = xFactory;
}
} // namespace qd::framework
