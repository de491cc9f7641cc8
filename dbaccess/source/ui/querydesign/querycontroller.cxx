// The controller of the query and view designers.
#include <querydesign/querycontroller.hxx>

#include <querydesign/querydesignview.hxx>
#include <controller/designcomponent.hxx>
#include <dlg/sqlmessage.hxx>
#include <misc/moduledbu.hxx>
#include <misc/objecttools.hxx>
#include <misc/windowtools.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <dbcommon/dbmetadata.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/frame/FrameSearchFlag.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrameTree.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <cppo/typeprovider.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/rowset.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/sqlnode.hxx>
#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>

namespace dared
{

namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
using rtl::OUString;

namespace
{
// Each name is kept once because it is returned in two places, the static functions of the
// controller and the name structs below; the two answers must agree for a created component to
// report the name it was registered under.
constexpr char16_t QUERY_IMPL[] = u"org.lumivex.comp.vov.OQueryDesign";
constexpr char16_t QUERY_SERVICE[] = u"com.tav.quor.qdb.QueryDesign";
constexpr char16_t VIEW_IMPL[] = u"org.lumivex.comp.vov.OViewDesign";
constexpr char16_t VIEW_SERVICE[] = u"com.tav.quor.qdb.ViewDesign";
constexpr char16_t DESIGN_BAR[] = u"private:resource/toolbar/designobjectbar";
constexpr char16_t SQL_BAR[] = u"private:resource/toolbar/sqlobjectbar";

// The view designer is the same controller under other names.
struct QueryNames
{
    static const char16_t* implementationName() { return QUERY_IMPL; }
    static const char16_t* serviceName() { return QUERY_SERVICE; }
};
struct ViewNames
{
    static const char16_t* implementationName() { return VIEW_IMPL; }
    static const char16_t* serviceName() { return VIEW_SERVICE; }
};

// The name a design is saved under.
class OSaveAsDlg : public Dialog
{
public:
    OSaveAsDlg(Window* pParent, const OUString& rLabel, const OUString& rProposal)
        : Dialog(pParent), m_aLabel(this), m_aName(this), m_aOK(this), m_aCancel(this)
    {
        SetText(u"Save As");
        m_aLabel.SetText(rLabel);
        m_aLabel.SetPosSizePixel(Point(8, 10), Size(90, 16));
        m_aName.SetPosSizePixel(Point(100, 8), Size(180, 22));
        m_aName.SetText(rProposal);
        // The whole proposal is selected, so the first key typed replaces it; for a proposal of
        // six characters the selection runs from 0 to 6.
        m_aName.SetSelection(Selection(0, rProposal.getLength()));
        m_aOK.SetPosSizePixel(Point(140, 40), Size(66, 24));
        m_aCancel.SetPosSizePixel(Point(214, 40), Size(66, 24));
        for (Window* p : std::initializer_list<Window*>{&m_aLabel, &m_aName, &m_aOK, &m_aCancel})
            p->Show();
        SetOutputSizePixel(Size(290, 72));
        m_aName.GrabFocus();
    }
    // Blanks around the name are dropped, so a name of blanks only comes back empty, which
    // askForObjectName treats like a cancelled dialog.
    OUString name() const { return m_aName.GetText().trim(); }

private:
    FixedText m_aLabel;
    Edit m_aName;
    OKButton m_aOK;
    CancelButton m_aCancel;
};

// A text such as "Query design" gives "Query"; a text without a blank comes back whole, as indexOf
// then returns -1. The result is the stem for proposed names and for the title of an unnamed
// design.
OUString firstWord(const OUString& rText)
{
    const sal_Int32 nBlank = rText.indexOf(' ');
    return nBlank < 0 ? rText : rText.copy(0, nBlank);
}

// getToken moves nIndex past the next semicolon and sets it to -1 after the last token, which ends
// the loop. "a;b" gives two entries, and an empty text still gives one empty entry, so the result
// has at least one element.
std::vector<OUString> tokens(const OUString& rText)
{
    std::vector<OUString> aTokens;
    sal_Int32 nIndex = 0;
    do
        aTokens.push_back(rText.getToken(0, ';', nIndex));
    while (nIndex >= 0);
    return aTokens;
}

// Wraps a plain message as an SQLException, so that the designer's own errors go through the same
// showError path as those the database raises.
qdbc::SQLException designError(const OUString& rMessage)
{
    return qdbc::SQLException(rMessage, nullptr, OUString(u"S1000"), 1000, orv::Any());
}
} // namespace

OQueryController::OQueryController(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : OJoinController(xORB), OPropertyContainer(m_aPropertyBroadcast)
{
    using beans::PropertyAttribute::BOUND;
    using beans::PropertyAttribute::READONLY;
    // Both properties are bound to the address of a member, so reading one gives the member's
    // present value. They are read-only from outside: a change has to go through setActiveCommand
    // or changeEscapeProcessing, which tell the listeners. Writing the member directly would leave
    // them uninformed.
    registerProperty(u"ActiveCommand", PROPERTY_ID_ACTIVE_COMMAND, BOUND | READONLY, &m_sStatement,
                     orv::typeOf<OUString>());
    registerProperty(u"EscapeProcessing", PROPERTY_ID_ESCAPE_PROCESSING, BOUND | READONLY,
                     &m_bEscapeProcessing, orv::typeOf<bool>());
    InvalidateAll();
}

// The join controller is asked first, so an interface both bases offer comes from it; the property
// container answers only for what the join controller does not know.
orv::Any OQueryController::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = OJoinController::queryInterface(rType);
    return aRet.hasValue() ? aRet : OPropertyContainer::queryInterface(rType);
}

orv::Sequence<orv::Type> OQueryController::getTypes()
{
    return cppo::OTypeCollection(OJoinController::getTypes(), OPropertyContainer::getTypes())
        .getTypes();
}

orv::Reference<beans::XPropertySetInfo> OQueryController::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

// The table of properties is built at the first call and kept for the controller's life, so the
// returned reference stays valid. A property registered after that first call would not appear in
// it. The mutex keeps two threads from building it at once.
cppo::IPropertyArrayHelper& OQueryController::getInfoHelper()
{
    osl::MutexGuard aGuard(m_aPropertyMutex);
    if (!m_pPropertyArray)
    {
        orv::Sequence<beans::Property> aProps;
        describeProperties(aProps);
        m_pPropertyArray = std::make_unique<cppo::OPropertyArrayHelper>(aProps);
    }
    return *m_pPropertyArray;
}

OQueryController::~OQueryController() = default;

OUString OQueryController::getImplementationName_Static()
{
    return OUString(QUERY_IMPL);
}

orv::Sequence<OUString> OQueryController::getSupportedServiceNames_Static()
{
    return {OUString(QUERY_SERVICE)};
}

orv::Reference<orv::XInterface>
OQueryController::Create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    // The cast names the interface path by which the new component is turned into the returned
    // reference. Query and view designers differ here only in the names struct given to the
    // template; what is being designed is settled later, in readArguments.
    return static_cast<frame::XController2*>(
        new ODesignComponent<OQueryController, QueryNames>(xORB));
}

OUString OQueryController::getViewImplementationName_Static()
{
    return OUString(VIEW_IMPL);
}

orv::Sequence<OUString> OQueryController::getViewServiceNames_Static()
{
    return {OUString(VIEW_SERVICE)};
}

orv::Reference<orv::XInterface>
OQueryController::CreateView(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    return static_cast<frame::XController2*>(
        new ODesignComponent<OQueryController, ViewNames>(xORB));
}

// Null before Construct has made the container and again after dispose has let it go, so callers
// have to test the result. State queries can arrive at either time.
OQueryDesignView* OQueryController::designView() const
{
    return m_pContainer ? m_pContainer->designView() : nullptr;
}

OJoinTableView* OQueryController::joinTableView() const
{
    return designView() ? designView()->tableView() : nullptr;
}

bool OQueryController::mayAddQueries() const
{
    // A view cannot name a stored query: the database knows none.
    if (m_eKind == QueryObjectKind::View || !getConnection().is())
        return false;
    // The answer is kept for each connection, since asking may cost a round trip to the database.
    // The stored pointer serves only for this comparison and is not used to reach the connection.
    // Another connection after a reconnect has a different pointer and is asked anew.
    if (m_pProbedConnection != getConnection().get())
    {
        // The pointer is noted before the question, so a refused probe is remembered as well and
        // not repeated at each state update. The probe statement runs only when the metadata
        // denies subqueries in FROM, as the second operand of the "or" is skipped otherwise.
        m_pProbedConnection = getConnection().get();
        m_bSubqueriesInFrom =
            dbtools::DatabaseMetaData(getConnection()).supportsSubqueriesInFrom() ||
            takesDerivedTables(getConnection());
    }
    return m_bSubqueriesInFrom;
}

