// The drawing view: shown page, marking, handles, actions, attributes and text edit.
#include <shapekit/svdview.hxx>
#include "svdpaintfill.hxx"
#include "svdpointdrag.hxx"
#include "textlayout.hxx"
#include <shapekit/svdomedia.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svddrgmt.hxx>
#include <shapekit/svdpaint.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/mtfraster.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>

#include <shapekit/dialmgr.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdopath.hxx>

#include <shapekit/svdglue.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdobj.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/tablecontroller.hxx>

#include <itemstore/itemset.hxx>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// The text edit's selection highlight, laid over the text.
constexpr Color TEXTEDIT_SELECTION_COLOUR(0x33, 0x8C, 0xF0);
constexpr sal_uInt16 TEXTEDIT_SELECTION_TRANSPARENCE = 60;

// The first of the pair of texts (alone, several) that names the object's kind.
sal_uInt16 kindNameResId(const QdrObject& rObj)
{
    if (rObj.GetObjInventor() != QdrInventor)
        return STR_ObjNameSingulNONE;
    switch (rObj.GetObjIdentifier())
    {
    case OBJ_GRUP:
        return STR_ObjNameSingulGRUP;
    case OBJ_LINE:
        return STR_ObjNameSingulLINE;
    case OBJ_RECT:
        return STR_ObjNameSingulRECT;
    case OBJ_CIRC:
    case OBJ_SECT:
    case OBJ_CARC:
    case OBJ_CCUT:
        return STR_ObjNameSingulCIRC;
    case OBJ_POLY:
    case OBJ_PLIN:
    case OBJ_PATHLINE:
    case OBJ_PATHFILL:
    case OBJ_FREELINE:
    case OBJ_FREEFILL:
    case OBJ_SPLNLINE:
    case OBJ_SPLNFILL:
    case OBJ_PATHPOLY:
    case OBJ_PATHPLIN:
        return STR_ObjNameSingulPOLY;
    case OBJ_TEXT:
    case OBJ_TEXTEXT:
    case OBJ_CAPTION:
        return STR_ObjNameSingulTEXT;
    case OBJ_GRAF:
        return STR_ObjNameSingulGRAF;
    case OBJ_OLE2:
    case OBJ_FRAME:
        return STR_ObjNameSingulOLE2;
    case OBJ_EDGE:
        return STR_ObjNameSingulEDGE;
    case OBJ_MEASURE:
        return STR_ObjNameSingulMEASURE;
    case OBJ_CUSTOMSHAPE:
        return STR_ObjNameSingulCUSTOMSHAPE;
    case OBJ_TABLE:
        return STR_ObjNameSingulTABLE;
    case OBJ_TITLETEXT:
        return STR_ObjNameSingulTITLETEXT;
    case OBJ_OUTLINETEXT:
        return STR_ObjNameSingulOUTLINETEXT;
    default:
        return STR_ObjNameSingulNONE;
    }
}

// Compares addresses only: the page may have been deleted.
bool holdsPage(const QdrModel& rModel, const QdrPage* pPage)
{
    // Looks through the ordinary pages and then the master pages, as either may be the shown one.
    // pPage must not be dereferenced here, not even for a quick check of its model.
    for (sal_uInt16 i = 0; i < rModel.GetPageCount(); ++i)
        if (rModel.GetPage(i) == pPage)
            return true;
    for (sal_uInt16 i = 0; i < rModel.GetMasterPageCount(); ++i)
        if (rModel.GetMasterPage(i) == pPage)
            return true;
    return false;
}
} // namespace

// Both the model and the device may be null; other methods test for them before use. The timers
// are only set up here. They start later, the caret's with a text edit and the other one with the
// first hint that reports a change.
QdrView::QdrView(QdrModel* pModel, OutputDevice* pOut) : mpModel(pModel), mpOut(pOut)
{
    if (mpModel)
        StartListening(*mpModel);
    maCaretTimer.SetTimeout(TEXTEDIT_CARET_BLINK_MS);
    maCaretTimer.SetTimeoutHdl(LINK(this, QdrView, CaretBlinkHdl));
    // With a timeout of 0 the handler runs once control is back in the event loop, after the code
    // that sent the hints has finished.
    maModelChangedTimer.SetTimeout(0);
    maModelChangedTimer.SetTimeoutHdl(LINK(this, QdrView, ModelChangedHdl));
}

QdrView::~QdrView()
{
    // Both timers call back into this object, so they are stopped before its members go, and
    // listening ends so that no hint reaches a half-destroyed view.
    maCaretTimer.Stop();
    maModelChangedTimer.Stop();
    EndListeningAll();
}

// Returns null and leaves the current page showing if pPage is null or belongs to another model.
// Otherwise the old page is hidden first, even if it is the same page, so marks, a running action
// and an open text edit are dropped. The view owns the returned page view; the pointer is good
// until the next ShowQdrPage or HideQdrPage.
QdrPageView* QdrView::ShowQdrPage(QdrPage* pPage)
{
    if (!pPage || pPage->GetModel() != mpModel)
        return nullptr;
    HideQdrPage();
    mpPageView = std::make_unique<QdrPageView>(*pPage);
    mpPageView->SetApplicationDocumentColor(maDocumentColor);
    // Has to come after mpPageView is set, because it walks that page and would otherwise leave
    // the map empty.
    rememberShownBounds();
    invalidateAll();
    return mpPageView.get();
}

// The colour is kept as well as passed on, so that a page shown later gets it from ShowQdrPage.
void QdrView::SetApplicationDocumentColor(const Color& rColor)
{
    maDocumentColor = rColor;
    if (mpPageView)
        mpPageView->SetApplicationDocumentColor(rColor);
}

void QdrView::HideQdrPage()
{
    // The page goes with its edit: a text edit on it is left without writing back.
    BrkAction();
    if (IsTextEdit())
        endTextEditCleanup();
    // Each mark holds a pointer to the page view, so the marks go before the page view is
    // destroyed below.
    UnmarkAllObj();
    if (mpPageView)
        invalidateAll();
    mpPageView.reset();
    maShownBounds.clear();
}

// Marks pObj, or takes its mark away if bUnmark is set. Requests that do not fit the shown page
// are ignored silently: a null pointer, another page view, an object of another page, or one
// outside the list being worked in, such as the group that was entered.
void QdrView::MarkObj(QdrObject* pObj, QdrPageView* pPV, bool bUnmark)
{
    // The order matters: pPV is compared with the shown page view before it is dereferenced, so a
    // stale pointer from an earlier page is turned away by its address alone.
    if (!pObj || !pPV || pPV != mpPageView.get() || pObj->GetPage() != pPV->GetPage() ||
        !pPV->IsObjInCurrentList(*pObj))
        return;
    auto& rMarks = maMarkList.maMarks;
    auto it = std::find_if(rMarks.begin(), rMarks.end(),
                           [pObj](const QdrMark& r) { return r.GetMarkedQdrObj() == pObj; });
    // True if the call alters the list: unmarking an object that is there, or marking one that is
    // not. Marking a marked object gives false == true, so no change is told and no second entry
    // is made.
    const bool bChanged = bUnmark == (it != rMarks.end());
    if (bUnmark)
    {
        if (it != rMarks.end())
            rMarks.erase(it);
        // Glue and point marks are keyed by the object's address. They go with the object's mark,
        // or they would name an object that is no longer marked.
        std::erase_if(maGlueMarks, [pObj](const auto& r) { return r.first == pObj; });
        std::erase_if(maPointMarks, [pObj](const auto& r) { return r.first == pObj; });
    }
    else if (it == rMarks.end())
        rMarks.emplace_back(pObj, pPV);
    // The handles are brought up to date even if the list stayed the same; listeners hear of it
    // only after a real change.
    AdjustMarkHdl();
    if (bChanged)
        MarkListHasChanged();
}

