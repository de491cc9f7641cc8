// The remote bridge component as the office reaches it: loaded by file name, created by
// service name, initialised with a name, a protocol, a connection and a provider.
#include "fdconnection.hxx"

#include <remote/context.h>

#include <com/tav/quor/bridge/BridgeExistsException.hxx>
#include <com/tav/quor/bridge/XBridge.hxx>
#include <com/tav/quor/bridge/XInstanceProvider.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <cppo/directstream.hxx>
#include <office/bootstrap.hxx>
#include <orv/environment.h>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;
namespace connection = com::tav::quor::connection;
using rtl::OUString;

namespace
{
std::string str(const OUString& s)
{
    return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}

OUString u(const char* p)
{
    return OUString::createFromAscii(p);
}

class Provider : public cppo::WeakImplHelper<bridge::XInstanceProvider>
{
public:
    std::map<OUString, orv::Reference<orv::XInterface>> aObjects;
    orv::Reference<orv::XInterface> getInstance(const OUString& sName) override
    {
        if (sName == u"missing")
            throw com::tav::quor::container::NoSuchElementException(u("no object missing"),
                                                                    nullptr);
        auto it = aObjects.find(sName);
        return it == aObjects.end() ? nullptr : it->second;
    }
};

class Thing : public cppo::WeakImplHelper<lang::XInitialization>
{
public:
    void initialize(const orv::Sequence<orv::Any>&) override {}
};

// Tells when the object it listens to is disposed; waits are guarded, not timed.
class DisposeWatch : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    void disposing(const lang::EventObject&) override
    {
        std::lock_guard aGuard(m_aMutex);
        m_bDisposed = true;
        m_aCond.notify_all();
    }
    bool wait()
    {
        std::unique_lock aGuard(m_aMutex);
        return m_aCond.wait_for(aGuard, std::chrono::seconds(60), [this] { return m_bDisposed; });
    }
    bool disposed()
    {
        std::lock_guard aGuard(m_aMutex);
        return m_bDisposed;
    }

private:
    std::mutex m_aMutex;
    std::condition_variable m_aCond;
    bool m_bDisposed = false;
};

// A connection that counts how the bridge moves its bytes: by sequence, or by address when it
// offers its stream (bOffers). With pClaimed its tunnel answers that stream instead, as an
// object of another process might answer any address.
class CountedConnection : public cppo::WeakImplHelper<connection::XConnection, lang::XOrvTunnel>,
                          public cppo::DirectStream
{
public:
    CountedConnection(orv::Reference<connection::XConnection> xInner, bool bOffers)
        : cppo::DirectStream(static_cast<connection::XConnection*>(this)),
          m_xInner(std::move(xInner)), m_bOffers(bOffers)
    {
    }
    sal_Int32 read(orv::Sequence<sal_Int8>& rBytes, sal_Int32 n) override
    {
        ++nBySequence;
        return m_xInner->read(rBytes, n);
    }
    void write(const orv::Sequence<sal_Int8>& rData) override
    {
        ++nBySequence;
        m_xInner->write(rData);
    }
    sal_Int32 readDirect(sal_Int8* pDest, sal_Int32 n) override
    {
        ++nByAddress;
        orv::Sequence<sal_Int8> aBytes;
        const sal_Int32 nRead = m_xInner->read(aBytes, n);
        std::copy_n(aBytes.getConstArray(), nRead, pDest);
        return nRead;
    }
    void writeDirect(const sal_Int8* pSource, sal_Int32 n) override
    {
        ++nByAddress;
        ++nPiecewise;
        m_xInner->write(orv::Sequence<sal_Int8>(pSource, n));
    }
    // One write of the inner connection, as a gathered write is one.
    void writeDirectGathered(const oslPiece* pPieces, sal_Int32 nPieces) override
    {
        ++nByAddress;
        ++nGathered;
        nMostPieces = std::max(nMostPieces.load(), nPieces);
        std::vector<sal_Int8> aAll;
        for (sal_Int32 i = 0; i < nPieces; ++i)
        {
            const auto* p = static_cast<const sal_Int8*>(pPieces[i].pData);
            aAll.insert(aAll.end(), p, p + pPieces[i].nSize);
        }
        m_xInner->write(orv::Sequence<sal_Int8>(aAll.data(), sal_Int32(aAll.size())));
    }
    void flush() override {}
    void close() override { m_xInner->close(); }
    OUString getDescription() override { return m_xInner->getDescription(); }
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>& rId) override
    {
        if (pClaimed)
            return cppo::getSomethingImpl<cppo::DirectStream>(rId, pClaimed);
        return m_bOffers ? cppo::getSomethingImpl<cppo::DirectStream>(rId, this) : 0;
    }

    std::atomic<int> nBySequence{0}, nByAddress{0};
    // Writes by address one piece at a time, gathered ones, and the most pieces of one of those.
    std::atomic<int> nPiecewise{0}, nGathered{0}, nMostPieces{0};
    cppo::DirectStream* pClaimed = nullptr;

