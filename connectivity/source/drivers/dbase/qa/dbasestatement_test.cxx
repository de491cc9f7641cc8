// Statements through the dBASE driver that the driver cannot run as written: each is refused
// with a message saying what is wrong or not supported, and nothing is written; what it can
// compute (select-list expressions, huge function arguments) it answers at once.
#include "officefolder.hxx"

#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaData.hxx>
#include <com/tav/quor/qdbc/XResultSetMetaDataSupplier.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using namespace connectivity::dbase;
using namespace dbasetest;

namespace
{

// Gives each test a folder with two tables, p that reads normally and dam whose version byte is
// unknown, and one connection over that folder. The helpers either run a query and return its rows
// as text or run a statement and return its error, so the tests can be written as tables of SQL
// and expected answers.
class DbaseStatementTest : public OfficeFolderTest
{
protected:
    void SetUp() override
    {
        OfficeFolderTest::SetUp();
        // The rows written below are pear, b, 0.00; fig, a, 1.50; and kiwi, b, 3.00. The tests
        // rely on these values: PRICE > 1, for example, must give fig and kiwi.
        DbfTable::create(
            path("p.dbf"),
            {{ou("NAME"), 'C', 10, 0}, {ou("DEPT"), 'C', 5, 0}, {ou("PRICE"), 'N', 8, 2}},
            RTL_TEXTENCODING_MS_1252);
        auto t = DbfTable::open(path("p.dbf"), {});
        const char* names[] = {"pear", "fig", "kiwi"};
        const char* depts[] = {"b", "a", "b"};
        for (int i = 0; i < 3; ++i)
        {
            t->beginAppend();
            t->setValue(0, DbfValue::makeText(ou(names[i])));
            t->setValue(1, DbfValue::makeText(ou(depts[i])));
            t->setValue(2, DbfValue::makeNumber(1.5 * i));
            t->commit();
        }
        // The table object is destroyed before the file is read as plain bytes, so the copy is
        // taken from a finished table.
        t.reset();
        // The same table with a version byte no dBASE dialect has.
        std::string bytes = readFile(path("p.dbf"));
        // Nothing but the first byte differs from p, so the fields, lengths and records stay well
        // formed and the version is the one reason to refuse dam.
        bytes[0] = 0x07;
        writeFile(path("dam.dbf"), bytes);
        // Connecting comes last, when the folder already holds both tables.
        m_xConnection = m_xManager->getConnection(url());
    }
    void TearDown() override
    {
        // The reverse of SetUp: the connection is closed and its reference dropped before the base
        // class takes down what it set up.
        m_xConnection->close();
        m_xConnection.clear();
        OfficeFolderTest::TearDown();
    }

