// List boxes and combo boxes.

#include "displaybackend.hxx"

#include <guikit/button.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/menu.hxx>

#include <algorithm>

namespace
{
// The button of a closed drop-down field, at its right end.
Rectangle dropDownButtonRect(const Size& rSize)
{
    // The button is as wide as the field is high, but takes at most half the width: a 100x20 field
    // gets 20 pixels at x 80, a 30x20 field 15 pixels at x 15.
    const long nButton = std::min(rSize.Height(), rSize.Width() / 2);
    return Rectangle(Point(rSize.Width() - nButton, 0), Size(nButton, rSize.Height()));
}

bool onDisplay()
{
    // Drop-downs open only when this is true; otherwise the callers go on with their ordinary
    // mouse and key handling.
    const guikit::DisplayBackend* pBackend = guikit::ImplGetDisplayBackend();
    return pBackend && pBackend->IsConnected();
}

// Opens the entries below the field, the checked one marked, at most nLines at once (0: as many
// as the screen holds); the position chosen, or LISTBOX_ENTRY_NOTFOUND.
sal_uInt16 runDropDown(Window& rField, PopupMenu& rMenu, sal_uInt16 nLines)
{
    rMenu.SetVisibleLineCount(nLines);
    const sal_uInt16 nChosen =
        rMenu.Execute(&rField, Rectangle(Point(), rField.GetSizePixel()), POPUPMENU_EXECUTE_DOWN);
    // Turns the item id back into a position: id 3 is entry 2.
    return nChosen ? sal_uInt16(nChosen - 1) : LISTBOX_ENTRY_NOTFOUND;
}

// Item ids start at 1: 0 is the menu closed without a choice.
void insertDropDownEntry(PopupMenu& rMenu, size_t nPos, const rtl::OUString& rText, bool bChecked)
{
    // Cannot overflow, because InsertEntry keeps the number of entries below the largest 16-bit
    // value.
    const auto nId = sal_uInt16(nPos + 1);
    // Doubled tildes are shown as text; a single one would mark a shortcut letter in the menu.
    rMenu.InsertItem(nId, rText.replaceAll(u"~", u"~~"), MIB_CHECKABLE);
    rMenu.CheckItem(nId, bChecked);
}
} // namespace

ListBox::ListBox(Window* pParent, WinBits nStyle) : Control(pParent, nStyle) {}

sal_uInt16 ListBox::InsertEntry(const rtl::OUString& rStr, sal_uInt16 nPos)
{
    // The position type caps the count: one slot stays free for "not found".
    if (maEntries.size() >= LISTBOX_APPEND - 1)
        return LISTBOX_ENTRY_NOTFOUND;
    // Positions past the end append; the caller gets the position actually used.
    size_t nAt = std::min<size_t>(nPos, maEntries.size());
    maEntries.insert(maEntries.begin() + nAt, Entry{rStr});
    Invalidate();
    return sal_uInt16(nAt);
}

void ListBox::RemoveEntry(sal_uInt16 nPos)
{
    if (nPos >= maEntries.size())
        return;
    maEntries.erase(maEntries.begin() + nPos);
    Invalidate();
}

void ListBox::RemoveEntry(const rtl::OUString& rStr)
{
    // An unknown text gives LISTBOX_ENTRY_NOTFOUND, which the position overload ignores as out of
    // range.
    RemoveEntry(GetEntryPos(rStr));
}

void ListBox::Clear()
{
    maEntries.clear();
    // The first visible line has to go back to 0, as the old one may lie beyond the entries added
    // next.
    mnTop = 0;
    Invalidate();
}

rtl::OUString ListBox::GetEntry(sal_uInt16 nPos) const
{
    return nPos < maEntries.size() ? maEntries[nPos].aText : rtl::OUString();
}

sal_uInt16 ListBox::GetEntryPos(const rtl::OUString& rStr) const
{
    for (size_t i = 0; i < maEntries.size(); ++i)
        if (maEntries[i].aText == rStr)
            return sal_uInt16(i);
    return LISTBOX_ENTRY_NOTFOUND;
}

sal_uInt16 ListBox::GetEntryPos(const void* pData) const
{
    // Compares the pointers, not what they point to; the first match wins.
    for (size_t i = 0; i < maEntries.size(); ++i)
        if (maEntries[i].pData == pData)
            return sal_uInt16(i);
    return LISTBOX_ENTRY_NOTFOUND;
}

void ListBox::SetEntryData(sal_uInt16 nPos, void* pNewData)
{
    // Only the pointer is stored; what it points to stays the caller's.
    if (nPos < maEntries.size())
        maEntries[nPos].pData = pNewData;
}

