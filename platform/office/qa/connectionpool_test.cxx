// The connection pool: the driver manager's connections, given back when closed and handed out
// again for the same URL and settings.

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>
#include <rtl/ref.hxx>

#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace connectionpooltest
{
// What the driver's connections went through, in order. The log, the counter and g_connections are
// globals because the factory makes the driver from a plain function that cannot be handed the
// fixture; SetUp resets them for each test.
std::vector<std::string> g_log;
int g_opened = 0;

std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

// A driver connection that names itself in the log by the number it was opened as.
class FakeConnection : public cppo::WeakImplHelper<qdbc::XConnection, lang::XServiceInfo>
{
public:
    // Names follow the order of opening: c1, c2 and so on. As the counter starts at 0 in each
    // test, g_connections[0] is c1 and g_connections[1] is c2.
    FakeConnection() : m_aName("c" + std::to_string(++g_opened)) {}
    const std::string& name() const { return m_aName; }

    // The statement calls answer an empty reference and never raise, so a SQLException from
    // createStatement() on a pooled connection must come from the pool.
    orv::Reference<qdbc::XStatement> SAL_CALL createStatement() override { return {}; }
    orv::Reference<qdbc::XPreparedStatement> SAL_CALL prepareStatement(const OUString&) override
    {
        return {};
    }
    orv::Reference<qdbc::XPreparedStatement> SAL_CALL prepareCall(const OUString&) override
    {
        return {};
    }
    OUString SAL_CALL nativeSQL(const OUString& sql) override
    {
        // Puts the connection's name before the text, as in "c1:x". The pool passes the call on,
        // which lets behind() tell which driver connection is at work.
        return OUString::createFromAscii(m_aName.c_str()) + u":" + sql;
    }
    void SAL_CALL setAutoCommit(bool b) override
    {
        // Logged before the refusal below, so a reset that fails still shows as "autocommit on" in
        // the log, while m_bAutoCommit keeps its old value.
        g_log.push_back(m_aName + (b ? " autocommit on" : " autocommit off"));
        if (m_bRefuseReset && b)
            throw qdbc::SQLException(u"cannot", {}, u"HY000", 0, {});
        m_bAutoCommit = b;
    }
    bool SAL_CALL getAutoCommit() override { return m_bAutoCommit; }
    void SAL_CALL commit() override {}
    void SAL_CALL rollback() override { g_log.push_back(m_aName + " rollback"); }
    bool SAL_CALL isClosed() override { return m_bClosed; }
    orv::Reference<qdbc::XDatabaseMetaData> SAL_CALL getMetaData() override { return {}; }
    void SAL_CALL setReadOnly(bool) override {}
    bool SAL_CALL isReadOnly() override { return false; }
    void SAL_CALL setCatalog(const OUString&) override {}
    OUString SAL_CALL getCatalog() override { return {}; }
    void SAL_CALL setTransactionIsolation(sal_Int32) override {}
    sal_Int32 SAL_CALL getTransactionIsolation() override { return 0; }
    orv::Reference<container::XNameAccess> SAL_CALL getTypeMap() override { return {}; }
    void SAL_CALL setTypeMap(const orv::Reference<container::XNameAccess>&) override {}
    void SAL_CALL close() override
    {
        g_log.push_back(m_aName + " closed");
        m_bClosed = true;
    }

    OUString SAL_CALL getImplementationName() override
    {
        // Answers the connection's own name, so a caller that asks the pooled connection for
        // XServiceInfo can see that the answer came from the driver's.
        return OUString::createFromAscii(m_aName.c_str());
    }
    bool SAL_CALL supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return {}; }

    // Public because a test sets it directly to play a server that ended the connection; close()
    // would also leave a line in the log.
    bool m_bClosed = false;
    bool m_bAutoCommit = true;
    // Makes turning automatic commit back on fail, which is the step the pool needs to reset a
    // connection. Turning it off still works.
    bool m_bRefuseReset = false;

private:
    std::string m_aName;
};

// Holds a reference to each connection opened, so a test can look at one after the pool has let it
// go.
std::vector<rtl::Reference<FakeConnection>> g_connections;

class FakeDriver : public cppo::WeakImplHelper<qdbc::XDriver>
{
public:
    orv::Reference<qdbc::XConnection>
        SAL_CALL connect(const OUString& url, const orv::Sequence<beans::PropertyValue>&) override
    {
        // acceptsURL() still takes such a URL, so the failure comes from connecting and not from
        // the lack of a driver. Nothing is opened or counted.
        if (url.endsWith(u"refused"))
            throw qdbc::SQLException(u"refused", {}, u"08004", 0, {});
        g_connections.push_back(new FakeConnection);
        g_log.push_back(g_connections.back()->name() + " opened for " + utf8(url));
        return g_connections.back().get();
    }
    bool SAL_CALL acceptsURL(const OUString& url) override { return url.startsWith(u"qdbc:fake:"); }
    orv::Sequence<qdbc::DriverPropertyInfo> SAL_CALL
    getPropertyInfo(const OUString&, const orv::Sequence<beans::PropertyValue>&) override
    {
        return {};
    }
    sal_Int32 SAL_CALL getMajorVersion() override { return 1; }
    sal_Int32 SAL_CALL getMinorVersion() override { return 0; }
};

