#include <slidesorter/slidesorterviewshell.hxx>

#include <slots/slottable.hxx>

namespace qd::slidesorter
{
TYPEINIT1(SlideSorterViewShell, ViewShell);

QfxInterface* SlideSorterViewShell::pInterface = nullptr;

namespace
{
// The sorter's handlers need its model, view and controller, which are not built.
void initInterface() {}
} // namespace

QfxInterface* SlideSorterViewShell::GetStaticInterface()
{
    return slots::GetClassInterface(pInterface, "SlideSorterViewShell", &initInterface);
}

std::shared_ptr<SlideSorterViewShell> SlideSorterViewShell::Create(QfxViewFrame* pFrame,
                                                                   ViewShellBase& rBase,
                                                                   ::Window* pParentWindow,
                                                                   FrameView* pFrameView)
{
    return std::make_shared<SlideSorterViewShell>(pFrame, rBase, pParentWindow, pFrameView);
}

SlideSorterViewShell::SlideSorterViewShell(QfxViewFrame* pFrame, ViewShellBase& rBase,
                                           ::Window* pParentWindow, FrameView* pFrameView)
    : ViewShell(pFrame, pParentWindow, rBase)
{
    SetShellType(ST_SLIDE_SORTER);
    ConnectFrameView(pFrameView);
}

SlideSorterViewShell::~SlideSorterViewShell() = default;

QdPage* SlideSorterViewShell::GetActualPage() const
{
    return GetFirstSlide();
}
} // namespace qd::slidesorter
