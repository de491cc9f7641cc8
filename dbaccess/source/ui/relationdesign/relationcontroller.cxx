// The relation designer's controller, view and table view: relations read from the tables'
// foreign keys, and made by dragging one field onto another.
#include <relationdesign/relationcontroller.hxx>
#include <controller/designcomponent.hxx>

#include <querydesign/relationdlg.hxx>
#include <misc/dbuitools.hxx>
#include <misc/moduledbu.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/ddlstatements.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>

#include <algorithm>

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
// The values of a key's "Type" property that the loops below compare with to pick out primary and
// foreign keys.
constexpr sal_Int32 KEY_PRIMARY = 1;
constexpr sal_Int32 KEY_FOREIGN = 3;
constexpr char16_t STR_NO_RELATIONS[] = u"This database does not keep relations between tables.";
constexpr char16_t STR_NO_LAYOUT[] =
    u"The arrangement of the tables can only be saved for a database document.";
constexpr char16_t STR_LAYOUT_NOT_SAVED[] = u"The arrangement of the tables could not be saved.";
constexpr char16_t STR_SAVE_LAYOUT[] =
    u"The arrangement of the tables has been changed.\nDo you want to save it?";
// The entry of the data source's layout information that holds the relation design's windows.
constexpr char16_t RELATION_LAYOUT[] = u"RelationDesign";

// Reads one property as a T. When the value cannot be extracted as a T, the result stays T{}: a
// key without a usable "Type" reads as 0, which is neither KEY_PRIMARY nor KEY_FOREIGN, and a
// missing name reads as empty. xSet must not be null.
template <class T> T value(const orv::Reference<beans::XPropertySet>& xSet, const char16_t* p)
{
    T aValue{};
    xSet->getPropertyValue(p) >>= aValue;
    return aValue;
}

// Whether the database keeps foreign keys. MySQL and MariaDB keep them (in InnoDB tables)
// although their ODBC drivers deny the integrity enhancement facility.
bool keepsRelations(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta)
{
    if (!xMeta.is())
        return false;
    try
    {
        // The URL is looked at only when the driver denies the facility. The prefix is compared
        // without regard to ASCII case, so "QDBC:MySQL:" followed by something counts as well.
        return xMeta->supportsIntegrityEnhancementFacility() ||
               xMeta->getURL().startsWithIgnoreAsciiCase(u"qdbc:mysql:");
    }
    catch (const qdbc::SQLException&)
    {
        // A driver that fails to answer is treated like one that says no, so impl_initialize then
        // refuses to open the design.
        cppo::logDroppedException();
        return false;
    }
}

// The number of columns of the table's only primary key; 0 without one, or with several.
sal_Int32 primaryKeyColumns(const orv::Reference<container::XIndexAccess>& xKeys)
{
    // nColumns holds the count of the primary key read last, so it means something only while
    // nPrimary is 1; the return checks that. One key on two columns gives 2, while two keys
    // reported as primary give 0.
    sal_Int32 nColumns = 0, nPrimary = 0;
    for (sal_Int32 i = 0; xKeys.is() && i < xKeys->getCount(); ++i)
    {
        const orv::Reference<beans::XPropertySet> xKey(xKeys->getByIndex(i), orv::QUERY);
        if (!xKey.is() || value<sal_Int32>(xKey, u"Type") != KEY_PRIMARY)
            continue;
        ++nPrimary;
        const orv::Reference<qdbcx::XColumnsSupplier> xColumns(xKey, orv::QUERY);
        const orv::Reference<container::XNameAccess> xNames =
            xColumns.is() ? xColumns->getColumns() : nullptr;
        nColumns = xNames.is() ? xNames->getElementNames().getLength() : 0;
    }
    return nPrimary == 1 ? nColumns : 0;
}

// Supplies the names to ODesignComponent as a template argument. The controller's static name
// functions read them here too, so the component and its registration data cannot drift apart.
struct RelationNames
{
    static const char16_t* implementationName() { return u"org.lumivex.comp.vov.ORelationDesign"; }
    static const char16_t* serviceName() { return u"com.tav.quor.qdb.RelationDesign"; }
};
} // namespace

