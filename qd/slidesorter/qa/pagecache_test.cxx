// Previews of real slides through the page cache: fetched at once, rendered on the virtual
// clock in the order of their classes while the user is idle, shared and kept by the page cache
// manager, invalidated when a slide changes, and the cache inside its configured size.
#include <previewcache/bitmapcache.hxx>
#include <previewcache/pagecache.hxx>
#include <previewcache/pagecachemanager.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/view/viewcachecontext.hxx>

#include "previewcachetesting.hxx"

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <module/qdmod.hxx>
#include <unoapi/unomodel.hxx>

#include <cppo/weak.hxx>
#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace qd::slidesorter::cache;
namespace orv = com::tav::quor::orv;

namespace
{
// The slides of one document as a preview user shows them.
struct SlideContext : CacheContext
{
    explicit SlideContext(QdDrawDocument& rDoc) : mrDoc(rDoc), mxModel(new cppo::OWeakObject) {}

    void NotifyPreviewCreated(CacheKey aKey, const std::shared_ptr<BitmapEx>& rPreview) override
    {
        maCreated.push_back(IndexOf(aKey));
        maSizes.push_back(rPreview ? rPreview->GetSizePixel() : Size());
    }
    bool IsIdle() override { return mbIdle; }
    bool IsVisible(CacheKey aKey) override { return maVisible.count(IndexOf(aKey)) > 0; }
    // A page that left the document has no preview to render.
    const QdrPage* GetPage(CacheKey aKey) override
    {
        return IndexOf(aKey) >= 0 ? static_cast<const QdrPage*>(aKey) : nullptr;
    }
    std::shared_ptr<CacheKeyList> GetKeyList(bool bVisible) override
    {
        auto pKeys = std::make_shared<CacheKeyList>();
        for (int n = 0; n < mrDoc.GetQdPageCount(PK_STANDARD); ++n)
            if (!bVisible || maVisible.count(n))
                pKeys->push_back(Key(n));
        return pKeys;
    }
    sal_Int32 GetPriority(CacheKey aKey) override { return -IndexOf(aKey); }
    orv::Reference<orv::XInterface> GetDocumentModel() override { return mxModel; }

    CacheKey Key(int n) const { return mrDoc.GetQdPage(sal_uInt16(n), PK_STANDARD); }
    int IndexOf(CacheKey aKey) const
    {
        for (int n = 0; n < mrDoc.GetQdPageCount(PK_STANDARD); ++n)
            if (Key(n) == aKey)
                return n;
        return -1;
    }

    QdDrawDocument& mrDoc;
    orv::Reference<orv::XInterface> mxModel;
    std::set<int> maVisible;
    bool mbIdle = true;
    std::vector<int> maCreated;
    std::vector<Size> maSizes;
};

const Size PREVIEW(40, 30); // 24 bits: 3,600 bytes

class PageCacheTest : public qdtest::PreviewCacheTest
{
protected:
    void SetUp() override
    {
        PreviewCacheTest::SetUp();
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
        qd::InitModuleObject();
        mpShell = std::make_unique<qd::DrawDocShell>();
        // As a document window holds it, so that given-back caches are kept.
        mpManager = PageCacheManager::GetInstance();
    }
    void TearDown() override
    {
        mpContext.reset();
        mpShell.reset();
        mpManager.reset();
        qd::ExitModuleObject();
        PreviewCacheTest::TearDown();
    }
    void MakeSlides(int nCount)
    {
        Doc().CreateFirstPages();
        for (int n = 1; n < nCount; ++n)
            Doc().InsertNewSlide(sal_uInt16(n - 1));
        ASSERT_EQ(nCount, Doc().GetQdPageCount(PK_STANDARD));
        mpContext = std::make_shared<SlideContext>(Doc());
    }
    QdDrawDocument& Doc() { return *mpShell->GetDoc(); }
    const QdrPage* Page(int n) { return Doc().GetQdPage(sal_uInt16(n), PK_STANDARD); }
    std::shared_ptr<BitmapCache> SharedCache(const Size& rSize = PREVIEW)
    {
        return PageCacheManager::GetInstance()->AcquireCache(mpContext->mxModel, rSize);
    }

    std::shared_ptr<PageCacheManager> mpManager;
    std::unique_ptr<qd::DrawDocShell> mpShell;
    std::shared_ptr<SlideContext> mpContext;
};
} // namespace

