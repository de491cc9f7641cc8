// The controller base on the headless toolkit's loop: the feature table, user-defined
// commands, dispatch with its state gate, status broadcasts with the state cache, and the
// coalesced invalidation queue drained by posted user events.
#include <controller/genericcontroller.hxx>
#include <misc/helpurl.hxx>

#include <com/tav/quor/awt/KeyEvent.hxx>
#include <com/tav/quor/awt/KeyModifier.hxx>
#include <com/tav/quor/awt/MouseButton.hxx>
#include <com/tav/quor/awt/MouseEvent.hxx>
#include <com/tav/quor/awt/XKeyHandler.hxx>
#include <com/tav/quor/awt/XMouseClickHandler.hxx>
#include <com/tav/quor/awt/XUserInputInterception.hxx>
#include <com/tav/quor/frame/FeatureStateEvent.hxx>
#include <com/tav/quor/frame/XDispatchProvider.hxx>
#include <com/tav/quor/frame/XFrame.hxx>
#include <com/tav/quor/frame/status/Visibility.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <rtl/ref.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <set>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace util = com::tav::quor::util;
using dared::FeatureState;
using rtl::OUString;

// The temporary that toUtf8 returns lives until the end of the return statement, long enough for
// its characters to be copied into the std::string.
std::string utf8(const OUString& s)
{
    return s.toUtf8().getStr();
}

// Fills Complete alone and leaves the other parts empty, so a controller without a transformer has
// to find the command by its complete URL.
util::URL url(const char16_t* p)
{
    util::URL a;
    a.Complete = p;
    return a;
}

constexpr sal_uInt16 ID_SORT = 10712;

// A controller that a test steers and observes through public fields: the states it reports come
// from m_aStates, and what it is told to execute ends up in m_aExecuted instead of having an
// effect.
class TestController : public dared::OGenericOrvController
{
public:
    explicit TestController(const orv::Reference<util::XURLTransformer>& xTransformer =
                                orv::Reference<util::XURLTransformer>())
        : dared::OGenericOrvController(xTransformer)
    {
    }
    bool suspend(bool) override { return true; }

    // Looked up afresh on each GetState call, so a change made here counts from the next query on.
    // The elements of a std::map stay where they are when others are added, which lets the tests
    // keep a reference to one state and alter it step by step.
    std::map<sal_uInt16, FeatureState> m_aStates;
    std::vector<sal_uInt16> m_aExecuted;
    bool m_bReadOnly = false;

protected:
    // The base describes its own features first, among them the Copy, Cut and Paste the tests look
    // for. The last argument is the command group: 7 for Sortup and 5 for Save, both of which the
    // group test expects to see.
    void describeSupportedFeatures() override
    {
        OGenericOrvController::describeSupportedFeatures();
        implDescribeSupportedFeature(".orv:Sortup", ID_SORT, 7);
        implDescribeSupportedFeature(".orv:Save", ID_SAVE, 5);
    }
    FeatureState GetState(sal_uInt16 nId) const override
    {
        // find instead of operator[], which would insert an entry and cannot be used in a const
        // method. An id without an entry gets the base's answer, as .orv:Copy does in the dispatch
        // test.
        auto it = m_aStates.find(nId);
        return it != m_aStates.end() ? it->second : OGenericOrvController::GetState(nId);
    }
    void Execute(sal_uInt16 nId,
                 const orv::Sequence<com::tav::quor::beans::PropertyValue>&) override
    {
        // Only the id is kept; the arguments are ignored and the base is not called, so each entry
        // stands for one execution.
        m_aExecuted.push_back(nId);
    }
    bool isDataSourceReadOnly() const override { return m_bReadOnly; }
};

