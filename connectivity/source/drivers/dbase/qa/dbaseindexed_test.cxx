// Conditions and ORDER BY read through NDX indexes, seen through the driver. The indexes here are
// made to lack one row on purpose: a row that qualifies but is missing from the result shows that
// the statement read its rows from the index.
#include "officefolder.hxx"

#include <dbase/indexedtable.hxx>
#include <dbase/indexlist.hxx>
#include <dbase/ndxfile.hxx>

#include <office/bootstrap.hxx>

#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XDriverManager.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>
#include <com/tav/quor/qdbcx/XDeleteRows.hxx>
#include <com/tav/quor/qdbcx/XRowLocate.hxx>
#include <osl/file.h>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace qdbc = com::tav::quor::qdbc;
namespace qdbcx = com::tav::quor::qdbcx;

namespace
{
namespace dbaseindexedtest
{
using namespace connectivity::dbase;
using namespace dbasetest;

using Rows = std::vector<std::string>;

struct Row
{
    std::optional<double> a;
    const char* name; // nullptr: NULL
    bool indexed;     // false: the indexes do not know the row
};

// Records 1 to 6. Record 5 qualifies like records 2 and 3 but is missing from both indexes.
const Row ROWS[] = {
    {3, "Ann", true},  {5, "bob", true},  {5, "Bob", true},
    {7, "carl", true}, {5, "bob", false}, {std::nullopt, nullptr, true},
};

class DbaseIndexedTest : public OfficeFolderTest
{
protected:
    void SetUp() override
    {
        OfficeFolderTest::SetUp();

        DbfTable::create(path("t.dbf"), {{ou("A"), 'N', 4, 0}, {ou("NAME"), 'C', 8, 0}},
                         RTL_TEXTENCODING_MS_1252);
        auto t = DbfTable::open(path("t.dbf"), {});
        auto byA = NdxFile::create(path("bya.ndx"), "A", true, 8, false, RTL_TEXTENCODING_MS_1252);
        auto byName =
            NdxFile::create(path("byname.ndx"), "NAME", false, 8, false, RTL_TEXTENCODING_MS_1252);
        std::vector<NdxKey> aKeys, nameKeys;
        sal_uInt32 record = 0;
        for (const Row& r : ROWS)
        {
            t->beginAppend();
            t->setValue(0, r.a ? DbfValue::makeNumber(*r.a) : DbfValue());
            t->setValue(1, r.name ? DbfValue::makeText(ou(r.name)) : DbfValue());
            t->commit();
            ++record;
            if (!r.indexed)
                continue;
            aKeys.push_back(IndexedTable::keyOf(*byA, t->value(0), record));
            nameKeys.push_back(IndexedTable::keyOf(*byName, t->value(1), record));
        }
        byA->build(aKeys);
        byName->build(nameKeys);
        addToIndexList(path("t.inf"), ou("bya"), RTL_TEXTENCODING_MS_1252, true);
        addToIndexList(path("t.inf"), ou("byname"), RTL_TEXTENCODING_MS_1252, true);
        m_xConnection = m_xManager->getConnection(url());
    }
    void TearDown() override
    {
        if (m_xConnection.is())
            m_xConnection->close();
        m_xConnection.clear();
        OfficeFolderTest::TearDown();
    }
    static Rows rowsOf(const orv::Reference<qdbc::XResultSet>& result)
    {
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        Rows out;
        while (result->next())
        {
            rtl::OUString v = row->getString(1);
            out.push_back(row->wasNull() ? "NULL" : utf8(v));
        }
        return out;
    }
    Rows query(const orv::Reference<qdbc::XConnection>& connection, const std::string& sql)
    {
        return rowsOf(connection->createStatement()->executeQuery(ou(sql)));
    }

