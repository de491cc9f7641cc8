// Tables copied with the copy-table wizard and service from SQLite (through ODBC) into
// PostgreSQL and MariaDB servers the test starts: data and keys, the definition only, rows
// appended, names the target refuses and rows it refuses; HTML and RTF tables that other tools
// wrote imported through the wizard, and the type recognition over their rows. Every table is
// read back by the database's own client (sqlite3, psql, mariadb); the wizard is worked by the
// test as a user would, through its pages' controls.
#include <browser/dbloader.hxx>
#include <copytable/copytableservice.hxx>
#include <misc/dbustrings.hxx>
#include <copytable/markupimport.hxx>
#include <copytable/tabletransfer.hxx>
#include <copytable/wizardpages.hxx>
#include <copytable/tokenwriter.hxx>
#include <dlg/sqlmessage.hxx>
#include <misc/dbuitools.hxx>

#include "dbfrontoffice.hxx"
#include "odbcservers.hxx"
#include "odbctest.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <basetools/stream.hxx>
#include <com/tav/quor/awt/FontDescriptor.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/qdb/application/CopyTableContinuation.hxx>
#include <com/tav/quor/qdb/application/CopyTableOperation.hxx>
#include <com/tav/quor/qdb/application/CopyTableRowEvent.hxx>
#include <com/tav/quor/qdb/application/NotInitializedException.hxx>
#include <com/tav/quor/qdb/application/XCopyTableListener.hxx>
#include <com/tav/quor/qdb/application/XCopyTableWizard.hxx>
#include <com/tav/quor/qdb/ParametersRequest.hxx>
#include <com/tav/quor/qdb/XInteractionSupplyParameters.hxx>
#include <com/tav/quor/task/XInteractionAbort.hxx>
#include <com/tav/quor/task/XInteractionApprove.hxx>
#include <com/tav/quor/task/XInteractionDisapprove.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <dataaccess/datasource.hxx>
#include <dataaccess/rowset.hxx>
#include <itemstore/numfmtsupplier.hxx>
#include <cppo/implbase.hxx>
#include <guikit/menu.hxx>
#include <guikit/msgbox.hxx>
#include <misc/moduledbu.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <storagekit/exchange.hxx>
#include <uitools/transfer.hxx>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace
{
namespace copytabletest
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace DataType = com::tav::quor::qdbc::DataType;
using dared::CopyOperation;
using dared::OCopyTableWizard;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;
using Strings = std::vector<std::string>;

const char* const SQLITE_ODBC_DRIVER = "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so";

enum class Server
{
    POSTGRESQL,
    MARIADB
};

/** A click on a list's entry: it alone is selected, and the list tells its handler. */
void clickEntry(ListBox& rList, sal_uInt16 nPos)
{
    rList.SetNoSelection();
    rList.SelectEntryPos(nPos);
    rList.Select();
}

Strings linesOf(const std::string& rText)
{
    Strings aLines;
    std::istringstream aIn(rText);
    for (std::string s; std::getline(aIn, s);)
        aLines.push_back(s);
    return aLines;
}

// html5lib's reading of the data cells: text, sdval and sdnum, one line per cell.
const char* const HTML_NUMBER_PEER = R"(import sys, html5lib
doc = html5lib.parse(open(sys.argv[1], encoding="utf-8").read(), namespaceHTMLElements=False)
for td in doc.iter("td"):
    print("|".join(["".join(td.itertext()), td.get("sdval", "-"), td.get("sdnum", "-")]))
)";

class CopyTableTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("copytable", DATAACCESS_DEFAULTS_QCD,
                    {u"libodbcdrv.so", u"libnumberformats.so"});
        if (!s_xContext.is())
            return;
        if (!std::filesystem::exists(SQLITE_ODBC_DRIVER))
        {
            s_sError = "the SQLite ODBC driver is not installed (install libsqliteodbc)";
            return;
        }
        s_pPostgres = std::make_unique<odbctest::PostgresServer>();
        s_pMaria = std::make_unique<odbctest::MariadbServer>();
        s_sError = odbctest::startServersForOdbc(*s_pPostgres, *s_pMaria);
        if (!s_sError.empty())
            return;
        s_sDb = s_pDir->file("source.db");
        odbctest::OdbcConfig aConfig = odbctest::serverSources(s_pPostgres.get(), s_pMaria.get());
        aConfig.addDriver("SQLite3", SQLITE_ODBC_DRIVER);
        aConfig.addSource("qsqlite", "SQLite3", {{"Database", s_sDb}});
        aConfig.writeForProcess();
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

    void SetUp() override
    {
        ASSERT_TRUE(s_xContext.is());
        ASSERT_EQ(s_sError, "") << "the databases could not start";
        Application::ImplResetForTest();
        DialogScript::Reset();
        ModalScript::Reset();
        std::filesystem::remove(s_sDb);
        sqlite("CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), price DOUBLE, "
               "born DATE);"
               "INSERT INTO items VALUES (1, 'apple', 1.5, '2020-01-05');"
               "INSERT INTO items VALUES (2, 'pear', 2.25, '2021-12-31');"
               "INSERT INTO items VALUES (3, 'O''Neil', NULL, NULL);");
        m_xSqlite = connect("qdbc:odbc:qsqlite", std::string());
        ASSERT_TRUE(m_xSqlite.is());
    }

    void TearDown() override
    {
        for (const auto& x : {m_xSqlite, m_xServer})
            if (x.is())
                x->close();
        EXPECT_FALSE(DialogScript::HasPending());
        DialogScript::Reset();
        ModalScript::Reset();
    }

    orv::Reference<qdbc::XConnection> connect(const char* pUrl, const std::string& rUser)
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = ou(pUrl);
        aSettings.User = ou(rUser);
        m_aSources.push_back(new dataaccess::ODataSource(s_xContext, aSettings));
        return m_aSources.back()->getConnection(
            ou(rUser), rUser.empty() ? OUString() : ou(odbctest::testPassword()));
    }

    orv::Reference<qdbc::XConnection> server(Server e)
    {
        m_xServer = connect(e == Server::MARIADB ? "qdbc:odbc:qmaria" : "qdbc:odbc:qpg",
                            odbctest::testUser());
        return m_xServer;
    }

    /** The table of the first data source written as HTML and as RTF, into files of the test's
        folder named after rName; answers their paths. */
    std::pair<std::string, std::string> exportTable(const char16_t* pTable,
                                                    const std::string& rName)
    {
        dataaccess::ODataSource& rSource = *m_aSources.front();
        qvx::ODataAccessDescriptor aDescriptor;
        aDescriptor[qvx::DataAccessDescriptorProperty::Connection] <<= m_xSqlite;
        aDescriptor[qvx::DataAccessDescriptorProperty::Command] <<= OUString(pTable);
        aDescriptor[qvx::DataAccessDescriptorProperty::CommandType] <<= sal_Int32(0);
        QvMemoryStream aHtml, aRtf;
        dared::OHTMLImportExport aHtmlExport(aDescriptor, &rSource);
        dared::ORTFImportExport aRtfExport(aDescriptor, &rSource);
        aHtmlExport.setStream(&aHtml);
        aRtfExport.setStream(&aRtf);
        EXPECT_TRUE(aHtmlExport.Write());
        EXPECT_TRUE(aRtfExport.Write());
        const std::string aHtmlFile = s_pDir->file(rName + ".html");
        const std::string aRtfFile = s_pDir->file(rName + ".rtf");
        quortest::writeFile(aHtmlFile,
                            std::string(static_cast<const char*>(aHtml.GetData()), aHtml.Tell()));
        quortest::writeFile(aRtfFile,
                            std::string(static_cast<const char*>(aRtf.GetData()), aRtf.Tell()));
        return {aHtmlFile, aRtfFile};
    }
    /** The key of the format code in the data source's formats, added when new. */
    sal_Int32 formatKey(const OUString& rCode)
    {
        orv::Reference<orv::XInterface> xFormats;
        m_aSources.front()->getPropertyValue(u"NumberFormatsSupplier") >>= xFormats;
        QvNumberFormatsSupplierObj* pFormats =
            QvNumberFormatsSupplierObj::getImplementation(xFormats);
        EXPECT_NE(pFormats, nullptr);
        sal_Int32 nCheck = 0;
        sal_Int16 nType = 0;
        sal_uInt32 nKey = 0;
        if (pFormats)
        {
            EXPECT_TRUE(pFormats->GetNumberFormatter()->PutEntry(rCode, nCheck, nType, nKey));
        }
        return sal_Int32(nKey);
    }
    /** html5lib's reading of the data cells of an HTML file: text, sdval and sdnum. */
    static std::string htmlCells(const std::string& rHtmlFile)
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c", HTML_NUMBER_PEER, rHtmlFile}, &aOut), 0)
            << "install python3-html5lib: " << aOut;
        return aOut;
    }
    /** The cells of unrtf's text of an RTF file, a line per row, tabs between them. */
    static std::string rtfCells(const std::string& rRtfFile)
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/unrtf", "--text", "--quiet", rRtfFile}, &aOut), 0)
            << aOut;
        std::string aCells;
        for (const std::string& rLine : linesOf(aOut))
            if (!rLine.empty() && rLine[0] == '\t')
                aCells += rLine.substr(1) + "\n";
        return aCells;
    }

    std::string sqlite(const std::string& rSql)
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/sqlite3", s_sDb, rSql}, &aOut), 0)
            << "install sqlite3: " << aOut;
        return aOut;
    }

    /** The server client's rows; the statement must run. */
    std::string client(Server e, const std::string& rSql)
    {
        std::string aOut;
        const bool bRan = e == Server::MARIADB ? s_pMaria->sql(rSql, &aOut)
                                               : s_pPostgres->psql("quordb", rSql, &aOut);
        EXPECT_TRUE(bRan) << rSql << ": " << aOut;
        return bRan ? aOut : std::string();
    }

    /** "name type" per column of the server's table, in column order, and its key columns. */
    Strings columnsOf(Server e, const std::string& rTable)
    {
        if (e == Server::MARIADB)
            return linesOf(client(
                e, "SELECT CONCAT(column_name, ' ', column_type, ' ', column_key) FROM "
                   "information_schema.columns WHERE table_schema='quordb' AND table_name='" +
                       rTable + "' ORDER BY ordinal_position"));
        return linesOf(client(
            e, "SELECT c.column_name || ' ' || c.data_type || coalesce('(' || "
               "c.character_maximum_length || ')', '') || ' ' || CASE WHEN k.column_name IS NULL "
               "THEN '' ELSE 'PRI' END FROM information_schema.columns c LEFT JOIN "
               "information_schema.key_column_usage k ON k.table_name = c.table_name AND "
               "k.column_name = c.column_name WHERE c.table_name = '" +
                   rTable + "' ORDER BY c.ordinal_position"));
    }

    void dropOnServer(Server e, const std::string& rTable)
    {
        client(e, "DROP TABLE IF EXISTS " + rTable);
    }

    /** A service over the source table and the destination, initialised. */
    std::unique_ptr<dared::CopyTableService>
    service(const orv::Reference<qdbc::XConnection>& xSource, const OUString& rTable,
            const orv::Reference<qdbc::XConnection>& xDest, sal_Int32 nCommandType = 0)
    {
        auto pService = std::make_unique<dared::CopyTableService>(s_xORB);
        qvx::ODataAccessDescriptor aSource, aDest;
        aSource[qvx::DataAccessDescriptorProperty::Connection] <<= xSource;
        aSource[qvx::DataAccessDescriptorProperty::Command] <<= rTable;
        aSource[qvx::DataAccessDescriptorProperty::CommandType] <<= nCommandType;
        aDest[qvx::DataAccessDescriptorProperty::Connection] <<= xDest;
        pService->initialize(aSource, aDest);
        pService->setErrorDisplay([this](const dbtools::SQLExceptionInfo& r)
                                  { m_aShownErrors.push_back(r.getException()->Message); });
        return pService;
    }

    static void onWizard(std::function<void(OCopyTableWizard&)> aAction)
    {
        DialogScript::Push([aAction](Dialog& rDialog)
                           { aAction(dynamic_cast<OCopyTableWizard&>(rDialog)); });
    }

    /** Every column taken, their types recognised from the rows, and finished. */
    static void allColumnsWithRecognizedTypes(OCopyTableWizard& r)
    {
        r.nextButton().Click();
        dynamic_cast<dared::OWizColumnSelect*>(r.page(r.currentPage()))->moveAllRight().Click();
        r.nextButton().Click();
        dynamic_cast<dared::OWizTypeSelect*>(r.page(r.currentPage()))->recognizeButton().Click();
        r.finishButton().Click();
    }

    static dared::OCopyTable& optionsPage(OCopyTableWizard& r)
    {
        return *dynamic_cast<dared::OCopyTable*>(r.page(OCopyTableWizard::PAGE_OPTIONS));
    }

    static inline std::unique_ptr<odbctest::PostgresServer> s_pPostgres;
    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    static inline std::string s_sError;
    static inline std::string s_sDb;
    std::vector<rtl::Reference<dataaccess::ODataSource>> m_aSources;
    orv::Reference<qdbc::XConnection> m_xSqlite;
    orv::Reference<qdbc::XConnection> m_xServer;
    std::vector<OUString> m_aShownErrors;
};

class CopyToServerTest : public CopyTableTest, public ::testing::WithParamInterface<Server>
{
};

// Definition and data in one Finish on the first page: the key, the types and sizes, NULLs and
// a quote in a value arrive as the server's client shows them.
TEST_P(CopyToServerTest, TableWithKeyAndTypesArrivesWithItsRows)
{
    const Server e = GetParam();
    dropOnServer(e, "items");
    auto pService = service(m_xSqlite, u"items", server(e));
    onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
    EXPECT_EQ(pService->execute(nullptr), RET_OK);
    EXPECT_EQ(m_aShownErrors, std::vector<OUString>());
    EXPECT_EQ(pService->copiedRows(), 3);
    if (e == Server::MARIADB)
        EXPECT_EQ(columnsOf(e, "items"),
                  (Strings{"id int(11) PRI", "name varchar(40) ", "price double ", "born date "}));
    else
        EXPECT_EQ(columnsOf(e, "items"), (Strings{"id integer PRI", "name character varying(40) ",
                                                  "price double precision ", "born date "}));
    const std::string aRows =
        client(e, e == Server::MARIADB ? "SELECT id, name, price, born FROM items ORDER BY id"
                                       : "SELECT id, name, price, born FROM items ORDER BY id");
    EXPECT_EQ(aRows,
              e == Server::MARIADB
                  ? "1\tapple\t1.5\t2020-01-05\n2\tpear\t2.25\t2021-12-31\n3\tO'Neil\tNULL\tNULL\n"
                  : "1|apple|1.5|2020-01-05\n2|pear|2.25|2021-12-31\n3|O'Neil||\n");
}

