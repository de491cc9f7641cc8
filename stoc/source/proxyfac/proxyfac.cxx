// The proxy factory and its proxy roots. A root answers its own basic interfaces; every other
// interface is a forwarding proxy in "orv" onto the target, registered under the identifier of
// the root's (or, once aggregated, the aggregate's) XInterface, so it is found again there.

#include "proxyfac.hxx"

#include <office/componentlibrary.hxx>

#include <com/tav/quor/orv/XInterface.hxx>
#include <cppo/exception.hxx>
#include <cppo/factory.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>
#include <cppo/weakinstance.hxx>
#include <orv/WeakReference.hxx>
#include <osl/mutex.hxx>

namespace stoc_proxyfac
{
namespace
{
cppo::ModuleCount g_aModuleCount;

orv_Environment* environment(const char* pName)
{
    orv_Environment* pEnv = nullptr;
    rtl::OUString aName = rtl::OUString::createFromAscii(pName);
    orv_getEnvironment(&pEnv, aName.pData, nullptr);
    return pEnv;
}

orv_ExtEnvironment* extOf(orv_Environment* pEnv)
{
    return pEnv->pExtEnv;
}

// XInterface and its queryInterface member, fetched once.
struct RootTypes
{
    typelib_InterfaceTypeDescription* pXInterface = nullptr;
    typelib_TypeDescription* pQueryMember = nullptr;
};

const RootTypes& rootTypes()
{
    static RootTypes* s_pTypes = nullptr;
    osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
    if (!s_pTypes)
    {
        auto* p = new RootTypes;
        typelib_TypeDescription* pTD = nullptr;
        typelib_typedescriptionreference_getDescription(
            &pTD, orv::typeOf<orv::XInterface>().getTypeLibType());
        p->pXInterface = reinterpret_cast<typelib_InterfaceTypeDescription*>(pTD);
        typelib_typedescriptionreference_getDescription(&p->pQueryMember,
                                                        p->pXInterface->ppAllMembers[0]);
        s_pTypes = p;
    }
    return *s_pTypes;
}

rtl::OUString implementationName()
{
    return u"com.tav.quor.comp.reflection.ProxyFactory";
}

orv::Sequence<rtl::OUString> serviceNames()
{
    return orv::Sequence<rtl::OUString>{rtl::OUString(u"com.tav.quor.reflection.ProxyFactory")};
}
} // namespace

FactoryImpl::FactoryImpl() : m_pOrvEnv(environment("orv")), m_pMsciEnv(environment("msci"))
{
    orv_getMapping(&m_pOrv2Msci, m_pOrvEnv, m_pMsciEnv, nullptr);
    orv_getMapping(&m_pMsci2Orv, m_pMsciEnv, m_pOrvEnv, nullptr);
    g_aModuleCount.acquire();
}

FactoryImpl::~FactoryImpl()
{
    g_aModuleCount.release();
    m_pOrv2Msci->release(m_pOrv2Msci);
    m_pMsci2Orv->release(m_pMsci2Orv);
    m_pOrvEnv->release(m_pOrvEnv);
    m_pMsciEnv->release(m_pMsciEnv);
}

rtl::OUString FactoryImpl::getImplementationName()
{
    return implementationName();
}

bool FactoryImpl::supportsService(const rtl::OUString& rServiceName)
{
    orv::Sequence<rtl::OUString> aNames = getSupportedServiceNames();
    for (sal_Int32 i = aNames.getLength(); i--;)
        if (aNames[i] == rServiceName)
            return true;
    return false;
}

orv::Sequence<rtl::OUString> FactoryImpl::getSupportedServiceNames()
{
    return serviceNames();
}

orv::Reference<orv::XAggregation>
FactoryImpl::makeProxy(const orv::Reference<orv::XInterface>& xTarget)
{
    return new ProxyRoot(this, xTarget);
}

ProxyRoot::ProxyRoot(FactoryImpl* pFactory, const orv::Reference<orv::XInterface>& xTarget)
    : m_xFactory(pFactory)
{
    // A null target maps to null: then the root answers only its own interfaces.
    void* pTarget = nullptr;
    m_xFactory->m_pMsci2Orv->mapInterface(m_xFactory->m_pMsci2Orv, &pTarget, xTarget.get(),
                                          rootTypes().pXInterface);
    m_pTarget = static_cast<orv_Interface*>(pTarget);
}

ProxyRoot::~ProxyRoot()
{
    if (m_pTarget)
        m_pTarget->release(m_pTarget);
}

orv_Interface* ProxyRoot::queryTarget(typelib_TypeDescription* pType)
{
    if (!m_pTarget)
        return nullptr;
    typelib_TypeDescriptionReference* pTypeRef = pType->pWeakRef;
    void* aArgs[1] = {&pTypeRef};
    orv_Any aRet;
    orv_Any aExcBuffer;
    orv_Any* pExc = &aExcBuffer;
    m_pTarget->pDispatcher(m_pTarget, rootTypes().pQueryMember, &aRet, aArgs, &pExc);
    if (pExc)
    {
        orv_Any aLocal;
        orv_type_any_constructAndConvert(&aLocal, pExc->pData, pExc->pType,
                                         m_xFactory->m_pOrv2Msci);
        orv_any_destruct(pExc, nullptr);
        orv::Any aRaised(aLocal.pData, aLocal.pType);
        orv_any_destruct(&aLocal, orv::detail::cppRelease);
        cppo::throwException(aRaised);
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

// Basic interfaces from the root itself; others from the msci registry under the object's
// identifier, or a new forwarding proxy when the target offers the type.
orv::Any ProxyRoot::queryAggregation(const orv::Type& rType)
{
    orv::Any aRet = OWeakAggObject::queryAggregation(rType);
    if (aRet.hasValue())
        return aRet;
    typelib_TypeDescription* pType = nullptr;
    typelib_typedescriptionreference_getDescription(&pType, rType.getTypeLibType());
    if (!pType || pType->eTypeClass != typelib_TypeClass_INTERFACE)
    {
        if (pType)
            typelib_typedescription_release(pType);
        return aRet;
    }
    auto* pIfaceType = reinterpret_cast<typelib_InterfaceTypeDescription*>(pType);
    FactoryImpl& rFactory = *m_xFactory;
    orv::Reference<orv::XInterface> xRoot(queryInterface(orv::typeOf<orv::XInterface>()),
                                          orv::QUERY);
    orv_ExtEnvironment* pMsci = extOf(rFactory.m_pMsciEnv);
    rtl_uString* pOId = nullptr;
    pMsci->getObjectIdentifier(pMsci, &pOId, xRoot.get());
    void* pRegistered = nullptr;
    pMsci->getRegisteredInterface(pMsci, &pRegistered, pOId, pIfaceType);
    if (pRegistered)
    {
        aRet = orv::Any(&pRegistered, rType);
        static_cast<orv::XInterface*>(pRegistered)->release();
    }
    else
    {
        orv_Interface* pTarget = nullptr;
        try
        {
            pTarget = queryTarget(pType);
        }
        catch (...)
        {
            rtl_uString_release(pOId);
            typelib_typedescription_release(pType);
            throw;
        }
        if (pTarget)
        {
            void* pRootOrv = nullptr;
            rFactory.m_pMsci2Orv->mapInterface(rFactory.m_pMsci2Orv, &pRootOrv, xRoot.get(),
                                               rootTypes().pXInterface);
            void* pProxy = static_cast<orv_Interface*>(new TargetInterfaceProxy(
                this, xRoot, pTarget, pOId, pIfaceType, static_cast<orv_Interface*>(pRootOrv)));
            registerProxy(rFactory.m_pOrvEnv, &pProxy, pOId, pIfaceType);
            void* pMapped = nullptr;
            rFactory.m_pOrv2Msci->mapInterface(rFactory.m_pOrv2Msci, &pMapped, pProxy, pIfaceType);
            static_cast<orv_Interface*>(pProxy)->release(static_cast<orv_Interface*>(pProxy));
            if (pRootOrv)
                static_cast<orv_Interface*>(pRootOrv)->release(
                    static_cast<orv_Interface*>(pRootOrv));
            if (pMapped)
            {
                aRet = orv::Any(&pMapped, rType);
                static_cast<orv::XInterface*>(pMapped)->release();
            }
            pTarget->release(pTarget);
        }
    }
    rtl_uString_release(pOId);
    typelib_typedescription_release(pType);
    return aRet;
}

namespace
{
// One factory per process while someone holds it.
orv::Reference<orv::XInterface> createFactory(const orv::Reference<orv::XComponentContext>&)
{
    static cppo::WeakInstance s_aFactory;
    return s_aFactory.get([&] { return new FactoryImpl; });
}

const cppo::ImplementationEntry g_aEntries[] = {
    {createFactory, implementationName, serviceNames, cppo::createSingleComponentFactory,
     &g_aModuleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace stoc_proxyfac

OFFICE_UNLOADABLE_COMPONENT_LIBRARY(stoc_proxyfac::g_aEntries, stoc_proxyfac::g_aModuleCount)
