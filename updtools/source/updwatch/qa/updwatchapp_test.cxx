#include "updwatchapp.hxx"

#include <updtest.hxx>
#include <windowcheck.hxx>

#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>

namespace
{
struct NotifyRecord
{
    NotifyOperation eOperation;
    NotifyIconData aData;
};

// A fresh HOME, registry and PATH for each test; the updater on PATH is a recording stand-in.
class UpdwatchFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string& r = m_aDir.path();
        for (const char* p :
             {"/registry", "/registry/Software", "/install", "/home", "/bin", "/root", "/run"})
            ASSERT_EQ(::mkdir((r + p).c_str(), 0700), 0);
        ::setenv("QUOR_MACHINE_REGISTRY", (r + "/registry").c_str(), 1);
        ::setenv("HOME", (r + "/home").c_str(), 1);
        ::unsetenv("XDG_CACHE_HOME");
        ::setenv("XDG_RUNTIME_DIR", (r + "/run").c_str(), 1);
        ::setenv("PATH", (r + "/bin:/usr/bin:/bin").c_str(), 1);
        updtest::writeFile(r + "/bin/kvrupdate",
                           "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$#\" \"$@\" > \"" + r +
                               "/updater.txt\"\n");
        ::chmod((r + "/bin/kvrupdate").c_str(), 0755);
        updtest::writeFile(r + "/install/codelist.txt", "one\ntwo\n");
    }
    void setRegistry(const std::string& rLines)
    {
        updtest::writeFile(m_aDir.path() + "/registry/Software/Tulmaro Office.reg", rLines);
    }

    updtest::TempFolder m_aDir;
};

TEST_F(UpdwatchFrame, RegistryValues)
{
    CSysRegInfo aReg;
    EXPECT_EQ(aReg.GetRegInt("Count"), -1);
    std::string aValue = "untouched";
    EXPECT_FALSE(aReg.GetRegValue("Path", aValue));
    EXPECT_EQ(aValue, "untouched");
    EXPECT_TRUE(aReg.SetRegValue("Path", "/opt/tulmaro office"));
    EXPECT_TRUE(aReg.SetRegValue("Count", "12abc"));
    EXPECT_TRUE(aReg.SetRegInt("Level", -7));
    EXPECT_FALSE(aReg.SetRegValue("Bad\nName", "x"));
    EXPECT_FALSE(aReg.SetRegValue("Path", "two\nlines"));
    CSysRegInfo aCopy(aReg);
    EXPECT_TRUE(aCopy.GetRegValue("Path", aValue));
    EXPECT_EQ(aValue, "/opt/tulmaro office");
    EXPECT_EQ(aCopy.GetRegInt("Count"), 12);
    EXPECT_EQ(aCopy.GetRegInt("Level"), -7);
    aCopy.DeleteKey("Count");
    EXPECT_EQ(aReg.GetRegInt("Count"), -1);
    EXPECT_EQ(updtest::readFile(aReg.KeyFile()), "Path=/opt/tulmaro office\nLevel=-7\n");
    aCopy.SetRegSection("Software\\Other");
    EXPECT_FALSE(aCopy.GetRegValue("Path", aValue));
}

TEST_F(UpdwatchFrame, UpdateHostFromStandaloneIni)
{
    setRegistry("Path=" + m_aDir.path() + "/install\n");
    const struct
    {
        const char* pIni;
        const char* pHost; // null: the default stays
    } aCases[] = {
        {"[x]\nUPDATEHOST =  update.example.net   // the mirror\nUPDATEHOST=later\n",
         "update.example.net"},
        {"UPDATEHOST=h\n", nullptr},                  // one character is no host
        {"UPDATEHOST\nUPDATEHOST=second\n", nullptr}, // no "=": no later line is read
        {"updatehost=lower\n", nullptr},
        {"MY_UPDATEHOST_X=mirror.local\r\n", "mirror.local"},
        {"", nullptr},
    };
    for (const auto& rCase : aCases)
    {
        updtest::writeFile(m_aDir.path() + "/install/standalone.ini", rCase.pIni);
        UpdwatchApp aApp;
        aApp.ReadUpdateHost();
        EXPECT_EQ(aApp.m_bHostOverrideSet, rCase.pHost != nullptr) << rCase.pIni;
        EXPECT_EQ(aApp.m_aHostOverride, rCase.pHost ? rCase.pHost : "") << rCase.pIni;
    }
}

