// The unsafe purpose environment: never entered by two threads at once. A thread inside holds
// one recursive mutex until its outermost leave, through nested entries and call-outs alike.
//
// The mutex and counts live in a counted core that every running call shares: a callee may
// destroy the environment (and so the bridge) while the call that runs it still has to leave.

#include <cppo/helper/purpenv/Environment.hxx>
#include <cppo/helper/purpenv/Mapping.hxx>

#include <osl/mutex.hxx>
#include <osl/thread.hxx>

#include <atomic>
#include <memory>

namespace
{
struct UnsafeCore
{
    void enter()
    {
        m_aMutex.acquire();
        if (m_nEnterCount == 0)
            m_nOwnerThreadId = osl::Thread::getCurrentIdentifier();
        ++m_nEnterCount;
    }

    void leave()
    {
        if (m_nEnterCount-- == 1)
            m_nOwnerThreadId = 0;
        m_aMutex.release();
    }

    // The count drops around the callee so that its own call-ins start and end at 0; the
    // mutex stays held, so no other thread gets in meanwhile.
    void callOut(orv_EnvCallee pCallee, va_list* pParam)
    {
        --m_nEnterCount;
        pCallee(pParam);
        ++m_nEnterCount;
        if (m_nOwnerThreadId == 0)
            m_nOwnerThreadId = osl::Thread::getCurrentIdentifier();
    }

    bool isValid(rtl::OUString* pReason) const
    {
        if (m_nEnterCount == 0)
        {
            *pReason = u"not entered";
            return false;
        }
        if (m_nOwnerThreadId != osl::Thread::getCurrentIdentifier())
        {
            *pReason = u"wrong thread";
            return false;
        }
        *pReason = u"OK";
        return true;
    }

    osl::Mutex m_aMutex;
    // Changed only by the thread holding the mutex; read by any thread asking isValid.
    std::atomic<sal_Int32> m_nEnterCount{0};
    std::atomic<oslThreadIdentifier> m_nOwnerThreadId{0};
};

class UnsafeBridge : public cppo::Enterable
{
public:
    UnsafeBridge() : m_pCore(std::make_shared<UnsafeCore>()) {}

    void v_enter() override { m_pCore->enter(); }
    void v_leave() override { m_pCore->leave(); }
    void v_callInto_v(orv_EnvCallee pCallee, va_list* pParam) override
    {
        std::shared_ptr<UnsafeCore> pCore = m_pCore;
        pCore->enter();
        pCallee(pParam);
        pCore->leave();
    }
    void v_callOut_v(orv_EnvCallee pCallee, va_list* pParam) override
    {
        std::shared_ptr<UnsafeCore> pCore = m_pCore;
        pCore->callOut(pCallee, pParam);
    }
    bool v_isValid(rtl::OUString* pReason) override { return m_pCore->isValid(pReason); }

private:
    std::shared_ptr<UnsafeCore> m_pCore;
};
} // namespace

extern "C"
{
    SAL_DLLPUBLIC_EXPORT void SAL_CALL orv_initEnvironment(orv_Environment* pEnv)
    {
        cppo::helper::purpenv::Environment_initWithEnterable(pEnv, new UnsafeBridge);
    }

    SAL_DLLPUBLIC_EXPORT void SAL_CALL orv_ext_getMapping(orv_Mapping** ppMapping,
                                                          orv_Environment* pFrom,
                                                          orv_Environment* pTo)
    {
        cppo::helper::purpenv::createMapping(ppMapping, pFrom, pTo);
    }
}