bool OQueryController::takesDerivedTables(const orv::Reference<qdbc::XConnection>& xConnection)
{
    // Some drivers (SQLite's through ODBC) claim no subqueries at all although the database
    // takes them: a derived table the database prepares without complaint settles it.
    try
    {
        // The statement is only prepared, never executed, so no rows are fetched. A driver that
        // returns no statement object without raising an error counts as a refusal too, through
        // the test of xProbe at the end.
        const orv::Reference<qdbc::XPreparedStatement> xProbe =
            xConnection->prepareStatement(u"SELECT * FROM (SELECT 1 AS probe) probed");
        // The probe is closed at once where the driver allows it, so that it does not hold a
        // statement on the shared connection. An exception from closing lands in the same handler
        // and counts as a refusal.
        const orv::Reference<qdbc::XCloseable> xClose(xProbe, orv::QUERY);
        if (xClose.is())
            xClose->close();
        return xProbe.is();
    }
    catch (const orv::Exception&)
    {
        // A database that refuses the statement takes no queries in FROM.
        return false;
    }
}

bool OQueryController::Construct(Window* pParent)
{
    // The container window has to exist and be set as the view before the base class constructs
    // itself, and before the listeners below are attached, because their handlers and the
    // clipboard registration use m_pContainer.
    m_pContainer = new OQueryContainerWindow(pParent, *this, getORB());
    setView(m_pContainer);
    OJoinController::Construct(pParent);
    // This listener hears the events of the entire application, not only of this window, and
    // OnWindowInput sorts them out. It holds a pointer to this controller, so dispose has to
    // remove it.
    Application::AddEventListener(LINK(this, OQueryController, OnWindowInput));
    // Paste follows what the clipboard holds, whoever put it there.
    m_xClipboardListener =
        new TransferableClipboardListener(LINK(this, OQueryController, OnClipboardChanged));
    m_xClipboardListener->AddRemoveListener(m_pContainer, true);
    return true;
}

IMPL_LINK_NOARG(OQueryController, OnClipboardChanged)
{
    InvalidateFeature(ID_EDIT_PASTE);
    return 0;
}

