// Embedded HSQLDB end to end: the office's driver manager, the JDBC bridge running Debian's
// HSQLDB 1.8 in-process, the engine's files as elements of a zip package, compared with stock
// HSQLDB on plain files in the same run.

#include "embeddedoffice.hxx"
#include "javatest.hxx"
#include "runcommand.hxx"
#include "tempdir.hxx"

#include <hsqldb/driver.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XOutputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbcx/XCreateCatalog.hxx>
#include <com/tav/quor/util/XFlushable.hxx>
#include <com/tav/quor/util/XModifiable.hxx>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace io = com::tav::quor::io;
namespace qdbcx = com::tav::quor::qdbcx;
namespace util = com::tav::quor::util;
using namespace embeddedtest;

namespace
{
// Runs the embedded driver inside a live office context and compares results as text. Each fixture
// test opens a zip document as a storage, connects with that storage and a location path, runs SQL
// and reads the rows back. The engine's script reaches the storage at a checkpoint or shutdown,
// and the document file only when the storage is committed, so tests that reopen a document depend
// on that order. FILL, QUERY and ROWS form one data set: a changed statement here needs a matching
// change in ROWS and in the shorter row texts some tests spell out.
constexpr const char16_t* FILL[] = {
    u"CREATE TABLE \"Stock\" (ID INTEGER PRIMARY KEY, NAME VARCHAR(40), PRICE DECIMAL(10,2), "
    u"SEEN DATE)",
    u"INSERT INTO \"Stock\" VALUES (1, 'Grüße ''quoted''', 12.50, '2024-02-29')",
    u"INSERT INTO \"Stock\" VALUES (2, NULL, -0.01, NULL)",
    u"INSERT INTO \"Stock\" VALUES (3, '雪', 99999999.99, '1970-01-01')",
};
// The ORDER BY fixes the row order, so a whole result can be compared with ROWS as one string.
constexpr char16_t QUERY[] = u"SELECT ID, NAME, PRICE, SEEN FROM \"Stock\" ORDER BY ID";
// One line per row, columns parted by '|', SQL null shown as NULL. The values sit at edges:
// 99999999.99 is the greatest DECIMAL(10,2), -0.01 has a sign but no whole part, and the doubled
// quotes of the INSERT come back as single ones. The umlaut and the snow character would show a
// lost encoding.
constexpr const char* ROWS = "1|Grüße 'quoted'|12.50|2024-02-29\n"
                             "2|NULL|-0.01|NULL\n"
                             "3|雪|99999999.99|1970-01-01\n";

// Gives every test its own office context, driver and temporary directory. Storages and
// connections belong to the test that opens them, which also has to dispose or close them.
class EmbeddedDatabase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // prepareJava answers with the reason it failed, or an empty text. A fatal failure here
        // makes gtest skip the test body but still run TearDown, which therefore has to cope with
        // members that were never set.
        const std::string sWhy = prepareJava(HSQLDB_PEER_CLASSES);
        ASSERT_EQ("", sWhy);
        m_xContext = startOffice();
        m_xDriver = embeddedDriver(m_xContext);
        m_pDir = std::make_unique<quortest::TempDir>("hsqlembedded");
        m_sDir = m_pDir->path().string();
    }
    // Releases in the reverse order of SetUp: the driver reference, then the context, and the
    // directory last, when the objects that worked with files in it have been let go.
    void TearDown() override
    {
        m_xDriver.clear();
        // The context is null when SetUp stopped at the Java check.
        if (m_xContext.is())
            dispose(m_xContext);
        m_pDir.reset();
    }

    // The zip package is the only place the engine's data is kept. The location below gives the
    // engine's files their name prefix, and no database files are expected there.
    std::string document() const { return m_sDir + "/doc.odb"; }
    std::string location() const { return m_sDir + "/database"; }

    // The tests begin with READWRITE on a document that does not exist yet. Opening with READ
    // needs one that an earlier storage has committed.
    orv::Reference<embed::XStorage> openDocument(sal_Int32 nMode)
    {
        return storagekit::openStorageFile(text(document()), nMode);
    }

    // Reads an element's bytes straight from the storage, past the engine, so a test sees what was
    // really written. The name is the bare element name such as "script", without the location.
    static std::string elementText(const orv::Reference<embed::XStorage>& xStorage,
                                   const char16_t* pName)
    {
        orv::Reference<io::XStream> xStream =
            xStorage->openStreamElement(pName, embed::ElementModes::READ);
        orv::Sequence<sal_Int8> aData;
        // At most 16,777,216 bytes are read; a longer element would come back cut short.
        xStream->getInputStream()->readBytes(aData, 1 << 24);
        return std::string(reinterpret_cast<const char*>(aData.getConstArray()),
                           std::size_t(aData.getLength()));
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<qdbc::XDriver> m_xDriver;
    std::unique_ptr<quortest::TempDir> m_pDir;
    std::string m_sDir;
};

