// The data source browser: the tree of data sources with their queries and tables, and the grid of
// the selected one.
#include <browser/unodatbr.hxx>

#include <com/tav/quor/qdb/XDocumentDataSource.hxx>
#include <com/tav/quor/qdb/XOfficeDatabaseDocument.hxx>
#include <com/tav/quor/qdb/application/DatabaseObject.hxx>
#include <com/tav/quor/qdb/application/NamedDatabaseObject.hxx>

#include <browser/brwview.hxx>
#include <browser/dbexchange.hxx>
#include <cppo/exception.hxx>
#include <dlg/dbregistration.hxx>
#include <misc/dbuitools.hxx>
#include <misc/imageprovider.hxx>
#include <browser/sbagrid.hxx>
#include <copytable/tabletransfer.hxx>
#include <misc/moduledbu.hxx>
#include <misc/windowtools.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <dbcommon/dbtools.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/XComponentLoader.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XLayoutManager.hxx>
#include <com/tav/quor/ui/XUIElement.hxx>
#include <com/tav/quor/awt/XWindow.hxx>
#include <awtbridge/orvhelper.hxx>
#include <guikit/toolbox.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/frame/XStatusListener.hxx>
#include <com/tav/quor/frame/XStorable.hxx>
#include <com/tav/quor/frame/XWindowFrame.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/util/XRefreshable.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/querycomposer.hxx>
#include <basetools/stream.hxx>
#include <basetools/urlobj.hxx>
#include <storagekit/exchange.hxx>
#include <cppo/implbase.hxx>
#include <guikit/dialog.hxx>
#include <guikit/dlgres.hxx>
#include <guikit/menu.hxx>
#include <guikit/split.hxx>
#include <guikit/svapp.hxx>
#include <guikit/treelist.hxx>
#include <utilkit/collator.hxx>

#include <algorithm>
#include <functional>

