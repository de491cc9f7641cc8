// The preview bitmap cache: entries stored, found, marked outdated and precious, their byte counts
// kept, and the compactor called past the limit.

#include <previewcache/bitmapcache.hxx>

#include <previewcache/bitmapcompressor.hxx>
#include <previewcache/cachecompactor.hxx>
#include <previewcache/cacheconfiguration.hxx>

#include <algorithm>
#include <cassert>

namespace qd::slidesorter::cache
{
namespace
{
// Keeps page bitmaps in a map and tracks their bytes in two totals, one for precious entries and
// one for the rest. Calls that touch the map hold the recursive mutex, and an entry's size changes
// between RemoveSize and AddSize, or is followed by a full recount, so that the totals stay true.
// When AddSize takes the normal total past the maximum, it schedules the compactor.
// CompressPreview swaps a bitmap for its replacement, and a later GetPreview rebuilds the bitmap
// from it. A running counter stamps entries on creation and use, which gives GetKeysByAge its
// order.
constexpr sal_Int32 DEFAULT_MAXIMUM_NORMAL_SIZE = 4 * 1024 * 1024;
} // namespace

// An entry can hold a bitmap, a replacement, both or neither. Both is the state after
// decompression, when the replacement stays for the next compaction. Neither is the state of a
// page that was only marked precious, or whose bitmap went by deletion. The entry knows nothing of
// the cache's totals, so its callers must count the bytes around a change.
class BitmapCache::CacheEntry
{
public:
    CacheEntry(sal_Int32 nLastAccessTime, bool bIsPrecious)
        : mnLastAccessTime(nLastAccessTime), mbIsPrecious(bIsPrecious)
    {
    }
    CacheEntry(std::shared_ptr<BitmapEx> pBitmap, sal_Int32 nLastAccessTime, bool bIsPrecious)
        : mpPreview(std::move(pBitmap)), mnLastAccessTime(nLastAccessTime),
          mbIsPrecious(bIsPrecious)
    {
    }

    const std::shared_ptr<BitmapEx>& GetPreview() const { return mpPreview; }
    // A bitmap without width or height counts as none, so CompressPreview and AdoptFrom pass over
    // an empty placeholder.
    bool HasPreview() const
    {
        if (!mpPreview)
            return false;
        const Size aSize(mpPreview->GetSizePixel());
        return aSize.Width() > 0 && aSize.Height() > 0;
    }
    bool HasReplacement() const { return bool(mpReplacement); }
    bool HasLosslessReplacement() const
    {
        return mpReplacement && mpCompressor && mpCompressor->IsLossless();
    }
    // Adds up bitmap and replacement: an 800000-byte bitmap rebuilt from 50000 bytes of PNG data
    // weighs 850000.
    sal_Int32 GetMemorySize() const
    {
        sal_Int32 nSize = mpPreview ? sal_Int32(mpPreview->GetSizeBytes()) : 0;
        if (mpReplacement)
            nSize += mpReplacement->GetByteCount();
        return nSize;
    }

