// The notification area's icons and balloons as toolkit windows.
#include "trayarea.hxx"

#include <guikit/menu.hxx>
#include <guikit/svapp.hxx>

namespace
{
constexpr long ICON_SIZE = 16, ICON_GAP = 4, AREA_HEIGHT = 24, BALLOON_WIDTH = 280;

rtl::OUString ou(const std::string& rUtf8)
{
    return rtl::OUString::fromUtf8(rUtf8);
}
} // namespace

TrayIconWindow::TrayIconWindow(Window* pParent, TrayArea& rArea, void* pOwner, sal_uInt32 nId)
    : Control(pParent), m_rArea(rArea), m_pOwner(pOwner), m_nId(nId)
{
    SetSizePixel(Size(ICON_SIZE, ICON_SIZE));
}

void TrayIconWindow::report(sal_uInt32 nMouseMessage)
{
    if (m_nCallbackMessage != 0)
        m_rArea.Post(m_pOwner, m_nCallbackMessage, m_nId, sal_IntPtr(nMouseMessage));
}

void TrayIconWindow::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (rMEvt.IsLeft())
        report(rMEvt.GetClicks() == 2 ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
    else if (rMEvt.IsRight())
        report(WM_RBUTTONDOWN);
    else if (rMEvt.GetButtons() & MOUSE_MIDDLE)
        report(WM_MBUTTONDOWN);
}

void TrayIconWindow::MouseButtonUp(const MouseEvent& rMEvt)
{
    if (rMEvt.IsLeft())
        report(WM_LBUTTONUP);
    else if (rMEvt.IsRight())
        report(WM_RBUTTONUP);
    else if (rMEvt.GetButtons() & MOUSE_MIDDLE)
        report(WM_MBUTTONUP);
}

void TrayIconWindow::Paint(const Rectangle&)
{
    // The program's icon resource has no picture here: a plain mark stands for it.
    SetLineColor(Color(guikit::look::SHADOW));
    SetFillColor(Color(guikit::look::HIGHLIGHT));
    DrawRect(Rectangle(Point(), GetSizePixel()));
}

TrayBalloonWindow::TrayBalloonWindow(const std::string& rTitle, const std::string& rText,
                                     sal_uInt32 nTimeoutMs)
{
    SetBackground(Wallpaper(Color(guikit::look::FIELD)));
    m_pTitle = new FixedText(this);
    m_pTitle->SetText(ou(rTitle));
    m_pText = new FixedText(this);
    m_pText->SetText(ou(rText));
    const long nInner = BALLOON_WIDTH - 16;
    const Size aTitle = m_pTitle->GetOptimalSize(nInner);
    const Size aText = m_pText->GetOptimalSize(nInner);
    m_pTitle->SetPosSizePixel(Point(8, 8), Size(nInner, aTitle.Height()));
    m_pText->SetPosSizePixel(Point(8, 12 + aTitle.Height()), Size(nInner, aText.Height()));
    SetSizePixel(Size(BALLOON_WIDTH, 20 + aTitle.Height() + aText.Height()));
    m_pTitle->Show();
    m_pText->Show();
    m_aTimer.SetTimeout(nTimeoutMs);
    m_aTimer.SetTimeoutHdl(LINK(this, TrayBalloonWindow, TimeoutHdl));
    m_aTimer.Start();
}

void TrayBalloonWindow::MouseButtonUp(const MouseEvent&)
{
    m_aTimer.Stop();
    Hide();
}

IMPL_LINK(TrayBalloonWindow, TimeoutHdl, Timer*, /*pTimer*/)
{
    Hide();
    return 0;
}

TrayArea::TrayArea(PostFn aPost) : m_aPost(std::move(aPost))
{
    SolarMutexGuard aGuard;
    m_pArea = std::make_unique<WorkWindow>();
    m_pArea->SetText(rtl::OUString(u"Notification area"));
    m_pArea->SetBackground(Wallpaper(Color(guikit::look::FACE)));
    m_pArea->SetSizePixel(Size(ICON_GAP, AREA_HEIGHT));
    m_pArea->Show();
}

TrayArea::~TrayArea()
{
    SolarMutexGuard aGuard;
    m_aIcons.clear();
    m_pArea.reset();
}

void TrayArea::Post(void* pWindow, sal_uInt32 nMessage, sal_uIntPtr nWParam, sal_IntPtr nLParam)
{
    if (m_aPost)
        m_aPost(pWindow, nMessage, nWParam, nLParam);
}

