// A database document with an embedded HSQLDB database: the engine (Debian's HSQLDB 1.8 through
// the JDBC bridge) keeps its files in the document's "database" storage; the rows survive
// storing, closing and loading the document by its registered name. A save stores the engine's
// checkpoint, so that the package's log holds no rows and does not grow from save to save;
// a save leaves another connection's open transaction open and stores none of its rows;
// unzip reads what the package holds.
#include <dataaccess/databasedocument.hxx>
#include <dataaccess/rowset.hxx>
#include <storagekit/zipstorage.hxx>

#include <javaprobe/javaprobe.h>
#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdb/application/XTableUIProvider.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/util/XModifiable.hxx>

#include <gtest/gtest.h>

#include "embeddedoffice.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <cstdlib>
#include <filesystem>

namespace
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace embed = com::tav::quor::embed;
using dataaccess::CommandType;
using dataaccess::DataSourceSettings;
using dataaccess::ODatabaseContext;
using dataaccess::ODatabaseDocument;

using embeddedtest::utf8;

/** An office with the embedded database's driver, Java enabled, a configuration of its own. */
class EmbeddedDatabaseDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* p : {HSQLDB_BASE_DIR "/program/classes/hsqldb.jar",
                              HSQLDB_BASE_DIR "/program/classes/qdbc_hsqldb.jar"})
            ASSERT_TRUE(std::filesystem::exists(p))
                << p << " is missing (install libhsqldb1.8.0-java and build hsqlnative)";
        jfw_setEnabled(true);
        std::filesystem::create_directories(m_aDir.path() / "config" / "defaults");
        std::filesystem::copy_file(DATAACCESS_DEFAULTS_QCD,
                                   m_aDir.path() / "config" / "defaults" /
                                       "org.lumivex.Office.DataAccess.qcd");
        office::OfficeSetup setup;
        for (const char16_t* p : {u"libjdbcdrv.so", u"libhsqlnative.so", u"libproxymaker.so"})
            setup.components.push_back(rtl::OUString(p));
        setup.configuration = rtl::OUString::fromUtf8(m_aDir.file("config"));
        m_xContext = office::createOfficeContext(setup);
    }
    void TearDown() override
    {
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    }

    /** An element of the package as unzip reads it; empty when it has none. */
    std::string element(const std::string& rDocument, const std::string& rName)
    {
        std::string aList;
        EXPECT_EQ(quortest::run({"/usr/bin/unzip", "-Z1", rDocument}, &aList), 0)
            << "install unzip: " << aList;
        if (("\n" + aList).find("\n" + rName + "\n") == std::string::npos)
            return std::string();
        std::string aText;
        EXPECT_EQ(quortest::run({"/usr/bin/unzip", "-p", rDocument, rName}, &aText), 0);
        return aText;
    }

    static void execute(const orv::Reference<qdbc::XConnection>& xConnection,
                        const rtl::OUString& rSql)
    {
        xConnection->createStatement()->execute(rSql);
    }

    quortest::TempDir m_aDir{"dbembedded"};
    orv::Reference<orv::XComponentContext> m_xContext;
};

constexpr char16_t CREATE_STOCK[] =
    u"CREATE TABLE \"Stock\" (\"ID\" INTEGER PRIMARY KEY, \"NAME\" VARCHAR(40))";
constexpr char16_t ALL_STOCK[] = u"SELECT \"ID\", \"NAME\" FROM \"Stock\" ORDER BY \"ID\"";

rtl::OUString insertStock(int nId)
{
    return u"INSERT INTO \"Stock\" VALUES (" + rtl::OUString::number(nId) + u", 'row " +
           rtl::OUString::number(nId) + u"')";
}

std::string stockRows(int nCount)
{
    std::string s;
    for (int i = 1; i <= nCount; ++i)
        s += std::to_string(i) + "|row " + std::to_string(i) + "\n";
    return s;
}

