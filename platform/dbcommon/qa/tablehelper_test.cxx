/*
 * Checks how table, column, key and index objects turn changes into SQL and read their state back
 * from a live sqlite database. Each test builds a Fixture, which creates a small schema, lists its
 * tables through a catalog and hands out table objects by name. A test then changes a collection
 * through its descriptor, append, drop or rename interface and compares the last recorded
 * statement with the exact expected text. Where sqlite can run the statement, the tests also query
 * the database itself. Where it cannot, the connection is set only to record the statement, so the
 * checks cover the text and the in-memory collections.
 */
#include "catalogtestfixture.hxx"

#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/KeyRule.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbcx/KeyType.hxx>

#include <gtest/gtest.h>

using namespace dbtest;
namespace DataType = ::com::tav::quor::qdbc::DataType;
namespace KeyRule = ::com::tav::quor::qdbc::KeyRule;
namespace KeyType = ::com::tav::quor::qdbcx::KeyType;
using connectivity::OTableHelper;

namespace
{

// Many expectations below depend on details here. "emp" has three columns, one primary key and one
// foreign key, both unnamed, so key counts and generated names follow from it. The "salary" column
// is part of an index, which is what makes sqlite refuse to drop it. The index lists its columns
// in another order than the table and mixes DESC with the default order.
const char* const SCHEMA =
    "CREATE TABLE \"dept\" (\"id\" INTEGER PRIMARY KEY, \"name\" VARCHAR(40) NOT NULL DEFAULT "
    "'none');"
    "CREATE TABLE \"emp\" (\"id\" INTEGER NOT NULL, \"dept\" INTEGER REFERENCES \"dept\"(\"id\") "
    "ON DELETE SET NULL, \"salary\" DECIMAL(10,2), PRIMARY KEY(\"id\"));"
    "CREATE UNIQUE INDEX \"emp_salary\" ON \"emp\"(\"salary\" DESC, \"id\");";

// Holds one connection, its catalog and the table list for a single test. The connection must stay
// declared before the catalog: members are initialized in declaration order, and the catalog's
// initializer dereferences the connection.
struct Fixture
{
    // Options and table factory are fixed at construction, so a test that needs another quote
    // string or other table objects fills them in first and builds a new Fixture for each case.
    explicit Fixture(TestOptions aOptions = TestOptions(), TableFactory aFactory = plainTable)
        : xConnection(new TestConnection(std::move(aOptions))),
          xCatalog(new TestCatalog(*xConnection, std::move(aFactory)))
    {
        // The schema goes in before the tables are listed, so that the list contains them. exec()
        // runs even when the options say that statements are only recorded, and it leaves no entry
        // in the executed list, which is why tests can expect exactly one entry after one change.
        xConnection->exec(SCHEMA);
        xTables = xCatalog->getTables();
    }
    // The catalog is disposed explicitly while the connection is still referenced; the members are
    // released only after this body has run.
    ~Fixture() { xCatalog->dispose(); }

    // Looks the table up under its listed name. With schemas switched on that name is qualified,
    // such as "main.emp", so a plain "emp" does not fit there.
    orv::Reference<beans::XPropertySet> table(const char16_t* pName)
    {
        return element(xTables, pName);
    }
    // Returns the connection's own list, not a copy, so a later call or a kept reference also
    // shows statements sent in the meantime.
    const std::vector<std::string>& executed() { return xConnection->m_aExecuted; }

    rtl::Reference<TestConnection> xConnection;
    rtl::Reference<TestCatalog> xCatalog;
    orv::Reference<container::XNameAccess> xTables;
};

// Works for existing tables and for table descriptors alike. QUERY_THROW turns a missing interface
// into an exception instead of a null reference that would be dereferenced on the same line.
orv::Reference<container::XIndexAccess> keysOf(const orv::Reference<beans::XPropertySet>& xTable)
{
    return orv::Reference<qdbcxapi::XKeysSupplier>(xTable, orv::QUERY_THROW)->getKeys();
}

orv::Reference<container::XNameAccess> indexesOf(const orv::Reference<beans::XPropertySet>& xTable)
{
    return orv::Reference<qdbcxapi::XIndexesSupplier>(xTable, orv::QUERY_THROW)->getIndexes();
}

} // namespace

