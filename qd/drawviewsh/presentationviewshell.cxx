#include <drawviewsh/presentationviewshell.hxx>

#include <slots/slottable.hxx>

namespace qd
{
TYPEINIT1(PresentationViewShell, DrawViewShell);

QfxInterface* PresentationViewShell::pInterface = nullptr;

namespace
{
// The show's own handlers belong to the slide show, which is not built here.
void initInterface() {}
} // namespace

QfxInterface* PresentationViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "PresentationViewShell", &initInterface);
}

PresentationViewShell::PresentationViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                             ::Window* pParentWindow, FrameView* pFrameView)
    : DrawViewShell(pFrame, rBase, pParentWindow, PK_STANDARD, pFrameView)
{
    SetShellType(ST_PRESENTATION);
}

PresentationViewShell::~PresentationViewShell() = default;
} // namespace qd
