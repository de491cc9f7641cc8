// The text output stream as the office reaches it, with Debian's Python as the independent
// encoder and decoder.

#include "officefixture.hxx"
#include "textstreamtest.hxx"

#include <office/componententry.h>

#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/NotConnectedException.hxx>
#include <com/tav/quor/io/XActiveDataSource.hxx>
#include <com/tav/quor/io/XTextOutputStream.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <osl/module.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace io = com::tav::quor::io;
using rtl::OUString;
using textstreamtest::RecordingSink;

namespace
{

// Copies the code units by length and checks nothing, so a lone surrogate arrives in the OUString
// as it stands. The tests with half pairs depend on that: u"a\xD83D" becomes a string of two
// units.
OUString text(std::u16string_view aText)
{
    return OUString(aText.data(), sal_Int32(aText.size()));
}

class TextOutputStream : public officetest::OfficeFixture
{
protected:
    // ASSERT_NO_FATAL_FAILURE makes SetUp itself return when StartOffice fails fatally; without it
    // only the helper would return and SetUp would go on. The sink is new for each test because
    // gtest builds a new fixture object for each.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartOffice({u"libtextwriter.so"}));
        m_xSink = new RecordingSink;
    }

    // A new stream by service name, writing to the test's sink unless told otherwise.
    orv::Reference<io::XTextOutputStream> create(bool bAttach = true)
    {
        orv::Reference<io::XTextOutputStream> xStream(
            ServiceFactory()->createInstance(u"com.tav.quor.io.TextOutputStream"),
            orv::QUERY_THROW);
        if (bAttach)
            orv::Reference<io::XActiveDataSource>(xStream, orv::QUERY_THROW)
                ->attachSink(orv::Reference<io::XOutputStream>(m_xSink.get()));
        return xStream;
    }

    // Held by its concrete type so that the tests can read what was recorded, while the stream
    // gets the same object through its XOutputStream interface.
    rtl::Reference<RecordingSink> m_xSink;
};

} // namespace

// No encoding is chosen here, so the first writeText has to install the UTF-8 default. The
// accented letter takes two bytes (C3 A9) and the euro sign three (E2 82 AC), and both come in one
// write.
TEST_F(TextOutputStream, WritesUtf8ByDefaultOneWritePerText)
{
    auto xStream = create();
    xStream->writeText(u"abc");
    xStream->writeText(u"");
    xStream->writeText(u"\u00E9\u20AC");
    EXPECT_EQ(m_xSink->m_aWrites, (std::vector<std::string>{"abc", "", "\xC3\xA9\xE2\x82\xAC"}))
        << "an empty text writes an empty sequence";
}

