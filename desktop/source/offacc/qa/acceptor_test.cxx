// The office acceptor as the office makes it: the host's connection acceptor listens, a
// recording bridge factory stands in for the remote bridges, and the test connects as the peer.

#include <office/bootstrap.hxx>
#include <office/connectionacceptor.hxx>

#include <com/tav/quor/bridge/XBridge.hxx>
#include <com/tav/quor/bridge/XBridgeFactory.hxx>
#include <com/tav/quor/bridge/XInstanceProvider.hxx>
#include <com/tav/quor/connection/XConnection.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XNamingService.hxx>
#include <cppo/directstream.hxx>
#include <cppo/factory.hxx>
#include <cppo/implbase.hxx>
#include <osl/pipe.hxx>
#include <osl/socket.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;
namespace connection = com::tav::quor::connection;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace
{

// Nothing here waits on the clock except this guard, which turns a wait that never ends into a
// failure.
constexpr auto GUARD = std::chrono::seconds(60);

// Waits for values another thread hands over.
template <class T> class Mailbox
{
public:
    void post(T aValue)
    {
        std::lock_guard<std::mutex> aGuard(m_mutex);
        m_aValues.push_back(std::move(aValue));
        m_cv.notify_all();
    }
    bool take(T& rValue)
    {
        std::unique_lock<std::mutex> aGuard(m_mutex);
        if (!m_cv.wait_for(aGuard, GUARD, [this] { return !m_aValues.empty(); }))
            return false;
        rValue = std::move(m_aValues.front());
        m_aValues.pop_front();
        return true;
    }
    bool empty()
    {
        std::lock_guard<std::mutex> aGuard(m_mutex);
        return m_aValues.empty();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<T> m_aValues;
};

class FakeBridge : public cppo::WeakImplHelper<bridge::XBridge, lang::XComponent>
{
public:
    FakeBridge(const OUString& rName, const OUString& rProtocol,
               const orv::Reference<connection::XConnection>& rConnection,
               const orv::Reference<bridge::XInstanceProvider>& rProvider)
        : m_aName(rName), m_aProtocol(rProtocol), m_xConnection(rConnection), m_xProvider(rProvider)
    {
    }
    orv::Reference<orv::XInterface> SAL_CALL getInstance(const OUString&) override { return {}; }
    OUString SAL_CALL getName() override { return m_aName; }
    OUString SAL_CALL getDescription() override { return m_xConnection->getDescription(); }
    void SAL_CALL dispose() override { ++m_nDisposed; }
    void SAL_CALL addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void SAL_CALL removeEventListener(const orv::Reference<lang::XEventListener>&) override {}

    OUString m_aName, m_aProtocol;
    orv::Reference<connection::XConnection> m_xConnection;
    orv::Reference<bridge::XInstanceProvider> m_xProvider;
    int m_nDisposed = 0;
};

// Hands every bridge it makes to the test; it keeps none itself, so a bridge lives only while the
// test holds it. It refuses as many requests as g_nRefusals says first.
Mailbox<rtl::Reference<FakeBridge>> g_bridges;
int g_nRefusals = 0;

class FakeBridgeFactory : public cppo::WeakImplHelper<bridge::XBridgeFactory>
{
public:
    orv::Reference<bridge::XBridge>
        SAL_CALL makeBridge(const OUString& rName, const OUString& rProtocol,
                            const orv::Reference<connection::XConnection>& rConnection,
                            const orv::Reference<bridge::XInstanceProvider>& rProvider) override
    {
        if (g_nRefusals > 0)
        {
            --g_nRefusals;
            throw orv::RuntimeException(u"refused", {});
        }
        rtl::Reference<FakeBridge> pBridge =
            new FakeBridge(rName, rProtocol, rConnection, rProvider);
        g_bridges.post(pBridge);
        return pBridge.get();
    }
    orv::Reference<bridge::XBridge> SAL_CALL getBridge(const OUString&) override { return {}; }
    orv::Sequence<orv::Reference<bridge::XBridge>> SAL_CALL getExistingBridges() override
    {
        return {};
    }
};

class OfficeAcceptorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_nRefusals = 0;
        // No peer of these tests runs out of time unless the test says so.
        handshakeDeadline(std::chrono::hours(1));
        office::OfficeSetup setup;
        setup.components = {u"libofficeaccept.so", u"libnamedirectory.so"};
        m_xContext = office::createOfficeContext(setup);
        m_xSMgr.set(m_xContext->getServiceManager(), orv::QUERY_THROW);
        orv::Reference<container::XSet>(m_xSMgr, orv::QUERY_THROW)
            ->insert(orv::makeAny(cppo::createSingleComponentFactory(
                [](const orv::Reference<orv::XComponentContext>&) -> orv::Reference<orv::XInterface>
                { return static_cast<cppo::OWeakObject*>(new FakeBridgeFactory); },
                u"com.tav.quor.comp.test.BridgeFactory",
                {OUString(u"com.tav.quor.bridge.BridgeFactory")})));
        office::setAcceptorObserver(
            [](const OUString& rListening, const OUString& rError) {
                s_told.post({rListening, rError});
            });
    }
    void TearDown() override
    {
        office::setAcceptorObserver({});
        rtl::Reference<FakeBridge> pLeft;
        while (!g_bridges.empty())
            g_bridges.take(pLeft);
        std::pair<OUString, OUString> aLeft;
        while (!s_told.empty())
            s_told.take(aLeft);
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        ::unsetenv("QUOR_ACCEPT_HANDSHAKE_MS");
        if (m_pPipeDir)
        {
            ::unsetenv("QUOR_PIPE_DIR");
            m_pPipeDir.reset();
        }
    }