TEST_F(UpdwatchFrame, DownloadStatusDrivesTheDisplay)
{
    CMyPropertyPage2 aWindow(false, "");
    EXPECT_EQ(aWindow.StatusText(), "正在获取更新列表...");
    const struct
    {
        sal_uInt32 nWParam;
        sal_Int64 nLParam;
        const char* pText;
        sal_Int64 nHigh, nPos;
    } aSteps[] = {
        {1000, 0, "已连接.", 100, 0},        {2000, 5000, "已连接.", 5000, 0},
        {3000, 2500, "已连接.", 5000, 2500}, {4000, 0, "完成.", 5000, 2500},
        {6000, 9, "完成.", 5000, 2500},      {5000, 0, "失败.", 5000, 2500},
    };
    for (const auto& rStep : aSteps)
    {
        aWindow.OnDownloadStatus(rStep.nWParam, rStep.nLParam);
        EXPECT_EQ(aWindow.StatusText(), rStep.pText) << rStep.nWParam;
        EXPECT_EQ(aWindow.ProgressRange().second, rStep.nHigh) << rStep.nWParam;
        EXPECT_EQ(aWindow.ProgressPos(), rStep.nPos) << rStep.nWParam;
    }
}

// The whole run of the window against the loopback server.
class UpdwatchRun : public UpdwatchFrame
{
protected:
    void publish(const std::string& rList)
    {
        updtest::makeZip(m_aDir.path() + "/root/5.0\\codelist.txt.zip",
                         "[{\"name\": \"codelist.txt\", \"data\": \"" + rList + "\"}]");
    }
    // Runs OnSetActive and the message loop; the posted messages arrive as in the program.
    void run(CMyPropertyPage2& rWindow)
    {
        rWindow.m_nPort = m_pServer->port();
        rWindow.m_aTerminate = [this](int nCode) { m_aExitCodes.push_back(nCode); };
        rWindow.m_aNotifyArea = [this](NotifyOperation e, const NotifyIconData& rData)
        {
            m_aNotes.push_back({e, rData});
            return true;
        };
        rWindow.OnSetActive();
        rWindow.RunMessageLoop();
    }
    void SetUp() override
    {
        UpdwatchFrame::SetUp();
        m_pServer = std::make_unique<updtest::UpdateServer>(m_aDir.path() + "/root");
        ASSERT_EQ(m_pServer->error(), "");
        setRegistry("Path=" + m_aDir.path() + "/install\nVersion=5.0\n");
    }

    std::unique_ptr<updtest::UpdateServer> m_pServer;
    std::vector<int> m_aExitCodes;
    std::vector<NotifyRecord> m_aNotes;
};

TEST_F(UpdwatchRun, SameListEndsWithoutAnIcon)
{
    publish("one\\ntwo\\n");
    CMyPropertyPage2 aWindow(true, "127.0.0.1");
    run(aWindow);
    aWindow.JoinCheck();
    EXPECT_EQ(m_aExitCodes, std::vector<int>{0});
    EXPECT_TRUE(m_aNotes.empty());
    EXPECT_EQ(aWindow.Settings().aTempFolder, m_aDir.path() + "/home/.cache/quor-update/kvrupdate");
    struct stat aStat;
    ASSERT_EQ(::stat((m_aDir.path() + "/home/.cache/quor-update").c_str(), &aStat), 0);
    EXPECT_EQ(aStat.st_mode & 0777, 0700u);
    EXPECT_EQ(aWindow.Columns().size(), 3u);
}

