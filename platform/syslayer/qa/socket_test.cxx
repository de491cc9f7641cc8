// TCP sockets against Python's socket module as the peer in another process.

#include "peerprocess.hxx"

#include <osl/socket.hxx>

#include <gtest/gtest.h>

#include <cerrno>
#include <future>
#include <thread>
#include <vector>

using osl::Socket;
using osl::SocketAddr;
using rtl::OUString;

namespace
{

// Listens on (host, 0), prints its port and then the peer's port, echoes until the end of the
// stream and closes.
constexpr char ECHO_SERVER[] = R"(
import socket, sys
family = socket.AF_INET6 if ':' in sys.argv[1] else socket.AF_INET
s = socket.socket(family, socket.SOCK_STREAM)
s.bind((sys.argv[1], 0))
s.listen(1)
print(s.getsockname()[1], flush=True)
c, peer = s.accept()
print(peer[1], flush=True)
while True:
    d = c.recv(65536)
    if not d:
        break
    c.sendall(d)
c.close()
)";

// Accepts one peer and resets the connection once told to on its standard input.
constexpr char RESETTING_SERVER[] = R"(
import socket, struct, sys
s = socket.socket()
s.bind(('127.0.0.1', 0))
s.listen(1)
print(s.getsockname()[1], flush=True)
c, peer = s.accept()
sys.stdin.readline()
c.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack('ii', 1, 0))
c.close()
print('closed', flush=True)
)";

// Connects to (host, port) given as arguments, sends its third argument and prints what comes
// back before the end of the stream.
constexpr char CLIENT[] = R"(
import socket, sys
c = socket.create_connection((sys.argv[1], int(sys.argv[2])))
print(c.getsockname()[1], flush=True)
c.sendall(sys.argv[3].encode())
c.shutdown(socket.SHUT_WR)
data = b''
while True:
    d = c.recv(65536)
    if not d:
        break
    data += d
print(data.decode(), flush=True)
)";

class SocketTest : public ::testing::Test
{
protected:
    void startPython(const char* pScript, std::vector<std::string> args = {})
    {
        args.insert(args.begin(), {quortest::PYTHON3, "-c", pScript});
        ASSERT_TRUE(m_peer.start(args))
            << m_peer.error() << ": the peer needs Debian's python3 (apt-get install python3)";
    }
    sal_Int32 readPort()
    {
        std::string line = m_peer.readLine();
        EXPECT_FALSE(line.empty()) << "the peer printed no port";
        return line.empty() ? 0 : std::stoi(line);
    }
    // A socket connected to the peer's port on the numeric host.
    Socket connectTo(const OUString& rHost, sal_Int32 nPort)
    {
        SocketAddr addr = SocketAddr::numeric(rHost, nPort);
        EXPECT_TRUE(addr.is());
        Socket s(addr.getFamily());
        EXPECT_EQ(s.connect(addr), osl_Socket_Ok) << s.getErrorText();
        return s;
    }

    quortest::PeerProcess m_peer;
};

std::string readString(Socket& rSocket, sal_Int32 nBytes)
{
    std::string s(std::size_t(nBytes), '\0');
    sal_Int32 n = rSocket.read(s.data(), nBytes);
    s.resize(std::size_t(n < 0 ? 0 : n));
    return s;
}

} // namespace

