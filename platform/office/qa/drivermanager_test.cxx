// The database driver manager: drivers registered for the driver service, chosen by URL.

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
using rtl::OUString;

namespace
{
// What the last connect() received. infoCount starts at -1, so a test can tell "never called" from
// a call with no settings, which gives 0.
struct Calls
{
    OUString driver;
    OUString url;
    sal_Int32 infoCount = -1;
    OUString firstInfo;
};
Calls g_calls;
// Counts the drivers that were really made. createBroken() raises without counting.
int g_created = 0;

// Accepts URLs that start with its prefix; an empty prefix means acceptsURL raises.
class FakeDriver : public cppo::WeakImplHelper<qdbc::XDriver>
{
public:
    explicit FakeDriver(OUString prefix) : m_aPrefix(std::move(prefix)) {}

    orv::Reference<qdbc::XConnection> SAL_CALL
    connect(const OUString& url, const orv::Sequence<beans::PropertyValue>& info) override
    {
        g_calls.driver = m_aPrefix;
        g_calls.url = url;
        g_calls.infoCount = info.getLength();
        g_calls.firstInfo = info.getLength() ? info[0].Name : OUString();
        // The tests ask only which driver was called and with what, so no connection is made. The
        // manager must not take the empty reference for a refusal.
        return {};
    }
    bool SAL_CALL acceptsURL(const OUString& url) override
    {
        // Checked first because each URL starts with the empty string, so without this the driver
        // would accept all of them.
        if (m_aPrefix.isEmpty())
            throw qdbc::SQLException(u"cannot tell", {}, u"HY000", 0, {});
        return url.startsWith(m_aPrefix);
    }
    orv::Sequence<qdbc::DriverPropertyInfo> SAL_CALL
    getPropertyInfo(const OUString&, const orv::Sequence<beans::PropertyValue>&) override
    {
        return {};
    }
    sal_Int32 SAL_CALL getMajorVersion() override { return 1; }
    sal_Int32 SAL_CALL getMinorVersion() override { return 0; }

    OUString m_aPrefix;
};

// One function per prefix: the component factory takes a function that gets only the context, so
// the prefix has to be part of its type.
template <const char16_t* Prefix>
orv::Reference<orv::XInterface> create(const orv::Reference<orv::XComponentContext>&)
{
    ++g_created;
    return static_cast<cppo::OWeakObject*>(new FakeDriver(Prefix));
}
orv::Reference<orv::XInterface> createBroken(const orv::Reference<orv::XComponentContext>&)
{
    // Raises while the manager makes its drivers, so one driver that cannot be created must not
    // spoil the others.
    throw orv::RuntimeException(u"broken driver", {});
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char16_t RAISING_PREFIX[] = u"";
constexpr char16_t ALPHA_PREFIX[] = u"qdbc:alpha:";
constexpr char16_t BETA_PREFIX[] = u"qdbc:beta:";

// Registers four drivers, two of which fail in different ways: one cannot be created, the other
// raises when asked about a URL. The tests then reach the two working ones through the manager,
// which must get past the failures.
class DriverManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_calls = {};
        g_created = 0;
        m_xContext = office::createOfficeContext({});
        orv::Reference<container::XSet> set(m_xContext->getServiceManager(), orv::QUERY_THROW);
        const OUString driverService = u"com.tav.quor.qdbc.Driver";
        auto add = [&](cppo::ComponentFactoryFunc f, const char16_t* name) {
            set->insert(orv::makeAny(cppo::createSingleComponentFactory(f, name, {driverService})));
        };
        // The failing drivers are added before the working ones, and all of them before the
        // manager is created, so each is known when it looks for drivers.
        add(createBroken, u"test.BrokenDriver");
        add(create<RAISING_PREFIX>, u"test.RaisingDriver");
        add(create<ALPHA_PREFIX>, u"test.AlphaDriver");
        add(create<BETA_PREFIX>, u"test.BetaDriver");
        orv::Reference<lang::XMultiServiceFactory> factory(m_xContext->getServiceManager(),
                                                           orv::QUERY_THROW);
        m_xManager.set(factory->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY);
        // Asks the same manager for its second interface, the one that finds a driver without
        // connecting.
        m_xAccess.set(m_xManager, orv::QUERY);
    }
    void TearDown() override
    {
        // Both references go before the context is disposed, as they lead to the same manager.
        m_xManager.clear();
        m_xAccess.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<qdbc::XDriverManager> m_xManager;
    orv::Reference<qdbc::XDriverAccess> m_xAccess;
};
} // namespace

