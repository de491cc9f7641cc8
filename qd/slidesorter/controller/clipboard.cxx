// The slide sorter's clipboard: slides copied into the transferable's own document, cut, deleted,
// pasted after the selection, and dragged out.

#include <slidesorter/controller/clipboard.hxx>

#include <slidesorter/controller/currentslidemanager.hxx>
#include <slidesorter/controller/scrollbarhandler.hxx>
#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/controller/slotmanager.hxx>
#include <slidesorter/controller/transferable.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/slidesorterviewshell.hxx>
#include <slidesorter/view/insertionindicator.hxx>
#include <slidesorter/view/slidesorterview.hxx>
#include <slidesorter/view/viewoverlays.hxx>

#include <docmodel/drawdoc.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <view/qdxfer.hxx>
#include <view/viewclipboard.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <appframe/docfile.hxx>
#include <guikit/svapp.hxx>
#include <shapekit/svdtypes.hxx>
#include <uitools/transfer.hxx>

#include <cstdlib>

namespace qd::slidesorter::controller
{
// Slides leave as a Transferable, which copying and dragging build in the same way, and come in
// through one insertion routine shared by pasting and page drops. A drag runs from StartDrag
// through AcceptDrop and ExecuteDrop to DragFinished. Two page lists carry its state: the dragged
// slides, which a move to another document still has to delete, and the slides to select at the
// end. Dropped shapes take another path and are forwarded to the main view shell. Without a slide
// sorter, copy, cut, delete and paste still work, while drags do not start and drops are refused.
Clipboard::Clipboard(model::SlideSorterModel& rModel, SelectionManager& rSelectionManager)
    : mrModel(rModel), mrSelectionManager(rSelectionManager)
{
}

// The stored pointer is what enables dragging and dropping: those methods test it before they
// reach for the view, the content window or the controller. It is not owned, so the slide sorter
// has to outlive this object.
Clipboard::Clipboard(SlideSorter& rSlideSorter, SelectionManager& rSelectionManager)
    : mrModel(rSlideSorter.GetModel()), mrSelectionManager(rSelectionManager),
      mpSlideSorter(&rSlideSorter)
{
}

// Builds the transferable for the selected slides and registers it as the drag or the clipboard
// object. The reference is empty without a document, outside page mode or when no slide is
// selected, so callers test it before use.
rtl::Reference<Transferable> Clipboard::CreateSlideTransferable(bool bDrag)
{
    QdDrawDocument* pDocument = mrModel.GetDocument();
    if (pDocument == nullptr || mrModel.GetEditMode() != model::SlideSorterModel::EM_PAGE)
        return {};
    std::vector<rtl::OUString> aBookmarks;
    std::vector<QdPage*> aPages;
    // Names and pages are collected side by side: the names go to the transferable, the pointers
    // serve the end of a drag. Null entries in the selection are skipped in both.
    const auto pSelection = mrSelectionManager.GetSelectionTracker().GetPageSelection();
    for (QdPage* pPage : *pSelection)
        if (pPage)
        {
            aBookmarks.push_back(pPage->GetName());
            aPages.push_back(pPage);
        }
    if (aBookmarks.empty())
        return {};
    // Only a drag records its slides, because DragFinished may have to delete them. A plain copy
    // leaves the list alone.
    if (bDrag)
        maSelectedPages = aPages;

    // ExecutePageDrop later compares this view shell with its own to tell whether the drag began
    // here. It is null without a slide sorter or when the shell is of another type, and such a
    // drag counts as foreign.
    rtl::Reference<Transferable> xTransfer(new Transferable(
        pDocument, mpSlideSorter
                       ? dynamic_cast<SlideSorterViewShell*>(mpSlideSorter->GetViewShell())
                       : nullptr));
    if (bDrag)
        QdTransferable::SetDragObject(xTransfer.get());
    else
        QdTransferable::SetClipboardObject(xTransfer.get());
    // The copies live in a document of the transferable's own, so that the clipboard keeps them
    // when the source changes or goes.
    xTransfer->TakeWorkDocument(new QdDrawDocument(pDocument->GetDocumentType()));
    // The display name is the medium's name; it stays at its default when the document has no
    // shell or the shell has no medium.
    TransferableObjectDescriptor aDescriptor;
    if (const QfxMedium* pMedium =
            pDocument->GetDocSh() ? pDocument->GetDocSh()->GetMedium() : nullptr)
        aDescriptor.maDisplayName = pMedium->GetName();
    xTransfer->ReplaceObjectDescriptor(aDescriptor);
    // A drag names the slides of the document; a copy keeps its own.
    xTransfer->TakePageNames(aBookmarks, !bDrag);
    return xTransfer;
}

void Clipboard::DoCopy(::Window* pWindow)
{
    if (const rtl::Reference<Transferable> xTransfer = CreateSlideTransferable(false);
        xTransfer.is())
        xTransfer->CopyToClipboard(pWindow);
}

// The page count is tested before the copy as well as in DoDelete, so that a cut refused on the
// last remaining slide leaves the clipboard as it was.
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

// Pastes behind the last entry of the selection or, with nothing selected, at the insertion
// indicator. With neither, the index stays -1 and nothing is inserted. Afterwards the pasted
// slides are the selection.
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
        // The selection is copied because the loop changes it while reading. All entries but the
        // last are deselected, and the last gives the place: if it is the slide at index 3, the
        // paste goes to index 4.
        const std::vector<QdPage*> aSelection = *rTracker.GetPageSelection();
        for (std::size_t n = 0; n + 1 < aSelection.size(); ++n)
            rTracker.DeselectPage(aSelection[n]);
        nInsertionIndex = model::SlideSorterModel::IndexOfPage(*aSelection.back()) + 1;
    }
    if (nInsertionIndex < 0)
        return;
    const sal_Int32 nInserted = PasteTransferable(*pTransferable, nInsertionIndex);
    rTracker.DeselectAll();
    // Two slides pasted at index 4 select indexes 4 and 5.
    for (sal_Int32 n = nInsertionIndex; n < nInsertionIndex + nInserted; ++n)
        rTracker.SelectPage(int(n));
}

