// The flat-text driver through the driver manager: URLs, settings, tables, metadata, cursor
// moves and bookmarks.
#include "flatfolder.hxx"

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/DriverPropertyInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSetUpdate.hxx>
#include <com/tav/quor/qdbc/XRowUpdate.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDeleteRows.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XKeysSupplier.hxx>
#include <com/tav/quor/qdbcx/XRowLocate.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <com/tav/quor/util/DateTime.hxx>
#include <com/tav/quor/util/Time.hxx>

using namespace flattest;
namespace qdbcx = com::tav::quor::qdbcx;
namespace container = com::tav::quor::container;

using FlatDriverTest = FlatFolderTest;

// The driver is fetched through the manager by URL and then questioned directly, without opening a
// connection.
TEST_F(FlatDriverTest, DriverAcceptsOnlyItsUrls)
{
    orv::Reference<qdbc::XDriverAccess> access(m_xManager, orv::QUERY_THROW);
    orv::Reference<qdbc::XDriver> driver = access->getDriverByURL(url());
    ASSERT_TRUE(driver.is());
    orv::Reference<lang::XServiceInfo> info(driver, orv::QUERY_THROW);
    EXPECT_EQ(utf8(info->getImplementationName()), "com.tav.quor.comp.qdbc.flat.ODriver");
    EXPECT_TRUE(info->supportsService(u"com.tav.quor.qdbcx.Driver"));
    // The prefix is matched with its case and must include the second colon: "qdbc:flat:" with no
    // folder is accepted, "qdbc:flat" is not.
    const std::pair<const char16_t*, bool> cases[] = {
        {u"qdbc:flat:/tmp", true}, {u"qdbc:flat:", true},  {u"QDBC:FLAT:/tmp", false},
        {u"qdbc:flat", false},     {u"qdbc:Flat:", false}, {u"", false},
    };
    for (const auto& [u, accepted] : cases)
        EXPECT_EQ(driver->acceptsURL(u), accepted) << utf8(u);
    // A URL of another driver is answered in two ways: connect returns an empty reference, while
    // getPropertyInfo throws.
    EXPECT_FALSE(driver->connect(u"qdbc:dbase:/tmp", {}).is());
    EXPECT_THROW(driver->getPropertyInfo(u"qdbc:dbase:/tmp", {}), qdbc::SQLException);

    auto props = driver->getPropertyInfo(url(), {});
    std::vector<std::string> names;
    for (const auto& p : props)
        names.push_back(utf8(p.Name));
    const std::vector<std::string> expected = {
        "CharSet",          "Extension",        "ShowDeleted",
        "EnableSQL92Check", "UseRelativePath",  "URL",
        "FieldDelimiter",   "HeaderLine",       "StringDelimiter",
        "DecimalDelimiter", "ThousandDelimiter"};
    // The order matters as well as the names, since the checks below reach the settings by index.
    EXPECT_EQ(names, expected);
    // Each setting's value is the default a connection given none of them reads with.
    const std::vector<std::string> defaults = {";", "1", "\"", ",", "."};
    // The five text-format settings start at index 6, so i = 0 is FieldDelimiter and i = 4 is
    // ThousandDelimiter.
    for (std::size_t i = 0; i < defaults.size(); ++i)
        EXPECT_EQ(utf8(props[sal_Int32(6 + i)].Value), defaults[i]) << names[6 + i];
    // Index 7 is HeaderLine, a yes-or-no setting and so one with two choices.
    EXPECT_EQ(props[7].Choices.getLength(), 2);
}