// The definition only: the table is there, without rows; appending then fills it, and the
// pairing page leaves an unchecked column out.
TEST_P(CopyToServerTest, DefinitionOnlyThenAppendedRows)
{
    const Server e = GetParam();
    dropOnServer(e, "items");
    {
        auto pService = service(m_xSqlite, u"items", server(e));
        pService->setOperation(sal_Int16(CopyOperation::COPY_DEFINITION_ONLY));
        onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
        EXPECT_EQ(pService->execute(nullptr), RET_OK);
        EXPECT_EQ(client(e, "SELECT COUNT(*) FROM items"), "0\n");
    }
    auto pService = service(m_xSqlite, u"items", m_xServer);
    pService->setOperation(sal_Int16(CopyOperation::APPEND_DATA));
    pService->setDestinationTableName(u"items");
    onWizard(
        [](OCopyTableWizard& r)
        {
            EXPECT_TRUE(optionsPage(r).option(CopyOperation::APPEND_DATA).IsChecked());
            EXPECT_FALSE(optionsPage(r).keyCheck().IsEnabled());
            r.nextButton().Click();
            ASSERT_EQ(r.currentPage(), OCopyTableWizard::PAGE_NAME_MATCHING);
            auto& rPairs = *dynamic_cast<dared::OWizNameMatching*>(r.page(r.currentPage()));
            EXPECT_EQ(rPairs.sourceList().GetEntryCount(), 4);
            rPairs.setChecked(2, false); // price
            r.finishButton().Click();
        });
    EXPECT_EQ(pService->execute(nullptr), RET_OK);
    EXPECT_EQ(m_aShownErrors, std::vector<OUString>());
    EXPECT_EQ(client(e, "SELECT id, name, price FROM items ORDER BY id"),
              e == Server::MARIADB ? "1\tapple\tNULL\n2\tpear\tNULL\n3\tO'Neil\tNULL\n"
                                   : "1|apple|\n2|pear|\n3|O'Neil|\n");
}

// A row the target refuses (a duplicate key) goes to the listeners: "go on" skips it, "stop"
// ends the copy there, with the rows before it kept and the stopping row reported.
TEST_P(CopyToServerTest, RefusedRowsAreSkippedOrEndTheCopyAsListenersSay)
{
    struct Listener : dared::ICopyTableListener
    {
        dared::CopyTableContinuation eAnswer;
        int nErrors = 0;
        dared::CopyTableContinuation rowCopyError(const dared::CopyTableRowEvent& r) override
        {
            EXPECT_TRUE(r.aError.hasValue());
            ++nErrors;
            return eAnswer;
        }
    };
    const Server e = GetParam();
    struct Case
    {
        dared::CopyTableContinuation eAnswer;
        sal_Int32 nCopied;
        sal_Int32 nFailed;
        const char* pIds;
    };
    const Case aCases[] = {{dared::CopyTableContinuation::PROCEED, 2, 0, "1\n2\n3\n"},
                           {dared::CopyTableContinuation::CANCEL, 1, 2, "1\n2\n"}};
    server(e);
    for (const Case& c : aCases)
    {
        dropOnServer(e, "items");
        client(e, "CREATE TABLE items (id INTEGER PRIMARY KEY, name VARCHAR(40), price DOUBLE "
                  "PRECISION, born DATE)");
        client(e, "INSERT INTO items (id, name) VALUES (2, 'there before')");
        auto pService = service(m_xSqlite, u"items", m_xServer);
        Listener aListener;
        aListener.eAnswer = c.eAnswer;
        pService->addCopyListener(&aListener);
        pService->setOperation(sal_Int16(CopyOperation::APPEND_DATA));
        pService->setDestinationTableName(u"items");
        onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
        EXPECT_EQ(pService->execute(nullptr), RET_OK);
        EXPECT_EQ(aListener.nErrors, 1);
        EXPECT_EQ(pService->copiedRows(), c.nCopied);
        EXPECT_EQ(pService->failedRow(), c.nFailed);
        EXPECT_EQ(client(e, "SELECT id FROM items ORDER BY id"), c.pIds);
    }
}

// A column name longer than the server takes: PostgreSQL's driver tells its limit (63), and the
// name is cut to fit with a number that keeps it apart from the other columns; MariaDB's driver
// tells none, so the server's refusal is shown and no table is left.
TEST_P(CopyToServerTest, ColumnNamesTooLongForTheServerAreCutOrRefused)
{
    const Server e = GetParam();
    const std::string aLong(70, 'q');
    sqlite("CREATE TABLE wide (id INTEGER PRIMARY KEY, " + aLong +
           " VARCHAR(10));"
           "INSERT INTO wide VALUES (1, 'x');");
    dropOnServer(e, "wide");
    auto pService = service(m_xSqlite, u"wide", server(e));
    onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
    EXPECT_EQ(pService->execute(nullptr), RET_OK);
    if (e == Server::MARIADB)
    {
        ASSERT_EQ(m_aShownErrors.size(), 1u);
        EXPECT_NE(utf8(m_aShownErrors[0]).find("too long"), std::string::npos);
        EXPECT_EQ(columnsOf(e, "wide"), Strings());
        return;
    }
    EXPECT_EQ(m_aShownErrors, std::vector<OUString>());
    const std::string aCut = aLong.substr(0, 61) + "1";
    const Strings aColumns = columnsOf(e, "wide");
    ASSERT_EQ(aColumns.size(), 2u);
    EXPECT_EQ(aColumns[1].substr(0, aColumns[1].find(' ')), aCut);
    EXPECT_EQ(client(e, "SELECT " + aCut + " FROM wide"), "x\n");
}

// A copy of 10,000 rows that the target refuses at row 5,000: stopped there, the 4,999 rows
// before it stay in the table, and the service reports both numbers.
TEST_F(CopyTableTest, ACopyStoppedHalfwayKeepsTheRowsBefore)
{
    struct Stop : dared::ICopyTableListener
    {
        dared::CopyTableContinuation rowCopyError(const dared::CopyTableRowEvent&) override
        {
            return dared::CopyTableContinuation::CANCEL;
        }
    } aStop;
    sqlite("CREATE TABLE many (id INTEGER PRIMARY KEY, label VARCHAR(20));"
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
           "INSERT INTO many SELECT i, 'row ' || i FROM n;");
    dropOnServer(Server::POSTGRESQL, "many");
    client(Server::POSTGRESQL,
           "CREATE TABLE many (id INTEGER PRIMARY KEY CHECK (id <> 5000), label VARCHAR(20))");
    auto pService = service(m_xSqlite, u"many", server(Server::POSTGRESQL));
    pService->addCopyListener(&aStop);
    pService->setOperation(sal_Int16(CopyOperation::APPEND_DATA));
    pService->setDestinationTableName(u"many");
    onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
    EXPECT_EQ(pService->execute(nullptr), RET_OK);
    EXPECT_EQ(pService->copiedRows(), 4999);
    EXPECT_EQ(pService->failedRow(), 5000);
    EXPECT_EQ(client(Server::POSTGRESQL, "SELECT COUNT(*), MAX(id) FROM many"), "4999|4999\n");
}

// While the rows are copied, the window the copy was started from shows the wait pointer; it
// is gone once the copy is over.
TEST_F(CopyTableTest, TheWindowShowsItIsBusyWhileRowsAreCopied)
{
    WorkWindow aParent(nullptr);
    struct Watch : dared::ICopyTableListener
    {
        Window* pWindow = nullptr;
        std::vector<bool> aWaiting;
        void beforeRowCopy(const dared::CopyTableRowEvent&) override
        {
            aWaiting.push_back(pWindow->IsWait());
        }
    } aWatch;
    aWatch.pWindow = &aParent;
    auto pService = service(m_xSqlite, u"items", m_xSqlite);
    pService->setDestinationTableName(u"busy_items");
    pService->addCopyListener(&aWatch);
    onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
    EXPECT_EQ(pService->execute(&aParent), RET_OK);
    EXPECT_EQ(aWatch.aWaiting, std::vector<bool>(3, true));
    EXPECT_FALSE(aParent.IsWait());
    EXPECT_EQ(sqlite("SELECT COUNT(*) FROM busy_items;"), "3\n");
}

// The font, colour and emphasis a table's markup starts with become the look of the new table
// in its data source; rows after the first change nothing, and markup without any leaves the
// table's look as it was.
TEST_F(CopyTableTest, ImportedMarkupGivesTheNewTableItsLook)
{
    struct Case
    {
        bool bHtml;
        const char* pMarkup;
        const char16_t* pTable;
        const char* pFace;
        float fWeight;
        sal_Int16 nUnderline;
        sal_Int32 nColor; // -1: none set
    };
    const Case aCases[] = {
        {true,
         "<table><caption>looked</caption><tr><td><font face=\"DejaVu Serif , Georgia\" "
         "color=\"#336699\"><b><u>crop</u></b></font></td></tr>"
         "<tr><td><i>walnut</i></td></tr></table>",
         u"looked", "DejaVu Serif;Georgia", 150.0f, 1, 0x336699},
        {false,
         "{\\rtf1\\ansi\\trowd\\cellx1000\\intbl\\b crop\\b0\\cell\\row"
         "\\trowd\\cellx1000\\intbl walnut\\cell\\row}",
         u"Table1", "", 150.0f, 0, -1},
        // The first colour an RTF colour table states; its empty first entry is none.
        {false, "{\\rtf1\\ansi{\\colortbl;}\\trowd\\cellx1000\\intbl\\b crop\\b0\\cell\\row}",
         u"Table1", "", 150.0f, 0, -1},
        {false,
         "{\\rtf1\\ansi{\\colortbl;\\red51\\green102\\blue153;\\red255\\green0\\blue0;}"
         "\\trowd\\cellx1000\\intbl\\b crop\\b0\\cell\\row}",
         u"Table1", "", 150.0f, 0, 0x336699},
        {true, "<table><caption>plain</caption><tr><td>crop</td></tr></table>", u"plain", "", 0.0f,
         0, -1},
    };
    dataaccess::ODataSource& rSource = *m_aSources.front();
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(OUString(c.pTable)));
        sqlite("DROP TABLE IF EXISTS \"" + utf8(OUString(c.pTable)) + "\";");
        // Every other case comes from a file, which the import reads in, not from memory.
        QvMemoryStream aMemory(const_cast<char*>(c.pMarkup), std::strlen(c.pMarkup), STREAM_READ);
        const std::string aFile = s_pDir->file("look" + std::to_string(&c - aCases));
        quortest::writeFile(aFile, c.pMarkup);
        QvFileStream aOnDisk(ou(aFile), STREAM_READ);
        const bool bFromFile = (&c - aCases) % 2 == 1;
        dared::ODatabaseExport aImport(c.bHtml, m_xSqlite, nullptr, s_xORB,
                                       bFromFile ? static_cast<QvStream&>(aOnDisk) : aMemory);
        onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
        DialogScript::PushResult(RET_NO); // no key column
        ASSERT_TRUE(aImport.parse());
        EXPECT_EQ(utf8(aImport.tableName()), utf8(OUString(c.pTable)));
        const dataaccess::ObjectDisplaySettings aLook =
            rSource.getDisplaySettings(dataaccess::DisplayedObject::Table, c.pTable);
        com::tav::quor::awt::FontDescriptor aFont;
        EXPECT_EQ(aLook.FontDescriptor >>= aFont, c.fWeight > 0);
        EXPECT_EQ(utf8(aFont.Name), c.pFace);
        EXPECT_EQ(aFont.Weight, c.fWeight);
        EXPECT_EQ(aFont.Underline, c.nUnderline);
        EXPECT_EQ(aFont.Slant, com::tav::quor::awt::FontSlant_NONE) << "the second row's";
        sal_Int32 nColor = -1;
        aLook.TextColor >>= nColor;
        EXPECT_EQ(nColor, c.nColor);
    }
}

// A row the database refuses asks whether to go on: a warning with the database's reason and
// the question, No as its default. Yes passes over the later refused rows without asking; No
// ends the import at the first one.
TEST_F(CopyTableTest, AMarkupRowTheDatabaseRefusesAsksOnceWhetherToGoOn)
{
    const char aMarkup[] = "<table><tr><td>fig</td></tr><tr><td>banana</td></tr>"
                           "<tr><td>plum</td></tr><tr><td>cherry</td></tr>"
                           "<tr><td>kiwi</td></tr></table>";
    const std::string aQuestion = utf8(dared::ModuleResString(dared::STR_QRY_CONTINUE));
    struct Case
    {
        short nAnswer;
        const char* pRows;
    };
    for (const Case& c : {Case{RET_YES, "fig\nplum\nkiwi\n"}, Case{RET_NO, "fig\n"}})
    {
        SCOPED_TRACE(c.nAnswer);
        sqlite("DROP TABLE IF EXISTS shortnames;"
               "CREATE TABLE shortnames (crop VARCHAR(20) CHECK (length(crop) < 6));");
        QvMemoryStream aMemory(const_cast<char*>(aMarkup), std::strlen(aMarkup), STREAM_READ);
        dared::ODatabaseExport aImport(true, m_xSqlite, nullptr, s_xORB, aMemory);
        aImport.setDefaultTableName(u"shortnames");
        onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
        std::vector<std::string> aAsked;
        for (int i = 0; i < 3; ++i)
            DialogScript::Push(
                [&](Dialog& rDialog)
                {
                    auto& rBox = dynamic_cast<dared::OSQLMessageBox&>(rDialog);
                    const std::string aDetails = utf8(rBox.secondaryText().GetText());
                    EXPECT_EQ(utf8(rBox.primaryText().GetText()),
                              utf8(dared::ModuleResString(dared::STR_SQL_INSERT_ERROR)));
                    EXPECT_NE(aDetails.find("CHECK constraint failed"), std::string::npos)
                        << aDetails;
                    EXPECT_EQ(aDetails.substr(aDetails.size() - aQuestion.size() - 1),
                              "\n" + aQuestion);
                    EXPECT_EQ(rBox.imageKind(), dared::OSQLMessageBox::KindWarning);
                    ASSERT_NE(rBox.GetPushButton(RET_NO), nullptr);
                    EXPECT_TRUE(rBox.GetPushButton(RET_NO)->IsDefaultButton());
                    aAsked.push_back(aDetails);
                    rBox.EndDialog(c.nAnswer);
                });
        EXPECT_EQ(aImport.parse(), c.nAnswer == RET_YES);
        DialogScript::Reset();
        EXPECT_EQ(aAsked.size(), 1u);
        EXPECT_EQ(sqlite("SELECT crop FROM shortnames;"), c.pRows);
    }
}

