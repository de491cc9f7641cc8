// The browser's grid over the same table in dBASE, delimited text, SQLite, MariaDB and PostgreSQL
// (the last three through ODBC), opened, moved to the last row, paged and scrolled through, by
// itself and in the data source browser, against the driver reading the same rows; see README.md.
#include "dbfwriter.hxx"
#include "odbcservers.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <benchtiming.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <browser/unodatbr.hxx>
#include <controller/dataview.hxx>
#include <controllerframe.hxx>
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/rowset.hxx>
#include <guikit/svapp.hxx>
#include <guikit/treelist.hxx>
#include <guikit/window.hxx>
#include <office/bootstrap.hxx>
#include <office/resource.hxx>
#include <osl/file.h>
#include <shapekit/gridctrl.hxx>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/resource.h>

namespace
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using benchtiming::Clock;
using benchtiming::msSince;
using rtl::OUString;

long maxResidentKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

OUString ou(const std::string& s)
{
    return OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
}

// Set when a case did not show or read every row: its figures measure less than the rows.
bool g_bFailed = false;

struct Figures
{
    double fOpen = 0, fLast = 0, fPageAtEnd = 0, fScroll = 0, fDriver = 0;
    long nPages = 0;
};

OUString fileUrl(const std::string& rDir)
{
    OUString aURL;
    OUString aSystem = ou(rDir);
    osl_getFileURLFromSystemPath(aSystem.pData, &aURL.pData);
    return aURL;
}

// A dBASE table of nRows rows in rDir, and its data source.
dataaccess::DataSourceSettings writeDbase(const std::string& rDir, size_t nRows)
{
    rpttest::writeDbf(rDir + "/fruit.dbf",
                      {{"ID", 'N', 9, 0}, {"NAME", 'C', 20, 0}, {"COLOR", 'C', 10, 0}}, nRows,
                      [](size_t i) -> std::vector<std::string> {
                          return {std::to_string(i + 1), "fruit" + std::to_string(i % 9973),
                                  i % 3 ? "red" : "green"};
                      });
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:dbase:" + fileUrl(rDir);
    return aSettings;
}

// The same rows as delimited text, fruit.csv in rDir.
dataaccess::DataSourceSettings writeFlat(const std::string& rDir, size_t nRows)
{
    {
        std::ofstream aFile(rDir + "/fruit.csv");
        aFile << "ID;NAME;COLOR\n";
        for (size_t i = 0; i < nRows; ++i)
            aFile << i + 1 << ";fruit" << i % 9973 << ";" << (i % 3 ? "red" : "green") << "\n";
    }
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:flat:" + fileUrl(rDir);
    com::tav::quor::beans::PropertyValue aExtension;
    aExtension.Name = u"Extension";
    aExtension.Value <<= OUString(u"csv");
    aSettings.Info.push_back(aExtension);
    return aSettings;
}

// The same rows in an SQLite file made by sqlite3, reached through the ODBC source "qsqliteN".
dataaccess::DataSourceSettings writeSqlite(const std::string& rDir, size_t nRows,
                                           odbctest::OdbcConfig& rConfig)
{
    const std::string aFile = rDir + "/fruit.db";
    std::string aOut;
    if (quortest::run({"sqlite3", aFile,
                       "CREATE TABLE fruit (ID INTEGER PRIMARY KEY, NAME VARCHAR(20), COLOR "
                       "VARCHAR(10)); WITH RECURSIVE s(i) AS (SELECT 0 UNION ALL SELECT i + 1 "
                       "FROM s WHERE i < " +
                           std::to_string(nRows - 1) +
                           ") INSERT INTO fruit SELECT i + 1, 'fruit' || (i % 9973), CASE WHEN "
                           "i % 3 THEN 'red' ELSE 'green' END FROM s"},
                      &aOut) != 0)
        std::fprintf(stderr, "sqlite3 could not make the table: %s\n", aOut.c_str());
    const std::string aSource = "qsqlite" + std::to_string(nRows);
    rConfig.addSource(aSource, "SQLite3", {{"Database", aFile}});
    rConfig.writeForProcess();
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = ou("qdbc:odbc:" + aSource);
    return aSettings;
}

