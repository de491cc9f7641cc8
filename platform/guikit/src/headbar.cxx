// The header bar's items and their layout.
// Header bars.

#include <guikit/headbar.hxx>

#include <algorithm>

// Keeps the header's items in a vector whose order is their order from left to right. Positions on
// screen are not stored: an item starts where the widths before it end, and painting asks for that
// rectangle item by item. Callers address items by id, which a linear search turns into a
// position; an unknown id yields an empty or zero answer. Changing the list invalidates the
// window.
HeaderBar::HeaderBar(Window* pParent, WinBits nStyle) : Control(pParent, nStyle)
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
}

void HeaderBar::InsertItem(sal_uInt16 nItemId, const rtl::OUString& rText, long nWidth,
                           HeaderBarItemBits nBits, sal_uInt16 nPos)
{
    // Id 0 is what GetItemId returns for no item, and a duplicate id would never be found, as the
    // searches stop at the first match.
    if (nItemId == 0 || GetItemPos(nItemId) != HEADERBAR_ITEM_NOTFOUND)
        return;
    // A position past the end appends. Negative widths become 0, so no item starts left of the one
    // before it.
    maItems.insert(maItems.begin() + std::min<size_t>(nPos, maItems.size()),
                   Item{nItemId, rText, std::max<long>(nWidth, 0), nBits});
    Invalidate();
}

void HeaderBar::Clear()
{
    maItems.clear();
    Invalidate();
}

sal_uInt16 HeaderBar::GetItemId(sal_uInt16 nPos) const
{
    return nPos < maItems.size() ? maItems[nPos].nId : 0;
}

sal_uInt16 HeaderBar::GetItemPos(sal_uInt16 nItemId) const
{
    for (size_t i = 0; i < maItems.size(); ++i)
        if (maItems[i].nId == nItemId)
            return sal_uInt16(i);
    return HEADERBAR_ITEM_NOTFOUND;
}

rtl::OUString HeaderBar::GetItemText(sal_uInt16 nItemId) const
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    return nPos == HEADERBAR_ITEM_NOTFOUND ? rtl::OUString() : maItems[nPos].aText;
}

long HeaderBar::GetItemSize(sal_uInt16 nItemId) const
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    return nPos == HEADERBAR_ITEM_NOTFOUND ? 0 : maItems[nPos].nWidth;
}

HeaderBarItemBits HeaderBar::GetItemBits(sal_uInt16 nItemId) const
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    return nPos == HEADERBAR_ITEM_NOTFOUND ? 0 : maItems[nPos].nBits;
}

Rectangle HeaderBar::GetItemRect(sal_uInt16 nItemId) const
{
    // With widths 50, 80 and 30 the third item starts at x 130.
    long nX = 0;
    for (const Item& r : maItems)
    {
        if (r.nId == nItemId)
            return Rectangle(Point(nX, 0), Size(r.nWidth, GetSizePixel().Height()));
        nX += r.nWidth;
    }
    return Rectangle();
}

Size HeaderBar::GetOptimalSize(long) const
{
    long nWidth = 0;
    for (const Item& r : maItems)
        nWidth += r.nWidth;
    // The width passed in is ignored, as the items stay on one line.
    return Size(nWidth, ImplLineHeight() + 4);
}

void HeaderBar::Paint(const Rectangle&)
{
    for (const Item& r : maItems)
    {
        Rectangle aRect = GetItemRect(r.nId);
        // An item of width 0 has nothing to draw.
        if (aRect.IsEmpty())
            continue;
        ImplDrawFace(aRect, false);
        // Right wins over centred when both bits are set, and left is the fallback.
        sal_uInt16 nAlign = (r.nBits & HIB_RIGHT)    ? TEXT_DRAW_RIGHT
                            : (r.nBits & HIB_CENTER) ? TEXT_DRAW_CENTER
                                                     : TEXT_DRAW_LEFT;
        // The text is inset only after the face has been drawn over the full rectangle.
        aRect.Left() += 3;
        aRect.Right() -= 3;
        ImplDrawText(aRect, r.aText, nAlign | TEXT_DRAW_VCENTER | TEXT_DRAW_CLIP);
    }
}
