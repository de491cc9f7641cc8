// The draw view shell's master views: the slide, title, notes and handout masters entered
// (another page kind's view first when the shown one is not theirs) and closed again, with the
// states the menus show for each; and the view commands beside them: the drawing mode, the
// rulers, the cleared undo stack, the closed path and the animation and transition panels; and
// a new master page inserted after the current one.

#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <framework/frameworkhelper.hxx>
#include <slots/editslots.hxx>
#include <func/fupoor.hxx>
#include <modulebase/optsitem.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/qdresid.hxx>
#include <view/bezierobjectbar.hxx>
#include <drawviewsh/tabcontrol.hxx>
#include <view/view.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellhint.hxx>

#include <appframe/bindings.hxx>
#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/svdpage.hxx>

#include <com/tav/quor/drawing/XDrawPages.hxx>
#include <com/tav/quor/drawing/XMasterPagesSupplier.hxx>

namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;

namespace qd
{
namespace
{
enum MasterAndViewCommand : sal_uInt16
{
    DRAWING_MODE = 27009,
    SHOW_RULER = 27040,
    PAGE_MODE = 27049,
    MASTER_PAGE = 27053,
    CLEAR_UNDO_STACK = 27115,
    SLIDE_MASTER_PAGE = 27348,
    HANDOUT_MASTER_PAGE = 27349,
    NOTES_MASTER_PAGE = 27350,
    TITLE_MASTER_PAGE = 27351,
    CLOSE_MASTER_VIEW = 27434,
    CLOSE_OBJECT = 27109,
    CUSTOM_ANIMATION = 27328,
    SLIDE_CHANGE_WINDOW = 27334,
    ANIMATION_SCHEMES = 27335,
    INSERT_MASTER_PAGE = 27431
};
constexpr sal_uInt16 SID_INSERT_MASTER_PAGE = INSERT_MASTER_PAGE, SID_DELETE_MASTER_PAGE = 27432,
                     SID_RENAME_MASTER_PAGE = 27433, SID_BEZIER_EDIT_MODE = 10126,
                     SID_DELETE_PAGE = 27080, SID_DRAW_DELETE_PAGE = 27507;

/** The page kind whose masters the command shows. */
PageKind kindOfMasterCommand(sal_uInt16 nSlot)
{
    switch (nSlot)
    {
    case NOTES_MASTER_PAGE:
        return PK_NOTES;
    case HANDOUT_MASTER_PAGE:
        return PK_HANDOUT;
    default:
        return PK_STANDARD;
    }
}

rtl::OUString viewOfPageKind(PageKind eKind)
{
    switch (eKind)
    {
    case PK_NOTES:
        return framework::FrameworkHelper::NotesViewUrl;
    case PK_HANDOUT:
        return framework::FrameworkHelper::HandoutViewUrl;
    case PK_STANDARD:
        break;
    }
    return framework::FrameworkHelper::BrevantViewUrl;
}

/** The first slide with the title layout (bTitle) or with another one. */
const QdPage* firstSlideByLayout(const QdDrawDocument& rDoc, bool bTitle)
{
    for (sal_uInt16 i = 0; i < rDoc.GetQdPageCount(PK_STANDARD); ++i)
    {
        const QdPage* pPage = rDoc.GetQdPage(i, PK_STANDARD);
        if (pPage && (pPage->GetAutoLayout() == AUTOLAYOUT_TITLE) == bTitle)
            return pPage;
    }
    return nullptr;
}

/** The bezier edit mode does not outlive a change of the edit mode. */
void leaveBezierMode(DrawViewShell& rShell)
{
    const FunctionReference xFunc = rShell.GetCurrentFunction();
    if (xFunc && xFunc->GetSlotID() == SID_BEZIER_EDIT_MODE)
        if (QfxViewFrame* pFrame = rShell.GetViewFrame())
            pFrame->GetDispatcher()->Execute(SID_OBJECT_SELECT, QFX_CALLMODE_ASYNCHRON);
}

/** A new master page (with its notes master) through the document's automation model, at
    the index of the tab id, that is after the current master; it gets the title and outline
    placeholders of its layout. */
void insertMasterPage(QdDrawDocument& rDoc, sal_uInt16 nTabId)
{
    const orv::Reference<drawing::XMasterPagesSupplier> xSupplier(rDoc.getOrvModel(), orv::QUERY);
    const orv::Reference<drawing::XDrawPages> xMasters =
        xSupplier.is() ? xSupplier->getMasterPageCollection()
                       : orv::Reference<drawing::XDrawPages>();
    if (!xMasters.is())
        return;
    xMasters->insertNewPageAt(nTabId);
    if (QdPage* pMaster = rDoc.GetMasterQdPage(nTabId, PK_STANDARD))
        pMaster->CreateTitleAndLayout(true, true);
}
} // namespace

bool DrawViewShell::IsMasterAndViewCommand(sal_uInt16 nSlot)
{
    switch (nSlot)
    {
    case DRAWING_MODE:
    case SHOW_RULER:
    case MASTER_PAGE:
    case CLEAR_UNDO_STACK:
    case SLIDE_MASTER_PAGE:
    case HANDOUT_MASTER_PAGE:
    case NOTES_MASTER_PAGE:
    case TITLE_MASTER_PAGE:
    case CLOSE_MASTER_VIEW:
    case CLOSE_OBJECT:
    case CUSTOM_ANIMATION:
    case SLIDE_CHANGE_WINDOW:
    case ANIMATION_SCHEMES:
    case INSERT_MASTER_PAGE:
        return true;
    default:
        return false;
    }
}

void DrawViewShell::ExecuteMasterAndViewCommand(QfxRequest& rReq)
{
    rReq.Ignore();
    QdDrawDocument* pDoc = GetDoc();
    View* pView = GetView();
    if (!pDoc || !pView || !IsMasterAndViewCommand(rReq.GetSlot()))
        return;
    const auto eCommand = MasterAndViewCommand(rReq.GetSlot());
    switch (eCommand)
    {
    case DRAWING_MODE:
        if (auto xHelper = framework::FrameworkHelper::Instance(GetViewShellBase()))
            xHelper->HandleModeChangeSlot(rReq.GetSlot(), rReq);
        return;
    case SHOW_RULER:
    {
        const auto* pArg = rReq.GetArg<QfxBoolItem>(SHOW_RULER);
        const bool bShow = pArg ? pArg->GetValue() : !HasRuler();
        if (bShow != HasRuler())
        {
            SetRulersVisible(bShow);
            if (QdOptions* pOptions = GetModuleOptions(pDoc->GetDocumentType());
                pOptions && pOptions->IsRulerVisible() != bShow)
                pOptions->SetRulerVisible(bShow);
        }
        Invalidate(SHOW_RULER);
        Resize();
        rReq.Done();
        return;
    }
    case CLOSE_OBJECT:
        // Not while the view drags or creates.
        if (pView->AreObjectsMarked() && !pView->IsAction())
        {
            CloseFirstMarkedPath(*pView);
            rReq.Done();
        }
        return;
    case CUSTOM_ANIMATION:
    case SLIDE_CHANGE_WINDOW:
    case ANIMATION_SCHEMES:
        if (auto xHelper = framework::FrameworkHelper::Instance(GetViewShellBase()))
            xHelper->RequestTaskPanel(eCommand == CUSTOM_ANIMATION
                                          ? framework::FrameworkHelper::CustomAnimationsPanelUrl
                                      : eCommand == SLIDE_CHANGE_WINDOW
                                          ? framework::FrameworkHelper::SlideTransitionsPanelUrl
                                          : framework::FrameworkHelper::AnimationSchemesPanelUrl);
        rReq.Done();
        return;
    case CLEAR_UNDO_STACK:
        if (DrawDocShell* pDocShell = pDoc->GetDocSh())
            pDocShell->ClearUndoBuffer();
        return;
    case CLOSE_MASTER_VIEW:
        Broadcast(ViewShellHint(ViewShellHint::HINT_CHANGE_EDIT_MODE_START));
        SwitchPage(0);
        ChangeEditMode(EM_PAGE, IsLayerModeActive());
        Broadcast(ViewShellHint(ViewShellHint::HINT_CHANGE_EDIT_MODE_END));
        leaveBezierMode(*this);
        rReq.Done();
        return;
    case INSERT_MASTER_PAGE:
        insertMasterPage(*pDoc, mnCurrentTabId);
        leaveBezierMode(*this);
        rReq.Done();
        return;
    case MASTER_PAGE:
    case SLIDE_MASTER_PAGE:
    case HANDOUT_MASTER_PAGE:
    case NOTES_MASTER_PAGE:
    case TITLE_MASTER_PAGE:
    case PAGE_MODE:
        break;
    }
    pDoc->StopWorkStartupDelay();
    bool bLayerMode = IsLayerModeActive();
    if (const auto* pArg = rReq.GetArg<QfxBoolItem>(MASTER_PAGE))
        bLayerMode = pArg->GetValue();
    Broadcast(ViewShellHint(ViewShellHint::HINT_CHANGE_EDIT_MODE_START));
    const PageKind eKind = kindOfMasterCommand(eCommand);
    if (eCommand != MASTER_PAGE && eKind != GetPageKind())
    {
        // The view of the masters' page kind opens on them.
        if (FrameView* pFrameView = GetFrameView())
        {
            pFrameView->SetEditModeOfPageKind(EM_MASTERPAGE, eKind);
            pFrameView->GetSettings().bLayerMode = bLayerMode;
        }
        if (auto xHelper = framework::FrameworkHelper::Instance(GetViewShellBase()))
            xHelper->RequestView(viewOfPageKind(eKind), framework::FrameworkHelper::CenterPaneUrl);
    }
    else
    {
        // The title master shows with a title slide, the slide master with another one.
        if (eCommand == TITLE_MASTER_PAGE || eCommand == SLIDE_MASTER_PAGE)
            if (const QdPage* pSlide = firstSlideByLayout(*pDoc, eCommand == TITLE_MASTER_PAGE))
                SwitchPage(sal_uInt16((pSlide->GetPageNum() - 1) / 2));
        pView->SetActiveLayer(QdResId(STR_LAYER_BCKGRNDOBJ).toString());
        ChangeEditMode(EM_MASTERPAGE, bLayerMode);
        leaveBezierMode(*this);
    }
    Broadcast(ViewShellHint(ViewShellHint::HINT_CHANGE_EDIT_MODE_END));
    InvalidateContentWindow();
    if (QfxViewFrame* pFrame = GetViewFrame())
        pFrame->GetBindings().InvalidateAll(false);
    rReq.Done();
}

void DrawViewShell::GetMasterViewState(QfxItemSet& rSet) const
{
    const QdDrawDocument* pDoc = GetDoc();
    if (!pDoc)
        return;
    const bool bMaster = GetEditMode() == EM_MASTERPAGE;
    const PageKind eKind = GetPageKind();
    auto put = [&rSet](sal_uInt16 nSlot, bool bValue)
    {
        // A command the page kind disabled (a handout has no page mode) stays disabled.
        const auto eState = rSet.GetItemState(nSlot);
        if (eState != QFX_ITEM_UNKNOWN && eState != QFX_ITEM_DISABLED)
            rSet.Put(QfxBoolItem(nSlot, bValue));
    };
    put(PAGE_MODE, !bMaster);
    put(MASTER_PAGE, bMaster);
    put(SLIDE_MASTER_PAGE, bMaster && eKind == PK_STANDARD);
    put(NOTES_MASTER_PAGE, bMaster && eKind == PK_NOTES);
    put(HANDOUT_MASTER_PAGE, bMaster && eKind == PK_HANDOUT);
    put(SHOW_RULER, HasRuler());
    if (!bMaster)
        for (const sal_uInt16 nSlot : {SID_INSERT_MASTER_PAGE, SID_DELETE_MASTER_PAGE,
                                       SID_RENAME_MASTER_PAGE, sal_uInt16(CLOSE_MASTER_VIEW)})
            rSet.DisableItem(nSlot);
    auto disableTitle = [&rSet]
    {
        if (rSet.GetItemState(TITLE_MASTER_PAGE) == QFX_ITEM_UNKNOWN)
            return;
        rSet.ClearItem(TITLE_MASTER_PAGE);
        rSet.DisableItem(TITLE_MASTER_PAGE);
    };
    // The slide master's check mark follows the title master's, so both ask for its rule.
    // A page goes only in the page mode of slides, never the last one, nor from a layer mode
    // other than the drawing's.
    const bool bNoDelete = !mpTabControl || mpTabControl->GetPageCount() == 1 || bMaster ||
                           eKind != PK_STANDARD ||
                           (GetShellType() != ST_DRAW && IsLayerModeActive());
    for (const sal_uInt16 nSlot : {SID_DELETE_PAGE, SID_DELETE_MASTER_PAGE, SID_DRAW_DELETE_PAGE})
        if (bNoDelete && rSet.GetItemState(nSlot) != QFX_ITEM_UNKNOWN)
            rSet.DisableItem(nSlot);
    if (rSet.GetItemState(TITLE_MASTER_PAGE) == QFX_ITEM_UNKNOWN &&
        rSet.GetItemState(SLIDE_MASTER_PAGE) == QFX_ITEM_UNKNOWN)
        return;
    const QdPage* pTitleSlide = eKind == PK_STANDARD ? firstSlideByLayout(*pDoc, true) : nullptr;
    if (!pTitleSlide)
    {
        disableTitle();
        return;
    }
    if (!bMaster)
    {
        put(TITLE_MASTER_PAGE, false);
        return;
    }
    // In the slide masters the title master is checked while the title slide's master shows.
    const View* pView = GetView();
    const QdrPageView* pPageView = pView ? pView->GetQdrPageView() : nullptr;
    if (!pPageView)
    {
        disableTitle();
        return;
    }
    const bool bShown = pTitleSlide->TRG_HasMasterPage() &&
                        &pTitleSlide->TRG_GetMasterPage() == pPageView->GetPage();
    put(TITLE_MASTER_PAGE, bShown);
    if (bShown)
        put(SLIDE_MASTER_PAGE, false);
}
} // namespace qd
