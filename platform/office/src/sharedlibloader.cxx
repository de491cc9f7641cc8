// Loads component libraries and calls their entry points inside the environment the library's
// objects live in.
#include <office/componententry.h>
#include <office/loader.hxx>

#include "elfexports.hxx"
#include "strings.hxx"

#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/loader/CannotActivateFactoryException.hxx>
#include <com/tav/quor/loader/XImplementationLoader.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/registry/CannotRegisterImplementationException.hxx>
#include <cppo/implbase.hxx>
#include <orv/TypeDescription.hxx>
#include <orv/environment.h>
#include <orv/mapping.h>

#include <osl/module.h>

#include <dlfcn.h>

#include <cstdarg>
#include <functional>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace reg = com::tav::quor::registry;
namespace ldr = com::tav::quor::loader;
using rtl::OUString;

namespace office
{
namespace
{
// An environment by name, released when it goes.
class EnvironmentHandle
{
public:
    EnvironmentHandle() = default;
    // Leaves the pointer null when no environment of that name can be had, so callers test get()
    // before relying on it.
    explicit EnvironmentHandle(std::string_view name)
    {
        OUString aName = fromUtf8(name);
        orv_getEnvironment(&m_pEnv, aName.pData, nullptr);
    }
    // The source is emptied so that the one reference is released once. Declaring the moves also
    // rules out copies, which makes EntryPoints move-only too.
    EnvironmentHandle(EnvironmentHandle&& other) noexcept : m_pEnv(other.m_pEnv)
    {
        other.m_pEnv = nullptr;
    }
    EnvironmentHandle& operator=(EnvironmentHandle&& other) noexcept
    {
        // The old environment goes to the other handle and is released when that one dies. In
        // openLibrary the temporary receives the null of a fresh EntryPoints and has nothing to
        // release.
        std::swap(m_pEnv, other.m_pEnv);
        return *this;
    }
    ~EnvironmentHandle()
    {
        if (m_pEnv)
            m_pEnv->release(m_pEnv);
    }
    orv_Environment* get() const { return m_pEnv; }

private:
    orv_Environment* m_pEnv = nullptr;
};

// Filled by openLibrary and handed to callEntry, which picks the direct or the environment route
// by whether purpose is set.
struct EntryPoints
{
    // A plain handle: destroying an EntryPoints does not unload the library.
    oslModule handle = nullptr;
    component_writeInfoFunc writeInfo = nullptr;
    component_getFactoryFunc getFactory = nullptr;
    // The purpose environment ("msci:<purpose>") the library's objects live in; null for "msci".
    EnvironmentHandle purpose;
};

// Maps a C++ interface between two environments; null maps to null.
void* mapInterface(orv_Environment* from, orv_Environment* to, void* object, const orv::Type& type)
{
    if (!object)
        return nullptr;
    orv_Mapping* mapping = nullptr;
    orv_getMapping(&mapping, from, to, nullptr);
    // A missing mapping gives the same null as a null object, so the result alone does not tell
    // the two apart.
    if (!mapping)
        return nullptr;
    orv::TypeDescription description(type);
    void* mapped = nullptr;
    // The mapped interface comes back with a reference the caller must release or pass on; the
    // mapping itself is needed just for this step.
    mapping->mapInterface(mapping, &mapped, object,
                          description.as<typelib_InterfaceTypeDescription>());
    mapping->release(mapping);
    return mapped;
}

void releaseInterface(void* object)
{
    if (object)
        static_cast<orv::XInterface*>(object)->release();
}

// Runs an entry point of a purpose library inside its environment, so that the environment's
// rule (its own thread, its lock) covers the call and everything the objects made there do.
// The service manager and the registry key are mapped in, the factory that comes back is
// mapped out; what is thrown inside is handed back as its message, since an exception object
// made inside may hold references of that environment.
class PurposeCall
{
public:
    // The purpose environment and both objects are borrowed, not acquired. The caller must keep
    // them alive until run returns, as the free callEntry does by using a temporary within one
    // expression.
    PurposeCall(orv_Environment* purpose, void* serviceManager, void* registryKey)
        : m_outside("msci"), m_purpose(purpose), m_serviceManager(serviceManager),
          m_registryKey(registryKey)
    {
    }

