// The expand and summary functions: new slides made from the outline paragraphs of a slide, or one
// slide listing the titles of the chosen slides.

#include <func/fuexpandpage.hxx>
#include <viewshell/window.hxx>
#include <slots/editslots.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlsheet.hxx>
#include <modulebase/moduleservices.hxx>
#include <modulebase/qdresid.hxx>
#include <viewshell/drawshellaccess.hxx>
#include <view/outlineview.hxx>
#include <viewshell/viewshell.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/msgbox.hxx>
#include <guikit/virdev.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdundo.hxx>
#include <shapekit/xitems.hxx>

#include <algorithm>

namespace qd
{
namespace
{
constexpr sal_uInt16 STR_UNDO_EXPAND_PAGE = 20493;
constexpr sal_uInt16 STR_UNDO_SUMMARY_PAGE = 20494;
constexpr sal_uInt16 STR_ASK_DELETE_EXPANDED = 20328;
constexpr sal_uInt16 SID_DELETE_PAGE = 27080;
// The paragraph attributes an expanded or summarised paragraph is cleared of: all the text's.
constexpr sal_uInt16 TEXT_ATTR_FIRST = EE_ITEMS_FIRST;
constexpr sal_uInt16 TEXT_ATTR_LAST = EE_FEATURE_FIELD;

// Outliners of these functions only hold text: no updates, no undo of their own.
void prepare(::Outliner& rOutliner, QdDrawDocument& rDoc)
{
    // Called on a fresh outliner before any text goes in, so that the tabulator and style sheet
    // pool are in place when paragraphs arrive. Without a reference device the outliner keeps its
    // own.
    rOutliner.SetUpdateMode(false);
    rOutliner.EnableUndo(false);
    if (VirtualDevice* pDevice = GetModuleRefDevice())
        rOutliner.SetRefDevice(pDevice);
    rOutliner.SetDefTab(rDoc.GetDefaultTabulator());
    rOutliner.SetStyleSheetPool(rDoc.GetQdStyleSheetPool());
}

// Removes hard formatting on characters and then on the paragraph. The item set is empty over the
// whole text range, so the style sheet's values show through again.
void clearAttributes(::Outliner& rOutliner, sal_uInt16 nPara, QfxItemPool& rPool)
{
    rOutliner.QuickRemoveCharAttribs(nPara);
    rOutliner.SetParaAttribs(nPara, QfxItemSet(rPool, TEXT_ATTR_FIRST, TEXT_ATTR_LAST));
}

// Gives null both when the page has no such placeholder and when the object there is not a text
// object, so callers need one test.
QdrTextObj* presObject(const QdPage& rPage, PresObjKind eKind)
{
    return dynamic_cast<QdrTextObj*>(rPage.GetPresObj(eKind));
}

// The placeholder takes user text; a filled outline frame shows neither line nor fill.
void giveText(QdrTextObj& rObj, OutlinerParaObject* pText, bool bPlain)
{
    // The callers pass a text object they have just created and do not delete it afterwards; the
    // shape takes it over.
    rObj.SetOutlinerParaObject(pText);
    rObj.SetEmptyPresObj(false);
    if (bPlain)
    {
        rObj.SetMergedItem(XLineStyleItem(XLINE_NONE));
        rObj.SetMergedItem(XFillStyleItem(XFILL_NONE));
    }
    rObj.BroadcastObjectChange();
}

// The paragraphs after nPara that are deeper than it.
sal_uInt16 childCount(const ::Outliner& rOutliner, sal_uInt16 nPara)
{
    // Stops at the first paragraph that is not deeper. For depths 0, 1, 2, 1, 0 and nPara 0, nEnd
    // stops at 4 and the result is 3; for a last paragraph it is 0.
    const sal_Int16 nDepth = rOutliner.GetDepth(nPara);
    sal_uInt16 nEnd = sal_uInt16(nPara + 1);
    while (nEnd < rOutliner.GetParagraphCount() && rOutliner.GetDepth(nEnd) > nDepth)
        ++nEnd;
    return sal_uInt16(nEnd - nPara - 1);
}

// Each paragraph one level up, with the outline style of its new level.
OutlinerParaObject* raised(const OutlinerParaObject& rText, QdDrawDocument& rDoc,
                           const QdPage& rPage)
{
    ::Outliner aOutliner(&rDoc.GetItemPool(), OUTLINERMODE_OUTLINEOBJECT);
    prepare(aOutliner, rDoc);
    aOutliner.SetText(rText);
    for (sal_uInt16 i = 0; i < aOutliner.GetParagraphCount(); ++i)
    {
        // Children at depths 1, 2, 1 become 0, 1, 0 and take the outline sheets 1, 2, 1. The lower
        // bound keeps a paragraph at depth 0 from sliding to -1, the depth asTitle uses for
        // titles.
        const sal_Int16 nDepth = std::max<sal_Int16>(sal_Int16(aOutliner.GetDepth(i) - 1), 0);
        aOutliner.SetDepth(aOutliner.GetParagraph(i), nDepth);
        // The outline sheets are numbered from 1: depth 0 is the first level.
        aOutliner.SetStyleSheet(
            i, rPage.getPresentationStyle(HID_PSEUDOSHEET_OUTLINE + sal_uInt32(nDepth) + 1));
    }
    return aOutliner.CreateParaObject();
}

// Expects a single paragraph, as just paragraph 0 is taken out of the outline levels. The mode is
// set on the result too, so the text object itself is marked as title text. The caller owns what
// is returned.
OutlinerParaObject* asTitle(const OutlinerParaObject& rText, QdDrawDocument& rDoc)
{
    ::Outliner aOutliner(&rDoc.GetItemPool(), OUTLINERMODE_TITLEOBJECT);
    prepare(aOutliner, rDoc);
    aOutliner.SetText(rText);
    if (aOutliner.GetDepth(0) != -1)
        aOutliner.SetDepth(aOutliner.GetParagraph(0), -1);
    OutlinerParaObject* pTitle = aOutliner.CreateParaObject();
    if (pTitle)
        pTitle->SetOutlinerMode(OUTLINERMODE_TITLEOBJECT);
    return pTitle;
}

QdPage* notesPageOf(QdDrawDocument& rDoc, const QdPage& rPage)
{
    // Slides and notes alternate behind page 0: slides have the odd page numbers 1, 3, 5 and their
    // notes 2, 4, 6. Hence the page after a slide is its notes page, and the cast gives null if
    // none is there.
    return dynamic_cast<QdPage*>(rDoc.GetPage(sal_uInt16(rPage.GetPageNum() + 1)));
}
} // namespace

// nPos is a page number in the document, not a slide index; the slide goes to nPos and its notes
// to nPos + 1, which keeps the alternation intact. Callers open the undo group themselves, since
// each inserted page adds its own undo action. The document owns the returned page.
QdPage* InsertPagePairLike(QdDrawDocument& rDoc, const QdPage& rModel, const QdPage& rModelNotes,
                           sal_uInt16 nPos, const SetOfByte& rVisibleLayers)
{
    const auto setUp = [&](QdPage& rPage, const QdPage& rFrom, sal_uInt16 nAt)
    {
        rPage.SetSize(rFrom.GetSize());
        rPage.SetBorder(rFrom.GetLftBorder(), rFrom.GetUppBorder(), rFrom.GetRgtBorder(),
                        rFrom.GetLwrBorder());
        rPage.SetName(rtl::OUString());
        rDoc.InsertPage(&rPage, nAt);
        // The page is already in the document when its undo action is created, so undo has an
        // inserted page to take out again.
        if (rDoc.IsUndoEnabled())
            rDoc.AddUndo(rDoc.GetQdrUndoFactory().CreateUndoNewPage(rPage));
        if (rFrom.TRG_HasMasterPage())
            rPage.TRG_SetMasterPage(rFrom.TRG_GetMasterPage());
        rPage.SetLayoutName(rFrom.GetLayoutName());
        rPage.TRG_SetMasterPageVisibleLayers(rVisibleLayers);
        rPage.setHeaderFooterSettings(rFrom.getHeaderFooterSettings());
    };
    auto* pPage = static_cast<QdPage*>(rDoc.AllocPage(false));
    if (!pPage)
        return nullptr;
    setUp(*pPage, rModel, nPos);
    // The layout supplies the title and outline placeholders that both functions look up on the
    // new slide straight afterwards.
    pPage->SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
    if (auto* pNotes = static_cast<QdPage*>(rDoc.AllocPage(false)))
    {
        // The kind is set before insertion, so the page never stands in the document as a second
        // slide.
        pNotes->SetPageKind(PK_NOTES);
        setUp(*pNotes, rModelNotes, sal_uInt16(nPos + 1));
        pNotes->SetAutoLayout(rModelNotes.GetAutoLayout(), true);
    }
    return pPage;
}

// ---- expand --------------------------------------------------------------------------------

FuExpandPage::FuExpandPage(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                           QfxRequest& rReq)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq)
{
}

