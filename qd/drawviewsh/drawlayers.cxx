// The draw view shell's layers: the layer tab bar of a drawing's shell, its rebuilding, and the
// commands that insert, modify, delete, rename and switch layers.
#include <viewshell/window.hxx>
#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/layerundo.hxx>
#include <docshell/drawdocshell.hxx>
#include <slots/editslots.hxx>
#include <dialogs/qdattr.hxx>
#include <modulebase/qdabstdlg.hxx>
#include <modulebase/qdresid.hxx>
#include <drawviewsh/layertabbar.hxx>
#include <view/view.hxx>

#include <appframe/bindings.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/msgbox.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdlayer.hxx>
#include <uitools/undo.hxx>

#include <algorithm>
#include <functional>

namespace qd
{
namespace
{
// Fills the layer tab bar from the document's layers and carries out the commands that work on
// them. Each command finds its layer through the current tab: the tab's text is the layer name,
// and the view's active layer, visible, locked and printable states are all addressed by that
// name. After inserting or modifying a layer the tabs are rebuilt and a layer switch is dispatched
// asynchronously, which makes the current tab's layer active again. Values come either from a
// macro's four arguments or from the layer dialog, and both must pass the same name check before
// anything is changed.
constexpr sal_uInt16 STR_INSERTLAYER = 20037;
constexpr sal_uInt16 STR_MODIFYLAYER = 20038;
constexpr sal_uInt16 STR_LAYER = 20158;
constexpr sal_uInt16 STR_WARN_DEL_SEL_LAYER = 20268;
constexpr sal_uInt16 STR_LAYER_LAYOUT = 20752;
constexpr sal_uInt16 STR_LAYER_CONTROLS = 20753;
constexpr sal_uInt16 STR_LAYER_MEASURELINES = 20842;
// The standard layers come first; a new layer never goes before the sixth place.
constexpr sal_uInt16 FIRST_OWN_LAYER_POS = 4;

rtl::OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

/** The four arguments of a macro call of InsertLayer or ModifyLayer, into the values; for
    another count or missing ones the request is refused with an IllegalArgumentException, its
    caller told, and false. */
bool readLayerArguments(QfxRequest& rReq, QdLayerAttributes& rValues)
{
    const QfxItemSet* pArgs = rReq.GetArgs();
    const auto* pName = rReq.GetArg<QfxStringItem>(ID_VAL_LAYERNAME);
    const auto* pVisible = rReq.GetArg<QfxBoolItem>(ID_VAL_ISVISIBLE);
    const auto* pLocked = rReq.GetArg<QfxBoolItem>(ID_VAL_ISLOCKED);
    const auto* pPrintable = rReq.GetArg<QfxBoolItem>(ID_VAL_ISPRINTABLE);
    // The count is tested as well as the four items, so a call with an additional argument is
    // refused too.
    if (!pArgs || pArgs->Count() != 4 || !pName || !pVisible || !pLocked || !pPrintable)
    {
        rReq.SetException(com::tav::quor::orv::Any(com::tav::quor::lang::IllegalArgumentException(
            u"the layer is given by the four arguments LayerName, IsVisible, IsLocked and "
            u"IsPrintable",
            nullptr, 0)));
        return false;
    }
    rValues.aName = pName->GetValue();
    rValues.bVisible = pVisible->GetValue();
    rValues.bLocked = pLocked->GetValue();
    rValues.bPrintable = pPrintable->GetValue();
    return true;
}
enum class LayerDialogKind
{
    Insert,
    Modify
};

/** The library's layer dialog over the values until the user cancels or gives a name that
    isRefused lets pass (a refused one is told and the dialog shown again); false when there is
    no dialog or the user cancelled. */
bool askLayerDialog(LayerDialogKind eKind, QdDrawDocument& rDoc, ::Window* pWarnParent,
                    bool bDeletable, const std::function<bool(const rtl::OUString&)>& isRefused,
                    QdLayerAttributes& rValues)
{
    // The set covers only the layer attributes. It carries the values into the dialog and receives
    // them back.
    QfxItemSet aSet(rDoc.GetItemPool(), ATTR_LAYER_START, ATTR_LAYER_END);
    aSet.Put(QdAttrLayerName(rValues.aName));
    aSet.Put(QdAttrLayerTitle(rValues.aTitle));
    aSet.Put(QdAttrLayerDesc(rValues.aDescription));
    aSet.Put(QdAttrLayerVisible(rValues.bVisible));
    aSet.Put(QdAttrLayerPrintable(rValues.bPrintable));
    aSet.Put(QdAttrLayerLocked(rValues.bLocked));
    aSet.Put(QdAttrLayerThisPage(false));
    const bool bInsert = eKind == LayerDialogKind::Insert;
    QdDialogFactory* pFactory = LoadDialogFactory();
    std::unique_ptr<QdAbstractItemDialog> pDlg =
        pFactory ? pFactory->CreateQdInsertLayerDlg(
                       nullptr, aSet, bDeletable, res(bInsert ? STR_INSERTLAYER : STR_MODIFYLAYER))
                 : nullptr;
    if (!pDlg)
        return false;
    pDlg->SetHelpId(bInsert ? ".orv:InsertLayer" : ".orv:ModifyLayer");
    // The loop is left by a cancel or by a name that passes. The same dialog object is executed
    // again after a refusal, so it need not be filled anew.
    for (;;)
    {
        if (pDlg->Execute() != RET_OK)
            return false;
        pDlg->GetAttr(aSet);
        if (!isRefused(ItemValueOr<QfxStringItem>(aSet, ATTR_LAYER_NAME, {})))
            break;
        WarningBox(pWarnParent, WB_OK, res(STR_WARN_NAME_DUPLICATE)).Execute();
    }
    // rValues is written only from here on, so a cancel leaves the caller's values as they were.
    // The name falls back to an empty string, while the other values fall back to the ones passed
    // in.
    rValues.aName = ItemValueOr<QfxStringItem>(aSet, ATTR_LAYER_NAME, {});
    rValues.aTitle = ItemValueOr<QfxStringItem>(aSet, ATTR_LAYER_TITLE, rValues.aTitle);
    rValues.aDescription = ItemValueOr<QfxStringItem>(aSet, ATTR_LAYER_DESC, rValues.aDescription);
    rValues.bVisible = ItemValueOr<QfxBoolItem>(aSet, ATTR_LAYER_VISIBLE, rValues.bVisible);
    rValues.bLocked = ItemValueOr<QfxBoolItem>(aSet, ATTR_LAYER_LOCKED, rValues.bLocked);
    rValues.bPrintable = ItemValueOr<QfxBoolItem>(aSet, ATTR_LAYER_PRINTABLE, rValues.bPrintable);
    return true;
}
} // namespace

bool DrawViewShell::IsLayerCommand(sal_uInt16 nSlot)
{
    // The same five slots have a case in ExecuteLayerCommand; a new layer command has to be added
    // in both places.
    switch (nSlot)
    {
    case SID_INSERTLAYER:
    case SID_MODIFYLAYER:
    case SID_DELETE_LAYER:
    case SID_RENAMELAYER:
    case SID_SWITCHLAYER:
        return true;
    default:
        return false;
    }
}

void DrawViewShell::CreateLayerTabBar()
{
    // A second call keeps the existing bar, and without a parent window none is made.
    if (!GetParentWindow() || mpLayerTabBar)
        return;
    mpLayerTabBar = std::make_unique<LayerTabBar>(*this, GetParentWindow());
    // Beside the horizontal scroll bar the tabs' width is the person's to drag.
    mpLayerTabBar->SetStyle(mpLayerTabBar->GetStyle() | WB_SIZEABLE);
    // The view needs an active layer before the tabs are built, because RebuildLayerTabs looks for
    // its name to choose the current tab.
    if (mpDrawView && mpDrawView->GetActiveLayer().isEmpty())
        mpDrawView->SetActiveLayer(res(STR_LAYER_LAYOUT));
    RebuildLayerTabs();
    mpLayerTabBar->Show();
}

::Window* DrawViewShell::GetLayerTabBar() const
{
    return GetLayerTabControl();
}

// Uses a bar that was made elsewhere in place of the shell's own. The callback is just stored
// here, and a null bar clears the pointer without rebuilding tabs.
void DrawViewShell::AttachLayerTabBar(LayerTabBar* pBar, std::function<void()> fDetach)
{
    // The pointer is set before the rebuild, which reaches the bar through GetLayerTabControl.
    mpAttachedLayerTabBar = pBar;
    mfDetachLayerTabBar = std::move(fDetach);
    if (pBar)
    {
        if (mpDrawView && mpDrawView->GetActiveLayer().isEmpty())
            mpDrawView->SetActiveLayer(res(STR_LAYER_LAYOUT));
        RebuildLayerTabs();
    }
}

void DrawViewShell::SwitchLayerTabBy(long nOffset)
{
    LayerTabBar* pBar = GetLayerTabControl();
    // With no tabs nLast would be -1, and std::clamp is undefined when its upper bound lies below
    // the lower one.
    if (!pBar || pBar->GetPageCount() == 0)
        return;
    const long nCurrent = pBar->GetPagePos(pBar->GetCurPageId());
    const long nLast = long(pBar->GetPageCount()) - 1;
    // Moves past either end stop at the last or first tab. With five tabs, position 3 and an
    // offset of 4, 7 is clamped to 4. These are positions, not ids, since ids can have gaps.
    const long nNew = std::clamp(nCurrent + nOffset, 0L, nLast);
    // As a click on the tab: its deactivation and activation are announced, its layer is
    // made active.
    if (nNew != nCurrent)
        pBar->SwitchToPage(pBar->GetPageId(sal_uInt16(nNew)));
}

// Clears the bar and inserts a tab for each layer that the current edit mode shows, then selects
// the active layer's tab. When no layer has the active name any more, it chooses a replacement and
// tells the view.
void DrawViewShell::RebuildLayerTabs()
{
    QdDrawDocument* pDoc = GetDoc();
    if (!GetLayerTabControl() || !pDoc || !mpDrawView)
        return;
    // Count and current id are read before Clear, as they decide below whether the old tab can be
    // kept.
    const sal_uInt16 nOldCount = GetLayerTabControl()->GetPageCount();
    const sal_uInt16 nOldId = GetLayerTabControl()->GetCurPageId();
    GetLayerTabControl()->Clear();
    const rtl::OUString aActive = mpDrawView->GetActiveLayer();
    const bool bMaster = GetEditMode() == EM_MASTERPAGE;
    const QdrLayerAdmin& rAdmin = pDoc->GetLayerAdmin();
    sal_Int32 nActive = -1;
    const rtl::OUString aBackground = res(STR_LAYER_BCKGRND), aLayout = res(STR_LAYER_LAYOUT),
                        aControls = res(STR_LAYER_CONTROLS),
                        aMeasureLines = res(STR_LAYER_MEASURELINES),
                        aBackgroundObjects = res(STR_LAYER_BCKGRNDOBJ);
    for (sal_uInt16 i = 0; i < rAdmin.GetLayerCount(); ++i)
    {
        const rtl::OUString& rName = rAdmin.GetLayer(i)->GetName();
        // The match is recorded before layers are filtered out, so nActive is an index into all
        // layers and not a tab position.
        if (rName == aActive)
            nActive = i;
        if (rName == aBackground)
            continue;
        // Master mode hides the layers for page content, and page mode hides the one for
        // background objects. The background layer was skipped above in both modes.
        const bool bShown = bMaster
                                ? rName != aLayout && rName != aControls && rName != aMeasureLines
                                : rName != aBackgroundObjects;
        // The id is the layer index plus one, as id 0 stands for no tab. Layer 2 gets id 3 even
        // when layers before it have no tab. TPB_SPECIAL marks the tab of a hidden layer.
        if (bShown)
            GetLayerTabControl()->InsertPage(sal_uInt16(i + 1), rName,
                                             mpDrawView->IsLayerVisible(rName) ? 0 : TPB_SPECIAL);
    }
    if (nActive < 0)
    {
        // The active layer went (or was renamed away): the old tab stays when the tabs did not
        // change, else the first one of the mode.
        nActive = nOldCount == GetLayerTabControl()->GetPageCount() && nOldId ? nOldId - 1
                  : bMaster                                                   ? 2
                                                                              : 0;
        // The view takes the name from the chosen tab, so the active layer and the current tab
        // agree again.
        mpDrawView->SetActiveLayer(GetLayerTabControl()->GetPageText(sal_uInt16(nActive + 1)));
    }
    GetLayerTabControl()->SetCurPageId(sal_uInt16(nActive + 1));
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().Invalidate(SID_MODIFYLAYER);
}

// Gives an existing layer all of rValues, including the name, and brings view and tabs into line.
// It makes no undo action; modifyLayer adds one before calling it.
void DrawViewShell::ApplyLayerAttributes(QdrLayer* pLayer, const QdLayerAttributes& rValues)
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pLayer || !pDoc || !mpDrawView)
        return;
    const rtl::OUString aOldName = pLayer->GetName();
    // The view knows its active layer by name, so it has to follow the rename. Otherwise
    // RebuildLayerTabs would look for a name that no layer has.
    if (mpDrawView->GetActiveLayer() == aOldName)
        mpDrawView->SetActiveLayer(rValues.aName);
    pLayer->SetName(rValues.aName);
    pLayer->SetTitle(rValues.aTitle);
    pLayer->SetDescription(rValues.aDescription);
    // The states are set by name, which is why the layer is renamed first.
    mpDrawView->SetLayerVisible(rValues.aName, rValues.bVisible);
    mpDrawView->SetLayerLocked(rValues.aName, rValues.bLocked);
    mpDrawView->SetLayerPrintable(rValues.aName, rValues.bPrintable);
    pDoc->SetChanged(true);
    // The tab is filled again with the name and the hidden mark.
    RebuildLayerTabs();
    // The switch carries no tab id, so it acts on the current tab. Being asynchronous, it runs
    // after this method has returned.
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetDispatcher()->Execute(SID_SWITCHLAYER,
                                         QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
}

