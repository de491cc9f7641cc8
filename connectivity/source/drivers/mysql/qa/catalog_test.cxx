// The catalog of MySQL connections against a MariaDB server this test starts: what its
// collections list is what the server's information_schema and SHOW GRANTS say, and what they
// change the server's own client sees. Names hold backticks and quotes throughout.

#include "mysqltestenv.hxx"

#include <mysql/users.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>
#include <com/tav/quor/qdbcx/XAlterTable.hxx>
#include <com/tav/quor/qdbcx/XAlterView.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XGroupsSupplier.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XUser.hxx>
#include <com/tav/quor/qdbcx/XUsersSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <com/tav/quor/util/XRefreshable.hxx>

#include <algorithm>

namespace
{
using namespace odbctest;
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace util = com::tav::quor::util;

// A table whose name holds a backtick, a double and a single quote, and a column likewise.
constexpr const char* FIXTURE =
    "CREATE TABLE `Stock` (id INTEGER PRIMARY KEY, name VARCHAR(20) DEFAULT 'none');"
    "CREATE TABLE `It``s \"q\" 'x'` (`c``1 'a'` INTEGER NOT NULL, ref INTEGER, "
    "PRIMARY KEY (`c``1 'a'`), INDEX `by ref` (ref), "
    "CONSTRAINT `to stock` FOREIGN KEY (ref) REFERENCES `Stock` (id)) ENGINE=InnoDB;"
    "INSERT INTO `Stock` VALUES (1, 'one'), (7, 'seven');"
    "CREATE VIEW `Cheap` AS SELECT id FROM `Stock` WHERE id < 5;";

// Gives the test framework a type it can compare and print. The temporary behind getStr lives
// until the returned string has been built from it.
std::string u8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

// The way back from u8, for names and settings that are put together as byte strings.
rtl::OUString ou(const std::string& s)
{
    return rtl::OUString::fromUtf8(s);
}

beans::PropertyValue value(const char16_t* pName, const orv::Any& rValue)
{
    return beans::PropertyValue(pName, 0, rValue, beans::PropertyState_DIRECT_VALUE);
}

// The sorted names of the collection, only those of one database when a prefix is given: the
// ODBC driver lists every database the user may see, Connector/J the connection's own.
std::string names(const orv::Reference<container::XNameAccess>& xNames, const char* pPrefix = "")
{
    // rfind with start 0 can match only at the very beginning, so this is a test for the prefix.
    // "quordb." keeps "quordb.Stock" and drops "mysql.user"; the empty default prefix keeps all
    // names.
    std::vector<std::string> a;
    for (const rtl::OUString& s : xNames->getElementNames())
        if (u8(s).rfind(pPrefix, 0) == 0)
            a.push_back(u8(s));
    // The collection and the server need not list in the same order, so both sides of a comparison
    // are sorted by bytes, here and in sorted().
    std::sort(a.begin(), a.end());
    std::string sOut;
    // Each name ends with a line end, which gives the shape of a client's answer and lets a search
    // for "name\n" match only where the name ends. An empty collection gives an empty text.
    for (const std::string& s : a)
        sOut += s + "\n";
    return sOut;
}

// The lines of a client's answer, sorted.
std::string sorted(const std::string& sLines)
{
    // getline drops the line ends and the loop below puts one back on each line, so an answer with
    // or without a final line end comes out the same. This also allows two answers to be joined
    // before sorting.
    std::vector<std::string> a;
    std::istringstream in(sLines);
    for (std::string s; std::getline(in, s);)
        a.push_back(s);
    std::sort(a.begin(), a.end());
    std::string sOut;
    for (const std::string& s : a)
        sOut += s + "\n";
    return sOut;
}

orv::Reference<beans::XPropertySet> element(const orv::Reference<container::XNameAccess>& xNames,
                                            const std::string& sName)
{
    // An element without a property set raises here through QUERY_THROW, so callers never go on
    // with a null reference.
    return orv::Reference<beans::XPropertySet>(xNames->getByName(ou(sName)), orv::QUERY_THROW);
}

template <class T> T property(const orv::Reference<beans::XPropertySet>& x, const char16_t* pName)
{
    // The extraction leaves the value untouched when the property holds another type, so a
    // mismatch shows up as 0 or an empty text in the caller's comparison.
    T aValue{};
    x->getPropertyValue(pName) >>= aValue;
    return aValue;
}

// Runs a test body; an exception of the component model fails the test with its message.
template <class F> void showErrors(F f)
{
    // The body is a lambda, so an ASSERT in it leaves only the lambda; it must therefore return
    // nothing.
    try
    {
        f();
    }
    catch (const orv::Exception& e)
    {
        ADD_FAILURE() << "exception: " << u8(e.Message);
    }
}

// Each test runs over the JDBC bridge (Connector/J) and over the ODBC driver (odbc-mariadb).
// Both suites share one server, started by the first and stopped when the program ends: the
// ODBC driver manager reads its configuration once per process, so a second server's data
// source would not be seen.
class MysqlCatalog : public ::testing::TestWithParam<const char*>
{
public:
    // Public because the environment class below is not derived from this fixture and cannot reach
    // the protected server pointer.
    static void stopServer() { mysqltest::stopServer(s_pServer); }

protected:
    static void SetUpTestSuite()
    {
        // Runs once for each of the two suites. The second finds the server pointer set and
        // leaves, keeping the error text of a failed start as well.
        if (s_pServer)
            return;
        s_pServer = std::make_unique<MariadbServer>();
        // Start gives back an error text, empty on success. It is kept and not raised here, so
        // that SetUp can fail each test with the reason.
        s_sError = s_pServer->start();
        if (!s_sError.empty())
            return;
        // Reading mysql.* fills the user collection, CREATE USER lets accounts be added and
        // dropped, and GRANT OPTION on quordb lets the user tests pass table rights on to the
        // account they make.
        std::string out;
        // The catalog's user lists and creates users: the test user may.
        if (!s_pServer->rootSql("GRANT SELECT, UPDATE ON mysql.* TO '" + testUser() +
                                    "'@'%'; GRANT CREATE USER ON *.* TO '" + testUser() +
                                    "'@'%'; GRANT ALL ON quordb.* TO '" + testUser() +
                                    "'@'%' WITH GRANT OPTION;",
                                &out))
        {
            s_sError = "the test user could not be given its rights: " + out;
            return;
        }
        // "qcat" is the data source that url() names for the ODBC path, so the two texts must stay
        // the same.
        s_sError = mysqltest::prepareClients(*s_pServer, "qcat");
    }
    void SetUp() override
    {
        // Checked before the server is used. A fatal failure here skips the test body but not
        // TearDown, which therefore tests its references and the error text again.
        ASSERT_EQ("", s_sError) << "the MariaDB server or the JDBC driver is not usable";
        std::string out;
        // The fixture is made anew for each test, because TearDown drops the whole database. Tests
        // may alter or drop whatever they like in it.
        ASSERT_TRUE(s_pServer->sql(FIXTURE, &out)) << out;
        m_xContext = mysqltest::startOffice();
        m_xDriver = mysqltest::mysqlDriver(m_xContext);
        ASSERT_TRUE(m_xDriver.is());
        m_xDefinitions.set(m_xDriver, orv::QUERY_THROW);
        m_xConnection = m_xDriver->connect(url(), settings());
        ASSERT_TRUE(m_xConnection.is());
        // The driver itself supplies the catalog; the connection it hands out comes from the
        // bridge or the ODBC driver.
        m_xCatalog = m_xDefinitions->getDataDefinitionByConnection(m_xConnection);
        ASSERT_TRUE(m_xCatalog.is());
    }
    void TearDown() override
    {
        // Let go from the inside out: the catalog before its connection is closed, the driver
        // before the component context it came from is disposed.
        m_xCatalog.clear();
        if (m_xConnection.is())
            m_xConnection->close();
        m_xConnection.clear();
        m_xDefinitions.clear();
        m_xDriver.clear();
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        if (s_pServer && s_sError.empty())
        {
            std::string out;
            // Only the database is reset. Accounts live outside it, so a test that makes one has
            // to drop it itself. The test user's rights on quordb.* outlast the drop, since MySQL
            // keeps grants when a database goes.
            s_pServer->rootSql("DROP DATABASE quordb; CREATE DATABASE quordb CHARACTER SET "
                               "utf8mb4;",
                               &out);
        }
    }

