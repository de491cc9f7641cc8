// Conditions tested on the bytes of records before the rows are read, and ordered results
// read ahead, seen through the driver: the rows are those the full evaluation and reading
// each row on its own give, for field bytes other programs write.
#include "officefolder.hxx"

#include <com/tav/quor/qdbc/XConnection.hxx>
#include <com/tav/quor/qdbc/XParameters.hxx>
#include <com/tav/quor/qdbc/XPreparedStatement.hxx>
#include <com/tav/quor/qdbc/XResultSet.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <com/tav/quor/qdbc/XStatement.hxx>

#include <algorithm>
#include <map>
#include <cstdio>
#include <optional>
#include <random>

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
using namespace connectivity::dbase;
using namespace dbasetest;

namespace
{

using Ids = std::vector<std::string>;

// The field bytes as other programs leave them: ID N(4), NAME C(6), PRICE N(10), DAY D(8).
struct RawRow
{
    const char* id;
    std::string name, price, day;
    bool deleted = false;
};

const RawRow RAW_ROWS[] = {
    {"   1", "Ann", "     12.50", "20240229"},
    {"   2", "ann", "       1e3", "20231231"},
    {"   3", "b\xE9", "        +5", "        "},
    {"   4", "", "          ", "2024 229"},
    {"   5", "  x", "     12abc", "19000101"},
    {"   6", "BOB", "        -0", "20240301"},
    {"   7", "b\x80", "**********", "00000000"},
    {"   8", std::string("x\0y", 3), "    1 2   ",
     std::string("2024\0"
                 "301",
                 8)},
    {"   9", "Ann", "       100", "20240229", true},
    {"  10", "ann   ", std::string("\0\0  7.25\0\0", 10), "20240228"},
    {"  11", "annA", "  0.000001", "20240229"},
    {"  12", "an", "      1E-7", ""},
};

class DbaseFilterTest : public OfficeFolderTest
{
protected:
    void SetUp() override
    {
        OfficeFolderTest::SetUp();
        DbfTable::create(path("t.dbf"),
                         {{ou("ID"), 'N', 4, 0},
                          {ou("NAME"), 'C', 6, 0},
                          {ou("PRICE"), 'N', 10, 0},
                          {ou("DAY"), 'D', 8, 0}},
                         RTL_TEXTENCODING_MS_1252);
        std::string file = readFile(path("t.dbf"));
        if (!file.empty() && file.back() == '\x1A')
            file.pop_back(); // the end-of-file mark goes after the records
        for (const RawRow& r : RAW_ROWS)
        {
            auto field = [](const std::string& s, std::size_t n)
            { return (s + std::string(n, ' ')).substr(0, n); };
            file += std::string(r.deleted ? "*" : " ") + r.id + field(r.name, 6) +
                    field(r.price, 10) + field(r.day, 8);
        }
        const sal_uInt32 n = sal_uInt32(std::size(RAW_ROWS));
        for (int i = 0; i < 4; ++i)
            file[4 + i] = char((n >> (8 * i)) & 0xFF);
        writeFile(path("t.dbf"), file + "\x1A");
        m_xConnection = m_xManager->getConnection(url());
    }
    void TearDown() override
    {
        if (m_xConnection.is())
            m_xConnection->close();
        m_xConnection.clear();
        OfficeFolderTest::TearDown();
    }
    static Ids idsOf(const orv::Reference<qdbc::XResultSet>& result, int nLimit = -1)
    {
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        Ids out;
        while ((nLimit < 0 || int(out.size()) < nLimit) && result->next())
            out.push_back(utf8(row->getString(1)));
        return out;
    }
    Ids ids(const std::string& sql)
    {
        return idsOf(m_xConnection->createStatement()->executeQuery(ou(sql)));
    }

    orv::Reference<qdbc::XConnection> m_xConnection;
};

} // namespace