// ---- ORelationDesignTableView ---------------------------------------------------------------

void ORelationDesignTableView::addConnection(const OJoinDragInfo& rSource,
                                             const OJoinDragInfo& rDest)
{
    // Handles a field dropped on another table's field. The relation is first built only in
    // memory; it then goes either through the dialog or straight to the database with update(),
    // and it is drawn only after one of these has succeeded. Leaving early just lets pData go.
    OTableWindow* pSourceWin = rSource.pListBox->tableWindow();
    OTableWindow* pDestWin = rDest.pListBox->tableWindow();
    const auto pData = std::make_shared<ORelationTableConnectionData>(
        pSourceWin->windowData(), pDestWin->windowData(), OUString());
    pData->addLine(rSource.pListBox->GetEntryText(rSource.pEntry),
                   rDest.pListBox->GetEntryText(rDest.pEntry));
    // One field cannot stand for a key of several columns: its pairs are chosen in the dialog.
    bool bByDialog = primaryKeyColumns(pSourceWin->windowData()->getKeys()) > 1;
    // Two tables that are already joined need a decision first: edit the existing relation, create
    // a further one or give up.
    if (OTableConnection* pExisting = findConnection(pSourceWin, pDestWin))
    {
        switch (askAboutExistingRelation())
        {
        case RET_OK:
            // Editing works on the existing connection's own data, so the pair just dragged is
            // discarded.
            onConnectionActivated(pExisting);
            return;
        case RET_YES:
            // A second relation between the same tables is set up in the dialog even when the
            // source table's key has only one column.
            bByDialog = true;
            break;
        default:
            return;
        }
    }
    if (bByDialog)
    {
        // The dialog gets the same pData that is drawn afterwards, so the connection shows what
        // was settled there. On a result other than RET_OK nothing is inserted.
        ORelationDialog aDialog(this, pData);
        if (aDialog.Execute() == RET_OK)
            insertConnection(std::make_unique<ORelationTableConnection>(this, pData), true);
        return;
    }
    try
    {
        // The update has to come before the drawing: it may turn the relation round when it was
        // drawn from a primary key, and it takes over the name the database gave the key. The
        // connection is thus created from the final sides and name.
        if (pData->update())
            insertConnection(std::make_unique<ORelationTableConnection>(this, pData), true);
    }
    catch (const qdbc::SQLException& e)
    {
        if (controller())
            controller()->showError(dbtools::SQLExceptionInfo(e));
    }
    catch (const orv::Exception&)
    {
        // Nothing was drawn for a relation that could not be stored.
        cppo::logDroppedException();
    }
}

// Hides the "*" entry in windows for newly added tables, since a relation joins named columns.
// rebuildFromData and loadTableKeys do the same for the windows they deal with, so a new way of
// creating window data here needs it too.
TTableWindowData ORelationDesignTableView::createWindowData(const OUString& rComposedName,
                                                            const OUString& rTableName,
                                                            const OUString& rWindowName)
{
    TTableWindowData pData =
        ORelationTableView::createWindowData(rComposedName, rTableName, rWindowName);
    pData->setShowAll(false);
    return pData;
}

// The result codes are only labels for the three buttons: RET_OK means edit the existing relation,
// RET_YES create another one, RET_CANCEL do nothing. addConnection switches on exactly these, so
// the two must be changed together.
short ORelationDesignTableView::askAboutExistingRelation()
{
    MessBox aAsk(this, WB_OK | WB_DEF_OK, ModuleResString(STR_RELATIONDESIGN),
                 ModuleResString(STR_QUERY_REL_EDIT_RELATION));
    // Takes away the OK button that WB_OK brought along, so that only the three buttons added
    // below remain.
    aAsk.RemoveStandardButtons();
    aAsk.AddButton(ModuleResString(STR_QUERY_REL_EDIT), RET_OK);
    aAsk.AddButton(ModuleResString(STR_QUERY_REL_CREATE), RET_YES);
    aAsk.AddButton(ModuleResString(STR_QUERY_REL_CANCEL), RET_CANCEL);
    return aAsk.Execute();
}

