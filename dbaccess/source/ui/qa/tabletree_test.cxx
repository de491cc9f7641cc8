// The tables of real databases as a tree with check boxes: dBASE files (no folders), PostgreSQL
// through psqlODBC (schemas) and MariaDB through Connector/ODBC (catalogs), the servers started
// for the test; entries found, added, removed and named again as the database names them, and
// folders the user checked shown bold.
#include <misc/dbuitools.hxx>
#include <misc/objecttools.hxx>
#include <control/tabletree.hxx>

#include "dbfrontoffice.hxx"
#include "dbfwriter.hxx"
#include "odbcservers.hxx"

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdb/application/DatabaseObject.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/task/XInteractionAbort.hxx>
#include <com/tav/quor/task/XInteractionHandler.hxx>
#include <com/tav/quor/task/XInteractionRequest.hxx>
#include <com/tav/quor/task/XInteractionSupplyAuthentication.hxx>
#include <com/tav/quor/ucb/AuthenticationRequest.hxx>
#include <cppo/implbase.hxx>
#include <dataaccess/datasource.hxx>
#include <shapekit/fmgridif.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace application = com::tav::quor::qdb::application;
using quortest::ou;
using quortest::utf8;
using rtl::OUString;

/** The tree as text, one entry a line, indented by two blanks a level; a checked entry with
    "[x]", a mixed one with "[-]", a bold one with "*". */
std::string dump(const dared::OTableTreeListBox& rTree)
{
    // First and Next also reach entries under folders that are not expanded, so the text shows the
    // whole tree and not just what is on screen.
    std::string aOut;
    for (QvLBoxEntry* p = rTree.First(); p; p = rTree.Next(p))
    {
        // One indent for each ancestor: a table in a schema folder below the all-tables entry has
        // two ancestors and gets four blanks.
        for (QvLBoxEntry* q = p->GetParent(); q; q = q->GetParent())
            aOut += "  ";
        switch (rTree.GetCheckButtonState(p))
        {
        case QV_BUTTON_CHECKED:
            aOut += "[x] ";
            break;
        case QV_BUTTON_TRISTATE:
            aOut += "[-] ";
            break;
        // An unchecked entry gets no mark at all, so in the expected texts a bare name means
        // unchecked.
        case QV_BUTTON_UNCHECKED:
            break;
        }
        aOut += utf8(p->GetText()) + (p->IsBold() ? "*" : "") + "\n";
    }
    return aOut;
}

// Shared ground for the tree tests: the office is started once for a suite, while each test gets a
// fresh top window that its trees are children of.
class TableTreeTest : public quortest::DatabaseOfficeTest
{
protected:
    static void SetUpTestSuite()
    {
        startOffice("tabletree", DATAACCESS_DEFAULTS_QCD,
                    {u"libdbasedrv.so", u"libodbcdrv.so", u"libmysqldrv.so"});
        quortest::useProgramResources();
    }
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running when the office gave no context.
        // TearDown still runs then, with no window made.
        ASSERT_TRUE(s_xContext.is());
        Application::ImplResetForTest();
        m_pTop = std::make_unique<WorkWindow>(nullptr);
        // The same size the trees get in makeTree, so one tree covers the window.
        m_pTop->SetPosSizePixel(Point(0, 0), Size(300, 400));
        m_pTop->Show();
    }
    void TearDown() override
    {
        // The window has to go before the application is reset. Left to the fixture's destructor,
        // it would be destroyed after the reset.
        m_pTop.reset();
        Application::ImplResetForTest();
    }
    dared::OTableTreeListBox* makeTree(bool bAllTables = true)
    {
        auto* pTree = new dared::OTableTreeListBox(m_pTop.get(), s_xORB, WB_TABSTOP, bAllTables);
        // Placed at the window's origin, so a point in the tree is the same point in the window.
        // clickBox relies on this when it clicks through the window.
        pTree->SetPosSizePixel(Point(0, 0), Size(300, 400));
        pTree->Show();
        return pTree;
    }
    static orv::Reference<qdbc::XConnection> connect(const std::string& rURL,
                                                     const std::string& rUser = {},
                                                     const std::string& rPassword = {})
    {
        // QUERY_THROW turns a missing driver manager into an exception here instead of a null
        // reference used two statements later.
        orv::Reference<qdbc::XDriverManager> xManager(
            s_xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        std::vector<com::tav::quor::beans::PropertyValue> aInfo;
        // Without a user no login is passed at all, which is how the dBASE tests connect. A
        // password is passed only together with a user.
        if (!rUser.empty())
        {
            aInfo.push_back(quortest::arg(u"user", orv::Any(ou(rUser))));
            aInfo.push_back(quortest::arg(u"password", orv::Any(ou(rPassword))));
        }
        return xManager->getConnectionWithInfo(
            ou(rURL), orv::Sequence<com::tav::quor::beans::PropertyValue>(aInfo.data(),
                                                                          sal_Int32(aInfo.size())));
    }
    /** Clicks the check box of the entry on that line (the entry at that depth). */
    void clickBox(dared::OTableTreeListBox& rTree, long nLine, long nDepth)
    {
        const long nHeight = rTree.GetEntryHeight();
        m_pTop->SimulateClick(Point(6 + 12 * nDepth, nLine * nHeight + nHeight / 2), 1, 0);
    }
    static void expandAll(dared::OTableTreeListBox& rTree)
    {
        for (QvLBoxEntry* p = rTree.First(); p; p = rTree.Next(p))
            rTree.Expand(p);
    }

    std::unique_ptr<WorkWindow> m_pTop;
};

