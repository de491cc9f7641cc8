#include <qdiocompat.hxx>

#include <basetools/errcode.hxx>

namespace
{
// Length field and version.
constexpr sal_uInt32 HEADER_SIZE = 4 + 2;
} // namespace

QdIOCompat::QdIOCompat(QvStream& stream, sal_uInt16 mode, sal_uInt16 version)
    : mrStream(stream), mnMode(mode), mnVersion(version)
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
        const sal_uInt64 available = mrStream.remainingSize() + 4;
        if (!mrStream.good() || mnCompatLen < HEADER_SIZE || mnCompatLen > available)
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
        const sal_uInt64 end = mnStartPos + mnCompatLen;
        // A reader that went past the record's end read the next record's bytes as its own.
        if (mrStream.Tell() > end)
            mrStream.SetError(QVSTREAM_FORMAT_ERROR);
        else if (mrStream.Tell() != end)
            mrStream.Seek(end);
    }
    else
    {
        const sal_uInt64 end = mrStream.Tell();
        mnCompatLen = sal_uInt32(end - mnStartPos);
        mrStream.Seek(mnStartPos);
        mrStream << mnCompatLen;
        mrStream.Seek(end);
    }
    mbOpen = false;
}
