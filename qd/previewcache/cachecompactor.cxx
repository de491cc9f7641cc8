// The cache compactors: one that never compacts, and one that compresses the least recently used
// bitmaps from a timer until the cache fits.

#include <previewcache/cachecompactor.hxx>

#include <previewcache/bitmapcache.hxx>
#include <previewcache/bitmapcompressor.hxx>
#include <previewcache/cacheconfiguration.hxx>

#include <cppo/exception.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <rtl/ustring.hxx>

using rtl::OUString;

namespace qd::slidesorter::cache
{
namespace
{
// Shrinks a bitmap cache a short while after it asks for it. Create picks a compressor and a
// compactor from two settings; ScheduleCompaction starts the wait, and CompactionCallback then
// runs the subclass's Compact under a flag that keeps new requests from starting the timer. The
// compactor holds only a reference to the cache, so the cache must outlive it.
constexpr sal_uInt32 COMPACTION_DELAY_MS = 100;

/** Grows without limit; the cache still says when it is full. */
class NoCacheCompaction : public CacheCompactor
{
public:
    NoCacheCompaction(BitmapCache& rCache, sal_Int32 nMaximumSize)
        : CacheCompactor(rCache, nMaximumSize)
    {
    }
    // The timer is never started here; the empty Compact below exists because the base declares it
    // pure virtual.
    void ScheduleCompaction() override {}

protected:
    void Compact() override {}
};

class CacheCompactionByCompression : public CacheCompactor
{
public:
    CacheCompactionByCompression(BitmapCache& rCache, sal_Int32 nMaximumSize,
                                 std::shared_ptr<BitmapCompressor> pCompressor)
        : CacheCompactor(rCache, nMaximumSize), mpCompressor(std::move(pCompressor))
    {
    }

protected:
    void Compact() override
    {
        // A size equal to the maximum passes here, yet the loop below stops only under it. With a
        // maximum of 1000 and a size of 1200, two bitmaps that shrink by 100 each reach exactly
        // 1000, so a third is compressed too. If the keys run out first, the cache stays above the
        // limit.
        if (mrCache.GetNormalSize() <= mnMaximumSize)
            return;
        for (BitmapCache::CacheKey aKey : mrCache.GetKeysByAge(false, false))
        {
            if (aKey == nullptr)
                continue;
            mrCache.CompressPreview(aKey, mpCompressor);
            if (mrCache.GetNormalSize() < mnMaximumSize)
                break;
        }
        mrCache.RecountSizes();
    }

private:
    std::shared_ptr<BitmapCompressor> mpCompressor;
};

std::shared_ptr<BitmapCompressor> createCompressor()
{
    // This preset stays when the setting is missing or not a string, and a name that matches none
    // of the tests ends at PNG as well.
    OUString sPolicy(u"PNGCompression");
    CacheConfiguration::GetStringValue(u"CompressionPolicy", sPolicy);
    if (sPolicy == u"None")
        return std::make_shared<NoBitmapCompression>();
    if (sPolicy == u"Erase")
        return std::make_shared<CompressionByDeletion>();
    if (sPolicy == u"ResolutionReduction")
        return std::make_shared<ResolutionReduction>();
    return std::make_shared<PngCompression>();
}
} // namespace

std::unique_ptr<CacheCompactor> CacheCompactor::Create(BitmapCache& rCache, sal_Int32 nMaximumSize)
{
    std::shared_ptr<BitmapCompressor> pCompressor = createCompressor();
    OUString sPolicy(u"Compress");
    CacheConfiguration::GetStringValue(u"CompactionPolicy", sPolicy);
    if (sPolicy == u"None")
        return std::make_unique<NoCacheCompaction>(rCache, nMaximumSize);
    return std::make_unique<CacheCompactionByCompression>(rCache, nMaximumSize,
                                                          std::move(pCompressor));
}

CacheCompactor::CacheCompactor(BitmapCache& rCache, sal_Int32 nMaximumSize)
    : mrCache(rCache), mnMaximumSize(nMaximumSize)
{
    maCompactionTimer.SetTimeout(COMPACTION_DELAY_MS);
    maCompactionTimer.SetTimeoutHdl(LINK(this, CacheCompactor, CompactionCallback));
}

CacheCompactor::~CacheCompactor()
{
    // A timer firing later would call back into a destroyed object.
    maCompactionTimer.Stop();
}

void CacheCompactor::ScheduleCompaction()
{
    // Additions at 0, 30 and 60 ms share one run at 100 ms: a running timer is not restarted, so
    // steady additions cannot put the run off.
    if (!mbIsCompactionRunning && !maCompactionTimer.IsActive())
        maCompactionTimer.Start();
}

IMPL_LINK_NOARG(CacheCompactor, CompactionCallback)
{
    mbIsCompactionRunning = true;
    try
    {
        Compact();
    }
    catch (const com::tav::quor::orv::Exception&)
    {
        // the cache keeps what the last finished step left; the next compaction recounts
        cppo::logDroppedException();
    }
    mbIsCompactionRunning = false;
    return 1;
}
} // namespace qd::slidesorter::cache
