// Remote calls between two processes over loopback TCP against a plain socket exchange of the
// same bytes; see README.md.
#include "testservice.hxx"

#include <com/tav/quor/bridge/XBridge.hxx>
#include <com/tav/quor/bridge/XBridgeFactory.hxx>
#include <com/tav/quor/bridge/XInstanceProvider.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/io/IOException.hxx>
#include <cppo/directstream.hxx>
#include <cppo/implbase.hxx>
#include <office/bootstrap.hxx>
#include <osl/socket.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts itself again as a server, connects to it over loopback TCP and times calls to a test
// service through a bridge. The client's connection counts the bytes that pass, and the first two
// parts then have another child exchange messages of the same sizes over bare sockets for
// comparison. The third part calls from many threads and checks that replies are not mixed up. A
// child tells its port as the first line of its standard output, so a server mode must print
// nothing before it. Servers end when their client goes, so the client lets go first and waits for
// them afterwards.
extern char** environ;

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;
namespace connection = com::tav::quor::connection;
namespace test = com::tav::quor::vrptest;
using Clock = std::chrono::steady_clock;

namespace
{
constexpr int ROUND_TRIPS = 20000;
// 16777216 bytes, well within sal_Int32, the type of a sequence's length.
constexpr sal_Int32 BULK_BYTES = 16 * 1024 * 1024;
constexpr int BULK_CALLS = 10;
constexpr int THREADS = 16;
constexpr int CALLS_PER_THREAD = 10000;

[[noreturn]] void die(const char* pWhat)
{
    std::fprintf(stderr, "remote_bench: %s: %s\n", pWhat, std::strerror(errno));
    std::exit(1);
}

// Without this option small packets may be held back until earlier ones are acknowledged, which
// would swamp the round trip times. SocketConnection sets the same option, so both sides of the
// comparison run under equal terms.
void noDelay(int fd)
{
    int n = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &n, sizeof n);
}

// Listens on a loopback port, prints it, and answers the first connection.
int acceptOne()
{
    int nListen = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which has the system choose a free one; getsockname then tells which.
    sockaddr_in aAddr{};
    aAddr.sin_family = AF_INET;
    aAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLen = sizeof aAddr;
    if (::bind(nListen, reinterpret_cast<sockaddr*>(&aAddr), sizeof aAddr) != 0 ||
        ::listen(nListen, 1) != 0 ||
        ::getsockname(nListen, reinterpret_cast<sockaddr*>(&aAddr), &nLen) != 0)
        die("listen");
    // Printed only once the socket listens, since the parent connects as soon as it has read the
    // number. Standard output is a pipe here and so is buffered in blocks: without the flush the
    // parent would wait for the port while this process waits in accept.
    std::printf("%d\n", ntohs(aAddr.sin_port));
    std::fflush(stdout);
    int fd = ::accept(nListen, nullptr, nullptr);
    ::close(nListen);
    noDelay(fd);
    return fd;
}

int connectTo(int nPort)
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in aAddr{};
    aAddr.sin_family = AF_INET;
    aAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    aAddr.sin_port = htons(static_cast<uint16_t>(nPort));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&aAddr), sizeof aAddr) != 0)
        die("connect");
    noDelay(fd);
    return fd;
}