private:
    orv::Reference<connection::XConnection> m_xInner;
    bool m_bOffers;
};

bool isRegistered(const OUString& rName)
{
    remote_ContextRecord* p = remote_getContext(rName.pData);
    if (p)
        p->release(p);
    return p != nullptr;
}

class RemoteBridge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup aSetup;
        aSetup.components = {u("libwirebridge.so")};
        try
        {
            m_xContext = office::createOfficeContext(aSetup);
        }
        catch (const orv::Exception& e)
        {
            FAIL() << str(e.Message);
        }
        m_xFactory = m_xContext->getServiceManager();
    }
    void TearDown() override
    {
        for (auto& x : m_aBridges)
            if (x.is())
                x->dispose();
        m_aBridges.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    }

    orv::Reference<bridge::XBridge> create(const char* pService = "com.tav.quor.bridge.Bridge")
    {
        orv::Reference<bridge::XBridge> x(
            m_xFactory->createInstanceWithContext(u(pService), m_xContext), orv::QUERY);
        if (x.is())
            m_aBridges.emplace_back(x, orv::QUERY);
        return x;
    }
    orv::Reference<bridge::XBridge>
    make(const char* pName, const char* pProtocol,
         const orv::Reference<connection::XConnection>& xConnection,
         const orv::Reference<bridge::XInstanceProvider>& xProvider = nullptr)
    {
        orv::Reference<bridge::XBridge> x = create();
        orv::Reference<lang::XInitialization>(x, orv::QUERY)
            ->initialize({orv::Any(u(pName)), orv::Any(u(pProtocol)), orv::Any(xConnection),
                          orv::Any(xProvider)});
        return x;
    }
    static void initialize(const orv::Reference<bridge::XBridge>& x,
                           const orv::Sequence<orv::Any>& aArgs)
    {
        orv::Reference<lang::XInitialization>(x, orv::QUERY)->initialize(aArgs);
    }
    static rtl::Reference<DisposeWatch> watch(const orv::Reference<bridge::XBridge>& x)
    {
        rtl::Reference<DisposeWatch> xWatch(new DisposeWatch);
        orv::Reference<lang::XComponent>(x, orv::QUERY)->addEventListener(xWatch.get());
        return xWatch;
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<lang::XMultiComponentFactory> m_xFactory;
    std::vector<orv::Reference<lang::XComponent>> m_aBridges;
};
} // namespace

TEST_F(RemoteBridge, EveryServiceNameMakesANewBridge)
{
    orv::Reference<bridge::XBridge> a = create("com.tav.quor.bridge.Bridge");
    orv::Reference<bridge::XBridge> b = create("com.tav.quor.bridge.IiopBridge");
    orv::Reference<bridge::XBridge> c = create("com.tav.quor.bridge.VrpBridge");
    ASSERT_TRUE(a.is() && b.is() && c.is());
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(b.get(), c.get());
}

TEST_F(RemoteBridge, TypesComeInTheBridgesOrder)
{
    orv::Sequence<orv::Type> aTypes =
        orv::Reference<lang::XTypeProvider>(create(), orv::QUERY)->getTypes();
    ASSERT_GE(aTypes.getLength(), 4);
    EXPECT_EQ(orv::typeOf<lang::XTypeProvider>(), aTypes[0]);
    EXPECT_EQ(orv::typeOf<bridge::XBridge>(), aTypes[1]);
    EXPECT_EQ(orv::typeOf<lang::XInitialization>(), aTypes[2]);
    EXPECT_EQ(orv::typeOf<lang::XComponent>(), aTypes[3]);
}

