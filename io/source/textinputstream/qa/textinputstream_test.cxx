// The text input stream as the office reaches it, over sources that deliver in small chunks,
// with Debian's Python as the independent encoder and decoder.

#include "officefixture.hxx"
#include "textstreamtest.hxx"

#include <office/componententry.h>

#include <com/tav/quor/io/BufferSizeExceededException.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/NotConnectedException.hxx>
#include <com/tav/quor/io/WrongFormatException.hxx>
#include <com/tav/quor/io/XActiveDataSink.hxx>
#include <com/tav/quor/io/XTextInputStream.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <osl/module.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace io = com::tav::quor::io;
using rtl::OUString;
using textstreamtest::PipeSource;
using textstreamtest::ScriptedSource;

namespace
{

// Gives gtest a standard string it can compare with u"" literals and print. The length is passed
// explicitly, so a NUL inside the text does not cut it short.
std::u16string u16(const OUString& rText)
{
    return std::u16string(rText.getStr(), std::size_t(rText.getLength()));
}

orv::Sequence<sal_Unicode> delimiters(std::u16string_view aChars)
{
    return orv::Sequence<sal_Unicode>(aChars.data(), sal_Int32(aChars.size()));
}

// Every line up to the end of the text.
std::vector<std::u16string> readLines(const orv::Reference<io::XTextInputStream>& xStream)
{
    std::vector<std::u16string> aLines;
    // The bound of 100000 lines ends the loop if the stream never reports its end; the comparison
    // in the test then fails instead of hanging.
    while (!xStream->atTextEnd() && aLines.size() < 100000)
        aLines.push_back(u16(xStream->readTextLine()));
    return aLines;
}

// The whole rest of the text: an empty delimiter set never matches.
std::u16string readRest(const orv::Reference<io::XTextInputStream>& xStream)
{
    // Since no delimiter can match, the read stops only at the end of the bytes, and line ends
    // come back as part of the text.
    return u16(xStream->readDelimited({}, true));
}

// Fixture for all the tests here: it starts an office with the stream's library and creates each
// stream through the service manager, so the tests also pass through the component's factory.
class TextInputStream : public officetest::OfficeFixture
{
protected:
    // A fatal failure inside StartOffice only leaves that function. The macro makes SetUp return
    // too, and gtest then skips the test body.
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(StartOffice({u"libtextreader.so"})); }

    // A new stream by service name, reading from pSource when one is given.
    orv::Reference<io::XTextInputStream> create(io::XInputStream* pSource = nullptr)
    {
        // QUERY_THROW ends the test with an exception when the service or the interface is
        // missing, so no test goes on with a null reference.
        orv::Reference<io::XTextInputStream> xStream(
            ServiceFactory()->createInstance(u"com.tav.quor.io.TextInputStream"), orv::QUERY_THROW);
        // Without a source the stream stays unconnected, which the not-connected test needs. A
        // source passed as a bare new pointer is owned by references from here on; a test that
        // wants to question it later must hold its own rtl::Reference.
        if (pSource)
            orv::Reference<io::XActiveDataSink>(xStream, orv::QUERY_THROW)
                ->attachSource(orv::Reference<io::XInputStream>(pSource));
        return xStream;
    }
};

// One input and the lines expected from it. aBytes is built from a plain literal, so a NUL in a
// case would end it early unless the length is given.
struct LineCase
{
    const char* pName;
    std::string aBytes;
    std::vector<std::u16string> aLines;
};

// clang-format off
const LineCase LINE_CASES[] = {
    {"CR LF and LF",                 "a\r\nb\n",        {u"a", u"b"}},
    {"CR CR is two line ends",       "a\r\rb",          {u"a", u"", u"b"}},
    {"LF CR is one line end",        "a\n\rb",          {u"a", u"b"}},
    {"LF LF is two line ends",       "a\n\nb",          {u"a", u"", u"b"}},
    {"CR LF twice",                  "a\r\n\r\nb",      {u"a", u"", u"b"}},
    {"no line end at the end",       "abc",             {u"abc"}},
    {"a line end at the end",        "abc\n",           {u"abc"}},
    {"CR at the end",                "abc\r",           {u"abc"}},
    {"only line ends",               "\n\n",            {u"", u""}},
    {"nothing",                      "",                {}},
    {"UTF-8 text",                   "\xC3\xA4\xE2\x82\xAC\r\n\xF0\x9F\x98\x80", {u"\u00E4\u20AC", u"\U0001F600"}},
};
// clang-format on

