// The Adabas catalog against a SQLite data source that holds the DOMAIN system tables the
// driver queries (an attached database). The statements the driver sends are read from the
// SQLite driver's trace; the Adabas DDL that SQLite cannot run arrives there all the same and
// comes back as the data source's error.

#include "adabastest.hxx"

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/KeyRule.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>
#include <com/tav/quor/qdbcx/Privilege.hxx>
#include <com/tav/quor/qdbcx/PrivilegeObject.hxx>
#include <com/tav/quor/qdbcx/XAlterTable.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XAuthorizable.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XGroupsSupplier.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/qdbcx/XUser.hxx>
#include <com/tav/quor/qdbcx/XUsersSupplier.hxx>
#include <com/tav/quor/qdbcx/XViewsSupplier.hxx>

#include <algorithm>
#include <functional>

using namespace adabastest;
namespace qdbcxapi = com::tav::quor::qdbcx;
namespace container = com::tav::quor::container;
namespace DataType = com::tav::quor::qdbc::DataType;
namespace ColumnValue = com::tav::quor::qdbc::ColumnValue;
namespace KeyType = com::tav::quor::qdbcx::KeyType;
namespace KeyRule = com::tav::quor::qdbc::KeyRule;
namespace Privilege = com::tav::quor::qdbcx::Privilege;
namespace PrivilegeObject = com::tav::quor::qdbcx::PrivilegeObject;

namespace
{

// Drives the driver's catalog through the office API and compares what it reads, and the exact
// statements it sends, with expected values. SetUp seeds a table and a view, builds a second
// SQLite file with the system tables and attaches it as DOMAIN to the connection from which the
// catalog is made. The tests fill descriptors through the fixture's helpers, append, alter or
// drop, and then read the new trace lines. That reading moves a mark kept in the fixture, so a
// test reads once before an action to discard older statements and once after it to get the
// action's own.
std::vector<std::string> names(const orv::Reference<container::XNameAccess>& x)
{
    std::vector<std::string> out;
    for (const rtl::OUString& s : x->getElementNames())
        out.push_back(utf8(s));
    // Sorting frees the expected lists from the order of the collection. The order is by bytes, so
    // capitals come before small letters: "ADM.v'1" stands before "cheap", and expected lists have
    // to be written that way.
    std::sort(out.begin(), out.end());
    return out;
}

// One connection and one catalog for each test. gtest builds a new fixture object per test, so
// m_seen starts at 0 and the first call of sent() also returns whatever the trace already holds
// from the setup.
class AdabasCatalogTest : public AdabasFixture
{
protected:
    void SetUp() override
    {
        AdabasFixture::SetUp();
        // The defaults matter to the alter test: qty has the default 1, which can be kept, dropped
        // or replaced, while the empty string of note counts as no default, so that setting one
        // there is expected to give ADD and not ALTER.
        sqlite("CREATE TABLE goods (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(20), "
               "qty INTEGER DEFAULT 1, note VARCHAR(10) DEFAULT '');"
               "CREATE VIEW cheap AS SELECT id FROM goods;");
        const std::string domain = dir + "/domain.db";
        std::string err;
        // The rows cover the awkward cases: an owner that is NULL, quotes inside v'1 and O'BRIEN,
        // user and group names that are NULL or blank, and users of mode DBA next to ones that may
        // be dropped. A change here changes the lists expected by the tests below.
        ASSERT_EQ(run({"/usr/bin/sqlite3", domain}, nullptr,
                      "CREATE TABLE VIEWDEFS (OWNER VARCHAR(32), VIEWNAME VARCHAR(32));"
                      "INSERT INTO VIEWDEFS VALUES (NULL, 'cheap');"
                      "INSERT INTO VIEWDEFS VALUES ('ADM', 'v''1');"
                      "CREATE TABLE SHOW_VIEW (OWNER VARCHAR(32), VIEWNAME VARCHAR(32), "
                      "DEFINITION VARCHAR(200));"
                      "INSERT INTO SHOW_VIEW VALUES ('ADM', 'v''1', 'SELECT 1');"
                      "CREATE TABLE USERS (USERNAME VARCHAR(32), GROUPNAME VARCHAR(32), "
                      "USERMODE VARCHAR(8));"
                      "INSERT INTO USERS VALUES ('ADM', NULL, 'DBA');"
                      "INSERT INTO USERS VALUES ('CONTROL', NULL, 'DBA');"
                      "INSERT INTO USERS VALUES (' ', 'X', 'STANDARD');"
                      "INSERT INTO USERS VALUES ('CLERK', 'STAFF', 'RESOURCE');"
                      "INSERT INTO USERS VALUES ('O''BRIEN', 'STAFF', 'RESOURCE');"
                      "INSERT INTO USERS VALUES (NULL, ' ', 'STANDARD');"
                      "CREATE TABLE USR_USES_TAB (REFTABLENAME VARCHAR(32), PRIVILEGES "
                      "VARCHAR(32), REFOBJTYPE VARCHAR(16), DEFUSERNAME VARCHAR(32));"
                      "INSERT INTO USR_USES_TAB VALUES ('goods', 'SEL+UPD-INS', 'TABLE', 'CLERK');"
                      "CREATE TABLE COLUMNS (OWNER VARCHAR(32), TABLENAME VARCHAR(32), "
                      "COLUMNNAME VARCHAR(32), \"DEFAULT\" VARCHAR(32));"
                      "INSERT INTO COLUMNS VALUES ('', 'goods', 'id', 'DEFAULT STAMP');",
                      &err),
                  0)
            << "sqlite3 failed: " << err;
        // The client library has to be in place before connect, which otherwise raises an error
        // instead of giving a connection.
        loadClient();
        openOffice();
        connection = connect("qdbc:adabas:SHOP", {{"user", orv::Any(ou("clerk"))}});
        ASSERT_TRUE(connection.is());
        // Under this alias SQLite resolves names such as DOMAIN.USERS in the second file. An
        // attachment belongs to one SQLite connection, so the catalog must work on this connection
        // and not on another one to the same data source.
        connection->createStatement()->execute(ou("ATTACH DATABASE '" + domain + "' AS DOMAIN"));
        catalog = orv::Reference<qdbcxapi::XDataDefinitionSupplier>(driver, orv::QUERY_THROW)
                      ->getDataDefinitionByConnection(connection);
        // The driver answers with an empty reference, not an exception, for a connection it does
        // not know, so this is checked before a test uses the catalog.
        ASSERT_TRUE(catalog.is());
    }

