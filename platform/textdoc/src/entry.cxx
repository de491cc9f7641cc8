// The entry points of the textdoc component library: the text document, which the office's
// desktop makes by service name, and the type detection of OpenDocument text.
#include "textobjects.hxx"

#include <office/componentlibrary.hxx>

#include <cppo/factory.hxx>

namespace
{
namespace orv = com::tav::quor::orv;

orv::Reference<orv::XInterface>
createDocument(const orv::Reference<orv::XComponentContext>& xContext)
{
    return textdoc::createTextDocument(xContext);
}

orv::Reference<orv::XInterface> createDetection(const orv::Reference<orv::XComponentContext>&)
{
    return textdoc::createTypeDetection();
}

rtl::OUString documentName()
{
    return textdoc::DOCUMENT_IMPLEMENTATION_NAME;
}

orv::Sequence<rtl::OUString> documentServices()
{
    return {rtl::OUString(textdoc::DOCUMENT_SERVICE_NAME)};
}

rtl::OUString detectionName()
{
    return textdoc::DETECTION_IMPLEMENTATION_NAME;
}

orv::Sequence<rtl::OUString> detectionServices()
{
    return {rtl::OUString(textdoc::DETECTION_SERVICE_NAME)};
}

const cppo::ImplementationEntry g_aEntries[] = {
    {createDocument, documentName, documentServices, cppo::createSingleComponentFactory, nullptr,
     0},
    {createDetection, detectionName, detectionServices, cppo::createSingleComponentFactory, nullptr,
     0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
