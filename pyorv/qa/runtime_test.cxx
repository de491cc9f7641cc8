// The runtime's life cycle and the interpreter guards, seen from a program that embeds Python
// (as the office does through the Python loader).

#include "../source/pyorv_impl.hxx"

#include <cppo/bootstrap.hxx>
#include <office/loader.hxx>
#include <osl/file.hxx>

#include <gtest/gtest.h>

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/reflection/InvocationTargetException.hxx>

#include <chrono>
#include <clocale>
#include <future>
#include <cstdlib>
#include <string>
#include <thread>

namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace
{
// The interpreter for the whole test program; the main thread holds its lock between tests.
class Interpreter : public testing::Environment
{
public:
    void SetUp() override
    {
        const char* pProgram = std::getenv("QUOR_PROGRAM_DIR");
        std::string aProgram = pProgram ? pProgram : office::programDirectory();
        setenv("PYTHONPATH", aProgram.c_str(), 1);
        Py_InitializeEx(0);
        OUString aIni;
        osl::FileBase::getFileURLFromSystemPath(OUString::fromUtf8(aProgram + "/pyorv.ini"), aIni);
        s_xContext = cppo::defaultBootstrap_InitialComponentContext(aIni);
    }
    static orv::Reference<orv::XComponentContext> s_xContext;
};
orv::Reference<orv::XComponentContext> Interpreter::s_xContext;
const auto* g_pInterpreter = testing::AddGlobalTestEnvironment(new Interpreter);

std::string messageOf(const orv::RuntimeException& e)
{
    return e.Message.toUtf8().getStr();
}

template <class F> std::string failureOf(F&& f)
{
    try
    {
        f();
    }
    catch (const orv::RuntimeException& e)
    {
        return messageOf(e);
    }
    return "no exception";
}

std::string numericLocale()
{
    return std::setlocale(LC_NUMERIC, nullptr);
}

// Leaves the runtime of the interpreter initialised, whatever a test did.
void ensureInitialized()
{
    if (!pyorv::Runtime::isInitialized())
        pyorv::Runtime::initialize(Interpreter::s_xContext);
}
} // namespace

TEST(PyorvRuntime, LifeCycleAndItsErrors)
{
    if (pyorv::Runtime::isInitialized())
        pyorv::Runtime::finalize();
    EXPECT_EQ(failureOf([] { pyorv::Runtime::finalize(); }),
              "pyorv bridge must have been initialized before finalizing");

    pyorv::Runtime::initialize(Interpreter::s_xContext);
    EXPECT_TRUE(pyorv::Runtime::isInitialized());
    EXPECT_EQ(failureOf([] { pyorv::Runtime::initialize(Interpreter::s_xContext); }),
              "pyorv runtime has already been initialized before");

    pyorv::Runtime::finalize();
    EXPECT_FALSE(pyorv::Runtime::isInitialized());
    // A finalised runtime is still found, but converts nothing.
    pyorv::Runtime aRuntime;
    EXPECT_EQ(failureOf([&] { aRuntime.any2PyObject(orv::makeAny(sal_Int32(1))); }),
              "pyorv runtime must be initialized before calling any2PyObject");
    EXPECT_EQ(failureOf([] { pyorv::Runtime::finalize(); }),
              "pyorv bridge must have been initialized before finalizing");

    pyorv::Runtime::initialize(Interpreter::s_xContext);
    EXPECT_TRUE(pyorv::Runtime::isInitialized());
    EXPECT_NE(pyorv::Runtime().getImpl(), aRuntime.getImpl()) << "a new runtime object replaces it";
}

TEST(PyorvRuntime, NeedsTheInterpreterLock)
{
    ensureInitialized();
    std::string aFailure;
    PyThreadState* pState = PyEval_SaveThread();
    std::thread([&] { aFailure = failureOf([] { pyorv::Runtime aRuntime; }); }).join();
    PyEval_RestoreThread(pState);
    EXPECT_EQ(aFailure, "python global interpreter must be held (thread must be attached)");
}

TEST(PyorvRuntime, GuardsSwitchTheNumericLocale)
{
    ensureInitialized();
    ASSERT_NE(std::setlocale(LC_NUMERIC, "C.UTF-8"), nullptr) << "locale C.UTF-8 is missing";
    PyInterpreterState* pInterpreter = PyThreadState_Get()->interp;
    std::string aInside, aDetached, aBack;
    PyThreadState* pState = PyEval_SaveThread();
    std::thread(
        [&]
        {
            {
                pyorv::PyThreadAttach aAttach(pInterpreter);
                aInside = numericLocale();
                {
                    pyorv::PyThreadDetach aDetach;
                    aDetached = numericLocale();
                }
                aBack = numericLocale();
            }
        })
        .join();
    PyEval_RestoreThread(pState);
    EXPECT_EQ(aInside, "C");
    EXPECT_EQ(aDetached, "C.UTF-8");
    EXPECT_EQ(aBack, "C");
    EXPECT_EQ(numericLocale(), "C.UTF-8");
    std::setlocale(LC_NUMERIC, "C");
}

