// The MySQL driver against a MariaDB server this test starts: "qdbc:mysql:jdbc:" through the JDBC
// bridge and MariaDB Connector/J, compared row by row and type by type with a plain Java client
// on the same server in the same run, and "qdbc:mysql:odbc:" through the ODBC driver and
// odbc-mariadb, compared with the JDBC path.

#include "mysqltestenv.hxx"

#include <mysql/driver.hxx>

#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>

namespace
{
using namespace odbctest;
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace qdbc = com::tav::quor::qdbc;
using connectivity::mysql::ODriverDelegator;

// The three rows cover different cases. Row 1 holds ordinary values, but its big value
// 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
// would change the digits. Row 2 holds the lowest SMALLINT and BIGINT, negative fractions, a leap
// day, and text with umlauts, Chinese characters, an emoji and quotes. Row 3 sets only the id,
// which leaves every other column NULL.
constexpr const char* FIXTURE =
    "CREATE TABLE kinds (id INTEGER PRIMARY KEY, small SMALLINT, big BIGINT, num DOUBLE, "
    "amount DECIMAL(12,3), txt VARCHAR(100), bin BLOB, day DATE, clock TIME, "
    "stamp DATETIME(2));"
    "INSERT INTO kinds VALUES (1, 7, 9007199254740993, 2.5, 12.345, 'plain', X'00ff10', "
    "'2009-11-16', '12:34:56', '2009-11-16 12:34:56.78');"
    "INSERT INTO kinds VALUES (2, -32768, -9223372036854775808, -1e300, -0.001, "
    "'Grüße 漢字 😀 ''q''', unhex('00ff7f80'), '1999-12-31', '23:59:59', "
    "'2000-02-29 23:59:59');"
    "INSERT INTO kinds (id) VALUES (3);";
// HEX turns the blob into text, so row 1 reads as 00FF10 and can be compared as a string like the
// other columns. ORDER BY fixes the row order, which the comparison of whole dumps depends on.
constexpr const char* QUERY = "SELECT id, small, big, num, amount, txt, HEX(bin) AS binhex, day, "
                              "clock, stamp FROM kinds ORDER BY id";

std::string u8(const rtl::OUString& s)
{
    // The temporary UTF-8 string lives until the end of this statement, long enough for the
    // returned std::string to copy its characters.
    return s.toUtf8().getStr();
}

rtl::OUString ou(const std::string& s)
{
    return rtl::OUString::fromUtf8(s);
}

// As MysqlPeer.dump: a header of label, type and type name per column, then the rows.
std::string dump(const orv::Reference<qdbc::XConnection>& xConnection, const std::string& sql,
                 bool bTypes = true)
{
    orv::Reference<qdbc::XResultSet> xResult =
        xConnection->createStatement()->executeQuery(ou(sql));
    // QUERY_THROW raises an exception when the result set lacks the interface, so the reads below
    // need no null check.
    orv::Reference<qdbc::XRow> xRow(xResult, orv::QUERY_THROW);
    orv::Reference<qdbc::XResultSetMetaData> xMeta =
        orv::Reference<qdbc::XResultSetMetaDataSupplier>(xResult, orv::QUERY_THROW)->getMetaData();
    std::string out;
    const sal_Int32 nColumns = xMeta->getColumnCount();
    for (sal_Int32 i = 1; i <= nColumns; ++i)
    {
        // Column numbers start at 1, and the bar goes before each column but the first, so a line
        // has no trailing separator.
        out += (i > 1 ? "|" : "") + u8(xMeta->getColumnLabel(i));
        if (bTypes)
            out += ":" + std::to_string(xMeta->getColumnType(i)) + ":" +
                   u8(xMeta->getColumnTypeName(i));
    }
    out += "\n";
    while (xResult->next())
    {
        for (sal_Int32 i = 1; i <= nColumns; ++i)
        {
            // The value must be read before wasNull is asked, because wasNull reports on the
            // column read last. Row 3 of the fixture comes out as 3 followed by nine times |NULL.
            std::string v = u8(xRow->getString(i));
            out += (i > 1 ? "|" : "") + (xRow->wasNull() ? std::string("NULL") : v);
        }
        out += "\n";
    }
    return out;
}

std::string valuesOnly(const std::string& sDump)
{
    // Cuts the dump after its first line break, which ends the header. Without a line break, find
    // gives npos, adding 1 wraps it to 0, and the whole text is returned.
    return sDump.substr(sDump.find('\n') + 1);
}

// The server and its fixture table are shared by the tests of this suite, while the component
// context and the driver are made anew for each test. A test that changes the table therefore has
// to put it back.
class MysqlDriver : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_pServer = std::make_unique<MariadbServer>();
        // An empty string means success. A failure is only stored here, and SetUp reports it for
        // each test.
        s_sError = s_pServer->start();
        if (!s_sError.empty())
            return;
        std::string out;
        if (!s_pServer->sql(FIXTURE, &out))
        {
            s_sError = "the fixture could not be made: " + out;
            return;
        }
        // The name given here is the data source that the ODBC test later uses in its URL, so the
        // two must stay the same.
        s_sError = mysqltest::prepareClients(*s_pServer, "qmaria");
    }
    static void TearDownTestSuite() { mysqltest::stopServer(s_pServer); }
    void SetUp() override
    {
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, then
        // with no context and no driver.
        ASSERT_EQ("", s_sError) << "the MariaDB server or the JDBC driver is not usable";
        m_xContext = mysqltest::startOffice();
        m_xDriver = mysqltest::mysqlDriver(m_xContext);
        ASSERT_TRUE(m_xDriver.is());
    }
    void TearDown() override
    {
        // The driver reference is released before the context it was made from is disposed. The
        // check below covers a SetUp that stopped before there was a context.
        m_xDriver.clear();
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }

    std::string hostPart() const
    {
        // Both the bridge and the plain Java client build their URLs from this, so they reach the
        // same database on the port of the running server.
        return "127.0.0.1:" + std::to_string(s_pServer->port()) + "/quordb";
    }

    orv::Reference<qdbc::XConnection> connectJdbc()
    {
        return m_xDriver->connect(
            ou("qdbc:mysql:jdbc:" + hostPart()),
            {beans::PropertyValue(u"user", 0, orv::Any(ou(testUser())),
                                  beans::PropertyState_DIRECT_VALUE),
             beans::PropertyValue(u"password", 0, orv::Any(ou(testPassword())),
                                  beans::PropertyState_DIRECT_VALUE),
             // Debian's Connector/J has no class of the default name.
             beans::PropertyValue(u"JavaDriverClass", 0,
                                  orv::Any(rtl::OUString(u"org.mariadb.jdbc.Driver")),
                                  beans::PropertyState_DIRECT_VALUE),
             beans::PropertyValue(u"CharSet", 0, orv::Any(rtl::OUString(u"utf-8")),
                                  beans::PropertyState_DIRECT_VALUE)});
    }

    static std::unique_ptr<MariadbServer> s_pServer;
    static std::string s_sError;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<qdbc::XDriver> m_xDriver;
};

