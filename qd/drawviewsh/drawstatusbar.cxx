// The draw view shell's status bar: the zoom, where the mouse or the marked objects stand and
// how large they are, the slide and its layout, and the dialogs a click on a field opens.

#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/rulerslots.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <slots/editslots.hxx>
#include <func/fuzoom.hxx>
#include <modulebase/qdresid.hxx>
#include <slideshow/slideshow.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/pageitem.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/zoomdlg.hxx>
#include <shapekit/zoomitem.hxx>
#include <shapekit/zoomslideritem.hxx>

namespace qd
{
namespace
{
// Answers the status bar's state queries and turns clicks on its fields into dispatcher commands.
// GetStatusBarState is the filling side: it writes the zoom items itself, has putPositionAndSize
// add position and size, and takes the slide text from GetPageStatusText. Both helpers are const
// and read the shell's current view, window and document on each call. ExecuteStatusBarCommands is
// the other direction and opens nothing itself; it only forwards a slot.
constexpr sal_uInt16 STR_SD_PAGE = 20272;
// Only so many marked objects are asked for their layer.
constexpr sal_uInt32 MAX_LAYER_PROBES = 10;

/** A length or coordinate as the document shows it: times its UI scale, truncated. */
long uiScaled(const QdDrawDocument& rDoc, long nValue)
{
    // The product is formed in 64 bits before the division, so a large coordinate does not
    // overflow where long has 32 bits. With a scale of 1/3, 1000 becomes 333 and -1000 becomes
    // -333.
    const Fraction& rScale = rDoc.GetUIScale();
    // A zero or negative denominator yields 0 instead of reaching the division.
    if (rScale.GetDenominator() <= 0)
        return 0;
    return long(sal_Int64(nValue) * rScale.GetNumerator() / rScale.GetDenominator());
}

} // namespace

rtl::OUString DrawViewShell::GetPageStatusText() const
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pDoc)
        return rtl::OUString();
    rtl::OUString aText = QdResId(STR_SD_PAGE).toString() + u" " +
                          rtl::OUString::number(sal_Int32(mnCurrentTabId)) + u" / " +
                          rtl::OUString::number(sal_Int32(pDoc->GetQdPageCount(mePageKind)));
    const View* pView = GetView();
    // Mark 0 is read below without a further check, so this test for marked objects has to come
    // first.
    if (!mbLayerModeActive || !pView || !pView->AreObjectsMarked())
        return aText;
    // The layer is named when the first marked objects share it.
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    const QdrLayerID nLayer = rMarks.GetMark(0)->GetMarkedQdrObj()->GetLayer();
    // With 25 objects marked, marks 1 to 9 are compared with mark 0 and the rest are not looked
    // at; with a single mark the loop does not run and its layer is named.
    const sal_uInt32 nProbes = std::min(rMarks.GetMarkCount(), MAX_LAYER_PROBES);
    for (sal_uInt32 i = 1; i < nProbes; ++i)
        if (rMarks.GetMark(i)->GetMarkedQdrObj()->GetLayer() != nLayer)
            return aText;
    if (const QdrLayer* pLayer = pDoc->GetLayerAdmin().GetLayerPerID(nLayer))
        aText += u" (" + pLayer->GetName() + u")";
    return aText;
}

// Puts nothing at all when the window, view, document or page view is missing. Otherwise a running
// action takes precedence over the marked objects, and these over the bare mouse position.
void DrawViewShell::putPositionAndSize(QfxItemSet& rSet) const
{
    const qd::Window* pWin = GetActiveWindow();
    const View* pView = GetView();
    QdDrawDocument* pDoc = GetDoc();
    const QdrPageView* pPV = pView ? pView->GetQdrPageView() : nullptr;
    if (!pWin || !pView || !pDoc || !pPV)
        return;
    // Pixels become logic coordinates first and page coordinates second, the same system the
    // rectangle is brought into further down.
    const Point aMouse = pPV->LogicToPagePos(pWin->PixelToLogic(maMousePos));
    auto putPos = [&](const Point& rPos)
    {
        rSet.Put(QfxPointItem(SID_ATTR_POSITION,
                              Point(uiScaled(*pDoc, rPos.X()), uiScaled(*pDoc, rPos.Y()))));
    };
    auto putSize = [&](long nWidth, long nHeight) {
        rSet.Put(
            QvxSizeItem(SID_ATTR_SIZE, Size(uiScaled(*pDoc, nWidth), uiScaled(*pDoc, nHeight))));
    };
    Rectangle aRect;
    if (pView->IsAction())
    {
        aRect = pView->GetActionRect();
        // An action rectangle with an empty edge has no usable extent, so the mouse position is
        // put and the size item is left unset.
        if (aRect.Right() == RECT_EMPTY || aRect.Bottom() == RECT_EMPTY)
        {
            putPos(aMouse);
            return;
        }
    }
    else if (pView->AreObjectsMarked())
        aRect = pView->GetMarkedObjRect();
    else
    {
        putPos(aMouse);
        putSize(0, 0);
        return;
    }
    aRect = pPV->LogicToPagePos(aRect);
    putPos(aRect.TopLeft());
    // The size is the plain difference of the edges: left 100 and right 300 give 200 before
    // scaling.
    putSize(aRect.Right() - aRect.Left(), aRect.Bottom() - aRect.Top());
}