TEST_F(EmbeddedDatabaseDocument, KeepsTheEnginesRowsInTheDocument)
{
    const orv::Reference<orv::XComponentContext>& xContext = m_xContext;
    quortest::TempDir& aDir = m_aDir;
    const rtl::OUString url = aDir.url() + u"/stock.odb";

    {
        DataSourceSettings aSettings;
        aSettings.URL = ODatabaseDocument::EMBEDDED_HSQLDB_URL;
        auto xDocument = ODatabaseDocument::createNew(xContext, url, aSettings);
        xDocument->getDataSource()->setQuery(
            u"dear", {u"SELECT \"ID\", \"NAME\" FROM \"Stock\" WHERE \"PRICE\" > ?", true});
        orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
        for (const char16_t* pSql :
             {u"CREATE TABLE \"Stock\" (\"ID\" INTEGER PRIMARY KEY, \"NAME\" VARCHAR(40), "
              u"\"PRICE\" INTEGER)",
              u"INSERT INTO \"Stock\" VALUES (1, 'Grüße ''quoted''', 12)",
              u"INSERT INTO \"Stock\" VALUES (2, 'cheap', 1)",
              u"INSERT INTO \"Stock\" VALUES (3, '雪', 40)"})
            xConnection->createStatement()->execute(pSql);
        xDocument->store();
        xConnection->close();
        xDocument->store();
        xDocument->close();
        ODatabaseContext(xContext).registerDatabaseLocation(u"Stock", url);
    }

    const std::string doc = aDir.file("stock.odb");
    EXPECT_EQ(quortest::run({"/usr/bin/unzip", "-tq", doc}), 0);
    std::string entries;
    ASSERT_EQ(quortest::run({"/usr/bin/unzip", "-Z1", doc}, &entries), 0);
    EXPECT_NE(entries.find("database/script"), std::string::npos) << entries;
    EXPECT_NE(entries.find("database/properties"), std::string::npos) << entries;

    {
        ODatabaseContext aContext(xContext);
        rtl::Reference<dataaccess::ORowSet> xRowSet = new dataaccess::ORowSet;
        xRowSet->setDataSource(aContext.getByName(u"Stock"));
        xRowSet->setCommand(u"dear", CommandType::QUERY);
        xRowSet->setOrder(u"\"ID\"");
        xRowSet->setParameter(1, orv::Any(sal_Int32(10)));
        xRowSet->execute();
        std::string rows;
        while (xRowSet->next())
            rows += utf8(xRowSet->getString(1)) + "|" + utf8(xRowSet->getString(2)) + "\n";
        EXPECT_EQ(rows, "1|Grüße 'quoted'\n3|雪\n");
        xRowSet->close();
        xRowSet->getActiveConnection()->close();
    }
}

// The document's connection answers for its tables as the engine's connection does: a table
// linked to a text file needs a document window, an unknown name is refused.
TEST_F(EmbeddedDatabaseDocument, TheConnectionTellsTheEnginesTextTablesApart)
{
    namespace application = com::tav::quor::qdb::application;
    DataSourceSettings aSettings;
    aSettings.URL = ODatabaseDocument::EMBEDDED_HSQLDB_URL;
    auto xDocument =
        ODatabaseDocument::createNew(m_xContext, m_aDir.url() + u"/text.odb", aSettings);
    const orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
    execute(xConnection, CREATE_STOCK);
    execute(xConnection, u"CREATE TEXT TABLE \"Linked\" (\"ID\" INTEGER)");
    const orv::Reference<application::XTableUIProvider> xProvider(xConnection, orv::QUERY);
    ASSERT_TRUE(xProvider.is());
    EXPECT_FALSE(xProvider->getTableEditor({}, u"Stock").is());
    EXPECT_THROW(xProvider->getTableEditor({}, u"Linked"), lang::IllegalArgumentException);
    EXPECT_THROW(xProvider->getTableIcon(u"Missing", 0), lang::IllegalArgumentException);
    xConnection->close();
    xDocument->close();
}

