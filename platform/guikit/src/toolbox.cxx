// The tool box's items: inserted, removed, checked, enabled and laid out.
// Tool boxes.

#include <guikit/toolbox.hxx>

#include <guikit/ctrl.hxx>
#include <guikit/help.hxx>
#include <guikit/menu.hxx>
#include <basetools/poly.hxx>

#include <algorithm>

namespace
{
// How long the pointer rests on an item before its tip shows.
constexpr sal_uInt32 TIP_DELAY_MS = 600;

// Holds a row or grid of buttons, separators and embedded windows, and turns clicks on them into
// handler calls. Positions are not stored: GetItemRect works them out from the visible items, and
// painting, hit testing and tips all ask it. Changes that can shift items end in ImplLayout, which
// moves the embedded windows and repaints. A press goes through GetItemId to TriggerItem, which
// runs Click, the automatic check and Select, with mnCurItemId naming the item meanwhile. The tip
// timer follows the item under the pointer in mnTipItem.
constexpr long TOOL_ITEM_HEIGHT = 24;
// Holds in a single row; in a grid a separator takes up a whole cell.
constexpr long SEPARATOR_WIDTH = 8;
// A drop-down item's arrow at its right end: a press there opens what drops down.
constexpr long DROPDOWN_WIDTH = 10;
// How far a disabled item's image fades into the face (percent of transparency of the veil).
constexpr sal_uInt16 DISABLED_FADE_PERCENT = 40;
} // namespace

ToolBox::ToolBox(Window* pParent, WinBits nStyle) : Control(pParent, nStyle)
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
    maTipTimer.SetTimeout(TIP_DELAY_MS);
    maTipTimer.SetTimeoutHdl(LINK(this, ToolBox, TipHdl));
}

// The timer must not fire into a destroyed box, and its tip must not stay on the screen.
ToolBox::~ToolBox()
{
    maTipTimer.Stop();
    ImplHideTip();
}

void ToolBox::ImplHideTip()
{
    // Hides just a tip this box has shown, so that one put up by another window stays.
    if (mbTipShown)
        Help::HideQuickHelp();
    mbTipShown = false;
}

IMPL_LINK_NOARG(ToolBox, TipHdl)
{
    const Item* p = ImplFind(mnTipItem);
    // The item may have been removed, or the box hidden, while the timer ran.
    if (!p || IsDisposed() || !IsReallyVisible())
        return 0;
    // The tip names the command: its quick help, else the item's label without its marker.
    const rtl::OUString aText =
        p->aQuickHelpText.isEmpty() ? GetNonMnemonicString(p->aText) : p->aQuickHelpText;
    const Rectangle aItem = GetItemRect(mnTipItem);
    // The tip is placed by screen coordinates, while GetItemRect counts from the box's corner.
    mbTipShown = Help::ShowQuickHelp(
        this, Rectangle(OutputToScreenPixel(aItem.TopLeft()), aItem.GetSize()), aText);
    return 0;
}

// Finds buttons only, so a separator is never taken for an item. The pointer leads into maItems
// and is good until an item is inserted or removed.
ToolBox::Item* ToolBox::ImplFind(sal_uInt16 nItemId)
{
    for (Item& r : maItems)
        if (r.nId == nItemId && r.eType == TOOLBOXITEM_BUTTON)
            return &r;
    return nullptr;
}

const ToolBox::Item* ToolBox::ImplFind(sal_uInt16 nItemId) const
{
    return const_cast<ToolBox*>(this)->ImplFind(nItemId);
}

void ToolBox::InsertItem(sal_uInt16 nItemId, const rtl::OUString& rText, ToolBoxItemBits nBits,
                         sal_uInt16 nPos)
{
    if (nItemId == 0 || ImplFind(nItemId))
        return; // ids are unique and 0 means "none"
    Item aItem;
    aItem.nId = nItemId;
    aItem.aText = rText;
    aItem.nBits = nBits;
    // A position past the end appends.
    maItems.insert(maItems.begin() + std::min<size_t>(nPos, maItems.size()), aItem);
    ImplLayout();
}

