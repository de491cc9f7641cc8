// The view shell of drawing documents: the drawing command interface and the layer tab bar left of
// the scroll bar.

#include <drawviewsh/graphicviewshell.hxx>

#include <slots/slottable.hxx>
#include <drawviewsh/layertabbar.hxx>

#include <guikit/scrbar.hxx>

namespace qd
{
TYPEINIT1(GraphicViewShell, DrawViewShell);

QfxInterface* GraphicViewShell::pInterface = nullptr;

namespace
{
constexpr long LAYER_TABBAR_FIRST_WIDTH = 350;

// The commands have the draw view shell's handlers, bound with its interface.
void initInterface()
{
    DrawViewShell::GetStaticInterface();
}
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
    CreateLayerTabBar();
    ChangeEditMode(GetEditMode(), true);
}

GraphicViewShell::~GraphicViewShell() = default;

void GraphicViewShell::ChangeEditMode(EditMode eMode, bool)
{
    DrawViewShell::ChangeEditMode(eMode, true);
}

void GraphicViewShell::ArrangeWindows()
{
    LayerTabBar* pBar = GetLayerTabControl();
    ScrollBar* pScroll = GetHorizontalScrollBar();
    const bool bPlace = pBar && pBar->IsVisible() && pScroll;
    if (bPlace && pBar->GetSizePixel().Width() == 0)
        pBar->SetSizePixel(Size(LAYER_TABBAR_FIRST_WIDTH, pScroll->GetSizePixel().Height()));
    DrawViewShell::ArrangeWindows();
    if (!bPlace)
        return;
    // The scroll bar starts right of the tab bar.
    const long nWidth = pBar->GetSizePixel().Width();
    pBar->SetPosSizePixel(Point(pScroll->GetPosPixel().X() - nWidth, pScroll->GetPosPixel().Y()),
                          Size(nWidth, pScroll->GetSizePixel().Height()));
}
} // namespace qd