    /** The statements the data source was given since the last call (catalog queries left
        out). */
    std::vector<std::string> sent()
    {
        std::vector<std::string> out;
        // The whole trace is read again on each call, and the statements handed out earlier are
        // skipped by count. With m_seen at 5 and seven statements in the file, the last two are
        // returned and m_seen becomes 7.
        std::istringstream in(readFile(dir + "/trace"));
        std::string line;
        std::size_t n = 0;
        const std::string prefix = "-- sqlite3_prepare_v2: ";
        while (std::getline(in, line))
        {
            // Searching backwards from position 0 tests for the prefix at the start of the line
            // only. Other trace output is passed over and not counted; of a statement with line
            // breaks just the first line would be returned.
            if (line.rfind(prefix, 0) != 0)
                continue;
            // The count goes up for skipped statements too, so n ends as the total in the file and
            // can become the next mark.
            if (n++ < m_seen)
                continue;
            out.push_back(line.substr(prefix.size()));
        }
        m_seen = n;
        return out;
    }

    // The object passed in is the factory: a collection gives an empty descriptor of its element
    // kind, and the alter test passes an existing column. A descriptor changes nothing in the data
    // source until it is appended or handed to an alter call.
    orv::Reference<beans::XPropertySet> newDescriptor(const orv::Reference<orv::XInterface>& x)
    {
        return orv::Reference<qdbcxapi::XDataDescriptorFactory>(x, orv::QUERY_THROW)
            ->createDataDescriptor();
    }

    static void set(const orv::Reference<beans::XPropertySet>& x, const char* name,
                    const orv::Any& value)
    {
        x->setPropertyValue(ou(name), value);
    }

    // Adds a column to a table descriptor, not to a table in the data source, so no statement goes
    // out here. An empty typeName leaves the choice of the type's name to the driver, and an empty
    // defaultValue means no default. The result is the descriptor that was appended.
    orv::Reference<beans::XPropertySet> addColumn(const orv::Reference<beans::XPropertySet>& xTable,
                                                  const char* name, sal_Int32 type,
                                                  const char* typeName, sal_Int32 precision,
                                                  sal_Int32 scale, sal_Int32 nullable,
                                                  const char* defaultValue)
    {
        orv::Reference<container::XNameAccess> xColumns =
            orv::Reference<qdbcxapi::XColumnsSupplier>(xTable, orv::QUERY_THROW)->getColumns();
        // The collection of the table descriptor itself makes the column descriptor, so that the
        // same collection can take it back below.
        orv::Reference<beans::XPropertySet> xColumn = newDescriptor(xColumns);
        set(xColumn, "Name", orv::Any(ou(name)));
        set(xColumn, "Type", orv::Any(type));
        set(xColumn, "TypeName", orv::Any(ou(typeName)));
        set(xColumn, "Precision", orv::Any(precision));
        set(xColumn, "Scale", orv::Any(scale));
        set(xColumn, "IsNullable", orv::Any(nullable));
        set(xColumn, "DefaultValue", orv::Any(ou(defaultValue)));
        // Appending comes after the last property is set, so the collection receives a complete
        // column.
        orv::Reference<qdbcxapi::XAppend>(xColumns, orv::QUERY_THROW)->appendByDescriptor(xColumn);
        return xColumn;
    }