void ToolBox::InsertWindow(sal_uInt16 nItemId, Window* pWindow, ToolBoxItemBits nBits,
                           sal_uInt16 nPos)
{
    InsertItem(nItemId, rtl::OUString(), nBits, nPos);
    SetItemWindow(nItemId, pWindow);
}

void ToolBox::InsertSeparator(sal_uInt16 nPos)
{
    Item aItem;
    aItem.eType = TOOLBOXITEM_SEPARATOR;
    maItems.insert(maItems.begin() + std::min<size_t>(nPos, maItems.size()), aItem);
    ImplLayout();
}

// Takes a position, unlike most methods here, since separators have no id to be named by;
// positions count them too.
void ToolBox::RemoveItem(sal_uInt16 nPos)
{
    if (nPos >= maItems.size())
        return;
    maItems.erase(maItems.begin() + nPos);
    ImplLayout();
}

void ToolBox::Clear()
{
    maItems.clear();
    mnCurItemId = 0;
    ImplLayout();
}

ToolBoxItemType ToolBox::GetItemType(sal_uInt16 nPos) const
{
    return nPos < maItems.size() ? maItems[nPos].eType : TOOLBOXITEM_DONTKNOW;
}

sal_uInt16 ToolBox::GetItemId(sal_uInt16 nPos) const
{
    return nPos < maItems.size() ? maItems[nPos].nId : 0;
}

sal_uInt16 ToolBox::GetItemPos(sal_uInt16 nItemId) const
{
    for (size_t i = 0; i < maItems.size(); ++i)
        if (maItems[i].nId == nItemId && maItems[i].eType == TOOLBOXITEM_BUTTON)
            return sal_uInt16(i);
    return TOOLBOX_ITEM_NOTFOUND;
}

// The width an item takes in a single row. A 16 pixel image gives max(24, 24) = 24, a 32 pixel one
// 40, and the drop-down arrow adds 10. An embedded window counts with its own width, without an
// arrow.
long ToolBox::ImplItemWidth(const Item& rItem) const
{
    if (rItem.eType == TOOLBOXITEM_SEPARATOR)
        return SEPARATOR_WIDTH;
    if (rItem.pWindow)
        return rItem.pWindow->GetSizePixel().Width();
    // An item without an image shows its text even when images are on, so it is measured by the
    // text.
    const long nWidth =
        mbImagesShown && !!rItem.aImage
            ? std::max<long>(TOOL_ITEM_HEIGHT, rItem.aImage.GetSizePixel().Width() + 8)
            : std::max<long>(TOOL_ITEM_HEIGHT, GetTextWidth(rItem.aText) + 10);
    return (rItem.nBits & TIB_DROPDOWN) ? nWidth + DROPDOWN_WIDTH : nWidth;
}

// Makes all cells as wide as the widest visible item and spreads the items over the lines,
// rounding up: 7 items in 3 lines give (7 + 2) / 3 = 3 a line, so 3, 3 and 1.
void ToolBox::ImplGrid(sal_uInt16 nLines, long& rCellWidth, size_t& rPerLine) const
{
    size_t nVisible = 0;
    rCellWidth = TOOL_ITEM_HEIGHT;
    for (const Item& r : maItems)
        if (r.bVisible)
        {
            ++nVisible;
            rCellWidth = std::max(rCellWidth, ImplItemWidth(r));
        }
    const size_t nLineCount = std::max<size_t>(1, nLines);
    // At least 1 even with nothing visible, because callers divide by it.
    rPerLine = std::max<size_t>(1, (nVisible + nLineCount - 1) / nLineCount);
}