TEST_F(FlatDriverTest, ConnectionListsTheFilesWithItsExtension)
{
    write("fruit.csv", "name;n\npear;1\n");
    write("veg.csv", "name\nleek\n");
    // Has another extension than the connection's csv, so it must not appear among the tables.
    write("notes.txt", "x\n");
    auto connection = connect();
    orv::Reference<lang::XServiceInfo> info(connection, orv::QUERY_THROW);
    EXPECT_EQ(utf8(info->getImplementationName()), "com.tav.quor.qdbc.drivers.flat.Connection");
    EXPECT_EQ(utf8(connection->getMetaData()->getURL()), "qdbc:flat:" + utf8(folderUrl()));
    orv::Reference<qdbcx::XTablesSupplier> catalog(
        orv::Reference<qdbcx::XTablesSupplier>(connection, orv::QUERY));
    // One row per table; column 3 holds its name, which is the file name without the extension.
    auto result = connection->getMetaData()->getTables(orv::Any(), u"%", u"%", {});
    std::vector<std::string> tables;
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    while (result->next())
        tables.push_back(utf8(row->getString(3)));
    EXPECT_EQ(tables, (std::vector<std::string>{"fruit", "veg"}));
    EXPECT_THROW(connection->prepareCall(u"SELECT 1"), qdbc::SQLException);
    connection->close();

    // A system path as location comes back as a file URL.
    auto viaPath = m_xManager->getConnection(rtl::OUString(u"qdbc:flat:") + ou(m_sDir));
    EXPECT_EQ(utf8(viaPath->getMetaData()->getURL()), "qdbc:flat:" + utf8(folderUrl()));
    // A folder that does not exist is refused when connecting, not at the first query.
    EXPECT_THROW(m_xManager->getConnection(rtl::OUString(u"qdbc:flat:") + ou(m_sDir + "/none")),
                 qdbc::SQLException);
}

TEST_F(FlatDriverTest, SettingsChooseHowFilesAreRead)
{
    struct Case
    {
        const char* contents;
        // Passed on to connect(), which turns only "true" and "false" for HeaderLine into a
        // boolean. The "0" case therefore reaches the driver as a string.
        std::vector<std::pair<std::string, std::string>> props;
        const char* sql;
        std::vector<std::string> rows;
    } cases[] = {
        // The defaults: header line, ';', '"', ',' decimal and '.' thousands.
        {"a;b\n\"x;y\";1.234,5\n", {}, "SELECT a, b FROM t", {"x;y|1234.5"}},
        {"a\tb\nx\t2\n", {{"FieldDelimiter", "\t"}}, "SELECT a, b FROM t", {"x|2"}},
        {"a,b\nx,y\n", {{"FieldDelimiter", ",;"}}, "SELECT b FROM t", {"y"}},
        {"a;b\n\"q\";x\n", {{"StringDelimiter", ""}}, "SELECT a FROM t", {"\"q\""}},
        {"a;b\n'p;q';x\n", {{"StringDelimiter", "'"}}, "SELECT a, b FROM t", {"p;q|x"}},
        {"a\n12\n1,5\n", {{"DecimalDelimiter", ""}}, "SELECT a FROM t", {"12", "15"}},
        {"a\n1.5\n",
         {{"DecimalDelimiter", "."}, {"ThousandDelimiter", ","}},
         "SELECT a FROM t",
         {"1.5"}},
        {"x;y\n1;2\n", {{"HeaderLine", "false"}}, "SELECT C1, C2 FROM t", {"x|y", "1|2"}},
        // A string "0" is not a boolean: the header line stays on.
        {"x;y\n1;2\n", {{"HeaderLine", "0"}}, "SELECT x FROM t", {"1"}},
        {"a;b\nx;1\ny;2\nz;3\n", {}, "SELECT a FROM t WHERE b >= 2", {"y", "z"}},
        {"n\ncaf\xe9\n", {{"CharSet", "ISO-8859-1"}}, "SELECT n FROM t", {"caf\xC3\xA9"}},
    };
    for (const Case& c : cases)
    {
        write("t.csv", c.contents);
        auto props = c.props;
        // A list given to connect() replaces its default, and with it the csv extension, so every
        // case has to add that again for t.csv to be found as table t.
        props.emplace_back("Extension", "csv");
        auto connection = connect(props);
        // The contents label a failure, as the cases have no names. With the defaults 1.234,5
        // reads as 1234.5; with an empty decimal delimiter the comma of 1,5 is dropped and the
        // value is 15.
        EXPECT_EQ(query(connection, c.sql), c.rows) << c.contents;
        connection->close();
    }
}