std::unique_ptr<MariadbServer> MysqlDriver::s_pServer;
std::string MysqlDriver::s_sError;

TEST_F(MysqlDriver, TheJdbcPathReadsWhatThePlainJavaClientReads)
{
    orv::Reference<qdbc::XConnection> xConnection = connectJdbc();
    ASSERT_TRUE(xConnection.is());
    // The connection reports the URL the caller gave, not the jdbc:mysql: form it is rewritten to.
    EXPECT_EQ("qdbc:mysql:jdbc:" + hostPart(), u8(xConnection->getMetaData()->getURL()));
    const std::string sBridge = dump(xConnection, QUERY);
    // The peer's URL spells out the parameters that the CharSet property of connectJdbc adds on
    // the bridge side, so both clients talk to the server with the same encoding settings.
    const std::string sPeer = jdbctest::callJava(
        "MysqlPeer", "dump",
        {"jdbc:mysql://" + hostPart() + "?useUnicode=true&characterEncoding=utf-8", testUser(),
         testPassword(), QUERY});
    EXPECT_EQ(sPeer, sBridge);
    // Equal dumps alone would not show text that both sides garble in the same way, so the
    // expected characters are also checked literally. The doubled quotes of the SQL literal are
    // single ones in the stored value.
    EXPECT_NE(std::string::npos, sBridge.find("Grüße 漢字 😀 'q'")) << sBridge;

    // Written through the bridge, read by the server's own client.
    xConnection->createStatement()->executeUpdate(
        u"INSERT INTO kinds (id, txt) VALUES (4, 'über ''4''')");
    std::string out;
    ASSERT_TRUE(s_pServer->sql("SELECT txt FROM kinds WHERE id = 4", &out)) << out;
    EXPECT_EQ("über '4'\n", out);
    // Removes the added row again, since other tests read the same table.
    xConnection->createStatement()->executeUpdate(u"DELETE FROM kinds WHERE id = 4");
    xConnection->close();
}

