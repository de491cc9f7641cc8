// The slide sorter in a window of 1920 x 1080 pixels over 2,000 slides: scrolling by a page
// through the scroll bar and selecting all through the command, each with the repaint the
// user sees; see README.md.
#include <slidesorter/controller/animator.hxx>
#include <slidesorter/controller/selectionmanager.hxx>
#include <slidesorter/slidesorter.hxx>
#include <slidesorter/slidesorterviewshell.hxx>

#include <docmodel/drawdoc.hxx>
#include <docshell/drawdocshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include "fastest.hxx"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace
{
constexpr int SLIDES = 2000;
const Size WINDOW(1920, 1080);
} // namespace

int main(int argc, char** argv)
{
    const int nRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    office::setResourceDirectory(rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    Application::ImplResetForTest();
    qd::DrawDocShell aDocShell;
    QdDrawDocument& rDoc = *aDocShell.GetDoc();
    rDoc.CreateFirstPages();
    rDoc.StopWorkStartupDelay();
    for (int n = 1; n < SLIDES; ++n)
        rDoc.InsertNewSlide(sal_uInt16(n - 1));

    // Declared outside the block so that it outlives the frame, the shell and the windows, which
    // have to be gone before the application is reset.
    int nResult = 0;
    {
        QfxViewFrame aFrame(&aDocShell);
        aFrame.GetWindow().SetPosSizePixel(Point(0, 0), WINDOW);
        aFrame.GetWindow().Show();
        auto* pPane = new ::Window(&aFrame.GetWindow());
        pPane->SetPosSizePixel(Point(0, 0), WINDOW);
        pPane->Show();
        qd::ViewShellBase aBase(&aFrame, &rDoc);
        auto pShell = qd::slidesorter::SlideSorterViewShell::Create(&aFrame, aBase, pPane, nullptr);
        if (!pShell)
        {
            std::fprintf(stderr, "slidesorter_window_bench: no slide sorter\n");
            return 1;
        }
        pShell->Init(true);
        pShell->SetPosSizePixel(Point(0, 0), WINDOW);
        // Size and arrangement come before the scroll bar is read, because its visible size and
        // range are taken over as fixed values below.
        pShell->ArrangeWindows();
        QfxDispatcher* pDispatcher = aFrame.GetDispatcher();
        // The shell has to be on the dispatcher's stack before the select-all command is executed
        // further down.
        pDispatcher->Push(*pShell);
        pDispatcher->Flush();
        // Paints the window once before timing, so the first full drawing is in neither figure.
        RenderWindow(aFrame.GetWindow());

        ScrollBar& rBar = *pShell->GetSlideSorter().GetVerticalScrollBar();
        const long nPage = rBar.GetVisibleSize();
        // The last position at which a whole page is still shown. With a range of 10000 and a page
        // of 1000 it is 9000: from 8500 the next step would be 9500, so the bar returns to 0. Each
        // run thus moves a full page or jumps to the top, and never stops short at the end.
        const long nEnd = rBar.GetRangeMax() - nPage;
        const double fScroll = fastest(nRuns,
                                       [&]
                                       {
                                           const long nNext = rBar.GetThumbPos() + nPage;
                                           rBar.DoScroll(nNext > nEnd ? 0 : nNext);
                                           RenderWindow(aFrame.GetWindow());
                                       });
        // Runs alternate between selecting and deselecting, so each one changes the selection and
        // has something to repaint. The result is the fastest run of either kind; with a single
        // run only the selecting is timed.
        bool bSelectAll = true;
        const double fSelect = fastest(
            nRuns,
            [&]
            {
                if (bSelectAll)
                    pDispatcher->Execute(rtl::OUString(u".orv:SelectAll"), QFX_CALLMODE_SYNCHRON);
                else
                    pShell->GetSelectionManager().GetSelectionTracker().DeselectAll();
                bSelectAll = !bSelectAll;
                // Bringing the selection into view is an animation: its step repaints.
                RenderWindow(aFrame.GetWindow());
                // One animation step on the virtual clock makes the animator due, and
                // ProcessPending lets it run. The second repaint then draws what it changed, so
                // both repaints count in the time.
                Application::AdvanceTime(qd::slidesorter::controller::Animator::STEP_MILLISECONDS);
                Application::ProcessPending();
                RenderWindow(aFrame.GetWindow());
            });
        std::printf("slides: %d in %ld x %ld pixels (fastest of %d runs)\n", SLIDES, WINDOW.Width(),
                    WINDOW.Height(), nRuns);
        std::printf("scroll by a page and repaint:   %8.2f ms (target 16)\n", fScroll);
        std::printf("select or deselect all, repaint: %8.2f ms (target 16)\n", fSelect);
        // If all slides fit the window there was nothing to scroll and the scroll figure says
        // nothing, so the bench ends with 1.
        if (rBar.GetRangeMax() <= nPage)
        {
            std::fprintf(stderr, "slidesorter_window_bench: the slides fit the window\n");
            nResult = 1;
        }
        // Taken off the dispatcher while the shell still exists; pShell is destroyed at the end of
        // this block, before the frame that owns the dispatcher.
        pDispatcher->Pop(*pShell);
        pDispatcher->Flush();
    }
    Application::ImplResetForTest();
    return nResult;
}
