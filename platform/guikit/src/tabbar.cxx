// The tab bar's pages, switching, moving and renaming.
// Tab bars.

#include <guikit/tabbar.hxx>

#include <algorithm>

namespace
{
// How long a drag rests on a tab before the bar switches to it.
constexpr sal_uInt32 SWITCH_PAUSE_MS = 500;
// The split handle's width, and the narrowest a bar is dragged to: the handle stays.
constexpr long SPLIT_HANDLE_WIDTH = 6;
} // namespace

// Keeps an ordered row of tabs, one of them current, that the user can switch, rename and resize.
// Pages are known by id: GetPagePos turns an id into an index of maItems, and 0 stands for no
// page. Clicks and the pause timer of a drag both lead to SwitchToPage, which asks DeactivatePage
// first and reports the change through events and Select. Renaming runs from StartEditMode through
// KeyInput to EndEditMode, with the typed text held in maEditText until it is accepted. Dragging
// the split handle calls Split with the wanted width in mnSplitSize.
TabBar::TabBar(Window* pParent, WinBits nStyle) : Window(pParent, nStyle)
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
    SetFont(Font(rtl::OUString(u"DejaVu Sans"), Size(0, 12)));
    maSwitchTimer.SetTimeout(SWITCH_PAUSE_MS);
    maSwitchTimer.SetTimeoutHdl(Link(this, &TabBar::ImplSwitchTimeout));
}

// Over no tab, over the split handle or over the current tab there is nothing to switch to, so a
// running pause is dropped.
void TabBar::SwitchPage(const Point& rPos)
{
    const sal_uInt16 nId = GetPageId(rPos);
    if (nId == 0 || nId == mnCurPageId)
    {
        EndSwitchPage();
        return;
    }
    // Moving within the same tab keeps the pause running; another tab starts it again.
    if (nId != mnSwitchId || !maSwitchTimer.IsActive())
    {
        mnSwitchId = nId;
        maSwitchTimer.Start();
    }
}

// A drag that ends or leaves the bar has to come through here, else the pause runs out and the
// page switches after all.
void TabBar::EndSwitchPage()
{
    maSwitchTimer.Stop();
    mnSwitchId = 0;
}

long TabBar::ImplSwitchTimeout(void* pThis, void*)
{
    auto* pBar = static_cast<TabBar*>(pThis);
    const sal_uInt16 nId = pBar->mnSwitchId;
    // Cleared before the switch, since the hooks and handlers it runs may destroy the bar; pBar is
    // not touched afterwards.
    pBar->mnSwitchId = 0;
    pBar->SwitchToPage(nId);
    return 0;
}

void TabBar::InsertPage(sal_uInt16 nPageId, const rtl::OUString& rText, sal_uInt16 nBits,
                        sal_uInt16 nPos)
{
    // 0 means "no page" throughout, and a second page with the same id could not be found by
    // GetPagePos.
    if (nPageId == 0 || GetPagePos(nPageId) != TABBAR_PAGE_NOTFOUND)
        return;
    // A position past the end appends. The new page does not become current, not even as the first
    // one.
    maItems.insert(maItems.begin() + std::min<size_t>(nPos, maItems.size()),
                   Item{nPageId, rText, nBits});
    Invalidate();
}

void TabBar::RemovePage(sal_uInt16 nPageId)
{
    sal_uInt16 nPos = GetPagePos(nPageId);
    if (nPos == TABBAR_PAGE_NOTFOUND)
        return;
    // The edit is cancelled while the page still exists, so EndRenaming can still look it up.
    if (mbInEdit && mnEditId == nPageId)
        EndEditMode(true);
    maItems.erase(maItems.begin() + nPos);
    // The page that slid into the gap becomes current, or the new last one: removing position 2 of
    // 3 gives min(2, 1) = 1. No hook or event reports this change.
    if (mnCurPageId == nPageId)
        mnCurPageId = maItems.empty() ? 0 : maItems[std::min<size_t>(nPos, maItems.size() - 1)].nId;
    Invalidate();
}