TEST(TableHelper, ReadsColumnsFromTheMetaData)
{
    Fixture f;
    orv::Reference<container::XNameAccess> xColumns = columnsOf(f.table(u"emp"));
    EXPECT_EQ((std::vector<std::string>{"id", "dept", "salary"}), names(xColumns));

    struct Case
    {
        const char16_t* column;
        sal_Int32 type;
        const char* typeName;
        sal_Int32 precision, scale, nullable;
        const char* defaultValue;
    };
    // The expected values come straight from the schema: DECIMAL(10,2) gives precision 10 and
    // scale 2, an INTEGER without a size gives 0 and 0, and only "id" is declared NOT NULL, so
    // only it has nullable 0.
    const Case aCases[] = {
        {u"id", DataType::INTEGER, "INTEGER", 0, 0, 0, ""},
        {u"dept", DataType::INTEGER, "INTEGER", 0, 0, 1, ""},
        {u"salary", DataType::DECIMAL, "DECIMAL", 10, 2, 1, ""},
    };
    for (const Case& c : aCases)
    {
        orv::Reference<beans::XPropertySet> xColumn = element(xColumns, c.column);
        EXPECT_EQ(c.type, prop<sal_Int32>(xColumn, u"Type")) << str(c.column);
        EXPECT_EQ(c.typeName, sprop(xColumn, u"TypeName")) << str(c.column);
        EXPECT_EQ(c.precision, prop<sal_Int32>(xColumn, u"Precision")) << str(c.column);
        EXPECT_EQ(c.scale, prop<sal_Int32>(xColumn, u"Scale")) << str(c.column);
        EXPECT_EQ(c.nullable, prop<sal_Int32>(xColumn, u"IsNullable")) << str(c.column);
        EXPECT_EQ("emp", sprop(xColumn, u"TableName"));
    }
    orv::Reference<beans::XPropertySet> xName = element(columnsOf(f.table(u"dept")), u"name");
    EXPECT_EQ("'none'", sprop(xName, u"DefaultValue")) << "the default as the database writes it";
    EXPECT_FALSE(xColumns->hasByName(u"ID")) << "the table's names compare exactly";
    EXPECT_THROW(xColumns->getByName(u"missing"), container::NoSuchElementException);
}

TEST(TableHelper, ReadsPrimaryAndForeignKeys)
{
    Fixture f;
    // The primary key comes first and the foreign key after it. The test that drops keys by index
    // relies on the same order.
    orv::Reference<container::XIndexAccess> xKeys = keysOf(f.table(u"emp"));
    ASSERT_EQ(2, xKeys->getCount());

    orv::Reference<beans::XPropertySet> xPrimary = element(xKeys, 0);
    EXPECT_EQ(KeyType::PRIMARY, prop<sal_Int32>(xPrimary, u"Type"));
    EXPECT_EQ("emp", sprop(xPrimary, u"Name"))
        << "an unnamed primary key is known by its table's name";
    EXPECT_EQ((std::vector<std::string>{"id"}), names(columnsOf(xPrimary)));

    orv::Reference<beans::XPropertySet> xForeign = element(xKeys, 1);
    EXPECT_EQ(KeyType::FOREIGN, prop<sal_Int32>(xForeign, u"Type"));
    // The schema gives the foreign key no name, so it appears under a numbered one that starts at
    // 0.
    EXPECT_EQ("fk0", sprop(xForeign, u"Name"));
    EXPECT_EQ("dept", sprop(xForeign, u"ReferencedTable"));
    EXPECT_EQ(KeyRule::SET_NULL, prop<sal_Int32>(xForeign, u"DeleteRule"));
    // The schema has no ON UPDATE clause, and a rule that is left out reads as NO_ACTION, while
    // the written ON DELETE SET NULL reads as SET_NULL.
    EXPECT_EQ(KeyRule::NO_ACTION, prop<sal_Int32>(xForeign, u"UpdateRule"));
    orv::Reference<container::XNameAccess> xKeyColumns = columnsOf(xForeign);
    EXPECT_EQ((std::vector<std::string>{"dept"}), names(xKeyColumns));
    orv::Reference<beans::XPropertySet> xKeyColumn = element(xKeyColumns, u"dept");
    EXPECT_EQ("id", sprop(xKeyColumn, u"RelatedColumn"));
    EXPECT_EQ(DataType::INTEGER, prop<sal_Int32>(xKeyColumn, u"Type"))
        << "taken from the table's column";

    // Only the primary key counts for "dept". The reference from "emp" points at this table but
    // belongs to the keys of "emp".
    EXPECT_EQ(1, keysOf(f.table(u"dept"))->getCount());
}

TEST(TableHelper, ReadsIndexesWithTheirColumnsAndOrder)
{
    Fixture f;
    orv::Reference<container::XNameAccess> xIndexes = indexesOf(f.table(u"emp"));
    EXPECT_EQ((std::vector<std::string>{"emp_salary"}), names(xIndexes));
    orv::Reference<beans::XPropertySet> xIndex = element(xIndexes, u"emp_salary");
    EXPECT_TRUE(prop<bool>(xIndex, u"IsUnique"));
    EXPECT_FALSE(prop<bool>(xIndex, u"IsPrimaryKeyIndex"));
    orv::Reference<container::XNameAccess> xColumns = columnsOf(xIndex);
    // The names follow the order inside the index, not that of the table, where "id" comes before
    // "salary".
    EXPECT_EQ((std::vector<std::string>{"salary", "id"}), names(xColumns));
    EXPECT_FALSE(prop<bool>(element(xColumns, u"salary"), u"IsAscending"));
    // "id" has no direction in the CREATE INDEX statement, and that reads as ascending.
    EXPECT_TRUE(prop<bool>(element(xColumns, u"id"), u"IsAscending"));
    // An index definition carries no column types, so DECIMAL here has to match the type of the
    // table's own column.
    EXPECT_EQ(DataType::DECIMAL, prop<sal_Int32>(element(xColumns, u"salary"), u"Type"));
}

