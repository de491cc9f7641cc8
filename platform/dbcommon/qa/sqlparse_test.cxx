// The SQL parser: tree shapes as compact s-expressions, printing round trips, error texts and
// nesting limits.
#include <dbcommon/sqlparse.hxx>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace connectivity;
using R = OSQLParseNode;

namespace
{

// The text goes through a C string, so anything after an embedded NUL character would be cut off.
// The temporary byte string lives until the end of the return expression, long enough for the
// std::string to copy it.
std::string str(const OUString& s)
{
    return OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}
OUString ustr(const std::string& s)
{
    return OUString::fromUtf8(s);
}

// The map is built on the first call and shared by all later ones. It holds just the rules named
// here. Any other rule is dumped by number, so an expected shape that uses a further rule first
// needs an entry in this list.
const std::map<sal_uInt32, std::string>& ruleNames()
{
// One argument supplies both the map key and, through the # operator, its text. The name in a dump
// therefore cannot drift from the enumerator's spelling, and renaming a rule means changing the
// expected shapes too.
#define N(r)                                                                                       \
    {                                                                                              \
        R::r, #r                                                                                   \
    }
    static const std::map<sal_uInt32, std::string> aNames = {
        N(select_statement),
        N(table_exp),
        N(table_ref_commalist),
        N(table_ref),
        N(table_name),
        N(opt_column_commalist),
        N(column_commalist),
        N(column_ref),
        N(opt_order_by_clause),
        N(ordering_spec_commalist),
        N(ordering_spec),
        N(opt_asc_desc),
        N(where_clause),
        N(opt_where_clause),
        N(search_condition),
        N(boolean_term),
        N(boolean_factor),
        N(boolean_primary),
        N(comparison_predicate),
        N(like_predicate),
        N(between_predicate),
        N(test_for_null),
        N(parameter),
        N(general_set_fct),
        N(range_variable),
        N(insert_statement),
        N(values_or_query_spec),
        N(row_value_constructor_commalist),
        N(row_value_constructor),
        N(update_statement_searched),
        N(assignment_commalist),
        N(assignment),
        N(delete_statement_searched),
        N(from_clause),
        N(opt_group_by_clause),
        N(opt_having_clause),
        N(selection),
        N(derived_column),
        N(as_clause),
        N(num_value_exp),
        N(term),
        N(factor),
        N(opt_escape),
        N(in_predicate),
        N(value_exp_commalist),
        N(all_or_any_predicate),
        N(existence_test),
        N(set_fct_spec),
        N(position_exp),
        N(length_exp),
        N(char_value_fct),
        N(unique_test),
        N(subquery),
        N(qualified_join),
        N(cross_union),
        N(join_type),
        N(outer_join_type),
        N(join_condition),
        N(named_columns_join),
        N(in_predicate_value),
        N(odbc_call_spec),
        N(odbc_fct_spec),
        N(sql_not),
        N(opt_all_distinct),
        N(create_table_statement),
        N(table_element_commalist),
        N(column_def),
        N(data_type),
        N(drop_table_statement),
        N(extract_exp),
        N(union_statement),
        N(select_sublist),
        N(all_columns),
        N(fold),
        N(char_substring_fct),
        N(opt_for),
        N(concatenation),
        N(char_length_exp),
        N(table_constraint_def),
        N(column_def_opt_list),
        N(column_def_opt),
        N(value_exp_primary),
    };
#undef N
    return aNames;
}

// rule[children], KEYWORD, n:name, 'string', i:int, a:approx, punctuation and operators as written.
std::string dump(const OSQLParseNode* p)
{
    // A missing child becomes visible text, so a tree with a hole in it ends as a readable
    // mismatch instead of a crash in the recursion.
    if (!p)
        return "<null>";
    if (p->isRule())
    {
        // A rule absent from ruleNames is written as "rule" plus its number. The brackets around
        // the conditional below matter: without them the "[" would be added to the second
        // alternative only.
        auto it = ruleNames().find(p->getRuleID());
        std::string s =
            (it == ruleNames().end() ? "rule" + std::to_string(p->getRuleID()) : it->second) + "[";
        // Children are separated by one blank, and a rule without children keeps its empty
        // brackets. "t.a" gives "column_ref[n:t . n:a]", while a left-out WHERE still shows as
        // "opt_where_clause[]", so the dump also proves which optional places exist in the tree.
        for (size_t i = 0; i < p->count(); ++i)
            s += (i ? " " : "") + dump(p->getChild(i));
        return s + "]";
    }
    switch (p->getNodeType())
    {
    // A keyword is written from its token ID and not from the text of the statement. That is why
    // {d '2007-01-31'} dumps as "D '2007-01-31'" although the input has a small d.
    case SQL_NODE_KEYWORD:
        return OSQLParseNode::getKeywordText(p->getTokenID());
    // The quotes are kept in the dump to tell a quoted name from a bare one. "Odd Name" appears as
    // n:"Odd Name", the column a as n:a.
    case SQL_NODE_NAME:
        return p->isQuoted() ? "n:\"" + str(p->getTokenValue()) + "\""
                             : "n:" + str(p->getTokenValue());
    case SQL_NODE_STRING:
        return "'" + str(p->getTokenValue()) + "'";
    case SQL_NODE_INTNUM:
        return "i:" + str(p->getTokenValue());
    case SQL_NODE_APPROXNUM:
        return "a:" + str(p->getTokenValue());
    case SQL_NODE_ACCESS_DATE:
        return "#" + str(p->getTokenValue()) + "#";
    default:
        return str(p->getTokenValue());
    }
}

// Without pError the statement is expected to parse, and a refusal is reported here with the
// parser's message. With pError nothing is reported, which is what the tests of refused texts
// need. EXPECT_TRUE does not stop the test, so callers that go on to use the tree still have to
// check it for null.
std::unique_ptr<OSQLParseNode> parse(const std::string& sql, std::string* pError = nullptr)
{
    // The parser is local to this function, so the tests work on trees whose parser is already
    // gone. A node that kept a pointer back to its parser would break them.
    OSQLParser aParser;
    OUString aError;
    auto pTree = aParser.parseTree(aError, ustr(sql));
    if (pError)
        *pError = str(aError);
    else
        EXPECT_TRUE(pTree) << sql << ": " << str(aError);
    return pTree;
}

// With bQuote, names that were quoted in the source are printed in quotes again, and bare names
// stay bare: in SELECT "a b", "c" FROM t the table t gets none. Without it all names come out
// bare, and such text may no longer parse to the same tree.
std::string print(const OSQLParseNode& rNode, bool bQuote = false)
{
    OUString s;
    rNode.parseNodeToStr(s, false, bQuote);
    return str(s);
}

// A null pShape stands for a case where just the top rule of the condition is checked.
// ConditionShapes is the one loop that handles it. The statement and join loops compare pShape
// directly with a std::string, so each row of their tables must have a shape.
struct ShapeCase
{
    const char* pText;
    const char* pShape;
};

// The condition of "SELECT * FROM t WHERE <text>".
const ShapeCase aConditions[] = {
    {"a = 1", "comparison_predicate[column_ref[n:a] = i:1]"},
    {"t.a <> 'x'", "comparison_predicate[column_ref[n:t . n:a] <> 'x']"},
    {"s.t.a >= 1.5", "comparison_predicate[column_ref[table_name[n:s . n:t] . n:a] >= a:1.5]"},
    {"a < -5", "comparison_predicate[column_ref[n:a] < factor[- i:5]]"},
    {"a = 1 OR b = 2 AND c = 3", "search_condition[comparison_predicate[column_ref[n:a] = i:1] OR "
                                 "boolean_term[comparison_predicate[column_ref[n:b] = i:2] AND "
                                 "comparison_predicate[column_ref[n:c] = i:3]]]"},
    {"(a = 1 OR b = 2) AND c",
     "boolean_term[boolean_primary[( search_condition[comparison_predicate[column_ref[n:a] = i:1] "
     "OR "
     "comparison_predicate[column_ref[n:b] = i:2]] )] AND column_ref[n:c]]"},
    {"NOT a = 1", "boolean_factor[NOT comparison_predicate[column_ref[n:a] = i:1]]"},
    {"(a + 1) * 2 > 3", "comparison_predicate[term[value_exp_primary[( "
                        "num_value_exp[column_ref[n:a] + i:1] )] * i:2] > i:3]"},
    {"a LIKE 'x%'", "like_predicate[column_ref[n:a] LIKE 'x%' opt_escape[]]"},
    {"a NOT LIKE ? ESCAPE '!'",
     "like_predicate[column_ref[n:a] NOT LIKE parameter[?] opt_escape[ESCAPE '!']]"},
    {"a BETWEEN 1 AND :hi",
     "between_predicate[column_ref[n:a] sql_not[] BETWEEN i:1 AND parameter[: n:hi]]"},
    {"a NOT BETWEEN 'a' AND 'b' AND b = 1",
     "boolean_term[between_predicate[column_ref[n:a] NOT BETWEEN 'a' AND 'b'] AND "
     "comparison_predicate[column_ref[n:b] = i:1]]"},
    {"a IS NULL", "test_for_null[column_ref[n:a] IS NULL]"},
    {"a IS NOT NULL", "test_for_null[column_ref[n:a] IS NOT NULL]"},
    {"a IN (1, 2)", "in_predicate[column_ref[n:a] sql_not[] IN in_predicate_value[( "
                    "value_exp_commalist[i:1 i:2] )]]"},
    {"a NOT IN (SELECT b FROM u)",
     "in_predicate[column_ref[n:a] NOT IN subquery[( select_statement[SELECT opt_all_distinct[] "
     "selection[derived_column[column_ref[n:b] as_clause[]]] table_exp[from_clause[FROM "
     "table_ref_commalist[table_ref[n:u range_variable[]]]] opt_where_clause[] "
     "opt_group_by_clause[] "
     "opt_having_clause[] opt_order_by_clause[]]] )]]"},
    {"EXISTS (SELECT * FROM u)",
     "existence_test[EXISTS subquery[( select_statement[SELECT opt_all_distinct[] all_columns[*] "
     "table_exp[from_clause[FROM table_ref_commalist[table_ref[n:u range_variable[]]]] "
     "opt_where_clause[] "
     "opt_group_by_clause[] opt_having_clause[] opt_order_by_clause[]]] )]]"},
    {"d = {d '2007-01-31'}",
     "comparison_predicate[column_ref[n:d] = set_fct_spec[{ odbc_fct_spec[D '2007-01-31'] }]]"},
    {"x > {ts '2007-01-31 10:00:00'}", "comparison_predicate[column_ref[n:x] > set_fct_spec[{ "
                                       "odbc_fct_spec[TS '2007-01-31 10:00:00'] }]]"},
    {"UPPER(a) = 'X'", "comparison_predicate[fold[UPPER ( column_ref[n:a] )] = 'X']"},
    {"POSITION('b' IN a) = 2",
     "comparison_predicate[position_exp[POSITION ( 'b' IN column_ref[n:a] )] = i:2]"},
    {"SUBSTRING(a FROM 2 FOR 3) = 'x'", "comparison_predicate[char_substring_fct[SUBSTRING ( "
                                        "column_ref[n:a] FROM i:2 opt_for[FOR i:3] )] = 'x']"},
    {"SUBSTRING(a, 2) = 'x'", "comparison_predicate[char_substring_fct[SUBSTRING ( "
                              "value_exp_commalist[column_ref[n:a] i:2] )] = 'x']"},
    {"CHAR_LENGTH(a) = 3",
     "comparison_predicate[length_exp[char_length_exp[CHAR_LENGTH ( column_ref[n:a] )]] = i:3]"},
    {"LEFT(a, 2) = 'ab'", "comparison_predicate[set_fct_spec[LEFT ( "
                          "value_exp_commalist[column_ref[n:a] i:2] )] = 'ab']"},
    {"PI() > 3", "comparison_predicate[set_fct_spec[PI ( value_exp_commalist[] )] > i:3]"},
    {"MONTH(d) = 5", "comparison_predicate[set_fct_spec[MONTH ( column_ref[n:d] )] = i:5]"},
    {"myfunc(1) = 2", "comparison_predicate[set_fct_spec[n:myfunc ( i:1 )] = i:2]"},
    {"a = ANY (SELECT b FROM u)", nullptr},
    {"\"Odd Name\" = TRUE", "comparison_predicate[column_ref[n:\"Odd Name\"] = TRUE]"},
    {"year = 2000 AND month = 1", "boolean_term[comparison_predicate[column_ref[n:year] = i:2000] "
                                  "AND comparison_predicate[column_ref[n:month] = i:1]]"},
    {"a || 'x' = 'bx'", "comparison_predicate[concatenation[column_ref[n:a] || 'x'] = 'bx']"},
    {"d < #2001-12-31#", "comparison_predicate[column_ref[n:d] < #2001-12-31#]"},
};

// Each text is wrapped in a complete SELECT because the helper parses statements. The dump is then
// taken from the condition alone, so the expected shapes don't repeat the statement around it.
TEST(SqlParser, ConditionShapes)
{
    for (const ShapeCase& c : aConditions)
    {
        auto pTree = parse(std::string("SELECT * FROM t WHERE ") + c.pText);
        ASSERT_TRUE(pTree) << c.pText;
        // The children of select_statement are SELECT, the DISTINCT place, the selection and
        // table_exp, so index 3 is table_exp. Its index 1 is the place of WHERE, right after the
        // FROM clause. Left-out clauses keep an empty node, which is what makes these fixed
        // indexes possible.
        const OSQLParseNode* pWhere = pTree->getChild(3)->getChild(1);
        // A statement without a condition has an empty opt_where_clause in this place. The check
        // has to be an ASSERT because the lines below take child 1, the condition after the WHERE
        // keyword, and use it without a null check.
        ASSERT_TRUE(pWhere->isRule(R::where_clause)) << c.pText;
        if (c.pShape)
            EXPECT_EQ(dump(pWhere->getChild(1)), c.pShape) << c.pText;
        else
            EXPECT_TRUE(pWhere->getChild(1)->isRule(R::all_or_any_predicate)) << c.pText;
    }
}

// These shapes cover the whole statement and fix some differences that are easy to miss. VALUES
// (5) puts i:5 directly into its row, while (1, 'x') wraps its values in a value_exp_commalist.
// COUNT(*) has no DISTINCT place, but MAX(y) has an empty one. INSERT with a SELECT holds the
// select_statement itself, without a values_or_query_spec around it.
const ShapeCase aStatements[] = {
    {"SELECT DISTINCT a AS x, b y, t.* FROM t ORDER BY a DESC, b",
     "select_statement[SELECT DISTINCT selection[derived_column[column_ref[n:a] as_clause[AS n:x]] "
     "derived_column[column_ref[n:b] as_clause[n:y]] select_sublist[n:t . *]] "
     "table_exp[from_clause[FROM table_ref_commalist[table_ref[n:t range_variable[]]]] "
     "opt_where_clause[] "
     "opt_group_by_clause[] opt_having_clause[] opt_order_by_clause[ORDER BY "
     "ordering_spec_commalist["
     "ordering_spec[column_ref[n:a] DESC] ordering_spec[column_ref[n:b] opt_asc_desc[]]]]]]"},
    {"SELECT COUNT(*), SUM(DISTINCT x), MAX(y) FROM t GROUP BY z HAVING COUNT(*) > 1",
     "select_statement[SELECT opt_all_distinct[] selection[derived_column[general_set_fct[COUNT ( "
     "* )] as_clause[]] "
     "derived_column[general_set_fct[SUM ( DISTINCT column_ref[n:x] )] as_clause[]] "
     "derived_column[general_set_fct[MAX ( opt_all_distinct[] column_ref[n:y] )] as_clause[]]] "
     "table_exp[from_clause[FROM table_ref_commalist[table_ref[n:t range_variable[]]]] "
     "opt_where_clause[] "
     "opt_group_by_clause[GROUP BY value_exp_commalist[column_ref[n:z]]] "
     "opt_having_clause[HAVING comparison_predicate[general_set_fct[COUNT ( * )] > i:1]] "
     "opt_order_by_clause[]]]"},
    {"INSERT INTO t (a, b) VALUES (1, 'x'), (?, NULL)",
     "insert_statement[INSERT INTO n:t opt_column_commalist[( column_commalist[n:a n:b] )] "
     "values_or_query_spec[VALUES row_value_constructor_commalist[row_value_constructor[( "
     "value_exp_commalist[i:1 'x'] )] row_value_constructor[( value_exp_commalist[parameter[?] "
     "NULL] )]]]]"},
    {"INSERT INTO t VALUES (5)",
     "insert_statement[INSERT INTO n:t opt_column_commalist[] values_or_query_spec[VALUES "
     "row_value_constructor_commalist[row_value_constructor[( i:5 )]]]]"},
    {"INSERT INTO t SELECT * FROM u",
     "insert_statement[INSERT INTO n:t opt_column_commalist[] select_statement[SELECT "
     "opt_all_distinct[] "
     "all_columns[*] table_exp[from_clause[FROM table_ref_commalist[table_ref[n:u "
     "range_variable[]]]] "
     "opt_where_clause[] opt_group_by_clause[] opt_having_clause[] opt_order_by_clause[]]]]"},
    {"UPDATE t SET a = 1, b = NULL WHERE c = ?",
     "update_statement_searched[UPDATE n:t SET assignment_commalist[assignment[n:a = i:1] "
     "assignment[n:b = NULL]] "
     "where_clause[WHERE comparison_predicate[column_ref[n:c] = parameter[?]]]]"},
    {"DELETE FROM s.t",
     "delete_statement_searched[DELETE FROM table_name[n:s . n:t] opt_where_clause[]]"},
    {"CREATE TABLE t (id INTEGER NOT NULL PRIMARY KEY, name VARCHAR(20), amount DECIMAL(10,2) "
     "DEFAULT 0)",
     "create_table_statement[CREATE TABLE n:t ( table_element_commalist[column_def[n:id "
     "data_type[n:INTEGER] "
     "column_def_opt_list[column_def_opt[NOT NULL] column_def_opt[PRIMARY KEY]]] column_def[n:name "
     "data_type[n:VARCHAR ( i:20 )] column_def_opt_list[]] column_def[n:amount data_type[n:DECIMAL "
     "( i:10 , i:2 )] "
     "column_def_opt_list[column_def_opt[DEFAULT i:0]]]] )]"},
    {"DROP TABLE t", "drop_table_statement[DROP TABLE n:t]"},
    {"{call proc(1)}", "odbc_call_spec[{ CALL n:proc ( value_exp_commalist[i:1] ) }]"},
};

// The complete tree is compared, so a change to the children of any rule used here shows up even
// if the statement still parses.
TEST(SqlParser, StatementShapes)
{
    for (const ShapeCase& c : aStatements)
    {
        auto pTree = parse(c.pText);
        ASSERT_TRUE(pTree) << c.pText;
        EXPECT_EQ(dump(pTree.get()), c.pShape) << c.pText;
    }
}

// The FROM list of "SELECT * FROM <text>".
const ShapeCase aFromLists[] = {
    {"a x, b AS y", "table_ref_commalist[table_ref[n:a range_variable[n:x]] table_ref[n:b "
                    "range_variable[AS n:y]]]"},
    {"a JOIN b ON a.k = b.k",
     "table_ref_commalist[qualified_join[table_ref[n:a range_variable[]] join_type[INNER] JOIN "
     "table_ref[n:b range_variable[]] join_condition[ON comparison_predicate[column_ref[n:a . n:k] "
     "= column_ref[n:b . n:k]]]]]"},
    {"a LEFT OUTER JOIN b ON x = y",
     "table_ref_commalist[qualified_join[table_ref[n:a range_variable[]] "
     "join_type[outer_join_type[LEFT] OUTER] JOIN "
     "table_ref[n:b range_variable[]] join_condition[ON comparison_predicate[column_ref[n:x] = "
     "column_ref[n:y]]]]]"},
    {"a CROSS JOIN b", "table_ref_commalist[cross_union[table_ref[n:a range_variable[]] CROSS JOIN "
                       "table_ref[n:b range_variable[]]]]"},
    {"a NATURAL RIGHT JOIN b", "table_ref_commalist[qualified_join[table_ref[n:a range_variable[]] "
                               "NATURAL join_type[outer_join_type[RIGHT]] "
                               "JOIN table_ref[n:b range_variable[]]]]"},
    {"{ OJ a FULL JOIN b ON x = y }",
     "table_ref_commalist[table_ref[{ OJ qualified_join[table_ref[n:a range_variable[]] "
     "join_type[outer_join_type[FULL]] "
     "JOIN table_ref[n:b range_variable[]] join_condition[ON comparison_predicate[column_ref[n:x] "
     "= column_ref[n:y]]]] }]]"},
    {"(a INNER JOIN b USING (k))",
     "table_ref_commalist[table_ref[( qualified_join[table_ref[n:a range_variable[]] "
     "join_type[INNER] JOIN "
     "table_ref[n:b range_variable[]] named_columns_join[USING ( column_commalist[n:k] )]] )]]"},
};

TEST(SqlParser, JoinShapes)
{
    for (const ShapeCase& c : aFromLists)
    {
        auto pTree = parse(std::string("SELECT * FROM ") + c.pText);
        ASSERT_TRUE(pTree) << c.pText;
        // The path runs from table_exp (index 3) to its from_clause (index 0) and on to the list
        // after the FROM keyword (index 1). The list node is there even for a single join, so each
        // expected shape starts with table_ref_commalist.
        EXPECT_EQ(dump(pTree->getChild(3)->getChild(0)->getChild(1)), c.pShape) << c.pText;
    }
}

// The numbers are written out on purpose instead of being compared with other constants. Inserting
// a rule or token in the middle of its enumeration would shift them, and this test is where that
// becomes visible.
TEST(SqlParser, PinnedIdentities)
{
    EXPECT_EQ(OSQLParser::RuleID(R::column_ref), 10u);
    EXPECT_EQ(OSQLParser::RuleID(R::parameter), 26u);
    EXPECT_EQ(OSQLParser::RuleID(R::general_set_fct), 27u);
    EXPECT_EQ(OSQLParser::RuleID(R::all_columns), 77u);
    EXPECT_EQ(SQL_TOKEN_DESC, 300u);
    EXPECT_EQ(SQL_TOKEN_COUNT, 287u);
    // The aggregate order of the designer's function list and the parse-context codes 10 to 24.
    const sal_uInt32 aList[] = {275, 287, 331, 332, 359, 464, 270, 356,
                                471, 470, 469, 468, 467, 466, 465};
    // Code 10 + k must give entry k of the list. For k = 1, code 11 gives 287, the value checked
    // above for SQL_TOKEN_COUNT. The order of the entries is thus part of the check, and sorting
    // the list would break it.
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(IParseContext::tokenOfKeyCode(IParseContext::InternationalKeyCode(10 + k)),
                  aList[k])
            << k;
    // The two directions are checked with different tokens. The lookup by text is given small
    // letters, so it has to find the token whatever the case of its spelling.
    EXPECT_EQ(OSQLParser::TokenIDToStr(287), OString("COUNT"));
    EXPECT_EQ(OSQLParser::StrToTokenID(OString("desc")), 300u);

    auto pTree = parse("SELECT a FROM t ORDER BY a DESC");
    // From table_exp, index 4 is the ORDER BY place, after FROM, WHERE, GROUP BY and HAVING. Its
    // index 2 is the list behind the two keywords ORDER and BY, and index 0 there is the first
    // ordering_spec, with the column as child 0 and DESC as child 1.
    const OSQLParseNode* pSpec = pTree->getChild(3)->getChild(4)->getChild(2)->getChild(0);
    EXPECT_EQ(pSpec->getChild(1)->getTokenID(), 300u);
    EXPECT_EQ(pSpec->getChild(0)->getParent(), pSpec);
}

// Names are given in small and in capital letters because the lookup must accept both. An unknown
// function has a defined answer as well, 1111, so a caller gets a type code and not a failure.
TEST(SqlParser, FunctionReturnTypes)
{
    EXPECT_EQ(OSQLParser::getFunctionReturnType(OUString(u"sqrt")), 8);
    EXPECT_EQ(OSQLParser::getFunctionReturnType(OUString(u"UCASE")), 12);
    EXPECT_EQ(OSQLParser::getFunctionReturnType(OUString(u"CURDATE")), 91);
    EXPECT_EQ(OSQLParser::getFunctionReturnType(OUString(u"nosuchfunction")), 1111);
}

// A text here need not equal its printed form; the printed form must parse to the same tree. In
// the last entry the first # opens the date, the next two stand for one # of its text and the
// fourth closes it. Printing that date with a single # inside would end it too early.
const char* const aRoundTrips[] = {
    "SELECT * FROM t",
    "SELECT DISTINCT a AS x, t.b, COUNT(*) FROM s.t AS t WHERE a = 1 AND (b <> 'it''s' OR c IS NOT "
    "NULL) ORDER BY a DESC",
    "SELECT a FROM t WHERE a - -5 > 2 AND b / 2 < 3 AND -a = 1",
    "SELECT UPPER(a), SUBSTRING(a FROM 1 FOR 2), POSITION('x' IN a), CHAR_LENGTH(a), {fn NOW()} "
    "FROM t",
    "SELECT a FROM t WHERE d BETWEEN {d '2000-01-01'} AND {d '2000-12-31'} AND e LIKE '%x' ESCAPE "
    "'!'",
    "SELECT a FROM t WHERE b = :name OR c IN (1, 2, 3) OR NOT EXISTS (SELECT * FROM u WHERE u.k = "
    "t.k)",
    "SELECT a FROM t LEFT OUTER JOIN u ON t.k = u.k CROSS JOIN v, { OJ w RIGHT JOIN x ON w.a = x.a "
    "}",
    "SELECT a, SUM(b) FROM t GROUP BY a HAVING SUM(b) > 10 UNION ALL SELECT a, b FROM u",
    "INSERT INTO t (a, b) VALUES (1, 'x'), (?, NULL)",
    "UPDATE t SET a = a + 1, b = DEFAULT WHERE c LIKE ?",
    "DELETE FROM t WHERE a IS NULL",
    "CREATE TABLE t (id INTEGER NOT NULL, name VARCHAR(20), PRIMARY KEY (id))",
    "SELECT \"Odd Name\", `x` FROM \"my table\" WHERE \"Odd Name\" = 1.5E3",
    "SELECT a FROM t WHERE d BETWEEN #2001-01-01# AND #2001-12-31#",
    // A doubled "#" is one "#" of the date text and must come back doubled.
    "SELECT####FROM E",
};

TEST(SqlParser, PrintRoundTrip)
{
    for (const char* pText : aRoundTrips)
    {
        auto pTree = parse(pText);
        ASSERT_TRUE(pTree) << pText;
        // Bare printing drops the quotes, so only texts without quoted names come back from it.
        const bool bHasQuotedNames = std::string(pText).find_first_of("\"`") != std::string::npos;
        // Each text is printed in both modes, since quoting takes part in the output of names and
        // either mode could lose something the other keeps.
        for (bool bQuote : {false, true})
        {
            // Printed bare, the selected "Odd Name" would become Odd Name, which reads as a column
            // Odd with the alias Name. That is another tree, so a comparison would fail for a
            // reason that has nothing to do with the printer.
            if (!bQuote && bHasQuotedNames)
                continue;
            std::string aPrinted = print(*pTree, bQuote);
            auto pAgain = parse(aPrinted);
            ASSERT_TRUE(pAgain) << aPrinted;
            // Equal trees show that printing lost no structure, such as the brackets around an OR
            // or the sign in "a - -5". The next check asks for something else: printing the second
            // tree must give the same text again, so the printed form is stable after one pass.
            EXPECT_TRUE(*pTree == *pAgain) << pText << " -> " << aPrinted;
            EXPECT_EQ(print(*pAgain, bQuote), aPrinted);
        }
    }
}

// The round trip would accept any spelling that parses back, so the exact output is fixed here.
// Keywords come out in capitals, a comma is followed by one blank, "count ( * )" closes up to
// COUNT(*) and "- 1" to -1. Bare printing of "a b" is expected to give a b, even though that text
// no longer names the same column.
TEST(SqlParser, PrintedText)
{
    struct
    {
        const char* pIn;
        bool bQuote;
        const char* pOut;
    } const aCases[] = {
        {"select a,b from t where a=1", false, "SELECT a, b FROM t WHERE a = 1"},
        {"SELECT \"a b\", \"c\" FROM t", true, "SELECT \"a b\", \"c\" FROM t"},
        {"SELECT \"a b\", \"c\" FROM t", false, "SELECT a b, c FROM t"},
        {"SELECT count ( * ) FROM t WHERE x = - 1", false, "SELECT COUNT(*) FROM t WHERE x = -1"},
        {"SELECT * FROM t WHERE a = 'it''s'", false, "SELECT * FROM t WHERE a = 'it''s'"},
        {"SELECT * FROM t WHERE d = {d '2001-02-03'}", false,
         "SELECT * FROM t WHERE d = {D '2001-02-03'}"},
        {"SELECT t.* FROM t WHERE a = :p", false, "SELECT t.* FROM t WHERE a = :p"},
        {"SELECT * FROM t WHERE d = #1##2#", false, "SELECT * FROM t WHERE d = #1##2#"},
    };
    for (const auto& c : aCases)
    {
        auto pTree = parse(c.pIn);
        ASSERT_TRUE(pTree) << c.pIn;
        EXPECT_EQ(print(*pTree, c.bQuote), c.pOut);
    }
}

// A context whose localized keywords differ from the standard ones.
class GermanContext : public OParseContext
{
public:
    // This and getIntlKeyCode must stay inverse to each other: KEY_AND gives UND, and UND gives
    // KEY_AND. A keyword added to one of them alone would convert in one direction and not come
    // back.
    OString getIntlKeywordAscii(InternationalKeyCode eKey) const override
    {
        switch (eKey)
        {
        case KEY_LIKE:
            return OString("WIE");
        case KEY_AND:
            return OString("UND");
        case KEY_COUNT:
            return OString("ANZAHL");
        default:
            // Keys without a word of their own fall back to the base class, so the context has to
            // list just the keywords in which it differs.
            return OParseContext::getIntlKeywordAscii(eKey);
        }
    }
    InternationalKeyCode getIntlKeyCode(const OString& rToken) const override
    {
        // The comparison ignores ASCII case, so "wie" and "WIE" give the same key, as is usual for
        // SQL keywords.
        if (rToken.equalsIgnoreAsciiCase(OString("WIE")))
            return KEY_LIKE;
        if (rToken.equalsIgnoreAsciiCase(OString("UND")))
            return KEY_AND;
        if (rToken.equalsIgnoreAsciiCase(OString("ANZAHL")))
            return KEY_COUNT;
        return OParseContext::getIntlKeyCode(rToken);
    }
};

TEST(SqlParser, LocalizedKeywords)
{
    // The parser is given a pointer to the context, so the context is declared first and therefore
    // destroyed last.
    GermanContext aContext;
    OSQLParser aParser(&aContext);
    OUString aError;
    const OUString aLocal(u"SELECT ANZAHL(*) FROM t WHERE a WIE 'x%' UND b = 1");
    // The last argument selects international parsing. With false the words of the context count
    // as keywords, and the same text must fail further down when it is parsed with true.
    auto pTree = aParser.parseTree(aError, aLocal, false);
    ASSERT_TRUE(pTree) << str(aError);
    // International parsing knows only the standard spellings.
    EXPECT_FALSE(aParser.parseTree(aError, aLocal, true));
    // Localized parsing accepts the standard spellings too, so a statement written with LIKE and
    // AND still parses under a context that has other words for them.
    EXPECT_TRUE(
        aParser.parseTree(aError, OUString(u"SELECT * FROM t WHERE a LIKE 'x' AND b = 1"), false));

    // One tree is printed twice, and just bInternational differs between the two calls. The tree
    // was parsed from the localized text yet also prints as COUNT, LIKE and AND, so it holds the
    // keywords as tokens and not as the words that were read.
    SQLParseNodeParameter aParam;
    aParam.pContext = &aContext;
    OUString aLocalText, aStdText;
    pTree->parseNodeToStr(aLocalText, aParam);
    EXPECT_EQ(str(aLocalText), "SELECT ANZAHL(*) FROM t WHERE a WIE 'x%' UND b = 1");
    aParam.bInternational = true;
    pTree->parseNodeToStr(aStdText, aParam);
    EXPECT_EQ(str(aStdText), "SELECT COUNT(*) FROM t WHERE a LIKE 'x%' AND b = 1");
}

// Positions count from 1: in "SELECT FROM t" seven characters come before FROM, so it is at
// position 8. For an open string, date or comment the position is that of its opening mark, as
// with 'x at 27, and not the end of the text. An unexpected end of the statement is reported
// without a position.
TEST(SqlParser, ErrorTexts)
{
    struct
    {
        const char* pText;
        const char* pError;
    } const aCases[] = {
        {"", "Syntax error in SQL statement: unexpected end of statement, expected a statement"},
        {"SELECT FROM t",
         "Syntax error in SQL statement: unexpected \"FROM\" at position 8, expected a value"},
        {"SELECT a FROM",
         "Syntax error in SQL statement: unexpected end of statement, expected a name"},
        {"SELECT a FROM t WHERE a = 'x",
         "Syntax error in SQL statement: unterminated string at position 27"},
        {"SELECT a FROM t WHERE (a = 1",
         "Syntax error in SQL statement: unexpected end of statement, expected \")\""},
        {"SELECT a FROM t WHERE a ! 1",
         "Syntax error in SQL statement: unexpected character \"!\" at position 25"},
        {"SELECT a FROM t WHERE a = #2001",
         "Syntax error in SQL statement: unterminated date at position 27"},
        {"SELECT a FROM t t2 t3", "Syntax error in SQL statement: unexpected \"t3\" at position "
                                  "20, expected the end of the statement"},
        {"SELECT a FROM t WHERE a NOT = 1", "Syntax error in SQL statement: unexpected \"=\" at "
                                            "position 29, expected LIKE, BETWEEN or IN"},
        {"UPDATE t SET a 1",
         "Syntax error in SQL statement: unexpected \"1\" at position 16, expected \"=\""},
        {"SELECT a FROM t WHERE d = {x '1'}",
         "Syntax error in SQL statement: unexpected \"x\" at position 28, expected d, t, ts or fn"},
        {"SELECT 12abc FROM t", "Syntax error in SQL statement: malformed number at position 8"},
        {"SELECT a FROM t /* open",
         "Syntax error in SQL statement: unterminated comment at position 17"},
        {"INSERT INTO t VALUES 1",
         "Syntax error in SQL statement: unexpected \"1\" at position 22, expected \"(\""},
    };
    for (const auto& c : aCases)
    {
        std::string aError;
        // Passing aError tells the helper that a refusal is expected. Without it each row would be
        // reported as a failure inside parse.
        EXPECT_FALSE(parse(c.pText, &aError)) << c.pText;
        EXPECT_EQ(aError, c.pError) << c.pText;
    }
}

// A limit in the parser has to turn these texts down with a message before the recursion uses up
// the stack. Each kind repeats a different construct, because a limit that counts brackets of
// conditions alone would still let function calls or negations through.
TEST(SqlParser, DeepNestingIsRefused)
{
    const int nDeep = 20000;
    const std::string aKinds[][2] = {
        {"(", ")"},      // bracketed conditions
        {"-(", ")"},     // bracketed arithmetic
        {"UPPER(", ")"}, // function calls
        {"NOT ", ""},    // negations
    };
    for (const auto& k : aKinds)
    {
        std::string aSql = "SELECT * FROM t WHERE ";
        // The text is 20000 openers, one "a" and 20000 closers. NOT has an empty closer, so the
        // second loop adds nothing for it.
        for (int i = 0; i < nDeep; ++i)
            aSql += k[0];
        aSql += "a";
        for (int i = 0; i < nDeep; ++i)
            aSql += k[1];
        std::string aError;
        EXPECT_FALSE(parse(aSql, &aError)) << k[0];
        // Calling rfind with start 0 can match at index 0 only, so this tests whether the message
        // starts with the text. The position that follows differs from kind to kind and is left
        // out of the comparison.
        EXPECT_EQ(
            aError.rfind(
                "The SQL statement is nested too deeply: statement nested too deeply at position",
                0),
            0u)
            << aError;
    }
    // Long flat chains build left-deep trees: bounded the same way.
    std::string aChain = "SELECT * FROM t WHERE a = 1";
    // In a = 1 OR a = 1 OR a = 1 the first two comparisons form the left side of the second OR.
    // Each further OR adds a level in this way, so the tree becomes deep although the text has no
    // brackets.
    for (int i = 0; i < nDeep; ++i)
        aChain += " OR a = 1";
    std::string aError;
    EXPECT_FALSE(parse(aChain, &aError));

    // Moderate nesting stays accepted.
    std::string aFine = "SELECT * FROM t WHERE ";
    // Twenty brackets must still pass. Together with the loops above this leaves room to move the
    // limit, as long as it stays between ordinary statements and 20000 levels.
    for (int i = 0; i < 20; ++i)
        aFine += "(";
    aFine += "a = 1";
    for (int i = 0; i < 20; ++i)
        aFine += ")";
    EXPECT_TRUE(parse(aFine));
}

TEST(SqlParser, TreeEditing)
{
    auto pTree = parse("SELECT a FROM t WHERE a = :x AND b = :y");
    // The call changes the tree in place and pTree remains its owner. The names x and y are gone
    // afterwards, so a caller that needs them has to collect them first.
    OSQLParseNode::substituteParameterNames(pTree.get());
    EXPECT_EQ(print(*pTree), "SELECT a FROM t WHERE a = ? AND b = ?");

    // The copy must be deep and its root must have no parent. The replacement below puts q in
    // front of both uses of a and leaves b alone. If the copy shared nodes with the original, both
    // trees would change together and the last comparison of the two would fail.
    auto pCopy = std::make_unique<OSQLParseNode>(*pTree);
    EXPECT_TRUE(*pCopy == *pTree);
    EXPECT_EQ(pCopy->getParent(), nullptr);
    pCopy->replaceNodeValue(OUString(u"q"), OUString(u"a"));
    EXPECT_EQ(print(*pCopy), "SELECT q.a FROM t WHERE q.a = ? AND b = ?");
    EXPECT_FALSE(*pCopy == *pTree);

    const OSQLParseNode* pRef = pTree->getByRule(R::table_ref);
    ASSERT_TRUE(pRef);
    // The range is the alias and not the table name, so a table without an alias gives an empty
    // string, and "t AS x" gives x.
    EXPECT_TRUE(OSQLParseNode::getTableRange(pRef).isEmpty());
    auto pAliased = parse("SELECT * FROM t AS x");
    EXPECT_EQ(str(OSQLParseNode::getTableRange(pAliased->getByRule(R::table_ref))), "x");

    OSQLParseNode* pWhere = pTree->getChild(3)->getChild(1);
    // The new node goes into the tree, and the old one comes back detached, with no parent. From
    // then on it belongs to the caller, which is why it is deleted here. An empty opt_where_clause
    // takes its place, so the positions of the clauses behind it stay the same and nothing is
    // printed for it.
    OSQLParseNode* pOld =
        pTree->getChild(3)->replace(pWhere, new OSQLParseNode(R::opt_where_clause));
    ASSERT_EQ(pOld, pWhere);
    EXPECT_EQ(pOld->getParent(), nullptr);
    delete pOld;
    EXPECT_EQ(print(*pTree), "SELECT a FROM t");
    // An index past the last child gives null, so callers may probe for a child without asking for
    // the count first.
    EXPECT_EQ(pTree->getChild(99), nullptr);
}

} // namespace

