// The connection the embedded HSQLDB driver hands out: the bridge's connection with the document's
// catalog and flush.
#include <hsqldb/connection.hxx>
#include <hsqldb/driver.hxx>
#include <hsqldb/storagemap.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/graphic/XGraphicProvider.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/WrappedTargetException.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData2.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/util/XFlushListener.hxx>
#include <com/tav/quor/util/XModifyListener.hxx>
#include <cppo/exception.hxx>
#include <cppo/queryinterface.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/typeprovider.hxx>
#include <osl/file.hxx>
#include <rtl/ustrbuf.hxx>

namespace connectivity::hsqldb
{
namespace beans = com::tav::quor::beans;
namespace graphic = com::tav::quor::graphic;
namespace qdbcx = com::tav::quor::qdbcx;

namespace
{
// Locks the object's mutex and fails on a disposed object.
class AccessGuard
{
public:
    // Wraps the bridge's connection so that a document can save its database through it and ask
    // about its tables. Calls not handled here go on through OConnectionWrapper. Flushing runs the
    // engine's checkpoint, while the modified state is a count of log writes that StorageRegistry
    // keeps under the storage key and that the driver also clears. Table lookups go back to the
    // driver, which finds the catalog by this wrapper object, so the driver must have recorded the
    // connection first. AccessGuard takes the lock before it checks for disposal, and flush and
    // modified listeners are called after that lock is released.
    explicit AccessGuard(IMethodGuardAccess& rAccess) : m_aGuard(rAccess.accessMutex())
    {
        rAccess.verifyNotDisposed();
    }

private:
    osl::MutexGuard m_aGuard;
};

// The engine's checkpoint writes the rows of transactions still open into its script as if
// they were committed, and a rollback after it no longer reaches the saved files. While any
// session holds uncommitted rows the checkpoint waits for a later flush: the log, whose open
// statements the engine drops when it opens, keeps everything meanwhile. A session list that
// cannot be read counts as open work.
bool anySessionHoldsOpenWork(const orv::Reference<qdbc::XConnection>& xConnection)
{
    // Only an SQLException is answered here. A result without XRow raises a RuntimeException
    // instead, which passes on to flush and ends it there without a checkpoint.
    try
    {
        const orv::Reference<qdbc::XResultSet> xResult =
            xConnection->createStatement()->executeQuery(
                u"SELECT COUNT(*) FROM INFORMATION_SCHEMA.SYSTEM_SESSIONS "
                u"WHERE TRANSACTION_SIZE > 0");
        const orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
        // A result with no row at all counts as open work too. The count takes in this
        // connection's own session, so its own uncommitted rows also hold the checkpoint back.
        return !xResult->next() || xRow->getInt(1) != 0;
    }
    catch (const qdbc::SQLException&)
    {
        // an unreadable session list counts as open work: no checkpoint then
        return true;
    }
}

// Doubles each single quote so that the text can stand inside an SQL literal: O'Neil becomes
// O''Neil. The caller writes the enclosing quotes itself.
void appendLiteralBody(rtl::OUStringBuffer& rBuffer, const rtl::OUString& rText)
{
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        if (rText[i] == u'\'')
            rBuffer.append(u'\'');
        rBuffer.append(rText[i]);
    }
}
} // namespace

// Brings the engine's log up to date on disk. isModified, the driver's connect and its preCommit
// call this before they read or clear the registry's count of log writes, and they pass the
// bridge's connection, not the wrapper.
void writeEngineLog(const orv::Reference<qdbc::XConnection>& xInner)
{
    // The log is written out by the driver's routine, not by setting the write delay to 0 and
    // back: a change of the delay deadlocks the engine's timer thread now and then. Only where
    // the engine cannot see the routine (its library on the Java machine's own class path) is
    // the delay changed, since a save must hold every commit.
    const orv::Reference<qdbc::XStatement> xStatement = xInner->createStatement();
    if (!xStatement.is())
        return;
    // The filter on TABLE_NAME narrows the system table to its own row, so the routine runs once
    // for the query and not once for each table.
    try
    {
        // In a query: the engine logs a CALL itself, so a CALL would leave the log changed
        // by every write-out.
        xStatement->executeQuery(rtl::OUString(u"SELECT \"") + ENGINE_LOG_ROUTINE +
                                 u"\"() FROM INFORMATION_SCHEMA.SYSTEM_TABLES "
                                 u"WHERE TABLE_NAME = 'SYSTEM_TABLES'");
    }
    catch (const qdbc::SQLException&)
    {
        cppo::logDroppedException();
        // The first statement makes the engine write at once, the second puts a delay back so that
        // later commits are not each written out on their own. An exception from either one
        // reaches the caller.
        xStatement->execute(u"SET WRITE_DELAY 0");
        xStatement->execute(u"SET WRITE_DELAY 60");
    }
}

