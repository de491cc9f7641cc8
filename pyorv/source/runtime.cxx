// The bridge's per-interpreter runtime: its object in "__main__", the support services it holds,
// its log settings, and the guards that enter and leave the interpreter.

#include "pyorv_impl.hxx"

#include <com/tav/quor/lang/XMultiComponentFactory.hxx>
#include <osl/file.hxx>
#include <osl/module.hxx>
#include <osl/thread.h>
#include <rtl/bootstrap.hxx>

#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace pyorv
{
using rtl::OUString;

void throwRuntime(const OUString& rMessage)
{
    throw orv::RuntimeException(rMessage, orv::Reference<orv::XInterface>());
}

std::string toUtf8(const OUString& rText)
{
    rtl::OString a = rText.toUtf8();
    return std::string(a.getStr(), a.getLength());
}

namespace
{
PyTypeObject g_aRuntimeImplType = []
{
    PyTypeObject t{};
    t.ob_base.ob_base.ob_refcnt = 1;
    t.tp_name = "pyorv_runtime";
    t.tp_basicsize = sizeof(stRuntimeImpl);
    t.tp_dealloc = stRuntimeImpl::del;
    t.tp_flags = Py_TPFLAGS_DEFAULT;
    return t;
}();

// Names the bridge looks up on every call, made once as interned strings. They go with the
// interpreter's end (Py_AtExit), so a later interpreter of the process makes them again.
struct Keys
{
    PyObject* main = nullptr;
    PyObject* runtime = nullptr;
};
Keys g_aKeys;

#if PY_VERSION_HEX < 0x030C0000
// The dictionaries of the last lookup with their versions, and what it found (read and written
// under the interpreter's lock). A dictionary's version changes with every change of its
// entries and is never given to another dictionary, so equal versions mean the same entries:
// sys.modules still holds the same "__main__", whose dictionary still holds the same runtime.
struct LastLookup
{
    PyObject* pModules = nullptr;
    uint64_t nModulesVersion = 0;
    PyObject* pMainDict = nullptr;
    uint64_t nMainDictVersion = 0;
    PyObject* pRuntime = nullptr;
};
LastLookup g_aLastLookup;

uint64_t versionOf(PyObject* pDict)
{
    return reinterpret_cast<PyDictObject*>(pDict)->ma_version_tag;
}
#endif

void forgetKeys()
{
    g_aKeys = Keys();
#if PY_VERSION_HEX < 0x030C0000
    g_aLastLookup = LastLookup();
#endif
}

const Keys& keys()
{
    if (!g_aKeys.main)
    {
        Keys aKeys;
        aKeys.main = PyUnicode_InternFromString("__main__");
        aKeys.runtime = PyUnicode_InternFromString("pyorv_runtime");
        if (!aKeys.main || !aKeys.runtime)
        {
            Py_XDECREF(aKeys.main);
            Py_XDECREF(aKeys.runtime);
            PyErr_Clear();
            throwRuntime(u"can't find __main__ module");
        }
        g_aKeys = aKeys;
        Py_AtExit(forgetKeys);
    }
    return g_aKeys;
}

// The runtime object stored in "__main__", borrowed, or null.
PyObject* lookUpRuntimeImpl()
{
    if (!_PyThreadState_UncheckedGet())
        throwRuntime(u"python global interpreter must be held (thread must be attached)");
    const Keys& rKeys = keys();
    // sys.modules first: adding the module (when missing) makes a weak reference each time.
    PyObject* pModules = PyImport_GetModuleDict();
#if PY_VERSION_HEX < 0x030C0000
    LastLookup& rLast = g_aLastLookup;
    // The main dictionary lives while sys.modules holds its module unchanged.
    if (pModules && pModules == rLast.pModules && versionOf(pModules) == rLast.nModulesVersion &&
        versionOf(rLast.pMainDict) == rLast.nMainDictVersion)
        return rLast.pRuntime;
#endif
    PyObject* pMain = pModules && PyDict_CheckExact(pModules)
                          ? PyDict_GetItemWithError(pModules, rKeys.main)
                          : nullptr; // borrowed
    if (!pMain || !PyModule_Check(pMain))
        pMain = PyImport_AddModuleObject(rKeys.main); // borrowed
    PyObject* pDict = pMain ? PyModule_GetDict(pMain) : nullptr;
    if (!pDict)
    {
        PyErr_Clear();
        throwRuntime(u"can't find __main__ module");
    }
    PyObject* pRuntime = PyDict_GetItem(pDict, rKeys.runtime);
#if PY_VERSION_HEX < 0x030C0000
    // Only what sys.modules held as it is now (adding the module changed it).
    if (pModules && PyDict_CheckExact(pModules) && PyDict_CheckExact(pDict) &&
        PyDict_GetItemWithError(pModules, rKeys.main) == pMain)
        rLast = {pModules, versionOf(pModules), pDict, versionOf(pDict), pRuntime};
    else
        rLast = LastLookup();
#endif
    return pRuntime;
}

RuntimeCargo* cargoOf(PyObject* pImpl)
{
    return pImpl ? reinterpret_cast<stRuntimeImpl*>(pImpl)->cargo : nullptr;
}

OUString libraryDirectoryUrl()
{
    OUString aUrl;
    if (!osl::Module::getUrlFromAddress(reinterpret_cast<oslGenericFunction>(&lookUpRuntimeImpl),
                                        aUrl))
        return {};
    return aUrl.copy(0, aUrl.lastIndexOf('/') + 1);
}

void loadLogSettings(RuntimeCargo& rCargo)
{
    rCargo.logLevel = 0;
    rCargo.logStream = nullptr;
    rtl::Bootstrap aIni(libraryDirectoryUrl() + u"pyorv.ini");
    OUString aLevel;
    if (aIni.getFrom(u"PYORV_LOGLEVEL", aLevel))
    {
        if (aLevel == u"NONE")
            return;
        if (aLevel == u"CALL")
            rCargo.logLevel = 1;
        else if (aLevel == u"ARGS")
            rCargo.logLevel = 2;
        else
            std::fprintf(stderr, "unknown loglevel %s\n", toUtf8(aLevel).c_str());
    }
    if (rCargo.logLevel == 0)
        return;
    rCargo.logStream = stdout;
    OUString aTarget;
    if (!aIni.getFrom(u"PYORV_LOGTARGET", aTarget))
        return;
    if (aTarget == u"stdout")
        return;
    if (aTarget == u"stderr")
    {
        rCargo.logStream = stderr;
        return;
    }
    OUString aPath;
    osl::FileBase::getSystemPathFromFileURL(aTarget, aPath);
    aPath += u"." + OUString::number(static_cast<sal_Int64>(getpid()));
    rtl::OString aSysPath = rtl::OUStringToOString(aPath, osl_getThreadTextEncoding());
    FILE* pFile = std::fopen(aSysPath.getStr(), "w");
    if (!pFile)
    {
        std::fprintf(stderr, "couldn't create file %s\n", toUtf8(aPath).c_str());
        rCargo.logStream = nullptr;
        return;
    }
    std::setvbuf(pFile, nullptr, _IONBF, 0);
    rCargo.logStream = pFile;
    rCargo.ownsLogStream = true;
}

template <class I>
void createService(orv::Reference<I>& rField,
                   const orv::Reference<orv::XComponentContext>& xContext, const char16_t* pService,
                   const char16_t* pError)
{
    orv::Reference<com::tav::quor::lang::XMultiComponentFactory> xManager =
        xContext->getServiceManager();
    if (xManager.is())
        rField.set(xManager->createInstanceWithContext(pService, xContext), orv::QUERY);
    if (!rField.is())
        throwRuntime(pError);
}

// The process's numeric-locale names, one entry per name, never shrunk, so a pointer to an
// entry stays valid for the life of the process.
const char* internLocaleName(const char* pName)
{
    static std::vector<const char*>* s_pNames = new std::vector<const char*>;
    if (!pName)
        pName = "C";
    for (const char* p : *s_pNames)
        if (std::strcmp(p, pName) == 0)
            return p;
    char* pCopy = strdup(pName);
    s_pNames->push_back(pCopy);
    return pCopy;
}

// The numeric locale the innermost PyThreadAttach of this thread found (null where none is
// active): a thread state belongs to one thread, and every call out of Python asks for it, so it
// is kept per thread rather than in the thread state's dictionary.
thread_local const char* t_pOuterNumericLocale = nullptr;

void restoreNumericLocale()
{
    if (t_pOuterNumericLocale)
        std::setlocale(LC_NUMERIC, t_pOuterNumericLocale);
}

// Sets the numeric locale to "C"; a locale that already is "C" is not set again (setting it
// takes the C library's locale lock).
void numericLocaleC()
{
    const char* pCurrent = std::setlocale(LC_NUMERIC, nullptr);
    if (!pCurrent || std::strcmp(pCurrent, "C") != 0)
        std::setlocale(LC_NUMERIC, "C");
}
} // namespace

PyRef RuntimeCargo::getOrvModule()
{
    if (orvModuleDict.is())
        return orvModuleDict;
    PyRef aModule(PyImport_ImportModule("orv"), SAL_NO_ACQUIRE);
    if (PyErr_Occurred())
    {
        PyObject *pType, *pValue, *pTraceback;
        PyErr_Fetch(&pType, &pValue, &pTraceback);
        PyRef aType(pType, SAL_NO_ACQUIRE), aValue(pValue, SAL_NO_ACQUIRE),
            aTraceback(pTraceback, SAL_NO_ACQUIRE);
        PyRef aValueRepr(PyObject_Repr(pValue), SAL_NO_ACQUIRE);
        PyRef aTraceRepr(pTraceback ? PyObject_Repr(pTraceback) : nullptr, SAL_NO_ACQUIRE);
        PyErr_Clear();
        auto text = [](const PyRef& r)
        {
            const char* p = r.is() ? PyUnicode_AsUTF8(r.get()) : nullptr;
            PyErr_Clear();
            return OUString::fromUtf8(p ? p : "");
        };
        throwRuntime(u"python object raised an unknown exception (" + text(aValueRepr) +
                     u", traceback follows\n" + text(aTraceRepr));
    }
    orvModuleDict = PyModule_GetDict(aModule.get());
    return orvModuleDict;
}

bool readyBridgeTypes()
{
    return PyType_Ready(&g_aRuntimeImplType) == 0 && readyObjectTypes();
}

PyRef stRuntimeImpl::create(const orv::Reference<orv::XComponentContext>& xContext)
{
    if (!readyBridgeTypes())
    {
        PyErr_Clear();
        throwRuntime(u"cannot instantiate pyorv::RuntimeImpl");
    }
    stRuntimeImpl* pImpl = PyObject_New(stRuntimeImpl, &g_aRuntimeImplType);
    if (!pImpl)
    {
        PyErr_Clear();
        throwRuntime(u"cannot instantiate pyorv::RuntimeImpl");
    }
    pImpl->cargo = nullptr;
    PyRef aImpl(reinterpret_cast<PyObject*>(pImpl), SAL_NO_ACQUIRE);

    auto* pCargo = new RuntimeCargo;
    pImpl->cargo = pCargo; // deleted with the object when creation fails below
    loadLogSettings(*pCargo);
    log(pCargo, 1, "Instantiating pyorv bridge");
    pCargo->active = true;
    pCargo->componentContext = xContext;
    createService(pCargo->invocationFactory, xContext, u"com.tav.quor.script.Invocation",
                  u"pyorv: couldn't instantiate invocation service");
    createService(pCargo->typeConverter, xContext, u"com.tav.quor.script.Converter",
                  u"pyorv: couldn't instantiate typeconverter service");
    createService(pCargo->coreReflection, xContext, u"com.tav.quor.reflection.CoreReflection",
                  u"pyorv: couldn't instantiate corereflection service");
    createService(pCargo->adapterFactory, xContext, u"com.tav.quor.script.InvocationAdapterFactory",
                  u"pyorv: couldn't instantiate invocation adapter factory service");
    createService(pCargo->introspection, xContext, u"com.tav.quor.beans.Introspection",
                  u"pyorv: couldn't instantiate introspection service");
    xContext->getValueByName(u"/singletons/com.tav.quor.reflection.theTypeDescriptionManager") >>=
        pCargo->typeManager;
    if (!pCargo->typeManager.is())
        throwRuntime(u"pyorv: couldn't retrieve typedescriptionmanager");
    return aImpl;
}

void stRuntimeImpl::del(PyObject* pSelf)
{
    RuntimeCargo* pCargo = reinterpret_cast<stRuntimeImpl*>(pSelf)->cargo;
    // Only a file the runtime opened is closed: stdout and stderr stay usable.
    if (pCargo && pCargo->logStream && pCargo->ownsLogStream)
        std::fclose(pCargo->logStream);
    delete pCargo;
    PyObject_Free(pSelf);
}

Runtime::Runtime()
{
    PyObject* pImpl = lookUpRuntimeImpl();
    if (!pImpl)
        throwRuntime(u"pyorv runtime is not initialized, (the pyorv.bootstrap needs to be called "
                     u"before using any orv classes)");
    Py_INCREF(pImpl);
    m_pImpl = reinterpret_cast<stRuntimeImpl*>(pImpl);
}

Runtime::~Runtime()
{
    Py_XDECREF(reinterpret_cast<PyObject*>(m_pImpl));
}

Runtime::Runtime(const Runtime& r) : m_pImpl(r.m_pImpl)
{
    Py_XINCREF(reinterpret_cast<PyObject*>(m_pImpl));
}

Runtime& Runtime::operator=(const Runtime& r)
{
    Py_XINCREF(reinterpret_cast<PyObject*>(r.m_pImpl));
    Py_XDECREF(reinterpret_cast<PyObject*>(m_pImpl));
    m_pImpl = r.m_pImpl;
    return *this;
}

bool Runtime::isInitialized()
{
    RuntimeCargo* pCargo = cargoOf(lookUpRuntimeImpl());
    return pCargo && pCargo->active;
}

void Runtime::initialize(const orv::Reference<orv::XComponentContext>& xContext)
{
    RuntimeCargo* pCargo = cargoOf(lookUpRuntimeImpl());
    if (pCargo && pCargo->active)
        throwRuntime(u"pyorv runtime has already been initialized before");
    PyRef aImpl = stRuntimeImpl::create(xContext);
    PyObject* pDict = PyModule_GetDict(PyImport_AddModule("__main__"));
    if (PyDict_SetItemString(pDict, "pyorv_runtime", aImpl.get()) != 0)
    {
        PyErr_Clear();
        throwRuntime(u"cannot instantiate pyorv::RuntimeImpl");
    }
}

void Runtime::finalize()
{
    RuntimeCargo* pCargo = cargoOf(lookUpRuntimeImpl());
    if (!pCargo || !pCargo->active)
        throwRuntime(u"pyorv bridge must have been initialized before finalizing");
    pCargo->active = false;
    pCargo->invocationFactory.clear();
    pCargo->componentContext.clear();
    pCargo->typeConverter.clear();
}

namespace
{
// Threads of the component side inside the interpreter. The interpreter's end waits for them
// (closeForeignThreads): one that took the interpreter's lock after the end had begun would be
// ended by the interpreter in the middle of C++ code, which aborts the process.
struct ForeignThreads
{
    std::mutex aMutex;
    std::condition_variable aNone;
    int nInside = 0;
    bool bClosed = false;
};

ForeignThreads& foreignThreads()
{
    static auto* p = new ForeignThreads; // used by threads still running at exit
    return *p;
}

// Bounded: a thread stuck in a call must not keep the process from ending.
constexpr auto END_WAIT = std::chrono::seconds(10);

void enterForeignThread()
{
    ForeignThreads& r = foreignThreads();
    std::lock_guard aGuard(r.aMutex);
    if (r.bClosed)
        throwRuntime(u"the Python interpreter is ending");
    ++r.nInside;
}

void leaveForeignThread()
{
    ForeignThreads& r = foreignThreads();
    std::lock_guard aGuard(r.aMutex);
    if (--r.nInside == 0)
        r.aNone.notify_all();
}
} // namespace

bool foreignThreadsClosed()
{
    ForeignThreads& r = foreignThreads();
    std::lock_guard aGuard(r.aMutex);
    return r.bClosed;
}

void closeForeignThreads()
{
    ForeignThreads& r = foreignThreads();
    std::unique_lock aGuard(r.aMutex);
    r.bClosed = true;
    r.aNone.wait_for(aGuard, END_WAIT, [&r] { return r.nInside == 0; });
}

PyThreadAttach::PyThreadAttach(PyInterpreterState* pInterpreter)
{
    enterForeignThread();
    m_pThreadState = PyThreadState_New(pInterpreter);
    if (!m_pThreadState)
    {
        leaveForeignThread();
        throwRuntime(u"Couldn't create a pythreadstate");
    }
    PyEval_RestoreThread(m_pThreadState);
    m_pOuterNumericLocale = t_pOuterNumericLocale;
    t_pOuterNumericLocale = internLocaleName(std::setlocale(LC_NUMERIC, nullptr));
    std::setlocale(LC_NUMERIC, "C");
}

PyThreadAttach::~PyThreadAttach()
{
    restoreNumericLocale();
    t_pOuterNumericLocale = m_pOuterNumericLocale;
    PyThreadState_Clear(m_pThreadState);
    PyThreadState_DeleteCurrent(); // releases the lock
    leaveForeignThread();
}

PyThreadDetach::PyThreadDetach()
{
    restoreNumericLocale();
    m_pThreadState = PyEval_SaveThread();
}

PyThreadDetach::~PyThreadDetach()
{
    PyEval_RestoreThread(m_pThreadState);
    numericLocaleC();
}

} // namespace pyorv