TEST(TableHelper, AppendsAndDropsColumnsWithAlterTable)
{
    Fixture f;
    orv::Reference<container::XNameAccess> xColumns = columnsOf(f.table(u"emp"));
    // The two numbers are precision and scale and end up as DECIMAL(8,2). The nullable argument is
    // left out, and the statement then has no NOT NULL; passing 0 for it, as other tests do, adds
    // one.
    appendColumn(xColumns, u"bonus", DataType::DECIMAL, u"DECIMAL", 8, 2);
    ASSERT_EQ(1u, f.executed().size());
    EXPECT_EQ("ALTER TABLE \"emp\" ADD \"bonus\" DECIMAL(8,2)", f.executed()[0]);
    // Asks sqlite directly instead of the collection, so a column that was added only in memory
    // would fail here. Each row comes back as one string with its values joined by "|".
    EXPECT_EQ((std::vector<std::string>{"0|id", "1|dept", "2|salary", "3|bonus"}),
              f.xConnection->query("SELECT cid, name FROM pragma_table_info('emp')"));
    EXPECT_EQ(8, prop<sal_Int32>(element(xColumns, u"bonus"), u"Precision"))
        << "read back from the database";

    orv::Reference<qdbcxapi::XDrop>(xColumns, orv::QUERY_THROW)->dropByName(u"bonus");
    EXPECT_EQ("ALTER TABLE \"emp\" DROP \"bonus\"", f.executed().back());
    EXPECT_FALSE(xColumns->hasByName(u"bonus"));
    EXPECT_EQ(3u, f.xConnection->query("SELECT name FROM pragma_table_info('emp')").size());
    // Every statement object that the helper opens has to be disposed again, for the append as
    // well as for the drop.
    EXPECT_EQ(f.xConnection->m_nStatementsCreated, f.xConnection->m_nStatementsDisposed);
}

// An append or drop must change the collection only if the database accepted the statement.
// Otherwise the list would show a column that does not exist or hide one that does.
TEST(TableHelper, FailedStatementLeavesCollectionAndDisposesStatement)
{
    Fixture f;
    orv::Reference<container::XNameAccess> xColumns = columnsOf(f.table(u"emp"));
    // sqlite refuses to add a NOT NULL column without a default to a table with rows.
    f.xConnection->exec("INSERT INTO \"emp\" VALUES (1, NULL, 5)");
    EXPECT_THROW(appendColumn(xColumns, u"code", DataType::INTEGER, u"INTEGER", 0, 0, 0),
                 qdbc::SQLException);
    EXPECT_FALSE(xColumns->hasByName(u"code"));
    // sqlite refuses to drop a column of an index.
    EXPECT_THROW(orv::Reference<qdbcxapi::XDrop>(xColumns, orv::QUERY_THROW)->dropByName(u"salary"),
                 qdbc::SQLException);
    EXPECT_TRUE(xColumns->hasByName(u"salary"));
    // One statement for the refused append and one for the refused drop. The INSERT above went
    // through exec() and is not counted. Equal counts show that the disposal also happens when
    // execution throws.
    EXPECT_EQ(2, f.xConnection->m_nStatementsCreated);
    EXPECT_EQ(2, f.xConnection->m_nStatementsDisposed);
}

TEST(TableHelper, QuotesEveryNameWithTheQuoteString)
{
    struct Case
    {
        const char* quote;
        const char16_t* table;
        const char16_t* column;
        const char* sql;
    };
    // A quote character inside a name is doubled: with the double quote, we"ird becomes "we""ird".
    // A blank needs no change within the quotes. With an empty quote string the names go into the
    // statement as they are, so that case uses names which are valid without quotes.
    const Case aCases[] = {
        {"\"", u"we\"ird", u"a\"b", "ALTER TABLE \"we\"\"ird\" ADD \"a\"\"b\" INTEGER"},
        {"`", u"we`ird", u"x y", "ALTER TABLE `we``ird` ADD `x y` INTEGER"},
        {"", u"plain", u"c", "ALTER TABLE plain ADD c INTEGER"},
    };
    for (const Case& c : aCases)
    {
        TestOptions aOptions;
        // The quote string has to be set before the Fixture is built, because the connection takes
        // its options in the constructor.
        aOptions.aQuote = c.quote;
        Fixture f(aOptions);
        TestConnection& rConnection = *f.xConnection;
        // The table's name is quoted by the same rule that the helper is expected to follow, so
        // sqlite stores the raw name and the lookup by c.table below can find it.
        rConnection.runStatement(u"CREATE TABLE " + dbtools::quoteName(ustr(c.quote), c.table) +
                                 u" (\"k\" INTEGER)");
        // The table was created behind the catalog's back and is not in the list yet. The refresh
        // updates the collection that f.xTables already refers to, so the reference stays usable.
        f.xCatalog->refreshTables();
        orv::Reference<container::XNameAccess> xColumns = columnsOf(element(f.xTables, c.table));
        appendColumn(xColumns, c.column, DataType::INTEGER, u"INTEGER");
        EXPECT_EQ(c.sql, rConnection.m_aExecuted.back());
        EXPECT_TRUE(xColumns->hasByName(c.column)) << c.sql;
    }
}

