// Tool boxes: rows of buttons, separators and windows.
#ifndef GUIKIT_TOOLBOX_HXX
#define GUIKIT_TOOLBOX_HXX

#include <guikit/button.hxx>
#include <guikit/image.hxx>
#include <guikit/timer.hxx>

#include <vector>

#define TOOLBOX_APPEND ((sal_uInt16)0xFFFF)
#define TOOLBOX_ITEM_NOTFOUND ((sal_uInt16)0xFFFF)

// Item bits.
typedef sal_uInt16 ToolBoxItemBits;
#define TIB_CHECKABLE ((ToolBoxItemBits)0x0001)
#define TIB_RADIOCHECK ((ToolBoxItemBits)0x0002)
#define TIB_AUTOCHECK ((ToolBoxItemBits)0x0004)
#define TIB_LEFT ((ToolBoxItemBits)0x0008)
#define TIB_AUTOSIZE ((ToolBoxItemBits)0x0010)
#define TIB_DROPDOWN ((ToolBoxItemBits)0x0020)
#define TIB_REPEAT ((ToolBoxItemBits)0x0040)

enum ToolBoxItemType
{
    TOOLBOXITEM_DONTKNOW,
    TOOLBOXITEM_BUTTON,
    TOOLBOXITEM_SPACE,
    TOOLBOXITEM_SEPARATOR
};

// A row of items: buttons (with check state), separators and windows placed in an item.
// A click on an enabled button item makes it the current item, toggles an auto-check item
// and calls Select; disabled and hidden items take no clicks.
class ToolBox : public Control
{
public:
    explicit ToolBox(Window* pParent, WinBits nStyle = 0);
    ~ToolBox() override;

    void InsertItem(sal_uInt16 nItemId, const rtl::OUString& rText, ToolBoxItemBits nBits = 0,
                    sal_uInt16 nPos = TOOLBOX_APPEND);
    void InsertWindow(sal_uInt16 nItemId, Window* pWindow, ToolBoxItemBits nBits = 0,
                      sal_uInt16 nPos = TOOLBOX_APPEND);
    void InsertSeparator(sal_uInt16 nPos = TOOLBOX_APPEND);
    void RemoveItem(sal_uInt16 nPos);
    void Clear();

    sal_uInt16 GetItemCount() const { return sal_uInt16(maItems.size()); }
    ToolBoxItemType GetItemType(sal_uInt16 nPos) const;
    sal_uInt16 GetItemId(sal_uInt16 nPos) const;
    sal_uInt16 GetItemPos(sal_uInt16 nItemId) const;
    // The item under a point, or 0.
    sal_uInt16 GetItemId(const Point& rPos) const;
    Rectangle GetItemRect(sal_uInt16 nItemId) const;
    sal_uInt16 GetCurItemId() const { return mnCurItemId; }
    // The modifier keys held while the item was clicked (KEY_SHIFT, KEY_MOD1 ...), during
    // Click and Select; 0 for an item pressed otherwise.
    sal_uInt16 GetModifier() const { return mnModifier; }

    void SetItemText(sal_uInt16 nItemId, const rtl::OUString& rText);
    rtl::OUString GetItemText(sal_uInt16 nItemId) const;
    void SetItemImage(sal_uInt16 nItemId, const Image& rImage);
    Image GetItemImage(sal_uInt16 nItemId) const;
    /** Gives each item the list's image of its id; items the list has no image for keep
        theirs. */
    void SetImageList(const ImageList& rImageList);
    void SetItemBits(sal_uInt16 nItemId, ToolBoxItemBits nBits);
    ToolBoxItemBits GetItemBits(sal_uInt16 nItemId) const;
    void SetItemWindow(sal_uInt16 nItemId, Window* pNewWindow);
    Window* GetItemWindow(sal_uInt16 nItemId) const;
    void SetHelpId(sal_uInt16 nItemId, const std::string& rHelpId);
    std::string GetHelpId(sal_uInt16 nItemId) const;
    using Window::GetHelpId;
    using Window::SetHelpId;
    // What a controller of the frame's bars keeps on an item: its command URL, its help and
    // tip texts, and whether it shows pressed.
    void SetItemCommand(sal_uInt16 nItemId, const rtl::OUString& rCommand);
    rtl::OUString GetItemCommand(sal_uInt16 nItemId) const;
    void SetHelpText(sal_uInt16 nItemId, const rtl::OUString& rText);
    rtl::OUString GetHelpText(sal_uInt16 nItemId) const;
    void SetQuickHelpText(sal_uInt16 nItemId, const rtl::OUString& rText);
    rtl::OUString GetQuickHelpText(sal_uInt16 nItemId) const;
    void SetItemDown(sal_uInt16 nItemId, bool bDown);
    bool IsItemDown(sal_uInt16 nItemId) const;
    // The mouse moves the last MouseMove told (a test reads what a controller sent).
    void MouseMove(const MouseEvent& rMEvt) override;
    const MouseEvent& GetLastMouseMove() const { return maLastMouseMove; }

