// The glue point function: glue points marked, inserted and dragged by the mouse, and the table of
// commands that format the marked points.

#include <func/fuediglu.hxx>
#include <slots/editslots.hxx>

#include <slots/toolbarnames.hxx>
#include <view/view.hxx>
#include <viewshell/toolbarmanager.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <appframe/request.hxx>
#include <guikit/event.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdglue.hxx>

#include <cstdlib>
#include <iterator>

namespace qd
{
namespace
{
// The three codes 27302 to 27304 lie directly below the first table entry, 27305.
// invalidateGlueStates relies on this, since it counts upward from SID_GLUE_INSERT_POINT to the
// end of the table.
constexpr sal_uInt16 SID_GLUE_INSERT_POINT = 27302;
constexpr sal_uInt16 SID_GLUE_PERCENT = 27303;
constexpr sal_uInt16 SID_GLUE_ESCDIR = 27304;

/** A command and what it does to the marked glue points. */
enum class GlueChange
{
    Align,
    EscapeToggle
};
// For Align, bVertical picks the axis and nValue is the alignment on it. For EscapeToggle, nValue
// is a single direction and bVertical is not read.
struct GlueCommand
{
    sal_uInt16 nSlot;
    GlueChange eChange;
    bool bVertical;
    sal_uInt16 nValue;
};
// The last row must keep the highest slot number, because invalidateGlueStates takes its upper
// bound from it. A row with a higher number placed earlier would no longer have its button
// refreshed.
constexpr GlueCommand aGlueCommands[] = {
    {27305, GlueChange::Align, false, QDRHORZALIGN_CENTER},
    {27306, GlueChange::Align, false, QDRHORZALIGN_LEFT},
    {27307, GlueChange::Align, false, QDRHORZALIGN_RIGHT},
    {27308, GlueChange::Align, true, QDRVERTALIGN_CENTER},
    {27309, GlueChange::Align, true, QDRVERTALIGN_TOP},
    {27310, GlueChange::Align, true, QDRVERTALIGN_BOTTOM},
    {27314, GlueChange::EscapeToggle, false, QDRESC_LEFT},
    {27315, GlueChange::EscapeToggle, false, QDRESC_RIGHT},
    {27316, GlueChange::EscapeToggle, false, QDRESC_TOP},
    {27317, GlueChange::EscapeToggle, false, QDRESC_BOTTOM},
};

// Checked, unchecked, or neither when the marked points differ.
void putChecked(QfxItemSet& rSet, sal_uInt16 nSlot, TriState eState)
{
    if (eState == STATE_DONTKNOW)
        rSet.InvalidateItem(nSlot);
    else
        rSet.Put(QfxBoolItem(nSlot, eState == STATE_CHECK));
}

// Null means the slot is not a table command. IsGlueCommand uses that as its final test, and
// ReceiveRequest uses it to pass over foreign slots.
const GlueCommand* findGlueCommand(sal_uInt16 nSlot)
{
    for (const GlueCommand& r : aGlueCommands)
        if (r.nSlot == nSlot)
            return &r;
    return nullptr;
}

// A press or drag may have marked other glue points: the bar and menus follow them.
void invalidateGlueStates(ViewShell* pShell)
{
    if (!pShell)
        return;
    // Walks the numbers from 27302 to 27317 rather than the table, so the three single commands
    // are covered by the same loop.
    for (sal_uInt16 nSlot = SID_GLUE_INSERT_POINT;
         nSlot <= aGlueCommands[std::size(aGlueCommands) - 1].nSlot; ++nSlot)
        pShell->Invalidate(nSlot);
}

// The glue points bar stands beside the function's selection bars while the function is current.
void showGluePointsBar(ViewShell* pShell, bool bShow)
{
    if (!pShell)
        return;
    if (const std::shared_ptr<ToolBarManager> pBars =
            pShell->GetViewShellBase().GetToolBarManager())
    {
        if (bShow)
            pBars->AddToolBar(ToolBarManager::SelectionGroup, GluePointsObjectBarName);
        else
            pBars->RemoveToolBar(ToolBarManager::SelectionGroup, GluePointsObjectBarName);
    }
}
} // namespace

FuEditGluePoints::FuEditGluePoints(ViewShell* pViewSh, Window* pWin, View* pView,
                                   QdDrawDocument* pDoc, QfxRequest& rReq)
    : FuDraw(pViewSh, pWin, pView, pDoc, rReq)
{
}

// A function can end in the middle of a drag, so the running action is broken off before the marks
// and the insertion mode are cleared on the view, which outlives the function.
FuEditGluePoints::~FuEditGluePoints()
{
    if (View* pView = GetView())
    {
        pView->BrkAction();
        pView->UnmarkAllGluePoints();
        pView->SetInsGluePointMode(false);
    }
}

FunctionReference FuEditGluePoints::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                           QdDrawDocument* pDoc, QfxRequest& rReq, bool bPermanent)
{
    // The constructor is protected, so std::make_shared could not call it; the new expression
    // inside this static member can.
    auto xFunc =
        std::shared_ptr<FuEditGluePoints>(new FuEditGluePoints(pViewSh, pWin, pView, pDoc, rReq));
    xFunc->DoExecute(rReq);
    xFunc->SetPermanent(bPermanent);
    return xFunc;
}

