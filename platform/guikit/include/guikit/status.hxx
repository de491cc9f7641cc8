// The status bar and its items, drawn by the bar or by their owner.
#ifndef GUIKIT_STATUS_HXX
#define GUIKIT_STATUS_HXX

#include <guikit/ctrl.hxx>

#include <vector>

#define STATUSBAR_APPEND ((sal_uInt16)0xFFFF)
#define STATUSBAR_ITEM_NOTFOUND ((sal_uInt16)0xFFFF)
#define STATUSBAR_OFFSET ((long)5)

typedef sal_uInt16 StatusBarItemBits;
#define SIB_CENTER ((StatusBarItemBits)0x0001)
#define SIB_LEFT ((StatusBarItemBits)0x0002)
#define SIB_RIGHT ((StatusBarItemBits)0x0004)
#define SIB_IN ((StatusBarItemBits)0x0008)
#define SIB_OUT ((StatusBarItemBits)0x0010)
#define SIB_FLAT ((StatusBarItemBits)0x0020)
#define SIB_AUTOSIZE ((StatusBarItemBits)0x0040)
#define SIB_USERDRAW ((StatusBarItemBits)0x0080)

// What the user-draw handler is told: the item and its area.
struct StatusBarDrawEvent
{
    Rectangle aRect;
    sal_uInt16 nItemId;
};

// A row of fields along the bottom of a window, laid out from the left with an offset between
// them; auto-size items share what is left of the width. User-drawn items call UserDraw.
class StatusBar : public Control
{
public:
    explicit StatusBar(Window* pParent, WinBits nStyle = 0);

    void InsertItem(sal_uInt16 nItemId, sal_uInt32 nWidth,
                    StatusBarItemBits nBits = SIB_CENTER | SIB_IN, long nOffset = STATUSBAR_OFFSET,
                    sal_uInt16 nPos = STATUSBAR_APPEND);
    void RemoveItem(sal_uInt16 nItemId);
    void Clear();
    sal_uInt16 GetItemCount() const { return sal_uInt16(maItems.size()); }
    sal_uInt16 GetItemId(sal_uInt16 nPos) const;
    sal_uInt16 GetItemPos(sal_uInt16 nItemId) const;
    // The item under a point, or 0.
    sal_uInt16 GetItemId(const Point& rPos) const;
    Rectangle GetItemRect(sal_uInt16 nItemId) const;
    StatusBarItemBits GetItemBits(sal_uInt16 nItemId) const;
    void SetItemText(sal_uInt16 nItemId, const rtl::OUString& rText);
    rtl::OUString GetItemText(sal_uInt16 nItemId) const;
    void SetHelpId(sal_uInt16 nItemId, const std::string& rHelpId);
    std::string GetHelpId(sal_uInt16 nItemId) const;
    using Window::GetHelpId;
    using Window::SetHelpId;

    // The text shown in place of the items (help texts during menu tracking).
    void SetText(const rtl::OUString& rText) override;
    rtl::OUString GetText() const override { return Window::GetText(); }

    // Progress of a long operation in place of the items: the text, and beside it a bar
    // filled to the percentage. Each change is painted at once: the operation keeps the loop
    // from painting until it ends.
    void StartProgressMode(const rtl::OUString& rText);
    void SetProgressText(const rtl::OUString& rText);
    // Clamped to 100.
    void SetProgressValue(sal_uInt16 nPercent);
    void EndProgressMode();
    bool IsProgressMode() const { return mbProgressMode; }
    const rtl::OUString& GetProgressText() const { return maProgressText; }
    sal_uInt16 GetProgressValue() const { return mnPercent; }
    // The bar's frame, and the part of it filled at the current percentage.
    Rectangle GetProgressRect() const;
    Rectangle GetProgressFillRect() const;

    // The default hands the item to the user-draw handler (a StatusBarDrawEvent*).
    virtual void UserDraw(const Rectangle& rRect, sal_uInt16 nItemId);
    void SetUserDrawHdl(const Link& rLink) { maUserDrawHdl = rLink; }
    // Commands (context menus) go to the command handler first (a CommandEvent*); when it
    // answers 0, or there is none, to the parents.
    void SetCommandHdl(const Link& rLink) { maCommandHdl = rLink; }
    void Command(const CommandEvent& rCEvt) override;
    // A double click on an item calls the handler with the item's id (GetCurItemId).
    void SetDoubleClickHdl(const Link& rLink) { maDoubleClickHdl = rLink; }
    sal_uInt16 GetCurItemId() const { return mnCurItemId; }
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::StatusBar; }

private:
    struct Item
    {
        sal_uInt16 nId;
        long nWidth;
        StatusBarItemBits nBits;
        long nOffset;
        rtl::OUString aText;
        std::string aHelpId;
    };
    std::vector<Item> maItems;
    Link maUserDrawHdl;
    Link maCommandHdl;
    Link maDoubleClickHdl;
    sal_uInt16 mnCurItemId = 0;
    bool mbProgressMode = false;
    rtl::OUString maProgressText;
    sal_uInt16 mnPercent = 0;
};

#endif
