// The selected state of the slide sorter's descriptors: counted, with the most recently
// selected page and the anchor of the selection, and change announcements held in batches.
#pragma once

#include <slidesorter/model/pagedescriptor.hxx>

#include <memory>
#include <vector>

class QdPage;

namespace qd::slidesorter::model
{
class SlideSorterModel;
}

namespace qd::slidesorter::controller
{
class SelectionManager;

class SlideSelectionTracker
{
public:
    SlideSelectionTracker(model::SlideSorterModel& rModel, SelectionManager& rSelectionManager);
    SlideSelectionTracker(const SlideSelectionTracker&) = delete;
    SlideSelectionTracker& operator=(const SlideSelectionTracker&) = delete;

    int GetPageCount() const;
    int GetSelectedPageCount() const { return mnSelectedPageCount; }

    /** Announcements wait until the last enabling. */
    void DisableBroadcasting();
    void EnableBroadcasting(bool bMakeSelectionVisible = true);

    bool IsPageSelected(int nPageIndex);
    void SelectPage(const model::SharedPageDescriptor& rpDescriptor);
    void SelectPage(int nPageIndex);
    /** Only when the page is the one at its index. */
    void SelectPage(const QdPage* pPage);
    void DeselectPage(const model::SharedPageDescriptor& rpDescriptor);
    void DeselectPage(int nPageIndex);
    void DeselectPage(const QdPage* pPage);
    /** Selects these pages; deselects nothing. */
    void SetPageSelection(const std::vector<QdPage*>& rPages);
    void SelectAllPages();
    void DeselectAll();
    /** A page left the document (removed, undone, a master dropped): it leaves the selection,
        its anchor and the model at once, before anything asks for the selected pages. */
    void ForgetPage(const QdPage* pPage);
    /** Each descriptor takes its page's own selected flag. */
    void UpdateAllPages();

    /** While set, descriptors write their selection into their pages too. */
    void SetUpdatePageFlags(bool bUpdate) { mbUpdatePageFlags = bUpdate; }

    model::SharedPageDescriptor GetSelectionAnchor() const { return mpSelectionAnchor; }
    model::SharedPageDescriptor GetMostRecentlySelectedPage() const
    {
        return mpMostRecentlySelectedPage;
    }
    /** The selected pages in index order. */
    std::shared_ptr<std::vector<QdPage*>> GetPageSelection();

private:
    void SelectionHasChanged();
    model::SharedPageDescriptor DescriptorOfPage(const QdPage* pPage);

    bool mbUpdatePageFlags = false;
    model::SlideSorterModel& mrModel;
    SelectionManager& mrSelectionManager;
    int mnSelectedPageCount = 0;
    int mnBroadcastDisableLevel = 0;
    bool mbIsBroadcastPending = false;
    model::SharedPageDescriptor mpMostRecentlySelectedPage;
    model::SharedPageDescriptor mpSelectionAnchor;
};
} // namespace qd::slidesorter::controller