    orv::Reference<lang::XInitialization> createAcceptor()
    {
        return orv::Reference<lang::XInitialization>(
            m_xSMgr->createInstance(u"com.tav.quor.office.Acceptor"), orv::QUERY_THROW);
    }
    // The descriptor the acceptor listens on, once it does.
    static OUString listening()
    {
        std::pair<OUString, OUString> aTold;
        EXPECT_TRUE(s_told.take(aTold)) << "the acceptor never started listening";
        EXPECT_TRUE(aTold.second.isEmpty()) << aTold.second;
        return aTold.first;
    }
    // Connects a peer to a "socket,host=H,port=P" descriptor.
    static osl::Socket connectTo(const OUString& rListening)
    {
        sal_Int32 nPort = rListening.copy(rListening.lastIndexOf(u",port=") + 6).toInt32();
        osl::SocketAddr aAddr = osl::SocketAddr::resolve(u"localhost", nPort);
        osl::Socket aSocket(aAddr.getFamily());
        EXPECT_EQ(aSocket.connect(aAddr), osl_Socket_Ok) << aSocket.getErrorText();
        // A read the acceptor should have answered fails after the guard instead of hanging.
        EXPECT_TRUE(aSocket.setOption(osl_Socket_OptionRecvTimeout,
                                      sal_Int32(std::chrono::milliseconds(GUARD).count())));
        return aSocket;
    }
    static rtl::Reference<FakeBridge> nextBridge()
    {
        rtl::Reference<FakeBridge> pBridge;
        EXPECT_TRUE(g_bridges.take(pBridge)) << "the acceptor made no bridge";
        return pBridge;
    }
    // The time the acceptors made from now on give a peer for its greeting and first request.
    static void handshakeDeadline(std::chrono::milliseconds aDeadline)
    {
        ::setenv("QUOR_ACCEPT_HANDSHAKE_MS", std::to_string(aDeadline.count()).c_str(), 1);
    }
    // The peer's greeting and first request, as frames (a 4-byte body length, then the body),
    // read on its bridge's side as the bridge would: by sequence, or into memory through
    // pDirect.
    static void handshake(osl::Socket& rPeer, const rtl::Reference<FakeBridge>& pBridge,
                          cppo::DirectStream* pDirect = nullptr)
    {
        const std::string aFrames = frame("\x01VRP1\x01") + frame("\x05request");
        ASSERT_EQ(rPeer.write(aFrames.data(), sal_Int32(aFrames.size())),
                  sal_Int32(aFrames.size()));
        orv::Sequence<sal_Int8> aRead;
        std::vector<sal_Int8> aMemory(aFrames.size());
        for (std::size_t nDone = 0; nDone < aFrames.size();)
        {
            const sal_Int32 nLeft = sal_Int32(aFrames.size() - nDone);
            const sal_Int32 n = pDirect ? pDirect->readDirect(aMemory.data(), nLeft)
                                        : pBridge->m_xConnection->read(aRead, nLeft);
            ASSERT_GT(n, 0) << "the peer's frames did not arrive";
            nDone += std::size_t(n);
        }
    }
    static std::string frame(const std::string& rBody)
    {
        const sal_uInt32 n = sal_uInt32(rBody.size());
        return std::string{char(n), char(n >> 8), char(n >> 16), char(n >> 24)} + rBody;
    }
    // True when the office still serves the connection: what its bridge writes reaches the peer.
    static bool stillServed(osl::Socket& rPeer, const rtl::Reference<FakeBridge>& pBridge)
    {
        pBridge->m_xConnection->write({sal_Int8('!')});
        char c = 0;
        return rPeer.read(&c, 1) == 1 && c == '!';
    }
    // True when the acceptor ended the connection: the peer reads the end of the stream, not
    // the hang guard's time-out.
    static bool ended(osl::Socket& rPeer)
    {
        char c = 0;
        return rPeer.read(&c, 1) == 0 && rPeer.getError() == 0;
    }
    // Starts the acceptor on a socket and connects a client that comes past its greeting and
    // first request (m_aClient, served by m_pClient); answers where the acceptor listens.
    OUString listenWithAClient(const orv::Reference<lang::XInitialization>& xAcceptor)
    {
        xAcceptor->initialize(
            args(orv::makeAny(OUString(u"socket,host=localhost,port=0;vrp;")), orv::makeAny(true)));
        const OUString aListening = listening();
        m_aClient = connectTo(aListening);
        m_pClient = nextBridge();
        EXPECT_TRUE(m_pClient.is());
        if (m_pClient.is())
            handshake(m_aClient, m_pClient);
        return aListening;
    }
    static orv::Sequence<orv::Any> args(const orv::Any& a) { return {a}; }
    static orv::Sequence<orv::Any> args(const orv::Any& a, const orv::Any& b) { return {a, b}; }