// TCP keeps no message bounds, so 100 bytes may come as 60 and then 40; the loop goes on until all
// n are there. False means an error or that the peer closed.
bool readAll(int fd, char* p, std::size_t n)
{
    while (n > 0)
    {
        ssize_t r = ::recv(fd, p, n, 0);
        if (r <= 0)
            return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

bool writeAll(int fd, const char* p, std::size_t n)
{
    while (n > 0)
    {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE would end the process.
        ssize_t r = ::send(fd, p, n, MSG_NOSIGNAL);
        if (r <= 0)
            return false;
        p += r;
        n -= static_cast<std::size_t>(r);
    }
    return true;
}

// The far side of the plain exchange: reads nIn bytes, writes nOut bytes, until the end.
int servePlain(std::size_t nIn, std::size_t nOut)
{
    int fd = acceptOne();
    // The reply is filled in before the first request comes, so the loop does nothing but move
    // bytes.
    std::vector<char> aIn(nIn), aOut(nOut, 'r');
    // Runs until the client closes its socket, when readAll gets no more bytes. Reading the whole
    // request before answering matches the order in plainRoundTrips.
    while (readAll(fd, aIn.data(), nIn) && writeAll(fd, aOut.data(), nOut))
    {
    }
    return 0;
}

class Provider : public cppo::WeakImplHelper<bridge::XInstanceProvider>
{
public:
    // The name is not looked at: each call makes a new service.
    orv::Reference<orv::XInterface> getInstance(const rtl::OUString&) override
    {
        return orv::Reference<orv::XInterface>(
            static_cast<cppo::OWeakObject*>(new vrptest::TestService));
    }
};

// Lets serveBridge sleep until the bridge is disposed of. The flag keeps the news, so wait()
// returns at once if disposing() came before it.
class Ended : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    void disposing(const lang::EventObject&) override
    {
        std::lock_guard aGuard(m_aMutex);
        m_bEnded = true;
        m_aCond.notify_all();
    }
    void wait()
    {
        std::unique_lock aGuard(m_aMutex);
        // The condition is checked under the lock and again after each wakeup, so neither an early
        // notification nor a spurious wakeup does harm.
        m_aCond.wait(aGuard, [this] { return m_bEnded; });
    }

private:
    std::mutex m_aMutex;
    std::condition_variable m_aCond;
    bool m_bEnded = false;
};

// The bridge's connection as the office's socket connector makes it: the system layer's socket,
// whose small reads take what has arrived, so a message's length and body come in one call; it
// reads into and writes from the bridge's memory directly, as the connector's does.
class SocketConnection : public cppo::WeakImplHelper<connection::XConnection, lang::XOrvTunnel>,
                         public cppo::DirectStream
{
public:
    explicit SocketConnection(osl::Socket aSocket)
        : cppo::DirectStream(static_cast<connection::XConnection*>(this)),
          m_aSocket(std::move(aSocket))
    {
        if (!m_aSocket.setOption(osl_Socket_OptionTcpNoDelay, 1))
            die("no-delay");
    }
    sal_Int32 read(orv::Sequence<sal_Int8>& rBytes, sal_Int32 nBytes) override
    {
        // A buffer that already has the right length is used again without reallocation.
        if (rBytes.getLength() != nBytes)
            rBytes.realloc(nBytes);
        return readDirect(rBytes.getArray(), nBytes);
    }
    void write(const orv::Sequence<sal_Int8>& rData) override
    {
        writeDirect(rData.getConstArray(), rData.getLength());
    }
    sal_Int32 readDirect(sal_Int8* pDest, sal_Int32 nBytes) override
    {
        // An error comes back negative from the socket and is turned into 0, so the caller sees it
        // as the end of the stream.
        return std::max<sal_Int32>(0, m_aSocket.read(pDest, nBytes));
    }
    void writeDirect(const sal_Int8* pSource, sal_Int32 nBytes) override
    {
        // A short write counts as failure: after part of a message the peer could no longer tell
        // where the next one starts.
        if (m_aSocket.write(pSource, nBytes) != nBytes)
            throw com::tav::quor::io::IOException(rtl::OUString(u"write failed"),
                                                  static_cast<cppo::OWeakObject*>(this));
    }
    void writeDirectGathered(const oslPiece* pPieces, sal_Int32 nPieces) override
    {
        // The pieces go out as one write, so the result is held against the sum of their sizes.
        if (m_aSocket.writeGathered(pPieces, nPieces) != totalSize(pPieces, nPieces))
            throw com::tav::quor::io::IOException(rtl::OUString(u"write failed"),
                                                  static_cast<cppo::OWeakObject*>(this));
    }
    // Gives a caller that knows only the XConnection a way to the DirectStream behind it, and so
    // to reads and writes without a sequence in between.
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        return cppo::getSomethingImpl<cppo::DirectStream>(rId, this);
    }
    void flush() override {}
    void close() override
    {
        // The exchange lets only the first close() through, even when two threads call at once.
        // Shutting down wakes a thread blocked in a read, while the socket object itself stays
        // until the connection is destroyed.
        if (!m_bClosed.exchange(true))
            m_aSocket.shutdown();
    }
    rtl::OUString getDescription() override { return rtl::OUString(u"bench"); }

private:
    osl::Socket m_aSocket;
    std::atomic<bool> m_bClosed{false};
};