// Inserts the slides in front of the given slide index and returns their number, or 0 without a
// target document or a source. The number is taken from the source before the insertion, and
// callers use it to find the new slides by index. The selection is cleared on the way, so callers
// set the new one.
sal_Int32 Clipboard::PasteTransferable(const QdTransferable& rTransferable,
                                       sal_Int32 nInsertionIndex)
{
    QdDrawDocument* pDocument = mrModel.GetDocument();
    if (pDocument == nullptr)
        return 0;
    // Named slides of their document, or every slide of the transferable's own document.
    QdDrawDocument* pSource = nullptr;
    // Left null for a work document, which stands for all its slides; otherwise it points into the
    // transferable, which must stay alive until the insertion is done.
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
        // Converts the slide index to a page number of the document, where slides have the odd
        // numbers: index 0 becomes 1, index 3 becomes 7. Master pages are merged only if the
        // slides come from another document.
        pDocument->InsertBookmarkPages(
            pBookmarks, nullptr, sal_uInt16(2 * nInsertionIndex + 1), pSource,
            {.mbCopy = true, .mbMergeMasterPages = rTransferable.GetSourceDoc() != pDocument});
    }
    // The model follows the document's new pages.
    mrModel.Resync();
    // The tracker is updated after the model, not before, so that it sees the new pages. Callers
    // rely on both when they look up or select the inserted slides by index.
    mrSelectionManager.GetSelectionTracker().UpdateAllPages();
    return nCount;
}

