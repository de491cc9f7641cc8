// A connection of the office acceptor as its bridge sees it: passes everything through to the
// accepted connection and notes what the acceptor needs to choose which connection to end,
// whether the peer has come past its greeting and first request, and when bytes last moved.
#pragma once

#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <cppo/directstream.hxx>
#include <cppo/implbase.hxx>

#include <array>
#include <atomic>
#include <chrono>

namespace desktop
{

namespace orv = com::tav::quor::orv;
namespace connection = com::tav::quor::connection;

// It moves bytes by address (cppo::DirectStream) when the accepted connection does.
class WatchedConnection
    : public cppo::WeakImplHelper<connection::XConnection, com::tav::quor::lang::XOrvTunnel>,
      public cppo::DirectStream
{
public:
    using Clock = std::chrono::steady_clock;

    explicit WatchedConnection(const orv::Reference<connection::XConnection>& rConnection);

    // True once two whole frames came from the peer: its greeting and its first request (the
    // protocol's frames are a 4-byte little-endian body length, then the body).
    bool established() const { return m_bEstablished.load(); }
    Clock::time_point accepted() const { return m_aAccepted; }
    // When a read or write last moved bytes, or when the connection was accepted.
    Clock::time_point lastTraffic() const;
    // Ends the connection under the bridge: its blocked read returns and the bridge ends.
    void end();

    sal_Int32 SAL_CALL read(orv::Sequence<sal_Int8>& rReadBytes, sal_Int32 nBytesToRead) override;
    void SAL_CALL write(const orv::Sequence<sal_Int8>& rData) override;
    void SAL_CALL flush() override;
    void SAL_CALL close() override;
    rtl::OUString SAL_CALL getDescription() override;
    // The stream only while the accepted connection has one.
    sal_Int64 SAL_CALL getSomething(const orv::Sequence<sal_Int8>& rId) override;
    sal_Int32 readDirect(sal_Int8* pDest, sal_Int32 nBytesToRead) override;
    void writeDirect(const sal_Int8* pSource, sal_Int32 nBytes) override;
    void writeDirectGathered(const oslPiece* pPieces, sal_Int32 nPieces) override;

private:
    void afterRead(const sal_Int8* pData, sal_Int32 nRead);

    // Follows the frame boundaries of what the peer sent until the first two frames are whole;
    // only the reading thread calls it.
    void count(const sal_Int8* pData, sal_Int32 nSize);
    void touch();

    orv::Reference<connection::XConnection> m_xConnection;
    cppo::DirectStream* m_pDirect; // the accepted connection's, or null
    const Clock::time_point m_aAccepted;
    std::atomic<Clock::rep> m_nLastTraffic;
    std::atomic<bool> m_bEstablished{false};
    int m_nFrames = 0;
    std::array<sal_uInt8, 4> m_aLength{};
    std::size_t m_nLengthBytes = 0;
    sal_uInt64 m_nBodyLeft = 0;
};

} // namespace desktop
