// The row set over the real drivers, reached from data sources as the office reaches them:
// dBASE files written by python-dbf, delimited text, SQLite (written by sqlite3) and a MariaDB
// server the test starts, both through the ODBC driver. Rows are paged, sorted and filtered
// through the composer; edits are saved and read back with dbfread.
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/rowset.hxx>

#include <guikit/window.hxx>
#include <office/bootstrap.hxx>
#include <shapekit/gridctrl.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdb/XSingleSelectQueryAnalyzer.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/SQLWarning.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/container/XChild.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/NoSupportException.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/qdb/tools/XConnectionTools.hxx>
#include <com/tav/quor/qdb/tools/XObjectNames.hxx>
#include <com/tav/quor/qdbc/XWarningsSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbc/XRowSetListener.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>
#include <com/tav/quor/qdbcx/XRowLocate.hxx>
#include <com/tav/quor/qdb/XResultSetAccess.hxx>
#include <com/tav/quor/qdb/RowChangeAction.hxx>
#include <com/tav/quor/qdb/RowChangeEvent.hxx>
#include <com/tav/quor/qdb/XRowSetApproveListener.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/form/DatabaseParameterEvent.hxx>
#include <com/tav/quor/form/XDatabaseParameterListener.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <osl/file.h>

#include <gtest/gtest.h>

#include "odbcservers.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
namespace rowsettest
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdb = com::tav::quor::qdb;
namespace qdbcx = com::tav::quor::qdbcx;
namespace form = com::tav::quor::form;
using dataaccess::CommandType;
using dataaccess::DataSourceSettings;
using dataaccess::ORowSet;
using quortest::run;

// Absolute paths, so the tests do not depend on PATH. SetUpTestSuite checks that the driver
// library is there; where a tool's run fails, the message of the check names what to install.
const char* const PYTHON = "/usr/bin/python3";
const char* const SQLITE = "/usr/bin/sqlite3";
const char* const ODBC_DRIVER = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}
rtl::OUString ou(const std::string& s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
}
// The osl function is a C interface. It takes the string data of the system path and puts the
// result into url's own data pointer, which url then owns and releases.
rtl::OUString fileUrlOf(const std::string& systemPath)
{
    rtl::OUString url;
    rtl::OUString system = ou(systemPath);
    osl_getFileURLFromSystemPath(system.pData, &url.pData);
    return url;
}
// The stream is a temporary, so the file is flushed and closed when the statement ends and the
// driver can open it right after. Binary mode keeps the line ends as given, and trunc replaces a
// file that is already there.
void writeFile(const std::string& file, const std::string& contents)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
}

// SQLite's and MariaDB's drivers in the process's ODBC configuration (unixODBC reads where it is
// once a process), where the tests add their data sources.
void useOdbcDrivers()
{
    odbctest::OdbcConfig config;
    config.addDriver("SQLite3", ODBC_DRIVER);
    config.drivers += odbctest::serverOdbcDriverSections();
    // Written only once both drivers are in the configuration.
    config.writeForProcess();
}
// The source's name is what stands after "qdbc:odbc:" in the URL. SetUp puts the case number into
// it, so a case cannot reach the database of an earlier one through a name they share.
void addOdbcSource(const std::string& name, const std::string& driver,
                   const odbctest::OdbcSettings& settings)
{
    odbctest::OdbcConfig config;
    config.addSource(name, driver, settings);
    config.writeForProcess();
}

// Writes one letter for each event, "m" for a cursor move, "c" for a changed row and "S" for a new
// set of rows. One string then checks kind, number and order of the events together.
class Recorder : public cppo::WeakImplHelper<qdbc::XRowSetListener>
{
public:
    void cursorMoved(const lang::EventObject&) override { m_aEvents += "m"; }
    void rowChanged(const lang::EventObject&) override { m_aEvents += "c"; }
    void rowSetChanged(const lang::EventObject&) override { m_aEvents += "S"; }
    void disposing(const lang::EventObject&) override {}
    std::string take()
    {
        // Swapping with an empty string hands out the log and clears it, so the next call gives
        // only what happened since this one.
        std::string s;
        s.swap(m_aEvents);
        return s;
    }

private:
    std::string m_aEvents;
};

// Each property change as "Name=value" (strings, numbers and flags), for any name.
class PropertyRecorder : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    void propertyChange(const beans::PropertyChangeEvent& e) override
    {
        rtl::OUString sText;
        bool bFlag = false;
        sal_Int32 nNumber = 0;
        // The first extraction that succeeds decides the text. The flag is tried before the
        // number, so a boolean shows as true or false, and a value of another kind, or none, shows
        // as "?".
        std::string sValue = (e.NewValue >>= sText)     ? utf8(sText)
                             : (e.NewValue >>= bFlag)   ? (bFlag ? "true" : "false")
                             : (e.NewValue >>= nNumber) ? std::to_string(nNumber)
                                                        : "?";
        m_aChanges.push_back(utf8(e.PropertyName) + "=" + sValue);
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<std::string> take()
    {
        // As in Recorder, taking the log empties it, so a test can look at each step by itself.
        std::vector<std::string> v;
        v.swap(m_aChanges);
        return v;
    }

private:
    std::vector<std::string> m_aChanges;
};

// The driver's connection, except that a SELECT prepared while armed fails as a lost
// connection does: the rows cannot be read again after a write.
class FailingConnection : public cppo::WeakImplHelper<qdbc::XConnection>
{
public:
    explicit FailingConnection(const orv::Reference<qdbc::XConnection>& xInner) : m_xInner(xInner)
    {
    }
    // Arms one failure only. It has to be called right before the write that is tested, since any
    // SELECT prepared in between would use it up.
    void failNextSelect() { m_bArmed = true; }

    orv::Reference<qdbc::XPreparedStatement> prepareStatement(const rtl::OUString& rSql) override
    {
        // Only a SELECT is stopped. An INSERT or DELETE prepared while armed goes through and
        // leaves the connection armed, so the write succeeds and the reading after it fails.
        if (m_bArmed && rSql.startsWithIgnoreAsciiCase(u"SELECT"))
        {
            // Disarmed before the throw, so the next SELECT works again and the test can execute
            // the row set once more on the same connection.
            m_bArmed = false;
            throw qdbc::SQLException(u"Communication link failure", *this, u"08S01", 2013,
                                     orv::Any());
        }
        return m_xInner->prepareStatement(rSql);
    }
    void close() override { m_xInner->close(); }
    // Passed on without looking at the flag: only prepared statements can be made to fail.
    orv::Reference<qdbc::XStatement> createStatement() override
    {
        return m_xInner->createStatement();
    }
    orv::Reference<qdbc::XPreparedStatement> prepareCall(const rtl::OUString& rSql) override
    {
        return m_xInner->prepareCall(rSql);
    }
    rtl::OUString nativeSQL(const rtl::OUString& rSql) override
    {
        return m_xInner->nativeSQL(rSql);
    }
    void setAutoCommit(bool b) override { m_xInner->setAutoCommit(b); }
    bool getAutoCommit() override { return m_xInner->getAutoCommit(); }
    void commit() override { m_xInner->commit(); }
    void rollback() override { m_xInner->rollback(); }
    bool isClosed() override { return m_xInner->isClosed(); }
    orv::Reference<qdbc::XDatabaseMetaData> getMetaData() override
    {
        return m_xInner->getMetaData();
    }
    void setReadOnly(bool b) override { m_xInner->setReadOnly(b); }
    bool isReadOnly() override { return m_xInner->isReadOnly(); }
    void setCatalog(const rtl::OUString& r) override { m_xInner->setCatalog(r); }
    rtl::OUString getCatalog() override { return m_xInner->getCatalog(); }
    void setTransactionIsolation(sal_Int32 n) override { m_xInner->setTransactionIsolation(n); }
    sal_Int32 getTransactionIsolation() override { return m_xInner->getTransactionIsolation(); }
    orv::Reference<com::tav::quor::container::XNameAccess> getTypeMap() override
    {
        return m_xInner->getTypeMap();
    }
    void setTypeMap(const orv::Reference<com::tav::quor::container::XNameAccess>& x) override
    {
        m_xInner->setTypeMap(x);
    }

private:
    orv::Reference<qdbc::XConnection> m_xInner;
    bool m_bArmed = false;
};

// The parameter of the fixture. Both MariaDB values use the same server and tables and differ only
// in how the ODBC source is set up.
enum class Backend
{
    DBASE,
    FLAT,
    SQLITE_ODBC,
    MARIADB,
    MARIADB_FORWARD
};

// The names go into the case's folder and, through caseName, into the name of the test. The switch
// has no default, so a compiler can warn when a new backend is missing here.
const char* nameOf(Backend e)
{
    switch (e)
    {
    case Backend::DBASE:
        return "dbase";
    case Backend::FLAT:
        return "flat";
    case Backend::SQLITE_ODBC:
        return "sqlite-odbc";
    case Backend::MARIADB:
        return "mariadb";
    case Backend::MARIADB_FORWARD:
        return "mariadb-forward";
    }
    return "?";
}

// A table whose key is two columns, named in the other order than they stand.
const std::string PAIRS_SQL =
    "CREATE TABLE pairs (A INTEGER, B INTEGER, V VARCHAR(5), PRIMARY KEY (B, A));"
    "INSERT INTO pairs VALUES (1, 1, 'x'), (1, 2, 'y'), (2, 1, 'z');";

// Every backend holds the table "fruit" (ID, NAME, QTY) with the same four rows, written by
// the database's own tools.
class RowSetTest : public ::testing::TestWithParam<Backend>
{
protected:
    // Runs once for each test suite, and so again for every suite derived from this fixture. The
    // statics are shared by all of them, and TearDownTestSuite clears the folder and the context
    // so that the next suite can set up its own.
    static void SetUpTestSuite()
    {
        s_pTempDir = std::make_unique<quortest::TempDir>("dataaccess");
        s_sDir = s_pTempDir->path().string();
        ASSERT_TRUE(std::filesystem::exists(ODBC_DRIVER))
            << "the SQLite ODBC driver (libsqliteodbc) is not installed";
        // Comes before the context is made and a driver is loaded, because the place of the ODBC
        // configuration is read once in a process and cannot be moved later.
        useOdbcDrivers();
        office::OfficeSetup setup;
        for (const char16_t* p : {u"libdbasedrv.so", u"libflatdrv.so", u"libodbcdrv.so"})
            setup.components.push_back(rtl::OUString(p));
        // The configuration where database documents are registered by name.
        std::filesystem::create_directories(s_sDir + "/config/defaults");
        // Copied into the temporary folder, so that names registered by the tests go into a
        // configuration that belongs to this suite.
        std::filesystem::copy_file(DATAACCESS_DEFAULTS_QCD,
                                   s_sDir + "/config/defaults/org.lumivex.Office.DataAccess.qcd");
        setup.configuration = ou(s_sDir + "/config");
        s_xContext = office::createOfficeContext(setup);
    }
    // The server is stopped and the context disposed before the temporary folder goes, since the
    // configuration and the databases lie in it. The server pointer is null where no case needed
    // it, and the context is empty where SetUpTestSuite stopped at a failed check.
    static void TearDownTestSuite()
    {
        if (s_pMaria)
            s_pMaria->stop();
        s_pMaria.reset();
        if (s_xContext.is())
            orv::Reference<lang::XComponent>(s_xContext, orv::QUERY)->dispose();
        s_xContext.clear();
        s_pTempDir.reset();
    }

    void SetUp() override
    {
        // The counter goes up for each case, so the first dBASE case of a run might get "dbase1"
        // and no two cases share a folder.
        m_sDir = s_sDir + "/" + nameOf(GetParam()) + std::to_string(++s_nCase);
        std::filesystem::create_directories(m_sDir);
        switch (GetParam())
        {
        // Writes the dBASE file with python-dbf and not with the driver under test. QTY is five
        // digits wide, which the test of a refused save relies on, and None leaves the third
        // quantity without a value.
        case Backend::DBASE:
            ASSERT_EQ(run({PYTHON, "-c",
                           "import dbf, sys\n"
                           "t = dbf.Table(sys.argv[1] + '/fruit.dbf',"
                           " 'ID N(5,0); NAME C(20); QTY N(5,0)', dbf_type='db3')\n"
                           "t.open(dbf.READ_WRITE)\n"
                           "for r in [(1, 'pear', 3), (2, 'apple', 5), (3, 'plum', None),"
                           " (4, 'fig', 8)]: t.append(r)\n"
                           "t.close()\n",
                           m_sDir}),
                      0)
                << "install python3-dbf";
            m_aSettings.URL = u"qdbc:dbase:" + fileUrlOf(m_sDir);
            break;
        // The third row ends right after its separator, and this empty field is what has to come
        // back as NULL.
        case Backend::FLAT:
            writeFile(m_sDir + "/fruit.csv",
                      "ID;NAME;QTY\n1;pear;3\n2;apple;5\n3;plum;\n4;fig;8\n");
            m_aSettings.URL = u"qdbc:flat:" + fileUrlOf(m_sDir);
            {
                // Tells the driver which files are tables: with "csv" the file fruit.csv is the
                // table fruit.
                beans::PropertyValue aExtension;
                aExtension.Name = u"Extension";
                aExtension.Value <<= rtl::OUString(u"csv");
                m_aSettings.Info.push_back(aExtension);
            }
            break;
        case Backend::SQLITE_ODBC:
        {
            // The database is made by the sqlite3 tool. CREATE TABLE ... AS SELECT copies the rows
            // but not the primary key, so nokey holds the same data without a key to find a row
            // by.
            const std::string db = m_sDir + "/data.db";
            ASSERT_EQ(run({SQLITE, db,
                           "CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME VARCHAR(20) NOT "
                           "NULL, QTY INTEGER);"
                           "INSERT INTO fruit VALUES (1, 'pear', 3), (2, 'apple', 5),"
                           " (3, 'plum', NULL), (4, 'fig', 8);"
                           "CREATE TABLE nokey AS SELECT * FROM fruit;" +
                               PAIRS_SQL}),
                      0)
                << "install sqlite3";
            // The source is named by the case number, as the folder is, and points to the database
            // in that folder.
            const std::string dsn = "fruit" + std::to_string(s_nCase);
            addOdbcSource(dsn, "SQLite3", {{"Database", db}});
            m_aSettings.URL = ou("qdbc:odbc:" + dsn);
            break;
        }
        case Backend::MARIADB:
        case Backend::MARIADB_FORWARD:
        {
            // Started once, for the first case that needs it.
            if (!s_pMaria)
            {
                // The server and the result of its start are kept for the cases that follow. A
                // start that failed is not tried again: the pointer is set, and the check on
                // s_sMariaError fails each later case with the same message.
                s_pMaria = std::make_unique<odbctest::MariadbServer>();
                s_sMariaError = s_pMaria->start();
            }
            ASSERT_EQ(s_sMariaError, "") << "the MariaDB server could not start";
            ASSERT_TRUE(
                std::filesystem::exists(std::string(odbctest::odbcDriverDir()) + "/libmaodbc.so"))
                << "install odbc-mariadb";
            std::string out;
            // All cases of the suite share one server, so the tables are dropped and made again
            // each time. Edits of an earlier case do not reach this one.
            ASSERT_TRUE(s_pMaria->sql(
                "DROP TABLE IF EXISTS fruit, nokey; CREATE TABLE fruit (ID INTEGER PRIMARY KEY, "
                "NAME VARCHAR(20) NOT NULL, QTY INTEGER); INSERT INTO fruit VALUES (1, 'pear', "
                "3), (2, 'apple', 5), (3, 'plum', NULL), (4, 'fig', 8); CREATE TABLE nokey AS "
                "SELECT * FROM fruit; DROP TABLE IF EXISTS pairs;" +
                    PAIRS_SQL,
                &out))
                << out;
            // Connector/ODBC gives the forward source forward-only cursors whatever a
            // statement asks, and the other one read-only cursors.
            const std::string dsn = "maria" + std::to_string(s_nCase);
            // Logs in as the test user. The one setting added below is what makes the two MariaDB
            // backends differ.
            odbctest::OdbcSettings settings =
                odbctest::mariadbSettings(s_pMaria->port(), {{"User", odbctest::testUser()},
                                                             {"PWD", odbctest::testPassword()}});
            if (GetParam() == Backend::MARIADB_FORWARD)
                settings.emplace_back("FORWARDONLY", "1");
            addOdbcSource(dsn, "MariaDB", settings);
            m_aSettings.URL = ou("qdbc:odbc:" + dsn);
            break;
        }
        }
        m_xContext = s_xContext;
        // The common end for all backends: a data source with the settings gathered above and a
        // row set on the table fruit. Nothing is executed yet, so a test can still set an order, a
        // filter or another command.
        m_xSource = new dataaccess::ODataSource(m_xContext, m_aSettings);
        m_xRowSet = new ORowSet;
        m_xRowSet->setDataSource(m_xSource);
        m_xRowSet->setCommand(u"fruit", CommandType::TABLE);
        m_xRecorder = new Recorder;
        // Every test starts with a row set that is being watched. Tests that need an unwatched one
        // remove this listener or make a row set of their own.
        m_xRowSet->addRowSetListener(m_xRecorder.get());
    }
    // SetUp may have stopped at a failed check before the row set was made, hence the test for
    // null. The row set is closed first, then the connection it used.
    void TearDown() override
    {
        if (m_xRowSet.is())
        {
            m_xRowSet->close();
            if (auto xConnection = m_xRowSet->getActiveConnection(); xConnection.is())
                xConnection->close();
        }
    }

