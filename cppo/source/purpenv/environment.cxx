// The purpose environment wrapper: sits in the environment's reserved field as its enterable
// (forwarding to the purpose's own), counts the environment's hard references, and runs every
// registry operation inside the environment.

#include <cppo/helper/purpenv/Environment.hxx>

#include "inside.hxx"

#include <osl/interlck.h>

#include <mutex>
#include <utility>

namespace cppo::helper::purpenv
{
namespace
{
class Base : public cppo::Enterable
{
public:
    Base(orv_Environment* pEnv, cppo::Enterable* pEnterable);

    void v_enter() override { m_pEnterable->m_enter(enterable()); }
    void v_leave() override { m_pEnterable->m_leave(enterable()); }
    void v_callInto_v(orv_EnvCallee pCallee, va_list* pParam) override
    {
        m_pEnterable->m_callInto_v(enterable(), pCallee, pParam);
    }
    void v_callOut_v(orv_EnvCallee pCallee, va_list* pParam) override
    {
        m_pEnterable->m_callOut_v(enterable(), pCallee, pParam);
    }
    bool v_isValid(rtl::OUString* pReason) override
    {
        return m_pEnterable->m_isValid(enterable(), &pReason->pData) != 0;
    }

    static Base* of(orv_Environment* pEnv)
    {
        return static_cast<Base*>(
            static_cast<cppo::Enterable*>(static_cast<orv_Enterable*>(pEnv->pReserved)));
    }
    static Base* of(orv_ExtEnvironment* pEnv) { return of(&pEnv->aBase); }

    void acquire() { osl_atomic_increment(&m_nRef); }
    // Called with the count lock held; gives it up.
    void release(std::unique_lock<std::recursive_mutex>& rGuard);

    oslInterlockedCount m_nRef = 1;
    orv_Environment* m_pEnv;
    cppo::Enterable* m_pEnterable;

