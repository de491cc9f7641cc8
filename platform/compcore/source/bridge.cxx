// Mappings: the registry of mappings, cascades through the binary representation, and the
// "msci" <-> "orv" bridge built from the generated dispatchers and proxies.
//
// A C++ object mapped to "orv" gets a stub (a binary record whose dispatch calls the
// generated dispatcher); a binary interface mapped to "msci" gets a generated proxy. Both
// sides register under the object's identifier, so mapping a stub back gives the original
// C++ object, and mapping a proxy back gives the original binary interface.

#include "environment_impl.hxx"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <cppo/exception.hxx>
#include <orv/dispatcher.h>
#include <orv/genimpl.hxx>

using namespace com::tav::quor::orv;
using namespace com::tav::quor::orv::impl;

namespace com::tav::quor::orv::gen
{
struct ProxyInit
{
    Bridge* pBridge;
    orv_Interface* pTarget;
    typelib_InterfaceTypeDescription* pType;
    rtl_uString* pOId;
};

struct BridgeMapping : orv_Mapping
{
    Bridge* pBridge;
};

struct Bridge
{
    EnvImpl* pCpp;
    EnvImpl* pBin;
    BridgeMapping aCpp2Bin;
    BridgeMapping aBin2Cpp;
    std::mutex aMutex;
    std::unordered_map<XInterface*, const BridgeInfo*> aProxies;
    // Its mappings handed out, stubs and proxies: the bridge holds its two environments
    // while any of them lives, so that purpose and remote environments can go.
    std::atomic<sal_Int32> nRef{0};
};
} // namespace com::tav::quor::orv::gen

using gen::Bridge;
using gen::BridgeMapping;

// The bridge whose C++ side is pEnv (freeing a proxy starts from its environment).
Bridge* bridgeOfCppEnv(orv_ExtEnvironment* pEnv);
// A holder of the bridge (a handed-out mapping, a stub, a proxy) comes and goes.
void acquireBridge(Bridge* b);
void releaseBridge(Bridge* b);

namespace
{
using TD = typelib_TypeDescription;
using ITD = typelib_InterfaceTypeDescription;

TD* queryMember()
{
    static TD* s_p = describe(refByAsciiName("com.tav.quor.orv.XInterface::queryInterface",
                                             typelib_TypeClass_INTERFACE_METHOD));
    return s_p;
}

const gen::BridgeInfo* bridgeInfo(ITD* td)
{
    for (ITD* p = td; p; p = p->pBaseTypeDescription)
        if (const gen::TypeEntry* e = findEntry(p->aBase.pTypeName))
            if (e->bridge)
                return e->bridge;
    return nullptr;
}

// Buffers for the values of one call: the usual few small ones inside the object, so a call
// allocates nothing for them; larger or more values on the heap. All are freed with the object.
class CallBuffers
{
public:
    CallBuffers() = default;
    CallBuffers(const CallBuffers&) = delete;
    CallBuffers& operator=(const CallBuffers&) = delete;
    ~CallBuffers()
    {
        for (void* p : m_aHeap)
            std::free(p);
    }

