// A vertical stack of controls without scroll bars: fixed controls at their preferred heights,
// the resizable ones sharing the height that is left.
#pragma once

#include <toolpanel/titledcontrol.hxx>
#include <toolpanel/treenode.hxx>

#include <guikit/ctrl.hxx>

#include <memory>
#include <vector>

namespace qd::toolpanel
{
class SubToolPanel : public Control, public TreeNode
{
public:
    explicit SubToolPanel(TreeNode* pParent);
    ~SubToolPanel() override;

    /** Takes ownership; returns the control's index. */
    sal_uInt32 AddControl(std::unique_ptr<TreeNode> pControl);
    /** Wraps the control into a titled control with a sub headline that toggles it. */
    TitledControl* AddControl(std::unique_ptr<TreeNode> pControl, const rtl::OUString& rsTitle,
                              const std::string& rsHelpId);
    void ExpandControl(TreeNode* pControl, bool bExpansionState);

    Size GetPreferredSize() override;
    sal_Int32 GetPreferredWidth(sal_Int32 nHeight) override;
    sal_Int32 GetPreferredHeight(sal_Int32 nWidth) override;
    bool IsResizable() override { return true; }
    ::Window* GetWindow() override { return this; }
    XAccessibleRef CreateAccessibleObject(const XAccessibleRef& rxParent) override;
    void RequestResize() override;

    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    /** Places the controls; the Paint does it too. */
    void Rearrange();

    // Empty space above and below the stack, between controls and beside them.
    static constexpr sal_Int32 VERTICAL_BORDER = 0, VERTICAL_GAP = 3, HORIZONTAL_BORDER = 2;

private:
    Size GetRequiredSize();
    void LayoutChildren();
    DECL_LINK(WindowEventListener, VclWindowEvent*);
    void Listen(::Window* pWindow);

    bool mbIsRearrangePending = true;
    bool mbIsLayoutPending = true;
    sal_Int32 mnChildrenWidth = 0;
    std::vector<::Window*> maListenedWindows;
};
} // namespace qd::toolpanel