    bool isOdbc() const { return std::string(GetParam()) == "odbc"; }
    rtl::OUString url() const
    {
        // The ODBC path names a data source, so the server's address is not in the URL; the JDBC
        // path carries the port of the running server and the database.
        if (isOdbc())
            return u"qdbc:mysql:odbc:qcat";
        return ou("qdbc:mysql:jdbc:127.0.0.1:" + std::to_string(s_pServer->port()) + "/quordb");
    }
    orv::Sequence<beans::PropertyValue> settings() const
    {
        // The user name stays first and the password second in both lists: the test with the plain
        // user overwrites them by position.
        if (isOdbc())
            return {value(u"user", orv::Any(ou(testUser()))),
                    value(u"password", orv::Any(ou(testPassword()))),
                    value(u"IgnoreDriverPrivileges", orv::Any(false))};
        return {value(u"user", orv::Any(ou(testUser()))),
                value(u"password", orv::Any(ou(testPassword()))),
                // Debian's Connector/J has no class of the default name.
                value(u"JavaDriverClass", orv::Any(rtl::OUString(u"org.mariadb.jdbc.Driver"))),
                value(u"CharSet", orv::Any(rtl::OUString(u"utf-8"))),
                // The privileges are the server's, not the bridge's stand-in for them.
                value(u"IgnoreDriverPrivileges", orv::Any(false))};
    }

    // What the server's own client answers, as the test user.
    static std::string server(const std::string& sql)
    {
        // A failed statement is recorded with its text and the test goes on with whatever the
        // client printed.
        std::string out;
        EXPECT_TRUE(s_pServer->sql(sql, &out)) << sql << ": " << out;
        return out;
    }
    static std::string root(const std::string& sql)
    {
        std::string out;
        EXPECT_TRUE(s_pServer->rootSql(sql, &out)) << sql << ": " << out;
        // Without its header line.
        const std::size_t nEnd = out.find('\n');
        // An answer "User\nclerk\n" becomes "clerk\n". One without a line end, such as the empty
        // output of a statement that returns no rows, becomes an empty text.
        return nEnd == std::string::npos ? std::string() : out.substr(nEnd + 1);
    }

    orv::Reference<container::XNameAccess> tables() { return m_xCatalog->getTables(); }
    orv::Reference<container::XNameAccess> views()
    {
        // The catalog is held as a supplier of tables; views and users are reached by asking the
        // same object for its other interfaces.
        return orv::Reference<qdbcx::XViewsSupplier>(m_xCatalog, orv::QUERY_THROW)->getViews();
    }
    orv::Reference<container::XNameAccess> users()
    {
        return orv::Reference<qdbcx::XUsersSupplier>(m_xCatalog, orv::QUERY_THROW)->getUsers();
    }
    orv::Reference<container::XNameAccess> columns(const std::string& sTable)
    {
        // The table is looked up by its composed name on each call, so after a rename the new name
        // has to be passed.
        return orv::Reference<qdbcx::XColumnsSupplier>(element(tables(), sTable), orv::QUERY_THROW)
            ->getColumns();
    }

