// The office's configuration provider: access objects over one store per configuration directory.
#include <office/configuration.hxx>

#include "configaccess.hxx"
#include "configvalue.hxx"
#include "systempath.hxx"

#include <cppo/basemutex.hxx>
#include <cppo/compbase.hxx>
#include <cppo/implbase.hxx>
#include <cppo/interfacecontainer.hxx>

#include <com/tav/quor/beans/NamedValue.hxx>
#include <com/tav/quor/beans/PropertyValue.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/lang/EventObject.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/ServiceNotRegisteredException.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/util/XFlushListener.hxx>
#include <com/tav/quor/util/XFlushable.hxx>
#include <osl/log.hxx>

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

namespace office
{

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace beans = com::tav::quor::beans;
namespace container = com::tav::quor::container;
namespace util = com::tav::quor::util;
using config::ACCESS_SERVICE;
using config::raiseArgument;
using config::toOUString;
using config::toUtf8;
using config::UPDATE_SERVICE;
using orv::Any;
using orv::Reference;
using orv::Sequence;
using rtl::OUString;

namespace
{

constexpr const char PROVIDER_IMPL[] = "com.tav.quor.comp.configuration.ConfigurationProvider";
constexpr const char PROVIDER_SERVICE[] = "com.tav.quor.configuration.ConfigurationProvider";

struct AccessArguments
{
    OUString nodePath;
    bool hasNodePath = false;
    sal_Int32 depth = -1;
    bool lazy = false;
};

AccessArguments parseArguments(const Sequence<Any>& args, const Reference<orv::XInterface>& context)
{
    AccessArguments out;
    for (sal_Int32 i = 0; i < args.getLength(); ++i)
    {
        const auto pos = static_cast<sal_Int16>(i);
        OUString name;
        Any value;
        beans::PropertyValue pv;
        beans::NamedValue nv;
        if (args[i] >>= pv)
        {
            name = pv.Name;
            value = pv.Value;
        }
        else if (args[i] >>= nv)
        {
            name = nv.Name;
            value = nv.Value;
        }
        else if (args[i] >>= out.nodePath)
        {
            out.hasNodePath = true;
            continue;
        }
        else
        {
            raiseArgument("argument " + std::to_string(i) + " of type " +
                              toUtf8(args[i].getValueTypeName()) +
                              " is neither a PropertyValue, a NamedValue nor a node path",
                          context, pos);
        }
        if (name.equalsIgnoreAsciiCaseAscii("nodepath"))
        {
            if (!(value >>= out.nodePath))
                raiseArgument("\"nodepath\" takes a string", context, pos);
            out.hasNodePath = true;
        }
        else if (name.equalsIgnoreAsciiCaseAscii("depth"))
        {
            if (!(value >>= out.depth))
                raiseArgument("\"depth\" takes an integer", context, pos);
        }
        else if (name.equalsIgnoreAsciiCaseAscii("lazywrite"))
        {
            if (!(value >>= out.lazy))
                raiseArgument("\"lazywrite\" takes a boolean", context, pos);
        }
        else
        {
            raiseArgument("unknown configuration access argument \"" + toUtf8(name) + "\"", context,
                          pos);
        }
    }
    if (!out.hasNodePath)
        raiseArgument("a configuration access needs the argument \"nodepath\"", context, 0);
    return out;
}

class ConfigurationProvider
    : public cppo::BaseMutex,
      public cppo::WeakComponentImplHelper<lang::XMultiServiceFactory, lang::XServiceInfo,
                                           util::XFlushable>
{
public:
    explicit ConfigurationProvider(std::shared_ptr<config::Store> store)
        : WeakComponentImplHelper(m_aMutex), m_pStore(std::move(store)), m_aFlushListeners(m_aMutex)
    {
    }

    // XMultiServiceFactory
    Reference<orv::XInterface> createInstance(const OUString& service) override
    {
        return createInstanceWithArguments(service, Sequence<Any>());
    }

    Reference<orv::XInterface> createInstanceWithArguments(const OUString& service,
                                                           const Sequence<Any>& arguments) override
    {
        checkDisposed("ConfigurationProvider");
        bool writable = service.equalsAscii(UPDATE_SERVICE);
        if (!writable && !service.equalsAscii(ACCESS_SERVICE))
        {
            lang::ServiceNotRegisteredException e;
            e.Message =
                toOUString("the configuration provider makes no \"" + toUtf8(service) + "\"");
            e.Context = self();
            throw e;
        }
        AccessArguments args = parseArguments(arguments, self());
        return config::createAccess(m_pStore, args.nodePath, args.depth, writable, args.lazy);
    }

    Sequence<OUString> getAvailableServiceNames() override
    {
        return Sequence<OUString>{OUString::createFromAscii(ACCESS_SERVICE),
                                  OUString::createFromAscii(UPDATE_SERVICE)};
    }

    // XServiceInfo
    OUString getImplementationName() override { return OUString::createFromAscii(PROVIDER_IMPL); }
    bool supportsService(const OUString& name) override
    {
        return name.equalsAscii(PROVIDER_SERVICE);
    }
    Sequence<OUString> getSupportedServiceNames() override
    {
        return Sequence<OUString>{OUString::createFromAscii(PROVIDER_SERVICE)};
    }

    // XFlushable: writes what lazy commits left for later
    void flush() override
    {
        checkDisposed("ConfigurationProvider");
        try
        {
            m_pStore->flush();
        }
        catch (const config::StoreError& e)
        {
            orv::RuntimeException r;
            r.Message =
                toOUString(std::string("the configuration changes were not saved: ") + e.what());
            r.Context = self();
            throw r;
        }
        lang::EventObject event;
        event.Source = self();
        m_aFlushListeners.notifyEach(&util::XFlushListener::flushed, event);
    }
    void addFlushListener(const Reference<util::XFlushListener>& l) override
    {
        m_aFlushListeners.addInterface(Reference<orv::XInterface>(l.get()));
    }
    void removeFlushListener(const Reference<util::XFlushListener>& l) override
    {
        m_aFlushListeners.removeInterface(Reference<orv::XInterface>(l.get()));
    }

private:
    void disposing() override
    {
        lang::EventObject event;
        event.Source = self();
        m_aFlushListeners.disposeAndClear(event);
        try
        {
            m_pStore->flush();
        }
        catch (const config::StoreError& e)
        {
            osl::log(osl::LogLevel::Error, "configuration", "changes were not saved: %s", e.what());
        }
    }

    Reference<orv::XInterface> self()
    {
        return Reference<orv::XInterface>(static_cast<lang::XMultiServiceFactory*>(this));
    }

    std::shared_ptr<config::Store> m_pStore;
    cppo::OInterfaceContainerHelper m_aFlushListeners;
};

class ProviderFactory
    : public cppo::WeakImplHelper<lang::XSingleServiceFactory, lang::XSingleComponentFactory,
                                  lang::XServiceInfo>
{
public:
    explicit ProviderFactory(std::shared_ptr<config::Store> store) : m_pStore(std::move(store)) {}

    Reference<orv::XInterface> createInstance() override { return make(); }
    Reference<orv::XInterface> createInstanceWithArguments(const Sequence<Any>&) override
    {
        return make();
    }
    Reference<orv::XInterface>
    createInstanceWithContext(const Reference<orv::XComponentContext>&) override
    {
        return make();
    }
    Reference<orv::XInterface>
    createInstanceWithArgumentsAndContext(const Sequence<Any>&,
                                          const Reference<orv::XComponentContext>&) override
    {
        return make();
    }

    OUString getImplementationName() override { return OUString::createFromAscii(PROVIDER_IMPL); }
    bool supportsService(const OUString& name) override
    {
        return name.equalsAscii(PROVIDER_SERVICE);
    }
    Sequence<OUString> getSupportedServiceNames() override
    {
        return Sequence<OUString>{OUString::createFromAscii(PROVIDER_SERVICE)};
    }

private:
    Reference<orv::XInterface> make()
    {
        Reference<lang::XMultiServiceFactory> x(new ConfigurationProvider(m_pStore));
        return Reference<orv::XInterface>(x.get());
    }

    std::shared_ptr<config::Store> m_pStore;
};

// One store per directory in the process: two stores over one directory would each write their own
// view of the user files and lose the other's commits.
std::shared_ptr<config::Store> storeFor(const OUString& configDirURL)
{
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<config::Store>> stores;
    std::string path =
        std::filesystem::path(config::toSystemPath(configDirURL)).lexically_normal().string();
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    std::lock_guard guard(mutex);
    for (auto it = stores.begin(); it != stores.end();)
        it = it->second.expired() ? stores.erase(it) : std::next(it);
    std::weak_ptr<config::Store>& slot = stores[path];
    std::shared_ptr<config::Store> store = slot.lock();
    if (!store)
    {
        store = std::make_shared<config::Store>(path);
        slot = store;
    }
    return store;
}

} // namespace

Reference<lang::XMultiServiceFactory> createConfigurationProvider(const OUString& configDirURL)
{
    return Reference<lang::XMultiServiceFactory>(new ConfigurationProvider(storeFor(configDirURL)));
}

Reference<lang::XSingleServiceFactory>
createConfigurationProviderFactory(const OUString& configDirURL)
{
    return Reference<lang::XSingleServiceFactory>(new ProviderFactory(storeFor(configDirURL)));
}

void registerConfigurationProvider(const Reference<container::XSet>& serviceManager,
                                   const OUString& configDirURL)
{
    if (!serviceManager.is())
        raiseArgument("no service manager to register the configuration provider with",
                      Reference<orv::XInterface>(), 0);
    serviceManager->insert(Any(createConfigurationProviderFactory(configDirURL)));
}

} // namespace office