void* ListBox::GetEntryData(sal_uInt16 nPos) const
{
    return nPos < maEntries.size() ? maEntries[nPos].pData : nullptr;
}

void ListBox::SetEntryFlags(sal_uInt16 nPos, long nFlags)
{
    if (nPos < maEntries.size())
        maEntries[nPos].nFlags = nFlags;
}

long ListBox::GetEntryFlags(sal_uInt16 nPos) const
{
    return nPos < maEntries.size() ? maEntries[nPos].nFlags : 0;
}

void ListBox::SelectEntryPos(sal_uInt16 nPos, bool bSelect)
{
    if (nPos >= maEntries.size())
        return;
    // A single-selection list drops the old selection first. Selecting from code calls no handler
    // and ignores the flag that disables an entry; both belong to ImplSelectByUser.
    if (bSelect && !mbMulti)
        for (Entry& r : maEntries)
            r.bSelected = false;
    maEntries[nPos].bSelected = bSelect;
    Invalidate();
}

void ListBox::SelectEntry(const rtl::OUString& rStr, bool bSelect)
{
    SelectEntryPos(GetEntryPos(rStr), bSelect);
}

void ListBox::SetNoSelection()
{
    for (Entry& r : maEntries)
        r.bSelected = false;
    Invalidate();
}

sal_uInt16 ListBox::GetSelectEntryCount() const
{
    return sal_uInt16(std::count_if(maEntries.begin(), maEntries.end(),
                                    [](const Entry& r) { return r.bSelected; }));
}

sal_uInt16 ListBox::GetSelectEntryPos(sal_uInt16 nSelIndex) const
{
    // The index counts down only on selected entries, as the left test comes first. With entries
    // 1, 4 and 6 selected, index 1 skips entry 1 and returns 4.
    for (size_t i = 0; i < maEntries.size(); ++i)
        if (maEntries[i].bSelected && nSelIndex-- == 0)
            return sal_uInt16(i);
    return LISTBOX_ENTRY_NOTFOUND;
}

rtl::OUString ListBox::GetSelectEntry(sal_uInt16 nSelIndex) const
{
    return GetEntry(GetSelectEntryPos(nSelIndex));
}

bool ListBox::IsEntryPosSelected(sal_uInt16 nPos) const
{
    return nPos < maEntries.size() && maEntries[nPos].bSelected;
}

sal_uInt16 ListBox::GetEntryPosAt(const Point& rPos) const
{
    long nLine = rPos.Y() / ImplLineHeight();
    if (rPos.Y() < 0 || rPos.X() < 0 || rPos.X() >= GetSizePixel().Width())
        return LISTBOX_ENTRY_NOTFOUND;
    size_t nPos = mnTop + size_t(nLine);
    return nPos < maEntries.size() ? sal_uInt16(nPos) : LISTBOX_ENTRY_NOTFOUND;
}

void ListBox::Select()
{
    // A listener may destroy the list, so the handler member is touched only while the window is
    // alive.
    CallEventListeners(VCLEVENT_LISTBOX_SELECT);
    if (Window::IsAlive(this))
        maSelectHdl.Call(this);
}

void ListBox::DoubleClick()
{
    CallEventListeners(VCLEVENT_LISTBOX_DOUBLECLICK);
    if (Window::IsAlive(this))
        maDoubleClickHdl.Call(this);
}

bool ListBox::ImplSelectByUser(sal_uInt16 nPos, bool bToggle)
{
    // False means the entry cannot be chosen, which makes KeyInput try the next one.
    if (nPos >= maEntries.size() || (maEntries[nPos].nFlags & LISTBOX_ENTRY_FLAG_DISABLE_SELECTION))
        return false;
    // Toggling needs a multiple selection; elsewhere the entry replaces whatever was selected.
    if (bToggle && mbMulti)
        SelectEntryPos(nPos, !maEntries[nPos].bSelected);
    else
    {
        if (!mbMulti && maEntries[nPos].bSelected)
            return true; // choosing the selected entry again changes nothing
        for (Entry& r : maEntries)
            r.bSelected = false;
        maEntries[nPos].bSelected = true;
    }
    Invalidate();
    // Comes last because handlers may destroy the list; callers must check IsAlive before they
    // touch it again.
    Select();
    return true;
}

sal_uInt16 ListBox::ImplVisibleLines() const
{
    // Only full lines count: 50 pixels hold three lines of 16. The minimum of 1 keeps the
    // scrolling arithmetic valid in a very low list.
    return sal_uInt16(std::max(1L, GetSizePixel().Height() / ImplLineHeight()));
}

