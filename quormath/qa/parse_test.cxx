/*
 * Feeds formula texts to QmFormulaParser and checks the two things a parse leaves behind: the
 * tree, compared as the text DumpTree makes of it, and the error list kept in the parser. The
 * ordinary cases come from the tables aValidFormulas and aFaultyFormulas, while the later tests
 * build texts for one rule each. Those rules cover error stepping, trailing blanks, line ends,
 * limits on nesting and work, child counts and caret lookup. The tree belongs to the caller
 * through a unique_ptr, so it can be examined apart from the parser's own state.
 */
#include "formulatable.hxx"
#include "treedump.hxx"

#include <parse.hxx>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Counts levels, so a lone node gives 1 and a table holding a line, an expression and a text gives
// 4. Child slots may be null and are skipped, but p itself must not be null. The recursion goes as
// deep as the tree does.
int treeDepth(const QmNode* p)
{
    int nMax = 0;
    for (sal_uInt16 i = 0; i < p->ChildCount(); ++i)
        if (const QmNode* c = p->ChildAt(i))
            nMax = std::max(nMax, treeDepth(c));
    return nMax + 1;
}

TEST(FormulaParser, BuildsTheTreeOfEveryConstruct)
{
    for (const FormulaCase& c : aValidFormulas)
    {
        SCOPED_TRACE(c.text);
        QmFormulaParser aParser;
        std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(FromUtf8(c.text));
        EXPECT_EQ(c.tree, DumpTree(pTree.get()));
        EXPECT_EQ(0u, aParser.ErrorCount());
    }
}

TEST(FormulaParser, ReportsErrorsWithTheirNodesAndPositions)
{
    for (const ErrorCase& c : aFaultyFormulas)
    {
        SCOPED_TRACE(c.text);
        QmFormulaParser aParser;
        std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(FromUtf8(c.text));
        EXPECT_EQ(c.tree, DumpTree(pTree.get()));
        // The loop below uses the same index for the table and the parser, so a differing count
        // has to end the test here.
        ASSERT_EQ(c.errors.size(), aParser.ErrorCount());
        for (size_t i = 0; i < c.errors.size(); ++i)
        {
            const QmErrorDesc* pErr = aParser.ErrorAt(sal_Int32(i));
            ASSERT_NE(nullptr, pErr);
            EXPECT_EQ(c.errors[i].code, int(pErr->code)) << i;
            ASSERT_NE(nullptr, pErr->node);
            // The error's node is an expression holding the error node, made at the token
            // where the error was found.
            EXPECT_EQ(QmNodeKind::Expression, pErr->node->GetType());
            ASSERT_NE(nullptr, pErr->node->ChildAt(0));
            EXPECT_EQ(QmNodeKind::Error, pErr->node->ChildAt(0)->GetType());
            EXPECT_EQ(c.errors[i].row, pErr->node->GetToken().row) << i;
            EXPECT_EQ(c.errors[i].column, pErr->node->GetToken().column) << i;
            EXPECT_FALSE(pErr->text.isEmpty());
        }
    }
}

TEST(FormulaParser, ErrorNavigationStaysWithinTheList)
{
    QmFormulaParser aParser;
    EXPECT_EQ(nullptr, aParser.StepToNextError());
    EXPECT_EQ(nullptr, aParser.StepToPreviousError());
    // One text gives two errors, in the order ColorExpected, UnexpectedCharacter, which is enough
    // to test both ends of the list.
    std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(rtl::OUString(u"color x"));
    ASSERT_EQ(2u, aParser.ErrorCount());
    // The first step after a parse lands on error 0 instead of passing over it. The five steps
    // here visit 0, 1, 1, 0, 0.
    EXPECT_EQ(QmParseError::ColorExpected, aParser.StepToNextError()->code);
    EXPECT_EQ(QmParseError::UnexpectedCharacter, aParser.StepToNextError()->code);
    EXPECT_EQ(QmParseError::UnexpectedCharacter, aParser.StepToNextError()->code); // last stays
    EXPECT_EQ(QmParseError::ColorExpected, aParser.StepToPreviousError()->code);
    EXPECT_EQ(QmParseError::ColorExpected, aParser.StepToPreviousError()->code); // first stays
    // Reading an entry by index does not move the current position: the -1 on the next line still
    // gives error 0.
    EXPECT_EQ(QmParseError::UnexpectedCharacter, aParser.ErrorAt(1)->code);
    EXPECT_EQ(QmParseError::ColorExpected, aParser.ErrorAt(-1)->code); // the current one
    EXPECT_EQ(20933, QmParseErrorMessageId(QmParseError::ColorExpected));
    EXPECT_EQ(20921, QmParseErrorMessageId(QmParseError::DoubleAlign));
    EXPECT_EQ(20929, QmParseErrorMessageId(QmParseError(6)));
}