// Builds an index from the inside out: the columns are appended to the index descriptor first, and
// only then is the descriptor appended to the table's indexes, which sends a single CREATE INDEX
// with everything in it.
TEST(TableHelper, CreatesAndDropsIndexes)
{
    Fixture f;
    orv::Reference<container::XNameAccess> xIndexes = indexesOf(f.table(u"emp"));
    orv::Reference<beans::XPropertySet> xIndex =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xIndexes, orv::QUERY_THROW)
            ->createDataDescriptor();
    xIndex->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"by dept")));
    xIndex->setPropertyValue(u"IsUnique", orv::Any(true));
    orv::Reference<container::XNameAccess> xIndexColumns = columnsOf(xIndex);
    // The order of the pairs is the order of the columns in the statement, and the flag becomes
    // ASC or DESC, which gives ("dept" ASC,"salary" DESC).
    for (auto [pName, bAscending] : {std::pair{u"dept", true}, std::pair{u"salary", false}})
    {
        orv::Reference<beans::XPropertySet> xColumn =
            orv::Reference<qdbcxapi::XDataDescriptorFactory>(xIndexColumns, orv::QUERY_THROW)
                ->createDataDescriptor();
        xColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(pName)));
        xColumn->setPropertyValue(u"IsAscending", orv::Any(bAscending));
        orv::Reference<qdbcxapi::XAppend>(xIndexColumns, orv::QUERY_THROW)
            ->appendByDescriptor(xColumn);
    }
    orv::Reference<qdbcxapi::XAppend>(xIndexes, orv::QUERY_THROW)->appendByDescriptor(xIndex);
    EXPECT_EQ("CREATE UNIQUE INDEX \"by dept\" ON \"emp\" (\"dept\" ASC,\"salary\" DESC)",
              f.executed().back());
    EXPECT_EQ((std::vector<std::string>{"by dept|1"}),
              f.xConnection->query(
                  "SELECT name, \"unique\" FROM pragma_index_list('emp') WHERE name = 'by dept'"));
    // Fetched from the collection by name instead of reusing the descriptor, to check that the new
    // index can be looked up with its unique flag and columns.
    orv::Reference<beans::XPropertySet> xRead = element(xIndexes, u"by dept");
    EXPECT_TRUE(prop<bool>(xRead, u"IsUnique"));
    EXPECT_EQ((std::vector<std::string>{"dept", "salary"}), names(columnsOf(xRead)));

    // DROP INDEX names the table; sqlite does not take that form, and its refusal passes on
    // with the index still listed.
    orv::Reference<qdbcxapi::XDrop> xDrop(xIndexes, orv::QUERY_THROW);
    EXPECT_THROW(xDrop->dropByName(u"by dept"), qdbc::SQLException);
    EXPECT_EQ("DROP INDEX \"by dept\" ON \"emp\"", f.executed().back());
    EXPECT_TRUE(xIndexes->hasByName(u"by dept"));
}

TEST(TableHelper, RefusesIndexesItCannotCreate)
{
    Fixture f;
    orv::Reference<container::XNameAccess> xIndexes = indexesOf(f.table(u"emp"));
    auto xFactory = orv::Reference<qdbcxapi::XDataDescriptorFactory>(xIndexes, orv::QUERY_THROW);
    auto xAppend = orv::Reference<qdbcxapi::XAppend>(xIndexes, orv::QUERY_THROW);

    orv::Reference<beans::XPropertySet> xNoColumns = xFactory->createDataDescriptor();
    xNoColumns->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"empty")));
    EXPECT_THROW(xAppend->appendByDescriptor(xNoColumns), qdbc::SQLException);
    EXPECT_THROW(xAppend->appendByDescriptor(xFactory->createDataDescriptor()), qdbc::SQLException)
        << "no name";
    // Both refusals, for an index without columns and for one without a name, come before any SQL
    // is sent.
    EXPECT_TRUE(f.executed().empty());

    // A table that is still a descriptor takes no index.
    orv::Reference<beans::XPropertySet> xNewTable =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(f.xTables, orv::QUERY_THROW)
            ->createDataDescriptor();
    orv::Reference<beans::XPropertySet> xIndex = xFactory->createDataDescriptor();
    xIndex->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"i")));
    EXPECT_THROW(orv::Reference<qdbcxapi::XAppend>(indexesOf(xNewTable), orv::QUERY_THROW)
                     ->appendByDescriptor(xIndex),
                 qdbc::SQLException);
}

