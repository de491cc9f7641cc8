// The office's connection acceptor: accepts sockets and pipes, warns when a socket is not on the
// loopback address.
#include "connectionacceptor.hxx"

#include <com/tav/quor/connection/AlreadyAcceptingException.hxx>
#include <com/tav/quor/connection/ConnectionSetupException.hxx>
#include <com/tav/quor/connection/XAcceptor.hxx>
#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/connection/XConnectionBroadcaster.hxx>
#include <com/tav/quor/connection/XStreamListener.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/directstream.hxx>
#include <cppo/implbase.hxx>
#include <cppo/orvurl.hxx>
#include <osl/mutex.hxx>
#include <osl/pipe.hxx>
#include <osl/socket.hxx>
#include <osl/log.hxx>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <atomic>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace connection = com::tav::quor::connection;
namespace io = com::tav::quor::io;
using rtl::OUString;

namespace office
{
namespace
{

std::mutex g_observerMutex;
AcceptorObserver g_observer;

void tellObserver(const OUString& rListening, const OUString& rError)
{
    AcceptorObserver aObserver;
    {
        std::lock_guard<std::mutex> aGuard(g_observerMutex);
        aObserver = g_observer;
    }
    if (aObserver)
        aObserver(rListening, rError);
}

std::string utf8(const OUString& s)
{
    return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}

// 127.0.0.0/8 and ::1 (also as IPv4 in IPv6).
bool isLoopback(const osl::SocketAddr& rAddr)
{
    const OUString aHost = rAddr.getNumericHost();
    return aHost.startsWith(u"127.") || aHost == u"::1" || aHost.startsWith(u"::ffff:127.");
}

// Whoever reaches the port holds the office's whole power: there is no check of the peer.
void warnUnlessLoopback(const osl::Socket& rListening)
{
    osl::SocketAddr aLocal = rListening.getLocalAddr();
    if (isLoopback(aLocal))
        return;
    osl::log(osl::LogLevel::Warning, "office",
             "warning: the acceptor listens on %s port %d, which is not loopback: "
             "everyone who can reach it may use the office with all its power (run "
             "programs, read and write files); listen on localhost, or better on a pipe",
             utf8(aLocal.getNumericHost()).c_str(), static_cast<int>(aLocal.getPort()));
}

// One accepted connection over a socket or a pipe. Like the connector's socket connection, it
// tells stream listeners once each that it started (first read), closed and failed.
class AcceptedConnection
    : public cppo::WeakImplHelper<connection::XConnection, connection::XConnectionBroadcaster,
                                  lang::XOrvTunnel>,
      public cppo::DirectStream
{
public:
    AcceptedConnection(osl::Socket&& rSocket, const OUString& rDescriptor)
        : cppo::DirectStream(static_cast<connection::XConnection*>(this)),
          m_socket(std::move(rSocket)), m_nStatus(0)
    {
        osl::SocketAddr aPeer = m_socket.getPeerAddr();
        osl::SocketAddr aLocal = m_socket.getLocalAddr();
        m_sDescription = unique(rDescriptor) + u",peerPort=" + OUString::number(aPeer.getPort()) +
                         u",peerHost=" + aPeer.getHostname() + u",localPort=" +
                         OUString::number(aLocal.getPort()) + u",localHost=" + aLocal.getHostname();
    }
    AcceptedConnection(osl::Pipe&& rPipe, const OUString& rDescriptor)
        : cppo::DirectStream(static_cast<connection::XConnection*>(this)), m_pipe(std::move(rPipe)),
          m_nStatus(0), m_sDescription(unique(rDescriptor))
    {
    }

    sal_Int32 SAL_CALL read(orv::Sequence<sal_Int8>& rReadBytes, sal_Int32 nBytesToRead) override
    {
        checkCount(nBytesToRead);
        if (rReadBytes.getLength() != nBytesToRead)
            rReadBytes.realloc(nBytesToRead);
        return readDirect(rReadBytes.getArray(), nBytesToRead);
    }

    sal_Int32 readDirect(sal_Int8* pDest, sal_Int32 nBytesToRead) override
    {
        if (m_nStatus)
            fail(u"read: connection already closed");
        checkCount(nBytesToRead);
        deliver(m_bStarted, &connection::XStreamListener::connectionStarted);
        if (m_socket.is())
        {
            sal_Int32 nRead = m_socket.read(pDest, nBytesToRead);
            if (nRead != nBytesToRead && m_socket.getError() != 0)
                fail(u"read: " + m_socket.getErrorText());
            return nRead;
        }
        sal_Int32 nRead = m_pipe.read(pDest, nBytesToRead);
        if (nRead < 0)
            fail(u"read: " + osl::Pipe::getErrorText(m_pipe.getError()));
        return nRead;
    }

    void SAL_CALL write(const orv::Sequence<sal_Int8>& rData) override
    {
        writeDirect(rData.getConstArray(), rData.getLength());
    }

    void writeDirect(const sal_Int8* pData, sal_Int32 nLength) override
    {
        if (m_nStatus)
            fail(u"write: connection already closed");
        if (m_socket.is() && m_socket.write(pData, nLength) != nLength)
            fail(u"write: " + m_socket.getErrorText());
        if (m_pipe.is() && m_pipe.write(pData, nLength) != nLength)
            fail(u"write: " + osl::Pipe::getErrorText(m_pipe.getError()));
    }

    void writeDirectGathered(const oslPiece* pPieces, sal_Int32 nPieces) override
    {
        if (m_nStatus)
            fail(u"write: connection already closed");
        const sal_Int64 nTotal = totalSize(pPieces, nPieces);
        if (m_socket.is() && m_socket.writeGathered(pPieces, nPieces) != nTotal)
            fail(u"write: " + m_socket.getErrorText());
        if (m_pipe.is() && m_pipe.writeGathered(pPieces, nPieces) != nTotal)
            fail(u"write: " + osl::Pipe::getErrorText(m_pipe.getError()));
    }

    sal_Int64 SAL_CALL getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        return cppo::getSomethingImpl<cppo::DirectStream>(rId, this);
    }

