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
// A queryInterface for a type the peer already sent the object as, or one its getTypes named,
// is answered here while a proxy of the object lives: by that proxy, or by a new one without a
// count of its own that holds the proxy it was asked of. The peer keeps every type it sent an
// object as until its count of the object ends, which the held proxy prevents, and serves any
// other type its object offers by asking the object. The first query of an object for another
// type goes as its getTypes, one round trip that answers the query and the getTypes the
// caller (an invocation looking up a name) makes next. The list is trusted only once the peer
// answered a call named by a type it never sent an object as: an older peer serves none such.

#include "jobs.hxx"

#include <algorithm>
#include <cstring>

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

// The interface of that type a binary object offers (acquired), asked in this process; null
// when it offers none.
orv_Interface* queryBinary(orv_Interface* pObject, typelib_InterfaceTypeDescription* pType)
{
    typelib_TypeDescriptionReference* pRef = pType->aBase.pWeakRef;
    void* aArgs[1] = {&pRef};
    orv_Any aRet;
    orv_Any aExc;
    orv_Any* pExc = &aExc;
    pObject->pDispatcher(pObject, describe(pType->ppAllMembers[0]), &aRet, aArgs, &pExc);
    if (pExc)
    {
        orv_any_destruct(pExc, nullptr);
        return nullptr;
    }
    orv_Interface* pFound = nullptr;
    if (aRet.pType->eTypeClass == typelib_TypeClass_INTERFACE)
    {
        pFound = *static_cast<orv_Interface**>(aRet.pData);
        if (pFound)
            pFound->acquire(pFound);
    }
    orv_any_destruct(&aRet, nullptr);
    return pFound;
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
        {
            for (typelib_InterfaceTypeDescription* pSent : it->second.aTypes)
                bSent = bSent || isAssignable(pType, pSent);
            if (m_bServesOffered)
                for (typelib_InterfaceTypeDescription* pOffered : it->second.aOffered)
                    bSent = bSent || isAssignable(pType, pOffered);
        }
    }
    if (!bSent)
        return nullptr;
    pProxy->acquire(pProxy);
    return newProxy(rtl::OUString(pProxy->m_pOId), rtl::OUString(pProxy->m_pKey), pType, pProxy);
}

namespace
{
const rtl::OUString TYPE_PROVIDER(u"com.tav.quor.lang.XTypeProvider");
constexpr sal_Int32 GET_TYPES = 3; // its member's absolute position

// The description of XTypeProvider (process lifetime), or null.
typelib_InterfaceTypeDescription* typeProviderType()
{
    static typelib_InterfaceTypeDescription* const s_pType = []
    {
        typelib_TypeDescription* pTD = nullptr;
        typelib_typedescription_getByName(&pTD, TYPE_PROVIDER.pData); // kept
        return pTD && pTD->eTypeClass == typelib_TypeClass_INTERFACE &&
                       reinterpret_cast<typelib_InterfaceTypeDescription*>(pTD)->nAllMembers >
                           GET_TYPES
                   ? reinterpret_cast<typelib_InterfaceTypeDescription*>(pTD)
                   : nullptr;
    }();
    return s_pType;
}

// The description of getTypes' result.
typelib_TypeDescription* typesSequence(typelib_InterfaceTypeDescription* pProvider)
{
    return describe(reinterpret_cast<typelib_InterfaceMethodTypeDescription*>(
                        describe(pProvider->ppAllMembers[GET_TYPES]))
                        ->pReturnTypeRef);
}
} // namespace

bool objectTypesKnown()
{
    return typeProviderType() != nullptr;
}

bool isGetTypes(const typelib_TypeDescription* pMember)
{
    // Asked of every call: the length tells most members apart before any unit is compared.
    static const rtl::OUString s_aName = TYPE_PROVIDER + u"::getTypes";
    return pMember->eTypeClass == typelib_TypeClass_INTERFACE_METHOD &&
           pMember->pTypeName->length == s_aName.getLength() &&
           std::memcmp(pMember->pTypeName->buffer, s_aName.getStr(),
                       std::size_t(s_aName.getLength()) * sizeof(sal_Unicode)) == 0;
}