FunctionReference FuExpandPage::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                       QdDrawDocument* pDoc, QfxRequest& rReq)
{
    FunctionReference xFunc(new FuExpandPage(pViewSh, pWin, pView, pDoc, rReq));
    // The work is done before Create returns; the function handed back has nothing left to wait
    // for.
    xFunc->DoExecute(rReq);
    return xFunc;
}

void FuExpandPage::DoExecute(QfxRequest&)
{
    QdDrawDocument* pDoc = GetDoc();
    if (!pDoc)
        return;
    QdPage* pPage = nullptr;
    // The loop ends at the first selected slide, so one slide is expanded even when several are
    // selected.
    for (sal_uInt16 i = 0; i < pDoc->GetQdPageCount(PK_STANDARD) && !pPage; ++i)
        if (QdPage* pSlide = pDoc->GetQdPage(i, PK_STANDARD); pSlide->IsSelected())
            pPage = pSlide;
    if (!pPage)
        return;
    // A slide that gave no slides is not offered for deletion.
    if (!expand(*pPage))
        return;
    // The outline view keeps the slides' text in an outliner, so it is reloaded to include the new
    // slides before the question appears.
    if (auto* pOutlineView = dynamic_cast<OutlineView*>(GetView()))
        pOutlineView->LoadSlidesIntoOutliner();
    offerDeletion(*pPage);
}