// The storage key ties this object to its entry in StorageRegistry. Connections opened on the same
// key therefore share one modified state.
OHsqlConnection::OHsqlConnection(const orv::Reference<qdbc::XDriver>& xDriver,
                                 const orv::Reference<qdbc::XConnection>& xConnection,
                                 const orv::Reference<lang::XMultiServiceFactory>& xFactory,
                                 const rtl::OUString& rStorageKey)
    : OHsqlConnection_BASE(m_aMutex), m_aFlushListeners(m_aMutex), m_aModifyListeners(m_aMutex),
      m_aStorageKey(rStorageKey), m_xDriver(xDriver), m_xFactory(xFactory)
{
    // The reference to this object handed on must not be the one that ends it.
    osl_atomic_increment(&m_refCount);
    setDelegation(xConnection, xFactory, m_refCount,
                  orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)));
    osl_atomic_decrement(&m_refCount);
}

// An object let go without dispose() is disposed here. The extra count comes first because
// disposing() builds an event that refers to this object: releasing that reference would otherwise
// bring the count to zero again and start a second destruction.
OHsqlConnection::~OHsqlConnection()
{
    if (!rBHelper.bDisposed)
    {
        osl_atomic_increment(&m_refCount);
        dispose();
    }
}

// Listeners are told first, while the object is still whole, and the wrapper part is ended last.
void OHsqlConnection::disposing()
{
    const lang::EventObject aEvent(
        orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)));
    m_aFlushListeners.disposeAndClear(aEvent);
    m_aModifyListeners.disposeAndClear(aEvent);
    OHsqlConnection_BASE::disposing();
    OConnectionWrapper::disposing();
}

// The component base is asked first, then the two interfaces added here, then the wrapper. An
// interface that both bases offer is therefore answered by this object's own implementation.
orv::Any OHsqlConnection::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = OHsqlConnection_BASE::queryInterface(rType);
    if (aRet.hasValue())
        return aRet;
    aRet = cppo::queryInterface(rType, static_cast<lang::XServiceInfo*>(this),
                                static_cast<lang::XOrvTunnel*>(this));
    if (aRet.hasValue())
        return aRet;
    return OConnectionWrapper::queryInterface(rType);
}

orv::Sequence<orv::Type> OHsqlConnection::getTypes()
{
    orv::Sequence<orv::Type> aOwn = OHsqlConnection_BASE::getTypes();
    orv::Sequence<orv::Type> aInner = OConnectionWrapper::getTypes();
    // The two extra places are for XServiceInfo and XOrvTunnel, added by hand below. A further
    // interface in queryInterface needs another place here, or the writes run past the end of the
    // sequence.
    orv::Sequence<orv::Type> aAll(aOwn.getLength() + aInner.getLength() + 2);
    sal_Int32 n = 0;
    for (const orv::Type& t : aOwn)
        aAll.getArray()[n++] = t;
    aAll.getArray()[n++] = orv::typeOf<lang::XServiceInfo>();
    aAll.getArray()[n++] = orv::typeOf<lang::XOrvTunnel>();
    for (const orv::Type& t : aInner)
        aAll.getArray()[n++] = t;
    return aAll;
}

orv::Sequence<sal_Int8> OHsqlConnection::getImplementationId()
{
    // The id is made once and shared by all objects of the class, since it names the
    // implementation and not the instance.
    static const orv::Sequence<sal_Int8> s_aId = cppo::OImplementationId().getImplementationId();
    return s_aId;
}

rtl::OUString OHsqlConnection::getImplementationName()
{
    return u"com.tav.quor.qdbc.drivers.hsqldb.OHsqlConnection";
}

bool OHsqlConnection::supportsService(const rtl::OUString& rName)
{
    return cppo::supportsService(this, rName);
}

orv::Sequence<rtl::OUString> OHsqlConnection::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Connection")};
}

sal_Int64 OHsqlConnection::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return OConnectionWrapper::getSomething(rId);
}

void OHsqlConnection::verifyNotDisposed()
{
    // Calls are refused from the moment disposal begins, not only once it is complete, so a
    // listener that calls back during disposing() gets the exception as well.
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(
            u"OHsqlConnection",
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)));
}