// In a text edit this selects the whole text instead of objects, from the first position to the
// highest paragraph and index numbers, so no lengths need to be looked up.
void QdrView::MarkAll()
{
    if (OutlinerView* pOLV = GetTextEditOutlinerView())
    {
        // Ending the edit to mark objects would lose what the command works on.
        pOLV->SetSelection(ESelection(0, 0, 0xFFFF, 0xFFFF));
        return;
    }
    MarkAllObj();
}

// A null pPV stands for the shown page view; any other page view than the shown one is ignored.
// Unlike MarkObj, this checks the layer of each object and leaves out those on layers that cannot
// be edited.
void QdrView::MarkAllObj(QdrPageView* pPV)
{
    if (!pPV)
        pPV = mpPageView.get();
    if (!pPV)
        return;
    if (pPV != mpPageView.get())
        return;
    // Told once for all the objects.
    const QdrObjList* pList = pPV->GetObjList();
    auto& rMarks = maMarkList.maMarks;
    bool bChanged = false;
    for (sal_uInt32 i = 0; i < pList->GetObjCount(); ++i)
    {
        QdrObject* pObj = pList->GetObj(i);
        // Objects already marked are skipped, which keeps each object in the list once and leaves
        // the order of earlier marks alone.
        if (!IsObjOnEditableLayer(*pObj) ||
            std::any_of(rMarks.begin(), rMarks.end(),
                        [pObj](const QdrMark& r) { return r.GetMarkedQdrObj() == pObj; }))
            continue;
        rMarks.emplace_back(pObj, pPV);
        bChanged = true;
    }
    AdjustMarkHdl();
    if (bChanged)
        MarkListHasChanged();
}

void QdrView::UnmarkAllObj()
{
    // Has to be read before the lists are cleared, as it decides whether a change is told
    // afterwards.
    const bool bHadMarks = AreObjectsMarked();
    maMarkList.maMarks.clear();
    maGlueMarks.clear();
    maPointMarks.clear();
    AdjustMarkHdl();
    if (bHadMarks)
        MarkListHasChanged();
}

// The first match wins. Point editing comes before the object kinds, so a marked picture does not
// hide it. One picture and one media object marked together satisfy neither test and, not being a
// single table, end as the standard context.
QdrViewContext QdrView::GetContext() const
{
    const sal_uInt32 nCount = maMarkList.GetMarkCount();
    if (nCount == 0)
        return QDRCONTEXT_STANDARD;
    if (isPointEditing())
        return QDRCONTEXT_POINTEDIT;
    // Only pictures, or only media objects, have a context of their own.
    const auto allMarkedAre = [this, nCount](auto* pKind)
    {
        // The pointer passed in is null and serves only to carry the type; it is never
        // dereferenced.
        for (sal_uInt32 i = 0; i < nCount; ++i)
            if (!dynamic_cast<decltype(pKind)>(maMarkList.GetMark(i)->GetMarkedQdrObj()))
                return false;
        return true;
    };
    if (allMarkedAre(static_cast<const QdrGrafObj*>(nullptr)))
        return QDRCONTEXT_GRAPHIC;
    if (allMarkedAre(static_cast<const QdrMediaObj*>(nullptr)))
        return QDRCONTEXT_MEDIA;
    // This call may create or drop the table controller, so asking for the context also brings the
    // controller in line with the marks.
    if (getSelectionController())
        return QDRCONTEXT_TABLE;
    return QDRCONTEXT_STANDARD;
}

// Creates the controller on demand. It exists while exactly one object is marked, that object is a
// table, and any open text edit is in that same table. If one of these fails, the controller is
// dropped, and its cell selection with it. Marking a different table replaces the controller. The
// result may be null, and a pointer kept from an earlier call may have become invalid, unlike a
// shared pointer to the controller.
qdr::table::TableController* QdrView::getSelectionController() const
{
    // while a cell's text is edited the table keeps its controller
    QdrObject* pMarked =
        maMarkList.GetMarkCount() == 1 ? maMarkList.GetMark(0)->GetMarkedQdrObj() : nullptr;
    auto* pTable = pMarked && (!IsTextEdit() || mpTextEditObj == pMarked)
                       ? dynamic_cast<qdr::table::QdrTableObj*>(pMarked)
                       : nullptr;
    if (!pTable)
        mpTableController.reset();
    else if (!mpTableController || mpTableController->GetTable() != pTable)
        mpTableController =
            std::make_shared<qdr::table::TableController>(const_cast<QdrView&>(*this), *pTable);
    return mpTableController.get();
}

// Unites the snap rectangles of the marked objects, which do not include what wide lines or
// shadows paint beyond them; PaintBoundOf serves for that. The result is empty if nothing is
// marked.
Rectangle QdrView::GetMarkedObjRect() const
{
    Rectangle aRect;
    for (const QdrMark& rMark : maMarkList.maMarks)
    {
        const Rectangle& rObj = rMark.GetMarkedQdrObj()->GetSnapRect();
        // The first rectangle is taken as it is, so that the empty start value does not enter the
        // union.
        if (aRect.IsEmpty())
            aRect = rObj;
        else
            aRect.Union(rObj);
    }
    return aRect;
}

namespace
{
bool isTextAttribute(sal_uInt16 nWhich)
{
    return nWhich >= EE_PARA_START && nWhich <= EE_CHAR_END;
}
} // namespace

// Returns false and leaves rTargetSet as it was if there is neither an open text nor a mark. An
// open text goes before the marks. For several marked objects, values that differ between them
// come out as ambiguous, for instance the line colour of one red and one blue line.
bool QdrView::GetAttributes(QfxItemSet& rTargetSet, bool bOnlyHardAttr) const
{
    if (mpTextEditObj && mpTextEditView)
    {
        // The open text's object, and the text attributes of its selection over them.
        QfxItemSet aObjSet(*rTargetSet.GetPool(), rTargetSet.GetRanges());
        aObjSet.Set(mpTextEditObj->GetMergedItemSet(), !bOnlyHardAttr);
        rTargetSet.Put(aObjSet, false);
        const QfxItemSet aText = GetTextEditOutliner()->GetAttribs(mpTextEditView->GetSelection(),
                                                                   bOnlyHardAttr ? 1 : 0);
        // Only attributes the caller asked for are looked at. One that is set throughout the
        // selection replaces the object's value, one that varies within it is made ambiguous, and
        // for other states the object's value stays.
        for (sal_uInt16 nWhich = EE_PARA_START; nWhich <= EE_CHAR_END; ++nWhich)
        {
            if (!rTargetSet.IsInRanges(nWhich))
                continue;
            const QfxItemState eState = aText.GetItemState(nWhich, false);
            if (eState == QFX_ITEM_SET)
                rTargetSet.Put(aText.Get(nWhich));
            else if (eState == QFX_ITEM_DONTCARE)
                rTargetSet.InvalidateItem(nWhich);
        }
        return true;
    }
    if (!AreObjectsMarked())
        return false;
    bool bFirst = true;
    for (const QdrMark& rMark : maMarkList.maMarks)
    {
        QfxItemSet aObjSet(*rTargetSet.GetPool(), rTargetSet.GetRanges());
        aObjSet.Set(rMark.GetMarkedQdrObj()->GetMergedItemSet(), !bOnlyHardAttr);
        // The first object's values form the base, and the later ones are merged against it.
        if (bFirst)
            rTargetSet.Put(aObjSet, false);
        else
            rTargetSet.MergeValues(aObjSet);
        bFirst = false;
    }
    return true;
}

