// The spreadsheet driver through the driver manager, on a document written by python3-odf:
// tables, columns and every cell type compared with what the generator put in; the document's
// lifetime, bookmarks and moves, and documents that cannot be read.
#include "sheetfixture.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XDeleteRows.hxx>
#include <com/tav/quor/qdbcx/XRowLocate.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>
#include <orv/WeakReference.hxx>

#include <cstdio>
#include <map>

using namespace sheettest;
namespace qdbcx = com::tav::quor::qdbcx;
namespace util = com::tav::quor::util;

namespace
{

// The year goes through %04d and keeps its sign, while month and day are cast to unsigned for
// %02u. Day 7, month 3, year 2024 gives "2024-03-07". The cell test compares this text as a string
// with the generator's fact, so padding and separators must agree with the generator exactly.
std::string dateText(const util::Date& d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", d.Year, unsigned(d.Month), unsigned(d.Day));
    return buf;
}

// The hundredths are printed even when they are zero, so 8:30 reads "08:30:00.00" and 5 hundredths
// read ".05". An expected time without the two fraction digits would not match.
std::string timeText(const util::Time& t)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u.%02u", unsigned(t.Hours), unsigned(t.Minutes),
                  unsigned(t.Seconds), unsigned(t.HundredthSeconds));
    return buf;
}

// Splits the stamp and joins the two texts above with one space. The constructors take their parts
// from the smallest unit up, day before year and hundredths before hours, the reverse of the
// printed order; swapping arguments would still compile, as they are all plain numbers.
std::string stampText(const util::DateTime& t)
{
    return dateText(util::Date(t.Day, t.Month, t.Year)) + " " +
           timeText(util::Time(t.HundredthSeconds, t.Seconds, t.Minutes, t.Hours));
}

// Makes the document anew for each test and keeps the generator's facts about it, so that
// expectations come from what was written and not from a second list in the tests. A fact is a row
// of strings whose first field is its kind; the tests here use "table", "column" and "cell".
class SheetDriverTest : public SheetTest
{
protected:
    void SetUp() override
    {
        SheetTest::SetUp();
        m_aFacts = makeOdfFixture("people.ods");
        // A fatal failure in SetUp keeps googletest from running the test body. Without it, empty
        // facts would leave the loops over them with nothing to compare.
        ASSERT_FALSE(m_aFacts.empty());
    }
    // Returns copies of the matching facts in the generator's order, which the table and column
    // tests rely on when they compare vectors. The kind stays at index 0, so the payload starts at
    // f[1]. Empty rows are passed over before f[0] is read.
    std::vector<std::vector<std::string>> facts(const std::string& kind) const
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& f : m_aFacts)
            if (!f.empty() && f[0] == kind)
                out.push_back(f);
        return out;
    }
    // Layouts by kind, as the tests read them: "table", name; "column", table, ordinal, column
    // name, type name; "cell", table, row, column, value kind and, where there is one, the value.
    // Rows and columns count from 1.
    std::vector<std::vector<std::string>> m_aFacts;
};

