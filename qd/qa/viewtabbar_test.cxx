// The view tab bar: its buttons and tabs, its height, and tabs that the user clicks, which
// replace the pane's view through a real configuration controller.
#include <viewshell/viewtabbar.hxx>
#include <framework/configurationcontroller.hxx>

#include "frameworktesting.hxx"

#include <com/tav/quor/drawing/framework/XConfigurationController.hxx>
#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/drawing/framework/XResourceFactoryManager.hxx>
#include <com/tav/quor/frame/XController.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/XModel.hxx>
#include <cppo/tunnel.hxx>
#include <guikit/svapp.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qdtest;
using qd::ViewTabBar;
namespace frame = com::tav::quor::frame;

namespace
{
namespace viewtabbartest
{
// The tab bar is created with this controller and reaches the configuration through it. The other
// calls give empty or neutral answers.
class FrameController : public cppo::WeakImplHelper<frame::XController, dfw::XControllerManager>
{
public:
    orv::Reference<frame::XModel> getModel() override { return {}; }
    orv::Reference<frame::XFrame> getFrame() override { return {}; }
    orv::Any getViewData() override { return {}; }
    void restoreViewData(const orv::Any&) override {}
    bool suspend(bool) override { return true; }
    orv::Reference<dfw::XConfigurationController> getConfigurationController() override
    {
        return mxConfigurationController;
    }
    orv::Reference<dfw::XModuleController> getModuleController() override { return {}; }
    // Public and filled in late, because the configuration controller is started with this object
    // and so cannot exist before it. A test can clear it to leave the tab bar without a
    // configuration.
    orv::Reference<dfw::XConfigurationController> mxConfigurationController;
};

dfw::TabBarButton button(const char* pLabel, const OUString& rsViewURL = OUString())
{
    dfw::TabBarButton aButton;
    aButton.ButtonLabel = OUString::createFromAscii(pLabel);
    aButton.HelpText = u"help " + aButton.ButtonLabel;
    // Without a URL the resource id stays empty, and such a button can be matched by its label
    // only.
    if (!rsViewURL.isEmpty())
        aButton.ResourceId = id(rsViewURL, FH::CenterPaneUrl);
    return aButton;
}

// Stands in for a listener of the tab control. Its count tells whether a switch of tabs was
// accepted, because a refused one does not reach the handler.
struct ActivationCounter
{
    int mnCount = 0;
    DECL_LINK(ActivateHdl, TabControl*);
};
IMPL_LINK(ActivationCounter, ActivateHdl, TabControl*, /*pControl*/)
{
    ++mnCount;
    return 0;
}

class ViewTabBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        mxController = new FrameController;
        mxFactory = new TestFactory(maLog);
        mxConfigurationController =
            startConfigurationController(mxController.get(), mxFactory.get());
        // Closes the circle between the two controllers; TearDown opens it again.
        mxController->mxConfigurationController = mxConfigurationController.get();
    }
    void TearDown() override
    {
        // The tab bar goes before the configuration controller it works with. It may be missing
        // here, because a test can dispose and clear it itself.
        if (mxTabBar.is())
            mxTabBar->dispose();
        mxTabBar.clear();
        mxConfigurationController->dispose();
        mxController->mxConfigurationController.clear();
        Application::ImplResetForTest();
    }
    // Not part of SetUp, so that a test can first activate views or take the configuration
    // controller away.
    void create()
    {
        mxTabBar = new ViewTabBar(id(FH::ViewTabBarUrl, FH::CenterPaneUrl), mxController.get());
    }
    // Label and help text of every tab, in id order.
    std::string tabs()
    {
        const std::shared_ptr<TabControl> pControl = mxTabBar->GetTabControl();
        std::string s;
        // Positions count from 0 and ids from 1, so each position is turned into its id before the
        // texts are read. One tab reads "1:Normal/help Normal".
        for (sal_uInt16 n = 0; n < pControl->GetPageCount(); ++n)
        {
            const sal_uInt16 nId = pControl->GetPageId(n);
            s += (s.empty() ? "" : ", ") + std::to_string(nId) + ":" +
                 str(pControl->GetPageText(nId)) + "/" + str(pControl->GetHelpText(nId));
        }
        return s;
    }
    std::string log()
    {
        std::string s;
        for (const auto& e : maLog)
            s += (s.empty() ? "" : " ") + e;
        // Reading empties the log, so each call returns only what happened since the last one.
        maLog.clear();
        return s;
    }

