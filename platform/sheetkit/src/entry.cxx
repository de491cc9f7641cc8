// The entry points of the sheetkit component library: one implementation, the spreadsheet
// document, which the office's desktop makes by service name and has load its file.
#include "sheetobjects.hxx"

#include <office/componentlibrary.hxx>

#include <cppo/factory.hxx>

namespace
{
namespace orv = com::tav::quor::orv;

orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    return sheetkit::createEmptyDocument();
}

rtl::OUString implementationName()
{
    return sheetkit::DOCUMENT_IMPLEMENTATION_NAME;
}

orv::Sequence<rtl::OUString> serviceNames()
{
    return {rtl::OUString(sheetkit::DOCUMENT_SERVICE_NAME)};
}

const cppo::ImplementationEntry g_aEntries[] = {
    {create, implementationName, serviceNames, cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
