// The display order function: the pointer shows where the marked objects will go, and a click on an
// object places them in front of or behind it.

#include <func/fudisplayorder.hxx>
#include <slots/editslots.hxx>

#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <guikit/event.hxx>

namespace qd
{
FuDisplayOrder::FuDisplayOrder(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                               QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuDisplayOrder::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                         QdDrawDocument* pDoc, QfxRequest& rReq)
{
    return FunctionReference(new FuDisplayOrder(pViewSh, pWin, pView, pDoc, rReq));
}

void FuDisplayOrder::Activate()
{
    if (!GetWindow())
        return;
    mnSavedPointer = GetWindow()->GetPointer();
    GetWindow()->SetPointer(POINTER_REFHAND);
}

void FuDisplayOrder::Deactivate()
{
    if (GetWindow())
        GetWindow()->SetPointer(mnSavedPointer);
}

QdrObject* FuDisplayOrder::pick(const MouseEvent& rMEvt) const
{
    View* pView = GetView();
    return pView ? pView->PickObj(LogicPos(rMEvt), PixelToLogic(HIT_TOLERANCE_PIXELS)) : nullptr;
}

bool FuDisplayOrder::MouseButtonDown(const MouseEvent& rMEvt)
{
    RememberButtons(rMEvt.GetButtons());
    return true;
}

bool FuDisplayOrder::MouseMove(const MouseEvent& rMEvt)
{
    mxRefObj = pick(rMEvt);
    return true;
}

bool FuDisplayOrder::MouseButtonUp(const MouseEvent& rMEvt)
{
    RememberButtons(rMEvt.GetButtons());
    View* pView = GetView();
    if (QdrObject* pRef = pick(rMEvt); pRef && pView)
    {
        if (GetSlotID() == SID_BEFORE_OBJ)
            pView->PutMarkedInFrontOfObj(pRef);
        else
            pView->PutMarkedBehindObj(pRef);
    }
    // The shell ends this function; it lives until the event is handled.
    if (ViewShell* pShell = GetViewShell())
    {
        const FunctionReference xKeep = pShell->GetCurrentFunction();
        pShell->ActivateOldFunction();
    }
    return true;
}
} // namespace qd
