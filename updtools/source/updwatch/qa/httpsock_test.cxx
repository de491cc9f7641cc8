#include "httpsock.hxx"

#include <updtest.hxx>

#include <dirent.h>

#include <mutex>
#include <vector>

namespace
{
struct StatusLog : DownloadStatusReceiver
{
    void PostStatus(sal_uInt32 nWParam, sal_Int64 nLParam) override
    {
        std::lock_guard aGuard(aMutex);
        aEntries.emplace_back(nWParam, nLParam);
    }
    std::mutex aMutex;
    std::vector<std::pair<sal_uInt32, sal_Int64>> aEntries;
};

using Statuses = std::vector<std::pair<sal_uInt32, sal_Int64>>;

class HttpDownload : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_aRoot = m_aDir.path() + "/root";
        ASSERT_EQ(::mkdir(m_aRoot.c_str(), 0700), 0);
        updtest::writeFile(m_aRoot + "/small.bin", "tiny body");
        std::string aBig(250000, '\0');
        for (std::size_t i = 0; i < aBig.size(); ++i)
            aBig[i] = char(i * 7 + i / 251);
        updtest::writeFile(m_aRoot + "/big.bin", aBig);
        m_pServer = std::make_unique<updtest::UpdateServer>(m_aRoot);
        ASSERT_EQ(m_pServer->error(), "");
        ASSERT_TRUE(m_aSock.Init("127.0.0.1", m_pServer->port(), &m_aLog));
        m_aTarget = m_aDir.path() + "/out/sub/target.bin";
    }

    // Only the target may be in its folder after a download: no temporary file stays.
    std::vector<std::string> filesBesideTarget()
    {
        std::vector<std::string> aNames;
        const std::string aFolder = m_aTarget.substr(0, m_aTarget.rfind('/'));
        if (DIR* pDir = ::opendir(aFolder.c_str()))
        {
            while (dirent* pEntry = ::readdir(pDir))
                if (pEntry->d_name[0] != '.')
                    aNames.push_back(pEntry->d_name);
            ::closedir(pDir);
        }
        return aNames;
    }

    // A download that must fail: the old target stays, nothing lies beside it, and the last
    // status says so.
    void expectFailedDownload(HTTPSock& rSock, const char* pPath)
    {
        CreateParentFolders(m_aTarget);
        updtest::writeFile(m_aTarget, "previous");
        m_aLog.aEntries.clear();
        EXPECT_FALSE(rSock.Download(m_aTarget, pPath)) << pPath;
        EXPECT_EQ(updtest::readFile(m_aTarget), "previous") << pPath;
        EXPECT_EQ(filesBesideTarget(), std::vector<std::string>{"target.bin"}) << pPath;
        ASSERT_FALSE(m_aLog.aEntries.empty()) << pPath;
        EXPECT_EQ(m_aLog.aEntries.back().first, 5000u) << pPath;
    }

    updtest::TempFolder m_aDir;
    std::string m_aRoot;
    std::string m_aTarget;
    std::unique_ptr<updtest::UpdateServer> m_pServer;
    StatusLog m_aLog;
    HTTPSock m_aSock;
};

TEST_F(HttpDownload, BodiesArriveWhole)
{
    const std::string aBig = updtest::readFile(m_aRoot + "/big.bin");
    const struct
    {
        const char* pPath;
        const char* pFile;
    } aCases[] = {
        {"file/small.bin", "small.bin"},  {"file/big.bin", "big.bin"}, {"slow/big.bin", "big.bin"},
        {"lower/small.bin", "small.bin"}, // header names are not case-sensitive
        {"extra/small.bin", "small.bin"}, // bytes behind the announced length are dropped
        {"flood/small.bin", "small.bin"}, // even when they never end
    };
    for (const auto& rCase : aCases)
    {
        EXPECT_TRUE(m_aSock.Download(m_aTarget, rCase.pPath)) << rCase.pPath;
        EXPECT_EQ(updtest::readFile(m_aTarget), updtest::readFile(m_aRoot + "/" + rCase.pFile))
            << rCase.pPath;
        EXPECT_EQ(filesBesideTarget(), std::vector<std::string>{"target.bin"}) << rCase.pPath;
    }
}

