#pragma once

// The data source browser: the tree of data sources, each with its queries and its tables,
// left of the grid; picking a table or query in the tree loads it into the grid.

#include "brwctrlr.hxx"

#include <map>

class QvLBoxEntry;
class QvTreeListBox;

namespace dared
{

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

class QbaTableQueryBrowser : public QbaXDataBrowserController
{
public:
    static constexpr sal_uInt16 STR_QUERIES_CONTAINER = 19589;
    static constexpr sal_uInt16 STR_TABLES_CONTAINER = 19590;
    static constexpr sal_uInt16 STR_CONNECTING_DATASOURCE = 19587;
    static constexpr sal_uInt16 STR_TBL_TITLE = 19560;
    static constexpr sal_uInt16 STR_QRY_TITLE = 19582;

    static constexpr sal_uInt16 ID_BROWSER_CLOSE = 5621;
    static constexpr sal_uInt16 ID_BROWSER_EXPLORER = 10764;
    static constexpr sal_uInt16 ID_TREE_REBUILD_CONN = 34;
    // The tree's context menu command that closes a data source's connection.
    static constexpr sal_uInt16 ID_TREE_CLOSE_CONN = 2;
    static constexpr sal_uInt16 ID_BROWSER_TITLE = 5557;

    explicit QbaTableQueryBrowser(
        const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB);
    ~QbaTableQueryBrowser() override;

    bool Construct(Window* pParent) override;
    void dispose() override;

    QvTreeListBox* getTreeView() const { return m_pTree; }
    static TreeEntryKind entryKindOf(const QvLBoxEntry* pEntry);
    /** The data source entry of that name; none when the tree has no such source. */
    QvLBoxEntry* findDataSourceEntry(const rtl::OUString& rName) const;
    /** The entry of a table (command type 0) or query (1) of a data source, expanding the
        entries on the way; none when there is no such object. */
    QvLBoxEntry* findObjectEntry(const rtl::OUString& rDataSource, const rtl::OUString& rCommand,
                                 sal_Int32 nCommandType);
    /** Loads the table or query of the entry into the grid; false for another kind of entry
        or when the data source cannot be connected. */
    bool selectEntry(QvLBoxEntry* pEntry);
    QvLBoxEntry* getCurrentEntry() const { return m_pCurrentEntry; }
    /** Puts the object on the row set and loads it. */
    bool loadObject(const rtl::OUString& rDataSource, const rtl::OUString& rCommand,
                    sal_Int32 nCommandType,
                    const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    /** Closes the rows shown; with bReleaseConnection the data source's connection goes too. */
    void unloadObject(bool bReleaseConnection);
    /** The open connection of the data source the entry belongs to; none before it is used. */
    orv::Reference<com::tav::quor::qdbc::XConnection>
    existingConnectionFor(const QvLBoxEntry* pEntry) const;

    /** Whether the entry is a table or query that can be put on the clipboard. */
    static bool canCopyEntry(const QvLBoxEntry* pEntry);
    /** Puts the entry's table or query on the clipboard as a data clipboard object, with the
        data source's connection when it has one. */
    void copyEntryToClipboard(const QvLBoxEntry* pEntry);
    /** Starts dragging the entry's table or query (copy) as a data clipboard object; false for
        another kind of entry. */
    bool startEntryDrag(const QvLBoxEntry* pEntry);

    /** Collapses the data source's entry and empties its containers, to be filled again when
        expanded; the object shown below it is unloaded. With bReleaseConnection its
        connection is closed. */
    void collapseDataSource(QvLBoxEntry* pDataSourceEntry, bool bReleaseConnection);

    bool isTreeViewVisible() const;
    void toggleTreeView();

    void disposing(const com::tav::quor::lang::EventObject& rSource) override;

protected:
    void describeSupportedFeatures() override;
    void onRowSetLoaded() override;
    rtl::OUString getPrivateTitle() const override;
    bool prepareRowSet(const rtl::Reference<dataaccess::ORowSet>& xRowSet) override;
    bool loadRowSetAtStart() override;
    FeatureState GetState(sal_uInt16 nId) const override;
    void Execute(sal_uInt16 nId,
                 const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override;

private:
    void fillTreeFromDatabaseContext();
    void addDataSourceEntry(const rtl::OUString& rName);
    bool onEntryExpanding(QvLBoxEntry* pEntry);
    static QvLBoxEntry* dataSourceEntryOf(const QvLBoxEntry* pEntry);
    orv::Reference<com::tav::quor::qdbc::XConnection> ensureConnectionFor(QvLBoxEntry* pEntry);
    /** The data clipboard object of a table or query entry; none for another kind. */
    rtl::Reference<class ODataClipboard> createEntryClipboard(const QvLBoxEntry* pEntry);
    DECL_LINK(OnSelectEntry, void*);

    /** The text of the title command for the object loaded: its kind and its name. */
    rtl::OUString titleOfLoadedObject() const;
    /** The statement and escape processing of the stored query the row set shows; false for
        another kind of object or when the query cannot be read. */
    bool readQuerySignature(rtl::OUString& rCommand, bool& rEscapeProcessing) const;
    /** Stops listening at the connection and disposes it. */
    void releaseConnection(const orv::Reference<com::tav::quor::qdbc::XConnection>& xConnection);
    orv::Reference<com::tav::quor::lang::XEventListener> eventListener();
    /** Reads the object shown again from scratch, columns and all. */
    void rebuildObject();
    /** Shows the tree view or hides it, and lays the view out again. */
    void setTreeViewVisible(bool bVisible);

    QvTreeListBox* m_pTree = nullptr; // a child of the view
    QvLBoxEntry* m_pCurrentEntry = nullptr;
    /** The arguments saying whether the tree view may be shown and is shown at first, and
        whether the browser sits in a window with menus of its own. */
    void readTreeViewArguments();

    // Whether the tree may be shown at all; the close command closes a browser without one.
    bool m_bEnableBrowser = true;
    bool m_bShowTreeView = true;
    // A browser with menus of its own offers no tree view command.
    bool m_bShowMenu = false;
    // The stored query loaded, as it was defined then; empty for other objects.
    rtl::OUString m_aQueryCommand;
    bool m_bQueryEscapeProcessing = false;
    std::map<const QvLBoxEntry*, orv::Reference<com::tav::quor::qdbc::XConnection>> m_aConnections;
};

} // namespace dared
