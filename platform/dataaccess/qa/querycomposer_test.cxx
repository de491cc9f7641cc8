// The query composer without a database: statements composed from a command, a filter, a
// HAVING clause and an order, criteria built from column values, and the structured filter.
#include <dataaccess/querycomposer.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/SQLException.hxx>
#include <com/tav/quor/util/Date.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace querycomposertest
{

namespace orv = com::tav::quor::orv;
namespace qdbc = com::tav::quor::qdbc;
namespace DataType = com::tav::quor::qdbc::DataType;
using dataaccess::FilterOperator;
using dataaccess::OSingleSelectQueryComposer;

// The C string is copied into the std::string before the temporary UTF-8 string dies at the end of
// the statement. Results are compared as std::string so that a failed check prints both sides as
// text.
std::string utf8(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}
// Takes pointer and length together, so an empty string needs no case of its own: the length 0
// gives an empty OUString.
rtl::OUString ou(const std::string& s)
{
    return rtl::OUString(s.data(), sal_Int32(s.size()), RTL_TEXTENCODING_UTF8);
}

// A composer made with an empty argument, so it has no connection and works on the text alone. A
// statement that cannot be read makes setQuery throw here, before the caller has a composer.
rtl::Reference<OSingleSelectQueryComposer> composer(const std::string& query)
{
    rtl::Reference<OSingleSelectQueryComposer> x = new OSingleSelectQueryComposer({});
    x->setQuery(ou(query));
    return x;
}

TEST(QueryComposer, ComposesFilterHavingAndOrderWithTheStatementsOwn)
{
    struct Case
    {
        const char* query;
        const char* filter;
        const char* having;
        const char* order;
        const char* composed;
    };
    // Where the statement has a condition of its own, both conditions are put in parentheses.
    // Without them "b > 2 AND a = 1 OR a = 3" would let through rows with a = 3 whatever their b.
    // A single condition stays as written. An order that is set replaces the statement's ORDER BY,
    // an empty one keeps it.
    const Case cases[] = {
        {"SELECT * FROM t", "", "", "", "SELECT * FROM t"},
        {"SELECT * FROM t", "a = 1", "", "", "SELECT * FROM t WHERE a = 1"},
        {"SELECT a FROM t WHERE b > 2", "a = 1 OR a = 3", "", "",
         "SELECT a FROM t WHERE ( b > 2 ) AND ( a = 1 OR a = 3 )"},
        {"SELECT a FROM t ORDER BY a", "", "", "\"b\" DESC", "SELECT a FROM t ORDER BY \"b\" DESC"},
        {"SELECT a FROM t ORDER BY a DESC", "", "", "", "SELECT a FROM t ORDER BY a DESC"},
        {"SELECT a, COUNT(*) FROM t GROUP BY a", "", "COUNT(*) > 1", "",
         "SELECT a, COUNT(*) FROM t GROUP BY a HAVING COUNT(*) > 1"},
        {"SELECT DISTINCT a FROM t WHERE a LIKE 'x%'", "a <> 'y'", "", "a",
         "SELECT DISTINCT a FROM t WHERE ( a LIKE 'x%' ) AND ( a <> 'y' ) ORDER BY a"},
    };
    for (const Case& c : cases)
    {
        // A new composer for each case, since filter, HAVING clause and order stay set until they
        // are replaced.
        auto x = composer(c.query);
        x->setFilter(ou(c.filter));
        x->setHavingClause(ou(c.having));
        x->setOrder(ou(c.order));
        EXPECT_EQ(utf8(x->getComposedQuery()), c.composed) << c.query;
        // Composing must not write the additions back into the query: setting another filter later
        // has to start from the statement as it was given.
        EXPECT_EQ(utf8(x->getQuery()), c.query);
    }
}

// Without its own condition a statement keeps its columns, tables, grouping and order, and the
// additional filter; parameters in the condition go with it.
TEST(QueryComposer, WithoutItsOwnConditionAStatementKeepsTheRest)
{
    struct Case
    {
        const char* query;
        const char* filter;
        const char* composed;
    };
    // Only the WHERE condition goes: the third case keeps "HAVING COUNT(*) > 1" although that is a
    // condition too. The additional filter then stands alone and so needs no parentheses.
    const Case cases[] = {
        {"SELECT * FROM t WHERE a = ?", "0=1", "SELECT * FROM t WHERE 0=1"},
        {"SELECT a FROM t WHERE b = :b ORDER BY a", "", "SELECT a FROM t ORDER BY a"},
        {"SELECT a, COUNT(*) FROM t WHERE b > 2 GROUP BY a HAVING COUNT(*) > 1", "a = 1",
         "SELECT a, COUNT(*) FROM t WHERE a = 1 GROUP BY a HAVING COUNT(*) > 1"},
        {"SELECT a FROM t", "", "SELECT a FROM t"},
    };
    for (const Case& c : cases)
    {
        auto x = composer(c.query);
        x->setFilter(ou(c.filter));
        EXPECT_EQ(utf8(x->composeWithoutOwnCondition()), c.composed) << c.query;
        // The result is parsed a second time by another composer. That shows it is still a
        // statement that can be read, and that "?" and ":b" left with the condition, so it asks
        // for no values.
        auto y = composer(utf8(x->composeWithoutOwnCondition()));
        EXPECT_TRUE(y->getParameterNames().empty()) << c.query;
    }
}

TEST(QueryComposer, FilterSwitchedOffLeavesOnlyTheStatementsOwnCriteria)
{
    auto x = composer("SELECT * FROM t WHERE b = 2");
    x->setFilter(u"a = 1");
    x->setOrder(u"a");
    // The argument false leaves out the additional filter "a = 1" and nothing else: the order set
    // beside it is still added.
    EXPECT_EQ(utf8(x->composeWith(false)), "SELECT * FROM t WHERE b = 2 ORDER BY a");
}

TEST(QueryComposer, UnreadableInputIsRefusedAndChangesNothing)
{
    auto x = composer("SELECT * FROM t");
    x->setFilter(u"a = 1");
    // Each text fails in another way: an operand is missing, a second statement follows, a
    // parenthesis stays open, and a clause follows that is no part of a condition. The last two
    // begin with a condition that could be read, so the whole text has to be parsed.
    const char* badFilters[] = {"a = ", "a = 1; DROP TABLE t", "((a = 1)", "a = 1 ORDER BY b"};
    for (const char* bad : badFilters)
    {
        try
        {
            x->setFilter(ou(bad));
            ADD_FAILURE() << "accepted " << bad;
        }
        catch (const qdbc::SQLException& e)
        {
            // 42000 is the standard state for a syntax error or access violation.
            EXPECT_EQ(utf8(e.SQLState), "42000") << bad;
        }
        // The filter set before survives, which holds only if a new text is parsed before it takes
        // the old one's place.
        EXPECT_EQ(utf8(x->getFilter()), "a = 1");
    }
    EXPECT_THROW(x->setOrder(u"a DESC DESC"), qdbc::SQLException);
    EXPECT_THROW(x->setQuery(u"DELETE FROM t"), qdbc::SQLException);
    EXPECT_THROW(x->setQuery(u"SELEKT * FROM t"), qdbc::SQLException);
    // After four refused filters, one refused order and two refused statements the composed text
    // is still made of the first query and the first filter, with no ORDER BY.
    EXPECT_EQ(utf8(x->getComposedQuery()), "SELECT * FROM t WHERE a = 1");
}

TEST(QueryComposer, CriteriaFromColumnValuesAreLiteralsOfTheColumnsType)
{
    auto x = composer("SELECT * FROM t");
    // The apostrophe in the value has to be doubled in the literal, or it would end the string
    // early.
    dataaccess::ColumnValue name{u"name", DataType::VARCHAR, orv::Any(rtl::OUString(u"O'Brien"))};
    // The flag chooses how the criterion joins what is there: true joins with AND, false with OR.
    x->appendFilterByColumn(name, true);
    dataaccess::ColumnValue n{u"n", DataType::INTEGER, orv::Any(sal_Int32(42))};
    x->appendFilterByColumn(n, true);
    // An empty Any stands for no value, so the criterion becomes IS NULL; a comparison with NULL
    // by "=" would match no row.
    dataaccess::ColumnValue gone{u"gone", DataType::DATE, orv::Any()};
    x->appendFilterByColumn(gone, false);
    // Each append wraps the filter so far and the new criterion in parentheses. Name and n give "(
    // name ) AND ( n )", and gone then gives "( ( name ) AND ( n ) ) OR ( gone )", so the criteria
    // group in the order they were added.
    EXPECT_EQ(utf8(x->getFilter()),
              "( ( \"name\" = 'O''Brien' ) AND ( \"n\" = 42 ) ) OR ( \"gone\" IS NULL )");
    // A numeric column given text that is no number compares it as text, never as SQL.
    dataaccess::ColumnValue sneaky{u"n", DataType::INTEGER, orv::Any(rtl::OUString(u"1 OR 1 = 1"))};
    // The filter is emptied first, so the next criterion stands alone and is written without
    // parentheses.
    x->setFilter(u"");
    x->appendFilterByColumn(sneaky, true);
    EXPECT_EQ(utf8(x->getFilter()), "\"n\" = '1 OR 1 = 1'");

    // The column's type decides the form and not the type of the value: the number 7 is quoted for
    // a VARCHAR column, while the text "-1.5E3" goes unquoted for a DECIMAL one because it reads
    // as a number. Date takes day, month and year in that order, and the literal turns them round.
    const std::pair<sal_Int32, orv::Any> literals[] = {
        {DataType::DOUBLE, orv::Any(2.5)},
        {DataType::DECIMAL, orv::Any(rtl::OUString(u"-1.5E3"))},
        {DataType::DATE, orv::Any(com::tav::quor::util::Date(31, 12, 2001))},
        {DataType::VARCHAR, orv::Any(sal_Int32(7))},
    };
    const char* expected[] = {"2.5", "-1.5E3", "{d '2001-12-31'}", "'7'"};
    // Literals and expected texts are paired by index, so an entry added to one array needs its
    // partner at the same place in the other.
    for (std::size_t i = 0; i < std::size(literals); ++i)
        EXPECT_EQ(
            utf8(OSingleSelectQueryComposer::literalOf(literals[i].first, literals[i].second)),
            expected[i]);

    // Orders are appended with a comma, so the first column added sorts first. The flag true means
    // ascending.
    x->appendOrderByColumn(u"name", true);
    x->appendOrderByColumn(u"n", false);
    EXPECT_EQ(utf8(x->getOrder()), "\"name\" ASC, \"n\" DESC");
}

TEST(QueryComposer, StructuredFilterReadsAndWritesOrsOfAnds)
{
    auto x = composer("SELECT * FROM t");
    x->setFilter(u"(a = 1 AND b LIKE 'x%') OR c IS NOT NULL OR d >= 2.5");
    // The outer list holds the branches joined by OR, the inner lists the criteria joined by AND.
    // Here that gives three branches, of which the first has two criteria.
    dataaccess::StructuredFilter f = x->getStructuredFilter();
    ASSERT_EQ(f.size(), 3u);
    ASSERT_EQ(f[0].size(), 2u);
    // Values are kept as SQL text: the number has no quotes, and the text value of the next
    // criterion keeps its own.
    EXPECT_EQ(f[0][0], (dataaccess::FilterCriterion{u"a", FilterOperator::EQUAL, u"1"}));
    EXPECT_EQ(f[0][1], (dataaccess::FilterCriterion{u"b", FilterOperator::LIKE, u"'x%'"}));
    // IS NULL and IS NOT NULL have no right side, so their value is empty.
    EXPECT_EQ(f[1][0], (dataaccess::FilterCriterion{u"c", FilterOperator::NOT_SQLNULL, u""}));
    EXPECT_EQ(f[2][0], (dataaccess::FilterCriterion{u"d", FilterOperator::GREATER_EQUAL, u"2.5"}));

    // What cannot be described as criteria gives none rather than a wrong list.
    x->setFilter(u"a = 1 AND (b = 2 OR c = 3)");
    // An OR inside an AND does not fit a list of ORs over ANDs, so the result is empty. A caller
    // therefore cannot take an empty result to mean that there is no filter.
    EXPECT_TRUE(x->getStructuredFilter().empty());
    x->setFilter(u"UPPER(a) = 'X'");
    // The left side is a function call and not a column, so there is no column name to put into a
    // criterion.
    EXPECT_TRUE(x->getStructuredFilter().empty());

    x->setStructuredFilter(f);
    // Written from the criteria, column names are quoted, and only the branch with two criteria
    // gets parentheses.
    EXPECT_EQ(utf8(x->getFilter()),
              "( \"a\" = 1 AND \"b\" LIKE 'x%' ) OR \"c\" IS NOT NULL OR \"d\" >= 2.5");
    // Reading back what was written gives the same criteria, so the quotes put round the names are
    // taken off again.
    EXPECT_EQ(x->getStructuredFilter(), f);
}

// "Name/RealName/Function/AggregateFunction" of each column of the composer.
std::string describeColumns(const OSingleSelectQueryComposer& r)
{
    std::string s;
    // The reference keeps the column collection alive while the loop runs over what get() returns.
    const rtl::Reference<connectivity::OSQLColumns> xColumns = r.getColumns();
    for (const auto& x : xColumns->get())
    {
        // Declared inside the loop, so a property that cannot be extracted shows as empty or false
        // and not as the value of the column before.
        rtl::OUString aName, aRealName;
        bool bFunction = false, bAggregate = false;
        x->getPropertyValue(u"Name") >>= aName;
        x->getPropertyValue(u"RealName") >>= aRealName;
        x->getPropertyValue(u"Function") >>= bFunction;
        x->getPropertyValue(u"AggregateFunction") >>= bAggregate;
        s += (s.empty() ? "" : " ") + utf8(aName) + "/" + utf8(aRealName) + "/" +
             (bFunction ? "f" : "-") + (bAggregate ? "a" : "-");
    }
    return s;
}

TEST(QueryComposer, ColumnsSayWhatTheSelectListComputes)
{
    // Name is the alias where there is one, RealName the column without its table or else the
    // expression. "SUM(a) + 1" counts as an aggregate although the sum is only part of it, while
    // UPPER is a function but no aggregate. The name made for MAX("my col") loses the quotes, and
    // its RealName keeps them.
    const std::pair<const char*, const char*> aCases[] = {
        {"SELECT t.a AS x, b, COUNT(*) AS n, SUM(a) + 1 AS s, UPPER(b) FROM t GROUP BY t.a, b",
         "x/a/-- b/b/-- n/COUNT(*)/fa s/SUM(a) + 1/fa UPPER(b)/UPPER(b)/f-"},
        {"SELECT \"my col\" AS \"My Alias\", MAX(\"my col\") FROM t",
         "My Alias/my col/-- MAX(my col)/MAX(\"my col\")/fa"},
    };
    for (const auto& [pQuery, pColumns] : aCases)
        EXPECT_EQ(describeColumns(*composer(pQuery)), pColumns) << pQuery;
}

// Criteria on a select-list column repeat its expression: an alias is no name the WHERE or
// HAVING clause knows.
TEST(QueryComposer, CriteriaOnSelectListColumnsUseTheirExpressions)
{
    auto x = composer("SELECT COLOR AS c, COUNT(*) AS n FROM fruit GROUP BY COLOR");
    x->appendFilterByColumn({u"c", DataType::VARCHAR, orv::Any(rtl::OUString(u"red"))}, true);
    x->appendHavingClauseByColumn({u"n", DataType::INTEGER, orv::Any(sal_Int32(3))}, true);
    // The expression is put in as the select list has it, without the quotes that a plain column
    // name gets.
    EXPECT_EQ(utf8(x->getFilter()), "COLOR = 'red'");
    EXPECT_EQ(utf8(x->getHavingClause()), "COUNT(*) = 3");

    // The criteria name the columns by their aliases n and c. The aliases are replaced by COUNT(*)
    // and COLOR when the clause is written, and put back when it is read.
    const dataaccess::StructuredFilter aHaving{
        {{u"n", FilterOperator::GREATER, u"2"}},
        {{u"n", FilterOperator::LESS_EQUAL, u"9"}, {u"c", FilterOperator::NOT_EQUAL, u"'red'"}}};
    x->setStructuredHavingClause(aHaving);
    EXPECT_EQ(utf8(x->getHavingClause()), "COUNT(*) > 2 OR ( COUNT(*) <= 9 AND COLOR <> 'red' )");
    EXPECT_EQ(x->getStructuredHavingClause(), aHaving);
    EXPECT_EQ(utf8(x->getComposedQuery()),
              "SELECT COLOR AS c, COUNT(*) AS n FROM fruit WHERE COLOR = 'red' GROUP BY COLOR "
              "HAVING COUNT(*) > 2 OR ( COUNT(*) <= 9 AND COLOR <> 'red' )");
}

// Criteria read back name their column as the select list does, with the column on the left.
TEST(QueryComposer, CriteriaReadBackAreNormalised)
{
    auto x =
        composer("SELECT fruit.COLOR AS c, NAME, COUNT(*) AS n FROM fruit GROUP BY COLOR, NAME");
    // Turning a comparison round mirrors its operator: "3 > NAME" becomes NAME < 3, and "2 <=
    // COUNT(*)" becomes n >= 2. COLOR and fruit.COLOR both lead to the select-list column c.
    const struct
    {
        const char* clause;
        bool having;
        dataaccess::StructuredFilter criteria;
    } aCases[] = {
        {"'red' = fruit.COLOR", false, {{{u"c", FilterOperator::EQUAL, u"'red'"}}}},
        {"COLOR <> 'red' AND 3 > NAME",
         false,
         {{{u"c", FilterOperator::NOT_EQUAL, u"'red'"}, {u"NAME", FilterOperator::LESS, u"3"}}}},
        {"2 <= COUNT(*)", true, {{{u"n", FilterOperator::GREATER_EQUAL, u"2"}}}},
        {"COUNT(*) > 1 OR fruit.NAME IS NULL",
         true,
         {{{u"n", FilterOperator::GREATER, u"1"}}, {{u"NAME", FilterOperator::SQLNULL, u""}}}},
        // an aggregate the select list does not compute has no column to be named by
        {"MAX(ID) > 1", true, {}},
    };
    for (const auto& c : aCases)
    {
        // The flag says which clause the text is for. One composer serves all cases, since setting
        // a clause replaces the one before.
        if (c.having)
        {
            x->setHavingClause(ou(c.clause));
            EXPECT_EQ(x->getStructuredHavingClause(), c.criteria) << c.clause;
        }
        else
        {
            x->setFilter(ou(c.clause));
            EXPECT_EQ(x->getStructuredFilter(), c.criteria) << c.clause;
        }
    }
}

TEST(QueryComposer, NamesTheStatementsParametersInBindingOrder)
{
    struct Case
    {
        const char* query;
        std::vector<std::string> names;
    };
    // A "?" is named after the column it is compared with, on whichever side it stands: "? < QTY"
    // gives QTY. Markers in LIKE and BETWEEN get an empty name, and a named parameter gives its
    // name without the colon.
    const Case aCases[] = {
        {"SELECT * FROM fruit", {}},
        {"SELECT * FROM fruit WHERE COLOR = ?", {"COLOR"}},
        {"SELECT * FROM fruit WHERE ? < QTY AND NAME LIKE ?", {"QTY", ""}},
        {"SELECT * FROM fruit WHERE ID = :id OR QTY > ?", {"id", "QTY"}},
        {"SELECT * FROM fruit WHERE ID BETWEEN ? AND ?", {"", ""}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.query);
        std::vector<std::string> aNames;
        for (const rtl::OUString& r : composer(c.query)->getParameterNames())
            aNames.push_back(r.toUtf8().getStr());
        EXPECT_EQ(aNames, c.names);
    }
}
// Drivers bind by position: named markers reach them as "?", the additional filter's too, and
// the parameters are described in the order the composed statement binds them.
TEST(QueryComposer, WritesNamedParametersAsMarkersForTheDriver)
{
    struct Case
    {
        const char* query;
        const char* filter;
        const char* statement;
        std::vector<std::string> names;
    };
    // In the second case ":name" from the filter comes before ":n", because WHERE stands before
    // HAVING in the composed text. The ':lo' in quotes is a string and no parameter, so it stays
    // as it is.
    const Case aCases[] = {
        {"SELECT * FROM fruit WHERE QTY >= :lo AND QTY <= :hi",
         "",
         "SELECT * FROM fruit WHERE QTY >= ? AND QTY <= ?",
         {":lo", ":hi"}},
        {"SELECT * FROM fruit WHERE ID = ? GROUP BY ID HAVING COUNT(*) > :n",
         "NAME = :name",
         "SELECT * FROM fruit WHERE (ID = ?) AND (NAME = ?) GROUP BY ID HAVING COUNT(*) > ?",
         {"ID", ":name", ":n"}},
        {"SELECT * FROM fruit WHERE NAME = ':lo'",
         "",
         "SELECT * FROM fruit WHERE NAME = ':lo'",
         {}},
        {"SELECT * FROM fruit", "", "SELECT * FROM fruit", {}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.query);
        auto x = composer(c.query);
        x->setFilter(ou(c.filter));
        const dataaccess::DriverStatement aDriver = x->composeForDriver(true);
        EXPECT_EQ(utf8(aDriver.Statement), c.statement);
        std::vector<std::string> aNames;
        for (const auto& rParameter : aDriver.Parameters)
        {
            // The colon marks parameters that had a name in the statement, so ":name" can be told
            // from a "?" named after its column, such as ID.
            aNames.push_back((rParameter.Named ? ":" : "") + utf8(rParameter.Name));
            // Without a connection no column is known: every value is text.
            EXPECT_EQ(rParameter.Type, qdbc::DataType::VARCHAR);
        }
        EXPECT_EQ(aNames, c.names);
        // The statement as composed keeps the names for whoever reads it.
        EXPECT_EQ(x->getQuery(), ou(c.query));
    }
}
} // namespace querycomposertest
} // namespace