void DrawViewShell::ExecuteLayerCommand(QfxRequest& rReq)
{
    // Text being edited is finished before a layer is changed or deleted. A mere switch leaves the
    // editing open.
    if (mpDrawView && mpDrawView->IsTextEdit() && rReq.GetSlot() != SID_SWITCHLAYER)
        mpDrawView->QdrEndTextEdit();
    switch (rReq.GetSlot())
    {
    case SID_INSERTLAYER:
        insertLayer(rReq);
        return;
    case SID_MODIFYLAYER:
        modifyLayer(rReq);
        return;
    case SID_DELETE_LAYER:
        deleteLayer();
        rReq.Ignore();
        return;
    case SID_RENAMELAYER:
        // This only opens the tab's name for editing. The new name arrives later, when the editing
        // ends.
        if (GetLayerTabControl() && GetLayerTabControl()->GetCurPageId())
            GetLayerTabControl()->StartEditMode(GetLayerTabControl()->GetCurPageId());
        rReq.Ignore();
        return;
    case SID_SWITCHLAYER:
    {
        if (!GetLayerTabControl() || !mpDrawView)
        {
            rReq.Ignore();
            return;
        }
        // The argument is a tab id, which is the layer index plus one, and it counts only as the
        // sole argument. Otherwise the current tab's layer is activated, as the calls after
        // inserting and modifying rely on.
        const auto* pWhat = rReq.GetArg<QfxUInt32Item>(ID_VAL_WHATLAYER);
        const sal_uInt16 nId = pWhat && rReq.GetArgs()->Count() == 1
                                   ? sal_uInt16(pWhat->GetValue())
                                   : GetLayerTabControl()->GetCurPageId();
        // An id without a tab, such as that of a layer hidden in this mode, is ignored before the
        // bar or the view is changed.
        if (GetLayerTabControl()->GetPagePos(nId) == TABBAR_PAGE_NOTFOUND)
        {
            rReq.Ignore();
            return;
        }
        GetLayerTabControl()->SetCurPageId(nId);
        mpDrawView->SetActiveLayer(GetLayerTabControl()->GetPageText(nId));
        if (QfxViewFrame* pFrame = GetViewFrame())
            pFrame->GetBindings().InvalidateAll(false);
        rReq.Done();
        return;
    }
    default:
        rReq.Ignore();
        return;
    }
}

