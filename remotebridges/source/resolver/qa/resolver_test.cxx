// The component URL resolver through the office's service manager, with the connector, the
// bridge factory and the bridge reached by service name, against a peer in another process.
#include "spawnedpeer.hxx"

#include <com/tav/quor/bridge/XOrvUrlResolver.hxx>
#include <com/tav/quor/connection/ConnectionSetupException.hxx>
#include <com/tav/quor/connection/NoConnectException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <office/bootstrap.hxx>

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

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

// For ASCII text without embedded zeros, since only c_str() is passed on.
OUString u(const std::string& s)
{
    return OUString::createFromAscii(s.c_str());
}

// A loopback listener of the test's own (nothing on it speaks vrp).
class Listener
{
public:
    // The address is zeroed, so the port passed to bind is 0 and the system picks a free one.
    // getsockname then reads it back, which works only after bind; nLen must hold the buffer's
    // size beforehand.
    Listener()
    {
        m_nFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in aAddr{};
        aAddr.sin_family = AF_INET;
        aAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t nLen = sizeof aAddr;
        ::bind(m_nFd, reinterpret_cast<sockaddr*>(&aAddr), sizeof aAddr);
        ::listen(m_nFd, 4);
        ::getsockname(m_nFd, reinterpret_cast<sockaddr*>(&aAddr), &nLen);
        m_nPort = ntohs(aAddr.sin_port);
    }
    ~Listener() { close(); }
    // May be called repeatedly: the descriptor is set to -1, so the destructor after an explicit
    // close does not close a number that may by then belong to another file. The port stays
    // readable.
    void close()
    {
        if (m_nFd >= 0)
            ::close(m_nFd);
        m_nFd = -1;
    }
    int port() const { return m_nPort; }

private:
    int m_nFd = -1;
    int m_nPort = 0;
};

// Each test starts an office context with just the component libraries it names, so a test can
// leave out services on purpose; TearDown disposes the context started last.
class Resolver : public ::testing::Test
{
protected:
    // Returns void because ASSERT_TRUE leaves the function with a plain return.
    void start(std::vector<OUString> aComponents)
    {
        office::OfficeSetup aSetup;
        aSetup.components = std::move(aComponents);
        m_xContext = office::createOfficeContext(aSetup);
        m_xResolver = orv::Reference<bridge::XOrvUrlResolver>(
            m_xContext->getServiceManager()->createInstanceWithContext(
                OUString(u"com.tav.quor.bridge.OrvUrlResolver"), m_xContext),
            orv::QUERY);
        ASSERT_TRUE(m_xResolver.is());
    }
    // The resolver, the connector and what makeBridge needs; MissingServicesAreNamed shows what
    // fails when only the first one or two are loaded.
    void startAll()
    {
        start({OUString(u"liblinkresolve.so"), OUString(u"libchanconnect.so"),
               OUString(u"libbridgefac.so"), OUString(u"libwirebridge.so")});
    }
    // The resolver is let go before its context is disposed. The check covers a test in which no
    // context was created.
    void TearDown() override
    {
        m_xResolver.clear();
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    }
    // url(1, "X") gives "orv:socket,host=localhost,port=1;vrp;X".
    static std::string url(int nPort, const char* pObject)
    {
        return "orv:socket,host=localhost,port=" + std::to_string(nPort) + ";vrp;" + pObject;
    }

    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<bridge::XOrvUrlResolver> m_xResolver;
};
} // namespace

TEST_F(Resolver, NamesItsImplementationAndService)
{
    // Nothing is resolved here, so the resolver's own library is enough.
    start({OUString(u"liblinkresolve.so")});
    orv::Reference<lang::XServiceInfo> xInfo(m_xResolver, orv::QUERY);
    EXPECT_EQ("com.tav.quor.comp.bridge.OrvUrlResolver", str(xInfo->getImplementationName()));
    EXPECT_TRUE(xInfo->supportsService(OUString(u"com.tav.quor.bridge.OrvUrlResolver")));
    // Differs from the real name only in case, so the comparison must be case-sensitive.
    EXPECT_FALSE(xInfo->supportsService(OUString(u"com.tav.quor.bridge.orvurlresolver")));
    ASSERT_EQ(1, xInfo->getSupportedServiceNames().getLength());
}

