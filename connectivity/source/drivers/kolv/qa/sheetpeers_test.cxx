// CSV files written by Python's csv module, converted to OpenDocument spreadsheets by
// gnumeric's ssconvert, read through the driver; sqlite3 imports the same CSV files and must
// give the same rows for the same query. A peer that cannot run fails the test and says why.
#include "sheetfixture.hxx"

#include <com/tav/quor/qdbc/XDatabaseMetaData.hxx>

using namespace sheettest;

namespace
{

// Rows of (name, qty, price, day, flag): names with separators, quotes, line feeds and
// non-ASCII letters, empty quantities, dates and booleans as ssconvert recognises them.
const char* const WRITER = R"(
import csv, datetime, random, sys
path, count = sys.argv[1], int(sys.argv[2])
rng = random.Random(25)
words = ['pear', 'fig', 'a;b', 'c,d', 'say "hi"', 'two\nlines', "it's", 'caf\u00e9',
         '\u65e5\u672c', ' padded ']
with open(path, 'w', newline='', encoding='utf-8') as f:
    w = csv.writer(f)
    w.writerow(['name', 'qty', 'price', 'day', 'flag'])
    for i in range(count):
        qty = '' if i % 7 == 3 else rng.randint(-40, 400)
        day = datetime.date(1990, 1, 1) + datetime.timedelta(days=rng.randint(0, 20000))
        w.writerow([rng.choice(words) + str(i), qty, rng.randint(0, 4000) / 8, day.isoformat(),
                    'TRUE' if rng.random() < 0.5 else 'FALSE'])
)";

std::string escaped(std::string s)
{
    for (std::size_t i = 0; (i = s.find('\n', i)) != std::string::npos; i += 2)
        s.replace(i, 1, "\\n");
    return s;
}

// What sqlite3 finds in the CSV file for the query, one "a|b|..." line per row.
std::vector<std::string> sqliteRows(const std::string& file, const std::string& sql)
{
    std::string out;
    const int status = run({"sqlite3", "-batch", ":memory:", "-cmd", ".mode csv", "-cmd",
                            ".import " + file + " t", "-cmd", ".mode list", "-cmd",
                            ".separator | \"\\001\"", "-cmd", ".nullvalue NULL", sql},
                           &out);
    if (status != 0)
    {
        ADD_FAILURE() << "sqlite3 could not import " << file << " (status " << status
                      << "; install sqlite3): " << out;
        return {};
    }
    std::vector<std::string> rows;
    for (const std::string& r : splitFields(out, '\x01'))
        if (!r.empty() && r != "\n")
            rows.push_back(escaped(r[0] == '\n' ? r.substr(1) : r));
    return rows;
}

class SheetPeersTest : public SheetTest
{
protected:
    // The CSV file written by Python and converted by ssconvert; false (with a failure that
    // says why) when a peer cannot run.
    bool makeFiles(int count)
    {
        std::string out;
        if (run({"/usr/bin/python3", "-c", WRITER, path("data.csv"), std::to_string(count)},
                &out) != 0)
        {
            ADD_FAILURE() << "python3 could not write the CSV file: " << out;
            return false;
        }
        if (run({"ssconvert", "--import-encoding=UTF-8", path("data.csv"), path("data.ods")},
                &out) != 0)
        {
            ADD_FAILURE() << "gnumeric's ssconvert could not convert the CSV file (install "
                             "gnumeric): "
                          << out;
            return false;
        }
        return true;
    }
    std::vector<std::string> driverRows(const orv::Reference<qdbc::XConnection>& connection,
                                        const std::string& sql)
    {
        std::vector<std::string> out;
        for (const std::string& r : query(connection, sql))
            out.push_back(escaped(r));
        return out;
    }
};

TEST_F(SheetPeersTest, SsconvertSheetsGiveWhatSqliteImportsFromTheSameCsv)
{
    ASSERT_TRUE(makeFiles(400));
    auto connection = connect("data.ods");
    ASSERT_TRUE(connection.is());
    // ssconvert names the sheet after the file.
    auto tables = connection->getMetaData()->getTables(orv::Any(), u"%", u"%", {});
    orv::Reference<qdbc::XRow> tableRow(tables, orv::QUERY_THROW);
    ASSERT_TRUE(tables->next());
    const std::string sheet = utf8(tableRow->getString(3));
    EXPECT_FALSE(tables->next());

    auto columns = connection->getMetaData()->getColumns(orv::Any(), u"%", ou(sheet), u"%");
    orv::Reference<qdbc::XRow> columnRow(columns, orv::QUERY_THROW);
    std::vector<std::string> types;
    while (columns->next())
        types.push_back(utf8(columnRow->getString(4)) + ":" + utf8(columnRow->getString(6)));
    EXPECT_EQ(types, (std::vector<std::string>{"name:VARCHAR", "qty:DECIMAL", "price:DECIMAL",
                                               "day:DATE", "flag:BOOL"}));

    struct Case
    {
        std::string ours, theirs;
    };
    const std::string t = "\"" + sheet + "\"";
    const Case cases[] = {
        {"SELECT name FROM " + t, "SELECT name FROM t"},
        {"SELECT name, qty FROM " + t + " WHERE qty > 100",
         "SELECT name, qty FROM t WHERE qty <> '' AND CAST(qty AS INTEGER) > 100"},
        {"SELECT name FROM " + t + " WHERE qty IS NULL", "SELECT name FROM t WHERE qty = ''"},
        {"SELECT name, price FROM " + t + " WHERE price < 100 ORDER BY price, name",
         "SELECT name, printf('%g', price) FROM t WHERE CAST(price AS REAL) < 100 "
         "ORDER BY CAST(price AS REAL), name"},
        {"SELECT name, day FROM " + t + " WHERE name LIKE 'caf%'",
         "SELECT name, day FROM t WHERE name LIKE 'caf%'"},
        {"SELECT COUNT(*) FROM " + t + " WHERE flag = 1",
         "SELECT COUNT(*) FROM t WHERE flag = 'TRUE'"},
    };
    for (const Case& c : cases)
    {
        const auto ours = driverRows(connection, c.ours);
        const auto theirs = sqliteRows(path("data.csv"), c.theirs);
        EXPECT_FALSE(theirs.empty()) << c.theirs;
        EXPECT_EQ(ours, theirs) << c.ours;
    }
}

} // namespace