    // Each row as its columns joined by "|", NULL as "NULL".
    std::vector<std::string> rows(const orv::Reference<qdbc::XResultSet>& result)
    {
        // QUERY_THROW raises an exception when the result lacks the interface, so a null reference
        // is never called through.
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        const sal_Int32 columns =
            orv::Reference<qdbc::XResultSetMetaDataSupplier>(result, orv::QUERY_THROW)
                ->getMetaData()
                ->getColumnCount();
        std::vector<std::string> out;
        // The cursor starts before the first row, hence next() ahead of the first read; a result
        // without rows gives an empty vector.
        while (result->next())
        {
            std::string line;
            for (sal_Int32 c = 1; c <= columns; ++c)
            {
                // wasNull() speaks of the last column read, so the value is fetched in a statement
                // of its own first. Within one expression the order of the two calls would not be
                // fixed.
                const rtl::OUString value = row->getString(c);
                line += (c > 1 ? "|" : "") + (row->wasNull() ? std::string("NULL") : utf8(value));
            }
            out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> query(const char16_t* sql)
    {
        // Errors are not caught here: a query that is refused ends the test with its exception.
        return rows(m_xConnection->createStatement()->executeQuery(sql));
    }
    // The error a statement raises through execute, or "accepted".
    qdbc::SQLException refusal(const char16_t* sql)
    {
        try
        {
            // execute takes queries and changes alike, so one helper serves SELECT, INSERT,
            // UPDATE, DELETE and CREATE. No parameter is ever bound, which is how a "?" in a
            // statement comes to be reported as having no value.
            m_xConnection->createStatement()->execute(sql);
        }
        catch (const qdbc::SQLException& e)
        {
            return e;
        }
        // An accepted statement returns an ordinary error object as well, so the comparison with
        // the expected message fails and prints "accepted" beside the SQL.
        return qdbc::SQLException(u"accepted", nullptr, rtl::OUString(), 0, {});
    }
    // The bytes of both tables in one string: equal strings before and after a statement show that
    // neither table was changed.
    std::string files() { return readFile(path("p.dbf")) + readFile(path("dam.dbf")); }

    orv::Reference<qdbc::XConnection> m_xConnection;
};

// One statement with the whole message and the SQLSTATE it must raise. The struct holds bare
// pointers, so the texts behind them must outlive the check.
struct Refused
{
    const char16_t* sql;
    const char* message;
    const char* state;
};

// Stands outside the fixture, so the way to run a statement comes in as a function; the tests pass
// a lambda around refusal(). Failures are of the EXPECT kind and carry the SQL, so one wrong case
// does not hide those after it.
void expectRefusals(const std::vector<Refused>& cases,
                    const std::function<qdbc::SQLException(const char16_t*)>& run)
{
    for (const Refused& c : cases)
    {
        const qdbc::SQLException e = run(c.sql);
        EXPECT_EQ(utf8(e.Message), c.message) << utf8(c.sql);
        EXPECT_EQ(utf8(e.SQLState), c.state) << utf8(c.sql);
    }
}

} // namespace

TEST_F(DbaseStatementTest, EveryStatementOnADamagedTableNamesItsFileAndTheCause)
{
    const std::string before = files();
    for (const char16_t* sql :
         {u"SELECT * FROM dam", u"SELECT NAME FROM dam", u"SELECT COUNT(*) FROM dam",
          u"SELECT * FROM dam WHERE PRICE > 1 ORDER BY NAME", u"DELETE FROM dam",
          u"UPDATE dam SET NAME = 'x'", u"INSERT INTO dam (NAME) VALUES ('x')"})
    {
        // Seven statements run both ways, fourteen attempts in all. For a prepared statement the
        // error may come from preparing or from executing: both calls are inside the try, and
        // either is accepted.
        for (bool prepared : {false, true})
        {
            try
            {
                if (prepared)
                    m_xConnection->prepareStatement(sql)->execute();
                else
                    m_xConnection->createStatement()->execute(sql);
                ADD_FAILURE() << utf8(sql) << " accepted";
            }
            catch (const qdbc::SQLException& e)
            {
                // The full path is looked for, not just the table's name as the statement has it.
                EXPECT_NE(utf8(e.Message).find(path("dam.dbf")), std::string::npos)
                    << utf8(sql) << ": " << utf8(e.Message);
                EXPECT_NE(utf8(e.Message).find("version byte 0x07"), std::string::npos)
                    << utf8(sql) << ": " << utf8(e.Message);
            }
        }
    }
    EXPECT_EQ(files(), before);
}

TEST_F(DbaseStatementTest, TablesThatCannotBeUsedSayWhy)
{
    const char* unknown = "The table nosuch does not exist: the folder has no file nosuch.dbf.";
    const char* refused = "The table name ../outside is refused: a table is a file of the "
                          "connection's folder, so its name cannot contain \"/\" or \"\\\" and "
                          "cannot be \".\" or \"..\".";
    // In the list of two tables p is good, yet the statement is refused for nosuch. The outside
    // name is in double quotes so that its dots and slash reach the driver as one table name.
    expectRefusals(
        {
            {u"SELECT * FROM nosuch", unknown, ""},
            {u"SELECT COUNT(*) FROM nosuch", unknown, ""},
            {u"DELETE FROM nosuch", unknown, ""},
            {u"INSERT INTO nosuch (NAME) VALUES ('x')", unknown, ""},
            {u"SELECT * FROM p, nosuch", unknown, ""},
            {u"SELECT * FROM \"../outside\"", refused, ""},
            {u"UPDATE \"../outside\" SET NAME = 'x'", refused, ""},
            {u"CREATE TABLE t (NAME VARCHAR(20))",
             "CREATE TABLE is not supported as an SQL statement by this driver: create a table "
             "through the catalog, by appending a table descriptor to its tables.",
             ""},
            {u"SELECT * FROM (SELECT * FROM p) x", "Subqueries are not supported by this driver.",
             ""},
            {u"(SELECT * FROM p WHERE NAME = 'fig')",
             "Subqueries are not supported by this driver.", ""},
        },
        [this](const char16_t* sql) { return refusal(sql); });
    // The refused CREATE TABLE must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(path("t.dbf")));
}

TEST_F(DbaseStatementTest, WhatCannotRunAsWrittenIsRefusedWithWhatIsNotSupported)
{
    const std::string before = files();
    const char* sortKey = "The sort key %s is not supported: ORDER BY takes names of the table's "
                          "columns or aliases of them, not positions or expressions.";
    auto sortKeyText = [&](const char* key)
    {
        // The template is under 140 characters and the longest key is "PRICE + 1", so 256 is
        // enough; snprintf would cut a longer text rather than write past the buffer.
        char buffer[256];
        std::snprintf(buffer, sizeof buffer, sortKey, key);
        return std::string(buffer);
    };
    // Kept in named strings because the cases below store their c_str() pointers. U is an alias of
    // UPPER(NAME), an expression and not a column, so sorting by it is refused like the others.
    const std::string byPosition = sortKeyText("1"), byExpression = sortKeyText("PRICE + 1"),
                      byAlias = sortKeyText("U");
    const char* count =
        "Only COUNT(*) is supported as an aggregate, and only as the single column.";
    const char* expression = "The value for column PRICE is an expression: only literals, NULL, "
                             "date and time literals and parameters can be assigned.";
    const char* oneRow = "An INSERT takes one row of VALUES: several rows, and rows from a query, "
                         "are not supported.";
    // Unknown columns carry 42S22 and refused assignments HY010, while unsupported syntax has no
    // state. In "SELECT p.NAME FROM p x" the alias x replaces the table's name, so p.NAME is
    // unknown although p has a NAME.
    expectRefusals(
        {
            {u"SELECT * FROM p ORDER BY 1 DESC", byPosition.c_str(), ""},
            {u"SELECT * FROM p ORDER BY PRICE + 1", byExpression.c_str(), ""},
            {u"SELECT UPPER(NAME) AS U FROM p ORDER BY U", byAlias.c_str(), ""},
            {u"SELECT * FROM p ORDER BY NOSUCH", "The column NOSUCH is unknown.", "42S22"},
            {u"SELECT NOSUCH FROM p", "The column NOSUCH is unknown.", "42S22"},
            {u"SELECT NAME, NOSUCH FROM p", "The column NOSUCH is unknown.", "42S22"},
            {u"SELECT q.NAME FROM p", "The column q.NAME is unknown.", "42S22"},
            {u"SELECT p.NAME FROM p x", "The column p.NAME is unknown.", "42S22"},
            {u"SELECT * FROM p WHERE q.NAME = 'fig'", "The column q.NAME is unknown.", "42S22"},
            {u"SELECT DEPT, COUNT(*) FROM p", count, ""},
            {u"SELECT COUNT(*), DEPT FROM p", count, ""},
            {u"SELECT MAX(PRICE) FROM p", count, ""},
            {u"SELECT DEPT FROM p GROUP BY DEPT",
             "GROUP BY and HAVING are not supported by this driver.", ""},
            {u"SELECT DEPT FROM p GROUP BY DEPT HAVING DEPT = 'a'",
             "GROUP BY and HAVING are not supported by this driver.", ""},
            {u"SELECT NAME FROM p UNION SELECT NAME FROM p",
             "UNION is not supported by this driver: a statement reads one table once.", ""},
            {u"SELECT {fn CONCAT(NAME, ?)} FROM p",
             "The select-list item {FN CONCAT(NAME, ?)} is not supported by this driver.", ""},
            {u"SELECT -PRICE FROM p",
             "The select-list item -PRICE is not supported by this driver.", ""},
            {u"SELECT * FROM p WHERE NAME = ?", "Not all parameters have values.", ""},
            {u"INSERT INTO p (NAME, NOSUCH) VALUES ('a', 1)", "The column NOSUCH is unknown.",
             "42S22"},
            {u"UPDATE p SET NOSUCH = 1", "The column NOSUCH is unknown.", "42S22"},
            {u"UPDATE p SET PRICE = PRICE * 2", expression, "HY010"},
            {u"INSERT INTO p (PRICE) VALUES (1 + 1)", expression, "HY010"},
            {u"INSERT INTO p (NAME, PRICE) VALUES ('a')",
             "The statement lists 2 columns but gives 1 values.", "HY010"},
            {u"INSERT INTO p (NAME) VALUES ('a'), ('b')", oneRow, "HY010"},
            {u"INSERT INTO p SELECT * FROM p", oneRow, "HY010"},
        },
        [this](const char16_t* sql) { return refusal(sql); });
    EXPECT_EQ(files(), before);
    // The connection still answers after all the refusals, and the three rows of SetUp are still
    // counted.
    EXPECT_EQ(query(u"SELECT COUNT(*) FROM p"), std::vector<std::string>{"3"});
}

TEST_F(DbaseStatementTest, ExpressionsInTheSelectListAreComputed)
{
    struct Case
    {
        const char16_t* sql;
        std::vector<std::string> rows;
    };
    // Text columns are joined without the blanks that pad them in the file: "fig" and "a" make
    // "figa" although NAME is 10 wide. PRICE shows its stored digits, 1.50. "p.*" stands for three
    // columns, so UPPER(NAME) after it is the fourth.
    const Case cases[] = {
        {u"SELECT NAME || '!' FROM p", {"pear!", "fig!", "kiwi!"}},
        {u"SELECT NAME FROM p WHERE NAME || DEPT = 'figa'", {"fig"}},
        {u"SELECT 'x', NAME FROM p WHERE PRICE > 1", {"x|fig", "x|kiwi"}},
        {u"SELECT 7, NULL FROM p WHERE NAME = 'fig'", {"7|NULL"}},
        // Every column of "p.*" keeps its own position before and after it.
        {u"SELECT p.*, UPPER(NAME) FROM p WHERE NAME = 'fig'", {"fig|a|1.50|FIG"}},
        {u"SELECT UPPER(NAME), p.*, DEPT FROM p WHERE NAME = 'fig'", {"FIG|fig|a|1.50|a"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query(c.sql), c.rows) << utf8(c.sql);
}

// Results longer than the size limit are NULL, found before they are built: a statement with
// huge arguments over a table of a few hundred rows answers at once.
TEST_F(DbaseStatementTest, HugeFunctionArgumentsAreAnsweredWithoutBuildingTheirResults)
{
    DbfTable::create(path("many.dbf"), {{ou("NAME"), 'C', 10, 0}}, RTL_TEXTENCODING_MS_1252);
    {
        // The block ends the table object's life before the queries open the same file through the
        // connection.
        auto t = DbfTable::open(path("many.dbf"), {});
        for (int i = 0; i < 300; ++i)
        {
            t->beginAppend();
            t->setValue(0, DbfValue::makeText(ou("n" + std::to_string(i))));
            t->commit();
        }
    }
    struct Case
    {
        const char16_t* sql;
        const char* count;
    };
    // Each condition holds for every row, so each count is 300. In the last case 2 characters
    // times 1073741824 is 2147483648, one more than a signed 32-bit length can hold: the size has
    // to be worked out in a wider type, or it would wrap to a negative number and pass the limit.
    const Case cases[] = {
        {u"SELECT COUNT(*) FROM many WHERE {fn REPEAT('', 2147483647)} = ''", "300"},
        {u"SELECT COUNT(*) FROM many WHERE {fn LENGTH({fn REPEAT('', 2147483647)})} = 0", "300"},
        {u"SELECT COUNT(*) FROM many WHERE {fn REPEAT(NAME, 2147483647)} IS NULL", "300"},
        {u"SELECT COUNT(*) FROM many WHERE {fn SPACE(2147483647)} IS NULL", "300"},
        {u"SELECT COUNT(*) FROM many WHERE {fn REPEAT('ab', 1073741824)} IS NULL", "300"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query(c.sql), std::vector<std::string>{c.count}) << utf8(c.sql);
}