    // Adds a key to a table descriptor. Each pair holds a column and the column it refers to, the
    // latter empty unless the key is a foreign one; referenced is then the other table as
    // "schema.table". An empty list of pairs is allowed and gives a key without columns, which one
    // case needs.
    void addKey(const orv::Reference<beans::XPropertySet>& xTable, sal_Int32 type,
                const std::vector<std::pair<const char*, const char*>>& columns,
                const char* referenced = "", sal_Int32 deleteRule = KeyRule::NO_ACTION)
    {
        orv::Reference<container::XIndexAccess> xKeys =
            orv::Reference<qdbcxapi::XKeysSupplier>(xTable, orv::QUERY_THROW)->getKeys();
        // The name is made from the number of keys already there, K0 and then K1, so two keys of
        // one table never share a name and the case with two primary keys is not refused for a
        // repeated one.
        orv::Reference<beans::XPropertySet> xKey = newDescriptor(xKeys);
        set(xKey, "Name", orv::Any(ou("K" + std::to_string(xKeys->getCount()))));
        set(xKey, "Type", orv::Any(type));
        set(xKey, "ReferencedTable", orv::Any(ou(referenced)));
        set(xKey, "DeleteRule", orv::Any(deleteRule));
        orv::Reference<container::XNameAccess> xKeyColumns =
            orv::Reference<qdbcxapi::XColumnsSupplier>(xKey, orv::QUERY_THROW)->getColumns();
        for (const auto& [name, related] : columns)
        {
            orv::Reference<beans::XPropertySet> xColumn = newDescriptor(xKeyColumns);
            set(xColumn, "Name", orv::Any(ou(name)));
            set(xColumn, "RelatedColumn", orv::Any(ou(related)));
            orv::Reference<qdbcxapi::XAppend>(xKeyColumns, orv::QUERY_THROW)
                ->appendByDescriptor(xColumn);
        }
        // The key goes in after its columns, as the driver builds the key's text from them.
        orv::Reference<qdbcxapi::XAppend>(xKeys, orv::QUERY_THROW)->appendByDescriptor(xKey);
    }

    /** Appends the descriptor; the data source may refuse the Adabas text. */
    void appendRefused(const orv::Reference<orv::XInterface>& xCollection,
                       const orv::Reference<beans::XPropertySet>& xDescriptor)
    {
        // Both outcomes are accepted, so a test has to look at sent() afterwards to learn
        // anything. Exceptions other than SQLException still get through and fail the test.
        try
        {
            orv::Reference<qdbcxapi::XAppend>(xCollection, orv::QUERY_THROW)
                ->appendByDescriptor(xDescriptor);
        }
        catch (const qdbc::SQLException&)
        {
            // SQLite does not speak Adabas DDL; the text is checked from the trace.
        }
    }