// Runs the checkpoint under the lock, then tells the flush listeners without it, so that a
// listener may call back from another thread. Listeners are also told when the checkpoint was
// skipped for a read-only database or for open work, but not when it failed. On a disposed
// connection the guard throws, as it stands outside the try block.
void OHsqlConnection::flush()
{
    std::vector<orv::Reference<util::XFlushListener>> aListeners;
    {
        AccessGuard aGuard(*this);
        try
        {
            if (m_xConnection.is())
            {
                // The read-only setting is looked up on the first flush and kept, as the
                // connection's information need not be asked for each time.
                if (m_bIni)
                {
                    m_bIni = false;
                    orv::Reference<qdbc::XDatabaseMetaData2> xMeta(m_xConnection->getMetaData(),
                                                                   orv::QUERY_THROW);
                    for (const beans::PropertyValue& r : xMeta->getConnectionInfo())
                        if (r.Name == u"readonly")
                            m_bReadOnly = true;
                }
                // The read-only test stands first, so a read-only database is not even asked for
                // its sessions.
                if (!m_bReadOnly && !anySessionHoldsOpenWork(m_xConnection))
                {
                    orv::Reference<qdbc::XStatement> xStatement(m_xConnection->createStatement(),
                                                                orv::QUERY_THROW);
                    xStatement->execute(u"CHECKPOINT");
                    // The checkpoint put every change into the engine's files.
                    StorageRegistry::clearLogWritten(m_aStorageKey);
                }
            }
        }
        catch (const orv::Exception&)
        {
            // A failed checkpoint leaves the engine's log, from which it recovers; nobody is told.
            return;
        }
        // The listeners are copied while the lock is held, since they are called after it is gone.
        // An entry that does not offer XFlushListener becomes a null reference and is passed over
        // below.
        for (const auto& x : m_aFlushListeners.getElements())
            aListeners.emplace_back(x, orv::QUERY);
    }
    const lang::EventObject aEvent(
        orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)));
    for (const auto& xListener : aListeners)
    {
        try
        {
            if (xListener.is())
                xListener->flushed(aEvent);
        }
        catch (const lang::DisposedException& e)
        {
            // A DisposedException may come from something the listener itself used. Only when its
            // context is the listener is that listener gone: it is then removed and the next one
            // told. With another context the notification ends, as for other failures.
            if (e.Context.get() != orv::Reference<orv::XInterface>(xListener, orv::QUERY).get())
                return;
            m_aFlushListeners.removeInterface(xListener);
        }
        catch (const orv::Exception&)
        {
            // A failing listener ends the notification, as the flush itself succeeded.
            return;
        }
    }
}

void OHsqlConnection::addFlushListener(const orv::Reference<util::XFlushListener>& xListener)
{
    AccessGuard aGuard(*this);
    m_aFlushListeners.addInterface(xListener);
}

void OHsqlConnection::removeFlushListener(const orv::Reference<util::XFlushListener>& xListener)
{
    AccessGuard aGuard(*this);
    m_aFlushListeners.removeInterface(xListener);
}

// The log is written out first so that commits the engine still holds back are counted; without
// that step a change made a moment ago could read as unmodified. A connection without an inner one
// answers from the count alone.
bool OHsqlConnection::isModified()
{
    AccessGuard aGuard(*this);
    if (m_xConnection.is())
        writeEngineLog(m_xConnection);
    return StorageRegistry::logWritten(m_aStorageKey) > 0;
}

// Works on the shared count: true notes one log write, false sets the state back to unmodified.
// When the state is already the one asked for, nothing changes and nobody is told.
void OHsqlConnection::setModified(bool bModified)
{
    {
        AccessGuard aGuard(*this);
        if ((StorageRegistry::logWritten(m_aStorageKey) > 0) == bModified)
            return;
        if (bModified)
            StorageRegistry::noteLogWritten(m_aStorageKey, 1);
        else
            StorageRegistry::clearLogWritten(m_aStorageKey);
    }
    // Called once the block above has released the lock, so that listeners do not run under it.
    tellModified();
}

// Unlike flush, this goes on to the next listener after a failure. Entries that do not offer
// XModifyListener are skipped.
void OHsqlConnection::tellModified()
{
    const lang::EventObject aEvent(
        orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(this)));
    for (const auto& x : m_aModifyListeners.getElements())
    {
        try
        {
            if (const orv::Reference<util::XModifyListener> xListener(x, orv::QUERY);
                xListener.is())
                xListener->modified(aEvent);
        }
        catch (const orv::RuntimeException&)
        {
            // one listener failing keeps the others told
            cppo::logDroppedException();
        }
    }
}

