// The status bar's items, their areas and texts.
// Status bars.

#include <guikit/status.hxx>

#include <algorithm>

// Draws a row of items, a single text or a progress bar, in rising order of precedence, and
// reports double clicks on items. Items lie in maItems in display order and are found by id with a
// linear search. Their areas are not stored: GetItemRect() works them out from widths, offsets and
// the current window size, for painting and hit testing alike. New progress texts and values are
// taken only between StartProgressMode() and EndProgressMode().
StatusBar::StatusBar(Window* pParent, WinBits nStyle) : Control(pParent, nStyle)
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
}

void StatusBar::InsertItem(sal_uInt16 nItemId, sal_uInt32 nWidth, StatusBarItemBits nBits,
                           long nOffset, sal_uInt16 nPos)
{
    // Id 0 is what GetItemId() returns for no item, and a second item with the same id would stay
    // hidden behind the first in searches, so both are refused.
    if (nItemId == 0 || GetItemPos(nItemId) != STATUSBAR_ITEM_NOTFOUND)
        return;
    // A position past the end appends.
    maItems.insert(maItems.begin() + std::min<size_t>(nPos, maItems.size()),
                   Item{nItemId, long(nWidth), nBits, nOffset, {}, {}});
    Invalidate();
}

void StatusBar::RemoveItem(sal_uInt16 nItemId)
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    if (nPos != STATUSBAR_ITEM_NOTFOUND)
        maItems.erase(maItems.begin() + nPos);
    Invalidate();
}

void StatusBar::Clear()
{
    maItems.clear();
    Invalidate();
}

sal_uInt16 StatusBar::GetItemId(sal_uInt16 nPos) const
{
    return nPos < maItems.size() ? maItems[nPos].nId : 0;
}

sal_uInt16 StatusBar::GetItemPos(sal_uInt16 nItemId) const
{
    for (size_t i = 0; i < maItems.size(); ++i)
        if (maItems[i].nId == nItemId)
            return sal_uInt16(i);
    return STATUSBAR_ITEM_NOTFOUND;
}

Rectangle StatusBar::GetItemRect(sal_uInt16 nItemId) const
{
    long nFixed = 0;
    int nAuto = 0;
    for (const Item& r : maItems)
    {
        nFixed += r.nWidth + r.nOffset;
        if (r.nBits & SIB_AUTOSIZE)
            ++nAuto;
    }
    // Room left over is shared among the autosize items. At 300 pixels, items of 100 and 50, each
    // with an offset of 5, use 160; if only the second autosizes, it gets the other 140 and runs
    // from 110 for 190 pixels. When the window is too narrow the extra is 0 and the items keep
    // their widths.
    long nExtra = nAuto ? std::max<long>(GetSizePixel().Width() - nFixed, 0) / nAuto : 0;
    long nX = 0;
    long nHeight = std::max<long>(GetSizePixel().Height() - 4, 0);
    for (const Item& r : maItems)
    {
        nX += r.nOffset;
        long nWidth = r.nWidth + ((r.nBits & SIB_AUTOSIZE) ? nExtra : 0);
        if (r.nId == nItemId)
            return Rectangle(Point(nX, 2), Size(nWidth, nHeight));
        nX += nWidth;
    }
    return Rectangle();
}

sal_uInt16 StatusBar::GetItemId(const Point& rPos) const
{
    // The offsets before items belong to no item, so a point there gives 0.
    for (const Item& r : maItems)
        if (GetItemRect(r.nId).IsInside(rPos))
            return r.nId;
    return 0;
}

StatusBarItemBits StatusBar::GetItemBits(sal_uInt16 nItemId) const
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    return nPos == STATUSBAR_ITEM_NOTFOUND ? 0 : maItems[nPos].nBits;
}

void StatusBar::SetItemText(sal_uInt16 nItemId, const rtl::OUString& rText)
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    // An unchanged text causes no repaint.
    if (nPos == STATUSBAR_ITEM_NOTFOUND || maItems[nPos].aText == rText)
        return;
    maItems[nPos].aText = rText;
    Invalidate();
}

rtl::OUString StatusBar::GetItemText(sal_uInt16 nItemId) const
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    return nPos == STATUSBAR_ITEM_NOTFOUND ? rtl::OUString() : maItems[nPos].aText;
}

void StatusBar::SetHelpId(sal_uInt16 nItemId, const std::string& rHelpId)
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    if (nPos != STATUSBAR_ITEM_NOTFOUND)
        maItems[nPos].aHelpId = rHelpId;
}

std::string StatusBar::GetHelpId(sal_uInt16 nItemId) const
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    return nPos == STATUSBAR_ITEM_NOTFOUND ? std::string() : maItems[nPos].aHelpId;
}

void StatusBar::SetText(const rtl::OUString& rText)
{
    Window::SetText(rText);
}

void StatusBar::UserDraw(const Rectangle& rRect, sal_uInt16 nItemId)
{
    // The event lives on the stack, so the handler must not keep the pointer.
    StatusBarDrawEvent aEvent{rRect, nItemId};
    maUserDrawHdl.Call(&aEvent);
}

