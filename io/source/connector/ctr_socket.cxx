// The socket connection of the connector: TCP over IPv4 or IPv6, with the stream listeners told of
// its start, close and errors.
#include "connector.hxx"

#include <com/tav/quor/io/IOException.hxx>

#include <algorithm>

namespace io = com::tav::quor::io;
using rtl::OUString;

namespace stoc_connector
{

// Runs a TCP connection from connect to close. connect completes the description, the sequence
// methods pass to the direct ones, and failed transfers end in fail, which tells the listeners
// before it throws. m_nStatus marks the connection closed and is tested before bytes move, while
// m_mutex guards the event flags and the listener list. connect takes no lock although it may
// replace the socket and extends the description, so it has to finish before other threads get the
// object.
OUString uniqueDescription(const OUString& rDescriptor, const void* pHandleField)
{
    return rDescriptor + u",uniqueValue=" +
           OUString::number(sal_Int64(reinterpret_cast<sal_IntPtr>(pHandleField)));
}

void checkReadCount(sal_Int32 nBytesToRead, connection::XConnection* pConnection)
{
    if (nBytesToRead < 0)
        throw io::IOException(u"cannot read " + OUString::number(nBytesToRead) + u" bytes",
                              pConnection);
}

// The socket starts as IPv4; connect replaces it when the address is IPv6, in the same field,
// so the unique value stays.
SocketConnection::SocketConnection(const OUString& rConnectionDescription)
    : cppo::DirectStream(static_cast<connection::XConnection*>(this)),
      m_socket(osl_Socket_FamilyInet), m_nStatus(0),
      m_sDescription(uniqueDescription(rConnectionDescription, &m_socket)), m_bStarted(false),
      m_bClosed(false), m_bError(false)
{
    g_moduleCount.acquire();
}

SocketConnection::~SocketConnection()
{
    g_moduleCount.release();
}

bool SocketConnection::connect(const osl::SocketAddr& rAddr)
{
    // An unresolved address skips the exchange and goes to the connect below with the IPv4 socket.
    if (rAddr.is() && rAddr.getFamily() != osl_Socket_FamilyInet)
        m_socket = osl::Socket(rAddr.getFamily());
    if (m_socket.connect(rAddr) != osl_Socket_Ok)
        return false;
    // Both ends are asked for after the connect, when the system has given the socket its local
    // port.
    osl::SocketAddr aPeer = m_socket.getPeerAddr();
    osl::SocketAddr aLocal = m_socket.getLocalAddr();
    m_sDescription += u",peerPort=" + OUString::number(aPeer.getPort()) + u",peerHost=" +
                      aPeer.getHostname() + u",localPort=" + OUString::number(aLocal.getPort()) +
                      u",localHost=" + aLocal.getHostname();
    return true;
}

// Chooses the flag of the event and copies the list under the lock, then calls the copy unlocked.
// A listener may therefore add or remove listeners from its callback without disturbing the loop;
// one removed meanwhile can still be called.
void SocketConnection::deliver(Event eEvent, const orv::Any& rError)
{
    std::vector<orv::Reference<connection::XStreamListener>> aListeners;
    {
        osl::MutexGuard aGuard(m_mutex);
        bool* pDelivered = nullptr;
        switch (eEvent)
        {
        case Event::Started:
            pDelivered = &m_bStarted;
            break;
        case Event::Closed:
            pDelivered = &m_bClosed;
            break;
        case Event::Error:
            pDelivered = &m_bError;
            break;
        }
        // Test and set happen under one lock, so of two threads raising the same event one
        // delivers it. The flag is set even when nobody is registered: a listener added later does
        // not hear of the event.
        if (*pDelivered)
            return;
        *pDelivered = true;
        aListeners = m_aListeners;
    }
    for (const auto& xListener : aListeners)
        switch (eEvent)
        {
        case Event::Started:
            xListener->connectionStarted();
            break;
        case Event::Closed:
            xListener->connectionClosed();
            break;
        case Event::Error:
            xListener->connectionError(rError);
            break;
        }
}

// The listeners and the caller get the same exception, with this connection as its context. A
// second failure still throws but sends no event.
void SocketConnection::fail(const OUString& rMessage)
{
    io::IOException aError(rMessage, static_cast<connection::XConnection*>(this));
    deliver(Event::Error, orv::Any(aError));
    throw aError;
}

sal_Int32 SocketConnection::read(orv::Sequence<sal_Int8>& rReadBytes, sal_Int32 nBytesToRead)
{
    // Checked here as well as in readDirect, because realloc must not see a negative length.
    checkReadCount(nBytesToRead, this);
    if (rReadBytes.getLength() != nBytesToRead)
        rReadBytes.realloc(nBytesToRead);
    return readDirect(rReadBytes.getArray(), nBytesToRead);
}

sal_Int32 SocketConnection::readDirect(sal_Int8* pDest, sal_Int32 nBytesToRead)
{
    if (m_nStatus)
        fail(u"ctr_socket:SocketConnection::read: error - connection already closed");
    checkReadCount(nBytesToRead, this);
    // Announced before the read, which may wait for the peer. Each read comes through here, and
    // the first one delivers the event.
    deliver(Event::Started);
    sal_Int32 nRead = m_socket.read(pDest, nBytesToRead);
    // A short count without an error is the end of the stream: asked for 10 with 3 left, the
    // caller gets 3. A short count with an error goes to fail.
    if (nRead == nBytesToRead || m_socket.getError() == 0)
        return nRead;
    fail(u"ctr_socket:SocketConnection::read: error - " + m_socket.getErrorText());
}

void SocketConnection::write(const orv::Sequence<sal_Int8>& rData)
{
    writeDirect(rData.getConstArray(), rData.getLength());
}

void SocketConnection::writeDirect(const sal_Int8* pSource, sal_Int32 nBytes)
{
    if (m_nStatus)
        fail(u"ctr_socket:SocketConnection::write: error - connection already closed");
    // Fewer bytes written than asked for is a failure; the caller is not told how many went out.
    if (m_socket.write(pSource, nBytes) != nBytes)
        fail(u"ctr_socket:SocketConnection::write: error - " + m_socket.getErrorText());
}

void SocketConnection::writeDirectGathered(const oslPiece* pPieces, sal_Int32 nPieces)
{
    if (m_nStatus)
        fail(u"ctr_socket:SocketConnection::write: error - connection already closed");
    if (m_socket.writeGathered(pPieces, nPieces) != totalSize(pPieces, nPieces))
        fail(u"ctr_socket:SocketConnection::write: error - " + m_socket.getErrorText());
}

sal_Int64 SocketConnection::getSomething(const orv::Sequence<sal_Int8>& rId)
{
    return cppo::getSomethingImpl<cppo::DirectStream>(rId, this);
}

void SocketConnection::flush() {}

void SocketConnection::close()
{
    // The first caller sees 1 and goes on; later ones see 2 or more and return, so the socket is
    // shut down once.
    if (++m_nStatus != 1)
        return;
    // Ends a read that waits on another thread. The status was raised before, so the next transfer
    // on that thread fails as closed.
    m_socket.shutdown();
    deliver(Event::Closed);
}

OUString SocketConnection::getDescription()
{
    return m_sDescription;
}

void SocketConnection::addConnectionListener(
    const orv::Reference<connection::XStreamListener>& rListener)
{
    osl::MutexGuard aGuard(m_mutex);
    // A listener registered twice is kept once and so is called once per event.
    if (std::find(m_aListeners.begin(), m_aListeners.end(), rListener) == m_aListeners.end())
        m_aListeners.push_back(rListener);
}

void SocketConnection::removeConnectionListener(
    const orv::Reference<connection::XStreamListener>& rListener)
{
    osl::MutexGuard aGuard(m_mutex);
    // Removes nothing when the listener is not registered, so removing it twice does no harm.
    m_aListeners.erase(std::remove(m_aListeners.begin(), m_aListeners.end(), rListener),
                       m_aListeners.end());
}

} // namespace stoc_connector
