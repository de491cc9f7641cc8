// The module's executable dialog services: arguments and properties taken, the dialog made for
// the parent window, and the message box, direct SQL and administration dialogs behind them.
#include <dlg/dlgservices.hxx>
#include <dlg/tablefilter.hxx>
#include <dlg/adabasadmin.hxx>

#include <dlg/advancedsettings.hxx>
#include <dlg/dbadmindlg.hxx>
#include <dlg/dbtypewiz.hxx>
#include <dlg/dbwiz.hxx>
#include <dlg/directsql.hxx>
#include <dlg/queryfilter.hxx>
#include <dlg/queryorder.hxx>
#include <dlg/textconnection.hxx>
#include <dlg/useradmin.hxx>
#include <dlg/sqlmessage.hxx>
#include <misc/dbuitools.hxx>
#include <misc/dsconnector.hxx>
#include <misc/moduledbu.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <cppo/exception.hxx>
#include <cppo/typeprovider.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/querycomposer.hxx>
#include <dbcommon/sqlexceptioninfo.hxx>
#include <osl/mutex.hxx>

namespace dared
{

namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

namespace
{

// Makes the module's dialogs available as services. The base's initialize keeps the parent window
// and passes other arguments to implInitialize; createDialogWindow then asks makeDialog for the
// window. Administration services share an item set and a database context through
// makeAdminDialog, and the row set services share a composer and columns through
// makeComposerDialog. Where a result has to be carried back or undone, executedDialog does it
// after the run. A dialog must be destroyed before the item set or composer it works on, so the
// destructors of those services destroy it themselves.
constexpr sal_uInt32 STR_CONNECTION_FAILED = 19587;

/** The name and value of a property value or named value; false for anything else. */
bool namedArgument(const orv::Any& rArgument, OUString& rName, orv::Any& rValue)
{
    // Callers may pack an argument in either structure, so both are tried. When neither fits,
    // rName and rValue keep what the caller put in them.
    beans::PropertyValue aProperty;
    beans::NamedValue aNamed;
    if (rArgument >>= aProperty)
    {
        rName = aProperty.Name;
        rValue = aProperty.Value;
        return true;
    }
    if (rArgument >>= aNamed)
    {
        rName = aNamed.Name;
        rValue = aNamed.Value;
        return true;
    }
    return false;
}

/** The database context of the service factory's component context; none without one. */
std::unique_ptr<dataaccess::ODatabaseContext>
contextOf(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    // The result may be null, and the callers pass it on as a null pointer instead of failing
    // here.
    const orv::Reference<orv::XComponentContext> xContext = componentContextOf(xORB);
    return xContext.is() ? std::make_unique<dataaccess::ODatabaseContext>(xContext) : nullptr;
}

/** The connection interface of an argument's value; empty for anything else. */
orv::Reference<qdbc::XConnection> connectionOf(const orv::Any& rValue)
{
    // Extracted as the plain base interface first and then queried, so the argument may carry the
    // connection under another of its interfaces. A failed extraction leaves xInterface empty.
    orv::Reference<orv::XInterface> xInterface;
    rValue >>= xInterface;
    return orv::Reference<qdbc::XConnection>(xInterface, orv::QUERY);
}

} // namespace

// ---- the shared base --------------------------------------------------------------------------

ODialogServiceBase::ODialogServiceBase(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : m_xORB(xORB)
{
    // Keeps the module's resources in use for the life of the service; the destructor gives them
    // back.
    RegisterResourceModuleClient();
}

ODialogServiceBase::~ODialogServiceBase()
{
    // The dialog goes while the module's resources are still there.
    destroyDialog();
    RevokeResourceModuleClient();
}

orv::Reference<beans::XPropertySetInfo> ODialogServiceBase::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

cppo::IPropertyArrayHelper& ODialogServiceBase::getInfoHelper()
{
    // Built on the first request and not in the constructor, because derived constructors register
    // their properties after this base is complete. The array is then kept, so a property
    // registered after that first request would not appear in it.
    osl::MutexGuard aGuard(m_aMutex);
    if (!m_pArray)
    {
        orv::Sequence<beans::Property> aProps;
        describeProperties(aProps);
        m_pArray = std::make_unique<cppo::OPropertyArrayHelper>(aProps);
    }
    return *m_pArray;
}

bool ODialogServiceBase::supportsService(const OUString& rName)
{
    for (const OUString& rSupported : getSupportedServiceNames())
        if (rSupported == rName)
            return true;
    return false;
}

// Arguments are handled one at a time, in their order. ParentWindow is consumed here for all
// services and does not reach implInitialize; if it comes twice, the later one counts. The lock
// covers only the write of m_pParent, not the calls to implInitialize.
void ODialogServiceBase::initialize(const orv::Sequence<orv::Any>& aArguments)
{
    for (const orv::Any& rArgument : aArguments)
    {
        OUString aName;
        orv::Any aValue;
        if (namedArgument(rArgument, aName, aValue) && aName == u"ParentWindow")
        {
            orv::Reference<awt::XWindow> xWindow;
            aValue >>= xWindow;
            osl::MutexGuard aGuard(m_aMutex);
            m_pParent = ZAVOrvHelper::GetWindow(xWindow);
            continue;
        }
        implInitialize(rArgument);
    }
}

void ODialogServiceBase::implInitialize(const orv::Any& rArgument)
{
    // The generic dialog expects a sequence, so the single argument is wrapped in one of length 1.
    OGenericOrvDialog::initialize(orv::Sequence<orv::Any>(&rArgument, 1));
}

Dialog* ODialogServiceBase::createDialogWindow(Window* pParent)
{
    // A parent given for this call wins over the one from initialize. Both may be null, so
    // makeDialog has to accept a null parent.
    return makeDialog(pParent ? pParent : m_pParent);
}

// ---- the direct SQL dialog --------------------------------------------------------------------

ODirectSQLDialog::ODirectSQLDialog(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ODialogServiceBase(xORB)
{
}

OUString ODirectSQLDialog::getImplementationName_Static()
{
    return u"com.tav.quor.comp.qdb.DirectSQLDialog";
}

orv::Sequence<OUString> ODirectSQLDialog::getSupportedServiceNames_Static()
{
    return {OUString(u"org.lumivex.comp.vov.DirectSqlDialog")};
}

orv::Reference<orv::XInterface>
ODirectSQLDialog::Create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    // The cast picks one interface base through which the object is returned as XInterface. The
    // returned reference takes ownership of the new object.
    return static_cast<com::tav::quor::ui::dialogs::XExecutableDialog*>(new ODirectSQLDialog(xORB));
}

orv::Sequence<sal_Int8> ODirectSQLDialog::getImplementationId()
{
    // The static is created once, on the first call, so all instances of this class report the
    // same id, distinct from the ids of the other services.
    static const cppo::OImplementationId s_aId;
    return s_aId.getImplementationId();
}

// A recognised name is consumed even when its value has the wrong type, but the effect differs: an
// InitialSelection that is no string keeps the earlier one, while an ActiveConnection that is no
// connection clears the earlier one. Unknown arguments go on to the base.
void ODirectSQLDialog::implInitialize(const orv::Any& rArgument)
{
    OUString aName;
    orv::Any aValue;
    if (namedArgument(rArgument, aName, aValue))
    {
        if (aName == u"InitialSelection")
        {
            OUString aSource;
            if (aValue >>= aSource)
                m_sInitialSelection = aSource;
            return;
        }
        if (aName == u"ActiveConnection")
        {
            m_xActiveConnection = connectionOf(aValue);
            return;
        }
    }
    ODialogServiceBase::implInitialize(rArgument);
}

// A connection from the caller is used directly and the data source name is then ignored.
// Otherwise the name in m_sInitialSelection is connected first, which may ask the user for input
// over pParent. Without a connection no dialog is made: the error is shown here and null is
// returned.
Dialog* ODirectSQLDialog::makeDialog(Window* pParent)
{
    orv::Reference<qdbc::XConnection> xConnection = m_xActiveConnection;
    if (xConnection.is())
        return new DirectSQLDialog(pParent, xConnection);
    dbtools::SQLExceptionInfo aError;
    try
    {
        // The context is needed only while connecting. It is declared before the connector that
        // uses it, so it is destroyed after it.
        const std::unique_ptr<dataaccess::ODatabaseContext> pContext = contextOf(m_xORB);
        const ODataSourceConnectHelper aConnector(m_xORB, pParent, OUString(), pContext.get());
        xConnection = aConnector.connect(m_sInitialSelection, &aError);
    }
    catch (const orv::Exception& e)
    {
        // Replaces whatever the connector had put into aError, so the exception's message is the
        // one shown.
        aError = qdbc::SQLException(e.Message, nullptr, OUString(), 0, orv::Any());
    }
    if (xConnection.is())
        return new DirectSQLDialog(pParent, xConnection);
    // The connector keeps quiet about a name it does not know: the user learns it here.
    if (!aError.isValid())
        aError = qdbc::SQLException(
            ModuleResString(STR_CONNECTION_FAILED).replaceFirst(u"$name$", m_sInitialSelection),
            nullptr, OUString(), 0, orv::Any());
    ShowSQLError(aError, pParent);
    return nullptr;
}

// ---- the SQL message box ----------------------------------------------------------------------

OSQLMessageDialog::OSQLMessageDialog(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ODialogServiceBase(xORB)
{
    const sal_Int32 nTransient = beans::PropertyAttribute::TRANSIENT;
    // Registered as possibly void because no exception is set at first; makeDialog tests for that
    // with hasValue. The container works on the members through the pointers passed, so the type
    // given must match the member.
    registerMayBeVoidProperty(u"SQLException", PROPERTY_ID_SQLEXCEPTION,
                              nTransient | beans::PropertyAttribute::MAYBEVOID, &m_aException,
                              orv::typeOf<qdbc::SQLException>());
    registerProperty(u"HelpURL", PROPERTY_ID_HELP_URL, nTransient, &m_sHelpURL,
                     orv::typeOf<OUString>());
}

OUString OSQLMessageDialog::getImplementationName_Static()
{
    return u"org.lumivex.comp.vov.OSQLMessageDialog";
}

orv::Sequence<OUString> OSQLMessageDialog::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.ErrorMessageDialog")};
}

orv::Reference<orv::XInterface>
OSQLMessageDialog::Create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    return static_cast<com::tav::quor::ui::dialogs::XExecutableDialog*>(
        new OSQLMessageDialog(xORB));
}

orv::Sequence<sal_Int8> OSQLMessageDialog::getImplementationId()
{
    static const cppo::OImplementationId s_aId;
    return s_aId.getImplementationId();
}

// The exception property is checked by content instead of by the registered type: what
// SQLExceptionInfo does not recognise as an SQL error is refused with an IllegalArgumentException,
// and m_aException stays as it was. An accepted value is kept whole, with the type it came in.
bool OSQLMessageDialog::convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue,
                                                 sal_Int32 nHandle, const orv::Any& rValue)
{
    if (nHandle != PROPERTY_ID_SQLEXCEPTION)
        return ODialogServiceBase::convertFastPropertyValue(rConvertedValue, rOldValue, nHandle,
                                                            rValue);
    if (!dbtools::SQLExceptionInfo(rValue).isValid())
        throw lang::IllegalArgumentException(OUString(), orv::Reference<orv::XInterface>(), 0);
    rOldValue = m_aException;
    rConvertedValue = rValue;
    return true;
}