TEST_F(UpdwatchRun, NewListShowsIconAndBalloonAndStartsTheUpdater)
{
    publish("one\\ntwo\\nthree\\n");
    CMyPropertyPage2 aWindow(true, "127.0.0.1");
    // The double click on the icon comes once the balloon is up.
    aWindow.m_nPort = m_pServer->port();
    aWindow.m_aTerminate = [this](int nCode) { m_aExitCodes.push_back(nCode); };
    aWindow.m_aNotifyArea = [&](NotifyOperation e, const NotifyIconData& rData)
    {
        m_aNotes.push_back({e, rData});
        if (rData.nFlags & NotifyIconData::NIF_INFO)
            aWindow.PostMessage(TRAY_CALLBACK_MESSAGE, 131, WM_LBUTTONDBLCLK);
        return true;
    };
    aWindow.OnSetActive();
    aWindow.RunMessageLoop();
    aWindow.JoinCheck();

    ASSERT_EQ(m_aNotes.size(), 3u);
    EXPECT_EQ(m_aNotes[0].eOperation, NotifyOperation::Add);
    EXPECT_EQ(m_aNotes[0].aData.nId, 131u);
    EXPECT_EQ(m_aNotes[0].aData.nIcon, 128);
    EXPECT_EQ(m_aNotes[0].aData.aTip, "");
    EXPECT_EQ(m_aNotes[0].aData.nFlags, NotifyIconData::NIF_ICON | NotifyIconData::NIF_MESSAGE);
    EXPECT_EQ(m_aNotes[0].aData.nCallbackMessage, 1024u);
    EXPECT_EQ(m_aNotes[1].eOperation, NotifyOperation::Modify);
    EXPECT_EQ(m_aNotes[1].aData.aInfo, NEW_VERSION_TEXT);
    EXPECT_EQ(m_aNotes[1].aData.aInfoTitle, "发现新版本");
    EXPECT_EQ(m_aNotes[1].aData.nTimeout, 65535u);
    EXPECT_EQ(m_aNotes[1].aData.nInfoFlags, 16u);
    EXPECT_EQ(m_aNotes[2].eOperation, NotifyOperation::Delete);
    EXPECT_EQ(m_aExitCodes, std::vector<int>{0});

    ASSERT_GT(aWindow.m_nUpdaterPid, 0) << "kvrupdate did not start";
    int nStatus = 0;
    ASSERT_EQ(::waitpid(aWindow.m_nUpdaterPid, &nStatus, 0), aWindow.m_nUpdaterPid);
    EXPECT_EQ(updtest::readFile(m_aDir.path() + "/updater.txt"),
              m_aDir.path() + "/bin/kvrupdate\n0\n");
}

TEST_F(UpdwatchRun, MissingPathOrListEndsQuietly)
{
    setRegistry("Version=5.0\n");
    {
        CMyPropertyPage2 aWindow(true, "127.0.0.1");
        run(aWindow);
        EXPECT_TRUE(m_aExitCodes.empty()); // the loop ends on the quit message alone
    }
    setRegistry("Path=" + m_aDir.path() + "/install\nVersion=none\n");
    CMyPropertyPage2 aWindow(true, "127.0.0.1");
    run(aWindow);
    aWindow.JoinCheck();
    EXPECT_EQ(aWindow.StatusText(), "找不到更新列表。");
    EXPECT_EQ(m_aExitCodes, std::vector<int>{0});
    EXPECT_TRUE(m_aNotes.empty());
}

// The limits come from the suite's key; with them a trickling server or a list over the size
// limit ends the run as a list not found, and values that are no limit leave the defaults.
TEST_F(UpdwatchRun, DownloadLimitsComeFromTheSuitesKey)
{
    publish("one\\ntwo\\n");
    const std::string aPath = "Path=" + m_aDir.path() + "/install\n";
    const struct
    {
        std::string aKey;
        sal_uInt32 nDeadlineMs;
        sal_Int64 nSizeLimit;
        bool bFound;
    } aCases[] = {
        {aPath + "Version=5.0\n", 600000, 67108864, true},
        {aPath + "Version=5.0\nDownloadTimeLimit=0\nDownloadSizeLimit=12abc\n", 600000, 67108864,
         true},
        {aPath + "Version=5.0\nDownloadTimeLimit=86401\nDownloadSizeLimit=-5\n", 600000, 67108864,
         true},
        {aPath + "Version=5.0\nDownloadSizeLimit=10\n", 600000, 10, false},
        {aPath + "Version=trickle/5.0\nDownloadTimeLimit=1\n", 1000, 67108864, false},
    };
    for (const auto& rCase : aCases)
    {
        setRegistry(rCase.aKey);
        m_aExitCodes.clear();
        CMyPropertyPage2 aWindow(true, "127.0.0.1");
        run(aWindow);
        aWindow.JoinCheck();
        EXPECT_EQ(aWindow.Settings().nDownloadDeadlineMs, rCase.nDeadlineMs) << rCase.aKey;
        EXPECT_EQ(aWindow.Settings().nDownloadSizeLimit, rCase.nSizeLimit) << rCase.aKey;
        EXPECT_EQ(aWindow.StatusText() == "找不到更新列表。", !rCase.bFound) << rCase.aKey;
        EXPECT_EQ(m_aExitCodes, std::vector<int>{0}) << rCase.aKey;
    }
}