// dBASE: one file per table, so neither folders nor empty ones.
class DbaseTableTreeTest : public TableTreeTest
{
protected:
    void SetUp() override
    {
        TableTreeTest::SetUp();
        // Each test gets a directory of its own, dbase1, dbase2 and so on, so the files of one
        // test never show up as tables in another.
        m_sDir = s_pDir->file("dbase" + std::to_string(++s_nCase));
        std::filesystem::create_directories(m_sDir);
        // Two tables of one numeric column and one record. The tests look at the names only, so
        // the content just has to make valid files.
        for (const char* p : {"fruit", "price"})
            rpttest::writeDbf(m_sDir + "/" + p + ".dbf", {{"ID", 'N', 5, 0}}, 1,
                              [](size_t) { return std::vector<std::string>{"1"}; });
        // For dBASE the directory is the database, so the URL names the directory and not a file.
        m_xConnection = connect("qdbc:dbase:" + utf8(quortest::fileUrlOf(m_sDir)));
    }
    void TearDown() override
    {
        // There is no connection when SetUp failed before making one. It is closed before the base
        // class takes the window down.
        if (m_xConnection.is())
            m_xConnection->close();
        TableTreeTest::TearDown();
    }
    std::string m_sDir;
    orv::Reference<qdbc::XConnection> m_xConnection;
    // Static, because a new fixture object is made for each test and the count has to go on from
    // one to the next.
    static inline int s_nCase = 0;
};

} // namespace

TEST_F(DbaseTableTreeTest, TheAllTablesEntryIsNamedByWhatTheListHolds)
{
    dared::OTableTreeListBox* pTree = makeTree();
    struct Case
    {
        dared::OTableTreeListBox::TNames aNames;
        const char* pExpected;
    };
    // The flag next to a name tells whether it is a view. The title of the top entry follows from
    // the flags: only tables or nothing, both kinds, or only views.
    const Case aCases[] = {
        {{}, "All tables\n"},
        {{{u"fruit", false}}, "All tables\n  fruit\n"},
        {{{u"fruit", false}, {u"price", true}}, "All tables and views\n  fruit\n  price\n"},
        {{{u"price", true}}, "All views\n  price\n"},
        // Twice in the list, twice in the tree; the filling does not check names.
        {{{u"fruit", false}, {u"fruit", false}}, "All tables\n  fruit\n  fruit\n"},
    };
    for (const Case& c : aCases)
    {
        // The same tree is filled again for each case, so the comparison also shows that a filling
        // removes what the former one left.
        pTree->fillTableList(m_xConnection, c.aNames);
        EXPECT_EQ(c.pExpected, dump(*pTree));
    }
    // Without the all-tables entry the tables are at the top.
    dared::OTableTreeListBox* pPlain = makeTree(false);
    // This overload takes the names in one list and the names of the views in a second one,
    // instead of a flag for each name.
    pPlain->fillTableList(m_xConnection, {u"fruit", u"price"}, {});
    EXPECT_EQ("fruit\nprice\n", dump(*pPlain));
    EXPECT_EQ(nullptr, pPlain->getAllTablesEntry());
}

