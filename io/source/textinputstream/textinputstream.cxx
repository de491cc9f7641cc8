// The text input stream: decodes the bytes of an attached input stream in any encoding the
// system layer knows by its MIME name and hands them out as lines or delimited pieces.
//
// The end of the text is the end of the byte stream, a read that delivers nothing: a short read
// is only what a pipe or socket had at hand. So no read waits for more bytes than it needs: a
// line whose line end is the last character decoded so far is handed out at once, and the
// partner of that line end (LF after CR, CR after LF), when it comes first in the next read, is
// dropped then. atTextEnd reads ahead when nothing is buffered, so that it answers truly.

#include <office/componentlibrary.hxx>

#include <com/tav/quor/io/BufferSizeExceededException.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/io/NotConnectedException.hxx>
#include <com/tav/quor/io/XActiveDataSink.hxx>
#include <com/tav/quor/io/XTextInputStream.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <cppo/supportsservice.hxx>
#include <osl/mutex.hxx>
#include <rtl/textcvt.h>

#include <algorithm>
#include <cassert>
#include <cstring>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace io = com::tav::quor::io;
using rtl::OUString;

namespace io_TextInputStream
{
namespace
{

cppo::ModuleCount g_moduleCount;

constexpr sal_Int32 READ_SIZE = 256;             // bytes asked of the source per read
constexpr std::size_t INITIAL_BUFFER_SIZE = 256; // characters
constexpr sal_Unicode CR = 13;
constexpr sal_Unicode LF = 10;
constexpr char DEFAULT_ENCODING[] = "utf8";

OUString implementationName()
{
    return u"com.tav.quor.comp.io.TextInputStream";
}

orv::Sequence<OUString> serviceNames()
{
    static const orv::Sequence<OUString> s_aNames = []
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        return orv::Sequence<OUString>{OUString(u"com.tav.quor.io.TextInputStream")};
    }();
    return s_aNames;
}

enum class PieceEnd
{
    LineEnd,   // CR, LF, CR LF or LF CR, not part of the piece
    Delimiter, // any character of the delimiter set, not part of the piece
};

} // namespace

class OTextInputStream
    : public cppo::WeakImplHelper3<io::XTextInputStream, io::XActiveDataSink, lang::XServiceInfo>
{
public:
    OTextInputStream() : m_aByteBuffer(READ_SIZE) { g_moduleCount.acquire(); }
    ~OTextInputStream() override;

    // XTextInputStream
    OUString SAL_CALL readTextLine() override { return readPiece({}, PieceEnd::LineEnd); }
    // The delimiter is always consumed and never part of the piece, whatever the flag says.
    OUString SAL_CALL readDelimited(const orv::Sequence<sal_Unicode>& rDelimiters, bool) override
    {
        return readPiece(rDelimiters, PieceEnd::Delimiter);
    }
    bool SAL_CALL atTextEnd() override;
    void SAL_CALL chooseEncoding(const OUString& rEncoding) override;

    // XInputStream: straight to the source, past the character buffer
    sal_Int32 SAL_CALL readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nBytesToRead) override
    {
        return source().readBytes(rData, nBytesToRead);
    }
    sal_Int32 SAL_CALL readSomeBytes(orv::Sequence<sal_Int8>& rData,
                                     sal_Int32 nMaxBytesToRead) override
    {
        return source().readSomeBytes(rData, nMaxBytesToRead);
    }
    void SAL_CALL skipBytes(sal_Int32 nBytesToSkip) override { source().skipBytes(nBytesToSkip); }
    sal_Int32 SAL_CALL available() override { return source().available(); }
    void SAL_CALL closeInput() override { source().closeInput(); }

    // XActiveDataSink: the buffered characters and the end flag stay as they are
    void SAL_CALL attachSource(const orv::Reference<io::XInputStream>& xStream) override
    {
        m_xSource = xStream;
    }
    orv::Reference<io::XInputStream> SAL_CALL querySource() override { return m_xSource; }

    // XServiceInfo
    OUString SAL_CALL getImplementationName() override { return implementationName(); }
    bool SAL_CALL supportsService(const OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return serviceNames(); }