// What the wizard's column page was given for a column, its description and a new row's
// default, is kept by the data source with the table it made: no column gets another's.
TEST_F(CopyTableTest, TheWizardKeepsTheColumnsDescriptionsAndDefaults)
{
    sqlite("DROP TABLE IF EXISTS \"notes\";");
    const char aMarkup[] = "<table><caption>notes</caption><tr><th>crop</th><th>rows</th></tr>"
                           "<tr><td>bean</td><td>3</td></tr></table>";
    QvMemoryStream aMemory(const_cast<char*>(aMarkup), std::strlen(aMarkup), STREAM_READ);
    dared::ODatabaseExport aImport(true, m_xSqlite, nullptr, s_xORB, aMemory);
    onWizard(
        [](OCopyTableWizard& r)
        {
            r.nextButton().Click();
            dynamic_cast<dared::OWizColumnSelect*>(r.page(r.currentPage()))->moveAllRight().Click();
            r.nextButton().Click();
            std::vector<dared::OColumnDescription*>& rOrder = r.destinationColumns().aOrder;
            ASSERT_EQ(rOrder.size(), 2u);
            rOrder[0]->SetDescription(u"What grows there");
            rOrder[0]->SetControlDefault(orv::Any(OUString(u"none")));
            rOrder[1]->SetControlDefault(orv::Any(2.0));
            r.finishButton().Click();
        });
    DialogScript::PushResult(RET_NO); // no key column
    ASSERT_TRUE(aImport.parse());
    const dataaccess::ObjectDisplaySettings aKept =
        m_aSources.front()->getDisplaySettings(dataaccess::DisplayedObject::Table, u"notes");
    const dataaccess::ColumnDisplaySettings* pCrop = aKept.findColumn(u"crop");
    const dataaccess::ColumnDisplaySettings* pRows = aKept.findColumn(u"rows");
    ASSERT_TRUE(pCrop && pRows);
    EXPECT_TRUE(pCrop->HelpText == orv::Any(OUString(u"What grows there")));
    EXPECT_TRUE(pCrop->ControlDefault == orv::Any(OUString(u"none")));
    EXPECT_FALSE(pRows->HelpText.hasValue());
    EXPECT_TRUE(pRows->ControlDefault == orv::Any(2.0));
}

// A column shown in a number format of the data source's is exported as it shows: the cells'
// texts in that format, and in HTML the number and the format as options a spreadsheet reads;
// a column without a format and an empty cell stay as they were.
TEST_F(CopyTableTest, NumbersAreExportedInTheirColumnsFormat)
{
    for (const char* pTool : {"/usr/bin/unrtf", "/usr/bin/python3"})
        ASSERT_TRUE(std::filesystem::exists(pTool))
            << "install unrtf and python3 (" << pTool << ")";
    sqlite("CREATE TABLE weights (id INTEGER, kilos DOUBLE);"
           "INSERT INTO weights VALUES (1, 1234.5), (2, NULL), (3, 2);");
    dataaccess::ODataSource& rSource = *m_aSources.front();
    dataaccess::ObjectDisplaySettings aLook;
    aLook.column(u"kilos").FormatKey <<= formatKey(u"#,##0.000\" kg\"");
    rSource.setDisplaySettings(dataaccess::DisplayedObject::Table, u"weights", aLook);
    const auto [aHtmlFile, aRtfFile] = exportTable(u"weights", "numbers");

    EXPECT_EQ(htmlCells(aHtmlFile), "1|-|-\n1,234.500 kg|1234.5|1033;0;#,##0.000\" kg\"\n"
                                    "2|-|-\n|-|-\n"
                                    "3|-|-\n2.000 kg|2|1033;0;#,##0.000\" kg\"\n");
    EXPECT_EQ(rtfCells(aRtfFile), "id\tkilos\n1\t1,234.500 kg\n2\t\n3\t2.000 kg\n");

    // Imported back, the cells' numbers are what the new table holds, not their texts.
    const std::string aHtmlText = quortest::readFile(aHtmlFile);
    QvMemoryStream aBack(const_cast<char*>(aHtmlText.data()), aHtmlText.size(), STREAM_READ);
    dared::ODatabaseExport aImport(true, m_xSqlite, nullptr, s_xORB, aBack);
    onWizard(allColumnsWithRecognizedTypes);
    DialogScript::PushResult(RET_NO); // no key column
    ASSERT_TRUE(aImport.parse());
    EXPECT_EQ(sqlite("SELECT kilos, typeof(kilos) FROM \"" + utf8(aImport.tableName()) +
                     "\" ORDER BY id;"),
              "1234.5|real\n|null\n2.0|real\n");
}

// Dates, times and date-times shown in a format of the data source's are exported as they
// show: the text in that format, and in HTML the day number from the null date and the format
// as options a spreadsheet reads; a column without a format keeps the database's text, and an
// empty cell stays empty.
TEST_F(CopyTableTest, DatesAndTimesAreExportedInTheirColumnsFormat)
{
    for (const char* pTool : {"/usr/bin/unrtf", "/usr/bin/python3"})
        ASSERT_TRUE(std::filesystem::exists(pTool))
            << "install unrtf and python3 (" << pTool << ")";
    sqlite("CREATE TABLE visits (id INTEGER, day DATE, at TIME, stamp TIMESTAMP, plain DATE);"
           "INSERT INTO visits VALUES (1, '2024-01-31', '06:30:00', '2024-02-29 18:00:00', "
           "'2024-03-01'), (2, NULL, NULL, NULL, NULL);");
    dataaccess::ObjectDisplaySettings aLook;
    aLook.column(u"day").FormatKey <<= formatKey(u"DD.MM.YYYY");
    aLook.column(u"at").FormatKey <<= formatKey(u"HH:MM");
    aLook.column(u"stamp").FormatKey <<= formatKey(u"YYYY-MM-DD HH:MM");
    m_aSources.front()->setDisplaySettings(dataaccess::DisplayedObject::Table, u"visits", aLook);
    const auto [aHtmlFile, aRtfFile] = exportTable(u"visits", "dates");

    // Day numbers count from 30 December 1899.
    EXPECT_EQ(htmlCells(aHtmlFile),
              "1|-|-\n31.01.2024|45322|1033;0;DD.MM.YYYY\n06:30|0.2708333333333333|"
              "1033;0;HH:MM\n2024-02-29 18:00|45351.75|1033;0;YYYY-MM-DD HH:MM\n"
              "2024-03-01|-|-\n"
              "2|-|-\n|-|-\n|-|-\n|-|-\n|-|-\n");
    EXPECT_EQ(rtfCells(aRtfFile), "id\tday\tat\tstamp\tplain\n"
                                  "1\t31.01.2024\t06:30\t2024-02-29 18:00\t2024-03-01\n"
                                  "2\t\t\t\t\n");
}

// Dates and times shown in formats their texts alone do not tell come in from HTML by their
// cells' numbers and formats: the type recognition makes the columns dates and times, and
// their values are the days the numbers count from the null date, as sqlite3 reads them.
TEST_F(CopyTableTest, FormattedDatesAndTimesComeInByTheirCellsFormats)
{
    const std::string aHtml =
        "<table><caption>visits</caption><tr><th>day</th><th>at</th><th>stamp</th></tr>"
        "<tr><td sdval=\"45322\" sdnum=\"1033;0;MMMM D, YYYY\">January 31, 2024</td>"
        "<td sdval=\"0.2708333333333333\" sdnum=\"1033;0;HH:MM AM/PM\">06:30 AM</td>"
        "<td sdval=\"45351.75\" sdnum=\"1033;0;MMMM D, YYYY HH:MM\">February 29, 2024 "
        "18:00</td></tr>"
        "<tr><td sdval=\"1\" sdnum=\"1033;0;MMMM D, YYYY\">December 31, 1899</td>"
        "<td></td><td></td></tr></table>";
    const orv::Reference<com::tav::quor::util::XNumberFormatter> xFormatter =
        dared::CreateConnectionNumberFormatter(m_xSqlite, s_xORB);
    ASSERT_TRUE(xFormatter.is());
    QvMemoryStream aStream(const_cast<char*>(aHtml.data()), aHtml.size(), STREAM_READ);
    dared::ODatabaseExport aImport(true, m_xSqlite, xFormatter, s_xORB, aStream);
    onWizard(allColumnsWithRecognizedTypes);
    DialogScript::PushResult(RET_NO); // no key column
    ASSERT_TRUE(aImport.parse());
    EXPECT_EQ(sqlite("SELECT name || '|' || type FROM pragma_table_info('visits');"),
              "day|date\nat|time\nstamp|timestamp\n");
    EXPECT_EQ(sqlite("SELECT * FROM visits ORDER BY day;"),
              "1899-12-31||\n2024-01-31|06:30:00|2024-02-29 18:00:00.000\n");
}

// An HTML table imported into the server with the types its rows suggest: numbers become
// the server's double, dates its date, words text of the longest length rounded up to tens.
TEST_P(CopyToServerTest, HtmlTableArrivesWithGuessedTypes)
{
    const Server e = GetParam();
    dropOnServer(e, "harvest");
    const std::string aHtml = "<table><caption>harvest</caption>"
                              "<tr><th>crop</th><th>kilos</th><th>picked</th></tr>"
                              "<tr><td>walnut</td><td>12.5</td><td>2023-09-30</td></tr>"
                              "<tr><td>hazelnut</td><td>3</td><td>2023-10-02</td></tr></table>";
    QvMemoryStream aStream(const_cast<char*>(aHtml.data()), aHtml.size(), STREAM_READ);
    dared::ODatabaseExport aImport(true, server(e), nullptr, s_xORB, aStream);
    onWizard(allColumnsWithRecognizedTypes);
    DialogScript::PushResult(RET_NO); // no key column
    ASSERT_TRUE(aImport.parse());
    EXPECT_EQ(aImport.insertedRows(), 2);
    if (e == Server::MARIADB)
        EXPECT_EQ(columnsOf(e, "harvest"),
                  (Strings{"crop varchar(10) ", "kilos double ", "picked date "}));
    else
        EXPECT_EQ(columnsOf(e, "harvest"), (Strings{"crop character varying(10) ",
                                                    "kilos double precision ", "picked date "}));
    EXPECT_EQ(client(e, "SELECT crop, kilos, picked FROM harvest ORDER BY crop"),
              e == Server::MARIADB ? "hazelnut\t3\t2023-10-02\nwalnut\t12.5\t2023-09-30\n"
                                   : "hazelnut|3|2023-10-02\nwalnut|12.5|2023-09-30\n");
}

INSTANTIATE_TEST_SUITE_P(Servers, CopyToServerTest,
                         ::testing::Values(Server::POSTGRESQL, Server::MARIADB),
                         [](const auto& r)
                         { return r.param == Server::MARIADB ? "MariaDB" : "PostgreSQL"; });

// A name the target has already is refused on the first page, which stays; a free name then
// goes through. Operations the target cannot do are refused by the service.
TEST_F(CopyTableTest, NamesAndOperationsTheTargetRefuses)
{
    sqlite("CREATE TABLE taken (x INTEGER);");
    auto pService = service(m_xSqlite, u"items", m_xSqlite);
    EXPECT_THROW(pService->setOperation(5), com::tav::quor::lang::IllegalArgumentException);
    pService->setDestinationTableName(u"taken");
    bool bStayed = false;
    onWizard(
        [&bStayed](OCopyTableWizard& r)
        {
            r.finishButton().Click(); // the error box below answers
            bStayed = r.IsInExecute() && r.currentPage() == OCopyTableWizard::PAGE_OPTIONS;
            optionsPage(r).nameEdit().SetText(u"fresh");
            r.finishButton().Click();
        });
    ModalScript::PushAnswer(RET_OK); // the name check's error
    EXPECT_EQ(pService->execute(nullptr), RET_OK);
    EXPECT_TRUE(bStayed);
    EXPECT_EQ(pService->getDestinationTableName(), u"fresh");
    EXPECT_EQ(sqlite("SELECT id, name FROM fresh ORDER BY id;"), "1|apple\n2|pear\n3|O'Neil\n");
}

// The column page: only the columns moved over are made, and a column moved back is not.
TEST_F(CopyTableTest, OnlySelectedColumnsAreCreated)
{
    auto pService = service(m_xSqlite, u"items", m_xSqlite);
    pService->setDestinationTableName(u"some");
    onWizard(
        [](OCopyTableWizard& r)
        {
            r.nextButton().Click();
            ASSERT_EQ(r.currentPage(), OCopyTableWizard::PAGE_COLUMN_SELECT);
            auto& rPage = *dynamic_cast<dared::OWizColumnSelect*>(r.page(r.currentPage()));
            rPage.moveAllRight().Click();
            EXPECT_EQ(rPage.destinationList().GetEntryCount(), 4);
            rPage.destinationList().SelectEntryPos(2); // price
            rPage.moveLeft().Click();
            EXPECT_EQ(rPage.sourceList().GetEntry(0), u"price");
            r.nextButton().Click();
            ASSERT_EQ(r.currentPage(), OCopyTableWizard::PAGE_TYPES);
            r.finishButton().Click();
        });
    EXPECT_EQ(pService->execute(nullptr), RET_OK);
    EXPECT_EQ(sqlite("SELECT name FROM pragma_table_info('some');"), "id\nname\nborn\n");
    EXPECT_EQ(sqlite("SELECT id, name, born FROM some ORDER BY id;"),
              "1|apple|2020-01-05\n2|pear|2021-12-31\n3|O'Neil|\n");
}

// The cell texts' kinds and how a column's kind follows them.
TEST(CopyTableRecognition, KindsOfTextsAndColumns)
{
    struct Case
    {
        std::vector<const char16_t*> aCells;
        sal_Int32 nKind;
    };
    const Case aCases[] = {
        {{u"1", u"2.5", u"3"}, dared::KIND_NUMBER},
        {{u"2020-01-02", u"walnut"}, dared::KIND_TEXT},
        {{u"2020-01-02", u"3.4.2021"}, dared::KIND_DATE},
        {{u"12:30", u"08:15:01"}, dared::KIND_TIME},
        {{u"2020-01-02 10:00"}, dared::KIND_DATETIME},
        {{u"1", u"$2.50"}, dared::KIND_CURRENCY},
        {{u"$2.50", u"7"}, dared::KIND_CURRENCY},
        {{u"1,234.5", u"-7e3"}, dared::KIND_NUMBER},
        {{u"TRUE"}, dared::KIND_TEXT},
    };
    for (const Case& c : aCases)
    {
        dared::FormatKind e = dared::KIND_ALL;
        for (const char16_t* p : c.aCells)
            e = dared::combineKinds(dared::classifyText(p), e);
        EXPECT_EQ(e, c.nKind) << utf8(c.aCells[0]);
    }
}