TEST_F(SheetDriverTest, DriverAcceptsOnlyItsUrls)
{
    orv::Reference<qdbc::XDriverAccess> access(m_xManager, orv::QUERY_THROW);
    orv::Reference<qdbc::XDriver> driver =
        access->getDriverByURL(rtl::OUString(u"qdbc:kolv:") + fileUrl("people.ods"));
    ASSERT_TRUE(driver.is());
    orv::Reference<lang::XServiceInfo> info(driver, orv::QUERY_THROW);
    EXPECT_EQ(utf8(info->getImplementationName()), "com.tav.quor.comp.qdbc.kolv.ODriver");
    EXPECT_TRUE(info->supportsService(u"com.tav.quor.qdbc.Driver"));
    EXPECT_TRUE(info->supportsService(u"com.tav.quor.qdbcx.Driver"));
    // The prefix is matched with its case and must include the second colon, but the path behind
    // it may be empty: "qdbc:kolv:" is accepted and "qdbc:kolv" is not.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"qdbc:kolv:/tmp/a.ods", true},
        {u"qdbc:kolv:", true},
        {u"QDBC:KOLV:/a", false},
        {u"qdbc:kolv", false},
        {u"qdbc:Kolv:/a", false},
        {u"qdbc:flat:/a", false},
        {u"", false},
    };
    for (const auto& [u, accepted] : cases)
        EXPECT_EQ(driver->acceptsURL(u), accepted) << utf8(u);
    // A foreign URL is answered in two ways: connect returns an empty reference, so a caller can
    // go on to another driver, while getPropertyInfo throws for the same URL.
    EXPECT_FALSE(driver->connect(u"qdbc:flat:/tmp", {}).is());
    EXPECT_THROW(driver->getPropertyInfo(u"qdbc:flat:/tmp", {}), qdbc::SQLException);
    EXPECT_EQ(driver->getPropertyInfo(u"qdbc:kolv:/tmp/a.ods", {}).getLength(), 0);
    EXPECT_EQ(driver->getMajorVersion(), 1);

    // A plain system path is taken as a file URL.
    auto connection = m_xManager->getConnection(ou("qdbc:kolv:" + path("people.ods")));
    ASSERT_TRUE(connection.is());
    // The connection was opened with a system path, yet the metadata reports the file URL form, so
    // the conversion is visible to callers who read the URL back.
    EXPECT_EQ(utf8(connection->getMetaData()->getURL()),
              "qdbc:kolv:" + utf8(fileUrl("people.ods")));
    orv::Reference<lang::XServiceInfo> connectionInfo(connection, orv::QUERY_THROW);
    EXPECT_EQ(utf8(connectionInfo->getImplementationName()),
              "com.tav.quor.qdbc.drivers.kolv.Connection");
    EXPECT_THROW(connection->prepareCall(u"SELECT 1"), qdbc::SQLException);
    auto metadata = connection->getMetaData();
    EXPECT_EQ(metadata->getMaxColumnsInTable(), 256);
    EXPECT_EQ(metadata->getMaxColumnsInIndex(), 1);
    EXPECT_EQ(metadata->getMaxCharLiteralLength(), 65535);
    auto types = metadata->getTypeInfo();
    // This is a second interface of the same result set, not a copy: types->next() moves the row
    // that typeRow reads.
    orv::Reference<qdbc::XRow> typeRow(types, orv::QUERY_THROW);
    std::vector<std::string> typeNames;
    // Columns 1 to 3 are the type name, its DataType number and its precision, joined as in
    // "VARCHAR:12:65535". The vector comparison below also fixes the order in which the types are
    // listed.
    while (types->next())
        typeNames.push_back(utf8(typeRow->getString(1)) + ":" + std::to_string(typeRow->getInt(2)) +
                            ":" + std::to_string(typeRow->getInt(3)));
    EXPECT_EQ(typeNames, (std::vector<std::string>{"VARCHAR:12:65535", "DECIMAL:3:0", "BOOL:-7:20",
                                                   "DATE:91:0", "TIME:92:0", "TIMESTAMP:93:0"}));
    connection->close();
}

TEST_F(SheetDriverTest, ListsVisibleSheetsThenUserRangesAsTables)
{
    auto connection = connect("people.ods");
    ASSERT_TRUE(connection.is());
    std::vector<std::string> expected;
    for (const auto& f : facts("table"))
        expected.push_back(f[1]);
    // Collects the table names for a type filter and a name pattern, in the order the metadata
    // gives them. Column 3 is the name and column 4 the type. The check inside is an EXPECT
    // because a googletest ASSERT returns without a value, which a lambda returning a vector
    // cannot do.
    auto tablesOf = [&](const orv::Sequence<rtl::OUString>& types, const char16_t* pattern)
    {
        auto result = connection->getMetaData()->getTables(orv::Any(), u"%", pattern, types);
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        std::vector<std::string> names;
        while (result->next())
        {
            EXPECT_EQ(utf8(row->getString(4)), "TABLE");
            names.push_back(utf8(row->getString(3)));
        }
        return names;
    };
    // An empty type sequence means no filter. With several types one match is enough, so adding
    // "VIEW" to "TABLE" changes nothing, whereas "VIEW" alone finds no table.
    EXPECT_EQ(tablesOf({}, u"%"), expected);
    EXPECT_EQ(tablesOf({rtl::OUString(u"TABLE"), rtl::OUString(u"VIEW")}, u"%"), expected);
    EXPECT_TRUE(tablesOf({rtl::OUString(u"VIEW")}, u"%").empty());
    EXPECT_EQ(tablesOf({}, u"Ti%"), (std::vector<std::string>{"Times"}));
}

