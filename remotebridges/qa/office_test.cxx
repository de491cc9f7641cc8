// The road of one remote call against the office host itself: `quoroffice --accept=...` in a
// process of its own, reached by component URLs through the resolver, and by quorclient.
#include "spawnedpeer.hxx"
#include "tempdir.hxx"

#include <com/tav/quor/bridge/XOrvUrlResolver.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/orv/XNamingService.hxx>
#include <office/bootstrap.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;
using rtl::OUString;

namespace
{
std::string str(const OUString& s)
{
    return rtl::OUStringToOString(s, RTL_TEXTENCODING_UTF8).getStr();
}

OUString u(const std::string& s)
{
    return OUString::createFromAscii(s.c_str());
}

std::string fileText(const std::string& rPath)
{
    std::ifstream aFile(rPath);
    return std::string(std::istreambuf_iterator<char>(aFile), std::istreambuf_iterator<char>());
}

// quoroffice accepting as rAccept says, its standard error in a file; rConnection gets where it
// listens ("socket,host=localhost,port=N"), empty when it did not say.
std::unique_ptr<remotetest::PeerProcess>
startOffice(const std::string& rUserDir, const std::string& rAccept, std::string& rConnection)
{
    // The office keeps its registry there, not in the build's var/.
    ::setenv("QUOR_USER_DIR", rUserDir.c_str(), 1);
    // The stalling peers here must stay connected however long the test takes: no deadline
    // for their greeting and first request.
    ::setenv("QUOR_ACCEPT_HANDSHAKE_MS", "3600000", 1);
    auto pOffice = std::make_unique<remotetest::PeerProcess>(
        remotetest::PeerProcess::programDirectory() + "quoroffice",
        std::vector<std::string>{"--accept=" + rAccept}, -1, rUserDir + "/stderr.txt");
    rConnection.clear();
    if (!pOffice->started())
        return pOffice;
    // "accepting socket,host=localhost,port=N;vrp;"
    std::string aLine = pOffice->readLine();
    if (aLine.rfind("accepting ", 0) == 0)
        rConnection = aLine.substr(10, aLine.find(';') - 10);
    return pOffice;
}

class OfficeOverVrp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pOffice = startOffice(m_aUserDir.path().string(), "socket,host=localhost,port=0;vrp;",
                                m_aConnection);
        ASSERT_TRUE(m_pOffice->started()) << m_pOffice->error();
        ASSERT_FALSE(m_aConnection.empty())
            << "quoroffice did not say where it listens: " << errors();

        office::OfficeSetup aSetup;
        aSetup.components = {OUString(u"liblinkresolve.so"), OUString(u"libchanconnect.so"),
                             OUString(u"libbridgefac.so"), OUString(u"libwirebridge.so")};
        m_xContext = office::createOfficeContext(aSetup);
        m_xResolver = orv::Reference<bridge::XOrvUrlResolver>(
            m_xContext->getServiceManager()->createInstanceWithContext(
                OUString(u"com.tav.quor.bridge.OrvUrlResolver"), m_xContext),
            orv::QUERY);
        ASSERT_TRUE(m_xResolver.is());
    }
    void TearDown() override
    {
        m_xResolver.clear();
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY)->dispose();
        if (m_pOffice)
        {
            m_pOffice->kill(SIGTERM);
            EXPECT_EQ(0, m_pOffice->wait()) << "quoroffice ends cleanly on SIGTERM: " << errors();
        }
    }
    OUString url(const char* pObject) const
    {
        return u("orv:" + m_aConnection + ";vrp;" + pObject);
    }
    int port() const { return std::atoi(m_aConnection.c_str() + m_aConnection.rfind('=') + 1); }
    std::string errors() const { return fileText(m_aUserDir.path().string() + "/stderr.txt"); }

    // A temporary user directory for the office, removed at the end.
    quortest::TempDir m_aUserDir{"vrp-office"};
    std::string m_aConnection;
    std::unique_ptr<remotetest::PeerProcess> m_pOffice;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<bridge::XOrvUrlResolver> m_xResolver;
};
} // namespace

