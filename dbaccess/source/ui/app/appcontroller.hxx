// The controller of a database document's main window: it lists the document's tables,
// queries, forms and reports, and opens, creates, renames and deletes them; the designers and
// data views it opens are tracked so that they close with the window.
#pragma once

#include <app/appelementtype.hxx>
#include <app/appview.hxx>
#include <app/subcomponentmanager.hxx>
#include <controller/genericcontroller.hxx>
#include <misc/modelcontrollerconnector.hxx>
#include <guikit/timer.hxx>
#include <uitools/transfer.hxx>
#include <dataaccess/dsntypes.hxx>

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/ContainerEvent.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/container/XContainerListener.hxx>
#include <com/tav/quor/frame/DispatchDescriptor.hxx>
#include <com/tav/quor/frame/XController2.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdb/application/XDatabaseDocumentUI.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/ucb/XContent.hxx>
#include <com/tav/quor/ui/XContextMenuInterception.hxx>
#include <com/tav/quor/ui/XContextMenuInterceptor.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <com/tav/quor/view/XSelectionSupplier.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace dataaccess
{
class ODataSource;
class ODatabaseDocument;
class DocumentDefinitions;
} // namespace dataaccess

class TransferableDataHelper;

namespace qfx2
{
class MailModel;
}
namespace qvx
{
class ODataAccessDescriptor;
} // namespace qvx

namespace com::tav::quor::report
{
class XReportDefinition;
} // namespace com::tav::quor::report

namespace dared
{

/** The ids of the window's own commands (those the framework does not name). */
enum AppFeature : sal_uInt16
{
    ID_MIGRATE_SCRIPTS = 5,
    ID_NEW_QUERY = 20,
    ID_NEW_QUERY_SQL = 22,
    ID_NEW_TABLE = 25,
    ID_NEW_VIEW = 28,
    ID_DIRECT_SQL = 32,
    ID_NEW_REPORT_AUTOPILOT = 41,
    ID_NEW_QUERY_AUTOPILOT = 44,
    ID_NEW_TABLE_AUTOPILOT = 45,
    ID_NEW_VIEW_ALIAS = 46,
    ID_SEND_MAIL = 5331,
    ID_HELP_INDEX = 5411,
    ID_OPEN_DOC = 5501,
    ID_SAVE_AS = 5502,
    ID_CLOSE_DOC = 5503,
    ID_SAVE_DOC = 5505,
    ID_OPEN_URL = 5596,
    ID_UNDO_APP = 5701,
    ID_CUT = 5710,
    ID_COPY = 5711,
    ID_PASTE = 5712,
    ID_SELECT_ALL = 5723,
    ID_SORT_UP = 10712,
    ID_SORT_DOWN = 10713,
    ID_DISABLE_PREVIEW = 12254,
    ID_DS_CONNECTION_TYPE = 12255,
    ID_DS_ADVANCED_SETTINGS = 12256,
    ID_SHOW_DOC_INFO_PREVIEW = 12258,
    ID_SHOW_DOC_PREVIEW = 12259,
    ID_VIEW_TABLES = 12260,
    ID_VIEW_QUERIES = 12261,
    ID_DS_IMPORT = 12262,
    ID_VIEW_FORMS = 12263,
    ID_RELATION_DESIGN = 12264,
    ID_USER_ADMIN = 12265,
    ID_TABLE_FILTER = 12266,
    ID_DS_PROPERTIES = 12268,
    ID_DB_ADMIN = 12269,
    ID_NEW_REPORT_WITH_PRESELECTION = 12270,
    ID_CONVERT_TO_VIEW = 12271,
    ID_REFRESH_TABLES = 12272,
    ID_VIEW_REPORTS = 12273,
    ID_DS_EXPORT = 12274,
    ID_TABLE_DELETE = 12275,
    ID_TABLE_RENAME = 12276,
    ID_TABLE_EDIT = 12277,
    ID_TABLE_OPEN = 12278,
    ID_QUERY_DELETE = 12279,
    ID_QUERY_RENAME = 12280,
    ID_QUERY_EDIT = 12281,
    ID_QUERY_OPEN = 12282,
    ID_FORM_DELETE = 12283,
    ID_FORM_RENAME = 12284,
    ID_FORM_EDIT = 12285,
    ID_FORM_OPEN = 12286,
    ID_REPORT_DELETE = 12287,
    ID_REPORT_RENAME = 12288,
    ID_REPORT_EDIT = 12289,
    ID_REPORT_OPEN = 12290,
    ID_DELETE = 12291,
    ID_RENAME = 12292,
    ID_EDIT = 12293,
    ID_OPEN = 12294,
    ID_NEW_FORM_AUTOPILOT_WITH_PRESELECTION = 12301,
    ID_NEW_REPORT_AUTOPILOT_WITH_PRESELECTION = 12302,
    ID_NEW_FOLDER = 12304,
    ID_NEW_FORM = 12305,
    ID_PASTE_SPECIAL = 12306,
    ID_STATUS_TYPE = 12308,
    ID_STATUS_DBNAME = 12309,
    ID_STATUS_USERNAME = 12310,
    ID_STATUS_HOSTNAME = 12311,
    ID_SEND_REPORT_AS_MAIL = 12312,
    ID_SEND_REPORT_TO_WRITER = 12313,
    ID_NEW_FORM_AUTOPILOT = 12314,
    ID_NEW_VIEW_SQL = 12315,
    ID_NEW_REPORT = 12316,
    ID_EDIT_SQL_VIEW = 12317,
    ID_NEW_DATABASE = 12318,
};

using OApplicationControllerBase = cppo::ImplInheritanceHelper<
    OGenericOrvController, com::tav::quor::frame::XController2, com::tav::quor::lang::XServiceInfo,
    com::tav::quor::qdb::application::XDatabaseDocumentUI, com::tav::quor::view::XSelectionSupplier,
    com::tav::quor::ui::XContextMenuInterception>;

class OApplicationController : public OApplicationControllerBase, public IApplicationController
{
public:
    explicit OApplicationController(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~OApplicationController() override;

    static rtl::OUString getImplementationName_Static();
    static orv::Sequence<rtl::OUString> getSupportedServiceNames_Static();
    static orv::Reference<orv::XInterface>
    create(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);

    void acquire() noexcept override { OApplicationControllerBase::acquire(); }
    void release() noexcept override { OApplicationControllerBase::release(); }

    bool Construct(Window* pParent) override;
    void dispose() override;
    /** A connection disposed by someone else is let go; the next command connects again. */
    void disposing(const com::tav::quor::lang::EventObject& rSource) override;

    // XController2
    bool attachModel(const orv::Reference<com::tav::quor::frame::XModel>& xModel) override;
    orv::Reference<com::tav::quor::frame::XModel> getModel() override { return m_xModel; }
    orv::Reference<com::tav::quor::frame::XFrame> getFrame() override
    {
        return OGenericOrvController::getFrame();
    }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool bSuspend) override;
    void attachFrame(const orv::Reference<com::tav::quor::frame::XFrame>& xFrame) override;
    orv::Reference<com::tav::quor::awt::XWindow> getComponentWindow() override;

