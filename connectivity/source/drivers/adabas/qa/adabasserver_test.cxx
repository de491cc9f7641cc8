// Local Adabas databases: the server preparation before a connect, the creation of a database
// and the shutdown at office end, against recording stand-ins of the Adabas tools (argument
// vectors and input checked; passwords never in an argument).

#include "adabastest.hxx"

#include <com/tav/quor/qdbcx/XCreateCatalog.hxx>

using namespace adabastest;
namespace qdbcxapi = com::tav::quor::qdbcx;

namespace
{

// Fixture for the tests around a connect. A test prepares the tools' answers with cannedOutput(),
// connects, and compares runs() with the expected argument vectors, joined by '|', in their exact
// order. The creation tests derive from it for the same helpers.
class AdabasServerTest : public AdabasFixture
{
protected:
    void SetUp() override
    {
        AdabasFixture::SetUp();
        sqlite("CREATE TABLE t (a INTEGER);");
        loadClient();
    }

    // Returned by value, so a caller can append further properties, such as ShutdownDatabase. The
    // defaults are lower case on purpose: a connect is expected to hand them to the tools as
    // CONTROL and S3CRET.
    std::vector<std::pair<std::string, orv::Any>> control(const char* user = "control",
                                                          const char* password = "s3cret")
    {
        return {{"ControlUser", orv::Any(ou(user))}, {"ControlPassword", orv::Any(ou(password))}};
    }

