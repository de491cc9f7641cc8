// The vrp protocol between two ends of a socketpair, reached as the component model reaches
// it: compcore loads the environment "vrp" for a remote context, and C++ objects cross
// through the mappings.
#include "testpeer.hxx"
#include "testservice.hxx"

#include <vrpenv/vrpenv.h>

#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/vrptest/DerivedOuter.hxx>
#include <com/tav/quor/vrptest/Inner.hxx>
#include <com/tav/quor/vrptest/Mood.hxx>

#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/time.h>

using namespace vrptest;
namespace lang = com::tav::quor::lang;

namespace
{
rtl::OUString u(const char* p)
{
    return rtl::OUString::createFromAscii(p);
}

std::string str(const rtl::OUString& s)
{
    return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}

// Collects what the protocol logs while a test runs.
struct LogCapture
{
    std::mutex aMutex;
    std::vector<std::string> aLines;
    LogCapture()
    {
        vrpenv_setLogSink(
            [](void* p, const char* pMessage)
            {
                auto* self = static_cast<LogCapture*>(p);
                std::lock_guard aGuard(self->aMutex);
                self->aLines.emplace_back(pMessage);
            },
            this);
    }
    ~LogCapture() { vrpenv_setLogSink(nullptr, nullptr); }
    std::string all()
    {
        std::lock_guard aGuard(aMutex);
        std::string s;
        for (auto& l : aLines)
            s += l + "\n";
        return s;
    }
};

// The far end runs in a process of its own (vrpenv_testpeer), as a real peer does: objects of
// one process that meet again in it are used directly, so both ends in one process would
// never go through the wire.
class VrpConnection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        int aFds[2];
        ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, aFds));
        m_nPeer = spawnPeer(aFds[0], aFds[1]);
        ::close(aFds[0]);
        ASSERT_GT(m_nPeer, 0) << "vrpenv_testpeer (built beside this test) did not start: "
                              << std::strerror(errno);
        m_pClient = std::make_unique<Side>(aFds[1], "test.client");
        ASSERT_TRUE(m_pClient->ready()) << "libvrpenv.so was not loaded for \"vrp\"";
        m_xService =
            orv::Reference<test::XTestService>(client().getInstance("service"), orv::QUERY);
        ASSERT_TRUE(m_xService.is());
    }
    void TearDown() override
    {
        m_xService.clear();
        m_pClient.reset(); // ends the connection, and with it the peer
        if (m_nPeer > 0)
        {
            int nStatus = 0;
            ASSERT_EQ(m_nPeer, ::waitpid(m_nPeer, &nStatus, 0));
            bool bClean = m_bPeerKilled || (WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0);
            EXPECT_TRUE(bClean) << "the peer did not end cleanly: status " << nStatus;
        }
    }
    Side& client() { return *m_pClient; }
    void killPeer()
    {
        m_bPeerKilled = true;
        ::kill(m_nPeer, SIGKILL);
    }

    pid_t m_nPeer = -1;
    bool m_bPeerKilled = false;
    std::unique_ptr<Side> m_pClient;
    orv::Reference<test::XTestService> m_xService;
};

test::Outer fullOuter(const orv::Reference<orv::XInterface>& xObject)
{
    test::Outer a;
    a.Flag = true;
    a.Small = -7;
    a.Short = -32768;
    a.UShort = 65535;
    a.Long = -2147483647 - 1;
    a.ULong = 4294967295u;
    a.Hyper = -9223372036854775807LL - 1;
    a.UHyper = 18446744073709551615ULL;
    a.Float = 1.5f;
    a.Double = -0.125;
    a.Text = rtl::OUString(u"gr\u00fc\u00df \U0001F600");
    a.Kind = orv::typeOf<test::Inner>();
    a.Anything = orv::Any(sal_Int16(12));
    a.Feeling = test::Mood_SLEEPY;
    a.Nested.Letter = u'\u20ac';
    a.Nested.Words = orv::Sequence<rtl::OUString>{u("a"), u(""), u("ccc")};
    a.Grid = orv::Sequence<orv::Sequence<sal_Int32>>{{1, 2, 3}, {}, {-4}};
    a.Object = xObject;
    return a;
}
} // namespace

TEST_F(VrpConnection, EchoCarriesEveryTypeClass)
{
    orv::Reference<orv::XInterface> xToken(static_cast<cppo::OWeakObject*>(new Token));
    test::DerivedOuter aDerived;
    static_cast<test::Outer&>(aDerived) = fullOuter(xToken);
    aDerived.Extra = u("extra");
    struct Case
    {
        const char* pName;
        orv::Any aValue;
    };
    // clang-format off
    const Case aCases[] = {
        {"void",            orv::Any()},
        {"boolean",         orv::Any(true)},
        {"byte",            orv::Any(sal_Int8(-128))},
        {"short",           orv::Any(sal_Int16(-2))},
        {"unsigned short",  orv::Any(sal_uInt16(40000))},
        {"long",            orv::Any(sal_Int32(123456789))},
        {"unsigned long",   orv::Any(sal_uInt32(3000000000u))},
        {"hyper",           orv::Any(sal_Int64(-5000000000LL))},
        {"unsigned hyper",  orv::Any(sal_uInt64(10000000000000000000ULL))},
        {"float",           orv::Any(3.25f)},
        {"double",          orv::Any(1e300)},
        {"char",            orv::Any(sal_Unicode(u'\u00e9'))},
        {"string",          orv::Any(rtl::OUString(u"line\nbreak"))},
        {"empty string",    orv::Any(rtl::OUString())},
        {"type",            orv::Any(orv::typeOf<test::XCounter>())},
        {"enum",            orv::Any(test::Mood_ANGRY)},
        {"struct",          orv::Any(fullOuter(xToken))},
        {"derived struct",  orv::Any(aDerived)},
        {"exception",       orv::Any(test::TestFailure(u("why"), nullptr, 9))},
        {"sequence",        orv::Any(orv::Sequence<sal_Int32>{1, -1, 7})},
        {"nested sequence", orv::Any(orv::Sequence<orv::Sequence<rtl::OUString>>{{u("x")}, {}})},
        {"sequence of any", orv::Any(orv::Sequence<orv::Any>{orv::Any(true), orv::Any(u("s")), orv::Any()})},
        {"interface",       orv::Any(orv::Reference<test::XCounter>(new Token))},
        {"null interface",  orv::Any(orv::Reference<test::XCounter>())},
    };
    // clang-format on
    for (const Case& c : aCases)
    {
        orv::Any aBack = m_xService->echo(c.aValue);
        EXPECT_EQ(str(c.aValue.getValueTypeName()), str(aBack.getValueTypeName())) << c.pName;
        EXPECT_TRUE(orv_equalData(const_cast<void*>(c.aValue.getValue()),
                                  TestProvider::describe(c.aValue.getValueTypeRef()),
                                  const_cast<void*>(aBack.getValue()),
                                  TestProvider::describe(aBack.getValueTypeRef()),
                                  orv::detail::cppQueryInterface, orv::detail::cppRelease))
            << c.pName;
    }
}

TEST_F(VrpConnection, StructMembersRoundTrip)
{
    orv::Reference<orv::XInterface> xToken(static_cast<cppo::OWeakObject*>(new Token));
    test::Outer aSent = fullOuter(xToken);
    test::Outer aBack = m_xService->echoStruct(aSent);
    EXPECT_TRUE(aSent == aBack);
    EXPECT_EQ(xToken.get(), aBack.Object.get()) << "a local object comes back as itself";
    EXPECT_EQ(18446744073709551615ULL, aBack.UHyper);
    EXPECT_EQ(test::Mood_SLEEPY, aBack.Feeling);
    EXPECT_EQ(3, aBack.Grid[0].getLength());
}

TEST_F(VrpConnection, OutAndInOutParametersComeBack)
{
    sal_Int32 b = 0;
    orv::Sequence<rtl::OUString> c{u("p"), u("q")};
    test::Outer d;
    EXPECT_EQ(70, m_xService->modes(7, b, c, d));
    EXPECT_EQ(8, b);
    ASSERT_EQ(4, c.getLength());
    EXPECT_EQ("p", str(c[0]));
    EXPECT_EQ("q", str(c[3]));
    EXPECT_EQ(7, d.Long);
    EXPECT_EQ("filled", str(d.Text));
}

TEST_F(VrpConnection, AttributesReadAndWrite)
{
    m_xService->setName(u("named"));
    EXPECT_EQ("named", str(m_xService->getName()));
    sal_Int32 nCalls = m_xService->getCalls();
    m_xService->ping();
    EXPECT_EQ(nCalls + 1, m_xService->getCalls());
}

TEST_F(VrpConnection, ExceptionsKeepTheirTypeAndMembers)
{
    try
    {
        m_xService->raise(17, u("broken"));
        FAIL() << "nothing raised";
    }
    catch (const test::TestFailure& e)
    {
        EXPECT_EQ("broken", str(e.Message));
        EXPECT_EQ(17, e.Code);
        EXPECT_EQ(orv::Reference<orv::XInterface>(m_xService, orv::QUERY), e.Context)
            << "the context is the service, as a proxy";
    }
}

TEST_F(VrpConnection, ExceptionsTravelBackFromCallbacks)
{
    orv::Reference<test::XCallback> xCallback(new Callback);
    EXPECT_EQ("cb failed/42", str(m_xService->catchFrom(xCallback, u("cb failed"))));
}

TEST_F(VrpConnection, TheSameObjectArrivesAsTheSameProxy)
{
    orv::Reference<test::XCounter> a = m_xService->getCounter();
    orv::Reference<test::XCounter> b = m_xService->getCounter();
    ASSERT_TRUE(a.is());
    EXPECT_EQ(a.get(), b.get());

    orv::Reference<orv::XInterface> xLocal(static_cast<cppo::OWeakObject*>(new Token));
    EXPECT_EQ(xLocal.get(), m_xService->identity(xLocal).get());
    orv::Reference<orv::XInterface> xRemote(m_xService, orv::QUERY);
    EXPECT_EQ(xRemote.get(), m_xService->identity(xRemote).get())
        << "the peer's own object goes back to it and returns as the same proxy";
}

