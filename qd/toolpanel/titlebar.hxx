// The title bar of a panel or of a control inside a panel: its text, its expansion indicator,
// its focus frame and the size it needs for a width.
#pragma once

#include <toolpanel/treenode.hxx>

#include <guikit/ctrl.hxx>

namespace qd::toolpanel
{
class TitleBar : public Control, public TreeNode
{
public:
    enum TitleBarType
    {
        TBT_WINDOW_TITLE = 0,
        TBT_CONTROL_TITLE = 1,
        TBT_SUB_CONTROL_HEADLINE = 2
    };
    // The style height of a title before its text is centred in it.
    static constexpr long TITLE_HEIGHT = 22;

    TitleBar(::Window* pParent, const rtl::OUString& rsTitle, TitleBarType eType,
             bool bIsExpandable);

    Size GetPreferredSize() override;
    sal_Int32 GetPreferredWidth(sal_Int32 nHeight) override;
    sal_Int32 GetPreferredHeight(sal_Int32 nWidth) override;
    bool IsResizable() override { return true; }
    ::Window* GetWindow() override { return this; }
    XAccessibleRef CreateAccessibleObject(const XAccessibleRef& rxParent) override;
    sal_Int32 GetMinimumWidth() override { return 20; }
    /** Only the flag: the title bar has no control to show or hide. */
    bool Expand(bool bFlag = true) override;
    bool IsExpanded() const override { return mbExpanded; }

    void SetFocus(bool bFlag);
    bool IsFocused() const { return mbHasFocus; }
    const rtl::OUString& GetTitle() const { return msTitle; }
    TitleBarType GetType() const { return meType; }
    bool HasExpansionIndicator() const;
    /** Where the title's text goes for that width (0: the text's own width). */
    Rectangle CalculateTextBoundingBox(sal_Int32 nAvailableWidth, bool bEmphasizeExpanded);
    Rectangle CalculateTitleBarBox(const Rectangle& rTextBox, sal_Int32 nAvailableWidth) const;

    void Paint(const Rectangle& rRect) override;
    /** Tells the window's listeners, the titled control among them, of the click. */
    void MouseButtonUp(const MouseEvent& rMEvt) override;

private:
    void PaintBackground(const Rectangle& rBox);
    Rectangle PaintExpansionIndicator(const Rectangle& rTextBox);
    void PaintText(const Rectangle& rTextBox);
    void PaintFocusIndicator(const Rectangle& rBox);

    TitleBarType meType;
    rtl::OUString msTitle;
    bool mbExpanded = false;
    bool mbHasFocus = false;
    bool mbIsExpandable;
};
} // namespace qd::toolpanel