TEST_F(HttpDownload, StatusesTellTheProgress)
{
    ASSERT_TRUE(m_aSock.Download(m_aTarget, "file/small.bin"));
    EXPECT_EQ(m_aLog.aEntries, (Statuses{{1000, 0}, {2000, 9}, {4000, 0}}));

    m_aLog.aEntries.clear();
    ASSERT_TRUE(m_aSock.Download(m_aTarget, "slow/big.bin"));
    const Statuses& r = m_aLog.aEntries;
    ASSERT_GE(r.size(), 4u);
    EXPECT_EQ(r.front(), (std::pair<sal_uInt32, sal_Int64>{1000, 0}));
    EXPECT_EQ(r[1], (std::pair<sal_uInt32, sal_Int64>{2000, 250000}));
    EXPECT_EQ(r[r.size() - 2], (std::pair<sal_uInt32, sal_Int64>{3000, 250000}));
    EXPECT_EQ(r.back(), (std::pair<sal_uInt32, sal_Int64>{4000, 0}));
    for (std::size_t i = 2; i + 1 < r.size(); ++i)
    {
        EXPECT_EQ(r[i].first, 3000u);
        if (i > 2)
        {
            EXPECT_LT(r[i - 1].second, r[i].second);
        }
    }
}

// Every failure leaves an existing target as it was and no partial file beside it.
TEST_F(HttpDownload, FailuresLeaveNothingBehind)
{
    m_aSock.SetReceiveTimeout(300);
    const char* aPaths[] = {"missing",           "fake200",       "redirect/small.bin",
                            "truncated/big.bin", "stall/big.bin", "nolength/small.bin",
                            "chunked/small.bin", "file/none.bin"};
    for (const char* pPath : aPaths)
        expectFailedDownload(m_aSock, pPath);
}

// Servers that never finish, each byte well within the per-read time-out: only the deadline of
// the whole transfer ends them, whatever it is set to.
TEST_F(HttpDownload, TheDeadlineEndsATransferThatNeverFinishes)
{
    m_aSock.SetTransferDeadline(200);
    for (const char* pPath : {"trickle/big.bin", "tricklehead/big.bin"})
        expectFailedDownload(m_aSock, pPath);
}

// An announced length over the limit is refused before anything is stored; a body that goes on
// past its announced length stores only that length, so it never passes the limit either.
TEST_F(HttpDownload, TheSizeLimitBoundsWhatIsStored)
{
    const struct
    {
        sal_Int64 nLimit; // 0: the default
        const char* pPath;
        bool bOk;
    } aCases[] = {
        {9, "file/small.bin", true},  // the body is as long as the limit
        {8, "file/small.bin", false}, // one byte over it
        {0, "huge/small.bin", false}, // 18 digits
        {9, "flood/small.bin", true}, // junk without end behind the announced length
    };
    for (const auto& rCase : aCases)
    {
        HTTPSock aSock;
        ASSERT_TRUE(aSock.Init("127.0.0.1", m_pServer->port(), &m_aLog));
        if (rCase.nLimit > 0)
            aSock.SetMaxBodySize(rCase.nLimit);
        if (!rCase.bOk)
        {
            expectFailedDownload(aSock, rCase.pPath);
            EXPECT_EQ(m_aLog.aEntries, (Statuses{{1000, 0}, {5000, 0}})) << rCase.pPath;
            continue;
        }
        EXPECT_TRUE(aSock.Download(m_aTarget, rCase.pPath)) << rCase.pPath;
        EXPECT_EQ(updtest::readFile(m_aTarget), "tiny body") << rCase.pPath;
        EXPECT_EQ(filesBesideTarget(), std::vector<std::string>{"target.bin"}) << rCase.pPath;
    }
}