TEST_F(DbaseFilterTest, ConditionsOnRecordBytesGiveTheRowsOfTheFullEvaluation)
{
    struct Case
    {
        const char* condition;
        Ids expected;
    };
    // Texts compare ignoring ASCII case after the blanks that end them; numbers as the start
    // of their text reads ("12abc" 12, "1 2" 1, "+5" 5, blanks and asterisks NULL); dates of
    // eight digits by their day, anything else NULL. Record 9 is deleted.
    const Case cases[] = {
        {"NAME = 'ANN'", {"1", "2", "10"}},
        {"NAME <> 'ann'", {"3", "5", "6", "7", "8", "11", "12"}},
        {"NAME > 'an'", {"1", "2", "3", "6", "7", "8", "10", "11"}},
        {"NAME >= 'b'", {"3", "6", "7", "8"}},
        {"NAME < 'b'", {"1", "2", "5", "10", "11", "12"}},
        {"NAME <= 'bob'", {"1", "2", "5", "6", "10", "11", "12"}},
        {"NAME = 'b\xC3\xA9'", {"3"}},
        {"NAME > 'b\xC3\xA9'", {"7", "8"}},
        {"PRICE > 10", {"1", "2", "5"}},
        {"PRICE = 5", {"3"}},
        {"PRICE <= 1", {"6", "8", "11", "12"}},
        {"PRICE < 0", {}},
        {"PRICE = 0", {"6"}},
        {"PRICE <> 12", {"1", "2", "3", "6", "8", "10", "11", "12"}},
        {"PRICE >= 7.25", {"1", "2", "5", "10"}},
        {"PRICE > 0.0000001", {"1", "2", "3", "5", "8", "10", "11"}},
        {"DAY = '2024-02-29'", {"1", "11"}},
        {"DAY < '2024-01-01'", {"2", "5", "7"}},
        {"DAY >= '2024-02-29'", {"1", "6", "11"}},
        {"PRICE > 1 AND NAME = 'ann'", {"1", "2", "10"}},
        {"ID > 3 AND PRICE > 1 AND DAY > '1950-01-01'", {"10"}},
        {"ID > 0 AND NAME LIKE 'a%'", {"2", "10", "11", "12"}},
        {"NAME = 'ann' AND PRICE IS NULL", {}},
        {"NAME = NULL", {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ids(std::string("SELECT ID FROM t WHERE ") + c.condition), c.expected)
            << c.condition;
        // With an OR nothing is tested on the bytes: the full evaluation decides every row.
        EXPECT_EQ(ids(std::string("SELECT ID FROM t WHERE (") + c.condition + ") OR ID < 0"),
                  c.expected)
            << c.condition;
    }
}

TEST_F(DbaseFilterTest, PlainDecimalsCompareAsTheNumbersTheirRowValuesRead)
{
    // ID N(3), PRICE N(12, 3): plain decimals of every sign, scale and size, ties and
    // neighbours of the values compared with.
    // The last ones: a sign and blanks after, eight NULs before, a point first and last, two
    // points (read as 1.2), eight digits with zeros first, a sign and zeros, NULs and blanks
    // after, a letter after (12.5), blanks after.
    const std::string prices[] = {
        "       0.100", "      -0.100", "      -0.000",
        "         0.3", "        0.30", " 1234567.500",
        "     -12.345", "      900.00", "     900.001",
        "     899.999", "         0.1", "          -0",
        "999999999999", "-99999999999", "       1e300",
        "    0.000001", "     +12.5  ", std::string("\0\0\0\0\0\0\0\0 1.5", 12),
        "          .5", "          5.", "       1.2.3",
        "    00000100", "    -0012.50", std::string("    12.5\0 \0", 12),
        "     12.5x  ", "     7.25   "};
    DbfTable::create(path("p.dbf"), {{ou("ID"), 'N', 3, 0}, {ou("PRICE"), 'N', 12, 3}},
                     RTL_TEXTENCODING_MS_1252);
    std::string file = readFile(path("p.dbf"));
    if (!file.empty() && file.back() == '\x1A')
        file.pop_back();
    const sal_uInt32 nRows = sal_uInt32(std::size(prices));
    for (sal_uInt32 i = 0; i < nRows; ++i)
    {
        const std::string id = std::to_string(i + 1);
        file += " " + std::string(3 - id.size(), ' ') + id + prices[i];
    }
    for (int i = 0; i < 4; ++i)
        file[4 + i] = char((nRows >> (8 * i)) & 0xFF);
    writeFile(path("p.dbf"), file + "\x1A");

    const char* const conditions[] = {
        "PRICE > 0.1",  "PRICE = 0.1",          "PRICE >= -0.1",      "PRICE < -12.345",
        "PRICE <= 0",   "PRICE <> 0",           "PRICE = 0.3",        "PRICE > 900",
        "PRICE >= 900", "PRICE < 900.001",      "PRICE = -0.1",       "PRICE > -100000",
        "PRICE < 1E15", "PRICE = 999999999999", "PRICE >= 0.0000005", "PRICE <> -12.345",
    };
    for (const char* condition : conditions)
    {
        const Ids tested = ids(std::string("SELECT ID FROM p WHERE ") + condition);
        // With an OR nothing is tested on the bytes: the full evaluation decides every row.
        EXPECT_EQ(tested, ids(std::string("SELECT ID FROM p WHERE (") + condition + ") OR ID < 0"))
            << condition;
    }
    EXPECT_EQ(ids("SELECT ID FROM p WHERE PRICE = 0.1"), (Ids{"1", "11"}));
    EXPECT_EQ(ids("SELECT ID FROM p WHERE PRICE = 0"), (Ids{"3", "12"}));
    EXPECT_EQ(ids("SELECT ID FROM p WHERE PRICE > 900"), (Ids{"6", "9", "13", "15"}));
    EXPECT_EQ(ids("SELECT ID FROM p WHERE PRICE >= 1.2 AND PRICE <= 12.5"),
              (Ids{"17", "18", "20", "21", "24", "25", "26"}));
    EXPECT_EQ(ids("SELECT ID FROM p WHERE PRICE = 100 OR PRICE = -12.5"), (Ids{"22", "23"}));
    EXPECT_EQ(ids("SELECT ID FROM p WHERE PRICE >= 100 AND PRICE <= 100"), (Ids{"22"}));
    EXPECT_EQ(ids("SELECT ID FROM p WHERE PRICE < -12.4 AND PRICE > -12.6"), (Ids{"23"}));

    // Parameters that no decimal of the field spells: each side of 0.3 and of -0.1.
    orv::Reference<qdbc::XPreparedStatement> statement =
        m_xConnection->prepareStatement(ou("SELECT ID FROM p WHERE PRICE <= ?"));
    orv::Reference<qdbc::XParameters> parameters(statement, orv::QUERY_THROW);
    for (const double value : {0.3, 0.30000000000000004, 0.29999999999999998, -0.1,
                               -0.10000000000000002, -0.09999999999999999})
    {
        parameters->setDouble(1, value);
        const Ids tested = idsOf(statement->executeQuery());
        orv::Reference<qdbc::XPreparedStatement> full =
            m_xConnection->prepareStatement(ou("SELECT ID FROM p WHERE PRICE <= ? OR ID < 0"));
        orv::Reference<qdbc::XParameters>(full, orv::QUERY_THROW)->setDouble(1, value);
        EXPECT_EQ(tested, idsOf(full->executeQuery())) << value;
    }
}

TEST_F(DbaseFilterTest, ConditionsOverManyReadsOfTheFileGiveTheRowsOfTheFullEvaluation)
{
    // ID N(5), NAME C(4), PRICE N(7,2): 17 bytes a record, 8,000 records, so that the file is
    // read in many blocks and records lie across their ends. Most prices are plain decimals;
    // some read otherwise ("1e2" 100), some are NULL, some records are deleted.
    DbfTable::create(path("many.dbf"),
                     {{ou("ID"), 'N', 5, 0}, {ou("NAME"), 'C', 4, 0}, {ou("PRICE"), 'N', 7, 2}},
                     RTL_TEXTENCODING_MS_1252);
    std::string file = readFile(path("many.dbf"));
    if (!file.empty() && file.back() == '\x1A')
        file.pop_back();
    const int nRows = 8000;
    Ids expected;
    for (int i = 1; i <= nRows; ++i)
    {
        char aId[8], aPrice[16];
        std::snprintf(aId, sizeof aId, "%5d", i);
        const std::string name = "k" + std::to_string(i * 7 % 10) + std::to_string(i % 3);
        const double fPlain = double(i * 37 % 10000) / 100;
        std::optional<double> fPrice = fPlain;
        if (i % 13 == 0)
        {
            std::snprintf(aPrice, sizeof aPrice, "%s", "  1e2  ");
            fPrice = 100;
        }
        else if (i % 17 == 0)
        {
            std::snprintf(aPrice, sizeof aPrice, "%s", i % 2 ? "       " : "*******");
            fPrice.reset();
        }
        else
            std::snprintf(aPrice, sizeof aPrice, "%7.2f", fPlain);
        const bool bDeleted = i % 23 == 0;
        file += std::string(bDeleted ? "*" : " ") + aId + (name + "    ").substr(0, 4) + aPrice;
        if (!bDeleted && fPrice && *fPrice > 50 && name >= "k5")
            expected.push_back(std::to_string(i));
    }
    for (int i = 0; i < 4; ++i)
        file[4 + i] = char((nRows >> (8 * i)) & 0xFF);
    writeFile(path("many.dbf"), file + "\x1A");
    orv::Reference<qdbc::XConnection> connection = m_xManager->getConnection(url());
    auto run = [&](const std::string& sql)
    { return idsOf(connection->createStatement()->executeQuery(ou(sql))); };
    EXPECT_EQ(run("SELECT ID FROM many WHERE PRICE > 50 AND NAME >= 'k5'"), expected);
    for (const char* condition : {"PRICE > 50 AND NAME >= 'k5'", "PRICE <= 12.5 AND NAME < 'K3'",
                                  "PRICE = 100", "NAME = 'k71'", "PRICE < 0", "ID >= 7990"})
    {
        const Ids tested = run(std::string("SELECT ID FROM many WHERE ") + condition);
        EXPECT_FALSE(tested.empty() && std::string(condition) != "PRICE < 0") << condition;
        // With an OR nothing is tested on the bytes: the full evaluation decides every row.
        EXPECT_EQ(tested,
                  run(std::string("SELECT ID FROM many WHERE (") + condition + ") OR ID < 0"))
            << condition;
    }
    connection->close();
}

TEST_F(DbaseFilterTest, ParametersChangedWhileAResultIsReadAreTakenAsTheConditionTakesThem)
{
    for (const char* sql :
         {"SELECT ID FROM t WHERE PRICE > ?", "SELECT ID FROM t WHERE PRICE > ? OR ID < 0"})
    {
        orv::Reference<qdbc::XPreparedStatement> statement =
            m_xConnection->prepareStatement(ou(sql));
        orv::Reference<qdbc::XParameters> parameters(statement, orv::QUERY_THROW);
        parameters->setDouble(1, 10);
        EXPECT_EQ(idsOf(statement->executeQuery()), (Ids{"1", "2", "5"})) << sql;
        parameters->setString(1, ou("1"));
        orv::Reference<qdbc::XResultSet> result = statement->executeQuery();
        EXPECT_EQ(idsOf(result, 2), (Ids{"1", "2"})) << sql;
        // The rows not read yet are read with the value the parameter has now.
        parameters->setDouble(1, 6);
        EXPECT_EQ(idsOf(result), (Ids{"5", "10"})) << sql;
    }
}

TEST_F(DbaseFilterTest, OrderedRowsShowChangesMadeWhileTheyAreRead)
{
    orv::Reference<qdbc::XResultSet> result = m_xConnection->createStatement()->executeQuery(
        ou("SELECT ID, NAME FROM t WHERE ID < 4 ORDER BY ID DESC"));
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    ASSERT_TRUE(result->next());
    EXPECT_EQ(utf8(row->getString(2)), "b\xC3\xA9");
    m_xConnection->createStatement()->executeUpdate(ou("UPDATE t SET NAME = 'Zoe' WHERE ID = 1"));
    ASSERT_TRUE(result->next());
    EXPECT_EQ(utf8(row->getString(2)), "ann");
    ASSERT_TRUE(result->next());
    EXPECT_EQ(utf8(row->getString(2)), "Zoe");
}

TEST_F(DbaseFilterTest, TextKeysReadFromTheRecordsOrderAsTheirTexts)
{
    // By code unit: NULL (the empty field) first, "  x", "Ann", "BOB", "an", the two "ann" in
    // table order (trailing blanks are no part of a text), "annA", "b\u00E9" before
    // "b\u20AC" (cp1252's 0x80), "x\0y"; descending the other way round, ties still in table
    // order and NULL last.
    const Ids ascending{"4", "5", "1", "6", "12", "2", "10", "11", "3", "7", "8"};
    const Ids descending{"8", "7", "3", "11", "2", "10", "12", "6", "1", "5", "4"};
    auto run = [&](const char* sql)
    { return idsOf(m_xConnection->createStatement()->executeQuery(ou(sql))); };
    EXPECT_EQ(run("SELECT ID FROM t ORDER BY NAME"), ascending);
    EXPECT_EQ(run("SELECT ID FROM t ORDER BY NAME DESC"), descending);
    // With a condition the record filter decides, and one the interpreter evaluates.
    EXPECT_EQ(run("SELECT ID FROM t WHERE ID > 4 ORDER BY NAME"),
              (Ids{"5", "6", "12", "10", "11", "7", "8"}));
    EXPECT_EQ(run("SELECT ID FROM t WHERE UPPER(NAME) = 'ANN' ORDER BY NAME DESC"),
              (Ids{"2", "10", "1"}));
}

TEST_F(DbaseFilterTest, NumberKeysReadFromTheRecordsOrderAsTheirRowValues)
{
    // As the row values read the fields' texts: NULL (blank, asterisks) first in table order,
    // then -0, 1E-7, 0.000001, "1 2" (1), +5, 7.25 between NULs, "12abc" (12), 12.50, 1e3;
    // descending the other way round, the NULLs last and still in table order.
    const Ids ascending{"4", "7", "6", "12", "11", "8", "3", "10", "5", "1", "2"};
    const Ids descending{"2", "1", "5", "10", "3", "8", "11", "12", "6", "4", "7"};
    EXPECT_EQ(ids("SELECT ID FROM t ORDER BY PRICE"), ascending);
    EXPECT_EQ(ids("SELECT ID FROM t ORDER BY PRICE DESC"), descending);
    EXPECT_EQ(ids("SELECT ID FROM t WHERE ID > 4 ORDER BY PRICE DESC"),
              (Ids{"5", "10", "8", "11", "12", "6", "7"}));
    // The first rows only, the last of them one of two equal keys.
    for (int n : {1, 2, 3})
    {
        const Ids first = idsOf(
            m_xConnection->createStatement()->executeQuery(ou("SELECT * FROM t ORDER BY PRICE")),
            n);
        EXPECT_EQ(first, Ids(ascending.begin(), ascending.begin() + n)) << n;
    }
}

TEST_F(DbaseFilterTest, NumberTextsTakenEarlierKeepTheirDigitsWhileLaterRowsAreRead)
{
    // The texts of every row held until the last row is read, against the field bytes: a row's
    // value that took the next row's digits in place would change a text a caller holds.
    const std::map<std::string, std::string> prices{
        {"1", "12.50"}, {"2", "1e3"},       {"3", "+5"},   {"4", "NULL"},
        {"5", "12abc"}, {"6", "-0"},        {"7", "NULL"}, {"8", "1 2"},
        {"10", "7.25"}, {"11", "0.000001"}, {"12", "1E-7"}};
    // The orders of TextKeysReadFromTheRecordsOrderAsTheirTexts.
    const std::vector<std::pair<const char*, Ids>> cases{
        {"SELECT ID, PRICE FROM t ORDER BY NAME",
         {"4", "5", "1", "6", "12", "2", "10", "11", "3", "7", "8"}},
        {"SELECT ID, PRICE FROM t ORDER BY NAME DESC",
         {"8", "7", "3", "11", "2", "10", "12", "6", "1", "5", "4"}}};
    for (const auto& [sql, order] : cases)
    {
        SCOPED_TRACE(sql);
        orv::Reference<qdbc::XResultSet> result =
            m_xConnection->createStatement()->executeQuery(ou(sql));
        orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
        std::vector<rtl::OUString> held;
        std::vector<bool> nulls;
        while (result->next())
        {
            held.push_back(row->getString(1));
            held.push_back(row->getString(2));
            nulls.push_back(row->wasNull());
        }
        std::vector<std::pair<std::string, std::string>> read, wanted;
        for (std::size_t i = 0; i < nulls.size(); ++i)
            read.emplace_back(utf8(held[2 * i]), nulls[i] ? "NULL" : utf8(held[2 * i + 1]));
        for (const std::string& id : order)
            wanted.emplace_back(id, prices.at(id));
        EXPECT_EQ(read, wanted);
    }
}

TEST_F(DbaseFilterTest, LaterNumberKeysOrderAsTheirRowValues)
{
    // ORDER BY K, P over enough rows that the first rows are put in order before the rest: the
    // rows of K 1 carry the number texts of t and come first in their order by P, as one key
    // orders them; the others (K 2) after. Once more with a row whose P may read as NaN.
    const Ids ascending{"4", "7", "6", "12", "11", "8", "3", "10", "5", "1", "2"};
    const Ids descending{"2", "1", "5", "10", "3", "8", "11", "12", "6", "4", "7"};
    for (const bool bNaN : {false, true})
    {
        SCOPED_TRACE(bNaN);
        const std::string table = bNaN ? "kn" : "k";
        DbfTable::create(path(table + ".dbf"),
                         {{ou("ID"), 'N', 4, 0}, {ou("K"), 'N', 2, 0}, {ou("P"), 'N', 10, 0}},
                         RTL_TEXTENCODING_MS_1252);
        std::string file = readFile(path(table + ".dbf"));
        if (!file.empty() && file.back() == '\x1A')
            file.pop_back();
        sal_uInt32 n = 0;
        for (const RawRow& r : RAW_ROWS)
            if (!r.deleted)
            {
                file +=
                    std::string(" ") + r.id + " 1" + (r.price + std::string(10, ' ')).substr(0, 10);
                ++n;
            }
        for (int i = 13; i < 1400; ++i, ++n)
        {
            char aRecord[32];
            std::snprintf(aRecord, sizeof aRecord, " %4d 2%10d", i, i % 7);
            file += aRecord;
        }
        if (bNaN)
            file.replace(file.size() - 10, 10, "       nan");
        for (int i = 0; i < 4; ++i)
            file[4 + i] = char((n >> (8 * i)) & 0xFF);
        writeFile(path(table + ".dbf"), file + "\x1A");
        orv::Reference<qdbc::XConnection> connection = m_xManager->getConnection(url());
        for (const bool bDescending : {false, true})
        {
            const std::string sql =
                "SELECT ID FROM " + table + " ORDER BY K, P" + (bDescending ? " DESC" : "");
            const Ids& expected = bDescending ? descending : ascending;
            // The first page, then every row.
            const Ids first =
                idsOf(connection->createStatement()->executeQuery(ou(sql)), int(expected.size()));
            EXPECT_EQ(first, expected) << sql;
            const Ids all = idsOf(connection->createStatement()->executeQuery(ou(sql)));
            ASSERT_EQ(all.size(), std::size_t(n)) << sql;
            EXPECT_EQ(Ids(all.begin(), all.begin() + std::ptrdiff_t(expected.size())), expected);
            // Among K 2, P in order, ties by table order (the ids ascend).
            for (std::size_t i = expected.size() + 1; i < all.size(); ++i)
            {
                const int a = std::stoi(all[i - 1]), b = std::stoi(all[i]);
                const int pa = a % 7, pb = b % 7;
                if (bNaN && (a == 1399 || b == 1399))
                    continue;
                ASSERT_TRUE(bDescending ? (pa > pb || (pa == pb && a < b))
                                        : (pa < pb || (pa == pb && a < b)))
                    << sql << ": " << a << " before " << b;
            }
        }
        connection->close();
    }
}

// Rows ordered by a text key, over more rows than one read ahead holds.
class DbaseOrderedReadTest : public OfficeFolderTest
{
};

TEST_F(DbaseOrderedReadTest, SortedRowsReadAheadComeInOrderWithTheirValues)
{
    // 1 + 7 + 250 bytes: 20,000 records, read ahead 64, 128 and 256 at a time, then up to the
    // limit.
    DbfTable::create(path("big.dbf"), {{ou("ID"), 'N', 7, 0}, {ou("PAD"), 'C', 250, 0}},
                     RTL_TEXTENCODING_MS_1252);
    const sal_Int32 n = 20000;
    std::vector<sal_Int32> ids(static_cast<std::size_t>(n));
    for (sal_Int32 i = 0; i < n; ++i)
        ids[std::size_t(i)] = i + 1;
    std::shuffle(ids.begin(), ids.end(), std::mt19937(5));
    {
        auto t = DbfTable::open(path("big.dbf"), {});
        for (sal_Int32 id : ids)
        {
            t->beginAppend();
            t->setValue(0, DbfValue::makeNumber(id));
            t->setValue(1, DbfValue::makeText(ou("pad")));
            t->commit();
        }
    }
    orv::Reference<qdbc::XConnection> connection = m_xManager->getConnection(url());
    orv::Reference<qdbc::XResultSet> result =
        connection->createStatement()->executeQuery(ou("SELECT ID FROM big ORDER BY ID"));
    orv::Reference<qdbc::XRow> row(result, orv::QUERY_THROW);
    sal_Int32 expected = 0, wrong = 0;
    while (result->next())
        wrong += row->getInt(1) != ++expected;
    EXPECT_EQ(expected, n);
    EXPECT_EQ(wrong, 0);
    // Backwards and forwards again through the same rows.
    ASSERT_TRUE(result->absolute(n / 2));
    EXPECT_EQ(row->getInt(1), n / 2);
    ASSERT_TRUE(result->previous());
    EXPECT_EQ(row->getInt(1), n / 2 - 1);
    ASSERT_TRUE(result->absolute(n - 1));
    EXPECT_EQ(row->getInt(1), n - 1);
    connection->close();
}
