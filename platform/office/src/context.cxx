// The office's component context: named values, singletons made on first use, and their disposal.
#include <office/context.hxx>
#include <cppo/exception.hxx>
#include <office/servicemanager.hxx>

#include "strings.hxx"

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/orv/DeploymentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

#include <osl/mutex.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace office
{
namespace
{
constexpr char16_t SINGLETON_PREFIX[] = u"/singletons/";

// Accepts an empty reference and objects without XComponent; both are left alone. It calls foreign
// code, so callers invoke it without holding the context's mutex.
void disposeQuietly(const orv::Reference<orv::XInterface>& object)
{
    orv::Reference<lang::XComponent> component(object, orv::QUERY);
    if (!component.is())
        return;
    try
    {
        component->dispose();
    }
    catch (const orv::RuntimeException&)
    {
        // Disposing the rest matters more than one object's complaint.
        cppo::logDroppedException();
    }
}
} // namespace

// The base class gets the same mutex that guards the maps, so singleton() can check rBHelper's
// disposal flags and read the maps in one locked step.
ComponentContext::ComponentContext(
    const orv::Reference<lang::XMultiComponentFactory>& serviceManager)
    : WeakComponentImplHelper(m_aMutex), m_xServiceManager(serviceManager)
{
}

ComponentContext::~ComponentContext() = default;

// The name is given without the "/singletons/" prefix, because getValueByName() cuts that off
// before looking it up. Nothing is created until the first request.
void ComponentContext::addSingleton(const OUString& name, const OUString& serviceOrImplementation)
{
    osl::MutexGuard guard(m_aMutex);
    m_aSingletons[name] = Singleton{serviceOrImplementation, {}, {}};
}

void ComponentContext::addSingletonFactory(const OUString& name,
                                           const orv::Reference<orv::XInterface>& factory)
{
    osl::MutexGuard guard(m_aMutex);
    // The source stays empty; singleton() asks the factory first and needs no service name then.
    m_aSingletons[name] = Singleton{OUString(), factory, {}};
}

void ComponentContext::setValue(const OUString& name, const orv::Any& value)
{
    osl::MutexGuard guard(m_aMutex);
    // Replaces an earlier value. Names that begin with "/singletons/" are not looked up in this
    // map when read.
    m_aValues[name] = value;
}

std::vector<ComponentContext::SingletonInfo> ComponentContext::singletons()
{
    // The map sorts the result by name and holds each name once.
    std::map<OUString, SingletonInfo> all;
    orv::Reference<lang::XMultiComponentFactory> manager;
    {
        osl::MutexGuard guard(m_aMutex);
        for (const auto& [name, s] : m_aSingletons)
            all[name] = {name, s.factory.is() ? OUString(u"(factory)") : s.source, s.instance.is()};
        manager = m_xServiceManager;
    }
    // Only the office's own ServiceManager can list registered singletons; with another
    // implementation the result has just the context's own entries. emplace() leaves an existing
    // name alone, so the context's setting wins over a registered one, as it does in singleton().
    if (auto* ours = dynamic_cast<ServiceManager*>(manager.get()))
        for (const auto& [name, implementation] : ours->registeredSingletons())
            all.emplace(name, SingletonInfo{name, implementation, false});
    std::vector<SingletonInfo> out;
    for (auto& entry : all)
        out.push_back(std::move(entry.second));
    return out;
}

// Clears the instances but keeps the entries, so on a context that is still in use the next
// request creates a fresh instance.
void ComponentContext::disposeSingletons()
{
    std::vector<orv::Reference<orv::XInterface>> instances;
    {
        osl::MutexGuard guard(m_aMutex);
        for (auto& entry : m_aSingletons)
        {
            if (entry.second.instance.is())
                instances.push_back(entry.second.instance);
            entry.second.instance.clear();
        }
    }
    // Disposed outside the lock, because an instance may call back into this context while it
    // shuts down.
    for (const auto& instance : instances)
        disposeQuietly(instance);
}

orv::Any ComponentContext::getValueByName(const OUString& name)
{
    // "/singletons/a.B" loses its 12-character prefix and is looked up as "a.B". Other names are
    // plain values, and an unknown one gives a void result.
    if (name.startsWith(SINGLETON_PREFIX))
        return singleton(name.copy(
            static_cast<sal_Int32>(std::char_traits<char16_t>::length(SINGLETON_PREFIX))));
    osl::MutexGuard guard(m_aMutex);
    auto it = m_aValues.find(name);
    return it == m_aValues.end() ? orv::Any() : it->second;
}

// The singleton's instance, created on first use from the factory or implementation given to the
// context, else from a registered implementation that declares it; void when none is known or the
// context is being disposed. Creation runs outside the lock; when two threads race, the first
// instance stays and the other is disposed.
orv::Any ComponentContext::singleton(const OUString& name)
{
    Singleton entry;
    orv::Reference<lang::XMultiComponentFactory> manager;
    {
        osl::MutexGuard guard(m_aMutex);
        // Without this check a request during disposal could create an instance after
        // disposeSingletons() had collected the ones to dispose.
        if (rBHelper.bDisposed || rBHelper.bInDispose)
            return {};
        manager = m_xServiceManager;
        auto it = m_aSingletons.find(name);
        if (it != m_aSingletons.end())
        {
            if (it->second.instance.is())
                return orv::makeAny(it->second.instance);
            // A copy, since the map may change once the lock is released.
            entry = it->second;
        }
    }
    if (!entry.factory.is() && entry.source.isEmpty())
    {
        // Not configured here: perhaps a registered implementation declares it.
        if (auto* ours = dynamic_cast<ServiceManager*>(manager.get()))
            for (const auto& [singletonName, implementation] : ours->registeredSingletons())
                if (singletonName == name)
                    entry.source = implementation;
        if (entry.source.isEmpty())
            return {};
    }

    // Create outside the lock: the factory may ask this context for other values.
    orv::Reference<orv::XInterface> instance;
    orv::Reference<orv::XComponentContext> self(this);
    try
    {
        // A component factory is preferred because it receives this context; a plain service
        // factory creates without it. A factory that is neither leaves the instance empty, and the
        // result is void.
        if (entry.factory.is())
        {
            if (orv::Reference<lang::XSingleComponentFactory> f{entry.factory, orv::QUERY}; f.is())
                instance = f->createInstanceWithContext(self);
            else if (orv::Reference<lang::XSingleServiceFactory> g{entry.factory, orv::QUERY};
                     g.is())
                instance = g->createInstance();
        }
        else if (manager.is())
            instance = manager->createInstanceWithContext(entry.source, self);
    }
    catch (const orv::RuntimeException&)
    {
        // Runtime exceptions pass through unchanged. This handler must stand before the one for
        // Exception, their base, which would otherwise wrap them too.
        throw;
    }
    catch (const orv::Exception& e)
    {
        throw orv::DeploymentException(
            OUString(u"cannot create the singleton ") + name + u": " + e.Message, self);
    }
    if (!instance.is())
        return {};

    bool lost = false;
    orv::Reference<orv::XInterface> kept;
    {
        osl::MutexGuard guard(m_aMutex);
        // Checked again, since disposal may have begun while the instance was being created.
        // Nothing would dispose it later, so it is disposed below and the caller gets a void
        // result.
        if (rBHelper.bDisposed || rBHelper.bInDispose)
            lost = true;
        else
        {
            // Makes the entry if the singleton came from a registered implementation. Its name is
            // then stored as the source, so later calls skip the search.
            Singleton& slot = m_aSingletons[name];
            if (slot.source.isEmpty() && !slot.factory.is())
                slot.source = entry.source;
            if (!slot.instance.is())
                slot.instance = instance;
            kept = slot.instance;
            // If threads A and B created a and b and A stored first, B finds a, disposes b and
            // returns a. Where a factory gave both the same object, the comparison holds and the
            // shared object is not disposed.
            lost = !(kept == instance);
        }
    }
    if (lost)
        disposeQuietly(instance);
    return kept.is() ? orv::makeAny(kept) : orv::Any();
}

orv::Reference<lang::XMultiComponentFactory> ComponentContext::getServiceManager()
{
    osl::MutexGuard guard(m_aMutex);
    return m_xServiceManager;
}

// Called by the base class when the context is disposed. Singletons go first, while the service
// manager and the plain values are still available to them; the manager goes last, after it has
// been cleared from the context.
void ComponentContext::disposing()
{
    disposeSingletons();
    orv::Reference<lang::XMultiComponentFactory> manager;
    {
        osl::MutexGuard guard(m_aMutex);
        manager = m_xServiceManager;
        m_xServiceManager.clear();
        m_aValues.clear();
        m_aSingletons.clear();
    }
    disposeQuietly(manager);
}

namespace
{
// Local statics are created on first use, so code running during static initialization elsewhere
// can already call the functions below.
osl::Mutex& processContextMutex()
{
    static osl::Mutex s_aMutex;
    return s_aMutex;
}
// Returns a reference to the shared variable itself; callers must hold processContextMutex() for
// as long as they use it.
orv::Reference<orv::XComponentContext>& processContext()
{
    static orv::Reference<orv::XComponentContext> s_xContext;
    return s_xContext;
}
} // namespace

orv::Reference<orv::XComponentContext> getProcessComponentContext()
{
    osl::MutexGuard guard(processContextMutex());
    // The copy is made before the guard is released, so the caller holds its own reference. It is
    // empty until a context has been set.
    return processContext();
}

void setProcessComponentContext(const orv::Reference<orv::XComponentContext>& context)
{
    osl::MutexGuard guard(processContextMutex());
    // Only the reference is replaced: the previous context is released, not disposed. An empty
    // reference unsets it.
    processContext() = context;
}
} // namespace office
