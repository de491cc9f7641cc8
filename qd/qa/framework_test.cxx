// The drawing framework: resource ids, configurations, the broadcaster, the factory manager
// and the configuration controller with its request queue and updater, driven on the main
// loop's virtual clock.
#include <framework/callbackcaller.hxx>
#include <framework/changerequestqueue.hxx>
#include <framework/configuration.hxx>
#include <framework/configurationcontroller.hxx>
#include <framework/configurationcontrollerbroadcaster.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/resourcefactorymanager.hxx>
#include <framework/resourceid.hxx>

#include "frameworktesting.hxx"

#include <com/tav/quor/drawing/framework/XControllerManager.hxx>
#include <com/tav/quor/drawing/framework/XModuleController.hxx>
#include <com/tav/quor/drawing/framework/XResource.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/util/URL.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>
#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace qd::framework;
namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;
using FH = FrameworkHelper;
using qdtest::id;
using qdtest::name;
using qdtest::shortName;
using qdtest::str;
using qdtest::TestFactory;
using qdtest::TestResource;

namespace
{
namespace frameworktest
{
// Puts ids into one line for comparing: "@" leads from a resource to its anchors, ", " separates
// ids. A view in the center pane reads "BrevantView@CenterPane".
std::string names(const ResourceIdList& rIds)
{
    std::string s;
    for (const auto& x : rIds)
    {
        s += s.empty() ? "" : ", ";
        // The resource's own URL comes first and its anchors follow, nearest first, so index 0 is
        // the one part without a leading "@".
        std::vector<OUString> aURLs = GetResourceURLs(x);
        for (size_t i = 0; i < aURLs.size(); ++i)
            s += (i ? "@" : "") + shortName(aURLs[i]);
    }
    return s;
}

// An absent anchor with indirect binding and no prefix selects the whole configuration, in the
// configuration's own order.
std::string names(const orv::Reference<dfw::XConfiguration>& xConf)
{
    return names(GetResources(xConf, {}, OUString(), dfw::AnchorBindingMode_INDIRECT));
}

#define PANEL_URL FH::LayoutsPanelUrl

// Notes each URL it is asked for. With both references set it also registers mxProvide for exactly
// that URL; with either one missing the request stays without effect and the lookup finds nothing.
class TestModuleController : public cppo::WeakImplHelper<dfw::XModuleController>
{
public:
    void requestResource(const OUString& rsURL) override
    {
        maRequests.push_back(str(rsURL));
        // Registration happens inside the call, so the lookup that asked can find the factory as
        // soon as this returns.
        if (mxProvide.is() && mxTarget.is())
            mxTarget->addResourceFactory(rsURL, mxProvide);
    }
    std::vector<std::string> maRequests;
    orv::Reference<dfw::XResourceFactory> mxProvide;
    orv::Reference<dfw::XResourceFactoryManager> mxTarget;
};

// Hands out whatever the test has put into its two members. Either may be empty: the factory
// manager's test sets the module controller alone.
class TestFrameController : public cppo::WeakImplHelper<dfw::XControllerManager>
{
public:
    orv::Reference<dfw::XConfigurationController> getConfigurationController() override
    {
        return mxController;
    }
    orv::Reference<dfw::XModuleController> getModuleController() override
    {
        return mxModuleController;
    }
    orv::Reference<dfw::XConfigurationController> mxController;
    orv::Reference<dfw::XModuleController> mxModuleController;
};

// Records events as "Type name" and, optionally, runs an action on each.
class TestListener : public cppo::WeakImplHelper<dfw::XConfigurationChangeListener>
{
public:
    void notifyConfigurationChange(const dfw::ConfigurationChangeEvent& rEvent) override
    {
        std::string s = str(rEvent.Type);
        // The start and end of an update come without a resource id, so those events are recorded
        // by their type alone.
        if (rEvent.ResourceId.is())
            s += " " + shortName(rEvent.ResourceId->getResourceURL());
        sal_Int32 n = 0;
        // User data that is no integer, such as an empty Any, adds no suffix. Registered with 1, a
        // listener records "ResourceActivation CenterPane #1".
        if (rEvent.UserData >>= n)
            s += " #" + std::to_string(n);
        maEvents.push_back(s);
        // The action runs after the event is recorded, so an event counts even when the action
        // throws. DeliversByTypeWithUserData relies on that for the listener that reports itself
        // disposed.
        if (maAction)
            maAction(rEvent);
    }
    // Counted rather than flagged, so that a listener with several registrations can be checked
    // for being told just once.
    void disposing(const lang::EventObject&) override { ++mnDisposing; }
    std::vector<std::string> maEvents;
    int mnDisposing = 0;
    std::function<void(const dfw::ConfigurationChangeEvent&)> maAction;
};

// A broadcaster that hands events to a listener, as the controller does.
class TestBroadcaster : public cppo::WeakImplHelper<dfw::XConfigurationControllerBroadcaster>
{
public:
    // Registration is empty, since a configuration under test uses its broadcaster for announcing
    // alone.
    void addConfigurationChangeListener(const orv::Reference<dfw::XConfigurationChangeListener>&,
                                        const OUString&, const orv::Any&) override
    {
    }
    void removeConfigurationChangeListener(
        const orv::Reference<dfw::XConfigurationChangeListener>&) override
    {
    }
    void notifyEvent(const dfw::ConfigurationChangeEvent& rEvent) override
    {
        std::string s = str(rEvent.Type) + " " + shortName(rEvent.ResourceId->getResourceURL());
        // Asks the configuration while the event is being delivered. "(in)" on a deactivation
        // therefore shows that it was announced before the resource was taken out.
        if (rEvent.Configuration.is())
            s += rEvent.Configuration->hasResource(rEvent.ResourceId) ? " (in)" : " (out)";
        maEvents.push_back(s);
    }
    std::vector<std::string> maEvents;
};

// This order decides how configurations list their resources and so in which order the controller
// creates them; the expected logs further down depend on it.
TEST(ResourceId, ComparesTopAnchorsFirstAndAnchorsBeforeTheirContents)
{
    struct Case
    {
        orv::Reference<dfw::XResourceId> xA, xB;
        int nExpected;
    };
    // An anchor stands before what hangs on it, since its chain is the beginning of theirs. The
    // last three cases show that an empty id and an absent one compare equal and that both come
    // before a real one.
    const Case aCases[] = {
        {id(FH::CenterPaneUrl), id(FH::BrevantViewUrl, FH::CenterPaneUrl), -1},
        {id(FH::BrevantViewUrl, FH::CenterPaneUrl), id(FH::CenterPaneUrl), 1},
        // Panes of one level stand in descending URL order.
        {id(FH::RightPaneUrl), id(FH::CenterPaneUrl), -1},
        {id(FH::CenterPaneUrl), id(FH::RightPaneUrl), 1},
        {id(FH::CenterPaneUrl), id(FH::CenterPaneUrl), 0},
        {id(FH::BrevantViewUrl, FH::CenterPaneUrl), id(FH::NotesViewUrl, FH::CenterPaneUrl), 1},
        // The top-most anchor decides before the resource URL.
        {id(FH::BrevantViewUrl, FH::RightPaneUrl), id(FH::NotesViewUrl, FH::CenterPaneUrl), -1},
        {new ResourceId(OUString()), {}, 0},
        {id(FH::CenterPaneUrl), {}, 1},
        {new ResourceId(), id(FH::CenterPaneUrl), -1},
    };
    for (size_t i = 0; i < std::size(aCases); ++i)
        EXPECT_EQ(aCases[i].xA->compareTo(aCases[i].xB), aCases[i].nExpected) << "case " << i;
}

TEST(ResourceId, BindingToAnchors)
{
    // Three levels deep: a panel on the task pane view on the right pane. Its direct anchor is the
    // view together with the view's own anchor, and the pane alone is an indirect one.
    const auto xPanel = id(PANEL_URL, FH::TaskPaneViewUrl, FH::RightPaneUrl);
    const auto xTaskPane = id(FH::TaskPaneViewUrl, FH::RightPaneUrl);
    const auto xRight = id(FH::RightPaneUrl);
    const auto xView = id(FH::BrevantViewUrl, FH::CenterPaneUrl);
    const orv::Reference<dfw::XResourceId> xEmpty = new ResourceId();
    struct Case
    {
        orv::Reference<dfw::XResourceId> xA, xAnchor;
        dfw::AnchorBindingMode eMode;
        bool bBound;
    };
    // An absent anchor means the top level: directly bound to it are ids without an anchor,
    // indirectly all of them, even the empty id. No id is bound to itself, as the last case shows.
    const Case aCases[] = {
        {xPanel, xTaskPane, dfw::AnchorBindingMode_DIRECT, true},
        {xPanel, xRight, dfw::AnchorBindingMode_DIRECT, false},
        {xPanel, xRight, dfw::AnchorBindingMode_INDIRECT, true},
        {xView, id(FH::CenterPaneUrl), dfw::AnchorBindingMode_DIRECT, true},
        {xView, xRight, dfw::AnchorBindingMode_INDIRECT, false},
        {xRight, {}, dfw::AnchorBindingMode_DIRECT, true},
        {xView, {}, dfw::AnchorBindingMode_DIRECT, false},
        {xView, {}, dfw::AnchorBindingMode_INDIRECT, true},
        {xEmpty, {}, dfw::AnchorBindingMode_INDIRECT, true},
        {xEmpty, {}, dfw::AnchorBindingMode_DIRECT, false},
        {xEmpty, xRight, dfw::AnchorBindingMode_INDIRECT, false},
        {xRight, xRight, dfw::AnchorBindingMode_INDIRECT, false},
    };
    for (size_t i = 0; i < std::size(aCases); ++i)
        EXPECT_EQ(aCases[i].xA->isBoundTo(aCases[i].xAnchor, aCases[i].eMode), aCases[i].bBound)
            << "case " << i;
    // The URL form looks for one URL among the anchors. RightPane is the outermost one here and
    // the task pane view the nearest, so direct binding fails.
    EXPECT_TRUE(xPanel->isBoundToURL(FH::RightPaneUrl, dfw::AnchorBindingMode_INDIRECT));
    EXPECT_FALSE(xPanel->isBoundToURL(FH::RightPaneUrl, dfw::AnchorBindingMode_DIRECT));
}

TEST(ResourceId, AnchorsPrefixesAndInitialisation)
{
    const auto xPanel = id(PANEL_URL, FH::TaskPaneViewUrl, FH::RightPaneUrl);
    // The anchor is the id without its first URL; the rest of the chain moves up unchanged.
    EXPECT_EQ(name(xPanel->getAnchor()), name(id(FH::TaskPaneViewUrl, FH::RightPaneUrl)));
    EXPECT_EQ(xPanel->getAnchorURLs().getLength(), 2);
    EXPECT_EQ(xPanel->getAnchorURLs()[0], FH::TaskPaneViewUrl);
    // An id without anchors returns an empty id here and not null, so calls on the result can be
    // chained.
    EXPECT_EQ(id(FH::CenterPaneUrl)->getAnchor()->getResourceURL(), OUString());
    EXPECT_FALSE(id(FH::CenterPaneUrl)->getAnchor()->hasAnchor());
    EXPECT_EQ(id(FH::CenterPaneUrl)->getAnchorURLs().getLength(), 0);
    EXPECT_EQ(xPanel->clone()->compareTo(xPanel), 0);

    struct Case
    {
        OUString sURL;
        OUString sPrefix;
    };
    // The prefix needs a type segment between "private:resource/" and the name.
    // "private:resource/CenterPane" has none and gives an empty prefix, just like text that is no
    // resource URL.
    const Case aCases[] = {
        {FH::CenterPaneUrl, FH::PaneUrlPrefix},
        {FH::SlideShowViewUrl, FH::ViewUrlPrefix},
        {u"private:resource/CenterPane", OUString()},
        {u"nothing", OUString()},
        {OUString(), OUString()},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(str(id(c.sURL)->getResourceTypePrefix()), str(c.sPrefix)) << str(c.sURL);

    // An empty string must not count as a URL: the id then has neither resource nor anchors.
    const orv::Reference<dfw::XResourceId> xEmpty = new ResourceId(OUString());
    EXPECT_EQ(xEmpty->getResourceURL(), OUString());
    EXPECT_FALSE(xEmpty->hasAnchor());
    EXPECT_EQ(xEmpty->getFullResourceURL().Complete, OUString());
    EXPECT_EQ(id(FH::CenterPaneUrl)->getFullResourceURL().Complete, FH::CenterPaneUrl);

    // initialize appends: a string, then an id's URL and its anchors; other values are skipped.
    rtl::Reference<ResourceId> xInit = new ResourceId(FH::BrevantViewUrl);
    orv::Sequence<orv::Any> aArgs(3);
    aArgs.getArray()[0] <<= FH::CenterPaneUrl;
    aArgs.getArray()[1] <<= sal_Int32(7);
    aArgs.getArray()[2] <<= id(FH::TaskPaneViewUrl, FH::RightPaneUrl);
    xInit->initialize(aArgs);
    // The chain grows from one URL to four: the constructor's, the string's, then the two of the
    // id. The 7 is passed over without an error.
    EXPECT_EQ(name(xInit.get()), str(FH::BrevantViewUrl) + " | " + str(FH::CenterPaneUrl) + " | " +
                                     str(FH::TaskPaneViewUrl) + " | " + str(FH::RightPaneUrl));
}

TEST(FrameworkHelper, UrlsAndViewShellTypes)
{
    EXPECT_EQ(str(FH::CenterPaneUrl), "private:resource/pane/CenterPane");
    EXPECT_EQ(str(FH::SlideSorterViewUrl), "private:resource/view/SlideSorter");
    EXPECT_EQ(str(FH::TaskPaneViewUrl), "private:resource/view/TaskPane");
    EXPECT_EQ(str(FH::ViewTabBarUrl), "private:resource/toolbar/ViewTabBar");
    EXPECT_EQ(str(FH::AnimationSchemesPanelUrl), "private:resource/taskpanel/AnimationSchemes2");
    EXPECT_EQ(str(FH::ResourceDeactivationRequestEvent), "ResourceDeactivationRequest");
    EXPECT_NE(FH::SlideShowViewUrl, FH::PresentationViewUrl);
    struct Case
    {
        OUString sURL;
        sal_Int32 nType;
    };
    // Type 0 stands for a URL without a view shell type. The slide show view shares it with panes
    // and the empty URL.
    const Case aCases[] = {
        {FH::BrevantViewUrl, 2},      {FH::GraphicViewUrl, 1},  {FH::OutlineViewUrl, 5},
        {FH::NotesViewUrl, 3},        {FH::HandoutViewUrl, 4},  {FH::SlideSorterViewUrl, 6},
        {FH::PresentationViewUrl, 7}, {FH::TaskPaneViewUrl, 8}, {FH::SlideShowViewUrl, 0},
        {FH::CenterPaneUrl, 0},       {OUString(), 0},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(FH::GetViewShellType(c.sURL), c.nType) << str(c.sURL);
        // Several URLs map to 0, so only the other types can be traced back to one URL.
        if (c.nType)
        {
            EXPECT_EQ(FH::GetViewURL(c.nType), c.sURL);
        }
    }
    // 9 lies just above the highest type in the table and gives an empty URL instead of an error.
    EXPECT_EQ(FH::GetViewURL(9), OUString());
}

TEST(Configuration, AnnouncesChangesByKind)
{
    rtl::Reference<TestBroadcaster> xRequestB = new TestBroadcaster,
                                    xCurrentB = new TestBroadcaster;
    // The flag chooses the kind of event: true announces requests, false what has really been
    // activated or deactivated. Without a broadcaster the same changes are made silently.
    rtl::Reference<Configuration> xRequested = new Configuration(xRequestB.get(), true);
    rtl::Reference<Configuration> xCurrent = new Configuration(xCurrentB.get(), false);
    rtl::Reference<Configuration> xSilent = new Configuration(nullptr, false);
    // All three get the same four calls, of which two change something, so two events are expected
    // from each broadcaster.
    for (Configuration* p : {xRequested.get(), xCurrent.get(), xSilent.get()})
    {
        p->addResource(id(FH::CenterPaneUrl));
        p->addResource(id(FH::CenterPaneUrl));   // already there: no event
        p->removeResource(id(FH::RightPaneUrl)); // not there: no event
        p->removeResource(id(FH::CenterPaneUrl));
    }
    // Both events say "(in)": an added resource is announced once it is contained, a removed one
    // while it still is.
    EXPECT_EQ(xRequestB->maEvents,
              (std::vector<std::string>{"ResourceActivationRequested CenterPane (in)",
                                        "ResourceDeactivationRequest CenterPane (in)"}));
    EXPECT_EQ(xCurrentB->maEvents,
              (std::vector<std::string>{"ResourceActivation CenterPane (in)",
                                        "ResourceDeactivation CenterPane (in)"}));
    // Changing a configuration with an absent or empty id is an error, while merely asking for an
    // absent one answers false.
    EXPECT_THROW(xSilent->addResource({}), lang::IllegalArgumentException);
    EXPECT_THROW(xSilent->addResource(new ResourceId(OUString())), lang::IllegalArgumentException);
    EXPECT_THROW(xSilent->removeResource({}), lang::IllegalArgumentException);
    EXPECT_FALSE(xSilent->hasResource({}));
}

TEST(Configuration, FiltersNamesAndDisposal)
{
    rtl::Reference<Configuration> x = new Configuration(nullptr, false);
    EXPECT_EQ(str(x->getName()), "Configuration[]");
    // The center pane goes in first, yet the right pane is listed first below: the order comes
    // from comparing the ids, not from the order of insertion.
    x->addResource(id(FH::CenterPaneUrl));
    x->addResource(id(FH::BrevantViewUrl, FH::CenterPaneUrl));
    x->addResource(id(FH::ViewTabBarUrl, FH::CenterPaneUrl));
    x->addResource(id(FH::RightPaneUrl));
    x->addResource(id(FH::TaskPaneViewUrl, FH::RightPaneUrl));
    x->addResource(id(PANEL_URL, FH::TaskPaneViewUrl, FH::RightPaneUrl));
    // One level in descending URL order: views ("view/") before tool bars ("toolbar/").
    EXPECT_EQ(names(x.get()), "RightPane, TaskPane@RightPane, Layouts@TaskPane@RightPane, "
                              "CenterPane, BrevantView@CenterPane, ViewTabBar@CenterPane");
    const auto get = [&](const orv::Reference<dfw::XResourceId>& xA, const OUString& sPrefix,
                         dfw::AnchorBindingMode e)
    { return names(GetResources(x.get(), xA, sPrefix, e)); };
    // Direct binding to an absent anchor picks the panes and leaves out what hangs on them.
    EXPECT_EQ(get({}, OUString(), dfw::AnchorBindingMode_DIRECT), "RightPane, CenterPane");
    EXPECT_EQ(get(id(FH::CenterPaneUrl), FH::ViewUrlPrefix, dfw::AnchorBindingMode_DIRECT),
              "BrevantView@CenterPane");
    // Without a prefix, indirect binding collects everything below the pane, over both levels, but
    // not the pane itself.
    EXPECT_EQ(get(id(FH::RightPaneUrl), OUString(), dfw::AnchorBindingMode_INDIRECT),
              "TaskPane@RightPane, Layouts@TaskPane@RightPane");
    // With a prefix, indirect mode still wants direct binding.
    EXPECT_EQ(get(id(FH::RightPaneUrl), FH::TaskPanelUrlPrefix, dfw::AnchorBindingMode_INDIRECT),
              "");
    EXPECT_TRUE(x->hasResource(id(FH::BrevantViewUrl, FH::CenterPaneUrl)));

    // createClone returns a more general interface, so the configuration is queried from it. The
    // clone has a set of its own: taking the right pane out of it leaves x alone, and the two no
    // longer match.
    orv::Reference<dfw::XConfiguration> xClone(x->createClone(), orv::QUERY);
    EXPECT_TRUE(ConfigurationsMatch(x.get(), xClone));
    xClone->removeResource(id(FH::RightPaneUrl));
    EXPECT_FALSE(ConfigurationsMatch(x.get(), xClone));
    // Two absent configurations match; an absent one and a present one do not.
    EXPECT_TRUE(ConfigurationsMatch({}, {}));
    EXPECT_FALSE(ConfigurationsMatch(x.get(), {}));

    rtl::Reference<Configuration> xSmall = new Configuration(nullptr, false);
    xSmall->addResource(id(FH::BrevantViewUrl, FH::CenterPaneUrl));
    EXPECT_EQ(str(xSmall->getName()),
              "Configuration[" + str(FH::BrevantViewUrl) + " | " + str(FH::CenterPaneUrl) + "]");
    // After disposal getName still answers, with the set emptied; the other calls tried below
    // throw.
    xSmall->dispose();
    EXPECT_EQ(str(xSmall->getName()), "DISPOSED Configuration[]");
    // Written with try and catch, as the message is checked as well. FAIL ends the test if the
    // call returns normally.
    try
    {
        xSmall->hasResource(id(FH::CenterPaneUrl));
        FAIL() << "no error";
    }
    catch (const lang::DisposedException& e)
    {
        EXPECT_EQ(str(e.Message), "Configuration object has already been disposed");
    }
    EXPECT_THROW(xSmall->addResource(id(FH::CenterPaneUrl)), lang::DisposedException);
    EXPECT_THROW(xSmall->createClone(), lang::DisposedException);
}

// The split by which an update knows what to release, what to create and what to leave alone.
TEST(ConfigurationPartitioner, SplitsWithDependents)
{
    struct Case
    {
        std::vector<orv::Reference<dfw::XResourceId>> aFirst, aSecond;
        std::string sOnlyFirst, sOnlySecond, sBoth;
        bool bDiffer;
    };
    const auto pane = id(FH::CenterPaneUrl);
    const auto newView = id(FH::NotesViewUrl, FH::CenterPaneUrl);
    const auto oldView = id(FH::BrevantViewUrl, FH::CenterPaneUrl);
    const auto right = id(FH::RightPaneUrl);
    const auto task = id(FH::TaskPaneViewUrl, FH::RightPaneUrl);
    const auto panel = id(PANEL_URL, FH::TaskPaneViewUrl, FH::RightPaneUrl);
    // Shared resources are judged one by one: the center pane is in both although its views
    // differ. In the second case the right pane brings along the view and the panel bound to it,
    // listed anchor before contents.
    const Case aCases[] = {
        {{pane, newView},
         {pane, oldView},
         "NotesView@CenterPane",
         "BrevantView@CenterPane",
         "CenterPane",
         true},
        {{pane, right, task, panel},
         {pane},
         "RightPane, TaskPane@RightPane, Layouts@TaskPane@RightPane",
         "",
         "CenterPane",
         true},
        {{pane, oldView}, {pane, oldView}, "", "", "CenterPane, BrevantView@CenterPane", false},
        {{}, {}, "", "", "", false},
    };
    for (size_t i = 0; i < std::size(aCases); ++i)
    {
        rtl::Reference<Configuration> x1 = new Configuration(nullptr, false);
        rtl::Reference<Configuration> x2 = new Configuration(nullptr, false);
        for (const auto& x : aCases[i].aFirst)
            x1->addResource(x);
        for (const auto& x : aCases[i].aSecond)
            x2->addResource(x);
        ConfigurationPartitioner aPartitioner(x1.get(), x2.get());
        // Partition() tells whether the two differ. The last two cases return false, as both sides
        // hold the same resources, be it some or none.
        EXPECT_EQ(aPartitioner.Partition(), aCases[i].bDiffer) << "case " << i;
        EXPECT_EQ(names(aPartitioner.GetOnlyInFirst()), aCases[i].sOnlyFirst) << "case " << i;
        EXPECT_EQ(names(aPartitioner.GetOnlyInSecond()), aCases[i].sOnlySecond) << "case " << i;
        EXPECT_EQ(names(aPartitioner.GetInBoth()), aCases[i].sBoth) << "case " << i;
    }
}

TEST(ConfigurationControllerBroadcaster, DeliversByTypeWithUserData)
{
    ConfigurationControllerBroadcaster aB({});
    rtl::Reference<TestListener> xA = new TestListener, xAll = new TestListener,
                                 xGone = new TestListener;
    // The same listener registers twice for one type. Both registrations stay, each with its own
    // user data, so each event arrives twice, as #1 and #2.
    aB.RegisterListener(xA.get(), FH::ResourceActivationEvent, orv::Any(sal_Int32(1)));
    aB.RegisterListener(xA.get(), FH::ResourceActivationEvent, orv::Any(sal_Int32(2)));
    aB.RegisterListener(xAll.get(), OUString(), orv::Any(sal_Int32(3)));
    aB.RegisterListener(xGone.get(), FH::ResourceActivationEvent, orv::Any());
    // A listener that reports itself disposed is dropped; the others still hear the event.
    TestListener* pGone = xGone.get();
    // The raw pointer avoids a cycle: an action holding a reference to its own listener would keep
    // that listener alive. The exception's context names the listener, so it is clear who is
    // disposed.
    xGone->maAction = [pGone](const dfw::ConfigurationChangeEvent&)
    { throw lang::DisposedException(u"", static_cast<cppo::OWeakObject*>(pGone)); };
    aB.RegisterListener(xAll.get(), FH::ResourceActivationEvent, orv::Any(sal_Int32(4)));

    aB.Broadcast(FH::ResourceActivationEvent, id(FH::CenterPaneUrl), {});
    aB.Broadcast(FH::ResourceActivationEvent, id(FH::RightPaneUrl), {});
    // Within one event the registrations are served in the order they were made.
    EXPECT_EQ(xA->maEvents, (std::vector<std::string>{"ResourceActivation CenterPane #1",
                                                      "ResourceActivation CenterPane #2",
                                                      "ResourceActivation RightPane #1",
                                                      "ResourceActivation RightPane #2"}));
    // Own type first, then the listeners of every type.
    EXPECT_EQ(xAll->maEvents, (std::vector<std::string>{"ResourceActivation CenterPane #4",
                                                        "ResourceActivation CenterPane #3",
                                                        "ResourceActivation RightPane #4",
                                                        "ResourceActivation RightPane #3"}));
    // Two events were sent but one was recorded: the listener noted the first, threw, and had been
    // dropped when the second came.
    EXPECT_EQ(xGone->maEvents.size(), 1u);

    // One removal takes one registration per type.
    aB.UnregisterListener(xA.get());
    // The older registration, #1, was the one taken out, so this event adds only #2 and brings the
    // count from 4 to 5.
    aB.Broadcast(FH::ResourceActivationEvent, id(FH::CenterPaneUrl), {});
    EXPECT_EQ(xA->maEvents.back(), "ResourceActivation CenterPane #2");
    EXPECT_EQ(xA->maEvents.size(), 5u);

    EXPECT_THROW(aB.RegisterListener({}, OUString(), {}), lang::IllegalArgumentException);
    EXPECT_THROW(aB.UnregisterListener({}), lang::IllegalArgumentException);

    aB.ReleaseAllListeners();
    EXPECT_EQ(xA->mnDisposing, 1);
    EXPECT_EQ(xAll->mnDisposing, 1); // registered for two types, told once
    // After the release nobody is told any more. xAll stays at 6 events, two from each of the
    // three earlier broadcasts.
    aB.Broadcast(FH::ResourceActivationEvent, id(FH::CenterPaneUrl), {});
    EXPECT_EQ(xAll->maEvents.size(), 6u);
}

TEST(ResourceFactoryManager, UrlsPatternsAndTheModuleController)
{
    std::vector<std::string> aLog;
    rtl::Reference<TestFactory> f1 = new TestFactory(aLog), f2 = new TestFactory(aLog),
                                f3 = new TestFactory(aLog);
    rtl::Reference<TestFrameController> xFrame = new TestFrameController;
    rtl::Reference<TestModuleController> xModule = new TestModuleController;
    xFrame->mxModuleController = xModule.get();
    // The manager gets the frame's controller manager, through which it reaches the module
    // controller.
    ResourceFactoryManager aM(xFrame.get());
    // Yields the bare pointer for comparing identities; r1 to r3 keep the factories alive
    // meanwhile.
    const auto factory = [&](const OUString& s) { return aM.FactoryFor(s).get(); };
    const orv::Reference<dfw::XResourceFactory> r1(f1.get()), r2(f2.get()), r3(f3.get());

    aM.RegisterFactory(FH::CenterPaneUrl, r1);
    aM.RegisterFactory(FH::CenterPaneUrl, r2); // the second one stays
    EXPECT_EQ(factory(FH::CenterPaneUrl), r2.get());
    aM.RegisterFactory(u"private:resource/view/*", r1);
    aM.RegisterFactory(u"private:resource/view/*", r3); // both stay, the first wins
    aM.RegisterFactory(u"private:resource/*", r3);
    aM.RegisterFactory(FH::NotesViewUrl, r2); // an exact URL wins over every pattern
    EXPECT_EQ(factory(FH::BrevantViewUrl), r1.get());
    EXPECT_EQ(factory(FH::NotesViewUrl), r2.get());
    EXPECT_EQ(factory(FH::RightPaneUrl), r3.get());
    // The module controller is asked only when no registered factory fits, and so far each lookup
    // has found one.
    EXPECT_TRUE(xModule->maRequests.empty());

    aM.RemoveFactoryByUrl(u"private:resource/view/*"); // the first of the two patterns
    // With f1's entry gone, f3's entry for the same pattern becomes the first that fits.
    EXPECT_EQ(factory(FH::BrevantViewUrl), r3.get());
    aM.RemoveFactoryEverywhere(r3);
    // Removing f3 clears its view pattern and its general one. Nothing fits any more, so the
    // module controller is asked; it has no factory to offer and the result is null.
    EXPECT_EQ(factory(FH::BrevantViewUrl), nullptr);
    EXPECT_EQ(factory(FH::CenterPaneUrl), r2.get());
    // A single request was recorded: the lookup of CenterPane still finds f2 and does not ask.
    EXPECT_EQ(xModule->maRequests, (std::vector<std::string>{str(FH::BrevantViewUrl)}));

    // An empty URL and an absent factory are refused at registration, so a lookup does not meet
    // either.
    EXPECT_THROW(aM.RegisterFactory(OUString(), r1), lang::IllegalArgumentException);
    EXPECT_THROW(aM.RegisterFactory(FH::CenterPaneUrl, {}), lang::IllegalArgumentException);
    EXPECT_THROW(aM.RemoveFactoryByUrl(OUString()), lang::IllegalArgumentException);
}
// A controller of a frame with factories for the panes and views, on a fresh main loop.
class ControllerTest : public ::testing::Test
{
protected:
    // The order matters: the frame must know its module controller and the controller before
    // initialize receives the frame, and factories can be added only once the controller is
    // initialized.
    void SetUp() override
    {
        Application::ImplResetForTest();
        mxFrame = new TestFrameController;
        mxModule = new TestModuleController;
        mxFrame->mxModuleController = mxModule.get();
        // Two references to one object: mxControllerImpl reaches the methods of the class,
        // mxController the interface that most tests use.
        mxControllerImpl = new ConfigurationController;
        mxController = mxControllerImpl.get();
        mxFrame->mxController = mxController;
        // The controller expects exactly one argument. With two it stays uninitialised, as
        // UninitialisedControllerRefusesWork shows.
        orv::Sequence<orv::Any> aArgs(1);
        aArgs.getArray()[0] <<= orv::Reference<dfw::XControllerManager>(mxFrame.get());
        mxControllerImpl->initialize(aArgs);
        mxFactory = new TestFactory(maLog);
        // Panes, views and panels are covered, tool bars are not:
        // FactoriesFromTheModuleControllerAndDeadFactories needs a resource for which no factory
        // is registered.
        mxController_factories()->addResourceFactory(u"private:resource/pane/*", mxFactory.get());
        mxController_factories()->addResourceFactory(u"private:resource/view/*", mxFactory.get());
        mxController_factories()->addResourceFactory(u"private:resource/taskpanel/*",
                                                     mxFactory.get());
    }
    void TearDown() override
    {
        // Tests that dispose the controller themselves clear this reference first, so that it is
        // not disposed a second time here.
        if (mxControllerImpl.is())
            mxControllerImpl->dispose();
        // The frame holds a counted reference to the controller; clearing it lets the controller
        // go before the application is reset.
        mxFrame->mxController.clear();
        Application::ImplResetForTest();
    }
    // The controller object itself offers the registry of factories, so this queries the same
    // object for its other interface.
    orv::Reference<dfw::XResourceFactoryManager> mxController_factories()
    {
        return orv::Reference<dfw::XResourceFactoryManager>(mxController, orv::QUERY);
    }
    void activate(const orv::Reference<dfw::XResourceId>& xId,
                  dfw::ResourceActivationMode e = dfw::ResourceActivationMode_ADD)
    {
        mxController->requestResourceActivation(xId, e);
    }
    // Turns the loop until no request and no update is left.
    void settle() { Application::ProcessPending(); }
    // Returns the entries since the last call and empties the log, so each check sees just its own
    // step. "+" marks a creation, "-" a release and "!" a creation that failed.
    std::string log()
    {
        std::string s;
        for (const auto& e : maLog)
            s += (s.empty() ? "" : " ") + e;
        maLog.clear();
        return s;
    }

    // Declared first and so destroyed last: the factories get this log in their constructor and
    // must not outlive it.
    std::vector<std::string> maLog;
    rtl::Reference<TestFrameController> mxFrame;
    rtl::Reference<TestModuleController> mxModule;
    rtl::Reference<ConfigurationController> mxControllerImpl;
    orv::Reference<dfw::XConfigurationController> mxController;
    rtl::Reference<TestFactory> mxFactory;
};

TEST_F(ControllerTest, ChangesCreateAndReleaseInOrder)
{
    // The five requests are only queued here. They are executed one by one when the loop turns,
    // and a single update then creates everything.
    activate(id(FH::CenterPaneUrl));
    activate(id(FH::BrevantViewUrl, FH::CenterPaneUrl));
    activate(id(FH::RightPaneUrl));
    activate(id(FH::TaskPaneViewUrl, FH::RightPaneUrl));
    activate(id(PANEL_URL, FH::TaskPaneViewUrl, FH::RightPaneUrl));
    EXPECT_TRUE(mxController->hasPendingRequests());
    EXPECT_EQ(log(), ""); // nothing happens before the loop turns
    settle();
    EXPECT_FALSE(mxController->hasPendingRequests());
    // Panes in configuration order, each followed by what hangs below it.
    EXPECT_EQ(log(), "+RightPane +TaskPane +Layouts +CenterPane +BrevantView");
    // Once everything is settled, what exists equals what was requested.
    EXPECT_EQ(names(mxController->getCurrentConfiguration()),
              names(mxController->getRequestedConfiguration()));
    EXPECT_TRUE(mxController->getResource(id(FH::BrevantViewUrl, FH::CenterPaneUrl)).is());

    // Replacing the view: the old one goes before the new one comes.
    activate(id(FH::NotesViewUrl, FH::CenterPaneUrl), dfw::ResourceActivationMode_REPLACE);
    // Replacing takes out the other view at the same anchor. The center pane is in both
    // configurations, so it is neither released nor made again.
    settle();
    EXPECT_EQ(log(), "-BrevantView +NotesView");
    // The same view again in replace mode queues no deactivation.
    activate(id(FH::NotesViewUrl, FH::CenterPaneUrl), dfw::ResourceActivationMode_REPLACE);
    settle();
    EXPECT_EQ(log(), "");

    // Deactivating a pane releases its contents first, innermost first.
    mxController->requestResourceDeactivation(id(FH::RightPaneUrl));
    settle();
    // The exact reverse of the creation of these three. Released earlier, the pane would be gone
    // while its view still hung on it.
    EXPECT_EQ(log(), "-Layouts -TaskPane -RightPane");
    EXPECT_EQ(names(mxController->getCurrentConfiguration()), "CenterPane, NotesView@CenterPane");
}

TEST_F(ControllerTest, OneRequestPerEventAndOneUpdateAtTheEnd)
{
    rtl::Reference<TestListener> xListener = new TestListener;
    // An empty event type subscribes to all types, so the list below is the complete sequence of
    // events.
    mxControllerImpl->addConfigurationChangeListener(xListener.get(), OUString(), {});
    activate(id(FH::CenterPaneUrl));
    activate(id(FH::LeftBrevantPaneUrl));
    activate(id(FH::RightPaneUrl));
    // Each turn of the loop handles one request. The third empties the queue and runs the update
    // at once, so no further turn is needed before the events are checked.
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(mxController->hasPendingRequests());
        Application::Reschedule();
    }
    EXPECT_FALSE(mxController->hasPendingRequests());
    // Requests are reported in the order they were made, activations in configuration order. Panes
    // stand in descending URL order, hence Right, LeftBrevant, Center.
    EXPECT_EQ(
        xListener->maEvents,
        (std::vector<std::string>{
            "ResourceActivationRequested CenterPane", "ResourceActivationRequested LeftBrevantPane",
            "ResourceActivationRequested RightPane", "ConfigurationUpdateStart",
            "ResourceActivation RightPane", "ResourceActivation LeftBrevantPane",
            "ResourceActivation CenterPane", "ConfigurationUpdateEnd"}));
}

TEST_F(ControllerTest, RequestsThatCancelEachOtherCreateNothing)
{
    const auto xView = id(FH::BrevantViewUrl, FH::CenterPaneUrl);
    activate(id(FH::CenterPaneUrl));
    settle();
    EXPECT_EQ(log(), "+CenterPane");

    // Both requests are executed before the update runs. By then the requested configuration
    // equals the current one again, so the view is never made.
    activate(xView);
    mxController->requestResourceDeactivation(xView);
    settle();
    EXPECT_EQ(log(), "");
    EXPECT_EQ(names(mxController->getRequestedConfiguration()), "CenterPane");

    // Off, on, off, on: one view, made once.
    mxController->requestResourceDeactivation(xView);
    // The four requests end with the view requested. The update sees only that final difference,
    // not the steps in between.
    activate(xView);
    mxController->requestResourceDeactivation(xView);
    activate(xView);
    settle();
    EXPECT_EQ(log(), "+BrevantView");

    // Restoring the configuration that is requested queues nothing.
    mxController->restoreConfiguration(mxController->getRequestedConfiguration());
    // Restoring queues a request per difference, and a configuration does not differ from itself.
    EXPECT_FALSE(mxController->hasPendingRequests());
}

TEST_F(ControllerTest, LockDefersUpdatesUntilTheLastUnlock)
{
    // Locks are counted, so the second one has to be undone as well before an update runs.
    mxController->lock();
    mxController->lock();
    activate(id(FH::CenterPaneUrl));
    activate(id(FH::BrevantViewUrl, FH::CenterPaneUrl));
    settle();
    // A lock holds back the update, not the requests: these were executed and changed the
    // requested configuration, while nothing was created.
    EXPECT_FALSE(mxController->hasPendingRequests());
    EXPECT_EQ(log(), "");
    mxController->unlock();
    EXPECT_EQ(log(), "");
    mxController->unlock();
    // The last unlock runs the update directly, without a turn of the loop.
    EXPECT_EQ(log(), "+CenterPane +BrevantView");
    // An unlock too many does not keep the next lock from locking.
    mxController->unlock();
    // The surplus unlock leaves the count at 0. Were it to fall to -1, this lock would bring it
    // back to 0 and the update below would run too early.
    mxController->lock();
    activate(id(FH::RightPaneUrl));
    settle();
    EXPECT_EQ(log(), "");
    {
        // The scoped lock takes the count from 1 to 2 and back to 1. Only an unlock that reaches 0
        // starts the update.
        ScopedConfigurationLock aUnlocker(mxController); // lock and unlock once more
    }
    EXPECT_EQ(log(), "");
    mxController->unlock();
    EXPECT_EQ(log(), "+RightPane");
}

TEST_F(ControllerTest, FailedCreationIsRetriedWithGrowingDelays)
{
    // Four failures cover the first attempt and three retries; the fourth retry succeeds.
    mxFactory->mnFailures = 4;
    activate(id(FH::CenterPaneUrl));
    settle();
    EXPECT_EQ(log(), "!CenterPane");
    // Retries after 100, 100, 1,000 and 1,000 ms of virtual time.
    const sal_uInt32 aDelays[] = {100, 100, 1000, 1000};
    const char* aExpected[] = {"!CenterPane", "!CenterPane", "!CenterPane", "+CenterPane"};
    for (size_t i = 0; i < std::size(aDelays); ++i)
    {
        // Stops one millisecond before the retry is due and then steps onto it, which pins each
        // delay exactly: 99 + 1 or 999 + 1.
        Application::AdvanceTime(aDelays[i] - 1);
        EXPECT_EQ(log(), "") << "retry " << i << " came early";
        Application::AdvanceTime(1);
        EXPECT_EQ(log(), aExpected[i]) << "retry " << i;
    }
    // After the success no retry is left waiting, so 20 more seconds create nothing.
    Application::AdvanceTime(20000);
    EXPECT_EQ(log(), "");
    EXPECT_EQ(names(mxController->getCurrentConfiguration()), "CenterPane");
}

TEST_F(ControllerTest, EmptiedAnchorOnlyPaneGoesWithItsLastView)
{
    // Makes the center pane a resource that exists only to carry others, so it goes when the last
    // view on it goes.
    mxFactory->maAnchorOnly = {"CenterPane"};
    const auto xView = id(FH::BrevantViewUrl, FH::CenterPaneUrl);
    activate(id(FH::CenterPaneUrl));
    activate(xView);
    settle();
    EXPECT_EQ(log(), "+CenterPane +BrevantView");
    mxController->requestResourceDeactivation(xView);
    settle();
    // Only the view was deactivated by the test. The pane follows in the same settling, after its
    // contents as usual.
    EXPECT_EQ(log(), "-BrevantView -CenterPane");
    // The pane's own deactivation was queued by the same run; the retry finds nothing to do.
    Application::AdvanceTime(100);
    EXPECT_EQ(log(), "");
    // The pane has left the requested configuration too; otherwise the next update would make it
    // again.
    EXPECT_EQ(names(mxController->getRequestedConfiguration()), "");
    EXPECT_EQ(names(mxController->getCurrentConfiguration()), "");
}

TEST_F(ControllerTest, FactoriesFromTheModuleControllerAndDeadFactories)
{
    // No factory for tool bars yet: the module controller provides one on demand.
    rtl::Reference<TestFactory> xToolBars = new TestFactory(maLog);
    // This factory writes into the same log, so the order of pane and tool bar can be checked in
    // one string.
    mxModule->mxProvide = xToolBars.get();
    mxModule->mxTarget = mxController_factories();
    activate(id(FH::CenterPaneUrl));
    activate(id(FH::ViewTabBarUrl, FH::CenterPaneUrl));
    settle();
    EXPECT_EQ(log(), "+CenterPane +ViewTabBar");
    // Only the tool bar was asked for, since the pane fits a registered pattern.
    EXPECT_EQ(mxModule->maRequests, (std::vector<std::string>{str(FH::ViewTabBarUrl)}));
    // The cast gives the factory's interface pointer, the same type that the lookup returns, so
    // identities are compared.
    EXPECT_EQ(mxController_factories()->getResourceFactory(FH::ViewTabBarUrl).get(),
              static_cast<dfw::XResourceFactory*>(xToolBars.get()));
    // From here on the module controller records requests without providing a factory, so the one
    // dropped below is not replaced.
    mxModule->mxTarget.clear();

    // A factory that reports itself disposed is dropped, and nothing is created.
    mxFactory->mbDisposed = true;
    activate(id(FH::RightPaneUrl));
    settle();
    EXPECT_EQ(log(), "");
    // The pattern that used to cover panes is gone together with its factory, and the lookup comes
    // back empty.
    EXPECT_FALSE(mxController_factories()->getResourceFactory(FH::RightPaneUrl).is());
}

TEST_F(ControllerTest, FailingOutsideRequestDoesNotStallTheQueue)
{
    // A request from outside the framework whose execution throws, unlike the controller's own
    // requests.
    class Throwing : public cppo::WeakImplHelper<dfw::XConfigurationChangeRequest>
    {
    public:
        void execute(const orv::Reference<dfw::XConfiguration>&) override
        {
            throw orv::RuntimeException(u"broken request", {});
        }
    };
    // Posted first, so the pane's request waits behind it and is reached only if the queue goes on
    // after the exception.
    mxController->postChangeRequest(new Throwing);
    activate(id(FH::CenterPaneUrl));
    settle();
    EXPECT_EQ(log(), "+CenterPane");
    EXPECT_FALSE(mxController->hasPendingRequests());
}

TEST_F(ControllerTest, UpdateAndBadInput)
{
    // update on an empty queue leads to one update run after one event.
    mxController->update();
    // update() works by queueing a request of its own, which is why one is pending although
    // nothing was asked for.
    EXPECT_TRUE(mxController->hasPendingRequests());
    Application::Reschedule();
    EXPECT_FALSE(mxController->hasPendingRequests());
    mxController->update();
    mxController->update(); // the queue is not empty: nothing more
    // One turn handles one request. Had the second update() queued another, hasPendingRequests
    // would still be true after it.
    Application::Reschedule();
    EXPECT_FALSE(mxController->hasPendingRequests());

    // Absent ids are ignored; empty URLs are illegal arguments.
    mxController->requestResourceActivation({}, dfw::ResourceActivationMode_ADD);
    mxController->requestResourceDeactivation({});
    EXPECT_FALSE(mxController->hasPendingRequests());
    // An empty id is refused at the call itself and does not wait in the queue to fail there.
    EXPECT_THROW(activate(new ResourceId(OUString())), lang::IllegalArgumentException);
    EXPECT_THROW(mxControllerImpl->addConfigurationChangeListener({}, OUString(), {}),
                 lang::IllegalArgumentException);
    EXPECT_THROW(mxController_factories()->addResourceFactory(OUString(), mxFactory.get()),
                 lang::IllegalArgumentException);
    // Asking for an absent id gives no resource and no error.
    EXPECT_FALSE(mxController->getResource({}).is());
}

TEST_F(ControllerTest, DisposalReleasesEverythingAndTellsListeners)
{
    // Registered for two named types and for all types, three registrations in total, yet told of
    // the disposal once.
    rtl::Reference<TestListener> xListener = new TestListener;
    mxControllerImpl->addConfigurationChangeListener(xListener.get(), FH::ResourceActivationEvent,
                                                     {});
    mxControllerImpl->addConfigurationChangeListener(xListener.get(),
                                                     FH::ConfigurationUpdateEndEvent, {});
    mxControllerImpl->addConfigurationChangeListener(xListener.get(), OUString(), {});
    activate(id(FH::CenterPaneUrl));
    activate(id(FH::BrevantViewUrl, FH::CenterPaneUrl));
    activate(id(FH::RightPaneUrl));
    settle();
    // Drops the entries of the creation, so the log below holds just what the disposal does.
    log();
    activate(id(FH::LeftBrevantPaneUrl)); // still queued: dropped unexecuted
    mxControllerImpl->dispose();
    // Release goes backwards through the configuration, which lists RightPane, CenterPane,
    // BrevantView. LeftBrevantPane is missing from the log because its request was never executed.
    EXPECT_EQ(log(), "-BrevantView -CenterPane -RightPane");
    EXPECT_EQ(xListener->mnDisposing, 1);
    try
    {
        mxController->getResource(id(FH::CenterPaneUrl));
        FAIL() << "no error";
    }
    catch (const lang::DisposedException& e)
    {
        EXPECT_EQ(str(e.Message), "ConfigurationController object has already been disposed");
    }
    // A disposed controller refuses even unlock, which an uninitialised one quietly accepts.
    EXPECT_THROW(mxController->unlock(), lang::DisposedException);
    // Tells TearDown that the controller has been disposed already.
    mxControllerImpl.clear();
}

TEST(ConfigurationController, UninitialisedControllerRefusesWork)
{
    rtl::Reference<ConfigurationController> x = new ConfigurationController;
    // One argument is expected; with two, initialize returns without an error and the controller
    // remains unusable.
    orv::Sequence<orv::Any> aTwo(2);
    x->initialize(aTwo); // two arguments: nothing happens
    try
    {
        x->hasPendingRequests();
        FAIL() << "no error";
    }
    catch (const orv::RuntimeException& e)
    {
        EXPECT_EQ(str(e.Message), "ConfigurationController not initialized");
    }
    EXPECT_THROW(x->update(), orv::RuntimeException);
    EXPECT_THROW(x->getCurrentConfiguration(), orv::RuntimeException);
    // Unlocking stays silent here, and disposing the uninitialised controller does not throw
    // either.
    x->unlock(); // without a record, unlock does nothing
    x->dispose();
}

TEST(ChangeRequests, NamesAndArguments)
{
    rtl::Reference<GenericConfigurationChangeRequest> x =
        new GenericConfigurationChangeRequest(id(FH::BrevantViewUrl, FH::CenterPaneUrl),
                                              GenericConfigurationChangeRequest::Mode::Activation);
    // The name states the mode and the full chain of URLs, joined by " | ", so a request can be
    // told from its name.
    EXPECT_EQ(str(x->getName()), "GenericConfigurationChangeRequest activate " +
                                     str(FH::BrevantViewUrl) + " | " + str(FH::CenterPaneUrl));
    rtl::Reference<GenericConfigurationChangeRequest> y = new GenericConfigurationChangeRequest(
        id(FH::CenterPaneUrl), GenericConfigurationChangeRequest::Mode::Deactivation);
    EXPECT_EQ(str(y->getName()),
              "GenericConfigurationChangeRequest deactivate " + str(FH::CenterPaneUrl));
    // The id is checked in the constructor, so no request with an empty id can come to exist.
    EXPECT_THROW(
        GenericConfigurationChangeRequest(new ResourceId(OUString()),
                                          GenericConfigurationChangeRequest::Mode::Activation),
        lang::IllegalArgumentException);
    rtl::Reference<UpdateRequest> u = new UpdateRequest;
    EXPECT_EQ(str(u->getName()), "UpdateRequest");
    x->execute({}); // no configuration: nothing
    x->dispose();
    y->dispose();
    u->dispose();
}
// Adds to the controller's fixture a record of callbacks: true means that the awaited event came,
// false that it will not come.
class CallbackTest : public ControllerTest
{
protected:
    void run(const OUString& rsType, EventFilter aFilter)
    {
        // The callback keeps a pointer to the fixture. A caller still waiting may be told when
        // TearDown disposes the controller; maCalls still exists then, as members are destroyed
        // after TearDown.
        CallbackCaller::Run(orv::Reference<dfw::XControllerManager>(mxFrame.get()), rsType,
                            std::move(aFilter), [this](bool b) { maCalls.push_back(b); });
    }
    std::vector<bool> maCalls;
};

TEST_F(CallbackTest, NoPendingRequestsCallsBackAtOnceWithFalse)
{
    // With an empty queue no event is to be expected, so the caller is told at once instead of
    // waiting without end.
    run(FH::ConfigurationUpdateEndEvent, AllEventsFilter);
    EXPECT_EQ(maCalls, std::vector<bool>{false});
}

TEST_F(CallbackTest, FirstMatchingEventCallsBackOnce)
{
    // The requests come before run, as a caller is kept waiting only while requests are pending.
    activate(id(FH::CenterPaneUrl));
    activate(id(FH::BrevantViewUrl, FH::CenterPaneUrl));
    run(FH::ResourceActivationEvent,
        ResourceIdEventFilter(id(FH::BrevantViewUrl, FH::CenterPaneUrl)));
    run(FH::ConfigurationUpdateEndEvent, AllEventsFilter);
    // Activating the pane first does not wake the caller that waits for the view.
    settle();
    // The center pane is activated first and has the type awaited, but the filter on the id lets
    // it pass. Each of the two runs adds one true, for the view and for the end of the update.
    EXPECT_EQ(maCalls, (std::vector<bool>{true, true}));
    activate(id(FH::NotesViewUrl, FH::CenterPaneUrl));
    settle();
    // The second view causes another activation and another end of an update. The count stays at
    // 2, since a caller stops listening after its first match.
    EXPECT_EQ(maCalls.size(), 2u);
}

TEST_F(CallbackTest, ResourceFilterIgnoresOtherResources)
{
    activate(id(FH::CenterPaneUrl));
    // Waits for a pane that nobody requested, so the events of the center pane must not satisfy
    // it.
    run(FH::ResourceActivationEvent, ResourceIdEventFilter(id(FH::RightPaneUrl)));
    settle();
    EXPECT_TRUE(maCalls.empty());
    // The controller going away tells the waiting caller that nothing will come.
    mxControllerImpl->dispose();
    EXPECT_EQ(maCalls, std::vector<bool>{false});
    mxControllerImpl.clear();
}

TEST_F(CallbackTest, FrameWithoutControllerManagerNeverCallsBack)
{
    activate(id(FH::CenterPaneUrl));
    // A resource object is no controller manager, so no controller can be reached through it. The
    // callback is not called at all, not even with false, although a request is pending.
    CallbackCaller::Run(orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(
                            new TestResource(id(FH::CenterPaneUrl), false))),
                        FH::ResourceActivationEvent, AllEventsFilter,
                        [this](bool b) { maCalls.push_back(b); });
    settle();
    EXPECT_TRUE(maCalls.empty());
}
// An id of another implementation, read only through its interface.
class ForeignId : public cppo::WeakImplHelper<dfw::XResourceId>
{
public:
    // Takes the resource URL followed by its anchors, nearest first. Only the two URL getters and
    // hasAnchor answer from it; most other methods return fixed values, so code that relied on
    // them instead of the URLs would give different results.
    explicit ForeignId(std::vector<OUString> aURLs) : maURLs(std::move(aURLs)) {}
    OUString getResourceURL() override { return maURLs.empty() ? OUString() : maURLs[0]; }
    com::tav::quor::util::URL getFullResourceURL() override { return {}; }
    bool hasAnchor() override { return maURLs.size() > 1; }
    orv::Reference<dfw::XResourceId> getAnchor() override { return {}; }
    orv::Sequence<OUString> getAnchorURLs() override
    {
        // The check for an empty list comes first because size() is unsigned: 0 - 1 would wrap
        // around to a huge number.
        orv::Sequence<OUString> a(maURLs.empty() ? 0 : sal_Int32(maURLs.size() - 1));
        // i + 1 steps over the resource URL, so {view, pane} returns just the pane.
        for (sal_Int32 i = 0; i < a.getLength(); ++i)
            a.getArray()[i] = maURLs[i + 1];
        return a;
    }
    OUString getResourceTypePrefix() override { return {}; }
    // Always equal: a ResourceId that passed the comparison on to the other id would fail the test
    // below for ids that differ.
    sal_Int16 compareTo(const orv::Reference<dfw::XResourceId>&) override { return 0; }
    bool isBoundTo(const orv::Reference<dfw::XResourceId>&, dfw::AnchorBindingMode) override
    {
        return false;
    }
    bool isBoundToURL(const OUString&, dfw::AnchorBindingMode) override { return false; }
    orv::Reference<dfw::XResourceId> clone() override { return new ForeignId(maURLs); }

private:
    std::vector<OUString> maURLs;
};

TEST(ResourceId, IdsOfOtherImplementationsCompareAndBindAlike)
{
    // One to three levels, two panes of the same level, and a chain with an empty front, so equal,
    // nested and unrelated pairs all occur.
    const std::vector<std::vector<OUString>> aForms = {
        {FH::CenterPaneUrl},
        {FH::BrevantViewUrl, FH::CenterPaneUrl},
        {PANEL_URL, FH::TaskPaneViewUrl, FH::RightPaneUrl},
        {FH::RightPaneUrl},
        {OUString(), FH::CenterPaneUrl}, // an empty resource URL reads as the empty id
    };
    // All 25 ordered pairs are tried, each form with itself included, as both comparing and
    // binding depend on which id is asked.
    for (const auto& a : aForms)
        for (const auto& b : aForms)
        {
            const orv::Reference<dfw::XResourceId> xA = new ResourceId(a);
            const orv::Reference<dfw::XResourceId> xOwn = new ResourceId(b);
            const orv::Reference<dfw::XResourceId> xForeign = new ForeignId(b);
            // The result for the class's own id serves as the measure; the tests of order and
            // binding above check that one against fixed values.
            EXPECT_EQ(xA->compareTo(xOwn), xA->compareTo(xForeign));
            for (auto e : {dfw::AnchorBindingMode_DIRECT, dfw::AnchorBindingMode_INDIRECT})
                EXPECT_EQ(xA->isBoundTo(xOwn, e), xA->isBoundTo(xForeign, e));
        }
}
} // namespace frameworktest
} // namespace