TEST(SocketAddr, NumericHostsAndPorts)
{
    struct Case
    {
        const char16_t* host;
        sal_Int32 port;
        bool valid;
        oslAddrFamily family;
        const char16_t* numeric;
    };
    // clang-format off
    const Case cases[] = {
        {u"127.0.0.1",  2002,  true,  osl_Socket_FamilyInet,  u"127.0.0.1"},
        {u"10.1.2.3",   0,     true,  osl_Socket_FamilyInet,  u"10.1.2.3"},
        {u"::1",        65535, true,  osl_Socket_FamilyInet6, u"::1"},
        {u"[::1]",      80,    true,  osl_Socket_FamilyInet6, u"::1"},
        {u"localhost",  80,    false, osl_Socket_FamilyInet,  u""},
        {u"256.1.1.1",  80,    false, osl_Socket_FamilyInet,  u""},
        {u"",           80,    false, osl_Socket_FamilyInet,  u""},
        {u"127.0.0.1",  65536, false, osl_Socket_FamilyInet,  u""},
        {u"127.0.0.1",  -1,    false, osl_Socket_FamilyInet,  u""},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SocketAddr addr = SocketAddr::numeric(c.host, c.port);
        ASSERT_EQ(addr.is(), c.valid) << OUString(c.host) << " " << c.port;
        if (!c.valid)
            continue;
        EXPECT_EQ(addr.getFamily(), c.family) << OUString(c.host);
        EXPECT_EQ(addr.getPort(), c.port);
        EXPECT_EQ(addr.getNumericHost(), OUString(c.numeric));
        EXPECT_TRUE(SocketAddr(addr) == addr);
    }
}

TEST(SocketAddr, ResolvesNamesPreferringIPv4)
{
    sal_Int32 err = -1;
    SocketAddr local = SocketAddr::resolve(u"localhost", 2002, &err);
    ASSERT_TRUE(local.is());
    EXPECT_EQ(err, 0);
    EXPECT_EQ(local.getFamily(), osl_Socket_FamilyInet);
    EXPECT_EQ(local.getNumericHost(), OUString(u"127.0.0.1"));
    EXPECT_EQ(local.getPort(), 2002);
    // Reverse lookup, as the system's resolver answers.
    EXPECT_EQ(SocketAddr::numeric(u"127.0.0.1", 1).getHostname(), OUString(u"localhost"));
    // An address without a name gives its numeric form.
    EXPECT_EQ(SocketAddr::numeric(u"::1", 1).getHostname(), OUString(u"::1"));

    SocketAddr none = SocketAddr::resolve(u"no-such-host.invalid", 1, &err);
    EXPECT_FALSE(none.is());
    EXPECT_LT(err, 0) << "a resolver code";
    EXPECT_FALSE(Socket::getErrorText(err).isEmpty());
    EXPECT_EQ(Socket::getErrorText(ECONNREFUSED), OUString(u"Connection refused"));
    EXPECT_EQ(Socket::getErrorText(0), OUString(u"no error"));
}

TEST_F(SocketTest, ConnectsWritesReadsAndKnowsBothEnds)
{
    startPython(ECHO_SERVER, {"127.0.0.1"});
    sal_Int32 port = readPort();
    Socket s = connectTo(u"127.0.0.1", port);
    sal_Int32 peerSeenPort = readPort();

    EXPECT_EQ(s.write("hello", 5), 5);
    EXPECT_EQ(readString(s, 5), "hello");
    EXPECT_EQ(s.getError(), 0);

    SocketAddr local = s.getLocalAddr();
    SocketAddr peer = s.getPeerAddr();
    EXPECT_EQ(peer.getPort(), port);
    EXPECT_EQ(local.getPort(), peerSeenPort);
    EXPECT_EQ(peer.getHostname(), OUString(u"localhost"));
    EXPECT_EQ(local.getNumericHost(), OUString(u"127.0.0.1"));

    // Our end of the stream makes the peer close; the read then comes back short without error.
    ASSERT_TRUE(s.shutdown(osl_Socket_DirWrite));
    char buffer[8];
    EXPECT_EQ(s.read(buffer, sizeof buffer), 0);
    EXPECT_EQ(s.getError(), 0);
    EXPECT_EQ(m_peer.wait(), 0);
}

TEST_F(SocketTest, ConnectsOverIPv6)
{
    startPython(ECHO_SERVER, {"::1"});
    sal_Int32 port = readPort();
    Socket s = connectTo(u"::1", port);
    EXPECT_EQ(s.getPeerAddr().getFamily(), osl_Socket_FamilyInet6);
    EXPECT_EQ(s.write("six", 3), 3);
    EXPECT_EQ(readString(s, 3), "six");
    // An IPv4 socket cannot reach an IPv6 address.
    Socket four(osl_Socket_FamilyInet);
    EXPECT_EQ(four.connect(SocketAddr::numeric(u"::1", port)), osl_Socket_Error);
    EXPECT_EQ(four.getError(), EAFNOSUPPORT);
}

