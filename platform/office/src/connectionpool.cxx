// The connection pool over the driver manager. A connection it hands out is the driver's behind
// a proxy: closing the proxy gives the driver's connection back, reset to automatic commits, and
// the next request for the same URL and settings takes it instead of connecting again. A
// connection the driver or the server ended is never handed out again.
#include "connectionpool.hxx"

#include "drivermanager.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <cppo/exception.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>

#include <algorithm>
#include <utility>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace office
{

// A URL's connections are told apart by every setting they were made with.
struct PoolKey
{
    OUString aURL;
    orv::Sequence<beans::PropertyValue> aInfo;

    // Equality takes the settings as a set looked up by name, so their order does not matter:
    // {user=a, password=b} matches {password=b, user=a}. A differing value, such as another
    // password, makes another key, and that request gets a connection of its own.
    bool operator==(const PoolKey& r) const
    {
        // Comparing the lengths first is what lets the loop go one way only: without it, {user=a}
        // would equal {user=a, password=b}, since each of ours is found among theirs.
        if (aURL != r.aURL || aInfo.getLength() != r.aInfo.getLength())
            return false;
        for (const beans::PropertyValue& rMine : aInfo)
        {
            const auto it = std::find_if(r.aInfo.begin(), r.aInfo.end(),
                                         [&](const beans::PropertyValue& rTheirs)
                                         { return rTheirs.Name == rMine.Name; });
            if (it == r.aInfo.end() || !(it->Value == rMine.Value))
                return false;
        }
        return true;
    }
};

// The store of idle driver connections, shared through a shared_ptr by the pool objects and the
// proxies. It holds the bare driver connections, not proxies, and a connection is in m_aIdle only
// while no proxy holds it: take() removes the entry it returns, and giveBack() adds it again.
class PooledConnections
{
public:
    // Idle connections kept per URL and settings; more are closed when given back.
    static constexpr size_t MAX_IDLE_PER_KEY = 8;

    // Returns an empty reference when nothing idle matches. It does not look at the connection's
    // state, so the caller has to check isClosed() before handing it on. As giveBack() appends at
    // the end, the match that has waited longest is taken first.
    orv::Reference<qdbc::XConnection> take(const PoolKey& rKey)
    {
        osl::MutexGuard aGuard(m_aMutex);
        const auto it = std::find_if(m_aIdle.begin(), m_aIdle.end(),
                                     [&](const Idle& r) { return r.aKey == rKey; });
        if (it == m_aIdle.end())
            return {};
        // The reference is moved out before erase() destroys the entry it lives in. Doing both
        // under one lock keeps two threads from getting the same connection.
        orv::Reference<qdbc::XConnection> xConnection = std::move(it->xConnection);
        m_aIdle.erase(it);
        return xConnection;
    }

    // The caller must have reset the connection already and must not use it afterwards, since
    // another thread may take it as soon as the lock is released.
    void giveBack(const PoolKey& rKey, const orv::Reference<qdbc::XConnection>& xConnection)
    {
        osl::ClearableMutexGuard aGuard(m_aMutex);
        // The limit counts entries with an equal key, not the whole list: with 7 idle for this key
        // the connection is kept as the eighth, with 8 it is closed. The constant is cast because
        // count_if returns a signed number.
        if (std::count_if(m_aIdle.begin(), m_aIdle.end(),
                          [&](const Idle& r)
                          { return r.aKey == rKey; }) < std::ptrdiff_t(MAX_IDLE_PER_KEY))
        {
            m_aIdle.push_back({rKey, xConnection});
            return;
        }
        // The lock is let go before closing, so that a driver that is slow to close does not hold
        // up other threads' take() and giveBack().
        aGuard.clear();
        closeQuietly(xConnection);
    }

    // Static because it needs nothing of the store: the proxy also calls it for a connection it
    // could not reset.
    static void closeQuietly(const orv::Reference<qdbc::XConnection>& xConnection)
    {
        try
        {
            xConnection->close();
        }
        catch (const orv::Exception&)
        {
            // A connection that cannot close is gone all the same.
            cppo::logDroppedException();
        }
    }

private:
    // One idle connection with the key it was opened under. Several entries may have equal keys,
    // one for each connection.
    struct Idle
    {
        PoolKey aKey;
        orv::Reference<qdbc::XConnection> xConnection;
    };
    osl::Mutex m_aMutex;
    std::vector<Idle> m_aIdle;
};

// The header only declares the class, so code outside this source gets the store from here and
// passes it on as an opaque pointer.
std::shared_ptr<PooledConnections> createPooledConnections()
{
    return std::make_shared<PooledConnections>();
}

namespace
{
// What a user of the pool holds: the driver's connection until closed, then nothing.
class PooledConnection
    : public cppo::WeakImplHelper<qdbc::XConnection, qdbc::XWarningsSupplier, lang::XComponent>
{
public:
    // Takes over a connection that is open and held by no other proxy. The key must be the one it
    // was opened with, since release_() files it under that key.
    PooledConnection(std::shared_ptr<PooledConnections> idle, PoolKey key,
                     orv::Reference<qdbc::XConnection> connection)
        : m_pIdle(std::move(idle)), m_aKey(std::move(key)), m_xConnection(std::move(connection))
    {
    }
    // A user that drops its last reference without calling close() still gives the connection back
    // here. After close() the member is empty and release_() does nothing.
    ~PooledConnection() override { release_(); }

    // What the driver's connection offers besides (its tables, its catalog's definitions) is
    // reached through the proxy, as through the driver's own connection.
    orv::Any SAL_CALL queryInterface(const orv::Type& rType) override
    {
        // The proxy's own interfaces come first, so a query for XConnection, XComponent or
        // XWarningsSupplier stays with the proxy. Asking the driver first would hand out its own
        // connection, whose close() would really close it.
        orv::Any aMine = WeakImplHelper::queryInterface(rType);
        if (aMine.hasValue())
            return aMine;
        // current() rather than held(): a query on a closed proxy must answer with a void value,
        // not throw.
        const orv::Reference<qdbc::XConnection> xConnection = current();
        return xConnection.is() ? xConnection->queryInterface(rType) : orv::Any();
    }

    // This and the other forwarding methods go through held(), so each of them throws an
    // SQLException once the proxy is closed.
    orv::Reference<qdbc::XStatement> SAL_CALL createStatement() override
    {
        return held()->createStatement();
    }
    orv::Reference<qdbc::XPreparedStatement> SAL_CALL prepareStatement(const OUString& sql) override
    {
        return held()->prepareStatement(sql);
    }
    orv::Reference<qdbc::XPreparedStatement> SAL_CALL prepareCall(const OUString& sql) override
    {
        return held()->prepareCall(sql);
    }
    OUString SAL_CALL nativeSQL(const OUString& sql) override { return held()->nativeSQL(sql); }
    void SAL_CALL setAutoCommit(bool autoCommit) override { held()->setAutoCommit(autoCommit); }
    bool SAL_CALL getAutoCommit() override { return held()->getAutoCommit(); }
    void SAL_CALL commit() override { held()->commit(); }
    void SAL_CALL rollback() override { held()->rollback(); }
    bool SAL_CALL isClosed() override
    {
        const orv::Reference<qdbc::XConnection> xConnection = current();
        // True for a proxy that was closed and also for one whose driver connection ended by
        // itself. In the second case the proxy still holds the connection until it is disposed.
        return !xConnection.is() || xConnection->isClosed();
    }
    orv::Reference<qdbc::XDatabaseMetaData> SAL_CALL getMetaData() override
    {
        return held()->getMetaData();
    }
    void SAL_CALL setReadOnly(bool readOnly) override { held()->setReadOnly(readOnly); }
    bool SAL_CALL isReadOnly() override { return held()->isReadOnly(); }
    void SAL_CALL setCatalog(const OUString& catalog) override { held()->setCatalog(catalog); }
    OUString SAL_CALL getCatalog() override { return held()->getCatalog(); }
    void SAL_CALL setTransactionIsolation(sal_Int32 level) override
    {
        held()->setTransactionIsolation(level);
    }
    sal_Int32 SAL_CALL getTransactionIsolation() override
    {
        return held()->getTransactionIsolation();
    }
    orv::Reference<container::XNameAccess> SAL_CALL getTypeMap() override
    {
        return held()->getTypeMap();
    }
    void SAL_CALL setTypeMap(const orv::Reference<container::XNameAccess>& typeMap) override
    {
        held()->setTypeMap(typeMap);
    }

    // Closing and disposing are one operation. A second call finds no connection and returns
    // without notifying anyone again.
    void SAL_CALL close() override { dispose(); }

    orv::Any SAL_CALL getWarnings() override
    {
        // The driver's connection need not supply warnings; when it does not, the result is void.
        // On a closed proxy held() throws before the query is made.
        const orv::Reference<qdbc::XWarningsSupplier> xWarnings(held(), orv::QUERY);
        return xWarnings.is() ? xWarnings->getWarnings() : orv::Any();
    }
    void SAL_CALL clearWarnings() override
    {
        if (const orv::Reference<qdbc::XWarningsSupplier> xWarnings(held(), orv::QUERY);
            xWarnings.is())
            xWarnings->clearWarnings();
    }

    void SAL_CALL dispose() override
    {
        std::vector<orv::Reference<lang::XEventListener>> aListeners;
        {
            osl::MutexGuard aGuard(m_aMutex);
            if (!m_xConnection.is())
                return;
            // Swapping the list out under the lock means that of two threads disposing at once
            // only one gets the listeners, so each listener is called once for the closing.
            aListeners.swap(m_aListeners);
        }
        // Release and notification run without m_aMutex held, because both call foreign code that
        // may call back into this proxy. The connection is released first, so a listener that asks
        // isClosed() is told true.
        release_();
        // The cast picks one of the proxy's several XInterface bases; a bare this would be
        // ambiguous.
        const lang::EventObject aEvent(static_cast<qdbc::XConnection*>(this));
        for (const auto& xListener : aListeners)
            xListener->disposing(aEvent);
    }
    void SAL_CALL addEventListener(const orv::Reference<lang::XEventListener>& xListener) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // dispose() returns early on a closed proxy and would not reach a listener added now, so
        // the caller is told at once.
        if (!m_xConnection.is())
            throw lang::DisposedException(u"The connection is closed.",
                                          static_cast<qdbc::XConnection*>(this));
        m_aListeners.push_back(xListener);
    }
    void SAL_CALL
    removeEventListener(const orv::Reference<lang::XEventListener>& xListener) override
    {
        osl::MutexGuard aGuard(m_aMutex);
        // An unknown listener changes nothing; one that was added twice is removed entirely by a
        // single call.
        std::erase(m_aListeners, xListener);
    }

private:
    // Returns a counted copy made under the lock, so the object stays alive through the caller's
    // call even if another thread clears the member meanwhile.
    orv::Reference<qdbc::XConnection> current()
    {
        osl::MutexGuard aGuard(m_aMutex);
        return m_xConnection;
    }
    orv::Reference<qdbc::XConnection> held()
    {
        orv::Reference<qdbc::XConnection> xConnection = current();
        if (!xConnection.is())
            throw qdbc::SQLException(u"The connection is closed.",
                                     static_cast<qdbc::XConnection*>(this), u"08003", 0, {});
        return xConnection;
    }

    // The driver's connection goes back to the pool when it is still sound: its open
    // transaction rolled back and automatic commits on, as a new connection has them.
    void release_()
    {
        orv::Reference<qdbc::XConnection> xConnection;
        {
            osl::MutexGuard aGuard(m_aMutex);
            // Taking and clearing the member in one step under the lock makes sure that only one
            // caller goes on. If close() and dispose() ran at once and both saw the connection, it
            // could be given back twice and later handed to two users.
            xConnection = std::exchange(m_xConnection, {});
        }
        if (!xConnection.is())
            return;
        try
        {
            // A connection that has already ended is simply dropped: there is nothing to reset,
            // and it must not reach the idle list.
            if (xConnection->isClosed())
                return;
            if (!xConnection->getAutoCommit())
            {
                // The rollback has to come before automatic commits are turned on: under the usual
                // JDBC rule, switching the mode inside a transaction commits it, which would store
                // work the user never committed.
                xConnection->rollback();
                xConnection->setAutoCommit(true);
            }
            // Warnings left by the last user are cleared, so that the next one does not read them
            // as its own.
            if (const orv::Reference<qdbc::XWarningsSupplier> xWarnings(xConnection, orv::QUERY);
                xWarnings.is())
                xWarnings->clearWarnings();
        }
        catch (const orv::Exception&)
        {
            // A connection that cannot be reset is not handed to anyone else.
            cppo::logDroppedException();
            PooledConnections::closeQuietly(xConnection);
            return;
        }
        m_pIdle->giveBack(m_aKey, xConnection);
    }

    osl::Mutex m_aMutex;
    // Shared ownership keeps the store alive for release_() even when the pool object that made
    // this proxy is gone.
    std::shared_ptr<PooledConnections> m_pIdle;
    PoolKey m_aKey;
    // Empty means closed; it is set in the constructor and never filled again. Guarded by
    // m_aMutex, as is m_aListeners.
    orv::Reference<qdbc::XConnection> m_xConnection;
    std::vector<orv::Reference<lang::XEventListener>> m_aListeners;
};

// The service itself. It adds reuse to connecting only; login timeouts and driver lookup go
// straight to the driver manager. It keeps no list of the proxies it has handed out: they find
// their way back through the shared store.
class ConnectionPool
    : public cppo::WeakImplHelper<qdbc::XDriverManager, qdbc::XDriverAccess, lang::XServiceInfo>
{
public:
    ConnectionPool(orv::Reference<orv::XComponentContext> context,
                   std::shared_ptr<PooledConnections> idle)
        : m_xContext(std::move(context)), m_pIdle(std::move(idle))
    {
    }

    orv::Reference<qdbc::XConnection> SAL_CALL getConnection(const OUString& url) override
    {
        // No settings is a key of its own: such a request does not match connections that were
        // opened with settings for the same URL.
        return getConnectionWithInfo(url, {});
    }

    orv::Reference<qdbc::XConnection>
        SAL_CALL getConnectionWithInfo(const OUString& url,
                                       const orv::Sequence<beans::PropertyValue>& info) override
    {
        PoolKey aKey{url, info};
        // Each turn removes one entry, so ended connections are weeded out on the way. With two
        // ended ones ahead of a live one, the third turn returns the live one; when none is left,
        // take() returns empty and a new connection is made.
        for (;;)
        {
            orv::Reference<qdbc::XConnection> xIdle = m_pIdle->take(aKey);
            if (!xIdle.is())
                break;
            try
            {
                // One the server ended while it waited is let go.
                if (!xIdle->isClosed())
                    return wrap(std::move(aKey), xIdle);
            }
            catch (const qdbc::SQLException&)
            {
                // A connection that cannot even report its state is treated like an ended one, and
                // the loop goes on to the next.
                cppo::logDroppedException();
            }
        }
        const orv::Reference<qdbc::XDriverManager> xManager(manager(), orv::QUERY);
        if (!xManager.is())
            throw qdbc::SQLException(u"The database driver manager is not available.",
                                     static_cast<qdbc::XDriverManager*>(this), u"08001", 0, {});
        orv::Reference<qdbc::XConnection> xNew = xManager->getConnectionWithInfo(url, info);
        // An empty result is passed on as it is. Wrapped, it would become a proxy that looks like
        // a connection closed from the start.
        if (!xNew.is())
            return {};
        return wrap(std::move(aKey), xNew);
    }

    void SAL_CALL setLoginTimeout(sal_Int32 seconds) override
    {
        // The value goes to the driver manager and is not kept here; without a manager the call
        // has no effect, and getLoginTimeout() then reports 0.
        if (const orv::Reference<qdbc::XDriverManager> xManager(manager(), orv::QUERY);
            xManager.is())
            xManager->setLoginTimeout(seconds);
    }
    sal_Int32 SAL_CALL getLoginTimeout() override
    {
        const orv::Reference<qdbc::XDriverManager> xManager(manager(), orv::QUERY);
        return xManager.is() ? xManager->getLoginTimeout() : 0;
    }

    orv::Reference<qdbc::XDriver> SAL_CALL getDriverByURL(const OUString& url) override
    {
        const orv::Reference<qdbc::XDriverAccess> xAccess(manager(), orv::QUERY);
        return xAccess.is() ? xAccess->getDriverByURL(url) : orv::Reference<qdbc::XDriver>();
    }

    OUString SAL_CALL getImplementationName() override { return CONNECTION_POOL_IMPLEMENTATION; }
    bool SAL_CALL supportsService(const OUString& name) override
    {
        return name == CONNECTION_POOL_SERVICE;
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return orv::Sequence<OUString>{OUString(CONNECTION_POOL_SERVICE)};
    }

private:
    orv::Reference<qdbc::XConnection> wrap(PoolKey aKey,
                                           const orv::Reference<qdbc::XConnection>& xConnection)
    {
        // The new proxy starts with no references; the returned Reference takes the first and so
        // owns it.
        return new PooledConnection(m_pIdle, std::move(aKey), xConnection);
    }

    // The office's driver manager, as the service manager makes it.
    orv::Reference<orv::XInterface> manager()
    {
        // The lock is held while the manager is created, so two first callers do not make two. A
        // failed attempt leaves m_xManager empty, and the next call tries again.
        osl::MutexGuard aGuard(m_aMutex);
        if (!m_xManager.is() && m_xContext.is() && m_xContext->getServiceManager().is())
            m_xManager = m_xContext->getServiceManager()->createInstanceWithContext(
                DRIVER_MANAGER_SERVICE, m_xContext);
        return m_xManager;
    }

    osl::Mutex m_aMutex;
    orv::Reference<orv::XComponentContext> m_xContext;
    std::shared_ptr<PooledConnections> m_pIdle;
    orv::Reference<orv::XInterface> m_xManager;
};
} // namespace

orv::Reference<orv::XInterface>
createConnectionPool(const orv::Reference<orv::XComponentContext>& context,
                     const std::shared_ptr<PooledConnections>& idle)
{
    // Going through XDriverManager settles which of the object's XInterface bases is meant.
    return orv::Reference<orv::XInterface>(
        static_cast<qdbc::XDriverManager*>(new ConnectionPool(context, idle)));
}
} // namespace office
