// The database window over SQLite files of 2,500 and 10,000 tables reached through ODBC: the
// window opened (the table list filled from the connection's tables), the list filled again,
// the switch from the queries to the tables and the table filter's tree filled, against the
// target of 200 ms for a fill at 10,000 tables and a cost per table that stays flat; see
// README.md.
#include <benchtiming.hxx>

#include <app/appcontroller.hxx>
#include <app/appview.hxx>
#include <control/tabletree.hxx>

#include "controllerframe.hxx"
#include "odbctest.hxx"
#include "peerrun.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <office/bootstrap.hxx>
#include <office/resource.hxx>
#include <osl/file.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;
using rtl::OUString;

// Two sizes: the cost per table must stay flat from the smaller to the larger.
constexpr int SIZES[] = {2500, 10000};
constexpr int RUNS = 7;
constexpr double TARGET_MS = 200.0;
// The list's fill against pyodbc's tables() on the same data source.
constexpr double TARGET_RATIO = 1.2;

// pyodbc's median listing of the source's tables in milliseconds and the tables it listed;
// false, said on stderr, when it could not run.
bool peerListing(const std::string& rDsn, double& rMs, int& rTables)
{
    return peerrun::runAndRead(
        {"/usr/bin/python3", QUOR_DBAPP_BENCH_PEER, rDsn, std::to_string(RUNS)}, "pyodbc",
        "python3-pyodbc",
        [&](const std::string& rOut)
        { return std::sscanf(rOut.c_str(), "%lf %d", &rMs, &rTables) == 2; });
}

OUString fileUrl(const std::string& rPath)
{
    OUString aURL;
    const OUString aSystem = OUString::fromUtf8(rPath);
    osl_getFileURLFromSystemPath(aSystem.pData, &aURL.pData);
    return aURL;
}

void settle()
{
    while (Application::AnyPendingEvents())
        Application::Reschedule(true);
}

std::string schema(int nTables)
{
    std::string s = "BEGIN;\n";
    for (int t = 0; t < nTables; ++t)
        s += "CREATE TABLE t" + std::to_string(t) + " (ID INTEGER PRIMARY KEY);\n";
    return s + "COMMIT;\n";
}

beans::PropertyValue arg(const char16_t* pName, const orv::Any& rValue)
{
    beans::PropertyValue a;
    a.Name = pName;
    a.Value = rValue;
    return a;
}

struct Figures
{
    int nTables = 0;
    sal_Int32 nListed = 0;
    sal_uInt32 nTree = 0;
    double fOpen = 0, fFill = 0, fSwitch = 0, fTree = 0, fClose = 0;
};

/** The window opened on the document, its table list filled again and switched to, the table
    filter's tree (sorted by the collator, checked) filled from its connection, and the window
    closed. */
Figures measure(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                const OUString& rURL, int nTables)
{
    Figures aFigures;
    aFigures.nTables = nTables;
    auto pContainer = std::make_unique<WorkWindow>(nullptr);
    pContainer->SetPosSizePixel(Point(0, 0), Size(1024, 768));
    pContainer->Show();
    const rtl::Reference<quortest::TestFrame> xFrame = new quortest::TestFrame(pContainer.get());
    const rtl::Reference<dared::OApplicationController> xApp =
        new dared::OApplicationController(xORB);
    orv::Sequence<orv::Any> aArgs(2);
    aArgs[0] <<= arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(xFrame.get())));
    aArgs[1] <<= arg(u"URL", orv::Any(rURL));

    // Opening connects and fills the tables: the connection's first use is in it.
    const Clock::time_point t0 = Clock::now();
    xApp->initialize(aArgs);
    xApp->attachFrame(xFrame.get());
    settle();
    // The window opens on another category: the tables are listed when a person shows them.
    dared::OApplicationView& rView = *xApp->getContainer();
    rView.showCategory(dared::Tables);
    aFigures.fOpen = msSince(t0);
    aFigures.nListed = rView.countEntries();

    std::vector<double> aFill, aSwitch, aTree;
    {
        dared::OTableTreeListBox aFilterTree(pContainer.get(), xORB, WB_BORDER, true);
        for (int i = 0; i < RUNS; ++i)
        {
            const Clock::time_point t1 = Clock::now();
            xApp->reloadTableList();
            aFill.push_back(msSince(t1));
            rView.showCategory(dared::Queries);
            const Clock::time_point t2 = Clock::now();
            rView.showCategory(dared::Tables);
            aSwitch.push_back(msSince(t2));
            const Clock::time_point t3 = Clock::now();
            aFilterTree.fillTableList(xApp->getActiveConnection());
            aFilterTree.checkEntryExplicitly(aFilterTree.getAllTablesEntry());
            aTree.push_back(msSince(t3));
        }
        aFigures.nTree = aFilterTree.GetEntryCount();
    }
    aFigures.fFill = median(aFill);
    aFigures.fSwitch = median(aSwitch);
    aFigures.fTree = median(aTree);
    const Clock::time_point t4 = Clock::now();
    xApp->dispose();
    pContainer.reset();
    aFigures.fClose = msSince(t4);
    return aFigures;
}