namespace
{

// A driver whose foreign keys are dropped with its own clause.
class ForeignKeyDropTable : public OTableHelper
{
public:
    using OTableHelper::OTableHelper;

protected:
    // Called for the table's keys, this replaces the default collection with one that has its own
    // drop clause. The result is owned by the caller, while the collection gets a plain pointer to
    // this table and shares the table's mutex.
    std::unique_ptr<qdbcx::OCollection>
    newKeysCollection(const std::vector<rtl::OUString>& rNames) override
    {
        class Keys : public connectivity::OKeysHelper
        {
        public:
            using OKeysHelper::OKeysHelper;

        protected:
            // The clause is put between the quoted table name and the quoted key name without
            // further blanks, so it has to bring its own on both sides: "emp" DROP FOREIGN KEY
            // "emp_dept".
            rtl::OUString getDropForeignKey() const override
            {
                return rtl::OUString(u" DROP FOREIGN KEY ");
            }
        };
        return std::make_unique<Keys>(this, getTableMutex(), rNames);
    }
};

// Has the signature of TableFactory, so a Fixture can take it in place of plainTable. A null pName
// selects the constructor without name, type and schema. The pointer must therefore be tested
// before it is dereferenced in the second return.
OTableHelper* foreignKeyDropTable(qdbcx::OCollection* pTables,
                                  const orv::Reference<qdbc::XConnection>& x,
                                  const rtl::OUString* pName, const rtl::OUString& rType,
                                  const rtl::OUString& rSchema)
{
    if (!pName)
        return new ForeignKeyDropTable(pTables, x, true);
    return new ForeignKeyDropTable(pTables, x, true, *pName, rType, rtl::OUString(), rSchema);
}

// Fills in a key with a single column and returns it without appending it; the caller does that,
// and only then can SQL be sent. The last two arguments matter for foreign keys alone and stay
// empty for primary and unique keys. xKeys may belong to an existing table or to a descriptor.
orv::Reference<beans::XPropertySet>
keyDescriptor(const orv::Reference<container::XIndexAccess>& xKeys, sal_Int32 nType,
              const char16_t* pName, const char16_t* pColumn, const char16_t* pReferenced = u"",
              const char16_t* pRelated = u"")
{
    orv::Reference<beans::XPropertySet> xKey =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xKeys, orv::QUERY_THROW)
            ->createDataDescriptor();
    xKey->setPropertyValue(u"Name", orv::Any(rtl::OUString(pName)));
    xKey->setPropertyValue(u"Type", orv::Any(nType));
    xKey->setPropertyValue(u"ReferencedTable", orv::Any(rtl::OUString(pReferenced)));
    // Both rules are set for every kind of key but show up only for foreign keys. NO_ACTION
    // produces no clause, so the expected texts contain ON DELETE CASCADE and no ON UPDATE.
    xKey->setPropertyValue(u"UpdateRule", orv::Any(sal_Int32(KeyRule::NO_ACTION)));
    xKey->setPropertyValue(u"DeleteRule", orv::Any(sal_Int32(KeyRule::CASCADE)));
    orv::Reference<container::XNameAccess> xColumns = columnsOf(xKey);
    orv::Reference<beans::XPropertySet> xColumn =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(xColumns, orv::QUERY_THROW)
            ->createDataDescriptor();
    xColumn->setPropertyValue(u"Name", orv::Any(rtl::OUString(pColumn)));
    xColumn->setPropertyValue(u"RelatedColumn", orv::Any(rtl::OUString(pRelated)));
    // The key's column list must be complete before the key itself is appended, since the
    // statement is built from it at that moment.
    orv::Reference<qdbcxapi::XAppend>(xColumns, orv::QUERY_THROW)->appendByDescriptor(xColumn);
    return xKey;
}

} // namespace

