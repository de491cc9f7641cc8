#include <osl/conditn.hxx>
#include <osl/interlck.h>
#include <osl/mutex.hxx>
#include <osl/thread.hxx>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace
{

// Runs f on another thread and waits for it.
template <typename F> void onOtherThread(F f)
{
    std::thread(f).join();
}

} // namespace

TEST(Interlocked, ReturnsTheNewValue)
{
    oslInterlockedCount n = 0;
    EXPECT_EQ(osl_atomic_increment(&n), 1);
    EXPECT_EQ(osl_atomic_increment(&n), 2);
    EXPECT_EQ(osl_atomic_decrement(&n), 1);
    EXPECT_EQ(osl_atomic_decrement(&n), 0);
    EXPECT_EQ(osl_atomic_decrement(&n), -1);
    // Counting from several threads loses nothing.
    oslInterlockedCount shared = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(
            [&]
            {
                for (int i = 0; i < 10000; ++i)
                    osl_atomic_increment(&shared);
            });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(shared, 40000);
}

TEST(Mutex, IsRecursiveAndExcludesOtherThreads)
{
    osl::Mutex m;
    ASSERT_TRUE(m.acquire());
    ASSERT_TRUE(m.acquire()); // re-entry by the owner
    EXPECT_TRUE(m.tryToAcquire());
    bool otherGot = true;
    onOtherThread([&] { otherGot = m.tryToAcquire(); });
    EXPECT_FALSE(otherGot);
    m.release();
    m.release();
    onOtherThread([&] { otherGot = m.tryToAcquire(); });
    EXPECT_FALSE(otherGot); // still held once
    m.release();
    onOtherThread(
        [&]
        {
            otherGot = m.tryToAcquire();
            if (otherGot)
                m.release();
        });
    EXPECT_TRUE(otherGot);
}

TEST(Mutex, GuardsHoldTheMutexForTheirScope)
{
    osl::Mutex m;
    auto heldElsewhere = [&]
    {
        bool free = false;
        onOtherThread(
            [&]
            {
                free = m.tryToAcquire();
                if (free)
                    m.release();
            });
        return !free;
    };
    {
        osl::MutexGuard g(m);
        EXPECT_TRUE(heldElsewhere());
        osl::MutexGuard again(&m);
        EXPECT_TRUE(heldElsewhere());
    }
    EXPECT_FALSE(heldElsewhere());
    {
        osl::ClearableMutexGuard g(m);
        EXPECT_TRUE(heldElsewhere());
        g.clear();
        EXPECT_FALSE(heldElsewhere());
        g.clear(); // a second clear does nothing
    }
    EXPECT_FALSE(heldElsewhere());
    {
        osl::ResettableMutexGuard g(m);
        g.clear();
        EXPECT_FALSE(heldElsewhere());
        g.reset();
        EXPECT_TRUE(heldElsewhere());
    }
    EXPECT_FALSE(heldElsewhere());
}

TEST(Mutex, GlobalMutexIsOneRecursiveMutexForTheProcess)
{
    oslMutex* c = osl_getGlobalMutex();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c, osl_getGlobalMutex());
    osl::Mutex* m = osl::Mutex::getGlobalMutex();
    EXPECT_EQ(m, osl::Mutex::getGlobalMutex());
    EXPECT_EQ(m->getHandle(), *c);
    EXPECT_EQ(osl::GetGlobalMutex()(), m);
    osl::MutexGuard outer(m);
    ASSERT_TRUE(osl_acquireMutex(*c)); // re-entry through the C handle
    bool otherGot = true;
    onOtherThread([&] { otherGot = osl_tryToAcquireMutex(*osl_getGlobalMutex()); });
    EXPECT_FALSE(otherGot);
    osl_releaseMutex(*c);
}