    orv::Reference<qdbc::XConnection> m_xConnection;
};

TEST_F(DbaseIndexedTest, ConditionsOnAnIndexedColumnReadTheIndexesRows)
{
    struct Case
    {
        const char* where;
        Rows expected;
    };
    // Rows come in record order; "bob" of record 5 appears only where every row is read.
    const Case cases[] = {
        {"A = 5", {"bob", "Bob"}},
        {"A <> 3", {"bob", "Bob", "carl"}},
        {"A < 6", {"Ann", "bob", "Bob"}},
        {"A <= 5", {"Ann", "bob", "Bob"}},
        {"A > 4", {"bob", "Bob", "carl"}},
        {"A >= 5", {"bob", "Bob", "carl"}},
        {"A BETWEEN 4 AND 6", {"bob", "Bob"}},
        {"A IS NOT NULL", {"Ann", "bob", "Bob", "carl"}},
        {"A IS NULL", {"NULL"}},
        {"A = 5 AND NAME = 'bob'", {"bob", "Bob"}},
        // Text compares ignoring case, the keys are in exact order: every case variant is found.
        {"NAME = 'BOB'", {"bob", "Bob"}},
        {"NAME > 'b'", {"bob", "Bob", "carl"}},
        {"NAME LIKE 'b%'", {"bob"}},
        {"NAME LIKE '%o%'", {"bob", "Bob"}},
        {"NAME NOT LIKE 'A%'", {"bob", "Bob", "carl", "NULL"}},
        {"NAME IS NOT NULL", {"Ann", "bob", "Bob", "carl"}},
        // An OR or a NOT turns a set of one condition into too few rows: every row is read.
        {"A = 5 OR A = 100", {"bob", "Bob", "bob"}},
        {"NOT A = 3", {"bob", "Bob", "carl", "bob", "NULL"}},
        {"A NOT BETWEEN 4 AND 6", {"Ann", "carl"}},
        // A value known only per row cannot be looked up.
        {"A = A", {"Ann", "bob", "Bob", "carl", "bob"}},
        {"A + 0 = 5", {"bob", "Bob", "bob"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        try
        {
            EXPECT_EQ(query(m_xConnection, std::string("SELECT NAME FROM t WHERE ") + c.where),
                      c.expected);
        }
        catch (const qdbc::SQLException& e)
        {
            ADD_FAILURE() << utf8(e.Message);
        }
    }
}

TEST_F(DbaseIndexedTest, ParametersAreLookedUpWithEachExecutionsValue)
{
    orv::Reference<qdbc::XPreparedStatement> statement =
        m_xConnection->prepareStatement(u"SELECT NAME FROM t WHERE A = ?");
    orv::Reference<qdbc::XParameters> parameters(statement, orv::QUERY_THROW);
    const std::pair<double, Rows> runs[] = {
        {5, {"bob", "Bob"}}, {7, {"carl"}}, {4, {}}, {5, {"bob", "Bob"}}};
    for (const auto& [value, expected] : runs)
    {
        parameters->setDouble(1, value);
        EXPECT_EQ(rowsOf(statement->executeQuery()), expected) << value;
    }
}

TEST_F(DbaseIndexedTest, OrderByOneIndexedColumnFollowsTheIndex)
{
    struct Case
    {
        const char* sql;
        Rows expected;
    };
    const Case cases[] = {
        // Nulls first, equal keys in record order, as sorting would give; record 5 is not in it.
        {"SELECT NAME FROM t ORDER BY A", {"NULL", "Ann", "bob", "Bob", "carl"}},
        {"SELECT NAME FROM t ORDER BY A DESC", {"carl", "bob", "Bob", "Ann", "NULL"}},
        {"SELECT NAME FROM t ORDER BY NAME", {"NULL", "Ann", "Bob", "bob", "carl"}},
        {"SELECT NAME FROM t ORDER BY NAME DESC", {"carl", "bob", "Bob", "Ann", "NULL"}},
        // With a condition, or with two sort columns, the rows are sorted.
        {"SELECT NAME FROM t WHERE A > 4 ORDER BY A DESC", {"carl", "bob", "Bob"}},
        {"SELECT NAME FROM t ORDER BY A, NAME", {"NULL", "Ann", "Bob", "bob", "bob", "carl"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(query(m_xConnection, c.sql), c.expected) << c.sql;
}

TEST_F(DbaseIndexedTest, ACursorShowingDeletedRowsReadsEveryRow)
{
    // The indexes hold no deleted record, so they cannot answer for such a cursor.
    beans::PropertyValue showDeleted;
    showDeleted.Name = u"ShowDeleted";
    showDeleted.Value <<= true;
    orv::Reference<qdbc::XConnection> connection =
        m_xManager->getConnectionWithInfo(url(), {showDeleted});
    EXPECT_EQ(query(connection, "SELECT NAME FROM t WHERE A = 5"), (Rows{"bob", "Bob", "bob"}));
    EXPECT_EQ(query(connection, "SELECT NAME FROM t ORDER BY NAME"),
              (Rows{"NULL", "Ann", "Bob", "bob", "bob", "carl"}));
    connection->close();
}

TEST_F(DbaseIndexedTest, ResultSetsLocateRowsByRecordNumber)
{
    orv::Reference<qdbc::XResultSet> result =
        m_xConnection->createStatement()->executeQuery(u"SELECT NAME FROM t ORDER BY A DESC");
    orv::Reference<qdbcx::XRowLocate> locate(result, orv::QUERY_THROW);
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    orv::Reference<lang::XServiceInfo> info(result, orv::QUERY_THROW);
    EXPECT_EQ(utf8(info->getImplementationName()), "com.tav.quor.qdbcx.dbase.ResultSet");
    EXPECT_TRUE(info->supportsService(u"com.tav.quor.qdbcx.ResultSet"));

    ASSERT_TRUE(result->next());
    EXPECT_EQ(utf8(row->getString(1)), "carl");
    const orv::Any carl = locate->getBookmark();
    EXPECT_EQ(carl.get<sal_Int32>(), 4); // the record number, not the position
    ASSERT_TRUE(result->next());
    const orv::Any bob = locate->getBookmark();
    EXPECT_EQ(bob.get<sal_Int32>(), 2);
    ASSERT_TRUE(result->last());
    ASSERT_TRUE(locate->moveToBookmark(carl));
    EXPECT_EQ(utf8(row->getString(1)), "carl");
    ASSERT_TRUE(locate->moveRelativeToBookmark(bob, 1));
    EXPECT_EQ(utf8(row->getString(1)), "Bob");
    EXPECT_FALSE(locate->moveToBookmark(orv::Any(sal_Int32(5)))); // not in this result
    EXPECT_TRUE(locate->moveToBookmark(bob));
    EXPECT_EQ(utf8(row->getString(1)), "bob");

    EXPECT_EQ(locate->compareBookmarks(orv::Any(sal_Int32(2)), orv::Any(sal_Int32(10))), -1);
    EXPECT_EQ(locate->compareBookmarks(orv::Any(sal_Int32(10)), orv::Any(sal_Int32(2))), 1);
    EXPECT_EQ(locate->compareBookmarks(bob, bob), 0);
    EXPECT_THROW(locate->compareBookmarks(orv::Any(rtl::OUString(u"2")), bob), qdbc::SQLException);
    EXPECT_TRUE(locate->hasOrderedBookmarks());
    EXPECT_EQ(locate->hashBookmark(orv::Any(sal_Int32(7))), 7);
    EXPECT_THROW(orv::Reference<qdbcx::XDeleteRows>(result, orv::QUERY_THROW)->deleteRows({}),
                 qdbc::SQLException);

    orv::Reference<beans::XPropertySet> properties(result, orv::QUERY_THROW);
    EXPECT_TRUE(properties->getPropertyValue(u"IsBookmarkable").get<bool>());
    EXPECT_ANY_THROW(properties->setPropertyValue(u"IsBookmarkable", orv::Any(false)));
}

TEST_F(DbaseIndexedTest, ADamagedIndexIsAnErrorNamingItsFile)
{
    // A page that claims more entries than it has slots.
    std::string bytes = readFile(path("bya.ndx"));
    bytes[512] = char(0xFF);
    bytes[513] = char(0x7F);
    writeFile(path("bya.ndx"), bytes);
    m_xConnection->close();
    m_xConnection = m_xManager->getConnection(url());
    try
    {
        query(m_xConnection, "SELECT NAME FROM t WHERE A = 5");
        ADD_FAILURE() << "no error";
    }
    catch (const qdbc::SQLException& e)
    {
        EXPECT_NE(utf8(e.Message).find("bya.ndx"), std::string::npos) << utf8(e.Message);
    }
}

TEST_F(DbaseIndexedTest, LookupsSeeIndexChangesMadeElsewhere)
{
    orv::Reference<qdbc::XPreparedStatement> statement =
        m_xConnection->prepareStatement(u"SELECT NAME FROM t WHERE A = ?");
    orv::Reference<qdbc::XParameters> parameters(statement, orv::QUERY_THROW);
    auto lookup = [&](double value)
    {
        parameters->setDouble(1, value);
        return rowsOf(statement->executeQuery());
    };
    ASSERT_EQ(lookup(7), Rows{"carl"});
    // Another connection deletes the row; its table keeps the index in step.
    orv::Reference<qdbc::XConnection> other = m_xManager->getConnection(url());
    other->createStatement()->executeUpdate(u"DELETE FROM t WHERE NAME = 'carl'");
    other->close();
    EXPECT_EQ(lookup(7), Rows{});
    // Another program puts a new index in place that knows only record 1 (3, "Ann").
    {
        auto index =
            NdxFile::create(path("new.ndx"), "A", true, 8, false, RTL_TEXTENCODING_MS_1252);
        index->build({NdxKey::ofNumber(3, 1)});
    }
    ASSERT_EQ(std::rename(path("new.ndx").c_str(), path("bya.ndx").c_str()), 0);
    EXPECT_EQ(lookup(7), Rows{});
    EXPECT_EQ(lookup(3), Rows{"Ann"});
    // This connection's own change reaches the index it reads.
    m_xConnection->createStatement()->executeUpdate(u"UPDATE t SET A = 7 WHERE NAME = 'Ann'");
    EXPECT_EQ(lookup(7), Rows{"Ann"});
    EXPECT_EQ(lookup(3), Rows{});
}

// More than 65535 records: the end of an index walk must not be a record number.
class DbaseLargeIndexTest : public DbaseIndexedTest
{
protected:
    static constexpr sal_uInt32 RECORDS = 70000;
    void SetUp() override
    {
        OfficeFolderTest::SetUp();
        // The header and the records written in one go; the file layer's appends are slow for this
        // many.
        DbfTable::create(path("big.dbf"), {{ou("A"), 'N', 6, 0}}, RTL_TEXTENCODING_MS_1252);
        std::string file = readFile(path("big.dbf"));
        if (!file.empty() && file.back() == '\x1A')
            file.pop_back();
        for (sal_uInt32 r = 1; r <= RECORDS; ++r)
        {
            char record[8];
            std::snprintf(record, sizeof record, " %6u", unsigned(r));
            file.append(record, 7);
        }
        file.push_back('\x1A');
        for (int i = 0; i < 4; ++i)
            file[4 + i] = char((RECORDS >> (8 * i)) & 0xFF);
        writeFile(path("big.dbf"), file);
        auto index =
            NdxFile::create(path("bya.ndx"), "A", true, 8, false, RTL_TEXTENCODING_MS_1252);
        std::vector<NdxKey> keys;
        for (sal_uInt32 r = 1; r <= RECORDS; ++r)
            keys.push_back(NdxKey::ofNumber(r, r));
        index->build(keys);
        index.reset();
        addToIndexList(path("big.inf"), ou("bya"), RTL_TEXTENCODING_MS_1252, true);
        m_xConnection = m_xManager->getConnection(url());
    }
};

TEST_F(DbaseLargeIndexTest, RecordsFrom65535OnAreDelivered)
{
    EXPECT_EQ(query(m_xConnection, "SELECT A FROM big WHERE A = 65535"), Rows{"65535"});
    EXPECT_EQ(query(m_xConnection, "SELECT A FROM big WHERE A = 70000"), Rows{"70000"});
    EXPECT_EQ(query(m_xConnection, "SELECT COUNT(*) FROM big WHERE A >= 65530"), Rows{"4471"});

    const Rows descending = query(m_xConnection, "SELECT A FROM big ORDER BY A DESC");
    ASSERT_EQ(descending.size(), RECORDS);
    EXPECT_EQ(descending.front(), "70000");
    EXPECT_EQ(descending[70000 - 65535], "65535");
    EXPECT_EQ(descending.back(), "1");
}

TEST_F(DbaseIndexedTest, SelectListArithmeticIsComputed)
{
    const std::pair<const char*, Rows> cases[] = {
        {"SELECT A * 2 FROM t", {"6", "10", "10", "14", "10", "NULL"}},
        {"SELECT (A + 1) * 2 FROM t WHERE A = 3", {"8"}},
        {"SELECT A / 2 FROM t WHERE A > 4 ORDER BY A DESC", {"3.5", "2.5", "2.5"}},
        {"SELECT A - 10 FROM t WHERE A IS NULL", {"NULL"}},
        {"SELECT NAME AS x FROM t WHERE A > 0 ORDER BY x", {"Ann", "Bob", "bob", "carl"}},
    };
    for (const auto& [sql, expected] : cases)
        EXPECT_EQ(query(m_xConnection, sql), expected) << sql;
}

TEST_F(DbaseIndexedTest, StatementsThatWouldGiveWrongRowsAreRefused)
{
    for (const char* sql : {
             // A join of the table with itself names one table but is no single-table read.
             "SELECT NAME FROM t, t",
             "SELECT t.NAME FROM t JOIN t AS u ON t.A = u.A",
             "SELECT t.NAME FROM t CROSS JOIN t",
             // Sorting reads table columns; an expression's alias names none.
             "SELECT UPPER(NAME) AS u FROM t ORDER BY u",
             // A negated column is no operand the interpreter has.
             "SELECT -A FROM t",
         })
        EXPECT_THROW(query(m_xConnection, sql), qdbc::SQLException) << sql;
}
} // namespace dbaseindexedtest
} // namespace