TEST_F(RemoteBridge, InitializeWantsFourArguments)
{
    auto aPair = remotetest::connectedPair();
    const orv::Sequence<orv::Any> aCases[] = {
        {},
        {orv::Any(u("n")), orv::Any(u("vrp")), orv::Any(aPair.first)},
        {orv::Any(u("n")), orv::Any(u("vrp")), orv::Any(aPair.first), orv::Any(), orv::Any()},
    };
    for (const auto& aArgs : aCases)
    {
        try
        {
            initialize(create(), aArgs);
            ADD_FAILURE() << aArgs.getLength() << " arguments accepted";
        }
        catch (const lang::IllegalArgumentException& e)
        {
            EXPECT_EQ("wrong number of arguments", str(e.Message));
            EXPECT_EQ(0, e.ArgumentPosition);
            EXPECT_FALSE(e.Context.is());
        }
    }
}

TEST_F(RemoteBridge, InitializeWantsAConnection)
{
    orv::Reference<orv::XInterface> xNotAConnection(static_cast<cppo::OWeakObject*>(new Thing));
    for (const orv::Any& aConnection : {orv::Any(), orv::Any(xNotAConnection), orv::Any(u("x"))})
    {
        try
        {
            initialize(create(), {orv::Any(u("n")), orv::Any(u("vrp")), aConnection, orv::Any()});
            ADD_FAILURE() << "accepted without a connection";
        }
        catch (const lang::IllegalArgumentException& e)
        {
            EXPECT_EQ("connection is missing", str(e.Message));
            EXPECT_EQ(2, e.ArgumentPosition);
        }
    }
}

TEST_F(RemoteBridge, NamedBridgesAreUniqueInTheProcess)
{
    auto aFirst = remotetest::connectedPair();
    auto aSecond = remotetest::connectedPair();
    orv::Reference<bridge::XBridge> x = make("bridge.unique", "vrp", aFirst.first);
    try
    {
        make("bridge.unique", "vrp", aSecond.first);
        FAIL() << "a second bridge of the name";
    }
    catch (const bridge::BridgeExistsException& e)
    {
        EXPECT_EQ("", str(e.Message));
        EXPECT_FALSE(e.Context.is());
    }
    EXPECT_EQ("bridge.unique", str(x->getName()));
    EXPECT_EQ("vrp:pair,side=a", str(x->getDescription()));
    EXPECT_TRUE(isRegistered(u("bridge.unique")));
}

TEST_F(RemoteBridge, UnnamedBridgesAreKnownByTheirDescription)
{
    auto aFirst = remotetest::connectedPair("same", "other");
    auto aSecond = remotetest::connectedPair("same", "other2");
    orv::Reference<bridge::XBridge> x = make("", "vrp", aFirst.first);
    EXPECT_EQ("", str(x->getName()));
    EXPECT_EQ("vrp:same", str(x->getDescription()));
    EXPECT_TRUE(isRegistered(u("vrp:same")));
    EXPECT_THROW(make("", "vrp", aSecond.first), bridge::BridgeExistsException);
}

TEST_F(RemoteBridge, ProtocolOptionsStayInTheDescription)
{
    auto aPair = remotetest::connectedPair();
    orv::Reference<bridge::XBridge> x = make("bridge.options", "vrp,Negotiate=0", aPair.first);
    EXPECT_EQ("vrp,Negotiate=0:pair,side=a", str(x->getDescription()));
    OUString aName = u("bridge.options");
    remote_ContextRecord* p = remote_getContext(aName.pData);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ("vrp,Negotiate=0", str(OUString(p->m_pProtocol)));
    EXPECT_NE(nullptr, p->fetchRemoteInstance) << "the environment \"vrp\" runs on it";
    EXPECT_EQ(nullptr, p->m_pInstanceProvider);
    p->release(p);
}

TEST_F(RemoteBridge, UnknownProtocolHasNoEnvironment)
{
    auto aPair = remotetest::connectedPair();
    orv::Reference<bridge::XBridge> x = create();
    try
    {
        initialize(x, {orv::Any(u("bridge.iiop")), orv::Any(u("iiop")), orv::Any(aPair.first),
                       orv::Any()});
        FAIL() << "iiop accepted";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ("couldn't create orv-remote-environment", str(e.Message));
    }
    EXPECT_FALSE(isRegistered(u("bridge.iiop")));
    EXPECT_EQ("", str(x->getName()));
    // Back where it started: it can still be initialised.
    initialize(x,
               {orv::Any(u("bridge.iiop")), orv::Any(u("vrp")), orv::Any(aPair.first), orv::Any()});
    EXPECT_TRUE(isRegistered(u("bridge.iiop")));
}

