// The entry points of the report XML library: the implementations it offers by name.
#include "xmlDetect.hxx"

#include <office/componentlibrary.hxx>

namespace
{
// The import filter and its per-stream importers, the exporters and the chart document handlers
// join this table as they are built.
const cppo::ImplementationEntry g_aEntries[] = {
    {rptxml::ORptTypeDetection::create, rptxml::ORptTypeDetection::getImplementationName_Static,
     rptxml::ORptTypeDetection::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