    void SetPreview(const std::shared_ptr<BitmapEx>& rpPreview)
    {
        mpPreview = rpPreview;
        // The replacement was made from the old bitmap. If it stayed, the next Compress would
        // reuse it and the old image would come back.
        mpReplacement.reset();
        mpCompressor.reset();
    }
    void MarkOutdated()
    {
        mpReplacement.reset();
        mpCompressor.reset();
        mbIsUpToDate = false;
    }
    void Compress(const std::shared_ptr<BitmapCompressor>& rpCompressor)
    {
        if (!mpPreview)
            return;
        // A replacement left from an earlier round is reused, whichever compressor is passed now.
        // That saves the work and keeps a lossy compressor from degrading the image again with
        // each round.
        if (!mpReplacement)
        {
            mpReplacement = rpCompressor->Compress(mpPreview);
            mpCompressor = rpCompressor;
        }
        mpPreview.reset();
    }
    void Decompress()
    {
        if (!mpReplacement || !mpCompressor || mpPreview)
            return;
        mpPreview = mpCompressor->Decompress(*mpReplacement);
        // A bitmap rebuilt from a lossy replacement only approximates the rendered one, so the
        // entry stops counting as current.
        if (!mpCompressor->IsLossless())
            mbIsUpToDate = false;
    }
    /** Only into an entry that holds nothing usable, from one that does. */
    void AdoptFrom(const CacheEntry& rOther)
    {
        const bool bOtherUsable = rOther.HasPreview() || rOther.HasLosslessReplacement();
        // An outdated bitmap still counts as usable and is kept. A lossy replacement alone does
        // not, and gives way to the other entry's content.
        const bool bThisUsable = HasPreview() || HasLosslessReplacement();
        if (!bOtherUsable || bThisUsable)
            return;
        // Only the pointers are copied, so both caches then share the same bitmap object. The
        // precious flag is left alone, which keeps the entry in the same byte total.
        mpPreview = rOther.mpPreview;
        mpReplacement = rOther.mpReplacement;
        mpCompressor = rOther.mpCompressor;
        mnLastAccessTime = rOther.mnLastAccessTime;
        mbIsUpToDate = rOther.mbIsUpToDate;
    }

