// The slide sorter's selection tracker: pages selected and deselected, the count, the anchor and
// the last selected page, and batched announcements.

#include <slidesorter/controller/slideselectiontracker.hxx>

#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/model/slidesortermodel.hxx>

#include <docmodel/qdpage.hxx>

namespace qd::slidesorter::controller
{
using model::SharedPageDescriptor;

SlideSelectionTracker::SlideSelectionTracker(model::SlideSorterModel& rModel,
                                             SelectionManager& rSelectionManager)
    : mrModel(rModel), mrSelectionManager(rSelectionManager)
{
    // Pages can be selected in the model before the tracker exists, so the count starts from their
    // state. The manager owns this tracker and is itself still being built here: its listener list
    // does not exist yet, so nothing may be announced from this constructor.
    for (int nIndex = 0; nIndex < GetPageCount(); ++nIndex)
        if (IsPageSelected(nIndex))
            ++mnSelectedPageCount;
}

int SlideSelectionTracker::GetPageCount() const
{
    return mrModel.GetPageCount();
}

void SlideSelectionTracker::DisableBroadcasting()
{
    ++mnBroadcastDisableLevel;
}

// Calls pair with DisableBroadcasting and may nest; an extra one leaves the level at 0. Only the
// call that brings the level to 0 announces, once for the whole batch, and only its
// bMakeSelectionVisible counts.
void SlideSelectionTracker::EnableBroadcasting(bool bMakeSelectionVisible)
{
    if (mnBroadcastDisableLevel > 0)
        --mnBroadcastDisableLevel;
    if (mnBroadcastDisableLevel == 0 && mbIsBroadcastPending)
    {
        // Cleared before the call, so that a listener which opens and closes a batch of its own
        // does not announce the same change again.
        mbIsBroadcastPending = false;
        mrSelectionManager.SelectionHasChanged(bMakeSelectionVisible);
    }
}

void SlideSelectionTracker::SelectionHasChanged()
{
    if (mnBroadcastDisableLevel < 1)
        mrSelectionManager.SelectionHasChanged(true);
    else
        mbIsBroadcastPending = true;
}

bool SlideSelectionTracker::IsPageSelected(int nPageIndex)
{
    const SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(nPageIndex);
    return pDescriptor && pDescriptor->IsSelected();
}

void SlideSelectionTracker::SelectPage(const SharedPageDescriptor& rpDescriptor)
{
    if (!rpDescriptor)
        return;
    // Count, anchor and announcement follow only a real change of state, so selecting a page twice
    // counts it once. The first page selected while there is no anchor becomes the anchor; later
    // ones leave it in place.
    if (rpDescriptor->Select())
    {
        ++mnSelectedPageCount;
        mpMostRecentlySelectedPage = rpDescriptor;
        if (!mpSelectionAnchor)
            mpSelectionAnchor = rpDescriptor;
        SelectionHasChanged();
    }
    // Written even when the descriptor was already selected, which brings a differing page flag
    // into line.
    if (mbUpdatePageFlags && rpDescriptor->GetPage())
        rpDescriptor->GetPage()->SetSelected(true);
}

void SlideSelectionTracker::DeselectPage(const SharedPageDescriptor& rpDescriptor)
{
    if (!rpDescriptor)
        return;
    if (rpDescriptor->Deselect())
    {
        --mnSelectedPageCount;
        // The anchor stays on a page that is deselected alone; DeselectAll and ForgetPage are what
        // clear it.
        if (mpMostRecentlySelectedPage == rpDescriptor)
            mpMostRecentlySelectedPage.reset();
        SelectionHasChanged();
    }
    if (mbUpdatePageFlags && rpDescriptor->GetPage())
        rpDescriptor->GetPage()->SetSelected(false);
}

void SlideSelectionTracker::SelectPage(int nPageIndex)
{
    SelectPage(mrModel.GetPageDescriptor(nPageIndex));
}

void SlideSelectionTracker::DeselectPage(int nPageIndex)
{
    DeselectPage(mrModel.GetPageDescriptor(nPageIndex));
}

SharedPageDescriptor SlideSelectionTracker::DescriptorOfPage(const QdPage* pPage)
{
    if (pPage == nullptr)
        return {};
    // The page is dereferenced for its index, so it must still exist. The index alone is not
    // enough: a master page and a slide can share one, and the comparison keeps the slide from
    // being taken for the master.
    SharedPageDescriptor pDescriptor =
        mrModel.GetPageDescriptor(model::SlideSorterModel::IndexOfPage(*pPage));
    return pDescriptor && pDescriptor->GetPage() == pPage ? pDescriptor : SharedPageDescriptor();
}

void SlideSelectionTracker::SelectPage(const QdPage* pPage)
{
    SelectPage(DescriptorOfPage(pPage));
}

void SlideSelectionTracker::DeselectPage(const QdPage* pPage)
{
    DeselectPage(DescriptorOfPage(pPage));
}

void SlideSelectionTracker::SetPageSelection(const std::vector<QdPage*>& rPages)
{
    for (const QdPage* pPage : rPages)
        SelectPage(pPage);
}

void SlideSelectionTracker::SelectAllPages()
{
    for (int nIndex = 0; nIndex < GetPageCount(); ++nIndex)
        SelectPage(nIndex);
}

void SlideSelectionTracker::DeselectAll()
{
    // Each page that was selected is announced separately unless the caller has disabled
    // broadcasting.
    for (int nIndex = 0; nIndex < GetPageCount(); ++nIndex)
        DeselectPage(nIndex);
    mnSelectedPageCount = 0;
    mpMostRecentlySelectedPage.reset();
    mpSelectionAnchor.reset();
}

void SlideSelectionTracker::ForgetPage(const QdPage* pPage)
{
    if (pPage == nullptr)
        return;
    bool bWasSelected = false;
    for (int nIndex = 0; nIndex < GetPageCount(); ++nIndex)
    {
        // The page is found by comparing pointers over the whole list, not by its index, since a
        // page that left the document may no longer have a valid one.
        const SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(nIndex, false);
        if (!pDescriptor || pDescriptor->GetPage() != pPage)
            continue;
        // Not through DeselectPage: the page's own flag is no business of a sorter it left.
        bWasSelected = pDescriptor->Deselect();
        if (bWasSelected)
            --mnSelectedPageCount;
        if (mpMostRecentlySelectedPage == pDescriptor)
            mpMostRecentlySelectedPage.reset();
        if (mpSelectionAnchor == pDescriptor)
            mpSelectionAnchor.reset();
        break;
    }
    mrModel.ForgetPage(pPage);
    // Announced once the model no longer lists the page, so listeners read the selection left.
    if (bWasSelected)
        SelectionHasChanged();
}

void SlideSelectionTracker::UpdateAllPages()
{
    // Recounted from nothing, because the descriptors change here without passing through
    // SelectPage or DeselectPage. The anchor and the most recently selected page are left as they
    // are, and the change is announced even when no flag differed.
    mnSelectedPageCount = 0;
    model::PageEnumeration aAllPages(mrModel.CreateAllPagesEnumeration());
    while (aAllPages.HasMoreElements())
    {
        const SharedPageDescriptor pDescriptor = aAllPages.GetNextElement();
        pDescriptor->UpdateSelection();
        if (pDescriptor->IsSelected())
            ++mnSelectedPageCount;
    }
    SelectionHasChanged();
}

std::shared_ptr<std::vector<QdPage*>> SlideSelectionTracker::GetPageSelection()
{
    auto pSelection = std::make_shared<std::vector<QdPage*>>();
    pSelection->reserve(std::size_t(mnSelectedPageCount));
    model::PageEnumeration aSelectedPages(mrModel.CreateSelectedPagesEnumeration());
    while (aSelectedPages.HasMoreElements())
        pSelection->push_back(aSelectedPages.GetNextElement()->GetPage());
    return pSelection;
}
} // namespace qd::slidesorter::controller
