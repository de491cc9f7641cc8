// The connections the connector opens: a TCP socket connection with stream-listener events, and
// a named-pipe connection without them.
#pragma once

#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/connection/XConnectionBroadcaster.hxx>
#include <com/tav/quor/connection/XStreamListener.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <cppo/directstream.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <osl/mutex.hxx>
#include <osl/pipe.hxx>
#include <osl/socket.hxx>

#include <atomic>
#include <vector>

namespace stoc_connector
{

namespace orv = com::tav::quor::orv;
namespace connection = com::tav::quor::connection;

// Counts the library's live objects for component_canUnload.
extern cppo::ModuleCount g_moduleCount;

// ",uniqueValue=" + the address of the handle field: no two live connections share it.
rtl::OUString uniqueDescription(const rtl::OUString& rDescriptor, const void* pHandleField);

// A count below zero is the caller's error, not the stream's: an IOException naming it, before
// the buffer is sized by it; the connection stays usable.
void checkReadCount(sal_Int32 nBytesToRead, connection::XConnection* pConnection);

// Both connections also read into and write from the caller's memory (cppo::DirectStream):
// the remote bridge's protocol then moves each byte once between its memory and the system.
class SocketConnection
    : public cppo::WeakImplHelper3<connection::XConnection, connection::XConnectionBroadcaster,
                                   com::tav::quor::lang::XOrvTunnel>,
      public cppo::DirectStream
{
public:
    explicit SocketConnection(const rtl::OUString& rConnectionDescription);
    ~SocketConnection() override;

    // Connects without a time-out; on success completes the description with both ends.
    bool connect(const osl::SocketAddr& rAddr);
    osl::Socket& socket() { return m_socket; }

    sal_Int32 SAL_CALL read(orv::Sequence<sal_Int8>& rReadBytes, sal_Int32 nBytesToRead) override;
    void SAL_CALL write(const orv::Sequence<sal_Int8>& rData) override;
    void SAL_CALL flush() override;
    void SAL_CALL close() override;
    rtl::OUString SAL_CALL getDescription() override;
    sal_Int64 SAL_CALL getSomething(const orv::Sequence<sal_Int8>& rId) override;
    sal_Int32 readDirect(sal_Int8* pDest, sal_Int32 nBytesToRead) override;
    void writeDirect(const sal_Int8* pSource, sal_Int32 nBytes) override;
    void writeDirectGathered(const oslPiece* pPieces, sal_Int32 nPieces) override;

    void SAL_CALL
    addConnectionListener(const orv::Reference<connection::XStreamListener>& rListener) override;
    void SAL_CALL
    removeConnectionListener(const orv::Reference<connection::XStreamListener>& rListener) override;

private:
    enum class Event
    {
        Started,
        Closed,
        Error
    };
    // Delivers the event once per connection, to the listeners registered now, outside the lock.
    void deliver(Event eEvent, const orv::Any& rError = orv::Any());
    [[noreturn]] void fail(const rtl::OUString& rMessage);

    osl::Socket m_socket;
    std::atomic<int> m_nStatus; // read by the threads that read and write while one closes
    rtl::OUString m_sDescription;
    osl::Mutex m_mutex;
    bool m_bStarted;
    bool m_bClosed;
    bool m_bError;
    std::vector<orv::Reference<connection::XStreamListener>> m_aListeners;
};

class PipeConnection
    : public cppo::WeakImplHelper2<connection::XConnection, com::tav::quor::lang::XOrvTunnel>,
      public cppo::DirectStream
{
public:
    explicit PipeConnection(const rtl::OUString& rConnectionDescription);
    ~PipeConnection() override;

    // Opens the existing pipe of that name; false when none could be opened.
    bool open(const rtl::OUString& rName);

    sal_Int32 SAL_CALL read(orv::Sequence<sal_Int8>& rReadBytes, sal_Int32 nBytesToRead) override;
    void SAL_CALL write(const orv::Sequence<sal_Int8>& rData) override;
    void SAL_CALL flush() override;
    void SAL_CALL close() override;
    rtl::OUString SAL_CALL getDescription() override;
    sal_Int64 SAL_CALL getSomething(const orv::Sequence<sal_Int8>& rId) override;
    sal_Int32 readDirect(sal_Int8* pDest, sal_Int32 nBytesToRead) override;
    void writeDirect(const sal_Int8* pSource, sal_Int32 nBytes) override;
    void writeDirectGathered(const oslPiece* pPieces, sal_Int32 nPieces) override;

private:
    osl::Pipe m_pipe;
    std::atomic<int> m_nStatus; // read by the threads that read and write while one closes
    rtl::OUString m_sDescription;
};

} // namespace stoc_connector
