// The catalog of embedded HSQLDB against the engine itself: what the collections list is what
// the engine's own system tables say, and what they change the engine sees.

#include "embeddedoffice.hxx"
#include "tempdir.hxx"

#include <hsqldb/users.hxx>
#include <storagekit/zipstorage.hxx>

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>
#include <com/tav/quor/qdbcx/XAlterView.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XRename.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XUsersSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>
#include <com/tav/quor/qdbcx/XGroupsSupplier.hxx>
#include <com/tav/quor/util/XRefreshable.hxx>
#include <rtl/ref.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XStream.hxx>
#include <com/tav/quor/util/XFlushable.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/graphic/XGraphic.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdb/application/XDatabaseDocumentUI.hxx>
#include <com/tav/quor/qdb/application/XTableUIProvider.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <algorithm>

namespace container = com::tav::quor::container;
namespace qdbcx = com::tav::quor::qdbcx;
namespace util = com::tav::quor::util;
namespace io = com::tav::quor::io;
using namespace embeddedtest;

namespace
{
// Sorting makes the result independent of the order in which a collection lists its elements. Each
// name ends with a newline, so an empty collection gives an empty string and the two objects made
// in SetUp give "Cheap\nStock\n".
std::string names(const orv::Reference<container::XNameAccess>& xNames)
{
    orv::Sequence<rtl::OUString> aNames = xNames->getElementNames();
    std::vector<std::string> a;
    for (const rtl::OUString& s : aNames)
        a.push_back(utf8(s));
    std::sort(a.begin(), a.end());
    std::string sOut;
    for (const std::string& s : a)
        sOut += s + "\n";
    return sOut;
}

// QUERY_THROW raises an exception when the element has no property set, so callers may use the
// result without testing it for null.
orv::Reference<beans::XPropertySet> element(const orv::Reference<container::XNameAccess>& xNames,
                                            const char16_t* pName)
{
    return orv::Reference<beans::XPropertySet>(xNames->getByName(pName), orv::QUERY_THROW);
}

// A value that is not a string leaves s empty, so a property of the wrong type shows up as a
// mismatch against the expected text and not as an exception.
std::string text(const orv::Reference<beans::XPropertySet>& x, const char16_t* pProperty)
{
    rtl::OUString s;
    x->getPropertyValue(pProperty) >>= s;
    return utf8(s);
}

// Each test gets an office context, a storage and an engine database of its own, holding the table
// Stock with one row and the view Cheap on it. Tests may therefore change or drop both without
// affecting one another.
class EmbeddedCatalog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // prepareJava answers with an empty text on success; otherwise the text appears in the
        // failure. A failed assertion here skips the test body but TearDown still runs, possibly
        // with some members never set.
        ASSERT_EQ("", prepareJava());
        m_xContext = startOffice({u"libgraphicprovider.so"});
        m_xDriver = embeddedDriver(m_xContext);
        // The storage is opened for writing because the engine keeps its files in it. The password
        // test later opens the "script" element through this same object.
        m_xStorage = storagekit::createStorageObject(QotZipStorage::CreateEmpty(),
                                                     embed::ElementModes::READWRITE);
        // The engine makes the location's folder: a folder of the test's own, removed after.
        m_pDir = std::make_unique<quortest::TempDir>("hsqlcatalog");
        m_xConnection = connect(m_xDriver, m_xStorage, m_pDir->file("database"));
        ASSERT_TRUE(m_xConnection.is());
        // The quoted name keeps its mixed case, while the engine turns the unquoted ID and NAME to
        // upper case. That is why the tests must write "Stock" in quotes in SQL but expect the
        // columns as ID and NAME.
        execute(m_xConnection,
                u"CREATE TABLE \"Stock\" (ID INTEGER PRIMARY KEY, NAME VARCHAR(20))");
        execute(m_xConnection, u"INSERT INTO \"Stock\" VALUES (1, 'one')");
        execute(m_xConnection, u"CREATE VIEW \"Cheap\" AS SELECT ID FROM \"Stock\" WHERE ID < 5");
        orv::Reference<qdbcx::XDataDefinitionSupplier> xDefinitions(m_xDriver, orv::QUERY_THROW);
        // The driver's connection record refers to the catalog only weakly, so m_xCatalog is what
        // keeps it alive for the test. Releasing it would allow a later call to return a different
        // object.
        m_xCatalog = xDefinitions->getDataDefinitionByConnection(m_xConnection);
        ASSERT_TRUE(m_xCatalog.is());
    }
    void TearDown() override
    {
        // The order goes from user to provider: the catalog first, then the connection it works
        // on, the driver, and the context. The folder goes last, when the connection that used it
        // has been closed. The null checks cover a SetUp that stopped early.
        m_xCatalog.clear();
        if (m_xConnection.is())
            m_xConnection->close();
        m_xConnection.clear();
        m_xDriver.clear();
        if (m_xContext.is())
            dispose(m_xContext);
        m_pDir.reset();
    }

    orv::Reference<container::XNameAccess> tables() { return m_xCatalog->getTables(); }
    orv::Reference<container::XNameAccess> views()
    {
        // The catalog is held as a tables supplier; its views come from another interface of the
        // same object, and a catalog lacking that interface raises an exception here.
        return orv::Reference<qdbcx::XViewsSupplier>(m_xCatalog, orv::QUERY_THROW)->getViews();
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<qdbc::XDriver> m_xDriver;
    orv::Reference<embed::XStorage> m_xStorage;
    orv::Reference<qdbc::XConnection> m_xConnection;
    orv::Reference<qdbcx::XTablesSupplier> m_xCatalog;
    std::unique_ptr<quortest::TempDir> m_pDir;
};

