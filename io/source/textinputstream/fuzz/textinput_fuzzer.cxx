// The text input stream over bytes from outside in the encodings a caller may choose, delivered
// in chunks of any size: lines and delimited pieces are read to the end, and every failure is
// one of the stream's own exceptions.
#include <office/componententry.h>

#include <com/tav/quor/io/XActiveDataSink.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/io/XTextInputStream.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <cppo/implbase.hxx>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace orv = com::tav::quor::orv;
namespace io = com::tav::quor::io;
namespace lang = com::tav::quor::lang;

namespace
{
// The bytes in chunks of one size, as a pipe or a socket may hand them.
class ChunkedSource : public cppo::WeakImplHelper1<io::XInputStream>
{
public:
    ChunkedSource(const uint8_t* pData, size_t nSize, sal_Int32 nChunk)
        : m_pData(pData), m_nSize(nSize), m_nChunk(nChunk)
    {
    }
    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nWanted) override
    {
        return readSomeBytes(rData, nWanted);
    }
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 nMax) override
    {
        const size_t n =
            std::min({size_t(std::max<sal_Int32>(nMax, 0)), size_t(m_nChunk), m_nSize - m_nPos});
        rData.realloc(sal_Int32(n));
        if (n)
            std::memcpy(rData.getArray(), m_pData + m_nPos, n);
        m_nPos += n;
        return sal_Int32(n);
    }
    void skipBytes(sal_Int32 n) override
    {
        m_nPos += std::min(size_t(std::max<sal_Int32>(n, 0)), m_nSize - m_nPos);
    }
    sal_Int32 available() override
    {
        return sal_Int32(std::min<size_t>(m_nSize - m_nPos, 1 << 30));
    }
    void closeInput() override {}

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    sal_Int32 m_nChunk;
    size_t m_nPos = 0;
};

orv::Reference<lang::XSingleComponentFactory> factory()
{
    static const orv::Reference<lang::XSingleComponentFactory> s_xFactory(
        static_cast<orv::XInterface*>(
            component_getFactory("com.tav.quor.comp.io.TextInputStream", nullptr, nullptr)),
        orv::QUERY);
    return s_xFactory;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    static const char16_t* const ENCODINGS[] = {
        u"",          u"UTF-8",           u"utf-16", u"UTF-16LE",     u"UTF-16BE", u"ISO-8859-1",
        u"Shift_JIS", u"EUC-JP",          u"Big5",   u"windows-1252", u"KOI8-R",   u"UTF-7",
        u"GB18030",   u"no-such-encoding"};
    const rtl::OUString aEncoding(ENCODINGS[data[0] % std::size(ENCODINGS)]);
    const bool bDelimited = data[1] & 1;
    const sal_Int32 nChunk = 1 + data[2];
    data += 3;
    size -= 3;
    orv::Reference<io::XTextInputStream> xText(
        factory()->createInstanceWithContext(orv::Reference<orv::XComponentContext>()), orv::QUERY);
    orv::Reference<io::XActiveDataSink>(xText, orv::QUERY)
        ->attachSource(new ChunkedSource(data, size, nChunk));
    const orv::Sequence<sal_Unicode> aDelimiters{u',', u';', u'\t'};
    try
    {
        if (!aEncoding.isEmpty())
            xText->chooseEncoding(aEncoding);
        // Every piece takes at least one byte or ends the text, so this ends.
        for (size_t nPieces = 0; !xText->atTextEnd() && nPieces <= size + 2; ++nPieces)
            (void)(bDelimited ? xText->readDelimited(aDelimiters, false) : xText->readTextLine());
    }
    catch (const orv::Exception&)
    {
        // An encoding the stream does not know or bytes it cannot decode: said, not a crash.
    }
    return 0;
}
