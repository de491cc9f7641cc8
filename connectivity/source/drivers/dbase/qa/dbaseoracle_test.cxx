// SELECTs through the dBASE driver against sqlite3 over the same rows.
#include "officefolder.hxx"

#include <sqliteoracle.hxx>

#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbc/XDriver.hxx>
#include <com/tav/quor/qdbc/XDriverAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbcx/XAppend.hxx>
#include <com/tav/quor/qdbcx/XColumnsSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDefinitionSupplier.hxx>
#include <com/tav/quor/qdbcx/XDataDescriptorFactory.hxx>
#include <com/tav/quor/qdbcx/XIndexesSupplier.hxx>
#include <com/tav/quor/qdbcx/XTablesSupplier.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <osl/file.h>

#include <cmath>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
using namespace connectivity::dbase;
using namespace dbasetest;
using quortest::OracleRow;

namespace
{

// One test row, written both to the dBASE file and to sqlite3. A null name or an empty optional
// becomes NULL on both sides.
struct Item
{
    const char* name; // nullptr: NULL
    std::optional<double> qty;
    std::optional<double> price;
};

// The rows hold the cases in which two engines could part ways: a NULL in each column, quantities
// and prices that occur twice (20, 30 and 2.5), a zero and a negative number, and "apple" beside
// "Apple" for comparisons that ignore case.
const Item ITEMS[] = {
    {"apple", 10, 2.5},         {"pear", 30, -1},  {"apple", std::nullopt, 10},
    {"fig", 20, 0.5},           {"kiwi", 30, 3},   {"Apple", 11, 7.25},
    {nullptr, 5, std::nullopt}, {"plum", 0, 1.75}, {"cherry", 45, 12},
    {"date", 20, 2.5},          {"lime", 15, 0},   {"mango", 8, 4.5},
};

// Numbers compare by value (the driver keeps DECIMAL digits, sqlite prints its REAL).
bool sameCell(const std::optional<std::string>& a, const std::optional<std::string>& b)
{
    // NULL equals only NULL; it matches neither an empty text nor a zero.
    if (!a || !b)
        return !a && !b;
    char* endA = nullptr;
    char* endB = nullptr;
    double x = std::strtod(a->c_str(), &endA), y = std::strtod(b->c_str(), &endB);
    // strtod leaves the end pointer at the terminator when the whole text is a number, so "2.50"
    // and "2.5" compare as numbers, while "12abc" falls through to the text comparison. The checks
    // for empty text are needed because an empty string also ends at its terminator and would
    // otherwise count as 0.
    if (!a->empty() && !b->empty() && *endA == '\0' && *endB == '\0')
        return std::fabs(x - y) < 1e-9;
    return *a == *b;
}

std::string render(const std::vector<OracleRow>& rows)
{
    // Gives one line for each row, with cells joined by "|" and NULL spelled out. The result
    // serves as the sort key in compare(), as the text of failure messages and as the form in
    // which results with and without indexes are compared.
    std::string out;
    for (const auto& r : rows)
    {
        for (std::size_t i = 0; i < r.size(); ++i)
            out += (i ? "|" : "") + (r[i] ? *r[i] : std::string("NULL"));
        out += "\n";
    }
    return out;
}

} // namespace