    // Calls entry(mapped service manager, mapped key) inside; its result, an acquired
    // XInterface* of the inside, comes back mapped out and acquired.
    void* run(const std::function<void*(void*, void*)>& entry)
    {
        m_entry = &entry;
        // Passes this through a C variable argument list. The va_arg in inside must name exactly
        // the same pointer type, and m_result and m_failed are read as soon as the invocation
        // returns.
        orv_Environment_invoke(m_purpose, &PurposeCall::inside, this);
        // Rethrown only once control is back outside, as a fresh exception built from plain text.
        // The callers' handlers for orv::Exception then add the library's name to it.
        if (m_failed)
            throw orv::RuntimeException(fromUtf8(m_failure), {});
        return m_result;
    }

private:
    static void SAL_CALL inside(va_list* arguments)
    {
        auto* self = va_arg(*arguments, PurposeCall*);
        self->callEntry();
    }

    void callEntry()
    {
        orv_Environment* out = m_outside.get();
        void* serviceManager = mapInterface(out, m_purpose, m_serviceManager,
                                            orv::typeOf<lang::XMultiServiceFactory>());
        void* registryKey =
            mapInterface(out, m_purpose, m_registryKey, orv::typeOf<reg::XRegistryKey>());
        void* made = nullptr;
        // Exceptions become text here rather than crossing orv_Environment_invoke. The message is
        // copied into a std::string, which holds no reference to the environment.
        try
        {
            made = (*m_entry)(serviceManager, registryKey);
        }
        catch (const orv::Exception& e)
        {
            m_failed = true;
            m_failure = toUtf8(e.Message);
        }
        catch (const std::exception& e)
        {
            m_failed = true;
            m_failure = e.what();
        }
        // After a failure made is still null, so this yields null and the releases below still
        // run. All three releases happen inside, where these references belong, and made is let go
        // only after the outside has its own reference.
        m_result = mapInterface(m_purpose, out, made, orv::typeOf<orv::XInterface>());
        releaseInterface(made);
        releaseInterface(registryKey);
        releaseInterface(serviceManager);
    }

