// Tab controls and their pages.
#ifndef GUIKIT_TABCTRL_HXX
#define GUIKIT_TABCTRL_HXX

#include <guikit/ctrl.hxx>

#include <vector>

#define TAB_APPEND ((sal_uInt16)0xFFFF)
#define TAB_PAGE_NOTFOUND ((sal_uInt16)0xFFFF)

// A page of a tab control or a tab dialog.
class TabPage : public Window
{
public:
    explicit TabPage(Window* pParent, WinBits nStyle = 0);
    virtual void ActivatePage();
    virtual void DeactivatePage();
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::Panel; }
};

// Tabs along the top, one page below them. Switching asks DeactivatePage first (false keeps
// the page), then shows the new page and calls ActivatePage. Several tabs may share a page.
class TabControl : public Control
{
public:
    explicit TabControl(Window* pParent, WinBits nStyle = WB_TABSTOP);

    void InsertPage(sal_uInt16 nPageId, const rtl::OUString& rText, sal_uInt16 nPos = TAB_APPEND);
    void RemovePage(sal_uInt16 nPageId);
    void Clear();
    sal_uInt16 GetPageCount() const { return sal_uInt16(maItems.size()); }
    sal_uInt16 GetPageId(sal_uInt16 nPos) const;
    sal_uInt16 GetPagePos(sal_uInt16 nPageId) const;
    // The tab under a point, or 0.
    sal_uInt16 GetPageId(const Point& rPos) const;
    void SetPageText(sal_uInt16 nPageId, const rtl::OUString& rText);
    rtl::OUString GetPageText(sal_uInt16 nPageId) const;
    void SetHelpText(sal_uInt16 nPageId, const rtl::OUString& rText);
    rtl::OUString GetHelpText(sal_uInt16 nPageId) const;
    // Where the first tab starts, in pixels from the top left corner.
    void SetItemsOffset(const Point& rOffset);
    const Point& GetItemsOffset() const { return maItemsOffset; }
    void SetTabPage(sal_uInt16 nPageId, TabPage* pPage);
    TabPage* GetTabPage(sal_uInt16 nPageId) const;

    // Shows the page without asking (the program's choice).
    void SetCurPageId(sal_uInt16 nPageId);
    sal_uInt16 GetCurPageId() const { return mnCurPageId; }
    // As the user switches: DeactivatePage may refuse. True when the page changed.
    bool SelectTabPage(sal_uInt16 nPageId);

    void SetActivatePageHdl(const Link& rLink) { maActivateHdl = rLink; }
    void SetDeactivatePageHdl(const Link& rLink) { maDeactivateHdl = rLink; }
    virtual void ActivatePage();
    // Non-zero allows leaving the current page; without a handler it is allowed.
    virtual long DeactivatePage();

    // The area the pages fill, below the tabs.
    Rectangle GetTabPageArea() const;
    Rectangle GetTabRect(sal_uInt16 nPos) const;

    void Resize() override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void Paint(const Rectangle& rRect) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::PageTabList; }

private:
    struct Item
    {
        sal_uInt16 nId;
        rtl::OUString aText;
        TabPage* pPage;
        rtl::OUString aHelpText;
    };
    void ImplShowPage(sal_uInt16 nPageId);

    std::vector<Item> maItems;
    sal_uInt16 mnCurPageId = 0;
    Point maItemsOffset;
    Link maActivateHdl;
    Link maDeactivateHdl;
};

#endif
