// The view shell's scrolling and zoom: the scroll bars, the rulers, the content window's zoom
// and origin and the visible area kept in step.
#include <viewshell/viewshell.hxx>

#include <viewshell/drawshellaccess.hxx>
#include <viewshell/functioncalls.hxx>
#include <viewshell/window.hxx>

#include <appframe/viewfrm.hxx>
#include <docmodel/drawdoc.hxx>
#include <guikit/menu.hxx>
#include <guikit/scrbar.hxx>
#include <docmodel/qdpage.hxx>

namespace qd
{
namespace
{
// Turns scroll bar moves, wheel events and zoom requests into a new origin or scale of a window,
// then brings the dependants in line. The bars and windows exchange positions as fractions of the
// whole, so neither needs the other's units. Each path changes the window first and then reports
// the visible area, which is computed from the window's current mapping; the zoom paths also
// refill the bars. When a drawing view shows its full height, the vertical bar counts pages
// instead of positions.
constexpr sal_uInt16 SID_ATTR_ZOOM = 10000;
constexpr sal_uInt16 SID_ATTR_ZOOMSLIDER = 11065;
constexpr sal_uInt16 WHEEL_MODIFIERS = KEY_SHIFT | KEY_MOD1 | KEY_MOD2;
// In percentage points: zoom values here are percentages, turned into a scale by dividing by 100.
constexpr long ZOOM_STEP = 10;

double thumbFraction(const ScrollBar& rBar)
{
    return double(rBar.GetThumbPos()) / (rBar.GetRangeMax() - rBar.GetRangeMin() + 1);
}

// Line and page steps are fractions of the part the thumb does not cover. With a quarter visible
// and a line fraction of 0.1, the line size is 0.1 of the remaining three quarters, so 7.5 percent
// of the range.
void setBar(ScrollBar& rBar, double fVisible, double fPos, double fLine, double fPage)
{
    const long nVisible = long(fVisible * ViewShell::SCROLL_RANGE);
    rBar.SetVisibleSize(nVisible);
    rBar.SetThumbPos(long(fPos * ViewShell::SCROLL_RANGE));
    const long nRest = ViewShell::SCROLL_RANGE - nVisible;
    rBar.SetLineSize(long(fLine * nRest));
    rBar.SetPageSize(long(fPage * nRest));
}
} // namespace

IMPL_LINK(ViewShell, HScrollHdl, ScrollBar*, pHScroll)
{
    return HorizontalScroll(pHScroll);
}

IMPL_LINK(ViewShell, VScrollHdl, ScrollBar*, pVScroll)
{
    return VerticalScroll(pVScroll);
}

void ViewShell::reportVisArea()
{
    // Without an active window there is no area to report, so VisAreaChanged is not called.
    if (!mpActiveWindow)
        return;
    const Rectangle aPixel(Point(0, 0), mpActiveWindow->GetOutputSizePixel());
    VisAreaChanged(mpActiveWindow->PixelToLogic(aPixel));
}

bool ViewShell::IsPageScrollMode() const
{
    // At a fraction of 1.0 or more the full height is in view and nothing is left to scroll within
    // the page, so the vertical bar can serve for changing pages.
    return dynamic_cast<const DrawShellAccess*>(this) && mpContentWindow &&
           mpContentWindow->GetVisibleHeightFraction() >= 1.0;
}

void ViewShell::UpdateScrollBars()
{
    if (mpHScrollBar && mpContentWindow)
        setBar(*mpHScrollBar, mpContentWindow->GetVisibleWidthFraction(),
               mpContentWindow->GetVisibleLeftFraction(), mpContentWindow->GetLineStepWidth(),
               mpContentWindow->GetPageStepWidth());
    if (mpVScrollBar && mpContentWindow)
    {
        QdPage* pPage = IsPageScrollMode() ? GetActualPage() : nullptr;
        if (pPage && GetDoc())
        {
            // Page numbers go up by two from one page of a kind to the next: numbers 1, 3 and 5
            // give the indexes 0, 1 and 2. VerticalScroll uses the same formula, and the two must
            // stay in step.
            const long nIndex = (long(pPage->GetPageNum()) - 1) / 2;
            const long nCount = GetDoc()->GetQdPageCount(pPage->GetPageKind());
            mpVScrollBar->SetRange(Range(0, nCount * PAGE_SCROLL_UNITS));
            mpVScrollBar->SetVisibleSize(PAGE_SCROLL_UNITS);
            mpVScrollBar->SetThumbPos(nIndex * PAGE_SCROLL_UNITS);
            mpVScrollBar->SetLineSize(PAGE_SCROLL_UNITS);
            mpVScrollBar->SetPageSize(PAGE_SCROLL_UNITS);
        }
        else
        {
            // The range is set again because page mode may have left one that depends on the page
            // count; setBar itself leaves the range alone.
            mpVScrollBar->SetRange(Range(0, SCROLL_RANGE));
            setBar(*mpVScrollBar, mpContentWindow->GetVisibleHeightFraction(),
                   mpContentWindow->GetVisibleTopFraction(), mpContentWindow->GetLineStepHeight(),
                   mpContentWindow->GetPageStepHeight());
        }
    }
    if (mbHasRuler)
    {
        UpdateHorizontalRuler();
        UpdateVerticalRuler();
    }
}

long ViewShell::HorizontalScroll(ScrollBar* pHScroll)
{
    if (!pHScroll || pHScroll->GetDelta() == 0 || !mpActiveWindow)
        return 0;
    // The -1 stands for the axis whose bar did not move.
    mpActiveWindow->ScrollToFraction(thumbFraction(*pHScroll), -1);
    reportVisArea();
    if (mbHasRuler)
        UpdateHorizontalRuler();
    return 0;
}

long ViewShell::VerticalScroll(ScrollBar* pVScroll)
{
    if (!pVScroll || !mpActiveWindow)
        return 0;
    if (IsPageScrollMode())
    {
        if (QdPage* pPage = GetActualPage())
        {
            const long nCurrent = (long(pPage->GetPageNum()) - 1) / 2;
            // The division rounds down, so a thumb at two and a half units still selects index 2.
            // The switch is made only when the index differs from the current page's, so small
            // thumb moves do not reload the same page.
            const long nNew = pVScroll->GetThumbPos() / PAGE_SCROLL_UNITS;
            if (nCurrent != nNew)
                SwitchPageByIndex(sal_uInt16(nNew));
        }
        return 0;
    }
    mpActiveWindow->ScrollToFraction(-1, thumbFraction(*pVScroll));
    reportVisArea();
    if (mbHasRuler)
        UpdateVerticalRuler();
    return 0;
}

void ViewShell::Scroll(long nScrollX, long nScrollY)
{
    if (!mpHScrollBar || !mpVScrollBar || !mpActiveWindow)
        return;
    if (nScrollX)
        mpHScrollBar->SetThumbPos(mpHScrollBar->GetThumbPos() + nScrollX);
    if (nScrollY)
        mpVScrollBar->SetThumbPos(mpVScrollBar->GetThumbPos() + nScrollY);
    // The fractions are read back from the bars instead of being computed from the deltas, so the
    // window follows the position the bars actually hold.
    mpActiveWindow->ScrollToFraction(thumbFraction(*mpHScrollBar), thumbFraction(*mpVScrollBar));
    reportVisArea();
    if (mbHasRuler)
    {
        UpdateHorizontalRuler();
        UpdateVerticalRuler();
    }
}

void ViewShell::ScrollLines(long nLinesX, long nLinesY)
{
    if (!mpHScrollBar || !mpVScrollBar)
        return;
    // Lines become thumb units through the bar's own line size, which UpdateScrollBars sets from
    // the window's step.
    if (nLinesX)
        nLinesX *= mpHScrollBar->GetLineSize();
    if (nLinesY)
        nLinesY *= mpVScrollBar->GetLineSize();
    Scroll(nLinesX, nLinesY);
}

void ViewShell::SetZoom(long nZoom)
{
    const Fraction aUIScale(nZoom, 100);
    for (::Window* pRuler : {mpHRuler.get(), mpVRuler.get()})
        if (pRuler)
            pRuler->SetZoom(aUIScale);
    if (mpContentWindow)
    {
        mpContentWindow->ZoomAroundCenter(nZoom);
        mpContentWindow->Invalidate();
    }
    reportVisArea();
    // Comes last, because the bars are filled from fractions the content window yields only after
    // its zoom has changed.
    UpdateScrollBars();
}

void ViewShell::SetZoomRect(const Rectangle& rZoomRect)
{
    if (!mpActiveWindow)
        return;
    const long nZoom = mpActiveWindow->ZoomToRect(rZoomRect);
    const Fraction aUIScale(nZoom, 100);
    // Taken after ZoomToRect and set again after the content window is zoomed around its center,
    // so that the origin belonging to the rectangle is the one that stays.
    const Point aPos = mpActiveWindow->GetWinPos();
    for (::Window* pRuler : {mpHRuler.get(), mpVRuler.get()})
        if (pRuler)
            pRuler->SetZoom(aUIScale);
    if (mpContentWindow)
    {
        mpContentWindow->ZoomAroundCenter(nZoom);
        mpContentWindow->SetWinPos(aPos);
        mpContentWindow->KeepOriginInView(true);
        mpContentWindow->Invalidate();
    }
    reportVisArea();
    UpdateScrollBars();
}

void ViewShell::SetZoomFactor(const Fraction& rZoomX, const Fraction&)
{
    // Only the horizontal factor counts, and the fraction of a percent is cut off: 2/3 becomes 66.
    SetZoom(long(double(rZoomX) * 100));
}

void ViewShell::SetWindowPosition(const Point& rPos, bool bUpdate)
{
    if (mpContentWindow)
    {
        mpContentWindow->SetWinPos(rPos);
        // Without bUpdate the origin is taken as given and no repaint is requested here; rulers,
        // bars and visible area follow in both cases.
        if (bUpdate)
        {
            mpContentWindow->KeepOriginInView(true);
            mpContentWindow->Invalidate();
        }
    }
    if (mbHasRuler)
    {
        UpdateHorizontalRuler();
        UpdateVerticalRuler();
    }
    UpdateScrollBars();
    reportVisArea();
}

void ViewShell::MakeVisible(const Rectangle& rRect, ::Window& rWin)
{
    Rectangle aVisArea(rWin.PixelToLogic(Rectangle(Point(0, 0), rWin.GetOutputSizePixel())));
    if (aVisArea.IsInside(rRect))
        return;
    const long nWidth = aVisArea.GetWidth();
    const long nHeight = aVisArea.GetHeight();
    const long nMarginX = nWidth * 30 / 200;
    const long nMarginY = nHeight * 30 / 200;
    Point aPos = aVisArea.TopLeft();

    auto axis = [](long& rPos, long nVisStart, long nVisEnd, long nVisSize, long nMargin,
                   long nStart, long nEnd, long nSize)
    {
        // A rectangle larger than the area cannot fit, so the view moves by half its size, and
        // only if the rectangle ends before or starts beyond a margin of 15 percent: 150 units for
        // a visible size of 1000.
        if (nSize > nVisSize)
        {
            if (nEnd < nVisStart + nMargin)
                rPos += nVisSize / -2;
            else if (nStart > nVisEnd - nMargin)
                rPos += nVisSize / 2;
            return;
        }
        // The step is at most the spare room, so the first loop cannot carry the view past the
        // rectangle's start. With 1000 visible from 0 and a rectangle from 1200 to 1499, the step
        // is 300 and the position goes to 300, then 600, where the view reaches 1600.
        const long nStep = std::min(nVisSize - nSize, nSize);
        // A rectangle exactly as large as the area gives a step of zero, with which the loops
        // below would not end.
        if (nStep == 0)
            return;
        while (nEnd > rPos + nVisSize)
            rPos += nStep;
        while (nStart < rPos)
            rPos -= nStep;
    };
    axis(aPos.X(), aVisArea.Left(), aVisArea.Right(), nWidth, nMarginX, rRect.Left(), rRect.Right(),
         rRect.GetWidth());
    axis(aPos.Y(), aVisArea.Top(), aVisArea.Bottom(), nHeight, nMarginY, rRect.Top(),
         rRect.Bottom(), rRect.GetHeight());
    if (aPos != aVisArea.TopLeft())
    {
        aVisArea.SetPos(aPos);
        // The area keeps its size and only its position changes; going through SetZoomRect also
        // updates rulers, bars and the reported area.
        SetZoomRect(aVisArea);
    }
}

bool ViewShell::HandleScrollCommand(const CommandEvent& rCEvt, qd::Window* pWin)
{
    // While a popup menu runs, the command counts as handled, so the view behind it neither
    // scrolls nor zooms.
    if (PopupMenu::IsInExecute_())
        return true;
    const sal_uInt16 nCommand = rCEvt.GetCommand();
    if (nCommand != COMMAND_WHEEL)
        return false;
    const CommandWheelData* pData = rCEvt.GetWheelData();
    if (!pData)
        return false;

    if (pData->IsMod1())
    {
        if (!mpActiveWindow || !pWin)
            return false;
        long nZoom = mpActiveWindow->GetZoom();
        // The result is held within the limits of the window under the event: from 95 with a
        // maximum of 100, a step up ends at 100, not 105.
        if (pData->GetDelta() < 0)
            nZoom = std::max<long>(pWin->GetMinZoom(), nZoom - ZOOM_STEP);
        else
            nZoom = std::min<long>(pWin->GetMaxZoom(), nZoom + ZOOM_STEP);
        SetZoom(nZoom);
        if (QfxViewFrame* pFrame = GetViewFrame())
        {
            // The zoom controls bound to these slots have to fetch the new value.
            pFrame->GetBindings().Invalidate(SID_ATTR_ZOOM);
            pFrame->GetBindings().Invalidate(SID_ATTR_ZOOMSLIDER);
        }
        return true;
    }

    if (!pWin || pWin != mpContentWindow.get())
        return false;
    if (meShellType == ST_IMPRESS || meShellType == ST_NOTES)
    {
        // Without an active in-place object a wheel turn pages through the slides.
        if (mxCurrentFunction && mpVScrollBar)
            functioncalls::KeyInput(
                *mxCurrentFunction,
                KeyEvent(0, KeyCode(pData->GetDelta() < 0 ? KEY_PAGEDOWN : KEY_PAGEUP)));
        return false;
    }
    // The event is rebuilt because its data cannot be changed in place: page mode replaces the
    // line count with a page scroll, and modifiers outside the mask are dropped. The new data
    // lives on the stack, so it is valid only during the call below.
    const CommandWheelData aWheel(
        pData->GetDelta(), pData->GetNotchDelta(),
        IsPageScrollMode() ? COMMAND_WHEEL_PAGESCROLL : pData->GetScrollLines(), pData->GetMode(),
        sal_uInt16(pData->GetModifier() & WHEEL_MODIFIERS), pData->IsHorz());
    const CommandEvent aCmd(rCEvt.GetMousePosPixel(), COMMAND_WHEEL, rCEvt.IsMouseEvent(), &aWheel);
    return pWin->HandleScrollCommand(aCmd, mpHScrollBar.get(), mpVScrollBar.get());
}
} // namespace qd
