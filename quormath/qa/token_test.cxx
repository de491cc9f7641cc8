/*
 * Checks the tokenizer and the keyword lookup of the formula parser without building a tree. A
 * helper hands a text to a fresh parser and collects its tokens up to and including the End token,
 * so the tests compare whole token lists. Rows and columns count from 1, and End stands last in
 * each list. The keyword tests run over the parser's own table, so a new entry is covered without
 * a change here, while the cut of free text is fixed by a table of cases.
 */
#include "treedump.hxx"

#include <parse.hxx>
#include <token.hxx>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using K = QmTokenKind;

namespace
{
// Returns the tokens of the text with End as the last element; an empty text gives a list of one.
// The cap of 1000 reads ends the loop even if End never comes, so a text with more tokens than
// that comes back cut off and without End.
std::vector<QmFormulaToken> tokenize(const rtl::OUString& rText)
{
    QmFormulaParser aParser;
    aParser.SetBufferForTokenizing(rText);
    std::vector<QmFormulaToken> aTokens;
    for (int i = 0; i < 1000; ++i)
    {
        // The read has to come first: CurrentToken is what the latest read left behind, and the
        // test for End looks at that same token.
        aParser.ReadNextToken();
        aTokens.push_back(aParser.CurrentToken());
        if (aParser.CurrentToken().kind == K::End)
            break;
    }
    return aTokens;
}

TEST(FormulaTokens, KeywordTableHasItsEntriesAndTerminator)
{
    const QmKeywordEntry* p = QmKeywordTable();
    // The order is that of the character codes, capitals before small letters, which is why "Re"
    // stands before "abs". A new keyword that sorts among the first eight has to be added here as
    // well.
    const char* aFirst[] = {"Im", "MZ23", "Re", "abs", "arcosh", "arcoth", "acute", "aleph"};
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(aFirst[i], p[i].keyword);
    // The table holds one entry more than QM_KEYWORD_COUNT says, so reading at that index is valid
    // and finds the terminator.
    EXPECT_STREQ("", p[QM_KEYWORD_COUNT].keyword);
    EXPECT_EQ(K::End, p[QM_KEYWORD_COUNT].kind);
    std::set<std::string> aNames;
    for (int i = 0; i < QM_KEYWORD_COUNT; ++i)
        aNames.insert(p[i].keyword);
    // The set drops repeated names, so equal sizes mean that no keyword occurs twice.
    EXPECT_EQ(size_t(QM_KEYWORD_COUNT), aNames.size());
}

TEST(FormulaTokens, EveryKeywordTokenisesToItsEntry)
{
    const QmKeywordEntry* p = QmKeywordTable();
    for (int i = 0; i < QM_KEYWORD_COUNT; ++i)
    {
        const rtl::OUString aName = rtl::OUString::createFromAscii(p[i].keyword);
        SCOPED_TRACE(p[i].keyword);
        // Upper case too: keywords ignore ASCII case and keep the table's spelling.
        for (const rtl::OUString& rText : {aName, aName.toAsciiUpperCase()})
        {
            // The two blanks in front move the keyword to column 3, which shows that skipped
            // blanks are counted in the column.
            std::vector<QmFormulaToken> t = tokenize(rtl::OUString(u"  ") + rText);
            ASSERT_EQ(2u, t.size());
            EXPECT_EQ(p[i].kind, t[0].kind);
            EXPECT_EQ(p[i].character, t[0].character);
            EXPECT_EQ(p[i].groups, t[0].groups);
            EXPECT_EQ(p[i].level, t[0].level);
            EXPECT_EQ(aName, t[0].text);
            EXPECT_EQ(3, t[0].column);
        }
    }
}

TEST(FormulaTokens, FindKeywordIgnoresCaseAndRejectsEmpty)
{
    EXPECT_EQ(nullptr, FindKeyword(rtl::OUString()));
    ASSERT_NE(nullptr, FindKeyword(rtl::OUString(u"SUM")));
    EXPECT_EQ(K::Sum, FindKeyword(rtl::OUString(u"SUM"))->kind);
    // Only a whole word matches: neither one letter more than "sum" nor one letter less finds the
    // entry.
    EXPECT_EQ(nullptr, FindKeyword(rtl::OUString(u"summ")));
    EXPECT_EQ(nullptr, FindKeyword(rtl::OUString(u"su")));
}

// One text and the tokens expected from it. End is left out of the list, so the comparison adds
// one to its size.
struct TokenCase
{
    const char16_t* text;
    // kind, text, row, column of each token before End
    std::vector<std::tuple<K, const char16_t*, int, int>> tokens;
};

TEST(FormulaTokens, TokenizerCutsTextIntoTokens)
{
    // Neighbours decide the cut: "<<" before a blank is MuchLess, but in "<<>>" it falls into two
    // characters followed by ">>". For "%alpha" and quoted text the column is that of the first
    // character after the sign, hence 2. A number takes digits and points as they come, so ".1.2"
    // stays one token, while "2x" is cut before the letter. The last character case is a surrogate
    // pair, two UTF-16 units in one token.
    const TokenCase aCases[] = {
        {u"a %% comment\nb", {{K::Identifier, u"a", 1, 1}, {K::Identifier, u"b", 2, 1}}},
        {u"\n\n x", {{K::Identifier, u"x", 3, 2}}},
        {u"SUM", {{K::Sum, u"sum", 1, 1}}},
        {u"<?>", {{K::Place, u"<?>", 1, 1}}},
        {u"<>", {{K::NotEqual, u"<>", 1, 1}}},
        {u"< ?", {{K::Less, u"<", 1, 1}, {K::Character, u"?", 1, 3}}},
        {u"<<>>",
         {{K::Character, u"<", 1, 1}, {K::Character, u"<", 1, 2}, {K::MuchGreater, u">>", 1, 3}}},
        {u"<= >= << >>",
         {{K::LessEqual, u"<=", 1, 1},
          {K::GreaterEqual, u">=", 1, 4},
          {K::MuchLess, u"<<", 1, 7},
          {K::MuchGreater, u">>", 1, 10}}},
        {u"%alpha", {{K::Special, u"alpha", 1, 2}}},
        {u"%", {{K::Text, u"", 1, 2}}},
        {u"\"abc\"", {{K::Text, u"abc", 1, 2}}},
        {u"\"abc", {{K::Text, u"abc", 1, 2}}},
        {u"1.5", {{K::Number, u"1.5", 1, 1}}},
        {u".5", {{K::Number, u".5", 1, 1}}},
        {u".1.2", {{K::Number, u".1.2", 1, 1}}},
        {u"2x", {{K::Number, u"2", 1, 1}, {K::Identifier, u"x", 1, 2}}},
        {u"4ac", {{K::Number, u"4", 1, 1}, {K::Identifier, u"ac", 1, 2}}},
        {u"1.5y2", {{K::Number, u"1.5", 1, 1}, {K::Identifier, u"y2", 1, 4}}},
        {u"3sin x", {{K::Number, u"3", 1, 1}, {K::Sin, u"sin", 1, 2}, {K::Identifier, u"x", 1, 6}}},
        {u"x_2", {{K::Identifier, u"x", 1, 1}, {K::RightSub, u"_", 1, 2}, {K::Number, u"2", 1, 3}}},
        {u"a##b#",
         {{K::Identifier, u"a", 1, 1},
          {K::DoublePound, u"##", 1, 2},
          {K::Identifier, u"b", 1, 4},
          {K::Pound, u"#", 1, 5}}},
        {u"+-a-+",
         {{K::PlusMinus, u"+-", 1, 1}, {K::Identifier, u"a", 1, 3}, {K::MinusPlus, u"-+", 1, 4}}},
        {u"{}()[]\\~`^|&*/=",
         {{K::LeftGroup, u"{", 1, 1},
          {K::RightGroup, u"}", 1, 2},
          {K::LeftParen, u"(", 1, 3},
          {K::RightParen, u")", 1, 4},
          {K::LeftBracket, u"[", 1, 5},
          {K::RightBracket, u"]", 1, 6},
          {K::Escape, u"\\", 1, 7},
          {K::Blank, u"~", 1, 8},
          {K::SmallBlank, u"`", 1, 9},
          {K::RightSup, u"^", 1, 10},
          {K::Or, u"|", 1, 11},
          {K::And, u"&", 1, 12},
          {K::Multiply, u"*", 1, 13},
          {K::DivideBy, u"/", 1, 14},
          {K::Assign, u"=", 1, 15}}},
        {u"@\u00e9t\u00e9", {{K::Character, u"@", 1, 1}, {K::Identifier, u"\u00e9t\u00e9", 1, 2}}},
        {u"\U0001F600", {{K::Character, u"\U0001F600", 1, 1}}},
        {u"", {}},
    };
    for (const TokenCase& c : aCases)
    {
        const rtl::OUString aText(reinterpret_cast<const sal_Unicode*>(c.text));
        SCOPED_TRACE(ToUtf8(aText));
        std::vector<QmFormulaToken> t = tokenize(aText);
        // The size is asserted, not just expected, because the loop below indexes both lists.
        ASSERT_EQ(c.tokens.size() + 1, t.size());
        for (size_t i = 0; i < c.tokens.size(); ++i)
        {
            EXPECT_EQ(std::get<0>(c.tokens[i]), t[i].kind) << i;
            EXPECT_EQ(rtl::OUString(reinterpret_cast<const sal_Unicode*>(std::get<1>(c.tokens[i]))),
                      t[i].text)
                << i;
            EXPECT_EQ(std::get<2>(c.tokens[i]), t[i].row) << i;
            EXPECT_EQ(std::get<3>(c.tokens[i]), t[i].column) << i;
        }
        EXPECT_EQ(K::End, t.back().kind);
    }
}

TEST(FormulaTokens, EmptyBufferYieldsEndAtFirstPosition)
{
    std::vector<QmFormulaToken> t = tokenize(rtl::OUString());
    ASSERT_EQ(1u, t.size());
    EXPECT_EQ(K::End, t[0].kind);
    EXPECT_EQ(1, t[0].row);
    EXPECT_EQ(1, t[0].column);
}

TEST(FormulaTokens, DecimalNumberText)
{
    // An empty text passes as a number, so a caller that needs at least one digit has to test for
    // that itself. A second point or a letter makes the answer false.
    EXPECT_TRUE(IsDecimalNumberText(rtl::OUString()));
    EXPECT_TRUE(IsDecimalNumberText(rtl::OUString(u"12.5")));
    EXPECT_FALSE(IsDecimalNumberText(rtl::OUString(u"1.2.3")));
    EXPECT_FALSE(IsDecimalNumberText(rtl::OUString(u"2x")));
}
} // namespace
