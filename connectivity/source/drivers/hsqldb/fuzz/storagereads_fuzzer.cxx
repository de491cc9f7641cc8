// The byte moving of the storage natives with outside offsets, lengths and streams whose
// answers lie: a stream that claims more bytes than it delivers, delivers more than asked, or
// fails, and array offsets and lengths a Java caller may pass. Nothing may be read or written
// outside the caller's buffer (the address sanitizer of the fuzzing build watches).
#include <hsqldb/streamreads.hxx>

#include <com/tav/quor/io/IOException.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <cstring>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace io = com::tav::quor::io;

// Takes its answers from the fuzzer's bytes.
class LyingStream : public cppo::WeakImplHelper<io::XInputStream>
{
public:
    LyingStream(const unsigned char* p, size_t n) : m_p(p), m_n(n) {}

    sal_Int32 readBytes(orv::Sequence<sal_Int8>& rData, sal_Int32) override
    {
        const sal_Int32 nDeliver = take() * 3; // may exceed what was asked
        const sal_Int32 nClaim = take() * 3 - 100;
        if (take() == 255)
            throw io::IOException(u"failing", nullptr);
        rData.realloc(nDeliver);
        for (sal_Int32 i = 0; i < nDeliver; ++i)
            rData.getArray()[i] = sal_Int8(take());
        return nClaim;
    }
    sal_Int32 readSomeBytes(orv::Sequence<sal_Int8>& rData, sal_Int32 n) override
    {
        return readBytes(rData, n);
    }
    void skipBytes(sal_Int32) override
    {
        if (take() > 200)
            throw io::IOException(u"failing", nullptr);
    }
    sal_Int32 available() override { return sal_Int32(m_n); }
    void closeInput() override {}

    sal_Int32 take()
    {
        if (!m_n)
            return 0;
        --m_n;
        return *m_p++;
    }

private:
    const unsigned char* m_p;
    size_t m_n;
};

sal_Int32 int32From(LyingStream& r)
{
    sal_uInt32 u = 0;
    for (int i = 0; i < 4; ++i)
        u = (u << 8) | sal_uInt32(r.take());
    return sal_Int32(u);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    rtl::Reference<LyingStream> xStream = new LyingStream(data, size);
    orv::Reference<io::XInputStream> xInput(xStream.get());
    const sal_Int32 nArray = xStream->take() * 4;
    const sal_Int32 off = int32From(*xStream) % 2048;
    const sal_Int32 len = int32From(*xStream) % 2048;
    std::vector<sal_Int8> aArray(static_cast<std::size_t>(nArray));
    try
    {
        if (connectivity::hsqldb::rangeInside(nArray, off, len))
        {
            // As the natives do: a buffer of exactly len bytes, copied to the array after.
            std::vector<sal_Int8> aBuffer(static_cast<std::size_t>(len));
            const sal_Int32 n = connectivity::hsqldb::readBytesInto(xInput, aBuffer.data(), len);
            if (n < 0 || n > len)
                __builtin_trap();
            if (n > 0)
                std::memcpy(aArray.data() + off, aBuffer.data(), std::size_t(n));
        }
        const sal_Int64 nSkip = sal_Int64(int32From(*xStream)) * 4;
        if (nSkip >= 0)
        {
            const sal_Int64 nSkipped = connectivity::hsqldb::skipInPieces(xInput, nSkip);
            if (nSkipped < 0 || nSkipped > nSkip)
                __builtin_trap();
        }
    }
    catch (const io::IOException&)
    {
        // A failing stream is an answer the natives turn into a Java exception.
    }
    return 0;
}