// Hidden items take no room, and asking for one gives an empty rectangle, as does an unknown id.
// The box keeps a margin of 2 pixels around its items.
Rectangle ToolBox::GetItemRect(sal_uInt16 nItemId) const
{
    if (mnLines > 1)
    {
        long nCell = 0;
        size_t nPerLine = 1;
        ImplGrid(mnLines, nCell, nPerLine);
        size_t nIndex = 0;
        for (const Item& r : maItems)
        {
            if (!r.bVisible)
                continue;
            if (r.eType == TOOLBOXITEM_BUTTON && r.nId == nItemId)
                return Rectangle(Point(2 + long(nIndex % nPerLine) * nCell,
                                       2 + long(nIndex / nPerLine) * TOOL_ITEM_HEIGHT),
                                 Size(nCell, TOOL_ITEM_HEIGHT));
            // Separators are counted as well, matching the count in ImplGrid.
            ++nIndex;
        }
        return Rectangle();
    }
    long nX = 2;
    for (const Item& r : maItems)
    {
        if (!r.bVisible)
            continue;
        long nWidth = ImplItemWidth(r);
        if (r.eType == TOOLBOXITEM_BUTTON && r.nId == nItemId)
            return Rectangle(Point(nX, 2), Size(nWidth, TOOL_ITEM_HEIGHT));
        nX += nWidth;
    }
    return Rectangle();
}

// Gives 0 over a separator, in the margin and beyond the last item.
sal_uInt16 ToolBox::GetItemId(const Point& rPos) const
{
    for (const Item& r : maItems)
        if (r.eType == TOOLBOXITEM_BUTTON && r.bVisible && GetItemRect(r.nId).IsInside(rPos))
            return r.nId;
    return 0;
}

// Tells the size for a number of lines without changing the box; SetLineCount does that.
Size ToolBox::CalcWindowSizePixel(sal_uInt16 nLines) const
{
    if (nLines <= 1)
        return CalcWindowSizePixel();
    long nCell = 0;
    size_t nPerLine = 1;
    ImplGrid(nLines, nCell, nPerLine);
    size_t nVisible = 0;
    for (const Item& r : maItems)
        nVisible += r.bVisible ? 1 : 0;
    // Rounding up can leave lines unused: 4 items asked into 3 lines stand 2 a line and fill just
    // 2, so the height is 4 + 48 = 52.
    const size_t nUsed = std::max<size_t>(1, (nVisible + nPerLine - 1) / nPerLine);
    return Size(4 + long(std::min(nPerLine, std::max<size_t>(1, nVisible))) * nCell,
                4 + long(nUsed) * TOOL_ITEM_HEIGHT);
}

void ToolBox::SetLineCount(sal_uInt16 nLines)
{
    // 0 lines count as one.
    mnLines = std::max<sal_uInt16>(1, nLines);
    ImplLayout();
}

// The size as a single row, whatever SetLineCount has set; the 4 is the margin of both sides.
Size ToolBox::CalcWindowSizePixel() const
{
    long nX = 4;
    for (const Item& r : maItems)
        if (r.bVisible)
            nX += ImplItemWidth(r);
    return Size(nX, TOOL_ITEM_HEIGHT + 4);
}

// Buttons need no placing, as Paint asks for their rectangles anew; embedded windows are real
// children and have to be moved. They keep their own size.
void ToolBox::ImplLayout()
{
    for (const Item& r : maItems)
    {
        if (!r.pWindow)
            continue;
        Rectangle aRect = GetItemRect(r.nId);
        r.pWindow->SetPosPixel(aRect.TopLeft());
        // A hidden item has an empty rectangle, and its window goes with it.
        r.pWindow->Show(r.bVisible && !aRect.IsEmpty());
    }
    Invalidate();
}

void ToolBox::SetItemImage(sal_uInt16 nItemId, const Image& rImage)
{
    if (Item* p = ImplFind(nItemId))
        p->aImage = rImage;
    Invalidate();
}

Image ToolBox::GetItemImage(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aImage : Image();
}

