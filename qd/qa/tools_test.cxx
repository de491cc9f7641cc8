// The module's small user-interface helpers: stepped tasks on the virtual clock, the property
// set base, the slot state listener, the process-wide resource container and the order of the
// all-master-pages list.
#include "freshmodule.hxx"

#include <module/iconcache.hxx>
#include <modulebase/qdglobalresourcecontainer.hxx>
#include <module/qdmod.hxx>
#include <toolpanel/allmasterpagesselector.hxx>
#include <toolpanel/masterpagecontainerproviders.hxx>
#include <toolpanel/masterpagedescriptor.hxx>
#include <tools/propertyset.hxx>
#include <tools/slotstatelistener.hxx>
#include <tools/timerbasedtaskexecution.hxx>

#include <com/tav/quor/beans/PropertyChangeEvent.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/frame/XDispatch.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <cppo/compbase.hxx>
#include <cppo/implbase.hxx>
#include <guikit/alpha.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/svapp.hxx>
#include <office/resource.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace
{
// The UTF-8 temporary lives until the end of the return statement, so its bytes are copied into
// the result before it goes. The copy runs through a C string and therefore stops at the first
// zero byte.
std::string str(const OUString& s)
{
    return s.toUtf8().getStr();
}

// ---- stepped tasks ----

sal_uInt32 g_nClock = 0;

// Each step moves the fake time of day by its cost.
class CountingTask : public qd::tools::AsynchronousTask
{
public:
    // A cost of 0 leaves the clock alone, for a test that sets the time itself.
    CountingTask(int nSteps, sal_uInt32 nCostPerStep) : mnLeft(nSteps), mnCost(nCostPerStep) {}
    // Counts the step and then lets it "take" mnCost milliseconds by moving the shared clock, so
    // that whoever reads the clock before and after the call sees that much time gone.
    void RunNextStep() override
    {
        // Nothing stops the count at zero here: the caller has to ask HasNextStep first. A step
        // run on an empty task would still show up in mnRun.
        --mnLeft;
        ++mnRun;
        g_nClock += mnCost;
    }
    bool HasNextStep() override { return mnLeft > 0; }
    int mnLeft;
    // Total over all ticks, not per tick. The tests read it after the execution has ended, through
    // their own pointer to the task.
    int mnRun = 0;
    sal_uInt32 mnCost;
};

// Puts the task execution on the fake clock g_nClock. The clock setting is static and so shared by
// the whole process, which is why it is set before each test and taken back after it.
class TaskExecutionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        g_nClock = 1000;
        // The function reads g_nClock anew at each call, so a step that moves the variable is
        // noticed within the same tick.
        qd::tools::TimerBasedTaskExecution::SetClock([] { return g_nClock; });
    }
    void TearDown() override
    {
        // Takes the fake clock back, since the static setting would otherwise outlast this fixture
        // and reach later tests.
        qd::tools::TimerBasedTaskExecution::SetClock({});
        Application::ImplResetForTest();
    }
    // Starts a task and lets the caller keep only a weak pointer, as the task pane does.
    std::weak_ptr<qd::tools::TimerBasedTaskExecution>
    start(const std::shared_ptr<CountingTask>& pTask, sal_uInt32 nBudget)
    {
        // Create hands out a shared pointer, which becomes a weak one here and dies with the
        // return. The execution can therefore survive this line only by holding on to itself. The
        // 5 is the delay between ticks in milliseconds, which the tests match with AdvanceTime(5).
        return qd::tools::TimerBasedTaskExecution::Create(pTask, 5, nBudget);
    }
};
} // namespace

