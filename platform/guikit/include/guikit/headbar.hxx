// The header bar: column titles above a list.
#ifndef GUIKIT_HEADBAR_HXX
#define GUIKIT_HEADBAR_HXX

#include <guikit/ctrl.hxx>

#include <vector>

// Shows a row of column titles as a control, keeping one record for each item. Items are looked up
// by id, except in GetItemId, which goes from a position to the id. Both constants below are
// 0xFFFF, so a "not found" result passed on as an insert position cannot be told from a request to
// append.
#define HEADERBAR_APPEND ((sal_uInt16)0xFFFF)
#define HEADERBAR_ITEM_NOTFOUND ((sal_uInt16)0xFFFF)

typedef sal_uInt16 HeaderBarItemBits;
#define HIB_LEFT ((HeaderBarItemBits)0x0001)
#define HIB_CENTER ((HeaderBarItemBits)0x0002)
#define HIB_RIGHT ((HeaderBarItemBits)0x0004)

// The column titles above a list: items of fixed widths laid out from the left.
class HeaderBar : public Control
{
public:
    explicit HeaderBar(Window* pParent, WinBits nStyle = 0);

    void InsertItem(sal_uInt16 nItemId, const rtl::OUString& rText, long nWidth,
                    HeaderBarItemBits nBits = HIB_LEFT, sal_uInt16 nPos = HEADERBAR_APPEND);
    void Clear();
    // The count is cut to 16 bits: 65536 items would read as 0.
    sal_uInt16 GetItemCount() const { return sal_uInt16(maItems.size()); }
    sal_uInt16 GetItemId(sal_uInt16 nPos) const;
    sal_uInt16 GetItemPos(sal_uInt16 nItemId) const;
    rtl::OUString GetItemText(sal_uInt16 nItemId) const;
    long GetItemSize(sal_uInt16 nItemId) const;
    HeaderBarItemBits GetItemBits(sal_uInt16 nItemId) const;
    Rectangle GetItemRect(sal_uInt16 nItemId) const;

    Size GetOptimalSize(long nMaxWidth = 0) const override;
    void Paint(const Rectangle& rRect) override;

private:
    struct Item
    {
        sal_uInt16 nId;
        rtl::OUString aText;
        long nWidth;
        HeaderBarItemBits nBits;
    };
    std::vector<Item> maItems;
};

#endif
