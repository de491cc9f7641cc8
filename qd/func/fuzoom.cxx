// The mouse zoom function: zoom to a dragged rectangle, double zoom on a click, and panning with
// the mouse.

#include <func/fuzoom.hxx>

#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>
#include <viewshell/zoomlist.hxx>

#include <appframe/bindings.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <shapekit/svdpage.hxx>

#include <cstdlib>

namespace qd
{
namespace
{
// The toolkit's hand and magnifier pointers.
constexpr sal_uInt16 POINTER_HAND = 27;
constexpr sal_uInt16 POINTER_MAGNIFY = 30;
// Under this many pixels both ways a drag counts as a click.
constexpr long CLICK_PIXELS = 4;
} // namespace

FuZoom::FuZoom(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
               QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuZoom::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                 QdDrawDocument* pDoc, QfxRequest& rReq)
{
    return FunctionReference(new FuZoom(pViewSh, pWin, pView, pDoc, rReq));
}

void FuZoom::Activate()
{
    if (!GetWindow())
        return;
    mnSavedPointer = GetWindow()->GetPointer();
    GetWindow()->SetPointer(GetSlotID() == SID_ZOOM_PANNING ? POINTER_HAND : POINTER_MAGNIFY);
}

void FuZoom::Deactivate()
{
    if (GetView() && GetWindow())
        GetView()->SetTrackingRect(std::nullopt, *GetWindow());
    if (GetWindow())
        GetWindow()->SetPointer(mnSavedPointer);
    if (ViewShell* pShell = GetViewShell())
        if (QfxViewFrame* pFrame = pShell->GetViewFrame())
            for (sal_uInt16 nSlot : {SID_ATTR_ZOOM, SID_ZOOM_IN, SID_ZOOM_OUT})
                pFrame->GetBindings().Invalidate(nSlot);
}

bool FuZoom::MouseButtonDown(const MouseEvent& rMEvt)
{
    RememberButtons(rMEvt.GetButtons());
    if (GetWindow())
        GetWindow()->CaptureMouse();
    mbStarted = true;
    maPressPixel = rMEvt.GetPosPixel();
    maBeginPos = LogicPos(rMEvt);
    return true;
}

bool FuZoom::MouseMove(const MouseEvent& rMEvt)
{
    Window* pWin = GetWindow();
    if (!mbStarted || !pWin)
        return false;
    AutoScroll(rMEvt.GetPosPixel());
    maEndPos = LogicPos(rMEvt);
    // The view may have scrolled since the press.
    maBeginPos = pWin->PixelToLogic(maPressPixel);
    if (GetSlotID() != SID_ZOOM_PANNING)
    {
        maZoomRect = Rectangle(maBeginPos, maEndPos);
        maZoomRect.Justify();
        // The rectangle the zoom will show follows the pointer.
        if (View* pView = GetView())
            pView->SetTrackingRect(maZoomRect, *pWin);
        return true;
    }
    View* pView = GetView();
    QdrPageView* pPageView = pView ? pView->GetQdrPageView() : nullptr;
    if (maBeginPos != maEndPos && pPageView)
    {
        // The visible area follows the pointer: the distance in the scroll bars' steps.
        const Size aPage = pPageView->GetPage()->GetSize();
        const Size aWork = pView->GetWorkArea().GetSize();
        const long nStepX = aPage.Width() > 0 ? aWork.Width() / aPage.Width() : 0;
        const long nStepY = aPage.Height() > 0 ? aWork.Height() / aPage.Height() : 0;
        const long nDX = maBeginPos.X() - maEndPos.X();
        const long nDY = maBeginPos.Y() - maEndPos.Y();
        GetViewShell()->Scroll(nStepX > 0 ? nDX / nStepX : nDX, nStepY > 0 ? nDY / nStepY : nDY);
        maPressPixel = rMEvt.GetPosPixel();
    }
    return true;
}

bool FuZoom::MouseButtonUp(const MouseEvent& rMEvt)
{
    FuPoor::MouseButtonUp(rMEvt);
    Window* pWin = GetWindow();
    ViewShell* pShell = GetViewShell();
    if (!pWin || !pShell)
        return true;
    if (View* pView = GetView())
        pView->SetTrackingRect(std::nullopt, *pWin);
    if (GetSlotID() != SID_ZOOM_PANNING)
    {
        const Size aDrag = pWin->LogicToPixel(maZoomRect.GetSize());
        if (maZoomRect.IsEmpty() ||
            (std::labs(aDrag.Width()) < CLICK_PIXELS && std::labs(aDrag.Height()) < CLICK_PIXELS))
        {
            // A click: half the window's area about the point, twice the zoom.
            const Size aOut = pWin->PixelToLogic(pWin->GetOutputSizePixel());
            const Point aPos = LogicPos(rMEvt);
            maZoomRect = Rectangle(Point(aPos.X() - aOut.Width() / 4, aPos.Y() - aOut.Height() / 4),
                                   Size(aOut.Width() / 2, aOut.Height() / 2));
        }
        pShell->SetZoomRect(maZoomRect);
    }
    if (ZoomList* pList = pShell->GetZoomList())
        pList->InsertZoomRect(pWin->PixelToLogic(Rectangle(Point(), pWin->GetOutputSizePixel())));
    mbStarted = false;
    pWin->ReleaseMouse();
    // The shell ends this function; it lives until the event is handled.
    const FunctionReference xKeep = pShell->GetCurrentFunction();
    pShell->ActivateOldFunction();
    return true;
}
} // namespace qd