// Every save while the connection is open writes the engine's checkpoint: the rows are in the
// engine's data and script, the log holds none of them and keeps its length from save to
// save. The document, closed without a last save, has every row saved when it opens again.
TEST_F(EmbeddedDatabaseDocument, ASaveStoresACheckpointAndTheLogDoesNotGrow)
{
    const rtl::OUString url = m_aDir.url() + u"/saved.odb";
    const std::string doc = m_aDir.file("saved.odb");
    DataSourceSettings aSettings;
    aSettings.URL = ODatabaseDocument::EMBEDDED_HSQLDB_URL;
    {
        auto xDocument = ODatabaseDocument::createNew(m_xContext, url, aSettings);
        orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
        execute(xConnection, CREATE_STOCK);
        std::string aFirstLog;
        for (int i = 1; i <= 4; ++i)
        {
            execute(xConnection, insertStock(i));
            xDocument->store();
            const std::string aLog = element(doc, "database/log");
            EXPECT_EQ(aLog.find("INSERT"), std::string::npos) << "save " << i << ":\n" << aLog;
            if (i == 1)
                aFirstLog = aLog;
            EXPECT_EQ(aLog.size(), aFirstLog.size()) << "save " << i << ":\n" << aLog;
            EXPECT_NE(element(doc, "database/script").find("TABLE \"Stock\""), std::string::npos)
                << "save " << i;
        }
        // Not saved again: the engine's shutdown writes nothing into the file.
        execute(xConnection, insertStock(5));
        xConnection->close();
        xDocument->close();
    }
    EXPECT_EQ(quortest::run({"/usr/bin/unzip", "-tq", doc}), 0);
    auto xDocument = ODatabaseDocument::load(m_xContext, url);
    orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
    EXPECT_EQ(embeddedtest::rows(xConnection, ALL_STOCK), stockRows(4));
    xConnection->close();
    xDocument->close();
}

// A document whose package keeps the engine's rows in its log only, as saves without a
// checkpoint left it: it opens with every row, and its next save stores the checkpoint.
TEST_F(EmbeddedDatabaseDocument, ADocumentSavedWithItsLogOpensAndIsSavedCompact)
{
    const rtl::OUString url = m_aDir.url() + u"/logged.odb";
    const std::string doc = m_aDir.file("logged.odb");
    DataSourceSettings aSettings;
    aSettings.URL = ODatabaseDocument::EMBEDDED_HSQLDB_URL;
    ODatabaseDocument::createNew(m_xContext, url, aSettings)->close();
    {
        // The engine on the package's storage directly, its commits the only writes.
        orv::Reference<embed::XStorage> xPackage = storagekit::openStorageFile(
            rtl::OUString::fromUtf8(doc), embed::ElementModes::READWRITE);
        orv::Reference<embed::XStorage> xDatabase =
            xPackage->openStorageElement(u"database", embed::ElementModes::READWRITE);
        orv::Reference<qdbc::XConnection> xConnection =
            embeddedtest::connect(embeddedtest::embeddedDriver(m_xContext), xDatabase, doc);
        ASSERT_TRUE(xConnection.is());
        execute(xConnection, CREATE_STOCK);
        for (int i = 1; i <= 3; ++i)
            execute(xConnection, insertStock(i));
        embeddedtest::commit(xDatabase);
        embeddedtest::commit(xPackage);
        xConnection->close();
        embeddedtest::dispose(xPackage);
    }
    ASSERT_NE(element(doc, "database/log").find("INSERT INTO \"Stock\" VALUES(3,"),
              std::string::npos)
        << "the package should keep its rows in the engine's log";
    ASSERT_EQ(element(doc, "database/script"), "");
    {
        auto xDocument = ODatabaseDocument::load(m_xContext, url);
        orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
        EXPECT_EQ(embeddedtest::rows(xConnection, ALL_STOCK), stockRows(3));
        execute(xConnection, insertStock(4));
        xDocument->store();
        xConnection->close();
        xDocument->close();
    }
    EXPECT_EQ(element(doc, "database/log").find("INSERT"), std::string::npos)
        << element(doc, "database/log");
    EXPECT_NE(element(doc, "database/script").find("TABLE \"Stock\""), std::string::npos);
    auto xDocument = ODatabaseDocument::load(m_xContext, url);
    orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
    EXPECT_EQ(embeddedtest::rows(xConnection, ALL_STOCK), stockRows(4));
    xConnection->close();
    xDocument->close();
}

