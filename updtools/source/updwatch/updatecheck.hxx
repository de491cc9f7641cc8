// The update check's settings, what it needs of the main window, and the thread that runs it.
#pragma once

#include "httpsock.hxx"

#include <sal/types.h>

#include <string>

/** The settings the check runs with, filled by the main window before the thread starts. */
struct UpdateCheckSettings
{
    std::string aInstallFolder; // holds the installed "codelist.txt"
    std::string aVersion;       // names the server folder of the code list
    std::string aTempFolder;    // download and unpack target
    std::string aUpdateHost;
    sal_uInt16 nPort = 80;
    sal_uInt32 nDownloadDeadlineMs = HTTPSock::DEFAULT_TRANSFER_DEADLINE_MS;
    sal_Int64 nDownloadSizeLimit = HTTPSock::DEFAULT_MAX_BODY_SIZE;
};

constexpr int IDI_UPDATE = 128;
constexpr int IDS_NEW_VERSION = 104;
constexpr sal_uInt32 BALLOON_TIMEOUT = 65535;
constexpr sal_uInt32 BALLOON_FLAGS = 16; // no sound, no icon
constexpr int IDC_STATUS_TEXT = 1003;
inline constexpr const char LIST_NOT_FOUND_TEXT[] = "找不到更新列表。";
inline constexpr const char NEW_VERSION_TITLE[] = "发现新版本";
inline constexpr const char NEW_VERSION_TEXT[] =
    "\r\n检测到Kavrel Office 已有新版本.\r\n单击右下的小箭头开始在线更新.\r\n";

/** What the check needs of the main window. */
class UpdateCheckWindow : public DownloadStatusReceiver
{
public:
    virtual void SetDlgItemText(int nId, const std::string& rText) = 0;
    virtual void SetIconById(int nIconId) = 0;
    virtual void ShowBalloon(int nTextId, const std::string& rTitle, sal_uInt32 nTimeoutMs,
                             sal_uInt32 nFlags) = 0;
    virtual void FinishAndExit() = 0;

protected:
    ~UpdateCheckWindow() = default;
};

enum class UpdateCheckOutcome
{
    NoUpdate,
    UpdateOffered,
    ListNotFound
};

/** Downloads the server's code list archive and unpacks it into the temp folder. */
bool FetchCodeList(const UpdateCheckSettings& rSettings, HTTPSock& rSock);
/** True when the installed and the downloaded code list differ by digest; throws
    CFileException when one of them cannot be read. */
bool CheckUpdateList(const UpdateCheckSettings& rSettings);

/** The check as the worker thread runs it: fetch, compare, then offer the update, tell that the
    list was not found, or finish. An unreadable code list counts as a list not found. */
UpdateCheckOutcome RunUpdateCheck(const UpdateCheckSettings& rSettings, HTTPSock& rSock,
                                  UpdateCheckWindow& rWindow);

/** Thread procedure: runs the check at the lowest priority; returns 0. */
sal_uInt32 UpdateCheckThread(const UpdateCheckSettings& rSettings, HTTPSock& rSock,
                             UpdateCheckWindow& rWindow, UpdateCheckOutcome* pOutcome = nullptr);