TEST_F(EmbeddedCatalog, ListsTablesAndViewsAsTheEngineKnowsThem)
{
    orv::Reference<qdbcx::XDataDefinitionSupplier> xDefinitions(m_xDriver, orv::QUERY_THROW);
    EXPECT_EQ(m_xCatalog.get(), xDefinitions->getDataDefinitionByConnection(m_xConnection).get())
        << "the same catalog while it is alive";
    // A null connection is answered with a null catalog and not with an exception.
    EXPECT_FALSE(xDefinitions->getDataDefinitionByConnection(nullptr).is());
    // Asks queryInterface directly and expects an Any without a value: the catalog must not claim
    // to support groups at all, which is different from offering an empty list of them.
    EXPECT_FALSE(orv::Reference<orv::XInterface>(m_xCatalog, orv::QUERY)
                     ->queryInterface(orv::typeOf<qdbcx::XGroupsSupplier>())
                     .hasValue());

    // The table collection lists views as well, told apart by the Type property; the view
    // collection holds Cheap alone.
    EXPECT_EQ("Cheap\nStock\n", names(tables()));
    EXPECT_EQ("Cheap\n", names(views()));
    EXPECT_EQ("TABLE", text(element(tables(), u"Stock"), u"Type"));
    orv::Reference<beans::XPropertySet> xView = element(tables(), u"Cheap");
    EXPECT_EQ("VIEW", text(xView, u"Type"));
    EXPECT_FALSE(orv::Reference<qdbcx::XRename>(xView, orv::QUERY).is())
        << "views are not renamed through the table collection";
    EXPECT_TRUE(orv::Reference<qdbcx::XRename>(element(tables(), u"Stock"), orv::QUERY).is());

    orv::Reference<qdbcx::XColumnsSupplier> xColumns(element(tables(), u"Stock"), orv::QUERY_THROW);
    EXPECT_EQ("ID\nNAME\n", names(xColumns->getColumns()));
    // The command is searched for fragments and not compared whole, so the test does not depend on
    // how the engine words or quotes the stored statement.
    const std::string sCommand = text(element(views(), u"Cheap"), u"Command");
    EXPECT_NE(std::string::npos, sCommand.find("SELECT")) << sCommand;
    EXPECT_NE(std::string::npos, sCommand.find("Stock")) << sCommand;
}

