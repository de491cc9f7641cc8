// The Python component loader: creating its service starts the Python interpreter in the
// office process when none runs yet, and hands out the Python object of the module
// "pycompload"'s class "Loader", adapted into a component object by the bridge. The Python
// code does the loading of Python components.

#include "loaderpaths.hxx"

#include <pyorv/pyorv.hxx>

#include <office/componentlibrary.hxx>

#include <com/tav/quor/orv/Exception.hxx>
#include <com/tav/quor/orv/RuntimeException.hxx>
#include <com/tav/quor/orv/TypeClass.hxx>
#include <cppo/factory.hxx>
#include <osl/module.h>
#include <osl/mutex.hxx>
#include <osl/thread.h>
#include <rtl/bootstrap.hxx>

#include <cstdlib>
#include <mutex>

namespace orv = com::tav::quor::orv;
using rtl::OUString;

namespace pyorv_loader
{
namespace
{
OUString getLoaderImplementationName()
{
    return u"org.lumivex.comp.pyorv.Loader";
}

orv::Sequence<OUString> getLoaderServiceNames()
{
    return orv::Sequence<OUString>{OUString(u"com.tav.quor.loader.Python")};
}

// The file URL of this library's directory; empty when the library's URL can't be found.
const OUString& getLibDir()
{
    static OUString* s_pLibDir = nullptr;
    osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
    if (!s_pLibDir)
    {
        static OUString s_aLibDir;
        if (osl_getModuleURLFromFunctionAddress(reinterpret_cast<oslGenericFunction>(&getLibDir),
                                                &s_aLibDir.pData))
            s_aLibDir = s_aLibDir.copy(0, s_aLibDir.lastIndexOf('/'));
        else
            s_aLibDir = OUString();
        s_pLibDir = &s_aLibDir;
    }
    return *s_pLibDir;
}

// The home the interpreter starts with; a URL that names no local path leaves its default.
void applyPythonHome(const OUString& rHomeUrl, PyConfig& rConfig)
{
    const std::optional<std::string> aPath = systemPathOf(rHomeUrl, osl_getThreadTextEncoding());
    if (aPath)
        PyConfig_SetBytesString(&rConfig, &rConfig.home, aPath->c_str());
}

// The new paths come before those the environment already names.
void extendPythonPath(const OUString& rUrls)
{
    const std::string aValue =
        extendedPythonPath(rUrls, osl_getThreadTextEncoding(), std::getenv("PYTHONPATH"));
    setenv("PYTHONPATH", aValue.c_str(), 1);
}

// Two first creations on two threads must not both start an interpreter, nor both initialise
// the runtime; taken before the interpreter lock, never while holding it.
std::mutex g_aStartMutex;

void startInterpreterWhenNeeded()
{
    if (Py_IsInitialized())
        return;
    OUString aHome, aPath;
    const OUString& rLibDir = getLibDir();
    if (!rLibDir.isEmpty())
    {
        rtl::Bootstrap aIni(rLibDir + u"/pycompload.ini");
        aIni.getFrom(u"PYORV_LOADER_PYTHONHOME", aHome, OUString());
        aIni.getFrom(u"PYORV_LOADER_PYTHONPATH", aPath, OUString());
    }
    if (!aPath.isEmpty())
        extendPythonPath(aPath);

    PyConfig aConfig;
    PyConfig_InitPythonConfig(&aConfig);
    // The office owns the process's signals (it stops on SIGINT and SIGTERM).
    aConfig.install_signal_handlers = 0;
    if (!aHome.isEmpty())
        applyPythonHome(aHome, aConfig);
    const PyStatus aStatus = Py_InitializeFromConfig(&aConfig);
    PyConfig_Clear(&aConfig);
    if (PyStatus_Exception(aStatus))
        throw orv::RuntimeException(
            u"pycompload: the Python interpreter did not start: " +
                OUString::createFromAscii(aStatus.err_msg ? aStatus.err_msg : "unknown error"),
            {});
    // The start-up thread state stays alive; only the interpreter lock is given up.
    PyEval_SaveThread();
}

void raiseLoaderErrorWhenNeeded(const pyorv::Runtime& rRuntime)
{
    if (!PyErr_Occurred())
        return;
    PyObject* pType = nullptr;
    PyObject* pValue = nullptr;
    PyObject* pTraceback = nullptr;
    PyErr_Fetch(&pType, &pValue, &pTraceback);
    const orv::Any aExc = rRuntime.extractOrvException(pyorv::PyRef(pType, SAL_NO_ACQUIRE),
                                                       pyorv::PyRef(pValue, SAL_NO_ACQUIRE),
                                                       pyorv::PyRef(pTraceback, SAL_NO_ACQUIRE));
    OUString aMessage(u"python-loader:");
    if (aExc.getValueTypeClass() == orv::TypeClass_EXCEPTION)
        aMessage += static_cast<const orv::Exception*>(aExc.getValue())->Message;
    throw orv::RuntimeException(aMessage, {});
}

pyorv::PyRef importLoaderModuleDict(const pyorv::Runtime& rRuntime)
{
    pyorv::PyRef aModule(PyImport_ImportModule("pycompload"), SAL_NO_ACQUIRE);
    raiseLoaderErrorWhenNeeded(rRuntime);
    if (!aModule.is())
        throw orv::RuntimeException(u"pycompload: Couldn't load pycompload module", {});
    return pyorv::PyRef(PyModule_GetDict(aModule.get()));
}

pyorv::PyRef getLoaderModuleElement(const pyorv::Runtime& rRuntime, const char* pName)
{
    const pyorv::PyRef aDict = importLoaderModuleDict(rRuntime);
    pyorv::PyRef aElement(PyDict_GetItemString(aDict.get(), pName));
    if (!aElement.is())
        throw orv::RuntimeException(u"pycompload: couldn't find core element pycompload." +
                                        OUString::createFromAscii(pName),
                                    {});
    return aElement;
}

orv::Reference<orv::XInterface>
CreateLoaderInstance(const orv::Reference<orv::XComponentContext>& xContext)
{
    {
        std::lock_guard aStartGuard(g_aStartMutex);
        startInterpreterWhenNeeded();
        pyorv::PyThreadAttach aGuard(PyInterpreterState_Head());
        // The first loader decides the runtime's context; later ones share it.
        if (!pyorv::Runtime::isInitialized())
            pyorv::Runtime::initialize(xContext);
    }

    orv::Reference<orv::XInterface> xRet;
    pyorv::PyThreadAttach aGuard(PyInterpreterState_Head());
    pyorv::Runtime aRuntime;
    const pyorv::PyRef aContext = aRuntime.any2PyObject(orv::Any(xContext));
    const pyorv::PyRef aLoaderClass = getLoaderModuleElement(aRuntime, "Loader");
    pyorv::PyRef aArgs(PyTuple_New(1), SAL_NO_ACQUIRE);
    PyTuple_SetItem(aArgs.get(), 0, aContext.getAcquired());
    pyorv::PyRef aLoader(PyObject_CallObject(aLoaderClass.get(), aArgs.get()), SAL_NO_ACQUIRE);
    raiseLoaderErrorWhenNeeded(aRuntime);
    aRuntime.pyObject2Any(aLoader, pyorv::REJECT_ANY_WRAPPER) >>= xRet;
    return xRet;
}

const cppo::ImplementationEntry g_entries[] = {
    {CreateLoaderInstance, getLoaderImplementationName, getLoaderServiceNames,
     cppo::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};
} // namespace
} // namespace pyorv_loader

OFFICE_COMPONENT_LIBRARY(pyorv_loader::g_entries)
