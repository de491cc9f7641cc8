// The presenter console's slide previews: the visible range and priorities the page cache is
// told, previews made on the virtual clock and announced by slide index, and bad requests.
#include <slideshow/presenterpreviewcache.hxx>
#include <previewcache/pagecachemanager.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docshell/drawdocshell.hxx>
#include <module/qdmod.hxx>
#include <unoapi/unomodel.hxx>

#include <canvas/cairocanvas.hxx>
#include <canvas/canvastools.hxx>
#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>

#include <com/tav/quor/drawing/XDrawPagesSupplier.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/implbase.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace drawing = com::tav::quor::drawing;
namespace lang = com::tav::quor::lang;
namespace rendering = com::tav::quor::rendering;
using qd::presenter::PresenterPreviewCache;
using rtl::OUString;

namespace
{
// Records the announced slide indices in order. With mbGone set it also behaves like a listener
// that has died, by throwing DisposedException from the callback.
struct PreviewListener : cppo::WeakImplHelper<drawing::XSlidePreviewCacheListener>
{
    explicit PreviewListener(bool bGone = false) : mbGone(bGone) {}
    void notifyPreviewCreation(sal_Int32 nSlideIndex) override
    {
        // Stored before the throw, so a gone listener still shows the one call that reached it.
        maSlides.push_back(nSlideIndex);
        if (mbGone)
            throw lang::DisposedException(u"gone", static_cast<cppo::OWeakObject*>(this));
    }
    bool mbGone;
    std::vector<sal_Int32> maSlides;
};

// Gives each test a document of ten slides, each with the same red box, and a cache already
// connected to them. Nothing is rendered until a test advances the virtual clock.
class PresenterPreviewCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        office::setResourceDirectory(OUString::fromUtf8(office::programDirectory() + "/resource"));
        qd::InitModuleObject();
        mpShell = std::make_unique<qd::DrawDocShell>();
        // as a document window holds it, so that the previews' cache is kept
        mpManager = qd::slidesorter::cache::PageCacheManager::GetInstance();
        QdDrawDocument& rDoc = *mpShell->GetDoc();
        rDoc.CreateFirstPages();
        // The first slide comes from CreateFirstPages; nine more are inserted, each after the one
        // before it, giving indices 0 to 9.
        for (sal_uInt16 n = 1; n < 10; ++n)
            rDoc.InsertNewSlide(n - 1);
        for (sal_uInt16 n = 0; n < 10; ++n)
        {
            QdPage* pSlide = rDoc.GetQdPage(n, PK_STANDARD);
            // A 2:1 slide without borders keeps the pixel sums simple: scaled to 200 wide it is
            // 100 high, and the box begins at x = 100.
            pSlide->SetSize(Size(10000, 5000));
            pSlide->SetBorder(0, 0, 0, 0);
            // a red box over the slide's right half
            auto* pBox = new QdrRectObj(Rectangle(Point(5000, 0), Size(5000, 5000)));
            pBox->SetModel(&rDoc);
            pBox->SetMergedItem(XFillStyleItem(XFILL_SOLID));
            pBox->SetMergedItem(XFillColorItem(OUString(), Color(0xFF0000)));
            // Without an outline, only the fill decides the colours that are sampled later.
            pBox->SetMergedItem(XLineStyleItem(XLINE_NONE));
            pSlide->NbcInsertObject(pBox);
        }
        mxModel = QdXBrevantDocument::GetDocumentObjectOfModel(rDoc);
        const orv::Reference<drawing::XDrawPagesSupplier> xSupplier(
            static_cast<cppo::OWeakObject*>(mxModel.get()), orv::QUERY_THROW);
        mxSlides.set(xSupplier->getPageCollection(), orv::QUERY_THROW);
        mxCache = new PresenterPreviewCache;
        mxCache->setDocumentSlides(mxSlides, static_cast<cppo::OWeakObject*>(mxModel.get()));
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp has failed, so mxCache may still be null. A test may have
        // disposed the cache already, so a second dispose must do no harm.
        if (mxCache.is())
            mxCache->dispose();
        mxCache.clear();
        mxSlides.clear();
        mxModel.clear();
        // The cache, the slides and the model have been let go by now, as they refer to the
        // shell's document. The cache manager goes after the shell, and the module last.
        mpShell.reset();
        mpManager.reset();
        qd::ExitModuleObject();
        Application::ImplResetForTest();
    }
    // The cache's own view of its slides; it needs setDocumentSlides to have been called, which
    // SetUp does.
    PresenterPreviewCache::PresenterCacheContext& Context() { return *mxCache->GetCacheContext(); }
    // The context is asked about pages by pointer, so a test turns a slide index into its page
    // here.
    const QdrPage* Slide(sal_uInt16 n) { return mpShell->GetDoc()->GetQdPage(n, PK_STANDARD); }

    std::shared_ptr<qd::slidesorter::cache::PageCacheManager> mpManager;
    std::unique_ptr<qd::DrawDocShell> mpShell;
    rtl::Reference<QdXBrevantDocument> mxModel;
    orv::Reference<com::tav::quor::container::XIndexAccess> mxSlides;
    rtl::Reference<PresenterPreviewCache> mxCache;
};
} // namespace

