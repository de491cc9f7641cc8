// osl::Thread: a thread object whose body is the virtual run().
#pragma once

#include <osl/thread.h>
#include <rtl/alloc.h>

#include <cstddef>

namespace osl
{

class Thread
{
public:
    static void* operator new(std::size_t n) { return rtl_allocateMemory(n); }
    static void operator delete(void* p) { rtl_freeMemory(p); }
    static void* operator new(std::size_t, void* p) { return p; }
    static void operator delete(void*, void*) {}

    Thread() : m_hThread(nullptr) {}
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // The virtual members keep this order: destructor, suspend, resume, terminate, join,
    // schedule, run, onTerminated.
    virtual ~Thread() { osl_destroyThread(m_hThread); }
    virtual void suspend() { osl_suspendThread(m_hThread); }
    virtual void resume() { osl_resumeThread(m_hThread); }
    virtual void terminate() { osl_terminateThread(m_hThread); }
    virtual void join() { osl_joinWithThread(m_hThread); }
    // For run(): false once terminate() was called; pauses while suspended.
    virtual bool schedule() { return m_hThread ? osl_scheduleThread(m_hThread) : false; }

    // Starts the thread (created suspended, then resumed at once). False when it was created
    // already.
    [[nodiscard]] bool create()
    {
        if (!createSuspended())
            return false;
        osl_resumeThread(m_hThread);
        return true;
    }
    [[nodiscard]] bool createSuspended()
    {
        if (m_hThread)
            return false;
        m_hThread = osl_createSuspendedThread(threadFunc, this);
        return m_hThread != nullptr;
    }
    bool isRunning() const { return m_hThread && osl_isThreadRunning(m_hThread); }
    oslThreadIdentifier getIdentifier() const
    {
        return m_hThread ? osl_getThreadIdentifier(m_hThread) : 0;
    }
    static oslThreadIdentifier getCurrentIdentifier() { return osl_getThreadIdentifier(nullptr); }
    static void yield() { osl_yieldThread(); }
    static void wait(const TimeValue& delay) { osl_waitThread(&delay); }

protected:
    virtual void run() = 0;
    // After run(), on the thread itself; may delete this object.
    virtual void onTerminated() {}

private:
    static void threadFunc(void* param)
    {
        Thread* self = static_cast<Thread*>(param);
        self->run();
        self->onTerminated();
    }

    oslThread m_hThread;
};

} // namespace osl