    // Held for the whole test, since DOMAIN is attached to this connection alone.
    orv::Reference<qdbc::XConnection> connection;
    orv::Reference<qdbcxapi::XTablesSupplier> catalog;
    // Number of traced statements already handed out by sent(), counted from the start of the
    // trace file.
    std::size_t m_seen = 0;
};

TEST_F(AdabasCatalogTest, ListsTablesViewsUsersAndGroups)
{
    EXPECT_EQ(names(catalog->getTables()), (std::vector<std::string>{"cheap", "goods"}));
    orv::Reference<container::XNameAccess> xViews =
        orv::Reference<qdbcxapi::XViewsSupplier>(catalog, orv::QUERY_THROW)->getViews();
    // A view with an owner is named "owner.view", one whose owner is NULL by its bare name. The
    // doubled quote in the INSERT text is SQL escaping; the stored name is v'1.
    EXPECT_EQ(names(xViews), (std::vector<std::string>{"ADM.v'1", "cheap"}));
    orv::Reference<beans::XPropertySet> xView(xViews->getByName(u"ADM.v'1"), orv::QUERY_THROW);
    // SHOW_VIEW holds a definition for this view alone, so the quote in its name has to survive
    // the lookup.
    EXPECT_EQ(utf8(getStringOf(xView, "Command")), "SELECT 1");

    orv::Reference<container::XNameAccess> xUsers =
        orv::Reference<qdbcxapi::XUsersSupplier>(catalog, orv::QUERY_THROW)->getUsers();
    // Six rows give three users: CONTROL, the blank name and the NULL name are left out.
    EXPECT_EQ(names(xUsers), (std::vector<std::string>{"ADM", "CLERK", "O'BRIEN"}));
    // STAFF occurs in two rows and is listed once. X counts although the user in its row is blank,
    // while the NULL and blank group names are dropped.
    EXPECT_EQ(
        names(orv::Reference<qdbcxapi::XGroupsSupplier>(catalog, orv::QUERY_THROW)->getGroups()),
        (std::vector<std::string>{"STAFF", "X"}));
    // The user asked here is O'BRIEN, despite the variable's name, so the quote also passes
    // through the query for a user's groups.
    orv::Reference<qdbcxapi::XGroupsSupplier> xClerk(xUsers->getByName(u"O'BRIEN"),
                                                     orv::QUERY_THROW);
    EXPECT_EQ(names(xClerk->getGroups()), (std::vector<std::string>{"STAFF"}));
    orv::Reference<qdbcxapi::XUsersSupplier> xStaff(
        orv::Reference<qdbcxapi::XGroupsSupplier>(catalog, orv::QUERY_THROW)
            ->getGroups()
            ->getByName(u"STAFF"),
        orv::QUERY_THROW);
    // The same membership read from the other side, from the group to its users.
    EXPECT_EQ(names(xStaff->getUsers()), (std::vector<std::string>{"CLERK", "O'BRIEN"}));
}

TEST_F(AdabasCatalogTest, CreateTableWritesAdabasTextWithEveryNameQuoted)
{
    orv::Reference<orv::XInterface> xTables(catalog->getTables().get());
    struct Case
    {
        // Fills a table descriptor that already has its schema and name; each case adds its own
        // columns and keys.
        std::function<void(const orv::Reference<beans::XPropertySet>&)> fill;
        std::string sql; // empty: refused before anything is sent
    };
    const Case cases[] = {
        {[&](const orv::Reference<beans::XPropertySet>& t)
         {
             // Without a type name the driver supplies one, here INT. A column that is nullable
             // and has no default gets nothing after its type.
             addColumn(t, "A", DataType::INTEGER, "", 0, 0, ColumnValue::NULLABLE, "");
             // For a NOT NULL column the default's text is not written: "x" turns into a bare WITH
             // DEFAULT. The first column of the next case is nullable and gets DEFAULT with its
             // value.
             addColumn(t, "B", DataType::VARCHAR, "VARCHAR", 20, 0, ColumnValue::NO_NULLS, "x");
             addKey(t, KeyType::PRIMARY, {{"A", ""}});
         },
         "CREATE TABLE \"S\".\"T\" (\"A\" INT ,\"B\" VARCHAR(20) NOT NULL WITH DEFAULT, PRIMARY "
         "KEY (\"A\"))"},
        {[&](const orv::Reference<beans::XPropertySet>& t)
         {
             // Precision and scale give (10,2), and the quote in the default is doubled, so it's
             // becomes 'it''s'.
             addColumn(t, "D", DataType::DECIMAL, "", 10, 2, ColumnValue::NULLABLE, "it's");
             // Binary types are written as character types marked BYTE: BINARY of 8 as CHAR(8)
             // BYTE and VARBINARY of 8 as VARCHAR(8) BYTE.
             addColumn(t, "E", DataType::BINARY, "", 8, 0, ColumnValue::NO_NULLS, "");
             addColumn(t, "F", DataType::VARBINARY, "", 8, 0, ColumnValue::NULLABLE, "");
             // A double quote inside a name is doubled within the quoted name, so G"q becomes
             // "G""q".
             addColumn(t, "G\"q", DataType::BIGINT, "", 0, 0, ColumnValue::NULLABLE, "");
         },
         "CREATE TABLE \"S\".\"T\" (\"D\" DECIMAL (10,2) DEFAULT 'it''s',\"E\" CHAR(8) BYTE "
         "NOT NULL,\"F\" VARCHAR(8) BYTE,\"G\"\"q\"  )"},
        {[&](const orv::Reference<beans::XPropertySet>& t)
         {
             // A type name that is given is used as it stands, so this column is INTEGER where the
             // first case has INT.
             addColumn(t, "C", DataType::INTEGER, "INTEGER", 0, 0, ColumnValue::NULLABLE, "");
             // The referenced name is split at the dot and its parts are quoted one by one: S.R
             // becomes "S"."R".
             addKey(t, KeyType::FOREIGN, {{"C", "D"}}, "S.R", KeyRule::CASCADE);
             addKey(t, KeyType::UNIQUE, {{"C", ""}});
         },
         "CREATE TABLE \"S\".\"T\" (\"C\" INTEGER, FOREIGN KEY (\"C\") REFERENCES \"S\".\"R\" "
         "(\"D\") ON DELETE CASCADE , UNIQUE (\"C\"))"},
        {[&](const orv::Reference<beans::XPropertySet>& t)
         {
             addColumn(t, "A", DataType::INTEGER, "", 0, 0, ColumnValue::NULLABLE, "");
             addKey(t, KeyType::PRIMARY, {{"A", ""}});
             // A second primary key makes the driver refuse the table.
             addKey(t, KeyType::PRIMARY, {{"A", ""}});
         },
         ""},
        {[&](const orv::Reference<beans::XPropertySet>& t)
         {
             addColumn(t, "A", DataType::INTEGER, "", 0, 0, ColumnValue::NULLABLE, "");
             // A key without columns is refused, and in the case after it so is a table without
             // columns.
             addKey(t, KeyType::UNIQUE, {});
         },
         ""},
        {[&](const orv::Reference<beans::XPropertySet>&) {}, ""},
    };
    for (const Case& c : cases)
    {
        // Discards what the previous case left in the trace, so that the checks below see this
        // case alone.
        sent();
        orv::Reference<beans::XPropertySet> xTable = newDescriptor(xTables);
        set(xTable, "SchemaName", orv::Any(ou("S")));
        set(xTable, "Name", orv::Any(ou("T")));
        c.fill(xTable);
        if (c.sql.empty())
        {
            EXPECT_THROW(orv::Reference<qdbcxapi::XAppend>(xTables, orv::QUERY_THROW)
                             ->appendByDescriptor(xTable),
                         qdbc::SQLException);
            // The refusal has to come from the driver before it sends anything; an error raised by
            // SQLite would leave the statement in the trace.
            EXPECT_TRUE(sent().empty());
            continue;
        }
        // SQLite knows no database S and refuses the statement, but has traced its text by then.
        appendRefused(xTables, xTable);
        std::vector<std::string> got = sent();
        // Ends the test here if nothing was sent, as front() on an empty vector is undefined.
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.front(), c.sql);
    }
}

