// The data source browser: the tree of data sources, each with its queries and its tables,
// left of the grid; picking a table or query in the tree loads it into the grid.

#pragma once

#include <copytable/tabletransfer.hxx>
#include <browser/brwctrlr.hxx>
#include <control/dbtreelistbox.hxx>
#include <misc/containerforwarder.hxx>
#include <misc/supportedformat.hxx>

#include <com/tav/quor/document/XEmbeddedScripts.hxx>
#include <com/tav/quor/container/XContainer.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <com/tav/quor/ui/XContextMenuInterceptor.hxx>
#include <com/tav/quor/view/XSelectionChangeListener.hxx>
#include <dataaccess/rowset.hxx>
#include <shapekit/dbaexchange.hxx>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QvLBoxEntry;
class ToolBox;
class QvTreeListBox;
namespace utl
{
class CollatorWrapper;
}

namespace dared
{

class ImageProvider;

/** What a tree entry stands for, by its place in the tree (the office's database object
    numbers). */
enum class TreeEntryKind : sal_Int32
{
    Unidentified = -1,
    TableOrView = 0,
    Query = 1,
    TablesContainer = 1000,
    QueriesContainer = 1001,
    DataSource = 1004
};

class QbaTableQueryBrowser : public QbaXDataBrowserController,
                             public IControlActionListener,
                             public IContextMenuProvider
{
public:
    /** Every entry of the tree takes the icon of its kind for the background it now has. */
    void notifyHiContrastChanged() override;
    static constexpr sal_uInt16 STR_QUERIES_CONTAINER = 19589;
    static constexpr sal_uInt16 STR_TABLES_CONTAINER = 19590;
    static constexpr sal_uInt16 STR_CONNECTING_DATASOURCE = 19587;
    static constexpr sal_uInt16 STR_TBL_TITLE = 19560;
    static constexpr sal_uInt16 STR_QRY_TITLE = 19582;
    // "The data could not be copied into the data source."
    static constexpr sal_uInt16 STR_NO_TABLE_COPY = 19588;

    static constexpr sal_uInt16 ID_BROWSER_CLOSE = 5621;
    static constexpr sal_uInt16 ID_BROWSER_EXPLORER = 10764;
    static constexpr sal_uInt16 ID_TREE_REBUILD_CONN = 34;
    // The tree's context menu command that closes a data source's connection.
    static constexpr sal_uInt16 ID_TREE_CLOSE_CONN = 2;
    // The help page on closing a connection.
    static constexpr sal_uInt32 HID_DSBROWSER_DISCONNECTING = 38947;
    static constexpr sal_uInt16 ID_BROWSER_TITLE = 5557;
    // The tree's context menu commands that open the data source's document and copy.
    static constexpr sal_uInt16 ID_TREE_EDIT_DATABASE = 1;
    // The tree's context menu command that administers the databases registered in the office.
    static constexpr sal_uInt16 ID_TREE_ADMINISTRATE = 4;
    // The commands that hand the data shown to the document the browser is docked in.
    static constexpr sal_uInt16 ID_BROWSER_INSERTCONTENT = 12201;
    static constexpr sal_uInt16 ID_BROWSER_INSERTCOLUMNS = 12202;
    static constexpr sal_uInt16 ID_BROWSER_FORMLETTER = 12203;
    static constexpr sal_uInt16 ID_BROWSER_DOCUMENT_DATASOURCE = 12252;
    static constexpr sal_uInt16 MENU_BROWSER_DEFAULTCONTEXT = 19214;
    // Shown below the tree while a table or query loads; "$name$" is its name.
    static constexpr sal_uInt16 STR_LOADING_QUERY = 19212;
    static constexpr sal_uInt16 STR_LOADING_TABLE = 19213;
    // The width of the splitter between tree and grid; the tree starts at a fifth of the view.
    static constexpr long SPLITTER_WIDTH = 3;

    explicit QbaTableQueryBrowser(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~QbaTableQueryBrowser() override;

    bool Construct(Window* pParent) override;
    void dispose() override;
    /** False while a suspension runs; a browser that suspends hides its view. */
    bool suspend(bool bSuspend) override;

    QvTreeListBox* getTreeView() const { return m_pTree; }
    /** The row set the browser shows the picked table or query in: the data access core's,
        which it sets up itself. */
    const rtl::Reference<dataaccess::ORowSet>& getRowSet() const { return m_xOwnRowSet; }
    static TreeEntryKind entryKindOf(const QvLBoxEntry* pEntry);
    /** The name shown for a data source and, for one given by its document's URL, that URL
        (else empty); true for a URL. */
    static bool splitDataSourceName(const rtl::OUString& rName, rtl::OUString& rDisplayName,
                                    rtl::OUString& rAccessor);
    /** What the data source of the entry is reached by: its URL when it was given as one, else
        its registered name. */
    rtl::OUString dataSourceAccessorOf(const QvLBoxEntry* pEntry) const;
    /** The script container of the database document of the one data source a browser
        without its tree view shows; empty for a browser of every source, or a source whose
        document offers none. */
    orv::Reference<com::tav::quor::document::XEmbeddedScripts> documentScriptContainer();
    /** The data source entry of that name or URL; none when the tree has no such source. */
    QvLBoxEntry* findDataSourceEntry(const rtl::OUString& rName) const;
    /** The entry of a table (command type 0) or query (1) of a data source, expanding the
        entries on the way; none when there is no such object. Tables are entered by their
        qualified names; one named without its catalog and schema is found when no other table
        has that name. A data source given by its document's URL is added to the tree first
        when it is not there. */
    QvLBoxEntry* findObjectEntry(const rtl::OUString& rDataSource, const rtl::OUString& rCommand,
                                 sal_Int32 nCommandType);
    /** Loads the table or query of the entry into the grid; false for another kind of entry
        or when the data source cannot be connected. */
    bool selectEntry(QvLBoxEntry* pEntry);
    QvLBoxEntry* getCurrentEntry() const { return m_pCurrentEntry; }
    /** Puts the object on the row set and loads it; a statement without escape processing
        goes to the driver as written. */
    bool loadObject(const rtl::OUString& rDataSource, const rtl::OUString& rCommand,
                    sal_Int32 nCommandType,
                    const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
                    bool bEscapeProcessing = true);
    /** The grid of a preview takes no input and the rows cannot be edited. */
    void enterPreviewMode();
    /** Closes the rows shown; with bReleaseConnection the data source's connection goes too. */
    void unloadObject(bool bReleaseConnection);
    /** The open connection of the data source the entry belongs to; none before it is used. */
    orv::Reference<com::tav::quor::qdbc::XConnection>
    existingConnectionFor(const QvLBoxEntry* pEntry) const;

    /** Whether the entry is a table or query that can be put on the clipboard. */
    static bool canCopyEntry(const QvLBoxEntry* pEntry);
    /** Puts the entry's table or query on the clipboard as a data clipboard object; a table
        connects its data source first, and nothing is copied when that fails. */
    void copyEntryToClipboard(QvLBoxEntry* pEntry);
    /** Starts dragging the entry's table or query (copy) as a data clipboard object; false for
        another kind of entry or a table whose data source cannot be connected. */
    bool startEntryDrag(QvLBoxEntry* pEntry);
    /** The data clipboard object of a table (command type 0) or query (1) entry; none for
        another kind. A query's is made without connecting; a table's connects the data source
        first when bAllowConnecting, and gives none when that fails. */
    rtl::Reference<class ODataClipboard>
    createEntryTransferable(QvLBoxEntry* pEntry, sal_Int32 nCommandType, bool bAllowConnecting);

    /** What a drop on the tree leaves for the drop carried out later. */
    struct DropDescriptor
    {
        qvx::ODataAccessDescriptor aDroppedData;
        rtl::OUString aUrl;           // a temporary file of dropped HTML or rich text
        TransferDescriptor aTransfer; // what the drop carried, until it is copied
        TransferElementType eElementType = TransferElementType::Table;
        QvLBoxEntry* pDroppedAt = nullptr;
        sal_Int8 nAction = 0;
    };
    const DropDescriptor& getDropDescriptor() const { return m_aAsyncDrop; }
    /** Whether a drop waits to be carried out. */
    bool isDropPending() const { return m_nAsyncDrop != 0; }
    /** Lets go of every entry's data: connections released, the data sources' URLs forgotten;
        no entry is shown any more. */
    void clearTreeUserData();

    /** Collapses the data source's entry and empties its containers, to be filled again when
        expanded; the object shown below it is unloaded. With bReleaseConnection its
        connection is closed. */
    void collapseDataSource(QvLBoxEntry* pDataSourceEntry, bool bReleaseConnection);

    bool isTreeViewVisible() const;
    void toggleTreeView();

    void disposing(const com::tav::quor::lang::EventObject& rSource) override;

    // The document's commands: the frame's parent is listened at, its dispatchers asked for.
    void attachFrame(const orv::Reference<com::tav::quor::frame::XFrame>& xFrame) override;
    void frameAction(const com::tav::quor::frame::FrameActionEvent& rEvent) override;
    /** A document dispatcher told the state of its command. */
    void externalStatusChanged(const com::tav::quor::frame::FeatureStateEvent& rEvent);
    /** What the document reported as its data source (empty until it did). */
    const qvx::ODataAccessDescriptor& getDocumentDataSource() const
    {
        return m_aDocumentDataSource;
    }

    // The selection supplier's operations: what the browser shows, as a data access
    // descriptor's property values. select raises IllegalArgumentException for anything
    // but such values naming a data source (or document), a command and its type.
    bool select(const orv::Any& rSelection);
    orv::Any getSelection();
    void addSelectionChangeListener(
        const orv::Reference<com::tav::quor::view::XSelectionChangeListener>& xListener);
    void removeSelectionChangeListener(
        const orv::Reference<com::tav::quor::view::XSelectionChangeListener>& xListener);

    /** Opens the database document of the entry's data source in a frame of its own. */
    void editDatabaseDocument(const QvLBoxEntry* pEntry);

    // IControlActionListener
    bool provideQuickHelp(QvLBoxEntry* pEntry, rtl::OUString& rText) const override;
    bool beginDrag(sal_Int8 nAction, const Point& rPosPixel) override;
    sal_Int8 checkDrop(const AcceptDropEvent& rEvent,
                       const std::vector<sal_uInt32>& rFlavors) override;
    sal_Int8 performDrop(const ExecuteDropEvent& rEvent) override;
    // IContextMenuProvider
    PopupMenu* buildContextMenu(const Control* pControl) override;
    IController& menuCommandController() override { return *this; }
    cppo::OInterfaceContainerHelper* contextMenuInterceptors() override
    {
        return &m_aContextMenuInterceptors;
    }
    /** The tree's first selected entry as a named database object; empty for another
        control or without selection. */
    orv::Any currentSelection(const Control* pControl) override;
    // The context menu interception's operations: interceptors see the tree's menu first.
    void registerContextMenuInterceptor(
        const orv::Reference<com::tav::quor::ui::XContextMenuInterceptor>& xInterceptor);
    void releaseContextMenuInterceptor(
        const orv::Reference<com::tav::quor::ui::XContextMenuInterceptor>& xInterceptor);

    /** The row set's filter and order, after the base's handling, go to the definition of the
        object shown. */
    void propertyChange(const com::tav::quor::beans::PropertyChangeEvent& rEvent) override;
    /** A change of the grid's or a column's display setting, written to the definition of the
        object shown. */
    void displaySettingChanged(const com::tav::quor::beans::PropertyChangeEvent& rEvent);

    // QbaGridListener
    void currentRowMoved() override;
    void currentColumnMoved() override;
    void rowSelectionChanged() override;

protected:
    void describeSupportedFeatures() override;
    void onRowSetLoaded() override;
    bool showsAllColumns() const override { return true; }
    rtl::OUString getPrivateTitle() const override;
    orv::Reference<com::tav::quor::qdbc::XRowSet> createRowSetComponent() override;
    bool prepareRowSet(const orv::Reference<com::tav::quor::qdbc::XRowSet>& xRowSet) override;
    bool loadRowSetAtStart() override;
    FeatureState GetState(sal_uInt16 nId) const override;
    void Execute(sal_uInt16 nId,
                 const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;
    void loadMenu(const orv::Reference<com::tav::quor::frame::XFrame>& xFrame) override;

private:
    /** A command of the document in whose frame the browser is docked. */
    struct ExternalFeature
    {
        com::tav::quor::util::URL aURL;
        orv::Reference<com::tav::quor::frame::XDispatch> xDispatcher;
        bool bEnabled = false;
    };
    void connectExternalDispatchers();
    void disconnectExternalDispatchers();
    /** A dispatcher went: its commands are no longer offered. */
    void externalDispatcherDisposing(const orv::Reference<orv::XInterface>& xSource);
    void updateExternalSlot(sal_uInt16 nId);
    /** The tool bar the browser brings into its frame, while it stands. */
    ToolBox* mainToolbar() const;
    /** The document has a dispatcher for the command. */
    bool externalSlotTaken(sal_uInt16 nId) const;
    bool externalSlotEnabled(sal_uInt16 nId) const;
    /** The document's data source is offered only when the tree knows it. */
    void verifyDocumentDataSource();
    /** Dispatches the document's command with a descriptor of the rows shown (the rows
        selected, when not all are). */
    void handOverToDocument(sal_uInt16 nId);
    /** The tree of a browser without a tree view: the one data source, with the connection
        the browser was given. */
    void showOnlyDataSource(const rtl::OUString& rDataSource,
                            const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    /** The entry of the object loaded; its path is emphasised, the previous one's no more. */
    void setCurrentEntry(QvLBoxEntry* pEntry);
    /** Selects and shows the descriptor's table, query or statement; true when it was loaded
        without a tree entry. */
    bool showDescriptor(const qvx::ODataAccessDescriptor& rObject);
    /** The row set's data source, command and command type, with its connection if asked. */
    qvx::ODataAccessDescriptor rowSetDescriptor(bool bWithConnection) const;
    void notifySelectionChanged();
    /** The configuration's switch for the command that opens a data source's document. */
    bool editDatabaseFromDataSourceView() const;
    void stopParentFrameListening();
    DECL_LINK(OnExpandEntry, QvLBoxEntry*);
    DECL_LINK(OnCopyEntry, void*);
    // Drops show dialogs, which must not open while the drag and drop runs.
    DECL_LINK(OnAsyncDrop, void*);
    DECL_LINK(OnPasteEntry, void*);
    /** Keeps the table, query or markup offered for the tables at pEntry and posts its copy;
        DND_ACTION_NONE when nothing there can be copied. */
    sal_Int8 takeTableData(const class TransferableDataHelper& rData, QvLBoxEntry* pEntry,
                           sal_Int8 nAction);
    OTableTransferHelper transferHelper();

    void fillTreeFromDatabaseContext();
    /** Whether the frame lies in the window of a database document (its parent's controller
        shows one, or a model of one); the document's connection or the name of its data
        source is given to the browser when it was given neither. */
    static bool
    isInDatabaseDocument(const orv::Reference<com::tav::quor::frame::XFrame>& xFrame,
                         rtl::OUString& rDataSource,
                         orv::Reference<com::tav::quor::qdbc::XConnection>& rConnection);
    /** Whether the tree lists rLeft before rRight: in the order of the office's locale, and
        names that order takes as equal in the order of their characters. */
    bool sortsBefore(const rtl::OUString& rLeft, const rtl::OUString& rRight) const;
    void sortNames(std::vector<rtl::OUString>& rNames) const;
    /** Listens at the database context for databases registered and revoked (or stops). */
    void followDatabaseContext(bool bFollow);
    void addDataSourceEntry(const rtl::OUString& rName, sal_uInt32 nPos = 0xFFFFFFFF);
    /** The administration dialog of the registered databases; the tree follows what changed
        there. */
    void administrateRegistrations();
    /** The registered data sources of the tree brought in line with the registrations: those
        gone are closed and removed, new ones entered in their order. */
    void followRegistrations();
    bool onEntryExpanding(QvLBoxEntry* pEntry);
    /** The names of the tables or queries a container entry stands for, sorted, each once;
        false for another kind of entry or a data source that cannot be connected. */
    bool readObjectNames(QvLBoxEntry* pContainer, std::vector<rtl::OUString>& rNames);
    /** A filled container's entries brought in line with its data source: objects made since
        are entered, objects gone removed (the one shown unloaded first). */
    void refreshObjectEntries(QvLBoxEntry* pContainer);
    /** Marks a container filled and listens at its tables or queries where they tell of
        changes, so that it follows objects made or dropped elsewhere. */
    void followContainer(QvLBoxEntry* pContainer);
    /** The icon of the container entry at that place below its data source, for the tree's
        background. */
    Image containerImage(size_t nPos) const;
    /** Whether the tree's background is dark: its icons are the high-contrast ones. */
    bool isHighContrast() const;
    /** A table's or query's entry in its container, with its icon. */
    void insertObjectEntry(QvLBoxEntry* pContainer, const rtl::OUString& rName, sal_uInt32 nPos,
                           ImageProvider& rImages);
    /** The icon of a table or query of the container, for the tree's background. */
    Image objectImage(const QvLBoxEntry* pContainer, const rtl::OUString& rName,
                      ImageProvider& rImages) const;
    void unfollowContainer(const QvLBoxEntry* pContainer);
    void unfollowAllContainers();
    static QvLBoxEntry* dataSourceEntryOf(const QvLBoxEntry* pEntry);
    orv::Reference<com::tav::quor::qdbc::XConnection> ensureConnectionFor(QvLBoxEntry* pEntry);
    DECL_LINK(OnSelectEntry, void*);

    /** The text of the title command for the object loaded: its kind and its name. */
    rtl::OUString titleOfLoadedObject() const;
    /** The statement and escape processing of the stored query the row set shows; false for
        another kind of object or when the query cannot be read. */
    bool readQuerySignature(rtl::OUString& rCommand, bool& rEscapeProcessing) const;
    /** Stops listening at the connection and disposes it. */
    void releaseConnection(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    orv::Reference<com::tav::quor::lang::XEventListener> eventListener();
    /** The data source, kind and name of the object shown; false without one. */
    bool shownDefinition(rtl::Reference<dataaccess::ODataSource>& rSource,
                         dataaccess::DisplayedObject& rKind, rtl::OUString& rName) const;
    /** The shown object's display settings on the grid model and its columns. */
    void applyDisplaySettings();
    /** Listens at the grid model and its columns for the display settings (or stops). */
    void listenToDisplaySettings(bool bListen);
    /** Reads the object shown again from scratch, columns and all. */
    void rebuildObject();
    /** For a preview, the statement of the entry's query when it asks for values: its columns
        without rows (command type 2); else the command stays. */
    /** The data source of that name: the one the opener gave as "DataSource" when it is that
        one, else the database context's. */
    rtl::Reference<dataaccess::ODataSource> dataSourceNamed(const rtl::OUString& rName) const;
    void previewStatement(const QvLBoxEntry* pEntry,
                          const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection,
                          rtl::OUString& rCommand, sal_Int32& rCommandType) const;
    /** Shows the tree view or hides it, and lays the view out again. */
    void setTreeViewVisible(bool bVisible);

    DBTreeListBox* m_pTree = nullptr; // a child of the view
    QvLBoxEntry* m_pCurrentEntry = nullptr;
    /** The arguments saying whether the tree view may be shown and is shown at first, and
        whether the browser sits in a window with menus of its own. */
    void readTreeViewArguments();
    // File > Close of a data view without the tree (the tree's browser leaves it to its frame).
    void describeDataViewClose();

    // Whether the tree may be shown at all; the close command closes a browser without one.
    bool m_bEnableBrowser = true;
    // The tree holds only the data source the browser was opened for: without a tree view, or
    // in a window of a database document.
    bool m_bOneDataSource = false;
    bool m_bShowTreeView = true;
    // A browser with menus of its own offers no tree view command.
    bool m_bShowMenu = false;
    // The stored query loaded, as it was defined then; empty for other objects.
    rtl::OUString m_aQueryCommand;
    bool m_bQueryEscapeProcessing = false;
    std::map<const QvLBoxEntry*, orv::Reference<com::tav::quor::qdbc::XConnection>> m_aConnections;
    /** What a filled container of the tree listens at: the connection's tables, or the data
        source whose queries it lists (neither where nothing tells of changes). */
    struct FollowedContainer
    {
        orv::Reference<com::tav::quor::container::XContainer> xTables;
        rtl::Reference<dataaccess::ODataSource> xQuerySource;
        rtl::Reference<ContainerChangeForwarder> xForwarder;
    };
    std::map<const QvLBoxEntry*, FollowedContainer> m_aFollowed;
    // Hears the database context while the tree lists its databases.
    rtl::Reference<ContainerChangeForwarder> m_xRegistrationForwarder;
    std::unique_ptr<utl::CollatorWrapper> m_pCollator;

    // The URLs of the data sources given by their documents' URLs.
    std::map<const QvLBoxEntry*, rtl::OUString> m_aAccessors;
    // Connections the browser was given: released, never disposed by it.
    std::set<orv::Reference<com::tav::quor::qdbc::XConnection>> m_aForeignConnections;
    bool m_bSuspending = false;
    std::vector<orv::Reference<com::tav::quor::view::XSelectionChangeListener>>
        m_aSelectionListeners;
    cppo::OInterfaceContainerHelper m_aContextMenuInterceptors{getMutex()};
    std::map<sal_uInt16, ExternalFeature> m_aExternalFeatures;
    DropDescriptor m_aAsyncDrop;
    sal_uInt32 m_nAsyncDrop = 0; // the posted drop event, 0 when none
    qvx::ODataAccessDescriptor m_aDocumentDataSource;
    // The frame the browser's frame belongs to (the document's), listened at for its
    // component coming and going.
    orv::Reference<com::tav::quor::frame::XFrame> m_xCurrentFrameParent;
    // Hears the document dispatchers' states on the browser's behalf.
    orv::Reference<com::tav::quor::frame::XStatusListener> m_xExternalListener;
    rtl::Reference<dataaccess::ORowSet> m_xOwnRowSet;
    orv::Reference<com::tav::quor::beans::XPropertyChangeListener> m_xDisplayListener;
    std::vector<orv::Reference<com::tav::quor::beans::XPropertySet>> m_aDisplayListened;
    // While settings go from the definition to the grid and row set, nothing goes back.
    bool m_bApplyingSettings = false;
};

} // namespace dared
