// The connection acceptor service against Python clients in another process.

#include "peerprocess.hxx"
#include "tempdirtest.hxx"

#include <office/bootstrap.hxx>
#include <office/connectionacceptor.hxx>

#include <com/tav/quor/connection/AlreadyAcceptingException.hxx>
#include <com/tav/quor/connection/ConnectionSetupException.hxx>
#include <com/tav/quor/connection/XAcceptor.hxx>
#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <cppo/directstream.hxx>

#include <future>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace connection = com::tav::quor::connection;
namespace io = com::tav::quor::io;
using rtl::OUString;

namespace
{

// Connects to (argv[1], argv[2]), or to the socket file argv[1] when there is no port, sends
// argv[3], ends its side and prints the answer; "refused" when nobody listens.
constexpr char CLIENT[] = R"(
import socket, sys
if sys.argv[2]:
    c = socket.socket(socket.AF_INET6 if ':' in sys.argv[1] else socket.AF_INET)
    address = (sys.argv[1], int(sys.argv[2]))
else:
    c = socket.socket(socket.AF_UNIX)
    address = sys.argv[1]
try:
    c.connect(address)
except ConnectionRefusedError:
    print('refused', flush=True)
    sys.exit(0)
c.sendall(sys.argv[3].encode())
c.shutdown(socket.SHUT_WR)
data = b''
while True:
    d = c.recv(4096)
    if not d:
        break
    data += d
print(data.decode(), flush=True)
)";

// Each test gets a context and an acceptor of its own. accept() blocks until a client comes, so it
// runs on a second thread whose result m_pending holds. The observer fulfils m_told as soon as the
// acceptor listens or fails, which tells the test the real port before it starts a client.
class ConnectionAcceptorTest : public TempDirTest
{
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        m_xContext = office::createOfficeContext(office::OfficeSetup());
        m_xAcceptor.set(m_xContext->getServiceManager()->createInstanceWithContext(
                            office::CONNECTION_ACCEPTOR_SERVICE, m_xContext),
                        orv::QUERY_THROW);
        office::setAcceptorObserver(
            [this](const OUString& rListening, const OUString& rError) {
                // A promise takes one value. A second report without a fresh promise would throw
                // std::future_error inside the observer, so a test that causes several reports has
                // to replace m_told between them.
                m_told.set_value({rListening, rError});
            });
    }
    void TearDown() override
    {
        // The observer captured this fixture, so it is taken away before anything else is torn
        // down.
        office::setAcceptorObserver({});
        // valid() holds only while a test has started an accept and not yet called get(), for
        // instance after a failed ASSERT. Ending the accept then keeps the wait below from lasting
        // forever.
        if (m_pending.valid())
        {
            m_xAcceptor->endAccepting();
            // The background task reads m_xAcceptor through this fixture, so it must have finished
            // before the reference is cleared. wait() is used rather than get(), which would throw
            // again whatever accept() threw.
            m_pending.wait();
        }
        m_xAcceptor.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        ::unsetenv("QUOR_PIPE_DIR");
        TempDirTest::TearDown();
    }

    // Starts an accept on another thread and answers what the observer was told.
    std::pair<OUString, OUString> acceptInBackground(const OUString& rDescriptor)
    {
        // std::launch::async forces a thread at once. A deferred task would not run until get(),
        // and the next line would wait forever. The descriptor is captured by value because the
        // task outlives this call, and the future goes into a member because the destructor of one
        // from std::async blocks until the task is done.
        m_pending = std::async(std::launch::async,
                               [this, rDescriptor] { return m_xAcceptor->accept(rDescriptor); });
        // Waits for the observer's report: the listening descriptor first, the error second.
        // get_future() works once per promise, so a test can call this helper once unless it
        // renews m_told.
        return m_told.get_future().get();
    }
    // An empty rPort makes the client take rHost as the path of a socket file. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    void runClient(quortest::PeerProcess& rClient, const std::string& rHost,
                   const std::string& rPort, const std::string& rSend = "ping")
    {
        ASSERT_TRUE(rClient.start({quortest::PYTHON3, "-c", CLIENT, rHost, rPort, rSend}))
            << "the peer needs Debian's python3 (apt-get install python3)";
    }
    static std::string portOf(const OUString& rListening)
    {
        sal_Int32 n = rListening.lastIndexOf(u",port=");
        return n < 0 ? std::string() : rListening.copy(n + 6).toUtf8().getStr();
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<connection::XAcceptor> m_xAcceptor;
    std::promise<std::pair<OUString, OUString>> m_told;
    std::future<orv::Reference<connection::XConnection>> m_pending;
};