TEST_F(VrpConnection, QueryInterfaceAsksThePeerForOtherTypes)
{
    orv::Reference<lang::XTypeProvider> xTypes(m_xService, orv::QUERY);
    ASSERT_TRUE(xTypes.is());
    bool bFound = false;
    for (const orv::Type& t : xTypes->getTypes())
        bFound = bFound || t == orv::typeOf<test::XTestService>();
    EXPECT_TRUE(bFound);
    EXPECT_FALSE(orv::Reference<test::XCallback>(m_xService, orv::QUERY).is());
}

// A type the peer sent an object as is answered here while a proxy of the object lives, by
// the same proxy while it lives, and by one that still reaches the peer after it has gone.
TEST_F(VrpConnection, AQueryForATypeTheObjectCameAsIsTheSameObject)
{
    orv::Reference<lang::XTypeProvider> xFirst(m_xService, orv::QUERY);
    ASSERT_TRUE(xFirst.is());
    orv::Reference<lang::XTypeProvider> xAgain(m_xService, orv::QUERY);
    EXPECT_EQ(xFirst.get(), xAgain.get());
    const orv::Sequence<orv::Type> aTypes = xFirst->getTypes();
    xFirst.clear();
    xAgain.clear(); // the peer's count of this proxy goes back
    const sal_Int32 nLiving = m_xService->getLiving();

    orv::Reference<lang::XTypeProvider> xLater(m_xService, orv::QUERY);
    ASSERT_TRUE(xLater.is());
    EXPECT_EQ(aTypes, xLater->getTypes()) << "the peer still serves the type it sent";
    EXPECT_EQ(orv::Reference<orv::XInterface>(xLater, orv::QUERY),
              orv::Reference<orv::XInterface>(m_xService, orv::QUERY));
    xLater.clear(); // gives back nothing: the peer counted nothing for it
    EXPECT_EQ(nLiving, m_xService->getLiving());
    EXPECT_EQ(sal_Int64(5), m_xService->add(2, 3));
}

// What one object was sent as says nothing of another, nor of a new object the peer makes
// after it let go of an old one (which may have the old one's identifier); an answer made here
// keeps the object until it goes.
TEST_F(VrpConnection, KnownTypesBelongToOneObjectWhileItLives)
{
    ASSERT_TRUE(orv::Reference<lang::XTypeProvider>(m_xService, orv::QUERY).is());
    const sal_Int32 nLiving = m_xService->getLiving();
    for (int i = 0; i < 20; ++i)
    {
        orv::Reference<test::XCounter> xCounter = m_xService->makeCounter();
        ASSERT_TRUE(xCounter.is());
        EXPECT_FALSE(orv::Reference<test::XTestService>(xCounter, orv::QUERY).is());
        ASSERT_TRUE(orv::Reference<lang::XTypeProvider>(xCounter, orv::QUERY).is());
        // that proxy has gone; the next answer is made here and holds the counter
        orv::Reference<lang::XTypeProvider> xTypes(xCounter, orv::QUERY);
        ASSERT_TRUE(xTypes.is());
        xCounter->record(i);
        xCounter.clear();
        EXPECT_EQ(nLiving + 1, m_xService->getLiving());
        EXPECT_TRUE(xTypes->getTypes().getLength() > 0);
        orv::Reference<test::XCounter> xBack(xTypes, orv::QUERY);
        ASSERT_TRUE(xBack.is());
        EXPECT_EQ(orv::Sequence<sal_Int32>{i}, xBack->recorded());
        xBack.clear();
        xTypes.clear();
        EXPECT_EQ(nLiving, m_xService->getLiving()) << "the counter was let go";
    }
    EXPECT_FALSE(orv::Reference<test::XCallback>(m_xService, orv::QUERY).is());
}

// The first query of an object for a type it did not come as learns what it offers from its
// getTypes: a type of that list is then answered here (the peer serves it, asking its object),
// one the list does not name is still asked, and the objects go when the proxies do.
TEST_F(VrpConnection, TypesAnObjectTellsAreServedAsTheQueryWouldBe)
{
    const sal_Int32 nLiving = m_xService->getLiving();
    orv::Reference<orv::XInterface> xPlain = client().getInstance("service");
    ASSERT_TRUE(xPlain.is());
    orv::Reference<test::XTestService> xService(xPlain, orv::QUERY);
    ASSERT_TRUE(xService.is());
    EXPECT_EQ(sal_Int64(7), xService->add(3, 4));
    orv::Reference<lang::XTypeProvider> xTypes(xPlain, orv::QUERY);
    ASSERT_TRUE(xTypes.is());
    const orv::Sequence<orv::Type> aFirst = xTypes->getTypes();
    EXPECT_EQ(aFirst, xTypes->getTypes()) << "the kept list answers as the object does";
    bool bListed = false;
    for (const orv::Type& t : aFirst)
        bListed = bListed || t == orv::typeOf<test::XTestService>();
    EXPECT_TRUE(bListed);
    EXPECT_FALSE(orv::Reference<test::XCallback>(xPlain, orv::QUERY).is());
    EXPECT_EQ(orv::Reference<orv::XInterface>(xService, orv::QUERY), xPlain);

    // A counter arrives as XCounter with its types, the reply's new object: the query for its
    // type provider and the list it asks for next cost no request, a query for a type the list
    // does not name one.
    orv::Reference<test::XCounter> xCounter = m_xService->makeCounter();
    ASSERT_TRUE(xCounter.is());
    std::atomic<int>& rWrites = client().connection()->nWrites;
    const int nBefore = rWrites;
    orv::Reference<lang::XTypeProvider> xCounterTypes(xCounter, orv::QUERY);
    ASSERT_TRUE(xCounterTypes.is());
    EXPECT_TRUE(xCounterTypes->getTypes().getLength() > 0);
    EXPECT_EQ(0, rWrites - nBefore);
    EXPECT_FALSE(orv::Reference<test::XTestService>(xCounter, orv::QUERY).is());
    EXPECT_EQ(1, rWrites - nBefore);
    // A second counter comes with the same list, and is answered the same.
    orv::Reference<test::XCounter> xSecond = m_xService->makeCounter();
    ASSERT_TRUE(xSecond.is());
    const int nSecond = rWrites;
    orv::Reference<lang::XTypeProvider> xSecondTypes(xSecond, orv::QUERY);
    ASSERT_TRUE(xSecondTypes.is());
    EXPECT_EQ(xCounterTypes->getTypes(), xSecondTypes->getTypes());
    EXPECT_EQ(1, rWrites - nSecond) << "only the first counter's second getTypes is asked";
    EXPECT_FALSE(orv::Reference<test::XTestService>(xSecond, orv::QUERY).is());
    EXPECT_EQ(2, rWrites - nSecond);
    xSecondTypes.clear();
    xSecond.clear();
    xCounterTypes.clear();
    xCounter.clear();
    xTypes.clear();
    xService.clear();
    xPlain.clear();
    EXPECT_EQ(nLiving, m_xService->getLiving()) << "what the proxies held was let go";
}

TEST_F(VrpConnection, ReleasingTheLastProxyReleasesTheObject)
{
    sal_Int32 nBefore = m_xService->getLiving();
    orv::Reference<test::XCounter> xCounter = m_xService->makeCounter();
    EXPECT_EQ(nBefore + 1, m_xService->getLiving());
    xCounter.clear();
    // The release went before this request, from the same thread: it has been served.
    EXPECT_EQ(nBefore, m_xService->getLiving());
}

// A remote proxy held in binary form, mapped to C++ as a base type of the type it was made for:
// the C++ proxy's end must leave the remote proxy, and so the peer's object, alive and usable.
TEST_F(VrpConnection, ACppProxyOfABaseTypeLeavesTheRemoteProxyAlive)
{
    orv_Environment* pCpp = nullptr;
    orv_Environment* pOrv = nullptr;
    rtl::OUString aMsci(u"msci"), aOrv(u"orv");
    orv_getEnvironment(&pCpp, aMsci.pData, nullptr);
    orv_getEnvironment(&pOrv, aOrv.pData, nullptr);
    orv_Mapping* pToOrv = nullptr;
    orv_Mapping* pToCpp = nullptr;
    orv_getMapping(&pToOrv, pCpp, pOrv, nullptr);
    orv_getMapping(&pToCpp, pOrv, pCpp, nullptr);
    ASSERT_TRUE(pToOrv && pToCpp);
    auto iface = [](const orv::Type& t)
    {
        return reinterpret_cast<typelib_InterfaceTypeDescription*>(
            TestProvider::describe(t.getTypeLibType()));
    };

    sal_Int32 nBefore = m_xService->getLiving();
    void* pRemote = nullptr;
    {
        orv::Reference<test::XCounter> xCounter = m_xService->makeCounter();
        pToOrv->mapInterface(pToOrv, &pRemote, xCounter.get(),
                             iface(orv::typeOf<test::XCounter>()));
    }
    ASSERT_NE(nullptr, pRemote) << "the C++ proxy maps back to the remote proxy";
    {
        void* pBase = nullptr;
        pToCpp->mapInterface(pToCpp, &pBase, pRemote, iface(orv::typeOf<orv::XInterface>()));
        ASSERT_NE(nullptr, pBase);
        static_cast<orv::XInterface*>(pBase)->release();
    }
    EXPECT_EQ(nBefore + 1, m_xService->getLiving()) << "the peer's object was released";

    void* pCounter = nullptr;
    pToCpp->mapInterface(pToCpp, &pCounter, pRemote, iface(orv::typeOf<test::XCounter>()));
    static_cast<orv_Interface*>(pRemote)->release(static_cast<orv_Interface*>(pRemote));
    orv::Reference<test::XCounter> xCounter(
        static_cast<test::XCounter*>(static_cast<orv::XInterface*>(pCounter)), SAL_NO_ACQUIRE);
    ASSERT_TRUE(xCounter.is());
    xCounter->record(5);
    EXPECT_EQ(orv::Sequence<sal_Int32>{5}, xCounter->recorded());
    xCounter.clear();
    EXPECT_EQ(nBefore, m_xService->getLiving());

    pToOrv->release(pToOrv);
    pToCpp->release(pToCpp);
    pOrv->release(pOrv);
    pCpp->release(pCpp);
}