void OHsqlConnection::addModifyListener(const orv::Reference<util::XModifyListener>& xListener)
{
    AccessGuard aGuard(*this);
    m_aModifyListeners.addInterface(xListener);
}

void OHsqlConnection::removeModifyListener(const orv::Reference<util::XModifyListener>& xListener)
{
    AccessGuard aGuard(*this);
    m_aModifyListeners.removeInterface(xListener);
}

// Gets the tables from the catalog the driver keeps for this connection. A RuntimeException passes
// through unchanged, while other exceptions are wrapped so that callers see a single kind with a
// readable message.
orv::Reference<container::XNameAccess> OHsqlConnection::tableContainer()
{
    // The driver compares this object with the wrapper in its records, so the wrapper must be
    // handed over: the inner connection would match no record. A null catalog from the driver then
    // fails at QUERY_THROW below.
    const orv::Reference<qdbc::XConnection> xThis(static_cast<cppo::OWeakObject*>(this),
                                                  orv::QUERY_THROW);
    try
    {
        // The catalog the driver keeps for this connection knows its tables.
        const orv::Reference<qdbcx::XDataDefinitionSupplier> xDefinitions(m_xDriver,
                                                                          orv::QUERY_THROW);
        const orv::Reference<qdbcx::XTablesSupplier> xCatalog(
            xDefinitions->getDataDefinitionByConnection(xThis), orv::QUERY_THROW);
        return orv::Reference<container::XNameAccess>(xCatalog->getTables(), orv::QUERY_THROW);
    }
    catch (const orv::RuntimeException&)
    {
        throw;
    }
    catch (const orv::Exception& e)
    {
        throw lang::WrappedTargetException(
            SharedResources().getResourceString(ResourceId::STR_NO_TABLE_CONTAINER), xThis,
            orv::Any(e));
    }
}

// Throws an IllegalArgumentException naming the table unless the catalog knows it. The getters
// below rely on this to refuse unknown names before they look at the kind of table.
void OHsqlConnection::checkTableExists(const rtl::OUString& rTableName)
{
    bool bExists = false;
    try
    {
        bExists = tableContainer()->hasByName(rTableName);
    }
    catch (const orv::Exception&)
    {
        // a catalog that cannot be had knows no table: the caller hears the name refused
        cppo::logDroppedException();
    }
    if (!bExists)
        throw lang::IllegalArgumentException(
            SharedResources().getResourceStringWithSubstitution(ResourceId::STR_NO_TABLENAME,
                                                                "$tablename$", rTableName),
            static_cast<cppo::OWeakObject*>(this), 0);
}

// Asks the engine's system table whether the name belongs to a table whose data is held in a text
// file. Failures answer false, so a caller cannot tell them from an ordinary table.
bool OHsqlConnection::isTextTable(const rtl::OUString& rTableName)
{
    try
    {
        const orv::Reference<qdbc::XConnection> xThis(static_cast<cppo::OWeakObject*>(this),
                                                      orv::QUERY_THROW);
        const orv::Reference<qdbc::XDatabaseMetaData> xMeta(xThis->getMetaData(), orv::QUERY_THROW);
        rtl::OUString aCatalog, aSchema, aName;
        // The composed name is split by the database's own rules, because the system table holds
        // catalog, schema and name in separate columns.
        dbtools::qualifiedNameComponents(xMeta, rTableName, aCatalog, aSchema, aName,
                                         dbtools::EComposeRule::eComplete);
        rtl::OUStringBuffer aSql(u"SELECT HSQLDB_TYPE FROM INFORMATION_SCHEMA.SYSTEM_TABLES");
        // SYSTEM_TABLES uses the short column names, hence true. The filter already opens the
        // WHERE clause, so the next condition is joined with AND.
        appendTableNameFilter(aSql, aCatalog, aSchema, aName, true);
        aSql.append(u" AND TABLE_TYPE = 'TABLE'");
        const orv::Reference<qdbc::XResultSet> xResult(
            xThis->createStatement()->executeQuery(aSql.makeStringAndClear()), orv::QUERY_THROW);
        // a view has no row here
        return xResult->next() &&
               orv::Reference<qdbc::XRow>(xResult, orv::QUERY_THROW)->getString(1) == u"TEXT";
    }
    catch (const orv::Exception&)
    {
        // the kind cannot be read: the table shows as an ordinary one
        cppo::logDroppedException();
        return false;
    }
}

