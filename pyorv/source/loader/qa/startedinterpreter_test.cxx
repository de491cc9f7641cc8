// The Python loader in a process whose interpreter other code started first: the loader leaves
// the interpreter's settings alone, initialises the bridge's runtime only when it isn't yet,
// and turns failures of the loader module into RuntimeExceptions.

#include <pyorv/pyorv.hxx>

#include <office/bootstrap.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace orv = com::tav::quor::orv;
namespace lang = com::tav::quor::lang;
namespace fs = std::filesystem;
using rtl::OUString;

namespace
{
// A marker for "PYTHONPATH". Had the loader read its ini, extendPythonPath would have put other
// paths in front and the string would differ.
constexpr char UNTOUCHED[] = "/nonexistent/untouched";

// Runs Python code with the interpreter lock taken; false when it raised.
bool runPython(const std::string& rCode)
{
    // SetUp leaves the main thread without the interpreter lock, so it is taken for the run and
    // given back. PyRun_SimpleString prints and clears an exception itself, hence no error stays
    // pending after a false result.
    PyGILState_STATE eState = PyGILState_Ensure();
    const bool bOk = PyRun_SimpleString(rCode.c_str()) == 0;
    PyGILState_Release(eState);
    return bOk;
}

// The runtime is asked with the interpreter lock held, as CreateLoaderInstance does.
bool runtimeInitialized()
{
    PyGILState_STATE eState = PyGILState_Ensure();
    const bool bInitialized = pyorv::Runtime::isInitialized();
    PyGILState_Release(eState);
    return bInitialized;
}

// Makes a raw Python literal, in which backslashes stay as they are. The text must hold no single
// quote, since that would end the literal early.
std::string quoted(const std::string& s)
{
    return "r'" + s + "'";
}

// The interpreter is started once for the process, while the module directory, the path entries
// and the office context are made for each test.
class StartedInterpreterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!Py_IsInitialized())
        {
            // Must come before the interpreter starts, since that is when it reads the variable.
            setenv("PYTHONPATH", UNTOUCHED, 1);
            Py_InitializeEx(0);
            // Gives up the interpreter lock that initialisation left with this thread, so that the
            // loader and the helpers above can take it.
            PyEval_SaveThread();
        }
        const char* pProgramDir = std::getenv("QUOR_PROGRAM_DIR");
        ASSERT_NE(pProgramDir, nullptr) << "run under CTest, which sets QUOR_PROGRAM_DIR";
        // The process id and the test name keep tests that run side by side out of each other's
        // directory.
        m_aModuleDir = fs::temp_directory_path() /
                       ("pycompload-" + std::to_string(getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_aModuleDir);
        // The case's own loader module comes first, the real one (and orv) after it.
        ASSERT_TRUE(runPython("import sys; sys.modules.pop('pycompload', None); "
                              "sys.path[:0] = [" +
                              quoted(m_aModuleDir.string()) + ", " + quoted(pProgramDir) + "]"));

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
        // TearDown also runs after a failed ASSERT in SetUp, when no context may have been made.
        if (m_xContext.is())
            orv::Reference<lang::XComponent>(m_xContext, orv::QUERY_THROW)->dispose();
        // Dropping the cached module and the path entry makes the next test import its own loader
        // module.
        runPython("import sys; sys.modules.pop('pycompload', None); "
                  "sys.path.remove(" +
                  quoted(m_aModuleDir.string()) + ")");
        fs::remove_all(m_aModuleDir);
    }
    void writeLoaderModule(const std::string& rText)
    {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before the import reads it.
        std::ofstream(m_aModuleDir / "pycompload.py") << rText;
    }
    orv::Reference<orv::XInterface> createLoader()
    {
        return m_xContext->getServiceManager()->createInstanceWithContext(
            u"com.tav.quor.loader.Python", m_xContext);
    }
    // Gives the message of the RuntimeException, or a marker that matches no expected start when
    // the creation succeeds. Other exceptions pass through and fail the test.
    OUString failureOf()
    {
        try
        {
            createLoader();
        }
        catch (const orv::RuntimeException& e)
        {
            return e.Message;
        }
        return u"(no exception)";
    }

    fs::path m_aModuleDir;
    orv::Reference<orv::XComponentContext> m_xContext;
};
} // namespace

TEST_F(StartedInterpreterTest, TheRunningInterpreterServesAndKeepsItsPath)
{
    // Holds only while no earlier test in this process has created a loader, since the runtime
    // stays initialised once it is.
    EXPECT_FALSE(runtimeInitialized()) << "nobody initialised the runtime yet";
    orv::Reference<lang::XServiceInfo> xLoader(createLoader(), orv::QUERY_THROW);
    EXPECT_EQ(xLoader->getImplementationName(), OUString(u"org.lumivex.comp.pyorv.Loader"));
    EXPECT_TRUE(runtimeInitialized());
    EXPECT_STREQ(std::getenv("PYTHONPATH"), UNTOUCHED) << "the ini is not read";
    // The second creation finds the runtime initialised and takes the path that skips
    // Runtime::initialize.
    EXPECT_TRUE(orv::Reference<lang::XServiceInfo>(createLoader(), orv::QUERY).is());
}

TEST_F(StartedInterpreterTest, FailuresOfTheLoaderModuleAreRuntimeExceptions)
{
    struct Case
    {
        const char* module;
        const char* expectedStart;
        const char* detail; // in the message too
    };
    // The rows fail at three points of CreateLoaderInstance: the constructor call, the import, and
    // the look-up of "Loader" in the module. The look-up leaves no Python error to report, so its
    // message is the loader's own and has the other prefix.
    const Case aCases[] = {
        {"class Loader:\n    def __init__(self, ctx):\n        raise ValueError('no loading "
         "today')\n",
         "python-loader:", "no loading today"},
        {"raise ImportError('the module refuses')\n", "python-loader:", "the module refuses"},
        {"LOADER = None\n", "pycompload: couldn't find core element pycompload.Loader", ""},
    };
    for (const Case& c : aCases)
    {
        // A row whose import succeeded leaves its module cached, and the next row would get that
        // one instead of the file written below.
        runPython("import sys; sys.modules.pop('pycompload', None)");
        writeLoaderModule(c.module);
        const OUString aMessage = failureOf();
        EXPECT_TRUE(aMessage.startsWith(OUString::createFromAscii(c.expectedStart)))
            << aMessage << "\nfor\n"
            << c.module;
        EXPECT_NE(aMessage.indexOf(OUString::createFromAscii(c.detail)), -1) << aMessage;
    }
    // Nothing of the failures stays pending in the interpreter.
    EXPECT_TRUE(runPython("pass"));
}