TEST_F(PresenterPreviewCacheTest, TheVisibleRangeAndThePrioritiesFollowTheConsolesSlides)
{
    const struct
    {
        // A reversed range or a negative start yields -1 for both ends, while an end that is too
        // large is cut to the last slide, 99 to 9. The row {3, 5} comes last on purpose of order:
        // it is the range still set for the checks that follow.
        sal_Int32 nFirst, nLast, nExpectedFirst, nExpectedLast;
    } aRanges[] = {{5, 3, -1, -1}, {-1, 4, -1, -1}, {3, 99, 3, 9}, {0, 0, 0, 0}, {3, 5, 3, 5}};
    for (const auto& c : aRanges)
    {
        mxCache->setVisibleRange(c.nFirst, c.nLast);
        EXPECT_EQ(Context().GetFirstVisibleSlideIndex(), c.nExpectedFirst) << c.nFirst;
        EXPECT_EQ(Context().GetLastVisibleSlideIndex(), c.nExpectedLast) << c.nLast;
    }
    const struct
    {
        sal_uInt16 nSlide;
        // The values fit a simple rule. A visible slide gets its index minus 11, the slide count
        // plus one, so slide 3 gives -8 and slide 5 gives -6. Others keep their index, as 8 does.
        // Visible slides are thus below zero and hidden ones are not.
        sal_Int32 nPriority;
        bool bVisible;
    } aSlides[] = {{4, -7, true}, {8, 8, false}, {3, -8, true}, {5, -6, true}, {0, 0, false}};
    for (const auto& c : aSlides)
    {
        EXPECT_EQ(Context().GetPriority(Slide(c.nSlide)), c.nPriority) << c.nSlide;
        EXPECT_EQ(Context().IsVisible(Slide(c.nSlide)), c.bVisible) << c.nSlide;
    }
    // The pointers are dereferenced to compare contents, so the order of the keys counts as well:
    // rising slide index.
    EXPECT_EQ(*Context().GetKeyList(true),
              (qd::slidesorter::cache::CacheKeyList{Slide(3), Slide(4), Slide(5)}));

    // Clearing the range empties the list of visible keys but leaves the full list of all ten
    // slides.
    mxCache->setVisibleRange(-1, -1);
    EXPECT_TRUE(Context().GetKeyList(true)->empty());
    const auto pAll = Context().GetKeyList(false);
    // Fatal on mismatch, since the loop below indexes the list up to 9.
    ASSERT_EQ(pAll->size(), 10u);
    for (sal_uInt16 n = 0; n < 10; ++n)
        EXPECT_EQ((*pAll)[n], Slide(n)) << n;

    // new slides forget the range
    mxCache->setVisibleRange(2, 4);
    // The very same slides are set again, and the range is dropped all the same.
    mxCache->setDocumentSlides(mxSlides, static_cast<cppo::OWeakObject*>(mxModel.get()));
    EXPECT_EQ(Context().GetFirstVisibleSlideIndex(), -1);
}