void ListBox::ImplMakeVisible(sal_uInt16 nPos)
{
    if (nPos >= maEntries.size())
        return;
    // Scrolls as little as possible. With mnTop 2 and five lines, entry 9 moves the top to 5, so
    // that it becomes the last visible line.
    const sal_uInt16 nLines = ImplVisibleLines();
    sal_uInt16 nTop = mnTop;
    if (nPos < nTop)
        nTop = nPos;
    else if (nPos >= nTop + nLines)
        nTop = sal_uInt16(nPos - nLines + 1);
    if (nTop != mnTop)
    {
        mnTop = nTop;
        Invalidate();
    }
}

void ListBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    // Mod2 with Down opens the list; all other keys with a modifier go to the base class below.
    if (rCode.GetCode() == KEY_DOWN && rCode.GetModifier() == KEY_MOD2 && IsShownClosed() &&
        !maEntries.empty() && onDisplay())
        return ImplOpenDropDown();
    if (rCode.GetModifier() || maEntries.empty())
        return Control::KeyInput(rKEvt);
    sal_uInt16 nCur = GetSelectEntryPos();
    const long nLast = long(maEntries.size()) - 1;
    // A page keeps one entry of the old view in the new one.
    const long nPage = std::max(1, ImplVisibleLines() - 1);
    long nTarget;
    int nStep;
    switch (rCode.GetCode())
    {
    case KEY_DOWN:
        // Without a selection the arrow and page keys start at the first entry.
        nTarget = nCur == LISTBOX_ENTRY_NOTFOUND ? 0 : nCur + 1;
        nStep = 1;
        break;
    case KEY_UP:
        nTarget = nCur == LISTBOX_ENTRY_NOTFOUND ? 0 : long(nCur) - 1;
        nStep = -1;
        break;
    case KEY_PAGEDOWN:
        // Stops at the last entry: with ten entries and pages of four, going down from 7 gives 9,
        // not 11.
        nTarget = nCur == LISTBOX_ENTRY_NOTFOUND ? 0 : std::min(nLast, nCur + nPage);
        nStep = 1;
        break;
    case KEY_PAGEUP:
        nTarget = nCur == LISTBOX_ENTRY_NOTFOUND ? 0 : std::max(0L, long(nCur) - nPage);
        nStep = -1;
        break;
    case KEY_HOME:
        nTarget = 0;
        nStep = 1;
        break;
    case KEY_END:
        nTarget = nLast;
        // Steps backwards, so a disabled last entry leads to the nearest selectable one above it;
        // Home searches forwards for the same reason.
        nStep = -1;
        break;
    default:
        return Control::KeyInput(rKEvt);
    }
    // Entries that cannot be selected are stepped over. The view follows the selection, so the
    // entry the keys reached is never off the list's area.
    for (; nTarget >= 0 && nTarget <= nLast; nTarget += nStep)
        if (ImplSelectByUser(sal_uInt16(nTarget), false))
        {
            // The selection is read again because a handler may have changed it. When the target
            // starts outside the list, such as Down on the last entry, the loop does not run and
            // the selection stays.
            if (Window::IsAlive(this))
                ImplMakeVisible(GetSelectEntryPos());
            return;
        }
}

Rectangle ListBox::ImplButtonRect() const
{
    return dropDownButtonRect(GetSizePixel());
}

bool ListBox::IsShownClosed() const
{
    // A single-selection list too low for two lines counts as closed even without the style: with
    // lines of 16 pixels, that is a height below 32.
    return (GetStyle() & WB_DROPDOWN) ||
           (!mbMulti && GetSizePixel().Height() < 2 * ImplLineHeight());
}

void ListBox::ImplOpenDropDown()
{
    PopupMenu aMenu;
    for (size_t i = 0; i < maEntries.size(); ++i)
    {
        insertDropDownEntry(aMenu, i, maEntries[i].aText, maEntries[i].bSelected);
        // Keeps the menu in step with ImplSelectByUser, which would refuse this entry.
        if (maEntries[i].nFlags & LISTBOX_ENTRY_FLAG_DISABLE_SELECTION)
            aMenu.EnableItem(sal_uInt16(i + 1), false);
    }
    aMenu.SetHighlightHdl(Link(this, &ListBox::ImplHighlightHdl));
    // Stays set while the menu runs and while the select handlers are called, so both can be told
    // apart from a selection in the open list.
    mbInDropDown = true;
    const sal_uInt16 nChosen = runDropDown(*this, aMenu, mnDropDownLines);
    // The menu runs the handlers of others, and so does the selection below; after either the list
    // may be gone, and its members must not be touched.
    if (!Window::IsAlive(this))
        return;
    // Choosing the entry that was already selected counts as a choice too, though Select is not
    // called.
    const bool bChosen = nChosen != LISTBOX_ENTRY_NOTFOUND && ImplSelectByUser(nChosen, false);
    if (!Window::IsAlive(this))
        return;
    mbInDropDown = false;
    mnHighlight = LISTBOX_ENTRY_NOTFOUND;
    DropDownEnded(bChosen);
}

