/*
 * Exercises the application loop, its timers, posted user events, the solar mutex and message
 * boxes without real waiting or real dialogs. Time is virtual: it moves when a test calls
 * Application::AdvanceTime or runs the loop, and handlers log what fired so a test can compare
 * whole sequences. Answers to modal boxes come from ModalScript, filled before a box executes.
 * Application and ModalScript both keep static state, which is why the fixture resets them around
 * each test. Recorder and EventLog are bound to timers and events through LINK by address, so they
 * are declared before the timers that call them.
 */
#include <guikit/msgbox.hxx>
#include <guikit/svapp.hxx>
#include <guikit/timer.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Collects what fired, and at which virtual time.
struct Recorder
{
    std::vector<sal_uInt64> aTimes;
    // Optional. Runs after the time is stored, so a callback that reads aTimes.size() already
    // counts the firing it is part of.
    std::function<void(Recorder&, void*)> aOnFire;

    DECL_LINK(Fired, void*);
};

IMPL_LINK(Recorder, Fired, void*, pCaller)
{
    // Must come before the callback: the restart test stops on the third firing because the size
    // it sees is 1, 2, then 3.
    aTimes.push_back(Application::GetVirtualTime());
    if (aOnFire)
        aOnFire(*this, pCaller);
    return 0;
}

// Logs through an overridden Timeout() instead of a link, then hands on to the base class. pLog is
// dereferenced unchecked, so it has to be set before the timer can fire.
struct NamedTimer : Timer
{
    std::string aName;
    std::vector<std::string>* pLog = nullptr;
    void Timeout() override
    {
        // An entry joins name and virtual time, for example "tick@5" for a timer of 5 started at
        // time 0.
        pLog->push_back(aName + "@" + std::to_string(Application::GetVirtualTime()));
        Timer::Timeout();
    }
};

// Resetting before as well as after a test keeps leftover timers, events, clock time or unused
// answers from one test out of the next, even when a test ended early.
class LoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        ModalScript::Reset();
    }
    void TearDown() override
    {
        Application::ImplResetForTest();
        ModalScript::Reset();
    }
};

TEST_F(LoopTest, TimersFireInVirtualTimeOrder)
{
    std::vector<std::string> aLog;
    struct Spec
    {
        const char* pName;
        // Deliberately not sorted by timeout. a100 and b100 fall due together, which pins down the
        // tie rule: the one started first fires first.
        sal_uInt32 nTimeout;
    } const aSpecs[] = {{"startup", 2000}, {"tick", 5}, {"a100", 100}, {"zero", 0}, {"b100", 100}};
    // Holding the timers by pointer keeps their addresses fixed while the vector grows; a started
    // timer must not move.
    std::vector<std::unique_ptr<NamedTimer>> aTimers;
    for (const Spec& s : aSpecs)
    {
        auto p = std::make_unique<NamedTimer>();
        p->aName = s.pName;
        p->pLog = &aLog;
        p->SetTimeout(s.nTimeout);
        p->Start();
        aTimers.push_back(std::move(p));
    }
    // Stops one unit short of startup's 2000, so the other four have fired and startup is still
    // waiting.
    Application::AdvanceTime(1999);
    EXPECT_EQ(aLog, (std::vector<std::string>{"zero@0", "tick@5", "a100@100", "b100@100"}));
    EXPECT_TRUE(aTimers[0]->IsActive());
    // A plain Timer runs once: after firing it is inactive until started again.
    EXPECT_FALSE(aTimers[1]->IsActive());
    Application::AdvanceTime(1);
    EXPECT_EQ(aLog.back(), "startup@2000");
    EXPECT_FALSE(aTimers[0]->IsActive());
    EXPECT_EQ(Application::GetVirtualTime(), 2000u);
}