namespace
{

// The two names must mean the same encoding, since the stream looks up the one and Python the
// other, and their bytes are compared directly.
struct CodecCase
{
    const char* pMime;   // as chooseEncoding gets it
    const char* pPython; // the same encoding in Python
    std::u16string aText;
};

// clang-format off
const CodecCase CODEC_CASES[] = {
    {"UTF-8",        "utf-8",      u"Gr\u00FC\u00DFe \u2013 \u65E5\u672C\u8A9E \U0001F600\n"},
    {"UTF-16LE",     "utf-16-le",  u"\u041F\u0440\u0438\u0432\u0435\u0442 \U0001F600\n"},
    {"UTF-32LE",     "utf-32-le",  u"four bytes each \u00E9\U0001F600\n"},
    {"windows-1252", "cp1252",     u"\u201Equote\u201C \u20AC \u0160\u017D\n"},
    {"IBM437",       "cp437",      u"\u2554\u2550\u2557 \u00E7a \u00B1\n"},
    {"KOI8-R",       "koi8-r",     u"\u0411\u0443\u043B\u043E\u043A \u0447\u0430\u044E\n"},
    {"Shift_JIS",    "shift_jis",  u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8 \uFF76\uFF85\n"},
    {"GB18030",      "gb18030",    u"\u4E2D\u6587 \U0001F600 \u20AC\n"},
    {"EUC-KR",       "euc_kr",     u"\uD55C\uAD6D\uC5B4 \uD14C\uC2A4\uD2B8\n"},
    {"ISO-2022-JP",  "iso2022_jp", u"abc \u65E5\u672C\u8A9E def \u304B\u306A\n"},
};
// clang-format on

} // namespace

// Each text is written twice to one stream, and both writes must match Python's encoding of a
// single text. That holds only if the converter is back in its initial state after the first
// write, which is why every text ends in a line end: in ISO-2022-JP it shifts back to ASCII.
TEST_F(TextOutputStream, WritesTheBytesPythonWritesInEveryEncoding)
{
    for (const CodecCase& rCase : CODEC_CASES)
    {
        SCOPED_TRACE(rCase.pMime);
        // The sink is shared by all cases, and the check for two writes below counts only this
        // case's.
        m_xSink->m_aWrites.clear();
        auto xStream = create();
        xStream->chooseEncoding(OUString::createFromAscii(rCase.pMime));
        xStream->writeText(text(rCase.aText));
        xStream->writeText(text(rCase.aText));
        ASSERT_EQ(m_xSink->m_aWrites.size(), 2u);
        const auto aExpected = textstreamtest::pythonEncode(text(rCase.aText), rCase.pPython);
        // The result is dereferenced below, so a failed Python run has to end the test here.
        ASSERT_TRUE(aExpected);
        EXPECT_EQ(m_xSink->m_aWrites[0], *aExpected);
        EXPECT_EQ(m_xSink->m_aWrites[1], *aExpected);
    }
}

TEST_F(TextOutputStream, GrowsTheBytesUntilEverythingIsConvertedAndWritesExactlyThose)
{
    // One character whose shift sequence and bytes take five bytes, where three were guessed;
    // the line end then shifts back.
    auto xStream = create();
    xStream->chooseEncoding(u"ISO-2022-JP");
    // The guess for one character is 3 bytes, doubled to 6 when the converter runs out of room.
    // The shift sequence (ESC $ B) and the character's two bytes make 5, and the sequence is cut
    // to that before it is written.
    xStream->writeText(u"\u65E5");
    // The context remembers that the stream is already shifted, so this text begins without an
    // escape sequence: 4 characters of 2 bytes, 3 bytes to shift back and the line end make 12,
    // within the 15 guessed.
    xStream->writeText(u"\u672C\u8A9E\u65E5\u672C\n");
    const auto aExpected =
        textstreamtest::pythonEncode(u"\u65E5\u672C\u8A9E\u65E5\u672C\n", "iso2022_jp");
    ASSERT_TRUE(aExpected);
    EXPECT_EQ(m_xSink->m_aWrites[0], "\x1B$BF|");
    // Python encodes both texts as one, with one shift at the start and one back, so only the
    // joined writes can equal its result.
    EXPECT_EQ(m_xSink->all(), *aExpected);
}

// A character the encoding lacks costs one '?' and does not stop the conversion: the Latin-1 case
// gives a?b?c and the byte E9. In the ASCII case the emoji is one '?' although it is two UTF-16
// units. The UTF-8 case covers surrogates without a partner, which Python decodes only with
// 'surrogatepass' and then replaces likewise.
TEST_F(TextOutputStream, ReplacesWhatTheEncodingLacksAndWritesTheRest)
{
    struct Case
    {
        const char* pMime;
        const char* pPython;
        std::u16string aText;
    };
    // clang-format off
    const Case aCases[] = {
        {"ISO-8859-1", "latin-1", u"a\u20ACb\u65E5c\u00E9"},
        {"US-ASCII",   "ascii",   u"na\u00EFve \U0001F600"},
        {"UTF-8",      "utf-8",   u"lone \xD800 high, lone \xDC00 low"},
    };
    // clang-format on
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pMime);
        m_xSink->m_aWrites.clear();
        auto xStream = create();
        xStream->chooseEncoding(OUString::createFromAscii(rCase.pMime));
        xStream->writeText(text(rCase.aText));
        // Python's "replace" writes '?' for each character it cannot encode.
        const auto aExpected = textstreamtest::runPython(
            "import sys\n"
            "t = sys.stdin.buffer.read().decode('utf-16-le', 'surrogatepass')\n"
            "sys.stdout.buffer.write(t.encode(sys.argv[1], 'replace'))\n",
            {rCase.pPython}, textstreamtest::utf16Bytes(text(rCase.aText)));
        ASSERT_TRUE(aExpected);
        ASSERT_EQ(m_xSink->m_aWrites.size(), 1u);
        EXPECT_EQ(m_xSink->m_aWrites[0], *aExpected);
    }
}

// The first stream keeps ISO-8859-1 and writes the letter as the single byte E9. The second has no
// encoding when the unknown name is refused, so its first write still falls back to UTF-8 and
// gives C3 A9. Both write to the same sink, in this order.
TEST_F(TextOutputStream, AnUnknownEncodingLeavesTheChosenOne)
{
    auto xStream = create();
    xStream->chooseEncoding(u"ISO-8859-1");
    xStream->chooseEncoding(u"no-such-charset");
    xStream->writeText(u"\u00E9");
    auto xOther = create();
    xOther->chooseEncoding(u"no-such-charset");
    xOther->writeText(u"\u00E9");
    EXPECT_EQ(m_xSink->m_aWrites, (std::vector<std::string>{"\xE9", "\xC3\xA9"}));
}

// The high surrogate D83D waits in the converter's context until DE00 arrives; together they are
// U+1F600, the four bytes F0 9F 98 80. The check joins the writes, so it does not pin down which
// write carries which byte.
TEST_F(TextOutputStream, ASurrogatePairSplitBetweenTwoTextsIsOneCharacter)
{
    auto xStream = create();
    xStream->writeText(text(u"a\xD83D"));
    // The literal is split because a hex escape takes every hex digit that follows, and the b
    // would become part of it. The expected bytes below are split for the same reason.
    xStream->writeText(text(u"\xDE00"
                            u"b"));
    EXPECT_EQ(m_xSink->all(), "a\xF0\x9F\x98\x80"
                              "b");
}