    static Mailbox<std::pair<OUString, OUString>> s_told;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<lang::XMultiServiceFactory> m_xSMgr;
    std::unique_ptr<quortest::TempDir> m_pPipeDir;
    osl::Socket m_aClient;
    rtl::Reference<FakeBridge> m_pClient;
};

Mailbox<std::pair<OUString, OUString>> OfficeAcceptorTest::s_told;

orv::Any text(const char16_t* p)
{
    return orv::makeAny(OUString(p));
}

} // namespace

TEST_F(OfficeAcceptorTest, NamesItsImplementationAndService)
{
    orv::Reference<lang::XServiceInfo> xInfo(createAcceptor(), orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"com.tav.quor.office.comp.Acceptor"));
    ASSERT_EQ(xInfo->getSupportedServiceNames().getLength(), 1);
    EXPECT_EQ(xInfo->getSupportedServiceNames()[0], OUString(u"com.tav.quor.office.Acceptor"));
    EXPECT_TRUE(xInfo->supportsService(u"com.tav.quor.office.Acceptor"));
}

TEST_F(OfficeAcceptorTest, AcceptsOnlyOnceEnabled)
{
    orv::Reference<lang::XInitialization> xAcceptor = createAcceptor();
    xAcceptor->initialize(args(text(u"socket,host=localhost,port=0;vrp;")));
    EXPECT_TRUE(s_told.empty()) << "listening before accepting was enabled";
    xAcceptor->initialize(args(orv::makeAny(true)));
    osl::Socket aPeer = connectTo(listening());
    rtl::Reference<FakeBridge> pBridge = nextBridge();
    ASSERT_TRUE(pBridge.is());
    EXPECT_TRUE(pBridge->m_aName.isEmpty()) << "an anonymous bridge";
    EXPECT_EQ(pBridge->m_aProtocol, OUString(u"vrp"));
    EXPECT_TRUE(pBridge->getDescription().startsWith(u"socket,host=localhost,port=0,uniqueValue="))
        << pBridge->getDescription();
    // Enabling again changes nothing.
    xAcceptor->initialize(args(orv::makeAny(true)));
}

TEST_F(OfficeAcceptorTest, SplitsTheAcceptString)
{
    // clang-format off
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"socket,host=localhost,port=0;vrp;",          u"vrp"},
        {u"socket,host=localhost,port=0; vrp",          u" vrp"},
        {u"socket,host=localhost,port=0;vrp",           u"vrp"},
        {u"  socket,host=localhost,port=0 ;vrp;ignored", u"vrp"},
    };
    // clang-format on
    for (const auto& [acceptString, protocol] : cases)
    {
        orv::Reference<lang::XInitialization> xAcceptor = createAcceptor();
        xAcceptor->initialize(args(text(acceptString), orv::makeAny(true)));
        osl::Socket aPeer = connectTo(listening());
        rtl::Reference<FakeBridge> pBridge = nextBridge();
        ASSERT_TRUE(pBridge.is());
        EXPECT_EQ(pBridge->m_aProtocol, OUString(protocol)) << OUString(acceptString);
        EXPECT_TRUE(pBridge->getDescription().startsWith(u"socket,host=localhost,port=0,"));
    }
}