// Each case states the running total after every tick, so a tick that does too much and one that
// does too little both show at the tick where they happen.
TEST_F(TaskExecutionTest, StepsPerTickFollowTheBudget)
{
    struct Case
    {
        const char* pName;
        int nSteps;
        sal_uInt32 nCost, nBudget;
        // Its length also sets the number of ticks that are run. The last entry belongs to a tick
        // that finds no step left, and after it the execution has to be gone.
        std::vector<int> aRunAfterTick; // steps run in total after ticks 1, 2, ...
    };
    // First case traced: after the steps of one tick 3, 6, 9 and 12 ms have passed, and 12 is the
    // first value above 10, so four steps run. Ten steps thus give 4, then 8, then the remaining
    // two make 10, and the fourth tick adds nothing. With 60 ms steps the very first one is above
    // 50.
    const Case aCases[] = {
        // 3 ms steps, 10 ms budget: the fourth step passes the budget and ends the tick.
        {"budget of four steps", 10, 3, 10, {4, 8, 10, 10}},
        // A step longer than the budget ends its tick after that single step.
        {"slow steps", 3, 60, 50, {1, 2, 3, 3}},
        {"no steps", 0, 1, 50, {0, 0}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        // The test keeps its own share of the task, so that mnRun can still be read once the
        // execution has let go of it.
        auto pTask = std::make_shared<CountingTask>(c.nSteps, c.nCost);
        const auto pExecution = start(pTask, c.nBudget);
        // Nobody in the test owns the execution, so this shows that it keeps itself alive between
        // ticks, even for a task without steps.
        EXPECT_FALSE(pExecution.expired());
        for (std::size_t i = 0; i < c.aRunAfterTick.size(); ++i)
        {
            // Exactly the delay given to Create, hence one tick per pass of the loop.
            Application::AdvanceTime(5);
            EXPECT_EQ(c.aRunAfterTick[i], pTask->mnRun) << "tick " << i + 1;
        }
        // The tick after the last step ends the execution.
        EXPECT_TRUE(pExecution.expired());
    }
}

// Two steps of 1 ms fit easily into the budget of 50, so both run in the first tick. The end is
// noticed by the next tick and not by the one that ran the last step.
TEST_F(TaskExecutionTest, LastStepStartsTheTimerOnceMoreThenEnds)
{
    auto pTask = std::make_shared<CountingTask>(2, 1);
    const auto pExecution = start(pTask, 50);
    Application::AdvanceTime(5);
    EXPECT_EQ(2, pTask->mnRun);
    EXPECT_FALSE(pExecution.expired()); // the timer runs once more
    Application::AdvanceTime(5);
    EXPECT_TRUE(pExecution.expired());
}

TEST_F(TaskExecutionTest, TickAcrossMidnightEndsAfterTheRunningStep)
{
    g_nClock = 86399999; // the last millisecond of the day
    // With a cost of 0 the counting task leaves the clock alone, and the wrapper below is the one
    // place where it moves.
    auto pTask = std::make_shared<CountingTask>(5, 0);
    // Passes both calls on to the counting task and lets midnight fall inside the step, between
    // the two clock readings of the tick.
    struct Wrap : qd::tools::AsynchronousTask
    {
        std::shared_ptr<CountingTask> p;
        void RunNextStep() override
        {
            p->RunNextStep();
            g_nClock = 3; // past midnight: now minus then, unsigned, is huge
        }
        bool HasNextStep() override { return p->HasNextStep(); }
    };
    auto pWrap = std::make_shared<Wrap>();
    pWrap->p = pTask;
    // Calls Create directly, because the fixture's start takes a CountingTask and this is the
    // wrapper around one.
    const std::weak_ptr<qd::tools::TimerBasedTaskExecution> pExecution =
        qd::tools::TimerBasedTaskExecution::Create(pWrap, 5, 50);
    Application::AdvanceTime(5);
    // In 32 unsigned bits 3 - 86399999 is 4208567300, far above the budget of 50. The tick
    // therefore ends after one step although four are left, and the execution stays alive for
    // them.
    EXPECT_EQ(1, pTask->mnRun);
    EXPECT_FALSE(pExecution.expired());
    // Steps are still left, so the execution would go on by itself. Releasing it has to drop its
    // hold on itself, and as no other owner exists, it is gone at once.
    qd::tools::TimerBasedTaskExecution::ReleaseTask(pExecution);
    EXPECT_TRUE(pExecution.expired());
}

TEST_F(TaskExecutionTest, ReleaseTaskStopsAndIgnoresExpiredExecutions)
{
    auto pTask = std::make_shared<CountingTask>(100, 1);
    // Here the test does own the execution. That separates two effects which otherwise coincide:
    // that no more steps run, and that the object is destroyed.
    std::shared_ptr<qd::tools::TimerBasedTaskExecution> pHeld =
        qd::tools::TimerBasedTaskExecution::Create(pTask, 5, 2);
    const std::weak_ptr<qd::tools::TimerBasedTaskExecution> pWeak = pHeld;
    Application::AdvanceTime(5);
    // The number of steps in this first tick is of no interest, so it is recorded instead of being
    // compared with a fixed value.
    const int nRun = pTask->mnRun;
    qd::tools::TimerBasedTaskExecution::ReleaseTask(pWeak);
    // Time enough for ten more ticks, while far fewer than the 100 steps have run. An unchanged
    // count thus means that the execution was stopped, not that the task ran out of work.
    Application::AdvanceTime(50);
    EXPECT_EQ(nRun, pTask->mnRun); // stopped
    EXPECT_FALSE(pWeak.expired()); // the outside pointer still holds it
    pHeld.reset();
    EXPECT_TRUE(pWeak.expired());
    qd::tools::TimerBasedTaskExecution::ReleaseTask(pWeak); // nothing left: no effect
}

// ---- property set base ----

namespace
{
// The smallest possible store behind the property set base: it keeps the values in a map and
// leaves listeners, events and disposal to the base class.
class ValueSet : public qd::tools::PropertySet
{
public:
    std::map<OUString, orv::Any> maValues;

protected:
    // An unknown name does not fail: the map's index operator makes an empty value for it and
    // returns that.
    orv::Any GetPropertyValue(const OUString& rsName) override { return maValues[rsName]; }
    orv::Any SetPropertyValue(const OUString& rsName, const orv::Any& rValue) override
    {
        // Copied before the overwrite, because the caller is handed the previous value. For a name
        // never set this is an empty Any.
        orv::Any aOld = maValues[rsName];
        maValues[rsName] = rValue;
        return aOld;
    }
};

// Writes each event as one line of text into a log that several recorders share, so the log shows
// the order of calls between listeners. It holds a reference to the log, which must outlive it.
class Recorder : public cppo::WeakImplHelper<beans::XPropertyChangeListener>
{
public:
    Recorder(std::vector<std::string>& rLog, std::string sName)
        : mrLog(rLog), msName(std::move(sName))
    {
    }
    void propertyChange(const beans::PropertyChangeEvent& e) override
    {
        // Extraction leaves the variable as it is when the Any holds no integer, so -1 stands for
        // "no value". The first write of a property is therefore logged with -1 as its old value.
        sal_Int32 nOld = -1, nNew = -1;
        e.OldValue >>= nOld;
        e.NewValue >>= nNew;
        mrLog.push_back(msName + ": " + str(e.PropertyName) + " " + std::to_string(nOld) + "->" +
                        std::to_string(nNew) + " handle " + std::to_string(e.PropertyHandle));
    }
    // Leaves no entry, so the end of a property set does not show in the log.
    void disposing(const lang::EventObject&) override {}

private:
    std::vector<std::string>& mrLog;
    std::string msName;
};
} // namespace

// Two listeners for one name and one for the empty name share a log, which makes both the order
// and the number of calls visible.
TEST(PropertySetBase, NotifiesTheNameThenEveryPropertyAndOnlyOnChange)
{
    rtl::Reference<ValueSet> xSet(new ValueSet);
    std::vector<std::string> aLog;
    const orv::Reference<beans::XPropertyChangeListener> xAll(new Recorder(aLog, "all"));
    const orv::Reference<beans::XPropertyChangeListener> xA(new Recorder(aLog, "a"));
    const orv::Reference<beans::XPropertyChangeListener> xB(new Recorder(aLog, "b"));
    xSet->addPropertyChangeListener(OUString(), xAll); // registered first, called last
    xSet->addPropertyChangeListener(u"Size", xA);
    xSet->addPropertyChangeListener(u"Size", xB);
    // Registers the same listener under a second name too. It must still be called once per change
    // of Size, as it is called by name and not for each of its registrations.
    xSet->addPropertyChangeListener(u"Other", xB);

    EXPECT_FALSE(xSet->getPropertySetInfo().is());
    xSet->setPropertyValue(u"Size", orv::Any(sal_Int32(5)));
    xSet->setPropertyValue(u"Size", orv::Any(sal_Int32(5))); // unchanged: nobody hears
    xSet->setPropertyValue(u"Size", orv::Any(sal_Int32(7)));
    // Three writes give two groups of three lines, since the middle write repeats the value 5.
    // Within a group the listeners for the name come in order of registration, and the general one
    // follows although it was registered before them.
    EXPECT_EQ(aLog,
              (std::vector<std::string>{"a: Size -1->5 handle -1", "b: Size -1->5 handle -1",
                                        "all: Size -1->5 handle -1", "a: Size 5->7 handle -1",
                                        "b: Size 5->7 handle -1", "all: Size 5->7 handle -1"}));
    sal_Int32 n = 0;
    EXPECT_TRUE(xSet->getPropertyValue(u"Size") >>= n);
    EXPECT_EQ(7, n);
}

TEST(PropertySetBase, ListenerErrorsAndDisposal)
{
    rtl::Reference<ValueSet> xSet(new ValueSet);
    std::vector<std::string> aLog;
    const orv::Reference<beans::XPropertyChangeListener> xA(new Recorder(aLog, "a"));
    // A null listener is refused when it is added, so the list never has to cope with one when a
    // change is announced.
    EXPECT_THROW(xSet->addPropertyChangeListener(u"Size", nullptr), lang::IllegalArgumentException);
    xSet->addPropertyChangeListener(u"Size", xA);
    xSet->removePropertyChangeListener(u"Size", xA);
    // The first removal took the only registration. Removing a listener that is not registered is
    // an error and not silently accepted.
    EXPECT_THROW(xSet->removePropertyChangeListener(u"Size", xA), lang::IllegalArgumentException);

    xSet->dispose();
    // Written out as try and catch because the message is checked as well as the type.
    try
    {
        xSet->setPropertyValue(u"Size", orv::Any(sal_Int32(1)));
        FAIL() << "a write after disposal must fail";
    }
    catch (const lang::DisposedException& e)
    {
        EXPECT_EQ("PropertySet object has already been disposed", str(e.Message));
    }
    EXPECT_THROW(xSet->getPropertyValue(u"Size"), lang::DisposedException);
    // Adding after disposal is ignored, not refused.
    xSet->addPropertyChangeListener(u"Size", xA);
    // This refusal is the proof for the line above: had the late registration been kept, the
    // removal would find it and succeed.
    EXPECT_THROW(xSet->removePropertyChangeListener(u"Size", xA), lang::IllegalArgumentException);
}

// ---- slot state listener ----

namespace
{
// Stands in for a slot's dispatch object. It logs who registers and unregisters and remembers the
// listener, so that a test can send states through it as a real dispatch object would.
class FakeDispatch : public cppo::WeakImplHelper<frame::XDispatch>
{
public:
    FakeDispatch(std::vector<std::string>& rLog, std::string sName)
        : mrLog(rLog), msName(std::move(sName))
    {
    }
    void dispatch(const com::tav::quor::util::URL&,
                  const orv::Sequence<beans::PropertyValue>&) override
    {
    }
    void addStatusListener(const orv::Reference<frame::XStatusListener>& x,
                           const com::tav::quor::util::URL& rURL) override
    {
        // Holds the latest listener only. Removal logs but does not clear it, so the fake keeps
        // the listener alive until it goes itself.
        mxListener = x;
        mrLog.push_back(msName + " add " + str(rURL.Complete));
    }
    void removeStatusListener(const orv::Reference<frame::XStatusListener>&,
                              const com::tav::quor::util::URL& rURL) override
    {
        mrLog.push_back(msName + " remove " + str(rURL.Complete));
    }
    orv::Reference<frame::XStatusListener> mxListener;

private:
    std::vector<std::string>& mrLog;
    std::string msName;
};

// Answers each query with its one dispatch object, so all slots of a provider write into the log
// under the same name.
class FakeProvider : public cppo::WeakImplHelper<frame::XDispatchProvider>
{
public:
    FakeProvider(std::vector<std::string>& rLog, std::string sName)
        : mxDispatch(new FakeDispatch(rLog, std::move(sName)))
    {
    }
    orv::Reference<frame::XDispatch> queryDispatch(const com::tav::quor::util::URL& rURL,
                                                   const OUString&, sal_Int32) override
    {
        // One URL is answered with an empty reference, the case of a provider that does not know
        // the slot.
        if (rURL.Complete == u".orv:Unknown")
            return {};
        return mxDispatch.get();
    }
    orv::Sequence<orv::Reference<frame::XDispatch>>
    queryDispatches(const orv::Sequence<frame::DispatchDescriptor>&) override
    {
        return {};
    }
    // Kept with its concrete type, because the test needs mxListener, which the interface does not
    // show.
    rtl::Reference<FakeDispatch> mxDispatch;
};

// Receives the listener's callback and collects the names it is given. The link holds the sink's
// address, so the sink must live as long as the listener may call it.
struct StateSink
{
    std::vector<std::string> aStates;
    DECL_LINK(StateHdl, OUString*);
};
IMPL_LINK(StateSink, StateHdl, OUString*, pName)
{
    // Stores a copy of the text and not the pointer. The handler reads the pointer unchecked and
    // so relies on being given a string.
    aStates.push_back(str(*pName));
    return 0;
}
} // namespace

TEST(SlotStateListener, RegistersFollowsStatesAndMovesBetweenProviders)
{
    std::vector<std::string> aLog;
    // The log and the sink are declared before the objects that refer to them and are thus
    // destroyed after them.
    StateSink aSink;
    rtl::Reference<FakeProvider> xFirst(new FakeProvider(aLog, "first"));
    rtl::Reference<FakeProvider> xSecond(new FakeProvider(aLog, "second"));
    // Given a callback, a provider and a slot, the constructor registers straight away, without a
    // call to ObserveSlot. The first log entry shows it.
    rtl::Reference<qd::tools::SlotStateListener> xListener(new qd::tools::SlotStateListener(
        LINK(&aSink, StateSink, StateHdl), xFirst.get(), u".orv:VerticalTextState"));
    xListener->ObserveSlot(u".orv:Unknown"); // no dispatch object: not listed
    EXPECT_EQ(aLog, (std::vector<std::string>{"first add .orv:VerticalTextState"}));

    frame::FeatureStateEvent aEvent;
    aEvent.FeatureURL.Complete = u".orv:VerticalTextState";
    // Uses the listener that the fake dispatch object stored on registration. The second event
    // below has an empty URL, and that too is passed on to the callback unfiltered.
    xFirst->mxDispatch->mxListener->statusChanged(aEvent);
    aEvent.FeatureURL.Complete = OUString();
    xFirst->mxDispatch->mxListener->statusChanged(aEvent);
    EXPECT_EQ(aSink.aStates, (std::vector<std::string>{".orv:VerticalTextState", ""}));

    // The second provider: the first one's registrations go, the URL stays listed, so that
    // disposal unregisters it at the second provider too.
    aLog.clear();
    // Changing the provider unregisters at the old one but registers nothing at the new one. A
    // slot is registered there only when it is observed again, so the log has no "second add" for
    // the first URL.
    xListener->ConnectToDispatchProvider(xSecond.get());
    xListener->ObserveSlot(u".orv:Bold");
    xListener->dispose();
    // Disposal goes through the list in the order in which the slots were observed. The first URL
    // is removed at the second provider although it was never added there.
    EXPECT_EQ(aLog, (std::vector<std::string>{
                        "first remove .orv:VerticalTextState", "second add .orv:Bold",
                        "second remove .orv:VerticalTextState", "second remove .orv:Bold"}));
    EXPECT_THROW(xListener->ObserveSlot(u".orv:Bold"), lang::DisposedException);
}

TEST(SlotStateListener, WithoutCallbackOrProviderRegistersNothing)
{
    std::vector<std::string> aLog;
    rtl::Reference<FakeProvider> xProvider(new FakeProvider(aLog, "p"));
    rtl::Reference<qd::tools::SlotStateListener> xListener(new qd::tools::SlotStateListener);
    xListener->ConnectToDispatchProvider(xProvider.get());
    xListener->ObserveSlot(u".orv:Bold"); // no callback
    StateSink aSink;
    rtl::Reference<qd::tools::SlotStateListener> xOrphan(new qd::tools::SlotStateListener);
    xOrphan->SetCallback(LINK(&aSink, StateSink, StateHdl));
    xOrphan->ObserveSlot(u".orv:Bold"); // no provider
    {
        // The provider's only strong reference ends with this block. As the listener holds it
        // weakly, the next ObserveSlot finds no provider.
        rtl::Reference<FakeProvider> xGone(new FakeProvider(aLog, "gone"));
        xOrphan->ConnectToDispatchProvider(xGone.get());
    }
    xOrphan->ObserveSlot(u".orv:Bold"); // the provider went away
    // Covers all three attempts at once: neither a registration nor a removal may have reached any
    // provider.
    EXPECT_TRUE(aLog.empty());
}

// ---- process-wide resources ----

namespace
{
// One log for every kind of resource, filled by destructors and disposing calls. It outlives the
// test, which is why the test clears it first.
std::vector<std::string> g_aEnded;

struct NamedResource : qd::QdGlobalResource
{
    explicit NamedResource(std::string s) : sName(std::move(s)) {}
    ~NamedResource() override { g_aEnded.push_back("deleted " + sName); }
    std::string sName;
};

// The mutex base stands first in the list so that m_aMutex is constructed before it is handed to
// the component base, which needs it from its constructor on.
class Component : public cppo::BaseMutex, public cppo::WeakComponentImplHelper<lang::XEventListener>
{
public:
    Component() : WeakComponentImplHelper(m_aMutex) {}
    // Called through dispose, so the entry shows that the container disposed the component rather
    // than just letting go of it. The overload below belongs to the listener interface and is
    // unrelated.
    void disposing() override { g_aEnded.push_back("disposed component"); }
    void disposing(const lang::EventObject&) override {}
};

// Has no dispose of its own: the container can do nothing but release it, and its destructor logs
// that.
class Plain : public cppo::WeakImplHelper<lang::XEventListener>
{
public:
    ~Plain() override { g_aEnded.push_back("released plain"); }
    void disposing(const lang::EventObject&) override {}
};
} // namespace

TEST(GlobalResourceContainer, EndsOwnedLastFirstAndDisposesComponents)
{
    g_aEnded.clear();
    // Without the module, whose container an earlier test may have started.
    qd::ExitModuleObject();
    // The next lines set up a container of their own, so none may be registered for the process at
    // this point.
    EXPECT_EQ(nullptr, qd::QdGlobalResourceContainer::Instance());
    {
        // The constructor makes this object the process-wide instance, and the end of the block
        // ends it together with all its resources.
        qd::QdGlobalResourceContainer aContainer;
        ASSERT_EQ(&aContainer, qd::QdGlobalResourceContainer::Instance());
        // The raw pointer passes into the container's ownership, so the test must not delete it.
        auto* pFirst = new NamedResource("first");
        aContainer.AddResource(pFirst);
        aContainer.AddResource(pFirst); // listed once, deleted once
        aContainer.AddResource(new NamedResource("second"));
        auto pShared = std::make_shared<NamedResource>("shared");
        aContainer.AddResource(std::static_pointer_cast<qd::QdGlobalResource>(pShared));
        // Drops the test's share so that the container holds the last one. Otherwise the resource
        // would outlive the container and be missing from the log.
        pShared.reset();
        aContainer.AddResource(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(new Plain)));
        aContainer.AddResource(
            orv::Reference<orv::XInterface>(static_cast<cppo::OWeakObject*>(new Component)));
        EXPECT_TRUE(g_aEnded.empty());
    }
    // Owned objects go first, last added to first. Interfaces follow, also backwards: the
    // component, added after the plain object, is disposed before that one is released. Shared
    // resources are let go at the end.
    EXPECT_EQ(g_aEnded,
              (std::vector<std::string>{"deleted second", "deleted first", "disposed component",
                                        "released plain", "deleted shared"}));
    EXPECT_EQ(nullptr, qd::QdGlobalResourceContainer::Instance());
}