TEST(FormulaParser, BlankAtTheEndFollowsTheIgnoreSpacesSetting)
{
    QmFormulaParser aParser;
    aParser.SetIgnoreSpacesRight(false);
    std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(rtl::OUString(u"a ~ ~"));
    EXPECT_EQ("Table(Line(Expr(Text:a Blank:~=8)))", DumpTree(pTree.get()));
    // The setting stays off for this second parse, yet the blank before newline comes out as 0. It
    // keeps only the blank that ends the whole text.
    pTree = aParser.ParseFormula(rtl::OUString(u"a ~ newline b"));
    EXPECT_EQ("Table(Line(Expr(Text:a Blank:~=0)) Line(Expr(Text:b)))", DumpTree(pTree.get()));
}

TEST(FormulaParser, LineEndsOfEverySystemSeparateRows)
{
    QmFormulaParser aParser;
    // The stray brace is the only error, and its row shows how the line ends were counted: \r\n is
    // one break, so b is in row 2, c in row 3 and the brace in row 4, column 1.
    std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(rtl::OUString(u"a\r\nb\rc\n}"));
    ASSERT_EQ(1u, aParser.ErrorCount());
    EXPECT_EQ(4, aParser.ErrorAt(0)->node->GetToken().row);
    EXPECT_EQ(1, aParser.ErrorAt(0)->node->GetToken().column);
}

TEST(FormulaParser, DeepNestingIsBoundedAndReported)
{
    // One nesting construct: open is repeated before a single operand and close equally often
    // after it. Prefix and operator forms have nothing to close.
    struct Deep
    {
        std::u16string open, close;
    };
    const Deep aCases[] = {{u"{", u"}"},    {u"(", u")"},       {u"left ( ", u" right )"},
                           {u"sqrt ", u""}, {u"- ", u""},       {u"x^", u""},
                           {u"bold ", u""}, {u"binom a ", u""}, {u"a over ", u""},
                           {u"{a + ", u"}"}};
    for (const Deep& d : aCases)
    {
        std::u16string aText;
        // The repeat count has to stay above what the parser accepts, or the error expected below
        // would not appear.
        for (int i = 0; i < 3200; ++i)
            aText += d.open;
        aText += u"a";
        for (int i = 0; i < 3200; ++i)
            aText += d.close;
        QmFormulaParser aParser;
        std::unique_ptr<QmTableNode> pTree =
            aParser.ParseFormula(rtl::OUString(aText.data(), sal_Int32(aText.size())));
        // Even a text that is too deep must give a tree, not null.
        ASSERT_NE(nullptr, pTree);
        EXPECT_GT(aParser.ErrorCount(), 0u)
            << ToUtf8(rtl::OUString(d.open.data(), sal_Int32(d.open.size())));
        EXPECT_LE(treeDepth(pTree.get()), QmFormulaParser::MAX_TREE_DEPTH + 8);
        rtl::OUStringBuffer aOut;
        // The text is not compared. The call only has to get through the deepest tree that the
        // parser lets out.
        pTree->AppendSourceText(aOut);
    }
    // Operator chains are flat input, however long: no error.
    for (const char16_t* pLink : {u"a + ", u"a * ", u"a = ", u"a boper b "})
    {
        std::u16string aText;
        // For the first link this makes 3201 operands joined by 3200 plus signs.
        for (int i = 0; i < 3200; ++i)
            aText += pLink;
        aText += u"a";
        QmFormulaParser aParser;
        std::unique_ptr<QmTableNode> pTree =
            aParser.ParseFormula(rtl::OUString(aText.data(), sal_Int32(aText.size())));
        EXPECT_EQ(0u, aParser.ErrorCount()) << ToUtf8(rtl::OUString(pLink));
    }
    // Within the bound nothing is reported.
    std::u16string aText;
    for (int i = 0; i < QmFormulaParser::MAX_NESTING / 2; ++i)
        aText += u"{";
    aText += u"a";
    for (int i = 0; i < QmFormulaParser::MAX_NESTING / 2; ++i)
        aText += u"}";
    QmFormulaParser aParser;
    aParser.ParseFormula(rtl::OUString(aText.data(), sal_Int32(aText.size())));
    EXPECT_EQ(0u, aParser.ErrorCount());
}