// Markup of every shape gives the rows of the first table: cells of nested tables stay text of
// their cell, unclosed cells and rows end at the next one, and broken or endless markup ends
// without a crash.
TEST(CopyTableRecognition, MarkupReadersGiveTheFirstTablesRows)
{
    const auto rows = [](const std::vector<dared::MarkupToken>& rTokens)
    {
        std::string aOut;
        for (const dared::MarkupToken& t : rTokens)
            if (t.eKind == dared::MarkupToken::TEXT)
                aOut += utf8(t.aText);
            else if (t.eKind == dared::MarkupToken::CELL_OFF)
                aOut += "|";
            else if (t.eKind == dared::MarkupToken::ROW_OFF)
                aOut += "\n";
        return aOut;
    };
    struct Case
    {
        bool bHtml;
        std::string aMarkup;
        std::string aRows;
    };
    const Case aCases[] = {
        {true, "<table><tr><th>a</th><th>b &amp; c</th></tr><tr><td>1<td>&#x20AC;2</table>",
         "a|b & c|\n1|\xE2\x82\xAC"
         "2|\n"},
        {true,
         "<TABLE><TR><TD>x<table><tr><td>in</td></tr></table>y</TD></TR></TABLE>"
         "<table><tr><td>second</td></tr></table>",
         "xiny|\n"},
        {true, "<table><tr><td><!-- <td>no --></td><td>\xE9</td></tr>", "|\xC3\xA9|\n"},
        {true, "<table" + std::string(100000, '<'), ""},
        // The declared character set: Latin-2, Latin-1 read as Windows-1252, UTF-8 declared
        // in the older form; a set of several bytes a character leaves the bytes to tell.
        {true, "<head><meta charset=\"ISO-8859-2\"></head><table><tr><td>\xB1\xE6</td></tr>",
         "\xC4\x85\xC4\x87|\n"},
        {true,
         "<META http-equiv=Content-Type content='text/html; charset=iso-8859-1'><TABLE>"
         "<TR><TD>\x80\xE9</TD></TR>",
         "\xE2\x82\xAC\xC3\xA9|\n"},
        {true, "<meta content=\"text/html; charset = utf-8\"><table><tr><td>\xC3\xA9</td>",
         "\xC3\xA9|\n"},
        {true, "<meta charset=shift_jis><table><tr><td>\xC3\xA9</td>", "\xC3\xA9|\n"},
        {true, "<table><tr><td>\xB1</td></tr></table><meta charset=iso-8859-2>", "\xC2\xB1|\n"},
        {true, std::string(50000, '<') + "table><tr><td>deep", "deep|\n"},
        {false,
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx100\\cellx200 "
         "\\intbl a\\cell b\\'e9\\cell\\row\\trowd\\intbl 1\\cell \\u8364?2\\cell\\row"
         "\\pard\\par}",
         "a|b\xC3\xA9|\n1|\xE2\x82\xAC"
         "2|\n"},
        {false, std::string(100000, '{') + "\\trowd x\\cell\\row", "x|\n"},
        {false, "{\\rtf1 \\trowd a\\cell b", "a|b|\n"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(rows(c.bHtml ? dared::tokenizeHtmlTable(c.aMarkup)
                               : dared::tokenizeRtfTable(c.aMarkup)),
                  c.aRows)
            << c.aMarkup.substr(0, 60);
}

// The readers hand their tokens on as they read them, the texts of a cell joined and a cell's
// number on it: a handler that wants no more after the first row is given no more, and the
// tokens it was given are those the whole reading begins with.
TEST(CopyTableRecognition, MarkupTokensGoToTheirHandlerAsTheyAreRead)
{
    const std::string aHtml = "<table><tr><td sdval=\"2.5\" sdnum=\"1033;0;0.00\">2.50</td>"
                              "<td>a<br>b</td></tr><tr><td>never</td></tr></table>";
    const std::string aRtf =
        "{\\rtf1\\trowd\\intbl a\\cell b\\cell\\row\\trowd\\intbl never\\cell\\row}";
    for (const bool bHtml : {true, false})
    {
        SCOPED_TRACE(bHtml ? "HTML" : "RTF");
        const std::string& rMarkup = bHtml ? aHtml : aRtf;
        const std::vector<dared::MarkupToken> aAll =
            bHtml ? dared::tokenizeHtmlTable(rMarkup) : dared::tokenizeRtfTable(rMarkup);
        std::vector<dared::MarkupToken> aGiven;
        const dared::MarkupTokenHandler aFirstRow = [&aGiven](const dared::MarkupToken& rToken)
        {
            aGiven.push_back(rToken);
            return rToken.eKind != dared::MarkupToken::ROW_OFF;
        };
        if (bHtml)
            dared::tokenizeHtmlTable(rMarkup, aFirstRow);
        else
            dared::tokenizeRtfTable(rMarkup, aFirstRow);
        ASSERT_FALSE(aGiven.empty());
        EXPECT_EQ(aGiven.back().eKind, dared::MarkupToken::ROW_OFF);
        ASSERT_LT(aGiven.size(), aAll.size());
        for (size_t i = 0; i < aGiven.size(); ++i)
        {
            EXPECT_EQ(aGiven[i].eKind, aAll[i].eKind) << i;
            EXPECT_EQ(utf8(aGiven[i].aText), utf8(aAll[i].aText)) << i;
        }
        if (bHtml)
        {
            EXPECT_EQ(utf8(aGiven[2].aText), "2.5") << "the first cell's number";
            EXPECT_EQ(utf8(aGiven[6].aText), "a\nb") << "the second cell's text, joined";
        }
    }
}

// An HTML table that python wrote and an RTF table written by hand are imported through the
// wizard: its type page's recognition guesses the columns' types from the rows, and sqlite3
// reads the new table's columns and rows.
TEST_F(CopyTableTest, MarkupTablesOtherToolsWroteAreImported)
{
    std::string aHtml;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c",
                             "import html\n"
                             "rows = [['Fruit', 'Weight', 'Picked'], ['apple', '1.5', "
                             "'2020-01-05'], ['pear & co', '2', '2021-12-31'], ['<fig>', '', "
                             "'2022-02-02']]\n"
                             "print('<html><head><title>T</title></head><body><table>"
                             "<caption>Crop list</caption>')\n"
                             "for r in rows:\n"
                             "  print('<tr>' + ''.join('<td>%s</td>' % html.escape(c) for c in "
                             "r) + '</tr>')\n"
                             "print('</table></body></html>')\n"},
                            &aHtml),
              0)
        << "python3 is needed";
    const std::string aRtf =
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\n"
        "\\trowd\\cellx2000\\cellx4000\\pard\\intbl Name\\cell Count\\cell\\row\n"
        "\\trowd\\cellx2000\\cellx4000\\pard\\intbl caf\\'e9\\cell 7\\cell\\row\n"
        "\\trowd\\cellx2000\\cellx4000\\pard\\intbl tea\\cell 12\\cell\\row\n"
        "\\pard\\par}";
    struct Case
    {
        bool bHtml;
        const std::string& rMarkup;
        const char* pTable;
        const char* pColumns;
        const char* pRows;
    };
    const Case aCases[] = {
        {true, aHtml, "Crop list", "ID|INTEGER\nFruit|varchar(10)\nWeight|double\nPicked|date\n",
         "1|apple|1.5|2020-01-05\n2|pear & co|2.0|2021-12-31\n3|<fig>||2022-02-02\n"},
        {false, aRtf, "Table1", "ID|INTEGER\nName|varchar(10)\nCount|double\n",
         "1|caf\xC3\xA9|7.0\n2|tea|12.0\n"},
    };
    for (const Case& c : aCases)
    {
        QvMemoryStream aStream(const_cast<char*>(c.rMarkup.data()), c.rMarkup.size(), STREAM_READ);
        dared::ODatabaseExport aImport(c.bHtml, m_xSqlite, nullptr, s_xORB, aStream);
        onWizard(
            [](OCopyTableWizard& r)
            {
                r.nextButton().Click();
                r.page(OCopyTableWizard::PAGE_COLUMN_SELECT);
                dynamic_cast<dared::OWizColumnSelect*>(r.page(r.currentPage()))
                    ->moveAllRight()
                    .Click();
                r.nextButton().Click();
                ASSERT_EQ(r.currentPage(), OCopyTableWizard::PAGE_TYPES);
                dynamic_cast<dared::OWizTypeSelect*>(r.page(r.currentPage()))
                    ->recognizeButton()
                    .Click();
                r.finishButton().Click();
            });
        DialogScript::PushResult(RET_YES); // create a key column
        EXPECT_TRUE(aImport.parse());
        const std::string aTable = c.pTable;
        EXPECT_EQ(sqlite("SELECT name || '|' || type FROM pragma_table_info('" + aTable + "');"),
                  c.pColumns);
        EXPECT_EQ(sqlite("SELECT * FROM \"" + aTable + "\" ORDER BY 1;"), c.pRows);
    }
}

// The browser's HTML and RTF of a table, read by python's html.parser and by unrtf, come back
// through the import as a table of the same rows, as sqlite3 reads them.
namespace
{
// A memory stream that notes where the cursor stood when a text first reached it.
class WatchedStream : public QvMemoryStream
{
public:
    WatchedStream(const rtl::Reference<dataaccess::ORowSet>& xRows, const std::string& rText)
        : m_xRows(xRows), m_aText(rText)
    {
    }
    sal_Int32 nRowWhenSeen = -1;

protected:
    sal_Size PutData(sal_uInt64 nPos, const void* pData, sal_Size nSize) override
    {
        const sal_Size nPut = QvMemoryStream::PutData(nPos, pData, nSize);
        const std::string aSoFar(static_cast<const char*>(GetData()), size_t(nPos + nPut));
        if (nRowWhenSeen < 0 && aSoFar.find(m_aText) != std::string::npos)
            nRowWhenSeen = m_xRows->getRow();
        return nPut;
    }

private:
    rtl::Reference<dataaccess::ORowSet> m_xRows;
    std::string m_aText;
};
} // namespace

// An export writes each row as it reads it: the first row's text reaches the stream while the
// cursor stands at the first rows, not after the last (a large table is never held whole).
TEST_F(CopyTableTest, ExportsWriteEachRowAsItIsRead)
{
    for (bool bHtml : {true, false})
    {
        SCOPED_TRACE(bHtml ? "HTML" : "RTF");
        const rtl::Reference<dataaccess::ORowSet> xRows = new dataaccess::ORowSet;
        xRows->setActiveConnection(m_xSqlite);
        xRows->setCommand(u"SELECT name FROM items ORDER BY id", dataaccess::CommandType::COMMAND);
        xRows->execute();
        qvx::ODataAccessDescriptor aSource;
        aSource[qvx::DataAccessDescriptorProperty::Connection] <<= m_xSqlite;
        aSource[qvx::DataAccessDescriptorProperty::Command] <<= OUString(u"items");
        aSource[qvx::DataAccessDescriptorProperty::CommandType] <<= sal_Int32(0);
        aSource[qvx::DataAccessDescriptorProperty::Cursor] <<=
            orv::Reference<qdbc::XResultSet>(xRows.get());
        WatchedStream aOut(xRows, "apple");
        std::unique_ptr<dared::ODatabaseImportExport> pExport;
        if (bHtml)
            pExport = std::make_unique<dared::OHTMLImportExport>(aSource, nullptr);
        else
            pExport = std::make_unique<dared::ORTFImportExport>(aSource, nullptr);
        pExport->setStream(&aOut);
        ASSERT_TRUE(pExport->Write());
        // HTML writes a row at once, RTF the row before when it reads the next one.
        EXPECT_GE(aOut.nRowWhenSeen, 1);
        EXPECT_LE(aOut.nRowWhenSeen, 2);
        const std::string aMarkup(static_cast<const char*>(aOut.GetData()), aOut.Tell());
        for (const char* pName : {"apple", "pear", "O'Neil"})
            EXPECT_NE(aMarkup.find(pName), std::string::npos) << pName;
        xRows->close();
    }
}

TEST_F(CopyTableTest, ExportedTablesAreReadByPeersAndImportedBack)
{
    ASSERT_TRUE(std::filesystem::exists("/usr/bin/unrtf")) << "install unrtf";
    qvx::ODataAccessDescriptor aSource;
    aSource[qvx::DataAccessDescriptorProperty::Connection] <<= m_xSqlite;
    aSource[qvx::DataAccessDescriptorProperty::Command] <<= OUString(u"items");
    aSource[qvx::DataAccessDescriptorProperty::CommandType] <<= sal_Int32(0);
    const std::string aRows = sqlite("SELECT * FROM items ORDER BY id;");
    struct Case
    {
        bool bHtml;
        const char* pTable;
        std::vector<std::string> aPeer; // what the peer reads, the file given as its last word
    };
    const Case aCases[] = {
        {true,
         "items2",
         {"/usr/bin/python3", "-c",
          "import sys, html.parser\n"
          "class P(html.parser.HTMLParser):\n"
          "  def __init__(s):\n"
          "    super().__init__(); s.rows = []; s.cell = None\n"
          "  def handle_starttag(s, t, a):\n"
          "    if t == 'tr': s.rows.append([])\n"
          "    elif t in ('td', 'th'): s.cell = ''\n"
          "  def handle_endtag(s, t):\n"
          "    if t in ('td', 'th'): s.rows[-1].append(s.cell.strip()); s.cell = None\n"
          "  def handle_data(s, d):\n"
          "    if s.cell is not None: s.cell += d\n"
          "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read())\n"
          "print('\\n'.join('|'.join(r) for r in p.rows[1:]))\n"}},
        {false, "Table1", {"/usr/bin/unrtf", "--text", "--quiet"}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.bHtml ? "HTML" : "RTF");
        QvMemoryStream aOut;
        std::unique_ptr<dared::ODatabaseImportExport> pExport;
        if (c.bHtml)
            pExport = std::make_unique<dared::OHTMLImportExport>(aSource, nullptr);
        else
            pExport = std::make_unique<dared::ORTFImportExport>(aSource, nullptr);
        pExport->setStream(&aOut);
        ASSERT_TRUE(pExport->Write());
        const std::string aMarkup(static_cast<const char*>(aOut.GetData()), aOut.Tell());
        const std::string aFile = s_pDir->file(c.bHtml ? "items.html" : "items.rtf");
        quortest::writeFile(aFile, aMarkup);
        std::vector<std::string> aArgs = c.aPeer;
        aArgs.push_back(aFile);
        std::string aPeer;
        ASSERT_EQ(quortest::run(aArgs, &aPeer), 0) << aPeer;
        if (c.bHtml)
            EXPECT_EQ(aPeer, "1|apple|1.5|2020-01-05\n2|pear|2.25|2021-12-31\n3|O'Neil||\n");
        else
            for (const char* pCell : {"apple", "2.25", "2021-12-31", "O'Neil"})
                EXPECT_NE(aPeer.find(pCell), std::string::npos) << pCell << " in " << aPeer;

        std::unique_ptr<dared::ODatabaseImportExport> pImport;
        if (c.bHtml)
            pImport = std::make_unique<dared::OHTMLImportExport>(m_xSqlite, nullptr, s_xORB);
        else
            pImport = std::make_unique<dared::ORTFImportExport>(m_xSqlite, nullptr, s_xORB);
        EXPECT_FALSE(pImport->Read()) << "nothing to read without a stream";
        QvMemoryStream aCheck(const_cast<char*>(aMarkup.data()), aMarkup.size(), STREAM_READ);
        pImport->setStream(&aCheck);
        pImport->setCheckOnly(true);
        EXPECT_TRUE(pImport->Read()) << "the data is checked without a wizard";
        EXPECT_EQ(sqlite(std::string("SELECT count(*) FROM sqlite_master WHERE name = '") +
                         c.pTable + "';"),
                  "0\n");

        QvMemoryStream aIn(const_cast<char*>(aMarkup.data()), aMarkup.size(), STREAM_READ);
        pImport->setStream(&aIn);
        pImport->setCheckOnly(false);
        onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
        DialogScript::PushResult(RET_NO); // no key column
        EXPECT_TRUE(pImport->Read());
        EXPECT_EQ(sqlite(std::string("SELECT * FROM ") + c.pTable + " ORDER BY 1;"), aRows);
    }
}

