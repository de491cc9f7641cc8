// The slide sorter's selection manager: its listeners told of changes, and the selected pages moved
// or deleted in the document.

#include <slidesorter/controller/selectionmanager.hxx>

#include <slidesorter/controller/slotmanager.hxx>
#include <slidesorter/model/slidesortermodel.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <modulebase/qdresid.hxx>

#include <shapekit/svdundo.hxx>

#include <algorithm>

namespace qd::slidesorter::controller
{
SelectionManager::SelectionManager(model::SlideSorterModel& rModel, SlotManager& rSlotManager)
    : mrModel(rModel), mrSlotManager(rSlotManager), maSelectionTracker(rModel, *this)
{
}

void SelectionManager::SelectionHasChanged(bool bMakeSelectionVisible)
{
    if (bMakeSelectionVisible)
        mbIsMakeSelectionVisiblePending = true;
    // A listener may remove itself while it is called.
    const std::vector<Link> aListeners(maSelectionChangeListeners);
    for (const Link& rListener : aListeners)
        rListener.Call(nullptr);
}

void SelectionManager::AddSelectionChangeListener(const Link& rListener)
{
    if (std::find(maSelectionChangeListeners.begin(), maSelectionChangeListeners.end(),
                  rListener) == maSelectionChangeListeners.end())
        maSelectionChangeListeners.push_back(rListener);
}

void SelectionManager::RemoveSelectionChangeListener(const Link& rListener)
{
    std::erase(maSelectionChangeListeners, rListener);
}

bool SelectionManager::MoveSelectedPagesToInsertionIndex(sal_Int32 nInsertionIndex)
{
    if (nInsertionIndex < 0)
        return false;
    return MoveSelectedPages(nInsertionIndex == 0 ? QDRPAGE_NOTFOUND
                                                  : sal_uInt16(nInsertionIndex - 1));
}

bool SelectionManager::MoveSelectedPages(sal_uInt16 nInsertionIndex)
{
    QdDrawDocument* pDocument = mrModel.GetDocument();
    if (pDocument == nullptr || mrModel.GetEditMode() != model::SlideSorterModel::EM_PAGE)
        return false;
    mrModel.SynchronizeDocumentSelection();

    // The moved slides stand at t - n + 1 ... t - n + k, n of them selected up to t.
    const int nSelected = maSelectionTracker.GetSelectedPageCount();
    int nFirst = 0;
    if (nInsertionIndex != 0xFFFF)
    {
        int nBefore = 0;
        for (int nIndex = 0; nIndex <= int(nInsertionIndex) && nIndex < mrModel.GetPageCount();
             ++nIndex)
            if (maSelectionTracker.IsPageSelected(nIndex))
                ++nBefore;
        nFirst = int(nInsertionIndex) - nBefore + 1;
    }
    auto pCommand = std::make_unique<SelectionCommand>(maSelectionTracker, mrModel);
    for (int nIndex = nFirst; nIndex < nFirst + nSelected; ++nIndex)
        pCommand->AddSlide(nIndex);

    const bool bMoved = pDocument->MoveSelectedPages(nInsertionIndex);
    if (bMoved)
    {
        // The descriptors name pages by index: made anew for the new order.
        maSelectionTracker.DeselectAll();
        mrModel.Resync();
        maSelectionTracker.UpdateAllPages();
        mrSlotManager.ExecuteCommand(std::move(pCommand));
    }
    return bMoved;
}

void SelectionManager::DeleteSelectedPages()
{
    QdDrawDocument* pDocument = mrModel.GetDocument();
    if (pDocument == nullptr)
        return;
    const std::vector<QdPage*> aSelectedPages = *maSelectionTracker.GetPageSelection();
    maSelectionTracker.DeselectAll();
    pDocument->BegUndo(QdResId(pDocument->GetDocumentType() == DOCUMENT_TYPE_IMPRESS
                                   ? STR_UNDO_DELETE_SLIDES
                                   : STR_UNDO_DELETE_PAGES)
                           .toString());
    DeleteSelectedPagePairs(aSelectedPages,
                            mrModel.GetEditMode() == model::SlideSorterModel::EM_MASTERPAGE);
    pDocument->EndUndo();
    mrModel.Resync();
    maSelectionTracker.UpdateAllPages();
}

namespace
{
// The delete action owns the page it took out; without undo the page goes at once.
void removeWithUndo(QdDrawDocument& rDocument, QdPage& rPage, bool bUndo)
{
    if (bUndo)
        rDocument.AddUndo(rDocument.GetQdrUndoFactory().CreateUndoDeletePage(rPage));
    QdrPage* pRemoved = rPage.IsMasterPage() ? rDocument.RemoveMasterPage(rPage.GetPageNum())
                                             : rDocument.RemovePage(rPage.GetPageNum());
    if (!bUndo)
        delete pRemoved;
}
} // namespace

// From the last to the first, while two pages of the kind are left: a slide with its notes
// page, or a master pair that no page uses.
void SelectionManager::DeleteSelectedPagePairs(const std::vector<QdPage*>& rSelectedPages,
                                               bool bMasters)
{
    QdDrawDocument& rDocument = *mrModel.GetDocument();
    const bool bUndo = rDocument.IsUndoEnabled();
    const auto lookup = [&rDocument, bMasters](sal_uInt16 nIndex, PageKind eKind)
    {
        return bMasters ? rDocument.GetMasterQdPage(nIndex, eKind)
                        : rDocument.GetQdPage(nIndex, eKind);
    };
    for (auto it = rSelectedPages.rbegin(); it != rSelectedPages.rend(); ++it)
    {
        const sal_uInt16 nCount = bMasters ? rDocument.GetMasterQdPageCount(PK_STANDARD)
                                           : rDocument.GetQdPageCount(PK_STANDARD);
        if (nCount < 2)
            break;
        const auto nIndex = sal_uInt16(model::SlideSorterModel::IndexOfPage(**it));
        QdPage* pPage = lookup(nIndex, PK_STANDARD);
        QdPage* pNotes = lookup(nIndex, PK_NOTES);
        if (pPage != *it || (bMasters && rDocument.CountMasterPageUse(*pPage) > 0))
            continue;
        if (pNotes)
            removeWithUndo(rDocument, *pNotes, bUndo);
        removeWithUndo(rDocument, *pPage, bUndo);
    }
}
} // namespace qd::slidesorter::controller