void DrawViewShell::GetStatusBarState(QfxItemSet& rSet)
{
    const qd::Window* pWin = GetActiveWindow();
    const bool bShowRunning = SlideShow::GetRunningSlideShow(GetDoc()).is();
    // Each zoom item is worked out only if the set asks for it.
    if (rSet.GetItemState(SID_ATTR_ZOOM) != QFX_ITEM_UNKNOWN)
    {
        if (!pWin || bShowRunning)
            rSet.DisableItem(SID_ATTR_ZOOM);
        else
        {
            QvxZoomItem aZoom(IsZoomOnPage() ? QVX_ZOOM_WHOLEPAGE : QVX_ZOOM_PERCENT,
                              sal_uInt16(pWin->GetZoom()));
            const View* pView = GetView();
            // Without a page view the page does not count as empty, so every zoom kind stays on
            // offer.
            const bool bEmpty = pView && pView->GetQdrPageView() &&
                                pView->GetQdrPageView()->GetPage()->GetObjCount() == 0;
            aZoom.SetValueSet(bEmpty ? sal_uInt16(QVX_ZOOM_ENABLE_ALL & ~QVX_ZOOM_ENABLE_OPTIMAL)
                                     : sal_uInt16(QVX_ZOOM_ENABLE_ALL));
            rSet.Put(aZoom);
        }
    }
    if (rSet.GetItemState(SID_ZOOM_SLIDER) != QFX_ITEM_UNKNOWN)
    {
        // The same rule as for the zoom field: no window or a running show disables the slider.
        if (!pWin || bShowRunning)
            rSet.DisableItem(SID_ZOOM_SLIDER);
        else
        {
            QvxZoomSliderItem aSlider(sal_uInt16(pWin->GetZoom()), pWin->GetMinZoom(),
                                      pWin->GetMaxZoom(), SID_ZOOM_SLIDER);
            // The zoom that shows the whole page with its margin, then 100 %.
            if (const Rectangle aPage = GetZoomPageRect(false); !aPage.IsEmpty())
                aSlider.AddSnappingPoint(sal_Int32(pWin->ComputeZoomForRect(aPage)));
            aSlider.AddSnappingPoint(100);
            rSet.Put(aSlider);
        }
    }
    putPositionAndSize(rSet);
    if (rSet.GetItemState(SID_STATUS_PAGE) != QFX_ITEM_UNKNOWN)
        rSet.Put(QfxStringItem(SID_STATUS_PAGE, GetPageStatusText()));
    // the shown page's: a master no slide uses still shows its own name
    if (const QdPage* pPage = GetCurrentPage();
        pPage && rSet.GetItemState(SID_STATUS_LAYOUT) != QFX_ITEM_UNKNOWN)
        rSet.Put(QfxStringItem(SID_STATUS_LAYOUT, QdLayoutMasterName(pPage->GetLayoutName())));
}

void DrawViewShell::ExecuteStatusBarCommands(QfxRequest& rReq)
{
    // Leaves before Ignore, so during a presentation function the request is neither ignored nor
    // done.
    if (IsPresentationFunctionCurrent())
        return;
    rReq.Ignore();
    QfxViewFrame* pFrame = GetViewFrame();
    QfxDispatcher* pDispatcher = pFrame ? pFrame->GetDispatcher() : nullptr;
    if (!pDispatcher)
        return;
    // Size leads to the transform dialog and layout to the layout dialog, both dispatched
    // asynchronously; any other slot just stays ignored.
    if (rReq.GetSlot() == SID_ATTR_SIZE)
        pDispatcher->Execute(SID_ATTR_TRANSFORM, QFX_CALLMODE_ASYNCHRON);
    else if (rReq.GetSlot() == SID_STATUS_LAYOUT)
        pDispatcher->Execute(SID_PRESENTATION_LAYOUT, QFX_CALLMODE_ASYNCHRON);
}
} // namespace qd