    // XDispatchProvider
    orv::Reference<com::tav::quor::frame::XDispatch>
    queryDispatch(const com::tav::quor::util::URL& rURL, const rtl::OUString& rTarget,
                  sal_Int32 nSearchFlags) override
    {
        return OGenericOrvController::queryDispatch(rURL, rTarget, nSearchFlags);
    }
    orv::Sequence<orv::Reference<com::tav::quor::frame::XDispatch>> queryDispatches(
        const orv::Sequence<com::tav::quor::frame::DispatchDescriptor>& rRequests) override
    {
        return OGenericOrvController::queryDispatches(rRequests);
    }

    // XServiceInfo
    rtl::OUString getImplementationName() override { return getImplementationName_Static(); }
    bool supportsService(const rtl::OUString& rServiceName) override;
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return getSupportedServiceNames_Static();
    }

    // XDatabaseDocumentUI
    orv::Reference<com::tav::quor::qdbc::XDataSource> getDataSource() override;
    bool isConnected() override;
    bool connect() override;
    orv::Reference<com::tav::quor::qdbc::XConnection> getActiveConnection() override;

    // XSelectionSupplier: the selected objects as named database objects; selecting names
    // objects by type, a container type naming the category to show (appcontrollerdnd.cxx).
    bool select(const orv::Any& rSelection) override;
    orv::Any getSelection() override;
    void addSelectionChangeListener(
        const orv::Reference<com::tav::quor::view::XSelectionChangeListener>& xListener) override;
    void removeSelectionChangeListener(
        const orv::Reference<com::tav::quor::view::XSelectionChangeListener>& xListener) override;