TEST_F(DbaseTableTreeTest, TablesAreAddedFoundRemovedAndDescribed)
{
    dared::OTableTreeListBox* pTree = makeTree();
    // dBASE tells mixed-case quoted names apart: "PRICE" is not "price".
    pTree->fillTableList(m_xConnection, {u"fruit", u"price"}, {u"PRICE"});
    // "PRICE" in the list of views matches no name in the first list, so it marks nothing as a
    // view and adds no entry; the title still speaks of tables only.
    EXPECT_EQ("All tables\n  fruit\n  price\n", dump(*pTree));
    pTree->fillTableList(m_xConnection, {u"fruit", u"price"}, {u"price"});
    EXPECT_EQ("All tables and views\n  fruit\n  price\n", dump(*pTree));
    QvLBoxEntry* pFruit = pTree->findTableEntry(u"fruit");
    ASSERT_NE(nullptr, pFruit);
    // composeEntryName undoes findTableEntry: the name an entry was found by is the name it gives
    // back.
    EXPECT_EQ(OUString(u"fruit"), pTree->composeEntryName(pFruit));
    // The picture is compared with the default one for tables, as it is what tells tables and
    // views apart in the tree.
    EXPECT_TRUE(pFruit->GetImage() ==
                dared::ImageProvider::getDefaultImage(application::DatabaseObject::TABLE, false));
    // Unlike the filling, adding a single table checks for the name and answers null when it has
    // an entry.
    EXPECT_EQ(nullptr, pTree->addTableEntry(u"fruit")) << "there already";
    QvLBoxEntry* pNew = pTree->addTableEntry(u"stock");
    ASSERT_NE(nullptr, pNew);
    // Without catalogs or schemas a new table goes straight below the all-tables entry.
    EXPECT_EQ(pTree->getAllTablesEntry(), pNew->GetParent());
    pTree->removeTableEntry(u"price");
    // A name without an entry is passed over, and the tree stays as it was.
    pTree->removeTableEntry(u"nothing");
    // The only view is gone, yet the title still says "and views": it is set by the filling and
    // not worked out again when entries are added or removed.
    EXPECT_EQ("All tables and views\n  fruit\n  stock\n", dump(*pTree));

    const auto aAll = pTree->describeEntry(pTree->getAllTablesEntry());
    EXPECT_EQ(1000, aAll.Type);
    // The top entry stands for no single object, so its description carries a type but no name.
    EXPECT_TRUE(aAll.Name.isEmpty());
    const auto aStock = pTree->describeEntry(pNew);
    EXPECT_EQ(application::DatabaseObject::TABLE, aStock.Type);
    EXPECT_EQ(OUString(u"stock"), aStock.Name);

    // Before any filling there is no connection: nothing is found or added.
    dared::OTableTreeListBox* pEmpty = makeTree();
    EXPECT_EQ(nullptr, pEmpty->addTableEntry(u"fruit"));
    EXPECT_EQ(nullptr, pEmpty->findTableEntry(u"fruit"));
    // The entry belongs to another tree that was filled, but composing a name takes the connection
    // of the tree that is asked, and this one has none.
    EXPECT_TRUE(pEmpty->composeEntryName(pNew).isEmpty());
}

TEST_F(DbaseTableTreeTest, AConnectionWithoutTableContainersShowsOnlyTheAllTablesEntry)
{
    // The driver's own connection has no tables container of its own (the catalog is apart).
    dared::OTableTreeListBox* pTree = makeTree();
    // Given only a connection, the tree takes its names from the connection's containers. The two
    // files are on disk, but this connection offers no container to list them.
    pTree->fillTableList(m_xConnection);
    EXPECT_EQ("All tables\n", dump(*pTree));
}

TEST_F(DbaseTableTreeTest, CheckingTheAllTablesEntryChecksEveryTableAndMakesItBold)
{
    dared::OTableTreeListBox* pTree = makeTree();
    pTree->fillTableList(m_xConnection, {u"fruit", u"price"}, {});
    pTree->Expand(pTree->getAllTablesEntry());
    // Checking a folder passes the mark down to its tables. The folder itself turns bold because
    // the click was on it.
    clickBox(*pTree, 0, 0);
    EXPECT_EQ("[x] All tables*\n  [x] fruit\n  [x] price\n", dump(*pTree));
    clickBox(*pTree, 1, 1);
    EXPECT_EQ("[-] All tables\n  fruit\n  [x] price\n", dump(*pTree))
        << "a table unchecked takes the mark from the folders above";
    // This completes the set, so the state of the entry above is worked out from its tables as
    // checked.
    pTree->checkEntryExplicitly(pTree->findTableEntry(u"fruit"));
    EXPECT_EQ("[x] All tables\n  [x] fruit\n  [x] price\n", dump(*pTree))
        << "checked by the tables, not by hand: not bold";
}