TEST_F(SocketTest, ReadAndWriteMoveWholeBuffers)
{
    startPython(ECHO_SERVER, {"127.0.0.1"});
    Socket s = connectTo(u"127.0.0.1", readPort());
    std::vector<char> sent(1 << 20);
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = char(i % 251);
    // The peer echoes while we still write, so both directions must flow at once.
    auto writer = std::async(std::launch::async,
                             [&] { return s.write(sent.data(), sal_Int32(sent.size())); });
    std::vector<char> received(sent.size());
    EXPECT_EQ(s.read(received.data(), sal_Int32(received.size())), sal_Int32(sent.size()));
    EXPECT_EQ(writer.get(), sal_Int32(sent.size()));
    EXPECT_TRUE(received == sent);
}

TEST_F(SocketTest, ReadsOfMixedSizesGetTheStreamInOrder)
{
    // Small reads take what has arrived and keep the rest for the next; large ones go straight
    // to their place. However the two alternate, no byte is lost, doubled or reordered.
    startPython(ECHO_SERVER, {"127.0.0.1"});
    Socket s = connectTo(u"127.0.0.1", readPort());
    std::vector<char> sent(100000);
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = char((i * 7) % 253);
    // The peer echoes while we still write, so both directions must flow at once.
    auto writer = std::async(std::launch::async,
                             [&]
                             {
                                 sal_Int32 n = s.write(sent.data(), sal_Int32(sent.size()));
                                 s.shutdown(osl_Socket_DirWrite);
                                 return n;
                             });
    std::vector<char> received;
    const sal_Int32 aSizes[] = {4, 1, 300, 20000, 7, 16383, 16384, 16385, 2, 30000};
    for (std::size_t i = 0; received.size() < sent.size(); ++i)
    {
        sal_Int32 n = std::min<sal_Int32>(aSizes[i % std::size(aSizes)],
                                          sal_Int32(sent.size() - received.size()));
        std::vector<char> part(std::size_t(n), '\0');
        ASSERT_EQ(s.read(part.data(), n), n) << "read " << i;
        received.insert(received.end(), part.begin(), part.end());
    }
    EXPECT_EQ(writer.get(), sal_Int32(sent.size()));
    EXPECT_TRUE(received == sent);
    char c;
    EXPECT_EQ(s.read(&c, 1), 0);
    EXPECT_EQ(s.getError(), 0);
    EXPECT_EQ(m_peer.wait(), 0);
}

// A gathered write sends its pieces in order as one stream: pieces of every size (none, one byte,
// more than one send takes, more pieces than one call of the system gathers), and a part of a
// piece left over by a short send goes first in the next.
TEST_F(SocketTest, AGatheredWriteSendsItsPiecesInOrder)
{
    startPython(ECHO_SERVER, {"127.0.0.1"});
    Socket s = connectTo(u"127.0.0.1", readPort());
    std::vector<std::vector<char>> aPieces;
    const std::size_t aSizes[] = {0, 1, 5, 3000, 0, 1 << 20, 7, 65536, 2};
    for (int nRound = 0; nRound < 20; ++nRound)
        for (std::size_t nSize : aSizes)
        {
            std::vector<char> aPiece(nSize);
            for (std::size_t i = 0; i < nSize; ++i)
                aPiece[i] = char((i * 13 + aPieces.size()) % 251);
            aPieces.push_back(std::move(aPiece));
        }
    std::vector<oslPiece> aGathered;
    std::vector<char> sent;
    for (const auto& r : aPieces)
    {
        aGathered.push_back({r.data(), sal_Int32(r.size())});
        sent.insert(sent.end(), r.begin(), r.end());
    }
    // The peer echoes while we still write, so both directions must flow at once.
    auto writer =
        std::async(std::launch::async,
                   [&] { return s.writeGathered(aGathered.data(), sal_Int32(aGathered.size())); });
    std::vector<char> received(sent.size());
    EXPECT_EQ(s.read(received.data(), sal_Int32(received.size())), sal_Int32(sent.size()));
    EXPECT_EQ(writer.get(), sal_Int64(sent.size()));
    EXPECT_TRUE(received == sent);
    EXPECT_EQ(s.writeGathered(nullptr, 0), 0);
    EXPECT_EQ(s.getError(), 0);
}