void Clipboard::StartDrag(const Point& rPosition, ::Window* pWindow)
{
    // Both lists are emptied before any early return, so that nothing left from a previous drag
    // can be deleted or selected at the end of this one.
    maSelectedPages.clear();
    maPagesToSelect.clear();
    if (!mpSlideSorter)
        return;
    if (!pWindow)
        pWindow = mpSlideSorter->GetContentWindow();
    const rtl::Reference<Transferable> xTransfer = CreateSlideTransferable(true);
    if (!xTransfer.is() || !pWindow)
        return;
    // The start is kept in logic coordinates because ExecutePageDrop compares it with a drop
    // position converted the same way.
    xTransfer->SetStartPos(pWindow->PixelToLogic(rPosition));
    // With all slides selected, only copying is offered: moving them to another document would
    // leave this one without slides.
    const bool bAll =
        mrSelectionManager.GetSelectionTracker().GetSelectedPageCount() == mrModel.GetPageCount();
    xTransfer->StartDrag(pWindow, bAll ? DND_ACTION_COPY : DND_ACTION_COPYMOVE);
}

// Ends a drag that started here, after any drop has been executed. It first clears the visual
// feedback, then deletes slides that were moved away, and last selects what a drop in this slide
// sorter left in maPagesToSelect.
void Clipboard::DragFinished(sal_Int8 nDropAction)
{
    if (mpSlideSorter)
    {
        view::ViewOverlays& rOverlays = mpSlideSorter->GetView().GetOverlays();
        rOverlays.GetInsertionIndicatorOverlay().Hide();
        rOverlays.GetSubstitutionOverlay().Clear();
        mpSlideSorter->GetView().RequestRepaint();
    }
    if (QdTransferable* pDrag = QdTransferable::GetDragObject())
        pDrag->ForgetSourceView();
    SlideSelectionTracker& rTracker = mrSelectionManager.GetSelectionTracker();
    // A move within this slide sorter has already emptied the list in ExecutePageDrop, so its
    // slides are not deleted here.
    if ((nDropAction & DND_ACTION_MOVE) != 0 && !maSelectedPages.empty())
    {
        // The slides went to another document: they leave this one.
        rTracker.DeselectAll();
        // DeleteSelectedPages works on the current selection, which may have changed during the
        // drag, so the dragged slides are selected again first.
        rTracker.SetPageSelection(maSelectedPages);
        mrSelectionManager.DeleteSelectedPages();
    }
    maSelectedPages.clear();
    // A drag that put nothing here leaves the selection as it is.
    if (!maPagesToSelect.empty())
    {
        rTracker.DeselectAll();
        rTracker.SetPageSelection(maPagesToSelect);
    }
    maPagesToSelect.clear();
}

// The running drag if it carries pages and this slide sorter is in page mode, otherwise null.
// Accepting and executing a page drop both ask here, so they agree on what is refused.
QdTransferable* Clipboard::GetDroppablePages() const
{
    QdTransferable* pDrag = QdTransferable::GetDragObject();
    if (!pDrag || !pDrag->IsPageTransferable() ||
        mrModel.GetEditMode() != model::SlideSorterModel::EM_PAGE)
        return nullptr;
    return pDrag;
}

// False also when there is no drag object at all; such a drop takes the page path, where
// GetDroppablePages turns it down.
bool Clipboard::IsShapeDrop()
{
    const QdTransferable* pDrag = QdTransferable::GetDragObject();
    return pDrag && !pDrag->IsPageTransferable();
}