TEST_F(PageCacheTest, VisibleMissingPreviewsComeFirstAndSooner)
{
    ASSERT_NO_FATAL_FAILURE(MakeSlides(4));
    mpContext->maVisible = {2, 3};
    PageCache aCache(PREVIEW, mpContext);
    // The first request sets the timer: a visible one, so the tick comes after 10 ms.
    for (int n : {3, 2, 0})
        EXPECT_TRUE(aCache.FetchPreview(mpContext->Key(n), PREVIEW).IsEmpty());

    // The two on screen in one tick after 10 ms, the earlier slide first.
    Application::AdvanceTime(9);
    EXPECT_TRUE(mpContext->maCreated.empty());
    Application::AdvanceTime(1);
    EXPECT_EQ((std::vector<int>{2, 3}), mpContext->maCreated);
    // The one off screen 100 ms later, stored as not precious.
    Application::AdvanceTime(99);
    EXPECT_EQ(2u, mpContext->maCreated.size());
    Application::AdvanceTime(1);
    EXPECT_EQ((std::vector<int>{2, 3, 0}), mpContext->maCreated);
    EXPECT_EQ((std::vector<Size>{PREVIEW, PREVIEW, PREVIEW}), mpContext->maSizes);
    const std::shared_ptr<BitmapCache> pBitmaps = SharedCache();
    EXPECT_TRUE(pBitmaps->IsPrecious(Page(2)));
    EXPECT_FALSE(pBitmaps->IsPrecious(Page(0)));

    // A current preview of the wanted size is answered without a new request.
    EXPECT_EQ(PREVIEW, aCache.FetchPreview(mpContext->Key(2), PREVIEW).GetSizePixel());
    Application::AdvanceTime(1000);
    EXPECT_EQ(3u, mpContext->maCreated.size());
}

TEST_F(PageCacheTest, NothingIsRenderedWhileTheUserIsBusyOrPaused)
{
    ASSERT_NO_FATAL_FAILURE(MakeSlides(2));
    mpContext->maVisible = {0, 1};
    PageCache aCache(PREVIEW, mpContext);
    mpContext->mbIdle = false;
    aCache.FetchPreview(mpContext->Key(0), PREVIEW);
    Application::AdvanceTime(1000);
    EXPECT_TRUE(mpContext->maCreated.empty());
    mpContext->mbIdle = true;
    Application::AdvanceTime(10);
    EXPECT_EQ((std::vector<int>{0}), mpContext->maCreated);

    aCache.Pause();
    aCache.FetchPreview(mpContext->Key(1), PREVIEW);
    Application::AdvanceTime(1000);
    EXPECT_EQ(1u, mpContext->maCreated.size());
    aCache.Resume();
    Application::AdvanceTime(10);
    EXPECT_EQ((std::vector<int>{0, 1}), mpContext->maCreated);
}

TEST_F(PageCacheTest, AChangedSlideIsRenderedAgainAndAnOldOneServesMeanwhile)
{
    ASSERT_NO_FATAL_FAILURE(MakeSlides(2));
    mpContext->maVisible = {0, 1};
    PageCache aCache(PREVIEW, mpContext);
    aCache.FetchPreview(mpContext->Key(1), PREVIEW);
    Application::AdvanceTime(10);
    ASSERT_EQ((std::vector<int>{1}), mpContext->maCreated);

    PageCacheManager::GetInstance()->MarkOutdatedEverywhere(mpContext->mxModel, Page(1));
    // The outdated bitmap is shown until the new one is there.
    EXPECT_EQ(PREVIEW, aCache.FetchPreview(mpContext->Key(1), PREVIEW).GetSizePixel());
    EXPECT_FALSE(SharedCache()->IsPreviewCurrent(Page(1)));
    Application::AdvanceTime(99);
    EXPECT_EQ(1u, mpContext->maCreated.size()) << "an outdated preview waits as a stale one";
    Application::AdvanceTime(1);
    EXPECT_EQ((std::vector<int>{1, 1}), mpContext->maCreated);
    EXPECT_TRUE(SharedCache()->IsPreviewCurrent(Page(1)));
}

