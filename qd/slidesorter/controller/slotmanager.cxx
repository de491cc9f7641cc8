// The slide sorter's queued commands: the selection and current slide commands, each run in order
// from a posted user event.

#include <slidesorter/controller/slotmanager.hxx>

#include <slidesorter/controller/currentslidemanager.hxx>

#include <slidesorter/controller/slideselectiontracker.hxx>
#include <slidesorter/model/slidesortermodel.hxx>

#include <docmodel/qdpage.hxx>
#include <guikit/svapp.hxx>

#include <algorithm>

namespace qd::slidesorter::controller
{
SelectionCommand::SelectionCommand(SlideSelectionTracker& rSelectionTracker,
                                   model::SlideSorterModel& rModel)
    : mrSelectionTracker(rSelectionTracker), mrModel(rModel)
{
}

void SelectionCommand::AddSlide(int nIndex)
{
    maSlideIndices.push_back(nIndex);
}

void SelectionCommand::AddSlides(const std::vector<QdPage*>& rSelection)
{
    for (const QdPage* pPage : rSelection)
        if (pPage)
            AddSlide(model::SlideSorterModel::IndexOfPage(*pPage));
}

void SelectionCommand::operator()()
{
    mrSelectionTracker.DeselectAll();
    for (int nIndex : maSlideIndices)
        if (const model::SharedPageDescriptor pDescriptor = mrModel.GetPageDescriptor(nIndex))
            mrSelectionTracker.SelectPage(pDescriptor);
}

SlotManager::~SlotManager()
{
    // The queue goes with its commands; their events must not find it.
    for (sal_uInt32 nEvent : maPendingEvents)
        Application::RemoveUserEvent(nEvent);
}

void SlotManager::ExecuteCommand(std::unique_ptr<Command> pCommand)
{
    maCommandQueue.push_back(std::move(pCommand));
    maPendingEvents.push_back(
        Application::PostUserEvent(LINK(this, SlotManager, UserEventCallback)));
}

IMPL_LINK_NOARG(SlotManager, UserEventCallback)
{
    if (!maPendingEvents.empty())
        maPendingEvents.erase(maPendingEvents.begin());
    if (maCommandQueue.empty())
        return 1;
    const std::unique_ptr<Command> pCommand = std::move(maCommandQueue.front());
    maCommandQueue.pop_front();
    (*pCommand)();
    return 1;
}
void CurrentSlideCommand::operator()()
{
    mrCurrentSlideManager.SwitchCurrentSlide(mnIndex);
}
} // namespace qd::slidesorter::controller
