// The file drivers' SQL interpreter: compiled code, compile errors, predicate results against
// sqlite3 on the same rows, and the scalar functions.
#include <file/fanalyzer.hxx>
#include <file/fcodefunctions.hxx>

#include "../src/interpretererrors.hxx"
#include "sqliteoracle.hxx"

#include <dbcommon/sqlparse.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XIndexAccess.hxx>
#include <com/tav/quor/container/XNameAccess.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/qdbc/XColumnLocate.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

using namespace connectivity;
using namespace connectivity::file;
namespace orv = ::com::tav::quor::orv;
namespace beans = ::com::tav::quor::beans;
namespace container = ::com::tav::quor::container;
namespace qdbc = ::com::tav::quor::qdbc;
namespace util = ::com::tav::quor::util;

namespace
{

// Gives UTF-8 text for messages and comparisons. The pointer from getStr belongs to a temporary
// OString, which lives until the return value has copied it; text after an embedded zero character
// would be cut off.
std::string str(const OUString& s)
{
    return OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}
// The counterpart of str: reads the bytes as UTF-8, so statements may be written as ordinary
// string literals.
OUString ustr(const std::string& s)
{
    return OUString::fromUtf8(s);
}

// A column: a property set of plain values.
class FakeColumn : public cppo::WeakImplHelper<beans::XPropertySet>
{
public:
    // Sets just two properties. Anything else the compiler asks a column for comes back as an
    // empty Any from getPropertyValue.
    FakeColumn(const OUString& rName, sal_Int32 nType)
    {
        m_aProps[OUString(u"Name")] <<= rName;
        m_aProps[OUString(u"Type")] <<= nType;
    }
    // An empty reference: code that wants to ask which properties exist must cope with getting no
    // info object.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const OUString& rName, const orv::Any& rValue) override
    {
        // Accepts any name, adding the property when it is new and replacing it otherwise; no type
        // check and no listener call takes place.
        m_aProps[rName] = rValue;
    }
    orv::Any getPropertyValue(const OUString& rName) override
    {
        // An unknown property gives an empty Any instead of an exception, so extracting a value
        // from it leaves the target variable unchanged.
        auto it = m_aProps.find(rName);
        return it == m_aProps.end() ? orv::Any() : it->second;
    }
    void addPropertyChangeListener(const OUString&,
                                   const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void
    removePropertyChangeListener(const OUString&,
                                 const orv::Reference<beans::XPropertyChangeListener>&) override
    {
    }
    void addVetoableChangeListener(const OUString&,
                                   const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }
    void
    removeVetoableChangeListener(const OUString&,
                                 const orv::Reference<beans::XVetoableChangeListener>&) override
    {
    }

private:
    std::map<OUString, orv::Any> m_aProps;
};

// The table's column collection.
class FakeColumns : public cppo::WeakImplHelper<container::XNameAccess, container::XIndexAccess,
                                                qdbc::XColumnLocate>
{
public:
    // Keeps the two vectors in step: entry i of one belongs to entry i of the other. The name goes
    // in first because the new column reads it back from there. The order of the calls fixes the
    // column positions.
    void add(const char* pName, sal_Int32 nType)
    {
        m_aNames.push_back(OUString::createFromAscii(pName));
        m_aColumns.push_back(new FakeColumn(m_aNames.back(), nType));
    }
    // Matches names exactly, case included, and wraps the column as a property set reference. An
    // unknown name throws, which hasByName lets a caller find out beforehand.
    orv::Any getByName(const OUString& rName) override
    {
        for (size_t i = 0; i < m_aNames.size(); ++i)
            if (m_aNames[i] == rName)
                return orv::Any(m_aColumns[i]);
        throw container::NoSuchElementException();
    }
    orv::Sequence<OUString> getElementNames() override
    {
        orv::Sequence<OUString> aNames(sal_Int32(m_aNames.size()));
        for (size_t i = 0; i < m_aNames.size(); ++i)
            aNames.getArray()[i] = m_aNames[i];
        return aNames;
    }
    bool hasByName(const OUString& rName) override
    {
        for (const OUString& r : m_aNames)
            if (r == rName)
                return true;
        return false;
    }
    orv::Type getElementType() override { return orv::Type(); }
    bool hasElements() override { return !m_aNames.empty(); }
    sal_Int32 getCount() override { return sal_Int32(m_aNames.size()); }
    orv::Any getByIndex(sal_Int32 n) override
    {
        // The sign is tested before the cast, since a negative index turned into size_t would
        // become a huge number.
        if (n < 0 || size_t(n) >= m_aColumns.size())
            throw container::NoSuchElementException();
        return orv::Any(m_aColumns[size_t(n)]);
    }
    // Positions count from 1, unlike getByIndex: "name" is element 1 of the vectors but column 2.
    // The rows built by the fixture follow the same numbering, with slot 0 left free.
    sal_Int32 findColumn(const OUString& rName) override
    {
        for (size_t i = 0; i < m_aNames.size(); ++i)
            if (m_aNames[i] == rName)
                return sal_Int32(i + 1);
        throw qdbc::SQLException();
    }

private:
    std::vector<OUString> m_aNames;
    std::vector<orv::Reference<beans::XPropertySet>> m_aColumns;
};

util::Date makeDate(sal_Int16 y, sal_uInt16 m, sal_uInt16 d)
{
    util::Date a;
    a.Year = y;
    a.Month = m;
    a.Day = d;
    return a;
}

// A default-constructed value is null; the constant stands for SQL NULL in the rows and for "no
// result" in the helpers.
const ORowSetValue NUL;

// id INTEGER, name VARCHAR, price DOUBLE, d DATE, big BIGINT, f FLOAT, memo LONGVARCHAR, flag BIT
struct Fixture
{
    // The raw pointer is there for calling add; ownership lies with xColumns, which keeps the
    // object alive. It must be declared before xColumns, because members are initialized in
    // declaration order and xColumns reads it.
    FakeColumns* pColumns = new FakeColumns;
    orv::Reference<container::XNameAccess> xColumns{static_cast<container::XNameAccess*>(pColumns)};
    std::vector<std::vector<ORowSetValue>> aRows;