TEST_F(OfficeAcceptorTest, MayBeEnabledBeforeItIsInitialised)
{
    orv::Reference<lang::XInitialization> xAcceptor = createAcceptor();
    xAcceptor->initialize(args(orv::makeAny(true)));
    xAcceptor->initialize(args(text(u"socket,host=localhost,port=0;vrp;")));
    osl::Socket aPeer = connectTo(listening());
    EXPECT_TRUE(nextBridge().is());
}

TEST_F(OfficeAcceptorTest, RefusesBadArguments)
{
    orv::Reference<lang::XInitialization> xAcceptor = createAcceptor();
    // clang-format off
    const std::pair<orv::Sequence<orv::Any>, const char16_t*> cases[] = {
        {{},                                          u"invalid initialization"},
        {args(text(u"socket,port=2002"))              , u"Invalid accept-string format"},
        {args(orv::makeAny(false)),                    u"invalid initialization"},
        {args(orv::makeAny(sal_Int32(1))),             u"invalid initialization"},
        {args(orv::makeAny(sal_Int32(1)), orv::makeAny(true)), nullptr},
    };
    // clang-format on
    for (const auto& [arguments, message] : cases)
    {
        if (!message)
        {
            xAcceptor->initialize(arguments); // the boolean in second place enables
            continue;
        }
        try
        {
            xAcceptor->initialize(arguments);
            ADD_FAILURE() << "accepted: " << OUString(message);
        }
        catch (const lang::IllegalArgumentException& e)
        {
            EXPECT_EQ(e.Message, OUString(message));
            EXPECT_EQ(e.ArgumentPosition, 1);
            EXPECT_TRUE(e.Context == m_xContext);
        }
    }
    // A second accept string is refused and the first kept.
    xAcceptor->initialize(args(text(u"socket,host=localhost,port=0;vrp;")));
    EXPECT_THROW(xAcceptor->initialize(args(text(u"socket,host=localhost,port=1;vrp;"))),
                 lang::IllegalArgumentException);
    EXPECT_TRUE(listening().startsWith(u"socket,host=localhost,port="));
}

TEST_F(OfficeAcceptorTest, OffersTheOfficeByName)
{
    orv::Reference<lang::XInitialization> xAcceptor = createAcceptor();
    xAcceptor->initialize(args(text(u"socket,host=localhost,port=0;vrp;"), orv::makeAny(true)));
    osl::Socket aPeer = connectTo(listening());
    rtl::Reference<FakeBridge> pBridge = nextBridge();
    ASSERT_TRUE(pBridge.is());
    const orv::Reference<bridge::XInstanceProvider>& xProvider = pBridge->m_xProvider;

    EXPECT_TRUE(xProvider->getInstance(u"QuorOffice.ServiceManager") == m_xSMgr);
    EXPECT_TRUE(xProvider->getInstance(u"QuorOffice.ComponentContext") == m_xContext);
    EXPECT_FALSE(xProvider->getInstance(u"quoroffice.servicemanager").is());
    EXPECT_FALSE(xProvider->getInstance(u"QuorOffice.Desktop").is());

    orv::Reference<orv::XNamingService> xFirst(xProvider->getInstance(u"QuorOffice.NamingService"),
                                               orv::QUERY_THROW);
    orv::Reference<orv::XNamingService> xSecond(xProvider->getInstance(u"QuorOffice.NamingService"),
                                                orv::QUERY_THROW);
    EXPECT_FALSE(xFirst == xSecond) << "a new naming service per request";
    for (const auto& xNames : {xFirst, xSecond})
    {
        EXPECT_TRUE(xNames->findObject(u"QuorOffice.ServiceManager") == m_xSMgr);
        EXPECT_TRUE(xNames->findObject(u"QuorOffice.ComponentContext") == m_xContext);
    }
}

