// Module counts and the single, one-instance and component factories, and the component libraries'
// registry helpers.
#include <cppo/factory.hxx>

#include <osl/interlck.h>
#include <osl/mutex.hxx>

#include <cppo/implbase.hxx>
#include <cppo/silentproperties.hxx>
#include <cppo/supportsservice.hxx>
#include <orv/WeakReference.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XInitialization.hxx>
#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertyChangeListener.hxx>
#include <com/tav/quor/beans/XPropertySet.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/beans/XVetoableChangeListener.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>

namespace cppo
{
namespace beans = com::tav::quor::beans;

// Builds the factories through which a component library hands out its objects, and writes the
// library's entries into the registry. A library describes itself in an array of
// ImplementationEntry that ends at an entry whose create is null. component_writeInfoHelper walks
// the array to register the names; component_getFactoryHelper walks it to find one name and wraps
// that entry's create function in a factory. Both factory kinds leave creation to
// FactoryBase::obtain. A factory given a ModuleCount holds one count on it while it lives, and
// canUnload reports true when the count is zero.
void ModuleCount::acquire() noexcept
{
    osl_atomic_increment(&m_nCount);
}

void ModuleCount::release() noexcept
{
    osl_atomic_decrement(&m_nCount);
}

// An atomic load is used because acquire and release may change the count on other threads. The
// value can be out of date as soon as it is returned.
sal_Int32 ModuleCount::getCount() const noexcept
{
    return __atomic_load_n(&m_nCount, __ATOMIC_SEQ_CST);
}

// The answer rests on the count alone; the time argument is not used.
bool ModuleCount::canUnload(const TimeValue*) const noexcept
{
    return getCount() == 0;
}

// The comparison is exact, including case, and an implementation that lists no services gives
// false.
bool supportsService(lang::XServiceInfo* pImplementation, const rtl::OUString& rServiceName)
{
    const orv::Sequence<rtl::OUString> aNames(pImplementation->getSupportedServiceNames());
    for (const rtl::OUString& rName : aNames)
        if (rName == rServiceName)
            return true;
    return false;
}

namespace
{

/** Holds one module count for as long as the factory lives. */
class ModuleCountHolder
{
public:
    // A null pCount is allowed and means that no module is counted, which is why the destructor
    // tests it too. The ModuleCount is not owned and must outlive the holder, since the destructor
    // still calls release on it.
    explicit ModuleCountHolder(ModuleCount* pCount) : m_pCount(pCount)
    {
        if (m_pCount)
            m_pCount->acquire();
    }
    ~ModuleCountHolder()
    {
        if (m_pCount)
            m_pCount->release();
    }
    // A copy would release a count it had not acquired: two destructors would run against one
    // acquire, and canUnload could return true while a factory is still alive.
    ModuleCountHolder(const ModuleCountHolder&) = delete;
    ModuleCountHolder& operator=(const ModuleCountHolder&) = delete;

private:
    ModuleCount* m_pCount;
};

// An object that does not offer XInitialization is left as it is, and the arguments are dropped
// without an error. An exception from initialize passes on to the caller of the factory.
void initializeIfOffered(const orv::Reference<orv::XInterface>& xObject,
                         const orv::Sequence<orv::Any>& rArguments)
{
    orv::Reference<lang::XInitialization> xInit(xObject, orv::QUERY);
    if (xInit.is())
        xInit->initialize(rArguments);
}

/** The part both factory kinds share: the service info and, for one-instance factories, the
    instance kept by a weak reference. */
class FactoryBase
{
public:
    // Constructing m_aModuleCount acquires the count, so the library is in use from here until the
    // factory is destroyed, even if no object is ever created.
    FactoryBase(const rtl::OUString& rImplementationName,
                const orv::Sequence<rtl::OUString>& rServiceNames, ModuleCount* pModuleCount,
                bool bOneInstance)
        : m_aImplementationName(rImplementationName), m_aServiceNames(rServiceNames),
          m_aModuleCount(pModuleCount), m_bOneInstance(bOneInstance)
    {
    }

protected:
    /** make() creates a new object; with arguments it is initialised before anyone else sees it. */
    template <class Make>
    orv::Reference<orv::XInterface> obtain(Make make, const orv::Sequence<orv::Any>* pArguments)
    {
        if (!m_bOneInstance)
        {
            orv::Reference<orv::XInterface> xNew(make());
            // pArguments is null for the plain create calls, and initialize is then not called. An
            // empty sequence is not null, so it still leads to an initialize call.
            if (pArguments)
                initializeIfOffered(xNew, *pArguments);
            return xNew;
        }
        // The lock covers lookup, creation and initialisation together. If it were released in
        // between, two threads could both find no instance and both run make(). It also means that
        // make() and initialize run with m_aMutex held.
        osl::MutexGuard aGuard(m_aMutex);
        // The weak reference does not keep the object alive. Once the last client has let go of an
        // object with XWeak, get() gives null here and this call creates a fresh one.
        orv::Reference<orv::XInterface> xInstance(m_aInstance.get());
        // A call that finds a living instance ignores its own pArguments; the object keeps the
        // state it was created with.
        if (xInstance.is())
            return xInstance;
        xInstance = make();
        // Initialising comes before the instance is stored. If initialize throws, m_aInstance has
        // not been set, and the next call starts again with a new object.
        if (pArguments)
            initializeIfOffered(xInstance, *pArguments);
        m_aInstance = xInstance;
        // An object without XWeak cannot be found again: keep it counted instead.
        if (!m_aInstance.get().is())
            m_xHardInstance = xInstance;
        return xInstance;
    }