// Cut, Copy and Paste follow the focused text and its selection, which keys and clicks change.
IMPL_LINK(OQueryController, OnWindowInput, VclWindowEvent*, pEvent)
{
    // Events of windows outside the container are ignored. For the others nothing is computed
    // here: the three features are only marked as outdated, and GetState looks at the focused edit
    // when their state is next asked for.
    const sal_uInt32 nId = pEvent->GetId();
    if ((nId == VCLEVENT_WINDOW_KEYINPUT || nId == VCLEVENT_WINDOW_MOUSEBUTTONUP ||
         nId == VCLEVENT_WINDOW_GETFOCUS) &&
        m_pContainer && m_pContainer->IsWindowOrChild(pEvent->GetWindow()))
        for (sal_uInt16 nFeature : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
            InvalidateFeature(nFeature);
    return 0;
}

// Ties each command URL to the feature id that GetState and Execute switch on. A new command needs
// an entry here and a case in both, or it falls through to the base class there. Which commands
// work in which mode is not decided here but in GetState.
void OQueryController::describeSupportedFeatures()
{
    OJoinController::describeSupportedFeatures();
    implDescribeSupportedFeature(".orv:Undo", ID_UNDO, 4);
    implDescribeSupportedFeature(".orv:Redo", ID_REDO, 4);
    implDescribeSupportedFeature(".orv:Save", ID_SAVE, 3);
    implDescribeSupportedFeature(".orv:SaveAs", ID_SAVE_AS, 3);
    implDescribeSupportedFeature(".orv:AddTable", ID_ADD_TABLE, 4);
    implDescribeSupportedFeature(".orv:QbaNativeSql", ID_BROWSER_ESACPEPROCESSING, 10);
    implDescribeSupportedFeature(".orv:DBViewFunctions", ID_BROWSER_QUERY_VIEW_FUNCTIONS, 2);
    implDescribeSupportedFeature(".orv:DBViewTableNames", ID_BROWSER_QUERY_VIEW_TABLES, 2);
    implDescribeSupportedFeature(".orv:DBViewAliases", ID_BROWSER_QUERY_VIEW_ALIASES, 2);
    implDescribeSupportedFeature(".orv:DBDistinctValues", ID_BROWSER_QUERY_DISTINCT_VALUES, 10);
    implDescribeSupportedFeature(".orv:DBChangeDesignMode", ID_CHANGE_DESIGN_MODE, 2);
    implDescribeSupportedFeature(".orv:DBClearQuery", ID_BROWSER_CLEAR_QUERY, 4);
    implDescribeSupportedFeature(".orv:QbaExecuteSql", ID_BROWSER_EXECUTE, 2);
    implDescribeSupportedFeature(".orv:DBAddRelation", ID_ADD_RELATION, 4);
    implDescribeSupportedFeature(".orv:DBQueryPreview", ID_QUERY_PREVIEW, 2);
}

// Tells whether there is something worth saving. A design in text form always counts, even when
// empty: statementForExecution then reports the empty text. A graphical design needs a filled or
// half-typed column and at least one table window, so two tables without any column give false and
// Save stays disabled.
bool OQueryController::hasDesignContent() const
{
    if (!m_bGraphicalDesign)
        return true;
    // The accessor for the window data is not const, although it is only read here; the cast
    // changes nothing in the controller.
    auto* pThis = const_cast<OQueryController*>(this);
    // A field still being typed counts: its cell marks the design modified at each key, and
    // saving commits it before the statement is made.
    const OSelectionBrowseBox* pGrid = designView() ? designView()->grid() : nullptr;
    const bool bField =
        (pGrid && pGrid->isTypingField()) ||
        std::any_of(m_aFields.begin(), m_aFields.end(),
                    [](const OTableFieldDescRef& p) { return p.is() && !p->isEmpty(); });
    return bField && !pThis->getTableWindowData().empty();
}

FeatureState OQueryController::GetState(sal_uInt16 nId) const
{
    FeatureState aState;
    aState.bEnabled = true;
    auto* pThis = const_cast<OQueryController*>(this);
    const OSelectionBrowseBox* pGrid = designView() ? designView()->grid() : nullptr;
    switch (nId)
    {
    case ID_CHANGE_DESIGN_MODE:
        // The graphical design is made by parsing the statement, so the switch needs a parser,
        // which goes with a connection, and escape processing. Native SQL can be shown as text
        // only.
        aState.bEnabled = m_bEscapeProcessing && m_bHaveParser;
        aState.bChecked = m_bGraphicalDesign;
        break;
    case ID_SAVE_AS:
        aState.bEnabled = m_eKind == QueryObjectKind::Query && hasDesignContent();
        break;
    case ID_SAVE:
        aState.bEnabled = isModified() && hasDesignContent();
        break;
    case ID_BROWSER_EDITDOC:
        // A free command has no edit mode to toggle, nor has a new view that is still unnamed and
        // has no alter interface. Once such a view is saved it has a name and the toggle becomes
        // available, which is why storeDesign invalidates this feature.
        aState.bEnabled =
            m_eKind != QueryObjectKind::Command &&
            !(m_eKind == QueryObjectKind::View && !m_xAlterView.is() && m_sName.isEmpty());
        aState.bChecked = isEditable();
        break;
    case ID_BROWSER_ESACPEPROCESSING:
        // Native SQL can be turned on only from the text, because turning it on under a graphical
        // design would leave a design that cannot be read back from its statement. The check mark
        // is the inverse of the flag: checked means the statement goes to the database untouched.
        aState.bEnabled = m_bHaveParser && !m_bGraphicalDesign;
        aState.bChecked = !m_bEscapeProcessing;
        break;
    case ID_ADD_TABLE:
        aState.bEnabled = m_bGraphicalDesign && isConnected() && joinTableView() &&
                          joinTableView()->canAddTable();
        aState.bChecked = m_bAddTableShown;
        break;
    case ID_BROWSER_CLEAR_QUERY:
        // Clearing is offered when either form holds something: the statement last taken over, or
        // table windows not yet turned into a statement.
        aState.bEnabled =
            isEditable() && (!m_sStatement.isEmpty() || !pThis->getTableWindowData().empty());
        break;
    case ID_ADD_RELATION:
        // A join needs two ends, so the command waits for a second table window.
        aState.bEnabled =
            isEditable() && m_bGraphicalDesign && pThis->getTableWindowData().size() > 1;
        break;
    case ID_BROWSER_QUERY_VIEW_FUNCTIONS:
    case ID_BROWSER_QUERY_VIEW_TABLES:
    case ID_BROWSER_QUERY_VIEW_ALIASES:
    {
        aState.bEnabled = m_bGraphicalDesign;
        // The three commands share one case; the id picks the grid row whose visibility is shown
        // as the check mark. Execute uses the same mapping, and the two have to stay alike.
        const sal_uInt16 nRow = nId == ID_BROWSER_QUERY_VIEW_FUNCTIONS ? BROW_FUNCTION_ROW
                                : nId == ID_BROWSER_QUERY_VIEW_TABLES  ? BROW_TABLE_ROW
                                                                       : BROW_COLUMNALIAS_ROW;
        aState.bChecked = pGrid && pGrid->isRowShown(nRow);
        break;
    }
    case ID_BROWSER_QUERY_DISTINCT_VALUES:
        aState.bEnabled = m_bGraphicalDesign && isEditable();
        aState.bChecked = m_bDistinct;
        break;
    case ID_BROWSER_EXECUTE:
        // Without a connection there is nothing to run the statement on.
        aState.bEnabled = isConnected() && !m_bLoadingPreview;
        break;
    case ID_QUERY_PREVIEW:
        aState.bEnabled =
            !m_bLoadingPreview && (isConnected() || (m_pContainer && m_pContainer->hasPreview()));
        aState.bChecked = m_pContainer && m_pContainer->hasPreview();
        break;
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    {
        // The SQL text or the grid cell typed in; Cut and Copy need a selection.
        Edit* pEdit = m_pContainer ? m_pContainer->focusedEdit() : nullptr;
        const bool bWritable = pEdit && isEditable() && !pEdit->IsReadOnly();
        const bool bSelected = pEdit && !pEdit->GetSelected().isEmpty();
        // Copy works on a read-only design as long as text is selected, Cut needs a selection and
        // a writable edit, and Paste needs a writable edit and text in the clipboard. With no edit
        // in focus all three are off, and the clipboard is not asked, as bWritable is tested
        // first.
        aState.bEnabled = nId == ID_EDIT_COPY  ? bSelected
                          : nId == ID_EDIT_CUT ? bSelected && bWritable
                                               : bWritable && ClipboardHoldsText(*pEdit);
        break;
    }
    default:
        aState = OJoinController::GetState(nId);
    }
    return aState;
}

void OQueryController::Execute(sal_uInt16 nId, const orv::Sequence<beans::PropertyValue>& rArgs)
{
    OSelectionBrowseBox* pGrid = designView() ? designView()->grid() : nullptr;
    switch (nId)
    {
    case ID_CHANGE_DESIGN_MODE:
        switchDesignMode();
        break;
    case ID_SAVE:
    case ID_SAVE_AS:
        storeDesign(nId == ID_SAVE_AS);
        break;
    case ID_BROWSER_ESACPEPROCESSING:
        changeEscapeProcessing(!m_bEscapeProcessing);
        // The flag is stored with a query by writeObject, so flipping it is a change to save. For
        // a view only the statement is written, so the flip alone does not mark it as modified.
        if (m_eKind != QueryObjectKind::View)
            setModified(true);
        // Whether the graphical mode can be entered depends on the flag just changed.
        InvalidateFeature(ID_CHANGE_DESIGN_MODE);
        break;
    case ID_BROWSER_EXECUTE:
        // A value still being typed in a cell has to be committed first, or the statement would
        // run without it. When the cell refuses its content, nothing is run. A second run is
        // refused while the preview is still loading.
        if (!m_bLoadingPreview && (!m_pContainer || m_pContainer->commitPendingEdit()))
            executeInPreview();
        break;
    case ID_BROWSER_CLEAR_QUERY:
        if (m_pContainer && m_pContainer->isGraphical() && pGrid)
        {
            // One step: each window goes as Delete takes it, its joins with it, so that undo
            // puts the whole design back.
            getUndoMgr().EnterListAction(ModuleResString(STR_QUERY_UNDO_CLEAR), OUString());
            pGrid->clearFields();
            OJoinTableView* pTables = designView()->tableView();
            // Removing a window changes the map, so the first entry is fetched anew on each turn
            // instead of keeping an iterator. The loop also ends when a window refuses to go;
            // without that test it would ask the same window forever.
            while (!pTables->tableWindowMap().empty() &&
                   pTables->removeTableWindow(pTables->tableWindowMap().begin()->second))
            {
            }
            getUndoMgr().LeaveListAction();
            InvalidateFeature(ID_ADD_TABLE);
        }
        else if (m_pContainer)
        {
            OSqlEdit* pEdit = m_pContainer->textView()->edit();
            // The text is read before it is cleared, because the undo action has to hold what
            // stood there. An edit that was empty already gets no undo action, which would be a
            // step without effect.
            const OUString aText = pEdit->GetText();
            m_pContainer->textView()->setStatement(OUString());
            if (!aText.isEmpty())
                addUndoActionAndInvalidate(new OSqlEditUndoAct(pEdit, aText));
        }
        setActiveCommand(OUString(), true);
        setModified(true);
        break;
    case ID_ADD_RELATION:
        if (designView())
            designView()->tableView()->addNewJoin();
        break;
    case ID_BROWSER_QUERY_VIEW_FUNCTIONS:
    case ID_BROWSER_QUERY_VIEW_TABLES:
    case ID_BROWSER_QUERY_VIEW_ALIASES:
        if (pGrid)
        {
            const sal_uInt16 nRow = nId == ID_BROWSER_QUERY_VIEW_FUNCTIONS ? BROW_FUNCTION_ROW
                                    : nId == ID_BROWSER_QUERY_VIEW_TABLES  ? BROW_TABLE_ROW
                                                                           : BROW_COLUMNALIAS_ROW;
            pGrid->toggleRowShown(nRow, !pGrid->isRowShown(nRow));
            // The hidden rows are part of the layout stored with a query, so hiding one marks the
            // design as modified.
            m_aLayout.nInvisibleRows = pGrid->hiddenRowMask();
            setModified(true);
        }
        break;
    case ID_BROWSER_QUERY_DISTINCT_VALUES:
        m_bDistinct = !m_bDistinct;
        setModified(true);
        break;
    case ID_QUERY_PREVIEW:
        if (m_bLoadingPreview)
            break;
        // The command is a toggle: an open preview is closed, and otherwise the statement is run,
        // which opens one.
        if (m_pContainer && m_pContainer->hasPreview())
        {
            m_pContainer->forgetPreview();
            InvalidateFeature(ID_QUERY_PREVIEW);
        }
        else
            Execute(ID_BROWSER_EXECUTE, {});
        break;
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
        if (Edit* pEdit = m_pContainer ? m_pContainer->focusedEdit() : nullptr)
        {
            if (nId == ID_EDIT_CUT)
                pEdit->Cut();
            else if (nId == ID_EDIT_COPY)
                pEdit->Copy();
            else
                pEdit->Paste();
        }
        break;
    case ID_BROWSER_EDITDOC:
        toggleEditMode();
        break;
    case ID_ADD_TABLE:
        // The dialog is made at first use and kept until dispose, so that it can be shown again.
        // Its list is refreshed before each showing, as tables may have come or gone in between.
        if (!m_pAddTableDialog)
            m_pAddTableDialog = std::make_unique<OAddTableDlg>(getView(), getORB(), *this);
        if (m_bAddTableShown)
            m_pAddTableDialog->Close();
        else
        {
            m_pAddTableDialog->refresh();
            m_pAddTableDialog->Show();
            m_bAddTableShown = true;
        }
        break;
    default:
        OJoinController::Execute(nId, rArgs);
        // Commands of the base class leave here, so the invalidation below covers only the ids
        // handled in this method.
        return;
    }
    InvalidateFeature(nId);
}

// The states refreshed here hang on the content of the design, and nearly each change to it ends
// in this method. Calling it even when the mark does not change is therefore useful: the second
// table or the last deleted column still updates the buttons.
void OQueryController::setModified(bool bModified)
{
    OJoinController::setModified(bModified);
    InvalidateFeature(ID_BROWSER_CLEAR_QUERY);
    InvalidateFeature(ID_SAVE_AS);
    InvalidateFeature(ID_BROWSER_EXECUTE);
}

// With windows "orders" and "orders_1" already there, another "orders" tries "orders", then
// "orders_1", and ends as "orders_2". The names are the keys of the window map and become aliases
// in the statement, so two windows must not share one.
OUString uniqueTableAlias(const OJoinTableView::OTableWindowMap& rWindows, const OUString& rName)
{
    // A double quote would end the quoted alias in the statement.
    const OUString aBase = rName.replaceAll(u"\"", u"");
    OUString aAlias = aBase;
    for (sal_Int32 n = 1; rWindows.count(aAlias); ++n)
        aAlias = aBase + u"_" + OUString::number(n);
    return aAlias;
}

bool OQueryController::additionAllowed() const
{
    const OJoinTableView* pView = joinTableView();
    return pView && pView->canAddTable();
}

// The limit is checked again here, since this can be called when no more tables fit or when no
// design view exists; the call then does nothing. Without an alias the bare table name is the
// base, so "shop.orders" gives "orders".
void OQueryController::addTableObject(const OUString& rQualifiedName, const OUString& rAliasName)
{
    OJoinTableView* pView = joinTableView();
    if (!pView || !pView->canAddTable())
        return;
    OUString aBase = rAliasName;
    if (aBase.isEmpty())
    {
        OUString aCatalog, aSchema;
        dbtools::qualifiedNameComponents(getMetaData(), rQualifiedName, aCatalog, aSchema, aBase,
                                         dbtools::EComposeRule::eInDataManipulation);
    }
    pView->addTableWindow(rQualifiedName, uniqueTableAlias(pView->tableWindowMap(), aBase));
    InvalidateFeature(ID_ADD_TABLE);
    InvalidateFeature(ID_ADD_RELATION);
    InvalidateFeature(ID_BROWSER_EXECUTE);
}

void OQueryController::dialogClosing(OAddTableDlg&)
{
    m_bAddTableShown = false;
    InvalidateFeature(ID_ADD_TABLE);
}

// The order here matters: first whatever could still call into this controller is cut off, then
// what depends on the view and connection is released, and only then does the base class dispose.
// The tests on the way let a second call pass without harm to what is already gone.
void OQueryController::dispose()
{
    Application::RemoveEventListener(LINK(this, OQueryController, OnWindowInput));
    // The clipboard may outlive the window: the listener forgets it first.
    if (m_xClipboardListener.is())
    {
        m_xClipboardListener->ClearCallbackLink();
        if (m_pContainer)
            m_xClipboardListener->AddRemoveListener(m_pContainer, false);
        m_xClipboardListener.clear();
    }
    // An event still waiting in the queue would otherwise call OnOpenAddTable on a controller that
    // is already disposed.
    if (m_nAddTableEvent)
        Application::RemoveUserEvent(m_nAddTableEvent);
    m_nAddTableEvent = 0;
    // The dialog has the view as its parent and refers back to this controller, so it is destroyed
    // while both are still whole.
    m_pAddTableDialog.reset();
    // The preview's browser runs on this controller's connection: it goes first.
    if (m_pContainer)
        m_pContainer->forgetPreview();
    // Actions may hold table windows and connections taken out of the view: they go while
    // the view they belong to is still there.
    if (!isDisposed())
        getUndoMgr().Clear();
    m_aFields.clear();
    m_aUnusedFields.clear();
    OJoinController::dispose();
    // Cleared last: from here on designView and joinTableView return null, and late calls stop at
    // their null tests.
    m_pContainer = nullptr;
}

// ---- the statement --------------------------------------------------------------------------

void OQueryController::setActiveCommand(const OUString& rText, bool bNotify)
{
    // The former text is copied before the member is overwritten, as the event carries both
    // values. Listeners are told only when the text differs; with bNotify false the member still
    // changes, but silently, which suits a mere run of the statement.
    const orv::Any aOld(m_sStatement);
    m_sStatement = rText;
    if (!bNotify || rText == aOld.get<OUString>())
        return;
    const sal_Int32 nHandle = PROPERTY_ID_ACTIVE_COMMAND;
    const orv::Any aNew(rText);
    fire(&nHandle, &aNew, &aOld, 1, false);
}

void OQueryController::changeEscapeProcessing(bool bEscape)
{
    // Without a change there is no event, so callers may pass the wanted value without comparing
    // it first.
    if (bEscape == m_bEscapeProcessing)
        return;
    const orv::Any aOld(m_bEscapeProcessing);
    m_bEscapeProcessing = bEscape;
    const sal_Int32 nHandle = PROPERTY_ID_ESCAPE_PROCESSING;
    const orv::Any aNew(bEscape);
    fire(&nHandle, &aNew, &aOld, 1, false);
}

sal_Int32 OQueryController::storedColumnWidth(sal_Int32 nIndex) const
{
    return m_aLayout.storedColumnWidth(nIndex);
}

void OQueryController::applyStoredColumnWidths(const OTableFields& rFields) const
{
    // "FieldN" is the N-th column as stored; a column that now holds another field keeps the
    // grid's width.
    for (const beans::PropertyValue& rStored : m_aLayout.aStoredFields)
    {
        if (!rStored.Name.startsWith(u"Field"))
            continue;
        // "Field3" leaves "3" and means index 2. A name with no number after it, such as "Fields",
        // gives 0 and so index -1, and is skipped like an index beyond the columns of the present
        // design.
        const sal_Int32 nPosition = rStored.Name.copy(5).toInt32() - 1;
        if (nPosition < 0 || nPosition >= sal_Int32(rFields.size()) || !rFields[nPosition].is())
            continue;
        OTableFieldDesc aStored;
        aStored.load(rStored);
        const OTableFieldDescRef& pField = rFields[nPosition];
        // The stored width is taken only when field and alias are still those it was saved for;
        // after a column is inserted or replaced in the text, the same position may hold something
        // else. A width of 0 means none was stored.
        if (aStored.getColWidth() > 0 && aStored.getField() == pField->getField() &&
            aStored.getAlias() == pField->getAlias())
            pField->setColWidth(aStored.getColWidth());
    }
}

// Table windows come first, then the column data and hidden rows that m_aLayout appends. A vector
// collects both because its length is not known beforehand; loadDefinition hands the same list
// back to loadTableWindows and m_aLayout.
orv::Sequence<beans::PropertyValue> OQueryController::layoutInformation()
{
    orv::Sequence<beans::PropertyValue> aWindows;
    saveTableWindows(aWindows);
    std::vector<beans::PropertyValue> aLayout(aWindows.begin(), aWindows.end());
    m_aLayout.append(m_aFields, aLayout);
    return orv::Sequence<beans::PropertyValue>(aLayout.data(), sal_Int32(aLayout.size()));
}

// A fresh context is made for each reading or composing, so messages collected in one run do not
// turn up in the next. It points at this controller's parser and must not outlive the controller.
QueryDesignContext OQueryController::designContext() const
{
    QueryDesignContext aContext;
    aContext.xConnection = getConnection();
    aContext.pParser = &m_aParser;
    aContext.bEscapeProcessing = m_bEscapeProcessing;
    aContext.bAllowQueries = mayAddQueries();
    return aContext;
}

// The design returned shares its windows, joins and fields with the controller instead of copying
// them, so a change made through it reaches the data shown. Tables are keyed by window name, which
// is why uniqueTableAlias has to keep those names apart. Empty grid columns are left out.
OQueryDesign OQueryController::currentDesign()
{
    OQueryDesign aDesign;
    for (const TTableWindowData& pData : getTableWindowData())
        aDesign.aTables[pData->windowName()] = pData;
    // Only joins of the query kind are taken; the cast gives null for any other and it is passed
    // over.
    for (const TTableConnectionData& pData : getConnectionData())
        if (auto pQuery = std::dynamic_pointer_cast<OQueryTableConnectionData>(pData))
            aDesign.aConnections.push_back(pQuery);
    for (const OTableFieldDescRef& p : m_aFields)
        if (p.is() && !p->isEmpty())
            aDesign.aFields.push_back(p);
    aDesign.aLeftover = m_aUnusedFields;
    aDesign.bDistinct = m_bDistinct;
    return aDesign;
}

void OQueryController::showParseError(sal_uInt16 nId, const OUString& rDetail)
{
    OUString aMessage = ModuleResString(nId);
    if (!rDetail.isEmpty())
        aMessage += u"\n" + rDetail;
    showError(dbtools::SQLExceptionInfo(designError(aMessage)));
}

OUString OQueryController::composeFromDesign()
{
    QueryDesignContext aContext = designContext();
    OQueryDesign aDesign = currentDesign();
    // Tables without a filled column make no statement: the result is empty and no message is
    // shown here.
    if (aDesign.aFields.empty())
        return OUString();
    const OUString aStatement = composeStatement(aContext, aDesign);
    for (const DesignMessage& rMessage : aContext.aPendingErrors)
        showParseError(0, designMessageText(rMessage));
    // What the statement leaves out of the design (a criterion or a sort on "*") is told.
    for (sal_uInt16 nId : aContext.aShownBoxes)
        showParseError(nId, OUString());
    return aStatement;
}

bool OQueryController::fillDesignFromStatement(const OUString& rStatement,
                                               std::vector<DesignMessage>* pErrors)
{
    // The statement is read into a design of its own first. If that fails the method returns
    // before touching the present windows, joins and fields, so a faulty text never costs the user
    // the existing design. An empty statement is no failure: it gives an empty design.
    OQueryDesign aDesign;
    QueryDesignContext aContext = designContext();
    if (!rStatement.trim().isEmpty())
    {
        const DesignResult eResult = readStatement(aContext, aDesign, rStatement);
        if (eResult != DesignResult::Ok)
        {
            // At least one message has to exist for a failure, since callers learn the reason only
            // from the list. When the reader left none, its result code supplies the text. With
            // pErrors the messages are handed on, without it they are shown right away.
            if (aContext.aPendingErrors.empty())
                aContext.aPendingErrors.push_back({designResultMessageId(eResult), OUString()});
            if (pErrors)
                pErrors->insert(pErrors->end(), aContext.aPendingErrors.begin(),
                                aContext.aPendingErrors.end());
            else
                for (const DesignMessage& rMessage : aContext.aPendingErrors)
                    showParseError(0, designMessageText(rMessage));
            return false;
        }
    }
    // A window of the same name keeps where it stood (stored with the query or placed before a
    // switch to the text).
    for (const TTableWindowData& pOld : getTableWindowData())
    {
        // A place before the view's corner (a stored layout may say anything) is none.
        const auto it = aDesign.aTables.find(pOld->windowName());
        // The name alone is not enough, because an alias may now stand for another table: if "o"
        // meant orders and the new text uses it for offers, the composed names differ and the old
        // place is not used. This has to run before the old window data is cleared below.
        if (it == aDesign.aTables.end() || pOld->position().X() < 0 || pOld->position().Y() < 0 ||
            it->second->composedName() != pOld->composedName())
            continue;
        it->second->setPosition(pOld->position());
        if (pOld->size().Width() > 0 && pOld->size().Height() > 0)
            it->second->setSize(pOld->size());
        it->second->setShowAll(pOld->showAll());
    }
    OQueryDesignView* pView = designView();
    // The windows on screen are removed before the data they show, and rebuild comes last, when
    // tables, joins and fields are all in place. In between, view and data do not match.
    if (pView)
        pView->tableView()->clearWindows();
    getTableWindowData().clear();
    getConnectionData().clear();
    for (const auto& rEntry : aDesign.aTables)
        getTableWindowData().push_back(rEntry.second);
    for (const TQueryConnectionData& pData : aDesign.aConnections)
        getConnectionData().push_back(pData);
    applyStoredColumnWidths(aDesign.aFields);
    m_aFields = aDesign.aFields;
    m_aUnusedFields = aDesign.aLeftover;
    m_bDistinct = aDesign.bDistinct;
    if (pView)
        pView->rebuild();
    return true;
}

// Takes the statement from whichever form is shown and checks it. An empty result means the caller
// has to stop; the user has already been told why. What is returned is the text as written, since
// the parse tree serves only as the check.
OUString OQueryController::statementForExecution(bool bNotify)
{
    if (m_pContainer)
        setActiveCommand(m_pContainer->currentStatement(), bNotify);
    if (m_sStatement.trim().isEmpty())
    {
        // Nothing to run or store: the person is told what a query needs.
        showParseError(m_bGraphicalDesign ? STR_QRY_EMPTY_DESIGN : STR_QRY_EMPTY_TEXT, OUString());
        return OUString();
    }
    // Native SQL may use syntax the parser does not know, so with escape processing off the text
    // goes on unchecked and the database judges it.
    if (m_bEscapeProcessing)
    {
        OUString aError;
        const std::unique_ptr<connectivity::OSQLParseNode> pTree =
            m_aParser.parseTree(aError, m_sStatement, m_bGraphicalDesign);
        if (!pTree)
        {
            showParseError(STR_QRY_SYNTAX, aError);
            return OUString();
        }
    }
    return m_sStatement;
}

void OQueryController::executeInPreview()
{
    // Running does not notify listeners of ActiveCommand, hence false; saving passes true.
    const OUString aText = statementForExecution(false);
    if (aText.isEmpty() || getDataSourceName().isEmpty() || !m_pContainer || !isConnected())
        return;
    orv::Reference<frame::XComponentLoader> xFrame = m_pContainer->openPreview(getFrame());
    InvalidateFeature(ID_QUERY_PREVIEW);
    if (!xFrame.is())
        return;
    // The rows go into the frame of that name among this frame's own, where one is found.
    if (const orv::Reference<frame::XFrameTree> xTree{getFrame(), orv::QUERY})
        if (const orv::Reference<frame::XComponentLoader> xNamed{
                xTree->findFrame(OQueryContainerWindow::PREVIEW_FRAME_NAME,
                                 frame::FrameSearchFlag::CHILDREN),
                orv::QUERY})
            xFrame = xNamed;
    const auto arg = [](const char16_t* pName, const orv::Any& rValue)
    { return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE); };
    // The stored queries the statement names run as the statements they hold.
    const OUString aCommand =
        m_bEscapeProcessing ? GetSubstitutedStatement(aText, getConnection()) : aText;
    const beans::PropertyValue aArgs[] = {
        arg(u"DataSourceName", orv::Any(getDataSourceName())),
        arg(u"CommandType", orv::Any(sal_Int32(dataaccess::CommandType::COMMAND))),
        arg(u"Command", orv::Any(aCommand)),
        arg(u"EnableBrowser", orv::Any(false)),
        arg(u"ActiveConnection", orv::Any(getConnection())),
        arg(u"UpdateCatalogName", orv::Any(OUString())),
        arg(u"UpdateSchemaName", orv::Any(OUString())),
        arg(u"UpdateTableName", orv::Any(OUString())),
        arg(u"EscapeProcessing", orv::Any(m_bEscapeProcessing))};
    // The browser shows what the statement gave, or why it gave nothing.
    struct Loading
    {
        // Sets the loading flag for as long as the object lives. The destructor clears it even
        // when loading throws, otherwise Execute and the preview would stay disabled for good.
        // While the flag is set, Execute refuses to start another run, which could otherwise
        // happen if events are handled during loading.
        OQueryController& rController;
        explicit Loading(OQueryController& r) : rController(r) { set(true); }
        ~Loading() { set(false); }
        void set(bool bLoading)
        {
            rController.m_bLoadingPreview = bLoading;
            rController.InvalidateFeature(ID_QUERY_PREVIEW);
            rController.InvalidateFeature(ID_BROWSER_EXECUTE);
        }
    } aLoading(*this);
    // The count has to match the entries of aArgs: an argument added above but not counted here
    // would be dropped without notice.
    xFrame->loadComponentFromURL(u".component:DB/DataSourceBrowser", OUString(), 0,
                                 orv::Sequence<beans::PropertyValue>(aArgs, 9));
}

