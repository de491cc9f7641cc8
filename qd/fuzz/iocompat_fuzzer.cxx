// Reads nested record frames from arbitrary bytes: no length may move the reader outside the
// data or backwards.
#include <docmodel/qdiocompat.hxx>

#include <basetools/stream.hxx>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
void readRecords(QvStream& rStream, int nDepth)
{
    while (rStream.good() && rStream.remainingSize() > 0)
    {
        const sal_uInt64 nBefore = rStream.Tell();
        {
            QdIOCompat aIo(rStream, QDIOCOMPAT_READ);
            sal_uInt8 nKind = 0;
            rStream >> nKind;
            if (nDepth < 4 && (nKind & 1))
                readRecords(rStream, nDepth + 1);
        }
        if (rStream.good() && rStream.Tell() <= nBefore)
            std::abort();
        if (nDepth > 0)
            return;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    QvMemoryStream aStream(pData, nSize);
    readRecords(aStream, 0);
    return 0;
}
