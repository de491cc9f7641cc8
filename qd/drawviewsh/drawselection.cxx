// The draw view shell's answers to its drawing view: the marks changed, the model changed, the
// page was let go of; and the command states that depend on what is marked.
#include <drawviewsh/drawviewshell.hxx>

#include <controller/drawcontroller.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/stlpool.hxx>
#include <func/fupoor.hxx>
#include <view/view.hxx>
#include <viewshell/toolbarmanager.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <viewshell/window.hxx>

#include <module/qdresid.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/outliner.hxx>

namespace qd
{
namespace
{
constexpr sal_uInt16 SID_NAVIGATOR_STATE = 27288;
constexpr sal_uInt16 SID_COMBINE = 27026;
constexpr sal_uInt16 SID_CONNECT = 27093;
constexpr sal_uInt16 SID_DISMANTLE = 27082;
constexpr sal_uInt16 SID_BREAK = 27094;

bool asked(const QfxItemSet& rSet, sal_uInt16 nSlot)
{
    return rSet.GetItemState(nSlot) == QFX_ITEM_DEFAULT;
}
} // namespace

void DrawViewShell::OnMarkListChanged()
{
    // Every state of the shell, the 3D window's among them, is asked again.
    Invalidate();
    if (FunctionReference xFunc = GetCurrentFunction())
        xFunc->SelectionHasChanged();
    else if (std::shared_ptr<ToolBarManager> pManager = GetViewShellBase().GetToolBarManager();
             pManager && GetView())
        pManager->SelectionHasChanged(*this, *GetView());
    if (std::shared_ptr<ViewShellManager> pManager = GetViewShellBase().GetViewShellManager())
        pManager->InvalidateAllSubShells(this);
    if (View* pView = GetView(); pView && GetActiveWindow())
        pView->RenewSystemSelection(false, GetActiveWindow());
    if (DrawController* pController = GetViewShellBase().GetDrawController())
        pController->NotifySelectionChanged();
}

void DrawViewShell::OnModelChanged()
{
    Invalidate();
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().Invalidate(SID_NAVIGATOR_STATE);
    View* pView = GetView();
    if (::Outliner* pOutliner = pView ? pView->GetTextEditOutliner() : nullptr)
        pOutliner->SetStyleSheetPool(GetDoc()->GetQdStyleSheetPool());
}

void DrawViewShell::OnPageHidden()
{
    // The form layer keeps no pending control input that would have to be committed here.
}

bool DrawViewShell::IsObjectCommandBuilt(sal_uInt16 nSlot)
{
    return nSlot == SID_COMBINE || nSlot == SID_CONNECT || nSlot == SID_DISMANTLE ||
           nSlot == SID_BREAK;
}

void DrawViewShell::ExecuteObjectAndStyleCommands(QfxRequest& rReq)
{
    View* pView = GetView();
    const sal_uInt16 nSlot = rReq.GetSlot();
    if (!pView || !IsObjectCommandBuilt(nSlot))
    {
        rReq.Ignore();
        return;
    }
    if (nSlot == SID_COMBINE || nSlot == SID_BREAK)
        if (pView->IsTextEdit())
            pView->QdrEndTextEdit();
    switch (nSlot)
    {
    case SID_COMBINE:
    case SID_CONNECT:
        // Presentation objects are not joined into one.
        if (pView->IsPresObjSelected())
            InfoBox(GetActiveWindow(), QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
        else
            pView->CombineMarkedObjects(nSlot == SID_CONNECT);
        break;
    case SID_DISMANTLE:
        if (pView->IsDismantlePossible(false))
            pView->DismantleMarkedObjects(false);
        break;
    case SID_BREAK:
        // Neither 3D objects nor metafiles are broken up here: only paths into lines.
        if (pView->IsDismantlePossible(true))
            pView->DismantleMarkedObjects(true);
        break;
    default:
        break;
    }
    ActivateOldFunction();
    rReq.Done();
}

void DrawViewShell::GetSelectionMenuState(QfxItemSet& rSet)
{
    const View* pView = GetView();
    const sal_uInt32 nMarked = pView ? pView->GetMarkedObjectList().GetMarkCount() : 0;
    if (nMarked == 0)
    {
        for (sal_uInt16 nSlot : {SID_COMBINE, SID_CONNECT, SID_DISMANTLE, SID_BREAK})
            rSet.DisableItem(nSlot);
        return;
    }
    if (asked(rSet, SID_DISMANTLE) || asked(rSet, SID_BREAK))
    {
        if (!pView->IsDismantlePossible(false))
            rSet.DisableItem(SID_DISMANTLE);
        if (!pView->IsDismantlePossible(true))
            rSet.DisableItem(SID_BREAK);
    }
    if (nMarked == 1 || !pView->IsCombinePossible(false))
        rSet.DisableItem(SID_COMBINE);
    if (nMarked == 1 || !pView->IsCombinePossible(true))
        rSet.DisableItem(SID_CONNECT);
}
} // namespace qd
