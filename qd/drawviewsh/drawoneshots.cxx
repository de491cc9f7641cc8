// One-shot commands of the draw view shell that act on the marked objects or on every page at
// once: the reset of hard attributes, hyphenation, page size and margins from a macro, and the
// conversion of the marked objects into one picture.

#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/modifypageundo.hxx>
#include <docmodel/qdpage.hxx>
#include <slots/editslots.hxx>
#include <modulebase/qdresid.hxx>
#include <drawviewsh/layertabbar.hxx>
#include <drawviewsh/tabcontrol.hxx>
#include <view/view.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/graphic.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/wintypes.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/zoomdlg.hxx>

#include <memory>
#include <string>
#include <vector>

namespace qd
{
namespace
{
// Runs page and object commands that finish within one call. IsOneShotCommand decides which slots
// belong here and ExecuteOneShotCommand dispatches them: page commands go to the shell's own
// helpers, while the attribute reset and the conversion work on the view's marked objects. Text
// editing is ended before a page is deleted, renamed or given a layout and before a conversion,
// whereas the attribute reset has a separate path for text still being edited. Deleting,
// converting and resetting marked objects each bracket their changes with BegUndo and EndUndo,
// provided undo is enabled.
enum OneShotCommand : sal_uInt16
{
    SET_DEFAULT = 10456,
    PAGE_SIZE = 27253,
    PAGE_MARGIN = 27254,
    HYPHENATION = 27340,
    CONVERT_INTO_BITMAP = 27378,
    CONVERT_INTO_METAFILE = 27379,
    DELETE_PAGE = 27080,
    DELETE_MASTER_PAGE = 27432,
    DRAW_DELETE_PAGE = 27507,
    RENAME_PAGE = 27268,
    RENAME_MASTER_PAGE = 27433,
    DRAW_RENAME_PAGE = 27505,
    RENAME_PAGE_QUICK = 27405,
    ASSIGN_LAYOUT = 27435
};

// PAGE_SIZE reads the width, the height and the scale flag, PAGE_MARGIN the four borders and the
// scale flag; the argument counts of 3 and 5 checked below come from this.
constexpr sal_uInt16 ARG_PAGE_WIDTH = 27218, ARG_PAGE_HEIGHT = 27233, ARG_PAGE_TOP = 27220,
                     ARG_PAGE_BOTTOM = 27221, ARG_PAGE_LEFT = 27222, ARG_PAGE_RIGHT = 27223,
                     ARG_SCALE_OBJECTS = 27224, ARG_WHAT_PAGE = 27212, ARG_WHAT_LAYOUT = 27226;
constexpr sal_uInt16 STR_UNDO_CONVERT_TO_METAFILE = 20571, STR_UNDO_CONVERT_TO_BITMAP = 20572;
constexpr sal_uInt16 STR_TITLE_RENAMESLIDE = 20723, STR_DESC_RENAMESLIDE = 20682,
                     STR_TITLE_RENAMEMASTER = 20721, STR_TITLE_RENAMEPAGE = 20722;
constexpr sal_uInt32 HID_QD_NAMEDIALOG_PAGE = 59897;

// Yields 0 for an argument that is missing. A caller that must tell absence from zero fetches the
// item itself, as ASSIGN_LAYOUT does.
sal_Int32 uint32Arg(const QfxRequest& rReq, sal_uInt16 nSlot)
{
    const auto* pItem = rReq.GetArg<QfxUInt32Item>(nSlot);
    return pItem ? sal_Int32(pItem->GetValue()) : 0;
}

// An absent flag counts as false, unlike the argument of HYPHENATION, whose absence means true.
bool boolArg(const QfxRequest& rReq, sal_uInt16 nSlot)
{
    const auto* pItem = rReq.GetArg<QfxBoolItem>(nSlot);
    return pItem && pItem->GetValue();
}

// Counts the items without looking at their ids. A request with no argument set at all fails the
// test.
bool hasArgCount(const QfxRequest& rReq, sal_uInt16 nCount)
{
    return rReq.GetArgs() && rReq.GetArgs()->Count() == nCount;
}

/** A presentation object's frame height settings and user call, which the reset keeps. */
struct KeptPresentationObject
{
    QdrObject* pObj;
    // A copy made before the reset, because the object's own values are replaced by the time they
    // are needed again.
    std::unique_ptr<QfxItemSet> pItems;
    QdrObjUserCall* pUserCall;
};

/** Without text edit: the hard attributes of the marked objects go; text frames lose their
    line, titles and outlines get their page's style sheets back, and placeholders keep how
    their frames grow. One undo step. */
void resetMarkedObjects(View& rView, QdPage* pPage, QfxItemPool& rPool)
{
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    std::vector<KeptPresentationObject> aKept;
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
    {
        QdrObject* pObj = rMarks.GetMark(i)->GetMarkedQdrObj();
        if (!pPage || !pPage->IsPresObj(pObj))
            continue;
        // The set covers only the range between these two ids, so Put leaves the object's lines,
        // fills and fonts out of the copy.
        auto pItems = std::make_unique<QfxItemSet>(rPool, QDRATTR_TEXT_MINFRAMEHEIGHT,
                                                   QDRATTR_TEXT_AUTOGROWHEIGHT);
        pItems->Put(pObj->GetMergedItemSet(), false);
        aKept.push_back({pObj, std::move(pItems), pObj->GetUserCall()});
    }
    QdrModel* pModel = rView.GetModel();
    // Once bUndo is true the model is known to exist, so the uses of pModel below need no further
    // null test.
    const bool bUndo = pModel && pModel->IsUndoEnabled();
    if (bUndo)
        pModel->BegUndo();
    QfxItemSet aReset(rPool, XATTR_LINE_FIRST, XATTR_FILL_LAST);
    aReset.Put(XFillColorItem(rtl::OUString(), Color(COL_WHITE)));
    aReset.Put(XFillStyleItem(XFILL_NONE));
    rView.SetAttributes(aReset, true);
    // A second pass is needed because the marked objects can be of different kinds: the shared set
    // above cannot remove the line of text frames alone or give titles and outlines different
    // style sheets.
    for (sal_uInt32 i = 0; i < rMarks.GetMarkCount(); ++i)
    {
        QdrObject* pObj = rMarks.GetMark(i)->GetMarkedQdrObj();
        const sal_uInt16 nKind = pObj->GetObjIdentifier();
        const bool bStyled = pPage && (nKind == OBJ_TITLETEXT || nKind == OBJ_OUTLINETEXT);
        // Recorded before the object changes, so that the undo action captures the earlier state.
        // For titles and outlines bStyled is true, which makes the action cover the style sheet as
        // well. Without a page bStyled is false, and only text frames are handled here.
        if (bUndo && (nKind == OBJ_TEXT || bStyled))
            pModel->AddUndo(pModel->GetQdrUndoFactory().CreateUndoAttrObject(*pObj, bStyled));
        if (nKind == OBJ_TEXT)
            pObj->SetMergedItem(XLineStyleItem(XLINE_NONE));
        else if (bStyled && nKind == OBJ_TITLETEXT)
            pObj->SetStyleSheet(pPage->GetStyleSheetForPresObj(PRESOBJ_TITLE), false);
        else if (bStyled)
            pObj->NbcSetStyleSheet(pPage->GetStyleSheetForPresObj(PRESOBJ_OUTLINE), false);
    }
    // Restoring comes last, since the attribute reset and the style sheets would otherwise have
    // the final word. It still lies inside the undo bracket.
    for (const KeptPresentationObject& r : aKept)
    {
        // Only values that were set are written back; one that was merely a default does not
        // become a hard attribute.
        for (const sal_uInt16 nWhich : {QDRATTR_TEXT_MINFRAMEHEIGHT, QDRATTR_TEXT_AUTOGROWHEIGHT})
            if (r.pItems->GetItemState(nWhich, false) == QFX_ITEM_SET)
                r.pObj->SetMergedItem(r.pItems->Get(nWhich));
        r.pObj->SetUserCall(r.pUserCall);
    }
    if (bUndo)
        pModel->EndUndo();
}

/** In text edit: the selection's and the object's hard attributes go, a text frame loses its
    line. */
void resetEditedText(View& rView, QfxItemPool& rPool)
{
    QfxItemSet aReset(rPool, XATTR_LINE_FIRST, XATTR_FILL_LAST);
    const QdrMarkList& rMarks = rView.GetMarkedObjectList();
    // Only the first marked object is looked at. The line goes into the same set as the fill, so a
    // single SetAttributes call is enough here.
    if (rMarks.GetMarkCount() &&
        rMarks.GetMark(0)->GetMarkedQdrObj()->GetObjIdentifier() == OBJ_TEXT)
        aReset.Put(XLineStyleItem(XLINE_NONE));
    aReset.Put(XFillColorItem(rtl::OUString(), Color(COL_WHITE)));
    aReset.Put(XFillStyleItem(XFILL_NONE));
    rView.SetAttributes(aReset, true);
}
} // namespace

// Must stay in step with the switch in ExecuteOneShotCommand. That switch has no default, so a
// slot accepted here but not handled there would run on into the conversion code and be treated as
// a metafile conversion.
bool DrawViewShell::IsOneShotCommand(sal_uInt16 nSlot)
{
    switch (nSlot)
    {
    case SET_DEFAULT:
    case PAGE_SIZE:
    case PAGE_MARGIN:
    case HYPHENATION:
    case CONVERT_INTO_BITMAP:
    case CONVERT_INTO_METAFILE:
    case DELETE_PAGE:
    case DELETE_MASTER_PAGE:
    case DRAW_DELETE_PAGE:
    case RENAME_PAGE:
    case RENAME_MASTER_PAGE:
    case DRAW_RENAME_PAGE:
    case RENAME_PAGE_QUICK:
    case ASSIGN_LAYOUT:
        return true;
    default:
        return false;
    }
}

void DrawViewShell::deleteCurrentPage()
{
    QdDrawDocument* pDoc = GetDoc();
    View* pView = GetView();
    if (!pDoc || !pView || mnCurrentTabId == 0)
        return;
    // Tab ids start at 1 and page indexes at 0: tab 3 is the page at index 2. An id of 0 means no
    // current tab and was turned away above, as it would wrap to 65535.
    const sal_uInt16 nIndex = sal_uInt16(mnCurrentTabId - 1);
    if (pView->IsTextEdit())
        pView->QdrEndTextEdit();
    // The slide goes with its notes page, as one undo step; the undo action keeps them.
    const bool bUndo = pDoc->IsUndoEnabled();
    if (bUndo)
        pDoc->BegUndo();
    for (const PageKind eKind : {PK_STANDARD, PK_NOTES})
        if (QdPage* pPage = pDoc->GetQdPage(nIndex, eKind))
        {
            // The undo action is created while the page is still in the document.
            if (bUndo)
                pDoc->AddUndo(pDoc->GetQdrUndoFactory().CreateUndoDeletePage(*pPage));
            // The page number is read at the moment of removal, so for the notes page it already
            // accounts for the slide taken out in the previous round.
            QdrPage* pRemoved = pDoc->RemovePage(pPage->GetPageNum());
            // With undo on, the action keeps the removed page, and deleting it here would leave
            // undo with a dangling pointer. Without undo nothing else takes it over, so it is
            // freed.
            if (!bUndo)
                delete pRemoved;
        }
    if (bUndo)
        pDoc->EndUndo();
}

// Asks for the name in a dialog and leaves the renaming to RenamePageFromTab, which also handles
// undo, the tab's text and the navigator. Handout pages are not renamed.
void DrawViewShell::renameCurrentPage()
{
    QdDrawDocument* pDoc = GetDoc();
    View* pView = GetView();
    if (!pDoc || !pView || mnCurrentTabId == 0 ||
        (mePageKind != PK_STANDARD && mePageKind != PK_NOTES))
        return;
    if (pView->IsTextEdit())
        pView->QdrEndTextEdit();
    const bool bMaster = GetEditMode() == EM_MASTERPAGE;
    const sal_uInt16 nIndex = sal_uInt16(mnCurrentTabId - 1);
    QdPage* pPage =
        bMaster ? pDoc->GetMasterQdPage(nIndex, mePageKind) : pDoc->GetQdPage(nIndex, mePageKind);
    QvxAbstractDialogFactory* pFactory = QvxAbstractDialogFactory::Create();
    if (!pPage || !pFactory)
        return;
    const rtl::OUString aOld = ShownPageName(*pPage);
    std::unique_ptr<AbstractQvxNameDialog> pDialog(pFactory->CreateQvxNameDialog(
        GetActiveWindow(), aOld, QdResId(STR_DESC_RENAMESLIDE).toString()));
    if (!pDialog)
        return;
    // The document type is tested first, so a drawing gets the page title even while a master page
    // is shown.
    const sal_uInt16 nTitle = pDoc->GetDocumentType() == DOCUMENT_TYPE_DRAW ? STR_TITLE_RENAMEPAGE
                              : bMaster                                     ? STR_TITLE_RENAMEMASTER
                                                                            : STR_TITLE_RENAMESLIDE;
    pDialog->SetText(QdResId(nTitle).toString());
    pDialog->SetEditHelpId(std::to_string(HID_QD_NAMEDIALOG_PAGE));
    // Cancelling, or confirming the name unchanged, leaves the document untouched and adds no undo
    // step.
    if (pDialog->Execute() == RET_OK && pDialog->GetName() != aOld)
        RenamePageFromTab(mnCurrentTabId, pDialog->GetName());
}

// The two flags say which half of the arguments counts: PAGE_MARGIN passes bSize as false, so its
// empty Size means "keep". Orientation, paper bin and background setting are taken from the actual
// page, which in master view is a slide and not the master itself.
void DrawViewShell::ResizeAllPages(const Size& rSize, sal_Int32 nLeft, sal_Int32 nRight,
                                   sal_Int32 nUpper, sal_Int32 nLower, bool bSize, bool bBorders,
                                   bool bScaleAll)
{
    const QdPage* pPage = GetActualPage();
    if (!pPage)
        return;
    // The page format change keeps what it is not given: an empty size, borders of -1.
    ChangePageFormat(GetPageKind(), bSize ? rSize : Size(), bBorders ? nLeft : -1,
                     bBorders ? nRight : -1, bBorders ? nUpper : -1, bBorders ? nLower : -1,
                     bScaleAll, pPage->GetOrientation(), pPage->GetPaperBin(),
                     pPage->IsBackgroundFullSize());
}

void DrawViewShell::ExecuteOneShotCommand(QfxRequest& rReq)
{
    View* pView = GetView();
    QdDrawDocument* pDoc = GetDoc();
    // The request counts as ignored from the start; only the branches that reach Done change that.
    // Hyphenation, a layout assignment and a completed conversion do, an early return does not.
    rReq.Ignore();
    if (!pView || !pDoc || !IsOneShotCommand(rReq.GetSlot()))
        return;
    switch (OneShotCommand(rReq.GetSlot()))
    {
    case SET_DEFAULT:
        if (pView->IsTextEdit())
            resetEditedText(*pView, pDoc->GetItemPool());
        else
            resetMarkedObjects(*pView, GetCurrentPage(), pDoc->GetItemPool());
        Invalidate();
        return;
    case HYPHENATION:
    {
        QfxItemSet aSet(pDoc->GetItemPool(), EE_PARA_HYPHENATE, EE_PARA_HYPHENATE);
        const auto* pArg = rReq.GetArg<QfxBoolItem>(HYPHENATION);
        // Called without an argument, the command switches hyphenation on; only an explicit false
        // switches it off.
        aSet.Put(QfxBoolItem(EE_PARA_HYPHENATE, pArg ? pArg->GetValue() : true));
        pView->SetAttributes(aSet);
        rReq.Done();
        return;
    }
    case PAGE_SIZE:
        // A macro's call with other arguments changes nothing.
        if (!hasArgCount(rReq, 3))
            return;
        ResizeAllPages(Size(uint32Arg(rReq, ARG_PAGE_WIDTH), uint32Arg(rReq, ARG_PAGE_HEIGHT)), 0,
                       0, 0, 0, true, false, boolArg(rReq, ARG_SCALE_OBJECTS));
        return;
    case PAGE_MARGIN:
        if (!hasArgCount(rReq, 5))
            return;
        ResizeAllPages(Size(), uint32Arg(rReq, ARG_PAGE_LEFT), uint32Arg(rReq, ARG_PAGE_RIGHT),
                       uint32Arg(rReq, ARG_PAGE_TOP), uint32Arg(rReq, ARG_PAGE_BOTTOM), false, true,
                       boolArg(rReq, ARG_SCALE_OBJECTS));
        return;
    case DELETE_PAGE:
    case DELETE_MASTER_PAGE:
    case DRAW_DELETE_PAGE:
        deleteCurrentPage();
        return;
    case RENAME_PAGE:
    case RENAME_MASTER_PAGE:
    case DRAW_RENAME_PAGE:
        renameCurrentPage();
        return;
    case RENAME_PAGE_QUICK:
        if (mePageKind == PK_STANDARD || mePageKind == PK_NOTES)
        {
            if (pView->IsTextEdit())
                pView->QdrEndTextEdit();
            // The name is edited in the tab itself, so without a tab control nothing happens.
            if (mpTabControl)
                mpTabControl->StartEditMode(mpTabControl->GetCurPageId());
        }
        return;
    case ASSIGN_LAYOUT:
    {
        const auto* pPage = rReq.GetArg<QfxUInt32Item>(ARG_WHAT_PAGE);
        const auto* pLayout = rReq.GetArg<QfxUInt32Item>(ARG_WHAT_LAYOUT);
        // With handouts as the page kind, a layout is assigned only in master mode.
        const bool bKind = mePageKind != PK_HANDOUT || GetEditMode() == EM_MASTERPAGE;
        // The upper limit protects the narrowing cast below: 65536 would become 0 and hit the
        // first page.
        if (!bKind || !pPage || !pLayout || pPage->GetValue() > 0xFFFF)
            return;
        if (pView->IsTextEdit())
            pView->QdrEndTextEdit();
        if (QdPage* pTarget = pDoc->GetQdPage(sal_uInt16(pPage->GetValue()), mePageKind))
            GetImpl().ApplyLayoutToPage(pTarget, AutoLayout(pLayout->GetValue()));
        rReq.Done();
        return;
    }
    case CONVERT_INTO_BITMAP:
    case CONVERT_INTO_METAFILE:
        break;
    }
    // Only the two conversion slots get past the switch, so anything that is not the bitmap slot
    // means the metafile.
    const bool bBitmap = rReq.GetSlot() == CONVERT_INTO_BITMAP;
    if (pView->IsTextEdit())
    {
        pView->QdrEndTextEdit();
        if (QfxViewFrame* pFrame = GetViewFrame())
            pFrame->GetDispatcher()->Execute(SID_OBJECT_SELECT, QFX_CALLMODE_ASYNCHRON);
    }
    // Placeholders are refused before anything is changed, and the user is told why nothing
    // happens.
    if (pView->IsPresObjSelected(true, true, true, false))
    {
        InfoBox(GetActiveWindow(), QdResId(STR_ACTION_NOTPOSSIBLE).toString()).Execute();
        return;
    }
    QdrPageView* pPV = pView->GetQdrPageView();
    const QdrMarkList& rMarks = pView->GetMarkedObjectList();
    if (!pPV || rMarks.GetMarkCount() == 0)
        return;
    // Picture and rectangle are both taken from the full marking, so this has to precede the
    // deletion below.
    const Graphic aGraphic = bBitmap ? Graphic(pView->GetAllMarkedBitmap(false))
                                     : Graphic(pView->GetAllMarkedMetaFile(false));
    // Created after the last early return, so no exit leaves the raw pointer behind.
    auto* pGraphic = new QdrGrafObj(aGraphic, pView->GetMarkedObjRect());
    QdrModel* pModel = pView->GetModel();
    const bool bUndo = pModel && pModel->IsUndoEnabled();
    if (bUndo)
        pModel->BegUndo(QdResId(bBitmap ? STR_UNDO_CONVERT_TO_BITMAP : STR_UNDO_CONVERT_TO_METAFILE)
                            .toString());
    // The picture takes the first object's place; the others go.
    QdrObject* pFirst = rMarks.GetMark(0)->GetMarkedQdrObj();
    // With a single marked object there is nothing else to delete.
    if (rMarks.GetMarkCount() > 1)
    {
        // Unmarks the first object so that DeleteMarkedObj spares it. With three marked objects,
        // the second and third are deleted and the first stays to be replaced.
        pView->MarkObj(pFirst, pPV, true);
        pView->DeleteMarkedObj();
    }
    pView->ReplaceObjectAtView(pFirst, *pPV, pGraphic);
    if (bUndo)
        pModel->EndUndo();
    rReq.Done();
}
} // namespace qd
