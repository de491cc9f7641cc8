// The component entry points of the database front end: the implementations of the module's
// registry, registered at the first use of the library by the office.
#include <app/appcontroller.hxx>
#include <app/statusbarcontroller.hxx>
#include <app/toolboxcontroller.hxx>
#include <app/dbtypedetect.hxx>
#include <browser/dbloader.hxx>
#include <browser/exsrcbrw.hxx>
#include <copytable/copytablecomponent.hxx>
#include <dlg/dbinteraction.hxx>
#include <control/columncontrol.hxx>
#include <dlg/dlgservices.hxx>
#include <misc/moduledbu.hxx>
#include <querydesign/querycontroller.hxx>
#include <browser/sbagrid.hxx>
#include <cppo/exception.hxx>
#include <relationdesign/relationcontroller.hxx>
#include <tabledesign/tablecontroller.hxx>

#include <dataaccess/databasedocument.hxx>
#include <office/componentlibrary.hxx>

#include <mutex>

namespace dared
{

namespace lang = com::tav::quor::lang;
namespace registry = com::tav::quor::registry;
using rtl::OUString;

namespace
{

constexpr char16_t DATABASE_DOCUMENT_IMPLEMENTATION[] = u"com.tav.quor.comp.dba.ODatabaseDocument";

// The document service: a database document the desktop loads as it loads every kind.
orv::Reference<orv::XInterface>
createDatabaseDocument(const orv::Reference<lang::XMultiServiceFactory>& xServiceManager)
{
    return static_cast<com::tav::quor::qdb::XOfficeDatabaseDocument*>(
        dataaccess::ODatabaseDocument::createUnloaded(componentContextOf(xServiceManager)).get());
}

// Revokes what registerModuleComponents registered when the library's static data goes.
struct ModuleComponents
{
    // Enters every implementation of the library into the module's registry, each once and in
    // a fixed order (the order in which the office's registry lists them); the destructor
    // takes them out again.
    ModuleComponents()
    {
        OModuleRegistry::RegisterModuleComponent(
            OTableFilterDialog::getImplementationName_Static(),
            OTableFilterDialog::getSupportedServiceNames_Static(), &OTableFilterDialog::Create,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            ODataSourcePropertyDialog::getImplementationName_Static(),
            ODataSourcePropertyDialog::getSupportedServiceNames_Static(),
            &ODataSourcePropertyDialog::Create, &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            OSQLMessageDialog::getImplementationName_Static(),
            OSQLMessageDialog::getSupportedServiceNames_Static(), &OSQLMessageDialog::Create,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            dataSourceBrowserImplementationName(), dataSourceBrowserServiceNames(),
            &createDataSourceBrowser, &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            QbaExternalSourceBrowser::getImplementationName_Static(),
            QbaExternalSourceBrowser::getSupportedServiceNames_Static(),
            &QbaExternalSourceBrowser::Create, &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(DBContentLoader::getImplementationName_Static(),
                                                 DBContentLoader::getSupportedServiceNames_Static(),
                                                 &DBContentLoader::Create,
                                                 &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            OInteractionHandler::getImplementationName_Static(),
            OInteractionHandler::getSupportedServiceNames_Static(), &OInteractionHandler::Create,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(QbaXGridControl::getImplementationName_Static(),
                                                 QbaXGridControl::getSupportedServiceNames_Static(),
                                                 &QbaXGridControl::Create,
                                                 &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            OQueryController::getImplementationName_Static(),
            OQueryController::getSupportedServiceNames_Static(), &OQueryController::Create,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            OQueryController::getViewImplementationName_Static(),
            OQueryController::getViewServiceNames_Static(), &OQueryController::CreateView,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            OTableController::getImplementationName_Static(),
            OTableController::getSupportedServiceNames_Static(), &OTableController::Create,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            ORelationController::getImplementationName_Static(),
            ORelationController::getSupportedServiceNames_Static(), &ORelationController::Create,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            RowsetOrderDialog::getImplementationName_Static(),
            RowsetOrderDialog::getSupportedServiceNames_Static(), &RowsetOrderDialog::Create,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            RowsetFilterDialog::getImplementationName_Static(),
            RowsetFilterDialog::getSupportedServiceNames_Static(), &RowsetFilterDialog::Create,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            OApplicationController::getImplementationName_Static(),
            OApplicationController::getSupportedServiceNames_Static(),
            &OApplicationController::create, &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            ODirectSQLDialog::getImplementationName_Static(),
            ODirectSQLDialog::getSupportedServiceNames_Static(), &ODirectSQLDialog::Create,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            OAdvancedSettingsDialog::getImplementationName_Static(),
            OAdvancedSettingsDialog::getSupportedServiceNames_Static(),
            &OAdvancedSettingsDialog::Create, &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            ODBTypeWizDialog::getImplementationName_Static(),
            ODBTypeWizDialog::getSupportedServiceNames_Static(), &ODBTypeWizDialog::Create,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            ODBTypeWizDialogSetup::getImplementationName_Static(),
            ODBTypeWizDialogSetup::getSupportedServiceNames_Static(),
            &ODBTypeWizDialogSetup::Create, &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            OUserSettingsDialog::getImplementationName_Static(),
            OUserSettingsDialog::getSupportedServiceNames_Static(), &OUserSettingsDialog::Create,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            OAdabasSettingsDialog::getImplementationName_Static(),
            OAdabasSettingsDialog::getSupportedServiceNames_Static(),
            &OAdabasSettingsDialog::Create, &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            OColumnControlModel::getImplementationName_Static(),
            OColumnControlModel::getSupportedServiceNames_Static(), &OColumnControlModel::Create,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(OColumnControl::getImplementationName_Static(),
                                                 OColumnControl::getSupportedServiceNames_Static(),
                                                 &OColumnControl::Create,
                                                 &cppo::createSingleFactory);
        // The bar controllers register themselves once a process and go with its static data.
        createRegistryInfo_OToolboxController();
        createRegistryInfo_OStatusbarController();
        OModuleRegistry::RegisterModuleComponent(
            CopyTableWizardComponent::getImplementationName_Static(),
            CopyTableWizardComponent::getSupportedServiceNames_Static(),
            &CopyTableWizardComponent::Create, &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            OTextConnectionSettingsDialog::getImplementationName_Static(),
            OTextConnectionSettingsDialog::getSupportedServiceNames_Static(),
            &OTextConnectionSettingsDialog::Create, &cppo::createSingleFactory);
        // The document and its type detection, which the office finds here too, come last.
        OModuleRegistry::RegisterModuleComponent(
            DATABASE_DOCUMENT_IMPLEMENTATION,
            {OUString(u"com.tav.quor.qdb.OfficeDatabaseDocument")}, &createDatabaseDocument,
            &cppo::createSingleFactory);
        OModuleRegistry::RegisterModuleComponent(
            databaseTypeDetectionImplementationName(), databaseTypeDetectionServiceNames(),
            &createDatabaseTypeDetection, &cppo::createSingleFactory);
    }
    ~ModuleComponents()
    {
        OModuleRegistry::RevokeModuleComponent(RowsetOrderDialog::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(RowsetFilterDialog::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(OUserSettingsDialog::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(
            OAdabasSettingsDialog::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(OTableFilterDialog::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(OColumnControlModel::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(OColumnControl::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(
            OTextConnectionSettingsDialog::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(
            ODBTypeWizDialogSetup::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(ODBTypeWizDialog::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(
            OAdvancedSettingsDialog::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(
            ODataSourcePropertyDialog::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(OInteractionHandler::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(OSQLMessageDialog::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(ODirectSQLDialog::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(
            CopyTableWizardComponent::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(
            OApplicationController::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(
            OQueryController::getViewImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(OQueryController::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(ORelationController::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(OTableController::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(
            QbaExternalSourceBrowser::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(QbaXGridControl::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(dataSourceBrowserImplementationName());
        OModuleRegistry::RevokeModuleComponent(DBContentLoader::getImplementationName_Static());
        OModuleRegistry::RevokeModuleComponent(DATABASE_DOCUMENT_IMPLEMENTATION);
        OModuleRegistry::RevokeModuleComponent(databaseTypeDetectionImplementationName());
    }
};

bool writeModuleInfo(const orv::Reference<registry::XRegistryKey>& xKey)
{
    // Called through an extern "C" entry point, which no exception may leave.
    try
    {
        registerModuleComponents();
        return DBContentLoader::writeLoaderInfo(xKey) && OModuleRegistry::writeComponentInfos(xKey);
    }
    catch (const orv::Exception&)
    {
        // A registry that refuses the keys: the caller learns that nothing was written.
        cppo::logDroppedException();
        return false;
    }
}

orv::Reference<orv::XInterface>
getModuleFactory(const char* pImplementationName,
                 const orv::Reference<lang::XMultiServiceFactory>& xServiceManager)
{
    registerModuleComponents();
    if (!pImplementationName)
        return {};
    return OModuleRegistry::getComponentFactory(OUString::createFromAscii(pImplementationName),
                                                xServiceManager);
}

} // namespace

void registerModuleComponents()
{
    static std::once_flag s_aOnce;
    std::call_once(s_aOnce, [] { static ModuleComponents s_aComponents; });
}

} // namespace dared

OFFICE_DELEGATING_COMPONENT_LIBRARY(dared::writeModuleInfo, dared::getModuleFactory)