    rtl::OUString m_aImplementationName;
    orv::Sequence<rtl::OUString> m_aServiceNames;

private:
    ModuleCountHolder m_aModuleCount;
    bool m_bOneInstance;
    osl::Mutex m_aMutex;
    orv::WeakReferenceHelper m_aInstance;
    orv::Reference<orv::XInterface> m_xHardInstance;
};

class OSingleFactory : public WeakImplHelper<lang::XSingleServiceFactory, lang::XServiceInfo>,
                       private FactoryBase
{
public:
    OSingleFactory(const orv::Reference<lang::XMultiServiceFactory>& rServiceManager,
                   const rtl::OUString& rImplementationName, ComponentInstantiation pCreate,
                   const orv::Sequence<rtl::OUString>& rServiceNames, ModuleCount* pModuleCount,
                   bool bOneInstance)
        : FactoryBase(rImplementationName, rServiceNames, pModuleCount, bOneInstance),
          m_xServiceManager(rServiceManager), m_pCreate(pCreate)
    {
    }

    orv::Reference<orv::XInterface> createInstance() override
    {
        return obtain([this] { return m_pCreate(m_xServiceManager); }, nullptr);
    }
    orv::Reference<orv::XInterface>
    createInstanceWithArguments(const orv::Sequence<orv::Any>& rArguments) override
    {
        // Passing the address of rArguments is enough, because obtain has finished with it before
        // this call returns.
        return obtain([this] { return m_pCreate(m_xServiceManager); }, &rArguments);
    }

    rtl::OUString getImplementationName() override { return m_aImplementationName; }
    bool supportsService(const rtl::OUString& rServiceName) override
    {
        // The cppo:: prefix is needed: an unqualified name would find this member, which takes one
        // parameter, and hide the free function that does the work.
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override { return m_aServiceNames; }

private:
    orv::Reference<lang::XMultiServiceFactory> m_xServiceManager;
    ComponentInstantiation m_pCreate;
};

// The counterpart for create functions that take a component context. The context comes with the
// call and is not stored in the factory, so a one-instance factory that finds a living instance
// does not use the context it was given.
class OSingleComponentFactory
    : public WeakImplHelper<lang::XSingleComponentFactory, lang::XServiceInfo>,
      private FactoryBase
{
public:
    OSingleComponentFactory(ComponentFactoryFunc pCreate, const rtl::OUString& rImplementationName,
                            const orv::Sequence<rtl::OUString>& rServiceNames,
                            ModuleCount* pModuleCount, bool bOneInstance)
        : FactoryBase(rImplementationName, rServiceNames, pModuleCount, bOneInstance),
          m_pCreate(pCreate)
    {
    }

    orv::Reference<orv::XInterface>
    createInstanceWithContext(const orv::Reference<orv::XComponentContext>& rContext) override
    {
        return obtain([&] { return m_pCreate(rContext); }, nullptr);
    }
    orv::Reference<orv::XInterface> createInstanceWithArgumentsAndContext(
        const orv::Sequence<orv::Any>& rArguments,
        const orv::Reference<orv::XComponentContext>& rContext) override
    {
        return obtain([&] { return m_pCreate(rContext); }, &rArguments);
    }

    rtl::OUString getImplementationName() override { return m_aImplementationName; }
    bool supportsService(const rtl::OUString& rServiceName) override
    {
        return cppo::supportsService(this, rServiceName);
    }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override { return m_aServiceNames; }

private:
    ComponentFactoryFunc m_pCreate;
};

} // namespace

orv::Reference<lang::XSingleServiceFactory>
createSingleFactory(const orv::Reference<lang::XMultiServiceFactory>& rServiceManager,
                    const rtl::OUString& rImplementationName,
                    ComponentInstantiation pCreateFunction,
                    const orv::Sequence<rtl::OUString>& rServiceNames, ModuleCount* pModuleCount)
{
    return new OSingleFactory(rServiceManager, rImplementationName, pCreateFunction, rServiceNames,
                              pModuleCount, false);
}

orv::Reference<lang::XSingleServiceFactory> createOneInstanceFactory(
    const orv::Reference<lang::XMultiServiceFactory>& rServiceManager,
    const rtl::OUString& rImplementationName, ComponentInstantiation pCreateFunction,
    const orv::Sequence<rtl::OUString>& rServiceNames, ModuleCount* pModuleCount)
{
    return new OSingleFactory(rServiceManager, rImplementationName, pCreateFunction, rServiceNames,
                              pModuleCount, true);
}

// The signature matches ComponentFactoryMaker, which lets component_getFactoryHelper use this
// function as the default for an entry that names no maker of its own.
orv::Reference<lang::XSingleComponentFactory> createSingleComponentFactory(
    ComponentFactoryFunc pCreateFunction, const rtl::OUString& rImplementationName,
    const orv::Sequence<rtl::OUString>& rServiceNames, ModuleCount* pModuleCount)
{
    return new OSingleComponentFactory(pCreateFunction, rImplementationName, rServiceNames,
                                       pModuleCount, false);
}

orv::Reference<lang::XSingleComponentFactory> createOneInstanceComponentFactory(
    ComponentFactoryFunc pCreateFunction, const rtl::OUString& rImplementationName,
    const orv::Sequence<rtl::OUString>& rServiceNames, ModuleCount* pModuleCount)
{
    return new OSingleComponentFactory(pCreateFunction, rImplementationName, rServiceNames,
                                       pModuleCount, true);
}

namespace
{
// Throws what the registry throws.
bool writeServices(registry::XRegistryKey& rKey, const rtl::OUString& rImplementationName,
                   const orv::Sequence<rtl::OUString>& rServiceNames)
{
    // For an implementation named "a.B" this creates the key "/a.B/ORV/SERVICES" below rKey, and
    // the loop then adds one subkey per service name. A service is recorded by the existence of
    // its key; no value is written.
    orv::Reference<registry::XRegistryKey> xNewKey(rKey.createKey(
        rtl::OUString(u"/") + rImplementationName + rtl::OUString(u"/ORV/SERVICES")));
    if (!xNewKey.is())
        return false;
    for (const rtl::OUString& rService : rServiceNames)
        xNewKey->createKey(rService);
    return true;
}
} // namespace

// pRegistryKey must have been made from an XRegistryKey pointer, since the cast from void* neither
// checks nor adjusts it. The first parameter is unused.
bool component_writeInfoHelper(void*, void* pRegistryKey, const ImplementationEntry* pEntries)
{
    if (!pRegistryKey || !pEntries)
        return false;
    auto* pKey = static_cast<registry::XRegistryKey*>(pRegistryKey);
    try
    {
        // The array carries no length, so the closing entry with a null create must be present. A
        // failure stops the walk, and the keys already written for earlier entries are not removed
        // here.
        for (const ImplementationEntry* p = pEntries; p->create; ++p)
            if (!writeServices(*pKey, p->getImplementationName(), p->getSupportedServiceNames()))
                return false;
        return true;
    }
    catch (const orv::Exception&)
    {
        // InvalidRegistryException and the like: the library could not register itself.
        return false;
    }
}

bool component_writeServicesHelper(void* pRegistryKey, const rtl::OUString& rImplementationName,
                                   const orv::Sequence<rtl::OUString>& rServiceNames)
{
    if (!pRegistryKey)
        return false;
    try
    {
        return writeServices(*static_cast<registry::XRegistryKey*>(pRegistryKey),
                             rImplementationName, rServiceNames);
    }
    catch (const orv::Exception&)
    {
        // InvalidRegistryException and the like: the library could not register itself.
        return false;
    }
}

namespace
{

// A component factory as the registry knows it: the factory itself, and its implementation's
// registry key as the read-only property "ImplementationKey", where the implementation's own
// registration data (such as the configuration components a backend supplies) can be read.
// Disposing it disposes the factory, so that a factory that owns what it made (a desktop and
// its documents) ends with the service manager that holds it.
class ORegistryFactoryHelper
    : public SilentProperties<WeakImplHelper<lang::XSingleComponentFactory, lang::XServiceInfo,
                                             beans::XPropertySet, lang::XComponent>>
{
public:
    // XServiceInfo and XComponent are optional: the references stay null if the factory does not
    // offer them, and the methods below test them before use. rxFactory itself must not be null,
    // as the create methods call it without a test.
    ORegistryFactoryHelper(const orv::Reference<lang::XSingleComponentFactory>& rxFactory,
                           const orv::Reference<registry::XRegistryKey>& rxKey)
        : m_xFactory(rxFactory), m_xInfo(rxFactory, orv::QUERY),
          m_xComponent(rxFactory, orv::QUERY), m_xKey(rxKey)
    {
    }

    // An OSingleComponentFactory has no XComponent, so disposing a wrapper around one has no
    // effect.
    void dispose() override
    {
        if (m_xComponent.is())
            m_xComponent->dispose();
    }
    void addEventListener(const orv::Reference<lang::XEventListener>& rxListener) override
    {
        if (m_xComponent.is())
            m_xComponent->addEventListener(rxListener);
    }
    void removeEventListener(const orv::Reference<lang::XEventListener>& rxListener) override
    {
        if (m_xComponent.is())
            m_xComponent->removeEventListener(rxListener);
    }

    orv::Reference<orv::XInterface>
    createInstanceWithContext(const orv::Reference<orv::XComponentContext>& rContext) override
    {
        return m_xFactory->createInstanceWithContext(rContext);
    }
    orv::Reference<orv::XInterface> createInstanceWithArgumentsAndContext(
        const orv::Sequence<orv::Any>& rArguments,
        const orv::Reference<orv::XComponentContext>& rContext) override
    {
        return m_xFactory->createInstanceWithArgumentsAndContext(rArguments, rContext);
    }

    rtl::OUString getImplementationName() override
    {
        return m_xInfo.is() ? m_xInfo->getImplementationName() : rtl::OUString();
    }
    bool supportsService(const rtl::OUString& rServiceName) override
    {
        return m_xInfo.is() && m_xInfo->supportsService(rServiceName);
    }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return m_xInfo.is() ? m_xInfo->getSupportedServiceNames() : orv::Sequence<rtl::OUString>();
    }