TEST_F(VrpConnection, ThePeerReleasesWhatItWasSent)
{
    orv::Reference<orv::XInterface> xToken(static_cast<cppo::OWeakObject*>(new Token));
    m_xService->identity(xToken); // the service keeps it
    int nWithToken = Tracked::living();
    xToken.clear();
    EXPECT_EQ(nWithToken, Tracked::living()) << "still held by the peer";
    m_xService->identity(nullptr); // the peer drops it while serving this call
    EXPECT_EQ(nWithToken - 1, Tracked::living());
}

TEST_F(VrpConnection, OnewayCallsRunInOrderBeforeTheNextCall)
{
    orv::Reference<test::XCounter> xCounter = m_xService->getCounter();
    for (sal_Int32 i = 0; i < 200; ++i)
        xCounter->record(i);
    orv::Sequence<sal_Int32> aSeen = xCounter->recorded();
    ASSERT_EQ(200, aSeen.getLength());
    for (sal_Int32 i = 0; i < 200; ++i)
        ASSERT_EQ(i, aSeen[i]);
}

TEST_F(VrpConnection, RepliesReachTheirCallersFromManyThreads)
{
    constexpr int THREADS = 16, CALLS = 300;
    sal_Int32 nCallsBefore = m_xService->getCalls();
    std::atomic<int> nWrong{0};
    std::vector<std::thread> aThreads;
    for (int t = 0; t < THREADS; ++t)
        aThreads.emplace_back(
            [&, t]
            {
                for (int i = 0; i < CALLS; ++i)
                    if (m_xService->add(t * 1000000LL, i) != t * 1000000LL + i)
                        ++nWrong;
            });
    for (auto& t : aThreads)
        t.join();
    EXPECT_EQ(0, nWrong);
    EXPECT_EQ(nCallsBefore + THREADS * CALLS, m_xService->getCalls());
}

TEST_F(VrpConnection, CallbacksRunOnTheWaitingThread)
{
    rtl::Reference<Callback> pCallback = new Callback(m_xService);
    EXPECT_EQ(5, m_xService->callBack(pCallback.get(), 5));
    std::vector<oslThreadIdentifier> aThreads = pCallback->threads();
    ASSERT_EQ(6u, aThreads.size());
    for (oslThreadIdentifier n : aThreads)
        EXPECT_EQ(osl_getThreadIdentifier(nullptr), n);
    pCallback->dropService();
}

TEST_F(VrpConnection, LargeByteSequencesRoundTrip)
{
    orv::Sequence<sal_Int8> aBytes(8 * 1024 * 1024);
    for (sal_Int32 i = 0; i < aBytes.getLength(); ++i)
        aBytes.getArray()[i] = static_cast<sal_Int8>(i * 31 + (i >> 13));
    orv::Sequence<sal_Int8> aBack = m_xService->echoBytes(aBytes);
    ASSERT_EQ(aBytes.getLength(), aBack.getLength());
    EXPECT_EQ(0, std::memcmp(aBytes.getConstArray(), aBack.getConstArray(),
                             static_cast<std::size_t>(aBytes.getLength())));
}

TEST_F(VrpConnection, InstancesAreAskedForByName)
{
    EXPECT_FALSE(client().getInstance("unknown").is());
    try
    {
        client().getInstance("raise");
        FAIL() << "nothing raised";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ("no such thing", str(e.Message));
    }
}

namespace
{
// Tells the test that the call it was passed to has arrived at the far side.
class EnteredSignal : public cppo::WeakImplHelper<test::XCallback>
{
public:
    sal_Int32 call(sal_Int32) override
    {
        std::lock_guard aGuard(m_aMutex);
        m_bEntered = true;
        m_aCond.notify_all();
        return 0;
    }
    sal_Int64 threadNumber() override { return 0; }
    void fail(const rtl::OUString&) override {}
    bool wait()
    {
        std::unique_lock aGuard(m_aMutex);
        return m_aCond.wait_for(aGuard, HANG_GUARD, [this] { return m_bEntered; });
    }

private:
    std::mutex m_aMutex;
    std::condition_variable m_aCond;
    bool m_bEntered = false;
};

// Calls block on a thread of its own, which ends when the connection does; rFailure tells how
// the call ended.
std::thread callBlock(const orv::Reference<test::XTestService>& xService,
                      const rtl::Reference<EnteredSignal>& pEntered, std::string& rFailure)
{
    return std::thread(
        [xService, pEntered, &rFailure]
        {
            try
            {
                xService->block(pEntered.get());
                rFailure = "returned";
            }
            catch (const lang::DisposedException& e)
            {
                rFailure = str(e.Message);
            }
        });
}
} // namespace

TEST_F(VrpConnection, PeerVanishingFailsWaitingCallsAndReleasesItsObjects)
{
    orv::Reference<orv::XInterface> xToken(static_cast<cppo::OWeakObject*>(new Token));
    m_xService->identity(xToken); // the peer holds it
    int nWithToken = Tracked::living();
    xToken.clear();

    rtl::Reference<EnteredSignal> pEntered = new EnteredSignal;
    std::string aFailure;
    std::thread aCaller = callBlock(m_xService, pEntered, aFailure);
    ASSERT_TRUE(pEntered->wait());
    killPeer();
    aCaller.join();
    EXPECT_NE(std::string::npos, aFailure.find("bridge disposed")) << aFailure;
    ASSERT_TRUE(client().context()->waitDisposed());
    EXPECT_EQ(nWithToken - 1, Tracked::living()) << "what the peer held is released";
    EXPECT_THROW(m_xService->ping(), lang::DisposedException);
}

// A request that never returns holds only its own thread: the far side reads on without it, and
// both ends go on serving calls and callbacks.
TEST_F(VrpConnection, ABlockedRequestLeavesTheConnectionServing)
{
    rtl::Reference<EnteredSignal> pEntered = new EnteredSignal;
    std::string aFailure;
    std::thread aCaller = callBlock(m_xService, pEntered, aFailure);
    ASSERT_TRUE(pEntered->wait());
    EXPECT_EQ(3, m_xService->add(1, 2));
    rtl::Reference<Callback> pCallback = new Callback(m_xService);
    EXPECT_EQ(2, m_xService->callBack(pCallback.get(), 2));
    pCallback->dropService();
    client().env()->dispose(client().env());
    aCaller.join();
    EXPECT_NE(std::string::npos, aFailure.find("bridge disposed")) << aFailure;
}

TEST_F(VrpConnection, DisposingOneEndEndsThePeer)
{
    client().env()->dispose(client().env());
    EXPECT_TRUE(client().context()->isDisposed());
    int nStatus = 0;
    ASSERT_EQ(m_nPeer, ::waitpid(m_nPeer, &nStatus, 0));
    m_nPeer = -1;
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "status " << nStatus;
    EXPECT_THROW(m_xService->ping(), lang::DisposedException);
}

// A bridge still open when the process ends: the end of the process ends it, before the exit
// handlers that ran earlier (and the statics made before it) go.
Side* g_pOpenAtExit = nullptr;

void checkEndedAtExit()
{
    std::_Exit(g_pOpenAtExit && g_pOpenAtExit->context()->isDisposed() ? 0 : 3);
}

TEST(VrpProcessEnd, EndsTheBridgesStillOpenBeforeTheEarlierExitHandlers)
{
    const pid_t nPid = ::fork();
    ASSERT_NE(-1, nPid);
    if (nPid == 0)
    {
        int aFds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, aFds) != 0)
            std::_Exit(4);
        std::atexit(checkEndedAtExit);
        g_pOpenAtExit = new Side(aFds[1], "test.open"); // left open; aFds[0] stays silent
        if (!g_pOpenAtExit->env())
            std::_Exit(5);
        std::exit(1); // checkEndedAtExit ends the child with its verdict
    }
    int nStatus = 0;
    ASSERT_EQ(nPid, ::waitpid(nPid, &nStatus, 0));
    ASSERT_TRUE(WIFEXITED(nStatus)) << "the child died at exit: status " << nStatus;
    EXPECT_EQ(0, WEXITSTATUS(nStatus))
        << "3: the bridge was still open, 4: no socketpair, 5: no vrp environment";
}

// Both ends in this process: an identifier resolves only among what its own connection holds,
// so even an object of this process arrives as a proxy when the peer names it.
TEST(VrpInProcess, AnObjectOfThisProcessNamedByThePeerArrivesAsAProxy)
{
    rtl::Reference<TestService> pService = new TestService;
    auto* pProvider = new TestProvider;
    orv::Reference<orv::XInterface> xService(static_cast<cppo::OWeakObject*>(pService.get()));
    pProvider->aObjects["service"] = xService;
    {
        Pair aPair(pProvider);
        pProvider->aRecord.release(&pProvider->aRecord);
        ASSERT_TRUE(aPair.pClient->ready());
        orv::Reference<test::XTestService> xProxy(aPair.pClient->getInstance("service"),
                                                  orv::QUERY);
        ASSERT_TRUE(xProxy.is());
        EXPECT_NE(xService.get(), orv::Reference<orv::XInterface>(xProxy, orv::QUERY).get())
            << "the client end resolved the server end's identifier to the object itself";
        xProxy->ping();
        EXPECT_EQ(1, pService->getCalls()) << "the call went across the connection";
        EXPECT_FALSE(aPair.pServer->getInstance("service").is()) << "the client offers nothing";
    }
}