    std::shared_ptr<BitmapEx> mpPreview;
    std::shared_ptr<BitmapReplacement> mpReplacement;
    std::shared_ptr<BitmapCompressor> mpCompressor;
    bool mbIsUpToDate = true;
    sal_Int32 mnLastAccessTime;
    bool mbIsPrecious;
};

BitmapCache::BitmapCache(sal_Int32 nMaximumNormalSize)
    : mpBitmapContainer(std::make_unique<CacheMap>()),
      mnMaximumNormalSize(DEFAULT_MAXIMUM_NORMAL_SIZE)
{
    if (nMaximumNormalSize > 0)
        mnMaximumNormalSize = nMaximumNormalSize;
    else
        CacheConfiguration::GetIntegerValue(u"CacheSize", mnMaximumNormalSize);
    // Comes last because the compactor is handed the final maximum.
    mpCacheCompactor = CacheCompactor::Create(*this, mnMaximumNormalSize);
}

BitmapCache::~BitmapCache()
{
    Clear();
}

void BitmapCache::Clear()
{
    std::lock_guard aGuard(maMutex);
    mpBitmapContainer->clear();
    mnNormalSize = 0;
    mnPreciousSize = 0;
    // The counter can restart since no entry with an older stamp remains.
    mnCurrentAccessTime = 0;
}

bool BitmapCache::HasPreview(CacheKey aKey)
{
    std::lock_guard aGuard(maMutex);
    const auto it = mpBitmapContainer->find(aKey);
    return it != mpBitmapContainer->end() &&
           (it->second.HasPreview() || it->second.HasReplacement());
}

bool BitmapCache::IsPreviewCurrent(CacheKey aKey)
{
    std::lock_guard aGuard(maMutex);
    const auto it = mpBitmapContainer->find(aKey);
    return it != mpBitmapContainer->end() && it->second.mbIsUpToDate;
}

std::shared_ptr<BitmapEx> BitmapCache::GetPreview(CacheKey aKey)
{
    std::lock_guard aGuard(maMutex);
    auto it = mpBitmapContainer->find(aKey);
    if (it == mpBitmapContainer->end())
    {
        // An empty entry that asks for rendering: not current and without bytes.
        auto pEmpty = std::make_shared<BitmapEx>();
        StoreLocked(aKey, pEmpty, false);
        // StoreLocked returns no iterator and creates entries as current, hence the second lookup
        // and the flag cleared after it.
        it = mpBitmapContainer->find(aKey);
        it->second.mbIsUpToDate = false;
        return pEmpty;
    }
    CacheEntry& rEntry = it->second;
    rEntry.mnLastAccessTime = mnCurrentAccessTime++;
    if (!rEntry.HasPreview() && rEntry.HasReplacement())
    {
        RemoveSize(rEntry);
        rEntry.Decompress();
        // The rebuilt bitmap adds bytes, so merely reading a preview can schedule another
        // compaction.
        AddSize(rEntry);
    }
    return rEntry.GetPreview();
}

void BitmapCache::StorePreview(CacheKey aKey, const std::shared_ptr<BitmapEx>& rpPreview,
                               bool bIsPrecious)
{
    std::lock_guard aGuard(maMutex);
    StoreLocked(aKey, rpPreview, bIsPrecious);
}

// Takes no lock itself: callers must hold maMutex.
void BitmapCache::StoreLocked(CacheKey aKey, const std::shared_ptr<BitmapEx>& rpPreview,
                              bool bIsPrecious)
{
    auto it = mpBitmapContainer->find(aKey);
    if (it != mpBitmapContainer->end())
    {
        // The old bytes must be subtracted before SetPreview, while the entry can still tell its
        // old size.
        RemoveSize(it->second);
        it->second.SetPreview(rpPreview);
        it->second.mbIsUpToDate = true;
        it->second.mnLastAccessTime = mnCurrentAccessTime++;
    }
    else
    {
        it = mpBitmapContainer
                 ->emplace(aKey, CacheEntry(rpPreview, mnCurrentAccessTime++, bIsPrecious))
                 .first;
    }
    AddSize(it->second);
}

void BitmapCache::MarkPreviewOutdated(CacheKey aKey)
{
    std::lock_guard aGuard(maMutex);
    const auto it = mpBitmapContainer->find(aKey);
    if (it == mpBitmapContainer->end())
        return;
    CacheEntry& rEntry = it->second;
    rEntry.mbIsUpToDate = false;
    // Without a bitmap only the flag changes, so GetPreview can still rebuild the old image from a
    // replacement.
    if (!rEntry.HasPreview())
        return;
    RemoveSize(rEntry);
    rEntry.MarkOutdated();
    AddSize(rEntry);
}

void BitmapCache::MarkAllPreviewsOutdated()
{
    std::lock_guard aGuard(maMutex);
    for (auto& rItem : *mpBitmapContainer)
        rItem.second.MarkOutdated();
    // The loop changed sizes without RemoveSize, so both totals are rebuilt. RecountSizes locks
    // maMutex again on this thread, which works only because the mutex is recursive.
    RecountSizes();
}

void BitmapCache::RemovePreview(CacheKey aKey)
{
    std::lock_guard aGuard(maMutex);
    const auto it = mpBitmapContainer->find(aKey);
    if (it == mpBitmapContainer->end())
        return;
    RemoveSize(it->second);
    mpBitmapContainer->erase(it);
}

bool BitmapCache::IsPrecious(CacheKey aKey)
{
    std::lock_guard aGuard(maMutex);
    const auto it = mpBitmapContainer->find(aKey);
    return it != mpBitmapContainer->end() && it->second.mbIsPrecious;
}

void BitmapCache::SetPrecious(CacheKey aKey, bool bIsPrecious)
{
    std::lock_guard aGuard(maMutex);
    const auto it = mpBitmapContainer->find(aKey);
    if (it != mpBitmapContainer->end())
    {
        if (it->second.mbIsPrecious == bIsPrecious)
            return;
        // The bytes leave one total under the old flag and enter the other under the new one.
        // Changing the flag first would subtract them from the wrong total.
        RemoveSize(it->second);
        it->second.mbIsPrecious = bIsPrecious;
        AddSize(it->second);
        return;
    }
    if (!bIsPrecious)
        return;
    // An entry without a bitmap remembers the flag until StorePreview fills it.
    const auto itNew =
        mpBitmapContainer->emplace(aKey, CacheEntry(mnCurrentAccessTime++, true)).first;
    AddSize(itNew->second);
}

void BitmapCache::CompressPreview(CacheKey aKey,
                                  const std::shared_ptr<BitmapCompressor>& rpCompressor)
{
    std::lock_guard aGuard(maMutex);
    const auto it = mpBitmapContainer->find(aKey);
    if (it == mpBitmapContainer->end() || !it->second.HasPreview() || !rpCompressor)
        return;
    RemoveSize(it->second);
    it->second.Compress(rpCompressor);
    AddSize(it->second);
}

void BitmapCache::AdoptPreviews(const BitmapCache& rOther)
{
    std::lock_guard aGuard(maMutex);
    // The other cache is read without its lock: both live on the main thread.
    for (const auto& [aKey, rOtherEntry] : *rOther.mpBitmapContainer)
    {
        auto it = mpBitmapContainer->find(aKey);
        if (it == mpBitmapContainer->end())
        {
            it = mpBitmapContainer->emplace(aKey, CacheEntry(mnCurrentAccessTime++, true)).first;
            AddSize(it->second);
        }
        // When AdoptFrom changes nothing, the subtraction and the addition cancel out.
        RemoveSize(it->second);
        it->second.AdoptFrom(rOtherEntry);
        AddSize(it->second);
    }
}

BitmapCache::CacheIndex BitmapCache::GetKeysByAge(bool bIncludePrecious, bool bIncludeNoPreview)
{
    std::lock_guard aGuard(maMutex);
    std::vector<std::pair<sal_Int32, CacheKey>> aSortedKeys;
    for (const auto& [aKey, rEntry] : *mpBitmapContainer)
    {
        // HasPreview looks at the bitmap alone, so entries already reduced to a replacement are
        // left out unless bIncludeNoPreview is set.
        if ((bIncludePrecious || !rEntry.mbIsPrecious) &&
            (bIncludeNoPreview || rEntry.HasPreview()))
            aSortedKeys.emplace_back(rEntry.mnLastAccessTime, aKey);
    }
    // Stamps 7, 3 and 5 come out as 3, 5, 7, the longest unused page first.
    std::stable_sort(aSortedKeys.begin(), aSortedKeys.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    CacheIndex aIndex;
    aIndex.reserve(aSortedKeys.size());
    for (const auto& rItem : aSortedKeys)
        aIndex.push_back(rItem.second);
    return aIndex;
}

// Sets the full flag from the new totals but, unlike AddSize, schedules no compaction.
void BitmapCache::RecountSizes()
{
    std::lock_guard aGuard(maMutex);
    mnNormalSize = 0;
    mnPreciousSize = 0;
    for (const auto& rItem : *mpBitmapContainer)
        (rItem.second.mbIsPrecious ? mnPreciousSize : mnNormalSize) += rItem.second.GetMemorySize();
    mbIsFull = mnNormalSize >= mnMaximumNormalSize;
}

// Must see the entry with the size and precious flag it had when it was added.
void BitmapCache::RemoveSize(const CacheEntry& rEntry)
{
    (rEntry.mbIsPrecious ? mnPreciousSize : mnNormalSize) -= rEntry.GetMemorySize();
    // An entry whose size changed while it was kept would drive the counts below zero.
    assert(mnNormalSize >= 0 && mnPreciousSize >= 0);
    if (mnNormalSize < mnMaximumNormalSize)
        mbIsFull = false;
}

// Counterpart of RemoveSize, called after the change. With a maximum of 1000 and a normal total of
// 900, adding 200 gives 1100 and schedules compaction. Compressing that bitmap to 20 bytes takes
// the total to 900, which clears the full flag, and then to 920.
void BitmapCache::AddSize(const CacheEntry& rEntry)
{
    (rEntry.mbIsPrecious ? mnPreciousSize : mnNormalSize) += rEntry.GetMemorySize();
    // Precious bytes have no limit here and never trigger compaction.
    if (!rEntry.mbIsPrecious && mnNormalSize > mnMaximumNormalSize)
    {
        mbIsFull = true;
        mpCacheCompactor->ScheduleCompaction();
    }
}
} // namespace qd::slidesorter::cache