    // Callers get a null reference and have to know the property's name in advance.
    orv::Reference<beans::XPropertySetInfo> getPropertySetInfo() override { return {}; }
    void setPropertyValue(const rtl::OUString& rName, const orv::Any&) override
    {
        // The known name is refused as read-only, while other names are reported as unknown. The
        // cast picks one interface base, because this class reaches XInterface along several paths
        // and a plain conversion would be ambiguous.
        if (rName == IMPLEMENTATION_KEY)
            throw beans::PropertyVetoException(u"ImplementationKey is read-only",
                                               static_cast<beans::XPropertySet*>(this));
        throw beans::UnknownPropertyException(rName, static_cast<beans::XPropertySet*>(this));
    }
    orv::Any getPropertyValue(const rtl::OUString& rName) override
    {
        if (rName != IMPLEMENTATION_KEY)
            throw beans::UnknownPropertyException(rName, static_cast<beans::XPropertySet*>(this));
        return orv::makeAny(m_xKey);
    }

private:
    static constexpr char16_t IMPLEMENTATION_KEY[] = u"ImplementationKey";
    orv::Reference<lang::XSingleComponentFactory> m_xFactory;
    orv::Reference<lang::XServiceInfo> m_xInfo;
    orv::Reference<lang::XComponent> m_xComponent;
    orv::Reference<registry::XRegistryKey> m_xKey;
};

} // namespace

// The returned pointer already carries one reference, which the caller has to take over and
// release. Null means that an argument was missing, that no entry has the name, or that the maker
// gave no factory.
void* component_getFactoryHelper(const char* pImplementationName, void*, void* pRegistryKey,
                                 const ImplementationEntry* pEntries)
{
    if (!pImplementationName || !pEntries)
        return nullptr;
    const rtl::OUString aName(rtl::OUString::createFromAscii(pImplementationName));
    for (const ImplementationEntry* p = pEntries; p->create; ++p)
    {
        if (p->getImplementationName() != aName)
            continue;
        ComponentFactoryMaker pMaker =
            p->createFactory ? p->createFactory : &createSingleComponentFactory;
        orv::Reference<lang::XSingleComponentFactory> xFactory(
            pMaker(p->create, aName, p->getSupportedServiceNames(), p->moduleCounter));
        if (!xFactory.is())
            return nullptr;
        // The wrapper takes over the reference to the plain factory and is returned in its place.
        // Without a registry key there is no ImplementationKey to offer, so the plain factory goes
        // out unwrapped.
        if (pRegistryKey)
            xFactory = new ORegistryFactoryHelper(
                xFactory, orv::Reference<registry::XRegistryKey>(
                              static_cast<registry::XRegistryKey*>(pRegistryKey)));
        // xFactory gives up its reference when the function returns. Without the extra acquire, a
        // factory held by nothing else would be destroyed before the caller could use it.
        orv::XInterface* pRet = xFactory.get();
        pRet->acquire();
        return pRet;
    }
    return nullptr;
}

// The basic registration runs first and also checks pRegistryKey and pEntries, which is why both
// are used below without another test. The same rComponents list is stored for each entry in the
// array.
bool component_writeInfoWithComponentsHelper(void* pServiceManager, void* pRegistryKey,
                                             const ImplementationEntry* pEntries,
                                             const orv::Sequence<rtl::OUString>& rComponents)
{
    if (!component_writeInfoHelper(pServiceManager, pRegistryKey, pEntries))
        return false;
    auto* pKey = static_cast<registry::XRegistryKey*>(pRegistryKey);
    try
    {
        for (const ImplementationEntry* p = pEntries; p->create; ++p)
        {
            orv::Reference<registry::XRegistryKey> xData(
                pKey->createKey(rtl::OUString(u"/") + p->getImplementationName() +
                                rtl::OUString(u"/DATA/SupportedComponents")));
            if (!xData.is())
                return false;
            xData->setAsciiListValue(rComponents);
        }
        return true;
    }
    catch (const orv::Exception&)
    {
        // InvalidRegistryException and the like: the library could not register itself.
        return false;
    }
}

// Unlike the other registry helpers, this one reports success when it is given no key.
bool component_writeKeyHelper(void* pRegistryKey, const char* pKeyPath)
{
    if (!pRegistryKey)
        return true;
    try
    {
        static_cast<registry::XRegistryKey*>(pRegistryKey)
            ->createKey(rtl::OUString::createFromAscii(pKeyPath));
        return true;
    }
    catch (const orv::Exception&)
    {
        // InvalidRegistryException and the like: the library could not register itself.
        return false;
    }
}

void* component_getServiceManagerFactoryHelper(const char* pImplementationName,
                                               void* pServiceManager,
                                               const rtl::OUString& rImplementationName,
                                               ServiceManagerFactoryMaker pMaker,
                                               ComponentInstantiation pCreateFunction,
                                               const orv::Sequence<rtl::OUString>& rServiceNames)
{
    if (!pServiceManager || !pImplementationName ||
        rtl::OUString::createFromAscii(pImplementationName) != rImplementationName)
        return nullptr;
    // The last argument is the module count. It is null, so a factory made this way gets no
    // ModuleCount to hold.
    orv::Reference<lang::XSingleServiceFactory> xFactory =
        pMaker(static_cast<lang::XMultiServiceFactory*>(pServiceManager), rImplementationName,
               pCreateFunction, rServiceNames, nullptr);
    if (!xFactory.is())
        return nullptr;
    // As in component_getFactoryHelper, the caller receives one reference and has to release it.
    orv::XInterface* pRet = xFactory.get();
    pRet->acquire();
    return pRet;
}

} // namespace cppo
