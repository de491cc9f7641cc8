// Component libraries through the host: registration, persistence, restart from the
// registry, lazy activation, refusals that leave nothing registered, and bootstrap by ini.

#include "elfexports.hxx"
#include "tempdirtest.hxx"

#include <office/bootstrap.hxx>
#include <office/componententry.h>
#include <office/context.hxx>
#include <office/loader.hxx>
#include <office/registration.hxx>
#include <office/registry.hxx>
#include <office/servicemanager.hxx>

#include <com/tav/quor/container/XContentEnumerationAccess.hxx>
#include <com/tav/quor/container/XEnumeration.hxx>
#include <com/tav/quor/container/XNamed.hxx>
#include <com/tav/quor/container/XSet.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/loader/CannotActivateFactoryException.hxx>
#include <com/tav/quor/registry/CannotRegisterImplementationException.hxx>
#include <com/tav/quor/registry/XImplementationRegistration.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <com/tav/quor/util/XMacroExpander.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <cppo/bootstrap.hxx>
#include <orv/environment.h>
#include <osl/thread.hxx>
#include <rtl/bootstrap.hxx>

#include <atomic>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace container = com::tav::quor::container;
namespace reg = com::tav::quor::registry;
namespace util = com::tav::quor::util;
namespace ldr = com::tav::quor::loader;
using rtl::OUString;

namespace
{
// Implementation names as the test library registers them. createInstance takes such a name just
// as it takes a service name, and each one is also a key below /IMPLEMENTATIONS in the registry
// file.
constexpr char16_t GREETER_IMPL[] = u"com.tav.quor.comp.test.Greeter";
constexpr char16_t COUNTER_IMPL[] = u"com.tav.quor.comp.test.Counter";

// Within one test, all contexts made by start() share the registry file registry.qreg, so a second
// start sees what the first one registered. Every context put in m_aContexts is disposed at the
// end of the test.
class ComponentLoadingTest : public TempDirTest
{
protected:
    // Contexts are disposed before the base fixture's TearDown, while the directory behind path()
    // is still theirs to use. A test may already have disposed a context itself, as the restart
    // test does, so dispose has to tolerate a second call.
    void TearDown() override
    {
        for (auto& context : m_aContexts)
            orv::Reference<lang::XComponent>(context, orv::QUERY)->dispose();
        TempDirTest::TearDown();
    }

    // With no components named, the office gets only what the registry file already holds plus its
    // built-in implementations. To test a restart, dispose the first context and then call this
    // again in the same test.
    orv::Reference<orv::XComponentContext> start(std::vector<OUString> components = {})
    {
        office::OfficeSetup setup;
        setup.registry = OUString::fromUtf8(path("registry.qreg"));
        setup.components = std::move(components);
        // If creation throws, nothing is added to the vector, so TearDown meets no half-made
        // context.
        m_aContexts.push_back(office::createOfficeContext(setup));
        return m_aContexts.back();
    }

    static orv::Reference<lang::XMultiServiceFactory>
    factory(const orv::Reference<orv::XComponentContext>& c)
    {
        // QUERY_THROW makes a manager without this interface fail the test with an exception
        // instead of a null dereference in the caller.
        return orv::Reference<lang::XMultiServiceFactory>(c->getServiceManager(), orv::QUERY_THROW);
    }

    static OUString nameOf(const orv::Reference<orv::XInterface>& object)
    {
        orv::Reference<container::XNamed> named(object, orv::QUERY);
        return named.is() ? named->getName() : OUString(u"<none>");
    }