TEST_F(AdabasCatalogTest, NewTableWithoutSchemaTakesTheUserAndItsComments)
{
    orv::Reference<orv::XInterface> xTables(catalog->getTables().get());
    orv::Reference<beans::XPropertySet> xTable = newDescriptor(xTables);
    set(xTable, "Name", orv::Any(ou("notes")));
    set(xTable, "Description", orv::Any(ou("the 'notes'")));
    orv::Reference<beans::XPropertySet> xColumn =
        addColumn(xTable, "body", DataType::VARCHAR, "VARCHAR", 50, 0, ColumnValue::NULLABLE, "");
    sent();
    appendRefused(xTables, xTable);
    // SQLite creates the table and refuses the comment, which reaches the caller.
    const std::vector<std::string> got = sent();
    ASSERT_GE(got.size(), 2u);
    // No schema was set, so the name is unqualified and SQLite can run the statement; only then
    // does the driver go on to the comment.
    EXPECT_EQ(got[0], "CREATE TABLE \"notes\" (\"body\" VARCHAR(50))");
    // The comment names the schema although CREATE TABLE did not: it is the connection's user in
    // capitals, clerk becoming CLERK. The quotes in the text are doubled.
    EXPECT_EQ(got[1], "COMMENT ON TABLE \"CLERK\".\"notes\" 'the ''notes'''");
    // The schema is written back into the caller's descriptor even though the append ended with an
    // error.
    EXPECT_EQ(utf8(getStringOf(xTable, "SchemaName")), "CLERK");
}

TEST_F(AdabasCatalogTest, DropsAViewOnceWhicheverCollectionIsAsked)
{
    orv::Reference<container::XNameAccess> xViews =
        orv::Reference<qdbcxapi::XViewsSupplier>(catalog, orv::QUERY_THROW)->getViews();
    // Loads the view before the drop, so the later check shows that a collection already in use is
    // brought up to date.
    ASSERT_TRUE(xViews->hasByName(u"cheap"));
    sent();
    orv::Reference<qdbcxapi::XDrop>(catalog->getTables(), orv::QUERY_THROW)->dropByName(u"cheap");
    // The tables collection recognises the view and sends DROP VIEW instead of DROP TABLE.
    // Comparing the whole list shows that it is sent once, although two collections hold the name.
    EXPECT_EQ(sent(), (std::vector<std::string>{"DROP VIEW \"cheap\""}));
    EXPECT_FALSE(xViews->hasByName(u"cheap"));
    EXPECT_FALSE(catalog->getTables()->hasByName(u"cheap"));

    // Through the views collection the keyword meets the quote.
    try
    {
        orv::Reference<qdbcxapi::XDrop>(xViews, orv::QUERY_THROW)->dropByName(u"ADM.v'1");
    }
    catch (const qdbc::SQLException&)
    {
        // There is no database ADM in the data source.
    }
    const std::vector<std::string> got = sent();
    ASSERT_FALSE(got.empty());
    // The name is split at the dot into owner and view. The single quote stays as it is, since
    // inside double quotes only a double quote needs doubling.
    EXPECT_EQ(got.back(), "DROP VIEW\"ADM\".\"v'1\"");
}

