// The draw view shell's commands of the 3D effects window: the window follows the marked
// scenes, offers the document's colours, and applies what it holds to the marks (shapes made
// bodies first).

#include <drawviewsh/drawviewshell.hxx>
#include <slots/editslots.hxx>

#include <docmodel/drawdoc.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/float3d.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/xitems.hxx>

namespace qd
{
namespace
{
enum Effects3D : sal_uInt16
{
    SID_3D_STATE = 10645,
    SID_3D_INIT = 10646,
    SID_3D_ASSIGN = 10647
};
constexpr sal_uInt16 aEffectsCommands[] = {SID_3D_STATE, SID_3D_INIT, SID_3D_ASSIGN};
constexpr sal_uInt16 STR_UNDO_APPLY_3D_FAVOURITE = 20556;
// The attributes of the whole drawing layer, which the window's set covers.
constexpr sal_uInt16 ATTR_3D_FIRST = 1000;
constexpr sal_uInt16 ATTR_3D_LAST = 1234;
} // namespace

bool DrawViewShell::Is3DEffectsCommand(sal_uInt16 nSlot)
{
    return IsSlotIn(aEffectsCommands, nSlot);
}

// Gives null without a frame, without the child window, or when the child holds a window of
// another class. Callers must test the result.
Qvx3DWin* DrawViewShell::Get3DEffectsWindow() const
{
    QfxViewFrame* pFrame = GetViewFrame();
    QfxChildWindow* pChild =
        pFrame ? pFrame->GetChildWindow(Qvx3DChildWindow::GetChildWindowId()) : nullptr;
    return pChild ? dynamic_cast<Qvx3DWin*>(pChild->GetWindow()) : nullptr;
}

// The request is ignored before any work, so no branch reports it as done; a slot without a case
// has no other effect.
void DrawViewShell::Execute3DCommands(QfxRequest& rReq)
{
    rReq.Ignore();
    switch (rReq.GetSlot())
    {
    case SID_3D_STATE:
        Refresh3DEffectsWindow();
        break;
    case SID_3D_INIT:
        if (Qvx3DWin* pWin = Get3DEffectsWindow())
            pWin->InitColorLB(GetDoc());
        break;
    case SID_3D_ASSIGN:
        Assign3DAttributes();
        break;
    default:
        break;
    }
}

// Copies the marks' 3D attributes into the window, but only while its update mode is on; otherwise
// the window keeps the values it holds.
void DrawViewShell::Refresh3DEffectsWindow()
{
    Qvx3DWin* pWin = Get3DEffectsWindow();
    if (!pWin || !pWin->IsUpdateMode() || !GetView() || !GetDoc())
        return;
    QfxItemSet aSet(GetDoc()->GetItemPool(), ATTR_3D_FIRST, ATTR_3D_LAST);
    GetView()->Get3DAttributes(aSet);
    pWin->Update(aSet);
}

void DrawViewShell::Assign3DAttributes()
{
    Qvx3DWin* pWin = Get3DEffectsWindow();
    View* pView = GetView();
    if (!pWin || !pView || !GetDoc())
        return;
    // Presentation objects get a message only: no undo action is opened and no attribute is
    // changed.
    if (pView->IsPresObjSelected())
        InfoBox(GetActiveWindow(), QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
    else
    {
        // The window's values are read before the conversion, so aSet holds what the window showed
        // at that moment, whatever the conversion does to the marks.
        QfxItemSet aSet(GetDoc()->GetItemPool(), ATTR_3D_FIRST, ATTR_3D_LAST);
        pWin->GetAttr(aSet);
        // The undo action spans both the conversion and the attributes, so that one undo step
        // covers them. The conversion is dispatched synchronously because Set3DAttributes below
        // needs the new bodies to be marked already.
        GetDoc()->BegUndo(QdResId(STR_UNDO_APPLY_3D_FAVOURITE).toString());
        if (pView->IsConvertTo3DObjPossible())
        {
            // The shapes become bodies first; what the conversion made of them stays.
            if (QfxViewFrame* pFrame = GetViewFrame())
                pFrame->GetDispatcher()->Execute(sal_uInt16(SID_CONVERT_TO_3D),
                                                 QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
            // Only a fill style set in aSet itself and equal to none is turned into solid, so that
            // the new body gets a visible surface. A fill style that is not set stays unset.
            const QfxPoolItem* pFill = nullptr;
            if (aSet.GetItemState(XATTR_FILLSTYLE, false, &pFill) == QFX_ITEM_SET &&
                static_cast<const XFillStyleItem*>(pFill)->GetValue() == XFILL_NONE)
                aSet.Put(XFillStyleItem(XFILL_SOLID));
            // These three are dropped only for shapes converted just now. Scenes that were 3D
            // before skip this block and take the window's distance, focal length and depth.
            aSet.ClearItem(QDRATTR_3DSCENE_DISTANCE);
            aSet.ClearItem(QDRATTR_3DSCENE_FOCAL_LENGTH);
            aSet.ClearItem(QDRATTR_3DOBJ_DEPTH);
        }
        pView->Set3DAttributes(aSet);
        GetDoc()->EndUndo();
    }
    // The focus goes back to the document window on both paths, after the message as well as after
    // assigning.
    if (GetActiveWindow())
        GetActiveWindow()->GrabFocus();
}
} // namespace qd