    // The operations before installation, restored at the end.
    decltype(orv_Environment::acquire) m_env_acquire;
    decltype(orv_Environment::release) m_env_release;
    decltype(orv_Environment::harden) m_env_harden;
    decltype(orv_Environment::acquireWeak) m_env_acquireWeak;
    decltype(orv_Environment::releaseWeak) m_env_releaseWeak;
    decltype(orv_ExtEnvironment::registerProxyInterface) m_env_registerProxyInterface;
    decltype(orv_ExtEnvironment::revokeInterface) m_env_revokeInterface;
    decltype(orv_ExtEnvironment::getObjectIdentifier) m_env_getObjectIdentifier;
    decltype(orv_ExtEnvironment::getRegisteredInterface) m_env_getRegisteredInterface;
    decltype(orv_ExtEnvironment::getRegisteredInterfaces) m_env_getRegisteredInterfaces;
    decltype(orv_ExtEnvironment::computeObjectIdentifier) m_env_computeObjectIdentifier;
    decltype(orv_ExtEnvironment::acquireInterface) m_env_acquireInterface;
    decltype(orv_ExtEnvironment::releaseInterface) m_env_releaseInterface;

private:
    // The purpose's enterable as its C functions expect it.
    void* enterable() const { return static_cast<orv_Enterable*>(m_pEnterable); }
    void restore();
};

// The wrapper's count and the environment's own count change together under this lock, and a
// wrapper is found through the reserved field and removed only under it. Otherwise a harden
// (how compcore hands out a listed environment) that meets the last release could find a
// wrapper being deleted, or revive the environment after its wrapper went, without its rule.
// Recursive: the environment's own operations may release further environments.
std::recursive_mutex& countMutex()
{
    static auto* s = new std::recursive_mutex;
    return *s;
}

void SAL_CALL s_acquire(orv_Environment* pEnv)
{
    std::lock_guard aGuard(countMutex());
    Base* pBase = Base::of(pEnv);
    if (!pBase || pBase->m_nRef == 0)
    {
        // Going: a reference held from before the wrapper is not the wrapper's to count.
        (pBase ? pBase->m_env_acquire : pEnv->acquire)(pEnv);
        return;
    }
    pBase->m_env_acquire(pEnv);
    pBase->acquire();
}

void SAL_CALL s_release(orv_Environment* pEnv)
{
    std::unique_lock aGuard(countMutex());
    Base* pBase = Base::of(pEnv);
    if (!pBase)
    {
        aGuard.unlock();
        pEnv->release(pEnv);
        return;
    }
    pBase->release(aGuard);
}

// Only a harden that gives an environment counts: every count is given back by a release. A
// going wrapper gives none.
void SAL_CALL s_harden(orv_Environment** ppHardEnv, orv_Environment* pEnv)
{
    if (*ppHardEnv)
    {
        (*ppHardEnv)->release(*ppHardEnv);
        *ppHardEnv = nullptr;
    }
    std::lock_guard aGuard(countMutex());
    Base* pBase = Base::of(pEnv);
    if (!pBase)
    {
        pEnv->harden(ppHardEnv, pEnv);
        return;
    }
    if (pBase->m_nRef == 0)
        return;
    pBase->m_env_harden(ppHardEnv, pEnv);
    if (*ppHardEnv)
        pBase->acquire();
}

void SAL_CALL s_acquireWeak(orv_Environment* pEnv)
{
    std::unique_lock aGuard(countMutex());
    Base* pBase = Base::of(pEnv);
    auto op = pBase ? pBase->m_env_acquireWeak : pEnv->acquireWeak;
    aGuard.unlock();
    op(pEnv);
}

void SAL_CALL s_releaseWeak(orv_Environment* pEnv)
{
    std::unique_lock aGuard(countMutex());
    Base* pBase = Base::of(pEnv);
    auto op = pBase ? pBase->m_env_releaseWeak : pEnv->releaseWeak;
    aGuard.unlock();
    op(pEnv);
}

// Each registry operation runs inside the environment; the saved operation is taken before,
// since the wrapper may be gone once the call returns.
void SAL_CALL s_registerProxyInterface(orv_ExtEnvironment* pEnv, void** ppProxy,
                                       orv_freeProxyFunc freeProxy, rtl_uString* pOId,
                                       typelib_InterfaceTypeDescription* pTypeDescr)
{
    auto op = Base::of(pEnv)->m_env_registerProxyInterface;
    rtl_uString_acquire(pOId);
    invokeInside(&pEnv->aBase, [&] { op(pEnv, ppProxy, freeProxy, pOId, pTypeDescr); });
    rtl_uString_release(pOId);
}

void SAL_CALL s_revokeInterface(orv_ExtEnvironment* pEnv, void* pInterface)
{
    auto op = Base::of(pEnv)->m_env_revokeInterface;
    invokeInside(&pEnv->aBase, [&] { op(pEnv, pInterface); });
}

void SAL_CALL s_getObjectIdentifier(orv_ExtEnvironment* pEnv, rtl_uString** ppOId, void* pInterface)
{
    auto op = Base::of(pEnv)->m_env_getObjectIdentifier;
    invokeInside(&pEnv->aBase, [&] { op(pEnv, ppOId, pInterface); });
}

void SAL_CALL s_getRegisteredInterface(orv_ExtEnvironment* pEnv, void** ppInterface,
                                       rtl_uString* pOId,
                                       typelib_InterfaceTypeDescription* pTypeDescr)
{
    auto op = Base::of(pEnv)->m_env_getRegisteredInterface;
    rtl_uString_acquire(pOId);
    invokeInside(&pEnv->aBase, [&] { op(pEnv, ppInterface, pOId, pTypeDescr); });
    rtl_uString_release(pOId);
}

void SAL_CALL s_getRegisteredInterfaces(orv_ExtEnvironment* pEnv, void*** pppInterfaces,
                                        sal_Int32* pnLen, orv_memAlloc memAlloc)
{
    auto op = Base::of(pEnv)->m_env_getRegisteredInterfaces;
    invokeInside(&pEnv->aBase, [&] { op(pEnv, pppInterfaces, pnLen, memAlloc); });
}

void SAL_CALL s_computeObjectIdentifier(orv_ExtEnvironment* pEnv, rtl_uString** ppOId,
                                        void* pInterface)
{
    auto op = Base::of(pEnv)->m_env_computeObjectIdentifier;
    invokeInside(&pEnv->aBase, [&] { op(pEnv, ppOId, pInterface); });
}

void SAL_CALL s_acquireInterface(orv_ExtEnvironment* pEnv, void* pInterface)
{
    auto op = Base::of(pEnv)->m_env_acquireInterface;
    invokeInside(&pEnv->aBase, [&] { op(pEnv, pInterface); });
}

void SAL_CALL s_releaseInterface(orv_ExtEnvironment* pEnv, void* pInterface)
{
    auto op = Base::of(pEnv)->m_env_releaseInterface;
    invokeInside(&pEnv->aBase, [&] { op(pEnv, pInterface); });
}

Base::Base(orv_Environment* pEnv, cppo::Enterable* pEnterable)
    : m_pEnv(pEnv), m_pEnterable(pEnterable)
{
    orv_ExtEnvironment* pExt = pEnv->pExtEnv;
    m_env_acquire = std::exchange(pEnv->acquire, s_acquire);
    m_env_release = std::exchange(pEnv->release, s_release);
    m_env_harden = std::exchange(pEnv->harden, s_harden);
    m_env_acquireWeak = std::exchange(pEnv->acquireWeak, s_acquireWeak);
    m_env_releaseWeak = std::exchange(pEnv->releaseWeak, s_releaseWeak);
    m_env_registerProxyInterface =
        std::exchange(pExt->registerProxyInterface, s_registerProxyInterface);
    m_env_revokeInterface = std::exchange(pExt->revokeInterface, s_revokeInterface);
    m_env_getObjectIdentifier = std::exchange(pExt->getObjectIdentifier, s_getObjectIdentifier);
    m_env_getRegisteredInterface =
        std::exchange(pExt->getRegisteredInterface, s_getRegisteredInterface);
    m_env_getRegisteredInterfaces =
        std::exchange(pExt->getRegisteredInterfaces, s_getRegisteredInterfaces);
    m_env_computeObjectIdentifier =
        std::exchange(pExt->computeObjectIdentifier, s_computeObjectIdentifier);
    m_env_acquireInterface = std::exchange(pExt->acquireInterface, s_acquireInterface);
    m_env_releaseInterface = std::exchange(pExt->releaseInterface, s_releaseInterface);
    pEnv->pReserved = static_cast<orv_Enterable*>(this);
}

void Base::restore()
{
    orv_ExtEnvironment* pExt = m_pEnv->pExtEnv;
    m_pEnv->acquire = m_env_acquire;
    m_pEnv->release = m_env_release;
    m_pEnv->harden = m_env_harden;
    m_pEnv->acquireWeak = m_env_acquireWeak;
    m_pEnv->releaseWeak = m_env_releaseWeak;
    pExt->registerProxyInterface = m_env_registerProxyInterface;
    pExt->revokeInterface = m_env_revokeInterface;
    pExt->getObjectIdentifier = m_env_getObjectIdentifier;
    pExt->getRegisteredInterface = m_env_getRegisteredInterface;
    pExt->getRegisteredInterfaces = m_env_getRegisteredInterfaces;
    pExt->computeObjectIdentifier = m_env_computeObjectIdentifier;
    pExt->acquireInterface = m_env_acquireInterface;
    pExt->releaseInterface = m_env_releaseInterface;
    m_pEnv->pReserved = nullptr;
}

// The release that reaches 0 takes the wrapper away and hands itself on to the environment.
// That release runs without the lock (it may destroy the environment, and with it others) and
// before the record is restored: from the moment the count is 0 no harden succeeds, so nothing
// can take the environment up again through the restored record. A weak reference keeps the
// record until it is restored.
void Base::release(std::unique_lock<std::recursive_mutex>& rGuard)
{
    if (osl_atomic_decrement(&m_nRef) != 0)
    {
        m_env_release(m_pEnv);
        rGuard.unlock();
        return;
    }
    orv_Environment* pEnv = m_pEnv;
    m_env_acquireWeak(pEnv);
    auto envRelease = m_env_release;
    rGuard.unlock();
    envRelease(pEnv);
    rGuard.lock();
    restore();
    rGuard.unlock();
    delete m_pEnterable;
    delete this;
    pEnv->releaseWeak(pEnv);
}
} // namespace

void Environment_initWithEnterable(orv_Environment* pEnvironment, cppo::Enterable* pEnterable)
{
    new Base(pEnvironment, pEnterable);
}
} // namespace cppo::helper::purpenv
