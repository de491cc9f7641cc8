// The query design's statements on MariaDB and PostgreSQL servers the test starts, reached through
// their ODBC drivers: each statement read into the design and made again gives the same rows as
// the statement itself, both run by the server's own client (mariadb, psql). The direct SQL
// dialog's statements reach the same servers.
#include <dlg/directsql.hxx>
#include <querydesign/querydesign.hxx>

#include "dbfrontoffice.hxx"
#include "odbcservers.hxx"
#include "odbctest.hxx"
#include "querysqlcases.hxx"

#include <dataaccess/datasource.hxx>
#include <dbcommon/sqlparse.hxx>
#include <guikit/button.hxx>
#include <guikit/edit.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;

enum class Server
{
    MARIADB,
    POSTGRESQL
};

// MariaDB quotes names with backticks.
std::string forServer(Server eServer, std::string s)
{
    if (eServer == Server::MARIADB)
        std::replace(s.begin(), s.end(), '"', '`');
    return s;
}

class QuerySqlServerTest : public quortest::DatabaseOfficeTest,
                           public ::testing::WithParamInterface<Server>
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("querysql-servers", DATAACCESS_DEFAULTS_QCD, {u"libodbcdrv.so"});
        if (!s_xContext.is())
            return;
        s_pPostgres = std::make_unique<odbctest::PostgresServer>();
        s_pMaria = std::make_unique<odbctest::MariadbServer>();
        s_sError = odbctest::startServersForOdbc(*s_pPostgres, *s_pMaria);
        if (!s_sError.empty())
            return;
        std::string aOut;
        if (!s_pPostgres->psql("quordb", querysqlcases::SCHEMA, &aOut) ||
            !s_pMaria->sql(forServer(Server::MARIADB, querysqlcases::SCHEMA), &aOut))
            s_sError = "the tables could not be made: " + aOut;
        odbctest::serverSources(s_pPostgres.get(), s_pMaria.get()).writeForProcess();
    }
    static void TearDownTestSuite()
    {
        if (s_pMaria)
            s_pMaria->stop();
        if (s_pPostgres)
            s_pPostgres->stop();
        s_pMaria.reset();
        s_pPostgres.reset();
        DatabaseOfficeTest::TearDownTestSuite();
    }

    /** The server's client's rows of the statement; sorted unless the order is asked. A
        statement the server refuses fails the test unless bMayFail, and gives "". */
    std::string rowsByClient(const std::string& rSql, bool bOrdered, bool bMayFail = false)
    {
        std::string aOut;
        const bool bRan = GetParam() == Server::MARIADB ? s_pMaria->sql(rSql, &aOut)
                                                        : s_pPostgres->psql("quordb", rSql, &aOut);
        EXPECT_TRUE(bRan || bMayFail) << rSql << ": " << aOut;
        if (!bRan)
            return std::string();
        if (bOrdered)
            return aOut;
        std::vector<std::string> aLines;
        std::istringstream aIn(aOut);
        for (std::string s; std::getline(aIn, s);)
            aLines.push_back(s);
        std::sort(aLines.begin(), aLines.end());
        std::string aSorted;
        for (const std::string& s : aLines)
            aSorted += s + "\n";
        return aSorted;
    }

    static inline std::unique_ptr<odbctest::PostgresServer> s_pPostgres;
    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    static inline std::string s_sError;
};

} // namespace

// Tables named without the catalog and schema the connection lists them under are found, and
// the made statements, quoted as each server quotes, give the statements' own rows.
TEST_P(QuerySqlServerTest, StatementsComeBackFromTheDesignWithTheSameRows)
{
    ASSERT_TRUE(s_xContext.is());
    ASSERT_EQ(s_sError, "") << "the servers could not start";
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = GetParam() == Server::MARIADB ? u"qdbc:odbc:qmaria" : u"qdbc:odbc:qpg";
    aSettings.User = ou(odbctest::testUser());
    rtl::Reference<dataaccess::ODataSource> xSource =
        new dataaccess::ODataSource(s_xContext, aSettings);
    const orv::Reference<qdbc::XConnection> xConnection =
        xSource->getConnection(ou(odbctest::testUser()), ou(odbctest::testPassword()));
    ASSERT_TRUE(xConnection.is());
    connectivity::OSQLParser aParser;
    dared::QueryDesignContext aContext;
    aContext.xConnection = xConnection;
    aContext.pParser = &aParser;
    size_t nRun = 0;
    for (const querysqlcases::RoundTrip& rCase : querysqlcases::ROUND_TRIPS)
    {
        const std::string aSql = forServer(GetParam(), rCase.pSql);
        // Parameters are bound by no client; MariaDB has no full outer join.
        if (aSql.find_first_of("?:") != std::string::npos ||
            (GetParam() == Server::MARIADB && aSql.find("FULL OUTER") != std::string::npos))
            continue;
        SCOPED_TRACE(aSql);
        dared::OQueryDesign aDesign;
        ASSERT_EQ(dared::readStatement(aContext, aDesign, ou(aSql)), dared::DesignResult::Ok);
        const std::string aMade = utf8(dared::composeStatement(aContext, aDesign));
        ASSERT_FALSE(aMade.empty());
        const bool bOrdered = aSql.find("ORDER BY") != std::string::npos;
        EXPECT_EQ(rowsByClient(aMade, bOrdered), rowsByClient(aSql, bOrdered)) << aMade;
        ++nRun;
    }
    EXPECT_GE(nRun, std::size(querysqlcases::ROUND_TRIPS) - 4);
    xConnection->close();
}

