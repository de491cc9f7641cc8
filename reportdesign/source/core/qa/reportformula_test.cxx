// Stored formulas and the comparison templates of format conditions.

#include <conditionalexpression.hxx>
#include <reportformula.hxx>

#include <gtest/gtest.h>

#include <string>

using rptui::ReportFormula;
using rtl::OUString;

namespace
{
// Copies the text out as UTF-8 so that gtest compares and prints it by content. The pointer from
// getStr() belongs to a temporary that lives until the end of the statement, so the std::string
// must be built here. An embedded null would end the copy early.
std::string str(const OUString& s)
{
    return std::string(s.toUtf8().getStr());
}
} // namespace

// The prefixes are case-sensitive, and a field needs "[" right after "field:" and "]" as its last
// character. Brackets in between belong to the name: "field:[a]b]" gives "a]b", while "field:[A]x"
// is invalid. What follows "rpt:" is taken unparsed, even if empty or shaped like a field.
TEST(ReportFormula, ParsesStoredForms)
{
    struct Row
    {
        const char16_t* stored;
        ReportFormula::BindType type;
        const char* content;
    };
    // clang-format off
    const Row aRows[] = {
        {u"field:[Amount]",   ReportFormula::Field,      "Amount"},
        {u"field:[]",         ReportFormula::Field,      ""},
        {u"field:[a]b]",      ReportFormula::Field,      "a]b"},
        {u"field:[",          ReportFormula::Invalid,    ""},
        {u"field:]",          ReportFormula::Invalid,    ""},
        {u"field:[A]x",       ReportFormula::Invalid,    ""},
        {u"field:Amount",     ReportFormula::Invalid,    ""},
        {u"Field:[Amount]",   ReportFormula::Invalid,    ""},
        {u"rpt:",             ReportFormula::Expression, ""},
        {u"rpt:[a] + 1",      ReportFormula::Expression, "[a] + 1"},
        {u"rpt:field:[x]",    ReportFormula::Expression, "field:[x]"},
        {u"RPT:1",            ReportFormula::Invalid,    ""},
        {u"",                 ReportFormula::Invalid,    ""},
    };
    // clang-format on
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(str(r.stored));
        const ReportFormula f(r.stored);
        EXPECT_EQ(f.getType(), r.type);
        EXPECT_EQ(f.isValid(), r.type != ReportFormula::Invalid);
        EXPECT_EQ(str(f.getUndecoratedContent()), r.content);
        // Invalid input comes back unchanged as well, so "Field:[Amount]" survives a round trip
        // although its content reads as empty.
        EXPECT_EQ(str(f.getCompleteFormula()), str(r.stored));
    }
}

// Covers the constructor that takes a type and bare content. An expression that already starts
// with "rpt:" gets no second prefix, and an Invalid type drops the content, so "a" yields two
// empty strings.
TEST(ReportFormula, BuildsStoredForms)
{
    struct Row
    {
        ReportFormula::BindType type;
        const char16_t* content;
        const char* complete;
        // The form used inside an expression: a field gets brackets, an expression stays as it was
        // passed in.
        const char* bracketed;
    };
    // clang-format off
    const Row aRows[] = {
        {ReportFormula::Field,      u"Amount", "field:[Amount]", "[Amount]"},
        {ReportFormula::Expression, u"a",      "rpt:a",          "a"},
        {ReportFormula::Expression, u"rpt:a",  "rpt:a",          "rpt:a"},
        {ReportFormula::Invalid,    u"a",      "",               ""},
    };
    // clang-format on
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(str(r.content));
        const ReportFormula f(r.type, r.content);
        EXPECT_EQ(str(f.getCompleteFormula()), r.complete);
        EXPECT_EQ(str(f.getBracketedFieldOrExpression()), r.bracketed);
    }
    EXPECT_EQ(str(ReportFormula().getBracketedFieldOrExpression()), "");
    EXPECT_EQ(ReportFormula().getType(), ReportFormula::Invalid);
}

TEST(ConditionalExpression, KnowsEightTemplatesInOrder)
{
    rptui::ConditionalExpressions aMap;
    // Seeds one entry with null. The factory has to replace it, because the null check in the loop
    // below covers Equal too; the count of 8 alone would not show a leftover.
    aMap[rptui::Equal] = nullptr;
    EXPECT_EQ(rptui::ConditionalExpressionFactory::getKnownConditionalExpressions(aMap), 8u);
    const char* aExpected[] = {
        "AND( ( [x] ) >= ( a ); ( [x] ) <= ( b ) )",
        "NOT( AND( ( [x] ) >= ( a ); ( [x] ) <= ( b ) ) )",
        "( [x] ) = ( a )",
        "( [x] ) <> ( a )",
        "( [x] ) > ( a )",
        "( [x] ) < ( a )",
        "( [x] ) >= ( a )",
        "( [x] ) <= ( a )",
    };
    // Ties three things together: the enum values run from 0 to 7, the map yields them in that
    // order, and each one owns the text at the same index.
    int i = 0;
    for (const auto& [eOp, pExpr] : aMap)
    {
        EXPECT_EQ(static_cast<int>(eOp), i);
        ASSERT_TRUE(pExpr);
        // Both operands go to every template. The last six have no place for the second, so "b"
        // must not show up in their text.
        EXPECT_EQ(str(pExpr->assembleExpression(u"[x]", u"a", u"b")), aExpected[i]);
        ++i;
    }
}

