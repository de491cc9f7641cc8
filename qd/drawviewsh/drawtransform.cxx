// The selection tool's transformation modes as the draw view shell offers them, and the
// one-shot reverse order and contour commands.

#include <drawviewsh/drawtransform.hxx>

#include <drawviewsh/drawviewshell.hxx>
#include <func/futransf.hxx>
#include <slots/editslots.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/obj3d.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_CONVERT_TO_CONTOUR = 27381; // "convert_to_contour"
constexpr sal_uInt16 SID_OBJECT_POSITION = 27022;    // "ObjectPosition"
constexpr sal_uInt16 STR_ASK_FOR_CONVERT_TO_BEZIER = 20347;

// IsTransformationTool answers from this list alone, and only membership counts, not order. The
// three crook modes stand here and in aCrookTools as well: one entered only there would pass
// isCrook but would not count as a transformation tool.
constexpr sal_uInt16 aTransformationTools[] = {
    SID_OBJECT_ROTATE,      SID_OBJECT_MIRROR,        SID_OBJECT_CROOK_ROTATE,
    SID_OBJECT_CROOK_SLANT, SID_OBJECT_CROOK_STRETCH, SID_OBJECT_TRANSPARENCE,
    SID_OBJECT_GRADIENT,    SID_OBJECT_SHEAR,         SID_OBJECT_CROP};
constexpr sal_uInt16 aCrookTools[] = {SID_OBJECT_CROOK_ROTATE, SID_OBJECT_CROOK_SLANT,
                                      SID_OBJECT_CROOK_STRETCH};

bool isCrook(sal_uInt16 nSlot)
{
    return IsSlotIn(aCrookTools, nSlot);
}

/** Cropping is for one marked drawing-layer picture alone. */
bool singleGraphicMarked(const View& rView)
{
    return IsOnlyMarkedOfKind(rView, OBJ_GRAF);
}

// Tells whether at least one marked object is a 3D object and stops at the first one found. With
// nothing marked the loop does not run and the answer is false.
bool any3DMarked(const View& rView)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
        if (dynamic_cast<const E3dObject*>(rMarks.GetMark(i)->GetMarkedQdrObj()))
            return true;
    return false;
}

/** Whether the marked objects must become paths before the mode can work on them. */
bool needsConversion(const View& rView, sal_uInt16 nSlot)
{
    if (!rView.AreObjectsMarked())
        return false;
    // The crook modes are judged by the crook check alone, with the view's own no-contortion
    // setting passed in. The conditions below are left for shear, where a selection that may be
    // sheared but not distorted still needs conversion.
    if (isCrook(nSlot))
        return !rView.IsCrookAllowed(rView.IsCrookNoContortion());
    // 3D objects are never slanted: nothing to offer for them.
    return !any3DMarked(rView) && (!rView.IsShearAllowed() || !rView.IsDistortAllowed(false));
}

/** Ends an open text edit; the selection tool then comes back once the command is done. */
void endTransformTextEdit(DrawViewShell& rShell, View& rView)
{
    if (!rView.IsTextEdit())
        return;
    // The edit ends at once, so that the command works on the finished text. The selection tool is
    // requested asynchronously, because switching functions at this point would cut into the
    // command that is still running.
    rView.QdrEndTextEdit();
    if (QfxViewFrame* pFrame = rShell.GetViewFrame())
        pFrame->GetDispatcher()->Execute(SID_OBJECT_SELECT, QFX_CALLMODE_ASYNCHRON);
}

void invalidateTransformSlot(DrawViewShell& rShell, sal_uInt16 nSlot)
{
    if (QfxViewFrame* pFrame = rShell.GetViewFrame())
        pFrame->GetBindings().Invalidate(nSlot);
}
} // namespace

bool IsTransformationTool(sal_uInt16 nSlot)
{
    return IsSlotIn(aTransformationTools, nSlot);
}