    // Static, because the server outlives the fixture object, which is built anew for each test,
    // and is shared with the derived suite.
    static std::unique_ptr<MariadbServer> s_pServer;
    static std::string s_sError;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<qdbc::XDriver> m_xDriver;
    orv::Reference<qdbcx::XDataDefinitionSupplier> m_xDefinitions;
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<qdbcx::XTablesSupplier> m_xCatalog;
};

std::unique_ptr<MariadbServer> MysqlCatalog::s_pServer;
std::string MysqlCatalog::s_sError;

// Ends the server after the last test of the program. A suite's own end would be too early, as the
// other suite may still need it. The test framework owns and deletes the registered object.
class StopTheServer : public ::testing::Environment
{
public:
    void TearDown() override { MysqlCatalog::stopServer(); }
};
::testing::Environment* const s_pStopTheServer =
    ::testing::AddGlobalTestEnvironment(new StopTheServer);

TEST_P(MysqlCatalog, ListsWhatInformationSchemaLists)
{
    showErrors(
        [&]
        {
            // The driver holds its catalogs weakly, so the same object can be expected only
            // because m_xCatalog keeps it alive here.
            EXPECT_EQ(m_xCatalog.get(),
                      m_xDefinitions->getDataDefinitionByConnection(m_xConnection).get())
                << "the same catalog while it is alive";
            // A null connection is answered with a null catalog and not with an exception.
            EXPECT_FALSE(m_xDefinitions->getDataDefinitionByConnection(nullptr).is());
            // MySQL's catalog offers no groups, so asking for that interface has to give an empty
            // Any.
            EXPECT_FALSE(orv::Reference<orv::XInterface>(m_xCatalog, orv::QUERY)
                             ->queryInterface(orv::typeOf<qdbcx::XGroupsSupplier>())
                             .hasValue());
            orv::Reference<qdbcx::XTablesSupplier> xByUrl =
                m_xDefinitions->getDataDefinitionByURL(url(), settings());
            ASSERT_TRUE(xByUrl.is());
            EXPECT_NE(m_xCatalog.get(), xByUrl.get()) << "a new connection has its own catalog";
            // "other" is none of the three kinds of URL the driver takes; the refusal comes as an
            // exception, not as a null catalog.
            EXPECT_THROW(m_xDefinitions->getDataDefinitionByURL(u"qdbc:mysql:other:", {}),
                         qdbc::SQLException);

            // Elements are named as the connection composes them: the database is the catalog part.
            EXPECT_EQ(sorted(server("SELECT CONCAT(TABLE_SCHEMA, '.', TABLE_NAME) FROM "
                                    "information_schema.TABLES WHERE TABLE_SCHEMA = 'quordb'")),
                      names(tables(), "quordb."));
            EXPECT_EQ(sorted(server("SELECT CONCAT(TABLE_SCHEMA, '.', TABLE_NAME) FROM "
                                    "information_schema.VIEWS WHERE TABLE_SCHEMA = 'quordb'")),
                      names(views(), "quordb."));
            // The view is in this list too, since the table collection holds views as well as
            // tables.
            for (const char* sTable : {"quordb.Stock", "quordb.Cheap", "quordb.It`s \"q\" 'x'"})
            {
                orv::Reference<beans::XPropertySet> xTable = element(tables(), sTable);
                // 511 is 1 + 2 + 4 and so on up to 256, the nine lowest bits: every privilege bit
                // is set for the user who owns the database's rights.
                EXPECT_EQ(511, property<sal_Int32>(xTable, u"Privileges")) << sTable;
                EXPECT_TRUE(orv::Reference<qdbcx::XRename>(xTable, orv::QUERY).is()) << sTable;
            }
            EXPECT_EQ("VIEW",
                      u8(property<rtl::OUString>(element(tables(), "quordb.Cheap"), u"Type")));
            EXPECT_EQ("TABLE",
                      u8(property<rtl::OUString>(element(tables(), "quordb.Stock"), u"Type")));

            // The view's command is the server's; its catalog comes from its composed name.
            orv::Reference<beans::XPropertySet> xView = element(views(), "quordb.Cheap");
            // The client ends its answer with a line end, which the property does not have, so one
            // is added before comparing.
            EXPECT_EQ(
                server("SELECT VIEW_DEFINITION FROM information_schema.VIEWS WHERE TABLE_NAME = "
                       "'Cheap'"),
                u8(property<rtl::OUString>(xView, u"Command")) + "\n");
            EXPECT_EQ("quordb", u8(property<rtl::OUString>(xView, u"CatalogName")));
            EXPECT_EQ("Cheap", u8(property<rtl::OUString>(xView, u"Name")));
            // The view can be read and dropped but does not offer to have its command altered.
            EXPECT_FALSE(orv::Reference<qdbcx::XAlterView>(xView, orv::QUERY).is());
        });
}

TEST_P(MysqlCatalog, ColumnsKeysAndIndexesAreTheServers)
{
    showErrors(
        [&]
        {
            // The composed name is plain text without any quoting. The SQL texts below need the
            // single quotes doubled, so 'x' turns into ''x'' there.
            const std::string sTable = "quordb.It`s \"q\" 'x'";
            EXPECT_EQ(sorted(server("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE "
                                    "TABLE_NAME = 'It`s \"q\" ''x'''")),
                      names(columns(sTable)));
            // The fixture writes this name as `c``1 'a'`; the doubled backtick is SQL quoting, and
            // the column's real name has one.
            orv::Reference<beans::XPropertySet> xColumn = element(columns(sTable), "c`1 'a'");
            EXPECT_EQ(qdbc::DataType::INTEGER, property<sal_Int32>(xColumn, u"Type"));
            // The column is declared NOT NULL in the fixture, and the metadata has to say so.
            EXPECT_EQ(qdbc::ColumnValue::NO_NULLS, property<sal_Int32>(xColumn, u"IsNullable"));

            // Keys are walked by position because the test does not rely on the name under which a
            // driver lists the primary key.
            orv::Reference<container::XIndexAccess> xKeys(
                orv::Reference<qdbcx::XKeysSupplier>(element(tables(), sTable), orv::QUERY_THROW)
                    ->getKeys(),
                orv::QUERY_THROW);
            std::string sKeys;
            std::vector<std::string> aKeys;
            for (sal_Int32 i = 0; i < xKeys->getCount(); ++i)
            {
                orv::Reference<beans::XPropertySet> xKey(xKeys->getByIndex(i), orv::QUERY_THROW);
                const sal_Int32 nType = property<sal_Int32>(xKey, u"Type");
                // A primary key is written by its kind alone, a foreign key by its name and
                // target. The fixture gives "PRIMARY KEY" and "to stock -> quordb.Stock".
                aKeys.push_back(
                    (nType == qdbcx::KeyType::PRIMARY
                         ? "PRIMARY KEY"
                         : u8(property<rtl::OUString>(xKey, u"Name"))) +
                    (nType == qdbcx::KeyType::FOREIGN
                         ? " -> " + u8(property<rtl::OUString>(xKey, u"ReferencedTable"))
                         : std::string()));
            }
            // Sorted like the server's lines, by bytes: the capital P comes before the small t.
            std::sort(aKeys.begin(), aKeys.end());
            for (const std::string& s : aKeys)
                sKeys += s + "\n";
            // The expected text joins two answers, one for the primary key and one for the foreign
            // key, and sorts them as one list.
            EXPECT_EQ(
                sorted(server("SELECT CONCAT(CONSTRAINT_TYPE, IF(CONSTRAINT_TYPE = 'FOREIGN KEY', "
                              "'', '')) FROM information_schema.TABLE_CONSTRAINTS WHERE "
                              "CONSTRAINT_TYPE = 'PRIMARY KEY' AND TABLE_SCHEMA = 'quordb' AND "
                              "TABLE_NAME = 'It`s \"q\" ''x'''") +
                       server("SELECT CONCAT(CONSTRAINT_NAME, ' -> quordb.', "
                              "REFERENCED_TABLE_NAME) FROM "
                              "information_schema.REFERENTIAL_CONSTRAINTS WHERE "
                              "CONSTRAINT_SCHEMA = 'quordb'")),
                sKeys);

            orv::Reference<container::XNameAccess> xIndexes =
                orv::Reference<qdbcx::XIndexesSupplier>(element(tables(), sTable), orv::QUERY_THROW)
                    ->getIndexes();
            // The statistics hold one row for each column of an index, so DISTINCT brings them
            // down to one line per index. The prefix is put in front by the query, which keeps one
            // comparison for both paths.
            EXPECT_EQ(
                sorted(server(std::string("SELECT DISTINCT CONCAT('") +
                              // The ODBC driver reports no qualifier for an index.
                              (isOdbc() ? "" : "quordb.") +
                              "', INDEX_NAME) FROM "
                              "information_schema.STATISTICS "
                              "WHERE TABLE_SCHEMA = 'quordb' AND TABLE_NAME = 'It`s \"q\" ''x'''")),
                names(xIndexes));

            // Dropping the foreign key goes through MySQL's own clause.
            for (sal_Int32 i = 0; i < xKeys->getCount(); ++i)
                if (property<sal_Int32>(
                        orv::Reference<beans::XPropertySet>(xKeys->getByIndex(i), orv::QUERY_THROW),
                        u"Type") == qdbcx::KeyType::FOREIGN)
                    orv::Reference<qdbcx::XDrop>(xKeys, orv::QUERY_THROW)->dropByIndex(i);
            // The fixture has a single foreign key in the database, so an empty answer shows that
            // the drop reached the server and not just the collection.
            EXPECT_EQ(
                "", server("SELECT CONSTRAINT_NAME FROM information_schema.REFERENTIAL_CONSTRAINTS "
                           "WHERE CONSTRAINT_SCHEMA = 'quordb'"));
        });
}

// Table definitions over both paths: odbc-mariadb names its create parameters by keyword
// ("length", "precision,scale"), Connector/J by the pattern's letters.
class MysqlCatalogDefinitions : public MysqlCatalog
{
};

TEST_P(MysqlCatalogDefinitions, CreatesAltersRenamesAndDropsTables)
{
    showErrors(
        [&]
        {
            // A table is made from the top down: a descriptor from the table collection, then
            // columns and a key put into the descriptor's own collections, and at last the
            // descriptor appended to the tables.
            orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(tables(), orv::QUERY_THROW);
            orv::Reference<beans::XPropertySet> xTable = xFactory->createDataDescriptor();
            // The name goes in unquoted, as New`one "2"; quoting it for the statement is the
            // catalog's work.
            xTable->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"New`one \"2\"")));
            xTable->setPropertyValue(u"CatalogName", orv::Any(rtl::OUString(u"quordb")));
            orv::Reference<qdbcx::XDataDescriptorFactory> xColumnFactory(
                orv::Reference<qdbcx::XColumnsSupplier>(xTable, orv::QUERY_THROW)->getColumns(),
                orv::QUERY_THROW);
            // One row for each column to create. Precision and scale turn DECIMAL with 9 and 2
            // into decimal(9,2) in the server's answer below.
            struct NewColumn
            {
                const char16_t* pName;
                sal_Int32 nType;
                const char16_t* pTypeName;
                sal_Int32 nPrecision;
                sal_Int32 nScale;
                bool bAuto;
            };
            for (const NewColumn& c :
                 {NewColumn{u"n`1", qdbc::DataType::INTEGER, u"INT", 10, 0, true},
                  NewColumn{u"amount", qdbc::DataType::DECIMAL, u"DECIMAL", 9, 2, false}})
            {
                // Each column needs a descriptor of its own, made by the descriptor table's column
                // collection.
                orv::Reference<beans::XPropertySet> xColumn =
                    xColumnFactory->createDataDescriptor();
                xColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(c.pName)));
                xColumn->setPropertyValue(u"Type", orv::Any(c.nType));
                xColumn->setPropertyValue(u"TypeName", orv::Any(rtl::OUString(c.pTypeName)));
                xColumn->setPropertyValue(u"Precision", orv::Any(c.nPrecision));
                xColumn->setPropertyValue(u"Scale", orv::Any(c.nScale));
                xColumn->setPropertyValue(u"IsAutoIncrement", orv::Any(c.bAuto));
                // The table does not exist yet, so this only gathers the column in the table's
                // descriptor; the server hears of it when the table is appended.
                orv::Reference<qdbcx::XAppend>(xColumnFactory, orv::QUERY_THROW)
                    ->appendByDescriptor(xColumn);
            }
            // auto_increment needs a key.
            orv::Reference<qdbcx::XDataDescriptorFactory> xKeyFactory(
                orv::Reference<qdbcx::XKeysSupplier>(xTable, orv::QUERY_THROW)->getKeys(),
                orv::QUERY_THROW);
            orv::Reference<beans::XPropertySet> xKey = xKeyFactory->createDataDescriptor();
            xKey->setPropertyValue(u"Type", orv::Any(qdbcx::KeyType::PRIMARY));
            orv::Reference<qdbcx::XDataDescriptorFactory> xKeyColumns(
                orv::Reference<qdbcx::XColumnsSupplier>(xKey, orv::QUERY_THROW)->getColumns(),
                orv::QUERY_THROW);
            orv::Reference<beans::XPropertySet> xKeyColumn = xKeyColumns->createDataDescriptor();
            // The key refers to its column by name, so this has to repeat the name given in the
            // column list exactly.
            xKeyColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"n`1")));
            orv::Reference<qdbcx::XAppend>(xKeyColumns, orv::QUERY_THROW)
                ->appendByDescriptor(xKeyColumn);
            // The key must be in the descriptor before the table is appended: MySQL refuses a
            // table whose auto_increment column is not a key.
            orv::Reference<qdbcx::XAppend>(xKeyFactory, orv::QUERY_THROW)->appendByDescriptor(xKey);
            // Only here is the table created on the server, with its columns and its key together.
            orv::Reference<qdbcx::XAppend>(tables(), orv::QUERY_THROW)->appendByDescriptor(xTable);

            // odbc-mariadb gives INT no create parameters, so the server's own display width
            // stands; Connector/J asks for "[(M)]" and gets the column's precision.
            const std::string sKey = isOdbc() ? "n`1\tint(11)\tNO\t-\tauto_increment\n"
                                              : "n`1\tint(10)\tNO\t-\tauto_increment\n";
            const std::string sName = "quordb.New`one \"2\"";
            // Five fields for each column, parted by tabs in the client's answer. IFNULL writes
            // "-" where the server has no default at all, as for the key column.
            const std::string sColumns =
                "SELECT COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, "
                "IFNULL(COLUMN_DEFAULT, '-'), EXTRA FROM information_schema.COLUMNS "
                "WHERE TABLE_NAME = 'New`one \"2\"' ORDER BY ORDINAL_POSITION";
            // MariaDB reports the default of a nullable column without one as the text NULL, so it
            // passes IFNULL and is not shown as "-". The last field is empty, which leaves a tab
            // before the line end.
            EXPECT_EQ(sKey + "amount\tdecimal(9,2)\tYES\tNULL\t\n", server(sColumns));

            // Only the name: one CHANGE whose column part carries the new name.
            orv::Reference<qdbcx::XAlterTable> xAlter(element(tables(), sName), orv::QUERY_THROW);
            // The descriptor is made from the existing column and starts with its present values,
            // so only what is set afterwards differs.
            orv::Reference<beans::XPropertySet> xAmount =
                orv::Reference<qdbcx::XDataDescriptorFactory>(element(columns(sName), "amount"),
                                                              orv::QUERY_THROW)
                    ->createDataDescriptor();
            xAmount->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"sum 'it'")));
            // The first argument finds the column by its old name; the new one is in the
            // descriptor.
            xAlter->alterColumnByName(u"amount", xAmount);
            // The type, the nullability and the place after the key column have to survive the
            // rename, since the query orders by position.
            EXPECT_EQ(sKey + "sum 'it'\tdecimal(9,2)\tYES\tNULL\t\n", server(sColumns));

            // The type and the name at once, and a default holding a quote and a backslash.
            xAmount = orv::Reference<qdbcx::XDataDescriptorFactory>(
                          element(columns(sName), "sum 'it'"), orv::QUERY_THROW)
                          ->createDataDescriptor();
            xAmount->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"label")));
            // Type and TypeName are set together, with a length of 30. The scale of 2 that the
            // descriptor took over from the decimal column is put back to 0.
            xAmount->setPropertyValue(u"Type", orv::Any(qdbc::DataType::VARCHAR));
            xAmount->setPropertyValue(u"TypeName", orv::Any(rtl::OUString(u"VARCHAR")));
            xAmount->setPropertyValue(u"Precision", orv::Any(sal_Int32(30)));
            xAmount->setPropertyValue(u"Scale", orv::Any(sal_Int32(0)));
            // The text is it's a\b, eight characters with one backslash. The server's stored
            // literal doubles it, and the client doubles each of those again, so the comparison
            // below expects four.
            xAmount->setPropertyValue(u"DefaultValue", orv::Any(rtl::OUString(u"it's a\\b")));
            xAlter->alterColumnByName(u"sum 'it'", xAmount);
            // The client escapes each backslash of the stored literal once more.
            EXPECT_EQ(sKey + "label\tvarchar(30)\tYES\t'it''s "
                             "a\\\\\\\\b'\t\n",
                      server(sColumns));
            // The row is inserted without values, so label takes its default. HEX gets round the
            // client's escaping: the eight bytes 69 74 27 73 20 61 5C 62 are it's a\b, with 27 for
            // the quote and 5C for the single backslash.
            EXPECT_EQ("6974277320615C62\n",
                      server("INSERT INTO `New``one \"2\"` () VALUES (); SELECT HEX(label) FROM "
                             "`New``one \"2\"`"))
                << "the default is the text given, quote and backslash included";

            // Switching auto-increment off cuts the word from the caller's type name.
            orv::Reference<beans::XPropertySet> xId =
                orv::Reference<qdbcx::XDataDescriptorFactory>(element(columns(sName), "n`1"),
                                                              orv::QUERY_THROW)
                    ->createDataDescriptor();
            // The type name still holds the word while the flag below says no; the flag has to
            // win.
            xId->setPropertyValue(u"TypeName", orv::Any(rtl::OUString(u"INT auto_increment")));
            xId->setPropertyValue(u"IsAutoIncrement", orv::Any(false));
            xAlter->alterColumnByName(u"n`1", xId);
            // The caller's own descriptor is changed by the call. Only the word is cut out, so the
            // blank before it stays.
            EXPECT_EQ("INT ", u8(property<rtl::OUString>(xId, u"TypeName")));
            // The server gives the plain INT its own display width.
            EXPECT_EQ("n`1\tint(11)\tNO\t-\t\n", server(sColumns).substr(0, 18));
            // Switching it on again appends the word to a type name that lacks it.
            xId = orv::Reference<qdbcx::XDataDescriptorFactory>(element(columns(sName), "n`1"),
                                                                orv::QUERY_THROW)
                      ->createDataDescriptor();
            xId->setPropertyValue(u"TypeName", orv::Any(rtl::OUString(u"INT")));
            // Here the flag is set and the type name lacks the word, the reverse of the case
            // above.
            xId->setPropertyValue(u"IsAutoIncrement", orv::Any(true));
            xAlter->alterColumnByName(u"n`1", xId);
            EXPECT_EQ("INT auto_increment", u8(property<rtl::OUString>(xId, u"TypeName")));
            // Only the key column's line is compared. It has 32 characters: 17 up to the last tab,
            // 14 for auto_increment and the line end. Without the word it is 18 long, which is the
            // length cut out above.
            EXPECT_EQ("n`1\tint(11)\tNO\t-\tauto_increment\n", server(sColumns).substr(0, 32));

            // rename takes a composed name like those of the collection, so the database part is
            // repeated to keep the table where it is.
            orv::Reference<qdbcx::XRename>(element(tables(), sName), orv::QUERY_THROW)
                ->rename(u"quordb.Re'named`");
            // The line end in the searched text makes sure that the name ends there. The
            // collection has not been refreshed, so it must have taken over the new name by
            // itself.
            EXPECT_NE(std::string::npos, names(tables()).find("quordb.Re'named`\n"))
                << names(tables());
            EXPECT_EQ("Re'named`\n",
                      server("SELECT TABLE_NAME FROM information_schema.TABLES WHERE "
                             "TABLE_SCHEMA = 'quordb' AND TABLE_NAME LIKE 'Re%'"));

            // The drop uses the new name, which also shows that the collection can find the
            // renamed table by it.
            orv::Reference<qdbcx::XDrop>(tables(), orv::QUERY_THROW)
                ->dropByName(u"quordb.Re'named`");
            EXPECT_EQ(
                "", server("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
                           "'quordb' AND TABLE_NAME LIKE 'Re%'"));
        });
}