// ---- the modes ------------------------------------------------------------------------------

bool OQueryController::switchViewMode(std::vector<DesignMessage>* pErrors)
{
    // Expects m_bGraphicalDesign to hold the wanted mode already. The modified mark is noted here
    // and put back at the end, because building the other form may set it although the user
    // changed nothing.
    const bool bModified = isModified();
    bool bOk = !m_pContainer || m_pContainer->showMode(m_bGraphicalDesign, pErrors);
    if (bOk)
    {
        updateToolbars(m_bGraphicalDesign);
        // The add-table dialog serves the design: it goes with it and comes back with it.
        if (!m_bGraphicalDesign && m_bAddTableShown && m_pAddTableDialog)
        {
            // The dialog is closed but remembered, so that a later return to the design opens it
            // again through the normal command. The second flag tells this from a dialog the user
            // closed, which stays closed.
            m_pAddTableDialog->Close();
            m_bAddTableAwaitsDesign = true;
        }
        else if (m_bGraphicalDesign && m_bAddTableAwaitsDesign)
        {
            m_bAddTableAwaitsDesign = false;
            Execute(ID_ADD_TABLE, {});
        }
    }
    else
    {
        // The container could not show the wanted mode, typically because the text cannot be read
        // as a design. The flag goes back and the former mode is shown again, so flag and view
        // agree; false tells the caller that the switch did not happen.
        m_bGraphicalDesign = !m_bGraphicalDesign;
        m_pContainer->showMode(m_bGraphicalDesign, nullptr);
    }
    // The design is read anew from the text on each switch: its table windows, which the undo
    // actions point at, are gone.
    getUndoMgr().Clear();
    setModified(bModified);
    InvalidateAll();
    return bOk;
}

