// The Adabas statistics dialog against a PostgreSQL server the test starts, reached through
// psqlODBC: the system tables in the schema named as the user in upper case, SELECT granted
// and revoked to drive the privilege check, the figures and the boxes the dialog shows.
#include <dlg/adabasadmin.hxx>
#include <dlg/adabasdetails.hxx>
#include <dlg/adabasstat.hxx>
#include <dlg/sqlmessage.hxx>
#include <misc/stylecolors.hxx>

#include "dbfrontoffice.hxx"
#include "odbcservers.hxx"

#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/button.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using quortest::ou;
using quortest::utf8;

// Written as "primary|secondary", the form in which the handler scripted by open() records a
// message box, so it can be compared with an entry of m_aBoxes as it stands.
constexpr char UNAVAILABLE[] = "Database Statistics|Not all figures of the database could be "
                               "read: the system tables are missing or you may not read them.";

/** The system tables with their rows, made anew for each case. */
constexpr char SYSTEM_TABLES[] =
    "DROP SCHEMA IF EXISTS \"QUOR\" CASCADE; CREATE SCHEMA \"QUOR\"; "
    "CREATE TABLE \"QUOR\".\"SERVERDBSTATISTICS\" (serverdbsize INTEGER, unusedpages INTEGER); "
    "INSERT INTO \"QUOR\".\"SERVERDBSTATISTICS\" VALUES (1000, 300); "
    "CREATE TABLE \"QUOR\".\"DATADEVSPACES\" (devspacename VARCHAR(40)); "
    "INSERT INTO \"QUOR\".\"DATADEVSPACES\" VALUES ('DAT_0001'), ('DAT_0002'); "
    "CREATE TABLE \"QUOR\".\"CONFIGURATION\" (description VARCHAR(40), value VARCHAR(80)); "
    "INSERT INTO \"QUOR\".\"CONFIGURATION\" VALUES ('SYS DEVSPACE NAME', '/db/sys.dev'), "
    "('TRANSACTION LOG NAME', '/db/log.dev'), ('CACHE SIZE', '100');";

// One server and one office serve the whole suite, while each test gets its own top window and
// list of boxes. A test calls prepare() before connect(), because the tables and privileges have
// to be in place when the dialog reads them, and then open(), which returns the filled dialog.
class AdabasStatisticsTest : public quortest::DatabaseOfficeTest
{
protected:
    // No step asserts here: a failure leaves its reason in s_sError and ends the setup, and
    // SetUp() then fails each test with that text. The order counts, because the server's port
    // goes into the ODBC configuration and so the server is started before the configuration is
    // written.
    static void SetUpTestSuite()
    {
        startOffice("adabasstat", DATAACCESS_DEFAULTS_QCD,
                    {u"libodbcdrv.so", u"libadabasdrv.so", u"libdbfront.so"});
        quortest::useProgramResources();
        // The Adabas driver finds its client library by name once one is loaded, and needs a
        // database root; the local database STATS is the data source ":STATS" of the server.
        if (!::dlopen(QUOR_ADABAS_CLIENT, RTLD_NOW | RTLD_GLOBAL))
        {
            // Returning here leaves s_pPostgres null, which TearDownTestSuite() allows for.
            s_sError = std::string("the test client library cannot be loaded: ") + ::dlerror();
            return;
        }
        ::setenv("DBROOT", s_pDir->path().c_str(), 1);
        s_pPostgres = std::make_unique<odbctest::PostgresServer>();
        // An empty string means that the server runs; any other text is the reason it does not.
        s_sError = odbctest::startServerForOdbc(*s_pPostgres);
        if (!s_sError.empty())
            return;
        odbctest::OdbcConfig aConfig = odbctest::serverSources(s_pPostgres.get(), nullptr);
        // The second source leads to the same server and port, so the Adabas URL used by the
        // settings tests reaches the tables that prepare() makes.
        aConfig.addSource(":STATS", "PostgreSQL", odbctest::postgresSettings(s_pPostgres->port()));
        aConfig.writeForProcess();
    }
    static void TearDownTestSuite()
    {
        // The pointer is null when the setup ended before the server object was made. The server
        // goes before the base class takes the office down.
        if (s_pPostgres)
            s_pPostgres->stop();
        s_pPostgres.reset();
        quortest::DatabaseOfficeTest::TearDownTestSuite();
    }
    // A failed assertion here makes gtest skip the test's body but still run TearDown(), so
    // TearDown() has to cope with a top window that was not made.
    void SetUp() override
    {
        ASSERT_EQ("", s_sError) << "the PostgreSQL server could not start";
        ASSERT_TRUE(s_xContext.is());
        Application::ImplResetForTest();
        DialogScript::Reset();
        // The parent of the dialogs that open() makes. The tests hold those dialogs in local
        // variables, so they are gone before TearDown() destroys this window.
        m_pTop = std::make_unique<WorkWindow>(nullptr);
        m_pTop->Show();
    }
    void TearDown() override
    {
        DialogScript::Reset();
        ModalScript::Reset();
        m_pTop.reset();
        Application::ImplResetForTest();
    }