void VrpBridge::learnTypes(rtl_uString* pOId, orv_Sequence* pTypes)
{
    if (!pTypes)
        return;
    std::vector<typelib_InterfaceTypeDescription*> aOffered;
    auto** ppRefs = reinterpret_cast<typelib_TypeDescriptionReference**>(pTypes->elements);
    for (sal_Int32 i = 0; i < pTypes->nElements; ++i)
    {
        typelib_TypeDescription* pTD = ppRefs[i] ? describe(ppRefs[i]) : nullptr;
        if (pTD && pTD->eTypeClass == typelib_TypeClass_INTERFACE)
            aOffered.push_back(reinterpret_cast<typelib_InterfaceTypeDescription*>(pTD));
    }
    std::lock_guard aGuard(m_aMutex);
    auto it = m_aAnswered.find(rtl::OUString(pOId));
    if (it == m_aAnswered.end()) // no proxy of it lives any more
        return;
    std::vector<typelib_InterfaceTypeDescription*>& rKnown = it->second.aOffered;
    for (typelib_InterfaceTypeDescription* pType : aOffered)
        if (std::find(rKnown.begin(), rKnown.end(), pType) == rKnown.end())
            rKnown.push_back(pType);
}

void* VrpBridge::typesAsked(Proxy* pProxy, typelib_TypeDescriptionReference* pTypeRef)
{
    typelib_InterfaceTypeDescription* pProvider = typeProviderType();
    typelib_TypeDescription* pTD = describe(pTypeRef);
    if (!pProvider || !pTD || pTD->eTypeClass != typelib_TypeClass_INTERFACE)
        return nullptr;
    bool bProves = false;
    {
        std::lock_guard aGuard(m_aMutex);
        auto it = m_aAnswered.find(rtl::OUString(pProxy->m_pOId));
        if (m_bTerminated || it == m_aAnswered.end() || it->second.bTypesAsked)
            return nullptr;
        it->second.bTypesAsked = true;
        // An answer proves the peer serves unsent types only when XTypeProvider was not sent.
        bProves = std::none_of(it->second.aTypes.begin(), it->second.aTypes.end(),
                               [pProvider](typelib_InterfaceTypeDescription* pSent)
                               { return isAssignable(pProvider, pSent); });
    }
    typelib_TypeDescription* pGetTypes = describe(pProvider->ppAllMembers[GET_TYPES]);
    typelib_TypeDescription* pSequence = typesSequence(pProvider);
    orv_Sequence* pTypes = nullptr;
    orv_Any aException;
    orv_Any* pException = &aException;
    if (!remoteCall(pProxy->m_pOId, pProvider, pGetTypes, &pTypes, nullptr, &pException))
    {
        // No type provider, or a getTypes that failed: the query itself says what is offered.
        orv_any_destruct(pException, nullptr);
        return nullptr;
    }
    std::shared_ptr<orv_Sequence> pKept(pTypes, [pSequence](orv_Sequence* p)
                                        { orv_destructData(&p, pSequence, nullptr); });
    {
        std::lock_guard aGuard(m_aMutex);
        auto it = m_aAnswered.find(rtl::OUString(pProxy->m_pOId));
        m_bServesOffered = m_bServesOffered || bProves;
        if (it == m_aAnswered.end())
            return nullptr;
        std::vector<typelib_InterfaceTypeDescription*>& rKnown = it->second.aOffered;
        if (std::find(rKnown.begin(), rKnown.end(), pProvider) == rKnown.end())
            rKnown.push_back(pProvider);
        it->second.pTypesOnce = pKept;
    }
    // A type the list does not name may still be offered: then the query is asked.
    return knownInterface(pProxy, pTypeRef);
}

void VrpBridge::typesSent(const rtl::OUString& rOId, const std::shared_ptr<orv_Sequence>& pTypes)
{
    learnTypes(rOId.pData, pTypes.get());
    std::lock_guard aGuard(m_aMutex);
    auto it = m_aAnswered.find(rOId);
    if (it == m_aAnswered.end() || it->second.bTypesAsked)
        return;
    it->second.bTypesAsked = true;
    std::vector<typelib_InterfaceTypeDescription*>& rKnown = it->second.aOffered;
    if (std::find(rKnown.begin(), rKnown.end(), typeProviderType()) == rKnown.end())
        rKnown.push_back(typeProviderType());
    it->second.pTypesOnce = pTypes;
}

