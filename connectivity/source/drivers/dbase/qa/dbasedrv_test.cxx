// The dBASE driver as the office reaches it: the service manager registers `dbasedrv`, the
// driver manager connects to "qdbc:dbase:" and a folder.
#include "officefolder.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XCloseable.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <osl/file.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace container = com::tav::quor::container;
using namespace connectivity::dbase;
using namespace dbasetest;

// Runs SQL statements and catalog calls against a small table on disk and checks both what the
// driver returns and what the files hold afterwards. Each test starts from the same "items" table,
// written directly with DbfTable so that the data does not depend on the driver under test. Many
// tests close the connection and reopen the .dbf or .ndx file on their own to see what was really
// stored, or compare whole files before and after a statement that must fail. The index tests
// build on the same table but hold one connection and one catalog open throughout. Record numbers
// count from 1 and are not reused after a deletion, and many expected values rest on that.
class DbaseDriverTest : public OfficeFolderTest
{
protected:
    // Leaves three records: 1 "pear" with every field set, 2 "apple" without date and memo, and 3
    // "gone", flagged as deleted. The next insert in any test therefore becomes record 4. The
    // table object goes away at the end of this method, before a test connects.
    void SetUp() override
    {
        OfficeFolderTest::SetUp();

        DbfTable::create(path("items.dbf"),
                         {{ou("NAME"), 'C', 10, 0},
                          {ou("PRICE"), 'N', 8, 2},
                          {ou("DAY"), 'D', 8, 0},
                          {ou("OK"), 'L', 1, 0},
                          {ou("NOTE"), 'M', 10, 0}},
                         RTL_TEXTENCODING_MS_1252);
        auto t = DbfTable::open(path("items.dbf"), {});
        // Values are matched to fields by position, and a default DbfValue leaves its field empty,
        // which SQL later reports as NULL.
        auto add = [&](std::vector<DbfValue> values)
        {
            t->beginAppend();
            for (std::size_t i = 0; i < values.size(); ++i)
                t->setValue(i, values[i]);
            t->commit();
        };
        add({DbfValue::makeText(ou("pear")), DbfValue::makeNumber(2.5),
             DbfValue::makeDate(2024, 2, 29), DbfValue::makeBool(true),
             DbfValue::makeText(ou("ripe"))});
        add({DbfValue::makeText(ou("apple")), DbfValue::makeNumber(-1), DbfValue(),
             DbfValue::makeBool(false), DbfValue()});
        add({DbfValue::makeText(ou("gone")), DbfValue::makeNumber(9), DbfValue(), DbfValue(),
             DbfValue()});
        // The record stays in the file with its PRICE of 9, so a test can tell whether deleted
        // rows leak into results or indexes.
        t->setDeleted(3, true);
        // A file of another kind in the folder, which must not be listed as a table and must
        // survive when the table is dropped.
        writeFile(path("notes.txt"), "not a table");
    }
    // Returns each row as one line with "|" between the values. It reads exactly five columns, so
    // it fits SELECT * on "items" but not a shorter column list.
    std::vector<std::string> query(const orv::Reference<qdbc::XConnection>& connection,
                                   const char16_t* sql)
    {
        orv::Reference<qdbc::XResultSet> result = connection->createStatement()->executeQuery(sql);
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        std::vector<std::string> out;
        while (result->next())
        {
            std::string line;
            for (sal_Int32 c = 1; c <= 5; ++c)
            {
                // Fetched in a statement of its own, because wasNull() speaks of the value read
                // last and must run after getString().
                rtl::OUString v = row->getString(c);
                line += (c > 1 ? "|" : "") + (row->wasNull() ? std::string("NULL") : utf8(v));
            }
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(DbaseDriverTest, TheDriverManagerFindsTheDriver)
{
    orv::Reference<qdbc::XDriverAccess> access(m_xManager, orv::QUERY_THROW);
    orv::Reference<qdbc::XDriver> driver = access->getDriverByURL(url());
    ASSERT_TRUE(driver.is());
    orv::Reference<lang::XServiceInfo> info(driver, orv::QUERY_THROW);
    EXPECT_EQ(utf8(info->getImplementationName()), "com.tav.quor.comp.qdbc.dbase.ODriver");
    // One letter short, and on the next line upper case: the prefix has to match in full and in
    // its exact case.
    EXPECT_FALSE(driver->acceptsURL(u"qdbc:dbas"));
    EXPECT_FALSE(driver->acceptsURL(u"QDBC:DBASE:/tmp"));
    // For a URL that belongs to another driver, connect answers with an empty reference and does
    // not throw.
    EXPECT_FALSE(driver->connect(u"qdbc:file:/tmp", {}).is());

    orv::Reference<qdbc::XConnection> connection = m_xManager->getConnection(url());
    ASSERT_TRUE(connection.is());
    orv::Reference<lang::XServiceInfo> connectionInfo(connection, orv::QUERY_THROW);
    EXPECT_EQ(utf8(connectionInfo->getImplementationName()),
              "com.tav.quor.qdbc.drivers.dbase.Connection");

    orv::Reference<qdbcx::XDataDefinitionSupplier> definitions(driver, orv::QUERY_THROW);
    orv::Reference<container::XNameAccess> tables =
        definitions->getDataDefinitionByConnection(connection)->getTables();
    auto names = tables->getElementNames();
    // Of items.dbf, items.dbt and notes.txt only the first makes a table, and its name is listed
    // without the extension.
    ASSERT_EQ(names.getLength(), 1);
    EXPECT_EQ(utf8(names[0]), "items");
    connection->close();
}

TEST_F(DbaseDriverTest, SelectReadsTheRowsOfTheFile)
{
    orv::Reference<qdbc::XConnection> connection = m_xManager->getConnection(url());
    // Two rows although the file has three records, since "gone" is deleted. Numbers come with the
    // field's two decimals, and logical values as 1 or 0.
    const std::vector<std::string> expected = {"pear|2.50|2024-02-29|1|ripe",
                                               "apple|-1.00|NULL|0|NULL"};
    EXPECT_EQ(query(connection, u"SELECT * FROM items"), expected);
    connection->close();
}

TEST_F(DbaseDriverTest, InsertedRowsReachTheFile)
{
    orv::Reference<qdbc::XConnection> connection = m_xManager->getConnection(url());
    EXPECT_EQ(connection->createStatement()->executeUpdate(
                  u"INSERT INTO items (NAME, PRICE, OK) VALUES ('fig', 0.5, 1)"),
              1);
    // Closed first, so that the new table object below reads what the connection has left in the
    // file.
    connection->close();
    auto t = DbfTable::open(path("items.dbf"), {});
    // Four, because the deleted record 3 still counts and its place was not taken by the new row.
    ASSERT_EQ(t->recordCount(), 4u);
    ASSERT_TRUE(t->readRecord(4));
    // Here the stored number is shown as 0.5, while the same field read through SQL would give
    // 0.50.
    EXPECT_EQ(show(t->value(0)) + "|" + show(t->value(1)) + "|" + show(t->value(3)),
              "fig|0.5|true");
}

TEST_F(DbaseDriverTest, ADamagedTableGivesAnErrorNamingTheFile)
{
    std::string bytes = readFile(path("items.dbf"));
    bytes[0] = 0x07; // no such version
    writeFile(path("items.dbf"), bytes);
    orv::Reference<qdbc::XConnection> connection = m_xManager->getConnection(url());
    orv::Reference<qdbcx::XDataDefinitionSupplier> definitions(
        orv::Reference<qdbc::XDriverAccess>(m_xManager, orv::QUERY_THROW)->getDriverByURL(url()),
        orv::QUERY_THROW);
    orv::Reference<container::XNameAccess> tables =
        definitions->getDataDefinitionByConnection(connection)->getTables();
    // Connecting, listing and fetching the table all succeed in spite of the damage. They stand
    // outside the try block, so an exception from them would fail the test; the error is due when
    // the columns are read.
    orv::Reference<qdbcx::XColumnsSupplier> table(tables->getByName(u"items"), orv::QUERY_THROW);
    try
    {
        table->getColumns();
        ADD_FAILURE() << "read";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_NE(utf8(e.Message).find("items.dbf"), std::string::npos) << utf8(e.Message);
        // The message must name the offending byte as well as the file, so that a user can tell
        // what is wrong with it.
        EXPECT_NE(utf8(e.Message).find("version byte 0x07"), std::string::npos) << utf8(e.Message);
    }
    EXPECT_EQ(readFile(path("items.dbf")), bytes) << "the file stays as it was";
    connection->close();
}

// Covers a change of a number and a memo in one statement, then a deletion, first through SQL and
// then in the file itself.
TEST_F(DbaseDriverTest, UpdateAndDeleteChangeTheRecords)
{
    orv::Reference<qdbc::XConnection> connection = m_xManager->getConnection(url());
    auto statement = connection->createStatement();
    EXPECT_EQ(statement->executeUpdate(
                  u"UPDATE items SET PRICE = 3.75, NOTE = 'changed' WHERE NAME = 'apple'"),
              1);
    EXPECT_EQ(statement->executeUpdate(u"DELETE FROM items WHERE NAME = 'pear'"), 1);
    EXPECT_EQ(query(connection, u"SELECT * FROM items"),
              (std::vector<std::string>{"apple|3.75|NULL|0|changed"}));
    connection->close();
    // Deleted records stay in the file with their flag; the record count does not change.
    auto t = DbfTable::open(path("items.dbf"), {});
    ASSERT_EQ(t->recordCount(), 3u);
    ASSERT_TRUE(t->readRecord(1));
    // isDeleted() speaks of the record read last, so each check needs its readRecord() first.
    EXPECT_TRUE(t->isDeleted());
    ASSERT_TRUE(t->readRecord(2));
    EXPECT_EQ(show(t->value(1)) + "|" + show(t->value(4)), "3.75|changed");
}

TEST_F(DbaseDriverTest, ValuesThatDoNotFitAreSqlErrors)
{
    orv::Reference<qdbc::XConnection> connection = m_xManager->getConnection(url());
    // Both files are compared, since a refused row must not leave a memo block behind either.
    const std::string before = readFile(path("items.dbf")) + readFile(path("items.dbt"));
    // The first name has 23 characters for a field of 10. The number has nine digits for a field
    // eight characters wide, so it cannot fit even without its decimals.
    for (const char16_t* sql :
         {u"INSERT INTO items (NAME, PRICE) VALUES ('a name that is too long', 1)",
          u"INSERT INTO items (NAME, PRICE) VALUES ('x', 123456789)"})
    {
        try
        {
            connection->createStatement()->executeUpdate(sql);
            ADD_FAILURE() << utf8(sql);
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_NE(utf8(e.Message).find("items.dbf"), std::string::npos) << utf8(e.Message);
        }
    }
    connection->close();
    EXPECT_EQ(readFile(path("items.dbf")) + readFile(path("items.dbt")), before);
}

// Date literals as INSERT and UPDATE values reach the date field; a literal that is no valid
// date, or a time or timestamp the date field cannot hold, is an SQL error naming the column
// and leaves the files as they were.
TEST_F(DbaseDriverTest, DateLiteralsAreStoredInDateFields)
{
    orv::Reference<qdbc::XConnection> connection = m_xManager->getConnection(url());
    const std::string before = readFile(path("items.dbf")) + readFile(path("items.dbt"));
    struct Refused
    {
        const char16_t* sql;
        const char* state;
    };
    // 22007 stands for a literal that is no calendar date, such as February 29 in 2023 or April
    // 31; 07006 stands for a valid time or timestamp that has the wrong type for the field. The
    // fourth statement names NOTE before the bad date, so it would show up in items.dbt if the
    // memo were written before all values had been checked.
    const Refused refused[] = {
        {u"INSERT INTO items (NAME, DAY) VALUES ('bad', {d '2024-13-40'})", "22007"},
        {u"INSERT INTO items (NAME, DAY) VALUES ('bad', {d '2023-02-29'})", "22007"},
        {u"UPDATE items SET DAY = {d '2024-13-40'} WHERE NAME = 'apple'", "22007"},
        {u"UPDATE items SET NOTE = 'changed', DAY = {d '2024-04-31'}", "22007"},
        {u"UPDATE items SET DAY = {ts '2024-02-29 10:30:00'}", "07006"},
        {u"UPDATE items SET DAY = {t '10:30:00'}", "07006"},
    };
    for (const Refused& c : refused)
    {
        try
        {
            connection->createStatement()->executeUpdate(c.sql);
            ADD_FAILURE() << utf8(c.sql);
        }
        catch (const qdbc::SQLException& e)
        {
            // The message names DAY in each case, also where NOTE is assigned in the same
            // statement.
            EXPECT_EQ(utf8(e.Message), "The value of column DAY could not be stored.")
                << utf8(c.sql);
            EXPECT_EQ(utf8(e.SQLState), c.state) << utf8(c.sql);
        }
    }
    EXPECT_EQ(readFile(path("items.dbf")) + readFile(path("items.dbt")), before);

    auto statement = connection->createStatement();
    EXPECT_EQ(statement->executeUpdate(
                  u"INSERT INTO items (NAME, DAY) VALUES ('leap', {d '2024-02-29'})"),
              1);
    EXPECT_EQ(
        statement->executeUpdate(u"UPDATE items SET DAY = {d '1999-12-31'} WHERE NAME = 'apple'"),
        1);
    // A text field takes the date's text.
    EXPECT_EQ(
        statement->executeUpdate(u"UPDATE items SET NAME = {d '2000-1-2'} WHERE NAME = 'pear'"), 1);
    // The literal '2000-1-2' went into NAME as 2000-01-02, written out to ten characters, which
    // just fills the field. Columns left out of the INSERT read as NULL, the logical one included.
    EXPECT_EQ(query(connection, u"SELECT * FROM items"),
              (std::vector<std::string>{"2000-01-02|2.50|2024-02-29|1|ripe",
                                        "apple|-1.00|1999-12-31|0|NULL",
                                        "leap|NULL|2024-02-29|NULL|NULL"}));
    orv::Reference<qdbc::XResultSet> result =
        statement->executeQuery(u"SELECT DAY FROM items WHERE NAME = 'apple'");
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    ASSERT_TRUE(result->next());
    // Read as a date and not as text, to show that the column delivers year, month and day as
    // numbers of their own.
    const com::tav::quor::util::Date day = row->getDate(1);
    EXPECT_EQ(std::to_string(day.Year) + "-" + std::to_string(day.Month) + "-" +
                  std::to_string(day.Day),
              "1999-12-31");
    connection->close();

    auto t = DbfTable::open(path("items.dbf"), {});
    ASSERT_EQ(t->recordCount(), 4u);
    ASSERT_TRUE(t->readRecord(4));
    EXPECT_EQ(show(t->value(0)) + "|" + show(t->value(2)), "leap|2024-02-29");
}

#include <dbase/indexlist.hxx>
#include <dbase/ndxfile.hxx>

// A hand-made unique index is placed beside the table before connecting, and its contents are
// followed through a refused insert, an accepted one, an update and a deletion.
TEST_F(DbaseDriverTest, RowChangesKeepTheTablesIndexesInStep)
{
    {
        // A text key of 10 bytes, as long as the NAME field, in a unique index. The block closes
        // the file before the driver opens it.
        auto ndx =
            NdxFile::create(path("byname.ndx"), "NAME", false, 10, true, RTL_TEXTENCODING_MS_1252);
        // There is no key for record 3, because deleted records are not part of an index.
        ndx->build({NdxKey::ofText(ou("pear"), 1), NdxKey::ofText(ou("apple"), 2)});
    }
    // Enters the index in items.inf, the list of the indexes that belong to "items".
    addToIndexList(path("items.inf"), ou("byname"), RTL_TEXTENCODING_MS_1252, true);
    // Opens the file anew on each call and walks it from first to last, so the text shows the
    // stored order as well as the keys: "apple@2" is the key apple pointing to record 2.
    auto keys = [&]
    {
        auto ndx = NdxFile::open(path("byname.ndx"), RTL_TEXTENCODING_MS_1252, true);
        NdxFile::Cursor c(*ndx);
        std::string out;
        for (bool ok = c.first(); ok; ok = c.next())
            out += utf8(c.key().text) + "@" + std::to_string(c.record()) + " ";
        return out;
    };
    orv::Reference<qdbc::XConnection> connection = m_xManager->getConnection(url());
    auto statement = connection->createStatement();
    const std::string before = readFile(path("items.dbf")) + readFile(path("byname.ndx"));
    try
    {
        // "apple" is already the key of record 2 in a unique index. The byte comparison after the
        // catch shows that neither a record nor a key was written for the refused row.
        statement->executeUpdate(u"INSERT INTO items (NAME, PRICE) VALUES ('apple', 1)");
        ADD_FAILURE() << "duplicate accepted";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_NE(utf8(e.Message).find("duplicate key"), std::string::npos) << utf8(e.Message);
    }
    EXPECT_EQ(readFile(path("items.dbf")) + readFile(path("byname.ndx")), before);
    EXPECT_EQ(statement->executeUpdate(u"INSERT INTO items (NAME, PRICE) VALUES ('quince', 1)"), 1);
    EXPECT_EQ(statement->executeUpdate(u"UPDATE items SET NAME = 'banana' WHERE NAME = 'apple'"),
              1);
    EXPECT_EQ(statement->executeUpdate(u"DELETE FROM items WHERE NAME = 'pear'"), 1);
    connection->close();
    // The update moved record 2 from the key "apple" to "banana" without changing its number, and
    // the deletion took out the key of record 1. "quince" is record 4, so the refused insert had
    // not used up a number.
    EXPECT_EQ(keys(), "banana@2 quince@4 ");
}

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XDrop.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>

#include <com/tav/quor/util/XRefreshable.hxx>

#include <algorithm>
#include <filesystem>

namespace beans = com::tav::quor::beans;
namespace util = com::tav::quor::util;

// Adds one open connection and its catalog to the "items" table of the base class, with helpers
// that append indexes through descriptors and read the resulting files directly.
class DbaseIndexTest : public DbaseDriverTest
{
protected:
    // The catalog is kept: its tables close their files when it goes.
    orv::Reference<container::XNameAccess> tables()
    {
        // Fetched on first use and then kept, so a test can write further files into the folder
        // before its first call.
        if (!m_xTables.is())
        {
            orv::Reference<qdbcx::XDataDefinitionSupplier> definitions(
                orv::Reference<qdbc::XDriverAccess>(m_xManager, orv::QUERY_THROW)
                    ->getDriverByURL(url()),
                orv::QUERY_THROW);
            m_xCatalog = definitions->getDataDefinitionByConnection(m_xConnection);
            m_xTables = m_xCatalog->getTables();
        }
        return m_xTables;
    }
    // Goes through the table by name on each call, so a test sees the current collection after an
    // append or a drop.
    orv::Reference<container::XNameAccess> indexes()
    {
        orv::Reference<qdbcx::XIndexesSupplier> table(tables()->getByName(u"items"),
                                                      orv::QUERY_THROW);
        return table->getIndexes();
    }
    // Appends an index on the given columns through a descriptor of the table's collection.
    void append(const std::string& name, std::vector<std::string> columns, bool unique)
    {
        orv::Reference<container::XNameAccess> collection = indexes();
        orv::Reference<qdbcx::XDataDescriptorFactory> factory(collection, orv::QUERY_THROW);
        orv::Reference<beans::XPropertySet> descriptor = factory->createDataDescriptor();
        descriptor->setPropertyValue(u"Name", orv::Any(ou(name)));
        // Set on the descriptor before it is appended, as appending is what builds the index file.
        descriptor->setPropertyValue(u"IsUnique", orv::Any(unique));
        orv::Reference<qdbcx::XColumnsSupplier> supplier(descriptor, orv::QUERY_THROW);
        orv::Reference<qdbcx::XDataDescriptorFactory> columnFactory(supplier->getColumns(),
                                                                    orv::QUERY_THROW);
        // The columns go into the descriptor's own collection before the descriptor is appended.
        // An empty list skips the loop and leaves an index without columns, which one of the
        // refusal cases relies on.
        for (const std::string& c : columns)
        {
            orv::Reference<beans::XPropertySet> column = columnFactory->createDataDescriptor();
            column->setPropertyValue(u"Name", orv::Any(ou(c)));
            orv::Reference<qdbcx::XAppend>(supplier->getColumns(), orv::QUERY_THROW)
                ->appendByDescriptor(column);
        }
        orv::Reference<qdbcx::XAppend>(collection, orv::QUERY_THROW)
            ->appendByDescriptor(descriptor);
    }
    // Numeric keys are printed with std::to_string, which always writes six decimals, so 2.5
    // appears as 2.500000.
    std::string keys(const std::string& file)
    {
        auto ndx = NdxFile::open(path(file), RTL_TEXTENCODING_MS_1252, true);
        NdxFile::Cursor c(*ndx);
        std::string out;
        for (bool ok = c.first(); ok; ok = c.next())
            out += (ndx->numeric() ? std::to_string(c.key().number) : utf8(c.key().text)) + "@" +
                   std::to_string(c.record()) + " ";
        return out;
    }
    // The names in items.inf in the order in which they are stored there.
    std::vector<std::string> listed()
    {
        std::vector<std::string> out;
        for (const rtl::OUString& n : readIndexList(path("items.inf"), RTL_TEXTENCODING_MS_1252))
            out.push_back(utf8(n));
        return out;
    }
    // The connection is opened after the base class has written the table.
    void SetUp() override
    {
        DbaseDriverTest::SetUp();
        m_xConnection = m_xManager->getConnection(url());
    }
    // The order matters: the tables and the catalog are released first, which closes their files,
    // then the connection is closed, and the base class cleans up last.
    void TearDown() override
    {
        m_xTables.clear();
        m_xCatalog.clear();
        m_xConnection->close();
        m_xConnection.clear();
        DbaseDriverTest::TearDown();
    }
    // Used by the statements and by the catalog alike, so indexes appended through one are in
    // force for the other.
    orv::Reference<qdbc::XConnection> m_xConnection;
    // Held along with m_xTables for the length of a test, because the tables close their files
    // when the catalog goes.
    orv::Reference<qdbcx::XTablesSupplier> m_xCatalog;
    orv::Reference<container::XNameAccess> m_xTables;
};

TEST_F(DbaseIndexTest, AnAppendedIndexIsBuiltListedAndKeptInStep)
{
    // The two indexes differ in key type and in uniqueness, and "name" is written in lower case to
    // show that the column is found regardless of case.
    append("byprice", {"PRICE"}, false);
    append("byname", {"name"}, true);
    // Deleted records get no key; numeric columns key by number, character ones by text.
    EXPECT_EQ(keys("byprice.ndx"), "-1.000000@2 2.500000@1 ");
    EXPECT_EQ(keys("byname.ndx"), "apple@2 pear@1 ");
    // In the order of appending, not of the alphabet.
    EXPECT_EQ(listed(), (std::vector<std::string>{"byprice", "byname"}));

    auto names = indexes()->getElementNames();
    ASSERT_EQ(names.getLength(), 2);
    orv::Reference<beans::XPropertySet> index(indexes()->getByName(u"byname"), orv::QUERY_THROW);
    bool unique = false;
    index->getPropertyValue(u"IsUnique") >>= unique;
    EXPECT_TRUE(unique);
    orv::Reference<lang::XServiceInfo> info(index, orv::QUERY_THROW);
    EXPECT_EQ(utf8(info->getImplementationName()), "com.tav.quor.qdbcx.driver.dbase.Index");
    EXPECT_TRUE(info->supportsService(u"com.tav.quor.qdbcx.Index"));
    orv::Reference<container::XNameAccess> columns =
        orv::Reference<qdbcx::XColumnsSupplier>(index, orv::QUERY_THROW)->getColumns();
    ASSERT_EQ(columns->getElementNames().getLength(), 1);
    // The index reports the column under the table's own spelling, NAME, although it was appended
    // as "name".
    orv::Reference<beans::XPropertySet> column(columns->getByName(u"NAME"), orv::QUERY_THROW);
    sal_Int32 precision = 0;
    column->getPropertyValue(u"Precision") >>= precision;
    // The length of the NAME field, taken over from the table since the descriptor did not give
    // one.
    EXPECT_EQ(precision, 10);

    // The new indexes take part in row changes at once.
    auto statement = m_xConnection->createStatement();
    EXPECT_EQ(statement->executeUpdate(u"INSERT INTO items (NAME, PRICE) VALUES ('fig', 0.5)"), 1);
    // The price 7 would be fine for "byprice"; the unique "byname" turns the row down.
    EXPECT_THROW(statement->executeUpdate(u"INSERT INTO items (NAME, PRICE) VALUES ('fig', 7)"),
                 qdbc::SQLException);
    // No key for 7 appears, so a row refused because of one index leaves nothing behind in the
    // other.
    EXPECT_EQ(keys("byprice.ndx"), "-1.000000@2 0.500000@4 2.500000@1 ");
    EXPECT_EQ(keys("byname.ndx"), "apple@2 fig@4 pear@1 ");

    // Dropping must remove the file, the entry in items.inf and the element of the collection; the
    // insert that follows shows that row changes no longer look for the missing index.
    orv::Reference<qdbcx::XDrop>(indexes(), orv::QUERY_THROW)->dropByName(u"byprice");
    EXPECT_FALSE(std::filesystem::exists(path("byprice.ndx")));
    EXPECT_EQ(listed(), (std::vector<std::string>{"byname"}));
    EXPECT_FALSE(indexes()->hasByName(u"byprice"));
    EXPECT_EQ(statement->executeUpdate(u"INSERT INTO items (NAME, PRICE) VALUES ('kiwi', 3)"), 1);
    // "kiwi" is record 5, so the refused second "fig" did not take a record number.
    EXPECT_EQ(keys("byname.ndx"), "apple@2 fig@4 kiwi@5 pear@1 ");
}

TEST_F(DbaseIndexTest, RefusedIndexesLeaveNoFileAndNoListEntry)
{
    // A second "apple" beside record 2, which makes NAME unfit for a unique index.
    m_xConnection->createStatement()->executeUpdate(
        u"INSERT INTO items (NAME, PRICE) VALUES ('apple', 4)");
    // An index file that does not belong to the table, in the way of the name "taken".
    writeFile(path("taken.ndx"), "someone else's");
    struct Case
    {
        const char* name;
        std::vector<std::string> columns;
        bool unique;
        const char* message; // part of the error text; empty for any
    };
    // The first case fails on the data, when equal keys meet under a unique index. The others fail
    // on the descriptor or on what is in the folder: a name that is a path, two columns, none, an
    // unknown one, and a file that exists already.
    const Case cases[] = {
        {"dupes", {"NAME"}, true, "duplicate values"},
        {"../outside", {"NAME"}, false, "not a valid file name"},
        {"sub/dir", {"NAME"}, false, "not a valid file name"},
        {"two", {"NAME", "PRICE"}, false, "more than one column"},
        {"none", {}, false, "no column"},
        {"nosuch", {"WEIGHT"}, false, "no column \"WEIGHT\""},
        {"taken", {"NAME"}, false, "already exists"},
    };
    for (const Case& c : cases)
    {
        try
        {
            append(c.name, c.columns, c.unique);
            ADD_FAILURE() << c.name << " accepted";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_NE(utf8(e.Message).find(c.message), std::string::npos)
                << c.name << ": " << utf8(e.Message);
        }
    }
    EXPECT_EQ(readFile(path("taken.ndx")), "someone else's");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_sDir))
        files.push_back(entry.path().filename().string());
    // A directory is iterated in no particular order, so the names are sorted before they are
    // compared.
    std::sort(files.begin(), files.end());
    // Neither an .ndx file of a refused index nor items.inf is there; the list file must not come
    // into being through failed attempts.
    EXPECT_EQ(files,
              (std::vector<std::string>{"items.dbf", "items.dbt", "notes.txt", "taken.ndx"}));
    EXPECT_FALSE(std::filesystem::exists(path("../outside.ndx")));
    EXPECT_EQ(indexes()->getElementNames().getLength(), 0);
}

TEST_F(DbaseIndexTest, AnIndexOnAnEmptyTableHasARootLeafOnly)
{
    DbfTable::create(path("empty.dbf"), {{ou("CODE"), 'C', 20, 0}}, RTL_TEXTENCODING_MS_1252);
    // Makes the collection read the folder again, so that "empty" can be fetched by name.
    orv::Reference<util::XRefreshable>(tables(), orv::QUERY_THROW)->refresh();
    orv::Reference<qdbcx::XIndexesSupplier> table(tables()->getByName(u"empty"), orv::QUERY_THROW);
    orv::Reference<qdbcx::XDataDescriptorFactory> factory(table->getIndexes(), orv::QUERY_THROW);
    orv::Reference<beans::XPropertySet> descriptor = factory->createDataDescriptor();
    descriptor->setPropertyValue(u"Name", orv::Any(ou("bycode")));
    orv::Reference<qdbcx::XColumnsSupplier> supplier(descriptor, orv::QUERY_THROW);
    orv::Reference<beans::XPropertySet> column =
        orv::Reference<qdbcx::XDataDescriptorFactory>(supplier->getColumns(), orv::QUERY_THROW)
            ->createDataDescriptor();
    column->setPropertyValue(u"Name", orv::Any(ou("CODE")));
    orv::Reference<qdbcx::XAppend>(supplier->getColumns(), orv::QUERY_THROW)
        ->appendByDescriptor(column);
    // The append goes to the indexes of "empty", and this builds the file even though there is no
    // row to take a key from.
    orv::Reference<qdbcx::XAppend>(table->getIndexes(), orv::QUERY_THROW)
        ->appendByDescriptor(descriptor);

    // Two pages of 512 bytes: the header is page 0 and the empty root leaf is page 1, which the
    // header fields below confirm.
    EXPECT_EQ(readFile(path("bycode.ndx")).size(), 1024u);
    auto ndx = NdxFile::open(path("bycode.ndx"), RTL_TEXTENCODING_MS_1252, true);
    EXPECT_EQ(ndx->header().rootPage, 1u);
    EXPECT_EQ(ndx->header().pageCount, 2u);
    EXPECT_EQ(ndx->header().keyLength, 20);
    // 20 bytes of key and 8 more for two four-byte numbers, the child page and the record.
    EXPECT_EQ(ndx->header().entrySize, 28);
    // 18 entries of 28 bytes take 504 of the page's 512 bytes; a nineteenth would need 532.
    EXPECT_EQ(ndx->header().maxEntries, 18);
    EXPECT_EQ(ndx->header().expression, "CODE");
}

TEST_F(DbaseIndexTest, EqualityWithANumberReadsTheRowsFromTheIndex)
{
    append("byprice", {"PRICE"}, false);
    auto statement = m_xConnection->createStatement();
    // Gives two records the same price, 1 and 4, so the index has to deliver more than one row for
    // a key.
    EXPECT_EQ(statement->executeUpdate(u"INSERT INTO items (NAME, PRICE) VALUES ('plum', 2.5)"), 1);
    struct Case
    {
        const char16_t* where;
        std::vector<std::string> rows;
    };
    // 'PLUM' finds "plum", so text is compared without regard to case, and the second condition
    // still applies to rows the index has delivered. In the last case the OR lets "plum" in
    // although its price is not -1.
    const Case cases[] = {
        {u"PRICE = 2.5", {"pear|2.50|2024-02-29|1|ripe", "plum|2.50|NULL|NULL|NULL"}},
        {u"PRICE = 7", {}},
        {u"PRICE = 2.5 AND NAME = 'PLUM'", {"plum|2.50|NULL|NULL|NULL"}},
        {u"PRICE = 9", {}}, // only the deleted record holds it
        {u"PRICE = -1 OR NAME = 'plum'", {"apple|-1.00|NULL|0|NULL", "plum|2.50|NULL|NULL|NULL"}},
    };
    // The statement text is a temporary that getStr() points into; it lives until the whole check
    // has been evaluated, so the query can use it.
    for (const Case& c : cases)
        EXPECT_EQ(
            query(m_xConnection, (u"SELECT * FROM items WHERE " + rtl::OUString(c.where)).getStr()),
            c.rows)
            << utf8(c.where);
}

TEST_F(DbaseIndexTest, TheIndexDecidesWhichRowsAnEqualityLooksAt)
{
    // An index that lacks record 1 shows where the rows come from.
    {
        // A numeric index with 8 byte keys that allows duplicates, made by hand so that it can
        // disagree with the table.
        auto ndx =
            NdxFile::create(path("byprice.ndx"), "PRICE", true, 8, false, RTL_TEXTENCODING_MS_1252);
        ndx->build({NdxKey::ofNumber(-1, 2)});
    }
    addToIndexList(path("items.inf"), ou("byprice"), RTL_TEXTENCODING_MS_1252, true);
    // Record 1 does cost 2.50, but the index has no key for it. The empty result shows that the
    // rows come from the index and not from a pass over the table.
    EXPECT_EQ(query(m_xConnection, u"SELECT * FROM items WHERE PRICE = 2.5"),
              std::vector<std::string>{});
    EXPECT_EQ(query(m_xConnection, u"SELECT * FROM items WHERE PRICE > 2"),
              std::vector<std::string>{});
    // With an OR the index cannot narrow the rows: every row is read.
    EXPECT_EQ(query(m_xConnection, u"SELECT * FROM items WHERE PRICE > 2 OR PRICE > 100"),
              std::vector<std::string>{"pear|2.50|2024-02-29|1|ripe"});
    // Record 2 is the one the index knows, so this equality finds its row.
    EXPECT_EQ(query(m_xConnection, u"SELECT * FROM items WHERE PRICE = -1"),
              std::vector<std::string>{"apple|-1.00|NULL|0|NULL"});
}

// The set is items.dbf, items.dbt, items.inf and the two .ndx files; notes.txt has to stay. The
// connection is open all the while, and a later SELECT on the table must be an error.
TEST_F(DbaseIndexTest, DroppingATableDeletesItsWholeFileSet)
{
    append("byprice", {"PRICE"}, false);
    append("byname", {"NAME"}, false);
    orv::Reference<qdbcx::XDrop>(tables(), orv::QUERY_THROW)->dropByName(u"items");
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(m_sDir))
        files.push_back(entry.path().filename().string());
    // One name is left, so the order of the directory listing does not matter and no sorting is
    // needed.
    EXPECT_EQ(files, std::vector<std::string>{"notes.txt"});
    EXPECT_FALSE(tables()->hasByName(u"items"));
    EXPECT_THROW(query(m_xConnection, u"SELECT * FROM items"), qdbc::SQLException);
}

