// The road of one remote call against the office host itself: `quoroffice --accept=...` in a
// process of its own, reached by component URLs through the resolver, and by quorclient.
#include "peerprocess.hxx"

#include <com/tav/quor/bridge/XOrvUrlResolver.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/orv/XNamingService.hxx>
#include <office/bootstrap.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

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

class OfficeOverVrp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string aPattern =
            (std::filesystem::temp_directory_path() / "vrp-office-XXXXXX").string();
        ASSERT_NE(nullptr, ::mkdtemp(aPattern.data()));
        m_aUserDir = aPattern;
        // The office keeps its registry there, not in the build's var/.
        ::setenv("QUOR_USER_DIR", m_aUserDir.c_str(), 1);
        m_pOffice = std::make_unique<remotetest::PeerProcess>(
            remotetest::PeerProcess::programDirectory() + "quoroffice",
            std::vector<std::string>{"--accept=socket,host=localhost,port=0;vrp;"});
        ASSERT_TRUE(m_pOffice->started()) << m_pOffice->error();
        // "accepting socket,host=localhost,port=N;vrp;"
        std::string aLine = m_pOffice->readLine();
        std::string::size_type n = aLine.find("accepting ");
        ASSERT_EQ(0u, n) << "quoroffice said: " << aLine;
        m_aConnection = aLine.substr(10, aLine.find(';') - 10);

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
            EXPECT_EQ(0, m_pOffice->wait()) << "quoroffice ends cleanly on SIGTERM";
        }
        std::error_code ec;
        std::filesystem::remove_all(m_aUserDir, ec);
    }
    OUString url(const char* pObject) const
    {
        return u("orv:" + m_aConnection + ";vrp;" + pObject);
    }

    std::string m_aUserDir;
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
    orv::Reference<orv::XInterface> xNamed =
        xNames->findObject(OUString(u"QuorOffice.ServiceManager"));
    EXPECT_EQ(orv::Reference<orv::XInterface>(xManager, orv::QUERY).get(), xNamed.get())
        << "one object reached over two connections is one proxy";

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