TEST(Condition, IsCreatedResetAndKeepsASetUntilReset)
{
    osl::Condition c;
    EXPECT_FALSE(c.check());
    const TimeValue zero{0, 0};
    EXPECT_EQ(c.wait(&zero), osl::Condition::result_timeout);
    c.set();
    EXPECT_TRUE(c.check());
    // A set before the wait is not lost, and manual reset lets every wait through.
    EXPECT_EQ(c.wait(), osl::Condition::result_ok);
    EXPECT_EQ(c.wait(&zero), osl::Condition::result_ok);
    c.reset();
    EXPECT_FALSE(c.check());
    const TimeValue tiny{0, 1000};
    EXPECT_EQ(c.wait(&tiny), osl::Condition::result_timeout);
    EXPECT_EQ(osl_waitCondition(nullptr, nullptr), osl_cond_result_error);
}

TEST(Condition, WakesAWaiterOnAnotherThread)
{
    osl::Condition ready, go;
    std::atomic<int> stage{0};
    std::thread waiter(
        [&]
        {
            stage = 1;
            ready.set();
            EXPECT_EQ(go.wait(), osl::Condition::result_ok);
            stage = 2;
        });
    EXPECT_EQ(ready.wait(), osl::Condition::result_ok);
    go.set();
    waiter.join();
    EXPECT_EQ(stage.load(), 2);
}

namespace
{

class Worker : public osl::Thread
{
public:
    osl::Condition finished;
    osl::Condition release;
    oslThreadIdentifier seenIdentifier = 0;
    int runs = 0;
    bool terminatedCalled = false;

protected:
    void run() override
    {
        ++runs;
        seenIdentifier = getCurrentIdentifier();
        release.wait();
    }
    void onTerminated() override
    {
        terminatedCalled = true;
        finished.set();
    }
};

// Deletes itself from onTerminated, which destroys its own handle on its own thread.
class SelfDeleting : public osl::Thread
{
public:
    explicit SelfDeleting(osl::Condition& done) : done_(done) {}

protected:
    void run() override {}
    void onTerminated() override
    {
        osl::Condition& done = done_;
        delete this;
        done.set();
    }

private:
    osl::Condition& done_;
};

} // namespace

TEST(Thread, RunsTheBodyThenOnTerminated)
{
    Worker w;
    EXPECT_FALSE(w.isRunning());
    EXPECT_EQ(w.getIdentifier(), 0u);
    ASSERT_TRUE(w.create());
    EXPECT_FALSE(w.create()); // only once
    EXPECT_TRUE(w.isRunning());
    EXPECT_NE(w.getIdentifier(), 0u);
    w.resume(); // harmless on a running thread
    w.release.set();
    w.join();
    EXPECT_FALSE(w.isRunning());
    EXPECT_EQ(w.runs, 1);
    EXPECT_TRUE(w.terminatedCalled);
    EXPECT_EQ(w.seenIdentifier, w.getIdentifier());
    w.join(); // fine on a finished thread
}

TEST(Thread, CreateSuspendedWaitsForResume)
{
    Worker w;
    ASSERT_TRUE(w.createSuspended());
    EXPECT_TRUE(w.isRunning());
    const TimeValue zero{0, 0};
    EXPECT_EQ(w.finished.wait(&zero), osl::Condition::result_timeout);
    EXPECT_EQ(w.runs, 0);
    w.release.set();
    w.resume();
    w.resume();
    w.join();
    EXPECT_EQ(w.runs, 1);
}