// Colour mode 0 picks the ordinary picture, any other value the high-contrast one. A missing file,
// factory or graphic provider gives an empty reference, not an exception.
orv::Reference<graphic::XGraphic> OHsqlConnection::textTableIcon(sal_Int32 nColorMode)
{
    try
    {
        const std::string aPath = SharedResources().getImageFile(
            nColorMode == 0 ? ResourceId::ImageId::LINKED_TEXT_TABLE
                            : ResourceId::ImageId::LINKED_TEXT_TABLE_HIGH_CONTRAST);
        // The image is found as a system path but the graphic provider is given a URL, so the path
        // is converted first.
        rtl::OUString aURL;
        if (aPath.empty() || !m_xFactory.is() ||
            osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(aPath.c_str()), aURL) !=
                osl::FileBase::E_None)
            return {};
        const orv::Reference<graphic::XGraphicProvider> xProvider(
            m_xFactory->createInstance(u"com.tav.quor.graphic.GraphicProvider"), orv::QUERY);
        if (!xProvider.is())
            return {};
        return xProvider->queryGraphic(
            {beans::PropertyValue(u"URL", 0, orv::Any(aURL), beans::PropertyState_DIRECT_VALUE)});
    }
    catch (const orv::Exception&)
    {
        // no picture: the table shows the ordinary table icon
        cppo::logDroppedException();
        return {};
    }
}

// Gives a picture for text tables only. An empty answer means that the table has no icon of its
// own, while an unknown name throws.
orv::Reference<graphic::XGraphic> OHsqlConnection::getTableIcon(const rtl::OUString& rTableName,
                                                                sal_Int32 nColorMode)
{
    AccessGuard aGuard(*this);
    checkTableExists(rTableName);
    if (!isTextTable(rTableName))
        return {};
    return textTableIcon(nColorMode);
}

// Throws for an unknown table, and for a text table when no document window is given. In the other
// cases the answer is null, meaning no editor of the driver's own.
orv::Reference<orv::XInterface> OHsqlConnection::getTableEditor(
    const orv::Reference<com::tav::quor::qdb::application::XDatabaseDocumentUI>& xDocumentUI,
    const rtl::OUString& rTableName)
{
    AccessGuard aGuard(*this);
    checkTableExists(rTableName);
    if (!isTextTable(rTableName) || xDocumentUI.is())
        return {};
    throw lang::IllegalArgumentException(
        SharedResources().getResourceString(ResourceId::STR_NO_DOCUMENTUI),
        static_cast<cppo::OWeakObject*>(this), 0);
}

// Closes the driver's connections when the office ends. The pointer is copied under the lock and
// is null once the driver has detached, in which case nothing is done.
void OConnectionController::notifyTermination(const lang::EventObject&)
{
    ODriverDelegator* pDriver;
    {
        std::lock_guard aGuard(m_aLock);
        pDriver = m_pDriver;
    }
    if (pDriver)
        pDriver->closeAllConnections();
}

void OConnectionController::detach(const ODriverDelegator* pDriver)
{
    std::lock_guard aGuard(m_aLock);
    // Each driver calls this as it is destroyed, but the process has one controller. The
    // comparison keeps the end of another driver from detaching the one the controller serves.
    if (m_pDriver == pDriver)
        m_pDriver = nullptr;
}

// Appends a complete WHERE clause for one table. With short names, schema PUBLIC, table Addr and
// no catalog it gives WHERE TABLE_SCHEM = 'PUBLIC' AND TABLE_NAME = 'Addr'. An empty catalog or
// schema is left out, so the clause then matches the name in any of them. The name is compared
// even when empty.
void appendTableNameFilter(rtl::OUStringBuffer& rBuffer, const rtl::OUString& rCatalog,
                           const rtl::OUString& rSchema, const rtl::OUString& rName,
                           bool bShortColumnNames)
{
    rBuffer.append(u" WHERE ");
    if (!rCatalog.isEmpty())
    {
        rBuffer.append(bShortColumnNames ? u"TABLE_CAT" : u"TABLE_CATALOG");
        rBuffer.append(u" = '");
        appendLiteralBody(rBuffer, rCatalog);
        rBuffer.append(u"' AND ");
    }
    if (!rSchema.isEmpty())
    {
        rBuffer.append(bShortColumnNames ? u"TABLE_SCHEM" : u"TABLE_SCHEMA");
        rBuffer.append(u" = '");
        appendLiteralBody(rBuffer, rSchema);
        rBuffer.append(u"' AND ");
    }
    rBuffer.append(u"TABLE_NAME = '");
    appendLiteralBody(rBuffer, rName);
    rBuffer.append(u"'");
}

} // namespace connectivity::hsqldb
