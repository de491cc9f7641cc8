// The connector as the office reaches it, against Python's sockets as the peer process.

#include "peerprocess.hxx"
#include "tempdir.hxx"

#include <office/bootstrap.hxx>

#include <com/tav/quor/connection/ConnectionSetupException.hxx>
#include <com/tav/quor/connection/NoConnectException.hxx>
#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/connection/XConnectionBroadcaster.hxx>
#include <com/tav/quor/connection/XConnector.hxx>
#include <com/tav/quor/connection/XStreamListener.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/directstream.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace connection = com::tav::quor::connection;
namespace container = com::tav::quor::container;
namespace io = com::tav::quor::io;
using rtl::OUString;

namespace
{

// Drives the connector through an office context and real system sockets, with small Python
// scripts run as separate processes at the other end. SetUp builds the context and fetches the
// connector from its service manager; the helpers start a peer and wait for the line it prints
// once it listens, so a test does not connect too early. Pipe tests point QUOR_PIPE_DIR at a
// temporary directory, which TearDown takes back. The echo server serves one peer at a time, which
// decides when tests that open several connections can exchange bytes.
constexpr char16_t CONNECTOR[] = u"com.tav.quor.connection.Connector";

// Listens on (host, 0) and prints its port, then the peer's port; echoes until the end of the
// stream.
constexpr char ECHO_SERVER[] = R"(
import socket, sys
family = socket.AF_INET6 if ':' in sys.argv[1] else socket.AF_INET
s = socket.socket(family, socket.SOCK_STREAM)
s.bind((sys.argv[1], 0))
s.listen(4)
print(s.getsockname()[1], flush=True)
while True:
    c, peer = s.accept()
    print(peer[1], flush=True)
    while True:
        d = c.recv(65536)
        if not d:
            break
        c.sendall(d)
    c.close()
)";

// Listens on ("127.0.0.1", 0), prints its port, sends argv[1] to one peer and closes.
constexpr char SEND_AND_CLOSE[] = R"(
import socket, sys
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(1)
print(s.getsockname()[1], flush=True)
c, _ = s.accept()
c.sendall(sys.argv[1].encode())
c.close()
)";

// Serves the socket file argv[1] once: sends "hi", then echoes until the end of the stream.
constexpr char PIPE_SERVER[] = R"(
import socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1])
s.listen(1)
print('ready', flush=True)
c, _ = s.accept()
c.sendall(b'hi')
while True:
    d = c.recv(4096)
    if not d:
        break
    c.sendall(d)
)";

// The length comes from the string's size, so no terminating zero is sent: bytes("hello") is five
// bytes.
orv::Sequence<sal_Int8> bytes(const std::string& rText)
{
    return orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>(rText.data()),
                                   sal_Int32(rText.size()));
}

// The count is passed separately because a short read leaves the sequence longer than its valid
// bytes. It must not be negative or exceed the sequence's length.
std::string text(const orv::Sequence<sal_Int8>& rBytes, sal_Int32 nCount)
{
    return std::string(reinterpret_cast<const char*>(rBytes.getConstArray()), std::size_t(nCount));
}

// Counts the calls of each event, so that a test can tell one delivery from two. The counters are
// plain integers: the test using them makes its calls from a single thread.
class Listener : public cppo::WeakImplHelper<connection::XStreamListener>
{
public:
    void SAL_CALL connectionStarted() override { ++m_nStarted; }
    void SAL_CALL connectionClosed() override { ++m_nClosed; }
    void SAL_CALL connectionTerminated() override { ++m_nTerminated; }
    void SAL_CALL connectionError(const orv::Any& rError) override
    {
        ++m_nErrors;
        io::IOException e;
        // The text is kept only when the event carries an IOException; otherwise m_sError stays as
        // it was.
        if (rError >>= e)
            m_sError = e.Message;
    }
    void SAL_CALL disposing(const lang::EventObject&) override { ++m_nDisposing; }

    int m_nStarted = 0, m_nClosed = 0, m_nTerminated = 0, m_nErrors = 0, m_nDisposing = 0;
    OUString m_sError;
};