private:
    void checkSource();
    io::XInputStream& source();
    bool ensureEncoding();
    OUString readPiece(const orv::Sequence<sal_Unicode>& rDelimiters, PieceEnd eEnd);
    void dropPairedLineEnd();
    bool decodeMore();
    sal_Int32 fillBuffer();
    sal_Int32 decode(const sal_Int8* pBytes, sal_Int32 nBytes, sal_uInt32 nFlags);
    void growBuffer();
    void removeFromBuffer(sal_Int32 nChars);

    orv::Reference<io::XInputStream> m_xSource;
    OUString m_aEncoding;
    bool m_bEncodingInitialized = false;
    rtl_TextToUnicodeConverter m_pConverter = nullptr;
    rtl_TextToUnicodeContext m_pContext = nullptr;
    orv::Sequence<sal_Int8> m_aByteBuffer;
    std::vector<sal_Unicode> m_aCharBuffer; // decoded characters waiting at its start
    sal_Int32 m_nCharsInBuffer = 0;
    bool m_bReachedEOF = false;
    // The line end that ended the last line as the last character decoded then; its partner
    // may still come.
    sal_Unicode m_cUnpairedLineEnd = 0;
};

OTextInputStream::~OTextInputStream()
{
    if (m_pConverter)
    {
        rtl_destroyTextToUnicodeContext(m_pConverter, m_pContext);
        rtl_destroyTextToUnicodeConverter(m_pConverter);
    }
    g_moduleCount.release();
}

void OTextInputStream::checkSource()
{
    if (!m_xSource.is())
        throw io::NotConnectedException(u"TextInputStream: no source attached",
                                        static_cast<cppo::OWeakObject*>(this));
}

io::XInputStream& OTextInputStream::source()
{
    checkSource();
    return *m_xSource.get();
}

void OTextInputStream::chooseEncoding(const OUString& rEncoding)
{
    const rtl::OString aName = rtl::OUStringToOString(rEncoding, RTL_TEXTENCODING_ASCII_US);
    const rtl_TextEncoding eEncoding = rtl_getTextEncodingFromMimeCharset(aName.getStr());
    if (eEncoding == RTL_TEXTENCODING_DONTKNOW)
        return;
    rtl_TextToUnicodeConverter pConverter = rtl_createTextToUnicodeConverter(eEncoding);
    if (!pConverter)
        return;
    if (m_pConverter)
    {
        rtl_destroyTextToUnicodeContext(m_pConverter, m_pContext);
        rtl_destroyTextToUnicodeConverter(m_pConverter);
    }
    m_pConverter = pConverter;
    m_pContext = rtl_createTextToUnicodeContext(pConverter);
    m_aEncoding = rEncoding;
    m_bEncodingInitialized = true;
}

bool OTextInputStream::ensureEncoding()
{
    if (!m_bEncodingInitialized)
        chooseEncoding(DEFAULT_ENCODING);
    if (!m_bEncodingInitialized)
        return false;
    if (m_aCharBuffer.empty())
        m_aCharBuffer.resize(INITIAL_BUFFER_SIZE);
    return true;
}

bool OTextInputStream::atTextEnd()
{
    if (!ensureEncoding())
        return true; // no text can ever be read
    checkSource();
    dropPairedLineEnd();
    if (m_nCharsInBuffer == 0)
        decodeMore();
    return m_nCharsInBuffer == 0 && m_bReachedEOF;
}

// Scans from the start of the buffer, decoding more as the scan reaches its end, until the
// piece's end is found or the source has ended; hands out the piece without its end and removes
// both from the buffer. At the end of the source the rest is the piece.
OUString OTextInputStream::readPiece(const orv::Sequence<sal_Unicode>& rDelimiters, PieceEnd eEnd)
{
    if (!ensureEncoding())
        return {};
    checkSource();
    dropPairedLineEnd();

    sal_Int32 nPos = 0;
    sal_Int32 nCopyLen = 0;
    bool bFound = false;
    sal_Unicode cFirstLineEnd = 0; // in line mode, the first CR or LF once scanned
    while (!bFound)
    {
        if (nPos == m_nCharsInBuffer)
        {
            if (cFirstLineEnd != 0)
            {
                // The line is complete; its line end's partner is looked at by the next read.
                m_cUnpairedLineEnd = cFirstLineEnd;
                nCopyLen = nPos - 1;
                break;
            }
            if (!decodeMore())
                break;
        }
        const sal_Unicode c = m_aCharBuffer[nPos++];
        switch (eEnd)
        {
        case PieceEnd::LineEnd:
            if (cFirstLineEnd != 0)
            {
                bFound = true;
                nCopyLen = nPos - 2;
                // CR LF and LF CR are one line end; CR CR and LF LF are two.
                if ((c != CR && c != LF) || c == cFirstLineEnd)
                    --nPos;
            }
            else if (c == CR || c == LF)
            {
                cFirstLineEnd = c;
            }
            break;
        case PieceEnd::Delimiter:
            if (std::find(rDelimiters.begin(), rDelimiters.end(), c) != rDelimiters.end())
            {
                bFound = true;
                nCopyLen = nPos - 1;
            }
            break;
        }
    }
    if (!bFound && cFirstLineEnd == 0)
        nCopyLen = nPos; // the source ended: the rest is the piece

    OUString aPiece = nCopyLen > 0 ? OUString(m_aCharBuffer.data(), nCopyLen) : OUString();
    removeFromBuffer(nPos);
    return aPiece;
}