void print(const char* pStep, double fMs, bool bTarget, const Figures& r)
{
    std::printf("%-36s %7d %9.1f %7s %9.2f\n", pStep, r.nTables, fMs,
                bTarget ? std::to_string(int(TARGET_MS)).c_str() : "", fMs * 1000 / r.nTables);
}

} // namespace

int main()
{
    // The build's own program folder unless the environment names another.
    const char* pProgram = std::getenv("QUOR_PROGRAM_DIR");
    if (!pProgram)
        pProgram = QUOR_PROGRAM_DIR;
    quortest::TempDir aDir("dbapplication-bench");
    odbctest::OdbcConfig aConfig;
    aConfig.addDriver("SQLite3", std::string(odbctest::odbcDriverDir()) + "/libsqlite3odbc.so");
    for (int nTables : SIZES)
    {
        const std::string aDb = aDir.file("many" + std::to_string(nTables) + ".db");
        std::string aOut;
        if (quortest::run({"/usr/bin/sqlite3", aDb}, &aOut, schema(nTables)) != 0)
        {
            std::fprintf(stderr, "sqlite3 could not make the tables (install sqlite3): %s\n",
                         aOut.c_str());
            return 1;
        }
        aConfig.addSource("Many" + std::to_string(nTables), "SQLite3", {{"Database", aDb}});
    }
    aConfig.writeForProcess();

    office::setResourceDirectory(OUString::fromUtf8(std::string(pProgram) + "/resource"));
    office::OfficeSetup setup;
    for (const char16_t* p : {u"libodbcdrv.so", u"libdbfront.so"})
        setup.components.push_back(OUString(p));
    std::filesystem::create_directories(aDir.file("config/defaults"));
    std::filesystem::copy_file(DATAACCESS_DEFAULTS_QCD,
                               aDir.file("config/defaults/org.lumivex.Office.DataAccess.qcd"));
    setup.configuration = OUString::fromUtf8(aDir.file("config"));
    const orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(setup);
    const orv::Reference<com::tav::quor::lang::XMultiServiceFactory> xORB(
        xContext->getServiceManager(), orv::QUERY);

    std::vector<Figures> aAll;
    for (int nTables : SIZES)
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = OUString::fromUtf8("qdbc:odbc:Many" + std::to_string(nTables));
        const OUString aURL = fileUrl(aDir.file("many" + std::to_string(nTables) + ".odb"));
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::createNew(xContext, aURL, aSettings);
        xDocument->getDataSource()->setQuery(u"q", {u"SELECT * FROM t0", true});
        xDocument->store();
        xDocument->close();
        aAll.push_back(measure(xORB, aURL, nTables));
    }

    std::printf("%-36s %7s %9s %7s %9s\n", "", "tables", "ms", "target", "us/table");
    bool bComplete = true;
    for (const Figures& r : aAll)
    {
        print("open the window, show the tables", r.fOpen, false, r);
        print("fill the table list (median)", r.fFill, r.nTables == 10000, r);
        print("queries -> tables (median)", r.fSwitch, r.nTables == 10000, r);
        print("fill the table filter tree (median)", r.fTree, r.nTables == 10000, r);
        print("close the window", r.fClose, false, r);
        // The filter's tree has its "all tables" entry besides the tables.
        std::printf("listed %d of %d, the filter tree %u entries\n", int(r.nListed), r.nTables,
                    unsigned(r.nTree));
        bComplete = bComplete && r.nListed == r.nTables && r.nTree == sal_uInt32(r.nTables) + 1;
        double fPeer = 0;
        int nPeer = 0;
        if (!peerListing("Many" + std::to_string(r.nTables), fPeer, nPeer))
            return 1;
        std::printf("pyodbc tables() (median) %d tables %.1f ms: ratio fill/pyodbc %.2f (target "
                    "<= %.1f)\n",
                    nPeer, fPeer, r.fFill / fPeer, TARGET_RATIO);
        bComplete = bComplete && nPeer == r.nTables;
    }
    orv::Reference<com::tav::quor::lang::XComponent>(xContext, orv::QUERY)->dispose();
    return bComplete ? 0 : 1;
}
