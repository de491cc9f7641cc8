// Tables copied by the copy-table wizard and service from a document's embedded HSQLDB
// database (Debian's HSQLDB 1.8 through the JDBC bridge) into SQLite through ODBC: a type the
// destination has under another name, with a smaller largest size or as a wider type is taken
// without a word; a column no type holds as it is is said with the type chosen, and the table
// is made with all its columns. sqlite3 reads the tables back.
#include <copytable/copytableservice.hxx>
#include <copytable/copytablewizard.hxx>
#include <dlg/directsql.hxx>
#include <dlg/sqlmessage.hxx>

#include "dbfrontoffice.hxx"
#include "runcommand.hxx"

#include <dataaccess/databasedocument.hxx>
#include <dataaccess/datasource.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <javaprobe/javaprobe.h>
#include <shapekit/dbaexchange.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/ui/dialogs/XExecutableDialog.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
using dared::OCopyTableWizard;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;
using Strings = std::vector<std::string>;

class EmbeddedToSqliteCopy : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        for (const char* p : {HSQLDB_BASE_DIR "/program/classes/hsqldb.jar",
                              HSQLDB_BASE_DIR "/program/classes/qdbc_hsqldb.jar", HSQLDB_STOCK_JAR})
            if (!std::filesystem::exists(p))
            {
                s_sError = std::string(p) +
                           " is missing (install libhsqldb1.8.0-java and build hsqlnative)";
                return;
            }
        ::setenv("QUOR_JAVA_CLASSPATH", HSQLDB_STOCK_JAR, 1);
        jfw_setEnabled(true);
        startOffice("embeddedcopy", DATAACCESS_DEFAULTS_QCD,
                    {u"libodbcdrv.so", u"libjdbcdrv.so", u"libhsqlnative.so", u"libproxymaker.so",
                     u"libdbfront.so"});
        if (!s_xContext.is() || useSqliteOdbc().empty())
            return;
        s_sDb = s_pDir->file("copies.db");
        addSqliteSource("qcopies", s_sDb);
    }

    void SetUp() override
    {
        ASSERT_EQ(s_sError, "");
        ASSERT_TRUE(s_xContext.is());
        Application::ImplResetForTest();
        DialogScript::Reset();
        ModalScript::Reset();
        std::filesystem::remove(s_sDb);
        sqlite("CREATE TABLE other (x INTEGER);");
        dataaccess::DataSourceSettings aEmbedded;
        aEmbedded.URL = dataaccess::ODatabaseDocument::EMBEDDED_HSQLDB_URL;
        m_xDocument = dataaccess::ODatabaseDocument::createNew(
            s_xContext, quortest::fileUrlOf(s_pDir->file("source.odb")), aEmbedded);
        m_xSource = m_xDocument->getDataSource()->connect();
        dataaccess::DataSourceSettings aSqlite;
        aSqlite.URL = u"qdbc:odbc:qcopies";
        m_xSqliteSource = new dataaccess::ODataSource(s_xContext, aSqlite);
        m_xDestination = m_xSqliteSource->getConnection(OUString(), OUString());
    }

    void TearDown() override
    {
        for (const auto& x : {m_xSource, m_xDestination})
            if (x.is())
                x->close();
        if (m_xDocument.is())
            m_xDocument->close();
        DialogScript::Reset();
        ModalScript::Reset();
    }

    static std::string sqlite(const std::string& rSql)
    {
        std::string aOut;
        EXPECT_EQ(quortest::run({"/usr/bin/sqlite3", s_sDb, rSql}, &aOut), 0)
            << "install sqlite3: " << aOut;
        return aOut;
    }

    void embedded(const std::string& rSql) { m_xSource->createStatement()->execute(ou(rSql)); }

    /** Copies the embedded table into SQLite: Finish on the wizard's first page and, when the
        wizard stays on its types page, m_aOnTypesPage and Finish there. The titles of the
        dialogs shown after the wizard's; their messages go to m_aMessages. */
    std::vector<OUString> copy(const OUString& rTable)
    {
        auto pService = std::make_unique<dared::CopyTableService>(s_xORB);
        qvx::ODataAccessDescriptor aSource, aDest;
        aSource[qvx::DataAccessDescriptorProperty::Connection] <<= m_xSource;
        aSource[qvx::DataAccessDescriptorProperty::Command] <<= rTable;
        aSource[qvx::DataAccessDescriptorProperty::CommandType] <<= sal_Int32(0);
        aDest[qvx::DataAccessDescriptorProperty::Connection] <<= m_xDestination;
        pService->initialize(aSource, aDest);
        std::vector<OUString> aErrors;
        pService->setErrorDisplay([&aErrors](const dbtools::SQLExceptionInfo& r)
                                  { aErrors.push_back(r.getException()->Message); });
        DialogScript::Push(
            [this](Dialog& r)
            {
                auto& rWizard = dynamic_cast<OCopyTableWizard&>(r);
                rWizard.finishButton().Click();
                if (!rWizard.IsInExecute())
                    return;
                if (m_aOnTypesPage)
                    m_aOnTypesPage(rWizard);
                rWizard.finishButton().Click();
            });
        // A message box, when one comes, is read and confirmed.
        DialogScript::Push(
            [this](Dialog& r)
            {
                m_aMessages.push_back(
                    dynamic_cast<dared::OSQLMessageBox&>(r).secondaryText().GetText());
                r.EndDialog(RET_OK);
            });
        EXPECT_EQ(pService->execute(nullptr), RET_OK);
        EXPECT_EQ(aErrors, std::vector<OUString>());
        std::vector<OUString> aShown = DialogScript::GetShown();
        if (!aShown.empty())
            aShown.erase(aShown.begin());
        // The message box's action is left over when none came.
        DialogScript::Reset();
        return aShown;
    }

    static inline std::string s_sError;
    static inline std::string s_sDb;
    rtl::Reference<dataaccess::ODatabaseDocument> m_xDocument;
    rtl::Reference<dataaccess::ODataSource> m_xSqliteSource;
    orv::Reference<qdbc::XConnection> m_xSource;
    orv::Reference<qdbc::XConnection> m_xDestination;
    std::function<void(OCopyTableWizard&)> m_aOnTypesPage;
    std::vector<OUString> m_aMessages;
};

