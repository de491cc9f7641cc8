// The side pane policies of a document window on a real configuration controller: the task
// pane and the slide sorter follow the main view and the user's choices, the task pane goes
// while the document is read-only, and the slide sorter gets its tab in the view tab bar that
// the tool bar factory makes.
#include <viewshell/viewtabbar.hxx>
#include <slideshow/showpanehider.hxx>
#include <framework/basictoolbarfactory.hxx>
#include <framework/configurationcontroller.hxx>
#include <framework/readonlymodeobserver.hxx>
#include <framework/resourcemanager.hxx>
#include <framework/viewtabbarmodule.hxx>

#include "frameworktesting.hxx"

#include <com/tav/quor/drawing/framework/XConfiguration.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactoryManager.hxx>
#include <com/tav/quor/drawing/framework/XTabBar.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qdtest;
namespace frame = com::tav::quor::frame;
namespace beans = com::tav::quor::beans;
using qd::framework::ResourceManager;
using qd::framework::SlideSorterModule;

namespace
{
namespace resourcemanagertest
{
// Stands in for the window's controller. Unlike a plain XController it offers the tunnel
// interface, which the tool bar factory asks for when it is initialised.
class FrameController
    : public cppo::WeakImplHelper<frame::XController, dfw::XControllerManager, lang::XOrvTunnel>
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
    // Answers 0 for any identifier, so a caller finds the tunnel but no implementation object
    // behind it.
    sal_Int64 getSomething(const orv::Sequence<sal_Int8>&) override { return 0; }
    orv::Reference<frame::XFrame> mxFrame;
    orv::Reference<dfw::XConfigurationController> mxConfigurationController;
};

// Runs the real side pane modules against a real configuration controller, with a factory that
// logs what it makes and releases. A test calls setUpPresentationWindow first, then requests
// resources, and compares the log or the current configuration.
class SidePaneTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        office::setResourceDirectory(
            rtl::OUString::fromUtf8(office::programDirectory() + "/resource"));
    }
    void SetUp() override
    {
        Application::ImplResetForTest();
        mxFrame = new DispatchFrame;
        mxController = new FrameController;
        // The frame is set before any module is made, so a read-only observer can find its
        // dispatcher in its constructor.
        mxController->mxFrame = mxFrame.get();
        mxFactory = new TestFactory(maLog);
        mxConfigurationController =
            startConfigurationController(mxController.get(), mxFactory.get());
        mxController->mxConfigurationController = mxConfigurationController.get();
    }
    void TearDown() override
    {
        // The configuration controller ends while the stub, the frame and the modules still exist;
        // the fixture's references to those go later, with its members.
        mxConfigurationController->dispose();
        mxController->mxConfigurationController.clear();
        Application::ImplResetForTest();
    }
    // The presentation window's two side panes.
    void setUpPresentationWindow(bool bReadOnlyObserver)
    {
        // The manager looks after the task pane view in the right pane. It is told the main views
        // that view belongs to; the outline view is left out on purpose, so switching to it takes
        // the task pane away.
        mxTaskPane =
            new ResourceManager(mxController.get(), id(FH::TaskPaneViewUrl, FH::RightPaneUrl));
        for (const OUString& rsURL :
             {FH::BrevantViewUrl, FH::NotesViewUrl, FH::HandoutViewUrl, FH::SlideSorterViewUrl})
            mxTaskPane->AddActiveMainView(rsURL);
        // Gets no list of main views, and the tests expect the slide sorter to stay with the
        // outline view too.
        mxSlideSorter = new SlideSorterModule(mxController.get(), FH::LeftBrevantPaneUrl);
        // Without the flag mxLocalObserver stays empty and the edit command has no influence on
        // the task pane, which keeps the other tests independent of it.
        if (bReadOnlyObserver)
            mxLocalObserver =
                new qd::framework::LocalReadOnlyModeObserver(mxController.get(), mxTaskPane);
    }
    void request(const orv::Reference<dfw::XResourceId>& xId,
                 dfw::ResourceActivationMode eMode = dfw::ResourceActivationMode_ADD)
    {
        mxConfigurationController->requestResourceActivation(xId, eMode);
        // A request is carried out by a later event, so the events are run here and the log is
        // complete on return.
        Application::ProcessPending();
    }
    void showView(const OUString& rsViewURL)
    {
        // REPLACE puts the new view in the place of the old main view: going from normal to notes
        // logs "-BrevantView +NotesView". A view tab bar in the same pane is left alone.
        request(id(rsViewURL, FH::CenterPaneUrl), dfw::ResourceActivationMode_REPLACE);
    }
    std::string log()
    {
        std::string s;
        for (const auto& e : maLog)
            s += (s.empty() ? "" : " ") + e;
        // Reading empties the log, so each check sees just what happened since the last one. Calls
        // that ignore the result are there to drop the entries of the preparation.
        maLog.clear();
        return s;
    }
    std::string current() { return names(mxConfigurationController->getCurrentConfiguration()); }
    static std::string names(const orv::Reference<dfw::XConfiguration>& xConfiguration)
    {
        std::string s;
        // With no anchor, no URL filter and the indirect mode, this lists resources at every
        // depth: panes as well as the views inside them. The order is the configuration's own, a
        // pane followed by its content, and not that of the requests.
        const auto aIds =
            xConfiguration->getResources({}, OUString(), dfw::AnchorBindingMode_INDIRECT);
        for (const auto& xId : aIds)
            s += (s.empty() ? "" : " ") + shortName(xId->getResourceURL());
        return s;
    }

    // The factory writes into this list, so it is declared ahead of the factory's reference and
    // destroyed after it.
    std::vector<std::string> maLog;
    rtl::Reference<DispatchFrame> mxFrame;
    rtl::Reference<FrameController> mxController;
    rtl::Reference<qd::framework::ConfigurationController> mxConfigurationController;
    rtl::Reference<TestFactory> mxFactory;
    rtl::Reference<ResourceManager> mxTaskPane;
    rtl::Reference<SlideSorterModule> mxSlideSorter;
    rtl::Reference<qd::framework::LocalReadOnlyModeObserver> mxLocalObserver;
};