// A delegate connector service that records the descriptor it was given.
OUString g_sDelegated;
// The text goes into a global because the instance is created inside the connector, where the test
// cannot reach it. The empty reference returned shows that the connector hands a delegate's answer
// on as it is.
class Delegate : public cppo::WeakImplHelper<connection::XConnector>
{
public:
    orv::Reference<connection::XConnection> SAL_CALL connect(const OUString& rText) override
    {
        g_sDelegated = rText;
        return {};
    }
};

class ConnectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup setup;
        // Names the library under test, so that the context can create the connector service from
        // it.
        setup.components.push_back(u"libchanconnect.so");
        m_xContext = office::createOfficeContext(setup);
        // Throws when the service is missing, so a test body does not start with an empty
        // connector.
        m_xConnector.set(
            m_xContext->getServiceManager()->createInstanceWithContext(CONNECTOR, m_xContext),
            orv::QUERY_THROW);
    }
    void TearDown() override
    {
        // Released before the context is disposed, so that the fixture holds no connector of a
        // context that is gone.
        m_xConnector.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        // The variable belongs to the whole process; left set, it would send the pipes of later
        // tests to this test's directory.
        if (m_pPipeRoot)
        {
            ::unsetenv("QUOR_PIPE_DIR");
            m_pPipeRoot.reset();
        }
    }

    // Returns void because ASSERT_TRUE leaves the function with a plain return. A failure ends
    // this helper but not the test that called it.
    void startPython(quortest::PeerProcess& rPeer, const char* pScript,
                     std::vector<std::string> args)
    {
        // With -c Python puts "-c" in sys.argv[0], so the first of args arrives in the script as
        // sys.argv[1].
        args.insert(args.begin(), {quortest::PYTHON3, "-c", pScript});
        ASSERT_TRUE(rPeer.start(args))
            << rPeer.error() << ": the peer needs Debian's python3 (apt-get install python3)";
    }
    // An echo server on the host; answers its port.
    std::string startEcho(const std::string& rHost = "127.0.0.1")
    {
        startPython(m_echo, ECHO_SERVER, {rHost});
        // The script prints the port after its listen call, so a connection made once this line is
        // read finds the server listening.
        std::string port = m_echo.readLine();
        // A function that returns a value cannot use ASSERT, so a failure is recorded and the
        // empty port goes back to the caller.
        EXPECT_FALSE(port.empty()) << "the echo server printed no port";
        return port;
    }
    // A private pipe directory for this test; answers it.
    std::string usePipeDirectory()
    {
        // The server binds a socket file in this directory by its full path, while the connector
        // is given the bare name: office1 stands for the file office1 in here.
        m_pPipeRoot = std::make_unique<quortest::TempDir>("quor-connector");
        ::setenv("QUOR_PIPE_DIR", m_pPipeRoot->path().c_str(), 1);
        return m_pPipeRoot->path().string();
    }
    // A socket connection to an echo server and a pipe connection to PIPE_SERVER run as rServer
    // (its greeting read), for what both kinds of connection do alike.
    std::vector<std::pair<const char*, orv::Reference<connection::XConnection>>>
    socketAndPipe(quortest::PeerProcess& rServer)
    {
        std::string port = startEcho();
        std::string dir = usePipeDirectory();
        startPython(rServer, PIPE_SERVER, {dir + "/office1"});
        EXPECT_EQ(rServer.readLine(), "ready");
        orv::Reference<connection::XConnection> xPipe = m_xConnector->connect(u"pipe,name=office1");
        orv::Sequence<sal_Int8> aGreeting;
        // The greeting is taken off the pipe here, so both connections start level: what they read
        // next is the echo of what they wrote. The is() test comes first, so a missing connection
        // is reported and not dereferenced.
        EXPECT_TRUE(xPipe.is() && xPipe->read(aGreeting, 2) == 2) << "the pipe server's greeting";
        return {{"socket",
                 m_xConnector->connect(OUString::fromUtf8("socket,host=127.0.0.1,port=" + port))},
                {"pipe", xPipe}};
    }
    // The message of the exception connect raises.
    template <class E> OUString failure(const OUString& rDescription)
    {
        // Only E and types derived from it are caught. Another exception leaves the helper and
        // fails the test, so the chosen type is part of what is checked.
        try
        {
            m_xConnector->connect(rDescription);
        }
        catch (const E& e)
        {
            EXPECT_FALSE(e.Context.is());
            return e.Message;
        }
        // No exception at all gives this text, which then shows up in the failed comparison.
        return u"(no exception)";
    }

    // GoogleTest creates a new fixture object for each test, so context, echo server and pipe
    // directory are not shared between tests.
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<connection::XConnector> m_xConnector;
    quortest::PeerProcess m_echo;
    std::unique_ptr<quortest::TempDir> m_pPipeRoot;
};

} // namespace