// Items whose id the list does not know keep the image they have.
void ToolBox::SetImageList(const ImageList& rImageList)
{
    for (Item& rItem : maItems)
        if (rItem.nId && rImageList.HasImage(rItem.nId))
            rItem.aImage = rImageList.GetImage(rItem.nId);
    Invalidate();
}

void ToolBox::SetItemText(sal_uInt16 nItemId, const rtl::OUString& rText)
{
    if (Item* p = ImplFind(nItemId))
        p->aText = rText;
    // The label's width can shift the items behind it, so a repaint alone would leave embedded
    // windows in the old place.
    ImplLayout();
}

rtl::OUString ToolBox::GetItemText(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aText : rtl::OUString();
}

void ToolBox::SetItemBits(sal_uInt16 nItemId, ToolBoxItemBits nBits)
{
    if (Item* p = ImplFind(nItemId))
        p->nBits = nBits;
    // The bits can add or take away the room for the arrow.
    ImplLayout();
}

ToolBoxItemBits ToolBox::GetItemBits(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->nBits : 0;
}

void ToolBox::SetItemWindow(sal_uInt16 nItemId, Window* pNewWindow)
{
    Item* p = ImplFind(nItemId);
    if (!p)
        return;
    // With a null window the item is drawn and clicked as a plain button again.
    p->pWindow = pNewWindow;
    // The layout places the window in this box's coordinates, so it has to be its child.
    if (pNewWindow && pNewWindow->GetParent() != this)
        pNewWindow->SetParent(this);
    ImplLayout();
}

Window* ToolBox::GetItemWindow(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->pWindow : nullptr;
}

void ToolBox::SetHelpId(sal_uInt16 nItemId, const std::string& rHelpId)
{
    if (Item* p = ImplFind(nItemId))
        p->aHelpId = rHelpId;
}

std::string ToolBox::GetHelpId(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aHelpId : std::string();
}

void ToolBox::SetItemCommand(sal_uInt16 nItemId, const rtl::OUString& rCommand)
{
    if (Item* p = ImplFind(nItemId))
        p->aCommand = rCommand;
}

rtl::OUString ToolBox::GetItemCommand(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aCommand : rtl::OUString();
}

void ToolBox::SetHelpText(sal_uInt16 nItemId, const rtl::OUString& rText)
{
    if (Item* p = ImplFind(nItemId))
        p->aHelpText = rText;
}

rtl::OUString ToolBox::GetHelpText(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aHelpText : rtl::OUString();
}

void ToolBox::SetQuickHelpText(sal_uInt16 nItemId, const rtl::OUString& rText)
{
    if (Item* p = ImplFind(nItemId))
        p->aQuickHelpText = rText;
}

rtl::OUString ToolBox::GetQuickHelpText(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p ? p->aQuickHelpText : rtl::OUString();
}

void ToolBox::SetItemDown(sal_uInt16 nItemId, bool bDown)
{
    if (Item* p = ImplFind(nItemId))
        p->bDown = bDown;
    Invalidate();
}

bool ToolBox::IsItemDown(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p && p->bDown;
}

void ToolBox::MouseMove(const MouseEvent& rMEvt)
{
    maLastMouseMove = rMEvt;
    const sal_uInt16 nItem = rMEvt.IsLeaveWindow() ? 0 : GetItemId(rMEvt.GetPosPixel());
    // Moving within one item neither restarts the delay nor hides the tip; a change of item, or
    // leaving, does away with both.
    if (nItem != mnTipItem)
    {
        maTipTimer.Stop();
        ImplHideTip();
        mnTipItem = nItem;
        if (nItem)
            maTipTimer.Start();
    }
    Control::MouseMove(rMEvt);
}

