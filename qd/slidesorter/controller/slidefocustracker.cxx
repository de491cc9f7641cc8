// The slide sorter's focus: the focused page, its indicator shown and hidden, and the focus moved
// by the arrow keys over the grid.

#include <slidesorter/controller/slidefocustracker.hxx>

#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/view/gridlayouter.hxx>

#include <algorithm>

namespace qd::slidesorter::controller
{
namespace
{
/** Hides a showing indicator for its scope and shows it again at its end. */
class FocusHideGuard
{
public:
    // The constructor only notes whether the indicator was showing. At scope end ShowFocus looks
    // the page up by the index held at that moment, so an index changed inside the scope moves the
    // indicator from the old page to the new one. A hidden indicator stays hidden.
    explicit FocusHideGuard(SlideFocusTracker& rTracker)
        : mrTracker(rTracker), mbWasShowing(rTracker.IsFocusShowing())
    {
        if (mbWasShowing)
            mrTracker.HideFocus();
    }
    ~FocusHideGuard()
    {
        if (mbWasShowing)
            mrTracker.ShowFocus();
    }
    FocusHideGuard(const FocusHideGuard&) = delete;
    FocusHideGuard& operator=(const FocusHideGuard&) = delete;

private:
    SlideFocusTracker& mrTracker;
    bool mbWasShowing;
};
} // namespace

SlideFocusTracker::SlideFocusTracker(model::SlideSorterModel& rModel,
                                     const view::GridLayouter& rLayouter, const Link& rToolBoxFocus)
    : mrModel(rModel), mrLayouter(rLayouter), maToolBoxFocus(rToolBoxFocus)
{
}

model::SharedPageDescriptor SlideFocusTracker::GetFocusedPageDescriptor()
{
    return mrModel.GetPageDescriptor(mnFocusIndex);
}

void SlideFocusTracker::ShowFocus()
{
    // The flag is set even when the model has no descriptor for the index; then no page is marked
    // and no listener is called.
    mbPageIsFocused = true;
    ShowFocusIndicator(GetFocusedPageDescriptor());
}

void SlideFocusTracker::HideFocus()
{
    mbPageIsFocused = false;
    HideFocusIndicator(GetFocusedPageDescriptor());
}

bool SlideFocusTracker::ToggleFocus()
{
    if (mnFocusIndex < 0)
        return mbPageIsFocused;
    if (mbPageIsFocused)
        HideFocus();
    else
        ShowFocus();
    return mbPageIsFocused;
}

// Up and down keep the column; past the first row up lands in the same column of the last
// row, or of the row above it when the last row is shorter.
void SlideFocusTracker::MoveFocus(FocusMoveDirection eDirection)
{
    if (mnFocusIndex < 0 || !mbPageIsFocused)
        return;
    HideFocusIndicator(GetFocusedPageDescriptor());
    const int nColumnCount = std::max<int>(mrLayouter.GetColumnCount(), 1);
    const int nPageCount = mrModel.GetPageCount();
    switch (eDirection)
    {
    case FMD_NONE:
        // Brings an index left over from a longer list back into range: index 9 with 6 pages
        // becomes 5. With no pages it becomes -1, which ToggleFocus and MoveFocus take as no
        // focused page.
        if (mnFocusIndex >= nPageCount)
            mnFocusIndex = nPageCount - 1;
        break;
    case FMD_LEFT:
        if (--mnFocusIndex < 0)
        {
            // The index wraps before the tool box gets the focus, so a later ShowFocus starts at
            // the other end of the slides. SetFocusToToolBox clears mbPageIsFocused, which keeps
            // the end of this method from showing the indicator again.
            mnFocusIndex = nPageCount - 1;
            SetFocusToToolBox();
        }
        break;
    case FMD_RIGHT:
        if (++mnFocusIndex >= nPageCount)
        {
            mnFocusIndex = 0;
            SetFocusToToolBox();
        }
        break;
    case FMD_UP:
    {
        const int nColumn = mnFocusIndex % nColumnCount;
        mnFocusIndex -= nColumnCount;
        if (mnFocusIndex < 0)
        {
            // With 10 pages in 4 columns the last page, 9, is in column 1. Up from page 0 gives 9
            // - (1 - 0) = 8, in the last row; up from page 3 finds no page below it there and
            // gives 9 - 4 + (3 - 1) = 7, one row higher.
            const int nCandidate = nPageCount - 1;
            const int nCandidateColumn = nCandidate % nColumnCount;
            if (nColumn < nCandidateColumn)
                mnFocusIndex = nCandidate - (nCandidateColumn - nColumn);
            else if (nColumn > nCandidateColumn)
                mnFocusIndex = nCandidate - nColumnCount + (nColumn - nCandidateColumn);
            else
                mnFocusIndex = nCandidate;
        }
        break;
    }
    case FMD_DOWN:
    {
        const int nOldIndex = mnFocusIndex;
        mnFocusIndex += nColumnCount;
        // Past the end, down returns to the first row in the same column: with 10 pages in 4
        // columns, page 7 would go to 11 and goes to 7 % 4 = 3.
        if (mnFocusIndex >= nPageCount)
            mnFocusIndex = nOldIndex % nColumnCount;
        break;
    }
    }
    if (mbPageIsFocused)
        ShowFocusIndicator(GetFocusedPageDescriptor());
}

void SlideFocusTracker::SetFocusedPage(int nPageIndex)
{
    FocusHideGuard aGuard(*this);
    mnFocusIndex = nPageIndex;
}

void SlideFocusTracker::SetFocusedPage(const model::SharedPageDescriptor& rpDescriptor)
{
    if (!rpDescriptor || rpDescriptor->GetPage() == nullptr)
        return;
    SetFocusedPage(model::SlideSorterModel::IndexOfPage(*rpDescriptor->GetPage()));
}

void SlideFocusTracker::FocusPage(int nPageIndex)
{
    // Unlike SetFocusedPage, an unchanged index does not hide and show the indicator, so listeners
    // are not called for it.
    if (nPageIndex == mnFocusIndex)
        return;
    FocusHideGuard aGuard(*this);
    mnFocusIndex = nPageIndex;
}

void SlideFocusTracker::ShowFocusIndicator(const model::SharedPageDescriptor& rpDescriptor)
{
    if (!rpDescriptor)
        return;
    rpDescriptor->SetFocus();
    // The calls run over a copy, so a listener may add or remove links without invalidating the
    // loop.
    const std::vector<Link> aListeners(maFocusChangeListeners);
    for (const Link& rListener : aListeners)
        rListener.Call(nullptr);
}

// Listeners are not told of hiding; when the focus moves they hear of it from the show that
// follows.
void SlideFocusTracker::HideFocusIndicator(const model::SharedPageDescriptor& rpDescriptor)
{
    if (rpDescriptor)
        rpDescriptor->RemoveFocus();
}

void SlideFocusTracker::SetFocusToToolBox()
{
    HideFocus();
    maToolBoxFocus.Call(this);
}

void SlideFocusTracker::AddFocusChangeListener(const Link& rListener)
{
    if (std::find(maFocusChangeListeners.begin(), maFocusChangeListeners.end(), rListener) ==
        maFocusChangeListeners.end())
        maFocusChangeListeners.push_back(rListener);
}

void SlideFocusTracker::RemoveFocusChangeListener(const Link& rListener)
{
    std::erase(maFocusChangeListeners, rListener);
}
} // namespace qd::slidesorter::controller