// The URL has to match as a whole and in case, and the answer also hangs on the Java switch: with
// Java off the driver turns down even its own URL.
TEST_F(EmbeddedDatabase, TheDriverTakesOnlyItsUrlWhileJavaIsEnabled)
{
    struct Case
    {
        const char16_t* pUrl;
        bool bAccepted;
    };
    // The second and third rows rule out a mere prefix match, the fourth a match that ignores
    // case.
    const Case CASES[] = {{u"qdbc:embedded:hsqldb", true},   {u"qdbc:embedded:hsqldbx", false},
                          {u"qdbc:embedded:hsqldb:", false}, {u"QDBC:EMBEDDED:HSQLDB", false},
                          {u"qdbc:embedded:", false},        {u"jdbc:hsqldb:mem:x", false}};
    for (const Case& c : CASES)
        EXPECT_EQ(c.bAccepted, m_xDriver->acceptsURL(c.pUrl)) << utf8(c.pUrl);
    // The switch lies outside the fixture, so it has to be set back before the test goes on. The
    // checks in between are EXPECT and not ASSERT, so a failed one still reaches the line that
    // restores it.
    jfw_setEnabled(false);
    EXPECT_FALSE(m_xDriver->acceptsURL(EMBEDDED_URL));
    // Null and no exception, although the settings are empty too: the URL is judged before the
    // settings, whose absence is an error in the next test.
    EXPECT_FALSE(m_xDriver->connect(EMBEDDED_URL, {}).is());
    EXPECT_EQ(0, m_xDriver->getPropertyInfo(EMBEDDED_URL, {}).getLength());
    jfw_setEnabled(true);

    orv::Sequence<qdbc::DriverPropertyInfo> aInfo = m_xDriver->getPropertyInfo(EMBEDDED_URL, {});
    // Fatal, because the lines below index entries 0 to 2.
    ASSERT_EQ(3, aInfo.getLength());
    EXPECT_EQ("Storage", utf8(aInfo[0].Name));
    EXPECT_TRUE(aInfo[0].IsRequired);
    EXPECT_EQ("URL", utf8(aInfo[1].Name));
    EXPECT_EQ("AutoRetrievingStatement", utf8(aInfo[2].Name));
    EXPECT_FALSE(aInfo[2].IsRequired);
    EXPECT_EQ("CALL IDENTITY()", utf8(aInfo[2].Value));
    EXPECT_EQ(1, m_xDriver->getMajorVersion());
    EXPECT_EQ(0, m_xDriver->getMinorVersion());

    orv::Reference<lang::XServiceInfo> xInfo(m_xDriver, orv::QUERY_THROW);
    EXPECT_EQ("com.tav.quor.qdbcx.comp.hsqldb.Driver", utf8(xInfo->getImplementationName()));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.qdbcx.Driver"));
    orv::Reference<qdbcx::XCreateCatalog> xCreate(m_xDriver, orv::QUERY_THROW);
    EXPECT_THROW(xCreate->createCatalog({}), qdbc::SQLException);
    orv::Reference<qdbcx::XDataDefinitionSupplier> xDefinitions(m_xDriver, orv::QUERY_THROW);
    // A foreign URL raises an error here, where connect would give back null.
    EXPECT_THROW(xDefinitions->getDataDefinitionByURL(u"qdbc:other:", {}), qdbc::SQLException);
}

