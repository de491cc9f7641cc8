// The selection tool while the marked paths show their point handles: presses mark points
// (Shift adds or takes away), drag them, drag a control point, insert a point in insert mode,
// or draw a rectangle that marks points; a press beside the marked paths marks objects.

#include <slots/editslots.hxx>
#include <func/fusel.hxx>

#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <guikit/event.hxx>
#include <shapekit/svdpoledit.hxx>

#include <cstdlib>

namespace qd
{
namespace
{

bool isAlt(const MouseEvent& rMEvt)
{
    return (rMEvt.GetModifier() & KEY_MOD2) != 0;
}
} // namespace

// The mode is stored even without a view; with one, insert mode is passed on at once, so the view
// and this function agree before the next press. The slot list ends with 0, and both slots are
// invalidated because turning one on turns the other off.
void FuSelection::SetEditMode(sal_uInt16 nMode)
{
    mnEditMode = nMode;
    if (View* pView = GetView())
        pView->SetInsObjPointMode(nMode == SID_BEZIER_INSERT);
    static constexpr sal_uInt16 aSlots[] = {SID_BEZIER_MOVE, SID_BEZIER_INSERT, 0};
    InvalidateSlots(aSlots);
}

// True only with a view that shows no frame handles and has markable points. The two button
// methods below use the view without testing it, so they rely on this having held.
bool FuSelection::isPointMode() const
{
    const View* pView = GetView();
    return pView && !pView->IsFrameHandles() && pView->HasMarkablePoints();
}

// Tries the targets in a fixed order: a handle, then the marked paths, then other objects, then
// empty space. A right press may change marks but starts no drag. False comes back only for a
// read-only document, before the mouse is captured.
bool FuSelection::pointModeButtonDown(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    if (IsDocReadOnly())
        return false;
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    const bool bShift = rMEvt.IsShift();
    const bool bCtrl = rMEvt.IsMod1();
    const bool bAlt = isAlt(rMEvt);
    const bool bDrag = !rMEvt.IsRight();
    if (GetWindow())
        GetWindow()->CaptureMouse();

    if (QdrHdl* pHdl = pView->PickHandle(maPressPosition))
    {
        mbPressedHandle = true;
        // A control point is dragged without touching the point marks, so this case comes before
        // the marking below.
        if (pHdl->GetKind() == HDL_BWGT)
        {
            if (bDrag)
                pView->BegDragPoints(maPressPosition, pHdl, nTol);
            return true;
        }
        const auto* pPoint = dynamic_cast<const QdrPolyHdl*>(pHdl);
        if (!pPoint)
        {
            // a handle of a smart tag or of the mirror axis drags as in object mode
            if (bDrag)
                pView->BegDragObj(maPressPosition, pHdl, nTol);
            return true;
        }
        // A plain press on a point already marked keeps all marks, so several points can be
        // dragged together. With three marked, pressing one drags three; pressing a fourth first
        // unmarks them.
        const bool bMarked = pView->IsPointMarked(pPoint->GetObj(), pPoint->GetPointIndex());
        if (!bMarked || bShift)
        {
            if (!bShift)
                pView->UnmarkAllPoints();
            // marks change the handles: the one under the press is taken anew
            if (bShift && bMarked)
            {
                pView->MarkPoint(*pHdl, true);
                return true;
            }
            // The old pointer must not be used after the marks have changed; no handle found here
            // ends the press without a drag.
            pHdl = pView->PickHandle(maPressPosition);
            if (!pHdl)
                return true;
            pView->MarkPoint(*pHdl);
        }
        // MarkPoint may have replaced the handles again, hence another pick instead of pHdl.
        if (bDrag)
            pView->BegDragPoints(maPressPosition, pView->PickHandle(maPressPosition), nTol);
        return true;
    }

    if (pView->IsMarkedObjHit(maPressPosition, nTol))
    {
        if (GetEditMode() == SID_BEZIER_INSERT)
            pView->BegInsObjPoint(maPressPosition, bCtrl);
        else if (bCtrl)
        {
            if (!bShift)
                pView->UnmarkAllPoints();
            if (bDrag)
                pView->BegMarkPoints(maPressPosition);
        }
        else if (!bShift && !bAlt && bDrag)
            pView->BegDragObj(maPressPosition, nullptr, nTol);
        return true;
    }

    if (!bShift && !bAlt)
        pView->UnmarkAllObj();
    // Ctrl skips marking altogether, so such a press goes on to the rectangle below. Shift passes
    // true as the last argument only when at least two objects are marked.
    bool bMarked = false;
    if (!bCtrl)
        bMarked = bAlt ? pView->MarkNextObj(bShift)
                       : pView->MarkObj(maPressPosition, nTol,
                                        bShift && pView->GetMarkedObjectList().GetMarkCount() > 1);
    mbSelectionChanged = true;
    // A Shift press may have taken the object out of the marks, so it drags only if a marked
    // object still lies under the pointer.
    if (bMarked && (!bShift || pView->IsMarkedObjHit(maPressPosition, nTol)))
    {
        if (bDrag)
            pView->BegDragObj(maPressPosition, nullptr, nTol);
        return true;
    }
    if (!bDrag)
        return true;
    // Objects can still be marked here after Shift or Alt; the rectangle then picks their points,
    // otherwise it picks objects.
    if (pView->AreObjectsMarked())
    {
        if (!bShift)
            pView->UnmarkAllPoints();
        pView->BegMarkPoints(maPressPosition);
    }
    else
        pView->BegMarkObj(maPressPosition);
    return true;
}

void FuSelection::pointModeButtonUp(const MouseEvent& rMEvt)
{
    View* pView = GetView();
    const Point aPnt = LogicPos(rMEvt);
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    // Near means within the tolerance on each axis separately, a square around the press point.
    const bool bNear = std::labs(aPnt.X() - maPressPosition.X()) <= nTol &&
                       std::labs(aPnt.Y() - maPressPosition.Y()) <= nTol;
    const bool bShiftOrAlt = rMEvt.IsShift() || isAlt(rMEvt);
    if (pView->IsAction())
    {
        // Insertion is asked for first because it has its own ending call; whatever is neither
        // insertion nor drag ends in the last branch, where a click can also clear the object
        // marks.
        if (pView->IsInsObjPoint())
            pView->EndInsObjPoint(QDRCREATE_FORCEEND);
        else if (pView->IsDragObj() || pView->IsDragPoints())
            pView->EndAction();
        else
        {
            pView->EndAction();
            // a click beside every object leaves nothing marked
            if (bNear && !bShiftOrAlt && !pView->PickObj(aPnt, nTol))
                pView->UnmarkAllObj();
        }
    }
    else if (rMEvt.IsMod1() && !bShiftOrAlt && bNear)
        pView->MarkObj(aPnt, nTol);
    // The press state is cleared and the mouse released before the base class handles the release.
    mbPressedHandle = mbPressedAxisHandle = false;
    mbButtonDown = false;
    if (GetWindow())
        GetWindow()->ReleaseMouse();
    FuDraw::MouseButtonUp(rMEvt);
}
} // namespace qd