TEST_F(ConnectorTest, NamesItsImplementationAndService)
{
    orv::Reference<lang::XServiceInfo> xInfo(m_xConnector, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"com.tav.quor.comp.io.Connector"));
    EXPECT_TRUE(xInfo->supportsService(CONNECTOR));
    // Differs from the real name by one small letter: service names are compared with regard to
    // case.
    EXPECT_FALSE(xInfo->supportsService(u"com.tav.quor.connection.connector"));
    ASSERT_EQ(xInfo->getSupportedServiceNames().getLength(), 1);
    EXPECT_EQ(xInfo->getSupportedServiceNames()[0], OUString(CONNECTOR));
}

TEST_F(ConnectorTest, ASocketConnectionCarriesBytesAndDescribesBothEnds)
{
    std::string port = startEcho();
    const OUString descriptor = OUString::fromUtf8("socket,host=127.0.0.1,port=" + port);
    orv::Reference<connection::XConnection> xConn = m_xConnector->connect(descriptor);
    ASSERT_TRUE(xConn.is());
    // The server's second line is the client's port as the peer sees it, which checks the
    // localPort of the description against an independent source.
    std::string localPort = m_echo.readLine();

    // The description: the descriptor, a unique value, then both ends as the system names them.
    OUString aDescription = xConn->getDescription();
    OUString aRest;
    ASSERT_TRUE(aDescription.startsWith(descriptor + u",uniqueValue=", &aRest)) << aDescription;
    sal_Int32 nComma = aRest.indexOf(',');
    ASSERT_GT(nComma, 0);
    // Turning the text into a number and back gives the same text only when it is a plain decimal
    // number with nothing after it.
    EXPECT_EQ(aRest.copy(0, nComma), OUString::number(aRest.copy(0, nComma).toInt64()));
    EXPECT_EQ(aRest.copy(nComma), OUString::fromUtf8(",peerPort=" + port +
                                                     ",peerHost=localhost,localPort=" + localPort +
                                                     ",localHost=localhost"));

    xConn->write(bytes("hello"));
    xConn->flush();
    orv::Sequence<sal_Int8> aRead;
    // The count is refused before the socket is touched, so the five echoed bytes are still there
    // for the read that follows.
    EXPECT_THROW(xConn->read(aRead, -1), io::IOException);
    EXPECT_THROW(xConn->read(aRead, SAL_MIN_INT32), io::IOException);
    EXPECT_EQ(xConn->read(aRead, 5), 5) << "a refused count leaves the connection usable";
    EXPECT_EQ(text(aRead, 5), "hello");

    // Two connections from one descriptor are told apart.
    orv::Reference<connection::XConnection> xOther = m_xConnector->connect(descriptor);
    // The server is still busy with the first connection; the second one completes in its listen
    // queue. Both objects are alive, so their handle fields have different addresses.
    EXPECT_NE(xOther->getDescription(), aDescription);
}

TEST_F(ConnectorTest, ReadingAtTheEndOfTheStreamReturnsTheShortCount)
{
    quortest::PeerProcess sender;
    startPython(sender, SEND_AND_CLOSE, {"abc"});
    std::string port = sender.readLine();
    orv::Reference<connection::XConnection> xConn =
        m_xConnector->connect(OUString::fromUtf8("socket,port=" + port)); // host: localhost
    // Starts with length 2 to show the resizing: 10 for the first read, of which 3 bytes are
    // valid, then 4 for the second.
    orv::Sequence<sal_Int8> aRead(2);
    EXPECT_EQ(xConn->read(aRead, 10), 3);
    EXPECT_EQ(aRead.getLength(), 10);
    EXPECT_EQ(text(aRead, 3), "abc");
    // The end of the stream is no error: a further read answers 0 and does not throw.
    EXPECT_EQ(xConn->read(aRead, 4), 0);
    EXPECT_EQ(aRead.getLength(), 4);
    EXPECT_EQ(sender.wait(), 0);
}