TEST(PyorvRuntime, AdapterReleasedOnAForeignThreadFreesThePythonObjectLater)
{
    ensureInitialized();
    PyRun_SimpleString("import threading, orv\n"
                       "from com.tav.quor.lang import XEventListener\n"
                       "released = threading.Event()\n"
                       "class Listener(orv.Base, XEventListener):\n"
                       "    def disposing(self, source): pass\n"
                       "    def __del__(self): released.set()\n");
    PyObject* pMain = PyModule_GetDict(PyImport_AddModule("__main__"));
    pyorv::PyRef aListener(PyObject_CallObject(PyDict_GetItemString(pMain, "Listener"), nullptr),
                           SAL_NO_ACQUIRE);
    ASSERT_TRUE(aListener.is());
    auto* pValue = new orv::Any(pyorv::Runtime().pyObject2Any(aListener));
    pyorv::RuntimeCargo* pCargo = pyorv::Runtime().getImpl()->cargo;
    EXPECT_EQ(pCargo->adaptersByObject.count(aListener), 1u);
    aListener = pyorv::PyRef();

    PyThreadState* pState = PyEval_SaveThread();
    // This thread never enters Python: dropping the last reference must not block on the lock.
    std::thread([pValue] { delete pValue; }).join();
    PyEval_RestoreThread(pState);

    EXPECT_EQ(PyRun_SimpleString("assert released.wait(60), 'the listener was not released'\n"), 0);
    EXPECT_TRUE(pCargo->adaptersByObject.empty());
}

