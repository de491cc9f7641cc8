// The byte moves of the storage natives, free of JNI: reads into a buffer range and skips in
// pieces.
#include <hsqldb/streamreads.hxx>

#include <com/tav/quor/orv/Exception.hxx>

#include <algorithm>
#include <cstring>

namespace connectivity::hsqldb
{

bool rangeInside(sal_Int32 nArrayLength, sal_Int32 off, sal_Int32 len)
{
    return off >= 0 && len >= 0 && sal_Int64(off) + len <= nArrayLength;
}

sal_Int32 readBytesInto(const orv::Reference<io::XInputStream>& xInput, sal_Int8* pDest,
                        sal_Int32 nMax)
{
    if (nMax <= 0)
        return 0;
    orv::Sequence<sal_Int8> aData;
    sal_Int32 n = xInput->readBytes(aData, nMax);
    // Only after the read has filled aData: a stream may claim more than it delivered.
    n = std::min({n, aData.getLength(), nMax});
    if (n <= 0)
        return 0;
    std::memcpy(pDest, aData.getConstArray(), std::size_t(n));
    return n;
}

sal_Int64 skipInPieces(const orv::Reference<io::XInputStream>& xInput, sal_Int64 n)
{
    sal_Int64 nRemaining = n;
    while (nRemaining > 0)
    {
        const sal_Int64 nPiece = std::min<sal_Int64>(nRemaining, 2147483647);
        try
        {
            xInput->skipBytes(sal_Int32(nPiece));
        }
        catch (const orv::Exception&)
        {
            // The engine learns of the short skip from the count returned.
            break;
        }
        nRemaining -= nPiece;
    }
    return n - nRemaining;
}

} // namespace connectivity::hsqldb