TEST_F(SidePaneTest, SidePanesFollowTheMainView)
{
    setUpPresentationWindow(false);
    // The main views are anchored in the center pane, so the pane is requested before any of them.
    request(id(FH::CenterPaneUrl));
    showView(FH::BrevantViewUrl);
    EXPECT_EQ("RightPane TaskPane LeftBrevantPane SlideSorter CenterPane BrevantView", current());
    // The first entry comes from the pane's own request; the rest follow from the one switch of
    // the view, as the modules add the side panes to the same update.
    EXPECT_EQ("+CenterPane +RightPane +TaskPane +LeftBrevantPane +SlideSorter +BrevantView", log());

    // Outline: the task pane goes, the slide sorter stays.
    showView(FH::OutlineViewUrl);
    // Just the view inside goes: the right pane itself stays in the configuration, now empty.
    EXPECT_EQ("RightPane LeftBrevantPane SlideSorter CenterPane OutlineView", current());
    EXPECT_EQ("-BrevantView -TaskPane +OutlineView", log());

    // Asking for the task pane with the outline view adds the outline view to its set.
    request(id(FH::TaskPaneViewUrl, FH::RightPaneUrl));
    EXPECT_EQ("+TaskPane", log());
    showView(FH::NotesViewUrl);
    showView(FH::OutlineViewUrl);
    // Neither switch touches the task pane. Notes was in the set from the start and outline was
    // added by the request above, so the log holds main views alone.
    EXPECT_EQ("-OutlineView +NotesView -NotesView +OutlineView", log());

    // A tool bar in the center pane is no main view: the side panes stay as they are.
    request(id(FH::ViewTabBarUrl, FH::CenterPaneUrl));
    // No tool bar factory is registered in this test, so the requested tab bar does not come about
    // and is not in the list either.
    EXPECT_EQ("RightPane TaskPane LeftBrevantPane SlideSorter CenterPane OutlineView", current());
}