    // Enumerates the factories offering the service and asks each for its implementation name. The
    // result is a set, so an implementation listed twice looks the same as one listed once; a test
    // that cares about duplicates has to count for itself.
    static std::set<OUString> implementationsOf(const orv::Reference<orv::XComponentContext>& c,
                                                const OUString& service)
    {
        orv::Reference<container::XContentEnumerationAccess> access(c->getServiceManager(),
                                                                    orv::QUERY_THROW);
        std::set<OUString> names;
        orv::Reference<container::XEnumeration> e = access->createContentEnumeration(service);
        while (e->hasMoreElements())
            names.insert(orv::Reference<lang::XServiceInfo>(e->nextElement(), orv::QUERY_THROW)
                             ->getImplementationName());
        return names;
    }

    // Owns a reference to each context until the fixture goes away, including contexts a test has
    // already disposed and the one the ini test bootstraps and adds by hand.
    std::vector<orv::Reference<orv::XComponentContext>> m_aContexts;
};

// Both implementations offer com.tav.quor.test.Named, so this is the expected answer for that
// service as well as for the library's location.
const std::set<OUString> BOTH_IMPLEMENTATIONS{OUString(COUNTER_IMPL), OUString(GREETER_IMPL)};
} // namespace

TEST_F(ComponentLoadingTest, RegisteredLibraryCreatesByServiceAndImplementationName)
{
    auto context = start({OUString::fromUtf8(TEST_COMPONENT)});
    auto manager = factory(context);

    // Without arguments the greeter answers "hello"; with the argument "world" it answers "hello
    // world", which shows that arguments reach the new object.
    EXPECT_EQ(nameOf(manager->createInstance(u"com.tav.quor.test.Greeter")), OUString(u"hello"));
    EXPECT_EQ(nameOf(manager->createInstanceWithArguments(GREETER_IMPL,
                                                          {orv::makeAny(OUString(u"world"))})),
              OUString(u"hello world"));
    // No context is passed here, yet the counter reports one, so it must be supplied on the way
    // through the manager. The call through XMultiComponentFactory below passes it explicitly and
    // has to give the same answer.
    EXPECT_EQ(nameOf(manager->createInstance(COUNTER_IMPL)), OUString(u"counter with context"));
    orv::Reference<lang::XMultiComponentFactory> components = context->getServiceManager();
    EXPECT_EQ(nameOf(components->createInstanceWithContext(u"com.tav.quor.test.Counter", context)),
              OUString(u"counter with context"));
    EXPECT_EQ(implementationsOf(context, u"com.tav.quor.test.Named"), BOTH_IMPLEMENTATIONS);
    // An unknown service must give an empty enumeration, not a null one, since the helper calls
    // hasMoreElements on it without a check.
    EXPECT_TRUE(implementationsOf(context, u"com.tav.quor.test.Nothing").empty());

    // Every creation makes a new object.
    EXPECT_FALSE(manager->createInstance(GREETER_IMPL) == manager->createInstance(GREETER_IMPL));
}

TEST_F(ComponentLoadingTest, TheMacroExpanderIsOneSharedInstanceOverTheBootstrapValues)
{
    // Set before the office starts. The value belongs to the process, not to the context, so it
    // outlives this test's office.
    rtl::Bootstrap::set(OUString(u"QUOR_EXPANDER_TEST"), OUString(u"file:///opt/q"));
    const orv::Reference<orv::XComponentContext> context = start();
    const orv::Any value =
        context->getValueByName(u"/singletons/com.tav.quor.util.theMacroExpander");
    const orv::Reference<util::XMacroExpander> expander(value, orv::QUERY);
    ASSERT_TRUE(expander.is());
    EXPECT_EQ(OUString(u"file:///opt/q/x"),
              expander->expandMacros(OUString(u"${QUOR_EXPANDER_TEST}/x")));
    // The C++ literal is the four characters \$/x. The backslash takes the dollar sign's special
    // meaning away and is itself dropped, which leaves $/x.
    EXPECT_EQ(OUString(u"$/x"), expander->expandMacros(OUString(u"\\$/x")));
    const orv::Reference<util::XMacroExpander> again(
        context->getValueByName(u"/singletons/com.tav.quor.util.theMacroExpander"), orv::QUERY);
    // Comparing raw pointers is enough here because both references were queried for the same
    // interface.
    EXPECT_EQ(expander.get(), again.get());
}

