// The value set: a grid of colour or text items to choose from.
#ifndef GUIKIT_VALUESET_HXX
#define GUIKIT_VALUESET_HXX

#include <guikit/ctrl.hxx>

#include <vector>

#define VALUESET_APPEND ((sal_uInt16)0xFFFF)
#define VALUESET_ITEM_NOTFOUND ((sal_uInt16)0xFFFF)

// A grid of items (a colour or a text each), filled row by row over the column count. A click
// or the cursor keys (Left, Right, Up, Down move in the grid; Home, End) select an item and
// run Select; a double click or Return runs DoubleClick.
class ValueSet : public Control
{
public:
    explicit ValueSet(Window* pParent, WinBits nStyle = WB_TABSTOP | WB_BORDER);

    void InsertItem(sal_uInt16 nItemId, const Color& rColor,
                    const rtl::OUString& rText = rtl::OUString(),
                    sal_uInt16 nPos = VALUESET_APPEND);
    void InsertItem(sal_uInt16 nItemId, const rtl::OUString& rText,
                    sal_uInt16 nPos = VALUESET_APPEND);
    void RemoveItem(sal_uInt16 nItemId);
    void Clear();
    sal_uInt16 GetItemCount() const { return sal_uInt16(maItems.size()); }
    sal_uInt16 GetItemId(sal_uInt16 nPos) const;
    sal_uInt16 GetItemPos(sal_uInt16 nItemId) const;
    // The item under a point, or 0.
    sal_uInt16 GetItemId(const Point& rPos) const;
    Rectangle GetItemRect(sal_uInt16 nItemId) const;
    rtl::OUString GetItemText(sal_uInt16 nItemId) const;
    Color GetItemColor(sal_uInt16 nItemId) const;
    void SetItemData(sal_uInt16 nItemId, void* pData);
    void* GetItemData(sal_uInt16 nItemId) const;

    // At least one column.
    void SetColCount(sal_uInt16 nNewCols = 1);
    sal_uInt16 GetColCount() const { return mnCols; }
    sal_uInt16 GetLineCount() const;
    void SetItemSizePixel(const Size& rSize)
    {
        maItemSize = rSize;
        Invalidate();
    }

    // Selects without running Select (the program's choice); 0 selects nothing.
    void SelectItem(sal_uInt16 nItemId);
    void SetNoSelection() { SelectItem(0); }
    sal_uInt16 GetSelectItemId() const { return mnSelItemId; }
    bool IsItemSelected(sal_uInt16 nItemId) const { return nItemId && nItemId == mnSelItemId; }

    void SetSelectHdl(const Link& rLink) { maSelectHdl = rLink; }
    void SetDoubleClickHdl(const Link& rLink) { maDoubleClickHdl = rLink; }
    virtual void Select();
    virtual void DoubleClick();

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void Paint(const Rectangle& rRect) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::List; }

private:
    struct Item
    {
        sal_uInt16 nId;
        Color aColor;
        bool bColor;
        rtl::OUString aText;
        void* pData = nullptr;
    };
    void ImplInsert(Item aItem, sal_uInt16 nPos);
    void ImplSelectByUser(sal_uInt16 nPos);

    std::vector<Item> maItems;
    sal_uInt16 mnCols = 1;
    sal_uInt16 mnSelItemId = 0;
    Size maItemSize{16, 16};
    Link maSelectHdl;
    Link maDoubleClickHdl;
};

#endif
