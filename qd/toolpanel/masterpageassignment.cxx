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
constexpr sal_uInt16 STR_DELETE_MASTER = 20250;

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

namespace
{
// A handout master, then pairs of slide and notes masters: the notes master follows.
bool isInMasterPair(QdDrawDocument& rSource, QdPage& rMaster)
{
    const sal_uInt16 nCount = rSource.GetMasterPageCount();
    const sal_uInt16 nNumber = rMaster.GetPageNum();
    return nCount % 2 == 1 && nNumber + 1 < nCount && rSource.GetMasterPage(nNumber) == &rMaster &&
           rSource.GetMasterPage(nNumber + 1) != nullptr;
}

/** The page takes the source's size and borders, its objects scaled along. */
void takeGeometry(QdPage& rPage, const QdPage& rSource)
{
    const Rectangle aBorder(rSource.GetLftBorder(), rSource.GetUppBorder(), rSource.GetRgtBorder(),
                            rSource.GetLwrBorder());
    rPage.ScaleObjects(rSource.GetSize(), aBorder, true);
    rPage.SetSize(rSource.GetSize());
    rPage.SetBorder(aBorder.Left(), aBorder.Top(), aBorder.Right(), aBorder.Bottom());
}

QdPage* importCopy(QdDrawDocument& rContainer, QdDrawDocument& rSource, QdPage& rMaster)
{
    if (!isInMasterPair(rSource, rMaster))
        return nullptr;
    const rtl::OUString sName = rMaster.GetName();
    for (sal_uInt16 i = 0; i < rContainer.GetMasterQdPageCount(PK_STANDARD); ++i)
        if (QdPage* pOwn = rContainer.GetMasterQdPage(i, PK_STANDARD);
            pOwn && pOwn->GetName() == sName)
            return pOwn;
    const sal_uInt16 nSlides = rContainer.GetQdPageCount(PK_STANDARD);
    if (nSlides == 0 || rContainer.InsertNewSlide(sal_uInt16(nSlides - 1)) == 0xFFFF)
        return nullptr;
    const sal_uInt16 nLast = rContainer.GetQdPageCount(PK_STANDARD) - 1;
    QdPage* pSlide = rContainer.GetQdPage(nLast, PK_STANDARD);
    if (!pSlide)
        return nullptr;
    pSlide->SetAutoLayout(AUTOLAYOUT_TITLE, true, false);
    rContainer.SetMasterPage(nLast, QdLayoutMasterName(rMaster.GetLayoutName()), &rSource, false,
                             false);
    QdPage* pCopy =
        pSlide->TRG_HasMasterPage() ? dynamic_cast<QdPage*>(&pSlide->TRG_GetMasterPage()) : nullptr;
    // The hidden document shows each template in its own proportions.
    if (pCopy)
    {
        takeGeometry(*pCopy, rMaster);
        takeGeometry(*pSlide, rMaster);
    }
    return pCopy;
}
} // namespace

QdPage* ImportMasterPageIntoContainerDocument(QdDrawDocument& rContainer, QdPage* pMaster)
{
    auto* pSource = pMaster ? dynamic_cast<QdDrawDocument*>(pMaster->GetModel()) : nullptr;
    if (!pSource)
        return nullptr;
    if (pSource == &rContainer)
        return pMaster;
    QdPage* pCopy = importCopy(rContainer, *pSource, *pMaster);
    rContainer.SetChanged(false);
    return pCopy;
}

bool DeleteUnusedMaster(QdDrawDocument& rDocument, QdPage& rMaster)
{
    if (rMaster.GetModel() != &rDocument || !rMaster.IsMasterPage() ||
        rMaster.GetPageKind() != PK_STANDARD || rDocument.CountMasterPageUse(rMaster) != 0)
        return false;
    const sal_uInt16 nMasters = rDocument.GetMasterQdPageCount(PK_STANDARD);
    qd::UndoManager* pManager = rDocument.GetDocUndoManager();
    // the pair and the layout's style sheets go back together
    if (pManager && rDocument.IsUndoEnabled())
        pManager->EnterListAction(QdResId(STR_DELETE_MASTER).toString(), rtl::OUString());
    const bool bPrecious = rMaster.IsPrecious();
    rMaster.SetPrecious(false);
    rDocument.RemoveObsoleteMasterPages(&rMaster, false, true);
    if (pManager && rDocument.IsUndoEnabled())
        pManager->LeaveListAction();
    if (rDocument.GetMasterQdPageCount(PK_STANDARD) < nMasters)
        return true;
    rMaster.SetPrecious(bPrecious); // kept (no notes master beside it): as it was
    return false;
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
    // The default master is made once, for the first slide; the others take that one.
    rtl::OUString sLayout = sName;
    for (const sal_uInt16 nIndex : aIndices)
    {
        rTarget.SetMasterPage(nIndex, sLayout, pSource, false, false);
        const QdPage* pSlide = pSource ? nullptr : rTarget.GetQdPage(nIndex, PK_STANDARD);
        if (pSlide && pSlide->TRG_HasMasterPage())
        {
            sLayout = QdLayoutMasterName(pSlide->GetLayoutName());
            pSource = &rTarget;
        }
    }
    if (pUndoManager)
        pUndoManager->LeaveListAction();
}
} // namespace qd::toolpanel::controls::MasterPageAssignment
