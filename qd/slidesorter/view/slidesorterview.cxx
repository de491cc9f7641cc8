// The slide sorter's view: layout and page borders, the visible page objects painted from their
// previews, overlays on top, and model changes followed.

#include <slidesorter/view/slidesorterview.hxx>

#include <previewcache/pagecache.hxx>
#include <slidesorter/controller/properties.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/view/pageobject.hxx>
#include <slidesorter/view/viewcachecontext.hxx>

#include <docmodel/qdpage.hxx>
#include <viewshell/window.hxx>

#include <guikit/outdev.hxx>
#include <guikit/window.hxx>

#include <algorithm>
#include <cassert>

namespace qd::slidesorter::view
{
namespace
{
// The previews' box first, then the window: one pixel on each side more than the frame
// of a selected slide reaches.
constexpr long PAGE_REPAINT_MARGIN_PIXELS = 8;
} // namespace

// pProperties must not be null, as it is dereferenced to build the overlays. The window may be
// null; the borders are then zero.
SlideSorterView::SlideSorterView(model::SlideSorterModel& rModel,
                                 std::shared_ptr<controller::Properties> pProperties,
                                 ::Window* pWindow)
    : mrModel(rModel), mpProperties(std::move(pProperties)), mpWindow(pWindow),
      maOverlays(maLayouter, *mpProperties)
{
    UpdatePageBorders();
}

SlideSorterView::~SlideSorterView()
{
    // The cache goes first: its processor must not render for a view that is gone.
    mpPreviewCache.reset();
}

// Measures the borders in model units, stores them in each page descriptor, and hands the layouter
// the same borders in pixels. It depends on the page count and the window's map mode, so it has to
// run again when either changes.
void SlideSorterView::UpdatePageBorders()
{
    maPixelPageBorder = model::Border();
    const int nPageCount = mrModel.GetPageCount();
    if (nPageCount > 0 && mpWindow)
    {
        maPageNumberAreaModelSize = ComputePageNumberSize(*mpWindow, nPageCount);
        maModelBorder = ComputePageModelBorder(mpWindow, nPageCount);
        // The three pixels for the highlight must be added before the loop below copies the border
        // to the descriptors and before the pixel border is derived from it.
        if (mpProperties->IsHighlightCurrentSlide())
        {
            const Size aHighlight(mpWindow->PixelToLogic(Size(3, 3)));
            maModelBorder.nLeft += aHighlight.Width();
            maModelBorder.nRight += aHighlight.Width();
            maModelBorder.nTop += aHighlight.Height();
            maModelBorder.nBottom += aHighlight.Height();
        }
        model::PageEnumeration aPages(mrModel.CreateAllPagesEnumeration());
        while (aPages.HasMoreElements())
        {
            const model::SharedPageDescriptor pDescriptor = aPages.GetNextElement();
            pDescriptor->SetModelBorder(maModelBorder);
            pDescriptor->SetPageNumberAreaModelSize(maPageNumberAreaModelSize);
        }
        const Size aTopLeft(mpWindow->LogicToPixel(Size(maModelBorder.nLeft, maModelBorder.nTop)));
        const Size aBottomRight(
            mpWindow->LogicToPixel(Size(maModelBorder.nRight, maModelBorder.nBottom)));
        maPixelPageBorder.nLeft = aTopLeft.Width();
        maPixelPageBorder.nTop = aTopLeft.Height();
        maPixelPageBorder.nRight = aBottomRight.Width();
        maPixelPageBorder.nBottom = aBottomRight.Height();
    }
    maLayouter.SetBorders(2, 5, 4, 5);
    maLayouter.SetPageBorders(maPixelPageBorder.nLeft, maPixelPageBorder.nRight,
                              maPixelPageBorder.nTop, maPixelPageBorder.nBottom);
}

// The borders are renewed first because the layouter works with them. The first page's size stands
// for all pages. False means there was nothing to lay out or the layouter refused, and then no
// repaint is requested.
bool SlideSorterView::Rearrange()
{
    if (mrModel.GetPageCount() <= 0 || !mpWindow)
        return false;
    UpdatePageBorders();
    const model::SharedPageDescriptor pFirst = mrModel.GetPageDescriptor(0);
    if (!pFirst || !pFirst->GetPage())
        return false;
    const Size aPageSize(pFirst->GetPage()->GetSize());
    const Size aWindowSize(mpWindow->GetOutputSizePixel());
    const bool bAccepted = meOrientation == VERTICAL
                               ? maLayouter.RearrangeVertical(aWindowSize, aPageSize, mpWindow)
                               : maLayouter.RearrangeHorizontal(aWindowSize, aPageSize, mpWindow,
                                                                sal_uInt32(mrModel.GetPageCount()));
    if (bAccepted)
    {
        Layout();
        RequestRepaint();
    }
    return bAccepted;
}

void SlideSorterView::Layout()
{
    if (mpWindow)
    {
        const Rectangle aPageBox(maLayouter.GetPageBox(mrModel.GetPageCount()));
        // The view's origin and size can be set on a qd::Window alone; with another kind of window
        // this step is skipped.
        if (auto* pContentWindow = dynamic_cast<qd::Window*>(mpWindow))
        {
            pContentWindow->SetViewOrigin(aPageBox.TopLeft());
            pContentWindow->SetViewSize(aPageBox.GetSize());
        }
        const Size aPixelSize(maLayouter.GetPageObjectPixelSize());
        // The size is passed on only when it differs from the last one. A cache that does not
        // exist yet takes the current size when GetPreviewCache makes it.
        if (mpPreviewCache && aPixelSize != maPreviewPixelSize)
        {
            mpPreviewCache->SetPreviewSize(aPixelSize);
            maPreviewPixelSize = aPixelSize;
        }
    }
    InvalidatePageObjectVisibilities();
}

// Lets go of the hovered slide before the model changes, as Paint would otherwise ask a descriptor
// from before the change for its page index.
void SlideSorterView::PreModelChange()
{
    maOverlays.GetMouseOverIndicatorOverlay().SetSlideUnderMouse({});
}

// A new page count can widen the number column, so the borders are measured again. Visibility and
// precious flags are just marked here; the next Paint brings them up to date.
void SlideSorterView::PostModelChange()
{
    UpdatePageBorders();
    InvalidatePageObjectVisibilities();
    mbPreciousFlagUpdatePending = true;
}

void SlideSorterView::HandleDataChangeEvent()
{
    UpdatePageBorders();
    // A cache already in use is replaced at once and its previews are marked outdated. If none
    // exists, none is made here.
    if (mpPreviewCache)
    {
        mpPreviewCache.reset();
        GetPreviewCache();
        if (mpPreviewCache)
            mpPreviewCache->MarkAllOutdated(true);
    }
    RequestRepaint();
}

void SlideSorterView::SetOrientation(Orientation eOrientation)
{
    meOrientation = eOrientation;
    RequestRepaint();
}

Rectangle SlideSorterView::GetModelArea() const
{
    return Rectangle(Point(0, 0), maLayouter.GetPageBox(mrModel.GetPageCount()).GetSize());
}

// The layouter's index is checked against the page count here: with seven pages, an index of 7
// becomes -1.
sal_Int32 SlideSorterView::GetPageIndexAtPoint(const Point& rPixelPosition) const
{
    if (!mpWindow)
        return -1;
    const sal_Int32 nIndex =
        maLayouter.GetIndexAtPoint(mpWindow->PixelToLogic(rPixelPosition), false);
    return nIndex < mrModel.GetPageCount() ? nIndex : -1;
}

Rectangle SlideSorterView::GetPageObjectBox(sal_Int32 nIndex, CoordinateSystem eCoordinateSystem,
                                            BoundingBoxType eBoxType) const
{
    if (nIndex < 0 || nIndex >= mrModel.GetPageCount())
        return Rectangle();
    return ConvertRectangle(maLayouter.GetPageObjectBox(nIndex), eCoordinateSystem, eBoxType);
}

// BBT_SHAPE is the preview itself; other box types add the page border. That border is kept in
// pixels, so it is added in pixels and the result converted back for model coordinates. Without a
// window the model box is returned unchanged.
Rectangle SlideSorterView::ConvertRectangle(const Rectangle& rModelBox,
                                            CoordinateSystem eCoordinateSystem,
                                            BoundingBoxType eBoxType) const
{
    if (!mpWindow)
        return rModelBox;
    if (eBoxType == BBT_SHAPE)
        return eCoordinateSystem == CS_SCREEN ? mpWindow->LogicToPixel(rModelBox) : rModelBox;
    Rectangle aPixel(mpWindow->LogicToPixel(rModelBox));
    aPixel = Rectangle(
        aPixel.Left() - maPixelPageBorder.nLeft, aPixel.Top() - maPixelPageBorder.nTop,
        aPixel.Right() + maPixelPageBorder.nRight, aPixel.Bottom() + maPixelPageBorder.nBottom);
    return eCoordinateSystem == CS_SCREEN ? aPixel : mpWindow->PixelToLogic(aPixel);
}

// The counter goes up even when the redraw is locked or there is no window. Under a lock the
// request is remembered and LockRedraw carries it out.
void SlideSorterView::RequestRepaint()
{
    ++mnRepaintRequests;
    if (IsRedrawLocked())
        mbRepaintPending = true;
    else if (mpWindow)
        mpWindow->Invalidate();
}

void SlideSorterView::LockRedraw(bool bLock)
{
    if (bLock)
    {
        ++mnRedrawLockCount;
        return;
    }
    assert(mnRedrawLockCount > 0);
    // Locks nest: after two locks the first unlock does nothing, and the second invalidates the
    // window once, however many requests came in between. The test for 0 comes before the
    // decrement, so the count cannot fall below zero.
    if (mnRedrawLockCount == 0 || --mnRedrawLockCount > 0 || !mbRepaintPending)
        return;
    mbRepaintPending = false;
    if (mpWindow)
        mpWindow->Invalidate();
}

void SlideSorterView::RequestRepaint(const model::SharedPageDescriptor& rpDescriptor)
{
    if (!rpDescriptor)
        return;
    ++mnRepaintRequests;
    if (IsRedrawLocked())
    {
        // The page is not remembered, so the unlock repaints the whole window.
        mbRepaintPending = true;
        return;
    }
    if (!mpWindow)
        return;
    Rectangle aPixel(GetPageObjectBox(rpDescriptor->GetPageIndex(), CS_SCREEN, BBT_INFO));
    const long m = PAGE_REPAINT_MARGIN_PIXELS;
    aPixel =
        Rectangle(aPixel.Left() - m, aPixel.Top() - m, aPixel.Right() + m, aPixel.Bottom() + m);
    // The box was grown in pixels, but Invalidate takes it in the window's logical coordinates.
    mpWindow->Invalidate(mpWindow->PixelToLogic(aPixel));
}

// The stored range may reach past the last page, so both ends are cut to it. Without pages both
// are at most -1.
std::pair<sal_Int32, sal_Int32> SlideSorterView::GetVisiblePageRange()
{
    if (!mbPageObjectVisibilitiesValid)
        DeterminePageObjectVisibilities();
    const sal_Int32 nLast = mrModel.GetPageCount() - 1;
    return {std::min(mnFirstVisiblePageIndex, nLast), std::min(mnLastVisiblePageIndex, nLast)};
}

// Made on first use, and null as long as there is no window. The size is noted so that Layout can
// tell when it changes. The link makes a finished preview repaint its page through
// PreviewCreatedHdl.
std::shared_ptr<cache::PageCache> SlideSorterView::GetPreviewCache()
{
    if (!mpPreviewCache && mpWindow)
    {
        maPreviewPixelSize = maLayouter.GetPageObjectPixelSize();
        mpPreviewCache = std::make_shared<cache::PageCache>(
            maPreviewPixelSize,
            std::make_shared<ViewCacheContext>(mrModel, mpWindow,
                                               LINK(this, SlideSorterView, PreviewCreatedHdl)));
    }
    return mpPreviewCache;
}

IMPL_LINK(SlideSorterView, PreviewCreatedHdl, model::PageDescriptor*, pDescriptor)
{
    // shared_from_this requires that the descriptor is already owned by a shared pointer.
    if (pDescriptor)
        RequestRepaint(pDescriptor->shared_from_this());
    return 0;
}

void SlideSorterView::DeterminePageObjectVisibilities()
{
    mbPageObjectVisibilitiesValid = true;
    if (!mpWindow)
        return;
    const Rectangle aVisibleArea(
        mpWindow->PixelToLogic(Rectangle(Point(0, 0), mpWindow->GetOutputSizePixel())));
    const sal_Int32 nFirst = maLayouter.GetIndexOfFirstVisiblePageObject(aVisibleArea);
    const sal_Int32 nLast = maLayouter.GetIndexOfLastVisiblePageObject(aVisibleArea);
    if (nFirst != mnFirstVisiblePageIndex || nLast != mnLastVisiblePageIndex)
        mbPreciousFlagUpdatePending = true;
    const sal_Int32 nCount = mrModel.GetPageCount();
    // The loop spans the old and the new range, so pages that left the view are told as well.
    // Going from 0-5 to 3-8, pages 0 to 2 become invisible, 6 to 8 visible, and 3 to 5 are left
    // alone. The stored range may be replaced only after the loop.
    const sal_Int32 nFrom = std::max<sal_Int32>(0, std::min(nFirst, mnFirstVisiblePageIndex));
    const sal_Int32 nTo = std::min(nCount - 1, std::max(nLast, mnLastVisiblePageIndex));
    for (sal_Int32 nIndex = nFrom; nIndex <= nTo; ++nIndex)
    {
        const bool bVisible = nFirst <= nIndex && nIndex <= nLast;
        const bool bWasVisible =
            mnFirstVisiblePageIndex <= nIndex && nIndex <= mnLastVisiblePageIndex;
        if (bVisible != bWasVisible)
            if (const model::SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(nIndex))
                pDescriptor->SetVisible(bVisible);
    }
    mnFirstVisiblePageIndex = nFirst;
    mnLastVisiblePageIndex = nLast;
}

// Relies on the visible range, so DeterminePageObjectVisibilities has to run first. The pending
// flag is cleared at the start so that a missing descriptor can set it again and the next Paint
// retries.
void SlideSorterView::UpdatePreciousFlags()
{
    mbPreciousFlagUpdatePending = false;
    const std::shared_ptr<cache::PageCache> pCache = GetPreviewCache();
    if (!pCache)
        return;
    for (sal_Int32 nIndex = 0; nIndex < mrModel.GetPageCount(); ++nIndex)
    {
        const model::SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(nIndex);
        if (!pDescriptor)
        {
            mbPreciousFlagUpdatePending = true;
            break;
        }
        pCache->SetPrecious(pDescriptor->GetPage(),
                            mnFirstVisiblePageIndex <= nIndex && nIndex <= mnLastVisiblePageIndex);
    }
}

// Under a lock nothing is drawn, and the unlock invalidates the window instead. Otherwise the
// order matters: visible range, precious flags, background, pages, then overlays on top.
void SlideSorterView::Paint(OutputDevice& rDevice, const Rectangle& rPixelRectangle)
{
    if (IsRedrawLocked())
    {
        mbRepaintPending = true;
        return;
    }
    if (!mbPageObjectVisibilitiesValid)
        DeterminePageObjectVisibilities();
    if (mbPreciousFlagUpdatePending)
        UpdatePreciousFlags();

    rDevice.Push();
    // The rectangle is in pixels, so the background is filled with the map mode off; the pages and
    // overlays that follow need it on again.
    rDevice.EnableMapMode(false);
    rDevice.SetLineColor();
    rDevice.SetFillColor(mpProperties->GetBackgroundColor());
    rDevice.DrawRect(rPixelRectangle);
    rDevice.EnableMapMode(true);

    const Rectangle aModelArea(rDevice.PixelToLogic(rPixelRectangle));
    const sal_Int32 nCount = mrModel.GetPageCount();
    const sal_Int32 nFirst =
        std::max<sal_Int32>(0, std::max(mnFirstVisiblePageIndex,
                                        maLayouter.GetIndexOfFirstVisiblePageObject(aModelArea)));
    // Only pages both visible and inside the painted area are drawn. Without pages nLast is -1
    // while nFirst is at least 0, so the loop does not run.
    const sal_Int32 nLast = std::min({nCount - 1, mnLastVisiblePageIndex,
                                      maLayouter.GetIndexOfLastVisiblePageObject(aModelArea)});
    // The view's own shared pointer keeps the cache alive while this raw pointer is in use. It is
    // null without a window, and the pages are then drawn without previews.
    cache::PageCache* pCache = GetPreviewCache().get();
    for (sal_Int32 nIndex = nFirst; nIndex <= nLast; ++nIndex)
        if (const model::SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(nIndex))
            PaintPrimitives(rDevice,
                            CreatePageObjectPrimitives(rDevice, *pDescriptor,
                                                       maLayouter.GetPageObjectBox(nIndex), pCache),
                            *mpProperties);

    MouseOverIndicatorOverlay& rMouseOver = maOverlays.GetMouseOverIndicatorOverlay();
    // The box is worked out at each paint, so the indicator follows a layout that has changed
    // since the mouse last moved.
    if (const model::SharedPageDescriptor pUnderMouse = rMouseOver.GetSlideUnderMouse())
        rMouseOver.SetPreviewBox(GetPageObjectBoundingBox(
            rDevice, *pUnderMouse, maLayouter.GetPageObjectBox(pUnderMouse->GetPageIndex()),
            BoxType::MouseOverIndicator, false));
    maOverlays.Paint(rDevice);
    rDevice.Pop();
}
} // namespace qd::slidesorter::view
