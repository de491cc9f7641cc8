// Configuration work of the drawing framework on about 50 resources; see README.md.
#include <framework/configuration.hxx>
#include <framework/configurationcontroller.hxx>
#include <framework/resourceid.hxx>

#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XResource.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactory.hxx>
#include <cppo/implbase.hxx>
#include <guikit/svapp.hxx>
#include <rtl/ref.hxx>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace qd::framework;
namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
// A resource without window or content: it only carries the id it was created for, so the times
// below are those of the framework's own bookkeeping.
class Resource : public cppo::WeakImplHelper<dfw::XResource>
{
public:
    explicit Resource(const orv::Reference<dfw::XResourceId>& xId) : mxId(xId) {}
    orv::Reference<dfw::XResourceId> getResourceId() override { return mxId; }
    bool isAnchorOnly() override { return false; }

private:
    orv::Reference<dfw::XResourceId> mxId;
};

class Factory : public cppo::WeakImplHelper<dfw::XResourceFactory>
{
public:
    orv::Reference<dfw::XResource>
    createResource(const orv::Reference<dfw::XResourceId>& xId) override
    {
        // Each request gets a new object and nothing is cached, so releaseResource has nothing to
        // take back; the reference count frees the object.
        return new Resource(xId);
    }
    void releaseResource(const orv::Reference<dfw::XResource>&) override {}
};

// The manager passed to the controller's initialize(). It answers from the public mxController,
// which main sets before initialize() and clears after dispose().
class Frame : public cppo::WeakImplHelper<dfw::XControllerManager>
{
public:
    orv::Reference<dfw::XConfigurationController> getConfigurationController() override
    {
        return mxController;
    }
    orv::Reference<dfw::XModuleController> getModuleController() override { return {}; }
    orv::Reference<dfw::XConfigurationController> mxController;
};

// 5 panes with 9 views each: 50 resources.
std::vector<orv::Reference<dfw::XResourceId>> resources(const char16_t* pViewPrefix)
{
    std::vector<orv::Reference<dfw::XResourceId>> aIds;
    for (int p = 0; p < 5; ++p)
    {
        const OUString sPane = OUString(u"private:resource/pane/P") + OUString::number(p);
        // The pane goes in ahead of its nine views, so panes sit at indices 0, 10, 20, 30 and 40.
        // main picks them out with i % 10 == 0, so another number of views per pane needs that
        // divisor changed too.
        aIds.push_back(new ResourceId(sPane));
        for (int v = 0; v < 9; ++v)
            aIds.push_back(new ResourceId(
                OUString(u"private:resource/view/") + pViewPrefix + OUString::number(v), sPane));
    }
    return aIds;
}

// Answers microseconds for the quickest of nRuns calls of f; taking the minimum leaves out runs
// that other work on the machine slowed down.
double fastest(int nRuns, const std::function<void()>& f)
{
    double fBest = 1e300;
    for (int i = 0; i < nRuns; ++i)
    {
        const auto aStart = std::chrono::steady_clock::now();
        f();
        fBest = std::min(fBest, std::chrono::duration<double, std::micro>(
                                    std::chrono::steady_clock::now() - aStart)
                                    .count());
    }
    return fBest;
}
} // namespace

int main(int argc, char** argv)
{
    const int nRuns = argc > 1 ? std::atoi(argv[1]) : 50;
    const auto aOld = resources(u"A");
    const auto aNew = resources(u"B");

    rtl::Reference<Configuration> x1 = new Configuration(nullptr, false);
    rtl::Reference<Configuration> x2 = new Configuration(nullptr, false);
    // Both lists have the same order, so one index serves both: 10 is pane P1 in either, while 11
    // is view A0 in aOld and B0 in aNew.
    for (size_t i = 0; i < aOld.size(); ++i)
    {
        x1->addResource(aOld[i]);
        x2->addResource(i % 10 == 0 ? aOld[i] : aNew[i]); // same panes, other views
    }
    const double fPartition = fastest(nRuns,
                                      [&]
                                      {
                                          // The partitioner is built inside the timed call, so its
                                          // construction is part of the figure.
                                          ConfigurationPartitioner a(x1.get(), x2.get());
                                          a.Partition();
                                      });
    const double fMatch = fastest(nRuns, [&] { ConfigurationsMatch(x1.get(), x2.get()); });

    // A controller that brings up all 50 and then swaps every view, as a full view switch does.
    double fUp = 1e300, fSwap = 1e300;
    // Each round builds a new frame and controller, since activating resources that are already
    // there would be different work. Only the two lambdas are timed, not this setup.
    for (int i = 0; i < nRuns; ++i)
    {
        Application::ImplResetForTest();
        rtl::Reference<Frame> xFrame = new Frame;
        rtl::Reference<ConfigurationController> xController = new ConfigurationController;
        // Must come before initialize(), which is handed the frame and can ask it for its
        // controller.
        xFrame->mxController = xController.get();
        orv::Sequence<orv::Any> aArgs(1);
        aArgs.getArray()[0] <<= orv::Reference<dfw::XControllerManager>(xFrame.get());
        xController->initialize(aArgs);
        const orv::Reference<dfw::XResourceFactory> xFactory(new Factory);
        // The pattern covers the pane and the view URLs of resources(), so this one factory makes
        // them all.
        xController->addResourceFactory(u"private:resource/*", xFactory);
        // With a run count of 1, fastest() is a plain stopwatch; the minimum over the rounds is
        // taken out here.
        fUp = std::min(fUp, fastest(1,
                                    [&]
                                    {
                                        for (const auto& x : aOld)
                                            xController->requestResourceActivation(
                                                x, dfw::ResourceActivationMode_ADD);
                                        xController->ProcessAllRequests();
                                    }));
        fSwap = std::min(fSwap, fastest(1,
                                        [&]
                                        {
                                            // Starts from the state the first lambda left. x2
                                            // shares the 5 panes with it, so 5 * 9 = 45 views are
                                            // exchanged, the number in the printed line.
                                            xController->restoreConfiguration(x2.get());
                                            xController->ProcessAllRequests();
                                        }));
        // The frame can still answer for its controller while dispose() runs; clearing its
        // reference afterwards undoes the link from frame to controller.
        xController->dispose();
        xFrame->mxController.clear();
    }
    std::printf("resources: %zu (fastest of %d runs)\n", aOld.size(), nRuns);
    std::printf("partition of two configurations: %8.1f us\n", fPartition);
    std::printf("equivalence test:                %8.1f us\n", fMatch);
    std::printf("activate all, one update:        %8.1f us\n", fUp);
    std::printf("swap 45 views, one update:       %8.1f us\n", fSwap);
    return 0;
}