// Parameters are numbered in the order of their markers in the text, whether they are assigned
// values or compared in WHERE, also when both name the same column.
TEST_F(DbaseDriverTest, PreparedUpdatesTakeParametersInSetAndWhere)
{
    orv::Reference<qdbc::XConnection> connection = m_xManager->getConnection(url());
    // The cases run on one table without a reset, so each row list is the state left by all
    // statements up to that point: "pear" becomes "plum" in the third case, and the fifth deletes
    // it under that name. Their order must be kept.
    struct Case
    {
        const char16_t* sql;
        std::vector<const char*> values; // one per marker, in text order
        sal_Int32 updated;
        std::vector<std::string> rows;
    } const cases[] = {
        {u"UPDATE items SET NOTE = 'lit' WHERE NAME = ?",
         {"apple"},
         1,
         {"pear|2.50|2024-02-29|1|ripe", "apple|-1.00|NULL|0|lit"}},
        {u"UPDATE items SET NOTE = ? WHERE NAME = ?",
         {"tasty", "apple"},
         1,
         {"pear|2.50|2024-02-29|1|ripe", "apple|-1.00|NULL|0|tasty"}},
        {u"UPDATE items SET NAME = ? WHERE NAME = ?",
         {"plum", "pear"},
         1,
         {"plum|2.50|2024-02-29|1|ripe", "apple|-1.00|NULL|0|tasty"}},
        {u"UPDATE items SET NOTE = ?, NAME = ? WHERE PRICE < ? AND NAME = ?",
         {"x", "fig", "0", "apple"},
         1,
         {"plum|2.50|2024-02-29|1|ripe", "fig|-1.00|NULL|0|x"}},
        {u"DELETE FROM items WHERE NAME = ? AND PRICE > ?",
         {"plum", "1"},
         1,
         {"fig|-1.00|NULL|0|x"}},
    };
    for (const Case& c : cases)
    {
        try
        {
            orv::Reference<qdbc::XPreparedStatement> prepared = connection->prepareStatement(c.sql);
            orv::Reference<qdbc::XParameters> params(prepared, orv::QUERY_THROW);
            // Markers count from 1 while the vector counts from 0. Numbers are passed as text too:
            // "0" is compared with PRICE as a number, so -1.00 < 0 holds for "apple".
            for (std::size_t i = 0; i < c.values.size(); ++i)
                params->setString(sal_Int32(i + 1), ou(c.values[i]));
            EXPECT_EQ(prepared->executeUpdate(), c.updated) << utf8(c.sql);
        }
        catch (const qdbc::SQLException& e)
        {
            // A thrown error is noted with its statement and the loop goes on, so the row check
            // below still shows what state the table was left in.
            ADD_FAILURE() << utf8(c.sql) << ": " << utf8(e.Message);
        }
        EXPECT_EQ(query(connection, u"SELECT * FROM items"), c.rows) << utf8(c.sql);
    }
    connection->close();
}

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>