void TabBar::MovePage(sal_uInt16 nPageId, sal_uInt16 nNewPos)
{
    sal_uInt16 nPos = GetPagePos(nPageId);
    if (nPos == TABBAR_PAGE_NOTFOUND)
        return;
    Item aItem = maItems[nPos];
    maItems.erase(maItems.begin() + nPos);
    // The position counts without the moved page: in A B C, moving A to 1 gives B A C.
    maItems.insert(maItems.begin() + std::min<size_t>(nNewPos, maItems.size()), aItem);
    Invalidate();
}

void TabBar::Clear()
{
    if (mbInEdit)
        EndEditMode(true);
    maItems.clear();
    mnCurPageId = 0;
    Invalidate();
}

sal_uInt16 TabBar::GetPageId(sal_uInt16 nPos) const
{
    return nPos < maItems.size() ? maItems[nPos].nId : 0;
}

sal_uInt16 TabBar::GetPagePos(sal_uInt16 nPageId) const
{
    for (size_t i = 0; i < maItems.size(); ++i)
        if (maItems[i].nId == nPageId)
            return sal_uInt16(i);
    return TABBAR_PAGE_NOTFOUND;
}

// Adds up the widths of the tabs before the page, so texts 40 and 60 wide give tabs at 0 and 56.
// An unknown id gives an empty rectangle.
Rectangle TabBar::GetPageRect(sal_uInt16 nPageId) const
{
    long nX = 0;
    for (const Item& r : maItems)
    {
        long nWidth = GetTextWidth(r.aText) + 16;
        if (mnMaxPageWidth > 0)
            nWidth = std::min(nWidth, mnMaxPageWidth);
        if (r.nId == nPageId)
            return Rectangle(Point(nX, 0), Size(nWidth, GetSizePixel().Height()));
        nX += nWidth;
    }
    return Rectangle();
}

sal_uInt16 TabBar::GetPageId(const Point& rPos) const
{
    // The handle covers the tabs that reach under it, so a press there must not find a tab.
    if (IsInSplitHandle(rPos))
        return 0;
    for (const Item& r : maItems)
        if (GetPageRect(r.nId).IsInside(rPos))
            return r.nId;
    return 0;
}

void TabBar::SetPageText(sal_uInt16 nPageId, const rtl::OUString& rText)
{
    sal_uInt16 nPos = GetPagePos(nPageId);
    if (nPos != TABBAR_PAGE_NOTFOUND)
        maItems[nPos].aText = rText;
    Invalidate();
}

sal_uInt16 TabBar::GetPageBits(sal_uInt16 nPageId) const
{
    sal_uInt16 nPos = GetPagePos(nPageId);
    return nPos == TABBAR_PAGE_NOTFOUND ? 0 : maItems[nPos].nBits;
}

rtl::OUString TabBar::GetPageText(sal_uInt16 nPageId) const
{
    sal_uInt16 nPos = GetPagePos(nPageId);
    return nPos == TABBAR_PAGE_NOTFOUND ? rtl::OUString() : maItems[nPos].aText;
}

// Sets the page silently; SwitchToPage is the way that asks, notifies and selects.
void TabBar::SetCurPageId(sal_uInt16 nPageId)
{
    if (GetPagePos(nPageId) == TABBAR_PAGE_NOTFOUND)
        return;
    mnCurPageId = nPageId;
    Invalidate();
}