// Copies exactly nCount bytes, zero bytes included, so nCount must not be greater than the length
// of the sequence.
std::string text(const orv::Sequence<sal_Int8>& rBytes, sal_Int32 nCount)
{
    return std::string(reinterpret_cast<const char*>(rBytes.getConstArray()), std::size_t(nCount));
}

} // namespace

TEST_F(ConnectionAcceptorTest, IsABuiltInService)
{
    orv::Reference<lang::XServiceInfo> xInfo(m_xAcceptor, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(),
              OUString(u"com.tav.quor.comp.office.ConnectionAcceptor"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.connection.Acceptor"));
}

TEST_F(ConnectionAcceptorTest, AcceptsOnAPortTheSystemChose)
{
    // Port 0 lets the system pick a free port, so the test cannot collide with another listener.
    auto [listening, error] = acceptInBackground(u"socket,host=127.0.0.1,port=0");
    ASSERT_TRUE(error.isEmpty()) << error;
    ASSERT_TRUE(listening.startsWith(u"socket,host=127.0.0.1,port=")) << listening;
    const std::string port = portOf(listening);
    ASSERT_NE(port, "0");

    quortest::PeerProcess client;
    runClient(client, "127.0.0.1", port);
    // Returns once the client has connected. It also leaves m_pending invalid, so TearDown has no
    // accept to end.
    orv::Reference<connection::XConnection> xConn = m_pending.get();
    ASSERT_TRUE(xConn.is());
    OUString aDescription = xConn->getDescription();
    EXPECT_TRUE(aDescription.startsWith(u"socket,host=127.0.0.1,port=0,uniqueValue="))
        << aDescription;
    // The description keeps the port=0 that was asked for and gives the real port as localPort.
    // The closing comma in the search keeps 4021 from matching 40213.
    EXPECT_NE(aDescription.indexOf(OUString::fromUtf8(",localPort=" + port + ",")), -1);
    EXPECT_NE(aDescription.indexOf(u",peerHost=localhost"), -1);

    orv::Sequence<sal_Int8> aRead;
    // A negative count raises and takes nothing from the stream: the next read still gets all four
    // bytes.
    EXPECT_THROW(xConn->read(aRead, -1), io::IOException);
    EXPECT_EQ(xConn->read(aRead, 100), 4); // the client ended its side
    EXPECT_EQ(text(aRead, 4), "ping");
    xConn->write(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>("pong"), 4));
    // The client prints its answer only after it has seen the end of the stream, so the connection
    // must be closed before readLine() or both sides would wait.
    xConn->close();
    EXPECT_EQ(client.readLine(), "pong");
    EXPECT_EQ(client.wait(), 0);
}

TEST_F(ConnectionAcceptorTest, ListensOnlyOnTheHostNamed)
{
    // The whole 127/8 reaches this machine: a listener on every interface would answer
    // 127.0.0.2 too.
    auto [listening, error] = acceptInBackground(u"socket,port=0");
    ASSERT_TRUE(error.isEmpty()) << error;
    ASSERT_TRUE(listening.startsWith(u"socket,host=localhost,port=")) << listening;
    quortest::PeerProcess other;
    // This client has to come first: a refused connection leaves the accept waiting, while one
    // that got through would end it and take the place of the local client below.
    runClient(other, "127.0.0.2", portOf(listening));
    EXPECT_EQ(other.readLine(), "refused");
    quortest::PeerProcess local;
    runClient(local, "127.0.0.1", portOf(listening));
    EXPECT_TRUE(m_pending.get().is());
}

TEST_F(ConnectionAcceptorTest, OneAcceptWaitsAtATimeAndEndAcceptingEndsIt)
{
    auto [listening, error] = acceptInBackground(u"socket,host=127.0.0.1,port=0");
    ASSERT_TRUE(error.isEmpty()) << error;
    // The first accept has already reported that it listens, so this one surely meets it. It
    // raises on the test's own thread instead of queueing behind the other.
    EXPECT_THROW(m_xAcceptor->accept(u"socket,host=127.0.0.1,port=0"),
                 connection::AlreadyAcceptingException);
    m_xAcceptor->endAccepting();
    // An ended accept hands back an empty reference, not an exception.
    EXPECT_FALSE(m_pending.get().is());
    // The end is lasting: this accept returns empty although no client ever connects. If it
    // waited, the test would hang here.
    EXPECT_FALSE(m_xAcceptor->accept(u"socket,host=127.0.0.1,port=0").is());
}

TEST_F(ConnectionAcceptorTest, LaterAcceptsMustGiveTheSameDescriptor)
{
    auto [listening, error] = acceptInBackground(u"socket,host=127.0.0.1,port=0");
    quortest::PeerProcess client;
    runClient(client, "127.0.0.1", portOf(listening));
    // The first accept must be complete before the next call, which would otherwise fail because
    // one is still waiting and not because the descriptors differ.
    ASSERT_TRUE(m_pending.get().is());
    try
    {
        m_xAcceptor->accept(u"socket,host=127.0.0.1,port=1");
        ADD_FAILURE() << "another descriptor was accepted";
    }
    catch (const connection::ConnectionSetupException& e)
    {
        EXPECT_EQ(e.Message, OUString(u"the acceptor listens for \"socket,host=127.0.0.1,port=0\", "
                                      u"not \"socket,host=127.0.0.1,port=1\""));
    }
}

TEST_F(ConnectionAcceptorTest, UnusableDescriptorsAreRefusedAndTold)
{
    // clang-format off
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"socket,host",                 u"parameter without \"=\": \"host\""},
        {u"tcp,port=1",                  u"the acceptor knows no connection kind \"tcp\""},
        {u"socket,port=70000",           u"invalid port \"70000\""},
        {u"socket,port=12x",             u"invalid port \"12x\""},
        {u"socket,host=no.such.invalid", nullptr},
        {u"pipe,name=a/b",               u"cannot create the pipe \"a/b\" (invalid pipe name)"},
    };
    // clang-format on
    for (const auto& [descriptor, message] : cases)
    {
        // Each case needs a new promise, since both its value and its future can be taken only
        // once.
        m_told = {};
        OUString aThrown;
        try
        {
            // Runs on the test's own thread because each of these descriptors has to fail before
            // any waiting starts.
            m_xAcceptor->accept(descriptor);
        }
        catch (const connection::ConnectionSetupException& e)
        {
            aThrown = e.Message;
        }
        // The report came during accept(), before this future was asked for; the promise keeps it
        // until then. Observer and exception must carry the same text.
        auto [listening, error] = m_told.get_future().get();
        EXPECT_TRUE(listening.isEmpty());
        EXPECT_EQ(error, aThrown);
        // The unknown host has no fixed message because the reason in the parentheses comes from
        // the system's resolver, so just the beginning is compared.
        if (message)
            EXPECT_EQ(aThrown, OUString(message)) << OUString(descriptor);
        else
            EXPECT_TRUE(aThrown.startsWith(u"cannot resolve \"no.such.invalid\" (")) << aThrown;
    }
}

