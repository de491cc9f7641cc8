// List boxes, multiple-selection list boxes and combo boxes.
#ifndef GUIKIT_LSTBOX_HXX
#define GUIKIT_LSTBOX_HXX

#include <guikit/edit.hxx>

#include <vector>

#define LISTBOX_APPEND ((sal_uInt16)0xFFFF)
#define LISTBOX_ENTRY_NOTFOUND ((sal_uInt16)0xFFFF)
// Entry flag: the entry cannot be selected.
#define LISTBOX_ENTRY_FLAG_DISABLE_SELECTION ((long)0x0000001)

// A list of text entries with data, one selected (several in a MultiListBox). Up, Down, Page
// Up, Page Down, Home and End move the selection and scroll it into view; a click selects the
// entry under the pointer, a double click runs the double-click handler as well.
class ListBox : public Control
{
public:
    explicit ListBox(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);

    sal_uInt16 InsertEntry(const rtl::OUString& rStr, sal_uInt16 nPos = LISTBOX_APPEND);
    void RemoveEntry(sal_uInt16 nPos);
    void RemoveEntry(const rtl::OUString& rStr);
    void Clear();
    sal_uInt16 GetEntryCount() const { return sal_uInt16(maEntries.size()); }
    rtl::OUString GetEntry(sal_uInt16 nPos) const;
    sal_uInt16 GetEntryPos(const rtl::OUString& rStr) const;
    sal_uInt16 GetEntryPos(const void* pData) const;
    void SetEntryData(sal_uInt16 nPos, void* pNewData);
    void* GetEntryData(sal_uInt16 nPos) const;
    void SetEntryFlags(sal_uInt16 nPos, long nFlags);
    long GetEntryFlags(sal_uInt16 nPos) const;

    // Selects without running the select handler (as the program does, not the user).
    void SelectEntryPos(sal_uInt16 nPos, bool bSelect = true);
    void SelectEntry(const rtl::OUString& rStr, bool bSelect = true);
    void SetNoSelection();
    sal_uInt16 GetSelectEntryCount() const;
    sal_uInt16 GetSelectEntryPos(sal_uInt16 nSelIndex = 0) const;
    rtl::OUString GetSelectEntry(sal_uInt16 nSelIndex = 0) const;
    bool IsEntryPosSelected(sal_uInt16 nPos) const;
    void SetTopEntry(sal_uInt16 nPos) { mnTop = nPos; }
    sal_uInt16 GetTopEntry() const { return mnTop; }
    void SetDropDownLineCount(sal_uInt16 nLines) { mnDropDownLines = nLines; }
    sal_uInt16 GetDropDownLineCount() const { return mnDropDownLines; }
    // The entry at a point of the window, or LISTBOX_ENTRY_NOTFOUND.
    sal_uInt16 GetEntryPosAt(const Point& rPos) const;
    // Shown closed, its selected entry beside the button that opens the list: a drop-down
    // list, and a single-selection list too low to show two whole entries, which would show
    // one and a cut piece of the next.
    bool IsShownClosed() const;

    void SetSelectHdl(const Link& rLink) { maSelectHdl = rLink; }
    void SetDoubleClickHdl(const Link& rLink) { maDoubleClickHdl = rLink; }
    // Runs the select handler after the listeners hear VCLEVENT_LISTBOX_SELECT.
    virtual void Select();
    virtual void DoubleClick();
    // While the drop-down entries are open, the person's highlight moved onto an entry
    // (GetHighlightEntryPos); when they close, DropDownEnded runs, after Select when an entry
    // was chosen.
    virtual void Highlight();
    virtual void DropDownEnded(bool bChosen);
    sal_uInt16 GetHighlightEntryPos() const { return mnHighlight; }
    bool IsInDropDown() const { return mbInDropDown; }

    void KeyInput(const KeyEvent& rKEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::List; }

protected:
    bool mbMulti = false;

private:
    struct Entry
    {
        rtl::OUString aText;
        void* pData = nullptr;
        long nFlags = 0;
        bool bSelected = false;
    };
    bool ImplSelectByUser(sal_uInt16 nPos, bool bToggle);
    // On a display a press on a closed list's button (or Alt+Down) opens its entries below
    // it to choose from; a press on its field gives it the focus, for the keys.
    void ImplOpenDropDown();
    static long ImplHighlightHdl(void* pThis, void* pMenu);
    Rectangle ImplButtonRect() const;
    sal_uInt16 ImplVisibleLines() const;
    void ImplMakeVisible(sal_uInt16 nPos);

    std::vector<Entry> maEntries;
    sal_uInt16 mnTop = 0;
    sal_uInt16 mnDropDownLines = 0;
    sal_uInt16 mnHighlight = LISTBOX_ENTRY_NOTFOUND;
    bool mbInDropDown = false;
    Link maSelectHdl;
    Link maDoubleClickHdl;
};

// A list box whose entries are selected and deselected independently (Ctrl+click toggles).
class MultiListBox : public ListBox
{
public:
    explicit MultiListBox(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);
};

// An edit with a list of proposals: choosing an entry puts its text into the edit. With
// WB_DROPDOWN a button at its right end (or Alt+Down) opens the entries to choose from.
class ComboBox : public Edit
{
public:
    explicit ComboBox(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);

    sal_uInt16 InsertEntry(const rtl::OUString& rStr, sal_uInt16 nPos = LISTBOX_APPEND);
    void RemoveEntry(const rtl::OUString& rStr);
    void Clear();
    sal_uInt16 GetEntryCount() const { return sal_uInt16(maEntries.size()); }
    rtl::OUString GetEntry(sal_uInt16 nPos) const;
    sal_uInt16 GetEntryPos(const rtl::OUString& rStr) const;
    // The user picks an entry: its text replaces the edit's and Select runs.
    void SelectEntryPos(sal_uInt16 nPos);
    void SetSelectHdl(const Link& rLink) { maSelectHdl = rLink; }
    virtual void Select();
    void SetDropDownLineCount(sal_uInt16 nLines) { mnDropDownLines = nLines; }

    void KeyInput(const KeyEvent& rKEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::ComboBox; }

private:
    bool ImplHasButton() const;
    void ImplOpenDropDown();

    std::vector<rtl::OUString> maEntries;
    sal_uInt16 mnDropDownLines = 0;
    Link maSelectHdl;
};

#endif
