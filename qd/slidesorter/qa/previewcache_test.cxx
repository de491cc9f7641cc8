// The slide sorter's preview cache: size accounting, the four compressions, compaction on the
// virtual clock and the configuration that chooses them; the request queue's order.
#include <previewcache/bitmapcache.hxx>
#include <previewcache/bitmapcompressor.hxx>
#include <previewcache/requestqueue.hxx>

#include "previewcachetesting.hxx"

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace qd::slidesorter::cache;
using qdtest::PreviewCacheTest;

namespace
{
// Keys only: the cache never looks at the page behind its key.
const QdrPage* page(int n)
{
    // One static array serves each call, so the same n gives the same address and different n give
    // different keys. The range of n is 0 to 63. The pointers must not be dereferenced, as there
    // is no page behind them, just a byte.
    static char aSlots[64];
    return reinterpret_cast<const QdrPage*>(&aSlots[n]);
}

// 24 bits, 200 x 100: 60,000 bytes; red and blue columns, which a reduction cannot keep.
std::shared_ptr<BitmapEx> preview(long nWidth = 200, long nHeight = 100)
{
    Bitmap aBitmap(Size(nWidth, nHeight), 24);
    aBitmap.Erase(Color(COL_LIGHTBLUE));
    BitmapWriteAccess* pAccess = aBitmap.AcquireWriteAccess();
    // Even columns turn red and odd ones keep the blue of Erase. Neighbours differ everywhere, so
    // scaling down and up again must change pixels.
    for (long y = 0; y < nHeight; ++y)
        for (long x = 0; x < nWidth; x += 2)
            pAccess->SetPixel(y, x, BitmapColor(Color(COL_LIGHTRED)));
    // The write access ends before the bitmap is copied into the BitmapEx, so that the copy has
    // the finished pixels.
    aBitmap.ReleaseAccess(pAccess);
    return std::make_shared<BitmapEx>(aBitmap);
}
// Bytes of preview() with its default arguments: 200 * 100 * 3. The two have to change together,
// since the size checks below compare with this number exactly.
constexpr sal_Int32 PREVIEW_BYTES = 60000;

// What one compressor is expected to leave behind, first right after the compaction and then after
// the preview has been fetched again.
struct CompressionCase
{
    const char* pName;
    std::shared_ptr<BitmapCompressor> pCompressor;
    bool bHasPreviewAfter;      // a bitmap or a replacement is left
    // The width seen by the caller, not the stored one: the reduction also expects 200, because a
    // fetch scales the smaller bitmap up to the original size.
    long nWidthAfterFetch;      // 0: GetPreview gives no bitmap
    bool bSamePixelsAfterFetch; // the bitmap comes back unchanged
    bool bCurrentAfterFetch;
    bool bSizeFalls; // the compaction frees bytes
};
} // namespace

TEST_F(PreviewCacheTest, PageWithoutEntryGetsAnEmptyOutdatedOne)
{
    BitmapCache aCache(1000000);
    // For an unknown page GetPreview creates an entry and returns a bitmap of size 0 x 0, not a
    // null pointer. Null is the answer for an entry that exists but has nothing to show, as after
    // an erasing compression or a bare SetPrecious.
    const std::shared_ptr<BitmapEx> pEmpty = aCache.GetPreview(page(0));
    ASSERT_TRUE(pEmpty);
    EXPECT_EQ(Size(0, 0), pEmpty->GetSizePixel());
    EXPECT_FALSE(aCache.HasPreview(page(0)));
    EXPECT_FALSE(aCache.IsPreviewCurrent(page(0)));
    EXPECT_EQ(0, aCache.GetNormalSize());
    // The empty entry counts as one without bitmap for the keys by age.
    EXPECT_TRUE(aCache.GetKeysByAge(true, false).empty());
    // The first argument admits precious entries, the second those that hold no bitmap. The entry
    // made by GetPreview is therefore counted here and left out above.
    EXPECT_EQ(1u, aCache.GetKeysByAge(true, true).size());
}