// Each status call as "URL enabled state" with the state as text.
class Listener : public cppo::WeakImplHelper<frame::XStatusListener>
{
public:
    // An extraction succeeds only if the Any holds a fitting type, so the chain finds out which
    // kind of state was sent. A string is logged in quotes, a bool as true or false, a Visibility
    // as shown or hidden; sal_Int32(3) fits none of them and becomes "value", and an empty Any
    // stays "void".
    void statusChanged(const frame::FeatureStateEvent& e) override
    {
        std::string state = "void";
        OUString s;
        bool b;
        frame::status::Visibility v;
        if (e.State >>= s)
            state = "'" + utf8(s) + "'";
        else if (e.State >>= b)
            state = b ? "true" : "false";
        else if (e.State >>= v)
            state = v.bVisible ? "shown" : "hidden";
        else if (e.State.hasValue())
            state = "value";
        m_aCalls.push_back(utf8(e.FeatureURL.Complete) + (e.IsEnabled ? " on " : " off ") + state);
    }
    void disposing(const lang::EventObject&) override {}
    // Hands out the calls logged so far and empties the log, so each expectation sees only what
    // came since the last take.
    std::vector<std::string> take()
    {
        std::vector<std::string> v;
        v.swap(m_aCalls);
        return v;
    }

private:
    std::vector<std::string> m_aCalls;
};

class GenericControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        m_xController = new TestController;
        // Construct is a step of its own after the constructor: a virtual call made while the base
        // is being constructed would not reach the overrides of TestController.
        m_xController->Construct();
    }
    void TearDown() override
    {
        // The test with the late delivery has disposed the controller already, so dispose has to
        // stand a second call.
        m_xController->dispose();
        Application::ImplResetForTest();
    }
    rtl::Reference<TestController> m_xController;
};

using Calls = std::vector<std::string>;

TEST_F(GenericControllerTest, FeatureTableAndCommandGroups)
{
    const orv::Sequence<sal_Int16> aGroups = m_xController->getSupportedCommandGroups();
    // A set, because the order of the groups does not matter here; a group listed twice would not
    // show either.
    std::set<sal_Int16> groups(aGroups.begin(), aGroups.end());
    EXPECT_EQ(groups, (std::set<sal_Int16>{3, 4, 5, 7}));
    auto info = m_xController->getConfigurableDispatchInformation(4);
    std::vector<std::string> names;
    for (const auto& i : info)
        names.push_back(utf8(i.Command));
    // Compared as a vector, so the order counts: the commands of a group come sorted by name.
    EXPECT_EQ(names, (std::vector<std::string>{".orv:Copy", ".orv:Cut", ".orv:Paste"}));
    // The controller serves its own commands and the delete prompt; the rest goes on.
    EXPECT_TRUE(m_xController->queryDispatch(url(u".orv:Copy"), u"", 0).is());
    EXPECT_TRUE(m_xController->queryDispatch(url(u".orv:FormSlots/ConfirmDeletion"), u"", 0).is());
    EXPECT_FALSE(m_xController->queryDispatch(url(u".orv:Unknown"), u"", 0).is());

    // Several at once: one answer a descriptor, in order.
    com::tav::quor::orv::Sequence<frame::DispatchDescriptor> aDescriptors(3);
    aDescriptors[0].FeatureURL = url(u".orv:Unknown");
    aDescriptors[1].FeatureURL = url(u".orv:Copy");
    aDescriptors[2].FeatureURL = url(u".orv:FormSlots/ConfirmDeletion");
    const auto aDispatchers = m_xController->queryDispatches(aDescriptors);
    ASSERT_EQ(aDispatchers.getLength(), 3);
    EXPECT_FALSE(aDispatchers[0].is());
    // The answer in the sequence must be the very object the single query gives for the same URL.
    EXPECT_EQ(aDispatchers[1], m_xController->queryDispatch(url(u".orv:Copy"), u"", 0));
    EXPECT_TRUE(aDispatchers[2].is());
}

TEST_F(GenericControllerTest, UserDefinedCommandsTakeTheirRangeUntilItIsFull)
{
    EXPECT_EQ(m_xController->registerCommandURL(u""), 0);
    // A command the controller describes already keeps its own id and takes none from the
    // user-defined range; an empty URL gets 0, which stands for no id.
    EXPECT_EQ(m_xController->registerCommandURL(u".orv:Copy"), 5711);
    const sal_uInt16 first = m_xController->registerCommandURL(u"macro:///a");
    EXPECT_EQ(first, 64535);
    // Registering a URL again returns the id it has. Were a new one used up, the ids in the loop
    // below would be off by one.
    EXPECT_EQ(m_xController->registerCommandURL(u"macro:///a"), 64535);
    // A user-defined command is served by the frame's chain, not by the controller.
    EXPECT_FALSE(m_xController->queryDispatch(url(u"macro:///a"), u"", 0).is());
    // i runs from 1 to 999 and takes the ids 64536 to 65534. Together with 64535 that makes 1000
    // commands; the range is then full, and one more registration yields 0 rather than 65535.
    for (int i = 1; i < 1000; ++i)
        EXPECT_EQ(m_xController->registerCommandURL(OUString(u"macro:///b") + OUString::number(i)),
                  64535 + i);
    EXPECT_EQ(m_xController->registerCommandURL(u"macro:///full"), 0);
}

