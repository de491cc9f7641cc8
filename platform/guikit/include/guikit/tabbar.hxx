// The tab bar of pages, with renaming, moving and drag switching.
#ifndef GUIKIT_TABBAR_HXX
#define GUIKIT_TABBAR_HXX

#include <guikit/ctrl.hxx>
#include <guikit/timer.hxx>

#include <vector>

#define TABBAR_APPEND ((sal_uInt16)0xFFFF)
#define TABBAR_PAGE_NOTFOUND ((sal_uInt16)0xFFFF)
// Results of the renaming hooks.
#define TABBAR_RENAMING_YES ((long)1)
#define TABBAR_RENAMING_NO ((long)2)
#define TABBAR_RENAMING_CANCEL ((long)3)

// Page tabs along the bottom of a document window. A click on a tab switches to it:
// DeactivatePage may refuse, then the current page changes, ActivatePage runs and Select
// follows; the listeners hear VCLEVENT_TABBAR_PAGEDEACTIVATED and ..._PAGEACTIVATED with the
// page id as data. A tab can be renamed in place (StartEditMode, EndEditMode).
// With WB_SIZEABLE the bar ends in a split handle: while it is dragged, Split (and the split
// handler) runs at each move with the width the bar would have (GetSplitSize); the handler
// gives the bar and its neighbour (a scroll bar) their widths. Escape puts the width back.
class TabBar : public Window
{
public:
    explicit TabBar(Window* pParent, WinBits nStyle = 0);

    void InsertPage(sal_uInt16 nPageId, const rtl::OUString& rText, sal_uInt16 nBits = 0,
                    sal_uInt16 nPos = TABBAR_APPEND);
    void RemovePage(sal_uInt16 nPageId);
    void MovePage(sal_uInt16 nPageId, sal_uInt16 nNewPos);
    void Clear();
    sal_uInt16 GetPageCount() const { return sal_uInt16(maItems.size()); }
    sal_uInt16 GetPageId(sal_uInt16 nPos) const;
    sal_uInt16 GetPagePos(sal_uInt16 nPageId) const;
    // The tab under a point, or 0.
    sal_uInt16 GetPageId(const Point& rPos) const;
    Rectangle GetPageRect(sal_uInt16 nPageId) const;
    void SetPageText(sal_uInt16 nPageId, const rtl::OUString& rText);
    rtl::OUString GetPageText(sal_uInt16 nPageId) const;
    // The bits the page was inserted with; 0 for no such page.
    sal_uInt16 GetPageBits(sal_uInt16 nPageId) const;
    void SetMaxPageWidth(long nMaxWidth) { mnMaxPageWidth = nMaxWidth; }
    long GetMaxPageWidth() const { return mnMaxPageWidth; }

    void SetCurPageId(sal_uInt16 nPageId);
    sal_uInt16 GetCurPageId() const { return mnCurPageId; }
    // As the user switches: true when the page changed.
    bool SwitchToPage(sal_uInt16 nPageId);

    virtual void Select();
    virtual void DoubleClick();
    virtual void ActivatePage();
    // Non-zero allows leaving the current page.
    virtual long DeactivatePage();
    virtual long StartRenaming();
    virtual long AllowRenaming();
    virtual void EndRenaming();
    void SetSelectHdl(const Link& rLink) { maSelectHdl = rLink; }
    void SetDoubleClickHdl(const Link& rLink) { maDoubleClickHdl = rLink; }

    bool StartEditMode(sal_uInt16 nPageId);
    // Ends renaming: with bCancel, or when AllowRenaming refuses, the old text stays.
    void EndEditMode(bool bCancel = false);
    bool IsInEditMode() const { return mbInEdit; }
    void SetEditText(const rtl::OUString& rText) { maEditText = rText; }
    const rtl::OUString& GetEditText() const { return maEditText; }
    sal_uInt16 GetEditPageId() const { return mnEditId; }
    bool IsEditModeCanceled() const { return mbEditCanceled; }

    // A drag resting on a tab: once the mouse has stayed on the same tab for the pause, that
    // tab is switched to as a click would. EndSwitchPage forgets the tab (the drag left).
    void SwitchPage(const Point& rPos);
    void EndSwitchPage();
    bool IsInSwitching() const { return mnSwitchId != 0; }

    void ShowDropPos(const Point& rPos);
    void HideDropPos() { mnDropPos = TABBAR_PAGE_NOTFOUND; }
    sal_uInt16 GetDropPos() const { return mnDropPos; }

    // The split handle's area at the right end; empty without WB_SIZEABLE.
    Rectangle GetSplitHandleRect() const;
    bool IsInSplitHandle(const Point& rPos) const { return GetSplitHandleRect().IsInside(rPos); }
    long GetSplitSize() const { return mnSplitSize; }
    bool IsSplitting() const { return mbSplitting; }
    void SetSplitHdl(const Link& rLink) { maSplitHdl = rLink; }
    virtual void Split();

    void MouseButtonDown(const MouseEvent& rMEvt) override;
    void MouseMove(const MouseEvent& rMEvt) override;
    void MouseButtonUp(const MouseEvent& rMEvt) override;
    void KeyInput(const KeyEvent& rKEvt) override;
    void Paint(const Rectangle& rRect) override;
    AccessibleRole GetAccessibleRole() const override { return AccessibleRole::PageTabList; }

private:
    struct Item
    {
        sal_uInt16 nId;
        rtl::OUString aText;
        sal_uInt16 nBits;
    };

    std::vector<Item> maItems;
    sal_uInt16 mnCurPageId = 0;
    long mnMaxPageWidth = 0;
    bool mbInEdit = false;
    bool mbEditCanceled = false;
    sal_uInt16 mnEditId = 0;
    sal_uInt16 mnDropPos = TABBAR_PAGE_NOTFOUND;
    rtl::OUString maEditText;
    Link maSelectHdl;
    Link maDoubleClickHdl;
    Link maSplitHdl;
    bool mbSplitting = false;
    long mnSplitSize = 0;
    long mnSplitStartWidth = 0;
    long mnSplitGrip = 0; // from the pointer to the bar's right end, kept during a drag
    void splitTo(long nSize);
    sal_uInt16 mnSwitchId = 0;
    Timer maSwitchTimer;
    static long ImplSwitchTimeout(void* pThis, void*);
};

#endif