TEST_F(PresenterPreviewCacheTest, PreviewsAreMadeLaterAndAnnouncedBySlideIndex)
{
    const rtl::Reference<canvas::CairoCanvas> xCanvas = new canvas::CairoCanvas(200, 200);
    const rtl::Reference<PreviewListener> xGone = new PreviewListener(true);
    const rtl::Reference<PreviewListener> xListener = new PreviewListener;
    // The throwing listener is registered first, so the second one hears anything only if the
    // exception is caught for each listener.
    mxCache->addPreviewCreationNotifyListener(xGone.get());
    mxCache->addPreviewCreationNotifyListener(xListener.get());
    // A null listener must not disturb the announcements to the others.
    mxCache->addPreviewCreationNotifyListener({});
    mxCache->setVisibleRange(2, 3);

    // The call does not wait for rendering. It returns null and leaves a request that is worked
    // off when the clock moves on.
    EXPECT_FALSE(mxCache->getSlidePreview(2, xCanvas.get()).is()) << "not made yet";
    // Slide 7 lies outside the visible range, yet its preview is made and announced too.
    EXPECT_FALSE(mxCache->getSlidePreview(7, xCanvas.get()).is());
    // Moves the virtual clock, so the pending work runs inside this call and the results can be
    // checked straight after it.
    Application::AdvanceTime(1000);
    EXPECT_EQ(xListener->maSlides, (std::vector<sal_Int32>{2, 7}));
    // Slide 7 is missing here because the exception thrown for slide 2 removed the listener.
    EXPECT_EQ(xGone->maSlides, std::vector<sal_Int32>{2}) << "a gone listener hears no more";

    const orv::Reference<rendering::XBitmap> xPreview = mxCache->getSlidePreview(2, xCanvas.get());
    ASSERT_TRUE(xPreview.is());
    // The preview is square although the slide is 2:1: the bitmap takes the requested size, and
    // the slide fills only part of it.
    EXPECT_EQ(xPreview->getSize().Width, 200);
    EXPECT_EQ(xPreview->getSize().Height, 200);
    rendering::ViewState aView;
    rendering::RenderState aRender;
    // Drawn with freshly initialised states, the bitmap lands unscaled at the canvas origin, so
    // canvas pixels can be read as preview pixels.
    xCanvas->drawBitmap(xPreview, canvas::tools::initViewState(aView),
                        canvas::tools::initRenderState(aRender));
    const std::string aPng = ::testing::TempDir() + "presenter-preview.png";
    EXPECT_TRUE(xCanvas->writeToPng(aPng)) << aPng;
    // the slide at its ratio in the top half, the box over its right half
    EXPECT_EQ(xCanvas->getPixel(150, 50), 0xFFFF0000u);
    // x = 50 is left of the box, which starts at x = 100, so the slide's white background shows.
    // The sample at x = 150 above lies inside the box.
    EXPECT_EQ(xCanvas->getPixel(50, 50), 0xFFFFFFFFu);
    // The slide ends at y = 100, so y = 150 is in the area below it, which is white.
    EXPECT_EQ(xCanvas->getPixel(150, 150), 0xFFFFFFFFu);

    // a new size: what the cache has at once scaled, the new previews at that size
    mxCache->setPreviewSize({100, 75});
    Application::AdvanceTime(1000);
    // The result is ignored, as it may still be the old preview scaled. The call asks for one at
    // the new size, which the next clock step makes.
    mxCache->getSlidePreview(3, xCanvas.get());
    Application::AdvanceTime(1000);
    const orv::Reference<rendering::XBitmap> xLater = mxCache->getSlidePreview(3, xCanvas.get());
    ASSERT_TRUE(xLater.is());
    EXPECT_EQ(xLater->getSize().Width, 100);
    EXPECT_EQ(xLater->getSize().Height, 75);
    // A preview for slide 3 exists at this point, so the null result is due to the missing canvas
    // alone.
    EXPECT_FALSE(mxCache->getSlidePreview(3, {}).is()) << "no canvas, no bitmap";

    EXPECT_EQ(xListener->maSlides.back(), 3);
    // Taken before the listener is removed, to compare with the count after one more preview.
    const std::size_t nHeard = xListener->maSlides.size();
    mxCache->removePreviewCreationNotifyListener(xListener.get());
    // Slide 9 has not been asked for before, so its preview is still to be made and a registered
    // listener would hear of it.
    mxCache->getSlidePreview(9, xCanvas.get());
    Application::AdvanceTime(1000);
    EXPECT_EQ(xListener->maSlides.size(), nHeard) << "a removed listener hears nothing";
}

// Requests for slides 9 and 8 are both waiting when slide 9 is removed; the clock has not moved
// since they were made.
TEST_F(PresenterPreviewCacheTest, ASlideDeletedBeforeItsPreviewIsMadeIsNotRendered)
{
    const rtl::Reference<PreviewListener> xListener = new PreviewListener;
    mxCache->addPreviewCreationNotifyListener(xListener.get());
    const rtl::Reference<canvas::CairoCanvas> xCanvas = new canvas::CairoCanvas(10, 10);
    mxCache->getSlidePreview(9, xCanvas.get());
    mxCache->getSlidePreview(8, xCanvas.get());
    // Removing the last slide leaves the index of slide 8 as it was, so the expected announcement
    // is still 8.
    ASSERT_TRUE(mpShell->GetDoc()->RemoveSlide(9));
    Application::AdvanceTime(1000);
    EXPECT_EQ(xListener->maSlides, std::vector<sal_Int32>{8});
}

TEST_F(PresenterPreviewCacheTest, BadRequestsAndADisposedCacheAreRefused)
{
    const rtl::Reference<canvas::CairoCanvas> xCanvas = new canvas::CairoCanvas(10, 10);
    // With ten slides the valid indices are 0 to 9; 10 and -1 are the nearest values outside. Both
    // throw, unlike a valid slide without a preview, which gives null.
    EXPECT_THROW(mxCache->getSlidePreview(10, xCanvas.get()), orv::RuntimeException);
    EXPECT_THROW(mxCache->getSlidePreview(-1, xCanvas.get()), orv::RuntimeException);
    // Any argument is refused with an exception, while the empty list on the next line is
    // accepted.
    EXPECT_THROW(mxCache->initialize({orv::Any(sal_Int32(1))}), orv::RuntimeException);
    mxCache->initialize({});

    mxCache->dispose();
    try
    {
        // The range itself would be valid, so the exception can come only from the disposed state.
        mxCache->setVisibleRange(0, 1);
        ADD_FAILURE() << "a disposed cache took a range";
    }
    catch (const lang::DisposedException& e)
    {
        EXPECT_EQ(e.Message, u"PresenterPreviewCache object has already been disposed");
    }
    // Slide 0 is a valid index, so this must fail as disposed and not as a bad index.
    EXPECT_THROW(mxCache->getSlidePreview(0, xCanvas.get()), lang::DisposedException);
    const rtl::Reference<PreviewListener> xListener = new PreviewListener;
    mxCache->addPreviewCreationNotifyListener(xListener.get()); // ignored, no error
}
