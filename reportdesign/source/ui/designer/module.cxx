// The report designer's component entries: the controller, the report inspector's model and
// property handlers, and the bars' controllers, each made with the component context.
#include <designer/reportcontroller.hxx>
#include <dlg/barcontrollers.hxx>
#include <properties/browsermodel.hxx>
#include <properties/dataproviderhandler.hxx>
#include <properties/geometryhandler.hxx>
#include <properties/reportcomponenthandler.hxx>

#include <office/componentlibrary.hxx>

#include <cppo/factory.hxx>

namespace rptui
{
namespace
{
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

// The entry table calls its create functions with a component context, while
// OReportController::create wants the service factory. This function stands between them and asks
// the context's service manager for that interface; if it does not offer it, the controller gets
// an empty reference.
orv::Reference<orv::XInterface> createController(const orv::Reference<orv::XComponentContext>& x)
{
    return OReportController::create(
        orv::Reference<lang::XMultiServiceFactory>(x->getServiceManager(), orv::QUERY));
}

// Each component has one row, which ties its create function to the implementation name and the
// service names it is registered under. The row of null pointers ends the table, as it carries no
// length, so a new component goes before it. A misplaced row after the end would never be found.
const cppo::ImplementationEntry g_entries[] = {
    {createController, OReportController::getImplementationName_Static,
     OReportController::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {DefaultComponentInspectorModel::create,
     DefaultComponentInspectorModel::getImplementationName_Static,
     DefaultComponentInspectorModel::getSupportedServiceNames_static,
     cppo::createSingleComponentFactory, nullptr, 0},
    {ReportComponentHandler::create, ReportComponentHandler::getImplementationName_Static,
     ReportComponentHandler::getSupportedServiceNames_static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {GeometryHandler::create, GeometryHandler::getImplementationName_Static,
     GeometryHandler::getSupportedServiceNames_static, cppo::createSingleComponentFactory, nullptr,
     0},
    {DataProviderHandler::create, DataProviderHandler::getImplementationName_Static,
     DataProviderHandler::getSupportedServiceNames_static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {OToolboxController::create, OToolboxController::getImplementationName_Static,
     OToolboxController::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {OStatusbarController::create, OStatusbarController::getImplementationName_Static,
     OStatusbarController::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace rptui

// The macro stands outside the namespace, hence the qualified name. The table sits in an unnamed
// namespace and can be reached from this source alone.
OFFICE_COMPONENT_LIBRARY(rptui::g_entries)
