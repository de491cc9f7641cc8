// The task pane's grid of page layouts for the view in the center pane: a click gives the
// selected slides the layout; the selection follows the current page's layout. It is a command
// shell of the task pane, so that its context menu and the dispatcher reach its commands.
#pragma once

#include <toolpanel/panelshell.hxx>
#include <toolpanel/treenode.hxx>

#include <pres.hxx>

#include <guikit/valueset.hxx>
#include <rtl/ref.hxx>

#include <memory>
#include <vector>

class QfxInterface;
class QfxItemSet;
class QfxModule;
class QfxRequest;

namespace qd
{
class ViewShellBase;
}

namespace qd::tools
{
class SlotStateListener;
}

namespace qd::toolpanel
{
class ControlFactory;

class LayoutMenu : public ValueSet, public TreeNode
{
public:
    /** The table a center view selects. */
    enum class LayoutTable
    {
        None,
        Slides,
        Notes,
        Handouts
    };
    static constexpr sal_Int32 PREFERRED_COLUMN_COUNT = 3;
    static constexpr long ITEM_WIDTH = 64, ITEM_HEIGHT = 48;
    /** The commands of the shell, which its context menu (a resource) offers. */
    static constexpr sal_uInt16 SID_APPLY_TO_SELECTED_SLIDES = 27426, SID_INSERT_SLIDE = 27438;
    static constexpr sal_uInt16 RID_CONTEXT_MENU = 20068;
    /** The shell's id among the task pane's sub shells. */
    static constexpr sal_uInt32 SHELL_ID = 59945;

    LayoutMenu(TreeNode* pParent, ViewShellBase& rBase, bool bUseOwnScrollBar);
    ~LayoutMenu() override;

    /** The menu's command interface (LayoutMenu), which its shell answers. */
    static QfxInterface* GetStaticInterface();
    static void RegisterInterface(QfxModule* pModule);
    QfxShell& GetShell() { return *mpShell; }
    /** The commands on the chosen layout. */
    void Execute(QfxRequest& rReq);
    void GetState(QfxItemSet& rSet);

    /** A scroll panel holding a layout menu, for the tool panel's layouts panel. */
    static std::unique_ptr<ControlFactory> CreateControlFactory(ViewShellBase& rBase);

    Size GetPreferredSize() override;
    sal_Int32 GetPreferredWidth(sal_Int32 nHeight) override;
    sal_Int32 GetPreferredHeight(sal_Int32 nWidth) override;
    sal_Int32 GetMinimumWidth() override;
    bool IsResizable() override { return true; }
    ::Window* GetWindow() override { return this; }

    /** The selected item's layout; AUTOLAYOUT_NONE without selection. */
    AutoLayout GetChosenLayout() const;
    /** Gives the selected slides (the sorter's, else the main view's page) the layout. */
    void ApplyLayoutToSlides(AutoLayout aLayout);
    /** Inserts a new slide with the layout after the current one. */
    void InsertSlideWithLayout(AutoLayout aLayout);
    /** Selects the item of the current page's layout, or none. */
    void SelectCurrentPageLayout();
    /** Fills the grid with the table of the center view; the vertical layouts only while
        vertical text is enabled. */
    void FillLayoutItems();
    /** Asks the parent for a new layout and fills the grid again. */
    void Refresh();
    LayoutTable GetLayoutTable() const { return meTable; }
    /** Whether the previews are mirrored for a right-to-left document (not the vertical ones). */
    bool IsMirrored() const { return mbMirrored; }

    void Select() override;
    void Paint(const Rectangle& rRect) override;
    void Resize() override;
    void Command(const CommandEvent& rEvent) override;

private:
    static QfxInterface* pInterface;
    /** The shell on top of the task pane's, so that the dispatcher reaches it first. */
    void MoveShellToTop();
    sal_uInt16 GetRowCount(sal_uInt16 nColumnCount) const;
    LayoutTable FindTable() const;
    void UpdateEnabledState();
    /** With bMirrored the boxes stand right to left. */
    void PaintPreview(const Rectangle& rBox, AutoLayout aLayout, bool bMirrored);
    DECL_LINK(EventMultiplexerListener, void*);
    DECL_LINK(StateChangeHandler, void*);

    ViewShellBase& mrBase;
    std::unique_ptr<PanelShell<LayoutMenu>> mpShell;
    bool mbShellRegistered = false;
    bool mbUseOwnScrollBar;
    bool mbSelectionUpdatePending = true;
    bool mbIsMainViewChangePending = false;
    bool mbMirrored = false;
    LayoutTable meTable = LayoutTable::None;
    std::vector<std::unique_ptr<AutoLayout>> maItemLayouts;
    // Refills the menu when vertical text is switched on or off.
    rtl::Reference<tools::SlotStateListener> mxVerticalTextListener;
};
} // namespace qd::toolpanel