TEST_F(SheetDriverTest, ColumnsAreNamedAndTypedFromTheCells)
{
    auto connection = connect("people.ods");
    ASSERT_TRUE(connection.is());
    // Keyed by table name, so the order of the tables does not matter, while the vector inside
    // each entry still checks the order of the columns. An entry of "People" starts with "6:Seen:"
    // and ends with the type name.
    std::map<std::string, std::vector<std::string>> expected, actual;
    for (const auto& f : facts("column"))
        expected[f[1]].push_back(f[2] + ":" + f[3] + ":" + f[4]);
    auto result = connection->getMetaData()->getColumns(orv::Any(), u"%", u"%", u"%");
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    while (result->next())
    {
        // Columns 17, 4 and 6 are the ordinal, the column name and the type name, put together in
        // the same order as the fields of a "column" fact.
        actual[utf8(row->getString(3))].push_back(std::to_string(row->getInt(17)) + ":" +
                                                  utf8(row->getString(4)) + ":" +
                                                  utf8(row->getString(6)));
        EXPECT_EQ(utf8(row->getString(18)), "YES");
    }
    EXPECT_EQ(actual, expected);

    // A currency format marks its column.
    orv::Reference<qdbcx::XDataDefinitionSupplier> definitions(
        orv::Reference<qdbc::XDriverAccess>(m_xManager, orv::QUERY_THROW)
            ->getDriverByURL(u"qdbc:kolv:"),
        orv::QUERY_THROW);
    // The catalog owns its tables: it is kept while they are used.
    orv::Reference<qdbcx::XTablesSupplier> catalog =
        definitions->getDataDefinitionByConnection(connection);
    orv::Reference<qdbcx::XColumnsSupplier> people(catalog->getTables()->getByName(u"People"),
                                                   orv::QUERY_THROW);
    for (const auto& [name, currency] : {std::pair{u"Price", true}, std::pair{u"Height", false}})
    {
        orv::Reference<beans::XPropertySet> column(people->getColumns()->getByName(name),
                                                   orv::QUERY_THROW);
        // Starts at the opposite of the expected value, because >>= leaves its target alone when
        // the Any holds no bool. For "Price" it starts false and must be set to true; a property
        // without a value therefore fails for both columns.
        bool isCurrency = !currency;
        column->getPropertyValue(u"IsCurrency") >>= isCurrency;
        EXPECT_EQ(isCurrency, currency) << utf8(name);
    }

    // Ordinals count every column, also those the pattern skips.
    auto some = connection->getMetaData()->getColumns(orv::Any(), u"%", u"People", u"S%");
    orv::Reference<qdbc::XRow> someRow(some, orv::QUERY_THROW);
    std::vector<std::string> skipped;
    while (some->next())
        skipped.push_back(utf8(someRow->getString(4)) + "@" + std::to_string(someRow->getInt(17)));
    // Two columns match "S%", but they keep the positions 6 and 10 they have in the whole table
    // instead of becoming 1 and 2.
    EXPECT_EQ(skipped, (std::vector<std::string>{"Seen@6", "Share@10"}));
}

