// Builds the office's component context: its ini file, registry, service manager and built-in
// services.
#include <office/bootstrap.hxx>
#include <office/configuration.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <office/registration.hxx>
#include <office/registry.hxx>
#include <office/resource.hxx>
#include <office/servicemanager.hxx>

#include "builtinfactory.hxx"
#include "connectionacceptor.hxx"
#include "drivermanager.hxx"
#include "connectionpool.hxx"
#include "macroexpander.hxx"
#include "strings.hxx"
#include "documenttemplates.hxx"
#include "urireference.hxx"

#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XSingleComponentFactory.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <sys/stat.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace reg = com::tav::quor::registry;
namespace container = com::tav::quor::container;
using rtl::OUString;

namespace office
{
namespace
{
std::string trim(std::string_view text)
{
    std::size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos)
        return {};
    std::size_t e = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(b, e - b + 1));
}

std::string directoryOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".")
           : slash == 0               ? std::string("/")
                                      : path.substr(0, slash);
}

// A value naming a file or directory: URLs and absolute paths as given, others relative to base.
OUString resolveAgainst(const std::string& base, const std::string& value)
{
    if (value.empty() || value.rfind("file:", 0) == 0 || value[0] == '/')
        return fromUtf8(value);
    return fromUtf8(base + "/" + value);
}

void makeDirectories(const std::string& path)
{
    for (std::size_t pos = 1; pos <= path.size(); ++pos)
        if (pos == path.size() || path[pos] == '/')
        {
            std::string prefix = path.substr(0, pos);
            if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST)
                return; // open() reports the real problem with the file's name
        }
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}
} // namespace

std::string defaultDataDirectory()
{
    if (const char* dir = std::getenv("QUOR_USER_DIR"); dir && *dir)
        return dir;
    return programDirectory() + "/../var";
}

std::string defaultRegistryPath()
{
    return defaultDataDirectory() + "/registry.qreg";
}

std::string defaultConfigurationDirectory()
{
    return defaultDataDirectory() + "/config";
}

OfficeSetup readOfficeIni(const OUString& iniUrlOrPath)
{
    std::string path = toSystemPath(iniUrlOrPath);
    if (!exists(path))
        throw orv::RuntimeException(
            fromUtf8("cannot read the office ini " + path + ": " + std::strerror(ENOENT)), {});
    rtl::Bootstrap ini(toFileUrl(path));
    auto value = [&ini](const char16_t* key)
    {
        OUString v;
        if (!ini.getFrom(OUString(key), v))
            return std::string(); // not in the ini: the caller's default
        return trim(toUtf8(v));
    };
    std::string base = directoryOf(path);
    OfficeSetup setup;
    setup.registry = resolveAgainst(base, value(u"ORV_REGISTRY"));
    setup.configuration = resolveAgainst(base, value(u"ORV_CONFIG"));
    setup.resources = resolveAgainst(base, value(u"ORV_RESOURCES"));
    std::string components = value(u"ORV_COMPONENTS");
    std::size_t pos = 0;
    while (pos < components.size())
    {
        std::size_t start = components.find_first_not_of(" \t", pos);
        if (start == std::string::npos)
            break;
        std::size_t end = components.find_first_of(" \t", start);
        if (end == std::string::npos)
            end = components.size();
        std::string item = components.substr(start, end - start);
        // Bare names stay bare: they are looked for in the program directory.
        setup.components.push_back(
            item.find('/') == std::string::npos ? fromUtf8(item) : resolveAgainst(base, item));
        pos = end;
    }
    return setup;
}