TEST_F(DbaseDriverTest, PropertyInfoDescribesTheThreeDbaseProperties)
{
    orv::Reference<qdbc::XDriver> driver =
        orv::Reference<qdbc::XDriverAccess>(m_xManager, orv::QUERY_THROW)->getDriverByURL(url());
    ASSERT_TRUE(driver.is());
    // The folder is not looked at: a missing one is described alike.
    for (const rtl::OUString& where : {url(), rtl::OUString(u"qdbc:dbase:/no/such/folder")})
    {
        std::vector<std::string> described;
        for (const qdbc::DriverPropertyInfo& p : driver->getPropertyInfo(where, {}))
        {
            std::string choices;
            for (const rtl::OUString& c : p.Choices)
                choices += (choices.empty() ? "" : ",") + utf8(c);
            // Puts each property on one line as name, description, required or optional, preset
            // value and choices, so that a difference in any of them shows in one comparison.
            described.push_back(utf8(p.Name) + "|" + utf8(p.Description) + "|" +
                                (p.IsRequired ? "required" : "optional") + "|" + utf8(p.Value) +
                                "|" + choices);
        }
        EXPECT_EQ(described, (std::vector<std::string>{
                                 "CharSet|CharSet of the database.|optional||",
                                 "ShowDeleted|Display inactive records.|optional|0|0,1",
                                 "EnableSQL92Check|Use SQL92 naming constraints.|optional|0|0,1",
                             }))
            << utf8(where);
    }
    // Upper case, a missing colon after "dbase" and another driver's prefix. Unlike connect, which
    // answers a foreign URL with an empty reference, getPropertyInfo throws.
    for (const char16_t* other : {u"QDBC:DBASE:/tmp", u"qdbc:dbase", u"qdbc:file:/tmp"})
    {
        try
        {
            driver->getPropertyInfo(other, {});
            ADD_FAILURE() << utf8(other) << " accepted";
        }
        catch (const qdbc::SQLException& e)
        {
            EXPECT_EQ(utf8(e.Message), "The driver does not accept this URL.") << utf8(other);
            // Two references to one object can hold different interfaces, so the driver is queried
            // for XInterface before it is compared with the exception's context.
            EXPECT_EQ(e.Context, orv::Reference<orv::XInterface>(driver, orv::QUERY));
        }
    }
}