TEST_F(PreviewCacheTest, EachCompressionKeepsWhatItPromises)
{
    // Erasing leaves the entry current although its bitmap is gone, while the reduction makes the
    // entry outdated on fetching, so that the coarse bitmap can be told from a proper one.
    const CompressionCase aCases[] = {
        {"png", std::make_shared<PngCompression>(), true, 200, true, true, true},
        {"erase", std::make_shared<CompressionByDeletion>(), false, 0, false, true, true},
        {"reduction", std::make_shared<ResolutionReduction>(), true, 200, false, false, true},
        {"none", std::make_shared<NoBitmapCompression>(), true, 200, true, true, false},
    };
    for (const CompressionCase& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pName);
        // The maximum is far above the 60,000 bytes stored, so the cache does not become full and
        // the explicit CompressPreview is the one compression at work.
        BitmapCache aCache(10000000);
        const std::shared_ptr<BitmapEx> pOriginal = preview();
        aCache.StorePreview(page(1), pOriginal, false);
        ASSERT_EQ(PREVIEW_BYTES, aCache.GetNormalSize());
        aCache.CompressPreview(page(1), rCase.pCompressor);
        // The state and size are checked before the fetch, because GetPreview decompresses and
        // brings the bitmap's bytes back into the total.
        EXPECT_EQ(rCase.bHasPreviewAfter, aCache.HasPreview(page(1)));
        if (rCase.bSizeFalls)
            EXPECT_LT(aCache.GetNormalSize(), PREVIEW_BYTES / 2);
        else
            EXPECT_EQ(PREVIEW_BYTES, aCache.GetNormalSize());
        const std::shared_ptr<BitmapEx> pBack = aCache.GetPreview(page(1));
        if (rCase.nWidthAfterFetch == 0)
        {
            // Erased data gives a null pointer, so the loop has to go on before the checks that
            // dereference pBack.
            EXPECT_FALSE(pBack);
            continue;
        }
        ASSERT_TRUE(pBack);
        EXPECT_EQ(Size(rCase.nWidthAfterFetch, 100), pBack->GetSizePixel());
        EXPECT_EQ(rCase.bSamePixelsAfterFetch, pBack->GetBitmap() == pOriginal->GetBitmap());
        EXPECT_EQ(rCase.bCurrentAfterFetch, aCache.IsPreviewCurrent(page(1)));
    }
}

TEST_F(PreviewCacheTest, PngDataIsKeptAndReusedByTheNextCompaction)
{
    BitmapCache aCache(10000000);
    auto pPng = std::make_shared<PngCompression>();
    aCache.StorePreview(page(1), preview(), false);
    aCache.CompressPreview(page(1), pPng);
    // With the bitmap dropped, the total is the length of the PNG data alone. The checks below use
    // it to tell which parts the entry holds.
    const sal_Int32 nPngBytes = aCache.GetNormalSize();
    ASSERT_GT(nPngBytes, 0);
    // Decompressed, the entry holds the bitmap and its PNG data and counts both.
    ASSERT_TRUE(aCache.GetPreview(page(1)));
    EXPECT_EQ(PREVIEW_BYTES + nPngBytes, aCache.GetNormalSize());
    // With another compressor the stored PNG data stays: nothing is encoded anew.
    aCache.CompressPreview(page(1), std::make_shared<NoBitmapCompression>());
    // Had the new compressor been applied, the total would be the 60,000 bytes of the raw bitmap.
    // The fetch after this also shows that the data is still decoded as PNG, although another
    // compressor was passed last.
    EXPECT_EQ(nPngBytes, aCache.GetNormalSize());
    EXPECT_EQ(preview()->GetBitmap(), aCache.GetPreview(page(1))->GetBitmap());
}

TEST_F(PreviewCacheTest, PreciousFlagsAndOutdatedEntries)
{
    BitmapCache aCache(10000000);
    // Setting the flag creates an entry without a bitmap, and that entry counts as current.
    // Clearing it for the unknown page 2 further down creates none, so one key is left in the
    // list.
    aCache.SetPrecious(page(1), true);
    EXPECT_TRUE(aCache.IsPrecious(page(1)));
    EXPECT_TRUE(aCache.IsPreviewCurrent(page(1)));
    EXPECT_FALSE(aCache.HasPreview(page(1)));
    EXPECT_FALSE(aCache.GetPreview(page(1)));
    aCache.SetPrecious(page(2), false);
    EXPECT_TRUE(aCache.GetKeysByAge(true, true).size() == 1);

    // Storing keeps the flag; the bytes count as precious.
    aCache.StorePreview(page(1), preview(), false);
    // The false passed to StorePreview does not clear the flag of an entry that is already there;
    // it takes a SetPrecious call to do so.
    EXPECT_TRUE(aCache.IsPrecious(page(1)));
    EXPECT_EQ(PREVIEW_BYTES, aCache.GetPreciousSize());
    EXPECT_EQ(0, aCache.GetNormalSize());
    // Changing the flag moves the entry's bytes from one total to the other. Both are checked, as
    // bytes left behind or counted twice would make the cache full at the wrong moment.
    aCache.SetPrecious(page(1), false);
    EXPECT_EQ(0, aCache.GetPreciousSize());
    EXPECT_EQ(PREVIEW_BYTES, aCache.GetNormalSize());

    // An outdated compressed entry keeps its replacement.
    aCache.CompressPreview(page(1), std::make_shared<PngCompression>());
    // The entry holds just PNG data now, which is all there is to show until a new preview is
    // rendered, so marking must not drop it.
    aCache.MarkPreviewOutdated(page(1));
    EXPECT_FALSE(aCache.IsPreviewCurrent(page(1)));
    EXPECT_TRUE(aCache.HasPreview(page(1)));
    // An outdated bitmap stays, without its replacement.
    ASSERT_TRUE(aCache.GetPreview(page(1)));
    aCache.MarkPreviewOutdated(page(1));
    // Exactly 60,000 bytes: after the fetch the entry held the bitmap and the PNG data, and
    // marking it outdated has removed the latter.
    EXPECT_EQ(PREVIEW_BYTES, aCache.GetNormalSize());
    aCache.RemovePreview(page(1));
    EXPECT_EQ(0, aCache.GetNormalSize());
    EXPECT_FALSE(aCache.HasPreview(page(1)));
}

