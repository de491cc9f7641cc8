// The affine purpose environment: every call that enters it runs on its one inner thread,
// whoever makes it; calls out of it run on the outside thread waiting for them (or on a
// helper thread when none waits). One message slot serves both directions; the condition that
// is set says who is to run the posted call.
//
// The bridge's state lives in a counted core that its threads and every running call share:
// the environment (and so the bridge) may be destroyed by a callee on the inner thread itself,
// which must not stop and join its own thread. Then the outermost waiting caller (or, when
// none waits, a helper thread) stops and joins it once the current call is done.

#include <cppo/helper/purpenv/Environment.hxx>
#include <cppo/helper/purpenv/Mapping.hxx>

#include <osl/conditn.hxx>
#include <osl/log.hxx>
#include <osl/mutex.hxx>
#include <osl/thread.hxx>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace
{
class InnerThread;
class OuterThread;

// The environment's calls run on its own thread and the caller waits for them: without that
// thread a call would wait for ever, so the process ends saying why.
[[noreturn]] void threadNotStarted()
{
    osl::log(osl::LogLevel::Error, "affine",
             "the environment's thread did not start (out of threads or memory)");
    std::abort();
}

struct AffineCore
{
    enum Message : sal_Int32
    {
        MESSAGE_DONE = 0,
        MESSAGE_CALL = 1
    };

    void enter();
    void leave();
    void innerDispatch();
    void outerDispatch(bool bLoop);
    void callInto(const std::shared_ptr<AffineCore>& pSelf, orv_EnvCallee pCallee, va_list* pParam);
    void callOut(const std::shared_ptr<AffineCore>& pSelf, orv_EnvCallee pCallee, va_list* pParam);
    bool isValid(rtl::OUString* pReason) const;
    // The bridge is going; from the inner thread itself the stop is left to others.
    void destroyed(const std::shared_ptr<AffineCore>& pSelf);
    // Stops and joins the inner thread and the last helper; call from an outside thread.
    void stopThreads();

    std::atomic<sal_Int32> m_nMessage{MESSAGE_DONE};
    orv_EnvCallee m_pCallee = nullptr;
    va_list* m_pParam = nullptr;
    osl::Mutex m_aInnerMutex;
    std::atomic<oslThreadIdentifier> m_nInnerThreadId{0};
    InnerThread* m_pInnerThread = nullptr;
    osl::Condition m_aInnerCondition;
    std::atomic<sal_Int32> m_nEnterCount{0};
    osl::Mutex m_aOuterMutex;
    std::atomic<oslThreadIdentifier> m_nOuterThreadId{0};
    osl::Condition m_aOuterCondition;
    OuterThread* m_pOuterThread = nullptr;
    // Set when the bridge was destroyed on its inner thread.
    std::atomic<bool> m_bStopRequested{false};
};

class InnerThread : public osl::Thread
{
public:
    explicit InnerThread(std::shared_ptr<AffineCore> pCore) : m_pCore(std::move(pCore)) {}

private:
    void run() override
    {
        m_pCore->enter();
        m_pCore->innerDispatch();
        m_pCore->leave();
    }
    std::shared_ptr<AffineCore> m_pCore;
};

class OuterThread : public osl::Thread
{
public:
    explicit OuterThread(std::shared_ptr<AffineCore> pCore) : m_pCore(std::move(pCore)) {}

private:
    void run() override
    {
        osl::MutexGuard aGuard(m_pCore->m_aOuterMutex);
        m_pCore->m_nOuterThreadId = osl::Thread::getCurrentIdentifier();
        m_pCore->outerDispatch(false);
        m_pCore->m_nOuterThreadId = 0;
    }
    std::shared_ptr<AffineCore> m_pCore;
};

// Stops the threads of a bridge destroyed on its inner thread when no caller waits; it owns
// itself and goes when done.
class StopThread : public osl::Thread
{
public:
    explicit StopThread(std::shared_ptr<AffineCore> pCore) : m_pCore(std::move(pCore)) {}

private:
    void run() override
    {
        osl::MutexGuard aGuard(m_pCore->m_aOuterMutex);
        m_pCore->stopThreads();
    }
    void onTerminated() override { delete this; }
    std::shared_ptr<AffineCore> m_pCore;
};

void AffineCore::enter()
{
    m_aInnerMutex.acquire();
    if (m_nEnterCount == 0)
        m_nInnerThreadId = osl::Thread::getCurrentIdentifier();
    ++m_nEnterCount;
}

void AffineCore::leave()
{
    if (m_nEnterCount-- == 1)
        m_nInnerThreadId = 0;
    m_aInnerMutex.release();
}

void AffineCore::innerDispatch()
{
    sal_Int32 nMessage;
    do
    {
        m_aInnerCondition.wait();
        m_aInnerCondition.reset();
        nMessage = m_nMessage;
        if (nMessage == MESSAGE_CALL)
        {
            m_pCallee(m_pParam);
            m_nMessage = MESSAGE_DONE;
            m_aOuterCondition.set();
        }
        else if (nMessage != MESSAGE_DONE)
            std::abort();
    } while (nMessage == MESSAGE_CALL);
}

void AffineCore::outerDispatch(bool bLoop)
{
    sal_Int32 nMessage;
    do
    {
        m_aOuterCondition.wait();
        m_aOuterCondition.reset();
        nMessage = m_nMessage;
        if (nMessage == MESSAGE_CALL)
        {
            m_pCallee(m_pParam);
            m_nMessage = MESSAGE_DONE;
            // A helper serves one call: once the inner thread runs on, it must not find the
            // helper's id and take it for a waiting thread.
            if (!bLoop)
                m_nOuterThreadId = 0;
            m_aInnerCondition.set();
        }
        else if (nMessage != MESSAGE_DONE)
            std::abort();
    } while (nMessage == MESSAGE_CALL && bLoop);
}

void AffineCore::callInto(const std::shared_ptr<AffineCore>& pSelf, orv_EnvCallee pCallee,
                          va_list* pParam)
{
    osl::MutexGuard aGuard(m_aOuterMutex);
    if (m_nInnerThreadId == 0 && !m_pInnerThread)
    {
        m_pInnerThread = new InnerThread(pSelf);
        if (!m_pInnerThread->create())
            threadNotStarted();
        m_pInnerThread->resume();
    }
    bool bOutermost = m_nOuterThreadId == 0;
    if (bOutermost)
        m_nOuterThreadId = osl::Thread::getCurrentIdentifier();
    m_pCallee = pCallee;
    m_pParam = pParam;
    m_nMessage = MESSAGE_CALL;
    m_aInnerCondition.set();
    outerDispatch(true);
    if (bOutermost)
    {
        m_nOuterThreadId = 0;
        if (m_bStopRequested)
            stopThreads();
    }
}

void AffineCore::callOut(const std::shared_ptr<AffineCore>& pSelf, orv_EnvCallee pCallee,
                         va_list* pParam)
{
    osl::MutexGuard aInner(m_aInnerMutex);
    if (m_nOuterThreadId == 0)
    {
        osl::MutexGuard aOuter(m_aOuterMutex);
        if (m_nOuterThreadId == 0)
        {
            if (m_pOuterThread)
            {
                m_pOuterThread->join();
                delete m_pOuterThread;
            }
            m_pOuterThread = new OuterThread(pSelf);
            if (!m_pOuterThread->create())
                threadNotStarted();
        }
    }
    m_pCallee = pCallee;
    m_pParam = pParam;
    m_nMessage = MESSAGE_CALL;
    m_aOuterCondition.set();
    innerDispatch();
}

bool AffineCore::isValid(rtl::OUString* pReason) const
{
    if (m_nEnterCount == 0)
    {
        *pReason = u"not entered";
        return false;
    }
    if (m_nInnerThreadId != osl::Thread::getCurrentIdentifier())
    {
        *pReason = u"wrong thread";
        return false;
    }
    *pReason = u"OK";
    return true;
}

void AffineCore::stopThreads()
{
    if (m_pInnerThread)
    {
        m_nMessage = MESSAGE_DONE;
        m_aInnerCondition.set();
        m_pInnerThread->join();
        delete m_pInnerThread;
        m_pInnerThread = nullptr;
    }
    if (m_pOuterThread)
    {
        m_pOuterThread->join();
        delete m_pOuterThread;
        m_pOuterThread = nullptr;
    }
}

void AffineCore::destroyed(const std::shared_ptr<AffineCore>& pSelf)
{
    if (m_nInnerThreadId != osl::Thread::getCurrentIdentifier())
    {
        stopThreads();
        return;
    }
    bool bHelperServes = m_pOuterThread && m_pOuterThread->getIdentifier() == m_nOuterThreadId;
    if (m_nOuterThreadId != 0 && !bHelperServes)
    {
        m_bStopRequested = true; // the waiting caller stops the threads when its call is done
        return;
    }
    auto* pStop = new StopThread(pSelf);
    if (!pStop->create())
        std::abort(); // without it the inner thread would run on forever
}

class AffineBridge : public cppo::Enterable
{
public:
    AffineBridge() : m_pCore(std::make_shared<AffineCore>()) {}
    ~AffineBridge() override { m_pCore->destroyed(m_pCore); }

    void v_enter() override { m_pCore->enter(); }
    void v_leave() override { m_pCore->leave(); }
    // A copy of the core: the call may outlive the bridge.
    void v_callInto_v(orv_EnvCallee pCallee, va_list* pParam) override
    {
        std::shared_ptr<AffineCore> pCore = m_pCore;
        pCore->callInto(pCore, pCallee, pParam);
    }
    void v_callOut_v(orv_EnvCallee pCallee, va_list* pParam) override
    {
        std::shared_ptr<AffineCore> pCore = m_pCore;
        pCore->callOut(pCore, pCallee, pParam);
    }
    bool v_isValid(rtl::OUString* pReason) override { return m_pCore->isValid(pReason); }

private:
    std::shared_ptr<AffineCore> m_pCore;
};
} // namespace

extern "C"
{
    SAL_DLLPUBLIC_EXPORT void SAL_CALL orv_initEnvironment(orv_Environment* pEnv)
    {
        cppo::helper::purpenv::Environment_initWithEnterable(pEnv, new AffineBridge);
    }

    SAL_DLLPUBLIC_EXPORT void SAL_CALL orv_ext_getMapping(orv_Mapping** ppMapping,
                                                          orv_Environment* pFrom,
                                                          orv_Environment* pTo)
    {
        cppo::helper::purpenv::createMapping(ppMapping, pFrom, pTo);
    }
}