TEST_F(SidePaneTest, AShowInTheWindowHidesTheSidePanesUntilItEnds)
{
    setUpPresentationWindow(false);
    request(id(FH::CenterPaneUrl));
    showView(FH::BrevantViewUrl);
    const std::string aBefore = current();
    ASSERT_EQ("RightPane TaskPane LeftBrevantPane SlideSorter CenterPane BrevantView", aBefore);
    log();
    // Handed to the hider so that it can let the pending update run. The checks after its
    // constructor do not run any events themselves.
    const auto waitForUpdate = [] { Application::ProcessPending(); };
    {
        const qd::ShowPaneHider aFullScreen(mxController.get(), true, waitForUpdate);
        EXPECT_EQ(aBefore, current()) << "a full-screen show hides nothing";
    }
    // Checked after the scope has closed, so this covers the destructor too: a hider that hid
    // nothing must not request anything at its end.
    EXPECT_EQ("", log());
    {
        const qd::ShowPaneHider aHider(mxController.get(), false, waitForUpdate);
        EXPECT_EQ("CenterPane BrevantView", current());
        // Views go before the panes that hold them: SlideSorter before LeftBrevantPane, TaskPane
        // before RightPane.
        EXPECT_EQ("-SlideSorter -LeftBrevantPane -TaskPane -RightPane", log());
    }
    // The hider's end asks for the panes again; the events have to run before the configuration
    // shows them.
    Application::ProcessPending();
    EXPECT_EQ(aBefore, current()) << "the show's end brings the panes back";
}

TEST_F(SidePaneTest, AClosedTaskPaneStaysClosedForItsMainView)
{
    setUpPresentationWindow(false);
    request(id(FH::CenterPaneUrl));
    showView(FH::BrevantViewUrl);
    log();
    // Goes straight to the configuration controller, as a user's closing of the pane would. The
    // manager has to notice it and take the current main view, here the normal one, out of its
    // set.
    mxConfigurationController->requestResourceDeactivation(
        id(FH::TaskPaneViewUrl, FH::RightPaneUrl));
    Application::ProcessPending();
    EXPECT_EQ("-TaskPane", log());
    showView(FH::NotesViewUrl);
    // The closing counts for the normal view alone, so the notes view brings the task pane back.
    EXPECT_EQ("-BrevantView +TaskPane +NotesView", log());
    showView(FH::BrevantViewUrl);
    // Back in the normal view the pane goes again without a new request, which shows that the
    // choice was kept.
    EXPECT_EQ("-NotesView -TaskPane +BrevantView", log());
}

TEST_F(SidePaneTest, ReadOnlyDocumentsShowNoTaskPane)
{
    setUpPresentationWindow(true);
    request(id(FH::CenterPaneUrl));
    showView(FH::BrevantViewUrl);
    log();
    // The rows build on each other and must keep their order. The task pane is visible at the
    // start; row one hides it, so the same report in row two changes nothing and logs an empty
    // string.
    const struct
    {
        bool bEnabled;
        orv::Any aState;
        const char* pLog;
    } aCases[] = {
        {true, orv::Any(false), "-TaskPane"}, // read-only: at once
        {true, orv::Any(false), ""},
        {true, orv::Any(true), "+TaskPane"}, // editable again: back with the normal view
        {true, orv::Any(false), "-TaskPane"},
        {false, orv::Any(false), "+TaskPane"}, // a disabled command counts as editable
        {true, orv::Any(false), "-TaskPane"},
        {true, orv::Any(sal_Int32(0)), "+TaskPane"}, // so does a state that is no boolean
    };
    for (const auto& c : aCases)
    {
        // The report reaches the observer directly, but the change of the configuration waits for
        // the events that are run next.
        mxFrame->mxDispatch->report(c.bEnabled, c.aState);
        Application::ProcessPending();
        EXPECT_EQ(c.pLog, log());
    }
    // While read-only, closing and opening the task pane is not remembered.
    mxFrame->mxDispatch->report(true, orv::Any(false));
    Application::ProcessPending();
    log();
    request(id(FH::TaskPaneViewUrl, FH::RightPaneUrl));
    mxConfigurationController->requestResourceDeactivation(
        id(FH::TaskPaneViewUrl, FH::RightPaneUrl));
    // The closing is carried out while the document is still read-only; if the next report came
    // first, it would count as the user's choice.
    Application::ProcessPending();
    mxFrame->mxDispatch->report(true, orv::Any(true));
    Application::ProcessPending();
    // The first two entries are the opening and closing while read-only, the third is the return
    // to editing. Had the closing been remembered for the normal view, the last "+TaskPane" would
    // be missing.
    EXPECT_EQ("+TaskPane -TaskPane +TaskPane", log());

    // The manager's end ends the local observer, which no longer hears the command.
    mxTaskPane->dispose();
    // The fixture still holds the local observer, so the empty list comes from its disposal and
    // not from its destruction.
    EXPECT_TRUE(mxFrame->mxDispatch->maListeners.empty());
}