orv::Reference<orv::XInterface> createDriver(const orv::Reference<orv::XComponentContext>&)
{
    // The helper base inherits XInterface along more than one path, so the cast to OWeakObject
    // picks one of them; a direct conversion would be ambiguous.
    return static_cast<cppo::OWeakObject*>(new FakeDriver);
}

beans::PropertyValue setting(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

// Builds a context whose service manager knows the fake driver, then asks it for the pool. The
// tests watch both ends: the pooled connection as its user sees it, and the driver's connection
// through g_connections and g_log.
class ConnectionPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_log.clear();
        g_connections.clear();
        g_opened = 0;
        m_xContext = office::createOfficeContext({});
        orv::Reference<container::XSet> set(m_xContext->getServiceManager(), orv::QUERY_THROW);
        // The driver is registered before the pool is made, so it is there whenever the pool looks
        // for drivers.
        set->insert(orv::makeAny(cppo::createSingleComponentFactory(
            createDriver, u"test.FakeDriver", {OUString(u"com.tav.quor.qdbc.Driver")})));
        m_xPool = pool();
    }
    void TearDown() override
    {
        // The pool and the connections are let go while the context still lives; disposing the
        // context comes last.
        m_xPool.clear();
        g_connections.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    }

    // Asks the factory again on each call, so a test can compare what two requests for the service
    // share. The reference is empty if the service is not there, which the first test checks.
    orv::Reference<qdbc::XDriverManager> pool()
    {
        orv::Reference<lang::XMultiServiceFactory> factory(m_xContext->getServiceManager(),
                                                           orv::QUERY_THROW);
        return orv::Reference<qdbc::XDriverManager>(
            factory->createInstance(u"com.tav.quor.qdbc.ConnectionPool"), orv::QUERY);
    }

    // The driver connection behind a pooled one, by the name it answers with.
    static std::string behind(const orv::Reference<qdbc::XConnection>& x)
    {
        // "c1:x" has its colon at 2, which leaves "c1". Works only on an open pooled connection,
        // since the call has to reach the driver's.
        const std::string s = utf8(x->nativeSQL(u"x"));
        return s.substr(0, s.find(':'));
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<qdbc::XDriverManager> m_xPool;
};
} // namespace connectionpooltest

using namespace connectionpooltest;

TEST_F(ConnectionPoolTest, IsABuiltInServiceThatFindsTheDriversOfTheManager)
{
    ASSERT_TRUE(m_xPool.is());
    const orv::Reference<lang::XServiceInfo> info(m_xPool, orv::QUERY_THROW);
    EXPECT_TRUE(info->supportsService(u"com.tav.quor.qdbc.ConnectionPool"));
    const orv::Reference<qdbc::XDriverAccess> access(m_xPool, orv::QUERY_THROW);
    EXPECT_TRUE(access->getDriverByURL(u"qdbc:fake:a").is());
    EXPECT_FALSE(access->getDriverByURL(u"qdbc:other:a").is());
    try
    {
        m_xPool->getConnection(u"qdbc:other:a");
        ADD_FAILURE() << "no driver takes the URL";
    }
    catch (const qdbc::SQLException& e)
    {
        // No driver took the URL, so this state comes from the pool's side. The 08004 below is the
        // fake driver's own and has to arrive unchanged.
        EXPECT_EQ(utf8(e.SQLState), "08001");
    }
    try
    {
        m_xPool->getConnection(u"qdbc:fake:refused");
        ADD_FAILURE() << "the driver's refusal reaches the caller";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.SQLState), "08004");
    }
}