TEST_F(ConnectorTest, PortsAreCutToSixteenBitsAndIPv6Works)
{
    std::string port = startEcho();
    // A port of 40000 is passed as 105536, and the cast to 16 bits brings it back to 40000.
    sal_Int32 nWrapped = std::stoi(port) + 65536;
    orv::Reference<connection::XConnection> xConn = m_xConnector->connect(
        u"socket,host=localhost,port=" + OUString::number(nWrapped) + u",tcpnodelay=2");
    // The comma after the port keeps a longer number from matching, as 40001 would match 4000.
    EXPECT_NE(xConn->getDescription().indexOf(OUString::fromUtf8(",peerPort=" + port + ",")), -1);

    quortest::PeerProcess six;
    // The colon in the address makes the script choose an IPv6 socket; on the connector's side
    // connect exchanges its IPv4 socket for one of that family.
    startPython(six, ECHO_SERVER, {"::1"});
    std::string port6 = six.readLine();
    orv::Reference<connection::XConnection> xSix =
        m_xConnector->connect(OUString::fromUtf8("socket,host=::1,port=" + port6));
    EXPECT_NE(xSix->getDescription().indexOf(OUString::fromUtf8(",peerPort=" + port6)), -1);
    xSix->write(bytes("v6"));
    orv::Sequence<sal_Int8> aRead;
    EXPECT_EQ(xSix->read(aRead, 2), 2);
    EXPECT_EQ(text(aRead, 2), "v6");
}

namespace
{
// The TCP_NODELAY setting of this process's socket whose local port is nLocalPort, or -1 when
// there is no such socket.
int noDelayOfLocalPort(int nLocalPort)
{
    // The connection interface does not give out its socket, so the test looks through the
    // process's own open descriptors, which Linux lists under /proc/self/fd.
    for (const auto& rEntry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        int fd = std::atoi(rEntry.path().filename().c_str());
        sockaddr_storage aAddr{};
        socklen_t nLen = sizeof aAddr;
        // Fails for descriptors that are not sockets, such as files and terminals; these are
        // passed over.
        if (::getsockname(fd, reinterpret_cast<sockaddr*>(&aAddr), &nLen) != 0)
            continue;
        // The port sits in a different structure for each family. Other sockets, such as a pipe's,
        // get -1 and do not match a real port.
        int nPort = aAddr.ss_family == AF_INET
                        ? ntohs(reinterpret_cast<sockaddr_in*>(&aAddr)->sin_port)
                    : aAddr.ss_family == AF_INET6
                        ? ntohs(reinterpret_cast<sockaddr_in6*>(&aAddr)->sin6_port)
                        : -1;
        if (nPort != nLocalPort)
            continue;
        int nValue = 0;
        socklen_t nSize = sizeof nValue;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &nValue, &nSize) != 0)
            return -1;
        // Reduced to 0 or 1, since the system promises only a non-zero value for an option that is
        // on.
        return nValue != 0;
    }
    return -1;
}

int localPortOf(const OUString& rDescription)
{
    sal_Int32 n = rDescription.indexOf(u",localPort=");
    // The 11 is the length of ",localPort=". From ",localPort=40312,localHost=localhost" the
    // number read is 40312, as the conversion stops at the comma.
    return n < 0 ? -1 : rDescription.copy(n + 11).toInt32();
}
} // namespace

