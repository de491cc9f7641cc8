// The view shell of drawing documents: the drawing command interface and the layer tab bar left of
// the scroll bar.

#include <drawviewsh/graphicviewshell.hxx>

#include <slots/slottable.hxx>
#include <drawviewsh/layertabbar.hxx>

#include <viewshell/frameview.hxx>

#include <appframe/viewfrm.hxx>
#include <guikit/scrbar.hxx>

#include <cmath>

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
    // GetLayerTabControl may give null, in which case no splitter link is set. The edit mode is
    // applied last, when the tab bar already exists and its splitter is linked.
    SetShellType(ST_DRAW);
    CreateLayerTabBar();
    if (LayerTabBar* pBar = GetLayerTabControl())
        pBar->SetSplitHdl(LINK(this, GraphicViewShell, LayerTabSplitterMoved));
    ChangeEditMode(GetEditMode(), true);
}

GraphicViewShell::~GraphicViewShell() = default;

// The second argument has no effect: the base is given true even when a caller passes false.
void GraphicViewShell::ChangeEditMode(EditMode eMode, bool)
{
    DrawViewShell::ChangeEditMode(eMode, true);
}

void GraphicViewShell::ArrangeWindows()
{
    LayerTabBar* pBar = GetLayerTabControl();
    ScrollBar* pScroll = GetHorizontalScrollBar();
    const bool bPlace = pBar && pBar->IsVisible() && pScroll;
    const long nFrameWidth =
        GetViewFrame() ? GetViewFrame()->GetWindow().GetOutputSizePixel().Width() : 0;
    FrameView* pFrameView = GetFrameView();
    // LayerTabBar's constructor sets a width of 0, so a bar not yet placed gets its first width
    // here. A kept share of 0.25 in a frame 1200 pixels wide gives 300; without a share the
    // constant applies.
    if (bPlace && pBar->GetSizePixel().Width() == 0)
    {
        const double fShare = pFrameView ? pFrameView->GetTabCtrlPercent() : 0.0;
        const long nFirst =
            fShare > 0 ? std::lround(fShare * double(nFrameWidth)) : LAYER_TABBAR_FIRST_WIDTH;
        pBar->SetSizePixel(Size(nFirst, pScroll->GetSizePixel().Height()));
    }
    // The share is taken from the width the bar has now, so a width changed since the last call is
    // kept too. A frame without width stores 0, which a new bar reads as no share.
    if (bPlace && pFrameView)
        pFrameView->SetTabCtrlPercent(
            nFrameWidth > 0 ? double(pBar->GetSizePixel().Width()) / double(nFrameWidth) : 0.0);
    // The scroll bar's position is read after the base has arranged the windows: with the scroll
    // bar at x 300 and a bar 300 wide, the bar goes to x 0.
    DrawViewShell::ArrangeWindows();
    if (!bPlace)
        return;
    // The scroll bar starts right of the tab bar.
    const long nWidth = pBar->GetSizePixel().Width();
    pBar->SetPosSizePixel(Point(pScroll->GetPosPixel().X() - nWidth, pScroll->GetPosPixel().Y()),
                          Size(nWidth, pScroll->GetSizePixel().Height()));
}

IMPL_LINK(GraphicViewShell, LayerTabSplitterMoved, TabBar*, pBar)
{
    if (pBar)
        ShareWidthWithScrollBar(*pBar);
    return 0;
}
} // namespace qd
