// Splitting delimited text lines: ";" separates fields, "'" quotes them.
#include <file/quotedstring.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using connectivity::QuotedTokenizedString;

namespace
{

std::string str(const rtl::OUString& s)
{
    return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}

TEST(QuotedTokenizedString, CountsFields)
{
    // A doubled quote inside a quoted field is text, so "'a''b';c" counts 2. A quote opens quoting
    // only at the start of a field, so "a'b;c" also counts 2. An unclosed quote swallows the
    // separator, so "'a;b" counts 1. An empty line has 0 fields, while ";;" has three empty ones.
    const std::pair<const char*, sal_Int32> aCases[] = {
        {"a;b", 2},      {"a;;b", 3},  {";;", 3},   {"", 0},  {"'a;b';c", 2},
        {"'a''b';c", 2}, {"a'b;c", 2}, {"'a;b", 1}, {"x", 1}, {"'';''", 2},
    };
    for (const auto& [pLine, nCount] : aCases)
        EXPECT_EQ(
            QuotedTokenizedString(rtl::OUString::createFromAscii(pLine)).GetTokenCount(';', '\''),
            nCount)
            << pLine;
}

TEST(QuotedTokenizedString, ReadsFieldsAndPositions)
{
    struct
    {
        const char* pLine;
        sal_Int32 nStart;
        const char* pField;
        // Position after the call: just behind the separator, or, when no further separator
        // follows, still at the field's text, so "x;y" read from 2 stays at 2.
        sal_Int32 nNext;
    } const aCases[] = {
        {"'a;b';c", 0, "a;b", 6}, {"'a''b';c", 0, "a'b", 7}, {"'ab'cd;e", 0, "abcd", 7},
        {"a'b;c", 0, "a'b", 4},   {"'a;b", 0, "a;b", 1},     {"x;y", 0, "x", 2},
        {"x;y", 2, "y", 2},       {"x;y", 3, "", 3},         {"x;y", 9, "", 9},
        {"", 0, "", 0},
    };
    for (const auto& c : aCases)
    {
        QuotedTokenizedString aLine(rtl::OUString::createFromAscii(c.pLine));
        // Filled beforehand so that the cases expecting "" prove the old content gets overwritten.
        rtl::OUString aField(u"stale");
        sal_Int32 nPos = c.nStart;
        aLine.GetTokenSpecial(aField, nPos, ';', '\'');
        EXPECT_EQ(str(aField), c.pField) << c.pLine << " from " << c.nStart;
        EXPECT_EQ(nPos, c.nNext) << c.pLine << " from " << c.nStart;
    }
    // Reading field by field as the flat-text driver does.
    QuotedTokenizedString aLine(rtl::OUString(u"1;'two; too';'3''rd'"));
    std::vector<std::string> aFields;
    sal_Int32 nPos = 0;
    // The count must bound the loop, because reading the last field does not move nPos to the end.
    for (sal_Int32 i = 0, n = aLine.GetTokenCount(';', '\''); i < n; ++i)
    {
        rtl::OUString aField;
        aLine.GetTokenSpecial(aField, nPos, ';', '\'');
        aFields.push_back(str(aField));
    }
    EXPECT_EQ(aFields, (std::vector<std::string>{"1", "two; too", "3'rd"}));
}

} // namespace