TEST_F(TextOutputStream, HandsByteOperationsStraightToTheSink)
{
    auto xStream = create();
    xStream->writeBytes(orv::Sequence<sal_Int8>{'x', 0, 'y'});
    xStream->flush();
    xStream->closeOutput();
    // The length is given because a std::string built from the literal alone would end at the zero
    // byte.
    EXPECT_EQ(m_xSink->m_aWrites, (std::vector<std::string>{std::string("x\0y", 3)}));
    EXPECT_EQ(m_xSink->m_nFlushes, 1);
    EXPECT_EQ(m_xSink->m_nCloses, 1);
}

namespace
{

// Refuses every write with a message the test can recognise; flushing and closing do nothing.
class FullSink : public cppo::WeakImplHelper1<io::XOutputStream>
{
public:
    void writeBytes(const orv::Sequence<sal_Int8>&) override
    {
        throw io::IOException(u"disk full", {});
    }
    void flush() override {}
    void closeOutput() override {}
};

} // namespace

TEST_F(TextOutputStream, SinkFailuresPassUnchanged)
{
    // Created without the recording sink, so that the failing one is the only sink this stream
    // ever has.
    auto xStream = create(false);
    orv::Reference<io::XActiveDataSource> xSource(xStream, orv::QUERY_THROW);
    orv::Reference<io::XOutputStream> xFull(new FullSink);
    xSource->attachSink(xFull);
    EXPECT_TRUE(xSource->querySink() == xFull);
    try
    {
        xStream->writeText(u"abc");
        ADD_FAILURE() << "no exception";
    }
    catch (const io::IOException& e)
    {
        // The message shows that this is the sink's own exception and not another IOException
        // raised on the way.
        EXPECT_EQ(e.Message, OUString(u"disk full"));
    }
}

// Asking for the sink does not throw but gives an empty reference. writeText first installs its
// default encoding and then fails on the missing sink, while flush fails at once.
TEST_F(TextOutputStream, WithoutASinkOperationsFailAsNotConnected)
{
    auto xStream = create(false);
    EXPECT_FALSE(
        orv::Reference<io::XActiveDataSource>(xStream, orv::QUERY_THROW)->querySink().is());
    EXPECT_THROW(xStream->writeText(u"abc"), io::NotConnectedException);
    EXPECT_THROW(xStream->flush(), io::NotConnectedException);
}

TEST_F(TextOutputStream, NamesItsImplementationServiceAndTypes)
{
    orv::Reference<lang::XServiceInfo> xInfo(create(false), orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"com.tav.quor.comp.io.TextOutputStream"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.io.TextOutputStream"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.io.TextInputStream"));
    const auto aNames = xInfo->getSupportedServiceNames();
    ASSERT_EQ(aNames.getLength(), 1);
    EXPECT_EQ(aNames[0], OUString(u"com.tav.quor.io.TextOutputStream"));

    orv::Reference<lang::XTypeProvider> xTypes(xInfo, orv::QUERY_THROW);
    // Only the names are collected and searched, so further types or another order do not fail the
    // test.
    std::vector<OUString> aTypeNames;
    for (const orv::Type& rType : xTypes->getTypes())
        aTypeNames.push_back(rType.getTypeName());
    for (const char16_t* pWanted :
         {u"com.tav.quor.io.XTextOutputStream", u"com.tav.quor.io.XOutputStream",
          u"com.tav.quor.io.XActiveDataSource", u"com.tav.quor.lang.XServiceInfo",
          u"com.tav.quor.lang.XTypeProvider"})
        EXPECT_NE(std::find(aTypeNames.begin(), aTypeNames.end(), OUString(pWanted)),
                  aTypeNames.end());
    // Both temporaries live until the end of the full expression, so the second stream cannot come
    // to lie at the address of a released first one.
    EXPECT_FALSE(create(false) == create(false)) << "a new stream for every request";
}

TEST_F(TextOutputStream, TheLibraryMayUnloadOnlyWhenNoStreamLives)
{
    // This handle keeps the library loaded to the end of the test, so the function pointer taken
    // from it stays callable after the office has been torn down.
    osl::Module aLibrary(u"libtextwriter.so");
    ASSERT_TRUE(aLibrary.is());
    auto canUnload =
        reinterpret_cast<component_canUnloadFunc>(aLibrary.getFunctionSymbol(COMPONENT_CANUNLOAD));
    ASSERT_NE(canUnload, nullptr);
    {
        // The inner block releases the stream before the last check; the count it holds would
        // otherwise still forbid unloading.
        auto xStream = create(false);
        EXPECT_FALSE(canUnload(nullptr)) << "a live stream keeps the library";
    }
    // Called by hand here, and gtest calls it again after the test body, so the fixture's TearDown
    // has to bear a second run.
    TearDown(); // the factory the service manager keeps counts too
    EXPECT_TRUE(canUnload(nullptr));
}