TEST_F(SocketTest, AcceptsAPeerAndSeesItsPort)
{
    Socket server(osl_Socket_FamilyInet);
    ASSERT_TRUE(server.bind(SocketAddr::numeric(u"127.0.0.1", 0))) << server.getErrorText();
    ASSERT_TRUE(server.listen());
    sal_Int32 port = server.getLocalAddr().getPort();
    ASSERT_GT(port, 0) << "the system chose a port";

    startPython(CLIENT, {"127.0.0.1", std::to_string(port), "ping"});
    Socket connection;
    ASSERT_EQ(server.accept(connection), osl_Socket_Ok) << server.getErrorText();
    EXPECT_EQ(connection.getPeerAddr().getPort(), readPort());
    EXPECT_EQ(connection.getLocalAddr().getPort(), port);
    EXPECT_EQ(readString(connection, 100), "ping"); // short: the client shut its side down
    EXPECT_EQ(connection.getError(), 0);
    EXPECT_EQ(connection.write("pong", 4), 4);
    connection.close();
    EXPECT_EQ(m_peer.readLine(), "pong");
    EXPECT_EQ(m_peer.wait(), 0);
}

TEST_F(SocketTest, WritingToAResetPeerFailsWithoutASignal)
{
    startPython(RESETTING_SERVER);
    Socket s = connectTo(u"127.0.0.1", readPort());
    m_peer.writeLine("reset");
    ASSERT_EQ(m_peer.readLine(), "closed");
    const std::vector<char> block(65536, 'x');
    sal_Int32 written = sal_Int32(block.size());
    for (int i = 0; i < 1000 && written == sal_Int32(block.size()); ++i)
        written = s.write(block.data(), sal_Int32(block.size()));
    EXPECT_LT(written, sal_Int32(block.size()));
    EXPECT_TRUE(s.getError() == EPIPE || s.getError() == ECONNRESET) << s.getErrorText();
}

TEST(Socket, RefusedConnectAndTimedAcceptReportTheirErrors)
{
    // A port that was just free and nobody listens on.
    Socket probe(osl_Socket_FamilyInet);
    ASSERT_TRUE(probe.bind(SocketAddr::numeric(u"127.0.0.1", 0)));
    sal_Int32 port = probe.getLocalAddr().getPort();

    Socket s(osl_Socket_FamilyInet);
    EXPECT_EQ(s.connect(SocketAddr::numeric(u"127.0.0.1", port)), osl_Socket_Error);
    EXPECT_EQ(s.getError(), ECONNREFUSED);
    EXPECT_EQ(s.getErrorText(), OUString(u"Connection refused"));

    Socket noAddress(osl_Socket_FamilyInet);
    EXPECT_EQ(noAddress.connect(SocketAddr()), osl_Socket_Error);
    EXPECT_NE(noAddress.getError(), 0);

    ASSERT_TRUE(probe.listen());
    const TimeValue shortWait{0, 50000000};
    Socket connection;
    EXPECT_EQ(probe.accept(connection, &shortWait), osl_Socket_TimedOut);
    EXPECT_FALSE(connection.is());
    EXPECT_EQ(probe.getError(), ETIMEDOUT);

    // A time-out on connect is only an upper bound.
    Socket client(osl_Socket_FamilyInet);
    const TimeValue generous{30, 0};
    EXPECT_EQ(client.connect(SocketAddr::numeric(u"127.0.0.1", port), &generous), osl_Socket_Ok);
    EXPECT_EQ(probe.accept(connection, &generous), osl_Socket_Ok);
}