TEST_F(AdabasCatalogTest, AltersAColumnInsideASubTransaction)
{
    orv::Reference<beans::XPropertySet> xTable(catalog->getTables()->getByName(u"goods"),
                                               orv::QUERY_THROW);
    orv::Reference<container::XNameAccess> xColumns =
        orv::Reference<qdbcxapi::XColumnsSupplier>(xTable, orv::QUERY_THROW)->getColumns();
    struct Case
    {
        const char* column;
        const char* property;
        orv::Any value;
        std::string statement; // empty: nothing to change
    };
    // A value equal to the present one sends no change: qty already has the default 1, and NAME
    // differs from name in case only. The cases share one table, which stays as it was because the
    // data source refuses each change; so qty still has its default 1 when the fourth case
    // replaces it by 2.
    const Case cases[] = {
        {"qty", "DefaultValue", orv::Any(ou("1")), ""},
        {"qty", "DefaultValue", orv::Any(ou("")),
         "ALTER TABLE \"goods\" COLUMN \"qty\" DROP DEFAULT"},
        {"note", "DefaultValue", orv::Any(ou("n'a")),
         "ALTER TABLE \"goods\" COLUMN \"note\" ADD 'n''a'"},
        {"qty", "DefaultValue", orv::Any(ou("2")),
         "ALTER TABLE \"goods\" COLUMN \"qty\" ALTER '2'"},
        {"name", "Name", orv::Any(ou("NAME")), ""},
        {"name", "Name", orv::Any(ou("label")), "RENAME COLUMN \"goods\".\"name\" TO \"label\""},
        {"name", "IsNullable", orv::Any(ColumnValue::NO_NULLS),
         "ALTER TABLE \"goods\" COLUMN \"name\" NOT NULL"},
        {"name", "Precision", orv::Any(sal_Int32(30)),
         "ALTER TABLE \"goods\" COLUMN \"name\" VARCHAR(30)"},
    };
    for (const Case& c : cases)
    {
        // The descriptor is made from the column itself and not from the collection, so it starts
        // with the column's present values and just the property under test differs.
        orv::Reference<beans::XPropertySet> xColumn =
            newDescriptor(xColumns->getByName(ou(c.column)).get<orv::Reference<orv::XInterface>>());
        set(xColumn, c.property, c.value);
        // SQLite's type names carry the size, Adabas's do not.
        set(xColumn, "TypeName",
            orv::Any(ou(std::string(c.column) == "qty" ? "INTEGER" : "VARCHAR")));
        sent();
        try
        {
            orv::Reference<qdbcxapi::XAlterTable>(xTable, orv::QUERY_THROW)
                ->alterColumnByName(ou(c.column), xColumn);
        }
        catch (const qdbc::SQLException&)
        {
            // The change itself is Adabas text; the data source refuses it.
        }
        // The change is wrapped in a sub-transaction. With nothing to change the trace is BEGIN,
        // END; with a change that the data source refuses it is BEGIN, the statement, ROLLBACK.
        std::vector<std::string> expected = {"SUBTRANS BEGIN"};
        if (!c.statement.empty())
            expected.insert(expected.end(), {c.statement, "SUBTRANS ROLLBACK"});
        else
            expected.push_back("SUBTRANS END");
        std::vector<std::string> got = sent();
        // A refresh of the columns asks the catalog, which is not traced as a statement.
        EXPECT_EQ(got, expected) << c.property;
    }
    // An unknown column raises the container's exception and not an SQLException.
    EXPECT_THROW(orv::Reference<qdbcxapi::XAlterTable>(xTable, orv::QUERY_THROW)
                     ->alterColumnByName(u"nothere", newDescriptor(xColumns)),
                 container::NoSuchElementException);
}