bool OQueryController::switchDesignMode()
{
    // A cell that refuses its content stops the switch, as its value would be missing from the
    // statement.
    if (m_pContainer && !m_pContainer->commitPendingEdit())
        return false;
    // The statement has to be taken before the flag is flipped: it comes from the form now shown,
    // and the other form is then built from it.
    if (m_pContainer)
        setActiveCommand(m_pContainer->currentStatement(), true);
    m_bGraphicalDesign = !m_bGraphicalDesign;
    std::vector<DesignMessage> aErrors;
    const bool bOk = switchViewMode(&aErrors);
    if (!aErrors.empty())
    {
        OUString aText;
        for (const DesignMessage& rMessage : aErrors)
            aText += (aText.isEmpty() ? u"" : u"\n") + designMessageText(rMessage);
        showError(dbtools::SQLExceptionInfo(designError(aText)));
    }
    InvalidateFeature(ID_ADD_TABLE);
    InvalidateFeature(ID_ADD_RELATION);
    return bOk;
}

void OQueryController::updateToolbars(bool bGraphical)
{
    const orv::Reference<frame::XLayoutManager> xLayoutManager = getLayoutManager(getFrame());
    if (!xLayoutManager.is())
        return;
    // The lock holds back the layout until both bars are exchanged, so the window is laid out once
    // instead of twice.
    xLayoutManager->lock();
    xLayoutManager->destroyElement(bGraphical ? SQL_BAR : DESIGN_BAR);
    xLayoutManager->requestElement(bGraphical ? DESIGN_BAR : SQL_BAR);
    xLayoutManager->unlock();
}

