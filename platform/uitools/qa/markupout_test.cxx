// The text, tags and colours the HTML and RTF exports write: markup characters escaped,
// characters an encoding lacks as references, control characters left harmless.
#include <uitools/htmlout.hxx>
#include <uitools/rtfout.hxx>

#include <basetools/stream.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{

std::string written(QvMemoryStream& rStream)
{
    return std::string(static_cast<const char*>(rStream.GetData()), rStream.Tell());
}

struct Case
{
    const char16_t* pText;
    rtl_TextEncoding eEncoding;
    const char* pHtml;
    const char* pRtf;
};

// U+00E9 is in Windows-1252 (0xE9), U+20AC too (0x80), U+0416 is not; U+1F600 needs two units.
const Case aCases[] = {
    {u"a<b>&\"c\"", RTL_TEXTENCODING_MS_1252, "a&lt;b&gt;&amp;&quot;c&quot;", "a<b>&\"c\""},
    {u"{x}\\y", RTL_TEXTENCODING_MS_1252, "{x}\\y", "\\{x\\}\\\\y"},
    {u"line\nnext\ttab", RTL_TEXTENCODING_MS_1252, "line<br>next&#9;tab",
     "line\\line next\\tab tab"},
    {u"caf\u00e9 \u20ac \u0416", RTL_TEXTENCODING_MS_1252, "caf\xe9 \x80 &#1046;",
     "caf\\'e9 \\'80 \\u1046?"},
    {u"caf\u00e9 \u0416", RTL_TEXTENCODING_UTF8, "caf\xc3\xa9 \xd0\x96", "caf\\u233? \\u1046?"},
    {u"\U0001F600", RTL_TEXTENCODING_MS_1252, "&#128512;", "\\u-10179?\\u-8704?"},
    {u"\U0001F600", RTL_TEXTENCODING_UTF8, "\xf0\x9f\x98\x80", "\\u-10179?\\u-8704?"},
    {u"bell\x07", RTL_TEXTENCODING_UTF8, "bell&#7;", "bell"},
};

TEST(MarkupOut, TextIsEscapedForEachFormatAndEncoding)
{
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pHtml);
        QvMemoryStream aHtml, aRtf;
        HTMLOutFuncs::Out_String(aHtml, rtl::OUString(c.pText), c.eEncoding);
        RTFOutFuncs::Out_String(aRtf, rtl::OUString(c.pText), c.eEncoding);
        EXPECT_EQ(written(aHtml), c.pHtml);
        EXPECT_EQ(written(aRtf), c.pRtf);
    }
    // A lone surrogate is no character: it becomes the replacement character's reference.
    const sal_Unicode aLone[] = {'x', 0xd800, 'y'};
    QvMemoryStream aHtml;
    HTMLOutFuncs::Out_String(aHtml, rtl::OUString(aLone, 3), RTL_TEXTENCODING_UTF8);
    EXPECT_EQ(written(aHtml), "x&#65533;y");
    EXPECT_EQ(std::string(HTMLOutFuncs::AttributeValue(u"a\nb\"", RTL_TEXTENCODING_UTF8).getStr()),
              "a&#10;b&quot;");
}

TEST(MarkupOut, TagsAndColours)
{
    QvMemoryStream aOut;
    HTMLOutFuncs::Out_AsciiTag(aOut, sHTML_table);
    HTMLOutFuncs::Out_Color(aOut, 0x336699);
    HTMLOutFuncs::Out_Color(aOut, 0xff000001);
    HTMLOutFuncs::Out_AsciiTag(aOut, sHTML_table, false);
    EXPECT_EQ(written(aOut), "<table>\"#336699\"\"#000001\"</table>");
}

} // namespace