// Listens on a loopback port, tells it on standard output and takes one connection.
osl::Socket acceptConnection()
{
    osl::Socket aListen(osl_Socket_FamilyInet);
    // Port 0 again leaves the choice to the system; getLocalAddr gives the port that was taken.
    if (!aListen.bind(osl::SocketAddr::numeric(rtl::OUString(u"127.0.0.1"), 0)) ||
        !aListen.listen(1))
        die("listen");
    std::printf("%d\n", static_cast<int>(aListen.getLocalAddr().getPort()));
    std::fflush(stdout);
    osl::Socket aConnection;
    if (aListen.accept(aConnection) != osl_Socket_Ok)
        die("accept");
    return aConnection;
}

osl::Socket connectSocket(int nPort)
{
    osl::Socket aSocket(osl_Socket_FamilyInet);
    if (aSocket.connect(osl::SocketAddr::numeric(rtl::OUString(u"127.0.0.1"), nPort)) !=
        osl_Socket_Ok)
        die("connect");
    return aSocket;
}

orv::Reference<orv::XComponentContext> officeContext()
{
    office::OfficeSetup aSetup;
    // Both processes need these components, as each creates a BridgeFactory by name from its own
    // context.
    aSetup.components = {rtl::OUString(u"libwirebridge.so"), rtl::OUString(u"libbridgefac.so")};
    return office::createOfficeContext(aSetup);
}

// Used by the server only. The client calls the factory itself, because it has to keep hold of its
// CountingConnection to read the counters.
orv::Reference<bridge::XBridge>
makeBridge(const orv::Reference<orv::XComponentContext>& xContext, osl::Socket aSocket,
           const orv::Reference<bridge::XInstanceProvider>& xProvider)
{
    orv::Reference<bridge::XBridgeFactory> xFactory(
        xContext->getServiceManager()->createInstanceWithContext(
            rtl::OUString(u"com.tav.quor.bridge.BridgeFactory"), xContext),
        orv::QUERY);
    return xFactory->makeBridge(rtl::OUString(), rtl::OUString(u"vrp"),
                                new SocketConnection(std::move(aSocket)), xProvider);
}

int serveBridge()
{
    // This returns only when the client has connected, so the context is built after that. What
    // the client sends in the meantime waits in the socket until the bridge reads it.
    osl::Socket aSocket = acceptConnection();
    orv::Reference<orv::XComponentContext> xContext = officeContext();
    rtl::Reference<Ended> pEnded = new Ended;
    {
        // This reference ends with the block, so the server does not keep the bridge alive itself
        // while it waits for the listener.
        orv::Reference<bridge::XBridge> xBridge =
            makeBridge(xContext, std::move(aSocket), new Provider);
        orv::Reference<lang::XComponent>(xBridge, orv::QUERY)->addEventListener(pEnded.get());
    }
    pEnded->wait();
    return 0;
}