TEST_P(MysqlCatalog, ViewsAreMadeAndDroppedInBothCollections)
{
    showErrors(
        [&]
        {
            // The view collection makes the descriptor, and the view needs just a name, a database
            // and a command.
            orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(views(), orv::QUERY_THROW);
            orv::Reference<beans::XPropertySet> xView = xFactory->createDataDescriptor();
            // Holds a backtick and a single quote, so that both kinds of quoting are needed when
            // the view is created.
            xView->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"All `of' it")));
            xView->setPropertyValue(u"CatalogName", orv::Any(rtl::OUString(u"quordb")));
            xView->setPropertyValue(u"Command",
                                    orv::Any(rtl::OUString(u"SELECT name FROM `Stock`")));
            orv::Reference<qdbcx::XAppend>(views(), orv::QUERY_THROW)->appendByDescriptor(xView);
            // Without a refresh, the new view has to appear under its composed name. Compared as a
            // whole, the text also shows that it is listed once.
            EXPECT_EQ("quordb.All `of' it\nquordb.Cheap\n", names(views(), "quordb."))
                << "named as the refresh names views";
            EXPECT_NE(std::string::npos, names(tables()).find("quordb.All `of' it\n"))
                << "the table collection learns of the new view";
            // Reading through the view shows that the command arrived whole. In SQL the backtick
            // of the name is doubled; ORDER BY fixes the order of the two rows.
            EXPECT_EQ("one\nseven\n", server("SELECT * FROM `All ``of' it` ORDER BY 1"));

            // The view is dropped as a table here, and the other view through the view collection
            // below, so both ways are covered.
            orv::Reference<qdbcx::XDrop>(tables(), orv::QUERY_THROW)
                ->dropByName(u"quordb.All `of' it");
            EXPECT_EQ("quordb.Cheap\n", names(views(), "quordb."))
                << "dropped from the view collection too";
            orv::Reference<qdbcx::XDrop>(views(), orv::QUERY_THROW)->dropByName(u"quordb.Cheap");
            // After a drop through the view collection the table collection is read again before
            // it is asked, so the last check rests on the server's state.
            orv::Reference<util::XRefreshable>(tables(), orv::QUERY_THROW)->refresh();
            EXPECT_EQ("", server("SELECT TABLE_NAME FROM information_schema.VIEWS WHERE "
                                 "TABLE_SCHEMA = 'quordb'"));
            EXPECT_EQ(std::string::npos, names(tables()).find("Cheap"));
        });
}

