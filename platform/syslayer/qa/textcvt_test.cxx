/*
 * Checks byte-to-text and text-to-byte conversion, the mapping of encoding numbers to MIME names
 * and Windows code pages, and the text encoding kept per thread. The helpers decode and encode
 * make a converter, run a single call without a context and return the output with the info bits
 * and the amount of input used. Tests that split input or output over several calls drive a
 * converter and a context themselves: the last piece carries the FLUSH flag, and the context is
 * destroyed before its converter.
 */
#include <osl/thread.h>
#include <rtl/textcvt.h>
#include <rtl/ustring.hxx>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using rtl::OString;
using rtl::OUString;

namespace
{

struct Decoded
{
    std::u16string text;
    sal_uInt32 info;
    // Input bytes used; less than the input's size when the conversion stopped early.
    sal_Size consumed;
};

// The null context means nothing is remembered between calls, so each call must bring a whole
// text. room is the destination's size in UTF-16 units; a small one provokes the full-buffer case.
Decoded decode(rtl_TextEncoding e, const std::string& bytes, sal_uInt32 flags, sal_Size room = 64)
{
    rtl_TextToUnicodeConverter cv = rtl_createTextToUnicodeConverter(e);
    EXPECT_NE(cv, nullptr);
    std::vector<sal_Unicode> out(room);
    Decoded d{{}, 0, 0};
    sal_Size n = rtl_convertTextToUnicode(cv, nullptr, bytes.data(), bytes.size(), out.data(),
                                          out.size(), flags, &d.info, &d.consumed);
    d.text.assign(out.data(), n);
    rtl_destroyTextToUnicodeConverter(cv);
    return d;
}

struct Encoded
{
    std::string bytes;
    sal_uInt32 info;
    // Counts UTF-16 units here, not bytes.
    sal_Size consumed;
};

// Mirror of decode, but room counts bytes, so one character may need several places, such as three
// for € in UTF-8.
Encoded encode(rtl_TextEncoding e, const std::u16string& text, sal_uInt32 flags, sal_Size room = 64)
{
    rtl_UnicodeToTextConverter cv = rtl_createUnicodeToTextConverter(e);
    EXPECT_NE(cv, nullptr);
    std::vector<char> out(room);
    Encoded r{{}, 0, 0};
    sal_Size n = rtl_convertUnicodeToText(cv, nullptr, text.data(), text.size(), out.data(),
                                          out.size(), flags, &r.info, &r.consumed);
    r.bytes.assign(out.data(), n);
    rtl_destroyUnicodeToTextConverter(cv);
    return r;
}

// Every byte 0x80..0xFF that the encoding defines.
std::string definedHighBytes(rtl_TextEncoding e)
{
    std::string all;
    for (int b = 0x80; b < 0x100; ++b)
    {
        std::string one(1, char(b));
        // With the three error flags a byte without a mapping sets info, so info == 0 picks out
        // the defined ones. For Windows-1252, for example, 0x81 is left out. FLUSH says that no
        // more bytes follow, so a byte that merely begins a sequence is not left waiting for the
        // rest.
        if (decode(e, one,
                   RTL_TEXTTOUNICODE_FLAGS_UNDEFINED_ERROR | RTL_TEXTTOUNICODE_FLAGS_INVALID_ERROR |
                       RTL_TEXTTOUNICODE_FLAGS_MBUNDEFINED_ERROR | RTL_TEXTTOUNICODE_FLAGS_FLUSH)
                .info == 0)
            all += one;
    }
    return all;
}

} // namespace

TEST(TextEncoding, KeepsThePlatformNumbers)
{
    // Comparing with literal numbers catches a renumbering that code using the names would not
    // notice.
    EXPECT_EQ(RTL_TEXTENCODING_DONTKNOW, 0);
    EXPECT_EQ(RTL_TEXTENCODING_MS_1252, 1);
    EXPECT_EQ(RTL_TEXTENCODING_SYMBOL, 10);
    EXPECT_EQ(RTL_TEXTENCODING_UTF8, 76);
    EXPECT_EQ(RTL_TEXTENCODING_GB_18030, 85);
    EXPECT_EQ(RTL_TEXTENCODING_UCS2, 0xFFFF);
}