TEST_F(AdabasCatalogTest, ColumnsKeysAndIndexesOfAnExistingTable)
{
    orv::Reference<beans::XPropertySet> xTable(catalog->getTables()->getByName(u"goods"),
                                               orv::QUERY_THROW);
    orv::Reference<container::XNameAccess> xColumns =
        orv::Reference<qdbcxapi::XColumnsSupplier>(xTable, orv::QUERY_THROW)->getColumns();
    orv::Reference<beans::XPropertySet> xId(xColumns->getByName(u"id"), orv::QUERY_THROW);
    orv::Reference<beans::XPropertySet> xName(xColumns->getByName(u"name"), orv::QUERY_THROW);
    // The seeded DOMAIN.COLUMNS has the default DEFAULT STAMP for id and no row for name.
    EXPECT_TRUE(xId->getPropertyValue(u"IsAutoIncrement").get<bool>());
    EXPECT_FALSE(xName->getPropertyValue(u"IsAutoIncrement").get<bool>());

    sent();
    orv::Reference<beans::XPropertySet> xNew = newDescriptor(xColumns);
    set(xNew, "Name", orv::Any(ou("x")));
    set(xNew, "Type", orv::Any(DataType::VARCHAR));
    set(xNew, "TypeName", orv::Any(ou("VARCHAR")));
    set(xNew, "Precision", orv::Any(sal_Int32(10)));
    set(xNew, "IsNullable", orv::Any(ColumnValue::NO_NULLS));
    appendRefused(xColumns, xNew);
    // Appending a column to an existing table runs in a sub-transaction as altering does, and the
    // refused ADD is rolled back.
    EXPECT_EQ(sent(), (std::vector<std::string>{"SUBTRANS BEGIN",
                                                "ALTER TABLE \"goods\" ADD (\"x\" VARCHAR(10) )",
                                                "SUBTRANS ROLLBACK"}));

    orv::Reference<container::XIndexAccess> xKeys =
        orv::Reference<qdbcxapi::XKeysSupplier>(xTable, orv::QUERY_THROW)->getKeys();
    orv::Reference<beans::XPropertySet> xKey = newDescriptor(xKeys);
    set(xKey, "Type", orv::Any(KeyType::UNIQUE));
    // The key has a type but no columns, so the driver refuses it before anything reaches the data
    // source.
    EXPECT_THROW(
        orv::Reference<qdbcxapi::XAppend>(xKeys, orv::QUERY_THROW)->appendByDescriptor(xKey),
        qdbc::SQLException);
    EXPECT_TRUE(sent().empty());

    // SQLite runs the index statement, so the index comes back from the catalog.
    orv::Reference<container::XNameAccess> xIndexes =
        orv::Reference<qdbcxapi::XIndexesSupplier>(xTable, orv::QUERY_THROW)->getIndexes();
    orv::Reference<beans::XPropertySet> xIndex = newDescriptor(xIndexes);
    set(xIndex, "Name", orv::Any(ou("by_name")));
    set(xIndex, "IsUnique", orv::Any(true));
    orv::Reference<container::XNameAccess> xIndexColumns =
        orv::Reference<qdbcxapi::XColumnsSupplier>(xIndex, orv::QUERY_THROW)->getColumns();
    for (const auto& [name, ascending] : {std::pair{"name", true}, std::pair{"qty", false}})
    {
        orv::Reference<beans::XPropertySet> xColumn = newDescriptor(xIndexColumns);
        set(xColumn, "Name", orv::Any(ou(name)));
        set(xColumn, "IsAscending", orv::Any(ascending));
        orv::Reference<qdbcxapi::XAppend>(xIndexColumns, orv::QUERY_THROW)
            ->appendByDescriptor(xColumn);
    }
    // Called directly and not through appendRefused: this statement has to succeed, and an
    // SQLException would fail the test.
    orv::Reference<qdbcxapi::XAppend>(xIndexes, orv::QUERY_THROW)->appendByDescriptor(xIndex);
    EXPECT_EQ(sent(),
              (std::vector<std::string>{
                  "CREATE UNIQUE INDEX \"by_name\" ON \"goods\" ( \"name\" ASC,\"qty\" DESC)"}));
    ASSERT_TRUE(xIndexes->hasByName(u"by_name"));
    orv::Reference<beans::XPropertySet> xRead(xIndexes->getByName(u"by_name"), orv::QUERY_THROW);
    EXPECT_TRUE(xRead->getPropertyValue(u"IsUnique").get<bool>());
    orv::Reference<container::XNameAccess> xReadColumns =
        orv::Reference<qdbcxapi::XColumnsSupplier>(xRead, orv::QUERY_THROW)->getColumns();
    // The helper sorts the names, so this checks which columns the index has, not their order in
    // it.
    EXPECT_EQ(names(xReadColumns), (std::vector<std::string>{"name", "qty"}));

    try
    {
        orv::Reference<qdbcxapi::XDrop>(xIndexes, orv::QUERY_THROW)->dropByName(u"by_name");
    }
    catch (const qdbc::SQLException&)
    {
        // SQLite's DROP INDEX takes no table.
    }
    const std::vector<std::string> dropped = sent();
    ASSERT_FALSE(dropped.empty());
    EXPECT_EQ(dropped.back(), "DROP INDEX \"by_name\" ON \"goods\"");
}