TEST_F(OfficeAcceptorTest, AFailedBridgeDoesNotStopAccepting)
{
    g_nRefusals = 1;
    orv::Reference<lang::XInitialization> xAcceptor = createAcceptor();
    xAcceptor->initialize(args(text(u"socket,host=localhost,port=0;vrp;"), orv::makeAny(true)));
    const OUString aListening = listening();
    osl::Socket aRefused = connectTo(aListening);
    osl::Socket aServed = connectTo(aListening);
    rtl::Reference<FakeBridge> pBridge = nextBridge();
    ASSERT_TRUE(pBridge.is());
    EXPECT_EQ(g_nRefusals, 0);
    // The refused peer's connection was only released, never bridged.
    osl::SocketAddr aServedLocal = aServed.getLocalAddr();
    EXPECT_NE(pBridge->getDescription().indexOf(u",peerPort=" +
                                                OUString::number(aServedLocal.getPort()) + u","),
              -1);
}

TEST_F(OfficeAcceptorTest, AtTheBoundTheConnectionIdleLongestMakesRoomForANewOne)
{
    // 300 connections that send nothing, past the bound of 256, lock no client out: each new
    // one ends the one idle longest, which is never one past its greeting while a silent one
    // is left. The deadline is kept out of it (see SetUp).
    constexpr int SILENT = 300;
    orv::Reference<lang::XInitialization> xAcceptor = createAcceptor();
    const OUString aListening = listenWithAClient(xAcceptor);
    ASSERT_TRUE(m_pClient.is());

    std::vector<osl::Socket> aSilent;
    std::vector<rtl::Reference<FakeBridge>> aBridges; // held: their bridges stay alive
    for (int i = 0; i < SILENT; ++i)
    {
        aSilent.push_back(connectTo(aListening));
        aBridges.push_back(nextBridge());
        ASSERT_TRUE(aBridges.back().is()) << "silent connection " << i << " was not served";
    }
    EXPECT_TRUE(ended(aSilent.front())) << "the silent connection idle longest stays open";
    EXPECT_TRUE(stillServed(aSilent.back(), aBridges.back()));
    EXPECT_TRUE(stillServed(m_aClient, m_pClient)) << "the client past its greeting was ended";

    osl::Socket aLate = connectTo(aListening);
    rtl::Reference<FakeBridge> pLate = nextBridge();
    ASSERT_TRUE(pLate.is()) << "a client coming after the silent ones was locked out";
    handshake(aLate, pLate);
    EXPECT_TRUE(stillServed(aLate, pLate));
}

TEST_F(OfficeAcceptorTest, APeerSilentPastTheDeadlineIsEnded)
{
    // A peer that sends only its greeting, or nothing, is ended once its time is up; one that
    // sent its greeting and first request is served on, though its deadline passed first.
    handshakeDeadline(std::chrono::milliseconds(200));
    orv::Reference<lang::XInitialization> xAcceptor = createAcceptor();
    const OUString aListening = listenWithAClient(xAcceptor);
    ASSERT_TRUE(m_pClient.is());

    osl::Socket aGreetingOnly = connectTo(aListening);
    rtl::Reference<FakeBridge> pGreetingOnly = nextBridge();
    const std::string aGreeting = frame("\x01VRP1\x01");
    ASSERT_EQ(aGreetingOnly.write(aGreeting.data(), sal_Int32(aGreeting.size())),
              sal_Int32(aGreeting.size()));
    osl::Socket aSilent = connectTo(aListening);
    rtl::Reference<FakeBridge> pSilent = nextBridge();
    ASSERT_TRUE(pGreetingOnly.is() && pSilent.is());
    EXPECT_TRUE(ended(aGreetingOnly));
    EXPECT_TRUE(ended(aSilent));
    EXPECT_TRUE(stillServed(m_aClient, m_pClient));
}