void OQueryController::onLoadedMenu(const orv::Reference<frame::XLayoutManager>&)
{
    updateToolbars(m_bGraphicalDesign);
}

// ---- opening --------------------------------------------------------------------------------

void OQueryController::readArguments()
{
    // Later arguments win over earlier ones: the named kinds come first, and an explicit
    // CommandType overrides them. In the same way "Command" takes the place of a text given under
    // one of the other names, and "GraphicalDesign" that of "QueryDesignView".
    const comphelper::NamedValueCollection& rArgs = getInitParams();
    OUString aText;
    if (rArgs.get(u"IndependentSQLCommand", aText))
        m_eKind = QueryObjectKind::Command;
    if (rArgs.get(u"CurrentQuery", aText))
        m_eKind = QueryObjectKind::Query;
    if (rArgs.getOrDefault(u"CreateView", false))
        m_eKind = QueryObjectKind::View;
    rArgs.get(u"Command", aText);
    sal_Int32 nKind = sal_Int32(m_eKind);
    if (rArgs.get(u"CommandType", nKind))
        m_eKind = QueryObjectKind(nKind);
    rArgs.get(u"QueryDesignView", m_bGraphicalDesign);
    rArgs.get(u"GraphicalDesign", m_bGraphicalDesign);
    bool bEscape = true;
    if (rArgs.get(u"EscapeProcessing", bEscape))
    {
        changeEscapeProcessing(bEscape);
        // Native SQL has no graphical form, so this overrules a wish for the design passed just
        // before.
        if (!m_bEscapeProcessing)
            m_bGraphicalDesign = false;
    }
    switch (m_eKind)
    {
    case QueryObjectKind::View:
    case QueryObjectKind::Query:
        // For views and queries the text is the name of the object, whose statement loadDefinition
        // fetches later. For a command the text is the statement itself and there is no name.
        m_sName = aText;
        break;
    case QueryObjectKind::Command:
        setActiveCommand(aText, true);
        m_sName = OUString();
        break;
    default:
        // A CommandType outside these three kinds, such as a plain table, cannot be designed here
        // and stops the opening.
        throw orv::RuntimeException();
    }
}

// Only views have a container; for a query the reference is empty, and its callers go through the
// data source instead. For a view an empty reference means that there is no connection or that it
// does not support views, so callers test it.
orv::Reference<container::XNameAccess> OQueryController::objectContainer() const
{
    if (m_eKind != QueryObjectKind::View)
        return {};
    const orv::Reference<qdbcx::XViewsSupplier> xSupplier(getConnection(), orv::QUERY);
    return xSupplier.is() ? xSupplier->getViews() : nullptr;
}

// The steps build on each other: the arguments give the kind, the connection decides whether a
// parser is there, the definition supplies statement and layout, and only then can a mode be
// shown. An exception thrown here ends the opening.
void OQueryController::impl_initialize()
{
    OJoinController::impl_initialize();
    readArguments();
    if (!ensureConnected(false))
    {
        // Without a connection a query can still be edited as text. A view lives in the database
        // itself, so there the opening is given up.
        m_bGraphicalDesign = false;
        if (m_eKind == QueryObjectKind::View)
        {
            connectionLostMessage();
            throw qdbc::SQLException();
        }
    }
    if (isConnected() && m_eKind == QueryObjectKind::View && !objectContainer().is())
    {
        // The kind is changed before the question is asked: Yes goes on with a query instead of a
        // view, No gives up the opening.
        m_eKind = QueryObjectKind::Query;
        OSQLMessageBox aQuestion(getView(), ModuleResString(STR_QUERYDESIGN_NO_VIEW_SUPPORT),
                                 ModuleResString(STR_QUERYDESIGN_NO_VIEW_ASK),
                                 WB_YES_NO | WB_DEF_YES, OSQLMessageBox::KindQuery);
        if (aQuestion.Execute() == RET_NO)
            throw qdbc::SQLException();
    }
    m_bHaveParser = isConnected();
    loadDefinition();
    // After the definition: the grid hides the rows its stored layout hides.
    if (m_pContainer)
        m_pContainer->initialize();
    // Read after loadDefinition, which may itself have turned to text and told the user. The
    // message below is therefore shown only when the design was still wanted at this point and
    // switchViewMode had to fall back.
    const bool bWantGraphical = m_bGraphicalDesign;
    std::vector<DesignMessage> aErrors;
    switchViewMode(&aErrors);
    if (!aErrors.empty() && bWantGraphical && !m_bGraphicalDesign &&
        m_eKind != QueryObjectKind::View)
    {
        // The query opens as text, and the user is told why.
        OUString aDetail;
        for (const DesignMessage& rMessage : aErrors)
            aDetail += (aDetail.isEmpty() ? u"" : u"\n") + designMessageText(rMessage);
        showParseError(STR_ERROR_PARSING_STATEMENT, aDetail);
    }
    getUndoMgr().Clear();
    // The point to return to: reloadDesign restores this statement when the user discards changes.
    m_sLoadedStatement = m_sStatement;
    // A new design starts by choosing its tables, once the window is up.
    if (m_bGraphicalDesign && ((m_sName.isEmpty() && m_eKind != QueryObjectKind::Command) ||
                               (m_sStatement.isEmpty() && m_eKind == QueryObjectKind::Command)))
        m_nAddTableEvent = Application::PostUserEvent(LINK(this, OQueryController, OnOpenAddTable));
    // Comes last, since the steps before may mark the design, and one just opened has nothing to
    // save.
    setModified(false);
}