// Works on the open text if there is one, otherwise on the marked objects. Returns false if there
// is neither, and nothing is changed or recorded then.
bool QdrView::SetAttributes(const QfxItemSet& rSet, bool bReplaceAll)
{
    if (mpTextEditObj && mpTextEditView)
        return setTextEditAttributes(rSet, bReplaceAll);
    if (!AreObjectsMarked())
        return false;
    const bool bUndo = mpModel && mpModel->IsUndoEnabled();
    // The bracket makes one undo step of the whole change, however many objects are marked.
    if (bUndo)
        mpModel->BegUndo();
    for (const QdrMark& rMark : maMarkList.maMarks)
    {
        QdrObject* pObj = rMark.GetMarkedQdrObj();
        // The undo action records the object's present attributes, so it has to be made before the
        // new ones are set.
        if (bUndo)
            mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoAttrObject(*pObj));
        pObj->SetMergedItemSetAndBroadcast(rSet, bReplaceAll);
    }
    if (bUndo)
        mpModel->EndUndo();
    return true;
}

// Needs an open text edit with its view; SetAttributes checks this before the call. The set is
// split by attribute number: with a character weight and a fill colour in rSet, the weight goes to
// the selected text and the fill colour to the object that holds the text.
bool QdrView::setTextEditAttributes(const QfxItemSet& rSet, bool bReplaceAll)
{
    // Text attributes go to the selection of the open text (the text edit's undo step takes
    // them back); the others to its object.
    Outliner* pOutliner = GetTextEditOutliner();
    QfxItemSet aText(pOutliner->GetEmptyItemSet());
    QfxItemSet aObj(*rSet.GetPool(), rSet.GetRanges());
    QfxItemIter aIter(rSet);
    for (const QfxPoolItem* pItem = aIter.FirstItem(); pItem; pItem = aIter.NextItem())
    {
        if (isTextAttribute(pItem->Which()))
            aText.Put(*pItem);
        else
            aObj.Put(*pItem);
    }
    if (aText.Count() != 0)
    {
        pOutliner->QuickSetAttribs(aText, mpTextEditView->GetSelection());
        // The quick setting repaints nothing: the open text shows its new look at once.
        mpTextEditView->GetEditView().Invalidate();
    }
    // With bReplaceAll an empty object set still matters, because replacing by it affects the
    // attributes the object has now. Without it there is nothing left to do, and no undo action is
    // made.
    if (aObj.Count() == 0 && !bReplaceAll)
        return true;
    const bool bUndo = mpModel && mpModel->IsUndoEnabled();
    // A single action for a single object, so no BegUndo and EndUndo are put around it.
    if (bUndo)
        mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoAttrObject(*mpTextEditObj));
    mpTextEditObj->SetMergedItemSetAndBroadcast(aObj, bReplaceAll);
    return true;
}

// Gives the sheet that the marked objects share. Null has three meanings here: nothing is marked,
// the sheets differ, or the objects agree in having none. With an open text edit the edited object
// alone decides.
QfxStyleSheet* QdrView::GetStyleSheet() const
{
    if (mpTextEditObj)
        return mpTextEditObj->GetStyleSheet();
    QfxStyleSheet* pSheet = nullptr;
    for (const QdrMark& rMark : maMarkList.maMarks)
    {
        QfxStyleSheet* pThis = rMark.GetMarkedQdrObj()->GetStyleSheet();
        // The first mark has nothing to be compared with, so it is recognised by its address and
        // just sets pSheet.
        if (&rMark != &maMarkList.maMarks.front() && pThis != pSheet)
            return nullptr;
        pSheet = pThis;
    }
    return pSheet;
}

// Goes by the marks alone: unlike SetAttributes it does not turn to the object of an open text
// edit. Each object's undo action is again made before its sheet changes, and one bracket holds
// them together.
bool QdrView::SetStyleSheet(QfxStyleSheet* pSheet, bool bDontRemoveHardAttr)
{
    if (!AreObjectsMarked())
        return false;
    const bool bUndo = mpModel && mpModel->IsUndoEnabled();
    if (bUndo)
        mpModel->BegUndo();
    for (const QdrMark& rMark : maMarkList.maMarks)
    {
        QdrObject* pObj = rMark.GetMarkedQdrObj();
        if (bUndo)
            mpModel->AddUndo(mpModel->GetQdrUndoFactory().CreateUndoAttrObject(*pObj, true));
        pObj->SetStyleSheet(pSheet, bDontRemoveHardAttr);
    }
    if (bUndo)
        mpModel->EndUndo();
    return true;
}

// Opens an undo bracket in the model, to be closed by one EndUndo. Without a model both calls do
// nothing.
void QdrView::BegUndo(const rtl::OUString& rComment)
{
    if (mpModel)
        mpModel->BegUndo(rComment);
}

void QdrView::EndUndo()
{
    if (mpModel)
        mpModel->EndUndo();
}

// Copies the marked objects to the single page of a new model. Returns null if there is no model
// or no mark. The view keeps no pointer to the result, so the caller has to take charge of it.
QdrModel* QdrView::GetAllMarkedModel() const
{
    if (!mpModel || !AreObjectsMarked())
        return nullptr;
    QdrModel* pNew = mpModel->AllocModel();
    QdrPage* pPage = pNew->AllocPage(false);
    // The copies keep their positions, so the new page gets the size of the shown one for them to
    // lie on it as before.
    if (mpPageView)
        pPage->SetSize(mpPageView->GetPage()->GetSize());
    pNew->InsertPage(pPage);
    // The copies keep the objects' order on their page, whatever order they were marked in.
    std::vector<const QdrObject*> aMarked;
    for (const QdrMark& rMark : maMarkList.maMarks)
        aMarked.push_back(rMark.GetMarkedQdrObj());
    // Objects marked in the order 7, 2, 5 are inserted as 2, 5, 7, so the topmost one stays on
    // top. Sorting a separate vector leaves the view's own list in the order of marking.
    std::stable_sort(aMarked.begin(), aMarked.end(),
                     [](const QdrObject* a, const QdrObject* b)
                     { return a->GetOrdNum() < b->GetOrdNum(); });
    for (const QdrObject* pObj : aMarked)
        if (QdrObject* pCopy = pObj->Clone())
            pPage->InsertObject(pCopy);
    return pNew;
}

// Drops what the view holds on to for an object that has left the page: its mark, its glue and
// point marks, and a text edit in it. The pointer is only compared here. Notify calls this at
// once, not through the timer, since the object may be deleted soon after the hint.
void QdrView::forgetObject(const QdrObject* pObj)
{
    const bool bWasMarked = std::erase_if(maMarkList.maMarks, [pObj](const QdrMark& r)
                                          { return r.GetMarkedQdrObj() == pObj; }) != 0;
    std::erase_if(maGlueMarks, [pObj](const auto& r) { return r.first == pObj; });
    std::erase_if(maPointMarks, [pObj](const auto& r) { return r.first == pObj; });
    if (pObj == mpTextEditObj)
        endTextEditCleanup();
    AdjustMarkHdl();
    if (bWasMarked)
        MarkListHasChanged();
}