    /** The tables made anew, then the case's own statements. */
    static void prepare(const std::string& rChanges)
    {
        std::string aOut;
        // The inner parentheses make a std::string first, since two character arrays cannot be
        // added. Dropping the schema also drops the privileges on its tables, so a REVOKE of one
        // case does not reach the next. A failed assertion leaves this helper but not the test
        // that called it; the failure is still recorded.
        ASSERT_TRUE(s_pPostgres->psql("quordb", SYSTEM_TABLES + (" " + rChanges), &aOut)) << aOut;
    }
    // Each call logs in anew as the test user through the plain ODBC URL, so these dialogs read
    // the tables without the Adabas driver. QUERY_THROW makes a missing driver manager an
    // exception here instead of a null reference used below.
    static orv::Reference<qdbc::XConnection> connect()
    {
        const orv::Reference<qdbc::XDriverManager> xManager(
            s_xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        const orv::Sequence<com::tav::quor::beans::PropertyValue> aInfo{
            quortest::arg(u"user", orv::Any(ou(odbctest::testUser()))),
            quortest::arg(u"password", orv::Any(ou(odbctest::testPassword())))};
        return xManager->getConnectionWithInfo(u"qdbc:odbc:qpg", aInfo);
    }

    /** The boxes shown while the dialog is made, as "primary|secondary" each. */
    std::unique_ptr<dared::OAdabasStatistics> open(const orv::Reference<qdbc::XConnection>& x)
    {
        // Emptied at each call, so a test that opens several dialogs compares the boxes of the
        // latest one alone.
        m_aBoxes.clear();
        // SQL errors come in error boxes, what cannot be read in the module's message box.
        ModalScript::Reset();
        // This handler records boxes as "kind|message", for example "ErrorBox|" and the server's
        // text, whereas the dialog script below records "primary|secondary". The two forms let a
        // test tell an SQL error from the notice about figures that could not be read.
        ModalScript::SetHandler(
            [this](const ModalRecord& rShown)
            {
                m_aBoxes.push_back(utf8(rShown.aKind) + "|" + utf8(rShown.aMessage));
                return short(RET_OK);
            });
        // Six answers are more than the cases expect, so a box too many ends up in m_aBoxes and
        // fails the comparison there instead of meeting an empty script.
        for (int i = 0; i < 6; ++i)
            DialogScript::Push(
                [this](Dialog& rDialog)
                {
                    // The cast is to a reference, so a dialog of another class throws
                    // std::bad_cast and is not recorded as a message box.
                    auto& rBox = dynamic_cast<dared::OSQLMessageBox&>(rDialog);
                    m_aBoxes.push_back(utf8(rBox.primaryText().GetText()) + "|" +
                                       utf8(rBox.secondaryText().GetText()));
                    rBox.EndDialog(RET_OK);
                });
        auto pDialog = std::make_unique<dared::OAdabasStatistics>(
            m_pTop.get(), ou(odbctest::testUser()), x, s_xORB);
        // Most of the six answers are left over. They are dropped here, or they would answer the
        // next dialog a test runs; they also capture this fixture, which they must not outlive.
        DialogScript::Reset();
        ModalScript::Reset();
        return pDialog;
    }

    /** The six fields, "|" between: system devspace, log, devspaces (","), size, free, use. */
    static std::string fields(dared::OAdabasStatistics& rDialog)
    {
        std::string aDevspaces;
        // The comma goes before each entry but the first, so two devspaces give
        // "DAT_0001,DAT_0002" and an empty list gives an empty text.
        for (sal_uInt16 i = 0; i < rDialog.dataDevspacesList().GetEntryCount(); ++i)
            aDevspaces += (i ? "," : "") + utf8(rDialog.dataDevspacesList().GetEntry(i));
        // Five bars part the six values whatever is empty, so a gap can be told by its place:
        // "|||3|1|66" has the sizes and the use but no devspaces and no configuration, and "|||||"
        // has nothing.
        return utf8(rDialog.systemDevspaceField().GetText()) + "|" +
               utf8(rDialog.transactionLogField().GetText()) + "|" + aDevspaces + "|" +
               utf8(rDialog.sizeField().GetText()) + "|" + utf8(rDialog.freeSizeField().GetText()) +
               "|" + utf8(rDialog.memoryUseField().GetText());
    }

    // Checked with EXPECT, so one call reports every field that is wrong. The tests call it after
    // failed reads too, because the fields must be locked whether or not they were filled.
    static void expectReadOnly(dared::OAdabasStatistics& rDialog)
    {
        // The element type is spelled out so that the address of each field is converted to Edit*
        // and one loop can serve them all.
        for (Edit* p : std::initializer_list<Edit*>{
                 &rDialog.systemDevspaceField(), &rDialog.transactionLogField(),
                 &rDialog.sizeField(), &rDialog.freeSizeField(), &rDialog.memoryUseField()})
        {
            EXPECT_TRUE(p->IsReadOnly()) << utf8(p->GetAccessibleName());
            EXPECT_EQ(p->GetControlBackground().GetColor(), dared::DATAVIEW_FACE_COLOR)
                << utf8(p->GetAccessibleName());
        }
        EXPECT_TRUE(rDialog.dataDevspacesList().IsReadOnly());
        EXPECT_EQ(rDialog.dataDevspacesList().GetControlBackground().GetColor(),
                  dared::DATAVIEW_FACE_COLOR);
    }

    std::unique_ptr<WorkWindow> m_pTop;
    // Filled by the handlers that open() installs, in the order in which the boxes appear.
    std::vector<std::string> m_aBoxes;
    static inline std::unique_ptr<odbctest::PostgresServer> s_pPostgres;
    // Empty when the suite is ready; otherwise the reason of the first step that failed.
    static inline std::string s_sError;
};

} // namespace