void FuEditGluePoints::GetGlueState(const View& rView, QfxItemSet& rSet)
{
    // A slot outside the set's ranges reports QFX_ITEM_UNKNOWN. Testing that first means states
    // are written just for the slots the caller wanted.
    const auto asked = [&rSet](sal_uInt16 nSlot)
    { return rSet.GetItemState(nSlot) != QFX_ITEM_UNKNOWN; };
    if (asked(SID_GLUE_INSERT_POINT))
        rSet.Put(QfxBoolItem(SID_GLUE_INSERT_POINT, rView.IsInsGluePointMode()));
    // Without marked glue points only the insertion mode has something to act on.
    if (rView.GetMarkedGluePointCount() == 0)
    {
        for (sal_uInt16 nSlot : {SID_GLUE_PERCENT, SID_GLUE_ESCDIR})
            if (asked(nSlot))
                rSet.DisableItem(nSlot);
        for (const GlueCommand& r : aGlueCommands)
            if (asked(r.nSlot))
                rSet.DisableItem(r.nSlot);
        return;
    }
    // Points placed in percent have no alignment to choose; where only some are, the others
    // show theirs.
    const TriState ePercent = rView.IsMarkedGluePointsPercent();
    if (asked(SID_GLUE_PERCENT))
        putChecked(rSet, SID_GLUE_PERCENT, ePercent);
    // Index 0 holds the horizontal alignment and index 1 the vertical one, which lets the bool
    // bVertical serve as the index below.
    const std::optional<sal_uInt16> oAlign[] = {rView.GetMarkedGluePointsAlign(false),
                                                rView.GetMarkedGluePointsAlign(true)};
    for (const GlueCommand& r : aGlueCommands)
    {
        if (!asked(r.nSlot))
            continue;
        switch (r.eChange)
        {
        // An empty optional equals no value, so without a common alignment the three buttons of
        // that axis are put unchecked rather than undecided. With QDRHORZALIGN_LEFT shared, 27306
        // is checked while 27305 and 27307 are not.
        case GlueChange::Align:
            if (ePercent == STATE_CHECK)
                rSet.DisableItem(r.nSlot);
            else
                rSet.Put(QfxBoolItem(r.nSlot, oAlign[r.bVertical] == r.nValue));
            break;
        case GlueChange::EscapeToggle:
            putChecked(rSet, r.nSlot, rView.IsMarkedGluePointsEscDir(r.nValue));
            break;
        }
    }
    // The list of whole directions: the one the marked points share, undecided when they differ.
    if (asked(SID_GLUE_ESCDIR))
    {
        if (const std::optional<sal_uInt16> oDirs = rView.GetMarkedGluePointsEscDirs())
            rSet.Put(QfxUInt16Item(SID_GLUE_ESCDIR, *oDirs));
        else
            rSet.InvalidateItem(SID_GLUE_ESCDIR);
    }
}

bool FuEditGluePoints::IsGlueCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_GLUE_INSERT_POINT || nSlot == SID_GLUE_PERCENT ||
           nSlot == SID_GLUE_ESCDIR || findGlueCommand(nSlot);
}

// Runs from Create, so the function starts in marking and dragging, not in insertion, whatever
// mode the view was left in.
void FuEditGluePoints::DoExecute(QfxRequest&)
{
    if (GetView())
        GetView()->SetInsGluePointMode(false);
}