TEST_F(OfficeOverVrp, TheOfficesObjectsAnswerByTheirNames)
{
    orv::Reference<orv::XComponentContext> xOffice(
        m_xResolver->resolve(url("QuorOffice.ComponentContext")), orv::QUERY);
    ASSERT_TRUE(xOffice.is());
    bool bAcceptor = false;
    for (const OUString& s : xOffice->getServiceManager()->getAvailableServiceNames())
        bAcceptor = bAcceptor || s == u"com.tav.quor.office.Acceptor";
    EXPECT_TRUE(bAcceptor);

    orv::Reference<lang::XServiceInfo> xManager(
        m_xResolver->resolve(url("QuorOffice.ServiceManager")), orv::QUERY);
    ASSERT_TRUE(xManager.is());
    EXPECT_EQ("com.tav.quor.comp.office.ServiceManager", str(xManager->getImplementationName()));

    orv::Reference<orv::XNamingService> xNames(
        m_xResolver->resolve(url("QuorOffice.NamingService")), orv::QUERY);
    ASSERT_TRUE(xNames.is());
    // Reached over a connection of its own: a proxy of that connection (an identifier resolves
    // only within its connection), which answers as the same object.
    orv::Reference<lang::XServiceInfo> xNamed(
        xNames->findObject(OUString(u"QuorOffice.ServiceManager")), orv::QUERY);
    ASSERT_TRUE(xNamed.is());
    EXPECT_EQ("com.tav.quor.comp.office.ServiceManager", str(xNamed->getImplementationName()));

    EXPECT_FALSE(m_xResolver->resolve(url("QuorOffice.Nothing")).is());
}

TEST_F(OfficeOverVrp, QuorclientListsTheOfficesServices)
{
    remotetest::PeerProcess aClient(remotetest::PeerProcess::programDirectory() + "quorclient",
                                    {"--call", "com.tav.quor.bridge.BridgeFactory",
                                     "orv:" + m_aConnection + ";vrp;QuorOffice.ComponentContext"});
    ASSERT_TRUE(aClient.started()) << aClient.error();
    std::string aOutput, aLine;
    while (!(aLine = aClient.readLine()).empty())
        aOutput += aLine + "\n";
    EXPECT_EQ(0, aClient.wait()) << aOutput;
    EXPECT_NE(std::string::npos,
              aOutput.find("service manager: com.tav.quor.comp.office.ServiceManager"))
        << aOutput;
    EXPECT_NE(std::string::npos, aOutput.find("  com.tav.quor.office.Acceptor\n")) << aOutput;
    EXPECT_NE(std::string::npos, aOutput.find("created com.tav.quor.bridge.BridgeFactory: "
                                              "com.tav.quor.comp.vrpenv.BridgeFactory"))
        << aOutput;
}

