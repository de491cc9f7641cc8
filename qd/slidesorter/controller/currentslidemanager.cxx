// The current slide manager: the slide shown switched from the slide sorter, and a current slide
// changed elsewhere followed.

#include <slidesorter/controller/currentslidemanager.hxx>

#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/controller/slidesortercontroller.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/view/slidesorterview.hxx>

#include <controller/drawcontroller.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <drawviewsh/drawviewshell.hxx>
#include <drawviewsh/tabcontrol.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/viewshell.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>

namespace qd::slidesorter::controller
{
namespace orv = com::tav::quor::orv;

// Keeps the current slide as a descriptor plus its index and carries changes in both directions. A
// switch made here records the slide and pushes it out: to the frame view and the slides'
// selection marks when the slide sorter is the main view, otherwise to the drawing view shell, its
// tabs and the controller's CurrentPage property. A change made elsewhere releases the old
// descriptor, acquires the new one and makes it the sole selection. Around a model change the
// descriptor is dropped and later fetched again by the index that was kept.
CurrentSlideManager::CurrentSlideManager(SlideSorter& rSlideSorter) : mrSlideSorter(rSlideSorter) {}

void CurrentSlideManager::SwitchCurrentSlide(int nSlideIndex)
{
    SwitchCurrentSlide(mrSlideSorter.GetModel().GetPageDescriptor(nSlideIndex));
}

void CurrentSlideManager::SwitchCurrentSlide(const model::SharedPageDescriptor& rpSlide)
{
    if (!rpSlide || !rpSlide->GetPage())
        return;
    mpCurrentSlide = rpSlide;
    mnCurrentSlideIndex = model::SlideSorterModel::IndexOfPage(*rpSlide->GetPage());
    ViewShell* pViewShell = mrSlideSorter.GetViewShell();
    ViewShellBase* pBase = mrSlideSorter.GetViewShellBase();
    if (pViewShell && pViewShell->IsMainViewShell())
    {
        if (FrameView* pFrameView = pViewShell->GetFrameView())
            pFrameView->SetSelectedPage(sal_uInt16(mnCurrentSlideIndex));
        // A master page's index names no slide: the slides keep their marks.
        QdDrawDocument* pDocument = mrSlideSorter.GetModel().GetDocument();
        // With index 2 in a five-slide document, slide 2 gets its mark and slides 0, 1, 3 and 4
        // lose theirs.
        if (pDocument && mrSlideSorter.GetModel().GetEditMode() == model::SlideSorterModel::EM_PAGE)
            for (sal_uInt16 n = 0; n < pDocument->GetQdPageCount(PK_STANDARD); ++n)
                if (QdPage* pPage = pDocument->GetQdPage(n, PK_STANDARD))
                    pPage->SetSelected(int(n) == mnCurrentSlideIndex);
        return;
    }
    if (!pBase)
        return;
    // The cast gives null when the main view is not a drawing view; page and tabs are then
    // skipped, but the controller below is still told.
    if (const auto pDrawViewShell =
            std::dynamic_pointer_cast<DrawViewShell>(pBase->GetMainViewShell()))
    {
        pDrawViewShell->SwitchPage(sal_uInt16(mnCurrentSlideIndex));
        // Tab ids count from 1 and slide indices from 0, so slide 0 is tab 1.
        if (TabControl* pTabs = pDrawViewShell->GetPageTabControl())
            pTabs->SetCurPageId(sal_uInt16(mnCurrentSlideIndex + 1));
    }
    if (DrawController* pController = pBase->GetDrawController())
    {
        try
        {
            pController->setPropertyValue(u"CurrentPage", orv::Any(rpSlide->GetXDrawPage()));
        }
        catch (const com::tav::quor::beans::UnknownPropertyException&)
        {
            // a controller without the property has no current page to follow
            cppo::logDroppedException();
        }
    }
}

void CurrentSlideManager::CurrentSlideHasChanged(int nSlideIndex)
{
    if (nSlideIndex == mnCurrentSlideIndex)
        return;
    // Releasing has to come first: it resets the descriptor and the index, and would wipe out a
    // slide acquired before it.
    ReleaseCurrentSlide();
    AcquireCurrentSlide(nSlideIndex);
    if (!mpCurrentSlide)
        return;
    SlideSelectionTracker& rTracker =
        mrSlideSorter.GetController().GetSelectionManager()->GetSelectionTracker();
    rTracker.DeselectAll();
    rTracker.SelectPage(mpCurrentSlide);
}

void CurrentSlideManager::ReleaseCurrentSlide()
{
    if (mpCurrentSlide)
    {
        mpCurrentSlide->SetIsCurrentSlide(false);
        mrSlideSorter.GetView().RequestRepaint(mpCurrentSlide);
    }
    mpCurrentSlide.reset();
    mnCurrentSlideIndex = -1;
}

void CurrentSlideManager::AcquireCurrentSlide(int nSlideIndex)
{
    // The index is stored even when it is out of range; the descriptor then stays empty, and the
    // caller leaves the selection as it was.
    mnCurrentSlideIndex = nSlideIndex;
    if (nSlideIndex < 0 || nSlideIndex >= mrSlideSorter.GetModel().GetPageCount())
        return;
    mpCurrentSlide = mrSlideSorter.GetModel().GetPageDescriptor(nSlideIndex);
    if (mpCurrentSlide)
    {
        mpCurrentSlide->SetIsCurrentSlide(true);
        mrSlideSorter.GetView().RequestRepaint(mpCurrentSlide);
    }
}

void CurrentSlideManager::PrepareModelChange()
{
    mpCurrentSlide.reset();
}

void CurrentSlideManager::HandleModelChange()
{
    if (mnCurrentSlideIndex < 0)
        return;
    // The same position may hold another slide now, or none, so the result is checked before it is
    // marked.
    mpCurrentSlide = mrSlideSorter.GetModel().GetPageDescriptor(mnCurrentSlideIndex);
    if (mpCurrentSlide)
        mpCurrentSlide->SetIsCurrentSlide(true);
}
} // namespace qd::slidesorter::controller
