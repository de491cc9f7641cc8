// The purpose mapping: both environments hold binary interfaces, so values pass as they are
// and only interfaces get proxies. A proxy runs every call of the real interface inside the
// real interface's environment, so that environment's rule applies; values that hold
// interfaces are mapped on the way in (back mapping) and out (creating mapping).

#include <cppo/helper/purpenv/Mapping.hxx>

#include "inside.hxx"

#include <orv/dispatcher.h>
#include <osl/interlck.h>
#include <rtl/ustring.hxx>

#include <cstdlib>
#include <memory>
#include <vector>

namespace cppo::helper::purpenv
{
namespace
{
using TD = typelib_TypeDescription;

// One direction of the mapping, counted by hand: createMapping's caller holds the first reference
// and each proxy made by it holds another. It is deleted through s_freeMapping, the function
// handed to compcore at registration, and holds both environments until then.
class Mapping : public orv_Mapping
{
public:
    Mapping(orv_Environment* pFrom, orv_Environment* pTo, ProbeFun* probe, void* pContext);
    virtual ~Mapping();

    orv_Environment* m_pFrom;
    orv_Environment* m_pTo;
    oslInterlockedCount m_nCount = 1;
    // Null when no probe was asked for. Proxies copy this and m_pContext, and nothing here frees
    // the context, so it must outlive the proxies that use it.
    ProbeFun* m_probeFun;
    void* m_pContext;
};

// Stands in m_pTo for an interface that lives in m_pFrom. When m_nRef reaches 0 the proxy is only
// revoked from the target registry; the deletion comes through s_freeProxy, so it can be acquired
// again between the two.
struct PurposeProxy : orv_Interface
{
    PurposeProxy(Mapping* pMapping, void* pInterface, typelib_InterfaceTypeDescription* pType,
                 rtl_uString* pOId);
    ~PurposeProxy();
    PurposeProxy(const PurposeProxy&) = delete;
    PurposeProxy& operator=(const PurposeProxy&) = delete;

    void probe(bool bPre, typelib_TypeDescriptionReference* pReturnTypeRef,
               typelib_MethodParameter* pParams, sal_Int32 nParams, const TD* pMember,
               void* pReturn, void* pArgs[], orv_Any** ppException)
    {
        if (m_probeFun)
            m_probeFun(bPre, this, m_pContext, pReturnTypeRef, pParams, nParams, pMember, pReturn,
                       pArgs, ppException);
    }
    void registerInTarget();

