// The request queue: one request per key, ordered by class and priority, enqueued, withdrawn,
// reclassified and taken from the front.

#include <previewcache/requestqueue.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>

namespace qd::slidesorter::cache
{
// Keeps the pending requests in a set sorted by class and then by higher priority, so the next one
// to render stands at its beginning. Enqueue, Withdraw and Reclassify look up a key by walking the
// set, then erase or insert. The public methods lock one recursive mutex, which lets Reclassify
// call Enqueue and Enqueue call Withdraw while it is held. A consumer reads the front first and
// drops it afterwards.
RequestQueue::RequestQueue(SharedCacheContext pCacheContext)
    : mpRequestQueue(std::make_unique<Container>()), mpCacheContext(std::move(pCacheContext))
{
}

RequestQueue::~RequestQueue() = default;

// Walks the set from the front, as it is sorted by class and priority and not by key. Returns
// end() for an unknown key; the callers hold the lock.
RequestQueue::Container::iterator RequestQueue::Find(CacheKey aKey)
{
    auto it = mpRequestQueue->begin();
    while (it != mpRequestQueue->end() && it->maKey != aKey)
        ++it;
    return it;
}

void RequestQueue::Enqueue(CacheKey aKey, RequestPriorityClass eRequestClass)
{
    std::lock_guard aGuard(maMutex);
    // The set compares class and priority only, so it would keep an older request of this key in
    // another class beside the new one.
    Withdraw(aKey);
    // an equal class and priority of another key counts as the same request and is not added
    mpRequestQueue->insert(Request{aKey, mpCacheContext->GetPriority(aKey), eRequestClass});
}

bool RequestQueue::Withdraw(CacheKey aKey)
{
    std::lock_guard aGuard(maMutex);
    bool bRemoved = false;
    // The search starts again after an erase, which makes the iterator invalid.
    for (auto it = Find(aKey); it != mpRequestQueue->end(); it = Find(aKey))
    {
        mpRequestQueue->erase(it);
        bRemoved = true;
    }
    return bRemoved;
}

void RequestQueue::Reclassify(CacheKey aKey, RequestPriorityClass eNewRequestClass)
{
    std::lock_guard aGuard(maMutex);
    const auto it = Find(aKey);
    // Requests in a set can't be changed in place, so a new class goes through Enqueue, which also
    // fetches the priority again.
    if (it != mpRequestQueue->end() && it->meClass != eNewRequestClass)
        Enqueue(aKey, eNewRequestClass);
}

CacheKey RequestQueue::GetFront()
{
    std::lock_guard aGuard(maMutex);
    if (mpRequestQueue->empty())
        throw com::tav::quor::orv::RuntimeException(u"RequestQueue::GetFront(): queue is empty",
                                                    nullptr);
    return mpRequestQueue->begin()->maKey;
}

RequestPriorityClass RequestQueue::GetFrontPriorityClass()
{
    std::lock_guard aGuard(maMutex);
    if (mpRequestQueue->empty())
        throw com::tav::quor::orv::RuntimeException(
            u"RequestQueue::GetFrontPriorityClass(): queue is empty", nullptr);
    return mpRequestQueue->begin()->meClass;
}

void RequestQueue::DropFront()
{
    std::lock_guard aGuard(maMutex);
    if (!mpRequestQueue->empty())
        mpRequestQueue->erase(mpRequestQueue->begin());
}

bool RequestQueue::IsEmpty()
{
    std::lock_guard aGuard(maMutex);
    return mpRequestQueue->empty();
}

void RequestQueue::Clear()
{
    std::lock_guard aGuard(maMutex);
    mpRequestQueue->clear();
}

void FillRequestQueue(RequestQueue& rQueue, CacheContext& rContext)
{
    for (bool bVisible : {true, false})
    {
        const std::shared_ptr<CacheKeyList> pKeys = rContext.GetKeyList(bVisible);
        // Without a list this pass adds nothing, and the other pass still runs.
        if (!pKeys)
            continue;
        for (CacheKey aKey : *pKeys)
            rQueue.Enqueue(aKey, bVisible ? VISIBLE_MISSING : OFF_SCREEN);
    }
}
} // namespace qd::slidesorter::cache