TEST_P(MysqlCatalog, UsersArePrivilegedAndChangedAsShowGrantsTells)
{
    showErrors(
        [&]
        {
            const rtl::OUString aName(u"cl`erk 'q'");
            // Found again in the grants as the client quotes it.
            const std::string sAccount = "`cl``erk 'q'`@`%`";
            // mysql.user has a row for each name and host, while the collection lists a name once;
            // GROUP BY folds the rows of the same name together.
            EXPECT_EQ(sorted(root("SELECT User FROM mysql.user GROUP BY User")), names(users()));

            orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(users(), orv::QUERY_THROW);
            orv::Reference<beans::XPropertySet> xUser = xFactory->createDataDescriptor();
            xUser->setPropertyValue(u"Name", orv::Any(aName));
            // The password is pa's\s, with one backslash. Both special characters have to be
            // escaped in the statement that makes the account.
            xUser->setPropertyValue(u"Password", orv::Any(rtl::OUString(u"pa's\\s")));
            orv::Reference<qdbcx::XAppend>(users(), orv::QUERY_THROW)->appendByDescriptor(xUser);
            EXPECT_TRUE(users()->hasByName(aName));
            // No host was given, so the account is made for any host, which the server writes as
            // %.
            EXPECT_EQ("cl`erk 'q'\t%\n",
                      root("SELECT User, Host FROM mysql.user WHERE User LIKE 'cl%'"));
            // The password is the one given, quote and backslash included: the plain client logs
            // in.
            const std::string sPeerUrl =
                "jdbc:mysql://127.0.0.1:" + std::to_string(s_pServer->port()) + "/";
            // A login by a separate client proves more than the stored hash: it fails if the
            // escaping changed a single character of the password.
            const std::string sLogin =
                jdbctest::callJava("MysqlPeer", "dump",
                                   {sPeerUrl, u8(aName), "pa's\\s", "SELECT CURRENT_USER() AS u"});
            // CURRENT_USER names the account the server matched. The line ends on both sides make
            // the search match a whole line.
            EXPECT_NE(std::string::npos, sLogin.find("\ncl`erk 'q'@%\n")) << sLogin;

            orv::Reference<qdbcx::XUser> xClerk(users()->getByName(aName), orv::QUERY_THROW);
            using namespace qdbcx::Privilege;
            xClerk->grantPrivileges(u"quordb.Stock", 0, SELECT | INSERT);
            // The names come in the server's own order, which need not be the order in which the
            // driver writes them in its statement.
            EXPECT_NE(std::string::npos, root("SHOW GRANTS FOR " + sAccount)
                                             .find("GRANT SELECT, INSERT ON `quordb`.`Stock`"))
                << root("SHOW GRANTS FOR " + sAccount);
            // Read back through the connection, the grant must give exactly the two bits that were
            // asked for and no others.
            EXPECT_EQ(SELECT | INSERT, xClerk->getPrivileges(u"quordb.Stock", 0));
            // The rights were granted without the option to pass them on, so none is grantable.
            EXPECT_EQ(0, xClerk->getGrantablePrivileges(u"quordb.Stock", 0));
            EXPECT_EQ(0, xClerk->getPrivileges(u"quordb.Stock", 3))
                << "an unknown kind asks nothing";
            EXPECT_EQ(0, xClerk->getPrivileges(u"quordb.Stock", -1));
            xClerk->grantPrivileges(u"quordb.Stock", 0,
                                    READ | CREATE | DROP); // no names: nothing sent
            // Takes back one of the two rights; the checks below make sure that the other one
            // stays, on the server and in the driver's answer.
            xClerk->revokePrivileges(u"quordb.Stock", 0, INSERT);
            EXPECT_NE(std::string::npos,
                      root("SHOW GRANTS FOR " + sAccount).find("GRANT SELECT ON `quordb`.`Stock`"));
            EXPECT_EQ(SELECT, xClerk->getPrivileges(u"quordb.Stock", 0));
            // Granting and revoking are refused for these other kinds with an exception, whereas
            // asking for the privileges of an unknown kind just gives 0.
            EXPECT_THROW(xClerk->grantPrivileges(u"quordb.Cheap", 1, SELECT), qdbc::SQLException);
            EXPECT_THROW(xClerk->revokePrivileges(u"quordb.Stock", 2, SELECT), qdbc::SQLException);

            // A new password holding a quote; the old one is not asked for.
            xClerk->changePassword(u"", u"n'ew");
            // The server's own hash of n'ew is compared with the one stored for the account. A
            // quote that was stored doubled, or a backslash added to it, would give another hash.
            EXPECT_EQ(root("SELECT PASSWORD('n''ew')"),
                      root("SELECT authentication_string FROM mysql.user WHERE User LIKE 'cl%'"));

            orv::Reference<qdbcx::XDrop>(users(), orv::QUERY_THROW)->dropByName(aName);
            // Accounts outlive the reset in TearDown, so this drop also leaves the server clean
            // for the next run of the test over the other path.
            EXPECT_EQ("", root("SELECT User FROM mysql.user WHERE User LIKE 'cl%'"));
            // The name has to be missing from a list read anew, not just taken out of the one in
            // memory.
            orv::Reference<util::XRefreshable>(users(), orv::QUERY_THROW)->refresh();
            EXPECT_FALSE(users()->hasByName(aName));
        });
}