TEST_F(SidePaneTest, TheSlideSorterGetsItsTabAfterTheHandoutTabOnce)
{
    rtl::Reference<qd::framework::BasicToolBarFactory> xToolBars(
        new qd::framework::BasicToolBarFactory);
    orv::Sequence<orv::Any> aArgs(1);
    // An Any keeps the type it is given, so the controller is wrapped as an XController reference,
    // the interface under which the factory looks for it.
    aArgs.getArray()[0] <<= orv::Reference<frame::XController>(mxController.get());
    // Has to come before the tab bar is requested, because this is where the factory registers
    // itself for the bar's URL.
    xToolBars->initialize(aArgs);
    setUpPresentationWindow(false);
    request(id(FH::CenterPaneUrl));
    request(id(FH::ViewTabBarUrl, FH::CenterPaneUrl));
    // The configuration controller returns a plain resource; the query turns it into a tab bar, or
    // into an empty reference if there is none, which the next line catches.
    const orv::Reference<dfw::XTabBar> xBar(
        mxConfigurationController->getResource(id(FH::ViewTabBarUrl, FH::CenterPaneUrl)),
        orv::QUERY);
    ASSERT_TRUE(xBar.is());
    const auto labels = [&]
    {
        std::string s;
        for (const auto& rButton : xBar->getTabBarButtons())
            s += (s.empty() ? "" : ", ") + str(rButton.ButtonLabel);
        return s;
    };
    EXPECT_EQ("Slide Sorter", labels()); // no handout tab yet: appended

    // Each new main view checks the tab bar again; the button is not added twice.
    dfw::TabBarButton aNormal;
    aNormal.ButtonLabel = u"Normal";
    aNormal.ResourceId = id(FH::BrevantViewUrl, FH::CenterPaneUrl);
    // An empty button as the second argument means that there is no button to go after, and the
    // new one is put at the front: the bar then reads "Normal, Slide Sorter".
    xBar->addTabBarButtonAfter(aNormal, dfw::TabBarButton());
    showView(FH::BrevantViewUrl);
    showView(FH::NotesViewUrl);
    EXPECT_EQ("Normal, Slide Sorter", labels());

    // The factory serves only the view tab bar, and not after its end; the bar it made goes
    // back to it first.
    EXPECT_THROW(xToolBars->createResource(id(FH::CenterPaneUrl)), lang::IllegalArgumentException);
    mxConfigurationController->requestResourceDeactivation(
        id(FH::ViewTabBarUrl, FH::CenterPaneUrl));
    Application::ProcessPending();
    // xBar keeps the object alive after the configuration has let go of it, so the implementation
    // can still be reached and asked for its control.
    qd::ViewTabBar* pBar = cppo::getFromTunnel<qd::ViewTabBar>(xBar);
    ASSERT_NE(nullptr, pBar);
    EXPECT_EQ(nullptr, pBar->GetTabControl()); // released: disposed
    xToolBars->dispose();
    // The same id was served before, so the exception now comes from the factory's end and not
    // from the URL.
    EXPECT_THROW(xToolBars->createResource(id(FH::ViewTabBarUrl, FH::CenterPaneUrl)),
                 lang::DisposedException);
}

