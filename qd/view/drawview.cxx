// The draw view and the client view: painting pages and previews, page order hints, mark changes,
// and the placeholder a removed filled one leaves.

#include <view/drawview.hxx>

#include <docmodel/stlsheetundo.hxx>
#include <docshell/drawdocshell.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/stlpool.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <viewshell/viewshell.hxx>
#include <modulebase/qdresid.hxx>
#include <viewshell/showcalls.hxx>
#include <viewshell/window.hxx>

#include <guikit/msgbox.hxx>
#include <itemstore/hint.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/dialmgr.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdotext.hxx>
#include <uitools/style.hxx>

#include <algorithm>

namespace qd
{
namespace
{
// Adds the rules of presentation documents to the general view. Hints and changes of marks, model
// or page are passed to the view shell when it offers DrawShellAccess, and to the base class as
// well. On a master page, attributes set on placeholders go into their style sheets instead of the
// objects, so the pages using those sheets follow; other objects take the base class's way.
// Deleting a filled placeholder leaves an empty one behind, and painting steps back while a show
// does it.
constexpr sal_uInt16 STR_UNDO_CHANGE_PRES_OBJECT = 20349;
constexpr sal_uInt16 STR_PSEUDOSHEET_OUTLINE = 20831;

/** The sheet's items with the set put over them, without don't-care items. */
QfxItemSet preparedOver(const QfxStyleSheetBase& rSheet, const QfxItemSet& rSet)
{
    // Works on a copy, so the sheet itself stays unchanged until putIntoStyleSheet runs. The cast
    // is needed only because GetItemSet is not const.
    QfxItemSet aPrepared(const_cast<QfxStyleSheetBase&>(rSheet).GetItemSet());
    aPrepared.Put(rSet);
    aPrepared.ClearInvalidItems();
    return aPrepared;
}

bool setsItem(const QfxItemSet& rSet, sal_uInt16 nWhich)
{
    return rSet.GetItemState(nWhich, false) == QFX_ITEM_SET;
}
} // namespace

DrawView::DrawView(DrawDocShell& rDocShell, OutputDevice* pOutDev, ViewShell* pViewShell)
    : View(*rDocShell.GetDoc(), pOutDev, pViewShell), mrDocShell(rDocShell)
{
    SetCurrentObj(OBJ_RECT);
}

DrawView::~DrawView() = default;

void DrawView::SuspendPageOrderHints(bool bBlock)
{
    // A counter, so suspensions can nest: after two calls with true and one with false the hints
    // are still held back. A surplus call with false does not take it below zero.
    if (bBlock)
        ++mnPOCHSmph;
    else if (mnPOCHSmph > 0)
        --mnPOCHSmph;
}

void DrawView::MakeVisible(const Rectangle& rRect, ::Window& rWin)
{
    if (rRect.IsEmpty())
        return;
    if (dynamic_cast<DrawShellAccess*>(GetViewShell()))
        GetViewShell()->MakeVisible(rRect, rWin);
}

const QdrObject* DrawView::GetMaxToBtmObj(const QdrObject* pObj) const
{
    const auto* pPage = pObj ? dynamic_cast<const QdPage*>(pObj->GetPage()) : nullptr;
    // Only a master page sets a lower limit: its background object, behind which nothing may be
    // sent. Elsewhere null means no limit.
    if (!pPage || !pPage->IsMasterPage())
        return nullptr;
    return pPage->GetPresObj(PRESOBJ_BACKGROUND);
}

void DrawView::Notify(QfxBroadcaster& rBC, const QfxHint& rHint)
{
    auto* pShell = dynamic_cast<DrawShellAccess*>(GetViewShell());
    const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
    if (pShell && pHint)
    {
        switch (pHint->GetKind())
        {
        case HINT_PAGEORDERCHG:
            // A hint that arrives while suspended is dropped, not kept. Lifting the suspension
            // does not rebuild the tabs by itself.
            if (mnPOCHSmph == 0)
                pShell->RebuildPageTabs();
            break;
        case HINT_LAYERCHG:
        case HINT_LAYERORDERCHG:
            pShell->RebuildLayerTabs();
            break;
        // Turns a page number into a slide index: slide page 3 gives (3 - 1) / 2 = 1, and its
        // notes page 4 gives 1 as well. Master pages and the page already shown cause no switch.
        case HINT_SWITCHTOPAGE:
            // Handout first, then each slide before its notes page.
            if (const auto* pPage = dynamic_cast<const QdPage*>(pHint->GetPage());
                pPage && !pPage->IsMasterPage() && pPage != GetViewShell()->GetActualPage())
                pShell->SwitchPage(sal_uInt16((pPage->GetPageNum() - 1) / 2));
            break;
        default:
            break;
        }
    }
    // The base class gets every hint, also those handled above.
    View::Notify(rBC, rHint);
}
void DrawView::MarkListHasChanged()
{
    // The base class goes first, so the shell already finds the new marks when it is told.
    View::MarkListHasChanged();
    if (auto* pShell = dynamic_cast<DrawShellAccess*>(GetViewShell()))
        pShell->OnMarkListChanged();
}

void DrawView::ModelHasChanged()
{
    View::ModelHasChanged();
    if (QdStyleSheetPool* pPool = GetDoc().GetQdStyleSheetPool())
        pPool->Broadcast(QfxStyleSheetPoolHint(QFX_STYLESHEETPOOL_CHANGED));
    if (auto* pShell = dynamic_cast<DrawShellAccess*>(GetViewShell()))
        pShell->OnModelChanged();
}

void DrawView::HideQdrPage()
{
    // The shell is told first, while the page is still shown.
    if (auto* pShell = dynamic_cast<DrawShellAccess*>(GetViewShell()))
        pShell->OnPageHidden();
    View::HideQdrPage();
}

void DrawView::CompleteRedraw(OutputDevice* pOut, const Rectangle& rArea)
{
    QdDrawDocument& rDoc = GetDoc();
    // Only presentation documents can be painted by a show. Without a given device the question is
    // asked for the view's first one, but the base class still receives the null.
    if (rDoc.GetDocumentType() == DOCUMENT_TYPE_IMPRESS &&
        showcalls::RedrawnByShow(rDoc, pOut ? pOut : GetFirstOutputDevice()))
        return;
    View::CompleteRedraw(pOut, rArea);
}

void DrawView::DeleteMarked()
{
    UndoManager* pUndo = mrDocShell.GetUndoManager();
    if (pUndo)
    {
        // The text describes the marked objects, so it has to be built before they are deleted.
        const rtl::OUString aComment =
            QvxResId(STR_EditDelete)
                .toString()
                .replaceFirst(rtl::OUString(u"%1"), GetDescriptionOfMarkedObjects());
        // The list joins the new placeholders and the deletion into one undo step. It is closed
        // under the same test at the end.
        pUndo->EnterListAction(aComment, aComment);
    }
    // A filled placeholder goes; an empty one of its kind takes its place.
    QdPage* pLastPage = nullptr;
    bool bAnyExamined = false;
    const QdrMarkList& rMarks = GetMarkedObjectList();
    // The loop only adds replacements; the marked objects stay in place until View::DeleteMarked,
    // so their kind, writing direction and rectangle can still be read.
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
    {
        QdrObject* pObj = rMarks.GetMark(i)->GetMarkedQdrObj();
        // An empty placeholder is deleted without a replacement, which is how a user gets rid of
        // one for good.
        if (pObj->IsEmptyPresObj() || !pObj->GetUserCall())
            continue;
        bAnyExamined = true;
        pLastPage = dynamic_cast<QdPage*>(pObj->GetPage());
        if (!pLastPage)
            continue;
        const PresObjKind eKind = pLastPage->GetPresObjKind(pObj);
        // An ordinary object is no placeholder of its page and simply goes.
        if (eKind == PRESOBJ_NONE)
            continue;
        const auto* pText = dynamic_cast<const QdrTextObj*>(pObj);
        pLastPage->InsertAutoLayoutShape(nullptr, eKind, pText && pText->IsVerticalWriting(), true,
                                         pObj->GetLogicRect());
    }
    View::DeleteMarked();
    // Sets the layout the page already has once more, after the old objects are gone. The page is
    // that of the last object examined; if that object had no such page, nothing is set.
    if (bAnyExamined && pLastPage)
        pLastPage->SetAutoLayout(pLastPage->GetAutoLayout(), false, false);
    if (pUndo)
        pUndo->LeaveListAction();
}

ViewShell* DrawView::masterModeShell() const
{
    // Null stands for every other case: no shell, one without DrawShellAccess, or a different edit
    // mode. Callers test the result alone to learn whether master page rules apply.
    const auto* pShell = dynamic_cast<const DrawShellAccess*>(GetViewShell());
    return pShell && pShell->GetEditMode() == EM_MASTERPAGE ? GetViewShell() : nullptr;
}

bool DrawView::SetStyleSheet(QfxStyleSheet* pSheet, bool bDontRemoveHardAttr)
{
    // On a master page the look of a placeholder comes from its own sheet, so assigning another is
    // refused with a message and false is returned.
    if (ViewShell* pShell = masterModeShell(); pShell && IsPresObjSelected(false, true))
    {
        InfoBox(pShell->GetActiveWindow(), QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
        return false;
    }
    return View::SetStyleSheet(pSheet, bDontRemoveHardAttr);
}

void DrawView::putIntoStyleSheet(QfxStyleSheet& rSheet, const QfxItemSet& rPrepared,
                                 bool bInvalidAsDefault)
{
    // The undo action has to be made before the Put, while the sheet still holds its old items.
    // The broadcast comes last, so listeners read the new ones.
    if (UndoManager* pUndo = mrDocShell.GetUndoManager())
        pUndo->AddUndoAction(new StyleSheetUndoAction(&GetDoc(), &rSheet, &rPrepared));
    rSheet.GetItemSet().Put(rPrepared, bInvalidAsDefault);
    rSheet.Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
}

bool DrawView::SetAttributes(const QfxItemSet& rSet, bool bReplaceAll)
{
    // Text editing is handled entirely by its own method. For marked objects, View::SetAttributes
    // runs only when none of them was handled through a style sheet.
    if (ViewShell* pShell = masterModeShell(); pShell && pShell->GetCurrentPage())
        return IsTextEdit() ? setMasterTextEditAttributes(*pShell, rSet, bReplaceAll)
                            : setMasterObjectAttributes(*pShell, rSet) ||
                                  View::SetAttributes(rSet, bReplaceAll);
    return View::SetAttributes(rSet, bReplaceAll);
}

bool DrawView::setMasterTextEditAttributes(ViewShell& rShell, const QfxItemSet& rSet,
                                           bool bReplaceAll)
{
    QdPage& rPage = *rShell.GetCurrentPage();
    QdrObject* pEdited = GetTextEditObject();
    if (pEdited->GetObjInventor() != QdrInventor)
        return false;
    // The page is asked for the kind only if the edited object belongs to it; any other object
    // counts as no placeholder.
    const PresObjKind eKind =
        pEdited->GetPage() == &rPage ? rPage.GetPresObjKind(pEdited) : PRESOBJ_NONE;
    // Title and notes have a single sheet, so the whole set goes there, whichever part of the text
    // is selected.
    if (eKind == PRESOBJ_TITLE || eKind == PRESOBJ_NOTES)
    {
        if (auto* pSheet = rPage.GetStyleSheetForPresObj(eKind))
            putIntoStyleSheet(*pSheet, preparedOver(*pSheet, rSet), true);
        return true;
    }
    if (pEdited->GetObjIdentifier() != OBJ_OUTLINETEXT)
        return View::SetAttributes(rSet, bReplaceAll);

    QdStyleSheetPool* pPool = GetDoc().GetQdStyleSheetPool();
    OutlinerView* pOLV = GetTextEditOutlinerView();
    if (!pPool || !pOLV)
        return false;
    ::Outliner& rOutliner = *pOLV->GetOutliner();
    const std::vector<QfxStyleSheetBase*> aLevels =
        pPool->CollectOutlineSheets(QdLayoutMasterName(rPage.GetLayoutName()));
    // Levels count from 1 and the vector from 0. The loop below asks for levels up to 9, so the
    // vector must have nine entries. An entry that is null or of another type gives null.
    auto sheetOfLevel = [&](sal_Int32 nLevel)
    { return dynamic_cast<QfxStyleSheet*>(aLevels[size_t(nLevel - 1)]); };
    const bool bSetsBullets = setsItem(rSet, EE_PARA_NUMBULLET);
    // One paragraph's level: its sheet, and every deeper level's listeners told.
    auto putForParagraph = [&](sal_uInt16 nPara)
    {
        // Depths of 0 and below share the first level: -1 and 0 give level 1, depth 1 gives level
        // 2, depth 2 level 3.
        const sal_Int16 nDepth = rOutliner.GetDepth(nPara);
        const sal_Int32 nLevel = nDepth > 0 ? nDepth + 1 : 1;
        QfxStyleSheet* pSheet = sheetOfLevel(nLevel);
        if (!pSheet)
            return nDepth;
        // For a deeper level the bullets are taken out of the prepared set, so the sheet keeps
        // those it has.
        QfxItemSet aPrepared = preparedOver(*pSheet, rSet);
        if (nDepth > 0 && bSetsBullets)
            aPrepared.ClearItem(EE_PARA_NUMBULLET);
        putIntoStyleSheet(*pSheet, aPrepared, true);
        for (sal_Int32 nDeeper = nLevel + 1; nDeeper <= 9; ++nDeeper)
            if (QfxStyleSheet* pDeeper = sheetOfLevel(nDeeper))
                pDeeper->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
        return nDepth;
    };

    // The outliner does not reformat between the single changes. Its former mode is put back
    // afterwards, as it may have been off already.
    const bool bUpdate = rOutliner.GetUpdateMode();
    rOutliner.SetUpdateMode(false);
    const rtl::OUString aComment =
        QdResId(STR_UNDO_CHANGE_PRES_OBJECT)
            .toString()
            .replaceFirst(rtl::OUString(u"$"), QdResId(STR_PSEUDOSHEET_OUTLINE).toString());
    UndoManager* pUndo = mrDocShell.GetUndoManager();
    if (pUndo)
        pUndo->EnterListAction(aComment, rtl::OUString());
    // A selection dragged upwards has its end before its start, so the two paragraphs are put in
    // order first.
    const ESelection aSel = pOLV->GetSelection();
    const sal_uInt16 nFirst = std::min(aSel.nStartPara, aSel.nEndPara);
    const sal_uInt16 nLast = std::max(aSel.nStartPara, aSel.nEndPara);
    // The loop runs backwards, so afterwards this holds the depth of the first selected paragraph.
    sal_Int16 nDepth = 0;
    // Compares before it decrements, so the unsigned counter stops correctly at 0. With paragraphs
    // 2 to 4 it starts at 5 and handles 4, 3 and 2.
    for (sal_uInt16 nPara = nLast + 1; nPara-- > nFirst;)
        nDepth = putForParagraph(nPara);
    // Bullets switched on below the first level need the first level's bullets too.
    if (nDepth > 0 && bSetsBullets && nFirst != 0)
        putForParagraph(0);
    rOutliner.SetUpdateMode(bUpdate);
    if (pUndo)
        pUndo->LeaveListAction();
    return true;
}

bool DrawView::setMasterObjectAttributes(ViewShell& rShell, const QfxItemSet& rSet)
{
    QdPage& rPage = *rShell.GetCurrentPage();
    QdStyleSheetPool* pPool = GetDoc().GetQdStyleSheetPool();
    bool bDone = false;
    const QdrMarkList& rMarks = GetMarkedObjectList();
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
    {
        QdrObject* pObj = rMarks.GetMark(i)->GetMarkedQdrObj();
        // Objects of other pages or of another inventor are left alone and do not count as
        // handled.
        if (pObj->GetObjInventor() != QdrInventor || pObj->GetPage() != &rPage)
            continue;
        const PresObjKind eKind = rPage.GetPresObjKind(pObj);
        if (eKind == PRESOBJ_TITLE || eKind == PRESOBJ_BACKGROUND || eKind == PRESOBJ_NOTES)
        {
            if (auto* pSheet = rPage.GetStyleSheetForPresObj(eKind))
                putIntoStyleSheet(*pSheet, preparedOver(*pSheet, rSet), false);
            // Counts as handled even if no sheet was found, so such an object alone does not lead
            // to View::SetAttributes.
            bDone = true;
            continue;
        }
        if (pObj->GetObjIdentifier() != OBJ_OUTLINETEXT || !pPool)
            continue;
        // The first level takes the set; the deeper levels lose what it sets and inherit it.
        const std::vector<QfxStyleSheetBase*> aLevels =
            pPool->CollectOutlineSheets(QdLayoutMasterName(rPage.GetLayoutName()));
        // Runs from the deepest level up to the first. The test against 1 ends the loop before the
        // unsigned index could wrap, and an empty vector skips it.
        for (size_t nLevel = aLevels.size(); nLevel >= 1; --nLevel)
        {
            auto* pSheet = dynamic_cast<QfxStyleSheet*>(aLevels[nLevel - 1]);
            if (!pSheet)
                continue;
            QfxItemSet aPrepared(pSheet->GetItemSet());
            if (nLevel == 1)
                aPrepared.Put(rSet);
            else
                aPrepared.Differentiate(rSet);
            aPrepared.ClearInvalidItems();
            if (UndoManager* pUndo = mrDocShell.GetUndoManager())
                pUndo->AddUndoAction(new StyleSheetUndoAction(&GetDoc(), pSheet, &aPrepared));
            // Set replaces the sheet's whole content. Put would leave the items that Differentiate
            // took out of a deeper level, and these would go on hiding the first level's values.
            pSheet->GetItemSet().Set(aPrepared, false);
            pSheet->Broadcast(QfxSimpleHint(QFX_HINT_DATACHANGED));
        }
        // The object's own values for the same items are removed too, because they would cover
        // what the sheets now say.
        QfxItemIter aIter(rSet);
        for (const QfxPoolItem* pItem = aIter.FirstItem(); pItem; pItem = aIter.NextItem())
            pObj->ClearMergedItem(pItem->Which());
        bDone = true;
    }
    return bDone;
}

ClientView::ClientView(DrawDocShell& rDocShell, OutputDevice* pOutDev, ViewShell* pViewShell)
    : DrawView(rDocShell, pOutDev, pViewShell)
{
}

ClientView::~ClientView() = default;

void ClientView::InvalidateOneWin(::Window& rWin, const Rectangle& rRect)
{
    // Paints at once instead of marking the area for a later paint. The call goes through
    // DrawView::CompleteRedraw, so a running show is respected here as well.
    CompleteRedraw(&rWin, rRect);
}

void ClientView::InvalidateOneWin(::Window& rWin)
{
    // No area is given, so an empty rectangle is passed on.
    CompleteRedraw(&rWin, Rectangle());
}
} // namespace qd