TEST_F(GenericControllerTest, DispatchRunsOnlyEnabledCommands)
{
    // The entry is created by this access. With the feature disabled, dispatch has to drop the
    // call, and the unknown URL in the next one is ignored without an error.
    m_xController->m_aStates[ID_SORT].bEnabled = false;
    m_xController->dispatch(url(u".orv:Sortup"), {});
    m_xController->dispatch(url(u".orv:Nothing"), {});
    EXPECT_TRUE(m_xController->m_aExecuted.empty());
    // executeUnChecked skips the state gate, so the command runs although it is still disabled.
    // This is the first of the two ID_SORT entries expected below; the dispatch after enabling
    // gives the second.
    m_xController->executeUnChecked(url(u".orv:Sortup"), {});
    m_xController->m_aStates[ID_SORT].bEnabled = true;
    m_xController->dispatch(url(u".orv:Sortup"), {});
    EXPECT_EQ(m_xController->m_aExecuted, (std::vector<sal_uInt16>{ID_SORT, ID_SORT}));
    EXPECT_FALSE(m_xController->isCommandEnabled(u".orv:Nothing"));
    // Described, but given no state by the controller: it has no behaviour.
    EXPECT_FALSE(m_xController->isCommandEnabled(u".orv:Copy"));
}

TEST_F(GenericControllerTest, StatusBroadcastsFollowTheCacheAndAreCoalesced)
{
    rtl::Reference<Listener> xListener = new Listener;
    // A reference into m_aStates: each change to rState is what the controller reports at its next
    // state query, but listeners hear of it only after an invalidation.
    FeatureState& rState = m_xController->m_aStates[ID_SORT];
    rState.bEnabled = true;
    rState.sTitle = OUString(u"Ascending");
    rState.bChecked = true;
    m_xController->addStatusListener(xListener.get(), url(u".orv:Sortup"));
    // Added: told at once, each state value in a call of its own.
    EXPECT_EQ(xListener->take(), (Calls{".orv:Sortup on 'Ascending'", ".orv:Sortup on true"}));

    // The same state again is not broadcast, even with a different value.
    rState.aValue <<= sal_Int32(3);
    // The comparison with the cached state leaves aValue out, so the 3 set above goes unsent for
    // now. It travels with the next real change and shows up as the third call, "value", once
    // bChecked has flipped.
    m_xController->InvalidateFeature(ID_SORT);
    // Invalidation only queues a request and posts an event. Without this turn of the loop the
    // empty list would prove nothing.
    Application::ProcessPending();
    EXPECT_TRUE(xListener->take().empty());

    // Many invalidations, one posted event, one broadcast.
    rState.bChecked = false;
    for (int i = 0; i < 5; ++i)
        m_xController->InvalidateFeature(ID_SORT);
    EXPECT_TRUE(xListener->take().empty()) << "nothing happens before the loop turns";
    Application::ProcessPending();
    EXPECT_EQ(xListener->take(), (Calls{".orv:Sortup on 'Ascending'", ".orv:Sortup on false",
                                        ".orv:Sortup on value"}));

    // Forced: broadcast although nothing changed.
    m_xController->InvalidateAll();
    Application::ProcessPending();
    // One call each for the title, the check state and the value.
    EXPECT_EQ(xListener->take().size(), 3u);

    // Removed with an empty URL: no more calls, queued requests for it dropped.
    m_xController->InvalidateFeature(ID_SORT, xListener.get(), true);
    // A forced request for this listener is still in the queue at this point, so removing the
    // listener has to take the request out as well.
    m_xController->removeStatusListener(xListener.get(), url(u""));
    // The state now really differs from the cached one, so the silence that follows cannot be
    // explained by the cache.
    rState.bEnabled = false;
    m_xController->InvalidateFeature(ID_SORT);
    Application::ProcessPending();
    EXPECT_TRUE(xListener->take().empty());
}