const std::size_t CHUNKS[] = {1, 2, 3, 256};

} // namespace

// Chunk size 1 puts the two halves of every CR LF into different reads, while 256 delivers each of
// these inputs whole. Traced for "a\r\rb": the first CR ends "a", the second cannot pair with it
// and ends an empty line, and "b" is ended by the end of the text.
TEST_F(TextInputStream, SplitsLinesAtEveryKindOfLineEndWhateverTheChunkSize)
{
    for (const LineCase& rCase : LINE_CASES)
    {
        for (std::size_t nChunk : CHUNKS)
        {
            SCOPED_TRACE(std::string(rCase.pName) + ", chunk " + std::to_string(nChunk));
            // The test keeps its own reference so that it can ask for the position after the
            // stream has finished.
            rtl::Reference<ScriptedSource> xSource(new ScriptedSource(rCase.aBytes, nChunk));
            auto xStream = create(xSource.get());
            EXPECT_EQ(readLines(xStream), rCase.aLines);
            EXPECT_TRUE(xStream->atTextEnd());
            // Nothing may be left unread, not even the second half of a final line end.
            EXPECT_EQ(xSource->position(), rCase.aBytes.size());
        }
        SCOPED_TRACE(std::string(rCase.pName) + ", pipe");
        EXPECT_EQ(readLines(create(new PipeSource(rCase.aBytes))), rCase.aLines);
    }
}

// Reading past the end gives empty strings rather than an exception. An empty line looks the same,
// so a caller has to ask atTextEnd to tell the two apart, as readLines does before each read.
TEST_F(TextInputStream, ALineWithoutLineEndIsTheLastAndThenOnlyEmptyLinesFollow)
{
    auto xStream = create(new ScriptedSource("abc", 1));
    EXPECT_EQ(u16(xStream->readTextLine()), u"abc");
    EXPECT_TRUE(xStream->atTextEnd());
    EXPECT_EQ(u16(xStream->readTextLine()), u"");
    EXPECT_EQ(u16(xStream->readDelimited(delimiters(u","), true)), u"");
    EXPECT_TRUE(xStream->atTextEnd());
}

// The first answer is just "lin". A stream that took an answer shorter than its request for the
// end would return that as the whole line.
TEST_F(TextInputStream, ShortReadsAreNotTheEnd)
{
    // A source that answers each request with three bytes, as a pipe or a socket may.
    rtl::Reference<ScriptedSource> xSource(new ScriptedSource("line one\nline two\nline three", 3));
    auto xStream = create(xSource.get());
    EXPECT_EQ(u16(xStream->readTextLine()), u"line one");
    EXPECT_FALSE(xStream->atTextEnd());
    EXPECT_EQ(u16(xStream->readTextLine()), u"line two");
    EXPECT_EQ(u16(xStream->readTextLine()), u"line three");
    EXPECT_TRUE(xStream->atTextEnd());
    // 9 bytes for each of the first two lines with their LF, and 10 for the last: 28.
    EXPECT_EQ(xSource->position(), 28u);
}

TEST_F(TextInputStream, ReadsNoFurtherThanTheLineNeeds)
{
    // The source fails the test when asked for bytes it has not been given yet, as a pipe
    // would block then.
    rtl::Reference<ScriptedSource> xSource(new ScriptedSource("", 256, false));
    auto xStream = create(xSource.get());
    xSource->append("HELLO\r");
    xSource->releaseAll();
    // The stream may not fetch another byte to see whether an LF follows. It has to remember the
    // CR and drop a matching LF at the start of a later read.
    EXPECT_EQ(u16(xStream->readTextLine()), u"HELLO") << "CR ends the line at once";

    xSource->append("\nWORLD\n"); // the LF belongs to the CR before it
    xSource->releaseAll();
    // The LF left over from "HELLO" is dropped first; otherwise this read would return an empty
    // line.
    EXPECT_EQ(u16(xStream->readTextLine()), u"WORLD");

    xSource->append("\rnext,"); // the CR belongs to the LF before it
    xSource->releaseAll();
    // The leftover half of a line end is dropped before a delimited read as well, so the piece is
    // "next" and not "\rnext".
    EXPECT_EQ(u16(xStream->readDelimited(delimiters(u","), true)), u"next");

    xSource->append("\n\n");
    xSource->releaseAll();
    // The last read stopped at a comma, so no line end is waiting for its other half and this LF
    // counts as a line end of its own.
    EXPECT_EQ(u16(xStream->readTextLine()), u"") << "no line end before the first LF";
    // The source is ended before atTextEnd is asked below, because with every byte used up only
    // the source can say whether more will come.
    xSource->end();
    EXPECT_EQ(u16(xStream->readTextLine()), u"") << "LF LF is two line ends";
    EXPECT_TRUE(xStream->atTextEnd());
}