namespace
{
// A client of its own making on the office's port: it sends the bytes it likes.
class RawClient
{
public:
    explicit RawClient(int nPort)
    {
        m_nFd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in aAddr{};
        aAddr.sin_family = AF_INET;
        aAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        aAddr.sin_port = htons(static_cast<std::uint16_t>(nPort));
        // A guard against a hanging office, not a timing: the office answers at once.
        timeval aGuard{60, 0};
        ::setsockopt(m_nFd, SOL_SOCKET, SO_RCVTIMEO, &aGuard, sizeof aGuard);
        m_bConnected = ::connect(m_nFd, reinterpret_cast<sockaddr*>(&aAddr), sizeof aAddr) == 0;
    }
    ~RawClient() { ::close(m_nFd); }
    bool connected() const { return m_bConnected; }
    bool send(const std::string& rBytes)
    {
        return ::send(m_nFd, rBytes.data(), rBytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(rBytes.size());
    }
    // Reads until the office closes the connection: false when it did not.
    bool waitClosed()
    {
        char aBuffer[4096];
        for (;;)
        {
            ssize_t n = ::recv(m_nFd, aBuffer, sizeof aBuffer, 0);
            if (n == 0)
                return true;
            if (n < 0)
                return false;
        }
    }
    // The connection is open and the office has nothing more to say.
    bool openAndQuiet()
    {
        char aBuffer[4096];
        while (::recv(m_nFd, aBuffer, sizeof aBuffer, MSG_DONTWAIT) > 0)
        {
        }
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }

private:
    int m_nFd = -1;
    bool m_bConnected = false;
};

std::string le32(std::uint32_t n)
{
    return std::string(reinterpret_cast<const char*>(&n), 4);
}

std::string str16(const std::string& rAscii)
{
    std::string s = le32(static_cast<std::uint32_t>(rAscii.size()));
    for (char c : rAscii)
        s += std::string{c, '\0'};
    return s;
}

std::string frame(const std::string& rBody)
{
    return le32(static_cast<std::uint32_t>(rBody.size())) + rBody;
}

// Kind 1, magic "VRP1", version 1.
const std::string GREETING = frame(std::string("\x01VRP1\x01\x00", 7));
// The start of an instance request (kind 5): id 1, flags 0, a thread id.
const std::string INSTANCE_REQUEST = "\x05" + le32(1) + std::string(1, '\0') + std::string(16, 'T');
} // namespace

// While one client stalls inside a frame it announced at a gigabyte and another sends a type
// name nested 1000 deep, a well-behaved client is served; only the malformed one is closed.
TEST_F(OfficeOverVrp, AHostileClientEndsOnlyItsOwnConnection)
{
    orv::Reference<orv::XComponentContext> xOffice(
        m_xResolver->resolve(url("QuorOffice.ComponentContext")), orv::QUERY);
    ASSERT_TRUE(xOffice.is());
    orv::Reference<lang::XMultiComponentFactory> xManager = xOffice->getServiceManager();
    const sal_Int32 nServices = xManager->getAvailableServiceNames().getLength();
    ASSERT_GT(nServices, 0);

    RawClient aStalling(port());
    ASSERT_TRUE(aStalling.connected());
    ASSERT_TRUE(
        aStalling.send(GREETING + le32(1u << 30) + INSTANCE_REQUEST + le32(500000000) + "ab"));
    EXPECT_EQ(nServices, xManager->getAvailableServiceNames().getLength());

    RawClient aDeep(port());
    ASSERT_TRUE(aDeep.connected());
    std::string aName;
    for (int i = 0; i < 1000; ++i)
        aName += "[]";
    aName += "long";
    ASSERT_TRUE(
        aDeep.send(GREETING + frame(INSTANCE_REQUEST + str16("x") + "\x14" + str16(aName))));
    EXPECT_TRUE(aDeep.waitClosed()) << "the office kept the malformed connection";
    EXPECT_NE(std::string::npos,
              errors().find("malformed message: type name of 2004 units, more than 1024"))
        << errors();

    EXPECT_EQ(nServices, xManager->getAvailableServiceNames().getLength());
    EXPECT_TRUE(aStalling.openAndQuiet()) << "the stalling client's connection was closed";
}

// The acceptor says when it listens where more than this machine reaches it.
TEST(OfficeAcceptor, WarnsWhenItListensBeyondLoopback)
{
    struct Case
    {
        const char* pHost;
        bool bWarns;
    };
    const Case aCases[] = {{"localhost", false}, {"127.0.0.1", false}, {"0.0.0.0", true}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pHost);
        quortest::TempDir aDir("vrp-office");
        std::string aConnection;
        auto pOffice =
            startOffice(aDir.path().string(),
                        std::string("socket,host=") + c.pHost + ",port=0;vrp;", aConnection);
        ASSERT_TRUE(pOffice->started()) << pOffice->error();
        std::string aErrors = fileText(aDir.path().string() + "/stderr.txt");
        EXPECT_FALSE(aConnection.empty()) << "quoroffice did not say where it listens: " << aErrors;
        pOffice->kill(SIGTERM);
        EXPECT_EQ(0, pOffice->wait());
        EXPECT_EQ(c.bWarns, aErrors.find("is not loopback") != std::string::npos) << aErrors;
    }
}