    // The rows from the current position on, "ID|NAME|QTY", NULL for no value.
    std::vector<std::string> rest()
    {
        // The loop moves before it reads, so the row the cursor stands on is left out. Right after
        // execute or beforeFirst that gives all rows; afterwards the cursor stands after the last
        // one.
        std::vector<std::string> out;
        while (m_xRowSet->next())
            out.push_back(current());
        return out;
    }
    std::string current()
    {
        std::string line;
        for (sal_Int32 c = 1; c <= 3; ++c)
        {
            // wasNull speaks of the value read last, so it has to be asked right after getString
            // and before the next column.
            rtl::OUString v = m_xRowSet->getString(c);
            std::string cell = m_xRowSet->wasNull() ? "NULL" : utf8(v);
            line += (c > 1 ? "|" : "") + cell;
        }
        return line;
    }
    // The dBASE table as dbfread sees it, ordered by ID.
    std::vector<std::string> readByPeer()
    {
        // Reads the file with dbfread, so a mistake the driver makes both in writing and in
        // reading cannot hide. Rows are sorted by ID because the file holds them in the order they
        // were added, and numbers go through int so that 5.0 shows as 5.
        std::string out;
        EXPECT_EQ(run({PYTHON, "-c",
                       "import dbfread, sys\n"
                       "rows = [r for r in dbfread.DBF(sys.argv[1] + '/fruit.dbf')]\n"
                       "for r in sorted(rows, key=lambda r: r['ID']):\n"
                       "  print('|'.join('NULL' if v is None or v == '' else"
                       " str(int(v)) if isinstance(v, (int, float)) else str(v)"
                       " for v in r.values()))\n",
                       m_sDir},
                      &out),
                  0)
            << "install python3-dbfread";
        return linesOf(out);
    }
    // The lines of a tool's output, tabs between columns read as "|".
    static std::vector<std::string> linesOf(const std::string& rOut)
    {
        // A line counts once its newline is read, so output that ends in a newline gives no empty
        // line at the end.
        std::vector<std::string> lines;
        std::string line;
        for (char c : rOut)
            if (c == '\n')
            {
                lines.push_back(line);
                line.clear();
            }
            else
                line += c == '\t' ? '|' : c;
        return lines;
    }

    // The table as the database's own client reads it, ordered by ID, "ID|NAME|QTY".
    std::vector<std::string> readByServer(const char* pTable = "fruit")
    {
        const std::string sql = std::string("SELECT ID, NAME, QTY FROM ") + pTable + " ORDER BY ID";
        std::string out;
        // sqlite3 separates columns with "|" itself and is told to print NULL for a missing value.
        // The server's client goes the other way: its tabs are turned into "|" by linesOf, so both
        // give the form that current() gives.
        if (GetParam() == Backend::SQLITE_ODBC)
            EXPECT_EQ(run({SQLITE, "-batch", "-nullvalue", "NULL", m_sDir + "/data.db", sql}, &out),
                      0)
                << out;
        else
            EXPECT_TRUE(s_pMaria->sql(sql, &out)) << out;
        return linesOf(out);
    }

    static inline std::unique_ptr<quortest::TempDir> s_pTempDir;
    static inline std::string s_sDir;
    // Not set back between suites, unlike the folder and the context, so folder and source names
    // stay different for the whole run.
    static inline int s_nCase = 0;
    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    // Empty when the server started, otherwise the reason it did not. It outlives the case that
    // tried the start.
    static inline std::string s_sMariaError;
    static inline orv::Reference<orv::XComponentContext> s_xContext;

    std::string m_sDir;
    DataSourceSettings m_aSettings;
    orv::Reference<orv::XComponentContext> m_xContext;
    rtl::Reference<dataaccess::ODataSource> m_xSource;
    rtl::Reference<ORowSet> m_xRowSet;
    rtl::Reference<Recorder> m_xRecorder;
};

TEST_P(RowSetTest, PagesThroughTheRowsOnDemand)
{
    m_xRowSet->execute();
    EXPECT_EQ(m_xRecorder->take(), "S");
    EXPECT_TRUE(m_xRowSet->isBeforeFirst());
    // Executing reads no row yet. The count is that of the rows read so far, and it grows as the
    // cursor moves.
    EXPECT_EQ(m_xRowSet->getRowCount(), 0);
    ASSERT_TRUE(m_xRowSet->next());
    EXPECT_EQ(current(), "1|pear|3");
    EXPECT_EQ(m_xRowSet->getRowCount(), 1);
    // One row has been read and the driver has not said that it was the last, so the count may
    // still grow.
    EXPECT_FALSE(m_xRowSet->isRowCountFinal());
    ASSERT_TRUE(m_xRowSet->absolute(3));
    EXPECT_EQ(current(), "3|plum|NULL");
    ASSERT_TRUE(m_xRowSet->previous());
    EXPECT_EQ(current(), "2|apple|5");
    // Moving to the last row means reading to the end, and that is what makes the count of 4
    // final.
    ASSERT_TRUE(m_xRowSet->last());
    EXPECT_EQ(current(), "4|fig|8");
    EXPECT_EQ(m_xRowSet->getRowCount(), 4);
    EXPECT_TRUE(m_xRowSet->isRowCountFinal());
    EXPECT_FALSE(m_xRowSet->next());
    EXPECT_TRUE(m_xRowSet->isAfterLast());
    // Five moves since the "S": next, absolute, previous, last, and the next that returned false.
    // The failed one counts as well, because it took the cursor from the last row to the place
    // after it.
    EXPECT_EQ(m_xRecorder->take(), "mmmmm");
    EXPECT_EQ(m_xRowSet->findColumn(u"NAME"), 2);
    EXPECT_EQ(m_xRowSet->getColumnCount(), 3);
}

TEST_P(RowSetTest, SortsAndFiltersThroughTheComposer)
{
    m_xRowSet->execute();
    auto xComposer = m_xRowSet->getComposer();
    ASSERT_TRUE(xComposer.is());
    // The composer only builds the text. The row set learns of the order through setOrder and uses
    // it at the next execute. The flag false means descending, hence plum, pear, fig, apple.
    xComposer->appendOrderByColumn(u"NAME", false);
    m_xRowSet->setOrder(xComposer->getOrder());
    m_xRowSet->execute();
    EXPECT_EQ(rest(),
              (std::vector<std::string>{"3|plum|NULL", "1|pear|3", "4|fig|8", "2|apple|5"}));

    // An automatic filter by a value, as the browser's toolbar builds it.
    xComposer = m_xRowSet->getComposer();
    xComposer->appendFilterByColumn(
        {u"NAME", qdbc::DataType::VARCHAR, orv::Any(rtl::OUString(u"fig"))}, true);
    m_xRowSet->setFilter(xComposer->getFilter());
    m_xRowSet->execute();
    EXPECT_EQ(rest(), (std::vector<std::string>{"3|plum|NULL", "1|pear|3", "4|fig|8", "2|apple|5"}))
        << "a filter that is not applied leaves the rows";
    // Setting a filter and applying it are two steps: the same filter "fig" changes nothing while
    // this flag is off and leaves one row once it is on.
    m_xRowSet->setApplyFilter(true);
    m_xRowSet->execute();
    EXPECT_EQ(rest(), (std::vector<std::string>{"4|fig|8"}));

    // Pear with 3 is out, apple and fig pass the comparison. Plum has no quantity and stays only
    // because of IS NULL, since "QTY > 3" is unknown for NULL.
    m_xRowSet->setFilter(u"QTY > 3 OR QTY IS NULL");
    m_xRowSet->setOrder(u"ID");
    m_xRowSet->execute();
    EXPECT_EQ(rest(), (std::vector<std::string>{"2|apple|5", "3|plum|NULL", "4|fig|8"}));

    // A filter the parser cannot read leaves the rows that are shown.
    m_xRowSet->beforeFirst();
    m_xRowSet->setFilter(u"QTY >");
    // The execute has to fail before the old rows are let go. The cursor was put before the first
    // row, so the three rows of the last good execute can be read in full afterwards.
    EXPECT_THROW(m_xRowSet->execute(), qdbc::SQLException);
    EXPECT_EQ(rest(), (std::vector<std::string>{"2|apple|5", "3|plum|NULL", "4|fig|8"}));
}

TEST_P(RowSetTest, ParameterQueryTakesItsValues)
{
    m_xRowSet->setCommand(u"SELECT ID, NAME, QTY FROM fruit WHERE QTY > ? ORDER BY ID",
                          CommandType::COMMAND);
    // Parameter positions start at 1. With 4 the rows with 5 and 8 are selected, and plum is left
    // out because NULL is not greater than anything.
    m_xRowSet->setParameter(1, orv::Any(sal_Int32(4)));
    m_xRowSet->execute();
    EXPECT_EQ(rest(), (std::vector<std::string>{"2|apple|5", "4|fig|8"}));
}

// Answers the row set's parameter requests: the names asked for are recorded, the value
// given to the missing ones.
class ParameterAnswer : public cppo::WeakImplHelper<form::XDatabaseParameterListener>
{
public:
    bool approveParameter(const form::DatabaseParameterEvent& rEvent) override
    {
        // Names, properties and types are recorded before anything is decided, so a listener that
        // refuses still shows what it was asked for.
        for (sal_Int32 i = 0; i < rEvent.Parameters->getCount(); ++i)
        {
            orv::Reference<beans::XPropertySet> xParameter(rEvent.Parameters->getByIndex(i),
                                                           orv::QUERY_THROW);
            rtl::OUString aName;
            xParameter->getPropertyValue(u"Name") >>= aName;
            aAsked.push_back(utf8(aName));
            const orv::Reference<beans::XPropertySetInfo> xInfo = xParameter->getPropertySetInfo();
            EXPECT_TRUE(xInfo.is()) << "parameter without property info";
            for (const beans::Property& rProperty :
                 xInfo.is() ? xInfo->getProperties() : orv::Sequence<beans::Property>())
                aInfo.push_back(
                    utf8(rProperty.Name) +
                    ((rProperty.Attributes & beans::PropertyAttribute::READONLY) ? ":ro" : ":rw"));
            // Stays -1 where the parameter has no Type or no property info, which no expected type
            // equals.
            sal_Int32 nType = -1;
            if (xInfo.is() && xInfo->hasPropertyByName(u"Type"))
                xParameter->getPropertyValue(u"Type") >>= nType;
            aTypes.push_back(nType);
            const auto itNamed = aByName.find(utf8(aName));
            // Only parameters without a value get one, so what another listener or the caller has
            // set is kept. A value listed under the parameter's name goes before the common one.
            if (bAnswer && !xParameter->getPropertyValue(u"Value").hasValue())
                xParameter->setPropertyValue(u"Value",
                                             itNamed == aByName.end() ? aValue : itNamed->second);
        }
        // False refuses the request, and the row set then cancels its execute with an
        // SQLException.
        return bAnswer;
    }
    void disposing(const lang::EventObject&) override {}

    std::vector<std::string> aAsked;
    /** The properties each asked parameter describes, "Name:ro" or "Name:rw". */
    std::vector<std::string> aInfo;
    /** The "Type" of each asked parameter, -1 without one. */
    std::vector<sal_Int32> aTypes;
    // Set to false by tests that only look at the description or that check the cancelled execute.
    bool bAnswer = true;
    orv::Any aValue;
    /** Values given by the parameter's name, in place of aValue. */
    std::map<std::string, orv::Any> aByName;
};

TEST_P(RowSetTest, AskedParameterDescribesItsReadOnlyNameAndItsValue)
{
    m_xRowSet->setCommand(u"SELECT ID, NAME, QTY FROM fruit WHERE QTY > ? ORDER BY ID",
                          CommandType::COMMAND);
    rtl::Reference<ParameterAnswer> xAnswer = new ParameterAnswer;
    // With 6 as the answer only fig with its 8 remains, which shows that the value given here
    // reached the statement.
    xAnswer->aValue <<= sal_Int32(6);
    m_xRowSet->addParameterListener(xAnswer.get());
    m_xRowSet->execute();
    // Sorted, since the order in which the property info lists its entries is not what is checked.
    std::vector<std::string> aInfo = xAnswer->aInfo;
    std::sort(aInfo.begin(), aInfo.end());
    EXPECT_EQ(aInfo, (std::vector<std::string>{"Name:ro", "Type:ro", "Value:rw"}));
    EXPECT_EQ(rest(), std::vector<std::string>{"4|fig|8"});
}

TEST_P(RowSetTest, MissingParameterValuesAreAskedForAtEachExecute)
{
    m_xRowSet->setCommand(u"SELECT ID, NAME, QTY FROM fruit WHERE QTY > ? ORDER BY ID",
                          CommandType::COMMAND);
    rtl::Reference<ParameterAnswer> xAnswer = new ParameterAnswer;
    xAnswer->aValue <<= sal_Int32(4);
    m_xRowSet->addParameterListener(xAnswer.get());
    m_xRowSet->execute();
    // The "?" has no name of its own and is asked for under the column it is compared with.
    EXPECT_EQ(xAnswer->aAsked, std::vector<std::string>{"QTY"});
    EXPECT_EQ(rest(), (std::vector<std::string>{"2|apple|5", "4|fig|8"}));

    // Refused: the execute is cancelled and the rows stay.
    xAnswer->bAnswer = false;
    // Puts the cursor on a row that can be recognised after the execute is refused. The rows are
    // those of the execute before.
    ASSERT_TRUE(m_xRowSet->first());
    try
    {
        m_xRowSet->execute();
        ADD_FAILURE() << "executed";
    }
    catch (const qdbc::SQLException& e)
    {
        // HY008 is the state for an operation that was cancelled, which tells a refusal by the
        // listener from an error of the database.
        EXPECT_EQ(utf8(e.SQLState), "HY008");
    }
    // Two requests so far, one for each execute: the answer of the first was not kept for the
    // second.
    EXPECT_EQ(xAnswer->aAsked.size(), 2u);
    EXPECT_EQ(current(), "2|apple|5");

    // A value set beforehand, through the parameter interface, is not asked for.
    orv::Reference<qdbc::XParameters> xParameters(static_cast<qdbc::XRowSet*>(m_xRowSet.get()),
                                                  orv::QUERY_THROW);
    // The value is there before the execute, so the count of requests stays at 2 although the
    // listener would still refuse. Only fig has more than 7.
    xParameters->setInt(1, 7);
    m_xRowSet->execute();
    EXPECT_EQ(xAnswer->aAsked.size(), 2u);
    EXPECT_EQ(rest(), std::vector<std::string>{"4|fig|8"});

    // Once gone, the listener is not asked: the missing value is the driver's to refuse.
    m_xRowSet->removeParameterListener(xAnswer.get());
    // The 7 set above would otherwise still be in place and the execute would succeed.
    xParameters->clearParameters();
    EXPECT_THROW(m_xRowSet->execute(), qdbc::SQLException);
    EXPECT_EQ(xAnswer->aAsked.size(), 2u);
}

// Named parameters over the file drivers and over SQLite through ODBC: the values typed
// select the rows, whatever marker form the driver takes.
class ParameterRowSetTest : public RowSetTest
{
protected:
    std::vector<std::string> runAsking(const char16_t* pCommand,
                                       const std::map<std::string, sal_Int32>& rValues,
                                       std::vector<std::string>* pAsked = nullptr)
    {
        // Values set by position before this call stay in place: the command is changed without
        // clearing them.
        m_xRowSet->setCommand(pCommand, CommandType::COMMAND);
        rtl::Reference<ParameterAnswer> xAnswer = new ParameterAnswer;
        // Each value is stored under the name the listener will see, without the colon.
        for (const auto& [rName, nValue] : rValues)
            xAnswer->aByName[rName] <<= nValue;
        m_xRowSet->addParameterListener(xAnswer.get());
        m_xRowSet->execute();
        // Taken away right after the execute, so that the next call is answered by its own
        // listener alone.
        m_xRowSet->removeParameterListener(xAnswer.get());
        if (pAsked)
            *pAsked = xAnswer->aAsked;
        return rest();
    }
};

TEST_P(ParameterRowSetTest, NamedParametersSelectTheRowsOfTheirValues)
{
    const char16_t* const pRange =
        u"SELECT ID, NAME, QTY FROM fruit WHERE QTY >= :lo AND QTY <= :hi ORDER BY ID";
    struct Case
    {
        sal_Int32 lo, hi;
        std::vector<std::string> rows;
    };
    // The quantities are 3, 5, NULL and 8. From 4 to 8 gives apple and fig, from 1 to 4 gives
    // pear, and between 6 and 7 there is none. Plum is in no result because its quantity is NULL.
    const Case aCases[] = {
        {4, 8, {"2|apple|5", "4|fig|8"}},
        {1, 4, {"1|pear|3"}},
        {6, 7, {}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
        std::vector<std::string> aAsked;
        EXPECT_EQ(runAsking(pRange, {{"lo", c.lo}, {"hi", c.hi}}, &aAsked), c.rows);
        // The names come in the order in which they stand in the statement, not in the order of
        // the map.
        EXPECT_EQ(aAsked, (std::vector<std::string>{"lo", "hi"}));
    }

    // A named parameter of the additional filter is asked for after the statement's own.
    m_xRowSet->setFilter(u"ID <> :skip");
    m_xRowSet->setApplyFilter(true);
    std::vector<std::string> aAsked;
    // The range from 3 to 8 holds pear, apple and fig, and the filter takes out ID 2, the apple.
    // That the filter stays set while runAsking changes the command is part of what is used here.
    EXPECT_EQ(runAsking(pRange, {{"lo", 3}, {"hi", 8}, {"skip", 2}}, &aAsked),
              (std::vector<std::string>{"1|pear|3", "4|fig|8"}));
    EXPECT_EQ(aAsked, (std::vector<std::string>{"lo", "hi", "skip"}));
}

TEST_P(ParameterRowSetTest, AParameterNamedTwiceIsAskedOnceAndBoundAtBoth)
{
    std::vector<std::string> aAsked;
    // The one answer 3 is bound at both places: plum has the ID 3, pear the quantity 3.
    EXPECT_EQ(runAsking(u"SELECT ID, NAME, QTY FROM fruit WHERE ID = :n OR QTY = :n ORDER BY ID",
                        {{"n", 3}}, &aAsked),
              (std::vector<std::string>{"1|pear|3", "3|plum|NULL"}));
    EXPECT_EQ(aAsked, std::vector<std::string>{"n"});

    // Markers named after the column they are compared with are apart.
    EXPECT_EQ(runAsking(u"SELECT ID, NAME, QTY FROM fruit WHERE QTY > ? AND QTY < ? ORDER BY ID",
                        {{"QTY", 4}}, &aAsked),
              (std::vector<std::string>{}));
    // Two "?" compared with the same column share a name but are two parameters. Both get 4 here,
    // and no quantity is above and below 4 at once, hence no row.
    EXPECT_EQ(aAsked, (std::vector<std::string>{"QTY", "QTY"}));

    // Values set by position beforehand count: nothing is asked, each marker has its own.
    orv::Reference<qdbc::XParameters> xParameters(static_cast<qdbc::XRowSet*>(m_xRowSet.get()),
                                                  orv::QUERY_THROW);
    // Positions count markers and not names, so the two places of :n can get different values.
    // With 4 for the first and 5 for the second the rows are fig by its ID and apple by its
    // quantity.
    xParameters->setInt(1, 4);
    xParameters->setInt(2, 5);
    EXPECT_EQ(runAsking(u"SELECT ID, NAME, QTY FROM fruit WHERE ID = :n OR QTY = :n ORDER BY ID",
                        {}, &aAsked),
              (std::vector<std::string>{"2|apple|5", "4|fig|8"}));
    // The list was filled by the calls before, so it is empty only because runAsking replaced its
    // contents with those of a listener that was not asked.
    EXPECT_TRUE(aAsked.empty());
}

TEST_P(ParameterRowSetTest, AskedParametersHaveTheTypeOfTheirColumn)
{
    // The table is executed first only to learn its column types, which differ from driver to
    // driver and so cannot be written down as constants.
    m_xRowSet->execute();
    const orv::Reference<qdbc::XResultSetMetaData> xTable = m_xRowSet->getMetaData();
    const sal_Int32 nId = xTable->getColumnType(1);
    const sal_Int32 nName = xTable->getColumnType(2);
    const sal_Int32 nQty = xTable->getColumnType(3);
    // Text is also the type a parameter gets when no column is known. Were QTY text as well, the
    // comparison below could not tell a type that was found from the fallback.
    EXPECT_NE(nQty, qdbc::DataType::VARCHAR);

    // Refused: only the description is looked at. A parameter compared with no column is text.
    m_xRowSet->setCommand(u"SELECT ID, NAME, QTY FROM fruit WHERE QTY > :lo AND NAME LIKE ? "
                          u"AND ID BETWEEN ? AND ? AND :free = 1",
                          CommandType::COMMAND);
    rtl::Reference<ParameterAnswer> xAnswer = new ParameterAnswer;
    xAnswer->bAnswer = false;
    m_xRowSet->addParameterListener(xAnswer.get());
    try
    {
        m_xRowSet->execute();
        ADD_FAILURE() << "executed";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.SQLState), "HY008") << utf8(e.Message);
    }
    // The markers in LIKE and BETWEEN have no name, yet the types below show that their columns
    // were found.
    EXPECT_EQ(xAnswer->aAsked, (std::vector<std::string>{"lo", "", "", "", "free"}));
    EXPECT_EQ(xAnswer->aTypes,
              (std::vector<sal_Int32>{nQty, nName, nId, nId, qdbc::DataType::VARCHAR}));
}

