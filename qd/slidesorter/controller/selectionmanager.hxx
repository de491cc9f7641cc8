// Operations on the slide sorter's selection as a whole: announcing its changes, and moving and
// deleting the selected pages in the document.
#pragma once

#include <slidesorter/controller/slideselectiontracker.hxx>

#include <basetools/link.hxx>
#include <sal/types.h>

#include <vector>

namespace qd::slidesorter::model
{
class SlideSorterModel;
}

namespace qd::slidesorter::controller
{
class SlotManager;

/** The undo comments of deleting pages of a drawing and slides of a presentation. */
inline constexpr sal_uInt16 STR_UNDO_DELETE_PAGES = 20265;
inline constexpr sal_uInt16 STR_UNDO_DELETE_SLIDES = 20332;

class SelectionManager
{
public:
    SelectionManager(model::SlideSorterModel& rModel, SlotManager& rSlotManager);
    SelectionManager(const SelectionManager&) = delete;
    SelectionManager& operator=(const SelectionManager&) = delete;

    SlideSelectionTracker& GetSelectionTracker() { return maSelectionTracker; }

    /** Calls every selection change listener; with bMakeSelectionVisible the next paint shows
        the selection. */
    void SelectionHasChanged(bool bMakeSelectionVisible = true);
    bool IsMakeSelectionVisiblePending() const { return mbIsMakeSelectionVisiblePending; }
    /** The selection was made visible. */
    void ResetMakeSelectionVisiblePending() { mbIsMakeSelectionVisiblePending = false; }

    /** Moves the selected slides behind slide nInsertionIndex (0xFFFF: before the first); they
        are selected again at their new places once the document has settled. False when
        nothing moved, always in master page mode. */
    bool MoveSelectedPages(sal_uInt16 nInsertionIndex);
    /** As MoveSelectedPages, to the place before the slide of the insertion bar's index (the
        page count: after the last); false for a negative index. */
    bool MoveSelectedPagesToInsertionIndex(sal_Int32 nInsertionIndex);
    /** One undo step; the last slide, the last master pair and masters in use stay. */
    void DeleteSelectedPages();

    /** Adding a link twice adds it once. */
    void AddSelectionChangeListener(const Link& rListener);
    void RemoveSelectionChangeListener(const Link& rListener);

private:
    void DeleteSelectedPagePairs(const std::vector<QdPage*>& rSelectedPages, bool bMasters);

    model::SlideSorterModel& mrModel;
    SlotManager& mrSlotManager;
    SlideSelectionTracker maSelectionTracker;
    std::vector<Link> maSelectionChangeListeners;
    bool mbIsMakeSelectionVisiblePending = true;
};
} // namespace qd::slidesorter::controller