// A peer that writes bytes of its own choosing to a vrp end.
class VrpMalformedInput : public ::testing::TestWithParam<std::pair<std::string, std::string>>
{
};

namespace
{
std::string frame(const std::string& rBody)
{
    sal_uInt32 n = static_cast<sal_uInt32>(rBody.size());
    return std::string(reinterpret_cast<const char*>(&n), 4) + rBody;
}

std::string le32(sal_uInt32 n)
{
    return std::string(reinterpret_cast<const char*>(&n), 4);
}

// Kind 1, magic "VRP1", version 1.
const std::string GREETING = frame(std::string("\x01VRP1\x01\x00", 7));

std::string le16(sal_uInt16 n)
{
    return std::string(reinterpret_cast<const char*>(&n), 2);
}

// A string as the wire carries it: its count of UTF-16 units, then the units.
std::string str16(const std::string& rAscii)
{
    std::string s = le32(static_cast<sal_uInt32>(rAscii.size()));
    for (char c : rAscii)
        s += std::string{c, '\0'};
    return s;
}

std::string threadId(sal_uInt32 n)
{
    return le32(n) + std::string(12, 'T');
}

std::string nested(int nDepth, const std::string& rElement)
{
    std::string s;
    for (int i = 0; i < nDepth; ++i)
        s += "[]";
    return s + rElement;
}

// A named type: its class, then its name.
std::string namedType(typelib_TypeClass eClass, const std::string& rName)
{
    return std::string(1, static_cast<char>(eClass)) + str16(rName);
}

std::string getInstance(sal_uInt32 nId, const std::string& rName, const std::string& rType)
{
    return frame("\x05" + le32(nId) + std::string(1, '\0') + threadId(nId) + str16(rName) + rType);
}

std::string request(sal_uInt32 nId, sal_uInt32 nThread, const std::string& rObject,
                    const std::string& rInterface, sal_uInt16 nMember, const std::string& rArgs,
                    char nFlags = 0)
{
    return frame("\x02" + le32(nId) + std::string(1, nFlags) + threadId(nThread) + str16(rObject) +
                 str16(rInterface) + le16(nMember) + rArgs);
}

// A request whose header fields are given as they go (some left out by its flags).
std::string requestOf(sal_uInt32 nId, char nFlags, const std::string& rFields, sal_uInt16 nMember,
                      const std::string& rArgs)
{
    return frame("\x02" + le32(nId) + std::string(1, nFlags) + rFields + le16(nMember) + rArgs);
}

// The greeting of a peer that keeps the previous request's header.
const std::string GREETING_3 = frame(std::string("\x01VRP1\x03\x00", 7));
constexpr char SAME_THREAD = 0x08, SAME_OBJECT = 0x10, SAME_INTERFACE = 0x20;
constexpr char SAME_ALL = SAME_THREAD | SAME_OBJECT | SAME_INTERFACE;

const std::string XTESTSERVICE = "com.tav.quor.vrptest.XTestService";
// Member positions of XTestService (after the three of XInterface).
constexpr sal_uInt16 CALL_BACK = 9, IDENTITY = 11;
// The protocol's bounds: the largest frame, the logical threads one connection serves at once.
constexpr sal_uInt32 MAX_ANNOUNCED = 1u << 30;
constexpr sal_uInt32 BUSY_THREADS = 64;
} // namespace

TEST_P(VrpMalformedInput, ClosesTheConnectionWithAReason)
{
    LogCapture aLog;
    int aFds[2];
    ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, aFds));
    Side aSide(aFds[1], "test.malformed");
    ASSERT_TRUE(aSide.ready());
    const std::string& rBytes = GetParam().first;
    ASSERT_EQ(static_cast<ssize_t>(rBytes.size()),
              ::send(aFds[0], rBytes.data(), rBytes.size(), 0));
    ::shutdown(aFds[0], SHUT_WR);
    ASSERT_TRUE(aSide.context()->waitDisposed());
    EXPECT_NE(std::string::npos, aLog.all().find(GetParam().second)) << aLog.all();
    ::close(aFds[0]);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, VrpMalformedInput, ::testing::Values(
    std::make_pair(std::string("GET / HTTP/1.0\r\n\r\n"),             std::string("the peer does not speak vrp")),
    std::make_pair(frame(std::string("\x01VRP1\x04\x00", 7)),         std::string("protocol version 4")),
    std::make_pair(frame(std::string("\x01VRP1\x00\x00", 7)),         std::string("protocol version 0")),
    std::make_pair(std::string(),                                     std::string("connection ended before the peer's greeting")),
    std::make_pair(GREETING + frame("\x09"),                          std::string("unknown message kind 9")),
    std::make_pair(GREETING + le32(100) + "abc",                      std::string("connection ended inside a message")),
    std::make_pair(GREETING + "\x05\x00",                             std::string("connection ended inside a frame header")),
    std::make_pair(GREETING + le32(0),                                std::string("frame of 0 bytes")),
    std::make_pair(GREETING + le32(0x80000000u),                      std::string("frame of 2147483648 bytes")),
    std::make_pair(GREETING + frame("\x03" + le32(77) + "\x00"),      std::string("reply to no request")),
    std::make_pair(GREETING + frame("\x02" + le32(1)),                std::string("message ends early")),
    std::make_pair(GREETING + GREETING,                               std::string("a second greeting")),
    std::make_pair(GREETING + frame("\x04" + std::string(16, 'T') + le32(1) + std::string("A\0", 2) + le32(1)),
                   std::string("release of an object never sent")),
    std::make_pair(GREETING + getInstance(1, "x", namedType(typelib_TypeClass_SEQUENCE, nested(65, "long"))),
                   std::string("sequence type nested 65 deep, more than 64")),
    std::make_pair(GREETING + getInstance(1, "x", namedType(typelib_TypeClass_INTERFACE, std::string(1025, 'a'))),
                   std::string("type name of 1025 units, more than 1024")),
    std::make_pair(GREETING + getInstance(1, "x", namedType(typelib_TypeClass_INTERFACE, "com.tav.quor.vrptest.Nothing")),
                   std::string("unknown type com.tav.quor.vrptest.Nothing")),
    std::make_pair(GREETING + getInstance(1, "x", namedType(typelib_TypeClass_SEQUENCE, "[]com.tav.quor.vrptest.Nothing")),
                   std::string("unknown type []com.tav.quor.vrptest.Nothing")),
    std::make_pair(GREETING + getInstance(1, "x", namedType(typelib_TypeClass_INTERFACE, "com.tav.quor.vrptest.Outer")),
                   std::string("type name of another type class")),
    std::make_pair(GREETING + request(1, 1, "x", "[]long", 3, ""),
                   std::string("type name of another type class")),
    std::make_pair(GREETING + request(1, 1, "x", XTESTSERVICE + "::echo", 3, ""),
                   std::string("type name of another type class")),
    std::make_pair(GREETING_3 + requestOf(1, SAME_ALL, "", IDENTITY, str16("")),
                   std::string("a request repeats the header of none")),
    std::make_pair(GREETING_3 + requestOf(1, SAME_INTERFACE, threadId(1) + str16("x"), IDENTITY, str16("")),
                   std::string("a request repeats the header of none")),
    std::make_pair(GREETING + request(1, 1, "x", XTESTSERVICE, IDENTITY, str16("")) +
                       requestOf(2, SAME_ALL, "", IDENTITY, str16("")),
                   std::string("unknown request flags"))));
// clang-format on

// A name the peer makes up is refused and leaves no entry in the type library: a reference made
// to it afterwards still has the class its maker gives, not one the peer's message implied.
TEST(VrpTypeNames, APeersInventedNamesLeaveNothingInTheTypeLibrary)
{
    struct Case
    {
        std::string aBytes;
        const char* pInvented;
    };
    // clang-format off
    const Case aCases[] = {
        {getInstance(1, "x", namedType(typelib_TypeClass_INTERFACE, "com.tav.quor.vrptest.InventedA")), "com.tav.quor.vrptest.InventedA"},
        {getInstance(1, "x", namedType(typelib_TypeClass_SEQUENCE, "[][]com.tav.quor.vrptest.InventedB")), "com.tav.quor.vrptest.InventedB"},
        {request(1, 1, "x", "com.tav.quor.vrptest.InventedC::member", 3, ""), "com.tav.quor.vrptest.InventedC"},
    };
    // clang-format on
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pInvented);
        LogCapture aLog;
        int aFds[2];
        ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, aFds));
        Side aSide(aFds[1], "test.invented");
        ASSERT_TRUE(aSide.ready());
        std::string aBytes = GREETING + c.aBytes;
        ASSERT_EQ(static_cast<ssize_t>(aBytes.size()),
                  ::send(aFds[0], aBytes.data(), aBytes.size(), 0));
        ::shutdown(aFds[0], SHUT_WR);
        ASSERT_TRUE(aSide.context()->waitDisposed());
        ::close(aFds[0]);
        EXPECT_NE(std::string::npos, aLog.all().find("unknown type")) << aLog.all();
        typelib_TypeDescriptionReference* pRef = nullptr;
        typelib_typedescriptionreference_newByAsciiName(&pRef, typelib_TypeClass_STRUCT,
                                                        c.pInvented);
        EXPECT_EQ(typelib_TypeClass_STRUCT, pRef->eTypeClass);
        typelib_typedescriptionreference_release(pRef);
    }
}

namespace
{
// What /proc/self/status says of this process's peak memory, in KiB.
long peakKiB(const char* pField)
{
    std::ifstream aStatus("/proc/self/status");
    std::string aLine;
    while (std::getline(aStatus, aLine))
        if (aLine.rfind(pField, 0) == 0)
            return std::atol(aLine.c_str() + std::strlen(pField));
    return -1;
}

// The start of a frame whose body is announced at its largest: the peer sends this much only.
std::string announcedFrame(const std::string& rBodyStart)
{
    return le32(MAX_ANNOUNCED) + rBodyStart;
}
} // namespace