TEST_F(LoopTest, RestartInHandlerAndAutoTimerRepeat)
{
    Recorder aRec;
    Timer aTimer;
    aTimer.SetTimeout(200);
    aTimer.SetTimeoutHdl(LINK(&aRec, Recorder, Fired));
    // Restarting from inside the handler counts from the time of that firing, giving 200, 400 and
    // 600. At the third firing the size is 3 and the timer is left stopped.
    aRec.aOnFire = [&](Recorder& r, void*)
    {
        if (r.aTimes.size() < 3)
            aTimer.Start();
    };
    aTimer.Start();

    Recorder aAutoRec;
    AutoTimer aAuto;
    aAuto.SetTimeout(300);
    aAuto.SetTimeoutHdl(LINK(&aAutoRec, Recorder, Fired));
    aAuto.Start();

    // The auto timer repeats without help at 300, 600 and 900; its next turn, 1200, lies beyond
    // the 1000 reached here.
    Application::AdvanceTime(1000);
    EXPECT_EQ(aRec.aTimes, (std::vector<sal_uInt64>{200, 400, 600}));
    EXPECT_EQ(aAutoRec.aTimes, (std::vector<sal_uInt64>{300, 600, 900}));
    EXPECT_TRUE(aAuto.IsActive());
    // Without the stop, the second advance would add firings at 1200, 1500 and 1800.
    aAuto.Stop();
    Application::AdvanceTime(1000);
    EXPECT_EQ(aAutoRec.aTimes.size(), 3u);
}

// A zero timer restarted by its own handler is due again at once, yet has to wait for the
// following Yield. If it ran in the same turn, that turn would never finish.
TEST_F(LoopTest, ZeroTimeoutRunsOnTheNextTurnOnly)
{
    Recorder aRec;
    Timer aTimer;
    aTimer.SetTimeout(0);
    aTimer.SetTimeoutHdl(LINK(&aRec, Recorder, Fired));
    aRec.aOnFire = [&](Recorder&, void*) { aTimer.Start(); }; // restarts itself each time
    aTimer.Start();
    EXPECT_TRUE(Application::Yield());
    EXPECT_EQ(aRec.aTimes.size(), 1u);
    EXPECT_TRUE(Application::Yield());
    EXPECT_EQ(aRec.aTimes.size(), 2u);
    aTimer.Stop();
    // With the timer stopped nothing is left to run, and Yield reports that by returning false.
    EXPECT_FALSE(Application::Yield());
}

TEST_F(LoopTest, StoppedAndDestroyedTimersDoNotFire)
{
    // Shared by the three timers that must stay silent, so a firing from whichever of them leaves
    // a trace here.
    Recorder aRec;
    Timer aStopped;
    aStopped.SetTimeout(10);
    aStopped.SetTimeoutHdl(LINK(&aRec, Recorder, Fired));
    aStopped.Start();
    aStopped.Stop();
    {
        Timer aGone;
        aGone.SetTimeout(10);
        aGone.SetTimeoutHdl(LINK(&aRec, Recorder, Fired));
        // Still running when the block ends; its destructor has to take it out of the loop's
        // schedule.
        aGone.Start();
    }
    // A handler that deletes a timer due in the same turn.
    auto pVictim = std::make_unique<Timer>();
    pVictim->SetTimeout(20);
    pVictim->SetTimeoutHdl(LINK(&aRec, Recorder, Fired));
    Recorder aKiller;
    Timer aFirst;
    aFirst.SetTimeout(20);
    aFirst.SetTimeoutHdl(LINK(&aKiller, Recorder, Fired));
    // Destroys the victim while the loop is in the middle of handling timers due at 20, so the
    // loop must not hold on to a timer it has yet to call.
    aKiller.aOnFire = [&](Recorder&, void*) { pVictim.reset(); };
    // Started before the victim on purpose: with equal due times the start order decides, and
    // aFirst has to fire first to delete it.
    aFirst.Start();
    pVictim->Start();
    Application::AdvanceTime(100);
    EXPECT_TRUE(aRec.aTimes.empty());
    EXPECT_EQ(aKiller.aTimes.size(), 1u);
}

// Logs the number carried in an event's pointer argument. arg() packs the number and Handle
// unpacks it; the pointer is never dereferenced.
struct EventLog
{
    std::vector<long> aSeen;
    std::function<void(long)> aOnEvent;
    DECL_LINK(Handle, void*);
};

IMPL_LINK(EventLog, Handle, void*, p)
{
    const long n = static_cast<long>(reinterpret_cast<sal_IntPtr>(p));
    // Stored before the callback runs, so an event whose callback throws still appears in the log.
    aSeen.push_back(n);
    if (aOnEvent)
        aOnEvent(n);
    return 0;
}

// Opens a box from inside a posted event, so that a ModalScript exception has to travel through
// the loop to reach the test.
struct Asker
{
    DECL_LINK(Ask, void*);
};