    oslInterlockedCount m_nRef = 1;
    orv_Environment* m_pTo;
    orv_Environment* m_pFrom;
    // Maps from m_pTo back to m_pFrom, the way in arguments travel. m_pCreatingMapping is the
    // opposite direction, used for results, out values and exceptions.
    orv_Mapping* m_pBackMapping = nullptr;
    Mapping* m_pCreatingMapping;
    // Its reference is taken inside m_pFrom and must be given back there.
    orv_Interface* m_pInterface;
    typelib_InterfaceTypeDescription* m_pTypeDescr;
    rtl_uString* m_pOId;
    ProbeFun* m_probeFun;
    void* m_pContext;
};

// The root interface's acquire and release members, for the probe calls of the proxies'
// acquire and release; looked up when the library is loaded.
struct RootMembers
{
    TD* pAcquire = nullptr;
    TD* pRelease = nullptr;
    typelib_TypeDescriptionReference* pVoid = nullptr;
    RootMembers()
    {
        TD* pXInterface = nullptr;
        rtl::OUString aName(u"com.tav.quor.orv.XInterface");
        typelib_typedescription_getByName(&pXInterface, aName.pData);
        auto* pIface = reinterpret_cast<typelib_InterfaceTypeDescription*>(pXInterface);
        // Acquire and release are taken by position, index 1 and 2 of the root interface's full
        // member list. These references are kept, so the probe calls can pass the descriptions
        // without counting.
        typelib_typedescriptionreference_getDescription(&pAcquire, pIface->ppAllMembers[1]);
        typelib_typedescriptionreference_getDescription(&pRelease, pIface->ppAllMembers[2]);
        typelib_typedescription_release(pXInterface);
        pVoid = *typelib_static_type_getByTypeClass(typelib_TypeClass_VOID);
    }
};
const RootMembers g_aRootMembers;

void SAL_CALL s_freeMapping(orv_Mapping* pMapping)
{
    delete static_cast<Mapping*>(pMapping);
}

void SAL_CALL s_mappingAcquire(orv_Mapping* pMapping)
{
    auto* p = static_cast<Mapping*>(pMapping);
    // A result of 1 means the count had dropped to 0 and the mapping was revoked, so it has to be
    // registered anew before it is used again.
    if (osl_atomic_increment(&p->m_nCount) == 1)
    {
        orv_Mapping* pSelf = p;
        orv_registerMapping(&pSelf, s_freeMapping, p->m_pFrom, p->m_pTo, nullptr);
    }
}

void SAL_CALL s_mappingRelease(orv_Mapping* pMapping)
{
    if (osl_atomic_decrement(&static_cast<Mapping*>(pMapping)->m_nCount) == 0)
        orv_revokeMapping(pMapping);
}

void SAL_CALL s_freeProxy(orv_ExtEnvironment*, void* pProxy)
{
    // The registry holds the proxy as a void* made from an orv_Interface*, so the cast goes back
    // through that type first; a direct cast would rely on the base sitting at offset 0.
    delete static_cast<PurposeProxy*>(static_cast<orv_Interface*>(pProxy));
}

void SAL_CALL s_proxyAcquire(orv_Interface* pInterface)
{
    auto* p = static_cast<PurposeProxy*>(pInterface);
    p->probe(true, g_aRootMembers.pVoid, nullptr, 0, g_aRootMembers.pAcquire, nullptr, nullptr,
             nullptr);
    if (osl_atomic_increment(&p->m_nRef) == 1)
        p->registerInTarget(); // revoked at 0, used again before it was freed
    p->probe(false, g_aRootMembers.pVoid, nullptr, 0, g_aRootMembers.pAcquire, nullptr, nullptr,
             nullptr);
}

void SAL_CALL s_proxyRelease(orv_Interface* pInterface)
{
    auto* p = static_cast<PurposeProxy*>(pInterface);
    // Copied: after the last release the proxy may be gone before the post probe.
    ProbeFun* probeFun = p->m_probeFun;
    void* pContext = p->m_pContext;
    if (probeFun)
        probeFun(true, p, pContext, g_aRootMembers.pVoid, nullptr, 0, g_aRootMembers.pRelease,
                 nullptr, nullptr, nullptr);
    if (osl_atomic_decrement(&p->m_nRef) == 0)
    {
        // The environment is read before revoking, as the revocation may run s_freeProxy and
        // delete p. Nothing below reads the proxy any more.
        orv_ExtEnvironment* pTo = p->m_pTo->pExtEnv;
        pTo->revokeInterface(pTo, pInterface);
    }
    if (probeFun)
        probeFun(false, p, pContext, g_aRootMembers.pVoid, nullptr, 0, g_aRootMembers.pRelease,
                 nullptr, nullptr, nullptr);
}

bool relatesToInterfaces(typelib_TypeDescriptionReference* pType);

// Decides whether a value needs converting. Any and union count as yes whatever they hold, because
// their content is known only at run time. A struct is searched through its own members and then
// its bases: two longs with a base that holds an interface answer true, longs alone answer false.
bool relatesToInterfaces(TD* pTD)
{
    switch (pTD->eTypeClass)
    {
    case typelib_TypeClass_ANY:
    case typelib_TypeClass_UNION:
    case typelib_TypeClass_INTERFACE:
        return true;
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
        for (auto* p = reinterpret_cast<typelib_CompoundTypeDescription*>(pTD); p;
             p = p->pBaseTypeDescription)
            for (sal_Int32 i = p->nMembers; i--;)
                if (relatesToInterfaces(p->ppTypeRefs[i]))
                    return true;
        return false;
    case typelib_TypeClass_SEQUENCE:
        return relatesToInterfaces(reinterpret_cast<typelib_IndirectTypeDescription*>(pTD)->pType);
    default:
        return false;
    }
}

bool relatesToInterfaces(typelib_TypeDescriptionReference* pType)
{
    // The class stored in the reference settles simple types without a lookup. Struct, exception
    // and sequence need the full description, which is held just for the search; if none is found
    // the answer is false.
    switch (pType->eTypeClass)
    {
    case typelib_TypeClass_ANY:
    case typelib_TypeClass_UNION:
    case typelib_TypeClass_INTERFACE:
        return true;
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
    case typelib_TypeClass_SEQUENCE:
    {
        TD* pTD = nullptr;
        typelib_typedescriptionreference_getDescription(&pTD, pType);
        bool b = pTD && relatesToInterfaces(pTD);
        if (pTD)
            typelib_typedescription_release(pTD);
        return b;
    }
    default:
        return false;
    }
}

// A buffer for one source-side value, sized from its description (rounded up to 4).
class ValueBuffer
{
public:
    explicit ValueBuffer(typelib_TypeDescriptionReference* pType)
    {
        TD* pTD = nullptr;
        typelib_typedescriptionreference_getDescription(&pTD, pType);
        std::size_t n = pTD ? std::size_t((pTD->nSize + 3) / 4 * 4) : 0;
        if (pTD)
            typelib_typedescription_release(pTD);
        // The division drops the remainder and the added element covers it: with 8-byte doubles,
        // 12 bytes give 12 / 8 + 1 = 2 elements, and size 0 still gives one. This is storage only;
        // a value constructed in it must be destructed by the user before the buffer goes.
        m_aSpace.resize(n / sizeof(double) + 1);
    }
    void* get() { return m_aSpace.data(); }

private:
    std::vector<double> m_aSpace; // aligned for every value
};

// The signature of a call: a method's own, an attribute read's (type as result) or write's
// (one in parameter of the type).
struct Signature
{
    typelib_TypeDescriptionReference* pReturnTypeRef = nullptr;
    typelib_MethodParameter* pParams = nullptr;
    sal_Int32 nParams = 0;
    typelib_MethodParameter aWriteParam{};
};

// An attribute's description does not say whether it is being read or written, so the caller tells
// through bHasReturn. For a write, rSig.pParams points into rSig itself, so the object must not be
// copied or moved while in use.
void signatureOf(const TD* pMember, bool bHasReturn, Signature& rSig)
{
    switch (pMember->eTypeClass)
    {
    case typelib_TypeClass_INTERFACE_METHOD:
    {
        auto* pMethod = reinterpret_cast<const typelib_InterfaceMethodTypeDescription*>(pMember);
        rSig.pReturnTypeRef = pMethod->pReturnTypeRef;
        rSig.pParams = pMethod->pParams;
        rSig.nParams = pMethod->nParams;
        return;
    }
    case typelib_TypeClass_INTERFACE_ATTRIBUTE:
    {
        auto* pAttr = reinterpret_cast<const typelib_InterfaceAttributeTypeDescription*>(pMember);
        if (bHasReturn)
        {
            rSig.pReturnTypeRef = pAttr->pAttributeTypeRef;
            return;
        }
        rSig.pReturnTypeRef = g_aRootMembers.pVoid;
        rSig.aWriteParam.pTypeRef = pAttr->pAttributeTypeRef;
        rSig.aWriteParam.bIn = sal_True;
        rSig.aWriteParam.bOut = sal_False;
        rSig.pParams = &rSig.aWriteParam;
        rSig.nParams = 1;
        return;
    }
    default:
        std::abort(); // no other member kind can be called
    }
}

// The call of the real interface inside the source environment, with values that relate to
// interfaces converted on both sides and every source-side copy destroyed inside the source.
void SAL_CALL s_proxyDispatch(orv_Interface* pInterface, const TD* pMember, void* pReturn,
                              void* pArgs[], orv_Any** ppException)
{
    auto* p = static_cast<PurposeProxy*>(pInterface);
    Signature aSig;
    signatureOf(pMember, pReturn != nullptr, aSig);
    p->probe(true, aSig.pReturnTypeRef, aSig.pParams, aSig.nParams, pMember, pReturn, pArgs,
             ppException);

    std::unique_ptr<ValueBuffer> pReturnBuffer;
    void* pSourceReturn = pReturn;
    // The real call would fill such a return with interfaces of the source environment, so it goes
    // to a buffer first. A plain return, such as a long, is written straight into the caller's
    // memory.
    if (pReturn && relatesToInterfaces(aSig.pReturnTypeRef))
    {
        pReturnBuffer = std::make_unique<ValueBuffer>(aSig.pReturnTypeRef);
        pSourceReturn = pReturnBuffer->get();
    }
    std::vector<std::unique_ptr<ValueBuffer>> aBuffers(std::size_t(aSig.nParams));
    std::vector<void*> aSourceArgs(std::size_t(aSig.nParams));
    for (sal_Int32 i = 0; i < aSig.nParams; ++i)
    {
        const typelib_MethodParameter& rParam = aSig.pParams[i];
        aSourceArgs[i] = pArgs[i];
        // Plain arguments keep the caller's own pointer, so plain out values are written in place
        // and need no copying back.
        if (!relatesToInterfaces(rParam.pTypeRef))
            continue;
        aBuffers[i] = std::make_unique<ValueBuffer>(rParam.pTypeRef);
        aSourceArgs[i] = aBuffers[i]->get();
        // A pure out parameter has no value yet; its buffer holds nothing constructed until the
        // real call returns without an exception.
        if (rParam.bIn)
            orv_type_copyAndConvertData(aSourceArgs[i], pArgs[i], rParam.pTypeRef,
                                        p->m_pBackMapping);
    }

    // The exception arrives in source form first. The pointer starts at this storage and the
    // callee nulls it on success, so after the call it tells which branch to take.
    orv_Any aLocalException;
    orv_Any* pLocalException = &aLocalException;
    orv_Interface* pReal = p->m_pInterface;
    invokeInside(p->m_pFrom,
                 [&] {
                     pReal->pDispatcher(pReal, pMember, pSourceReturn, aSourceArgs.data(),
                                        &pLocalException);
                 });

    Mapping* pCreating = p->m_pCreatingMapping;
    if (pLocalException)
    {
        // Built in the storage the caller supplied behind *ppException, and before the source's
        // own copy is destroyed below.
        orv_type_any_constructAndConvert(*ppException, pLocalException->pData,
                                         pLocalException->pType, pCreating);
        invokeInside(p->m_pFrom,
                     [&]
                     {
                         // After an exception the out values and the return were not constructed,
                         // so only buffers filled on the way in are destroyed. The caller's in/out
                         // values stay as they were.
                         for (sal_Int32 i = 0; i < aSig.nParams; ++i)
                             if (aBuffers[i] && aSig.pParams[i].bIn)
                                 orv_type_destructData(aSourceArgs[i], aSig.pParams[i].pTypeRef,
                                                       nullptr);
                         orv_any_destruct(pLocalException, nullptr);
                     });
    }
    else
    {
        for (sal_Int32 i = 0; i < aSig.nParams; ++i)
        {
            const typelib_MethodParameter& rParam = aSig.pParams[i];
            if (!aBuffers[i] || !rParam.bOut)
                continue;
            // An in/out slot still holds the caller's old value, which must go before the new one
            // is constructed over it. A pure out slot is raw memory and must not be destructed.
            if (rParam.bIn)
                orv_type_destructData(pArgs[i], rParam.pTypeRef, nullptr);
            orv_type_copyAndConvertData(pArgs[i], aSourceArgs[i], rParam.pTypeRef, pCreating);
        }
        if (pReturnBuffer)
            orv_type_copyAndConvertData(pReturn, pSourceReturn, aSig.pReturnTypeRef, pCreating);
        bool bConverted = pReturnBuffer != nullptr;
        for (const auto& pBuffer : aBuffers)
            bConverted = bConverted || pBuffer != nullptr;
        // A call with only plain values skips this second trip into the source environment. When
        // it is made, each buffer holds a value by now, those of pure out parameters included.
        if (bConverted)
            invokeInside(p->m_pFrom,
                         [&]
                         {
                             for (sal_Int32 i = 0; i < aSig.nParams; ++i)
                                 if (aBuffers[i])
                                     orv_type_destructData(aSourceArgs[i], aSig.pParams[i].pTypeRef,
                                                           nullptr);
                             if (pReturnBuffer)
                                 orv_type_destructData(pSourceReturn, aSig.pReturnTypeRef, nullptr);
                         });
        *ppException = nullptr;
    }
    p->probe(false, aSig.pReturnTypeRef, aSig.pParams, aSig.nParams, pMember, pReturn, pArgs,
             ppException);
}

PurposeProxy::PurposeProxy(Mapping* pMapping, void* pInterface,
                           typelib_InterfaceTypeDescription* pType, rtl_uString* pOId)
    : m_pTo(pMapping->m_pTo), m_pFrom(pMapping->m_pFrom), m_pCreatingMapping(pMapping),
      m_pInterface(static_cast<orv_Interface*>(pInterface)), m_pTypeDescr(pType), m_pOId(pOId),
      m_probeFun(pMapping->m_probeFun), m_pContext(pMapping->m_pContext)
{
    acquire = s_proxyAcquire;
    release = s_proxyRelease;
    pDispatcher = s_proxyDispatch;
    m_pTo->acquire(m_pTo);
    m_pFrom->acquire(m_pFrom);
    orv_getMapping(&m_pBackMapping, m_pTo, m_pFrom, nullptr);
    s_mappingAcquire(m_pCreatingMapping);
    typelib_typedescription_acquire(&m_pTypeDescr->aBase);
    TD* pTD = &m_pTypeDescr->aBase;
    if (!pTD->bComplete)
        typelib_typedescription_complete(&pTD);
    rtl_uString_acquire(m_pOId);
    // The real interface stays registered in its environment while a proxy for it exists.
    orv_Environment* pFrom = m_pFrom;
    void* pReal = m_pInterface;
    invokeInside(pFrom,
                 [&]
                 {
                     // The reference is taken before registering. registerInterface gets pReal by
                     // address and may exchange it for the interface already registered, which is
                     // why m_pInterface is set again afterwards.
                     static_cast<orv_Interface*>(pReal)->acquire(
                         static_cast<orv_Interface*>(pReal));
                     pFrom->pExtEnv->registerInterface(pFrom->pExtEnv, &pReal, pOId, pType);
                 });
    m_pInterface = static_cast<orv_Interface*>(pReal);
}

PurposeProxy::~PurposeProxy()
{
    orv_Environment* pFrom = m_pFrom;
    orv_Interface* pReal = m_pInterface;
    // Undoes the constructor's steps in reverse, inside the source environment; m_pFrom's own
    // reference is released last, so pFrom is valid throughout.
    invokeInside(pFrom,
                 [&]
                 {
                     pFrom->pExtEnv->revokeInterface(pFrom->pExtEnv, pReal);
                     pReal->release(pReal);
                 });
    typelib_typedescription_release(&m_pTypeDescr->aBase);
    rtl_uString_release(m_pOId);
    s_mappingRelease(m_pCreatingMapping);
    if (m_pBackMapping)
        m_pBackMapping->release(m_pBackMapping);
    m_pTo->release(m_pTo);
    m_pFrom->release(m_pFrom);
}

void PurposeProxy::registerInTarget()
{
    // Uses the same identifier and type as the first registration, so later mappings find this
    // proxy again.
    void* pSelf = static_cast<orv_Interface*>(this);
    m_pTo->pExtEnv->registerProxyInterface(m_pTo->pExtEnv, &pSelf, s_freeProxy, m_pOId,
                                           m_pTypeDescr);
}

// Finds or makes the target's interface for pInterface. Identity goes through the object
// identifier: it is asked for inside the source, then looked up in the target together with the
// type, and only a miss makes a proxy. *ppOut must be null or a valid interface on entry; it ends
// as null when pInterface is null or has no identifier.
void SAL_CALL s_mapInterface(orv_Mapping* pMapping, void** ppOut, void* pInterface,
                             typelib_InterfaceTypeDescription* pType)
{
    auto* p = static_cast<Mapping*>(pMapping);
    if (*ppOut)
    {
        static_cast<orv_Interface*>(*ppOut)->release(static_cast<orv_Interface*>(*ppOut));
        *ppOut = nullptr;
    }
    if (!pInterface)
        return;
    rtl_uString* pOId = nullptr;
    orv_ExtEnvironment* pFrom = p->m_pFrom->pExtEnv;
    invokeInside(p->m_pFrom, [&] { pFrom->getObjectIdentifier(pFrom, &pOId, pInterface); });
    if (!pOId)
        return;
    orv_ExtEnvironment* pTo = p->m_pTo->pExtEnv;
    pTo->getRegisteredInterface(pTo, ppOut, pOId, pType);
    if (!*ppOut)
    {
        void* pProxy = static_cast<orv_Interface*>(new PurposeProxy(p, pInterface, pType, pOId));
        // Another thread may have registered a proxy for the same object since the lookup. pProxy
        // is passed by address, so *ppOut gets whatever the registry settled on, not necessarily
        // the one just made.
        pTo->registerProxyInterface(pTo, &pProxy, s_freeProxy, pOId, pType);
        *ppOut = pProxy;
    }
    rtl_uString_release(pOId);
}

Mapping::Mapping(orv_Environment* pFrom, orv_Environment* pTo, ProbeFun* probe, void* pContext)
    : m_pFrom(pFrom), m_pTo(pTo), m_probeFun(probe), m_pContext(pContext)
{
    acquire = s_mappingAcquire;
    release = s_mappingRelease;
    mapInterface = s_mapInterface;
    m_pFrom->acquire(m_pFrom);
    m_pTo->acquire(m_pTo);
}

Mapping::~Mapping()
{
    m_pFrom->release(m_pFrom);
    m_pTo->release(m_pTo);
}
} // namespace

void createMapping(orv_Mapping** ppMapping, orv_Environment* pFrom, orv_Environment* pTo,
                   ProbeFun* probe, void* pContext)
{
    // *ppMapping must be null or a held mapping, which is given up here. The new one starts at
    // count 1, the caller's reference.
    if (*ppMapping)
        (*ppMapping)->release(*ppMapping);
    *ppMapping = new Mapping(pFrom, pTo, probe, pContext);
    orv_registerMapping(ppMapping, s_freeMapping, pFrom, pTo, nullptr);
}
} // namespace cppo::helper::purpenv
