// Environments: the table of live environments, their object registries, entering and
// invoking, and the current context of each thread.

#include "environment_impl.hxx"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Any.hxx>
#include <orv/dispatcher.h>
#include <orv/enterable.h>
#include <osl/module.h>

using com::tav::quor::orv::XInterface;

namespace com::tav::quor::orv::impl
{
namespace
{
std::u16string toU16(const rtl_uString* p)
{
    return std::u16string(p->buffer, static_cast<std::size_t>(p->length));
}

rtl_uString* newU16(const std::u16string& s)
{
    rtl_uString* p = nullptr;
    rtl_uString_newFromStr_WithLength(&p, s.data(), static_cast<sal_Int32>(s.size()));
    return p;
}

bool sameInterfaceName(const typelib_TypeDescription* a, const typelib_TypeDescription* b)
{
    return typelib_typedescription_equals(a, b) != 0;
}

// A 16-byte random process identity in hex, part of every object identifier.
const std::string& processId()
{
    static const std::string s = []
    {
        std::random_device aRandom;
        char aBuf[33];
        for (int i = 0; i < 4; ++i)
            std::snprintf(aBuf + 8 * i, 9, "%08x", static_cast<unsigned>(aRandom()));
        return std::string(aBuf, 32);
    }();
    return s;
}

void* cppQueryXInterface(void* p)
{
    return detail::cppQueryInterface(p, TypeOf<XInterface>::get().getTypeLibType());
}

void* binQueryXInterface(void* p)
{
    return impl::binaryQueryInterface(p, TypeOf<XInterface>::get().getTypeLibType());
}

// -- the record operations

EnvImpl* self(orv_Environment* p)
{
    return static_cast<EnvImpl*>(reinterpret_cast<orv_ExtEnvironment*>(p));
}
EnvImpl* self(orv_ExtEnvironment* p)
{
    return static_cast<EnvImpl*>(p);
}

struct EnvTable
{
    std::mutex m_aMutex;
    std::unordered_map<std::string, EnvImpl*> m_aEnvs;
};

EnvTable& envTable()
{
    static EnvTable* s = new EnvTable; // outlives every static that may release an environment
    return *s;
}

void SAL_CALL envAcquire(orv_Environment* pEnv)
{
    ++self(pEnv)->m_nRef;
}

void destroyEnv(EnvImpl* p)
{
    if (orv_Environment* pPeer = std::exchange(p->m_pBinaryPeer, nullptr))
        pPeer->release(pPeer);
    if (!p->m_bDisposed)
    {
        p->m_bDisposed = true;
        if (p->aBase.environmentDisposing)
            p->aBase.environmentDisposing(&p->aBase);
    }
    if (--p->m_nWeak == 0)
        delete p;
}

void SAL_CALL envRelease(orv_Environment* pEnv)
{
    EnvImpl* p = self(pEnv);
    {
        // The table lock makes the last release and a concurrent lookup agree.
        EnvTable& t = envTable();
        std::lock_guard aGuard(t.m_aMutex);
        if (--p->m_nRef != 0)
            return;
        if (p->m_bShared)
        {
            auto it = t.m_aEnvs.find(p->m_aKey);
            if (it != t.m_aEnvs.end() && it->second == p)
                t.m_aEnvs.erase(it);
        }
    }
    destroyEnv(p);
}

void SAL_CALL envAcquireWeak(orv_Environment* pEnv)
{
    ++self(pEnv)->m_nWeak;
}

void SAL_CALL envReleaseWeak(orv_Environment* pEnv)
{
    if (--self(pEnv)->m_nWeak == 0)
        delete self(pEnv);
}

void SAL_CALL envHarden(orv_Environment** ppHardEnv, orv_Environment* pEnv)
{
    if (*ppHardEnv)
    {
        (*ppHardEnv)->release(*ppHardEnv);
        *ppHardEnv = nullptr;
    }
    EnvImpl* p = self(pEnv);
    EnvTable& t = envTable();
    std::lock_guard aGuard(t.m_aMutex);
    sal_Int32 n = p->m_nRef.load();
    while (n > 0 && !p->m_nRef.compare_exchange_weak(n, n + 1))
    {
    }
    if (n > 0)
        *ppHardEnv = pEnv;
}

void SAL_CALL envDispose(orv_Environment* pEnv)
{
    EnvImpl* p = self(pEnv);
    if (p->m_bDisposed)
        return;
    p->m_bDisposed = true;
    if (p->aBase.environmentDisposing)
        p->aBase.environmentDisposing(&p->aBase);
}

void SAL_CALL extAcquireInterface(orv_ExtEnvironment* pEnv, void* pInterface)
{
    if (self(pEnv)->m_bCpp)
        static_cast<XInterface*>(pInterface)->acquire();
    else
        static_cast<orv_Interface*>(pInterface)->acquire(static_cast<orv_Interface*>(pInterface));
}

void SAL_CALL extReleaseInterface(orv_ExtEnvironment* pEnv, void* pInterface)
{
    if (self(pEnv)->m_bCpp)
        static_cast<XInterface*>(pInterface)->release();
    else
        static_cast<orv_Interface*>(pInterface)->release(static_cast<orv_Interface*>(pInterface));
}

void SAL_CALL extComputeObjectIdentifier(orv_ExtEnvironment* pEnv, rtl_uString** ppOId,
                                         void* pInterface)
{
    if (*ppOId)
    {
        rtl_uString_release(*ppOId);
        *ppOId = nullptr;
    }
    EnvImpl* p = self(pEnv);
    void* pIdentity = p->m_bCpp ? cppQueryXInterface(pInterface) : binQueryXInterface(pInterface);
    if (!pIdentity)
        return;
    char aBuf[32];
    std::snprintf(aBuf, sizeof aBuf, "%p", pIdentity);
    std::string aOId = std::string(aBuf) + ";" + p->m_aTypeName + "[0];" + processId();
    extReleaseInterface(pEnv, pIdentity);
    rtl_uString_newFromAscii(ppOId, aOId.c_str());
}

void SAL_CALL extGetObjectIdentifier(orv_ExtEnvironment* pEnv, rtl_uString** ppOId,
                                     void* pInterface)
{
    EnvImpl* p = self(pEnv);
    {
        std::lock_guard aGuard(p->m_aMutex);
        auto it = p->m_aByPointer.find(pInterface);
        if (it != p->m_aByPointer.end())
        {
            if (*ppOId)
                rtl_uString_release(*ppOId);
            *ppOId = newU16(it->second.aOId);
            return;
        }
    }
    extComputeObjectIdentifier(pEnv, ppOId, pInterface);
}

EnvImpl::Entry* findInterfaceEntry(EnvImpl::Object& rObj, typelib_InterfaceTypeDescription* pType,
                                   bool bDerivedToo)
{
    for (EnvImpl::Entry& e : rObj.aEntries)
        if (sameInterfaceName(&e.pType->aBase, &pType->aBase))
            return &e;
    if (bDerivedToo)
        for (EnvImpl::Entry& e : rObj.aEntries)
            if (typelib_typedescription_isAssignableFrom(&pType->aBase, &e.pType->aBase))
                return &e;
    return nullptr;
}

// Registers under the lock; answers the interface to hand back and whether the given one lost.
// A plain registration counts on the pointer handed back, to be matched by a revocation of its
// own. A proxy revokes itself once per life (its count going from one to none), so a proxy that
// loses to one already registered only acquires that one: counting it too would keep the
// winner registered, and alive, for good.
void* doRegister(EnvImpl* p, void* pInterface, orv_freeProxyFunc freeProxy, rtl_uString* pOId,
                 typelib_InterfaceTypeDescription* pType, bool* pReplaced, bool bProxy)
{
    std::u16string aOId = toU16(pOId);
    EnvImpl::Object& rObj = p->m_aObjects[aOId];
    *pReplaced = false;
    if (EnvImpl::Entry* e = findInterfaceEntry(rObj, pType, false))
    {
        if (e->pInterface != pInterface)
        {
            *pReplaced = true;
            if (!bProxy)
                ++p->m_aByPointer[e->pInterface].nCount;
            extAcquireInterface(p, e->pInterface);
        }
        else
            ++p->m_aByPointer[e->pInterface].nCount;
        return e->pInterface;
    }
    typelib_typedescription_acquire(&pType->aBase);
    rObj.aEntries.push_back(EnvImpl::Entry{pInterface, pType});
    EnvImpl::Pointer& rPointer = p->m_aByPointer[pInterface];
    rPointer.aOId = aOId;
    if (!rPointer.freeProxy)
        rPointer.freeProxy = freeProxy;
    ++rPointer.nCount;
    return pInterface;
}

void SAL_CALL extRegisterInterface(orv_ExtEnvironment* pEnv, void** ppInterface, rtl_uString* pOId,
                                   typelib_InterfaceTypeDescription* pTypeDescr)
{
    EnvImpl* p = self(pEnv);
    void* pGiven = *ppInterface;
    bool bReplaced;
    {
        std::lock_guard aGuard(p->m_aMutex);
        *ppInterface = doRegister(p, pGiven, nullptr, pOId, pTypeDescr, &bReplaced, false);
    }
    if (bReplaced)
        extReleaseInterface(pEnv, pGiven);
}

void SAL_CALL extRegisterProxyInterface(orv_ExtEnvironment* pEnv, void** ppProxy,
                                        orv_freeProxyFunc freeProxy, rtl_uString* pOId,
                                        typelib_InterfaceTypeDescription* pTypeDescr)
{
    EnvImpl* p = self(pEnv);
    void* pGiven = *ppProxy;
    bool bReplaced;
    {
        std::lock_guard aGuard(p->m_aMutex);
        *ppProxy = doRegister(p, pGiven, freeProxy, pOId, pTypeDescr, &bReplaced, true);
    }
    // The new proxy was never handed out: discard it.
    if (bReplaced && freeProxy)
        freeProxy(pEnv, pGiven);
}

void SAL_CALL extRevokeInterface(orv_ExtEnvironment* pEnv, void* pInterface)
{
    EnvImpl* p = self(pEnv);
    orv_freeProxyFunc freeProxy = nullptr;
    std::vector<typelib_InterfaceTypeDescription*> aTypes;
    {
        std::lock_guard aGuard(p->m_aMutex);
        auto it = p->m_aByPointer.find(pInterface);
        if (it == p->m_aByPointer.end())
            return;
        if (--it->second.nCount > 0)
            return;
        freeProxy = it->second.freeProxy;
        auto oit = p->m_aObjects.find(it->second.aOId);
        p->m_aByPointer.erase(it);
        if (oit != p->m_aObjects.end())
        {
            auto& rEntries = oit->second.aEntries;
            std::erase_if(rEntries,
                          [&](const EnvImpl::Entry& e)
                          {
                              if (e.pInterface != pInterface)
                                  return false;
                              aTypes.push_back(e.pType);
                              return true;
                          });
            if (rEntries.empty())
                p->m_aObjects.erase(oit);
        }
    }
    for (typelib_InterfaceTypeDescription* pType : aTypes)
        typelib_typedescription_release(&pType->aBase);
    if (freeProxy)
        freeProxy(pEnv, pInterface);
}

void SAL_CALL extGetRegisteredInterface(orv_ExtEnvironment* pEnv, void** ppInterface,
                                        rtl_uString* pOId,
                                        typelib_InterfaceTypeDescription* pTypeDescr)
{
    EnvImpl* p = self(pEnv);
    if (*ppInterface)
    {
        extReleaseInterface(pEnv, *ppInterface);
        *ppInterface = nullptr;
    }
    std::lock_guard aGuard(p->m_aMutex);
    auto it = p->m_aObjects.find(toU16(pOId));
    if (it == p->m_aObjects.end())
        return;
    if (EnvImpl::Entry* e = findInterfaceEntry(it->second, pTypeDescr, true))
    {
        // Acquiring under the lock keeps a proxy that is being revoked alive (it re-registers).
        extAcquireInterface(pEnv, e->pInterface);
        *ppInterface = e->pInterface;
    }
}

void SAL_CALL extGetRegisteredInterfaces(orv_ExtEnvironment* pEnv, void*** pppInterfaces,
                                         sal_Int32* pnLen, orv_memAlloc memAlloc)
{
    EnvImpl* p = self(pEnv);
    std::lock_guard aGuard(p->m_aMutex);
    std::vector<void*> aAll;
    for (auto& o : p->m_aObjects)
        for (auto& e : o.second.aEntries)
            aAll.push_back(e.pInterface);
    *pnLen = static_cast<sal_Int32>(aAll.size());
    *pppInterfaces = static_cast<void**>(memAlloc(aAll.size() * sizeof(void*) + 1));
    for (std::size_t i = 0; i < aAll.size(); ++i)
    {
        extAcquireInterface(pEnv, aAll[i]);
        (*pppInterfaces)[i] = aAll[i];
    }
}

std::string envNameAscii(const rtl_uString* p)
{
    std::string s;
    for (sal_Int32 i = 0; i < p->length; ++i)
        s.push_back(static_cast<char>(p->buffer[i] < 0x80 ? p->buffer[i] : '?'));
    return s;
}

std::string keyOf(const std::string& rName, void* pContext)
{
    char aBuf[32];
    std::snprintf(aBuf, sizeof aBuf, "%p", pContext);
    return rName + "|" + aBuf;
}

// The library that sets up an environment of this type name, or empty for the built-in ones:
// a purpose names it ("msci:affine" -> libaffineenv.so), and so does any other type name, such
// as a remote protocol ("vrp" -> libvrpenv.so).
std::string libraryOf(const std::string& rTypeName)
{
    std::string::size_type n = rTypeName.find(':');
    if (n == std::string::npos)
        return rTypeName == "msci" || rTypeName == "orv" ? std::string()
                                                         : "lib" + rTypeName + "env.so";
    std::string aPurpose = rTypeName.substr(n + 1);
    std::string::size_type m = aPurpose.find(':');
    if (m != std::string::npos)
        aPurpose = aPurpose.substr(0, m);
    return "lib" + aPurpose + "env.so";
}

// Loads the library of the environment's type name and lets it set up the environment. A
// name whose library is missing cannot be served.
bool initPurpose(EnvImpl* p)
{
    std::string aLib = libraryOf(p->m_aTypeName);
    if (aLib.empty())
        return true;
    // Next to this library first (the program directory), then where the loader looks.
    oslModule h =
        osl_loadModuleRelativeAscii(reinterpret_cast<oslGenericFunction>(&orv_getEnvironment),
                                    aLib.c_str(), SAL_LOADMODULE_NOW | SAL_LOADMODULE_GLOBAL);
    if (!h)
        h = osl_loadModuleAscii(aLib.c_str(), SAL_LOADMODULE_NOW | SAL_LOADMODULE_GLOBAL);
    if (!h)
        return false;
    auto init = reinterpret_cast<orv_initEnvironmentFunc>(
        osl_getAsciiFunctionSymbol(h, "orv_initEnvironment"));
    p->m_pPurposeMapping =
        reinterpret_cast<void*>(osl_getAsciiFunctionSymbol(h, "orv_ext_getMapping"));
    if (!init)
        return false;
    init(&p->aBase);
    return true;
}
} // namespace

EnvImpl::EnvImpl(const std::string& rTypeName, void* pContext, bool bShared)
    : m_aTypeName(rTypeName), m_aKey(keyOf(rTypeName, pContext)), m_bShared(bShared)
{
    std::memset(static_cast<orv_ExtEnvironment*>(this), 0, sizeof(orv_ExtEnvironment));
    // "msci" and its purpose variants hold C++ objects; everything else binary records.
    m_bCpp = rTypeName == "msci" || rTypeName.compare(0, 5, "msci:") == 0;
    aBase.pReserved = nullptr;
    rtl_uString_newFromAscii(&aBase.pTypeName, rTypeName.c_str());
    aBase.pContext = pContext;
    aBase.pExtEnv = this;
    aBase.acquire = envAcquire;
    aBase.release = envRelease;
    aBase.acquireWeak = envAcquireWeak;
    aBase.releaseWeak = envReleaseWeak;
    aBase.harden = envHarden;
    aBase.dispose = envDispose;
    aBase.environmentDisposing = nullptr;
    registerInterface = extRegisterInterface;
    registerProxyInterface = extRegisterProxyInterface;
    revokeInterface = extRevokeInterface;
    getObjectIdentifier = extGetObjectIdentifier;
    getRegisteredInterface = extGetRegisteredInterface;
    getRegisteredInterfaces = extGetRegisteredInterfaces;
    computeObjectIdentifier = extComputeObjectIdentifier;
    acquireInterface = extAcquireInterface;
    releaseInterface = extReleaseInterface;
}

EnvImpl::~EnvImpl()
{
    for (auto& o : m_aObjects)
        for (auto& e : o.second.aEntries)
            typelib_typedescription_release(&e.pType->aBase);
    rtl_uString_release(aBase.pTypeName);
}

EnvImpl* EnvImpl::get(orv_Environment* pEnv)
{
    return self(pEnv);
}

namespace
{
// Held while an environment that a library sets up is looked up or made, so that nobody gets
// it before its library's initialisation (which wraps its operations) is done. Recursive: an
// initialisation may ask for further environments.
std::recursive_mutex& setUpMutex()
{
    static auto* s = new std::recursive_mutex;
    return *s;
}

// A C++ purpose environment "msci:p" runs under the rule of its binary counterpart "orv:p"
// (same context): the calls its objects get arrive through "orv:p", so both must be one
// domain, with one enterable.
bool bindBinaryPeer(EnvImpl* p)
{
    if (!p->m_bCpp || p->m_aTypeName.find(':') == std::string::npos)
        return true;
    p->m_pBinaryPeer = getEnvironment("orv" + p->m_aTypeName.substr(4), p->aBase.pContext);
    return p->m_pBinaryPeer != nullptr;
}
// A hard reference to an environment found in the table, given the weak one taken under the
// table lock (released here), or null when the environment is going. Through the record's
// harden and outside the table lock: a purpose environment's wrapper counts the reference
// and decides, under its own lock, whether its environment is still alive.
orv_Environment* hardenListed(EnvImpl* p)
{
    orv_Environment* pHard = nullptr;
    p->aBase.harden(&pHard, &p->aBase);
    envReleaseWeak(&p->aBase);
    return pHard;
}
} // namespace

orv_Environment* getEnvironment(const std::string& rTypeName, void* pContext)
{
    std::unique_lock<std::recursive_mutex> aSetUp(setUpMutex(), std::defer_lock);
    if (!libraryOf(rTypeName).empty())
        aSetUp.lock();
    EnvTable& t = envTable();
    std::string aKey = keyOf(rTypeName, pContext);
    EnvImpl* pNew = nullptr;
    while (!pNew)
    {
        EnvImpl* pFound = nullptr;
        {
            std::lock_guard aGuard(t.m_aMutex);
            auto it = t.m_aEnvs.find(aKey);
            if (it == t.m_aEnvs.end())
            {
                pNew = new EnvImpl(rTypeName, pContext, true);
                // The two environments of this process's own code live as long as the process.
                if (!pContext && (rTypeName == "msci" || rTypeName == "orv"))
                    pNew->m_nRef = 2;
                t.m_aEnvs.emplace(aKey, pNew);
                break;
            }
            pFound = it->second;
            ++pFound->m_nWeak;
        }
        if (orv_Environment* pHard = hardenListed(pFound))
            return pHard;
        // Going: a new environment takes its place (its last release then leaves the table
        // alone).
        std::lock_guard aGuard(t.m_aMutex);
        auto it = t.m_aEnvs.find(aKey);
        if (it != t.m_aEnvs.end() && it->second == pFound)
            t.m_aEnvs.erase(it);
    }
    if (!initPurpose(pNew) || !bindBinaryPeer(pNew))
    {
        pNew->aBase.release(&pNew->aBase);
        return nullptr;
    }
    return &pNew->aBase;
}

orv_Environment* builtinEnvironment(bool bCpp)
{
    static orv_Environment* s_pCpp = getEnvironment("msci", nullptr);
    static orv_Environment* s_pBin = getEnvironment("orv", nullptr);
    return bCpp ? s_pCpp : s_pBin;
}

namespace
{
thread_local orv_Environment* t_pCurrent = nullptr;

// The enterable whose rule applies in the environment: its own, or its binary peer's.
orv_Enterable* enterableOf(orv_Environment* pEnv)
{
    if (!pEnv)
        return nullptr;
    if (orv_Environment* pPeer = EnvImpl::get(pEnv)->m_pBinaryPeer)
        pEnv = pPeer;
    return static_cast<orv_Enterable*>(pEnv->pReserved);
}

// Runs a callee as (environment, callee, argument list) with the environment current on the
// thread the enterable runs it on, which need not be the caller's.
void SAL_CALL runInside(va_list* pParam)
{
    orv_Environment* pEnv = va_arg(*pParam, orv_Environment*);
    orv_EnvCallee pCallee = va_arg(*pParam, orv_EnvCallee);
    va_list* pCalleeParam = va_arg(*pParam, va_list*);
    orv_Environment* pSaved = std::exchange(t_pCurrent, pEnv);
    pCallee(pCalleeParam);
    t_pCurrent = pSaved;
}

// Leaves the current environment through its call-out, then invokes from outside.
void SAL_CALL invokeOutside(va_list* pParam)
{
    orv_Environment* pEnv = va_arg(*pParam, orv_Environment*);
    orv_EnvCallee pCallee = va_arg(*pParam, orv_EnvCallee);
    va_list* pCalleeParam = va_arg(*pParam, va_list*);
    orv_Environment* pSaved = std::exchange(t_pCurrent, nullptr);
    orv_Environment_invoke_v(pEnv, pCallee, pCalleeParam);
    t_pCurrent = pSaved;
}

void callThrough(orv_Enterable_callInto_v pCall, orv_Enterable* pEnterable, orv_EnvCallee pHelper,
                 ...)
{
    va_list aParam;
    va_start(aParam, pHelper);
    pCall(pEnterable, pHelper, &aParam);
    va_end(aParam);
}

struct CurrentContexts
{
    std::vector<std::pair<std::string, void*>> aSlots;
    ~CurrentContexts()
    {
        // Contexts still set when the thread ends are dropped here.
        for (auto& s : aSlots)
            if (s.second)
            {
                if (s.first == "msci")
                    static_cast<XInterface*>(s.second)->release();
                else
                    static_cast<orv_Interface*>(s.second)->release(
                        static_cast<orv_Interface*>(s.second));
            }
    }
};
thread_local CurrentContexts t_aContexts;

void acquireIn(const std::string& rEnv, void* p)
{
    if (rEnv == "msci" || rEnv.compare(0, 5, "msci:") == 0)
        static_cast<XInterface*>(p)->acquire();
    else
        static_cast<orv_Interface*>(p)->acquire(static_cast<orv_Interface*>(p));
}

void releaseIn(const std::string& rEnv, void* p)
{
    if (rEnv == "msci" || rEnv.compare(0, 5, "msci:") == 0)
        static_cast<XInterface*>(p)->release();
    else
        static_cast<orv_Interface*>(p)->release(static_cast<orv_Interface*>(p));
}
} // namespace
} // namespace com::tav::quor::orv::impl

