// Scroll bars and the scroll command helper of windows.

#include <guikit/accessible.hxx>
#include <guikit/scrbar.hxx>

#include <algorithm>

// Keeps a thumb position inside a range and tells listeners and handlers when it is scrolled.
// Clicks on the arrows and the track go through DoScrollAction() to DoScroll(), which clamps,
// repaints and then calls Scroll() and EndScroll(); wheel commands go to DoScroll() directly. The
// plain setters clamp and repaint too but call no handler, so an owner can update a bar without
// being called back. Hit testing and painting share ImplArrowSize() and ImplThumbRect(), so a
// change to the geometry reaches both.
ScrollBar::ScrollBar(Window* pParent, WinBits nStyle) : Control(pParent, nStyle)
{
    if (nStyle & WB_DRAG)
        mbDrag = true;
}

long ScrollBar::ImplClamp(long nPos) const
{
    // The thumb stops one visible size before the end: a range of 0 to 100 with 30 visible allows
    // 0 to 70. The outer max keeps the upper bound from falling below mnMin when everything fits,
    // since std::clamp needs ordered bounds.
    long nMaxPos = std::max(mnMin, mnMax - mnVisibleSize);
    return std::clamp(nPos, mnMin, nMaxPos);
}

void ScrollBar::SetRange(const Range& rRange)
{
    Range aRange(rRange);
    aRange.Justify();
    mnMin = aRange.Min();
    mnMax = aRange.Max();
    mnThumbPos = ImplClamp(mnThumbPos);
    Invalidate();
}

void ScrollBar::SetThumbPos(long nThumbPos)
{
    mnThumbPos = ImplClamp(nThumbPos);
    Invalidate();
}

void ScrollBar::SetVisibleSize(long nNewSize)
{
    mnVisibleSize = std::max<long>(nNewSize, 0);
    mnThumbPos = ImplClamp(mnThumbPos);
    Invalidate();
}

long ScrollBar::DoScroll(long nNewPos)
{
    long nOld = mnThumbPos;
    mnThumbPos = ImplClamp(nNewPos);
    mnDelta = mnThumbPos - nOld;
    // A thumb already at its limit does not move, and then no handler is called.
    if (mnDelta == 0)
        return 0;
    // A caller that came straight here, such as the wheel, has set no type, so the move counts as
    // SCROLL_SET.
    if (meScrollType == SCROLL_DONTKNOW)
        meScrollType = SCROLL_SET;
    Invalidate();
    Scroll();
    if (Window::IsAlive(this))
        EndScroll();
    if (Window::IsAlive(this))
        meScrollType = SCROLL_DONTKNOW;
    return mnDelta;
}

long ScrollBar::DoScrollAction(ScrollType eScrollType)
{
    long nPos = mnThumbPos;
    switch (eScrollType)
    {
    case SCROLL_LINEUP:
        nPos -= mnLineSize;
        break;
    case SCROLL_LINEDOWN:
        nPos += mnLineSize;
        break;
    case SCROLL_PAGEUP:
        nPos -= mnPageSize;
        break;
    case SCROLL_PAGEDOWN:
        nPos += mnPageSize;
        break;
    // These types carry no step of their own, so there is no target to compute.
    case SCROLL_DONTKNOW:
    case SCROLL_DRAG:
    case SCROLL_SET:
        return 0;
    }
    meScrollType = eScrollType;
    // The target may overshoot; DoScroll() cuts it back. With a line size of 16, a line up from 5
    // in a range starting at 0 aims at -11, lands on 0 and returns -5.
    long nDelta = DoScroll(nPos);
    meScrollType = SCROLL_DONTKNOW;
    return nDelta;
}

void ScrollBar::Scroll()
{
    CallEventListeners(VCLEVENT_SCROLLBAR_SCROLL);
    // A listener may destroy the bar, so the handler is reached only if it still exists.
    if (Window::IsAlive(this))
        maScrollHdl.Call(this);
}

void ScrollBar::EndScroll()
{
    maEndScrollHdl.Call(this);
}

Size ScrollBar::GetOptimalSize(long) const
{
    constexpr long nSize = guikit::look::SCROLLBAR_SIZE;
    return IsHorizontal() ? Size(2 * nSize, nSize) : Size(nSize, 2 * nSize);
}

long ScrollBar::ImplArrowSize() const
{
    Size aSize = GetSizePixel();
    // Arrows are square until the bar gets too short, then they share its length: a bar 20 wide
    // and 16 high has two arrows of 10 and no track.
    return IsHorizontal() ? std::min(aSize.Height(), aSize.Width() / 2)
                          : std::min(aSize.Width(), aSize.Height() / 2);
}

