// The draw view shell's zoom commands: by halves and to 100 %, to the page or its width, to
// all objects or the marked ones, to the stored visible area, back and forth through the zoom
// list, zoom in by twice, and the zoom function for a dragged rectangle or panning.

#include <drawviewsh/drawviewshell.hxx>

#include <slots/editslots.hxx>
#include <func/fuscale.hxx>
#include <func/fuzoom.hxx>
#include <view/view.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/window.hxx>
#include <viewshell/zoomlist.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/zoomitem.hxx>

#include <algorithm>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_SIZE_VISAREA = 27114; // "ZoomVisArea"
// The gate for ExecuteZoomCommand: a slot missing here is ignored there even if the switch has a
// case for it. A slot listed here without a case would fall through to the common end and be
// reported as done with nothing zoomed, so the two must change together.
constexpr sal_uInt16 aZoomCommands[] = {
    SID_ATTR_ZOOM,   SID_ZOOM_TOOLBOX,    SID_ZOOM_IN,      SID_ZOOM_OUT,    SID_SIZE_REAL,
    SID_SIZE_PAGE,   SID_SIZE_ALL,        SID_ZOOM_NEXT,    SID_ZOOM_PREV,   SID_ZOOM_PANNING,
    SID_ZOOM_SLIDER, SID_SIZE_PAGE_WIDTH, SID_SIZE_OPTIMAL, SID_SIZE_VISAREA};

// The page (or the objects) with a margin of 3 % round them, as the zoom commands show them.
constexpr double ZOOM_MARGIN = 1.03;

/** A rectangle 3 % larger than the one given, about the same centre; empty for an empty one. */
Rectangle withMargin(const Rectangle& rRect)
{
    // Callers take the empty result as nothing to zoom to and leave the view alone.
    if (rRect.IsEmpty())
        return Rectangle();
    const Point aCentre = rRect.Center();
    // The cast cuts off the fraction: 1000 becomes 1030, but 33 gives 33.99 and stays 33, so a
    // tiny rectangle gets no margin.
    const long nWidth = long(rRect.GetWidth() * ZOOM_MARGIN);
    const long nHeight = long(rRect.GetHeight() * ZOOM_MARGIN);
    return Rectangle(Point(aCentre.X() - nWidth / 2, aCentre.Y() - nHeight / 2),
                     Size(nWidth, nHeight));
}

// The zoom in's two passes keep their state for the whole module.
struct ZoomInState
{
    // Tells the two passes apart: false means the next zoom in only prepares, true means it
    // carries out the zoom.
    bool bPending = false;
    // Twice the zoom before the page width was applied, not yet held to the window's maximum.
    long nZoom = 0;
    Size aWindowPixel;
};
ZoomInState& zoomInState()
{
    static ZoomInState aState;
    return aState;
}
} // namespace

bool DrawViewShell::IsZoomCommand(sal_uInt16 nSlot)
{
    return IsSlotIn(aZoomCommands, nSlot);
}

// Gives the page with its margin in page coordinates, or an empty rectangle without a page view. A
// page 20000 wide gives a width of 20600 starting at -300, which leaves 300 on either side.
Rectangle DrawViewShell::GetZoomPageRect(bool bWidthOnly) const
{
    const QdrPageView* pPageView = mpDrawView ? mpDrawView->GetQdrPageView() : nullptr;
    if (!pPageView)
        return Rectangle();
    const Size aPage = pPageView->GetPage()->GetSize();
    const long nWidth = long(aPage.Width() * ZOOM_MARGIN);
    const long nX = aPage.Width() / 2 - nWidth / 2;
    // For the width only: a band two units high across the page's middle.
    const long nHeight = bWidthOnly ? 2 : long(aPage.Height() * ZOOM_MARGIN);
    // The band starts at the middle instead of being centred on it. Its height of two also keeps
    // the rectangle from being empty, which the caller tests before zooming.
    const long nY = bWidthOnly ? aPage.Height() / 2 : aPage.Height() / 2 - nHeight / 2;
    return Rectangle(Point(nX, nY), Size(nWidth, nHeight));
}