TEST_F(FlatDriverTest, ColumnsAndTypesFromTheFirstLines)
{
    // The two empty lines before the header are skipped. The first data line then decides the
    // types: 1,5 gives DECIMAL and 2 gives DOUBLE, while abc, -5 and the empty field give VARCHAR.
    // The second n is renamed n1.
    write("t.csv", "\n\nn;d;t;x;e;n\n1,5;2;abc;-5;;7\n9;9;9;9;9;9\n");
    auto connection = connect();
    auto meta = connection->getMetaData();
    auto result = meta->getColumns(orv::Any(), u"%", u"t", u"%");
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    std::vector<std::string> got;
    // The columns read are name (4), type name (6), size (7), decimal digits (9), ordinal position
    // (17) and nullability (18).
    while (result->next())
        got.push_back(utf8(row->getString(4)) + ":" + utf8(row->getString(6)) + ":" +
                      std::to_string(row->getInt(7)) + ":" + std::to_string(row->getInt(9)) + ":" +
                      std::to_string(row->getInt(17)) + ":" + utf8(row->getString(18)));
    const std::vector<std::string> expected = {"n:DECIMAL:15:2:1:YES", "d:DOUBLE:0:0:2:YES",
                                               "t:VARCHAR:0:0:3:YES",  "x:VARCHAR:0:0:4:YES",
                                               "e:VARCHAR:0:0:5:YES",  "n1:DOUBLE:0:0:6:YES"};
    EXPECT_EQ(got, expected);

    // Ordinals count every column, also those the pattern skips.
    result = meta->getColumns(orv::Any(), u"%", u"t", u"x");
    // The row reference still belongs to the previous result set and has to be bound to the new
    // one before reading.
    row.set(result, orv::QUERY_THROW);
    ASSERT_TRUE(result->next());
    EXPECT_EQ(row->getInt(17), 4);

    // Asks the metadata for a new result on each call. It is called twice below because a second
    // request must list the same types from the start, even after the first result was read to its
    // end.
    auto types = [&]
    {
        auto r = meta->getTypeInfo();
        orv::Reference<qdbc::XRow> tr(r, orv::QUERY_THROW);
        std::vector<std::string> out;
        while (r->next())
            out.push_back(utf8(tr->getString(1)) + ":" + std::to_string(tr->getInt(2)));
        return out;
    };
    const std::vector<std::string> typeRows = {
        "CHAR:1",       "VARCHAR:12", "LONGVARCHAR:-1", "DATE:91",  "TIME:92",
        "TIMESTAMP:93", "BOOL:-7",    "DECIMAL:3",      "DOUBLE:8", "NUMERIC:2"};
    EXPECT_EQ(types(), typeRows);
    EXPECT_EQ(types(), typeRows);

    // The DECIMAL column gives 1.5 for 1,5, the empty field gives NULL, and the 9s of the second
    // line fit number and text columns alike.
    EXPECT_EQ(query(connection, "SELECT n, d, t, x, e, n1 FROM t"),
              (std::vector<std::string>{"1.5|2|abc|-5|NULL|7", "9|9|9|9|9|9"}));
    connection->close();
}