// Tries each row against all eight templates. "( [Amount] ) = ( 100 )" with the source "[Amount]"
// may match only number 2 and gives "100"; with "[Total]" none may match. An operand may hold
// parentheses itself, as "( [B] )" does.
TEST(ConditionalExpression, MatchesOnlyItsOwnFilledForm)
{
    rptui::ConditionalExpressions aMap;
    rptui::ConditionalExpressionFactory::getKnownConditionalExpressions(aMap);
    struct Row
    {
        const char16_t* expression;
        const char16_t* source;
        int matching; // the one template that matches, or -1
        const char* lhs;
        const char* rhs;
    };
    // clang-format off
    const Row aRows[] = {
        {u"AND( ( [Amount] ) >= ( 1 ); ( [Amount] ) <= ( 5 ) )", u"[Amount]", 0, "1", "5"},
        {u"NOT( AND( ( [A] ) >= ( x ); ( [A] ) <= ( y ) ) )",    u"[A]",      1, "x", "y"},
        {u"( [Amount] ) = ( 100 )",                              u"[Amount]", 2, "100", ""},
        {u"( [Amount] ) = ( 100 )",                              u"[Total]", -1, "", ""},
        {u"( [Amount] ) > ( 0 )",                                u"[Amount]", 4, "0", ""},
        {u"( [A] ) <= ( ( [B] ) )",                              u"[A]",      7, "( [B] )", ""},
        // Operands with a "$" in them are not taken for markers.
        {u"( $$ ) = ( $1 )",                                     u"$$",       2, "$1", ""},
        // Head and tail overlap in a too short expression: no match, no out-of-range read.
        {u"( [A] ) )",                                           u"[A]",     -1, "", ""},
        {u"",                                                    u"[A]",     -1, "", ""},
    };
    // clang-format on
    for (const Row& r : aRows)
    {
        SCOPED_TRACE(str(r.expression));
        for (const auto& [eOp, pExpr] : aMap)
        {
            // Starts from a visible marker value, so that a failed match that still wrote to the
            // left operand shows up.
            OUString aLHS(u"untouched"), aRHS(u"untouched");
            const bool bMatch = pExpr->matchExpression(r.expression, r.source, aLHS, aRHS);
            EXPECT_EQ(bMatch, static_cast<int>(eOp) == r.matching) << "template " << eOp;
            if (!bMatch)
            {
                EXPECT_EQ(str(aLHS), "untouched");
                continue;
            }
            EXPECT_EQ(str(aLHS), r.lhs);
            // Only these two templates have a second operand, so the right-hand result is compared
            // for them alone.
            if (eOp == rptui::Between || eOp == rptui::NotBetween)
            {
                EXPECT_EQ(str(aRHS), r.rhs);
            }
            // Filling the template again gives the expression back.
            EXPECT_EQ(str(pExpr->assembleExpression(r.source, aLHS, aRHS)), str(r.expression));
        }
    }
}

TEST(ConditionalExpression, AFieldChangeRewritesTheCondition)
{
    // What the updater does when a control's data field changes from Amount to Total.
    rptui::ConditionalExpressions aMap;
    rptui::ConditionalExpressionFactory::getKnownConditionalExpressions(aMap);
    // The condition text holds the bracketed form, "[Amount]", not the stored "field:[Amount]", so
    // matching needs the converted name.
    const OUString aOld = ReportFormula(u"field:[Amount]").getBracketedFieldOrExpression();
    const OUString aNew = ReportFormula(u"field:[Total]").getBracketedFieldOrExpression();
    const ReportFormula aCondition(u"rpt:( [Amount] ) > ( 0 )");
    OUString aLHS, aRHS;
    // getExpression() leaves out "rpt:", which the templates don't contain. A match puts "0" into
    // aLHS; without one there would be no operand to refill, so the test stops here.
    ASSERT_TRUE(
        aMap[rptui::Greater]->matchExpression(aCondition.getExpression(), aOld, aLHS, aRHS));
    // Refills the same template with "[Total]" and the saved "0"; the constructor then puts the
    // "rpt:" prefix back.
    const ReportFormula aRewritten(ReportFormula::Expression,
                                   aMap[rptui::Greater]->assembleExpression(aNew, aLHS, aRHS));
    EXPECT_EQ(str(aRewritten.getCompleteFormula()), "rpt:( [Total] ) > ( 0 )");
}