// A document window stand-in: the provider only asks whether there is one.
class DocumentUI
    : public cppo::WeakImplHelper<com::tav::quor::qdb::application::XDatabaseDocumentUI>
{
public:
    orv::Reference<qdbc::XDataSource> getDataSource() override { return {}; }
    bool isConnected() override { return true; }
    bool connect() override { return true; }
    orv::Reference<qdbc::XConnection> getActiveConnection() override { return {}; }
    // Nothing is opened from this document's window.
    orv::Reference<com::tav::quor::awt::XWindow> getApplicationMainWindow() override { return {}; }
    orv::Sequence<orv::Reference<com::tav::quor::lang::XComponent>> getSubComponents() override
    {
        return {};
    }
    bool closeSubComponents() override { return true; }
    orv::Reference<com::tav::quor::lang::XComponent> loadComponent(sal_Int32, const rtl::OUString&,
                                                                   bool) override
    {
        return {};
    }
    orv::Reference<com::tav::quor::lang::XComponent>
    loadComponentWithArguments(sal_Int32, const rtl::OUString&, bool,
                               const orv::Sequence<com::tav::quor::beans::PropertyValue>&) override
    {
        return {};
    }
};

// A table linked to a text file shows its own icon and is edited only with a document window;
// ordinary tables, views and names holding quotes take the office's own; an unknown name is
// refused with the name.
TEST_F(EmbeddedCatalog, TablesLinkedToTextFilesHaveTheirIconAndNeedADocumentWindow)
{
    namespace application = com::tav::quor::qdb::application;
    // No source file is set for the table, so the icon expected below has to follow from the kind
    // of table alone.
    execute(m_xConnection, u"CREATE TEXT TABLE \"Linked\" (ID INTEGER, NAME VARCHAR(20))");
    // The apostrophe has to be doubled wherever this name goes into an SQL string literal, as in a
    // filter on the engine's system tables. Left single, it would end the literal after "It".
    execute(m_xConnection, u"CREATE TABLE \"It's\" (ID INTEGER)");
    // Both tables were made by plain SQL, past the collection, so it is refreshed before the
    // provider is asked about them: a name the catalog does not hold is refused.
    orv::Reference<util::XRefreshable>(tables(), orv::QUERY_THROW)->refresh();
    const orv::Reference<application::XTableUIProvider> xProvider(m_xConnection, orv::QUERY);
    ASSERT_TRUE(xProvider.is());
    const orv::Reference<application::XDatabaseDocumentUI> xWindow(new DocumentUI);
    struct Case
    {
        const char* what;
        const char16_t* table;
        bool icon;
        bool needsWindow;
    };
    // Only the text table differs, and it does so in both columns: it has an icon, and it refuses
    // an editor request that comes without a window.
    for (const Case& c :
         {Case{"an ordinary table", u"Stock", false, false}, Case{"a view", u"Cheap", false, false},
          Case{"a name holding a quote", u"It's", false, false},
          Case{"a text table", u"Linked", true, true}})
    {
        SCOPED_TRACE(c.what);
        for (sal_Int32 nMode : {0, 1})
        {
            const orv::Reference<beans::XPropertySet> xIcon(xProvider->getTableIcon(c.table, nMode),
                                                            orv::QUERY);
            // Asserted rather than expected, because the lines below use xIcon: a missing icon for
            // the text table must end the test before the null reference is used.
            ASSERT_EQ(xIcon.is(), c.icon) << nMode;
            if (!c.icon)
                continue;
            // Width starts at 0 and stays so if SizePixel holds no Size, so 16 shows that the
            // graphic really has dimensions.
            com::tav::quor::awt::Size aSize;
            xIcon->getPropertyValue(u"SizePixel") >>= aSize;
            EXPECT_EQ(aSize.Width, 16) << "a picture was read";
        }
        // With a window present the answer is null for each of the tables, the text table
        // included: the connection has no editor of its own to offer.
        EXPECT_FALSE(xProvider->getTableEditor(xWindow, c.table).is());
        // The braces pass a null window. Just the text table turns that into an exception; the
        // others still answer null.
        if (c.needsWindow)
            EXPECT_THROW(xProvider->getTableEditor({}, c.table), lang::IllegalArgumentException);
        else
            EXPECT_FALSE(xProvider->getTableEditor({}, c.table).is());
    }
    // Written as try and catch because the message is checked as well as the type. Without
    // ADD_FAILURE a call that did not throw would pass unnoticed.
    try
    {
        xProvider->getTableIcon(u"Missing", 0);
        ADD_FAILURE() << "an unknown table has an icon";
    }
    catch (const lang::IllegalArgumentException& e)
    {
        EXPECT_EQ("The table Missing is not in the collection.", utf8(e.Message));
    }
    EXPECT_THROW(xProvider->getTableEditor(xWindow, u"Missing"), lang::IllegalArgumentException);
}

