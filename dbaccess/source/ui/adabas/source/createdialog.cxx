// The executable dialog service "com.tav.quor.qdb.AdabasCreationDialog": the caller hands it
// the driver's catalog creator, executes it, and reads the new database's name, users,
// passwords and cache size from its properties.

#include <adabasui/newdbdlg.hxx>

#include <office/componentlibrary.hxx>

#include <basetools/resmgr.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <cppo/factory.hxx>
#include <cppo/typeprovider.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <osl/mutex.hxx>
#include <uitools/genericorvdialog.hxx>

#include <memory>

namespace adabasui
{

namespace lang = com::tav::quor::lang;
namespace PropertyAttribute = com::tav::quor::beans::PropertyAttribute;

namespace
{

// Every live dialog component is a client of the module's resources; the manager lives from
// the first client to the last.
osl::Mutex s_aModuleMutex;
// Read and written only under s_aModuleMutex, together with s_pResMgr.
sal_Int32 s_nClients = 0;
std::unique_ptr<ResMgr> s_pResMgr;

// Creates the manager on first use. The reference stays valid only while a client is alive, so a
// caller has to be a client itself or be owned by one; the mutex covers the creation, not the
// later use.
ResMgr& moduleResources()
{
    osl::MutexGuard aGuard(s_aModuleMutex);
    if (!s_pResMgr)
        s_pResMgr.reset(ResMgr::CreateResMgr("adabasui"));
    return *s_pResMgr;
}

// Ties the manager's life to the object that derives from it, by counting in the constructor and
// the destructor.
class OModuleResourceClient
{
public:
    OModuleResourceClient()
    {
        osl::MutexGuard aGuard(s_aModuleMutex);
        ++s_nClients;
    }
    ~OModuleResourceClient()
    {
        osl::MutexGuard aGuard(s_aModuleMutex);
        // The pointer may still be null here, if no client ever opened its window; reset() then
        // does nothing. A client that comes after the last one has gone gets a new manager.
        if (--s_nClients == 0)
            s_pResMgr.reset();
    }
};

rtl::OUString implementationName()
{
    return rtl::OUString(u"org.lumivex.comp.adabasui.AdabasCreateDialog");
}

orv::Sequence<rtl::OUString> serviceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdb.AdabasCreationDialog")};
}

} // namespace

// CreateCatalog has to be set before the dialog is executed. The other properties are results,
// filled in by executedDialog() after a successful creation. As a resource client, the component
// keeps the manager alive that its window refers to.
class OAdabasCreateDialog : public qvt::OGenericOrvDialog, public OModuleResourceClient
{
public:
    OAdabasCreateDialog()
    {
        const sal_Int32 nTransient = PropertyAttribute::TRANSIENT;
        // Each property is bound to the address of its member, so the type passed along must be
        // that of the member, and each handle from 3 to 9 may be used once only. TRANSIENT marks
        // values that are not to be stored, which matters for the passwords.
        registerProperty(u"CreateCatalog", 3, nTransient, &m_xCreateCatalog,
                         orv::typeOf<orv::Reference<qdbcxapi::XCreateCatalog>>());
        registerProperty(u"DatabaseName", 4, nTransient, &m_sDatabaseName,
                         orv::typeOf<rtl::OUString>());
        registerProperty(u"ControlUser", 5, nTransient, &m_sControlUser,
                         orv::typeOf<rtl::OUString>());
        registerProperty(u"ControlPassword", 6, nTransient, &m_sControlPassword,
                         orv::typeOf<rtl::OUString>());
        registerProperty(u"User", 7, nTransient, &m_sUser, orv::typeOf<rtl::OUString>());
        registerProperty(u"Password", 8, nTransient, &m_sPassword, orv::typeOf<rtl::OUString>());
        registerProperty(u"CacheSize", 9, nTransient, &m_nCacheSize, orv::typeOf<sal_Int32>());
    }