// A closed connection comes back for the same URL and settings, to whichever pool object asks;
// another URL or other settings get a connection of their own.
TEST_F(ConnectionPoolTest, AClosedConnectionServesTheNextRequestOfItsURLAndSettings)
{
    const orv::Sequence<beans::PropertyValue> aAlice{
        setting(u"user", orv::Any(OUString(u"alice")))};
    const orv::Sequence<beans::PropertyValue> aBob{setting(u"user", orv::Any(OUString(u"bob")))};
    orv::Reference<qdbc::XConnection> x1 = m_xPool->getConnectionWithInfo(u"qdbc:fake:a", aAlice);
    // The same URL and user as x1, but x1 is still open, so a second connection must be opened.
    orv::Reference<qdbc::XConnection> x2 = m_xPool->getConnectionWithInfo(u"qdbc:fake:a", aAlice);
    EXPECT_EQ(behind(x1), "c1");
    EXPECT_EQ(behind(x2), "c2") << "a connection in use is nobody else's";
    const orv::Reference<lang::XServiceInfo> xOwn(x1, orv::QUERY);
    ASSERT_TRUE(xOwn.is()) << "what the driver's connection offers, the pooled one offers";
    EXPECT_EQ(utf8(xOwn->getImplementationName()), "c1");
    x1->close();
    EXPECT_TRUE(x1->isClosed());
    EXPECT_THROW(x1->createStatement(), qdbc::SQLException) << "closed is closed for its user";
    // close() ended only the pooled connection: its user can do nothing more with it, while c1
    // stays open for the next one.
    EXPECT_FALSE(g_connections[0]->m_bClosed) << "the driver's connection waits in the pool";

    const orv::Reference<qdbc::XDriverManager> xOther = pool();
    // c1 was given back through m_xPool and is handed out by another pool reference, so the idle
    // connections do not belong to one reference.
    const orv::Reference<qdbc::XConnection> x3 =
        xOther->getConnectionWithInfo(u"qdbc:fake:a", aAlice);
    EXPECT_EQ(behind(x3), "c1");
    // The URL is the same but the user differs, so c3 is opened. Its reference is a temporary that
    // ends with this statement.
    EXPECT_EQ(behind(m_xPool->getConnectionWithInfo(u"qdbc:fake:a", aBob)), "c3");
    x2->close();
    // c2 is idle by now, but it was opened for another URL and must not be used here.
    EXPECT_EQ(behind(m_xPool->getConnection(u"qdbc:fake:b")), "c4");
    // x3 still holds c1, so the idle c2 serves this request. Six requests have led to four
    // openings in all.
    EXPECT_EQ(behind(m_xPool->getConnectionWithInfo(u"qdbc:fake:a", aAlice)), "c2");
    EXPECT_EQ(g_opened, 4);
}

// A connection given back in a transaction has it rolled back and commits automatically again;
// one the server ended, or that cannot be reset, is never handed out again.
TEST_F(ConnectionPoolTest, ConnectionsComeBackResetOrNotAtAll)
{
    orv::Reference<qdbc::XConnection> x = m_xPool->getConnection(u"qdbc:fake:a");
    x->setAutoCommit(false);
    x->close();
    // The order counts: the rollback comes before automatic commit is turned on, since turning it
    // on first could commit the work that was to be dropped.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c1 opened for qdbc:fake:a", "c1 autocommit off",
                                               "c1 rollback", "c1 autocommit on"}));
    x = m_xPool->getConnection(u"qdbc:fake:a");
    EXPECT_TRUE(x->getAutoCommit());
    x.clear(); // let go without closing: back in the pool all the same
    // c1 is idle in the pool at this point. The next request must notice that it has ended and
    // open c2 instead.
    g_connections[0]->m_bClosed = true;
    x = m_xPool->getConnection(u"qdbc:fake:a");
    EXPECT_EQ(behind(x), "c2") << "an ended connection is let go";

    // Starts the log afresh so that the expected list below holds only what happens to c2.
    g_log.clear();
    g_connections[1]->m_bRefuseReset = true;
    x->setAutoCommit(false);
    // The failed reset does not reach the user as an exception. It shows only in the log, where c2
    // is closed after the refused step and so cannot be handed out again.
    x->close();
    EXPECT_EQ(g_log, (std::vector<std::string>{"c2 autocommit off", "c2 rollback",
                                               "c2 autocommit on", "c2 closed"}));
    EXPECT_EQ(behind(m_xPool->getConnection(u"qdbc:fake:a")), "c3");
}

// Disposing is closing: the listeners hear it once, and a closed connection takes none.
TEST_F(ConnectionPoolTest, DisposingClosesAndTellsTheListenersOnce)
{
    // Counts the calls, so that a second notification would show as 2.
    struct Listener : cppo::WeakImplHelper<lang::XEventListener>
    {
        int n = 0;
        void SAL_CALL disposing(const lang::EventObject&) override { ++n; }
    };
    rtl::Reference<Listener> xListener = new Listener;
    const orv::Reference<qdbc::XConnection> x = m_xPool->getConnection(u"qdbc:fake:a");
    const orv::Reference<lang::XComponent> xComponent(x, orv::QUERY_THROW);
    xComponent->addEventListener(xListener.get());
    xComponent->dispose();
    // Closing after dispose() must do nothing: no exception and no second call to the listener.
    x->close();
    EXPECT_EQ(xListener->n, 1);
    EXPECT_TRUE(x->isClosed());
    // This interface reports the closed state with DisposedException, whereas createStatement() on
    // a closed connection raises SQLException.
    EXPECT_THROW(xComponent->addEventListener(xListener.get()), lang::DisposedException);
}
