// The report designer over 100 and 1,000 labels in ten sections: opening the design view,
// selecting all and moving them by one step; see README.md.
#include <benchtiming.hxx>

#include <designer/reportcontroller.hxx>
#include <misc/featureids.hxx>
#include <report/designview.hxx>
#include <report/viewswindow.hxx>

#include "controllerframe.hxx"

#include <com/tav/quor/awt/Point.hxx>
#include <com/tav/quor/awt/Size.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XIndexContainer.hxx>
#include <com/tav/quor/drawing/XShapes.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/report/XFixedText.hxx>
#include <com/tav/quor/report/XGroup.hxx>
#include <com/tav/quor/report/XGroups.hxx>
#include <com/tav/quor/report/XReportDefinition.hxx>
#include <com/tav/quor/report/XSection.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <office/bootstrap.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace report = com::tav::quor::report;
using benchtiming::Clock;
using benchtiming::msSince;

// Each size is measured this many times and the fastest time of each step is kept.
constexpr int RUNS = 5;
// At 400 per label row, a section has room for 50 rows of ten labels, well above the twelve rows
// that 1000 controls need.
constexpr sal_Int32 SECTION_HEIGHT = 20000;
constexpr sal_Int32 LABEL_WIDTH = 1500;
constexpr sal_Int32 LABEL_HEIGHT = 400;
constexpr sal_Int32 COLUMNS = 10;

// Times in milliseconds. The huge start values guarantee that the first run replaces them when
// std::min is applied.
struct Figures
{
    double fOpen = 1e9, fSelect = 1e9, fMove = 1e9;
};

// Keeps one office context for all measurements, while reports, windows and controllers are made
// anew for each run.
class Bench
{
public:
    // The component list must be filled before the context is created, and the service factory can
    // only be queried from the finished context.
    Bench()
    {
        office::OfficeSetup setup;
        setup.components = {u"libreportmodel.so", u"libstoragefactory.so", u"libreportxml.so",
                            u"libsaxwriter.so",   u"libnumberformats.so",  u"libdocservices.so"};
        m_xContext = office::createOfficeContext(setup);
        m_xORB.set(m_xContext->getServiceManager(), orv::QUERY_THROW);
    }
    // Runs when main ends, after measure has disposed each report and controller it made from this
    // context.
    ~Bench() { orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose(); }

    // Builds a report with nControls equal labels dealt out over its sections. The caller has to
    // dispose the result, as measure does at the end of each run.
    orv::Reference<report::XReportDefinition> makeReport(int nControls)
    {
        orv::Reference<report::XReportDefinition> x(
            m_xContext->getServiceManager()->createInstanceWithContext(
                u"com.tav.quor.report.ReportDefinition", m_xContext),
            orv::QUERY_THROW);
        // These four optional sections are switched on before their getters are called for
        // aSections below.
        x->setPageHeaderOn(true);
        x->setPageFooterOn(true);
        x->setReportHeaderOn(true);
        x->setReportFooterOn(true);
        const orv::Reference<report::XGroups> xGroups = x->getGroups();
        for (int i = 0; i < 3; ++i)
        {
            const orv::Reference<report::XGroup> xGroup = xGroups->createGroup();
            xGroup->setExpression(u"G" + rtl::OUString::number(i));
            orv::Reference<com::tav::quor::container::XIndexContainer>(xGroups, orv::QUERY_THROW)
                ->insertByIndex(i, orv::Any(xGroup));
            xGroup->setHeaderOn(true);
            // Only the first group gets a footer, so the groups contribute three headers and one
            // footer, and the report has nine sections in all.
            if (i == 0)
                xGroup->setFooterOn(true);
        }
        // The order here decides which labels a section receives, because labels are dealt out by
        // index into this vector.
        std::vector<orv::Reference<report::XSection>> aSections = {
            x->getPageHeader(), x->getReportHeader(), x->getDetail(), x->getReportFooter(),
            x->getPageFooter()};
        for (int i = 0; i < 3; ++i)
        {
            const orv::Reference<report::XGroup> xGroup(xGroups->getByIndex(i), orv::QUERY_THROW);
            aSections.push_back(xGroup->getHeader());
            if (i == 0)
                aSections.push_back(xGroup->getFooter());
        }
        for (const auto& xSection : aSections)
            xSection->setHeight(SECTION_HEIGHT);
        for (int n = 0; n < nControls; ++n)
        {
            // Labels go round the sections in turn. With nine sections, label 25 lands in section
            // 7, the second group's header, as its third label (25 / 9 is 2). For 1000 labels the
            // first section holds 112 and each other one 111.
            const auto& xSection = aSections[size_t(n) % aSections.size()];
            const int nInSection = n / int(aSections.size());
            orv::Reference<report::XFixedText> xLabel(
                m_xORB->createInstance(u"com.tav.quor.report.FixedText"), orv::QUERY_THROW);
            xLabel->setLabel(u"Label");
            xLabel->setSize(com::tav::quor::awt::Size(LABEL_WIDTH, LABEL_HEIGHT));
            // Columns and rows are spaced by exactly one label size, so labels touch but do not
            // overlap. Label 999 has nInSection 111, which is column 1 of row 11, at (3500, 4400).
            xLabel->setPosition(
                com::tav::quor::awt::Point(2000 + (nInSection % COLUMNS) * LABEL_WIDTH,
                                           (nInSection / COLUMNS) * LABEL_HEIGHT));
            orv::Reference<com::tav::quor::drawing::XShapes>(xSection, orv::QUERY_THROW)
                ->add(xLabel);
        }
        return x;
    }