void ToolBox::SetItemState(sal_uInt16 nItemId, TriState eState)
{
    Item* p = ImplFind(nItemId);
    // Setting the state an item already has sends no event.
    if (!p || p->eState == eState)
        return;
    // Checking one item of a radio group unchecks the group's others.
    if (eState == STATE_CHECK && (p->nBits & TIB_RADIOCHECK))
    {
        // A group has no record of its own: it is the unbroken run of radio buttons around the
        // item, ended by a separator or a button without the bit. With radio buttons at 1 to 3,
        // checking 2 clears 1 and 3.
        size_t nPos = p - maItems.data();
        // The test comes before the decrement takes effect, so the unsigned index stops at 0 and
        // does not wrap round.
        for (size_t i = nPos; i-- > 0 && maItems[i].eType == TOOLBOXITEM_BUTTON &&
                              (maItems[i].nBits & TIB_RADIOCHECK);)
            maItems[i].eState = STATE_NOCHECK;
        for (size_t i = nPos + 1; i < maItems.size() && maItems[i].eType == TOOLBOXITEM_BUTTON &&
                                  (maItems[i].nBits & TIB_RADIOCHECK);
             ++i)
            maItems[i].eState = STATE_NOCHECK;
    }
    p->eState = eState;
    Invalidate();
    // Sent for the item that was set, not for those the group unchecked.
    CallEventListeners(VCLEVENT_TOOLBOX_ITEMCHECKED, reinterpret_cast<void*>(sal_uIntPtr(nItemId)));
}

TriState ToolBox::GetItemState(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    // An unknown id reads as unchecked.
    return p ? p->eState : STATE_NOCHECK;
}

void ToolBox::CheckItem(sal_uInt16 nItemId, bool bCheck)
{
    SetItemState(nItemId, bCheck ? STATE_CHECK : STATE_NOCHECK);
}

bool ToolBox::IsItemChecked(sal_uInt16 nItemId) const
{
    return GetItemState(nItemId) == STATE_CHECK;
}

void ToolBox::EnableItem(sal_uInt16 nItemId, bool bEnable)
{
    Item* p = ImplFind(nItemId);
    if (!p || p->bEnabled == bEnable)
        return;
    p->bEnabled = bEnable;
    // An embedded window takes its own input, so it has to be enabled and disabled along with its
    // item.
    if (p->pWindow)
        p->pWindow->Enable(bEnable);
    Invalidate();
}

bool ToolBox::IsItemEnabled(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p && p->bEnabled;
}

void ToolBox::ShowItem(sal_uInt16 nItemId, bool bVisible)
{
    if (Item* p = ImplFind(nItemId))
        p->bVisible = bVisible;
    // Showing or hiding one item moves those after it.
    ImplLayout();
}

bool ToolBox::IsItemVisible(sal_uInt16 nItemId) const
{
    const Item* p = ImplFind(nItemId);
    return p && p->bVisible;
}

void ToolBox::Click()
{
    maClickHdl.Call(this);
}

// Listeners come before the handler and may destroy the box, hence the check between them.
void ToolBox::Select()
{
    CallEventListeners(VCLEVENT_TOOLBOX_SELECT, reinterpret_cast<void*>(sal_uIntPtr(mnCurItemId)));
    if (Window::IsAlive(this))
        maSelectHdl.Call(this);
}

// Acts as a click on the item. Unknown, disabled and hidden items, a disabled box and items with
// an embedded window are refused with false.
bool ToolBox::TriggerItem(sal_uInt16 nItemId)
{
    Item* p = ImplFind(nItemId);
    if (!p || !p->bEnabled || !p->bVisible || !IsEnabled() || p->pWindow)
        return false;
    // Handlers get no id passed to them; they learn the item from this member while it is set.
    mnCurItemId = nItemId;
    Click();
    // The item was triggered, so the answer is true even though the box is gone.
    if (!Window::IsAlive(this))
        return true;
    if (p->nBits & TIB_AUTOCHECK)
    {
        // A radio item can be checked but not unchecked by a click; other items toggle, and a
        // state that is neither checked nor unchecked becomes checked.
        if (p->nBits & TIB_RADIOCHECK)
            SetItemState(nItemId, STATE_CHECK);
        else
            SetItemState(nItemId, p->eState == STATE_CHECK ? STATE_NOCHECK : STATE_CHECK);
    }
    // Comes after the automatic check, so the select handler sees the new state.
    Select();
    if (Window::IsAlive(this))
        mnCurItemId = 0;
    return true;
}