    EnvironmentHandle m_outside;
    orv_Environment* m_purpose;
    void* m_serviceManager;
    void* m_registryKey;
    const std::function<void*(void*, void*)>* m_entry = nullptr;
    void* m_result = nullptr;
    // A separate flag, because an exception with an empty message is still a failure.
    bool m_failed = false;
    std::string m_failure;
};

// Calls an entry point of the library where its objects live: directly for "msci", inside
// the purpose environment otherwise.
void* callEntry(const EntryPoints& entries, void* serviceManager, void* registryKey,
                const std::function<void*(void*, void*)>& entry)
{
    // With no purpose environment the pointers are passed unmapped and exceptions reach the caller
    // as thrown. On both routes a non-null result carries a reference that the caller takes over.
    if (!entries.purpose.get())
        return entry(serviceManager, registryKey);
    return PurposeCall(entries.purpose.get(), serviceManager, registryKey).run(entry);
}

// Loads and checks a library; raises E (one of the two loader exceptions) naming it.
// A library that passes stays loaded for the life of the process: factories and objects made
// from it may be held anywhere.
template <class E> EntryPoints openLibrary(const OUString& location, const std::string& path)
{
    // Always throws. The declared EntryPoints result merely lets each check be written as a return
    // statement.
    auto refuse = [&](const std::string& reason) -> EntryPoints
    { throw E(fromUtf8("component library " + toUtf8(location) + ": " + reason), {}); };
    // Bind now, so that a library with unresolved symbols is refused here and not at a call.
    oslModule handle = osl_loadModule(fromUtf8(path).pData, SAL_LOADMODULE_NOW);
    if (!handle)
    {
        const char* why = osl_getModuleError();
        return refuse(std::string("cannot be loaded: ") + (why && *why ? why : "unknown error"));
    }
    // Unloads the library on every exit by exception from here on. It is declared before entries,
    // so a purpose environment held there is released before the library goes.
    struct Closer
    {
        oslModule handle;
        ~Closer()
        {
            if (handle)
                osl_unloadModule(handle);
        }
    } closer{handle};

    auto getEnv = reinterpret_cast<component_getImplementationEnvironmentFunc>(
        osl_getAsciiFunctionSymbol(handle, COMPONENT_GETENV));
    // This symbol is what marks a component library, and isComponentLibrary looks for the same
    // one.
    if (!getEnv)
        return refuse("exports no " COMPONENT_GETENV " (not a component library)");
    EntryPoints entries;
    entries.handle = handle;
    entries.writeInfo = reinterpret_cast<component_writeInfoFunc>(
        osl_getAsciiFunctionSymbol(handle, COMPONENT_WRITEINFO));
    entries.getFactory = reinterpret_cast<component_getFactoryFunc>(
        osl_getAsciiFunctionSymbol(handle, COMPONENT_GETFACTORY));
    // Both entry points are demanded whatever the caller wants, so a library that can be
    // registered can also be asked for factories.
    if (!entries.writeInfo)
        return refuse("exports no " COMPONENT_WRITEINFO);
    if (!entries.getFactory)
        return refuse("exports no " COMPONENT_GETFACTORY);

    const char* envName = nullptr;
    void* env = nullptr;
    getEnv(&envName, &env);
    if (!envName)
        return refuse("names no environment");
    std::string_view name(envName);
    // The colon is part of the test. "msci:demo" is taken as a purpose and, if it cannot be made,
    // the message names libdemoenv.so, the text after the colon. "msci" alone leaves purpose null,
    // and "msci2" fails both tests and is refused.
    if (name.starts_with(COMPONENT_ENVIRONMENT_MSCI ":"))
    {
        entries.purpose = EnvironmentHandle(name);
        if (!entries.purpose.get())
            return refuse("answers the environment \"" + std::string(name) +
                          "\", which cannot be made here (no lib" +
                          std::string(name.substr(name.find(':') + 1)) + "env.so)");
    }
    else if (name != COMPONENT_ENVIRONMENT_MSCI)
        return refuse("answers the environment \"" + std::string(name) + "\", not \"" +
                      COMPONENT_ENVIRONMENT_MSCI "\"");
    // Every check has passed, so the closer is disarmed and its destructor leaves the library
    // loaded.
    closer.handle = nullptr;
    return entries;
}

std::string describe(const orv::Exception& e)
{
    return toUtf8(e.Message);
}

// A thin adapter from the loader interfaces to the free functions below. It keeps only the context
// and asks it for the service manager at each call.
class SharedLibraryLoader
    : public cppo::WeakImplHelper<ldr::XImplementationLoader, lang::XServiceInfo>
{
public:
    explicit SharedLibraryLoader(const orv::Reference<orv::XComponentContext>& context)
        : m_xContext(context)
    {
    }

    orv::Reference<orv::XInterface>
        SAL_CALL activate(const OUString& implementationName, const OUString&,
                          const OUString& location,
                          const orv::Reference<reg::XRegistryKey>& key) override
    {
        // The unnamed second string is ignored; the library is found by location alone.
        return activateComponentFactory(implementationName, location, serviceManager(), key);
    }

    bool SAL_CALL writeRegistryInfo(const orv::Reference<reg::XRegistryKey>& key, const OUString&,
                                    const OUString& location) override
    {
        writeComponentInfo(location, serviceManager(), key);
        // Failure is reported by the exception from writeComponentInfo, so the result is never
        // false.
        return true;
    }

    OUString SAL_CALL getImplementationName() override
    {
        return SHARED_LIBRARY_LOADER_IMPLEMENTATION;
    }
    bool SAL_CALL supportsService(const OUString& name) override
    {
        return name == SHARED_LIBRARY_LOADER_SERVICE;
    }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        return orv::Sequence<OUString>{OUString(SHARED_LIBRARY_LOADER_SERVICE)};
    }

private:
    // Gives an empty reference without a context, or when the manager does not offer
    // XMultiServiceFactory. The entry point then receives a null manager.
    orv::Reference<lang::XMultiServiceFactory> serviceManager()
    {
        if (!m_xContext.is())
            return {};
        return orv::Reference<lang::XMultiServiceFactory>(m_xContext->getServiceManager(),
                                                          orv::QUERY);
    }

    orv::Reference<orv::XComponentContext> m_xContext;
};
} // namespace