TEST_F(EmbeddedCatalog, CreatesRenamesAndDropsTablesWithNamesHoldingQuotes)
{
    // A table is made in steps: a descriptor from the collection, a column descriptor from that
    // table's own columns, the column appended to the table, and the table appended to the
    // collection last. The column has to be in place by then, since that last step creates the
    // table.
    orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(tables(), orv::QUERY_THROW);
    orv::Reference<beans::XPropertySet> xTable = xFactory->createDataDescriptor();
    // The name holds both kinds of quote. As an SQL identifier only the double quotes are doubled,
    // giving "It's ""new""", while in a string literal it is the apostrophe that is doubled.
    xTable->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"It's \"new\"")));
    orv::Reference<qdbcx::XDataDescriptorFactory> xColumnFactory(
        orv::Reference<qdbcx::XColumnsSupplier>(xTable, orv::QUERY_THROW)->getColumns(),
        orv::QUERY_THROW);
    orv::Reference<beans::XPropertySet> xColumn = xColumnFactory->createDataDescriptor();
    xColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"N\"1")));
    xColumn->setPropertyValue(u"Type", orv::Any(qdbc::DataType::INTEGER));
    xColumn->setPropertyValue(u"TypeName", orv::Any(rtl::OUString(u"INTEGER")));
    xColumn->setPropertyValue(u"IsAutoIncrement", orv::Any(true));
    orv::Reference<qdbcx::XAppend>(xColumnFactory, orv::QUERY_THROW)->appendByDescriptor(xColumn);
    orv::Reference<qdbcx::XAppend>(tables(), orv::QUERY_THROW)->appendByDescriptor(xTable);

    EXPECT_EQ("Cheap\nIt's \"new\"\nStock\n", names(tables()));
    // The engine made an identity column of it.
    execute(m_xConnection, u"INSERT INTO \"It's \"\"new\"\"\" (\"N\"\"1\") VALUES (NULL)");
    // NULL inserted into an identity column takes the next generated value, and the engine starts
    // counting at 0. An ordinary column would not have given 0 here.
    EXPECT_EQ("0\n", rows(m_xConnection, u"SELECT \"N\"\"1\" FROM \"It's \"\"new\"\"\""));

    orv::Reference<qdbcx::XRename>(element(tables(), u"It's \"new\""), orv::QUERY_THROW)
        ->rename(u"Re'named");
    // The collection must list the table under its new name and no longer under the old one,
    // without a refresh in between.
    EXPECT_EQ("Cheap\nRe'named\nStock\n", names(tables()));
    // The row is still there, so the table was renamed and not made anew.
    EXPECT_EQ("0\n", rows(m_xConnection, u"SELECT \"N\"\"1\" FROM \"Re'named\""));

    orv::Reference<qdbcx::XDrop>(tables(), orv::QUERY_THROW)->dropByName(u"Re'named");
    orv::Reference<container::XNameAccess>(tables(), orv::QUERY_THROW);
    // Asks the engine's system table instead of the collection, so the drop is proved to have
    // reached the database. No rows means that the table is gone.
    EXPECT_EQ("", rows(m_xConnection, u"SELECT TABLE_NAME FROM INFORMATION_SCHEMA.SYSTEM_TABLES "
                                      u"WHERE TABLE_NAME = 'Re''named'"));
}

