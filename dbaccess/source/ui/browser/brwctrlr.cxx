// The grid browser controller: its row set and view, the row set's events, and the record and
// clipboard commands.
#include <browser/brwctrlr.hxx>

#include <browser/brwview.hxx>
#include <cppo/exception.hxx>
#include <misc/dbuitools.hxx>
#include <misc/moduledbu.hxx>
#include <dlg/paramdialog.hxx>
#include <dlg/queryfilter.hxx>
#include <dlg/queryorder.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/FocusEvent.hxx>
#include <com/tav/quor/awt/XFocusListener.hxx>
#include <com/tav/quor/awt/XTabControllerModel.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/form/XFormController.hxx>
#include <com/tav/quor/form/XFormControllerListener.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <cppo/interfacecontainer.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/form/XDatabaseParameterBroadcaster.hxx>
#include <com/tav/quor/form/XDatabaseParameterListener.hxx>
#include <com/tav/quor/container/XNameContainer.hxx>
#include <com/tav/quor/form/XFormComponent.hxx>
#include <com/tav/quor/form/XLoadListener.hxx>
#include <com/tav/quor/form/XLoadable.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdb/SQLErrorEvent.hxx>
#include <com/tav/quor/qdb/XSQLErrorBroadcaster.hxx>
#include <com/tav/quor/qdb/XSQLErrorListener.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>
#include <comphelper/stringconversion.hxx>
#include <cppo/implbase.hxx>
#include <dataaccess/rowset.hxx>
#include <dbcommon/dbexception.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <storagekit/exchange.hxx>