bool TabBar::SwitchToPage(sal_uInt16 nPageId)
{
    if (GetPagePos(nPageId) == TABBAR_PAGE_NOTFOUND || nPageId == mnCurPageId)
        return false;
    // The hook can refuse with 0, or destroy the bar, and then no member may be read any more.
    if (!DeactivatePage() || !Window::IsAlive(this))
        return false;
    CallEventListeners(VCLEVENT_TABBAR_PAGEDEACTIVATED,
                       reinterpret_cast<void*>(sal_uIntPtr(mnCurPageId)));
    mnCurPageId = nPageId;
    Invalidate();
    ActivatePage();
    // Still true: the switch took place even if the bar did not outlive it.
    if (!Window::IsAlive(this))
        return true;
    CallEventListeners(VCLEVENT_TABBAR_PAGEACTIVATED,
                       reinterpret_cast<void*>(sal_uIntPtr(nPageId)));
    if (Window::IsAlive(this))
        Select();
    return true;
}

void TabBar::Select()
{
    maSelectHdl.Call(this);
}

void TabBar::DoubleClick()
{
    maDoubleClickHdl.Call(this);
}

void TabBar::ActivatePage() {}

// Nonzero lets the switch go on; SwitchToPage gives up on 0.
long TabBar::DeactivatePage()
{
    return 1;
}

long TabBar::StartRenaming()
{
    return 1;
}

long TabBar::AllowRenaming()
{
    return TABBAR_RENAMING_YES;
}

void TabBar::EndRenaming() {}

bool TabBar::StartEditMode(sal_uInt16 nPageId)
{
    if (mbInEdit || GetPagePos(nPageId) == TABBAR_PAGE_NOTFOUND)
        return false;
    // Set before StartRenaming so that the hook can tell which page is meant, and taken back if it
    // refuses.
    mnEditId = nPageId;
    if (!StartRenaming())
    {
        mnEditId = 0;
        return false;
    }
    mbInEdit = true;
    mbEditCanceled = false;
    maEditText = GetPageText(nPageId);
    return true;
}

// Accepting asks AllowRenaming, which can refuse, cancel or let the text through to the page;
// cancelling asks nobody.
void TabBar::EndEditMode(bool bCancel)
{
    if (!mbInEdit)
        return;
    mbEditCanceled = bCancel;
    if (!bCancel)
    {
        long nAllow = AllowRenaming();
        if (nAllow == TABBAR_RENAMING_NO)
            return; // stays in edit mode for another try
        if (nAllow == TABBAR_RENAMING_CANCEL)
            mbEditCanceled = true;
        else
            SetPageText(mnEditId, maEditText);
    }
    mbInEdit = false;
    // The hook still finds the page in mnEditId and the outcome in mbEditCanceled; the id is
    // cleared only after it.
    EndRenaming();
    if (Window::IsAlive(this))
        mnEditId = 0;
}

void TabBar::ShowDropPos(const Point& rPos)
{
    sal_uInt16 nId = GetPageId(rPos);
    // Over a tab the drop goes to that tab's position, elsewhere behind the last one.
    mnDropPos = nId ? GetPagePos(nId) : GetPageCount();
}

Rectangle TabBar::GetSplitHandleRect() const
{
    const Size aSize = GetSizePixel();
    if (!(GetStyle() & WB_SIZEABLE) || aSize.Width() <= 0)
        return Rectangle();
    // A bar 100 wide has its handle from 94, 6 wide; one narrower than the handle is all handle.
    const long nLeft = std::max(0L, aSize.Width() - SPLIT_HANDLE_WIDTH);
    return Rectangle(Point(nLeft, 0), Size(aSize.Width() - nLeft, aSize.Height()));
}

void TabBar::Split()
{
    maSplitHdl.Call(this);
}

void TabBar::splitTo(long nSize)
{
    nSize = std::max(nSize, SPLIT_HANDLE_WIDTH);
    // Split runs on a real change of width only, so a drag that rests does not repeat it.
    if (nSize == mnSplitSize)
        return;
    mnSplitSize = nSize;
    Split();
}

