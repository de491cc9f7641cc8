#include <func/fusel.hxx>
#include <func/editslots.hxx>

#include <view/view.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/window.hxx>

#include <guikit/event.hxx>
#include <shapekit/svdotext.hxx>

namespace qd
{
namespace
{
} // namespace

FuSelection::FuSelection(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                         QfxRequest& rReq)
    : FuDraw(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuSelection::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                      QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuSelection(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    return xFunc;
}

bool FuSelection::MouseButtonDown(const MouseEvent& rMEvt)
{
    bool bReturn = FuDraw::MouseButtonDown(rMEvt);
    View* pView = GetView();
    mbButtonDown = true;
    mbSelectionChanged = false;
    if (!pView)
        return bReturn;
    if (pView->IsAction())
    {
        if (rMEvt.IsRight())
            pView->BrkAction();
        return true;
    }
    if (!rMEvt.IsLeft() && !rMEvt.IsRight())
        return bReturn;

    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    const bool bShift = rMEvt.IsShift();
    const bool bAlt = (rMEvt.GetModifier() & KEY_MOD2) != 0;
    const bool bReadOnly = IsDocReadOnly();
    if (GetWindow())
        GetWindow()->CaptureMouse();
    QdrHdl* pHdl = pView->PickHandle(maPressPosition);

    // A press on a handle or a marked object drags it.
    if (!bReadOnly && rMEvt.GetClicks() != 2 &&
        (pHdl || (pView->IsMarkedObjHit(maPressPosition, nTol) && !bShift && !bAlt)))
    {
        if (!rMEvt.IsRight())
        {
            pView->BegDragObj(maPressPosition, pHdl, nTol);
            if (!pHdl)
                StartDragTimer();
        }
        return true;
    }

    if (!bShift && !bAlt)
        pView->UnmarkAllObj();
    bool bMarked = false;
    if (!rMEvt.IsMod1())
    {
        if (bAlt)
            bMarked = pView->MarkNextObj(bShift);
        else
            bMarked = pView->MarkObj(maPressPosition, nTol,
                                     bShift && pView->GetMarkedObjectList().GetMarkCount() > 1);
    }
    mbSelectionChanged = true;
    if (!bReadOnly && bMarked && (!bShift || pView->IsMarkedObjHit(maPressPosition, nTol)))
    {
        if (!rMEvt.IsRight())
        {
            QdrHdl* pPressedHdl = pView->PickHandle(maPressPosition);
            pView->BegDragObj(maPressPosition, pPressedHdl, nTol);
            if (!pPressedHdl)
                StartDragTimer();
        }
    }
    else if (!rMEvt.IsRight())
        pView->BegMarkObj(maPressPosition);
    return true;
}

bool FuSelection::MouseMove(const MouseEvent& rMEvt)
{
    const bool bReturn = FuDraw::MouseMove(rMEvt);
    DragTimerMove();
    if (GetView() && GetView()->IsAction())
        GetView()->MovAction(LogicPos(rMEvt));
    return bReturn;
}

bool FuSelection::MouseButtonUp(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    maDragTimer.Stop();
    mbDragStartedByTimer = false;
    if (!pView)
        return FuDraw::MouseButtonUp(rMEvt);
    if (pView->IsAction())
        pView->EndAction();
    if (rMEvt.GetClicks() == 2 && rMEvt.IsLeft() && mbButtonDown && !rMEvt.IsMod1() &&
        !rMEvt.IsShift())
        DoubleClick(rMEvt);
    mbButtonDown = false;
    if (GetWindow())
        GetWindow()->ReleaseMouse();
    FuDraw::MouseButtonUp(rMEvt);
    return false;
}

void FuSelection::DoubleClick(const MouseEvent&)
{
    View* pView = GetView();
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    if (IsDocReadOnly() || rMarks.GetMarkCount() != 1)
        return;
    // Queued: the text tool replaces this function, which must not die inside its own call.
    if (dynamic_cast<QdrTextObj*>(rMarks.GetMark(0)->GetMarkedQdrObj()))
        DispatchAsync(SID_TEXTEDIT);
}

bool FuSelection::SwitchToSelection()
{
    // The selection tool is current already: Escape only ends or unmarks.
    return GetView() && escapeStep() != EscapeStep::Nothing;
}

void FuSelection::SelectionHasChanged()
{
    mbSelectionChanged = true;
    FuDraw::SelectionHasChanged();
}
} // namespace qd