// connect has to throw for each row, and the message tells which check refused it.
TEST_F(EmbeddedDatabase, MissingOrUnusableSettingsAreRefusedWithTheirTexts)
{
    struct Case
    {
        bool bStorage;
        const char16_t* pUrl; // nullptr: no "URL" entry
        const char* pMessage;
    };
    const char* MISSING = "The \"Storage\" or \"URL\" setting is missing.";
    // An absent URL and an empty one count alike as missing. The last row has both settings and
    // gets past that check, but an http URL cannot be turned into a file path and so has a text of
    // its own.
    const Case CASES[] = {
        {false, u"file:///tmp/x", MISSING},
        {true, nullptr, MISSING},
        {true, u"", MISSING},
        {true, u"http://host/database", "The URL does not name a file system path."},
    };
    for (const Case& c : CASES)
    {
        std::vector<beans::PropertyValue> aInfo;
        // An empty package in memory is enough, since connect gives up before an engine is
        // started.
        if (c.bStorage)
            aInfo.emplace_back(u"Storage", 0,
                               orv::Any(storagekit::createStorageObject(
                                   QotZipStorage::CreateEmpty(), embed::ElementModes::READWRITE)),
                               beans::PropertyState_DIRECT_VALUE);
        if (c.pUrl)
            aInfo.emplace_back(u"URL", 0, orv::Any(rtl::OUString(c.pUrl)),
                               beans::PropertyState_DIRECT_VALUE);
        // Written out as try and catch, not EXPECT_THROW, because the message is compared too.
        // Returning normally lands on the ADD_FAILURE.
        try
        {
            m_xDriver->connect(EMBEDDED_URL, orv::Sequence<beans::PropertyValue>(
                                                 aInfo.data(), sal_Int32(aInfo.size())));
            ADD_FAILURE() << "no error for " << c.pMessage;
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(c.pMessage, utf8(e.Message));
        }
    }
}

// Goes round in three steps: write and close, reopen without write access, then copy the elements
// out as plain files for stock HSQLDB to query. The same ROWS must come back each time.
TEST_F(EmbeddedDatabase, ADocumentKeepsItsDataOverCloseAndReopenAndStockHsqldbReadsIt)
{
    {
        orv::Reference<embed::XStorage> xStorage = openDocument(embed::ElementModes::READWRITE);
        orv::Reference<qdbc::XConnection> xConnection = connect(m_xDriver, xStorage, location());
        ASSERT_TRUE(xConnection.is());
        // The connection reports the office's URL, not that of the JDBC connection underneath.
        EXPECT_EQ("qdbc:embedded:hsqldb", utf8(xConnection->getMetaData()->getURL()));
        for (const char16_t* p : FILL)
            execute(xConnection, p);
        EXPECT_EQ(ROWS, rows(xConnection, QUERY));

        // A checkpoint writes the engine's script into the document storage.
        orv::Reference<util::XFlushable>(xConnection, orv::QUERY_THROW)->flush();
        EXPECT_NE(std::string::npos,
                  elementText(xStorage, u"script").find("TABLE \"Stock\"(ID INTEGER"));
        // A new database got the collation of the locale.
        EXPECT_NE(std::string::npos,
                  elementText(xStorage, u"script").find("SET DATABASE COLLATION"));

        // This commit saves what the checkpoint wrote. Closing the last connection then shuts the
        // engine down, which writes its files again, so a second commit is needed to bring that
        // state into the document.
        commit(xStorage);
        xConnection->close();
        commit(xStorage);
        dispose(xStorage);
    }
    {
        orv::Reference<embed::XStorage> xStorage = openDocument(embed::ElementModes::READ);
        EXPECT_TRUE(xStorage->hasByName(u"script"));
        EXPECT_TRUE(xStorage->hasByName(u"properties"));
        orv::Reference<qdbc::XConnection> xConnection = connect(m_xDriver, xStorage, location());
        ASSERT_TRUE(xConnection.is());
        EXPECT_EQ(ROWS, rows(xConnection, QUERY));
        EXPECT_TRUE(xConnection->getMetaData()->isReadOnly())
            << "a storage opened without write access gives a read-only database";

        // The elements, as plain files, are a database stock HSQLDB opens.
        for (const rtl::OUString& rName : xStorage->getElementNames())
        {
            // HSQLDB names its files after the database path, a dot and the kind, so the element
            // "script" becomes "plain.script" and the path ending in "/plain" opens the set. The
            // stream closes at the end of each turn, which puts the bytes on disk before the peer
            // reads them.
            std::ofstream aFile(m_sDir + "/plain." + utf8(rName), std::ios::binary);
            aFile << elementText(xStorage, rName.getStr());
        }
        xConnection->close();
        dispose(xStorage);
    }
    EXPECT_EQ(ROWS, jdbctest::callJava("HsqldbFilePeer", "rows",
                                       {m_sDir + "/plain", utf8(rtl::OUString(QUERY))}));
}