// A first data line's dates and times, in the formatter's conventions, type their columns; a
// later field of such a column that holds no date reads as NULL.
TEST_F(FlatDriverTest, DatesAndTimesTypeTheirColumns)
{
    // The first data line sets the types and the second tests them: a leap day, a time without
    // seconds, a month-first date with single digits, and "no date" in a column already typed as
    // DATE.
    write("d.csv", "n;day;clock;stamp;us;de;odd\n"
                   "1;2007-01-01;07:08:09;2009-03-05 10:11:12;12/31/2008;01.01.2007;2007-01-01\n"
                   "2;2008-02-29;23:59;2009-03-05 00:00:01;1/2/2003;02.02.2007;no date\n");
    auto connection = connect();
    auto result = connection->getMetaData()->getColumns(orv::Any(), u"%", u"d", u"%");
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    std::vector<std::string> got;
    while (result->next())
        got.push_back(utf8(row->getString(4)) + ":" + utf8(row->getString(6)) + ":" +
                      std::to_string(row->getInt(5)));
    // 01.01.2007 is not taken as a date in this office's locale, so de stays text, while
    // 12/31/2008 is.
    EXPECT_EQ(got, (std::vector<std::string>{"n:DOUBLE:8", "day:DATE:91", "clock:TIME:92",
                                             "stamp:TIMESTAMP:93", "us:DATE:91", "de:VARCHAR:12",
                                             "odd:DATE:91"}));
    auto dates = connection->createStatement()->executeQuery(
        u"SELECT day, clock, stamp, us, de, odd FROM d");
    orv::Reference<qdbc::XRow> values(dates, orv::QUERY_THROW);
    struct Expected
    {
        // stampDay is the day within the stamp column and usMonth the month of the us column; the
        // other numbers belong to day and clock.
        int year, month, day, hours, minutes, seconds, stampDay, usMonth;
        bool oddNull;
    };
    for (const Expected& e : {Expected{2007, 1, 1, 7, 8, 9, 5, 12, false},
                              Expected{2008, 2, 29, 23, 59, 0, 5, 1, true}})
    {
        SCOPED_TRACE(e.year);
        ASSERT_TRUE(dates->next());
        namespace util = com::tav::quor::util;
        const util::Date aDay = values->getDate(1);
        EXPECT_EQ(std::vector<int>({aDay.Year, aDay.Month, aDay.Day}),
                  std::vector<int>({e.year, e.month, e.day}));
        const util::Time aClock = values->getTime(2);
        EXPECT_EQ(std::vector<int>({aClock.Hours, aClock.Minutes, aClock.Seconds}),
                  std::vector<int>({e.hours, e.minutes, e.seconds}));
        const util::DateTime aStamp = values->getTimestamp(3);
        EXPECT_EQ(std::vector<int>({aStamp.Year, aStamp.Month, aStamp.Day}),
                  std::vector<int>({2009, 3, e.stampDay}));
        // Shows that the month comes first: 12/31/2008 gives 12 and 1/2/2003 gives 1.
        EXPECT_EQ(values->getDate(4).Month, e.usMonth);
        // Cutting the first two characters leaves month and year, so 01.01.2007 is compared as
        // ".01.2007".
        EXPECT_EQ(utf8(values->getString(5)).substr(2), e.year == 2007 ? ".01.2007" : ".02.2007");
        // The value is not used, but wasNull() reports on the last column read, so this call has
        // to come directly before it.
        values->getDate(6);
        EXPECT_EQ(values->wasNull(), e.oddNull);
    }
    connection->close();
}

TEST_F(FlatDriverTest, TablesHideWhatTheyCannotDo)
{
    write("t.csv", "a\n1\n");
    auto connection = connect();
    orv::Reference<qdbcx::XTablesSupplier> catalog(connection->getMetaData()->getConnection(),
                                                   orv::QUERY);
    auto statement = connection->createStatement();
    // Nothing is written: the insert is refused or counts no row, and the file stays.
    try
    {
        EXPECT_EQ(statement->executeUpdate(u"INSERT INTO t (a) VALUES (2)"), 0);
    }
    catch (const qdbc::SQLException&)
    {
    }
    EXPECT_EQ(query(connection, "SELECT a FROM t"), std::vector<std::string>{"1"});
    orv::Reference<lang::XServiceInfo> si(statement, orv::QUERY_THROW);
    EXPECT_EQ(utf8(si->getImplementationName()), "com.tav.quor.qdbc.driver.flat.Statement");
    auto prepared = connection->prepareStatement(u"SELECT a FROM t WHERE a = ?");
    orv::Reference<lang::XServiceInfo> psi(prepared, orv::QUERY_THROW);
    EXPECT_EQ(utf8(psi->getImplementationName()),
              "com.tav.quor.qdbc.driver.flat.PreparedStatement");
    // Parameters count from 1. The column is typed as a number by its first line, so the double 1
    // matches the field "1".
    orv::Reference<qdbc::XParameters>(prepared, orv::QUERY_THROW)->setDouble(1, 1);
    EXPECT_EQ(rows(prepared->executeQuery()), std::vector<std::string>{"1"});
    connection->close();
}