Dialog* OSQLMessageDialog::makeDialog(Window* pParent)
{
    if (m_aException.hasValue())
        return new OSQLMessageBox(pParent, dbtools::SQLExceptionInfo(m_aException),
                                  WB_OK | WB_DEF_OK, m_sHelpURL);
    // Run without an exception set, the box still appears, built on an empty SQLException. The
    // help URL is left out in this case, even if one was set.
    return new OSQLMessageBox(pParent, dbtools::SQLExceptionInfo(orv::Any(qdbc::SQLException())),
                              WB_OK | WB_DEF_OK, OUString());
}

// ---- the administration dialogs --------------------------------------------------------------

ODatabaseAdministrationDialog::ODatabaseAdministrationDialog(
    const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ODialogServiceBase(xORB), m_pTypes(std::make_unique<dataaccess::ODsnTypeCollection>()),
      m_aItems(makeAdminItemSet(m_pTypes.get()))
{
    dataaccess::ODsnTypeCollection::initUserDriverTypes(xORB);
}

// Calling destroyDialog only in the base destructor would be too late: by then this class's
// members are gone and the item set is freed, while the dialog still refers to it. The later call
// from the base finds the dialog already destroyed.
ODatabaseAdministrationDialog::~ODatabaseAdministrationDialog()
{
    // The dialog works on the item set: it goes first.
    destroyDialog();
    freeAdminItemSet(m_aItems);
    m_xActiveConnection.clear();
}

void ODatabaseAdministrationDialog::implInitialize(const orv::Any& rArgument)
{
    OUString aName;
    orv::Any aValue;
    if (namedArgument(rArgument, aName, aValue))
    {
        if (aName == u"InitialSelection")
        {
            // Kept as it came, without a type check, unlike the string of the direct SQL service.
            // Each dialog that receives it decides how to read it.
            m_aInitialSelection = aValue;
            return;
        }
        if (aName == u"ActiveConnection")
        {
            m_xActiveConnection = connectionOf(aValue);
            return;
        }
    }
    ODialogServiceBase::implInitialize(rArgument);
}

Dialog* ODatabaseAdministrationDialog::makeDialog(Window* pParent)
{
    // Made on the first run and kept for later ones, since the dialog holds a plain pointer to it.
    // If none could be made, the next run tries again.
    if (!m_pContext)
        m_pContext = contextOf(m_xORB);
    return makeAdminDialog(pParent, *m_aItems.pSet, m_pContext.get());
}

OUString ODataSourcePropertyDialog::getImplementationName_Static()
{
    return u"org.lumivex.comp.vov.ODatasourceAdministrationDialog";
}

orv::Sequence<OUString> ODataSourcePropertyDialog::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.DatasourceAdministrationDialog")};
}

