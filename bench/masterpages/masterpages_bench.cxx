// The master pages panel over a presentation of 200 masters: opened, then scrolled a step at a
// time, each step with the repaint the user sees; see README.md.
#include "presentationframe.hxx"

#include <benchtiming.hxx>

#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <framework/frameworkhelper.hxx>
#include <toolpanel/controlcontainer.hxx>
#include <toolpanel/masterpagespanel.hxx>
#include <toolpanel/masterpagesselector.hxx>
#include <toolpanel/taskpaneviewshell.hxx>
#include <toolpanel/titledcontrol.hxx>
#include <toolpanel/toolpanel.hxx>

#include <guikit/scrbar.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// Sets how many slides are built and also the least number of items the panel must show for the
// run to count.
constexpr int MASTERS = 200;
constexpr int STEPS = 200;
constexpr int REOPENS = 20;
const Size WINDOW(1280, 800);

using benchtiming::Clock;
using benchtiming::msSince;
using FH = qd::framework::FrameworkHelper;
using Panel = qd::toolpanel::TaskPaneViewShell::PanelId;

// Every slide its own new master, each with a rectangle of its own colour so that no two
// previews are alike.
void makeMasters(QdDrawDocument& rDoc)
{
    rDoc.CreateFirstPages();
    rDoc.StopWorkStartupDelay();
    // Starts at 1 because CreateFirstPages already supplied slide 0, so 199 insertions make up the
    // 200.
    for (int n = 1; n < MASTERS; ++n)
        rDoc.InsertNewSlide(sal_uInt16(n - 1));
    for (int n = 1; n < MASTERS; ++n)
        rDoc.SetMasterPage(sal_uInt16(n), rtl::OUString(), nullptr, false, false);
    for (int n = 0; n < MASTERS; ++n)
    {
        // The master is reached through the slide that uses it, so nothing here depends on the
        // order in which the document stores its masters.
        auto& rMaster =
            static_cast<QdPage&>(rDoc.GetQdPage(sal_uInt16(n), PK_STANDARD)->TRG_GetMasterPage());
        auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(26000, 3000)));
        rMaster.InsertObject(pRect);
        // The casts wrap red and green at 256: n = 7 gives 3, 125 and 248. Blue runs from 255 down
        // to 56 without repeating, which by itself keeps all 200 colours distinct.
        pRect->SetMergedItem(XFillColorItem(
            rtl::OUString(), Color(sal_uInt8(n * 37), sal_uInt8(n * 91), sal_uInt8(255 - n))));
        pRect->SetMergedItem(XFillStyleItem(XFILL_SOLID));
    }
}