IMPL_LINK(Asker, Ask, void*, p)
{
    (void)p;
    return QueryBox(nullptr, WB_YES_NO, rtl::OUString(u"from handler")).Execute();
}

void* arg(long n)
{
    return reinterpret_cast<void*>(static_cast<sal_IntPtr>(n));
}

TEST_F(LoopTest, UserEventsRunInPostingOrderAndCanBeRemoved)
{
    EventLog aLog;
    const Link aLink = LINK(&aLog, EventLog, Handle);
    // Events are numbered from 1 and this vector from 0, so aIds[n - 1] belongs to event n.
    std::vector<sal_uInt32> aIds;
    for (long n = 1; n <= 5; ++n)
        aIds.push_back(Application::PostUserEvent(aLink, arg(n)));
    for (sal_uInt32 nId : aIds)
        EXPECT_NE(nId, 0u);
    // Takes out event 2 before the loop has run at all.
    Application::RemoveUserEvent(aIds[1]);
    Application::RemoveUserEvent(0);      // none: ignored
    Application::RemoveUserEvent(999999); // unknown: ignored
    // An event posted by a handler waits for the next turn; removing a later pending one works.
    aLog.aOnEvent = [&](long n)
    {
        // While event 3 runs, event 4 is still pending in the same turn and is withdrawn; event 6
        // is new and is held over. The first turn therefore logs 1, 3, 5 and the second adds 6.
        if (n == 3)
        {
            Application::PostUserEvent(aLink, arg(6));
            Application::RemoveUserEvent(aIds[3]);
        }
    };
    EXPECT_TRUE(Application::Yield());
    EXPECT_EQ(aLog.aSeen, (std::vector<long>{1, 3, 5}));
    Application::Yield();
    EXPECT_EQ(aLog.aSeen, (std::vector<long>{1, 3, 5, 6}));
    Application::RemoveUserEvent(aIds[0]); // already run: ignored
    EXPECT_FALSE(Application::AnyPendingEvents());
}

// Event 1 is logged and then throws; event 2 must still run within the same ProcessPending call.
// The ModalScript exceptions are the exception to this rule and do leave the loop, as the last
// test of the fixture shows.
TEST_F(LoopTest, ExceptionInHandlerDoesNotEndTheLoop)
{
    EventLog aLog;
    const Link aLink = LINK(&aLog, EventLog, Handle);
    aLog.aOnEvent = [](long n)
    {
        if (n == 1)
            throw std::runtime_error("handler failed");
    };
    Application::PostUserEvent(aLink, arg(1));
    Application::PostUserEvent(aLink, arg(2));
    EXPECT_NO_THROW(Application::ProcessPending());
    EXPECT_EQ(aLog.aSeen, (std::vector<long>{1, 2}));
}

TEST_F(LoopTest, NestedTurnsInsideHandlers)
{
    EventLog aLog;
    const Link aLink = LINK(&aLog, EventLog, Handle);
    aLog.aOnEvent = [&](long n)
    {
        if (n == 1)
        {
            Application::PostUserEvent(aLink, arg(2));
            Application::Reschedule(); // the nested turn runs the new event
            // The marker shows when the handler resumes. Its place after 2 proves that event 2 ran
            // inside Reschedule, not in a later turn.
            aLog.aSeen.push_back(-1);
        }
    };
    Application::PostUserEvent(aLink, arg(1));
    Application::Yield();
    EXPECT_EQ(aLog.aSeen, (std::vector<long>{1, 2, -1}));
}

// The order between threads is left open; what must hold is that events from one thread arrive as
// that thread posted them.
TEST_F(LoopTest, PostingFromThreadsKeepsEachThreadsOrder)
{
    EventLog aLog;
    const Link aLink = LINK(&aLog, EventLog, Handle);
    std::vector<std::thread> aThreads;
    for (long t = 0; t < 4; ++t)
        aThreads.emplace_back(
            [&, t]
            {
                // i stays below 1000, so a value splits back into its parts: 2007 is thread 2
                // (2007 / 1000), event 7 (2007 % 1000).
                for (long i = 0; i < 250; ++i)
                    Application::PostUserEvent(aLink, arg(t * 1000 + i));
            });
    // Joining first makes sure the 1000 events are queued before the count is checked. The
    // handlers then run on this thread alone, so aLog needs no lock.
    for (std::thread& r : aThreads)
        r.join();
    Application::ProcessPending();
    ASSERT_EQ(aLog.aSeen.size(), 1000u);
    // Starts at -1 so that a thread's first event, number 0, counts as an increase.
    std::vector<long> aLast(4, -1);
    for (long n : aLog.aSeen)
    {
        EXPECT_GT(n % 1000, aLast[n / 1000]);
        aLast[n / 1000] = n % 1000;
    }
}