// Bookmarks find a row again; a second cursor moves apart from the row set's own.
TEST_P(RowSetTest, BookmarksAndASecondCursorOverTheSameRows)
{
    m_xRowSet->setOrder(u"ID");
    m_xRowSet->execute();
    // The row set's other interfaces are asked for through a query that starts from its XRowSet.
    orv::Reference<qdbcx::XRowLocate> xLocate(static_cast<qdbc::XRowSet*>(m_xRowSet.get()),
                                              orv::QUERY_THROW);
    // A bookmark belongs to a row. Before the first row there is none, and asking for one is an
    // error and not an empty value.
    EXPECT_THROW(xLocate->getBookmark(), qdbc::SQLException) << "before the first row";
    ASSERT_TRUE(m_xRowSet->absolute(2));
    const orv::Any aSecond = xLocate->getBookmark();
    ASSERT_TRUE(m_xRowSet->last());
    const orv::Any aLast = xLocate->getBookmark();
    // The result follows the order of the rows: -1 where the first bookmark lies before the
    // second, 1 the other way round, 0 for the same row.
    EXPECT_EQ(xLocate->compareBookmarks(aSecond, aLast), -1);
    EXPECT_EQ(xLocate->compareBookmarks(aLast, aSecond), 1);
    EXPECT_EQ(xLocate->compareBookmarks(aSecond, aSecond), 0);
    ASSERT_TRUE(xLocate->moveToBookmark(aSecond));
    EXPECT_EQ(current(), "2|apple|5");
    // One row back from the bookmark of row 2, not from the cursor. Both happen to be on row 2
    // here, and the move ends on row 1.
    ASSERT_TRUE(xLocate->moveRelativeToBookmark(aSecond, -1));
    EXPECT_EQ(current(), "1|pear|3");
    // A value that is no bookmark is refused with an error. False would only mean that the move
    // did not reach a row.
    EXPECT_THROW(xLocate->moveToBookmark(orv::Any(rtl::OUString(u"2"))), qdbc::SQLException);

    orv::Reference<qdb::XResultSetAccess> xAccess(static_cast<qdbc::XRowSet*>(m_xRowSet.get()),
                                                  orv::QUERY_THROW);
    orv::Reference<qdbc::XResultSet> xClone = xAccess->createResultSet();
    orv::Reference<qdbc::XRow> xCloneRow(xClone, orv::QUERY_THROW);
    // Moves the second cursor to row 4 while the row set stays on row 1, as the last check shows.
    ASSERT_TRUE(xClone->last());
    EXPECT_EQ(utf8(xCloneRow->getString(2)), "fig");
    EXPECT_EQ(current(), "1|pear|3") << "the row set moved with its second cursor";
}

TEST_P(RowSetTest, EditsAreHeldUntilSavedAndReachTheDatabase)
{
    m_xRowSet->setOrder(u"ID");
    m_xRowSet->execute();
    if (GetParam() == Backend::FLAT)
    {
        // Delimited text is read-only: the edit is refused at once, nothing half written.
        ASSERT_TRUE(m_xRowSet->next());
        // The error comes at the first value typed and not at the save, so the user does not fill
        // in a row that can never be kept.
        EXPECT_THROW(m_xRowSet->updateString(2, u"quince"), qdbc::SQLException);
        EXPECT_FALSE(m_xRowSet->isModified());
        EXPECT_EQ(current(), "1|pear|3");
        return;
    }
    ASSERT_TRUE(m_xRowSet->absolute(2));
    // Throws away the events of execute and absolute, so that only those of the edit are compared
    // below.
    m_xRecorder->take();
    m_xRowSet->updateString(2, u"quince");
    m_xRowSet->updateInt(3, 6);
    EXPECT_TRUE(m_xRowSet->isModified());
    // The values typed are shown in the row at once, although the table still holds apple and 5.
    EXPECT_EQ(current(), "2|quince|6");
    m_xRowSet->updateRow();
    EXPECT_FALSE(m_xRowSet->isModified());
    // One event for the save. The two updates before it are told of through the modified state and
    // not as changed rows.
    EXPECT_EQ(m_xRecorder->take(), "c");

    // A change left without saving is dropped when the cursor moves.
    ASSERT_TRUE(m_xRowSet->absolute(1));
    m_xRowSet->updateString(2, u"lost");
    ASSERT_TRUE(m_xRowSet->next());
    EXPECT_FALSE(m_xRowSet->isModified());

    ASSERT_TRUE(m_xRowSet->absolute(4));
    EXPECT_EQ(current(), "4|fig|8");
    // Removes the fourth row. The cursor is put on it first, since the delete acts on the current
    // row.
    m_xRowSet->deleteRow();

    m_xRowSet->moveToInsertRow();
    EXPECT_TRUE(m_xRowSet->isNew());
    m_xRowSet->updateInt(1, 5);
    m_xRowSet->updateString(2, u"kiwi");
    // Sets the column to no value by intent, so the new record has a blank quantity and reads back
    // as NULL.
    m_xRowSet->updateNull(3);
    m_xRowSet->insertRow();
    EXPECT_FALSE(m_xRowSet->isNew());

    // The other tool sees every saved change and nothing else: quince and 6 are there, fig is
    // gone, kiwi is added, and pear has not become "lost".
    EXPECT_EQ(readByPeer(),
              (std::vector<std::string>{"1|pear|3", "2|quince|6", "3|plum|NULL", "5|kiwi|NULL"}));
}

// A save the database refuses: the dBASE field QTY holds five digits.
class RefusingRowSetTest : public RowSetTest
{
};

TEST_P(RefusingRowSetTest, RefusedSaveKeepsTheRowBeingEdited)
{
    m_xRowSet->setOrder(u"ID");
    m_xRowSet->execute();
    ASSERT_TRUE(m_xRowSet->first());
    m_xRowSet->updateString(2, u"pearl");
    // Seven digits for a field of five. The name before it would fit, so the check on the file can
    // show whether half of the row was written.
    m_xRowSet->updateInt(3, 1234567);
    try
    {
        m_xRowSet->updateRow();
        FAIL() << "a value wider than its field was saved";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_FALSE(e.Message.isEmpty());
    }
    // After the refusal the row is still in edit with both values, so the user can put the wrong
    // one right without typing the other again.
    EXPECT_TRUE(m_xRowSet->isModified());
    EXPECT_EQ(current(), "1|pearl|1234567");
    EXPECT_EQ(readByPeer().front(), "1|pear|3") << "nothing half written";
    m_xRowSet->updateInt(3, 9);
    // Only the quantity was set anew. That "pearl" arrives too shows that the refused save kept
    // it.
    m_xRowSet->updateRow();
    EXPECT_EQ(readByPeer().front(), "1|pearl|9");
}

// The SQLite ODBC driver's cursor, read forward by the row set.
class ForwardRowSetTest : public RowSetTest
{
};

TEST_P(ForwardRowSetTest, ReadsFiltersAndSortsForward)
{
    m_xRowSet->execute();
    EXPECT_EQ(m_xRecorder->take(), "S");
    EXPECT_EQ(rest(),
              (std::vector<std::string>{"1|pear|3", "2|apple|5", "3|plum|NULL", "4|fig|8"}));
    // Reading to the end has shown the driver's last row, so the count is final without a call of
    // last().
    EXPECT_TRUE(m_xRowSet->isRowCountFinal());
    EXPECT_EQ(m_xRowSet->getRowCount(), 4);
    m_xRowSet->setFilter(u"QTY > 3 OR QTY IS NULL");
    m_xRowSet->setApplyFilter(true);
    m_xRowSet->setOrder(u"NAME DESC");
    m_xRowSet->execute();
    // Pear with 3 is filtered out, and the rest comes in descending order of name: plum, fig,
    // apple.
    EXPECT_EQ(rest(), (std::vector<std::string>{"3|plum|NULL", "4|fig|8", "2|apple|5"}));

    m_xRowSet->setCommand(u"SELECT ID, NAME, QTY FROM fruit WHERE QTY > ? ORDER BY ID",
                          CommandType::COMMAND);
    // Filter and order belong to the row set and outlive a change of command, so they are emptied
    // by hand. The filter stays switched on, but an empty text adds no condition.
    m_xRowSet->setFilter(u"");
    m_xRowSet->setOrder(u"");
    m_xRowSet->setParameter(1, orv::Any(sal_Int32(4)));
    m_xRowSet->execute();
    EXPECT_EQ(rest(), (std::vector<std::string>{"2|apple|5", "4|fig|8"}));
}

// A cursor that moves forward only (MariaDB's, for a source set to give no other): the row set
// reads it forward, keeps what the driver gave, moves back over those rows itself and reads the
// driver only for rows not yet reached.
TEST_P(ForwardRowSetTest, MovesBackOverTheRowsItHasRead)
{
    m_xRowSet->setOrder(u"ID");
    m_xRowSet->execute();
    struct Step
    {
        // The name of the move with its argument after a blank. It also labels the step when a
        // check fails.
        const char* move;
        bool moved;
        const char* row; // nullptr: not on a row
        sal_Int32 number;
        // How many rows the driver has given so far. It may grow with a step but not shrink,
        // because rows once read are kept.
        sal_Int32 rowsRead;
    };
    // "previous" from row 1 leads before the first row, where getRow is 0. "relative 5" from row 1
    // runs past the end, so all 4 rows are read. "absolute -2" counts from the end and gives row
    // 3. After "absolute 9" the cursor stands after the last row, and "relative -1" brings it back
    // to row 4.
    const Step aSteps[] = {
        {"next", true, "1|pear|3", 1, 1},
        {"next", true, "2|apple|5", 2, 2},
        {"previous", true, "1|pear|3", 1, 2},
        {"previous", false, nullptr, 0, 2},
        {"absolute 2", true, "2|apple|5", 2, 2},
        {"relative 1", true, "3|plum|NULL", 3, 3},
        {"first", true, "1|pear|3", 1, 3},
        {"relative 5", false, nullptr, 0, 4},
        {"absolute -2", true, "3|plum|NULL", 3, 4},
        {"last", true, "4|fig|8", 4, 4},
        {"next", false, nullptr, 0, 4},
        {"previous", true, "4|fig|8", 4, 4},
        {"absolute -9", false, nullptr, 0, 4},
        {"absolute 9", false, nullptr, 0, 4},
        {"relative -1", true, "4|fig|8", 4, 4},
    };
    for (const Step& rStep : aSteps)
    {
        SCOPED_TRACE(rStep.move);
        const std::string sMove = rStep.move;
        // The number starts at the blank, which stoi skips. Moves without an argument get 0 and do
        // not use it.
        const sal_Int32 nArg =
            sMove.find(' ') == std::string::npos ? 0 : std::stoi(sMove.substr(sMove.find(' ')));
        bool bMoved = false;
        if (sMove == "next")
            bMoved = m_xRowSet->next();
        else if (sMove == "previous")
            bMoved = m_xRowSet->previous();
        else if (sMove == "first")
            bMoved = m_xRowSet->first();
        else if (sMove == "last")
            bMoved = m_xRowSet->last();
        else if (sMove.rfind("absolute", 0) == 0)
            bMoved = m_xRowSet->absolute(nArg);
        else
            bMoved = m_xRowSet->relative(nArg);
        EXPECT_EQ(bMoved, rStep.moved);
        EXPECT_EQ(m_xRowSet->getRow(), rStep.number);
        if (rStep.row)
            EXPECT_EQ(current(), rStep.row);
        else
            EXPECT_THROW(m_xRowSet->getString(1), qdbc::SQLException);
        EXPECT_EQ(m_xRowSet->getRowCount(), rStep.rowsRead) << "rows read so far";
    }
    ASSERT_TRUE(m_xRowSet->first());
    EXPECT_TRUE(m_xRowSet->isFirst());
    EXPECT_FALSE(m_xRowSet->isLast());
    m_xRowSet->afterLast();
    EXPECT_TRUE(m_xRowSet->isAfterLast());
    m_xRowSet->beforeFirst();
    EXPECT_TRUE(m_xRowSet->isBeforeFirst());
    EXPECT_EQ(rest(),
              (std::vector<std::string>{"1|pear|3", "2|apple|5", "3|plum|NULL", "4|fig|8"}));

    // A row read again is the one read before, even when the table changed since.
    std::string out;
    // Changes the table behind the row set's back. The row is still shown as apple, which proves
    // that moving back does not ask the server again.
    ASSERT_TRUE(s_pMaria->sql("UPDATE fruit SET NAME = 'pip' WHERE ID = 2", &out)) << out;
    ASSERT_TRUE(m_xRowSet->absolute(2));
    EXPECT_EQ(current(), "2|apple|5");
}

// Servers and ODBC drivers whose cursors cannot change the rows they show.
class KeyedRowSetTest : public RowSetTest
{
};

// MariaDB's cursors, read-only or read forward.
class ReadOnlyRowSetTest : public RowSetTest
{
};

// Rows of a table without a primary key, kept from a cursor that the row set reads forward
// or shown by a read-only cursor, are not changed: the edit is refused at once, nothing written.
TEST_P(ReadOnlyRowSetTest, TableWithoutAKeyStaysReadOnly)
{
    m_xRowSet->setCommand(u"nokey", CommandType::TABLE);
    m_xRowSet->execute();
    // Two steps forward and back to the first row, so that with the forward-only source the
    // current row is one the row set has kept and not one the driver's cursor stands on.
    ASSERT_TRUE(m_xRowSet->next());
    ASSERT_TRUE(m_xRowSet->next());
    ASSERT_TRUE(m_xRowSet->first());
    // Reading is the only right left, so a form can switch off its editing before the user tries.
    EXPECT_EQ(m_xRowSet->getPrivileges(), sal_Int32(com::tav::quor::qdbcx::Privilege::SELECT));
    try
    {
        m_xRowSet->updateString(2, u"quince");
        FAIL() << "a row without a key was changed";
    }
    catch (const qdbc::SQLException& e)
    {
        // The message has to give the reason, the missing key, and not just say that the edit
        // failed.
        EXPECT_NE(utf8(e.Message).find("no primary key"), std::string::npos) << utf8(e.Message);
    }
    EXPECT_FALSE(m_xRowSet->isModified());
    // Inserting would need no key to find a row by, but it is refused as well: the table as a
    // whole is read-only.
    EXPECT_THROW(m_xRowSet->moveToInsertRow(), qdbc::SQLException);
    EXPECT_THROW(m_xRowSet->deleteRow(), qdbc::SQLException);
    EXPECT_EQ(current(), "1|pear|3");
    EXPECT_EQ(readByServer("nokey"),
              (std::vector<std::string>{"1|pear|3", "2|apple|5", "3|plum|NULL", "4|fig|8"}));
}

