// The slide sorter's scroll bar handler: the bars the layout needs, their placing, ranges and
// thumbs, and scrolling by them or at the window's edge.

#include <slidesorter/controller/scrollbarhandler.hxx>

#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/view/slidesorterview.hxx>

#include <docmodel/qdpage.hxx>
#include <viewshell/window.hxx>

#include <guikit/scrbar.hxx>

#include <cmath>

namespace qd::slidesorter::controller
{
namespace
{
// Decides which scroll bars the slide sorter shows and keeps their thumbs and the content window's
// origin together. PlaceScrollBars tries bar combinations against the layouter and places the
// bars; UpdateScrollBars then gives them ranges and sizes in model units. Positions are passed on
// as fractions of a bar's range, and SetWindowOrigin is the one place that turns them into a
// window origin. Dragged thumbs, line scrolling and scrolling at the window's edge all end there.
// The bars belong to the SlideSorter, and either may be missing.
constexpr double POSITION_EPSILON = 2.220446049250313e-16; // 2^-52

// The thumb's place as a fraction of the range: with a range of 100 to 1100 and the thumb at 350
// it is 250 / 1000 = 0.25. An empty range gives 0, which avoids a division by zero.
double relativePosition(const ScrollBar& rBar)
{
    const long nRange = rBar.GetRangeMax() - rBar.GetRangeMin();
    return nRange > 0 ? double(rBar.GetThumbPos() - rBar.GetRangeMin()) / double(nRange) : 0.0;
}

bool isVisible(const ScrollBar* pBar)
{
    return pBar && pBar->IsVisible();
}
} // namespace

// Hides the bars and the filler until PlaceScrollBars has found out what is needed. The timer is
// only set up here; AutoScroll starts it.
ScrollBarHandler::ScrollBarHandler(SlideSorter& rSlideSorter) : mrSlideSorter(rSlideSorter)
{
    for (::Window* pWindow : {static_cast<::Window*>(mrSlideSorter.GetHorizontalScrollBar()),
                              static_cast<::Window*>(mrSlideSorter.GetVerticalScrollBar()),
                              static_cast<::Window*>(mrSlideSorter.GetScrollBarFiller())})
        if (pWindow)
            pWindow->Hide();
    maAutoScrollTimer.SetTimeout(50);
    maAutoScrollTimer.SetTimeoutHdl(LINK(this, ScrollBarHandler, AutoScrollTimeoutHandler));
}

// Stops a tick that would call into a destroyed handler. The links set on the bars are not cleared
// here, so Disconnect has to come first if the bars live on.
ScrollBarHandler::~ScrollBarHandler()
{
    maAutoScrollTimer.Stop();
}

void ScrollBarHandler::Connect()
{
    if (ScrollBar* pBar = mrSlideSorter.GetHorizontalScrollBar())
        pBar->SetScrollHdl(LINK(this, ScrollBarHandler, HorizontalScrollBarHandler));
    if (ScrollBar* pBar = mrSlideSorter.GetVerticalScrollBar())
        pBar->SetScrollHdl(LINK(this, ScrollBarHandler, VerticalScrollBarHandler));
}

void ScrollBarHandler::Disconnect()
{
    if (ScrollBar* pBar = mrSlideSorter.GetHorizontalScrollBar())
        pBar->SetScrollHdl(Link());
    if (ScrollBar* pBar = mrSlideSorter.GetVerticalScrollBar())
        pBar->SetScrollHdl(Link());
}

// Gives 0 for a hidden or missing bar, so callers can subtract it without asking. The result is
// therefore right only after the bar has been shown or hidden for the current layout.
long ScrollBarHandler::GetVerticalScrollBarWidth() const
{
    const ScrollBar* pBar = mrSlideSorter.GetVerticalScrollBar();
    return isVisible(pBar) ? pBar->GetOptimalSize().Width() : 0;
}

long ScrollBarHandler::GetHorizontalScrollBarHeight() const
{
    const ScrollBar* pBar = mrSlideSorter.GetHorizontalScrollBar();
    return isVisible(pBar) ? pBar->GetOptimalSize().Height() : 0;
}

// A combination of bars fits when the pages laid out in what the bars leave need exactly
// the bars it shows.
bool ScrollBarHandler::TestScrollBarVisibilities(bool bHorizontal, bool bVertical,
                                                 const Rectangle& rArea)
{
    model::SlideSorterModel& rModel = mrSlideSorter.GetModel();
    qd::Window* pWindow = mrSlideSorter.GetContentWindow();
    const model::SharedPageDescriptor pFirst = rModel.GetPageDescriptor(0);
    if (!pWindow || !pFirst || !pFirst->GetPage())
        return false;
    const ScrollBar* pHorizontal = mrSlideSorter.GetHorizontalScrollBar();
    const ScrollBar* pVertical = mrSlideSorter.GetVerticalScrollBar();
    // A combination that asks for a missing bar cannot be shown, so it fails before the layouter
    // is touched.
    if ((bHorizontal && !pHorizontal) || (bVertical && !pVertical))
        return false;
    Size aSize(rArea.GetSize());
    if (bHorizontal)
        aSize.Height() -= pHorizontal->GetOptimalSize().Height();
    if (bVertical)
        aSize.Width() -= pVertical->GetOptimalSize().Width();

    view::SlideSorterView& rView = mrSlideSorter.GetView();
    view::GridLayouter& rLayouter = rView.GetLayouter();
    const Size aPageSize(pFirst->GetPage()->GetSize());
    // The vertical layout works from the width and page size alone, while the horizontal one also
    // needs the page count.
    const bool bLaidOut = rView.GetOrientation() == view::SlideSorterView::VERTICAL
                              ? rLayouter.RearrangeVertical(aSize, aPageSize, pWindow)
                              : rLayouter.RearrangeHorizontal(aSize, aPageSize, pWindow,
                                                              sal_uInt32(rModel.GetPageCount()));
    if (!bLaidOut)
        return false;
    // Compared in pixels: the grid's lengths are rounded one by one in model units.
    const Size aModelPixelSize(
        pWindow->LogicToPixel(rLayouter.GetPageBox(rModel.GetPageCount()).GetSize()));
    // Strictly less: pages that fill the space exactly need no bar.
    const bool bNeedsHorizontal = aSize.Width() < aModelPixelSize.Width();
    const bool bNeedsVertical = aSize.Height() < aModelPixelSize.Height();
    return bNeedsHorizontal == bHorizontal && bNeedsVertical == bVertical;
}

Rectangle ScrollBarHandler::PlaceScrollBars(const Rectangle& rAvailableArea)
{
    ScrollBar* pHorizontal = mrSlideSorter.GetHorizontalScrollBar();
    ScrollBar* pVertical = mrSlideSorter.GetVerticalScrollBar();
    bool bHorizontal = false;
    bool bVertical = false;
    if (mrSlideSorter.GetModel().GetPageCount() > 0)
    {
        // The page numbers' room depends on the page count.
        mrSlideSorter.GetView().UpdatePageBorders();
        // The order matters, since the first combination that fits wins: no bar, then one, and
        // both only when nothing smaller fits. Both are taken without a test. With no pages, none
        // of this runs and both bars are hidden.
        if (TestScrollBarVisibilities(false, false, rAvailableArea))
            ;
        else if (TestScrollBarVisibilities(true, false, rAvailableArea))
            bHorizontal = true;
        else if (TestScrollBarVisibilities(false, true, rAvailableArea))
            bVertical = true;
        else
            bHorizontal = bVertical = true;
    }
    if (pHorizontal)
        pHorizontal->Show(bHorizontal);
    if (pVertical)
        pVertical->Show(bVertical);

    // Read only after the Show calls above, because both functions return 0 for a bar that is not
    // visible.
    const long nBarWidth = GetVerticalScrollBarWidth();
    const long nBarHeight = GetHorizontalScrollBarHeight();
    Rectangle aRemaining(rAvailableArea);
    aRemaining.Right() -= nBarWidth;
    aRemaining.Bottom() -= nBarHeight;

    if (isVisible(pHorizontal))
    {
        const double fPosition = relativePosition(*pHorizontal);
        // Rectangle edges are inclusive, hence the + 1: in an area with rows 0 to 599, a bar 17
        // high starts at 583 and the remaining area ends at 582. The bar is shortened by the
        // vertical bar's width, which leaves the corner to the filler.
        pHorizontal->SetPosSizePixel(
            Point(rAvailableArea.Left(), rAvailableArea.Bottom() - nBarHeight + 1),
            Size(rAvailableArea.GetWidth() - nBarWidth, nBarHeight));
        pHorizontal->SetThumbPos(long(
            std::lround((pHorizontal->GetRangeMax() - pHorizontal->GetRangeMin()) * fPosition)));
    }
    if (isVisible(pVertical))
    {
        const view::GridLayouter& rLayouter = mrSlideSorter.GetView().GetLayouter();
        // The horizontal thumb keeps its fraction of the range, but the vertical one is carried
        // over by its position in the grid. Both conversions use the layouter as the tries above
        // left it.
        const auto aGridPosition =
            rLayouter.GetGridPositionFromPoint(Point(0, pVertical->GetThumbPos()));
        pVertical->SetPosSizePixel(
            Point(rAvailableArea.Right() - nBarWidth + 1, rAvailableArea.Top()),
            Size(nBarWidth, rAvailableArea.GetHeight() - nBarHeight));
        pVertical->SetThumbPos(
            rLayouter.GetPointFromGridPosition(aGridPosition.first, aGridPosition.second).Y());
        // Only the stored fraction changes here. The window itself moves when SetWindowOrigin is
        // next called.
        mfVerticalPosition = relativePosition(*pVertical);
    }
    if (ScrollBarBox* pFiller = mrSlideSorter.GetScrollBarFiller())
    {
        if (isVisible(pHorizontal) && isVisible(pVertical))
        {
            pFiller->SetPosSizePixel(Point(rAvailableArea.Right() - nBarWidth + 1,
                                           rAvailableArea.Bottom() - nBarHeight + 1),
                                     Size(nBarWidth, nBarHeight));
            pFiller->Show();
        }
        else
            pFiller->Hide();
    }
    return aRemaining;
}

void ScrollBarHandler::UpdateScrollBars(bool bResetThumbPosition, bool bUseScrolling)
{
    qd::Window* pWindow = mrSlideSorter.GetContentWindow();
    if (!pWindow)
        return;
    const Rectangle aModelArea(mrSlideSorter.GetView().GetModelArea());
    const Size aWindowSize(pWindow->PixelToLogic(pWindow->GetOutputSizePixel()));

    // Sets up one bar and returns the fraction the window should stand at. A bar not shown gives
    // 0, which puts the window back at the start in that direction. The range is set before the
    // fraction is taken, so the fraction refers to the new range.
    const auto update = [bResetThumbPosition](ScrollBar* pBar, long nMin, long nMax,
                                              long nVisible) -> double
    {
        if (!isVisible(pBar))
            return 0.0;
        pBar->SetRange(Range(nMin, nMax));
        double fPosition = 0;
        if (bResetThumbPosition)
            pBar->SetThumbPos(0);
        else
            fPosition = relativePosition(*pBar);
        pBar->SetVisibleSize(nVisible);
        // A line is a tenth of the visible length and a page nine tenths: with 5000 visible, 500
        // and 4500. Paging thus keeps a tenth of the old view in sight.
        pBar->SetLineSize(nVisible / 10);
        pBar->SetPageSize(nVisible * 9 / 10);
        return fPosition;
    };
    const double fHorizontal = update(mrSlideSorter.GetHorizontalScrollBar(), aModelArea.Left(),
                                      aModelArea.Right(), aWindowSize.Width());
    const double fVertical = update(mrSlideSorter.GetVerticalScrollBar(), aModelArea.Top(),
                                    aModelArea.Bottom(), aWindowSize.Height());
    const double fCurrentHorizontal = pWindow->GetVisibleLeftFraction();
    const double fCurrentVertical = pWindow->GetVisibleTopFraction();
    // Compared with where the window really stands, not with the stored fractions. The tolerance
    // covers no more than rounding in the last digit, so an unchanged position costs no repaint.
    if (std::abs(fHorizontal - fCurrentHorizontal) > POSITION_EPSILON ||
        std::abs(fVertical - fCurrentVertical) > POSITION_EPSILON)
    {
        mrSlideSorter.GetView().InvalidatePageObjectVisibilities();
        // The toolkit's window scrolling is the same origin change with a repaint.
        (void)bUseScrolling;
        SetWindowOrigin(fHorizontal, fVertical);
    }
}

// Callers invalidate the page objects' visibilities first, since a new origin changes which pages
// are in view. The fractions are stored even without a window. With a view 28000 high, a fraction
// of 0.25 puts the top at 7000; the products are cut to whole units.
void ScrollBarHandler::SetWindowOrigin(double fHorizontalPosition, double fVerticalPosition)
{
    mfHorizontalPosition = fHorizontalPosition;
    mfVerticalPosition = fVerticalPosition;
    qd::Window* pWindow = mrSlideSorter.GetContentWindow();
    if (!pWindow)
        return;
    const Size aViewSize(pWindow->GetViewSize());
    pWindow->SetWinPos(Point(long(aViewSize.Width() * fHorizontalPosition),
                             long(aViewSize.Height() * fVerticalPosition)));
    pWindow->ApplyMapOrigin();
    pWindow->Invalidate();
}

void ScrollBarHandler::SetTop(long nTop)
{
    ScrollBar* pBar = mrSlideSorter.GetVerticalScrollBar();
    if (!pBar || pBar->GetThumbPos() == nTop)
        return;
    pBar->SetThumbPos(nTop);
    mrSlideSorter.GetView().InvalidatePageObjectVisibilities();
    // The fraction is read back from the bar rather than worked out from nTop, so the window
    // follows the position the bar took. The other direction passes its stored fraction and stays
    // put.
    SetWindowOrigin(mfHorizontalPosition, relativePosition(*pBar));
}

void ScrollBarHandler::SetLeft(long nLeft)
{
    ScrollBar* pBar = mrSlideSorter.GetHorizontalScrollBar();
    if (!pBar || pBar->GetThumbPos() == nLeft)
        return;
    pBar->SetThumbPos(nLeft);
    mrSlideSorter.GetView().InvalidatePageObjectVisibilities();
    SetWindowOrigin(relativePosition(*pBar), mfVerticalPosition);
}

IMPL_LINK(ScrollBarHandler, HorizontalScrollBarHandler, ScrollBar*, pBar)
{
    // The bar has already moved its thumb when this is called, so only the window has to follow.
    // Calls from another bar or a hidden one are ignored.
    if (pBar && pBar == mrSlideSorter.GetHorizontalScrollBar() && pBar->IsVisible())
    {
        mrSlideSorter.GetView().InvalidatePageObjectVisibilities();
        SetWindowOrigin(relativePosition(*pBar), mfVerticalPosition);
    }
    return 0;
}

IMPL_LINK(ScrollBarHandler, VerticalScrollBarHandler, ScrollBar*, pBar)
{
    if (pBar && pBar == mrSlideSorter.GetVerticalScrollBar() && pBar->IsVisible())
    {
        mrSlideSorter.GetView().InvalidatePageObjectVisibilities();
        SetWindowOrigin(mfHorizontalPosition, relativePosition(*pBar));
    }
    return 0;
}

// With a range of 0 to 10000, 4000 visible and a line of 400, two lines down from 5800 would be
// 6600 but stop at 6000, where the last part is in view. The inner max keeps the upper limit from
// falling below the lower one when more is visible than the range holds, as std::clamp requires.
void ScrollBarHandler::ScrollByLines(long nX, long nY)
{
    if (ScrollBar* pBar = mrSlideSorter.GetHorizontalScrollBar(); nX && isVisible(pBar))
        SetLeft(std::clamp(
            pBar->GetThumbPos() + nX * pBar->GetLineSize(), pBar->GetRangeMin(),
            std::max(pBar->GetRangeMin(), pBar->GetRangeMax() - pBar->GetVisibleSize())));
    if (ScrollBar* pBar = mrSlideSorter.GetVerticalScrollBar(); nY && isVisible(pBar))
        SetTop(std::clamp(
            pBar->GetThumbPos() + nY * pBar->GetLineSize(), pBar->GetRangeMin(),
            std::max(pBar->GetRangeMin(), pBar->GetRangeMax() - pBar->GetVisibleSize())));
}

// The pointer is compared in pixels, but the window and model areas in model units, to see whether
// anything is left beyond that edge.
bool ScrollBarHandler::AutoScroll(const Point& rMouseWindowPosition)
{
    qd::Window* pWindow = mrSlideSorter.GetContentWindow();
    if (!pWindow)
        return false;
    const Size aWindowSize(pWindow->GetOutputSizePixel());
    const Rectangle aWindowArea(pWindow->PixelToLogic(Rectangle(Point(0, 0), aWindowSize)));
    const Rectangle aModelArea(mrSlideSorter.GetView().GetModelArea());
    const Point& p = rMouseWindowPosition;
    Size aOffset(0, 0);
    // The window must be wider than three borders, 30 pixels with a border of 10, so that a middle
    // part remains where the pointer scrolls nothing.
    if (3 * mnHorizontalBorder < aWindowSize.Width() &&
        isVisible(mrSlideSorter.GetHorizontalScrollBar()))
    {
        if (p.X() < mnHorizontalBorder && aModelArea.Left() < aWindowArea.Left())
            aOffset.Width() = long((p.X() - mnHorizontalBorder) * mfHorizontalScrollFactor) - 1;
        else if (p.X() >= aWindowSize.Width() - mnHorizontalBorder &&
                 aModelArea.Right() > aWindowArea.Right())
            aOffset.Width() = long((p.X() + mnHorizontalBorder - aWindowSize.Width()) *
                                   mfHorizontalScrollFactor) +
                              1;
    }
    if (3 * mnVerticalBorder < aWindowSize.Height() &&
        aModelArea.GetHeight() > aWindowArea.GetHeight())
    {
        if (p.Y() < mnVerticalBorder && aModelArea.Top() < aWindowArea.Top())
            aOffset.Height() = long((p.Y() - mnVerticalBorder) * mfVerticalScrollFactor) - 1;
        else if (p.Y() >= aWindowSize.Height() - mnVerticalBorder &&
                 aModelArea.Bottom() > aWindowArea.Bottom())
            aOffset.Height() =
                long((p.Y() + mnVerticalBorder - aWindowSize.Height()) * mfVerticalScrollFactor) +
                1;
    }
    // Stored even when zero, so that a tick still due after the pointer has left the border
    // scrolls nothing.
    maAutoScrollOffset = aOffset;
    if (aOffset.Width() == 0 && aOffset.Height() == 0)
        return false;
    // The first step is taken at once; the timer repeats the stored offset later, without a new
    // pointer position.
    ScrollByLines(aOffset.Width(), aOffset.Height());
    maAutoScrollTimer.Start();
    return true;
}

// The stored offset is left as it is, since AutoScroll sets it anew before it starts the timer
// again.
void ScrollBarHandler::StopAutoScroll()
{
    maAutoScrollTimer.Stop();
}

IMPL_LINK_NOARG(ScrollBarHandler, AutoScrollTimeoutHandler)
{
    ScrollByLines(maAutoScrollOffset.Width(), maAutoScrollOffset.Height());
    return 0;
}
} // namespace qd::slidesorter::controller