// Runs the same SELECT against the driver and against sqlite3 and compares the rows. SetUp writes
// each row to both sides before it connects, rowsOf() brings the driver's result into the form
// that sqlite3 results have, and compare() decides whether the two agree. A row added to one side
// alone would make queries fail for reasons that have nothing to do with the driver.
class DbaseOracleTest : public OfficeFolderTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the folder behind path() and url() and the manager used
        // below come from it.
        OfficeFolderTest::SetUp();

        DbfTable::create(
            path("items.dbf"),
            {{ou("NAME"), 'C', 10, 0}, {ou("QTY"), 'N', 6, 0}, {ou("PRICE"), 'N', 8, 2}},
            RTL_TEXTENCODING_MS_1252);
        auto t = DbfTable::open(path("items.dbf"), {});
        // Text comparisons of the file drivers ignore ASCII case; LIKE does not.
        m_aOracle.exec("CREATE TABLE items(NAME TEXT COLLATE NOCASE, QTY NUMERIC, PRICE NUMERIC)");
        for (const Item& item : ITEMS)
        {
            // A record is begun, filled field by field and then committed. The field numbers count
            // from 0 in the order given to create().
            t->beginAppend();
            t->setValue(0, item.name ? DbfValue::makeText(ou(item.name)) : DbfValue());
            t->setValue(1, item.qty ? DbfValue::makeNumber(*item.qty) : DbfValue());
            t->setValue(2, item.price ? DbfValue::makeNumber(*item.price) : DbfValue());
            t->commit();
            // std::to_string writes six decimals, such as 2.500000. That is exact for these
            // values, and the NUMERIC columns hold the result as a number, so the digits do not
            // matter.
            auto num = [](const std::optional<double>& v)
            { return v ? std::to_string(*v) : std::string("NULL"); };
            m_aOracle.exec("INSERT INTO items VALUES(" +
                           (item.name ? quortest::SqliteOracle::quote(item.name) : "NULL") + "," +
                           num(item.qty) + "," + num(item.price) + ")");
        }
        // Lets go of the table used for writing before the driver is connected to the folder, so
        // the driver starts from the finished file.
        t.reset();
        m_xConnection = m_xManager->getConnection(url());
    }
    void TearDown() override
    {
        // The reference can be empty here when SetUp stopped early or a test cleared it.
        if (m_xConnection.is())
            m_xConnection->close();
        m_xConnection.clear();
        // Comes last, so the connection is closed before the base class takes its own set-up down.
        OfficeFolderTest::TearDown();
    }

    // Turns a driver result into the rows that sqlite3 results are compared with: each cell as
    // UTF-8 text, or no value for NULL. It reads from the current position to the end, so a result
    // set can be passed in once.
    static std::vector<OracleRow> rowsOf(const orv::Reference<qdbc::XResultSet>& result)
    {
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        orv::Reference<qdbc::XResultSetMetaDataSupplier> meta(result, orv::QUERY_THROW);
        const sal_Int32 columns = meta->getMetaData()->getColumnCount();
        std::vector<OracleRow> out;
        while (result->next())
        {
            OracleRow r;
            // Result columns count from 1.
            for (sal_Int32 c = 1; c <= columns; ++c)
            {
                rtl::OUString v = row->getString(c);
                // wasNull() refers to the getString() call just before it, so no other read may
                // come between them.
                r.push_back(row->wasNull() ? std::nullopt : std::optional<std::string>(utf8(v)));
            }
            out.push_back(r);
        }
        return out;
    }

    void expectSame(const std::string& sql, const std::vector<OracleRow>& ours, bool ordered)
    {
        std::vector<OracleRow> theirs = m_aOracle.query(sql);
        compare(sql, ours, theirs, ordered);
    }
    // Compares two results cell by cell with sameCell(). When the query sets no order, both sides
    // are sorted first, because SQL leaves the order of such rows open.
    void compare(const std::string& sql, const std::vector<OracleRow>& ours,
                 const std::vector<OracleRow>& theirs, bool ordered)
    {
        auto key = [](const OracleRow& r) { return render({r}); };
        // Sorting works on copies, so that the failure message can show both results in the order
        // in which they arrived.
        std::vector<OracleRow> a = ours, b = theirs;
        if (!ordered)
        {
            std::sort(a.begin(), a.end(), [&](auto& x, auto& y) { return key(x) < key(y); });
            std::sort(b.begin(), b.end(), [&](auto& x, auto& y) { return key(x) < key(y); });
        }
        bool same = a.size() == b.size();
        // Testing same in the loop condition ends the comparison at the first difference, and also
        // keeps the loop from indexing into b when the row counts differ.
        for (std::size_t i = 0; same && i < a.size(); ++i)
        {
            same = a[i].size() == b[i].size();
            for (std::size_t j = 0; same && j < a[i].size(); ++j)
                same = sameCell(a[i][j], b[i][j]);
        }
        EXPECT_TRUE(same) << sql << "\nours:\n" << render(ours) << "sqlite3:\n" << render(theirs);
    }

    orv::Reference<qdbc::XConnection> m_xConnection;
    quortest::SqliteOracle m_aOracle;
};

