// The preview queue: requests for previews too expensive to make inline, made one per timer
// tick while the user is idle, cheapest and most visible first.
#pragma once

#include <toolpanel/masterpagecontainer.hxx>

#include <guikit/timer.hxx>

#include <memory>
#include <set>

namespace qd::toolpanel::controls
{
class MasterPageContainerQueue
{
public:
    class ContainerAdapter
    {
    public:
        virtual ~ContainerAdapter() = default;
        virtual bool UpdateDescriptor(const SharedMasterPageDescriptor& rpDescriptor,
                                      bool bForcePageObject, bool bForcePreview,
                                      bool bSendEvents) = 0;
    };

    /** Holds the adapter weakly; the timer starts with the first request. */
    static MasterPageContainerQueue* Create(const std::weak_ptr<ContainerAdapter>& rpAdapter);
    ~MasterPageContainerQueue();

    /** Adds the request, or raises its priority; whether a request was added. */
    bool RequestPreview(const SharedMasterPageDescriptor& rpDescriptor);
    bool HasRequest(MasterPageContainer::Token aToken) const;
    bool IsEmpty() const;
    /** No request waits any more (the filler finished). */
    void ProcessAllRequests();

    /** The request's priority: cheaper, earlier and document entries first. */
    static sal_Int32 CalculatePriority(const SharedMasterPageDescriptor& rpDescriptor);
    /** The number of requests seen below which expensive ones wait; the class starts at 15. */
    static sal_uInt32 GetWaitCount() { return snWaitForMoreRequestsCount; }
    static void ResetWaitCountForTest() { snWaitForMoreRequestsCount = 15; }
    bool IsTimerRunning() const { return maDelayedPreviewCreationTimer.IsActive(); }
    /** One tick of the timer, as the timer runs it. */
    void ProcessOneRequestForTest() { DelayedPreviewCreation(nullptr); }

private:
    explicit MasterPageContainerQueue(const std::weak_ptr<ContainerAdapter>& rpAdapter);
    DECL_LINK(DelayedPreviewCreation, Timer*);

    struct PreviewCreationRequest
    {
        SharedMasterPageDescriptor mpDescriptor;
        sal_Int32 mnPriority;
    };
    struct Compare
    {
        bool operator()(const PreviewCreationRequest& a, const PreviewCreationRequest& b) const;
    };

    std::weak_ptr<ContainerAdapter> mpWeakContainer;
    std::set<PreviewCreationRequest, Compare> maRequestQueue;
    Timer maDelayedPreviewCreationTimer;
    sal_uInt32 mnRequestsServedCount = 0;
    static sal_uInt32 snWaitForMoreRequestsCount;
};
} // namespace qd::toolpanel::controls