TEST_P(MysqlCatalog, AUserListTheServerRefusesMakesNoUserCollection)
{
    // The account may do everything in quordb but nothing in mysql.*, so it can connect while the
    // query for the user list is refused.
    root("CREATE USER 'plain'@'%' IDENTIFIED BY 'pl''ain'; GRANT ALL ON quordb.* TO "
         "'plain'@'%';");
    orv::Sequence<beans::PropertyValue> aSettings = settings();
    // Positions 0 and 1 are the user name and the password in the settings of both paths; the
    // remaining settings stay as they are.
    aSettings.getArray()[0].Value <<= rtl::OUString(u"plain");
    aSettings.getArray()[1].Value <<= rtl::OUString(u"pl'ain");
    orv::Reference<qdbc::XConnection> xPlain = m_xDriver->connect(url(), aSettings);
    ASSERT_TRUE(xPlain.is());
    orv::Reference<qdbcx::XUsersSupplier> xUsers(
        m_xDefinitions->getDataDefinitionByConnection(xPlain), orv::QUERY_THROW);
    // Stays null if getUsers raises, so one check after the try block covers both ways of being
    // refused.
    orv::Reference<container::XNameAccess> xNames;
    try
    {
        xNames = xUsers->getUsers();
    }
    catch (const qdbc::SQLException& e)
    {
        // An exception is accepted only when it carries the server's refusal; another error would
        // fail here.
        EXPECT_NE(-1, e.Message.indexOf(u"denied")) << u8(e.Message);
    }
    EXPECT_FALSE(xNames.is()) << "mysql.user is not the plain user's to read";
    xPlain->close();
    // Dropped by hand, because TearDown resets the database only and the second path creates the
    // same account again.
    root("DROP USER 'plain'@'%'");
}