// What html5lib reads of an exported HTML table: title, caption, body colour, the header cells'
// attributes and texts, the data rows ("<br>" for an empty cell), the fonts' faces and colours,
// the emphasis of the first header cell, the style sheet without white space, and scripts.
const char* const HTML_LOOK_PEER = R"(import sys, json, html5lib
d = html5lib.parse(open(sys.argv[1], 'rb').read(), namespaceHTMLElements=False)
t = d.find('.//table')
def text(e): return ''.join(e.itertext())
def cell(c): return '<br>' if c.find('.//br') is not None else text(c)
print(json.dumps({
  'title': text(d.find('.//title')), 'caption': text(t.find('caption')),
  'body': [d.find('body').get('text'), d.find('body').get('bgcolor')], 'cols': t.get('cols'),
  'head': [[c.get('width'), c.get('height'), c.get('align'), text(c)]
           for c in t.findall('thead/tr/th')],
  'rows': [[cell(c) for c in r.findall('td')] for r in t.findall('tbody/tr')],
  'faces': sorted({f.get('face') for f in d.iter('font')}),
  'colors': sorted({f.get('color') for f in d.iter('font')}),
  'emphasis': [e.tag for e in t.find('thead/tr/th').iter() if e.tag in ('b', 'i', 'u', 'strike')],
  'style': ''.join(text(d.find('.//style')).split()),
  'scripts': len(list(d.iter('script')))}, sort_keys=True))
)";

// The object's look as the data source keeps it goes into both formats: font (two names give
// two RTF fonts), emphasis, text colour, column widths (0 is the default) and alignments; an
// exchange text's row list picks rows; names full of markup stay text. html5lib reads the HTML,
// tidy and xmllint find no error in it, unrtf reads the RTF's cells.
TEST_F(CopyTableTest, ExportsCarryTheObjectsLookAndTheListedRows)
{
    for (const char* pTool : {"/usr/bin/unrtf", "/usr/bin/tidy", "/usr/bin/xmllint"})
        ASSERT_TRUE(std::filesystem::exists(pTool))
            << "install unrtf, tidy and libxml2-utils (" << pTool << ")";
    sqlite("CREATE TABLE \"a<b>&\"\"c\" (id INTEGER, name VARCHAR(20));"
           "INSERT INTO \"a<b>&\"\"c\" VALUES (7, '</td><i>x&amp;');");
    struct Case
    {
        const char16_t* pTable;
        const char16_t* pFont;
        bool bBoldUnderlined;
        sal_Int32 nColor;
        const char16_t* pExchange;
        const char* pHtml; // what html5lib reads
        const char* pFontTable;
        const char* pRtfCells; // the rows unrtf reads, cells separated by tabs
    };
    const Case aCases[] = {
        {u"items", u"DejaVu Sans;Serif", true, 0x336699, u"a\013b\013c\013d\0131\0133",
         R"({"body": ["#336699", "#ffffff"], "caption": "items", "colors": ["#336699"], )"
         R"("cols": "4", "emphasis": ["b", "u"], "faces": ["DejaVu Sans;Serif"], "head": )"
         R"([["100", "17", "left", "id"], ["86", "17", "right", "name"], ["120", "17", )"
         R"("center", "price"], ["100", "17", "left", "born"]], "rows": [["1", "apple", )"
         R"("1.5", "2020-01-05"], ["3", "O'Neil", "<br>", "<br>"]], "scripts": 0, "style": )"
         R"("<!--body{font-family:\"DejaVuSans;Serif\";font-size:12pt}-->", "title": "items"})",
         "{\\fonttbl\\f0\\fcharset0\\fnil DejaVu Sans;\\f1\\fcharset0\\fnil Serif;}\r\n"
         "{\\colortbl\\red51\\green102\\blue153;",
         "id\tname\tprice\tborn\n1\tapple\t1.5\t2020-01-05\n3\tO'Neil\t\t\n"},
        {u"a<b>&\"c", u"Evil\"}</style><script>alert(1)</script>\\x", false, 0, u"a\013b",
         R"({"body": ["#000000", "#ffffff"], "caption": "a<b>&\"c", "colors": ["#000000"], )"
         R"("cols": "2", "emphasis": [], "faces": ["Evil\"}</style><script>alert(1)</script>\\x"], )"
         R"("head": [["100", "17", "left", "id"], ["100", "17", "left", "name"]], "rows": )"
         R"([["7", "</td><i>x&amp;"]], "scripts": 0, "style": )"
         R"("<!--body{font-family:\"Evil\\22}\\3c/style\\3e\\3cscript\\3ealert(1)\\3c/script\\3e\\5cx\"}-->", )"
         R"("title": "a<b>&\"c"})",
         "{\\fonttbl\\f0\\fcharset0\\fnil Evil\"\\}</style><script>alert(1)</script>\\\\x;}\r\n"
         "{\\colortbl\\red0\\green0\\blue0;",
         "id\tname\n7\t</td><i>x&amp;\n"},
    };
    dataaccess::ODataSource& rSource = *m_aSources.front();
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(utf8(OUString(c.pTable)));
        dataaccess::ObjectDisplaySettings aLook;
        com::tav::quor::awt::FontDescriptor aFont;
        aFont.Name = OUString(c.pFont);
        aFont.Height = c.bBoldUnderlined ? 12 : 0;
        aFont.Weight = c.bBoldUnderlined ? 150.0f : 100.0f;
        aFont.Underline = c.bBoldUnderlined ? 1 : 0;
        aLook.FontDescriptor <<= aFont;
        aLook.TextColor <<= c.nColor;
        if (c.bBoldUnderlined)
        {
            aLook.column(u"name").Width <<= sal_Int32(0);
            aLook.column(u"name").Align <<= sal_Int32(2);
            aLook.column(u"price").Width <<= sal_Int32(120);
            aLook.column(u"price").Align <<= sal_Int32(1);
        }
        rSource.setDisplaySettings(dataaccess::DisplayedObject::Table, OUString(c.pTable), aLook);
        qvx::ODataAccessDescriptor aDescriptor;
        aDescriptor[qvx::DataAccessDescriptorProperty::Connection] <<= m_xSqlite;
        aDescriptor[qvx::DataAccessDescriptorProperty::Command] <<= OUString(c.pTable);
        aDescriptor[qvx::DataAccessDescriptorProperty::CommandType] <<= sal_Int32(0);

        QvMemoryStream aHtml, aRtf;
        dared::OHTMLImportExport aHtmlExport(aDescriptor, &rSource, OUString(c.pExchange));
        dared::ORTFImportExport aRtfExport(aDescriptor, &rSource, OUString(c.pExchange));
        aHtmlExport.setStream(&aHtml);
        aRtfExport.setStream(&aRtf);
        ASSERT_TRUE(aHtmlExport.Write());
        ASSERT_TRUE(aRtfExport.Write());
        const std::string aHtmlFile = s_pDir->file("look.html");
        const std::string aRtfFile = s_pDir->file("look.rtf");
        const std::string aRtfText(static_cast<const char*>(aRtf.GetData()), aRtf.Tell());
        quortest::writeFile(aHtmlFile,
                            std::string(static_cast<const char*>(aHtml.GetData()), aHtml.Tell()));
        quortest::writeFile(aRtfFile, aRtfText);

        std::string aOut;
        ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", HTML_LOOK_PEER, aHtmlFile}, &aOut), 0)
            << "install python3-html5lib: " << aOut;
        EXPECT_EQ(aOut, std::string(c.pHtml) + "\n");
        // tidy: 0 clean, 1 warnings (HTML 3.2 attributes it would rather see as style), 2 errors.
        EXPECT_LT(quortest::run({"/usr/bin/tidy", "-q", "-e", aHtmlFile}, &aOut), 2) << aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/xmllint", "--html", "--noout", aHtmlFile}, &aOut), 0);
        EXPECT_EQ(aOut, "");

        EXPECT_NE(aRtfText.find(c.pFontTable), std::string::npos) << aRtfText;
        EXPECT_EQ(aRtfText.find('\0'), std::string::npos) << "no zero byte";
        EXPECT_EQ(aRtfText.find("\\f1") != std::string::npos, c.bBoldUnderlined) << aRtfText;
        ASSERT_EQ(quortest::run({"/usr/bin/unrtf", "--text", "--quiet", aRtfFile}, &aOut), 0)
            << aOut;
        std::string aCells; // unrtf starts each row with a tab
        for (const std::string& rLine : linesOf(aOut))
            if (!rLine.empty() && rLine[0] == '\t')
                aCells += rLine.substr(1) + "\n";
        EXPECT_EQ(aCells, c.pRtfCells);
    }
}

// Clipboard data of one format with the given bytes.
class MarkupTransferable final : public TransferableHelper
{
public:
    MarkupTransferable(sal_uInt32 nFormat, std::string aBytes)
        : m_nFormat(nFormat), m_aBytes(std::move(aBytes))
    {
    }

private:
    void AddSupportedFormats() override { AddFormat(m_nFormat); }
    bool GetData(sal_uInt32) override
    {
        return SetBytes(std::vector<sal_Int8>(m_aBytes.begin(), m_aBytes.end()));
    }
    sal_uInt32 m_nFormat;
    std::string m_aBytes;
};

// The paste helper: a table pasted with a table to append to goes into that table; HTML is
// appended to it, its first row (which the key refuses) passed over as the user says; markup
// without a table is refused when it is taken and reported when the paste is carried out; a pasted
// command copies nothing.
TEST_F(CopyTableTest, PastedTablesAndMarkupGoWhereTheHelperSays)
{
    std::vector<OUString> aErrors;
    dared::OTableTransferHelper aHelper(s_xORB, nullptr,
                                        [&aErrors](const dbtools::SQLExceptionInfo& r)
                                        { aErrors.push_back(r.getException()->Message); });
    sqlite("CREATE TABLE basket (id INTEGER PRIMARY KEY, name VARCHAR(40), price DOUBLE, "
           "born DATE);");
    aHelper.setAppendTableName(u"basket");
    dared::TransferDescriptor aTable;
    aTable.aTable[qvx::DataAccessDescriptorProperty::Connection] <<= m_xSqlite;
    aTable.aTable[qvx::DataAccessDescriptorProperty::Command] <<= OUString(u"items");
    aTable.aTable[qvx::DataAccessDescriptorProperty::CommandType] <<= sal_Int32(0);
    onWizard(
        [](OCopyTableWizard& r)
        {
            EXPECT_EQ(r.operationKind(), CopyOperation::APPEND_DATA);
            r.finishButton().Click();
        });
    aHelper.finish(aTable, m_xSqlite, nullptr);
    EXPECT_EQ(sqlite("SELECT id, name FROM basket ORDER BY id;"), "1|apple\n2|pear\n3|O'Neil\n");

    const std::string aHtml = "<table><tr><td>id</td><td>name</td></tr>"
                              "<tr><td>7</td><td>plum</td></tr></table>";
    const rtl::Reference<MarkupTransferable> xHtml =
        new MarkupTransferable(QOT_FORMATSTR_ID_HTML, aHtml);
    dared::TransferDescriptor aMarkup;
    ASSERT_TRUE(aHelper.takeData(TransferableDataHelper(xHtml.get()), m_xSqlite, aMarkup));
    EXPECT_TRUE(aMarkup.bHtml);
    EXPECT_FALSE(aMarkup.bError);
    onWizard(
        [](OCopyTableWizard& r)
        {
            EXPECT_EQ(r.operationKind(), CopyOperation::APPEND_DATA);
            EXPECT_EQ(utf8(r.destinationName()), "basket");
            r.finishButton().Click();
        });
    // Appending takes the first row as a row too: its texts do not fit the key, and going on
    // passes over it.
    DialogScript::PushResult(RET_YES);
    aHelper.finish(aMarkup, m_xSqlite, nullptr);
    EXPECT_EQ(sqlite("SELECT id, name FROM basket WHERE id > 3;"), "7|plum\n");
    EXPECT_EQ(aErrors, std::vector<OUString>());

    const rtl::Reference<MarkupTransferable> xRtf =
        new MarkupTransferable(QOT_FORMAT_RTF, "{\\rtf1 no table here\\par}");
    ASSERT_TRUE(aHelper.takeData(TransferableDataHelper(xRtf.get()), m_xSqlite, aMarkup));
    EXPECT_TRUE(aMarkup.bError);
    aHelper.finish(aMarkup, m_xSqlite, nullptr);
    dared::TransferDescriptor aCommand = aTable;
    aCommand.aTable[qvx::DataAccessDescriptorProperty::CommandType] <<= sal_Int32(2);
    aHelper.finish(aCommand, m_xSqlite, nullptr);
    EXPECT_EQ(aErrors.size(), 2u);
    EXPECT_EQ(aErrors.front(),
              dared::OTableTransferHelper::missingFormatError().getException()->Message);
}