TEST_F(MysqlDriver, TheOdbcPathReadsTheSameValues)
{
    orv::Reference<qdbc::XConnection> xOdbc =
        m_xDriver->connect(u"qdbc:mysql:odbc:qmaria",
                           {beans::PropertyValue(u"user", 0, orv::Any(ou(testUser())),
                                                 beans::PropertyState_DIRECT_VALUE),
                            beans::PropertyValue(u"password", 0, orv::Any(ou(testPassword())),
                                                 beans::PropertyState_DIRECT_VALUE)});
    ASSERT_TRUE(xOdbc.is());
    EXPECT_EQ("qdbc:mysql:odbc:qmaria", u8(xOdbc->getMetaData()->getURL()));
    orv::Reference<qdbc::XConnection> xJdbc = connectJdbc();
    ASSERT_TRUE(xJdbc.is());
    // Headers are cut off, so only the values have to agree, not the type numbers or type names of
    // the two paths. The columns num, bin, clock and stamp are not part of this comparison.
    EXPECT_EQ(
        valuesOnly(dump(xJdbc, "SELECT id, small, big, amount, txt, day FROM kinds ORDER BY id")),
        valuesOnly(dump(xOdbc, "SELECT id, small, big, amount, txt, day FROM kinds ORDER BY id")));
    xOdbc->close();
    xJdbc->close();
}

TEST_F(MysqlDriver, TakesItsThreeUrlFormsAndRewritesThem)
{
    struct Case
    {
        const char16_t* pUrl;
        bool bAccepted;
        // Null means that the rewritten URL is not checked for this case.
        const char16_t* pTarget;
    };
    // Accepting and rewriting are separate questions: the mysqlc URL is rewritten although the
    // driver refuses it. The last two cases show that the prefix is case-sensitive and that the
    // colon after jdbc is required.
    const Case CASES[] = {
        {u"qdbc:mysql:jdbc:host:3306/db", true, u"jdbc:mysql://host:3306/db"},
        {u"qdbc:mysql:odbc:source", true, u"qdbc:odbc:source"},
        // No native connector is registered: not taken.
        {u"qdbc:mysql:mysqlc:host/db", false, u"qdbc:mysqlc:host/db"},
        {u"qdbc:mysql:", false, nullptr},
        {u"qdbc:mysql:other:x", false, nullptr},
        {u"QDBC:MYSQL:JDBC:x", false, nullptr},
        {u"qdbc:mysql:jdbc", false, nullptr},
    };
    for (const Case& c : CASES)
    {
        EXPECT_EQ(c.bAccepted, m_xDriver->acceptsURL(c.pUrl)) << u8(c.pUrl);
        if (c.pTarget)
        {
            EXPECT_EQ(rtl::OUString(c.pTarget), ODriverDelegator::targetUrl(c.pUrl));
        }
    }
    // The number of offered properties depends on the kind of URL, and a URL of no known kind
    // yields an empty list instead of an exception.
    EXPECT_EQ(3, m_xDriver->getPropertyInfo(u"qdbc:mysql:jdbc:x", {}).getLength());
    EXPECT_EQ(2, m_xDriver->getPropertyInfo(u"qdbc:mysql:odbc:x", {}).getLength());
    EXPECT_EQ(0, m_xDriver->getPropertyInfo(u"qdbc:mysql:x", {}).getLength());
}