    // The add calls and the row values must list the columns in the same order, because select
    // copies value i of a row into slot i + 1 without looking at names.
    Fixture()
    {
        pColumns->add("id", 4);
        pColumns->add("name", 12);
        pColumns->add("price", 8);
        pColumns->add("d", 91);
        pColumns->add("big", -5);
        pColumns->add("f", 6);
        pColumns->add("memo", -1);
        pColumns->add("flag", -7);
        auto row = [this](sal_Int32 id, ORowSetValue name, ORowSetValue price, ORowSetValue d,
                          ORowSetValue big, ORowSetValue f, ORowSetValue memo, ORowSetValue flag) {
            aRows.push_back({ORowSetValue(id), name, price, d, big, f, memo, flag});
        };
        // The rows are chosen for their edges. Each column except id has one null, spread over
        // rows 3, 4, 5 and 7. Rows 1 and 7 hold names that differ only in case, row 5 has a
        // percent sign in its name, and the big values of rows 2 and 5 lie one above and one below
        // 5000000000, outside the 32-bit range. Changing a value changes the expected ids in the
        // tests below.
        row(1, u"alpha", 10.5, makeDate(2007, 1, 31), sal_Int64(10), 0.5f, u"hello", true);
        row(2, u"Beta", 20.25, makeDate(2007, 3, 15), sal_Int64(5000000001), 1.5f, u"World", false);
        row(3, u"gamma", NUL, makeDate(2007, 6, 1), sal_Int64(-3), 2.25f, NUL, true);
        row(4, NUL, 3.0, makeDate(2006, 12, 31), sal_Int64(7), NUL, u"abc", NUL);
        row(5, u"50% off", 11.5, NUL, sal_Int64(4999999999), 0.25f, u"Hello", false);
        row(6, u"delta", -2.5, makeDate(2008, 2, 29), sal_Int64(0), 3.0f, u"b", true);
        row(7, u"Alpha", 0.0, makeDate(2007, 1, 1), NUL, 1.0f, u"zz", false);
    }

    // Returns a tree the caller owns, which outlives the local parser. EXPECT is used because
    // ASSERT cannot return from a function with a result, so after a syntax error the caller still
    // receives a null tree and has to test for it.
    std::unique_ptr<OSQLParseNode> parse(const std::string& rSql) const
    {
        OSQLParser aParser;
        OUString aError;
        auto pTree = aParser.parseTree(aError, ustr(rSql));
        EXPECT_TRUE(pTree) << rSql << ": " << str(aError);
        return pTree;
    }

    // Turns a compile error into a test failure that names the text, so one bad case does not end
    // the whole table of cases. False tells the caller to stop, as there is nothing to evaluate.
    // Exceptions of other types pass through.
    static bool startOrReport(OSQLAnalyzer& rAnalyzer, OSQLParseNode* pTree,
                              const std::string& rText)
    {
        try
        {
            rAnalyzer.start(pTree);
            return true;
        }
        catch (const qdbc::SQLException& e)
        {
            ADD_FAILURE() << rText << ": " << str(e.Message);
            return false;
        }
    }

    // The ids of the rows that satisfy the WHERE clause.
    std::vector<int> select(const std::string& rWhere,
                            const std::vector<ORowSetValue>& rParams = {}) const
    {
        auto pTree = parse("SELECT * FROM t WHERE " + rWhere);
        if (!pTree)
            return {};
        OSQLAnalyzer aAnalyzer(nullptr);
        // Must come before start, because column names are resolved while the condition is
        // compiled.
        aAnalyzer.setOrigColumns(xColumns);
        if (!startOrReport(aAnalyzer, pTree.get(), rWhere))
            return {};
        // Nine slots: slot 0, which no column uses, and one for each of the eight columns. The row
        // is bound once and its slots are refilled for each record, so the compiled operands see
        // the new values without being bound again.
        OValueRefRow pRow = new OValueRefVector(9);
        EXPECT_FALSE(aAnalyzer.bindEvaluationRow(pRow)); // no index here
        // Parameters are numbered from 1, hence the extra slot. A marker without a supplied value
        // lies outside this row and reads as null.
        OValueRefRow pParams = new OValueRefVector(rParams.size() + 1);
        for (size_t i = 0; i < rParams.size(); ++i)
            pParams->get()[i + 1]->setValue(rParams[i]);
        aAnalyzer.bindParameterRow(pParams);
        std::vector<int> aIds;
        for (const auto& rValues : aRows)
        {
            // Every column slot is overwritten, nulls included, so nothing from the previous
            // record can leak into this evaluation.
            for (size_t i = 0; i < rValues.size(); ++i)
                pRow->get()[i + 1]->setValue(rValues[i]);
            // Ids are collected in row order, which is ascending, so a result can be compared
            // directly with an ordered query.
            if (aAnalyzer.evaluateRestriction())
                aIds.push_back(rValues[0].getInt32());
        }
        aAnalyzer.dispose();
        return aIds;
    }