// Opens the dialog on the connection's own data and then brings the drawing into line with the
// outcome. Without a connection, a controller or the right to edit, nothing happens.
void ORelationDesignTableView::onConnectionActivated(OTableConnection* pConnection)
{
    if (!pConnection || !controller() || !controller()->isEditable())
        return;
    ORelationDialog aDialog(this, pConnection->connectionData());
    switch (aDialog.Execute())
    {
    case RET_OK:
        // The dialog may have changed the number of field pairs, so the drawn lines are first
        // matched to the data and only then laid out anew.
        pConnection->syncLinesWithData();
        pConnection->recomputeLines();
        Invalidate();
        break;
    case ORelationDialog::RET_WRITE_ATTEMPTED:
        // The changed key was refused and the old one could not be stored again: the
        // database no longer holds the relation, so the view forgets it too.
        OJoinTableView::removeConnection(pConnection, true);
        Invalidate();
        break;
    default:
        break;
    }
}

// Starts from data with neither tables nor pairs, unlike addConnection, which fills in both from
// the drag. The dialog therefore has to supply them before the connection is drawn.
void ORelationDesignTableView::addNewRelation()
{
    const auto pData = std::make_shared<ORelationTableConnectionData>();
    ORelationDialog aDialog(this, pData, true);
    if (aDialog.Execute() == RET_OK)
        insertConnection(std::make_unique<ORelationTableConnection>(this, pData), true);
}

// Creates the windows and then the connections from the controller's two lists, which must be
// filled beforehand. Tables whose window cannot be initialized are removed from the lists together
// with their relations, so that lists and view agree. Windows come first because connections join
// them.
void ORelationDesignTableView::rebuildFromData()
{
    OJoinController* pController = controller();
    if (!pController)
        return;
    listenToTables();
    std::vector<TTableWindowData>& rTables = pController->getTableWindowData();
    std::vector<OUString> aRemoved;
    // Runs backwards so that erasing an entry does not shift those still to be visited: with three
    // entries, erasing index 1 moves the old 2 to 1, and the loop goes on with 0.
    for (size_t i = rTables.size(); i-- > 0;)
    {
        // This copy of the shared pointer keeps the data alive after its entry has been erased
        // from rTables.
        const TTableWindowData pData = rTables[i];
        // An arrangement stored with "*" shown gets no "*" here either.
        pData->setShowAll(false);
        OTableWindow* pWindow = createTableWindow(pData);
        if (!pWindow->initialize())
        {
            // The window has not been handed to addTableWindow yet, so it is deleted here. The
            // table's name is kept for the pass over the relations below.
            pWindow->clearListBox();
            delete pWindow;
            aRemoved.push_back(pData->tableName());
            rTables.erase(rTables.begin() + long(i));
            continue;
        }
        addTableWindow(pWindow);
        // Only a table without a stored place is arranged automatically, which is the case for
        // data still at its defaults of (-1, -1) for position and size. Windows restored from a
        // saved arrangement stay where they were.
        if (!pData->positionSet() && !pData->sizeSet())
            placeNewTableWindow(pWindow);
        pWindow->Show();
    }
    std::vector<TTableConnectionData>& rRelations = pController->getConnectionData();
    for (size_t i = rRelations.size(); i-- > 0;)
    {
        const TTableConnectionData pData = rRelations[i];
        const auto gone = [&](const TTableWindowData& p)
        { return std::find(aRemoved.begin(), aRemoved.end(), p->tableName()) != aRemoved.end(); };
        // Losing either end is enough to drop the relation, as a connection needs both windows.
        // This changes only the controller's list; the foreign key stays in the database.
        if (gone(pData->referencingTableData()) || gone(pData->referencedTableData()))
        {
            rRelations.erase(rRelations.begin() + long(i));
            continue;
        }
        // The relation comes from the controller's own list, hence false here where newly made
        // relations pass true.
        insertConnection(std::make_unique<ORelationTableConnection>(this, pData), false);
    }
}

// ---- ORelationDesignView --------------------------------------------------------------------