    rtl::OUString getImplementationName() override { return implementationName(); }
    bool supportsService(const rtl::OUString& rName) override { return rName == serviceNames()[0]; }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override { return serviceNames(); }
    orv::Sequence<sal_Int8> getImplementationId() override
    {
        // One id serves all instances of the class; it is created on the first call.
        static const cppo::OImplementationId s_aId;
        return s_aId.getImplementationId();
    }
    orv::Reference<com::tav::quor::beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return createPropertySetInfo(getInfoHelper());
    }
    // Builds the property table on the first call and keeps it. A property registered after that
    // would not appear in it, so registration belongs in the constructor.
    cppo::IPropertyArrayHelper& getInfoHelper() override
    {
        osl::MutexGuard aGuard(m_aMutex);
        if (!m_pArray)
        {
            orv::Sequence<com::tav::quor::beans::Property> aProps;
            describeProperties(aProps);
            m_pArray = std::make_unique<cppo::OPropertyArrayHelper>(aProps);
        }
        return *m_pArray;
    }

protected:
    Dialog* createDialogWindow(Window* pParent) override
    {
        // Without a catalog creator the window would have nothing to hand to its creator thread,
        // so execution fails here, before a window exists.
        if (!m_xCreateCatalog.is())
            throw com::tav::quor::qdbc::SQLException(
                rtl::OUString(), orv::Reference<orv::XInterface>(), rtl::OUString(), 0, orv::Any());
        m_pWindow = new OAdabasNewDbDlg(pParent, moduleResources(), m_xCreateCatalog);
        return m_pWindow;
    }

    // Copies the results out of the window, which must therefore still exist. With any result but
    // 1 the properties keep the values they had before.
    void executedDialog(sal_Int16 nResult) override
    {
        if (!mpDialog || nResult != 1)
            return;
        m_sDatabaseName = m_pWindow->GetControl<Edit>(OAdabasNewDbDlg::ED_DBNAME)->GetText();
        m_sControlUser = m_pWindow->GetControl<Edit>(OAdabasNewDbDlg::ED_CONUSR)->GetText();
        // The passwords come from the state because no edit field holds them. They are
        // upper-cased, and the control password equals the user's if none was entered for it.
        m_sControlPassword = m_pWindow->GetState().getControlPassword();
        m_sUser = m_pWindow->GetControl<Edit>(OAdabasNewDbDlg::ED_USR)->GetText();
        m_sPassword = m_pWindow->GetState().getUserPassword();
        // The field's value is wider than sal_Int32. The cast loses nothing because the window
        // limits the field to 0x7FFFFFFF.
        m_nCacheSize = sal_Int32(
            m_pWindow->GetControl<NumericField>(OAdabasNewDbDlg::NF_CACHE_SIZE)->GetValue());
    }

private:
    OAdabasNewDbDlg* m_pWindow = nullptr; // the base's mpDialog, as its own class
    std::unique_ptr<cppo::OPropertyArrayHelper> m_pArray;
    orv::Reference<qdbcxapi::XCreateCatalog> m_xCreateCatalog;
    rtl::OUString m_sDatabaseName;
    rtl::OUString m_sControlUser;
    rtl::OUString m_sControlPassword;
    rtl::OUString m_sUser;
    rtl::OUString m_sPassword;
    sal_Int32 m_nCacheSize = 0;
};

} // namespace adabasui

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;

// A component that implements several interfaces contains more than one XInterface base, so the
// conversion has to name one path; it goes through XExecutableDialog.
orv::Reference<orv::XInterface> createDialog(const orv::Reference<lang::XMultiServiceFactory>&)
{
    return static_cast<com::tav::quor::ui::dialogs::XExecutableDialog*>(
        new adabasui::OAdabasCreateDialog());
}

} // namespace

// With createSingleFactory each request for the service gets a new dialog object, so callers do
// not share property values.
OFFICE_SERVICE_MANAGER_COMPONENT_LIBRARY(COMPONENT_ENVIRONMENT_MSCI, adabasui::implementationName,
                                         adabasui::serviceNames, cppo::createSingleFactory,
                                         createDialog)