// The opposite direction: files made by the stock engine are placed in the package under their
// bare element names before the first connect.
TEST_F(EmbeddedDatabase, ADatabaseStockHsqldbWroteOpensInADocument)
{
    // The peer takes all statements as one argument, joined by ";" and a line break with none
    // after the last.
    std::string sFill;
    for (const char16_t* p : FILL)
        sFill += (sFill.empty() ? "" : ";\n") + utf8(p);
    ASSERT_EQ("ok", jdbctest::callJava("HsqldbFilePeer", "run", {m_sDir + "/stock", sFill}));

    orv::Reference<embed::XStorage> xStorage = openDocument(embed::ElementModes::READWRITE);
    // A plain CREATE TABLE makes a memory table, whose rows HSQLDB keeps in the script, so these
    // two files carry the whole database.
    for (const char* p : {"script", "properties"})
    {
        std::ifstream aFile(m_sDir + "/stock." + p, std::ios::binary);
        ASSERT_TRUE(aFile) << "stock HSQLDB wrote no " << p << " file";
        std::stringstream aBytes;
        aBytes << aFile.rdbuf();
        const std::string s = aBytes.str();
        xStorage
            ->openStreamElement(rtl::OUString::createFromAscii(p), embed::ElementModes::READWRITE)
            ->getOutputStream()
            ->writeBytes(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(s.data()),
                                                 sal_Int32(s.size())));
    }
    // No commit is needed before this, as the engine reads from the same storage object the bytes
    // were just written to.
    orv::Reference<qdbc::XConnection> xConnection = connect(m_xDriver, xStorage, location());
    ASSERT_TRUE(xConnection.is());
    EXPECT_EQ(ROWS, rows(xConnection, QUERY));
    xConnection->close();
    dispose(xStorage);
}