// The same rows in the PostgreSQL server's table "fruit", made from a series, through the ODBC
// source "qpg".
dataaccess::DataSourceSettings writePostgres(odbctest::PostgresServer& rServer, size_t nRows)
{
    std::string aOut;
    if (!rServer.psql("quordb",
                      "DROP TABLE IF EXISTS fruit; CREATE TABLE fruit (ID INTEGER PRIMARY KEY, "
                      "NAME VARCHAR(20), COLOR VARCHAR(10)); INSERT INTO fruit SELECT i + 1, "
                      "'fruit' || (i % 9973), CASE WHEN i % 3 <> 0 THEN 'red' ELSE 'green' END "
                      "FROM generate_series(0, " +
                          std::to_string(nRows - 1) + ") AS i",
                      &aOut))
        std::fprintf(stderr, "the table could not be made: %s\n", aOut.c_str());
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:odbc:qpg";
    aSettings.User = ou(odbctest::testUser());
    return aSettings;
}

// The same rows in the MariaDB server's table "fruit", made by the server from a sequence; the
// data source reaches it through the ODBC source "qmaria".
dataaccess::DataSourceSettings writeMariadb(odbctest::MariadbServer& rServer, size_t nRows)
{
    std::string aOut;
    const std::string aLast = std::to_string(nRows - 1);
    if (!rServer.sql("DROP TABLE IF EXISTS fruit; CREATE TABLE fruit (ID INTEGER PRIMARY KEY, "
                     "NAME VARCHAR(20), COLOR VARCHAR(10)); INSERT INTO fruit SELECT seq + 1, "
                     "CONCAT('fruit', seq % 9973), IF(seq % 3, 'red', 'green') FROM seq_0_to_" +
                         aLast,
                     &aOut))
        std::fprintf(stderr, "the table could not be made: %s\n", aOut.c_str());
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:odbc:qmaria";
    aSettings.User = ou(odbctest::testUser());
    return aSettings;
}

// A scroll through every row, a page at a time, each page's texts read as painting does; a
// function of its own so that a profile tells it from the other cases.
[[gnu::noinline]] void scrollPages(DbGridControl& rGrid, Figures& f)
{
    rGrid.MoveToFirst();
    const Clock::time_point t = Clock::now();
    do
    {
        rGrid.GetPageTexts();
        ++f.nPages;
    } while (rGrid.GetCurrentPos() + 1 < rGrid.GetRowCount() && rGrid.MovePageDown());
    f.fScroll = msSince(t);
}

// The grid's cases over its row set, executed: open (the first page), last, page and scroll.
void gridCases(DbGridControl& rGrid, const std::function<void()>& rOpen, Figures& f)
{
    Clock::time_point t = Clock::now();
    rOpen();
    rGrid.GetPageTexts();
    f.fOpen = msSince(t);

    t = Clock::now();
    rGrid.MoveToLast();
    rGrid.GetPageTexts();
    f.fLast = msSince(t);
    t = Clock::now();
    rGrid.MovePageUp();
    rGrid.GetPageTexts();
    f.fPageAtEnd = msSince(t);
    scrollPages(rGrid, f);
}

// The driver's rows read forward, every row's three columns as text; a function of its own for
// a profile.
[[gnu::noinline]] size_t fetchAll(const orv::Reference<qdbc::XResultSet>& xRows)
{
    orv::Reference<qdbc::XRow> xRow(xRows, orv::QUERY);
    size_t nSeen = 0;
    while (xRows->next())
    {
        for (sal_Int32 i = 1; i <= 3; ++i)
            xRow->getString(i);
        ++nSeen;
    }
    return nSeen;
}

