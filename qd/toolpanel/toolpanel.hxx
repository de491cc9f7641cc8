// The root of the task pane's tree: one titled control per panel, the active panel filling
// what the titles of the others leave.
#pragma once

#include <toolpanel/titledcontrol.hxx>
#include <toolpanel/treenode.hxx>

#include <guikit/ctrl.hxx>

#include <memory>

namespace qd::toolpanel
{
class ControlFactory;
class TaskPaneViewShell;

class ToolPanel : public Control, public TreeNode
{
public:
    static constexpr sal_Int32 PREFERRED_SIZE = 300;

    ToolPanel(::Window* pParentWindow, TaskPaneViewShell* pViewShell);
    ~ToolPanel() override;

    /** Adds a titled control whose factory makes the panel; returns its index. */
    sal_uInt32 AddControl(std::unique_ptr<ControlFactory> pFactory, const rtl::OUString& rsTitle,
                          const std::string& rsHelpId, TitledControl::ClickHandler aClickHandler);

    Size GetPreferredSize() override { return Size(PREFERRED_SIZE, PREFERRED_SIZE); }
    sal_Int32 GetPreferredWidth(sal_Int32) override { return PREFERRED_SIZE; }
    sal_Int32 GetPreferredHeight(sal_Int32) override { return PREFERRED_SIZE; }
    bool IsResizable() override { return true; }
    ::Window* GetWindow() override { return this; }
    TaskPaneShellManager* GetShellManager() override;
    XAccessibleRef CreateAccessibleObject(const XAccessibleRef& rxParent) override;
    void RequestResize() override;
    void Resize() override;
    /** The focus goes on to the title of the active panel, else of the first one. */
    void GetFocus() override;

private:
    void Rearrange();

    TaskPaneViewShell* mpViewShell;
    bool mbRearrangeActive = false;
};

/** A pane window of another subsystem as a node: shown when expanded, hidden when collapsed. */
class PaneWrapper : public TreeNode
{
public:
    PaneWrapper(TreeNode* pParent, std::unique_ptr<::Window> pPane, const Size& rPreferredSize);
    ~PaneWrapper() override;

    Size GetPreferredSize() override { return maPreferredSize; }
    sal_Int32 GetPreferredWidth(sal_Int32) override { return maPreferredSize.Width(); }
    sal_Int32 GetPreferredHeight(sal_Int32) override { return maPreferredSize.Height(); }
    bool IsResizable() override { return true; }
    ::Window* GetWindow() override { return mpPane.get(); }
    bool IsExpandable() const override { return true; }

private:
    std::unique_ptr<::Window> mpPane;
    Size maPreferredSize;
};
} // namespace qd::toolpanel
