// The read-only mode observer: the edit command's status reaches its listeners, also when the
// frame's dispatcher comes only at a later configuration update, and disposal releases all.
#include <framework/configurationcontroller.hxx>
#include <framework/readonlymodeobserver.hxx>
#include <cppo/compbase.hxx>

#include "frameworktesting.hxx"

#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactoryManager.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <guikit/svapp.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace qdtest;
using qd::framework::ReadOnlyModeObserver;
namespace frame = com::tav::quor::frame;
namespace beans = com::tav::quor::beans;

namespace
{
// Stands in for the document's controller. Its two public references are read anew on each call,
// so a test can start without a frame and set one between two updates; an empty reference is
// handed out as it is.
class Controller : public cppo::WeakImplHelper<frame::XController, dfw::XControllerManager>
{
public:
    orv::Reference<frame::XModel> getModel() override { return {}; }
    orv::Reference<frame::XFrame> getFrame() override { return mxFrame; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }
    orv::Reference<dfw::XConfigurationController> getConfigurationController() override
    {
        return mxConfigurationController;
    }
    orv::Reference<dfw::XModuleController> getModuleController() override { return {}; }
    orv::Reference<frame::XFrame> mxFrame;
    orv::Reference<dfw::XConfigurationController> mxConfigurationController;
};

// Records the states it hears as "enabled/state"; may report itself disposed.
class StateLog : public cppo::WeakImplHelper<frame::XStatusListener>
{
public:
    void statusChanged(const frame::FeatureStateEvent& rEvent) override
    {
        // Stays false when the event carries no boolean, but the text below then reads "none"
        // instead of using it.
        bool bState = false;
        // The extraction is the condition of the outer choice, so bState is filled before the
        // inner choice reads it. An enabled event with Any(false) gives "enabled/false"; a
        // disabled one with an empty Any gives "disabled/none".
        maStates.push_back(std::string(rEvent.IsEnabled ? "enabled/" : "disabled/") +
                           ((rEvent.State >>= bState) ? (bState ? "true" : "false") : "none"));
        // The throw comes after the state is stored, so the event that makes the broadcaster drop
        // this listener is still in its list.
        if (mbGone)
            throw lang::DisposedException(u"gone", static_cast<cppo::OWeakObject*>(this));
    }
    // Counts the calls rather than setting a flag, so the checks for 1 would also notice a
    // listener that is told twice.
    void disposing(const lang::EventObject&) override { ++mnDisposing; }
    std::vector<std::string> maStates;
    bool mbGone = false;
    int mnDisposing = 0;
};

// Builds a real configuration controller around the stub controller. The stub gets no frame here
// and the frame starts without a dispatcher, so a test has to switch on what its observer should
// find.
class ReadOnlyModeObserverTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        mxFrame = new DispatchFrame;
        mxFrame->mbHasDispatcher = false;
        mxController = new Controller;
        mxFactory = new TestFactory(maFactoryLog);
        mxConfigurationController =
            startConfigurationController(mxController.get(), mxFactory.get());
        // The configuration controller needs the stub for its own creation, so the link back can
        // be set only now. An observer made before this line would get an empty reference from the
        // stub.
        mxController->mxConfigurationController = mxConfigurationController.get();
    }
    void TearDown() override
    {
        // One test has disposed the configuration controller by itself already, so this call can
        // be the second and has to do nothing then.
        mxConfigurationController->dispose();
        // The stub's reference counts as an owner, so it is dropped by hand; otherwise the
        // disposed configuration controller would live as long as the stub.
        mxController->mxConfigurationController.clear();
        Application::ImplResetForTest();
    }
    // One configuration update: it starts with the event the observer waits for.
    void update(const OUString& rsPaneURL)
    {
        // The tests pass another pane in each call, so that the request changes the configuration
        // and there is something to update.
        mxConfigurationController->requestResourceActivation(id(rsPaneURL),
                                                             dfw::ResourceActivationMode_ADD);
        // Runs the events that are waiting, so callers can check the result as soon as this method
        // returns.
        Application::ProcessPending();
    }

    // The factory writes here while the fixture reads it. Members are destroyed in reverse order,
    // so the log, declared first, outlives the fixture's reference to the factory.
    std::vector<std::string> maFactoryLog;
    rtl::Reference<DispatchFrame> mxFrame;
    rtl::Reference<Controller> mxController;
    rtl::Reference<qd::framework::ConfigurationController> mxConfigurationController;
    rtl::Reference<TestFactory> mxFactory;
};
} // namespace