TEST(Socket, CloseEndsAWaitingAcceptFromAnotherThread)
{
    Socket server(osl_Socket_FamilyInet);
    ASSERT_TRUE(server.bind(SocketAddr::numeric(u"127.0.0.1", 0)));
    ASSERT_TRUE(server.listen());
    std::thread closer([&] { server.close(); });
    Socket connection;
    // Whether the close came before or during the wait, the accept ends the same way.
    EXPECT_EQ(server.accept(connection), osl_Socket_Interrupted);
    closer.join();
    EXPECT_EQ(server.accept(connection), osl_Socket_Interrupted);
    char c;
    EXPECT_EQ(server.read(&c, 1), 0);
    EXPECT_EQ(server.getError(), ECANCELED);
}

TEST(Socket, OptionsAreSetAndRead)
{
    Socket s(osl_Socket_FamilyInet);
    ASSERT_TRUE(s.is());
    EXPECT_EQ(s.getOption(osl_Socket_OptionTcpNoDelay), 0);
    ASSERT_TRUE(s.setOption(osl_Socket_OptionTcpNoDelay, 1));
    EXPECT_NE(s.getOption(osl_Socket_OptionTcpNoDelay), 0);
    ASSERT_TRUE(s.setOption(osl_Socket_OptionTcpNoDelay, 0));
    EXPECT_EQ(s.getOption(osl_Socket_OptionTcpNoDelay), 0);
    ASSERT_TRUE(s.setOption(osl_Socket_OptionKeepAlive, 1));
    EXPECT_NE(s.getOption(osl_Socket_OptionKeepAlive), 0);
    EXPECT_EQ(s.getOption(osl_Socket_OptionRecvTimeout), 0);
    ASSERT_TRUE(s.setOption(osl_Socket_OptionRecvTimeout, 30000));
    EXPECT_EQ(s.getOption(osl_Socket_OptionRecvTimeout), 30000);
    EXPECT_FALSE(s.setOption(osl_Socket_OptionRecvTimeout, -1));
}

TEST_F(SocketTest, ReceiveTimeoutEndsAReadFromASilentPeer)
{
    Socket server(osl_Socket_FamilyInet);
    ASSERT_TRUE(server.bind(SocketAddr::numeric(u"127.0.0.1", 0)));
    ASSERT_TRUE(server.listen());
    Socket client(osl_Socket_FamilyInet);
    ASSERT_EQ(client.connect(SocketAddr::numeric(u"127.0.0.1", server.getLocalAddr().getPort())),
              osl_Socket_Ok);
    Socket connection;
    ASSERT_EQ(server.accept(connection), osl_Socket_Ok);
    ASSERT_TRUE(connection.setOption(osl_Socket_OptionRecvTimeout, 20));
    char a[4];
    // Nothing is ever sent: the read gives up instead of waiting forever.
    EXPECT_EQ(connection.read(a, 4), 0);
    EXPECT_EQ(connection.getError(), EAGAIN);
}

TEST(Socket, EachThreadSeesTheErrorOfItsOwnLastCall)
{
    Socket s(osl_Socket_FamilyInet);
    std::promise<void> failed, succeeded;
    std::thread other(
        [&]
        {
            EXPECT_EQ(s.connect(SocketAddr()), osl_Socket_Error);
            failed.set_value();
            succeeded.get_future().wait();
            // The main thread's later success does not hide this thread's failure.
            EXPECT_EQ(s.getError(), EDESTADDRREQ);
        });
    failed.get_future().wait();
    ASSERT_TRUE(s.setOption(osl_Socket_OptionKeepAlive, 1));
    EXPECT_EQ(s.getError(), 0);
    succeeded.set_value();
    other.join();
    // A thread that never used the socket sees its most recent call.
    std::thread([&] { EXPECT_EQ(s.getError(), 0); }).join();
}