TEST_F(SheetDriverTest, CellsReadTypeByTypeAsTheGeneratorWroteThem)
{
    auto connection = connect("people.ods");
    ASSERT_TRUE(connection.is());
    // Facts grouped by table, then by row number, then one entry for each cell, so that each table
    // is queried once and read forward.
    std::map<std::string, std::map<int, std::vector<std::vector<std::string>>>> byTable;
    for (const auto& f : facts("cell"))
        byTable[f[1]][std::stoi(f[2])].push_back(f);
    // The loop below visits just the tables that have facts, so a table absent from them would go
    // unnoticed without this count.
    ASSERT_EQ(byTable.size(), 5u);
    for (const auto& [table, rowsOfTable] : byTable)
    {
        auto result =
            connection->createStatement()->executeQuery(ou("SELECT * FROM \"" + table + "\""));
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        int r = 0;
        while (result->next())
        {
            // Counted before the lookup, so the first row is 1 as in the facts. A row without
            // facts is passed over but still counted, which keeps later rows aligned.
            ++r;
            auto it = rowsOfTable.find(r);
            if (it == rowsOfTable.end())
                continue;
            for (const auto& f : it->second)
            {
                const sal_Int32 c = std::stoi(f[3]);
                const std::string& kind = f[4];
                // A fact without a sixth field, such as that of a null cell, gives an empty
                // expected text instead of an access past the end.
                const std::string want = f.size() > 5 ? f[5] : "";
                // The checks below are shared by all cells; the trace adds table, row and column
                // to a failure message.
                SCOPED_TRACE(table + " row " + std::to_string(r) + " column " + f[3]);
                std::string got;
                // A null cell is read too, since wasNull reports on the last value read and needs
                // a getter call before it.
                if (kind == "s" || kind == "null")
                    got = utf8(row->getString(c));
                else if (kind == "n")
                {
                    char buf[64];
                    std::snprintf(buf, sizeof buf, "%.17g", row->getDouble(c));
                    // Numbers are compared as doubles, within the few units in the last place that
                    // EXPECT_DOUBLE_EQ allows, because one value can have several texts, such as
                    // "1.5" and "1.50". Setting got to want then lets the text comparison below
                    // pass.
                    EXPECT_DOUBLE_EQ(row->getDouble(c), std::stod(want)) << buf;
                    got = want;
                }
                else if (kind == "d")
                    got = dateText(row->getDate(c));
                else if (kind == "t")
                    got = timeText(row->getTime(c));
                else if (kind == "ts")
                    got = stampText(row->getTimestamp(c));
                else if (kind == "b")
                    got = row->getBoolean(c) ? "1" : "0";
                // Must follow the getter for this same cell, with no other column read in between.
                // It checks both directions: a null cell has to report null and a filled one must
                // not.
                EXPECT_EQ(row->wasNull(), kind == "null");
                if (kind != "null")
                {
                    EXPECT_EQ(got, want);
                }
            }
        }
        // The last key of the map is the highest row with a fact. If the result ended early, the
        // remaining facts would never be looked at; with a fact for row 5, at least five rows must
        // have come. More are allowed, as rows without facts may follow.
        EXPECT_GE(r, rowsOfTable.rbegin()->first) << table;
    }
    // The interpreter filters and sorts what the cells give.
    EXPECT_EQ(query(connection, "SELECT Name FROM People WHERE Height > 0 ORDER BY Height DESC"),
              (std::vector<std::string>{"Cy", "Ann"}));
    EXPECT_EQ(query(connection, "SELECT COUNT(*) FROM Dup"), (std::vector<std::string>{"5"}));
}

TEST_F(SheetDriverTest, DocumentIsLoadedOnlyWhileSomethingUsesIt)
{
    const std::string copy = path("copy.ods");
    // The test moves its document about, so it works on a copy.
    std::filesystem::copy_file(path("people.ods"), copy);
    auto connection = connect("copy.ods");
    ASSERT_TRUE(connection.is());
    // construct loaded and released it: gone from disk, the next use cannot load it.
    std::filesystem::rename(copy, path("moved.ods"));
    // The message must name the file, so that a user can tell which document is gone.
    EXPECT_NE(sqlError([&] { connection->getMetaData()->getTables(orv::Any(), u"%", u"%", {}); })
                  .find("copy.ods"),
              std::string::npos);
    // Back in place, the catalog's first table keeps it loaded from then on.
    std::filesystem::rename(path("moved.ods"), copy);
    orv::Reference<qdbcx::XDataDefinitionSupplier> definitions(
        orv::Reference<qdbc::XDriverAccess>(m_xManager, orv::QUERY_THROW)
            ->getDriverByURL(u"qdbc:kolv:"),
        orv::QUERY_THROW);
    orv::Reference<qdbcx::XTablesSupplier> catalog =
        definitions->getDataDefinitionByConnection(connection);
    ASSERT_TRUE(catalog.is());
    auto tables = catalog->getTables();
    // Looking up a table by name is what loads the document again; it has to happen while the file
    // is back in place, before the next rename.
    ASSERT_TRUE(tables->hasByName(u"People"));
    std::filesystem::rename(copy, path("moved.ods"));
    // The file has moved away again, so this answer can come only from the document already in
    // memory. The references in tables and catalog must still be held here.
    EXPECT_EQ(query(connection, "SELECT Name FROM People WHERE Name = 'Ann'"),
              (std::vector<std::string>{"Ann"}));
    // Closing the connection disposes the document; its tables let go of it afterwards.
    connection->close();
    // Tables and catalog are released after the close on purpose: their release must cope with a
    // document that is already disposed. The tables go before the catalog that owns them.
    EXPECT_NO_THROW(tables.clear());
    EXPECT_NO_THROW(catalog.clear());
}

