// The tray icon of the update checker and what it needs of the desktop's notification area.
#pragma once

#include <sal/types.h>

#include <string>
#include <vector>

constexpr sal_uInt32 WM_USER = 1024;
constexpr sal_uInt32 WM_NULL = 0;
constexpr sal_uInt32 WM_COMMAND = 273;
constexpr sal_uInt32 WM_LBUTTONUP = 514;
constexpr sal_uInt32 WM_LBUTTONDBLCLK = 515;
constexpr sal_uInt32 WM_RBUTTONUP = 517;

/** The notification record of one icon (the shell's NOTIFYICONDATA fields the icon uses). */
struct NotifyIconData
{
    static constexpr sal_uInt32 NIF_MESSAGE = 1, NIF_ICON = 2, NIF_TIP = 4, NIF_INFO = 16;

    sal_uInt32 nSize = 488;
    void* pWindow = nullptr; // the notification window
    sal_uInt32 nId = 0;
    sal_uInt32 nFlags = 0;
    sal_uInt32 nCallbackMessage = 0;
    int nIcon = 0;     // icon resource; 0 for none
    std::string aTip;  // at most 127 bytes
    std::string aInfo; // balloon text, at most 255 bytes
    sal_uInt32 nTimeout = 0;
    std::string aInfoTitle; // at most 63 bytes
    sal_uInt32 nInfoFlags = 0;
};

enum class NotifyOperation
{
    Add,
    Modify,
    Delete
};

/** The desktop's notification area and what the icon needs of the window system. A desktop
    without a notification area (a headless session) is one whose calls fail. */
class NotifyShell
{
public:
    virtual bool NotifyIcon(NotifyOperation eOperation, const NotifyIconData& rData) = 0;
    /** Shows a popup menu at the pointer, owned by pWindow; the chosen command is posted to it. */
    virtual void TrackPopupMenu(void* pWindow, const std::vector<sal_uInt32>& rItems) = 0;
    virtual void PostMessage(void* pWindow, sal_uInt32 nMessage, sal_uIntPtr nWParam,
                             sal_IntPtr nLParam) = 0;
    virtual void SendMessage(void* pWindow, sal_uInt32 nMessage, sal_uIntPtr nWParam,
                             sal_IntPtr nLParam) = 0;

protected:
    ~NotifyShell() = default;
};

/** The program's string, icon and menu resources. */
struct TrayResources
{
    static std::string LoadString(int nId, bool* pFound = nullptr);
    static bool HasIcon(int nId);
    /** Command ids of the first popup of menu nId (0 stands for a separator); empty when none. */
    static std::vector<sal_uInt32> LoadMenuPopup(int nId);
    /** The text of a menu command; empty when the program has no such command. */
    static std::string LoadMenuItemText(sal_uInt32 nCommand);
};

/** One notification-area icon with balloon and menu. */
class CTrayIcon
{
public:
    CTrayIcon(sal_uInt32 nId, NotifyShell& rShell);
    virtual ~CTrayIcon();

    void SetNotifyWindow(void* pWindow, sal_uInt32 nMessage);
    bool SetIconById(int nId);
    bool UpdateIcon(int nIcon, const std::string* pTip);
    bool ShowBalloon(int nTextId, const std::string& rTitle, sal_uInt32 nTimeout,
                     sal_uInt32 nFlags);
    bool ShowBalloon(const std::string& rText, const std::string& rTitle, sal_uInt32 nTimeout,
                     sal_uInt32 nFlags);
    virtual sal_IntPtr OnNotify(sal_uIntPtr nWParam, sal_IntPtr nLParam);
    virtual sal_IntPtr OnTaskbarCreated(sal_uIntPtr nWParam, sal_IntPtr nLParam);
    /** What the window hook does with a message of the hooked window; true when it was ours. */
    bool HandleMessage(void* pWindow, sal_uInt32 nMessage, sal_uIntPtr nWParam, sal_IntPtr nLParam);

    const NotifyIconData& Data() const { return m_aData; }
    static sal_uInt32 TaskbarCreatedMessage();

private:
    NotifyShell& m_rShell;
    NotifyIconData m_aData;
};