    void SAL_CALL flush() override {}

    void SAL_CALL close() override
    {
        if (++m_nStatus != 1)
            return;
        if (m_socket.is())
            m_socket.shutdown();
        m_pipe.close();
        deliver(m_bClosed, &connection::XStreamListener::connectionClosed);
    }

    OUString SAL_CALL getDescription() override { return m_sDescription; }

    void SAL_CALL
    addConnectionListener(const orv::Reference<connection::XStreamListener>& rListener) override
    {
        osl::MutexGuard aGuard(m_mutex);
        if (std::find(m_aListeners.begin(), m_aListeners.end(), rListener) == m_aListeners.end())
            m_aListeners.push_back(rListener);
    }
    void SAL_CALL
    removeConnectionListener(const orv::Reference<connection::XStreamListener>& rListener) override
    {
        osl::MutexGuard aGuard(m_mutex);
        m_aListeners.erase(std::remove(m_aListeners.begin(), m_aListeners.end(), rListener),
                           m_aListeners.end());
    }

private:
    // A count below zero is the caller's error, not the stream's: refused before the buffer is
    // sized by it, and the connection stays usable.
    void checkCount(sal_Int32 nBytesToRead)
    {
        if (nBytesToRead < 0)
            throw io::IOException(u"cannot read " + OUString::number(nBytesToRead) + u" bytes",
                                  static_cast<connection::XConnection*>(this));
    }

    OUString unique(const OUString& rDescriptor) const
    {
        return rDescriptor + u",uniqueValue=" +
               OUString::number(sal_Int64(reinterpret_cast<sal_IntPtr>(this)));
    }

    // Calls the listeners registered now, once per connection and outside the lock.
    template <typename... A>
    void deliver(bool& rDelivered, void (connection::XStreamListener::*pEvent)(A...),
                 const std::decay_t<A>&... rArgs)
    {
        std::vector<orv::Reference<connection::XStreamListener>> aListeners;
        {
            osl::MutexGuard aGuard(m_mutex);
            if (rDelivered)
                return;
            rDelivered = true;
            aListeners = m_aListeners;
        }
        for (const auto& xListener : aListeners)
            (xListener.get()->*pEvent)(rArgs...);
    }