TEST_F(SheetDriverTest, ResultSetsGoWhenTheirUsersLetGoWithoutClosing)
{
    auto connection = connect("people.ods");
    ASSERT_TRUE(connection.is());
    // Weak references do not keep their object alive, so they can tell after the inner block
    // whether something else still holds it.
    orv::WeakReference<qdbc::XResultSet> result, filtered;
    {
        // The block ends the life of the statement and of both result sets without a close call.
        // Each result set has been moved to a row first, so it is let go in the middle of reading.
        // One query is plain and the other has a filter.
        auto statement = connection->createStatement();
        auto rows = statement->executeQuery(u"SELECT Name FROM People");
        ASSERT_TRUE(rows->next());
        result = rows;
        auto some = statement->executeQuery(u"SELECT Name FROM People WHERE Height > 0");
        ASSERT_TRUE(some->next());
        filtered = some;
    }
    // Nothing but the table listens to them now: the table must not keep them alive.
    EXPECT_FALSE(result.get().is());
    EXPECT_FALSE(filtered.get().is());
    // After the result sets have gone, the table must still be readable through the same
    // connection.
    EXPECT_EQ(query(connection, "SELECT COUNT(*) FROM People"), (std::vector<std::string>{"4"}));
}

TEST_F(SheetDriverTest, PreparedStatementsGoWhenTheirUsersLetGoWithoutClosing)
{
    auto connection = connect("people.ods");
    ASSERT_TRUE(connection.is());
    // Two situations are watched: a statement that was prepared but never run, and one that was
    // run and has an open result set.
    orv::WeakReference<qdbc::XPreparedStatement> unused, executed;
    orv::WeakReference<qdbc::XResultSet> result;
    {
        auto prepared = connection->prepareStatement(u"SELECT Name FROM People");
        unused = prepared;
        auto run = connection->prepareStatement(u"SELECT Name FROM People WHERE Height > 0");
        executed = run;
        auto rows = run->executeQuery();
        ASSERT_TRUE(rows->next());
        result = rows;
    }
    // The statement and its result set hold each other; neither may keep the other alive.
    EXPECT_FALSE(unused.get().is());
    EXPECT_FALSE(executed.get().is());
    EXPECT_FALSE(result.get().is());

    // A result set kept alone keeps its statement; an execution after the previous result set
    // went gets a working one with the parameters set since.
    auto named = connection->prepareStatement(u"SELECT Name FROM People WHERE Name = ?");
    // A second strong reference to the same statement object. Both named and params have to be
    // cleared below before the result set alone can be what keeps it alive.
    orv::Reference<qdbc::XParameters> params(named, orv::QUERY_THROW);
    params->setString(1, u"Ann");
    {
        // The first result set dies at the end of this block while the statement lives on, so the
        // next execution cannot reuse it.
        auto first = named->executeQuery();
        ASSERT_TRUE(first->next());
        EXPECT_EQ(utf8(orv::Reference<qdbc::XRow>(first, orv::QUERY_THROW)->getString(1)), "Ann");
    }
    params->setString(1, u"Cy");
    auto second = named->executeQuery();
    // Taken while named still holds the statement; after the two clears only the result set can be
    // keeping it.
    orv::WeakReference<qdbc::XPreparedStatement> kept(named);
    named.clear();
    params.clear();
    ASSERT_TRUE(second->next());
    EXPECT_EQ(utf8(orv::Reference<qdbc::XRow>(second, orv::QUERY_THROW)->getString(1)), "Cy");
    // One row matches "Cy". A second row, or "Ann" above, would mean that the earlier parameter or
    // result was still in effect.
    EXPECT_FALSE(second->next());
    EXPECT_TRUE(kept.get().is());
    second.clear();
    // With the result set gone nothing holds the statement any more, so the pair leaves no cycle
    // behind.
    EXPECT_FALSE(kept.get().is());
}