// A criterion on a column: predicates without their left side take the column, a value alone
// is compared with it, and what does not parse is refused with a message.
TEST(SqlParser, PredicateTreesOfCriteria)
{
    struct
    {
        const char* pCriterion;
        const char* pCondition; // nullptr: refused
    } const aCases[] = {
        {"> 5", "t.a > 5"},
        {"'Oslo'", "t.a = 'Oslo'"},
        {"> 5 OR < 2", "t.a > 5 OR t.a < 2"},
        {"(> 5 OR < 2)", "(t.a > 5 OR t.a < 2)"},
        {"BETWEEN 1 AND 3", "t.a BETWEEN 1 AND 3"},
        {"NOT LIKE 'x%'", "t.a NOT LIKE 'x%'"},
        {"IS NOT NULL", "t.a IS NOT NULL"},
        {"IN (1, 2)", "t.a IN (1, 2)"},
        {"= :who", "t.a = :who"},
        {">= 2 AND <= 4", "t.a >= 2 AND t.a <= 4"},
        {"b < 3", "b < 3"}, // a condition with its own left side stands as written
        {"> ", nullptr},
        {"= 1 2", nullptr},
    };
    // One const parser serves all rows and the check after the loop, so a call must not depend on
    // what an earlier one left behind.
    const OSQLParser aParser;
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pCriterion);
        OUString aError;
        // The third argument is the column's text, here t.a, and it is put in wherever a predicate
        // lacks its left side. In "> 5 OR < 2" this happens twice and gives t.a > 5 OR t.a < 2.
        // aError is new for each row, so a message can't come from the row before.
        const auto pTree = aParser.predicateTree(aError, ustr(c.pCriterion), u"t.a", true);
        if (!c.pCondition)
        {
            // A refusal consists of two things, no tree and a message. "= 1 2" belongs here
            // because its start is a complete predicate, and the leftover 2 must still be noticed.
            EXPECT_FALSE(pTree);
            EXPECT_FALSE(aError.isEmpty());
            continue;
        }
        ASSERT_TRUE(pTree) << str(aError);
        EXPECT_EQ(print(*pTree), c.pCondition);
    }
    OUString aError;
    // The criterion is one that passed above, so this refusal can only come from the column text,
    // which has to be a complete expression itself.
    EXPECT_FALSE(aParser.predicateTree(aError, u"> 5", u"a +", true));
    EXPECT_FALSE(aError.isEmpty());
}