// ---- the order of all master pages ----

namespace
{
using namespace qd::toolpanel::controls;

struct Page
{
    const char* pName;
    MasterPageContainer::Origin eOrigin;
    sal_Int32 nIndex;
    const char* pURL;
};

SharedMasterPageDescriptor descriptorOf(const Page& rPage)
{
    // A provider of its own, which is not asked at the cost allowed inline, lets pages without
    // URL in.
    return std::make_shared<MasterPageDescriptor>(
        rPage.eOrigin, rPage.nIndex, OUString::createFromAscii(rPage.pURL),
        OUString::createFromAscii(rPage.pName), OUString(), false,
        std::make_shared<DefaultPageObjectProvider>(), nullptr);
}

// The tokens' names in list order after adding the pages in the given order; "*" is the
// default master that the container's filler adds first.
std::string listed(const std::vector<Page>& rPages)
{
    auto pContainer = std::make_shared<MasterPageContainer>();
    // Token 0 is given a name beforehand because the container has its default master without any
    // page being inserted here.
    std::map<MasterPageContainer::Token, std::string> aNames{{0, "*"}};
    for (const Page& rPage : rPages)
        aNames[pContainer->InsertOrUpdateDescriptor(descriptorOf(rPage))] = rPage.pName;
    AllMasterPagesSelector aSelector(pContainer);
    // Goes through the container's own list rather than the tokens collected above, so the default
    // master is offered to the selector as well.
    for (int i = 0; i < pContainer->GetTokenCount(); ++i)
        aSelector.AddSortedToken(pContainer->GetTokenForIndex(i));
    aSelector.AddSortedToken(999);               // unknown to the container: never listed
    // A negative number cannot be mistaken for a token and is printed as "-". Each expected text
    // starts with it, which shows that the copy appends to what the list already holds.
    AllMasterPagesSelector::ItemList aItems{-7}; // not emptied by the copy
    aSelector.CopySortedTokens(aItems);
    std::string sResult;
    for (const auto nToken : aItems)
        sResult += nToken < 0 ? std::string("-") : aNames[nToken];
    return sResult;
}
} // namespace