// The edit mode is set before CheckEdgeMode, so that the check sees the new mode. Deactivate
// mirrors these steps, and the two must stay paired or the view and the bar would keep the glue
// point state.
void FuEditGluePoints::Activate()
{
    if (GetView())
    {
        GetView()->SetGluePointEditMode(true);
        GetView()->CheckEdgeMode();
    }
    showGluePointsBar(GetViewShell(), true);
    FuDraw::Activate();
}

void FuEditGluePoints::Deactivate()
{
    if (GetView())
    {
        GetView()->SetGluePointEditMode(false);
        GetView()->CheckEdgeMode();
    }
    showGluePointsBar(GetViewShell(), false);
    FuDraw::Deactivate();
}

bool FuEditGluePoints::MouseButtonDown(const MouseEvent& rMEvt)
{
    const bool bReturn = FuDraw::MouseButtonDown(rMEvt);
    View* pView = GetView();
    if (!pView)
        return bReturn;
    // While an action runs, a further press never starts a second one: the right button breaks the
    // action off, and other buttons are swallowed.
    if (pView->IsAction())
    {
        if (rMEvt.IsRight())
            pView->BrkAction();
        return true;
    }
    if (!rMEvt.IsLeft())
        return bReturn;
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    if (GetWindow())
        GetWindow()->CaptureMouse();
    const bool bShift = rMEvt.IsShift();
    const bool bCtrl = rMEvt.IsMod1();
    const bool bAlt = (rMEvt.GetModifier() & KEY_MOD2) != 0;

    QdrObject* pGlueObj = nullptr;
    sal_uInt16 nGlueId = 0;
    if (pView->PickGluePoint(maPressPosition, nTol, pGlueObj, nGlueId))
    {
        // Shift on a marked point takes it out of the marking and returns, so no drag begins.
        const bool bMarked = pView->IsGluePointMarked(pGlueObj, nGlueId);
        if (bMarked && bShift)
        {
            pView->MarkGluePoint(pGlueObj, nGlueId, true);
            return true;
        }
        // An unmarked point replaces the marking, or joins it with Shift. A point already marked
        // leaves the marking as it is, so that several marked points can be dragged together by
        // one of them.
        if (!bMarked)
        {
            if (!bShift)
                pView->UnmarkAllGluePoints();
            pView->MarkGluePoint(pGlueObj, nGlueId);
        }
        pView->BegDragGluePoints(maPressPosition, nTol);
        return true;
    }
    // The order decides here: insertion mode wins over the modifiers, then Ctrl opens a marking
    // rectangle for glue points, and a plain press drags the object. Shift or Alt without Ctrl
    // falls through to pressElsewhere.
    if (pView->IsMarkedObjHit(maPressPosition, nTol))
    {
        if (pView->IsInsGluePointMode())
        {
            pView->BegInsGluePoint(maPressPosition);
            return true;
        }
        if (bCtrl)
        {
            if (!bShift)
                pView->UnmarkAllGluePoints();
            pView->BegMarkGluePoints(maPressPosition);
            return true;
        }
        if (!bShift && !bAlt)
        {
            pView->BegDragObj(maPressPosition, nullptr, nTol);
            return true;
        }
    }
    pressElsewhere(rMEvt, nTol);
    return true;
}

void FuEditGluePoints::pressElsewhere(const MouseEvent& rMEvt, long nTol)
{
    View* pView = GetView();
    const bool bShift = rMEvt.IsShift();
    const bool bAlt = (rMEvt.GetModifier() & KEY_MOD2) != 0;
    QdrObject* pHit = pView->PickObj(maPressPosition, nTol);
    // Has to be read before UnmarkAllObj, which would change the answer; the drag decision further
    // down still needs the state at the time of the press.
    const bool bHitMarked = pView->IsMarkedObjHit(maPressPosition, nTol);
    // The object marks survive just when Shift or Alt is held over an object that is not yet
    // marked. A press on empty ground clears them even with Shift.
    if (!((bShift || bAlt) && pHit && !bHitMarked))
        pView->UnmarkAllObj();
    if (!rMEvt.IsMod1())
    {
        // Alt marks the next object in the page's order (Shift: the one before), as the
        // selection tool does.
        const bool bMarked =
            bAlt ? pView->MarkNextObj(bShift) : pView->MarkObj(maPressPosition, nTol, bShift);
        // With Shift, an object newly added to the marking is not dragged at once; the press goes
        // on to the glue point rectangle instead.
        if (bMarked && (!bShift || bHitMarked))
        {
            pView->BegDragObj(maPressPosition, nullptr, nTol);
            return;
        }
    }
    // The rectangle collects glue points as long as some object is marked, since those belong to
    // marked objects. With none marked it collects objects.
    if (pView->AreObjectsMarked())
    {
        if (!bShift)
            pView->UnmarkAllGluePoints();
        pView->BegMarkGluePoints(maPressPosition);
    }
    else
        pView->BegMarkObj(maPressPosition);
}