long ListBox::ImplHighlightHdl(void* pThis, void* pMenu)
{
    auto* pBox = static_cast<ListBox*>(pThis);
    const sal_uInt16 nId = static_cast<Menu*>(pMenu)->GetHighlightItemId();
    // Skips a menu without a highlight, ids outside the list and repeats, so Highlight runs only
    // when the position changes.
    if (nId == 0 || nId > pBox->maEntries.size() || nId - 1 == pBox->mnHighlight)
        return 0;
    pBox->mnHighlight = sal_uInt16(nId - 1);
    pBox->Highlight();
    return 0;
}

// Called while the drop-down is open, with mnHighlight already set to the new position; does
// nothing here.
void ListBox::Highlight() {}

// Called after the drop-down has closed and its state has been reset, with whether an entry was
// chosen; does nothing here.
void ListBox::DropDownEnded(bool) {}

void ListBox::MouseButtonDown(const MouseEvent& rMEvt)
{
    GrabFocus();
    // Taking the focus can run handlers that destroy the list.
    if (!Window::IsAlive(this))
        return;
    // A click beside the button, or without a display, falls through to selecting by line.
    if (IsShownClosed() && onDisplay() && !maEntries.empty() &&
        ImplButtonRect().IsInside(rMEvt.GetPosPixel()))
        return ImplOpenDropDown();
    sal_uInt16 nPos = GetEntryPosAt(rMEvt.GetPosPixel());
    if (nPos == LISTBOX_ENTRY_NOTFOUND)
        return;
    // Mod1 toggles the entry in a multiple selection and has no effect otherwise.
    if (!ImplSelectByUser(nPos, rMEvt.IsMod1()))
        return;
    // ImplSelectByUser also returns true when a handler has destroyed the list, so that is checked
    // here.
    if (rMEvt.GetClicks() == 2 && Window::IsAlive(this))
        DoubleClick();
}

void ListBox::Paint(const Rectangle&)
{
    Rectangle aRect(Point(), GetSizePixel());
    ImplDrawField(aRect);
    if (IsShownClosed())
    {
        // Closed, a drop-down list shows its selected entry beside the button that opens it.
        const Rectangle aButton = ImplButtonRect();
        ImplDrawFace(aButton, false);
        ImplDrawSymbol(aButton, SYMBOL_SPIN_DOWN);
        const sal_uInt16 nSelected = GetSelectEntryPos();
        // Without a selection the closed field shows only its button.
        if (nSelected != LISTBOX_ENTRY_NOTFOUND)
            ImplDrawText(Rectangle(Point(3, 0), Size(aButton.Left() - 3, aRect.GetHeight())),
                         maEntries[nSelected].aText, TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER);
        return;
    }
    long nLine = ImplLineHeight();
    long nY = 0;
    // A last line that fits only in part is drawn too, although ImplVisibleLines does not count
    // it.
    for (size_t i = mnTop; i < maEntries.size() && nY < aRect.GetHeight(); ++i, nY += nLine)
    {
        // One pixel is left free on either side so that the highlight does not cover the field's
        // frame.
        Rectangle aLine(Point(1, nY), Size(aRect.GetWidth() - 2, nLine));
        if (maEntries[i].bSelected)
        {
            SetLineColor();
            SetFillColor(Color(guikit::look::HIGHLIGHT));
            DrawRect(aLine);
        }
        aLine.Left() += 2;
        ImplDrawText(aLine, maEntries[i].aText, TEXT_DRAW_LEFT | TEXT_DRAW_VCENTER);
    }
}

MultiListBox::MultiListBox(Window* pParent, WinBits nStyle) : ListBox(pParent, nStyle)
{
    // Lets several entries be selected at once and stops a low list from being shown closed.
    mbMulti = true;
}

// ---- ComboBox -------------------------------------------------------------------------------

ComboBox::ComboBox(Window* pParent, WinBits nStyle) : Edit(pParent, nStyle) {}

sal_uInt16 ComboBox::InsertEntry(const rtl::OUString& rStr, sal_uInt16 nPos)
{
    // The same cap as in ListBox, so positions and menu ids fit their type.
    if (maEntries.size() >= LISTBOX_APPEND - 1)
        return LISTBOX_ENTRY_NOTFOUND;
    size_t nAt = std::min<size_t>(nPos, maEntries.size());
    maEntries.insert(maEntries.begin() + nAt, rStr);
    return sal_uInt16(nAt);
}