TEST(TableHelper, AddsAndDropsKeysWithAlterTable)
{
    struct Case
    {
        TableFactory factory;
        const char* dropForeign;
    };
    // The two factories lead to the same ADD statements and differ only in how a foreign key is
    // dropped.
    const Case aCases[] = {
        {plainTable, "ALTER TABLE \"emp\" DROP CONSTRAINT \"emp_dept\""},
        {foreignKeyDropTable, "ALTER TABLE \"emp\" DROP FOREIGN KEY \"emp_dept\""},
    };
    for (const Case& c : aCases)
    {
        // sqlite cannot add constraints to a table: the statements are only recorded.
        TestOptions aOptions;
        aOptions.bExecute = false;
        // The tables exist although execution is switched off, because the Fixture creates them
        // with exec(). The two keys of "emp" are therefore read from a real table.
        Fixture f(aOptions, c.factory);
        orv::Reference<container::XIndexAccess> xKeys = keysOf(f.table(u"emp"));
        auto xAppend = orv::Reference<qdbcxapi::XAppend>(xKeys, orv::QUERY_THROW);
        xAppend->appendByDescriptor(
            keyDescriptor(xKeys, KeyType::FOREIGN, u"emp_dept", u"dept", u"dept", u"id"));
        EXPECT_EQ("ALTER TABLE \"emp\" ADD CONSTRAINT \"emp_dept\" FOREIGN KEY (\"dept\") "
                  "REFERENCES \"dept\" "
                  "(\"id\") ON DELETE CASCADE",
                  f.executed().back());
        xAppend->appendByDescriptor(
            keyDescriptor(xKeys, KeyType::UNIQUE, u"one_salary", u"salary"));
        EXPECT_EQ("ALTER TABLE \"emp\" ADD CONSTRAINT \"one_salary\" UNIQUE (\"salary\")",
                  f.executed().back());
        // The two keys from the schema plus the two added ones. New keys go to the end, so
        // "emp_dept" has index 2 and "one_salary" has index 3.
        ASSERT_EQ(4, xKeys->getCount());
        orv::Reference<beans::XPropertySet> xAdded = element(xKeys, 2);
        EXPECT_EQ("emp_dept", sprop(xAdded, u"Name"));
        EXPECT_EQ("dept", sprop(xAdded, u"ReferencedTable"));
        EXPECT_EQ((std::vector<std::string>{"dept"}), names(columnsOf(xAdded)));

        auto xDrop = orv::Reference<qdbcxapi::XDrop>(xKeys, orv::QUERY_THROW);
        xDrop->dropByIndex(2);
        EXPECT_EQ(c.dropForeign, f.executed().back());
        // The same index again: after "emp_dept" is gone, "one_salary" has moved from 3 to 2. It
        // is a unique key, so its text is DROP CONSTRAINT with both factories, also with the one
        // that overrides the clause for foreign keys.
        xDrop->dropByIndex(2);
        EXPECT_EQ("ALTER TABLE \"emp\" DROP CONSTRAINT \"one_salary\"", f.executed().back());
        // A primary key is dropped without its name, as a table has at most one. What remains is
        // the foreign key from the schema.
        xDrop->dropByIndex(0);
        EXPECT_EQ("ALTER TABLE \"emp\" DROP PRIMARY KEY", f.executed().back());
        EXPECT_EQ(1, xKeys->getCount());
    }
}

// Appending to the columns and keys of a descriptor only collects them. SQL is sent once, when the
// finished table descriptor is appended to the table list, and the new table is then read back.
TEST(TableHelper, CreatesNewTableFromDescriptor)
{
    Fixture f;
    orv::Reference<beans::XPropertySet> xTable =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(f.xTables, orv::QUERY_THROW)
            ->createDataDescriptor();
    xTable->setPropertyValue(u"Name", orv::Any(rtl::OUString(u"project")));
    orv::Reference<container::XNameAccess> xColumns = columnsOf(xTable);
    // With an empty type name the statement gets its type text from the DataType value: INTEGER
    // here, and VARCHAR with the length 60 for "title". The last 0 makes the column NOT NULL.
    appendColumn(xColumns, u"id", DataType::INTEGER, u"", 0, 0, 0);
    appendColumn(xColumns, u"title", DataType::VARCHAR, u"", 60);
    appendColumn(xColumns, u"lead", DataType::INTEGER, u"INTEGER");
    orv::Reference<container::XIndexAccess> xKeys = keysOf(xTable);
    auto xKeyAppend = orv::Reference<qdbcxapi::XAppend>(xKeys, orv::QUERY_THROW);
    xKeyAppend->appendByDescriptor(keyDescriptor(xKeys, KeyType::PRIMARY, u"pk", u"id"));
    xKeyAppend->appendByDescriptor(
        keyDescriptor(xKeys, KeyType::FOREIGN, u"lead_emp", u"lead", u"emp", u"id"));
    EXPECT_TRUE(f.executed().empty()) << "a descriptor's columns and keys send nothing";

    orv::Reference<qdbcxapi::XAppend>(f.xTables, orv::QUERY_THROW)->appendByDescriptor(xTable);
    ASSERT_EQ(1u, f.executed().size());
    // The key names "pk" and "lead_emp" do not appear: in CREATE TABLE the keys are written
    // without a CONSTRAINT clause, unlike a named key that is added with ALTER TABLE.
    EXPECT_EQ(
        "CREATE TABLE \"project\" (\"id\" INTEGER NOT NULL,\"title\" VARCHAR(60),\"lead\" INTEGER,"
        "PRIMARY KEY (\"id\"),FOREIGN KEY (\"lead\") REFERENCES \"emp\" (\"id\") ON DELETE "
        "CASCADE)",
        f.executed()[0]);
    EXPECT_EQ((std::vector<std::string>{"emp|lead|id|CASCADE"}),
              f.xConnection->query("SELECT \"table\", \"from\", \"to\", on_delete FROM "
                                   "pragma_foreign_key_list('project')"));
    ASSERT_TRUE(f.xTables->hasByName(u"project"));
    orv::Reference<beans::XPropertySet> xCreated = element(f.xTables, u"project");
    EXPECT_EQ((std::vector<std::string>{"id", "title", "lead"}), names(columnsOf(xCreated)));
    EXPECT_EQ(60, prop<sal_Int32>(element(columnsOf(xCreated), u"title"), u"Precision"));
    // The primary and the foreign key, now seen through the table object from the list instead of
    // the descriptor.
    EXPECT_EQ(2, keysOf(xCreated)->getCount());
}