namespace
{

// Existing names, for a new one to differ from.
class ListedNames : public cppo::WeakImplHelper<com::tav::quor::container::XNameAccess>
{
public:
    explicit ListedNames(std::vector<OUString> aNames) : m_aNames(std::move(aNames)) {}
    orv::Type getElementType() override { return orv::typeOf<OUString>(); }
    bool hasElements() override { return !m_aNames.empty(); }
    // Hands the name back as its own value, in keeping with the element type reported above.
    orv::Any getByName(const OUString& rName) override { return orv::Any(rName); }
    orv::Sequence<OUString> getElementNames() override
    {
        return orv::Sequence<OUString>(m_aNames.data(), sal_Int32(m_aNames.size()));
    }
    bool hasByName(const OUString& rName) override
    {
        // Whole names are compared, case included: "fruit1" in the list does not make
        // "quor.fruit1" a name in use.
        return std::find(m_aNames.begin(), m_aNames.end(), rName) != m_aNames.end();
    }

private:
    std::vector<OUString> m_aNames;
};

// Servers: PostgreSQL arranges tables in schemas, MariaDB in catalogs (its databases).
class ServerTableTreeTest : public TableTreeTest
{
protected:
    /** A data source of the server the URL names, with the test's login. */
    static rtl::Reference<dataaccess::ODataSource> serverSource(const char16_t* pURL)
    {
        dataaccess::DataSourceSettings aSettings;
        aSettings.URL = pURL;
        aSettings.User = ou(odbctest::testUser());
        const rtl::Reference<dataaccess::ODataSource> xSource =
            new dataaccess::ODataSource(s_xContext, aSettings);
        // The password is not among the settings filled above; it is given as a property once the
        // source exists.
        xSource->setPropertyValue(u"Password", orv::Any(ou(odbctest::testPassword())));
        return xSource;
    }
    /** The driver of the URL: the MySQL driver's connections live while the driver does. */
    static orv::Reference<qdbc::XDriver> driverOf(const char16_t* pURL)
    {
        const orv::Reference<qdbc::XDriverAccess> xDrivers(
            s_xORB->createInstance(u"com.tav.quor.qdbc.DriverManager"), orv::QUERY_THROW);
        return xDrivers->getDriverByURL(pURL);
    }
    static void SetUpTestSuite()
    {
        // The base class starts the office first.
        TableTreeTest::SetUpTestSuite();
        s_pPostgres = std::make_unique<odbctest::PostgresServer>();
        s_pMaria = std::make_unique<odbctest::MariadbServer>();
        // The outcome is kept as text, because SetUp has to see it later: it fails each test of
        // the suite with this message instead of letting the tests run without servers.
        s_sError = odbctest::startServersForOdbc(*s_pPostgres, *s_pMaria);
        if (!s_sError.empty())
            return;
        odbctest::serverSources(s_pPostgres.get(), s_pMaria.get()).writeForProcess();
        std::string aOut;
        // Two schemas with content, one of them holding a table and a view, and one schema with
        // nothing in it. MariaDB is filled only if this succeeded, so the error kept is the first
        // one.
        if (!s_pPostgres->psql("quordb",
                               "CREATE SCHEMA shop; CREATE SCHEMA empty; "
                               "CREATE TABLE public.fruit (id INTEGER); "
                               "CREATE TABLE shop.item (id INTEGER); "
                               "CREATE VIEW shop.cheap AS SELECT id FROM shop.item;",
                               &aOut))
            s_sError = "PostgreSQL: " + aOut;
        else if (!s_pMaria->sql("CREATE TABLE fruit (id INTEGER); CREATE TABLE item (id INTEGER); "
                                "CREATE TABLE berry (id INTEGER, name VARCHAR(20)); "
                                "INSERT INTO berry VALUES (1, 'rasp'), (2, 'goose'), (3, 'elder');",
                                &aOut))
            s_sError = "MariaDB: " + aOut;
    }
    static void TearDownTestSuite()
    {
        // Either pointer can be null if the suite's setup ended early. The servers are stopped
        // before the base class ends the office.
        if (s_pMaria)
            s_pMaria->stop();
        if (s_pPostgres)
            s_pPostgres->stop();
        s_pMaria.reset();
        s_pPostgres.reset();
        TableTreeTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        // Checked before the base class makes its window, so nothing is built for a test that
        // cannot run.
        ASSERT_EQ("", s_sError) << "the servers could not start";
        TableTreeTest::SetUp();
    }
    static orv::Reference<qdbc::XConnection> connectTo(const char* pDsn)
    {
        return connect(std::string("qdbc:odbc:") + pDsn, odbctest::testUser(),
                       odbctest::testPassword());
    }

    static inline std::unique_ptr<odbctest::PostgresServer> s_pPostgres;
    static inline std::unique_ptr<odbctest::MariadbServer> s_pMaria;
    static inline std::string s_sError;
};

} // namespace