TEST_F(AdabasCatalogTest, UsersPrivilegesAndTheirStatements)
{
    orv::Reference<container::XNameAccess> xUsers =
        orv::Reference<qdbcxapi::XUsersSupplier>(catalog, orv::QUERY_THROW)->getUsers();
    orv::Reference<qdbcxapi::XAuthorizable> xClerk(xUsers->getByName(u"CLERK"), orv::QUERY_THROW);
    // SEL+UPD-INS is read as three privileges, each with an optional sign after it. The sign does
    // not matter here, so all three are returned.
    EXPECT_EQ(xClerk->getPrivileges(u"goods", PrivilegeObject::TABLE),
              Privilege::SELECT | Privilege::UPDATE | Privilege::INSERT);
    // Only a plus after a privilege makes it grantable: SEL is followed by one, UPD by a minus and
    // INS by nothing, which leaves SELECT.
    EXPECT_EQ(xClerk->getGrantablePrivileges(u"goods", PrivilegeObject::TABLE), Privilege::SELECT);
    // The seeded row is for an object of type TABLE, so the same name asked for as a view has no
    // privileges.
    EXPECT_EQ(xClerk->getPrivileges(u"goods", PrivilegeObject::VIEW), 0);

    sent();
    try
    {
        xClerk->grantPrivileges(u"goods", PrivilegeObject::TABLE,
                                Privilege::SELECT | Privilege::INSERT);
    }
    catch (const qdbc::SQLException&)
    {
        // SQLite has no GRANT.
    }
    // The keywords come in the driver's own order, INSERT before SELECT, whatever the order in
    // which the flags were combined.
    EXPECT_EQ(sent(), (std::vector<std::string>{"GRANT INSERT,SELECT ON \"goods\" TO \"CLERK\""}));
    // READ has no keyword in the GRANT text, so the call returns without an error and without
    // sending a statement.
    xClerk->grantPrivileges(u"goods", PrivilegeObject::TABLE, Privilege::READ);
    EXPECT_TRUE(sent().empty());
    // Privileges on views and columns are refused by the driver itself, which the empty trace
    // after both calls confirms.
    EXPECT_THROW(xClerk->grantPrivileges(u"cheap", PrivilegeObject::VIEW, Privilege::SELECT),
                 qdbc::SQLException);
    EXPECT_THROW(xClerk->revokePrivileges(u"cheap", PrivilegeObject::COLUMN, Privilege::SELECT),
                 qdbc::SQLException);
    EXPECT_TRUE(sent().empty());

    orv::Reference<beans::XPropertySet> xNew = newDescriptor(xUsers);
    set(xNew, "Name", orv::Any(ou("new\"one")));
    set(xNew, "Password", orv::Any(ou("pw x")));
    appendRefused(xUsers, xNew);
    // Name and password are turned to capitals and then quoted: new"one becomes NEW"ONE and is
    // written "NEW""ONE".
    EXPECT_EQ(sent(), (std::vector<std::string>{
                          "CREATE USER \"NEW\"\"ONE\" PASSWORD \"PW X\" RESOURCE NOT EXCLUSIVE"}));
    // The descriptor keeps the name in capitals, without the quoting, even though the statement
    // was refused.
    EXPECT_EQ(utf8(getStringOf(xNew, "Name")), "NEW\"ONE");

    try
    {
        // ADM has the mode DBA in USERS. The message is compared because an SQLException alone
        // could also come from SQLite refusing a DROP USER.
        orv::Reference<qdbcxapi::XDrop>(xUsers, orv::QUERY_THROW)->dropByName(u"ADM");
        ADD_FAILURE() << "a DBA was dropped";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_EQ(utf8(e.Message), "A user of mode DBA cannot be dropped.");
    }
    sent();
    try
    {
        orv::Reference<qdbcxapi::XDrop>(xUsers, orv::QUERY_THROW)->dropByName(u"O'BRIEN");
    }
    catch (const qdbc::SQLException&)
    {
        // SQLite has no DROP USER.
    }
    const std::vector<std::string> got = sent();
    ASSERT_FALSE(got.empty());
    // The driver looks up the user's mode before it drops. Here the name is a string literal, so
    // its single quote is doubled; in the DROP below it is a quoted identifier and keeps the
    // single quote.
    EXPECT_EQ(got.front(),
              "SELECT USERMODE,USERNAME FROM DOMAIN.USERS WHERE USERNAME = 'O''BRIEN'");
    EXPECT_EQ(got.back(), "DROP USER \"O'BRIEN\"");
}

} // namespace