// The driver's own fetch: the statement run and every row read.
double driverFetch(const rtl::Reference<dataaccess::ODataSource>& xSource, size_t nRows)
{
    orv::Reference<qdbc::XConnection> xConnection = xSource->connect();
    const Clock::time_point t = Clock::now();
    const size_t nSeen =
        fetchAll(xConnection->createStatement()->executeQuery(u"SELECT * FROM fruit"));
    const double fDriver = msSince(t);
    xConnection->close();
    if (nSeen != nRows)
    {
        std::fprintf(stderr, "the driver read %zu rows of %zu\n", nSeen, nRows);
        g_bFailed = true;
    }
    return fDriver;
}

// The grid's cases over the table "fruit" of nRows rows, then the driver's own fetch of every
// row.
Figures measure(const orv::Reference<orv::XComponentContext>& xContext,
                const dataaccess::DataSourceSettings& rSettings, size_t nRows)
{
    rtl::Reference<dataaccess::ODataSource> xSource =
        new dataaccess::ODataSource(xContext, rSettings);

    Figures f;
    WorkWindow aWindow(nullptr);
    aWindow.SetPosSizePixel(Point(0, 0), Size(400, 300));
    aWindow.Show();
    DbGridControl aGrid(&aWindow);
    aGrid.SetPosSizePixel(Point(0, 0), Size(400, 300));
    for (sal_Int32 i = 1; i <= 3; ++i)
        aGrid.InsertColumn({OUString::number(i), i, 100, false});

    rtl::Reference<dataaccess::ORowSet> xRowSet = new dataaccess::ORowSet;
    xRowSet->setDataSource(xSource);
    xRowSet->setCommand(u"fruit", dataaccess::CommandType::TABLE);
    gridCases(
        aGrid,
        [&]
        {
            xRowSet->execute();
            aGrid.setDataSource(xRowSet.get());
        },
        f);
    aGrid.setDataSource({});
    xRowSet->close();
    f.fDriver = driverFetch(xSource, nRows);
    return f;
}

// Runs what the browser posted.
void settle()
{
    while (Application::AnyPendingEvents())
        Application::Reschedule(true);
}

// The same cases through the data source browser: its controller, tree and grid in a frame of
// their own, the table picked in the tree as a person picks it (its row set then has the
// controller's property listeners); the source registered under rName as a database document of
// that name.
Figures measureBrowser(const orv::Reference<orv::XComponentContext>& xContext,
                       const dataaccess::DataSourceSettings& rSettings, size_t nRows,
                       const std::string& rDir, const std::string& rName)
{
    const OUString aURL = fileUrl(rDir + "/" + rName + ".odb");
    const OUString aName = ou(rName);
    rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
        dataaccess::ODatabaseDocument::createNew(xContext, aURL, rSettings);
    xDocument->store();
    xDocument->close();
    dataaccess::ODatabaseContext aDatabases(xContext);
    aDatabases.registerDatabaseLocation(aName, aURL);

    Figures f;
    {
        WorkWindow aContainer(nullptr);
        aContainer.SetPosSizePixel(Point(0, 0), Size(420, 300));
        aContainer.Show();
        rtl::Reference<quortest::TestFrame> xFrame = new quortest::TestFrame(&aContainer);
        rtl::Reference<dared::QbaTableQueryBrowser> xBrowser = new dared::QbaTableQueryBrowser(
            orv::Reference<com::tav::quor::lang::XMultiServiceFactory>(
                xContext->getServiceManager(), orv::QUERY));
        com::tav::quor::beans::PropertyValue aFrameArg;
        aFrameArg.Name = u"Frame";
        aFrameArg.Value <<= orv::Reference<com::tav::quor::frame::XFrame>(xFrame.get());
        orv::Sequence<orv::Any> aArgs(1);
        aArgs[0] <<= aFrameArg;
        xBrowser->initialize(aArgs);
        xBrowser->attachFrame(xFrame.get());
        xBrowser->getView()->SetPosSizePixel(Point(0, 0), Size(420, 300));
        settle();
        gridCases(
            *xBrowser->getGridWindow(),
            [&]
            {
                QvLBoxEntry* pEntry = xBrowser->findObjectEntry(aName, u"fruit", 0);
                if (!pEntry)
                {
                    std::fprintf(stderr, "the browser lists no table \"fruit\"\n");
                    g_bFailed = true;
                    return;
                }
                xBrowser->getTreeView()->Select(pEntry);
                xBrowser->getTreeView()->SelectHdl();
                settle();
            },
            f);
        if (xBrowser->getGridWindow()->GetPageTexts().empty())
        {
            std::fprintf(stderr, "the browser shows no rows\n");
            g_bFailed = true;
        }
        xBrowser->dispose();
    }
    aDatabases.revokeDatabaseLocation(aName);
    f.fDriver = driverFetch(new dataaccess::ODataSource(xContext, rSettings), nRows);
    return f;
}

} // namespace

