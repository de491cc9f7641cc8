#include <drawviewsh/graphicviewshell.hxx>

#include <slots/slottable.hxx>

namespace qd
{
TYPEINIT1(GraphicViewShell, DrawViewShell);

QfxInterface* GraphicViewShell::pInterface = nullptr;

namespace
{
// The drawing view's own handlers are not built: the interface's commands stay unavailable.
void initInterface() {}
} // namespace

QfxInterface* GraphicViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "GraphicViewShell", &initInterface);
}

GraphicViewShell::GraphicViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                   ::Window* pParentWindow, FrameView* pFrameView)
    : DrawViewShell(pFrame, rBase, pParentWindow, PK_STANDARD, pFrameView)
{
    SetShellType(ST_DRAW);
}

GraphicViewShell::~GraphicViewShell() = default;
} // namespace qd
