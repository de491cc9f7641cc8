// The extension module "pyorv": the bootstrap entry and its fourteen companions.

#include "pyorv_impl.hxx"

#include <com/tav/quor/container/NoSuchElementException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/orv/XCurrentContext.hxx>
#include <com/tav/quor/registry/InvalidRegistryException.hxx>
#include <com/tav/quor/script/CannotConvertException.hxx>
#include <cppo/bootstrap.hxx>
#include <cppo/exception.hxx>
#include <orv/TypeDescription.hxx>
#include <orv/environment.h>
#include <osl/file.hxx>
#include <osl/module.hxx>
#include <osl/mutex.hxx>
#include <rtl/bootstrap.hxx>
#include <rtl/uuid.h>

namespace pyorv
{
using rtl::OUString;
namespace container = com::tav::quor::container;
namespace lang = com::tav::quor::lang;
namespace registry = com::tav::quor::registry;
namespace script = com::tav::quor::script;

namespace
{
// Call it only from inside a catch block: it fetches the exception being handled. Handlers that
// catch the base class orv::Exception can use it because the fetched value keeps the thrown type.
// The null result lets a caller return it directly as the sign of a Python error.
PyObject* raiseCaughtComponentException()
{
    raisePyExceptionWithAny(cppo::getCaughtException());
    return nullptr;
}

// Returns null so that a caller can set the error and leave in one statement.
PyObject* setError(PyObject* pType, const OUString& rText)
{
    PyErr_SetString(pType, toUtf8(rText).c_str());
    return nullptr;
}

// Gives a new reference, or null with no error pending when the object's own __str__ fails.
PyObject* textOf(PyObject* p)
{
    PyObject* pStr = PyObject_Str(p);
    if (!pStr)
        PyErr_Clear();
    return pStr;
}

// Text for error messages, empty when the object has none to give. It clears the pending Python
// error, so call it before setting one. The characters belong to the str object, so they are
// copied into the result before aStr lets go of it.
std::string strOf(PyObject* p)
{
    PyRef aStr(textOf(p), SAL_NO_ACQUIRE);
    const char* pText = aStr.is() ? PyUnicode_AsUTF8(aStr.get()) : nullptr;
    PyErr_Clear();
    return pText ? pText : "";
}

// Works out the directory URL once and remembers a failure too: an empty result stays empty for
// the rest of the process. On success it also sets the bootstrap variable PYORVLIBDIR, so it has
// to run before a bootstrap that may refer to that variable.
OUString findLibraryDirectory()
{
    static OUString* s_pDirectory = nullptr;
    static bool s_bDone = false;
    if (!s_bDone)
    {
        osl::MutexGuard aGuard(osl::Mutex::getGlobalMutex());
        if (!s_bDone)
        {
            static OUString s_aDirectory;
            OUString aUrl;
            if (osl::Module::getUrlFromAddress(
                    reinterpret_cast<oslGenericFunction>(&findLibraryDirectory), aUrl))
            {
                s_aDirectory = aUrl.copy(0, aUrl.lastIndexOf('/'));
                rtl::Bootstrap::set(u"PYORVLIBDIR", s_aDirectory);
            }
            s_pDirectory = &s_aDirectory;
            s_bDone = true;
        }
    }
    return *s_pDirectory;
}

// Returns the context of the running runtime, or bootstraps one and initialises the runtime with
// it. Code that embeds Python and has initialised the runtime already thus shares its context with
// scripts, and repeated calls do not bootstrap again.
PyObject* getComponentContext(PyObject*, PyObject*)
{
    // The handlers below go from the derived exceptions to orv::Exception, which would catch the
    // others if it stood first. They report a SystemError with the message as text instead of
    // passing the component exception on to Python.
    try
    {
        // Fetched even when the runtime is initialised, which keeps PYORVLIBDIR set in that case
        // as well.
        OUString aDirectory = findLibraryDirectory();
        orv::Reference<orv::XComponentContext> xContext;
        if (Runtime::isInitialized())
            xContext = Runtime().getImpl()->cargo->componentContext;
        else
        {
            if (aDirectory.isEmpty())
            {
                PyErr_SetString(PyExc_RuntimeError,
                                "osl_getUrlFromAddress fails, that's why I cannot find ini file "
                                "for bootstrapping python orv bridge\n");
                return nullptr;
            }
            OUString aIni = aDirectory + u"/pyorv.ini";
            osl::DirectoryItem aItem;
            // Without an ini beside the library the bootstrap falls back to its own default
            // settings.
            bool bIni = osl::DirectoryItem::get(aIni, aItem) == osl::FileBase::E_None;
            // Bootstrapping may take long and may involve other threads, so the interpreter lock
            // is given up for it. The object ends with this block, which takes the lock back
            // before the Python calls below. Nothing between here and the brace may touch Python
            // objects.
            PyThreadDetach aDetach;
            xContext = bIni ? cppo::defaultBootstrap_InitialComponentContext(aIni)
                            : cppo::defaultBootstrap_InitialComponentContext();
        }
        // Asked a second time because another Python thread may have initialised the runtime while
        // this one had given up the lock.
        if (!Runtime::isInitialized())
            Runtime::initialize(xContext);
        return Runtime().any2PyObject(orv::makeAny(xContext)).getAcquired();
    }
    catch (const registry::InvalidRegistryException& e)
    {
        return setError(PyExc_SystemError,
                        u"Error during bootstrapping orv (InvalidRegistryException):" + e.Message);
    }
    catch (const lang::IllegalArgumentException& e)
    {
        return setError(PyExc_SystemError,
                        u"Error during bootstrapping orv (IllegalArgumentException):" + e.Message);
    }
    catch (const script::CannotConvertException& e)
    {
        return setError(PyExc_SystemError,
                        u"Error during bootstrapping orv (CannotConvertException):" + e.Message);
    }
    catch (const orv::RuntimeException& e)
    {
        return setError(PyExc_SystemError,
                        u"Error during bootstrapping orv (RuntimeException):" + e.Message);
    }
    catch (const orv::Exception& e)
    {
        return setError(PyExc_SystemError,
                        u"Error during bootstrapping orv (orv::Exception):" + e.Message);
    }
}

// Returns the number of initializer elements consumed.
sal_Int32 fillStructMembers(typelib_CompoundTypeDescription* pCompound, PyObject* pInitializers,
                            PyObject* pBridge, const Runtime& rRuntime)
{
    // Counts the elements that the base types take. With a base of two members and three of its
    // own, the base reads elements 0 and 1, this level reads 2 to 4, and the result is 5.
    sal_Int32 nStart = 0;
    // Base members come first in the initializer tuple, so the recursion fills the topmost base
    // before this level reads an element.
    if (pCompound->pBaseTypeDescription)
        nStart =
            fillStructMembers(pCompound->pBaseTypeDescription, pInitializers, pBridge, rRuntime);
    const auto nLength = static_cast<sal_Int32>(PyTuple_Size(pInitializers));
    orv::Reference<script::XInvocation2> xInvocation = bridgeInvocation(pBridge);
    for (sal_Int32 i = 0; i < pCompound->nMembers; ++i)
    {
        // Checked per member, so earlier members may already be set when this throws; the caller
        // then discards the object. With two base members, three own ones and a tuple of four, it
        // throws at i = 2 and reports "at least 5, got 4".
        if (nStart + i >= nLength)
            throwRuntime(u"pyorv._createOrvStructHelper: too few elements in the initializer "
                         u"tuple,expected at least " +
                         OUString::number(pCompound->nMembers + nStart) + u", got " +
                         OUString::number(nLength));
        // The tuple keeps the element alive, so the borrowed reference needs no release.
        orv::Any aValue =
            rRuntime.pyObject2Any(PyTuple_GetItem(pInitializers, nStart + i), ACCEPT_ANY_WRAPPER);
        // Set by name through the invocation of the wrapped struct, the object that goes back to
        // Python, so no copy has to be written back afterwards.
        xInvocation->setValue(OUString(pCompound->ppMemberNames[i]), aValue);
    }
    return nStart + pCompound->nMembers;
}

// Takes a type name and a tuple of member values, and returns a new struct or exception object. An
// empty tuple leaves the members as createObject made them; otherwise the tuple must match the
// full member count, inherited members included.
PyObject* createOrvStructHelper(PyObject*, PyObject* pArgs, PyObject*)
{
    try
    {
        Runtime aRuntime;
        if (!PyTuple_Check(pArgs) || PyTuple_Size(pArgs) != 2)
            return setError(PyExc_AttributeError, u"1 Arguments: Structure Name");
        PyObject* pName = PyTuple_GetItem(pArgs, 0);
        PyObject* pInitializers = PyTuple_GetItem(pArgs, 1);
        if (!PyUnicode_Check(pName))
            return setError(PyExc_AttributeError,
                            u"createOrvStruct: first argument wasn't a string");
        if (!PyTuple_Check(pInitializers))
            return setError(PyExc_RuntimeError, u"pyorv._createOrvStructHelper: 2nd argument "
                                                u"(initializer sequence) is no tuple");
        OUString aName = pyString2ustring(pName);
        RuntimeCargo* pCargo = aRuntime.getImpl()->cargo;
        // Two look-ups of one name: the reflection class creates the value, and the type
        // description gives the member names and the base chain that fillStructMembers walks.
        orv::Reference<com::tav::quor::reflection::XIdlClass> xClass =
            pCargo->coreReflection->forName(aName);
        orv::TypeDescription aTD(aName);
        // The type class must be checked before the cast to a compound description below, since
        // other kinds of type do not have that layout.
        if (!xClass.is() || !aTD.is() ||
            (aTD->eTypeClass != typelib_TypeClass_STRUCT &&
             aTD->eTypeClass != typelib_TypeClass_EXCEPTION))
            return setError(PyExc_RuntimeError, u"ORV struct " + aName + u" is unkown");
        orv::Any aValue;
        xClass->createObject(aValue);
        PyRef aBridge = PyORV_new_UNCHECKED(aValue, pCargo->invocationFactory);
        if (!aBridge.is())
            return nullptr;
        const auto nLength = static_cast<sal_Int32>(PyTuple_Size(pInitializers));
        if (nLength > 0)
        {
            // Too few elements throw inside the call, so a difference here means too many. Three
            // members and a tuple of five give "expected 3, got 5".
            sal_Int32 nConsumed = fillStructMembers(aTD.as<typelib_CompoundTypeDescription>(),
                                                    pInitializers, aBridge.get(), aRuntime);
            if (nConsumed != nLength)
                throwRuntime(u"pyorv._createOrvStructHelper: wrong number of elements in the "
                             u"initializer list, expected " +
                             OUString::number(nConsumed) + u", got " + OUString::number(nLength));
        }
        // The interpreter takes over the reference it is given, while aBridge releases its own on
        // leaving.
        return aBridge.getAcquired();
    }
    catch (const orv::Exception&)
    {
        return raiseCaughtComponentException();
    }
}

PyObject* getTypeByName(PyObject*, PyObject* pArgs)
{
    const char* pName = nullptr;
    // The characters belong to the argument string, which the caller's tuple keeps alive for the
    // whole call. On a wrong argument the parser has set the error already.
    if (!PyArg_ParseTuple(pArgs, "s", &pName))
        return nullptr;
    try
    {
        Runtime aRuntime;
        orv::TypeDescription aTD(OUString::fromUtf8(pName));
        if (!aTD.is())
            return setError(PyExc_RuntimeError,
                            u"Type " + OUString::fromUtf8(pName) + u" is unknown");
        return PyORV_Type_new(pName, aTD->eTypeClass, aRuntime).getAcquired();
    }
    catch (const orv::Exception&)
    {
        return raiseCaughtComponentException();
    }
}

// Looks the name up in the type manager and converts the value found. Names that do not exist and
// names of something other than a constant both reach Python as a RuntimeException.
PyObject* getConstantByName(PyObject*, PyObject* pArgs)
{
    const char* pName = nullptr;
    if (!PyArg_ParseTuple(pArgs, "s", &pName))
        return nullptr;
    OUString aName = OUString::fromUtf8(pName);
    try
    {
        Runtime aRuntime;
        orv::Any aValue;
        try
        {
            aValue = aRuntime.getImpl()->cargo->typeManager->getByHierarchicalName(aName);
        }
        catch (const container::NoSuchElementException& e)
        {
            // Thrown from the inner handler, so it leaves for the outer one, which turns it into
            // the Python exception. The caller sees a RuntimeException with the type manager's
            // message.
            throwRuntime(e.Message);
        }
        // The type manager also knows types and other named entities and returns those as
        // description objects. A constant comes as a plain value, so an interface means that the
        // name is something else.
        if (aValue.getValueTypeClass() == orv::TypeClass_INTERFACE)
            throwRuntime(u"pyorv.getConstantByName: " + aName + u"is not a constant");
        return aRuntime.any2PyObject(aValue).getAcquired();
    }
    catch (const orv::Exception&)
    {
        return raiseCaughtComponentException();
    }
}

// The one string argument of a function, borrowed; null with the error set otherwise.
extern "C" PYORV_DLLPUBLIC PyObject* extractOneStringArg(PyObject* pArgs, const char* pFuncName)
{
    // A wrong number of arguments gives a RuntimeError and a wrong type a TypeError. The function
    // name is put in front of both messages, so pass it as Python code would write it.
    if (!PyTuple_Check(pArgs) || PyTuple_Size(pArgs) != 1)
    {
        PyErr_SetString(PyExc_RuntimeError,
                        (std::string(pFuncName) + ": expecting one string argument").c_str());
        return nullptr;
    }
    PyObject* pItem = PyTuple_GetItem(pArgs, 0);
    // Bytes are accepted beside str, and callers convert both with pyString2ustring.
    if (!PyUnicode_Check(pItem) && !PyBytes_Check(pItem))
    {
        PyErr_SetString(PyExc_TypeError,
                        (std::string(pFuncName) + ": expecting one string argument").c_str());
        return nullptr;
    }
    // The argument tuple owns the item: use it during the call and do not release it.
    return pItem;
}

PyObject* getClassFunction(PyObject*, PyObject* pArgs)
{
    PyObject* pName = extractOneStringArg(pArgs, "pyorv.getClass");
    if (!pName)
        return nullptr;
    try
    {
        Runtime aRuntime;
        return getClass(pyString2ustring(pName), aRuntime).getAcquired();
    }
    catch (const orv::Exception&)
    {
        return raiseCaughtComponentException();
    }
}

// Runs a conversion just for the exception it may throw. The converted value is dropped and Python
// gets None, so a check passes by not raising.
template <class F> PyObject* checkOne(PyObject* pArgs, F&& fConvert)
{
    if (!PyTuple_Check(pArgs) || PyTuple_Size(pArgs) != 1)
        return setError(PyExc_RuntimeError, u"pyorv.checkType : expecting one orv.Type argument");
    try
    {
        Runtime aRuntime;
        fConvert(PyTuple_GetItem(pArgs, 0));
    }
    catch (const orv::Exception&)
    {
        return raiseCaughtComponentException();
    }
    Py_RETURN_NONE;
}

PyObject* checkType(PyObject*, PyObject* pArgs)
{
    return checkOne(pArgs, [](PyObject* p) { PyType2Type(p); });
}

PyObject* checkEnum(PyObject*, PyObject* pArgs)
{
    return checkOne(pArgs, [](PyObject* p) { PyEnum2Enum(p); });
}

PyObject* generateUuid(PyObject*, PyObject*)
{
    try
    {
        Runtime aRuntime;
        // A UUID is 16 bytes long, and rtl_createUuid writes that many without knowing the size of
        // the sequence.
        orv::Sequence<sal_Int8> aUuid(16);
        // Null means that there is no earlier UUID to follow on from, and false keeps the
        // machine's network address out of the result.
        rtl_createUuid(reinterpret_cast<sal_uInt8*>(aUuid.getArray()), nullptr, false);
        return aRuntime.any2PyObject(orv::makeAny(aUuid)).getAcquired();
    }
    catch (const orv::Exception&)
    {
        return raiseCaughtComponentException();
    }
}

PyObject* systemPathToFileUrl(PyObject*, PyObject* pArgs)
{
    PyObject* pPath = extractOneStringArg(pArgs, "pyorv.systemPathToFileUrl");
    if (!pPath)
        return nullptr;
    try
    {
        OUString aPath = pyString2ustring(pPath), aUrl;
        auto e = osl::FileBase::getFileURLFromSystemPath(aPath, aUrl);
        // The osl result goes into the message as a number, and the exception reaches Python
        // through the handler below.
        if (e != osl::FileBase::E_None)
            throwRuntime(u"Couldn't convert " + aPath + u" to a file url for reason (" +
                         OUString::number(static_cast<sal_Int32>(e)) + u")");
        return ustring2PyUnicode(aUrl).getAcquired();
    }
    catch (const orv::Exception&)
    {
        return raiseCaughtComponentException();
    }
}

PyObject* fileUrlToSystemPath(PyObject*, PyObject* pArgs)
{
    PyObject* pUrl = extractOneStringArg(pArgs, "pyorv.fileUrlToSystemPath");
    if (!pUrl)
        return nullptr;
    // The mirror image of systemPathToFileUrl, with the same way of reporting a failed conversion.
    try
    {
        OUString aUrl = pyString2ustring(pUrl), aPath;
        auto e = osl::FileBase::getSystemPathFromFileURL(aUrl, aPath);
        if (e != osl::FileBase::E_None)
            throwRuntime(u"Couldn't convert file url " + aUrl + u" to a system path for reason (" +
                         OUString::number(static_cast<sal_Int32>(e)) + u")");
        return ustring2PyUnicode(aPath).getAcquired();
    }
    catch (const orv::Exception&)
    {
        return raiseCaughtComponentException();
    }
}

PyObject* absolutize(PyObject*, PyObject* pArgs)
{
    if (!PyTuple_Check(pArgs) || PyTuple_Size(pArgs) != 2)
        return nullptr;
    try
    {
        OUString aBase = pyString2ustring(PyTuple_GetItem(pArgs, 0));
        OUString aRelative = pyString2ustring(PyTuple_GetItem(pArgs, 1));
        OUString aAbsolute;
        auto e = osl::FileBase::getAbsoluteFileURL(aBase, aRelative, aAbsolute);
        // A failed conversion is an OSError here, whereas the two conversions above raise a
        // component exception. Scripts that catch one of them will not catch the other.
        if (e != osl::FileBase::E_None)
            return setError(PyExc_OSError, u"Couldn't absolutize " + aRelative + u" using root " +
                                               aBase + u" for reason (" +
                                               OUString::number(static_cast<sal_Int32>(e)) + u")");
        return ustring2PyUnicode(aAbsolute).getAcquired();
    }
    catch (const orv::Exception&)
    {
        return raiseCaughtComponentException();
    }
}

PyObject* isInterface(PyObject*, PyObject* pArgs)
{
    // A wrong number of arguments counts as "no interface" and raises nothing. The answer is the
    // int 0 or 1, not a bool.
    if (!PyTuple_Check(pArgs) || PyTuple_Size(pArgs) != 1)
        return PyLong_FromLong(0);
    try
    {
        Runtime aRuntime;
        return PyLong_FromLong(isInterfaceClass(aRuntime, PyTuple_GetItem(pArgs, 0)) ? 1 : 0);
    }
    catch (const orv::Exception&)
    {
        return raiseCaughtComponentException();
    }
}

// Calls a method by name with its arguments in a tuple. The shapes of the arguments are checked
// here, and the result or error of PyORV_invoke is handed on as it is.
PyObject* invoke(PyObject*, PyObject* pArgs)
{
    if (!PyTuple_Check(pArgs) || PyTuple_Size(pArgs) != 3)
        return setError(PyExc_RuntimeError,
                        u"orv.invoke expects object, name, (arg1, arg2, ... )\n");
    PyObject* pName = PyTuple_GetItem(pArgs, 1);
    if (!PyUnicode_Check(pName))
        return setError(PyExc_RuntimeError, u"orv.invoke expected a string as 2nd argument, got " +
                                                OUString::fromUtf8(strOf(pName).c_str()));
    PyObject* pCallArgs = PyTuple_GetItem(pArgs, 2);
    if (!PyTuple_Check(pCallArgs))
        return setError(PyExc_RuntimeError, u"orv.invoke expects a tuple as 3rd argument, got " +
                                                OUString::fromUtf8(strOf(pCallArgs).c_str()));
    // The buffer belongs to the name object, which pArgs holds until the call returns. Null means
    // that the string cannot be written as UTF-8, for example because of a lone surrogate, and the
    // error is set.
    const char* pMethod = PyUnicode_AsUTF8(pName);
    if (!pMethod)
        return nullptr;
    return PyORV_invoke(PyTuple_GetItem(pArgs, 0), pMethod, pCallArgs);
}

PyObject* setCurrentContext(PyObject*, PyObject* pArgs)
{
    if (!PyTuple_Check(pArgs) || PyTuple_Size(pArgs) != 1)
        return setError(PyExc_RuntimeError,
                        u"orv.setCurrentContext expects exactly one argument (the current "
                        u"Context)\n");
    PyObject* pItem = PyTuple_GetItem(pArgs, 0);
    try
    {
        Runtime aRuntime;
        // An object that cannot be converted throws here and leaves through the handler, before
        // the current context is touched.
        orv::Any aValue = aRuntime.pyObject2Any(pItem, REJECT_ANY_WRAPPER);
        orv::Reference<orv::XCurrentContext> xContext;
        // A result without a value passes this check and the next one with xContext empty, so it
        // sets a null context. A value of some other type is refused here.
        if (aValue.hasValue() && !(aValue >>= xContext))
            return setError(PyExc_RuntimeError,
                            u"orv.setCurrentContext expects an XComponentContext implementation, "
                            u"got " +
                                OUString::fromUtf8(strOf(pItem).c_str()));
        // Refuses a value that has the right type but holds a null reference.
        if (aValue.hasValue() && !xContext.is())
            return setError(PyExc_RuntimeError,
                            u"orv.setCurrentContext expects an XComponentContext implementation, "
                            u"got " +
                                OUString::fromUtf8(strOf(pItem).c_str()));
        // The setter and the getter must name the same environment, so that getCurrentContext
        // returns what was set here.
        OUString aEnv(u"msci");
        bool bOk = orv_setCurrentContext(xContext.get(), aEnv.pData, nullptr);
        return PyBool_FromLong(bOk);
    }
    catch (const orv::Exception&)
    {
        return raiseCaughtComponentException();
    }
}

PyObject* getCurrentContext(PyObject*, PyObject*)
{
    try
    {
        Runtime aRuntime;
        void* pContext = nullptr;
        OUString aEnv(u"msci");
        orv_getCurrentContext(&pContext, aEnv.pData, nullptr);
        // The pointer comes back already acquired, so the reference takes it over without
        // acquiring again; a second acquire would keep the context alive for good. It is null when
        // no context is set.
        orv::Reference<orv::XCurrentContext> xContext(static_cast<orv::XCurrentContext*>(pContext),
                                                      SAL_NO_ACQUIRE);
        return aRuntime.any2PyObject(orv::makeAny(xContext)).getAcquired();
    }
    catch (const orv::Exception&)
    {
        return raiseCaughtComponentException();
    }
}

// The interpreter keeps pointers into this table, so it must have static storage, and the null
// entry marks its end. METH_KEYWORDS makes the interpreter pass three arguments, so that flag and
// the signature of createOrvStructHelper have to change together; the cast hides a mismatch from
// the compiler.
PyMethodDef g_aMethods[] = {
    {"getComponentContext", getComponentContext, METH_VARARGS, nullptr},
    {"_createOrvStructHelper",
     reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(createOrvStructHelper)),
     METH_VARARGS | METH_KEYWORDS, nullptr},
    {"getTypeByName", getTypeByName, METH_VARARGS, nullptr},
    {"getConstantByName", getConstantByName, METH_VARARGS, nullptr},
    {"getClass", getClassFunction, METH_VARARGS, nullptr},
    {"checkEnum", checkEnum, METH_VARARGS, nullptr},
    {"checkType", checkType, METH_VARARGS, nullptr},
    {"generateUuid", generateUuid, METH_VARARGS, nullptr},
    {"systemPathToFileUrl", systemPathToFileUrl, METH_VARARGS, nullptr},
    {"fileUrlToSystemPath", fileUrlToSystemPath, METH_VARARGS, nullptr},
    {"absolutize", absolutize, METH_VARARGS, nullptr},
    {"isInterface", isInterface, METH_VARARGS, nullptr},
    {"invoke", invoke, METH_VARARGS, nullptr},
    {"setCurrentContext", setCurrentContext, METH_VARARGS, nullptr},
    {"getCurrentContext", getCurrentContext, METH_VARARGS, nullptr},
    {nullptr, nullptr, 0, nullptr}};

// Run by the interpreter's atexit handlers, before its end begins.
PyObject* endForeignThreads(PyObject*, PyObject*)
{
    // The interpreter lock is given up while the threads are closed, since one of them may need it
    // to finish and would otherwise wait for this thread. The same thread state is restored before
    // Python objects are used again.
    PyThreadState* pState = PyEval_SaveThread();
    closeForeignThreads();
    PyEval_RestoreThread(pState);
    Py_RETURN_NONE;
}

// Kept out of g_aMethods, so scripts do not find it in the module. The function object made from
// it points here, which is why it is static.
PyMethodDef g_aEndForeignThreads = {"_endForeignThreads", endForeignThreads, METH_NOARGS, nullptr};

// Hands endForeignThreads to Python's atexit module, whose handlers run while the interpreter
// still works. False means that a Python error is set, and the module's import then fails with it.
bool registerEndOfForeignThreads()
{
    PyRef aAtexit(PyImport_ImportModule("atexit"), SAL_NO_ACQUIRE);
    PyRef aFunction(PyCFunction_New(&g_aEndForeignThreads, nullptr), SAL_NO_ACQUIRE);
    if (!aAtexit.is() || !aFunction.is())
        return false;
    // The atexit module holds its own reference to the function, so the local one may be released
    // on return.
    PyRef aDone(PyObject_CallMethod(aAtexit.get(), "register", "O", aFunction.get()),
                SAL_NO_ACQUIRE);
    return aDone.is();
}

// The size of -1 says that the module keeps its state in globals, so it does not support a
// separate copy per sub-interpreter.
PyModuleDef g_aModule = {
    PyModuleDef_HEAD_INIT, "pyorv", nullptr, -1, g_aMethods, nullptr, nullptr, nullptr, nullptr};
} // namespace
} // namespace pyorv

// Called by the interpreter on "import pyorv". Null with the error set makes the import fail.
extern "C" PYORV_DLLPUBLIC PyObject* PyInit_pyorv()
{
    // The bridge types are made ready first, and the exit handler is registered only when that
    // worked.
    if (!pyorv::readyBridgeTypes() || !pyorv::registerEndOfForeignThreads())
        return nullptr;
    // Releases arriving after the interpreter ended must not touch it.
    Py_AtExit([] { pyorv::g_destructorsOfStaticObjectsHaveBeenCalled = true; });
    // The definition is static because the module object goes on pointing to it.
    return PyModule_Create(&pyorv::g_aModule);
}
