// Value sets: grids of colour or text items.

#include <guikit/valueset.hxx>

#include <algorithm>

// Keeps an ordered list of items, lays them out line by line in a grid of equal cells and lets the
// user pick one by mouse or keyboard. Callers address items by id, which a linear search turns
// into a position. The selection is stored as an id too, so inserting or removing other items does
// not shift it. Mouse and cursor keys both end in ImplSelectByUser, which notifies listeners and
// the select handler, while SelectItem changes the selection silently.
ValueSet::ValueSet(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

void ValueSet::ImplInsert(Item aItem, sal_uInt16 nPos)
{
    if (aItem.nId == 0 || GetItemPos(aItem.nId) != VALUESET_ITEM_NOTFOUND)
        return; // ids are unique and 0 means "none"
    // A position past the end appends the item.
    maItems.insert(maItems.begin() + std::min<size_t>(nPos, maItems.size()), std::move(aItem));
    Invalidate();
}

void ValueSet::InsertItem(sal_uInt16 nItemId, const Color& rColor, const rtl::OUString& rText,
                          sal_uInt16 nPos)
{
    ImplInsert(Item{nItemId, rColor, true, rText}, nPos);
}

void ValueSet::InsertItem(sal_uInt16 nItemId, const rtl::OUString& rText, sal_uInt16 nPos)
{
    ImplInsert(Item{nItemId, Color(), false, rText}, nPos);
}

void ValueSet::RemoveItem(sal_uInt16 nItemId)
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    if (nPos == VALUESET_ITEM_NOTFOUND)
        return;
    maItems.erase(maItems.begin() + nPos);
    if (mnSelItemId == nItemId)
        mnSelItemId = 0;
    Invalidate();
}

void ValueSet::Clear()
{
    maItems.clear();
    mnSelItemId = 0;
    Invalidate();
}

sal_uInt16 ValueSet::GetItemId(sal_uInt16 nPos) const
{
    // Position n beyond the list gives 0, the id that no item can have.
    return nPos < maItems.size() ? maItems[nPos].nId : 0;
}

sal_uInt16 ValueSet::GetItemPos(sal_uInt16 nItemId) const
{
    for (size_t i = 0; i < maItems.size(); ++i)
        if (maItems[i].nId == nItemId)
            return sal_uInt16(i);
    return VALUESET_ITEM_NOTFOUND;
}

Rectangle ValueSet::GetItemRect(sal_uInt16 nItemId) const
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    if (nPos == VALUESET_ITEM_NOTFOUND)
        return Rectangle();
    long nCol = nPos % mnCols, nLine = nPos / mnCols;
    return Rectangle(
        Point(2 + nCol * (maItemSize.Width() + 2), 2 + nLine * (maItemSize.Height() + 2)),
        maItemSize);
}

sal_uInt16 ValueSet::GetItemId(const Point& rPos) const
{
    // A point in the two-pixel gap between cells belongs to no item and gives 0.
    for (const Item& r : maItems)
        if (GetItemRect(r.nId).IsInside(rPos))
            return r.nId;
    return 0;
}

rtl::OUString ValueSet::GetItemText(sal_uInt16 nItemId) const
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    return nPos == VALUESET_ITEM_NOTFOUND ? rtl::OUString() : maItems[nPos].aText;
}

Color ValueSet::GetItemColor(sal_uInt16 nItemId) const
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    return nPos == VALUESET_ITEM_NOTFOUND ? Color() : maItems[nPos].aColor;
}

void ValueSet::SetItemData(sal_uInt16 nItemId, void* pData)
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    if (nPos != VALUESET_ITEM_NOTFOUND)
        maItems[nPos].pData = pData;
}

void* ValueSet::GetItemData(sal_uInt16 nItemId) const
{
    sal_uInt16 nPos = GetItemPos(nItemId);
    return nPos == VALUESET_ITEM_NOTFOUND ? nullptr : maItems[nPos].pData;
}

void ValueSet::SetColCount(sal_uInt16 nNewCols)
{
    // GetItemRect and GetLineCount divide by the column count, so it must not become 0.
    mnCols = std::max<sal_uInt16>(nNewCols, 1);
    Invalidate();
}