    // The search respects case, so pass the password in the spelling the tool would receive: after
    // a connect that is "S3CRET", and looking for "s3cret" would prove nothing.
    void expectNoPasswordInArguments(const std::string& password)
    {
        for (const std::string& r : runs())
            EXPECT_EQ(r.find(password), std::string::npos) << r;
    }
};

// The checks before a connect to a local database: data cache, kernel version, server state;
// the state decides what follows.
TEST_F(AdabasServerTest, PreparesTheServerByItsState)
{
    // One server state: console is what x_cons answers to SHOW STATE, after lists the runs that
    // must follow the checks because of it.
    struct Case
    {
        const char* console;
        std::vector<std::string> after;
    };
    const std::vector<std::string> checks = {"getparam|SHOP|DATA_CACHE_PAGES",
                                             "getparam|SHOP|KERNELVERSION", "dbversion",
                                             "x_cons|SHOP|SHOW|STATE"};
    // WARM anywhere in the answer means the server is running and nothing follows, even when COLD
    // stands there too. COLD alone needs only a RESTART. An answer with neither word leads to the
    // full way: stop, start, then RESTART.
    const Case cases[] = {
        {"SERVERDB SHOP is WARM\n", {}},
        {"state: COLD\n", {"xutil|-u|CONTROL|-d|SHOP|RESTART"}},
        {"COLD and WARM\n", {}},
        {"",
         {"x_cons|SHOP|stop", "strt|-d|SHOP|-NoDBService|-NoDBWindow",
          "xutil|-u|CONTROL|-d|SHOP|RESTART"}},
    };
    for (const Case& c : cases)
    {
        // The record grows over all connects, so it is emptied for each case; otherwise runs()
        // would still hold the tools of the case before.
        fs::remove(record + "/runs");
        cannedOutput("getparam-KERNELVERSION", "KERNELVERSION 13.01.00\n");
        cannedOutput("x_cons-SHOW", c.console);
        openOffice();
        EXPECT_TRUE(connect("qdbc:adabas::SHOP", control()).is());
        std::vector<std::string> expected = checks;
        // The kernel is the installed version: dbversion is not asked.
        expected.erase(expected.begin() + 2);
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(runs(), expected) << c.console;
        for (const auto& detail : runDetails())
        {
            // rfind with position 0 can match only at the start, so this is a prefix test for the
            // tool's name.
            if (detail[0].rfind("xutil", 0) == 0)
            {
                EXPECT_EQ(detail[1], "S3CRET~") << "the control password goes on the input, "
                                                   "upper-cased as connect gives it";
            }
        }
        expectNoPasswordInArguments("S3CRET");
        // The office is closed within the loop, so that each case connects in a newly opened one
        // and its preparation does not depend on the case before.
        closeOffice();
    }
}

// Three connects that must not touch the server: an empty control password, a password without a
// control user, and a URL with one colon before the name instead of the two that mark a local
// database.
TEST_F(AdabasServerTest, ServerIsLeftAloneUnlessLocalWithControlUser)
{
    openOffice();
    EXPECT_TRUE(connect("qdbc:adabas::SHOP", control("control", "")).is());
    EXPECT_TRUE(connect("qdbc:adabas::SHOP", {{"ControlPassword", orv::Any(ou("x"))}}).is());
    EXPECT_TRUE(connect("qdbc:adabas:SHOP", control()).is());
    // One check is enough for the three connects above, because the record collects the runs of
    // all of them.
    EXPECT_TRUE(runs().empty());
    // The names compare without case.
    EXPECT_TRUE(connect("qdbc:adabas::SHOP", {{"controluser", orv::Any(ou("c"))},
                                              {"CONTROLPASSWORD", orv::Any(ou("p"))}})
                    .is());
    EXPECT_FALSE(runs().empty());
}

// Each line of the getparam answer is judged by itself. 50 and -3 are written back, the latter
// read from "-3 pages" with the text after the number dropped; 5000 is big enough and 0 is passed
// over, so neither causes a putparam.
TEST_F(AdabasServerTest, SmallDataCacheIsRaisedAgain)
{
    cannedOutput("getparam-DATA_CACHE_PAGES", "50\n5000\n0\n-3 pages\n");
    cannedOutput("getparam-KERNELVERSION", "KERNELVERSION 13.01.00\n");
    cannedOutput("x_cons-SHOW", "WARM\n");
    openOffice();
    connect("qdbc:adabas::SHOP", control());
    // Each putparam is followed by its own BCHECK before the next value is handled, and the whole
    // cache step is finished before the kernel version is asked for.
    const std::vector<std::string> expected = {"getparam|SHOP|DATA_CACHE_PAGES",
                                               "putparam|SHOP|DATA_CACHE_PAGES|50",
                                               "x_param|-d|SHOP|-u|CONTROL|BCHECK",
                                               "putparam|SHOP|DATA_CACHE_PAGES|-3",
                                               "x_param|-d|SHOP|-u|CONTROL|BCHECK",
                                               "getparam|SHOP|KERNELVERSION",
                                               "x_cons|SHOP|SHOW|STATE"};
    EXPECT_EQ(runs(), expected);
    for (const auto& detail : runDetails())
    {
        if (detail[0].rfind("x_param", 0) == 0)
        {
            // x_param gets one more '~' after the password than xutil does in the state test, so
            // the two tools' inputs are not interchangeable.
            EXPECT_EQ(detail[1], "S3CRET~~");
        }
        // canonical() resolves symbolic links, so the recorded folder is compared with the real
        // path of work and not with the spelling the fixture uses.
        EXPECT_EQ(detail[2], fs::canonical(work).string()) << detail[0];
    }
}

// The database reports 12.01.00 while the installed software is 13.01.00, which calls for a
// BCHECK. Its protocol holds an error, and the connect must fail with exactly that line; "info
// line" before it must not get into the message.
TEST_F(AdabasServerTest, OldKernelIsCheckedAndItsProtocolReported)
{
    cannedOutput("getparam-KERNELVERSION", "KERNELVERSION 12.01.00\n");
    cannedOutput("dbversion", "13.01.00;build 7\n");
    writeFile(record + "/prt", "info line\n-21100 kernel parameters do not match\n");
    openOffice();
    try
    {
        connect("qdbc:adabas::SHOP", control());
        // ADD_FAILURE notes the failure and goes on, so the checks after the try block still run
        // when nothing was thrown.
        ADD_FAILURE() << "the protocol error was not reported";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.Message), "-21100 kernel parameters do not match");
        EXPECT_EQ(utf8(e.SQLState), "S1000");
        EXPECT_EQ(e.ErrorCode, 1000);
    }
    // The protocol must be gone from the work folder even though the connect ended with an
    // exception.
    EXPECT_FALSE(fs::exists(work + "/xparam.prt"));
    // The list ends with BCHECK: the error stops the preparation before x_cons is asked for the
    // state, so nothing is started either.
    const std::vector<std::string> expected = {"getparam|SHOP|DATA_CACHE_PAGES",
                                               "getparam|SHOP|KERNELVERSION", "dbversion",
                                               "x_param|-d|SHOP|-u|CONTROL|BCHECK"};
    EXPECT_EQ(runs(), expected);

    // Another installed version leaves the kernel alone.
    fs::remove(record + "/runs");
    cannedOutput("dbversion", "12.01.00;build 7\n");
    cannedOutput("x_cons-SHOW", "WARM\n");
    EXPECT_TRUE(connect("qdbc:adabas::SHOP", control()).is());
    // The four runs are both getparam calls, dbversion and the state query. A BCHECK would be a
    // fifth, and WARM adds none.
    EXPECT_EQ(runs().size(), 4u);
}