// Connections on one storage count as users of one engine. Closing the first must leave the engine
// running, and closing the last must shut it down.
TEST_F(EmbeddedDatabase, TwoConnectionsShareOneEngineUntilTheLastCloses)
{
    orv::Reference<embed::XStorage> xStorage = openDocument(embed::ElementModes::READWRITE);
    orv::Reference<qdbc::XConnection> xFirst = connect(m_xDriver, xStorage, location());
    orv::Reference<qdbc::XConnection> xSecond = connect(m_xDriver, xStorage, location());
    ASSERT_TRUE(xFirst.is() && xSecond.is());
    execute(xFirst, FILL[0]);
    execute(xFirst, FILL[1]);
    xFirst->close();
    // The engine was not shut down: the second connection still sees the table.
    EXPECT_EQ("1\n", rows(xSecond, u"SELECT ID FROM \"Stock\""));
    xSecond->close();
    // Nothing flushed explicitly, so the script can only come from the shutdown that the last
    // close set off.
    EXPECT_TRUE(xStorage->hasByName(u"script")) << "the last user shut the engine down";
    // A new engine on the same storage finds the data the first one wrote.
    orv::Reference<qdbc::XConnection> xThird = connect(m_xDriver, xStorage, location());
    EXPECT_EQ("1\n", rows(xThird, u"SELECT ID FROM \"Stock\""));
    xThird->close();
    dispose(xStorage);
}

TEST_F(EmbeddedDatabase, AProcessKilledMidWriteReopensWithTheLastCommittedState)
{
    std::string sOut;
    // The writer has to be a process of its own, because SIGKILL would end the test program as
    // well.
    const int nStatus = quortest::run({HSQLDB_KILL_CHILD, document(), location()}, &sOut,
                                      std::string(), nullptr, {{"LMX_BASE_DIR", HSQLDB_BASE_DIR}});
    // The child returns 1 or 2 when it fails by itself, so -1 tells the kill apart from an error.
    ASSERT_EQ(-1, nStatus) << "the writer should have been killed; it said:\n" << sOut;
    // The child prints and flushes this after its commit; without it there would be no saved state
    // to look for.
    ASSERT_NE(std::string::npos, sOut.find("committed\n")) << sOut;

    orv::Reference<embed::XStorage> xStorage = openDocument(embed::ElementModes::READWRITE);
    // The engine's lock file lies beside the location, outside the document, and the killed
    // writer's one counts as in use until its heartbeat is ten seconds old: the document is
    // opened under another location, as a moved document would be.
    orv::Reference<qdbc::XConnection> xConnection =
        connect(m_xDriver, xStorage, location() + "-moved");
    ASSERT_TRUE(xConnection.is());
    // Just the first line of ROWS. Row 2 was inserted and even checkpointed, but only into a
    // storage that was never committed again.
    EXPECT_EQ("1|Grüße 'quoted'|12.50|2024-02-29\n", rows(xConnection, QUERY))
        << "the row inserted after the document's commit is gone with the process";
    xConnection->close();
    dispose(xStorage);
}

// The connection stays open on purpose, so it is the driver's disposal and no close that has to
// end the engine.
TEST_F(EmbeddedDatabase, DisposingTheDriverShutsItsEnginesDown)
{
    orv::Reference<embed::XStorage> xStorage = openDocument(embed::ElementModes::READWRITE);
    orv::Reference<qdbc::XConnection> xConnection = connect(m_xDriver, xStorage, location());
    ASSERT_TRUE(xConnection.is());
    execute(xConnection, FILL[0]);
    execute(xConnection, FILL[1]);
    EXPECT_FALSE(xStorage->hasByName(u"script")) << "nothing written before a checkpoint";
    dispose(m_xDriver);
    // The engine's shutdown wrote its script and removed its log.
    EXPECT_NE(std::string::npos, elementText(xStorage, u"script").find("TABLE \"Stock\""));
    EXPECT_FALSE(xStorage->hasByName(u"log"));
    dispose(xStorage);
}