TEST_F(Resolver, ReachesAnObjectOfAnotherProcess)
{
    startAll();
    remotetest::PeerProcess aPeer({"listen"});
    ASSERT_TRUE(aPeer.started()) << aPeer.error();
    // The peer writes its port as its first line. atoi turns anything that is not a number into 0,
    // which the next check rejects.
    int nPort = std::atoi(aPeer.readLine().c_str());
    ASSERT_GT(nPort, 0) << "the peer reported no port";
    {
        // The inner block ends the life of every reference to the peer's objects before
        // aPeer.wait(); one still held there would keep the peer running.
        orv::Reference<orv::XComponentContext> xRemote(
            m_xResolver->resolve(u(url(nPort, "QuorOffice.ComponentContext"))), orv::QUERY);
        ASSERT_TRUE(xRemote.is());
        orv::Reference<lang::XMultiComponentFactory> xManager = xRemote->getServiceManager();
        ASSERT_TRUE(xManager.is());
        bool bFound = false;
        // The call goes over the bridge, so the names listed are those of the other process.
        for (const OUString& s : xManager->getAvailableServiceNames())
            bFound = bFound || s == u"com.tav.quor.bridge.BridgeFactory";
        EXPECT_TRUE(bFound) << "the peer's own services are listed";
    }
    EXPECT_EQ(0, aPeer.wait()) << "the peer ends once nothing of it is held";
}

// An object name the peer does not know is no error: resolve returns a null reference instead of
// throwing.
TEST_F(Resolver, UnknownNameGivesNoObject)
{
    startAll();
    remotetest::PeerProcess aPeer({"listen"});
    ASSERT_TRUE(aPeer.started()) << aPeer.error();
    int nPort = std::atoi(aPeer.readLine().c_str());
    ASSERT_GT(nPort, 0);
    EXPECT_FALSE(m_xResolver->resolve(u(url(nPort, "NoSuchObject"))).is());
}

TEST_F(Resolver, NothingListeningRaisesTheConnectorsException)
{
    startAll();
    Listener aClosed;
    int nPort = aClosed.port();
    // Closing the listener leaves a port number that was valid a moment ago and now has nobody
    // listening, so the connection attempt is refused.
    aClosed.close();
    try
    {
        m_xResolver->resolve(u(url(nPort, "QuorOffice.ComponentContext")));
        FAIL() << "resolved";
    }
    catch (const connection::NoConnectException& e)
    {
        // Position 0 means the message starts with this text; the remainder is left open.
        EXPECT_EQ(0u, str(e.Message).find("Connector : couldn't connect to socket ("))
            << str(e.Message);
    }
}

TEST_F(Resolver, MalformedUrlsRaiseConnectionSetup)
{
    startAll();
    // In turn: no object name, a wrong scheme, an empty connection, an empty object name, and text
    // without any scheme.
    for (const char* pUrl : {"orv:socket,host=localhost;vrp", "http:socket;vrp;Name",
                             "orv:;vrp;Name", "orv:socket;vrp;", "no url at all"})
    {
        try
        {
            m_xResolver->resolve(OUString::createFromAscii(pUrl));
            ADD_FAILURE() << pUrl << " resolved";
        }
        catch (const connection::ConnectionSetupException& e)
        {
            // The text comes from the URL parser and is passed on by resolve, which sets no
            // context on the exception.
            EXPECT_FALSE(e.Message.isEmpty()) << pUrl;
            EXPECT_FALSE(e.Context.is()) << pUrl;
        }
    }
}

TEST_F(Resolver, MissingServicesAreNamed)
{
    start({OUString(u"liblinkresolve.so")});
    try
    {
        // Port 1 is not contacted: the missing connector is noticed before any connection attempt.
        m_xResolver->resolve(u(url(1, "X")));
        FAIL() << "resolved";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ("no connector!", str(e.Message));
    }
    // The first context has to be disposed here, since the second start overwrites m_xContext and
    // TearDown would reach only the new one.
    m_xResolver.clear();
    orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
    m_xContext.clear();

    start({OUString(u"liblinkresolve.so"), OUString(u"libchanconnect.so")});
    // A live listener is needed because the factory is looked up after connecting. The system
    // completes the connection from the listen queue, so no accept call is required.
    Listener aListener;
    try
    {
        m_xResolver->resolve(u(url(aListener.port(), "X")));
        FAIL() << "resolved";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ("no bridge factory!", str(e.Message));
    }
}
