// Tab controls and tab pages.

#include <guikit/tabctrl.hxx>

#include <algorithm>

namespace
{
// Shows one of several pages below a row of tabs. The items tie an id and a label to a TabPage,
// which may be set later or not at all, and mnCurPageId names the one on view, 0 for none. Clicks
// and keys go through SelectTabPage, which asks for leave and notifies, while SetCurPageId changes
// the page silently; both let ImplShowPage swap the windows. Tabs and page area are both derived
// from maItemsOffset and this height, so drawing, hit testing and placing agree.
constexpr long TAB_HEIGHT = 20;
}

// The dialog control style is added whatever style the caller passes.
TabPage::TabPage(Window* pParent, WinBits nStyle) : Window(pParent, nStyle | WB_DIALOGCONTROL)
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
}

// SelectTabPage calls these two on the pages it enters and leaves; SetCurPageId does not.
void TabPage::ActivatePage() {}
void TabPage::DeactivatePage() {}

TabControl::TabControl(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

void TabControl::InsertPage(sal_uInt16 nPageId, const rtl::OUString& rText, sal_uInt16 nPos)
{
    if (nPageId == 0 || GetPagePos(nPageId) != TAB_PAGE_NOTFOUND)
        return; // 0 means "none", and ids are unique
    // A position past the end appends.
    size_t nAt = std::min<size_t>(nPos, maItems.size());
    maItems.insert(maItems.begin() + nAt, Item{nPageId, rText, nullptr, rtl::OUString()});
    // The first page becomes current by itself, so a TabPage set for it later is shown at once.
    if (!mnCurPageId)
        mnCurPageId = nPageId;
    Invalidate();
}

void TabControl::RemovePage(sal_uInt16 nPageId)
{
    sal_uInt16 nPos = GetPagePos(nPageId);
    if (nPos == TAB_PAGE_NOTFOUND)
        return;
    maItems.erase(maItems.begin() + nPos);
    if (mnCurPageId == nPageId)
    {
        mnCurPageId = 0;
        // The page that moved into the gap takes over, or the new last one: removing position 2 of
        // 3 shows position 1. The hooks and events of SelectTabPage are not run here.
        if (!maItems.empty())
            ImplShowPage(maItems[std::min<size_t>(nPos, maItems.size() - 1)].nId);
    }
    Invalidate();
}

void TabControl::Clear()
{
    maItems.clear();
    mnCurPageId = 0;
    Invalidate();
}

sal_uInt16 TabControl::GetPageId(sal_uInt16 nPos) const
{
    return nPos < maItems.size() ? maItems[nPos].nId : 0;
}

sal_uInt16 TabControl::GetPagePos(sal_uInt16 nPageId) const
{
    for (size_t i = 0; i < maItems.size(); ++i)
        if (maItems[i].nId == nPageId)
            return sal_uInt16(i);
    return TAB_PAGE_NOTFOUND;
}

// Takes a position, not an id. The tabs before it are added up from the offset, so with text
// widths 30 and 50 the second tab starts 46 to the right of the first. A position past the end
// gives an empty rectangle.
Rectangle TabControl::GetTabRect(sal_uInt16 nPos) const
{
    long nX = maItemsOffset.X();
    for (size_t i = 0; i < maItems.size(); ++i)
    {
        long nWidth = GetTextWidth(maItems[i].aText) + 16;
        if (i == nPos)
            return Rectangle(Point(nX, maItemsOffset.Y()), Size(nWidth, TAB_HEIGHT));
        nX += nWidth;
    }
    return Rectangle();
}

sal_uInt16 TabControl::GetPageId(const Point& rPos) const
{
    for (size_t i = 0; i < maItems.size(); ++i)
        if (GetTabRect(sal_uInt16(i)).IsInside(rPos))
            return maItems[i].nId;
    return 0;
}

void TabControl::SetPageText(sal_uInt16 nPageId, const rtl::OUString& rText)
{
    sal_uInt16 nPos = GetPagePos(nPageId);
    if (nPos != TAB_PAGE_NOTFOUND)
        maItems[nPos].aText = rText;
    Invalidate();
}

rtl::OUString TabControl::GetPageText(sal_uInt16 nPageId) const
{
    sal_uInt16 nPos = GetPagePos(nPageId);
    return nPos == TAB_PAGE_NOTFOUND ? rtl::OUString() : maItems[nPos].aText;
}

void TabControl::SetHelpText(sal_uInt16 nPageId, const rtl::OUString& rText)
{
    sal_uInt16 nPos = GetPagePos(nPageId);
    if (nPos != TAB_PAGE_NOTFOUND)
        maItems[nPos].aHelpText = rText;
}

rtl::OUString TabControl::GetHelpText(sal_uInt16 nPageId) const
{
    sal_uInt16 nPos = GetPagePos(nPageId);
    return nPos == TAB_PAGE_NOTFOUND ? rtl::OUString() : maItems[nPos].aHelpText;
}

void TabControl::SetItemsOffset(const Point& rOffset)
{
    maItemsOffset = rOffset;
    // Only the current page is moved now; the others get their place when ImplShowPage brings them
    // up.
    Resize(); // the page area moves with the tabs
    Invalidate();
}

// The item must have been inserted before, else the page is ignored. A null page just clears the
// entry.
void TabControl::SetTabPage(sal_uInt16 nPageId, TabPage* pPage)
{
    sal_uInt16 nPos = GetPagePos(nPageId);
    if (nPos == TAB_PAGE_NOTFOUND)
        return;
    maItems[nPos].pPage = pPage;
    if (!pPage)
        return;
    // The page is placed in this control's coordinates, so it has to be its child first.
    if (pPage->GetParent() != this)
        pPage->SetParent(this);
    Rectangle aArea = GetTabPageArea();
    pPage->SetPosSizePixel(aArea.TopLeft(), aArea.GetSize());
    // A page that is not current is hidden here until it is selected.
    pPage->Show(nPageId == mnCurPageId);
}

TabPage* TabControl::GetTabPage(sal_uInt16 nPageId) const
{
    sal_uInt16 nPos = GetPagePos(nPageId);
    return nPos == TAB_PAGE_NOTFOUND ? nullptr : maItems[nPos].pPage;
}

// Leaves one pixel for the frame at the left, right and bottom: a control of 200 by 100 without
// offset has its page at (1, 20), 198 by 79. A control too small for that gets an empty size, not
// a negative one.
Rectangle TabControl::GetTabPageArea() const
{
    Size aSize = GetSizePixel();
    const long nTop = maItemsOffset.Y() + TAB_HEIGHT;
    return Rectangle(Point(1, nTop), Size(std::max<long>(aSize.Width() - 2, 0),
                                          std::max<long>(aSize.Height() - nTop - 1, 0)));
}

void TabControl::ImplShowPage(sal_uInt16 nPageId)
{
    // Both pages are looked up before mnCurPageId changes, or the old one could no longer be
    // found.
    TabPage* pOld = GetTabPage(mnCurPageId);
    TabPage* pNew = GetTabPage(nPageId);
    mnCurPageId = nPageId;
    // Two ids may share one page, which must then stay on view.
    if (pOld && pOld != pNew)
        pOld->Hide();
    if (pNew)
    {
        Rectangle aArea = GetTabPageArea();
        // Resize reaches just the current page, so this one may still have an old size; it is
        // fitted before it shows.
        pNew->SetPosSizePixel(aArea.TopLeft(), aArea.GetSize());
        pNew->Show();
    }
    Invalidate();
}

void TabControl::SetCurPageId(sal_uInt16 nPageId)
{
    if (GetPagePos(nPageId) == TAB_PAGE_NOTFOUND || nPageId == mnCurPageId)
        return;
    ImplShowPage(nPageId);
}

// The order is fixed: the control's handler may refuse, the old page is told, the windows are
// swapped, and then the new page and the control are told. False means that nothing was switched.
bool TabControl::SelectTabPage(sal_uInt16 nPageId)
{
    if (GetPagePos(nPageId) == TAB_PAGE_NOTFOUND || nPageId == mnCurPageId)
        return false;
    if (!DeactivatePage() || !Window::IsAlive(this))
        return false;
    if (TabPage* pOld = GetTabPage(mnCurPageId))
        pOld->DeactivatePage();
    CallEventListeners(VCLEVENT_TABPAGE_DEACTIVATE,
                       reinterpret_cast<void*>(sal_uIntPtr(mnCurPageId)));
    ImplShowPage(nPageId);
    if (TabPage* pNew = GetTabPage(nPageId))
        pNew->ActivatePage();
    ActivatePage();
    if (Window::IsAlive(this))
        CallEventListeners(VCLEVENT_TABPAGE_ACTIVATE,
                           reinterpret_cast<void*>(sal_uIntPtr(nPageId)));
    // True even if the activate handler destroyed the control, as the switch was made.
    return true;
}

void TabControl::ActivatePage()
{
    maActivateHdl.Call(this);
}

long TabControl::DeactivatePage()
{
    // Without a handler the switch is allowed; a handler refuses with 0.
    return maDeactivateHdl.IsSet() ? maDeactivateHdl.Call(this) : 1;
}

void TabControl::Resize()
{
    if (TabPage* pPage = GetTabPage(mnCurPageId))
    {
        Rectangle aArea = GetTabPageArea();
        pPage->SetPosSizePixel(aArea.TopLeft(), aArea.GetSize());
    }
}

void TabControl::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    sal_uInt16 nPos = GetPagePos(mnCurPageId);
    bool bNext =
        rCode.GetCode() == KEY_PAGEDOWN || (!rCode.IsMod1() && rCode.GetCode() == KEY_RIGHT);
    bool bPrev = rCode.GetCode() == KEY_PAGEUP || (!rCode.IsMod1() && rCode.GetCode() == KEY_LEFT);
    bool bPageKey = rCode.GetCode() == KEY_PAGEDOWN || rCode.GetCode() == KEY_PAGEUP;
    // Page Up and Page Down switch only with Mod1, Left and Right only without it; the rest goes
    // to the base class.
    if ((bNext || bPrev) && nPos != TAB_PAGE_NOTFOUND && (!bPageKey || rCode.IsMod1()))
    {
        size_t nCount = maItems.size();
        // Wraps at both ends: of 3 pages, next from 2 is 3 % 3 = 0 and previous from 0 is 2 % 3 =
        // 2. Adding nCount keeps the unsigned value from going below zero.
        size_t nNew = bNext ? (nPos + 1) % nCount : (nPos + nCount - 1) % nCount;
        SelectTabPage(maItems[nNew].nId);
        return;
    }
    Control::KeyInput(rKEvt);
}