Dialog* ODataSourcePropertyDialog::makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                                                   dataaccess::ODatabaseContext* pContext)
{
    auto* pDialog = new ODbAdminDialog(pParent, rItems, m_xORB, pContext);
    // This dialog is told its data source after construction, and only when one was given. The
    // other administration dialogs that use the selection take it in their constructor.
    if (m_aInitialSelection.hasValue())
        pDialog->showDataSource(m_aInitialSelection);
    return pDialog;
}

OUString OAdvancedSettingsDialog::getImplementationName_Static()
{
    return u"org.lumivex.comp.vov.OAdvancedSettingsDialog";
}

orv::Sequence<OUString> OAdvancedSettingsDialog::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.AdvancedDatabaseSettingsDialog")};
}

Dialog* OAdvancedSettingsDialog::makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                                                 dataaccess::ODatabaseContext* pContext)
{
    // The selection is passed even when no value was given, so the dialog has to cope with an
    // empty one.
    return new AdvancedSettingsDialog(pParent, rItems, m_xORB, pContext, m_aInitialSelection);
}

OUString ODBTypeWizDialog::getImplementationName_Static()
{
    return u"org.lumivex.comp.vov.ODBTypeWizDialog";
}

orv::Sequence<OUString> ODBTypeWizDialog::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.DataSourceTypeChangeDialog")};
}

