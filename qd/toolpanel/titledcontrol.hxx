// A control under its title bar: the pair expands and collapses as one, by a click on the
// title or by Space and Return, and a factory may make the control on first expansion.
#pragma once

#include <toolpanel/titlebar.hxx>

#include <functional>
#include <memory>

namespace qd::toolpanel
{
class ControlContainer;
class ControlFactory;

class TitledControl : public Control, public TreeNode
{
public:
    typedef std::function<void(TitledControl&)> ClickHandler;

    /** The control must not be none. */
    TitledControl(TreeNode* pParent, std::unique_ptr<TreeNode> pControl,
                  const rtl::OUString& rsTitle, ClickHandler aClickHandler,
                  TitleBar::TitleBarType eType);
    /** No control until the first expansion makes one with the factory. */
    TitledControl(TreeNode* pParent, std::unique_ptr<ControlFactory> pControlFactory,
                  const rtl::OUString& rsTitle, ClickHandler aClickHandler,
                  TitleBar::TitleBarType eType);
    ~TitledControl() override;

    Size GetPreferredSize() override;
    sal_Int32 GetPreferredWidth(sal_Int32 nHeight) override;
    sal_Int32 GetPreferredHeight(sal_Int32 nWidth) override;
    bool IsResizable() override;
    ::Window* GetWindow() override { return this; }
    XAccessibleRef CreateAccessibleObject(const XAccessibleRef& rxParent) override;
    bool Expand(bool bExpanded = true) override;
    bool IsExpanded() const override;
    bool IsExpandable() const override;
    void Show(bool bVisible) override;
    bool IsShowing() const override { return mbVisible; }

    TitleBar* GetTitleBar() const;
    /** With bCreate, a missing control is made by the factory. */
    TreeNode* GetControl(bool bCreate = true);
    const rtl::OUString& GetTitle() const { return msTitle; }

    void KeyInput(const KeyEvent& rEvent) override;
    void Resize() override;
    void GetFocus() override;
    void LoseFocus() override;

private:
    TitledControl(TreeNode* pParent, const rtl::OUString& rsTitle, ClickHandler aClickHandler,
                  TitleBar::TitleBarType eType, bool bExpandable);
    void AddControlWithLinks(std::unique_ptr<TreeNode> pControl);
    void UpdateStates();
    /** The next or previous visible title of the parent's stack takes the focus. */
    bool MoveFocusInStack(ControlContainer& rContainer, bool bDown);
    DECL_LINK(WindowEventListener, VclWindowEvent*);

    rtl::OUString msTitle;
    bool mbVisible = true;
    std::unique_ptr<ControlFactory> mpControlFactory;
    ClickHandler maClickHandler;
};
} // namespace qd::toolpanel