bool FuExpandPage::expand(QdPage& rPage)
{
    QdDrawDocument& rDoc = *GetDoc();
    QdPage* pNotes = notesPageOf(rDoc, rPage);
    const QdrTextObj* pOutline = presObject(rPage, PRESOBJ_OUTLINE);
    const OutlinerParaObject* pText = pOutline ? pOutline->GetOutlinerParaObject() : nullptr;
    // Tested before BegUndo, so that leaving here neither opens an undo group nor touches the
    // document.
    if (!pNotes || !pText)
        return false;
    const SetOfByte aVisible = rPage.TRG_GetMasterPageVisibleLayers();
    ::Outliner aOutliner(&rDoc.GetItemPool(), OUTLINERMODE_OUTLINEOBJECT);
    prepare(aOutliner, rDoc);
    rDoc.BegUndo(QdResId(STR_UNDO_EXPAND_PAGE).toString());
    aOutliner.SetText(*pText);
    const sal_uInt16 nParas = aOutliner.GetParagraphCount();
    // Cleared before the text is split, so that the titles and bodies cut from it below carry no
    // hard formatting over.
    for (sal_uInt16 i = 0; i < nParas; ++i)
        clearAttributes(aOutliner, i, rDoc.GetItemPool());
    // Skips the slide and its notes. For a slide at page 3 the first new pair goes to 5 and 6, the
    // next to 7 and 8, so the new slides keep the order of the paragraphs.
    sal_uInt16 nPos = sal_uInt16(rPage.GetPageNum() + 2);
    for (sal_uInt16 i = 0; i < nParas; ++i)
    {
        if (aOutliner.GetDepth(i) != 0)
            continue; // taken with its first-level paragraph
        QdPage* pNew = InsertPagePairLike(rDoc, rPage, *pNotes, nPos, aVisible);
        if (!pNew)
            break;
        nPos += 2;
        // A copy of this one paragraph, freed at the end of the round; asTitle builds a separate
        // object for the shape.
        const std::unique_ptr<OutlinerParaObject> pPara(aOutliner.CreateParaObject(i, 1));
        if (QdrTextObj* pTitle = presObject(*pNew, PRESOBJ_TITLE); pTitle && pPara)
        {
            giveText(*pTitle, asTitle(*pPara, rDoc), false);
            pTitle->SetStyleSheet(pNew->GetStyleSheetForPresObj(PRESOBJ_TITLE), false);
        }
        const sal_uInt16 nChildren = childCount(aOutliner, i);
        // Without deeper paragraphs the new slide keeps its outline placeholder empty, ready for
        // input.
        if (nChildren == 0)
            continue;
        const std::unique_ptr<OutlinerParaObject> pChildren(
            aOutliner.CreateParaObject(sal_uInt16(i + 1), nChildren));
        if (QdrTextObj* pBody = presObject(*pNew, PRESOBJ_OUTLINE); pBody && pChildren)
            giveText(*pBody, raised(*pChildren, rDoc, *pNew), true);
    }
    rDoc.EndUndo();
    return true;
}