// Statements put together from pieces, as the SQLite test makes them, that the server runs
// (PostgreSQL refuses columns neither grouped nor aggregated) keep their rows.
TEST_P(QuerySqlServerTest, StatementsOfRandomPiecesKeepTheirRows)
{
    ASSERT_TRUE(s_xContext.is());
    ASSERT_EQ(s_sError, "") << "the servers could not start";
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = GetParam() == Server::MARIADB ? u"qdbc:odbc:qmaria" : u"qdbc:odbc:qpg";
    aSettings.User = ou(odbctest::testUser());
    rtl::Reference<dataaccess::ODataSource> xSource =
        new dataaccess::ODataSource(s_xContext, aSettings);
    const orv::Reference<qdbc::XConnection> xConnection =
        xSource->getConnection(ou(odbctest::testUser()), ou(odbctest::testPassword()));
    ASSERT_TRUE(xConnection.is());
    connectivity::OSQLParser aParser;
    dared::QueryDesignContext aContext;
    aContext.xConnection = xConnection;
    aContext.pParser = &aParser;
    int nCompared = 0;
    for (const std::string& aSql : querysqlcases::randomStatements(62, 60))
    {
        SCOPED_TRACE(aSql);
        const bool bOrdered = aSql.find("ORDER BY") != std::string::npos;
        std::string aOut;
        const bool bRuns = GetParam() == Server::MARIADB ? s_pMaria->sql(aSql, &aOut)
                                                         : s_pPostgres->psql("quordb", aSql, &aOut);
        dared::OQueryDesign aDesign;
        if (!bRuns || dared::readStatement(aContext, aDesign, ou(aSql)) != dared::DesignResult::Ok)
            continue;
        const std::string aMade = utf8(dared::composeStatement(aContext, aDesign));
        ASSERT_FALSE(aMade.empty());
        EXPECT_EQ(rowsByClient(aMade, bOrdered, true), rowsByClient(aSql, bOrdered)) << aMade;
        ++nCompared;
    }
    EXPECT_GT(nCompared, 20);
    xConnection->close();
}

// The direct SQL dialog sends statements unchanged to the server: what it made the server's own
// client reads back, and a statement the server refuses is logged with the server's message.
TEST_P(QuerySqlServerTest, TheDirectSqlDialogRunsStatementsOnTheServer)
{
    ASSERT_TRUE(s_xContext.is());
    ASSERT_EQ(s_sError, "") << "the servers could not start";
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = GetParam() == Server::MARIADB ? u"qdbc:odbc:qmaria" : u"qdbc:odbc:qpg";
    aSettings.User = ou(odbctest::testUser());
    rtl::Reference<dataaccess::ODataSource> xSource =
        new dataaccess::ODataSource(s_xContext, aSettings);
    const orv::Reference<qdbc::XConnection> xConnection =
        xSource->getConnection(ou(odbctest::testUser()), ou(odbctest::testPassword()));
    ASSERT_TRUE(xConnection.is());
    {
        dared::DirectSQLDialog aDialog(nullptr, xConnection);
        for (const char16_t* pStatement :
             {u"CREATE TABLE dsql_made (v INTEGER)", u"INSERT INTO dsql_made VALUES (5)",
              u"INSERT INTO dsql_missing VALUES (1)", u"INSERT INTO dsql_made VALUES (6)"})
        {
            aDialog.statementEdit().SetText(pStatement);
            aDialog.statementEdit().Modify();
            aDialog.executeButton().Click();
        }
        const std::string aLog = utf8(aDialog.statusOutput().GetText());
        const size_t nThird = aLog.find("\n\n3: ");
        const size_t nFourth = aLog.find("\n\n4: Command successfully executed.\n\n");
        ASSERT_NE(nThird, std::string::npos) << aLog;
        ASSERT_NE(nFourth, std::string::npos) << aLog;
        EXPECT_NE(aLog.substr(nThird, nFourth - nThird).find("dsql_missing"), std::string::npos)
            << aLog;
        EXPECT_EQ(aLog.substr(0, 34), "1: Command successfully executed.\n");
    }
    EXPECT_EQ(rowsByClient("SELECT v FROM dsql_made ORDER BY v", true), "5\n6\n");
    rowsByClient("DROP TABLE dsql_made", true);
    xConnection->close();
}

INSTANTIATE_TEST_SUITE_P(Servers, QuerySqlServerTest,
                         ::testing::Values(Server::MARIADB, Server::POSTGRESQL),
                         [](const ::testing::TestParamInfo<Server>& rInfo)
                         { return rInfo.param == Server::MARIADB ? "MariaDB" : "PostgreSQL"; });