TEST_F(AdabasStatisticsTest, ShowsTheFiguresOfTablesTheUserMaySelectFrom)
{
    // The seeded rows stay as they are. With 3 units in all and 1 free the use is (3 - 1) * 100 /
    // 3, cut to 66; taken from the pages it would be (1000 - 300) * 100 / 1000, which is 70.
    prepare("");
    const auto pDialog = open(connect());
    // 1,000 and 300 pages are 3 and 1 units before the share is taken: 66, not 70.
    EXPECT_EQ(fields(*pDialog), "/db/sys.dev|/db/log.dev|DAT_0001,DAT_0002|3|1|66");
    EXPECT_EQ(m_aBoxes, std::vector<std::string>{});
    expectReadOnly(*pDialog);
}

TEST_F(AdabasStatisticsTest, WhatCannotBeReadIsSaidOnceAndLeavesItsFieldsEmpty)
{
    // Each case changes the fresh tables by pChanges and then expects the text of fields() and the
    // exact list of boxes.
    struct Case
    {
        const char* pName;
        const char* pChanges;
        const char* pFields;
        std::vector<std::string> aBoxes;
    };
    // The sizes are read first, then the devspaces, then the configuration. A table without SELECT
    // ends the reading there, while missing rows leave a gap and the reading goes on. In the last
    // case 100 pages round down to 0 units and the 300 unused pages still give 1; with a size of 0
    // the share stays blank and no box appears.
    const Case aCases[] = {
        // no SELECT on the sizes: the later steps do not run
        {"sizes not selectable",
         "REVOKE SELECT ON \"QUOR\".\"SERVERDBSTATISTICS\" FROM quor;",
         "|||||",
         {UNAVAILABLE}},
        // no devspace rows: said, and the configuration is still read
        {"no devspaces",
         "DELETE FROM \"QUOR\".\"DATADEVSPACES\";",
         "/db/sys.dev|/db/log.dev||3|1|66",
         {UNAVAILABLE}},
        // no devspaces and no log name: two gaps, one box
        {"two gaps",
         "DELETE FROM \"QUOR\".\"DATADEVSPACES\"; DELETE FROM \"QUOR\".\"CONFIGURATION\" "
         "WHERE description = 'TRANSACTION LOG NAME';",
         "/db/sys.dev|||3|1|66",
         {UNAVAILABLE}},
        // no SELECT on the devspaces: the configuration step does not run
        {"devspaces not selectable",
         "REVOKE SELECT ON \"QUOR\".\"DATADEVSPACES\" FROM quor;",
         "|||3|1|66",
         {UNAVAILABLE}},
        {"configuration not selectable",
         "REVOKE SELECT ON \"QUOR\".\"CONFIGURATION\" FROM quor;",
         "||DAT_0001,DAT_0002|3|1|66",
         {UNAVAILABLE}},
        // no row of sizes
        {"no sizes",
         "DELETE FROM \"QUOR\".\"SERVERDBSTATISTICS\";",
         "/db/sys.dev|/db/log.dev|DAT_0001,DAT_0002|||",
         {UNAVAILABLE}},
        // an empty database: sizes 0, and no share of nothing
        {"empty database",
         "UPDATE \"QUOR\".\"SERVERDBSTATISTICS\" SET serverdbsize = 100;",
         "/db/sys.dev|/db/log.dev|DAT_0001,DAT_0002|0|1|",
         {}},
    };
    // Each round rebuilds the tables before it connects, and its dialog and connection are gone
    // before the next round drops the schema.
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        prepare(c.pChanges);
        const auto pDialog = open(connect());
        EXPECT_EQ(fields(*pDialog), c.pFields);
        EXPECT_EQ(m_aBoxes, c.aBoxes);
        expectReadOnly(*pDialog);
    }
}

