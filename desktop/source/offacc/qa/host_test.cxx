// quoroffice --accept: the office host serving through the office acceptor, run as its own
// process from a private program directory that holds the host, its platform libraries, the
// office acceptor, the naming service and a test bridge factory (so no other component of the
// build can answer for the bridge factory).

#include "peerprocess.hxx"

#include <osl/pipe.hxx>
#include <osl/socket.hxx>

#include <gtest/gtest.h>

#include <tempdir.hxx>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;
using rtl::OUString;

namespace
{

class HostServingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pTempDir = std::make_unique<quortest::TempDir>("quor-serving");
        m_sRoot = m_pTempDir->path().string();
        fs::create_directory(m_sRoot + "/pipes");
        fs::permissions(m_sRoot + "/pipes", fs::perms::owner_all);
    }
    void TearDown() override { m_pTempDir.reset(); }

    // The program directory, with or without the test bridge factory.
    std::string programDirectory(bool bWithBridgeFactory)
    {
        const std::string dir =
            m_sRoot + (bWithBridgeFactory ? "/program" : "/program-without-bridges");
        if (fs::exists(dir))
            return dir;
        fs::create_directory(dir);
        std::vector<std::string> files = {QUOROFFICE_EXE,   LIB_SYSLAYER, LIB_COMPCORE,
                                          LIB_COMPIMPL,     LIB_OFFICE,   LIB_OFFICEACCEPT,
                                          LIB_NAMEDIRECTORY};
        if (bWithBridgeFactory)
            files.push_back(LIB_TESTBRIDGE);
        for (const std::string& file : files)
        {
            const fs::path target = fs::path(dir) / fs::path(file).filename();
            std::error_code ec;
            fs::create_hard_link(file, target, ec);
            if (ec)
                fs::copy_file(file, target);
        }
        return dir;
    }
    // Starts quoroffice with the accept string; its standard error joins its output.
    void startHost(quortest::PeerProcess& rHost, const std::string& rAccept,
                   bool bWithBridgeFactory = true)
    {
        rHost.mergeStandardError();
        ASSERT_TRUE(rHost.start({programDirectory(bWithBridgeFactory) + "/quoroffice",
                                 "--accept=" + rAccept, "--address-file", addressFile()},
                                {"QUOR_USER_DIR=" + userDirectory(bWithBridgeFactory),
                                 "QUOR_PIPE_DIR=" + m_sRoot + "/pipes",
                                 // The test bridge's peers send no greeting: no deadline.
                                 "QUOR_ACCEPT_HANDSHAKE_MS=3600000"}))
            << rHost.error();
    }
    // One registry per program directory.
    std::string userDirectory(bool bWithBridgeFactory) const
    {
        const std::string dir = m_sRoot + (bWithBridgeFactory ? "/user" : "/user-without-bridges");
        fs::create_directories(dir);
        return dir;
    }
    std::string addressFile() const { return m_sRoot + "/address"; }
    static std::string readFile(const std::string& rPath)
    {
        std::ifstream in(rPath, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The rest of the host's output after its last line was read, up to its end.
    static std::string rest(quortest::PeerProcess& rHost)
    {
        std::string all, line;
        while (!(line = rHost.readLine()).empty())
            all += line + "\n";
        return all;
    }

    std::unique_ptr<quortest::TempDir> m_pTempDir;
    std::string m_sRoot;
};

template <class Stream> std::string readExactly(Stream& rStream, sal_Int32 nBytes)
{
    std::string s(std::size_t(nBytes), '\0');
    sal_Int32 n = rStream.read(s.data(), nBytes);
    s.resize(std::size_t(n < 0 ? 0 : n));
    return s;
}

} // namespace

