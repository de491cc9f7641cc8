#include <office/context.hxx>
#include <office/servicemanager.hxx>

#include "strings.hxx"

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/orv/DeploymentException.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

#include <algorithm>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
using rtl::OUString;

namespace office
{
namespace
{
constexpr char16_t kSingletonPrefix[] = u"/singletons/";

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
    }
}
} // namespace

ComponentContext::ComponentContext(
    const orv::Reference<lang::XMultiComponentFactory>& serviceManager)
    : WeakComponentImplHelper(m_aMutex), m_serviceManager(serviceManager)
{
}

ComponentContext::~ComponentContext() = default;

void ComponentContext::addSingleton(const OUString& name, const OUString& serviceOrImplementation)
{
    osl::MutexGuard guard(m_aMutex);
    m_singletons[name] = Singleton{serviceOrImplementation, {}, {}};
}

void ComponentContext::addSingletonFactory(const OUString& name,
                                           const orv::Reference<orv::XInterface>& factory)
{
    osl::MutexGuard guard(m_aMutex);
    m_singletons[name] = Singleton{OUString(), factory, {}};
}

void ComponentContext::setValue(const OUString& name, const orv::Any& value)
{
    osl::MutexGuard guard(m_aMutex);
    m_values[name] = value;
}

std::vector<ComponentContext::SingletonInfo> ComponentContext::singletons()
{
    std::map<OUString, SingletonInfo> all;
    orv::Reference<lang::XMultiComponentFactory> manager;
    {
        osl::MutexGuard guard(m_aMutex);
        for (const auto& [name, s] : m_singletons)
            all[name] = {name, s.factory.is() ? OUString(u"(factory)") : s.source, s.instance.is()};
        manager = m_serviceManager;
    }
    if (auto* ours = dynamic_cast<ServiceManager*>(manager.get()))
        for (const auto& [name, implementation] : ours->registeredSingletons())
            all.emplace(name, SingletonInfo{name, implementation, false});
    std::vector<SingletonInfo> out;
    for (auto& entry : all)
        out.push_back(std::move(entry.second));
    return out;
}

void ComponentContext::disposeSingletons()
{
    std::vector<orv::Reference<orv::XInterface>> instances;
    {
        osl::MutexGuard guard(m_aMutex);
        for (auto& entry : m_singletons)
        {
            if (entry.second.instance.is())
                instances.push_back(entry.second.instance);
            entry.second.instance.clear();
        }
    }
    for (const auto& instance : instances)
        disposeQuietly(instance);
}

orv::Any ComponentContext::getValueByName(const OUString& name)
{
    if (name.startsWith(kSingletonPrefix))
        return singleton(name.copy(
            static_cast<sal_Int32>(std::char_traits<char16_t>::length(kSingletonPrefix))));
    osl::MutexGuard guard(m_aMutex);
    auto it = m_values.find(name);
    return it == m_values.end() ? orv::Any() : it->second;
}

orv::Any ComponentContext::singleton(const OUString& name)
{
    Singleton entry;
    orv::Reference<lang::XMultiComponentFactory> manager;
    {
        osl::MutexGuard guard(m_aMutex);
        if (rBHelper.bDisposed || rBHelper.bInDispose)
            return {};
        manager = m_serviceManager;
        auto it = m_singletons.find(name);
        if (it != m_singletons.end())
        {
            if (it->second.instance.is())
                return orv::makeAny(it->second.instance);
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
        if (rBHelper.bDisposed || rBHelper.bInDispose)
            lost = true;
        else
        {
            Singleton& slot = m_singletons[name];
            if (slot.source.isEmpty() && !slot.factory.is())
                slot.source = entry.source;
            if (!slot.instance.is())
                slot.instance = instance;
            kept = slot.instance;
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
    return m_serviceManager;
}

void ComponentContext::disposing()
{
    disposeSingletons();
    orv::Reference<lang::XMultiComponentFactory> manager;
    {
        osl::MutexGuard guard(m_aMutex);
        manager = m_serviceManager;
        m_serviceManager.clear();
        m_values.clear();
        m_singletons.clear();
    }
    disposeQuietly(manager);
}
} // namespace office