bool FuEditGluePoints::MouseMove(const MouseEvent& rMEvt)
{
    FuDraw::MouseMove(rMEvt);
    if (GetView() && GetView()->IsAction())
    {
        // Scrolling comes before LogicPos, so the action moves to the position under the pointer
        // after the window has scrolled.
        AutoScroll(rMEvt.GetPosPixel());
        GetView()->MovAction(LogicPos(rMEvt));
    }
    return true;
}

bool FuEditGluePoints::MouseButtonUp(const MouseEvent& rMEvt)
{
    bool bReturn = false;
    View* pView = GetView();
    if (pView && pView->IsAction())
    {
        pView->EndAction();
        bReturn = true;
    }
    bReturn = FuDraw::MouseButtonUp(rMEvt) || bReturn;
    const Point aPnt = LogicPos(rMEvt);
    const long nTol = PixelToLogic(HIT_TOLERANCE_PIXELS);
    // Both axes must stay strictly below the tolerance. If nTol were 50, a release 49 away on each
    // axis would still be a click and one 50 away would not. Such a click on empty ground, without
    // Shift or Alt, drops the object marks.
    const bool bClick = std::labs(aPnt.X() - maPressPosition.X()) < nTol &&
                        std::labs(aPnt.Y() - maPressPosition.Y()) < nTol;
    const bool bAlt = (rMEvt.GetModifier() & KEY_MOD2) != 0;
    if (pView && bClick && !rMEvt.IsShift() && !bAlt && !pView->PickObj(aPnt, nTol))
        pView->UnmarkAllObj();
    if (GetWindow())
        GetWindow()->ReleaseMouse();
    // Comes last, when ending the action and the possible unmarking have settled which points are
    // marked.
    invalidateGlueStates(GetViewShell());
    return bReturn;
}

void FuEditGluePoints::ReceiveRequest(QfxRequest& rReq)
{
    View* pView = GetView();
    if (!pView)
        return;
    const sal_uInt16 nSlot = rReq.GetSlot();
    if (nSlot == SID_GLUE_INSERT_POINT)
        pView->SetInsGluePointMode(!pView->IsInsGluePointMode());
    else if (nSlot == SID_GLUE_PERCENT)
    {
        // A button or menu item gives no value: it switches over.
        const auto* pOn = rReq.GetArg<QfxBoolItem>(SID_GLUE_PERCENT);
        // A mixed marking is not STATE_CHECK, so switching over sets percent on all marked points
        // first; a second call then clears it.
        pView->SetMarkedGluePointsPercent(pOn ? pOn->GetValue()
                                              : pView->IsMarkedGluePointsPercent() != STATE_CHECK);
    }
    else if (nSlot == SID_GLUE_ESCDIR)
    {
        // There is nothing to switch over for a whole set of directions, so a request without the
        // value changes nothing.
        if (const auto* pDirs = rReq.GetArg<QfxUInt16Item>(SID_GLUE_ESCDIR))
            pView->SetMarkedGluePointsEscDirTo(pDirs->GetValue());
    }
    else if (const GlueCommand* pCommand = findGlueCommand(nSlot))
    {
        switch (pCommand->eChange)
        {
        case GlueChange::Align:
            pView->SetMarkedGluePointsAlign(pCommand->bVertical, pCommand->nValue);
            break;
        case GlueChange::EscapeToggle:
            // Set where it is not set on all of them, else cleared.
            pView->SetMarkedGluePointsEscDir(
                pCommand->nValue, pView->IsMarkedGluePointsEscDir(pCommand->nValue) != STATE_CHECK);
            break;
        }
    }
    // The base gets the request after a glue command as well as for slots not handled above.
    FuDraw::ReceiveRequest(rReq);
}
} // namespace qd