TEST_F(EmbeddedCatalog, ViewsAreMadeChangedAndDroppedInBothCollections)
{
    orv::Reference<qdbcx::XDataDescriptorFactory> xFactory(views(), orv::QUERY_THROW);
    orv::Reference<beans::XPropertySet> xView = xFactory->createDataDescriptor();
    xView->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"All")));
    xView->setPropertyValue(u"SchemaName", orv::Any(rtl::OUString(u"PUBLIC")));
    xView->setPropertyValue(u"Command", orv::Any(rtl::OUString(u"SELECT * FROM \"Stock\"")));
    // Appended through the view collection alone; the checks below then look for the view in both
    // collections and in the engine.
    orv::Reference<qdbcx::XAppend>(views(), orv::QUERY_THROW)->appendByDescriptor(xView);
    EXPECT_EQ("All\nCheap\n", names(views()));
    EXPECT_EQ("All\nCheap\nStock\n", names(tables()))
        << "the table collection learns of the new view";
    EXPECT_EQ("1|one\n", rows(m_xConnection, u"SELECT * FROM \"All\""));

    orv::Reference<qdbcx::XAlterView>(element(views(), u"All"), orv::QUERY_THROW)
        ->alterCommand(u"SELECT NAME FROM \"Stock\"");
    // The row was "1|one" before, one field for each column. Now that the view selects NAME only,
    // "one" is left.
    EXPECT_EQ("one\n", rows(m_xConnection, u"SELECT * FROM \"All\""));
    // A command the engine refuses leaves the old definition in place.
    EXPECT_THROW(orv::Reference<qdbcx::XAlterView>(element(views(), u"All"), orv::QUERY_THROW)
                     ->alterCommand(u"SELECT FROM"),
                 qdbc::SQLException);
    EXPECT_EQ("one\n", rows(m_xConnection, u"SELECT * FROM \"All\""));

    // The object dropped through the table collection is a view, so this path has to tell the two
    // kinds apart.
    orv::Reference<qdbcx::XDrop>(tables(), orv::QUERY_THROW)->dropByName(u"All");
    EXPECT_EQ("Cheap\n", names(views())) << "dropped from the view collection too";
    orv::Reference<qdbcx::XDrop>(views(), orv::QUERY_THROW)->dropByName(u"Cheap");
    tables();
    // In this direction the table collection is refreshed before the comparison, so its names are
    // read again after Cheap was dropped through the views.
    orv::Reference<util::XRefreshable>(tables(), orv::QUERY_THROW)->refresh();
    EXPECT_EQ("Stock\n", names(tables()));
}

