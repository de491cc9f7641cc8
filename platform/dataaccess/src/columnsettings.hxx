// The tables of a data source whose columns carry what a person set on them beside the driver's
// definition: how a grid shows them ("Width", "Hidden", "Align", "FormatKey") and what a new
// row's control starts with and tells ("ControlDefault", "HelpText").
#pragma once

#include <com/tav/quor/container/XNameAccess.hxx>
#include <rtl/ref.hxx>

namespace dataaccess
{

class ODataSource;

/** The tables of the container, each of whose columns answers the settings the data source keeps
    for it as properties. Without a data source the container as it is. */
com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess> tablesWithColumnSettings(
    const rtl::Reference<ODataSource>& xSource,
    const com::tav::quor::orv::Reference<com::tav::quor::container::XNameAccess>& xTables);

} // namespace dataaccess
