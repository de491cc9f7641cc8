// The task pane view shell: it owns the tool panel with the six panels, shows, hides, expands
// and collapses them by panel id, and hands its shell manager to the panels.
#pragma once

#include <viewshell/viewshell.hxx>

#include <array>
#include <functional>
#include <memory>

class DockingWindow;

namespace qd
{
class ViewShellBase;
}

class PopupMenu;
class ToolBox;

namespace qd::toolpanel
{
class ControlFactory;
class TaskPaneShellManager;
class ToolPanel;
class TreeNode;

class TaskPaneViewShell : public ViewShell
{
public:
    TYPEINFO_OVERRIDE();
    /** The panels by number; 4 is no panel. */
    enum PanelId : sal_Int32
    {
        PID_UNKNOWN = 0,
        PID_MASTER_PAGES = 1,
        PID_LAYOUT = 2,
        PID_TABLE_DESIGN = 3,
        PID_ANIMATION_SCHEMES = 5,
        PID_CUSTOM_ANIMATION = 6,
        PID_SLIDE_TRANSITION = 7
    };
    static constexpr std::size_t PANEL_SLOT_COUNT = 7;

    TaskPaneViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                      FrameView* pFrameView);
    ~TaskPaneViewShell() override;

    /** An interface of its own that answers no command. */
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    QdPage* GetActualPage() const override { return nullptr; }
    QdPage* GetCurrentPage() const override { return nullptr; }
    void ArrangeWindows() override;
    /** The pane's focus links and its title menu move to the new parent's docking window. */
    bool MoveToParentWindow(::Window* pNewParentWindow) override;
    bool KeyInput(const KeyEvent& rEvent, qd::Window* pWindow) override;

    // Each builds the panels first; an id without a panel is ignored.
    void ShowPanel(sal_Int32 nPanelId);
    void HidePanel(sal_Int32 nPanelId);
    void ExpandPanel(sal_Int32 nPanelId);
    /** A collapsed panel stays shown. */
    void CollapsePanel(sal_Int32 nPanelId);
    bool IsPanelVisible(sal_Int32 nPanelId) const;
    /** Whether the panel is the tool panel's active one. */
    bool IsPanelExpanded(sal_Int32 nPanelId) const;

    /** Builds the panel list once. */
    void EnsureInitialized();
    ToolPanel* GetToolPanel() const { return mpTaskPane.get(); }
    TaskPaneShellManager* GetShellManager() const { return mpSubShellManager.get(); }
    /** The container index of a panel, or the count when it has none. */
    sal_uInt32 GetPanelIndex(sal_Int32 nPanelId) const;

    /** Makes a panel's control from a pane window maker, for panels that come as windows. */
    typedef std::function<std::unique_ptr<::Window>(::Window* pParent, ViewShellBase& rBase)>
        PaneCreator;
    static std::unique_ptr<ControlFactory>
    CreatePaneFactory(PaneCreator aCreator, ViewShellBase& rBase, const Size& rPreferredSize);

    /** The panels as the title bar's menu lists them, from item id 4, checked when shown;
        after them undock (1) while the pane is docked, dock (2) while it floats. */
    static constexpr sal_uInt16 MENU_UNDOCK = 1, MENU_DOCK = 2, MENU_FIRST_PANEL = 4;
    std::unique_ptr<PopupMenu> CreatePanelMenu() const;
    /** A panel of the menu shown or hidden, or the pane docked or undocked. */
    void PanelMenuSelected(sal_uInt16 nItemId);
    /** The id of the menu in the docking window's title tool box; 0 without one. */
    sal_uInt16 GetMenuId() const { return mnMenuId; }

private:
    DECL_LINK(ToolboxClickHandler, ToolBox*);
    /** The first docking window among the parents of the shell's window; null without one. */
    DockingWindow* GetDockingWindow() const;
    /** The menu of the panels in the title of the pane docking window, where there is one. */
    void AddTitleMenu();
    void InitializePanels();
    void AddPanel(sal_Int32 nPanelId, const rtl::OUString& rsPanelURL, sal_uInt16 nTitleId,
                  const char* pHelpId, std::unique_ptr<ControlFactory> pFactory);

    static QfxInterface* pInterface;
    std::array<sal_Int32, PANEL_SLOT_COUNT> maPanelIds{};
    std::unique_ptr<ToolPanel> mpTaskPane;
    bool mbIsInitialized = false;
    sal_uInt16 mnMenuId = 0;
    std::shared_ptr<TaskPaneShellManager> mpSubShellManager;
};
} // namespace qd::toolpanel