TEST_F(PreviewCacheTest, AdoptedEntriesArePrecious)
{
    // The three entries cover the states an adopted one can arrive in here: with a bitmap, flagged
    // without ever having one, and erased by a compression.
    BitmapCache aOther(10000000);
    aOther.StorePreview(page(1), preview(), false);
    aOther.SetPrecious(page(2), true); // no bitmap
    aOther.StorePreview(page(3), preview(), false);
    aOther.CompressPreview(page(3), std::make_shared<CompressionByDeletion>());

    BitmapCache aCache(10000000);
    // An entry of the receiving cache itself. It has to stay as it is, so its bytes do not show up
    // in the precious total, which is page 1's 60,000 alone.
    aCache.StorePreview(page(4), preview(50, 20), false);
    aCache.AdoptPreviews(aOther);
    EXPECT_TRUE(aCache.IsPrecious(page(1)));
    EXPECT_TRUE(aCache.HasPreview(page(1)));
    EXPECT_TRUE(aCache.IsPrecious(page(2)));
    EXPECT_FALSE(aCache.HasPreview(page(2)));
    EXPECT_TRUE(aCache.IsPrecious(page(3)));
    EXPECT_FALSE(aCache.HasPreview(page(3)));
    EXPECT_FALSE(aCache.IsPrecious(page(4)));
    EXPECT_EQ(PREVIEW_BYTES, aCache.GetPreciousSize());
}

TEST_F(PreviewCacheTest, FullFlagAtTheMaximumItself)
{
    BitmapCache aCache(PREVIEW_BYTES);
    aCache.StorePreview(page(1), preview(), false);
    // Adding up to the maximum does not make it full; recounting does.
    EXPECT_FALSE(aCache.IsFull());
    // The store compared 60,000 > 60,000 and left the flag clear; the recount also takes equality
    // as full.
    aCache.RecountSizes();
    EXPECT_TRUE(aCache.IsFull());
    // Removing down to the maximum does not clear it.
    aCache.StorePreview(page(2), preview(10, 10), false);
    // The total has now passed the maximum, which would start a compaction later, but the virtual
    // clock stands still in this test and the sizes change by the calls alone.
    EXPECT_TRUE(aCache.IsFull());
    aCache.RemovePreview(page(2));
    EXPECT_TRUE(aCache.IsFull());
    aCache.RemovePreview(page(1));
    EXPECT_FALSE(aCache.IsFull());
}