// Expands the panel as a side effect before looking it up, so the caller has to update the frame
// afterwards. Returns null when the right pane holds no task pane or the control there is of
// another type.
qd::toolpanel::controls::MasterPagesPanel* masterPagesPanel(benchframe::PresentationFrame& rFrame)
{
    auto* pTaskPane = dynamic_cast<qd::toolpanel::TaskPaneViewShell*>(
        FH::Instance(*rFrame.mpBase)->GetViewShell(FH::RightPaneUrl).get());
    if (!pTaskPane)
        return nullptr;
    pTaskPane->ExpandPanel(Panel::PID_MASTER_PAGES);
    auto* pTitled = dynamic_cast<qd::toolpanel::TitledControl*>(
        pTaskPane->GetToolPanel()->GetControlContainer().GetControl(
            pTaskPane->GetPanelIndex(Panel::PID_MASTER_PAGES)));
    return pTitled ? dynamic_cast<qd::toolpanel::controls::MasterPagesPanel*>(pTitled->GetControl())
                   : nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    // An argument that is no number reads as 0 and is raised to 1, as is a negative one, so at
    // least one step is asked for.
    const int nSteps = argc > 1 ? std::max(1, std::atoi(argv[1])) : STEPS;
    benchframe::PresentationFrame aFrame;
    makeMasters(*aFrame.maDocShell.GetDoc());
    aFrame.open(WINDOW);
    WindowPicture aPicture(aFrame.mpFrame->GetWindow());
    // The frame is composed once before the clock starts, so the open figure doesn't include the
    // window's first painting.
    aPicture.Update();

    // Open: the panel requested, expanded and shown, its previews rendered the first time.
    auto aStart = Clock::now();
    FH::Instance(*aFrame.mpBase)->RequestTaskPanel(FH::MasterPagesPanelUrl);
    aFrame.update();
    auto* pPanel = masterPagesPanel(aFrame);
    if (!pPanel)
    {
        std::fprintf(stderr, "masterpages_bench: no master pages panel\n");
        return 1;
    }
    // The lookup above has just expanded the panel; this second update lets that take effect
    // before the picture is composed, still within the timed span.
    aFrame.update();
    aPicture.Update();
    const double fOpen = msSince(aStart);

    const sal_uInt16 nItems = pPanel->GetUsedSelector()->GetItemCount();
    ScrollBar& rBar = pPanel->GetVerticalScrollBar();
    // At least 1, since a step of 0 would leave the thumb in place and time repaints of an unmoved
    // panel.
    const long nLine = std::max(1L, rBar.GetLineSize());
    // The furthest thumb position: a range of 5000 with 800 visible ends at 4200.
    const long nEnd = rBar.GetRangeMax() - rBar.GetVisibleSize();
    int nResult = 0;
    // Too few masters or nothing to scroll would make the figures meaningless. Setting nResult
    // skips both timed loops, while the frame is still closed and the open time printed.
    if (nItems < MASTERS || nEnd <= 0)
    {
        std::fprintf(stderr, "masterpages_bench: %u masters shown, scroll range %ld\n", nItems,
                     nEnd);
        nResult = 1;
    }

    // Scroll: a line a frame down to the end, then back up, each frame composed again.
    std::vector<double> aFrames;
    long nDirection = nLine;
    for (int i = 0; i < nSteps && !nResult; ++i)
    {
        long nNext = rBar.GetThumbPos() + nDirection;
        // Turns round before leaving the range. With nEnd = 100 and a line of 30 the thumb goes 0,
        // 30, 60, 90; 120 is too far, so the next position is 60.
        if (nNext > nEnd || nNext < 0)
        {
            nDirection = -nDirection;
            nNext = rBar.GetThumbPos() + nDirection;
        }
        aStart = Clock::now();
        rBar.DoScroll(nNext);
        // Events raised by the scroll are handled before the picture is composed, so their cost
        // falls in this frame's time.
        Application::ProcessPending();
        aPicture.Update();
        aFrames.push_back(msSince(aStart));
    }
    // Open again: another panel expanded in its place, then this one, its previews cached.
    std::vector<double> aReopen;
    auto* pTaskPane = dynamic_cast<qd::toolpanel::TaskPaneViewShell*>(
        FH::Instance(*aFrame.mpBase)->GetViewShell(FH::RightPaneUrl).get());
    for (int i = 0; i < REOPENS && !nResult && pTaskPane; ++i)
    {
        // Switching to the other panel and painting it stays outside the clock, which starts only
        // before the way back.
        pTaskPane->ExpandPanel(Panel::PID_LAYOUT);
        aFrame.update();
        aPicture.Update();
        aStart = Clock::now();
        pTaskPane->ExpandPanel(Panel::PID_MASTER_PAGES);
        aFrame.update();
        aPicture.Update();
        aReopen.push_back(msSince(aStart));
    }
    // To look at the frame as it was composed last.
    if (std::getenv("MASTERPAGES_BENCH_PNG"))
        RenderWindowToPNG(aFrame.mpFrame->GetWindow(),
                          rtl::OUString::fromUtf8(std::getenv("MASTERPAGES_BENCH_PNG")));
    aFrame.close();
    std::printf("master pages panel, %u masters in %ld x %ld pixels\n", nItems, WINDOW.Width(),
                WINDOW.Height());
    std::printf("open (previews rendered):   %8.2f ms\n", fOpen);
    // The list is empty when the loop was skipped, and max_element would then return the end
    // iterator, which must not be dereferenced.
    if (!aFrames.empty())
    {
        std::printf("scroll a line and repaint:  %8.2f ms median, %8.2f ms worst of %zu frames "
                    "(target 16)\n",
                    benchtiming::median(aFrames), *std::max_element(aFrames.begin(), aFrames.end()),
                    aFrames.size());
    }
    if (!aReopen.empty())
        std::printf("open again (previews cached): %6.2f ms median, %8.2f ms worst of %zu "
                    "(target 16)\n",
                    benchtiming::median(aReopen), *std::max_element(aReopen.begin(), aReopen.end()),
                    aReopen.size());
    return nResult;
}