TEST(TextEncoding, NumberedEncodingsRoundTripASample)
{
    struct Case
    {
        rtl_TextEncoding encoding;
        std::u16string sample;
        std::string bytes; // when the encoded form is known
    };
    // The first row shows DONTKNOW working as UTF-8. SYMBOL maps U+F061 to byte 0x61, so the low
    // byte is kept. UCS2 and UCS4 expect the low byte first: U+1F600 is the units D83D DE00, hence
    // 3D D8 00 DE; their literals carry an explicit length because of the zero bytes. In the
    // Windows-1250 row d is written \x64, since a plain d would extend the hex escape before it.
    const Case cases[] = {
        {RTL_TEXTENCODING_DONTKNOW, u"Grüße €",
         "Gr\xC3\xBC\xC3\x9F"
         "e \xE2\x82\xAC"},
        {RTL_TEXTENCODING_MS_1252, u"Grüße € „“",
         "Gr\xFC\xDF"
         "e \x80 \x84\x93"},
        {RTL_TEXTENCODING_SYMBOL, u"\uF061\uF062\uF0E5", "ab\xE5"},
        {RTL_TEXTENCODING_UTF8, u"a€\U0001F600", "a\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {RTL_TEXTENCODING_GB_18030, u"中文€\U0001F600", {}},
        {RTL_TEXTENCODING_UCS2, u"aé\U0001F600", std::string("a\0\xE9\0\x3D\xD8\x00\xDE", 8)},
        {RTL_TEXTENCODING_UCS4, u"a\U0001F600", std::string("a\0\0\0\x00\xF6\x01\0", 8)},
        {RTL_TEXTENCODING_SHIFT_JIS, u"日本語", {}},
        {RTL_TEXTENCODING_MS_932, u"日本語", {}},
        {RTL_TEXTENCODING_EUC_JP, u"日本語", {}},
        {RTL_TEXTENCODING_ISO_2022_JP, u"a日本b", {}},
        {RTL_TEXTENCODING_GBK, u"中文", "\xD6\xD0\xCE\xC4"},
        {RTL_TEXTENCODING_MS_936, u"中文", "\xD6\xD0\xCE\xC4"},
        {RTL_TEXTENCODING_GB_2312, u"中文", {}},
        {RTL_TEXTENCODING_EUC_CN, u"中文", {}},
        {RTL_TEXTENCODING_BIG5, u"中文", {}},
        {RTL_TEXTENCODING_MS_950, u"中文", {}},
        {RTL_TEXTENCODING_BIG5_HKSCS, u"中文", {}},
        {RTL_TEXTENCODING_EUC_TW, u"中文", {}},
        {RTL_TEXTENCODING_EUC_KR, u"한국어", {}},
        {RTL_TEXTENCODING_MS_949, u"한국어", {}},
        {RTL_TEXTENCODING_MS_1361, u"한국어", {}},
        {RTL_TEXTENCODING_UTF7, u"a€b", {}},
        {RTL_TEXTENCODING_ASCII_US, u"plain", "plain"},
        {RTL_TEXTENCODING_ISO_8859_1, u"café", "caf\xE9"},
        {RTL_TEXTENCODING_ISO_8859_15, u"€", "\xA4"},
        {RTL_TEXTENCODING_KOI8_R, u"Мир", "\xED\xC9\xD2"},
        {RTL_TEXTENCODING_IBM_437, u"Ç═", "\x80\xCD"},
        {RTL_TEXTENCODING_IBM_850, u"Çø", "\x80\x9B"},
        {RTL_TEXTENCODING_IBM_866, u"Мир", "\x8C\xA8\xE0"},
        {RTL_TEXTENCODING_MS_1251, u"Мир", "\xCC\xE8\xF0"},
        {RTL_TEXTENCODING_MS_1250, u"Łódź", "\xA3\xF3\x64\x9F"},
        {RTL_TEXTENCODING_APPLE_ROMAN, u"Ä€", "\x80\xDB"},
        {RTL_TEXTENCODING_APPLE_GREEK, u"ΓΔ", "\xA1\xA2"},
        {RTL_TEXTENCODING_APPLE_TURKISH, u"Ğğİı", "\xDA\xDB\xDC\xDD"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "encoding " << c.encoding);
        OUString text(c.sample.data(), sal_Int32(c.sample.size()));
        OString bytes;
        // Strict flags make a character the encoding lacks fail here instead of passing as a
        // replacement. ASSERT ends the whole test, remaining encodings included.
        ASSERT_TRUE(text.convertToString(&bytes, c.encoding, RTL_UNICODETOTEXT_FLAGS_STRICT));
        if (!c.bytes.empty())
        {
            EXPECT_EQ(std::string(bytes.getStr(), std::size_t(bytes.getLength())), c.bytes);
        }
        // Rows without listed bytes rest on this check, which shows that both directions agree.
        EXPECT_EQ(OUString(bytes.getStr(), bytes.getLength(), c.encoding), text);
    }
}

TEST(TextEncoding, EverySingleByteEncodingRoundTripsItsDefinedBytes)
{
    const rtl_TextEncoding encodings[] = {
        RTL_TEXTENCODING_MS_1252,        RTL_TEXTENCODING_APPLE_ROMAN,
        RTL_TEXTENCODING_IBM_437,        RTL_TEXTENCODING_IBM_850,
        RTL_TEXTENCODING_IBM_860,        RTL_TEXTENCODING_IBM_861,
        RTL_TEXTENCODING_IBM_863,        RTL_TEXTENCODING_IBM_865,
        RTL_TEXTENCODING_ISO_8859_1,     RTL_TEXTENCODING_ISO_8859_2,
        RTL_TEXTENCODING_ISO_8859_3,     RTL_TEXTENCODING_ISO_8859_4,
        RTL_TEXTENCODING_ISO_8859_5,     RTL_TEXTENCODING_ISO_8859_6,
        RTL_TEXTENCODING_ISO_8859_7,     RTL_TEXTENCODING_ISO_8859_8,
        RTL_TEXTENCODING_ISO_8859_9,     RTL_TEXTENCODING_ISO_8859_10,
        RTL_TEXTENCODING_ISO_8859_13,    RTL_TEXTENCODING_ISO_8859_14,
        RTL_TEXTENCODING_ISO_8859_15,    RTL_TEXTENCODING_IBM_737,
        RTL_TEXTENCODING_IBM_775,        RTL_TEXTENCODING_IBM_852,
        RTL_TEXTENCODING_IBM_855,        RTL_TEXTENCODING_IBM_857,
        RTL_TEXTENCODING_IBM_862,        RTL_TEXTENCODING_IBM_864,
        RTL_TEXTENCODING_IBM_866,        RTL_TEXTENCODING_IBM_869,
        RTL_TEXTENCODING_MS_874,         RTL_TEXTENCODING_MS_1250,
        RTL_TEXTENCODING_MS_1251,        RTL_TEXTENCODING_MS_1253,
        RTL_TEXTENCODING_MS_1254,        RTL_TEXTENCODING_MS_1255,
        RTL_TEXTENCODING_MS_1256,        RTL_TEXTENCODING_MS_1257,
        RTL_TEXTENCODING_MS_1258,        RTL_TEXTENCODING_APPLE_CENTEURO,
        RTL_TEXTENCODING_APPLE_CYRILLIC, RTL_TEXTENCODING_APPLE_GREEK,
        RTL_TEXTENCODING_APPLE_ICELAND,  RTL_TEXTENCODING_APPLE_TURKISH,
        RTL_TEXTENCODING_KOI8_R,         RTL_TEXTENCODING_KOI8_U,
        RTL_TEXTENCODING_TIS_620,
    };
    for (rtl_TextEncoding e : encodings)
    {
        SCOPED_TRACE(testing::Message() << "encoding " << e);
        EXPECT_EQ(rtl_getMaxCharSize(e), 1);
        std::string high = definedHighBytes(e);
        // Without a lower bound, a converter that defined nothing would pass the round trip with
        // an empty string. At least 60 of the 128 upper bytes must be defined.
        EXPECT_GE(high.size(), 60u);
        OUString text(high.data(), sal_Int32(high.size()), e);
        EXPECT_EQ(text.getLength(), sal_Int32(high.size()));
        OString back;
        ASSERT_TRUE(text.convertToString(&back, e, RTL_UNICODETOTEXT_FLAGS_STRICT));
        // Two bytes decoding to the same character could not both come back, so this also shows
        // that the mapping is one to one.
        EXPECT_EQ(std::string(back.getStr(), std::size_t(back.getLength())), high);
    }
}

TEST(TextEncoding, MapsMimeCharsetNames)
{
    struct Case
    {
        const char* name;
        rtl_TextEncoding encoding;
    };
    // Letter case is ignored, "utf8" and "iso_8859-1" are accepted beside the usual spellings, and
    // an unknown, empty or null name gives DONTKNOW.
    const Case cases[] = {
        {"utf8", RTL_TEXTENCODING_UTF8},
        {"UTF-8", RTL_TEXTENCODING_UTF8},
        {"Utf-8", RTL_TEXTENCODING_UTF8},
        {"ISO-8859-1", RTL_TEXTENCODING_ISO_8859_1},
        {"iso_8859-1", RTL_TEXTENCODING_ISO_8859_1},
        {"latin1", RTL_TEXTENCODING_ISO_8859_1},
        {"windows-1252", RTL_TEXTENCODING_MS_1252},
        {"US-ASCII", RTL_TEXTENCODING_ASCII_US},
        {"GB18030", RTL_TEXTENCODING_GB_18030},
        {"gbk", RTL_TEXTENCODING_GBK},
        {"Shift_JIS", RTL_TEXTENCODING_SHIFT_JIS},
        {"koi8-r", RTL_TEXTENCODING_KOI8_R},
        {"IBM437", RTL_TEXTENCODING_IBM_437},
        {"no-such-charset", RTL_TEXTENCODING_DONTKNOW},
        {"", RTL_TEXTENCODING_DONTKNOW},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtl_getTextEncodingFromMimeCharset(c.name), c.encoding) << c.name;
    EXPECT_EQ(rtl_getTextEncodingFromMimeCharset(nullptr), RTL_TEXTENCODING_DONTKNOW);

    EXPECT_STREQ(rtl_getMimeCharsetFromTextEncoding(RTL_TEXTENCODING_UTF8), "UTF-8");
    EXPECT_STREQ(rtl_getMimeCharsetFromTextEncoding(RTL_TEXTENCODING_MS_1252), "windows-1252");
    EXPECT_STREQ(rtl_getMimeCharsetFromTextEncoding(RTL_TEXTENCODING_ISO_8859_1), "ISO-8859-1");
    EXPECT_EQ(rtl_getMimeCharsetFromTextEncoding(RTL_TEXTENCODING_SYMBOL), nullptr);
    EXPECT_EQ(rtl_getMimeCharsetFromTextEncoding(RTL_TEXTENCODING_DONTKNOW), nullptr);
    EXPECT_EQ(rtl_getMimeCharsetFromTextEncoding(9), nullptr);
    // Every preferred name leads back to its encoding.
    for (rtl_TextEncoding e = 1; e < 100; ++e)
        if (const char* mime = rtl_getMimeCharsetFromTextEncoding(e))
        {
            // Numbers without a name are skipped. Two encodings sharing one preferred name would
            // fail here, because the name can lead back to just one of them.
            EXPECT_EQ(rtl_getTextEncodingFromMimeCharset(mime), e) << mime;
        }
}

TEST(TextEncoding, MapsWindowsCodePages)
{
    struct Case
    {
        sal_uInt32 codePage;
        rtl_TextEncoding encoding;
    };
    // The last two rows show the fallback: 12345 and 0 give Windows-1252, so that result does not
    // prove that a code page was recognised.
    const Case cases[] = {
        {1200, RTL_TEXTENCODING_UCS2},      {1252, RTL_TEXTENCODING_MS_1252},
        {65001, RTL_TEXTENCODING_UTF8},     {936, RTL_TEXTENCODING_MS_936},
        {54936, RTL_TEXTENCODING_GB_18030}, {437, RTL_TEXTENCODING_IBM_437},
        {1251, RTL_TEXTENCODING_MS_1251},   {10000, RTL_TEXTENCODING_APPLE_ROMAN},
        {12345, RTL_TEXTENCODING_MS_1252},  {0, RTL_TEXTENCODING_MS_1252},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rtl_getTextEncodingFromWindowsCodePage(c.codePage), c.encoding) << c.codePage;
    EXPECT_EQ(rtl_getWindowsCodePageFromTextEncoding(RTL_TEXTENCODING_UTF8), 65001u);
    EXPECT_EQ(rtl_getWindowsCodePageFromTextEncoding(RTL_TEXTENCODING_UCS2), 1200u);
    // The two directions are not inverse: GBK gives 936, but 936 above gives MS_936. The 0 below
    // means that there is no code page.
    EXPECT_EQ(rtl_getWindowsCodePageFromTextEncoding(RTL_TEXTENCODING_GBK), 936u);
    EXPECT_EQ(rtl_getWindowsCodePageFromTextEncoding(RTL_TEXTENCODING_ISO_8859_14), 0u);
}

TEST(TextEncoding, UnknownEncodingsHaveNoConverter)
{
    EXPECT_EQ(rtl_createTextToUnicodeConverter(9), nullptr);
    EXPECT_EQ(rtl_createUnicodeToTextConverter(500), nullptr);
    OString out;
    EXPECT_FALSE(OUString("x").convertToString(&out, 9, RTL_UNICODETOTEXT_FLAGS_STANDARD));
    // The unknown number stands for the system's character set, UTF-8.
    EXPECT_NE(rtl_createTextToUnicodeConverter(RTL_TEXTENCODING_DONTKNOW), nullptr);
}

TEST(TextEncoding, ByteToTextDefaultsFlagReplacesEveryProblem)
{
    // The mask is spelled as a number below, so the test stops at once if the constant has another
    // value.
    ASSERT_EQ(RTL_TEXTTOUNICODE_FLAGS_DEFAULTS, 0x334u);
    // FLUSH marks the end of the input; without it the cut-off E2 82 would count as waiting for
    // its third byte instead of being replaced.
    const sal_uInt32 flags = 0x334 | RTL_TEXTTOUNICODE_FLAGS_FLUSH;
    // Undefined byte, undefined double-byte pair, invalid UTF-8 and a truncated sequence.
    Decoded undefined = decode(RTL_TEXTENCODING_MS_1252, "a\x81z", flags);
    EXPECT_EQ(undefined.text, u"a\uFFFDz");
    EXPECT_TRUE(undefined.info & RTL_TEXTTOUNICODE_INFO_UNDEFINED);
    EXPECT_FALSE(undefined.info & RTL_TEXTTOUNICODE_INFO_ERROR);
    Decoded mb = decode(RTL_TEXTENCODING_SHIFT_JIS, "a\x85\x40z", flags);
    // The pair 85 40 becomes one replacement, not one for each byte, and 40 is not read as @.
    EXPECT_EQ(mb.text, u"a\uFFFDz");
    EXPECT_TRUE(mb.info & RTL_TEXTTOUNICODE_INFO_MBUNDEFINED);
    Decoded invalid = decode(RTL_TEXTENCODING_UTF8, "a\xFFz\xE2\x82", flags);
    EXPECT_EQ(invalid.text, u"a\uFFFDz\uFFFD");
    EXPECT_TRUE(invalid.info & RTL_TEXTTOUNICODE_INFO_INVALID);
    EXPECT_EQ(invalid.consumed, 5u);
}

TEST(TextEncoding, ByteToTextStandardFlagKeepsUndefinedBytesForTheWayBack)
{
    ASSERT_EQ(RTL_TEXTTOUNICODE_FLAGS_STANDARD, 0x333u);
    Decoded d =
        decode(RTL_TEXTENCODING_MS_1252, "a\x81z\x8D", 0x333 | RTL_TEXTTOUNICODE_FLAGS_FLUSH);
    // An undefined byte is kept as 0xF100 plus its value, in the private use area: 0x81 becomes
    // U+F181. A byte that is invalid in UTF-8 gets no such place and becomes U+FFFD.
    EXPECT_EQ(d.text, u"a\uF181z\uF18D");
    EXPECT_EQ(decode(RTL_TEXTENCODING_UTF8, "\xFF", 0x333 | RTL_TEXTTOUNICODE_FLAGS_FLUSH).text,
              u"\uFFFD");
    // The standard text-to-byte flags give those bytes back.
    Encoded back = encode(RTL_TEXTENCODING_MS_1252, d.text, 0x4566 | RTL_UNICODETOTEXT_FLAGS_FLUSH);
    EXPECT_EQ(back.bytes, "a\x81z\x8D");
}

TEST(TextEncoding, TextToByteDefaultsFlagReplacesEveryProblem)
{
    ASSERT_EQ(RTL_UNICODETOTEXT_FLAGS_DEFAULTS, 0x66u);
    // Written unit by unit because a string literal cannot spell a lone surrogate. DC00 has no
    // high half before it; D800 has no low half after it, and FLUSH makes that final at the end of
    // the text.
    const std::u16string text{u'a', u'\u2603', u'b', char16_t(0xDC00), u'c', char16_t(0xD800)};
    Encoded e = encode(RTL_TEXTENCODING_ISO_8859_1, text, 0x66 | RTL_UNICODETOTEXT_FLAGS_FLUSH);
    EXPECT_EQ(e.bytes, "a?b?c?");
    EXPECT_TRUE(e.info & RTL_UNICODETOTEXT_INFO_UNDEFINED);
    EXPECT_TRUE(e.info & RTL_UNICODETOTEXT_INFO_INVALID);
    EXPECT_FALSE(e.info & RTL_UNICODETOTEXT_INFO_ERROR);
    EXPECT_EQ(e.consumed, text.size());
    // Without the replacement bit the euro sign is not spelled out.
    EXPECT_EQ(encode(RTL_TEXTENCODING_ISO_8859_1, u"€", 0x66 | RTL_UNICODETOTEXT_FLAGS_FLUSH).bytes,
              "?");
}

TEST(TextEncoding, TextToByteStandardFlagReplacesLackingCharactersBySimilarOnes)
{
    ASSERT_EQ(RTL_UNICODETOTEXT_FLAGS_STANDARD, 0x4566u);
    Encoded e =
        encode(RTL_TEXTENCODING_ASCII_US, u"über € “q”", 0x4566 | RTL_UNICODETOTEXT_FLAGS_FLUSH);
    EXPECT_EQ(e.bytes, "uber EUR \"q\"");
    EXPECT_EQ(encode(RTL_TEXTENCODING_ASCII_US, u"☃", 0x4566 | RTL_UNICODETOTEXT_FLAGS_FLUSH).bytes,
              "?");
}

TEST(TextEncoding, ErrorFlagsStopAtTheProblem)
{
    Decoded d =
        decode(RTL_TEXTENCODING_MS_1252, "ab\x81z", RTL_TEXTTOUNICODE_FLAGS_UNDEFINED_ERROR);
    // Conversion stops in front of the offending byte: output and consumed both cover "ab", so the
    // caller finds 0x81 at index 2 of its input.
    EXPECT_EQ(d.text, u"ab");
    EXPECT_EQ(d.consumed, 2u);
    EXPECT_EQ(d.info, RTL_TEXTTOUNICODE_INFO_ERROR | RTL_TEXTTOUNICODE_INFO_UNDEFINED);
    Decoded ignored =
        decode(RTL_TEXTENCODING_MS_1252, "ab\x81z", RTL_TEXTTOUNICODE_FLAGS_UNDEFINED_IGNORE);
    EXPECT_EQ(ignored.text, u"abz");
    Encoded e = encode(RTL_TEXTENCODING_ISO_8859_1, u"ab€z", RTL_UNICODETOTEXT_FLAGS_STRICT);
    EXPECT_EQ(e.bytes, "ab");
    EXPECT_EQ(e.consumed, 2u);
    EXPECT_EQ(e.info, RTL_UNICODETOTEXT_INFO_ERROR | RTL_UNICODETOTEXT_INFO_UNDEFINED);
    EXPECT_EQ(
        encode(RTL_TEXTENCODING_ISO_8859_1, u"a€z", RTL_UNICODETOTEXT_FLAGS_UNDEFINED_IGNORE).bytes,
        "az");
}

TEST(TextEncoding, ReportsAFullDestination)
{
    Decoded d =
        decode(RTL_TEXTENCODING_UTF8, "abc\xF0\x9F\x98\x80", RTL_TEXTTOUNICODE_FLAGS_STANDARD, 4);
    EXPECT_EQ(d.text, u"abc"); // the surrogate pair needs two places
    // The count ends before the character that did not fit, so the caller can go on from there
    // with more room; no half of the pair is written.
    EXPECT_EQ(d.consumed, 3u);
    EXPECT_TRUE(d.info & RTL_TEXTTOUNICODE_INFO_DESTBUFFERTOOSMALL);
    Encoded e = encode(RTL_TEXTENCODING_UTF8, u"a€", RTL_UNICODETOTEXT_FLAGS_STANDARD, 3);
    EXPECT_EQ(e.bytes, "a");
    EXPECT_EQ(e.consumed, 1u);
    EXPECT_TRUE(e.info & RTL_UNICODETOTEXT_INFO_DESTBUFFERTOOSMALL);
}

TEST(TextEncoding, ContextCarriesASplitSequenceAcrossCalls)
{
    struct Case
    {
        rtl_TextEncoding encoding;
        std::string bytes;
        std::size_t split;
        std::u16string text;
    };
    // Each split falls inside a character. In the UCS2 row it comes after three bytes, within the
    // unit D83D, so the second call must complete first that unit and then the surrogate pair.
    const Case cases[] = {
        {RTL_TEXTENCODING_UTF8, "x\xE2\x82\xACy", 2, u"x€y"},
        {RTL_TEXTENCODING_UTF8, "\xF0\x9F\x98\x80", 3, u"\U0001F600"},
        {RTL_TEXTENCODING_SHIFT_JIS, "\x93\xFA\x96\x7B", 1, u"日本"},
        {RTL_TEXTENCODING_GB_18030,
         "\x81\x30\x81\x30"
         "a",
         2, u"\u0080a"},
        {RTL_TEXTENCODING_UCS2, std::string("a\0\x3D\xD8\x00\xDE", 6), 3, u"a\U0001F600"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "encoding " << c.encoding);
        rtl_TextToUnicodeConverter cv = rtl_createTextToUnicodeConverter(c.encoding);
        rtl_TextToUnicodeContext ctx = rtl_createTextToUnicodeContext(cv);
        sal_Unicode out[16];
        sal_uInt32 info = 0;
        sal_Size used = 0;
        sal_Size n1 = rtl_convertTextToUnicode(cv, ctx, c.bytes.data(), c.split, out, 16,
                                               RTL_TEXTTOUNICODE_FLAGS_STANDARD, &info, &used);
        // Without FLUSH an unfinished sequence is no error; this bit tells that more input is
        // needed.
        EXPECT_TRUE(info & RTL_TEXTTOUNICODE_INFO_SRCBUFFERTOOSMALL);
        EXPECT_EQ(used, c.split); // the unfinished bytes wait in the context
        sal_Size n2 = rtl_convertTextToUnicode(
            cv, ctx, c.bytes.data() + c.split, c.bytes.size() - c.split, out + n1, 16 - n1,
            RTL_TEXTTOUNICODE_FLAGS_STANDARD | RTL_TEXTTOUNICODE_FLAGS_FLUSH, &info, &used);
        EXPECT_EQ(info, 0u);
        EXPECT_EQ(used, c.bytes.size() - c.split);
        EXPECT_EQ(std::u16string(out, n1 + n2), c.text);
        // After a reset the kept bytes are gone.
        rtl_convertTextToUnicode(cv, ctx, c.bytes.data(), c.split, out, 16,
                                 RTL_TEXTTOUNICODE_FLAGS_STANDARD, &info, &used);
        rtl_resetTextToUnicodeContext(cv, ctx);
        sal_Size n3 = rtl_convertTextToUnicode(
            cv, ctx, "z", 1, out, 16,
            RTL_TEXTTOUNICODE_FLAGS_STANDARD | RTL_TEXTTOUNICODE_FLAGS_FLUSH, &info, &used);
        // In UCS2 the single byte z is half a unit and cannot give the letter, so the result is
        // not checked there.
        if (c.encoding != RTL_TEXTENCODING_UCS2)
        {
            EXPECT_EQ(std::u16string(out, n3), u"z");
        }
        rtl_destroyTextToUnicodeContext(cv, ctx);
        rtl_destroyTextToUnicodeConverter(cv);
    }
}

TEST(TextEncoding, ContextCarriesASplitSurrogatePairToBytes)
{
    rtl_UnicodeToTextConverter cv = rtl_createUnicodeToTextConverter(RTL_TEXTENCODING_UTF8);
    rtl_UnicodeToTextContext ctx = rtl_createUnicodeToTextContext(cv);
    const std::u16string text = u"a\U0001F600";
    char out[16];
    sal_uInt32 info = 0;
    sal_Size used = 0;
    // Length 2 ends between the two surrogates: a is written, and the high half counts as used
    // although it gives no bytes yet.
    sal_Size n1 = rtl_convertUnicodeToText(cv, ctx, text.data(), 2, out, 16,
                                           RTL_UNICODETOTEXT_FLAGS_STANDARD, &info, &used);
    EXPECT_EQ(used, 2u);
    EXPECT_TRUE(info & RTL_UNICODETOTEXT_INFO_SRCBUFFERTOOSMALL);
    // The low half alone would be invalid; joined with the half kept in the context it gives the
    // four bytes of U+1F600.
    sal_Size n2 = rtl_convertUnicodeToText(
        cv, ctx, text.data() + 2, 1, out + n1, 16 - n1,
        RTL_UNICODETOTEXT_FLAGS_STANDARD | RTL_UNICODETOTEXT_FLAGS_FLUSH, &info, &used);
    EXPECT_EQ(used, 1u);
    EXPECT_EQ(std::string(out, n1 + n2), "a\xF0\x9F\x98\x80");
    rtl_destroyUnicodeToTextContext(cv, ctx);
    rtl_destroyUnicodeToTextConverter(cv);
}

TEST(TextEncoding, ContextKeepsTheShiftedBytesAFullDestinationCouldNotTake)
{
    // Each character of a stateful encoding moves the encoder's state; bytes that did not fit
    // must still come, escape sequence included, once the caller offers more room.
    rtl_UnicodeToTextConverter cv = rtl_createUnicodeToTextConverter(RTL_TEXTENCODING_ISO_2022_JP);
    rtl_UnicodeToTextContext ctx = rtl_createUnicodeToTextContext(cv);
    const std::u16string text = u"\u65E5\u672C";
    std::string all;
    // Three bytes hold the opening escape sequence and no character after it. room doubles after
    // each full round: 3, 6, 12.
    sal_Size pos = 0, room = 3;
    // The limit of 10 rounds ends the test if the conversion makes no progress.
    for (int round = 0; round < 10; ++round)
    {
        std::vector<char> out(room);
        sal_uInt32 info = 0;
        sal_Size used = 0;
        sal_Size n = rtl_convertUnicodeToText(
            cv, ctx, text.data() + pos, text.size() - pos, out.data(), room,
            RTL_UNICODETOTEXT_FLAGS_STANDARD | RTL_UNICODETOTEXT_FLAGS_FLUSH, &info, &used);
        all.append(out.data(), n);
        pos += used;
        // The info bit and not pos ends the loop, because the input can be used up while bytes,
        // such as the closing escape sequence, still wait to be written.
        if (!(info & RTL_UNICODETOTEXT_INFO_DESTBUFFERTOOSMALL))
            break;
        room *= 2;
    }
    EXPECT_EQ(pos, text.size());
    EXPECT_EQ(all, "\x1B$BF|K\\\x1B(B"); // Python's iso2022_jp bytes
    rtl_destroyUnicodeToTextContext(cv, ctx);
    rtl_destroyUnicodeToTextConverter(cv);
}

TEST(TextEncoding, ThreadEncodingIsUtf8AndPerThread)
{
    EXPECT_EQ(osl_getThreadTextEncoding(), RTL_TEXTENCODING_UTF8);
    EXPECT_EQ(osl_setThreadTextEncoding(RTL_TEXTENCODING_MS_1252), RTL_TEXTENCODING_UTF8);
    EXPECT_EQ(osl_getThreadTextEncoding(), RTL_TEXTENCODING_MS_1252);
    // 0 is DONTKNOW, so the check below fails if the thread stored nothing.
    rtl_TextEncoding other = 0;
    std::thread([&] { other = osl_getThreadTextEncoding(); }).join();
    EXPECT_EQ(other, RTL_TEXTENCODING_UTF8);
    // DONTKNOW makes the getter answer UTF-8 again, which also undoes the change for tests that
    // run later on this thread.
    osl_setThreadTextEncoding(RTL_TEXTENCODING_DONTKNOW);
    EXPECT_EQ(osl_getThreadTextEncoding(), RTL_TEXTENCODING_UTF8);
}
