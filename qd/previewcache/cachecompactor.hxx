// Keeps a bitmap cache's ordinary entries under its maximum: scheduled by the cache when an
// addition passes the limit, it runs 100 ms later and compresses the least recently used
// bitmaps until the cache is below the limit.
#pragma once

#include <guikit/timer.hxx>
#include <basetools/link.hxx>
#include <sal/types.h>

#include <memory>

namespace qd::slidesorter::cache
{
class BitmapCache;

class CacheCompactor
{
public:
    /** The compressor by "CompressionPolicy", the compactor by "CompactionPolicy". */
    static std::unique_ptr<CacheCompactor> Create(BitmapCache& rCache, sal_Int32 nMaximumSize);

    virtual ~CacheCompactor();
    CacheCompactor(const CacheCompactor&) = delete;
    CacheCompactor& operator=(const CacheCompactor&) = delete;

    /** Starts the timer unless a compaction runs or one is scheduled already. */
    virtual void ScheduleCompaction();

protected:
    CacheCompactor(BitmapCache& rCache, sal_Int32 nMaximumSize);
    virtual void Compact() = 0;

    BitmapCache& mrCache;
    sal_Int32 mnMaximumSize;

private:
    Timer maCompactionTimer;
    bool mbIsCompactionRunning = false;
    DECL_LINK(CompactionCallback, void*);
};
} // namespace qd::slidesorter::cache