// Three rectangles give the text after STR_ObjNameSingulRECT with %N replaced by 3; one rectangle
// gives STR_ObjNameSingulRECT itself. A rectangle with a line falls back to the neutral pair, here
// the text for several with the number 2. With no marks the result is empty.
rtl::OUString QdrView::GetDescriptionOfMarkedObjects() const
{
    const auto& rMarks = maMarkList.maMarks;
    if (rMarks.empty())
        return rtl::OUString();
    sal_uInt16 nResId = kindNameResId(*rMarks.front().GetMarkedQdrObj());
    for (const QdrMark& rMark : rMarks)
        if (kindNameResId(*rMark.GetMarkedQdrObj()) != nResId)
            nResId = STR_ObjNameSingulNONE;
    if (rMarks.size() == 1)
        return QvxResId(nResId).toString();
    return QvxResId(sal_uInt16(nResId + 1))
        .toString()
        .replaceFirst(rtl::OUString(u"%N"), rtl::OUString::number(sal_Int32(rMarks.size())));
}

IMPL_LINK_NOARG(QdrView, ModelChangedHdl)
{
    ModelHasChanged();
    return 0;
}

// Works in two passes over the hint's kind. The first one only schedules ModelHasChanged; the
// second does at once what cannot wait, such as dropping pointers to removed objects and pages and
// repainting. Hints of other classes are ignored.
void QdrView::Notify(QfxBroadcaster&, const QfxHint& rHint)
{
    const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
    if (!pHint)
        return;
    switch (pHint->GetKind())
    {
    case HINT_LAYERCHG:
    case HINT_LAYERORDERCHG:
    case HINT_PAGEORDERCHG:
    case HINT_OBJCHG:
    case HINT_OBJINSERTED:
    case HINT_OBJREMOVED:
        // A burst of changes (one edit of many objects) is told once.
        if (!maModelChangedTimer.IsActive())
            maModelChangedTimer.Start();
        break;
    default:
        break;
    }
    switch (pHint->GetKind())
    {
    case HINT_OBJREMOVED:
        if (const QdrObject* pObj = pHint->GetObject())
        {
            // The area comes from the map and not from the object, which is off the page by now;
            // the entry is keyed by address and must not outlive it.
            if (auto it = maShownBounds.find(pObj); it != maShownBounds.end())
            {
                invalidateArea(it->second);
                maShownBounds.erase(it);
            }
        }
        forgetObject(pHint->GetObject());
        // A group worked in that left the page (deleted, or its grouping undone) is left.
        if (mpPageView && mpPageView->LeaveRemovedGroups())
        {
            UnmarkAllObj();
            invalidateAll();
        }
        break;
    case HINT_OBJINSERTED:
    case HINT_OBJCHG:
        if (const QdrObject* pObj = pHint->GetObject())
            invalidateObject(*pObj);
        // A changed object may be a marked one, or affect one, so the handles are placed again.
        if (pHint->GetKind() == HINT_OBJCHG && AreObjectsMarked())
            AdjustMarkHdl();
        break;
    case HINT_MODELCLEARED:
        HideQdrPage();
        break;
    case HINT_PAGEORDERCHG:
        // A page that left the model (and may be gone) is no longer shown.
        if (mpPageView && !holdsPage(*mpModel, mpPageView->GetPage()))
            HideQdrPage();
        else
            invalidateAll();
        break;
    default:
        break;
    }
}

// Records the marked objects in hundredths of a millimetre. Without marks the metafile is empty
// with no size, which GetAllMarkedBitmap relies on.
GDIMetaFile QdrView::GetAllMarkedMetaFile(bool) const
{
    GDIMetaFile aMtf;
    if (!AreObjectsMarked())
        return aMtf;
    std::vector<const QdrObject*> aObjects;
    for (size_t i = 0; i < maMarkList.GetMarkCount(); ++i)
        if (const QdrObject* pObj = maMarkList.GetMark(i)->GetMarkedQdrObj())
            aObjects.push_back(pObj);
    // Marks come in the order they were made; the picture keeps the page's stacking.
    std::stable_sort(aObjects.begin(), aObjects.end(),
                     [](const QdrObject* a, const QdrObject* b)
                     { return a->GetOrdNum() < b->GetOrdNum(); });
    const Rectangle aBound = GetMarkedObjRect();
    VirtualDevice aOut;
    // The device is there to be recorded from; nothing needs to be painted into its pixels.
    aOut.EnableOutput(false);
    aOut.SetMapMode(MapMode(MAP_100TH_MM));
    aMtf.Record(&aOut);
    for (const QdrObject* pObj : aObjects)
        QdrPaintObject(aOut, *pObj, maPaintInfo);
    aMtf.Stop();
    // Shifts the picture so that the top left corner of the marked area becomes the origin.
    // Objects whose area starts at (1000, 2000) are moved by (-1000, -2000). It has to follow
    // Stop, when the recording is complete.
    aMtf.Move(-aBound.Left(), -aBound.Top());
    aMtf.SetPrefMapMode(MapMode(MAP_100TH_MM));
    aMtf.SetPrefSize(aBound.GetSize());
    return aMtf;
}

// Rasterises the metafile at the resolution of a screen-compatible device: an area 2540 units
// wide, one inch, becomes 96 pixels at 96 dpi. With an area of no width or height the bitmap is
// empty.
BitmapEx QdrView::GetAllMarkedBitmap(bool) const
{
    const GDIMetaFile aMtf = GetAllMarkedMetaFile();
    if (aMtf.GetPrefSize().Width() <= 0 || aMtf.GetPrefSize().Height() <= 0)
        return BitmapEx();
    VirtualDevice aScreen;
    const Size aPixels = aScreen.LogicToPixel(aMtf.GetPrefSize(), aMtf.GetPrefMapMode());
    return BitmapEx(RasterizeMetaFile(aMtf, aPixels));
}

// Paints from back to front: background, page and grid, then the objects, then the overlay of help
// lines, selection, caret and handles. A null pOut means the view's own device. The first and last
// layers are left out while the page is not set visible, so just the objects are painted.
void QdrView::CompleteRedraw(OutputDevice* pOut, const Rectangle& rArea)
{
    if (!pOut)
        pOut = mpOut;
    if (!pOut)
        return;
    if (mbPageVisible)
        paintDecoration(*pOut, rArea);
    if (!mpPageView)
        return;
    // A copy, as the settings made below hold for this one painting and must not stay in
    // maPaintInfo.
    QdrPaintInfo aInfo(maPaintInfo);
    // Texts of automatic colour show on what the model's draw outliner is told they stand on.
    if (aInfo.aTextBackground == Color(COL_AUTO) && mpModel)
        aInfo.aTextBackground = mpModel->GetDrawOutliner().GetBackgroundColor();
    if (!IsTextEdit() && maHiddenLayers.IsEmpty())
        QdrPaintPage(*pOut, *mpPageView->GetPage(), rArea, aInfo);
    else
    {
        // Declared outside the block below because aInfo keeps a bare pointer to it, which
        // QdrPaintPage still uses. It holds the text as typed so far, which the object itself does
        // not have yet.
        std::unique_ptr<OutlinerParaObject> pEdited;
        if (IsTextEdit())
        {
            pEdited.reset(mpTextEditOutliner->CreateParaObject());
            aInfo.pTextEditObj = mpTextEditObj;
            aInfo.pTextEditText = pEdited.get();
            aInfo.pTextEditEngine = mpTextEditOutliner.get();
        }
        // Objects on the layers this view hides are not shown.
        if (!maHiddenLayers.IsEmpty())
            aInfo.aPaintFilter = [this, &rFilter = maPaintInfo.aPaintFilter](const QdrObject& rObj)
            { return !maHiddenLayers.IsSet(rObj.GetLayer()) && (!rFilter || rFilter(rObj)); };
        QdrPaintPage(*pOut, *mpPageView->GetPage(), rArea, aInfo);
    }
    if (mbPageVisible)
        paintOverlay(*pOut);
}