    void CheckItem(sal_uInt16 nItemId, bool bCheck = true);
    bool IsItemChecked(sal_uInt16 nItemId) const;
    void SetItemState(sal_uInt16 nItemId, TriState eState);
    TriState GetItemState(sal_uInt16 nItemId) const;
    void EnableItem(sal_uInt16 nItemId, bool bEnable = true);
    bool IsItemEnabled(sal_uInt16 nItemId) const;
    void ShowItem(sal_uInt16 nItemId, bool bVisible = true);
    void HideItem(sal_uInt16 nItemId) { ShowItem(nItemId, false); }
    bool IsItemVisible(sal_uInt16 nItemId) const;

    // Items with an image show it (and their text as quick help) instead of their text.
    void SetImagesShown(bool bShown);
    bool IsImagesShown() const { return mbImagesShown; }
    void SetOutStyle(sal_uInt16 nStyle) { mnOutStyle = nStyle; }
    sal_uInt16 GetOutStyle() const { return mnOutStyle; }
    // The size that holds every visible item in one row.
    Size CalcWindowSizePixel() const;
    // The size that holds every visible item in that many lines: a grid of equal cells, as
    // many per line as the lines need (separators take a cell too).
    Size CalcWindowSizePixel(sal_uInt16 nLines) const;
    // Lays the items out in that many lines (1, the default: one row of items of their own
    // widths).
    void SetLineCount(sal_uInt16 nLines);
    sal_uInt16 GetLineCount() const { return mnLines; }

    void SetSelectHdl(const Link& rLink) { maSelectHdl = rLink; }
    void SetClickHdl(const Link& rLink) { maClickHdl = rLink; }
    void SetDropdownClickHdl(const Link& rLink) { maDropdownHdl = rLink; }
    virtual void Click();
    virtual void Select();

    // Presses an item as a click on it would; false if it cannot be pressed.
    bool TriggerItem(sal_uInt16 nItemId);

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::ToolBar; }

private:
    struct Item
    {
        sal_uInt16 nId = 0;
        ToolBoxItemType eType = TOOLBOXITEM_BUTTON;
        rtl::OUString aText;
        Image aImage;
        ToolBoxItemBits nBits = 0;
        Window* pWindow = nullptr;
        TriState eState = STATE_NOCHECK;
        bool bEnabled = true;
        bool bVisible = true;
        std::string aHelpId;
        rtl::OUString aCommand;
        rtl::OUString aHelpText;
        rtl::OUString aQuickHelpText;
        bool bDown = false;
    };
    Item* ImplFind(sal_uInt16 nItemId);
    const Item* ImplFind(sal_uInt16 nItemId) const;
    long ImplItemWidth(const Item& rItem) const;
    void ImplDrawImage(const Rectangle& rRect, const Item& rItem);
    // Cell width and items per line of a layout in nLines lines.
    void ImplGrid(sal_uInt16 nLines, long& rCellWidth, size_t& rPerLine) const;
    void ImplLayout();

    std::vector<Item> maItems;
    sal_uInt16 mnCurItemId = 0;
    sal_uInt16 mnModifier = 0;
    sal_uInt16 mnOutStyle = 0;
    sal_uInt16 mnLines = 1;
    bool mbImagesShown = false;
    Link maSelectHdl;
    Link maClickHdl;
    Link maDropdownHdl;
    MouseEvent maLastMouseMove;
    // The item the pointer rests on, whose tip shows once the timer runs out; a press hides
    // the tip until the pointer goes to another item.
    Timer maTipTimer;
    sal_uInt16 mnTipItem = 0;
    bool mbTipShown = false;
    DECL_LINK(TipHdl, void*);
    void ImplHideTip();
};

#endif