void TrayArea::apply(Entry& rEntry, const NotifyIconData& rData)
{
    TrayIconWindow& rIcon = *rEntry.pWindow;
    if (rData.nFlags & NotifyIconData::NIF_ICON)
        rIcon.m_nIcon = rData.nIcon;
    if (rData.nFlags & NotifyIconData::NIF_TIP)
        rIcon.SetQuickHelpText(ou(rData.aTip));
    if (rData.nFlags & NotifyIconData::NIF_MESSAGE)
        rIcon.m_nCallbackMessage = rData.nCallbackMessage;
    if (!(rData.nFlags & NotifyIconData::NIF_INFO))
        return;
    // An empty text takes the balloon down, as the shell does.
    rEntry.pBalloon.reset();
    if (rData.aInfo.empty())
        return;
    rEntry.pBalloon =
        std::make_unique<TrayBalloonWindow>(rData.aInfoTitle, rData.aInfo, rData.nTimeout);
    const Point aArea = m_pArea->GetPosPixel();
    rEntry.pBalloon->SetPosPixel(
        Point(aArea.X() + rIcon.GetPosPixel().X(), aArea.Y() + AREA_HEIGHT));
    rEntry.pBalloon->Show();
}

bool TrayArea::NotifyIcon(NotifyOperation eOperation, const NotifyIconData& rData)
{
    SolarMutexGuard aGuard;
    if (rData.nSize != 488)
        return false;
    const Key aKey(rData.pWindow, rData.nId);
    auto it = m_aIcons.find(aKey);
    switch (eOperation)
    {
    case NotifyOperation::Add:
    {
        if (it != m_aIcons.end())
            return false;
        auto* pIcon = new TrayIconWindow(m_pArea.get(), *this, rData.pWindow, rData.nId);
        Entry& rEntry = m_aIcons[aKey];
        rEntry.pWindow = pIcon;
        apply(rEntry, rData);
        layout();
        pIcon->Show();
        return true;
    }
    case NotifyOperation::Modify:
        if (it == m_aIcons.end())
            return false;
        apply(it->second, rData);
        return true;
    case NotifyOperation::Delete:
        if (it == m_aIcons.end())
            return false;
        delete it->second.pWindow;
        m_aIcons.erase(it);
        layout();
        return true;
    }
    return false;
}

void TrayArea::layout()
{
    long nX = ICON_GAP;
    for (auto& [rKey, rEntry] : m_aIcons)
    {
        rEntry.pWindow->SetPosPixel(Point(nX, (AREA_HEIGHT - ICON_SIZE) / 2));
        nX += ICON_SIZE + ICON_GAP;
    }
    m_pArea->SetSizePixel(Size(nX, AREA_HEIGHT));
}

sal_uInt32 TrayArea::TrackPopupMenu(const std::vector<sal_uInt32>& rItems)
{
    SolarMutexGuard aGuard;
    PopupMenu aMenu;
    for (sal_uInt32 nItem : rItems)
    {
        if (nItem == 0)
            aMenu.InsertSeparator();
        else
            aMenu.InsertItem(sal_uInt16(nItem), ou(TrayResources::LoadMenuItemText(nItem)));
    }
    return aMenu.Execute(m_pArea.get(), m_pArea->GetPointerPosPixel());
}

void TrayArea::Recreate()
{
    std::vector<void*> aOwners;
    {
        SolarMutexGuard aGuard;
        for (auto& [rKey, rEntry] : m_aIcons)
        {
            if (aOwners.empty() || aOwners.back() != rKey.first)
                aOwners.push_back(rKey.first);
            delete rEntry.pWindow;
        }
        m_aIcons.clear();
        layout();
    }
    for (void* pOwner : aOwners)
        Post(pOwner, CTrayIcon::TaskbarCreatedMessage(), 0, 0);
}

TrayIconWindow* TrayArea::GetIconWindow(void* pOwner, sal_uInt32 nId) const
{
    auto it = m_aIcons.find(Key(pOwner, nId));
    return it == m_aIcons.end() ? nullptr : it->second.pWindow;
}

TrayBalloonWindow* TrayArea::GetBalloon(void* pOwner, sal_uInt32 nId) const
{
    auto it = m_aIcons.find(Key(pOwner, nId));
    return it == m_aIcons.end() ? nullptr : it->second.pBalloon.get();
}