TEST_F(SheetDriverTest, BookmarksAreTableRowNumbers)
{
    auto connection = connect("people.ods");
    ASSERT_TRUE(connection.is());
    auto statement = connection->createStatement();
    orv::Reference<lang::XServiceInfo> statementInfo(statement, orv::QUERY_THROW);
    // Implementation names are compared letter by letter: statements say "driver" where the
    // connection says "drivers", and the result set below sits under "qdbcx".
    EXPECT_EQ(utf8(statementInfo->getImplementationName()),
              "com.tav.quor.qdbc.driver.kolv.Statement");
    auto prepared = connection->prepareStatement(u"SELECT Name FROM People");
    orv::Reference<lang::XServiceInfo> preparedInfo(prepared, orv::QUERY_THROW);
    EXPECT_EQ(utf8(preparedInfo->getImplementationName()),
              "com.tav.quor.qdbc.driver.kolv.PreparedStatement");

    auto result = statement->executeQuery(u"SELECT Name, Height FROM People");
    orv::Reference<lang::XServiceInfo> resultInfo(result, orv::QUERY_THROW);
    EXPECT_EQ(utf8(resultInfo->getImplementationName()), "com.tav.quor.qdbcx.kolv.ResultSet");
    orv::Reference<qdbcx::XRowLocate> locate(result, orv::QUERY_THROW);
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    // Puts the cursor on row 3 so that the bookmark taken from it has a known number; the move to
    // the first row afterwards makes the return to it a real move.
    ASSERT_TRUE(result->absolute(3));
    orv::Any third = locate->getBookmark();
    sal_Int32 n = 0;
    EXPECT_TRUE(third >>= n);
    EXPECT_EQ(n, 3);
    ASSERT_TRUE(result->first());
    EXPECT_EQ(utf8(row->getString(1)), "Ann");
    EXPECT_TRUE(locate->moveToBookmark(third));
    EXPECT_DOUBLE_EQ(row->getDouble(2), 0.0);
    // Row numbers run from 1 to 4 in this table, so 0 and 99 lie outside on either side. Such a
    // move reports false and does not throw.
    EXPECT_FALSE(locate->moveToBookmark(orv::Any(sal_Int32(0))));
    EXPECT_FALSE(locate->moveToBookmark(orv::Any(sal_Int32(99))));
    // The offset counts from the bookmark and not from the current row: 3 + 1 is row 4, "Cy".
    EXPECT_TRUE(locate->moveRelativeToBookmark(third, 1));
    EXPECT_EQ(utf8(row->getString(1)), "Cy");
    EXPECT_EQ(locate->compareBookmarks(orv::Any(sal_Int32(3)), orv::Any(sal_Int32(3))), 0);
    // The answer is 2 in both directions: it says that the bookmarks differ, not which comes
    // first. Equal ones give 0.
    EXPECT_EQ(locate->compareBookmarks(orv::Any(sal_Int32(3)), orv::Any(sal_Int32(4))), 2);
    EXPECT_EQ(locate->compareBookmarks(orv::Any(sal_Int32(4)), orv::Any(sal_Int32(3))), 2);
    EXPECT_EQ(locate->hashBookmark(orv::Any(sal_Int32(7))), 7);
    EXPECT_TRUE(locate->hasOrderedBookmarks());
    orv::Reference<qdbcx::XDeleteRows> deleter(result, orv::QUERY_THROW);
    EXPECT_THROW(deleter->deleteRows({}), qdbc::SQLException);

    orv::Reference<beans::XPropertySet> props(result, orv::QUERY_THROW);
    // Starts false so that a property that yields no bool fails the check.
    bool bookmarkable = false;
    props->getPropertyValue(u"IsBookmarkable") >>= bookmarkable;
    EXPECT_TRUE(bookmarkable);
    EXPECT_ANY_THROW(props->setPropertyValue(u"IsBookmarkable", orv::Any(false)));

    // Moves at the edges.
    ASSERT_TRUE(result->last());
    // The failed step still moves the cursor, from the last row to the position behind it;
    // previous on the first row does the same towards the front.
    EXPECT_FALSE(result->next());
    EXPECT_TRUE(result->isAfterLast());
    ASSERT_TRUE(result->first());
    EXPECT_FALSE(result->previous());
    EXPECT_TRUE(result->isBeforeFirst());

    // With a filter the bookmark stays the table's row number.
    auto filtered = statement->executeQuery(u"SELECT Name FROM People WHERE Name = 'Cy'");
    ASSERT_TRUE(filtered->next());
    orv::Reference<qdbcx::XRowLocate> filteredLocate(filtered, orv::QUERY_THROW);
    EXPECT_TRUE(filteredLocate->getBookmark() >>= n);
    // This is the first row of the filtered result, but the bookmark is 4, the row "Cy" has in the
    // table.
    EXPECT_EQ(n, 4);
}

