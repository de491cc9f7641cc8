// The scrollable window: its content size, visible area and the scroll bars it needs.
// Scrollable windows.

#include <guikit/scrwnd.hxx>

#include <algorithm>

namespace
{
// Shows part of a larger content by shifting the origin of the map mode. The scroll offset is held
// in pixels from the unscrolled origin, while maMapMode keeps the caller's mode without the shift.
// Changes of size, mode or offset made in code run through ImplLayout(), which chooses and places
// the bars, limits the offset and ends in ImplApply(). A scrolled bar comes in through
// ScrollHdl(), which takes over its thumb position and needs only ImplApply().
constexpr long BAR = 16;
}

ScrollableWindow::ScrollableWindow(Window* pParent, WinBits nStyle, sal_uInt16 nFlags)
    : Window(pParent, nStyle), mnFlags(nFlags), mpHScroll(new ScrollBar(this, WB_HORZ)),
      mpVScroll(new ScrollBar(this, WB_VERT))
{
    for (ScrollBar* p : {mpHScroll, mpVScroll})
    {
        p->SetScrollHdl(Link(this, &ScrollableWindow::ScrollHdl));
        p->SetLineSize(BAR);
    }
    ImplLayout();
}

ScrollableWindow::~ScrollableWindow() = default;

void ScrollableWindow::SetMapMode(const MapMode& rNewMapMode)
{
    maMapMode = rNewMapMode;
    ImplLayout();
}

void ScrollableWindow::SetTotalSize(const Size& rNewSize)
{
    maTotalSize = Size(std::max<long>(rNewSize.Width(), 0), std::max<long>(rNewSize.Height(), 0));
    ImplLayout();
}

Size ScrollableWindow::GetContentSizePixel() const
{
    Size aSize = GetSizePixel();
    long w = aSize.Width() - (mpVScroll->IsVisible() ? BAR : 0);
    long h = aSize.Height() - (mpHScroll->IsVisible() ? BAR : 0);
    return Size(std::max<long>(w, 0), std::max<long>(h, 0));
}

Rectangle ScrollableWindow::GetVisibleArea() const
{
    // ImplApply() has put the scroll offset into the current map mode, so pixel 0,0 converts to
    // the first visible logical point.
    return Rectangle(PixelToLogic(Point()), PixelToLogic(GetContentSizePixel()));
}

void ScrollableWindow::ImplLayout()
{
    if (mbInLayout)
        return;
    mbInLayout = true;
    Size aTotal = LogicToPixel(maTotalSize, maMapMode);
    Size aSize = GetSizePixel();
    bool bH = (mnFlags & SCROLLABLE_HSCROLL) != 0;
    bool bV = (mnFlags & SCROLLABLE_VSCROLL) != 0;
    if (mnFlags & SCROLLABLE_AUTOHIDE)
    {
        // A bar is needed when the area does not fit beside the other bar.
        bool bNeedH = aTotal.Width() > aSize.Width();
        bool bNeedV = aTotal.Height() > aSize.Height();
        // For example, content of 95 by 150 in a window of 100 by 100 needs the vertical bar; that
        // leaves 84 pixels of width, so the horizontal one is needed as well.
        bNeedH = bNeedH || (bNeedV && aTotal.Width() > aSize.Width() - BAR);
        bNeedV = bNeedV || (bNeedH && aTotal.Height() > aSize.Height() - BAR);
        bH = bH && bNeedH;
        bV = bV && bNeedV;
    }
    // The bars must be shown or hidden before GetContentSizePixel(), which subtracts the visible
    // ones.
    mpHScroll->Show(bH);
    mpVScroll->Show(bV);
    Size aContent = GetContentSizePixel();
    mpHScroll->SetPosSizePixel(Point(0, aSize.Height() - BAR), Size(aContent.Width(), BAR));
    mpVScroll->SetPosSizePixel(Point(aSize.Width() - BAR, 0), Size(BAR, aContent.Height()));
    mpHScroll->SetRange(Range(0, aTotal.Width()));
    mpHScroll->SetVisibleSize(aContent.Width());
    // A page step keeps about a tenth of the old view in sight; the minimum of 1 still lets a tiny
    // window page.
    mpHScroll->SetPageSize(std::max<long>(aContent.Width() * 9 / 10, 1));
    mpVScroll->SetRange(Range(0, aTotal.Height()));
    mpVScroll->SetVisibleSize(aContent.Height());
    mpVScroll->SetPageSize(std::max<long>(aContent.Height() * 9 / 10, 1));
    mnOffsetX =
        std::clamp<long>(mnOffsetX, 0, std::max<long>(aTotal.Width() - aContent.Width(), 0));
    mnOffsetY =
        std::clamp<long>(mnOffsetY, 0, std::max<long>(aTotal.Height() - aContent.Height(), 0));
    // The range and size setters above may have clamped the thumbs against half-updated values, so
    // both are set again from the offsets.
    mpHScroll->SetThumbPos(mnOffsetX);
    mpVScroll->SetThumbPos(mnOffsetY);
    mbInLayout = false;
    ImplApply();
}