void QdrView::SetPageVisible(bool bVisible)
{
    if (mbPageVisible == bVisible)
        return;
    mbPageVisible = bVisible;
    // The map is kept empty while the page is not visible, so it has to be filled afresh when it
    // becomes so.
    rememberShownBounds();
    // Invalidates the window directly. invalidationTarget gives null as soon as mbPageVisible is
    // false, so going through invalidateAll would leave the old picture standing when the page is
    // switched off.
    if (::Window* pWin = dynamic_cast<::Window*>(mpOut))
        pWin->Invalidate();
}

void QdrView::paintDecoration(OutputDevice& rOut, const Rectangle& rArea) const
{
    rOut.Push();
    rOut.SetLineColor();
    rOut.SetFillColor(maAppBackground);
    // An empty rArea stands for the whole output.
    rOut.DrawRect(rArea.IsEmpty() ? rOut.PixelToLogic(Rectangle(Point(), rOut.GetOutputSizePixel()))
                                  : rArea);
    if (mpPageView)
    {
        // Where no background covers it the page shows the document colour; the border
        // separates it from the application background.
        rOut.SetFillColor(maDocumentColor);
        rOut.SetLineColor(Color(COL_GRAY));
        rOut.DrawRect(Rectangle(Point(), mpPageView->GetPage()->GetSize()));
    }
    rOut.Pop();
    // The grid is painted either here, behind the objects, or in paintOverlay, over them,
    // depending on the same setting.
    if (!maSettings.bGridFront)
        paintGrid(rOut);
}

void QdrView::paintGrid(OutputDevice& rOut) const
{
    if (!maSettings.bGridVisible || !mpPageView)
        return;
    // Dots at the fine grid, crosses at the coarse grid, over the page; a grid finer than a few
    // pixels would only grey the page, so it is left out.
    constexpr long MIN_PIXEL_STEP = 4;
    const Size aPage = mpPageView->GetPage()->GetSize();
    const Size aCoarse = maSettings.aGridCoarse;
    const Size aFine = maSettings.aGridFine;
    const Size aCoarsePixel = rOut.LogicToPixel(aCoarse);
    const Size aFinePixel = rOut.LogicToPixel(aFine);
    rOut.Push();
    rOut.SetLineColor(Color(COL_GRAY));
    // The two grids are judged separately. If the fine step comes to 2 pixels and the coarse one
    // to 8, the dots are dropped and the crosses stay. The test for steps above 0 also keeps the
    // loops from running without end.
    if (aFine.Width() > 0 && aFine.Height() > 0 && aFinePixel.Width() >= MIN_PIXEL_STEP &&
        aFinePixel.Height() >= MIN_PIXEL_STEP)
        for (long nY = 0; nY <= aPage.Height(); nY += aFine.Height())
            for (long nX = 0; nX <= aPage.Width(); nX += aFine.Width())
                rOut.DrawPixel(Point(nX, nY), Color(COL_GRAY));
    if (aCoarse.Width() > 0 && aCoarse.Height() > 0 && aCoarsePixel.Width() >= MIN_PIXEL_STEP &&
        aCoarsePixel.Height() >= MIN_PIXEL_STEP)
    {
        // Arms are given in pixels and converted, so the crosses keep their size on the screen at
        // each zoom.
        const long nArm = rOut.PixelToLogic(Size(2, 0)).Width();
        for (long nY = 0; nY <= aPage.Height(); nY += aCoarse.Height())
            for (long nX = 0; nX <= aPage.Width(); nX += aCoarse.Width())
            {
                rOut.DrawLine(Point(nX - nArm, nY), Point(nX + nArm, nY));
                rOut.DrawLine(Point(nX, nY - nArm), Point(nX, nY + nArm));
            }
    }
    rOut.Pop();
}

void QdrView::paintHelpLine(OutputDevice& rOut, const QdrHelpLine& rLine) const
{
    // Lines across the visible area; points as crosses of a few pixels.
    const Rectangle aVisible = rOut.PixelToLogic(Rectangle(Point(), rOut.GetOutputSizePixel()));
    const long nArm = rOut.PixelToLogic(Size(4, 0)).Width();
    const Point& rPos = rLine.aPos;
    switch (rLine.eKind)
    {
    case QdrHelpLine::VERTICAL:
        rOut.DrawLine(Point(rPos.X(), aVisible.Top()), Point(rPos.X(), aVisible.Bottom()));
        break;
    case QdrHelpLine::HORIZONTAL:
        rOut.DrawLine(Point(aVisible.Left(), rPos.Y()), Point(aVisible.Right(), rPos.Y()));
        break;
    case QdrHelpLine::POINT:
        rOut.DrawLine(Point(rPos.X() - nArm, rPos.Y()), Point(rPos.X() + nArm, rPos.Y()));
        rOut.DrawLine(Point(rPos.X(), rPos.Y() - nArm), Point(rPos.X(), rPos.Y() + nArm));
        break;
    }
}

void QdrView::paintHelpLines(OutputDevice& rOut) const
{
    if (!mpPageView)
        return;
    rOut.Push();
    rOut.SetLineColor(Color(COL_LIGHTBLUE));
    if (maSettings.bHlplVisible)
        for (const QdrHelpLine& rLine : mpPageView->GetHelpLines())
            paintHelpLine(rOut, rLine);
    // The one being dragged shows whether or not the others do.
    if (meAction == Action::HelpLine)
        paintHelpLine(rOut, GetDraggedHelpLine());
    rOut.Pop();
}

namespace
{
// A block of the marked table's cells, shaded as selected text is.
void paintTableSelection(OutputDevice& rOut, const qdr::table::TableController* pController)
{
    // Nothing is shaded without a controller or a table. The shaded area is the rectangle spanning
    // the first and the last selected cell.
    const qdr::table::QdrTableObj* pTable = pController ? pController->GetTable() : nullptr;
    if (!pTable)
        return;
    // A table only marked has no cells selected; one cell chosen is shaded as a block is,
    // unless its text is being edited.
    if (!pController->HasSelectedCells() || pController->IsEditingText())
        return;
    const qdr::table::CellRange r = pController->GetSelection();
    Rectangle aBlock = pTable->GetCellRect(r.nFirstColumn, r.nFirstRow);
    aBlock.Union(pTable->GetCellRect(r.nLastColumn, r.nLastRow));
    rOut.SetLineColor();
    rOut.SetFillColor(TEXTEDIT_SELECTION_COLOUR);
    rOut.DrawTransparent(PolyPolygon(Polygon(aBlock)), TEXTEDIT_SELECTION_TRANSPARENCE);
}
} // namespace