// Gathers the values, checks the name, inserts the layer and then sets its attributes. Up to the
// insertion a failure leaves the document's layers unchanged.
void DrawViewShell::insertLayer(QfxRequest& rReq)
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pDoc || !mpDrawView)
    {
        rReq.Ignore();
        return;
    }
    QdrLayerAdmin& rAdmin = pDoc->GetLayerAdmin();
    QdLayerAttributes aValues;
    // The suggested number is the layer count less one: with five layers the name ends in 4.
    aValues.aName = res(STR_LAYER) + rtl::OUString::number(sal_Int32(rAdmin.GetLayerCount()) - 1);
    const auto isRefused = [&rAdmin](const rtl::OUString& rName)
    { return rName.isEmpty() || rAdmin.GetLayer(rName) != nullptr; };
    // Without the dialog library the defaults are taken.
    const bool bAsked = !rReq.GetArgs() && LoadDialogFactory();
    // Arguments are read, or else the dialog is asked. With neither arguments nor a dialog library
    // the condition is false, and the suggested values go on to the check below.
    if (rReq.GetArgs() ? !readLayerArguments(rReq, aValues)
                       : bAsked && !askLayerDialog(LayerDialogKind::Insert, *pDoc,
                                                   GetParentWindow(), true, isRefused, aValues))
    {
        ActivateOldFunction();
        rReq.Ignore();
        return;
    }
    // The dialog has already checked its name, but names from arguments and the suggested one are
    // first checked here. This also catches a suggested name that is already in use.
    if (isRefused(aValues.aName))
    {
        rReq.Ignore();
        return;
    }
    sal_uInt16 nPos = 0;
    // The new layer goes right behind the active one, but not among the standard layers. An active
    // layer at index 2 is raised to 4 and gives position 5; one at index 7 gives position 8.
    for (sal_uInt16 i = 0; i < rAdmin.GetLayerCount(); ++i)
        if (rAdmin.GetLayer(i)->GetName() == mpDrawView->GetActiveLayer())
            nPos = std::max(i, FIRST_OWN_LAYER_POS);
    QdrLayer* pLayer = mpDrawView->InsertNewLayer(aValues.aName, sal_uInt16(nPos + 1));
    if (!pLayer)
    {
        rReq.Ignore();
        return;
    }
    // What follows needs the inserted layer, as the view's states are set by its name.
    pLayer->SetTitle(aValues.aTitle);
    pLayer->SetDescription(aValues.aDescription);
    mpDrawView->SetLayerVisible(aValues.aName, aValues.bVisible);
    mpDrawView->SetLayerLocked(aValues.aName, aValues.bLocked);
    mpDrawView->SetLayerPrintable(aValues.aName, aValues.bPrintable);
    // The new layer is made active before the rebuild, so that its tab becomes the current one.
    mpDrawView->SetActiveLayer(aValues.aName);
    RebuildLayerTabs();
    pDoc->SetChanged(true);
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetDispatcher()->Execute(SID_SWITCHLAYER,
                                         QFX_CALLMODE_ASYNCHRON | QFX_CALLMODE_RECORD);
    rReq.Done();
}