TEST(TableHelper, RenamesTableAndItsEntry)
{
    TestOptions aOptions;
    // sqlite would refuse RENAME TABLE, so the statement is only recorded and counts as
    // successful. The database still has "emp" afterwards, so the checks below concern the entry
    // in the list and the table object, not stored data.
    aOptions.bExecute = false;
    Fixture f(aOptions);
    orv::Reference<beans::XPropertySet> xEmp = f.table(u"emp");
    auto xRename = orv::Reference<qdbcxapi::XRename>(xEmp, orv::QUERY_THROW);

    EXPECT_THROW(xRename->rename(u"dept"), container::ElementExistException);
    EXPECT_TRUE(f.executed().empty()) << "a taken name is refused before anything is sent";

    xRename->rename(u"staff");
    ASSERT_EQ(1u, f.executed().size());
    EXPECT_EQ("RENAME TABLE \"emp\" TO \"staff\"", f.executed()[0]);
    EXPECT_TRUE(f.xTables->hasByName(u"staff"));
    EXPECT_FALSE(f.xTables->hasByName(u"emp"));
    // The object fetched before the rename stays valid and reports the new name, so holders of a
    // table need not look it up again.
    EXPECT_EQ("staff", sprop(xEmp, u"Name"));

    // A descriptor only takes the new name.
    orv::Reference<beans::XPropertySet> xNew =
        orv::Reference<qdbcxapi::XDataDescriptorFactory>(f.xTables, orv::QUERY_THROW)
            ->createDataDescriptor();
    orv::Reference<qdbcxapi::XRename>(xNew, orv::QUERY_THROW)->rename(u"later");
    EXPECT_EQ("later", sprop(xNew, u"Name"));
    // Still the one statement from the rename of "emp": renaming the descriptor sent nothing.
    EXPECT_EQ(1u, f.executed().size());
}

// Here the statement really runs and fails. The exception passes on to the caller, and both the
// list and the table object keep the old name, so they still match the database.
TEST(TableHelper, RenameThatTheDatabaseRefusesKeepsTheName)
{
    Fixture f;
    orv::Reference<beans::XPropertySet> xEmp = f.table(u"emp");
    // sqlite has no RENAME TABLE statement.
    EXPECT_THROW(orv::Reference<qdbcxapi::XRename>(xEmp, orv::QUERY_THROW)->rename(u"staff"),
                 qdbc::SQLException);
    EXPECT_TRUE(f.xTables->hasByName(u"emp"));
    EXPECT_FALSE(f.xTables->hasByName(u"staff"));
    EXPECT_EQ("emp", sprop(xEmp, u"Name"));
}

TEST(TableHelper, SchemaQualifiedNames)
{
    TestOptions aOptions;
    aOptions.bSchemas = true;
    Fixture f(aOptions);
    // The list uses schema and table joined by a dot as the name, while the table object keeps the
    // two parts in separate properties.
    EXPECT_EQ((std::vector<std::string>{"main.dept", "main.emp"}), names(f.xTables));
    orv::Reference<beans::XPropertySet> xEmp = element(f.xTables, u"main.emp");
    EXPECT_EQ("main", sprop(xEmp, u"SchemaName"));
    EXPECT_EQ("emp", sprop(xEmp, u"Name"));
    appendColumn(columnsOf(xEmp), u"note", DataType::VARCHAR, u"VARCHAR", 20);
    // Each part is quoted on its own. Quoting the list name as a whole would give "main.emp",
    // which names a single table with a dot in it.
    EXPECT_EQ("ALTER TABLE \"main\".\"emp\" ADD \"note\" VARCHAR(20)", f.executed().back());
    EXPECT_EQ(4u, f.xConnection->query("SELECT name FROM pragma_table_info('emp')").size());
}

