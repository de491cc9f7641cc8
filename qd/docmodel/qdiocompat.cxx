// The versioned record frame on a stream: the header read or written, the record's length checked,
// and the stream set past the record's end.

#include <docmodel/qdiocompat.hxx>

#include <basetools/errcode.hxx>

namespace
{
// Length field and version.
constexpr sal_uInt32 HEADER_SIZE = 4 + 2;
} // namespace

QdIOCompat::QdIOCompat(QvStream& rStream, sal_uInt16 nMode, sal_uInt16 nVersion)
    : mrStream(rStream), mnMode(nMode), mnVersion(nVersion)
{
    OpenRecord();
    if (!mbOpen)
        return;
    if (mnMode == QDIOCOMPAT_WRITE)
        mrStream << mnVersion;
    else if (mnMode == QDIOCOMPAT_READ)
        mrStream >> mnVersion;
}

QdIOCompat::~QdIOCompat()
{
    CloseRecord();
}

void QdIOCompat::OpenRecord()
{
    if (mrStream.GetError() != ERRCODE_NONE)
        return;
    mnStartPos = mrStream.Tell();
    if (mnMode == QDIOCOMPAT_READ)
    {
        mrStream >> mnCompatLen;
        // The length comes from the file: refuse one that cannot frame this record.
        const sal_uInt64 nAvailable = mrStream.remainingSize() + 4;
        if (!mrStream.good() || mnCompatLen < HEADER_SIZE || mnCompatLen > nAvailable)
        {
            mrStream.SetError(QVSTREAM_FORMAT_ERROR);
            return;
        }
    }
    else if (mnMode == QDIOCOMPAT_WRITE)
        mrStream << sal_uInt32(0);
    else
        return;
    mbOpen = true;
}

void QdIOCompat::CloseRecord()
{
    if (!mbOpen || mrStream.GetError() != ERRCODE_NONE)
        return;
    if (mnMode == QDIOCOMPAT_READ)
    {
        const sal_uInt64 nEnd = mnStartPos + mnCompatLen;
        // A reader that went past the record's end read the next record's bytes as its own.
        if (mrStream.Tell() > nEnd)
            mrStream.SetError(QVSTREAM_FORMAT_ERROR);
        else if (mrStream.Tell() != nEnd)
            mrStream.Seek(nEnd);
    }
    else
    {
        const sal_uInt64 nEnd = mrStream.Tell();
        mnCompatLen = sal_uInt32(nEnd - mnStartPos);
        mrStream.Seek(mnStartPos);
        mrStream << mnCompatLen;
        mrStream.Seek(nEnd);
    }
    mbOpen = false;
}