TEST_F(ReadOnlyModeObserverTest, PassesTheEditStatusOnAndDropsListenersThatAreGone)
{
    mxFrame->mbHasDispatcher = true;
    // Frame and dispatcher are both in place before the observer is made, so its constructor can
    // connect at once; the check below runs without any update in between.
    mxController->mxFrame = mxFrame.get();
    rtl::Reference<ReadOnlyModeObserver> xObserver(new ReadOnlyModeObserver(mxController.get()));
    EXPECT_EQ(mxFrame->mxDispatch->maLog, (std::vector<std::string>{"add .orv:EditDoc"}));

    rtl::Reference<StateLog> xFirst(new StateLog), xGone(new StateLog), xLast(new StateLog);
    xObserver->AddStatusListener(xFirst.get());
    // The listener that will fail sits between two others, so its removal in the middle of a
    // broadcast must neither skip xLast nor end the round.
    xObserver->AddStatusListener(xGone.get());
    xObserver->AddStatusListener(xLast.get());
    xGone->mbGone = true;
    mxFrame->mxDispatch->report(true, orv::Any(false));
    // The second report shows the removal: xFirst and xLast record "disabled/none", while xGone
    // stays at its one entry.
    mxFrame->mxDispatch->report(false, orv::Any());
    EXPECT_EQ(xFirst->maStates, (std::vector<std::string>{"enabled/false", "disabled/none"}));
    EXPECT_EQ(xGone->maStates, (std::vector<std::string>{"enabled/false"})); // removed
    EXPECT_EQ(xLast->maStates, (std::vector<std::string>{"enabled/false", "disabled/none"}));

    // Taken off before the disposal, xLast must not be told of it, which is why its count below is
    // 0 and that of xFirst is 1.
    xObserver->RemoveStatusListener(xLast.get());
    xObserver->dispose();
    EXPECT_EQ(mxFrame->mxDispatch->maLog,
              (std::vector<std::string>{"add .orv:EditDoc", "remove .orv:EditDoc"}));
    EXPECT_EQ(1, xFirst->mnDisposing);
    EXPECT_EQ(0, xLast->mnDisposing);
    // A report after the disposal must reach nobody: xFirst keeps the two states it had.
    mxFrame->mxDispatch->report(true, orv::Any(true));
    EXPECT_EQ(2u, xFirst->maStates.size());
}

TEST_F(ReadOnlyModeObserverTest, WaitsForTheDispatcherUntilAnUpdateStartFindsIt)
{
    // No frame at first, then a frame without a dispatcher, then one with it.
    rtl::Reference<ReadOnlyModeObserver> xObserver(new ReadOnlyModeObserver(mxController.get()));
    rtl::Reference<StateLog> xLog(new StateLog);
    // The listener is added while there is nothing to listen to, and the observer has to keep it
    // until the connection is made.
    xObserver->AddStatusListener(xLog.get());
    update(FH::CenterPaneUrl);
    mxController->mxFrame = mxFrame.get();
    update(FH::RightPaneUrl);
    // Two updates have passed, one with no frame and one with a frame that has no dispatcher.
    // Neither may register anything, and neither may make the observer give up waiting.
    EXPECT_TRUE(mxFrame->mxDispatch->maLog.empty());

    mxFrame->mbHasDispatcher = true;
    update(FH::LeftDrawPaneUrl);
    EXPECT_EQ(mxFrame->mxDispatch->maLog, (std::vector<std::string>{"add .orv:EditDoc"}));
    mxFrame->mxDispatch->report(true, orv::Any(true));
    EXPECT_EQ(xLog->maStates, (std::vector<std::string>{"enabled/true"}));

    // Connected: further updates change nothing.
    update(FH::LeftBrevantPaneUrl);
    EXPECT_EQ(1u, mxFrame->mxDispatch->maLog.size());
    // The log proves that all four updates took place. Without it, the count of one registration
    // above would also hold if the last update had not run.
    EXPECT_EQ("+CenterPane +RightPane +LeftDrawPane +LeftBrevantPane",
              [&]
              {
                  std::string s;
                  for (const auto& e : maFactoryLog)
                      s += (s.empty() ? "" : " ") + e;
                  return s;
              }());
    xObserver->dispose();
}

TEST_F(ReadOnlyModeObserverTest, TheConfigurationControllerGoingDisposesTheObserver)
{
    rtl::Reference<ReadOnlyModeObserver> xObserver(new ReadOnlyModeObserver(mxController.get()));
    rtl::Reference<StateLog> xLog(new StateLog);
    xObserver->AddStatusListener(xLog.get());
    // No frame was set, so the observer is still waiting on the configuration controller; the end
    // of that one has to be passed on to the observer's own listeners.
    mxConfigurationController->dispose();
    EXPECT_EQ(1, xLog->mnDisposing);
    // Disposed: a later frame with a dispatcher is never asked.
    mxFrame->mbHasDispatcher = true;
    mxController->mxFrame = mxFrame.get();
    EXPECT_TRUE(mxFrame->mxDispatch->maLog.empty());
}

namespace
{
// A controller that ends: with no configuration controller, nothing else would tell.
class EndingController : protected cppo::BaseMutex,
                         public cppo::WeakComponentImplHelper<frame::XController>
{
public:
    // BaseMutex is the first base class, so m_aMutex is already constructed when the component
    // helper receives it. With the bases swapped, the helper would be handed a mutex that does not
    // exist yet.
    EndingController() : WeakComponentImplHelper(m_aMutex) {}
    orv::Reference<frame::XModel> getModel() override { return {}; }
    orv::Reference<frame::XFrame> getFrame() override { return mxFrame; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }
    orv::Reference<frame::XFrame> mxFrame;
};
} // namespace

TEST_F(ReadOnlyModeObserverTest, TheControllerEndingDisposesAnObserverOnADispatchThatNeverEnds)
{
    mxFrame->mbHasDispatcher = true;
    rtl::Reference<EndingController> xController(new EndingController);
    xController->mxFrame = mxFrame.get();
    // This controller does not implement XControllerManager, so the observer can get no
    // configuration controller from it. Frame and dispatcher must be there already, as no update
    // could bring them later.
    rtl::Reference<ReadOnlyModeObserver> xObserver(new ReadOnlyModeObserver(xController.get()));
    rtl::Reference<StateLog> xLog(new StateLog);
    xObserver->AddStatusListener(xLog.get());
    // Makes sure the observer is connected, so that what follows tests the end of a connected
    // observer and not of one that found nothing.
    ASSERT_FALSE(mxFrame->mxDispatch->maLog.empty()); // listening on the dispatch object
    xController->dispose();
    // The observer let go of its listeners, so a listener that holds it is no longer a cycle.
    EXPECT_EQ(1, xLog->mnDisposing);
}