// The pieces are the same for both values of bRemove: the delimiter is never in the piece, nor is
// it found again by the next read. If it stayed in the stream, the second read of "x,y;z" would
// give an empty piece instead of "y".
TEST_F(TextInputStream, ReadsPiecesUpToAnyDelimiterAndConsumesIt)
{
    for (bool bRemove : {true, false})
    {
        for (std::size_t nChunk : CHUNKS)
        {
            SCOPED_TRACE("remove " + std::to_string(bRemove) + ", chunk " + std::to_string(nChunk));
            auto xStream = create(new ScriptedSource("x,y;z", nChunk));
            const auto aSet = delimiters(u",;");
            EXPECT_EQ(u16(xStream->readDelimited(aSet, bRemove)), u"x");
            EXPECT_EQ(u16(xStream->readDelimited(aSet, bRemove)), u"y");
            EXPECT_EQ(u16(xStream->readDelimited(aSet, bRemove)), u"z");
            EXPECT_TRUE(xStream->atTextEnd());
        }
    }
    // A delimiter outside ASCII, between pieces in other scripts.
    auto xStream = create(new ScriptedSource("\xCE\xB1\xC2\xB7\xD0\x96\xC2\xB7\xC2\xB7", 1));
    // This delimiter is two bytes in UTF-8, C2 B7, and a chunk size of 1 splits it each time, so
    // it can only be matched after decoding.
    const auto aSet = delimiters(u"\u00B7");
    EXPECT_EQ(u16(xStream->readDelimited(aSet, true)), u"\u03B1");
    EXPECT_EQ(u16(xStream->readDelimited(aSet, true)), u"\u0416");
    // Two delimiters in a row enclose an empty piece. The last one also ends the text, and no
    // further empty piece is counted after it.
    EXPECT_EQ(u16(xStream->readDelimited(aSet, true)), u"");
    EXPECT_TRUE(xStream->atTextEnd());
}

// A piece begun before such a read must still be whole when decoding goes on. The first literal is
// split before "c" because a hex escape takes in every hex digit that follows, so \x80c would be
// read as one number.
TEST_F(TextInputStream, AReadThatDecodesNothingKeepsTheTextScannedBefore)
{
    // One byte per read: the reads of the first three bytes of the emoji and of the escape
    // sequences decode nothing.
    auto xUtf8 = create(new ScriptedSource("ab\xF0\x9F\x98\x80"
                                           "c|",
                                           1));
    EXPECT_EQ(u16(xUtf8->readDelimited(delimiters(u"|"), true)), u"ab\U0001F600c");

    // The escape sequences switch to two-byte characters and back to ASCII. The second byte of the
    // character, 0x7C, is also the ASCII code of the delimiter '|', so a search in the raw bytes
    // would cut the piece in the middle of the character.
    auto xJis = create(new ScriptedSource("ab\x1B$B\x46\x7C\x1B(Bc|", 1));
    xJis->chooseEncoding(u"ISO-2022-JP");
    EXPECT_EQ(u16(xJis->readDelimited(delimiters(u"|"), true)), u"ab\u65E5c");
}

// E2 82 begins a three-byte sequence. The two bytes left at the end become one U+FFFD together,
// not one each, and they are not dropped.
TEST_F(TextInputStream, ASequenceCutByTheEndOfTheBytesIsTheDefaultCharacter)
{
    auto xStream = create(new ScriptedSource("abc\xE2\x82", 1));
    EXPECT_EQ(readRest(xStream), u"abc\uFFFD");
    EXPECT_TRUE(xStream->atTextEnd());
}