TEST_F(AdabasStatisticsTest, AnSqlErrorEndsItsStepAndTheNextStepRuns)
{
    // The sizes table may be selected but lacks a column: the server's error is shown, and the
    // devspaces and configuration are still read.
    prepare("ALTER TABLE \"QUOR\".\"SERVERDBSTATISTICS\" DROP COLUMN unusedpages;");
    const auto pDialog = open(connect());
    EXPECT_EQ(fields(*pDialog), "/db/sys.dev|/db/log.dev|DAT_0001,DAT_0002|||");
    // A fatal check, because the lines below read the first box. A count of one also shows that
    // the notice about missing figures does not follow the SQL error, although the size fields
    // stay empty.
    ASSERT_EQ(m_aBoxes.size(), 1u);
    // Searching backwards from position 0 can match at the start alone, so this tests for the
    // prefix "ErrorBox|".
    EXPECT_EQ(m_aBoxes[0].rfind("ErrorBox|", 0), 0u) << m_aBoxes[0];
    EXPECT_NE(m_aBoxes[0].find("unusedpages"), std::string::npos) << m_aBoxes[0];
    expectReadOnly(*pDialog);
}

TEST_F(AdabasStatisticsTest, WithoutAConnectionTheFieldsAreEmptyAndReadOnly)
{
    // The null reference stands for a window that has no connection: nothing is read, so no box
    // appears, but the title and the locked fields are set up all the same.
    const auto pDialog = open(nullptr);
    EXPECT_EQ(fields(*pDialog), "|||||");
    EXPECT_EQ(m_aBoxes, std::vector<std::string>{});
    expectReadOnly(*pDialog);
    EXPECT_EQ(utf8(pDialog->GetText()), "Database Statistics");
}

TEST_F(AdabasStatisticsTest, ThePrivilegeCheckLooksForSelectInAnySchema)
{
    // The table is found in the schema the metadata names, whatever the user's name is.
    prepare("CREATE SCHEMA other; CREATE TABLE other.\"LONELY\" (id INTEGER); "
            "REVOKE SELECT ON other.\"LONELY\" FROM quor;");
    const orv::Reference<qdbc::XConnection> xConnection = connect();
    const auto xMeta = xConnection->getMetaData();
    struct Case
    {
        // The table to look for, whether it should be found, and the schema expected in the in-out
        // argument afterwards.
        const char16_t* pTable;
        bool bFound;
        const char* pSchema;
    };
    const Case aCases[] = {
        {u"DATADEVSPACES", true, "QUOR"},
        // rows without SELECT: not found, the schema of the last row is left behind
        {u"LONELY", false, "other"},
        // no rows at all: the schema stays
        {u"NOSUCHTABLE", false, "START"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(c.pTable));
        // A start value that is no schema here shows whether the call wrote to the argument or
        // left it alone.
        rtl::OUString aSchema(u"START");
        EXPECT_EQ(dared::OAdabasStatistics::findSelectableTable(xMeta, c.pTable, aSchema),
                  c.bFound);
        EXPECT_EQ(utf8(aSchema), c.pSchema);
    }
    rtl::OUString aSchema(u"START");
    // Without metadata the answer is false and the schema keeps its value.
    EXPECT_FALSE(dared::OAdabasStatistics::findSelectableTable(nullptr, u"X", aSchema));
    EXPECT_EQ(utf8(aSchema), "START");
}