TEST_F(ServerTableTreeTest, PostgresTablesGoUnderTheirSchemasAndEmptySchemasShowToo)
{
    const orv::Reference<qdbc::XConnection> xConnection = connectTo("qpg");
    dared::OTableTreeListBox* pTree = makeTree();
    // The part before the dot becomes the folder, so "shop.item" and "shop.cheap" share one. A
    // single view among the names is enough for the title to mention views.
    pTree->fillTableList(xConnection,
                         {{u"public.fruit", false}, {u"shop.item", false}, {u"shop.cheap", true}});
    // psqlODBC names catalogs first and allows them in statements, so the empty folders are
    // the catalogs (the database itself), while two-part names place tables by schema.
    EXPECT_EQ("All tables and views\n  public\n    fruit\n  shop\n    item\n    cheap\n"
              "  quordb\n",
              dump(*pTree));
    QvLBoxEntry* pItem = pTree->findTableEntry(u"shop.item");
    ASSERT_NE(nullptr, pItem);
    // For a table in a folder the name is put together again from the folder and the entry,
    // although the entry shows only "item".
    EXPECT_EQ(OUString(u"shop.item"), pTree->composeEntryName(pItem));
    EXPECT_EQ(OUString(u"shop.item"), pTree->describeEntry(pItem).Name);
    // A folder is described with the type of a table but an empty name, so the type alone does not
    // tell a table from its folder; the name does.
    EXPECT_EQ(application::DatabaseObject::TABLE, pTree->describeEntry(pItem->GetParent()).Type);
    EXPECT_TRUE(pTree->describeEntry(pItem->GetParent()).Name.isEmpty());
    EXPECT_EQ(nullptr, pTree->addTableEntry(u"shop.item"));
    // The server has no schema "sales" and no such table. The entry and its folder are made from
    // the name alone.
    ASSERT_NE(nullptr, pTree->addTableEntry(u"sales.order"));
    EXPECT_NE(nullptr, pTree->GetEntryByName(u"sales", pTree->getAllTablesEntry()))
        << "a new schema folder";

    // Checking a schema by hand marks it and clears the mark of the entry above.
    pTree->checkEntryExplicitly(pTree->getAllTablesEntry());
    EXPECT_TRUE(pTree->isEntryBold(pTree->getAllTablesEntry()));
    pTree->checkEntryExplicitly(pItem->GetParent());
    EXPECT_TRUE(pTree->isEntryBold(pItem->GetParent()));
    // Bold type marks the folder the user chose, and choosing one further down takes it from the
    // folder above.
    EXPECT_FALSE(pTree->isEntryBold(pTree->getAllTablesEntry()));
    EXPECT_FALSE(pTree->isEntryBold(pItem)) << "tables are never bold";

    // Hidden empty folders stay away.
    dared::OTableTreeListBox* pNoEmpty = makeTree();
    // Called before the filling, since it is the filling that adds empty folders. Without this
    // call "quordb" would appear below "public", as in the first tree.
    pNoEmpty->SuppressEmptyFolders();
    pNoEmpty->fillTableList(xConnection, {{u"public.fruit", false}});
    EXPECT_EQ("All tables\n  public\n    fruit\n", dump(*pNoEmpty));
    xConnection->close();
}

TEST_F(ServerTableTreeTest, MariadbTablesGoUnderTheirCatalog)
{
    const orv::Reference<qdbc::XConnection> xConnection = connectTo("qmaria");
    dared::OTableTreeListBox* pTree = makeTree(false);
    pTree->fillTableList(xConnection, {{u"quordb.fruit", false}, {u"quordb.item", false}});
    const std::string aTree = dump(*pTree);
    // Only the beginning is compared, because the folders after it depend on the databases the
    // server itself brings along.
    EXPECT_EQ(0u, aTree.find("quordb\n  fruit\n  item\n")) << aTree;
    // The line breaks on both sides make this a whole line without indentation, that is, a folder
    // at the top level.
    EXPECT_NE(std::string::npos, aTree.find("\ninformation_schema\n"))
        << "the other catalogs the user sees, as empty folders: " << aTree;
    QvLBoxEntry* pFruit = pTree->findTableEntry(u"quordb.fruit");
    ASSERT_NE(nullptr, pFruit);
    EXPECT_EQ(OUString(u"quordb.fruit"), pTree->composeEntryName(pFruit));
    pTree->removeTableEntry(u"quordb.fruit");
    EXPECT_EQ(nullptr, pTree->findTableEntry(u"quordb.fruit"));
    xConnection->close();
}

// A new table's name goes into the current catalog (MariaDB's database) or the user's schema
// (PostgreSQL), as each server puts them into table names, and is numbered to be new.
TEST_F(ServerTableTreeTest, ANewTablesNameIsQualifiedAndNumberedToBeNew)
{
    struct Case
    {
        const char* dsn;
        std::vector<OUString> existing;
        const char* name;
    };
    // Numbering starts at 1 even when nothing is in use. With fruit1 and fruit2 taken the next
    // free name is fruit3. On PostgreSQL a bare "fruit1" does not stand in the way of
    // "quor.fruit1", as only qualified names are compared; the qualified one does and leads to
    // "quor.fruit2".
    const Case aCases[] = {
        {"qmaria", {}, "quordb.fruit1"},
        {"qmaria", {u"quordb.fruit1", u"quordb.fruit2"}, "quordb.fruit3"},
        {"qpg", {u"fruit1"}, "quor.fruit1"},
        {"qpg", {u"quor.fruit1"}, "quor.fruit2"},
    };
    for (const Case& c : aCases)
    {
        // Names the server in any failure below, since the loop runs the same checks for both.
        SCOPED_TRACE(c.dsn);
        const orv::Reference<qdbc::XConnection> xConnection = connectTo(c.dsn);
        ASSERT_TRUE(xConnection.is());
        // A copy, because the case is const and the list takes its names by moving them.
        std::vector<OUString> aExisting = c.existing;
        const orv::Reference<com::tav::quor::container::XNameAccess> xNames(
            new ListedNames(std::move(aExisting)));
        EXPECT_EQ(
            utf8(dared::CreateUniqueQualifiedName(xConnection->getMetaData(), xNames, u"fruit")),
            c.name);
        xConnection->close();
    }
}