TEST_F(LoopTest, ExecuteRunsUntilQuit)
{
    Recorder aRec;
    Timer aTimer;
    aTimer.SetTimeout(30000);
    aTimer.SetTimeoutHdl(LINK(&aRec, Recorder, Fired));
    aRec.aOnFire = [](Recorder&, void*) { Application::Quit(); };
    // Repeats without a handler, so the loop does not run out of timers and has to end because of
    // Quit().
    AutoTimer aForever;
    aForever.SetTimeout(1000);
    aForever.Start();
    aTimer.Start();
    Application::Execute();
    EXPECT_EQ(aRec.aTimes, (std::vector<sal_uInt64>{30000}));
}

TEST_F(LoopTest, SolarMutexIsRecursiveAndCanBeReleasedCompletely)
{
    SolarMutex& rMutex = Application::GetSolarMutex();
    // Tries the mutex from a new thread, because the mutex is recursive and the owning thread
    // would succeed regardless. The join makes bTaken readable afterwards.
    auto otherThreadCanTake = [&]
    {
        bool bTaken = false;
        std::thread t(
            [&]
            {
                bTaken = rMutex.tryToAcquire();
                if (bTaken)
                    rMutex.release();
            });
        t.join();
        return bTaken;
    };
    {
        SolarMutexGuard aOuter;
        SolarMutexGuard aInner;
        // Third level on top of the two guards; it needs its own release() below, since the guards
        // undo just their own acquisitions.
        rMutex.acquire();
        EXPECT_EQ(rMutex.GetAcquireCount(), 3u);
        EXPECT_FALSE(otherThreadCanTake());
        {
            // Gives up the three levels at once, however they were taken, and takes the same
            // number back when it goes out of scope.
            SolarMutexReleaser aReleaser;
            EXPECT_EQ(rMutex.GetAcquireCount(), 0u);
            EXPECT_TRUE(otherThreadCanTake());
        }
        EXPECT_EQ(rMutex.GetAcquireCount(), 3u);
        rMutex.release();
    }
    EXPECT_FALSE(rMutex.IsCurrentThread());
    rMutex.release(); // not held: ignored
    EXPECT_TRUE(otherThreadCanTake());
}

TEST_F(LoopTest, MessageBoxesAnswerFromTheScript)
{
    // Ties a style to the buttons it produces, in order, and to the button chosen as default.
    struct Case
    {
        WinBits nStyle;
        std::vector<short> aButtons;
        short nDefault;
    } const aCases[] = {
        {WB_OK, {RET_OK}, RET_OK},
        {WB_OK_CANCEL | WB_DEF_CANCEL, {RET_OK, RET_CANCEL}, RET_CANCEL},
        {WB_YES_NO | WB_DEF_NO, {RET_YES, RET_NO}, RET_NO},
        {WB_YES_NO_CANCEL | WB_DEF_YES, {RET_YES, RET_NO, RET_CANCEL}, RET_YES},
        {WB_RETRY_CANCEL | WB_DEF_RETRY, {RET_RETRY, RET_CANCEL}, RET_RETRY},
        {0x02100000, {RET_OK}, RET_OK},
    };
    for (const Case& c : aCases)
    {
        QueryBox aBox(nullptr, c.nStyle, rtl::OUString(u"Save changes?"));
        EXPECT_EQ(aBox.GetButtons(), c.aButtons);
        EXPECT_EQ(aBox.GetDefaultButton(), c.nDefault);
    }

    // Queued answers are used in the order they were pushed: RET_NO goes to the first box, RET_YES
    // to the second.
    ModalScript::PushAnswer(RET_NO);
    ModalScript::PushAnswer(RET_YES);
    EXPECT_EQ(QueryBox(nullptr, WB_YES_NO, rtl::OUString(u"first")).Execute(), RET_NO);
    EXPECT_EQ(WarningBox(nullptr, WB_YES_NO | WB_DEF_YES, rtl::OUString(u"second")).Execute(),
              RET_YES);
    // Answers the boxes once the queue is used up, choosing by the kind of box. RET_CANCEL suits
    // the error box because its style has a Cancel button.
    ModalScript::SetHandler([](const ModalRecord& r)
                            { return r.aKind == u"InfoBox" ? RET_OK : RET_CANCEL; });
    EXPECT_EQ(InfoBox(nullptr, rtl::OUString(u"third")).Execute(), RET_OK);
    EXPECT_EQ(ErrorBox(nullptr, WB_RETRY_CANCEL, rtl::OUString(u"fourth")).Execute(), RET_CANCEL);

    // Holds a record per executed box, in order. The boxes of the table above were not executed
    // and leave none, hence four.
    const std::vector<ModalRecord>& rShown = ModalScript::GetShown();
    ASSERT_EQ(rShown.size(), 4u);
    EXPECT_EQ(rShown[0].aKind, rtl::OUString(u"QueryBox"));
    EXPECT_EQ(rShown[1].nStyle, WB_YES_NO | WB_DEF_YES);
    EXPECT_EQ(rShown[3].aMessage, rtl::OUString(u"fourth"));
}