TEST_F(GenericControllerTest, VisibilityIsToldAfterTitleAndCheckAndChangesTheState)
{
    rtl::Reference<Listener> xListener = new Listener;
    // bEnabled is left as it is, so the calls in this test say "off"; title, check state and
    // visibility are told for a disabled feature too.
    FeatureState& rState = m_xController->m_aStates[ID_SORT];
    rState.sTitle = OUString(u"Ascending");
    rState.bChecked = true;
    // An optional flag with three cases: true is sent as a Visibility with bVisible false, false
    // as one with bVisible true, and unset sends no Visibility.
    rState.bInvisible = true;
    m_xController->addStatusListener(xListener.get(), url(u".orv:Sortup"));
    EXPECT_EQ(xListener->take(), (Calls{".orv:Sortup off 'Ascending'", ".orv:Sortup off true",
                                        ".orv:Sortup off hidden"}));

    // Only the visibility changes: that alone is a new state.
    rState.bInvisible = false;
    m_xController->InvalidateFeature(ID_SORT);
    Application::ProcessPending();
    EXPECT_EQ(xListener->take(), (Calls{".orv:Sortup off 'Ascending'", ".orv:Sortup off true",
                                        ".orv:Sortup off shown"}));

    // Unset again: no visibility call at all.
    rState.bInvisible.reset();
    // Unset is not the same as false for the cache: going from one to the other counts as a
    // change, so title and check state are sent again.
    m_xController->InvalidateFeature(ID_SORT);
    Application::ProcessPending();
    EXPECT_EQ(xListener->take(), (Calls{".orv:Sortup off 'Ascending'", ".orv:Sortup off true"}));
}

TEST_F(GenericControllerTest, ModifiedInvalidatesSaveAndFollowsOnlyAWritableSource)
{
    rtl::Reference<Listener> xListener = new Listener;
    // Enabled when the listener is added, so that "on" is the cached state. Switching it off
    // afterwards gives the invalidation made by modified(true) a difference to broadcast;
    // otherwise the cache would swallow it.
    m_xController->m_aStates[dared::OGenericOrvController::ID_SAVE].bEnabled = true;
    m_xController->addStatusListener(xListener.get(), url(u".orv:Save"));
    xListener->take();
    m_xController->m_aStates[dared::OGenericOrvController::ID_SAVE].bEnabled = false;
    m_xController->modified(true);
    // The flag changes at once, while the listener hears of Save only when the loop has turned.
    EXPECT_TRUE(m_xController->isModified());
    Application::ProcessPending();
    // Without title, check state, value or visibility there is still one call, with an empty
    // state, to carry the enabled flag.
    EXPECT_EQ(xListener->take(), (Calls{".orv:Save off void"}));

    m_xController->m_bReadOnly = true;
    // While the source is read-only, modified leaves the flag alone, so the true set earlier
    // survives this call.
    m_xController->modified(false);
    EXPECT_TRUE(m_xController->isModified());
}

TEST_F(GenericControllerTest, DisposedControllerIgnoresALateDelivery)
{
    rtl::Reference<Listener> xListener = new Listener;
    m_xController->addStatusListener(xListener.get(), url(u".orv:Copy"));
    // Drops the call that adding the listener caused, so anything logged later could only be the
    // late delivery.
    xListener->take();
    m_xController->InvalidateAll();
    // The event posted by InvalidateAll is still waiting here; when the loop delivers it, the
    // controller is already disposed and must not call the listener.
    m_xController->dispose();
    Application::ProcessPending();
    EXPECT_TRUE(xListener->take().empty());
}

// Takes every URL as it is.
class PlainTransformer : public cppo::WeakImplHelper<util::XURLTransformer>
{
public:
    // Copies Complete to Main and reports success, so code reading either part sees the same text.
    bool parseStrict(util::URL& rURL) override
    {
        rURL.Main = rURL.Complete;
        return true;
    }
    bool parseSmart(util::URL& rURL, const OUString&) override { return parseStrict(rURL); }
    bool assemble(util::URL&) override { return true; }
    OUString getPresentation(const util::URL& rURL, bool) override { return rURL.Complete; }
};