void ScrollableWindow::ImplApply()
{
    MapMode aMode(maMapMode);
    Size aShift = OutputDevice::PixelToLogic(Size(mnOffsetX, mnOffsetY), maMapMode);
    aMode.SetOrigin(Point(maMapMode.GetOrigin().X() - aShift.Width(),
                          maMapMode.GetOrigin().Y() - aShift.Height()));
    // Goes to OutputDevice directly: the window's own SetMapMode() would store the shifted mode in
    // maMapMode, and the next shift would come on top of it.
    OutputDevice::SetMapMode(aMode);
    Invalidate(INVALIDATE_NOCHILDREN);
}

void ScrollableWindow::ScrollContent(long nDeltaX, long nDeltaY)
{
    mnOffsetX += nDeltaX;
    mnOffsetY += nDeltaY;
    ImplLayout();
}

void ScrollableWindow::MakeVisible(const Rectangle& rTarget)
{
    Rectangle aPix = OutputDevice::LogicToPixel(rTarget, maMapMode);
    Size aContent = GetContentSizePixel();
    // Positions relative to the unscrolled area.
    if (aPix.Right() >= mnOffsetX + aContent.Width())
        mnOffsetX = aPix.Right() - aContent.Width() + 1;
    if (aPix.Bottom() >= mnOffsetY + aContent.Height())
        mnOffsetY = aPix.Bottom() - aContent.Height() + 1;
    // Done last so that the top left corner wins when the target is too large. With a content
    // width of 100 and offset 0, a target from 50 to 250 first gives 151, then 50.
    mnOffsetX = std::min(mnOffsetX, aPix.Left());
    mnOffsetY = std::min(mnOffsetY, aPix.Top());
    ImplLayout();
}

long ScrollableWindow::ScrollHdl(void* pThis, void* pBar)
{
    auto* p = static_cast<ScrollableWindow*>(pThis);
    auto* pScroll = static_cast<ScrollBar*>(pBar);
    if (pScroll == p->mpHScroll)
        p->mnOffsetX = pScroll->GetThumbPos();
    else
        p->mnOffsetY = pScroll->GetThumbPos();
    p->ImplApply();
    return 0;
}

void ScrollableWindow::Resize()
{
    ImplLayout();
}

void ScrollableWindow::Command(const CommandEvent& rCEvt)
{
    // A hidden bar is passed as null, so a wheel turn meant for it goes on to the base class.
    if (HandleScrollCommand(rCEvt, mpHScroll->IsVisible() ? mpHScroll : nullptr,
                            mpVScroll->IsVisible() ? mpVScroll : nullptr))
        return;
    Window::Command(rCEvt);
}