namespace dared
{

namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace form = com::tav::quor::form;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;

// How often the cell clipboard commands' states are refreshed while a cell is edited.
constexpr sal_uInt32 CLIPBOARD_STATE_DELAY_MS = 300;
namespace Privilege = com::tav::quor::qdbcx::Privilege;
using rtl::OUString;

namespace
{

// Hands the row set's property changes, parameter requests, errors and (for a form) its
// unloads and reloads to the controller while it lives.
class RowSetPropertyListener
    : public cppo::WeakImplHelper<beans::XPropertyChangeListener, form::XDatabaseParameterListener,
                                  qdb::XSQLErrorListener, form::XLoadListener>
{
public:
    // The pointer is not a counted reference, so the listener does not keep the controller alive.
    // The controller's dispose() must therefore call release_controller(), after which late events
    // are dropped.
    explicit RowSetPropertyListener(QbaXDataBrowserController* pController)
        : m_pController(pController)
    {
    }
    void propertyChange(const beans::PropertyChangeEvent& rEvent) override
    {
        if (m_pController)
            m_pController->propertyChange(rEvent);
    }
    bool approveParameter(const form::DatabaseParameterEvent& rEvent) override
    {
        // Once the controller has let go, requests are approved, so a finished listener does not
        // veto the row set's execution.
        return !m_pController || m_pController->approveParameter(rEvent);
    }
    void errorOccurred(const qdb::SQLErrorEvent& rEvent) override
    {
        if (m_pController)
            m_pController->sqlErrorOccured(rEvent.Reason);
    }
    // Nothing is needed after a first load, as loadOrReloadRowSet sets up composer, fields and
    // grid itself once load() returns.
    void loaded(const lang::EventObject&) override {}
    void unloading(const lang::EventObject&) override {}
    // Reported after the rows are gone, so the controller can drop the composer that belonged to
    // them.
    void unloaded(const lang::EventObject&) override
    {
        if (m_pController)
            m_pController->rowSetUnloaded();
    }
    void reloading(const lang::EventObject&) override {}
    void reloaded(const lang::EventObject&) override
    {
        if (m_pController)
            m_pController->InvalidateAll();
    }
    void disposing(const lang::EventObject&) override {}
    void release_controller() { m_pController = nullptr; }

private:
    QbaXDataBrowserController* m_pController;
};

// The properties the controller follows, in the order it registers for them.
constexpr const char16_t* LISTENED_PROPERTIES[] = {u"IsNew",         u"IsModified", u"RowCount",
                                                   u"ActiveCommand", u"Order",      u"Filter",
                                                   u"HavingClause",  u"ApplyFilter"};

// Counts nested form actions, so that an error is remembered for the outermost one.
class FormErrorHelper
{
public:
    // Only the outermost action clears the flag. applyComposerFilter raises the level to 1 and the
    // load inside it to 2; the inner helper leaves the flag alone, so an error met while the
    // properties were set still makes that load count as failed.
    FormErrorHelper(sal_Int32& rLevel, bool& rErrorOccured) : m_rLevel(rLevel)
    {
        if (m_rLevel == 0)
            rErrorOccured = false;
        ++m_rLevel;
    }
    // The flag is left as it is on the way out, so code after the scope can still read it.
    ~FormErrorHelper() { --m_rLevel; }

private:
    sal_Int32& m_rLevel;
};

} // namespace

// The browser as the controller of its form: the grid is the form's one control; the form
// counts as active while the focus is in the grid.
class QbaXDataBrowserController::FormControllerImpl
    : public cppo::WeakAggImplHelper<form::XFormController, frame::XFrameActionListener,
                                     awt::XFocusListener>
{
public:
    // The listener container shares the controller's mutex. The plain reference to the owner holds
    // because the owner's destructor lets go of this aggregate.
    explicit FormControllerImpl(QbaXDataBrowserController& rOwner)
        : m_rOwner(rOwner), m_aActivateListeners(rOwner.getMutex())
    {
    }

    // XTabController
    void setModel(const orv::Reference<awt::XTabControllerModel>&) override {}
    // A form is itself the tab controller model; a row set without that interface gives an empty
    // reference.
    orv::Reference<awt::XTabControllerModel> getModel() override
    {
        return orv::Reference<awt::XTabControllerModel>(m_rOwner.m_xRowSet, orv::QUERY);
    }
    void setContainer(const orv::Reference<awt::XControlContainer>&) override {}
    orv::Reference<awt::XControlContainer> getContainer() override
    {
        OrvDataBrowserView* pView = m_rOwner.getBrowserView();
        return pView ? pView->getControlContainer() : orv::Reference<awt::XControlContainer>();
    }
    // The sequence holds the grid control or, without a view, nothing, so callers do not meet an
    // empty reference inside it.
    orv::Sequence<orv::Reference<awt::XControl>> getControls() override
    {
        const orv::Reference<awt::XControl> xGrid = getCurrentControl();
        if (!xGrid.is())
            return {};
        return {xGrid};
    }
    void autoTabOrder() override {}
    void activateTabOrder() override {}
    void activateFirst() override
    {
        if (QbaGridControl* pGrid = m_rOwner.getGridWindow())
            pGrid->ActivateCell();
    }
    void activateLast() override { activateFirst(); }
    // XFormController
    orv::Reference<awt::XControl> getCurrentControl() override
    {
        OrvDataBrowserView* pView = m_rOwner.getBrowserView();
        return pView ? orv::Reference<awt::XControl>(pView->getGridControl().get())
                     : orv::Reference<awt::XControl>();
    }
    void addActivateListener(const orv::Reference<form::XFormControllerListener>& x) override
    {
        m_aActivateListeners.addInterface(x);
    }
    void removeActivateListener(const orv::Reference<form::XFormControllerListener>& x) override
    {
        m_aActivateListeners.removeInterface(x);
    }
    // XFrameActionListener
    void frameAction(const frame::FrameActionEvent&) override {}
    // XFocusListener: the focus in the grid activates the form; leaving the grid's windows
    // deactivates it and commits the cell being edited.
    void focusGained(const awt::FocusEvent&) override
    {
        notifyActivation(&form::XFormControllerListener::formActivated);
    }
    void focusLost(const awt::FocusEvent& rEvent) override
    {
        // Without a known next window nothing happens: the form stays active and the cell stays in
        // edit.
        QbaGridControl* pGrid = m_rOwner.getGridWindow();
        if (!pGrid || !rEvent.NextFocus.is())
            return;
        const Window* pNext =
            ZAVOrvHelper::GetWindow(orv::Reference<awt::XWindow>(rEvent.NextFocus, orv::QUERY));
        // Focus that moves to the grid or one of its child windows, such as a cell's editor, does
        // not count as leaving. A next window that GetWindow cannot resolve gives null and does
        // count.
        if (pNext && pGrid->IsWindowOrChild(pNext))
            return;
        notifyActivation(&form::XFormControllerListener::formDeactivated);
        m_rOwner.commitActiveCell();
    }
    void disposing(const lang::EventObject&) override {}

    // The listeners hear of the controller as the source, not of this aggregate, which to the
    // outside is part of the controller.
    void dispose() { m_aActivateListeners.disposeAndClear(lang::EventObject(m_rOwner.xSelf())); }

private:
    // Both activation events go through here and differ only in the listener method passed in.
    void notifyActivation(void (form::XFormControllerListener::*pMethod)(const lang::EventObject&))
    {
        m_aActivateListeners.notifyEach(pMethod, lang::EventObject(m_rOwner.xSelf()));
    }

    QbaXDataBrowserController& m_rOwner;
    cppo::OInterfaceContainerHelper m_aActivateListeners;
};

QbaXDataBrowserController::QbaXDataBrowserController(
    const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : OGenericOrvController(xORB)
{
    // The resource module is registered before the first ModuleResString and revoked last in the
    // destructor. The two titles are loaded once here because getStateImpl hands them out at each
    // state request.
    RegisterResourceModuleClient();
    m_aSaveRecordTitle = ModuleResString(STR_SAVE_RECORD_TITLE);
    m_aUndoRecordTitle = ModuleResString(STR_UNDO_RECORD_TITLE);
    // The aggregate takes the controller as delegator: the count is held up meanwhile, or the
    // delegator's weak reference would end the controller under construction.
    osl_atomic_increment(&m_refCount);
    {
        m_pFormControllerImpl = new FormControllerImpl(*this);
        m_xFormControllerAggregate = m_pFormControllerImpl;
        m_xFormControllerAggregate->setDelegator(xSelf());
    }
    osl_atomic_decrement(&m_refCount);
}

QbaXDataBrowserController::~QbaXDataBrowserController()
{
    // The aggregate's own count ends it once it has no delegator.
    m_xFormControllerAggregate->setDelegator({});
    m_xFormControllerAggregate.clear();
    RevokeResourceModuleClient();
}

// OWeakObject is named as the one path to XInterface, which gives the controller a single identity
// for event sources and comparisons.
orv::Reference<orv::XInterface> QbaXDataBrowserController::xSelf()
{
    return static_cast<cppo::OWeakObject*>(this);
}

orv::Any QbaXDataBrowserController::queryInterface(const orv::Type& rType)
{
    // The controller's own interfaces come first; the aggregate is asked only for a type the base
    // class does not have.
    orv::Any aRet = OGenericOrvController::queryInterface(rType);
    if (aRet.hasValue() || !m_xFormControllerAggregate.is())
        return aRet;
    // Only what the aggregate adds: the rest of it (its aggregation, its own identity) stays
    // its own.
    if (rType == orv::typeOf<orv::Reference<form::XFormController>>() ||
        rType == orv::typeOf<orv::Reference<awt::XTabController>>() ||
        rType == orv::typeOf<orv::Reference<awt::XFocusListener>>())
        return m_xFormControllerAggregate->queryAggregation(rType);
    return aRet;
}

// The three types added here are the ones queryInterface passes to the aggregate, so the two lists
// have to change together.
orv::Sequence<orv::Type> QbaXDataBrowserController::getTypes()
{
    orv::Sequence<orv::Type> aTypes = OGenericOrvController::getTypes();
    const sal_Int32 nOwn = aTypes.getLength();
    aTypes.realloc(nOwn + 3);
    aTypes[nOwn] = orv::typeOf<orv::Reference<form::XFormController>>();
    aTypes[nOwn + 1] = orv::typeOf<orv::Reference<awt::XTabController>>();
    aTypes[nOwn + 2] = orv::typeOf<orv::Reference<awt::XFocusListener>>();
    return aTypes;
}

void QbaXDataBrowserController::startFrameListening(const orv::Reference<frame::XFrame>& xFrame)
{
    OGenericOrvController::startFrameListening(xFrame);
    // The form controller listens to the frame beside the controller itself. stopFrameListening
    // undoes both registrations and needs the same frame.
    if (xFrame.is() && m_pFormControllerImpl)
        xFrame->addFrameActionListener(
            orv::Reference<frame::XFrameActionListener>(m_pFormControllerImpl));
}

void QbaXDataBrowserController::stopFrameListening(const orv::Reference<frame::XFrame>& xFrame)
{
    OGenericOrvController::stopFrameListening(xFrame);
    if (xFrame.is() && m_pFormControllerImpl)
        xFrame->removeFrameActionListener(
            orv::Reference<frame::XFrameActionListener>(m_pFormControllerImpl));
}

// The static cast relies on Construct, which sets an OrvDataBrowserView. A subclass that set a
// view of another type would break each caller. Before Construct and after dispose() the result is
// null.
OrvDataBrowserView* QbaXDataBrowserController::getBrowserView() const
{
    return static_cast<OrvDataBrowserView*>(getView());
}

// A null result is normal before the view exists and after dispose(), so the commands test it and
// do nothing or report themselves disabled.
QbaGridControl* QbaXDataBrowserController::getGridWindow() const
{
    OrvDataBrowserView* pView = getBrowserView();
    return pView ? pView->getGridWindow() : nullptr;
}

orv::Reference<qdbc::XRowSet> QbaXDataBrowserController::createRowSetComponent()
{
    // Construct and the loading code ask the result for its interfaces instead of relying on this
    // class, which lets them work with a form as well as with a plain row set.
    return new dataaccess::ORowSet;
}

bool QbaXDataBrowserController::Construct(Window* pParent)
{
    // The steps build on each other: row set, grid model, view with grid, base class, listeners
    // and last the load. A row set that cannot be made or prepared ends it before a view exists.
    m_xRowSet = createRowSetComponent();
    m_xRowSetProps.set(m_xRowSet, orv::QUERY);
    if (!m_xRowSet.is() || !prepareRowSet(m_xRowSet))
        return false;

    m_xGridModel = new FmGridModel;
    m_xGridModel->setParent(m_xRowSet);
    m_xGridModel->setPropertyValue(u"Border", orv::Any(sal_Int16(2)));
    // A form keeps the grid among its components (which makes it the grid's parent); a plain
    // row set holds none.
    if (const orv::Reference<container::XNameContainer> xComponents{m_xRowSet, orv::QUERY};
        xComponents.is())
        xComponents->insertByName(
            ModuleResString(STR_GRID_MODEL_NAME),
            orv::Any(orv::Reference<form::XFormComponent>(m_xGridModel.get())));
    // The controller takes charge of the view through setView; dispose() detaches and deletes it.
    auto* pView = new OrvDataBrowserView(pParent, *this, getORB());
    setView(pView);
    pView->ConstructGrid(m_xGridModel.get());
    QbaGridControl* pGrid = pView->getGridWindow();
    // The three handlers capture the controller. They live in the grid, which goes with the view
    // that dispose() deletes, so they must not be handed to anything that lives longer.
    pGrid->setModifyHdl([this] { modified(); });
    pGrid->setConfirmDeleteHdl(
        [this]
        {
            // "No" is the default button, so pressing Enter by habit keeps the rows. Only an
            // explicit "Yes" lets the grid delete.
            QueryBox aQuery(getView(), WB_YES_NO | WB_DEF_NO,
                            ModuleResString(STR_QUERY_DELETE_ROWS));
            return aQuery.Execute() == RET_YES;
        });
    pGrid->setErrorHdl([this](const qdbc::SQLException& e) { errorOccured(e); });

    if (!OGenericOrvController::Construct(pParent))
        return false;
    pGrid->attachGridListener(this);
    if (const orv::Reference<awt::XWindow> xGridWindow = ZAVOrvHelper::GetInterface(pGrid);
        xGridWindow.is())
        xGridWindow->addFocusListener(orv::Reference<awt::XFocusListener>(m_pFormControllerImpl));
    // The timer is only set up here; editing a cell or activating the frame starts it.
    m_aClipboardStateTimer.SetTimeout(CLIPBOARD_STATE_DELAY_MS);
    m_aClipboardStateTimer.SetTimeoutHdl(LINK(this, QbaXDataBrowserController, OnClipboardTimer));
    m_xClipboardListener = new TransferableClipboardListener(
        LINK(this, QbaXDataBrowserController, OnClipboardChanged));
    m_xClipboardListener->AddRemoveListener(getView(), true);

    // The listener is registered before the first load, so that the parameter requests, errors and
    // property changes of that load already reach the controller.
    rtl::Reference<RowSetPropertyListener> xListener = new RowSetPropertyListener(this);
    m_xRowSetListener = xListener.get();
    listenToRowSet(true);
    return loadRowSetAtStart();
}

void QbaXDataBrowserController::listenToRowSetErrors(bool bListen)
{
    // Both interfaces are optional: a row set that does not broadcast errors is passed over, and
    // its failures arrive as exceptions instead.
    const orv::Reference<qdb::XSQLErrorBroadcaster> xErrors(m_xRowSet, orv::QUERY);
    const orv::Reference<qdb::XSQLErrorListener> xErrorListener(m_xRowSetListener, orv::QUERY);
    if (!xErrors.is() || !xErrorListener.is())
        return;
    if (bListen)
        xErrors->addSQLErrorListener(xErrorListener);
    else
        xErrors->removeSQLErrorListener(xErrorListener);
}

void QbaXDataBrowserController::listenToRowSet(bool bListen)
{
    // One method adds and removes, so each registration has its counterpart. It needs
    // m_xRowSetListener both times, which is why dispose() calls it before clearing that
    // reference.
    if (!m_xRowSetListener.is())
        return;
    if (m_xRowSetProps.is())
        for (const char16_t* pName : LISTENED_PROPERTIES)
        {
            if (bListen)
                m_xRowSetProps->addPropertyChangeListener(OUString(pName), m_xRowSetListener);
            else
                m_xRowSetProps->removePropertyChangeListener(OUString(pName), m_xRowSetListener);
        }
    listenToRowSetErrors(bListen);
    const orv::Reference<form::XLoadable> xLoadable(m_xRowSet, orv::QUERY);
    const orv::Reference<form::XLoadListener> xLoadListener(m_xRowSetListener, orv::QUERY);
    if (xLoadable.is() && bListen)
        xLoadable->addLoadListener(xLoadListener);
    else if (xLoadable.is())
        xLoadable->removeLoadListener(xLoadListener);
    const orv::Reference<form::XDatabaseParameterBroadcaster> xParameters(m_xRowSet, orv::QUERY);
    const orv::Reference<form::XDatabaseParameterListener> xListener(m_xRowSetListener, orv::QUERY);
    // The parameter part stands last, so this early return skips nothing else. A further
    // registration belongs above it.
    if (!xParameters.is())
        return;
    if (bListen)
        xParameters->addParameterListener(xListener);
    else
        xParameters->removeParameterListener(xListener);
}

void QbaXDataBrowserController::dispose()
{
    // A second call returns at once; the steps below rely on members that the first call clears.
    if (isDisposed())
        return;
    // The listener is taken off while it and the row set still exist. Its pointer to the
    // controller is cut next, for the case that something else still holds the listener and sends
    // it an event.
    listenToRowSet(false);
    if (auto* pListener = static_cast<RowSetPropertyListener*>(m_xRowSetListener.get()))
        pListener->release_controller();
    m_xRowSetListener.clear();
    m_aClipboardStateTimer.Stop();
    // The callback is cleared before the listener is removed from the window, so a clipboard
    // change in between no longer reaches the controller. The view must still exist for the
    // removal.
    if (m_xClipboardListener.is())
    {
        m_xClipboardListener->ClearCallbackLink();
        m_xClipboardListener->AddRemoveListener(getView(), false);
        m_xClipboardListener.clear();
    }
    if (QbaGridControl* pGrid = getGridWindow())
    {
        // The grid gives up its listener and its data source before the row set is closed further
        // down, so it does not read from a closed cursor.
        pGrid->attachGridListener(nullptr);
        pGrid->setDataSource({});
        if (const orv::Reference<awt::XWindow> xGridWindow = ZAVOrvHelper::GetInterface(pGrid);
            xGridWindow.is())
            xGridWindow->removeFocusListener(
                orv::Reference<awt::XFocusListener>(m_pFormControllerImpl));
    }
    m_pFormControllerImpl->dispose();
    OGenericOrvController::dispose();
    // A row set that is a component (a form adapter) is disposed, which lets go of what it
    // stands in for; any other is closed.
    if (const orv::Reference<lang::XComponent> xComponent{m_xRowSet, orv::QUERY}; xComponent.is())
        xComponent->dispose();
    else if (const orv::Reference<qdbc::XCloseable> xClose{m_xRowSet, orv::QUERY}; xClose.is())
    {
        try
        {
            xClose->close();
        }
        catch (const qdbc::SQLException&)
        {
            // The rows are no longer shown; a cursor that fails to close loses nothing.
            cppo::logDroppedException();
        }
    }
    // The composer goes with the row set it was built for; m_xParser being null is what the sort
    // and filter commands test.
    m_xRowSet.clear();
    m_xRowSetProps.clear();
    m_xParser.clear();
    // The view is detached before it is deleted, so getView() and getGridWindow() give null to
    // anything called during the deletion. The grid model is released after the view that shows
    // it.
    ODataView* pView = getView();
    setView(nullptr);
    delete pView;
    m_xGridModel.clear();
}

bool QbaXDataBrowserController::suspend(bool)
{
    // Closing waits for the record: Cancel in the question or a save that fails gives false and
    // keeps the window open; "No" drops the changes and lets it close.
    return storeModifiedRecord(true);
}

bool QbaXDataBrowserController::loadRowSetAtStart()
{
    // The result of the load is not passed on. An SQL error has been shown by then and a refused
    // parameter needs no message, so Construct succeeds and the browser opens without rows.
    loadOrReloadRowSet();
    return true;
}

void QbaXDataBrowserController::onLoadFailure()
{
    InvalidateAll();
}

void QbaXDataBrowserController::rowSetUnloaded()
{
    InvalidateAll();
    // The composer described the statement of the load that just ended. Without it sorting and
    // filtering are disabled until onRowSetLoaded makes another.
    m_xParser.clear();
}

void QbaXDataBrowserController::sqlErrorOccured(const orv::Any& rReason)
{
    // Reasons that carry no SQL error are not shown, but inside a counted action they still mark
    // it as failed. That is how a form's load reports an error without throwing.
    const dbtools::SQLExceptionInfo aInfo(rReason);
    if (aInfo.isValid())
    {
        SolarMutexGuard aGuard;
        showError(aInfo);
    }
    if (m_nFormActionNestingLevel > 0)
        m_bErrorOccured = true;
}

void QbaXDataBrowserController::errorOccured(const qdbc::SQLException& rError)
{
    // The flag is touched only inside a counted action; elsewhere nobody reads it before the next
    // outermost action clears it.
    if (m_nFormActionNestingLevel > 0)
        m_bErrorOccured = true;
    showError(dbtools::SQLExceptionInfo(rError));
}

bool QbaXDataBrowserController::loadOrReloadRowSet()
{
    // True means that the rows, the composer and the bound fields are all from this load. False
    // leaves it to the caller to restore old settings or refresh the commands.
    if (!m_xRowSet.is())
        return false;
    FormErrorHelper aHelper(m_nFormActionNestingLevel, m_bErrorOccured);
    // Cleared before each load, set by approveParameter while the load runs, and read afterwards
    // both in the handler below and in restoreAfterFailedReload.
    m_bLoadCanceled = false;
    // A form is loaded or reloaded as a form, so its load listeners hear of it; a plain row
    // set runs its command.
    const orv::Reference<form::XLoadable> xLoadable(m_xRowSet, orv::QUERY);
    try
    {
        if (!xLoadable.is())
            m_xRowSet->execute();
        else if (xLoadable->isLoaded())
            xLoadable->reload();
        else
            xLoadable->load();
    }
    catch (const qdbc::SQLException& e)
    {
        // A refused parameter entry ends the load without a message.
        if (!m_bLoadCanceled)
            errorOccured(e);
        return false;
    }
    // A form can fail without an exception: it may stay unloaded, or its error may have come
    // through the listener and set m_bErrorOccured. Either counts as a failure.
    if ((xLoadable.is() && !xLoadable->isLoaded()) || m_bErrorOccured)
        return false;
    // The composer and the fields must be renewed before the commands are asked for their states,
    // since sorting and filtering depend on both.
    onRowSetLoaded();
    InvalidateAll();
    return true;
}

// The composer starts from the statement the row set ran and follows its filter and order
// from then on (a statement run without escape processing gets none); the bound fields
// describe the row set's columns.
void QbaXDataBrowserController::onRowSetLoaded()
{
    // The old composer goes first, so that a load without escape processing, without a connection
    // or with a statement that cannot be parsed ends with none at all instead of a stale one.
    m_xParser.clear();
    const orv::Reference<qdbc::XConnection> xConnection(rowSetProperty(u"ActiveConnection"),
                                                        orv::QUERY);
    if (rowSetBool(u"EscapeProcessing") && xConnection.is())
    {
        try
        {
            // The composer is filled in a local and becomes m_xParser only when all its parts were
            // taken; an exception halfway leaves the member empty. The query is set first because
            // a new statement clears the clauses.
            rtl::Reference<dataaccess::OSingleSelectQueryComposer> xParser =
                new dataaccess::OSingleSelectQueryComposer(xConnection);
            xParser->setQuery(rowSetString(u"ActiveCommand"));
            xParser->setFilter(rowSetString(u"Filter"));
            xParser->setHavingClause(rowSetString(u"HavingClause"));
            xParser->setOrder(rowSetString(u"Order"));
            m_xParser = xParser;
        }
        catch (const qdbc::SQLException&)
        {
            // A statement the parser cannot take is shown without sorting and filtering.
            cppo::logDroppedException();
        }
    }

    // The fields are read before the columns, which are built from them, and also when the columns
    // are kept, since grid positions are looked up in this list.
    m_aBoundFields = readBoundFields();
    if (showsAllColumns())
        initializeGridColumns();

    QbaGridControl* pGrid = getGridWindow();
    if (!pGrid)
        return;
    // At the first load the grid is given the row set. Later it already holds the same object, so
    // it only has to be told that the contents changed.
    if (pGrid->getDataSource().is())
        pGrid->RowSetChanged();
    else
        pGrid->setDataSource(m_xRowSet);
}

std::vector<BoundField> QbaXDataBrowserController::readBoundFields() const
{
    std::vector<BoundField> aFields;
    const orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(m_xRowSet, orv::QUERY);
    try
    {
        const orv::Reference<qdbc::XResultSetMetaData> xMeta =
            xSupplier.is() ? xSupplier->getMetaData() : orv::Reference<qdbc::XResultSetMetaData>();
        // Metadata columns count from 1 and the vector from 0, so column 1 lands at index 0.
        // getCurrentBoundField and the search undo that shift by subtracting 1.
        for (sal_Int32 i = 1; xMeta.is() && i <= xMeta->getColumnCount(); ++i)
            aFields.push_back({xMeta->getColumnName(i), xMeta->getColumnType(i),
                               xMeta->isSearchable(i), xMeta->isReadOnly(i), xMeta->getPrecision(i),
                               xMeta->getScale(i), xMeta->isNullable(i), xMeta->isAutoIncrement(i),
                               xMeta->isCurrency(i)});
    }
    catch (const qdbc::SQLException&)
    {
        // A form that was not run has no columns yet.
        cppo::logDroppedException();
    }
    return aFields;
}

void QbaXDataBrowserController::initializeGridColumns()
{
    const std::vector<BoundField>& aFields = m_aBoundFields;
    if (!m_xGridModel.is())
        return;
    // The columns are rebuilt only if the field names or their order differ, so reloading the same
    // statement keeps the column models and what was set on them. Columns ID and Name against
    // fields ID, Name and City differ in count (2 and 3), so everything is rebuilt.
    bool bSameColumns = sal_Int32(aFields.size()) == m_xGridModel->getCount();
    for (sal_Int32 i = 0; bSameColumns && i < m_xGridModel->getCount(); ++i)
    {
        orv::Reference<beans::XPropertySet> xColumn(m_xGridModel->getByIndex(i), orv::QUERY);
        OUString aField;
        // A column without a "DataField" leaves aField empty, which differs from any named field
        // and so leads to a rebuild.
        if (xColumn.is())
            xColumn->getPropertyValue(u"DataField") >>= aField;
        bSameColumns = aField == aFields[size_t(i)].Name;
    }
    if (bSameColumns)
        return;
    m_xGridModel->removeAllColumns();
    for (const BoundField& rField : aFields)
        m_xGridModel->appendColumn(createGridColumn(rField));
}

// A column model showing the field, with the field as its bound field.
orv::Reference<beans::XPropertySet>
QbaXDataBrowserController::createGridColumn(const BoundField& rField)
{
    // The bag holds copies of the field's values, so the column model does not depend on the row
    // set's metadata staying alive. The criteria dialogs later get these bags as their fields.
    rtl::Reference<FmPropertyBag> xField = new FmPropertyBag;
    xField->declareProperty(u"Name", orv::typeOf<OUString>(), orv::Any(rField.Name));
    xField->declareProperty(u"Type", orv::typeOf<sal_Int32>(), orv::Any(rField.Type));
    xField->declareProperty(u"IsSearchable", orv::typeOf<bool>(), orv::Any(rField.IsSearchable));
    xField->declareProperty(u"IsReadOnly", orv::typeOf<bool>(), orv::Any(rField.IsReadOnly));
    xField->declareProperty(u"Precision", orv::typeOf<sal_Int32>(), orv::Any(rField.Precision));
    xField->declareProperty(u"Scale", orv::typeOf<sal_Int32>(), orv::Any(rField.Scale));
    xField->declareProperty(u"IsNullable", orv::typeOf<sal_Int32>(), orv::Any(rField.IsNullable));
    xField->declareProperty(u"IsAutoIncrement", orv::typeOf<bool>(),
                            orv::Any(rField.IsAutoIncrement));
    xField->declareProperty(u"IsCurrency", orv::typeOf<bool>(), orv::Any(rField.IsCurrency));
    // The kind of control shows the field's type: check boxes for truth values, text for long
    // and binary values, formatted fields (numbers unless the field holds characters) else.
    const orv::Reference<beans::XPropertySet> xColumn =
        m_xGridModel->createColumn(gridColumnKindOf(rField.Type));
    // The properties set here exist for particular column kinds, so each case has to agree with
    // gridColumnKindOf: "TriState", for instance, belongs to a check box.
    switch (rField.Type)
    {
    case qdbc::DataType::BIT:
    case qdbc::DataType::BOOLEAN:
        xColumn->setPropertyValue(u"VisualEffect", orv::Any(sal_Int16(2)));
        // Any nullability other than 0 allows the third state, so a field that may hold NULL can
        // show it as neither checked nor unchecked.
        xColumn->setPropertyValue(u"TriState", orv::Any(rField.IsNullable != 0));
        // Without a default a new row's value is undetermined.
        xColumn->setPropertyValue(u"DefaultState", orv::Any(sal_Int16(2)));
        break;
    case qdbc::DataType::LONGVARCHAR:
        xColumn->setPropertyValue(u"MultiLine", orv::Any(true));
        break;
    case qdbc::DataType::BINARY:
    case qdbc::DataType::VARBINARY:
    case qdbc::DataType::LONGVARBINARY:
        // Binary fields get a plain text column with no further settings; the case is listed to
        // keep them out of the default below.
        break;
    default:
        // Everything that reaches the default except CHAR and VARCHAR is treated as a number:
        // INTEGER gives true, VARCHAR false.
        xColumn->setPropertyValue(u"TreatAsNumber",
                                  orv::Any(rField.Type != qdbc::DataType::CHAR &&
                                           rField.Type != qdbc::DataType::VARCHAR));
        break;
    }
    xColumn->setPropertyValue(u"Label", orv::Any(rField.Name));
    xColumn->setPropertyValue(u"DataField", orv::Any(rField.Name));
    // runCriteriaDialog reads "BoundField" back from each column; a column without it would not be
    // offered as a criterion.
    xColumn->setPropertyValue(u"BoundField",
                              orv::Any(orv::Reference<beans::XPropertySet>(xField.get())));
    return xColumn;
}

const char16_t* QbaXDataBrowserController::gridColumnKindOf(sal_Int32 nType)
{
    switch (nType)
    {
    case qdbc::DataType::BIT:
    case qdbc::DataType::BOOLEAN:
        return u"CheckBox";
    case qdbc::DataType::LONGVARCHAR:
    case qdbc::DataType::BINARY:
    case qdbc::DataType::VARBINARY:
    case qdbc::DataType::LONGVARBINARY:
        return u"TextField";
    default:
        return u"FormattedField";
    }
}

orv::Any QbaXDataBrowserController::rowSetProperty(const char16_t* pName) const
{
    // An empty Any stands for "no row set" as well as "no such property". The typed readers below
    // turn it into false, 0 or an empty string. Other exceptions pass through; GetState catches
    // them for the command states.
    if (!m_xRowSetProps.is())
        return {};
    try
    {
        return m_xRowSetProps->getPropertyValue(OUString(pName));
    }
    catch (const beans::UnknownPropertyException&)
    {
        // A form without the property is taken to have its default.
        return {};
    }
}

void QbaXDataBrowserController::setRowSetProperty(const char16_t* pName, const orv::Any& rValue)
{
    if (m_xRowSetProps.is())
        m_xRowSetProps->setPropertyValue(OUString(pName), rValue);
}

bool QbaXDataBrowserController::rowSetBool(const char16_t* pName) const
{
    // Extraction leaves the variable untouched when the value is void or of another type, so the
    // initial value is the fallback. The integer and string readers work the same way.
    bool b = false;
    rowSetProperty(pName) >>= b;
    return b;
}

sal_Int32 QbaXDataBrowserController::rowSetInt(const char16_t* pName) const
{
    sal_Int32 n = 0;
    rowSetProperty(pName) >>= n;
    return n;
}

OUString QbaXDataBrowserController::rowSetString(const char16_t* pName) const
{
    OUString a;
    rowSetProperty(pName) >>= a;
    return a;
}

sal_Int32 QbaXDataBrowserController::rowSetColumnCount() const
{
    // This asks the live metadata, whereas m_aBoundFields is the list from the last load that
    // succeeded. Zero serves the callers as the sign that there is no result to work on.
    const orv::Reference<qdbc::XResultSetMetaDataSupplier> xSupplier(m_xRowSet, orv::QUERY);
    if (!xSupplier.is())
        return 0;
    try
    {
        const orv::Reference<qdbc::XResultSetMetaData> xMeta = xSupplier->getMetaData();
        return xMeta.is() ? xMeta->getColumnCount() : 0;
    }
    catch (const qdbc::SQLException&)
    {
        // A row set that was not run (or was closed) has no columns yet.
        return 0;
    }
}

bool QbaXDataBrowserController::isCursorUsable() const
{
    // A usable cursor is one of three things: the insert row, a real row, or a result that is
    // restricted or sorted, even if it has no rows.
    if (!m_xRowSet.is() || rowSetColumnCount() == 0)
        return false;
    // The insert row is tested before the position, because there the cursor may well stand before
    // the first or after the last row.
    if (rowSetBool(u"IsNew"))
        return true;
    if (!m_xRowSet->isBeforeFirst() && !m_xRowSet->isAfterLast())
        return true;
    // With a filter that matches nothing the cursor has no row, yet the commands must stay
    // reachable so that the user can change the filter.
    return m_xParser.is() &&
           (!m_xParser->getFilter().isEmpty() || !m_xParser->getHavingClause().isEmpty() ||
            !m_xParser->getOrder().isEmpty());
}

bool QbaXDataBrowserController::takesInserts() const
{
    // Two permissions must meet: the INSERT bit of the row set's privileges and its own
    // "AllowInserts" setting.
    return m_xRowSet.is() && rowSetColumnCount() > 0 &&
           (rowSetInt(u"Privileges") & Privilege::INSERT) && rowSetBool(u"AllowInserts");
}

bool QbaXDataBrowserController::isRowPositionUsable() const
{
    // Stricter than isCursorUsable: a real, undeleted row is required. The column count stands
    // first because it is 0 for an empty row set reference, which keeps the calls after it from
    // using one.
    return rowSetColumnCount() > 0 && !m_xRowSet->isBeforeFirst() && !m_xRowSet->isAfterLast() &&
           !m_xRowSet->rowDeleted() && rowSetInt(u"RowCount") != 0;
}

std::optional<BoundField> QbaXDataBrowserController::getCurrentBoundField() const
{
    QbaGridControl* pGrid = getGridWindow();
    if (!pGrid || pGrid->GetColumnCount() == 0)
        return std::nullopt;
    // The grid's columns are those it shows, in the order shown.
    const sal_uInt16 nShown = pGrid->GetCurColumn();
    if (nShown >= pGrid->GetColumnCount())
        return std::nullopt;
    // The way goes from the shown column through its field position to the field: position 3 gives
    // m_aBoundFields[2]. A position of 0 or below, or one past the list, belongs to no field and
    // gives an empty result.
    const sal_Int32 nField = pGrid->GetColumn(nShown).FieldPos;
    if (nField <= 0 || nField > sal_Int32(m_aBoundFields.size()))
        return std::nullopt;
    return m_aBoundFields[size_t(nField - 1)];
}

void QbaXDataBrowserController::setRecordModified(bool bModified)
{
    // The flag is the grid's side of the matter; getStateImpl joins it with the row set's
    // "IsModified". Both commands are refreshed at each call because they share this state.
    m_bRecordModified = bModified;
    InvalidateFeature(ID_BROWSER_SAVERECORD);
    InvalidateFeature(ID_BROWSER_UNDORECORD);
}

void QbaXDataBrowserController::modified()
{
    setRecordModified(true);
}

void QbaXDataBrowserController::currentRowMoved()
{
    // The flag belonged to the row just left. If the row set still reports "IsModified", save and
    // undo stay enabled through that.
    setRecordModified(false);
}

void QbaXDataBrowserController::currentColumnMoved()
{
    // These commands depend on whether the field of the current column is searchable, so a change
    // of column can switch them.
    for (sal_uInt16 nId : {ID_BROWSER_SORTUP, ID_BROWSER_SORTDOWN, ID_BROWSER_ORDERCRIT,
                           ID_BROWSER_FILTERCRIT, ID_BROWSER_AUTOFILTER, ID_BROWSER_REMOVEFILTER})
        InvalidateFeature(nId);
    setRecordModified(false);
}

void QbaXDataBrowserController::cellEditStarted()
{
    // While a cell is edited the timer keeps cut and copy in step with the selected text;
    // cellEditEnded stops it.
    m_aClipboardStateTimer.Start();
    invalidateClipboardFeatures();
}

void QbaXDataBrowserController::cellSelectionMayHaveChanged()
{
    invalidateClipboardFeatures();
}

void QbaXDataBrowserController::cellEditEnded()
{
    m_aClipboardStateTimer.Stop();
    invalidateClipboardFeatures();
}

void QbaXDataBrowserController::frameAction(const frame::FrameActionEvent& rEvent)
{
    OGenericOrvController::frameAction(rEvent);
    // Events of other frames are ignored, as are those that arrive while there is no grid whose
    // commands could change.
    if (!rEvent.Frame.is() || rEvent.Frame != getFrame() || !getGridWindow())
        return;
    switch (rEvent.Action)
    {
    case frame::FrameAction_FRAME_ACTIVATED:
    case frame::FrameAction_FRAME_UI_ACTIVATED:
        // The commands are refreshed only when the timer really changes state, so that the two
        // kinds of activation event, arriving one after the other, cause one refresh. Deactivation
        // below follows the same pattern.
        if (!m_aClipboardStateTimer.IsActive())
        {
            m_aClipboardStateTimer.Start();
            invalidateClipboardFeatures();
        }
        break;
    case frame::FrameAction_FRAME_DEACTIVATING:
    case frame::FrameAction_FRAME_UI_DEACTIVATING:
        if (m_aClipboardStateTimer.IsActive())
        {
            m_aClipboardStateTimer.Stop();
            invalidateClipboardFeatures();
        }
        break;
    default:
        break;
    }
}

IMPL_LINK_NOARG(QbaXDataBrowserController, OnClipboardTimer)
{
    // Paste is left out: it depends on the clipboard's content, and OnClipboardChanged refreshes
    // it when that changes.
    InvalidateFeature(ID_BROWSER_CUT);
    InvalidateFeature(ID_BROWSER_COPY);
    return 0L;
}

IMPL_LINK_NOARG(QbaXDataBrowserController, OnClipboardChanged)
{
    // The notification comes from the clipboard and not from a command, so the mutex is taken
    // here.
    SolarMutexGuard aGuard;
    invalidateClipboardFeatures();
    return 0L;
}

// The edited cell's text: cut and copy need a selected part, cut and paste an editable cell
// (a cell is edited only where it may be), paste text on the clipboard.
FeatureState QbaXDataBrowserController::editClipboardState(sal_uInt16 nId) const
{
    FeatureState aState;
    QbaGridControl* pGrid = getGridWindow();
    // Outside an edited cell, or in an inactive frame, the state is returned as constructed, which
    // is disabled.
    if (!pGrid || !pGrid->IsEditing() || !isFrameActive())
        return aState;
    switch (nId)
    {
    case ID_BROWSER_CUT:
    case ID_BROWSER_COPY:
        aState.bEnabled = !pGrid->GetEditSelection().IsEmpty();
        break;
    case ID_BROWSER_PASTE:
        // The clipboard is asked at each request, so the answer follows what is on it now; only a
        // text format enables paste.
        aState.bEnabled =
            TransferableDataHelper::CreateFromSystemClipboard(pGrid).HasFormat(QOT_FORMAT_STRING);
        break;
    default:
        break;
    }
    return aState;
}

void QbaXDataBrowserController::executeEditClipboard(sal_uInt16 nId)
{
    QbaGridControl* pGrid = getGridWindow();
    if (!pGrid || !pGrid->IsEditing())
        return;
    // With "cd" selected in "abcdef", copy puts "cd" on the clipboard and stops, cut does the same
    // and leaves "abef", and pasting "X" gives "abXef".
    if (nId != ID_BROWSER_PASTE)
        OStringTransfer::CopyString(pGrid->GetSelectedEditText(), pGrid);
    if (nId == ID_BROWSER_COPY)
        return;
    OUString aText;
    if (nId == ID_BROWSER_PASTE &&
        !TransferableDataHelper::CreateFromSystemClipboard(pGrid).GetString(QOT_FORMAT_STRING,
                                                                            aText))
        return;
    // For cut aText is still empty, so replacing the selection removes it; for paste it holds the
    // clipboard's text.
    pGrid->ReplaceEditSelection(aText);
    // The text was changed by a command, so the record is marked as modified here, which enables
    // save and undo.
    modified();
}

void QbaXDataBrowserController::invalidateClipboardFeatures()
{
    InvalidateFeature(ID_BROWSER_CUT);
    InvalidateFeature(ID_BROWSER_COPY);
    InvalidateFeature(ID_BROWSER_PASTE);
}

// The row set's properties: the composer follows its statement, filter and order; a change
// between no rows and some rows changes what every command can do.
void QbaXDataBrowserController::propertyChange(const beans::PropertyChangeEvent& rEvent)
{
    SolarMutexGuard aGuard;
    const OUString& rName = rEvent.PropertyName;
    bool bNew = false;
    // Only the change to false matters: the row was stored or undone, so the grid's flag goes as
    // well.
    if (rName == u"IsModified" && (rEvent.NewValue >>= bNew) && !bNew)
        setRecordModified(false);
    // Moving to the insert row of an empty table makes the cursor usable without changing the row
    // count, so the check at the end would not notice it.
    if (rName == u"IsNew" && (rEvent.NewValue >>= bNew) && bNew && rowSetInt(u"RowCount") == 0)
        InvalidateAll();
    if (m_xParser.is())
    {
        OUString aValue;
        // A value that is no string leaves aValue empty; it is used only for the properties that
        // hold strings.
        rEvent.NewValue >>= aValue;
        try
        {
            // The clauses are compared before they are set. When the change comes from
            // applyComposerFilter or applyComposerOrder, the row set received the composer's own
            // text, so nothing is parsed again.
            if (rName == u"ActiveCommand")
            {
                // A new statement clears the composer's clauses; the row set keeps its own.
                m_xParser->setQuery(aValue);
                m_xParser->setFilter(rowSetString(u"Filter"));
                m_xParser->setHavingClause(rowSetString(u"HavingClause"));
                m_xParser->setOrder(rowSetString(u"Order"));
            }
            else if (rName == u"Filter" && aValue != m_xParser->getFilter())
                m_xParser->setFilter(aValue);
            else if (rName == u"HavingClause" && aValue != m_xParser->getHavingClause())
                m_xParser->setHavingClause(aValue);
            else if (rName == u"Order" && aValue != m_xParser->getOrder())
                m_xParser->setOrder(aValue);
        }
        catch (const qdbc::SQLException&)
        {
            // A clause the parser refuses reaches the user when the row set runs it.
            cppo::logDroppedException();
        }
        // Whether there is a filter or order to remove is read from the composer, so the command
        // is refreshed after the composer has followed.
        if (rName == u"Filter" || rName == u"HavingClause" || rName == u"Order")
            InvalidateFeature(ID_BROWSER_REMOVEFILTER);
    }
    if (rName == u"RowCount")
    {
        sal_Int32 nOld = 0;
        sal_Int32 nNew = 0;
        rEvent.OldValue >>= nOld;
        rEvent.NewValue >>= nNew;
        // Only crossing zero matters: 0 to 5 or 3 to 0 refreshes all commands, 5 to 6 none. The
        // count may grow with each fetch, so refreshing every time would be costly.
        if ((nOld == 0) != (nNew == 0))
            InvalidateAll();
    }
}

void QbaXDataBrowserController::describeSupportedFeatures()
{
    // The base class describes its commands first. Several URLs may lead to one id, as the three
    // for undoing a record do; they then share one state and one branch in Execute.
    OGenericOrvController::describeSupportedFeatures();
    implDescribeSupportedFeature(".orv:FormSlots/undoRecord", ID_BROWSER_UNDORECORD, 25);
    implDescribeSupportedFeature(".orv:FormController/undoRecord", ID_BROWSER_UNDORECORD, 25);
    implDescribeSupportedFeature(".orv:RecUndo", ID_BROWSER_UNDORECORD, 25);
    implDescribeSupportedFeature(".orv:FormSlots/saveRecord", ID_BROWSER_SAVERECORD, 25);
    implDescribeSupportedFeature(".orv:FormController/saveRecord", ID_BROWSER_SAVERECORD, 25);
    implDescribeSupportedFeature(".orv:RecSave", ID_BROWSER_SAVERECORD, 25);
    implDescribeSupportedFeature(".orv:Save", ID_BROWSER_SAVERECORD, 3);
    implDescribeSupportedFeature(".orv:RecSearch", ID_BROWSER_SEARCH, 25);
    implDescribeSupportedFeature(".orv:AutoFilter", ID_BROWSER_AUTOFILTER, 25);
    implDescribeSupportedFeature(".orv:Refresh", ID_BROWSER_REFRESH, 25);
    implDescribeSupportedFeature(".orv:OrderCrit", ID_BROWSER_ORDERCRIT, 25);
    implDescribeSupportedFeature(".orv:RemoveFilterSort", ID_BROWSER_REMOVEFILTER, 25);
    implDescribeSupportedFeature(".orv:FormFiltered", ID_BROWSER_FILTERED, 25);
    implDescribeSupportedFeature(".orv:FilterCrit", ID_BROWSER_FILTERCRIT, 25);
    implDescribeSupportedFeature(".orv:Sortup", ID_BROWSER_SORTUP, 25);
    implDescribeSupportedFeature(".orv:SortDown", ID_BROWSER_SORTDOWN, 25);
    implDescribeSupportedFeature(".orv:FormSlots/deleteRecord", ID_BROWSER_DELETE_RECORD, 4);
    implDescribeSupportedFeature(".orv:FormSlots/insertRecord", ID_BROWSER_INSERT_ROW, 9);
}

FeatureState QbaXDataBrowserController::GetState(sal_uInt16 nId) const
{
    try
    {
        // States are asked for at any time, also while a row set is closing, so the work is done
        // in a method that may throw and the exceptions end here.
        return getStateImpl(nId);
    }
    catch (const orv::Exception&)
    {
        // A row set that cannot tell (closed, lost connection) disables the command.
        return FeatureState();
    }
}

FeatureState QbaXDataBrowserController::getStateImpl(sal_uInt16 nId) const
{
    FeatureState aState;
    QbaGridControl* pGrid = getGridWindow();
    if (!pGrid)
        return aState;
    // This is decided before the cursor check, by the composer alone, so that a filter or order
    // can be lifted whatever the rows look like.
    if (nId == ID_BROWSER_REMOVEFILTER && m_xParser.is())
    {
        aState.bEnabled = !m_xParser->getFilter().isEmpty() ||
                          !m_xParser->getHavingClause().isEmpty() ||
                          !m_xParser->getOrder().isEmpty();
        return aState;
    }
    // An empty table offers nothing to work on but its first row: editing and inserting it.
    const bool bStartsRows = (nId == ID_BROWSER_EDITDOC || nId == ID_BROWSER_INSERT_ROW);
    // Without a usable cursor nearly everything is off. With takesInserts() true, only editing and
    // inserting go on to the switch.
    if (hasRowSetAndGridModel() && !isCursorUsable() && !(bStartsRows && takesInserts()))
        return aState;

    const sal_Int32 nPrivileges = rowSetInt(u"Privileges");
    switch (nId)
    {
    case ID_BROWSER_REDO:
        return aState;
    case ID_BROWSER_CUT:
    case ID_BROWSER_COPY:
    case ID_BROWSER_PASTE:
        return editClipboardState(nId);
    case ID_BROWSER_SAVERECORD:
    case ID_BROWSER_UNDORECORD:
        // The flag stands for typing in the grid and "IsModified" for changes the row set already
        // holds; either one is reason to offer saving and undoing. The title is filled in even
        // when the command is disabled.
        aState.bEnabled = m_bRecordModified || rowSetBool(u"IsModified");
        aState.sTitle = nId == ID_BROWSER_SAVERECORD ? m_aSaveRecordTitle : m_aUndoRecordTitle;
        return aState;
    case ID_BROWSER_INSERT_ROW:
        aState.bEnabled = takesInserts();
        return aState;
    case ID_BROWSER_DELETE_RECORD:
        // The insert row is not stored yet, so there is nothing to delete on it.
        aState.bEnabled = rowSetInt(u"RowCount") != 0 && !rowSetBool(u"IsNew");
        return aState;
    case ID_BROWSER_EDITDOC:
        // Editing needs at least one way to change data: inserting, or updating or deleting on a
        // usable cursor. For each of them the privilege bit and the matching "Allow" property must
        // both be set.
        aState.bEnabled = takesInserts() ||
                          (isCursorUsable() &&
                           (((nPrivileges & Privilege::UPDATE) && rowSetBool(u"AllowUpdates")) ||
                            ((nPrivileges & Privilege::DELETE) && rowSetBool(u"AllowDeletes"))));
        aState.bChecked = pGrid->GetOptions() > 0;
        return aState;
    case ID_BROWSER_SORTUP:
    case ID_BROWSER_SORTDOWN:
    case ID_BROWSER_AUTOFILTER:
    {
        std::optional<BoundField> aField = getCurrentBoundField();
        // The auto filter takes its value from the current row, so a real row is needed besides a
        // composer and a searchable field; sorting shares the condition.
        aState.bEnabled = m_xParser.is() && aField && aField->IsSearchable && isRowPositionUsable();
        return aState;
    }
    case ID_BROWSER_ORDERCRIT:
    case ID_BROWSER_FILTERCRIT:
    {
        std::optional<BoundField> aField = getCurrentBoundField();
        aState.bEnabled = m_xParser.is() && pGrid->GetColumnCount() > 0 && aField &&
                          aField->IsSearchable && isRowPositionUsable();
        return aState;
    }
    case ID_BROWSER_FILTERED:
    {
        // The command is enabled whenever there is a clause, even one that is switched off, so
        // that it can be switched on. It is shown as checked only while the clause is also
        // applied.
        aState.bEnabled =
            !rowSetString(u"Filter").isEmpty() || !rowSetString(u"HavingClause").isEmpty();
        aState.bChecked = aState.bEnabled && rowSetBool(u"ApplyFilter");
        return aState;
    }
    case ID_BROWSER_SEARCH:
        aState.bEnabled = rowSetInt(u"RowCount") != 0;
        return aState;
    case ID_BROWSER_REFRESH:
        aState.bEnabled = true;
        return aState;
    default:
        return OGenericOrvController::GetState(nId);
    }
}

void QbaXDataBrowserController::Execute(sal_uInt16 nId,
                                        const orv::Sequence<beans::PropertyValue>& rArgs)
{
    // Commands that move the cursor or reload first call storeModifiedRecord(true) and do nothing
    // if it gives false, since the reload would lose the pending changes.
    switch (nId)
    {
    case ID_BROWSER_SAVERECORD:
        // Choosing save is itself the answer, so no question is asked. A failed save keeps the
        // flag, and the record can be corrected and saved again.
        if (storeModifiedRecord(false))
            setRecordModified(false);
        return;
    case ID_BROWSER_UNDORECORD:
        undoRecord();
        return;
    case ID_BROWSER_INSERT_ROW:
        if (storeModifiedRecord(true))
        {
            if (QbaGridControl* pGrid = getGridWindow())
                pGrid->MoveToInsertRow();
        }
        return;
    case ID_BROWSER_DELETE_RECORD:
        deleteRecords();
        return;
    case ID_BROWSER_EDITDOC:
        toggleEditing();
        return;
    case ID_BROWSER_SORTUP:
    case ID_BROWSER_SORTDOWN:
        // The cursor is tested again after storing, because saving or undoing the record may have
        // changed the position.
        if (storeModifiedRecord(true) && isCursorUsable())
            sortByCurrentField(nId == ID_BROWSER_SORTUP);
        return;
    case ID_BROWSER_AUTOFILTER:
        if (storeModifiedRecord(true) && isCursorUsable())
            autoFilterByCurrentField();
        return;
    case ID_BROWSER_REMOVEFILTER:
        if (storeModifiedRecord(true))
            removeFilterAndSort();
        return;
    case ID_BROWSER_FILTERED:
        if (storeModifiedRecord(true) && m_xRowSet.is())
        {
            // The switch is turned over first and takes effect with the reload. The filter text
            // itself stays, so the next call can apply it again.
            setRowSetProperty(u"ApplyFilter", orv::Any(!rowSetBool(u"ApplyFilter")));
            loadOrReloadRowSet();
        }
        InvalidateFeature(ID_BROWSER_FILTERED);
        return;
    case ID_BROWSER_REFRESH:
        if (storeModifiedRecord(true) && !loadOrReloadRowSet())
            onLoadFailure();
        return;
    case ID_BROWSER_SEARCH:
        if (storeModifiedRecord(true))
            runRecordSearch();
        return;
    case ID_BROWSER_ORDERCRIT:
        // runCriteriaDialog stores the record itself, so these two cases do not.
        runCriteriaDialog(false);
        return;
    case ID_BROWSER_FILTERCRIT:
        runCriteriaDialog(true);
        InvalidateFeature(ID_BROWSER_FILTERED);
        return;
    case ID_BROWSER_CUT:
    case ID_BROWSER_COPY:
    case ID_BROWSER_PASTE:
        executeEditClipboard(nId);
        return;
    default:
        OGenericOrvController::Execute(nId, rArgs);
    }
}

bool QbaXDataBrowserController::commitActiveCell()
{
    QbaGridControl* pGrid = getGridWindow();
    // Without a grid there is no cell to commit, which counts as success. False means that the
    // cell's content was refused, and storeModifiedRecord then gives up.
    return !pGrid || pGrid->CommitCurrentCell();
}

bool QbaXDataBrowserController::storeModifiedRecord(bool bAskUser)
{
    QbaGridControl* pGrid = getGridWindow();
    // True tells the caller to go on: the record was stored, was undone at the user's wish, or had
    // no changes. The question is asked only if saving is enabled.
    if (bAskUser && GetState(ID_BROWSER_SAVERECORD).bEnabled)
    {
        if (pGrid)
            pGrid->GrabFocus();
        QueryBox aQuery(pGrid, WB_YES_NO_CANCEL | WB_DEF_YES,
                        ModuleResString(STR_QUERY_SAVE_RECORD));
        switch (aQuery.Execute())
        {
        case RET_CANCEL:
            return false;
        case RET_NO:
            // "No" throws the changes away through the undo command and still lets the caller go
            // on; only Cancel stops it.
            Execute(ID_BROWSER_UNDORECORD, {});
            return true;
        default:
            break;
        }
    }
    // The text in the cell editor must reach the row before the row is saved, or the last entry
    // would be left out.
    if (!commitActiveCell())
        return false;
    bool bResult = true;
    // With a grid the grid saves its row. Without one the row set is written directly, and only if
    // it was modified: a new row is inserted, an existing one updated.
    if (pGrid)
        bResult = pGrid->SaveRow();
    else if (const orv::Reference<qdbc::XResultSetUpdate> xUpdate{m_xRowSet, orv::QUERY};
             xUpdate.is() && rowSetBool(u"IsModified"))
    {
        try
        {
            if (rowSetBool(u"IsNew"))
                xUpdate->insertRow();
            else
                xUpdate->updateRow();
        }
        catch (const qdbc::SQLException& e)
        {
            errorOccured(e);
            bResult = false;
        }
    }
    // Both commands are refreshed whatever the outcome, since even a failed attempt may have moved
    // the cell's text into the row.
    InvalidateFeature(ID_BROWSER_SAVERECORD);
    InvalidateFeature(ID_BROWSER_UNDORECORD);
    return bResult;
}

void QbaXDataBrowserController::undoRecord()
{
    try
    {
        if (QbaGridControl* pGrid = getGridWindow())
            pGrid->UndoRow();
        else if (const orv::Reference<qdbc::XResultSetUpdate> xUpdate{m_xRowSet, orv::QUERY};
                 xUpdate.is())
        {
            // The insert row has no stored values to go back to, so moving to it again starts it
            // afresh; on an existing row the pending updates are cancelled.
            if (rowSetBool(u"IsNew"))
                xUpdate->moveToInsertRow();
            else
                xUpdate->cancelRowUpdates();
        }
    }
    catch (const qdbc::SQLException&)
    {
        // Nothing was changed that the user could lose; the flag goes either way.
        cppo::logDroppedException();
    }
    setRecordModified(false);
}

void QbaXDataBrowserController::deleteRecords()
{
    QbaGridControl* pGrid = getGridWindow();
    if (!storeModifiedRecord(true) || !pGrid)
        return;
    // Without selected rows the current one is meant. Its cell is taken out of edit before the row
    // is selected, and the grid then deletes the selection as usual, including its question.
    if (pGrid->GetSelectRowCount() == 0)
    {
        pGrid->DeactivateCell(false);
        pGrid->SelectRow(pGrid->GetCurrentPos());
    }
    pGrid->DeleteSelectedRows();
}

void QbaXDataBrowserController::toggleEditing()
{
    QbaGridControl* pGrid = getGridWindow();
    if (!pGrid)
        return;
    // The three rights are prepared for a read-only grid; a grid that allows any change now goes
    // through the block below and ends up read-only.
    sal_uInt16 nOptions = DBGRID_INSERT | DBGRID_UPDATE | DBGRID_DELETE;
    if (pGrid->GetOptions() != DBGRID_READONLY)
    {
        if (!storeModifiedRecord(true))
            return;
        // If the record still counts as modified after storing, the remaining changes are undone,
        // because a read-only grid would offer no way to finish them.
        if (GetState(ID_BROWSER_UNDORECORD).bEnabled)
            Execute(ID_BROWSER_UNDORECORD, {});
        nOptions = DBGRID_READONLY;
    }
    pGrid->SetOptions(nOptions);
    InvalidateFeature(ID_BROWSER_EDITDOC);
}

void QbaXDataBrowserController::sortByCurrentField(bool bAscending)
{
    std::optional<BoundField> aField = getCurrentBoundField();
    if (!aField || !m_xParser.is())
        return;
    // Kept for both ways back: the handler below restores it if the composer refuses the column,
    // and applyComposerOrder restores it if the reload fails.
    const OUString aPreviousOrder = m_xParser->getOrder();
    try
    {
        // The order is emptied first, so this column becomes the only sort key. Appending to an
        // existing order would make it a secondary one.
        m_xParser->setOrder(OUString());
        m_xParser->appendOrderByColumn(aField->Name, bAscending);
    }
    catch (const qdbc::SQLException& e)
    {
        // The row set has not been touched yet, so restoring the composer is enough here.
        m_xParser->setOrder(aPreviousOrder);
        errorOccured(dbtools::prependErrorInfo(e, static_cast<cppo::OWeakObject*>(this),
                                               ModuleResString(STR_SORT_ERROR)));
        return;
    }
    applyComposerOrder(aPreviousOrder);
}

void QbaXDataBrowserController::autoFilterByCurrentField()
{
    std::optional<BoundField> aField = getCurrentBoundField();
    QbaGridControl* pGrid = getGridWindow();
    if (!aField || !pGrid || !m_xParser.is())
        return;
    // A criterion on a column the statement aggregates belongs in the HAVING clause.
    bool bHaving = false;
    // The column is looked for by name among the composer's columns. If none matches, bHaving
    // stays false and the criterion goes into the plain filter.
    const rtl::Reference<connectivity::OSQLColumns> xColumns = m_xParser->getColumns();
    for (const auto& xColumn : xColumns->get())
        if (xColumn.is() &&
            comphelper::getString(xColumn->getPropertyValue(u"Name")) == aField->Name)
        {
            xColumn->getPropertyValue(u"AggregateFunction") >>= bHaving;
            break;
        }
    // Both clauses and the switch are noted before anything changes, since each of them may have
    // to be put back.
    const OUString aPreviousFilter = m_xParser->getFilter();
    const OUString aPreviousHaving = m_xParser->getHavingClause();
    const bool bPreviousApply = rowSetBool(u"ApplyFilter");
    try
    {
        // A filter that is switched off is not combined with the new criterion.
        if (!bPreviousApply)
        {
            if (bHaving)
                m_xParser->setHavingClause(OUString());
            else
                m_xParser->setFilter(OUString());
        }
        dataaccess::ColumnValue aValue;
        aValue.Name = aField->Name;
        aValue.Type = aField->Type;
        const orv::Reference<qdbc::XRow> xRow(m_xRowSet, orv::QUERY_THROW);
        // The value comes from the row set's current row at the grid column's field position,
        // which counts from 1 as getObject expects. If the clause was not emptied above, the new
        // criterion is added to it.
        aValue.Value = xRow->getObject(pGrid->GetColumn(pGrid->GetCurColumn()).FieldPos, {});
        if (bHaving)
            m_xParser->appendHavingClauseByColumn(aValue, true);
        else
            m_xParser->appendFilterByColumn(aValue, true);
    }
    catch (const qdbc::SQLException& e)
    {
        // Both clauses are put back, whichever was touched; the row set still has its old settings
        // at this point.
        m_xParser->setFilter(aPreviousFilter);
        m_xParser->setHavingClause(aPreviousHaving);
        errorOccured(dbtools::prependErrorInfo(e, static_cast<cppo::OWeakObject*>(this),
                                               ModuleResString(STR_AUTOFILTER_ERROR)));
        return;
    }
    applyComposerFilter(aPreviousFilter, bPreviousApply, aPreviousHaving);
    InvalidateFeature(ID_BROWSER_REMOVEFILTER);
    InvalidateFeature(ID_BROWSER_FILTERED);
}

// After a reload that failed with the old settings back: the refused parameter entry gives
// up at once, anything else is loaded once more with the old settings.
void QbaXDataBrowserController::restoreAfterFailedReload()
{
    // A refused entry is not tried again, as a second load would ask the user for the same
    // parameters. The condition stops before loading in that case.
    if (m_bLoadCanceled || !loadOrReloadRowSet())
        onLoadFailure();
    InvalidateAll();
}

void QbaXDataBrowserController::applyComposerOrder(const OUString& rPreviousOrder)
{
    QbaGridControl* pGrid = getGridWindow();
    // The reload may rebuild the columns or move the grid's cursor, so the current column is noted
    // and gone back to at the end.
    const sal_uInt16 nColumn = pGrid ? pGrid->GetCurColumn() : 0;
    // The composer's order is what counts; the row set receives it and shows it with the reload.
    setRowSetProperty(u"Order", orv::Any(m_xParser->getOrder()));
    if (!loadOrReloadRowSet())
    {
        setRowSetProperty(u"Order", orv::Any(rPreviousOrder));
        try
        {
            m_xParser->setOrder(rPreviousOrder);
        }
        catch (const qdbc::SQLException&)
        {
            // The previous order was the composer's own, which it took before.
            cppo::logDroppedException();
        }
        restoreAfterFailedReload();
    }
    InvalidateFeature(ID_BROWSER_REMOVEFILTER);
    if (pGrid)
        pGrid->GoToColumn(nColumn);
}

void QbaXDataBrowserController::applyComposerFilter(const OUString& rPreviousFilter,
                                                    bool bPreviousApply,
                                                    const OUString& rPreviousHaving)
{
    QbaGridControl* pGrid = getGridWindow();
    const sal_uInt16 nColumn = pGrid ? pGrid->GetCurColumn() : 0;
    bool bSuccess = false;
    {
        // The helper spans the settings and the load, so an error while a property is set also
        // fails the whole action. Its block must end before the restoring below: the second load
        // then starts at level 0 and clears the error flag, where otherwise it would count as
        // failed from the start.
        FormErrorHelper aHelper(m_nFormActionNestingLevel, m_bErrorOccured);
        setRowSetProperty(u"Filter", orv::Any(m_xParser->getFilter()));
        setRowSetProperty(u"HavingClause", orv::Any(m_xParser->getHavingClause()));
        // The filter is switched on together with its new text; with "ApplyFilter" false the user
        // would see no effect. All three settings are in place before the one reload.
        setRowSetProperty(u"ApplyFilter", orv::Any(true));
        bSuccess = loadOrReloadRowSet();
    }
    if (!bSuccess)
    {
        // The composer follows the row set back through the property changes.
        setRowSetProperty(u"Filter", orv::Any(rPreviousFilter));
        setRowSetProperty(u"HavingClause", orv::Any(rPreviousHaving));
        setRowSetProperty(u"ApplyFilter", orv::Any(bPreviousApply));
        restoreAfterFailedReload();
    }
    InvalidateFeature(ID_BROWSER_REMOVEFILTER);
    if (pGrid)
        pGrid->GoToColumn(nColumn);
}

void QbaXDataBrowserController::runCriteriaDialog(bool bFilter)
{
    // The record is stored before the dialog opens, because an accepted criterion leads to a
    // reload.
    if (!storeModifiedRecord(true) || !m_xRowSet.is() || !m_xParser.is())
        return;
    try
    {
        if (m_xRowSet->isBeforeFirst() || m_xRowSet->isAfterLast() || m_xRowSet->rowDeleted())
            return;
        // The old texts are taken before the dialog works on the composer. They serve to detect a
        // change and to return to if the reload fails.
        const OUString aPrevious = bFilter ? m_xParser->getFilter() : m_xParser->getOrder();
        const OUString aPreviousHaving = m_xParser->getHavingClause();
        CriteriaColumns aFields;
        // The fields offered are those of the grid model's columns, in the model's order. Columns
        // without a "BoundField" are left out.
        for (sal_Int32 i = 0; i < m_xGridModel->getCount(); ++i)
        {
            orv::Reference<beans::XPropertySet> xColumn(m_xGridModel->getByIndex(i), orv::QUERY);
            orv::Reference<beans::XPropertySet> xField(
                xColumn.is() ? xColumn->getPropertyValue(u"BoundField") : orv::Any(), orv::QUERY);
            if (xField.is())
                aFields.push_back(xField);
        }
        const orv::Reference<qdbc::XConnection> xConnection(rowSetProperty(u"ActiveConnection"),
                                                            orv::QUERY);
        if (bFilter)
        {
            DlgFilterCrit aDialog(getView(), getORB(), xConnection, m_xParser, aFields);
            if (!aDialog.Execute())
                return; // the dialog left the composer as it was
            aDialog.applyFilter();
        }
        else
        {
            DlgOrderCrit aDialog(getView(), xConnection, m_xParser, aFields);
            if (!aDialog.Execute())
                return;
            aDialog.applyOrder();
        }
        const OUString aNew = bFilter ? m_xParser->getFilter() : m_xParser->getOrder();
        const bool bHavingChanged = bFilter && m_xParser->getHavingClause() != aPreviousHaving;
        // An accepted dialog that changed nothing causes no reload. For a filter the HAVING clause
        // counts too, since a criterion on an aggregate changes only that.
        if (aNew == aPrevious && !bHavingChanged)
            return;
        // "ApplyFilter" is read here, before applyComposerFilter switches it on, so the old value
        // can be restored.
        if (bFilter)
            applyComposerFilter(aPrevious, rowSetBool(u"ApplyFilter"), aPreviousHaving);
        else
            applyComposerOrder(aPrevious);
    }
    catch (const qdbc::SQLException& e)
    {
        showError(dbtools::SQLExceptionInfo(e));
    }
}

void QbaXDataBrowserController::removeFilterAndSort()
{
    // completeReload() is the counterpart of prepareReload() and runs after the load only if the
    // latter gave true.
    const bool bNeed = prepareReload();
    // All three clauses are emptied before the single reload. The composer follows through
    // propertyChange, so it needs no step of its own here.
    setRowSetProperty(u"Filter", orv::Any(OUString()));
    setRowSetProperty(u"HavingClause", orv::Any(OUString()));
    setRowSetProperty(u"Order", orv::Any(OUString()));
    loadOrReloadRowSet();
    if (bNeed)
        completeReload();
    InvalidateFeature(ID_BROWSER_REMOVEFILTER);
    InvalidateFeature(ID_BROWSER_FILTERED);
}

// The values go in the form their parameters' types take; the driver converts them.
bool QbaXDataBrowserController::approveParameter(const form::DatabaseParameterEvent& rEvent)
{
    // Requests of another row set, or without parameters, are not this controller's business;
    // approving them leaves their execution undisturbed.
    if (rEvent.Source != orv::Reference<orv::XInterface>(m_xRowSet, orv::QUERY) ||
        !rEvent.Parameters.is())
        return true;
    SolarMutexGuard aGuard;
    // The row set is busy executing: its connection is not asked for; the values are checked
    // against the parameters' own types.
    OParameterDialog aDialog(getView(), rEvent.Parameters, {}, getORB());
    if (aDialog.Execute() != RET_OK)
    {
        // The flag tells loadOrReloadRowSet that the failure which follows is the user's own
        // decision, so that no error is shown and no second attempt made.
        m_bLoadCanceled = true;
        return false;
    }
    const orv::Sequence<beans::PropertyValue>& rValues = aDialog.finalValues();
    // Values and parameters are matched by index, and the loop stops at the shorter of the two
    // lists. The exception is caught for each parameter, so one that refuses its value does not
    // keep the later ones from getting theirs.
    for (sal_Int32 i = 0; i < rValues.getLength() && i < rEvent.Parameters->getCount(); ++i)
    {
        try
        {
            const orv::Reference<beans::XPropertySet> xParameter(rEvent.Parameters->getByIndex(i),
                                                                 orv::QUERY);
            if (xParameter.is())
                xParameter->setPropertyValue(u"Value", rValues[i].Value);
        }
        catch (const orv::Exception&)
        {
            // A parameter that takes no value is left to the driver, which reports it.
            cppo::logDroppedException();
        }
    }
    return true;
}

// The search starts in the grid's current column with the current cell's text; every
// searchable column takes part.
void QbaXDataBrowserController::runRecordSearch()
{
    QbaGridControl* pGrid = getGridWindow();
    if (!pGrid || pGrid->GetColumnCount() == 0)
        return;
    const sal_uInt16 nColumn = pGrid->GetCurColumn();
    // The label is used because collectSearchFields also lists the fields by label, so the dialog
    // can find the active one among them.
    const OUString aActiveField = pGrid->GetColumn(nColumn).Label;
    const OUString aInitialText = pGrid->GetCellText(pGrid->GetCurrentPos(), nColumn);
    // The handlers capture the controller. That holds because the dialog is local and Execute
    // returns only when the search is over.
    FmSearchDialog aDialog(getView(), aInitialText, {OUString(u"Standard")}, 0,
                           [this](FmSearchContext& r) { return collectSearchFields(r); });
    aDialog.SetActiveField(aActiveField);
    aDialog.SetFoundHandler([this](const FmFoundRecordInformation& r) { onSearchHit(r); });
    aDialog.SetCanceledNotFoundHdl([this](const FmFoundRecordInformation& r)
                                   { onSearchCanceled(r); });
    // While the dialog runs, the grid shows a red cursor that does not follow the row set.
    setGridSearchLook(true);
    aDialog.Execute();
    // This must follow whatever the outcome of the dialog, or the grid would stay detached from
    // the row set with its search cursor on.
    setGridSearchLook(false);
}

void QbaXDataBrowserController::setGridSearchLook(bool bSearching)
{
    if (!m_xGridModel.is())
        return;
    try
    {
        // The two switches are opposites: while searching the grid does not follow the row set but
        // shows its cursor all the time. At the end an empty Any takes the cursor colour back to
        // its default.
        m_xGridModel->setPropertyValue(u"DisplayIsSynchron", orv::Any(!bSearching));
        m_xGridModel->setPropertyValue(u"AlwaysShowCursor", orv::Any(bSearching));
        m_xGridModel->setPropertyValue(u"CursorColor",
                                       bSearching ? orv::Any(sal_Int32(0x00FF0000)) : orv::Any());
    }
    catch (const orv::Exception&)
    {
        // The look is a hint only; the search works without it.
        cppo::logDroppedException();
    }
}

sal_uInt32 QbaXDataBrowserController::collectSearchFields(FmSearchContext& rContext)
{
    QbaGridControl* pGrid = getGridWindow();
    OUString aFields;
    for (sal_uInt16 nPos = 0; pGrid && nPos < pGrid->GetColumnCount(); ++nPos)
    {
        // The columns are walked as the grid shows them, and those without a field or with an
        // unsearchable one are left out. onSearchHit repeats the same test, so both must change
        // together.
        const DbGridColumn& rColumn = pGrid->GetColumn(nPos);
        if (rColumn.FieldPos <= 0 || rColumn.FieldPos > sal_Int32(m_aBoundFields.size()) ||
            !m_aBoundFields[size_t(rColumn.FieldPos - 1)].IsSearchable)
            continue;
        // For shown columns ID and Name at field positions 1 and 2 this collects "ID;Name;" and
        // {1, 2}; the loop below cuts the last separator to give "ID;Name".
        aFields += rColumn.Label + u";";
        rContext.arrFields.push_back(rColumn.FieldPos);
    }
    while (aFields.endsWith(u";"))
        aFields = aFields.copy(0, aFields.getLength() - 1);
    rContext.xCursor = m_xRowSet;
    rContext.strUsedFields = aFields;
    // The search walks the row set's real rows, so a cursor on the insert row is taken back to the
    // row it came from.
    if (const orv::Reference<qdbc::XResultSetUpdate> xUpdate{m_xRowSet, orv::QUERY};
        xUpdate.is() && rowSetBool(u"IsNew"))
        xUpdate->moveToCurrentRow();
    return sal_uInt32(rContext.arrFields.size());
}

void QbaXDataBrowserController::onSearchHit(const FmFoundRecordInformation& rInfo)
{
    QbaGridControl* pGrid = getGridWindow();
    // The dialog reports a position in the row set; the cursor goes there first, so that the grid
    // finds it when it is made to follow.
    m_xRowSet->absolute(rInfo.aPosition);
    if (m_xGridModel.is())
    {
        // Setting "DisplayIsSynchron" makes the grid follow the row set once.
        const orv::Any aSynchron = m_xGridModel->getPropertyValue(u"DisplayIsSynchron");
        // The old value is put back straight afterwards, so the grid is in step for this hit only
        // and stays still while the search runs on.
        m_xGridModel->setPropertyValue(u"DisplayIsSynchron", orv::Any(true));
        m_xGridModel->setPropertyValue(u"DisplayIsSynchron", aSynchron);
    }
    if (!pGrid)
        return;
    pGrid->CursorMoved();
    // The field position counts the searchable columns only.
    sal_Int16 nField = rInfo.nFieldPos;
    // The count is turned back into a grid position. With columns A and C searchable and B not,
    // field 1 is found so: A lowers the count to 0, B is skipped, and at C the loop stops with
    // nPos 2.
    sal_uInt16 nPos = 0;
    for (; nPos < pGrid->GetColumnCount(); ++nPos)
    {
        const sal_Int32 nBound = pGrid->GetColumn(nPos).FieldPos;
        if (nBound <= 0 || nBound > sal_Int32(m_aBoundFields.size()) ||
            !m_aBoundFields[size_t(nBound - 1)].IsSearchable)
            continue;
        if (nField == 0)
            break;
        --nField;
    }
    pGrid->GoToColumn(nPos);
}

void QbaXDataBrowserController::onSearchCanceled(const FmFoundRecordInformation& rInfo)
{
    try
    {
        // A position of 0 or below names no row, so the cursor is then left where the search
        // ended.
        if (rInfo.aPosition > 0)
            m_xRowSet->absolute(rInfo.aPosition);
    }
    catch (const qdbc::SQLException&)
    {
        // The grid stays where it was shown; the row set catches up at the next move.
        cppo::logDroppedException();
    }
    // The grid is told in any case, also after a failed move, so that it shows where the cursor
    // stands now.
    if (QbaGridControl* pGrid = getGridWindow())
        pGrid->CursorMoved();
}

} // namespace dared