// This program again, in a server mode; answers its pid and the port it listens on.
pid_t spawnSelf(std::vector<std::string> aArgs, int& rPort)
{
    char aSelf[4096];
    // readlink writes no terminating zero, so one byte is kept free for the one set below.
    ssize_t n = ::readlink("/proc/self/exe", aSelf, sizeof aSelf - 1);
    if (n <= 0)
        die("readlink");
    aSelf[n] = 0;
    int aOut[2];
    if (::pipe(aOut) != 0)
        die("pipe");
    // The array points into aSelf and the strings of aArgs, which is a copy that lives until the
    // child is spawned. The list must end with a null pointer.
    std::vector<char*> aArgv{aSelf};
    for (std::string& s : aArgs)
        aArgv.push_back(s.data());
    aArgv.push_back(nullptr);
    posix_spawn_file_actions_t aActions;
    posix_spawn_file_actions_init(&aActions);
    // The child's standard output becomes the write end of the pipe, which is how its port number
    // gets here.
    posix_spawn_file_actions_adddup2(&aActions, aOut[1], 1);
    posix_spawn_file_actions_addclose(&aActions, aOut[0]);
    pid_t nPid = -1;
    if (posix_spawn(&nPid, aSelf, &aActions, nullptr, aArgv.data(), environ) != 0)
        die("spawn");
    posix_spawn_file_actions_destroy(&aActions);
    ::close(aOut[1]);
    std::string aLine;
    char c;
    // The parent's own write end is closed by now, so a child that dies early ends this loop
    // instead of blocking it. Reading stops at the newline and the pipe is then closed, so a
    // server mode must print nothing after its port either.
    while (::read(aOut[0], &c, 1) == 1 && c != '\n')
        aLine += c;
    ::close(aOut[0]);
    // "40123" gives 40123; an empty line, from a child that ended without printing, gives 0 and is
    // reported as a failed start.
    rPort = std::atoi(aLine.c_str());
    if (rPort <= 0)
        die("server did not start");
    return nPid;
}

// Counts the bytes a connection moves, to give the plain exchange the same sizes.
class CountingConnection : public SocketConnection
{
public:
    using SocketConnection::SocketConnection;
    // Adds what really arrived, which can be less than n. The inherited read() and write() go
    // through the virtual direct calls, so their bytes are counted here too, and once.
    sal_Int32 readDirect(sal_Int8* pDest, sal_Int32 n) override
    {
        sal_Int32 nRead = SocketConnection::readDirect(pDest, n);
        m_nRead += nRead;
        return nRead;
    }
    void writeDirect(const sal_Int8* pSource, sal_Int32 n) override
    {
        // Counted after the call, so a write that throws adds nothing.
        SocketConnection::writeDirect(pSource, n);
        m_nWritten += n;
    }
    // Needs its own count, since the inherited gathered write goes straight to the socket and not
    // through writeDirect.
    void writeDirectGathered(const oslPiece* pPieces, sal_Int32 nPieces) override
    {
        SocketConnection::writeDirectGathered(pPieces, nPieces);
        m_nWritten += totalSize(pPieces, nPieces);
    }
    // Atomic because the measuring thread reads them while other threads may be moving bytes.
    std::atomic<long long> m_nRead{0}, m_nWritten{0};
};

// Answers the seconds for nCount exchanges. Starting the server and connecting happen before the
// clock starts.
double plainRoundTrips(std::size_t nRequest, std::size_t nReply, int nCount)
{
    int nPort = 0;
    pid_t nPid = spawnSelf({"--plain", std::to_string(nRequest), std::to_string(nReply)}, nPort);
    int fd = connectTo(nPort);
    std::vector<char> aReq(nRequest, 'q'), aRep(nReply);
    auto aStart = Clock::now();
    // Request and reply strictly take turns. As each side reads a whole message before it writes,
    // large messages cannot leave both ends stuck in a send.
    for (int i = 0; i < nCount; ++i)
        if (!writeAll(fd, aReq.data(), nRequest) || !readAll(fd, aRep.data(), nReply))
            die("plain exchange");
    // The time is taken first. Closing the socket then ends the server's loop, so it has to come
    // before waitpid, which would otherwise wait forever.
    double f = std::chrono::duration<double>(Clock::now() - aStart).count();
    ::close(fd);
    ::waitpid(nPid, nullptr, 0);
    return f;
}
// 1. Round trip of a small call against the same bytes as a plain exchange.
void roundTrips(CountingConnection& rConnection, const orv::Reference<test::XTestService>& xService,
                int& rFailed)
{
    // The counters already hold the traffic of the warm-up and of earlier parts, so only the
    // growth from here on is used.
    long long nRead0 = rConnection.m_nRead, nWritten0 = rConnection.m_nWritten;
    auto aStart = Clock::now();
    // The expected sum changes with every call, so a reply that belongs to another call is
    // noticed.
    for (int i = 0; i < ROUND_TRIPS; ++i)
        if (xService->add(i, 1) != i + 1)
            ++rFailed;
    double fOurs = std::chrono::duration<double>(Clock::now() - aStart).count();
    // Average bytes per call, rounded down: 1290000 bytes over 20000 calls make 64.
    std::size_t nRequest = std::size_t((rConnection.m_nWritten - nWritten0) / ROUND_TRIPS);
    std::size_t nReply = std::size_t((rConnection.m_nRead - nRead0) / ROUND_TRIPS);
    double fPlain = plainRoundTrips(nRequest, nReply, ROUND_TRIPS);
    std::printf("round trip of add(hyper, hyper): %zu request + %zu reply bytes\n", nRequest,
                nReply);
    // Seconds for all calls become microseconds for one: 0.5 s over 20000 calls is 25 us. A ratio
    // below 1 means the bridge was faster than the plain socket.
    std::printf("  vrp %.1f us, plain socket %.1f us, ratio %.2f (target <= 1.0)\n",
                fOurs / ROUND_TRIPS * 1e6, fPlain / ROUND_TRIPS * 1e6, fOurs / fPlain);
}