TEST_P(MysqlCatalog, AUserWithoutPasswordIsTheServersToRefuse)
{
    // Without a password the server makes no user through GRANT: the error is the caller's.
    orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(users(), orv::QUERY_THROW);
    orv::Reference<beans::XPropertySet> xUser = xFactory->createDataDescriptor();
    // Only the name is set; the password is left as the descriptor starts out.
    xUser->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"nopass")));
    EXPECT_THROW(
        orv::Reference<qdbcx::XAppend>(users(), orv::QUERY_THROW)->appendByDescriptor(xUser),
        qdbc::SQLException);
    // The refusal must also leave no half-made account behind.
    EXPECT_EQ("", root("SELECT User FROM mysql.user WHERE User = 'nopass'"));
}

// The generator makes the path part of the test name, so a run can be narrowed to "jdbc" or "odbc"
// by a filter.
INSTANTIATE_TEST_SUITE_P(Paths, MysqlCatalog, ::testing::Values("jdbc", "odbc"),
                         [](const ::testing::TestParamInfo<const char*>& r)
                         { return std::string(r.param); });

// A derived fixture is a suite of its own and does not inherit the values above, so without this
// its tests would not run.
INSTANTIATE_TEST_SUITE_P(Paths, MysqlCatalogDefinitions, ::testing::Values("jdbc", "odbc"),
                         [](const ::testing::TestParamInfo<const char*>& r)
                         { return std::string(r.param); });