    void* take(TD* td)
    {
        std::size_t n = td && td->nSize > 0 ? static_cast<std::size_t>(td->nSize) : 1;
        std::size_t nAligned =
            (n + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
        if (m_nUsed + nAligned <= sizeof(m_aInline))
        {
            void* p = m_aInline + m_nUsed;
            m_nUsed += nAligned;
            return p;
        }
        m_aHeap.reserve(m_aHeap.size() + 1);
        void* p = std::malloc(n);
        if (!p)
            throw std::bad_alloc();
        m_aHeap.push_back(p);
        return p;
    }

private:
    alignas(std::max_align_t) unsigned char m_aInline[256];
    std::size_t m_nUsed = 0;
    std::vector<void*> m_aHeap;
};

// A short list kept inline up to eight entries (the parameters of nearly every member).
template <class T> class ShortList
{
public:
    void push_back(T v)
    {
        if (m_nSize < kInline && m_aMore.empty())
            m_aInline[m_nSize] = v;
        else
        {
            if (m_aMore.empty())
                m_aMore.assign(m_aInline, m_aInline + m_nSize);
            m_aMore.push_back(v);
        }
        ++m_nSize;
    }
    std::size_t size() const { return m_nSize; }
    const T& operator[](std::size_t i) const { return m_aMore.empty() ? m_aInline[i] : m_aMore[i]; }

private:
    static constexpr std::size_t kInline = 8;
    T m_aInline[kInline] = {};
    std::size_t m_nSize = 0;
    std::vector<T> m_aMore;
};

// Argument pointers of a call, inline for up to eight.
class ArgPointers
{
public:
    explicit ArgPointers(std::size_t n)
    {
        if (n > kInline)
            m_aMore.resize(n);
    }
    void*& operator[](std::size_t i) { return m_aMore.empty() ? m_aInline[i] : m_aMore[i]; }
    void** data() { return m_aMore.empty() ? m_aInline : m_aMore.data(); }

private:
    static constexpr std::size_t kInline = 8;
    void* m_aInline[kInline] = {};
    std::vector<void*> m_aMore;
};

bool isVoid(TD* td)
{
    return !td || td->eTypeClass == typelib_TypeClass_VOID;
}

// -- stubs: binary records over C++ objects

struct Stub : orv_Interface
{
    std::atomic<sal_Int32> nRef{1};
    Bridge* pBridge = nullptr;
    XInterface* pCpp = nullptr;
    ITD* pType = nullptr;
    rtl_uString* pOId = nullptr;
    const gen::BridgeInfo* pInfo = nullptr;
};

void SAL_CALL freeStub(orv_ExtEnvironment*, void* p)
{
    auto* s = static_cast<Stub*>(static_cast<orv_Interface*>(p));
    s->pBridge->pCpp->revokeInterface(s->pBridge->pCpp, s->pCpp);
    s->pCpp->release();
    typelib_typedescription_release(&s->pType->aBase);
    rtl_uString_release(s->pOId);
    Bridge* b = s->pBridge;
    delete s;
    releaseBridge(b);
}

void SAL_CALL stubAcquire(orv_Interface* p)
{
    auto* s = static_cast<Stub*>(p);
    if (++s->nRef == 1)
    {
        // Revived while being revoked: register again.
        void* pSelf = s;
        s->pBridge->pBin->registerProxyInterface(s->pBridge->pBin, &pSelf, freeStub, s->pOId,
                                                 s->pType);
    }
}

void SAL_CALL stubRelease(orv_Interface* p)
{
    auto* s = static_cast<Stub*>(p);
    if (--s->nRef == 0)
        s->pBridge->pBin->revokeInterface(s->pBridge->pBin, s);
}

void exceptionToBinary(Bridge* b, orv_Any** ppExc)
{
    Any aExc = cppo::getCaughtException();
    orv_any_constructAndConvert(*ppExc, aExc.pData, describe(aExc.pType), &b->aCpp2Bin);
}

void stubQuery(Stub* s, void* pReturn, void* pArgs[], orv_Any** ppExc)
{
    typelib_TypeDescriptionReference* pType =
        *static_cast<typelib_TypeDescriptionReference**>(pArgs[0]);
    try
    {
        Any aRet = s->pCpp->queryInterface(Type(pType));
        void* pBin = nullptr;
        if (aRet.pType->eTypeClass == typelib_TypeClass_INTERFACE)
            if (void* pI = *static_cast<void**>(aRet.pData))
                s->pBridge->aCpp2Bin.mapInterface(&s->pBridge->aCpp2Bin, &pBin, pI,
                                                  reinterpret_cast<ITD*>(describe(aRet.pType)));
        if (pBin)
        {
            orv_type_any_construct(static_cast<orv_Any*>(pReturn), &pBin, aRet.pType, nullptr);
            static_cast<orv_Interface*>(pBin)->release(static_cast<orv_Interface*>(pBin));
        }
        else
            orv_any_construct(static_cast<orv_Any*>(pReturn), nullptr, nullptr, nullptr);
        *ppExc = nullptr;
    }
    catch (...)
    {
        exceptionToBinary(s->pBridge, ppExc);
    }
}

// Types of the arguments and of the result of a call, from the member's description: an
// attribute read has a result and no argument, a write one in-argument and no result.
struct Param
{
    TD* pType = nullptr;
    bool bIn = false;
    bool bOut = false;
};

struct Signature
{
    ShortList<Param> aParams;
    TD* pRetTD = nullptr;
};

Signature signatureOf(const TD* pMemberTD, bool bRead)
{
    Signature sig;
    if (pMemberTD->eTypeClass == typelib_TypeClass_INTERFACE_METHOD)
    {
        auto* m = reinterpret_cast<const typelib_InterfaceMethodTypeDescription*>(pMemberTD);
        for (sal_Int32 i = 0; i < m->nParams; ++i)
            sig.aParams.push_back(Param{describe(m->pParams[i].pTypeRef), m->pParams[i].bIn != 0,
                                        m->pParams[i].bOut != 0});
        sig.pRetTD = describe(m->pReturnTypeRef);
        return sig;
    }
    auto* a = reinterpret_cast<const typelib_InterfaceAttributeTypeDescription*>(pMemberTD);
    TD* pAttr = describe(a->pAttributeTypeRef);
    if (bRead)
        sig.pRetTD = pAttr;
    else
        sig.aParams.push_back(Param{pAttr, true, false});
    return sig;
}

// A value that has one form in C++ and binary: a number, boolean, char or string.
bool isShared(typelib_TypeClass eClass)
{
    return (eClass >= typelib_TypeClass_CHAR && eClass <= typelib_TypeClass_DOUBLE) ||
           eClass == typelib_TypeClass_STRING;
}

// A method whose parameters are all [in] values of one form, and whose result is one or none: the
// C++ object can be called with the caller's own values and write its result where the caller
// wants it, with nothing converted, copied or destroyed.
bool sharesValues(const TD* pMemberTD, void* pReturn)
{
    if (pMemberTD->eTypeClass != typelib_TypeClass_INTERFACE_METHOD)
        return false;
    auto* m = reinterpret_cast<const typelib_InterfaceMethodTypeDescription*>(pMemberTD);
    for (sal_Int32 i = 0; i < m->nParams; ++i)
        if (m->pParams[i].bOut || !isShared(m->pParams[i].pTypeRef->eTypeClass))
            return false;
    typelib_TypeClass eReturn = m->pReturnTypeRef->eTypeClass;
    return eReturn == typelib_TypeClass_VOID || (pReturn && isShared(eReturn));
}

// The binary call of a member on a C++ object: positions 0-2 are the stub's own query, acquire and
// release; any other member has its [in] values converted to C++, is called through the generated
// dispatcher, and on success gets its [out] values and result converted back; a C++ exception
// becomes the binary exception in *ppExc. Every C++ buffer is freed on both paths.
void SAL_CALL stubDispatch(orv_Interface* pI, const TD* pMemberTD, void* pReturn, void* pArgs[],
                           orv_Any** ppExc)
{
    auto* s = static_cast<Stub*>(pI);
    auto* pMember = reinterpret_cast<const typelib_InterfaceMemberTypeDescription*>(pMemberTD);
    sal_Int32 nPos = pMember->nPosition;
    switch (nPos)
    {
    case 0:
        stubQuery(s, pReturn, pArgs, ppExc);
        return;
    case 1:
        stubAcquire(s);
        *ppExc = nullptr;
        return;
    case 2:
        stubRelease(s);
        *ppExc = nullptr;
        return;
    default:
        break;
    }
    Bridge* b = s->pBridge;
    if (sharesValues(pMemberTD, pReturn))
    {
        gen::StubCall aCall;
        aCall.m_ppArgs = pArgs;
        aCall.m_pReturn = pReturn;
        try
        {
            s->pInfo->dispatch(s->pCpp, nPos, aCall);
            *ppExc = nullptr;
        }
        catch (...)
        {
            exceptionToBinary(b, ppExc);
        }
        return;
    }
    auto [aParams, pRetTD] = signatureOf(pMemberTD, pReturn != nullptr);
    std::size_t n = aParams.size();
    CallBuffers aBuffers;
    ArgPointers aCppArgs(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        aCppArgs[i] = aBuffers.take(aParams[i].pType);
        if (aParams[i].bIn)
            orv_copyAndConvertData(aCppArgs[i], pArgs[i], aParams[i].pType, &b->aBin2Cpp);
        else
            orv_constructData(aCppArgs[i], aParams[i].pType);
    }
    void* pCppRet = isVoid(pRetTD) ? nullptr : aBuffers.take(pRetTD);
    gen::StubCall aCall;
    aCall.m_ppArgs = aCppArgs.data();
    aCall.m_pReturn = pCppRet;
    bool bOk = false;
    try
    {
        s->pInfo->dispatch(s->pCpp, nPos, aCall);
        bOk = true;
    }
    catch (...)
    {
        exceptionToBinary(b, ppExc);
    }
    if (bOk)
    {
        for (std::size_t i = 0; i < n; ++i)
        {
            if (!aParams[i].bOut)
                continue;
            if (aParams[i].bIn)
                orv_destructData(pArgs[i], aParams[i].pType, nullptr);
            orv_copyAndConvertData(pArgs[i], aCppArgs[i], aParams[i].pType, &b->aCpp2Bin);
        }
        if (pCppRet)
        {
            if (pReturn)
                orv_copyAndConvertData(pReturn, pCppRet, pRetTD, &b->aCpp2Bin);
            orv_destructData(pCppRet, pRetTD, detail::cppRelease);
        }
        *ppExc = nullptr;
    }
    for (std::size_t i = 0; i < n; ++i)
        orv_destructData(aCppArgs[i], aParams[i].pType, detail::cppRelease);
}

// -- the two directions of the bridge

void SAL_CALL bridgeAcquire(orv_Mapping* pMapping)
{
    acquireBridge(static_cast<BridgeMapping*>(pMapping)->pBridge);
}

void SAL_CALL bridgeRelease(orv_Mapping* pMapping)
{
    releaseBridge(static_cast<BridgeMapping*>(pMapping)->pBridge);
}

// What a mapping finds before it makes anything: the interface the target environment already
// holds for the object, or null. Otherwise *ppOId is the object's identifier (to be released by
// the caller) and *ppInfo the generated bridge code of the type; both null when it cannot be
// mapped.
void* findMapped(EnvImpl* pFrom, EnvImpl* pTo, void* pInterface, ITD* pType, rtl_uString** ppOId,
                 const gen::BridgeInfo** ppInfo)
{
    pFrom->getObjectIdentifier(pFrom, ppOId, pInterface);
    if (!*ppOId)
        return nullptr;
    void* pFound = nullptr;
    pTo->getRegisteredInterface(pTo, &pFound, *ppOId, pType);
    if (!pFound)
        *ppInfo = bridgeInfo(pType);
    if (pFound || !*ppInfo)
    {
        rtl_uString_release(*ppOId);
        *ppOId = nullptr;
    }
    return pFound;
}

void SAL_CALL cpp2bin(orv_Mapping* pMapping, void** ppOut, void* pInterface, ITD* pType)
{
    Bridge* b = static_cast<BridgeMapping*>(pMapping)->pBridge;
    if (*ppOut)
    {
        static_cast<orv_Interface*>(*ppOut)->release(static_cast<orv_Interface*>(*ppOut));
        *ppOut = nullptr;
    }
    if (!pInterface || !pType)
        return;
    rtl_uString* pOId = nullptr;
    const gen::BridgeInfo* pInfo = nullptr;
    if (void* pFound = findMapped(b->pCpp, b->pBin, pInterface, pType, &pOId, &pInfo))
    {
        *ppOut = pFound;
        return;
    }
    if (!pOId)
        return;
    auto* s = new Stub;
    s->acquire = stubAcquire;
    s->release = stubRelease;
    s->pDispatcher = stubDispatch;
    s->pBridge = b;
    acquireBridge(b);
    s->pType = pType;
    typelib_typedescription_acquire(&pType->aBase);
    s->pOId = pOId;
    s->pInfo = pInfo;
    void* pCpp = pInterface;
    static_cast<XInterface*>(pCpp)->acquire();
    b->pCpp->registerInterface(b->pCpp, &pCpp, pOId, pType);
    s->pCpp = static_cast<XInterface*>(pCpp);
    void* pStub = static_cast<orv_Interface*>(s);
    b->pBin->registerProxyInterface(b->pBin, &pStub, freeStub, pOId, pType);
    *ppOut = pStub;
}

void SAL_CALL freeProxy(orv_ExtEnvironment* pEnv, void* p)
{
    auto* pProxy = static_cast<XInterface*>(p);
    const gen::BridgeInfo* pInfo = nullptr;
    Bridge* b = bridgeOfCppEnv(pEnv);
    if (!b)
        return;
    {
        std::lock_guard aGuard(b->aMutex);
        auto it = b->aProxies.find(pProxy);
        if (it == b->aProxies.end())
            return;
        pInfo = it->second;
        b->aProxies.erase(it);
    }
    pInfo->deleteProxy(pProxy);
}

void SAL_CALL bin2cpp(orv_Mapping* pMapping, void** ppOut, void* pInterface, ITD* pType)
{
    Bridge* b = static_cast<BridgeMapping*>(pMapping)->pBridge;
    if (*ppOut)
    {
        static_cast<XInterface*>(*ppOut)->release();
        *ppOut = nullptr;
    }
    if (!pInterface || !pType)
        return;
    rtl_uString* pOId = nullptr;
    const gen::BridgeInfo* pInfo = nullptr;
    if (void* pFound = findMapped(b->pBin, b->pCpp, pInterface, pType, &pOId, &pInfo))
    {
        *ppOut = pFound;
        return;
    }
    if (!pOId)
        return;
    gen::ProxyInit aInit{b, static_cast<orv_Interface*>(pInterface), pType, pOId};
    XInterface* pProxy = pInfo->createProxy(aInit);
    {
        std::lock_guard aGuard(b->aMutex);
        b->aProxies.emplace(pProxy, pInfo);
    }
    void* pReg = pProxy;
    b->pCpp->registerProxyInterface(b->pCpp, &pReg, freeProxy, pOId, pType);
    rtl_uString_release(pOId);
    *ppOut = pReg;
}

std::mutex& bridgesMutex()
{
    static std::mutex s;
    return s;
}

std::vector<Bridge*>& bridges()
{
    static auto* s = new std::vector<Bridge*>;
    return *s;
}

// The bridge of the pair, acquired for the caller.
Bridge* bridgeOf(EnvImpl* pCpp, EnvImpl* pBin)
{
    std::lock_guard aGuard(bridgesMutex());
    for (Bridge* b : bridges())
        if (b->pCpp == pCpp && b->pBin == pBin)
        {
            ++b->nRef;
            return b;
        }
    auto* b = new Bridge;
    b->nRef = 1;
    b->pCpp = pCpp;
    b->pBin = pBin;
    pCpp->aBase.acquire(&pCpp->aBase);
    pBin->aBase.acquire(&pBin->aBase);
    b->aCpp2Bin.acquire = bridgeAcquire;
    b->aCpp2Bin.release = bridgeRelease;
    b->aCpp2Bin.mapInterface = cpp2bin;
    b->aCpp2Bin.pBridge = b;
    b->aBin2Cpp.acquire = bridgeAcquire;
    b->aBin2Cpp.release = bridgeRelease;
    b->aBin2Cpp.mapInterface = bin2cpp;
    b->aBin2Cpp.pBridge = b;
    bridges().push_back(b);
    return b;
}

// -- the mapping registry

struct Registered
{
    orv_Mapping* pMapping;
    orv_freeMappingFunc freeMapping;
    orv_Environment* pFrom;
    orv_Environment* pTo;
    std::u16string aPurpose;
    bool bActive;
};

std::mutex& mappingMutex()
{
    static std::mutex s;
    return s;
}

std::vector<Registered>& mappings()
{
    static auto* s = new std::vector<Registered>;
    return *s;
}

std::u16string purposeOf(rtl_uString* p)
{
    return p ? std::u16string(p->buffer, static_cast<std::size_t>(p->length)) : std::u16string();
}

// Chains mappings: each step maps the previous step's result.
struct Cascade : orv_Mapping
{
    std::atomic<sal_Int32> nRef{1};
    std::vector<orv_Mapping*> aSteps;
};

void SAL_CALL cascadeAcquire(orv_Mapping* p)
{
    ++static_cast<Cascade*>(p)->nRef;
}

void SAL_CALL cascadeRelease(orv_Mapping* p)
{
    auto* c = static_cast<Cascade*>(p);
    if (--c->nRef == 0)
    {
        for (orv_Mapping* m : c->aSteps)
            m->release(m);
        delete c;
    }
}

// Releases a mapped interface of an intermediate step; it lives in that step's target.
void releaseBetween(orv_Mapping* pStep, void* pInterface);

void SAL_CALL cascadeMap(orv_Mapping* p, void** ppOut, void* pInterface, ITD* pType)
{
    auto* c = static_cast<Cascade*>(p);
    orv_Mapping* pLast = c->aSteps.back();
    if (*ppOut)
    {
        // Let the last step release the old value by mapping null.
        pLast->mapInterface(pLast, ppOut, nullptr, pType);
    }
    void* pCurrent = pInterface;
    bool bOwned = false;
    for (std::size_t i = 0; i < c->aSteps.size() && pCurrent; ++i)
    {
        void* pNext = nullptr;
        c->aSteps[i]->mapInterface(c->aSteps[i], &pNext, pCurrent, pType);
        if (bOwned)
            releaseBetween(c->aSteps[i - 1], pCurrent);
        pCurrent = pNext;
        bOwned = true;
    }
    *ppOut = pCurrent;
}

void releaseBetween(orv_Mapping*, void* pInterface)
{
    // Intermediate steps of a cascade are always binary.
    static_cast<orv_Interface*>(pInterface)->release(static_cast<orv_Interface*>(pInterface));
}

orv_Environment* binaryOf(EnvImpl* p)
{
    // "msci" -> "orv", "msci:affine" -> "orv:affine"
    std::string aName = "orv" + p->m_aTypeName.substr(4);
    return getEnvironment(aName, p->aBase.pContext);
}

bool counterparts(EnvImpl* pCpp, EnvImpl* pBin)
{
    return pCpp->m_bCpp && !pBin->m_bCpp && pCpp->aBase.pContext == pBin->aBase.pContext &&
           pBin->m_aTypeName == "orv" + pCpp->m_aTypeName.substr(4);
}

orv_Mapping* lookupRegistered(orv_Environment* pFrom, orv_Environment* pTo,
                              const std::u16string& rPurpose)
{
    std::lock_guard aGuard(mappingMutex());
    for (Registered& r : mappings())
        if (r.bActive && r.pFrom == pFrom && r.pTo == pTo && r.aPurpose == rPurpose)
        {
            r.pMapping->acquire(r.pMapping);
            return r.pMapping;
        }
    return nullptr;
}

orv_Mapping* findMapping(orv_Environment* pFrom, orv_Environment* pTo,
                         const std::u16string& rPurpose);

orv_Mapping* purposeMapping(EnvImpl* f, EnvImpl* t)
{
    for (EnvImpl* p : {f, t})
        if (p->m_pPurposeMapping)
        {
            orv_Mapping* pMapping = nullptr;
            reinterpret_cast<orv_ext_getMappingFunc>(p->m_pPurposeMapping)(&pMapping, &f->aBase,
                                                                           &t->aBase);
            if (pMapping)
                return pMapping;
        }
    return nullptr;
}

orv_Mapping* cascadeOf(std::vector<orv_Mapping*> aSteps)
{
    for (orv_Mapping* m : aSteps)
        if (!m)
        {
            for (orv_Mapping* k : aSteps)
                if (k)
                    k->release(k);
            return nullptr;
        }
    auto* c = new Cascade;
    c->acquire = cascadeAcquire;
    c->release = cascadeRelease;
    c->mapInterface = cascadeMap;
    c->aSteps = std::move(aSteps);
    return c;
}

orv_Mapping* findMapping(orv_Environment* pFrom, orv_Environment* pTo,
                         const std::u16string& rPurpose)
{
    if (orv_Mapping* m = lookupRegistered(pFrom, pTo, rPurpose))
        return m;
    if (!rPurpose.empty() || pFrom == pTo)
        return nullptr;
    EnvImpl* f = EnvImpl::get(pFrom);
    EnvImpl* t = EnvImpl::get(pTo);
    if (counterparts(f, t))
        return &bridgeOf(f, t)->aCpp2Bin;
    if (counterparts(t, f))
        return &bridgeOf(t, f)->aBin2Cpp;
    if (!f->m_bCpp && !t->m_bCpp)
        return purposeMapping(f, t);
    // Compose through the binary representation of the C++ sides.
    std::vector<orv_Mapping*> aSteps;
    orv_Environment* pFromBin = f->m_bCpp ? binaryOf(f) : nullptr;
    orv_Environment* pToBin = t->m_bCpp ? binaryOf(t) : nullptr;
    orv_Environment* pA = pFromBin ? pFromBin : pFrom;
    orv_Environment* pB = pToBin ? pToBin : pTo;
    if (pFromBin)
        aSteps.push_back(findMapping(pFrom, pFromBin, rPurpose));
    if (pA != pB)
        aSteps.push_back(findMapping(pA, pB, rPurpose));
    if (pToBin)
        aSteps.push_back(findMapping(pToBin, pTo, rPurpose));
    if (pFromBin)
        pFromBin->release(pFromBin);
    if (pToBin)
        pToBin->release(pToBin);
    if (aSteps.size() < 2)
    {
        for (orv_Mapping* m : aSteps)
            if (m)
                m->release(m);
        return nullptr;
    }
    return cascadeOf(std::move(aSteps));
}

} // namespace

void acquireBridge(Bridge* b)
{
    ++b->nRef; // the caller holds the bridge already
}

void releaseBridge(Bridge* b)
{
    {
        // Under the lock: a lookup must not revive a bridge that is going.
        std::lock_guard aGuard(bridgesMutex());
        if (--b->nRef != 0)
            return;
        std::erase(bridges(), b);
    }
    b->pCpp->aBase.release(&b->pCpp->aBase);
    b->pBin->aBase.release(&b->pBin->aBase);
    delete b;
}

Bridge* bridgeOfCppEnv(orv_ExtEnvironment* pEnv)
{
    std::lock_guard aGuard(bridgesMutex());
    for (Bridge* b : bridges())
        if (b->pCpp == pEnv)
            return b;
    return nullptr;
}

namespace com::tav::quor::orv::gen
{
void StubCall::unknownMember()
{
    throw RuntimeException(rtl::OUString("no such interface member"), Reference<XInterface>());
}

ProxyCore::ProxyCore(const ProxyInit& rInit, XInterface* pSelf)
    : m_nRef(1), m_pSelf(pSelf), m_pBridge(rInit.pBridge), m_pTarget(rInit.pTarget),
      m_pTypeDescr(rInit.pType), m_pOId(rInit.pOId)
{
    acquireBridge(m_pBridge);
    m_pTarget->acquire(m_pTarget);
    typelib_typedescription_acquire(&m_pTypeDescr->aBase);
    rtl_uString_acquire(m_pOId);
    // The target is found again under the identifier when the proxy is mapped back.
    void* pTarget = m_pTarget;
    m_pBridge->pBin->registerInterface(m_pBridge->pBin, &pTarget, m_pOId, m_pTypeDescr);
    m_pTarget = static_cast<orv_Interface*>(pTarget);
}

ProxyCore::~ProxyCore()
{
    m_pBridge->pBin->revokeInterface(m_pBridge->pBin, m_pTarget);
    m_pTarget->release(m_pTarget);
    typelib_typedescription_release(&m_pTypeDescr->aBase);
    rtl_uString_release(m_pOId);
    releaseBridge(m_pBridge);
}

void ProxyCore::acquire() noexcept
{
    if (osl_atomic_increment(&m_nRef) == 1)
    {
        void* pSelf = m_pSelf;
        m_pBridge->pCpp->registerProxyInterface(m_pBridge->pCpp, &pSelf, freeProxy, m_pOId,
                                                m_pTypeDescr);
    }
}

void ProxyCore::release() noexcept
{
    if (osl_atomic_decrement(&m_nRef) == 0)
        m_pBridge->pCpp->revokeInterface(m_pBridge->pCpp, m_pSelf);
}

namespace
{
[[noreturn]] void raiseBinary(Bridge* b, orv_Any* pExc)
{
    Any aExc;
    orv_any_destruct(&aExc, detail::cppRelease);
    orv_any_constructAndConvert(&aExc, pExc->pData, describe(pExc->pType), &b->aBin2Cpp);
    orv_any_destruct(pExc, nullptr);
    cppo::throwException(aExc);
}
} // namespace

Any ProxyCore::queryInterface(const Type& rType)
{
    typelib_TypeDescriptionReference* pType = rType.getTypeLibType();
    if (typelib_typedescriptionreference_equals(pType, m_pTypeDescr->aBase.pWeakRef))
        return Any(&m_pSelf, rType);
    void* aArgs[1] = {&pType};
    orv_Any aRet;
    orv_Any aExc;
    orv_Any* pExc = &aExc;
    m_pTarget->pDispatcher(m_pTarget, queryMember(), &aRet, aArgs, &pExc);
    if (pExc)
        raiseBinary(m_pBridge, pExc);
    Any aResult;
    if (aRet.pType->eTypeClass == typelib_TypeClass_INTERFACE)
        if (void* pBin = *static_cast<void**>(aRet.pData))
        {
            void* pCpp = nullptr;
            m_pBridge->aBin2Cpp.mapInterface(&m_pBridge->aBin2Cpp, &pCpp, pBin,
                                             reinterpret_cast<ITD*>(describe(aRet.pType)));
            if (pCpp)
            {
                aResult = Any(&pCpp, Type(aRet.pType));
                static_cast<XInterface*>(pCpp)->release();
            }
        }
    orv_any_destruct(&aRet, nullptr);
    return aResult;
}

void ProxyCore::call(sal_Int32 nPosition, void* pReturn, void** ppArgs)
{
    TD* pMemberTD = describe(m_pTypeDescr->ppAllMembers[nPosition]);
    auto [aParams, pRetTD] = signatureOf(pMemberTD, pReturn != nullptr);
    std::size_t n = aParams.size();
    CallBuffers aBuffers;
    ArgPointers aBinArgs(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        aBinArgs[i] = aBuffers.take(aParams[i].pType);
        if (aParams[i].bIn)
            orv_copyAndConvertData(aBinArgs[i], ppArgs[i], aParams[i].pType, &m_pBridge->aCpp2Bin);
    }
    // An attribute read must pass a return buffer even for the dispatch to see it is a read.
    void* pBinRet = isVoid(pRetTD) ? nullptr : aBuffers.take(pRetTD);
    orv_Any aExc;
    orv_Any* pExc = &aExc;
    m_pTarget->pDispatcher(m_pTarget, pMemberTD, pBinRet, aBinArgs.data(), &pExc);
    if (pExc)
    {
        for (std::size_t i = 0; i < n; ++i)
            if (aParams[i].bIn)
                orv_destructData(aBinArgs[i], aParams[i].pType, nullptr);
        raiseBinary(m_pBridge, pExc);
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        if (aParams[i].bOut)
        {
            orv_destructData(ppArgs[i], aParams[i].pType, detail::cppRelease);
            orv_copyAndConvertData(ppArgs[i], aBinArgs[i], aParams[i].pType, &m_pBridge->aBin2Cpp);
        }
        orv_destructData(aBinArgs[i], aParams[i].pType, nullptr);
    }
    if (pBinRet)
    {
        if (pReturn)
        {
            orv_destructData(pReturn, pRetTD, detail::cppRelease);
            orv_copyAndConvertData(pReturn, pBinRet, pRetTD, &m_pBridge->aBin2Cpp);
        }
        orv_destructData(pBinRet, pRetTD, nullptr);
    }
}
} // namespace com::tav::quor::orv::gen

extern "C"
{

    void SAL_CALL orv_getMapping(orv_Mapping** ppMapping, orv_Environment* pFrom,
                                 orv_Environment* pTo, rtl_uString* pAddPurpose)
    {
        if (*ppMapping)
        {
            (*ppMapping)->release(*ppMapping);
            *ppMapping = nullptr;
        }
        if (!pFrom || !pTo)
            return;
        *ppMapping = findMapping(pFrom, pTo, purposeOf(pAddPurpose));
    }

    void SAL_CALL orv_getMappingByName(orv_Mapping** ppMapping, rtl_uString* pFrom,
                                       rtl_uString* pTo, rtl_uString* pAddPurpose)
    {
        orv_Environment* pFromEnv = nullptr;
        orv_Environment* pToEnv = nullptr;
        orv_getEnvironment(&pFromEnv, pFrom, nullptr);
        orv_getEnvironment(&pToEnv, pTo, nullptr);
        orv_getMapping(ppMapping, pFromEnv, pToEnv, pAddPurpose);
        if (pFromEnv)
            pFromEnv->release(pFromEnv);
        if (pToEnv)
            pToEnv->release(pToEnv);
    }

    void SAL_CALL orv_registerMapping(orv_Mapping** ppMapping, orv_freeMappingFunc freeMapping,
                                      orv_Environment* pFrom, orv_Environment* pTo,
                                      rtl_uString* pAddPurpose)
    {
        std::u16string aPurpose = purposeOf(pAddPurpose);
        orv_Mapping* pExisting = nullptr;
        {
            std::lock_guard aGuard(mappingMutex());
            for (Registered& r : mappings())
                if (r.pMapping == *ppMapping)
                    return; // registered again after a revival: already known
            for (Registered& r : mappings())
                if (r.bActive && r.pFrom == pFrom && r.pTo == pTo && r.aPurpose == aPurpose)
                    pExisting = r.pMapping;
            // Kept even when replaced, so that revoking the given mapping still frees it.
            mappings().push_back(
                Registered{*ppMapping, freeMapping, pFrom, pTo, aPurpose, pExisting == nullptr});
            if (pExisting)
                pExisting->acquire(pExisting);
        }
        if (pExisting)
        {
            orv_Mapping* pGiven = *ppMapping;
            *ppMapping = pExisting;
            pGiven->release(pGiven);
        }
    }

    void SAL_CALL orv_revokeMapping(orv_Mapping* pMapping)
    {
        orv_freeMappingFunc freeMapping = nullptr;
        {
            std::lock_guard aGuard(mappingMutex());
            auto& v = mappings();
            for (auto it = v.begin(); it != v.end(); ++it)
                if (it->pMapping == pMapping)
                {
                    freeMapping = it->freeMapping;
                    v.erase(it);
                    break;
                }
        }
        if (freeMapping)
            freeMapping(pMapping);
    }

} // extern "C"