TEST(FormulaParser, UnfinishedMatrixRowsCostNoMoreThanTheirTokens)
{
    // Many columns and many row marks but no cells: the work follows the text, not rows x columns.
    std::u16string aText = u"matrix{a";
    // The first row gets 2001 cells and the marks below add 2000 more rows. Filling the grid would
    // take about four million cells, and an error for each missing one would far exceed the limit
    // checked at the end.
    for (int i = 0; i < 2000; ++i)
        aText += u"#a";
    for (int i = 0; i < 2000; ++i)
        aText += u"##";
    QmFormulaParser aParser;
    std::unique_ptr<QmTableNode> pTree =
        aParser.ParseFormula(rtl::OUString(aText.data(), sal_Int32(aText.size())));
    ASSERT_NE(nullptr, pTree);
    EXPECT_LT(aParser.ErrorCount(), 10000u);
}

TEST(FormulaParser, LastColourOrFontNamedWins)
{
    QmFormulaParser aParser;
    std::unique_ptr<QmTableNode> pTree =
        aParser.ParseFormula(rtl::OUString(u"color red color blue x"));
    // A single Font node is expected: the earlier colour leaves no outer node around the later
    // one.
    EXPECT_EQ("Table(Line(Expr(Font:blue(_ Text:x))))", DumpTree(pTree.get()));
    EXPECT_EQ(0u, aParser.ErrorCount());
    pTree = aParser.ParseFormula(rtl::OUString(u"font sans font fixed x"));
    EXPECT_EQ("Table(Line(Expr(Font:fixed(_ Text:x))))", DumpTree(pTree.get()));
}

TEST(FormulaParser, ChildrenGivenOneByOneKeepSixteenEntries)
{
    QmFormulaParser aParser;
    std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(rtl::OUString(u"hat x + (a) + x^2"));
    const QmNode* pExpr = pTree->ChildAt(0)->ChildAt(0);
    // Sums group to the left. Child 0 of this outer sum is "hat x + (a)", whose own child 0 is the
    // hat, and child 2 is x^2.
    const QmNode* pSum = pExpr->ChildAt(0);
    const QmNode* pHat = pSum->ChildAt(0)->ChildAt(0);
    ASSERT_EQ(QmNodeKind::Attribut, pHat->GetType());
    // The count takes in unused slots, so a loop over ChildCount has to test each child for null,
    // as treeDepth does.
    EXPECT_EQ(16, pHat->ChildCount());
    EXPECT_EQ(3, pSum->ChildCount());
    EXPECT_EQ(7, pSum->ChildAt(2)->ChildCount());
}

TEST(FormulaParser, FindsTheNodeAtACaretPosition)
{
    QmFormulaParser aParser;
    std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(rtl::OUString(u"x + abc\nsqrt y"));
    // Rows and columns count from 1. Column 6 is the b inside abc, so a position within a token
    // finds its node, while column 2, the blank after x, finds none.
    const QmNode* p = pTree->FindNodeAtPosition(1, 6);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(rtl::OUString(u"abc"), p->GetToken().text);
    p = pTree->FindNodeAtPosition(2, 6);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(rtl::OUString(u"y"), p->GetToken().text);
    EXPECT_EQ(nullptr, pTree->FindNodeAtPosition(1, 2));
}
} // namespace