TEST_F(PageCacheTest, APreviewOfADeletedSlideIsDroppedAndForgottenRequestsStay)
{
    ASSERT_NO_FATAL_FAILURE(MakeSlides(3));
    mpContext->maVisible = {0, 1, 2};
    PageCache aCache(PREVIEW, mpContext);
    for (int n : {0, 1, 2})
        aCache.FetchPreview(mpContext->Key(n), PREVIEW);
    aCache.ForgetRequest(mpContext->Key(0));
    const CacheKey aDeleted = mpContext->Key(1);
    ASSERT_TRUE(Doc().RemoveSlide(1));
    Application::AdvanceTime(10);
    // Slide 2 of before is now slide 1.
    EXPECT_EQ((std::vector<int>{1}), mpContext->maCreated);
    EXPECT_FALSE(SharedCache()->HasPreview(static_cast<const QdrPage*>(aDeleted)));
}

TEST_F(PageCacheTest, AnotherSizeIsScaledAtOnceAndRenderedAnew)
{
    ASSERT_NO_FATAL_FAILURE(MakeSlides(1));
    mpContext->maVisible = {0};
    PageCache aCache(PREVIEW, mpContext);
    aCache.FetchPreview(mpContext->Key(0), PREVIEW);
    Application::AdvanceTime(10);
    const Size aLarger(80, 60);
    aCache.SetPreviewSize(aLarger);
    EXPECT_EQ(aLarger, aCache.FetchPreview(mpContext->Key(0), aLarger).GetSizePixel());
    Application::AdvanceTime(100);
    EXPECT_EQ((std::vector<Size>{PREVIEW, aLarger}), mpContext->maSizes);
    // The one bitmap cache moved to the new size.
    auto pManager = PageCacheManager::GetInstance();
    EXPECT_EQ(1u, pManager->GetActiveCacheCount(mpContext->mxModel));
    EXPECT_EQ(aLarger, SharedCache(aLarger)->GetPreview(Page(0))->GetSizePixel());
}

TEST_F(PageCacheTest, ReturnedCachesAreKeptTwoADocumentAndLendTheirBitmaps)
{
    ASSERT_NO_FATAL_FAILURE(MakeSlides(1));
    mpContext->maVisible = {0};
    auto pManager = PageCacheManager::GetInstance();
    {
        PageCache aFirst(PREVIEW, mpContext);
        PageCache aSecond(PREVIEW, mpContext);
        aFirst.FetchPreview(mpContext->Key(0), PREVIEW);
        aSecond.FetchPreview(mpContext->Key(0), PREVIEW);
        EXPECT_EQ(1u, pManager->GetActiveCacheCount(mpContext->mxModel));
        Application::AdvanceTime(10);
    }
    EXPECT_EQ(0u, pManager->GetActiveCacheCount(mpContext->mxModel));
    EXPECT_EQ(1u, pManager->GetRecentCacheCount(mpContext->mxModel));

    // A cache of another size starts with the bitmaps of the given-back one, scaled on fetching.
    {
        PageCache aOther(Size(20, 15), mpContext);
        EXPECT_EQ(Size(20, 15),
                  aOther.FetchPreview(mpContext->Key(0), Size(20, 15)).GetSizePixel());
    }
    for (long nWidth : {60, 80})
    {
        PageCache aMore(Size(nWidth, nWidth), mpContext);
        aMore.FetchPreview(mpContext->Key(0), Size(nWidth, nWidth));
    }
    EXPECT_EQ(2u, pManager->GetRecentCacheCount(mpContext->mxModel));
    pManager->MarkAllCachesOutdated();
    EXPECT_EQ(0u, pManager->GetRecentCacheCount(mpContext->mxModel));
}

TEST_F(PageCacheTest, AResizeAfterTheSharedCacheWasGivenBackStillStoresWhatItRenders)
{
    ASSERT_NO_FATAL_FAILURE(MakeSlides(1));
    mpContext->maVisible = {0};
    auto pKept = std::make_unique<PageCache>(PREVIEW, mpContext);
    {
        PageCache aOther(PREVIEW, mpContext);
        aOther.FetchPreview(mpContext->Key(0), PREVIEW);
        pKept->FetchPreview(mpContext->Key(0), PREVIEW);
    }
    // The shared cache went to the recent ones with the other page cache: it is no longer in
    // use under any size, so the resize has none to re-key.
    EXPECT_EQ(0u, mpManager->GetActiveCacheCount(mpContext->mxModel));
    const Size aLarger(80, 60);
    pKept->SetPreviewSize(aLarger);
    pKept->FetchPreview(mpContext->Key(0), aLarger);
    Application::AdvanceTime(100);
    ASSERT_FALSE(mpContext->maSizes.empty());
    EXPECT_EQ(aLarger, mpContext->maSizes.back());
    // What was rendered is what the page cache answers.
    EXPECT_EQ(aLarger, pKept->FetchPreview(mpContext->Key(0), aLarger).GetSizePixel());
    EXPECT_EQ(1u, mpManager->GetActiveCacheCount(mpContext->mxModel));
}