namespace
{

// The text is the expected result, and its bytes are made by Python when the test runs. Each
// character must therefore exist in the encoding named.
struct CodecCase
{
    const char* pMime;   // as chooseEncoding gets it
    const char* pPython; // the same encoding in Python
    std::u16string aText;
};

// clang-format off
const CodecCase CODEC_CASES[] = {
    {"utf8",         "utf-8",     u"Gr\u00FC\u00DFe \u2013 \u00AB\u00E7a va?\u00BB \u65E5\u672C\u8A9E \U0001F600 \U00020000\n"},
    {"UTF-16LE",     "utf-16-le", u"Gr\u00FC\u00DFe \u2013 \u041F\u0440\u0438\u0432\u0435\u0442 \u65E5\u672C \U0001F600\r\n"},
    {"windows-1251", "cp1251",    u"\u0421\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 \u044D\u0442\u0438\u0445 \u2116 \u20AC\n"},
    {"KOI8-R",       "koi8-r",    u"\u0411\u0443\u043B\u043E\u043A \u0434\u0430 \u0432\u044B\u043F\u0435\u0439 \u0447\u0430\u044E\n"},
    {"ISO-8859-7",   "iso8859-7", u"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1 \u03BA\u03CC\u03C3\u03BC\u03B5\n"},
    {"Shift_JIS",    "shift_jis", u"\u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8\u3001\uFF76\uFF80\uFF76\uFF85\n"},
    {"EUC-JP",       "euc_jp",    u"\u6F22\u5B57\u304B\u306A\u30AB\u30CA\u3002\n"},
    {"GB18030",      "gb18030",   u"\u4E2D\u6587\u6587\u672C\uFF0C\u7E41\u9AD4\u5B57 \U0001F600 \u20AC\n"},
    {"Big5",         "big5",      u"\u7E41\u9AD4\u4E2D\u6587\u6E2C\u8A66\u3002\n"},
    {"ISO-2022-JP",  "iso2022_jp", u"abc \u65E5\u672C\u8A9E def \u304B\u306A\n"},
};
// clang-format on

// Long enough that sequences straddle the 256-byte reads.
OUString repeated(const std::u16string& rText, int nTimes)
{
    std::u16string aAll;
    for (int i = 0; i < nTimes; ++i)
        aAll += rText;
    return OUString(aAll.data(), sal_Int32(aAll.size()));
}

} // namespace

TEST_F(TextInputStream, DecodesWhatPythonEncodedInEveryEncodingWhateverTheChunks)
{
    for (const CodecCase& rCase : CODEC_CASES)
    {
        // The EUC-JP text takes 15 bytes, 345 when repeated 23 times. 17 repetitions fill 255
        // bytes, so the first 256-byte chunk ends after the first byte of a two-byte character.
        const OUString aText = repeated(rCase.aText, 23);
        const auto aBytes = textstreamtest::pythonEncode(aText, rCase.pPython);
        // The result may be missing and must be checked before it is dereferenced. A failure here
        // leaves the whole test, so the encodings after it are not tried.
        ASSERT_TRUE(aBytes) << rCase.pPython;
        for (std::size_t nChunk : CHUNKS)
        {
            SCOPED_TRACE(std::string(rCase.pMime) + ", chunk " + std::to_string(nChunk));
            auto xStream = create(new ScriptedSource(*aBytes, nChunk));
            // The encoding is set before the first read, as it does not change text that is
            // already decoded.
            xStream->chooseEncoding(OUString::createFromAscii(rCase.pMime));
            EXPECT_EQ(readRest(xStream), u16(aText));
            EXPECT_TRUE(xStream->atTextEnd());
        }
        SCOPED_TRACE(std::string(rCase.pMime) + ", pipe");
        auto xStream = create(new PipeSource(*aBytes));
        xStream->chooseEncoding(OUString::createFromAscii(rCase.pMime));
        EXPECT_EQ(readRest(xStream), u16(aText));
    }
}