namespace dared
{

namespace awt = com::tav::quor::awt;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace qdb = com::tav::quor::qdb;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace util = com::tav::quor::util;
using rtl::OUString;

namespace
{

// Hears the document's dispatchers for the browser, which may be gone before they are.
class ExternalStatusListener : public cppo::WeakImplHelper<frame::XStatusListener>
{
public:
    // The pointer is plain and does not keep the browser alive. QbaTableQueryBrowser::dispose
    // calls releaseBrowser, after which a late status or disposing call from a dispatcher has no
    // effect.
    explicit ExternalStatusListener(QbaTableQueryBrowser* pBrowser) : m_pBrowser(pBrowser) {}
    void statusChanged(const frame::FeatureStateEvent& rEvent) override
    {
        if (m_pBrowser)
            m_pBrowser->externalStatusChanged(rEvent);
    }
    void disposing(const lang::EventObject& rSource) override
    {
        if (m_pBrowser)
            m_pBrowser->disposing(rSource);
    }
    void releaseBrowser() { m_pBrowser = nullptr; }

private:
    QbaTableQueryBrowser* m_pBrowser;
};

// The document's commands, in the order their dispatchers are asked for.
constexpr std::pair<const char*, sal_uInt16> DOCUMENT_COMMANDS[] = {
    {".orv:DataSourceBrowser/DocumentDataSource",
     QbaTableQueryBrowser::ID_BROWSER_DOCUMENT_DATASOURCE},
    {".orv:DataSourceBrowser/FormLetter", QbaTableQueryBrowser::ID_BROWSER_FORMLETTER},
    {".orv:DataSourceBrowser/InsertColumns", QbaTableQueryBrowser::ID_BROWSER_INSERTCOLUMNS},
    {".orv:DataSourceBrowser/InsertContent", QbaTableQueryBrowser::ID_BROWSER_INSERTCONTENT}};

/** The tables and views the metadata lists, each by the name statements use (qualified with
    its catalog and schema where the database has them): two tables of one name in two schemas
    are two entries, and each loads as itself. */
std::vector<OUString> tableNamesOf(const orv::Reference<qdbc::XDatabaseMetaData>& xMeta)
{
    // The names are returned in the order of the metadata; readObjectNames sorts them and drops
    // duplicates.
    std::vector<OUString> aNames;
    // No catalog is given and the two % patterns match whatever schema and name there is, so the
    // list of types is what narrows the result.
    const orv::Reference<qdbc::XResultSet> xRows = xMeta->getTables(
        orv::Any(), OUString(u"%"), OUString(u"%"), {OUString(u"TABLE"), OUString(u"VIEW")});
    const orv::Reference<qdbc::XRow> xRow(xRows, orv::QUERY);
    // A null result set gives a null row through the query above, so the loop is skipped and the
    // caller gets an empty list.
    while (xRows.is() && xRow.is() && xRows->next())
    {
        // Columns 1 to 3 of a table listing are the catalog, the schema and the name. They are
        // read from left to right, the order that works with the widest range of drivers.
        const OUString aCatalog = xRow->getString(1);
        const OUString aSchema = xRow->getString(2);
        const OUString aName = xRow->getString(3);
        // A table orders in the schema sales becomes an entry such as sales.orders.
        // findObjectEntry relies on this dotted form when it looks for a table by its bare name.
        aNames.push_back(dbtools::composeTableName(xMeta, aCatalog, aSchema, aName, false,
                                                   dbtools::EComposeRule::eInDataManipulation));
    }
    return aNames;
}

} // namespace

QbaTableQueryBrowser::QbaTableQueryBrowser(const orv::Reference<lang::XMultiServiceFactory>& xORB)
    : QbaXDataBrowserController(xORB)
{
}

QbaTableQueryBrowser::~QbaTableQueryBrowser() = default;

// The base class builds the view with the grid, then the tree and the splitter are put into it,
// the tree gets its data sources, and last the object named in the arguments is shown. If the base
// class fails, no tree is made and the result is false.
bool QbaTableQueryBrowser::Construct(Window* pParent)
{
    // Read first: the commands offered depend on them.
    readTreeViewArguments();
    if (!QbaXDataBrowserController::Construct(pParent))
        return false;
    OrvDataBrowserView* pView = getBrowserView();
    auto* pTreeView = new DBTreeView(pView, getORB());
    // The handlers are set before the first entry is added: showOnlyDataSource and findObjectEntry
    // expand entries from code, and OnExpandEntry is what fills a container with its objects.
    pTreeView->setExpandingHandler(LINK(this, QbaTableQueryBrowser, OnExpandEntry));
    pTreeView->setCopyRequestHandler(LINK(this, QbaTableQueryBrowser, OnCopyEntry));
    pTreeView->setPasteRequestHandler(LINK(this, QbaTableQueryBrowser, OnPasteEntry));
    m_pTree = &pTreeView->getListBox();
    m_pTree->SetSelectHdl(LINK(this, QbaTableQueryBrowser, OnSelectEntry));
    m_pTree->setControlActionListener(this);
    m_pTree->setContextMenuProvider(this);
    // The collator has to exist before the tree is filled. Without it sortsBefore falls back to
    // comparing the plain characters, and later insertions would not agree with the first order.
    m_pCollator = std::make_unique<utl::CollatorWrapper>();
    // The tree is created even where it stays hidden, because m_pTree is also the place where data
    // sources and objects are looked up. A data view without a tree still finds its object through
    // its entry.
    if (m_bEnableBrowser && m_bShowTreeView)
        pTreeView->Show();
    else
        pTreeView->Hide();
    pView->installTreeView(pTreeView);
    auto* pSplitter = new Splitter(pView, WB_HORZ);
    pSplitter->SetSizePixel(Size(SPLITTER_WIDTH, 0));
    pSplitter->Show();
    pView->installSplitter(pSplitter);

    // The object the browser was opened for is selected and shown.
    const comphelper::NamedValueCollection& rArgs = getInitParams();
    orv::Reference<qdbc::XConnection> xConnection(rArgs.get(u"ActiveConnection"), orv::QUERY);
    OUString aDataSource = rArgs.getOrDefault(u"DataSourceName", OUString());
    // A browser in a frame of a database document's window shows that document's data only.
    m_bOneDataSource =
        !m_bEnableBrowser ||
        isInDatabaseDocument(rArgs.getOrDefault(u"Frame", orv::Reference<frame::XFrame>()),
                             aDataSource, xConnection);
    if (!m_bOneDataSource)
    {
        fillTreeFromDatabaseContext();
        // A browser limited to one data source does not register here, and followRegistrations
        // returns at once for it, so foreign registrations cannot join its tree.
        followDatabaseContext(true);
    }
    else
        showOnlyDataSource(aDataSource, xConnection);
    qvx::ODataAccessDescriptor aObject;
    // Missing arguments become an empty name, an empty command or the type -1. showDescriptor then
    // returns false without loading, and the browser opens with nothing shown.
    aObject[qvx::DataAccessDescriptorProperty::DataSource] = orv::Any(aDataSource);
    if (xConnection.is())
        aObject[qvx::DataAccessDescriptorProperty::Connection] <<= xConnection;
    aObject[qvx::DataAccessDescriptorProperty::Command] =
        orv::Any(rArgs.getOrDefault(u"Command", OUString()));
    aObject[qvx::DataAccessDescriptorProperty::CommandType] =
        orv::Any(rArgs.getOrDefault(u"CommandType", sal_Int32(-1)));
    aObject[qvx::DataAccessDescriptorProperty::EscapeProcessing] =
        orv::Any(rArgs.getOrDefault(u"EscapeProcessing", true));
    // The table a statement's rows are written to holds for the object opened with it only.
    if (showDescriptor(aObject))
    {
        try
        {
            // This has to come after showDescriptor: loadObject blanks these three properties for
            // each object it loads, so values set earlier would be lost. The true result means
            // that the object was loaded without an entry in the tree.
            const rtl::Reference<dataaccess::ORowSet> xRowSet = getRowSet();
            for (const char16_t* pName :
                 {u"UpdateCatalogName", u"UpdateSchemaName", u"UpdateTableName"})
                xRowSet->setPropertyValue(OUString(pName),
                                          orv::Any(rArgs.getOrDefault(pName, OUString())));
        }
        catch (const orv::Exception&)
        {
            // The rows stay as the cursor offers them.
            cppo::logDroppedException();
        }
    }
    return true;
}

// An object with an entry is selected there (the result is then false); one of a source the
// tree does not list, or a statement, is loaded without an entry; an object the source's
// container does not list is not loaded.
bool QbaTableQueryBrowser::showDescriptor(const qvx::ODataAccessDescriptor& rObject)
{
    // The variables keep these defaults where the descriptor has no fitting value, because a
    // failing extraction leaves its target alone. So escape processing is on unless it is switched
    // off, and -1 means that no type was given.
    OUString aDataSource, aCommand;
    sal_Int32 nCommandType = -1;
    bool bEscapeProcessing = true;
    rObject[qvx::DataAccessDescriptorProperty::EscapeProcessing] >>= bEscapeProcessing;
    rObject[qvx::DataAccessDescriptorProperty::DataSource] >>= aDataSource;
    rObject[qvx::DataAccessDescriptorProperty::Command] >>= aCommand;
    rObject[qvx::DataAccessDescriptorProperty::CommandType] >>= nCommandType;
    if (aDataSource.isEmpty() || aCommand.isEmpty() || nCommandType == -1)
        return false;
    if (QvLBoxEntry* pEntry = findObjectEntry(aDataSource, aCommand, nCommandType))
    {
        // Select marks the entry in the tree and selectEntry shows its object. If the object is
        // already loaded over the same connection, selectEntry finds that out and does not load it
        // a second time.
        m_pTree->Select(pEntry);
        selectEntry(pEntry);
        return false;
    }
    const bool bContainer = nCommandType == sal_Int32(dataaccess::CommandType::TABLE) ||
                            nCommandType == sal_Int32(dataaccess::CommandType::QUERY);
    // findObjectEntry has just looked through this source, so a table or query without an entry
    // does not exist there. A statement is let through, since it has no entry by nature.
    if (bContainer && findDataSourceEntry(aDataSource))
        return false;
    // A false answer means that the edited row could not be settled. The object shown before then
    // stays loaded together with that row.
    if (!storeModifiedRecord(true))
        return false;
    // The object about to be loaded has no entry, so the bold path of the one before is cleared.
    // With no current entry getPrivateTitle gives an empty title.
    setCurrentEntry(nullptr);
    return loadObject(aDataSource, aCommand, nCommandType,
                      orv::Reference<qdbc::XConnection>(
                          rObject[qvx::DataAccessDescriptorProperty::Connection], orv::QUERY),
                      bEscapeProcessing);
}

// The selection has to be a sequence of property values with a command, a command type and either
// a data source or a document location. Anything less is refused with an exception before the
// object shown is touched.
bool QbaTableQueryBrowser::select(const orv::Any& rSelection)
{
    SolarMutexGuard aGuard;
    orv::Sequence<beans::PropertyValue> aValues;
    const orv::Reference<orv::XInterface> xThis(static_cast<frame::XDispatch*>(this));
    if (!(rSelection >>= aValues))
        throw lang::IllegalArgumentException(OUString(), xThis, 1);
    qvx::ODataAccessDescriptor aObject;
    aObject.initializeFrom(aValues);
    using P = qvx::DataAccessDescriptorProperty;
    if (!(aObject.has(P::DataSource) || aObject.has(P::DatabaseLocation)) ||
        !aObject.has(P::Command) || !aObject.has(P::CommandType))
        throw lang::IllegalArgumentException(OUString(), xThis, 1);
    // A document given by its location is a data source by its URL.
    if (!aObject.has(P::DataSource))
        aObject[P::DataSource] = aObject[P::DatabaseLocation];
    return showDescriptor(aObject);
}

orv::Any QbaTableQueryBrowser::getSelection()
{
    const rtl::Reference<dataaccess::ORowSet> xRowSet = getRowSet();
    // A row set without columns has no object loaded, and the empty value stands for an empty
    // selection.
    if (!xRowSet.is() || xRowSet->getColumnCount() == 0)
        return {};
    try
    {
        // The connection is left out of the descriptor here; handOverToDocument asks for it, as
        // the document has to work on the same one.
        return orv::Any(rowSetDescriptor(false).createPropertyValueSequence());
    }
    catch (const orv::Exception&)
    {
        // A row set that cannot describe itself has nothing selected.
        return {};
    }
}

void QbaTableQueryBrowser::addSelectionChangeListener(
    const orv::Reference<com::tav::quor::view::XSelectionChangeListener>& xListener)
{
    if (xListener.is())
        m_aSelectionListeners.push_back(xListener);
}

void QbaTableQueryBrowser::removeSelectionChangeListener(
    const orv::Reference<com::tav::quor::view::XSelectionChangeListener>& xListener)
{
    // Every equal reference is taken out, so one call ends the registration of a listener that was
    // added more than once.
    std::erase(m_aSelectionListeners, xListener);
}

// A listener that has gone (it says so by naming itself) is dropped.
void QbaTableQueryBrowser::notifySelectionChanged()
{
    const lang::EventObject aEvent(static_cast<frame::XDispatch*>(this));
    // The loop runs over a copy, because a listener may remove itself or add another during its
    // call and would otherwise invalidate the iteration.
    for (const auto& xListener : std::vector(m_aSelectionListeners))
    {
        try
        {
            xListener->selectionChanged(aEvent);
        }
        catch (const lang::DisposedException& e)
        {
            // An exception naming some other object as its context tells of something the listener
            // uses, not of the listener itself, which then stays registered.
            if (e.Context == orv::Reference<orv::XInterface>(xListener, orv::QUERY))
                std::erase(m_aSelectionListeners, xListener);
        }
    }
}

// The values are read from the row set and not from the tree, so an object loaded without an entry
// is described as well. The caller must make sure that there is a row set.
qvx::ODataAccessDescriptor QbaTableQueryBrowser::rowSetDescriptor(bool bWithConnection) const
{
    const rtl::Reference<dataaccess::ORowSet> xRowSet = getRowSet();
    qvx::ODataAccessDescriptor aDescriptor;
    using P = qvx::DataAccessDescriptorProperty;
    aDescriptor[P::DataSource] = xRowSet->getPropertyValue(u"DataSourceName");
    aDescriptor[P::Command] = xRowSet->getPropertyValue(u"Command");
    aDescriptor[P::CommandType] = xRowSet->getPropertyValue(u"CommandType");
    if (bWithConnection)
        aDescriptor[P::Connection] = xRowSet->getPropertyValue(u"ActiveConnection");
    return aDescriptor;
}

// Without a tree view to choose from, the tree holds the one data source the browser shows,
// with the connection it was given; that connection stays its owner's.
void QbaTableQueryBrowser::showOnlyDataSource(const OUString& rDataSource,
                                              const orv::Reference<qdbc::XConnection>& xConnection)
{
    // A name given by the opener wins. Only with an empty name and a connection at hand is the
    // data source of that connection asked for its name.
    OUString aName = rDataSource;
    if (aName.isEmpty() && xConnection.is())
    {
        try
        {
            const orv::Reference<beans::XPropertySet> xSource = dbtools::getDataSource(xConnection);
            if (xSource.is())
                xSource->getPropertyValue(u"Name") >>= aName;
        }
        catch (const orv::Exception&)
        {
            // A connection that cannot name its data source shows it unnamed.
            cppo::logDroppedException();
        }
    }
    addDataSourceEntry(aName);
    // The tree is still empty when Construct calls this, so the entry at root position 0 is the
    // one just added.
    QvLBoxEntry* pSource = m_pTree->GetEntry(nullptr, 0);
    if (xConnection.is())
    {
        m_aConnections[pSource] = xConnection;
        // This mark makes releaseConnection let the connection go without disposing of it. It is
        // set together with the entry in m_aConnections, so there is no moment in which the
        // connection would count as the browser's own.
        m_aForeignConnections.insert(xConnection);
        if (orv::Reference<lang::XComponent> xComponent{xConnection, orv::QUERY}; xComponent.is())
            xComponent->addEventListener(eventListener());
    }
    // Expanding the source shows its two containers. Their objects are read when a container
    // itself is expanded.
    m_pTree->Expand(pSource);
}

// Events and listeners are cut off first, then the tree goes, then the base class is disposed, and
// the connections are closed last. A second call returns at the first test.
void QbaTableQueryBrowser::dispose()
{
    if (isDisposed())
        return;
    // The posted event holds a plain link to this object. If it stayed in the queue, OnAsyncDrop
    // would be called on a browser that has been disposed.
    if (m_nAsyncDrop)
        Application::RemoveUserEvent(m_nAsyncDrop);
    m_nAsyncDrop = 0;
    m_aAsyncDrop = DropDescriptor();
    disconnectExternalDispatchers();
    stopParentFrameListening();
    followDatabaseContext(false);
    listenToDisplaySettings(false);
    // connectExternalDispatchers creates this object, which is why the cast to the listener class
    // fits. A dispatcher may hold the listener longer than the browser lives, so its way back is
    // cut here.
    if (auto* pListener = static_cast<ExternalStatusListener*>(m_xExternalListener.get()))
        pListener->releaseBrowser();
    m_xExternalListener.clear();
    // The listeners have to leave the catalogs while the connections are still open and the
    // entries that serve as keys still exist.
    unfollowAllContainers();
    std::map<const QvLBoxEntry*, orv::Reference<qdbc::XConnection>> aConnections;
    // With the map emptied first, a disposing call that arrives during the steps below finds no
    // connection to match and does not try to collapse an entry of a tree that is going.
    aConnections.swap(m_aConnections);
    m_pCurrentEntry = nullptr;
    m_aAccessors.clear();
    std::vector<orv::Reference<com::tav::quor::view::XSelectionChangeListener>> aListeners;
    // The list is emptied before the listeners are told, so a listener that removes itself in its
    // disposing call does not disturb the loop.
    aListeners.swap(m_aSelectionListeners);
    for (const auto& xListener : aListeners)
        xListener->disposing(lang::EventObject(static_cast<frame::XDispatch*>(this)));
    m_aContextMenuInterceptors.disposeAndClear(
        lang::EventObject(static_cast<frame::XDispatch*>(this)));
    // The tree leaves the view before the base class is disposed. From here on the tests of
    // m_pTree in the other methods tell them that there is no tree to work on.
    if (OrvDataBrowserView* pView = getBrowserView())
        pView->installTreeView(nullptr);
    m_pTree = nullptr;
    m_pTree = nullptr;
    QbaXDataBrowserController::dispose();
    // The connections come after the base class, so whatever its dispose still does with the
    // loaded rows finds them open.
    for (auto& [pEntry, xConnection] : aConnections)
        releaseConnection(xConnection);
}

// Takes a connection that the caller has already removed from m_aConnections. Both kinds lose the
// browser's listener, and what happens then depends on the mark in m_aForeignConnections.
void QbaTableQueryBrowser::releaseConnection(const orv::Reference<qdbc::XConnection>& xConnection)
{
    orv::Reference<lang::XComponent> xComponent(xConnection, orv::QUERY);
    if (!xComponent.is())
        return;
    // The listener is taken off before the connection is disposed; otherwise disposing would be
    // called for a closing that the browser started itself.
    xComponent->removeEventListener(eventListener());
    // A connection the browser was given is let go, never closed.
    if (m_aForeignConnections.erase(xConnection) == 0)
        xComponent->dispose();
}

orv::Reference<lang::XEventListener> QbaTableQueryBrowser::eventListener()
{
    // The class reaches XEventListener through several bases, and the cast settles on one of them.
    // Adding and removing both go through this method, so the connection sees the same listener
    // each time.
    return orv::Reference<lang::XEventListener>(
        static_cast<com::tav::quor::frame::XFrameActionListener*>(this));
}

// A connection disposed elsewhere takes the objects of its data source with it.
void QbaTableQueryBrowser::disposing(const lang::EventObject& rSource)
{
    // The sender is compared with the parent frame, then with the document's dispatchers, then
    // with the connections of the tree. What matches none of them is left to the base class.
    if (m_xCurrentFrameParent.is() &&
        rSource.Source == orv::Reference<orv::XInterface>(m_xCurrentFrameParent, orv::QUERY))
    {
        stopParentFrameListening();
        return;
    }
    for (const auto& [nId, rFeature] : m_aExternalFeatures)
        if (rFeature.xDispatcher.is() &&
            rSource.Source == orv::Reference<orv::XInterface>(rFeature.xDispatcher, orv::QUERY))
        {
            // The call erases entries from the map this loop is running over, so the method has to
            // return right after it.
            externalDispatcherDisposing(rSource.Source);
            return;
        }
    for (auto it = m_aConnections.begin(); it != m_aConnections.end(); ++it)
        if (m_pTree && rSource.Source == orv::Reference<orv::XInterface>(it->second, orv::QUERY))
        {
            // The entry is copied out before the iterator is erased. With the connection gone from
            // both collections, collapseDataSource empties the source without closing a second
            // time, which its false argument asks for as well.
            QvLBoxEntry* pSource = const_cast<QvLBoxEntry*>(it->first);
            m_aForeignConnections.erase(it->second);
            m_aConnections.erase(it);
            collapseDataSource(pSource, false);
            return;
        }
    QbaXDataBrowserController::disposing(rSource);
}

bool QbaTableQueryBrowser::suspend(bool bSuspend)
{
    SolarMutexGuard aGuard;
    // A question of the suspension running (the record to save) answers a second one; a
    // dialog running over the window (the sort order, the search) would lose its window.
    if (m_bSuspending)
        return false;
    // The dialog matters only when the browser is to be suspended and the dialog belongs to its
    // own window. A dialog of another window does not hold the suspension up.
    if (const Dialog* pDialog = Dialog::GetExecuting();
        bSuspend && pDialog && getView() && getView()->IsWindowOrChild(pDialog))
        return false;
    if (isDisposed())
        throw lang::DisposedException(OUString(), static_cast<frame::XDispatch*>(this));
    // The flag is up only while the base class runs. It is taken down on the exception path too,
    // since a flag left standing would refuse all later calls.
    m_bSuspending = true;
    bool bResult = false;
    try
    {
        bResult = QbaXDataBrowserController::suspend(bSuspend);
    }
    catch (...)
    {
        m_bSuspending = false;
        throw;
    }
    m_bSuspending = false;
    if (bResult && getView())
        getView()->Hide();
    return bResult;
}

orv::Reference<qdbc::XRowSet> QbaTableQueryBrowser::createRowSetComponent()
{
    // The row set is kept here by its own class, while the caller gets it by its interface; both
    // refer to the same object.
    m_xOwnRowSet = new dataaccess::ORowSet;
    return m_xOwnRowSet.get();
}

bool QbaTableQueryBrowser::prepareRowSet(const orv::Reference<qdbc::XRowSet>&)
{
    return true;
}

bool QbaTableQueryBrowser::loadRowSetAtStart()
{
    // Nothing is shown until an object is picked.
    return true;
}

bool QbaTableQueryBrowser::canCopyEntry(const QvLBoxEntry* pEntry)
{
    const TreeEntryKind eKind = entryKindOf(pEntry);
    return eKind == TreeEntryKind::TableOrView || eKind == TreeEntryKind::Query;
}

// Gives the transferable for the clipboard or for a drag, or null if the entry is no table or
// query, the connection fails, or the source cannot be read. An SQL error is shown to the user,
// other exceptions are just logged.
rtl::Reference<ODataClipboard> QbaTableQueryBrowser::createEntryTransferable(QvLBoxEntry* pEntry,
                                                                             sal_Int32 nCommandType,
                                                                             bool bAllowConnecting)
{
    if (!canCopyEntry(pEntry))
        return {};
    const OUString aDataSource = dataSourceAccessorOf(pEntry);
    try
    {
        rtl::Reference<dataaccess::ODataSource> xSource;
        if (getDatabaseContext())
            xSource = getDatabaseContext()->getByName(aDataSource);
        // A query is described by its name and its data source, so it returns before the
        // connection is asked for. Copying a query therefore does not open the database.
        if (nCommandType == sal_Int32(dataaccess::CommandType::QUERY))
            return new ODataClipboard(aDataSource, nCommandType, pEntry->GetText(), {}, xSource);
        // Without leave to connect, a connection already open is used if there is one. A null
        // connection is then accepted and handed to the clipboard object.
        orv::Reference<qdbc::XConnection> xConnection =
            bAllowConnecting ? ensureConnectionFor(pEntry) : existingConnectionFor(pEntry);
        // Where connecting was allowed, a missing connection means that the attempt failed or was
        // given up, and there is no table to offer.
        if (bAllowConnecting && !xConnection.is())
            return {};
        return new ODataClipboard(aDataSource, nCommandType, pEntry->GetText(), xConnection,
                                  xSource);
    }
    catch (const qdbc::SQLException& e)
    {
        showError(dbtools::SQLExceptionInfo(e));
    }
    catch (const orv::Exception&)
    {
        // A data source that cannot be read offers nothing to copy.
        cppo::logDroppedException();
    }
    return {};
}

namespace
{
// Whatever is not a query counts as a table here, containers and data sources included. The result
// has a meaning only for entries that pass canCopyEntry, which createEntryTransferable checks
// again.
sal_Int32 commandTypeOf(const QvLBoxEntry* pEntry)
{
    return sal_Int32(QbaTableQueryBrowser::entryKindOf(pEntry) == TreeEntryKind::Query
                         ? dataaccess::CommandType::QUERY
                         : dataaccess::CommandType::TABLE);
}
} // namespace

void QbaTableQueryBrowser::copyEntryToClipboard(QvLBoxEntry* pEntry)
{
    rtl::Reference<ODataClipboard> xClipboard =
        createEntryTransferable(pEntry, commandTypeOf(pEntry), true);
    if (xClipboard.is())
        xClipboard->CopyToClipboard(getBrowserView());
}

// The result tells whether a drag has started. Since the transferable is made with leave to
// connect, dragging a table can open its data source first.
bool QbaTableQueryBrowser::startEntryDrag(QvLBoxEntry* pEntry)
{
    if (!canCopyEntry(pEntry))
        return false;
    rtl::Reference<ODataClipboard> xClipboard =
        createEntryTransferable(pEntry, commandTypeOf(pEntry), true);
    if (!xClipboard.is())
        return false;
    xClipboard->StartDrag(m_pTree, DND_ACTION_COPY);
    return true;
}

// Each argument is read only where the one before leaves the tree view possible.
void QbaTableQueryBrowser::readTreeViewArguments()
{
    const comphelper::NamedValueCollection& rArgs = getInitParams();
    m_bShowMenu = rArgs.getOrDefault(u"ShowMenu", false);
    // Both arguments default to true, and either of them being false takes the tree away for good.
    // m_bShowTreeView below is about the start only: with EnableBrowser true and ShowTreeView
    // false the tree is hidden, but the explorer command can bring it up.
    m_bEnableBrowser = rArgs.getOrDefault(u"ShowTreeViewButton", true) &&
                       rArgs.getOrDefault(u"EnableBrowser", true);
    m_bShowTreeView = m_bEnableBrowser && rArgs.getOrDefault(u"ShowTreeView", true) &&
                      rArgs.getOrDefault(u"ShowBrowser", true);
    // The close command depends on m_bEnableBrowser, whose value is known only from here on, so it
    // is described at this point as well as in describeSupportedFeatures.
    describeDataViewClose();
}

void QbaTableQueryBrowser::describeDataViewClose()
{
    // A table's data view closes by File > Close and Ctrl+W, asking about an edited row; the
    // browser with its tree leaves the command to the frame it lives in.
    if (!m_bEnableBrowser)
        implDescribeSupportedFeature(".orv:CloseDoc", ID_BROWSER_CLOSE, 3);
}

void QbaTableQueryBrowser::describeSupportedFeatures()
{
    QbaXDataBrowserController::describeSupportedFeatures();
    implDescribeSupportedFeature(".orv:Title", ID_BROWSER_TITLE, 0);
    // The explorer and the document's commands are offered where the browser shows no menu of its
    // own. rowSelectionChanged relies on the same flag and skips these commands otherwise.
    if (!m_bShowMenu)
    {
        implDescribeSupportedFeature(".orv:DSBrowserExplorer", ID_BROWSER_EXPLORER, 2);
        implDescribeSupportedFeature(".orv:DSBFormLetter", ID_BROWSER_FORMLETTER, 3);
        implDescribeSupportedFeature(".orv:DSBInsertColumns", ID_BROWSER_INSERTCOLUMNS, 9);
        implDescribeSupportedFeature(".orv:DSBInsertContent", ID_BROWSER_INSERTCONTENT, 9);
        implDescribeSupportedFeature(".orv:DSBDocumentDataSource", ID_BROWSER_DOCUMENT_DATASOURCE,
                                     2);
        // The long command URLs lead to the same four ids as the short ones above, so both
        // spellings end in the same branches of GetState and Execute.
        for (const auto& [pURL, nId] : DOCUMENT_COMMANDS)
            implDescribeSupportedFeature(pURL, nId, 0);
    }
    implDescribeSupportedFeature(".orv:CloseWin", ID_BROWSER_CLOSE, 3);
    describeDataViewClose();
    implDescribeSupportedFeature(".orv:DBRebuildData", ID_TREE_REBUILD_CONN, 17);
}

// False is also the answer while there is no view or no tree, so callers need not test for a
// disposed browser.
bool QbaTableQueryBrowser::isTreeViewVisible() const
{
    const OrvDataBrowserView* pView = getBrowserView();
    return m_pTree && pView && pView->getTreeView() && pView->getTreeView()->IsVisible();
}

void QbaTableQueryBrowser::setTreeViewVisible(bool bVisible)
{
    OrvDataBrowserView* pView = getBrowserView();
    // If the tree is already as wanted, nothing is laid out again and the explorer button is not
    // refreshed.
    if (!m_pTree || !pView || !pView->getTreeView() || isTreeViewVisible() == bVisible)
        return;
    // The splitter goes with the tree.
    pView->getTreeView()->Show(bVisible);
    if (pView->getSplitter())
        pView->getSplitter()->Show(bVisible);
    // The view has to be laid out again, so that the grid takes the room a hidden tree gives up or
    // makes room for one that appears.
    pView->Resize();
    InvalidateFeature(ID_BROWSER_EXPLORER);
}

void QbaTableQueryBrowser::toggleTreeView()
{
    setTreeViewVisible(!isTreeViewVisible());
}

// Puts a data source back to its state before the first expansion. With bReleaseConnection its
// connection is given up too; disposing passes false because the connection has gone already.
void QbaTableQueryBrowser::collapseDataSource(QvLBoxEntry* pDataSourceEntry,
                                              bool bReleaseConnection)
{
    if (!m_pTree || !pDataSourceEntry)
        return;
    // The connection is released below, where it is closed too.
    if (m_pCurrentEntry && dataSourceEntryOf(m_pCurrentEntry) == pDataSourceEntry)
        unloadObject(false);
    m_pTree->Collapse(pDataSourceEntry);
    // A filled container is put back empty, to be filled on its next expansion.
    for (size_t i = 0; i < pDataSourceEntry->GetChildCount(); ++i)
    {
        QvLBoxEntry* pContainer = pDataSourceEntry->GetChild(i);
        // The container is a key of m_aFollowed and is held by the callback of its forwarder. It
        // has to be unfollowed before RemoveEntry below makes that pointer invalid.
        unfollowContainer(pContainer);
        if (pContainer->GetChildCount() == 0)
            continue;
        const OUString aText = pContainer->GetText();
        // The container is removed and inserted again at the same index. entryKindOf tells queries
        // from tables by the positions 0 and 1, so the order has to survive.
        m_pTree->RemoveEntry(pContainer);
        m_pTree->InsertEntry(aText, containerImage(i), pDataSourceEntry, true, sal_uInt32(i));
    }
    if (!bReleaseConnection)
        return;
    const auto it = m_aConnections.find(pDataSourceEntry);
    if (it == m_aConnections.end())
        return;
    // The reference is copied and the map entry erased before the release, so the map no longer
    // names a connection that is being closed.
    const orv::Reference<qdbc::XConnection> xConnection = it->second;
    m_aConnections.erase(it);
    releaseConnection(xConnection);
}

void QbaTableQueryBrowser::rebuildObject()
{
    // unloadObject resets m_pCurrentEntry, so the entry to load again is kept here. The false
    // argument below leaves the connection in the map, where selectEntry picks it up without
    // connecting anew.
    QvLBoxEntry* pEntry = m_pCurrentEntry;
    unloadObject(false);
    // The catalog keeps the table as it was first read: it is read again with the rest.
    if (const auto it = m_aFollowed.find(pEntry ? pEntry->GetParent() : nullptr);
        it != m_aFollowed.end())
        if (const orv::Reference<util::XRefreshable> xTables(it->second.xTables, orv::QUERY);
            xTables.is())
        {
            try
            {
                xTables->refresh();
            }
            catch (const orv::Exception&)
            {
                // The table is read as the catalog has it, and its error shown.
                cppo::logDroppedException();
            }
        }
    if (pEntry)
        selectEntry(pEntry);
}

void QbaTableQueryBrowser::onRowSetLoaded()
{
    QbaXDataBrowserController::onRowSetLoaded();
    // The settings are applied before listening starts, so the browser does not hear the changes
    // it makes itself. loadObject and unloadObject stop the listening again for the next object.
    applyDisplaySettings();
    listenToDisplaySettings(true);
    // The remembered definition is cleared for each load. For a table or a plain statement it
    // stays empty, and the refresh command then reads the rows without comparing definitions.
    m_aQueryCommand = OUString();
    m_bQueryEscapeProcessing = false;
    if (hasRowSetAndGridModel() && !isLoadCanceled())
        readQuerySignature(m_aQueryCommand, m_bQueryEscapeProcessing);
    notifySelectionChanged();
    // A table's data view opened on its own is for entering and changing rows: it starts
    // editable where the rows may be changed (the browser with its tree starts read-only).
    if (const QbaGridControl* pGrid = getGridWindow(); !m_bEnableBrowser && pGrid &&
                                                       pGrid->GetOptions() == DBGRID_READONLY &&
                                                       GetState(ID_BROWSER_EDITDOC).bEnabled)
        Execute(ID_BROWSER_EDITDOC, {});
}

bool QbaTableQueryBrowser::readQuerySignature(OUString& rCommand, bool& rEscapeProcessing) const
{
    // Both results are reset first, so a false return leaves an empty command and no escape
    // processing, whatever the caller passed in.
    rCommand = OUString();
    rEscapeProcessing = false;
    const rtl::Reference<dataaccess::ORowSet> xRowSet = getRowSet();
    // The default is a plain statement, so a type that cannot be extracted counts as no query and
    // ends in the false return below.
    sal_Int32 nType = sal_Int32(dataaccess::CommandType::COMMAND);
    OUString aSource, aQuery;
    try
    {
        xRowSet->getPropertyValue(OUString(u"CommandType")) >>= nType;
        xRowSet->getPropertyValue(OUString(u"Command")) >>= aQuery;
        xRowSet->getPropertyValue(OUString(u"DataSourceName")) >>= aSource;
        if (nType != sal_Int32(dataaccess::CommandType::QUERY) || !getDatabaseContext())
            return false;
        const rtl::Reference<dataaccess::ODataSource> xSource =
            getDatabaseContext()->getByName(aSource);
        // The query may have been deleted since it was loaded. There is no definition to compare
        // in that case, and the caller goes on with an ordinary refresh.
        if (!xSource.is() || !xSource->hasQuery(aQuery))
            return false;
        const dataaccess::QueryDefinition aDefinition = xSource->getQuery(aQuery);
        rCommand = aDefinition.Command;
        rEscapeProcessing = aDefinition.EscapeProcessing;
        return true;
    }
    catch (const orv::Exception&)
    {
        // A source that cannot be reached gives no signature: the refresh reads the rows only.
        return false;
    }
}

OUString QbaTableQueryBrowser::titleOfLoadedObject() const
{
    const rtl::Reference<dataaccess::ORowSet> xRowSet = getRowSet();
    sal_Int32 nType = -1;
    OUString aCommand;
    xRowSet->getPropertyValue(OUString(u"CommandType")) >>= nType;
    xRowSet->getPropertyValue(OUString(u"Command")) >>= aCommand;
    OUString aTitle;
    if (nType == sal_Int32(dataaccess::CommandType::TABLE))
        aTitle = ModuleResString(STR_TBL_TITLE);
    else if (nType == sal_Int32(dataaccess::CommandType::QUERY) ||
             nType == sal_Int32(dataaccess::CommandType::COMMAND))
        aTitle = ModuleResString(STR_QRY_TITLE);
    // One # in the text is replaced by the command, so a # within the object's own name is left
    // alone. An unknown type leaves the title empty.
    return aTitle.replaceFirst(u"#", aCommand);
}

// The loaded object and its data source; a source registered by its file's URL is named by
// the file's base name.
OUString QbaTableQueryBrowser::getPrivateTitle() const
{
    if (!m_pCurrentEntry)
        return OUString();
    OUString aSource = dataSourceEntryOf(m_pCurrentEntry)->GetText();
    if (aSource.indexOf(u"://") > 0 || aSource.startsWith(u"file:"))
    {
        aSource = aSource.copy(aSource.lastIndexOf('/') + 1);
        if (const sal_Int32 nDot = aSource.lastIndexOf('.'); nDot > 0)
            aSource = aSource.copy(0, nDot);
    }
    const OUString aObject = m_pCurrentEntry->GetText();
    // The object comes first and the source second, as in orders - Sales.
    return aObject.isEmpty() ? aSource : aObject + u" - " + aSource;
}

// The browser's own commands return from the switch. Copy is decided after it by where the focus
// is, and the rest goes to the base class. Execute follows the same order, so a command is carried
// out by the part that enabled it.
FeatureState QbaTableQueryBrowser::GetState(sal_uInt16 nId) const
{
    FeatureState aState;
    // Without a grid the default state is returned, and the branches below may use the grid window
    // without testing it.
    if (!getGridWindow())
        return aState;
    switch (nId)
    {
    case ID_BROWSER_CLOSE:
        aState.bEnabled = !m_bEnableBrowser;
        return aState;
    case ID_BROWSER_EXPLORER:
        aState.bEnabled = m_bEnableBrowser;
        aState.bChecked = isTreeViewVisible();
        return aState;
    case ID_BROWSER_TITLE:
        // A loaded object has columns, so a count of zero means that there is nothing to name in
        // the title.
        if (getRowSet()->getColumnCount() == 0)
            return aState;
        aState.bEnabled = true;
        aState.sTitle = titleOfLoadedObject();
        return aState;
    case ID_TREE_REBUILD_CONN:
        aState.bEnabled = getRowSet()->getColumnCount() != 0;
        return aState;
    case ID_TREE_CLOSE_CONN:
        // The state looks up a connection and does not open one, since asking for a state must not
        // connect to a database.
        if (const QvLBoxEntry* pEntry = m_pTree ? m_pTree->GetCurEntry() : nullptr;
            entryKindOf(pEntry) != TreeEntryKind::Unidentified)
            aState.bEnabled = existingConnectionFor(pEntry).is();
        return aState;
    case ID_TREE_EDIT_DATABASE:
        if (const QvLBoxEntry* pEntry = m_pTree ? m_pTree->GetCurEntry() : nullptr;
            entryKindOf(pEntry) != TreeEntryKind::Unidentified)
            aState.bEnabled =
                getORB().is() && getDatabaseContext() && editDatabaseFromDataSourceView();
        return aState;
    case ID_TREE_ADMINISTRATE:
        aState.bEnabled = m_pTree && m_bEnableBrowser && getDatabaseContext();
        return aState;
    case ID_BROWSER_DOCUMENT_DATASOURCE:
        // The button shows as soon as a dispatcher exists for the command. To be enabled it also
        // needs a loaded object and a last status that allowed the command.
        aState.bInvisible = !externalSlotTaken(nId);
        aState.bEnabled = getRowSet()->getColumnCount() > 0 && externalSlotEnabled(nId);
        return aState;
    case ID_BROWSER_INSERTCONTENT:
    case ID_BROWSER_INSERTCOLUMNS:
    case ID_BROWSER_FORMLETTER:
        // The buttons of the document's commands show where the document takes them.
        aState.bInvisible = !externalSlotTaken(nId);
        // The row set runs every command through the driver's escape processing, so each of
        // its objects can be handed over.
        if (getRowSet()->getColumnCount() == 0 || !isCursorUsable() || !externalSlotEnabled(nId))
            return aState;
        // A form letter can use the whole object, while inserting columns or content needs at
        // least one selected row.
        aState.bEnabled = nId == ID_BROWSER_FORMLETTER || getGridWindow()->GetSelectRowCount() > 0;
        return aState;
    default:
        break;
    }
    // While the tree has the focus, copying means the selected table or query and not a cell. This
    // test comes before the grid's for that reason.
    if (nId == ID_BROWSER_COPY && m_pTree && m_pTree->HasChildPathFocus())
    {
        FeatureState aState;
        aState.bEnabled = canCopyEntry(m_pTree->GetCurEntry());
        return aState;
    }
    // The grid copies its current cell's text while no cell is edited.
    if (QbaGridControl* pGrid = getGridWindow();
        nId == ID_BROWSER_COPY && pGrid && !pGrid->IsEditing())
    {
        FeatureState aState;
        aState.bEnabled = pGrid->canCopyCellText(pGrid->GetCurrentPos(), pGrid->GetCurColumn());
        return aState;
    }
    return QbaXDataBrowserController::GetState(nId);
}

void QbaTableQueryBrowser::Execute(sal_uInt16 nId, const orv::Sequence<beans::PropertyValue>& rArgs)
{
    switch (nId)
    {
    case ID_BROWSER_CLOSE:
        closeTask();
        return;
    case ID_BROWSER_EXPLORER:
        toggleTreeView();
        return;
    case ID_TREE_REBUILD_CONN:
        // If the edited row cannot be settled, the object is not rebuilt, because unloading it
        // would drop the row.
        if (storeModifiedRecord(true))
            rebuildObject();
        return;
    case ID_TREE_CLOSE_CONN:
        openHelpAgent(sal_uInt32(HID_DSBROWSER_DISCONNECTING));
        if (m_pTree && m_pTree->GetCurEntry())
            collapseDataSource(dataSourceEntryOf(m_pTree->GetCurEntry()), true);
        return;
    case ID_TREE_EDIT_DATABASE:
        editDatabaseDocument(m_pTree ? m_pTree->GetCurEntry() : nullptr);
        return;
    case ID_TREE_ADMINISTRATE:
        administrateRegistrations();
        return;
    case ID_BROWSER_INSERTCONTENT:
    case ID_BROWSER_INSERTCOLUMNS:
    case ID_BROWSER_FORMLETTER:
        handOverToDocument(nId);
        return;
    case ID_BROWSER_DOCUMENT_DATASOURCE:
        // The descriptor is the one externalStatusChanged last took from the document's
        // dispatcher.
        showDescriptor(m_aDocumentDataSource);
        return;
    case ID_BROWSER_REFRESH:
    {
        if (!storeModifiedRecord(true))
            return;
        // A query whose definition changed since it was loaded may have other columns.
        OUString aCommand;
        bool bEscapeProcessing = false;
        // The definition is compared only if a query was remembered when it was loaded, and only
        // if it can be read now. In the other cases the base class refreshes the rows.
        if (!m_aQueryCommand.isEmpty() && readQuerySignature(aCommand, bEscapeProcessing) &&
            (aCommand != m_aQueryCommand || bEscapeProcessing != m_bQueryEscapeProcessing))
        {
            rebuildObject();
            // rebuildObject has loaded the object anew, so the ordinary refresh below would read
            // the same rows again.
            return;
        }
        break;
    }
    default:
        break;
    }
    if (nId == ID_BROWSER_COPY && m_pTree && m_pTree->HasChildPathFocus())
    {
        copyEntryToClipboard(m_pTree->GetCurEntry());
        return;
    }
    if (QbaGridControl* pGrid = getGridWindow();
        nId == ID_BROWSER_COPY && pGrid && !pGrid->IsEditing())
    {
        pGrid->copyCellText(pGrid->GetCurrentPos(), pGrid->GetCurColumn());
        return;
    }
    QbaXDataBrowserController::Execute(nId, rArgs);
}

void QbaTableQueryBrowser::fillTreeFromDatabaseContext()
{
    dataaccess::ODatabaseContext* pContext = getDatabaseContext();
    if (!pContext)
        return;
    std::vector<OUString> aNames = pContext->getElementNames();
    // The sources are added in this order. followRegistrations depends on it when it looks for the
    // place of a newly registered name.
    sortNames(aNames);
    for (const OUString& rName : aNames)
        addDataSourceEntry(rName);
}

// Goes from the frame to the frame that created it, then to its controller and its model, and a
// missing link in this chain gives a null model. The name of the data source is filled in only if
// the caller has neither a name nor a connection.
bool QbaTableQueryBrowser::isInDatabaseDocument(const orv::Reference<frame::XFrame>& xFrame,
                                                OUString& rDataSource,
                                                orv::Reference<qdbc::XConnection>& rConnection)
{
    const orv::Reference<frame::XWindowFrame> xWindowFrame(xFrame, orv::QUERY);
    if (!xWindowFrame.is())
        return false;
    try
    {
        const orv::Reference<frame::XFrame> xParent(xWindowFrame->getCreator(), orv::QUERY);
        const orv::Reference<frame::XController> xController =
            xParent.is() ? xParent->getController() : nullptr;
        const orv::Reference<frame::XModel> xModel =
            xController.is() ? xController->getModel() : nullptr;
        if (!dbtools::isEmbeddedInDatabase(xModel, rConnection))
            return false;
        // The window of the document itself names its data source.
        if (const orv::Reference<qdb::XOfficeDatabaseDocument> xDocument(xModel, orv::QUERY);
            rDataSource.isEmpty() && !rConnection.is() && xDocument.is())
            if (const orv::Reference<beans::XPropertySet> xSource(xDocument->getDataSource(),
                                                                  orv::QUERY);
                xSource.is())
                xSource->getPropertyValue(u"Name") >>= rDataSource;
        return true;
    }
    catch (const orv::Exception&)
    {
        // A frame that cannot say what it shows holds no document of ours.
        cppo::logDroppedException();
        return false;
    }
}

bool QbaTableQueryBrowser::sortsBefore(const OUString& rLeft, const OUString& rRight) const
{
    // Two different names can be equal for the collator. The plain comparison then decides, which
    // gives a strict order over distinct names; std::unique and the binary searches on the sorted
    // lists need that.
    const sal_Int32 nOrder = m_pCollator ? m_pCollator->compareString(rLeft, rRight) : 0;
    return nOrder < 0 || (nOrder == 0 && rLeft.compareTo(rRight) < 0);
}

void QbaTableQueryBrowser::sortNames(std::vector<OUString>& rNames) const
{
    std::sort(rNames.begin(), rNames.end(),
              [this](const OUString& rLeft, const OUString& rRight)
              { return sortsBefore(rLeft, rRight); });
}

void QbaTableQueryBrowser::followDatabaseContext(bool bFollow)
{
    dataaccess::ODatabaseContext* pContext = getDatabaseContext();
    if (m_xRegistrationForwarder.is())
    {
        // The old forwarder is silenced before it is removed, so a change arriving in between no
        // longer reaches the browser. As this happens on each call, following twice does not leave
        // two forwarders registered.
        m_xRegistrationForwarder->forget();
        if (pContext)
            pContext->removeContainerListener(m_xRegistrationForwarder.get());
        m_xRegistrationForwarder.clear();
    }
    if (!bFollow || !pContext)
        return;
    // A database registered or revoked anywhere in the office (the database wizard, the
    // registrations dialog of another window) comes into the tree or leaves it at once.
    m_xRegistrationForwarder = new ContainerChangeForwarder(
        [this](ContainerChange, const container::ContainerEvent&)
        {
            // The tree is brought up to date first, because verifyDocumentDataSource looks for the
            // document's source among its entries.
            followRegistrations();
            verifyDocumentDataSource();
        });
    pContext->addContainerListener(m_xRegistrationForwarder.get());
}

bool QbaTableQueryBrowser::splitDataSourceName(const OUString& rName, OUString& rDisplayName,
                                               OUString& rAccessor)
{
    const INetURLObject aURL(rName);
    if (aURL.HasError())
    {
        rDisplayName = rName;
        rAccessor = OUString();
        return false;
    }
    rDisplayName = aURL.getBase(INetURLObject::DECODE_WITH_CHARSET);
    rAccessor = rName;
    return true;
}

orv::Reference<com::tav::quor::document::XEmbeddedScripts>
QbaTableQueryBrowser::documentScriptContainer()
{
    // A browser of every source works in no document of its own.
    if (m_bEnableBrowser || !m_pTree)
        return {};
    // A browser without the tree holds its one data source as the first entry at the root.
    QvLBoxEntry* pSource = m_pTree->GetEntry(nullptr, 0);
    if (!pSource)
        return {};
    orv::Reference<qdb::XDocumentDataSource> xSource;
    try
    {
        dataaccess::ODatabaseContext* pContext = getDatabaseContext();
        const OUString aName = dataSourceAccessorOf(pSource);
        // A source known to the context is taken from there. Otherwise the connection that is
        // already open is asked for its data source; none is opened for this.
        if (pContext && pContext->hasByName(aName))
            xSource.set(static_cast<qdbc::XDataSource*>(pContext->getByName(aName).get()),
                        orv::QUERY);
        else if (const orv::Reference<qdbc::XConnection> xConnection =
                     existingConnectionFor(pSource);
                 xConnection.is())
            xSource.set(dbtools::getDataSource(xConnection), orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // A source that cannot be had keeps no scripts to run.
        cppo::logDroppedException();
    }
    // Without a document the query is made on null and gives an empty reference, so callers can
    // test the result alone.
    return orv::Reference<com::tav::quor::document::XEmbeddedScripts>(
        xSource.is() ? xSource->getDatabaseDocument() : nullptr, orv::QUERY);
}

OUString QbaTableQueryBrowser::dataSourceAccessorOf(const QvLBoxEntry* pEntry) const
{
    const QvLBoxEntry* pSource = dataSourceEntryOf(pEntry);
    if (!pSource)
        return OUString();
    const auto it = m_aAccessors.find(pSource);
    // Sources given by URL have an accessor in the map, since their text is only a short name. For
    // a registered source the text is itself the name to look it up by.
    return it != m_aAccessors.end() ? it->second : pSource->GetText();
}

void QbaTableQueryBrowser::addDataSourceEntry(const OUString& rName, sal_uInt32 nPos)
{
    OUString aDisplayName, aAccessor;
    splitDataSourceName(rName, aDisplayName, aAccessor);
    QvLBoxEntry* pSource = m_pTree->InsertEntry(
        aDisplayName, ImageProvider::getDatabaseImage(isHighContrast()), nullptr, false, nPos);
    // Only URL sources are put into m_aAccessors. Being absent from it marks a registered source,
    // which findDataSourceEntry and followRegistrations both rely on.
    if (!aAccessor.isEmpty())
        m_aAccessors[pSource] = aAccessor;
    // The two containers are added in this order for good: entryKindOf and findObjectEntry take
    // child 0 for the queries and child 1 for the tables.
    m_pTree->InsertEntry(ModuleResString(STR_QUERIES_CONTAINER), containerImage(0), pSource, true);
    m_pTree->InsertEntry(ModuleResString(STR_TABLES_CONTAINER), containerImage(1), pSource, true);
}

void QbaTableQueryBrowser::administrateRegistrations()
{
    dataaccess::ODatabaseContext* pContext = getDatabaseContext();
    if (!pContext || !m_pTree)
        return;
    ORegisteredDatabasesDialog aDialog(getView(), *pContext);
    aDialog.Execute();
    // Calling this after the dialog does no harm if the container listener has already brought the
    // changes in, since it compares the tree with the names and changes only what differs.
    followRegistrations();
}

void QbaTableQueryBrowser::followRegistrations()
{
    dataaccess::ODatabaseContext* pContext = getDatabaseContext();
    if (!pContext || !m_pTree || m_bOneDataSource)
        return;
    std::vector<OUString> aNames = pContext->getElementNames();
    // The binary search below works on this list and needs it sorted by the same comparison.
    sortNames(aNames);
    const auto before = [this](const OUString& rLeft, const OUString& rRight)
    { return sortsBefore(rLeft, rRight); };
    // Sources given by their documents' URLs are no registrations and stay.
    for (sal_uInt32 i = m_pTree->GetEntryCount(); i-- > 0;)
    {
        // The loop runs backwards, so removing an entry does not shift those still to be looked
        // at. An index beyond the last source gives null and is passed over.
        QvLBoxEntry* pSource = m_pTree->GetEntry(nullptr, i);
        if (!pSource || m_aAccessors.count(pSource) ||
            std::binary_search(aNames.begin(), aNames.end(), pSource->GetText(), before))
            continue;
        // The source is emptied and its connection closed before the entry goes, because
        // m_aConnections and m_aFollowed use entry pointers as keys.
        collapseDataSource(pSource, true);
        m_pTree->RemoveEntry(pSource);
    }
    for (const OUString& rName : aNames)
    {
        if (findDataSourceEntry(rName))
            continue;
        // The new name goes before the first registered source that sorts after it; URL sources
        // are passed over. With Alpha and Delta in the tree, Beta passes Alpha at 0, stops at
        // Delta and is inserted at 1.
        sal_uInt32 nPos = 0;
        while (QvLBoxEntry* pSource = m_pTree->GetEntry(nullptr, nPos))
        {
            if (!m_aAccessors.count(pSource) && sortsBefore(rName, pSource->GetText()))
                break;
            ++nPos;
        }
        addDataSourceEntry(rName, nPos);
    }
}

QvLBoxEntry* QbaTableQueryBrowser::dataSourceEntryOf(const QvLBoxEntry* pEntry)
{
    // Walks up to the entry without a parent. A null entry gives null, and a data source gives
    // itself.
    QvLBoxEntry* p = const_cast<QvLBoxEntry*>(pEntry);
    while (p && p->GetParent())
        p = p->GetParent();
    return p;
}

// The kind follows from the entry's place: a data source at the root, its first child the
// queries, its second the tables, and their children the objects.
TreeEntryKind QbaTableQueryBrowser::entryKindOf(const QvLBoxEntry* pEntry)
{
    if (!pEntry)
        return TreeEntryKind::Unidentified;
    QvLBoxEntry* pSource = dataSourceEntryOf(pEntry);
    if (pEntry == pSource)
        return TreeEntryKind::DataSource;
    // With fewer than two children the kinds cannot be told apart. This is so for a moment while
    // addDataSourceEntry builds a source or collapseDataSource replaces a container.
    if (pSource->GetChildCount() < 2)
        return TreeEntryKind::Unidentified;
    if (pEntry == pSource->GetChild(1))
        return TreeEntryKind::TablesContainer;
    if (pEntry == pSource->GetChild(0))
        return TreeEntryKind::QueriesContainer;
    if (pEntry->GetParent() == pSource->GetChild(1))
        return TreeEntryKind::TableOrView;
    if (pEntry->GetParent() == pSource->GetChild(0))
        return TreeEntryKind::Query;
    return TreeEntryKind::Unidentified;
}

// Two sources of one display name are told apart by their URLs; a registered one has none.
QvLBoxEntry* QbaTableQueryBrowser::findDataSourceEntry(const OUString& rName) const
{
    if (!m_pTree)
        return nullptr;
    OUString aDisplayName, aAccessor;
    splitDataSourceName(rName, aDisplayName, aAccessor);
    for (sal_uInt32 i = 0;; ++i)
    {
        QvLBoxEntry* pEntry = m_pTree->GetEntry(nullptr, i);
        if (!pEntry)
            return nullptr;
        const auto it = m_aAccessors.find(pEntry);
        const OUString aEntryAccessor = it != m_aAccessors.end() ? it->second : OUString();
        // Text and accessor both have to agree. A registered Sales and the file /data/Sales.odb
        // are both shown as Sales, but only the second has a URL stored.
        if (pEntry->GetText() == aDisplayName && aEntryAccessor == aAccessor)
            return pEntry;
    }
}

// Finds the entry of a table or query and fills the tree on the way, so the call can connect to
// the database. Null means an unknown source, another command type, or a name that is missing or
// not unique.
QvLBoxEntry* QbaTableQueryBrowser::findObjectEntry(const OUString& rDataSource,
                                                   const OUString& rCommand, sal_Int32 nCommandType)
{
    QvLBoxEntry* pSource = findDataSourceEntry(rDataSource);
    OUString aDisplayName, aAccessor;
    // A source given by its document's URL joins the tree when first asked for.
    if (!pSource && splitDataSourceName(rDataSource, aDisplayName, aAccessor) && m_pTree)
    {
        addDataSourceEntry(rDataSource);
        pSource = findDataSourceEntry(rDataSource);
    }
    constexpr sal_Int32 TABLE = sal_Int32(dataaccess::CommandType::TABLE);
    constexpr sal_Int32 QUERY = sal_Int32(dataaccess::CommandType::QUERY);
    if (!pSource || (nCommandType != TABLE && nCommandType != QUERY))
        return nullptr;
    // Expanding from code runs OnExpandEntry as a click would. The container below is filled by
    // it, and for tables this opens the connection if there is none.
    m_pTree->Expand(pSource);
    // "Queries" comes first under a data source, "Tables" second.
    QvLBoxEntry* pContainer = pSource->GetChild(nCommandType == TABLE ? 1 : 0);
    m_pTree->Expand(pContainer);
    QvLBoxEntry* pUnqualified = nullptr;
    size_t nUnqualified = 0;
    for (size_t i = 0; i < pContainer->GetChildCount(); ++i)
    {
        QvLBoxEntry* pChild = pContainer->GetChild(i);
        // A full match ends the search at once, even if a shorter match was seen before it.
        if (pChild->GetText() == rCommand)
            return pChild;
        // A table named without its catalog and schema is the one table of that name.
        if (nCommandType == TABLE && pChild->GetText().endsWith(u"." + rCommand))
        {
            pUnqualified = pChild;
            ++nUnqualified;
        }
    }
    // For orders, a lone sales.orders is a match. If archive.orders exists too, the count is 2 and
    // the result is null, since picking one of them would be a guess.
    return nUnqualified == 1 ? pUnqualified : nullptr;
}

orv::Reference<qdbc::XConnection>
QbaTableQueryBrowser::existingConnectionFor(const QvLBoxEntry* pEntry) const
{
    // The map has one connection for a whole data source, so the entry is first traced to its
    // root. A null entry finds nothing and gives an empty reference.
    auto it = m_aConnections.find(dataSourceEntryOf(pEntry));
    return it == m_aConnections.end() ? orv::Reference<qdbc::XConnection>() : it->second;
}

orv::Reference<qdbc::XConnection> QbaTableQueryBrowser::ensureConnectionFor(QvLBoxEntry* pEntry)
{
    QvLBoxEntry* pSource = dataSourceEntryOf(pEntry);
    orv::Reference<qdbc::XConnection> xConnection = existingConnectionFor(pSource);
    // An open connection is shared by all entries below the source. A null entry has no source to
    // connect and gets the empty reference.
    if (xConnection.is() || !pSource)
        return xConnection;
    const OUString aContext =
        ModuleResString(STR_CONNECTING_DATASOURCE).replaceAll(u"$name$", pSource->GetText());
    xConnection = connect(dataSourceAccessorOf(pSource), aContext, nullptr);
    if (!xConnection.is())
        return xConnection;
    // The new connection is not marked as foreign, so releaseConnection will close it. The
    // listener added next reports a closing from elsewhere to disposing.
    m_aConnections[pSource] = xConnection;
    if (orv::Reference<lang::XComponent> xComponent{xConnection, orv::QUERY}; xComponent.is())
        xComponent->addEventListener(eventListener());
    return xConnection;
}

// Tables and views come from the connection's metadata, queries from the data source.
bool QbaTableQueryBrowser::readObjectNames(QvLBoxEntry* pContainer, std::vector<OUString>& rNames)
{
    rNames.clear();
    switch (entryKindOf(pContainer))
    {
    case TreeEntryKind::TablesContainer:
    {
        orv::Reference<qdbc::XConnection> xConnection = ensureConnectionFor(pContainer);
        if (!xConnection.is())
            return false;
        try
        {
            rNames = tableNamesOf(xConnection->getMetaData());
        }
        catch (const qdbc::SQLException& e)
        {
            showError(dbtools::SQLExceptionInfo(e));
        }
        break;
    }
    case TreeEntryKind::QueriesContainer:
    {
        // Queries are kept by the data source, so listing them works without a connection to the
        // database.
        dataaccess::ODatabaseContext* pContext = getDatabaseContext();
        try
        {
            if (pContext)
                rNames = pContext->getByName(dataSourceAccessorOf(pContainer))->getQueryNames();
        }
        catch (const orv::Exception&)
        {
            // A source the context cannot give has no queries to list.
            cppo::logDroppedException();
        }
        break;
    }
    default:
        return false;
    }
    sortNames(rNames);
    // std::unique drops neighbours only, which is why the sort has to come first.
    rNames.erase(std::unique(rNames.begin(), rNames.end()), rNames.end());
    return true;
}

// A container is filled once, and then follows its data source.
bool QbaTableQueryBrowser::onEntryExpanding(QvLBoxEntry* pEntry)
{
    const TreeEntryKind eKind = entryKindOf(pEntry);
    // Entries that are no containers, and containers that already have children, expand without
    // being read. A false result, as after a failed connection, becomes 0 in OnExpandEntry.
    if (pEntry->GetChildCount() > 0 ||
        (eKind != TreeEntryKind::TablesContainer && eKind != TreeEntryKind::QueriesContainer))
        return true;
    std::vector<OUString> aNames;
    if (!readObjectNames(pEntry, aNames))
        return false;
    ImageProvider aImages(existingConnectionFor(pEntry));
    for (const OUString& rName : aNames)
        insertObjectEntry(pEntry, rName, 0xFFFFFFFF, aImages);
    // Following begins once the container has been filled. refreshObjectEntries uses the entry
    // this makes in m_aFollowed to tell a filled container from an untouched one.
    followContainer(pEntry);
    return true;
}

void QbaTableQueryBrowser::refreshObjectEntries(QvLBoxEntry* pContainer)
{
    // A container not filled yet reads its objects when it is expanded.
    std::vector<OUString> aNames;
    // The order of the tests matters: a container that is not followed is left alone before its
    // names are read, so a change notice does not connect to a source nobody has opened.
    if (!m_pTree || !m_aFollowed.count(pContainer) || !readObjectNames(pContainer, aNames))
        return;
    // The loop runs backwards because entries are removed on the way, and removing one moves those
    // behind it.
    for (size_t i = pContainer->GetChildCount(); i-- > 0;)
    {
        QvLBoxEntry* pChild = pContainer->GetChild(i);
        if (std::binary_search(aNames.begin(), aNames.end(), pChild->GetText(),
                               [this](const OUString& rLeft, const OUString& rRight)
                               { return sortsBefore(rLeft, rRight); }))
            continue;
        // The loaded object is unloaded before its entry is removed. unloadObject clears
        // m_pCurrentEntry, which would otherwise point to an entry that no longer exists.
        if (pChild == m_pCurrentEntry)
            unloadObject(false);
        m_pTree->RemoveEntry(pChild);
    }
    // The entries left are in the order of the names read.
    size_t nPos = 0;
    ImageProvider aImages(existingConnectionFor(pContainer));
    for (const OUString& rName : aNames)
    {
        // With the entries A and C and the names A, B and C, position 0 matches, B is inserted at
        // 1 before C, and C then matches at 2. The entries that stay keep their objects and their
        // selection.
        if (nPos >= pContainer->GetChildCount() || pContainer->GetChild(nPos)->GetText() != rName)
            insertObjectEntry(pContainer, rName, sal_uInt32(nPos), aImages);
        ++nPos;
    }
}

// The queries come first under a data source, the tables second.
Image QbaTableQueryBrowser::containerImage(size_t nPos) const
{
    namespace application = com::tav::quor::qdb::application;
    return ImageProvider::getFolderImage(nPos == 0 ? application::DatabaseObject::QUERY
                                                   : application::DatabaseObject::TABLE,
                                         isHighContrast());
}

bool QbaTableQueryBrowser::isHighContrast() const
{
    return m_pTree && IsDarkBackground(m_pTree);
}

void QbaTableQueryBrowser::notifyHiContrastChanged()
{
    if (!m_pTree)
        return;
    const bool bHighContrast = isHighContrast();
    // The images are set on the existing entries, so the tree keeps its expansion, its selection
    // and the pointers used as keys in the maps.
    for (sal_uInt32 i = 0; i < m_pTree->GetEntryCount(); ++i)
    {
        QvLBoxEntry* pSource = m_pTree->GetEntry(nullptr, i);
        if (!pSource)
            continue;
        m_pTree->SetEntryImage(pSource, ImageProvider::getDatabaseImage(bHighContrast));
        for (size_t nContainer = 0; nContainer < pSource->GetChildCount(); ++nContainer)
        {
            QvLBoxEntry* pContainer = pSource->GetChild(nContainer);
            m_pTree->SetEntryImage(pContainer, containerImage(nContainer));
            ImageProvider aImages(existingConnectionFor(pContainer));
            for (size_t nObject = 0; nObject < pContainer->GetChildCount(); ++nObject)
            {
                QvLBoxEntry* pObject = pContainer->GetChild(nObject);
                m_pTree->SetEntryImage(pObject,
                                       objectImage(pContainer, pObject->GetText(), aImages));
            }
        }
    }
}

Image QbaTableQueryBrowser::objectImage(const QvLBoxEntry* pContainer, const OUString& rName,
                                        ImageProvider& rImages) const
{
    namespace application = com::tav::quor::qdb::application;
    Image aImage;
    Image aImageHC;
    // Views look different from tables, and the connection may have icons of its own.
    rImages.getImages(rName,
                      entryKindOf(pContainer) == TreeEntryKind::TablesContainer
                          ? application::DatabaseObject::TABLE
                          : application::DatabaseObject::QUERY,
                      aImage, aImageHC);
    // The image provider gives both images in one call, and the background of the tree decides
    // which of them is used.
    return isHighContrast() ? aImageHC : aImage;
}

void QbaTableQueryBrowser::insertObjectEntry(QvLBoxEntry* pContainer, const OUString& rName,
                                             sal_uInt32 nPos, ImageProvider& rImages)
{
    m_pTree->InsertEntry(rName, objectImage(pContainer, rName, rImages), pContainer, false, nPos);
}

void QbaTableQueryBrowser::followContainer(QvLBoxEntry* pContainer)
{
    // A container already followed is left alone, so its forwarder is not registered a second
    // time.
    if (m_aFollowed.count(pContainer))
        return;
    FollowedContainer& rFollowed = m_aFollowed[pContainer];
    // The callback holds plain pointers to the browser and to the entry. unfollowContainer
    // therefore has to run before either of them goes, as collapseDataSource and dispose see to.
    rFollowed.xForwarder = new ContainerChangeForwarder(
        [this, pContainer](ContainerChange, const container::ContainerEvent&)
        { refreshObjectEntries(pContainer); });
    const orv::Reference<container::XContainerListener> xListener(rFollowed.xForwarder.get());
    try
    {
        if (entryKindOf(pContainer) == TreeEntryKind::TablesContainer)
        {
            // The tables are taken from the connection that is open already. A connection that
            // does not offer a tables container is not listened to, and xTables stays empty.
            const orv::Reference<qdbcx::XTablesSupplier> xSupplier(
                existingConnectionFor(pContainer), orv::QUERY);
            rFollowed.xTables.set(xSupplier.is() ? xSupplier->getTables() : nullptr, orv::QUERY);
            if (rFollowed.xTables.is())
                rFollowed.xTables->addContainerListener(xListener);
        }
        else if (dataaccess::ODatabaseContext* pContext = getDatabaseContext())
        {
            // The source is stored along with the listener, so that unfollowContainer takes the
            // listener off the same object, even if the name has since been revoked.
            rFollowed.xQuerySource = pContext->getByName(dataSourceAccessorOf(pContainer));
            rFollowed.xQuerySource->addQueryListener(xListener);
        }
    }
    catch (const orv::Exception&)
    {
        // A catalog that cannot be read follows nothing: the tree's Refresh reads it again.
        cppo::logDroppedException();
    }
}

void QbaTableQueryBrowser::unfollowContainer(const QvLBoxEntry* pContainer)
{
    const auto it = m_aFollowed.find(pContainer);
    if (it == m_aFollowed.end())
        return;
    // The record is moved out and erased before the calls below, so a call that comes back into
    // this class no longer finds the container in the map.
    const FollowedContainer aFollowed = std::move(it->second);
    m_aFollowed.erase(it);
    // The forwarder is silenced before it is taken off its source, so a change sent in the
    // meantime does not reach an entry that may be about to go.
    aFollowed.xForwarder->forget();
    const orv::Reference<container::XContainerListener> xListener(aFollowed.xForwarder.get());
    try
    {
        if (aFollowed.xTables.is())
            aFollowed.xTables->removeContainerListener(xListener);
        if (aFollowed.xQuerySource.is())
            aFollowed.xQuerySource->removeQueryListener(xListener);
    }
    catch (const orv::Exception&)
    {
        // A catalog gone with its connection keeps no listeners.
        cppo::logDroppedException();
    }
}

void QbaTableQueryBrowser::unfollowAllContainers()
{
    // Each call erases the element it is given, so the loop starts from the beginning of the map
    // every time until it is empty.
    while (!m_aFollowed.empty())
        unfollowContainer(m_aFollowed.begin()->first);
}

IMPL_LINK_NOARG(QbaTableQueryBrowser, OnSelectEntry)
{
    // With nothing selected the entry is null, which entryKindOf reports as unidentified, and
    // selectEntry returns without doing anything.
    selectEntry(m_pTree ? m_pTree->FirstSelected() : nullptr);
    return 0;
}

IMPL_LINK(QbaTableQueryBrowser, OnExpandEntry, QvLBoxEntry*, pEntry)
{
    return onEntryExpanding(pEntry) ? 1 : 0;
}

IMPL_LINK_NOARG(QbaTableQueryBrowser, OnCopyEntry)
{
    if (!m_pTree)
        return 0;
    if (QvLBoxEntry* pEntry = m_pTree->FirstSelected(); canCopyEntry(pEntry))
        copyEntryToClipboard(pEntry);
    return 0;
}

// Shows the object of a table or query entry, connecting first if needed. False means that the
// entry is of another kind, the edited row was not settled, or there is no connection.
bool QbaTableQueryBrowser::selectEntry(QvLBoxEntry* pEntry)
{
    const TreeEntryKind eKind = entryKindOf(pEntry);
    if (eKind != TreeEntryKind::TableOrView && eKind != TreeEntryKind::Query)
        return false;
    const sal_Int32 nCommandType =
        sal_Int32(eKind == TreeEntryKind::TableOrView ? dataaccess::CommandType::TABLE
                                                      : dataaccess::CommandType::QUERY);
    const rtl::Reference<dataaccess::ORowSet> xRowSet = getRowSet();
    sal_Int32 nOldType = -1;
    OUString aOldCommand;
    xRowSet->getPropertyValue(OUString(u"CommandType")) >>= nOldType;
    xRowSet->getPropertyValue(OUString(u"Command")) >>= aOldCommand;
    // This lookup does not connect: whether the object is already shown can be told from what is
    // open now.
    orv::Reference<qdbc::XConnection> xConnection = existingConnectionFor(pEntry);
    // The same connection, type and name with columns present mean that the object is shown
    // already, so clicking it again does not reload it. A preview that was turned into a statement
    // has another type and is loaded again.
    if (xConnection.is() && xConnection == xRowSet->getActiveConnection() &&
        nOldType == nCommandType && aOldCommand == pEntry->GetText() &&
        xRowSet->getColumnCount() > 0)
        return true;
    // The row being edited is saved (or given up) before another object is shown.
    if (!storeModifiedRecord(true))
        return false;
    // The entry is marked before connecting. If the connection fails, unloadObject below clears
    // the mark along with the rows of the object shown before.
    setCurrentEntry(pEntry);
    xConnection = ensureConnectionFor(pEntry);
    if (!xConnection.is())
    {
        unloadObject(false);
        return false;
    }
    OUString aStatus =
        ModuleResString(eKind == TreeEntryKind::Query ? STR_LOADING_QUERY : STR_LOADING_TABLE);
    aStatus = aStatus.replaceFirst(u"$name$", pEntry->GetText());
    // The object lives until the method returns, so the status text covers the whole load.
    const StatusTextScope aStatusScope(getBrowserView(), aStatus);
    OUString aCommand = pEntry->GetText();
    sal_Int32 nLoadType = nCommandType;
    if (isPreview() && eKind == TreeEntryKind::Query)
        previewStatement(pEntry, xConnection, aCommand, nLoadType);
    // An accessor is passed and not the entry's text, since the text of a URL source is not enough
    // to find it.
    if (!loadObject(dataSourceAccessorOf(pEntry), aCommand, nLoadType, xConnection))
        onLoadFailure();
    return true;
}

rtl::Reference<dataaccess::ODataSource>
QbaTableQueryBrowser::dataSourceNamed(const OUString& rName) const
{
    // The opener's own source (the database window's, its queries as they stand, saved or
    // not); one of no registered name is known by its document's location.
    rtl::Reference<dataaccess::ODataSource> xSource(dynamic_cast<dataaccess::ODataSource*>(
        orv::Reference<qdbc::XDataSource>(getInitParams().get(u"DataSource"), orv::QUERY).get()));
    if (xSource.is() &&
        rName == (xSource->getName().isEmpty() ? xSource->getDocumentURL() : xSource->getName()))
        return xSource;
    // The lookup can throw for a name the context does not know. Both callers in this class,
    // previewStatement and loadObject, make the call inside a try block.
    return getDatabaseContext() ? getDatabaseContext()->getByName(rName)
                                : rtl::Reference<dataaccess::ODataSource>();
}

// A preview shows a query that asks for values as its columns only: without its own condition
// and with none of its rows, so nobody is asked.
void QbaTableQueryBrowser::previewStatement(const QvLBoxEntry* pEntry,
                                            const orv::Reference<qdbc::XConnection>& xConnection,
                                            OUString& rCommand, sal_Int32& rCommandType) const
{
    try
    {
        const rtl::Reference<dataaccess::ODataSource> xSource =
            dataSourceNamed(dataSourceAccessorOf(pEntry));
        if (!xSource.is())
            return;
        const dataaccess::QueryDefinition aQuery = xSource->getQuery(rCommand);
        const rtl::Reference<dataaccess::OSingleSelectQueryComposer> xComposer =
            new dataaccess::OSingleSelectQueryComposer(xConnection);
        xComposer->setQuery(aQuery.Command);
        // Without parameters both results stay as they came in, and the query is loaded by its
        // name like outside a preview.
        if (xComposer->getParameterNames().empty())
            return;
        xComposer->setQuery(xComposer->composeWithoutOwnCondition());
        // A condition that no row meets still gives the columns. SELECT * FROM orders WHERE id =
        // :id is shown in effect as SELECT * FROM orders WHERE 0=1, which has no value left to ask
        // for.
        xComposer->setFilter(u"0=1");
        // The results are assigned after the steps of the composer have succeeded, so a failure on
        // the way leaves the caller with the query's name and type.
        rCommand = xComposer->getComposedQuery();
        rCommandType = sal_Int32(dataaccess::CommandType::COMMAND);
    }
    catch (const orv::Exception&)
    {
        // A statement the parser cannot read is loaded as it is.
        cppo::logDroppedException();
    }
}

void QbaTableQueryBrowser::enterPreviewMode()
{
    // A preview only shows the rows: no input, no cursor, no border, no edits.
    if (QbaGridControl* pGrid = getGridWindow())
        pGrid->EnableInput(false);
    if (const rtl::Reference<FmGridModel>& xModel = getGridModel(); xModel.is())
    {
        xModel->setPropertyValue(u"AlwaysShowCursor", orv::Any(false));
        xModel->setPropertyValue(u"Border", orv::Any(sal_Int16(0)));
    }
}

// The row set gets the source, the connection and the command first, then the stored filter and
// order, and is loaded with all of them at once. Nothing is read before loadOrReloadRowSet.
bool QbaTableQueryBrowser::loadObject(const OUString& rDataSource, const OUString& rCommand,
                                      sal_Int32 nCommandType,
                                      const orv::Reference<qdbc::XConnection>& xConnection,
                                      bool bEscapeProcessing)
{
    const rtl::Reference<dataaccess::ORowSet> xRowSet = getRowSet();
    rtl::Reference<dataaccess::ODataSource> xSource;
    try
    {
        xSource = dataSourceNamed(rDataSource);
    }
    catch (const orv::Exception&)
    {
        // A source given only by its connection runs tables and statements.
        cppo::logDroppedException();
    }
    // onRowSetLoaded turns the listening on again once the new object is there, so the settings
    // written here are not heard as changes to the object shown before.
    listenToDisplaySettings(false);
    m_bApplyingSettings = true;
    xRowSet->setDataSource(xSource);
    xRowSet->setActiveConnection(xConnection);
    xRowSet->setCommand(rCommand, dataaccess::CommandType(nCommandType));
    xRowSet->setPropertyValue(OUString(u"EscapeProcessing"), orv::Any(bEscapeProcessing));
    for (const char16_t* pName : {u"UpdateCatalogName", u"UpdateSchemaName", u"UpdateTableName"})
        xRowSet->setPropertyValue(OUString(pName), orv::Any(OUString()));
    // A new object starts with the filter and order its definition keeps, else without those
    // of the one before.
    rtl::Reference<dataaccess::ODataSource> xDefinitionSource;
    dataaccess::DisplayedObject eKind = dataaccess::DisplayedObject::Table;
    OUString aName;
    dataaccess::ObjectDisplaySettings aSettings;
    // The call gets no object name from here, so it has to come after the row set has its new
    // source and command. If there is no definition, aSettings keeps its empty values.
    if (shownDefinition(xDefinitionSource, eKind, aName))
        aSettings = xDefinitionSource->getDisplaySettings(eKind, aName);
    // A setting that was not stored leaves its variable alone: the texts stay empty and the filter
    // stays off. Writing these values also clears what the object before had set.
    OUString aFilter, aHaving, aOrder;
    bool bApply = false;
    aSettings.Filter >>= aFilter;
    aSettings.HavingClause >>= aHaving;
    aSettings.Order >>= aOrder;
    aSettings.ApplyFilter >>= bApply;
    xRowSet->setFilter(aFilter);
    xRowSet->setHavingClause(aHaving);
    xRowSet->setOrder(aOrder);
    xRowSet->setApplyFilter(bApply);
    m_bApplyingSettings = false;
    // The permissions are taken away before the load, so the rows of a preview arrive as rows that
    // cannot be changed.
    if (isPreview())
        for (const char16_t* pName : {u"AllowInserts", u"AllowUpdates", u"AllowDeletes"})
            xRowSet->setPropertyValue(OUString(pName), orv::Any(false));
    const bool bResult = loadOrReloadRowSet();
    if (bResult && isPreview())
        enterPreviewMode();
    // The states are refreshed after a failed load too, since the object shown before is no longer
    // there to act on.
    InvalidateAll();
    return bResult;
}

// Empties the grid and closes the row set. The connection stays in the map unless
// bReleaseConnection asks for it to be closed; the callers in this class pass false and keep it or
// release it themselves.
void QbaTableQueryBrowser::unloadObject(bool bReleaseConnection)
{
    listenToDisplaySettings(false);
    const rtl::Reference<dataaccess::ORowSet> xRowSet = getRowSet();
    if (QbaGridControl* pGrid = getGridWindow())
    {
        // The grid lets go of the rows and its columns before the row set is closed, so it does
        // not draw from a closed one.
        pGrid->setDataSource({});
        if (getGridModel().is())
            getGridModel()->removeAllColumns();
    }
    m_aBoundFields.clear();
    xRowSet->close();
    // The connection is closed, not only forgotten: nothing would close it later.
    if (const auto it = bReleaseConnection && m_pCurrentEntry
                            ? m_aConnections.find(dataSourceEntryOf(m_pCurrentEntry))
                            : m_aConnections.end();
        it != m_aConnections.end())
    {
        const orv::Reference<qdbc::XConnection> xConnection = it->second;
        m_aConnections.erase(it);
        releaseConnection(xConnection);
    }
    // The current entry is cleared after the connection has been dealt with, because that
    // connection is found through it.
    setCurrentEntry(nullptr);
    InvalidateAll();
}

// The loaded object's path up to its data source is shown in bold.
void QbaTableQueryBrowser::setCurrentEntry(QvLBoxEntry* pEntry)
{
    // The old path is cleared before the new one is marked. Two tables of one source share their
    // upper entries, which would lose their bold face in the opposite order.
    for (QvLBoxEntry* p = m_pCurrentEntry; m_pTree && p; p = p->GetParent())
        m_pTree->SetEntryBold(p, false);
    m_pCurrentEntry = pEntry;
    for (QvLBoxEntry* p = m_pCurrentEntry; m_pTree && p; p = p->GetParent())
        m_pTree->SetEntryBold(p, true);
}

// Only data sources given by their document's URL have a location to show.
bool QbaTableQueryBrowser::provideQuickHelp(QvLBoxEntry* pEntry, OUString& rText) const
{
    if (entryKindOf(pEntry) != TreeEntryKind::DataSource)
        return false;
    const auto it = m_aAccessors.find(pEntry);
    if (it == m_aAccessors.end())
        return false;
    // A URL that has no path in the file system gives an empty text here, and the URL itself is
    // shown in its place.
    rText = INetURLObject(it->second).getFSysPath();
    if (rText.isEmpty())
        rText = it->second;
    return true;
}

bool QbaTableQueryBrowser::beginDrag(sal_Int8, const Point& rPosPixel)
{
    // Where there is no entry under the pointer, startEntryDrag gets null, which canCopyEntry
    // refuses, and no drag begins.
    return m_pTree && startEntryDrag(m_pTree->GetEntry(rPosPixel));
}

// Only a table container of a database that can be written takes a drop, and only data that
// can become a table there.
sal_Int8 QbaTableQueryBrowser::checkDrop(const AcceptDropEvent& rEvent,
                                         const std::vector<sal_uInt32>& rFlavors)
{
    QvLBoxEntry* pEntry = m_pTree ? m_pTree->GetEntry(rEvent.maPosPixel) : nullptr;
    if (!pEntry || entryKindOf(pEntry) != TreeEntryKind::TablesContainer)
        return DND_ACTION_NONE;
    // Whether the database can be written is learned through its connection, so dragging over the
    // tables of a source that is not open connects to it.
    const orv::Reference<qdbc::XConnection> xConnection = ensureConnectionFor(pEntry);
    if (!xConnection.is())
        return DND_ACTION_NONE;
    const orv::Reference<container::XChild> xChild(xConnection, orv::QUERY);
    // The parent of the connection leads to the data source or its document, which knows whether
    // it is read-only. Without a parent there is nothing to ask, and the drop is refused.
    const orv::Reference<frame::XStorable> xStore(
        GetDataSourceOrDocument(xChild.is() ? xChild->getParent()
                                            : orv::Reference<orv::XInterface>()),
        orv::QUERY);
    if (!xStore.is() || xStore->isReadonly())
        return DND_ACTION_NONE;
    return findSupportedFormat(rFlavors, {TransferElementType::Table, true}) ? DND_ACTION_COPY
                                                                             : DND_ACTION_NONE;
}

sal_Int8 QbaTableQueryBrowser::performDrop(const ExecuteDropEvent& rEvent)
{
    QvLBoxEntry* pEntry = m_pTree ? m_pTree->GetEntry(rEvent.maPosPixel) : nullptr;
    return takeTableData(TransferableDataHelper(rEvent.mxTransferable), pEntry, rEvent.mnAction);
}

// A table or query pasted on the tables of a data source is copied there as a drop would be.
IMPL_LINK_NOARG(QbaTableQueryBrowser, OnPasteEntry)
{
    QvLBoxEntry* pEntry = m_pTree ? m_pTree->FirstSelected() : nullptr;
    if (entryKindOf(pEntry) != TreeEntryKind::TablesContainer)
        return 0;
    const TransferableDataHelper aData = TransferableDataHelper::CreateFromSystemClipboard(m_pTree);
    AcceptDropEvent aCheck;
    // checkDrop finds its entry by position, so the paste makes up an event with a point two
    // pixels inside the selected entry. Paste and drop are thus held to the same conditions.
    aCheck.maPosPixel = m_pTree->GetEntryPosition(pEntry) + Point(2, 2);
    if (checkDrop(aCheck, aData.GetFormats()) == DND_ACTION_NONE ||
        takeTableData(aData, pEntry, DND_ACTION_COPY) == DND_ACTION_NONE)
        showError(OTableTransferHelper::missingFormatError());
    return 0;
}

// Takes the data out of the transferable at once and leaves the copying to OnAsyncDrop. The result
// tells that the data was accepted, not that the table has been made.
sal_Int8 QbaTableQueryBrowser::takeTableData(const TransferableDataHelper& aData,
                                             QvLBoxEntry* pEntry, sal_Int8 nAction)
{
    const TreeEntryKind eKind = entryKindOf(pEntry);
    if (eKind != TreeEntryKind::TablesContainer && eKind != TreeEntryKind::QueriesContainer)
        return DND_ACTION_NONE;
    // There is room for one pending drop. A new one takes back the event still waiting, whose data
    // would otherwise be mixed with the new.
    if (m_nAsyncDrop)
        Application::RemoveUserEvent(m_nAsyncDrop);
    m_nAsyncDrop = 0;
    m_aAsyncDrop = DropDescriptor();
    m_aAsyncDrop.nAction = nAction;

    // A drop on the queries needs no connection at this point, so the destination is left null for
    // them.
    const orv::Reference<qdbc::XConnection> xDestination =
        eKind == TreeEntryKind::TablesContainer ? ensureConnectionFor(pEntry) : nullptr;
    if (!transferHelper().takeData(aData, xDestination, m_aAsyncDrop.aTransfer) ||
        (!m_aAsyncDrop.aTransfer.aMarkup.empty() && eKind != TreeEntryKind::TablesContainer))
    {
        m_aAsyncDrop = DropDescriptor();
        return DND_ACTION_NONE;
    }
    m_aAsyncDrop.aDroppedData = m_aAsyncDrop.aTransfer.aTable;
    m_aAsyncDrop.pDroppedAt = pEntry;
    // The copying runs from the event queue after this call has returned, so the drag or paste is
    // finished before a long transfer begins.
    m_nAsyncDrop = Application::PostUserEvent(LINK(this, QbaTableQueryBrowser, OnAsyncDrop));
    return DND_ACTION_COPY;
}

OTableTransferHelper QbaTableQueryBrowser::transferHelper()
{
    // A helper is made for each use and keeps nothing between takeData and finish; what has to
    // last is in m_aAsyncDrop. Its errors come back through showError.
    return OTableTransferHelper(getORB(), getDatabaseContext(),
                                [this](const dbtools::SQLExceptionInfo& rError)
                                { showError(rError); });
}

IMPL_LINK_NOARG(QbaTableQueryBrowser, OnAsyncDrop)
{
    // The event has been delivered, so its id is cleared first. Otherwise dispose or the next drop
    // would try to take back an event that is no longer queued.
    m_nAsyncDrop = 0;
    SolarMutexGuard aSolarGuard;
    osl::MutexGuard aGuard(getMutex());
    if (m_aAsyncDrop.eElementType == TransferElementType::Table && m_aAsyncDrop.pDroppedAt)
    {
        // The connection is asked for again, because the one used when the drop was taken may have
        // been closed while the event waited.
        const orv::Reference<qdbc::XConnection> xDestination =
            ensureConnectionFor(m_aAsyncDrop.pDroppedAt);
        transferHelper().finish(m_aAsyncDrop.aTransfer, xDestination, getView());
        // A table made by statement is told by no container.
        refreshObjectEntries(m_aAsyncDrop.pDroppedAt);
    }
    // The transferred data is let go as soon as it has been used, whether or not a table came of
    // it.
    m_aAsyncDrop.aDroppedData.clear();
    m_aAsyncDrop.aTransfer = TransferDescriptor();
    return 0;
}

void QbaTableQueryBrowser::clearTreeUserData()
{
    // The maps use entry pointers as keys, so they have to be emptied while the entries still
    // exist. The listeners go first, since they are registered on objects of the connections.
    unfollowAllContainers();
    std::map<const QvLBoxEntry*, orv::Reference<qdbc::XConnection>> aConnections;
    // As in dispose, the map is emptied before the connections are released, so a call that comes
    // back finds none of them.
    aConnections.swap(m_aConnections);
    for (auto& [pEntry, xConnection] : aConnections)
        releaseConnection(xConnection);
    m_aAccessors.clear();
    setCurrentEntry(nullptr);
}

PopupMenu* QbaTableQueryBrowser::buildContextMenu(const Control* pControl)
{
    // The menu belongs to the tree, and other controls get none. The new menu is not kept here: it
    // belongs to the caller.
    if (!m_pTree || pControl != m_pTree)
        return nullptr;
    try
    {
        return new PopupMenu(MakeModuleResId(MENU_BROWSER_DEFAULTCONTEXT));
    }
    catch (const DialogResourceError&)
    {
        // A module without its menu offers none.
        return nullptr;
    }
}

orv::Any QbaTableQueryBrowser::currentSelection(const Control* pControl)
{
    if (!m_pTree || pControl != m_pTree)
        return {};
    QvLBoxEntry* pEntry = m_pTree->FirstSelected();
    if (!pEntry)
        return {};
    // The kind of the entry becomes the type of the object. A table or query is named by its text,
    // a container or data source by the name or URL of its source.
    const TreeEntryKind eKind = entryKindOf(pEntry);
    com::tav::quor::qdb::application::NamedDatabaseObject aObject;
    aObject.Type = sal_Int32(eKind);
    switch (eKind)
    {
    case TreeEntryKind::TableOrView:
    case TreeEntryKind::Query:
        aObject.Name = m_pTree->GetEntryText(pEntry);
        break;
    case TreeEntryKind::TablesContainer:
    case TreeEntryKind::QueriesContainer:
    case TreeEntryKind::DataSource:
        aObject.Name = dataSourceAccessorOf(pEntry);
        break;
    default:
        break;
    }
    return orv::Any(aObject);
}

void QbaTableQueryBrowser::registerContextMenuInterceptor(
    const orv::Reference<com::tav::quor::ui::XContextMenuInterceptor>& xInterceptor)
{
    if (xInterceptor.is())
        m_aContextMenuInterceptors.addInterface(xInterceptor);
}

void QbaTableQueryBrowser::releaseContextMenuInterceptor(
    const orv::Reference<com::tav::quor::ui::XContextMenuInterceptor>& xInterceptor)
{
    m_aContextMenuInterceptors.removeInterface(xInterceptor);
}

void QbaTableQueryBrowser::currentRowMoved()
{
    // What Copy can do depends on the current cell while no cell is edited, so its state is asked
    // for again after a move. During editing the base class decides on it.
    if (getBrowserView() && !getGridWindow()->IsEditing())
        InvalidateFeature(ID_BROWSER_COPY);
    QbaXDataBrowserController::currentRowMoved();
}

void QbaTableQueryBrowser::currentColumnMoved()
{
    if (getBrowserView() && !getGridWindow()->IsEditing())
        InvalidateFeature(ID_BROWSER_COPY);
    QbaXDataBrowserController::currentColumnMoved();
}

void QbaTableQueryBrowser::rowSelectionChanged()
{
    // With a menu of its own the browser does not describe these commands, so there are no states
    // to refresh.
    if (m_bShowMenu)
        return;
    for (sal_uInt16 nId :
         {ID_BROWSER_INSERTCOLUMNS, ID_BROWSER_INSERTCONTENT, ID_BROWSER_FORMLETTER})
        InvalidateFeature(nId);
}

// The setting counts as on if the provider, the node or the value is missing, or if reading fails;
// only a stored false turns the command off.
bool QbaTableQueryBrowser::editDatabaseFromDataSourceView() const
{
    try
    {
        orv::Reference<lang::XMultiServiceFactory> xProvider(
            getORB()->createInstance(u"com.tav.quor.configuration.ConfigurationProvider"),
            orv::QUERY);
        if (!xProvider.is())
            return true;
        const orv::Any aPath(beans::PropertyValue(
            u"nodepath", 0,
            orv::Any(OUString(u"/org.lumivex.Office.DataAccess/ApplicationIntegration/"
                              u"InstalledFeatures/Common")),
            beans::PropertyState_DIRECT_VALUE));
        orv::Reference<beans::XPropertySet> xCommon(
            xProvider->createInstanceWithArguments(
                u"com.tav.quor.configuration.ConfigurationAccess",
                orv::Sequence<orv::Any>(&aPath, 1)),
            orv::QUERY);
        bool bEdit = true;
        if (xCommon.is())
            xCommon->getPropertyValue(u"EditDatabaseFromDataSourceView") >>= bEdit;
        return bEdit;
    }
    catch (const orv::Exception&)
    {
        // A configuration without the setting leaves the feature on, its default.
        return true;
    }
}

void QbaTableQueryBrowser::editDatabaseDocument(const QvLBoxEntry* pEntry)
{
    if (!pEntry || !getDatabaseContext() || !getORB().is())
        return;
    try
    {
        orv::Reference<frame::XComponentLoader> xLoader(
            getORB()->createInstance(u"com.tav.quor.frame.Desktop"), orv::QUERY);
        const rtl::Reference<dataaccess::ODataSource> xSource =
            getDatabaseContext()->getByName(dataSourceAccessorOf(pEntry));
        const OUString aDocument = xSource.is() ? xSource->getDocumentURL() : OUString();
        // A source that names no document has nothing to open, and the call ends without a
        // message.
        if (!xLoader.is() || aDocument.isEmpty())
            return;
        orv::Reference<orv::XInterface> xHandler =
            getORB()->createInstance(u"com.tav.quor.qdb.InteractionHandler");
        orv::Sequence<beans::PropertyValue> aArgs(2);
        aArgs[0].Name = u"InteractionHandler";
        aArgs[0].Value <<= xHandler;
        aArgs[1].Name = u"MacroExecutionMode";
        aArgs[1].Value <<= sal_Int16(3);
        xLoader->loadComponentFromURL(aDocument, u"_default", 55, aArgs);
    }
    catch (const orv::Exception&)
    {
        // A document that cannot be opened leaves the browser as it is.
        cppo::logDroppedException();
    }
}

void QbaTableQueryBrowser::loadMenu(const orv::Reference<frame::XFrame>& xFrame)
{
    if (m_bShowMenu)
    {
        QbaXDataBrowserController::loadMenu(xFrame);
        return;
    }
    if (isPreview())
        return;
    orv::Reference<frame::XLayoutManager> xLayoutManager = getLayoutManager(xFrame);
    if (!xLayoutManager.is())
        return;
    // Docked in a document, the browser brings its tool bar and no menu.
    xLayoutManager->lock();
    // The layout manager stays locked until the buttons of the document's commands have been shown
    // or hidden, so the tool bar appears in its final form.
    xLayoutManager->requestElement(u"private:resource/toolbar/toolbar");
    for (const auto& rCommand : DOCUMENT_COMMANDS)
        updateExternalSlot(rCommand.second);
    xLayoutManager->unlock();
    onLoadedMenu(xLayoutManager);
}

void QbaTableQueryBrowser::stopParentFrameListening()
{
    // The listener goes first and the reference after it. An empty m_xCurrentFrameParent then
    // tells frameAction and disposing that there is no parent to compare with.
    if (m_xCurrentFrameParent.is())
        m_xCurrentFrameParent->removeFrameActionListener(this);
    m_xCurrentFrameParent.clear();
}

void QbaTableQueryBrowser::attachFrame(const orv::Reference<frame::XFrame>& xFrame)
{
    // The ties to the old frame are cut before the base class takes the new one, because the
    // dispatchers and the parent both belong to the old surroundings.
    disconnectExternalDispatchers();
    stopParentFrameListening();
    QbaXDataBrowserController::attachFrame(xFrame);
    if (orv::Reference<frame::XWindowFrame> xWindowFrame{xFrame, orv::QUERY}; xWindowFrame.is())
        m_xCurrentFrameParent.set(xWindowFrame->getCreator(), orv::QUERY);
    if (m_xCurrentFrameParent.is())
        m_xCurrentFrameParent->addFrameActionListener(this);
    // The dispatchers are asked for through getFrame, so this has to wait until the base class has
    // attached the new frame.
    connectExternalDispatchers();
}

void QbaTableQueryBrowser::frameAction(const frame::FrameActionEvent& rEvent)
{
    // Two frames report here. Actions of the browser's own frame go to the base class; those of
    // the parent frame tell that the document in it is changing.
    if (!m_xCurrentFrameParent.is() || rEvent.Frame != m_xCurrentFrameParent)
    {
        QbaXDataBrowserController::frameAction(rEvent);
        // Databases registered or taken out elsewhere (the database wizard of another window)
        // show when the person comes back to the browser.
        if (rEvent.Frame.is() && rEvent.Frame == getFrame() &&
            rEvent.Action == frame::FrameAction_FRAME_ACTIVATED)
            followRegistrations();
        return;
    }
    switch (rEvent.Action)
    {
    // The dispatchers belong to the component in the parent frame. They are dropped when it leaves
    // and asked for again when another has taken its place.
    case frame::FrameAction_COMPONENT_DETACHING:
        disconnectExternalDispatchers();
        break;
    case frame::FrameAction_COMPONENT_REATTACHED:
        connectExternalDispatchers();
        break;
    default:
        break;
    }
}

// The document's dispatchers are asked for in the frame above the browser's.
void QbaTableQueryBrowser::connectExternalDispatchers()
{
    orv::Reference<frame::XDispatchProvider> xProvider(getFrame(), orv::QUERY);
    if (!xProvider.is() || isDisposed())
        return;
    if (m_aExternalFeatures.empty())
    {
        orv::Reference<util::XURLTransformer> xTransformer;
        try
        {
            if (getORB().is())
                xTransformer.set(getORB()->createInstance(u"com.tav.quor.util.URLTransformer"),
                                 orv::QUERY);
        }
        catch (const orv::Exception&)
        {
            // Unparsed URLs compare by their complete text all the same.
            cppo::logDroppedException();
        }
        for (const auto& [pURL, nId] : DOCUMENT_COMMANDS)
        {
            ExternalFeature aFeature;
            aFeature.aURL.Complete = OUString::createFromAscii(pURL);
            if (xTransformer.is())
                xTransformer->parseStrict(aFeature.aURL);
            // The URLs are parsed when the collection is empty and then kept with their ids. Their
            // complete text is what externalStatusChanged compares with.
            m_aExternalFeatures[nId] = aFeature;
        }
    }
    if (!m_xExternalListener.is())
        m_xExternalListener = new ExternalStatusListener(this);
    const orv::Reference<orv::XInterface> xThis(static_cast<frame::XDispatch*>(this));
    for (auto& [nId, rFeature] : m_aExternalFeatures)
    {
        rFeature.xDispatcher = xProvider->queryDispatch(rFeature.aURL, u"_parent", 1);
        // If the frame hands back this browser as dispatcher, the document does not take the
        // command. Keeping it would make handOverToDocument send the rows to the browser itself.
        if (orv::Reference<orv::XInterface>(rFeature.xDispatcher, orv::QUERY) == xThis)
            rFeature.xDispatcher.clear();
        if (rFeature.xDispatcher.is())
        {
            try
            {
                // Adding the listener can bring a first status at once, which
                // externalStatusChanged enters into this map by its URL.
                rFeature.xDispatcher->addStatusListener(m_xExternalListener, rFeature.aURL);
            }
            catch (const orv::Exception&)
            {
                // The command then stays as the dispatcher last told.
                cppo::logDroppedException();
            }
        }
        updateExternalSlot(nId);
    }
}

void QbaTableQueryBrowser::disconnectExternalDispatchers()
{
    for (auto& [nId, rFeature] : m_aExternalFeatures)
    {
        if (!rFeature.xDispatcher.is())
            continue;
        try
        {
            // The URL has to be the one the listener was added with, since a dispatcher keeps its
            // listeners by URL.
            rFeature.xDispatcher->removeStatusListener(m_xExternalListener, rFeature.aURL);
        }
        catch (const orv::Exception&)
        {
            // A dispatcher that is going cannot be told anything more.
            cppo::logDroppedException();
        }
    }
    m_aExternalFeatures.clear();
}

void QbaTableQueryBrowser::externalDispatcherDisposing(
    const orv::Reference<orv::XInterface>& xSource)
{
    // The ids are collected first and the buttons updated after the loop, because
    // updateExternalSlot reads the map and should find the dispatcher gone.
    std::vector<sal_uInt16> aRemoved;
    for (auto it = m_aExternalFeatures.begin(); it != m_aExternalFeatures.end();)
    {
        if (orv::Reference<orv::XInterface>(it->second.xDispatcher, orv::QUERY) == xSource)
        {
            aRemoved.push_back(it->first);
            it = m_aExternalFeatures.erase(it);
        }
        else
            ++it;
    }
    for (sal_uInt16 nId : aRemoved)
        updateExternalSlot(nId);
}

void QbaTableQueryBrowser::externalStatusChanged(const frame::FeatureStateEvent& rEvent)
{
    for (auto& [nId, rFeature] : m_aExternalFeatures)
    {
        if (rFeature.aURL.Complete != rEvent.FeatureURL.Complete)
            continue;
        rFeature.bEnabled = rEvent.IsEnabled;
        if (nId == ID_BROWSER_DOCUMENT_DATASOURCE)
        {
            // For this command the status also tells which object the document uses, in the form
            // of a descriptor. A status without one gives an empty descriptor.
            orv::Sequence<beans::PropertyValue> aDescriptor;
            rEvent.State >>= aDescriptor;
            m_aDocumentDataSource.initializeFrom(aDescriptor);
            // This can withdraw the permission just stored, and it updates the button itself, so
            // the other branch does not apply.
            verifyDocumentDataSource();
        }
        else
            updateExternalSlot(nId);
        return;
    }
}

ToolBox* QbaTableQueryBrowser::mainToolbar() const
{
    try
    {
        const orv::Reference<frame::XLayoutManager> xLayoutManager =
            getLayoutManager(const_cast<QbaTableQueryBrowser*>(this)->getFrame());
        const orv::Reference<com::tav::quor::ui::XUIElement> xElement =
            xLayoutManager.is() ? xLayoutManager->getElement(u"private:resource/toolbar/toolbar")
                                : orv::Reference<com::tav::quor::ui::XUIElement>();
        if (!xElement.is())
            return nullptr;
        const orv::Reference<awt::XWindow> xWindow(xElement->getRealInterface(), orv::QUERY);
        // The cast gives null if the element's window is no tool box, and the callers treat that
        // like a missing tool bar.
        return dynamic_cast<ToolBox*>(ZAVOrvHelper::GetWindow(xWindow));
    }
    catch (const orv::Exception&)
    {
        // Without its tool bar the browser still offers the commands in its menus.
        cppo::logDroppedException();
        return nullptr;
    }
}

void QbaTableQueryBrowser::updateExternalSlot(sal_uInt16 nId)
{
    // A document command's button shows only where the document takes the command.
    if (ToolBox* pBox = mainToolbar())
    {
        // The item is found by comparing its command with the command URL, and it is touched only
        // if its visibility really changes, which spares the tool bar needless layouts.
        const bool bShow = externalSlotTaken(nId);
        for (const auto& [pURL, nCommand] : DOCUMENT_COMMANDS)
            for (sal_uInt16 nPos = 0; nCommand == nId && nPos < pBox->GetItemCount(); ++nPos)
                if (const sal_uInt16 nItem = pBox->GetItemId(nPos);
                    pBox->GetItemCommand(nItem).equalsAscii(pURL) &&
                    pBox->IsItemVisible(nItem) != bShow)
                    pBox->ShowItem(nItem, bShow);
    }
    // The state is refreshed even without a tool bar, since the command can be offered elsewhere
    // too.
    InvalidateFeature(nId);
}

bool QbaTableQueryBrowser::externalSlotTaken(sal_uInt16 nId) const
{
    const auto it = m_aExternalFeatures.find(nId);
    // Taken means that a dispatcher was found, and this decides whether the button is visible.
    // externalSlotEnabled asks for the last status as well, and that decides whether it can be
    // used.
    return it != m_aExternalFeatures.end() && it->second.xDispatcher.is();
}

bool QbaTableQueryBrowser::externalSlotEnabled(sal_uInt16 nId) const
{
    const auto it = m_aExternalFeatures.find(nId);
    return it != m_aExternalFeatures.end() && it->second.xDispatcher.is() && it->second.bEnabled;
}

// Looked up without expanding: a source the tree lists is known, with a container of the kind
// or an SQL command; the object itself need not be listed yet.
void QbaTableQueryBrowser::verifyDocumentDataSource()
{
    OUString aDataSource, aCommand;
    sal_Int32 nCommandType = -1;
    // Values missing from the descriptor leave the names empty and the type at -1, which fails the
    // tests below and disables the command.
    m_aDocumentDataSource[qvx::DataAccessDescriptorProperty::DataSource] >>= aDataSource;
    m_aDocumentDataSource[qvx::DataAccessDescriptorProperty::Command] >>= aCommand;
    m_aDocumentDataSource[qvx::DataAccessDescriptorProperty::CommandType] >>= nCommandType;
    QvLBoxEntry* pSource = findDataSourceEntry(aDataSource);
    const bool bContainer = nCommandType == sal_Int32(dataaccess::CommandType::TABLE) ||
                            nCommandType == sal_Int32(dataaccess::CommandType::QUERY);
    const bool bStatement =
        nCommandType == sal_Int32(dataaccess::CommandType::COMMAND) && !aCommand.isEmpty();
    // This step can only take the permission away. Where the object is usable, the answer last
    // given by the document stands.
    if (!pSource || !(bContainer || bStatement))
        m_aExternalFeatures[ID_BROWSER_DOCUMENT_DATASOURCE].bEnabled = false;
    updateExternalSlot(ID_BROWSER_DOCUMENT_DATASOURCE);
}

// The rows go as a descriptor of the object shown with a cursor of their own; a failing
// dispatcher leaves everything as it was.
void QbaTableQueryBrowser::handOverToDocument(sal_uInt16 nId)
{
    if (!getBrowserView() || !isCursorUsable())
        return;
    const auto it = m_aExternalFeatures.find(nId);
    if (it == m_aExternalFeatures.end() || !it->second.xDispatcher.is())
        return;
    // The URL and the dispatcher are copied out of the map, because the dispatch can lead to calls
    // that change it while the command is still running.
    const util::URL aURL = it->second.aURL;
    const orv::Reference<frame::XDispatch> xDispatcher = it->second.xDispatcher;
    const std::vector<orv::Any> aRows = getGridWindow()->getSelectedRowNumbers();
    const rtl::Reference<dataaccess::ORowSet> xRowSet = getRowSet();
    orv::Reference<qdbc::XResultSet> xCursor;
    try
    {
        // The document moves through the rows with this second cursor, so the current row in the
        // grid stays where it is.
        xCursor.set(xRowSet->createResultSet(), orv::QUERY);
    }
    catch (const orv::Exception&)
    {
        // The descriptor then names the object without a cursor.
        cppo::logDroppedException();
    }
    try
    {
        qvx::ODataAccessDescriptor aDescriptor = rowSetDescriptor(true);
        using P = qvx::DataAccessDescriptorProperty;
        aDescriptor[P::Cursor] <<= xCursor;
        // With no rows selected the descriptor has no selection, and it stands for the whole
        // object. Selected rows are passed by their numbers, which the false value for bookmarks
        // tells the receiver.
        if (!aRows.empty())
        {
            aDescriptor[P::Selection] <<=
                orv::Sequence<orv::Any>(aRows.data(), sal_Int32(aRows.size()));
            aDescriptor[P::BookmarkSelection] <<= false;
        }
        xDispatcher->dispatch(aURL, aDescriptor.createPropertyValueSequence());
    }
    catch (const orv::Exception&)
    {
        // The document refused; the browser stays as it is.
        cppo::logDroppedException();
    }
}

} // namespace dared