TEST_F(RemoteBridge, UninitialisedBridgeAnswersAsDisposed)
{
    try
    {
        create()->getInstance(u("x"));
        FAIL() << "answered";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ("RemoteBridge: bridge already disposed.", str(e.Message));
    }
}

TEST_F(RemoteBridge, ThePeerAnswersByName)
{
    auto aPair = remotetest::connectedPair();
    rtl::Reference<Provider> xProvider(new Provider);
    orv::Reference<orv::XInterface> xThing(static_cast<cppo::OWeakObject*>(new Thing));
    xProvider->aObjects[u("thing")] = xThing;
    make("bridge.server", "vrp", aPair.first, xProvider.get());
    orv::Reference<bridge::XBridge> xClient = make("bridge.client", "vrp", aPair.second);

    OUString aServer = u("bridge.server");
    remote_ContextRecord* p = remote_getContext(aServer.pData);
    ASSERT_NE(nullptr, p);
    EXPECT_NE(nullptr, p->m_pInstanceProvider);
    p->release(p);

    EXPECT_FALSE(xClient->getInstance(u("unknown")).is());
    try
    {
        xClient->getInstance(u("missing"));
        FAIL() << "nothing raised";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ("no object missing", str(e.Message));
    }
    // Both bridges live in this process, yet an identifier resolves only within its own
    // connection: the object arrives as a proxy, and calls through it reach the object.
    orv::Reference<lang::XInitialization> xGot(xClient->getInstance(u("thing")), orv::QUERY);
    ASSERT_TRUE(xGot.is());
    EXPECT_NE(xThing.get(), orv::Reference<orv::XInterface>(xGot, orv::QUERY).get());
    xGot->initialize({});
}

// A connection that reads into and writes from memory is used so, one that does not by sequence;
// the calls across are the same either way. Writing by address, a frame goes out in one gathered
// write, a large block (a byte sequence) and the header before it together.
TEST_F(RemoteBridge, AConnectionMovesBytesByAddressWhenItCan)
{
    for (bool bOffers : {true, false})
    {
        SCOPED_TRACE(bOffers ? "offers its stream" : "offers none");
        auto aPair = remotetest::connectedPair();
        rtl::Reference<CountedConnection> pServer = new CountedConnection(aPair.first, bOffers);
        rtl::Reference<CountedConnection> pClient = new CountedConnection(aPair.second, bOffers);
        rtl::Reference<Provider> xProvider(new Provider);
        xProvider->aObjects[u("thing")] = static_cast<cppo::OWeakObject*>(new Thing);
        const std::string aSuffix = bOffers ? ".direct" : ".sequence";
        make(("moved.server" + aSuffix).c_str(), "vrp", pServer.get(), xProvider.get());
        orv::Reference<bridge::XBridge> xClient =
            make(("moved.client" + aSuffix).c_str(), "vrp", pClient.get());
        orv::Reference<lang::XInitialization> xGot(xClient->getInstance(u("thing")), orv::QUERY);
        ASSERT_TRUE(xGot.is());
        xGot->initialize({});
        xGot->initialize({orv::Any(orv::Sequence<sal_Int8>(200000))});
        for (CountedConnection* p : {pServer.get(), pClient.get()})
        {
            EXPECT_EQ(bOffers ? 0 : 1, p->nBySequence > 0 ? 1 : 0);
            EXPECT_EQ(bOffers ? 1 : 0, p->nByAddress > 0 ? 1 : 0);
            EXPECT_EQ(0, p->nPiecewise);
            EXPECT_EQ(bOffers ? 1 : 0, p->nGathered > 0 ? 1 : 0);
        }
        if (bOffers)
        {
            EXPECT_GE(pClient->nMostPieces, 2) << "the block and the header before it";
        }
    }
}