void QdrView::paintOverlay(OutputDevice& rOut) const
{
    if (maSettings.bGridFront)
        paintGrid(rOut);
    paintHelpLines(rOut);
    if (mbGlueEditMode)
        paintGluePoints(rOut);
    rOut.Push();
    // Nothing shows until the pointer has moved the minimum distance, so a plain click does not
    // make an outline flash. An object being created is painted as it will look; for the other
    // actions not excluded here a grey rectangle stands in.
    if (meAction == Action::Create && mbMinMoved && mpCreateObj)
        QdrPaintObject(rOut, *mpCreateObj, maPaintInfo);
    else if (IsAction() && mbMinMoved && meAction != Action::HelpLine &&
             meAction != Action::PageOrg && meAction != Action::PointDrag &&
             meAction != Action::Transform)
    {
        rOut.SetFillColor();
        rOut.SetLineColor(Color(COL_GRAY));
        rOut.DrawRect(GetActionRect());
    }
    paintConnectPoints(rOut);
    paintTextEditSelection(rOut);
    // Passes the controller as it is instead of calling getSelectionController, so painting
    // neither creates nor drops one.
    paintTableSelection(rOut, mpTableController.get());
    if (IsTextEditCaretVisible())
    {
        // This call also fills moCaretLayout, which is read a few lines below to tell whether the
        // caret is a turned polygon. It must stay ahead of that test.
        const Rectangle aCaret = caretRectOn(rOut);
        if (!aCaret.IsEmpty())
        {
            // The caret shows as automatic text does on the background.
            rOut.SetLineColor();
            rOut.SetFillColor(mpTextEditOutliner ? mpTextEditOutliner->GetAutoColor()
                                                 : Color(COL_BLACK));
            if (moCaretLayout && moCaretLayout->aTurned.GetSize())
                rOut.DrawPolygon(moCaretLayout->aTurned);
            else
                rOut.DrawRect(aCaret);
        }
    }
    paintModeLines(rOut);
    rOut.SetFillColor(Color(COL_LIGHTGREEN));
    rOut.SetLineColor(Color(COL_BLACK));
    // Handles have a fixed size in pixels. The centre is taken to pixels, the square is built
    // there and converted back. With a size of 9 the half is 4, and a centre at pixel 100 gives
    // the span from 96 to 104.
    const long nHalf = mnHdlSizePixel / 2;
    for (sal_uInt32 i = 0; i < maHdlList.GetHdlCount(); ++i)
    {
        const Point aCentre = rOut.LogicToPixel(maHdlList.GetHdl(i)->GetPos());
        const Rectangle aPixel(aCentre.X() - nHalf, aCentre.Y() - nHalf, aCentre.X() + nHalf,
                               aCentre.Y() + nHalf);
        if (dynamic_cast<const QdrPolyHdl*>(maHdlList.GetHdl(i)))
        {
            paintPointHdl(rOut, *maHdlList.GetHdl(i), aPixel);
            // paintPointHdl may leave other colours set, so those for the ordinary handles are put
            // back before the next one.
            rOut.SetFillColor(Color(COL_LIGHTGREEN));
            rOut.SetLineColor(Color(COL_BLACK));
            continue;
        }
        rOut.DrawRect(rOut.PixelToLogic(aPixel));
    }
    rOut.Pop();
}

::Window* QdrView::invalidationTarget() const
{
    // The device type is what makes the cast below valid: a printer or virtual device gives null.
    // So does a page that is not visible, which turns the invalidating methods into no-ops then.
    if (!mbPageVisible || !mpOut || mpOut->GetOutDevType() != OUTDEV_WINDOW)
        return nullptr;
    return static_cast<::Window*>(mpOut);
}

void QdrView::invalidateArea(const Rectangle& rArea) const
{
    ::Window* pWin = invalidationTarget();
    if (!pWin)
        return;
    // Has to come before the margin is added, which would turn an empty rectangle into a small
    // area to repaint. Callers can therefore pass a caret or bound that is empty.
    if (rArea.IsEmpty())
        return;
    // Outlines and the edges of a rasterised area reach a pixel or two beyond the rectangle.
    const Size aMargin = pWin->PixelToLogic(Size(2, 2));
    Rectangle aArea(rArea);
    aArea.Left() -= aMargin.Width();
    aArea.Top() -= aMargin.Height();
    aArea.Right() += aMargin.Width();
    aArea.Bottom() += aMargin.Height();
    // Invalidation changes no state of the view itself; a view that paints at once does.
    const_cast<QdrView*>(this)->InvalidateOneWin(*pWin, aArea);
}

void QdrView::invalidateAll() const
{
    if (::Window* pWin = invalidationTarget())
        const_cast<QdrView*>(this)->InvalidateOneWin(*pWin);
}

void QdrView::InvalidateOneWin(::Window& rWin, const Rectangle& rRect)
{
    rWin.Invalidate(rRect);
}

void QdrView::InvalidateOneWin(::Window& rWin)
{
    rWin.Invalidate();
}

// Returns the index of the first help line in list order that lies within nTol of the point, in
// logic units. With a tolerance of 50 a vertical line at 1000 is hit from 950 to 1050, whatever
// the height. A point has to be near in both directions. The index holds until the list changes.
std::optional<size_t> QdrView::PickHelpLine(const Point& rPnt, long nTol) const
{
    if (!mpPageView)
        return std::nullopt;
    const QdrHelpLineList& rLines = mpPageView->GetHelpLines();
    for (size_t i = 0; i < rLines.size(); ++i)
    {
        const bool bNearX = std::labs(rLines[i].aPos.X() - rPnt.X()) <= nTol;
        const bool bNearY = std::labs(rLines[i].aPos.Y() - rPnt.Y()) <= nTol;
        switch (rLines[i].eKind)
        {
        case QdrHelpLine::POINT:
            if (bNearX && bNearY)
                return i;
            break;
        case QdrHelpLine::VERTICAL:
            if (bNearX)
                return i;
            break;
        case QdrHelpLine::HORIZONTAL:
            if (bNearY)
                return i;
            break;
        }
    }
    return std::nullopt;
}

namespace
{
// The text edit's engine lays the text out as the painter does, on the device the view paints
// on in the frame's width, and its view stands where the frame shows the text: clicks and the
// caret keys find the lines the user sees.
// Vertical text runs down the frame's height, its columns from the right edge (the engine's
// text height is their width); a turned frame turns it all about its top left corner.
void placeTextEdit(const QdrTextObj& rText, OutputDevice& rOut, Outliner& rOutliner,
                   EditView& rView)
{
    // The order of steps counts throughout: the device and the paper size decide where lines
    // break, the breaks decide the text height, and the height decides where the output area
    // starts. Asking for the height before the paper size is set would give that of the previous
    // layout.
    rOutliner.SetRefDevice(&rOut);
    rView.SetOutputTurn(rText.GetRotateAngle(), rText.GetLogicRect().TopLeft());
    // A table's cell: its area inside the insets, the text where the cell's alignment puts it.
    if (const auto* pTable = dynamic_cast<const qdr::table::QdrTableObj*>(&rText))
    {
        const Rectangle aArea = pTable->GetActiveTextRect();
        sal_Int32 nColumn = 0, nRow = 0;
        pTable->GetActiveCell(nColumn, nRow);
        rOutliner.SetPaperSize(Size(aArea.GetWidth(), 0));
        const long nDown = pTable->GetCellTextTop(nColumn, nRow, long(rOutliner.GetTextHeight()));
        rView.SetOutputArea(Rectangle(Point(aArea.Left(), aArea.Top() + nDown), aArea.GetSize()));
        return;
    }
    const Rectangle aFrame = rText.GetLogicRect();
    if (rOutliner.IsVertical())
    {
        rOutliner.SetPaperSize(Size(0, aFrame.GetHeight()));
        const long nWide = long(rOutliner.GetTextHeight());
        // The text's columns end nRight short of the frame's right edge. For a frame from 1000
        // with a width of 5000, columns 1200 wide and nRight 0, the area starts at 1000 + 5000 - 0
        // - 1200 = 4800 and so reaches the right edge at 6000.
        const long nRight = qdr::TextRightInFrame(rText, nWide, aFrame.GetWidth());
        rView.SetOutputArea(
            Rectangle(Point(aFrame.Left() + aFrame.GetWidth() - nRight - nWide, aFrame.Top()),
                      Size(std::max(1L, nWide), aFrame.GetHeight())));
        return;
    }
    rOutliner.SetPaperSize(Size(aFrame.GetWidth(), 0));
    const long nDown =
        qdr::TextTopInFrame(rText, long(rOutliner.GetTextHeight()), aFrame.GetHeight());
    rView.SetOutputArea(Rectangle(Point(aFrame.Left(), aFrame.Top() + nDown), aFrame.GetSize()));
}
} // namespace