TEST_F(FlatDriverTest, BookmarksAreFilePositions)
{
    // The header takes 4 bytes with its line feed, and so does each row, which puts x at offset 4,
    // y at 8 and z at 12.
    write("t.csv", "a;b\nx;1\ny;2\nz;3\n");
    auto connection = connect();
    auto result = connection->createStatement()->executeQuery(u"SELECT a FROM t");
    orv::Reference<lang::XServiceInfo> si(result, orv::QUERY_THROW);
    EXPECT_EQ(utf8(si->getImplementationName()), "com.tav.quor.qdbcx.flat.ResultSet");
    // A query for an interface the object lacks gives an empty reference instead of throwing, so
    // these three lines check that the result set offers no way to change rows.
    EXPECT_FALSE(orv::Reference<qdbc::XRowUpdate>(result, orv::QUERY).is());
    EXPECT_FALSE(orv::Reference<qdbc::XResultSetUpdate>(result, orv::QUERY).is());
    EXPECT_FALSE(orv::Reference<qdbcx::XDeleteRows>(result, orv::QUERY).is());
    orv::Reference<beans::XPropertySet> props(result, orv::QUERY_THROW);
    bool bookmarkable = false;
    props->getPropertyValue(u"IsBookmarkable") >>= bookmarkable;
    EXPECT_TRUE(bookmarkable);
    // The property can be read but not set.
    EXPECT_ANY_THROW(props->setPropertyValue(u"IsBookmarkable", orv::Any(false)));

    orv::Reference<qdbcx::XRowLocate> locate(result, orv::QUERY_THROW);
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    ASSERT_TRUE(result->next());
    const orv::Any first = locate->getBookmark();
    // Starts at a value no position can have, so a bookmark that is not a sal_Int32 fails the
    // check instead of passing by chance.
    sal_Int32 position = -1;
    first >>= position;
    EXPECT_EQ(position, 4);
    ASSERT_TRUE(result->next());
    ASSERT_TRUE(result->next());
    EXPECT_EQ(utf8(row->getString(1)), "z");
    // The cursor stands on z, so this has to go back in the file, and the row read afterwards must
    // be x again.
    ASSERT_TRUE(locate->moveToBookmark(first));
    EXPECT_EQ(utf8(row->getString(1)), "x");
    EXPECT_EQ(locate->compareBookmarks(first, locate->getBookmark()), 0);
    // Different bookmarks compare as 2 in either order, which says that they differ but not which
    // comes first.
    EXPECT_EQ(locate->compareBookmarks(orv::Any(sal_Int32(12)), orv::Any(sal_Int32(30))), 2);
    EXPECT_EQ(locate->compareBookmarks(orv::Any(sal_Int32(30)), orv::Any(sal_Int32(12))), 2);
    EXPECT_EQ(locate->hashBookmark(orv::Any(sal_Int32(7))), 7);
    EXPECT_TRUE(locate->hasOrderedBookmarks());
    // Counts from the bookmarked row and not from the cursor's place: two rows after x is z.
    ASSERT_TRUE(locate->moveRelativeToBookmark(first, 2));
    EXPECT_EQ(utf8(row->getString(1)), "z");
    // Position 999 lies beyond the 16 bytes of the file; the move reports false and does not
    // throw.
    EXPECT_FALSE(locate->moveToBookmark(orv::Any(sal_Int32(999))));
    connection->close();
}

TEST_F(FlatDriverTest, CursorMovesBothWays)
{
    write("t.csv", "a\n1\n2\n3\n4\n");
    auto connection = connect();
    auto result = connection->createStatement()->executeQuery(u"SELECT a FROM t");
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    // Reads through the one row reference, which follows the cursor, so it needs no new query
    // after a move.
    auto at = [&] { return utf8(row->getString(1)); };
    // Goes to the end before any row was fetched, so the later moves run over rows that next()
    // never visited.
    ASSERT_TRUE(result->last());
    EXPECT_EQ(at(), "4");
    ASSERT_TRUE(result->absolute(2));
    EXPECT_EQ(at(), "2");
    ASSERT_TRUE(result->relative(1));
    EXPECT_EQ(at(), "3");
    ASSERT_TRUE(result->previous());
    EXPECT_EQ(at(), "2");
    ASSERT_TRUE(result->first());
    EXPECT_EQ(at(), "1");
    // Stepping back from the first row returns false yet still moves the cursor, which then stands
    // before the first row.
    EXPECT_FALSE(result->previous());
    EXPECT_TRUE(result->isBeforeFirst());
    // Rows count from 1, so 4 is the last one, reached here from before the first row. The next()
    // after it fails and leaves the cursor after the last row.
    ASSERT_TRUE(result->absolute(4));
    EXPECT_FALSE(result->next());
    EXPECT_TRUE(result->isAfterLast());
    connection->close();
}