void ComboBox::RemoveEntry(const rtl::OUString& rStr)
{
    // Removes only the first entry with this text; the text in the field stays.
    auto it = std::find(maEntries.begin(), maEntries.end(), rStr);
    if (it != maEntries.end())
        maEntries.erase(it);
}

void ComboBox::Clear()
{
    maEntries.clear();
}

rtl::OUString ComboBox::GetEntry(sal_uInt16 nPos) const
{
    return nPos < maEntries.size() ? maEntries[nPos] : rtl::OUString();
}

sal_uInt16 ComboBox::GetEntryPos(const rtl::OUString& rStr) const
{
    auto it = std::find(maEntries.begin(), maEntries.end(), rStr);
    return it == maEntries.end() ? LISTBOX_ENTRY_NOTFOUND : sal_uInt16(it - maEntries.begin());
}

void ComboBox::SelectEntryPos(sal_uInt16 nPos)
{
    if (nPos >= maEntries.size())
        return;
    // The field's text is the only record of the selection: the drop-down and the arrow keys look
    // the entry up by it. Unlike in ListBox, selecting from code calls the handlers here.
    SetText(maEntries[nPos]);
    ImplModified();
    // ImplModified may run handlers that destroy the box.
    if (Window::IsAlive(this))
        Select();
}

void ComboBox::Select()
{
    CallEventListeners(VCLEVENT_COMBOBOX_SELECT);
    if (Window::IsAlive(this))
        maSelectHdl.Call(this);
}

void ComboBox::ImplOpenDropDown()
{
    PopupMenu aMenu;
    const rtl::OUString aText = GetText();
    // Marks the entries equal to the field's text; typed text that matches none leaves the menu
    // without a mark.
    for (size_t i = 0; i < maEntries.size(); ++i)
        insertDropDownEntry(aMenu, i, maEntries[i], maEntries[i] == aText);
    const sal_uInt16 nChosen = runDropDown(*this, aMenu, mnDropDownLines);
    // SelectEntryPos checks the position again, should the entries have changed while the menu was
    // open.
    if (Window::IsAlive(this) && nChosen != LISTBOX_ENTRY_NOTFOUND)
        SelectEntryPos(nChosen);
}

bool ComboBox::ImplHasButton() const
{
    // An empty list has no button, so painting, mouse and keys all treat the box as a plain edit
    // field.
    return (GetStyle() & WB_DROPDOWN) && !maEntries.empty();
}

void ComboBox::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (ImplHasButton() && onDisplay() &&
        dropDownButtonRect(GetSizePixel()).IsInside(rMEvt.GetPosPixel()))
    {
        // The focus change can destroy the box, hence the check before the menu opens.
        GrabFocus();
        if (Window::IsAlive(this))
            ImplOpenDropDown();
        return;
    }
    Edit::MouseButtonDown(rMEvt);
}

void ComboBox::Paint(const Rectangle& rRect)
{
    Edit::Paint(rRect);
    if (!ImplHasButton())
        return;
    // Painted after the edit field, so the button lies over its right end.
    const Rectangle aButton = dropDownButtonRect(GetSizePixel());
    ImplDrawFace(aButton, false);
    ImplDrawSymbol(aButton, SYMBOL_SPIN_DOWN);
}

void ComboBox::KeyInput(const KeyEvent& rKEvt)
{
    const KeyCode& rCode = rKEvt.GetKeyCode();
    sal_uInt16 nCode = rCode.GetCode();
    if (nCode == KEY_DOWN && rCode.GetModifier() == KEY_MOD2 && ImplHasButton() && onDisplay())
        return ImplOpenDropDown();
    if (!rCode.GetModifier() && (nCode == KEY_UP || nCode == KEY_DOWN) && !maEntries.empty())
    {
        sal_uInt16 nCur = GetEntryPos(GetText());
        // Text that matches no entry leads to the first one for either key. From entry 2 of three,
        // Down gives 3, which is out of range and changes nothing.
        long nNext = nCur == LISTBOX_ENTRY_NOTFOUND ? 0 : nCur + (nCode == KEY_DOWN ? 1 : -1);
        if (nNext >= 0 && nNext < long(maEntries.size()))
            SelectEntryPos(sal_uInt16(nNext));
        // The arrow key is used up even at the ends of the list; with no entries it goes to Edit.
        return;
    }
    Edit::KeyInput(rKEvt);
}