// The first UTF-8 case mixes bytes that never occur in UTF-8, a lead byte without its
// continuation, an overlong form and an encoded surrogate. The UTF-16LE case holds a lone low
// surrogate, DC00, between "a" and "b"; its length of 6 is given because the literal contains
// NULs.
TEST_F(TextInputStream, UndecodableBytesBecomeWhatPythonMakesOfThem)
{
    struct Case
    {
        const char* pMime;
        const char* pPython;
        std::string aBytes;
        // Where the system layer's converter and Python differ, the stream's text and why.
        std::u16string aDiffers;
        // Null means the stream must agree with Python and aDiffers is ignored. With a reason set,
        // the stream must give aDiffers instead.
        const char* pWhy;
    };
    // clang-format off
    const Case aCases[] = {
        {"utf8",      "utf-8",     "ok\xFF\xFE" "bad\xC3(x\xE0\x80\x80y\xED\xA0\x80z\xC3\xA9", {}, nullptr},
        {"utf8",      "utf-8",     "cut \xF0\x9F\x98", {}, nullptr},
        {"UTF-16LE",  "utf-16-le", std::string("a\0\x00\xDC" "b\0", 6), {}, nullptr},
        {"Shift_JIS", "shift_jis", "\x93\xFA\x82" "A\x96{", u"\u65E5\uFFFD\u672C",
         "0x82 0x41 is a lead and a trail byte that Shift_JIS leaves unassigned: one undefined "
         "character to the system layer, while Python takes the lead byte alone as invalid and "
         "starts again at 'A'"},
    };
    // clang-format on
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pMime);
        auto xStream = create(new ScriptedSource(rCase.aBytes, 1));
        xStream->chooseEncoding(OUString::createFromAscii(rCase.pMime));
        const std::u16string aText = readRest(xStream);
        const auto aPython = textstreamtest::pythonDecode(rCase.aBytes, rCase.pPython);
        ASSERT_TRUE(aPython);
        if (rCase.pWhy)
        {
            EXPECT_EQ(aText, rCase.aDiffers);
            // Keeps the exception honest: if Python comes to give the same text, this fails and
            // shows that the case needs no special treatment any more.
            EXPECT_NE(u16(*aPython), rCase.aDiffers) << "no longer differs: " << rCase.pWhy;
        }
        else
        {
            EXPECT_EQ(aText, u16(*aPython));
        }
    }
}

// The same two bytes tell the encodings apart: C3 A9 is one character in UTF-8 and two in
// ISO-8859-1. An unknown or empty name raises no exception and changes nothing, whether it comes
// first or after a valid choice.
TEST_F(TextInputStream, ChoosesUtf8UntilAKnownEncodingIsChosen)
{
    auto xDefault = create(new ScriptedSource("\xC3\xA9"));
    EXPECT_EQ(readRest(xDefault), u"\u00E9");

    auto xLatin = create(new ScriptedSource("\xC3\xA9"));
    xLatin->chooseEncoding(u"ISO-8859-1");
    xLatin->chooseEncoding(u"no-such-charset");
    xLatin->chooseEncoding(u"");
    EXPECT_EQ(readRest(xLatin), u"\u00C3\u00A9") << "an unknown name leaves the encoding";

    auto xUnknownFirst = create(new ScriptedSource("\xC3\xA9"));
    xUnknownFirst->chooseEncoding(u"no-such-charset");
    EXPECT_EQ(readRest(xUnknownFirst), u"\u00E9");
}

TEST_F(TextInputStream, AnEncodingChosenMidwayDecodesTheBytesReadAfterIt)
{
    // With an open source the first line is read before the later bytes exist, so they cannot have
    // been decoded as UTF-8 ahead of the change.
    rtl::Reference<ScriptedSource> xSource(new ScriptedSource("", 256, false));
    auto xStream = create(xSource.get());
    xSource->append("\xC3\xA9\n");
    xSource->releaseAll();
    EXPECT_EQ(u16(xStream->readTextLine()), u"\u00E9");
    xStream->chooseEncoding(u"windows-1252");
    xSource->append("\x80\xE9");
    xSource->end();
    // 80 and E9 are the euro sign and e acute in windows-1252; as UTF-8 neither byte would be
    // valid here.
    EXPECT_EQ(readRest(xStream), u"\u20AC\u00E9");
}

