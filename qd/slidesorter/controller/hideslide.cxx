// Hiding and showing the selected slides in the slide show as one toggle.

#include <slidesorter/controller/hideslide.hxx>

#include <slidesorter/controller/slideselectiontracker.hxx>

#include <docmodel/qdpage.hxx>

namespace qd::slidesorter::controller
{
bool ToggleSlidesExcludedFromShow(SlideSelectionTracker& rSelectionTracker)
{
    const auto pSelection = rSelectionTracker.GetPageSelection();
    // Shown again only when every selected slide is hidden; a mix is hidden as a whole.
    bool bAllExcluded = !pSelection->empty();
    for (const QdPage* pPage : *pSelection)
        if (pPage && !pPage->IsExcluded())
        {
            bAllExcluded = false;
            break;
        }
    bool bChanged = false;
    for (QdPage* pPage : *pSelection)
        if (pPage && pPage->IsExcluded() == bAllExcluded)
        {
            pPage->SetExcluded(!bAllExcluded);
            bChanged = true;
        }
    return bChanged;
}
} // namespace qd::slidesorter::controller
