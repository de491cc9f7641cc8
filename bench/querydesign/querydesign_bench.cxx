// A query of 20 tables joined in a chain and 200 selected columns, with criteria and sorting, on
// an SQLite file through ODBC: the statement read into the query design (parse, tables and
// columns resolved, design filled) and the design made into a statement again, against the
// targets of 50 ms each way; sqlite3 preparing the same statement is printed beside them. See
// README.md.
#include "odbctest.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <benchtiming.hxx>

#include <querydesign/querydesign.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <dataaccess/datasource.hxx>
#include <dbcommon/sqlparse.hxx>
#include <office/bootstrap.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;
using rtl::OUString;

constexpr int TABLES = 20;
constexpr int COLUMNS = 10;
constexpr int RUNS = 15;

std::string schema()
{
    std::string s;
    for (int t = 0; t < TABLES; ++t)
    {
        s += "CREATE TABLE t" + std::to_string(t) + "(";
        for (int c = 0; c < COLUMNS; ++c)
            s += (c ? ", c" : "c") + std::to_string(c) + " INTEGER";
        s += ");\n";
    }
    return s;
}

// Every column of every table, the tables joined in a chain, a criterion on each table and
// four sort keys.
std::string statement()
{
    std::string s = "SELECT ";
    for (int t = 0; t < TABLES; ++t)
        for (int c = 0; c < COLUMNS; ++c)
            s += std::string(t || c ? ", " : "") + "t" + std::to_string(t) + ".c" +
                 std::to_string(c);
    s += " FROM t0";
    for (int t = 1; t < TABLES; ++t)
        s += std::string(t % 2 ? " LEFT JOIN t" : " INNER JOIN t") + std::to_string(t) + " ON t" +
             std::to_string(t - 1) + ".c0 = t" + std::to_string(t) + ".c1";
    s += " WHERE t0.c2 > 5";
    for (int t = 1; t < TABLES; ++t)
        s += " AND t" + std::to_string(t) + ".c3 < " + std::to_string(100 + t);
    s += " ORDER BY t0.c4 DESC, t3.c5, t7.c6 DESC, t19.c9";
    return s;
}

} // namespace

int main()
{
    quortest::TempDir aDir("querydesign-bench");
    const std::string aDb = aDir.file("wide.db");
    std::string aOut;
    if (quortest::run({"/usr/bin/sqlite3", aDb}, &aOut, schema()) != 0)
    {
        std::fprintf(stderr, "sqlite3 could not make the tables (install sqlite3): %s\n",
                     aOut.c_str());
        return 1;
    }
    odbctest::OdbcConfig aConfig;
    aConfig.addDriver("SQLite3", std::string(odbctest::odbcDriverDir()) + "/libsqlite3odbc.so");
    aConfig.addSource("Wide", "SQLite3", {{"Database", aDb}});
    aConfig.writeForProcess();

    office::OfficeSetup setup;
    setup.components.push_back(OUString(u"libodbcdrv.so"));
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:odbc:Wide";
    rtl::Reference<dataaccess::ODataSource> xSource =
        new dataaccess::ODataSource(xContext, aSettings);
    const orv::Reference<qdbc::XConnection> xConnection =
        xSource->getConnection(OUString(), OUString());

    connectivity::OSQLParser aParser;
    dared::QueryDesignContext aContext;
    aContext.xConnection = xConnection;
    aContext.pParser = &aParser;
    const std::string aSql = statement();
    const OUString aStatement = OUString::fromUtf8(aSql);

    std::vector<double> aRead, aMake;
    OUString aMade;
    size_t nFields = 0;
    for (int i = 0; i <= RUNS; ++i)
    {
        // The first run warms the driver up: not counted.
        const Clock::time_point t0 = Clock::now();
        dared::OQueryDesign aDesign;
        const dared::DesignResult eResult = dared::readStatement(aContext, aDesign, aStatement);
        const double fRead = msSince(t0);
        if (eResult != dared::DesignResult::Ok)
        {
            std::fprintf(stderr, "the statement was not read into the design (%d)\n", int(eResult));
            return 1;
        }
        nFields = aDesign.aFields.size();
        const Clock::time_point t1 = Clock::now();
        aMade = dared::composeStatement(aContext, aDesign);
        const double fMake = msSince(t1);
        if (i)
        {
            aRead.push_back(fRead);
            aMake.push_back(fMake);
        }
    }

    // sqlite3 preparing (planning) the made statement, for scale: the process's whole run.
    const Clock::time_point t2 = Clock::now();
    const int nPeer = quortest::run(
        {"/usr/bin/sqlite3", aDb, std::string("EXPLAIN QUERY PLAN ") + aMade.toUtf8().getStr()},
        &aOut);
    const double fPeer = msSince(t2);
    std::printf("tables %d, columns %d, design fields %zu, statement %d characters\n", TABLES,
                TABLES * COLUMNS, nFields, aMade.getLength());
    std::printf("%-28s %8s %8s\n", "", "median", "target");
    std::printf("%-28s %8.2f %8.0f\n", "SQL -> design (ms)", median(aRead), 50.0);
    std::printf("%-28s %8.2f %8.0f\n", "design -> SQL (ms)", median(aMake), 50.0);
    std::printf("%-28s %8.2f %8s\n", "sqlite3 plans it (ms, run)", fPeer,
                nPeer == 0 ? "" : "failed");
    xConnection->close();
    orv::Reference<com::tav::quor::lang::XComponent>(xContext, orv::QUERY)->dispose();
    return 0;
}