// A frame whose dispatch provider records what is dispatched through it; for the URL it is
// told to, it answers the controller itself, as a frame does for the controller's own commands.
class DispatchingFrame
    : public cppo::WeakImplHelper<frame::XFrame, frame::XDispatchProvider, frame::XDispatch>
{
public:
    orv::Reference<frame::XController> getController() override { return {}; }
    bool isActive() override { return false; }
    void addFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    void removeFrameActionListener(const orv::Reference<frame::XFrameActionListener>&) override {}
    orv::Reference<frame::XDispatch> queryDispatch(const util::URL& rURL, const OUString& rTarget,
                                                   sal_Int32 nSearchFlags) override
    {
        // Logged before the answer is chosen, so a URL that is sent back to the controller appears
        // in m_aAsked but leaves no trace in m_aDispatched.
        m_aAsked.push_back(utf8(rURL.Complete) + " " + utf8(rTarget));
        m_aFlags.push_back(nSearchFlags);
        if (rURL.Complete == m_aBackToController)
            return m_xController;
        return this;
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>&) override
    {
        return {};
    }
    void dispatch(const util::URL& rURL,
                  const orv::Sequence<com::tav::quor::beans::PropertyValue>&) override
    {
        m_aDispatched.push_back(utf8(rURL.Complete));
    }
    void addStatusListener(const orv::Reference<frame::XStatusListener>&, const util::URL&) override
    {
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                              const util::URL&) override
    {
    }

    std::vector<std::string> m_aAsked, m_aDispatched;
    std::vector<sal_Int32> m_aFlags;
    OUString m_aBackToController;
    orv::Reference<frame::XDispatch> m_xController;
};

// Hands the commands it does not serve (the user-defined ones) to the base.
class ForwardingController : public TestController
{
public:
    using TestController::TestController;

protected:
    void Execute(sal_uInt16 nId,
                 const orv::Sequence<com::tav::quor::beans::PropertyValue>& rArgs) override
    {
        // TestController::Execute would merely record the id, and nothing would be forwarded. Ids
        // given out by registerCommandURL therefore go to the base, which asks the frame.
        if (isUserDefinedFeature(nId))
            OGenericOrvController::Execute(nId, rArgs);
        else
            TestController::Execute(nId, rArgs);
    }
};

// The base forwards a command to the dispatcher its frame gives for it, never back to itself;
// without a frame the command does nothing.
TEST(GenericControllerForwarding, CommandsGoToTheFramesDispatcherNeverBackToTheController)
{
    // Tests without the fixture reset the application themselves.
    Application::ImplResetForTest();
    rtl::Reference<ForwardingController> xController =
        new ForwardingController(new PlainTransformer);
    xController->Construct();
    const sal_uInt16 nMacro = xController->registerCommandURL(u"macro:///run");
    const sal_uInt16 nLoop = xController->registerCommandURL(u"macro:///loop");
    // No frame is attached yet: the call must pass without effect, and the command shows as
    // disabled.
    xController->executeUnChecked(nMacro, {});
    EXPECT_FALSE(xController->isCommandEnabled(nMacro));

    rtl::Reference<DispatchingFrame> xFrame = new DispatchingFrame;
    // For this one URL the frame names the controller itself as the dispatcher; for any other URL
    // it names itself.
    xFrame->m_aBackToController = u"macro:///loop";
    xFrame->m_xController = xController.get();
    xController->attachFrame(xFrame.get());
    xController->executeUnChecked(nMacro, {});
    // The frame is asked, but its answer is the controller. Forwarding has to stop there, since
    // dispatching to itself would bring the same command back to Execute again and again.
    xController->executeUnChecked(nLoop, {});
    // Compared before the state queries below, which could ask the frame again and lengthen the
    // list.
    EXPECT_EQ(xFrame->m_aAsked,
              (std::vector<std::string>{"macro:///run _self", "macro:///loop _self"}));
    EXPECT_EQ(xFrame->m_aDispatched, (std::vector<std::string>{"macro:///run"}));
    // Both ids are user-defined, so neither may end up in the record that TestController keeps.
    EXPECT_TRUE(xController->m_aExecuted.empty());
    // Such a command shows enabled only where the frame has another dispatcher for it.
    EXPECT_TRUE(xController->isCommandEnabled(nMacro));
    EXPECT_FALSE(xController->isCommandEnabled(nLoop));
    // Controller and frame refer to each other; both links are cut before the controller is
    // disposed, so neither keeps the other alive.
    xFrame->m_xController.clear();
    xController->attachFrame({});
    xController->dispose();
}

