// The office's service manager: factories by implementation and service name, activated from the
// registry on demand.
#include <cppo/exception.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <office/servicemanager.hxx>

#include "registrations.hxx"
#include "strings.hxx"

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/beans/PropertyVetoException.hxx>
#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XPropertySetInfo.hxx>
#include <com/tav/quor/container/ElementExistException.hxx>
#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/loader/CannotActivateFactoryException.hxx>
#include <com/tav/quor/loader/XImplementationLoader.hxx>
#include <cppo/implbase.hxx>
#include <osl/log.hxx>

#include <algorithm>
#include <cstdio>
#include <set>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace reg = com::tav::quor::registry;
namespace ldr = com::tav::quor::loader;
using rtl::OUString;

namespace office
{
namespace
{
constexpr char16_t DEFAULT_CONTEXT[] = u"DefaultContext";

class Enumeration : public cppo::WeakImplHelper<container::XEnumeration>
{
public:
    explicit Enumeration(std::vector<orv::Any> elements) : m_aElements(std::move(elements)) {}

    bool SAL_CALL hasMoreElements() override
    {
        std::lock_guard lock(m_aMutex);
        return m_nNext < m_aElements.size();
    }

    orv::Any SAL_CALL nextElement() override
    {
        std::lock_guard lock(m_aMutex);
        if (m_nNext >= m_aElements.size())
            throw container::NoSuchElementException(u"no more elements", {});
        return m_aElements[m_nNext++];
    }

private:
    std::mutex m_aMutex;
    std::vector<orv::Any> m_aElements;
    std::size_t m_nNext = 0;
};

beans::Property defaultContextProperty()
{
    return beans::Property(DEFAULT_CONTEXT, -1,
                           orv::typeOf<orv::Reference<orv::XComponentContext>>(),
                           beans::PropertyAttribute::READONLY);
}

class PropertySetInfo : public cppo::WeakImplHelper<beans::XPropertySetInfo>
{
public:
    orv::Sequence<beans::Property> SAL_CALL getProperties() override
    {
        return orv::Sequence<beans::Property>{defaultContextProperty()};
    }
    beans::Property SAL_CALL getPropertyByName(const OUString& name) override
    {
        if (name != DEFAULT_CONTEXT)
            throw beans::UnknownPropertyException(name, static_cast<cppo::OWeakObject*>(this));
        return defaultContextProperty();
    }
    bool SAL_CALL hasPropertyByName(const OUString& name) override
    {
        return name == DEFAULT_CONTEXT;
    }
};

bool contains(const std::vector<OUString>& names, const OUString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<OUString> toVector(const orv::Sequence<OUString>& names)
{
    return std::vector<OUString>(names.begin(), names.end());
}
} // namespace

ServiceManager::ServiceManager(const orv::Reference<reg::XSimpleRegistry>& registry)
    : WeakComponentImplHelper(m_aMutex), m_xRegistry(registry)
{
}

ServiceManager::~ServiceManager() = default;

void ServiceManager::setDefaultContext(const orv::Reference<orv::XComponentContext>& context)
{
    osl::MutexGuard guard(m_aMutex);
    m_xContext = context;
}

orv::Reference<reg::XSimpleRegistry> ServiceManager::getRegistry()
{
    osl::MutexGuard guard(m_aMutex);
    return m_xRegistry;
}

orv::Reference<orv::XInterface> ServiceManager::self()
{
    return static_cast<cppo::OWeakObject*>(this);
}

void ServiceManager::checkAlive()
{
    if (rBHelper.bDisposed || rBHelper.bInDispose)
        throw lang::DisposedException(u"ServiceManager object has already been disposed", self());
}

std::vector<ImplementationInfo> ServiceManager::implementations()
{
    std::vector<ImplementationInfo> out;
    std::vector<Entry> entries;
    orv::Reference<reg::XSimpleRegistry> registry;
    {
        osl::MutexGuard guard(m_aMutex);
        entries = m_aEntries;
        registry = m_xRegistry;
    }
    std::set<OUString> seen;
    out.push_back({SERVICE_MANAGER_IMPLEMENTATION, {SERVICE_MANAGER_SERVICE}, {}});
    seen.insert(SERVICE_MANAGER_IMPLEMENTATION);
    for (const Entry& e : entries)
        if (seen.insert(e.implementation).second)
            out.push_back({e.implementation, e.services, e.location});
    for (Registration& r : readRegistrations(registry))
        if (seen.insert(r.implementation).second)
            out.push_back({r.implementation, std::move(r.services), r.location});
    for (ImplementationInfo& info : out)
        std::sort(info.services.begin(), info.services.end());
    std::sort(out.begin(), out.end(),
              [](const ImplementationInfo& a, const ImplementationInfo& b)
              { return a.name < b.name; });
    return out;
}

std::vector<std::pair<OUString, OUString>> ServiceManager::registeredSingletons()
{
    std::vector<std::pair<OUString, OUString>> out;
    for (const Registration& r : readRegistrations(getRegistry()))
        for (const OUString& name : r.singletons)
            out.emplace_back(name, r.implementation);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<ServiceManager::Candidate>
ServiceManager::candidates(const OUString& name, bool byImplementation, bool registered)
{
    std::vector<Candidate> out;
    orv::Reference<reg::XSimpleRegistry> registry;
    {
        osl::MutexGuard guard(m_aMutex);
        checkAlive();
        if (!registered)
        {
            // The most recently inserted factory of an implementation name wins.
            if (byImplementation)
                for (auto it = m_aEntries.rbegin(); it != m_aEntries.rend(); ++it)
                    if (it->implementation == name)
                    {
                        out.push_back(
                            {it->factory, it->implementation, it->location, {}, it->services});
                        break;
                    }
            for (const Entry& e : m_aEntries)
                if (contains(e.services, name) &&
                    (out.empty() || !(out.front().factory == e.factory)))
                    out.push_back({e.factory, e.implementation, e.location, {}, e.services});
            return out;
        }
        registry = m_xRegistry;
    }
    // Read outside the lock: the registry is another object. Implementations that became
    // active meanwhile stay in the list: activate() hands out their factory.
    for (Registration& r : readRegistrations(registry))
    {
        if ((byImplementation && r.implementation == name) || contains(r.services, name))
            out.push_back({{}, r.implementation, r.location, r.activator, std::move(r.services)});
    }
    return out;
}

orv::Reference<orv::XInterface> ServiceManager::activate(const Candidate& c)
{
    {
        osl::MutexGuard guard(m_aMutex);
        checkAlive();
        for (const Entry& e : m_aEntries)
            if (e.implementation == c.implementation)
                return e.factory;
    }
    orv::Reference<reg::XSimpleRegistry> registry = getRegistry();
    orv::Reference<reg::XRegistryKey> key = openImplementationKey(registry, c.implementation);
    orv::Reference<orv::XInterface> factory;
    if (c.activator.isEmpty() || c.activator == SHARED_LIBRARY_LOADER_SERVICE)
        factory = activateComponentFactory(c.implementation, c.location,
                                           orv::Reference<lang::XMultiServiceFactory>(this), key);
    else
    {
        orv::Reference<orv::XComponentContext> context;
        {
            osl::MutexGuard guard(m_aMutex);
            context = m_xContext;
        }
        orv::Reference<ldr::XImplementationLoader> loader(
            createInstanceWithContext(c.activator, context), orv::QUERY);
        if (!loader.is())
            throw ldr::CannotActivateFactoryException(
                u"no implementation loader " + c.activator + u" for " + c.implementation, {});
        factory = loader->activate(c.implementation, OUString(), c.location, key);
        if (!factory.is())
            throw ldr::CannotActivateFactoryException(
                u"the loader " + c.activator + u" gives no factory for " + c.implementation, {});
    }

    osl::MutexGuard guard(m_aMutex);
    checkAlive();
    // Another thread may have activated it meanwhile: keep the first.
    for (const Entry& e : m_aEntries)
        if (e.implementation == c.implementation)
            return e.factory;
    std::vector<OUString> services = c.services;
    if (orv::Reference<lang::XServiceInfo> info{factory, orv::QUERY}; info.is())
        for (const OUString& s : info->getSupportedServiceNames())
            if (!contains(services, s))
                services.push_back(s);
    m_aEntries.push_back({factory, c.implementation, std::move(services), c.location});
    return factory;
}

orv::Reference<orv::XInterface>
ServiceManager::create(const OUString& name, const orv::Sequence<orv::Any>* arguments,
                       orv::Reference<orv::XComponentContext> context)
{
    if (!context.is())
    {
        osl::MutexGuard guard(m_aMutex);
        context = m_xContext;
    }
    // Registered implementations are looked at only when no active factory creates the name,
    // so that a name in use costs no registry reading.
    for (int pass = 0; pass < 2; ++pass)
    {
        std::vector<Candidate> found = candidates(name, true, pass == 1);
        for (const Candidate& c : found)
            if (orv::Reference<orv::XInterface> object = createFrom(c, arguments, context);
                object.is())
                return object;
    }
    return {};
}

orv::Reference<orv::XInterface>
ServiceManager::createFrom(const Candidate& c, const orv::Sequence<orv::Any>* arguments,
                           const orv::Reference<orv::XComponentContext>& context)
{
    orv::Reference<orv::XInterface> factory = c.factory;
    if (!factory.is())
    {
        try
        {
            factory = activate(c);
        }
        catch (const ldr::CannotActivateFactoryException& e)
        {
            // The caller only learns that the name cannot be created; say why here.
            osl::log(osl::LogLevel::Error, "office", "cannot activate %s: %s",
                     toUtf8(c.implementation).c_str(), toUtf8(e.Message).c_str());
            return {};
        }
    }
    try
    {
        if (orv::Reference<lang::XSingleComponentFactory> f{factory, orv::QUERY}; f.is())
            return arguments ? f->createInstanceWithArgumentsAndContext(*arguments, context)
                             : f->createInstanceWithContext(context);
        if (orv::Reference<lang::XSingleServiceFactory> g{factory, orv::QUERY}; g.is())
            return arguments ? g->createInstanceWithArguments(*arguments) : g->createInstance();
    }
    catch (const lang::DisposedException&)
    {
        // A factory that went away with its library: the caller tries the next one.
        cppo::logDroppedException();
    }
    return {};
}

orv::Reference<orv::XInterface> ServiceManager::createInstance(const OUString& name)
{
    return create(name, nullptr, {});
}

orv::Reference<orv::XInterface>
ServiceManager::createInstanceWithArguments(const OUString& name,
                                            const orv::Sequence<orv::Any>& arguments)
{
    return create(name, &arguments, {});
}

orv::Reference<orv::XInterface>
ServiceManager::createInstanceWithContext(const OUString& name,
                                          const orv::Reference<orv::XComponentContext>& context)
{
    return create(name, nullptr, context);
}

orv::Reference<orv::XInterface> ServiceManager::createInstanceWithArgumentsAndContext(
    const OUString& name, const orv::Sequence<orv::Any>& arguments,
    const orv::Reference<orv::XComponentContext>& context)
{
    return create(name, &arguments, context);
}

orv::Sequence<OUString> ServiceManager::getAvailableServiceNames()
{
    std::set<OUString> names;
    orv::Reference<reg::XSimpleRegistry> registry;
    {
        osl::MutexGuard guard(m_aMutex);
        checkAlive();
        for (const Entry& e : m_aEntries)
            names.insert(e.services.begin(), e.services.end());
        registry = m_xRegistry;
    }
    for (const Registration& r : readRegistrations(registry))
        names.insert(r.services.begin(), r.services.end());
    orv::Sequence<OUString> out(static_cast<sal_Int32>(names.size()));
    std::copy(names.begin(), names.end(), out.getArray());
    return out;
}

orv::Reference<orv::XInterface> ServiceManager::extractFactory(const orv::Any& element)
{
    orv::Reference<orv::XInterface> factory;
    if (!(element >>= factory) || !factory.is())
        throw lang::IllegalArgumentException(u"the element is no factory interface", self(), 0);
    return factory;
}

bool ServiceManager::has(const orv::Any& element)
{
    orv::Reference<orv::XInterface> factory;
    if (!(element >>= factory) || !factory.is())
        return false;
    osl::MutexGuard guard(m_aMutex);
    checkAlive();
    return std::any_of(m_aEntries.begin(), m_aEntries.end(),
                       [&](const Entry& e) { return e.factory == factory; });
}

void ServiceManager::insert(const orv::Any& element)
{
    orv::Reference<orv::XInterface> factory = extractFactory(element);
    orv::Reference<lang::XServiceInfo> info(factory, orv::QUERY);
    if (!info.is())
        throw lang::IllegalArgumentException(u"the factory offers no XServiceInfo", self(), 0);
    if (!orv::Reference<lang::XSingleComponentFactory>(factory, orv::QUERY).is() &&
        !orv::Reference<lang::XSingleServiceFactory>(factory, orv::QUERY).is())
        throw lang::IllegalArgumentException(
            u"the element is neither an XSingleComponentFactory nor an XSingleServiceFactory",
            self(), 0);
    // Ask the factory before taking the lock: it is another object.
    Entry entry{
        factory, info->getImplementationName(), toVector(info->getSupportedServiceNames()), {}};

    osl::MutexGuard guard(m_aMutex);
    checkAlive();
    for (const Entry& e : m_aEntries)
        if (e.factory == factory)
            throw container::ElementExistException(
                u"the factory of " + entry.implementation + u" is already inserted", self());
    m_aEntries.push_back(std::move(entry));
}

void ServiceManager::remove(const orv::Any& element)
{
    orv::Reference<orv::XInterface> factory = extractFactory(element);
    osl::MutexGuard guard(m_aMutex);
    checkAlive();
    auto it = std::find_if(m_aEntries.begin(), m_aEntries.end(),
                           [&](const Entry& e) { return e.factory == factory; });
    if (it == m_aEntries.end())
        throw container::NoSuchElementException(u"the factory is not inserted", self());
    m_aEntries.erase(it);
}

orv::Reference<container::XEnumeration> ServiceManager::createEnumeration()
{
    std::vector<orv::Any> elements;
    osl::MutexGuard guard(m_aMutex);
    checkAlive();
    for (const Entry& e : m_aEntries)
        elements.push_back(orv::makeAny(e.factory));
    return new Enumeration(std::move(elements));
}

orv::Type ServiceManager::getElementType()
{
    return orv::typeOf<orv::Reference<orv::XInterface>>();
}

bool ServiceManager::hasElements()
{
    osl::MutexGuard guard(m_aMutex);
    checkAlive();
    return !m_aEntries.empty();
}

orv::Reference<container::XEnumeration>
ServiceManager::createContentEnumeration(const OUString& serviceName)
{
    std::vector<orv::Any> elements;
    std::vector<Candidate> all = candidates(serviceName, false, false);
    auto registered = candidates(serviceName, false, true);
    all.insert(all.end(), registered.begin(), registered.end());
    std::set<OUString> seen;
    for (const Candidate& c : all)
    {
        if (!seen.insert(c.implementation).second)
            continue;
        orv::Reference<orv::XInterface> factory = c.factory;
        if (!factory.is())
        {
            try
            {
                factory = activate(c);
            }
            catch (const ldr::CannotActivateFactoryException& e)
            {
                osl::log(osl::LogLevel::Error, "office", "cannot activate %s: %s",
                         toUtf8(c.implementation).c_str(), toUtf8(e.Message).c_str());
                continue;
            }
        }
        elements.push_back(orv::makeAny(factory));
    }
    return new Enumeration(std::move(elements));
}

orv::Reference<beans::XPropertySetInfo> ServiceManager::getPropertySetInfo()
{
    return new PropertySetInfo;
}

void ServiceManager::setPropertyValue(const OUString& name, const orv::Any&)
{
    if (name != DEFAULT_CONTEXT)
        throw beans::UnknownPropertyException(name, self());
    throw beans::PropertyVetoException(u"the property DefaultContext is read-only", self());
}

orv::Any ServiceManager::getPropertyValue(const OUString& name)
{
    if (name != DEFAULT_CONTEXT)
        throw beans::UnknownPropertyException(name, self());
    osl::MutexGuard guard(m_aMutex);
    return orv::makeAny(m_xContext);
}

// The one property never changes, so listeners are accepted and never called.
void ServiceManager::addPropertyChangeListener(
    const OUString& name, const orv::Reference<beans::XPropertyChangeListener>&)
{
    if (name != DEFAULT_CONTEXT && !name.isEmpty())
        throw beans::UnknownPropertyException(name, self());
}

void ServiceManager::removePropertyChangeListener(
    const OUString& name, const orv::Reference<beans::XPropertyChangeListener>&)
{
    if (name != DEFAULT_CONTEXT && !name.isEmpty())
        throw beans::UnknownPropertyException(name, self());
}

void ServiceManager::addVetoableChangeListener(
    const OUString& name, const orv::Reference<beans::XVetoableChangeListener>&)
{
    if (name != DEFAULT_CONTEXT && !name.isEmpty())
        throw beans::UnknownPropertyException(name, self());
}

void ServiceManager::removeVetoableChangeListener(
    const OUString& name, const orv::Reference<beans::XVetoableChangeListener>&)
{
    if (name != DEFAULT_CONTEXT && !name.isEmpty())
        throw beans::UnknownPropertyException(name, self());
}

OUString ServiceManager::getImplementationName()
{
    return SERVICE_MANAGER_IMPLEMENTATION;
}

bool ServiceManager::supportsService(const OUString& name)
{
    return name == SERVICE_MANAGER_SERVICE;
}

orv::Sequence<OUString> ServiceManager::getSupportedServiceNames()
{
    return orv::Sequence<OUString>{OUString(SERVICE_MANAGER_SERVICE)};
}

void ServiceManager::disposing()
{
    std::vector<Entry> entries;
    orv::Reference<orv::XComponentContext> context;
    {
        osl::MutexGuard guard(m_aMutex);
        entries.swap(m_aEntries);
        context = m_xContext;
        m_xContext.clear();
        m_xRegistry.clear();
    }
    if (auto* ours = dynamic_cast<ComponentContext*>(context.get()))
        ours->disposeSingletons();
    for (const Entry& e : entries)
        if (orv::Reference<lang::XComponent> component{e.factory, orv::QUERY}; component.is())
        {
            try
            {
                component->dispose();
            }
            catch (const orv::RuntimeException&)
            {
                // One factory failing to go away must not keep the others alive.
                cppo::logDroppedException();
            }
        }
}
} // namespace office
