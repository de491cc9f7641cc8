// The report model's component entries: the implementations creatable by name. Groups and
// sections are not here; they exist only inside a report definition.

#include "controlmodel.hxx"
#include "fixedline.hxx"
#include "fixedtext.hxx"
#include "formatcondition.hxx"
#include "formattedfield.hxx"
#include "functions.hxx"
#include "imagecontrol.hxx"
#include "reportdefinition.hxx"
#include "reportengine.hxx"
#include "shape.hxx"

#include <office/componentlibrary.hxx>

#include <cppo/factory.hxx>

namespace reportdesign
{
namespace
{

// Lists the implementations the component library can create by name and hands that list to the
// library macro. Each row joins a create function, the functions giving its implementation and
// service names, and the factory maker. The control models share one class, so this template fills
// in their rows, one for each kind. A class becomes creatable by name here only through a row in
// the table.
template <ControlModelKind KIND> constexpr cppo::ImplementationEntry controlModelEntry()
{
    // The row holds plain function pointers with no room for a kind argument, so the kind is fixed
    // at compile time by instantiating all three functions with it.
    return {OControlModel::create<KIND>,
            OControlModel::getImplementationName_Static<KIND>,
            OControlModel::getSupportedServiceNames_Static<KIND>,
            cppo::createSingleComponentFactory,
            nullptr,
            0};
}

// The row of null pointers marks the end, as the table carries no count; new rows go before it.
// createSingleComponentFactory gives a factory that makes a new object for each request, not one
// shared instance.
const cppo::ImplementationEntry g_entries[] = {
    {OReportDefinition::create, OReportDefinition::getImplementationName_Static,
     OReportDefinition::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {OFormattedField::create, OFormattedField::getImplementationName_Static,
     OFormattedField::getSupportedServiceNames_Static, cppo::createSingleComponentFactory, nullptr,
     0},
    {OFixedText::create, OFixedText::getImplementationName_Static,
     OFixedText::getSupportedServiceNames_Static, cppo::createSingleComponentFactory, nullptr, 0},
    {OImageControl::create, OImageControl::getImplementationName_Static,
     OImageControl::getSupportedServiceNames_Static, cppo::createSingleComponentFactory, nullptr,
     0},
    {OFormatCondition::create, OFormatCondition::getImplementationName_Static,
     OFormatCondition::getSupportedServiceNames_Static, cppo::createSingleComponentFactory, nullptr,
     0},
    {OReportEngineJFree::create, OReportEngineJFree::getImplementationName_Static,
     OReportEngineJFree::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {OFunction::create, OFunction::getImplementationName_Static,
     OFunction::getSupportedServiceNames_Static, cppo::createSingleComponentFactory, nullptr, 0},
    {OShape::create, OShape::getImplementationName_Static, OShape::getSupportedServiceNames_Static,
     cppo::createSingleComponentFactory, nullptr, 0},
    {OFixedLine::create, OFixedLine::getImplementationName_Static,
     OFixedLine::getSupportedServiceNames_Static, cppo::createSingleComponentFactory, nullptr, 0},
    controlModelEntry<ControlModelKind::FixedText>(),
    controlModelEntry<ControlModelKind::FormattedField>(),
    controlModelEntry<ControlModelKind::ImageControl>(),
    controlModelEntry<ControlModelKind::FixedLine>(),
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace
} // namespace reportdesign

// The table has internal linkage, so the macro must be used in this source file; it stands outside
// the namespace and needs the qualified name.
OFFICE_COMPONENT_LIBRARY(reportdesign::g_entries)
