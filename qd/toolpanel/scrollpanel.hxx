// A vertical stack of controls at their preferred heights inside a scroll window, with scroll
// bars when the stack does not fit; the focused title is scrolled into view.
#pragma once

#include <toolpanel/titledcontrol.hxx>
#include <toolpanel/treenode.hxx>

#include <guikit/ctrl.hxx>
#include <guikit/scrbar.hxx>

#include <memory>
#include <vector>

namespace qd::toolpanel
{
class ScrollPanel : public Control, public TreeNode
{
public:
    explicit ScrollPanel(TreeNode* pParent);
    ~ScrollPanel() override;

    /** Takes ownership; the new control is expanded. Returns its index. */
    sal_uInt32 AddControl(std::unique_ptr<TreeNode> pControl);
    /** Wraps the control into a titled control with a sub headline that toggles it. */
    TitledControl* AddControl(std::unique_ptr<TreeNode> pControl, const rtl::OUString& rsTitle,
                              const std::string& rsHelpId);
    virtual void ExpandControl(TreeNode* pControl, bool bExpansionState);

    Size GetPreferredSize() override;
    sal_Int32 GetPreferredWidth(sal_Int32 nHeight) override;
    sal_Int32 GetPreferredHeight(sal_Int32 nWidth) override;
    bool IsResizable() override { return true; }
    ::Window* GetWindow() override { return this; }
    XAccessibleRef CreateAccessibleObject(const XAccessibleRef& rxParent) override;
    void RequestResize() override;

    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    long Notify(NotifyEvent& rNEvt) override;

    /** Scrolls so that the rectangle of the window (in its parent) shows. */
    void MakeRectangleVisible(Rectangle& aRectangle, ::Window* pWindow);
    /** Places the scroll bars, the scroll window and the controls; the Paint does it too. */
    void Rearrange();
    ScrollBar& GetVerticalScrollBar() { return maVerticalScrollBar; }
    ScrollBar& GetHorizontalScrollBar() { return maHorizontalScrollBar; }
    bool IsVerticalScrollBarVisible() const { return maVerticalScrollBar.IsReallyVisible(); }
    bool IsHorizontalScrollBarVisible() const { return maHorizontalScrollBar.IsReallyVisible(); }
    ::Window& GetScrollWindow() { return maScrollWindow; }
    const Point& GetScrollOffset() const { return maScrollOffset; }

    // Empty space above and below the stack, between controls and beside them.
    static constexpr sal_Int32 VERTICAL_BORDER = 2, VERTICAL_GAP = 3, HORIZONTAL_BORDER = 2;

private:
    Size GetRequiredSize();
    Size SetupScrollBars(const Size& rRequiredSize);
    sal_Int32 SetupVerticalScrollBar(bool bShow, const Size& rRequiredSize);
    sal_Int32 SetupHorizontalScrollBar(bool bShow, const Size& rRequiredSize);
    sal_Int32 LayoutChildren();
    DECL_LINK(ScrollBarHandler, ScrollBar*);
    DECL_LINK(WindowEventListener, VclWindowEvent*);

    Control maScrollWindow;
    ScrollBar maVerticalScrollBar;
    ScrollBar maHorizontalScrollBar;
    Point maScrollOffset;
    bool mbIsRearrangePending = true;
    bool mbIsLayoutPending = true;
    sal_Int32 mnChildrenWidth = 0;
    std::vector<std::pair<sal_Int32, sal_Int32>> maStripeList; // top, bottom (inclusive)
    std::vector<::Window*> maListenedWindows;
};
} // namespace qd::toolpanel
