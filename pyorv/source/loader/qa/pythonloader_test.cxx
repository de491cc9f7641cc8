// Python components registered through the Python loader and called from C++, as the office
// reaches them: the loader library is registered with the office, the component file is
// registered through the loader service, and its service is created by name.

#include <office/bootstrap.hxx>
#include <office/registration.hxx>

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/XNamingService.hxx>
#include <com/tav/quor/registry/CannotRegisterImplementationException.hxx>
#include <com/tav/quor/registry/XImplementationRegistration.hxx>
#include <cppo/implbase.hxx>
#include <osl/file.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <latch>
#include <thread>
#include <vector>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace registry = com::tav::quor::registry;
using rtl::OUString;

namespace
{
constexpr char16_t LOADER_SERVICE[] = u"com.tav.quor.loader.Python";

// The name is joined to the data directory as plain text, so a test can reach a file outside it
// with "../". It must be ASCII because of createFromAscii.
OUString dataUrl(const char* pFile)
{
    OUString aUrl;
    osl::FileBase::getFileURLFromSystemPath(
        OUString::createFromAscii((std::string(QUOR_LOADER_DATA_DIR) + "/" + pFile).c_str()), aUrl);
    return aUrl;
}

// A C++ object whose identity is what counts: the test stores it in the Python component and
// compares the reference that comes back, so its answers can be minimal.
class Thing : public cppo::WeakImplHelper<lang::XServiceInfo>
{
public:
    OUString SAL_CALL getImplementationName() override { return u"Thing"; }
    bool SAL_CALL supportsService(const OUString&) override { return false; }
    orv::Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return {}; }
};

// The office context is made anew for each test, but the interpreter is not ended in TearDown. A
// later test in the same process meets the interpreter that is already running, and the loader
// then skips the ini.
class PythonLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        office::OfficeSetup setup;
        // The bridge's runtime needs the invocation, reflection and conversion services.
        for (const char16_t* pLibrary :
             {u"libpycompload.so", u"libscriptsupport.so", u"libtypeconverter.so",
              u"libcalladapter.so", u"libproxymaker.so", u"libnamedirectory.so"})
            setup.components.push_back(pLibrary);
        m_xContext = office::createOfficeContext(setup);
    }
    void TearDown() override
    {
        orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
    }
    // Goes by service name through the service manager, as office code does. The result may be an
    // empty reference, so callers query with QUERY_THROW or check is().
    orv::Reference<orv::XInterface> create(const OUString& rService)
    {
        return m_xContext->getServiceManager()->createInstanceWithContext(rService, m_xContext);
    }
    // Passing LOADER_SERVICE makes the registration hand the file to the Python loader, so this
    // call also starts the interpreter when none runs. A refusal arrives as
    // CannotRegisterImplementationException.
    void registerPython(const char* pFile)
    {
        orv::Reference<registry::XImplementationRegistration> xRegistration(
            create(office::IMPLEMENTATION_REGISTRATION_SERVICE), orv::QUERY_THROW);
        xRegistration->registerImplementation(LOADER_SERVICE, dataUrl(pFile), {});
    }

    orv::Reference<orv::XComponentContext> m_xContext;
};
} // namespace

TEST_F(PythonLoaderTest, RegisteredPythonComponentAnswersCallsFromCpp)
{
    registerPython("namingcomponent.py");
    orv::Reference<orv::XNamingService> xNames(create(u"org.example.NamingService"),
                                               orv::QUERY_THROW);
    orv::Reference<lang::XServiceInfo> xInfo(xNames, orv::QUERY_THROW);
    EXPECT_EQ(xInfo->getImplementationName(), OUString(u"org.example.comp.PythonNamingService"));
    EXPECT_TRUE(xInfo->supportsService(u"org.example.NamingService"));
    // Service names are matched with their case.
    EXPECT_FALSE(xInfo->supportsService(u"org.example.namingservice"));

    // A C++ object kept by Python comes back as the same object.
    orv::Reference<orv::XInterface> xThing(static_cast<cppo::OWeakObject*>(new Thing));
    xNames->storeObject(u"thing", xThing);
    EXPECT_TRUE(xNames->findObject(u"thing") == xThing);
    // And so does one the Python code got from its context.
    EXPECT_TRUE(xNames->findObject(u"ServiceManager") ==
                orv::Reference<orv::XInterface>(m_xContext->getServiceManager(), orv::QUERY));

    xNames->dropObject(u"thing");
    // The exception raised in Python has to arrive as the same C++ type with its Message and
    // Context intact. Another type would escape this handler and fail the test.
    try
    {
        xNames->findObject(u"thing");
        FAIL() << "a dropped name is not found";
    }
    catch (const com::tav::quor::container::NoSuchElementException& e)
    {
        EXPECT_EQ(e.Message, OUString(u"no object named thing"));
        EXPECT_TRUE(e.Context == xNames) << "the Python component is the context";
    }
}