namespace
{
// A Python object made by running a class statement in "__main__"; the caller holds the lock.
pyorv::PyRef makePythonObject(const char* pClassBody)
{
    std::string aCode = std::string("import orv\nfrom com.tav.quor.lang import XEventListener\n"
                                    "class Probe(orv.Base, XEventListener):\n") +
                        pClassBody;
    EXPECT_EQ(PyRun_SimpleString(aCode.c_str()), 0);
    PyObject* pMain = PyModule_GetDict(PyImport_AddModule("__main__"));
    return pyorv::PyRef(PyObject_CallObject(PyDict_GetItemString(pMain, "Probe"), nullptr),
                        SAL_NO_ACQUIRE);
}

// Runs f on another thread while this one keeps the interpreter lock: f must not need it.
template <class F> void runWithoutTheLock(F&& f)
{
    std::promise<void> aDone;
    std::future<void> aFinished = aDone.get_future();
    std::thread aThread(
        [&]
        {
            f();
            aDone.set_value();
        });
    if (aFinished.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
    {
        ADD_FAILURE() << "the call waited for the interpreter lock";
        std::abort(); // the thread can never finish: end the test program loudly
    }
    aThread.join();
}
} // namespace

TEST(PyorvAdapter, AnswersTheTunnelWithoutEnteringPython)
{
    ensureInitialized();
    pyorv::PyRef aProbe = makePythonObject("    def disposing(self, source): pass\n");
    orv::Any aValue = pyorv::Runtime().pyObject2Any(aProbe);
    orv::Reference<com::tav::quor::lang::XOrvTunnel> xTunnel(
        *static_cast<orv::XInterface* const*>(aValue.getValue()), orv::QUERY);
    ASSERT_TRUE(xTunnel.is());
    sal_Int64 nOwn = 0, nOther = -1;
    runWithoutTheLock(
        [&]
        {
            nOwn = xTunnel->getSomething(pyorv::Adapter::getOrvTunnelImplementationId());
            nOther = xTunnel->getSomething(orv::Sequence<sal_Int8>(16));
        });
    pyorv::Adapter* pAdapter = pyorv::adapterOf(xTunnel);
    ASSERT_NE(pAdapter, nullptr);
    EXPECT_EQ(nOwn, static_cast<sal_Int64>(reinterpret_cast<std::intptr_t>(pAdapter)));
    EXPECT_EQ(nOther, 0);
    EXPECT_EQ(pAdapter->getWrappedObject(), aProbe);
}

TEST(PyorvAdapter, ReadsAndWritesOnlyExistingAttributes)
{
    ensureInitialized();
    pyorv::PyRef aProbe = makePythonObject("    count = 1\n");
    orv::Any aValue = pyorv::Runtime().pyObject2Any(aProbe);
    pyorv::Adapter* pAdapter =
        pyorv::adapterOf(*static_cast<orv::XInterface* const*>(aValue.getValue()));
    ASSERT_NE(pAdapter, nullptr);

    PyThreadState* pState = PyEval_SaveThread();
    EXPECT_TRUE(pAdapter->hasProperty(u"count"));
    EXPECT_TRUE(pAdapter->hasMethod(u"count")) << "a data attribute counts as a method";
    EXPECT_FALSE(pAdapter->hasProperty(u"missing"));
    EXPECT_EQ(pAdapter->getValue(u"count"), orv::makeAny(sal_Int8(1)));
    pAdapter->setValue(u"count", orv::makeAny(sal_Int32(40000)));
    EXPECT_EQ(pAdapter->getValue(u"count"), orv::makeAny(sal_Int32(40000)));
    EXPECT_THROW(pAdapter->setValue(u"missing", orv::makeAny(sal_Int32(1))),
                 com::tav::quor::beans::UnknownPropertyException);
    EXPECT_THROW(pAdapter->getValue(u"missing"),
                 com::tav::quor::reflection::InvocationTargetException);
    orv::Sequence<sal_Int16> aOutIndex;
    orv::Sequence<orv::Any> aOut;
    EXPECT_THROW(pAdapter->invoke(u"missing", {}, aOutIndex, aOut),
                 com::tav::quor::reflection::InvocationTargetException)
        << "a missing method is Python's attribute error, not an illegal argument";
    PyEval_RestoreThread(pState);
    EXPECT_FALSE(PyObject_HasAttrString(aProbe.get(), "missing")) << "nothing was created";
}

TEST(PyorvImport, FillsATargetDictionary)
{
    ensureInitialized();
    pyorv::PyRef aDict(PyDict_New(), SAL_NO_ACQUIRE);
    auto import = [&](const char* pName, const char* pTarget)
    {
        pyorv::PyRef aName(PyUnicode_FromString(pName), SAL_NO_ACQUIRE);
        pyorv::PyRef aTarget(PyUnicode_FromString(pTarget), SAL_NO_ACQUIRE);
        return pyorv::PyRef(pyorv::importToGlobal(aName.get(), aDict.get(), aTarget.get()),
                            SAL_NO_ACQUIRE);
    };
    // An enum: every value under its name, the type in the module "orvtypes".
    EXPECT_EQ(import("com.tav.quor.beans.PropertyState", "PropertyState").get(), Py_None);
    PyObject* pValue = PyDict_GetItemString(aDict.get(), "AMBIGUOUS_VALUE");
    ASSERT_NE(pValue, nullptr);
    pyorv::PyRef aValueName(PyObject_GetAttrString(pValue, "value"), SAL_NO_ACQUIRE);
    EXPECT_STREQ(PyUnicode_AsUTF8(aValueName.get()), "AMBIGUOUS_VALUE");
    PyObject* pTypes = PyDict_GetItemString(aDict.get(), "orvtypes");
    ASSERT_TRUE(pTypes && PyModule_Check(pTypes));
    EXPECT_TRUE(PyObject_HasAttrString(pTypes, "PropertyState"));
    // A struct: its class under the target name.
    import("com.tav.quor.beans.NamedValue", "Pair");
    EXPECT_EQ(PyDict_GetItemString(aDict.get(), "Pair"),
              pyorv::getClass(u"com.tav.quor.beans.NamedValue", pyorv::Runtime()).get());
    // A constant: its value, also returned.
    pyorv::PyRef aConstant = import("com.tav.quor.qdbc.DataType.VARCHAR", "VARCHAR");
    ASSERT_TRUE(aConstant.is());
    EXPECT_EQ(PyLong_AsLong(aConstant.get()), 12);
    EXPECT_EQ(PyDict_GetItemString(aDict.get(), "VARCHAR"), aConstant.get());
    // Anything else: the error names it.
    EXPECT_FALSE(import("com.tav.quor.no.Such", "Such").is());
    pyorv::PyRef aText;
    {
        PyObject *pType, *pError, *pTrace;
        PyErr_Fetch(&pType, &pError, &pTrace);
        aText = pyorv::PyRef(PyObject_Str(pError), SAL_NO_ACQUIRE);
        Py_XDECREF(pType);
        Py_XDECREF(pError);
        Py_XDECREF(pTrace);
    }
    EXPECT_STREQ(PyUnicode_AsUTF8(aText.get()), "pyorv.imp unknown type com.tav.quor.no.Such");
}

TEST(PyorvAdapter, CallsFromManyThreadsEachEnterTheInterpreter)
{
    ensureInitialized();
    pyorv::PyRef aProbe = makePythonObject("    calls = 0\n"
                                           "    def bump(self, n):\n"
                                           "        self.calls += n\n"
                                           "        return self.calls\n");
    orv::Any aValue = pyorv::Runtime().pyObject2Any(aProbe);
    pyorv::Adapter* pAdapter =
        pyorv::adapterOf(*static_cast<orv::XInterface* const*>(aValue.getValue()));
    ASSERT_NE(pAdapter, nullptr);
    constexpr int THREADS = 4, CALLS = 250;
    PyThreadState* pState = PyEval_SaveThread();
    std::vector<std::thread> aThreads;
    for (int t = 0; t < THREADS; ++t)
        aThreads.emplace_back(
            [pAdapter]
            {
                orv::Sequence<sal_Int16> aOutIndex;
                orv::Sequence<orv::Any> aOut;
                for (int i = 0; i < CALLS; ++i)
                    pAdapter->invoke(u"bump", {orv::makeAny(sal_Int32(1))}, aOutIndex, aOut);
            });
    for (std::thread& rThread : aThreads)
        rThread.join();
    PyEval_RestoreThread(pState);
    pyorv::PyRef aCalls(PyObject_GetAttrString(aProbe.get(), "calls"), SAL_NO_ACQUIRE);
    EXPECT_EQ(PyLong_AsLong(aCalls.get()), THREADS * CALLS);
}