TEST_F(ConnectionAcceptorTest, AcceptsOnAPipeOfTheUsersDirectory)
{
    ::setenv("QUOR_PIPE_DIR", m_sDir.c_str(), 1);
    auto [listening, error] = acceptInBackground(u"pipe,name=office1");
    ASSERT_TRUE(error.isEmpty()) << error;
    EXPECT_EQ(listening, OUString(u"pipe,name=office1"));
    quortest::PeerProcess client;
    // The pipe is a socket file named office1 in the directory QUOR_PIPE_DIR gives, which is why
    // the variable is set before the accept.
    runClient(client, path("office1"), "", "via pipe");
    orv::Reference<connection::XConnection> xConn = m_pending.get();
    ASSERT_TRUE(xConn.is());
    OUString aRest;
    EXPECT_TRUE(xConn->getDescription().startsWith(u"pipe,name=office1,uniqueValue=", &aRest));
    // Turning the rest into a number and back proves that it is a plain decimal number. An empty
    // rest would become "0" and fail.
    EXPECT_EQ(aRest, OUString::number(aRest.toInt64()));
    orv::Sequence<sal_Int8> aRead;
    EXPECT_THROW(xConn->read(aRead, -1), io::IOException);
    EXPECT_EQ(xConn->read(aRead, 100), 8);
    EXPECT_EQ(text(aRead, 8), "via pipe");
    xConn->write(orv::Sequence<sal_Int8>(reinterpret_cast<const sal_Int8*>("ok"), 2));
    xConn->close();
    EXPECT_EQ(client.readLine(), "ok");
}