TEST_F(PreviewCacheTest, CompactionRunsOnceAfterTheLimitAndSparesPreciousEntries)
{
    // Three previews fit; the fourth passes the limit.
    BitmapCache aCache(3 * PREVIEW_BYTES + 1000);
    // Page 0 is stored as precious and does not count towards the limit. Pages 1 to 4 make 240,000
    // bytes against a maximum of 181,000.
    aCache.StorePreview(page(0), preview(), true);
    for (int n = 1; n <= 4; ++n)
        aCache.StorePreview(page(n), preview(), false);
    // Page 1 was used last: the least recently used are pages 2, 3 and 4.
    ASSERT_TRUE(aCache.GetPreview(page(1)));
    EXPECT_TRUE(aCache.IsFull());
    EXPECT_EQ(4 * PREVIEW_BYTES, aCache.GetNormalSize());

    // The compaction waits 100 ms after the limit is passed; the first 99 must leave the sizes
    // untouched.
    Application::AdvanceTime(99);
    EXPECT_EQ(4 * PREVIEW_BYTES, aCache.GetNormalSize());
    Application::AdvanceTime(1);
    // One PNG compression (of page 2) takes the cache below its maximum.
    EXPECT_LT(aCache.GetNormalSize(), aCache.GetMaximumNormalSize());
    EXPECT_FALSE(aCache.IsFull());
    // Oldest use first. Page 0 is missing as a precious entry and page 2 because it holds PNG data
    // and no bitmap. The total is 180,000 bytes plus that data, which is below 181,000 as long as
    // the PNG takes less than 1,000.
    EXPECT_EQ((BitmapCache::CacheIndex{page(3), page(4), page(1)}),
              aCache.GetKeysByAge(false, false));
    EXPECT_EQ(PREVIEW_BYTES, aCache.GetPreciousSize());
    EXPECT_TRUE(aCache.HasPreview(page(2)));
}

TEST_F(PreviewCacheTest, CacheSizeAndPoliciesComeFromTheConfiguration)
{
    // The compression policy says what happens to one preview, the compaction policy whether
    // previews are compressed at all. With "Erase" and "None" nothing is deleted, since the
    // compressor is never asked.
    struct Case
    {
        const char* pCompression;
        const char* pCompaction;
        bool bShrinks;
        bool bKeepsPreview; // page 1's preview is still there after compaction
    } aCases[] = {
        {"PNGCompression", "Compress", true, true},
        {"pngcompression", "Compress", true, true}, // not a name: PNG, the default
        {"Erase", "Compress", true, false},
        {"ResolutionReduction", "Compress", true, true},
        {"None", "Compress", false, true},
        {"Erase", "None", false, true},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(std::string(rCase.pCompression) + "/" + rCase.pCompaction);
        ASSERT_NO_FATAL_FAILURE(Configure({{"CacheSize", "int", std::to_string(PREVIEW_BYTES)},
                                           {"CompressionPolicy", "string", rCase.pCompression},
                                           {"CompactionPolicy", "string", rCase.pCompaction}}));
        {
            // Without an argument the maximum comes from the configuration. The inner block ends
            // the cache's life before the configuration is released, which moves the clock and
            // disposes the context.
            BitmapCache aCache;
            EXPECT_EQ(PREVIEW_BYTES, aCache.GetMaximumNormalSize());
            aCache.StorePreview(page(1), preview(), false);
            aCache.StorePreview(page(2), preview(), false);
            EXPECT_TRUE(aCache.IsFull());
            Application::AdvanceTime(100);
            // Two previews make 120,000 bytes. Erasing page 1 leaves exactly 60,000, which is not
            // yet below the maximum, so the compaction has to go on to page 2.
            EXPECT_EQ(rCase.bShrinks, aCache.GetNormalSize() < PREVIEW_BYTES);
            EXPECT_EQ(rCase.bShrinks, !aCache.IsFull());
            EXPECT_EQ(rCase.bKeepsPreview, aCache.HasPreview(page(1)));
        }
        // Moves the clock past the time for which the configuration is kept; otherwise the next
        // case would still see the values of this one.
        ReleaseConfiguration();
    }
}

TEST_F(PreviewCacheTest, WrongTypesInTheConfigurationKeepTheDefaults)
{
    ASSERT_NO_FATAL_FAILURE(
        Configure({{"CacheSize", "string", "1000"}, {"CompressionPolicy", "int", "3"}}));
    BitmapCache aCache;
    // The string "1000" is not converted to a number, so the maximum stays at 4 * 1024 * 1024
    // bytes.
    EXPECT_EQ(4194304, aCache.GetMaximumNormalSize());
}