void ToolBox::MouseButtonDown(const MouseEvent& rMEvt)
{
    // A press ends the tip, and as mnTipItem stays the same, it does not come back until the
    // pointer goes to another item.
    maTipTimer.Stop();
    ImplHideTip();
    if (!rMEvt.IsLeft())
        return;
    sal_uInt16 nId = GetItemId(rMEvt.GetPosPixel());
    if (!nId)
        return;
    const Item* p = ImplFind(nId);
    Rectangle aRect = GetItemRect(nId);
    // The arrow's strip is the last 10 pixels: with a right edge at 35 it runs from 26 to 35. On a
    // disabled item the press goes on to TriggerItem, which refuses it.
    if ((p->nBits & TIB_DROPDOWN) && rMEvt.GetPosPixel().X() > aRect.Right() - DROPDOWN_WIDTH &&
        p->bEnabled)
    {
        mnCurItemId = nId;
        maDropdownHdl.Call(this);
        // The handler may have destroyed the box, for instance while a menu was open.
        if (Window::IsAlive(this))
            mnCurItemId = 0;
        return;
    }
    // Kept for the length of the call, so the handlers can tell which modifier keys were held.
    mnModifier = rMEvt.GetModifier();
    TriggerItem(nId);
    if (Window::IsAlive(this))
        mnModifier = 0;
}

void ToolBox::Paint(const Rectangle&)
{
    for (const Item& r : maItems)
    {
        // Embedded windows paint themselves, and a separator is just the gap it leaves.
        if (!r.bVisible || r.pWindow || r.eType != TOOLBOXITEM_BUTTON)
            continue;
        Rectangle aRect = GetItemRect(r.nId);
        // The face goes first, to lie beneath arrow, image and text.
        if (r.eState == STATE_CHECK)
            ImplDrawFace(aRect, true);
        if (r.nBits & TIB_DROPDOWN)
        {
            const Rectangle aArrow(Point(aRect.Right() - DROPDOWN_WIDTH + 1, aRect.Top()),
                                   Size(DROPDOWN_WIDTH, aRect.GetHeight()));
            ImplDrawSymbol(aArrow, SYMBOL_SPIN_DOWN);
            // Image or text is then centred in what the arrow leaves free.
            aRect.Right() -= DROPDOWN_WIDTH;
        }
        if (mbImagesShown && !!r.aImage)
        {
            ImplDrawImage(aRect, r);
            continue;
        }
        SetTextColor(Color(r.bEnabled ? guikit::look::TEXT : guikit::look::DISABLED_TEXT));
        DrawText(aRect, r.aText, TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER);
    }
}

void ToolBox::SetImagesShown(bool bShown)
{
    mbImagesShown = bShown;
    // Images and texts differ in width, so the items move.
    ImplLayout();
}

void ToolBox::ImplDrawImage(const Rectangle& rRect, const Item& rItem)
{
    const Size aImageSize = rItem.aImage.GetSizePixel();
    // Centred both ways: a 16 pixel image in an item 24 wide at 2 starts at 2 + 4 = 6.
    const Point aPos(rRect.Left() + (rRect.GetWidth() - aImageSize.Width()) / 2,
                     rRect.Top() + (rRect.GetHeight() - aImageSize.Height()) / 2);
    DrawBitmapEx(aPos, rItem.aImage.GetBitmapEx());
    if (rItem.bEnabled)
        return;
    // A disabled item's image shows faded under the face colour.
    SetLineColor();
    SetFillColor(Color(guikit::look::FACE));
    // The veil covers just the image's rectangle and lets 40 percent through, so the face makes up
    // the other 60.
    DrawTransparent(PolyPolygon(Polygon(Rectangle(aPos, aImageSize))), DISABLED_FADE_PERCENT);
}
