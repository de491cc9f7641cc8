// The road of one remote call: quoroffice serves the office with --accept, and this process
// reaches its objects through the component URL resolver, the connector and a remote bridge.

#include "peerprocess.hxx"

#include <office/bootstrap.hxx>
#include <osl/socket.hxx>

#include <com/tav/quor/bridge/XOrvUrlResolver.hxx>
#include <com/tav/quor/connection/NoConnectException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XNamingService.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <csignal>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace bridge = com::tav::quor::bridge;
namespace connection = com::tav::quor::connection;
using rtl::OUString;

namespace
{

class RemoteOfficeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTempDir = std::make_unique<quortest::TempDir>("quor-remote");
        m_sRoot = m_pTempDir->path().string();
        fs::create_directory(m_sRoot + "/user");
        fs::create_directory(m_sRoot + "/pipes");
        fs::permissions(m_sRoot + "/pipes", fs::perms::owner_all);
        ::setenv("QUOR_PIPE_DIR", (m_sRoot + "/pipes").c_str(), 1);

        office::OfficeSetup setup;
        setup.components = {u"libchanconnect.so", u"libbridgefac.so", u"libwirebridge.so",
                            u"liblinkresolve.so"};
        m_xContext = office::createOfficeContext(setup);
        m_xResolver.set(m_xContext->getServiceManager()->createInstanceWithContext(
                            u"com.tav.quor.bridge.OrvUrlResolver", m_xContext),
                        orv::QUERY_THROW);
    }
    void TearDown() override
    {
        m_xResolver.clear();
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        ::unsetenv("QUOR_PIPE_DIR");
        m_pTempDir.reset();
    }

    // Starts the office of the build's program directory serving on the accept string; answers
    // the component URL prefix it prints ("orv:<descriptor>;<protocol>;").
    // rEnvironment: more of the office's environment.
    std::string startOffice(const std::string& rAccept,
                            const std::vector<std::string>& rEnvironment = {})
    {
        m_host.mergeStandardError();
        std::vector<std::string> aEnvironment{"QUOR_USER_DIR=" + m_sRoot + "/user",
                                              "QUOR_PIPE_DIR=" + m_sRoot + "/pipes"};
        aEnvironment.insert(aEnvironment.end(), rEnvironment.begin(), rEnvironment.end());
        EXPECT_TRUE(m_host.start({QUOROFFICE_EXE, "--accept=" + rAccept}, aEnvironment))
            << m_host.error();
        // Libraries of the program directory that cannot register say so first.
        for (std::string line = m_host.readLine(); !line.empty(); line = m_host.readLine())
            if (line.rfind("accepting ", 0) == 0)
                return "orv:" + line.substr(10);
        ADD_FAILURE() << "quoroffice did not start accepting";
        return {};
    }
    orv::Reference<orv::XInterface> resolve(const std::string& rUrl)
    {
        return m_xResolver->resolve(OUString::fromUtf8(rUrl));
    }
    void stopOffice()
    {
        ASSERT_EQ(::kill(m_host.pid(), SIGTERM), 0);
        EXPECT_EQ(m_host.wait(), 0);
    }

    std::unique_ptr<quortest::TempDir> m_pTempDir;
    std::string m_sRoot;
    quortest::PeerProcess m_host;
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<bridge::XOrvUrlResolver> m_xResolver;
};

} // namespace

TEST_F(RemoteOfficeTest, TheServiceManagerOfARunningOfficeAnswersOverASocket)
{
    const std::string prefix = startOffice("socket,host=localhost,port=0;vrp;");
    ASSERT_TRUE(std::regex_match(prefix, std::regex("orv:socket,host=localhost,port=[0-9]+;vrp;")))
        << prefix;

    orv::Reference<lang::XMultiServiceFactory> xRemote(
        resolve(prefix + "QuorOffice.ServiceManager"), orv::QUERY);
    ASSERT_TRUE(xRemote.is());
    orv::Reference<lang::XServiceInfo> xCreated(
        xRemote->createInstance(u"com.tav.quor.orv.NamingService"), orv::QUERY);
    ASSERT_TRUE(xCreated.is()) << "created in the office, called from here";
    EXPECT_EQ(xCreated->getImplementationName(), OUString(u"com.tav.quor.comp.stoc.NamingService"));

    orv::Reference<orv::XComponentContext> xContext(resolve(prefix + "QuorOffice.ComponentContext"),
                                                    orv::QUERY);
    ASSERT_TRUE(xContext.is());
    EXPECT_TRUE(xContext->getServiceManager().is());

    orv::Reference<orv::XNamingService> xNames(resolve(prefix + "QuorOffice.NamingService"),
                                               orv::QUERY);
    ASSERT_TRUE(xNames.is());
    EXPECT_TRUE(xNames->findObject(u"QuorOffice.ServiceManager").is());
    EXPECT_TRUE(xNames->findObject(u"QuorOffice.ComponentContext").is());

    EXPECT_FALSE(resolve(prefix + "QuorOffice.Desktop").is()) << "a name the office does not offer";
    stopOffice();
    EXPECT_THROW(resolve(prefix + "QuorOffice.ServiceManager"), connection::NoConnectException)
        << "nothing listens after the office stopped";
}