// A table with a primary key is changed by statements keyed on it, whatever the driver's
// cursor allows; the rows shown are read again afterwards.
TEST_P(KeyedRowSetTest, EditsReachTheTableByItsKey)
{
    m_xRowSet->setOrder(u"ID");
    m_xRowSet->execute();
    ASSERT_TRUE(m_xRowSet->absolute(2));
    namespace Privilege = com::tav::quor::qdbcx::Privilege;
    // All four rights, although the cursors of these sources do not all allow changes: the key
    // makes the statements possible.
    EXPECT_EQ(m_xRowSet->getPrivileges(), sal_Int32(Privilege::SELECT | Privilege::INSERT |
                                                    Privilege::UPDATE | Privilege::DELETE));
    m_xRecorder->take();
    m_xRowSet->updateString(2, u"quince");
    m_xRowSet->updateInt(3, 6);
    m_xRowSet->updateRow();
    EXPECT_FALSE(m_xRowSet->isModified());
    EXPECT_EQ(m_xRecorder->take(), "c");
    // The rows were read again after the save, and the cursor still stands on the second one.
    EXPECT_EQ(m_xRowSet->getRow(), 2);
    EXPECT_EQ(current(), "2|quince|6");
    // The same values again change nothing and are no error.
    m_xRowSet->updateString(2, u"quince");
    // MariaDB can report no changed rows for an UPDATE that sets the values already there. That
    // must not be taken for a row that is gone, which is an error in
    // RefusedOrVanishedRowKeepsTheEdit.
    m_xRowSet->updateRow();

    ASSERT_TRUE(m_xRowSet->absolute(4));
    m_xRowSet->deleteRow();
    EXPECT_EQ(current(), "3|plum|NULL") << "the last row deleted, the one before is shown";

    // The place to come back to: after the insert the row set shows this row again and not the new
    // one.
    ASSERT_TRUE(m_xRowSet->first());
    m_xRowSet->moveToInsertRow();
    m_xRowSet->updateInt(1, 5);
    // The apostrophe has to reach the table unharmed, whichever way the value is put into the
    // INSERT.
    m_xRowSet->updateString(2, u"kiwi's");
    m_xRowSet->updateNull(3);
    m_xRowSet->insertRow();
    EXPECT_FALSE(m_xRowSet->isNew());
    EXPECT_EQ(current(), "1|pear|3");

    EXPECT_EQ(readByServer(),
              (std::vector<std::string>{"1|pear|3", "2|quince|6", "3|plum|NULL", "5|kiwi's|NULL"}));

    // A changed key: the next save finds the row by the key it was given.
    m_xRowSet->updateInt(1, 6);
    m_xRowSet->updateRow();
    // The key of the current row has just gone from 1 to 6. This second save finds the row only if
    // it now looks for 6.
    m_xRowSet->updateString(2, u"pearl");
    m_xRowSet->updateRow();
    EXPECT_EQ(readByServer(), (std::vector<std::string>{"2|quince|6", "3|plum|NULL",
                                                        "5|kiwi's|NULL", "6|pearl|3"}));
    // A changed row stays where it was shown.
    m_xRowSet->beforeFirst();
    // The order is by ID, yet the row with ID 6 is still shown first: saving does not sort the
    // rows again.
    EXPECT_EQ(rest(), (std::vector<std::string>{"6|pearl|3", "2|quince|6", "3|plum|NULL",
                                                "5|kiwi's|NULL"}));
}

// A statement's rows are changed only where the row set is told the table they come from; the
// table named after the rows are shown takes the changes from then on.
TEST_P(KeyedRowSetTest, AStatementsRowsAreWrittenToTheUpdateTableNamed)
{
    namespace Privilege = com::tav::quor::qdbcx::Privilege;
    // A command of its own is not tied to one table as a TABLE command is, so the row set has no
    // key to write by until it is told the table.
    m_xRowSet->setCommand(u"SELECT ID, NAME, QTY FROM fruit WHERE ID < 3 ORDER BY ID",
                          CommandType::COMMAND);
    m_xRowSet->execute();
    ASSERT_TRUE(m_xRowSet->absolute(2));
    // SQLite's driver changes a statement's rows itself; the servers' cursors do not.
    const sal_Int32 nCursorPrivileges = m_xRowSet->getPrivileges();
    // Checked only where the cursor itself gives no right to update; elsewhere the edit would go
    // through.
    if (!(nCursorPrivileges & Privilege::UPDATE))
    {
        EXPECT_THROW(m_xRowSet->updateString(2, u"quince"), qdbc::SQLException);
    }

    // Set after the execute, without another one: the rights change at once, and the next edit
    // goes by the table's key.
    m_xRowSet->setPropertyValue(u"UpdateTableName", orv::Any(rtl::OUString(u"fruit")));
    EXPECT_EQ(m_xRowSet->getPropertyValue(u"UpdateTableName"), orv::Any(rtl::OUString(u"fruit")));
    EXPECT_EQ(m_xRowSet->getPrivileges(), sal_Int32(Privilege::SELECT | Privilege::INSERT |
                                                    Privilege::UPDATE | Privilege::DELETE));
    m_xRowSet->updateString(2, u"quince");
    m_xRowSet->updateRow();
    EXPECT_EQ(readByServer(),
              (std::vector<std::string>{"1|pear|3", "2|quince|5", "3|plum|NULL", "4|fig|8"}));
    // A table that is not there leaves the rows to the cursor.
    m_xRowSet->setPropertyValue(u"UpdateTableName", orv::Any(rtl::OUString(u"nosuch")));
    // The rights go back to what they were before a table was named. A name that does not exist is
    // not an error in itself.
    EXPECT_EQ(m_xRowSet->getPrivileges(), nCursorPrivileges);
    // A number for a name is refused when it is set, and not first when a row is saved.
    EXPECT_THROW(m_xRowSet->setPropertyValue(u"UpdateSchemaName", orv::Any(sal_Int32(1))),
                 lang::IllegalArgumentException);
}

// A statement run without escape processing goes to the driver as written: the row set's order
// is not added to it.
TEST_P(KeyedRowSetTest, AStatementWithoutEscapeProcessingRunsAsWritten)
{
    const rtl::OUString aStatement(u"SELECT ID, NAME, QTY FROM fruit WHERE ID > 2 ORDER BY ID");
    m_xRowSet->setCommand(aStatement, CommandType::COMMAND);
    // By name fig would come before plum. The rows below come in the statement's own order by ID,
    // so this setting was not used.
    m_xRowSet->setOrder(u"NAME");
    m_xRowSet->setPropertyValue(u"EscapeProcessing", orv::Any(false));
    m_xRowSet->execute();
    // The active command equals the statement letter for letter, with nothing added and nothing
    // composed.
    EXPECT_EQ(m_xRowSet->getActiveCommand(), aStatement);
    EXPECT_EQ(m_xRowSet->getPropertyValue(u"EscapeProcessing"), orv::Any(false));
    EXPECT_EQ(rest(), (std::vector<std::string>{"3|plum|NULL", "4|fig|8"}));
    // With it, the order is the row set's.
    m_xRowSet->setPropertyValue(u"EscapeProcessing", orv::Any(true));
    // This statement has no ORDER BY, so the order by name set before shows now: fig, then plum.
    m_xRowSet->setCommand(u"SELECT ID, NAME, QTY FROM fruit WHERE ID > 2", CommandType::COMMAND);
    m_xRowSet->execute();
    EXPECT_EQ(rest(), (std::vector<std::string>{"4|fig|8", "3|plum|NULL"}));
}

// A key of two columns: each save finds its row by both.
TEST_P(KeyedRowSetTest, RowsAreFoundByEveryColumnOfTheKey)
{
    m_xRowSet->setCommand(u"pairs", CommandType::TABLE);
    // Sorted by A and then B the rows are (1, 1, x), (1, 2, y) and (2, 1, z). The second and third
    // have their key values crossed.
    m_xRowSet->setOrder(u"A, B");
    m_xRowSet->execute();
    ASSERT_TRUE(m_xRowSet->absolute(2));
    // The row is A = 1, B = 2. Since the key names B before A, mixing up the two would change (2,
    // 1, z) instead, and using only A would change (1, 1, x) as well.
    m_xRowSet->updateString(3, u"w");
    m_xRowSet->updateRow();
    ASSERT_TRUE(m_xRowSet->absolute(3));
    m_xRowSet->deleteRow();
    std::string out;
    const std::string sql = "SELECT A, B, V FROM pairs ORDER BY A, B";
    if (GetParam() == Backend::SQLITE_ODBC)
        EXPECT_EQ(run({SQLITE, m_sDir + "/data.db", sql}, &out), 0) << out;
    else
        EXPECT_TRUE(s_pMaria->sql(sql, &out)) << out;
    // Only y has become w and only (2, 1) is gone, so both statements looked for the whole key.
    EXPECT_EQ(linesOf(out), (std::vector<std::string>{"1|1|x", "1|2|w"}));
}

// What the database refuses, and a row gone since it was read: the error, the row being
// edited kept, nothing written.
TEST_P(KeyedRowSetTest, RefusedOrVanishedRowKeepsTheEdit)
{
    m_xRowSet->setOrder(u"ID");
    m_xRowSet->execute();
    ASSERT_TRUE(m_xRowSet->first());
    m_xRowSet->updateInt(1, 2); // the key of the next row
    try
    {
        m_xRowSet->updateRow();
        FAIL() << "a duplicate key was saved";
    }
    catch (const qdbc::SQLException& e)
    {
        // The SQLite ODBC driver gives every error the general state.
        const bool bSqlite = GetParam() == Backend::SQLITE_ODBC;
        // Each database words the error in its own way. The text has to come through, because the
        // user learns from it which rule was broken.
        EXPECT_NE(utf8(e.Message).find(bSqlite ? "UNIQUE constraint failed" : "Duplicate entry"),
                  std::string::npos)
            << utf8(e.Message);
        EXPECT_EQ(utf8(e.SQLState), bSqlite ? "HY000" : "23000");
    }
    EXPECT_TRUE(m_xRowSet->isModified());
    // The row still shows the key typed, 2, although the table keeps 1 for it.
    EXPECT_EQ(current(), "2|pear|3");
    // Drops the refused key, so the second half starts with no edit pending.
    m_xRowSet->cancelRowUpdates();

    ASSERT_TRUE(m_xRowSet->absolute(3));
    std::string out;
    // The row is deleted through the database's own tool after it was read, so the row set still
    // shows it and lets it be edited.
    if (GetParam() == Backend::SQLITE_ODBC)
        ASSERT_EQ(run({SQLITE, m_sDir + "/data.db", "DELETE FROM fruit WHERE ID = 3"}, &out), 0)
            << out;
    else
        ASSERT_TRUE(s_pMaria->sql("DELETE FROM fruit WHERE ID = 3", &out)) << out;
    m_xRowSet->updateString(2, u"damson");
    try
    {
        m_xRowSet->updateRow();
        FAIL() << "a row deleted by another user was saved";
    }
    catch (const qdbc::SQLException& e)
    {
        // The UPDATE itself raises no error when its key matches no row. The row set has to notice
        // that nothing was hit and say so.
        EXPECT_NE(utf8(e.Message).find("another user"), std::string::npos) << utf8(e.Message);
    }
    EXPECT_TRUE(m_xRowSet->isModified());
    EXPECT_EQ(current(), "3|damson|NULL");
    // The edited row was not put back by an INSERT either: three rows remain.
    EXPECT_EQ(readByServer(), (std::vector<std::string>{"1|pear|3", "2|apple|5", "4|fig|8"}));
}

// A keyed insert or delete is committed before the rows are read again: when reading them
// fails, the write is reported done, the rows shown stay as they were read and usable, and
// the failure is the row set's warning until the next execute.
TEST_P(KeyedRowSetTest, AWriteStaysDoneWhenTheRowsCannotBeReadAgain)
{
    // Wraps the data source's own connection and is handed to the row set as its active one, so
    // every statement the row set prepares passes through it.
    rtl::Reference<FailingConnection> xConnection = new FailingConnection(m_xSource->connect());
    m_xRowSet->setActiveConnection(xConnection.get());
    m_xRowSet->setOrder(u"ID");
    m_xRowSet->execute();
    const std::vector<std::string> aShown{"1|pear|3", "2|apple|5", "3|plum|NULL", "4|fig|8"};
    // The checks for both writes. ASSERT inside the lambda leaves only the lambda, so the test
    // itself goes on after a failure here.
    auto expectWarning = [this]
    {
        qdbc::SQLWarning aWarning;
        ASSERT_TRUE(m_xRowSet->getWarnings() >>= aWarning) << "no warning";
        // The warning has to tell the user that the change is saved, or it would be entered a
        // second time.
        EXPECT_NE(utf8(aWarning.Message).find("saved"), std::string::npos)
            << utf8(aWarning.Message);
        qdbc::SQLException aCause;
        // The driver's error hangs on the warning as its next exception, with state and message
        // unchanged.
        ASSERT_TRUE(aWarning.NextException >>= aCause);
        EXPECT_EQ(utf8(aCause.SQLState), "08S01");
        EXPECT_EQ(utf8(aCause.Message), "Communication link failure");
        // Emptied by hand, so that the second write has to raise a warning of its own.
        m_xRowSet->clearWarnings();
        EXPECT_FALSE(m_xRowSet->getWarnings().hasValue());
    };

    ASSERT_TRUE(m_xRowSet->absolute(2));
    m_xRowSet->moveToInsertRow();
    m_xRowSet->updateInt(1, 5);
    m_xRowSet->updateString(2, u"kiwi");
    m_xRowSet->updateInt(3, 1);
    // Armed only after the values are typed. The INSERT passes, and the SELECT that reads the rows
    // again fails.
    xConnection->failNextSelect();
    m_xRecorder->take();
    EXPECT_NO_THROW(m_xRowSet->insertRow());
    EXPECT_EQ(m_xRecorder->take(), "c");
    EXPECT_FALSE(m_xRowSet->isNew());
    EXPECT_FALSE(m_xRowSet->isModified());
    // Back on the row the cursor had left for the insert row, even though the rows could not be
    // read again.
    EXPECT_EQ(m_xRowSet->getRow(), 2);
    EXPECT_EQ(current(), "2|apple|5");
    expectWarning();
    // The table has the fifth row although the row set still shows four.
    EXPECT_EQ(readByServer(), (std::vector<std::string>{"1|pear|3", "2|apple|5", "3|plum|NULL",
                                                        "4|fig|8", "5|kiwi|1"}));
    m_xRowSet->beforeFirst();
    EXPECT_EQ(rest(), aShown);

    ASSERT_TRUE(m_xRowSet->first());
    xConnection->failNextSelect();
    EXPECT_NO_THROW(m_xRowSet->deleteRow());
    // The deleted row keeps its place and is still shown, since there are no newer rows to show
    // instead.
    EXPECT_EQ(m_xRowSet->getRow(), 1);
    EXPECT_EQ(current(), "1|pear|3") << "shown as it was read";
    expectWarning();
    EXPECT_EQ(readByServer(),
              (std::vector<std::string>{"2|apple|5", "3|plum|NULL", "4|fig|8", "5|kiwi|1"}));
    ASSERT_TRUE(m_xRowSet->absolute(3));
    EXPECT_EQ(current(), "3|plum|NULL");

    // Executed again, the row set shows what the table holds; its rows change again.
    m_xRowSet->execute();
    // The connection is no longer armed, so this reads the table as it is: without pear, with
    // kiwi.
    EXPECT_EQ(rest(),
              (std::vector<std::string>{"2|apple|5", "3|plum|NULL", "4|fig|8", "5|kiwi|1"}));
    ASSERT_TRUE(m_xRowSet->first());
    m_xRowSet->deleteRow();
    // A delete whose rows can be read again moves on as usual: apple is gone and plum takes the
    // first place.
    EXPECT_EQ(current(), "3|plum|NULL");
    EXPECT_FALSE(m_xRowSet->getWarnings().hasValue());
    EXPECT_EQ(readByServer(), (std::vector<std::string>{"3|plum|NULL", "4|fig|8", "5|kiwi|1"}));
}

// A data source's connections: the data source is their parent, the database's tables and
// views are listed as its own client lists them, names of new tables and queries are checked
// against both, and closing one disposes it.
class ConnectionTest : public RowSetTest
{
protected:
    // The tables and views as the database's own tools list them, sorted.
    std::pair<std::vector<std::string>, std::vector<std::string>> listedByPeer()
    {
        // For the file drivers the answer is known, as SetUp wrote one file and such folders have
        // no views. For the databases it comes from their own catalogs.
        switch (GetParam())
        {
        case Backend::DBASE:
        case Backend::FLAT:
            return {{"fruit"}, {}};
        case Backend::SQLITE_ODBC:
        {
            std::string tables, views;
            // Views are taken in with the tables here, because the connection lists them among its
            // tables as well.
            EXPECT_EQ(run({SQLITE, m_sDir + "/data.db",
                           "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                           "ORDER BY name"},
                          &tables),
                      0);
            EXPECT_EQ(run({SQLITE, m_sDir + "/data.db",
                           "SELECT name FROM sqlite_master WHERE type = 'view' ORDER BY name"},
                          &views),
                      0);
            return {linesOf(tables), linesOf(views)};
        }
        case Backend::MARIADB:
        case Backend::MARIADB_FORWARD:
        {
            std::string tables, views;
            // Limited to the test's database, as namesOf does on the other side.
            EXPECT_TRUE(s_pMaria->sql("SELECT table_name FROM information_schema.tables WHERE "
                                      "table_schema = 'quordb' ORDER BY table_name",
                                      &tables));
            EXPECT_TRUE(s_pMaria->sql("SELECT table_name FROM information_schema.views WHERE "
                                      "table_schema = 'quordb' ORDER BY table_name",
                                      &views));
            return {linesOf(tables), linesOf(views)};
        }
        }
        return {};
    }
    // The "Name" of each element, sorted; on the server only those of the test's database
    // (the server lists the tables the user may see in every database).
    std::vector<std::string>
    namesOf(const orv::Reference<com::tav::quor::container::XNameAccess>& xNames)
    {
        const bool bServer = GetParam() == Backend::MARIADB;
        std::vector<std::string> aNames;
        // No list at all counts as an empty one, so a driver without views compares equal to a
        // peer without views.
        if (!xNames.is())
            return aNames;
        for (const rtl::OUString& rName : xNames->getElementNames())
        {
            orv::Reference<beans::XPropertySet> xObject(xNames->getByName(rName), orv::QUERY);
            rtl::OUString aName;
            rtl::OUString aCatalog;
            // The extraction inside the check also fills aName, so it is more than a test.
            EXPECT_TRUE(xObject.is() && (xObject->getPropertyValue(u"Name") >>= aName))
                << utf8(rName);
            if (bServer)
                xObject->getPropertyValue(u"CatalogName") >>= aCatalog;
            if (!bServer || aCatalog == u"quordb")
                aNames.push_back(utf8(aName));
        }
        // Sorted like the peer's lists, since the order in which a container gives its names is
        // not what is compared.
        std::sort(aNames.begin(), aNames.end());
        return aNames;
    }
};

class DisposeRecorder : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    // Counts instead of setting a flag, so that being told twice would show as well.
    void disposing(const lang::EventObject&) override { ++m_nHeard; }
    int m_nHeard = 0;
};