// A paste that fails for no SQL reason (here the source's connection was closed before the
// copy ran) is told in words, with the reason, and leaves the destination as it was.
TEST_F(CopyTableTest, APasteThatFailsForAnotherReasonIsTold)
{
    std::vector<OUString> aErrors;
    dared::OTableTransferHelper aHelper(s_xORB, nullptr,
                                        [&aErrors](const dbtools::SQLExceptionInfo& r)
                                        { aErrors.push_back(r.getException()->Message); });
    const orv::Reference<qdbc::XConnection> xGone = connect("qdbc:odbc:qsqlite", std::string());
    ASSERT_TRUE(xGone.is());
    xGone->close();
    dared::TransferDescriptor aTable;
    aTable.aTable[qvx::DataAccessDescriptorProperty::Connection] <<= xGone;
    aTable.aTable[qvx::DataAccessDescriptorProperty::Command] <<= OUString(u"items");
    aTable.aTable[qvx::DataAccessDescriptorProperty::CommandType] <<= sal_Int32(0);
    const std::string aTables = sqlite("SELECT name FROM sqlite_master ORDER BY name;");
    EXPECT_NO_THROW(aHelper.finish(aTable, m_xSqlite, nullptr));
    ASSERT_EQ(aErrors.size(), 1u);
    const std::string aTold = utf8(aErrors[0]);
    const std::string aPrefix =
        utf8(dared::OTableTransferHelper::missingFormatError().getException()->Message);
    EXPECT_EQ(aTold.substr(0, aPrefix.size()), aPrefix) << aTold;
    EXPECT_GT(aTold.size(), aPrefix.size() + 2) << "the reason follows: " << aTold;
    EXPECT_EQ(sqlite("SELECT name FROM sqlite_master ORDER BY name;"), aTables);
}

// Appending four source columns to a table of two: the pairing page pairs the first two and
// leaves the others out (-1, -1); the type page refuses a name another column has and keeps
// the column's own.
TEST_F(CopyTableTest, PairingAndRenamingFollowTheDestinationsColumns)
{
    sqlite("CREATE TABLE pair (a INTEGER, b VARCHAR(40));");
    auto pService = service(m_xSqlite, u"items", m_xSqlite);
    pService->setOperation(sal_Int16(CopyOperation::APPEND_DATA));
    pService->setDestinationTableName(u"pair");
    dared::ColumnPositions aPositions;
    onWizard(
        [&aPositions](OCopyTableWizard& r)
        {
            r.nextButton().Click();
            ASSERT_EQ(r.currentPage(), OCopyTableWizard::PAGE_NAME_MATCHING);
            r.finishButton().Click();
            aPositions = r.columnPositionList();
        });
    EXPECT_EQ(pService->execute(nullptr), RET_OK);
    EXPECT_EQ(aPositions, (dared::ColumnPositions{{1, 1}, {2, 2}, {-1, -1}, {-1, -1}}));
    EXPECT_EQ(sqlite("SELECT a, b FROM pair ORDER BY a;"), "1|apple\n2|pear\n3|O'Neil\n");

    auto pRename = service(m_xSqlite, u"items", m_xSqlite);
    pRename->setDestinationTableName(u"renamed");
    onWizard(
        [](OCopyTableWizard& r)
        {
            r.nextButton().Click();
            auto& rColumns = *dynamic_cast<dared::OWizColumnSelect*>(r.page(r.currentPage()));
            rColumns.moveAllRight().Click();
            r.nextButton().Click();
            auto& rTypes = *dynamic_cast<dared::OWizTypeSelect*>(r.page(r.currentPage()));
            clickEntry(rTypes.columnList(), 1); // name
            // The field's type is shown in a field one line high that drops the types down.
            EXPECT_NE(rTypes.typeList().GetStyle() & WB_DROPDOWN, 0);
            EXPECT_FALSE(rTypes.typeList().GetSelectEntry().isEmpty());
            rTypes.nameEdit().SetText(u"price"); // taken by another column
            r.finishButton().Click();            // the error box below answers
            EXPECT_TRUE(r.IsInExecute());
            EXPECT_EQ(utf8(rTypes.nameEdit().GetText()), "name");
            rTypes.nameEdit().SetText(u"label");
            r.finishButton().Click();
        });
    ModalScript::PushAnswer(RET_OK); // the taken name's error
    EXPECT_EQ(pRename->execute(nullptr), RET_OK);
    EXPECT_EQ(sqlite("SELECT name FROM pragma_table_info('renamed');"), "id\nlabel\nprice\nborn\n");
    EXPECT_EQ(sqlite("SELECT id, label FROM renamed ORDER BY id;"), "1|apple\n2|pear\n3|O'Neil\n");
}

// Rows copied into a row set as a drop on the browser's grid copies them: target columns take
// the source columns of their names, a nullable one the source lacks is set to null, a
// non-nullable one and the key counter are left to the database; the selection's rows go in
// its order, the row list's rows alone; a refused row asks once whether to go on.
TEST_F(CopyTableTest, RowsGoIntoARowSetByColumnName)
{
    sqlite("CREATE TABLE target (auto INTEGER PRIMARY KEY AUTOINCREMENT, name VARCHAR(40), "
           "price DOUBLE, note VARCHAR(10), must VARCHAR(10) NOT NULL DEFAULT 'd', born DATE);"
           "CREATE TABLE picky (id INTEGER PRIMARY KEY, name VARCHAR(40) CHECK (name NOT IN "
           "('apple', 'pear')), "
           "born DATE);"
           "CREATE TABLE strange (zzz VARCHAR(10));");
    struct Case
    {
        const char* pTarget;
        std::vector<sal_Int32> aSelection;
        const char16_t* pExchange;
        std::vector<bool> aAnswers; // to the questions asked, in order; all must be asked
        bool bRead;
        const char* pRows; // sqlite3's rows of the target afterwards
    };
    const char* const pTargetRows = "SELECT auto, name, price, note IS NULL, must, born FROM "
                                    "target ORDER BY auto;";
    const Case aCases[] = {
        {"target",
         {},
         u"",
         {},
         true,
         "1|apple|1.5|1|d|2020-01-05\n2|pear|2.25|1|d|2021-12-31\n3|O'Neil||1|d|\n"},
        {"target",
         {3, 1},
         u"",
         {},
         true,
         "1|apple|1.5|1|d|2020-01-05\n2|pear|2.25|1|d|2021-12-31\n3|O'Neil||1|d|\n"
         "4|O'Neil||1|d|\n5|apple|1.5|1|d|2020-01-05\n"},
        {"target",
         {},
         u"a\013b\013c\013d\0132",
         {},
         true,
         "1|apple|1.5|1|d|2020-01-05\n2|pear|2.25|1|d|2021-12-31\n3|O'Neil||1|d|\n"
         "4|O'Neil||1|d|\n5|apple|1.5|1|d|2020-01-05\n6|pear|2.25|1|d|2021-12-31\n"},
        // Two refused rows: the answer yes passes over the second without a question.
        {"picky", {}, u"", {true}, true, "3|O'Neil|\n"},
        // No ends the copy at the first refused row.
        {"picky", {}, u"", {false}, true, ""},
        {"strange", {}, u"", {}, false, ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pTarget);
        try
        {
            const rtl::Reference<dataaccess::ORowSet> xTarget = new dataaccess::ORowSet;
            xTarget->setActiveConnection(m_xSqlite);
            xTarget->setCommand(ou(c.pTarget), dataaccess::CommandType::TABLE);
            xTarget->execute();
            qvx::ODataAccessDescriptor aSource;
            aSource[qvx::DataAccessDescriptorProperty::Connection] <<= m_xSqlite;
            aSource[qvx::DataAccessDescriptorProperty::Command] <<= OUString(u"items");
            aSource[qvx::DataAccessDescriptorProperty::CommandType] <<= sal_Int32(0);
            if (!c.aSelection.empty())
                aSource[qvx::DataAccessDescriptorProperty::Selection] <<=
                    orv::Sequence<orv::Any>({orv::Any(c.aSelection[0]), orv::Any(c.aSelection[1])});
            const rtl::Reference<dared::ORowSetImportExport> xImport =
                new dared::ORowSetImportExport(nullptr, xTarget.get(), aSource, nullptr,
                                               OUString(c.pExchange));
            size_t nAsked = 0;
            xImport->setErrorQuestion(
                [&](const dbtools::SQLExceptionInfo&)
                {
                    EXPECT_LT(nAsked, c.aAnswers.size()) << "asked once too often";
                    return nAsked < c.aAnswers.size() && c.aAnswers[nAsked++];
                });
            xImport->loadSource(aSource);
            if (&c == &aCases[0])
            {
                EXPECT_EQ(xImport->columnMapping(), (std::vector<sal_Int32>{-1, 2, 3, 0, -1, 4}));
            }
            EXPECT_EQ(xImport->Read(), c.bRead);
            EXPECT_EQ(nAsked, c.aAnswers.size());
            xTarget->close();
            if (std::string(c.pTarget) == "target")
                EXPECT_EQ(sqlite(pTargetRows), c.pRows);
            else
                EXPECT_EQ(sqlite(std::string("SELECT * FROM ") + c.pTarget + ";"), c.pRows);
            if (std::string(c.pTarget) == "picky")
                sqlite("DELETE FROM picky;");
        }
        catch (const orv::Exception& e)
        {
            ADD_FAILURE() << utf8(e.Message);
        }
    }
}

// A data access descriptor as a property set, as callers of the component hand it over.
class DescriptorSet final : public cppo::WeakImplHelper<com::tav::quor::beans::XPropertySet,
                                                        com::tav::quor::beans::XPropertySetInfo,
                                                        com::tav::quor::lang::XServiceInfo>
{
public:
    DescriptorSet(std::map<OUString, orv::Any> aValues, bool bDescriptor = true)
        : m_aValues(std::move(aValues)), m_bDescriptor(bDescriptor)
    {
    }
    orv::Reference<com::tav::quor::beans::XPropertySetInfo> getPropertySetInfo() override
    {
        return this;
    }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        m_aValues[rName] = rValue;
    }
    orv::Any getPropertyValue(const OUString& rName) override { return m_aValues.at(rName); }
    void addPropertyChangeListener(
        const OUString&,
        const orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&) override
    {
    }
    void removePropertyChangeListener(
        const OUString&,
        const orv::Reference<com::tav::quor::beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(
        const OUString&,
        const orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&) override
    {
    }
    void removeVetoableChangeListener(
        const OUString&,
        const orv::Reference<com::tav::quor::beans::XVetoableChangeListener>&) override
    {
    }
    orv::Sequence<com::tav::quor::beans::Property> getProperties() override { return {}; }
    com::tav::quor::beans::Property getPropertyByName(const OUString& rName) override
    {
        com::tav::quor::beans::Property aProperty;
        aProperty.Name = rName;
        return aProperty;
    }
    bool hasPropertyByName(const OUString& rName) override { return m_aValues.count(rName) != 0; }
    OUString getImplementationName() override { return u"test.DescriptorSet"; }
    bool supportsService(const OUString& rName) override
    {
        return m_bDescriptor && rName == u"com.tav.quor.qdb.DataAccessDescriptor";
    }
    orv::Sequence<OUString> getSupportedServiceNames() override { return {}; }

private:
    std::map<OUString, orv::Any> m_aValues;
    bool m_bDescriptor;
};

// Answers each question with the next scripted answer (approve or not); counts error reports.
class ScriptedHandler final : public cppo::WeakImplHelper<com::tav::quor::task::XInteractionHandler>
{
public:
    explicit ScriptedHandler(std::vector<bool> aAnswers) : m_aAnswers(std::move(aAnswers)) {}
    void handle(const orv::Reference<com::tav::quor::task::XInteractionRequest>& xRequest) override
    {
        qdbc::SQLException aError;
        EXPECT_TRUE(xRequest->getRequest() >>= aError) << "the request carries the SQL error";
        const auto aAnswers = xRequest->getContinuations();
        if (aAnswers.getLength() == 0)
        {
            aReports.push_back(utf8(aError.Message));
            return;
        }
        ASSERT_EQ(aAnswers.getLength(), 2);
        const orv::Reference<com::tav::quor::task::XInteractionApprove> xApprove(aAnswers[0],
                                                                                 orv::QUERY);
        const orv::Reference<com::tav::quor::task::XInteractionDisapprove> xDisapprove(aAnswers[1],
                                                                                       orv::QUERY);
        ASSERT_TRUE(xApprove.is() && xDisapprove.is()) << "approve first, disapprove second";
        ASSERT_LT(nAsked, m_aAnswers.size()) << "asked once too often";
        if (m_aAnswers[nAsked++])
            xApprove->select();
        else
            xDisapprove->select();
    }
    size_t nAsked = 0;
    std::vector<std::string> aReports;

private:
    std::vector<bool> m_aAnswers;
};

class CountingListener final
    : public cppo::WeakImplHelper<com::tav::quor::qdb::application::XCopyTableListener>
{
public:
    explicit CountingListener(sal_Int16 nDecision) : m_nDecision(nDecision) {}
    void beforeRowCopy(const com::tav::quor::qdb::application::CopyTableRowEvent& e) override
    {
        ++nBefore;
        EXPECT_TRUE(e.SourceData.is());
    }
    void afterRowCopy(const com::tav::quor::qdb::application::CopyTableRowEvent&) override
    {
        ++nAfter;
    }
    sal_Int16 rowCopyError(const com::tav::quor::qdb::application::CopyTableRowEvent& e) override
    {
        ++nErrors;
        EXPECT_TRUE(e.Error.hasValue());
        return m_nDecision;
    }
    void disposing(const com::tav::quor::lang::EventObject&) override {}
    int nBefore = 0, nAfter = 0, nErrors = 0;

private:
    sal_Int16 m_nDecision;
};

