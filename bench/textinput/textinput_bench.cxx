// Decoding text line by line through the text input stream against iconv decoding the same
// bytes and splitting them into lines, in the same run; see README.md.
#include <office/bootstrap.hxx>

#include <com/tav/quor/io/XActiveDataSink.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XTextInputStream.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/implbase.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <iconv.h>

namespace orv = com::tav::quor::orv;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;
using Clock = std::chrono::steady_clock;

namespace
{
// Builds two texts of about 16 MB in memory, one in UTF-8 and one in ISO-8859-1, and times how
// fast each is turned into UTF-16 lines in two ways. One way attaches a chunked in-memory source
// to the text input stream and reads lines until the text ends; the other feeds chunks of the same
// size to iconv and splits the output by hand. Each way runs RUNS times and keeps its fastest run.
// Both also count lines and UTF-16 units, and differing counts make the exit code 1, whatever the
// speeds were.
constexpr std::size_t TEXT_BYTES = 16 * 1024 * 1024;
constexpr std::size_t CHUNK = 64 * 1024; // what a file or pipe source hands out at a time
constexpr int RUNS = 5;

// Bytes from memory, at most CHUNK per read.
class MemorySource : public cppo::WeakImplHelper1<io::XInputStream>
{
public:
    // Holds a reference, not a copy, so the text must outlive the source.
    explicit MemorySource(const std::string& rBytes) : m_rBytes(rBytes) {}
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        // The smallest of chunk size, remaining bytes and request. Clamping nMax at 0 keeps a
        // negative request from becoming a huge size_t. Once the text is used up the remainder is
        // 0, so the call returns 0 and rData is empty.
        std::size_t n = std::min({CHUNK, m_rBytes.size() - m_nPos, std::size_t(std::max(nMax, 0))});
        rData.realloc(sal_Int32(n));
        std::memcpy(rData.getArray(), m_rBytes.data() + m_nPos, n);
        m_nPos += n;
        return sal_Int32(n);
    }
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nCount) override
    {
        return readSomeBytes(rData, nCount);
    }
    void skipBytes(sal_Int32 n) override
    {
        m_nPos = std::min(m_rBytes.size(), m_nPos + std::size_t(std::max(n, 0)));
    }
    sal_Int32 available() override { return sal_Int32(m_rBytes.size() - m_nPos); }
    void closeInput() override {}

private:
    const std::string& m_rBytes;
    std::size_t m_nPos = 0;
};

// Lines of the kind a configuration or data file holds, about TEXT_BYTES in all.
std::string makeText(const std::vector<std::string>& rWords)
{
    std::string aText;
    aText.reserve(TEXT_BYTES + 256);
    for (std::size_t nLine = 0; aText.size() < TEXT_BYTES; ++nLine)
    {
        // Between 4 and 16 words a line, so line lengths vary but are the same in every run.
        std::size_t nWords = 4 + nLine % 13;
        for (std::size_t i = 0; i < nWords; ++i)
        {
            aText += rWords[(nLine * 7 + i * 3) % rWords.size()];
            aText += i + 1 < nWords ? ' ' : '\n';
        }
    }
    return aText;
}

struct Result
{
    // Larger than a real run takes, so the first run replaces this default and brings its counts
    // along.
    double fSeconds = 1e9;
    std::size_t nLines = 0;
    std::size_t nChars = 0;
};

Result throughStream(const orv::Reference<orv::XComponentContext>& xContext,
                     const std::string& rText, const char16_t* pEncoding)
{
    Result aBest;
    for (int nRun = 0; nRun < RUNS; ++nRun)
    {
        // A new stream and a new source for every run, since the source's position only moves
        // forward. Creation, encoding choice and attaching happen before the clock starts.
        orv::Reference<io::XTextInputStream> xStream(
            xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.io.TextInputStream", xContext),
            orv::QUERY_THROW);
        xStream->chooseEncoding(pEncoding);
        orv::Reference<io::XActiveDataSink>(xStream, orv::QUERY_THROW)
            ->attachSource(new MemorySource(rText));
        Result aRun;
        auto aStart = Clock::now();
        while (!xStream->atTextEnd())
        {
            // The length is in UTF-16 units, the same measure the iconv side takes: the emoji in
            // the word list counts as 2.
            aRun.nChars += std::size_t(xStream->readTextLine().getLength());
            ++aRun.nLines;
        }
        aRun.fSeconds = std::chrono::duration<double>(Clock::now() - aStart).count();
        if (aRun.fSeconds < aBest.fSeconds)
            aBest = aRun;
    }
    return aBest;
}