TEST_F(PageCacheTest, ScrollingThroughAllSlidesStaysInsideTheConfiguredSize)
{
    const sal_Int32 nLimit = 3 * 3600;
    ASSERT_NO_FATAL_FAILURE(Configure(
        {{"CacheSize", "int", std::to_string(nLimit)}, {"CompressionPolicy", "string", "Erase"}}));
    ASSERT_NO_FATAL_FAILURE(MakeSlides(12));
    PageCache aCache(PREVIEW, mpContext);
    // Two slides on screen at a time, one row further each step.
    for (int nTop = 0; nTop + 1 < 12; ++nTop)
    {
        SCOPED_TRACE(nTop);
        if (nTop > 0)
            aCache.SetPrecious(mpContext->Key(nTop - 1), false);
        mpContext->maVisible = {nTop, nTop + 1};
        for (int n : {nTop, nTop + 1})
        {
            aCache.SetPrecious(mpContext->Key(n), true);
            aCache.FetchPreview(mpContext->Key(n), PREVIEW);
        }
        Application::AdvanceTime(200);
        const std::shared_ptr<BitmapCache> pBitmaps = SharedCache();
        EXPECT_LE(pBitmaps->GetNormalSize(), nLimit);
        EXPECT_EQ(2 * 3600, pBitmaps->GetPreciousSize());
    }
    EXPECT_EQ(12u, mpContext->maCreated.size());
}

namespace
{
struct CreatedLog
{
    DECL_LINK(CreatedHdl, void*);
    std::vector<int> maIndices;
};

IMPL_LINK(CreatedLog, CreatedHdl, void*, p)
{
    maIndices.push_back(static_cast<qd::slidesorter::model::PageDescriptor*>(p)->GetPageIndex());
    return 0;
}
} // namespace

TEST_F(PageCacheTest, TheSlideSortersContextRendersItsVisibleSlidesFirst)
{
    ASSERT_NO_FATAL_FAILURE(MakeSlides(4));
    rtl::Reference<QdXBrevantDocument> xModel = new QdXBrevantDocument(&Doc(), false);
    qd::slidesorter::model::SlideSorterModel aModel(&Doc());
    const auto showSlides = [&aModel, &xModel](std::initializer_list<int> aVisible)
    {
        aModel.SetDocumentSlides(
            com::tav::quor::orv::Reference<com::tav::quor::container::XIndexAccess>(
                xModel->getPageCollection(), orv::QUERY));
        for (int n : aVisible)
            aModel.GetPageDescriptor(n)->SetVisible(true);
    };
    showSlides({2, 3});
    CreatedLog aLog;
    auto pContext = std::make_shared<qd::slidesorter::view::ViewCacheContext>(
        aModel, nullptr, LINK(&aLog, CreatedLog, CreatedHdl));
    EXPECT_EQ(2u, pContext->GetKeyList(true)->size());
    const CacheKeyList aKeys = *pContext->GetKeyList(false);
    ASSERT_EQ(4u, aKeys.size());
    EXPECT_TRUE(pContext->GetDocumentModel().is());
    {
        PageCache aCache(PREVIEW, pContext);
        for (CacheKey aKey : aKeys)
            aCache.FetchPreview(aKey, PREVIEW);
        // Slide 0 goes while its request waits: dropped, not painted.
        ASSERT_TRUE(Doc().RemoveSlide(0));
        EXPECT_EQ(nullptr, pContext->GetPage(aKeys[0]));
        Application::AdvanceTime(400);
        // The visible two first (now slides 1 and 2), then the one off screen (now slide 0).
        EXPECT_EQ((std::vector<int>{1, 2, 0}), aLog.maIndices);

        // The model follows the document; the display settings change and every preview is
        // queued anew, but rendering waits for the next paint.
        showSlides({1, 2});
        aCache.MarkAllOutdated(true);
        Application::AdvanceTime(1000);
        EXPECT_EQ(3u, aLog.maIndices.size());
        aCache.FetchPreview(aKeys[2], PREVIEW);
        Application::AdvanceTime(300);
        EXPECT_EQ((std::vector<int>{1, 2, 0, 1, 0, 2}), aLog.maIndices);
    }
    xModel->dispose();
}