TEST_F(DriverManagerTest, IsABuiltInService)
{
    ASSERT_TRUE(m_xManager.is());
    ASSERT_TRUE(m_xAccess.is());
    orv::Reference<lang::XServiceInfo> info(m_xManager, orv::QUERY);
    ASSERT_TRUE(info.is());
    EXPECT_TRUE(info->supportsService(u"com.tav.quor.qdbc.DriverManager"));
    m_xManager->setLoginTimeout(12);
    EXPECT_EQ(m_xManager->getLoginTimeout(), 12);
}

TEST_F(DriverManagerTest, FindsTheDriverThatAcceptsTheUrl)
{
    struct Case
    {
        const char16_t* url;
        const char16_t* driver; // nullptr: none
    };
    // "qdbc:beta:" is the bare prefix and still matches. The empty URL matches nothing: it is
    // shorter than either working prefix, and the raising driver must not count as accepting it.
    const Case cases[] = {
        {u"qdbc:alpha:/tmp/x", ALPHA_PREFIX},
        {u"qdbc:beta:", BETA_PREFIX},
        {u"qdbc:gamma:/tmp", nullptr},
        {u"", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(OUString(c.url).toUtf8().getStr());
        orv::Reference<qdbc::XDriver> driver = m_xAccess->getDriverByURL(c.url);
        // Fatal, so that the driver is not used below when there is none.
        ASSERT_EQ(driver.is(), c.driver != nullptr);
        if (c.driver)
        {
            // The cast holds because the expected driver is one of this file's own.
            EXPECT_EQ(static_cast<FakeDriver*>(driver.get())->m_aPrefix, OUString(c.driver));
        }
    }
    // Drivers are made once, not per request; the broken one is left out.
    EXPECT_EQ(g_created, 3);
}

TEST_F(DriverManagerTest, ConnectsWithTheInfoOrRaises)
{
    beans::PropertyValue charset;
    charset.Name = u"CharSet";
    charset.Value = orv::makeAny(OUString(u"UTF-8"));
    m_xManager->getConnectionWithInfo(u"qdbc:beta:/data", {charset});
    // The manager has to choose by URL here as well, and pass on both the URL and the settings
    // unchanged.
    EXPECT_EQ(g_calls.driver, OUString(BETA_PREFIX));
    EXPECT_EQ(g_calls.url, OUString(u"qdbc:beta:/data"));
    EXPECT_EQ(g_calls.infoCount, 1);
    EXPECT_EQ(g_calls.firstInfo, OUString(u"CharSet"));

    m_xManager->getConnection(u"qdbc:alpha:");
    EXPECT_EQ(g_calls.driver, OUString(ALPHA_PREFIX));
    // Connecting without settings still reaches the driver, with an empty sequence: the count goes
    // from 1 to 0.
    EXPECT_EQ(g_calls.infoCount, 0);

    try
    {
        m_xManager->getConnection(u"qdbc:none:/x");
        ADD_FAILURE() << "connected";
    }
    catch (const qdbc::SQLException& e)
    {
        // A URL that no driver accepts raises instead of giving an empty reference, and the
        // message names the URL so that the user can see what was asked for.
        EXPECT_EQ(e.SQLState, OUString(u"08001"));
        EXPECT_GE(e.Message.indexOf(u"qdbc:none:/x"), 0);
    }
}