// The copy-table service made by its name from the module's registry: refused arguments with
// their positions, the defaults, operations it refuses, and copies whose refused rows the
// listeners decide on or pass to the interaction handler's question.
TEST_F(CopyTableTest, TheServiceIsAComponentOfTheModule)
{
    namespace application = com::tav::quor::qdb::application;
    dared::registerModuleComponents();
    const orv::Reference<com::tav::quor::lang::XSingleServiceFactory> xFactory(
        dared::OModuleRegistry::getComponentFactory(u"org.lumivex.comp.vov.CopyTableWizard",
                                                    s_xORB),
        orv::QUERY);
    ASSERT_TRUE(xFactory.is());
    const auto make = [&]
    {
        return orv::Reference<application::XCopyTableWizard>(xFactory->createInstance(),
                                                             orv::QUERY_THROW);
    };
    const auto source = [&](std::map<OUString, orv::Any> aMore = {})
    {
        aMore[u"ActiveConnection"] <<= m_xSqlite;
        aMore[u"Command"] <<= OUString(u"items");
        aMore[u"CommandType"] <<= sal_Int32(0);
        return orv::Any(orv::Reference<com::tav::quor::beans::XPropertySet>(
            new DescriptorSet(std::move(aMore))));
    };
    const orv::Any aDestination(orv::Reference<com::tav::quor::beans::XPropertySet>(
        new DescriptorSet({{u"ActiveConnection", orv::Any(m_xSqlite)}})));
    EXPECT_EQ(utf8(orv::Reference<com::tav::quor::lang::XServiceInfo>(make(), orv::QUERY_THROW)
                       ->getSupportedServiceNames()[0]),
              "com.tav.quor.qdb.application.CopyTableWizard");
    EXPECT_THROW(make()->getOperation(), application::NotInitializedException);

    struct Refused
    {
        std::vector<orv::Any> aArguments;
        sal_Int16 nPosition;
        const char* pMessagePart;
    };
    const orv::Any aNoDescriptor(orv::Reference<com::tav::quor::beans::XPropertySet>(
        new DescriptorSet({{u"ActiveConnection", orv::Any(m_xSqlite)}}, false)));
    const Refused aRefused[] = {
        {{source()}, 1, "source and a destination"},
        {{source(), aDestination, orv::Any(sal_Int32(3))}, 3, "interaction handler is invalid"},
        {{aNoDescriptor, aDestination}, 1, "no data access descriptor"},
        {{source(), aNoDescriptor}, 2, "no data access descriptor"},
        {{source({{u"Filter", orv::Any(OUString(u"id > 1"))}}), aDestination}, 1, "Filter"},
        {{source({{u"GroupBy", orv::Any(OUString(u"name"))},
                  {u"Order", orv::Any(OUString(u"id"))},
                  {u"HavingClause", orv::Any(OUString())}}),
          aDestination},
         1,
         "descriptor: Order."},
    };
    for (const Refused& r : aRefused)
    {
        SCOPED_TRACE(r.pMessagePart);
        const orv::Reference<com::tav::quor::lang::XInitialization> xInit(make(), orv::QUERY_THROW);
        try
        {
            xInit->initialize(
                orv::Sequence<orv::Any>(r.aArguments.data(), sal_Int32(r.aArguments.size())));
            ADD_FAILURE() << "accepted";
        }
        catch (const com::tav::quor::lang::IllegalArgumentException& e)
        {
            EXPECT_EQ(e.ArgumentPosition, r.nPosition);
            EXPECT_NE(utf8(e.Message).find(r.pMessagePart), std::string::npos) << utf8(e.Message);
        }
    }

    sqlite("CREATE TABLE basket (id INTEGER PRIMARY KEY, name VARCHAR(40) CHECK (name NOT IN "
           "('apple', 'pear')), price DOUBLE, born DATE);");
    struct Copy
    {
        sal_Int16 nDecision; // of the listener
        std::vector<bool> aAnswers;
        int nBefore, nAfter, nErrors;
        const char* pRows;
    };
    const Copy aCopies[] = {
        {application::CopyTableContinuation::CallNextHandler, {true, true}, 3, 1, 2, "3|O'Neil\n"},
        {application::CopyTableContinuation::CallNextHandler, {false}, 1, 0, 1, ""},
        {application::CopyTableContinuation::Proceed, {}, 3, 1, 2, "3|O'Neil\n"},
        {application::CopyTableContinuation::Cancel, {}, 1, 0, 1, ""},
    };
    for (const Copy& c : aCopies)
    {
        SCOPED_TRACE(testing::Message() << c.nDecision << " " << c.aAnswers.size());
        sqlite("DELETE FROM basket;");
        const orv::Reference<application::XCopyTableWizard> xWizard = make();
        const rtl::Reference<ScriptedHandler> xHandler = new ScriptedHandler(c.aAnswers);
        orv::Reference<com::tav::quor::lang::XInitialization>(xWizard, orv::QUERY_THROW)
            ->initialize({source(), aDestination,
                          orv::Any(orv::Reference<com::tav::quor::task::XInteractionHandler>(
                              xHandler.get()))});
        EXPECT_EQ(xWizard->getOperation(), application::CopyTableOperation::CopyDefinitionAndData);
        EXPECT_EQ(utf8(xWizard->getDestinationTableName()), "");
        EXPECT_FALSE(xWizard->hasPrimaryKeyRequest());
        EXPECT_THROW(xWizard->setOperation(5), com::tav::quor::lang::IllegalArgumentException);
        xWizard->setOperation(application::CopyTableOperation::AppendData);
        xWizard->setDestinationTableName(u"basket");
        const rtl::Reference<CountingListener> xListener = new CountingListener(c.nDecision);
        xWizard->addCopyTableListener(xListener.get());
        onWizard(
            [](OCopyTableWizard& r)
            {
                EXPECT_EQ(r.operationKind(), CopyOperation::APPEND_DATA);
                r.finishButton().Click();
            });
        EXPECT_EQ(xWizard->execute(), com::tav::quor::ui::dialogs::ExecutableDialogResults::OK);
        EXPECT_EQ(xListener->nBefore, c.nBefore);
        EXPECT_EQ(xListener->nAfter, c.nAfter);
        EXPECT_EQ(xListener->nErrors, c.nErrors);
        EXPECT_EQ(xHandler->nAsked, c.aAnswers.size());
        EXPECT_TRUE(xHandler->aReports.empty());
        EXPECT_EQ(sqlite("SELECT id, name FROM basket ORDER BY id;"), c.pRows);
        xWizard->removeCopyTableListener(xListener.get());
    }
}
// Enters the scripted value for every parameter asked for, or cancels when there is none; keeps
// the names it was asked and the errors reported to it.
class ParameterHandler final
    : public cppo::WeakImplHelper<com::tav::quor::task::XInteractionHandler>
{
public:
    explicit ParameterHandler(std::optional<OUString> aValue) : m_aValue(std::move(aValue)) {}
    void handle(const orv::Reference<com::tav::quor::task::XInteractionRequest>& xRequest) override
    {
        com::tav::quor::qdb::ParametersRequest aRequest;
        if (!(xRequest->getRequest() >>= aRequest))
        {
            qdbc::SQLException aError;
            xRequest->getRequest() >>= aError;
            aReports.push_back(utf8(aError.Message));
            return;
        }
        orv::Sequence<com::tav::quor::beans::PropertyValue> aValues;
        for (sal_Int32 i = 0; i < aRequest.Parameters->getCount(); ++i)
        {
            orv::Reference<com::tav::quor::beans::XPropertySet> xParameter;
            aRequest.Parameters->getByIndex(i) >>= xParameter;
            OUString aName;
            xParameter->getPropertyValue(u"Name") >>= aName;
            aAsked.push_back(utf8(aName));
            aValues.realloc(i + 1);
            aValues[i] = com::tav::quor::beans::PropertyValue(
                aName, 0, orv::Any(m_aValue.value_or(OUString())),
                com::tav::quor::beans::PropertyState_DIRECT_VALUE);
        }
        for (const auto& xAnswer : xRequest->getContinuations())
        {
            const orv::Reference<com::tav::quor::qdb::XInteractionSupplyParameters> xSupply(
                xAnswer, orv::QUERY);
            const orv::Reference<com::tav::quor::task::XInteractionAbort> xAbort(xAnswer,
                                                                                 orv::QUERY);
            if (xSupply.is() && m_aValue)
            {
                xSupply->setParameters(aValues);
                xSupply->select();
            }
            else if (xAbort.is() && !m_aValue)
                xAbort->select();
        }
    }
    std::vector<std::string> aAsked;
    std::vector<std::string> aReports;

private:
    std::optional<OUString> m_aValue;
};

// A stored query with parameters is copied with the values the interaction handler enters, a
// name used twice asked for once; cancelling the entry ends the run as cancelled, with no
// error shown and no table made.
TEST_F(CopyTableTest, QueryParametersAreAskedThroughTheHandler)
{
    namespace application = com::tav::quor::qdb::application;
    dared::registerModuleComponents();
    const orv::Reference<com::tav::quor::lang::XSingleServiceFactory> xFactory(
        dared::OModuleRegistry::getComponentFactory(u"org.lumivex.comp.vov.CopyTableWizard",
                                                    s_xORB),
        orv::QUERY);
    ASSERT_TRUE(xFactory.is());
    m_aSources.front()->setQuery(
        u"cheap", {u"SELECT id, name FROM items WHERE price < :most OR id > :most", true});
    struct Case
    {
        std::optional<OUString> aValue;
        sal_Int16 nResult;
        const char* pTables;
        const char* pRows;
    };
    const Case aCases[] = {
        {OUString(u"2"), com::tav::quor::ui::dialogs::ExecutableDialogResults::OK, "1\n",
         "1|apple\n3|O'Neil\n"},
        {std::nullopt, com::tav::quor::ui::dialogs::ExecutableDialogResults::CANCEL, "0\n", ""},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.aValue ? "entered" : "cancelled");
        sqlite("DROP TABLE IF EXISTS cheap_items;");
        const orv::Reference<application::XCopyTableWizard> xWizard(xFactory->createInstance(),
                                                                    orv::QUERY_THROW);
        const rtl::Reference<ParameterHandler> xHandler = new ParameterHandler(c.aValue);
        const orv::Any aSource(orv::Reference<com::tav::quor::beans::XPropertySet>(
            new DescriptorSet({{u"ActiveConnection", orv::Any(m_xSqlite)},
                               {u"Command", orv::Any(OUString(u"cheap"))},
                               {u"CommandType", orv::Any(sal_Int32(1))}})));
        const orv::Any aDestination(orv::Reference<com::tav::quor::beans::XPropertySet>(
            new DescriptorSet({{u"ActiveConnection", orv::Any(m_xSqlite)}})));
        orv::Reference<com::tav::quor::lang::XInitialization>(xWizard, orv::QUERY_THROW)
            ->initialize({aSource, aDestination,
                          orv::Any(orv::Reference<com::tav::quor::task::XInteractionHandler>(
                              xHandler.get()))});
        xWizard->setDestinationTableName(u"cheap_items");
        onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
        DialogScript::PushResult(RET_NO); // no key column
        EXPECT_EQ(xWizard->execute(), c.nResult);
        EXPECT_EQ(xHandler->aAsked, std::vector<std::string>{"most"});
        EXPECT_EQ(xHandler->aReports, std::vector<std::string>());
        EXPECT_EQ(sqlite("SELECT COUNT(*) FROM sqlite_master WHERE name = 'cheap_items';"),
                  c.pTables);
        if (*c.pTables == '1')
        {
            EXPECT_EQ(sqlite("SELECT id, name FROM cheap_items ORDER BY id;"), c.pRows);
        }
    }
}
// A server's stored query with a named parameter: the server is given a marker it takes, its
// columns are read before the value is known, and the rows copied are those of the value
// entered.
TEST_P(CopyToServerTest, AServersQueryWithAParameterIsCopiedWithTheValueEntered)
{
    const Server e = GetParam();
    dropOnServer(e, "stock");
    client(e, "CREATE TABLE stock (id INTEGER PRIMARY KEY, name VARCHAR(20))");
    client(e, "INSERT INTO stock VALUES (1, 'apple'), (2, 'pear'), (3, 'plum')");
    const orv::Reference<qdbc::XConnection> xServer = server(e);
    m_aSources.back()->setQuery(u"above", {u"SELECT id, name FROM stock WHERE id > :lowest", true});
    auto pService = service(xServer, u"above", m_xSqlite, 1);
    const rtl::Reference<ParameterHandler> xHandler = new ParameterHandler(OUString(u"1"));
    pService->setInteractionHandler(xHandler.get());
    pService->setDestinationTableName(u"above_copy");
    onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
    DialogScript::PushResult(RET_NO); // no key column
    EXPECT_EQ(pService->execute(nullptr), RET_OK);
    EXPECT_EQ(m_aShownErrors, std::vector<OUString>());
    EXPECT_EQ(xHandler->aAsked, std::vector<std::string>{"lowest"});
    EXPECT_EQ(sqlite("SELECT id, typeof(id), name FROM above_copy ORDER BY id;"),
              "2|integer|pear\n3|integer|plum\n");
}
// A length typed on the types page is bounded by what the column's type holds; an entry
// required there makes the column NOT NULL.
TEST_F(CopyTableTest, ALengthTypedIsBoundedByTheType)
{
    auto pService = service(m_xSqlite, u"items", m_xSqlite);
    pService->setDestinationTableName(u"bounded");
    sal_Int32 nBound = 0;
    onWizard(
        [&nBound](OCopyTableWizard& r)
        {
            r.nextButton().Click();
            dynamic_cast<dared::OWizColumnSelect*>(r.page(r.currentPage()))->moveAllRight().Click();
            r.nextButton().Click();
            auto& rTypes = *dynamic_cast<dared::OWizTypeSelect*>(r.page(r.currentPage()));
            clickEntry(rTypes.columnList(), 1); // name
            const auto& rIndex = r.destinationTypeIndex();
            ASSERT_LT(rTypes.typeList().GetSelectEntryPos(), rIndex.size());
            nBound = rIndex[rTypes.typeList().GetSelectEntryPos()]->second->nPrecision;
            ASSERT_GT(nBound, 0);
            auto row = [&rTypes](sal_uInt16 n) { return rTypes.editor().GetRowControl(n); };
            ASSERT_NE(row(dared::FIELD_ROW_LENGTH), nullptr);
            row(dared::FIELD_ROW_LENGTH)->SetText(OUString::number(sal_Int64(nBound) + 10));
            clickEntry(rTypes.columnList(), 0);
            clickEntry(rTypes.columnList(), 1);
            ASSERT_NE(row(dared::FIELD_ROW_LENGTH), nullptr);
            EXPECT_EQ(row(dared::FIELD_ROW_LENGTH)->GetText().toInt32(), nBound);
            // Text has no decimal places; an entry can be required of it.
            EXPECT_EQ(row(dared::FIELD_ROW_SCALE), nullptr);
            auto* pRequired = dynamic_cast<ListBox*>(row(dared::FIELD_ROW_REQUIRED));
            ASSERT_NE(pRequired, nullptr);
            EXPECT_EQ(utf8(pRequired->GetSelectEntry()), "No");
            pRequired->SelectEntry(u"Yes");
            pRequired->Select();
            r.finishButton().Click();
        });
    EXPECT_EQ(pService->execute(nullptr), RET_OK);
    EXPECT_EQ(m_aShownErrors, std::vector<OUString>());
    EXPECT_EQ(sqlite("SELECT type, \"notnull\" FROM pragma_table_info('bounded') WHERE name = "
                     "'name';"),
              "varchar(" + std::to_string(nBound) + ")|1\n");
    EXPECT_EQ(sqlite("SELECT \"notnull\" FROM pragma_table_info('bounded') WHERE name = "
                     "'price';"),
              "0\n");
}
// The wizard's types page, reached with every column of the source.
dared::OWizTypeSelect& typesPageOfAllColumns(OCopyTableWizard& r)
{
    r.nextButton().Click();
    dynamic_cast<dared::OWizColumnSelect*>(r.page(r.currentPage()))->moveAllRight().Click();
    r.nextButton().Click();
    return *dynamic_cast<dared::OWizTypeSelect*>(r.page(r.currentPage()));
}