void StatusBar::Command(const CommandEvent& rCEvt)
{
    // A nonzero result means the handler has dealt with the command.
    if (maCommandHdl.Call(const_cast<CommandEvent*>(&rCEvt)))
        return;
    Control::Command(rCEvt);
}

void StatusBar::MouseButtonDown(const MouseEvent& rMEvt)
{
    const sal_uInt16 nId = GetItemId(rMEvt.GetPosPixel());
    if (rMEvt.IsLeft() && rMEvt.GetClicks() == 2 && nId)
    {
        mnCurItemId = nId;
        maDoubleClickHdl.Call(this);
        mnCurItemId = 0;
        return;
    }
    Control::MouseButtonDown(rMEvt);
}

namespace
{
// The progress bar's margins inside the status bar, and the least width it keeps beside the
// text.
constexpr long PROGRESS_MARGIN = 3;
constexpr long PROGRESS_MIN_WIDTH = 60;
} // namespace

void StatusBar::StartProgressMode(const rtl::OUString& rText)
{
    mbProgressMode = true;
    maProgressText = rText;
    mnPercent = 0;
    Invalidate();
    // Paints right away instead of waiting for the event loop, so that progress shows while the
    // caller is busy.
    Update();
}

void StatusBar::SetProgressText(const rtl::OUString& rText)
{
    if (!mbProgressMode || rText == maProgressText)
        return;
    maProgressText = rText;
    Invalidate();
    Update();
}

void StatusBar::SetProgressValue(sal_uInt16 nPercent)
{
    // Capped before the comparison, so 150 after 100 changes nothing and costs no repaint.
    nPercent = std::min<sal_uInt16>(nPercent, 100);
    if (!mbProgressMode || nPercent == mnPercent)
        return;
    mnPercent = nPercent;
    Invalidate();
    Update();
}

void StatusBar::EndProgressMode()
{
    if (!mbProgressMode)
        return;
    mbProgressMode = false;
    maProgressText = rtl::OUString();
    mnPercent = 0;
    Invalidate();
    Update();
}

Rectangle StatusBar::GetProgressRect() const
{
    const Size aSize = GetSizePixel();
    const long nTextEnd = STATUSBAR_OFFSET + GetTextWidth(maProgressText) + 2 * STATUSBAR_OFFSET;
    // Long text pushes the bar to the right only until 60 pixels remain: in a window 200 wide its
    // left edge stops at 137 and its last pixel is 196. In a window narrower than 66 the left
    // margin wins and the bar shrinks below that width.
    const long nLeft = std::min(nTextEnd, aSize.Width() - PROGRESS_MARGIN - PROGRESS_MIN_WIDTH);
    return Rectangle(
        Point(std::max(nLeft, PROGRESS_MARGIN), PROGRESS_MARGIN),
        Point(aSize.Width() - 1 - PROGRESS_MARGIN, aSize.Height() - 1 - PROGRESS_MARGIN));
}

Rectangle StatusBar::GetProgressFillRect() const
{
    const Rectangle aBar = GetProgressRect();
    const long nInner = aBar.GetWidth() - 2;
    // Counts inside the one pixel frame: a bar 60 wide has 58 inner pixels, so 50 percent fills 29
    // and 1 percent rounds down to none.
    const long nFilled = nInner * mnPercent / 100;
    if (nFilled <= 0 || aBar.GetHeight() <= 2)
        return Rectangle();
    return Rectangle(Point(aBar.Left() + 1, aBar.Top() + 1), Size(nFilled, aBar.GetHeight() - 2));
}

void StatusBar::Paint(const Rectangle&)
{
    if (mbProgressMode)
    {
        ImplDrawText(Rectangle(Point(STATUSBAR_OFFSET, 0), GetSizePixel()), maProgressText,
                     TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER);
        SetLineColor(Color(guikit::look::SHADOW));
        SetFillColor();
        DrawRect(GetProgressRect());
        if (const Rectangle aFill = GetProgressFillRect(); !aFill.IsEmpty())
        {
            SetLineColor();
            SetFillColor(Color(guikit::look::HIGHLIGHT));
            DrawRect(aFill);
        }
        return;
    }
    // A window text hides all items until it is empty again.
    if (!GetText().isEmpty())
    {
        ImplDrawText(Rectangle(Point(4, 0), GetSizePixel()), GetText(),
                     TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER);
        return;
    }
    for (const Item& r : maItems)
    {
        Rectangle aRect = GetItemRect(r.nId);
        if (r.nBits & SIB_IN)
        {
            SetLineColor(Color(guikit::look::SHADOW));
            SetFillColor();
            DrawRect(aRect);
        }
        // The handler draws the content over any frame drawn above; the item's own text is left
        // out.
        if (r.nBits & SIB_USERDRAW)
        {
            UserDraw(aRect, r.nId);
            continue;
        }
        // Left wins if both bits are set; with neither, the text is centred.
        sal_uInt16 nAlign = (r.nBits & SIB_LEFT)    ? TEXT_DRAW_LEFT
                            : (r.nBits & SIB_RIGHT) ? TEXT_DRAW_RIGHT
                                                    : TEXT_DRAW_CENTER;
        ImplDrawText(aRect, r.aText, nAlign | TEXT_DRAW_VCENTER | TEXT_DRAW_CLIP);
    }
}