// Slides and drawing pages are the drawing view shells that take shapes; the shapes go onto the
// page's place in the model, as a drop on a page tab does.
ViewShell* Clipboard::GetShapeDropTarget(const Point& rPixel, sal_uInt16& rnPage) const
{
    // Returns null when the shapes cannot be dropped. A page number passed in is kept;
    // QDRPAGE_NOTFOUND is replaced by the number of the page under the pointer, which the callers
    // then hand on.
    ViewShell* pShell = mpSlideSorter ? mpSlideSorter->GetViewShell() : nullptr;
    const std::shared_ptr<ViewShell> pMain =
        pShell ? pShell->GetViewShellBase().GetMainViewShell() : nullptr;
    // The cast gives null for a missing shell too, so this one test also protects the type queries
    // behind it.
    if (!dynamic_cast<DrawViewShell*>(pMain.get()) ||
        (pMain->GetShellType() != ViewShell::ST_IMPRESS &&
         pMain->GetShellType() != ViewShell::ST_DRAW))
        return nullptr;
    if (rnPage == QDRPAGE_NOTFOUND)
    {
        const model::SharedPageDescriptor pDescriptor =
            mrModel.GetPageDescriptor(mpSlideSorter->GetView().GetPageIndexAtPoint(rPixel));
        if (!pDescriptor || !pDescriptor->GetPage())
            return nullptr;
        rnPage = pDescriptor->GetPage()->GetPageNum();
    }
    return pMain.get();
}

// Splits by what is dragged: pages are handled here, shapes by the main view shell. ExecuteDrop
// splits in the same way, so the drop goes where the feedback was given.
sal_Int8 Clipboard::AcceptDrop(const AcceptDropEvent& rEvent, DropTargetHelper& rTarget,
                               ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    if (!IsShapeDrop())
        return AcceptPageDrop(rEvent, pWindow);
    ViewShell* pTargetShell = GetShapeDropTarget(rEvent.maPosPixel, nPage);
    return pTargetShell ? pTargetShell->AcceptDrop(rEvent, rTarget, pWindow, nPage, nLayer)
                        : DND_ACTION_NONE;
}

sal_Int8 Clipboard::ExecuteDrop(const ExecuteDropEvent& rEvent, DropTargetHelper& rTarget,
                                ::Window* pWindow, sal_uInt16 nPage, sal_uInt8 nLayer)
{
    if (!IsShapeDrop())
        return ExecutePageDrop(rEvent, pWindow);
    ViewShell* pTargetShell = GetShapeDropTarget(rEvent.maPosPixel, nPage);
    return pTargetShell ? pTargetShell->ExecuteDrop(rEvent, rTarget, pWindow, nPage, nLayer)
                        : DND_ACTION_NONE;
}

// Gives feedback while pages are dragged over the window and changes neither the document nor the
// selection. The proposed action is accepted as it is.
sal_Int8 Clipboard::AcceptPageDrop(const AcceptDropEvent& rEvent, ::Window* pWindow)
{
    if (!mpSlideSorter || !pWindow || !GetDroppablePages())
        return DND_ACTION_NONE;
    view::ViewOverlays& rOverlays = mpSlideSorter->GetView().GetOverlays();
    if (rEvent.mbLeaving)
    {
        rOverlays.GetInsertionIndicatorOverlay().Hide();
        mpSlideSorter->GetView().RequestRepaint();
        return DND_ACTION_NONE;
    }
    // The overlays work in logic coordinates, whereas the scroll bar handler below takes the pixel
    // position.
    const Point aPosition = pWindow->PixelToLogic(rEvent.maPosPixel);
    rOverlays.GetInsertionIndicatorOverlay().SetPosition(aPosition, mrModel.GetPageCount());
    rOverlays.GetInsertionIndicatorOverlay().Show();
    rOverlays.GetSubstitutionOverlay().SetPosition(aPosition);
    mpSlideSorter->GetView().RequestRepaint();
    mpSlideSorter->GetController().GetScrollBarHandler().AutoScroll(rEvent.maPosPixel);
    return rEvent.mnAction;
}