TEST_F(HostServingTest, ServesOnAPortTheSystemChoseAndStopsOnSIGTERM)
{
    quortest::PeerProcess host;
    startHost(host, "socket,host=localhost,port=0;vrp;");
    const std::string line = host.readLine();
    std::smatch match;
    ASSERT_TRUE(std::regex_match(line, match,
                                 std::regex("accepting socket,host=localhost,port=([0-9]+);vrp;")))
        << line << rest(host);
    EXPECT_EQ(readFile(addressFile()), line + "\n");
    const sal_Int32 port = std::stoi(match[1]);
    ASSERT_GT(port, 0);

    osl::Socket peer(osl_Socket_FamilyInet);
    ASSERT_EQ(peer.connect(osl::SocketAddr::numeric(u"127.0.0.1", port)), osl_Socket_Ok);
    EXPECT_EQ(readExactly(peer, 14), "bridged vrp 1\n") << "accepted and bridged";

    ASSERT_EQ(::kill(host.pid(), SIGTERM), 0);
    EXPECT_EQ(readExactly(peer, 9), "disposed\n") << "the bridge is disposed on the way out";
    char c;
    EXPECT_EQ(peer.read(&c, 1), 0);
    EXPECT_EQ(host.wait(), 0) << rest(host);
    EXPECT_FALSE(fs::exists(addressFile()));
}

TEST_F(HostServingTest, ServesOnAPipeAndStopsOnSIGINT)
{
    quortest::PeerProcess host;
    startHost(host, "pipe,name=office1;vrp;");
    ASSERT_EQ(host.readLine(), "accepting pipe,name=office1;vrp;");

    ::setenv("QUOR_PIPE_DIR", (m_sRoot + "/pipes").c_str(), 1);
    osl::Pipe peer(u"office1", osl_Pipe_OPEN);
    ::unsetenv("QUOR_PIPE_DIR");
    ASSERT_TRUE(peer.is()) << osl::Pipe::getErrorText(peer.getError());
    EXPECT_EQ(readExactly(peer, 14), "bridged vrp 1\n");

    // A second office cannot take the name of a live one.
    quortest::PeerProcess second;
    startHost(second, "pipe,name=office1;vrp;");
    EXPECT_EQ(second.readLine(), "quoroffice: cannot accept: cannot create the pipe \"office1\" "
                                 "(a server has this pipe name already)");
    EXPECT_EQ(second.wait(), 1);

    ASSERT_EQ(::kill(host.pid(), SIGINT), 0);
    EXPECT_EQ(readExactly(peer, 9), "disposed\n");
    EXPECT_EQ(host.wait(), 0) << rest(host);
    EXPECT_FALSE(fs::exists(m_sRoot + "/pipes/office1")) << "the name is given back";
}

TEST_F(HostServingTest, StopsAtOnceWhenNobodyConnected)
{
    for (int signal : {SIGTERM, SIGHUP})
    {
        quortest::PeerProcess host;
        startHost(host, "socket,host=127.0.0.1,port=0;vrp;");
        ASSERT_EQ(host.readLine().rfind("accepting socket,host=127.0.0.1,port=", 0), 0u);
        ASSERT_EQ(::kill(host.pid(), signal), 0);
        EXPECT_EQ(host.wait(), 0) << rest(host);
    }
}

TEST_F(HostServingTest, SaysWhyItCannotServe)
{
    struct Case
    {
        std::string accept;
        bool withBridgeFactory;
        std::string message;
    };
    const Case cases[] = {
        {"socket,host=localhost,port=99999;vrp;", true,
         "quoroffice: cannot accept: invalid port \"99999\""},
        {"socket,host=localhost,port=0", true,
         "quoroffice: cannot serve on \"socket,host=localhost,port=0\": Invalid accept-string "
         "format"},
        {"socket,host=localhost,port=0;vrp;", false,
         "quoroffice: cannot serve: no bridge factory (com.tav.quor.bridge.BridgeFactory) is "
         "registered"},
    };
    for (const Case& c : cases)
    {
        quortest::PeerProcess host;
        startHost(host, c.accept, c.withBridgeFactory);
        EXPECT_EQ(host.readLine(), c.message) << c.accept;
        EXPECT_EQ(host.wait(), 1) << c.accept;
        EXPECT_FALSE(fs::exists(addressFile()));
    }
}
