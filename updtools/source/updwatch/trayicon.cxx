// The update checker's tray icon: its resources, tooltip, balloon and menu through the notification
// shell.
#include "trayicon.hxx"

#include "updatecheck.hxx"

namespace
{
constexpr sal_uInt32 ID_START_UPDATE = 32771;
constexpr sal_uInt32 ID_EXIT = 32772;
constexpr int IDR_TRAY_MENU = 131;

// Cut to at most nMax bytes without splitting a UTF-8 sequence (the double-byte rule of the
// Windows code pages, in this system's encoding).
std::string cut(const std::string& rText, std::size_t nMax)
{
    if (rText.size() <= nMax)
        return rText;
    std::size_t n = nMax;
    while (n > 0 && (static_cast<unsigned char>(rText[n]) & 0xC0) == 0x80)
        --n;
    return rText.substr(0, n);
}
} // namespace

std::string TrayResources::LoadString(int nId, bool* pFound)
{
    if (pFound)
        *pFound = nId == IDS_NEW_VERSION;
    return nId == IDS_NEW_VERSION ? std::string(NEW_VERSION_TEXT) : std::string();
}

bool TrayResources::HasIcon(int nId)
{
    return nId == IDI_UPDATE;
}

std::vector<sal_uInt32> TrayResources::LoadMenuPopup(int nId)
{
    if (nId != IDR_TRAY_MENU)
        return {};
    return {ID_START_UPDATE, 0, ID_EXIT};
}

std::string TrayResources::LoadMenuItemText(sal_uInt32 nCommand)
{
    switch (nCommand)
    {
    case ID_START_UPDATE:
        return "开始更新";
    case ID_EXIT:
        return "退出";
    default:
        return std::string();
    }
}

sal_uInt32 CTrayIcon::TaskbarCreatedMessage()
{
    // The number Windows registers for "TaskbarCreated"; the shell stand-in sends it when the
    // notification area comes back.
    return 0xC000 + 0x51;
}

CTrayIcon::CTrayIcon(sal_uInt32 nId, NotifyShell& rShell) : m_rShell(rShell)
{
    m_aData.nId = nId;
    m_aData.aTip = cut(TrayResources::LoadString(int(nId)), 127);
}

CTrayIcon::~CTrayIcon()
{
    UpdateIcon(0, nullptr);
}

void CTrayIcon::SetNotifyWindow(void* pWindow, sal_uInt32 nMessage)
{
    if (!pWindow || (nMessage != 0 && nMessage < WM_USER))
        return;
    m_aData.pWindow = pWindow;
    m_aData.nCallbackMessage = nMessage;
}

bool CTrayIcon::SetIconById(int nId)
{
    if (nId == 0)
        return UpdateIcon(0, nullptr);
    const std::string aTip = TrayResources::LoadString(nId);
    return UpdateIcon(TrayResources::HasIcon(nId) ? nId : 0, &aTip);
}

bool CTrayIcon::UpdateIcon(int nIcon, const std::string* pTip)
{
    m_aData.nFlags = 0;
    NotifyOperation eOperation = NotifyOperation::Delete;
    if (nIcon != 0)
    {
        int nOld = m_aData.nIcon;
        m_aData.nIcon = nIcon;
        m_aData.nFlags = NotifyIconData::NIF_ICON;
        eOperation = nOld != 0 ? NotifyOperation::Modify : NotifyOperation::Add;
    }
    else if (m_aData.nIcon == 0)
        return true;
    if (pTip)
        m_aData.aTip = cut(*pTip, 127);
    if (!m_aData.aTip.empty())
        m_aData.nFlags |= NotifyIconData::NIF_TIP;
    if (m_aData.nCallbackMessage != 0 && m_aData.pWindow)
        m_aData.nFlags |= NotifyIconData::NIF_MESSAGE;
    bool bOk = m_rShell.NotifyIcon(eOperation, m_aData);
    if (eOperation == NotifyOperation::Delete || !bOk)
        m_aData.nIcon = 0;
    return bOk;
}

bool CTrayIcon::ShowBalloon(int nTextId, const std::string& rTitle, sal_uInt32 nTimeout,
                            sal_uInt32 nFlags)
{
    bool bFound = false;
    const std::string aText = TrayResources::LoadString(nTextId, &bFound);
    return bFound && ShowBalloon(aText, rTitle, nTimeout, nFlags);
}

bool CTrayIcon::ShowBalloon(const std::string& rText, const std::string& rTitle,
                            sal_uInt32 nTimeout, sal_uInt32 nFlags)
{
    m_aData.nSize = 488;
    m_aData.nFlags = NotifyIconData::NIF_INFO;
    m_aData.nTimeout = nTimeout;
    m_aData.nInfoFlags = nFlags;
    m_aData.aInfo = cut(rText, 255);
    m_aData.aInfoTitle = cut(rTitle, 63);
    return m_rShell.NotifyIcon(NotifyOperation::Modify, m_aData);
}

sal_IntPtr CTrayIcon::OnNotify(sal_uIntPtr nWParam, sal_IntPtr nLParam)
{
    if (nWParam != m_aData.nId)
        return 0;
    if (nLParam != WM_LBUTTONUP && nLParam != WM_LBUTTONDBLCLK && nLParam != WM_RBUTTONUP)
        return 0;
    const std::vector<sal_uInt32> aItems = TrayResources::LoadMenuPopup(int(m_aData.nId));
    if (aItems.empty())
        return 0;
    if (nLParam == WM_LBUTTONDBLCLK)
        m_rShell.SendMessage(m_aData.pWindow, WM_COMMAND, aItems.front(), 0);
    else
    {
        m_rShell.TrackPopupMenu(m_aData.pWindow, aItems);
        m_rShell.PostMessage(m_aData.pWindow, WM_NULL, 0, 0);
    }
    return 1;
}

sal_IntPtr CTrayIcon::OnTaskbarCreated(sal_uIntPtr, sal_IntPtr)
{
    if (m_aData.nIcon != 0)
    {
        int nIcon = m_aData.nIcon;
        m_aData.nIcon = 0;
        UpdateIcon(nIcon, nullptr);
    }
    return 0;
}

bool CTrayIcon::HandleMessage(void* pWindow, sal_uInt32 nMessage, sal_uIntPtr nWParam,
                              sal_IntPtr nLParam)
{
    if (nMessage == m_aData.nCallbackMessage && nMessage != 0 && pWindow == m_aData.pWindow)
    {
        OnNotify(nWParam, nLParam);
        return true;
    }
    if (nMessage == TaskbarCreatedMessage())
    {
        OnTaskbarCreated(nWParam, nLParam);
        return true;
    }
    return false;
}
