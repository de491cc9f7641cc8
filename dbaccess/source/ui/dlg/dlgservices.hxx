// The dialogs of the database front end that other components create by service name: the
// direct SQL dialog, the SQL error message box and the data source administration dialogs, on
// uitools' executable dialog base.

#pragma once

#include <dlg/dbadmin.hxx>
#include <misc/propertystorage.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdb/XSingleSelectQueryAnalyzer.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <cppo/propshlp.hxx>
#include <cppo/typeprovider.hxx>
#include <rtl/ref.hxx>
#include <uitools/genericorvdialog.hxx>

#include <map>
#include <memory>
#include <vector>

class QfxItemSet;

namespace dataaccess
{
class OSingleSelectQueryComposer;
}

namespace dared
{

namespace orv = com::tav::quor::orv;

/** What every dialog service of the module shares: the parent window given as "ParentWindow",
    the module's resources for its lifetime, and its property description. */
class ODialogServiceBase : public qvt::OGenericOrvDialog
{
public:
    orv::Reference<com::tav::quor::beans::XPropertySetInfo> getPropertySetInfo() override;
    cppo::IPropertyArrayHelper& getInfoHelper() override;
    bool supportsService(const rtl::OUString& rName) override;
    /** "ParentWindow" is taken here; every other argument goes to implInitialize. */
    void initialize(const orv::Sequence<orv::Any>& aArguments) override;

protected:
    explicit ODialogServiceBase(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~ODialogServiceBase() override;

    /** The dialog for the parent window; none when it cannot be made. */
    virtual Dialog* makeDialog(Window* pParent) = 0;
    /** One initialisation argument; the base's handling sets properties by name. */
    virtual void implInitialize(const orv::Any& rArgument);
    Dialog* createDialogWindow(Window* pParent) override;

    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> m_xORB;

private:
    Window* m_pParent = nullptr;
    std::unique_ptr<cppo::OPropertyArrayHelper> m_pArray;
};

/** "org.lumivex.comp.vov.DirectSqlDialog": runs statements on the "ActiveConnection", or on a
    connection to the data source named by "InitialSelection". */
class ODirectSQLDialog : public ODialogServiceBase
{
public:
    explicit ODirectSQLDialog(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }
    orv::Sequence<sal_Int8> getImplementationId() override;

protected:
    Dialog* makeDialog(Window* pParent) override;
    void implInitialize(const orv::Any& rArgument) override;

private:
    rtl::OUString m_sInitialSelection;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xActiveConnection;
};

/** "com.tav.quor.qdb.ErrorMessageDialog": the SQL message box for "SQLException" (an SQL
    exception, warning or context; anything else is refused) with the "HelpURL". */
class OSQLMessageDialog : public ODialogServiceBase
{
public:
    static constexpr sal_Int32 PROPERTY_ID_SQLEXCEPTION = 90;
    static constexpr sal_Int32 PROPERTY_ID_HELP_URL = 142;

    explicit OSQLMessageDialog(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }
    orv::Sequence<sal_Int8> getImplementationId() override;

    bool convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue, sal_Int32 nHandle,
                                  const orv::Any& rValue) override;

protected:
    Dialog* makeDialog(Window* pParent) override;

private:
    orv::Any m_aException;
    rtl::OUString m_sHelpURL;
};

/** What the data source administration services share: the settings item set the dialog works
    on, the "InitialSelection" (a data source name or object) and the "ActiveConnection". */
class ODatabaseAdministrationDialog : public ODialogServiceBase
{
protected:
    explicit ODatabaseAdministrationDialog(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~ODatabaseAdministrationDialog() override;

    void implInitialize(const orv::Any& rArgument) override;
    /** The dialog of the kind on the service's item set, which lives as long as the service
        (properties may be bound to its items). */
    Dialog* makeDialog(Window* pParent) final;
    virtual Dialog* makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                                    dataaccess::ODatabaseContext* pContext) = 0;

    orv::Any m_aInitialSelection;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xActiveConnection;

    QfxItemSet& items() { return *m_aItems.pSet; }

private:
    std::unique_ptr<dataaccess::ODsnTypeCollection> m_pTypes;
    std::unique_ptr<dataaccess::ODatabaseContext> m_pContext;
    AdminItemSet m_aItems;
};

/** The names and creation of one administration service. */
template <class Derived> class OAdministrationService : public ODatabaseAdministrationDialog
{
public:
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
    {
        return static_cast<com::tav::quor::ui::dialogs::XExecutableDialog*>(new Derived(xORB));
    }
    rtl::OUString getImplementationName() override
    {
        return Derived::getImplementationName_Static();
    }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return Derived::getSupportedServiceNames_Static();
    }
    orv::Sequence<sal_Int8> getImplementationId() override
    {
        static const cppo::OImplementationId s_aId;
        return s_aId.getImplementationId();
    }

protected:
    using ODatabaseAdministrationDialog::ODatabaseAdministrationDialog;
};

/** "com.tav.quor.qdb.DatasourceAdministrationDialog": the data source properties. */
class ODataSourcePropertyDialog : public OAdministrationService<ODataSourcePropertyDialog>
{
public:
    explicit ODataSourcePropertyDialog(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
        : OAdministrationService(xORB)
    {
    }
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

protected:
    Dialog* makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                            dataaccess::ODatabaseContext* pContext) override;
};

/** "com.tav.quor.qdb.AdvancedDatabaseSettingsDialog". */
class OAdvancedSettingsDialog : public OAdministrationService<OAdvancedSettingsDialog>
{
public:
    explicit OAdvancedSettingsDialog(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
        : OAdministrationService(xORB)
    {
    }
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

protected:
    Dialog* makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                            dataaccess::ODatabaseContext* pContext) override;
};