TEST(AllMasterPagesOrder, DefaultsFirstThenByURLClassAndTemplateIndex)
{
    const auto T = MasterPageContainer::ORIGIN_TEMPLATE;
    const auto D = MasterPageContainer::ORIGIN_DEFAULT;
    const auto O = MasterPageContainer::ORIGIN_DOCUMENT;
    struct Case
    {
        const char* pName;
        std::vector<Page> aPages;
        const char* pExpected;
    };
    // First case traced: the defaults lead, with E before the filler's "*" because it was added
    // later. Then the URL decides: D from another folder, A from layout, B from presnt and C
    // without URL. D has index 7 and B has 0, so the index counts only within one class.
    const Case aCases[] = {
        {"every URL class",
         {{"A", T, 3, "file:///t/layout/a.otp"},
          {"B", T, 0, "file:///t/presnt/b.otp"},
          {"C", T, 1, ""},
          {"D", T, 7, "file:///t/other/d.otp"},
          {"E", D, 0, "file:///t/default.otp"}},
         "-E*DABC"},
        {"defaults in reverse order of addition",
         {{"X", D, 0, ""}, {"A", T, 0, "file:///x"}, {"Y", D, 0, ""}},
         "-YX*A"},
        {"document pages and pages without template index stay out",
         {{"A", O, 0, "file:///x"}, {"B", T, -1, "file:///y"}, {"C", T, 2, "file:///z"}},
         "-*C"},
        {"one of the same class and index: the first",
         {{"A", T, 4, "file:///a/layout"},
          {"B", T, 4, "file:///b/layout"},
          {"C", T, 2, "file:///c/layout"}},
         "-*CA"},
        {"presnt outranks layout, educate follows both",
         {{"E", T, 0, "file:///educate"},
          {"P", T, 0, "file:///layout/presnt"},
          {"L", T, 0, "file:///layout"}},
         "-*LPE"},
        {"signed template indices ascend",
         {{"A", T, 10, "file:///a"}, {"B", T, 2, "file:///b"}, {"C", T, 0, "file:///c"}},
         "-*CBA"},
        {"nothing", {}, "-*"},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.pExpected, listed(c.aPages)) << c.pName;
}