Dialog* ODBTypeWizDialog::makeAdminDialog(Window* pParent, QfxItemSet&,
                                          dataaccess::ODatabaseContext* pContext)
{
    // The wizard keeps a set of its own.
    return new ODbTypeWizDialog(pParent, m_xORB, pContext, m_aInitialSelection);
}

ODBTypeWizDialogSetup::ODBTypeWizDialogSetup(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : OAdministrationService(xORB)
{
    const sal_Int32 nTransient = beans::PropertyAttribute::TRANSIENT;
    // Both flags are results as much as settings: executedDialog overwrites them after a
    // successful run, and the caller reads there what the user chose in the wizard.
    registerProperty(u"OpenDatabase", PROPERTY_ID_OPEN_DATABASE, nTransient, &m_bOpenDatabase,
                     orv::typeOf<bool>());
    registerProperty(u"StartTableWizard", PROPERTY_ID_START_TABLE_WIZARD, nTransient,
                     &m_bStartTableWizard, orv::typeOf<bool>());
}

OUString ODBTypeWizDialogSetup::getImplementationName_Static()
{
    return u"org.lumivex.comp.vov.ODBTypeWizDialogSetup";
}

orv::Sequence<OUString> ODBTypeWizDialogSetup::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.DatabaseWizardDialog")};
}

