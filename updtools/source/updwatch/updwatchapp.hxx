// The update checker application and the main window's frame of commands and the check.
#pragma once

#include "mainwindow.hxx"
#include "sysreginfo.hxx"
#include "trayarea.hxx"
#include "trayicon.hxx"
#include "updatecheck.hxx"

#include <sal/types.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

constexpr sal_uInt32 WM_QUIT = 18;
constexpr sal_uInt32 WM_SETTEXT = 12;
constexpr sal_uInt32 ID_START_UPDATER = 32771;
constexpr sal_uInt32 ID_FINISH = 32772;
constexpr sal_uInt32 TRAY_CALLBACK_MESSAGE = WM_USER;
inline constexpr const char DEFAULT_UPDATE_HOST[] = "update.tulmaro-office.org";
inline constexpr const char UPDATER_PROGRAM[] = "kvrupdate";
/** Values of the suite's key that bound the code list's download: the whole transfer's time in
    seconds (at most a day) and the body's size in bytes. */
inline constexpr const char DOWNLOAD_TIME_LIMIT_NAME[] = "DownloadTimeLimit";
inline constexpr const char DOWNLOAD_SIZE_LIMIT_NAME[] = "DownloadSizeLimit";
constexpr sal_Int64 MAX_DOWNLOAD_TIME_LIMIT_S = 86400;

/** The folder the checker downloads into: private to the user, not a shared temp folder that
    another user could plant files in (${XDG_CACHE_HOME:-$HOME/.cache}/quor-update). */
std::string UpdateBaseFolder();

/** The main window's frame: its toolkit window (never shown), its commands, and the check's
    receiver. Posted messages run on the thread that turns RunMessageLoop or PumpMessage. */
class CMyPropertyPage2 : public UpdateCheckWindow, private NotifyShell
{
public:
    struct Column
    {
        std::string aTitle;
        int nWidth;
    };

    CMyPropertyPage2(bool bHostOverrideSet, const std::string& rHostOverride);
    ~CMyPropertyPage2();

    /** Prepares the window and starts the check; posts a quit when the suite's path is unknown. */
    void OnSetActive();
    void PostMessage(sal_uInt32 nMessage, sal_uIntPtr nWParam, sal_IntPtr nLParam);
    /** Handles posted messages until a quit message arrives or the process was ended. */
    void RunMessageLoop();
    /** Handles one posted message, waiting up to nWaitMs for it (negative: without limit);
        false when none came or the loop has ended. */
    bool PumpMessage(int nWaitMs);
    /** Whether FinishAndExit ended the process (only a test's m_aTerminate returns). */
    bool IsTerminated() const { return m_bTerminated; }
    void OnDownloadStatus(sal_uIntPtr nWParam, sal_IntPtr nLParam);
    void StartUpdater();

    // UpdateCheckWindow
    void PostStatus(sal_uInt32 nWParam, sal_Int64 nLParam) override;
    void SetDlgItemText(int nId, const std::string& rText) override;
    void SetIconById(int nIconId) override;
    void ShowBalloon(int nTextId, const std::string& rTitle, sal_uInt32 nTimeoutMs,
                     sal_uInt32 nFlags) override;
    void FinishAndExit() override;

    std::string StatusText() const;
    UpdwatchMainWindow& GetWindow() const { return *m_pWindow; }
    /** The notification area the icon goes to unless m_aNotifyArea says otherwise. */
    TrayArea& GetTrayArea() const { return *m_pTrayArea; }
    std::pair<sal_Int64, sal_Int64> ProgressRange() const;
    sal_Int64 ProgressPos() const;
    std::vector<Column> Columns() const;
    const UpdateCheckSettings& Settings() const { return m_aSettings; }
    CTrayIcon& TrayIcon() { return m_aTray; }
    /** Waits for the check thread to end. */
    void JoinCheck();

    /** Ends the process (exit code 0 by default); tests watch it instead. */
    std::function<void(int)> m_aTerminate;
    /** The desktop's notification area; the default is the toolkit's (GetTrayArea). */
    std::function<bool(NotifyOperation, const NotifyIconData&)> m_aNotifyArea;
    /** Port of the update server (80). */
    sal_uInt16 m_nPort = 80;
    /** Process id of the started updater, or -1. */
    int m_nUpdaterPid = -1;

private:
    // NotifyShell, the icon's way back to this window
    bool NotifyIcon(NotifyOperation eOperation, const NotifyIconData& rData) override;
    void TrackPopupMenu(void* pWindow, const std::vector<sal_uInt32>& rItems) override;
    void PostMessage(void* pWindow, sal_uInt32 nMessage, sal_uIntPtr nWParam,
                     sal_IntPtr nLParam) override;
    void SendMessage(void* pWindow, sal_uInt32 nMessage, sal_uIntPtr nWParam,
                     sal_IntPtr nLParam) override;
    void Dispatch(sal_uInt32 nMessage, sal_uIntPtr nWParam, sal_IntPtr nLParam);
    void endLoop();

    struct Message
    {
        sal_uInt32 nMessage;
        sal_uIntPtr nWParam;
        sal_IntPtr nLParam;
        std::string aText;
    };

    bool m_bHostOverrideSet;
    std::string m_aHostOverride;
    UpdateCheckSettings m_aSettings;
    HTTPSock m_aSock;
    std::unique_ptr<UpdwatchMainWindow> m_pWindow;
    std::unique_ptr<TrayArea> m_pTrayArea;
    CTrayIcon m_aTray;
    std::thread m_aCheck;
    std::atomic<bool> m_bTerminated = false;

    std::mutex m_aMutex;
    std::condition_variable m_aPosted;
    std::condition_variable m_aHandled; // a sent message was handled, or the loop ended
    std::deque<Message> m_aQueue;
    sal_uInt64 m_nSentSeq = 0, m_nHandledSeq = 0;
    bool m_bLoopEnded = false;
};

/** The update checker's application object. */
class UpdwatchApp
{
public:
    /** Runs the program; false always (the program ends when it returns). */
    bool InitInstance();
    /** Takes the single-instance lock "MR4V_AUTOUPDATE_CHECKER_MUTEX" (held until the process
        ends); false when another instance holds it. */
    bool IsFirstInstance();
    /** Takes the update host from the first "UPDATEHOST" line of standalone.ini in the suite's
        folder. */
    void ReadUpdateHost();

    bool m_bHostOverrideSet = false;
    std::string m_aHostOverride;
};
