/*
 * Exercises the string classes, their buffers and rtl::Reference by comparing results with fixed
 * expected values. Many tests keep inputs and expected results in a local table and run one loop
 * over it, so a new case is usually one more row. Other tests walk one object through a chain of
 * steps, where a later check depends on what the earlier calls left behind. Positions and lengths
 * in the wide strings count UTF-16 units, so a character beyond U+FFFF takes two places.
 */
#include <rtl/ref.hxx>
#include <rtl/strbuf.hxx>
#include <rtl/string.hxx>
#include <rtl/ustrbuf.hxx>
#include <rtl/ustring.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>
#include <unordered_set>

using rtl::OString;
using rtl::OUString;

// Adding a data member or a virtual function to either class breaks the size checks at compile
// time. The cast then shows that the pointer sits at the very start of the object, so the address
// of a string can serve as the address of its data pointer.
TEST(OUString, HasTheLayoutOfOnePointer)
{
    static_assert(sizeof(OUString) == sizeof(rtl_uString*));
    static_assert(sizeof(OString) == sizeof(rtl_String*));
    OUString s("abc");
    EXPECT_EQ(*reinterpret_cast<rtl_uString**>(&s), s.pData);
}

TEST(OUString, EmptyStringsShareOneStaticInstance)
{
    OUString a, b;
    OUString c(u"x");
    // Copying from position 1 of a one-character string leaves nothing, and this computed empty
    // result must also be the static instance, not a new allocation.
    OUString d = c.copy(1);
    EXPECT_EQ(a.pData, b.pData);
    EXPECT_EQ(a.pData, d.pData);
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(a.getStr()[0], 0);
    // Counting the static instance must never free it.
    for (int i = 0; i < 3; ++i)
        rtl_uString_release(a.pData);
    EXPECT_EQ(OUString().getLength(), 0);
}

TEST(OUString, CopiesShareAndReleaseTheirData)
{
    OUString a(u"shared");
    EXPECT_EQ(a.pData->refCount, 1);
    {
        OUString b(a);
        EXPECT_EQ(a.pData, b.pData);
        EXPECT_EQ(a.pData->refCount, 2);
    }
    EXPECT_EQ(a.pData->refCount, 1);
    OUString moved(std::move(a));
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(moved, OUString(u"shared"));
    rtl_uString* raw = nullptr;
    rtl_uString_newFromAscii(&raw, "taken");
    // raw already owns the one reference made by the C function. SAL_NO_ACQUIRE hands it to taken
    // without counting again; an acquiring constructor would leave the count at 2 and the data
    // would leak.
    OUString taken(raw, SAL_NO_ACQUIRE);
    EXPECT_EQ(taken.pData->refCount, 1);
}

TEST(OUString, ConstructsFromEveryKindOfSource)
{
    const sal_Unicode chars[] = {u'a', u'b', u'c', 0};
    EXPECT_EQ(OUString(chars), OUString("abc"));
    EXPECT_EQ(OUString(chars, 2), OUString("ab"));
    EXPECT_EQ(OUString(u'z'), OUString("z"));
    EXPECT_EQ(OUString::createFromAscii("plain"), OUString(u"plain"));
    // The length counts bytes, not characters: é takes two bytes in UTF-8, so the four characters
    // need 5, while ISO-8859-1 needs 4.
    EXPECT_EQ(OUString("caf\xC3\xA9", 5, RTL_TEXTENCODING_UTF8), OUString(u"café"));
    EXPECT_EQ(OUString("caf\xE9", 4, RTL_TEXTENCODING_ISO_8859_1), OUString(u"café"));
    EXPECT_EQ(OUString::fromUtf8("\xE2\x82\xAC"), OUString(u"€"));
}

