#include <OutlineViewShell.hxx>

#include <slottable.hxx>

namespace qd
{
TYPEINIT1(OutlineViewShell, ViewShell);

QfxInterface* OutlineViewShell::pInterface = nullptr;

namespace
{
// The outline view's handlers need the outline text view, which is not built.
void initInterface() {}
} // namespace

QfxInterface* OutlineViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "OutlineViewShell", &initInterface);
}

OutlineViewShell::OutlineViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                   ::Window* pParentWindow, FrameView* pFrameView)
    : ViewShell(pFrame, pParentWindow, rBase)
{
    SetShellType(ST_OUTLINE);
    ConnectFrameView(pFrameView);
}

OutlineViewShell::~OutlineViewShell() = default;

QdPage* OutlineViewShell::GetActualPage() const
{
    return GetFirstSlide();
}
} // namespace qd