    // XContextMenuInterception: interceptors see the object lists' context menus first.
    void registerContextMenuInterceptor(
        const orv::Reference<com::tav::quor::ui::XContextMenuInterceptor>& xInterceptor) override;
    void releaseContextMenuInterceptor(
        const orv::Reference<com::tav::quor::ui::XContextMenuInterceptor>& xInterceptor) override;

    /** The window's frame window. */
    orv::Reference<com::tav::quor::awt::XWindow> getApplicationMainWindow() override;
    /** The components opened from the window. */
    orv::Sequence<orv::Reference<com::tav::quor::lang::XComponent>> getSubComponents() override;
    /** Closes them all; true when none is left. */
    bool closeSubComponents() override;
    SubComponentManager& subComponents() const { return *m_xSubComponents; }
    /** Opens an object by category (its object type) and name, for editing or to be used.
        Without connection an SQL error, a category out of range an IllegalArgumentException,
        an unknown name a NoSuchElementException naming it. */
    orv::Reference<com::tav::quor::lang::XComponent>
    loadComponent(sal_Int32 nObjectType, const rtl::OUString& rName, bool bForEditing) override;
    orv::Reference<com::tav::quor::lang::XComponent> loadComponentWithArguments(
        sal_Int32 nObjectType, const rtl::OUString& rName, bool bForEditing,
        const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments) override;

    // IController, as the base answers it
    void executeUnChecked(sal_uInt16 nId, const Arguments& rArgs) override
    {
        OGenericOrvController::executeUnChecked(nId, rArgs);
    }
    void executeUnChecked(const com::tav::quor::util::URL& rURL, const Arguments& rArgs) override
    {
        OGenericOrvController::executeUnChecked(rURL, rArgs);
    }
    void executeChecked(sal_uInt16 nId, const Arguments& rArgs) override
    {
        OGenericOrvController::executeChecked(nId, rArgs);
    }
    void executeChecked(const com::tav::quor::util::URL& rURL, const Arguments& rArgs) override
    {
        OGenericOrvController::executeChecked(rURL, rArgs);
    }
    bool isCommandEnabled(const rtl::OUString& rURL) const override
    {
        return OGenericOrvController::isCommandEnabled(rURL);
    }
    bool isCommandEnabled(sal_uInt16 nId) const override
    {
        return OGenericOrvController::isCommandEnabled(nId);
    }
    sal_uInt16 registerCommandURL(const rtl::OUString& rURL) override
    {
        return OGenericOrvController::registerCommandURL(rURL);
    }
    void notifyHiContrastChanged() override {}
    bool isDataSourceReadOnly() const override;
    orv::Reference<com::tav::quor::frame::XController> getXController() override
    {
        return OGenericOrvController::getXController();
    }
    bool interceptUserInput(const NotifyEvent& rEvent) override
    {
        return OGenericOrvController::interceptUserInput(rEvent);
    }

    // IApplicationController
    bool onCategoryChosen(ElementCategory eCategory) override;
    void onSelectionChanged() override;
    bool onEntryActivated() override;
    bool isDocumentReadOnly() const override;
    /** Keeps the mode in the data source's "LayoutInformation" ("Preview") unless the
        document is read-only; the document is modified by it. */
    void onPreviewModeChanged(PreviewKind eMode) override;
    // IControlActionListener: dragging and dropping objects (appcontrollerdnd.cxx)
    bool provideQuickHelp(QvLBoxEntry* pEntry, rtl::OUString& rText) const override;
    bool beginDrag(sal_Int8 nAction, const Point& rPosPixel) override;
    sal_Int8 checkDrop(const AcceptDropEvent& rEvent,
                       const std::vector<sal_uInt32>& rFormats) override;
    sal_Int8 performDrop(const ExecuteDropEvent& rEvent) override;
    sal_Int8 dropOnCategory(ElementCategory eCategory) override;
    // IContextMenuProvider: the commands on the objects of the visible list.
    PopupMenu* buildContextMenu(const Control* pControl) override;
    PopupMenu* withCommands(PopupMenu* pMenu) const;
    IController& menuCommandController() override
    {
        return static_cast<IApplicationController&>(*this);
    }
    cppo::OInterfaceContainerHelper* contextMenuInterceptors() override
    {
        return &m_aContextMenuInterceptors;
    }
    /** The list's selected objects as named database objects. */
    orv::Any currentSelection(const Control* pControl) override;