TEST_F(SidePaneTest, ToolBarFactoryNeedsTheModulesController)
{
    // A controller without a tunnel is not the module's: the factory refuses and registers
    // nothing.
    class PlainController : public cppo::WeakImplHelper<frame::XController>
    {
    public:
        orv::Reference<frame::XModel> getModel() override { return {}; }
        orv::Reference<frame::XFrame> getFrame() override { return {}; }
        orv::Any getViewData() override { return {}; }
        void restoreViewData(const orv::Any&) override {}
        bool suspend(bool) override { return true; }
    };
    rtl::Reference<qd::framework::BasicToolBarFactory> xToolBars(
        new qd::framework::BasicToolBarFactory);
    orv::Sequence<orv::Any> aArgs(1);
    aArgs.getArray()[0] <<= orv::Reference<frame::XController>(new PlainController);
    // The refusal has to be an exception; the requests below then show that the failed call left
    // no registration behind.
    EXPECT_THROW(xToolBars->initialize(aArgs), orv::RuntimeException);
    request(id(FH::CenterPaneUrl));
    request(id(FH::ViewTabBarUrl, FH::CenterPaneUrl));
    // The request itself raises no error: with no factory for the URL, the tab bar simply has no
    // resource.
    EXPECT_FALSE(
        mxConfigurationController->getResource(id(FH::ViewTabBarUrl, FH::CenterPaneUrl)).is());
    // A factory whose initialisation failed must still allow its disposal.
    xToolBars->dispose();
}

TEST_F(SidePaneTest, TheCenterPaneBringsTheViewTabBarWithItsButtons)
{
    rtl::Reference<qd::framework::BasicToolBarFactory> xToolBars(
        new qd::framework::BasicToolBarFactory);
    orv::Sequence<orv::Any> aArgs(1);
    aArgs.getArray()[0] <<= orv::Reference<frame::XController>(mxController.get());
    xToolBars->initialize(aArgs);
    const orv::Reference<dfw::XResourceId> xBarId = id(FH::ViewTabBarUrl, FH::CenterPaneUrl);
    // In the presentation initialiser's order: the tab bar's module before the slide sorter's.
    rtl::Reference<qd::framework::ViewTabBarModule> xModule(
        new qd::framework::ViewTabBarModule(mxController.get(), xBarId));
    setUpPresentationWindow(false);

    // Just the pane is requested; that the tab bar appears is the work of its module.
    request(id(FH::CenterPaneUrl));
    const auto labels = [&]
    {
        // Looks the bar up on every call instead of keeping a reference, so that the last checks
        // can see that it is gone.
        const orv::Reference<dfw::XTabBar> xBar(mxConfigurationController->getResource(xBarId),
                                                orv::QUERY);
        std::string s;
        if (!xBar.is())
            return std::string("no tab bar");
        for (const auto& rButton : xBar->getTabBarButtons())
            s += (s.empty() ? "" : ", ") + str(rButton.ButtonLabel);
        return s;
    };
    // Four buttons come from the tab bar's module. The slide sorter's module finds the handout
    // button here and puts its own after it.
    EXPECT_EQ("Normal, Outline, Notes, Handout, Slide Sorter", labels());
    showView(FH::BrevantViewUrl);
    showView(FH::HandoutViewUrl); // the modules fill again: no second button
    EXPECT_EQ("Normal, Outline, Notes, Handout, Slide Sorter", labels());

    // The center pane goes, and the tab bar with it.
    mxConfigurationController->requestResourceDeactivation(id(FH::CenterPaneUrl));
    Application::ProcessPending();
    // Two separate checks: the resource can no longer be found, and its id has left the current
    // configuration as well.
    EXPECT_EQ("no tab bar", labels());
    EXPECT_EQ(std::string::npos, current().find("ViewTabBar"));
    xToolBars->dispose();
}
} // namespace resourcemanagertest
} // namespace