// A connection with auto-commit off holds an insert that is not committed while the document
// is saved: the save neither commits it nor stores its row. Its rollback takes the row back,
// the package (read by unzip and opened again) has the committed rows only, and the next save
// writes its checkpoint again. The open work is on the first connection or on the second.
TEST_F(EmbeddedDatabaseDocument, ASaveKeepsAnOpenTransactionOpenAndOutOfThePackage)
{
    for (const bool bOpenWorkOnFirst : {false, true})
    {
        SCOPED_TRACE(bOpenWorkOnFirst ? "open work on the first connection"
                                      : "open work on the second connection");
        const std::string name = bOpenWorkOnFirst ? "openfirst.odb" : "opensecond.odb";
        const rtl::OUString url = m_aDir.url() + u"/" + rtl::OUString::fromUtf8(name);
        const std::string doc = m_aDir.file(name);
        DataSourceSettings aSettings;
        aSettings.URL = ODatabaseDocument::EMBEDDED_HSQLDB_URL;
        {
            auto xDocument = ODatabaseDocument::createNew(m_xContext, url, aSettings);
            orv::Reference<qdbc::XConnection> xFirst = xDocument->getDataSource()->connect();
            orv::Reference<qdbc::XConnection> xSecond = xDocument->getDataSource()->connect();
            const orv::Reference<qdbc::XConnection>& xOpen = bOpenWorkOnFirst ? xFirst : xSecond;
            const orv::Reference<qdbc::XConnection>& xOther = bOpenWorkOnFirst ? xSecond : xFirst;
            execute(xOther, CREATE_STOCK);
            execute(xOther, insertStock(1));
            xOpen->setAutoCommit(false);
            execute(xOpen, insertStock(2));
            xDocument->store();

            EXPECT_FALSE(xOpen->getAutoCommit());
            xOpen->rollback();
            EXPECT_EQ(embeddedtest::rows(xOther, ALL_STOCK), stockRows(1));
            EXPECT_EQ(embeddedtest::rows(xOpen, ALL_STOCK), stockRows(1));
            xOpen->setAutoCommit(true);
            xSecond->close();
            xFirst->close();
            xDocument->close();
        }
        EXPECT_EQ(quortest::run({"/usr/bin/unzip", "-tq", doc}), 0);
        {
            auto xDocument = ODatabaseDocument::load(m_xContext, url);
            orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
            EXPECT_EQ(embeddedtest::rows(xConnection, ALL_STOCK), stockRows(1));
            // Nothing open now: the save stores its checkpoint, the log holds no rows.
            execute(xConnection, insertStock(2));
            xDocument->store();
            EXPECT_EQ(element(doc, "database/log").find("INSERT"), std::string::npos)
                << element(doc, "database/log");
            xConnection->close();
            xDocument->close();
        }
        auto xDocument = ODatabaseDocument::load(m_xContext, url);
        orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
        EXPECT_EQ(embeddedtest::rows(xConnection, ALL_STOCK), stockRows(2));
        xConnection->close();
        xDocument->close();
    }
}