TEST_F(ComponentLoadingTest, TheOfficeRestartsFromItsRegistryFile)
{
    // This office exists only to fill the registry file. It is disposed before the file is read
    // and before the second office opens it.
    orv::Reference<lang::XComponent>(start({OUString::fromUtf8(TEST_COMPONENT)}), orv::QUERY)
        ->dispose();
    std::string stored = readFile(path("registry.qreg"));
    // The file is searched as plain text: a quoted key path, the value type, then the quoted
    // value. LOCATION must hold the library path exactly as it was given to start().
    EXPECT_NE(
        stored.find("\"/IMPLEMENTATIONS/com.tav.quor.comp.test.Greeter/ORV/LOCATION\" ascii \"" +
                    std::string(TEST_COMPONENT) + "\""),
        std::string::npos)
        << stored;
    EXPECT_NE(stored.find("\"/IMPLEMENTATIONS/com.tav.quor.comp.test.Counter/ORV/SERVICES/"
                          "com.tav.quor.test.Named\""),
              std::string::npos)
        << stored;

    // No components named this time: everything comes from the registry, loaded on first use.
    auto context = start();
    auto manager = factory(context);
    EXPECT_EQ(nameOf(manager->createInstanceWithArguments(u"com.tav.quor.test.Greeter",
                                                          {orv::makeAny(OUString(u"again"))})),
              OUString(u"hello again"));
    // Only the greeter has been created in this office so far, yet the counter must be listed too:
    // enumerating a service has to cover implementations that nobody has used yet.
    EXPECT_EQ(implementationsOf(context, u"com.tav.quor.test.Named"), BOTH_IMPLEMENTATIONS);

    auto services = manager->getAvailableServiceNames();
    std::set<OUString> available(services.begin(), services.end());
    EXPECT_TRUE(available.count(u"com.tav.quor.test.Counter"));
    EXPECT_TRUE(available.count(u"com.tav.quor.registry.SimpleRegistry"));

    // implementations() belongs to the concrete class, not to an interface, so the cast must
    // succeed before the list can be read.
    auto* ours = dynamic_cast<office::ServiceManager*>(context->getServiceManager().get());
    ASSERT_NE(ours, nullptr);
    std::set<OUString> listed;
    for (const auto& impl : ours->implementations())
        listed.insert(impl.name);
    // The two implementations from the library must stand beside the manager's built-in ones. Only
    // presence is checked, so further built-in implementations do not break this.
    for (const char16_t* name :
         {GREETER_IMPL, COUNTER_IMPL, office::SERVICE_MANAGER_IMPLEMENTATION,
          office::SIMPLE_REGISTRY_IMPLEMENTATION, office::SHARED_LIBRARY_LOADER_IMPLEMENTATION,
          office::IMPLEMENTATION_REGISTRATION_IMPLEMENTATION})
        EXPECT_TRUE(listed.count(name)) << OUString(name);
}

