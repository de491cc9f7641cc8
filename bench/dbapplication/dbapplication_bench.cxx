// The database window over an SQLite file of 10,000 tables reached through ODBC: the window
// opened (the table list filled from the connection's tables), the list filled again, and the
// switch from the queries to the tables, against the target of 200 ms for a fill; see
// README.md.
#include <benchtiming.hxx>

#include <app/appcontroller.hxx>
#include <app/appview.hxx>

#include "controllerframe.hxx"
#include "odbctest.hxx"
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

constexpr int TABLES = 10000;
constexpr int RUNS = 7;
constexpr double TARGET_MS = 200.0;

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

std::string schema()
{
    std::string s = "BEGIN;\n";
    for (int t = 0; t < TABLES; ++t)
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

} // namespace

int main()
{
    const char* pProgram = std::getenv("QUOR_PROGRAM_DIR");
    if (!pProgram)
    {
        std::fprintf(stderr, "set QUOR_PROGRAM_DIR to the build's program folder\n");
        return 1;
    }
    quortest::TempDir aDir("dbapplication-bench");
    const std::string aDb = aDir.file("many.db");
    std::string aOut;
    if (quortest::run({"/usr/bin/sqlite3", aDb}, &aOut, schema()) != 0)
    {
        std::fprintf(stderr, "sqlite3 could not make the tables (install sqlite3): %s\n",
                     aOut.c_str());
        return 1;
    }
    odbctest::OdbcConfig aConfig;
    aConfig.addDriver("SQLite3", std::string(odbctest::odbcDriverDir()) + "/libsqlite3odbc.so");
    aConfig.addSource("Many", "SQLite3", {{"Database", aDb}});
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

    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:odbc:Many";
    const OUString aURL = fileUrl(aDir.file("many.odb"));
    {
        rtl::Reference<dataaccess::ODatabaseDocument> xDocument =
            dataaccess::ODatabaseDocument::createNew(xContext, aURL, aSettings);
        xDocument->getDataSource()->setQuery(u"q", {u"SELECT * FROM t0", true});
        xDocument->store();
        xDocument->close();
    }

    auto pContainer = std::make_unique<WorkWindow>(nullptr);
    pContainer->SetPosSizePixel(Point(0, 0), Size(1024, 768));
    pContainer->Show();
    const rtl::Reference<quortest::TestFrame> xFrame = new quortest::TestFrame(pContainer.get());
    const rtl::Reference<dared::OApplicationController> xApp =
        new dared::OApplicationController(xORB);
    orv::Sequence<orv::Any> aArgs(2);
    aArgs[0] <<= arg(u"Frame", orv::Any(orv::Reference<frame::XFrame>(xFrame.get())));
    aArgs[1] <<= arg(u"URL", orv::Any(aURL));

    // Opening connects and fills the tables: the connection's first use is in it.
    const Clock::time_point t0 = Clock::now();
    xApp->initialize(aArgs);
    xApp->attachFrame(xFrame.get());
    const double fOpen = msSince(t0);
    settle();
    dared::OApplicationView& rView = *xApp->getContainer();
    const sal_Int32 nListed = rView.countEntries();

    std::vector<double> aFill, aSwitch;
    for (int i = 0; i < RUNS; ++i)
    {
        const Clock::time_point t1 = Clock::now();
        xApp->reloadTableList();
        aFill.push_back(msSince(t1));
        rView.showCategory(dared::Queries);
        const Clock::time_point t2 = Clock::now();
        rView.showCategory(dared::Tables);
        aSwitch.push_back(msSince(t2));
    }
    std::printf("tables %d, listed %d\n", TABLES, int(nListed));
    std::printf("%-34s %8s %8s %10s\n", "", "ms", "target", "us/table");
    std::printf("%-34s %8.1f %8s %10.2f\n", "open the window (connect, fill)", fOpen, "",
                fOpen * 1000 / TABLES);
    std::printf("%-34s %8.1f %8.0f %10.2f\n", "fill the table list (median)", median(aFill),
                TARGET_MS, median(aFill) * 1000 / TABLES);
    std::printf("%-34s %8.1f %8.0f %10.2f\n", "queries -> tables (median)", median(aSwitch),
                TARGET_MS, median(aSwitch) * 1000 / TABLES);
    const Clock::time_point t3 = Clock::now();
    xApp->dispose();
    pContainer.reset();
    std::printf("%-34s %8.1f %8s %10.2f\n", "close the window", msSince(t3), "",
                msSince(t3) * 1000 / TABLES);
    orv::Reference<com::tav::quor::lang::XComponent>(xContext, orv::QUERY)->dispose();
    return nListed == TABLES ? 0 : 1;
}