TEST_F(OfficeAcceptorTest, AConnectionReadByAddressIsWatchedAsOneReadBySequence)
{
    // The bridge reads the accepted socket through its tunnel: the frames it reads so still
    // count, and the client past its greeting and first request is served past its deadline.
    handshakeDeadline(std::chrono::milliseconds(200));
    orv::Reference<lang::XInitialization> xAcceptor = createAcceptor();
    xAcceptor->initialize(
        args(orv::makeAny(OUString(u"socket,host=localhost,port=0;vrp;")), orv::makeAny(true)));
    const OUString aListening = listening();
    osl::Socket aClient = connectTo(aListening);
    rtl::Reference<FakeBridge> pClient = nextBridge();
    ASSERT_TRUE(pClient.is());
    cppo::DirectStream* pDirect = cppo::DirectStream::of(pClient->m_xConnection);
    ASSERT_NE(nullptr, pDirect) << "the accepted socket's stream is not passed on";
    handshake(aClient, pClient, pDirect);
    osl::Socket aSilent = connectTo(aListening);
    ASSERT_TRUE(nextBridge().is());
    EXPECT_TRUE(ended(aSilent)) << "the deadline passed";
    pDirect->writeDirect(reinterpret_cast<const sal_Int8*>("!"), 1);
    char c = 0;
    EXPECT_TRUE(aClient.read(&c, 1) == 1 && c == '!') << "the client read by address was ended";
    const oslPiece aPieces[] = {{"?", 1}, {"!", 1}};
    pDirect->writeDirectGathered(aPieces, 2);
    char aTwo[2] = {};
    EXPECT_TRUE(aClient.read(aTwo, 2) == 2 && aTwo[0] == '?' && aTwo[1] == '!')
        << "a gathered write passed on";
}

TEST_F(OfficeAcceptorTest, DestroyingNeverHangs)
{
    // Never initialised; initialised but never enabled; accepting without a peer; failing to
    // listen again and again.
    createAcceptor().clear();
    createAcceptor()->initialize(args(text(u"socket,host=localhost,port=0;vrp;")));
    {
        orv::Reference<lang::XInitialization> xAcceptor = createAcceptor();
        xAcceptor->initialize(args(text(u"socket,host=localhost,port=0;vrp;"), orv::makeAny(true)));
        listening();
    }
    orv::Reference<lang::XInitialization> xFailing = createAcceptor();
    xFailing->initialize(args(text(u"socket,host=localhost,port=99999;vrp;"), orv::makeAny(true)));
    for (int i = 0; i < 2; ++i) // a second try proves it retries
    {
        std::pair<OUString, OUString> aTold;
        ASSERT_TRUE(s_told.take(aTold));
        EXPECT_EQ(aTold.second, OUString(u"invalid port \"99999\""));
    }
    xFailing.clear();
}

TEST_F(OfficeAcceptorTest, DestroyingDisposesTheBridgesStillAlive)
{
    orv::Reference<lang::XInitialization> xAcceptor = createAcceptor();
    xAcceptor->initialize(args(text(u"socket,host=localhost,port=0;vrp;"), orv::makeAny(true)));
    const OUString aListening = listening();
    osl::Socket aFirstPeer = connectTo(aListening);
    rtl::Reference<FakeBridge> pFirst = nextBridge();
    osl::Socket aSecondPeer = connectTo(aListening);
    rtl::Reference<FakeBridge> pSecond = nextBridge();
    ASSERT_TRUE(pFirst.is() && pSecond.is());
    // A third bridge makes the acceptor drop the first, whose far side let go.
    pFirst.clear();
    osl::Socket aThirdPeer = connectTo(aListening);
    rtl::Reference<FakeBridge> pThird = nextBridge();

    xAcceptor.clear();
    EXPECT_EQ(pSecond->m_nDisposed, 1);
    EXPECT_EQ(pThird->m_nDisposed, 1);
}

TEST_F(OfficeAcceptorTest, AcceptsOnAPipe)
{
    m_pPipeDir = std::make_unique<quortest::TempDir>("quor-offacc");
    ::setenv("QUOR_PIPE_DIR", m_pPipeDir->path().c_str(), 1);
    orv::Reference<lang::XInitialization> xAcceptor = createAcceptor();
    xAcceptor->initialize(args(text(u"pipe,name=office1;vrp;"), orv::makeAny(true)));
    EXPECT_EQ(listening(), OUString(u"pipe,name=office1"));
    osl::Pipe aPeer(u"office1", osl_Pipe_OPEN);
    ASSERT_TRUE(aPeer.is());
    rtl::Reference<FakeBridge> pBridge = nextBridge();
    ASSERT_TRUE(pBridge.is());
    EXPECT_TRUE(pBridge->getDescription().startsWith(u"pipe,name=office1,uniqueValue="));
    EXPECT_EQ(aPeer.write("x", 1), 1);
    orv::Sequence<sal_Int8> aRead;
    EXPECT_EQ(pBridge->m_xConnection->read(aRead, 1), 1);
}