TEST_F(DbaseOracleTest, SelectsAgreeWithSqlite)
{
    struct Case
    {
        const char* sql;
        // True when the statement fixes the order of its rows, so that the order is compared too.
        bool ordered;
        const char* sqlite = nullptr; // when sqlite needs other words for the same rows
    };
    const Case cases[] = {
#include "dbaseoracle_cases.inc"
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sql);
        // A statement that the driver refuses is recorded as a failure of that case, and the
        // remaining cases still run.
        try
        {
            // Without separate words for sqlite3, both engines get the same text.
            compare(c.sql,
                    rowsOf(m_xConnection->createStatement()->executeQuery(
                        rtl::OUString::fromUtf8(c.sql))),
                    m_aOracle.query(c.sqlite ? c.sqlite : c.sql), c.ordered);
        }
        catch (const qdbc::SQLException& e)
        {
            ADD_FAILURE() << c.sql << ": " << utf8(e.Message);
        }
    }
}

TEST_F(DbaseOracleTest, ParametersAgreeWithSqlite)
{
    // sql goes to the driver with ? markers, to which number and text are bound in that order;
    // sqlite carries the same condition with the values written in.
    struct Case
    {
        const char* sql;
        double number;
        const char* text;
        const char* sqlite;
    };
    // The first case gives six names: pear, fig, Apple, cherry, date and lime. kiwi is excluded by
    // name, and the apple without a quantity drops out because a comparison with NULL is not true.
    // In the second case pear, fig and lime qualify by price, and plum, at 1.75, by LIKE alone.
    const Case cases[] = {
        {"SELECT NAME FROM items WHERE QTY > ? AND NAME <> ?", 10, "kiwi",
         "SELECT NAME FROM items WHERE QTY > 10 AND NAME <> 'kiwi'"},
        {"SELECT NAME FROM items WHERE PRICE <= ? OR NAME LIKE ?", 1, "p%",
         "SELECT NAME FROM items WHERE PRICE <= 1 OR NAME LIKE 'p%'"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sql);
        orv::Reference<qdbc::XPreparedStatement> statement =
            m_xConnection->prepareStatement(rtl::OUString::fromUtf8(c.sql));
        orv::Reference<qdbc::XParameters> parameters(statement, orv::QUERY_THROW);
        // Parameters count from 1, in the order of the ? markers in the statement.
        parameters->setDouble(1, c.number);
        parameters->setString(2, rtl::OUString::fromUtf8(c.text));
        compare(c.sql, rowsOf(statement->executeQuery()), m_aOracle.query(c.sqlite), false);
    }
}

// The same rows with NDX indexes on three columns: every SELECT gives the rows it gives without
// them, and the rows sqlite3 gives.
class DbaseIndexedOracleTest : public DbaseOracleTest
{
protected:
    struct Case
    {
        const char* sql;
        bool ordered;
        const char* sqlite = nullptr;
    };
    static constexpr int ROWS = 400;