// What the second connection committed before the save is in the saved package, also when
// the document closes without another save, and while the first connection has work open.
TEST_F(EmbeddedDatabaseDocument, ASaveStoresWhatTheSecondConnectionCommitted)
{
    const rtl::OUString url = m_aDir.url() + u"/committed.odb";
    const std::string doc = m_aDir.file("committed.odb");
    DataSourceSettings aSettings;
    aSettings.URL = ODatabaseDocument::EMBEDDED_HSQLDB_URL;
    {
        auto xDocument = ODatabaseDocument::createNew(m_xContext, url, aSettings);
        orv::Reference<qdbc::XConnection> xFirst = xDocument->getDataSource()->connect();
        orv::Reference<qdbc::XConnection> xSecond = xDocument->getDataSource()->connect();
        execute(xFirst, CREATE_STOCK);
        execute(xFirst, insertStock(1));
        xSecond->setAutoCommit(false);
        execute(xSecond, insertStock(2));
        execute(xSecond, insertStock(3));
        xSecond->commit();
        xFirst->setAutoCommit(false);
        execute(xFirst, insertStock(4));
        xDocument->store();
        xFirst->rollback();
        xFirst->close();
        xSecond->close();
        xDocument->close();
    }
    EXPECT_EQ(quortest::run({"/usr/bin/unzip", "-tq", doc}), 0);
    auto xDocument = ODatabaseDocument::load(m_xContext, url);
    orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
    EXPECT_EQ(embeddedtest::rows(xConnection, ALL_STOCK), stockRows(3));
    xConnection->close();
    xDocument->close();
}

// A copy and a move of a document whose engine is running: each package holds the rows the
// engine had at that moment (python3-odf and unzip read it); the moved document's connections
// go on with the same engine, whose later saves reach the new file; the first file stays as
// it was. Once every connection is gone the engine starts again at the new location.
TEST_F(EmbeddedDatabaseDocument, StoredToAndAsAnotherFileWithTheEnginesRows)
{
    const rtl::OUString home = m_aDir.url() + u"/home.odb";
    const rtl::OUString copy = m_aDir.url() + u"/copy.odb";
    const rtl::OUString moved = m_aDir.url() + u"/moved.odb";
    DataSourceSettings aSettings;
    aSettings.URL = ODatabaseDocument::EMBEDDED_HSQLDB_URL;
    {
        auto xDocument = ODatabaseDocument::createNew(m_xContext, home, aSettings);
        const std::string aStoredHome = quortest::readFile(m_aDir.file("home.odb"));
        orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
        execute(xConnection, CREATE_STOCK);
        execute(xConnection, insertStock(1));
        execute(xConnection, insertStock(2));
        xDocument->storeToURL(copy, {});
        execute(xConnection, insertStock(3));
        xDocument->storeAsURL(moved, {});
        EXPECT_EQ(utf8(xDocument->getURL()), utf8(moved));
        // A second connection meets the running engine, not a second one over its files.
        orv::Reference<qdbc::XConnection> xSecond = xDocument->getDataSource()->connect();
        execute(xSecond, insertStock(4));
        EXPECT_EQ(embeddedtest::rows(xConnection, ALL_STOCK), stockRows(4));
        xDocument->store();
        xSecond->close();
        xConnection->close();
        EXPECT_EQ(quortest::readFile(m_aDir.file("home.odb")), aStoredHome);
        // Started again, the engine reads what the package at the new location holds.
        xConnection = xDocument->getDataSource()->connect();
        execute(xConnection, insertStock(5));
        xDocument->store();
        xConnection->close();
        xDocument->close();
    }
    EXPECT_EQ(element(m_aDir.file("home.odb"), "database/script").find("Stock"), std::string::npos);
    for (const auto& [aUrl, nRows] : {std::pair{copy, 2}, std::pair{moved, 5}})
    {
        const std::string doc = m_aDir.file(utf8(aUrl.copy(aUrl.lastIndexOf('/') + 1)));
        EXPECT_EQ(quortest::run({"/usr/bin/unzip", "-tq", doc}), 0) << doc;
        std::string aOdf;
        EXPECT_EQ(quortest::run({"/usr/bin/python3", "-c",
                                 "import sys\nfrom odf.opendocument import load\n"
                                 "print(load(sys.argv[1]).mimetype)",
                                 doc},
                                &aOdf),
                  0)
            << "install python3-odf: " << aOdf;
        EXPECT_EQ(aOdf, "application/vnd.oasis.opendocument.base\n");
        auto xDocument = ODatabaseDocument::load(m_xContext, aUrl);
        orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
        EXPECT_EQ(embeddedtest::rows(xConnection, ALL_STOCK), stockRows(nRows)) << doc;
        xConnection->close();
        xDocument->close();
    }
}