    OApplicationView* getContainer() const;
    /** The resource URL of the tool bar shown while the category is; empty for none. */
    static rtl::OUString toolbarOfCategory(ElementCategory eCategory);
    FeatureState GetState(sal_uInt16 nId) const override;
    void Execute(sal_uInt16 nId,
                 const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;

    /** The connection of the data source, made on first use; empty (and the error shown)
        when it cannot be had. */
    orv::Reference<com::tav::quor::qdbc::XConnection>
    obtainConnection(dbtools::SQLExceptionInfo* pError = nullptr);
    rtl::OUString getDataSourceName() const;
    /** The names of the category's objects as the database and the document hold them. */
    std::vector<rtl::OUString> getObjectNames(ElementCategory eCategory);
    std::vector<rtl::OUString> getSelectedNames() const;

    // Objects
    /** rExtra: arguments for the component, which win over those the window gives it. */
    orv::Reference<com::tav::quor::lang::XComponent>
    openObject(const rtl::OUString& rName, ElementCategory eCategory, ElementOpenMode eMode,
               sal_uInt16 nCommandId,
               const orv::Sequence<com::tav::quor::beans::PropertyValue>& rExtra = {});
    void createNewObject(ElementCategory eCategory, bool bSQLView);
    /** A new view in the query designer, in its SQL view when asked so. */
    void createNewView(bool bSQLView);
    void applyToSelection(sal_uInt16 nCommandId, ElementOpenMode eMode);
    void renameSelectedObject();
    void deleteSelection();
    void reloadTableList();
    /** The first selected table or query on the clipboard: its description, and its rows as
        HTML and rich text for other programs. */
    void copySelection();
    /** Queries go onto the clipboard as copied; the next paste elsewhere moves them. Forms and
        reports are moved by the next paste in their list, into the selected folder. */
    void cutSelection();
    void forgetCut();
    bool hasCutDocuments(ElementCategory eCategory) const;
    /** A table or query on the clipboard pasted onto the tables (through the copy-table
        wizard) or onto the queries (a query of the same statement; a table as SELECT *); a
        copied form or report pasted as a copy into the selected folder of its list. */
    void pasteFromClipboard();
    /** With a "FormatStringId" argument that format is pasted (nothing for a missing or
        non-numeric one); without arguments the paste dialog offers the formats of the
        category the clipboard holds and the chosen one is pasted. */
    void pasteSpecial(const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs);
    /** The clipboard formats the category can paste, in the order they are offered. */
    static std::vector<sal_uInt32> getAcceptedFormats(ElementCategory eCategory);
    /** Pastes the clipboard in that format into the active category (0: nothing). */
    void pasteClipboardFormat(sal_uInt32 nFormat);
    /** A copy of the form or report (or folder) the descriptor names, under the folder of
        the category's container, named by the user; true once it is stored. */
    bool pasteDescriptor(ElementCategory eCategory, const qvx::ODataAccessDescriptor& rDescriptor,
                         const rtl::OUString& rFolder);

    /** Asks for a new name; empty when cancelled. Tests give an answer of their own. */
    using NameAsker =
        std::function<rtl::OUString(ElementCategory eCategory, const rtl::OUString& rOldName)>;
    void setNameAsker(NameAsker aAsker) { m_aNameAsker = std::move(aAsker); }

    enum class ContainerChange
    {
        Inserted,
        Removed,
        Replaced
    };
    /** A table, query, form or report was inserted, removed or replaced (a form or report
        renamed: the replaced element is its old path) by whoever: the list shows it. */
    void onContainerChanged(ElementCategory eCategory, ContainerChange eChange,
                            const com::tav::quor::container::ContainerEvent& rEvent);

    /** The report designer saved a report into the document's storage: the file is written. */
    void storeAfterReportSaved();
    /** A drag of forms or reports started in the window ended. */
    void documentDragEnded();
    /** The file the last report run produced (empty before one ran). */
    const rtl::OUString& lastReportOutput() const { return m_sLastReportOutput; }

    /** The mnemonics of the titles of the menu bar over the view are kept clear of by the
        category icons and the tasks, which take automatic ones. */
    void takeMenuMnemonics();

protected:
    void describeSupportedFeatures() override;
    void impl_initialize() override;
    rtl::OUString getPrivateTitle() const override;
    /** The status bar shows, and the window starts with the forms (posted): a document opens
        without connecting until the tables are asked for. */
    void onLoadedMenu(
        const orv::Reference<com::tav::quor::frame::XLayoutManager>& xLayoutManager) override;

private:
    bool canRenameOrDelete(ElementCategory eCategory, bool bDelete) const;
    void checkObjectExists(ElementCategory eCategory, const rtl::OUString& rName) const;
    bool isConnectionReadOnly() const;
    /** Whether saving would change the file: the window's settings changed, or the embedded
        database the document keeps (a table made or altered, rows written) since its last save.
        Looking at the database changes neither. */
    bool isDocumentModified() const;
    /** Connected, or the connection was disposed from outside and is made again on use. */
    bool hasConnection() const { return m_xConnection.is() || m_bConnectionLost; }
    void reconnectIfLost();
    /** Tables can be made in the connection: it was had, or can still be, and writes. */
    bool connectionWritable() const;
    /** The connection's views take new ones. */
    bool canConvertToView() const;
    bool isViewName(const rtl::OUString& rName) const;
    /** Every selected table is a view. */
    bool selectionIsOfViews() const;
    dataaccess::DATASOURCE_TYPE dataSourceType() const;
    FeatureState stateOfStatusField(sal_uInt16 nId) const;
    /** A command whose wizard is installed: it runs where the wizard has what it needs. */
    FeatureState stateOfWizard(sal_uInt16 nId) const;
    bool executeObjectCommand(sal_uInt16 nId);
    bool executeViewCommand(sal_uInt16 nId);
    void showCategoryContent(ElementCategory eCategory);
    /** Records what was opened; the window hears the renames of a definition given (a form's
        or report's) from now on, whoever makes them. */
    void
    onObjectOpened(const rtl::OUString& rName, ElementCategory eCategory, ElementOpenMode eMode,
                   const orv::Reference<com::tav::quor::lang::XComponent>& xComponent,
                   const orv::Reference<com::tav::quor::beans::XPropertySet>& xDefinition = {});
    /** An opened definition's "Name" changed: its record and the list follow. */
    void definitionRenamed(const com::tav::quor::beans::PropertyChangeEvent& rEvent);
    void listenToDefinition(const orv::Reference<com::tav::quor::beans::XPropertySet>& xDefinition,
                            ElementCategory eCategory);
    void stopListeningToDefinitions();
    void openRelationDesign();
    /** The wizard of the category makes the object; what it opened is recorded. */
    void createObjectWithWizard(ElementCategory eCategory);
    /** The office has a wizard for the command (one that makes objects, or the macro
        migration). */
    bool hasWizardFor(sal_uInt16 nId) const;
    /** The macro migration wizard over the document; an error names it when it cannot run. */
    void runMacroMigrationWizard();
    /** For a wizard of a form or report: the selected table (0) or query (1) and its name;
        -1 and empty elsewhere. */
    rtl::OUString getSelectedSource(sal_Int32& rCommandType) const;
    /** Hands an office command (Open, the help index) to the frame's dispatcher. */
    void dispatchThroughFrame(const rtl::OUString& rCommand);
    /** Closes the connection; the next use connects again. */
    void dropConnection();
    /** The data source properties dialog, the advanced settings, the connection type or the
        table filter (by their command); what they save marks the document modified. */
    void editDataSourceProperties(sal_uInt16 nId);
    /** After the database or the login changed: the window connects anew, once what was
        opened from it has closed (the user is asked); kept as it was when the user declines. */
    void offerReconnect();
    /** Whether the data source's kind has advanced settings to offer. */
    bool hasAdvancedSettings() const;
    /** The database wizard; the document it made is opened in a window of its own when the
        user asked for that. */
    void createNewDatabase();
    void openDirectSqlDialog();
    /** Creates the dialog service with the parent window, the data source name and the
        connection, and runs it. */
    void openDialogService(const rtl::OUString& rService);
    rtl::OUString askNewName(ElementCategory eCategory, const rtl::OUString& rOldName,
                             sal_Int32 nFlags = 0x0200 /* the rename title */);
    /** The query as a new view of the connection, named by the user. */
    void convertQueryToView(const rtl::OUString& rQuery);
    bool renameTable(const rtl::OUString& rOldName, const rtl::OUString& rNewName);
    bool renameQuery(const rtl::OUString& rOldName, const rtl::OUString& rNewName);
    void dropTables(const std::vector<rtl::OUString>& rNames);
    void removeQueries(const std::vector<rtl::OUString>& rNames);
    bool dropTable(const rtl::OUString& rName);
    /** Writes the whole document; false (and the error shown) when that failed. */
    bool storeDocument();
    /** Writes the queries alone into the file (the rest stays as last stored, so that "Don't
        Save" still discards it); an error is shown. */
    bool storeQueries();
    bool storeDocumentBy(void (dataaccess::ODatabaseDocument::*pStore)());
    // Save As and Send as E-mail (appcontrollerstore.cxx).
    /** The document moved to a file the user names in the save dialog ("*.odb" added); a
        failure is shown and leaves the document, and its modified mark, as they were. */
    void saveDocumentAs();
    /** A copy of the document attached to a new mail of the desktop's mail program. */
    void sendDocumentAsMail();
    void sendMail(const qfx2::MailModel& rMail);
    /** The documents the report engine makes of the selected reports, attached to one mail
        under the reports' names. A report that fails is told and the others go on. */
    void sendReportsAsMail();
    /** Tells the document's event listeners that the window is asked to close. */
    void notifyPrepareViewClosing();
    /** Where the document's events go: the model's broadcaster, else the database
        document's; empty without either. */
    orv::Reference<com::tav::quor::document::XDocumentEventBroadcaster> documentEvents() const;
    /** The window shows this document from now on (none: it shows none any more). */
    void showDocument(const rtl::Reference<dataaccess::ODatabaseDocument>& xDocument);
    /** A dialog runs over the window. */
    bool isViewInModalMode() const;
    /** The document goes onto the office's recently used list, unless it was opened asking
        not to be. */
    void addToPickList();
    void showPreviewOfSelection();
    bool showRowsInPreview(const rtl::OUString& rName, bool bTable);
    /** The view shows the preview mode the data source's layout information keeps. */
    void showStoredPreviewMode();
    // Forms and reports (appcontrollerdocs.cxx); paths name them through their folders.
    dataaccess::DocumentDefinitions* definitionsOf(ElementCategory eCategory) const;
    void showDocumentContent(ElementCategory eCategory);
    /** The selected folder, or the folder of the selected document; empty: the top. */
    rtl::OUString selectedFolder() const;
    rtl::OUString askDocumentName(ElementCategory eCategory, const rtl::OUString& rFolder,
                                  const rtl::OUString& rOld, bool bFolder = false,
                                  bool bPaste = false);
    bool canChangeDocuments(ElementCategory eCategory) const;
    /** Inserts a copy of xContent (none: a new empty folder) into rFolder of the category's
        container, asking for a name where it has none or the folder has it; the path of the
        new element, or empty when the user gave up or the container refused. With bMove
        xContent, an element of the container, moves there under its own name, or the taken
        name is an SQL exception. */
    rtl::OUString insertDocumentElement(
        ElementCategory eCategory, const rtl::OUString& rFolder, bool bFolder,
        const com::tav::quor::orv::Reference<com::tav::quor::ucb::XContent>& xContent,
        bool bMove = false);
    void createNewFolder();
    void createNewReport();
    /** The folder and name of a new form or report, asked in the folder and name chooser; on
        true rReplace says that the user agreed to replace the old document of that name, which
        is closed by then but still there. */
    bool chooseNewDocument(ElementCategory eCategory, rtl::OUString& rFolder, rtl::OUString& rName,
                           bool& rReplace);
    void renameDocument(ElementCategory eCategory, const rtl::OUString& rPath);
    void deleteDocuments(ElementCategory eCategory, const std::vector<rtl::OUString>& rPaths);
    /** Reports are designed or run through the report container's loader; a form says that it
        cannot be opened here. */
    void openDocuments(ElementCategory eCategory, ElementOpenMode eMode);
    /** Opens the form or report through the sub-document launcher over its container, which
        tells a failure; needs a connection. */
    orv::Reference<com::tav::quor::lang::XComponent>
    launchDocument(ElementCategory eCategory, const rtl::OUString& rPath, ElementOpenMode eMode,
                   const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments);
    /** The forms or the reports as the container objects the launcher opens through; the
        reports' loader opens them here. */
    orv::Reference<com::tav::quor::container::XNameAccess>
    documentContainerOf(ElementCategory eCategory);
    /** The loader of the report container: "openDesign" designs the report (the designer
        already showing it comes to the front), "open" runs it. A failure is raised, for the
        launcher to tell. */
    orv::Reference<com::tav::quor::lang::XComponent>
    openReport(const rtl::OUString& rPath,
               const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArguments);
    /** The report at the path over its sub-storage, connected; a new one is written there
        first. Its storage's commits store the database document. */
    orv::Reference<com::tav::quor::report::XReportDefinition>
    loadReportDefinition(const rtl::OUString& rPath, bool bNew);
    /** Names the report in its designer's window as the document and the report's path. */
    void titleReport(const orv::Reference<com::tav::quor::report::XReportDefinition>& xReport,
                     const rtl::OUString& rPath);
    /** Gives an open report designer's window the path its record has now. */
    void retitleReportDesign(const SubComponentManager::Opened& rOpened);
    /** xNew (a new definition of the report container's factory) as a report in the folder and
        under the name the user chooses, open in the designer; a failure is shown and leaves
        nothing behind. */
    orv::Reference<com::tav::quor::lang::XComponent>
    designNewReport(const orv::Reference<com::tav::quor::ucb::XContent>& xNew);
    /** The designer's failure goes to pFailure when given, else it is shown. */
    orv::Reference<com::tav::quor::lang::XComponent>
    designReport(const rtl::OUString& rPath, bool bNew, rtl::OUString* pFailure = nullptr);
    /** The document the report engine made of the report, shown by the desktop. */
    orv::Reference<com::tav::quor::lang::XComponent> runReport(const rtl::OUString& rPath);
    /** The file the report engine made of the report; empty when the report has no connection. */
    rtl::OUString produceReport(const rtl::OUString& rPath);
    void forgetReportWatchers();
    /** The data source of that name or document location; null if none can be had. */
    rtl::Reference<dataaccess::ODataSource> dataSourceNamed(const rtl::OUString& rName) const;
    /** True once the query is made and stored. A query is read from xFrom when given, else
        from the data source the descriptor names. */
    bool pasteAsQuery(const qvx::ODataAccessDescriptor& rSource,
                      const rtl::Reference<dataaccess::ODataSource>& xFrom = {});
    /** The source window's side of a query cut and pasted elsewhere: it goes without a
        question, unless a designer showing it refuses to close. */
    void removeCutQuery(const rtl::OUString& rName);
    /** Pasted or dropped data onto the tables or the queries; with nOnlyFormat only that
        format is taken. */
    void takeTransferred(ElementCategory eCategory, const TransferableDataHelper& aData,
                         sal_uInt32 nOnlyFormat = 0);
    // The clipboard (appcontrollerclipboard.cxx).
    TransferableDataHelper clipboardContent() const;
    /** The clipboard holds what the category pastes (Paste's state), as it last said. */
    bool clipboardOffers(ElementCategory eCategory) const;
    bool clipboardHasTableFormat() const;
    /** The form or report at the path on the clipboard. */
    void copyDocument(ElementCategory eCategory, const rtl::OUString& rPath);
    /** The selected folder a copy is pasted into; empty: the top. */
    rtl::OUString pasteTargetFolder(ElementCategory eCategory) const;
    /** The database document a pasted form or report comes from; null when none can be had. */
    rtl::Reference<dataaccess::ODatabaseDocument>
    documentOf(const qvx::ODataAccessDescriptor& rDescriptor) const;
    void listenToClipboard(bool bListen);
    DECL_LINK(OnClipboardChanged, TransferableDataHelper*);
    /** The folder the dragged documents would go into at the point of the list, if any of
        them can go there. */
    std::optional<rtl::OUString> documentDropFolder(const Point& rPosPixel) const;
    void moveDocuments(ElementCategory eCategory, const std::vector<rtl::OUString>& rPaths,
                       const rtl::OUString& rFolder);
    void notifySelectionListeners();
    /** While locked the selection listeners wait; the last unlock tells them once. */
    void lockSelectionNotifications() { ++m_nSelectionLock; }
    void unlockSelectionNotifications();
    /** The bar shown goes and the category's shows, laid out once. */
    void swapObjectBar(ElementCategory eCategory);
    /** The tables list for the connection; false (the category refused) without one. */
    bool showTables();
    // Watching the containers listed (appcontrollerwatch.cxx).
    orv::Reference<com::tav::quor::container::XContainerListener>
    newWatcher(ElementCategory eCategory);
    void listenToContainers();
    void listenToTables();
    void stopListeningToTables();
    void stopListeningToContainers();
    /** Names selected for a category not shown, selected when it is shown next. */
    void selectPending(ElementCategory eCategory);
    DECL_LINK(OnShowCategory, void*);
    DECL_LINK(OnCreateWithWizard, void*);
    DECL_LINK(OnComponentGone, void*);
    DECL_LINK(OnReconnect, void*);
    /** Warns, once the first window of the document shows, that its forms or reports keep
        macros the document cannot take (it then offers no embedded scripts); not for a
        read-only document or one loaded with "SuppressMigrationWarning". */
    DECL_LINK(OnWarnAboutMacroMigration, void*);
    /** Listens to the data source's settings from now on (none: stops). */
    void listenToDataSource(const rtl::Reference<dataaccess::ODataSource>& xSource);
    /** A setting of the data source changed, here or elsewhere. */
    void dataSourcePropertyChanged(const com::tav::quor::beans::PropertyChangeEvent& rEvent);

    orv::Reference<com::tav::quor::frame::XModel> m_xModel;
    rtl::Reference<dataaccess::ODataSource> m_xDataSource;
    rtl::Reference<dataaccess::ODatabaseDocument> m_xDocument;
    /** The document that knows the window shows it. */
    rtl::Reference<dataaccess::ODatabaseDocument> m_xShownDocument;
    ModelControllerConnector m_aModelConnector;
    orv::Reference<com::tav::quor::qdbc::XConnection> m_xConnection;
    rtl::Reference<SubComponentManager> m_xSubComponents;
    OApplicationView* m_pAppView = nullptr;
    // Hides and deletes the view, which the controller owns, and forgets it.
    void dropView();
    OAsyncronousLink m_aCategoryLink;
    OAsyncronousLink m_aRefreshLink;
    OAsyncronousLink m_aReconnectLink;
    OAsyncronousLink m_aMigrationLink;
    OAsyncronousLink m_aWizardLink;
    ElementCategory m_eWizardCategory = NoCategory;
    Timer m_aReconnectRetry; // asks again while a dialog runs over the window
    rtl::Reference<dataaccess::ODataSource> m_xListenedSource;
    orv::Reference<com::tav::quor::beans::XPropertyChangeListener> m_xSourceListener;
    // The definitions of the forms and reports opened, whose "Name" the window hears.
    std::vector<std::pair<orv::Reference<com::tav::quor::beans::XPropertySet>, ElementCategory>>
        m_aListenedDefinitions;
    orv::Reference<com::tav::quor::beans::XPropertyChangeListener> m_xDefinitionListener;
    // The database or the login changed since the connection was made.
    bool m_bReconnectNeeded = false;
    ElementCategory m_ePendingCategory = NoCategory;
    ElementCategory m_eCurrentCategory = NoCategory;
    PreviewKind m_ePreviewMode = PreviewKind::NoPreview;
    bool m_bSuspended = false;
    bool m_bConnectionFailed = false;
    // While a settings dialog of the window runs, what it sets on the data source on its way
    // (the table filter page widens the filter to list every table) is no change of the
    // document: the dialog's answer tells whether there is one.
    bool m_bSettingsDialogRuns = false;
    bool m_bConnectionLost = false;
    NameAsker m_aNameAsker;
    // What the watchers of report storages and drags call back; cleared when the window goes.
    std::shared_ptr<OApplicationController*> m_pCallbackTarget;
    rtl::OUString m_sLastReportOutput;
    // What a drag started in the window carries, while it runs.
    std::vector<rtl::OUString> m_aDraggedPaths;
    ElementCategory m_eDraggedCategory = NoCategory;
    std::vector<orv::Reference<com::tav::quor::view::XSelectionChangeListener>>
        m_aSelectionListeners;
    cppo::OInterfaceContainerHelper m_aContextMenuInterceptors{getMutex()};
    std::map<ElementCategory, std::vector<rtl::OUString>> m_aPendingSelection;
    int m_nSelectionLock = 0;
    // Whose tool bar shows: the current category may have been forgotten meanwhile (a
    // reconnect), its bar has not.
    ElementCategory m_eBarCategory = NoCategory;
    // What the watchers of the containers call back; cleared when the window goes.
    std::shared_ptr<OApplicationController*> m_pWatchTarget;
    orv::Reference<com::tav::quor::container::XContainerListener> m_xQueryWatcher;
    orv::Reference<com::tav::quor::container::XContainerListener> m_xFormWatcher;
    orv::Reference<com::tav::quor::container::XContainerListener> m_xReportWatcher;
    orv::Reference<com::tav::quor::container::XContainerListener> m_xTableWatcher;
    orv::Reference<com::tav::quor::container::XContainer> m_xWatchedTables;
    rtl::Reference<TransferableClipboardListener> m_xClipboardListener;
    // The formats the clipboard offered when it last changed; the clipboard states ask them.
    std::vector<sal_uInt32> m_aClipboardFormats;
};

} // namespace dared