TEST_F(SheetDriverTest, DocumentsThatCannotBeReadGiveClearErrors)
{
    write("garbage.ods", "this is no zip package");
    std::string repeats;
    {
        // A valid package whose rows claim five million repeats.
        const std::string script =
            "import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1], 'w')\n"
            "z.writestr('mimetype', 'application/vnd.oasis.opendocument.spreadsheet')\n"
            "z.writestr('content.xml', '<office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><office:body>"
            "<office:spreadsheet><table:table table:name=\"S\"><table:table-row "
            "table:number-rows-repeated=\"5000000\"><table:table-cell/></table:table-row>"
            "</table:table></office:spreadsheet></office:body></office:document-content>')\n"
            "z.close()\n";
        std::string out;
        // The interpreter passes the path on as sys.argv[1]. The output is kept to explain a
        // failed run, since without the package the case below would report a missing file
        // instead.
        ASSERT_EQ(run({"/usr/bin/python3", "-c", script, path("repeats.ods")}, &out), 0) << out;
    }
    struct Case
    {
        std::string file;
        // Parts that must all occur in the error text, in no particular order, so the wording
        // around them is free to change.
        std::vector<std::string> reasons;
    };
    const Case cases[] = {
        {"missing.ods", {"missing.ods", "no such file"}},
        {"garbage.ods", {"garbage.ods", "damaged"}},
        {"repeats.ods", {"repeats.ods", "5000000 rows", "last row"}},
    };
    for (const Case& c : cases)
    {
        // The error comes from connecting, before any query: opening a connection already reads
        // the document.
        const std::string error = sqlError([&] { connect(c.file); });
        for (const std::string& reason : c.reasons)
            EXPECT_NE(error.find(reason), std::string::npos) << c.file << ": " << error;
        // The text must also carry the name of the underlying I/O exception, so the cause is not
        // lost inside the SQL error.
        EXPECT_NE(error.find("com.tav.quor.io.IOException"), std::string::npos) << error;
    }

    auto connection = connect("people.ods");
    ASSERT_TRUE(connection.is());
    // Here the document is readable and the table is not there, so connecting succeeds and the
    // error comes with the query, naming the table.
    const std::string missing =
        sqlError([&] { connection->createStatement()->executeQuery(u"SELECT * FROM Nope"); });
    EXPECT_NE(missing.find("Nope"), std::string::npos) << missing;
    // The document is open read-only: a change counts no rows and leaves the cells.
    EXPECT_EQ(connection->createStatement()->executeUpdate(u"UPDATE People SET Name = 'x'"), 0);
    EXPECT_EQ(connection->createStatement()->executeUpdate(u"DELETE FROM People"), 0);
    EXPECT_EQ(query(connection, "SELECT Name FROM People WHERE Name = 'x'").size(), 0u);
}

} // namespace
