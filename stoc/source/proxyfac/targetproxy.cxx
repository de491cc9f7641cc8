// The forwarding proxies: queries go to the proxy root (and so to its aggregate), every other
// call straight to the target's binary interface, unchanged.

#include "proxyfac.hxx"

#include <cppo/exception.hxx>
#include <orv/Any.hxx>

namespace stoc_proxyfac
{
namespace
{
TargetInterfaceProxy* proxyOf(void* p)
{
    return static_cast<TargetInterfaceProxy*>(static_cast<orv_Interface*>(p));
}

void SAL_CALL freeProxy(orv_ExtEnvironment*, void* pProxy)
{
    delete proxyOf(pProxy);
}

void SAL_CALL proxyAcquire(orv_Interface* pInterface)
{
    TargetInterfaceProxy* pProxy = proxyOf(pInterface);
    if (osl_atomic_increment(&pProxy->m_nRef) == 1)
    {
        // Revoked at 0 but not yet freed: in use again.
        void* pSelf = pInterface;
        registerProxy(pProxy->m_pRoot->factory().m_pOrvEnv, &pSelf, pProxy->m_pOId,
                      pProxy->m_pTypeDescr);
    }
}

void SAL_CALL proxyRelease(orv_Interface* pInterface)
{
    TargetInterfaceProxy* pProxy = proxyOf(pInterface);
    if (osl_atomic_decrement(&pProxy->m_nRef) == 0)
    {
        // The environment frees the proxy through freeProxy once it discards it.
        orv_ExtEnvironment* pOrv = pProxy->m_pRoot->factory().m_pOrvEnv->pExtEnv;
        pOrv->revokeInterface(pOrv, pInterface);
    }
}

void queryRoot(TargetInterfaceProxy* pProxy, void* pReturn, void* pArgs[], orv_Any** ppException)
{
    orv_Mapping* pMsci2Orv = pProxy->m_pRoot->factory().m_pMsci2Orv;
    auto* pType = *static_cast<typelib_TypeDescriptionReference**>(pArgs[0]);
    try
    {
        orv::Any aRet = pProxy->m_pRoot->queryInterface(orv::Type(pType));
        orv_type_any_constructAndConvert(static_cast<orv_Any*>(pReturn), aRet.pData, aRet.pType,
                                         pMsci2Orv);
        *ppException = nullptr;
    }
    catch (...)
    {
        // Nothing is thrown across the binary boundary: the exception goes into the slot.
        orv::Any aExc = cppo::getCaughtException();
        orv_type_any_constructAndConvert(*ppException, aExc.pData, aExc.pType, pMsci2Orv);
    }
}

void SAL_CALL proxyDispatch(orv_Interface* pInterface, const typelib_TypeDescription* pMemberType,
                            void* pReturn, void* pArgs[], orv_Any** ppException)
{
    TargetInterfaceProxy* pProxy = proxyOf(pInterface);
    switch (reinterpret_cast<const typelib_InterfaceMemberTypeDescription*>(pMemberType)->nPosition)
    {
    case 0:
        queryRoot(pProxy, pReturn, pArgs, ppException);
        return;
    case 1:
        proxyAcquire(pInterface);
        *ppException = nullptr;
        return;
    case 2:
        proxyRelease(pInterface);
        *ppException = nullptr;
        return;
    default:
        pProxy->m_pTarget->pDispatcher(pProxy->m_pTarget, pMemberType, pReturn, pArgs, ppException);
    }
}
} // namespace

void registerProxy(orv_Environment* pOrvEnv, void** ppProxy, rtl_uString* pOId,
                   typelib_InterfaceTypeDescription* pTypeDescr)
{
    orv_ExtEnvironment* pOrv = pOrvEnv->pExtEnv;
    pOrv->registerProxyInterface(pOrv, ppProxy, freeProxy, pOId, pTypeDescr);
}

TargetInterfaceProxy::TargetInterfaceProxy(ProxyRoot* pRoot,
                                           const orv::Reference<orv::XInterface>& xRootCount,
                                           orv_Interface* pTarget, rtl_uString* pOId,
                                           typelib_InterfaceTypeDescription* pTypeDescr,
                                           orv_Interface* pRootInterface)
    : m_nRef(1), m_pRoot(pRoot), m_xRootCount(xRootCount), m_pTarget(pTarget), m_pOId(pOId),
      m_pTypeDescr(pTypeDescr), m_pRootInterface(pRootInterface)
{
    if (m_pRootInterface)
        m_pRootInterface->acquire(m_pRootInterface);
    acquire = proxyAcquire;
    release = proxyRelease;
    pDispatcher = proxyDispatch;
    m_pTarget->acquire(m_pTarget);
    rtl_uString_acquire(m_pOId);
    typelib_typedescription_acquire(&m_pTypeDescr->aBase);
}

TargetInterfaceProxy::~TargetInterfaceProxy()
{
    typelib_typedescription_release(&m_pTypeDescr->aBase);
    rtl_uString_release(m_pOId);
    m_pTarget->release(m_pTarget);
    if (m_pRootInterface)
        m_pRootInterface->release(m_pRootInterface);
    // Last: the root reference may be what keeps the factory, and so the environments, alive.
    m_xRootCount.clear();
}
} // namespace stoc_proxyfac