// Works on strings through static functions alone, so it needs neither the fixture class nor a
// running server.
TEST(MysqlUrls, TheCharacterSetGoesIntoJdbcUrlsItsMapKnows)
{
    struct Case
    {
        const char16_t* pUrl;
        const char16_t* pCharSet;
        const char16_t* pResult;
    };
    // The first parameter is joined with a question mark, further ones with an ampersand, as the
    // URL with a=1 shows. The name is found in either case but written as the caller spelled it.
    // Only the UTF-8 cases also get useUnicode, and an unknown or empty name leaves the URL
    // unchanged.
    const Case CASES[] = {
        {u"jdbc:mysql://h/db", u"utf-8",
         u"jdbc:mysql://h/db?useUnicode=true&characterEncoding=utf-8"},
        {u"jdbc:mysql://h/db?a=1", u"UTF-8",
         u"jdbc:mysql://h/db?a=1&useUnicode=true&characterEncoding=UTF-8"},
        {u"jdbc:mysql://h/db", u"iso-8859-1", u"jdbc:mysql://h/db?characterEncoding=iso-8859-1"},
        {u"jdbc:mysql://h/db", u"no-such-set", u"jdbc:mysql://h/db"},
        {u"jdbc:mysql://h/db", u"", u"jdbc:mysql://h/db"},
    };
    for (const Case& c : CASES)
        EXPECT_EQ(u8(c.pResult), u8(ODriverDelegator::withCharSet(c.pUrl, c.pCharSet)))
            << u8(c.pCharSet);
}

TEST(MysqlUrls, EachKindAddsItsSettingsAndKeepsTheCallersDriverClass)
{
    // Joins the names in sequence order, each followed by a space, so a missing, repeated or
    // reordered setting changes the string. The expected texts therefore end in a space.
    auto names = [](const orv::Sequence<beans::PropertyValue>& a)
    {
        std::string s;
        for (const beans::PropertyValue& p : a)
            s += u8(p.Name) + " ";
        return s;
    };
    const orv::Sequence<beans::PropertyValue> aNone;
    EXPECT_EQ("Silent PreventGetVersionColumns IsAutoRetrievingEnabled AutoRetrievingStatement "
              "ParameterNameSubstitution ",
              names(ODriverDelegator::targetProperties(connectivity::mysql::UrlKind::Odbc, aNone,
                                                       u"qdbc:mysql:odbc:x")));
    // The last three settings are common to the three kinds; what comes before them differs. Here
    // it is NewURL, for ODBC it is Silent and PreventGetVersionColumns, and for JDBC the driver
    // class.
    EXPECT_EQ("NewURL IsAutoRetrievingEnabled AutoRetrievingStatement ParameterNameSubstitution ",
              names(ODriverDelegator::targetProperties(connectivity::mysql::UrlKind::Native, aNone,
                                                       u"qdbc:mysql:mysqlc:x")));
    EXPECT_EQ("JavaDriverClass IsAutoRetrievingEnabled AutoRetrievingStatement "
              "ParameterNameSubstitution ",
              names(ODriverDelegator::targetProperties(connectivity::mysql::UrlKind::Jdbc, aNone,
                                                       u"qdbc:mysql:jdbc:x")));
    // With the class supplied by the caller, the list of names is the same as with no properties
    // at all. A default added on top would show up as a second JavaDriverClass.
    const orv::Sequence<beans::PropertyValue> aOwn{
        beans::PropertyValue(u"JavaDriverClass", 0, orv::Any(rtl::OUString(u"my.Driver")),
                             beans::PropertyState_DIRECT_VALUE)};
    EXPECT_EQ("JavaDriverClass IsAutoRetrievingEnabled AutoRetrievingStatement "
              "ParameterNameSubstitution ",
              names(ODriverDelegator::targetProperties(connectivity::mysql::UrlKind::Jdbc, aOwn,
                                                       u"qdbc:mysql:jdbc:x")))
        << "the caller's class is not followed by the default";
}

} // namespace