// An accepted connection also moves bytes by address through its tunnel (pieces of memory in one
// gathered write too), as read and write do.
TEST_F(ConnectionAcceptorTest, AnAcceptedConnectionMovesBytesByAddress)
{
    ::setenv("QUOR_PIPE_DIR", m_sDir.c_str(), 1);
    auto [listening, error] = acceptInBackground(u"pipe,name=office1");
    ASSERT_TRUE(error.isEmpty()) << error;
    quortest::PeerProcess client;
    runClient(client, path("office1"), "", "by address");
    orv::Reference<connection::XConnection> xConn = m_pending.get();
    ASSERT_TRUE(xConn.is());
    // A plain pointer that owns nothing, so xConn must stay referenced as long as pDirect is used,
    // even after close().
    cppo::DirectStream* pDirect = cppo::DirectStream::of(xConn);
    ASSERT_NE(nullptr, pDirect);
    char aBuffer[32] = {};
    EXPECT_THROW(pDirect->readDirect(reinterpret_cast<sal_Int8*>(aBuffer), -1), io::IOException);
    EXPECT_EQ(10, pDirect->readDirect(reinterpret_cast<sal_Int8*>(aBuffer), sizeof aBuffer));
    EXPECT_EQ("by address", std::string(aBuffer, 10));
    pDirect->writeDirect(reinterpret_cast<const sal_Int8*>("ba"), 2);
    // The empty piece in the middle must add nothing and must not end the write. With "ba" from
    // before, the client receives "ba" + "c" + "k, gathered", that is "back, gathered".
    const oslPiece aPieces[] = {{"c", 1}, {"", 0}, {"k, gathered", 11}};
    pDirect->writeDirectGathered(aPieces, 3);
    xConn->close();
    EXPECT_EQ(client.readLine(), "back, gathered");
    // After close() the object still exists through xConn, but each of the three direct calls has
    // to raise.
    EXPECT_THROW(pDirect->readDirect(reinterpret_cast<sal_Int8*>(aBuffer), 1), io::IOException);
    EXPECT_THROW(pDirect->writeDirect(reinterpret_cast<const sal_Int8*>(aBuffer), 1),
                 io::IOException);
    EXPECT_THROW(pDirect->writeDirectGathered(aPieces, 1), io::IOException);
}
