// Calls across the connection: a proxy's call becomes a request and waits for its reply; a
// request becomes a dispatch on the exported object and a reply.

#include "jobs.hxx"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <shared_mutex>
#include <unordered_map>
#include <cstring>

namespace vrp
{
namespace
{
// The first member of every exception is the message of com.tav.quor.orv.Exception.
sal_Int32 messageOffset(typelib_TypeDescription* pTD)
{
    auto* c = reinterpret_cast<typelib_CompoundTypeDescription*>(pTD);
    while (c->pBaseTypeDescription)
        c = c->pBaseTypeDescription;
    return c->pMemberOffsets[0];
}

// Position of the request id in a request or instance frame: after the length and the kind.
constexpr std::size_t REQUEST_ID_OFFSET = 5;
} // namespace

namespace
{
struct KeptSignature
{
    std::vector<typelib_TypeDescription*> aTypes;
    std::unique_ptr<bool[]> pIn, pOut;
    typelib_TypeDescription* pReturn = nullptr;
};

std::unique_ptr<KeptSignature> makeSignature(const typelib_TypeDescription* pMember, bool bRead)
{
    auto pSig = std::make_unique<KeptSignature>();
    if (pMember->eTypeClass == typelib_TypeClass_INTERFACE_METHOD)
    {
        auto* m = reinterpret_cast<const typelib_InterfaceMethodTypeDescription*>(pMember);
        const auto n = static_cast<std::size_t>(std::max<sal_Int32>(m->nParams, 0));
        pSig->pIn = std::make_unique<bool[]>(n);
        pSig->pOut = std::make_unique<bool[]>(n);
        for (std::size_t i = 0; i < n; ++i)
        {
            pSig->aTypes.push_back(describe(m->pParams[i].pTypeRef));
            pSig->pIn[i] = m->pParams[i].bIn;
            pSig->pOut[i] = m->pParams[i].bOut;
        }
        typelib_TypeDescription* pRet = describe(m->pReturnTypeRef);
        if (pRet && pRet->eTypeClass != typelib_TypeClass_VOID)
            pSig->pReturn = pRet;
        return pSig;
    }
    auto* a = reinterpret_cast<const typelib_InterfaceAttributeTypeDescription*>(pMember);
    typelib_TypeDescription* pType = describe(a->pAttributeTypeRef);
    if (bRead)
        pSig->pReturn = pType;
    else
    {
        pSig->aTypes.push_back(pType);
        pSig->pIn = std::make_unique<bool[]>(1);
        pSig->pOut = std::make_unique<bool[]>(1);
        pSig->pIn[0] = true;
    }
    return pSig;
}

struct SignatureKey
{
    const typelib_TypeDescription* pMember;
    bool bRead;
    bool operator==(const SignatureKey&) const = default;
};

struct SignatureKeyHash
{
    std::size_t operator()(const SignatureKey& r) const noexcept
    {
        return std::hash<const void*>()(r.pMember) ^ std::size_t(r.bRead);
    }
};
} // namespace

Signature signatureOf(const typelib_TypeDescription* pMember, bool bRead)
{
    // Member descriptions live as long as the process, and so do their signatures: never
    // destroyed, as threads of ended connections may still call while the process exits.
    static auto& aMutex = *new std::shared_mutex;
    static auto& aKept =
        *new std::unordered_map<SignatureKey, std::unique_ptr<KeptSignature>, SignatureKeyHash>;
    const SignatureKey aKey{pMember, bRead};
    const KeptSignature* pSig = nullptr;
    {
        std::shared_lock aGuard(aMutex);
        auto it = aKept.find(aKey);
        if (it != aKept.end())
            pSig = it->second.get();
    }
    if (!pSig)
    {
        std::unique_ptr<KeptSignature> pNew = makeSignature(pMember, bRead);
        std::unique_lock aGuard(aMutex);
        pSig = aKept.try_emplace(aKey, std::move(pNew)).first->second.get();
    }
    const std::size_t n = pSig->aTypes.size();
    return Signature{std::span(pSig->aTypes), std::span<const bool>(pSig->pIn.get(), n),
                     std::span<const bool>(pSig->pOut.get(), n), pSig->pReturn};
}

void* allocValue(const typelib_TypeDescription* pTD)
{
    void* p = std::malloc(pTD->nSize > 0 ? static_cast<std::size_t>(pTD->nSize) : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void setException(orv_Any* pBuffer, const char* pTypeName, const rtl::OUString& rMessage)
{
    typelib_TypeDescription* pTD = nullptr;
    rtl::OUString aName = rtl::OUString::createFromAscii(pTypeName);
    typelib_typedescription_getByName(&pTD, aName.pData);
    typelib_typedescription_release(pTD); // process lifetime
    void* p = allocValue(pTD);
    orv_constructData(p, pTD);
    rtl_uString_assign(reinterpret_cast<rtl_uString**>(static_cast<char*>(p) + messageOffset(pTD)),
                       rMessage.pData);
    orv_any_construct(pBuffer, p, pTD, nullptr);
    orv_destructData(p, pTD, nullptr);
    std::free(p);
}

void setDisposed(orv_Any** ppException, const std::string& rReason)
{
    setException(
        *ppException, "com.tav.quor.lang.DisposedException",
        rtl::OUString::createFromAscii(("vrp: bridge disposed (" + rReason + ")").c_str()));
}

void VrpBridge::syncCall(Writer& rFrame, PendingCall& rCall)
{
    ThreadId aThread = currentThreadId();
    std::unique_lock aGuard(m_aMutex);
    if (m_bTerminated)
    {
        rCall.bFailed = rCall.bDone = true;
        return;
    }
    sal_uInt32 nId = ++m_nNextRequest;
    if (nId == 0) // 0 marks one-way requests
        nId = ++m_nNextRequest;
    rFrame.patchU32(REQUEST_ID_OFFSET, nId);
    m_aPending[nId] = &rCall;
    std::shared_ptr<ThreadQueue> pQueue = queueOf(aThread);
    rCall.pQueue = pQueue;
    ++pQueue->nWaiters;
    aGuard.unlock();
    if (!send(rFrame))
        terminate("write failed", true);
    aGuard.lock();
    // A thread that held the reading already (a request served where it was read, or a call
    // made from a callback) keeps it for what it does after the call.
    const void* pSelf = currentThreadToken();
    const bool bHeld = m_pReader == pSelf;
    // While waiting, this thread serves the peer's calls made on behalf of this very call;
    // what the peer sent before the reply runs before the call returns. With the reading free,
    // it reads itself, so its reply needs no other thread.
    while (!rCall.bDone || !pQueue->aJobs.empty())
    {
        if (!pQueue->aJobs.empty())
        {
            std::unique_ptr<Job> pJob = std::move(pQueue->aJobs.front());
            pQueue->aJobs.pop_front();
            if (m_pReader == pSelf)
                watchReading(nullptr); // the job may block while this thread holds the reading
            aGuard.unlock();
            execute(*pJob);
            pJob.reset();
            aGuard.lock();
            continue;
        }
        if (!m_pReader)
        {
            m_pReader = pSelf;
            ++m_nReadEpoch;
        }
        if (m_pReader != pSelf)
        {
            pQueue->aCond.wait(aGuard);
            continue;
        }
        // Another logical thread's request goes to a worker: this thread waits for its reply.
        if (std::shared_ptr<ThreadQueue> pServe = readOneFrame(aGuard).pServe)
            giveToWorker(pServe);
    }
    if (!bHeld && m_pReader == pSelf)
        releaseReading(nullptr);
    --pQueue->nWaiters;
    if (!pQueue->aJobs.empty() && pQueue->nWaiters == 0 && !pQueue->bWorkerActive)
    {
        pQueue->bWorkerActive = true;
        assignWorker(pQueue);
    }
    dropQueueIfIdle(pQueue);
}

void VrpBridge::proxyCall(Proxy* pProxy, const typelib_TypeDescription* pMemberTD, void* pReturn,
                          void** ppArgs, orv_Any** ppException)
{
    auto* pMember = reinterpret_cast<const typelib_InterfaceMemberTypeDescription*>(pMemberTD);
    switch (pMember->nPosition)
    {
    case 1:
        pProxy->acquire(pProxy);
        *ppException = nullptr;
        return;
    case 2:
        pProxy->release(pProxy);
        *ppException = nullptr;
        return;
    case 0:
    {
        // The object offers every base of the proxy's type: no need to ask.
        auto* pType = *static_cast<typelib_TypeDescriptionReference**>(ppArgs[0]);
        if (typelib_typedescriptionreference_isAssignableFrom(pType,
                                                              pProxy->m_pType->aBase.pWeakRef))
        {
            void* pSelf = pProxy;
            orv_type_any_construct(static_cast<orv_Any*>(pReturn), &pSelf, pType, nullptr);
            *ppException = nullptr;
            return;
        }
        void* pKnown = knownInterface(pProxy, pType);
        if (!pKnown)
            pKnown = typesAsked(pProxy, pType);
        if (pKnown)
        {
            orv_type_any_construct(static_cast<orv_Any*>(pReturn), &pKnown, pType, nullptr);
            static_cast<orv_Interface*>(pKnown)->release(static_cast<orv_Interface*>(pKnown));
            *ppException = nullptr;
            return;
        }
        break;
    }
    default:
        if (isGetTypes(pMemberTD) && typesAnswered(pProxy, pReturn))
        {
            *ppException = nullptr;
            return;
        }
        break;
    }
    remoteCall(pProxy->m_pOId, pProxy->m_pType, pMemberTD, pReturn, ppArgs, ppException);
}

bool VrpBridge::remoteCall(rtl_uString* pOId, typelib_InterfaceTypeDescription* pAs,
                           const typelib_TypeDescription* pMemberTD, void* pReturn, void** ppArgs,
                           orv_Any** ppException)
{
    auto* pMember = reinterpret_cast<const typelib_InterfaceMemberTypeDescription*>(pMemberTD);
    bool bAttribute = pMemberTD->eTypeClass == typelib_TypeClass_INTERFACE_ATTRIBUTE;
    bool bRead = !bAttribute || pReturn != nullptr;
    bool bOneway =
        !bAttribute &&
        reinterpret_cast<const typelib_InterfaceMethodTypeDescription*>(pMemberTD)->bOneWay;
    PendingCall aCall;
    aCall.aSig = signatureOf(pMemberTD, bRead);
    // A peer of version 2 sends the types of the objects it exports with them: a script that
    // calls a new object then asks it nothing first.
    aCall.bObjectTypes = !bOneway && m_nPeerVersion >= OBJECT_TYPES_VERSION && objectTypesKnown();
    const Signature& rSig = aCall.aSig;
    Writer aWriter(MessageKind::Request);
    aWriter.u32(0);
    const std::size_t nFlagsAt = aWriter.size();
    aWriter.u8((bOneway ? REQUEST_ONEWAY : 0) | (bRead ? 0 : REQUEST_SET_ATTRIBUTE) |
               (aCall.bObjectTypes ? REQUEST_OBJECT_TYPES : 0));
    aWriter.threadId(currentThreadId());
    const std::size_t nObjectAt = aWriter.size();
    aWriter.string(pOId);
    const std::size_t nInterfaceAt = aWriter.size();
    aWriter.string(pAs->aBase.pTypeName);
    aWriter.markRequestHeader(nFlagsAt, nObjectAt, nInterfaceAt, aWriter.size());
    aWriter.u16(static_cast<sal_uInt16>(pMember->nPosition));
    try
    {
        for (std::size_t i = 0; i < rSig.aTypes.size(); ++i)
            if (rSig.aIn[i])
                writeValue(aWriter, ppArgs[i], rSig.aTypes[i], *this);
    }
    catch (const MalformedMessage& e)
    {
        setException(*ppException, "com.tav.quor.orv.RuntimeException",
                     rtl::OUString::createFromAscii(e.what()));
        return false;
    }
    if (bOneway)
    {
        // Nothing comes back: a failure shows at the next call.
        if (!isTerminated() && !send(aWriter))
            terminate("write failed", true);
        *ppException = nullptr;
        return true;
    }
    syncCall(aWriter, aCall);
    if (aCall.bFailed)
    {
        std::lock_guard aGuard(m_aMutex);
        setDisposed(ppException, m_aReason);
        return false;
    }
    if (aCall.bException)
    {
        orv_any_construct(*ppException, aCall.aException.pData, describe(aCall.aException.pType),
                          nullptr);
        return false;
    }
    if (pReturn && rSig.pReturn)
    {
        orv_copyData(pReturn, aCall.pReturn, rSig.pReturn, nullptr);
        if (isGetTypes(pMemberTD))
            learnTypes(pOId, *static_cast<orv_Sequence**>(pReturn));
    }
    for (std::size_t i = 0; i < rSig.aTypes.size(); ++i)
    {
        if (!rSig.aOut[i])
            continue;
        if (rSig.aIn[i])
            orv_destructData(ppArgs[i], rSig.aTypes[i], nullptr);
        orv_copyData(ppArgs[i], aCall.aOut[i], rSig.aTypes[i], nullptr);
    }
    *ppException = nullptr;
    return true;
}

void VrpBridge::fetchInstance(void** ppRemoteI, rtl_uString* pName,
                              typelib_TypeDescriptionReference* pType, orv_Any** ppException)
{
    if (*ppRemoteI)
    {
        auto* p = static_cast<orv_Interface*>(*ppRemoteI);
        p->release(p);
        *ppRemoteI = nullptr;
    }
    typelib_TypeDescription* pTD = describe(pType);
    if (!pTD || pTD->eTypeClass != typelib_TypeClass_INTERFACE)
    {
        setException(*ppException, "com.tav.quor.orv.RuntimeException",
                     rtl::OUString(u"vrp: an instance must be asked for as an interface"));
        return;
    }
    Writer aWriter(MessageKind::GetInstance);
    aWriter.u32(0);
    aWriter.u8(0);
    aWriter.threadId(currentThreadId());
    aWriter.string(pName);
    writeType(aWriter, pType);
    PendingCall aCall;
    aCall.aSig.pReturn = pTD;
    syncCall(aWriter, aCall);
    if (aCall.bFailed)
    {
        std::lock_guard aGuard(m_aMutex);
        setDisposed(ppException, m_aReason);
        return;
    }
    if (aCall.bException)
    {
        orv_any_construct(*ppException, aCall.aException.pData, describe(aCall.aException.pType),
                          nullptr);
        return;
    }
    // Taken over from the reply: the call's buffer keeps a null.
    *ppRemoteI = *static_cast<void**>(aCall.pReturn);
    *static_cast<void**>(aCall.pReturn) = nullptr;
    *ppException = nullptr;
}

void VrpBridge::execute(Job& rJob)
{
    switch (rJob.eKind)
    {
    case JobKind::Request:
        executeRequest(rJob);
        return;
    case JobKind::GetInstance:
        executeGetInstance(rJob);
        return;
    case JobKind::Release:
        return; // the job's end releases the interfaces
    }
}

void VrpBridge::executeRequest(Job& rJob)
{
    const Signature& rSig = rJob.aSig;
    void* pReturn = rSig.pReturn ? allocValue(rSig.pReturn) : nullptr;
    orv_Any aException;
    orv_Any* pException = &aException;
    // An interface the object was never sent as, which the peer learned it offers: asked here,
    // on the thread that serves the request rather than the one that reads.
    if (!rJob.pTarget)
        rJob.pTarget = queryExport(rJob.pOId, rJob.pAs);
    if (rJob.pTarget)
        rJob.pTarget->pDispatcher(rJob.pTarget, rJob.pMember, pReturn, rJob.aArgs.data(),
                                  &pException);
    else
        setException(&aException, "com.tav.quor.orv.RuntimeException",
                     rtl::OUString(u"vrp: no object ") + rtl::OUString(rJob.pOId) +
                         rtl::OUString(u" was sent to the peer"));
    if (!rJob.bOneway)
        sendReply(rJob.nRequestId, rSig, pReturn, rJob.aArgs.data(), pException, rJob.bObjectTypes);
    if (pException)
        orv_any_destruct(pException, nullptr);
    else
    {
        if (pReturn)
            orv_destructData(pReturn, rSig.pReturn, nullptr);
        for (std::size_t i = 0; i < rSig.aTypes.size(); ++i)
            if (rSig.aOut[i] && !rSig.aIn[i])
                orv_destructData(rJob.aArgs[i], rSig.aTypes[i], nullptr);
    }
    std::free(pReturn);
    rJob.dropArguments();
}

void VrpBridge::executeGetInstance(Job& rJob)
{
    typelib_TypeDescription* pTD = describe(rJob.pType);
    Signature aSig;
    orv_Any aException;
    orv_Any* pException = &aException;
    void* pInstance = nullptr;
    if (!pTD || pTD->eTypeClass != typelib_TypeClass_INTERFACE)
        setException(&aException, "com.tav.quor.orv.RuntimeException",
                     rtl::OUString(u"vrp: no interface ") + rtl::OUString(rJob.pType->pTypeName));
    else if (!m_pProvider)
        pException = nullptr; // nothing is offered: every name answers null
    else
        m_pProvider->getInstance(m_pProvider, m_pEnv, &pInstance, rJob.pName,
                                 reinterpret_cast<typelib_InterfaceTypeDescription*>(pTD),
                                 &pException);
    aSig.pReturn = pTD;
    sendReply(rJob.nRequestId, aSig, &pInstance, nullptr, pException, false);
    if (pException)
        orv_any_destruct(pException, nullptr);
    if (pInstance)
        static_cast<orv_Interface*>(pInstance)->release(static_cast<orv_Interface*>(pInstance));
}

void VrpBridge::sendReply(sal_uInt32 nRequestId, const Signature& rSig, void* pReturn,
                          void** ppArgs, orv_Any* pException, bool bObjectTypes)
{
    Writer aWriter(MessageKind::Reply);
    aWriter.bObjectTypes = bObjectTypes;
    aWriter.nTypeLists = OBJECT_TYPES_PER_REPLY;
    aWriter.u32(nRequestId);
    try
    {
        if (pException)
        {
            aWriter.u8(static_cast<sal_uInt8>(ReplyStatus::Exception));
            writeAny(aWriter, pException, *this);
        }
        else
        {
            aWriter.u8(static_cast<sal_uInt8>(ReplyStatus::Return));
            if (rSig.pReturn)
                writeValue(aWriter, pReturn, rSig.pReturn, *this);
            for (std::size_t i = 0; i < rSig.aTypes.size(); ++i)
                if (rSig.aOut[i])
                    writeValue(aWriter, ppArgs[i], rSig.aTypes[i], *this);
        }
    }
    catch (const MalformedMessage& e)
    {
        // The result cannot travel: the caller gets why instead.
        aWriter = Writer(MessageKind::Reply);
        aWriter.bObjectTypes = bObjectTypes;
        aWriter.u32(nRequestId);
        aWriter.u8(static_cast<sal_uInt8>(ReplyStatus::Exception));
        orv_Any aFailure;
        setException(&aFailure, "com.tav.quor.orv.RuntimeException",
                     rtl::OUString::createFromAscii(e.what()));
        writeAny(aWriter, &aFailure, *this);
        orv_any_destruct(&aFailure, nullptr);
    }
    if (!isTerminated() && !send(aWriter))
        terminate("write failed", true);
}

void VrpBridge::sendRelease(rtl_uString* pOId, sal_uInt32 nCount)
{
    if (isTerminated())
        return;
    Writer aWriter(MessageKind::Release);
    aWriter.threadId(currentThreadId());
    aWriter.string(pOId);
    aWriter.u32(nCount);
    if (!send(aWriter))
        terminate("write failed", true);
}
} // namespace vrp