// Views are made through the connection of a data source: the MySQL driver's catalog makes them
// on the server (read back by the mariadb client); a driver without a catalog makes none.
TEST_F(ServerTableTreeTest, ViewsAreMadeThroughTheConnectionWhereItsDriverMakesThem)
{
    const rtl::Reference<dataaccess::ODataSource> xSource = serverSource(u"qdbc:mysql:odbc:qmaria");
    // Declared before the connection and therefore released after it, so the driver is there for
    // as long as the connection is used.
    const orv::Reference<qdbc::XDriver> xDriver = driverOf(u"qdbc:mysql:odbc:qmaria");
    ASSERT_TRUE(xDriver.is());
    const orv::Reference<qdbc::XConnection> xConnection = xSource->connect();
    ASSERT_TRUE(xConnection.is());

    // The view's name is given with its catalog, while the command names "berry" alone and leaves
    // it to the connection's current database.
    const orv::Reference<com::tav::quor::beans::XPropertySet> xView = dared::CreateViewFromCommand(
        u"quordb.late_berries", xConnection, u"SELECT id, name FROM berry WHERE id > 1");
    ASSERT_TRUE(xView.is());
    OUString aName, aCatalog;
    xView->getPropertyValue(u"Name") >>= aName;
    xView->getPropertyValue(u"CatalogName") >>= aCatalog;
    // The composed name comes back split: the catalog in a property of its own and only the last
    // part as the name.
    EXPECT_EQ(utf8(aName), "late_berries");
    EXPECT_EQ(utf8(aCatalog), "quordb");
    std::string aOut;
    ASSERT_TRUE(s_pMaria->sql("SELECT TABLE_SCHEMA, TABLE_NAME FROM information_schema.VIEWS "
                              "WHERE TABLE_NAME = 'late_berries'; "
                              "SELECT name FROM late_berries ORDER BY id",
                              &aOut))
        << aOut;
    // The client separates columns by tabs. Of the three berries, id > 1 leaves goose (2) and
    // elder (3), in the order of their ids.
    EXPECT_EQ(aOut, "quordb\tlate_berries\ngoose\nelder\n");

    // From a table: all its rows and columns.
    const orv::Reference<com::tav::quor::qdbcx::XTablesSupplier> xTables(xConnection,
                                                                         orv::QUERY_THROW);
    const orv::Reference<com::tav::quor::beans::XPropertySet> xBerry(
        xTables->getTables()->getByName(u"quordb.berry"), orv::QUERY_THROW);
    // Without a catalog in the name the view goes into the current database, where the client
    // finds it by its plain name.
    EXPECT_TRUE(dared::CreateViewFromSource(u"all_berries", xConnection, xBerry).is());
    aOut.clear();
    ASSERT_TRUE(s_pMaria->sql("SELECT COUNT(*), MAX(name) FROM all_berries", &aOut)) << aOut;
    // Three rows, as nothing is filtered, and "rasp" is the last of the names in alphabetical
    // order.
    EXPECT_EQ(aOut, "3\trasp\n");

    // A name in use: the server's refusal.
    EXPECT_THROW(dared::CreateViewFromCommand(u"quordb.berry", xConnection, u"SELECT 1"),
                 qdbc::SQLException);
    xConnection->close();
    // The servers serve the whole suite, so views left behind would still be there for the tests
    // that follow.
    ASSERT_TRUE(s_pMaria->sql("DROP VIEW late_berries, all_berries", &aOut)) << aOut;

    // PostgreSQL through ODBC alone: the connection's views come from the metadata, which makes
    // none.
    const rtl::Reference<dataaccess::ODataSource> xPg = serverSource(u"qdbc:odbc:qpg");
    const orv::Reference<qdbc::XConnection> xPgConnection = xPg->connect();
    ASSERT_TRUE(xPgConnection.is());
    // A driver that makes no views is reported by an empty reference, not by an exception, so
    // callers must test the result.
    EXPECT_FALSE(
        dared::CreateViewFromCommand(u"shop.dear", xPgConnection, u"SELECT id FROM shop.item")
            .is());
    aOut.clear();
    ASSERT_TRUE(s_pPostgres->psql(
        "quordb", "SELECT COUNT(*) FROM information_schema.views WHERE table_name = 'dear'", &aOut))
        << aOut;
    // Only the first line is compared, as the output may go on after the count.
    EXPECT_EQ(aOut.substr(0, aOut.find_first_of("\n")), "0");
    xPgConnection->close();
}