    void SetUp() override
    {
        DbaseOracleTest::SetUp();
        // The connection made by the base class is closed while stock.dbf is written. Each test
        // opens its own afterwards, through connect() or appendIndexes().
        m_xConnection->close();
        m_xConnection.clear();
        static const char* const NAMES[] = {
            "apple", "Apple", "APPLE", "banana", "bandana", "Bonbon", "cherry",  "fig",  "Fig",
            "kiwi",  "Kiwi",  "lime",  "mango",  "pear",    "plum",   "apricot", nullptr};
        DbfTable::create(
            path("stock.dbf"),
            {{ou("NAME"), 'C', 10, 0}, {ou("QTY"), 'N', 6, 0}, {ou("PRICE"), 'N', 8, 2}},
            RTL_TEXTENCODING_MS_1252);
        auto t = DbfTable::open(path("stock.dbf"), {});
        m_aOracle.exec("CREATE TABLE stock(NAME TEXT COLLATE NOCASE, QTY NUMERIC, PRICE NUMERIC)");
        for (int i = 1; i <= ROWS; ++i)
        {
            // Since 7 and 17 have no common factor, the index runs through all 17 entries before
            // it repeats: record 1 gets entry 7, "fig", and record 12 gets entry 16, the NULL.
            // Names that differ only in case give the index on NAME equal keys with different
            // spellings.
            const char* name = NAMES[(i * 7) % 17];
            std::optional<int> qty;
            // Every eleventh quantity is NULL. The others lie between -5 and 17, with many
            // repeats: record 1 gets 7 - 5 = 2, record 12 gets 84 % 23 - 5 = 10.
            if (i % 11 != 0)
                qty = (i * 7) % 23 - 5;
            std::optional<double> price;
            // Every seventeenth price is NULL. The others go in quarters from 0 to 24.75, record 1
            // getting 37 / 4 = 9.25, so they are exact both in binary and in the two decimals of
            // the field.
            if (i % 17 != 0)
                price = ((i * 37) % 100) / 4.0;
            t->beginAppend();
            t->setValue(0, name ? DbfValue::makeText(ou(name)) : DbfValue());
            t->setValue(1, qty ? DbfValue::makeNumber(*qty) : DbfValue());
            t->setValue(2, price ? DbfValue::makeNumber(*price) : DbfValue());
            t->commit();
            // The rowid is set to the dBASE record number, so the deletions below can name the
            // same row on both sides.
            m_aOracle.exec("INSERT INTO stock(rowid, NAME, QTY, PRICE) VALUES(" +
                           std::to_string(i) + "," +
                           (name ? quortest::SqliteOracle::quote(name) : "NULL") + "," +
                           (qty ? std::to_string(*qty) : "NULL") + "," +
                           (price ? std::to_string(*price) : "NULL") + ")");
        }
        // Records deleted before the indexes exist: the indexes never hold them.
        for (int i = 29; i <= ROWS; i += 29)
        {
            t->setDeleted(sal_uInt32(i), true);
            m_aOracle.exec("DELETE FROM stock WHERE rowid = " + std::to_string(i));
        }
    }

    // One manager, so that its driver knows the connections it made.
    orv::Reference<qdbc::XDriverManager> manager() { return m_xManager; }
    // Replaces any open connection with a new one, so that the statements that follow do not use
    // what the old one had already loaded.
    void connect()
    {
        if (m_xConnection.is())
            m_xConnection->close();
        m_xConnection = manager()->getConnection(url());
    }
    // Builds the indexes the way the office does: descriptors appended to the table's indexes.
    void appendIndexes()
    {
        connect();
        // The catalog comes from the driver and not from the connection: the manager finds the
        // driver for the URL, and that driver has to recognise m_xConnection as one it made.
        orv::Reference<qdbcx::XDataDefinitionSupplier> definitions(
            orv::Reference<qdbc::XDriverAccess>(manager(), orv::QUERY_THROW)->getDriverByURL(url()),
            orv::QUERY_THROW);
        orv::Reference<qdbcx::XTablesSupplier> catalog =
            definitions->getDataDefinitionByConnection(m_xConnection);
        orv::Reference<qdbcx::XIndexesSupplier> table(catalog->getTables()->getByName(u"stock"),
                                                      orv::QUERY_THROW);
        orv::Reference<container::XNameAccess> indexes = table->getIndexes();
        for (const char* column : {"QTY", "NAME", "PRICE"})
        {
            // As with any index here, the descriptor gets its name, its uniqueness and its column
            // before it is appended to the table's indexes.
            orv::Reference<beans::XPropertySet> descriptor =
                orv::Reference<qdbcx::XDataDescriptorFactory>(indexes, orv::QUERY_THROW)
                    ->createDataDescriptor();
            descriptor->setPropertyValue(u"Name", orv::Any(ou(std::string("by") + column)));
            // The columns hold repeated values, so the indexes have to allow duplicates.
            descriptor->setPropertyValue(u"IsUnique", orv::Any(false));
            orv::Reference<qdbcx::XColumnsSupplier> supplier(descriptor, orv::QUERY_THROW);
            orv::Reference<beans::XPropertySet> indexColumn =
                orv::Reference<qdbcx::XDataDescriptorFactory>(supplier->getColumns(),
                                                              orv::QUERY_THROW)
                    ->createDataDescriptor();
            indexColumn->setPropertyValue(u"Name", orv::Any(ou(column)));
            orv::Reference<qdbcx::XAppend>(supplier->getColumns(), orv::QUERY_THROW)
                ->appendByDescriptor(indexColumn);
            orv::Reference<qdbcx::XAppend>(indexes, orv::QUERY_THROW)
                ->appendByDescriptor(descriptor);
            // Without this check, an index that was silently not created would leave the later
            // comparisons running without indexes, and they would pass without testing anything.
            ASSERT_TRUE(std::filesystem::exists(path(std::string("by") + column + ".ndx")))
                << column;
        }
        // The statements under test then run on a connection that finds the indexes in place from
        // its start.
        connect();
    }
    // Runs the cases in order and keeps one result for each, so that results of two runs can be
    // matched by position.
    std::vector<std::vector<OracleRow>> runAll(const std::vector<Case>& cases)
    {
        std::vector<std::vector<OracleRow>> out;
        for (const Case& c : cases)
        {
            try
            {
                out.push_back(rowsOf(m_xConnection->createStatement()->executeQuery(
                    rtl::OUString::fromUtf8(c.sql))));
            }
            catch (const qdbc::SQLException& e)
            {
                ADD_FAILURE() << c.sql << ": " << utf8(e.Message);
                // A failed statement still adds an empty result; otherwise the later results would
                // be compared with the wrong cases.
                out.emplace_back();
            }
        }
        return out;
    }
    // Checks each indexed result twice: against the run without indexes and against sqlite3. All
    // three lists go by the same case number.
    void expectSameAsPlainAndSqlite(const std::vector<Case>& cases,
                                    const std::vector<std::vector<OracleRow>>& plain,
                                    const std::vector<std::vector<OracleRow>>& indexed)
    {
        for (std::size_t i = 0; i < cases.size(); ++i)
        {
            SCOPED_TRACE(cases[i].sql);
            // The rendered text is compared as it stands, so the order of rows and the digits must
            // match even where the case itself sets no order.
            EXPECT_EQ(render(indexed[i]), render(plain[i])) << "with and without indexes differ";
            compare(cases[i].sql, indexed[i],
                    m_aOracle.query(cases[i].sqlite ? cases[i].sqlite : cases[i].sql),
                    cases[i].ordered);
        }
    }
    // Applies one change to both sides, so the statement has to mean the same to the driver and to
    // sqlite3.
    void change(const std::string& sql)
    {
        m_xConnection->createStatement()->executeUpdate(rtl::OUString::fromUtf8(sql));
        m_aOracle.exec(sql);
    }

