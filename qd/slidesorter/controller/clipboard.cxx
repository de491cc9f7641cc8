#include <slidesorter/controller/clipboard.hxx>

#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/view/insertionindicator.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/qdxfer.hxx>

#include <appframe/docfile.hxx>
#include <guikit/svapp.hxx>
#include <uitools/transfer.hxx>

namespace qd::slidesorter::controller
{
Clipboard::Clipboard(model::SlideSorterModel& rModel, SelectionManager& rSelectionManager)
    : mrModel(rModel), mrSelectionManager(rSelectionManager)
{
}

void Clipboard::DoCopy(::Window* pWindow)
{
    QdDrawDocument* pDocument = mrModel.GetDocument();
    if (pDocument == nullptr || mrModel.GetEditMode() != model::SlideSorterModel::EM_PAGE)
        return;
    std::vector<rtl::OUString> aBookmarks;
    const auto pSelection = mrSelectionManager.GetSelectionTracker().GetPageSelection();
    for (QdPage* pPage : *pSelection)
        if (pPage)
            aBookmarks.push_back(pPage->GetName());
    if (aBookmarks.empty())
        return;

    rtl::Reference<QdTransferable> xTransfer(new QdTransferable(pDocument, nullptr, false));
    QdTransferable::SetClipboardObject(xTransfer.get());
    // The copies live in a document of the transferable's own, so that the clipboard keeps them
    // when the source changes or goes.
    xTransfer->TakeWorkDocument(new QdDrawDocument(pDocument->GetDocumentType()));
    TransferableObjectDescriptor aDescriptor;
    if (const QfxMedium* pMedium =
            pDocument->GetDocSh() ? pDocument->GetDocSh()->GetMedium() : nullptr)
        aDescriptor.maDisplayName = pMedium->GetName();
    xTransfer->ReplaceObjectDescriptor(aDescriptor);
    xTransfer->TakePageNames(aBookmarks, true);
    xTransfer->CopyToClipboard(pWindow);
}

void Clipboard::DoCut(::Window* pWindow)
{
    if (mrModel.GetPageCount() <= 1)
        return;
    DoCopy(pWindow);
    DoDelete();
}

void Clipboard::DoDelete()
{
    if (mrModel.GetPageCount() > 1)
        mrSelectionManager.DeleteSelectedPages();
}

void Clipboard::DoPaste(const view::InsertionIndicator* pInsertionIndicator)
{
    const QdTransferable* pTransferable = QdTransferable::GetClipboardObject();
    if (pTransferable == nullptr || !pTransferable->IsPageTransferable() ||
        mrModel.GetEditMode() != model::SlideSorterModel::EM_PAGE)
        return;
    SlideSelectionTracker& rTracker = mrSelectionManager.GetSelectionTracker();
    sal_Int32 nInsertionIndex = -1;
    if (rTracker.GetSelectedPageCount() == 0)
    {
        if (pInsertionIndicator)
        {
            nInsertionIndex = pInsertionIndicator->GetInsertionPageIndex();
            rTracker.SelectPage(int(nInsertionIndex) - 1);
        }
    }
    else
    {
        const std::vector<QdPage*> aSelection = *rTracker.GetPageSelection();
        for (std::size_t n = 0; n + 1 < aSelection.size(); ++n)
            rTracker.DeselectPage(aSelection[n]);
        nInsertionIndex = model::SlideSorterModel::IndexOfPage(*aSelection.back()) + 1;
    }
    if (nInsertionIndex < 0)
        return;
    const sal_Int32 nInserted = PasteTransferable(*pTransferable, nInsertionIndex);
    rTracker.DeselectAll();
    for (sal_Int32 n = nInsertionIndex; n < nInsertionIndex + nInserted; ++n)
        rTracker.SelectPage(int(n));
}

sal_Int32 Clipboard::PasteTransferable(const QdTransferable& rTransferable,
                                       sal_Int32 nInsertionIndex)
{
    QdDrawDocument* pDocument = mrModel.GetDocument();
    if (pDocument == nullptr)
        return 0;
    // Named slides of their document, or every slide of the transferable's own document.
    QdDrawDocument* pSource = nullptr;
    const std::vector<rtl::OUString>* pBookmarks = nullptr;
    sal_Int32 nCount = 0;
    if (!rTransferable.GetPageBookmarks().empty() && rTransferable.GetPageDocShell())
    {
        pSource = rTransferable.GetPageDocShell()->GetDoc();
        pBookmarks = &rTransferable.GetPageBookmarks();
        nCount = sal_Int32(pBookmarks->size());
    }
    else if (QdDrawDocument* pWork = rTransferable.GetWorkDocument();
             pWork && pWork->GetQdPageCount(PK_STANDARD) > 0)
    {
        pSource = pWork;
        nCount = pWork->GetQdPageCount(PK_STANDARD);
    }
    if (pSource == nullptr)
        return 0;
    mrSelectionManager.GetSelectionTracker().DeselectAll();
    {
        SolarMutexGuard aGuard;
        pDocument->InsertBookmarkPages(
            pBookmarks, nullptr, sal_uInt16(2 * nInsertionIndex + 1), pSource,
            {.mbCopy = true, .mbMergeMasterPages = rTransferable.GetSourceDoc() != pDocument});
    }
    // The model follows the document's new pages.
    mrModel.Resync();
    mrSelectionManager.GetSelectionTracker().UpdateAllPages();
    return nCount;
}
} // namespace qd::slidesorter::controller
