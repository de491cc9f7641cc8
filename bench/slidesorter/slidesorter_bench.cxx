// The slide sorter over 2,000 slides: selection changes, scrolling by a page, and the preview
// cache's memory while every slide passes the screen; see README.md.
#include <previewcache/bitmapcache.hxx>
#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/controller/slotmanager.hxx>
#include <slidesorter/model/slidesortermodel.hxx>
#include <slidesorter/view/gridlayouter.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <unoapi/unomodel.hxx>

#include <guikit/mapmod.hxx>
#include <guikit/svapp.hxx>
#include <guikit/virdev.hxx>

#include "fastest.hxx"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace qd::slidesorter;
namespace orv = com::tav::quor::orv;

namespace
{
constexpr int SLIDES = 2000;

// One bitmap of 256 x 192 pixels serves as the preview of every slide, so the pass through the
// cache times the cache and not the drawing. At 24 bits a pixel it holds 147,456 bytes of pixel
// data.
std::shared_ptr<BitmapEx> preview()
{
    Bitmap aBitmap(Size(256, 192), 24);
    aBitmap.Erase(Color(COL_LIGHTBLUE));
    return std::make_shared<BitmapEx>(aBitmap);
}
} // namespace

int main(int argc, char** argv)
{
    const int nRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    Application::ImplResetForTest();
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    aDoc.StopWorkStartupDelay();
    // Starts at 1 because the first slide is already there; the loop adds the other 1,999, each
    // after the one before it.
    for (int n = 1; n < SLIDES; ++n)
        aDoc.InsertNewSlide(sal_uInt16(n - 1));
    rtl::Reference<QdXBrevantDocument> xModel = new QdXBrevantDocument(&aDoc, false);
    model::SlideSorterModel aModel(&aDoc);
    aModel.SetDocumentSlides(orv::Reference<com::tav::quor::container::XIndexAccess>(
        xModel->getPageCollection(), orv::QUERY));
    controller::SlotManager aSlots;
    controller::SelectionManager aSelection(aModel, aSlots);
    controller::SlideSelectionTracker& rTracker = aSelection.GetSelectionTracker();

    // The two steps are timed as a pair: deselecting leaves every run with the same empty
    // selection to start from. The figure is therefore their sum.
    const double fSelectAll = fastest(nRuns,
                                      [&]
                                      {
                                          rTracker.SelectAllPages();
                                          rTracker.DeselectAll();
                                      });

    // A window of 1000 x 700 pixels: 4 columns, about 3 rows on screen.
    VirtualDevice aDevice;
    // The map mode has to be set before the layout and before PixelToLogic, since the window size
    // is converted with it below.
    aDevice.SetMapMode(MapMode(MAP_100TH_MM));
    view::GridLayouter aLayouter;
    aLayouter.RearrangeVertical(Size(1000, 700), aDoc.GetQdPage(0, PK_STANDARD)->GetSize(),
                                &aDevice);
    const Size aWindow(aDevice.PixelToLogic(Size(1000, 700)));
    const long nTotalHeight = aLayouter.GetPageBox(SLIDES).GetHeight();
    // Scrolling by a page: the visible range found and every descriptor's flag set anew.
    long nTop = 0;
    const double fScroll =
        fastest(nRuns,
                [&]
                {
                    // nTop lives outside the work, so each run scrolls on from the last one. The
                    // remainder wraps it at the end: with a total of 100 and a window of 30 it
                    // goes 30, 60, 90, 20.
                    nTop = (nTop + aWindow.Height()) % nTotalHeight;
                    const Rectangle aArea(Point(0, nTop), aWindow);
                    const int nFirst = aLayouter.GetIndexOfFirstVisiblePageObject(aArea);
                    const int nLast = aLayouter.GetIndexOfLastVisiblePageObject(aArea);
                    for (int n = 0; n < SLIDES; ++n)
                        aModel.GetPageDescriptor(n)->SetVisible(n >= nFirst && n <= nLast);
                });

    // Every slide's preview passes the screen, twelve at a time, with compaction on the
    // virtual clock as the main loop would run it.
    cache::BitmapCache aCache;
    const std::shared_ptr<BitmapEx> pPreview = preview();
    sal_Int32 nLargest = 0;
    const auto aStart = std::chrono::steady_clock::now();
    // Twelve slides are one screenful of 4 columns by 3 rows. The last round starts at 1992 and
    // has only eight left, which the std::min below takes care of.
    for (int nFirst = 0; nFirst < SLIDES; nFirst += 12)
    {
        // The dozen that just left the screen loses its precious mark before the next dozen is
        // stored, so at most one screenful is marked at a time. In the first round the range is
        // empty.
        for (int n = std::max(0, nFirst - 12); n < nFirst; ++n)
            aCache.SetPrecious(aDoc.GetQdPage(sal_uInt16(n), PK_STANDARD), false);
        for (int n = nFirst; n < std::min(SLIDES, nFirst + 12); ++n)
            aCache.StorePreview(aDoc.GetQdPage(sal_uInt16(n), PK_STANDARD), pPreview, true);
        // The virtual clock moves on before the size is read, so nLargest is the largest size seen
        // after compaction had its turn.
        Application::AdvanceTime(100);
        nLargest = std::max(nLargest, aCache.GetNormalSize());
    }
    // Timed once and not through fastest(), because a second pass would begin with a cache that is
    // already filled.
    const double fPass =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - aStart)
            .count();

    std::printf("slides: %d (fastest of %d runs)\n", SLIDES, nRuns);
    std::printf("select all and deselect all:   %8.2f ms (target 16)\n", fSelectAll);
    std::printf("scroll by a page:              %8.2f ms (target 16)\n", fScroll);
    std::printf("previews past the screen:      %8.1f ms for all %d\n", fPass, SLIDES);
    std::printf("largest ordinary cache size:   %8d bytes (limit %d, %.2f of it)\n", nLargest,
                aCache.GetMaximumNormalSize(), double(nLargest) / aCache.GetMaximumNormalSize());
    xModel->dispose();
    // Only the cache limit decides the exit code; the times are printed beside their targets but
    // do not make the bench fail.
    return nLargest <= aCache.GetMaximumNormalSize() ? 0 : 1;
}
