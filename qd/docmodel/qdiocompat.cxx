#include <docmodel/qdiocompat.hxx>

#include <basetools/errcode.hxx>

namespace
{
// Length field and version.
constexpr sal_uInt32 HEADER_SIZE = 4 + 2;
} // namespace

QdIOCompat::QdIOCompat(QvStream& rStream, sal_uInt16 nMode, sal_uInt16 nVersion)
    : m_rStream(rStream), m_nMode(nMode), m_nVersion(nVersion)
{
    OpenRecord();
    if (!m_bOpen)
        return;
    if (m_nMode == QDIOCOMPAT_WRITE)
        m_rStream << m_nVersion;
    else if (m_nMode == QDIOCOMPAT_READ)
        m_rStream >> m_nVersion;
}

QdIOCompat::~QdIOCompat()
{
    CloseRecord();
}

void QdIOCompat::OpenRecord()
{
    if (m_rStream.GetError() != ERRCODE_NONE)
        return;
    m_nStartPos = m_rStream.Tell();
    if (m_nMode == QDIOCOMPAT_READ)
    {
        m_rStream >> m_nCompatLen;
        // The length comes from the file: refuse one that cannot frame this record.
        const sal_uInt64 nAvailable = m_rStream.remainingSize() + 4;
        if (!m_rStream.good() || m_nCompatLen < HEADER_SIZE || m_nCompatLen > nAvailable)
        {
            m_rStream.SetError(QVSTREAM_FORMAT_ERROR);
            return;
        }
    }
    else if (m_nMode == QDIOCOMPAT_WRITE)
        m_rStream << sal_uInt32(0);
    else
        return;
    m_bOpen = true;
}

void QdIOCompat::CloseRecord()
{
    if (!m_bOpen || m_rStream.GetError() != ERRCODE_NONE)
        return;
    if (m_nMode == QDIOCOMPAT_READ)
    {
        const sal_uInt64 nEnd = m_nStartPos + m_nCompatLen;
        // A reader that went past the record's end read the next record's bytes as its own.
        if (m_rStream.Tell() > nEnd)
            m_rStream.SetError(QVSTREAM_FORMAT_ERROR);
        else if (m_rStream.Tell() != nEnd)
            m_rStream.Seek(nEnd);
    }
    else
    {
        const sal_uInt64 nEnd = m_rStream.Tell();
        m_nCompatLen = sal_uInt32(nEnd - m_nStartPos);
        m_rStream.Seek(m_nStartPos);
        m_rStream << m_nCompatLen;
        m_rStream.Seek(nEnd);
    }
    m_bOpen = false;
}
