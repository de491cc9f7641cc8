// Threads and manual-reset conditions of the system layer.
#include <osl/conditn.h>
#include <osl/thread.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

namespace
{

std::atomic<oslThreadIdentifier> g_nextIdentifier{1};
thread_local oslThreadIdentifier t_identifier = 0;
thread_local rtl_TextEncoding t_encoding = RTL_TEXTENCODING_UTF8;

oslThreadIdentifier newIdentifier()
{
    oslThreadIdentifier id;
    do
        id = g_nextIdentifier.fetch_add(1);
    while (id == 0); // after wrapping around: 0 means "none"
    return id;
}

} // namespace

// Shared by the handle and the running thread; whichever lets go last frees it.
struct oslThreadImpl
{
    std::mutex m;
    std::condition_variable cv;
    pthread_t tid{};
    oslWorkerFunction worker = nullptr;
    void* arg = nullptr;
    oslThreadIdentifier ident = 0;
    int refs = 2;
    bool suspended = true;
    bool started = false;
    bool terminate = false;
    bool finished = false;
    bool abandoned = false; // the handle was destroyed before the thread ever ran
    bool joinedOrDetached = false;
};

namespace
{

bool isSelf(const oslThreadImpl* t)
{
    return t->ident == t_identifier;
}

void unref(oslThreadImpl* t)
{
    bool last;
    {
        std::lock_guard<std::mutex> g(t->m);
        last = --t->refs == 0;
    }
    if (last)
        delete t;
}

void* trampoline(void* p)
{
    auto* t = static_cast<oslThreadImpl*>(p);
    t_identifier = t->ident;
    bool run;
    {
        std::unique_lock<std::mutex> g(t->m);
        t->cv.wait(g, [t] { return !t->suspended || t->abandoned; });
        run = !t->abandoned;
        t->started = run;
    }
    if (run)
        t->worker(t->arg);
    {
        std::lock_guard<std::mutex> g(t->m);
        t->finished = true;
    }
    t->cv.notify_all();
    unref(t);
    return nullptr;
}

oslThread create(oslWorkerFunction worker, void* arg, bool suspended)
{
    if (!worker)
        return nullptr;
    auto* t = new (std::nothrow) oslThreadImpl;
    if (!t)
        return nullptr;
    t->worker = worker;
    t->arg = arg;
    t->ident = newIdentifier();
    t->suspended = suspended;
    if (pthread_create(&t->tid, nullptr, trampoline, t) != 0)
    {
        delete t;
        return nullptr;
    }
    return t;
}

} // namespace

extern "C"
{

    oslThread osl_createThread(oslWorkerFunction worker, void* arg)
    {
        return create(worker, arg, false);
    }

    oslThread osl_createSuspendedThread(oslWorkerFunction worker, void* arg)
    {
        return create(worker, arg, true);
    }

    void osl_resumeThread(oslThread t)
    {
        if (!t)
            return;
        {
            std::lock_guard<std::mutex> g(t->m);
            t->suspended = false;
        }
        t->cv.notify_all();
    }

    void osl_suspendThread(oslThread t)
    {
        if (!t)
            return;
        std::lock_guard<std::mutex> g(t->m);
        if (!t->finished)
            t->suspended = true;
    }

    void osl_terminateThread(oslThread t)
    {
        if (!t)
            return;
        {
            std::lock_guard<std::mutex> g(t->m);
            t->terminate = true;
            // A suspended thread must wake up to learn it should stop.
            t->suspended = false;
        }
        t->cv.notify_all();
    }

    sal_Bool osl_scheduleThread(oslThread t)
    {
        if (!t)
            return false;
        std::unique_lock<std::mutex> g(t->m);
        if (isSelf(t))
            t->cv.wait(g, [t] { return !t->suspended; });
        return !t->terminate;
    }

    void osl_joinWithThread(oslThread t)
    {
        if (!t || isSelf(t))
            return;
        bool join;
        {
            std::lock_guard<std::mutex> g(t->m);
            join = !t->joinedOrDetached;
            t->joinedOrDetached = true;
        }
        if (join)
        {
            pthread_join(t->tid, nullptr);
            return;
        }
        // Joined or detached before: wait for the end through the shared state.
        std::unique_lock<std::mutex> g(t->m);
        t->cv.wait(g, [t] { return t->finished; });
    }

    void osl_destroyThread(oslThread t)
    {
        if (!t)
            return;
        {
            std::lock_guard<std::mutex> g(t->m);
            if (!t->joinedOrDetached)
            {
                pthread_detach(t->tid);
                t->joinedOrDetached = true;
            }
            if (!t->started && t->suspended)
                t->abandoned = true; // never resumed: let it end without running
            else
                t->suspended = false; // nobody is left to resume it
        }
        t->cv.notify_all();
        unref(t);
    }

    sal_Bool osl_isThreadRunning(const oslThread t)
    {
        if (!t)
            return false;
        std::lock_guard<std::mutex> g(t->m);
        return !t->finished && !t->abandoned;
    }

    oslThreadIdentifier osl_getThreadIdentifier(oslThread t)
    {
        if (t)
            return t->ident;
        if (t_identifier == 0)
            t_identifier = newIdentifier();
        return t_identifier;
    }

    void osl_yieldThread(void)
    {
        sched_yield();
    }

    void osl_waitThread(const TimeValue* delay)
    {
        if (!delay)
            return;
        std::this_thread::sleep_for(std::chrono::seconds(delay->Seconds) +
                                    std::chrono::nanoseconds(delay->Nanosec));
    }

    rtl_TextEncoding osl_getThreadTextEncoding(void)
    {
        return t_encoding;
    }

    rtl_TextEncoding osl_setThreadTextEncoding(rtl_TextEncoding encoding)
    {
        rtl_TextEncoding old = t_encoding;
        // "Unknown" stands for the system's character set, which is UTF-8 here.
        t_encoding = encoding == RTL_TEXTENCODING_DONTKNOW ? RTL_TEXTENCODING_UTF8 : encoding;
        return old;
    }

} // extern "C"

// Conditions

struct oslConditionImpl
{
    std::mutex m;
    std::condition_variable cv;
    bool set = false;
};

extern "C"
{

    oslCondition osl_createCondition(void)
    {
        return new (std::nothrow) oslConditionImpl;
    }

    void osl_destroyCondition(oslCondition c)
    {
        delete c;
    }

    sal_Bool osl_setCondition(oslCondition c)
    {
        if (!c)
            return false;
        {
            std::lock_guard<std::mutex> g(c->m);
            c->set = true;
        }
        c->cv.notify_all();
        return true;
    }

    sal_Bool osl_resetCondition(oslCondition c)
    {
        if (!c)
            return false;
        std::lock_guard<std::mutex> g(c->m);
        c->set = false;
        return true;
    }

    oslConditionResult osl_waitCondition(oslCondition c, const TimeValue* timeout)
    {
        if (!c)
            return osl_cond_result_error;
        std::unique_lock<std::mutex> g(c->m);
        if (!timeout)
        {
            c->cv.wait(g, [c] { return c->set; });
            return osl_cond_result_ok;
        }
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(timeout->Seconds) +
                     std::chrono::nanoseconds(timeout->Nanosec);
        return c->cv.wait_until(g, limit, [c] { return c->set; }) ? osl_cond_result_ok
                                                                  : osl_cond_result_timeout;
    }

    sal_Bool osl_checkCondition(oslCondition c)
    {
        if (!c)
            return false;
        std::lock_guard<std::mutex> g(c->m);
        return c->set;
    }

} // extern "C"
