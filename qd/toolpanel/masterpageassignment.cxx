// Master page assignment: slides of a list get the master by name, each through the
// document's own assignment, within one undo list action.

#include <toolpanel/masterpageassignment.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <modulebase/qdresid.hxx>

namespace qd::toolpanel::controls::MasterPageAssignment
{
namespace
{
// The undo comment of a master page change ("Apply presentation layout").
constexpr sal_uInt16 STR_UNDO_SET_PRESLAYOUT = 20354;

sal_uInt16 slideIndexOf(const QdPage& rPage)
{
    return sal_uInt16((rPage.GetPageNum() - 1) / 2);
}
} // namespace

QdPage* FindSlideUsingMasterPage(QdPage* pMaster)
{
    auto* pDoc = pMaster ? dynamic_cast<QdDrawDocument*>(pMaster->GetModel()) : nullptr;
    if (!pDoc)
        return nullptr;
    for (sal_uInt16 i = pDoc->GetQdPageCount(PK_STANDARD); i > 0; --i)
    {
        QdPage* pSlide = pDoc->GetQdPage(i - 1, PK_STANDARD);
        if (pSlide && pSlide->TRG_HasMasterPage() && &pSlide->TRG_GetMasterPage() == pMaster)
            return pSlide;
    }
    return nullptr;
}

std::vector<QdPage*> AllSlides(QdDrawDocument& rTarget)
{
    std::vector<QdPage*> aSlides;
    for (sal_uInt16 i = 0; i < rTarget.GetQdPageCount(PK_STANDARD); ++i)
        aSlides.push_back(rTarget.GetQdPage(i, PK_STANDARD));
    return aSlides;
}

void AssignToPageList(QdDrawDocument& rTarget, QdPage* pMaster,
                      const std::vector<QdPage*>& rPageList)
{
    // A master of another document is copied in from there, with its layout styles.
    auto* pSource = pMaster ? dynamic_cast<QdDrawDocument*>(pMaster->GetModel()) : nullptr;
    if (pMaster && !pSource)
        return;
    qd::UndoManager* pUndoManager = rTarget.GetDocUndoManager();
    if (pUndoManager)
        pUndoManager->EnterListAction(QdResId(STR_UNDO_SET_PRESLAYOUT).toString(), rtl::OUString());
    // Names first: an assignment may remove a master that no slide uses any more. A master
    // is found by its layout's base name.
    const rtl::OUString sName =
        pMaster ? QdLayoutMasterName(pMaster->GetLayoutName()) : rtl::OUString();
    std::vector<sal_uInt16> aIndices;
    for (QdPage* pPage : rPageList)
        if (pPage && pPage->GetModel() == &rTarget && pPage->GetPageKind() == PK_STANDARD &&
            !pPage->IsMasterPage())
            aIndices.push_back(slideIndexOf(*pPage));
    for (const sal_uInt16 nIndex : aIndices)
        rTarget.SetMasterPage(nIndex, sName, pSource, false, false);
    if (pUndoManager)
        pUndoManager->LeaveListAction();
}
} // namespace qd::toolpanel::controls::MasterPageAssignment