namespace
{
// Priorities by key number: key n has priority -n, so lower numbers come first.
struct NumberedContext : CacheContext
{
    void NotifyPreviewCreated(CacheKey, const std::shared_ptr<BitmapEx>&) override {}
    bool IsIdle() override { return true; }
    bool IsVisible(CacheKey) override { return false; }
    const QdrPage* GetPage(CacheKey aKey) override { return static_cast<const QdrPage*>(aKey); }
    std::shared_ptr<CacheKeyList> GetKeyList(bool bVisible) override
    {
        // A copy, so the caller can change its list without touching the context's.
        return std::make_shared<CacheKeyList>(bVisible ? maVisible : maAll);
    }
    sal_Int32 GetPriority(CacheKey aKey) override
    {
        // A key without a priority gets 0 and is not added to the map. Two such keys in one class
        // would collide in the queue, so the tests assign priorities first.
        return maPriorities.count(aKey) ? maPriorities[aKey] : 0;
    }
    com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> GetDocumentModel() override
    {
        return {};
    }
    std::map<CacheKey, sal_Int32> maPriorities;
    CacheKeyList maVisible, maAll;
};

// Empties the queue and returns its order. The class is read before DropFront, which makes the
// next request the front one.
std::vector<std::pair<CacheKey, RequestPriorityClass>> drain(RequestQueue& rQueue)
{
    std::vector<std::pair<CacheKey, RequestPriorityClass>> aOrder;
    while (!rQueue.IsEmpty())
    {
        aOrder.emplace_back(rQueue.GetFront(), rQueue.GetFrontPriorityClass());
        rQueue.DropFront();
    }
    return aOrder;
}
} // namespace

TEST(PreviewRequestQueue, OrderedByClassThenPriorityWithOneRequestPerKey)
{
    auto pContext = std::make_shared<NumberedContext>();
    for (int n = 0; n < 5; ++n)
        pContext->maPriorities[page(n)] = -n;
    RequestQueue aQueue(pContext);
    aQueue.Enqueue(page(3), OFF_SCREEN);
    aQueue.Enqueue(page(1), OFF_SCREEN);
    aQueue.Enqueue(page(4), VISIBLE_STALE);
    aQueue.Enqueue(page(2), VISIBLE_MISSING);
    // Queued again: the key moves to its new class.
    aQueue.Enqueue(page(3), VISIBLE_MISSING);
    // Not queued: nothing is added.
    aQueue.Reclassify(page(0), VISIBLE_MISSING);
    aQueue.Reclassify(page(1), VISIBLE_STALE);
    // Page 3 appears once, in its new class. Within a class the higher priority leads: -2 before
    // -3, then -1 before -4.
    EXPECT_EQ(drain(aQueue),
              (std::vector<std::pair<CacheKey, RequestPriorityClass>>{{page(2), VISIBLE_MISSING},
                                                                      {page(3), VISIBLE_MISSING},
                                                                      {page(1), VISIBLE_STALE},
                                                                      {page(4), VISIBLE_STALE}}));

    // Same class and priority: the second key is not queued.
    pContext->maPriorities[page(4)] = -1;
    // The queue is empty when page 4's priority changes to that of page 1. Class and priority
    // together identify a request, so a context must give different keys different priorities.
    aQueue.Enqueue(page(1), OFF_SCREEN);
    aQueue.Enqueue(page(4), OFF_SCREEN);
    EXPECT_EQ(1u, drain(aQueue).size());
    EXPECT_FALSE(aQueue.Withdraw(page(1)));
}

TEST(PreviewRequestQueue, FrontOfAnEmptyQueueThrows)
{
    RequestQueue aQueue(std::make_shared<NumberedContext>());
    // Dropping from an empty queue does nothing, unlike the two getters below, which throw.
    aQueue.DropFront();
    // Written out instead of EXPECT_THROW, which would check the type but not the message.
    try
    {
        aQueue.GetFront();
        FAIL() << "no exception";
    }
    catch (const com::tav::quor::orv::RuntimeException& e)
    {
        EXPECT_EQ(u"RequestQueue::GetFront(): queue is empty", e.Message);
    }
    try
    {
        aQueue.GetFrontPriorityClass();
        FAIL() << "no exception";
    }
    catch (const com::tav::quor::orv::RuntimeException& e)
    {
        EXPECT_EQ(u"RequestQueue::GetFrontPriorityClass(): queue is empty", e.Message);
    }
}

TEST(PreviewRequestQueue, FillingQueuesEveryPageOffScreen)
{
    auto pContext = std::make_shared<NumberedContext>();
    for (int n = 0; n < 3; ++n)
        pContext->maPriorities[page(n)] = -n;
    pContext->maVisible = {page(1)};
    pContext->maAll = {page(0), page(1), page(2)};
    RequestQueue aQueue(pContext);
    FillRequestQueue(aQueue, *pContext);
    // Page 1 is in the visible list and is still queued once, as OFF_SCREEN like the others. The
    // order comes from the priorities 0, -1 and -2.
    EXPECT_EQ(drain(aQueue),
              (std::vector<std::pair<CacheKey, RequestPriorityClass>>{
                  {page(0), OFF_SCREEN}, {page(1), OFF_SCREEN}, {page(2), OFF_SCREEN}}));
}