namespace
{

/** A data source of the URL, logging in as the test user. */
struct ServerSource
{
    // The password is set as a property after the source is made, apart from the settings that
    // carry the URL and the user.
    ServerSource(const orv::Reference<orv::XComponentContext>& xContext, const char16_t* pURL)
        : aContext(xContext)
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = pURL;
        aSettings.User = ou(odbctest::testUser());
        xSource = aContext.createDataSource(aSettings);
        xSource->setPropertyValue(u"Password", orv::Any(ou(odbctest::testPassword())));
    }
    // The dialog gets this very object, not a name to look up, so what it saves can be read back
    // from xSource once execute() has returned.
    orv::Any asArgument() const
    {
        return orv::Any(quortest::arg(u"InitialSelection",
                                      orv::Any(orv::Reference<orv::XInterface>(
                                          static_cast<cppo::OWeakObject*>(xSource.get())))));
    }
    // Gives -1 when the source's Info has no entry of that name or the entry holds no number, so a
    // value that was not saved cannot pass for the expected one.
    sal_Int32 infoNumber(const char16_t* pName) const
    {
        orv::Sequence<com::tav::quor::beans::PropertyValue> aInfo;
        xSource->getPropertyValue(u"Info") >>= aInfo;
        sal_Int32 n = -1;
        for (const auto& r : aInfo)
            if (r.Name == pName)
                r.Value >>= n;
        return n;
    }
    // Declared before the source it creates: members are destroyed in reverse order, so the source
    // is released while the context still exists.
    dataaccess::ODatabaseContext aContext;
    rtl::Reference<dataaccess::ODataSource> xSource;
};

// The query does not throw, so a service that is missing or lacks the interface comes back as a
// null reference, which the callers assert on.
orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog>
adabasAdministration(const orv::Reference<com::tav::quor::lang::XMultiServiceFactory>& xORB,
                     const orv::Any& rArgument)
{
    return orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog>(
        xORB->createInstanceWithArguments(u"com.tav.quor.qdb.AdabasAdministrationDialog",
                                          orv::Sequence<orv::Any>(&rArgument, 1)),
        orv::QUERY);
}

// Clicks the first direct child of the given class and does not search deeper. Without such a
// child the test fails, but the dialog is not ended.
template <class Button> void clickButtonOf(Window& rDialog)
{
    for (sal_uInt16 i = 0; i < rDialog.GetChildCount(); ++i)
        if (auto* p = dynamic_cast<Button*>(rDialog.GetChild(i)))
            return p->Click();
    ADD_FAILURE() << "no such button";
}

} // namespace

TEST_F(AdabasStatisticsTest, TheSettingsServiceShowsThePageWhoseButtonOpensTheStatistics)
{
    prepare("");
    ServerSource aSource(s_xContext, u"qdbc:adabas:STATS");
    const auto xDialog = adabasAdministration(s_xORB, aSource.asArgument());
    ASSERT_TRUE(xDialog.is());
    const orv::Reference<com::tav::quor::lang::XServiceInfo> xInfo(xDialog, orv::QUERY);
    EXPECT_EQ(utf8(xInfo->getImplementationName()), "org.lumivex.comp.vov.OAdabasSettingsDialog");
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.qdb.AdabasAdministrationDialog"));

    // Statistics over the Adabas driver's connection, then a larger data cache and OK.
    std::string aShown;
    // Starts as the opposite of the expected value, so the check also fails if the script did not
    // run.
    bool bPage = false;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rSettings = dynamic_cast<dared::OAdabasStatPageDlg&>(rDialog);
            bPage = rSettings.hasSettingsPage();
            auto* pPage = dynamic_cast<dared::OAdabasDetailsPage*>(
                rSettings.GetTabPage(dared::ADABAS_SETTINGS_PAGE_ID));
            ASSERT_NE(pPage, nullptr);
            // Pushed while the outer script runs and before the click below, because that click
            // opens the statistics dialog and the script must be waiting for it.
            DialogScript::Push(
                [&](Dialog& rShown)
                {
                    aShown = fields(dynamic_cast<dared::OAdabasStatistics&>(rShown));
                    clickButtonOf<OKButton>(rShown);
                });
            // The statistics dialog runs and ends inside this click, so the cache size is set on
            // the settings page after control is back.
            pPage->statisticsButton().Click();
            pPage->cacheSizeField().SetValue(64);
            clickButtonOf<OKButton>(rSettings);
        });
    EXPECT_EQ(xDialog->execute(), RET_OK);
    EXPECT_TRUE(bPage);
    EXPECT_EQ(aShown, "/db/sys.dev|/db/log.dev|DAT_0001,DAT_0002|3|1|66");
    EXPECT_EQ(aSource.infoNumber(u"DataCacheSize"), 64);
}