// iconv into UTF-16 chunk by chunk, each line then copied into a string of its own, as the
// stream hands out one string per line.
Result throughIconv(const std::string& rText, const char* pEncoding)
{
    Result aBest;
    for (int nRun = 0; nRun < RUNS; ++nRun)
    {
        // Naming the byte order keeps iconv from putting a byte order mark in front, which would
        // count as an extra character. Opening anew for each run also starts with fresh conversion
        // state.
        iconv_t cd = iconv_open("UTF-16LE", pEncoding);
        if (cd == iconv_t(-1))
        {
            std::fprintf(stderr, "textinput_bench: iconv cannot decode %s\n", pEncoding);
            std::exit(1);
        }
        Result aRun;
        // Room for 131072 units. A chunk is 65536 bytes plus a few carried ones, and neither
        // encoding yields more than one unit per byte, so the output fits.
        std::vector<char16_t> aOut(CHUNK * 2);
        // The pending text holds a line whose end has not come yet, as a line may span several
        // chunks.
        std::u16string aPending, aLine;
        auto aStart = Clock::now();
        std::size_t nPos = 0;
        std::string aCarry;
        while (nPos < rText.size() || !aCarry.empty())
        {
            std::string aIn = aCarry + rText.substr(nPos, CHUNK);
            nPos = std::min(rText.size(), nPos + CHUNK);
            char* pIn = aIn.data();
            std::size_t nIn = aIn.size();
            char* pOut = reinterpret_cast<char*>(aOut.data());
            std::size_t nOut = aOut.size() * sizeof(char16_t);
            // A character cut at the chunk's end waits for the next chunk.
            if (iconv(cd, &pIn, &nIn, &pOut, &nOut) == std::size_t(-1) && errno != EINVAL)
            {
                std::fprintf(stderr, "textinput_bench: iconv failed\n");
                std::exit(1);
            }
            // iconv has moved pIn and nIn past what it converted, so what is left is the cut
            // character, at most a few bytes.
            aCarry.assign(pIn, nIn);
            // With the whole text read and nothing converted in this round, the leftover can never
            // be completed; without this exit the loop would spin on it forever.
            if (nPos == rText.size() && !aCarry.empty() && nIn == aIn.size())
                break;
            const char16_t* p = aOut.data();
            const char16_t* pEnd = reinterpret_cast<char16_t*>(pOut);
            while (p < pEnd)
            {
                const char16_t* pNl = std::find(p, pEnd, u'\n');
                aPending.append(p, pNl);
                if (pNl == pEnd)
                    break;
                aLine = aPending;
                aRun.nChars += aLine.size();
                ++aRun.nLines;
                aPending.clear();
                p = pNl + 1;
            }
        }
        // A last line without a line break still counts. The generated texts end in a break, so
        // for them nothing is pending here.
        if (!aPending.empty())
        {
            aRun.nChars += aPending.size();
            ++aRun.nLines;
        }
        aRun.fSeconds = std::chrono::duration<double>(Clock::now() - aStart).count();
        iconv_close(cd);
        if (aRun.fSeconds < aBest.fSeconds)
            aBest = aRun;
    }
    return aBest;
}

bool compare(const orv::Reference<orv::XComponentContext>& xContext, const char* pLabel,
             const std::string& rText, const char16_t* pEncoding, const char* pIconvName)
{
    Result aOurs = throughStream(xContext, rText, pEncoding);
    Result aIconv = throughIconv(rText, pIconvName);
    double fMB = double(rText.size()) / (1024 * 1024);
    // The ratio divides iconv's time by the stream's, so above 1 the stream is faster. For 16 MB
    // in 0.10 s against 0.05 s it prints 160 MB/s, 320 MB/s and 0.50.
    std::printf("%s, %.0f MB in %zu lines: stream %.0f MB/s, iconv %.0f MB/s, ratio %.2f\n", pLabel,
                fMB, aOurs.nLines, fMB / aOurs.fSeconds, fMB / aIconv.fSeconds,
                aIconv.fSeconds / aOurs.fSeconds);
    if (aOurs.nLines != aIconv.nLines || aOurs.nChars != aIconv.nChars)
    {
        std::printf("  different results: %zu lines / %zu characters against %zu / %zu\n",
                    aOurs.nLines, aOurs.nChars, aIconv.nLines, aIconv.nChars);
        return false;
    }
    return true;
}
} // namespace

int main()
{
    office::OfficeSetup aSetup;
    aSetup.components = {rtl::OUString(u"libtextreader.so")};
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(aSetup);

    const std::string aUtf8 =
        makeText({"Straße", "naïve", "façade", "Grüße", "日本語", "テキスト", "Ελληνικά",
                  "кириллица", "plain", "ascii", "words", "12345", "x=1;", "€", "emoji😀"});
    // The literals are split after some escapes because a hex escape takes in every hex digit that
    // follows: the e after \xdf would otherwise become part of the number.
    const std::string aLatin1 =
        makeText({"Stra\xdf"
                  "e",
                  "na\xefve",
                  "fa\xe7"
                  "ade",
                  "Gr\xfc\xdf"
                  "e",
                  "plain", "ascii", "words", "12345", "x=1;", "\xa9", "caf\xe9"});
    bool bSame = compare(xContext, "UTF-8", aUtf8, u"utf-8", "UTF-8");
    // The call stands left of the && so that the second encoding is measured even when the first
    // one differed.
    bSame = compare(xContext, "ISO-8859-1", aLatin1, u"iso-8859-1", "ISO-8859-1") && bSame;
    orv::Reference<lang::XComponent>(xContext, orv::QUERY_THROW)->dispose();
    return bSame ? 0 : 1;
}