TEST_F(LoopTest, AnAddedButtonIsAnAnswerOfItsBox)
{
    QueryBox aBox(nullptr, WB_YES_NO | WB_DEF_YES, rtl::OUString(u"Delete the table?"));
    // An added button joins behind the standard ones and its id, 10, becomes a valid answer.
    aBox.AddButton(rtl::OUString(u"~All"), 10);
    EXPECT_EQ(aBox.GetButtons(), (std::vector<short>{RET_YES, RET_NO, 10}));
    EXPECT_EQ(aBox.GetDefaultButton(), RET_YES);
    ModalScript::PushAnswer(10);
    EXPECT_EQ(aBox.Execute(), 10);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(ModalScript::GetShown()[0].aExtraButtons,
              (std::vector<rtl::OUString>{rtl::OUString(u"~All")}));
    // A box without it refuses that answer.
    ModalScript::PushAnswer(10);
    EXPECT_THROW(QueryBox(nullptr, WB_YES_NO, rtl::OUString(u"Delete?")).Execute(),
                 ModalScriptInvalid);

    // Without its standard buttons the box answers only what was added, the style's default
    // among them.
    MessBox aOwn(nullptr, WB_OK | WB_DEF_OK, rtl::OUString(), rtl::OUString(u"Related already"));
    aOwn.RemoveStandardButtons();
    // Carries RET_OK, the default named by the style, so the default survives the removal of the
    // standard OK button.
    aOwn.AddButton(rtl::OUString(u"Edit..."), RET_OK);
    aOwn.AddButton(rtl::OUString(u"Create..."), RET_YES);
    aOwn.AddButton(rtl::OUString(u"Cancel"), RET_CANCEL);
    EXPECT_EQ(aOwn.GetButtons(), (std::vector<short>{RET_OK, RET_YES, RET_CANCEL}));
    EXPECT_EQ(aOwn.GetDefaultButton(), RET_OK);
    // None of the three added buttons returns RET_NO, so the box has to refuse it.
    ModalScript::PushAnswer(RET_NO);
    EXPECT_THROW(aOwn.Execute(), ModalScriptInvalid);
}

TEST_F(LoopTest, MissingOrInvalidAnswersFailLoudly)
{
    EXPECT_THROW(QueryBox(nullptr, WB_YES_NO, rtl::OUString(u"unexpected")).Execute(),
                 ModalScriptMissing);
    // A yes/no box has no Retry button. The refused answer is used up all the same: the last check
    // expects a missing answer, not an invalid one.
    ModalScript::PushAnswer(RET_RETRY);
    EXPECT_THROW(QueryBox(nullptr, WB_YES_NO, rtl::OUString(u"no retry button")).Execute(),
                 ModalScriptInvalid);

    // Inside a posted handler the loop does not swallow it.
    Asker aAsker;
    Application::PostUserEvent(LINK(&aAsker, Asker, Ask));
    EXPECT_THROW(Application::Yield(), ModalScriptMissing);
}

} // namespace