TEST_F(AdabasStatisticsTest, ASourceOfAnotherKindOpensTheSettingsWithoutAPage)
{
    ServerSource aSource(s_xContext, u"qdbc:odbc:qpg");
    const auto xDialog = adabasAdministration(s_xORB, aSource.asArgument());
    ASSERT_TRUE(xDialog.is());
    // Starts true, since the expected answer is false and a script that did not run must not pass.
    bool bPage = true;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            bPage = dynamic_cast<dared::OAdabasStatPageDlg&>(rDialog).hasSettingsPage();
            rDialog.EndDialog(RET_CANCEL);
        });
    EXPECT_EQ(xDialog->execute(), RET_CANCEL);
    EXPECT_FALSE(bPage);
}

TEST_F(AdabasStatisticsTest, ThePageOffersShutDownOnlyWithAControlLoginAndSavesWhatChanged)
{
    ServerSource aSource(s_xContext, u"qdbc:adabas:STATS");
    const auto xDialog = adabasAdministration(s_xORB, aSource.asArgument());
    ASSERT_TRUE(xDialog.is());
    std::vector<bool> aEnabled;
    DialogScript::Push(
        [&](Dialog& rDialog)
        {
            auto& rSettings = dynamic_cast<dared::OAdabasStatPageDlg&>(rDialog);
            auto* pPage = dynamic_cast<dared::OAdabasDetailsPage*>(
                rSettings.GetTabPage(dared::ADABAS_SETTINGS_PAGE_ID));
            ASSERT_NE(pPage, nullptr);
            // the ranges' least values stand before anything is read
            EXPECT_EQ(pPage->dataIncrementField().GetMin(), 20);
            EXPECT_EQ(pPage->cacheSizeField().GetMin(), 4);
            // Sets the text, calls Modify() as typing would, and notes whether the shut-down box
            // is enabled after that step.
            const auto type = [&](Edit& rEdit, const char16_t* pText)
            {
                rEdit.SetText(pText);
                rEdit.Modify();
                aEnabled.push_back(pPage->shutDownBox().IsEnabled());
            };
            // The state before any input, then one after each of the four edits: off at first, off
            // with a user alone, on with user and password, off when the password is cleared, on
            // when it is back.
            aEnabled.push_back(pPage->shutDownBox().IsEnabled());
            type(pPage->controlUserEdit(), u"control");
            type(pPage->controlPasswordEdit(), u"secret");
            type(pPage->controlPasswordEdit(), u"");
            type(pPage->controlPasswordEdit(), u"secret");
            // Clicked after the last edit has enabled the box, so that the flag is there to be
            // saved on OK.
            pPage->shutDownBox().Click();
            pPage->hostEdit().SetText(u"dbhost");
            clickButtonOf<OKButton>(rSettings);
        });
    EXPECT_EQ(xDialog->execute(), RET_OK);
    EXPECT_EQ(aEnabled, (std::vector<bool>{false, false, true, false, true}));
    orv::Sequence<com::tav::quor::beans::PropertyValue> aInfo;
    aSource.xSource->getPropertyValue(u"Info") >>= aInfo;
    std::map<std::string, std::string> aSaved;
    for (const auto& r : aInfo)
    {
        rtl::OUString aText;
        bool bFlag = false;
        // Text is tried first, then a flag written as "true" or "false"; values of other types are
        // left out. A name that was not saved reads as an empty string from the map below and
        // fails its comparison.
        if (r.Value >>= aText)
            aSaved[utf8(r.Name)] = utf8(aText);
        else if (r.Value >>= bFlag)
            aSaved[utf8(r.Name)] = bFlag ? "true" : "false";
    }
    EXPECT_EQ(aSaved["ControlUser"], "control");
    EXPECT_EQ(aSaved["ControlPassword"], "secret");
    EXPECT_EQ(aSaved["ShutdownDatabase"], "true");
    // the host goes into the URL before the database's name
    EXPECT_EQ(utf8(aSource.xSource->getSettings().URL), "qdbc:adabas:dbhost:STATS");
}
