// Remote bridging from end to end, as the office reaches it: the bridge factory by service
// name, bridges it makes over connections, and calls into a process of its own.
#include "fdconnection.hxx"
#include "spawnedpeer.hxx"
#include "testservice.hxx"

#include <com/tav/quor/bridge/BridgeExistsException.hxx>
#include <com/tav/quor/bridge/XBridge.hxx>
#include <com/tav/quor/bridge/XBridgeFactory.hxx>
#include <com/tav/quor/bridge/XInstanceProvider.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <office/bootstrap.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;
namespace test = com::tav::quor::vrptest;
using rtl::OUString;

namespace
{
std::string str(const OUString& s)
{
    return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}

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

private:
    std::mutex m_aMutex;
    std::condition_variable m_aCond;
    bool m_bDisposed = false;
};

class Entered : public cppo::WeakImplHelper<test::XCallback>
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
    void fail(const OUString&) override {}
    bool wait()
    {
        std::unique_lock aGuard(m_aMutex);
        return m_aCond.wait_for(aGuard, std::chrono::seconds(60), [this] { return m_bEntered; });
    }

private:
    std::mutex m_aMutex;
    std::condition_variable m_aCond;
    bool m_bEntered = false;
};

class RemoteBridging : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup aSetup;
        aSetup.components = {OUString(u"libwirebridge.so"), OUString(u"libbridgefac.so")};
        try
        {
            m_xContext = office::createOfficeContext(aSetup);
        }
        catch (const orv::Exception& e)
        {
            FAIL() << str(e.Message);
        }
        m_xFactory = orv::Reference<bridge::XBridgeFactory>(
            m_xContext->getServiceManager()->createInstanceWithContext(
                OUString(u"com.tav.quor.bridge.BridgeFactory"), m_xContext),
            orv::QUERY);
        ASSERT_TRUE(m_xFactory.is());
    }
    void TearDown() override
    {
        m_xFactory.clear();
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    }
    static void dispose(const orv::Reference<bridge::XBridge>& x)
    {
        orv::Reference<lang::XComponent>(x, orv::QUERY)->dispose();
    }
    static rtl::Reference<DisposeWatch> watch(const orv::Reference<bridge::XBridge>& x)
    {
        rtl::Reference<DisposeWatch> p = new DisposeWatch;
        orv::Reference<lang::XComponent>(x, orv::QUERY)->addEventListener(p.get());
        return p;
    }
    // A bridge over a socket whose other end a peer process serves.
    orv::Reference<bridge::XBridge> bridgeToPeer(std::unique_ptr<remotetest::PeerProcess>& rPeer)
    {
        int aFds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, aFds) != 0)
            return nullptr;
        rPeer = std::make_unique<remotetest::PeerProcess>(
            std::vector<std::string>{"fd", std::to_string(aFds[0])}, aFds[1]);
        ::close(aFds[0]);
        if (!rPeer->started())
        {
            ::close(aFds[1]);
            ADD_FAILURE() << "the peer program did not start: " << rPeer->error();
            return nullptr;
        }
        return m_xFactory->makeBridge(OUString(), OUString(u"vrp"),
                                      new remotetest::FdConnection(aFds[1], OUString(u"test,fd")),
                                      nullptr);
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<bridge::XBridgeFactory> m_xFactory;
};
} // namespace

TEST_F(RemoteBridging, FactoryFindsLiveNamedBridges)
{
    auto aPair = remotetest::connectedPair();
    orv::Reference<bridge::XBridge> x =
        m_xFactory->makeBridge(OUString(u"factory.named"), OUString(u"vrp"), aPair.first, nullptr);
    ASSERT_TRUE(x.is());
    EXPECT_EQ(x.get(), m_xFactory->getBridge(OUString(u"factory.named")).get());
    bool bListed = false;
    for (const auto& xListed : m_xFactory->getExistingBridges())
        bListed = bListed || xListed.get() == x.get();
    EXPECT_TRUE(bListed);
    EXPECT_THROW(
        m_xFactory->makeBridge(OUString(u"factory.named"), OUString(u"vrp"), aPair.second, nullptr),
        bridge::BridgeExistsException);

    orv::Reference<bridge::XBridge> xAnonymous =
        m_xFactory->makeBridge(OUString(), OUString(u"vrp"), aPair.second, nullptr);
    EXPECT_EQ("", str(xAnonymous->getName()));
    EXPECT_FALSE(m_xFactory->getBridge(OUString()).is()) << "anonymous bridges have no name";

    dispose(x);
    EXPECT_FALSE(m_xFactory->getBridge(OUString(u"factory.named")).is());
    dispose(xAnonymous);
}

