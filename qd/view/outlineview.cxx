#include <view/outlineview.hxx>

#include <docshell/drawdocshell.hxx>
#include <viewshell/outlineviewshell.hxx>
#include <docmodel/drawdoc.hxx>
#include <pres.hxx>
#include <docmodel/presobj.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlpool.hxx>
#include <docmodel/stlsheet.hxx>

#include <shapekit/svdotext.hxx>

#include <algorithm>

namespace qd
{
namespace
{
constexpr sal_Int16 MAX_DEPTH = 9;

/** What a placeholder shows as user text: nothing while it only prompts. */
const OutlinerParaObject* userText(const QdrObject* pObj)
{
    return pObj && !pObj->IsEmptyPresObj() ? pObj->GetOutlinerParaObject() : nullptr;
}
} // namespace

OutlineView::OutlineView(DrawDocShell& rDocShell, ::Window* pWindow, OutlineViewShell* pShell)
    : View(*rDocShell.GetDoc(), pWindow, pShell), mrDocShell(rDocShell),
      mpOutliner(std::make_unique<qd::Outliner>(rDocShell.GetDoc(), OUTLINERMODE_OUTLINEVIEW))
{
    mpOutliner->SetStyleSheetPool(rDocShell.GetDoc()->GetQdStyleSheetPool());
    mpOutliner->EnableUndo(false);
    FillOutliner();
}

OutlineView::~OutlineView() = default;

bool OutlineView::isTitle(sal_uInt16 nPara) const
{
    return mpOutliner->GetDepth(nPara) <= 0;
}

void OutlineView::FillOutliner()
{
    qd::Outliner& rOutliner = *mpOutliner;
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    rOutliner.Clear();
    const sal_uInt16 nSlides = rDoc.GetQdPageCount(PK_STANDARD);
    for (sal_uInt16 i = 0; i < nSlides; ++i)
    {
        const QdPage* pSlide = rDoc.GetQdPage(i, PK_STANDARD);
        rtl::OUString aTitle;
        if (const OutlinerParaObject* pText = userText(pSlide->GetPresObj(PRESOBJ_TITLE)))
            for (sal_uInt16 j = 0; j < pText->Count(); ++j)
                aTitle +=
                    (j ? rtl::OUString(u" ") : rtl::OUString()) + pText->GetTextObject().GetText(j);
        rOutliner.SetParaFlag(rOutliner.Insert(aTitle, EE_PARA_ALL, 0), PARAFLAG_ISPAGE);
        if (const OutlinerParaObject* pText = userText(pSlide->GetPresObj(PRESOBJ_OUTLINE)))
            for (sal_uInt16 j = 0; j < pText->Count(); ++j)
                rOutliner.Insert(pText->GetTextObject().GetText(j), EE_PARA_ALL,
                                 sal_Int16(std::clamp<int>(pText->GetDepth(j) + 1, 1, MAX_DEPTH)));
    }
    AssignStyles();
    rOutliner.ClearModifyFlag();
}

QfxStyleSheet* OutlineView::styleFor(const QdPage& rSlide, sal_Int16 nDepth) const
{
    if (nDepth <= 0)
        return rSlide.GetStyleSheetForPresObj(PRESOBJ_TITLE);
    return rSlide.getPresentationStyle(HID_PSEUDOSHEET_OUTLINE + sal_uInt32(nDepth));
}

void OutlineView::AssignStyles()
{
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    sal_uInt16 nSlide = 0;
    bool bFirstTitle = true;
    for (sal_uInt16 i = 0; i < mpOutliner->GetParagraphCount(); ++i)
    {
        if (isTitle(i))
        {
            if (!bFirstTitle)
                ++nSlide;
            bFirstTitle = false;
        }
        const QdPage* pSlide = rDoc.GetQdPage(nSlide, PK_STANDARD);
        if (!pSlide)
            return;
        if (QfxStyleSheet* pSheet = styleFor(*pSlide, mpOutliner->GetDepth(i)))
            mpOutliner->SetStyleSheet(i, pSheet);
    }
}

void OutlineView::matchSlideCount(sal_uInt16 nTitles)
{
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    if (rDoc.GetQdPageCount(PK_STANDARD) == 0)
        rDoc.CreateFirstPages();
    while (rDoc.GetQdPageCount(PK_STANDARD) < nTitles)
    {
        const sal_uInt16 nLast = sal_uInt16(rDoc.GetQdPageCount(PK_STANDARD) - 1);
        if (rDoc.InsertNewSlide(nLast) == 0xFFFF)
            return;
    }
    // The outline holds every slide: slides past its last title are no longer in it.
    while (rDoc.GetQdPageCount(PK_STANDARD) > std::max<sal_uInt16>(nTitles, 1))
    {
        const sal_uInt16 nLast = sal_uInt16(rDoc.GetQdPageCount(PK_STANDARD) - 1);
        QdPage* pNotes = rDoc.GetQdPage(nLast, PK_NOTES);
        QdPage* pSlide = rDoc.GetQdPage(nLast, PK_STANDARD);
        const sal_uInt16 nSlidePos = pSlide->GetPageNum();
        if (pNotes)
            rDoc.DeletePage(pNotes->GetPageNum());
        rDoc.DeletePage(nSlidePos);
    }
}

void OutlineView::writeSlide(QdPage& rSlide, sal_uInt16 nTitle, sal_uInt16 nEnd)
{
    const bool bHasOutline = nEnd > nTitle + 1;
    if (!rSlide.GetPresObj(PRESOBJ_TITLE) || (bHasOutline && !rSlide.GetPresObj(PRESOBJ_OUTLINE)))
        rSlide.SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);

    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    const auto write = [&](PresObjKind eKind, sal_uInt16 nFrom, sal_uInt16 nTo)
    {
        QdrObject* pObj = rSlide.GetPresObj(eKind);
        auto* pText = dynamic_cast<QdrTextObj*>(pObj);
        if (!pText)
            return;
        const bool bEmpty =
            nFrom >= nTo || (nTo == nFrom + 1 && mpOutliner->GetTextLen(nFrom) == 0);
        if (bEmpty)
        {
            if (!pObj->IsEmptyPresObj())
                rSlide.RestoreDefaultText(pObj);
            return;
        }
        ::Outliner aText(&rDoc.GetItemPool(), eKind == PRESOBJ_TITLE ? OUTLINERMODE_TITLEOBJECT
                                                                     : OUTLINERMODE_OUTLINEOBJECT);
        aText.SetStyleSheetPool(rDoc.GetQdStyleSheetPool());
        for (sal_uInt16 i = nFrom; i < nTo; ++i)
        {
            // The outline object's first level is the outline view's depth 1.
            const sal_Int16 nDepth = sal_Int16(std::max<int>(mpOutliner->GetDepth(i) - 1, 0));
            aText.Insert(mpOutliner->GetText(i), EE_PARA_ALL, nDepth);
            aText.SetStyleSheet(sal_uInt16(i - nFrom), styleFor(rSlide, mpOutliner->GetDepth(i)));
        }
        pObj->SetEmptyPresObj(false);
        pText->SetOutlinerParaObject(aText.CreateParaObject());
    };
    write(PRESOBJ_TITLE, nTitle, sal_uInt16(nTitle + 1));
    write(PRESOBJ_OUTLINE, sal_uInt16(nTitle + 1), nEnd);
}