TEST_F(ConnectorTest, TcpNoDelayIsSetOnTheSocketWhenTheDescriptorAsksForIt)
{
    std::string port = startEcho();
    struct Case
    {
        const char* parameter;
        int noDelay;
    };
    // A missing parameter and a zero both leave the option off. The last row shows that parameter
    // names, unlike the kind, are matched without regard to case.
    const Case cases[] = {
        {"", 0}, {",tcpnodelay=0", 0}, {",tcpnodelay=1", 1}, {",TcpNoDelay=1", 1}};
    for (const Case& c : cases)
    {
        orv::Reference<connection::XConnection> xConn = m_xConnector->connect(
            OUString::fromUtf8("socket,host=127.0.0.1,port=" + port + c.parameter));
        int nLocal = localPortOf(xConn->getDescription());
        // Has to hold before the search: with -1 the lookup would match a descriptor that has no
        // port.
        ASSERT_GT(nLocal, 0) << xConn->getDescription();
        EXPECT_EQ(noDelayOfLocalPort(nLocal), c.noDelay) << c.parameter;
        // The setting does not get in the way of the bytes.
        xConn->write(bytes("nd"));
        orv::Sequence<sal_Int8> aRead;
        EXPECT_EQ(xConn->read(aRead, 2), 2);
        // Ends the stream at the server, which must leave its inner loop before it can accept and
        // echo for the next case.
        xConn->close();
    }
}

TEST_F(ConnectorTest, FailuresRaiseWhatTheTableGives)
{
    // Nobody listens on port 0 (a missing port), nor can a name that does not exist be reached.
    EXPECT_EQ(failure<connection::NoConnectException>(u"socket,host=localhost"),
              OUString(u"Connector : couldn't connect to socket (Connection refused)"));
    // The resolver's wording differs between systems, so the test checks the frame of the message
    // and that the brackets are not empty.
    OUString aUnknown = failure<connection::NoConnectException>(u"socket,host=no.such.invalid");
    EXPECT_TRUE(aUnknown.startsWith(u"Connector : couldn't connect to socket (")) << aUnknown;
    EXPECT_TRUE(aUnknown.endsWith(u")"));
    EXPECT_NE(aUnknown, OUString(u"Connector : couldn't connect to socket ()"));

    // The directory is new and holds no office1, so the open fails for want of a pipe and not
    // because of a running office.
    usePipeDirectory();
    EXPECT_EQ(failure<connection::NoConnectException>(u"pipe,name=office1"),
              OUString(u"Connector : couldn't connect to pipe office1(1)"));
    // Without a name parameter the message has nothing between "pipe " and the bracket, and the
    // error number differs from that of a name that was not found.
    EXPECT_EQ(failure<connection::NoConnectException>(u"pipe"),
              OUString(u"Connector : couldn't connect to pipe (3)"));

    // The kind is compared exactly: "Socket" goes to a delegate, and there is none.
    EXPECT_EQ(failure<connection::ConnectionSetupException>(u"Socket,host=localhost,port=2002"),
              OUString(u"Connector: unknown delegatee com.tav.quor.connection.Connector.Socket"));
    // A malformed descriptor gives the parser's message.
    EXPECT_EQ(failure<connection::ConnectionSetupException>(u"socket,host"),
              OUString(u"parameter without \"=\": \"host\""));
}

TEST_F(ConnectorTest, OtherKindsGoToTheirDelegate)
{
    // The delegate's factory is added to this context's service manager under the name the
    // connector builds from the kind xyz.
    orv::Reference<container::XSet> xSet(m_xContext->getServiceManager(), orv::QUERY_THROW);
    xSet->insert(orv::makeAny(cppo::createSingleComponentFactory(
        [](const orv::Reference<orv::XComponentContext>&) -> orv::Reference<orv::XInterface>
        { return static_cast<cppo::OWeakObject*>(new Delegate); },
        u"com.tav.quor.comp.test.XyzConnector",
        {OUString(u"com.tav.quor.connection.Connector.xyz")})));

    // Only the first comma divides: the later comma and the space behind it reach the delegate,
    // while the blank at the end is trimmed.
    EXPECT_FALSE(m_xConnector->connect(u"xyz,a=1, b=2 ").is());
    EXPECT_EQ(g_sDelegated, OUString(u"a=1, b=2"));
    // Without parameters the kind is still found despite the blanks around it, and the delegate
    // gets the trimmed kind itself as its text.
    m_xConnector->connect(u" xyz ");
    EXPECT_EQ(g_sDelegated, OUString(u"xyz"));
}