TEST_F(TextInputStream, SourceFailuresBecomeIOExceptionsAndKeepTheBufferedText)
{
    using ThrowFunc = void (*)();
    // Lambdas without captures convert to plain function pointers, so each entry can throw its own
    // type from inside the source's read.
    const ThrowFunc aMapped[] = {
        [] { throw io::NotConnectedException(u"not connected", {}); },
        [] { throw io::BufferSizeExceededException(u"too big", {}); },
    };
    for (ThrowFunc pThrow : aMapped)
    {
        rtl::Reference<ScriptedSource> xSource(new ScriptedSource("abc|def", 3));
        // Reads count from 1. The first delivers "abc" without a delimiter, so the stream has to
        // read again and meets the failure with three characters already buffered.
        xSource->failAtRead(2, pThrow);
        auto xStream = create(xSource.get());
        // Both specific types derive from IOException, so their handlers must come before the
        // general one; after it they would never be reached.
        try
        {
            xStream->readDelimited(delimiters(u"|"), true);
            ADD_FAILURE() << "no exception";
        }
        catch (const io::NotConnectedException&)
        {
            ADD_FAILURE() << "passed through unchanged";
        }
        catch (const io::BufferSizeExceededException&)
        {
            ADD_FAILURE() << "passed through unchanged";
        }
        catch (const io::IOException& e)
        {
            // The new exception carries neither the message nor the context of the one it
            // replaces.
            EXPECT_EQ(u16(e.Message), u"");
            EXPECT_FALSE(e.Context.is());
        }
        // The source fails just once, so the same call can be repeated: the buffered "abc" is
        // joined by "|de" from the next read and the piece is complete.
        EXPECT_EQ(u16(xStream->readDelimited(delimiters(u"|"), true)), u"abc")
            << "the characters decoded before the failure stay";
        EXPECT_EQ(readRest(xStream), u"def");
    }

    rtl::Reference<ScriptedSource> xSource(new ScriptedSource("abc", 1));
    // WrongFormatException is an IOException as well, yet it must arrive with its own type and
    // message: only the two types above are replaced.
    xSource->failAtRead(1, [] { throw io::WrongFormatException(u"own failure", {}); });
    auto xStream = create(xSource.get());
    try
    {
        xStream->readTextLine();
        ADD_FAILURE() << "no exception";
    }
    catch (const io::WrongFormatException& e)
    {
        EXPECT_EQ(u16(e.Message), u"own failure") << "other exceptions pass unchanged";
    }
}

namespace
{

// Records the byte operations handed to it.
class RecordingSource : public cppo::WeakImplHelper1<io::XInputStream>
{
public:
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        m_aCalls.push_back("readBytes " + std::to_string(nCount));
        // Two bytes whatever was asked for, so the test can tell the source's answer from the
        // requested count.
        rData = orv::Sequence<sal_Int8>{1, 2};
        return 2;
    }
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        m_aCalls.push_back("readSomeBytes " + std::to_string(nMax));
        rData = orv::Sequence<sal_Int8>{3};
        return 1;
    }
    void skipBytes(sal_Int32 nCount) override
    {
        m_aCalls.push_back("skipBytes " + std::to_string(nCount));
    }
    sal_Int32 available() override
    {
        m_aCalls.push_back("available");
        return 77;
    }
    void closeInput() override { m_aCalls.push_back("closeInput"); }

    // Calls in order with their arguments; the test reads it directly.
    std::vector<std::string> m_aCalls;
};

} // namespace

TEST_F(TextInputStream, HandsByteOperationsStraightToTheSource)
{
    rtl::Reference<RecordingSource> xSource(new RecordingSource);
    auto xStream = create(xSource.get());
    orv::Sequence<sal_Int8> aData;
    EXPECT_EQ(xStream->readBytes(aData, 10), 2);
    EXPECT_EQ(aData, (orv::Sequence<sal_Int8>{1, 2}));
    EXPECT_EQ(xStream->readSomeBytes(aData, 5), 1);
    EXPECT_EQ(aData, (orv::Sequence<sal_Int8>{3}));
    xStream->skipBytes(4);
    EXPECT_EQ(xStream->available(), 77);
    xStream->closeInput();
    // Comparing the whole list also shows that creating and connecting the stream made no calls of
    // its own on the source.
    EXPECT_EQ(xSource->m_aCalls,
              (std::vector<std::string>{"readBytes 10", "readSomeBytes 5", "skipBytes 4",
                                        "available", "closeInput"}));
}

