// The entry points of the report XML library: the implementations it offers by name.
#include "ExportDocumentHandler.hxx"
#include "ImportDocumentHandler.hxx"
#include "xmlDetect.hxx"
#include "xmlfilterimport.hxx"
#include "xmlExport.hxx"

#include <office/componentlibrary.hxx>

namespace
{
// Gives the implementation name that belongs to an import mask. The general template has no body,
// so an importEntry for a mask without a specialisation here does not build, instead of
// registering an importer under a wrong name.
template <sal_uInt16 MASK> rtl::OUString importerName();
template <> rtl::OUString importerName<0xFFFF>()
{
    return rptxml::ORptFilter::getImplementationName_Static();
}
template <> rtl::OUString importerName<64>()
{
    return rptxml::ORptFilter::getSettingsImporterName();
}
// As bits this mask is 128 + 32 + 16 + 8, and the styles importer's 142 is 128 + 8 + 4 + 2, so the
// two overlap in 128 and 8 and neither contains the other.
template <> rtl::OUString importerName<184>()
{
    return rptxml::ORptFilter::getContentImporterName();
}
template <> rtl::OUString importerName<142>()
{
    return rptxml::ORptFilter::getStylesImporterName();
}
template <> rtl::OUString importerName<1>()
{
    return rptxml::ORptFilter::getMetaImporterName();
}

// The create function and the name function are both picked by MASK, so a row cannot pair one
// importer's name with another's mask. ORptFilter::runImporter later asks the service manager for
// the importers by these names, which makes a row here the condition for a package stream to be
// imported.
template <sal_uInt16 MASK> cppo::ImplementationEntry importEntry()
{
    return {rptxml::ORptFilter::create<MASK>,
            importerName<MASK>,
            rptxml::ORptFilter::getSupportedServiceNames_Static,
            cppo::createSingleComponentFactory,
            nullptr,
            0};
}

// The row of nulls at the end marks where the table stops, so new rows go above it. Each
// implementation needs a row of its own, even where several share one class, as the importers and
// the exporters do.
const cppo::ImplementationEntry g_aEntries[] = {
    importEntry<0xFFFF>(),
    {rptxml::ORptTypeDetection::create, rptxml::ORptTypeDetection::getImplementationName_Static,
     rptxml::ORptTypeDetection::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    importEntry<64>(),
    importEntry<184>(),
    importEntry<142>(),
    importEntry<1>(),
    {rptxml::ORptExport::createFull, rptxml::ORptExport::getFullImplementationName,
     rptxml::ORptExport::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {rptxml::ORptExport::createSettings, rptxml::ORptExport::getSettingsImplementationName,
     rptxml::ORptExport::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {rptxml::ORptExport::create, rptxml::ORptExport::getImplementationName_Static,
     rptxml::ORptExport::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {rptxml::ORptExport::createContent, rptxml::ORptExport::getContentImplementationName,
     rptxml::ORptExport::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {rptxml::ORptExport::createStyles, rptxml::ORptExport::getStylesImplementationName,
     rptxml::ORptExport::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {rptxml::ORptExport::createMeta, rptxml::ORptExport::getMetaImplementationName,
     rptxml::ORptExport::getSupportedServiceNames_Static, cppo::createSingleComponentFactory,
     nullptr, 0},
    {rptxml::ImportDocumentHandler::create,
     rptxml::ImportDocumentHandler::getImplementationName_Static,
     rptxml::ImportDocumentHandler::getSupportedServiceNames_Static,
     cppo::createSingleComponentFactory, nullptr, 0},
    {rptxml::ExportDocumentHandler::create,
     rptxml::ExportDocumentHandler::getImplementationName_Static,
     rptxml::ExportDocumentHandler::getSupportedServiceNames_Static,
     cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace

OFFICE_COMPONENT_LIBRARY(g_aEntries)