// A peer announces a frame of 1 GiB holding a large string, sequence or any, sends a few bytes
// and stops: memory follows what arrived, not what was announced.
TEST(VrpAnnouncedInput, CountsNeverSentCostNoMemory)
{
    const std::string aInitialize = "\x02" + le32(1) + std::string(1, '\0') + threadId(1) +
                                    str16("x") + str16("com.tav.quor.lang.XInitialization") +
                                    le16(3);
    struct Case
    {
        const char* pName;
        std::string aBytes;
    };
    // clang-format off
    const Case aCases[] = {
        {"string",             announcedFrame("\x05" + le32(1) + std::string(1, '\0') + threadId(1) + le32(500000000) + "ab")},
        {"sequence of anys",   announcedFrame(aInitialize + le32(1000000000) + std::string(1, '\0'))},
        {"any of a string",    announcedFrame(aInitialize + le32(1) + std::string(1, char(typelib_TypeClass_STRING)) + le32(500000000) + "ab")},
        {"any of strings",     announcedFrame(aInitialize + le32(1) + namedType(typelib_TypeClass_SEQUENCE, "[]string") + le32(250000000) + le32(2) + "ab")},
        {"any of bytes",       announcedFrame(aInitialize + le32(1) + namedType(typelib_TypeClass_SEQUENCE, "[]byte") + le32(1000000000) + "ab")},
    };
    // clang-format on
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        LogCapture aLog;
        long nResidentBefore = peakKiB("VmHWM:"), nVirtualBefore = peakKiB("VmPeak:");
        ASSERT_GT(nResidentBefore, 0) << "no /proc/self/status";
        int aFds[2];
        ASSERT_EQ(0, ::socketpair(AF_UNIX, SOCK_STREAM, 0, aFds));
        Side aSide(aFds[1], "test.announced");
        ASSERT_TRUE(aSide.ready());
        std::string aBytes = GREETING + c.aBytes;
        ASSERT_EQ(static_cast<ssize_t>(aBytes.size()),
                  ::send(aFds[0], aBytes.data(), aBytes.size(), 0));
        ::shutdown(aFds[0], SHUT_WR);
        ASSERT_TRUE(aSide.context()->waitDisposed());
        ::close(aFds[0]);
        EXPECT_NE(std::string::npos, aLog.all().find("connection ended inside a message"))
            << aLog.all();
        // Far below the gigabyte announced, far above what threads and buffers of a connection
        // take.
        EXPECT_LT(peakKiB("VmHWM:") - nResidentBefore, 64 * 1024);
        EXPECT_LT(peakKiB("VmPeak:") - nVirtualBefore, 512 * 1024);
    }
}

namespace
{
// A peer that writes and reads frames of its own making, on one end of a socketpair whose other
// end is a protocol environment of this process offering the provider's objects.
class RawPeer
{
public:
    explicit RawPeer(TestProvider* pProvider)
    {
        int aFds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, aFds) != 0)
            return;
        m_nFd = aFds[0];
        timeval aGuard{HANG_GUARD.count(), 0};
        ::setsockopt(m_nFd, SOL_SOCKET, SO_RCVTIMEO, &aGuard, sizeof aGuard);
        m_pSide = std::make_unique<Side>(aFds[1], "test.raw", pProvider);
    }
    ~RawPeer()
    {
        if (m_nFd >= 0)
            ::shutdown(m_nFd, SHUT_RDWR);
        m_pSide.reset();
        if (m_nFd >= 0)
            ::close(m_nFd);
    }
    bool ready() const { return m_pSide && m_pSide->ready(); }
    int fd() const { return m_nFd; }
    bool send(const std::string& rBytes)
    {
        return ::send(m_nFd, rBytes.data(), rBytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(rBytes.size());
    }
    // The body of the next frame (its kind first); empty when the connection ended.
    std::string readFrame()
    {
        std::string aLength = readExactly(4);
        if (aLength.size() < 4)
            return std::string();
        sal_uInt32 n = 0;
        std::memcpy(&n, aLength.data(), 4);
        return readExactly(n);
    }

private:
    std::string readExactly(std::size_t n)
    {
        std::string s(n, '\0');
        std::size_t nDone = 0;
        while (nDone < n)
        {
            ssize_t r = ::recv(m_nFd, s.data() + nDone, n - nDone, 0);
            if (r <= 0)
                return std::string();
            nDone += static_cast<std::size_t>(r);
        }
        return s;
    }

    int m_nFd = -1;
    std::unique_ptr<Side> m_pSide;
};

sal_uInt32 u32At(const std::string& rBody, std::size_t nAt)
{
    sal_uInt32 n = 0;
    if (nAt + 4 <= rBody.size())
        std::memcpy(&n, rBody.data() + nAt, 4);
    return n;
}

// The ASCII string at nAt (its count first); nAt moves past it.
std::string str16At(const std::string& rBody, std::size_t& nAt)
{
    sal_uInt32 n = u32At(rBody, nAt);
    nAt += 4;
    std::string s;
    for (sal_uInt32 i = 0; i < n && nAt + 2 <= rBody.size(); ++i, nAt += 2)
        s.push_back(rBody[nAt]);
    return s;
}

// The object a reply to an instance request carries (kind, id, status, identifier).
std::string instanceIn(const std::string& rReply)
{
    std::size_t nAt = 6;
    return rReply.size() > nAt && rReply[0] == 3 && rReply[5] == 0 ? str16At(rReply, nAt)
                                                                   : std::string();
}

// The next reply the peer gets, past the releases sent before it.
std::string nextReply(RawPeer& rPeer)
{
    std::string aFrame;
    do
        aFrame = rPeer.readFrame();
    while (!aFrame.empty() && aFrame[0] == 4);
    return aFrame;
}

// A provider offering one object of this process.
TestProvider* providing(const char* pName, const orv::Reference<orv::XInterface>& xObject)
{
    auto* pProvider = new TestProvider;
    pProvider->aObjects[pName] = xObject;
    return pProvider;
}
} // namespace

// The peer on a second connection guesses the identifier of an object this process holds
// through the first (the test peer's service) and passes it back: it must get no hold of it.
TEST_F(VrpConnection, AGuessedIdentifierReachesNoObjectOfAnotherConnection)
{
    // The identifiers this process knows the service by: the peer's, and its key here.
    orv_Environment* pCpp = nullptr;
    orv_Environment* pOrv = nullptr;
    rtl::OUString aMsci(u"msci"), aOrv(u"orv");
    orv_getEnvironment(&pCpp, aMsci.pData, nullptr);
    orv_getEnvironment(&pOrv, aOrv.pData, nullptr);
    orv_Mapping* pToOrv = nullptr;
    orv_getMapping(&pToOrv, pCpp, pOrv, nullptr);
    void* pBinary = nullptr;
    pToOrv->mapInterface(pToOrv, &pBinary, m_xService.get(),
                         reinterpret_cast<typelib_InterfaceTypeDescription*>(TestProvider::describe(
                             orv::typeOf<test::XTestService>().getTypeLibType())));
    ASSERT_NE(nullptr, pBinary);
    rtl_uString* pKey = nullptr;
    pOrv->pExtEnv->getObjectIdentifier(pOrv->pExtEnv, &pKey, pBinary);
    ASSERT_NE(nullptr, pKey);
    const std::string aKey = str(rtl::OUString(pKey, SAL_NO_ACQUIRE));
    static_cast<orv_Interface*>(pBinary)->release(static_cast<orv_Interface*>(pBinary));
    pToOrv->release(pToOrv);
    pOrv->release(pOrv);
    pCpp->release(pCpp);
    const std::string aPeers = aKey.substr(0, aKey.rfind(";vrp"));

    rtl::Reference<TestService> pLocal = new TestService;
    TestProvider* pProvider = providing(
        "local", orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(pLocal.get())));
    RawPeer aHostile(pProvider);
    pProvider->aRecord.release(&pProvider->aRecord);
    ASSERT_TRUE(aHostile.ready());
    ASSERT_TRUE(aHostile.send(
        GREETING + getInstance(1, "local", namedType(typelib_TypeClass_INTERFACE, XTESTSERVICE))));
    ASSERT_FALSE(aHostile.readFrame().empty()) << "no greeting";
    const std::string aLocal = instanceIn(aHostile.readFrame());
    ASSERT_FALSE(aLocal.empty());
    sal_uInt32 nId = 2;
    for (const std::string& rGuess : {aPeers, aKey})
    {
        SCOPED_TRACE(rGuess);
        ASSERT_TRUE(aHostile.send(request(nId, 1, aLocal, XTESTSERVICE, IDENTITY, str16(rGuess))));
        std::string aReply = nextReply(aHostile);
        ASSERT_EQ(nId, u32At(aReply, 1)) << "no reply";
        ++nId;
        orv::Reference<orv::XInterface> xGot = pLocal->lastIdentity();
        ASSERT_TRUE(xGot.is());
        EXPECT_NE(orv::Reference<orv::XInterface>(m_xService, orv::QUERY).get(), xGot.get())
            << "the guess reached the first connection's proxy";
    }
    pLocal->dropKept();
}