TEST_P(ConnectionTest, KnowsItsDataSourceTablesViewsAndFreeNames)
{
    std::string out;
    if (GetParam() == Backend::SQLITE_ODBC)
    {
        // Made before the connection, whose lists are to show it. The file drivers take neither
        // branch, because they have no views.
        ASSERT_EQ(run({SQLITE, m_sDir + "/data.db",
                       "CREATE VIEW cheap AS SELECT * FROM fruit WHERE QTY < 4"},
                      &out),
                  0)
            << out;
    }
    else if (GetParam() == Backend::MARIADB)
    {
        // CREATE OR REPLACE because the server lives on between cases, and SetUp drops the tables
        // but not this view.
        ASSERT_TRUE(s_pMaria->sql("CREATE OR REPLACE VIEW cheap AS SELECT * FROM fruit WHERE QTY "
                                  "< 4",
                                  &out))
            << out;
    }
    // A stored query takes its name too: further down "plenty" is refused for tables and queries
    // alike.
    m_xSource->setQuery(u"plenty", dataaccess::QueryDefinition{u"SELECT * FROM fruit", true});
    const orv::Reference<qdbc::XConnection> xConnection = m_xSource->connect();

    // Both sides are reduced to XInterface before they are compared, which is how two references
    // are known to be the same object.
    const orv::Reference<com::tav::quor::container::XChild> xChild(xConnection, orv::QUERY_THROW);
    EXPECT_EQ(orv::Reference<orv::XInterface>(xChild->getParent(), orv::QUERY),
              orv::Reference<orv::XInterface>(static_cast<qdbc::XDataSource*>(m_xSource.get()),
                                              orv::QUERY));
    // The parent is fixed by the data source that made the connection.
    EXPECT_THROW(xChild->setParent(nullptr), lang::NoSupportException);

    const auto [aTables, aViews] = listedByPeer();
    const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xTables(xConnection,
                                                                         orv::QUERY_THROW);
    const orv::Reference<com::tav::quor::qdbcx::XViewsSupplier> xViews(xConnection,
                                                                       orv::QUERY_THROW);
    EXPECT_EQ(namesOf(xTables->getTables()), aTables);
    EXPECT_EQ(namesOf(xViews->getViews()), aViews);
    {
        // A listed table is one object whether asked for by name or by place.
        const orv::Reference<com::tav::quor::container::XNameAccess> xList = xTables->getTables();
        const orv::Reference<com::tav::quor::container::XIndexAccess> xByIndex(xList,
                                                                               orv::QUERY_THROW);
        const orv::Sequence<rtl::OUString> aNames = xList->getElementNames();
        ASSERT_EQ(xByIndex->getCount(), aNames.getLength());
        for (sal_Int32 i = 0; i < aNames.getLength(); ++i)
        {
            const orv::Reference<com::tav::quor::beans::XPropertySet> xByName(
                xList->getByName(aNames[i]), orv::QUERY_THROW);
            EXPECT_EQ(xByName, orv::Reference<com::tav::quor::beans::XPropertySet>(
                                   xByIndex->getByIndex(i), orv::QUERY))
                << utf8(aNames[i]);
            EXPECT_TRUE(xList->hasByName(aNames[i]));
            // The name in the list may carry a qualifier such as the database in front, so the
            // plain Name has to be its end and not the whole of it.
            EXPECT_TRUE(aNames[i].endsWith(xByName->getPropertyValue(u"Name").get<rtl::OUString>()))
                << utf8(aNames[i]);
        }
        EXPECT_FALSE(xList->hasByName(u"no such table"));
        EXPECT_THROW(xList->getByName(u"no such table"),
                     com::tav::quor::container::NoSuchElementException);
        // Places start at 0, so the count itself is the first one out of range.
        EXPECT_THROW(xByIndex->getByIndex(aNames.getLength()), lang::IndexOutOfBoundsException);
    }
    if (GetParam() == Backend::SQLITE_ODBC || GetParam() == Backend::MARIADB)
    {
        // Guards the comparison above: had the view not been created, two empty lists would have
        // agreed.
        EXPECT_EQ(aViews, std::vector<std::string>{"cheap"}) << "the view was not made";
    }

    const orv::Reference<com::tav::quor::qdb::tools::XConnectionTools> xTools(xConnection,
                                                                              orv::QUERY_THROW);
    const orv::Reference<com::tav::quor::qdb::tools::XObjectNames> xNames =
        xTools->getObjectNames();
    ASSERT_TRUE(xNames.is());
    // Taken from the list and not written out, since on the server the name comes with its
    // qualifier.
    const rtl::OUString aTableName =
        xTables->getTables()->getElementNames()[0]; // as statements name it
    struct Check
    {
        sal_Int32 type;
        rtl::OUString name;
        const char* state; // nullptr: free
    };
    // Tables and queries share one set of names: each taken name is refused for type 0 and for
    // type 1. A table in the way gives 42S01, the state for a table that exists already, while a
    // stored query or an empty name gives the general HY000.
    const Check aChecks[] = {
        {0, u"fresh", nullptr},   {1, u"fresh", nullptr},  {0, aTableName, "42S01"},
        {1, aTableName, "42S01"}, {0, u"plenty", "HY000"}, {1, u"plenty", "HY000"},
        {0, u"", "HY000"},
    };
    for (const Check& c : aChecks)
    {
        SCOPED_TRACE(std::to_string(c.type) + " " + utf8(c.name));
        try
        {
            xNames->checkNameForCreate(c.type, c.name);
            // Reached only when nothing was thrown, so the name counted as free and no state may
            // have been expected.
            EXPECT_EQ(c.state, nullptr) << "the name was taken as free";
        }
        catch (const qdbc::SQLException& e)
        {
            ASSERT_NE(c.state, nullptr) << utf8(e.Message);
            EXPECT_EQ(utf8(e.SQLState), c.state) << utf8(e.Message);
        }
    }
    // A kind of object other than the two is a mistake of the caller, hence another exception than
    // for a taken name.
    EXPECT_THROW(xNames->checkNameForCreate(2, u"fresh"), lang::IllegalArgumentException);

    // Its warnings are the driver's; closing it disposes it.
    orv::Reference<qdbc::XWarningsSupplier>(xConnection, orv::QUERY_THROW)->clearWarnings();
    rtl::Reference<DisposeRecorder> xHeard = new DisposeRecorder;
    orv::Reference<lang::XComponent>(xConnection, orv::QUERY_THROW)->addEventListener(xHeard.get());
    EXPECT_FALSE(xConnection->isClosed());
    xConnection->close();
    // Told exactly once, by close() and not only when the last reference goes.
    EXPECT_EQ(xHeard->m_nHeard, 1);
    EXPECT_TRUE(xConnection->isClosed());
    // After closing, the object is still there but refuses work.
    EXPECT_THROW(xConnection->createStatement(), lang::DisposedException);
}

// The connection makes the query composer, which puts stored queries' statements in place of
// their names; the statement it gives runs on the database's own client.
TEST_P(ConnectionTest, ItsComposerPutsStoredQueriesInPlaceOfTheirNames)
{
    // The four queries cover the cases: one over a table, one over another query, one with a
    // table's name and one that names itself.
    m_xSource->setQuery(u"plenty", {u"SELECT * FROM fruit WHERE QTY > 2", true});
    m_xSource->setQuery(u"lesser", {u"SELECT NAME, QTY FROM plenty WHERE QTY < 8", true});
    m_xSource->setQuery(u"fruit", {u"SELECT 1", true}); // the table of that name wins
    m_xSource->setQuery(u"circle", {u"SELECT * FROM lesser, circle", true});
    const orv::Reference<qdbc::XConnection> xConnection = m_xSource->connect();
    const orv::Reference<lang::XMultiServiceFactory> xFactory(xConnection, orv::QUERY_THROW);
    // A service the connection does not make gives an empty reference and no exception.
    EXPECT_FALSE(xFactory->createInstance(u"com.tav.quor.qdb.RowSet").is());
    const orv::Reference<com::tav::quor::qdb::XSingleSelectQueryAnalyzer> xComposer(
        xFactory->createInstance(u"com.tav.quor.qdb.SingleSelectQueryComposer"), orv::QUERY_THROW);

    xComposer->setQuery(u"SELECT NAME FROM lesser ORDER BY NAME");
    const std::string aStatement = utf8(xComposer->getQueryWithSubstitution());
    // Replaced from the outside in: lesser becomes its statement, and the plenty inside it becomes
    // its own. Each gets its old name as alias, so the outer names still fit. The innermost fruit
    // stays, because the table goes before the query of that name.
    EXPECT_EQ(aStatement, "SELECT NAME FROM (SELECT NAME, QTY FROM (SELECT * FROM fruit WHERE "
                          "QTY > 2) AS plenty WHERE QTY < 8) AS lesser ORDER BY NAME");
    // The substitution is worked out on request, and the query that was set is left as it was.
    EXPECT_EQ(utf8(xComposer->getQuery()), "SELECT NAME FROM lesser ORDER BY NAME");
    std::string out;
    switch (GetParam())
    {
    case Backend::SQLITE_ODBC:
        ASSERT_EQ(run({SQLITE, "-batch", m_sDir + "/data.db", aStatement}, &out), 0) << out;
        // Above 2 are pear, apple and fig, below 8 are pear and apple, and the outer order puts
        // apple first.
        EXPECT_EQ(linesOf(out), (std::vector<std::string>{"apple", "pear"}));
        break;
    case Backend::MARIADB:
        ASSERT_TRUE(s_pMaria->sql(aStatement, &out)) << out;
        EXPECT_EQ(linesOf(out), (std::vector<std::string>{"apple", "pear"}));
        break;
    default:
        break; // the file drivers read no derived tables
    }

    xComposer->setQuery(u"SELECT p.NAME FROM plenty p, fruit WHERE p.ID = fruit.ID");
    // Where the statement gives an alias already, that alias is kept and no second one is added.
    // The table beside it is left alone.
    EXPECT_EQ(utf8(xComposer->getQueryWithSubstitution()),
              "SELECT p.NAME FROM (SELECT * FROM fruit WHERE QTY > 2) p, fruit WHERE p.ID = "
              "fruit.ID");
    // The circle must be found in the FROM list and also in a subquery of the condition. Without
    // that check the replacing would go on without end.
    for (const char16_t* pSelf : {u"SELECT * FROM circle", u"SELECT ID FROM fruit WHERE ID IN "
                                                           u"(SELECT ID FROM circle)"})
    {
        xComposer->setQuery(pSelf);
        try
        {
            xComposer->getQueryWithSubstitution();
            ADD_FAILURE() << "a query that refers to itself was substituted";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(utf8(e.SQLState), "42000");
            // The message names the query, so the user can find the one that refers to itself.
            EXPECT_NE(utf8(e.Message).find("circle"), std::string::npos) << utf8(e.Message);
        }
    }
    EXPECT_THROW(xComposer->setQuery(u"DELETE FROM fruit"), qdbc::SQLException);
    xConnection->close();
}

// The data source's table filter, as it was when the connection was made, decides which
// tables and views the connection lists; the hidden ones keep their names taken and can still
// be reached for dropping through the whole container.
class FilteredConnectionTest : public ConnectionTest
{
};

