#include <rtl/uri.hxx>

#include <gtest/gtest.h>

using rtl::OUString;

TEST(UriDecode, WithCharsetTable)
{
    struct Case
    {
        const char16_t* in;
        rtl_TextEncoding charset;
        const char16_t* out;
    };
    const Case aCases[] = {
        {u"a%20b%2Fc", RTL_TEXTENCODING_UTF8, u"a b/c"},
        {u"%c3%a9%E2%82%AC", RTL_TEXTENCODING_UTF8, u"\u00e9\u20ac"},
        {u"%F0%9F%98%80", RTL_TEXTENCODING_UTF8, u"\U0001F600"},
        // Not characters of UTF-8: lone continuation, cut sequence, overlong, surrogate, bad hex.
        {u"%80x", RTL_TEXTENCODING_UTF8, u"%80x"},
        {u"%C3x", RTL_TEXTENCODING_UTF8, u"%C3x"},
        {u"%C0%AF", RTL_TEXTENCODING_UTF8, u"%C0%AF"},
        {u"%ED%A0%80", RTL_TEXTENCODING_UTF8, u"%ED%A0%80"},
        {u"%G1%2", RTL_TEXTENCODING_UTF8, u"%G1%2"},
        {u"%", RTL_TEXTENCODING_UTF8, u"%"},
        {u"", RTL_TEXTENCODING_UTF8, u""},
        {u"%E9", RTL_TEXTENCODING_ISO_8859_1, u"\u00e9"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(OUString(c.in).toUtf8().getStr());
        EXPECT_EQ(OUString(c.out),
                  rtl::Uri::decode(OUString(c.in), rtl_UriDecodeWithCharset, c.charset));
    }
    EXPECT_EQ(OUString(u"a%20b"),
              rtl::Uri::decode(OUString(u"a%20b"), rtl_UriDecodeNone, RTL_TEXTENCODING_UTF8));
}