// The types page edits a column with the table designer's property editor: each type shows the
// rows it has, never a default value, a format or an automatic value (the wizard makes none); a
// Yes/No type offers its default, which the column takes.
TEST_F(CopyTableTest, TheTypesPageEditsAColumnWithTheRowsOfItsType)
{
    auto pService = service(m_xSqlite, u"items", m_xSqlite);
    pService->setDestinationTableName(u"edited");
    onWizard(
        [](OCopyTableWizard& r)
        {
            dared::OWizTypeSelect& rTypes = typesPageOfAllColumns(r);
            auto rowsShown = [&rTypes]
            {
                std::string aRows;
                for (sal_uInt16 n = 0; n < dared::FIELD_ROW_COUNT; ++n)
                    aRows += rTypes.editor().GetRowControl(n) ? "1" : "0";
                return aRows;
            };
            // Rows in the order of their numbers: default, required, length, numeric type,
            // precision, decimal places, format, automatic value, Yes/No default, name, type,
            // statement.
            const struct
            {
                const char* what;
                sal_Int32 nType; // the type chosen for the column; 0 keeps its own
                const char* pRows;
            } aCases[] = {
                {"text", 0, "011000000110"},
                {"a whole number", qdbc::DataType::INTEGER, "010010000110"},
                // SQLite's time stamps keep fractions of a second.
                {"a time stamp", qdbc::DataType::TIMESTAMP, "010001000110"},
                {"Yes/No", qdbc::DataType::BIT, "010010001110"},
            };
            const auto& rIndex = r.destinationTypeIndex();
            for (const auto& c : aCases)
            {
                SCOPED_TRACE(c.what);
                clickEntry(rTypes.columnList(), 1); // name
                if (c.nType)
                {
                    const auto it =
                        std::find_if(rIndex.begin(), rIndex.end(),
                                     [&c](const auto& p) { return p->second->nType == c.nType; });
                    ASSERT_NE(it, rIndex.end()) << "the destination has no such type";
                    rTypes.typeList().SelectEntryPos(sal_uInt16(it - rIndex.begin()));
                    rTypes.typeList().Select();
                    EXPECT_EQ(r.destinationColumns().aOrder[1]->GetTypeName(),
                              (*it)->second->aTypeName);
                }
                EXPECT_EQ(rowsShown(), c.pRows);
            }
            // The key column is required anyway: no row asks.
            clickEntry(rTypes.columnList(), 0);
            EXPECT_EQ(rTypes.editor().GetRowControl(dared::FIELD_ROW_REQUIRED), nullptr);

            // The Yes/No default of a column that may be empty: none, Yes or No.
            clickEntry(rTypes.columnList(), 1);
            auto* pDefault = dynamic_cast<ListBox*>(
                rTypes.editor().GetRowControl(dared::FIELD_ROW_BOOL_DEFAULT));
            ASSERT_NE(pDefault, nullptr);
            ASSERT_EQ(pDefault->GetEntryCount(), 3);
            EXPECT_EQ(utf8(pDefault->GetEntry(1)), "Yes");
            EXPECT_EQ(utf8(pDefault->GetEntry(2)), "No");
            pDefault->SelectEntryPos(1);
            pDefault->Select();
            clickEntry(rTypes.columnList(), 2); // the column shown before takes what it shows
            OUString aDefault;
            EXPECT_TRUE(r.destinationColumns().aOrder[1]->GetControlDefault() >>= aDefault);
            EXPECT_EQ(utf8(aDefault), "1");
            r.cancelButton().Click();
        });
    EXPECT_EQ(pService->execute(nullptr), RET_CANCEL);
}

// On the types page the list's context menu turns the key of the selected columns over and
// takes it from the others: id (the source's key) alone, then id and name together, make a key
// of both; id and name at once give name alone.
TEST_F(CopyTableTest, SelectedColumnsBecomeTheKeyByTheListsMenu)
{
    struct Case
    {
        std::vector<std::vector<sal_uInt16>> aSelections; // one menu each
        bool bIdShownAsKey;
        const char* pKeys;
    };
    const Case aCases[] = {{{{0}, {0, 1}}, true, "id|1\nname|2\n"}, {{{0, 1}}, false, "name|1\n"}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pKeys);
        sqlite("DROP TABLE IF EXISTS keyed;");
        auto pService = service(m_xSqlite, u"items", m_xSqlite);
        pService->setDestinationTableName(u"keyed");
        std::vector<std::vector<sal_uInt16>> aOffered;
        PopupMenu::SetScript(
            [&aOffered](PopupMenu& rMenu)
            {
                aOffered.emplace_back();
                for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                    aOffered.back().push_back(rMenu.GetItemId(i));
                return dared::OWizTypeSelectList::MENU_PRIMARY_KEY;
            });
        onWizard(
            [&c](OCopyTableWizard& r)
            {
                r.nextButton().Click();
                dynamic_cast<dared::OWizColumnSelect*>(r.page(r.currentPage()))
                    ->moveAllRight()
                    .Click();
                r.nextButton().Click();
                auto& rTypes = *dynamic_cast<dared::OWizTypeSelect*>(r.page(r.currentPage()));
                ListBox& rList = rTypes.columnList();
                for (const std::vector<sal_uInt16>& rSelection : c.aSelections)
                {
                    // A click on the first, Ctrl+clicks on the others.
                    clickEntry(rList, rSelection.front());
                    for (size_t i = 1; i < rSelection.size(); ++i)
                        rList.SelectEntryPos(rSelection[i]);
                    rList.Select();
                    // The right press of the menu leaves the selection as it is.
                    rList.MouseButtonDown(
                        MouseEvent(Point(5, 5), 1, MOUSE_SIMPLECLICK, MOUSE_RIGHT));
                    EXPECT_EQ(rList.GetSelectEntryCount(), rSelection.size());
                    rList.Command(CommandEvent(Point(5, 5), COMMAND_CONTEXTMENU, true));
                }
                EXPECT_EQ(rTypes.keyCheck().IsChecked(), c.bIdShownAsKey)
                    << "the key box follows the shown column";
                r.finishButton().Click();
            });
        EXPECT_EQ(pService->execute(nullptr), RET_OK);
        PopupMenu::ResetScript();
        EXPECT_EQ(aOffered,
                  std::vector<std::vector<sal_uInt16>>(
                      c.aSelections.size(),
                      std::vector<sal_uInt16>{dared::OWizTypeSelectList::MENU_PRIMARY_KEY}));
        EXPECT_EQ(m_aShownErrors, std::vector<OUString>());
        EXPECT_EQ(
            sqlite("SELECT name, pk FROM pragma_table_info('keyed') WHERE pk > 0 ORDER BY pk;"),
            c.pKeys);
    }
}

// Decimal places typed for a column made DECIMAL on the types page arrive on the server.
TEST_P(CopyToServerTest, DecimalPlacesTypedArriveOnTheServer)
{
    const Server e = GetParam();
    dropOnServer(e, "priced");
    auto pService = service(m_xSqlite, u"items", server(e));
    pService->setDestinationTableName(u"priced");
    onWizard(
        [e](OCopyTableWizard& r)
        {
            r.nextButton().Click();
            dynamic_cast<dared::OWizColumnSelect*>(r.page(r.currentPage()))->moveAllRight().Click();
            r.nextButton().Click();
            auto& rTypes = *dynamic_cast<dared::OWizTypeSelect*>(r.page(r.currentPage()));
            clickEntry(rTypes.columnList(), 2); // price
            const auto& rIndex = r.destinationTypeIndex();
            const auto it = std::find_if(rIndex.begin(), rIndex.end(),
                                         [e](const auto& p)
                                         {
                                             return p->second->aTypeName.equalsIgnoreAsciiCase(
                                                 e == Server::MARIADB ? u"DECIMAL" : u"numeric");
                                         });
            ASSERT_NE(it, rIndex.end());
            rTypes.typeList().SelectEntryPos(sal_uInt16(it - rIndex.begin()));
            rTypes.typeList().Select();
            // A decimal type has a precision and decimal places.
            Window* pPrecision = rTypes.editor().GetRowControl(dared::FIELD_ROW_PRECISION);
            Window* pScale = rTypes.editor().GetRowControl(dared::FIELD_ROW_SCALE);
            ASSERT_TRUE(pPrecision && pScale);
            pPrecision->SetText(u"8");
            pScale->SetText(u"3");
            r.finishButton().Click();
        });
    EXPECT_EQ(pService->execute(nullptr), RET_OK);
    EXPECT_EQ(m_aShownErrors, std::vector<OUString>());
    const Strings aColumns = columnsOf(e, "priced");
    ASSERT_EQ(aColumns.size(), 4u);
    EXPECT_EQ(aColumns[2], e == Server::MARIADB ? "price decimal(8,3) " : "price numeric ");
    if (e == Server::POSTGRESQL)
    {
        EXPECT_EQ(client(e, "SELECT numeric_precision, numeric_scale FROM "
                            "information_schema.columns WHERE table_name = 'priced' AND "
                            "column_name = 'price'"),
                  "8|3\n");
    }
}
// A server's table and a query over it, copied into SQLite: the whole numbers stay whole
// numbers there, the texts keep their length, as sqlite3 reads the new table's columns and
// values.
TEST_P(CopyToServerTest, AServersIntegersStayIntegersInSqlite)
{
    const Server e = GetParam();
    dropOnServer(e, "counted");
    client(e, "CREATE TABLE counted (id INTEGER PRIMARY KEY, name VARCHAR(20), n SMALLINT)");
    client(e, "INSERT INTO counted VALUES (1, 'apple', 7), (2, 'pear', -3)");
    const orv::Reference<qdbc::XConnection> xServer = server(e);
    m_aSources.back()->setQuery(u"all_counted", {u"SELECT id, name, n FROM counted", true});
    struct Case
    {
        const char16_t* pSource;
        sal_Int32 nCommandType;
    };
    for (const Case& c : {Case{u"counted", 0}, Case{u"all_counted", 1}})
    {
        SCOPED_TRACE(utf8(c.pSource));
        sqlite("DROP TABLE IF EXISTS counted_copy;");
        auto pService = service(xServer, c.pSource, m_xSqlite, c.nCommandType);
        pService->setDestinationTableName(u"counted_copy");
        onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
        if (c.nCommandType == 1)
            DialogScript::PushResult(RET_NO); // no key column
        EXPECT_EQ(pService->execute(nullptr), RET_OK);
        EXPECT_EQ(m_aShownErrors, std::vector<OUString>());
        EXPECT_EQ(sqlite("SELECT name, lower(type) FROM pragma_table_info('counted_copy') ORDER "
                         "BY cid;"),
                  "id|integer\nname|varchar(20)\nn|smallint\n");
        EXPECT_EQ(sqlite("SELECT id, typeof(id), name, n, typeof(n) FROM counted_copy ORDER BY "
                         "id;"),
                  "1|integer|apple|7|integer\n2|integer|pear|-3|integer\n");
    }
}
// A source named by its connection URL and settings alone: the service opens the connection
// through the driver manager and copies the server's rows.
TEST_P(CopyToServerTest, ASourceNamedByItsUrlIsConnectedToAndCopied)
{
    namespace application = com::tav::quor::qdb::application;
    const Server e = GetParam();
    dropOnServer(e, "by_url");
    client(e, "CREATE TABLE by_url (id INTEGER PRIMARY KEY, name VARCHAR(20))");
    client(e, "INSERT INTO by_url VALUES (1, 'apple'), (2, 'pear')");
    sqlite("DROP TABLE IF EXISTS by_url;");
    dared::registerModuleComponents();
    const orv::Reference<com::tav::quor::lang::XSingleServiceFactory> xFactory(
        dared::OModuleRegistry::getComponentFactory(u"org.lumivex.comp.vov.CopyTableWizard",
                                                    s_xORB),
        orv::QUERY);
    ASSERT_TRUE(xFactory.is());
    const orv::Reference<application::XCopyTableWizard> xWizard(xFactory->createInstance(),
                                                                orv::QUERY_THROW);
    const orv::Sequence<com::tav::quor::beans::PropertyValue> aLogin{
        com::tav::quor::beans::PropertyValue(u"user", 0, orv::Any(ou(odbctest::testUser())),
                                             com::tav::quor::beans::PropertyState_DIRECT_VALUE),
        com::tav::quor::beans::PropertyValue(u"password", 0, orv::Any(ou(odbctest::testPassword())),
                                             com::tav::quor::beans::PropertyState_DIRECT_VALUE)};
    const orv::Any aSource(orv::Reference<com::tav::quor::beans::XPropertySet>(new DescriptorSet(
        {{u"ConnectionResource",
          orv::Any(OUString(e == Server::MARIADB ? u"qdbc:odbc:qmaria" : u"qdbc:odbc:qpg"))},
         {u"ConnectionInfo", orv::Any(aLogin)},
         {u"Command", orv::Any(OUString(u"by_url"))},
         {u"CommandType", orv::Any(sal_Int32(0))}})));
    const orv::Any aDestination(orv::Reference<com::tav::quor::beans::XPropertySet>(
        new DescriptorSet({{u"ActiveConnection", orv::Any(m_xSqlite)}})));
    const rtl::Reference<ParameterHandler> xHandler = new ParameterHandler(std::nullopt);
    orv::Reference<com::tav::quor::lang::XInitialization>(xWizard, orv::QUERY_THROW)
        ->initialize(
            {aSource, aDestination,
             orv::Any(orv::Reference<com::tav::quor::task::XInteractionHandler>(xHandler.get()))});
    onWizard([](OCopyTableWizard& r) { r.finishButton().Click(); });
    EXPECT_EQ(xWizard->execute(), com::tav::quor::ui::dialogs::ExecutableDialogResults::OK);
    EXPECT_EQ(xHandler->aReports, std::vector<std::string>());
    EXPECT_EQ(sqlite("SELECT id, name FROM by_url ORDER BY id;"), "1|apple\n2|pear\n");
}
} // namespace copytabletest
} // namespace