// An InitialSelection argument has no effect on this service: the wizard gets an empty string in
// its place.
Dialog* ODBTypeWizDialogSetup::makeAdminDialog(Window* pParent, QfxItemSet&,
                                               dataaccess::ODatabaseContext* pContext)
{
    // The wizard keeps a set of its own; a new document goes where the user types.
    return new ODbTypeWizDialogSetup(pParent, m_xORB, pContext, OUString());
}

// Two outcomes lead to a document being loaded. If the wizard ends with anything but RET_OK, the
// existing document the user picked is passed on for loading. With RET_OK the new database is
// loaded if the user asked for it to be opened. The two flags change only in the second case and
// otherwise keep their earlier values.
void ODBTypeWizDialogSetup::executedDialog(sal_Int16 nResult)
{
    // Null when the current dialog is missing or of another type; nothing is loaded or copied
    // then.
    const auto* pWizard = dynamic_cast<const dared::ODbTypeWizDialogSetup*>(mpDialog);
    if (pWizard && nResult != RET_OK)
        // an existing document chosen instead of a new one: the caller gets cancel
        ODbTypeWizDialogSetup::loadDocumentLater(m_xORB, pWizard->documentToOpen());
    if (nResult != RET_OK || !pWizard)
        return;
    m_bOpenDatabase = pWizard->openAfterCreation();
    m_bStartTableWizard = pWizard->startTableWizard();
    // The windows that run the service (File > New > Database of every module) have no
    // database document to show the new one in: it opens as a document chosen to open does.
    if (m_bOpenDatabase)
        ODbTypeWizDialogSetup::loadDocumentLater(m_xORB, pWizard->documentUrl());
}

OUString OTableFilterDialog::getImplementationName_Static()
{
    return u"org.lumivex.comp.vov.OTableFilterDialog";
}

orv::Sequence<OUString> OTableFilterDialog::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.TableFilterDialog")};
}

Dialog* OTableFilterDialog::makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                                            dataaccess::ODatabaseContext* pContext)
{
    return new OTableSubscriptionDialog(pParent, rItems, m_xORB, pContext, m_aInitialSelection);
}

OUString OAdabasSettingsDialog::getImplementationName_Static()
{
    return u"org.lumivex.comp.vov.OAdabasSettingsDialog";
}

orv::Sequence<OUString> OAdabasSettingsDialog::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.AdabasAdministrationDialog")};
}

Dialog* OAdabasSettingsDialog::makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                                               dataaccess::ODatabaseContext* pContext)
{
    return new OAdabasStatPageDlg(pParent, rItems, m_xORB, pContext, m_aInitialSelection);
}

OUString OUserSettingsDialog::getImplementationName_Static()
{
    return u"org.lumivex.comp.vov.OUserSettingsDialog";
}

orv::Sequence<OUString> OUserSettingsDialog::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.UserAdministrationDialog")};
}

Dialog* OUserSettingsDialog::makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                                             dataaccess::ODatabaseContext* pContext)
{
    // The one administration dialog here that also receives the caller's connection; the reference
    // is empty when none was passed.
    return new OUserAdminDlg(pParent, rItems, m_xORB, pContext, m_aInitialSelection,
                             m_xActiveConnection);
}

