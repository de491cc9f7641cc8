// Slides dragged inside the slide sorter: while the selection is dragged the insertion
// indicator follows the pointer, and on release the selected slides move to where it shows.
#pragma once

#include <slidesorter/view/insertionindicator.hxx>

#include <basetools/gen.hxx>

#include <memory>

namespace qd::slidesorter::model
{
class SlideSorterModel;
}
namespace qd::slidesorter::view
{
class GridLayouter;
class SubstitutionOverlay;
} // namespace qd::slidesorter::view

namespace qd::slidesorter::controller
{
class SelectionManager;

class DragSubstitutionHandler
{
public:
    /** The handler shows its drag in the view's insertion indicator and substitution when
        given them, else in an indicator of its own. */
    DragSubstitutionHandler(model::SlideSorterModel& rModel, SelectionManager& rSelectionManager,
                            const view::GridLayouter& rLayouter,
                            view::InsertionIndicator* pInsertionIndicator = nullptr,
                            view::SubstitutionOverlay* pSubstitution = nullptr);

    /** The drag of the selection starts, or goes on, at a point in model coordinates. Nothing
        in master page mode. */
    void Process(const Point& rModelPosition);
    void Update(const Point& rModelPosition);
    /** On release: true when the slides moved. A drop that leaves every slide where it was
        moves nothing. */
    bool End();

    bool IsShowing() const { return mbIsShowing; }
    const view::InsertionIndicator& GetInsertionIndicator() const { return mrInsertionIndicator; }
    bool HasMoved() const { return mbHasMoved; }

private:
    bool IsMoveNonTrivial();

    model::SlideSorterModel& mrModel;
    SelectionManager& mrSelectionManager;
    const view::GridLayouter& mrLayouter;
    std::unique_ptr<view::InsertionIndicator> mpOwnInsertionIndicator;
    view::InsertionIndicator& mrInsertionIndicator;
    view::SubstitutionOverlay* mpSubstitution;
    bool mbIsShowing = false;
    bool mbHasMoved = false;
};
} // namespace qd::slidesorter::controller