// Every column has a type SQLite holds it in: under another name (VARCHAR_IGNORECASE), with a
// smaller largest size than HSQLDB's (a VARCHAR of at most 255 for a VARCHAR(40)), or as the
// next wider type (a VARCHAR(1000) as text). The table is made at once, with no message.
TEST_F(EmbeddedToSqliteCopy, TypesTheDestinationHoldsAreTakenWithoutAWord)
{
    embedded("CREATE TABLE \"Stock\" (\"ID\" INTEGER PRIMARY KEY, \"NAME\" VARCHAR(40), "
             "\"NOTE\" VARCHAR_IGNORECASE(20), \"LONG\" VARCHAR(1000), \"CODE\" CHAR(3), "
             "\"SEEN\" DATE, \"AT\" TIMESTAMP, \"N\" TINYINT, \"D\" DOUBLE)");
    embedded("INSERT INTO \"Stock\" VALUES (1, 'Grüße ''quoted''', 'Mixed', 'long text', 'abc', "
             "'2024-02-29', '2024-02-29 10:11:12', 7, 1.5)");
    embedded("INSERT INTO \"Stock\" VALUES (2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    EXPECT_EQ(copy(u"Stock"), std::vector<OUString>());
    EXPECT_EQ(m_aMessages, std::vector<OUString>());
    EXPECT_EQ(sqlite("SELECT name, type, pk FROM pragma_table_info('Stock');"),
              "ID|INTEGER|1\nNAME|varchar(40)|0\nNOTE|varchar(20)|0\nLONG|text(1000)|0\n"
              "CODE|char(3)|0\nSEEN|date|0\nAT|timestamp|0\nN|tinyint|0\nD|double|0\n");
    EXPECT_EQ(sqlite("SELECT * FROM \"Stock\" ORDER BY \"ID\";"),
              "1|Grüße 'quoted'|Mixed|long text|abc|2024-02-29|2024-02-29 10:11:12.000|7|1.5\n"
              "2||||||||\n");
}

// A column no SQLite type holds as it is (a DECIMAL, which SQLite's driver has only as a
// double): the message names it and the type chosen, the types page shows every column, and
// Finish there makes the whole table, the columns after that one too, with every row.
TEST_F(EmbeddedToSqliteCopy, AColumnNoTypeHoldsIsSaidAndEveryColumnIsMade)
{
    embedded("CREATE TABLE \"Price\" (\"ID\" INTEGER PRIMARY KEY, \"COST\" DECIMAL(10,2), "
             "\"NAME\" VARCHAR(20), \"SEEN\" DATE)");
    embedded("INSERT INTO \"Price\" VALUES (1, 12.50, 'pear', '2021-12-31')");
    embedded("INSERT INTO \"Price\" VALUES (2, -0.25, 'fig', NULL)");
    Strings aOnTypesPage;
    m_aOnTypesPage = [&aOnTypesPage](OCopyTableWizard& r)
    {
        EXPECT_EQ(r.currentPage(), OCopyTableWizard::PAGE_TYPES);
        for (const auto* p : r.destinationColumns().aOrder)
            aOnTypesPage.push_back(utf8(p->GetName()) + " " + utf8(p->GetTypeInfo()->aTypeName));
    };
    EXPECT_EQ(copy(u"Price"), std::vector<OUString>{u"Quor Base"});
    EXPECT_EQ(aOnTypesPage, (Strings{"ID integer", "COST double", "NAME varchar", "SEEN date"}));
    ASSERT_EQ(m_aMessages.size(), 1u);
    EXPECT_EQ(utf8(m_aMessages[0]),
              "The destination database has no type that holds the column \"COST\" as it is; the "
              "closest one, double, was chosen. Check it among the column types.");
    EXPECT_EQ(sqlite("SELECT name, type FROM pragma_table_info('Price');"),
              "ID|INTEGER\nCOST|double\nNAME|varchar(20)\nSEEN|date\n");
    EXPECT_EQ(sqlite("SELECT * FROM \"Price\" ORDER BY \"ID\";"),
              "1|12.5|pear|2021-12-31\n2|-0.25|fig|\n");
}

} // namespace