    // Handed to the factory, which reports activations as "+Name" and deactivations as "-Name".
    // Declared first and so destroyed after the factory.
    std::vector<std::string> maLog;
    rtl::Reference<FrameController> mxController;
    rtl::Reference<qd::framework::ConfigurationController> mxConfigurationController;
    rtl::Reference<TestFactory> mxFactory;
    rtl::Reference<ViewTabBar> mxTabBar;
};

// One match is enough: "Normal" with the notes URL is found by its label although the ids differ,
// and "Other label" is found by its id. "Notes" with the same notes URL matches neither way.
TEST_F(ViewTabBarTest, ButtonsAreEqualByIdOrByLabel)
{
    create();
    mxTabBar->appendTabBarButton(button("Normal", FH::BrevantViewUrl));
    mxTabBar->appendTabBarButton(button("Plain"));
    const struct
    {
        dfw::TabBarButton aButton;
        bool bHas;
    } aCases[] = {
        {button("Other label", FH::BrevantViewUrl), true}, // the same id
        {button("Normal", FH::NotesViewUrl), true},        // the same label
        {button("Plain"), true},                           // no id: by label
        {button("Plain", FH::NotesViewUrl), true},
        {button("Notes", FH::NotesViewUrl), false},
        {button("Missing"), false},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.bHas, mxTabBar->hasTabBarButton(c.aButton)) << str(c.aButton.ButtonLabel);
    EXPECT_EQ(FH::ViewTabBarUrl, mxTabBar->getResourceId()->getResourceURL());
    EXPECT_FALSE(mxTabBar->isAnchorOnly());
}

TEST_F(ViewTabBarTest, InsertAfterAnchorsAndRemoveRenumbersTheTabs)
{
    create();
    // The order grows step by step: Normal; Normal, Notes; then Handout at the end, because its
    // anchor is unknown; then Outline and First, each put in front of all the others.
    mxTabBar->appendTabBarButton(button("Normal", FH::BrevantViewUrl));
    mxTabBar->addTabBarButtonAfter(button("Notes", FH::NotesViewUrl),
                                   button("Normal", FH::BrevantViewUrl));
    // An anchor that is not there appends; an empty anchor puts the button first.
    mxTabBar->addTabBarButtonAfter(button("Handout", FH::HandoutViewUrl),
                                   button("Nowhere", FH::SlideSorterViewUrl));
    mxTabBar->addTabBarButtonAfter(button("Outline", FH::OutlineViewUrl), button(""));
    // An anchor counts as empty when it has no resource id, even if it has a label. First
    // therefore goes before Outline, which was put in front one call earlier.
    mxTabBar->addTabBarButtonAfter(button("First"), button("Labelled but without id"));
    EXPECT_EQ("1:First/help First, 2:Outline/help Outline, 3:Normal/help Normal, "
              "4:Notes/help Notes, 5:Handout/help Handout",
              tabs());
    EXPECT_EQ(5, mxTabBar->getTabBarButtons().getLength());

    // The label alone is enough to remove a button that was added with an id. After two removals
    // the ids run from 1 to 3 again without gaps.
    mxTabBar->removeTabBarButton(button("Outline"));
    mxTabBar->removeTabBarButton(button("First"));
    mxTabBar->removeTabBarButton(button("Not there")); // nothing
    EXPECT_EQ("1:Normal/help Normal, 2:Notes/help Notes, 3:Handout/help Handout", tabs());
    const orv::Sequence<dfw::TabBarButton> aButtons = mxTabBar->getTabBarButtons();
    ASSERT_EQ(3, aButtons.getLength());
    // The sequence is indexed from 0, so index 1 is the tab with id 2.
    EXPECT_EQ(u"Notes", aButtons[1].ButtonLabel);
    // Every tab shows the one shared page, which stays hidden.
    const std::shared_ptr<TabControl> pControl = mxTabBar->GetTabControl();
    EXPECT_NE(nullptr, pControl->GetTabPage(1));
    EXPECT_EQ(pControl->GetTabPage(1), pControl->GetTabPage(3));
    EXPECT_FALSE(pControl->GetTabPage(1)->IsVisible());
}

TEST_F(ViewTabBarTest, Height)
{
    create();
    // The height has three cases: 0 without buttons, the default while the control is hidden, and
    // a measured value once it is shown.
    EXPECT_EQ(0, mxTabBar->GetHeight());
    mxTabBar->appendTabBarButton(button("Normal", FH::BrevantViewUrl));
    const std::shared_ptr<TabControl> pControl = mxTabBar->GetTabControl();
    pControl->Hide();
    EXPECT_EQ(ViewTabBar::DEFAULT_HEIGHT, mxTabBar->GetHeight());
    // Shown, the bar is as high as its tabs: the current page starts below them.
    pControl->SetSizePixel(Size(300, 60));
    pControl->Show();
    const long nPageTop = pControl->GetTabPage(pControl->GetCurPageId())->GetPosPixel().Y();
    // Without this check, two zeros would pass the comparison below.
    EXPECT_GT(nPageTop, 0);
    EXPECT_EQ(nPageTop, mxTabBar->GetHeight());
}

