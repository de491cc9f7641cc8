// The preview queue: requests ordered by priority, one made per timer tick while the user is
// idle; expensive requests wait during start-up until enough were seen or the filler ended.

#include <toolpanel/masterpagecontainerqueue.hxx>

#include <toolpanel/masterpagecontainerproviders.hxx>
#include <toolpanel/masterpagedescriptor.hxx>
#include <tools/idledetection.hxx>

#include <algorithm>

namespace qd::toolpanel::controls
{
namespace
{
// The first delay paces ordinary ticks, the second and longer one applies while a full-screen show
// runs.
constexpr sal_uInt32 PROCESSING_DELAY = 15, SHOW_DELAY = 100;
// Requests below this priority wait while few were seen.
constexpr sal_Int32 MIN_PRIORITY_WITHOUT_WAITING = -10;
} // namespace

// Shared by all queues: once ProcessAllRequests() has set it to 0, no queue holds expensive
// requests back.
sal_uInt32 MasterPageContainerQueue::snWaitForMoreRequestsCount = 15;

// Higher priority sorts first. The token breaks ties; without it the set would take two entries of
// equal priority for duplicates and drop one. The descriptor is dereferenced, so a request must
// not hold null.
bool MasterPageContainerQueue::Compare::operator()(const PreviewCreationRequest& a,
                                                   const PreviewCreationRequest& b) const
{
    if (a.mnPriority != b.mnPriority)
        return a.mnPriority > b.mnPriority;
    return a.mpDescriptor->maToken < b.mpDescriptor->maToken;
}

// The caller owns the returned queue.
MasterPageContainerQueue*
MasterPageContainerQueue::Create(const std::weak_ptr<ContainerAdapter>& rpAdapter)
{
    return new MasterPageContainerQueue(rpAdapter);
}

MasterPageContainerQueue::MasterPageContainerQueue(const std::weak_ptr<ContainerAdapter>& rpAdapter)
    : mpWeakContainer(rpAdapter)
{
    maDelayedPreviewCreationTimer.SetTimeout(PROCESSING_DELAY);
    maDelayedPreviewCreationTimer.SetTimeoutHdl(
        LINK(this, MasterPageContainerQueue, DelayedPreviewCreation));
}

// The timer's handler points to this object, so it must not fire once destruction has begun.
MasterPageContainerQueue::~MasterPageContainerQueue()
{
    maDelayedPreviewCreationTimer.Stop();
    maRequestQueue.clear();
}

// Three neighbouring tokens share one step of age. A template thumbnail (cost 10) with token 6
// gets -10 - 2 = -12 and may have to wait; an existing document page (cost 5 + 0) with the same
// token gets -5 - 2 + 5 = -2 and does not.
sal_Int32
MasterPageContainerQueue::CalculatePriority(const SharedMasterPageDescriptor& rpDescriptor)
{
    sal_Int32 nCost = 0;
    if (rpDescriptor->mpPreviewProvider)
    {
        nCost = rpDescriptor->mpPreviewProvider->GetCostIndex();
        if (rpDescriptor->mpPreviewProvider->NeedsPageObject() &&
            rpDescriptor->mpPageObjectProvider)
            nCost += rpDescriptor->mpPageObjectProvider->GetCostIndex();
    }
    sal_Int32 nPriority = -nCost - rpDescriptor->maToken / 3;
    if (rpDescriptor->meOrigin == MasterPageContainer::ORIGIN_DOCUMENT)
        nPriority += 5;
    return nPriority;
}

// A large preview of non-zero width counts as done, as in UpdatePreview(), so such an entry is
// refused.
bool MasterPageContainerQueue::RequestPreview(const SharedMasterPageDescriptor& rpDescriptor)
{
    if (!rpDescriptor || rpDescriptor->maLargePreview.GetSizePixel().Width() != 0)
        return false;
    const sal_Int32 nPriority = CalculatePriority(rpDescriptor);
    const MasterPageContainer::Token aToken = rpDescriptor->maToken;
    auto it = std::find_if(maRequestQueue.begin(), maRequestQueue.end(),
                           [aToken](const PreviewCreationRequest& r)
                           { return r.mpDescriptor->maToken == aToken; });
    // Set elements are constant and sorted by priority, so raising one means erasing it and
    // inserting it anew.
    if (it != maRequestQueue.end() && it->mnPriority < nPriority)
    {
        maRequestQueue.erase(it);
        it = maRequestQueue.end();
    }
    if (it != maRequestQueue.end())
        return false;
    maRequestQueue.insert(PreviewCreationRequest{rpDescriptor, nPriority});
    maDelayedPreviewCreationTimer.Start();
    return true;
}

// The set is ordered by priority, not by token, hence the linear search.
bool MasterPageContainerQueue::HasRequest(MasterPageContainer::Token aToken) const
{
    return std::any_of(maRequestQueue.begin(), maRequestQueue.end(),
                       [aToken](const PreviewCreationRequest& r)
                       { return r.mpDescriptor->maToken == aToken; });
}

bool MasterPageContainerQueue::IsEmpty() const
{
    return maRequestQueue.empty();
}

void MasterPageContainerQueue::ProcessAllRequests()
{
    snWaitForMoreRequestsCount = 0;
    if (!maRequestQueue.empty())
        maDelayedPreviewCreationTimer.Start();
}

// Serves at most one request per tick. While the user is busy nothing is taken out and the timer
// is merely started again.
IMPL_LINK(MasterPageContainerQueue, DelayedPreviewCreation, Timer*, /*pTimer*/)
{
    if (maRequestQueue.empty())
        return 0;
    const sal_Int32 nIdleState = tools::GetIdleState(nullptr);
    const bool bShow = (nIdleState & tools::IdleFullScreenShow) != 0;
    if (nIdleState == tools::IdleStateIdle)
    {
        // A copy, because the element is erased before UpdateDescriptor() runs; the copy keeps the
        // descriptor alive for that call. With 4 served and 6 queued, 10 < 15 holds a request of
        // priority -12 back. The timer then stays off until RequestPreview() or
        // ProcessAllRequests() starts it.
        const PreviewCreationRequest aRequest = *maRequestQueue.begin();
        // Expensive requests wait until enough were seen or the filler ended.
        if (aRequest.mnPriority < MIN_PRIORITY_WITHOUT_WAITING &&
            mnRequestsServedCount + maRequestQueue.size() < snWaitForMoreRequestsCount)
            return 0;
        maRequestQueue.erase(maRequestQueue.begin());
        if (aRequest.mpDescriptor)
        {
            ++mnRequestsServedCount;
            // The container may be gone by now; the request is then dropped without effect.
            if (const std::shared_ptr<ContainerAdapter> pContainer = mpWeakContainer.lock())
                pContainer->UpdateDescriptor(aRequest.mpDescriptor, false, true, true);
        }
    }
    if (!maRequestQueue.empty())
    {
        maDelayedPreviewCreationTimer.SetTimeout(bShow ? SHOW_DELAY : PROCESSING_DELAY);
        maDelayedPreviewCreationTimer.Start();
    }
    return 0;
}
} // namespace qd::toolpanel::controls