// An object sent as XInterface is served as any interface it offers, by a call named by it and
// when it comes back as it; a type it does not offer is refused as before.
TEST(VrpExports, ServeEveryInterfaceTheirObjectOffers)
{
    rtl::Reference<TestService> pLocal = new TestService;
    TestProvider* pProvider = providing(
        "local", orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(pLocal.get())));
    RawPeer aPeer(pProvider);
    pProvider->aRecord.release(&pProvider->aRecord);
    ASSERT_TRUE(aPeer.ready());
    ASSERT_TRUE(aPeer.send(GREETING + getInstance(1, "local",
                                                  namedType(typelib_TypeClass_INTERFACE,
                                                            "com.tav.quor.orv.XInterface"))));
    ASSERT_FALSE(aPeer.readFrame().empty()) << "no greeting";
    const std::string aLocal = instanceIn(aPeer.readFrame());
    ASSERT_FALSE(aLocal.empty());
    constexpr sal_uInt16 ECHO = 3, ADD = 7;
    const std::string XCALLBACK = "com.tav.quor.vrptest.XCallback";
    const std::string aTwoAndThree =
        std::string("\x02\0\0\0\0\0\0\0", 8) + std::string("\x03\0\0\0\0\0\0\0", 8);
    struct Case
    {
        const char* what;
        std::string aInterface;
        sal_uInt16 nMember;
        std::string aArgs;
        char nStatus; // of the reply: 0 a result, 1 an exception
    };
    const Case aCases[] = {
        {"a call named by an interface it offers", XTESTSERVICE, ADD, aTwoAndThree, 0},
        {"a call named by one it does not offer", XCALLBACK, 3, le32(0), 1},
        {"the object sent back as one it offers", XTESTSERVICE, ECHO,
         namedType(typelib_TypeClass_INTERFACE, XTESTSERVICE) + str16(aLocal), 0},
    };
    sal_uInt32 nId = 2;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(aPeer.send(request(nId, 1, aLocal, c.aInterface, c.nMember, c.aArgs)));
        const std::string aReply = nextReply(aPeer);
        ASSERT_EQ(nId, u32At(aReply, 1)) << "no reply";
        ASSERT_GT(aReply.size(), 5u);
        EXPECT_EQ(c.nStatus, aReply[5]);
        ++nId;
    }
    // The object sent back as a type it does not offer is malformed: the connection ends.
    ASSERT_TRUE(
        aPeer.send(request(nId, 1, aLocal, XTESTSERVICE, ECHO,
                           namedType(typelib_TypeClass_INTERFACE, XCALLBACK) + str16(aLocal))));
    EXPECT_TRUE(nextReply(aPeer).empty());
}

// A reply to a request that asks for objects' types (version 2) follows each object it exports
// anew with the types the object's getTypes names, an object sent before with none; a reply to
// any other request carries identifiers alone.
TEST(VrpExports, RepliesSendTheTypesOfNewObjectsWhenAsked)
{
    rtl::Reference<TestService> pLocal = new TestService;
    TestProvider* pProvider = providing(
        "local", orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(pLocal.get())));
    RawPeer aPeer(pProvider);
    pProvider->aRecord.release(&pProvider->aRecord);
    ASSERT_TRUE(aPeer.ready());
    ASSERT_TRUE(
        aPeer.send(frame(std::string("\x01VRP1\x02\x00", 7)) +
                   getInstance(1, "local", namedType(typelib_TypeClass_INTERFACE, XTESTSERVICE))));
    ASSERT_FALSE(aPeer.readFrame().empty()) << "no greeting";
    const std::string aLocal = instanceIn(aPeer.readFrame());
    ASSERT_FALSE(aLocal.empty());
    constexpr sal_uInt16 GET_COUNTER = 12, MAKE_COUNTER = 13;
    constexpr char OBJECT_TYPES = 0x04;
    const std::string XCOUNTER = "com.tav.quor.vrptest.XCounter";
    struct Case
    {
        const char* what;
        sal_uInt16 nMember;
        char nFlags;
        int nTypes; // -1: no count follows the identifier; else more than 0 or exactly 0
    };
    const Case aCases[] = {
        {"a new object, its types asked", MAKE_COUNTER, OBJECT_TYPES, 1},
        {"a new object, nothing asked", MAKE_COUNTER, 0, -1},
        {"an object sent anew", GET_COUNTER, OBJECT_TYPES, 1},
        {"the same object again", GET_COUNTER, OBJECT_TYPES, 0},
    };
    sal_uInt32 nId = 2;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(aPeer.send(request(nId, 1, aLocal, XTESTSERVICE, c.nMember, "", c.nFlags)));
        const std::string aReply = nextReply(aPeer);
        ASSERT_EQ(nId, u32At(aReply, 1)) << "no reply";
        ASSERT_GT(aReply.size(), 6u);
        ASSERT_EQ(0, aReply[5]) << "an exception";
        std::size_t nAt = 6;
        ASSERT_FALSE(str16At(aReply, nAt).empty());
        if (c.nTypes < 0)
        {
            EXPECT_EQ(aReply.size(), nAt);
            ++nId;
            continue;
        }
        ASSERT_LE(nAt + 4, aReply.size());
        const sal_uInt32 nCount = u32At(aReply, nAt);
        nAt += 4;
        EXPECT_EQ(c.nTypes == 0, nCount == 0) << nCount << " types";
        bool bCounter = false;
        for (sal_uInt32 i = 0; i < nCount && nAt < aReply.size(); ++i)
        {
            EXPECT_EQ(typelib_TypeClass_INTERFACE, aReply[nAt++]);
            const std::string aName = str16At(aReply, nAt);
            bCounter = bCounter || aName == XCOUNTER;
        }
        EXPECT_EQ(nCount > 0, bCounter) << "the counter's own type is among them";
        EXPECT_EQ(aReply.size(), nAt) << "bytes after the types";
        ++nId;
    }
}

// A peer that serves an object only as the types it sent it as (which the protocol allowed
// before peers served every type an object offers): the first query's getTypes is refused, and
// what a later getTypes names is asked of the peer, never answered here.
TEST(VrpExports, APeerServingOnlyTheTypesItSentIsAskedEveryQuery)
{
    rtl::Reference<TestService> pLocal = new TestService;
    TestProvider* pProvider = providing(
        "local", orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(pLocal.get())));
    RawPeer aPeer(pProvider);
    pProvider->aRecord.release(&pProvider->aRecord);
    ASSERT_TRUE(aPeer.ready());
    ASSERT_TRUE(aPeer.send(
        GREETING + getInstance(1, "local", namedType(typelib_TypeClass_INTERFACE, XTESTSERVICE))));
    ASSERT_FALSE(aPeer.readFrame().empty()) << "no greeting";
    const std::string aLocal = instanceIn(aPeer.readFrame());
    ASSERT_FALSE(aLocal.empty());
    // The peer's object reaches this process as XInterface.
    ASSERT_TRUE(aPeer.send(request(2, 1, aLocal, XTESTSERVICE, IDENTITY, str16("old"))));
    ASSERT_EQ(2u, u32At(nextReply(aPeer), 1));
    orv::Reference<orv::XInterface> xOld = pLocal->lastIdentity();
    ASSERT_TRUE(xOld.is());

    const std::string XINTERFACE = "com.tav.quor.orv.XInterface";
    const std::string XTYPEPROVIDER = "com.tav.quor.lang.XTypeProvider";
    const std::string XCOUNTER = "com.tav.quor.vrptest.XCounter";
    const std::string XCALLBACK = "com.tav.quor.vrptest.XCallback";
    bool bCounter = false;
    std::thread aCaller(
        [&]
        {
            try
            {
                orv::Reference<lang::XTypeProvider> xTypes(xOld, orv::QUERY);
                if (xTypes.is() && xTypes->getTypes().getLength() == 2)
                    bCounter = orv::Reference<test::XCounter>(xOld, orv::QUERY).is();
                // Last, a type the object does not offer: the peer reads to here.
                EXPECT_FALSE(orv::Reference<test::XCallback>(xOld, orv::QUERY).is());
            }
            catch (const orv::RuntimeException&)
            {
                // the connection ended: what was asked tells why
            }
        });
    // What the old peer is asked, in order, and what it answers.
    std::vector<std::string> aAsked;
    std::set<std::string> aSent{XINTERFACE};
    const std::string aLast = XINTERFACE + ":0 " + XCALLBACK;
    while (aAsked.empty() || aAsked.back() != aLast)
    {
        const std::string aFrame = aPeer.readFrame();
        if (aFrame.empty())
            break;
        if (aFrame[0] != 2)
            continue; // releases
        std::size_t nAt = 1 + 4 + 1 + 16;
        const std::string aObject = str16At(aFrame, nAt);
        const std::string aInterface = str16At(aFrame, nAt);
        if (nAt + 2 > aFrame.size())
        {
            ADD_FAILURE() << "a request without its member";
            break;
        }
        const sal_uInt16 nMember =
            static_cast<sal_uInt16>(static_cast<unsigned char>(aFrame[nAt]) |
                                    static_cast<unsigned char>(aFrame[nAt + 1]) << 8);
        nAt += 2;
        std::string aAsk = aInterface + ":" + std::to_string(nMember);
        std::string aBody;
        if (aObject != "old" || !aSent.count(aInterface))
            aBody = std::string(1, '\x01') +
                    namedType(typelib_TypeClass_EXCEPTION, "com.tav.quor.orv.RuntimeException") +
                    str16("vrp: no object old was sent to the peer") + le32(0);
        else if (nMember == 0)
        {
            ++nAt; // the type's class
            const std::string aType = str16At(aFrame, nAt);
            aAsk += " " + aType;
            if (aType == XCALLBACK)
                aBody = std::string(2, '\0'); // a void any: not offered
            else
            {
                aSent.insert(aType);
                aBody = std::string(1, '\0') + namedType(typelib_TypeClass_INTERFACE, aType) +
                        str16("old");
            }
        }
        else
            aBody = std::string(1, '\0') + le32(2) +
                    namedType(typelib_TypeClass_INTERFACE, XTYPEPROVIDER) +
                    namedType(typelib_TypeClass_INTERFACE, XCOUNTER);
        aAsked.push_back(aAsk);
        if (!aPeer.send(frame("\x03" + le32(u32At(aFrame, 1)) + aBody)))
            break;
    }
    if (aAsked.empty() || aAsked.back() != aLast)
        ::shutdown(aPeer.fd(), SHUT_RDWR); // the caller's call ends with the connection
    aCaller.join();
    const std::vector<std::string> aExpected = {
        XTYPEPROVIDER + ":3",               // the first query as getTypes: refused
        XINTERFACE + ":0 " + XTYPEPROVIDER, // so the query itself
        XTYPEPROVIDER + ":3",               // getTypes, of a type it was sent as
        XINTERFACE + ":0 " + XCOUNTER,      // a type the list named, still asked
        aLast,
    };
    EXPECT_EQ(aExpected, aAsked);
    EXPECT_TRUE(bCounter);
    xOld.clear();
    pLocal->dropKept();
}