// ---- the text connection settings ------------------------------------------------------------

OTextConnectionSettingsDialog::OTextConnectionSettingsDialog(
    const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : OAdministrationService(xORB)
{
    // Ties a property name and handle to the item that stores its value. bFlag selects the
    // property type: boolean for the header line, string for the rest, including the character
    // set.
    struct Binding
    {
        const char16_t* pName;
        sal_Int32 nHandle;
        sal_uInt16 nItem;
        bool bFlag;
    };
    static constexpr Binding aBindings[] = {
        {u"HeaderLine", 136, AdminItem::HeaderLine, true},
        {u"FieldDelimiter", 137, AdminItem::FieldDelimiter, false},
        {u"StringDelimiter", 138, AdminItem::StringDelimiter, false},
        {u"DecimalDelimiter", 139, AdminItem::DecimalDelimiter, false},
        {u"ThousandDelimiter", 140, AdminItem::ThousandDelimiter, false},
        {u"CharSet", 141, AdminItem::CharSet, false},
    };
    for (const Binding& b : aBindings)
    {
        // The value lives in the item: the container's own copy is never read.
        registerPropertyNoMember(b.pName, b.nHandle, beans::PropertyAttribute::TRANSIENT,
                                 b.bFlag ? orv::typeOf<bool>() : orv::typeOf<OUString>(),
                                 b.bFlag ? orv::Any(false) : orv::Any(OUString()));
        // Stored under the same handle as the property, because the three overrides below find the
        // storage by it. The storages refer to the base's item set; as members of this class they
        // are destroyed before the base destructor frees that set.
        m_aStorages[b.nHandle] = std::make_unique<SetItemPropertyStorage>(items(), b.nItem);
    }
}

OTextConnectionSettingsDialog::~OTextConnectionSettingsDialog() = default;

OUString OTextConnectionSettingsDialog::getImplementationName_Static()
{
    return u"com.tav.quor.comp.dbaccess.OTextConnectionSettingsDialog";
}

orv::Sequence<OUString> OTextConnectionSettingsDialog::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.TextConnectionSettings")};
}

// For a property kept in an item, the old value comes from the item set, so it includes what a
// dialog has written there. The result is true even when the new value equals the old one. Handles
// without a storage take the base's usual conversion.
bool OTextConnectionSettingsDialog::convertFastPropertyValue(orv::Any& rConvertedValue,
                                                             orv::Any& rOldValue, sal_Int32 nHandle,
                                                             const orv::Any& rValue)
{
    const auto it = m_aStorages.find(nHandle);
    if (it == m_aStorages.end())
        return OAdministrationService::convertFastPropertyValue(rConvertedValue, rOldValue, nHandle,
                                                                rValue);
    rConvertedValue = rValue;
    it->second->readValue(rOldValue);
    return true;
}

// Must branch on m_aStorages just as getFastPropertyValue does; if only one of them did, a value
// written to the container would be read back from the item, or the reverse.
void OTextConnectionSettingsDialog::setFastPropertyValue_NoBroadcast(sal_Int32 nHandle,
                                                                     const orv::Any& rValue)
{
    const auto it = m_aStorages.find(nHandle);
    if (it == m_aStorages.end())
        OAdministrationService::setFastPropertyValue_NoBroadcast(nHandle, rValue);
    else
        it->second->writeValue(rValue);
}

void OTextConnectionSettingsDialog::getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const
{
    const auto it = m_aStorages.find(nHandle);
    if (it == m_aStorages.end())
        OAdministrationService::getFastPropertyValue(rValue, nHandle);
    else
        it->second->readValue(rValue);
}

Dialog* OTextConnectionSettingsDialog::makeAdminDialog(Window* pParent, QfxItemSet& rItems,
                                                       dataaccess::ODatabaseContext*)
{
    // The dialog gets the same item set that the property storages read and write, so both sides
    // share one copy of the values and no executedDialog is needed to move them. The database
    // context is not used.
    return new TextConnectionSettingsDialog(pParent, rItems);
}