void FuExpandPage::offerDeletion(QdPage& rPage) const
{
    // The slide is selected before the question is put, and answering no leaves it selected. The
    // undo group of the expansion is already closed, so a deletion is not part of that step.
    GetDoc()->SetPageSelection(rPage, true);
    QueryBox aBox(GetWindow(), WB_YES_NO | WB_DEF_YES, QdResId(STR_ASK_DELETE_EXPANDED).toString());
    if (aBox.Execute() != RET_YES)
        return;
    if (QfxViewFrame* pFrame = GetViewShell() ? GetViewShell()->GetViewFrame() : nullptr)
        pFrame->GetDispatcher()->Execute(SID_DELETE_PAGE,
                                         QFX_CALLMODE_SYNCHRON | QFX_CALLMODE_RECORD);
}

// ---- summary -------------------------------------------------------------------------------

FuSummaryPage::FuSummaryPage(ViewShell* pViewSh, Window* pWin, View* pView, QdDrawDocument* pDoc,
                             QfxRequest& rReq, std::unique_ptr<std::vector<sal_uInt16>> pPages)
    : FuPoor(pViewSh, pWin, pView, pDoc, rReq), mpPages(std::move(pPages))
{
}

FunctionReference FuSummaryPage::Create(ViewShell* pViewSh, Window* pWin, View* pView,
                                        QdDrawDocument* pDoc, QfxRequest& rReq,
                                        std::unique_ptr<std::vector<sal_uInt16>> pPages)
{
    FunctionReference xFunc(new FuSummaryPage(pViewSh, pWin, pView, pDoc, rReq, std::move(pPages)));
    xFunc->DoExecute(rReq);
    return xFunc;
}

// In the outline shell the selection in the document counts and the list handed to Create is
// ignored. Elsewhere the list is followed in its own order, with indices past the last slide
// dropped; a null list gives no pages. The list is used up, so a second call there would return
// nothing.
std::vector<QdPage*> FuSummaryPage::chosenPages()
{
    QdDrawDocument& rDoc = *GetDoc();
    const sal_uInt16 nCount = rDoc.GetQdPageCount(PK_STANDARD);
    std::vector<QdPage*> aPages;
    if (GetViewShell() && GetViewShell()->GetShellType() == ViewShell::ST_OUTLINE)
    {
        for (sal_uInt16 i = 0; i < nCount; ++i)
            if (QdPage* pPage = rDoc.GetQdPage(i, PK_STANDARD); pPage->IsSelected())
                aPages.push_back(pPage);
        return aPages;
    }
    if (mpPages)
        for (sal_uInt16 nIndex : *mpPages)
            if (QdPage* pPage = nIndex < nCount ? rDoc.GetQdPage(nIndex, PK_STANDARD) : nullptr)
                aPages.push_back(pPage);
    mpPages.reset();
    return aPages;
}