// The scroll against the driver's fetch may take at most this long.
constexpr double RATIO_TARGET = 1.2;

void print(const char* pSource, const char* pVia, size_t nRows, const Figures& f)
{
    std::printf("%-8s %-7s %10zu %9.1f %9.1f %9.2f %10.1f %10.1f %6.2f %6.2f %8ld\n", pSource, pVia,
                nRows, f.fOpen, f.fLast, f.fPageAtEnd, f.fScroll, f.fDriver, f.fScroll / f.fDriver,
                RATIO_TARGET, maxResidentKb() / 1024);
}

// The best of three runs of a case, each figure the least of its three: the load of a shared
// machine moves a single run of the small sizes by more than their growth, and each run starts
// anew (a new row set, a new browser), so that it does the same work as the first.
Figures bestOfThree(const std::function<Figures(int)>& rRun)
{
    Figures aBest = rRun(0);
    for (int i = 1; i < 3; ++i)
    {
        const Figures f = rRun(i);
        aBest.fOpen = std::min(aBest.fOpen, f.fOpen);
        aBest.fLast = std::min(aBest.fLast, f.fLast);
        aBest.fPageAtEnd = std::min(aBest.fPageAtEnd, f.fPageAtEnd);
        aBest.fScroll = std::min(aBest.fScroll, f.fScroll);
        aBest.fDriver = std::min(aBest.fDriver, f.fDriver);
    }
    return aBest;
}

// How the scroll grew from each size to the next (ten times the rows), against what n log n
// allows for that step.
void printGrowth(const char* pSource, const char* pVia,
                 const std::vector<std::pair<size_t, double>>& rScrolls)
{
    for (size_t i = 1; i < rScrolls.size(); ++i)
    {
        const auto [nFrom, fFrom] = rScrolls[i - 1];
        const auto [nTo, fTo] = rScrolls[i];
        const double fBound = (double(nTo) * std::log(double(nTo))) /
                              (double(nFrom) * std::log(double(std::max<size_t>(nFrom, 2))));
        std::printf("%-8s %-7s scroll %zu -> %zu rows grew %.1f times (target n log n: %.1f)\n",
                    pSource, pVia, nFrom, nTo, fTo / fFrom, fBound);
    }
}

