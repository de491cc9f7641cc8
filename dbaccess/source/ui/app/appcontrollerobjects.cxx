// The application window's objects: opening and creating them through the launchers, renaming
// them, deleting them after asking, and the preview of the selected one.
#include <app/appcontroller.hxx>
#include <app/databaseobjectview.hxx>
#include <app/documentpreview.hxx>
#include <app/subdocumentlauncher.hxx>
#include <dlg/saveas.hxx>
#include <browser/dbexchange.hxx>
#include <copytable/tabletransfer.hxx>

#include <misc/moduledbu.hxx>
#include <misc/objectnamecheck.hxx>
#include <misc/objecttools.hxx>
#include <misc/dbuitools.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <com/tav/quor/container/XContentEnumerationAccess.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>
#include <com/tav/quor/embed/ElementModes.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <com/tav/quor/util/XRefreshable.hxx>
#include <cppo/exception.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <dbcommon/dbtools.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <uitools/transfer.hxx>

#include <memory>
#include <optional>
#include <set>

namespace dared
{

namespace awt = com::tav::quor::awt;
namespace embed = com::tav::quor::embed;
namespace beans = com::tav::quor::beans;
namespace ui = com::tav::quor::ui;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace qdb = com::tav::quor::qdb;
using rtl::OUString;

namespace
{
// Resource ids handed to ModuleResString. The two delete questions go through withName, which puts
// the object's name in place of %1; the others are used as they are or with the ~ taken out.
enum ObjectString : sal_uInt32
{
    STR_DELETE_TITLE = 19565,
    STR_DELETE_TABLE = 19573,
    STR_DELETE_QUERY = 19576,
    STR_ALL = 19574,
    STR_TABLE_TITLE = 19560,
    STR_NO_VIEW_MADE = 19662,
};

// These are compared with the CommandType of a pasted descriptor and handed to the name check, the
// save dialog and the clipboard. pasteAsQuery takes a type that is neither of the two as meaning
// that the command is statement text.
constexpr sal_Int32 COMMAND_TABLE = 0;
constexpr sal_Int32 COMMAND_QUERY = 1;

/** What was cut last, in any database window: the window (null once it is gone), the category
    and the names; a query's data source name too. */
struct PendingCut
{
    // There are two levels: the shared cell can outlive the window, and the pointer in it is what
    // becomes null. A reader tests the shared_ptr first and then the pointer it holds.
    std::shared_ptr<OApplicationController*> pSource;
    ElementCategory eCategory = NoCategory;
    OUString aDataSource;
    // For a cut query this is exactly one name. For forms and reports it can be several, and
    // moveDocuments takes them as paths.
    std::vector<OUString> aNames;
};

// One slot serves all controllers of the process, which is how a query cut in one window can be
// moved by pasting in another. The reference is writable: assigning a PendingCut replaces the
// former cut, and assigning an empty one ends it.
PendingCut& pendingCut()
{
    static PendingCut aCut;
    return aCut;
}

/** The name of the cut query the descriptor carries, if it carries the one cut last. */
std::optional<OUString> cutQueryOf(const qvx::ODataAccessDescriptor& rPasted)
{
    using qvx::DataAccessDescriptorProperty;
    const PendingCut& rCut = pendingCut();
    // A cut of forms or reports, a source window that has gone and an emptied slot are all turned
    // away here. After this test the callers may dereference pSource whenever a name comes back.
    if (rCut.eCategory != Queries || !rCut.pSource || !*rCut.pSource || rCut.aNames.size() != 1)
        return std::nullopt;
    OUString aCommand;
    OUString aSourceName;
    // It starts as a table, so the test below fails unless the descriptor states that it carries a
    // query.
    sal_Int32 nType = COMMAND_TABLE;
    rPasted[DataAccessDescriptorProperty::Command] >>= aCommand;
    rPasted[DataAccessDescriptorProperty::DataSource] >>= aSourceName;
    rPasted[DataAccessDescriptorProperty::CommandType] >>= nType;
    // The clipboard may have been filled again since the cut, and copying does not clear the slot.
    // If Q1 was cut and Q2 copied afterwards, the descriptor says Q2, the names differ, and the
    // paste is a plain copy that leaves Q1 in place.
    if (nType != COMMAND_QUERY || aSourceName != rCut.aDataSource || aCommand != rCut.aNames[0])
        return std::nullopt;
    return aCommand;
}
// The answer of the extra button of the delete question that covers the rest.
constexpr short RET_ALL = 10;

// Every %1 in the text is replaced; a text without one comes back unchanged.
OUString withName(sal_uInt32 nId, const OUString& rName)
{
    return ModuleResString(nId).replaceAll(u"%1", rName);
}

/** Takes every name: the database judges it when the object is renamed. */
class AnyObjectName : public IObjectNameCheck
{
public:
    // rError is left untouched because no name is refused. This stands in where a check object is
    // required but the connection offers no means of checking.
    bool validateName(const OUString&, dbtools::SQLExceptionInfo&) const override { return true; }
};

// Turns a general exception into the SQL form that showError takes. The message and the context
// are carried over, while the state is a fixed one and there is no chained exception.
dbtools::SQLExceptionInfo errorOf(const orv::Exception& e)
{
    return dbtools::SQLExceptionInfo(
        orv::Any(qdbc::SQLException(e.Message, e.Context, OUString(u"S1000"), 0, orv::Any())));
}
} // namespace

// Queries come from the data source and need no connection, whereas asking for tables calls
// obtainConnection. Without a data source, without a connection, or for another category the list
// is empty, which a caller can't tell from a database that has no objects.
std::vector<OUString> OApplicationController::getObjectNames(ElementCategory eCategory)
{
    std::vector<OUString> aNames;
    try
    {
        if (eCategory == Queries && m_xDataSource.is())
            aNames = m_xDataSource->getQueryNames();
        else if (eCategory == Tables)
            if (const orv::Reference<qdbcx::XTablesSupplier> xSupplier(obtainConnection(),
                                                                       orv::QUERY);
                xSupplier.is())
                for (const OUString& rName : xSupplier->getTables()->getElementNames())
                    aNames.push_back(rName);
    }
    catch (const orv::Exception&)
    {
        // A catalog that cannot be read lists nothing.
        cppo::logDroppedException();
    }
    return aNames;
}

// The names are returned by value, so a caller may change the list in the window while it walks
// through them. Without a view there is no selection and the result is empty.
std::vector<OUString> OApplicationController::getSelectedNames() const
{
    SolarMutexGuard aSolarGuard;
    return m_pAppView ? m_pAppView->collectSelectedNames() : std::vector<OUString>();
}

// The launching methods call this without testing their result first, since a null component
// simply ends it. Registration comes before listening: if registering throws, the definition isn't
// listened to either.
void OApplicationController::onObjectOpened(const OUString& rName, ElementCategory eCategory,
                                            ElementOpenMode eMode,
                                            const orv::Reference<lang::XComponent>& xComponent,
                                            const orv::Reference<beans::XPropertySet>& xDefinition)
{
    if (!xComponent.is())
        return;
    try
    {
        m_xSubComponents->registerOpened(rName, eCategory, eMode, xComponent);
        listenToDefinition(xDefinition, eCategory);
    }
    catch (const orv::Exception&)
    {
        // An untracked component still works; it only does not close with the window.
        cppo::logDroppedException();
    }
}

// A null result isn't always a failure: it is also returned when the object was already open and
// its window has only been brought forward. Failures the launcher can describe are shown here, so
// a caller has nothing to report.
orv::Reference<lang::XComponent>
OApplicationController::openObject(const OUString& rName, ElementCategory eCategory,
                                   ElementOpenMode eMode, sal_uInt16 nCommandId,
                                   const orv::Sequence<beans::PropertyValue>& rExtra)
{
    if (!m_pAppView)
        return {};
    // Reports are documents with a launching path of their own, so they leave before the tracking
    // and the connection below come into play.
    if (eCategory == Reports)
        return launchDocument(eCategory, rName, eMode, rExtra);
    if (eCategory != Tables && eCategory != Queries)
        return {};
    // This comes before the connection is asked for, so going back to an open object doesn't need
    // one. The mode is part of the key: a table open for its rows doesn't stop its design from
    // being opened.
    if (m_xSubComponents->activateOpened(rName, eCategory, eMode))
        return {};
    const orv::Reference<qdbc::XConnection> xConnection = obtainConnection();
    if (!xConnection.is())
        return {};
    const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI> xUI(this);
    std::unique_ptr<DatabaseObjectView> pLauncher;
    orv::Any aDataSource;
    DatabaseObjectView::Arguments aArgs;
    if (eMode == ElementOpenMode::Design)
    {
        // A view is designed by its statement, as a query is.
        const bool bSQL = nCommandId == ID_EDIT_SQL_VIEW;
        // Real tables go to the table designer; views, though listed among the tables, go to the
        // query designer. Its fourth argument tells it that a view is being edited, as in
        // createNewView, and bSQL is set only by the command for editing a view as SQL.
        if (eCategory == Tables && !isViewName(rName))
            pLauncher = std::make_unique<TableDesigner>(getORB(), xUI, getFrame());
        else
            pLauncher = std::make_unique<QueryDesigner>(getORB(), xUI, getFrame(),
                                                        eCategory == Tables, bSQL);
        // A designer is given the data source object itself, while the browser below is given the
        // data source's name.
        aDataSource <<= orv::Reference<qdbc::XDataSource>(m_xDataSource.get());
    }
    else
    {
        pLauncher =
            std::make_unique<ResultSetBrowser>(getORB(), xUI, getFrame(), eCategory == Tables);
        aDataSource <<= getDataSourceName();
        aArgs = {beans::PropertyValue(u"ShowMenu", 0, orv::Any(true),
                                      beans::PropertyState_DIRECT_VALUE)};
    }
    // The caller's arguments win over the defaults of the same name, and new ones are appended.
    // With the default ShowMenu=true and rExtra holding ShowMenu=false and one other, aAll ends as
    // ShowMenu=false and that other. If rExtra repeats a name, its last value stays.
    std::vector<beans::PropertyValue> aAll(aArgs.begin(), aArgs.end());
    for (const beans::PropertyValue& rArgument : rExtra)
    {
        const auto it =
            std::find_if(aAll.begin(), aAll.end(),
                         [&](const beans::PropertyValue& r) { return r.Name == rArgument.Name; });
        if (it != aAll.end())
            *it = rArgument;
        else
            aAll.push_back(rArgument);
    }
    const orv::Reference<lang::XComponent> xComponent = pLauncher->openNamedObject(
        aDataSource, rName, DatabaseObjectView::Arguments(aAll.data(), sal_Int32(aAll.size())));
    // Null with an empty lastFailure passes silently; only a failure that comes with a text is
    // shown.
    if (!xComponent.is() && !pLauncher->lastFailure().isEmpty())
        showError(dbtools::SQLExceptionInfo(orv::Any(qdbc::SQLException(
            pLauncher->lastFailure(), *this, OUString(u"S1000"), 0, orv::Any()))));
    onObjectOpened(rName, eCategory, eMode, xComponent);
    return xComponent;
}

// Opens an empty designer for a table or a query. bSQLView matters for queries alone, since the
// table designer doesn't receive it.
void OApplicationController::createNewObject(ElementCategory eCategory, bool bSQLView)
{
    if (eCategory != Tables && eCategory != Queries)
        return;
    // The connection is made before the designer is built, so a user who can't connect doesn't get
    // a window that has nothing to work on.
    if (!obtainConnection().is())
        return;
    const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI> xUI(this);
    std::unique_ptr<DatabaseObjectView> pLauncher;
    if (eCategory == Tables)
        pLauncher = std::make_unique<TableDesigner>(getORB(), xUI, getFrame());
    else
        pLauncher = std::make_unique<QueryDesigner>(getORB(), xUI, getFrame(), false, bSQLView);
    const orv::Reference<lang::XComponent> xComponent =
        pLauncher->openNewObject(m_xDataSource.get());
    if (!xComponent.is() && !pLauncher->lastFailure().isEmpty())
        showError(dbtools::SQLExceptionInfo(orv::Any(qdbc::SQLException(
            pLauncher->lastFailure(), *this, OUString(u"S1000"), 0, orv::Any()))));
    // The new object has no name yet, so it is tracked under an empty one.
    onObjectOpened(OUString(), eCategory, ElementOpenMode::Design, xComponent);
}

// This differs from creating a query in the fourth designer argument, which is true here and makes
// the result a view. The designer can live on the stack, since it is needed only until the
// component has been opened and registered.
void OApplicationController::createNewView(bool bSQLView)
{
    if (!obtainConnection().is())
        return;
    QueryDesigner aDesigner(getORB(), this, getFrame(), true, bSQLView);
    const orv::Reference<lang::XComponent> xComponent =
        aDesigner.openNewObject(m_xDataSource.get());
    if (!xComponent.is() && !aDesigner.lastFailure().isEmpty())
        showError(dbtools::SQLExceptionInfo(orv::Any(qdbc::SQLException(
            aDesigner.lastFailure(), *this, OUString(u"S1000"), 0, orv::Any()))));
    onObjectOpened(OUString(), Queries, ElementOpenMode::Design, xComponent);
}

// Forms and reports are handed over as a group, while tables and queries are treated one name at a
// time. A failure with one name doesn't keep the following ones from being opened or converted.
void OApplicationController::applyToSelection(sal_uInt16 nCommandId, ElementOpenMode eMode)
{
    if (!m_pAppView)
        return;
    const ElementCategory eCategory = m_pAppView->getActiveCategory();
    if (eCategory == Forms || eCategory == Reports)
    {
        openDocuments(eCategory, eMode);
        return;
    }
    for (const OUString& rName : getSelectedNames())
    {
        if (nCommandId == ID_CONVERT_TO_VIEW)
            convertQueryToView(rName);
        else
            openObject(rName, eCategory, eMode, nCommandId);
    }
}

// Nothing is created until the user has confirmed a name, and the query itself stays as it is. SQL
// errors are shown to the user; other exceptions are only logged.
void OApplicationController::convertQueryToView(const OUString& rQuery)
{
    try
    {
        const orv::Reference<qdbc::XConnection> xConnection = obtainConnection();
        if (!xConnection.is() || !m_xDataSource->hasQuery(rQuery))
            return;
        const dataaccess::QueryDefinition aQuery = m_xDataSource->getQuery(rQuery);
        const orv::Reference<qdbcx::XTablesSupplier> xTables(xConnection, orv::QUERY);
        // The base of the suggestion is the title text up to its first space: a title reading
        // "Table Design" would give "Table". CreateUniqueQualifiedName then makes it differ from
        // the tables already there.
        const OUString aBase = ModuleResString(STR_TABLE_TITLE).getToken(0, ' ');
        const OUString aDefault = CreateUniqueQualifiedName(
            xConnection->getMetaData(), xTables.is() ? xTables->getTables() : nullptr, aBase);
        // Asked for as a table, because a view shares the names of the tables and may need a
        // catalog and schema. An empty answer means the user cancelled.
        const OUString aName = askNewName(Tables, aDefault, 0);
        if (aName.isEmpty())
            return;
        // The view holds the statements of the queries the query names, which the database
        // does not know; one kept without escape processing goes as written.
        const OUString aStatement = aQuery.EscapeProcessing
                                        ? GetSubstitutedStatement(aQuery.Command, xConnection)
                                        : aQuery.Command;
        const orv::Reference<beans::XPropertySet> xView =
            CreateViewFromCommand(aName, xConnection, aStatement);
        // Thrown rather than shown at once, so that a creation that yields no view ends in the
        // same handler as an error from the database.
        if (!xView.is())
            throw qdbc::SQLException(ModuleResString(STR_NO_VIEW_MADE), *this, OUString(u"S1000"),
                                     0, orv::Any());
        // Listed by its full name, as the connection's tables give it.
        OUString aCatalog, aSchema, aTable;
        // The parts are read back from the created view, not taken from aName, so the list gets
        // the name the view really has.
        xView->getPropertyValue(u"CatalogName") >>= aCatalog;
        xView->getPropertyValue(u"SchemaName") >>= aSchema;
        xView->getPropertyValue(u"Name") >>= aTable;
        m_pAppView->insertObjectEntry(
            Tables, dbtools::composeTableName(xConnection->getMetaData(), aCatalog, aSchema, aTable,
                                              false, dbtools::EComposeRule::eInDataManipulation));
    }
    catch (const qdbc::SQLException& e)
    {
        showError(dbtools::SQLExceptionInfo(e));
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
    }
}

// The relation design belongs to the whole database, so it is tracked with an empty name and
// NoCategory. The same three values are used to find it and to register it; if they differed, a
// second design would open beside the first.
void OApplicationController::openRelationDesign()
{
    if (m_xSubComponents->activateOpened(OUString(), NoCategory, ElementOpenMode::Design))
        return;
    if (!obtainConnection().is())
        return;
    RelationDesigner aDesigner(getORB(), this, getFrame());
    const orv::Reference<lang::XComponent> xComponent =
        aDesigner.openNewObject(m_xDataSource.get());
    onObjectOpened(OUString(), NoCategory, ElementOpenMode::Design, xComponent);
}

// ---- wizards ----------------------------------------------------------------------------------

namespace
{
// Both hasWizardFor and the macro migration take the service name from here, so what is tested for
// is also what is run. The variants with preselection share the wizard of the plain command, and
// null means the command has no wizard.
const char16_t* wizardServiceOf(sal_uInt16 nId)
{
    switch (nId)
    {
    case ID_NEW_TABLE_AUTOPILOT:
        return u"com.tav.quor.wizards.table.CallTableWizard";
    case ID_NEW_QUERY_AUTOPILOT:
        return u"com.tav.quor.wizards.query.CallQueryWizard";
    case ID_NEW_FORM_AUTOPILOT:
    case ID_NEW_FORM_AUTOPILOT_WITH_PRESELECTION:
        return u"com.tav.quor.wizards.form.CallFormWizard";
    case ID_NEW_REPORT_AUTOPILOT:
    case ID_NEW_REPORT_AUTOPILOT_WITH_PRESELECTION:
        return u"com.tav.quor.wizards.report.CallReportWizard";
    case ID_MIGRATE_SCRIPTS:
        return u"com.tav.quor.qdb.application.MacroMigrationWizard";
    default:
        return nullptr;
    }
}
} // namespace

bool OApplicationController::hasWizardFor(sal_uInt16 nId) const
{
    // The wizards are the office's: a command whose wizard is not installed shows disabled
    // rather than failing when chosen.
    const char16_t* pService = wizardServiceOf(nId);
    const orv::Reference<container::XContentEnumerationAccess> xFactories(getORB(), orv::QUERY);
    // The null test has to come before the name is turned into a string below. A service manager
    // that can't enumerate its content counts as having no wizard.
    if (!pService || !xFactories.is())
        return false;
    try
    {
        // Looking for a registered implementation is enough to decide; no wizard is created just
        // to find out whether its command is enabled.
        const orv::Reference<container::XEnumeration> xFound =
            xFactories->createContentEnumeration(OUString(pService));
        return xFound.is() && xFound->hasMoreElements();
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        return false;
    }
}

// Gives the table or query a new form or report may start from. An empty name goes with the type
// -1 and means there is none; of several selected names the first counts.
OUString OApplicationController::getSelectedSource(sal_Int32& rCommandType) const
{
    rCommandType = -1;
    const ElementCategory eActive = m_pAppView ? m_pAppView->getActiveCategory() : NoCategory;
    if (eActive != Tables && eActive != Queries)
        return OUString();
    const std::vector<OUString> aNames = getSelectedNames();
    if (aNames.empty())
        return OUString();
    // The same values as COMMAND_TABLE and COMMAND_QUERY.
    rCommandType = eActive == Tables ? 0 : 1;
    return aNames.front();
}

void OApplicationController::createObjectWithWizard(ElementCategory eCategory)
{
    if (eCategory == NoCategory || !m_pAppView)
        return;
    const orv::Reference<qdbc::XConnection> xConnection = obtainConnection();
    if (!xConnection.is())
        return;
    // The wizards make new objects only; the launcher needs no container for that.
    OSubDocumentLauncher aLauncher(getView(), getFrame(), getORB(), {}, xConnection,
                                   getDataSourceName());
    orv::Reference<lang::XComponent> xDefinition;
    orv::Reference<lang::XComponent> xComponent;
    if (eCategory == Tables)
        xComponent = aLauncher.newTableWithPilot();
    else if (eCategory == Queries)
        xComponent = aLauncher.newQueryWithPilot();
    else
    {
        // The source depends on the list being shown, not on the category being created. With a
        // query selected in the query list, a new form gets type 1 and that query's name; started
        // from the list of forms, it gets -1 and an empty name.
        sal_Int32 nCommandType = -1;
        const OUString aSource = getSelectedSource(nCommandType);
        xComponent = eCategory == Forms
                         ? aLauncher.newFormWithPilot(xDefinition, nCommandType, aSource)
                         : aLauncher.newReportWithPilot(xDefinition, nCommandType, aSource);
    }
    // The object is tracked without a name, as one made in a designer is, and a wizard that
    // returns no component leaves nothing to track.
    onObjectOpened(OUString(), eCategory, ElementOpenMode::Design, xComponent);
}

void OApplicationController::runMacroMigrationWizard()
{
    const OUString aService(wizardServiceOf(ID_MIGRATE_SCRIPTS));
    try
    {
        // The wizard gets the document as its single argument, since it is the document's macros
        // that are to be moved.
        const orv::Any aDocument(orv::Reference<qdb::XOfficeDatabaseDocument>(m_xDocument.get()));
        const orv::Reference<ui::dialogs::XExecutableDialog> xWizard(
            getORB()->createInstanceWithArguments(aService, orv::Sequence<orv::Any>{aDocument}),
            orv::QUERY);
        // The user asked for this wizard by name, so a missing service is reported, unlike in
        // openDialogService, where it passes silently.
        if (xWizard.is())
            xWizard->execute();
        else
            ShowServiceNotAvailableError(getView(), aService, true);
    }
    catch (const orv::Exception&)
    {
        // A wizard that fails leaves the document as it was.
        cppo::logDroppedException();
    }
}

void OApplicationController::openDirectSqlDialog()
{
    openDialogService(u"org.lumivex.comp.vov.DirectSqlDialog");
}

// Runs a dialog that is known only by its service name. Each argument is added only when there is
// something to pass, so the dialog may receive anything from none to all three.
void OApplicationController::openDialogService(const OUString& rService)
{
    try
    {
        SolarMutexGuard aSolarGuard;
        std::vector<orv::Any> aArgs;
        orv::Reference<awt::XWindow> xParent;
        // The dialog hangs on the parent of the view, or on the view itself when that has no
        // parent.
        if (Window* pView = getView())
            xParent = ZAVOrvHelper::GetInterface(pView->GetParent() ? pView->GetParent() : pView);
        if (xParent.is())
            aArgs.emplace_back(beans::PropertyValue(u"ParentWindow", 0, orv::Any(xParent),
                                                    beans::PropertyState_DIRECT_VALUE));
        if (const OUString aName = getDataSourceName(); getView() && !aName.isEmpty())
            aArgs.emplace_back(beans::PropertyValue(u"InitialSelection", 0, orv::Any(aName),
                                                    beans::PropertyState_DIRECT_VALUE));
        // The connection is passed on only if the window already has one; obtainConnection isn't
        // called, so opening the dialog doesn't connect by itself from here.
        if (m_xConnection.is())
            aArgs.emplace_back(beans::PropertyValue(u"ActiveConnection", 0, orv::Any(m_xConnection),
                                                    beans::PropertyState_DIRECT_VALUE));
        const orv::Reference<ui::dialogs::XExecutableDialog> xDialog(
            getORB()->createInstanceWithArguments(
                rService, orv::Sequence<orv::Any>(aArgs.data(), sal_Int32(aArgs.size()))),
            orv::QUERY);
        if (xDialog.is())
            xDialog->execute();
    }
    catch (const orv::Exception&)
    {
        // A dialog that cannot be had or that fails leaves the window as it was.
        cppo::logDroppedException();
    }
}

// ---- renaming ---------------------------------------------------------------------------------

OUString OApplicationController::askNewName(ElementCategory eCategory, const OUString& rOldName,
                                            sal_Int32 nFlags)
{
    // When this function is set, it answers in place of the dialog. Its answer is returned
    // unchecked and not composed with a catalog or schema, which is one reason callers check the
    // name themselves.
    if (m_aNameAsker)
        return m_aNameAsker(eCategory, rOldName);
    const sal_Int32 nType = eCategory == Tables ? COMMAND_TABLE : COMMAND_QUERY;
    std::unique_ptr<IObjectNameCheck> pCheck;
    try
    {
        if (m_xConnection.is())
            pCheck = std::make_unique<DynamicTableOrQueryNameCheck>(m_xConnection, nType);
    }
    catch (const lang::IllegalArgumentException&)
    {
        // Without a names tool the database judges the name.
        cppo::logDroppedException();
    }
    // The dialog takes the check by reference and so can't do without one. pCheck is declared
    // before the dialog and thus outlives it.
    if (!pCheck)
        pCheck = std::make_unique<AnyObjectName>();
    OSaveAsDlg aDialog(getView(), nType, getORB(), m_xConnection, rOldName, *pCheck, nFlags);
    // Leaving the dialog any other way than by OK gives an empty name, which the callers read as
    // "stop, change nothing".
    if (aDialog.Execute() != RET_OK)
        return OUString();
    if (eCategory != Tables)
        return aDialog.GetName();
    // Named as the list names it, the renamed table is found in it again.
    return composeTableNameAsListed(m_xConnection, aDialog.GetCatalog(), aDialog.GetSchema(),
                                    aDialog.GetName());
}

// Needs m_xConnection to be set, which renameSelectedObject sees to. The result is true whenever
// it returns; a refusal by the database arrives as an exception from execute and is handled by the
// caller's loop.
bool OApplicationController::renameTable(const OUString& rOldName, const OUString& rNewName)
{
    const orv::Reference<qdbc::XDatabaseMetaData> xMeta = m_xConnection->getMetaData();
    const auto eRule = dbtools::EComposeRule::eInDataManipulation;
    // A rename within the table's catalog and schema names the new table alone: some databases
    // (PostgreSQL) take no qualified name there.
    OUString aOldCatalog, aOldSchema, aOldTable, aCatalog, aSchema, aTable;
    dbtools::qualifiedNameComponents(xMeta, rOldName, aOldCatalog, aOldSchema, aOldTable, eRule);
    dbtools::qualifiedNameComponents(xMeta, rNewName, aCatalog, aSchema, aTable, eRule);
    // With double quotes as the identifier quote, renaming sales.orders to sales.clients gives
    // RENAME TO "clients", while renaming it to archive.orders changes the schema and gives RENAME
    // TO "archive"."orders".
    const OUString aTarget = aCatalog == aOldCatalog && aSchema == aOldSchema
                                 ? dbtools::quoteName(xMeta->getIdentifierQuoteString(), aTable)
                                 : dbtools::quoteTableName(xMeta, rNewName, eRule);
    const OUString aStatement = u"ALTER TABLE " + dbtools::quoteTableName(xMeta, rOldName, eRule) +
                                u" RENAME TO " + aTarget;
    const orv::Reference<qdbc::XStatement> xStatement = m_xConnection->createStatement();
    xStatement->execute(aStatement);
    return true;
}

// The change is made in memory first and then stored, and it is undone if storing fails. rNewName
// is expected to be free, because the undoing removes whatever stands under it.
bool OApplicationController::renameQuery(const OUString& rOldName, const OUString& rNewName)
{
    const dataaccess::QueryDefinition aQuery = m_xDataSource->getQuery(rOldName);
    m_xDataSource->setQuery(rNewName, aQuery);
    m_xDataSource->removeQuery(rOldName);
    // A false result needs no message from the caller: storeQueries has already shown the error.
    if (storeQueries())
        return true;
    // The document keeps what its file has.
    m_xDataSource->removeQuery(rNewName);
    m_xDataSource->setQuery(rOldName, aQuery);
    return false;
}

namespace
{
// The list had the keys before a dialog took them; it has them again when the dialog is gone.
struct ListFocusBack
{
    OApplicationView* pView;
    // As a destructor this runs on each way out of the method, early returns included. The mutex
    // guard must be declared before this object, so that it is released only after the focus has
    // moved. A null view is allowed.
    ~ListFocusBack()
    {
        if (pView)
            if (DBTreeListBox* pList = pView->getVisibleList())
                pList->GrabFocus();
    }
};
} // namespace

// Renames the first of the selected objects. The database or the data source changes first, then
// the tracked windows, then the list, so a failed rename leaves the display untouched.
void OApplicationController::renameSelectedObject()
{
    SolarMutexGuard aSolarGuard;
    const ListFocusBack aFocusBack{m_pAppView};
    const std::vector<OUString> aNames = getSelectedNames();
    const ElementCategory eCategory = m_pAppView ? m_pAppView->getActiveCategory() : NoCategory;
    if (!aNames.empty() && (eCategory == Forms || eCategory == Reports))
    {
        renameDocument(eCategory, aNames.front());
        return;
    }
    if (aNames.empty() || (eCategory != Tables && eCategory != Queries) || !obtainConnection().is())
        return;
    const OUString aOldName = aNames.front();
    // A second check beside the one inside askNewName's dialog, since a name from m_aNameAsker
    // doesn't pass through that dialog.
    std::unique_ptr<DynamicTableOrQueryNameCheck> pCheck;
    try
    {
        pCheck = std::make_unique<DynamicTableOrQueryNameCheck>(
            m_xConnection, eCategory == Tables ? COMMAND_TABLE : COMMAND_QUERY);
    }
    catch (const lang::IllegalArgumentException&)
    {
        // Without a names tool the database judges the name.
        cppo::logDroppedException();
    }
    OUString aNewName = aOldName;
    // A refused name is offered again for editing instead of being thrown away. If Clients is
    // taken, the next round starts with Clients; an empty answer or the old name ends the loop
    // without a change.
    for (;;)
    {
        aNewName = askNewName(eCategory, aNewName);
        if (aNewName.isEmpty() || aNewName == aOldName)
            return;
        dbtools::SQLExceptionInfo aError;
        if (pCheck && !pCheck->validateName(aNewName, aError))
        {
            showError(aError);
            continue;
        }
        try
        {
            // False comes only from renameQuery, after its error was shown and its change undone,
            // so the method ends. A refusal by the database is an exception instead: it is shown
            // below and the user is asked again.
            if (eCategory == Tables ? renameTable(aOldName, aNewName)
                                    : renameQuery(aOldName, aNewName))
                break;
            return;
        }
        catch (const qdbc::SQLException& e)
        {
            showError(dbtools::SQLExceptionInfo(e));
        }
    }
    // Windows open on the object are told its new name, so that looking for it by that name finds
    // them. The entry has to be renamed before it can be selected by the new name.
    m_xSubComponents->renameObject(eCategory, aOldName, aNewName);
    m_pAppView->renameObjectEntry(eCategory, aOldName, aNewName);
    m_pAppView->selectEntriesByName({aNewName});
}

// ---- deleting ---------------------------------------------------------------------------------

bool OApplicationController::dropTable(const OUString& rName)
{
    // There are two ways to drop: through the connection's table container if it can drop,
    // otherwise by a statement. Both report failure by an exception, which dropTables shows.
    const orv::Reference<qdbcx::XTablesSupplier> xSupplier(m_xConnection, orv::QUERY);
    const orv::Reference<container::XNameAccess> xTables =
        xSupplier.is() ? xSupplier->getTables() : nullptr;
    // The name is looked up first, so a container that doesn't list it isn't asked to drop it and
    // the statement below is tried instead.
    if (const orv::Reference<qdbcx::XDrop> xDrop(xTables, orv::QUERY);
        xDrop.is() && xTables->hasByName(rName))
    {
        xDrop->dropByName(rName);
        return true;
    }
    // The tables the connection lists cannot drop themselves: the database is told directly,
    // a view as a view.
    bool bView = false;
    // Views are listed among the tables, but databases commonly refuse DROP TABLE for a view, so
    // the kind has to be known. A connection that doesn't supply views has everything dropped as a
    // table.
    if (const orv::Reference<qdbcx::XViewsSupplier> xViews(m_xConnection, orv::QUERY); xViews.is())
        bView = xViews->getViews()->hasByName(rName);
    const OUString aStatement = OUString(bView ? u"DROP VIEW " : u"DROP TABLE ") +
                                dbtools::quoteTableName(m_xConnection->getMetaData(), rName,
                                                        dbtools::EComposeRule::eInDataManipulation);
    m_xConnection->createStatement()->execute(aStatement);
    return true;
}

// Each table is confirmed and dropped on its own, so those already gone stay gone when the user
// stops halfway.
void OApplicationController::dropTables(const std::vector<OUString>& rNames)
{
    if (!obtainConnection().is())
        return;
    bool bAsk = true;
    for (size_t i = 0; i < rNames.size(); ++i)
    {
        const OUString& rName = rNames[i];
        // This value stands when no question is asked any more, so the tests below treat the table
        // as confirmed.
        short nAnswer = RET_YES;
        if (bAsk)
        {
            // No is the default button, so pressing Enter without reading deletes nothing.
            QueryBox aQuestion(getView(), WB_YES_NO | WB_DEF_NO, withName(STR_DELETE_TABLE, rName));
            aQuestion.SetText(ModuleResString(STR_DELETE_TITLE));
            // The extra button makes sense only while further tables follow: with three names it
            // appears in the first and second question and not in the third.
            if (rNames.size() > 1 && i + 1 < rNames.size())
                aQuestion.AddButton(ModuleResString(STR_ALL).replaceAll(u"~", u""), RET_ALL);
            nAnswer = aQuestion.Execute();
        }
        // Declining, or a window on the table that won't close, ends the whole run and not just
        // this table. The window has to be closed before the drop, as it would otherwise show a
        // table that no longer exists.
        if ((nAnswer != RET_YES && nAnswer != RET_ALL) ||
            !m_xSubComponents->closeByName(rName, Tables))
            return;
        try
        {
            if (dropTable(rName))
                m_pAppView->removeObjectEntry(Tables, rName);
        }
        catch (const qdbc::SQLException& e)
        {
            // An error with one table is shown and the run goes on with the next; the entry stays
            // in the list because the table wasn't dropped.
            showError(dbtools::SQLExceptionInfo(e));
        }
        if (nAnswer == RET_ALL)
            bAsk = false;
    }
}

// Queries are removed in memory one after another and the document is stored once at the end.
// Unlike in dropTables, a query whose window won't close is passed over and the rest still have
// their turn.
void OApplicationController::removeQueries(const std::vector<OUString>& rNames)
{
    // Folders come before their content in this order; queries have none.
    const std::set<OUString> aNames(rNames.begin(), rNames.end());
    bool bAsk = true;
    bool bRemoved = false;
    // Counts the names not yet dealt with, the current one included. With three names it reads 3,
    // 2 and 1 at the questions, so the button for all is offered twice and not for the last.
    size_t nLeft = aNames.size();
    for (const OUString& rName : aNames)
    {
        short nAnswer = RET_YES;
        if (bAsk)
        {
            QueryBox aQuestion(getView(), WB_YES_NO | WB_DEF_NO, withName(STR_DELETE_QUERY, rName));
            aQuestion.SetText(ModuleResString(STR_DELETE_TITLE));
            if (nLeft > 1)
                aQuestion.AddButton(ModuleResString(STR_ALL).replaceAll(u"~", u""), RET_ALL);
            nAnswer = aQuestion.Execute();
            // This leaves the loop but not the method: queries removed before the user declined
            // still have to be stored below.
            if (nAnswer != RET_YES && nAnswer != RET_ALL)
                break;
        }
        --nLeft;
        if (nAnswer == RET_ALL)
            bAsk = false;
        // The query may have disappeared since it was selected, and one still open in a window
        // that refuses to close is kept.
        if (!m_xDataSource->hasQuery(rName) || !m_xSubComponents->closeByName(rName, Queries))
            continue;
        m_xDataSource->removeQuery(rName);
        m_pAppView->removeObjectEntry(Queries, rName);
        bRemoved = true;
    }
    // Nothing is written if no query was removed. One store for the run avoids writing the
    // document, and possibly showing the same error, once per query.
    if (bRemoved && !storeQueries())
        m_pAppView->showObjectList(Queries, getObjectNames(Queries));
}

void OApplicationController::deleteSelection()
{
    SolarMutexGuard aSolarGuard;
    if (!m_pAppView)
        return;
    const ListFocusBack aFocusBack{m_pAppView};
    // The names are fetched before anything in the view changes, and the deleting methods work on
    // this copy while they take entries out of the list.
    const std::vector<OUString> aNames = getSelectedNames();
    // What goes is previewed no more: its rows would be read again from a table gone.
    m_pAppView->showPreviewLines({});
    switch (m_pAppView->getActiveCategory())
    {
    case Tables:
        dropTables(aNames);
        break;
    case Queries:
        removeQueries(aNames);
        break;
    case Forms:
    case Reports:
        deleteDocuments(m_pAppView->getActiveCategory(), aNames);
        break;
    default:
        break;
    }
    // Done even if the user declined, since the states of the commands depend on what is listed
    // and selected.
    InvalidateAll();
}

bool OApplicationController::storeDocument()
{
    return storeDocumentBy(&dataaccess::ODatabaseDocument::store);
}

bool OApplicationController::storeQueries()
{
    return storeDocumentBy(&dataaccess::ODatabaseDocument::storeQueries);
}

// The shared body of both ways of storing, which differ only in the member function called. Errors
// are shown here, so a caller that gets false only has to undo its change. Having no document also
// gives false, but without a message.
bool OApplicationController::storeDocumentBy(void (dataaccess::ODatabaseDocument::*pStore)())
{
    if (!m_xDocument.is())
        return false;
    try
    {
        (m_xDocument.get()->*pStore)();
        return true;
    }
    catch (const orv::Exception& e)
    {
        showError(errorOf(e));
        return false;
    }
}

// Of several selected objects the first is copied. cutSelection relies on this when it shortens
// its own list to one name.
void OApplicationController::copySelection()
{
    const std::vector<OUString> aNames = getSelectedNames();
    const ElementCategory eCategory = m_pAppView ? m_pAppView->getActiveCategory() : NoCategory;
    if (aNames.empty() || eCategory == NoCategory)
        return;
    if (eCategory == Forms || eCategory == Reports)
    {
        copyDocument(eCategory, aNames.front());
        return;
    }
    // Stays null for a query, which is copied from the data source's definition and doesn't need a
    // connection. A table can't be copied without one.
    orv::Reference<qdbc::XConnection> xConnection;
    if (eCategory == Tables)
    {
        xConnection = obtainConnection();
        if (!xConnection.is())
            return;
    }
    const rtl::Reference<ODataClipboard> xClipboard =
        new ODataClipboard(getDataSourceName(), eCategory == Tables ? COMMAND_TABLE : COMMAND_QUERY,
                           aNames.front(), xConnection, m_xDataSource);
    xClipboard->CopyToClipboard(getView());
}

// ---- pasting ----------------------------------------------------------------------------------

void OApplicationController::pasteFromClipboard()
{
    SolarMutexGuard aSolarGuard;
    const ElementCategory eCategory = m_pAppView ? m_pAppView->getActiveCategory() : NoCategory;
    if (eCategory == Forms || eCategory == Reports)
    {
        // Documents cut in this window are moved and don't involve the clipboard at all. In every
        // other case the clipboard decides.
        if (!hasCutDocuments(eCategory))
        {
            // A copied form or report: a copy of it, named by the user.
            pasteDescriptor(eCategory,
                            qvx::OComponentTransferable::extractComponentDescriptor(
                                clipboardContent(), eCategory == Forms),
                            pasteTargetFolder(eCategory));
            return;
        }
        // The paths are copied out before the slot is emptied, as emptying it destroys them.
        // Emptying it before the move means one cut is pasted once, even if the move fails.
        const std::vector<OUString> aPaths = pendingCut().aNames;
        pendingCut() = PendingCut();
        moveDocuments(eCategory, aPaths, selectedFolder());
        return;
    }
    if (eCategory != Tables && eCategory != Queries)
        return;
    takeTransferred(eCategory, TransferableDataHelper::CreateFromSystemClipboard(getView()));
}

// Only remembers what is to be moved; the objects stay where they are until they are pasted.
// Tables can't be cut, nor can anything in a document that is read only, because the move would
// have to remove it there.
void OApplicationController::cutSelection()
{
    const ElementCategory eCategory = m_pAppView ? m_pAppView->getActiveCategory() : NoCategory;
    std::vector<OUString> aNames = getSelectedNames();
    if (aNames.empty() || isDocumentReadOnly() ||
        (eCategory != Queries && eCategory != Forms && eCategory != Reports))
        return;
    if (eCategory == Queries)
    {
        copySelection();
        // copySelection put just the first query on the clipboard, and cutQueryOf accepts a cut
        // only if it holds exactly one name.
        aNames.resize(1);
    }
    // The cell is made on first need and then kept, because forgetCut and hasCutDocuments
    // recognise this window's cut by comparing the cell itself.
    if (!m_pCallbackTarget)
        m_pCallbackTarget = std::make_shared<OApplicationController*>(this);
    pendingCut() = PendingCut{m_pCallbackTarget, eCategory, getDataSourceName(), aNames};
    InvalidateFeature(ID_PASTE);
}

// Empties the slot only if the cut was made here, so a cut waiting in another window survives.
void OApplicationController::forgetCut()
{
    if (pendingCut().pSource && pendingCut().pSource == m_pCallbackTarget)
        pendingCut() = PendingCut();
}

// Form and report cuts count only in the window they were made in and only in the list of the same
// category, so cut forms aren't pasted among the reports.
bool OApplicationController::hasCutDocuments(ElementCategory eCategory) const
{
    const PendingCut& rCut = pendingCut();
    return rCut.pSource && rCut.pSource == m_pCallbackTarget && *rCut.pSource == this &&
           rCut.eCategory == eCategory && canChangeDocuments(eCategory);
}

// Called on the window the query was cut in, usually by another window that has just stored its
// copy. Everything is tested anew, since the query may have been deleted or opened since the cut.
// If it can't be removed, the move ends as a copy.
void OApplicationController::removeCutQuery(const OUString& rName)
{
    if (!m_xDataSource.is() || isDocumentReadOnly() || !m_xDataSource->hasQuery(rName) ||
        !m_xSubComponents->closeByName(rName, Queries))
        return;
    const dataaccess::QueryDefinition aOld = m_xDataSource->getQuery(rName);
    m_xDataSource->removeQuery(rName);
    if (!storeQueries())
    {
        // Kept where it was: the pasted copy is all that is extra.
        m_xDataSource->setQuery(rName, aOld);
        return;
    }
    if (m_pAppView)
        m_pAppView->removeObjectEntry(Queries, rName);
}

// Shared end of pasting for tables and queries. Tables need a connection and are copied by the
// helper; a query needs only the descriptor in aTaken and becomes a definition in this data
// source. nOnlyFormat is passed on to the helper unchanged.
void OApplicationController::takeTransferred(ElementCategory eCategory,
                                             const TransferableDataHelper& aData,
                                             sal_uInt32 nOnlyFormat)
{
    OTableTransferHelper aHelper(getORB(), getDatabaseContext(),
                                 [this](const dbtools::SQLExceptionInfo& rError)
                                 { showError(rError); });
    TransferDescriptor aTaken;
    const orv::Reference<qdbc::XConnection> xConnection =
        eCategory == Tables ? obtainConnection() : orv::Reference<qdbc::XConnection>();
    if (eCategory == Tables && !xConnection.is())
        return;
    // For queries, data that was accepted but carries no descriptor is of no use, so it gets the
    // same message as data in an unknown format.
    if (!aHelper.takeData(aData, xConnection, aTaken, nOnlyFormat) ||
        (eCategory == Queries && aTaken.aTable.empty()))
    {
        showError(OTableTransferHelper::missingFormatError());
        return;
    }
    if (eCategory == Queries)
    {
        // The query cut here is where it was already.
        const std::optional<OUString> aCutFrom = cutQueryOf(aTaken.aTable);
        // A copy, because pasteAsQuery may wait for the user in a dialog and the shared slot can
        // change meanwhile. It also keeps the cell alive, so the pointer in it can still be read
        // afterwards.
        const PendingCut aCut = pendingCut();
        if (aCutFrom && *aCut.pSource == this)
            return;
        // A cut query is read from its window's own data source, as it is now.
        if (!pasteAsQuery(aTaken.aTable, aCutFrom ? (*aCut.pSource)->m_xDataSource
                                                  : rtl::Reference<dataaccess::ODataSource>()) ||
            !aCutFrom)
            return;
        // Moved: the source lets go of it only now that the copy is stored.
        pendingCut() = PendingCut();
        // The pointer is read again from the cell, since the source window may have gone while the
        // copy was being named and stored. In that case the query simply stays in its data source.
        if (OApplicationController* pSource = *aCut.pSource)
            pSource->removeCutQuery(*aCutFrom);
        return;
    }
    aHelper.finish(aTaken, xConnection, getView());
    // The connection's tables were read once; the new one is listed after they are read again.
    if (const orv::Reference<qdbcx::XTablesSupplier> xSupplier(xConnection, orv::QUERY);
        xSupplier.is())
        if (const orv::Reference<com::tav::quor::util::XRefreshable> xRefresh(
                xSupplier->getTables(), orv::QUERY);
            xRefresh.is())
            xRefresh->refresh();
    // Comes after the refresh, as the list would otherwise be filled from the table names read
    // before the copy.
    reloadTableList();
}

// Null covers every reason for not having the data source: no name, no context, a name that isn't
// registered or a document that can't be loaded. pasteAsQuery then pastes nothing.
rtl::Reference<dataaccess::ODataSource>
OApplicationController::dataSourceNamed(const OUString& rName) const
{
    if (rName.isEmpty() || !getDatabaseContext())
        return {};
    try
    {
        return getDatabaseContext()->getByName(rName);
    }
    catch (const container::NoSuchElementException&)
    {
        cppo::logDroppedException();
    }
    catch (const lang::WrappedTargetException&)
    {
        // A document that cannot be loaded offers no query.
        cppo::logDroppedException();
    }
    return {};
}

// True means the copy is in this data source and stored; takeTransferred removes a cut original
// only after that. xFrom, when given, is read in place of the data source the descriptor names.
bool OApplicationController::pasteAsQuery(const qvx::ODataAccessDescriptor& rSource,
                                          const rtl::Reference<dataaccess::ODataSource>& xFrom)
{
    using qvx::DataAccessDescriptorProperty;
    OUString aCommand;
    OUString aSourceName;
    sal_Int32 nType = COMMAND_TABLE;
    rSource[DataAccessDescriptorProperty::Command] >>= aCommand;
    rSource[DataAccessDescriptorProperty::DataSource] >>= aSourceName;
    rSource[DataAccessDescriptorProperty::CommandType] >>= nType;
    if (aCommand.isEmpty() || !m_xDataSource.is() || isDocumentReadOnly())
        return false;
    dataaccess::QueryDefinition aQuery;
    if (nType == COMMAND_QUERY)
    {
        // The query's own definition, from whichever data source it came from; one deleted
        // meanwhile is not pasted.
        const rtl::Reference<dataaccess::ODataSource> xSource = xFrom.is() ? xFrom
                                                                : aSourceName == getDataSourceName()
                                                                    ? m_xDataSource
                                                                    : dataSourceNamed(aSourceName);
        // A window's own data source is used directly when the descriptor names it, so a query
        // copied within the window is read as it stands there and not looked up in the context.
        if (!xSource.is() || !xSource->hasQuery(aCommand))
            return false;
        aQuery = xSource->getQuery(aCommand);
    }
    else if (nType == COMMAND_TABLE)
    {
        // A table is read through a statement of its own.
        const orv::Reference<qdbc::XConnection> xConnection = obtainConnection();
        if (!xConnection.is())
            return false;
        // With double quotes as the identifier quote, a table named orders becomes the query
        // SELECT * FROM "orders".
        aQuery.Command =
            u"SELECT * FROM " + dbtools::quoteTableName(xConnection->getMetaData(), aCommand,
                                                        dbtools::EComposeRule::eInDataManipulation);
    }
    else
        aQuery.Command = aCommand;
    // The copy gets the source's name when it is free, else the one the user gives.
    OUString aName = aCommand;
    // Each answer is tested again. If Q1 and Q2 exist and Q1 is pasted, the user is asked with Q1;
    // answering Q2 asks again with Q2, and Q3 is taken. Cancelling leaves the data source
    // unchanged.
    while (m_xDataSource->hasQuery(aName))
    {
        aName = askNewName(Queries, aName);
        if (aName.isEmpty())
            return false;
    }
    m_xDataSource->setQuery(aName, aQuery);
    if (!storeQueries())
    {
        // The loop made sure that aName was free, so removing it brings the data source back to
        // what it held before.
        m_xDataSource->removeQuery(aName);
        return false;
    }
    m_pAppView->showObjectList(Queries, getObjectNames(Queries));
    m_pAppView->selectEntriesByName({aName});
    return true;
}

// ---- preview ----------------------------------------------------------------------------------

void OApplicationController::showPreviewOfSelection()
{
    // A hidden preview isn't filled, which spares reading rows or files that nobody sees.
    if (!m_pAppView || !m_pAppView->isPreviewShown())
        return;
    const std::vector<OUString> aNames = getSelectedNames();
    const ElementCategory eCategory = m_pAppView->getActiveCategory();
    // Rows need exactly one selected object and a connection that is already there:
    // obtainConnection isn't called, so merely selecting a table doesn't connect. A query must
    // also still exist in the data source.
    const bool bRows = aNames.size() == 1 && m_xConnection.is() &&
                       (eCategory == Tables || (eCategory == Queries && m_xDataSource.is() &&
                                                m_xDataSource->hasQuery(aNames.front())));
    // If the rows can't be shown, the code goes on to the document lookup, and without a matching
    // document the preview is emptied.
    if (bRows && showRowsInPreview(aNames.front(), eCategory == Tables))
        return;
    const dataaccess::DocumentDefinitions* pTree = definitionsOf(eCategory);
    const dataaccess::DocumentDefinition* pElement =
        pTree && aNames.size() == 1 ? pTree->find(aNames.front()) : nullptr;
    // This covers several cases with an empty preview: nothing selected, more than one object
    // selected, a category without documents, an unknown name and a folder.
    if (!pElement || pElement->IsFolder)
    {
        m_pAppView->showPreviewLines({});
        return;
    }
    // A form's or report's picture or properties, as its files keep them.
    orv::Reference<embed::XStorage> xStorage;
    try
    {
        // Opened for reading only, since a preview must not change the document. If this throws,
        // xStorage stays null and is passed on as null.
        xStorage = m_xDocument->getDefinitionStorage(
            eCategory == Forms ? dataaccess::DefinitionContainer::Forms
                               : dataaccess::DefinitionContainer::Reports,
            pElement->PersistentName, embed::ElementModes::READ);
    }
    catch (const orv::Exception&)
    {
        // A document whose files cannot be read previews as empty.
        cppo::logDroppedException();
    }
    if (m_pAppView->currentPreviewMode() == PreviewKind::DocumentImage)
        m_pAppView->showPreviewPicture(readDocumentThumbnail(xStorage));
    else
        m_pAppView->showPreviewLines(describeDocumentInfo(readDocumentInfo(xStorage)));
}

// The rows of a table or query, read only, in the data browser inside the preview's frame.
bool OApplicationController::showRowsInPreview(const OUString& rName, bool bTable)
{
    // The frame has to exist before the browser is pointed at it, and the browser has to know it
    // before openNamedObject is called, so that the rows load into the preview.
    OPreviewFrame& rFrame = m_pAppView->tablePreview(getFrame());
    m_pAppView->showTablePreview(true);
    ResultSetBrowser aBrowser(getORB(), this, getFrame(), bTable);
    aBrowser.setTargetFrame(&rFrame);
    const DatabaseObjectView::Arguments aArgs = {
        beans::PropertyValue(u"Preview", 0, orv::Any(true), beans::PropertyState_DIRECT_VALUE),
        beans::PropertyValue(u"ReadOnly", 0, orv::Any(true), beans::PropertyState_DIRECT_VALUE),
        beans::PropertyValue(u"AsTemplate", 0, orv::Any(false), beans::PropertyState_DIRECT_VALUE),
        beans::PropertyValue(u"ShowMenu", 0, orv::Any(false), beans::PropertyState_DIRECT_VALUE),
        // The window's own source: its queries as they stand now.
        beans::PropertyValue(u"DataSource", 0,
                             orv::Any(orv::Reference<qdbc::XDataSource>(m_xDataSource.get())),
                             beans::PropertyState_DIRECT_VALUE)};
    // A component alone isn't enough: the frame must also have received a controller. On false the
    // caller replaces the table preview, already switched on above, with a picture or lines of
    // text.
    if (!aBrowser.openNamedObject(orv::Any(getDataSourceName()), rName, aArgs).is() ||
        !rFrame.getController().is())
        return false;
    // What is previewed is looked at, never typed into or focused.
    m_pAppView->tablePreviewWindow().EnableInput(false, true);
    return true;
}

} // namespace dared