// ---- the filter and sort dialogs of a row set ---------------------------------------------------

ComposerDialog::ComposerDialog(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ODialogServiceBase(xORB)
{
    const sal_Int32 nTransient = beans::PropertyAttribute::TRANSIENT;
    // The container reads and writes both members directly. A caller can set the composer, the row
    // set or both; makeDialog derives a missing composer from the row set.
    registerProperty(
        u"QueryComposer", PROPERTY_ID_QUERYCOMPOSER, nTransient, &m_xComposer,
        orv::typeOf<orv::Reference<com::tav::quor::qdb::XSingleSelectQueryAnalyzer>>());
    registerProperty(u"RowSet", PROPERTY_ID_ROWSET, nTransient, &m_xRowSet,
                     orv::typeOf<orv::Reference<beans::XPropertySet>>());
}

ComposerDialog::~ComposerDialog()
{
    // The dialog works on the composer: it goes first.
    destroyDialog();
}

// The dialogs need this module's own composer class, not just the interface. For another
// implementation the cast gives null, and makeDialog then makes no dialog even though the property
// is set.
rtl::Reference<dataaccess::OSingleSelectQueryComposer> ComposerDialog::composer() const
{
    return dynamic_cast<dataaccess::OSingleSelectQueryComposer*>(m_xComposer.get());
}

// Collects the three things a filter or sort dialog needs: a connection, a composer and the
// columns. The connection comes only from the row set, so without a row set no dialog is made,
// even when the caller has set a composer.
Dialog* ComposerDialog::makeDialog(Window* pParent)
{
    orv::Reference<qdbc::XConnection> xConnection;
    std::vector<orv::Reference<beans::XPropertySet>> aColumns;
    try
    {
        if (m_xRowSet.is())
            xConnection.set(m_xRowSet->getPropertyValue(u"ActiveConnection"), orv::QUERY);
        // A composer set by the caller is used with the filter and order it already has; the row
        // set's own clauses are then not read.
        if (xConnection.is() && !m_xComposer.is())
        {
            // A composer for what the row set would run: its command, filter and order.
            OUString aCommand, aFilter, aHaving, aOrder;
            sal_Int32 nType = 0;
            m_xRowSet->getPropertyValue(u"Command") >>= aCommand;
            m_xRowSet->getPropertyValue(u"CommandType") >>= nType;
            m_xRowSet->getPropertyValue(u"Filter") >>= aFilter;
            m_xRowSet->getPropertyValue(u"HavingClause") >>= aHaving;
            m_xRowSet->getPropertyValue(u"Order") >>= aOrder;
            rtl::Reference<dataaccess::OSingleSelectQueryComposer> xNew =
                new dataaccess::OSingleSelectQueryComposer(xConnection);
            xNew->setCommand(aCommand, nType);
            xNew->setFilter(aFilter);
            xNew->setHavingClause(aHaving);
            xNew->setOrder(aOrder);
            // Stored only after all clauses were accepted. If one of the calls above throws,
            // m_xComposer stays empty and no dialog is made. Once stored, it also serves later
            // runs, which do not read the row set's command again.
            m_xComposer = xNew.get();
        }
        // The row set's columns where it has any, else the composer's.
        const orv::Reference<qdbcx::XColumnsSupplier> xSupplier(m_xRowSet, orv::QUERY);
        const orv::Reference<container::XNameAccess> xRowSetColumns =
            xSupplier.is() ? xSupplier->getColumns() : nullptr;
        // Entries that do not offer a property set are skipped. If reading one throws, the columns
        // collected before it are kept and the dialog is made with those, provided the rest is
        // there.
        if (xRowSetColumns.is())
            for (const OUString& rName : xRowSetColumns->getElementNames())
                if (const orv::Reference<beans::XPropertySet> xColumn(
                        xRowSetColumns->getByName(rName), orv::QUERY);
                    xColumn.is())
                    aColumns.push_back(xColumn);
        // The composer's columns are a fallback for a row set that yields none, for example one
        // that has not been executed yet. They are not mixed with the row set's own.
        if (const rtl::Reference<dataaccess::OSingleSelectQueryComposer> xComposer = composer();
            xComposer.is() && aColumns.empty())
            if (const auto xColumns = xComposer->getColumns(); xColumns.is())
                aColumns = xColumns->get();
    }
    catch (const orv::Exception&)
    {
        // What was found so far is used.
        cppo::logDroppedException();
    }
    // All three are required. The checks stand after the handler, so they also cover what an
    // exception cut short, and makeComposerDialog can use the composer without testing it again.
    if (!xConnection.is() || aColumns.empty() || !composer().is())
        return nullptr;
    return makeComposerDialog(pParent, xConnection, aColumns);
}

OUString RowsetFilterDialog::getImplementationName_Static()
{
    return u"com.tav.quor.orv.comp.qdb.RowsetFilterDialog";
}

orv::Sequence<OUString> RowsetFilterDialog::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.FilterDialog")};
}

