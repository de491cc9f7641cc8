// The far side of the remote bridging tests: an office context with the bridge and the bridge
// factory, serving the protocol test service as "service" and its component context as
// "QuorOffice.ComponentContext" over one connection, until that bridge is disposed.
//   remotebridges_testpeer fd <n>     over an inherited socket
//   remotebridges_testpeer listen     on 127.0.0.1: prints the port, serves the first connection
#include "fdconnection.hxx"
#include "testservice.hxx"

#include <com/tav/quor/bridge/XBridge.hxx>
#include <com/tav/quor/bridge/XBridgeFactory.hxx>
#include <com/tav/quor/bridge/XInstanceProvider.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XEventListener.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <office/bootstrap.hxx>
#include <rtl/ref.hxx>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <netinet/in.h>
#include <sys/socket.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;

namespace
{
class Provider : public cppo::WeakImplHelper<bridge::XInstanceProvider>
{
public:
    explicit Provider(orv::Reference<orv::XComponentContext> xContext)
        : m_xContext(std::move(xContext)),
          m_xService(static_cast<cppo::OWeakObject*>(new vrptest::TestService))
    {
    }
    orv::Reference<orv::XInterface> getInstance(const rtl::OUString& sName) override
    {
        if (sName == u"service")
            return m_xService;
        if (sName == u"QuorOffice.ComponentContext")
            return orv::Reference<orv::XInterface>(m_xContext, orv::QUERY);
        return nullptr;
    }

private:
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<orv::XInterface> m_xService;
};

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
        m_aCond.wait(aGuard, [this] { return m_bEnded; });
    }

private:
    std::mutex m_aMutex;
    std::condition_variable m_aCond;
    bool m_bEnded = false;
};

// Listens on a loopback port of the system's choosing; answers the accepted socket.
int acceptOne()
{
    int nListen = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in aAddr{};
    aAddr.sin_family = AF_INET;
    aAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t nLen = sizeof aAddr;
    if (nListen < 0 || ::bind(nListen, reinterpret_cast<sockaddr*>(&aAddr), sizeof aAddr) != 0 ||
        ::listen(nListen, 1) != 0 ||
        ::getsockname(nListen, reinterpret_cast<sockaddr*>(&aAddr), &nLen) != 0)
        return -1;
    std::printf("%d\n", ntohs(aAddr.sin_port));
    std::fflush(stdout);
    int fd = ::accept(nListen, nullptr, nullptr);
    ::close(nListen);
    return fd;
}

int serve(int fd)
{
    office::OfficeSetup aSetup;
    aSetup.components = {rtl::OUString(u"libwirebridge.so"), rtl::OUString(u"libbridgefac.so")};
    orv::Reference<orv::XComponentContext> xContext = office::createOfficeContext(aSetup);
    orv::Reference<bridge::XBridgeFactory> xFactory(
        xContext->getServiceManager()->createInstanceWithContext(
            rtl::OUString(u"com.tav.quor.bridge.BridgeFactory"), xContext),
        orv::QUERY);
    if (!xFactory.is())
        return 4;
    rtl::Reference<Ended> pEnded = new Ended;
    {
        orv::Reference<bridge::XBridge> xBridge = xFactory->makeBridge(
            rtl::OUString(), rtl::OUString(u"vrp"),
            new remotetest::FdConnection(fd, rtl::OUString(u"peer,fd")), new Provider(xContext));
        orv::Reference<lang::XComponent>(xBridge, orv::QUERY)->addEventListener(pEnded.get());
    }
    // The bridge lives while the far side holds its objects, or until the connection ends.
    pEnded->wait();
    orv::Reference<lang::XComponent>(xContext, orv::QUERY)->dispose();
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    int nResult = 2;
    if (argc == 3 && std::strcmp(argv[1], "fd") == 0)
        nResult = serve(std::atoi(argv[2]));
    else if (argc == 2 && std::strcmp(argv[1], "listen") == 0)
    {
        int fd = acceptOne();
        nResult = fd < 0 ? 3 : serve(fd);
    }
    // Calls that never return (block) may leave threads behind: end at once.
    std::fflush(stdout);
    std::_Exit(nResult);
}