// Stores what the window shows now, converted from pixels with its current mapping. It must
// therefore run after the zoom has been set, or the list would get the old area.
void DrawViewShell::recordVisibleArea()
{
    qd::Window* pWin = GetActiveWindow();
    if (pWin && GetZoomList())
        GetZoomList()->InsertZoomRect(
            pWin->PixelToLogic(Rectangle(Point(), pWin->GetOutputSizePixel())));
}

void DrawViewShell::invalidateZoomStates()
{
    if (QfxViewFrame* pFrame = GetViewFrame())
        // The status bar's zoom field and slider show the zoom too.
        for (sal_uInt16 nSlot : {SID_ATTR_ZOOM, SID_ZOOM_SLIDER, SID_ZOOM_OUT, SID_ZOOM_IN,
                                 SID_ZOOM_PANNING, SID_ZOOM_TOOLBOX})
            pFrame->GetBindings().Invalidate(nSlot);
}

// Runs twice for one command. The first pass notes the target and queues two asynchronous
// commands, page width and then zoom in again; the second pass finds the pending flag and sets the
// zoom. From 80 % the target is 160 %, whatever zoom the page width leads to in between.
void DrawViewShell::zoomIn(QfxRequest& rReq)
{
    ZoomInState& rState = zoomInState();
    qd::Window* pWin = GetActiveWindow();
    if (!pWin)
    {
        rReq.Ignore();
        return;
    }
    if (!rState.bPending)
    {
        // The page width places the view first; the second pass then zooms in.
        rState.bPending = true;
        // Has to be read before the page width is queued, since that command changes the zoom.
        rState.nZoom = pWin->GetZoom() * 2;
        rState.aWindowPixel = pWin->GetOutputSizePixel();
        if (QfxViewFrame* pFrame = GetViewFrame())
        {
            // The order matters: the page width must be carried out before the second zoom in,
            // which would otherwise have its result overwritten.
            pFrame->GetDispatcher()->Execute(SID_SIZE_PAGE_WIDTH,
                                             QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
            pFrame->GetDispatcher()->Execute(SID_ZOOM_IN,
                                             QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
        }
        return;
    }
    mbZoomOnPage = false;
    ViewShell::SetZoom(std::min(rState.nZoom, long(pWin->GetMaxZoom())));
    if (GetZoomList())
        GetZoomList()->InsertZoomRect(pWin->PixelToLogic(Rectangle(Point(), rState.aWindowPixel)));
    // Clears the pending flag, so that the next zoom in starts again with a first pass and a fresh
    // target.
    rState = ZoomInState();
    invalidateZoomStates();
    rReq.Done();
}

void DrawViewShell::zoomByItem(QfxRequest& rReq)
{
    mbZoomOnPage = false;
    const QfxItemSet* pArgs = rReq.GetArgs();
    if (!pArgs)
    {
        // The zoom dialog asks.
        FuScale::Create(this, GetActiveWindow(), mpDrawView.get(), GetDoc(), rReq);
        return;
    }
    const auto* pZoom = pArgs->GetItem<QvxZoomItem>(SID_ATTR_ZOOM);
    QfxDispatcher* pDispatcher = GetViewFrame() ? GetViewFrame()->GetDispatcher() : nullptr;
    rReq.Ignore();
    if (!pZoom)
        return;
    // The caller returns straight after this method and skips its common end, so the callback
    // refreshes the zoom states itself.
    ApplyZoomItem(*pZoom, pDispatcher,
                  [this](long nZoom)
                  {
                      SetZoom(nZoom);
                      invalidateZoomStates();
                  });
}

void DrawViewShell::ExecuteZoomCommand(QfxRequest& rReq)
{
    qd::Window* pWin = GetActiveWindow();
    const sal_uInt16 nSlot = rReq.GetSlot();
    if (!pWin || !mpDrawView || !IsZoomCommand(nSlot))
    {
        rReq.Ignore();
        return;
    }
    // Cases that settle the request themselves return; those that break share the refresh of the
    // states and the Done at the end.
    switch (nSlot)
    {
    case SID_ATTR_ZOOM:
        zoomByItem(rReq);
        return;
    case SID_ZOOM_SLIDER:
    {
        // One 16-bit percentage within the toolkit's bounds.
        const QfxItemSet* pArgs = rReq.GetArgs();
        const QfxUInt16Item* pValue =
            pArgs && pArgs->Count() == 1 ? pArgs->GetItem<QfxUInt16Item>(SID_ZOOM_SLIDER) : nullptr;
        // A value out of range leaves the zoom as it is, but the states are still refreshed and
        // the request still counts as done.
        if (pValue && pValue->GetValue() >= qd::Window::DEFAULT_MIN_ZOOM &&
            pValue->GetValue() <= qd::Window::MAX_ZOOM)
            SetZoom(pValue->GetValue());
        if (QfxViewFrame* pFrame = GetViewFrame())
            for (sal_uInt16 nState : {SID_ATTR_ZOOM, SID_ZOOM_OUT, SID_ZOOM_IN, SID_ZOOM_SLIDER})
                pFrame->GetBindings().Invalidate(nState);
        rReq.Done();
        return;
    }
    case SID_ZOOM_IN:
        zoomIn(rReq);
        return;
    case SID_ZOOM_OUT:
        // Halves in whole numbers, so 75 % becomes 37 %, and stops at the window's minimum.
        ViewShell::SetZoom(std::max<long>(pWin->GetZoom() / 2, pWin->GetMinZoom()));
        mbZoomOnPage = false;
        recordVisibleArea();
        break;
    case SID_SIZE_REAL:
        ViewShell::SetZoom(100);
        mbZoomOnPage = false;
        recordVisibleArea();
        break;
    case SID_SIZE_PAGE:
    case SID_SIZE_PAGE_WIDTH:
        // Only the whole page sets the flag; the page width clears it, as the other fixed zooms
        // do.
        mbZoomOnPage = nSlot == SID_SIZE_PAGE;
        if (const Rectangle aRect = GetZoomPageRect(nSlot == SID_SIZE_PAGE_WIDTH); !aRect.IsEmpty())
        {
            SetZoomRect(aRect);
            recordVisibleArea();
        }
        break;
    case SID_SIZE_ALL:
    case SID_SIZE_OPTIMAL:
    {
        mbZoomOnPage = false;
        const QdrPageView* pPageView = mpDrawView->GetQdrPageView();
        // Without a page view the bound is empty, as it is for a page without objects; withMargin
        // passes that on and the size test below then skips the zoom.
        const Rectangle aBound =
            nSlot == SID_SIZE_ALL
                ? (pPageView ? pPageView->GetPage()->GetAllObjBoundRect() : Rectangle())
                : mpDrawView->GetMarkedObjRect();
        if (const Rectangle aRect = withMargin(aBound);
            aRect.GetWidth() > 0 && aRect.GetHeight() > 0)
        {
            SetZoomRect(aRect);
            recordVisibleArea();
        }
        break;
    }
    case SID_SIZE_VISAREA:
        // An empty stored area changes neither the zoom nor the flag.
        if (FrameView* pFrameView = GetFrameView();
            pFrameView && !pFrameView->GetVisArea().IsEmpty())
        {
            mbZoomOnPage = false;
            SetZoomRect(pFrameView->GetVisArea());
        }
        break;
    case SID_ZOOM_NEXT:
    case SID_ZOOM_PREV:
    {
        // Text editing ends even if the list turns out to have no further entry in that direction.
        if (mpDrawView->IsTextEdit())
            mpDrawView->QdrEndTextEdit();
        ZoomList* pList = GetZoomList();
        // Moving through the list records nothing: inserting the area just fetched would change
        // the very list being walked.
        if (pList && nSlot == SID_ZOOM_NEXT && pList->IsNextPossible())
            SetZoomRect(pList->GetNextZoomRect());
        else if (pList && nSlot == SID_ZOOM_PREV && pList->IsPreviousPossible())
            SetZoomRect(pList->GetPreviousZoomRect());
        break;
    }
    case SID_ZOOM_PANNING:
    case SID_ZOOM_TOOLBOX:
        mbZoomOnPage = false;
        // Both slots start the same function; the request goes along and carries the slot that was
        // chosen.
        startTemporaryFunction(FuZoom::Create(this, pWin, mpDrawView.get(), GetDoc(), rReq));
        break;
    }
    invalidateZoomStates();
    rReq.Done();
}
} // namespace qd
