// The task pane view shell: its command interface, and its panels shown, expanded and collapsed by
// panel id.

#include <toolpanel/taskpaneviewshell.hxx>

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

TaskPaneViewShell::~TaskPaneViewShell() = default;

void TaskPaneViewShell::ShowPanel(sal_Int32 nPanelId)
{
    maVisible.insert(nPanelId);
}

void TaskPaneViewShell::ExpandPanel(sal_Int32 nPanelId)
{
    maExpanded.insert(nPanelId);
}

void TaskPaneViewShell::CollapsePanel(sal_Int32 nPanelId)
{
    maExpanded.erase(nPanelId);
}
} // namespace qd::toolpanel