// The using declaration makes the base's openHelpAgent callable from a test, in both forms: with a
// help id and with a complete address.
class HelpController : public TestController
{
public:
    using OGenericOrvController::openHelpAgent;
    using TestController::TestController;
};

// Help goes to the frame's help agent, the frame itself or a parent of it, with the office's
// language and help system; an address naming a language keeps its own.
TEST(GenericControllerHelp, HelpAddressesGoToTheFramesHelpAgent)
{
    Application::ImplResetForTest();
    rtl::Reference<HelpController> xController = new HelpController(new PlainTransformer);
    xController->Construct();
    xController->openHelpAgent(sal_uInt32(38947)); // no frame: nothing to ask

    rtl::Reference<DispatchingFrame> xFrame = new DispatchingFrame;
    xController->attachFrame(xFrame.get());
    // A bare id is turned into an address in the module sdatabase, the first one expected below.
    xController->openHelpAgent(sal_uInt32(38947));
    xController->openHelpAgent(OUString(u"vnd.tav.quor.help://shared/main.xhp?UseDB=no"));
    xController->openHelpAgent(OUString(u"vnd.tav.quor.help://shared/main.xhp?Language=de"));
    // The first address has no parameters of its own, so they start with a question mark. The
    // second has UseDB already and gets the others after an ampersand. The third names a language
    // and stays exactly as it was, without a System added.
    const std::vector<std::string> aAddresses{
        "vnd.tav.quor.help://sdatabase/38947?Language=en&System=UNIX",
        "vnd.tav.quor.help://shared/main.xhp?UseDB=no&Language=en&System=UNIX",
        "vnd.tav.quor.help://shared/main.xhp?Language=de"};
    std::vector<std::string> aAsked;
    for (const std::string& r : aAddresses)
        aAsked.push_back(r + " _helpagent");
    EXPECT_EQ(xFrame->m_aAsked, aAsked);
    EXPECT_EQ(xFrame->m_aFlags, (std::vector<sal_Int32>{3, 3, 3}));
    // What is dispatched to the help agent is the same address the frame was asked about, one
    // dispatch for each question.
    EXPECT_EQ(xFrame->m_aDispatched, aAddresses);
    xController->attachFrame({});
    xController->dispose();
}

// Each help page's address names its module and id, a slash and the id even for 0, before
// the language and system.
TEST(GenericControllerHelp, HelpURLsNameModuleIdLanguageAndSystem)
{
    // 4294967295 is the largest sal_uInt32; a conversion to a signed 32-bit type on the way would
    // show as a minus sign in the address.
    const struct
    {
        const char16_t* pModule;
        sal_uInt32 nId;
        const char* pURL;
    } aCases[] = {
        {u"sdatabase", 0, "vnd.tav.quor.help://sdatabase/0?Language=en&System=UNIX"},
        {u"sdatabase", 4294967295u,
         "vnd.tav.quor.help://sdatabase/4294967295?Language=en&System=UNIX"},
        {u"shared", 38947, "vnd.tav.quor.help://shared/38947?Language=en&System=UNIX"},
    };
    for (const auto& rCase : aCases)
        EXPECT_EQ(utf8(dared::CreateHelpURL(rCase.pModule, rCase.nId)), rCase.pURL);
    OUString aURL(u"x:y");
    // With false the parameters are joined by an ampersand although "x:y" contains no question
    // mark: the function does not look at the address, so the caller has to say whether these are
    // the first parameters.
    dared::AppendHelpLanguageAndSystem(aURL, false);
    EXPECT_EQ(utf8(aURL), "x:y&Language=en&System=UNIX");
    // Filled beforehand to show that a failed lookup leaves the output argument untouched.
    OUString aAnchor(u"kept");
    EXPECT_FALSE(dared::GetHelpAnchor(u"vnd.tav.quor.help://sdatabase/1", aAnchor));
    EXPECT_FALSE(dared::GetHelpAnchor(u"file:///", aAnchor)) << "a folder names no anchor";
    EXPECT_EQ(utf8(aAnchor), "kept");
}

