// The task pane view shell: its command interface, and its panels shown, expanded and collapsed by
// panel id; the animation panels' windows fill the pane.

#include <toolpanel/taskpaneviewshell.hxx>

#include <animpane/animationpanes.hxx>

#include <guikit/ctrl.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/wintypes.hxx>

#include <slots/slottable.hxx>

namespace qd::toolpanel
{
TYPEINIT1(TaskPaneViewShell, ViewShell);

QfxInterface* TaskPaneViewShell::pInterface = nullptr;

namespace
{
void initInterface() {}
} // namespace

QfxInterface* TaskPaneViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "TaskPaneViewShell", &initInterface);
}

TaskPaneViewShell::TaskPaneViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                     ::Window* pParentWindow, FrameView* pFrameView)
    : ViewShell(pFrame, pParentWindow, rBase)
{
    SetShellType(ST_TASK_PANE);
    ConnectFrameView(pFrameView);
}

TaskPaneViewShell::~TaskPaneViewShell()
{
    DropPanelWindow();
}

void TaskPaneViewShell::DropPanelWindow()
{
    // a pane window deleted before the shell took its children, the panel with them
    if (mpPanelWindow && !::Window::IsAlive(mpPanelWindow.get()))
        static_cast<void>(mpPanelWindow.release());
    mpPanelWindow.reset();
    mnWindowPanelId = PID_UNKNOWN;
}

void TaskPaneViewShell::ArrangeWindows()
{
    ViewShell::ArrangeWindows();
    PlacePanelWindow();
}

void TaskPaneViewShell::PlacePanelWindow()
{
    if (!mpPanelWindow || !::Window::IsAlive(mpPanelWindow.get()) || !GetParentWindow())
        return;
    // the panel scrolls itself: the shell's own bars would lie over it
    for (::Window* pBar : {static_cast<::Window*>(GetHorizontalScrollBar()),
                           static_cast<::Window*>(GetVerticalScrollBar()),
                           static_cast<::Window*>(GetScrollBarBox())})
        if (pBar)
            pBar->Hide();
    mpPanelWindow->SetPosSizePixel(Point(0, 0), GetParentWindow()->GetSizePixel());
    mpPanelWindow->SetZOrder(nullptr, WINDOW_ZORDER_LAST);
}

void TaskPaneViewShell::ShowPanel(sal_Int32 nPanelId)
{
    maVisible.insert(nPanelId);
}

void TaskPaneViewShell::ExpandPanel(sal_Int32 nPanelId)
{
    maExpanded.insert(nPanelId);
    if (nPanelId != PID_CUSTOM_ANIMATION && nPanelId != PID_SLIDE_TRANSITION)
        return;
    if (nPanelId == mnWindowPanelId || !GetParentWindow())
        return;
    DropPanelWindow();
    mpPanelWindow = nPanelId == PID_CUSTOM_ANIMATION
                        ? CreateCustomAnimationPane(GetParentWindow(), GetViewShellBase())
                        : CreateSlideTransitionPane(GetParentWindow(), GetViewShellBase());
    if (!mpPanelWindow)
        return;
    mnWindowPanelId = nPanelId;
    PlacePanelWindow();
    mpPanelWindow->Show();
}

void TaskPaneViewShell::CollapsePanel(sal_Int32 nPanelId)
{
    maExpanded.erase(nPanelId);
    if (nPanelId == mnWindowPanelId)
        DropPanelWindow();
}
} // namespace qd::toolpanel