// A view of a query holds the statements of the queries it names, as the connection's composer
// puts them in; a query kept without escape processing goes to the server as written.
TEST_F(ServerTableTreeTest, AViewOfAQueryHoldsTheStatementsOfTheQueriesItNames)
{
    const rtl::Reference<dataaccess::ODataSource> xSource = serverSource(u"qdbc:mysql:odbc:qmaria");
    // The flag is the query's escape processing. It has to be on for the composer to put the
    // statement into others.
    xSource->setQuery(u"firsts", {u"SELECT id, name FROM berry WHERE id < 3", true});
    const orv::Reference<qdbc::XDriver> xDriver = driverOf(u"qdbc:mysql:odbc:qmaria");
    ASSERT_TRUE(xDriver.is());
    const orv::Reference<qdbc::XConnection> xConnection = xSource->connect();
    ASSERT_TRUE(xConnection.is());

    // The name of the query is replaced by its statement in brackets, and the name stays as the
    // alias, so the rest of the outer statement needs no change.
    EXPECT_EQ(
        utf8(dared::GetSubstitutedStatement(u"SELECT name FROM firsts WHERE id > 1", xConnection)),
        "SELECT name FROM (SELECT id, name FROM berry WHERE id < 3) AS firsts WHERE id > 1");
    // what the composer cannot read stays as it is
    EXPECT_EQ(utf8(dared::GetSubstitutedStatement(u"SHOW TABLES", xConnection)), "SHOW TABLES");

    // Stands in for a query object with just the two properties set here. The test above hands the
    // same function a table instead.
    const auto query = [](const char16_t* pCommand, bool bEscapeProcessing)
    {
        rtl::Reference<FmPropertyBag> xQuery = new FmPropertyBag;
        xQuery->declareProperty(u"Command", orv::typeOf<OUString>(), orv::Any(OUString(pCommand)));
        xQuery->declareProperty(u"EscapeProcessing", orv::typeOf<bool>(),
                                orv::Any(bEscapeProcessing));
        return orv::Reference<com::tav::quor::beans::XPropertySet>(xQuery.get());
    };
    EXPECT_TRUE(dared::CreateViewFromSource(u"second_berries", xConnection,
                                            query(u"SELECT name FROM firsts WHERE id > 1", true))
                    .is());
    std::string aOut;
    ASSERT_TRUE(s_pMaria->sql("SELECT name FROM second_berries", &aOut)) << aOut;
    // "firsts" holds ids 1 and 2, and id > 1 leaves goose alone.
    EXPECT_EQ(aOut, "goose\n");
    // the server knows no table "firsts"
    EXPECT_THROW(dared::CreateViewFromSource(u"raw_berries", xConnection,
                                             query(u"SELECT name FROM firsts", false)),
                 qdbc::SQLException);
    xConnection->close();
    // Only this view has to go; the attempt at "raw_berries" ended in an exception and made none.
    ASSERT_TRUE(s_pMaria->sql("DROP VIEW second_berries", &aOut)) << aOut;
}

/** The office's interaction handler as the test scripts it: it takes the login it is given, or
    gives up, and keeps the request it was asked. */
class ScriptedLogin : public cppo::WeakImplHelper<com::tav::quor::task::XInteractionHandler,
                                                  com::tav::quor::lang::XMultiServiceFactory>
{
public:
    // A password means that the login is given, no value means that the user gives up. An empty
    // text would still count as a password.
    explicit ScriptedLogin(std::optional<std::string> aPassword) : m_aPassword(std::move(aPassword))
    {
    }
    void handle(const orv::Reference<com::tav::quor::task::XInteractionRequest>& xRequest) override
    {
        // Keeps the request for the test to look at. A request of another kind would leave
        // m_aAsked as it was.
        xRequest->getRequest() >>= m_aAsked;
        // Each choice is asked for both interfaces, and the query yields an empty reference where
        // one is not supported. The first choice that fits the script is selected and ends the
        // search, as a request takes one answer.
        for (const auto& xChoice : xRequest->getContinuations())
        {
            const orv::Reference<com::tav::quor::task::XInteractionSupplyAuthentication> xLogin(
                xChoice, orv::QUERY);
            const orv::Reference<com::tav::quor::task::XInteractionAbort> xAbort(xChoice,
                                                                                 orv::QUERY);
            if (m_aPassword && xLogin.is())
            {
                xLogin->setPassword(ou(*m_aPassword));
                xLogin->select();
                return;
            }
            if (!m_aPassword && xAbort.is())
            {
                xAbort->select();
                return;
            }
        }
    }
    orv::Reference<orv::XInterface> createInstance(const OUString& rService) override
    {
        // The object is both the factory and the handler it hands out, so the code under test gets
        // this very object when it creates the service. The cast picks one of the two interface
        // bases, as both lead to XInterface.
        return rService == u"com.tav.quor.qdb.InteractionHandler"
                   ? static_cast<com::tav::quor::task::XInteractionHandler*>(this)
                   : nullptr;
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const OUString& rService, const orv::Sequence<orv::Any>&) override
    {
        // The arguments play no part in the script, so both ways of creating the handler give the
        // same object.
        return createInstance(rService);
    }
    orv::Sequence<OUString> getAvailableServiceNames() override { return {}; }

    std::optional<std::string> m_aPassword;
    // Stays at its default values until handle() is called, which is how a test sees that nobody
    // was asked.
    com::tav::quor::ucb::AuthenticationRequest m_aAsked;
};