void TabBar::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (mbInEdit)
        EndEditMode();
    if (rMEvt.IsLeft() && IsInSplitHandle(rMEvt.GetPosPixel()))
    {
        mbSplitting = true;
        mnSplitStartWidth = mnSplitSize = GetSizePixel().Width();
        // The distance from the press to the right edge keeps the edge under the pointer: pressed
        // at 96 in a bar 100 wide, the grip is 4, and a move to 150 asks for 154.
        mnSplitGrip = mnSplitStartWidth - rMEvt.GetPosPixel().X();
        CaptureMouse();
        return;
    }
    sal_uInt16 nId = GetPageId(rMEvt.GetPosPixel());
    if (!nId || !rMEvt.IsLeft())
        return;
    // A double click on another tab just switches to it.
    if (rMEvt.GetClicks() == 2 && nId == mnCurPageId)
    {
        DoubleClick();
        return;
    }
    SwitchToPage(nId);
}

void TabBar::MouseMove(const MouseEvent& rMEvt)
{
    if (mbSplitting && !rMEvt.IsLeaveWindow())
        splitTo(rMEvt.GetPosPixel().X() + mnSplitGrip);
}

void TabBar::MouseButtonUp(const MouseEvent& rMEvt)
{
    if (!mbSplitting)
        return;
    mbSplitting = false;
    ReleaseMouse();
    splitTo(rMEvt.GetPosPixel().X() + mnSplitGrip);
}

void TabBar::KeyInput(const KeyEvent& rKEvt)
{
    if (mbSplitting && rKEvt.GetKeyCode().GetCode() == KEY_ESCAPE)
    {
        mbSplitting = false;
        ReleaseMouse();
        // Escape gives back the width from before the drag; Split is called only if the drag had
        // changed it.
        splitTo(mnSplitStartWidth);
        return;
    }
    if (mbInEdit)
    {
        sal_uInt16 nCode = rKEvt.GetKeyCode().GetCode();
        if (nCode == KEY_RETURN)
            return EndEditMode(false);
        if (nCode == KEY_ESCAPE)
            return EndEditMode(true);
        if (nCode == KEY_BACKSPACE && !maEditText.isEmpty())
        {
            maEditText = maEditText.copy(0, maEditText.getLength() - 1);
            return;
        }
        // Control characters and Mod1 combinations are no text and go on to the window.
        if (rKEvt.GetCharCode() >= 0x20 && !rKEvt.GetKeyCode().IsMod1())
        {
            maEditText += rtl::OUString(rKEvt.GetCharCode());
            return;
        }
    }
    Window::KeyInput(rKEvt);
}

void TabBar::Paint(const Rectangle&)
{
    for (const Item& r : maItems)
    {
        Rectangle aRect = GetPageRect(r.nId);
        SetLineColor(Color(guikit::look::SHADOW));
        SetFillColor(Color(r.nId == mnCurPageId ? guikit::look::FIELD : guikit::look::FACE));
        DrawRect(aRect);
        SetTextColor(Color(guikit::look::TEXT));
        // Clipped, because mnMaxPageWidth can make a tab narrower than its text.
        DrawText(aRect, r.nId == mnEditId && mbInEdit ? maEditText : r.aText,
                 TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER | TEXT_DRAW_CLIP);
    }
    // The handle over whatever tab reaches under it: a raised grip of two ridges.
    const Rectangle aHandle = GetSplitHandleRect();
    if (aHandle.IsEmpty())
        return;
    SetLineColor();
    SetFillColor(Color(guikit::look::FACE));
    DrawRect(aHandle);
    // The ridges take columns 1 and 2, then 4 and 5, of the handle's six: a light line with a dark
    // one to its right.
    for (const long nX : {aHandle.Left() + 1, aHandle.Left() + 4})
    {
        SetLineColor(Color(guikit::look::FIELD));
        DrawLine(Point(nX, aHandle.Top() + 2), Point(nX, aHandle.Bottom() - 2));
        SetLineColor(Color(guikit::look::SHADOW));
        DrawLine(Point(nX + 1, aHandle.Top() + 2), Point(nX + 1, aHandle.Bottom() - 2));
    }
}
