// The slide the rest of the document window shows: switching to a slide from the slide
// sorter, and following a current slide that was changed elsewhere.
#pragma once

#include <slidesorter/model/pagedescriptor.hxx>

namespace qd::slidesorter
{
class SlideSorter;
}

namespace qd::slidesorter::controller
{
class CurrentSlideManager
{
public:
    explicit CurrentSlideManager(SlideSorter& rSlideSorter);
    CurrentSlideManager(const CurrentSlideManager&) = delete;
    CurrentSlideManager& operator=(const CurrentSlideManager&) = delete;

    /** Makes the slide the document window's current one; nothing for an empty descriptor. */
    void SwitchCurrentSlide(const model::SharedPageDescriptor& rpSlide);
    void SwitchCurrentSlide(int nSlideIndex);
    /** Adopts a current slide chosen elsewhere: it alone is selected and marked current. */
    void CurrentSlideHasChanged(int nSlideIndex);
    model::SharedPageDescriptor GetCurrentSlide() const { return mpCurrentSlide; }
    int GetCurrentSlideIndex() const { return mnCurrentSlideIndex; }
    /** The descriptor is forgotten, its index kept. */
    void PrepareModelChange();
    void HandleModelChange();

private:
    void ReleaseCurrentSlide();
    void AcquireCurrentSlide(int nSlideIndex);

    SlideSorter& mrSlideSorter;
    int mnCurrentSlideIndex = -1;
    model::SharedPageDescriptor mpCurrentSlide;
};
} // namespace qd::slidesorter::controller