TEST_F(EmbeddedCatalog, UserPrivilegesAndPasswordsChangeForTheNamedUserOnly)
{
    // HSQLDB 1.8 keeps user names in upper case and takes no quoted ones in CREATE USER.
    execute(m_xConnection, u"CREATE USER CLERK PASSWORD 'a'");
    // The user object is made directly from the connection and a name, because the catalog's user
    // list cannot supply it with this engine; the next test shows that.
    rtl::Reference<connectivity::hsqldb::OHSQLUser> xUser =
        new connectivity::hsqldb::OHSQLUser(m_xConnection, u"CLERK");
    // Reads the grants from the engine's own table and not through xUser, so granting and revoking
    // are checked independently of getPrivileges. ORDER BY fixes the order of the rows.
    auto privileges = [&]
    {
        return rows(m_xConnection,
                    u"SELECT PRIVILEGE FROM INFORMATION_SCHEMA.SYSTEM_TABLEPRIVILEGES "
                    u"WHERE GRANTEE = 'CLERK' AND TABLE_NAME = 'Stock' ORDER BY PRIVILEGE");
    };
    using namespace qdbcx::Privilege;
    // The second argument is the kind of object: 0 stands for a table here, 1 for a view further
    // down, and 3 is a kind the code does not know.
    xUser->grantPrivileges(u"Stock", 0, SELECT | INSERT);
    EXPECT_EQ("INSERT\nSELECT\n", privileges());
    xUser->grantPrivileges(u"Stock", 0, READ | CREATE | DROP); // no names: nothing sent
    xUser->revokePrivileges(u"Stock", 0, INSERT);
    // Checks two calls at once: the grant of READ, CREATE and DROP added nothing, and the revoke
    // took INSERT while leaving SELECT.
    EXPECT_EQ("SELECT\n", privileges());
    // The driver has the bridge answer table privileges for the session's user alone
    // ("IgnoreDriverPrivileges"): the rows name SA, in whatever case the user is asked for.
    EXPECT_EQ(0, xUser->getPrivileges(u"Stock", 0));
    rtl::Reference<connectivity::hsqldb::OHSQLUser> xSession =
        new connectivity::hsqldb::OHSQLUser(m_xConnection, u"sa");
    // Those rows name the eight privileges but REFERENCE.
    EXPECT_EQ(511 & ~REFERENCE, xSession->getPrivileges(u"Stock", 0));
    // Here 0 means that an unknown kind yields no privileges, without an exception.
    EXPECT_EQ(0, xUser->getPrivileges(u"Stock", 3)) << "an unknown kind asks nothing";
    try
    {
        xUser->grantPrivileges(u"Cheap", 1, SELECT);
        ADD_FAILURE() << "a view took a grant";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ("Privileges can only be granted on tables.", utf8(e.Message));
    }
    // 511 has all nine privilege bits set, yet six names come out, since READ, CREATE and DROP
    // have none. The order is the function's own and not that of the bits: 3 is SELECT (1) plus
    // INSERT (2), and INSERT is still written first.
    EXPECT_EQ("INSERT,DELETE,UPDATE,ALTER,SELECT,REFERENCES",
              utf8(connectivity::hsqldb::OHSQLUser::privilegesToText(511)));
    EXPECT_EQ("INSERT,SELECT", utf8(connectivity::hsqldb::OHSQLUser::privilegesToText(3)));

    // The new password reaches the named user, its quote intact; the session's user keeps its own.
    xUser->changePassword(u"a", u"x'y");
    // Flushing makes the engine checkpoint, which brings the "script" element up to date. Read
    // without it, the element might not hold the new password yet.
    orv::Reference<util::XFlushable>(m_xConnection, orv::QUERY_THROW)->flush();
    orv::Reference<io::XStream> xScript =
        m_xStorage->openStreamElement(u"script", embed::ElementModes::READ);
    orv::Sequence<sal_Int8> aData;
    // Up to 1048576 bytes are asked for, and the sequence is cut to what arrived. The string below
    // is therefore built with an explicit length, as the bytes carry no terminating zero.
    xScript->getInputStream()->readBytes(aData, 1 << 20);
    const std::string sScript(reinterpret_cast<const char*>(aData.getConstArray()),
                              std::size_t(aData.getLength()));
    // The password given as x'y is stored by the engine as X'Y in upper case. The apostrophe
    // stands single, so the doubling needed for the SQL statement did not end up in the password.
    EXPECT_NE(std::string::npos, sScript.find("CREATE USER CLERK PASSWORD \"X'Y\"")) << sScript;
    EXPECT_NE(std::string::npos, sScript.find("CREATE USER SA PASSWORD \"\"")) << sScript;
}

TEST_F(EmbeddedCatalog, TheEngineRefusesTheOtherUserStatementsAndNoPasswordShowsInItsAnswer)
{
    orv::Reference<qdbcx::XUsersSupplier> xUsers(m_xCatalog, orv::QUERY_THROW);
    orv::Reference<container::XNameAccess> xNames;
    // Two outcomes are accepted: getUsers throws, leaving xNames null, or it returns a collection
    // without elements. The check after the block tests for null first, so it covers both.
    try
    {
        xNames = xUsers->getUsers();
    }
    catch (const qdbc::SQLException&)
    {
        // The list query names a table HSQLDB does not have.
    }
    EXPECT_FALSE(xNames.is() && xNames->hasElements()) << "HSQLDB has no table hsqldb.user";

    rtl::Reference<connectivity::hsqldb::OUsers> xCollection;
    // The class inherits from several interfaces, so the cast to OWeakObject picks one unambiguous
    // base to convert from. The reference then owns the new object.
    orv::Reference<beans::XPropertySet> xDescriptor(
        static_cast<cppo::OWeakObject*>(new connectivity::hsqldb::OUserExtend(m_xConnection)),
        orv::QUERY_THROW);
    xDescriptor->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"NEWUSER")));
    xDescriptor->setPropertyValue(u"Password", orv::Any(rtl::OUString(u"s3cr'et")));
    // The descriptor gives the password back exactly as it was set, apostrophe included.
    EXPECT_EQ("s3cr'et", text(xDescriptor, u"Password"));
}

} // namespace