// No console answer is prepared, so the state shows neither WARM nor COLD and the connect takes
// the way that needs strt. The message names the program as strt.exe, although the file removed
// here is called strt.
TEST_F(AdabasServerTest, MissingStartProgramIsReported)
{
    cannedOutput("getparam-KERNELVERSION", "KERNELVERSION 13.01.00\n");
    fs::remove(tools + "/strt");
    openOffice();
    try
    {
        connect("qdbc:adabas::SHOP", control());
        ADD_FAILURE() << "a server that cannot start was connected";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.Message),
                  "The program strt.exe that starts the database SHOP was not found.");
    }
}

// The wish to shut down is kept per database and one connect without it cancels it. SHOP is
// connected once with and once without ShutdownDatabase, so it stays up; OTHER was only ever
// connected with it and is shut down. The connect to SHOP with a single colon does not count.
TEST_F(AdabasServerTest, OfficeEndShutsDownOnlyWhereEveryConnectAsked)
{
    cannedOutput("getparam-KERNELVERSION", "KERNELVERSION 13.01.00\n");
    cannedOutput("x_cons-SHOW", "WARM\n");
    config.addSource(":OTHER", "SQLite3", {{"Database", db}});
    config.writeForProcess();
    openOffice();
    auto withShutdown = control();
    withShutdown.emplace_back("ShutdownDatabase", orv::Any(true));
    connect("qdbc:adabas::SHOP", withShutdown);
    connect("qdbc:adabas::SHOP", control());
    connect("qdbc:adabas::OTHER", withShutdown);
    connect("qdbc:adabas:SHOP", withShutdown);
    // Drops the runs of the connects, so that what remains afterwards comes from closing the
    // office alone.
    fs::remove(record + "/runs");
    closeOffice();
    // The order matters: xutil shuts the database down first, then stp ends its server.
    const std::vector<std::string> expected = {"xutil|-u|CONTROL|-d|OTHER|SHUTDOWN|QUICK",
                                               "stp|-d|OTHER|-NoDBService"};
    EXPECT_EQ(runs(), expected);
}

// Adds the creation request to the connect fixture. Unlike a connect, the creation passes the
// control user and the passwords on in the case they were given.
class AdabasCreationTest : public AdabasServerTest
{
protected:
    // Builds a complete, valid request; the failure tests change a single value of it. The
    // passwords contain a blank, a double quote and a semicolon, so that wrong quoting or
    // splitting shows up. The values also differ in type: CacheSize is text, DataDevSize a 32-bit
    // and LogDevSize a 16-bit integer.
    orv::Sequence<beans::PropertyValue> request(bool restore)
    {
        // Files are given as URLs, while the tools and scripts are expected to see plain paths.
        auto url = [&](const std::string& name)
        { return orv::Any(ou("file://" + work + "/" + name)); };
        std::vector<std::pair<std::string, orv::Any>> values = {
            {"DatabaseName", orv::Any(ou("NEWDB"))},     {"ControlUser", orv::Any(ou("control"))},
            {"ControlPassword", orv::Any(ou("ctl pw"))}, {"User", orv::Any(ou("Admin"))},
            {"Password", orv::Any(ou("adm\"pw"))},       {"DomainPassword", orv::Any(ou("dom;pw"))},
            {"CacheSize", orv::Any(ou("1000"))},         {"DataDevSpace", url("data.dev")},
            {"DataDevSize", orv::Any(sal_Int32(100))},   {"SYSDEVSPACE", url("sys.dev")},
            {"TRANSACTION_LOG", url("log.dev")},         {"LogDevSize", orv::Any(sal_Int16(7))}};
        // The apostrophe in the backup's name must arrive doubled in the restore command, where
        // the path stands in single quotes.
        if (restore)
        {
            values.emplace_back("RestoreDatabase", orv::Any(true));
            values.emplace_back("Backup", url("it's.bak"));
        }
        return props(values);
    }
};