sal_uInt16 ValueSet::GetLineCount() const
{
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 lines, and an empty set gives 0.
    return sal_uInt16((maItems.size() + mnCols - 1) / mnCols);
}

void ValueSet::SelectItem(sal_uInt16 nItemId)
{
    // Id 0 passes and clears the selection; an unknown id leaves the old one in place.
    if (nItemId && GetItemPos(nItemId) == VALUESET_ITEM_NOTFOUND)
        return;
    mnSelItemId = nItemId;
    Invalidate();
}

void ValueSet::Select()
{
    CallEventListeners(VCLEVENT_LISTBOX_SELECT);
    // A listener may have deleted this control, and the handler is a member of it.
    if (Window::IsAlive(this))
        maSelectHdl.Call(this);
}

void ValueSet::DoubleClick()
{
    maDoubleClickHdl.Call(this);
}

void ValueSet::ImplSelectByUser(sal_uInt16 nPos)
{
    // Picking the item that is already selected notifies nobody.
    if (nPos >= maItems.size() || maItems[nPos].nId == mnSelItemId)
        return;
    mnSelItemId = maItems[nPos].nId;
    Invalidate();
    Select();
}

void ValueSet::MouseButtonDown(const MouseEvent& rMEvt)
{
    GrabFocus();
    // Taking the focus runs focus handlers, which may delete this control.
    sal_uInt16 nId = Window::IsAlive(this) ? GetItemId(rMEvt.GetPosPixel()) : 0;
    if (!nId)
        return;
    ImplSelectByUser(GetItemPos(nId));
    if (rMEvt.GetClicks() == 2 && Window::IsAlive(this))
        DoubleClick();
}

void ValueSet::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    if (rCode.GetModifier() || maItems.empty())
        return Control::KeyInput(rKEvt);
    sal_uInt16 nCur = GetItemPos(mnSelItemId);
    // With nothing selected, -1 makes Right land on item 0; the other cursor keys test for it
    // themselves.
    long nPos = nCur == VALUESET_ITEM_NOTFOUND ? -1 : nCur;
    long nLast = long(maItems.size()) - 1;
    long nNew;
    switch (rCode.GetCode())
    {
    case KEY_RIGHT:
        nNew = nPos + 1;
        break;
    case KEY_LEFT:
        nNew = nPos < 0 ? 0 : nPos - 1;
        break;
    case KEY_DOWN:
        nNew = nPos < 0 ? 0 : nPos + mnCols;
        break;
    case KEY_UP:
        nNew = nPos < 0 ? 0 : nPos - mnCols;
        break;
    case KEY_HOME:
        nNew = 0;
        break;
    case KEY_END:
        nNew = nLast;
        break;
    case KEY_RETURN:
        if (mnSelItemId)
            DoubleClick();
        return;
    default:
        return Control::KeyInput(rKEvt);
    }
    // Moving off the grid stays put.
    if (nNew >= 0 && nNew <= nLast)
        ImplSelectByUser(sal_uInt16(nNew));
}

void ValueSet::Paint(const Rectangle&)
{
    ImplDrawField(Rectangle(Point(), GetSizePixel()));
    for (const Item& r : maItems)
    {
        Rectangle aRect = GetItemRect(r.nId);
        if (r.bColor)
        {
            SetLineColor();
            SetFillColor(r.aColor);
            DrawRect(aRect);
        }
        else
            ImplDrawText(aRect, r.aText, TEXT_DRAW_CENTER | TEXT_DRAW_VCENTER | TEXT_DRAW_CLIP);
        if (r.nId == mnSelItemId)
        {
            // The frame runs one pixel outside the cell, in the gap, so it leaves the item's own
            // colour uncovered.
            SetLineColor(Color(guikit::look::HIGHLIGHT));
            SetFillColor();
            DrawRect(Rectangle(aRect.Left() - 1, aRect.Top() - 1, aRect.Right() + 1,
                               aRect.Bottom() + 1));
        }
    }
}