TEST_F(RemoteBridging, FactoryPassesTheBridgesRefusalsOn)
{
    auto aPair = remotetest::connectedPair();
    try
    {
        m_xFactory->makeBridge(OUString(), OUString(u"iiop"), aPair.first, nullptr);
        FAIL() << "iiop accepted";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ("couldn't create orv-remote-environment", str(e.Message));
    }
}

TEST_F(RemoteBridging, CallsReachAnotherProcessAndTheBridgeEndsWithItsObjects)
{
    std::unique_ptr<remotetest::PeerProcess> pPeer;
    orv::Reference<bridge::XBridge> xBridge = bridgeToPeer(pPeer);
    ASSERT_TRUE(xBridge.is());
    rtl::Reference<DisposeWatch> pWatch = watch(xBridge);
    {
        orv::Reference<test::XTestService> xService(xBridge->getInstance(OUString(u"service")),
                                                    orv::QUERY);
        ASSERT_TRUE(xService.is());
        EXPECT_EQ(42, xService->add(40, 2));
        rtl::Reference<vrptest::Callback> pCallback = new vrptest::Callback(xService);
        EXPECT_EQ(3, xService->callBack(pCallback.get(), 3));
        for (oslThreadIdentifier n : pCallback->threads())
            EXPECT_EQ(osl_getThreadIdentifier(nullptr), n) << "calls back run on the caller";
        pCallback->dropService();
        try
        {
            xService->raise(5, OUString(u"from afar"));
            FAIL() << "nothing raised";
        }
        catch (const test::TestFailure& e)
        {
            EXPECT_EQ("from afar", str(e.Message));
            EXPECT_EQ(5, e.Code);
        }
        EXPECT_FALSE(xBridge->getInstance(OUString(u"nothing")).is());
    }
    // The last object is gone: the bridge goes, and the peer with it.
    ASSERT_TRUE(pWatch->wait());
    EXPECT_EQ(0, pPeer->wait());
}

TEST_F(RemoteBridging, PeerDyingMidCallFailsTheCallAndEndsTheBridge)
{
    std::unique_ptr<remotetest::PeerProcess> pPeer;
    orv::Reference<bridge::XBridge> xBridge = bridgeToPeer(pPeer);
    ASSERT_TRUE(xBridge.is());
    rtl::Reference<DisposeWatch> pWatch = watch(xBridge);
    orv::Reference<test::XTestService> xService(xBridge->getInstance(OUString(u"service")),
                                                orv::QUERY);
    ASSERT_TRUE(xService.is());
    rtl::Reference<Entered> pEntered = new Entered;
    bool bDisposed = false;
    std::thread aCaller(
        [&]
        {
            try
            {
                xService->block(pEntered.get());
            }
            catch (const lang::DisposedException&)
            {
                bDisposed = true;
            }
        });
    ASSERT_TRUE(pEntered->wait());
    pPeer->kill();
    aCaller.join();
    EXPECT_TRUE(bDisposed);
    ASSERT_TRUE(pWatch->wait());
    try
    {
        xBridge->getInstance(OUString(u"service"));
        FAIL() << "answered";
    }
    catch (const orv::RuntimeException& e)
    {
        // Listeners hear of the dispose before the bridge lets go of its context, so the
        // protocol may be the one to answer.
        EXPECT_NE(std::string::npos, str(e.Message).find("disposed")) << str(e.Message);
    }
}