void TabControl::MouseButtonDown(const MouseEvent& rMEvt)
{
    sal_uInt16 nId = GetPageId(rMEvt.GetPosPixel());
    if (!nId)
        return;
    GrabFocus();
    // Moving the focus can run handlers that destroy the control.
    if (Window::IsAlive(this))
        SelectTabPage(nId);
}

void TabControl::Paint(const Rectangle&)
{
    // The current tab stands up in the page's colour and opens into the page; the others sit
    // lower, in a darker face behind it.
    constexpr ColorData BEHIND = RGB_COLORDATA(0xDC, 0xDC, 0xDC);
    constexpr long LOWER = 2;
    SetLineColor(Color(guikit::look::SHADOW));
    // No fill, so the frame is drawn as a bare outline.
    SetFillColor();
    const Size aSize = GetSizePixel();
    // The frame's top line shares the last pixel row of the tabs: without offset that is row 19.
    const long nPageTop = maItemsOffset.Y() + TAB_HEIGHT - 1;
    DrawRect(Rectangle(Point(0, nPageTop),
                       Size(aSize.Width(), aSize.Height() - maItemsOffset.Y() - TAB_HEIGHT + 1)));
    for (size_t i = 0; i < maItems.size(); ++i)
    {
        Rectangle aTab = GetTabRect(sal_uInt16(i));
        const bool bCurrent = maItems[i].nId == mnCurPageId;
        if (!bCurrent)
            aTab.Top() += LOWER;
        SetLineColor(Color(guikit::look::SHADOW));
        SetFillColor(Color(bCurrent ? guikit::look::FACE : BEHIND));
        DrawRect(aTab);
        // Paints over the frame line below the current tab, except at its two edges, which makes
        // tab and page one surface. A tab of 2 pixels or less has nothing between its edges.
        if (bCurrent && aTab.GetWidth() > 2)
        {
            SetLineColor(Color(guikit::look::FACE));
            DrawLine(Point(aTab.Left() + 1, nPageTop), Point(aTab.Right() - 1, nPageTop));
        }
        ImplDrawText(aTab, maItems[i].aText, TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
    }
}
