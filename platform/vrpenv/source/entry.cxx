// The library's entry points: compcore's hooks for the environment "vrp" and the log sink.

#include "jobs.hxx"

#include <vrpenv/vrpenv.h>

namespace vrp
{
void setLogSink(void (*pSink)(void*, const char*), void* pUserData);

namespace
{
std::mutex& bridgesMutex()
{
    static std::mutex s;
    return s;
}

// The state of every live vrp environment of the process.
std::unordered_map<orv_Environment*, std::shared_ptr<VrpBridge>>& bridges()
{
    static auto* s = new std::unordered_map<orv_Environment*, std::shared_ptr<VrpBridge>>;
    return *s;
}

std::shared_ptr<VrpBridge> bridgeOf(orv_Environment* pEnv)
{
    std::lock_guard aGuard(bridgesMutex());
    auto it = bridges().find(pEnv);
    return it == bridges().end() ? nullptr : it->second;
}

void SAL_CALL environmentDisposing(orv_Environment* pEnv)
{
    std::shared_ptr<VrpBridge> pBridge;
    {
        std::lock_guard aGuard(bridgesMutex());
        auto it = bridges().find(pEnv);
        if (it == bridges().end())
            return;
        pBridge = std::move(it->second);
        bridges().erase(it);
    }
    pBridge->terminate("environment disposed", false);
}

void SAL_CALL fetchRemoteInstance(orv_Environment* pEnv, void** ppRemoteI, rtl_uString* pName,
                                  typelib_TypeDescriptionReference* pType, orv_Any** ppException)
{
    std::shared_ptr<VrpBridge> pBridge = bridgeOf(pEnv);
    if (!pBridge)
    {
        setDisposed(ppException, "no protocol runs on this environment");
        return;
    }
    try
    {
        pBridge->fetchInstance(ppRemoteI, pName, pType, ppException);
    }
    catch (const std::bad_alloc&)
    {
        setException(*ppException, "com.tav.quor.orv.RuntimeException",
                     rtl::OUString(u"vrp: out of memory"));
    }
}

// Both sides hold the same binary records: mapping is handing out another reference.
void SAL_CALL identityAcquire(orv_Mapping*) {}
void SAL_CALL identityRelease(orv_Mapping*) {}
void SAL_CALL identityMap(orv_Mapping*, void** ppOut, void* pInterface,
                          typelib_InterfaceTypeDescription*)
{
    if (*ppOut)
    {
        auto* p = static_cast<orv_Interface*>(*ppOut);
        p->release(p);
    }
    *ppOut = pInterface;
    if (pInterface)
    {
        auto* p = static_cast<orv_Interface*>(pInterface);
        p->acquire(p);
    }
}

orv_Mapping g_aIdentity = {identityAcquire, identityRelease, identityMap};

bool isVrp(orv_Environment* pEnv)
{
    return rtl::OUString(pEnv->pTypeName) == u"vrp";
}

bool isPlainBinary(orv_Environment* pEnv)
{
    return !pEnv->pContext && rtl::OUString(pEnv->pTypeName) == u"orv";
}
} // namespace
} // namespace vrp

using namespace vrp;

extern "C"
{

    SAL_DLLPUBLIC void SAL_CALL orv_initEnvironment(orv_Environment* pEnv)
    {
        pEnv->environmentDisposing = environmentDisposing;
        auto* pContext = static_cast<remote_ContextRecord*>(pEnv->pContext);
        // A disposed context, or one whose protocol ran already (an environment asked for
        // again after the first one ended), gets an environment on which nothing runs.
        if (!pContext || !pContext->m_pConnection || pContext->fetchRemoteInstance)
            return;
        auto pBridge = std::make_shared<VrpBridge>(pEnv, pContext);
        {
            std::lock_guard aGuard(bridgesMutex());
            bridges()[pEnv] = pBridge;
        }
        pContext->fetchRemoteInstance = fetchRemoteInstance;
        pBridge->start();
    }

    SAL_DLLPUBLIC void SAL_CALL orv_ext_getMapping(orv_Mapping** ppMapping, orv_Environment* pFrom,
                                                   orv_Environment* pTo)
    {
        if (*ppMapping)
        {
            (*ppMapping)->release(*ppMapping);
            *ppMapping = nullptr;
        }
        // Also for an environment whose connection has ended: its proxies still map.
        if ((isVrp(pFrom) && isPlainBinary(pTo)) || (isVrp(pTo) && isPlainBinary(pFrom)))
            *ppMapping = &g_aIdentity;
    }

    SAL_DLLPUBLIC void SAL_CALL vrpenv_setLogSink(vrpenv_LogSink pSink, void* pUserData)
    {
        setLogSink(pSink, pUserData);
    }

    SAL_DLLPUBLIC sal_uInt64 SAL_CALL vrpenv_setFrameBudget(sal_uInt64 nBytes)
    {
        return vrp::setFrameBudget(nBytes);
    }

    SAL_DLLPUBLIC void SAL_CALL vrpenv_waitForThreads()
    {
        waitForThreads();
    }

    SAL_DLLPUBLIC void SAL_CALL vrpenv_endBridges()
    {
        endAllBridges();
    }

} // extern "C"