// The rewrites of a condition, each on a WHERE condition printed back.
TEST(SqlParser, ConditionRewrites)
{
    using Rewrite = void (*)(OSQLParseNode*&);
    // The table stores plain function pointers with one parameter, and negateSearchCondition takes
    // a second argument. A lambda without captures converts to such a pointer and fixes that
    // argument. With true the whole condition is negated; without it just the NOTs already present
    // are moved inwards.
    const Rewrite negate = [](OSQLParseNode*& p) { OSQLParseNode::negateSearchCondition(p, true); };
    const Rewrite inwards = [](OSQLParseNode*& p) { OSQLParseNode::negateSearchCondition(p); };
    // The outputs also fix where brackets go. Negating a < 1 AND b >= 2 OR c > 3 turns the AND
    // into an OR below an AND, so it needs brackets: (a >= 1 OR b < 2) AND c <= 3. For the normal
    // form, a and t.a count as different columns, so (a = 1 OR t.a = 4) is multiplied out, while
    // alternatives on a alone stay together.
    struct
    {
        const char* what;
        // The pointer is taken by reference because a rewrite may put a different node at the top
        // of the condition, and the caller has to learn about it.
        Rewrite rewrite;
        const char* pIn;
        const char* pOut;
    } const aCases[] = {
        {"a comparison negated", negate, "a = 1", "a <> 1"},
        {"each operator", negate, "a < 1 AND b >= 2 OR c > 3", "(a >= 1 OR b < 2) AND c <= 3"},
        {"De Morgan", negate, "a = 1 OR b = 2", "a <> 1 AND b <> 2"},
        {"predicates' own NOT", negate, "a LIKE 'x' AND b BETWEEN 1 AND 2",
         "a NOT LIKE 'x' OR b NOT BETWEEN 1 AND 2"},
        {"NULL and IN", negate, "a IS NULL OR b NOT IN (1, 2)", "a IS NOT NULL AND b IN (1, 2)"},
        {"no negated form", negate, "EXISTS (SELECT x FROM u)", "NOT EXISTS (SELECT x FROM u)"},
        {"NOT moved inwards", inwards, "NOT (a = 1 AND NOT b = 2)", "(a <> 1 OR b = 2)"},
        {"double NOT", inwards, "NOT NOT a = 1", "a = 1"},
        {"normal form", OSQLParseNode::disjunctiveNormalForm, "(a = 1 OR b = 2) AND c = 3",
         "a = 1 AND c = 3 OR b = 2 AND c = 3"},
        {"normal form, OR on the right", OSQLParseNode::disjunctiveNormalForm,
         "c = 3 AND (a = 1 OR b = 2)", "c = 3 AND a = 1 OR c = 3 AND b = 2"},
        {"normal form of a NOT", OSQLParseNode::disjunctiveNormalForm, "NOT (a = 1 AND b = 2)",
         "a <> 1 OR b <> 2"},
        {"normal form kept", OSQLParseNode::disjunctiveNormalForm, "a = 1 AND b = 2 OR c = 3",
         "a = 1 AND b = 2 OR c = 3"},
        {"alternatives on one column stay one term", OSQLParseNode::disjunctiveNormalForm,
         "(a = 1 OR a > 4 OR a IS NULL) AND b = 2", "(a = 1 OR a > 4 OR a IS NULL) AND b = 2"},
        {"alternatives on two columns are multiplied out", OSQLParseNode::disjunctiveNormalForm,
         "(a = 1 OR t.a = 4) AND b = 2", "a = 1 AND b = 2 OR t.a = 4 AND b = 2"},
        {"absorbed OR", OSQLParseNode::absorptions, "a = 1 AND (a = 1 OR b = 2)", "a = 1"},
        {"absorbed AND", OSQLParseNode::absorptions, "(a = 1 AND b = 2) OR a = 1", "a = 1"},
        {"nothing to absorb", OSQLParseNode::absorptions, "a = 1 AND (c = 1 OR b = 2)",
         "a = 1 AND (c = 1 OR b = 2)"},
        {"brackets that change nothing", OSQLParseNode::compress, "((a = 1)) AND (b = 2 AND c = 3)",
         "a = 1 AND b = 2 AND c = 3"},
        {"brackets that group an OR under an AND stay", OSQLParseNode::compress,
         "a = 1 AND ((b = 2 OR c = 3))", "a = 1 AND (b = 2 OR c = 3)"},
        {"a part repeated", OSQLParseNode::compress, "a = 1 OR b = 2 OR a = 1", "a = 1 OR b = 2"},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        auto pTree = parse(std::string("SELECT * FROM t WHERE ") + c.pIn);
        ASSERT_TRUE(pTree);
        OSQLParseNode* pWhere = pTree->getByRule(R::where_clause);
        ASSERT_TRUE(pWhere);
        OSQLParseNode* pCondition = pWhere->getChild(1);
        c.rewrite(pCondition);
        // After a rewrite the pointer, the parent link and the parent's child must all name the
        // same node. Printing the condition alone would not notice a new top node that was never
        // linked into the statement.
        EXPECT_EQ(pCondition->getParent(), pWhere);
        EXPECT_EQ(pWhere->getChild(1), pCondition);
        EXPECT_EQ(print(*pCondition), c.pOut);
    }
    // Nine pairs multiplied out would be 512 alternatives: the condition stays.
    std::string aPairs;
    // Each pair uses two columns, so it is not kept as a single term and would double the number
    // of alternatives: 2 to the power of 9 is 512. The text is built with the printer's own
    // spacing, so it can be compared directly with the printed result.
    for (int i = 0; i < 9; ++i)
        aPairs += (i ? " AND " : "") + std::string("(a = ") + std::to_string(i) + " OR b = 1)";
    auto pBig = parse("SELECT * FROM t WHERE " + aPairs);
    ASSERT_TRUE(pBig);
    OSQLParseNode* pBigCondition = pBig->getByRule(R::where_clause)->getChild(1);
    OSQLParseNode::disjunctiveNormalForm(pBigCondition);
    EXPECT_EQ(print(*pBigCondition), aPairs);

    // A condition without a parent is handed back in its new form.
    OUString aError;
    const OSQLParser aParser;
    // Ownership is released to a raw pointer because the rewrite may exchange the top node, and a
    // unique_ptr would go on holding the old one. With no parent, the reference is the one way to
    // get at the new top, which the test then deletes itself.
    OSQLParseNode* pAlone = aParser.predicateTree(aError, u"= 1 OR = 2", u"a", true).release();
    ASSERT_TRUE(pAlone);
    OSQLParseNode::negateSearchCondition(pAlone, true);
    EXPECT_EQ(print(*pAlone), "a <> 1 AND a <> 2");
    delete pAlone;
}