// 2. A 16 MB byte sequence there and back against the same bytes on a plain socket.
void echoes(CountingConnection& rConnection, const orv::Reference<test::XTestService>& xService,
            int& rFailed)
{
    orv::Sequence<sal_Int8> aBytes(BULK_BYTES);
    std::memset(aBytes.getArray(), 7, BULK_BYTES);
    long long nRead0 = rConnection.m_nRead, nWritten0 = rConnection.m_nWritten;
    auto aStart = Clock::now();
    // Only the length of each reply is checked; comparing 16 MB of content would add to the
    // measured time.
    for (int i = 0; i < BULK_CALLS; ++i)
        if (xService->echoBytes(aBytes).getLength() != BULK_BYTES)
            ++rFailed;
    double fOurs = std::chrono::duration<double>(Clock::now() - aStart).count();
    std::size_t nRequest = std::size_t((rConnection.m_nWritten - nWritten0) / BULK_CALLS);
    std::size_t nReply = std::size_t((rConnection.m_nRead - nRead0) / BULK_CALLS);
    double fPlain = plainRoundTrips(nRequest, nReply, BULK_CALLS);
    // Counts both directions: about 32 MB per call and 320 MB for ten, so half a second would be
    // 640 MB/s.
    double fMB = double(nRequest + nReply) * BULK_CALLS / (1024.0 * 1024.0);
    std::printf("echoBytes of 16 MB: vrp %.0f MB/s, plain socket %.0f MB/s, time ratio %.2f "
                "(target <= 1.1)\n",
                fMB / fOurs, fMB / fPlain, fOurs / fPlain);
}