// Finds the directory of the binary that contains this very function, by asking the dynamic linker
// about its address. "/opt/app/program/libx.so" gives "/opt/app/program"; a name without a slash
// gives ".".
std::string programDirectory()
{
    Dl_info info;
    if (::dladdr(reinterpret_cast<void*>(&programDirectory), &info) == 0 || !info.dli_fname)
        return ".";
    std::string path(info.dli_fname);
    auto slash = path.rfind('/');
    // For a file directly under the root the result is empty, which still works in
    // resolveComponentLocation because a "/" is added after it.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Accepts a file URL, a bare name or a path. "libdemo.so" becomes "/opt/app/program/libdemo.so"
// when that is the program directory, while anything with a slash is used as given.
std::string resolveComponentLocation(const OUString& location)
{
    if (location.startsWith(u"file:"))
        return toSystemPath(location);
    std::string path = toUtf8(location);
    // Prefixing the directory keeps a bare name from being looked up along the dynamic linker's
    // search path.
    if (path.find('/') == std::string::npos)
        return programDirectory() + "/" + path;
    return path;
}

bool isComponentLibrary(const std::string& path)
{
    // The condition tests whether there is an answer, not what it is: a definite false returns
    // here without loading. Only when the ELF reader cannot tell is the library loaded.
    if (const std::optional<bool> defines = elfDefinesFunction(path, COMPONENT_GETENV))
        return *defines;
    // Lazy binding lets a library with unresolved functions still be recognised; openLibrary is
    // the one that refuses it.
    oslModule handle = osl_loadModule(fromUtf8(path).pData, SAL_LOADMODULE_LAZY);
    if (!handle)
        return false;
    bool found = osl_getAsciiFunctionSymbol(handle, COMPONENT_GETENV) != nullptr;
    osl_unloadModule(handle);
    return found;
}

void writeComponentInfo(const OUString& location,
                        const orv::Reference<lang::XMultiServiceFactory>& serviceManager,
                        const orv::Reference<reg::XRegistryKey>& key)
{
    using E = reg::CannotRegisterImplementationException;
    // Kept outside the try block, so that a refusal, which already names the library, is not
    // wrapped a second time.
    EntryPoints entries = openLibrary<E>(location, resolveComponentLocation(location));
    bool written = false;
    try
    {
        callEntry(entries, serviceManager.get(), key.get(),
                  [&](void* manager, void* registryKey) -> void*
                  {
                      // The outcome travels through the captured flag because the entry signature
                      // returns an interface pointer. The null returned instead means there is
                      // nothing to map out.
                      written = entries.writeInfo(manager, registryKey);
                      return nullptr;
                  });
    }
    catch (const orv::Exception& e)
    {
        throw E(fromUtf8("component library " + toUtf8(location) +
                         ": " COMPONENT_WRITEINFO " failed: " + describe(e)),
                {});
    }
    // Covers an entry point that returns false without throwing.
    if (!written)
        throw E(
            fromUtf8("component library " + toUtf8(location) + ": " COMPONENT_WRITEINFO " failed"),
            {});
}

orv::Reference<orv::XInterface>
activateComponentFactory(const OUString& implementationName, const OUString& location,
                         const orv::Reference<lang::XMultiServiceFactory>& serviceManager,
                         const orv::Reference<reg::XRegistryKey>& key)
{
    using E = ldr::CannotActivateFactoryException;
    EntryPoints entries = openLibrary<E>(location, resolveComponentLocation(location));
    std::string impl = toUtf8(implementationName);
    void* factory = nullptr;
    try
    {
        // impl is a local that outlives the call, so the C string stays valid while the entry
        // point runs, also inside a purpose environment.
        factory = callEntry(entries, serviceManager.get(), key.get(),
                            [&](void* manager, void* registryKey)
                            { return entries.getFactory(impl.c_str(), manager, registryKey); });
    }
    catch (const orv::Exception& e)
    {
        throw E(fromUtf8("component library " + toUtf8(location) +
                         ": " COMPONENT_GETFACTORY " of " + impl + " failed: " + describe(e)),
                {});
    }
    // Null is what the library answers for a name it does not know, and also what a factory that
    // could not be mapped out turns into.
    if (!factory)
        throw E(fromUtf8("component library " + toUtf8(location) + " has no factory for " + impl),
                {});
    // The pointer already carries a reference, so the Reference adopts it; acquiring again would
    // leave one that is never released.
    return orv::Reference<orv::XInterface>(static_cast<orv::XInterface*>(factory), SAL_NO_ACQUIRE);
}

orv::Reference<orv::XInterface>
createSharedLibraryLoader(const orv::Reference<orv::XComponentContext>& context)
{
    // The class reaches XInterface through more than one base, so the cast picks one of them to
    // avoid an ambiguous conversion. The returned Reference takes the first reference to the new
    // object.
    return static_cast<cppo::OWeakObject*>(new SharedLibraryLoader(context));
}
} // namespace office
