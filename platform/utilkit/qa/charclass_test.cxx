/*
 * Checks how CharClass splits text into tokens and classifies characters, with literal strings and
 * expected results. Each test builds its own CharClass for a fixed locale, so they share no state
 * and can run in any order. Nearly all parses start at position 0 with the same two flag masks;
 * where a test passes other flags, the changed result is what it checks.
 */
#include <utilkit/charclass.hxx>

#include <gtest/gtest.h>

using rtl::OUString;

namespace
{
com::tav::quor::lang::Locale locale(const char* pLang, const char* pCountry)
{
    com::tav::quor::lang::Locale a;
    a.Language = OUString::createFromAscii(pLang);
    a.Country = OUString::createFromAscii(pCountry);
    return a;
}

constexpr sal_Int32 START = 0x400FF007; // white space skipped, letters and digits
constexpr sal_Int32 CONT = 0x100FF027;  // letters, digits, full stop; "" ends a string

// The expected leading and end values count UTF-16 units, and end is measured from the start of
// the text, white space included: "  x1.y" has 2 leading and ends at 6, and the single character
// U+1D400 ends at 2.
struct Case
{
    const char16_t* text;
    sal_Int32 type;
    sal_Int32 leading;
    sal_Int32 end;
};

TEST(CharClass, ParseAnyTokenClassifiesTokens)
{
    CharClass aCC(locale("en", "US"));
    // Order of rules matters here: "2x" is one name because the continuation flags admit letters
    // after a digit. "_" and a line feed get no type yet still end at 1, so a caller can move past
    // them.
    const Case aCases[] = {
        {u"abc+", KParseType::IDENTNAME, 0, 3},
        {u"  x1.y", KParseType::IDENTNAME, 2, 6},
        {u"\t12.5 ", KParseType::ASC_NUMBER, 1, 5},
        {u"2x", KParseType::IDENTNAME, 0, 2},
        {u"\"ab\"c", KParseType::DOUBLE_QUOTE_STRING, 0, 4},
        {u"\"ab", KParseType::DOUBLE_QUOTE_STRING | KParseType::MISSING_QUOTE, 0, 3},
        {u"<=a", KParseType::BOOLEAN, 0, 2},
        {u"<?>", KParseType::BOOLEAN, 0, 1},
        {u"<<<", KParseType::BOOLEAN, 0, 3},
        {u"=", KParseType::ONE_SINGLE_CHAR, 0, 1},
        {u"%%", KParseType::ONE_SINGLE_CHAR, 0, 1},
        {u".5", KParseType::ONE_SINGLE_CHAR, 0, 1},
        {u"_", 0, 0, 1},
        {u"\nx", 0, 0, 1},
        {u"   ", 0, 3, 3},
        {u"\u03b1\u03b2", KParseType::IDENTNAME, 0, 2},
        {u"\u0663\u0664", KParseType::UNI_NUMBER, 0, 2},
        {u"\U0001D400", KParseType::IDENTNAME, 0, 2},
    };
    for (const Case& c : aCases)
    {
        OUString aText(reinterpret_cast<const sal_Unicode*>(c.text));
        ParseResult r = aCC.parseAnyToken(aText, 0, START, OUString(), CONT, OUString());
        // Names the failing text in the output, since the loop runs on after a failed EXPECT.
        SCOPED_TRACE(rtl::OUStringToOString(aText, RTL_TEXTENCODING_UTF8).getStr());
        EXPECT_EQ(c.type, r.TokenType);
        EXPECT_EQ(c.leading, r.LeadingWhiteSpace);
        EXPECT_EQ(c.end, r.EndPos);
    }
}

TEST(CharClass, StringsAndNumbersCarryTheirValues)
{
    CharClass aCC(locale("en", "US"));
    ParseResult r =
        aCC.parseAnyToken(OUString(u"\"a\"\"b\""), 0, START, OUString(), CONT, OUString());
    EXPECT_EQ(OUString(u"a"), r.DequotedNameOrString); // "" ends the string under these flags
    // Continuation flags of 0 drop the 0x10000000 bit, so the doubled quote stands for one quote
    // inside the string.
    r = aCC.parseAnyToken(OUString(u"\"a\"\"b\""), 0, START, OUString(), 0, OUString());
    EXPECT_EQ(OUString(u"a\"b"), r.DequotedNameOrString);
    r = aCC.parseAnyToken(OUString(u"12.25"), 0, START, OUString(), CONT, OUString());
    EXPECT_DOUBLE_EQ(12.25, r.Value);
}

TEST(CharClass, DecimalSeparatorFollowsTheLocale)
{
    CharClass aDe(locale("de", "DE"));
    EXPECT_EQ(sal_Unicode(','), aDe.getDecimalSeparator());
    ParseResult r = aDe.parseAnyToken(OUString(u"1,5"), 0, START, OUString(), CONT, OUString());
    EXPECT_EQ(KParseType::ASC_NUMBER, r.TokenType);
    EXPECT_DOUBLE_EQ(1.5, r.Value);
    // With ',' as separator the full stop continues a name.
    r = aDe.parseAnyToken(OUString(u"1.5"), 0, START, OUString(), CONT, OUString());
    EXPECT_EQ(KParseType::IDENTNAME, r.TokenType);
}

TEST(CharClass, PredefinedNumberStopsWhereTheNumberEnds)
{
    CharClass aCC(locale("en", "US"));
    // 0x04 admits ASCII digits and 0x24 adds the full stop. With no letters allowed, "2x" gives
    // the number 2 and stops at 1.
    ParseResult r = aCC.parsePredefinedToken(KParseType::ASC_NUMBER, OUString(u"2x"), 0, 0x04,
                                             OUString(), 0x24, OUString());
    EXPECT_EQ(KParseType::ASC_NUMBER, r.TokenType);
    EXPECT_EQ(1, r.EndPos);
    r = aCC.parsePredefinedToken(KParseType::ASC_NUMBER, OUString(u"x2"), 0, 0x04, OUString(), 0x24,
                                 OUString());
    EXPECT_EQ(0, r.TokenType);
}

TEST(CharClass, GetTypeReportsGeneralCategory)
{
    CharClass aCC(locale("en", "US"));
    OUString aText(u" a\u00a0\t");
    EXPECT_EQ(UnicodeType::SPACE_SEPARATOR, aCC.getType(aText, 0));
    EXPECT_EQ(2, aCC.getType(aText, 1)); // lower-case letter
    EXPECT_EQ(UnicodeType::SPACE_SEPARATOR, aCC.getType(aText, 2));
    // A tab is category 15, not a space separator, although the parser skips it as leading white
    // space.
    EXPECT_EQ(15, aCC.getType(aText, 3)); // control
    EXPECT_EQ(0, aCC.getType(aText, 9));
}
} // namespace