using namespace com::tav::quor::orv::impl;

extern "C"
{

    void SAL_CALL orv_getEnvironment(orv_Environment** ppEnv, rtl_uString* pEnvDcp, void* pContext)
    {
        if (*ppEnv)
        {
            (*ppEnv)->release(*ppEnv);
            *ppEnv = nullptr;
        }
        if (!pEnvDcp || pEnvDcp->length == 0)
            return;
        *ppEnv = getEnvironment(envNameAscii(pEnvDcp), pContext);
    }

    sal_Bool SAL_CALL orv_isForeignInterface(orv_Environment* pEnv, void* pInterface)
    {
        if (!pEnv || !pInterface || !pEnv->pExtEnv || !self(pEnv)->m_bCpp)
            return false;
        EnvImpl* p = self(pEnv);
        std::u16string aOId;
        {
            std::lock_guard aGuard(p->m_aMutex);
            auto it = p->m_aByPointer.find(pInterface);
            if (it == p->m_aByPointer.end() || !it->second.freeProxy)
                return false;
            aOId = it->second.aOId;
        }
        // A C++ proxy stands for a binary object: one of this process (an invocation adapter,
        // say), or, when the binary environment knows the identifier only as proxies, one
        // further away.
        orv_Environment* pBin = getEnvironment("orv" + p->m_aTypeName.substr(4), p->aBase.pContext);
        if (!pBin)
            return false;
        bool bForeign = false;
        {
            EnvImpl* b = self(pBin);
            std::lock_guard aGuard(b->m_aMutex);
            auto oit = b->m_aObjects.find(aOId);
            if (oit != b->m_aObjects.end() && !oit->second.aEntries.empty())
            {
                bForeign = true;
                for (const EnvImpl::Entry& e : oit->second.aEntries)
                {
                    auto pit = b->m_aByPointer.find(e.pInterface);
                    if (pit == b->m_aByPointer.end() || !pit->second.freeProxy)
                        bForeign = false;
                }
            }
        }
        pBin->release(pBin);
        return bForeign;
    }

    void SAL_CALL orv_createEnvironment(orv_Environment** ppEnv, rtl_uString* pEnvDcp,
                                        void* pContext)
    {
        if (*ppEnv)
        {
            (*ppEnv)->release(*ppEnv);
            *ppEnv = nullptr;
        }
        if (!pEnvDcp || pEnvDcp->length == 0)
            return;
        *ppEnv = &(new EnvImpl(envNameAscii(pEnvDcp), pContext, false))->aBase;
    }

    void SAL_CALL orv_getRegisteredEnvironments(orv_Environment*** pppEnvs, sal_Int32* pnLen,
                                                orv_memAlloc memAlloc, rtl_uString* pEnvDcp)
    {
        EnvTable& t = envTable();
        std::string aName = pEnvDcp ? envNameAscii(pEnvDcp) : std::string();
        std::vector<EnvImpl*> aFound;
        {
            std::lock_guard aGuard(t.m_aMutex);
            for (auto& e : t.m_aEnvs)
                if (aName.empty() || e.second->m_aTypeName == aName)
                {
                    ++e.second->m_nWeak;
                    aFound.push_back(e.second);
                }
        }
        std::vector<orv_Environment*> aLive;
        for (EnvImpl* p : aFound)
            if (orv_Environment* pHard = hardenListed(p))
                aLive.push_back(pHard);
        *pnLen = static_cast<sal_Int32>(aLive.size());
        *pppEnvs =
            static_cast<orv_Environment**>(memAlloc(aLive.size() * sizeof(orv_Environment*) + 1));
        for (std::size_t i = 0; i < aLive.size(); ++i)
            (*pppEnvs)[i] = aLive[i];
    }

    // Within one domain (no enterable, or the same one) the callee runs directly; into a domain
    // it runs through that enterable's callInto, out of one through the current enterable's
    // callOut (and from there on as from outside). The callee finds its environment current
    // on whatever thread the enterable runs it.
    void SAL_CALL orv_Environment_invoke_v(orv_Environment* pEnv, orv_EnvCallee pCallee,
                                           va_list* pParam)
    {
        orv_Environment* pCurrent = t_pCurrent;
        if (pEnv == pCurrent || !pEnv)
        {
            pCallee(pParam);
            return;
        }
        orv_Enterable* pFrom = enterableOf(pCurrent);
        orv_Enterable* pInto = enterableOf(pEnv);
        if (pFrom == pInto)
        {
            t_pCurrent = pEnv;
            pCallee(pParam);
            t_pCurrent = pCurrent;
            return;
        }
        if (pFrom)
            callThrough(pFrom->m_callOut_v, pFrom, invokeOutside, pEnv, pCallee, pParam);
        else
            callThrough(pInto->m_callInto_v, pInto, runInside, pEnv, pCallee, pParam);
    }

    void SAL_CALL_ELLIPSE orv_Environment_invoke(orv_Environment* pEnv, orv_EnvCallee pCallee, ...)
    {
        va_list aParam;
        va_start(aParam, pCallee);
        orv_Environment_invoke_v(pEnv, pCallee, &aParam);
        va_end(aParam);
    }

    void SAL_CALL orv_Environment_enter(orv_Environment* pEnv)
    {
        orv_Enterable* pLeft = enterableOf(t_pCurrent);
        orv_Enterable* pEntered = enterableOf(pEnv);
        if (pLeft != pEntered)
        {
            if (pLeft)
                pLeft->m_leave(pLeft);
            if (pEntered)
                pEntered->m_enter(pEntered);
        }
        t_pCurrent = pEnv;
    }

    void SAL_CALL orv_getCurrentEnvironment(orv_Environment** ppEnv)
    {
        if (*ppEnv)
        {
            (*ppEnv)->release(*ppEnv);
            *ppEnv = nullptr;
        }
        if (t_pCurrent)
        {
            t_pCurrent->acquire(t_pCurrent);
            *ppEnv = t_pCurrent;
        }
    }

    int SAL_CALL orv_Environment_isValid(orv_Environment* pEnv, rtl_uString** pReason)
    {
        if (orv_Enterable* p = enterableOf(pEnv))
            return p->m_isValid(p, pReason);
        if (pReason)
            rtl_uString_newFromAscii(pReason, "OK");
        return 1;
    }

    sal_Bool SAL_CALL orv_getCurrentContext(void** ppCurrentContext, rtl_uString* pEnvDcp,
                                            void* /*pEnvContext*/)
    {
        std::string aEnv = pEnvDcp ? envNameAscii(pEnvDcp) : std::string("msci");
        if (*ppCurrentContext)
        {
            releaseIn(aEnv, *ppCurrentContext);
            *ppCurrentContext = nullptr;
        }
        for (auto& s : t_aContexts.aSlots)
            if (s.first == aEnv && s.second)
            {
                acquireIn(aEnv, s.second);
                *ppCurrentContext = s.second;
            }
        return sal_True;
    }

    sal_Bool SAL_CALL orv_setCurrentContext(void* pCurrentContext, rtl_uString* pEnvDcp,
                                            void* /*pEnvContext*/)
    {
        std::string aEnv = pEnvDcp ? envNameAscii(pEnvDcp) : std::string("msci");
        if (pCurrentContext)
            acquireIn(aEnv, pCurrentContext);
        for (auto& s : t_aContexts.aSlots)
            if (s.first == aEnv)
            {
                void* pOld = s.second;
                s.second = pCurrentContext;
                if (pOld)
                    releaseIn(aEnv, pOld);
                return sal_True;
            }
        t_aContexts.aSlots.emplace_back(aEnv, pCurrentContext);
        return sal_True;
    }

} // extern "C"