// The SQL dialog service opened by a data source's name, with nothing else holding its document:
// the document stays open while the dialog runs, so the statements reach its embedded database.
TEST_F(EmbeddedToSqliteCopy, TheSqlDialogByNameKeepsTheDocumentItOpened)
{
    embedded("CREATE TABLE \"Note\" (\"ID\" INTEGER)");
    m_xSource->close();
    m_xSource.clear();
    m_xDocument->store();
    m_xDocument->close();
    m_xDocument.clear();
    const OUString aURL = quortest::fileUrlOf(s_pDir->file("source.odb"));
    dataaccess::ODatabaseContext aContext(s_xContext);
    aContext.registerDatabaseLocation(u"embeddedsql", aURL);
    const orv::Any aArgs[] = {
        orv::Any(beans::PropertyValue(u"InitialSelection", 0, orv::Any(OUString(u"embeddedsql")),
                                      beans::PropertyState_DIRECT_VALUE))};
    const orv::Reference<com::tav::quor::ui::dialogs::XExecutableDialog> xDialog(
        orv::Reference<lang::XMultiServiceFactory>(s_xContext->getServiceManager(),
                                                   orv::QUERY_THROW)
            ->createInstanceWithArguments(u"org.lumivex.comp.vov.DirectSqlDialog",
                                          orv::Sequence<orv::Any>(aArgs, 1)),
        orv::QUERY);
    ASSERT_TRUE(xDialog.is());
    std::string aLog;
    DialogScript::Push(
        [&aLog](Dialog& rShown)
        {
            auto& rDialog = dynamic_cast<dared::DirectSQLDialog&>(rShown);
            MultiLineEdit& rEdit = rDialog.statementEdit();
            rEdit.SetText(u"INSERT INTO \"Note\" VALUES (7)");
            rEdit.Modify();
            rDialog.executeButton().Click();
            aLog = utf8(rDialog.statusOutput().GetText());
            rDialog.closeButton().Click();
        });
    EXPECT_EQ(xDialog->execute(), RET_OK);
    aContext.revokeDatabaseLocation(u"embeddedsql");
    EXPECT_EQ(aLog, "1: Command successfully executed.\n\n");
}
