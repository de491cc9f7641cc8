// The task pane view shell, as far as the task panel factory drives it: which panels are
// shown and which are expanded. The custom animation and slide transition panels, when
// expanded, fill the pane's window; the other panels' controls are not here.
#pragma once

#include <viewshell/viewshell.hxx>

#include <memory>
#include <set>

class Control;

namespace qd::toolpanel
{
class TaskPaneViewShell : public ViewShell
{
public:
    TYPEINFO_OVERRIDE();
    /** The panels by number. */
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

    TaskPaneViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase, ::Window* pParentWindow,
                      FrameView* pFrameView);
    ~TaskPaneViewShell() override;

    /** An interface of its own that answers no command. */
    static QfxInterface* GetStaticInterface();
    const QfxInterface* GetInterface() const override { return GetStaticInterface(); }

    QdPage* GetActualPage() const override { return nullptr; }
    QdPage* GetCurrentPage() const override { return nullptr; }

    /** The window of the expanded custom animation or slide transition panel; null when
        neither is expanded. */
    Control* GetPanelWindow() const { return mpPanelWindow.get(); }
    void ArrangeWindows() override;

    void ShowPanel(sal_Int32 nPanelId);
    void ExpandPanel(sal_Int32 nPanelId);
    /** A collapsed panel stays shown. */
    void CollapsePanel(sal_Int32 nPanelId);
    bool IsPanelVisible(sal_Int32 nPanelId) const { return maVisible.count(nPanelId) != 0; }
    bool IsPanelExpanded(sal_Int32 nPanelId) const { return maExpanded.count(nPanelId) != 0; }

private:
    void PlacePanelWindow();
    void DropPanelWindow();

    static QfxInterface* pInterface;
    std::set<sal_Int32> maVisible;
    std::set<sal_Int32> maExpanded;
    std::unique_ptr<Control> mpPanelWindow;
    sal_Int32 mnWindowPanelId = PID_UNKNOWN;
};
} // namespace qd::toolpanel