// Records what it is shown and consumes what its rule says.
class InputHandler : public cppo::WeakImplHelper<com::tav::quor::awt::XKeyHandler,
                                                 com::tav::quor::awt::XMouseClickHandler>
{
public:
    InputHandler(std::string aName, std::vector<std::string>& rLog, sal_Int16 nConsumedKey)
        : m_aName(std::move(aName)), m_rLog(rLog), m_nConsumedKey(nConsumedKey)
    {
    }
    bool keyPressed(const com::tav::quor::awt::KeyEvent& e) override
    {
        m_rLog.push_back(m_aName + " key " + std::to_string(e.KeyCode) + " char " +
                         std::to_string(int(e.KeyChar)) + " mods " + std::to_string(e.Modifiers));
        // Only a key press can be consumed, and only for the one key code given; releases and
        // clicks are logged and passed on.
        return e.KeyCode == m_nConsumedKey;
    }
    bool keyReleased(const com::tav::quor::awt::KeyEvent& e) override
    {
        m_rLog.push_back(m_aName + " up " + std::to_string(e.KeyCode));
        return false;
    }
    bool mousePressed(const com::tav::quor::awt::MouseEvent& e) override
    {
        m_rLog.push_back(m_aName + " click " + std::to_string(e.X) + "," + std::to_string(e.Y) +
                         " buttons " + std::to_string(e.Buttons) + " clicks " +
                         std::to_string(e.ClickCount) + (e.PopupTrigger ? " popup" : ""));
        return false;
    }
    bool mouseReleased(const com::tav::quor::awt::MouseEvent&) override { return false; }
    void disposing(const com::tav::quor::lang::EventObject&) override
    {
        m_rLog.push_back(m_aName + " gone");
    }

private:
    std::string m_aName;
    // A reference to the test's own log. Several handlers write to the same one, which makes their
    // order visible, and it has to outlive the last call, including disposing.
    std::vector<std::string>& m_rLog;
    sal_Int16 m_nConsumedKey;
};