ORelationDesignView::ORelationDesignView(Window* pParent, OJoinController& rController,
                                         const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : ODataView(pParent, rController, xORB), m_pScroll(new OScrollWindowHelper(this)),
      m_pTableView(new ORelationDesignTableView(m_pScroll))
{
    // m_pTableView is created with m_pScroll as its parent, so the class must declare m_pScroll
    // first: members are initialized in order of declaration. The controller is set before the
    // view is shown because rebuildFromData does nothing without one.
    m_pTableView->setController(&rController);
    m_pTableView->Show();
    m_pScroll->Show();
}

ORelationDesignView::~ORelationDesignView()
{
    // The member is cleared before the deletion, so that code running while the table view is torn
    // down does not find a half-destroyed object through it.
    ORelationDesignTableView* pView = m_pTableView;
    m_pTableView = nullptr;
    delete pView;
}

void ORelationDesignView::initialize()
{
    m_pTableView->rebuildFromData();
    m_pTableView->Invalidate();
}

void ORelationDesignView::resizeDocumentView(Rectangle& rPlayground)
{
    m_pScroll->SetPosSizePixel(rPlayground.TopLeft(), rPlayground.GetSize());
}

// ---- ORelationController --------------------------------------------------------------------

ORelationController::ORelationController(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : OJoinController(xORB)
{
    InvalidateAll();
}

OUString ORelationController::getImplementationName_Static()
{
    return OUString(RelationNames::implementationName());
}

orv::Sequence<OUString> ORelationController::getSupportedServiceNames_Static()
{
    return {OUString(RelationNames::serviceName())};
}

orv::Reference<orv::XInterface>
ORelationController::Create(const orv::Reference<lang::XMultiServiceFactory>& xORB)
{
    // The component has several interface bases, so the conversion to XInterface would be
    // ambiguous; the cast chooses the path through XController2. The returned reference keeps the
    // new object alive.
    return static_cast<frame::XController2*>(
        new ODesignComponent<ORelationController, RelationNames>(xORB));
}

// Null until Construct has created the design view, so callers have to check the result.
OJoinTableView* ORelationController::joinTableView() const
{
    return m_pDesignView ? m_pDesignView->tableView() : nullptr;
}

bool ORelationController::Construct(Window* pParent)
{
    m_pDesignView = new ORelationDesignView(pParent, *this, getORB());
    setView(m_pDesignView);
    OJoinController::Construct(pParent);
    return true;
}

void ORelationController::describeSupportedFeatures()
{
    OJoinController::describeSupportedFeatures();
    implDescribeSupportedFeature(".orv:Save", ID_SAVE, 4);
    implDescribeSupportedFeature(".orv:DBAddRelation", ID_ADD_RELATION, 4);
    implDescribeSupportedFeature(".orv:AddTable", ID_ADD_TABLE, 4);
    implDescribeSupportedFeature(".orv:Undo", ID_UNDO, 4);
    implDescribeSupportedFeature(".orv:Redo", ID_REDO, 4);
}

FeatureState ORelationController::GetState(sal_uInt16 nId) const
{
    FeatureState aState;
    switch (nId)
    {
    case ID_SAVE:
        // Saving concerns the arrangement of the windows only; relations go to the database when
        // they are made or edited. That is why neither a connection nor the right to edit is asked
        // for here.
        aState.bEnabled = haveDataSource() && isModified();
        break;
    case ID_ADD_TABLE:
        aState.bEnabled = isConnected() && isEditable();
        // The entry works as a toggle and appears checked while the dialog is open.
        aState.bChecked = m_bAddTableShown;
        break;
    case ID_ADD_RELATION:
        // A relation needs tables to choose from, so this stays disabled while the design is
        // empty. The const_cast is there because getTableWindowData is not const.
        aState.bEnabled = !const_cast<ORelationController*>(this)->getTableWindowData().empty() &&
                          isConnected() && isEditable();
        aState.bChecked = false;
        break;
    default:
        aState = OJoinController::GetState(nId);
    }
    return aState;
}

void ORelationController::Execute(sal_uInt16 nId, const orv::Sequence<beans::PropertyValue>& rArgs)
{
    switch (nId)
    {
    case ID_SAVE:
        saveArrangement();
        break;
    case ID_ADD_RELATION:
        if (m_pDesignView)
            m_pDesignView->tableView()->addNewRelation();
        break;
    case ID_ADD_TABLE:
        // The dialog is created on first use and then kept, so it is refreshed before each showing
        // to bring its list up to date.
        if (!m_pAddTableDialog)
            m_pAddTableDialog = std::make_unique<OAddTableDlg>(getView(), getORB(), *this);
        // A second call closes the open dialog. m_bAddTableShown is not reset here; dialogClosing
        // does that.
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
    }
    // The command may have changed its own state, such as the check mark of the add-table entry or
    // whether saving is still possible, so it is queried again.
    InvalidateFeature(nId);
}

// Writes the windows' places into the data source's layout information and stores the document.
// Success shows only in the modified flag, which is cleared at the very end; suspend relies on
// this to tell whether saving worked.
void ORelationController::saveArrangement()
{
    auto* pSource = dynamic_cast<dataaccess::ODataSource*>(getDataSource().get());
    auto* pDocument =
        pSource ? dynamic_cast<dataaccess::ODatabaseDocument*>(pSource->getDatabaseDocument().get())
                : nullptr;
    if (!pDocument)
    {
        InfoBox(getView(), STR_NO_LAYOUT).Execute();
        return;
    }
    orv::Sequence<beans::PropertyValue> aView;
    saveTableWindows(aView);
    // Works on a copy of the whole layout and replaces or appends just the RELATION_LAYOUT entry,
    // so entries kept there by others survive.
    std::vector<beans::PropertyValue> aLayout = pSource->getLayoutInformation();
    const auto it =
        std::find_if(aLayout.begin(), aLayout.end(),
                     [](const beans::PropertyValue& r) { return r.Name == RELATION_LAYOUT; });
    if (it == aLayout.end())
        aLayout.emplace_back(OUString(RELATION_LAYOUT), 0, orv::Any(aView),
                             beans::PropertyState_DIRECT_VALUE);
    else
        it->Value <<= aView;
    try
    {
        pSource->setLayoutInformation(std::move(aLayout));
        pDocument->storeLayout();
        setModified(false);
    }
    catch (const orv::Exception& e)
    {
        ErrorBox(getView(), WB_OK, OUString(STR_LAYOUT_NOT_SAVED) + u"\n" + e.Message).Execute();
    }
}

bool ORelationController::suspend(bool bSuspend)
{
    // The question is asked only when there is an unsaved arrangement and a data source to hold
    // it; the rest is left to the base class.
    if (!bSuspend || isDisposed() || !haveDataSource() || !isModified())
        return OJoinController::suspend(bSuspend);
    // An open dialog still needs this controller, so closing is refused until it has ended.
    if (runsDialog())
        return false;
    switch (QueryBox(getView(), WB_YES_NO_CANCEL | WB_DEF_YES, STR_SAVE_LAYOUT).Execute())
    {
    case RET_YES:
        saveArrangement();
        // If saving failed, or there is no database document to save to, the modified flag is
        // still set and closing is refused. The arrangement is then not lost unnoticed; answering
        // No still lets the window close.
        return !isModified();
    case RET_NO:
        return true;
    default:
        return false;
    }
}

void ORelationController::loadArrangement()
{
    const auto* pSource = dynamic_cast<const dataaccess::ODataSource*>(getDataSource().get());
    if (!pSource)
        return;
    // An entry counts only if it has the right name and really holds a property sequence;
    // otherwise it is skipped and the tables get default places.
    for (const beans::PropertyValue& rEntry : pSource->getLayoutInformation())
    {
        orv::Sequence<beans::PropertyValue> aView;
        if (rEntry.Name == RELATION_LAYOUT && (rEntry.Value >>= aView))
            loadTableWindows(aView);
    }
}

void ORelationController::addTableObject(const OUString& rQualifiedName, const OUString&)
{
    OJoinTableView* pView = joinTableView();
    // A table appears at most once in the design, so choosing it again has no effect. The
    // qualified name serves as both composed and table name.
    if (pView && !pView->findWindow(rQualifiedName))
        pView->addTableWindow(rQualifiedName, rQualifiedName);
}

void ORelationController::dialogClosing(OAddTableDlg&)
{
    m_bAddTableShown = false;
    InvalidateFeature(ID_ADD_TABLE);
}

void ORelationController::dispose()
{
    // The posted event refers to this object and would otherwise arrive after disposal. The dialog
    // was given this controller and its view, so it also goes before the base class cleans up.
    if (m_nAddTableEvent)
        Application::RemoveUserEvent(m_nAddTableEvent);
    m_nAddTableEvent = 0;
    m_pAddTableDialog.reset();
    OJoinController::dispose();
}

OUString ORelationController::getPrivateTitle() const
{
    OUString aName = getDataSourceName();
    return GetStrippedDataSourceName(getDataSource(), aName);
}

void ORelationController::impl_initialize()
{
    OJoinController::impl_initialize();
    // Needs the metadata, so it follows the base class's initialization. Without foreign keys the
    // design has nothing to work on: the user is told, the connection is closed and the exception
    // ends the initialization. It carries no text because the box has already given the reason.
    if (!keepsRelations(getMetaData()))
    {
        setEditable(false);
        InfoBox(nullptr, STR_NO_RELATIONS).Execute();
        disconnect();
        throw qdbc::SQLException(OUString(), nullptr, OUString(), 0, orv::Any());
    }
    const orv::Reference<qdbcx::XTablesSupplier> xSupplier(getConnection(), orv::QUERY);
    if (xSupplier.is())
        m_xTables = xSupplier->getTables();
    try
    {
        // The order matters. The saved windows are loaded first so that loadRelations finds and
        // reuses them with their places instead of adding the tables anew. The view is built last,
        // from the two filled lists.
        loadArrangement();
        loadRelations();
        if (m_pDesignView)
            m_pDesignView->initialize();
        // Building the view is not an edit by the user, so it leaves neither undo steps nor a
        // modified design behind.
        getUndoMgr().Clear();
        setModified(false);
    }
    catch (const orv::Exception&)
    {
        // What could be read is shown.
        cppo::logDroppedException();
    }
    // A database without relations starts by choosing tables, once the window is up.
    if (getTableWindowData().empty() && isEditable())
        m_nAddTableEvent =
            Application::PostUserEvent(LINK(this, ORelationController, OnOpenAddTable));
}

IMPL_LINK_NOARG(ORelationController, OnOpenAddTable)
{
    // The event has been delivered, so its id is cleared first; dispose would otherwise try to
    // remove it.
    m_nAddTableEvent = 0;
    // Executing ID_ADD_TABLE toggles the dialog, so without the check one opened in the meantime
    // would be closed again.
    if (!isDisposed() && !m_bAddTableShown)
        Execute(ID_ADD_TABLE, {});
    return 0;
}

TTableWindowData ORelationController::findTableData(const OUString& rName) const
{
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = getMetaData();
    // Case counts when the database tells quoted names apart by case, or when there is no metadata
    // to ask. Otherwise "Orders" also finds "ORDERS", as the two cannot be different tables.
    const bool bCase = !xMeta.is() || xMeta->supportsMixedCaseQuotedIdentifiers();
    for (const TTableWindowData& p : const_cast<ORelationController*>(this)->getTableWindowData())
        if (bCase ? p->composedName() == rName : p->composedName().equalsIgnoreAsciiCase(rName))
            return p;
    return nullptr;
}

// Goes through the connection's tables and hands those with at least one imported key to
// loadTableKeys. An SQLException is shown and ends the loop; what was read before it stays in the
// lists.
void ORelationController::loadRelations()
{
    if (!m_xTables.is())
        return;
    try
    {
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta = getMetaData();
        for (const OUString& rName : m_xTables->getElementNames())
        {
            OUString aCatalog, aSchema, aTable;
            dbtools::qualifiedNameComponents(xMeta, rName, aCatalog, aSchema, aTable,
                                             dbtools::EComposeRule::eInDataManipulation);
            // An empty catalog is passed as a void value, which leaves it open, rather than as an
            // empty name to be matched.
            const orv::Reference<qdbc::XResultSet> xKeys = xMeta->getImportedKeys(
                aCatalog.isEmpty() ? orv::Any() : orv::Any(aCatalog), aSchema, aTable);
            if (xKeys.is() && xKeys->next())
                loadTableKeys(
                    orv::Reference<beans::XPropertySet>(m_xTables->getByName(rName), orv::QUERY));
        }
    }
    catch (const qdbc::SQLException& e)
    {
        showError(dbtools::SQLExceptionInfo(e));
    }
}

// Adds a relation for each foreign key of the table whose referenced table can be found, along
// with window data for tables not yet listed. It only fills the controller's lists;
// rebuildFromData draws them later.
void ORelationController::loadTableKeys(const orv::Reference<beans::XPropertySet>& xTable)
{
    if (!xTable.is())
        return;
    const OUString aComposed = dbtools::composeTableName(
        getMetaData(), xTable, dbtools::EComposeRule::eInTableDefinitions, false, false, false);
    std::vector<TTableWindowData>& rTables = getTableWindowData();
    TTableWindowData pData = findTableData(aComposed);
    const bool bAdded = !pData;
    if (bAdded)
    {
        pData = std::make_shared<OTableWindowData>(xTable, aComposed, aComposed, OUString());
        pData->setShowAll(false);
        // Entered before the keys are read, so that a key referring to its own table finds this
        // entry: an "Employee" table whose manager column refers to "Employee" gets one window,
        // not two.
        rTables.push_back(pData);
    }
    const orv::Reference<container::XIndexAccess> xKeys = pData->getKeys();
    bool bRelated = false;
    for (sal_Int32 i = 0; xKeys.is() && i < xKeys->getCount(); ++i)
    {
        const orv::Reference<beans::XPropertySet> xKey(xKeys->getByIndex(i), orv::QUERY);
        if (!xKey.is() || value<sal_Int32>(xKey, u"Type") != KEY_FOREIGN)
            continue;
        // Set before the referenced table is looked up, so a table whose key points to an unlisted
        // table stays in the design, though without that relation.
        bRelated = true;
        const OUString aReferenced = value<OUString>(xKey, u"ReferencedTable");
        TTableWindowData pReferenced = findTableData(aReferenced);
        if (!pReferenced)
        {
            if (!m_xTables->hasByName(aReferenced))
                continue;
            pReferenced = std::make_shared<OTableWindowData>(
                orv::Reference<beans::XPropertySet>(m_xTables->getByName(aReferenced), orv::QUERY),
                aReferenced, aReferenced, aReferenced);
            pReferenced->setShowAll(false);
            rTables.push_back(pReferenced);
        }
        const auto pRelation = std::make_shared<ORelationTableConnectionData>(
            pData, pReferenced, value<OUString>(xKey, u"Name"));
        const orv::Reference<qdbcx::XColumnsSupplier> xColumns(xKey, orv::QUERY);
        const orv::Reference<container::XNameAccess> xNames =
            xColumns.is() ? xColumns->getColumns() : nullptr;
        sal_uInt16 j = 0;
        for (const OUString& rColumn :
             xNames.is() ? xNames->getElementNames() : orv::Sequence<OUString>())
        {
            const orv::Reference<beans::XPropertySet> xColumn(xNames->getByName(rColumn),
                                                              orv::QUERY);
            // j always equals the number of lines so far, so setLine appends each time and the
            // pairs keep the key's column order.
            pRelation->setLine(j++, rColumn, value<OUString>(xColumn, u"RelatedColumn"));
        }
        pRelation->setUpdateRules(value<sal_Int32>(xKey, u"UpdateRule"));
        pRelation->setDeleteRules(value<sal_Int32>(xKey, u"DeleteRule"));
        // Cardinality depends on which fields are joined, so it is worked out again now that the
        // pairs are there; the constructor ran before them.
        pRelation->computeCardinality();
        getConnectionData().push_back(pRelation);
    }
    // pop_back removes exactly the entry added above: other tables are appended only after
    // bRelated has been set, so without a foreign key this one is still the last. A table that was
    // already listed, for instance from the saved arrangement, stays.
    if (!bRelated && bAdded)
        rTables.pop_back();
}

} // namespace dared