// Finds the link at a point of the window, or nothing. Inside the bound of the object being edited
// the live text is asked, and the search ends there even if no link is found. Elsewhere the object
// under the point is laid out in a temporary outliner. The field is returned as a copy, since that
// outliner is gone when the method returns.
std::optional<QvxURLField> QdrView::PickURLField(const Point& rPnt, long nTol, ::Window& rWin) const
{
    auto urlOf = [](const QvxFieldItem* pItem) -> std::optional<QvxURLField>
    {
        if (const auto* pURL =
                pItem ? dynamic_cast<const QvxURLField*>(pItem->GetField()) : nullptr)
            return *pURL;
        return std::nullopt;
    };
    const Point aPixel = rWin.LogicToPixel(rPnt);
    if (mpTextEditView && mpTextEditObj && mpTextEditObj->GetCurrentBoundRect().IsInside(rPnt))
    {
        // Where the window shows the text now, painted or not yet.
        EditView& rEdit = mpTextEditView->GetEditView();
        if (const auto* pEdited = dynamic_cast<const QdrTextObj*>(mpTextEditObj))
            placeTextEdit(*pEdited, rWin, *mpTextEditOutliner, rEdit);
        return urlOf(rEdit.GetFieldUnderMousePointer(aPixel));
    }
    const auto* pText = dynamic_cast<const QdrTextObj*>(PickObj(rPnt, nTol));
    const OutlinerParaObject* pPara = pText ? pText->GetOutlinerParaObject() : nullptr;
    if (!pPara || !mpModel)
        return std::nullopt;
    // The text laid out as the painter shows it, only to find what lies under the point.
    QdrOutliner aOutliner(&mpModel->GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetTextObj(pText);
    aOutliner.SetText(*pPara);
    // Declared after the outliner it works on, so that it is destroyed before it.
    EditView aView(&aOutliner, &rWin);
    placeTextEdit(*pText, rWin, aOutliner, aView);
    return urlOf(aView.GetFieldUnderMousePointer(aPixel));
}

// Gives the caret's rectangle on rOut, for a turned text the bounding rectangle of the turned
// caret, whose exact shape is kept in moCaretLayout. It is empty without a text edit. The edit
// view is placed for rOut before the kept layout is considered, so callers can count on that even
// if the rectangle itself is reused.
Rectangle QdrView::caretRectOn(OutputDevice& rOut) const
{
    const auto* pText = dynamic_cast<const QdrTextObj*>(mpTextEditObj);
    if (!pText || !mpTextEditView)
        return Rectangle();
    EditView& rEdit = mpTextEditView->GetEditView();
    placeTextEdit(*pText, rOut, *mpTextEditOutliner, rEdit);
    // While the selected text is dragged the caret shows where it would land.
    const std::optional<EPosition>& oDrop = rEdit.GetDropPosition();
    const ESelection aSel =
        oDrop ? ESelection(oDrop->nPara, oDrop->nIndex) : mpTextEditView->GetSelection();
    const sal_uInt32 nChange = mpTextEditOutliner->GetChangeCount();
    const CaretLayout* pKept = moCaretLayout ? &*moCaretLayout : nullptr;
    const long nAngle = pText->GetRotateAngle();
    // The kept rectangle is reused only if device, map mode, object, frame, text, position and
    // angle are the same. Something new that influences where the caret stands has to be added to
    // this comparison and to CaretLayout, or an old position would be shown.
    if (pKept && pKept->pOut == &rOut && pKept->aMapMode == rOut.GetMapMode() &&
        pKept->pObj == pText && pKept->aFrame == pText->GetActiveTextRect() &&
        pKept->nTextChange == nChange && pKept->aSelection == aSel && pKept->nAngle == nAngle)
        return pKept->aCaret;
    // The caret stands at the end of the selection, which is the cursor position itself when
    // nothing is selected.
    const Rectangle aCell =
        mpTextEditOutliner->GetCharacterBounds(EPosition{aSel.nEndPara, aSel.nEndPos});
    const Point aOrigin = rEdit.GetOutputArea().TopLeft();
    const Point aAt(aOrigin.X() + aCell.Left(), aOrigin.Y() + aCell.Top());
    // Two pixels thick whatever the zoom, so that it shows; across the line, which runs down
    // in vertical text.
    const Size aTwo = rOut.PixelToLogic(Size(2, 2));
    Rectangle aCaret =
        mpTextEditOutliner->IsVertical()
            ? Rectangle(aAt, Size(aCell.GetWidth(), std::max<long>(1, aTwo.Height())))
            : Rectangle(aAt, Size(std::max<long>(1, aTwo.Width()), aCell.GetHeight()));
    // Without a cell there is no caret; the minimum thickness above would otherwise leave one
    // visible.
    if (aCell.IsEmpty())
        aCaret = Rectangle();
    Polygon aTurned;
    if (nAngle && !aCaret.IsEmpty())
    {
        aTurned = Polygon(aCaret);
        // Angles are in hundredths of a degree: 9000 gives 9000 * pi / 18000, a quarter turn. The
        // pivot is the top left corner of the unturned frame, the same as in placeTextEdit, so
        // that caret and text turn together.
        const double f = nAngle * M_PI / 18000.0;
        for (sal_uInt16 i = 0; i < aTurned.GetSize(); ++i)
            RotatePoint(aTurned[i], pText->GetLogicRect().TopLeft(), std::sin(f), std::cos(f));
        aCaret = aTurned.GetBoundRect();
    }
    moCaretLayout = CaretLayout{
        &rOut,  rOut.GetMapMode(), pText, pText->GetActiveTextRect(), nChange, aSel, aCaret, nAngle,
        aTurned};
    return aCaret;
}

// Gets the bands from the edit view after placing it for rOut, turns each about the frame's corner
// if the text is turned, and draws them in one go. The caller restores the colours set here with
// its Pop.
void QdrView::paintTextEditSelection(OutputDevice& rOut) const
{
    const auto* pText = dynamic_cast<const QdrTextObj*>(mpTextEditObj);
    if (!pText || !mpTextEditView || !mpTextEditView->GetEditView().HasSelection())
        return;
    EditView& rEdit = mpTextEditView->GetEditView();
    placeTextEdit(*pText, rOut, *mpTextEditOutliner, rEdit);
    const long nAngle = pText->GetRotateAngle();
    const double f = nAngle * M_PI / 18000.0;
    PolyPolygon aBands;
    for (const Rectangle& rBand : rEdit.GetSelectionBands())
    {
        Polygon aBand(rBand);
        if (nAngle)
            for (sal_uInt16 i = 0; i < aBand.GetSize(); ++i)
                RotatePoint(aBand[i], pText->GetLogicRect().TopLeft(), std::sin(f), std::cos(f));
        aBands.Insert(aBand);
    }
    // Over the text, which shows through.
    rOut.SetLineColor();
    rOut.SetFillColor(TEXTEDIT_SELECTION_COLOUR);
    rOut.DrawTransparent(aBands, TEXTEDIT_SELECTION_TRANSPARENCE);
}

Rectangle QdrView::GetTextEditCaretRect() const
{
    if (!IsTextEdit() || !mpOut)
        return Rectangle();
    return caretRectOn(*mpOut);
}

void QdrView::invalidateCaret()
{
    // The caret may have moved since it was painted, so the remembered area is repainted as well
    // as the new one. After the edit has ended the new rectangle is empty, and only the old caret
    // is wiped out.
    invalidateArea(maPaintedCaret);
    maPaintedCaret = GetTextEditCaretRect();
    invalidateArea(maPaintedCaret);
}

// Shows the caret at once and begins a full blink period, so it does not vanish right after a
// cursor movement. The timer stays stopped if no text is edited or the caret is hidden.
void QdrView::restartCaret()
{
    mbCaretOn = true;
    maCaretTimer.Stop();
    if (IsTextEdit() && mbCaretShown)
        maCaretTimer.Start();
    invalidateCaret();
}

void QdrView::ShowTextEditCursor(bool bShow)
{
    mbCaretShown = bShow;
    restartCaret();
}

IMPL_LINK_NOARG(QdrView, CaretBlinkHdl)
{
    mbCaretOn = !mbCaretOn;
    invalidateCaret();
    // The handler starts the timer again itself, so the blinking ends with the first call after
    // the edit is over or the caret is hidden.
    if (IsTextEdit() && mbCaretShown)
        maCaretTimer.Start();
    return 0;
}

// Invalidates one rectangle around all the handles the list holds at this moment. When handles are
// replaced, it has to be called before the change for the old places and after it for the new
// ones.
void QdrView::invalidateHdl() const
{
    ::Window* pWin = invalidationTarget();
    if (!pWin || maHdlList.GetHdlCount() == 0)
        return;
    Rectangle aFrame(maHdlList.GetHdl(0)->GetPos(), maHdlList.GetHdl(0)->GetPos());
    for (sal_uInt32 i = 1; i < maHdlList.GetHdlCount(); ++i)
        aFrame.Union(Rectangle(maHdlList.GetHdl(i)->GetPos(), maHdlList.GetHdl(i)->GetPos()));
    // Handles are centred on their positions and reach half their size beyond them. For a size of
    // 9 this gives 9 / 2 + 1 = 5 pixels, to which invalidateArea adds its own margin.
    const Size aHalf = pWin->PixelToLogic(Size(mnHdlSizePixel / 2 + 1, mnHdlSizePixel / 2 + 1));
    aFrame.Left() -= aHalf.Width();
    aFrame.Top() -= aHalf.Height();
    aFrame.Right() += aHalf.Width();
    aFrame.Bottom() += aHalf.Height();
    invalidateArea(aFrame);
}

// Repaints where the object was last shown and where it shows now, then remembers the new area.
// When the hint arrives the object already has its new geometry, so the old place is known only
// from maShownBounds.
void QdrView::invalidateObject(const QdrObject& rObj)
{
    if (!invalidationTarget() || !mpPageView)
        return;
    const QdrPage* pShown = mpPageView->GetPage();
    const QdrPage* pPage = rObj.GetPage();
    auto it = maShownBounds.find(&rObj);
    if (it == maShownBounds.end())
    {
        // Objects of other pages do not show here.
        if (!pPage || (pPage != pShown && pPage != pShown->TRG_GetMasterPagePtr()))
            return;
        // A new object starts with an empty rectangle, as there is no earlier place to repaint.
        it = maShownBounds.emplace(&rObj, Rectangle()).first;
    }
    if (!it->second.IsEmpty())
        invalidateArea(it->second);
    // Wide lines, line ends and shadows paint beyond the object's bound.
    it->second = qdr::PaintBoundOf(rObj);
    invalidateArea(it->second);
}

// Fills the map afresh for the shown page and its master page, whose objects show through. It
// stays empty while nothing can be invalidated.
void QdrView::rememberShownBounds()
{
    maShownBounds.clear();
    if (!mbPageVisible || !mpPageView)
        return;
    const QdrPage* pShown = mpPageView->GetPage();
    for (const QdrPage* pPage :
         {pShown, static_cast<const QdrPage*>(pShown->TRG_GetMasterPagePtr())})
    {
        if (!pPage)
            continue;
        // Goes into groups and also yields the groups themselves, so a hint about a member finds
        // that member's own area.
        QdrObjListIter aIter(*pPage, IM_DEEPWITHGROUPS);
        while (aIter.IsMore())
        {
            const QdrObject* pObj = aIter.Next();
            maShownBounds[pObj] = qdr::PaintBoundOf(*pObj);
        }
    }
}

namespace
{
/** Calls rEach(path, index, point) for each markable point of the marked path objects: its
    index counts through the polygons in order, control points included. */
template <class Each> void forMarkablePoints(const QdrMarkList& rMarks, Each rEach)
{
    for (sal_uInt32 m = 0; m < rMarks.GetMarkCount(); ++m)
    {
        const auto* pPath = dynamic_cast<const QdrPathObj*>(rMarks.GetMark(m)->GetMarkedQdrObj());
        if (!pPath)
            continue;
        // The index runs on over control points and from one polygon to the next. With a first
        // polygon of four points, of which 1 and 2 are control points, rEach gets 0 and 3, and the
        // second polygon starts at 4. The numbers in maPointMarks are of this kind, so code
        // comparing with them has to count likewise.
        sal_uInt16 nIndex = 0;
        const PolyPolygon& rPoly = pPath->GetPathPoly();
        for (sal_uInt16 i = 0; i < rPoly.Count(); ++i)
            for (sal_uInt16 j = 0; j < rPoly.GetObject(i).GetSize(); ++j, ++nIndex)
                if (!rPoly.GetObject(i).IsControl(j))
                    rEach(pPath, nIndex, rPoly.GetObject(i).GetPoint(j));
    }
}
} // namespace

sal_uInt32 QdrView::GetMarkablePointCount() const
{
    if (IsFrameHandles())
        return 0;
    sal_uInt32 nCount = 0;
    forMarkablePoints(maMarkList,
                      [&nCount](const QdrObject*, sal_uInt16, const Point&) { ++nCount; });
    return nCount;
}

// Marks the points inside pRect, or with bUnmark takes their marks away; a null pRect means every
// markable point. Returns whether a mark changed. With frame handles the points are not on offer,
// and nothing happens.
bool QdrView::MarkPoints(const Rectangle* pRect, bool bUnmark)
{
    if (IsFrameHandles())
        return false;
    bool bChanged = false;
    forMarkablePoints(maMarkList,
                      [&](const QdrObject* pObj, sal_uInt16 nIndex, const Point& rPt)
                      {
                          if (pRect && !pRect->IsInside(rPt))
                              return;
                          const std::pair<const QdrObject*, sal_uInt16> aKey(pObj, nIndex);
                          auto it = std::find(maPointMarks.begin(), maPointMarks.end(), aKey);
                          // Skips points that are already as wanted: unmarking one that is not
                          // marked, or marking one that is. So no pair gets into the list twice,
                          // and erasing one entry is enough.
                          if (bUnmark == (it == maPointMarks.end()))
                              return;
                          if (bUnmark)
                              maPointMarks.erase(it);
                          else
                              maPointMarks.push_back(aKey);
                          bChanged = true;
                      });
    // The handles are adjusted once after the loop, not for each point.
    if (bChanged)
        AdjustMarkHdl();
    return bChanged;
}

bool QdrView::IsPointMarked(const QdrObject* pObj, sal_uInt16 nIndex) const
{
    // nIndex counts control points too and runs across the object's polygons, as in
    // forMarkablePoints. pObj is compared by address only.
    return std::find(maPointMarks.begin(), maPointMarks.end(), std::pair(pObj, nIndex)) !=
           maPointMarks.end();
}