namespace
{
// The office's own services, which no component library brings.
void insertBuiltinFactories(ServiceManager* sm, ComponentContext* cx)
{
    auto insert = [sm](BuiltinFactory* factory)
    { sm->insert(orv::makeAny(orv::Reference<lang::XSingleComponentFactory>(factory))); };
    insert(new BuiltinFactory(SIMPLE_REGISTRY_IMPLEMENTATION, SIMPLE_REGISTRY_SERVICE,
                              [](const orv::Reference<orv::XComponentContext>&) {
                                  return orv::Reference<orv::XInterface>(createSimpleRegistry(),
                                                                         orv::QUERY);
                              }));
    insert(new BuiltinFactory(
        IMPLEMENTATION_REGISTRATION_IMPLEMENTATION, IMPLEMENTATION_REGISTRATION_SERVICE,
        [](const orv::Reference<orv::XComponentContext>& c) {
            return orv::Reference<orv::XInterface>(createImplementationRegistration(c), orv::QUERY);
        }));
    insert(new BuiltinFactory(SHARED_LIBRARY_LOADER_IMPLEMENTATION, SHARED_LIBRARY_LOADER_SERVICE,
                              [](const orv::Reference<orv::XComponentContext>& c)
                              { return createSharedLibraryLoader(c); }));
    insert(new BuiltinFactory(DRIVER_MANAGER_IMPLEMENTATION, DRIVER_MANAGER_SERVICE,
                              [](const orv::Reference<orv::XComponentContext>& c)
                              { return createDriverManager(c); }));
    // The pool's idle connections are the office's, whoever asks for the pool.
    insert(new BuiltinFactory(
        CONNECTION_POOL_IMPLEMENTATION, CONNECTION_POOL_SERVICE,
        [idle = createPooledConnections()](const orv::Reference<orv::XComponentContext>& c)
        { return createConnectionPool(c, idle); }));
    insert(new BuiltinFactory(CONNECTION_ACCEPTOR_IMPLEMENTATION, CONNECTION_ACCEPTOR_SERVICE,
                              [](const orv::Reference<orv::XComponentContext>& c)
                              { return createConnectionAcceptor(c); }));
    insert(new BuiltinFactory(URI_REFERENCE_FACTORY_IMPLEMENTATION, URI_REFERENCE_FACTORY_SERVICE,
                              [](const orv::Reference<orv::XComponentContext>& c)
                              { return createUriReferenceFactory(c); }));
    insert(new BuiltinFactory(DOCUMENT_TEMPLATES_IMPLEMENTATION, DOCUMENT_TEMPLATES_SERVICE,
                              [](const orv::Reference<orv::XComponentContext>& c)
                              { return createDocumentTemplates(c); }));

    cx->addSingletonFactory(
        MACRO_EXPANDER_SINGLETON,
        orv::Reference<orv::XInterface>(static_cast<lang::XSingleComponentFactory*>(
            new BuiltinFactory(MACRO_EXPANDER_IMPLEMENTATION, MACRO_EXPANDER_SERVICE,
                               [](const orv::Reference<orv::XComponentContext>& c)
                               { return createMacroExpander(c); }))));
}
} // namespace

orv::Reference<orv::XComponentContext> createOfficeContext(const OfficeSetup& setup)
{
    if (!setup.registry.isEmpty())
        makeDirectories(directoryOf(toSystemPath(setup.registry)));
    orv::Reference<reg::XSimpleRegistry> registry = openSimpleRegistry(setup.registry, false, true);

    ServiceManager* sm = new ServiceManager(registry);
    orv::Reference<lang::XMultiComponentFactory> managerRef(sm);
    ComponentContext* cx = new ComponentContext(managerRef);
    orv::Reference<orv::XComponentContext> context(cx);
    sm->setDefaultContext(context);

    insertBuiltinFactories(sm, cx);

    registerConfigurationProvider(orv::Reference<container::XSet>(sm), setup.configuration);
    if (!setup.resources.isEmpty())
        setResourceDirectory(setup.resources);

    try
    {
        auto registration = createImplementationRegistration(context);
        for (const OUString& component : setup.components)
            registration->registerImplementation(OUString(), component, registry);
    }
    catch (...)
    {
        orv::Reference<lang::XComponent>(context, orv::QUERY)->dispose();
        throw;
    }
    return context;
}
} // namespace office

extern "C" SAL_DLLPUBLIC_EXPORT void
office_bootstrapInitialComponentContext(rtl_uString* iniURL, orv::XComponentContext** out)
{
    using namespace office;
    if (!out)
        throw orv::RuntimeException(
            u"office_bootstrapInitialComponentContext: no place for the context", {});
    *out = nullptr;
    OUString ini = iniURL ? OUString(iniURL) : OUString();
    OfficeSetup setup;
    if (!ini.isEmpty())
        setup = readOfficeIni(ini);
    else if (std::string defaultIni = programDirectory() + "/quoroffice.ini"; exists(defaultIni))
        setup = readOfficeIni(fromUtf8(defaultIni));
    else
    {
        setup.registry = fromUtf8(defaultRegistryPath());
        setup.configuration = fromUtf8(defaultConfigurationDirectory());
    }
    orv::Reference<orv::XComponentContext> context = createOfficeContext(setup);
    context->acquire();
    *out = context.get();
}