TEST_F(PythonLoaderTest, LoaderInstancesShareTheInterpreterStartedWithTheIniPath)
{
    orv::Reference<lang::XServiceInfo> xFirst(create(LOADER_SERVICE), orv::QUERY_THROW);
    orv::Reference<lang::XServiceInfo> xSecond(create(LOADER_SERVICE), orv::QUERY_THROW);
    EXPECT_EQ(xFirst->getImplementationName(), OUString(u"org.lumivex.comp.pyorv.Loader"));
    EXPECT_TRUE(xSecond->supportsService(LOADER_SERVICE));
    EXPECT_TRUE(xFirst != xSecond) << "a new Python loader object per creation";

    // The ini beside the library put the program directory first into the module path.
    const char* pProgramDir = std::getenv("QUOR_PROGRAM_DIR");
    // A fatal check, since building a std::string from a null pointer below would be undefined.
    ASSERT_NE(pProgramDir, nullptr) << "run under CTest, which sets QUOR_PROGRAM_DIR";
    const char* pPath = std::getenv("PYTHONPATH");
    ASSERT_NE(pPath, nullptr);
    // rfind with position 0 can match only at the start, so a result of 0 means that the path
    // begins with the program directory. The loader changed the variable with setenv in this same
    // process, which is why getenv sees it.
    EXPECT_EQ(std::string(pPath).rfind(std::string(pProgramDir), 0), 0u) << pPath;
}

// Drives the race that g_aStartMutex settles: several threads find no interpreter at nearly the
// same moment, yet one start and one initialisation of the runtime must serve them.
TEST_F(PythonLoaderTest, ConcurrentFirstCreationsShareOneInterpreter)
{
    constexpr int THREADS = 4;
    // Holds the threads until the last has arrived, so that their creations overlap instead of
    // running one after the other.
    std::latch aStart(THREADS);
    std::vector<orv::Reference<orv::XInterface>> aLoaders(THREADS);
    std::vector<std::thread> aThreads;
    // The index is captured by value because the loop goes on changing it. Each thread writes its
    // own element of a vector that already has its full size, so the writes need no lock.
    for (int i = 0; i < THREADS; ++i)
        aThreads.emplace_back(
            [&, i]
            {
                aStart.arrive_and_wait();
                aLoaders[i] = create(LOADER_SERVICE);
            });
    // The results may be read only after the joins, which also make the threads' writes visible
    // here.
    for (std::thread& t : aThreads)
        t.join();
    for (const auto& xLoader : aLoaders)
        EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(xLoader, orv::QUERY).is());
    // Registering from the main thread shows that the thread which started the interpreter gave up
    // the interpreter lock, though that thread has ended by now.
    registerPython("namingcomponent.py");
    EXPECT_TRUE(create(u"org.example.NamingService").is());
}

// A refused file must report both the loader's own prefix and Python's reason, so that the user
// learns why it failed.
TEST_F(PythonLoaderTest, AFileThatIsNoComponentIsRefusedWithTheReason)
{
    struct Case
    {
        const char* file;
        const char* reason;
    };
    // The rows fail at different stages: a file that does not compile, one that does not exist,
    // and one that exists but is no Python source.
    const Case aCases[] = {
        {"broken.py", "SyntaxError"},
        {"no-such-file.py", "FileNotFoundError"},
        {"../CMakeLists.txt", "not a Python module"},
    };
    for (const Case& c : aCases)
    {
        try
        {
            registerPython(c.file);
            ADD_FAILURE() << c.file << " registered";
        }
        catch (const registry::CannotRegisterImplementationException& e)
        {
            EXPECT_NE(e.Message.indexOf(u"python-loader: cannot register"), -1) << e.Message;
            EXPECT_NE(e.Message.indexOf(OUString::createFromAscii(c.reason)), -1) << e.Message;
        }
    }
    // A refusal must leave no half-made registration behind, so the service name stays unknown and
    // the creation gives an empty reference.
    EXPECT_FALSE(create(u"org.example.NamingService").is()) << "nothing was registered";
}
