// The draw view shell's commands that make slides from slides and open the show's dialogs.

#include <drawviewsh/drawviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <slots/editslots.hxx>
#include <func/fucushow.hxx>
#include <func/fuexpandpage.hxx>
#include <func/fuslideshowdlg.hxx>
#include <view/view.hxx>

#include <appframe/request.hxx>
#include <itemstore/itemset.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>

namespace qd
{
namespace
{
// Gives null when the page has no such object, when the object is not a text object, or when it is
// still an empty placeholder, so callers need a single null test.
const OutlinerParaObject* userText(const QdPage& rPage, PresObjKind eKind)
{
    const auto* pObj = dynamic_cast<const QdrTextObj*>(rPage.GetPresObj(eKind));
    return pObj && !pObj->IsEmptyPresObj() ? pObj->GetOutlinerParaObject() : nullptr;
}

// Depth 0 is the first level. Paragraphs at depths 1, 0, 2 give true at the second one; depths 1,
// 2 or no paragraphs give false.
bool hasFirstLevel(const OutlinerParaObject& rText)
{
    for (sal_uInt16 i = 0; i < rText.Count(); ++i)
        if (rText.GetDepth(i) == 0)
            return true;
    return false;
}
} // namespace

// The indexes count standard pages only, from 0 and in ascending order: with the first and third
// slides selected the list is {0, 2}. Without a document or a selection the list is empty, but the
// pointer is never null.
std::unique_ptr<std::vector<sal_uInt16>> DrawViewShell::selectedSlides() const
{
    auto pIndexes = std::make_unique<std::vector<sal_uInt16>>();
    if (const QdDrawDocument* pDoc = GetDoc())
        for (sal_uInt16 i = 0; i < pDoc->GetQdPageCount(PK_STANDARD); ++i)
            if (pDoc->GetQdPage(i, PK_STANDARD)->IsSelected())
                pIndexes->push_back(i);
    return pIndexes;
}

bool DrawViewShell::IsSlideFunctionCommand(sal_uInt16 nSlot)
{
    return nSlot == SID_EXPAND_PAGE || nSlot == SID_SUMMARY_PAGE || nSlot == SID_PRESENTATION_DLG ||
           nSlot == SID_CUSTOMSHOW_DLG;
}

void DrawViewShell::ExecuteSlideFunction(QfxRequest& rReq)
{
    View* pView = GetView();
    // Both commands work from the slides' text, so an open text edit is ended before either
    // starts. The two dialog commands leave it open.
    if ((rReq.GetSlot() == SID_EXPAND_PAGE || rReq.GetSlot() == SID_SUMMARY_PAGE) && pView &&
        pView->IsTextEdit())
        pView->QdrEndTextEdit();
    switch (rReq.GetSlot())
    {
    case SID_EXPAND_PAGE:
        FuExpandPage::Create(this, GetActiveWindow(), pView, GetDoc(), rReq);
        break;
    case SID_SUMMARY_PAGE:
        // The selected slides, as the slide sorter gives them: without a list nothing is made.
        FuSummaryPage::Create(this, GetActiveWindow(), pView, GetDoc(), rReq, selectedSlides());
        break;
    case SID_PRESENTATION_DLG:
        // Only this function object is handed on to the shell; the other three cases do not use
        // what Create returns.
        startTemporaryFunction(
            FuSlideShowDlg::Create(this, GetActiveWindow(), pView, GetDoc(), rReq));
        break;
    case SID_CUSTOMSHOW_DLG:
        FuCustomShowDlg::Create(this, GetActiveWindow(), pView, GetDoc(), rReq);
        break;
    default:
        break;
    }
    // Reached for every slot, also one that matched no case.
    ActivateOldFunction();
    rReq.Ignore();
}

void DrawViewShell::GetSlideFunctionState(QfxItemSet& rSet)
{
    const QdrPageView* pPageView = GetView() ? GetView()->GetQdrPageView() : nullptr;
    const auto* pPage = pPageView ? dynamic_cast<const QdPage*>(pPageView->GetPage()) : nullptr;
    // A master page or a page of another kind counts as no page, which disables both slide-making
    // commands below.
    if (pPage && (pPage->GetPageKind() != PK_STANDARD || pPage->IsMasterPage()))
        pPage = nullptr;
    QfxWhichIter aIter(rSet);
    for (sal_uInt16 nWhich = aIter.FirstWhich(); nWhich; nWhich = aIter.NextWhich())
    {
        if (nWhich == SID_EXPAND_PAGE)
        {
            // Expanding needs the shown page to be selected and its outline object to hold real
            // text.
            const OutlinerParaObject* pText =
                pPage && pPage->IsSelected() ? userText(*pPage, PRESOBJ_OUTLINE) : nullptr;
            // Text whose paragraphs all lie deeper than depth 0 disables the command just as
            // missing text does.
            if (!pText || !hasFirstLevel(*pText))
                rSet.DisableItem(nWhich);
        }
        else if (nWhich == SID_SUMMARY_PAGE && (!pPage || !userText(*pPage, PRESOBJ_TITLE)))
            rSet.DisableItem(nWhich);
    }
}
} // namespace qd