TEST_F(RemoteOfficeTest, TheOfficeAnswersOverAPipe)
{
    const std::string prefix = startOffice("pipe,name=office1;vrp;");
    ASSERT_EQ(prefix, "orv:pipe,name=office1;vrp;");
    orv::Reference<lang::XMultiServiceFactory> xRemote(
        resolve(prefix + "QuorOffice.ServiceManager"), orv::QUERY);
    ASSERT_TRUE(xRemote.is());
    orv::Reference<lang::XServiceInfo> xInfo(xRemote, orv::QUERY);
    ASSERT_TRUE(xInfo.is());
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"com.tav.quor.comp.office.ServiceManager"));
    stopOffice();
}

TEST_F(RemoteOfficeTest, ThreeHundredSilentSocketsLockNoClientOut)
{
    // Past the bound of 256 each silent socket (half of them send the greeting) makes room by
    // ending an older one, and each is ended at its deadline anyway; a client that resolved before
    // them is served on, and one that comes after them is served.
    const std::string prefix =
        startOffice("socket,host=localhost,port=0;vrp;", {"QUOR_ACCEPT_HANDSHAKE_MS=300"});
    orv::Reference<lang::XMultiServiceFactory> xEarly(resolve(prefix + "QuorOffice.ServiceManager"),
                                                      orv::QUERY);
    ASSERT_TRUE(xEarly.is());

    const std::smatch aPort = [&]
    {
        std::smatch m;
        std::regex_search(prefix, m, std::regex("port=([0-9]+)"));
        return m;
    }();
    ASSERT_FALSE(aPort.empty()) << prefix;
    osl::SocketAddr aAddr = osl::SocketAddr::resolve(u"localhost", std::stoi(aPort[1]));
    std::vector<osl::Socket> aSilent;
    for (int i = 0; i < 300; ++i)
    {
        aSilent.emplace_back(aAddr.getFamily());
        ASSERT_EQ(aSilent.back().connect(aAddr), osl_Socket_Ok) << "silent socket " << i;
        // A socket the office never ends fails the test after this guard instead of hanging.
        ASSERT_TRUE(aSilent.back().setOption(osl_Socket_OptionRecvTimeout, 60000));
        // Every other one sends the protocol's greeting, and then nothing.
        static constexpr char GREETING[] = "\x07\0\0\0\x01VRP1\x01\0";
        if (i % 2 == 1)
        {
            ASSERT_EQ(aSilent.back().write(GREETING, sizeof GREETING - 1),
                      sal_Int32(sizeof GREETING - 1));
        }
    }
    for (osl::Socket& rSocket : aSilent)
    {
        char aGreeting[16];
        sal_Int32 n = rSocket.read(aGreeting, sizeof aGreeting);
        // The office's greeting may come first, then the end of the stream.
        if (n > 0)
            n = rSocket.read(aGreeting, sizeof aGreeting);
        ASSERT_EQ(n, 0) << "a silent socket was not ended";
        ASSERT_EQ(rSocket.getError(), 0) << "a silent socket was not ended";
    }

    orv::Reference<lang::XServiceInfo> xCreated(
        xEarly->createInstance(u"com.tav.quor.orv.NamingService"), orv::QUERY);
    EXPECT_TRUE(xCreated.is()) << "the client that came past its greeting was ended";
    orv::Reference<lang::XMultiServiceFactory> xLate(resolve(prefix + "QuorOffice.ServiceManager"),
                                                     orv::QUERY);
    EXPECT_TRUE(xLate.is()) << "a client coming after the silent sockets was locked out";
    stopOffice();
}