IMPL_LINK_NOARG(OQueryController, OnOpenAddTable)
{
    // The event has arrived, so its id is no longer valid and dispose must not try to remove it.
    // The user may have opened the dialog meanwhile; as the command is a toggle, running it then
    // would close the dialog.
    m_nAddTableEvent = 0;
    if (!isDisposed() && !m_bAddTableShown)
        Execute(ID_ADD_TABLE, {});
    return 0;
}

void OQueryController::loadDefinition()
{
    if (m_eKind != QueryObjectKind::Command && !m_sName.isEmpty())
    {
        try
        {
            if (m_eKind == QueryObjectKind::Query)
            {
                auto* pSource = dynamic_cast<dataaccess::ODataSource*>(getDataSource().get());
                // A name the data source does not know is no error here: statement and layout stay
                // empty, and the design opens as a new one with that name.
                if (pSource && pSource->hasQuery(m_sName))
                {
                    const dataaccess::QueryDefinition aQuery = pSource->getQuery(m_sName);
                    setActiveCommand(aQuery.Command, true);
                    changeEscapeProcessing(aQuery.EscapeProcessing);
                    // The windows as they were laid out when the query was saved.
                    const orv::Sequence<beans::PropertyValue> aLayout(
                        aQuery.LayoutInformation.data(),
                        sal_Int32(aQuery.LayoutInformation.size()));
                    // The windows are loaded before the statement is read into a design, because
                    // fillDesignFromStatement takes position and size from the windows present at
                    // that time.
                    loadTableWindows(aLayout);
                    m_aLayout.read(aLayout);
                }
            }
            else if (const auto xViews = objectContainer();
                     xViews.is() && xViews->hasByName(m_sName))
            {
                const orv::Reference<beans::XPropertySet> xView(xViews->getByName(m_sName),
                                                                orv::QUERY);
                // Stays empty when the view offers no alter interface; writeObject then drops the
                // view and makes it again.
                m_xAlterView.set(xView, orv::QUERY);
                OUString aCommand;
                if (xView.is() && (xView->getPropertyValue(u"Command") >>= aCommand))
                {
                    setActiveCommand(aCommand, true);
                    m_sStoredViewCommand = aCommand;
                }
            }
            // The definition may have switched escape processing off, and a native statement opens
            // as text.
            m_bGraphicalDesign = m_bGraphicalDesign && m_bEscapeProcessing;
        }
        catch (const orv::Exception&)
        {
            // A definition that cannot be read leaves the design empty.
            cppo::logDroppedException();
        }
    }
    if (!m_sStatement.isEmpty() && m_bEscapeProcessing && m_bHaveParser)
    {
        OUString aError;
        // Only the outcome of the parse matters here, the tree is discarded. A query that does not
        // parse is reported and opens as text for correction. A view's statement exists in the
        // database already and may use its dialect, so it is kept as native SQL without a message.
        if (!m_aParser.parseTree(aError, m_sStatement, false))
        {
            if (m_eKind != QueryObjectKind::View)
                InfoBox(getView(), ModuleResString(STR_QRY_SYNTAX_TITLE) + u"\n" + aError)
                    .Execute();
            else
                changeEscapeProcessing(false);
            m_bGraphicalDesign = false;
        }
    }
    if (!m_bHaveParser)
        m_bGraphicalDesign = false;
}

// ---- saving ---------------------------------------------------------------------------------

OUString OQueryController::objectKindName() const
{
    const std::vector<OUString> aKinds = tokens(ModuleResString(STR_OBJECT_KINDS));
    // The kind's number is the index into the list, so the resource has to name the kinds in the
    // order of the enumeration. A kind beyond the list gives an empty name.
    const size_t n = size_t(m_eKind);
    return n < aKinds.size() ? aKinds[n] : OUString();
}

// Returns true when m_sName holds the name to save under, false when the user cancelled or left it
// blank. Saving an object that already exists under its own name asks nothing. On false m_sName
// may have been changed, and storeDesign puts it back.
bool OQueryController::askForObjectName(const orv::Reference<container::XNameAccess>& xElements,
                                        bool bSaveAs)
{
    auto* pSource = dynamic_cast<dataaccess::ODataSource*>(getDataSource().get());
    const bool bExists =
        !m_sName.isEmpty() &&
        (m_eKind == QueryObjectKind::View ? xElements.is() && xElements->hasByName(m_sName)
                                          : pSource && pSource->hasQuery(m_sName));
    if (!bSaveAs && bExists)
        return true;
    SaveTarget aTarget;
    aTarget.aName = m_sName;
    if (aTarget.aName.isEmpty())
    {
        // The names already taken are collected so that the proposal is free: from the view
        // container for a view, from the data source for a query. Save As for a named object
        // proposes its present name instead.
        std::vector<OUString> aTaken;
        if (m_eKind == QueryObjectKind::View && xElements.is())
            for (const OUString& r : xElements->getElementNames())
                aTaken.push_back(r);
        else if (pSource)
            aTaken = pSource->getQueryNames();
        aTarget.aName = dbtools::createUniqueName(
            aTaken,
            firstWord(ModuleResString(m_eKind == QueryObjectKind::View ? STR_QRY_NEW_VIEW
                                                                       : STR_QRY_NEW_QUERY)),
            true);
    }
    // Where an asker is set it takes the place of the dialog. It gets the proposal in aTarget and
    // writes its answer there, and may add a catalog and schema, for which the dialog has no
    // fields.
    if (m_aNameAsker)
    {
        if (!m_aNameAsker(aTarget))
            return false;
    }
    else
    {
        OSaveAsDlg aDialog(getView(), objectKindName(), aTarget.aName);
        if (aDialog.Execute() != RET_OK)
            return false;
        aTarget.aName = aDialog.name();
    }
    m_sName = aTarget.aName.trim();
    m_sUpdateCatalogName = aTarget.aCatalog;
    m_sUpdateSchemaName = aTarget.aSchema;
    return !m_sName.isEmpty();
}

void OQueryController::writeObject(const orv::Reference<container::XNameAccess>& xElements,
                                   const OUString& rText, bool bSaveAs)
{
    if (m_eKind == QueryObjectKind::Query)
    {
        auto* pSource = dynamic_cast<dataaccess::ODataSource*>(getDataSource().get());
        if (!pSource)
            throw orv::RuntimeException();
        dataaccess::QueryDefinition aQuery;
        aQuery.Command = rText;
        aQuery.EscapeProcessing = m_bEscapeProcessing;
        const orv::Sequence<beans::PropertyValue> aLayout = layoutInformation();
        aQuery.LayoutInformation.assign(aLayout.begin(), aLayout.end());
        // This changes the query in the data source only; the steps below write it to the
        // document.
        pSource->setQuery(m_sName, aQuery);
        // The query lives in the database document: it is written there at once, alone, so
        // that the document's other changes stay for its own Save.
        const orv::Reference<frame::XStorable> xDocument(pSource->getDatabaseDocument(),
                                                         orv::QUERY);
        if (auto* pDocument = dynamic_cast<dataaccess::ODatabaseDocument*>(xDocument.get()))
            pDocument->storeQueries();
        else if (xDocument.is())
            xDocument->store();
        return;
    }
    // An existing view is altered where its interface allows it, else replaced by dropping and
    // making it again. A new view or a Save As is made from scratch. Any failure leaves by
    // exception, so the stored command below is updated only after success.
    const bool bExists = xElements.is() && xElements->hasByName(m_sName);
    if (bExists && !bSaveAs && m_xAlterView.is())
        m_xAlterView->alterCommand(rText);
    else if (bExists && !bSaveAs)
        replaceView(xElements, rText);
    else
        makeView(xElements, rText);
    m_sStoredViewCommand = rText;
}