// The driver keeps track of the connections it has handed out and takes them down with it;
// afterwards it gives out no new ones.
TEST_F(DbaseDriverTest, ADisposedDriverRefusesToConnect)
{
    orv::Reference<qdbc::XDriver> driver =
        orv::Reference<qdbc::XDriverAccess>(m_xManager, orv::QUERY_THROW)->getDriverByURL(url());
    ASSERT_TRUE(driver.is());
    // Opened directly at the driver that will be disposed, so that there is a live connection for
    // it to close.
    orv::Reference<qdbc::XConnection> before = driver->connect(url(), {});
    ASSERT_TRUE(before.is());
    orv::Reference<lang::XComponent>(driver, orv::QUERY_THROW)->dispose();
    EXPECT_TRUE(before->isClosed()) << "disposing closes the driver's connections";
    // The second URL belongs to another driver and would give an empty reference from a live one.
    // Here it throws as well, so being disposed is checked before the URL is looked at.
    for (const rtl::OUString& where : {url(), rtl::OUString(u"qdbc:file:/tmp")})
    {
        try
        {
            driver->connect(where, {});
            ADD_FAILURE() << utf8(where) << ": connected after dispose";
        }
        catch (const lang::DisposedException& e)
        {
            EXPECT_TRUE(e.Message.isEmpty()) << utf8(e.Message);
            EXPECT_FALSE(e.Context.is());
        }
    }
}
