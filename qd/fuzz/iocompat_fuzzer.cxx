// Reads nested record frames from arbitrary bytes: no length may move the reader outside the
// data or backwards.
#include <qdiocompat.hxx>

#include <basetools/stream.hxx>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
void readRecords(QvStream& stream, int depth)
{
    while (stream.good() && stream.remainingSize() > 0)
    {
        const sal_uInt64 before = stream.Tell();
        {
            QdIOCompat io(stream, QDIOCOMPAT_READ);
            sal_uInt8 kind = 0;
            stream >> kind;
            if (depth < 4 && (kind & 1))
                readRecords(stream, depth + 1);
        }
        if (stream.good() && stream.Tell() <= before)
            std::abort();
        if (depth > 0)
            return;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QvMemoryStream stream(data, size);
    readRecords(stream, 0);
    return 0;
}