void CheckCrookAndShear(DrawViewShell& rShell, sal_uInt16 nSlot)
{
    View* pView = rShell.GetView();
    // The view is tested before needsConversion dereferences it. Any mode other than crook and
    // shear leaves here without a question, so the caller can pass whichever transformation slot
    // it has.
    if (!pView || (!isCrook(nSlot) && nSlot != SID_OBJECT_SHEAR) || !needsConversion(*pView, nSlot))
        return;
    // Asked before the question, so that a selection holding a placeholder gets the message and no
    // offer to convert. Nothing in the selection has been changed by then.
    if (pView->IsPresObjSelected(true, true, false, false))
    {
        InfoBox(rShell.GetActiveWindow(), QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
        return;
    }
    QueryBox aBox(rShell.GetActiveWindow(), WB_YES_NO,
                  QdResId(STR_ASK_FOR_CONVERT_TO_BEZIER).toString());
    // Any answer but Yes leaves the objects as they are. The function returns nothing, so the
    // caller does not learn what was chosen. The argument is false here, while the contour command
    // passes true to the same conversion.
    if (aBox.Execute() == RET_YES)
        pView->ConvertMarkedToPathObj(false);
}

// This only ever disables: what is allowed stays as the caller left it. It therefore has to run
// after the step that sorts out unknown commands, as it does in the shell's menu state.
void GetTransformationState(const DrawViewShell& rShell, QfxItemSet& rSet)
{
    const View* pView = rShell.GetView();
    if (!pView)
        return;
    if (!pView->IsMirrorAllowed(false, false))
        rSet.DisableItem(SID_OBJECT_MIRROR);
    if (!pView->IsTransparenceAllowed())
        rSet.DisableItem(SID_OBJECT_TRANSPARENCE);
    if (!pView->IsGradientAllowed())
        rSet.DisableItem(SID_OBJECT_GRADIENT);
    if (!singleGraphicMarked(*pView))
        rSet.DisableItem(SID_OBJECT_CROP);
    if (!pView->IsReverseOrderPossible())
        rSet.DisableItem(SID_REVERSE_ORDER);
    // Objects that can become paths can be bent once they are (the crook check offers it).
    if (!pView->IsConvertToPathObjPossible(false) &&
        !pView->IsCrookAllowed(pView->IsCrookNoContortion()))
        for (const sal_uInt16 nSlot : aCrookTools)
            rSet.DisableItem(nSlot);
    // Either way is enough to keep the contour command: it goes off only when the selection can
    // become neither polygons nor a contour.
    if (!pView->IsConvertToPolyObjPossible(false) && !pView->IsConvertToContourPossible())
        rSet.DisableItem(SID_CONVERT_TO_CONTOUR);
}

bool IsTransformationOneShot(sal_uInt16 nSlot)
{
    return nSlot == SID_REVERSE_ORDER || nSlot == SID_CONVERT_TO_CONTOUR;
}

void ExecuteTransformationOneShot(DrawViewShell& rShell, QfxRequest& rReq)
{
    View* pView = rShell.GetView();
    if (!pView)
    {
        rReq.Ignore();
        return;
    }
    // Reversing changes the order of the marked objects and not their shape, so it needs no
    // placeholder check and leaves an open text edit alone. The object position state is refreshed
    // because it depends on that order.
    if (rReq.GetSlot() == SID_REVERSE_ORDER)
    {
        pView->ReverseOrderOfMarked();
        invalidateTransformSlot(rShell, SID_OBJECT_POSITION);
        rShell.ActivateOldFunction();
        rReq.Done();
        return;
    }
    endTransformTextEdit(rShell, *pView);
    if (pView->IsPresObjSelected(true, true, false, false))
        InfoBox(rShell.GetActiveWindow(), QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
    else
    {
        pView->ConvertMarkedToPathObj(true);
        invalidateTransformSlot(rShell, SID_CONVERT_TO_CONTOUR);
    }
    // Reached after the refusal message as well as after a conversion, so the tool used before the
    // command returns in both cases.
    rShell.ActivateOldFunction();
    rReq.Ignore();
}
} // namespace qd