TEST_F(ComponentLoadingTest, RefusedLibrariesNameTheReasonAndRegisterNothing)
{
    struct Case
    {
        // Must appear in the message exactly as given here, between "component library " and ": ".
        const char* library;
        // A fragment looked for anywhere in the message, so the system's own wording may follow
        // it.
        const char* reason;
    };
    // The cases follow the steps of registering: opening the file, finding the entry point,
    // accepting the environment, making that environment, and letting the library write its keys.
    // The last case also requires the text of the thrown exception to survive in the message.
    const Case cases[] = {
        {"/nonexistent/libnothere.so",
         "cannot be loaded: /nonexistent/libnothere.so: cannot open shared object file"},
        {FIXTURE_NOENTRY, "exports no component_getImplementationEnvironment"},
        {FIXTURE_OTHERENV, "answers the environment \"gcc3\", not \"msci\""},
        {FIXTURE_PURPOSEENV, "answers the environment \"msci:nosuchpurpose\", which cannot be "
                             "made here (no libnosuchpurposeenv.so)"},
        {FIXTURE_WRITEINFOFALSE, "component_writeInfo failed"},
        {FIXTURE_WRITEINFOTHROWS, "component_writeInfo failed: the fixture refuses to write"},
    };
    // One good library is registered first, so the registry has known contents that the refusals
    // must leave alone.
    auto context = start({OUString::fromUtf8(TEST_COMPONENT)});
    auto registration = office::createImplementationRegistration(context);
    auto registry =
        office::openSimpleRegistry(OUString::fromUtf8(path("registry.qreg")), true, false);
    for (const Case& c : cases)
    {
        try
        {
            registration->registerImplementation(OUString(), OUString::fromUtf8(c.library), {});
            ADD_FAILURE() << c.library << " was registered";
        }
        catch (const reg::CannotRegisterImplementationException& e)
        {
            std::string message = e.Message.toUtf8().getStr();
            // rfind with start position 0 can match only at the beginning, so a result of 0 means
            // that the message starts with this prefix.
            EXPECT_EQ(message.rfind("component library " + std::string(c.library) + ": ", 0), 0u)
                << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    // What the failing libraries wrote before failing was thrown away with the scratch registry.
    auto reopened =
        office::openSimpleRegistry(OUString::fromUtf8(path("registry.qreg")), true, false);
    orv::Reference<reg::XRegistryKey> impls = reopened->getRootKey()->openKey(u"/IMPLEMENTATIONS");
    ASSERT_TRUE(impls.is());
    EXPECT_FALSE(impls->openKey(u"com.tav.quor.comp.test.Ghost").is());
    // The two keys are the greeter and the counter from the good library. Any key left behind by a
    // refused one would raise the count.
    EXPECT_EQ(impls->getKeyNames().getLength(), 2);

    // The same refusal stops a start that names the library.
    office::OfficeSetup setup;
    setup.components = {OUString::fromUtf8(FIXTURE_OTHERENV)};
    EXPECT_THROW(office::createOfficeContext(setup), reg::CannotRegisterImplementationException);
}

namespace
{
// What a Whereabouts object of the purpose component answers about the call.
struct Whereabouts
{
    std::string environment; // its purpose
    std::string validity;
    // Stays 0 until an answer has been read.
    oslThreadIdentifier thread = 0;
};

// Splits the answer at white space: "affine OK 42" gives environment "affine", validity "OK" and
// thread 42. Validity takes one word only, so a reason such as "wrong thread" would be read as
// "wrong" and leave no thread number, which still differs from the expected "OK".
Whereabouts askWhereabouts(const orv::Reference<container::XNamed>& named)
{
    std::istringstream answer(named->getName().toUtf8().getStr());
    Whereabouts where;
    answer >> where.environment >> where.validity >> where.thread;
    return where;
}

// Gives an empty reference if the object cannot be created or offers no XNamed, so callers check
// it before use.
orv::Reference<container::XNamed>
createWhereabouts(const orv::Reference<lang::XMultiServiceFactory>& manager)
{
    return orv::Reference<container::XNamed>(
        manager->createInstance(u"com.tav.quor.test.Whereabouts"), orv::QUERY);
}

// Asks, from the calling thread and outside any component call, whether that thread may run code
// of the environment. The affine and unsafe tests set this beside what the object reports from
// inside a call.
std::string validity(const char* environmentName)
{
    orv_Environment* env = nullptr;
    OUString name = OUString::createFromAscii(environmentName);
    orv_getEnvironment(&env, name.pData, nullptr);
    if (!env)
        return "no environment";
    rtl_uString* reason = nullptr;
    orv_Environment_isValid(env, &reason);
    // The OUString takes its own reference to the reason and lives until the end of this
    // statement, by which time the text has been copied. The reference received from
    // orv_Environment_isValid is therefore released separately below.
    std::string text = reason ? OUString(reason).toUtf8().getStr() : "";
    if (reason)
        rtl_uString_release(reason);
    // Balances the reference that orv_getEnvironment handed out.
    env->release(env);
    return text;
}
} // namespace

TEST_F(ComponentLoadingTest, AnAffineLibraryIsReachedThroughItsOneThread)
{
    // Registered (its entry writes the key mapped into the environment), then activated lazily.
    auto context = start({OUString::fromUtf8(PURPOSE_AFFINE_COMPONENT)});
    auto manager = factory(context);
    EXPECT_EQ(implementationsOf(context, u"com.tav.quor.test.Whereabouts"),
              std::set<OUString>{OUString(u"com.tav.quor.comp.test.Whereabouts")});

    auto named = createWhereabouts(manager);
    ASSERT_TRUE(named.is());
    Whereabouts here = askWhereabouts(named);
    EXPECT_EQ(here.environment, "affine");
    EXPECT_EQ(here.validity, "OK");
    // The call ran on the environment's own thread, not on the test's. The next check is the other
    // side of this: asked directly, the test's thread is the wrong one.
    EXPECT_NE(here.thread, osl::Thread::getCurrentIdentifier());
    EXPECT_EQ(validity("msci:affine"), "wrong thread");

    // Another object, asked from another thread, runs on the same inner thread.
    Whereabouts there;
    // Both creating and asking happen on the new thread. join() comes before the result is read,
    // so it needs no lock.
    std::thread([&] { there = askWhereabouts(createWhereabouts(manager)); }).join();
    EXPECT_EQ(there.environment, "affine");
    EXPECT_EQ(there.thread, here.thread);
    // Querying a second interface must work across the environments too, not only calls on the
    // interface first obtained.
    orv::Reference<lang::XServiceInfo> info(named, orv::QUERY);
    ASSERT_TRUE(info.is());
    EXPECT_EQ(info->getImplementationName(), OUString(u"com.tav.quor.comp.test.Whereabouts"));
}

TEST_F(ComponentLoadingTest, AnUnsafeLibraryIsReachedUnderItsLockOnTheCallersThread)
{
    auto context = start({OUString::fromUtf8(PURPOSE_UNSAFE_COMPONENT)});
    auto manager = factory(context);
    auto named = createWhereabouts(manager);
    ASSERT_TRUE(named.is());
    Whereabouts here = askWhereabouts(named);
    EXPECT_EQ(here.environment, "unsafe");
    EXPECT_EQ(here.validity, "OK") << "the call holds the environment";
    // Unlike the affine case there is no change of thread: the caller enters the environment for
    // the length of the call. Between calls it is not held, hence "not entered" below.
    EXPECT_EQ(here.thread, osl::Thread::getCurrentIdentifier());
    EXPECT_EQ(validity("msci:unsafe"), "not entered");

    // Calls from many threads at once each run on their own thread, one at a time.
    constexpr int THREAD_COUNT = 8;
    constexpr int CALLS = 300;
    // The workers only count mismatches, and the result is checked after they have all been
    // joined. In total 8 * 300 = 2400 calls go to one shared object.
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < THREAD_COUNT; ++i)
        threads.emplace_back(
            [&]
            {
                for (int call = 0; call < CALLS; ++call)
                {
                    Whereabouts where = askWhereabouts(named);
                    if (where.validity != "OK" ||
                        where.thread != osl::Thread::getCurrentIdentifier())
                        ++wrong;
                }
            });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(ComponentLoadingTest, AnImplementationWhoseLibraryGivesNoFactoryCreatesNothing)
{
    // Registration succeeds, because the missing factory shows only on activation. createInstance
    // then gives a null reference, while activating directly throws with the reason.
    auto context = start({OUString::fromUtf8(FIXTURE_NOFACTORY)});
    EXPECT_FALSE(factory(context)->createInstance(u"com.tav.quor.test.Ghost").is());
    try
    {
        office::activateComponentFactory(u"com.tav.quor.comp.test.Ghost",
                                         OUString::fromUtf8(FIXTURE_NOFACTORY), {}, {});
        ADD_FAILURE() << "activated";
    }
    catch (const ldr::CannotActivateFactoryException& e)
    {
        EXPECT_EQ(e.Message,
                  OUString::fromUtf8("component library " + std::string(FIXTURE_NOFACTORY) +
                                     " has no factory for com.tav.quor.comp.test.Ghost"));
    }
}

TEST_F(ComponentLoadingTest, RegisteringAgainReplacesAndRevokingRemoves)
{
    auto context = start();
    orv::Reference<reg::XImplementationRegistration> registration(
        factory(context)->createInstance(u"com.tav.quor.registry.ImplementationRegistration"),
        orv::QUERY_THROW);
    OUString location = OUString::fromUtf8(TEST_COMPONENT);
    registration->registerImplementation(OUString(), location, {});
    // Registering it again unchanged writes nothing: it succeeds even where no write could.
    std::filesystem::create_directory(path("registry.qreg.tmp" + std::to_string(::getpid())));
    registration->registerImplementation(OUString(), location, {});
    // The blocking directory has to go before the revocation below, which does have to change the
    // registry.
    std::filesystem::remove(path("registry.qreg.tmp" + std::to_string(::getpid())));
    auto names = registration->getImplementations(OUString(), location);
    EXPECT_EQ(std::set<OUString>(names.begin(), names.end()), BOTH_IMPLEMENTATIONS);

    auto* ours = dynamic_cast<office::ServiceManager*>(context->getServiceManager().get());
    ASSERT_NE(ours, nullptr);
    // The count includes the built-in implementations, so only the difference is checked: the
    // library's two must go and nothing else.
    std::size_t before = ours->implementations().size();
    EXPECT_TRUE(registration->revokeImplementation(location, {}));
    EXPECT_EQ(ours->implementations().size(), before - 2);
    // Nothing is registered from this location any more, so a second revocation answers false
    // instead of throwing.
    EXPECT_FALSE(registration->revokeImplementation(location, {}));
    EXPECT_FALSE(factory(context)->createInstance(GREETER_IMPL).is());
}

TEST_F(ComponentLoadingTest, LocationsResolveAgainstTheProgramDirectory)
{
    std::string program = office::programDirectory();
    // Checked only where the environment names the directory. canonical() resolves symbolic links,
    // so two spellings of the same folder compare equal.
    if (const char* expected = std::getenv("QUOR_PROGRAM_DIR"))
    {
        EXPECT_EQ(std::filesystem::canonical(program), std::filesystem::canonical(expected));
    }
    // A bare file name is taken from the program directory, a file URL is decoded so that %20
    // becomes a space, and an absolute path stays as it is.
    EXPECT_EQ(office::resolveComponentLocation(u"libfoo.so"), program + "/libfoo.so");
    EXPECT_EQ(office::resolveComponentLocation(u"file:///opt/my%20dir/libfoo.so"),
              "/opt/my dir/libfoo.so");
    EXPECT_EQ(office::resolveComponentLocation(u"/abs/libfoo.so"), "/abs/libfoo.so");
    EXPECT_TRUE(office::isComponentLibrary(TEST_COMPONENT));
    EXPECT_FALSE(office::isComponentLibrary(FIXTURE_NOENTRY));
}

// The host reads the program folder's libraries' symbol tables instead of loading each: the
// answer must be the one loading gives, for every library there.
TEST_F(ComponentLoadingTest, SymbolTablesTellComponentLibrariesAsLoadingDoes)
{
    // The reference answer: load the library, look the entry point up, and unload it again. A
    // library that cannot be loaded counts as no component.
    const auto loaded = [](const std::string& file)
    {
        void* handle = ::dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!handle)
            return false;
        const bool found = ::dlsym(handle, COMPONENT_GETENV) != nullptr;
        ::dlclose(handle);
        return found;
    };
    int nComponents = 0;
    int nOthers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(office::programDirectory()))
    {
        const std::string file = entry.path().string();
        if (entry.path().extension() != ".so")
            continue;
        // An empty optional means that the file could not be read as ELF, which is different from
        // false, "read, but does not define the function".
        const std::optional<bool> read = office::elfDefinesFunction(file, COMPONENT_GETENV);
        ASSERT_TRUE(read.has_value()) << file;
        EXPECT_EQ(*read, loaded(file)) << file;
        // The conditional yields the chosen counter itself, so the increment lands in that
        // variable.
        ++(*read ? nComponents : nOthers);
    }
    // Without these lower bounds the loop would pass on an empty or wrong directory. They also
    // make sure that both answers were really compared.
    EXPECT_GT(nComponents, 10);
    EXPECT_GT(nOthers, 10);

    // A library's other functions and an undefined reference are no export of it.
    EXPECT_EQ(office::elfDefinesFunction(TEST_COMPONENT, "component_getFactory"), true);
    EXPECT_EQ(office::elfDefinesFunction(TEST_COMPONENT, "no_such_function_here"), false);
    // malloc is defined in the C library, so here it can be at most a reference, which must not
    // count as a definition.
    EXPECT_EQ(office::elfDefinesFunction(TEST_COMPONENT, "malloc"), false);

    // Files that are no readable ELF object give no answer, whatever their bytes.
    std::string elf;
    {
        std::ifstream in(TEST_COMPONENT, std::ios::binary);
        elf.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(elf.size(), 4096u);
    // The first 64 bytes are just the header of a 64-bit ELF file, whose tables then lie past the
    // end; 32 bytes cut the header itself.
    const std::string cases[] = {"", "not an object", elf.substr(0, 64), elf.substr(0, 32)};
    for (const std::string& bytes : cases)
    {
        writeFile(path("odd.so"), bytes);
        EXPECT_FALSE(office::elfDefinesFunction(path("odd.so"), COMPONENT_GETENV).has_value())
            << bytes.size() << " bytes";
    }
    EXPECT_FALSE(office::elfDefinesFunction(path("missing.so"), COMPONENT_GETENV).has_value());
    // Cut anywhere, a library gives an answer or none, never a read past its end.
    for (std::size_t n = 64; n < elf.size(); n += elf.size() / 97)
    {
        writeFile(path("cut.so"), elf.substr(0, n));
        (void)office::elfDefinesFunction(path("cut.so"), COMPONENT_GETENV);
    }
}

TEST_F(ComponentLoadingTest, BootstrapReadsTheIniAndDeclaresRegisteredSingletons)
{
    // Also covers what the parser must accept: a section header, a comment line, $ORIGIN, and
    // blanks around a value.
    writeFile(path("office.ini"),
              "[Bootstrap]\n# the office of this test\nORV_REGISTRY=$ORIGIN/data/reg.qreg\n"
              "ORV_COMPONENTS= " +
                  std::string(TEST_COMPONENT) + " \n");
    orv::Reference<orv::XComponentContext> context;
    // Caught here so that a failure shows the exception's message. FAIL() leaves the test at once,
    // so the code below never sees an empty context from this path.
    try
    {
        context = cppo::defaultBootstrap_InitialComponentContext(
            OUString::fromUtf8("file://" + path("office.ini")));
    }
    catch (const orv::Exception& e)
    {
        FAIL() << e.Message;
    }
    ASSERT_TRUE(context.is());
    // This context did not come from start(), so it is handed to the fixture to be disposed.
    m_aContexts.push_back(context);
    // The test never made the data folder, so the start must have created it, and beside the ini
    // file, which is what $ORIGIN stands for.
    EXPECT_TRUE(std::filesystem::exists(path("data/reg.qreg")));

    orv::Reference<container::XNamed> counter(
        context->getValueByName(u"/singletons/com.tav.quor.test.theCounter"), orv::QUERY);
    ASSERT_TRUE(counter.is());
    EXPECT_EQ(counter->getName(), OUString(u"counter with context"));
    // Both lookups must give the same object, unlike createInstance, which makes a new one each
    // time.
    EXPECT_TRUE(counter == orv::Reference<container::XNamed>(
                               context->getValueByName(u"/singletons/com.tav.quor.test.theCounter"),
                               orv::QUERY));

    EXPECT_THROW(cppo::defaultBootstrap_InitialComponentContext(
                     OUString::fromUtf8("file://" + path("none.ini"))),
                 orv::RuntimeException);
}

TEST_F(ComponentLoadingTest, ConcurrentFirstUsesActivateOneFactory)
{
    // Registers the library and shuts down, so that the office below knows the greeter only from
    // the registry and the threads race for its first activation.
    orv::Reference<lang::XComponent>(start({OUString::fromUtf8(TEST_COMPONENT)}), orv::QUERY)
        ->dispose();
    auto context = start();
    auto manager = factory(context);

    constexpr int THREAD_COUNT = 8;
    std::vector<std::thread> threads;
    std::atomic<int> created{0};
    for (int i = 0; i < THREAD_COUNT; ++i)
        threads.emplace_back(
            [&]
            {
                if (nameOf(manager->createInstance(u"com.tav.quor.test.Greeter")) == u"hello")
                    ++created;
            });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(created, THREAD_COUNT);

    // Each thread getting a greeter is not enough, since two racing activations could each leave a
    // factory behind. The manager's factories are therefore counted one by one; a set of names
    // would hide a duplicate.
    orv::Reference<container::XSet> set(manager, orv::QUERY_THROW);
    int greeterFactories = 0;
    for (auto e = set->createEnumeration(); e->hasMoreElements();)
        if (orv::Reference<lang::XServiceInfo>(e->nextElement(), orv::QUERY_THROW)
                ->getImplementationName() == GREETER_IMPL)
            ++greeterFactories;
    EXPECT_EQ(greeterFactories, 1);
}

TEST_F(ComponentLoadingTest, IniValuesResolveAgainstTheIniDirectory)
{
    // No section header this time: the keys are read without one as well.
    writeFile(path("office.ini"),
              "ORV_REGISTRY=reg/r.qreg\nORV_CONFIG=$ORIGIN/config\nORV_RESOURCES=/abs/res\n"
              "ORV_COMPONENTS=libbare.so sub/librel.so /abs/libabs.so file:///u/liburl.so\n");
    office::OfficeSetup setup = office::readOfficeIni(OUString::fromUtf8(path("office.ini")));
    EXPECT_EQ(setup.registry, OUString::fromUtf8(path("reg/r.qreg")));
    // Compared after resolving, so the setting may be held either as a path or as a file URL.
    EXPECT_EQ(office::resolveComponentLocation(setup.configuration), path("config"));
    EXPECT_EQ(setup.resources, OUString(u"/abs/res"));
    // A bare name is left for the later lookup in the program directory. A relative path with a
    // slash is resolved against the ini's folder, while absolute paths and URLs pass through
    // unchanged. The order of the list is kept.
    const std::vector<OUString> components{
        OUString(u"libbare.so"), OUString::fromUtf8(path("sub/librel.so")),
        OUString(u"/abs/libabs.so"), OUString(u"file:///u/liburl.so")};
    EXPECT_EQ(setup.components, components);
    EXPECT_THROW(office::readOfficeIni(OUString::fromUtf8(path("none.ini"))),
                 orv::RuntimeException);
}