void VrpBridge::writeObjectTypes(Writer& rWriter, orv_Interface* pObject)
{
    typelib_InterfaceTypeDescription* pProvider = typeProviderType();
    typelib_TypeDescription* pSequence = typesSequence(pProvider);
    orv_Sequence* pTypes = nullptr;
    if (orv_Interface* pTypeProvider = pObject ? queryBinary(pObject, pProvider) : nullptr)
    {
        orv_Any aException;
        orv_Any* pException = &aException;
        pTypeProvider->pDispatcher(pTypeProvider, describe(pProvider->ppAllMembers[GET_TYPES]),
                                   &pTypes, nullptr, &pException);
        pTypeProvider->release(pTypeProvider);
        if (pException)
        {
            // The peer asks the object itself if it wants to know.
            orv_any_destruct(pException, nullptr);
            pTypes = nullptr;
        }
    }
    if (!pTypes)
    {
        rWriter.u32(0);
        return;
    }
    try
    {
        writeValue(rWriter, &pTypes, pSequence, *this);
    }
    catch (...)
    {
        orv_destructData(&pTypes, pSequence, nullptr);
        throw;
    }
    orv_destructData(&pTypes, pSequence, nullptr);
}

std::shared_ptr<orv_Sequence> VrpBridge::readObjectTypes(Reader& rReader)
{
    // Objects of one kind come with the same list: its bytes are taken whole first, and a list
    // of the same bytes read before stands for it (each name of a list looked up costs more
    // than the list's bytes compared).
    const sal_uInt32 nCount = rReader.count(1, "object types");
    if (nCount == 0)
        return nullptr;
    std::string aBytes;
    aBytes.reserve(1024); // a shape's list of some 30 names, without growing
    aBytes.append(reinterpret_cast<const char*>(&nCount), sizeof nCount);
    for (sal_uInt32 i = 0; i < nCount; ++i)
    {
        const auto eClass = static_cast<typelib_TypeClass>(rReader.u8());
        aBytes.push_back(static_cast<char>(eClass));
        if (eClass != typelib_TypeClass_ENUM && eClass != typelib_TypeClass_STRUCT &&
            eClass != typelib_TypeClass_EXCEPTION && eClass != typelib_TypeClass_SEQUENCE &&
            eClass != typelib_TypeClass_INTERFACE)
            continue; // no name follows; the list's reading below judges the class
        const sal_uInt32 nUnits = rReader.u32();
        if (nUnits > MAX_TYPE_NAME_LENGTH)
            throw MalformedMessage("type name of " + std::to_string(nUnits) + " units");
        aBytes.append(reinterpret_cast<const char*>(&nUnits), sizeof nUnits);
        aBytes.append(rReader.raw(std::size_t(nUnits) * sizeof(sal_Unicode)),
                      std::size_t(nUnits) * sizeof(sal_Unicode));
    }
    {
        std::lock_guard aGuard(m_aMutex);
        if (auto it = m_aTypeLists.find(aBytes); it != m_aTypeLists.end())
            return it->second;
    }
    typelib_TypeDescription* pSequence = typesSequence(typeProviderType());
    orv_Sequence* pTypes = nullptr;
    Reader aList(aBytes.data(), aBytes.size());
    readValue(aList, &pTypes, pSequence, *this);
    std::shared_ptr<orv_Sequence> pKept(pTypes, [pSequence](orv_Sequence* p)
                                        { orv_destructData(&p, pSequence, nullptr); });
    std::lock_guard aGuard(m_aMutex);
    if (m_aTypeLists.size() < TYPE_LISTS_KEPT)
        m_aTypeLists.emplace(std::move(aBytes), pKept);
    return pKept;
}

bool VrpBridge::typesAnswered(Proxy* pProxy, void* pReturn)
{
    std::shared_ptr<orv_Sequence> pKept;
    {
        std::lock_guard aGuard(m_aMutex);
        auto it = m_aAnswered.find(rtl::OUString(pProxy->m_pOId));
        if (it == m_aAnswered.end() || !it->second.pTypesOnce)
            return false;
        pKept = std::move(it->second.pTypesOnce);
    }
    orv_Sequence* pTypes = pKept.get();
    orv_copyData(pReturn, &pTypes, typesSequence(typeProviderType()), nullptr);
    return true;
}

orv_Interface* VrpBridge::findExport(rtl_uString* pOId, typelib_InterfaceTypeDescription* pType)
{
    std::lock_guard aGuard(m_aMutex);
    Export* pExport = m_aExportHint.pExport;
    if (!pExport || m_aExportHint.aOId.pData != pOId)
    {
        auto it = m_aExports.find(rtl::OUString(pOId));
        if (it == m_aExports.end())
            return nullptr;
        pExport = &it->second;
        m_aExportHint = ExportHint{rtl::OUString(pOId), pExport};
    }
    // The type it was sent as, most often, before any that derives from it.
    for (auto& r : pExport->aInterfaces)
        if (r.first == pType)
        {
            r.second->acquire(r.second);
            return r.second;
        }
    for (auto& r : pExport->aInterfaces)
        if (isAssignable(pType, r.first))
        {
            r.second->acquire(r.second);
            return r.second;
        }
    return nullptr;
}