TEST_P(FilteredConnectionTest, ListsOnlyWhatTheTableFilterShows)
{
    std::string out;
    // The view lets the cases tell the filter by type from the one by name.
    ASSERT_EQ(
        run({SQLITE, m_sDir + "/data.db", "CREATE VIEW cheap AS SELECT * FROM fruit WHERE QTY < 4"},
            &out),
        0)
        << out;
    using Names = std::vector<std::string>;
    struct Case
    {
        orv::Sequence<rtl::OUString> patterns;
        orv::Sequence<rtl::OUString> types;
        Names tables;
        Names views;
    };
    // An empty list of patterns shows nothing, while an empty list of types sets no limit. "%e%"
    // fits nokey and cheap, but the type TABLE leaves out the view cheap. "%" among the types
    // lifts the limit by type. The last case has the "%" inside and on both sides of a pattern.
    const Case aCases[] = {
        {{u"%"}, {}, {"cheap", "fruit", "nokey", "pairs"}, {"cheap"}},
        {{}, {}, {}, {}},
        {{u"fruit", u"p%"}, {}, {"fruit", "pairs"}, {}},
        {{u"%e%"}, {u"TABLE"}, {"nokey"}, {}},
        {{u"%"}, {u"VIEW"}, {"cheap"}, {"cheap"}},
        {{u"%"}, {u"VIEW", u"TABLE", u"%"}, {"cheap", "fruit", "nokey", "pairs"}, {"cheap"}},
        {{u"ch%p", u"%ai%"}, {}, {"cheap", "pairs"}, {"cheap"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(std::to_string(&c - aCases));
        // Both properties are set before connecting, since the connection takes the filter as it
        // is at that moment.
        m_xSource->setPropertyValue(u"TableFilter", orv::Any(c.patterns));
        m_xSource->setPropertyValue(u"TableTypeFilter", orv::Any(c.types));
        const orv::Reference<qdbc::XConnection> xConnection = m_xSource->connect();
        // what the data source says after connecting does not change the connection's lists
        m_xSource->setPropertyValue(u"TableFilter", orv::Any(orv::Sequence<rtl::OUString>{u"%"}));
        const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xTables(xConnection,
                                                                             orv::QUERY_THROW);
        const orv::Reference<com::tav::quor::qdbcx::XViewsSupplier> xViews(xConnection,
                                                                           orv::QUERY_THROW);
        const orv::Reference<com::tav::quor::container::XNameAccess> xList = xTables->getTables();
        EXPECT_EQ(namesOf(xList), c.tables);
        EXPECT_EQ(namesOf(xViews->getViews()), c.views);
        // Asking by name has to agree with the list: a hidden table must not turn up this way.
        EXPECT_EQ(xList->hasByName(u"fruit"),
                  std::find(c.tables.begin(), c.tables.end(), "fruit") != c.tables.end());
        const orv::Reference<com::tav::quor::container::XIndexAccess> xIndex(xList,
                                                                             orv::QUERY_THROW);
        // The count by place is that of the shown tables and not of all there are, or a loop over
        // the places would run past the names.
        EXPECT_EQ(xIndex->getCount(), sal_Int32(c.tables.size()));
        // a hidden table's name is taken all the same
        const orv::Reference<com::tav::quor::qdb::tools::XConnectionTools> xTools(xConnection,
                                                                                  orv::QUERY_THROW);
        // If the name counted as free, creating the table would fail later at the database for a
        // reason the user cannot see in the list.
        EXPECT_THROW(xTools->getObjectNames()->checkNameForCreate(0, u"fruit"), qdbc::SQLException);
        xConnection->close();
    }
    // Asks the database itself: hiding tables has left all four of them where they were.
    EXPECT_EQ(listedByPeer().first, (Names{"cheap", "fruit", "nokey", "pairs"}))
        << "listing changed the database";
}

// Handed on by its data source, a new filter changes what a connection made before lists, the
// lists it gave out included; a filter's change alone does not.
TEST_P(FilteredConnectionTest, ARefilteredConnectionListsWhatTheNewFilterShows)
{
    using Names = std::vector<std::string>;
    // Changes only the data source's property. Connections made before do not hear of it until
    // refilterConnections is called.
    const auto filter = [this](orv::Sequence<rtl::OUString> aPatterns)
    { m_xSource->setPropertyValue(u"TableFilter", orv::Any(aPatterns)); };
    filter({u"fruit"});
    const orv::Reference<qdbc::XConnection> xConnection = m_xSource->connect();
    const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xTables(xConnection,
                                                                         orv::QUERY_THROW);
    // Taken before the filter changes, to show later that a list already given out follows the new
    // filter.
    const orv::Reference<com::tav::quor::container::XNameAccess> xList = xTables->getTables();
    filter({u"p%", u"nokey"});
    // The filter has been changed but not handed on, so the connection still goes by "fruit".
    EXPECT_EQ(namesOf(xTables->getTables()), (Names{"fruit"}));
    m_xSource->refilterConnections();
    EXPECT_EQ(namesOf(xTables->getTables()), (Names{"nokey", "pairs"}));
    // The old list and one asked for anew now agree, so a caller need not fetch its list again.
    EXPECT_EQ(namesOf(xList), (Names{"nokey", "pairs"}));
    EXPECT_FALSE(xList->hasByName(u"fruit"));
    // back to every table
    filter({u"%"});
    m_xSource->refilterConnections();
    const orv::Reference<com::tav::quor::container::XNameAccess> xAll = xTables->getTables();
    // This test makes no view, so "%" gives the three tables of SetUp.
    EXPECT_EQ(namesOf(xAll), (Names{"fruit", "nokey", "pairs"}));
    EXPECT_EQ(namesOf(xList), (Names{"fruit", "nokey", "pairs"}));
    xConnection->close();
    // a closed connection's filter is let go; handing on finds nothing to change
    filter({u"pairs"});
    // The only connection is closed, and the call must cope with that instead of reaching for it.
    m_xSource->refilterConnections();
}

// Through a filtered list of the dBASE driver's catalog a shown table is dropped from the
// folder, a hidden one cannot be dropped by a name the list does not hold.
TEST_P(FilteredConnectionTest, DropsThroughTheFilteredList)
{
    // The suite runs on SQLite, so the folder holds no dBASE files yet. Three empty tables are
    // written, two of which fit the pattern "f%" while nuts does not.
    ASSERT_EQ(run({PYTHON, "-c",
                   "import dbf, sys\n"
                   "for n in ('fruit', 'figs', 'nuts'):\n"
                   "  t = dbf.Table(sys.argv[1] + '/' + n + '.dbf', 'ID N(5,0)', dbf_type='db3')\n"
                   "  t.open(dbf.READ_WRITE)\n"
                   "  t.close()\n",
                   m_sDir}),
              0)
        << "install python3-dbf";
    // The settings are built by a lambda that is called on the spot, so the data source gets them
    // complete with its filter.
    const orv::Reference<qdbc::XDataSource> xDbase =
        new dataaccess::ODataSource(m_xContext,
                                    [this]
                                    {
                                        dataaccess::DataSourceSettings a;
                                        a.URL = u"qdbc:dbase:" + fileUrlOf(m_sDir);
                                        a.TableFilter = {u"f%"};
                                        return a;
                                    }());
    const orv::Reference<qdbc::XConnection> xConnection = xDbase->getConnection({}, {});
    const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xTables(xConnection,
                                                                         orv::QUERY_THROW);
    const orv::Reference<com::tav::quor::container::XNameAccess> xList = xTables->getTables();
    // SQLite's data.db lies in the same folder but is not listed: only the dBASE files count as
    // tables.
    EXPECT_EQ(namesOf(xList), (std::vector<std::string>{"figs", "fruit"}));
    const orv::Reference<com::tav::quor::qdbcx::XDrop> xDrop(xList, orv::QUERY_THROW);
    // The list says that there is no such element, although the file exists. Only shown tables can
    // be dropped through it.
    EXPECT_THROW(xDrop->dropByName(u"nuts"), com::tav::quor::container::NoSuchElementException);
    xDrop->dropByName(u"figs");
    EXPECT_EQ(namesOf(xTables->getTables()), (std::vector<std::string>{"fruit"}));
    // Checked on the disk, so an entry merely taken out of the list would not pass.
    EXPECT_FALSE(std::filesystem::exists(m_sDir + "/figs.dbf")) << "the table is still there";
    EXPECT_TRUE(std::filesystem::exists(m_sDir + "/nuts.dbf")) << "the hidden table went";
    xConnection->close();
}

class DocumentRowSetTest : public RowSetTest
{
};

// The settings and a parameter query are stored in a database document registered by name;
// the name, read back from the configuration, gives a data source whose connection works.
TEST_P(DocumentRowSetTest, ARegisteredDocumentGivesItsDataSourceAndQueries)
{
    const std::string doc = m_sDir + "/fruit.odb";
    const rtl::OUString url = fileUrlOf(doc);
    // The name has a blank in it, so it also has to survive being stored in the configuration.
    const rtl::OUString name = ou(std::string("Fruit ") + nameOf(GetParam()));
    {
        // Document and context of this block end with it. What follows works with a context of its
        // own and finds the source by name.
        auto xDocument = dataaccess::ODatabaseDocument::createNew(m_xContext, url, m_aSettings);
        xDocument->getDataSource()->setQuery(
            u"plenty",
            dataaccess::QueryDefinition{u"SELECT ID, NAME, QTY FROM fruit WHERE QTY > ?", true});
        // Stored before its place is registered, so the name leads to a finished file.
        xDocument->store();
        dataaccess::ODatabaseContext aContext(m_xContext);
        aContext.registerDatabaseLocation(name, url);
    }
    // Lets unzip test the archive: the document is a zip package, and another program has to be
    // able to read it.
    ASSERT_EQ(run({"/usr/bin/unzip", "-tq", doc}), 0);

    dataaccess::ODatabaseContext aContext(m_xContext);
    ASSERT_TRUE(aContext.hasByName(name));
    rtl::Reference<dataaccess::ODataSource> xSource = aContext.getByName(name);
    EXPECT_EQ(aContext.getByName(url).get(), xSource.get()) << "its file URL names it too";
    // Replaces the source made in SetUp, so the rows below come through the registered document.
    m_xRowSet->setDataSource(xSource);
    m_xRowSet->setCommand(u"plenty", CommandType::QUERY);
    m_xRowSet->setOrder(u"ID");
    m_xRowSet->setParameter(1, orv::Any(sal_Int32(4)));
    m_xRowSet->execute();
    // The quantities above 4 belong to apple and fig. For this the driver's settings, the query
    // and the parameter must all have come through the document.
    EXPECT_EQ(rest(), (std::vector<std::string>{"2|apple|5", "4|fig|8"}));
    // The active command is the query's statement; the order stays the row set's own.
    EXPECT_EQ(utf8(m_xRowSet->getActiveCommand()), "SELECT ID, NAME, QTY FROM fruit WHERE QTY > ?");

    // A query that is not there is an SQL error and leaves the rows.
    m_xRowSet->beforeFirst();
    m_xRowSet->setCommand(u"missing", CommandType::QUERY);
    try
    {
        m_xRowSet->execute();
        ADD_FAILURE() << "ran a missing query";
    }
    catch (const qdbc::SQLException& e)
    {
        // 42S02 is the state for a table that is not found, and it serves for a missing query as
        // well.
        EXPECT_EQ(utf8(e.SQLState), "42S02");
    }
    // The failed execute kept the rows of the one before, and beforeFirst lets them be read again
    // from the start.
    EXPECT_EQ(rest(), (std::vector<std::string>{"2|apple|5", "4|fig|8"}));
    // Taken out again, because the configuration is shared by the cases of this suite.
    aContext.revokeDatabaseLocation(name);
}

// A query kept without escape processing goes to the driver as written: no order is added.
TEST_P(DocumentRowSetTest, AQueryWithoutEscapeProcessingRunsAsWritten)
{
    // The flag false is the query's own wish to run without escape processing. The row set's
    // property is not touched in this test.
    m_xSource->setQuery(u"raw", dataaccess::QueryDefinition{
                                    u"SELECT ID, NAME, QTY FROM fruit WHERE ID < 3", false});
    m_xRowSet->setCommand(u"raw", CommandType::QUERY);
    m_xRowSet->setOrder(u"NAME");
    m_xRowSet->execute();
    EXPECT_EQ(utf8(m_xRowSet->getActiveCommand()), "SELECT ID, NAME, QTY FROM fruit WHERE ID < 3");
    // By name apple would come first. Pear leads, so the order that was set did not reach the
    // statement.
    EXPECT_EQ(rest(), (std::vector<std::string>{"1|pear|3", "2|apple|5"}));
}

// A stored query that names another as a table runs with the other's statement in its place,
// as the query designer writes it; the file drivers, which read no derived tables, refuse it
// with an error rather than give rows of something else.
TEST_P(DocumentRowSetTest, AQueryNamingAnotherRunsWithItsStatementInPlace)
{
    m_xSource->setQuery(u"plenty", dataaccess::QueryDefinition{
                                       u"SELECT ID, NAME, QTY FROM fruit WHERE QTY > 4", true});
    m_xSource->setQuery(u"named",
                        dataaccess::QueryDefinition{u"SELECT ID, NAME, QTY FROM plenty", true});
    m_xRowSet->setCommand(u"named", CommandType::QUERY);
    m_xRowSet->setOrder(u"NAME");
    // The file drivers end here: they must refuse the statement, and there are no rows to compare.
    if (GetParam() != Backend::SQLITE_ODBC)
    {
        EXPECT_THROW(m_xRowSet->execute(), qdbc::SQLException);
        return;
    }
    m_xRowSet->execute();
    // The order by name belongs to the outer statement and gives apple before fig.
    EXPECT_EQ(rest(), (std::vector<std::string>{"2|apple|5", "4|fig|8"}));
}

// Test names may hold only letters, digits and underscores, so "sqlite-odbc" becomes
// "sqlite_odbc".
std::string caseName(const ::testing::TestParamInfo<Backend>& info)
{
    std::string s = nameOf(info.param);
    for (char& c : s)
        if (c == '-')
            c = '_';
    return s;
}

TEST_P(RowSetTest, PropertyListenersHearWhatChanged)
{
    using Changes = std::vector<std::string>;
    rtl::Reference<PropertyRecorder> xAll = new PropertyRecorder;
    rtl::Reference<PropertyRecorder> xNew = new PropertyRecorder;
    // The empty name subscribes to all properties, "IsNew" to one of them.
    m_xRowSet->addPropertyChangeListener(rtl::OUString(), xAll.get());
    m_xRowSet->addPropertyChangeListener(u"IsNew", xNew.get());
    EXPECT_THROW(m_xRowSet->addPropertyChangeListener(u"NoSuchThing", xAll.get()),
                 beans::UnknownPropertyException);
    // The listener is null here: the name is checked in any case, and a known name with no
    // listener is accepted by the line below.
    EXPECT_THROW(m_xRowSet->addVetoableChangeListener(u"NoSuchThing", {}),
                 beans::UnknownPropertyException);
    m_xRowSet->addVetoableChangeListener(u"Filter", {});

    m_xRowSet->setPropertyValue(u"Filter", orv::Any(rtl::OUString(u"ID > 1")));
    m_xRowSet->setPropertyValue(u"ApplyFilter", orv::Any(true));
    EXPECT_EQ(xAll->take(), (Changes{"Filter=ID > 1", "ApplyFilter=true"}));
    // The same value again changes nothing.
    m_xRowSet->setFilter(u"ID > 1");
    // Listeners hear of changes and not of calls, so a form that writes its filter back does not
    // set off a chain of events.
    EXPECT_TRUE(xAll->take().empty());

    m_xRowSet->execute();
    Changes aExecuted = xAll->take();
    // Just the active command and the rights. The count of rows was 0 and is 0 after the execute,
    // so it is no change.
    ASSERT_EQ(aExecuted.size(), 2u);
    // Compares the 14 characters of "ActiveCommand=" only, since the statement after them depends
    // on the driver.
    EXPECT_EQ(aExecuted[0].substr(0, 14), "ActiveCommand=");
    // Delimited text can only be read, which is the single bit 1. The other driver gives 15, the
    // low four bits together.
    EXPECT_EQ(aExecuted[1], GetParam() == Backend::FLAT ? "Privileges=1" : "Privileges=15");
    ASSERT_TRUE(m_xRowSet->next());
    EXPECT_EQ(xAll->take(), Changes{"RowCount=1"});
    ASSERT_TRUE(m_xRowSet->last());
    // The filter leaves three rows. Going from the first to the last reads two more, yet the count
    // is told once with its end value, and then that it is final.
    EXPECT_EQ(xAll->take(), (Changes{"RowCount=3", "IsRowCountFinal=true"}));

    if (GetParam() != Backend::FLAT)
    {
        m_xRowSet->updateString(2, u"kiwi");
        m_xRowSet->updateString(3, u"7");
        // The second update finds the row modified already, so only the first one is a change.
        EXPECT_EQ(xAll->take(), Changes{"IsModified=true"});
        m_xRowSet->updateRow();
        EXPECT_EQ(xAll->take(), Changes{"IsModified=false"});
        m_xRowSet->moveToInsertRow();
        m_xRowSet->updateString(2, u"lime");
        // Leaves the insert row without saving, which drops "lime" and takes back both flags.
        m_xRowSet->moveToCurrentRow();
        EXPECT_EQ(xAll->take(),
                  (Changes{"IsNew=true", "IsModified=true", "IsNew=false", "IsModified=false"}));
        EXPECT_EQ(xNew->take(), (Changes{"IsNew=true", "IsNew=false"}));
    }
    // What only the row set decides cannot be set.
    EXPECT_THROW(m_xRowSet->setPropertyValue(u"RowCount", orv::Any(sal_Int32(9))),
                 beans::UnknownPropertyException);
    // Order can be set, but not to a flag: the wrong type is another error than a property that
    // cannot be set.
    EXPECT_THROW(m_xRowSet->setPropertyValue(u"Order", orv::Any(true)),
                 lang::IllegalArgumentException);
    // The refused calls left no trace with the listeners.
    EXPECT_TRUE(xAll->take().empty());
    m_xRowSet->removePropertyChangeListener(rtl::OUString(), xAll.get());
    m_xRowSet->setOrder(u"NAME");
    EXPECT_TRUE(xAll->take().empty());
}

// A first row that is not there counts the rows: none, final, as a grid needs to offer the only
// row of an empty table, its insert row.
TEST_P(RowSetTest, AFailedFirstMoveMakesTheCountOfNoRowsFinal)
{
    using Changes = std::vector<std::string>;
    m_xRowSet->setFilter(u"ID > 100");
    m_xRowSet->setApplyFilter(true);
    m_xRowSet->execute();
    rtl::Reference<PropertyRecorder> xCount = new PropertyRecorder;
    m_xRowSet->addPropertyChangeListener(u"IsRowCountFinal", xCount.get());
    // There is no row to move to, so the move fails, but trying it has reached the end of the
    // rows.
    EXPECT_FALSE(m_xRowSet->first());
    EXPECT_EQ(xCount->take(), Changes{"IsRowCountFinal=true"});
    // Reads flag and count without another move, which could itself have changed them.
    const connectivity::IRowPageReader::State aState = m_xRowSet->readState();
    EXPECT_TRUE(aState.bRowCountFinal);
    EXPECT_EQ(aState.nRowCount, 0);
    m_xRowSet->removePropertyChangeListener(u"IsRowCountFinal", xCount.get());
}

// The tests that need neither a server nor ODBC. Tests of RowSetTest that stand further down in
// the file are run for these values too, because gtest puts tests and values together only when it
// starts.
INSTANTIATE_TEST_SUITE_P(Drivers, RowSetTest, ::testing::Values(Backend::DBASE, Backend::FLAT),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Drivers, ParameterRowSetTest,
                         ::testing::Values(Backend::DBASE, Backend::FLAT, Backend::SQLITE_ODBC),
                         caseName);
// Only dBASE has the field of fixed width that makes the save fail, and its file is read back by
// dbfread.
INSTANTIATE_TEST_SUITE_P(Drivers, RefusingRowSetTest, ::testing::Values(Backend::DBASE), caseName);
INSTANTIATE_TEST_SUITE_P(Drivers, DocumentRowSetTest,
                         ::testing::Values(Backend::DBASE, Backend::FLAT, Backend::SQLITE_ODBC),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Drivers, ConnectionTest,
                         ::testing::Values(Backend::DBASE, Backend::FLAT, Backend::SQLITE_ODBC,
                                           Backend::MARIADB),
                         caseName);
// The tests make their view with sqlite3 and compare with its catalog, so no other backend fits.
INSTANTIATE_TEST_SUITE_P(Drivers, FilteredConnectionTest, ::testing::Values(Backend::SQLITE_ODBC),
                         caseName);
// The tests speak to the MariaDB server directly, and one needs a cursor that cannot go back.
INSTANTIATE_TEST_SUITE_P(Drivers, ForwardRowSetTest, ::testing::Values(Backend::MARIADB_FORWARD),
                         caseName);
INSTANTIATE_TEST_SUITE_P(Drivers, ReadOnlyRowSetTest,
                         ::testing::Values(Backend::MARIADB, Backend::MARIADB_FORWARD), caseName);
// Three ways to the same result: a cursor that may change rows itself, one that is read-only and
// one that goes forward only.
INSTANTIATE_TEST_SUITE_P(Drivers, KeyedRowSetTest,
                         ::testing::Values(Backend::SQLITE_ODBC, Backend::MARIADB,
                                           Backend::MARIADB_FORWARD),
                         caseName);

// Answers the row set's approval requests: each kind ("move", "insert", "update", "delete",
// "execute") it is told to refuse is refused; every request is recorded.
class ApproveScript : public cppo::WeakImplHelper<qdb::XRowSetApproveListener>
{
public:
    bool approveCursorMove(const lang::EventObject& e) override { return answer("move", e); }
    bool approveRowChange(const qdb::RowChangeEvent& e) override
    {
        // The action becomes the word the tests list in m_aRefused. An action other than the three
        // shows as "?" in the log.
        const char* pAction = e.Action == qdb::RowChangeAction::INSERT   ? "insert"
                              : e.Action == qdb::RowChangeAction::UPDATE ? "update"
                              : e.Action == qdb::RowChangeAction::DELETE ? "delete"
                                                                         : "?";
        // The tests here insert, change or delete one row at a time.
        EXPECT_EQ(e.Rows, 1);
        return answer(pAction, e);
    }
    bool approveRowSetChange(const lang::EventObject& e) override { return answer("execute", e); }
    void disposing(const lang::EventObject&) override {}
    std::vector<std::string> take()
    {
        std::vector<std::string> v;
        v.swap(m_aAsked);
        return v;
    }
    // Filled by the test with the kinds to refuse; empty at first, so everything is approved.
    std::set<std::string> m_aRefused;
    orv::Reference<orv::XInterface> m_xSource;

private:
    bool answer(const std::string& rKind, const lang::EventObject& e)
    {
        // Recorded before the answer, so refused requests are in the log as well.
        m_aAsked.push_back(rKind);
        m_xSource = e.Source;
        return m_aRefused.count(rKind) == 0;
    }
    std::vector<std::string> m_aAsked;
};

// Each property change as "Name:old>new", for any name.
class PropertyChangeLog : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    struct Change
    {
        std::string aName, aOld, aNew;
        // Lets whole lists of changes be compared in one check.
        bool operator==(const Change&) const = default;
    };
    void propertyChange(const beans::PropertyChangeEvent& e) override
    {
        m_aChanges.push_back({utf8(e.PropertyName), text(e.OldValue), text(e.NewValue)});
    }
    void disposing(const lang::EventObject&) override {}
    std::vector<Change> take()
    {
        std::vector<Change> v;
        v.swap(m_aChanges);
        return v;
    }
    /** What the changes come to: one for each property, from its first old value to its last
        new one, in the order of each property's last change; none where they are the same. */
    static std::vector<Change> settled(const std::vector<Change>& rChanges)
    {
        std::vector<Change> aSettled;
        for (size_t i = 0; i < rChanges.size(); ++i)
        {
            // A change is passed over when the same property changes again later, so each property
            // is left once, at the place of its last change.
            bool bLater = false;
            for (size_t k = i + 1; k < rChanges.size(); ++k)
                bLater = bLater || rChanges[k].aName == rChanges[i].aName;
            if (bLater)
                continue;
            Change aChange = rChanges[i];
            // Looks for the property's first change and takes its old value. "RowCount:1>2" and
            // "RowCount:2>3" thus become "RowCount:1>3".
            for (const Change& rEarlier : rChanges)
                if (rEarlier.aName == aChange.aName)
                {
                    aChange.aOld = rEarlier.aOld;
                    break;
                }
            // There and back is no change: IsNew from false to true to false leaves nothing.
            if (aChange.aOld != aChange.aNew)
                aSettled.push_back(aChange);
        }
        return aSettled;
    }

private:
    static std::string text(const orv::Any& a)
    {
        rtl::OUString sText;
        bool bFlag = false;
        sal_Int32 nNumber = 0;
        // The same texts as in PropertyRecorder, here for old and new value alike.
        return (a >>= sText)     ? utf8(sText)
               : (a >>= bFlag)   ? (bFlag ? "true" : "false")
               : (a >>= nNumber) ? std::to_string(nNumber)
                                 : "?";
    }
    std::vector<Change> m_aChanges;
};

// Stands in the namespace of the type, where gtest finds it, so that a failed comparison prints
// the changes and not raw bytes.
std::ostream& operator<<(std::ostream& r, const PropertyChangeLog::Change& c)
{
    return r << c.aName << ":" << c.aOld << ">" << c.aNew;
}

// A listener for one property hears what a listener for all of them hears of it, old and new
// value, in the same order; a listener for a property no change is told of hears nothing, and
// one of two listeners for a name taken away leaves the other hearing. The same whether a row
// set listener hears of the moves too (each move then told of by itself) or not.
TEST_P(RowSetTest, ListenersByNameHearTheirPropertysChangesAsAListenerForAll)
{
    using Change = PropertyChangeLog::Change;
    // "RowCount" is listed twice, at index 6 and at the end, for two listeners under one name.
    // Names such as "Command" are taken in although no change of them is expected.
    const char* const aNames[] = {
        "Filter",           "HavingClause", "Order",           "ApplyFilter",  "IsNew",
        "IsModified",       "RowCount",     "IsRowCountFinal", "Command",      "ActiveCommand",
        "Privileges",       "AllowInserts", "AllowUpdates",    "AllowDeletes", "CommandType",
        "ActiveConnection", "RowCount"};
    for (const bool bRowSetListener : {true, false})
    {
        SCOPED_TRACE(bRowSetListener ? "with a row set listener" : "with property listeners only");
        // Not the fixture's row set, which has a listener already: the second round needs one
        // without.
        rtl::Reference<ORowSet> xRowSet = new ORowSet;
        xRowSet->setDataSource(m_xSource);
        xRowSet->setCommand(u"fruit", CommandType::TABLE);
        rtl::Reference<Recorder> xMoves = new Recorder;
        // Decides whether moves are told one by one. The property changes expected below are the
        // same either way.
        if (bRowSetListener)
            xRowSet->addRowSetListener(xMoves.get());
        rtl::Reference<PropertyChangeLog> xAll = new PropertyChangeLog;
        xRowSet->addPropertyChangeListener(rtl::OUString(), xAll.get());
        std::vector<rtl::Reference<PropertyChangeLog>> aLogs;
        for (const char* pName : aNames)
        {
            aLogs.push_back(new PropertyChangeLog);
            xRowSet->addPropertyChangeListener(rtl::OUString::createFromAscii(pName),
                                               aLogs.back().get());
        }

        xRowSet->setFilter(u"ID > 1");
        xRowSet->setPropertyValue(u"ApplyFilter", orv::Any(true));
        xRowSet->setHavingClause(u"COUNT(*) > 1");
        // Sets the clause and takes it back, which are two changes. The clause is empty again
        // before the execute.
        xRowSet->setHavingClause(u"");
        xRowSet->setOrder(u"NAME");
        xRowSet->setPropertyValue(u"AllowDeletes", orv::Any(false));
        // The command type changes and changes back, and the expected list has no entry for either
        // step.
        xRowSet->setCommand(u"fruit", CommandType::COMMAND);
        xRowSet->setCommand(u"fruit", CommandType::TABLE);
        xRowSet->execute();
        // Rights and active command depend on the driver, so they are read from the row set and
        // only their place in the list is fixed.
        const std::string aPrivileges = std::to_string(xRowSet->getPrivileges());
        const std::string aActive = utf8(xRowSet->getActiveCommand());
        ASSERT_TRUE(xRowSet->next());
        ASSERT_TRUE(xRowSet->next());
        ASSERT_TRUE(xRowSet->last());
        std::vector<Change> aExpected = {{"Filter", "", "ID > 1"},
                                         {"ApplyFilter", "false", "true"},
                                         {"HavingClause", "", "COUNT(*) > 1"},
                                         {"HavingClause", "COUNT(*) > 1", ""},
                                         {"Order", "", "NAME"},
                                         {"AllowDeletes", "true", "false"},
                                         {"ActiveCommand", "", aActive},
                                         {"Privileges", "0", aPrivileges},
                                         {"RowCount", "0", "1"},
                                         {"RowCount", "1", "2"},
                                         {"RowCount", "2", "3"},
                                         {"IsRowCountFinal", "false", "true"}};
        if (GetParam() != Backend::FLAT)
        {
            xRowSet->updateString(2, u"kiwi");
            // The row has an unsaved value. Going to the insert row drops it, which is why
            // IsModified falls back after IsNew has risen.
            xRowSet->moveToInsertRow();
            xRowSet->moveToCurrentRow();
            for (const Change& c : std::vector<Change>{{"IsModified", "false", "true"},
                                                       {"IsNew", "false", "true"},
                                                       {"IsModified", "true", "false"},
                                                       {"IsNew", "true", "false"}})
                aExpected.push_back(c);
        }
        const std::vector<Change> aHeard = xAll->take();
        // If the common log is already wrong, the comparison of each single listener with it would
        // mean nothing, so the test ends here.
        ASSERT_EQ(aHeard, aExpected);
        for (size_t i = 0; i < aLogs.size(); ++i)
        {
            std::vector<Change> aOwn;
            // Picks the changes of one name out of the common log, in their order. A name that did
            // not occur gives an empty list, which its listener must then have too.
            for (const Change& c : aHeard)
                if (c.aName == aNames[i])
                    aOwn.push_back(c);
            EXPECT_EQ(aLogs[i]->take(), aOwn) << aNames[i];
        }

        // The first "RowCount" listener and the one for all go: the second "RowCount" one
        // hears on.
        xRowSet->removePropertyChangeListener(u"RowCount", aLogs[6].get());
        // The listener for all was added under the empty name and is taken away under it.
        xRowSet->removePropertyChangeListener(rtl::OUString(), xAll.get());
        xRowSet->execute();
        ASSERT_TRUE(xRowSet->next());
        EXPECT_TRUE(xAll->take().empty());
        EXPECT_TRUE(aLogs[6]->take().empty());
        // Executing again starts the count anew, from 3 to 0, and the first row makes it 1.
        EXPECT_EQ(aLogs.back()->take(),
                  (std::vector<Change>{{"RowCount", "3", "0"}, {"RowCount", "0", "1"}}));
        // Shows that the round was what it claims to be: moves were heard with the row set
        // listener and not without.
        EXPECT_EQ(xMoves->take().empty(), !bRowSetListener);
        // TearDown closes only the fixture's row set and its connection, so this one is closed
        // here.
        xRowSet->close();
        if (auto xConnection = xRowSet->getActiveConnection(); xConnection.is())
            xConnection->close();
    }
}

// Moves over a table larger than the rows the row set keeps, checked against the row numbers
// themselves: the table's ID is its row number. Pages are read as the grid reads them (a
// positioning, steps forward, back to the current row), with jumps, steps back past what is
// kept and, on dBASE, edits through the driver's cursor in between.
class MovingRowSetTest : public RowSetTest
{
protected:
    // Fits the five digits of the ID column.
    static constexpr int ROWS = 2600;
    void makeBigTable()
    {
        // Both ways write the same rows: the name is "n" and the row number, every fifth quantity
        // is missing, and the others are the number modulo 7.
        if (GetParam() == Backend::DBASE)
        {
            ASSERT_EQ(run({PYTHON, "-c",
                           "import dbf, sys\n"
                           "t = dbf.Table(sys.argv[1] + '/big.dbf',"
                           " 'ID N(5,0); NAME C(20); QTY N(5,0)', dbf_type='db3')\n"
                           "t.open(dbf.READ_WRITE)\n"
                           "for i in range(1, int(sys.argv[2]) + 1):\n"
                           "  t.append((i, 'n%d' % i, None if i % 5 == 0 else i % 7))\n"
                           "t.close()\n",
                           m_sDir, std::to_string(ROWS)}),
                      0)
                << "install python3-dbf";
            return;
        }
        std::string out;
        // seq_1_to_2600 is a virtual table of MariaDB's Sequence engine with one row for each
        // number, so a single INSERT fills the table.
        ASSERT_TRUE(s_pMaria->sql("DROP TABLE IF EXISTS big; CREATE TABLE big (ID INTEGER "
                                  "PRIMARY KEY, NAME VARCHAR(20), QTY INTEGER); INSERT INTO big "
                                  "SELECT seq, CONCAT('n', seq), IF(seq % 5 = 0, NULL, seq % 7) "
                                  "FROM seq_1_to_" +
                                      std::to_string(ROWS),
                                  &out))
            << out;
    }
    static std::string expected(int nRow, const std::map<int, std::string>& rNames)
    {
        // Works out what a row must hold from its number, so nothing has to be read for it. Row 41
        // gives "41|n41|6", as 41 modulo 7 is 6, and row 40 ends in NULL. A name given by an edit
        // goes before the computed one.
        const auto it = rNames.find(nRow);
        return std::to_string(nRow) + "|" +
               (it != rNames.end() ? it->second : "n" + std::to_string(nRow)) + "|" +
               (nRow % 5 == 0 ? "NULL" : std::to_string(nRow % 7));
    }
};

TEST_P(MovingRowSetTest, EveryMoveReachesTheRowItNames)
{
    makeBigTable();
    m_xRowSet->setCommand(u"big", CommandType::TABLE);
    m_xRowSet->execute();
    // A fixed seed, so a failing step comes again at the same number in the next run.
    std::mt19937 aRandom(20261219);
    std::map<int, std::string> aNames;
    int nAt = 0; // 0 before the first row, ROWS + 1 after the last
    // nAt has to hold the expected place before this is called. A move must return true exactly
    // when that place is a row, and off the rows getRow is 0. ASSERT leaves only the lambda, so
    // the steps go on after a failure.
    auto check = [&](bool bMoved, const std::string& rWhat)
    {
        SCOPED_TRACE(rWhat);
        ASSERT_EQ(bMoved, nAt >= 1 && nAt <= ROWS);
        ASSERT_EQ(m_xRowSet->getRow(), bMoved ? nAt : 0);
        EXPECT_EQ(m_xRowSet->isBeforeFirst(), nAt == 0);
        EXPECT_EQ(m_xRowSet->isAfterLast(), nAt == ROWS + 1);
        if (bMoved)
        {
            ASSERT_EQ(current(), expected(nAt, aNames));
        }
    };
    for (int nStep = 0; nStep < 1500; ++nStep)
    {
        const std::string sStep = "step " + std::to_string(nStep);
        const int nKind = int(aRandom() % 10);
        if (nKind <= 2) // a page as the grid reads it, from a top near the current row
        {
            // From 15 rows above the current one to 25 below it, kept within the table.
            const int nTop = std::clamp(nAt + int(aRandom() % 41) - 15, 1, ROWS);
            const int nCurrent = nAt;
            nAt = nTop;
            check(m_xRowSet->absolute(nTop), sStep + " page top");
            // With the top row that makes up to 15 rows. The loop stops once the step past the
            // last row has been checked.
            for (int i = 1; i < 15 && nAt <= ROWS; ++i)
            {
                ++nAt;
                check(m_xRowSet->next(), sStep + " page row");
            }
            // There is a row to go back to only if the cursor stood on one before the page was
            // read.
            if (nCurrent >= 1 && nCurrent <= ROWS)
            {
                nAt = nCurrent;
                check(m_xRowSet->absolute(nCurrent), sStep + " back to the current row");
            }
        }
        else if (nKind == 3)
        {
            nAt = std::min(nAt + 1, ROWS + 1);
            check(m_xRowSet->next(), sStep + " next");
        }
        else if (nKind == 4)
        {
            nAt = std::max(nAt - 1, 0);
            check(m_xRowSet->previous(), sStep + " previous");
        }
        else if (nKind == 5) // a jump anywhere, from either end too
        {
            // Gives -2620 to 2619, so that jumps also go up to 20 rows beyond either end.
            const int nRow = int(aRandom() % (2 * ROWS + 40)) - ROWS - 20;
            // A negative number counts from the end: -1 is row 2600, -2600 is row 1, and anything
            // lower lies before the first row. 0 is before the first row too.
            nAt = nRow > 0    ? std::min(nRow, ROWS + 1)
                  : nRow == 0 ? 0
                              : std::max(ROWS + 1 + nRow, 0);
            check(m_xRowSet->absolute(nRow), sStep + " absolute " + std::to_string(nRow));
        }
        else if (nKind == 6 && nAt >= 1 && nAt <= ROWS)
        {
            // From -1000 to 1000 rows, so the target may lie well outside the rows read last.
            const int nBy = int(aRandom() % 2001) - 1000;
            nAt = std::clamp(nAt + nBy, 0, ROWS + 1);
            check(m_xRowSet->relative(nBy), sStep + " relative " + std::to_string(nBy));
        }
        else if (nKind == 7)
        {
            const bool bFirst = aRandom() % 2 == 0;
            nAt = bFirst ? 1 : ROWS;
            check(bFirst ? m_xRowSet->first() : m_xRowSet->last(), sStep + " first or last");
        }
        else if (nKind == 8 && nAt >= 1 && nAt <= ROWS)
        {
            // Asking for the last row may make the row set look ahead in the driver, so the next
            // check makes sure that it still shows the same row.
            EXPECT_EQ(m_xRowSet->isFirst(), nAt == 1) << sStep;
            EXPECT_EQ(m_xRowSet->isLast(), nAt == ROWS) << sStep;
            check(true, sStep + " after asking first and last");
        }
        else if (nKind == 9 && GetParam() == Backend::DBASE && nAt >= 1 && nAt <= ROWS)
        {
            // The name holds the step number, so an edit that landed in the wrong row can be
            // traced to its step.
            const std::string sName = "e" + std::to_string(nStep);
            m_xRowSet->updateString(2, ou(sName));
            m_xRowSet->updateRow();
            aNames[nAt] = sName;
            check(true, sStep + " after an edit");
        }
    }
    // Every edit reached the file, and no row lost its place.
    ASSERT_TRUE(m_xRowSet->first());
    // nAt and the cursor go forward together. After row 2600 the cursor has moved past the end,
    // and the next call has to stay false.
    for (nAt = 1; nAt <= ROWS; ++nAt, m_xRowSet->next())
        ASSERT_EQ(current(), expected(nAt, aNames));
    EXPECT_FALSE(m_xRowSet->next());
}

// A page read in one call against the same moves and reads made by the calls, on a second row
// set over the same rows, from tops and current rows all over the table and past its end, with
// jumps between and a change left unsaved that the page's moves drop; unwatched, then with a
// property listener on each, which hears once from the page what the calls' events come to.
TEST_P(MovingRowSetTest, APageReadInOneCallMovesAndReadsAsTheCalls)
{
    makeBigTable();
    // Goes through the same moves by single calls and gives the expected result for each page. It
    // is made here and so has no listeners yet.
    rtl::Reference<ORowSet> xCalls = new ORowSet;
    xCalls->setDataSource(m_xSource);
    for (ORowSet* p : {m_xRowSet.get(), xCalls.get()})
    {
        p->setCommand(u"big", CommandType::TABLE);
        p->execute();
    }
    // Out of order, and with a 0 that stands for no column and has to come out as an empty text.
    const std::vector<sal_Int32> aColumns = {3, 1, 0, 2};
    std::vector<std::vector<rtl::OUString>> aPage;
    bool bReturned = false;
    // Watched move by move, the row set leaves its moves to the calls.
    EXPECT_EQ(-1, m_xRowSet->readPage(1, 15, aColumns, 1, bReturned, aPage));
    // With -1 the page is not read at all, and the cursor has not moved.
    EXPECT_TRUE(m_xRowSet->isBeforeFirst());
    m_xRowSet->removeRowSetListener(m_xRecorder.get());
    rtl::Reference<ApproveScript> xApprove = new ApproveScript;
    // A listener that may refuse moves also needs them one by one. The page is turned down without
    // asking it.
    m_xRowSet->addRowSetApproveListener(xApprove.get());
    EXPECT_EQ(-1, m_xRowSet->readPage(1, 15, aColumns, 1, bReturned, aPage));
    EXPECT_TRUE(xApprove->take().empty());
    m_xRowSet->removeRowSetApproveListener(xApprove.get());

    auto state = [](ORowSet& r)
    {
        // Flags, count and place in one string, so that a difference in any of them shows.
        const auto s = r.readState();
        return std::to_string(s.bNew) + std::to_string(s.bModified) +
               std::to_string(s.bRowCountFinal) + "/" + std::to_string(s.nRowCount) + " at " +
               std::to_string(r.getRow());
    };
    auto byCalls = [&](sal_Int32 nTop, sal_Int32 nCurrent, bool& rBack)
    {
        std::vector<std::vector<rtl::OUString>> aRows;
        // The first row is reached by a jump, the others by steps. The first move that fails ends
        // the page, so a top beyond the end gives no rows.
        for (sal_Int32 i = 0; i < 15 && (i == 0 ? xCalls->absolute(nTop) : xCalls->next()); ++i)
        {
            std::vector<rtl::OUString> aRow;
            for (sal_Int32 nColumn : aColumns)
            {
                const rtl::OUString s = nColumn > 0 ? xCalls->getString(nColumn) : rtl::OUString();
                // wasNull is asked only where a column was read. NULL becomes an empty text, as in
                // the page.
                aRow.push_back(nColumn > 0 && xCalls->wasNull() ? rtl::OUString() : s);
            }
            aRows.push_back(aRow);
        }
        rBack = xCalls->absolute(nCurrent);
        return aRows;
    };
    rtl::Reference<PropertyChangeLog> xCallsLog = new PropertyChangeLog;
    rtl::Reference<PropertyChangeLog> xPageLog = new PropertyChangeLog;
    int nHeard = 0;
    std::mt19937 aRandom(20261220);
    for (int nStep = 0; nStep < 400; ++nStep)
    {
        SCOPED_TRACE("step " + std::to_string(nStep));
        // The first half runs without listeners, the second half with them.
        if (nStep == 200)
        {
            // From the start again, so that the rows are counted while the listeners hear.
            for (ORowSet* p : {m_xRowSet.get(), xCalls.get()})
                p->execute();
            xCalls->addPropertyChangeListener(rtl::OUString(), xCallsLog.get());
            m_xRowSet->addPropertyChangeListener(rtl::OUString(), xPageLog.get());
        }
        const int nKind = int(aRandom() % 4);
        if (nKind == 0)
        {
            const sal_Int32 nRow = sal_Int32(aRandom() % (ROWS + 20));
            ASSERT_EQ(xCalls->absolute(nRow), m_xRowSet->absolute(nRow));
        }
        else if (nKind == 1 && GetParam() == Backend::DBASE && m_xRowSet->getRow() > 0)
        {
            // Left unsaved in both row sets, so that reading the page has to drop it just as the
            // moves do.
            m_xRowSet->updateString(2, u"unsaved");
            xCalls->updateString(2, u"unsaved");
        }
        // Up to 2620, so top and current row may lie past the end of the 2600 rows.
        const sal_Int32 nTop = sal_Int32(aRandom() % (ROWS + 20)) + 1;
        const sal_Int32 nCurrent = sal_Int32(aRandom() % (ROWS + 20)) + 1;
        bool bBack = false;
        // What the jump and the edit caused must be alike already in every single event. It also
        // empties both logs before the page is read.
        ASSERT_EQ(xCallsLog->take(), xPageLog->take());
        const auto aExpected = byCalls(nTop, nCurrent, bBack);
        // The return value is the number of rows read, and it may be less than 15 at the end of
        // the table.
        ASSERT_EQ(sal_Int32(aExpected.size()),
                  m_xRowSet->readPage(nTop, 15, aColumns, nCurrent, bReturned, aPage));
        ASSERT_EQ(aExpected, aPage) << "top " << nTop;
        ASSERT_EQ(bBack, bReturned);
        ASSERT_EQ(state(*xCalls), state(*m_xRowSet));
        const auto aHeard = xPageLog->take();
        // The calls tell of each step, the page once of the whole. Reduced by settled, the two
        // have to be the same.
        ASSERT_EQ(PropertyChangeLog::settled(xCallsLog->take()), aHeard) << "top " << nTop;
        nHeard += int(aHeard.size());
        if (bBack)
        {
            // With no edited names: the unsaved value must be gone from the row the page came back
            // to.
            ASSERT_EQ(current(), expected(nCurrent, {}));
        }
    }
    EXPECT_EQ(state(*xCalls), state(*m_xRowSet));
    // The pages counted rows and found the count final while the listeners heard.
    EXPECT_GE(nHeard, 2);
    xCalls->close();
}

// The grid over a row set nobody watches reads its pages in one call, over a watched one by
// the calls: both show the same pages, rows and counts after the same moves.
TEST_P(MovingRowSetTest, AGridPagesAlikeWhetherItsRowSetIsWatchedOrNot)
{
    makeBigTable();
    rtl::Reference<ORowSet> xUnwatched = new ORowSet;
    xUnwatched->setDataSource(m_xSource);
    for (ORowSet* p : {m_xRowSet.get(), xUnwatched.get()})
    {
        // Only xUnwatched is free of listeners. The fixture's row set has the Recorder from SetUp.
        p->setCommand(u"big", CommandType::TABLE);
        p->execute();
    }
    // Declared before the grids, so it is destroyed after them, as their parent has to be.
    WorkWindow aWindow(nullptr);
    aWindow.SetPosSizePixel(Point(0, 0), Size(400, 300));
    aWindow.Show();
    DbGridControl aWatched(&aWindow);
    DbGridControl aUnwatched(&aWindow);
    for (DbGridControl* pGrid : {&aWatched, &aUnwatched})
    {
        pGrid->SetPosSizePixel(Point(0, 0), Size(400, 300));
        // The columns show the fields 3, 0, 1 and 2: the quantity, one without a field that stays
        // empty, the ID and the name. The name is therefore in the column at place 3.
        for (sal_Int32 nField : {3, 0, 1, 2})
            pGrid->InsertColumn({rtl::OUString::number(nField), nField, 100, false});
    }
    aWatched.setDataSource(m_xRowSet.get());
    aUnwatched.setDataSource(xUnwatched.get());
    // Place, top row, count and all texts of the page in one string, with the current row's name
    // at the end.
    auto shown = [](DbGridControl& r)
    {
        std::string s = std::to_string(r.GetCurrentPos()) + " top " +
                        std::to_string(r.GetTopRow()) + " of " + std::to_string(r.GetRowCount()) +
                        ":";
        for (const auto& rRow : r.GetPageTexts())
            for (const rtl::OUString& rText : rRow)
                s += " " + utf8(rText);
        return s + " current " + utf8(r.GetCellText(r.GetCurrentPos(), 3));
    };
    std::mt19937 aRandom(20261221);
    for (int nStep = 0; nStep < 300; ++nStep)
    {
        SCOPED_TRACE("step " + std::to_string(nStep));
        // Paging down has two of the six kinds, so the walk through the table tends to go forward.
        const int nKind = int(aRandom() % 6);
        const sal_Int32 nRow = sal_Int32(aRandom() % (ROWS + 5));
        auto move = [&](DbGridControl& r)
        {
            switch (nKind)
            {
            case 0:
            case 1:
                return r.MovePageDown();
            case 2:
                return r.MovePageUp();
            case 3:
                return r.MoveToPosition(nRow);
            case 4:
                return r.MoveToLast();
            default:
                return r.MoveToNext();
            }
        };
        // The lambda gets the same kind and row for both grids, so any difference comes from the
        // way the pages are read.
        ASSERT_EQ(move(aWatched), move(aUnwatched));
        ASSERT_EQ(shown(aWatched), shown(aUnwatched));
        ASSERT_EQ(m_xRowSet->getRow(), xUnwatched->getRow());
        ASSERT_EQ(m_xRowSet->getRowCount(), xUnwatched->getRowCount());
        ASSERT_EQ(m_xRowSet->isRowCountFinal(), xUnwatched->isRowCountFinal());
    }
    // Shows that the two ways were really taken: the watched row set heard of its moves.
    EXPECT_NE(m_xRecorder->take(), "") << "the watched row set was moved by the calls";

    // The current row shows what is typed into its cell and what its row holds unsaved, the
    // other rows what was read.
    ASSERT_TRUE(aUnwatched.MoveToPosition(40));
    auto currentTexts = [&]
    {
        const auto& rPage = aUnwatched.GetPageTexts();
        // The page starts at the top row, so the current row's place in it is the difference of
        // the two.
        const size_t nAt = size_t(aUnwatched.GetCurrentPos() - aUnwatched.GetTopRow());
        EXPECT_LT(nAt, rPage.size());
        std::string s;
        for (const rtl::OUString& rText : rPage.at(nAt))
            s += utf8(rText) + ";";
        // The name in the row below is added as a control: what is typed must not show there.
        return s + " next " + utf8(rPage.at(nAt + 1).at(3));
    };
    const std::string sRead = currentTexts();
    // Positions in the grid start at 0, so position 40 is the row with ID 41. Its quantity is 6,
    // and the second column has no field.
    EXPECT_EQ("6;;41;n41; next n42", sRead);
    aUnwatched.SetOptions(DBGRID_UPDATE);
    aUnwatched.GoToColumn(3);
    ASSERT_TRUE(aUnwatched.ActivateCell());
    aUnwatched.SetEditText(u"typed");
    EXPECT_EQ("6;;41;typed; next n42", currentTexts());
    // The argument false gives up what was typed, and the name read before is shown again.
    aUnwatched.DeactivateCell(false);
    EXPECT_EQ(sRead, currentTexts());
    // This time the value is changed in the row set and not in the cell. Column 2 of the row set
    // is the name, which the grid has at place 3.
    xUnwatched->updateString(2, u"unsaved");
    EXPECT_EQ("6;;41;unsaved; next n42", currentTexts());
    xUnwatched->cancelRowUpdates();
    EXPECT_EQ(sRead, currentTexts());
    // The grids let go of their row sets before these are closed.
    aWatched.setDataSource({});
    aUnwatched.setDataSource({});
    xUnwatched->close();
}

INSTANTIATE_TEST_SUITE_P(Drivers, MovingRowSetTest,
                         ::testing::Values(Backend::DBASE, Backend::MARIADB), caseName);

// Rows a listener may refuse to let go: dBASE through the driver's cursor, SQLite through
// statements keyed on the table's key.
class ApproveRowSetTest : public RowSetTest
{
protected:
    // Executes before the listener is added, so the script does not record that request and each
    // test starts with an empty log.
    void SetUp() override
    {
        RowSetTest::SetUp();
        m_xRowSet->setOrder(u"ID");
        m_xRowSet->execute();
        m_xScript = new ApproveScript;
        m_xRowSet->addRowSetApproveListener(m_xScript.get());
    }
    // The script keeps the last request's source, the row set, which keeps its listeners.
    void TearDown() override
    {
        // Removing the listener breaks the circle of the two references; otherwise neither object
        // would be freed.
        m_xRowSet->removeRowSetApproveListener(m_xScript.get());
        RowSetTest::TearDown();
    }
    // The table as its own tool reads it.
    std::vector<std::string> readBack()
    {
        return GetParam() == Backend::DBASE ? readByPeer() : readByServer();
    }
    // For calls that return nothing and so can tell of a refusal only by an exception. HY008, the
    // state for a cancelled operation, sets it apart from an error of the database.
    template <typename F> void expectRefused(F f, const char* pWhat)
    {
        try
        {
            f();
            ADD_FAILURE() << pWhat << " went ahead although refused";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(utf8(e.SQLState), "HY008") << pWhat << ": " << utf8(e.Message);
        }
    }
    const std::vector<std::string> ORIGINAL{"1|pear|3", "2|apple|5", "3|plum|NULL", "4|fig|8"};
    rtl::Reference<ApproveScript> m_xScript;
};

TEST_P(ApproveRowSetTest, ARefusedMoveKeepsTheRowBeingEdited)
{
    ASSERT_TRUE(m_xRowSet->absolute(2));
    const orv::Any aBookmark = m_xRowSet->getBookmark();
    // Moving asks once, and reading the bookmark asks nothing.
    EXPECT_EQ(m_xScript->take(), std::vector<std::string>{"move"});
    EXPECT_EQ(m_xScript->m_xSource,
              orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(m_xRowSet.get())));
    m_xRowSet->updateString(2, u"quince");
    m_xScript->m_aRefused = {"move"};
    m_xRecorder->take();
    // Moves that return a bool answer a refusal with false, the three below that return nothing
    // throw.
    EXPECT_FALSE(m_xRowSet->next());
    EXPECT_FALSE(m_xRowSet->previous());
    EXPECT_FALSE(m_xRowSet->first());
    EXPECT_FALSE(m_xRowSet->last());
    EXPECT_FALSE(m_xRowSet->absolute(4));
    EXPECT_FALSE(m_xRowSet->relative(-1));
    EXPECT_FALSE(m_xRowSet->moveToBookmark(orv::Any(sal_Int32(1))));
    expectRefused([this] { m_xRowSet->beforeFirst(); }, "beforeFirst");
    expectRefused([this] { m_xRowSet->afterLast(); }, "afterLast");
    expectRefused([this] { m_xRowSet->moveToInsertRow(); }, "moveToInsertRow");
    // Seven moves with a result and three without: each was asked for exactly once, none was tried
    // twice.
    EXPECT_EQ(m_xScript->take().size(), 10u);
    EXPECT_EQ(m_xRecorder->take(), "") << "a refused move was reported";
    EXPECT_TRUE(m_xRowSet->isModified());
    EXPECT_FALSE(m_xRowSet->isNew());
    EXPECT_EQ(m_xRowSet->getRow(), 2);
    // The row has not just the same number but is the same row by its bookmark, and the typed
    // value is still in it.
    EXPECT_TRUE(m_xRowSet->getBookmark() == aBookmark);
    EXPECT_EQ(current(), "2|quince|5");

    m_xScript->m_aRefused.clear();
    m_xRowSet->updateRow();
    // Saving where the cursor stands is no move, so only the update is asked for.
    EXPECT_EQ(m_xScript->take(), std::vector<std::string>{"update"});
    EXPECT_EQ(readBack(),
              (std::vector<std::string>{"1|pear|3", "2|quince|5", "3|plum|NULL", "4|fig|8"}));
}