// Static functions only: this test needs neither the fixture nor the server.
TEST(MysqlUsers, PrivilegeNamesAndGrantees)
{
    using connectivity::mysql::OMySQLUser;
    // Nine bits give six names, because 16, 32 and 256 have none: 511 - 304 = 207 is the sum of
    // the six that do. The order of the names is the function's own.
    EXPECT_EQ("INSERT,DELETE,UPDATE,ALTER,SELECT,REFERENCES",
              u8(OMySQLUser::privilegesToText(511)));
    EXPECT_EQ("INSERT,SELECT", u8(OMySQLUser::privilegesToText(3)));
    // Bits without a name give an empty text, which is how a caller can tell that there is nothing
    // to grant.
    EXPECT_EQ("", u8(OMySQLUser::privilegesToText(16 | 32 | 256)));
    struct Case
    {
        const char16_t* pGrantee;
        bool bMatch;
    };
    // The name is compared without regard to case and the host is ignored. A longer name does not
    // match, nor does a name with a host but no quotes, nor an empty grantee.
    const Case CASES[] = {{u"clerk", true},         {u"CLERK", true},
                          {u"'Clerk'@'%'", true},   {u"'clerk'@'localhost'", true},
                          {u"'clerks'@'%'", false}, {u"'o'clerk'@'%'", false},
                          {u"clerk@%", false},      {u"", false}};
    for (const Case& c : CASES)
        EXPECT_EQ(c.bMatch, OMySQLUser::isGrantee(c.pGrantee, u"clerk")) << u8(c.pGrantee);
    // The server does not double a quote inside the name, so the name runs to the quote before the
    // @ sign. Stopping at the first quote after the opening one would give just o.
    EXPECT_TRUE(OMySQLUser::isGrantee(u"'o'clerk'@'%'", u"o'clerk"));
}

} // namespace