TEST_F(ConnectorTest, EventsReachListenersAtMostOnce)
{
    std::string port = startEcho();
    orv::Reference<connection::XConnection> xConn =
        m_xConnector->connect(OUString::fromUtf8("socket,host=127.0.0.1,port=" + port));
    orv::Reference<connection::XConnectionBroadcaster> xBroadcaster(xConn, orv::QUERY_THROW);
    rtl::Reference<Listener> early = new Listener, late = new Listener;
    xBroadcaster->addConnectionListener(early.get());
    xBroadcaster->addConnectionListener(early.get()); // no duplicates

    xConn->write(bytes("xy"));
    EXPECT_EQ(early->m_nStarted, 0) << "writing starts nothing";
    orv::Sequence<sal_Int8> aRead;
    // The first read delivers the start to early. The second one, after late has joined, delivers
    // nothing, because the event is already marked as sent.
    xConn->read(aRead, 1);
    xBroadcaster->addConnectionListener(late.get());
    xConn->read(aRead, 1);
    EXPECT_EQ(early->m_nStarted, 1);
    EXPECT_EQ(late->m_nStarted, 0) << "registered after the first read";

    // Kept from before the close, to show further down that closing leaves the description alone.
    const OUString aDescription = xConn->getDescription();
    xConn->close();
    // The second close must neither fail nor send the event again.
    xConn->close();
    EXPECT_EQ(early->m_nClosed, 1);
    EXPECT_EQ(late->m_nClosed, 1);

    try
    {
        xConn->read(aRead, 1);
        ADD_FAILURE() << "read after close";
    }
    catch (const io::IOException& e)
    {
        EXPECT_EQ(
            e.Message,
            OUString(u"ctr_socket:SocketConnection::read: error - connection already closed"));
        // The exception names the connection as its source, so a caller holding several can tell
        // which one failed.
        EXPECT_TRUE(e.Context == xConn);
    }
    EXPECT_EQ(early->m_nErrors, 1);
    EXPECT_EQ(early->m_sError,
              OUString(u"ctr_socket:SocketConnection::read: error - connection already closed"));
    try
    {
        xConn->write(bytes("z"));
        ADD_FAILURE() << "write after close";
    }
    catch (const io::IOException& e)
    {
        EXPECT_EQ(e.Message, OUString(u"ctr_socket:SocketConnection::write: error - connection "
                                      u"already closed"));
    }
    // The write after the close threw as well, but the read before it had used up the single error
    // event.
    EXPECT_EQ(early->m_nErrors, 1) << "no second error event";
    EXPECT_EQ(early->m_nTerminated + early->m_nDisposing, 0);
    // A closed connection still describes itself and flushes.
    EXPECT_EQ(xConn->getDescription(), aDescription);
    xConn->flush();

    // The second removal finds nothing to remove and must pass quietly.
    xBroadcaster->removeConnectionListener(late.get());
    xBroadcaster->removeConnectionListener(late.get());
}

TEST_F(ConnectorTest, APipeConnectionCarriesBytes)
{
    std::string dir = usePipeDirectory();
    quortest::PeerProcess server;
    // The server binds the full path, while the connector below gets only the name and finds the
    // directory through QUOR_PIPE_DIR.
    startPython(server, PIPE_SERVER, {dir + "/office1"});
    ASSERT_EQ(server.readLine(), "ready");

    orv::Reference<connection::XConnection> xConn = m_xConnector->connect(u"pipe,name=office1");
    ASSERT_TRUE(xConn.is());
    // A pipe connection offers no listener interface, so this query gives an empty reference.
    EXPECT_FALSE(orv::Reference<connection::XConnectionBroadcaster>(xConn, orv::QUERY).is());
    OUString aRest;
    ASSERT_TRUE(xConn->getDescription().startsWith(u"pipe,name=office1,uniqueValue=", &aRest));
    EXPECT_EQ(aRest, OUString::number(aRest.toInt64())) << "ends after the unique value";

    orv::Sequence<sal_Int8> aRead;
    // Refused before the pipe is read, so the greeting "hi" is still complete for the next read.
    EXPECT_THROW(xConn->read(aRead, -1), io::IOException);
    EXPECT_EQ(xConn->read(aRead, 2), 2);
    EXPECT_EQ(text(aRead, 2), "hi");
    xConn->write(bytes("pipe"));
    EXPECT_EQ(xConn->read(aRead, 4), 4);
    EXPECT_EQ(text(aRead, 4), "pipe");

    xConn->close();
    xConn->close();
    EXPECT_THROW(xConn->read(aRead, 1), io::IOException);
    EXPECT_THROW(xConn->write(bytes("x")), io::IOException);
    // The close ends the server's receive with no data, so its loop ends and the script exits with
    // 0.
    EXPECT_EQ(server.wait(), 0);
}

