// Objects across the connection: identifiers for local objects sent to the peer (exports) and
// proxies for the peer's objects.
//
// Counting, per identifier: the sender of a reference to one of its own objects (or to a third
// process's) counts one; the receiver keeps the count on its proxy and gives all of it back in
// one release when the proxy dies. A reference to an object the receiver sent on this
// connection counts nothing either way.
//
// Identifiers resolve within their connection only: to what was sent on it, else to its own
// proxies. An identifier that names an object of this process, or one held through another
// connection, but was never sent here, makes a proxy of this connection like any other, so a
// peer that guesses identifiers reaches nothing but its own objects.
//
// A queryInterface for a type the peer already sent the object as is answered here while a
// proxy of the object lives: by that proxy, or by a new one without a count of its own that
// holds the proxy it was asked of. The peer keeps every type it sent an object as until its
// count of the object ends, which the held proxy prevents.

#include "jobs.hxx"

#include <algorithm>

namespace vrp
{
namespace
{
Proxy* asProxy(void* p)
{
    return static_cast<Proxy*>(static_cast<orv_Interface*>(p));
}

void SAL_CALL freeProxyFunc(orv_ExtEnvironment*, void* pProxy)
{
    Proxy* p = asProxy(pProxy);
    p->m_pBridge->freeProxy(p);
}

void SAL_CALL proxyAcquire(orv_Interface* pI)
{
    Proxy* p = asProxy(pI);
    if (++p->m_nRef == 1)
    {
        // Revived by a registry lookup while its last release was on the way: register again,
        // so that the pending revocation leaves it alive.
        orv_ExtEnvironment* pOrv = p->m_pBridge->binaryEnvironment();
        void* pSelf = p;
        pOrv->registerProxyInterface(pOrv, &pSelf, freeProxyFunc, p->m_pKey, p->m_pType);
    }
}

void SAL_CALL proxyRelease(orv_Interface* pI)
{
    Proxy* p = asProxy(pI);
    if (--p->m_nRef == 0)
    {
        orv_ExtEnvironment* pOrv = p->m_pBridge->binaryEnvironment();
        pOrv->revokeInterface(pOrv, p);
    }
}

void SAL_CALL proxyDispatch(orv_Interface* pI, const typelib_TypeDescription* pMember,
                            void* pReturn, void* pArgs[], orv_Any** ppException)
{
    Proxy* p = asProxy(pI);
    try
    {
        p->m_pBridge->proxyCall(p, pMember, pReturn, pArgs, ppException);
    }
    catch (const std::bad_alloc&)
    {
        // Nothing may be thrown across a dispatch.
        setException(*ppException, "com.tav.quor.orv.RuntimeException",
                     rtl::OUString(u"vrp: out of memory"));
    }
}

bool isAssignable(typelib_InterfaceTypeDescription* pDest,
                  typelib_InterfaceTypeDescription* pSource)
{
    return typelib_typedescription_isAssignableFrom(&pDest->aBase, &pSource->aBase) != 0;
}
} // namespace

bool VrpBridge::isOwnProxy(void* pInterface) const
{
    auto* pI = static_cast<orv_Interface*>(pInterface);
    return pI->pDispatcher == proxyDispatch && asProxy(pI)->m_pBridge.get() == this;
}

void VrpBridge::freeProxy(Proxy* pProxy)
{
    if (pProxy->m_nRemoteRefs > 0)
        sendRelease(pProxy->m_pOId, pProxy->m_nRemoteRefs);
    {
        std::lock_guard aGuard(m_aMutex);
        auto it = m_aAnswered.find(rtl::OUString(pProxy->m_pOId));
        if (it != m_aAnswered.end() && --it->second.nProxies == 0)
            m_aAnswered.erase(it);
    }
    if (Proxy* pBase = pProxy->m_pBase)
        pBase->release(pBase);
    rtl_uString_release(pProxy->m_pOId);
    rtl_uString_release(pProxy->m_pKey);
    typelib_typedescription_release(&pProxy->m_pType->aBase);
    // The environment first: its end may still need this state, which the proxy holds.
    m_pEnv->release(m_pEnv);
    delete pProxy;
}

void* VrpBridge::newProxy(const rtl::OUString& rOId, const rtl::OUString& rKey,
                          typelib_InterfaceTypeDescription* pType, Proxy* pBase)
{
    if (!acquireEnvironment())
    {
        if (pBase)
            pBase->release(pBase);
        throw MalformedMessage("reference received while the bridge ends");
    }
    {
        std::lock_guard aGuard(m_aMutex);
        Answered& rAnswered = m_aAnswered[rOId];
        ++rAnswered.nProxies;
        if (std::find(rAnswered.aTypes.begin(), rAnswered.aTypes.end(), pType) ==
            rAnswered.aTypes.end())
            rAnswered.aTypes.push_back(pType);
    }
    auto* p = new Proxy;
    p->m_pBase = pBase;
    if (pBase)
        p->m_nRemoteRefs = 0;
    p->acquire = proxyAcquire;
    p->release = proxyRelease;
    p->pDispatcher = proxyDispatch;
    p->m_pBridge = shared_from_this();
    p->m_pOId = rOId.pData;
    rtl_uString_acquire(p->m_pOId);
    p->m_pKey = rKey.pData;
    rtl_uString_acquire(p->m_pKey);
    p->m_pType = pType;
    typelib_typedescription_acquire(&pType->aBase);
    // Registered in "orv" under this connection's key: the same object maps to the same proxy,
    // and the C++ side finds its proxies by this identifier.
    void* pRegistered = p;
    m_pOrv->registerProxyInterface(m_pOrv, &pRegistered, freeProxyFunc, p->m_pKey, pType);
    return pRegistered;
}

void* VrpBridge::knownInterface(Proxy* pProxy, typelib_TypeDescriptionReference* pTypeRef)
{
    typelib_TypeDescription* pTD = describe(pTypeRef);
    if (!pTD || pTD->eTypeClass != typelib_TypeClass_INTERFACE)
        return nullptr;
    auto* pType = reinterpret_cast<typelib_InterfaceTypeDescription*>(pTD);
    void* pFound = nullptr;
    m_pOrv->getRegisteredInterface(m_pOrv, &pFound, pProxy->m_pKey, pType);
    if (pFound)
    {
        if (isOwnProxy(pFound))
            return pFound;
        static_cast<orv_Interface*>(pFound)->release(static_cast<orv_Interface*>(pFound));
        return nullptr;
    }
    bool bSent = false;
    {
        std::lock_guard aGuard(m_aMutex);
        if (m_bTerminated)
            return nullptr;
        auto it = m_aAnswered.find(rtl::OUString(pProxy->m_pOId));
        if (it != m_aAnswered.end())
            for (typelib_InterfaceTypeDescription* pSent : it->second.aTypes)
                bSent = bSent || isAssignable(pType, pSent);
    }
    if (!bSent)
        return nullptr;
    pProxy->acquire(pProxy);
    return newProxy(rtl::OUString(pProxy->m_pOId), rtl::OUString(pProxy->m_pKey), pType, pProxy);
}

orv_Interface* VrpBridge::findExport(rtl_uString* pOId, typelib_InterfaceTypeDescription* pType)
{
    std::lock_guard aGuard(m_aMutex);
    auto it = m_aExports.find(rtl::OUString(pOId));
    if (it == m_aExports.end())
        return nullptr;
    for (auto& r : it->second.aInterfaces)
        if (isAssignable(pType, r.first))
        {
            r.second->acquire(r.second);
            return r.second;
        }
    return nullptr;
}

void VrpBridge::writeInterface(Writer& rWriter, void* pInterface,
                               typelib_InterfaceTypeDescription* pType)
{
    if (!pInterface)
    {
        rWriter.u32(0);
        return;
    }
    if (isOwnProxy(pInterface))
    {
        rWriter.string(asProxy(pInterface)->m_pOId);
        return;
    }
    rtl_uString* pOId = nullptr;
    m_pOrv->getObjectIdentifier(m_pOrv, &pOId, pInterface);
    if (!pOId)
        throw MalformedMessage("an object without identity cannot be sent");
    rtl::OUString aOId(pOId, SAL_NO_ACQUIRE);
    {
        std::lock_guard aGuard(m_aMutex);
        if (!m_bTerminated)
        {
            auto it = m_aExports.find(aOId);
            if (it == m_aExports.end())
            {
                // Each export keeps the environment, and so the connection, alive.
                if (acquireEnvironment())
                    it = m_aExports.emplace(aOId, Export()).first;
            }
            if (it != m_aExports.end())
            {
                Export& rExport = it->second;
                ++rExport.nCount;
                bool bKnown = false;
                for (auto& r : rExport.aInterfaces)
                    bKnown = bKnown || r.first == pType;
                if (!bKnown)
                {
                    auto* pI = static_cast<orv_Interface*>(pInterface);
                    pI->acquire(pI);
                    rExport.aInterfaces.emplace_back(pType, pI);
                }
            }
        }
    }
    rWriter.string(aOId.pData);
}

void* VrpBridge::readInterface(Reader& rReader, typelib_InterfaceTypeDescription* pType)
{
    rtl::OUString aOId(rReader.string(), SAL_NO_ACQUIRE);
    if (aOId.isEmpty())
        return nullptr;
    {
        // One of ours coming back: the local object itself, no count either way.
        std::lock_guard aGuard(m_aMutex);
        auto it = m_aExports.find(aOId);
        if (it != m_aExports.end())
        {
            for (auto& r : it->second.aInterfaces)
                if (isAssignable(pType, r.first))
                {
                    r.second->acquire(r.second);
                    return r.second;
                }
            throw MalformedMessage("object sent back as a type it was never sent as");
        }
    }
    rtl::OUString aKey = aOId + m_aKeySuffix;
    void* pFound = nullptr;
    m_pOrv->getRegisteredInterface(m_pOrv, &pFound, aKey.pData, pType);
    if (!pFound)
        return newProxy(aOId, aKey, pType);
    if (!isOwnProxy(pFound))
    {
        // Only this connection registers keys of its suffix.
        static_cast<orv_Interface*>(pFound)->release(static_cast<orv_Interface*>(pFound));
        throw MalformedMessage("object identifier taken by another object");
    }
    ++asProxy(pFound)->m_nRemoteRefs;
    return pFound;
}
} // namespace vrp