void OutlineView::UpdateDocument()
{
    qd::Outliner& rOutliner = *mpOutliner;
    const sal_uInt16 nParas = rOutliner.GetParagraphCount();
    if (nParas == 0)
        return;
    if (!isTitle(0))
        rOutliner.SetDepth(rOutliner.GetParagraph(0), 0);
    sal_uInt16 nTitles = 0;
    for (sal_uInt16 i = 0; i < nParas; ++i)
    {
        Paragraph* pPara = rOutliner.GetParagraph(i);
        if (isTitle(i))
        {
            rOutliner.SetDepth(pPara, 0);
            rOutliner.SetParaFlag(pPara, PARAFLAG_ISPAGE);
            ++nTitles;
        }
        else
            rOutliner.RemoveParaFlag(pPara, PARAFLAG_ISPAGE);
    }
    matchSlideCount(nTitles);

    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    sal_uInt16 nSlide = 0;
    for (sal_uInt16 nTitle = 0; nTitle < nParas; ++nSlide)
    {
        sal_uInt16 nEnd = sal_uInt16(nTitle + 1);
        while (nEnd < nParas && !isTitle(nEnd))
            ++nEnd;
        if (QdPage* pSlide = rDoc.GetQdPage(nSlide, PK_STANDARD))
            writeSlide(*pSlide, nTitle, nEnd);
        nTitle = nEnd;
    }
    rDoc.SetChanged(true);
}

bool OutlineView::PrepareClose(bool)
{
    UpdateDocument();
    if (QdPage* pPage = GetActualPage())
        pPage->SetSelected(true);
    return true;
}

sal_uInt16 OutlineView::GetTitleParagraph(sal_uInt16 nSlide) const
{
    sal_uInt16 nSeen = 0;
    for (sal_uInt16 i = 0; i < mpOutliner->GetParagraphCount(); ++i)
        if (isTitle(i) && nSeen++ == nSlide)
            return i;
    return EE_PARA_NOT_FOUND;
}

sal_uInt16 OutlineView::GetSlideOfParagraph(sal_uInt16 nPara) const
{
    sal_uInt16 nTitles = 0;
    for (sal_uInt16 i = 0; i <= nPara && i < mpOutliner->GetParagraphCount(); ++i)
        if (isTitle(i))
            ++nTitles;
    return nTitles > 0 ? sal_uInt16(nTitles - 1) : 0;
}

void OutlineView::SelectPageTitle(QdPage* pPage)
{
    if (!pPage || pPage->GetPageKind() != PK_STANDARD || pPage->IsMasterPage())
        return;
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    const sal_uInt16 nSlides = rDoc.GetQdPageCount(PK_STANDARD);
    for (sal_uInt16 i = 0; i < nSlides; ++i)
        if (rDoc.GetQdPage(i, PK_STANDARD) == pPage)
        {
            const sal_uInt16 nPara = GetTitleParagraph(i);
            if (nPara != EE_PARA_NOT_FOUND)
                maSelection = ESelection(nPara, 0);
            return;
        }
}

QdPage* OutlineView::GetActualPage() const
{
    QdDrawDocument& rDoc = *mrDocShell.GetDoc();
    if (QdPage* pPage = rDoc.GetQdPage(GetSlideOfParagraph(maSelection.nStartPara), PK_STANDARD))
        return pPage;
    return rDoc.GetQdPage(0, PK_STANDARD);
}
} // namespace qd