/** "com.tav.quor.qdb.DataSourceTypeChangeDialog": the type change wizard. */
class ODBTypeWizDialog : public OAdministrationService<ODBTypeWizDialog>
{
public:
    explicit ODBTypeWizDialog(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
        : OAdministrationService(xORB)
    {
    }
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

protected:
    Dialog* makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                            dataaccess::ODatabaseContext* pContext) override;
};

/** "com.tav.quor.qdb.DatabaseWizardDialog": the database creation wizard, which tells in
    "OpenDatabase" and "StartTableWizard" what the user chose. */
class ODBTypeWizDialogSetup : public OAdministrationService<ODBTypeWizDialogSetup>
{
public:
    static constexpr sal_Int32 PROPERTY_ID_OPEN_DATABASE = 3;
    static constexpr sal_Int32 PROPERTY_ID_START_TABLE_WIZARD = 4;

    explicit ODBTypeWizDialogSetup(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

protected:
    Dialog* makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                            dataaccess::ODatabaseContext* pContext) override;
    void executedDialog(sal_Int16 nResult) override;

private:
    bool m_bOpenDatabase = true;
    bool m_bStartTableWizard = false;
};

/** "com.tav.quor.qdb.TableFilterDialog": which tables and views of the data source show. */
class OTableFilterDialog : public OAdministrationService<OTableFilterDialog>
{
public:
    explicit OTableFilterDialog(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
        : OAdministrationService(xORB)
    {
    }
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

protected:
    Dialog* makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                            dataaccess::ODatabaseContext* pContext) override;
};

/** "com.tav.quor.qdb.AdabasAdministrationDialog": the Adabas settings of the data source. */
class OAdabasSettingsDialog : public OAdministrationService<OAdabasSettingsDialog>
{
public:
    explicit OAdabasSettingsDialog(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
        : OAdministrationService(xORB)
    {
    }
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

protected:
    Dialog* makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                            dataaccess::ODatabaseContext* pContext) override;
};

/** "com.tav.quor.qdb.UserAdministrationDialog": the users of the data source's database. */
class OUserSettingsDialog : public OAdministrationService<OUserSettingsDialog>
{
public:
    explicit OUserSettingsDialog(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
        : OAdministrationService(xORB)
    {
    }
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

protected:
    Dialog* makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                            dataaccess::ODatabaseContext* pContext) override;
};

/** "com.tav.quor.qdb.TextConnectionSettings": the text format settings of a delimited-text
    source as properties bound to the items the text connection dialog shows and changes. */
class OTextConnectionSettingsDialog : public OAdministrationService<OTextConnectionSettingsDialog>
{
public:
    explicit OTextConnectionSettingsDialog(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OTextConnectionSettingsDialog() override;
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();

    bool convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue, sal_Int32 nHandle,
                                  const orv::Any& rValue) override;
    void setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue) override;
    void getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const override;
    using OAdministrationService::getFastPropertyValue;

protected:
    Dialog* makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                            dataaccess::ODatabaseContext* pContext) override;

private:
    std::map<sal_Int32, std::unique_ptr<PropertyStorage>> m_aStorages;
};

/** The filter and sort services of a row set: the "RowSet" whose "ActiveConnection" the
    dialog works on, and the "QueryComposer" it changes (one for the row set's command, filter
    and order is made when none is given). */
class ComposerDialog : public ODialogServiceBase
{
public:
    static constexpr sal_Int32 PROPERTY_ID_QUERYCOMPOSER = 100;
    static constexpr sal_Int32 PROPERTY_ID_ROWSET = 101;

protected:
    explicit ComposerDialog(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~ComposerDialog() override;

    Dialog* makeDialog(Window* pParent) final;
    virtual Dialog* makeComposerDialog(
        Window* pParent, const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const std::vector<orv::Reference<com::tav::quor::beans::XPropertySet>>& rColumns) = 0;
    /** The composer behind "QueryComposer"; none when it is no composer of this office. */
    rtl::Reference<dataaccess::OSingleSelectQueryComposer> composer() const;

    orv::Reference<com::tav::quor::qdb::XSingleSelectQueryAnalyzer> m_xComposer;
    orv::Reference<com::tav::quor::beans::XPropertySet> m_xRowSet;
};

/** "com.tav.quor.qdb.FilterDialog": OK sets the composer's filter and HAVING clause. */
class RowsetFilterDialog : public ComposerDialog
{
public:
    explicit RowsetFilterDialog(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
        : ComposerDialog(xORB)
    {
    }
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }
    orv::Sequence<sal_Int8> getImplementationId() override;

protected:
    Dialog* makeComposerDialog(
        Window* pParent, const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const std::vector<orv::Reference<com::tav::quor::beans::XPropertySet>>& rColumns) override;
    void executedDialog(sal_Int16 nResult) override;
};

/** "com.tav.quor.qdb.OrderDialog": OK sets the composer's order; Cancel puts back the order it
    had when the dialog opened. */
class RowsetOrderDialog : public ComposerDialog
{
public:
    explicit RowsetOrderDialog(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB)
        : ComposerDialog(xORB)
    {
    }
    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    Create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }
    orv::Sequence<sal_Int8> getImplementationId() override;

protected:
    Dialog* makeComposerDialog(
        Window* pParent, const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
        const std::vector<orv::Reference<com::tav::quor::beans::XPropertySet>>& rColumns) override;
    void executedDialog(sal_Int16 nResult) override;

private:
    rtl::OUString m_sOriginalOrder;
};

} // namespace dared