void FuSummaryPage::DoExecute(QfxRequest&)
{
    if (!GetDoc())
        return;
    QdDrawDocument& rDoc = *GetDoc();
    const sal_uInt16 nCount = rDoc.GetQdPageCount(PK_STANDARD);
    std::unique_ptr<::Outliner> pOutliner;
    QdPage* pSummary = nullptr;
    for (QdPage* pPage : chosenPages())
    {
        const QdrTextObj* pTitle = presObject(*pPage, PRESOBJ_TITLE);
        // Slides with an untouched placeholder or no title text contribute nothing to the list.
        if (!pTitle || pTitle->IsEmptyPresObj() || !pTitle->GetOutlinerParaObject())
            continue;
        // The page and the undo group are made at the first usable title, so a choice without
        // titles leaves the document and its undo list alone. From here on a set pSummary means
        // that the group is open and pOutliner exists.
        if (!pSummary)
        {
            QdPage* pNotes = notesPageOf(rDoc, *pPage);
            if (!pNotes)
                continue;
            rDoc.BegUndo(QdResId(STR_UNDO_SUMMARY_PAGE).toString());
            // The first usable slide is the model for size, master page and layers. Behind 3
            // slides, which fill pages 1 to 6, the summary goes to 2 * 3 + 1 = 7 and its notes to
            // 8.
            pSummary = InsertPagePairLike(rDoc, *pPage, *pNotes, sal_uInt16(2 * nCount + 1),
                                          pPage->TRG_GetMasterPageVisibleLayers());
            // The group is already open, so it has to be closed before leaving.
            if (!pSummary)
            {
                rDoc.EndUndo();
                return;
            }
            pOutliner =
                std::make_unique<::Outliner>(&rDoc.GetItemPool(), OUTLINERMODE_OUTLINEOBJECT);
            prepare(*pOutliner, rDoc);
        }
        // Works on a copy, because changing the mode on the original would alter the title of the
        // chosen slide.
        OutlinerParaObject aText(*pTitle->GetOutlinerParaObject());
        aText.SetOutlinerMode(OUTLINERMODE_OUTLINEOBJECT);
        pOutliner->AddText(aText);
    }
    if (!pSummary)
        return;
    QfxStyleSheet* pSheet = pSummary->GetStyleSheetForPresObj(PRESOBJ_OUTLINE);
    // The titles come in with title depth and formatting; the loop turns them into first-level
    // outline paragraphs, so the summary reads as one even list.
    for (sal_uInt16 i = 0; i < pOutliner->GetParagraphCount(); ++i)
    {
        pOutliner->SetStyleSheet(i, pSheet);
        clearAttributes(*pOutliner, i, rDoc.GetItemPool());
        pOutliner->SetDepth(pOutliner->GetParagraph(i), 0);
    }
    if (QdrTextObj* pBody = presObject(*pSummary, PRESOBJ_OUTLINE))
        giveText(*pBody, pOutliner->CreateParaObject(), true);
    rDoc.EndUndo();
    pOutliner.reset();
    // Turns the page number back into a slide index: page 7 gives (7 - 1) / 2 = 3, the fourth
    // slide. View shells without DrawShellAccess stay where they are.
    if (auto* pDrawShell = dynamic_cast<DrawShellAccess*>(GetViewShell()))
        pDrawShell->SwitchPage(sal_uInt16((pSummary->GetPageNum() - 1) / 2));
}
} // namespace qd
