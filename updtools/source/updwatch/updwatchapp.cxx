// The update checker application: its private download folder, the suite's limits, and the window
// that runs the check.
#include "updwatchapp.hxx"

#include <guikit/svapp.hxx>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <limits>

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr const char INSTANCE_LOCK_NAME[] = "MR4V_AUTOUPDATE_CHECKER_MUTEX";

std::string trimmed(const std::string& rText)
{
    std::size_t nStart = rText.find_first_not_of(' ');
    if (nStart == std::string::npos)
        return std::string();
    return rText.substr(nStart, rText.find_last_not_of(' ') - nStart + 1);
}

// A folder only its owner may use: created 0700, refused when it is somebody else's or a link.
bool ensurePrivateFolder(const std::string& rPath)
{
    if (::mkdir(rPath.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat aStat;
    return ::lstat(rPath.c_str(), &aStat) == 0 && S_ISDIR(aStat.st_mode) &&
           aStat.st_uid == ::geteuid() && (aStat.st_mode & 077) == 0;
}

// A limit from the suite's key: a whole number from 1 to nMax, else (absent or not such a
// number) the default.
sal_Int64 readLimit(const CSysRegInfo& rReg, const char* pName, sal_Int64 nMax, sal_Int64 nDefault)
{
    std::string aValue;
    if (!rReg.GetRegValue(pName, aValue))
        return nDefault;
    aValue = trimmed(aValue);
    if (aValue.empty() || aValue.size() > 18 ||
        aValue.find_first_not_of("0123456789") != std::string::npos)
        return nDefault;
    const sal_Int64 nValue = std::strtoll(aValue.c_str(), nullptr, 10);
    return nValue >= 1 && nValue <= nMax ? nValue : nDefault;
}

std::string ownProgramPath()
{
    char aPath[4096];
    ssize_t n = ::readlink("/proc/self/exe", aPath, sizeof aPath - 1);
    return n > 0 ? std::string(aPath, std::size_t(n)) : std::string();
}
} // namespace

std::string UpdateBaseFolder()
{
    const char* pCache = std::getenv("XDG_CACHE_HOME");
    std::string aBase;
    if (pCache && *pCache == '/')
        aBase = pCache;
    else if (const char* pHome = std::getenv("HOME"); pHome && *pHome == '/')
        aBase = std::string(pHome) + "/.cache";
    else
        return std::string();
    CreateParentFolders(aBase + "/x");
    ::mkdir(aBase.c_str(), 0700);
    aBase += "/quor-update";
    return ensurePrivateFolder(aBase) ? aBase : std::string();
}

CMyPropertyPage2::CMyPropertyPage2(bool bHostOverrideSet, const std::string& rHostOverride)
    : m_aTerminate([](int nCode) { ::_exit(nCode); }), m_bHostOverrideSet(bHostOverrideSet),
      m_aHostOverride(rHostOverride),
      m_pTrayArea(std::make_unique<TrayArea>(
          [this](void*, sal_uInt32 nMessage, sal_uIntPtr nWParam, sal_IntPtr nLParam)
          { PostMessage(nMessage, nWParam, nLParam); })),
      m_aTray(131, *this)
{
    m_aNotifyArea = [this](NotifyOperation eOperation, const NotifyIconData& rData)
    { return m_pTrayArea->NotifyIcon(eOperation, rData); };
    SolarMutexGuard aGuard;
    m_pWindow = std::make_unique<UpdwatchMainWindow>();
}

CMyPropertyPage2::~CMyPropertyPage2()
{
    JoinCheck();
    SolarMutexGuard aGuard;
    m_pWindow.reset();
}

void CMyPropertyPage2::JoinCheck()
{
    if (m_aCheck.joinable())
        m_aCheck.join();
}

void CMyPropertyPage2::OnSetActive()
{
    m_aTray.SetNotifyWindow(this, TRAY_CALLBACK_MESSAGE);
    {
        SolarMutexGuard aGuard;
        HeaderBar& rColumns = m_pWindow->GetListColumns();
        const char* aTitles[] = {"文件名", "大小(字节)", "状态"};
        const long aWidths[] = {160, 80, 75};
        for (sal_uInt16 i = 0; i < 3; ++i)
            rColumns.InsertItem(i + 1, rtl::OUString::fromUtf8(aTitles[i]), aWidths[i], HIB_LEFT);
    }
    const std::string aBase = UpdateBaseFolder();
    m_aSettings.aTempFolder = aBase.empty() ? std::string() : aBase + "/kvrupdate";
    m_aSettings.aUpdateHost = m_bHostOverrideSet ? m_aHostOverride : DEFAULT_UPDATE_HOST;
    m_aSettings.nPort = m_nPort;
    CSysRegInfo aReg;
    std::string aPath;
    if (!aReg.GetRegValue("Path", aPath))
    {
        PostMessage(WM_QUIT, 0, 0);
        return;
    }
    m_aSettings.aInstallFolder = aPath;
    m_aSettings.nDownloadDeadlineMs =
        sal_uInt32(readLimit(aReg, DOWNLOAD_TIME_LIMIT_NAME, MAX_DOWNLOAD_TIME_LIMIT_S,
                             HTTPSock::DEFAULT_TRANSFER_DEADLINE_MS / 1000) *
                   1000);
    m_aSettings.nDownloadSizeLimit =
        readLimit(aReg, DOWNLOAD_SIZE_LIMIT_NAME, std::numeric_limits<sal_Int64>::max(),
                  HTTPSock::DEFAULT_MAX_BODY_SIZE);
    // A missing version is no version (the check then reports the list as not found).
    std::string aVersion;
    m_aSettings.aVersion = aReg.GetRegValue("Version", aVersion) ? aVersion : std::string();
    m_aCheck = std::thread(
        [this]
        {
            UpdateCheckOutcome eOutcome = UpdateCheckOutcome::NoUpdate;
            UpdateCheckThread(m_aSettings, m_aSock, *this, &eOutcome);
            // Without a list there is neither icon nor window: nothing is left to wait for.
            if (eOutcome == UpdateCheckOutcome::ListNotFound)
                FinishAndExit();
        });
}

void CMyPropertyPage2::PostMessage(sal_uInt32 nMessage, sal_uIntPtr nWParam, sal_IntPtr nLParam)
{
    {
        std::lock_guard aGuard(m_aMutex);
        m_aQueue.push_back({nMessage, nWParam, nLParam, std::string()});
    }
    m_aPosted.notify_one();
}

void CMyPropertyPage2::RunMessageLoop()
{
    while (PumpMessage(-1))
    {
    }
}

bool CMyPropertyPage2::PumpMessage(int nWaitMs)
{
    Message aMessage;
    {
        std::unique_lock aGuard(m_aMutex);
        auto bReady = [this] { return !m_aQueue.empty() || m_bTerminated; };
        if (nWaitMs < 0)
            m_aPosted.wait(aGuard, bReady);
        else if (!m_aPosted.wait_for(aGuard, std::chrono::milliseconds(nWaitMs), bReady))
            return false;
        // Nothing runs once the process has been ended.
        if (m_bTerminated)
        {
            m_bLoopEnded = true;
            m_aHandled.notify_all();
            return false;
        }
        aMessage = m_aQueue.front();
        m_aQueue.pop_front();
    }
    if (aMessage.nMessage == WM_QUIT)
    {
        endLoop();
        return false;
    }
    if (aMessage.nMessage == WM_SETTEXT)
    {
        {
            SolarMutexGuard aGuard;
            m_pWindow->GetStatusText().SetText(rtl::OUString::fromUtf8(aMessage.aText));
        }
        std::lock_guard aGuard(m_aMutex);
        ++m_nHandledSeq;
        m_aHandled.notify_all();
        return true;
    }
    Dispatch(aMessage.nMessage, aMessage.nWParam, aMessage.nLParam);
    return true;
}

void CMyPropertyPage2::endLoop()
{
    std::lock_guard aGuard(m_aMutex);
    m_bLoopEnded = true;
    m_aHandled.notify_all();
}

void CMyPropertyPage2::Dispatch(sal_uInt32 nMessage, sal_uIntPtr nWParam, sal_IntPtr nLParam)
{
    if (m_aTray.HandleMessage(this, nMessage, nWParam, nLParam))
        return;
    if (nMessage == WM_DOWNLOAD_STATUS)
        OnDownloadStatus(nWParam, nLParam);
    else if (nMessage == WM_COMMAND && nWParam == ID_START_UPDATER)
        StartUpdater();
    else if (nMessage == WM_COMMAND && nWParam == ID_FINISH)
        FinishAndExit();
}

void CMyPropertyPage2::OnDownloadStatus(sal_uIntPtr nWParam, sal_IntPtr nLParam)
{
    SolarMutexGuard aGuard;
    FixedText& rStatus = m_pWindow->GetStatusText();
    ProgressBar& rProgress = m_pWindow->GetCurrentProgress();
    switch (nWParam)
    {
    case DownloadStatus_CONNECTED:
        rStatus.SetText(rtl::OUString::fromUtf8("已连接."));
        break;
    case DownloadStatus_HEADER:
        rProgress.SetRange(0, nLParam);
        break;
    case DownloadStatus_PROGRESS:
        rProgress.SetPosition(nLParam);
        break;
    case DownloadStatus_COMPLETE:
        rStatus.SetText(rtl::OUString::fromUtf8("完成."));
        break;
    case DownloadStatus_FAILED:
        rStatus.SetText(rtl::OUString::fromUtf8("失败."));
        break;
    default:
        break;
    }
}

void CMyPropertyPage2::StartUpdater()
{
    // By name on PATH, with an argument vector and no shell; its result is not looked at.
    char aName[] = "kvrupdate";
    char* aArgs[] = {aName, nullptr};
    pid_t nPid = -1;
    if (::posix_spawnp(&nPid, UPDATER_PROGRAM, nullptr, nullptr, aArgs, environ) == 0)
        m_nUpdaterPid = nPid;
    FinishAndExit();
}

void CMyPropertyPage2::PostStatus(sal_uInt32 nWParam, sal_Int64 nLParam)
{
    PostMessage(WM_DOWNLOAD_STATUS, nWParam, sal_IntPtr(nLParam));
}

void CMyPropertyPage2::SetDlgItemText(int nId, const std::string& rText)
{
    if (nId != IDC_STATUS_TEXT)
        return;
    // Sent as the system sends it to another thread's window: through the queue, so the text
    // lands after the status notes posted before it, and waited for until the loop handled it.
    std::unique_lock aGuard(m_aMutex);
    const sal_uInt64 nSeq = ++m_nSentSeq;
    m_aQueue.push_back({WM_SETTEXT, 0, 0, rText});
    m_aPosted.notify_all();
    m_aHandled.wait(aGuard, [&] { return m_nHandledSeq >= nSeq || m_bLoopEnded; });
}

void CMyPropertyPage2::SetIconById(int nIconId)
{
    m_aTray.SetIconById(nIconId);
}

void CMyPropertyPage2::ShowBalloon(int nTextId, const std::string& rTitle, sal_uInt32 nTimeoutMs,
                                   sal_uInt32 nFlags)
{
    m_aTray.ShowBalloon(nTextId, rTitle, nTimeoutMs, nFlags);
}

void CMyPropertyPage2::FinishAndExit()
{
    m_aTray.SetIconById(0);
    {
        SolarMutexGuard aGuard;
        m_pWindow->EndDialog(0);
        m_pWindow->Hide();
    }
    PostMessage(WM_QUIT, 0, 0);
    m_aTerminate(0);
    {
        std::lock_guard aGuard(m_aMutex);
        m_bTerminated = true;
        m_bLoopEnded = true;
    }
    m_aPosted.notify_all();
    m_aHandled.notify_all();
}

std::string CMyPropertyPage2::StatusText() const
{
    SolarMutexGuard aGuard;
    return std::string(m_pWindow->GetStatusText().GetText().toUtf8().getStr());
}

std::pair<sal_Int64, sal_Int64> CMyPropertyPage2::ProgressRange() const
{
    SolarMutexGuard aGuard;
    const ProgressBar& rProgress = m_pWindow->GetCurrentProgress();
    return {rProgress.GetRangeMin(), rProgress.GetRangeMax()};
}

sal_Int64 CMyPropertyPage2::ProgressPos() const
{
    SolarMutexGuard aGuard;
    return m_pWindow->GetCurrentProgress().GetPosition();
}

std::vector<CMyPropertyPage2::Column> CMyPropertyPage2::Columns() const
{
    SolarMutexGuard aGuard;
    const HeaderBar& rColumns = m_pWindow->GetListColumns();
    std::vector<Column> aColumns;
    for (sal_uInt16 i = 0; i < rColumns.GetItemCount(); ++i)
    {
        const sal_uInt16 nId = rColumns.GetItemId(i);
        aColumns.push_back({std::string(rColumns.GetItemText(nId).toUtf8().getStr()),
                            int(rColumns.GetItemSize(nId))});
    }
    return aColumns;
}

bool CMyPropertyPage2::NotifyIcon(NotifyOperation eOperation, const NotifyIconData& rData)
{
    return m_aNotifyArea(eOperation, rData);
}

void CMyPropertyPage2::TrackPopupMenu(void*, const std::vector<sal_uInt32>& rItems)
{
    // The menu posts the chosen command to its owner, as the system's menu does.
    if (sal_uInt32 nCommand = m_pTrayArea->TrackPopupMenu(rItems))
        PostMessage(WM_COMMAND, nCommand, 0);
}

void CMyPropertyPage2::PostMessage(void*, sal_uInt32 nMessage, sal_uIntPtr nWParam,
                                   sal_IntPtr nLParam)
{
    PostMessage(nMessage, nWParam, nLParam);
}

void CMyPropertyPage2::SendMessage(void*, sal_uInt32 nMessage, sal_uIntPtr nWParam,
                                   sal_IntPtr nLParam)
{
    Dispatch(nMessage, nWParam, nLParam);
}

bool UpdwatchApp::IsFirstInstance()
{
    const char* pRuntime = std::getenv("XDG_RUNTIME_DIR");
    std::string aFolder;
    if (pRuntime && *pRuntime == '/')
        aFolder = pRuntime;
    else
    {
        aFolder = "/tmp/quor-" + std::to_string(::geteuid());
        if (!ensurePrivateFolder(aFolder))
            return false;
    }
    const std::string aLock = aFolder + "/" + INSTANCE_LOCK_NAME;
    // The descriptor stays open, and the lock held, until the process ends.
    int nFd = ::open(aLock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (nFd < 0)
        return false;
    if (::flock(nFd, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(nFd);
        return false;
    }
    return true;
}

void UpdwatchApp::ReadUpdateHost()
{
    CSysRegInfo aReg;
    std::string aFolder;
    aReg.GetRegValue("Path", aFolder);
    std::ifstream aFile(aFolder + "/standalone.ini");
    std::string aLine;
    while (aFile && std::getline(aFile, aLine))
    {
        if (!aLine.empty() && aLine.back() == '\r')
            aLine.pop_back();
        if (aLine.find("UPDATEHOST") == std::string::npos)
            continue;
        std::size_t nEq = aLine.find('=');
        if (nEq == std::string::npos)
            return;
        std::string aValue = aLine.substr(nEq + 1);
        std::size_t nRemark = aValue.find("//");
        if (nRemark != std::string::npos)
            aValue.erase(nRemark);
        aValue = trimmed(aValue);
        if (aValue.size() > 1)
        {
            m_aHostOverride = aValue;
            m_bHostOverrideSet = true;
        }
        return;
    }
}

bool UpdwatchApp::InitInstance()
{
    if (!IsFirstInstance())
        return false;
    const std::string aBase = UpdateBaseFolder();
    const std::string aSelf = ownProgramPath();
    ReadUpdateHost();
    // The updater, started under this program's name, leaves a copy of itself for the next
    // update; it goes to the private folder and is never started from there.
    if (!aBase.empty() &&
        aSelf.substr(aSelf.rfind('/') + 1).find(UPDATER_PROGRAM) != std::string::npos)
    {
        std::ifstream aIn(aSelf, std::ios::binary);
        std::ofstream aOut(aBase + "/kvrupdate_tmp", std::ios::binary | std::ios::trunc);
        aOut << aIn.rdbuf();
    }
    CMyPropertyPage2 aWindow(m_bHostOverrideSet, m_aHostOverride);
    aWindow.OnSetActive();
    aWindow.RunMessageLoop();
    return false;
}
