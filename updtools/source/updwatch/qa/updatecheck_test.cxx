#include "updatecheck.hxx"

#include <updtest.hxx>

#include <mutex>

namespace
{
struct RecordingWindow : UpdateCheckWindow
{
    void PostStatus(sal_uInt32 nWParam, sal_Int64) override
    {
        std::lock_guard aGuard(aMutex);
        aStatuses.push_back(nWParam);
    }
    void SetDlgItemText(int nId, const std::string& rText) override
    {
        aLog.push_back("text " + std::to_string(nId) + " " + rText);
    }
    void SetIconById(int nIconId) override { aLog.push_back("icon " + std::to_string(nIconId)); }
    void ShowBalloon(int nTextId, const std::string& rTitle, sal_uInt32 nTimeoutMs,
                     sal_uInt32 nFlags) override
    {
        aLog.push_back("balloon " + std::to_string(nTextId) + " " + rTitle + " " +
                       std::to_string(nTimeoutMs) + " " + std::to_string(nFlags));
    }
    void FinishAndExit() override { aLog.push_back("finish"); }

    std::mutex aMutex;
    std::vector<sal_uInt32> aStatuses;
    std::vector<std::string> aLog;
};

class UpdateCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_aRoot = m_aDir.path() + "/root";
        m_aSettings.aInstallFolder = m_aDir.path() + "/install";
        m_aSettings.aTempFolder = m_aDir.path() + "/temp/kvrupdate";
        m_aSettings.aUpdateHost = "127.0.0.1";
        ASSERT_EQ(::mkdir(m_aRoot.c_str(), 0700), 0);
        ASSERT_EQ(::mkdir(m_aSettings.aInstallFolder.c_str(), 0700), 0);
        updtest::writeFile(m_aSettings.aInstallFolder + "/codelist.txt", "a.dll 1\nb.dll 2\n");
        m_pServer = std::make_unique<updtest::UpdateServer>(m_aRoot);
        ASSERT_EQ(m_pServer->error(), "");
        m_aSettings.nPort = m_pServer->port();
    }
    // Publishes a code list for a version in the server's layout.
    void publish(const std::string& rVersion, const std::string& rList)
    {
        updtest::makeZip(m_aRoot + "/" + rVersion + "\\codelist.txt.zip",
                         "[{\"name\": \"codelist.txt\", \"data\": \"" + rList + "\"}]");
    }

    updtest::TempFolder m_aDir;
    std::string m_aRoot;
    UpdateCheckSettings m_aSettings;
    std::unique_ptr<updtest::UpdateServer> m_pServer;
    HTTPSock m_aSock;
    RecordingWindow m_aWindow;
};

TEST_F(UpdateCheck, SameListFinishesWithoutShowingAnything)
{
    publish("3.1", "a.dll 1\\nb.dll 2\\n");
    m_aSettings.aVersion = "3.1";
    EXPECT_EQ(UpdateCheckThread(m_aSettings, m_aSock, m_aWindow), 0u);
    EXPECT_EQ(m_aWindow.aLog, std::vector<std::string>{"finish"});
    EXPECT_EQ(m_aWindow.aStatuses, (std::vector<sal_uInt32>{1000, 2000, 4000}));
    // The archive and its content stay in the temp folder.
    EXPECT_TRUE(updtest::exists(m_aSettings.aTempFolder + "/codelist.zip"));
    EXPECT_TRUE(updtest::exists(m_aSettings.aTempFolder + "/codelist.txt"));
}

TEST_F(UpdateCheck, DifferentListOffersTheUpdate)
{
    // Line ends alone make a different list; the version's blank travels as %20.
    publish("3.1 sp1", "a.dll 1\\r\\nb.dll 2\\r\\n");
    m_aSettings.aVersion = "3.1 sp1";
    EXPECT_EQ(RunUpdateCheck(m_aSettings, m_aSock, m_aWindow), UpdateCheckOutcome::UpdateOffered);
    EXPECT_EQ(m_aWindow.aLog,
              (std::vector<std::string>{"icon 128", "balloon 104 发现新版本 65535 16"}));
    EXPECT_EQ(m_pServer->requests().rfind("GET /3.1%20sp1\\codelist.txt.zip HTTP/1.1\r\n", 0), 0u);
}

TEST_F(UpdateCheck, MissingListsAreReported)
{
    const std::string aNotFound = "text 1003 找不到更新列表。";
    // Nothing on the server for this version.
    m_aSettings.aVersion = "9.9";
    EXPECT_EQ(RunUpdateCheck(m_aSettings, m_aSock, m_aWindow), UpdateCheckOutcome::ListNotFound);
    // An archive without the code list in it.
    updtest::makeZip(m_aRoot + "/4.0\\codelist.txt.zip", R"([{"name": "other.txt", "data": "x"}])");
    m_aSettings.aVersion = "4.0";
    ::unlink((m_aSettings.aTempFolder + "/codelist.txt").c_str());
    EXPECT_EQ(RunUpdateCheck(m_aSettings, m_aSock, m_aWindow), UpdateCheckOutcome::ListNotFound);
    // No installed list.
    publish("3.1", "x");
    m_aSettings.aVersion = "3.1";
    ::unlink((m_aSettings.aInstallFolder + "/codelist.txt").c_str());
    EXPECT_EQ(RunUpdateCheck(m_aSettings, m_aSock, m_aWindow), UpdateCheckOutcome::ListNotFound);
    // No version and an unresolvable host.
    m_aSettings.aVersion.clear();
    EXPECT_EQ(RunUpdateCheck(m_aSettings, m_aSock, m_aWindow), UpdateCheckOutcome::ListNotFound);
    m_aSettings.aVersion = "3.1";
    m_aSettings.aUpdateHost = "";
    HTTPSock aFresh;
    EXPECT_EQ(RunUpdateCheck(m_aSettings, aFresh, m_aWindow), UpdateCheckOutcome::ListNotFound);
    EXPECT_EQ(m_aWindow.aLog, std::vector<std::string>(5, aNotFound));
}
} // namespace
