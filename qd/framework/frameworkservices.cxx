// The drawing framework's service entries: for each object its factory function, implementation
// name and service names.

#include <framework/frameworkservices.hxx>

#include <cppo/factory.hxx>

#include <framework/basicpanefactory.hxx>
#include <framework/basictoolbarfactory.hxx>
#include <framework/basicviewfactory.hxx>
#include <framework/upperviews.hxx>
#include <framework/presentationfactory.hxx>
#include <framework/configuration.hxx>
#include <framework/configurationcontroller.hxx>
#include <framework/modulecontroller.hxx>
#include <framework/resourceid.hxx>

#include <iterator>
#include <vector>

namespace qd::framework
{
namespace orv = com::tav::quor::orv;
using rtl::OUString;

// Serves the component loader from one table that ties each factory function to its implementation
// name, its service names and a maker of factory objects. A lookup goes through
// GetImplementationEntries(), which on its first call joins the leading rows, the presenter's rows
// and the trailing row into one array and closes it with an empty row. A matching row's create
// function then makes a new object on each call and returns it as a plain interface reference.
// Names come either from free functions here or from static methods of the class, so a new object
// needs both a create function and a row.
orv::Reference<orv::XInterface>
ResourceId_createInstance(const orv::Reference<orv::XComponentContext>&)
{
    // The implementation class can reach the root interface through more than one base, so the
    // cast names the one to use. The returned reference acquires the new object, which from then
    // on lives as long as somebody holds it.
    return static_cast<cppo::OWeakObject*>(new ResourceId());
}

OUString ResourceId_getImplementationName()
{
    return u"com.tav.quor.comp.Draw.framework.ResourceId";
}

orv::Sequence<OUString> ResourceId_getSupportedServiceNames()
{
    return {OUString(u"com.tav.quor.drawing.framework.ResourceId")};
}

orv::Reference<orv::XInterface>
Configuration_createInstance(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new Configuration(nullptr, false));
}

OUString Configuration_getImplementationName()
{
    return u"com.tav.quor.comp.Draw.framework.configuration.Configuration";
}

orv::Sequence<OUString> Configuration_getSupportedServiceNames()
{
    return {OUString(u"com.tav.quor.drawing.framework.Configuration")};
}

orv::Reference<orv::XInterface>
ConfigurationController_createInstance(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new ConfigurationController());
}

OUString ConfigurationController_getImplementationName()
{
    return u"com.tav.quor.comp.Draw.framework.configuration.ConfigurationController";
}

orv::Sequence<OUString> ConfigurationController_getSupportedServiceNames()
{
    return {OUString(u"com.tav.quor.drawing.framework.ConfigurationController")};
}
orv::Reference<orv::XInterface>
ModuleController_createInstance(const orv::Reference<orv::XComponentContext>& xContext)
{
    // Unlike most create functions here this one passes the context on: the constructor already
    // reads the configuration through it, and later services are created with it.
    return static_cast<cppo::OWeakObject*>(new ModuleController(xContext));
}

orv::Reference<orv::XInterface>
BasicToolBarFactory_createInstance(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new BasicToolBarFactory());
}

orv::Reference<orv::XInterface>
BasicPaneFactory_createInstance(const orv::Reference<orv::XComponentContext>& xContext)
{
    return static_cast<cppo::OWeakObject*>(new BasicPaneFactory(xContext));
}

orv::Reference<orv::XInterface>
PresentationFactoryProvider_createInstance(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new PresentationFactoryProvider());
}

orv::Reference<orv::XInterface>
BasicViewFactory_createInstance(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new BasicViewFactory);
}

namespace
{
namespace fw = qd::framework;
// Each row holds, in this order, the create function, the function for the implementation name,
// the function for the service names, the maker of the factory object, and two last fields that
// are not used here (null and 0). The single component factory calls the create function for each
// request, so no instance is shared between callers. The names are held as functions and not as
// strings, so nothing is built before a row is looked at.
const cppo::ImplementationEntry LEADING_ENTRIES[] = {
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
    {qd::toolpanel::services::PanelFactory_createInstance,
     qd::toolpanel::services::PanelFactory_getImplementationName,
     qd::toolpanel::services::PanelFactory_getSupportedServiceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
};
// The show's presenter entries go between these, where the table always had them.
const cppo::ImplementationEntry TRAILING_ENTRIES[] = {
    {qd::slidesorter::services::Service_createInstance,
     qd::slidesorter::services::Service_getImplementationName,
     qd::slidesorter::services::Service_getSupportedServiceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
};
} // namespace

const cppo::ImplementationEntry* GetImplementationEntries()
{
    // Built once, on the first call; the language makes other threads wait until the
    // initialisation is done. Later calls return the same array.
    static const std::vector<cppo::ImplementationEntry> aEntries = []
    {
        // The order is leading rows, presenter rows, trailing row. If the presenter had two rows,
        // the result would be 9 + 2 + 1 rows and the empty one, 13 in all.
        std::vector<cppo::ImplementationEntry> aAll(std::begin(LEADING_ENTRIES),
                                                    std::end(LEADING_ENTRIES));
        // The presenter's table has no length, so the loop relies on its closing row with a null
        // create function. That row is not copied; in the middle of the joined table it would hide
        // the rows after it.
        for (const cppo::ImplementationEntry* p = presenter::services::GetImplementationEntries();
             p->create; ++p)
            aAll.push_back(*p);
        aAll.insert(aAll.end(), std::begin(TRAILING_ENTRIES), std::end(TRAILING_ENTRIES));
        // Readers stop at a null create function, so this row must stay the last one appended.
        aAll.push_back({nullptr, nullptr, nullptr, nullptr, nullptr, 0});
        return aAll;
    }();
    // The pointer stays valid until the program's static objects are destroyed, because the vector
    // is const and does not grow again. Callers must not free it.
    return aEntries.data();
}
} // namespace qd::framework