TEST_P(ApproveRowSetTest, RefusedChangesWriteNothingAndKeepTheValues)
{
    ASSERT_TRUE(m_xRowSet->absolute(2));
    m_xRowSet->updateString(2, u"quince");
    // "move" is not among them, so the step to the insert row can happen and leave its "m".
    m_xScript->m_aRefused = {"update", "delete", "insert"};
    m_xScript->take();
    m_xRecorder->take();
    expectRefused([this] { m_xRowSet->updateRow(); }, "updateRow");
    EXPECT_TRUE(m_xRowSet->isModified());
    EXPECT_EQ(current(), "2|quince|5");
    // Drops quince without asking anyone: the log further down has no entry for it.
    m_xRowSet->cancelRowUpdates();
    expectRefused([this] { m_xRowSet->deleteRow(); }, "deleteRow");
    EXPECT_EQ(current(), "2|apple|5");

    m_xRowSet->moveToInsertRow();
    m_xRowSet->updateInt(1, 5);
    m_xRowSet->updateString(2, u"kiwi");
    m_xRowSet->updateNull(3);
    // The refusal leaves the row set on the insert row with all values, ready for another try.
    expectRefused([this] { m_xRowSet->insertRow(); }, "insertRow");
    EXPECT_TRUE(m_xRowSet->isNew());
    EXPECT_TRUE(m_xRowSet->isModified());
    EXPECT_EQ(utf8(m_xRowSet->getString(2)), "kiwi");
    EXPECT_EQ(m_xScript->take(), (std::vector<std::string>{"update", "delete", "move", "insert"}));
    EXPECT_EQ(m_xRecorder->take(), "m") << "only the move to the insert row happened";
    EXPECT_EQ(readBack(), ORIGINAL);

    // Approved, the values kept are the ones written.
    m_xScript->m_aRefused.clear();
    // Nothing is typed again, so the row read back shows that the refused insert had kept all
    // three values.
    m_xRowSet->insertRow();
    EXPECT_FALSE(m_xRowSet->isNew());
    EXPECT_EQ(readBack(), (std::vector<std::string>{"1|pear|3", "2|apple|5", "3|plum|NULL",
                                                    "4|fig|8", "5|kiwi|NULL"}));
}