    [[noreturn]] void fail(const OUString& rWhat)
    {
        io::IOException aError(u"accepted connection " + rWhat,
                               static_cast<connection::XConnection*>(this));
        deliver(m_bError, &connection::XStreamListener::connectionError, orv::Any(aError));
        throw aError;
    }

    osl::Socket m_socket;       // a socket connection has this,
    osl::Pipe m_pipe;           // a pipe connection that
    std::atomic<int> m_nStatus; // read by the threads that read and write while one closes
    OUString m_sDescription;
    osl::Mutex m_mutex;
    bool m_bStarted = false;
    bool m_bClosed = false;
    bool m_bError = false;
    std::vector<orv::Reference<connection::XStreamListener>> m_aListeners;
};

enum class Kind
{
    None,
    Socket,
    Pipe
};

class ConnectionAcceptor : public cppo::WeakImplHelper<connection::XAcceptor, lang::XServiceInfo>
{
public:
    orv::Reference<connection::XConnection>
        SAL_CALL accept(const OUString& rConnectionDescription) override
    {
        const OUString aDescriptor = rConnectionDescription.trim();
        OUString aListening, aError;
        {
            osl::MutexGuard aGuard(m_mutex);
            if (m_bEnded)
                return {};
            if (m_bAccepting)
                throw connection::AlreadyAcceptingException(u"an accept is waiting already",
                                                            getThis());
            if (m_eKind == Kind::None)
                aError = listen(aDescriptor, aListening);
            else if (aDescriptor != m_sDescriptor)
                throw connection::ConnectionSetupException(u"the acceptor listens for \"" +
                                                               m_sDescriptor + u"\", not \"" +
                                                               aDescriptor + u"\"",
                                                           getThis());
            m_bAccepting = aError.isEmpty();
        }
        if (!aListening.isEmpty() || !aError.isEmpty())
            tellObserver(aListening, aError);
        if (!aError.isEmpty())
            throw connection::ConnectionSetupException(aError, getThis());

        struct Done
        {
            ConnectionAcceptor& r;
            ~Done()
            {
                osl::MutexGuard aGuard(r.m_mutex);
                r.m_bAccepting = false;
            }
        } aDone{*this};
        return waitForPeer();
    }

    void SAL_CALL endAccepting() override
    {
        osl::MutexGuard aGuard(m_mutex);
        m_bEnded = true;
        m_socket.close();
        m_pipe.close();
    }

    OUString SAL_CALL getImplementationName() override
    {
        return CONNECTION_ACCEPTOR_IMPLEMENTATION;
    }
    bool SAL_CALL supportsService(const OUString& rName) override
    {
        return rName == CONNECTION_ACCEPTOR_SERVICE;
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return orv::Sequence<OUString>{OUString(CONNECTION_ACCEPTOR_SERVICE)};
    }

private:
    orv::Reference<orv::XInterface> getThis() { return static_cast<connection::XAcceptor*>(this); }

    // Starts listening as the descriptor says; answers the reason it cannot, else fills
    // rListening with a descriptor that reaches it. Called under the mutex.
    OUString listen(const OUString& rDescriptor, OUString& rListening)
    {
        try
        {
            cppo::OrvUrlDescriptor aDesc(rDescriptor);
            OUString aError;
            if (aDesc.getName() == u"socket")
                aError = listenOnSocket(aDesc, rListening);
            else if (aDesc.getName() == u"pipe")
                aError = listenOnPipe(aDesc, rListening);
            else
                aError = u"the acceptor knows no connection kind \"" + aDesc.getName() + u"\"";
            if (aError.isEmpty())
                m_sDescriptor = rDescriptor;
            return aError;
        }
        catch (const rtl::MalformedUriException& e)
        {
            return e.getMessage();
        }
    }