struct RecordingShell : NotifyShell
{
    bool NotifyIcon(NotifyOperation e, const NotifyIconData& rData) override
    {
        aLog.push_back(std::string(e == NotifyOperation::Add      ? "add "
                                   : e == NotifyOperation::Modify ? "modify "
                                                                  : "delete ") +
                       std::to_string(rData.nIcon));
        return bAccept;
    }
    void TrackPopupMenu(void*, const std::vector<sal_uInt32>& rItems) override
    {
        aLog.push_back("popup " + std::to_string(rItems.size()));
    }
    void PostMessage(void*, sal_uInt32 nMessage, sal_uIntPtr, sal_IntPtr) override
    {
        aLog.push_back("post " + std::to_string(nMessage));
    }
    void SendMessage(void*, sal_uInt32 nMessage, sal_uIntPtr nWParam, sal_IntPtr) override
    {
        aLog.push_back("send " + std::to_string(nMessage) + " " + std::to_string(nWParam));
    }
    std::vector<std::string> aLog;
    bool bAccept = true;
};

TEST(TrayIcon, ClicksTaskbarRestartAndShellFailures)
{
    RecordingShell aShell;
    int nWindow = 0;
    {
        CTrayIcon aIcon(131, aShell);
        aIcon.SetNotifyWindow(&nWindow, 1024);
        EXPECT_TRUE(aIcon.SetIconById(0)); // no icon yet: nothing to delete
        EXPECT_TRUE(aIcon.SetIconById(128));
        EXPECT_TRUE(aIcon.SetIconById(128));
        EXPECT_FALSE(aIcon.ShowBalloon(999, "t", 1, 0)); // no such text
        EXPECT_TRUE(aIcon.HandleMessage(&nWindow, 1024, 131, WM_RBUTTONUP));
        EXPECT_TRUE(aIcon.HandleMessage(&nWindow, 1024, 131, WM_LBUTTONDBLCLK));
        EXPECT_EQ(aIcon.OnNotify(131, 512), 0);        // a mouse move
        EXPECT_EQ(aIcon.OnNotify(7, WM_LBUTTONUP), 0); // another icon
        EXPECT_FALSE(aIcon.HandleMessage(&nWindow, 1025, 131, WM_LBUTTONUP));
        EXPECT_TRUE(aIcon.HandleMessage(&nWindow, CTrayIcon::TaskbarCreatedMessage(), 0, 0));
        aShell.bAccept = false;
        EXPECT_FALSE(aIcon.ShowBalloon(std::string(300, 'x'), "title", 1, 0));
        EXPECT_EQ(aIcon.Data().aInfo.size(), 255u);
    }
    EXPECT_EQ(aShell.aLog,
              (std::vector<std::string>{"add 128", "modify 128", "popup 3", "post 0",
                                        "send 273 32771", "add 128", "modify 128", "delete 128"}));
    // A tip is cut at 127 bytes without splitting a character.
    CTrayIcon aIcon(131, aShell);
    aShell.bAccept = true;
    const std::string aTip = std::string(126, 'a') + "新";
    aIcon.UpdateIcon(128, &aTip);
    EXPECT_EQ(aIcon.Data().aTip, std::string(126, 'a'));
}

TEST_F(UpdwatchFrame, SecondInstanceEndsAtOnce)
{
    setRegistry("Path=" + m_aDir.path() + "/install\nVersion=5.0\n");
    int nFd = ::open((m_aDir.path() + "/run/MR4V_AUTOUPDATE_CHECKER_MUTEX").c_str(),
                     O_RDWR | O_CREAT, 0600);
    ASSERT_GE(nFd, 0);
    ASSERT_EQ(::flock(nFd, LOCK_EX), 0);
    remotetest::PeerProcess aSecond(UPDWATCH_PROGRAM, {});
    ASSERT_TRUE(aSecond.started()) << aSecond.error();
    EXPECT_EQ(aSecond.wait(), 0);
    EXPECT_FALSE(updtest::exists(m_aDir.path() + "/home/.cache")); // nothing was fetched
    ::close(nFd);

    // Without the suite's path the program ends quietly as well.
    setRegistry("");
    remotetest::PeerProcess aAlone(UPDWATCH_PROGRAM, {});
    ASSERT_TRUE(aAlone.started()) << aAlone.error();
    EXPECT_EQ(aAlone.wait(), 0);
}
} // namespace