// A tunnel that answers a stream the connection did not make is not taken at its word: the
// bridge moves the bytes by sequence, and the other connection's stream is left alone.
TEST_F(RemoteBridge, AStreamIsTakenOnlyFromTheConnectionThatMadeIt)
{
    auto aPair = remotetest::connectedPair();
    rtl::Reference<CountedConnection> pServer = new CountedConnection(aPair.first, false);
    rtl::Reference<CountedConnection> pClient = new CountedConnection(aPair.second, false);
    auto aOther = remotetest::connectedPair();
    rtl::Reference<CountedConnection> pOther = new CountedConnection(aOther.first, true);
    aOther.second.clear(); // its stream ends at once: taking it would end the bridges
    pServer->pClaimed = pClient->pClaimed = pOther.get();
    rtl::Reference<Provider> xProvider(new Provider);
    xProvider->aObjects[u("thing")] = static_cast<cppo::OWeakObject*>(new Thing);
    make("claimed.server", "vrp", pServer.get(), xProvider.get());
    orv::Reference<bridge::XBridge> xClient = make("claimed.client", "vrp", pClient.get());
    orv::Reference<lang::XInitialization> xGot(xClient->getInstance(u("thing")), orv::QUERY);
    ASSERT_TRUE(xGot.is());
    xGot->initialize({});
    EXPECT_GT(pServer->nBySequence, 0);
    EXPECT_GT(pClient->nBySequence, 0);
    EXPECT_EQ(0, pOther->nByAddress + pOther->nBySequence);
}

TEST_F(RemoteBridge, ThePeerMayAskForXInterfaceOnly)
{
    auto aPair = remotetest::connectedPair();
    rtl::Reference<Provider> xProvider(new Provider);
    make("bridge.typed.server", "vrp", aPair.first, xProvider.get());
    make("bridge.typed.client", "vrp", aPair.second);
    OUString aClient = u("bridge.typed.client"), aVrp = u("vrp");
    remote_ContextRecord* p = remote_getContext(aClient.pData);
    ASSERT_NE(nullptr, p);
    orv_Environment* pEnv = nullptr;
    orv_getEnvironment(&pEnv, aVrp.pData, p);
    ASSERT_NE(nullptr, pEnv);
    void* pRemote = nullptr;
    orv_Any aExc;
    orv_Any* pExc = &aExc;
    p->fetchRemoteInstance(pEnv, &pRemote, aClient.pData,
                           orv::typeOf<bridge::XBridge>().getTypeLibType(), &pExc);
    ASSERT_NE(nullptr, pExc);
    orv::Any aCpp(pExc->pData, pExc->pType); // no interfaces inside: a plain copy
    orv_any_destruct(pExc, nullptr);
    orv::RuntimeException e;
    ASSERT_TRUE(aCpp >>= e);
    EXPECT_EQ("getInstance expected XInterface but got com.tav.quor.bridge.XBridge",
              str(e.Message));
    EXPECT_EQ(nullptr, pRemote);
    pEnv->release(pEnv);
    p->release(p);
}

TEST_F(RemoteBridge, DisposingOneBridgeEndsTheOther)
{
    auto aPair = remotetest::connectedPair();
    orv::Reference<bridge::XBridge> xServer =
        make("bridge.end.server", "vrp", aPair.first, new Provider);
    orv::Reference<bridge::XBridge> xClient = make("bridge.end.client", "vrp", aPair.second);
    rtl::Reference<DisposeWatch> xWatch = watch(xServer);
    orv::Reference<lang::XComponent>(xClient, orv::QUERY)->dispose();
    EXPECT_FALSE(isRegistered(u("bridge.end.client")));
    ASSERT_TRUE(xWatch->wait()) << "the server's bridge sees the connection end";
    EXPECT_FALSE(isRegistered(u("bridge.end.server")));
    try
    {
        xClient->getInstance(u("x"));
        FAIL() << "answered";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ("RemoteBridge: bridge already disposed.", str(e.Message));
    }
}

TEST_F(RemoteBridge, ContextDisposedElsewhereDisposesTheBridge)
{
    auto aPair = remotetest::connectedPair();
    orv::Reference<bridge::XBridge> x = make("bridge.elsewhere", "vrp", aPair.first);
    rtl::Reference<DisposeWatch> xWatch = watch(x);
    OUString aName = u("bridge.elsewhere");
    remote_ContextRecord* p = remote_getContext(aName.pData);
    ASSERT_NE(nullptr, p);
    p->dispose(p);
    p->release(p);
    EXPECT_TRUE(xWatch->disposed()) << "told on the disposing thread";
}