// Plain ASCII is taken as it is where the encoding keeps ASCII; the bytes next to it still go
// through the encoding's own table.
TEST(OUString, DecodesAsciiAndItsNeighboursInEveryEncoding)
{
    struct Case
    {
        rtl_TextEncoding encoding;
        const char* bytes;
        const char16_t* text;
    };
    // The last row turns from ASCII to a two-byte character after "ab", so a plain-ASCII shortcut
    // must look at the whole input and not just its start. The Windows-1251 literal is in two
    // parts because b is a hex digit and would otherwise become part of the \xC0 escape.
    const Case cases[] = {
        {RTL_TEXTENCODING_UTF8, "TABLE_1 \"x\"\t", u"TABLE_1 \"x\"\t"},
        {RTL_TEXTENCODING_ASCII_US, "a-b_c", u"a-b_c"},
        {RTL_TEXTENCODING_MS_1252, "x\x80y", u"x\u20ACy"},
        {RTL_TEXTENCODING_ISO_8859_15, "\xA4", u"\u20AC"},
        {RTL_TEXTENCODING_MS_1251,
         "\xC0"
         "b",
         u"\u0410b"},
        {RTL_TEXTENCODING_UTF8, "ab\xC3\xA9", u"ab\u00E9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OUString(c.bytes, sal_Int32(std::strlen(c.bytes)), c.encoding), OUString(c.text))
            << c.bytes;
}

TEST(OUString, ComparesAndMatches)
{
    struct Case
    {
        const char16_t* a;
        const char16_t* b;
        int order;
        bool equalIgnoringCase;
    };
    // Order follows UTF-16 units, not code points: U+1F600 starts with the unit 0xD83D and so
    // sorts before U+FFFF. Ignoring case covers the ASCII letters alone, so "ABC" equals "abc" but
    // "ÄB" does not equal "äb".
    const Case cases[] = {
        {u"abc", u"abc", 0, true},
        {u"abc", u"abd", -1, false},
        {u"ab", u"abc", -1, false},
        {u"", u"", 0, true},
        {u"", u"a", -1, false},
        {u"ABC", u"abc", -1, true},
        {u"é", u"e", 1, false},
        {u"ÄB", u"äb", -1, false},
        {u"a\U0001F600", u"a\uFFFF", -1, false},
    };
    for (const Case& c : cases)
    {
        OUString a(c.a), b(c.b);
        SCOPED_TRACE(a + " vs " + b);
        int sign = a.compareTo(b) < 0 ? -1 : (a.compareTo(b) > 0 ? 1 : 0);
        EXPECT_EQ(sign, c.order);
        EXPECT_EQ(a == b, c.order == 0);
        EXPECT_EQ(a < b, c.order < 0);
        EXPECT_EQ(a.equalsIgnoreAsciiCase(b), c.equalIgnoringCase);
    }
    OUString s(u"Hello World");
    EXPECT_TRUE(s.equalsAscii("Hello World"));
    EXPECT_FALSE(s.equalsAscii("Hello"));
    EXPECT_TRUE(s.equalsAsciiL("Hello World", 11));
    EXPECT_TRUE(s.equalsIgnoreAsciiCaseAscii("hello world"));
    EXPECT_EQ(s.compareToAscii("Hello Xorld") < 0, true);
    EXPECT_TRUE(s == "Hello World");
    OUString rest;
    EXPECT_TRUE(s.startsWith("Hello ", &rest));
    EXPECT_EQ(rest, "World");
    EXPECT_TRUE(s.endsWith("World", &rest));
    EXPECT_EQ(rest, "Hello ");
    EXPECT_FALSE(s.startsWith("World"));
    EXPECT_TRUE(s.startsWithIgnoreAsciiCase("HELLO"));
    EXPECT_TRUE(s.match("World", 6));
    EXPECT_FALSE(s.match("World", 7));
    EXPECT_FALSE(OUString().endsWith("x"));
    EXPECT_TRUE(s.startsWith(OUString()));
}

TEST(OUString, FindsCharactersAndSubstrings)
{
    // The units are a, dot, b, dot, c, two surrogates and the last dot, which puts the emoji at 5
    // and 6 and that dot at 7.
    const OUString s(u"a.b.c\U0001F600.");
    struct Case
    {
        sal_Int32 got, want;
    };
    // A negative start searches from 0, and a start beyond the end finds nothing. The position
    // given to lastIndexOf is exclusive: from 7 it skips the dot at 7 and returns 3. An empty
    // search text is found at 0.
    const Case cases[] = {
        {s.indexOf(u'.'), 1},         {s.indexOf(u'.', 2), 3},
        {s.indexOf(u'.', -5), 1},     {s.indexOf(u'.', 100), -1},
        {s.indexOf(u'x'), -1},        {s.lastIndexOf(u'.'), 7},
        {s.lastIndexOf(u'.', 7), 3},  {s.lastIndexOf(u'.', 0), -1},
        {s.indexOf("b.c"), 2},        {s.indexOf(OUString(u"\U0001F600")), 5},
        {s.indexOf("b", 3), -1},      {s.indexOf(OUString()), 0},
        {s.lastIndexOf("."), 7},      {s.lastIndexOf(".", 7), 3},
        {s.indexOfAsciiL("c", 1), 4}, {OUString().indexOf(u'a'), -1},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].got, cases[i].want) << "case " << i;
}

TEST(OUString, MakesChangedCopies)
{
    // The text is 22 units long with two spaces at each end, so copy(20) yields the closing
    // spaces. A negative start is moved to 0 without shortening the count.
    const OUString s(u"  Mixed Case ÄÖ text  ");
    EXPECT_EQ(s.trim(), OUString(u"Mixed Case ÄÖ text"));
    EXPECT_EQ(s.toAsciiLowerCase(), OUString(u"  mixed case ÄÖ text  "));
    EXPECT_EQ(s.toAsciiUpperCase(), OUString(u"  MIXED CASE ÄÖ TEXT  "));
    EXPECT_EQ(OUString(u"\t\n ").trim(), OUString());
    EXPECT_EQ(s.copy(2, 5), "Mixed");
    EXPECT_EQ(s.copy(20), "  ");
    EXPECT_EQ(s.copy(100), OUString());
    EXPECT_EQ(s.copy(-3, 2), "  ");
    EXPECT_EQ(OUString("a-b-c").replace(u'-', u'+'), "a+b+c");
    EXPECT_EQ(OUString("aXbXXc").replaceAll("X", "yy"), "ayybyyyyc");
    EXPECT_EQ(OUString("aXbXc").replaceAll("X", "", 2), "aXbc");
    // Matches do not overlap: the first two letters become b, and the search goes on behind them
    // with a single a left.
    EXPECT_EQ(OUString("aaa").replaceAll("aa", "b"), "ba");
    EXPECT_EQ(OUString("abc").replaceAll(OUString(), "x"), "abc");
    // at is both input and output: the search starts there, and afterwards it holds the position
    // found, or -1. From 0 the first "two" is at 4; from 5 the next one is at 8.
    sal_Int32 at = 0;
    EXPECT_EQ(OUString("one two two").replaceFirst("two", "2", &at), "one 2 two");
    EXPECT_EQ(at, 4);
    at = 5;
    EXPECT_EQ(OUString("one two two").replaceFirst("two", "2", &at), "one two 2");
    EXPECT_EQ(at, 8);
    EXPECT_EQ(OUString("x").replaceFirst("y", "z", &at), "x");
    EXPECT_EQ(at, -1);
    OUString acc("a");
    acc += "b";
    EXPECT_EQ(acc + OUString(u"ç") + "d", OUString(u"abçd"));
    EXPECT_EQ(acc.concat(OUString()), "ab");
}

TEST(OUString, SplitsIntoTokens)
{
    struct Case
    {
        const char* text;
        sal_Int32 token;
        sal_Int32 start;
        const char* want;
        sal_Int32 next;
    };
    // Tokens are counted from the start index, so token 0 from index 2 of "a;b;c" is "b". The
    // result does not tell a missing token from an empty last one: ";" has an empty token 1,
    // "a;b;c" has no token 3, and both give "" and -1. A start outside the text gives the same.
    const Case cases[] = {
        {"a;b;c", 0, 0, "a", 2},  {"a;b;c", 1, 0, "b", 4}, {"a;b;c", 2, 0, "c", -1},
        {"a;b;c", 3, 0, "", -1},  {"a;b;c", 0, 2, "b", 4}, {"a;;c", 1, 0, "", 3},
        {";", 0, 0, "", 1},       {";", 1, 0, "", -1},     {"", 0, 0, "", -1},
        {"abc", 0, 0, "abc", -1}, {"a;b", 0, -1, "", -1},  {"a;b", 0, 9, "", -1},
    };
    for (const Case& c : cases)
    {
        sal_Int32 index = c.start;
        OUString got = OUString::createFromAscii(c.text).getToken(c.token, u';', index);
        EXPECT_EQ(got, OUString::createFromAscii(c.want)) << c.text << " token " << c.token;
        EXPECT_EQ(index, c.next) << c.text << " token " << c.token;
    }
    // Walking every token with the running index.
    std::vector<OUString> parts;
    OUString list(u"x,,y,ü");
    sal_Int32 i = 0;
    // The test comes after the call because i turns negative only once the last token is read. For
    // this list i goes 0, 2, 3, 5, -1, and the empty token between the two commas is kept.
    do
        parts.push_back(list.getToken(0, u',', i));
    while (i >= 0);
    EXPECT_EQ(parts, (std::vector<OUString>{"x", "", "y", OUString(u"ü")}));
    EXPECT_EQ(list.getToken(3, u','), OUString(u"ü"));
}

TEST(OUString, ParsesNumbers)
{
    struct Case
    {
        const char* text;
        sal_Int16 radix;
        sal_Int64 want32;
        sal_Int64 want64;
    };
    // Leading spaces and a sign are accepted, and parsing stops at the first character that is no
    // digit in the radix, so "12abc" gives 12. A value out of range gives 0 rather than the
    // nearest limit: 2147483648 is 0 in 32 bits but intact in 64. "zz" in base 36 is 35 * 36 + 35
    // = 1295. The unusable radix 99 is treated as 10.
    const Case cases[] = {
        {"42", 10, 42, 42},
        {"  -17", 10, -17, -17},
        {"+8", 10, 8, 8},
        {"ff", 16, 255, 255},
        {"FF", 16, 255, 255},
        {"777", 8, 511, 511},
        {"101", 2, 5, 5},
        {"zz", 36, 1295, 1295},
        {"12abc", 10, 12, 12},
        {"abc", 10, 0, 0},
        {"", 10, 0, 0},
        {"-", 10, 0, 0},
        {"2147483647", 10, 2147483647, 2147483647},
        {"-2147483648", 10, -2147483647 - 1, -2147483648LL},
        {"2147483648", 10, 0, 2147483648LL},
        {"9223372036854775807", 10, 0, std::numeric_limits<sal_Int64>::max()},
        {"9223372036854775808", 10, 0, 0},
        {"19", 99, 19, 19},
    };
    for (const Case& c : cases)
    {
        OUString s = OUString::createFromAscii(c.text);
        EXPECT_EQ(s.toInt32(c.radix), c.want32) << c.text;
        EXPECT_EQ(s.toInt64(c.radix), c.want64) << c.text;
        EXPECT_EQ(OString(c.text).toInt32(c.radix), c.want32) << c.text;
    }
    // ok tells whether the whole text was a number, which the value alone cannot: "12x" still
    // yields 12, but with ok false.
    sal_Bool ok = false;
    const OUString bad("12x");
    EXPECT_EQ(rtl_ustr_toInt32_WithLength(bad.getStr(), bad.getLength(), 10, &ok), 12);
    EXPECT_FALSE(ok);
    const OUString good("-12");
    EXPECT_EQ(rtl_ustr_toInt32_WithLength(good.getStr(), good.getLength(), 10, &ok), -12);
    EXPECT_TRUE(ok);

    EXPECT_DOUBLE_EQ(OUString("3.25").toDouble(), 3.25);
    EXPECT_DOUBLE_EQ(OUString(" -1e3").toDouble(), -1000.0);
    EXPECT_DOUBLE_EQ(OUString("2.5kg").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(OUString("kg").toDouble(), 0.0);
    EXPECT_TRUE(std::isinf(OUString("1e999").toDouble()));
    EXPECT_TRUE(OUString("TRUE").toBoolean());
    EXPECT_TRUE(OUString("1").toBoolean());
    EXPECT_FALSE(OUString("yes").toBoolean());
    EXPECT_FALSE(OUString().toBoolean());
}

TEST(OUString, FormatsNumbers)
{
    EXPECT_EQ(OUString::number(0), "0");
    EXPECT_EQ(OUString::number(-255, 16), "-ff");
    EXPECT_EQ(OUString::number(sal_uInt32(4294967295u)), "4294967295");
    // The smallest value has no positive counterpart in 64 bits, so formatting cannot simply
    // negate it and then print the digits.
    EXPECT_EQ(OUString::number(std::numeric_limits<sal_Int64>::min()), "-9223372036854775808");
    EXPECT_EQ(OUString::number(5, 2), "101");
    EXPECT_EQ(OUString::number(35, 36), "z");
    EXPECT_EQ(OUString::number(0.1), "0.1");
    EXPECT_EQ(OUString::number(-2.5), "-2.5");
    EXPECT_EQ(OUString::number(0.1f), "0.1"); // a float prints as the float it is
    EXPECT_EQ(OString::number(1.5f), "1.5");
    EXPECT_EQ(OUString::number(3.0), "3");
    EXPECT_EQ(OUString::number(-0.0), "0");
    EXPECT_EQ(OUString::number(1e20), "1e+20");
    EXPECT_EQ(OUString::number(std::nan("")), "NaN");
    EXPECT_EQ(OUString::number(-HUGE_VAL), "-Infinity");
    EXPECT_EQ(OUString::valueOf(sal_Int32(7)), "7");
    EXPECT_EQ(OUString::valueOf(true), "true");
    EXPECT_EQ(OUString::boolean(false), "false");
    EXPECT_EQ(OUString::valueOf(u'Ω'), OUString(u"Ω"));
    // Numbers read back as what was written.
    for (double d : {0.3, 1.0 / 3, 123456.789, 1e-10, 6.02e23})
        EXPECT_EQ(OUString::number(d).toDouble(), d);
}

TEST(OUString, HashesLikeJavaAndWorksInHashSets)
{
    // The hash starts at 0 and for each unit becomes hash * 31 + unit: "ab" gives 97 * 31 + 98 =
    // 3105.
    EXPECT_EQ(OUString().hashCode(), 0);
    EXPECT_EQ(OUString("a").hashCode(), 97);
    EXPECT_EQ(OUString("ab").hashCode(), 97 * 31 + 98);
    EXPECT_EQ(OUString("abc").hashCode(), OString("abc").hashCode());
    std::unordered_set<OUString> set{"one", "two"};
    EXPECT_EQ(set.count("one"), 1u);
    EXPECT_EQ(set.count("three"), 0u);
}

TEST(OUString, ConvertsToAndFromUtf8)
{
    struct Case
    {
        const char* utf8;
        std::u16string utf16;
    };
    // Some literals are split in two because the letters e and b are hex digits and would extend
    // the escape before them.
    const Case cases[] = {
        {"", u""},
        {"plain", u"plain"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         u"Grüße"},
        {"\xE2\x82\xAC", u"€"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"}, // a surrogate pair
        {"a\xF4\x8F\xBF\xBF"
         "b",
         u"a\U0010FFFF"
         u"b"},         // the last code point
        {"x\0y", u"x"}, // stops at 0 as a C string
    };
    for (const Case& c : cases)
    {
        OUString u = OUString::fromUtf8(c.utf8);
        EXPECT_EQ(std::u16string(u.getStr(), std::size_t(u.getLength())), c.utf16) << c.utf8;
        EXPECT_EQ(u.toUtf8(), OString(c.utf8));
    }
    // An unpaired surrogate is not representable: it becomes the replacement.
    const sal_Unicode lone[] = {u'a', 0xD800, u'b'};
    EXPECT_EQ(rtl::OUStringToOString(OUString(lone, 3), RTL_TEXTENCODING_UTF8), OString("a?b"));
    // Invalid UTF-8 input becomes U+FFFD, one per broken sequence.
    EXPECT_EQ(OUString::fromUtf8("a\xC3(b\xFF"), OUString(u"a\uFFFD(b\uFFFD"));
    // C0 cannot start a valid sequence and 80 cannot stand alone, so each byte is replaced by
    // itself; the pair must not decode to U+0000.
    EXPECT_EQ(OUString::fromUtf8("\xC0\x80"), OUString(u"\uFFFD\uFFFD")); // overlong form
    EXPECT_EQ(OUString::fromUtf8("\xED\xA0\x80").getLength(), 3);         // encoded surrogate
    std::ostringstream printed;
    printed << OUString(u"Grüße");
    EXPECT_EQ(printed.str(), "Grüße");
}

TEST(OUString, ConvertsWithFailureReport)
{
    OString out;
    EXPECT_TRUE(OUString(u"plain").convertToString(&out, RTL_TEXTENCODING_ASCII_US,
                                                   RTL_UNICODETOTEXT_FLAGS_STRICT));
    EXPECT_EQ(out, "plain");
    // ISO-8859-1 has no euro sign and the strict flags forbid a replacement, so the call fails.
    // out must then be empty and hold neither the earlier "plain" nor the converted "caf".
    EXPECT_FALSE(OUString(u"caf€").convertToString(&out, RTL_TEXTENCODING_ISO_8859_1,
                                                   RTL_UNICODETOTEXT_FLAGS_STRICT));
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(OUString(u"caf€").convertToString(&out, RTL_TEXTENCODING_MS_1252,
                                                  RTL_UNICODETOTEXT_FLAGS_STRICT));
    EXPECT_EQ(out, "caf\x80");
    // The lossy default replaces instead.
    EXPECT_EQ(rtl::OUStringToOString(OUString(u"€"), RTL_TEXTENCODING_ISO_8859_1), OString("EUR"));
    EXPECT_EQ(rtl::OUStringToOString(OUString(u"☃"), RTL_TEXTENCODING_ISO_8859_1), OString("?"));
}

TEST(OUString, AsciiIsWrittenAsTheConverterWritesIt)
{
    // Every ASCII character (NUL too), in each encoding that keeps ASCII: plain ASCII takes a
    // path of its own, which must give the converter's bytes.
    sal_Unicode all[128];
    for (int i = 0; i < 128; ++i)
        all[i] = sal_Unicode(i);
    const OUString ascii(all, 128);
    for (const rtl_TextEncoding e :
         {RTL_TEXTENCODING_UTF8, RTL_TEXTENCODING_ASCII_US, RTL_TEXTENCODING_MS_1252,
          RTL_TEXTENCODING_ISO_8859_1, RTL_TEXTENCODING_ISO_8859_15, RTL_TEXTENCODING_MS_1250})
    {
        SCOPED_TRACE(e);
        const OString bytes = rtl::OUStringToOString(ascii, e);
        // ASSERT leaves the whole test on a wrong length, before the loop below could read past
        // the end.
        ASSERT_EQ(bytes.getLength(), 128);
        for (int i = 0; i < 128; ++i)
            EXPECT_EQ(bytes[i], char(i));
        // One character past ASCII still goes through the converter.
        OString out;
        EXPECT_EQ(OUString(u"caf\u00e9").convertToString(&out, e, RTL_UNICODETOTEXT_FLAGS_STRICT),
                  e != RTL_TEXTENCODING_ASCII_US);
    }
    EXPECT_EQ(rtl::OUStringToOString(OUString(u"caf\u00e9"), RTL_TEXTENCODING_UTF8),
              OString("caf\xC3\xA9"));
}

TEST(OString, OffersTheSameOperations)
{
    OString s("  Key=Value  ");
    EXPECT_EQ(s.trim(), "Key=Value");
    EXPECT_EQ(s.trim().getToken(1, '='), "Value");
    EXPECT_EQ(s.indexOf('='), 5);
    EXPECT_EQ(s.lastIndexOf(' '), 12);
    EXPECT_EQ(s.toAsciiUpperCase(), "  KEY=VALUE  ");
    EXPECT_TRUE(s.trim().startsWith("Key"));
    EXPECT_TRUE(s.trim().endsWith("Value"));
    EXPECT_TRUE(OString("ABC").equalsIgnoreAsciiCase("abc"));
    EXPECT_EQ(OString("a") + "b" + OString::number(-3), "ab-3");
    EXPECT_EQ(OString("x.y.z").replaceAll(".", "::"), "x::y::z");
    EXPECT_EQ(OString(std::string_view("abc", 2)), "ab");
    std::string_view v = OString("view");
    EXPECT_EQ(v.size(), 4u);
    EXPECT_EQ(rtl::OStringToOUString("\xA4", RTL_TEXTENCODING_ISO_8859_15), OUString(u"€"));
    // As an unsigned byte \xE9 is 233 and sorts after e, which is 101; as a signed char it would
    // be -23 and sort before it.
    OString high("\xE9");
    EXPECT_LT(OString("e").compareTo(high), 0); // bytes compare unsigned
}

TEST(OUStringBuffer, AppendsInsertsAndRemoves)
{
    rtl::OUStringBuffer buf;
    buf.append("n=")
        .append(sal_Int32(42))
        .append(u' ')
        .append(2.5)
        .append(u'|')
        .append(sal_uInt64(18446744073709551615u));
    buf.append('c').append(u"ü").append(OUString("!")).appendAscii("ascii", 3);
    EXPECT_EQ(buf.toString(), OUString(u"n=42 2.5|18446744073709551615cü!asc"));
    buf.append(sal_Int32(255), 16);
    EXPECT_EQ(buf.toString().copy(buf.getLength() - 2), "ff");

    rtl::OUStringBuffer b2(OUString("world"));
    b2.insert(0, "hello ").insert(5, u',').insert(100, OUString("!"));
    EXPECT_EQ(b2.toString(), "hello, world!");
    // Removing at 5 drops the comma; the start of -2 is moved to 0 and drops the h; 100 is past
    // the end and removes nothing.
    b2.remove(5, 1).remove(-2, 1).remove(100, 3);
    EXPECT_EQ(b2.toString(), "ello world!");
    b2.setLength(4);
    EXPECT_EQ(b2.toString(), "ello");
    // Growing fills the new places with 0, and these count as part of the text, so the string made
    // below has 6 units and not 4.
    b2.setLength(6);
    EXPECT_EQ(b2.getLength(), 6);
    EXPECT_EQ(b2[5], 0);
    b2.setCharAt(0, u'E');
    EXPECT_EQ(b2.charAt(0), u'E');

    OUString made = b2.makeStringAndClear();
    EXPECT_EQ(made.getLength(), 6);
    EXPECT_TRUE(b2.isEmpty());
    b2.append("again");
    EXPECT_EQ(b2.toString(), "again");
}

TEST(OUStringBuffer, GrowsPastItsCapacityAndCopiesIndependently)
{
    rtl::OUStringBuffer buf(2);
    EXPECT_GE(buf.getCapacity(), 2);
    std::u16string expect;
    for (int i = 0; i < 1000; ++i)
    {
        buf.append(sal_Unicode(u'a' + i % 26));
        expect.push_back(char16_t(u'a' + i % 26));
    }
    EXPECT_EQ(buf.getLength(), 1000);
    EXPECT_GE(buf.getCapacity(), 1000);
    EXPECT_EQ(std::u16string(buf.getStr(), 1000), expect);
    rtl::OUStringBuffer copy(buf);
    copy.setCharAt(0, u'#');
    EXPECT_EQ(buf.charAt(0), u'a');
    // Inserting the buffer's own text into itself survives the reallocation.
    rtl::OUStringBuffer self(OUString("ab"));
    // Each round doubles the text, from 2 to 2 * 64 = 128 units, while the source pointer lies in
    // the very storage that the insert shifts or replaces.
    for (int i = 0; i < 6; ++i)
        self.insert(0, self.getStr(), self.getLength());
    EXPECT_EQ(self.getLength(), 128);
    EXPECT_EQ(self.toString().copy(0, 4), "abab");
}

TEST(OStringBuffer, BuildsEightBitText)
{
    rtl::OStringBuffer buf;
    buf.append("x").append('=').append(sal_Int64(-9)).append(1.5).append(OString("!"));
    buf.insert(0, '[').append(']');
    EXPECT_EQ(buf.toString(), "[x=-91.5!]");
    EXPECT_EQ(buf.makeStringAndClear().getLength(), 10);
    EXPECT_EQ(buf.getLength(), 0);
}

namespace
{

// Offers the two calls the references make. release merely counts down and does not delete, so the
// objects may live on the stack and their count can be read after the last reference is gone.
struct Counted
{
    int refs = 0;
    void acquire() { ++refs; }
    void release() { --refs; }
};
struct DerivedCounted : Counted
{
};

} // namespace

TEST(Reference, CountsWhileItHoldsTheObject)
{
    Counted a, b;
    {
        rtl::Reference<Counted> r(&a);
        EXPECT_EQ(a.refs, 1);
        rtl::Reference<Counted> copy(r);
        EXPECT_EQ(a.refs, 2);
        copy = &b; // switching releases the old one
        EXPECT_EQ(a.refs, 1);
        EXPECT_EQ(b.refs, 1);
        rtl::Reference<Counted> moved(std::move(copy));
        EXPECT_FALSE(copy.is());
        EXPECT_EQ(b.refs, 1);
        EXPECT_TRUE(moved == &b);
        EXPECT_TRUE(moved != r);
        moved.clear();
        EXPECT_EQ(b.refs, 0);
        // Through the alias both sides are the same reference. An assignment that released before
        // acquiring would pass through 0, which destroys objects that delete themselves on the
        // last release.
        rtl::Reference<Counted>& alias = r;
        r = alias; // self-assignment keeps the count
        EXPECT_EQ(a.refs, 1);
        // d is declared before its references, so it is destroyed after them and their releases
        // still reach a live object.
        DerivedCounted d;
        rtl::Reference<DerivedCounted> rd(&d);
        rtl::Reference<Counted> base(rd);
        EXPECT_EQ(d.refs, 2);
    }
    EXPECT_EQ(a.refs, 0);
}