// A drop back at (almost) where the drag started does nothing; a move inside this slide sorter
// moves the slides, anything else inserts copies, which a move deletes at its source when the
// drag is over.
sal_Int8 Clipboard::ExecutePageDrop(const ExecuteDropEvent& rEvent, ::Window* pWindow)
{
    QdTransferable* pDrag = GetDroppablePages();
    if (!mpSlideSorter || !pWindow || !pDrag)
        return DND_ACTION_NONE;
    const auto* pOwn = dynamic_cast<const Transferable*>(pDrag);
    // The shell is tested for null first, since two missing shells would otherwise compare equal
    // and make a foreign drag look like one from here.
    const bool bFromHere =
        pOwn && pOwn->GetViewShell() && pOwn->GetViewShell() == mpSlideSorter->GetViewShell();
    const Point aPosition = pWindow->PixelToLogic(rEvent.maPosPixel);
    const bool bCounts = !bFromHere || (std::abs(aPosition.X() - pDrag->GetStartPos().X()) > 1 &&
                                        std::abs(aPosition.Y() - pDrag->GetStartPos().Y()) > 1);
    view::InsertionIndicatorOverlay& rIndicator =
        mpSlideSorter->GetView().GetOverlays().GetInsertionIndicatorOverlay();
    // The index is worked out anew from the drop point rather than taken from the last
    // AcceptPageDrop. The indicator is hidden before the checks below, so it also disappears when
    // the drop is refused.
    rIndicator.SetPosition(aPosition, mrModel.GetPageCount());
    const sal_Int32 nInsertionIndex = rIndicator.GetInsertionPageIndex();
    rIndicator.Hide();
    mpSlideSorter->GetView().RequestRepaint();
    if (!bCounts || nInsertionIndex < 0)
        return DND_ACTION_NONE;

    // Held until the method returns, and so across the move, the master page assignment and the
    // paste alike.
    SlideSorterController::ModelChangeLock aLock(mpSlideSorter->GetController());
    if (bFromHere && rEvent.mnAction == DND_ACTION_MOVE)
    {
        // Nothing is left for the drag's end to delete.
        maPagesToSelect = maSelectedPages;
        maSelectedPages.clear();
        // Works on the selection, not on the saved list. DragFinished selects the same slides
        // again from maPagesToSelect.
        mrSelectionManager.MoveSelectedPagesToInsertionIndex(nInsertionIndex);
        return DND_ACTION_NONE;
    }
    if (QdPage* pMaster = FirstDroppedMasterPage(*pDrag))
    {
        // Names of masters give the current slide that master instead of inserting slides.
        const model::SharedPageDescriptor pCurrent =
            mpSlideSorter->GetController().GetCurrentSlideManager()->GetCurrentSlide();
        if (!pCurrent || !pCurrent->GetPage() || !mrModel.GetDocument())
            return DND_ACTION_NONE;
        // The reverse of the conversion in PasteTransferable: page number 7 gives slide index (7 -
        // 1) / 2 = 3.
        AssignDroppedMasterPage(*mrModel.GetDocument(),
                                sal_uInt16((pCurrent->GetPage()->GetPageNum() - 1) / 2), *pDrag,
                                *pMaster);
        return rEvent.mnAction;
    }
    const sal_Int32 nInserted = PasteTransferable(*pDrag, nInsertionIndex);
    if (bFromHere)
    {
        // DragFinished will follow in this same object, so the copies are only noted here and
        // selected there. The lookup by index works because PasteTransferable has already
        // resynchronized the model.
        for (sal_Int32 n = nInsertionIndex; n < nInsertionIndex + nInserted; ++n)
            if (const model::SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(n))
                maPagesToSelect.push_back(pDescriptor->GetPage());
        return rEvent.mnAction;
    }
    // No end of the drag reaches this slide sorter: the inserted slides are selected once the
    // document has settled.
    auto pSelect =
        std::make_unique<SelectionCommand>(mrSelectionManager.GetSelectionTracker(), mrModel);
    for (sal_Int32 n = nInsertionIndex; n < nInsertionIndex + nInserted; ++n)
        pSelect->AddSlide(int(n));
    // The slot manager takes over ownership of the command, which carries the slides as indexes.
    mpSlideSorter->GetController().GetSlotManager()->ExecuteCommand(std::move(pSelect));
    return rEvent.mnAction;
}
} // namespace qd::slidesorter::controller