TEST_F(HttpDownload, RequestKeepsBackslashAndEncodesBlanks)
{
    updtest::writeFile(m_aRoot + "/2.0 beta\\codelist.txt.zip", "zip");
    ASSERT_TRUE(m_aSock.Download(m_aTarget, "2.0 beta\\codelist.txt.zip"));
    const std::string aRequests = m_pServer->requests();
    EXPECT_EQ(aRequests.rfind("GET /2.0%20beta\\codelist.txt.zip HTTP/1.1\r\n", 0), 0u)
        << aRequests;
    EXPECT_NE(aRequests.find("\r\nHost: 127.0.0.1\r\n"), std::string::npos);
    EXPECT_NE(aRequests.find("\r\nAccept-Encoding: identity\r\n"), std::string::npos);
}

TEST(HttpConnect, RefusedConnectionAndBadInputFail)
{
    updtest::TempFolder aDir;
    StatusLog aLog;
    HTTPSock aSock;
    // A port nobody listens on: bound and closed again.
    int nFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in aAddr{};
    aAddr.sin_family = AF_INET;
    aAddr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(nFd, reinterpret_cast<sockaddr*>(&aAddr), sizeof aAddr), 0);
    socklen_t nLen = sizeof aAddr;
    ::getsockname(nFd, reinterpret_cast<sockaddr*>(&aAddr), &nLen);
    ::close(nFd);
    ASSERT_TRUE(aSock.Init("127.0.0.1", ntohs(aAddr.sin_port), &aLog));
    EXPECT_FALSE(aSock.Download(aDir.path() + "/x", "file"));
    EXPECT_EQ(aLog.aEntries, (Statuses{{5000, 0}}));
    EXPECT_FALSE(updtest::exists(aDir.path() + "/x"));

    // Header injection through the path and oversized requests are refused before connecting.
    aLog.aEntries.clear();
    EXPECT_FALSE(aSock.Download(aDir.path() + "/x", "a\r\nX-Evil: 1"));
    EXPECT_FALSE(aSock.Download(aDir.path() + "/x", std::string(1000, 'p')));
    EXPECT_EQ(aLog.aEntries, (Statuses{{5000, 0}, {5000, 0}}));

    EXPECT_FALSE(aSock.Init("", 80, &aLog));
    EXPECT_FALSE(aSock.Init(std::string(100, 'h'), 80, &aLog));
}

TEST(HttpHeader, StatusLineAndLengthDecide)
{
    const struct
    {
        const char* pHead;
        bool bOk;
        sal_Int64 nLength;
        bool bUnsupported;
    } aCases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n", true, 12, false},
        {"HTTP/1.0 200 OK\r\ncontent-length:   7\r\n\r\n", true, 7, false},
        {"HTTP/1.1 200\r\nContent-Length: 0\r\n\r\n", true, 0, false},
        {"HTTP/1.1 404 Not Found\r\nX: 200 OK\r\nContent-Length: 3\r\n\r\n", false, 3, false},
        {"HTTP/1.1 2000 OK\r\nContent-Length: 3\r\n\r\n", false, 3, false},
        {"HTTP/1.1 200 OK\r\n\r\n", true, -1, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", true, -1, true},
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", true, 6, true},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", true, -1, true},
        {"HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 3\r\n\r\n", true, 3, true},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", false, -1, false}, // header not ended
    };
    for (const auto& rCase : aCases)
    {
        HttpHeaderInfo aInfo;
        const std::string aHead = rCase.pHead;
        EXPECT_EQ(ParseHttpHeader(aHead.data(), aHead.size(), aInfo), rCase.bOk) << aHead;
        EXPECT_EQ(aInfo.nContentLength, rCase.nLength) << aHead;
        EXPECT_EQ(aInfo.bUnsupportedCoding, rCase.bUnsupported) << aHead;
    }
}
} // namespace