// A copy leaves the document's own file without the changes: they still wait to be saved, so
// the connection stays modified (closing asks); a save as moves the document, which then holds
// them.
TEST_F(EmbeddedDatabaseDocument, AStoredCopyKeepsTheChangesUnsaved)
{
    DataSourceSettings aSettings;
    aSettings.URL = ODatabaseDocument::EMBEDDED_HSQLDB_URL;
    auto xDocument =
        ODatabaseDocument::createNew(m_xContext, m_aDir.url() + u"/home.odb", aSettings);
    orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
    const orv::Reference<com::tav::quor::util::XModifiable> xModifiable(xConnection,
                                                                        orv::QUERY_THROW);
    execute(xConnection, CREATE_STOCK);
    execute(xConnection, insertStock(1));
    ASSERT_TRUE(xModifiable->isModified());
    xDocument->storeToURL(m_aDir.url() + u"/copy.odb", {});
    EXPECT_TRUE(xModifiable->isModified()) << "a copy saves nothing of the document's own";
    xDocument->storeAsURL(m_aDir.url() + u"/moved.odb", {});
    EXPECT_FALSE(xModifiable->isModified()) << "saved as: the document's file holds all";
    // A copy of a document with nothing unsaved leaves it so.
    xDocument->storeToURL(m_aDir.url() + u"/second.odb", {});
    EXPECT_FALSE(xModifiable->isModified());
    xConnection->close();
    xDocument->close();
}

// The file a document left, opened again while the moved document's engine still runs, gets
// an engine of its own: it holds its own rows, and what is written to either stays there.
TEST_F(EmbeddedDatabaseDocument, TheFileLeftBehindOpensWithItsOwnEngine)
{
    const rtl::OUString home = m_aDir.url() + u"/home.odb";
    const rtl::OUString moved = m_aDir.url() + u"/moved.odb";
    DataSourceSettings aSettings;
    aSettings.URL = ODatabaseDocument::EMBEDDED_HSQLDB_URL;
    {
        auto xDocument = ODatabaseDocument::createNew(m_xContext, home, aSettings);
        orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
        execute(xConnection, CREATE_STOCK);
        execute(xConnection, insertStock(1));
        xDocument->store();
        execute(xConnection, insertStock(2));
        xDocument->storeAsURL(moved, {});

        auto xOld = ODatabaseDocument::load(m_xContext, home);
        orv::Reference<qdbc::XConnection> xOldConnection = xOld->getDataSource()->connect();
        EXPECT_EQ(embeddedtest::rows(xOldConnection, ALL_STOCK), stockRows(1));
        execute(xOldConnection, u"INSERT INTO \"Stock\" VALUES (9, 'old')");
        xOld->store();
        EXPECT_EQ(embeddedtest::rows(xConnection, ALL_STOCK), stockRows(2));
        xOldConnection->close();
        xOld->close();
        xDocument->store();
        xConnection->close();
        xDocument->close();
    }
    // The engines keep their files in the documents only, whatever they are known by.
    for (const auto& rEntry : std::filesystem::directory_iterator(m_aDir.path()))
        EXPECT_TRUE(rEntry.path().filename() == "home.odb" ||
                    rEntry.path().filename() == "moved.odb" || rEntry.path().filename() == "config")
            << rEntry.path();
    for (const auto& [aUrl, aRows] :
         {std::pair{home, stockRows(1) + "9|old\n"}, std::pair{moved, stockRows(2)}})
    {
        auto xDocument = ODatabaseDocument::load(m_xContext, aUrl);
        orv::Reference<qdbc::XConnection> xConnection = xDocument->getDataSource()->connect();
        EXPECT_EQ(embeddedtest::rows(xConnection, ALL_STOCK), aRows) << utf8(aUrl);
        xConnection->close();
        xDocument->close();
    }
}

} // namespace