// The handlers registered through the component interface see the view's keys and clicks,
// the last added first; one that consumes a key keeps it from the others and the view.
TEST(GenericControllerInput, HandlersSeeKeysAndClicksLastAddedFirst)
{
    namespace awt = com::tav::quor::awt;
    Application::ImplResetForTest();
    rtl::Reference<TestController> xController = new TestController;
    xController->Construct();
    // The cast picks one of the interfaces the controller implements as the starting point. The
    // query then asks the object at run time, and the reference stays empty if the interface is
    // not supported.
    const orv::Reference<awt::XUserInputInterception> xInterception(
        static_cast<frame::XDispatch*>(xController.get()), orv::QUERY);
    ASSERT_TRUE(xInterception.is());
    std::vector<std::string> aLog;
    rtl::Reference<InputHandler> xFirst = new InputHandler("first", aLog, KEY_A);
    rtl::Reference<InputHandler> xSecond = new InputHandler("second", aLog, KEY_B);
    xInterception->addKeyHandler(xFirst.get());
    xInterception->addKeyHandler(xSecond.get());
    // Only the first handler is registered for clicks, so a click gives a single log entry. It now
    // stands in two lists, which matters when the controller is disposed.
    xInterception->addMouseClickHandler(xFirst.get());

    // The events in the table are built from pointers to these three objects, so they are locals
    // that last for the whole test.
    const KeyEvent aA(u'a', KeyCode(KEY_A, KEY_SHIFT | KEY_MOD1));
    const KeyEvent aB(u'b', KeyCode(KEY_B));
    const MouseEvent aClick(Point(7, 9), 2, 0, MOUSE_RIGHT);
    struct Case
    {
        const char* what;
        NotifyEvent aEvent;
        bool bConsumed;
        std::vector<std::string> aSeen;
    };
    const std::string sA = std::to_string(KEY_A), sB = std::to_string(KEY_B);
    // Expected in the component interface's own constants, while the event above carries the
    // toolkit's, so the test covers the translation of the modifiers; the mouse button is checked
    // the same way.
    const std::string sMods = std::to_string(awt::KeyModifier::SHIFT | awt::KeyModifier::MOD1);
    // The second handler was added last and is asked first. It lets KEY_A pass, so the first sees
    // it too and consumes it; KEY_B it consumes itself, so the first is never asked. The last case
    // reuses the click's data, and only the event type keeps it from the click handler.
    const Case aCases[] = {
        {"a key both see, the first consumes",
         NotifyEvent(EVENT_KEYINPUT, nullptr, &aA),
         true,
         {"second key " + sA + " char 97 mods " + sMods,
          "first key " + sA + " char 97 mods " + sMods}},
        {"a key the second consumes",
         NotifyEvent(EVENT_KEYINPUT, nullptr, &aB),
         true,
         {"second key " + sB + " char 98 mods 0"}},
        {"a release nobody consumes",
         NotifyEvent(EVENT_KEYUP, nullptr, &aB),
         false,
         {"second up " + sB, "first up " + sB}},
        {"a right double click",
         NotifyEvent(EVENT_MOUSEBUTTONDOWN, nullptr, &aClick),
         false,
         {"first click 7,9 buttons " + std::to_string(awt::MouseButton::RIGHT) +
          " clicks 2 popup"}},
        {"a move is no click", NotifyEvent(EVENT_MOUSEMOVE, nullptr, &aClick), false, {}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.what);
        aLog.clear();
        EXPECT_EQ(xController->interceptUserInput(c.aEvent), c.bConsumed);
        EXPECT_EQ(aLog, c.aSeen);
    }

    // Removed, a handler sees nothing more; the rest hear that the controller goes.
    xInterception->removeKeyHandler(xSecond.get());
    aLog.clear();
    // With the second handler gone, KEY_B reaches the first, which consumes only KEY_A, so the
    // result is now false.
    EXPECT_FALSE(xController->interceptUserInput(NotifyEvent(EVENT_KEYINPUT, nullptr, &aB)));
    EXPECT_EQ(aLog, std::vector<std::string>{"first key " + sB + " char 98 mods 0"});
    aLog.clear();
    xController->dispose();
    // Told twice because the first handler is registered twice, once for keys and once for clicks.
    // The second was removed before and hears nothing.
    EXPECT_EQ(aLog, (std::vector<std::string>{"first gone", "first gone"}));
}

// Target of the asynchronous link: keeps the argument of each call that arrives, in order, so the
// tests see which calls ran as well as how many.
struct Counter
{
    std::vector<long> aArguments;
    DECL_LINK(Hit, void*);
};

IMPL_LINK(Counter, Hit, void*, pArgument)
{
    // The pointer is only a number in disguise; it is converted back and never dereferenced.
    aArguments.push_back(reinterpret_cast<long>(pArgument));
    return 1;
}

TEST(AsyncronousLink, LatestCallWinsAndRevokedCallsNeverRun)
{
    Application::ImplResetForTest();
    Counter aCounter;
    {
        // The link lives in this inner block, so its destructor runs while the last call posted is
        // still pending.
        dared::OAsyncronousLink aLink(LINK(&aCounter, Counter, Hit));
        aLink.PostCall(reinterpret_cast<void*>(1));
        aLink.PostCall(reinterpret_cast<void*>(2));
        EXPECT_TRUE(aLink.IsRunning());
        Application::ProcessPending();
        // The second call replaced the first before the loop turned, so one call arrives, with 2.
        EXPECT_EQ(aCounter.aArguments, (std::vector<long>{2}));
        EXPECT_FALSE(aLink.IsRunning());

        aLink.PostCall(reinterpret_cast<void*>(3));
        // The loop turns after this and would deliver 3 if it were still pending; the list stays
        // at 2.
        aLink.RevokePendingCall();
        Application::ProcessPending();
        EXPECT_EQ(aCounter.aArguments, (std::vector<long>{2}));

        // Destroyed with a call pending: the call never arrives.
        aLink.PostCall(reinterpret_cast<void*>(4));
    }
    // The link is gone by now. Were its event still queued, this turn would run it on a destroyed
    // object or add 4 to the list.
    Application::ProcessPending();
    EXPECT_EQ(aCounter.aArguments, (std::vector<long>{2}));
    Application::ImplResetForTest();
}

} // namespace