TEST_F(TextInputStream, AnotherSourceContinuesAfterTheBufferedText)
{
    auto xStream = create(new ScriptedSource("one\ntwo\n"));
    orv::Reference<io::XActiveDataSink> xSink(xStream, orv::QUERY_THROW);
    EXPECT_EQ(u16(xStream->readTextLine()), u"one");
    // An open source without bytes: if the stream turned to it for "two" instead of using its
    // buffer, the test would fail.
    orv::Reference<io::XInputStream> xNext(new ScriptedSource("", 256, false));
    xSink->attachSource(xNext);
    EXPECT_TRUE(xSink->querySource() == xNext);
    EXPECT_EQ(u16(xStream->readTextLine()), u"two") << "buffered before the switch";
}

TEST_F(TextInputStream, WithoutASourceOperationsFailAsNotConnected)
{
    auto xStream = create();
    EXPECT_FALSE(
        orv::Reference<io::XActiveDataSink>(xStream, orv::QUERY_THROW)->querySource().is());
    orv::Sequence<sal_Int8> aData;
    // The text functions report the missing source under its own type. The same type thrown by a
    // connected source becomes a plain IOException, as the test of source failures shows.
    EXPECT_THROW(xStream->readTextLine(), io::NotConnectedException);
    // Having no source is not the same as being at the end of the text, so this throws instead of
    // returning true.
    EXPECT_THROW(xStream->atTextEnd(), io::NotConnectedException);
    EXPECT_THROW(xStream->readBytes(aData, 1), io::NotConnectedException);
    EXPECT_THROW(xStream->available(), io::NotConnectedException);
}

TEST_F(TextInputStream, NamesItsImplementationServiceAndTypes)
{
    orv::Reference<lang::XServiceInfo> xInfo(create(), orv::QUERY_THROW);
    EXPECT_EQ(u16(xInfo->getImplementationName()), u"com.tav.quor.comp.io.TextInputStream");
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.io.TextInputStream"));
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.io.TextOutputStream"));
    const auto aNames = xInfo->getSupportedServiceNames();
    // Must be fatal, as the next line reads the first element.
    ASSERT_EQ(aNames.getLength(), 1);
    EXPECT_EQ(u16(aNames[0]), u"com.tav.quor.io.TextInputStream");

    orv::Reference<lang::XTypeProvider> xTypes(xInfo, orv::QUERY_THROW);
    std::vector<std::u16string> aTypeNames;
    for (const orv::Type& rType : xTypes->getTypes())
        aTypeNames.push_back(u16(rType.getTypeName()));
    // Only the presence of these types is checked; further ones do no harm.
    for (std::u16string aWanted :
         {u"com.tav.quor.io.XTextInputStream", u"com.tav.quor.io.XInputStream",
          u"com.tav.quor.io.XActiveDataSink", u"com.tav.quor.lang.XServiceInfo",
          u"com.tav.quor.lang.XTypeProvider"})
        EXPECT_NE(std::find(aTypeNames.begin(), aTypeNames.end(), aWanted), aTypeNames.end())
            << std::string(aWanted.begin(), aWanted.end());
    // Both temporaries live until the end of the expression, so two separate streams cannot happen
    // to share an address.
    EXPECT_FALSE(create() == create()) << "a new stream for every request";
}

TEST_F(TextInputStream, TheLibraryMayUnloadOnlyWhenNoStreamLives)
{
    // This handle of the test's own keeps the library loaded after the office is shut down below,
    // so that canUnload can still be called.
    osl::Module aLibrary(u"libtextreader.so");
    ASSERT_TRUE(aLibrary.is());
    auto canUnload =
        reinterpret_cast<component_canUnloadFunc>(aLibrary.getFunctionSymbol(COMPONENT_CANUNLOAD));
    ASSERT_NE(canUnload, nullptr);
    {
        auto xStream = create();
        EXPECT_FALSE(canUnload(nullptr));
    }
    // gtest calls TearDown again after the body, so the fixture has to bear being shut down twice.
    TearDown(); // the factory the service manager keeps counts too
    EXPECT_TRUE(canUnload(nullptr));
}
