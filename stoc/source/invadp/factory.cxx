// The invocation adapter factory: one per process while it lives; adapters are cached per
// invocation object and shared by every request whose types they cover.

#include "invadp.hxx"

#include <office/componentlibrary.hxx>

#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <com/tav/quor/script/XTypeConverter.hxx>
#include <cppo/factory.hxx>
#include <cppo/supportsservice.hxx>
#include <cppo/weakinstance.hxx>
#include <orv/Any.hxx>
#include <orv/Sequence.hxx>
#include <orv/WeakReference.hxx>

namespace stoc_invadp
{
namespace
{
// Counts the live factories. The constructor acquires it as its last step and the destructor
// releases it, so a construction that fails leaves the count as it was.
cppo::ModuleCount g_aModuleCount;

// The caller owns the description it gets and must release it. The answer is null when the name is
// unknown or the description cannot be completed.
typelib_TypeDescription* descriptionOf(const char* pName)
{
    typelib_TypeDescription* pTD = nullptr;
    rtl::OUString aName = rtl::OUString::createFromAscii(pName);
    typelib_typedescription_getByName(&pTD, aName.pData);
    // Completed before use because ownMember reads the member count and the member table of an
    // interface.
    if (pTD && !pTD->bComplete && !typelib_typedescription_complete(&pTD))
    {
        typelib_typedescription_release(pTD);
        return nullptr;
    }
    return pTD;
}

// The description of the interface's own member nOwn, by name "<interface>::<member>".
typelib_TypeDescription* ownMember(const char* pInterface, sal_Int32 nOwn)
{
    // The member is picked by position, counted from 0 among the interface's own members, so the
    // numbers the constructor passes depend on declaration order: in XInvocation, 1 is invoke, 2
    // setValue and 3 getValue.
    typelib_TypeDescription* pTD = descriptionOf(pInterface);
    if (!pTD)
        return nullptr;
    auto* pIface = reinterpret_cast<typelib_InterfaceTypeDescription*>(pTD);
    typelib_TypeDescription* pMember = nullptr;
    // An index past the end leaves pMember null, which the constructor reports as "missing type
    // descriptions!".
    if (nOwn < pIface->nMembers)
        typelib_typedescriptionreference_getDescription(&pMember, pIface->ppMembers[nOwn]);
    // The member table belongs to this description, so it is released after the member has been
    // fetched from it.
    typelib_typedescription_release(pTD);
    return pMember;
}

// Null when there is no such mapping. Otherwise the caller owns the mapping and gives it back
// through its release slot.
orv_Mapping* mappingByName(const char* pFrom, const char* pTo)
{
    orv_Mapping* pMapping = nullptr;
    rtl::OUString aFrom = rtl::OUString::createFromAscii(pFrom);
    rtl::OUString aTo = rtl::OUString::createFromAscii(pTo);
    orv_getMappingByName(&pMapping, aFrom.pData, aTo.pData, nullptr);
    return pMapping;
}

// Fetched on the first call and kept for the rest of the process, so callers must not release it.
typelib_InterfaceTypeDescription* xinterfaceDescription()
{
    static typelib_TypeDescription* s_pTD = descriptionOf("com.tav.quor.orv.XInterface");
    return reinterpret_cast<typelib_InterfaceTypeDescription*>(s_pTD);
}

[[noreturn]] void raise(const char* pMessage)
{
    throw orv::RuntimeException(rtl::OUString::createFromAscii(pMessage),
                                orv::Reference<orv::XInterface>());
}
} // namespace

rtl::OUString implementationName()
{
    static const rtl::OUString s_aName(u"com.tav.quor.comp.stoc.InvocationAdapterFactory");
    return s_aName;
}

orv::Sequence<rtl::OUString> serviceNames()
{
    static const orv::Sequence<rtl::OUString> s_aNames{
        rtl::OUString(u"com.tav.quor.script.InvocationAdapterFactory")};
    return s_aNames;
}

// Ends either with all pointers set or with an exception, which is why makeAdapter uses the
// mappings without testing them.
FactoryImpl::FactoryImpl(const orv::Reference<orv::XComponentContext>& xContext)
{
    m_pBinary2Local = mappingByName("orv", "msci");
    m_pLocal2Binary = mappingByName("msci", "orv");
    try
    {
        if (!m_pBinary2Local || !m_pLocal2Binary)
            raise("cannot get the mappings between orv and msci!");
        orv::Reference<orv::XInterface> xCreated =
            xContext->getServiceManager()->createInstanceWithContext(
                rtl::OUString(u"com.tav.quor.script.Converter"), xContext);
        // QUERY_THROW covers a null xCreated too, so without a converter service the construction
        // ends here with a RuntimeException.
        orv::Reference<script::XTypeConverter> xConverter(xCreated, orv::QUERY_THROW);
        if (typelib_TypeDescription* pConverterTD =
                descriptionOf("com.tav.quor.script.XTypeConverter"))
        {
            // The mapping hands over a reference that releaseAll gives back. If it yields nothing,
            // m_pConverter stays null and the check further down raises.
            void* pConverter = nullptr;
            m_pLocal2Binary->mapInterface(
                m_pLocal2Binary, &pConverter, xConverter.get(),
                reinterpret_cast<typelib_InterfaceTypeDescription*>(pConverterTD));
            m_pConverter = static_cast<orv_Interface*>(pConverter);
            typelib_typedescription_release(pConverterTD);
        }
        m_pAnySeqTD = descriptionOf("[]any");
        m_pShortSeqTD = descriptionOf("[]short");
        m_pInvokeMTD = ownMember("com.tav.quor.script.XInvocation", 1);
        m_pSetValueMTD = ownMember("com.tav.quor.script.XInvocation", 2);
        m_pGetValueMTD = ownMember("com.tav.quor.script.XInvocation", 3);
        m_pConvertToTypeMTD = ownMember("com.tav.quor.script.XTypeConverter", 0);
        if (!m_pAnySeqTD || !m_pShortSeqTD || !m_pInvokeMTD || !m_pSetValueMTD || !m_pGetValueMTD ||
            !m_pConvertToTypeMTD)
            raise("missing type descriptions!");
        if (!m_pConverter)
            raise("cannot map the converter!");
    }
    catch (...)
    {
        // No destructor runs for an object whose constructor throws, so what was gathered so far
        // is released here. The null initialisers in the class let releaseAll tell which pointers
        // were set.
        releaseAll();
        throw;
    }
    g_aModuleCount.acquire();
}

// Runs once per object, from the failed constructor or from the destructor. It does not reset the
// pointers, so a second call would release them twice.
void FactoryImpl::releaseAll()
{
    for (typelib_TypeDescription* p : {m_pInvokeMTD, m_pSetValueMTD, m_pGetValueMTD, m_pAnySeqTD,
                                       m_pShortSeqTD, m_pConvertToTypeMTD})
        if (p)
            typelib_typedescription_release(p);
    if (m_pConverter)
        m_pConverter->release(m_pConverter);
    if (m_pBinary2Local)
        m_pBinary2Local->release(m_pBinary2Local);
    if (m_pLocal2Binary)
        m_pLocal2Binary->release(m_pLocal2Binary);
}

FactoryImpl::~FactoryImpl()
{
    releaseAll();
    g_aModuleCount.release();
}

rtl::OUString FactoryImpl::getImplementationName()
{
    return implementationName();
}

bool FactoryImpl::supportsService(const rtl::OUString& rServiceName)
{
    orv::Sequence<rtl::OUString> aNames = serviceNames();
    for (sal_Int32 i = aNames.getLength(); i--;)
        if (aNames[i] == rServiceName)
            return true;
    return false;
}

orv::Sequence<rtl::OUString> FactoryImpl::getSupportedServiceNames()
{
    return serviceNames();
}

orv::Reference<orv::XInterface>
FactoryImpl::makeAdapter(const orv::Reference<script::XInvocation>& xInvocation,
                         const orv::Type& rType)
{
    // Forwards to the sequence overload, so a single type is looked up in the same cache and can
    // be answered by an adapter made for several types.
    orv::Reference<script::XInvocationAdapterFactory2> xSelf(this);
    return xSelf->makeAdapter(xInvocation, orv::Sequence<orv::Type>{rType});
}

// The first match wins. Acquiring under the caller's lock matters: releaseAdapter counts down
// under the same mutex, so an adapter found here cannot reach 0 before the new reference is
// counted.
InvocationAdapter* FactoryImpl::lookup(void* pIdentity, const orv::Sequence<orv::Type>& rTypes)
{
    for (InvocationAdapter* pAdapter : m_aAdapterCache[pIdentity])
        if (pAdapter->covers(rTypes))
        {
            pAdapter->acquire();
            return pAdapter;
        }
    return nullptr;
}

orv::Reference<orv::XInterface>
FactoryImpl::makeAdapter(const orv::Reference<script::XInvocation>& xInvocation,
                         const orv::Sequence<orv::Type>& rTypes)
{
    if (!xInvocation.is() || rTypes.getLength() == 0)
        return orv::Reference<orv::XInterface>();
    // The cache key is the object's XInterface pointer, which is the same whichever of its
    // interfaces the request came with.
    orv::Reference<orv::XInterface> xIdentity(xInvocation, orv::QUERY);
    void* pIdentity = xIdentity.get();
    InvocationAdapter* pAdapter = nullptr;
    {
        osl::MutexGuard aGuard(m_aMutex);
        pAdapter = lookup(pIdentity, rTypes);
    }
    if (!pAdapter)
    {
        // Built outside the lock: it maps the invocation object and reads descriptions.
        auto* pNew = new InvocationAdapter(this, pIdentity, xInvocation, rTypes);
        {
            osl::MutexGuard aGuard(m_aMutex);
            // Looked up again because the mutex was free while pNew was built. If two threads both
            // missed at first, the one that locks first enters its adapter and the other takes a
            // reference to that one.
            pAdapter = lookup(pIdentity, rTypes);
            if (!pAdapter)
            {
                // The cache holds a plain pointer and adds nothing to the count. The initial count
                // of 1 is this call's own reference, given back below just like one from lookup.
                m_aAdapterCache[pIdentity].push_back(pNew);
                pAdapter = pNew;
                pNew = nullptr;
            }
        }
        delete pNew; // another thread entered a matching adapter meanwhile
    }
    // Record 0 serves as the XInterface of the whole adapter, so requests that share an adapter
    // also get the same object.
    void* pMapped = nullptr;
    m_pBinary2Local->mapInterface(m_pBinary2Local, &pMapped,
                                  static_cast<orv_Interface*>(&pAdapter->m_pInterfaces[0]),
                                  xinterfaceDescription());
    // Released before the null test so that a failed mapping does not keep the adapter alive.
    pAdapter->release();
    if (!pMapped)
        raise("mapping ORV to C++ failed!");
    // mapInterface already counted this reference, so it is taken over without another acquire.
    return orv::Reference<orv::XInterface>(static_cast<orv::XInterface*>(pMapped), SAL_NO_ACQUIRE);
}

bool FactoryImpl::releaseAdapter(InvocationAdapter* pAdapter)
{
    // Counting down and leaving the cache form one step under the mutex; otherwise lookup could
    // hand out an adapter whose count had just reached 0. The adapter is not deleted here.
    osl::MutexGuard aGuard(m_aMutex);
    if (osl_atomic_decrement(&pAdapter->m_nRef) != 0)
        return false;
    auto it = m_aAdapterCache.find(pAdapter->m_pIdentity);
    if (it != m_aAdapterCache.end())
    {
        // The entry goes with its last adapter, since its key is a raw address that a later object
        // may reuse.
        std::erase(it->second, pAdapter);
        if (it->second.empty())
            m_aAdapterCache.erase(it);
    }
    return true;
}

namespace
{
// One factory per process while someone holds it.
orv::Reference<orv::XInterface>
createFactory(const orv::Reference<orv::XComponentContext>& xContext)
{
    // The lambda runs when there is no living factory; otherwise the existing one is returned and
    // xContext goes unused.
    static cppo::WeakInstance s_aFactory;
    return s_aFactory.get([&] { return new FactoryImpl(xContext); });
}

// The row of nulls ends the table.
const cppo::ImplementationEntry g_aEntries[] = {
    {createFactory, implementationName, serviceNames, cppo::createSingleComponentFactory,
     &g_aModuleCount, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace stoc_invadp

OFFICE_UNLOADABLE_COMPONENT_LIBRARY(stoc_invadp::g_aEntries, stoc_invadp::g_aModuleCount)