// A data source that asks for a password it does not hold connects with the login the user
// gives; a wrong one is the server's error, giving up or nobody to ask connects nothing.
TEST_F(ServerTableTreeTest, APasswordAskedForIsTheUsersLogin)
{
    dataaccess::DataSourceSettings aSettings;
    aSettings.URL = u"qdbc:odbc:qmaria";
    aSettings.User = ou(odbctest::testUser());
    // A password is required but none is set, which is what makes the connecting code ask.
    aSettings.IsPasswordRequired = true;
    const rtl::Reference<dataaccess::ODataSource> xSource =
        new dataaccess::ODataSource(s_xContext, aSettings);
    const orv::Reference<qdbc::XDataSource> xDataSource(xSource.get());

    // Held by its class and not by an interface, so the test can read the request it kept.
    const rtl::Reference<ScriptedLogin> xRight = new ScriptedLogin(odbctest::testPassword());
    orv::Reference<qdbc::XConnection> xConnection;
    EXPECT_FALSE(dared::CreateConnectionFromDataSource(xDataSource, xRight.get(), {}, xConnection)
                     .isValid());
    // No error alone does not prove success, since giving up reports none either; the connection
    // has to be there too.
    ASSERT_TRUE(xConnection.is());
    EXPECT_EQ(utf8(xRight->m_aAsked.UserName), odbctest::testUser());
    EXPECT_TRUE(xRight->m_aAsked.HasPassword);
    // The request has a field for the password, but it is empty, as the source holds none to
    // suggest.
    EXPECT_TRUE(xRight->m_aAsked.Password.isEmpty());
    xConnection->close();

    const rtl::Reference<ScriptedLogin> xWrong = new ScriptedLogin(std::string("not-it"));
    orv::Reference<qdbc::XConnection> xNone;
    const dbtools::SQLExceptionInfo aError =
        dared::CreateConnectionFromDataSource(xDataSource, xWrong.get(), {}, xNone);
    // Fatal, because the message read next exists only if there is an exception.
    ASSERT_TRUE(aError.isValid());
    // The text is the MariaDB server's own, so the wrong password did reach the server and was
    // refused there.
    EXPECT_NE(utf8(aError.getException()->Message).find("Access denied"), std::string::npos)
        << utf8(aError.getException()->Message);
    EXPECT_FALSE(xNone.is());

    const rtl::Reference<ScriptedLogin> xGiveUp = new ScriptedLogin(std::nullopt);
    // Giving up is no error: the result is not valid and the connection stays empty, so a caller
    // can end without a message.
    EXPECT_FALSE(
        dared::CreateConnectionFromDataSource(xDataSource, xGiveUp.get(), {}, xNone).isValid());
    EXPECT_FALSE(xNone.is());
    EXPECT_EQ(utf8(xGiveUp->m_aAsked.UserName), odbctest::testUser());
    // With no factory there is no handler to ask, and the outcome is the same as giving up.
    EXPECT_FALSE(dared::CreateConnectionFromDataSource(xDataSource, {}, {}, xNone).isValid());
    EXPECT_FALSE(xNone.is());

    // A password held is used without asking.
    xSource->setPropertyValue(u"Password", orv::Any(ou(odbctest::testPassword())));
    // This handler would give up if asked, so a connection can come about only without it.
    const rtl::Reference<ScriptedLogin> xUnasked = new ScriptedLogin(std::nullopt);
    EXPECT_FALSE(dared::CreateConnectionFromDataSource(xDataSource, xUnasked.get(), {}, xConnection)
                     .isValid());
    ASSERT_TRUE(xConnection.is());
    EXPECT_TRUE(xUnasked->m_aAsked.UserName.isEmpty()) << "not asked";
    xConnection->close();
}