namespace
{
// A raw peer, greeted with rGreeting, that holds the identifier of a service of this process.
struct ServicePeer
{
    explicit ServicePeer(const std::string& rGreeting)
    {
        pProvider->aRecord.release(&pProvider->aRecord);
        if (aPeer.ready() &&
            aPeer.send(
                rGreeting +
                getInstance(1, "local", namedType(typelib_TypeClass_INTERFACE, XTESTSERVICE))) &&
            !aPeer.readFrame().empty())
            aLocal = instanceIn(aPeer.readFrame());
    }

    rtl::Reference<TestService> pLocal = new TestService;
    TestProvider* pProvider = providing(
        "local", orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(pLocal.get())));
    RawPeer aPeer{pProvider};
    std::string aLocal; // empty: the peer got no identifier
};
} // namespace

// A request may leave out its thread id, object and interface where they repeat the previous
// request's: each field left out is the last one given, each given is kept for the next.
TEST(VrpRequestHeader, FieldsLeftOutAreThoseOfThePreviousRequest)
{
    ServicePeer aServed(GREETING_3);
    ASSERT_FALSE(aServed.aLocal.empty());
    RawPeer& aPeer = aServed.aPeer;
    const std::string& aLocal = aServed.aLocal;
    constexpr sal_uInt16 ADD = 7;
    auto hyper = [](sal_Int64 n) { return std::string(reinterpret_cast<const char*>(&n), 8); };
    const std::string XINTERFACE = "com.tav.quor.orv.XInterface";
    struct Case
    {
        const char* what;
        char nFlags;
        std::string aFields;
        sal_uInt16 nMember;
        sal_Int64 a, b;
        char nStatus; // of the reply: 0 a result, 1 an exception
    };
    const Case aCases[] = {
        {"every field given", 0, threadId(1) + str16(aLocal) + str16(XTESTSERVICE), ADD, 2, 3, 0},
        {"all three repeated", SAME_ALL, "", ADD, 7, 8, 0},
        {"a thread given anew", SAME_OBJECT | SAME_INTERFACE, threadId(2), ADD, 1, 1, 0},
        {"the object given anew, a base as the interface", SAME_THREAD,
         str16("nothing") + str16(XINTERFACE), 0, 0, 0, 1},
        {"the object left out is the one given last", SAME_INTERFACE | SAME_THREAD, str16(aLocal),
         0, 0, 0, 0},
        {"the interface given last repeated", SAME_ALL, "", 0, 0, 0, 0},
        {"then the service's again", SAME_OBJECT | SAME_THREAD, str16(XTESTSERVICE), ADD, 40, 2, 0},
    };
    sal_uInt32 nId = 2;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        const std::string aArgs = c.nMember == ADD
                                      ? hyper(c.a) + hyper(c.b)
                                      : namedType(typelib_TypeClass_INTERFACE, XINTERFACE);
        ASSERT_TRUE(aPeer.send(requestOf(nId, c.nFlags, c.aFields, c.nMember, aArgs)));
        const std::string aReply = nextReply(aPeer);
        ASSERT_EQ(nId, u32At(aReply, 1)) << "no reply";
        ASSERT_GT(aReply.size(), 5u);
        EXPECT_EQ(c.nStatus, aReply[5]);
        if (c.nMember == ADD && c.nStatus == 0)
        {
            ASSERT_EQ(6u + 8u, aReply.size());
            sal_Int64 nSum = 0;
            std::memcpy(&nSum, aReply.data() + 6, 8);
            EXPECT_EQ(c.a + c.b, nSum);
        }
        ++nId;
    }
}

// Toward a peer that keeps the previous request's header, a request leaves out what repeats:
// a call made again on the same object costs its member and arguments.
TEST(VrpRequestHeader, RequestsLeaveOutWhatRepeats)
{
    ServicePeer aServed(GREETING_3);
    ASSERT_FALSE(aServed.aLocal.empty());
    RawPeer& aPeer = aServed.aPeer;
    const std::string& aLocal = aServed.aLocal;
    const std::string XCALLBACK = "com.tav.quor.vrptest.XCallback";
    constexpr sal_uInt16 CALL = 3;
    struct Case
    {
        const char* what;
        sal_uInt32 nThread; // of the peer's call whose callback this side makes
        const char* pCallback;
        char nSame;          // what this side's request of the callback leaves out
        bool bRaise = false; // the peer answers the callback with an exception
    };
    // A failed call changes nothing: its request counts, its reply does not.
    const Case aCases[] = {
        {"the first request", 1, "cb", 0},
        {"the same call again", 1, "cb", SAME_ALL},
        {"another object", 1, "cb2", SAME_THREAD | SAME_INTERFACE},
        {"another thread", 2, "cb2", SAME_OBJECT | SAME_INTERFACE},
        {"both again", 1, "cb", SAME_INTERFACE},
        {"answered with an exception", 1, "cb", SAME_ALL, true},
        {"after the exception", 1, "cb", SAME_ALL},
        {"another object after an exception", 1, "cb3", SAME_THREAD | SAME_INTERFACE, true},
        {"and its thread after it", 2, "cb3", SAME_OBJECT | SAME_INTERFACE},
    };
    const std::string aRaised =
        namedType(typelib_TypeClass_EXCEPTION, "com.tav.quor.orv.RuntimeException") +
        str16("refused") + str16("");
    sal_uInt32 nId = 2;
    sal_Int32 nDepth = 5;
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(aPeer.send(request(nId, c.nThread, aLocal, XTESTSERVICE, CALL_BACK,
                                       str16(c.pCallback) + le32(nDepth))));
        const std::string aCall = nextReply(aPeer);
        ASSERT_GT(aCall.size(), 6u);
        ASSERT_EQ(2, aCall[0]) << "the callback's request";
        EXPECT_EQ(c.nSame, aCall[5] & SAME_ALL);
        std::size_t nAt = 6;
        if (!(aCall[5] & SAME_THREAD))
        {
            EXPECT_EQ(threadId(c.nThread), aCall.substr(nAt, 16));
            nAt += 16;
        }
        if (!(aCall[5] & SAME_OBJECT))
        {
            EXPECT_EQ(c.pCallback, str16At(aCall, nAt));
        }
        if (!(aCall[5] & SAME_INTERFACE))
        {
            EXPECT_EQ(XCALLBACK, str16At(aCall, nAt));
        }
        ASSERT_EQ(aCall.size(), nAt + 2 + 4) << "the member and the depth follow";
        EXPECT_EQ(CALL, u32At(aCall, nAt) & 0xffff);
        EXPECT_EQ(static_cast<sal_uInt32>(nDepth), u32At(aCall, nAt + 2));
        ASSERT_TRUE(aPeer.send(
            frame("\x03" + le32(u32At(aCall, 1)) +
                  (c.bRaise ? std::string(1, '\1') + aRaised
                            : std::string(1, '\0') + le32(static_cast<sal_uInt32>(nDepth * 10))))));
        const std::string aReply = nextReply(aPeer);
        ASSERT_EQ(nId, u32At(aReply, 1)) << "no reply";
        if (c.bRaise)
        {
            EXPECT_EQ(1, aReply[5]) << "the exception passed on";
            EXPECT_NE(std::string::npos, aReply.find(str16("refused")));
        }
        else
        {
            ASSERT_EQ(6u + 4u, aReply.size());
            EXPECT_EQ(0, aReply[5]);
            EXPECT_EQ(static_cast<sal_uInt32>(nDepth * 10), u32At(aReply, 6));
        }
        ++nId;
        ++nDepth;
    }
}

// Two peers each send part of a large frame and no more: each alone is within the budget for
// unfinished frames, both are not. The second is refused and its connection ends; the first
// waits on, and a well-behaved peer is still served beside it.
TEST(VrpBudget, UnfinishedFramesOfAllConnectionsShareOneBudget)
{
    // Reading a frame's bytes as they arrive doubles its buffer: 1.5 MB sent costs some 2 MiB.
    constexpr sal_uInt64 BUDGET = 3 << 20;
    const std::string aPart = le32(MAX_ANNOUNCED) + "\x05" + le32(1) + std::string(1, '\0') +
                              threadId(1) + le32(500000000) + std::string(1500000, 'a');
    rtl::Reference<TestService> pLocal = new TestService;
    TestProvider* pProvider = providing(
        "local", orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(pLocal.get())));
    LogCapture aLog;
    const sal_uInt64 nBefore = vrpenv_setFrameBudget(BUDGET);
    struct Restore
    {
        sal_uInt64 n;
        ~Restore() { vrpenv_setFrameBudget(n); }
    } aRestore{nBefore};
    RawPeer aFirst(pProvider), aSecond(pProvider), aGood(pProvider);
    pProvider->aRecord.release(&pProvider->aRecord);
    ASSERT_TRUE(aFirst.ready() && aSecond.ready() && aGood.ready());
    for (RawPeer* p : {&aFirst, &aSecond})
    {
        ASSERT_FALSE(p->readFrame().empty()) << "no greeting";
        // The second send fails where the office ends the connection.
        p->send(GREETING + aPart);
    }
    pollfd aSecondEnd{aSecond.fd(), POLLIN, 0};
    ASSERT_EQ(1, ::poll(&aSecondEnd, 1, int(std::chrono::milliseconds(HANG_GUARD).count())))
        << "the frames past the budget were taken: " << aLog.all();
    char c = 0;
    EXPECT_GE(0, ::recv(aSecond.fd(), &c, 1, 0)) << "the second connection goes on";
    EXPECT_NE(std::string::npos, aLog.all().find("unfinished messages of all connections"))
        << aLog.all();

    ASSERT_FALSE(aGood.readFrame().empty()) << "no greeting";
    ASSERT_TRUE(aGood.send(
        GREETING + getInstance(1, "local", namedType(typelib_TypeClass_INTERFACE, XTESTSERVICE))));
    EXPECT_FALSE(instanceIn(nextReply(aGood)).empty()) << "the well-behaved peer was not served";
    pollfd aFirstEnd{aFirst.fd(), POLLIN, 0};
    EXPECT_EQ(0, ::poll(&aFirstEnd, 1, 0)) << "the first connection was ended too";
}