// A line end's partner that was not decoded yet when its line was handed out belongs to that
// line end: it is dropped when it comes first.
void OTextInputStream::dropPairedLineEnd()
{
    const sal_Unicode cLineEnd = m_cUnpairedLineEnd;
    if (cLineEnd == 0)
        return;
    if (m_nCharsInBuffer > 0 || decodeMore())
    {
        const sal_Unicode c = m_aCharBuffer[0];
        if ((c == CR || c == LF) && c != cLineEnd)
            removeFromBuffer(1);
    }
    m_cUnpairedLineEnd = 0;
}

// Reads until at least one more character is decoded; false when the source ended first.
bool OTextInputStream::decodeMore()
{
    while (!m_bReachedEOF)
    {
        if (fillBuffer() > 0)
            return true;
    }
    return false;
}

// One read of the source and its decoding. A read that delivers nothing is the end: the bytes
// of a sequence the source ended inside become the default character then.
sal_Int32 OTextInputStream::fillBuffer()
{
    sal_Int32 nRead = 0;
    try
    {
        nRead = source().readSomeBytes(m_aByteBuffer, READ_SIZE);
    }
    catch (const io::NotConnectedException&)
    {
        throw io::IOException();
    }
    catch (const io::BufferSizeExceededException&)
    {
        throw io::IOException();
    }
    // A source that claims more than it put into the sequence is held to the sequence.
    nRead = std::min(nRead, m_aByteBuffer.getLength());
    if (nRead <= 0)
    {
        m_bReachedEOF = true;
        return decode(nullptr, 0, RTL_TEXTTOUNICODE_FLAGS_FLUSH);
    }
    return decode(m_aByteBuffer.getConstArray(), nRead, 0);
}

// Decodes into the free part of the buffer, growing it as often as the converter runs out of
// room; a sequence the bytes end inside stays in the converter's context for the next read.
sal_Int32 OTextInputStream::decode(const sal_Int8* pBytes, sal_Int32 nBytes, sal_uInt32 nFlags)
{
    if (m_aCharBuffer.size() - m_nCharsInBuffer < std::size_t(READ_SIZE))
        growBuffer();
    const char cNone = 0;
    const char* pSrc = pBytes ? reinterpret_cast<const char*>(pBytes) : &cNone;
    sal_Size nLeft = sal_Size(nBytes);
    sal_Int32 nDecoded = 0;
    for (;;)
    {
        sal_uInt32 nInfo = 0;
        sal_Size nConsumed = 0;
        const sal_Size nChars = rtl_convertTextToUnicode(
            m_pConverter, m_pContext, pSrc, nLeft, m_aCharBuffer.data() + m_nCharsInBuffer,
            m_aCharBuffer.size() - m_nCharsInBuffer, RTL_TEXTTOUNICODE_FLAGS_DEFAULTS | nFlags,
            &nInfo, &nConsumed);
        assert(nConsumed <= nLeft);
        m_nCharsInBuffer += sal_Int32(nChars);
        nDecoded += sal_Int32(nChars);
        pSrc += nConsumed;
        nLeft -= nConsumed;
        if (!(nInfo & RTL_TEXTTOUNICODE_INFO_DESTBUFFERTOOSMALL))
            return nDecoded;
        growBuffer();
    }
}

void OTextInputStream::growBuffer()
{
    m_aCharBuffer.resize(m_aCharBuffer.size() * 2);
}

void OTextInputStream::removeFromBuffer(sal_Int32 nChars)
{
    assert(nChars <= m_nCharsInBuffer);
    std::memmove(m_aCharBuffer.data(), m_aCharBuffer.data() + nChars,
                 sizeof(sal_Unicode) * std::size_t(m_nCharsInBuffer - nChars));
    m_nCharsInBuffer -= nChars;
}

namespace
{

orv::Reference<orv::XInterface> createTextInputStream(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new OTextInputStream);
}

const cppo::ImplementationEntry g_entries[] = {
    {createTextInputStream, implementationName, serviceNames, cppo::createSingleComponentFactory,
     &g_moduleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

} // namespace
} // namespace io_TextInputStream

OFFICE_UNLOADABLE_COMPONENT_LIBRARY(io_TextInputStream::g_entries,
                                    io_TextInputStream::g_moduleCount)