    // The value of a select-list function over the first row.
    ORowSetValue function(const std::string& rExpression) const
    {
        // Makes the expression the only select-list item, which is why its result ends up in slot
        // 1 further down.
        auto pTree = parse("SELECT " + rExpression + " FROM t");
        if (!pTree)
            return NUL;
        OSQLAnalyzer aAnalyzer(nullptr);
        aAnalyzer.setOrigColumns(xColumns);
        if (!startOrReport(aAnalyzer, pTree.get(), rExpression))
            return NUL;
        // Literals count as functions here too: '42' and a quoted text must be evaluated through
        // compiled code just like a call.
        EXPECT_TRUE(aAnalyzer.hasFunctions()) << rExpression;
        OValueRefRow pRow = new OValueRefVector(9);
        for (size_t i = 0; i < aRows[0].size(); ++i)
            pRow->get()[i + 1]->setValue(aRows[0][i]);
        aAnalyzer.bindSelectRow(pRow);
        // Slot 0 stays free and slot 1 takes the value of the single item. The value is returned
        // by copy, so it survives the analyzer and both rows.
        OValueRefRow pSelect = new OValueRefVector(2);
        aAnalyzer.setSelectionEvaluationResult(pSelect, {});
        return pSelect->get()[1]->getValue();
    }
};

// Writes a value as an SQL literal for the INSERT statements. Null is handled before the type is
// looked at, so the getters below see real values only.
std::string sqliteValue(const ORowSetValue& r, sal_Int32 nType)
{
    if (r.isNull())
        return "NULL";
    std::ostringstream s;
    switch (nType)
    {
    case 12:
    case -1:
        return quortest::SqliteOracle::quote(str(r.getString()));
    case 91:
    {
        util::Date a = r.getDate();
        char aBuf[32];
        // Year first with zero padding makes the text sort in date order: '2006-12-31' comes
        // before '2007-01-01'. The sqlite column is plain TEXT, so the date comparisons rely on
        // this form.
        std::snprintf(aBuf, sizeof aBuf, "%04d-%02d-%02d", a.Year, a.Month, a.Day);
        return quortest::SqliteOracle::quote(aBuf);
    }
    // BIGINT is read with the 64-bit getter, since 5000000001 does not fit in 32 bits.
    case -5:
        s << r.getLong();
        return s.str();
    case -7:
        // The sqlite column is an INTEGER, so a flag becomes 1 or 0, matching the "flag = 1"
        // spelling in the cases.
        return r.getBool() ? "1" : "0";
    case 4:
        s << r.getInt32();
        return s.str();
    default:
        // Serves DOUBLE and FLOAT. Seventeen significant digits are enough to restore any double
        // exactly, where the stream's default of six would round.
        s.precision(17);
        s << r.getDouble();
        return s.str();
    }
}

// One condition in two spellings. They differ where sqlite lacks the syntax or treats null
// differently. Take NOT (price > 10.5 OR name = 'alpha') on row 3: price is null and the name is
// gamma, so sqlite computes NULL OR 0, which is NULL, and would drop the row. coalesce turns that
// into 0, the negation holds, and the row is kept as it is by the two-valued code here.
struct OracleCase
{
    const char* pOurs;
    const char* pSqlite; // null: the same text
};

// Predicates of every kind, with sqlite's spelling where it differs. Text columns are
// NOCASE in sqlite because the file drivers compare texts without regard to ASCII case.
const OracleCase aOracleCases[] = {
    {"id = 3", nullptr},
    {"id <> 3", nullptr},
    {"id < 3", nullptr},
    {"id >= 6", nullptr},
    {"price > 10.5", nullptr},
    {"price <= 10.5", nullptr},
    {"price < -1", nullptr},
    {"name = 'ALPHA'", nullptr},
    {"name <> 'alpha'", nullptr},
    {"name < 'c'", nullptr},
    {"name >= 'Beta'", nullptr},
    {"name LIKE 'a%'", nullptr},
    {"name LIKE '%a_'", nullptr},
    {"name LIKE '_e%'", nullptr},
    {"name LIKE '50!%%' ESCAPE '!'", nullptr},
    {"name NOT LIKE 'a%'", "(name NOT LIKE 'a%' OR name IS NULL)"},
    {"id BETWEEN 2 AND 4", nullptr},
    {"id NOT BETWEEN 2 AND 4", nullptr},
    {"price BETWEEN '1' AND '20'", "price BETWEEN 1 AND 20"},
    {"name BETWEEN 'b' AND 'd'", nullptr},
    {"d = {d '2007-01-31'}", "d = '2007-01-31'"},
    {"d < {d '2007-03-01'}", "d < '2007-03-01'"},
    {"d BETWEEN {d '2007-01-01'} AND {d '2007-12-31'}", "d BETWEEN '2007-01-01' AND '2007-12-31'"},
    {"d > '2007-03-01'", nullptr},
    {"name IS NULL", nullptr},
    {"price IS NOT NULL", nullptr},
    {"id = 1 OR id = 5", nullptr},
    {"id > 1 AND price < 20", nullptr},
    {"(id = 1 OR id = 2) AND name IS NOT NULL", nullptr},
    // NOT is two-valued: the negation of a comparison with a null holds.
    {"NOT id = 3", "NOT coalesce(id = 3, 0)"},
    {"NOT (price > 10.5 OR name = 'alpha')", "NOT coalesce(price > 10.5 OR name = 'alpha', 0)"},
    {"NOT name LIKE 'a%' AND NOT id BETWEEN 2 AND 4",
     "NOT coalesce(name LIKE 'a%', 0) AND NOT coalesce(id BETWEEN 2 AND 4, 0)"},
    {"NOT NOT id < 3", "coalesce(id < 3, 0)"},
    {"id = 1 OR price > 5 AND name LIKE '%a'", nullptr},
    {"big > 5000000000", nullptr},
    {"big < 5000000000", nullptr},
    {"big <> 7", nullptr},
    {"f < 1", nullptr},
    {"f >= 2.25", nullptr},
    {"memo = 'HELLO'", nullptr},
    {"memo > 'b'", nullptr},
    {"flag = TRUE", "flag = 1"},
    {"flag", "flag <> 0"},
    {"price + 1 > 11", nullptr},
    {"price * 2 < 10", nullptr},
    {"price / 2 > 5", nullptr},
    {"price - id > 0", nullptr},
    {"price + 1 > -100", nullptr},
    {"UCASE(name) = 'ALPHA'", "upper(name) = 'ALPHA'"},
    {"LCASE(name) = 'beta'", "lower(name) = 'beta'"},
    {"UPPER(name) = 'GAMMA'", "upper(name) = 'GAMMA'"},
    {"LENGTH(name) = 5", "length(name) = 5"},
    {"CHAR_LENGTH(name) > 4", "length(name) > 4"},
    {"LOCATE('l', name) = 2", "instr(name, 'l') = 2"},
    {"POSITION('a' IN name) = 1", "instr(name, 'a') = 1"},
    {"SUBSTRING(name, 2, 3) = 'lph'", "substr(name, 2, 3) = 'lph' COLLATE NOCASE"},
    {"SUBSTRING(name FROM 2) = 'eta'", "substr(name, 2) = 'eta' COLLATE NOCASE"},
    {"LEFT(name, 2) = 'al'", "substr(name, 1, 2) = 'al' COLLATE NOCASE"},
    {"CONCAT(name, 'x') = 'alphax'", "name || 'x' = 'alphax' COLLATE NOCASE"},
    {"REPLACE(name, 'a', 'o') = 'olpho'", "replace(name, 'a', 'o') = 'olpho' COLLATE NOCASE"},
    {"ABS(price) > 10", "abs(price) > 10"},
    {"ROUND(price, 0) = 11", "round(price, 0) = 11"},
    {"MOD(id, 2) = 0", "id % 2 = 0"},
    {"POWER(id, 2) = 9", "id * id = 9"},
    {"FLOOR(price) = 10", "CAST(price AS INTEGER) = 10 AND price >= 0"},
    {"MONTH(d) = 1", "CAST(strftime('%m', d) AS INTEGER) = 1"},
    {"YEAR(d) = 2007", "CAST(strftime('%Y', d) AS INTEGER) = 2007"},
    {"DAYOFMONTH(d) = 31", "CAST(strftime('%d', d) AS INTEGER) = 31"},
    {"DAYOFWEEK(d) = 4", "CAST(strftime('%w', d) AS INTEGER) + 1 = 4"},
    {"DAYOFYEAR(d) > 100", "CAST(strftime('%j', d) AS INTEGER) > 100"},
};

// Loads the fixture's rows into an sqlite table and requires both engines to select the same ids
// for every condition in the table above. A new kind of predicate is covered by adding a line
// there.
TEST(FileInterpreter, PredicatesAgreeWithSqlite)
{
    Fixture aFixture;
    quortest::SqliteOracle aOracle;
    aOracle.exec(
        "CREATE TABLE t (id INTEGER, name TEXT COLLATE NOCASE, price REAL, d TEXT, big INTEGER, "
        "f REAL, memo TEXT COLLATE NOCASE, flag INTEGER)");
    // The type codes in the fixture's column order; sqliteValue uses them to choose the literal
    // form, so a new column needs an entry here and in the CREATE TABLE above.
    const sal_Int32 aTypes[] = {4, 12, 8, 91, -5, 6, -1, -7};
    for (const auto& rValues : aFixture.aRows)
    {
        std::string aInsert = "INSERT INTO t VALUES (";
        for (size_t i = 0; i < rValues.size(); ++i)
            aInsert += (i ? ", " : "") + sqliteValue(rValues[i], aTypes[i]);
        aOracle.exec(aInsert + ")");
    }
    for (const OracleCase& c : aOracleCases)
    {
        std::vector<int> aExpected;
        // The ORDER BY matters because the vectors are compared element by element. Dereferencing
        // the first field is fine since id is the one column without nulls.
        for (const auto& rRow : aOracle.query(std::string("SELECT id FROM t WHERE ") +
                                              (c.pSqlite ? c.pSqlite : c.pOurs) + " ORDER BY id"))
            aExpected.push_back(std::stoi(*rRow[0]));
        EXPECT_EQ(aFixture.select(c.pOurs), aExpected) << c.pOurs;
    }
}

// Checks that supplied values reach the right markers. Named and unnamed markers share one
// numbering: in "price BETWEEN ? AND :high" the name takes slot 2, giving the range 5 to 15, which
// holds 10.5 and 11.5 and so rows 1 and 5. The last case supplies nothing; the marker reads as
// null, and a comparison with null is false for every row.
TEST(FileInterpreter, Parameters)
{
    Fixture aFixture;
    struct
    {
        const char* pWhere;
        std::vector<ORowSetValue> aParams;
        std::vector<int> aIds;
    } const aCases[] = {
        {"id = ?", {ORowSetValue(sal_Int32(3))}, {3}},
        {"name LIKE ?", {ORowSetValue(u"%a")}, {1, 2, 3, 6, 7}},
        {"price BETWEEN ? AND :high", {ORowSetValue(5.0), ORowSetValue(15.0)}, {1, 5}},
        {"id = ? OR id = ?", {ORowSetValue(sal_Int32(1)), ORowSetValue(sal_Int32(7))}, {1, 7}},
        {"id = ?", {}, {}},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(aFixture.select(c.pWhere, c.aParams), c.aIds) << c.pWhere;
}

TEST(FileInterpreter, ArithmeticEdges)
{
    Fixture aFixture;
    // A zero divisor gives infinities, no error; NULL stays NULL in arithmetic.
    EXPECT_EQ(aFixture.select("id / 0 > 1000"), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    // Row 3 is missing because its null price stays null after the multiplication and then fails
    // the comparison. Row 6 is present: -2.5 times 0 is negative zero, which equals 0.
    EXPECT_EQ(aFixture.select("price * 0 = 0"), (std::vector<int>{1, 2, 4, 5, 6, 7}));
    // Signed literals must compile as a single operand on the right of a comparison. No id is -1,
    // so the one match comes from +2.
    EXPECT_EQ(aFixture.select("id = -1 OR id = +2"), (std::vector<int>{2}));
}

// Looks at the code itself rather than at its results: order, operand positions, the OR flag,
// parameter numbers and the split of the select list.
TEST(FileInterpreter, CompiledCode)
{
    Fixture aFixture;
    auto pTree = aFixture.parse("SELECT * FROM t WHERE id = 1 OR name LIKE 'x%' ESCAPE '!'");
    OSQLAnalyzer aAnalyzer(nullptr);
    aAnalyzer.setOrigColumns(aFixture.xColumns);
    aAnalyzer.start(pTree.get());
    const OCodeList& rCode = aAnalyzer.getCompiler()->m_aCodeList;
    // Postfix order gives id, 1, =, name, 'x%', LIKE, OR. The escape character is no operand of
    // its own but is stored in the LIKE operator, so there are seven entries and not eight. The
    // check is an ASSERT because the lines after it index the list.
    ASSERT_EQ(rCode.size(), 7u);
    EXPECT_EQ(dynamic_cast<OOperandAttr*>(rCode[0])->getRowPos(), 1);
    EXPECT_DOUBLE_EQ(dynamic_cast<OOperandConst*>(rCode[1])->getValue().getDouble(), 1.0);
    EXPECT_EQ(dynamic_cast<OOp_COMPARE*>(rCode[2])->getPredicateType(), SQLFilterOperator::EQUAL);
    EXPECT_EQ(dynamic_cast<OOperandAttr*>(rCode[3])->getRowPos(), 2);
    EXPECT_EQ(str(dynamic_cast<OOperandConst*>(rCode[4])->getValue().getString()), "x%");
    EXPECT_EQ(dynamic_cast<OOp_LIKE*>(rCode[5])->getEscape(), u'!');
    EXPECT_TRUE(dynamic_cast<OOp_OR*>(rCode[6]));
    EXPECT_TRUE(aAnalyzer.getCompiler()->hasORCondition());
    EXPECT_TRUE(aAnalyzer.hasRestriction());

    struct
    {
        const char* pWhere;
        // NOT BETWEEN means "below or above", yet it must not set the flag, which reports an OR
        // written in the condition. Parentheses around an OR must not hide it.
        bool bOr;
    } const aFlags[] = {{"id NOT BETWEEN 1 AND 2", false},
                        {"id = 1 AND id = 2", false},
                        {"(id = 1 OR id = 2)", true}};
    for (const auto& c : aFlags)
    {
        auto p = aFixture.parse(std::string("SELECT * FROM t WHERE ") + c.pWhere);
        OSQLAnalyzer a(nullptr);
        a.setOrigColumns(aFixture.xColumns);
        a.start(p.get());
        EXPECT_EQ(a.getCompiler()->hasORCondition(), c.bOr) << c.pWhere;
    }

    // Parameters are numbered left to right; the escape date is one day-number constant.
    auto pParams =
        aFixture.parse("SELECT * FROM t WHERE id = ? AND name = ? OR d = {d '2007-01-31'}");
    OSQLAnalyzer aParams(nullptr);
    aParams.setOrigColumns(aFixture.xColumns);
    aParams.start(pParams.get());
    // Collects parameter positions in code order, which for postfix code is the order in the
    // statement. The last constant wins for pDate, and here the date is the only one, as the other
    // two comparisons use markers.
    std::vector<int> aPositions;
    const OOperandConst* pDate = nullptr;
    for (OCode* pCode : aParams.getCompiler()->m_aCodeList)
    {
        if (auto* pParam = dynamic_cast<OOperandParam*>(pCode))
            aPositions.push_back(pParam->getRowPos());
        if (auto* pConst = dynamic_cast<OOperandConst*>(pCode))
            pDate = pConst;
    }
    EXPECT_EQ(aPositions, (std::vector<int>{1, 2}));
    ASSERT_TRUE(pDate);
    // The constant keeps the text type although its value is a number, so the operand's type code
    // and the kind of the stored value can differ.
    EXPECT_EQ(pDate->getDBType(), 12);
    // Worked through: 2 days lead to 1900-01-01, the 107 years up to the end of 2006 have 39081
    // days including 26 leap days, and 30 more reach January 31, together 39113.
    EXPECT_DOUBLE_EQ(pDate->getValue().getDouble(), 39113.0); // days from 1899-12-30

    // No WHERE clause: no code, every row passes.
    auto pAll = aFixture.parse("SELECT COUNT(*) FROM t");
    OSQLAnalyzer aAll(nullptr);
    aAll.setOrigColumns(aFixture.xColumns);
    aAll.start(pAll.get());
    EXPECT_FALSE(aAll.hasRestriction());
    EXPECT_FALSE(aAll.hasFunctions());
    // No row has been bound at this point; without code there is nothing that would read one.
    EXPECT_TRUE(aAll.evaluateRestriction());
    // COUNT(*) still takes an entry in the list of selection evaluations, even though hasFunctions
    // reports false for it.
    EXPECT_EQ(aAll.getSelectionEvaluations().size(), 1u);

    auto pMixed = aFixture.parse("SELECT UPPER(name), id FROM t");
    OSQLAnalyzer aMixed(nullptr);
    aMixed.setOrigColumns(aFixture.xColumns);
    aMixed.start(pMixed.get());
    // There is one entry for each select-list item, in order. UPPER(name) has something to
    // evaluate and its first member is set, while the plain column id leaves it empty. One
    // computed item is enough for hasFunctions.
    ASSERT_EQ(aMixed.getSelectionEvaluations().size(), 2u);
    EXPECT_TRUE(aMixed.getSelectionEvaluations()[0].first.is());
    EXPECT_FALSE(aMixed.getSelectionEvaluations()[1].first.is());
    EXPECT_TRUE(aMixed.hasFunctions());
}

// Obtains the expected message by raising the error with the same resource id, so the cases hold
// ids and stay valid when the wording of a message changes. The empty text at the end would be
// returned only if nothing was thrown.
std::string errorOf(sal_uInt16 nResId)
{
    try
    {
        throwInterpreterError(nullptr, nResId);
    }
    catch (const qdbc::SQLException& e)
    {
        return str(e.Message);
    }
    return {};
}

// Statements that parse but must be refused by start. Where pColumn is set, the message has to
// contain that text and nResId is not compared; otherwise the whole message must equal the one for
// nResId.
TEST(FileInterpreter, CompileErrors)
{
    Fixture aFixture;
    struct
    {
        const char* pSql;
        sal_uInt16 nResId; // 1212: the column-not-found text naming pColumn
        const char* pColumn;
    } const aCases[] = {
        {"SELECT * FROM t WHERE 5 = id", 1205, nullptr},
        {"SELECT * FROM t WHERE NOT 5 = id", 1205, nullptr},
        {"SELECT * FROM t WHERE d = {fn CURDATE()} AND id = {d '2007-01-01'} AND id IN (1)", 1205,
         nullptr},
        {"SELECT * FROM t WHERE name LIKE id", 1208, nullptr},
        {"SELECT * FROM t WHERE name LIKE 'x' ESCAPE id", 1208, nullptr},
        {"SELECT * FROM t WHERE nosuch = 1", 1212, "nosuch"},
        {"SELECT * FROM t WHERE t.other = 1", 1212, "other"},
        {"SELECT SUM(id) FROM t", 1550, nullptr},
        {"SELECT id, MAX(id) FROM t", 1550, nullptr},
        {"SELECT * FROM t WHERE id BETWEEN price AND price", 1551, nullptr},
        {"SELECT * FROM t WHERE myfunc(id) = 1", 1558, nullptr},
        {"SELECT * FROM t WHERE EVERY(id) = 1", 1205, nullptr},
        // Select-list items: COUNT(*) only alone, no parameter markers (nothing binds them).
        {"SELECT id, COUNT(*) FROM t", 1550, nullptr},
        {"SELECT COUNT(*), id FROM t", 1550, nullptr},
        {"SELECT {fn CONCAT(name, ?)} FROM t", 1565, "CONCAT(name, ?)"},
        {"SELECT ? FROM t", 1565, "item ? is not supported"},
        {"SELECT UPPER(nosuch) FROM t", 1212, "nosuch"},
        {"SELECT -price FROM t", 1565, "item -price is not supported"},
    };
    for (const auto& c : aCases)
    {
        auto pTree = aFixture.parse(c.pSql);
        // A syntax error would be a mistake in the case itself, since the refusal has to come from
        // the compiler and not from the parser.
        ASSERT_TRUE(pTree);
        OSQLAnalyzer aAnalyzer(nullptr);
        aAnalyzer.setOrigColumns(aFixture.xColumns);
        try
        {
            aAnalyzer.start(pTree.get());
            // Reached only when start returns normally. The macro records a failure and does not
            // throw, so the handler below is not entered.
            ADD_FAILURE() << c.pSql << " compiled";
        }
        catch (const qdbc::SQLException& e)
        {
            if (c.pColumn)
                EXPECT_NE(str(e.Message).find(c.pColumn), std::string::npos)
                    << c.pSql << ": " << str(e.Message);
            else
                EXPECT_EQ(str(e.Message), errorOf(c.nResId)) << c.pSql;
        }
    }
}

// Expected function results: null, a text, a number (infinities included) or NaN.
struct Expect
{
    // NaN needs a kind of its own: it is unequal to everything, itself included, so no comparison
    // with an expected number could succeed. Infinities remain numbers and are told apart when
    // checked.
    enum Kind
    {
        Null,
        Text,
        Number,
        NotANumber
    } eKind;
    std::string aText;
    double fNumber;
};
Expect N()
{
    return {Expect::Null, {}, 0};
}
Expect S(const char* p)
{
    return {Expect::Text, p, 0};
}
Expect D(double f)
{
    return {Expect::Number, {}, f};
}
Expect NaN()
{
    return {Expect::NotANumber, {}, 0};
}
// Expected for results such as EXP(1000), and negated for LN(0).
constexpr double INF = std::numeric_limits<double>::infinity();

// Evaluates each expression as a select-list item over the first fixture row, so name is 'alpha',
// price is 10.5 and d is 2007-01-31, a Wednesday, which is why DAYOFWEEK(d) gives 4 when Sunday is
// 1.
TEST(FileInterpreter, ScalarFunctions)
{
    Fixture aFixture;
    // Some results need working out. SUBSTRING('abc', 0, 2) covers positions 0 and 1, and only
    // position 1 exists, so it gives 'a'. REPLACE does not search its own output, and matches do
    // not overlap: 'abababa' without its two 'aba' leaves the b between them. 2007-01-07 is a
    // Sunday, so it opens week 2 by default but still belongs to week 1 with second argument 0. A
    // null second argument is ignored by POWER, LOG, ROUND and REPEAT, while MOD returns null.
    const std::pair<const char*, Expect> aCases[] = {
        {"LOCATE('b', 'abc')", D(2)},
        {"LOCATE('b', 'abcb', 2)", D(4)},
        {"LOCATE('x', 'abc')", D(0)},
        {"LOCATE('a', 'abc', 99)", D(0)},
        {"LOCATE('a', NULL)", N()},
        {"SUBSTRING('abcdef', 2, 3)", S("bcd")},
        {"SUBSTRING('abcdef', 3)", S("cdef")},
        {"SUBSTRING('abcdef' FROM 2 FOR 3)", S("bcd")},
        {"SUBSTRING('abc', -1)", N()},
        {"SUBSTRING('abc', 0, 2)", S("a")},
        {"SUBSTRING('abc', 5)", S("")},
        {"SUBSTRING('abc', 2, -1)", N()},
        {"LEFT('abc', 5)", S("abc")},
        {"LEFT('abc', -1)", N()},
        {"RIGHT('abc', 2)", S("bc")},
        {"RIGHT('abc', 3)", S("abc")},
        {"RIGHT('abc', 5)", S("abc")},
        {"LEFT('abc')", N()},
        {"REPLACE('aaa', 'a', 'aa')", S("aaaaaa")},
        {"REPLACE('abc', '', 'x')", S("abc")},
        {"INSERT('abcdef', 0, 2, 'X')", S("Xcdef")},
        {"INSERT('abc', 9, 1, 'X')", S("abcX")},
        {"CONCAT('a', NULL)", N()},
        {"CONCAT('a', 'b', 'c')", S("abc")},
        {"CHAR(65, NULL, 66)", S("AB")},
        {"CHAR(67)", S("C")},
        {"REPEAT('ab', NULL)", S("ab")},
        {"REPEAT('ab', 3)", S("ababab")},
        {"REPEAT('ab', 100000000)", N()},
        {"SPACE(3)", S("   ")},
        {"SPACE(-2)", S("")},
        {"SPACE(100000000)", N()},
        // Results over 1 Mi code units are NULL, known before anything is built.
        {"REPEAT('', 2147483647)", S("")},
        {"SPACE(2147483647)", N()},
        {"LENGTH(SPACE(1048576))", D(1048576)},
        {"CONCAT(SPACE(1048576), 'x')", N()},
        {"LENGTH(CONCAT(SPACE(1048575), 'x'))", D(1048576)},
        {"INSERT(SPACE(1048576), 1, 0, 'x')", N()},
        {"LENGTH(INSERT(SPACE(1048576), 1, 1, 'x'))", D(1048576)},
        {"REPLACE(SPACE(600000), ' ', '  ')", N()},
        {"LENGTH(REPLACE(SPACE(524288), ' ', '  '))", D(1048576)},
        // A long search text in a long text: found in linear time.
        {"LOCATE(CONCAT(SPACE(300000), 'x'), CONCAT(SPACE(600000), 'x'))", D(300001)},
        {"LOCATE(CONCAT(SPACE(300000), 'y'), CONCAT(SPACE(600000), 'x'))", D(0)},
        {"LOCATE('abab', 'abacababab', 3)", D(5)},
        {"REPLACE('abababa', 'aba', 'X')", S("XbX")},
        {"REPEAT('abc', 4)", S("abcabcabcabc")},
        {"LENGTH(REPEAT('ab', 524288))", D(1048576)},
        {"REPEAT('ab', 524289)", N()},
        {"name || '!'", S("alpha!")},
        {"name || NULL", N()},
        {"'lit'", S("lit")},
        {"42", D(42)},
        {"UCASE('abc')", S("ABC")},
        {"LOWER('ABC')", S("abc")},
        {"LTRIM('  a ')", S("a ")},
        {"RTRIM('  a ')", S("  a")},
        {"ASCII('A')", D(65)},
        {"ASCII('')", D(0)},
        {"CHAR_LENGTH('abcd')", D(4)},
        {"LENGTH(name)", D(5)},
        {"POWER(2, NULL)", D(2)},
        {"POWER(2, 10)", D(1024)},
        {"POWER(-8, 0.5)", NaN()},
        {"MOD(2, NULL)", N()},
        {"MOD(7, 3)", D(1)},
        {"MOD(1, 0)", NaN()},
        {"LN(-1)", N()},
        {"LN(0)", D(-INF)},
        {"LOG10(100)", D(2)},
        {"LOG10(-100)", N()},
        {"LOG10(0)", D(-INF)},
        {"LOG(8, 2)", D(3)},
        {"LOG(8, 1)", D(INF)},
        {"LOG(-1)", N()},
        {"LOG(0)", D(-INF)},
        {"LOG(NULL)", N()},
        {"LOG(8, NULL)", D(2.0794415416798357)},
        {"SQRT(-1)", N()},
        {"SQRT(16)", D(4)},
        {"ACOS(2)", NaN()},
        {"ASIN(-2)", NaN()},
        {"EXP(1000)", D(INF)},
        {"MOD(-7, 3)", D(-1)},
        {"ROUND(2.5)", D(3)},
        {"ROUND(2.5, 0)", D(3)},
        {"ROUND(-2.5)", D(-3)},
        {"ROUND(2.675, 2)", D(2.68)},
        {"ROUND(1234.5, -2)", D(1200)},
        {"ROUND(2.5, NULL)", D(3)},
        {"ROUND()", N()},
        {"ROUND(1, 2, 3)", N()},
        {"ROUND(NULL)", N()},
        {"ATAN2(1, NULL)", D(1)},
        {"DEGREES(PI())", D(180)},
        {"PI()", D(3.141592653589793)},
        {"PI(1)", D(3.141592653589793)},
        {"SIGN(-4)", D(-1)},
        {"ABS(price)", D(10.5)},
        {"DAYOFWEEK({d '2007-01-28'})", D(1)},
        {"DAYOFWEEK(d)", D(4)},
        {"DAYNAME({d '2007-01-28'})", S("Sunday")},
        {"QUARTER({d '2007-11-05'})", D(4)},
        {"MONTHNAME({d '2007-11-05'})", S("November")},
        {"DAYOFYEAR({d '2007-12-31'})", D(365)},
        {"DAYOFYEAR({d '2008-12-31'})", D(366)},
        {"WEEK({d '2007-01-01'})", D(1)},
        {"WEEK({d '2007-01-07'})", D(2)},
        {"WEEK({d '2007-01-07'}, 0)", D(1)},
        {"WEEK({d '2005-01-01'}, 0)", D(53)},
        {"WEEK(NULL)", N()},
        {"MONTH(d)", D(1)},
        {"YEAR(d)", D(2007)},
        {"HOUR({ts '2007-01-01 13:14:15'})", D(13)},
        {"MINUTE({t '13:14:15'})", D(14)},
        {"SECOND({t '13:14:15'})", D(15)},
        {"CURDATE(1)", N()},
        {"NOW(1)", N()},
    };
    for (const auto& [pExpr, rExpect] : aCases)
    {
        // Each call parses and compiles afresh, so no case depends on the ones before it. If
        // parsing or compiling fails, the result is null and the failure has already been
        // recorded.
        ORowSetValue aValue = aFixture.function(pExpr);
        switch (rExpect.eKind)
        {
        case Expect::Null:
            EXPECT_TRUE(aValue.isNull()) << pExpr << " gave " << str(aValue.getString());
            break;
        case Expect::Text:
            // Tested separately from the text, because an expected empty text, as for SPACE(-2),
            // must not be satisfied by a null.
            EXPECT_FALSE(aValue.isNull()) << pExpr;
            EXPECT_EQ(str(aValue.getString()), rExpect.aText) << pExpr;
            break;
        case Expect::Number:
            EXPECT_FALSE(aValue.isNull()) << pExpr;
            // Infinities are compared for equality, since the difference of two equal infinities
            // is NaN and a tolerance is meaningless there. Finite results get a small tolerance
            // for rounding, as in DEGREES(PI()).
            if (std::isinf(rExpect.fNumber))
                EXPECT_EQ(aValue.getDouble(), rExpect.fNumber) << pExpr;
            else
                EXPECT_NEAR(aValue.getDouble(), rExpect.fNumber, 1e-9) << pExpr;
            break;
        case Expect::NotANumber:
            EXPECT_FALSE(aValue.isNull()) << pExpr;
            EXPECT_TRUE(std::isnan(aValue.getDouble())) << pExpr << " gave " << aValue.getDouble();
            break;
        }
    }
    // The value changes from day to day, so only its presence and its DATE type are checked.
    ORowSetValue aToday = aFixture.function("CURDATE()");
    EXPECT_FALSE(aToday.isNull());
    EXPECT_EQ(aToday.getTypeKind(), 91);
}

// Calls the operators directly on operands, without parser, compiler or stack, which allows type
// combinations and values that are awkward to reach through a statement.
TEST(FileInterpreter, OperatorsOnValues)
{
    // Null on either side is false for every comparison kind; NOT LIKE with a null is true.
    class Value : public OOperandResult
    {
    public:
        // Sets the type code independently of the kind of the stored value, for example a double
        // of 1.0 presented as an INTEGER operand.
        Value(const ORowSetValue& r, sal_Int32 nType) : OOperandResult(r, nType) {}
    };
    const Value aNull(NUL, 4), aOne(ORowSetValue(1.0), 4), aText(ORowSetValue(u"abc"), 12);
    // Kinds 1 to 6 run from EQUAL to GREATER_EQUAL. Even NOT_EQUAL is false with a null, which is
    // why it cannot be computed as the plain negation of EQUAL. The two LIKE kinds have operator
    // classes of their own.
    for (sal_Int32 nKind = 1; nKind <= 6; ++nKind)
    {
        OOp_COMPARE aCompare(nKind);
        EXPECT_FALSE(aCompare.operate(&aNull, &aOne)) << nKind;
        EXPECT_FALSE(aCompare.operate(&aOne, &aNull)) << nKind;
    }
    EXPECT_FALSE(OOp_LIKE(0).operate(&aNull, &aText));
    EXPECT_TRUE(OOp_NOTLIKE(0).operate(&aNull, &aText));
    const Value aUpper(ORowSetValue(u"ABC"), 12), aLong(ORowSetValue(u"ABC"), -1);
    // Texts are equal regardless of case, and the next line shows the same when a LONGVARCHAR
    // meets a VARCHAR.
    EXPECT_TRUE(OOp_COMPARE(1).operate(&aText, &aUpper));
    EXPECT_TRUE(OOp_COMPARE(1).operate(&aLong, &aText));
    // FLOAT and BIGINT honour the operator.
    const Value aF1(ORowSetValue(1.0f), 6), aF2(ORowSetValue(2.0f), 6);
    EXPECT_TRUE(OOp_COMPARE(3).operate(&aF1, &aF2));
    EXPECT_FALSE(OOp_COMPARE(4).operate(&aF1, &aF2));
    // The values are 2^53 + 1 and 2^53. As doubles both become 2^53, so "greater" and "not equal"
    // hold only if BIGINT operands are compared as 64-bit integers.
    const Value aB1(ORowSetValue(sal_Int64(9007199254740993)), -5),
        aB2(ORowSetValue(sal_Int64(9007199254740992)), -5);
    EXPECT_TRUE(OOp_COMPARE(4).operate(&aB1, &aB2));
    EXPECT_TRUE(OOp_COMPARE(2).operate(&aB1, &aB2));

    // Results are temporaries, constants and stop operands are not.
    OOperandResultBOOL aBool(true);
    // These live in automatic storage and must not be passed to releaseIfTemporary, which would
    // free them because they report themselves as temporary.
    OOperandResultNUM aNum(2.0);
    OStopOperand aStop;
    EXPECT_TRUE(isTemporaryResult(&aBool));
    EXPECT_TRUE(isTemporaryResult(&aNum));
    // The code list owns the stop marker and reuses it for every row, so popping it must not free
    // it.
    EXPECT_FALSE(isTemporaryResult(&aStop));
    EXPECT_TRUE(isStopOperand(&aStop));
    // The marker is an operand as well, so code that collects arguments has to test for the stop
    // before it takes an entry as a value.
    EXPECT_TRUE(isOperand(&aStop));
    // Each result class fixes its own type code, BIT for truth values and DOUBLE for numbers, so a
    // later comparison can choose how to treat the result.
    EXPECT_EQ(aBool.getDBType(), -7);
    EXPECT_EQ(aNum.getDBType(), 8);
}

} // namespace