    OUString listenOnSocket(const cppo::OrvUrlDescriptor& rDesc, OUString& rListening)
    {
        OUString aHost =
            rDesc.hasParameter(u"host") ? rDesc.getParameter(u"host") : OUString(u"localhost");
        OUString aPortText = rDesc.getParameter(u"port");
        sal_Int32 nPort = aPortText.toInt32();
        if (!aPortText.isEmpty() && (OUString::number(nPort) != aPortText || nPort > 0xFFFF))
            return u"invalid port \"" + aPortText + u"\"";
        sal_Int32 nError = 0;
        osl::SocketAddr aAddr = osl::SocketAddr::resolve(aHost, nPort, &nError);
        if (!aAddr.is())
            return u"cannot resolve \"" + aHost + u"\" (" + osl::Socket::getErrorText(nError) +
                   u")";
        osl::Socket aSocket(aAddr.getFamily());
        if (!aSocket.bind(aAddr) || !aSocket.listen())
            return u"cannot listen on \"" + aHost + u"\" port " + OUString::number(nPort) + u" (" +
                   aSocket.getErrorText() + u")";
        warnUnlessLoopback(aSocket);
        m_bTcpNoDelay = rDesc.getParameter(u"tcpnodelay").toInt32() != 0;
        rListening = u"socket,host=" + aHost + u",port=" +
                     OUString::number(aSocket.getLocalAddr().getPort());
        m_socket = std::move(aSocket);
        m_eKind = Kind::Socket;
        return {};
    }

    OUString listenOnPipe(const cppo::OrvUrlDescriptor& rDesc, OUString& rListening)
    {
        OUString aName = rDesc.getParameter(u"name");
        osl::Pipe aPipe(aName, osl_Pipe_CREATE);
        if (!aPipe.is())
            return u"cannot create the pipe \"" + aName + u"\" (" +
                   osl::Pipe::getErrorText(aPipe.getError()) + u")";
        rListening = u"pipe,name=" + aName;
        m_pipe = std::move(aPipe);
        m_eKind = Kind::Pipe;
        return {};
    }

    // Outside the mutex: endAccepting closes the listener to end this wait.
    orv::Reference<connection::XConnection> waitForPeer()
    {
        switch (m_eKind)
        {
        case Kind::Socket:
        {
            osl::Socket aConnection;
            switch (m_socket.accept(aConnection))
            {
            case osl_Socket_Ok:
                if (m_bTcpNoDelay && !aConnection.setOption(osl_Socket_OptionTcpNoDelay, 1))
                    osl::log(osl::LogLevel::Warning, "office",
                             "tcpNoDelay was not set on an accepted connection: it "
                             "answers with the system's delays");
                return new AcceptedConnection(std::move(aConnection), m_sDescriptor);
            case osl_Socket_Interrupted:
                return {};
            case osl_Socket_TimedOut:
            case osl_Socket_Error:
                break;
            }
            throw connection::ConnectionSetupException(
                u"accept failed (" + m_socket.getErrorText() + u")", getThis());
        }
        case Kind::Pipe:
        {
            osl::Pipe aConnection = m_pipe.accept();
            if (aConnection.is())
                return new AcceptedConnection(std::move(aConnection), m_sDescriptor);
            if (m_pipe.getError() == osl_Pipe_E_Closed)
                return {};
            throw connection::ConnectionSetupException(
                u"accept failed (" + osl::Pipe::getErrorText(m_pipe.getError()) + u")", getThis());
        }
        case Kind::None:
            break;
        }
        return {};
    }

    osl::Mutex m_mutex;
    Kind m_eKind = Kind::None;
    OUString m_sDescriptor;
    osl::Socket m_socket;
    osl::Pipe m_pipe;
    bool m_bTcpNoDelay = false;
    bool m_bAccepting = false;
    bool m_bEnded = false;
};

} // namespace

void setAcceptorObserver(AcceptorObserver aObserver)
{
    std::lock_guard<std::mutex> aGuard(g_observerMutex);
    g_observer = std::move(aObserver);
}

orv::Reference<orv::XInterface>
createConnectionAcceptor(const orv::Reference<orv::XComponentContext>&)
{
    return static_cast<cppo::OWeakObject*>(new ConnectionAcceptor);
}

} // namespace office