orv_Interface* VrpBridge::queryExport(rtl_uString* pOId, typelib_InterfaceTypeDescription* pType)
{
    const rtl::OUString aOId(pOId);
    orv_Interface* pSent = nullptr;
    {
        std::lock_guard aGuard(m_aMutex);
        auto it = m_aExports.find(aOId);
        if (it == m_aExports.end() || it->second.aInterfaces.empty())
            return nullptr;
        for (auto& r : it->second.aInterfaces)
            if (isAssignable(pType, r.first))
            {
                r.second->acquire(r.second);
                return r.second;
            }
        pSent = it->second.aInterfaces.front().second;
        pSent->acquire(pSent);
    }
    // Asked without the lock: the object may live behind yet another connection.
    orv_Interface* pFound = queryBinary(pSent, pType);
    pSent->release(pSent);
    if (!pFound)
        return nullptr;
    std::lock_guard aGuard(m_aMutex);
    auto it = m_aExports.find(aOId);
    if (it != m_aExports.end() &&
        std::none_of(it->second.aInterfaces.begin(), it->second.aInterfaces.end(),
                     [&](const auto& r) { return r.first == pType; }))
    {
        pFound->acquire(pFound);
        it->second.aInterfaces.emplace_back(pType, pFound);
    }
    return pFound;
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
        if (rWriter.bObjectTypes)
            rWriter.u32(0); // the peer's own object
        return;
    }
    rtl_uString* pOId = nullptr;
    m_pOrv->getObjectIdentifier(m_pOrv, &pOId, pInterface);
    if (!pOId)
        throw MalformedMessage("an object without identity cannot be sent");
    rtl::OUString aOId(pOId, SAL_NO_ACQUIRE);
    bool bNew = false;
    {
        std::lock_guard aGuard(m_aMutex);
        if (!m_bTerminated)
        {
            auto it = m_aExports.find(aOId);
            if (it == m_aExports.end())
            {
                // Each export keeps the environment, and so the connection, alive.
                if (acquireEnvironment())
                {
                    it = m_aExports.emplace(aOId, Export()).first;
                    bNew = true;
                }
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
    if (rWriter.bObjectTypes)
    {
        // The peer has no proxy of an object exported anew, so it knows nothing of its types.
        bool bList = bNew && rWriter.nTypeLists > 0;
        rWriter.nTypeLists -= bList ? 1 : 0;
        writeObjectTypes(rWriter, bList ? static_cast<orv_Interface*>(pInterface) : nullptr);
    }
}

void* VrpBridge::readInterface(Reader& rReader, typelib_InterfaceTypeDescription* pType)
{
    rtl::OUString aOId(rReader.string(), SAL_NO_ACQUIRE);
    if (aOId.isEmpty())
        return nullptr;
    std::shared_ptr<orv_Sequence> pTypes =
        rReader.bObjectTypes ? readObjectTypes(rReader) : nullptr;
    bool bExported = false;
    {
        // One of ours coming back: the local object itself, no count either way.
        std::lock_guard aGuard(m_aMutex);
        auto it = m_aExports.find(aOId);
        bExported = it != m_aExports.end();
        if (bExported)
        {
            for (auto& r : it->second.aInterfaces)
                if (isAssignable(pType, r.first))
                {
                    r.second->acquire(r.second);
                    return r.second;
                }
        }
    }
    if (bExported)
    {
        // The peer may send it as any type it learned the object offers (its getTypes).
        if (orv_Interface* pAs = queryExport(aOId.pData, pType))
            return pAs;
        throw MalformedMessage("object sent back as a type it does not offer");
    }
    rtl::OUString aKey = aOId + m_aKeySuffix;
    void* pFound = nullptr;
    m_pOrv->getRegisteredInterface(m_pOrv, &pFound, aKey.pData, pType);
    if (!pFound)
    {
        void* pProxy = newProxy(aOId, aKey, pType);
        if (pTypes)
            typesSent(aOId, pTypes);
        return pProxy;
    }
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