Rectangle ScrollBar::ImplThumbRect() const
{
    Size aSize = GetSizePixel();
    long nArrow = ImplArrowSize();
    long nTrack = (IsHorizontal() ? aSize.Width() : aSize.Height()) - 2 * nArrow;
    long nRange = std::max<long>(mnMax - mnMin, 1);
    // The thumb covers the visible share of the track, but at least 8 pixels. A bar of 200 by 16
    // with range 0 to 1000 and 250 visible has arrows of 16, a track of 168 and a thumb of 42; at
    // position 375 it starts at 16 + 126 * 375 / 750 = 79.
    long nThumb = std::max<long>(8, nTrack * std::max<long>(mnVisibleSize, 1) / nRange);
    nThumb = std::min(nThumb, nTrack);
    long nMovable = std::max<long>(mnMax - mnMin - mnVisibleSize, 1);
    long nStart = nArrow + (nTrack - nThumb) * (mnThumbPos - mnMin) / nMovable;
    return IsHorizontal() ? Rectangle(Point(nStart, 0), Size(nThumb, aSize.Height()))
                          : Rectangle(Point(0, nStart), Size(aSize.Width(), nThumb));
}

void ScrollBar::MouseButtonDown(const MouseEvent& rMEvt)
{
    if (!rMEvt.IsLeft())
        return;
    long nAt = IsHorizontal() ? rMEvt.GetPosPixel().X() : rMEvt.GetPosPixel().Y();
    long nLen = IsHorizontal() ? GetSizePixel().Width() : GetSizePixel().Height();
    long nArrow = ImplArrowSize();
    Rectangle aThumb = ImplThumbRect();
    long nThumbStart = IsHorizontal() ? aThumb.Left() : aThumb.Top();
    long nThumbEnd = IsHorizontal() ? aThumb.Right() : aThumb.Bottom();
    if (nAt < nArrow)
        DoScrollAction(SCROLL_LINEUP);
    else if (nAt >= nLen - nArrow)
        DoScrollAction(SCROLL_LINEDOWN);
    else if (nAt < nThumbStart)
        DoScrollAction(SCROLL_PAGEUP);
    else if (nAt > nThumbEnd)
        DoScrollAction(SCROLL_PAGEDOWN);
}

void ScrollBar::FillAccessibleStates(sal_uInt64& rStates) const
{
    rStates |= IsHorizontal() ? ACCESSIBLE_STATE_HORIZONTAL : ACCESSIBLE_STATE_VERTICAL;
}

void ScrollBar::Paint(const Rectangle&)
{
    Rectangle aRect(Point(), GetSizePixel());
    SetLineColor();
    SetFillColor(Color(0xE8, 0xE8, 0xE8));
    DrawRect(aRect);
    long nArrow = ImplArrowSize();
    Size aArrow = IsHorizontal() ? Size(nArrow, aRect.GetHeight()) : Size(aRect.GetWidth(), nArrow);
    ImplDrawFace(Rectangle(Point(), aArrow), false);
    ImplDrawFace(Rectangle(IsHorizontal() ? Point(aRect.GetWidth() - nArrow, 0)
                                          : Point(0, aRect.GetHeight() - nArrow),
                           aArrow),
                 false);
    ImplDrawFace(ImplThumbRect(), false);
}

ScrollBarBox::ScrollBarBox(Window* pParent, WinBits nStyle) : Window(pParent, nStyle)
{
    SetBackground(Wallpaper(Color(guikit::look::FACE)));
}

bool Window::HandleScrollCommand(const CommandEvent& rCmd, ScrollBar* pHScrl, ScrollBar* pVScrl)
{
    switch (rCmd.GetCommand())
    {
    case COMMAND_WHEEL:
    {
        const CommandWheelData* pData = rCmd.GetWheelData();
        if (!pData || pData->GetMode() != COMMAND_WHEEL_SCROLL)
            return false;
        ScrollBar* pBar = pData->IsHorz() ? pHScrl : pVScrl;
        if (!pBar || !pBar->IsEnabled())
            return false;
        // Zero selects page steps below. With 3 lines and a line size of 16, one notch down moves
        // -(-1) * 3 * 16 = 48 forward.
        long nLines =
            pData->GetScrollLines() == COMMAND_WHEEL_PAGESCROLL ? 0 : long(pData->GetScrollLines());
        // A notch down (negative delta) scrolls forward.
        long nDelta = nLines ? -pData->GetNotchDelta() * nLines * pBar->GetLineSize()
                             : -pData->GetNotchDelta() * pBar->GetPageSize();
        // The result is ignored: the command counts as handled even when the bar is already at its
        // end.
        pBar->DoScroll(pBar->GetThumbPos() + nDelta);
        return true;
    }
    case COMMAND_STARTAUTOSCROLL:
    case COMMAND_AUTOSCROLL:
        return pHScrl != nullptr || pVScrl != nullptr;
    default:
        return false;
    }
}
