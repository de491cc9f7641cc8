/*
 * Checks the way back from a formula tree to text. Whole trees come from the parser and must
 * survive a second parse, while single nodes are built by hand to reach cases the parser may not
 * produce. Both go through regenerate(), and AppendCharKeyword is also called directly for single
 * characters.
 */
#include "formulatable.hxx"
#include "treedump.hxx"

#include <parse.hxx>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
std::string regenerate(const QmNode& rNode)
{
    rtl::OUStringBuffer aBuf;
    rNode.AppendSourceText(aBuf);
    return ToUtf8(aBuf.makeStringAndClear());
}

// Makes a token without the parser; its position keeps the default values, as the written text is
// what these tests compare.
QmFormulaToken token(QmTokenKind eKind, const char16_t* pText, sal_Unicode c = 0)
{
    QmFormulaToken t;
    t.kind = eKind;
    t.text = rtl::OUString(reinterpret_cast<const sal_Unicode*>(pText));
    t.character = c;
    return t;
}

TEST(FormulaText, ParseTextParseIsStableOverTheWholeTable)
{
    for (const FormulaCase& c : aValidFormulas)
    {
        // A blank cleared at the end of the text cannot come back at another place.
        if (std::strcmp(c.text, "a ~ ~") == 0)
            continue;
        SCOPED_TRACE(c.text);
        QmFormulaParser aParser;
        std::unique_ptr<QmTableNode> pFirst = aParser.ParseFormula(FromUtf8(c.text));
        // The first text may differ from the table's wording, so the trees are compared. The
        // second text must equal the first, which shows that writing has settled.
        const std::string aText = regenerate(*pFirst);
        std::unique_ptr<QmTableNode> pSecond = aParser.ParseFormula(FromUtf8(aText));
        EXPECT_EQ(0u, aParser.ErrorCount()) << aText;
        EXPECT_EQ(DumpTree(pFirst.get(), true), DumpTree(pSecond.get(), true)) << aText;
        EXPECT_EQ(aText, regenerate(*pSecond));
    }
}

TEST(FormulaText, LeavesWriteTheirNamesAndTexts)
{
    struct Case
    {
        QmFormulaToken tok;
        sal_uInt16 font;
        const char* text;
    };
    // A name with a blank needs quotes, and quotes alone would mean plain text, so "italic" or
    // "func" goes in front to keep the kind. The blank at the end parts a leaf from what follows.
    const Case aCases[] = {
        {token(QmTokenKind::Identifier, u"x"), FNT_VARIABLE, "x "},
        {token(QmTokenKind::Identifier, u"a b"), FNT_VARIABLE, "italic \"a b\" "},
        {token(QmTokenKind::Identifier, u"f"), FNT_FUNCTION, "func f "},
        {token(QmTokenKind::Identifier, u"f g"), FNT_FUNCTION, "func \"f g\" "},
        {token(QmTokenKind::Text, u"a b"), FNT_TEXT, "\"a b\" "},
        {token(QmTokenKind::Number, u"12"), FNT_NUMBER, "12 "},
    };
    for (const Case& c : aCases)
    {
        QmTextNode aNode(c.tok, c.font);
        EXPECT_EQ(c.text, regenerate(aNode));
    }
}

TEST(FormulaText, SymbolsFromOtherSourcesUseTheirCharacters)
{
    // Symbols that did not come from formula text are written by their character.
    struct Case
    {
        sal_Unicode c;
        const char* text;
    };
    // A round bracket is written with a backslash so that it stands for the character and does not
    // open a group.
    const Case aCases[] = {{0x2211, " sum "},    {0, " none "}, {0x2264, " <= "},
                           {0xE083, "+"},        {'q', "q"},    {0x0028, " \\( "},
                           {0x2223, " divides "}};
    for (const Case& c : aCases)
    {
        QmMathSymbolNode aNode(token(QmTokenKind::Character, u"", c.c));
        EXPECT_EQ(c.text, regenerate(aNode)) << int(c.c);
    }
}

TEST(FormulaText, CharactersAreLookedUpInTheirTable)
{
    // The table's ends, a character between its rows and past its end, each kind of row, and
    // the characters whose text depends on the MathType version and typeface.
    struct Case
    {
        sal_Unicode c;
        sal_uInt8 version;
        sal_uInt8 typeface;
        const char* text;
        bool itself;
    };
    // The field itself is the expected return value, and it does not follow from the text: 0xEB01
    // writes nothing and gives true, while 0x227A writes its own character between blanks and
    // gives false. 0x00D7 becomes times for version 3 but cdot for 2 and 5, and 0x00AE becomes an
    // arrow only in the case with version 2 and typeface 134.
    const Case aCases[] = {
        {0x0000, 3, 0, " none ", false},
        {0xEF05, 3, 0, "`", false},
        {'q', 3, 0, "q", true},
        {0x2250, 3, 0, "\xE2\x89\x90", true},
        {0xFFFD, 3, 0, "\xEF\xBF\xBD", true},
        {0x2223, 3, 0, " divides ", false},
        {0x227A, 3, 0, " \xE2\x89\xBA ", false},
        {0xEB01, 3, 0, "", true},
        {0xE083, 5, 0, "+", true},
        {0x00D7, 3, 0, " times ", false},
        {0x00D7, 2, 0, " cdot ", false},
        {0x00D7, 5, 0, " cdot ", false},
        {0x00AE, 2, 134, " rightarrow ", false},
        {0x00AE, 3, 134, "\xC2\xAE", true},
    };
    for (const Case& c : aCases)
    {
        rtl::OUStringBuffer aBuf;
        EXPECT_EQ(c.itself, AppendCharKeyword(c.c, aBuf, c.version, c.typeface)) << int(c.c);
        EXPECT_EQ(c.text, ToUtf8(aBuf.makeStringAndClear())) << int(c.c);
    }
}

TEST(FormulaText, BraceWithEmptyBracketsWritesNone)
{
    QmBraceNode aBrace(token(QmTokenKind::LeftParen, u"("));
    auto pBody = std::make_unique<QmBracebodyNode>(token(QmTokenKind::Identifier, u""));
    QmNodeArray aList;
    // Nodes are held by unique_ptr, which an initialiser list cannot move from, so the child is
    // pushed.
    aList.push_back(
        std::make_unique<QmTextNode>(token(QmTokenKind::Identifier, u"x"), FNT_VARIABLE));
    pBody->SetChildren(std::move(aList));
    // The order is opening bracket, body, closing bracket. Character 0 marks a bracket as absent.
    aBrace.SetChildren(std::make_unique<QmMathSymbolNode>(token(QmTokenKind::Character, u"", 0)),
                       std::move(pBody),
                       std::make_unique<QmMathSymbolNode>(token(QmTokenKind::Character, u"", 0)));
    EXPECT_EQ("none x none  ", regenerate(aBrace));
}

TEST(FormulaText, ScriptsFollowWithoutBlanks)
{
    QmFormulaParser aParser;
    std::unique_ptr<QmTableNode> pTree = aParser.ParseFormula(rtl::OUString(u"x_i^2"));
    // The blank comes only after the last script; the base and the first script are written
    // without theirs.
    EXPECT_EQ("x_i^2 ", regenerate(*pTree));
    pTree = aParser.ParseFormula(rtl::OUString(u"size 12.5 x size *1.5 y size 0 z"));
    // A size of 0 is written as 1, so this text does not come back word for word.
    EXPECT_EQ("{size 12.5 x size *1.5 y size 1 z} ", regenerate(*pTree));
}
} // namespace