TEST(AllMasterPagesOrder, ClearReleasesTheDescriptors)
{
    auto pContainer = std::make_shared<MasterPageContainer>();
    auto pDescriptor = descriptorOf({"A", MasterPageContainer::ORIGIN_TEMPLATE, 0, "file:///a"});
    const MasterPageContainer::Token aToken = pContainer->InsertOrUpdateDescriptor(pDescriptor);
    AllMasterPagesSelector aSelector(pContainer);
    aSelector.AddSortedToken(aToken);
    // The three owners are the local pointer, the container and the selector. Clearing the list
    // must give up exactly the selector's share and leave the container's alone.
    EXPECT_EQ(3, pDescriptor.use_count());
    aSelector.ClearSortedList();
    EXPECT_EQ(2, pDescriptor.use_count());
    AllMasterPagesSelector::ItemList aItems;
    aSelector.CopySortedTokens(aItems);
    EXPECT_TRUE(aItems.empty());
}

// ---- the icon cache ----

namespace
{
std::string pixelsOf(const Image& rImage)
{
    // "r,g,b/transparency" per pixel, row by row.
    Bitmap aBmp = rImage.GetBitmapEx().GetBitmap();
    // The transparency is held apart from the colours, and for an image without any it is empty.
    // Such pixels are printed with 0, fully opaque.
    const AlphaMask aAlpha = rImage.GetBitmapEx().GetAlpha();
    // The access object reads from aBmp and is declared after it, so it is gone before the bitmap.
    Bitmap::ScopedReadAccess pAcc(aBmp);
    std::string s;
    for (long y = 0; y < aBmp.GetSizePixel().Height(); ++y)
        for (long x = 0; x < aBmp.GetSizePixel().Width(); ++x)
        {
            // The access takes the row first and then the column, the reverse of the usual x, y.
            const BitmapColor c = pAcc->GetColor(y, x);
            s += (s.empty() ? "" : " ") + std::to_string(c.GetRed()) + "," +
                 std::to_string(c.GetGreen()) + "," + std::to_string(c.GetBlue()) + "/" +
                 std::to_string(aAlpha.IsEmpty() ? 0 : aAlpha.GetTransparency(y, x));
        }
    return s;
}
} // namespace