// The steps build on each other and cannot be reordered: the third creates the table and the
// second connection that later steps use.
TEST_F(EmbeddedDatabase, ChangesCountFromOpeningUntilTheCheckpointAndReadingIsNone)
{
    orv::Reference<embed::XStorage> xStorage = openDocument(embed::ElementModes::READWRITE);
    orv::Reference<qdbc::XConnection> xFirst = connect(m_xDriver, xStorage, location());
    ASSERT_TRUE(xFirst.is());
    const orv::Reference<util::XModifiable> xChanged(xFirst, orv::QUERY);
    ASSERT_TRUE(xChanged.is());
    // What each step leaves: any connection's change counts for the whole database.
    orv::Reference<qdbc::XConnection> xSecond;
    struct Step
    {
        const char* what;
        std::function<void()> run;
        bool bModified;
    };
    // The flag goes up with a change through either connection and comes down with a checkpoint or
    // setModified(false). Reads leave it alone, and so does another connect, which must not clear
    // a change still waiting to be saved.
    const Step STEPS[] = {
        {"a new database just opened", [] {}, false},
        {"a table listed and read",
         [&]
         {
             xFirst->getMetaData()->getTables(orv::Any(), u"%", u"%", {});
             rows(xFirst, u"SELECT COUNT(*) FROM INFORMATION_SCHEMA.SYSTEM_TABLES");
         },
         false},
        {"a table made by another connection",
         [&]
         {
             xSecond = connect(m_xDriver, xStorage, location());
             execute(xSecond, FILL[0]);
         },
         true},
        {"the checkpoint of a save",
         [&] { orv::Reference<util::XFlushable>(xFirst, orv::QUERY_THROW)->flush(); }, false},
        {"a row written", [&] { execute(xFirst, FILL[1]); }, true},
        {"another connection opened later", [&] { connect(m_xDriver, xStorage, location()); },
         true},
        {"the state taken as saved", [&] { xChanged->setModified(false); }, false},
        {"rows read", [&] { rows(xSecond, QUERY); }, false},
    };
    for (const Step& rStep : STEPS)
    {
        SCOPED_TRACE(rStep.what);
        rStep.run();
        EXPECT_EQ(rStep.bModified, xChanged->isModified());
    }
    xSecond->close();
    xFirst->close();
    dispose(xStorage);
}

// Neither connection is closed, only disposed, and the storage goes while the engine still runs.
// Part of the check is that the test program afterwards ends normally.
TEST_F(EmbeddedDatabase, ConnectionsLeftOpenAtTheEndOfTheProcessDoNotBreakIt)
{
    // Disposed wrappers keep their engine until their last reference goes; the process ends
    // with the engine and its open files still registered.
    orv::Reference<embed::XStorage> xStorage = openDocument(embed::ElementModes::READWRITE);
    orv::Reference<qdbc::XConnection> xFirst = connect(m_xDriver, xStorage, location());
    orv::Reference<qdbc::XConnection> xSecond = connect(m_xDriver, xStorage, location());
    execute(xFirst, FILL[0]);
    dispose(xFirst);
    dispose(xSecond);
    EXPECT_EQ("", rows(xSecond, u"SELECT ID FROM \"Stock\""))
        << "the inner connection is still open";
    dispose(xStorage);
}

// Looks for the full locale first, then for its language part, and falls back to Latin1_General.
// "de-AT" thus becomes "de" and gives German, while "ZH-cn" matches neither way because of its
// capitals. It needs no office or Java, hence no fixture.
TEST(EmbeddedCollation, TheLocaleChoosesTheCollationLanguageFirst)
{
    struct Case
    {
        const char16_t* pLocale;
        const char* pCollation;
    };
    const Case CASES[] = {
        {u"de-DE", "German"},
        {u"de-AT", "German"}, // no exact row: the language decides
        {u"az-cyrillic", "Azerbaijani_Cyrillic"},
        {u"az", "Azerbaijani_Latin"},
        {u"en-GB", "Latin1_General"},
        {u"nb-NO", "Danish_Norwegian"},
        {u"xx-YY", "Latin1_General"}, // no row at all
        {u"", "Latin1_General"},
        {u"ZH-cn", "Latin1_General"}, // case counts
        {u"zh-TW", "Chinese"},
    };
    for (const Case& c : CASES)
        EXPECT_EQ(c.pCollation, utf8(connectivity::hsqldb::ODriverDelegator::collationForLocale(
                                    c.pLocale, false)))
            << utf8(c.pLocale);
}

} // namespace