TEST(TableHelper, ReadsAutoIncrementAndCurrencyFromTheColumnMetaData)
{
    Fixture f;
    f.xConnection->exec(
        "CREATE TABLE \"ledger\" (\"no\" INTEGER PRIMARY KEY AUTOINCREMENT, \"amount\" MONEY, "
        "\"memo\" VARCHAR(20))");
    // The table list was filled before "ledger" existed, so the lookup in the next line needs this
    // refresh.
    f.xCatalog->refreshTables();
    orv::Reference<container::XNameAccess> xColumns = columnsOf(element(f.xTables, u"ledger"));
    struct Case
    {
        const char16_t* column;
        bool autoIncrement, currency;
    };
    const Case aCases[] = {{u"no", true, false}, {u"amount", false, true}, {u"memo", false, false}};
    for (const Case& c : aCases)
    {
        orv::Reference<beans::XPropertySet> xColumn = element(xColumns, c.column);
        EXPECT_EQ(c.autoIncrement, prop<bool>(xColumn, u"IsAutoIncrement")) << str(c.column);
        EXPECT_EQ(c.currency, prop<bool>(xColumn, u"IsCurrency")) << str(c.column);
    }
    // The condition is never true, so the query returns no rows and serves only for the metadata
    // of its result. Three columns with two flags each are read above, yet only this one query was
    // sent.
    EXPECT_EQ((std::vector<std::string>{"SELECT * FROM \"ledger\" WHERE 0 = 1"}),
              f.xConnection->m_aQueries)
        << "one query serves every column";
    EXPECT_EQ(f.xConnection->m_nStatementsCreated, f.xConnection->m_nStatementsDisposed);
}

// A failure while reading the flags must not make the column unusable. "no" really is an
// AUTOINCREMENT column, so the false below is the fallback value, while the type is still correct.
TEST(TableHelper, ColumnsWhoseFlagsCannotBeQueriedReadWithFlagsOff)
{
    // With "[" as quote string the query text is one sqlite refuses.
    TestOptions aOptions;
    // sqlite ends a name that starts with "[" only at "]", so a name with "[" on both sides never
    // closes.
    aOptions.aQuote = "[";
    Fixture f(aOptions);
    f.xConnection->exec("CREATE TABLE \"ledger\" (\"no\" INTEGER PRIMARY KEY AUTOINCREMENT)");
    f.xCatalog->refreshTables();
    orv::Reference<beans::XPropertySet> xColumn =
        element(columnsOf(element(f.xTables, u"ledger")), u"no");
    EXPECT_FALSE(prop<bool>(xColumn, u"IsAutoIncrement"));
    EXPECT_EQ(DataType::INTEGER, prop<sal_Int32>(xColumn, u"Type"));
    // The refused query is recorded as well, and it was tried only once. Its statement has to be
    // disposed in spite of the error, which the next line checks.
    EXPECT_EQ(1u, f.xConnection->m_aQueries.size());
    EXPECT_EQ(f.xConnection->m_nStatementsCreated, f.xConnection->m_nStatementsDisposed);
}

TEST(TableHelper, UnnamedForeignKeyTakesTheNameTheDatabaseGave)
{
    TestOptions aOptions;
    aOptions.bExecute = false;
    Fixture f(aOptions);
    f.xConnection->exec(
        "CREATE TABLE \"task\" (\"who\" INTEGER REFERENCES \"emp\"(\"id\"), \"unit\" INTEGER)");
    f.xCatalog->refreshTables();
    orv::Reference<beans::XPropertySet> xTask = element(f.xTables, u"task");
    orv::Reference<container::XIndexAccess> xKeys = keysOf(xTask);
    ASSERT_EQ(1, xKeys->getCount());
    EXPECT_EQ("fk0", sprop(element(xKeys, 0), u"Name"));

    // What the recorded statement does, done behind the helper's back: sqlite numbers the
    // foreign keys again, and one of the two names is new.
    f.xConnection->exec(
        "DROP TABLE \"task\"; CREATE TABLE \"task\" (\"who\" INTEGER REFERENCES \"emp\"(\"id\"), "
        "\"unit\" INTEGER REFERENCES \"dept\"(\"id\"))");
    orv::Reference<qdbcxapi::XAppend>(xKeys, orv::QUERY_THROW)
        ->appendByDescriptor(keyDescriptor(xKeys, KeyType::FOREIGN, u"", u"unit", u"dept", u"id"));
    // A key without a name is added without a CONSTRAINT clause, which leaves the choice of the
    // name to the database.
    EXPECT_EQ("ALTER TABLE \"task\" ADD FOREIGN KEY (\"unit\") REFERENCES \"dept\" (\"id\") ON "
              "DELETE CASCADE",
              f.executed().back());
    ASSERT_EQ(2, xKeys->getCount());
    // Before the append the collection knew only "fk0". The database now has "fk0" and "fk1", so
    // the added key takes "fk1", the one that was not listed yet.
    EXPECT_EQ("fk1", sprop(element(xKeys, 1), u"Name"));
    EXPECT_EQ("dept", sprop(element(xKeys, 1), u"ReferencedTable"));
}