int main(int argc, char** argv)
{
    const size_t nRows = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
    quortest::TempDir aDir("dbbrowser-bench");
    // Sources named after the row count run alone; the servers start only for the sources run.
    const std::set<std::string> aChosen(argv + std::min(argc, 2), argv + argc);
    auto runs = [&aChosen](const char* pName) { return aChosen.empty() || aChosen.count(pName); };
    odbctest::MariadbServer aServer;
    odbctest::PostgresServer aPostgres;
    std::string aError;
    if (runs("Postgres"))
        aError = aPostgres.start();
    if (aError.empty() && runs("MariaDB"))
        aError = aServer.start();
    for (auto [pName, pDriver] : {std::pair{"MariaDB", "libmaodbc.so"},
                                  {"Postgres", "psqlodbca.so"},
                                  {"SQLite", "libsqlite3odbc.so"}})
        if (aError.empty() && runs(pName) &&
            !std::filesystem::exists(std::string(odbctest::odbcDriverDir()) + "/" + pDriver))
            aError = std::string(pDriver) + " is missing (install odbc-mariadb, odbc-postgresql "
                                            "and libsqliteodbc)";
    if (!aError.empty())
    {
        std::fprintf(stderr, "the sources could not be prepared: %s\n", aError.c_str());
        return 1;
    }
    odbctest::OdbcConfig aConfig = odbctest::serverSources(&aPostgres, &aServer);
    aConfig.addDriver("SQLite3", std::string(odbctest::odbcDriverDir()) + "/libsqlite3odbc.so");
    aConfig.writeForProcess();
    // The client libraries take the password from their environment, as the servers' tools do.
    ::setenv("MYSQL_PWD", odbctest::testPassword().c_str(), 1);
    ::setenv("PGPASSWORD", odbctest::testPassword().c_str(), 1);

    // The browser's texts, and a configuration of the run's own where sources are registered.
    office::setResourceDirectory(ou(std::string(QUOR_PROGRAM_DIR) + "/resource"));
    office::OfficeSetup setup;
    for (const char16_t* p :
         {u"libdbasedrv.so", u"libflatdrv.so", u"libodbcdrv.so", u"libdbfront.so"})
        setup.components.push_back(OUString(p));
    std::filesystem::create_directories(aDir.file("config/defaults"));
    std::filesystem::copy_file(DATAACCESS_DEFAULTS_QCD,
                               aDir.file("config/defaults/org.lumivex.Office.DataAccess.qcd"));
    setup.configuration = ou(aDir.file("config"));
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    std::printf("%-8s %-7s %10s %9s %9s %9s %10s %10s %6s %6s %8s\n", "source", "via", "rows",
                "open ms", "last ms", "page ms", "scroll ms", "driver ms", "ratio", "target",
                "peak MB");
    using Writer = std::function<dataaccess::DataSourceSettings(const std::string&, size_t)>;
    const std::vector<std::pair<const char*, Writer>> aSources = {
        {"dBASE", writeDbase},
        {"text", writeFlat},
        {"SQLite",
         [&](const std::string& rDir, size_t n) { return writeSqlite(rDir, n, aConfig); }},
        {"MariaDB", [&](const std::string&, size_t n) { return writeMariadb(aServer, n); }},
        {"Postgres", [&](const std::string&, size_t n) { return writePostgres(aPostgres, n); }}};
    for (const auto& [pName, rWrite] : aSources)
    {
        // Three sizes a factor of ten apart, so that the growth per rows shows.
        std::vector<std::pair<size_t, double>> aGrid, aBrowser;
        for (size_t n :
             runs(pName) ? std::vector{nRows / 100, nRows / 10, nRows} : std::vector<size_t>{})
        {
            const std::string sDir = aDir.file(std::string(pName) + std::to_string(n));
            std::filesystem::create_directories(sDir);
            const dataaccess::DataSourceSettings aSettings = rWrite(sDir, n);
            const Figures aGridFigures =
                bestOfThree([&](int) { return measure(xContext, aSettings, n); });
            print(pName, "grid", n, aGridFigures);
            aGrid.emplace_back(n, aGridFigures.fScroll);
            const Figures aBrowserFigures = bestOfThree(
                [&](int nRun)
                {
                    return measureBrowser(xContext, aSettings, n, sDir,
                                          std::string(pName) + std::to_string(n) + "_" +
                                              std::to_string(nRun));
                });
            print(pName, "browser", n, aBrowserFigures);
            aBrowser.emplace_back(n, aBrowserFigures.fScroll);
        }
        printGrowth(pName, "grid", aGrid);
        printGrowth(pName, "browser", aBrowser);
    }
    orv::Reference<com::tav::quor::lang::XComponent>(xContext, orv::QUERY)->dispose();
    ::unsetenv("MYSQL_PWD");
    ::unsetenv("PGPASSWORD");
    aServer.stop();
    aPostgres.stop();
    return g_bFailed ? 1 : 0;
}