namespace
{
// The program's windows on the toolkit, worked as a user would. The toolkit's loop, clock and
// input state belong to the process, so each test starts them afresh.
class UpdwatchWindows : public UpdwatchRun
{
protected:
    void SetUp() override
    {
        UpdwatchRun::SetUp();
        Application::ImplResetForTest();
        Window::ImplResetForTest();
        PopupMenu::ResetScript();
    }
    void TearDown() override
    {
        PopupMenu::ResetScript();
        UpdwatchRun::TearDown();
    }
    void start(CMyPropertyPage2& rWindow)
    {
        rWindow.m_nPort = m_pServer->port();
        rWindow.m_aTerminate = [this](int nCode) { m_aExitCodes.push_back(nCode); };
        rWindow.OnSetActive();
    }
    /** Handles what the window's queue holds, calling rEach after every message (under the
        user-interface mutex); stops at the end of the queue or of the loop. */
    static void pumpAll(CMyPropertyPage2& rWindow, const std::function<void()>& rEach = {})
    {
        while (rWindow.PumpMessage(0))
        {
            SolarMutexGuard aGuard;
            if (rEach)
                rEach();
        }
    }
    static void* owner(CMyPropertyPage2& rWindow) { return static_cast<void*>(&rWindow); }
    /** Lets the check run to its end (it posts its notes and adds icon and balloon without
        waiting for the loop), then handles what it posted. */
    static TrayIconWindow* waitForIcon(CMyPropertyPage2& rWindow)
    {
        rWindow.JoinCheck();
        pumpAll(rWindow);
        SolarMutexGuard aGuard;
        return rWindow.GetTrayArea().GetIconWindow(owner(rWindow), 131);
    }
    static void click(Window& rArea, const Window& rIcon, sal_uInt16 nButton, sal_uInt16 nClicks)
    {
        const Point aAt(rIcon.GetPosPixel().X() + 8, rIcon.GetPosPixel().Y() + 8);
        rArea.DispatchMouseButtonDown(MouseEvent(aAt, nClicks, MOUSE_SIMPLECLICK, nButton));
        rArea.DispatchMouseButtonUp(MouseEvent(aAt, nClicks, MOUSE_SIMPLECLICK, nButton));
    }
    std::string png(const char* pName) const { return m_aDir.path() + "/" + pName + ".png"; }
};

TEST_F(UpdwatchWindows, MainWindowShowsTheDownloadAsItArrives)
{
    // Three blocks with pauses between them: one progress note each.
    setRegistry("Path=" + m_aDir.path() + "/install\nVersion=slow/5.0\n");
    publish("one\\ntwo\\nthree\\n");
    const auto nSize =
        sal_Int64(std::filesystem::file_size(m_aDir.path() + "/root/5.0\\codelist.txt.zip"));
    CMyPropertyPage2 aFrame(true, "127.0.0.1");
    UpdwatchMainWindow& rWindow = aFrame.GetWindow();
    EXPECT_EQ(rWindow.GetText().toUtf8(), "Kavrel Office 升级程序");
    EXPECT_FALSE(rWindow.IsVisible());
    EXPECT_FALSE(rWindow.IsEnabled());
    EXPECT_EQ(rWindow.FindChildById(1003), &rWindow.GetStatusText());
    EXPECT_EQ(rWindow.FindChildById(1000), &rWindow.GetCurrentProgress());
    EXPECT_EQ(rWindow.FindChildById(1001), &rWindow.GetUpdateList());
    EXPECT_EQ(rWindow.FindChildById(1002), &rWindow.GetTotalProgress());
    ASSERT_EQ(rWindow.GetLabels().size(), 3u);
    EXPECT_EQ(rWindow.GetLabels()[0]->GetText().toUtf8(), "更新列表");
    EXPECT_EQ(rWindow.GetLabels()[1]->GetText().toUtf8(), "当前进度");
    EXPECT_EQ(rWindow.GetLabels()[2]->GetText().toUtf8(), "总体进度");

    std::vector<std::string> aTexts{aFrame.StatusText()};
    std::vector<sal_Int64> aPositions;
    start(aFrame);
    // What the window shows, message by message, as the loop handles the check's notes.
    aFrame.JoinCheck();
    pumpAll(aFrame,
            [&]
            {
                const std::string aText = aFrame.StatusText();
                if (aText != aTexts.back())
                    aTexts.push_back(aText);
                const sal_Int64 nPos = aFrame.ProgressPos();
                if (nPos != 0 && (aPositions.empty() || nPos != aPositions.back()))
                    aPositions.push_back(nPos);
            });
    EXPECT_NE(aFrame.GetTrayArea().GetIconWindow(owner(aFrame), 131), nullptr);
    EXPECT_EQ(aTexts, (std::vector<std::string>{"正在获取更新列表...", "已连接.", "完成."}));
    EXPECT_EQ(aFrame.ProgressRange(), std::make_pair(sal_Int64(0), nSize));
    // One note per read: the three blocks, of which a reader starved by a loaded machine may
    // take two at once; at least one note comes before the end.
    ASSERT_GE(aPositions.size(), 2u) << "a note before the end";
    EXPECT_TRUE(std::is_sorted(aPositions.begin(), aPositions.end()));
    EXPECT_EQ(aPositions.back(), nSize);
    EXPECT_EQ(aFrame.GetWindow().GetTotalProgress().GetPosition(), 0) << "not driven";
    const HeaderBar& rColumns = rWindow.GetListColumns();
    ASSERT_EQ(rColumns.GetItemCount(), 3u);
    EXPECT_EQ(rColumns.GetItemText(rColumns.GetItemId(1)).toUtf8(), "大小(字节)");
    EXPECT_EQ(rColumns.GetItemSize(rColumns.GetItemId(2)), 75);
    EXPECT_EQ(rWindow.GetUpdateList().GetEntryCount(), 0u);

    // Looked at once: the template's controls lie inside it, apart, and the finished bar is full.
    SolarMutexGuard aGuard;
    rWindow.Show();
    updtest::expectSaneGeometry(rWindow);
    const ProgressBar& rBar = rWindow.GetCurrentProgress();
    const Point aBar = rBar.GetPosPixel();
    const std::string aAt = std::to_string(aBar.X() + 2) + ":" + std::to_string(aBar.Y() + 9) +
                            " " + std::to_string(aBar.X() + rBar.GetSizePixel().Width() - 3) + ":" +
                            std::to_string(aBar.Y() + 9);
    EXPECT_EQ(updtest::renderAndRead(rWindow, png("main"), aAt), "360 196 51,153,255 51,153,255");
    rWindow.Hide();
}

TEST_F(UpdwatchWindows, IconBalloonMenuAndTaskbarRestart)
{
    publish("one\\ntwo\\nthree\\n");
    CMyPropertyPage2 aFrame(true, "127.0.0.1");
    start(aFrame);
    TrayIconWindow* pIcon = waitForIcon(aFrame);
    ASSERT_NE(pIcon, nullptr);
    TrayArea& rArea = aFrame.GetTrayArea();
    SolarMutexGuard aGuard;
    EXPECT_EQ(pIcon->m_nIcon, 128);
    EXPECT_EQ(pIcon->GetQuickHelpText().toUtf8(), "") << "string 128 does not exist";
    TrayBalloonWindow* pBalloon = rArea.GetBalloon(owner(aFrame), 131);
    ASSERT_NE(pBalloon, nullptr);
    EXPECT_TRUE(pBalloon->IsVisible());
    EXPECT_EQ(pBalloon->GetTitle().GetText().toUtf8(), "发现新版本");
    EXPECT_EQ(pBalloon->GetMessage().GetText().toUtf8(), NEW_VERSION_TEXT);
    updtest::expectSaneGeometry(rArea.GetAreaWindow());
    updtest::expectSaneGeometry(*pBalloon);
    EXPECT_EQ(updtest::renderAndRead(rArea.GetAreaWindow(), png("area"), "12:12").substr(0, 6),
              "24 24 ");
    EXPECT_NE(updtest::renderAndRead(*pBalloon, png("balloon"), "1:1"), "not rendered");

    // The balloon stays for its 65535 ms on the toolkit's clock.
    Application::AdvanceTime(65534);
    EXPECT_TRUE(pBalloon->IsVisible());
    Application::AdvanceTime(1);
    EXPECT_FALSE(pBalloon->IsVisible());

    // The desktop's area comes back empty; the window puts its icon in again.
    rArea.Recreate();
    EXPECT_EQ(rArea.GetIconWindow(owner(aFrame), 131), nullptr);
    pumpAll(aFrame);
    pIcon = rArea.GetIconWindow(owner(aFrame), 131);
    ASSERT_NE(pIcon, nullptr);
    EXPECT_EQ(pIcon->m_nIcon, 128);

    // A middle click does nothing; a right click opens the menu, and "退出" ends the program.
    std::vector<std::string> aMenus;
    PopupMenu::SetScript(
        [&](PopupMenu& rMenu)
        {
            std::string aItems;
            for (sal_uInt16 i = 0; i < rMenu.GetItemCount(); ++i)
                aItems += (i ? "|" : "") +
                          (rMenu.GetItemType(i) == MENUITEM_SEPARATOR
                               ? std::string("-")
                               : std::to_string(rMenu.GetItemId(i)) + " " +
                                     rMenu.GetItemText(rMenu.GetItemId(i)).toUtf8().getStr());
            aMenus.push_back(aItems);
            return sal_uInt16(32772);
        });
    click(rArea.GetAreaWindow(), *pIcon, MOUSE_MIDDLE, 1);
    click(rArea.GetAreaWindow(), *pIcon, MOUSE_RIGHT, 1);
    pumpAll(aFrame);
    EXPECT_EQ(aMenus, std::vector<std::string>{"32771 开始更新|-|32772 退出"});
    EXPECT_TRUE(aFrame.IsTerminated());
    EXPECT_EQ(m_aExitCodes, std::vector<int>{0});
    EXPECT_EQ(rArea.GetIconWindow(owner(aFrame), 131), nullptr) << "the icon is removed";
    EXPECT_EQ(aFrame.m_nUpdaterPid, -1);
}

TEST_F(UpdwatchWindows, StartingTheUpdaterFromTheIcon)
{
    const struct
    {
        const char* pWhat;
        sal_uInt16 nClicks;
        size_t nMenus; // a double click sends the menu's first command without a menu
    } aCases[] = {{"left click, then 开始更新", 1, 1}, {"double click", 2, 0}};
    for (const auto& rCase : aCases)
    {
        publish("one\\ntwo\\nthree\\n");
        ::unlink((m_aDir.path() + "/updater.txt").c_str());
        m_aExitCodes.clear();
        size_t nMenus = 0;
        PopupMenu::SetScript(
            [&](PopupMenu&)
            {
                ++nMenus;
                return sal_uInt16(32771);
            });
        CMyPropertyPage2 aFrame(true, "127.0.0.1");
        start(aFrame);
        TrayIconWindow* pIcon = waitForIcon(aFrame);
        ASSERT_NE(pIcon, nullptr) << rCase.pWhat;
        {
            SolarMutexGuard aGuard;
            click(aFrame.GetTrayArea().GetAreaWindow(), *pIcon, MOUSE_LEFT, rCase.nClicks);
        }
        pumpAll(aFrame);
        EXPECT_TRUE(aFrame.IsTerminated()) << rCase.pWhat;
        EXPECT_EQ(nMenus, rCase.nMenus) << rCase.pWhat;
        EXPECT_EQ(m_aExitCodes, std::vector<int>{0}) << rCase.pWhat;
        ASSERT_GT(aFrame.m_nUpdaterPid, 0) << rCase.pWhat << ": kvrupdate did not start";
        int nStatus = 0;
        ASSERT_EQ(::waitpid(aFrame.m_nUpdaterPid, &nStatus, 0), aFrame.m_nUpdaterPid);
        EXPECT_EQ(updtest::readFile(m_aDir.path() + "/updater.txt"),
                  m_aDir.path() + "/bin/kvrupdate\n0\n")
            << rCase.pWhat;
    }
}
} // namespace