    const std::vector<Case> m_aCases = {
#include "dbaseoracle_indexed_cases.inc"
    };
};

TEST_F(DbaseIndexedOracleTest, IndexesChangeNoResult)
{
    connect();
    // Has to run before appendIndexes(), while the table still has no index; these results are
    // what the indexed run is measured against.
    const auto plain = runAll(m_aCases);
    appendIndexes();
    expectSameAsPlainAndSqlite(m_aCases, plain, runAll(m_aCases));
}

TEST_F(DbaseIndexedOracleTest, IndexesKeptInStepByRowChangesChangeNoResult)
{
    appendIndexes();
    // The conditions of these changes are read through the indexes, which the changes update.
    change("DELETE FROM stock WHERE QTY = 3");
    // Reaches "Fig" as well, since both sides ignore case in comparisons with =. The new quantity
    // of 100 lies above the 17 that SetUp reaches at most, so these keys move to the far end of
    // the index.
    change("UPDATE stock SET QTY = 100 WHERE NAME = 'fig'");
    change("DELETE FROM stock WHERE NAME LIKE 'ban%'");
    // The prices 24 to 24.75 are the highest in the table. Setting them to 0.25 moves their keys
    // from the top of the index to near its bottom.
    change("UPDATE stock SET PRICE = 0.25 WHERE PRICE >= 24");
    // Taken while the indexes are in use; the run without them follows on the same changed rows.
    const auto indexed = runAll(m_aCases);
    // Without its index list the table has no indexes.
    m_xConnection->close();
    m_xConnection.clear();
    // The rename happens with the connection closed, and the new connection then reads the table
    // with its index list out of reach. The row data stay as the changes left them, so both runs
    // see the same records.
    std::filesystem::rename(path("stock.inf"), path("stock.inf.aside"));
    connect();
    expectSameAsPlainAndSqlite(m_aCases, runAll(m_aCases), indexed);
}