TEST_P(ApproveRowSetTest, ARefusedCommandLeavesTheRowsShown)
{
    ASSERT_TRUE(m_xRowSet->absolute(3));
    m_xRowSet->updateString(2, u"damson");
    m_xScript->m_aRefused = {"execute"};
    m_xScript->take();
    m_xRecorder->take();
    // Filter and flag are set but take effect only with an execute, so the third row, which they
    // would leave out, is still shown.
    m_xRowSet->setFilter(u"ID < 3");
    m_xRowSet->setApplyFilter(true);
    expectRefused([this] { m_xRowSet->execute(); }, "execute");
    EXPECT_EQ(m_xScript->take(), std::vector<std::string>{"execute"});
    EXPECT_EQ(m_xRecorder->take(), "");
    // The refused execute has not cost the unsaved edit either.
    EXPECT_TRUE(m_xRowSet->isModified());
    EXPECT_EQ(current(), "3|damson|NULL");
    EXPECT_EQ(m_xRowSet->getRow(), 3);

    m_xScript->m_aRefused.clear();
    m_xRowSet->cancelRowUpdates();
    m_xRowSet->execute();
    // Now the filter applies and leaves IDs 1 and 2.
    EXPECT_EQ(rest(), (std::vector<std::string>{"1|pear|3", "2|apple|5"}));
    EXPECT_EQ(readBack(), ORIGINAL);
}

TEST_P(ApproveRowSetTest, ListenersAreAskedInTurnUntilOneRefuses)
{
    rtl::Reference<ApproveScript> xSecond = new ApproveScript;
    // Added after the script from SetUp, and so asked after it.
    m_xRowSet->addRowSetApproveListener(xSecond.get());
    m_xScript->m_aRefused = {"move"};
    EXPECT_FALSE(m_xRowSet->next());
    EXPECT_EQ(m_xScript->take(), std::vector<std::string>{"move"});
    EXPECT_TRUE(xSecond->take().empty()) << "asked after the first listener refused";
    m_xRowSet->removeRowSetApproveListener(m_xScript.get());
    // With the first listener gone its refusal no longer counts, although "move" is still on its
    // list.
    ASSERT_TRUE(m_xRowSet->next());
    EXPECT_TRUE(m_xScript->take().empty()) << "a removed listener was asked";
    EXPECT_EQ(xSecond->take(), std::vector<std::string>{"move"});
    EXPECT_EQ(current(), "1|pear|3");
    // This script holds the row set as well after being asked, and TearDown removes only the other
    // one.
    m_xRowSet->removeRowSetApproveListener(xSecond.get());
}

INSTANTIATE_TEST_SUITE_P(Drivers, ApproveRowSetTest,
                         ::testing::Values(Backend::DBASE, Backend::SQLITE_ODBC), caseName);

// Needs no table and no row set, so it makes its own context and takes no backend.
class DataSourceTest : public ::testing::Test
{
};

TEST_F(DataSourceTest, ConnectionFailuresAreSQLErrors)
{
    useOdbcDrivers();
    office::OfficeSetup setup;
    setup.components.push_back(rtl::OUString(u"libodbcdrv.so"));
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    dataaccess::ODatabaseContext aContext(xContext);

    // A null state stands for one that is up to the driver. Then only its form is checked, the
    // five characters every SQLSTATE has.
    auto expectState = [](const rtl::Reference<dataaccess::ODataSource>& x, const char* state)
    {
        try
        {
            x->connect();
            ADD_FAILURE() << "connected";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_FALSE(e.Message.isEmpty());
            if (state)
                EXPECT_EQ(utf8(e.SQLState), state) << utf8(e.Message);
            else
                EXPECT_EQ(e.SQLState.getLength(), 5) << utf8(e.Message);
        }
    };
    auto xEmpty = aContext.createDataSource(DataSourceSettings());
    aContext.registerObject(u"empty", xEmpty);
    // 08001 is the state for a connection that cannot be made. An empty URL and one that no driver
    // knows end the same way.
    expectState(xEmpty, "08001");
    DataSourceSettings aUnknown;
    aUnknown.URL = u"qdbc:nosuchdriver:x";
    expectState(aContext.createDataSource(aUnknown), "08001");
    // The driver's own message and state come through for a source that is not there.
    DataSourceSettings aMissing;
    aMissing.URL = u"qdbc:odbc:no-such-source";
    expectState(aContext.createDataSource(aMissing), nullptr);

    EXPECT_TRUE(aContext.hasByName(u"empty"));
    EXPECT_EQ(aContext.getByName(u"empty").get(), xEmpty.get());
    // The data source was made without a name and got this one by being registered.
    EXPECT_EQ(utf8(xEmpty->getName()), "empty");
    // A name in use is not overwritten, not even with the same object.
    EXPECT_THROW(aContext.registerObject(u"empty", xEmpty), orv::Exception);
    aContext.revokeObject(u"empty");
    // Once revoked, the name is unknown, and asking for it throws instead of giving an empty
    // reference.
    EXPECT_THROW(aContext.getByName(u"empty"), orv::Exception);
    orv::Reference<lang::XComponent>(xContext, orv::QUERY)->dispose();
}
} // namespace rowsettest
} // namespace