TEST(Thread, IdentifiersAreNeverZeroAndDiffer)
{
    oslThreadIdentifier mine = osl::Thread::getCurrentIdentifier();
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(mine, osl_getThreadIdentifier(nullptr));
    std::set<oslThreadIdentifier> ids{mine};
    for (int i = 0; i < 3; ++i)
        onOtherThread([&] { ids.insert(osl_getThreadIdentifier(nullptr)); });
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST(Thread, TerminateMakesScheduleAnswerFalse)
{
    struct Loop : osl::Thread
    {
        std::atomic<int> rounds{0};
        osl::Condition started;
        void run() override
        {
            started.set();
            while (schedule())
                ++rounds;
        }
    } loop;
    ASSERT_TRUE(loop.create());
    loop.started.wait();
    loop.terminate();
    loop.join();
    EXPECT_FALSE(loop.isRunning());
}

TEST(Thread, MayDeleteItselfFromOnTerminated)
{
    osl::Condition done;
    auto* t = new SelfDeleting(done);
    ASSERT_TRUE(t->create());
    EXPECT_EQ(done.wait(), osl::Condition::result_ok);
}

namespace
{

struct CallLog
{
    std::atomic<int> calls{0};
    oslThreadIdentifier id = 0;
    osl::Condition done;
};

void workerEntry(void* p)
{
    auto* log = static_cast<CallLog*>(p);
    ++log->calls;
    log->id = osl_getThreadIdentifier(nullptr);
    log->done.set();
}

} // namespace

TEST(ThreadC, CreatesJoinsAndDestroysHandles)
{
    CallLog log;
    oslThread t = osl_createSuspendedThread(workerEntry, &log);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(osl_isThreadRunning(t));
    osl_resumeThread(t);
    osl_joinWithThread(t);
    EXPECT_FALSE(osl_isThreadRunning(t));
    EXPECT_EQ(log.calls.load(), 1);
    EXPECT_EQ(log.id, osl_getThreadIdentifier(t));
    osl_joinWithThread(t);
    osl_destroyThread(t);

    EXPECT_EQ(osl_createThread(nullptr, nullptr), nullptr);
    osl_resumeThread(nullptr);
    osl_joinWithThread(nullptr);
    osl_destroyThread(nullptr);
}

TEST(ThreadC, DestroyingARunningThreadDetachesIt)
{
    CallLog log;
    oslThread t = osl_createThread(workerEntry, &log);
    ASSERT_NE(t, nullptr);
    osl_destroyThread(t); // the thread goes on by itself
    EXPECT_EQ(log.done.wait(), osl::Condition::result_ok);
    EXPECT_EQ(log.calls.load(), 1);
}

TEST(ThreadC, AThreadNeverResumedDoesNotRun)
{
    CallLog log;
    oslThread t = osl_createSuspendedThread(workerEntry, &log);
    ASSERT_NE(t, nullptr);
    osl_destroyThread(t);
    // Another thread through the same path proves the first one is gone without running.
    CallLog second;
    oslThread u = osl_createThread(workerEntry, &second);
    osl_joinWithThread(u);
    osl_destroyThread(u);
    EXPECT_EQ(log.calls.load(), 0);
    EXPECT_EQ(second.calls.load(), 1);
}

namespace
{

struct SelfDestroy
{
    oslThread handle = nullptr;
    osl::Condition haveHandle, done;
};

void destroyOwnHandle(void* p)
{
    auto* s = static_cast<SelfDestroy*>(p);
    s->haveHandle.wait();
    osl_destroyThread(s->handle); // must detach, not join itself
    s->done.set();
}

} // namespace

TEST(ThreadC, DestroyingTheCallingThreadsOwnHandleDetaches)
{
    SelfDestroy s;
    s.handle = osl_createThread(destroyOwnHandle, &s);
    ASSERT_NE(s.handle, nullptr);
    s.haveHandle.set();
    EXPECT_EQ(s.done.wait(), osl::Condition::result_ok);
}

TEST(Thread, SuspendHoldsTheThreadAtItsNextSchedule)
{
    struct Pausing : osl::Thread
    {
        osl::Condition gate, passed;
        bool scheduleAnswer = false;
        void run() override
        {
            gate.wait();
            scheduleAnswer = schedule();
            passed.set();
        }
    } t;
    ASSERT_TRUE(t.create());
    t.suspend();
    t.gate.set();
    // It cannot get past schedule() while suspended, whenever it gets there.
    const TimeValue zero{0, 0};
    EXPECT_EQ(t.passed.wait(&zero), osl::Condition::result_timeout);
    t.resume();
    EXPECT_EQ(t.passed.wait(), osl::Condition::result_ok);
    EXPECT_TRUE(t.scheduleAnswer);
    t.join();
}