// Every thread of a connection busy: a request of one more logical thread is answered with a
// RuntimeException, and served again once a thread comes free.
TEST(VrpThreads, AConnectionServesABoundedNumberOfLogicalThreadsAtOnce)
{
    rtl::Reference<TestService> pLocal = new TestService;
    TestProvider* pProvider = providing(
        "local", orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(pLocal.get())));
    LogCapture aLog;
    RawPeer aHostile(pProvider);
    pProvider->aRecord.release(&pProvider->aRecord);
    ASSERT_TRUE(aHostile.ready());
    ASSERT_TRUE(aHostile.send(
        GREETING + getInstance(1, "local", namedType(typelib_TypeClass_INTERFACE, XTESTSERVICE))));
    ASSERT_FALSE(aHostile.readFrame().empty()) << "no greeting";
    const std::string aLocal = instanceIn(aHostile.readFrame());
    ASSERT_FALSE(aLocal.empty());

    // Each callBack calls the peer's object "cb" and waits for an answer the peer holds back.
    const sal_uInt32 nBusy = BUSY_THREADS;
    for (sal_uInt32 n = 1; n <= nBusy + 1; ++n)
        ASSERT_TRUE(aHostile.send(
            request(100 + n, n, aLocal, XTESTSERVICE, CALL_BACK, str16("cb") + le32(0))));
    std::vector<sal_uInt32> aCallbacks; // request ids of the calls to "cb"
    std::string aRefusal;
    for (sal_uInt32 i = 0; i < nBusy + 1; ++i)
    {
        std::string aFrame = aHostile.readFrame();
        ASSERT_FALSE(aFrame.empty()) << "the connection ended";
        if (aFrame[0] == 2)
            aCallbacks.push_back(u32At(aFrame, 1));
        else if (aFrame[0] == 3 && u32At(aFrame, 1) == 100 + nBusy + 1)
            aRefusal = aFrame;
    }
    EXPECT_EQ(nBusy, aCallbacks.size());
    ASSERT_FALSE(aRefusal.empty()) << "the request past the bound was served";
    EXPECT_EQ(1, aRefusal[5]) << "an exception";
    EXPECT_NE(std::string::npos, aRefusal.find(std::string("b\0u\0s\0y", 7)));
    EXPECT_NE(std::string::npos, aLog.all().find("threads of the connection are busy"))
        << aLog.all();

    // An answer lets one call return; its logical thread is served again (by the thread that
    // served it, or by that thread come free: either way without a refusal).
    ASSERT_FALSE(aCallbacks.empty());
    ASSERT_TRUE(
        aHostile.send(frame("\x03" + le32(aCallbacks[0]) + std::string(1, '\0') + le32(0))));
    std::string aFrame = aHostile.readFrame();
    ASSERT_EQ(3, aFrame[0]);
    const sal_uInt32 nReturned = u32At(aFrame, 1);
    EXPECT_EQ(0, aFrame[5]) << "the answered callBack returned";
    ASSERT_TRUE(aHostile.send(
        request(300, nReturned - 100, aLocal, XTESTSERVICE, CALL_BACK, str16("cb") + le32(0))));
    aFrame = aHostile.readFrame();
    EXPECT_EQ(2, aFrame[0]) << "the logical thread was not served again";
}

namespace
{
// Threads of this process, as the kernel counts them.
std::size_t threadsOfProcess()
{
    std::size_t n = 0;
    std::ifstream aStatus("/proc/self/status");
    for (std::string aLine; std::getline(aStatus, aLine);)
        if (aLine.rfind("Threads:", 0) == 0)
            n = std::stoul(aLine.substr(8));
    return n;
}

// A peer connected to "local", the object's identifier read from the answer to getInstance.
struct LocalPeer
{
    std::unique_ptr<RawPeer> pPeer;
    std::string aLocal;
    std::vector<sal_uInt32> aCallbacks; // ids of its calls to "cb" the peer holds back
    std::vector<sal_uInt32> aRefused;   // its requests answered with an exception
};

LocalPeer connectToLocal(TestProvider* pProvider)
{
    LocalPeer a;
    a.pPeer = std::make_unique<RawPeer>(pProvider);
    if (!a.pPeer->ready() ||
        !a.pPeer->send(
            GREETING +
            getInstance(1, "local", namedType(typelib_TypeClass_INTERFACE, XTESTSERVICE))) ||
        a.pPeer->readFrame().empty())
        return a;
    a.aLocal = instanceIn(a.pPeer->readFrame());
    return a;
}
} // namespace

// Many connections of a hostile peer keep every serving thread of the process busy: past the
// process's bound their requests are refused, a well-behaved connection is still served, and
// once the calls end the threads that come free end too, but for the few each keeps idle.
TEST(VrpThreads, TheProcessBoundsItsServingThreadsAndAWellBehavedPeerIsStillServed)
{
    constexpr sal_uInt32 nConnections = 5, nProcessBound = 256, nKeptIdle = 4;
    rtl::Reference<TestService> pLocal = new TestService;
    TestProvider* pProvider = providing(
        "local", orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(pLocal.get())));
    LogCapture aLog;
    // The threads of earlier tests' connections end after them: none may count here.
    vrpenv_waitForThreads();
    const std::size_t nBefore = threadsOfProcess();
    std::vector<LocalPeer> aHostile;
    for (sal_uInt32 c = 0; c < nConnections; ++c)
    {
        aHostile.push_back(connectToLocal(pProvider));
        ASSERT_FALSE(aHostile.back().aLocal.empty()) << "connection " << c;
    }
    for (LocalPeer& r : aHostile)
        for (sal_uInt32 n = 1; n <= BUSY_THREADS; ++n)
            ASSERT_TRUE(r.pPeer->send(
                request(100 + n, n, r.aLocal, XTESTSERVICE, CALL_BACK, str16("cb") + le32(0))));
    std::size_t nServed = 0, nRefused = 0;
    for (LocalPeer& r : aHostile)
    {
        for (sal_uInt32 i = 0; i < BUSY_THREADS; ++i)
        {
            std::string aFrame = r.pPeer->readFrame();
            ASSERT_FALSE(aFrame.empty()) << "a connection ended: " << aLog.all();
            if (aFrame[0] == 2)
                r.aCallbacks.push_back(u32At(aFrame, 1));
            else
            {
                ASSERT_EQ(3, aFrame[0]);
                EXPECT_EQ(1, aFrame[5]) << "an exception";
                r.aRefused.push_back(u32At(aFrame, 1));
            }
        }
        nServed += r.aCallbacks.size();
        nRefused += r.aRefused.size();
    }
    // The bound, plus at most the first call of each connection (none waits for another).
    EXPECT_GE(nServed, nProcessBound);
    EXPECT_LE(nServed, nProcessBound + nConnections);
    EXPECT_EQ(nConnections * BUSY_THREADS, nServed + nRefused);
    EXPECT_NE(std::string::npos,
              aLog.all().find("threads of the process that serve calls are busy"))
        << aLog.all();

    LocalPeer aGood = connectToLocal(pProvider);
    pProvider->aRecord.release(&pProvider->aRecord); // the connections hold it now
    ASSERT_FALSE(aGood.aLocal.empty()) << "a well-behaved peer could not connect";
    ASSERT_TRUE(aGood.pPeer->send(
        request(7, 1, aGood.aLocal, XTESTSERVICE, CALL_BACK, str16("cb") + le32(0))));
    std::string aFrame = aGood.pPeer->readFrame();
    ASSERT_EQ(2, aFrame[0]) << "the well-behaved peer's call was refused";
    ASSERT_TRUE(
        aGood.pPeer->send(frame("\x03" + le32(u32At(aFrame, 1)) + std::string(1, '\0') + le32(0))));
    aFrame = aGood.pPeer->readFrame();
    ASSERT_EQ(3, aFrame[0]);
    EXPECT_EQ(7u, u32At(aFrame, 1));
    EXPECT_EQ(0, aFrame[5]) << "the call returned";

    // Every held-back call answered: each returns, and its thread comes free.
    for (LocalPeer& r : aHostile)
    {
        for (sal_uInt32 nId : r.aCallbacks)
            ASSERT_TRUE(r.pPeer->send(frame("\x03" + le32(nId) + std::string(1, '\0') + le32(0))));
        for (std::size_t i = 0; i < r.aCallbacks.size(); ++i)
        {
            std::string aReply = r.pPeer->readFrame();
            ASSERT_EQ(3, aReply[0]) << "no reply to a returned call";
            EXPECT_EQ(0, aReply[5]);
        }
    }
    // Threads end on their own after their last call: wait (bounded) until they have.
    // Per connection: the reading, the watcher and the ones kept idle.
    const std::size_t nKept = nBefore + (nConnections + 1) * (2 + nKeptIdle);
    const auto aUntil = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (threadsOfProcess() > nKept && std::chrono::steady_clock::now() < aUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LE(threadsOfProcess(), nKept) << "idle threads were not retired";
    pLocal->dropKept();
}