orv::Reference<orv::XInterface>
RowsetFilterDialog::Create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    return static_cast<com::tav::quor::ui::dialogs::XExecutableDialog*>(
        new RowsetFilterDialog(xORB));
}

orv::Sequence<sal_Int8> RowsetFilterDialog::getImplementationId()
{
    static const cppo::OImplementationId s_aId;
    return s_aId.getImplementationId();
}

Dialog* RowsetFilterDialog::makeComposerDialog(
    Window* pParent, const orv::Reference<qdbc::XConnection>& xConnection,
    const std::vector<orv::Reference<beans::XPropertySet>>& rColumns)
{
    return new DlgFilterCrit(pParent, m_xORB, xConnection, composer(), rColumns);
}

void RowsetFilterDialog::executedDialog(sal_Int16 nResult)
{
    // A result of 0 is cancel: the filter is not applied. With any other result the dialog writes
    // its conditions to the composer, from which the caller can read them.
    if (auto* pDialog = dynamic_cast<DlgFilterCrit*>(mpDialog); pDialog && nResult)
        pDialog->applyFilter();
}

OUString RowsetOrderDialog::getImplementationName_Static()
{
    return u"com.tav.quor.orv.comp.qdb.RowsetOrderDialog";
}

orv::Sequence<OUString> RowsetOrderDialog::getSupportedServiceNames_Static()
{
    return {OUString(u"com.tav.quor.qdb.OrderDialog")};
}

orv::Reference<orv::XInterface>
RowsetOrderDialog::Create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    return static_cast<com::tav::quor::ui::dialogs::XExecutableDialog*>(
        new RowsetOrderDialog(xORB));
}

orv::Sequence<sal_Int8> RowsetOrderDialog::getImplementationId()
{
    static const cppo::OImplementationId s_aId;
    return s_aId.getImplementationId();
}

Dialog* RowsetOrderDialog::makeComposerDialog(
    Window* pParent, const orv::Reference<qdbc::XConnection>& xConnection,
    const std::vector<orv::Reference<beans::XPropertySet>>& rColumns)
{
    // Remembered before the dialog is created, because the dialog works on the same composer and
    // can change its order while it is open. executedDialog needs this text to undo that.
    m_sOriginalOrder = composer()->getOrder();
    return new DlgOrderCrit(pParent, xConnection, composer(), rColumns);
}

// Unlike the filter service, cancel needs work here: the order saved in makeComposerDialog is put
// back. If it was "NAME ASC" at the start, the composer has "NAME ASC" again after a cancel,
// whatever was tried in between. A nonzero result applies the dialog's order instead.
void RowsetOrderDialog::executedDialog(sal_Int16 nResult)
{
    auto* pDialog = dynamic_cast<DlgOrderCrit*>(mpDialog);
    // Without an order dialog makeComposerDialog may not have run, so m_sOriginalOrder could be
    // empty or stale and must not be written back.
    if (!pDialog)
        return;
    if (nResult)
        pDialog->applyOrder();
    else if (const auto xComposer = composer(); xComposer.is())
        xComposer->setOrder(m_sOriginalOrder);
}

} // namespace dared