TEST_F(AdabasCreationTest, CreatesDevspacesAndRunsTheToolsInOrder)
{
    cannedOutput("dbversion", "13.01.00\n");
    openOffice();
    orv::Reference<qdbcxapi::XCreateCatalog>(driver, orv::QUERY_THROW)
        ->createCatalog(request(false));

    // Devspaces are made in blocks of 8192 bytes, half as many as the size asked for, rounded
    // down: 100 gives 50 blocks or 409600 bytes, 7 gives 3 blocks or 24576 bytes. The system
    // devspace has no size in the request and gets one block.
    EXPECT_EQ(fs::file_size(work + "/sys.dev"), 8192u);
    EXPECT_EQ(fs::file_size(work + "/log.dev"), 3u * 8192u);
    EXPECT_EQ(fs::file_size(work + "/data.dev"), 50u * 8192u);
    for (const char* d : {"/wrk", "/wrk/config", "/wrk/NEWDB"})
        EXPECT_TRUE(fs::is_directory(work + d)) << d;

    const std::string env = root + "/env/";
    // The sequence is part of the contract. Parameters are set between BINIT and BCHECK, before
    // the server starts; triggers are off only while the four .ins scripts load; the ALTER USER
    // script runs last, after the shutdown and RESTART. dbversion is asked anew before every
    // xload, and the loading user changes between Admin and DOMAIN.
    std::vector<std::string> expected = {"x_cons|NEWDB|stop",
                                         "x_param|-d|NEWDB|-u|control|BINIT",
                                         "putparam|NEWDB|SYSDEVSPACE|" + work + "/sys.dev",
                                         "putparam|NEWDB|TRANSACTION_LOG|" + work + "/log.dev",
                                         "putparam|NEWDB|MAXUSERTASKS|3",
                                         "putparam|NEWDB|MAXDEVSPACES|7",
                                         "putparam|NEWDB|MAXDATADEVSPACES|5",
                                         "putparam|NEWDB|MAXDATAPAGES|25599",
                                         "putparam|NEWDB|MAXBACKUPDEVS|1",
                                         "putparam|NEWDB|MAXSERVERDB|1",
                                         "putparam|NEWDB|DATA_CACHE_PAGES|1000",
                                         "putparam|NEWDB|CONV_CACHE_PAGES|23",
                                         "putparam|NEWDB|PROC_DATA_PAGES|40",
                                         "putparam|NEWDB|RUNDIRECTORY|" + work + "/wrk/NEWDB",
                                         "putparam|NEWDB|KERNELTRACESIZE|100",
                                         "putparam|NEWDB|LOG_QUEUE_PAGES|10",
                                         "x_param|-d|NEWDB|-u|control|BCHECK",
                                         "strt|-d|NEWDB|-NoDBService|-NoDBWindow",
                                         "xutil|-u|control|-d|NEWDB|-b|<init>",
                                         "xutil|-u|control|-d|NEWDB|-b|" + env + "TERMCHAR.ind",
                                         "xutil|-u|control|-d|NEWDB|DIAGNOSE|TRIGGER|OFF",
                                         "dbversion",
                                         "xload|-d|NEWDB|-u|Admin|-S|NATIVE|-b|" + env + "DBS.ins",
                                         "dbversion",
                                         "xload|-d|NEWDB|-u|DOMAIN|-S|NATIVE|-b|" + env + "XDD.ins",
                                         "dbversion",
                                         "xload|-d|NEWDB|-u|Admin|-S|NATIVE|-b|" + env + "QP.ins",
                                         "dbversion",
                                         "xload|-d|NEWDB|-u|DOMAIN|-S|NATIVE|-b|" + env +
                                             "SPROC.ins",
                                         "xutil|-u|control|-d|NEWDB|DIAGNOSE|TRIGGER|ON",
                                         "xutil|-u|control|-d|NEWDB|SET|NOLOG|OFF",
                                         "xutil|-u|control|-d|NEWDB|SHUTDOWN|QUICK",
                                         "xutil|-u|control|-d|NEWDB|RESTART",
                                         "dbversion",
                                         "xload|-d|NEWDB|-u|Admin|-S|NATIVE|-b|<alter>"};
    std::vector<std::string> got = runs();
    // ASSERT instead of EXPECT, because the loop and the fixed positions in details further down
    // index into both lists.
    ASSERT_EQ(got.size(), expected.size());
    // The temporary scripts have names of their own; they are checked by content below.
    for (std::size_t i = 0; i < got.size(); ++i)
    {
        if (expected[i].find("<init>") != std::string::npos ||
            expected[i].find("<alter>") != std::string::npos)
        {
            // Everything up to and including the last '|' is fixed text; what follows it in the
            // recorded run is the script's path.
            const std::string stem = expected[i].substr(0, expected[i].rfind('|') + 1);
            EXPECT_EQ(got[i].substr(0, stem.size()), stem);
            const std::string file = got[i].substr(stem.size());
            EXPECT_EQ(fs::path(file).parent_path(), fs::path(work)) << file;
            EXPECT_FALSE(fs::exists(file)) << "a script was left behind: " << file;
        }
        else
            EXPECT_EQ(got[i], expected[i]) << i;
    }

    // Passwords reach the tools on their input only; the domain password follows the
    // administrator's for the script that takes it.
    std::vector<std::vector<std::string>> details = runDetails();
    // The numbers are positions in expected: 1 is BINIT, 18 the init script, 22 the load of
    // DBS.ins and 24 that of XDD.ins. Adding or removing a tool run above moves them.
    EXPECT_EQ(details[1][1], "ctl pw~~");
    EXPECT_EQ(details[18][1], "ctl pw~");
    EXPECT_EQ(details[22][1], "adm\"pw~dom;pw~");
    EXPECT_EQ(details[24][1], "dom;pw~");
    for (const auto& d : details)
        EXPECT_EQ(d[3], "0") << d[0] << ": DBSERVICE";
    expectNoPasswordInArguments("ctl pw");
    expectNoPasswordInArguments("adm\"pw");
    expectNoPasswordInArguments("dom;pw");

    const std::string init = readFile(record + "/script.0");
    // The script holds the administrator's password in clear text, so only its owner may read and
    // write it. It is checked on the recorded copy, as the file itself is deleted after use.
    EXPECT_EQ(readFile(record + "/mode.0"), "600\n");
    // The sizes appear here as requested, 7 and 100, and not as the halved block counts of the
    // files. The double quote in the password is doubled, because the password stands in double
    // quotes: adm"pw becomes "adm""pw".
    const std::string expectedInit =
        "* @(#)init.cmd  6.1.1   1994-11-10\ninit config\n* default code:\nascii\n"
        "* date time format\ninternal\n* command timeout:\n900\n* lock timeout:\n360\n"
        "* request timeout:\n180\n* log mode:\ndemo\n* log segment size:\n0\n"
        "* no of archive logs:\n0\n* no of data devspaces:\n1\n* mirror devspaces:\nn\n"
        "if $rc <> 0 then stop\n*---  device description ---\n* sys devspace name:\n" +
        work + "/sys.dev\n* log devspace size:\n7\n* log devspace name:\n" + work +
        "/log.dev\n* data devspace size:\n100\n* data devspace name:\n" + work +
        "/data.dev\n* END INIT CONFIG\nif $rc <> 0 then stop\n"
        "ACTIVATE SERVERDB SYSDBA \"Admin\" PASSWORD \"adm\"\"pw\"\n"
        "if $rc <> 0 then stop\nexit\n";
    EXPECT_EQ(init, expectedInit);
    EXPECT_EQ(readFile(record + "/script.1"), "ALTER USER \"Admin\" NOT EXCLUSIVE \r\n");
}