TEST(IconCache, LoadsEachImageOnceFromTheModulesResources)
{
    // The images are written by Pillow, as another program would make them.
    const std::filesystem::path aDir =
        std::filesystem::temp_directory_path() / ("qdicons-" + std::to_string(::getpid()));
    // The images lie in a folder for the language and one for the module, and the file name is the
    // image's number. The process id in the directory name keeps runs that overlap apart.
    std::filesystem::create_directories(aDir / "en-US" / "qd");
    // Writes three files: two pixels with alpha, one opaque red and one fully transparent blue;
    // six pixels without alpha; and a file that begins like a PNG but is not one. The script
    // stands between double quotes in a shell command and so uses single quotes itself.
    const std::string sScript =
        "from PIL import Image\n"
        "import sys\n"
        "d = sys.argv[1]\n"
        "a = Image.new('RGBA', (2, 1)); a.putpixel((0, 0), (255, 0, 0, 255));\n"
        "a.putpixel((1, 0), (0, 0, 255, 0)); a.save(d + '/30001.png')\n"
        "Image.new('RGB', (3, 2), (10, 200, 30)).save(d + '/30002.png')\n"
        "open(d + '/30003.png', 'wb').write(b'\\x89PNG not really')\n";
    const std::string sCommand =
        "/usr/bin/python3 -c \"" + sScript + "\" " + (aDir / "en-US" / "qd").string();
    ASSERT_EQ(0, std::system(sCommand.c_str()))
        << "writing the images needs Debian's python3-pil under /usr/bin/python3";
    // Has to come before the module is started below. The directory is a setting of the whole
    // process and is reset at the end.
    office::setResourceDirectory(rtl::OUString::fromUtf8(aDir.string()));
    // Started now, the module reads these resources.
    const qdtest::FreshModule aModule;
    ASSERT_NE(nullptr, qd::QdGlobalResourceContainer::Instance());

    qd::IconCache& rCache = qd::IconCache::Instance();
    EXPECT_EQ(&rCache, &qd::IconCache::Instance());
    const Image aFirst = rCache.GetIcon(30001);
    EXPECT_EQ(Size(2, 1), aFirst.GetSizePixel());
    // The second pixel was written as blue but comes back black: under full transparency the
    // colour is not kept.
    EXPECT_EQ("255,0,0/0 0,0,0/255", pixelsOf(aFirst));
    EXPECT_EQ("10,200,30/0 10,200,30/0 10,200,30/0 10,200,30/0 10,200,30/0 10,200,30/0",
              pixelsOf(rCache.GetIcon(30002)));
    // Read once: the file going away changes nothing.
    std::filesystem::remove(aDir / "en-US" / "qd" / "30001.png");
    // The file is gone by now, so an equal image can only come from the cache.
    EXPECT_TRUE(rCache.GetIcon(30001) == aFirst);
    // No such image, or a file that is no PNG: an empty image.
    EXPECT_TRUE(!rCache.GetIcon(30004));
    // The file exists but cannot be decoded, and the result is the same as for a missing one: an
    // empty image and no error to handle.
    EXPECT_TRUE(!rCache.GetIcon(30003));

    std::filesystem::remove_all(aDir);
    office::setResourceDirectory(rtl::OUString());
}
