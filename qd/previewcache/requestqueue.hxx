// The previews waiting to be rendered: on screen without preview first, then on screen with an
// outdated one, then off screen; within a class by the preview user's priority. One request per
// key.
#pragma once

#include <previewcache/cachecontext.hxx>

#include <memory>
#include <mutex>
#include <set>

namespace qd::slidesorter::cache
{
enum RequestPriorityClass : sal_Int32
{
    VISIBLE_MISSING = 0,
    VISIBLE_STALE = 1,
    OFF_SCREEN = 2,
};

class RequestQueue
{
public:
    explicit RequestQueue(SharedCacheContext pCacheContext);
    ~RequestQueue();
    RequestQueue(const RequestQueue&) = delete;
    RequestQueue& operator=(const RequestQueue&) = delete;

    /** Replaces the key's request by one of that class with a fresh priority. */
    void Enqueue(CacheKey aKey, RequestPriorityClass eRequestClass);
    /** True when the key had a request. */
    bool Withdraw(CacheKey aKey);
    /** A key without request stays without. */
    void Reclassify(CacheKey aKey, RequestPriorityClass eNewRequestClass);
    /** Throws a RuntimeException on an empty queue. */
    CacheKey GetFront();
    /** Throws a RuntimeException on an empty queue. */
    RequestPriorityClass GetFrontPriorityClass();
    void DropFront();
    bool IsEmpty();
    void Clear();
    std::recursive_mutex& GetLock() { return maMutex; }

private:
    struct Request
    {
        CacheKey maKey;
        sal_Int32 mnPriorityInClass;
        RequestPriorityClass meClass;
    };
    struct RequestOrder
    {
        bool operator()(const Request& rA, const Request& rB) const
        {
            if (rA.meClass != rB.meClass)
                return rA.meClass < rB.meClass;
            return rA.mnPriorityInClass > rB.mnPriorityInClass;
        }
    };
    using Container = std::set<Request, RequestOrder>;
    Container::iterator Find(CacheKey aKey);

    std::recursive_mutex maMutex;
    std::unique_ptr<Container> mpRequestQueue;
    SharedCacheContext mpCacheContext;
};

/** Queues the keys on screen as VISIBLE_MISSING, then all keys as OFF_SCREEN. */
void FillRequestQueue(RequestQueue& rQueue, CacheContext& rContext);
} // namespace qd::slidesorter::cache
