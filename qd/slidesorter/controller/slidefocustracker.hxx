// The slide that has the keyboard focus and whether its indicator shows; the focus moves by
// the arrow keys over the grid, and past the first or last slide it goes to the pane's tool box.
#pragma once

#include <slidesorter/model/pagedescriptor.hxx>

#include <basetools/link.hxx>

#include <vector>

namespace qd::slidesorter::model
{
class SlideSorterModel;
}
namespace qd::slidesorter::view
{
class GridLayouter;
}

namespace qd::slidesorter::controller
{
class SlideFocusTracker
{
public:
    enum FocusMoveDirection
    {
        FMD_NONE = 0,
        FMD_LEFT = 1,
        FMD_RIGHT = 2,
        FMD_UP = 3,
        FMD_DOWN = 4,
    };

    /** rToolBoxFocus is called when the focus leaves the slides for the tool box. */
    SlideFocusTracker(model::SlideSorterModel& rModel, const view::GridLayouter& rLayouter,
                      const Link& rToolBoxFocus);
    SlideFocusTracker(const SlideFocusTracker&) = delete;
    SlideFocusTracker& operator=(const SlideFocusTracker&) = delete;

    bool IsFocusShowing() const { return mbPageIsFocused; }
    int GetFocusedPageIndex() const { return mnFocusIndex; }
    model::SharedPageDescriptor GetFocusedPageDescriptor();
    void ShowFocus();
    void HideFocus();
    /** Nothing without a focused index; returns whether the indicator shows. */
    bool ToggleFocus();
    /** Only while the indicator shows. */
    void MoveFocus(FocusMoveDirection eDirection);
    void SetFocusedPage(int nPageIndex);
    void SetFocusedPage(const model::SharedPageDescriptor& rpDescriptor);
    void FocusPage(int nPageIndex);

    void AddFocusChangeListener(const Link& rListener);
    void RemoveFocusChangeListener(const Link& rListener);

private:
    void ShowFocusIndicator(const model::SharedPageDescriptor& rpDescriptor);
    void HideFocusIndicator(const model::SharedPageDescriptor& rpDescriptor);
    void SetFocusToToolBox();

    model::SlideSorterModel& mrModel;
    const view::GridLayouter& mrLayouter;
    Link maToolBoxFocus;
    int mnFocusIndex = 0;
    bool mbPageIsFocused = false;
    std::vector<Link> maFocusChangeListeners;
};
} // namespace qd::slidesorter::controller
