// The layer tab bar: clicks, Shift+clicks and double clicks on layer tabs, the context menu, and
// in-place renaming.

#include <drawviewsh/layertabbar.hxx>
#include <viewshell/window.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/layerundo.hxx>
#include <docshell/drawdocshell.hxx>
#include <drawviewsh/contextmenu.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <slots/editslots.hxx>
#include <modulebase/qdresid.hxx>
#include <view/view.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/event.hxx>
#include <guikit/msgbox.hxx>
#include <shapekit/svdlayer.hxx>
#include <uitools/undo.hxx>

namespace qd
{
namespace
{
constexpr WinBits LAYERTABBAR_STYLE = 0x02000068;
constexpr long LAYERTABBAR_MAX_PAGE_WIDTH = 150;
constexpr sal_uInt16 RID_LAYERTAB_POPUP = 20051;
constexpr sal_uInt16 aStandardLayerNames[] = {20750, 20751, 20752, 20753, 20842};
} // namespace

LayerTabBar::LayerTabBar(DrawViewShell& rViewShell, ::Window* pParent)
    : TabBar(pParent, LAYERTABBAR_STYLE), DropTargetHelper(this), mrViewShell(rViewShell)
{
    SetSizePixel(Size(0, 0));
    SetMaxPageWidth(LAYERTABBAR_MAX_PAGE_WIDTH);
}

LayerTabBar::~LayerTabBar() = default;

// The names are compared as the resources give them in the current language, so the answer depends
// on the resource texts and not on a fixed internal name.
bool LayerTabBar::IsStandardLayerName(const rtl::OUString& rName)
{
    for (sal_uInt16 nId : aStandardLayerNames)
        if (rName == QdResId(nId).toString())
            return true;
    return false;
}

// Finds the layer by the tab's text, not by its id. Beside the tabs the id is 0 and an empty name
// is looked up; without a document the answer is QDRLAYER_NOTFOUND.
sal_uInt8 LayerTabBar::layerAt(const Point& rPos) const
{
    const QdDrawDocument* pDoc = mrViewShell.GetDoc();
    if (!pDoc)
        return QDRLAYER_NOTFOUND;
    const sal_uInt16 nId = GetPageId(rPos);
    return pDoc->GetLayerAdmin().GetLayerID(nId ? GetPageText(nId) : rtl::OUString(), false);
}

sal_Int8 LayerTabBar::AcceptDrop(const AcceptDropEvent& rEvt)
{
    if (rEvt.mbLeaving)
    {
        // A drag that leaves must end the page switching that SwitchPage started below, or the tab
        // highlighted last would stay so.
        EndSwitchPage();
        return DND_ACTION_NONE;
    }
    const DrawDocShell* pDocShell =
        mrViewShell.GetDoc() ? mrViewShell.GetDoc()->GetDocSh() : nullptr;
    if (!pDocShell || pDocShell->IsReadOnly())
        return DND_ACTION_NONE;
    const sal_Int8 nAction =
        mrViewShell.AcceptDrop(rEvt, *this, nullptr, 0xFFFF, layerAt(rEvt.maPosPixel));
    SwitchPage(rEvt.maPosPixel);
    return nAction;
}

sal_Int8 LayerTabBar::ExecuteDrop(const ExecuteDropEvent& rEvt)
{
    const sal_Int8 nAction =
        mrViewShell.ExecuteDrop(rEvt, *this, nullptr, 0xFFFF, layerAt(rEvt.maPosPixel));
    EndSwitchPage();
    return nAction;
}

// Runs the command through the frame's dispatcher, recorded for macros. Asynchronous calls return
// before the command has run; without a frame nothing happens.
void LayerTabBar::dispatch(sal_uInt16 nSlot, bool bAsync)
{
    QfxViewFrame* pFrame = mrViewShell.GetViewFrame();
    if (!pFrame)
        return;
    pFrame->GetDispatcher()->Execute(
        nSlot, (bAsync ? QFX_CALLMODE_ASYNCHRON : QFX_CALLMODE_SYNCHRON) | QFX_CALLMODE_RECORD);
}

void LayerTabBar::MouseButtonDown(const MouseEvent& rMEvt)
{
    // The split handle is dragged, not clicked beside the tabs.
    if (rMEvt.IsLeft() && !rMEvt.IsMod1() && !(rMEvt.GetModifier() & KEY_MOD2) &&
        !IsInSplitHandle(rMEvt.GetPosPixel()))
    {
        const sal_uInt16 nId = GetPageId(rMEvt.GetPosPixel());
        // Returns without calling the base, since no tab was hit.
        if (nId == 0)
        {
            // Beside the tabs a click makes a new layer.
            dispatch(SID_INSERTLAYER, false);
            return;
        }
        if (rMEvt.IsShift())
        {
            View* pView = mrViewShell.GetView();
            const rtl::OUString aName = GetPageText(nId);
            if (pView)
            {
                // Shift+click flips the layer's visibility. The window is repainted to show or
                // hide its objects, and the tabs are rebuilt because they mark layers that are not
                // shown. The click then still goes on to the base.
                pView->SetLayerVisible(aName, !pView->IsLayerVisible(aName));
                if (::Window* pWin = mrViewShell.GetActiveWindow())
                    pWin->Invalidate();
            }
            mrViewShell.RebuildLayerTabs();
        }
    }
    TabBar::MouseButtonDown(rMEvt);
}

void LayerTabBar::Command(const CommandEvent& rCEvt)
{
    if (rCEvt.GetCommand() == COMMAND_CONTEXTMENU)
        ExecuteContextMenu(RID_LAYERTAB_POPUP, this, rCEvt.GetMousePosPixel(),
                           mrViewShell.GetViewFrame());
    else
        TabBar::Command(rCEvt);
}

void LayerTabBar::Select()
{
    dispatch(SID_SWITCHLAYER, true);
}

void LayerTabBar::DoubleClick()
{
    if (GetCurPageId() != 0)
        dispatch(SID_MODIFYLAYER, false);
}

void LayerTabBar::ActivatePage()
{
    dispatch(SID_SWITCHLAYER, true);
}

// Returning 0 refuses the edit and 1 allows it. A running text edit in the view is ended first, so
// that the two edits do not overlap.
long LayerTabBar::StartRenaming()
{
    if (IsStandardLayerName(GetPageText(GetEditPageId())))
        return 0;
    if (View* pView = mrViewShell.GetView(); pView && pView->IsTextEdit())
        pView->QdrEndTextEdit();
    return 1;
}

// Decides on the typed name before EndRenaming applies it. The unchanged name passes the duplicate
// test, because the layer found under it is the renamed one itself. An empty or taken name brings
// a warning and keeps the edit open; a standard name not in use is refused without a warning.
long LayerTabBar::AllowRenaming()
{
    View* pView = mrViewShell.GetView();
    QdDrawDocument* pDoc = mrViewShell.GetDoc();
    if (!pView || !pDoc)
        return TABBAR_RENAMING_CANCEL;
    const rtl::OUString aNewName = GetEditText();
    const rtl::OUString aOldName = pView->GetActiveLayer();
    const bool bTaken = aNewName != aOldName && pDoc->GetLayerAdmin().GetLayer(aNewName);
    if (aNewName.isEmpty() || bTaken)
    {
        WarningBox(this, WB_OK, QdResId(STR_WARN_NAME_DUPLICATE).toString()).Execute();
        return TABBAR_RENAMING_NO;
    }
    return IsStandardLayerName(aNewName) ? TABBAR_RENAMING_NO : TABBAR_RENAMING_YES;
}

void LayerTabBar::EndRenaming()
{
    // A cancelled edit must leave the layer alone, and an unchanged name must not put an empty
    // step on the undo stack.
    if (IsEditModeCanceled())
        return;
    View* pView = mrViewShell.GetView();
    QdDrawDocument* pDoc = mrViewShell.GetDoc();
    QdrLayer* pLayer =
        pView && pDoc ? pDoc->GetLayerAdmin().GetLayer(pView->GetActiveLayer()) : nullptr;
    if (!pLayer)
        return;
    const rtl::OUString aOldName = pLayer->GetName();
    const rtl::OUString aNewName = GetEditText();
    if (aNewName == aOldName)
        return;
    // The view is asked for these states by layer name, so they are read while the old name is
    // still valid. They go unchanged into both halves of the undo step, as do title and
    // description: only the name differs.
    const bool bVisible = pView->IsLayerVisible(aOldName);
    const bool bLocked = pView->IsLayerLocked(aOldName);
    const bool bPrintable = pView->IsLayerPrintable(aOldName);
    // The action is made before the layer is renamed. A document without a shell has no undo
    // manager here, and the renaming then goes ahead without an undo step.
    if (QfxUndoManager* pManager = pDoc->GetDocSh() ? pDoc->GetDocSh()->GetUndoManager() : nullptr)
        pManager->AddUndoAction(new QdLayerModifyUndoAction(
            pDoc, pLayer,
            {aOldName, pLayer->GetTitle(), pLayer->GetDescription(), bVisible, bLocked, bPrintable},
            {aNewName, pLayer->GetTitle(), pLayer->GetDescription(), bVisible, bLocked,
             bPrintable}));
    pView->SetActiveLayer(aNewName);
    pLayer->SetName(aNewName);
    pDoc->SetChanged(true);
}
} // namespace qd