TEST_F(ViewTabBarTest, ClickedTabReplacesTheViewOfThePane)
{
    // A request is only queued; the activation happens when the pending events are processed. The
    // pane comes up before the view that is anchored in it.
    mxConfigurationController->requestResourceActivation(id(FH::CenterPaneUrl),
                                                         dfw::ResourceActivationMode_ADD);
    mxConfigurationController->requestResourceActivation(id(FH::BrevantViewUrl, FH::CenterPaneUrl),
                                                         dfw::ResourceActivationMode_ADD);
    Application::ProcessPending();
    EXPECT_EQ("+CenterPane +BrevantView", log());

    create();
    mxTabBar->appendTabBarButton(button("Normal", FH::BrevantViewUrl));
    mxTabBar->appendTabBarButton(button("Notes", FH::NotesViewUrl));
    const std::shared_ptr<TabControl> pControl = mxTabBar->GetTabControl();
    pControl->SetSizePixel(Size(300, 60));
    // Unanchored it stays hidden; shown, as a pane shows it, it takes clicks.
    pControl->Show();
    ActivationCounter aCounter;
    pControl->SetActivatePageHdl(LINK(&aCounter, ActivationCounter, ActivateHdl));

    // GetTabRect takes a position counted from 0, so 1 is the second tab, which has id 2.
    pControl->SimulateClick(pControl->GetTabRect(1).Center());
    EXPECT_EQ(2, pControl->GetCurPageId());
    EXPECT_EQ(1, aCounter.mnCount); // accepted: the control's own activation ran
    Application::ProcessPending();
    // The old view goes before the new one comes. The pane is not in the log, so it stays active
    // through the change.
    EXPECT_EQ("-BrevantView +NotesView", log());
}

TEST_F(ViewTabBarTest, WithoutAConfigurationControllerTabsAreRefused)
{
    // Cleared before the tab bar is made, so that it never gets to see a configuration controller.
    mxController->mxConfigurationController.clear();
    create();
    mxTabBar->appendTabBarButton(button("Normal", FH::BrevantViewUrl));
    mxTabBar->appendTabBarButton(button("Notes", FH::NotesViewUrl));
    const std::shared_ptr<TabControl> pControl = mxTabBar->GetTabControl();
    ActivationCounter aCounter;
    pControl->SetActivatePageHdl(LINK(&aCounter, ActivationCounter, ActivateHdl));
    pControl->SelectTabPage(2);
    // A refused switch does not reach the handler, and the empty log below shows that no request
    // was left in the queue either.
    EXPECT_EQ(0, aCounter.mnCount);
    Application::ProcessPending();
    EXPECT_EQ("", log());
}

TEST_F(ViewTabBarTest, TunnelDisposalAndADeadControl)
{
    create();
    const orv::Reference<orv::XInterface> xTabBar(static_cast<cppo::OWeakObject*>(mxTabBar.get()));
    // The tunnel has to lead from the plain interface back to the same object, and a foreign id
    // gets 0.
    EXPECT_EQ(mxTabBar.get(), cppo::getFromTunnel<ViewTabBar>(xTabBar));
    EXPECT_EQ(0, mxTabBar->getSomething(cppo::createTunnelId()));

    // The control dies with its window first (as with its anchor): the tab bar goes on
    // without it and disposes cleanly.
    mxTabBar->appendTabBarButton(button("Normal", FH::BrevantViewUrl));
    delete mxTabBar->GetTabControl().get();
    // Without a control the new button is not taken, so the list keeps only "Normal". The one
    // button left makes the height the default and not 0.
    mxTabBar->appendTabBarButton(button("Notes", FH::NotesViewUrl));
    EXPECT_EQ(1, mxTabBar->getTabBarButtons().getLength());
    EXPECT_EQ(ViewTabBar::DEFAULT_HEIGHT, mxTabBar->GetHeight());
    mxTabBar->dispose();
    EXPECT_EQ(nullptr, mxTabBar->GetTabControl());
    // Cleared here so that TearDown does not dispose it a second time.
    mxTabBar.clear();
}
} // namespace viewtabbartest
} // namespace