void OQueryController::makeView(const orv::Reference<container::XNameAccess>& xElements,
                                const OUString& rText)
{
    const orv::Reference<qdbc::XConnection> xConnection = getConnection();
    const orv::Reference<beans::XPropertySet> xView =
        CreateViewFromCommand(m_sName, xConnection, rText);
    if (!xView.is())
    {
        // Views the connection cannot describe are made by statement.
        const orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(xElements, orv::QUERY);
        if (!xFactory.is())
            xConnection->createStatement()->execute(
                u"CREATE VIEW " +
                dbtools::quoteTableName(getMetaData(), m_sName,
                                        dbtools::EComposeRule::eInDataManipulation) +
                u" AS " + rText);
    }
    // Also clears the reference when the view was made by plain statement. The next save then
    // finds no alter interface and goes through replaceView, instead of using one that belongs to
    // a dropped view.
    m_xAlterView.set(xView, orv::QUERY);
}

void OQueryController::replaceView(const orv::Reference<container::XNameAccess>& xElements,
                                   const OUString& rText)
{
    // A database without an alter interface changes the view by making it again; the old
    // statement is made again when the new one is refused, as few servers undo DDL.
    OUString aOld;
    try
    {
        const orv::Reference<beans::XPropertySet> xOld(xElements->getByName(m_sName), orv::QUERY);
        if (xOld.is())
            xOld->getPropertyValue(u"Command") >>= aOld;
    }
    catch (const beans::UnknownPropertyException&)
    {
        // the listed view does not tell its statement: the one read or written here stands
        cppo::logDroppedException();
    }
    // The statement read from the database is preferred, as the view may have been changed
    // elsewhere. The remembered one, from loading or the last save, is the fallback.
    if (aOld.isEmpty())
        aOld = m_sStoredViewCommand;
    // The check stands before the DROP on purpose: without the old statement the view could not be
    // brought back if the new one were refused.
    if (aOld.isEmpty())
        throw designError(ModuleResString(STR_NO_ALTER_VIEW_SUPPORT));
    getConnection()->createStatement()->execute(
        u"DROP VIEW " + dbtools::quoteTableName(getMetaData(), m_sName,
                                                dbtools::EComposeRule::eInDataManipulation));
    try
    {
        makeView(xElements, rText);
    }
    catch (const orv::Exception&)
    {
        // The refusal is captured before the old view is made again, because a failure there has
        // its own handler and exception. If "SELECT a FROM t" is refused, the view is made again
        // with its old text and then this refusal is thrown on with its own type, which
        // storeDesign tells apart.
        const orv::Any aRefusal = cppo::getCaughtException();
        try
        {
            makeView(xElements, aOld);
        }
        catch (const orv::Exception&)
        {
            // the refusal of the new statement is what the person is told
            cppo::logDroppedException();
        }
        cppo::throwException(aRefusal);
    }
}

// Returns true only when the design counts as saved; suspend and toggleEditMode rely on this,
// through askToSaveChanges, to stop instead of losing changes. A name changed on the way is undone
// on cancel and on failure.
bool OQueryController::storeDesign(bool bSaveAs)
{
    if (m_eKind != QueryObjectKind::Command && !haveDataSource())
    {
        InfoBox(getView(), ModuleResString(STR_DATASOURCE_DELETED)).Execute();
        return false;
    }
    if (m_pContainer && !m_pContainer->commitPendingEdit())
        return false;
    const OUString aText = statementForExecution(true);
    // A command is written to no container: its statement reaches the outside through the
    // ActiveCommand property, whose change statementForExecution has just announced, as it was
    // called with true.
    if (m_eKind == QueryObjectKind::Command)
    {
        m_sLoadedStatement = aText;
        setModified(false);
        return true;
    }
    if (aText.isEmpty())
        return false;
    const orv::Reference<container::XNameAccess> xElements = objectContainer();
    const OUString aOldName = m_sName;
    if (!askForObjectName(xElements, bSaveAs))
    {
        m_sName = aOldName;
        return false;
    }
    bool bOk = false;
    try
    {
        // A name that changed in the dialog counts as Save As. A new design goes from an empty
        // name to, say, "Query1" and is therefore created, not altered.
        writeObject(xElements, aText, bSaveAs || aOldName != m_sName);
        bOk = true;
    }
    catch (const qdbc::SQLException& e)
    {
        m_sName = aOldName;
        showError(dbtools::SQLExceptionInfo(e));
    }
    catch (const orv::Exception& e)
    {
        // Errors that are not SQL errors are wrapped, so that both kinds appear in the same
        // message box. The more specific handler has to stand first, as this one would catch SQL
        // errors as well.
        m_sName = aOldName;
        showError(dbtools::SQLExceptionInfo(designError(e.Message)));
    }
    if (bOk)
    {
        m_sLoadedStatement = aText;
        setModified(false);
        // The number served the title of the unnamed design, see getPrivateTitle; with a name it
        // is free for others.
        releaseNumberForComponent();
        InvalidateFeature(ID_BROWSER_EDITDOC);
    }
    return bOk;
}

void OQueryController::toggleEditMode()
{
    // Read-only over unsaved changes would leave them neither kept nor gone.
    if (isEditable())
    {
        if (m_pContainer && !m_pContainer->commitPendingEdit())
            return;
        const short nAnswer = askToSaveChanges();
        if (nAnswer == RET_CANCEL)
            return;
        // Discarding returns to the last saved statement before the design becomes read-only.
        // After Yes the design is saved, or there was nothing to save.
        if (nAnswer == RET_NO)
            reloadDesign();
    }
    setEditable(!isEditable());
    if (m_pContainer)
        m_pContainer->applyReadOnly(!isEditable());
    InvalidateAll();
}

// RET_YES means that the caller may go on, either because the changes were saved or because there
// was nothing to ask about. A save that fails or is cancelled gives RET_CANCEL, so the window
// stays open with the changes still in it.
short OQueryController::askToSaveChanges()
{
    if (!isConnected() || !isModified() || !hasDesignContent())
        return RET_YES;
    const OUString aMessage =
        ModuleResString(STR_QUERY_SAVEMODIFIED).replaceFirst(u"$object$", objectKindName());
    switch (QueryBox(getView(), WB_YES_NO_CANCEL | WB_DEF_YES, aMessage).Execute())
    {
    case RET_YES:
        return storeDesign(false) ? RET_YES : RET_CANCEL;
    case RET_NO:
        return RET_NO;
    default:
        return RET_CANCEL;
    }
}

void OQueryController::reloadDesign()
{
    setActiveCommand(m_sLoadedStatement, true);
    switchViewMode(nullptr);
    getUndoMgr().Clear();
    // Has to follow switchViewMode, which puts back the modified mark it found.
    setModified(false);
}

void OQueryController::reconnect(bool bUI)
{
    // What the design says, made while its windows still know their tables.
    OUString aStatement = m_sStatement;
    if (m_bGraphicalDesign && m_pContainer)
    {
        try
        {
            aStatement = m_pContainer->currentStatement();
        }
        catch (const orv::Exception&)
        {
            // The connection that went may refuse what the statement asks of it.
            cppo::logDroppedException();
        }
    }
    OJoinController::reconnect(bUI);
    m_bHaveParser = isConnected();
    // With a new connection the design stays as it is, and the text form needs no change in either
    // case. Only a design that has lost its connection goes on to be turned into text.
    if (isConnected() || !m_bGraphicalDesign)
        return;
    // Without a connection no table can be shown or read.
    setActiveCommand(aStatement, true);
    m_bGraphicalDesign = false;
    switchViewMode(nullptr);
}

bool OQueryController::suspend(bool bSuspend)
{
    // Resuming asks nothing; a running dialog keeps the window.
    if (!bSuspend || isDisposed())
        return OSingleDocumentController::suspend(bSuspend);
    if (runsDialog())
        return false;
    // Closing is refused when the user cancels or when the save he asked for fails; in both cases
    // the changes would otherwise be lost.
    return askToSaveChanges() != RET_CANCEL;
}

OUString OQueryController::getPrivateTitle() const
{
    if (m_sName.isEmpty() && m_eKind != QueryObjectKind::Command)
    {
        // The Solar mutex is taken before the controller's own, and other code that needs both has
        // to keep this order, or two threads could each wait for the other. The title joins the
        // first word of the resource text and the number, such as "Query" and 1 to "Query1".
        SolarMutexGuard aSolarGuard;
        osl::MutexGuard aGuard(getMutex());
        return firstWord(ModuleResString(m_eKind == QueryObjectKind::View ? STR_QRY_NEW_VIEW
                                                                          : STR_QRY_NEW_QUERY)) +
               OUString::number(getCurrentStartNumber());
    }
    return m_sName;
}

} // namespace dared