    // Each run opens a fresh report, selects everything and moves it, timing the three steps
    // separately. Setup and disposal fall outside the timed spans. The result holds the minimum of
    // each step, which may come from different runs.
    Figures measure(int nControls)
    {
        Figures aBest;
        for (int nRun = 0; nRun < RUNS; ++nRun)
        {
            Application::ImplResetForTest();
            const orv::Reference<report::XReportDefinition> xReport = makeReport(nControls);
            // Declared before the frame and the controller, so it is destroyed after both
            // references are released; the frame is given a pointer to it.
            WorkWindow aContainer(nullptr);
            aContainer.SetPosSizePixel(Point(0, 0), Size(1000, 700));
            aContainer.Show();
            rtl::Reference<quortest::TestFrame> xFrame = new quortest::TestFrame(&aContainer);
            rtl::Reference<rptui::OReportController> xController =
                new rptui::OReportController(m_xORB);
            // The model is attached before initialize and before the clock starts, so the open
            // figure covers initialize alone.
            xController->attachModel(orv::Reference<frame::XModel>(xReport, orv::QUERY));
            Clock::time_point t = Clock::now();
            xController->initialize({orv::Any(beans::PropertyValue(
                u"Frame", 0, orv::Any(orv::Reference<frame::XFrame>(xFrame.get())),
                beans::PropertyState_DIRECT_VALUE))});
            aBest.fOpen = std::min(aBest.fOpen, msSince(t));
            // Fetched only after initialize and used only until the controller is disposed below.
            rptui::OViewsWindow& rViews = xController->getDesignView()->getViewsWindow();
            t = Clock::now();
            xController->executeChecked(rptui::FEATURE_SELECT_ALL, {});
            aBest.fSelect = std::min(aBest.fSelect, msSince(t));
            // Checked outside the timed spans. A mismatch is only reported on stderr, and the
            // figures are still kept, although the per-control numbers assume that all were
            // marked.
            if (rViews.markedComponents().size() != size_t(nControls))
                std::fprintf(stderr, "reportdesign_bench: not every control was marked\n");
            t = Clock::now();
            // Acts on the selection made just before, so the two steps cannot be swapped. The step
            // is purely horizontal.
            rViews.moveMarked(Size(100, 0));
            aBest.fMove = std::min(aBest.fMove, msSince(t));
            // The controller is disposed before the report it has attached as its model.
            xController->dispose();
            orv::Reference<lang::XComponent>(xReport, orv::QUERY_THROW)->dispose();
        }
        return aBest;
    }

private:
    orv::Reference<orv::XComponentContext> m_xContext;
    orv::Reference<lang::XMultiServiceFactory> m_xORB;
};
} // namespace

int main()
{
    Bench aBench;
    const int aSizes[] = {100, 1000};
    Figures aFigures[2];
    for (int i = 0; i < 2; ++i)
    {
        aFigures[i] = aBench.measure(aSizes[i]);
        const Figures& f = aFigures[i];
        // Milliseconds times 1000 over the count gives microseconds per control: 50 ms for 1000
        // controls is 50 us each.
        std::printf("%5d controls: open %8.2f ms (%6.1f us each), select all %8.2f ms (%6.1f us "
                    "each), move %8.2f ms (%6.1f us each)\n",
                    aSizes[i], f.fOpen, 1000 * f.fOpen / aSizes[i], f.fSelect,
                    1000 * f.fSelect / aSizes[i], f.fMove, 1000 * f.fMove / aSizes[i]);
    }
    // Takes a pointer to a member so that one lambda serves all three figures. A result of 1 means
    // cost grows in step with the count, 10 means it grows with the square. For example, 4 ms for
    // 100 and 60 ms for 1000 give 0.06 / 0.04 = 1.5.
    const auto ratio = [&](double Figures::*p)
    { return (aFigures[1].*p / aSizes[1]) / (aFigures[0].*p / aSizes[0]); };
    std::printf("per-control cost 1000/100: open %.2f, select all %.2f, move %.2f\n",
                ratio(&Figures::fOpen), ratio(&Figures::fSelect), ratio(&Figures::fMove));
    return 0;
}
