// The office acceptor's view of a connection: see watchedconnection.hxx.
#include "watchedconnection.hxx"

#include <algorithm>

namespace desktop
{

WatchedConnection::WatchedConnection(const orv::Reference<connection::XConnection>& rConnection)
    : cppo::DirectStream(static_cast<connection::XConnection*>(this)), m_xConnection(rConnection),
      m_pDirect(cppo::DirectStream::of(rConnection)), m_aAccepted(Clock::now()),
      m_nLastTraffic(m_aAccepted.time_since_epoch().count())
{
}

WatchedConnection::Clock::time_point WatchedConnection::lastTraffic() const
{
    return Clock::time_point(Clock::duration(m_nLastTraffic.load()));
}

void WatchedConnection::touch()
{
    m_nLastTraffic = Clock::now().time_since_epoch().count();
}

void WatchedConnection::end()
{
    m_xConnection->close();
}

void WatchedConnection::count(const sal_Int8* pData, sal_Int32 nSize)
{
    std::size_t nAt = 0;
    const std::size_t nEnd = std::size_t(nSize);
    while (nAt < nEnd && m_nFrames < 2)
    {
        if (m_nLengthBytes < m_aLength.size())
        {
            m_aLength[m_nLengthBytes++] = sal_uInt8(pData[nAt++]);
            if (m_nLengthBytes < m_aLength.size())
                continue;
            m_nBodyLeft = sal_uInt64(m_aLength[0]) | sal_uInt64(m_aLength[1]) << 8 |
                          sal_uInt64(m_aLength[2]) << 16 | sal_uInt64(m_aLength[3]) << 24;
        }
        const std::size_t nTaken = std::size_t(std::min<sal_uInt64>(m_nBodyLeft, nEnd - nAt));
        nAt += nTaken;
        m_nBodyLeft -= nTaken;
        if (m_nBodyLeft == 0)
        {
            ++m_nFrames;
            m_nLengthBytes = 0;
        }
    }
    if (m_nFrames >= 2)
        m_bEstablished = true;
}

sal_Int32 WatchedConnection::read(orv::Sequence<sal_Int8>& rReadBytes, sal_Int32 nBytesToRead)
{
    const sal_Int32 nRead = m_xConnection->read(rReadBytes, nBytesToRead);
    afterRead(rReadBytes.getConstArray(), nRead);
    return nRead;
}

void WatchedConnection::afterRead(const sal_Int8* pData, sal_Int32 nRead)
{
    if (nRead > 0)
    {
        touch();
        if (!m_bEstablished)
            count(pData, nRead);
    }
}

void WatchedConnection::write(const orv::Sequence<sal_Int8>& rData)
{
    m_xConnection->write(rData);
    touch();
}

sal_Int64 WatchedConnection::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return m_pDirect ? cppo::getSomethingImpl<cppo::DirectStream>(rId, this) : 0;
}

sal_Int32 WatchedConnection::readDirect(sal_Int8* pDest, sal_Int32 nBytesToRead)
{
    const sal_Int32 nRead = m_pDirect->readDirect(pDest, nBytesToRead);
    afterRead(pDest, nRead);
    return nRead;
}

void WatchedConnection::writeDirect(const sal_Int8* pSource, sal_Int32 nBytes)
{
    m_pDirect->writeDirect(pSource, nBytes);
    touch();
}

void WatchedConnection::writeDirectGathered(const oslPiece* pPieces, sal_Int32 nPieces)
{
    m_pDirect->writeDirectGathered(pPieces, nPieces);
    touch();
}

void WatchedConnection::flush()
{
    m_xConnection->flush();
}

void WatchedConnection::close()
{
    m_xConnection->close();
}

rtl::OUString WatchedConnection::getDescription()
{
    return m_xConnection->getDescription();
}

} // namespace desktop