// Changes the layer of the current tab. A LayerName argument is the new name and does not select
// which layer is changed.
void DrawViewShell::modifyLayer(QfxRequest& rReq)
{
    QdDrawDocument* pDoc = GetDoc();
    // Id 0 stands for no current tab, so a missing bar and a bar without a selection are handled
    // alike.
    const sal_uInt16 nTab = GetLayerTabControl() ? GetLayerTabControl()->GetCurPageId() : 0;
    QdrLayer* pLayer = pDoc && mpDrawView && nTab
                           ? pDoc->GetLayerAdmin().GetLayer(GetLayerTabControl()->GetPageText(nTab))
                           : nullptr;
    if (!pLayer)
    {
        rReq.Ignore();
        return;
    }
    // Name, title and description come from the layer itself, the three states from the view. This
    // copy is what the undo action restores and what the name check compares with.
    const QdLayerAttributes aOld{pLayer->GetName(),
                                 pLayer->GetTitle(),
                                 pLayer->GetDescription(),
                                 mpDrawView->IsLayerVisible(pLayer->GetName()),
                                 mpDrawView->IsLayerLocked(pLayer->GetName()),
                                 mpDrawView->IsLayerPrintable(pLayer->GetName())};
    QdLayerAttributes aNew = aOld;
    const QdrLayerAdmin& rAdmin = pDoc->GetLayerAdmin();
    // The layer's own name is allowed, since otherwise changing just its visibility would be
    // refused as a duplicate.
    const auto isRefused = [&rAdmin, &aOld](const rtl::OUString& rName)
    { return rName.isEmpty() || (rName != aOld.aName && rAdmin.GetLayer(rName)); };
    // Without the dialog library the layer keeps its values (the undo step is still made).
    if (rReq.GetArgs())
    {
        if (!readLayerArguments(rReq, aNew))
        {
            rReq.Ignore();
            return;
        }
        aNew.aTitle = aOld.aTitle;
        aNew.aDescription = aOld.aDescription;
    }
    else if (LoadDialogFactory() &&
             !askLayerDialog(LayerDialogKind::Modify, *pDoc, GetParentWindow(),
                             !LayerTabBar::IsStandardLayerName(aOld.aName), isRefused, aNew))
    {
        ActivateOldFunction();
        rReq.Ignore();
        return;
    }
    // This is the first name check for values given as arguments; the dialog has applied the same
    // one to its own.
    if (isRefused(aNew.aName))
    {
        rReq.Ignore();
        return;
    }
    // The action gets both sets of values and the layer pointer, so nothing has to be read from
    // the layer later. Without a shell or manager the change is still made, but cannot be undone.
    if (QfxUndoManager* pManager = pDoc->GetDocSh() ? pDoc->GetDocSh()->GetUndoManager() : nullptr)
        pManager->AddUndoAction(new QdLayerModifyUndoAction(pDoc, pLayer, aOld, aNew));
    ApplyLayerAttributes(pLayer, aNew);
    rReq.Done();
}

// Asks the user before deleting the current tab's layer. Any answer but Yes, including closing the
// box, leaves everything as it is.
void DrawViewShell::deleteLayer()
{
    if (!GetLayerTabControl() || !mpDrawView || !GetLayerTabControl()->GetCurPageId())
        return;
    // The name is copied before the question is shown, so question and deletion refer to the same
    // layer.
    const rtl::OUString aName =
        GetLayerTabControl()->GetPageText(GetLayerTabControl()->GetCurPageId());
    // Only the first $ of the text is replaced, so a $ inside the layer name stays as typed.
    const rtl::OUString aQuestion =
        res(STR_WARN_DEL_SEL_LAYER).replaceFirst(rtl::OUString(u"$"), aName);
    if (QueryBox(GetActiveWindow(), WB_YES_NO, aQuestion).Execute() != RET_YES)
        return;
    mpDrawView->DeleteLayer(aName);
    // The tabs follow: the edit mode is set again with the layer tabs.
    mbLayerModeActive = false;
    // The mode passed is the current one, so the call serves to refresh the tabs and not to change
    // between page and master.
    ChangeEditMode(GetEditMode(), true);
}
} // namespace qd