// Both kinds of connection also move bytes by address through their tunnel (pieces of memory in
// one gathered write too), with what read and write promise: the same bytes, a refused count,
// and failures once closed. A read waiting on another thread (as a bridge's reader does) ends
// when the connection closes.
TEST_F(ConnectorTest, ConnectionsMoveBytesByAddress)
{
    // Declared outside the loop because the pipe server has to serve until its connection has had
    // its turn, after the socket.
    quortest::PeerProcess server;
    for (const auto& [pWhat, xConn] : socketAndPipe(server))
    {
        SCOPED_TRACE(pWhat);
        ASSERT_TRUE(xConn.is());
        cppo::DirectStream* pDirect = cppo::DirectStream::of(xConn);
        ASSERT_NE(nullptr, pDirect);
        const std::string aSent = "by address, gathered";
        // The text has 20 bytes: 10 go out here and the gathered write sends the other 10.
        pDirect->writeDirect(reinterpret_cast<const sal_Int8*>(aSent.data()), 10);
        // Pieces of 2, 0 and 8 bytes. The empty one in the middle must neither end the write early
        // nor upset the total.
        const oslPiece aPieces[] = {
            {aSent.data() + 10, 2}, {aSent.data(), 0}, {aSent.data() + 12, 8}};
        pDirect->writeDirectGathered(aPieces, 3);
        char aBuffer[32] = {};
        EXPECT_THROW(pDirect->readDirect(reinterpret_cast<sal_Int8*>(aBuffer), -1),
                     io::IOException);
        std::size_t nGot = 0;
        // Collects the echo by the counts returned, so it may come in several parts; a count of 0
        // would mean that the peer closed.
        while (nGot < aSent.size())
        {
            sal_Int32 n = pDirect->readDirect(reinterpret_cast<sal_Int8*>(aBuffer + nGot),
                                              sal_Int32(aSent.size() - nGot));
            ASSERT_GT(n, 0) << "the echo ended early";
            nGot += std::size_t(n);
        }
        EXPECT_EQ(aSent, std::string(aBuffer, nGot));
        // The peers send nothing unasked: the read waits until the close (or, closed before it
        // started, fails at once).
        sal_Int32 nWaited = -2;
        // Leaves 0 for a read ended by the close and -1 for one that failed; -2 would mean that
        // neither was recorded.
        std::thread aReader(
            [&]
            {
                try
                {
                    nWaited = pDirect->readDirect(reinterpret_cast<sal_Int8*>(aBuffer), 1);
                }
                catch (const io::IOException&)
                {
                    nWaited = -1;
                }
            });
        // Runs against the reader without waiting for it, so the close may come before or during
        // the read; both outcomes are accepted below.
        xConn->close();
        // Joined before nWaited is looked at and aBuffer is used again, since the thread writes to
        // both.
        aReader.join();
        EXPECT_TRUE(nWaited == 0 || nWaited == -1) << nWaited;
        EXPECT_THROW(pDirect->readDirect(reinterpret_cast<sal_Int8*>(aBuffer), 1), io::IOException);
        EXPECT_THROW(pDirect->writeDirect(reinterpret_cast<const sal_Int8*>(aBuffer), 1),
                     io::IOException);
        EXPECT_THROW(pDirect->writeDirectGathered(aPieces, 1), io::IOException);
    }
    // The pipe server exits once its one connection is closed. The echo server is not waited for,
    // as it goes back to accepting and does not end by itself.
    EXPECT_EQ(server.wait(), 0);
}