// 3. Many threads at once: every reply must reach its caller. Answers the replies that did not.
int manyThreads(const orv::Reference<test::XTestService>& xService)
{
    // One list per thread, all made beforehand. The outer vector does not grow while threads run,
    // so each can write to its own list without a lock.
    std::vector<std::vector<double>> aLatencies(THREADS);
    std::atomic<int> nWrong{0};
    std::vector<std::thread> aThreads;
    auto aStart = Clock::now();
    for (int t = 0; t < THREADS; ++t)
        aThreads.emplace_back(
            [&, t]
            {
                // Room for all values at once, so the list is not reallocated between calls.
                aLatencies[t].reserve(CALLS_PER_THREAD);
                for (int i = 0; i < CALLS_PER_THREAD; ++i)
                {
                    auto aCall = Clock::now();
                    // Each thread has its own range of sums: call 42 of thread 3 expects 3000042.
                    // A reply given to the wrong thread therefore never matches, as long as
                    // CALLS_PER_THREAD stays within 1000000.
                    sal_Int64 n = xService->add(sal_Int64(t) * 1000000, i);
                    aLatencies[t].push_back(
                        std::chrono::duration<double>(Clock::now() - aCall).count());
                    if (n != sal_Int64(t) * 1000000 + i)
                        ++nWrong;
                }
            });
    // All threads must be done before their lists are merged.
    for (auto& t : aThreads)
        t.join();
    double fAll = std::chrono::duration<double>(Clock::now() - aStart).count();
    std::vector<double> aMerged;
    for (auto& v : aLatencies)
        aMerged.insert(aMerged.end(), v.begin(), v.end());
    // Percentiles are read by position in sorted order: of 160000 values, p50 is at index 80000
    // and p99 at 158400.
    std::sort(aMerged.begin(), aMerged.end());
    std::printf("%d threads x %d calls: %.0f calls/s, p50 %.1f us, p99 %.1f us, %d lost or "
                "mismatched replies\n",
                THREADS, CALLS_PER_THREAD, double(aMerged.size()) / fAll,
                aMerged[aMerged.size() / 2] * 1e6, aMerged[aMerged.size() * 99 / 100] * 1e6,
                nWrong.load());
    return nWrong;
}
} // namespace

int main(int argc, char** argv)
{
    // The server modes come first and leave through _Exit, so a child neither goes on to the
    // measurements nor runs static destructors.
    if (argc == 2 && std::strcmp(argv[1], "--serve") == 0)
        std::_Exit(serveBridge());
    if (argc == 4 && std::strcmp(argv[1], "--plain") == 0)
        std::_Exit(
            servePlain(std::strtoul(argv[2], nullptr, 10), std::strtoul(argv[3], nullptr, 10)));

    // One part alone (roundtrip, echo or threads), for a profile of it; else all three.
    const std::string aOnly = argc == 2 ? argv[1] : "";
    // True for every part without an argument; with "echo" it is true for that part only.
    auto runs = [&](const char* pPart) { return aOnly.empty() || aOnly == pPart; };
    int nPort = 0;
    pid_t nServer = spawnSelf({"--serve"}, nPort);
    orv::Reference<orv::XComponentContext> xContext = officeContext();
    rtl::Reference<CountingConnection> pConnection = new CountingConnection(connectSocket(nPort));
    int nFailed = 0;
    {
        orv::Reference<bridge::XBridgeFactory> xFactory(
            xContext->getServiceManager()->createInstanceWithContext(
                rtl::OUString(u"com.tav.quor.bridge.BridgeFactory"), xContext),
            orv::QUERY);
        // The bridge shares the connection with pConnection, which keeps the counters within
        // reach. No instance provider is passed, as the client offers no objects by name.
        orv::Reference<bridge::XBridge> xBridge = xFactory->makeBridge(
            rtl::OUString(), rtl::OUString(u"vrp"), pConnection.get(), nullptr);
        // The call goes to the Provider in the server process, and what comes back stands for its
        // new TestService.
        orv::Reference<test::XTestService> xService(xBridge->getInstance(rtl::OUString(u"service")),
                                                    orv::QUERY);
        if (!xService.is())
            die("no service");
        for (int i = 0; i < 1000; ++i) // warm up both sides' threads and caches
            xService->add(i, 1);

        if (runs("roundtrip"))
            roundTrips(*pConnection, xService, nFailed);
        if (runs("echo"))
            echoes(*pConnection, xService, nFailed);
        if (runs("threads"))
            nFailed += manyThreads(xService);
    }
    // The block above has dropped the service and the bridge before the context goes. The server
    // leaves its wait once its own bridge is disposed of, so waiting for the process must come
    // last.
    orv::Reference<lang::XComponent>(xContext, orv::QUERY)->dispose();
    ::waitpid(nServer, nullptr, 0);
    // _Exit does not flush stdio, so without this line the results could be lost when the output
    // goes to a file or pipe. The exit status is 1 if any reply was wrong.
    std::fflush(stdout);
    std::_Exit(nFailed ? 1 : 0);
}
