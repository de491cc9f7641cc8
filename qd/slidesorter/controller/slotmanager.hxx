// The slide sorter's queued commands: each runs from a posted user event, after the handler
// that queued it has returned and the document has settled, in the order they were queued.
#pragma once

#include <basetools/link.hxx>

#include <deque>
#include <memory>
#include <vector>

class QdPage;

namespace qd::slidesorter::model
{
class SlideSorterModel;
}

namespace qd::slidesorter::controller
{
class CurrentSlideManager;
class SlideSelectionTracker;

class Command
{
public:
    virtual ~Command() = default;
    virtual void operator()() = 0;
};

/** Restores a page selection after a document change. */
class SelectionCommand : public Command
{
public:
    SelectionCommand(SlideSelectionTracker& rSelectionTracker, model::SlideSorterModel& rModel);
    void AddSlide(int nIndex);
    void AddSlides(const std::vector<QdPage*>& rSelection);
    /** Deselects all, then selects the slides at the stored indices that exist. */
    void operator()() override;

private:
    SlideSelectionTracker& mrSelectionTracker;
    model::SlideSorterModel& mrModel;
    std::vector<int> maSlideIndices;
};

/** Makes a slide the current one once the document has settled. */
class CurrentSlideCommand : public Command
{
public:
    CurrentSlideCommand(CurrentSlideManager& rCurrentSlideManager, int nIndex)
        : mrCurrentSlideManager(rCurrentSlideManager), mnIndex(nIndex)
    {
    }
    void operator()() override;

private:
    CurrentSlideManager& mrCurrentSlideManager;
    int mnIndex;
};

class SlotManager
{
public:
    SlotManager() = default;
    ~SlotManager();
    SlotManager(const SlotManager&) = delete;
    SlotManager& operator=(const SlotManager&) = delete;

    void ExecuteCommand(std::unique_ptr<Command> pCommand);

private:
    DECL_LINK(UserEventCallback, void*);

    std::deque<std::unique_ptr<Command>> maCommandQueue;
    std::vector<sal_uInt32> maPendingEvents;
};
} // namespace qd::slidesorter::controller
