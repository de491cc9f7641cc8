// The base of controllers that work on one object of one data source through one connection.
#include <controller/singledoccontroller.hxx>

#include <controller/dataview.hxx>
#include <awtbridge/orvhelper.hxx>
#include <cppo/exception.hxx>
#include <misc/dbuitools.hxx>
#include <misc/dbustrings.hxx>

#include <com/tav/quor/document/XEmbeddedScripts.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XUntitledNumbers.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/qdb/XDocumentDataSource.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>
#include <dataaccess/datasource.hxx>
#include <dbcommon/dbtools.hxx>
#include <guikit/dialog.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace dared
{

namespace container = com::tav::quor::container;
namespace document = com::tav::quor::document;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
namespace util = com::tav::quor::util;
using rtl::OUString;

// Runs a design window around one connection. impl_initialize takes the data source and connection
// from the arguments or opens a connection itself, initializeConnection and reconnect fill the
// fields derived from it, and disconnect, reconnect and dispose let it go. A flag records whether
// the controller opened the connection, and only such a connection is disposed or closed here.
// When the connection goes away, disposing either reconnects or drops it, depending on the
// suspended state. Untitled numbers come from a table shared by all controllers until a model is
// attached. Undo and redo, the title and the error chain are served alongside.
OSingleDocumentController::OSingleDocumentController(
    const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : OSingleDocumentControllerBase(xORB)
{
}

// The container is looked up on every query for this type, so the answer can change with the data
// source. Other types go straight to the base.
orv::Any OSingleDocumentController::queryInterface(const orv::Type& rType)
{
    if (rType == orv::typeOf<document::XScriptInvocationContext>() && !getScriptContainer().is())
        return orv::Any();
    return OSingleDocumentControllerBase::queryInterface(rType);
}

// Filters by the same condition as queryInterface, so the listed types and the queryable ones
// agree.
orv::Sequence<orv::Type> OSingleDocumentController::getTypes()
{
    const orv::Sequence<orv::Type> aTypes = OSingleDocumentControllerBase::getTypes();
    return getScriptContainer().is()
               ? aTypes
               : TypesWithout(aTypes, orv::typeOf<document::XScriptInvocationContext>());
}

orv::Reference<document::XEmbeddedScripts> OSingleDocumentController::getScriptContainer()
{
    osl::MutexGuard aGuard(getMutex());
    return orv::Reference<document::XEmbeddedScripts>(getDatabaseDocument(), orv::QUERY);
}

// A missing data source, one without XDocumentDataSource and a document without XModel all end in
// an empty reference, so callers must test the result.
orv::Reference<frame::XModel> OSingleDocumentController::getDatabaseDocument() const
{
    const orv::Reference<qdb::XDocumentDataSource> xSource(m_xDataSource, orv::QUERY);
    return orv::Reference<frame::XModel>(xSource.is() ? xSource->getDatabaseDocument() : nullptr,
                                         orv::QUERY);
}

namespace
{
// The untitled numbers the designs of each data source hold.
struct UntitledNumbers
{
    // Guards aLeased. It is not recursive, so neither the lease nor the release method may be
    // called while it is held.
    std::mutex aMutex;
    // The key is the bare address of the data source and keeps nothing alive. A set is erased with
    // its last number, so no entry lingers for an address that may later belong to another object.
    std::map<const void*, std::set<sal_Int32>> aLeased;
};
UntitledNumbers& untitledNumbers()
{
    // One table for all controllers, created at first use; numbers must be unique across windows,
    // not within one.
    static UntitledNumbers s_aNumbers;
    return s_aNumbers;
}
} // namespace

// Covers a controller that goes without dispose; after dispose this does nothing, since the key is
// already null.
OSingleDocumentController::~OSingleDocumentController()
{
    releaseNumberOfDataSource();
}

void OSingleDocumentController::leaseNumberOfDataSource()
{
    // Queried as XInterface so that the same data source gives the same address whichever
    // interface it was reached through.
    const void* pKey = orv::Reference<orv::XInterface>(m_xDataSource, orv::QUERY).get();
    if (pKey == m_pNumberedBy && pKey)
        return;
    // Must come before m_nStartNumber is reset, because the release erases that very number from
    // the old set. It also takes the mutex itself, so it has to run before the lock below.
    releaseNumberOfDataSource();
    m_nStartNumber = 1;
    if (!pKey)
        return;
    UntitledNumbers& rNumbers = untitledNumbers();
    std::lock_guard aGuard(rNumbers.aMutex);
    std::set<sal_Int32>& rLeased = rNumbers.aLeased[pKey];
    // Takes the first gap: with 1, 2 and 4 leased, the count stops at 3. A new data source has an
    // empty set and gives 1.
    while (rLeased.count(m_nStartNumber))
        ++m_nStartNumber;
    rLeased.insert(m_nStartNumber);
    m_pNumberedBy = pKey;
}

// Can be called repeatedly: without a key it returns at once. m_nStartNumber keeps its value, only
// the claim on it ends.
void OSingleDocumentController::releaseNumberOfDataSource()
{
    if (!m_pNumberedBy)
        return;
    UntitledNumbers& rNumbers = untitledNumbers();
    std::lock_guard aGuard(rNumbers.aMutex);
    const auto it = rNumbers.aLeased.find(m_pNumberedBy);
    if (it != rNumbers.aLeased.end())
    {
        it->second.erase(m_nStartNumber);
        if (it->second.empty())
            rNumbers.aLeased.erase(it);
    }
    m_pNumberedBy = nullptr;
}

void OSingleDocumentController::impl_initialize()
{
    OGenericOrvController::impl_initialize();
    const comphelper::NamedValueCollection& rArguments = getInitParams();

    // The drivers' connections know no data source of their own, so the one a window was
    // opened for comes with the arguments.
    orv::Reference<qdbc::XDataSource> xDataSource;
    OUString sDataSourceName;
    rArguments.get(u"DataSource", xDataSource);
    // The DataSource object wins; the name is read only when there is none, and it needs a
    // database context to be resolved.
    if (!xDataSource.is() && rArguments.get(u"DataSourceName", sDataSourceName) &&
        getDatabaseContext())
    {
        try
        {
            xDataSource = getDatabaseContext()->getByName(sDataSourceName).get();
        }
        catch (const orv::Exception&)
        {
            // An unknown name leaves the controller without a data source.
            cppo::logDroppedException();
        }
    }
    if (xDataSource.is())
    {
        m_xDataSource = xDataSource;
        // The name the data source reports itself is preferred; the one from the arguments only
        // fills in when that is empty.
        if (auto* pSource = dynamic_cast<dataaccess::ODataSource*>(xDataSource.get()))
            m_sDataSourceName = pSource->getName();
        if (m_sDataSourceName.isEmpty())
            m_sDataSourceName = sDataSourceName;
    }

    orv::Reference<qdbc::XConnection> xConnection;
    rArguments.get(u"ActiveConnection", xConnection);
    // A model of a database document (a report) works over the document's connection.
    if (!xConnection.is())
        dbtools::isEmbeddedInDatabase(getModel(), xConnection);
    // A given or embedded connection is used first and may replace m_xDataSource with its own
    // parent. Only if none came of it is a new one opened, without asking the user.
    if (xConnection.is())
        initializeConnection(xConnection);
    if (!isConnected())
        reconnect(false);
    // Needed for a connection opened by reconnect, which leases no number. If initializeConnection
    // has already leased one for the same data source, the call returns early.
    if (m_bNotAttached && m_xDataSource.is())
        leaseNumberOfDataSource();
    // Initialization succeeds only with a connection; a window without one is refused by this
    // exception.
    if (!isConnected())
        throw lang::IllegalArgumentException(OUString(), orv::Reference<orv::XInterface>(), 0);
}

// Takes a connection that belongs to someone else: it is marked as not owned, so letting go of it
// later only drops the reference.
void OSingleDocumentController::initializeConnection(
    const orv::Reference<qdbc::XConnection>& xConnection)
{
    if (isConnected())
        disconnect();
    // Set first, because getMetaData and the lines after it read m_xConnection.
    m_xConnection = xConnection;
    m_bOwnsConnection = false;
    m_xMetaData = getMetaData();
    m_aVizMetaData = dbtools::DatabaseMetaData(m_xConnection);
    startConnectionListening(m_xConnection);
    try
    {
        orv::Reference<qdbc::XDataSource> xParent(dbtools::getDataSource(m_xConnection),
                                                  orv::QUERY);
        // A connection that knows no data source keeps the one found from the arguments.
        if (xParent.is())
            m_xDataSource = xParent;
        if (m_bNotAttached)
            leaseNumberOfDataSource();
        // the data source's own formats only: a connection without them gets no formatter
        m_xFormatter = CreateConnectionNumberFormatter(m_xConnection, getORB(), false);
    }
    catch (const orv::Exception&)
    {
        // What was found so far stays.
        cppo::logDroppedException();
    }
}

// Asks the connection anew on each call and does not read m_xMetaData; empty when not connected or
// when the call throws.
orv::Reference<qdbc::XDatabaseMetaData> OSingleDocumentController::getMetaData() const
{
    try
    {
        if (m_xConnection.is())
            return m_xConnection->getMetaData();
    }
    catch (const orv::Exception&)
    {
        // A connection that cannot describe itself has no metadata.
        cppo::logDroppedException();
    }
    return {};
}

void OSingleDocumentController::releaseConnection()
{
    orv::Reference<qdbc::XConnection> xConnection = m_xConnection;
    // The member and the ownership flag are cleared before the connection is disposed, so a
    // notification arriving meanwhile finds no connection and cannot dispose it again.
    m_xConnection.clear();
    const bool bOwned = m_bOwnsConnection;
    m_bOwnsConnection = false;
    if (bOwned && xConnection.is())
    {
        orv::Reference<lang::XComponent> xComponent(xConnection, orv::QUERY);
        try
        {
            if (xComponent.is())
                xComponent->dispose();
            else
                xConnection->close();
        }
        catch (const orv::Exception&)
        {
            // A connection that fails to close is gone for the controller all the same.
            cppo::logDroppedException();
        }
    }
}

void OSingleDocumentController::disconnect()
{
    // Listening ends first; otherwise disposing an owned connection below could come back to this
    // controller as a lost connection.
    stopConnectionListening(m_xConnection);
    m_xMetaData.clear();
    m_aVizMetaData = dbtools::DatabaseMetaData();
    releaseConnection();
    InvalidateAll();
}

void OSingleDocumentController::reconnect(bool bUI)
{
    stopConnectionListening(m_xConnection);
    m_xMetaData.clear();
    m_aVizMetaData = dbtools::DatabaseMetaData();
    releaseConnection();

    if (bUI)
    {
        QueryBox aQuery(getView(), WB_YES_NO | WB_DEF_YES, ModuleResString(QUERY_CONNECTION_LOST));
        if (aQuery.Execute() != RET_YES)
        {
            // The user declined: the old connection is already gone, so the controller stays
            // disconnected and the features must show it.
            InvalidateAll();
            return;
        }
    }

    m_xConnection = connect(m_xDataSource, nullptr);
    // Opened here, so the controller must dispose it; a failed attempt leaves nothing to own.
    m_bOwnsConnection = m_xConnection.is();
    m_xMetaData = getMetaData();
    m_aVizMetaData = dbtools::DatabaseMetaData(m_xConnection);
    // The formats of the data source connected to, as for a connection given to the window.
    if (m_xConnection.is())
        m_xFormatter = CreateConnectionNumberFormatter(m_xConnection, getORB(), false);
    InvalidateAll();
}

void OSingleDocumentController::losingConnection()
{
    reconnect(true);
}

bool OSingleDocumentController::ensureConnected(bool bUI)
{
    if (!isConnected())
        reconnect(bUI);
    return isConnected();
}

void OSingleDocumentController::connectionLostMessage() const
{
    // Over the document's window, not over a frame of it that may be hidden.
    Window* pParent = ZAVOrvHelper::GetWindow(getTopMostContainerWindow());
    if (!pParent && getView())
        pParent = getView()->GetParent();
    InfoBox(pParent, ModuleResString(STR_CONNECTION_LOST)).Execute();
}

void OSingleDocumentController::disposing(const lang::EventObject& rSource)
{
    // Compared as XInterface, since the event source is an interface of the object and only that
    // type identifies it reliably.
    const orv::Reference<orv::XInterface> xConnection(m_xConnection, orv::QUERY);
    if (xConnection.is() && rSource.Source == xConnection)
    {
        // A live window tries to get a new connection and asks the user; a suspended or disposed
        // one only lets go.
        if (!m_bSuspended && !isDisposed())
            losingConnection();
        else
        {
            // Its owner disposed it already; it must not be disposed a second time.
            m_bOwnsConnection = false;
            disconnect();
        }
        return;
    }
    OGenericOrvController::disposing(rSource);
}

void OSingleDocumentController::dispose()
{
    if (isDisposed())
        return;
    OGenericOrvController::dispose();
    // Must run while m_xDataSource still holds the object, as the table knows it only by address.
    releaseNumberOfDataSource();
    m_aUndoManager.Clear();
    disconnect();
    attachFrame(orv::Reference<frame::XFrame>());
    m_xDataSource.clear();
}

bool OSingleDocumentController::runsDialog() const
{
    const Dialog* pDialog = Dialog::GetExecuting();
    return pDialog && getView() && getView()->IsWindowOrChild(pDialog);
}

bool OSingleDocumentController::suspend(bool bSuspend)
{
    // A refusal returns before m_bSuspended changes, so the window goes on as if never asked.
    if (bSuspend && runsDialog())
        return false;
    m_bSuspended = bSuspend;
    // A connection lost during suspension was dropped without a question; the question is made up
    // for here. Resuming returns true even if the user declines.
    if (!bSuspend && !isConnected())
        reconnect(true);
    return true;
}

// A model that hands out no numbers leaves the start number at 1.
void OSingleDocumentController::leaseStartNumber(const orv::Reference<frame::XModel>& xModel)
{
    m_nStartNumber = 1;
    orv::Reference<frame::XUntitledNumbers> xNumbers(xModel, orv::QUERY);
    if (xNumbers.is())
        m_nStartNumber = xNumbers->leaseNumber(static_cast<frame::XController*>(this));
}

bool OSingleDocumentController::attachModel(const orv::Reference<frame::XModel>& xModel)
{
    if (!xModel.is() || !OGenericOrvController::attachModel(xModel))
        return false;
    // From here on the model provides the number, so a later initializeConnection leases none from
    // the shared table.
    m_bNotAttached = false;
    if (m_nStartNumber == 1)
        releaseNumberForComponent();
    // Has to precede leaseStartNumber, which overwrites m_nStartNumber. If this design held 2 and
    // the model gave 5, releasing afterwards would erase 5 and leave 2 taken.
    releaseNumberOfDataSource();
    leaseStartNumber(xModel);
    return true;
}

OUString OSingleDocumentController::getTitle()
{
    osl::MutexGuard aGuard(getMutex());
    if (hasExternalTitle())
        return impl_getTitleHelper_throw()->getTitle();
    OUString sTitle;
    // The document's title comes first, then one made from the data source. With "Sales" as that
    // title and "Table1" as the private one, the result is "Sales : Table1"; an empty first part
    // also drops the separator.
    if (orv::Reference<frame::XTitle> xDocumentTitle(getPrivateModel(), orv::QUERY);
        xDocumentTitle.is())
        sTitle = xDocumentTitle->getTitle();
    else
        sTitle = GetDocumentTitle(m_xDataSource);
    if (!sTitle.isEmpty())
        sTitle += u" : ";
    return sTitle + getPrivateTitle();
}

bool OSingleDocumentController::Construct(Window* pParent)
{
    if (getView())
        getView()->enableSeparator(true);
    return OGenericOrvController::Construct(pParent);
}

// Also called with an unchanged flag, as every new undo action does; the title and the save
// commands are refreshed regardless.
void OSingleDocumentController::setModified(bool bModified)
{
    m_bModified = bModified;
    // A save may have named the object.
    tellTitleIfChanged();
    InvalidateFeature(ID_SAVE);
    if (isFeatureSupported(ID_SAVE_AS))
        InvalidateFeature(ID_SAVE_AS);
}

void OSingleDocumentController::addUndoActionAndInvalidate(QfxUndoAction* pAction)
{
    m_aUndoManager.AddUndoAction(pAction, false);
    setModified(true);
    InvalidateFeature(ID_UNDO);
    InvalidateFeature(ID_REDO);
}

void OSingleDocumentController::describeSupportedFeatures()
{
    OGenericOrvController::describeSupportedFeatures();
    implDescribeSupportedFeature(".orv:CloseDoc", ID_CLOSE_WIN, 3);
    implDescribeSupportedFeature(".orv:DBNewDatabase", ID_NEW_DATABASE, 3);
}

FeatureState OSingleDocumentController::GetState(sal_uInt16 nId) const
{
    FeatureState aState;
    aState.bEnabled = true;
    switch (nId)
    {
    case ID_CLOSE_WIN:
    case ID_NEW_DATABASE:
        break;
    case ID_UNDO:
        aState.bEnabled = m_bEditable && m_aUndoManager.GetUndoActionCount() != 0;
        // The action's comment is fetched only when there is an action; a read-only design
        // disables the command even with actions on the stack.
        if (aState.bEnabled)
            aState.sTitle =
                ModuleResString(STR_UNDO_COLON) + u" " + m_aUndoManager.GetUndoActionComment();
        break;
    case ID_REDO:
        aState.bEnabled = m_bEditable && m_aUndoManager.GetRedoActionCount() != 0;
        if (aState.bEnabled)
            aState.sTitle =
                ModuleResString(STR_REDO_COLON) + u" " + m_aUndoManager.GetRedoActionComment();
        break;
    default:
        // Replaces the whole state, including the enabled flag preset above, so the base decides
        // alone on other commands.
        aState = OGenericOrvController::GetState(nId);
    }
    return aState;
}

void OSingleDocumentController::Execute(
    sal_uInt16 nId, const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs)
{
    // Closing and the wizard return early and skip the InvalidateFeature at the end. Undo and redo
    // each refresh the other command here and their own there, since one step changes both stacks.
    switch (nId)
    {
    case ID_CLOSE_WIN:
        closeTask();
        return;
    case ID_NEW_DATABASE:
        runDatabaseWizard();
        return;
    case ID_UNDO:
        m_aUndoManager.Undo();
        InvalidateFeature(ID_REDO);
        break;
    case ID_REDO:
        m_aUndoManager.Redo();
        InvalidateFeature(ID_UNDO);
        break;
    default:
        OGenericOrvController::Execute(nId, rArgs);
        break;
    }
    InvalidateFeature(nId);
}

void OSingleDocumentController::runDatabaseWizard()
{
    // A designer's window opens in a task frame that serves no commands of its own: the wizard
    // is started here, over the designer's window.
    try
    {
        const orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xWizard(
            getORB()->createInstance(u"com.tav.quor.qdb.DatabaseWizardDialog"), orv::QUERY);
        if (!xWizard.is())
            return;
        // Without XInitialization the wizard still runs, only without being told its parent
        // window.
        if (const orv::Reference<com::tav::quor::lang::XInitialization> xInit(xWizard, orv::QUERY);
            xInit.is())
            xInit->initialize({orv::Any(com::tav::quor::beans::PropertyValue(
                u"ParentWindow", 0, orv::Any(getTopMostContainerWindow()),
                com::tav::quor::beans::PropertyState_DIRECT_VALUE))});
        xWizard->execute();
        if (const orv::Reference<com::tav::quor::lang::XComponent> xComponent(xWizard, orv::QUERY);
            xComponent.is())
            xComponent->dispose();
    }
    catch (const orv::Exception&)
    {
        // A wizard that cannot be had or that fails leaves the designer as it was.
        cppo::logDroppedException();
    }
}

// Adds to the chain rather than replacing it, so several errors can be collected before
// displayError; clearError must be called to start a new chain.
void OSingleDocumentController::appendError(const OUString& rErrorMessage,
                                            dbtools::StandardSQLState eSQLState,
                                            sal_Int32 nErrorCode)
{
    m_aCurrentError.append(dbtools::SQLExceptionInfo::TYPE::SQLException, rErrorMessage,
                           OUString::createFromAscii(dbtools::getStandardSQLStateAscii(eSQLState)),
                           nErrorCode);
}

void OSingleDocumentController::clearError()
{
    m_aCurrentError = dbtools::SQLExceptionInfo();
}

// Showing the errors does not clear them here.
void OSingleDocumentController::displayError()
{
    showError(m_aCurrentError);
}

} // namespace dared