TEST_F(AdabasCreationTest, RestoreReplacesTheActivation)
{
    openOffice();
    orv::Reference<qdbcxapi::XCreateCatalog>(driver, orv::QUERY_THROW)
        ->createCatalog(request(true));
    const std::string init = readFile(record + "/script.0");
    // The restore and a RESTART stand where the activation would be, each followed by the return
    // code check that stops the script on an error.
    EXPECT_NE(init.find("if $rc <> 0 then stop\nRESTORE DATA QUICK FROM '" + work +
                        "/it''s.bak' BLOCKSIZE 8\nif $rc <> 0 then stop\nRESTART\n"
                        "if $rc <> 0 then stop\nexit\n"),
              std::string::npos)
        << init;
    EXPECT_EQ(init.find("ACTIVATE"), std::string::npos);
    // Software that cannot tell its version loads with the native syntax.
    bool native = false;
    // native starts as false, so the test also fails when no xload ran at all.
    for (const std::string& r : runs())
        if (r.rfind("xload", 0) == 0)
            native = r.find("|-S|NATIVE|") != std::string::npos;
    EXPECT_TRUE(native);
}

// Each bad value would change its meaning on the way to the tools: the name becomes part of a path
// and of the arguments, and passwords are handed over line by line, so a line break would split
// one into two entries.
TEST_F(AdabasCreationTest, RefusesWhatTheToolsWouldReadDifferently)
{
    openOffice();
    orv::Reference<qdbcxapi::XCreateCatalog> xCreate(driver, orv::QUERY_THROW);
    const std::pair<const char*, const char*> bad[] = {{"DatabaseName", "../up"},
                                                       {"DatabaseName", ""},
                                                       {"Password", "two\nlines"},
                                                       {"ControlPassword", "a\rb"}};
    for (const auto& [name, value] : bad)
    {
        // A fresh request for every case, so that exactly one value is bad and the exception can
        // be put down to it.
        orv::Sequence<beans::PropertyValue> info = request(false);
        for (sal_Int32 i = 0; i < info.getLength(); ++i)
            if (info[i].Name == ou(name))
                info.getArray()[i].Value <<= ou(value);
        fs::remove(record + "/runs");
        EXPECT_THROW(xCreate->createCatalog(info), qdbc::SQLException) << name;
        // The refusal must come before anything has happened: no tool has run and no devspace file
        // exists.
        EXPECT_TRUE(runs().empty()) << name;
        EXPECT_FALSE(fs::exists(work + "/sys.dev")) << name;
    }
}

// The folder of the log devspace does not exist and is not created on the way. The message quotes
// the URL as it was given, not the path made from it.
TEST_F(AdabasCreationTest, DevspaceThatCannotBeMadeIsReported)
{
    openOffice();
    orv::Sequence<beans::PropertyValue> info = request(false);
    for (sal_Int32 i = 0; i < info.getLength(); ++i)
        if (info[i].Name == u"TRANSACTION_LOG")
            info.getArray()[i].Value <<= ou("file://" + work + "/missing/log.dev");
    try
    {
        orv::Reference<qdbcxapi::XCreateCatalog>(driver, orv::QUERY_THROW)->createCatalog(info);
        ADD_FAILURE() << "a devspace in a missing folder was accepted";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.Message),
                  "The file file://" + work + "/missing/log.dev could not be created or enlarged.");
    }
    // The devspace files are made before the first tool runs, so a failure there leaves the server
    // untouched.
    EXPECT_TRUE(runs().empty());
}

} // namespace
