// Internals of the Python bridge shared by its source files.
#pragma once

#include <pyorv/pyorv.hxx>

#include <com/tav/quor/orv/RuntimeException.hxx>

#include <com/tav/quor/beans/XIntrospection.hxx>
#include <com/tav/quor/container/XHierarchicalNameAccess.hxx>
#include <com/tav/quor/lang/XOrvTunnel.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/reflection/XIdlClass.hxx>
#include <com/tav/quor/reflection/XIdlReflection.hxx>
#include <com/tav/quor/script/XInvocation.hxx>
#include <com/tav/quor/script/XInvocation2.hxx>
#include <com/tav/quor/script/XInvocationAdapterFactory2.hxx>
#include <com/tav/quor/script/XTypeConverter.hxx>
#include <cppo/implbase.hxx>
#include <orv/Sequence.hxx>
#include <orv/WeakReference.hxx>
#include <rtl/ustring.hxx>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace pyorv
{
namespace orv = com::tav::quor::orv;

struct OUStringHash
{
    std::size_t operator()(const rtl::OUString& r) const noexcept
    {
        return static_cast<std::size_t>(r.hashCode());
    }
};

using ClassMap = std::unordered_map<rtl::OUString, PyRef, OUStringHash>;
using ClassSet = std::unordered_set<PyRef, PyRef::Hash>;
using AdapterMap =
    std::unordered_map<PyRef, orv::WeakReference<com::tav::quor::script::XInvocation>, PyRef::Hash>;

// What a runtime object owns: the support services, the caches and the log settings.
struct RuntimeCargo
{
    orv::Reference<com::tav::quor::lang::XSingleServiceFactory> invocationFactory;
    orv::Reference<com::tav::quor::script::XTypeConverter> typeConverter;
    orv::Reference<orv::XComponentContext> componentContext;
    orv::Reference<com::tav::quor::reflection::XIdlReflection> coreReflection;
    orv::Reference<com::tav::quor::container::XHierarchicalNameAccess> typeManager;
    orv::Reference<com::tav::quor::script::XInvocationAdapterFactory2> adapterFactory;
    orv::Reference<com::tav::quor::beans::XIntrospection> introspection;
    PyRef orvModuleDict;
    bool active = false;
    ClassMap classesByName;
    ClassSet interfaceClasses;
    AdapterMap adaptersByObject;
    FILE* logStream = nullptr;
    sal_Int32 logLevel = 0;
    // Whether logStream is a file the runtime opened (and so closes), not stdout or stderr.
    bool ownsLogStream = false;

    PyRef getOrvModule();
};

struct stRuntimeImpl
{
    PyObject_HEAD RuntimeCargo* cargo;

    static PyRef create(const orv::Reference<orv::XComponentContext>& xContext);
    static void del(PyObject* pSelf);
};

// Makes the bridge's Python types ready; once per process, with the interpreter lock held.
bool readyBridgeTypes();
bool readyObjectTypes();

// -- bridge object and bound method
PyRef PyORV_new(const orv::Any& rValue,
                const orv::Reference<com::tav::quor::lang::XSingleServiceFactory>& xFactory);
PyRef PyORV_new_UNCHECKED(
    const orv::Any& rValue,
    const orv::Reference<com::tav::quor::lang::XSingleServiceFactory>& xFactory);
PyRef PyORV_callable_new(
    const orv::Reference<com::tav::quor::script::XInvocation2>& xInvocation,
    const rtl::OUString& rMethodName,
    const orv::Reference<com::tav::quor::lang::XSingleServiceFactory>& xFactory,
    const orv::Reference<com::tav::quor::script::XTypeConverter>& xConverter, ConversionMode eMode);
PyObject* PyORV_invoke(PyObject* pObject, const char* pName, PyObject* pArgs);
PyRef getPyOrvClass();
// The wrapped value and invocation of a bridge object (the object must be one).
const orv::Any& bridgeHeldValue(PyObject* pObject);
orv::Reference<com::tav::quor::script::XInvocation2> bridgeInvocation(PyObject* pObject);
rtl::OUString val2str(const void* pData, typelib_TypeDescriptionReference* pType, sal_Int32 nMode);

// -- type classes, exceptions and wrappers
PYORV_DLLPUBLIC PyRef getClass(const rtl::OUString& rName, const Runtime& rRuntime);
void raisePyExceptionWithAny(const orv::Any& rException);
bool isInstanceOfStructOrException(PyObject* pObject);
bool isInterfaceClass(const Runtime& rRuntime, PyObject* pObject);
PyRef getTypeClass(const Runtime& rRuntime);
PyRef getEnumClass(const Runtime& rRuntime);
PyRef getCharClass(const Runtime& rRuntime);
PyRef getByteSequenceClass(const Runtime& rRuntime);
PyRef getAnyClass(const Runtime& rRuntime);
PyRef getObjectFromOrvModule(const Runtime& rRuntime, const char* pName);
PyRef PyORV_Enum_new(const char* pEnumBase, const char* pEnumValue, const Runtime& rRuntime);
PyRef PyORV_Type_new(const char* pTypeName, typelib_TypeClass eTypeClass, const Runtime& rRuntime);
PyRef PyORV_char_new(sal_Unicode c, const Runtime& rRuntime);
PyRef PyORV_ByteSequence_new(const orv::Sequence<sal_Int8>& rBytes, const Runtime& rRuntime);
sal_Unicode PyChar2Unicode(PyObject* pObject);
orv::Any PyEnum2Enum(PyObject* pObject);
orv::Type PyType2Type(PyObject* pObject);
const char* typeClassToString(typelib_TypeClass eTypeClass);
PYORV_DLLPUBLIC PyObject* importToGlobal(PyObject* pName, PyObject* pTarget, PyObject* pTargetName);

// -- adapter
class PYORV_DLLPUBLIC Adapter : public cppo::WeakImplHelper<com::tav::quor::script::XInvocation,
                                                            com::tav::quor::lang::XOrvTunnel>
{
public:
    Adapter(const PyRef& rWrapped, const orv::Sequence<orv::Type>& rTypes);
    ~Adapter() override;

    static orv::Sequence<sal_Int8> getOrvTunnelImplementationId();
    const PyRef& getWrappedObject() const { return m_aWrapped; }
    orv::Sequence<orv::Type> getWrappedTypes() const { return m_aWrappedTypes; }

    orv::Reference<com::tav::quor::beans::XIntrospectionAccess>
        SAL_CALL getIntrospection() override;
    orv::Any SAL_CALL invoke(const rtl::OUString& rName, const orv::Sequence<orv::Any>& rArgs,
                             orv::Sequence<sal_Int16>& rOutPositions,
                             orv::Sequence<orv::Any>& rOutValues) override;
    void SAL_CALL setValue(const rtl::OUString& rName, const orv::Any& rValue) override;
    orv::Any SAL_CALL getValue(const rtl::OUString& rName) override;
    bool SAL_CALL hasMethod(const rtl::OUString& rName) override;
    bool SAL_CALL hasProperty(const rtl::OUString& rName) override;
    sal_Int64 SAL_CALL getSomething(const orv::Sequence<sal_Int8>& rId) override;

private:
    orv::Sequence<sal_Int16> getOutIndexes(const rtl::OUString& rName);
    // The wrapped object's method called with the arguments; its result as a value.
    orv::Any callWrapped(const Runtime& rRuntime, const rtl::OUString& rName,
                         const orv::Sequence<orv::Any>& rArgs);
    // A method with out parameters returns (return value, out values ...): rRet becomes the
    // first, rOutValues the others.
    void takeOutValues(const rtl::OUString& rName, orv::Any& rRet,
                       orv::Sequence<sal_Int16>& rOutPositions,
                       orv::Sequence<orv::Any>& rOutValues);

    PyRef m_aWrapped;
    PyInterpreterState* m_pInterpreter;
    orv::Sequence<orv::Type> m_aWrappedTypes;
    std::unordered_map<rtl::OUString, orv::Sequence<sal_Int16>, OUStringHash> m_aOutIndexCache;
};

// The adapter behind an interface, when it is one of this process's.
PYORV_DLLPUBLIC Adapter* adapterOf(const orv::Reference<orv::XInterface>& xObject);

// -- release thread, call log, text
PYORV_DLLPUBLIC extern bool g_destructorsOfStaticObjectsHaveBeenCalled;

// The interpreter's end closes it to threads of the component side, waiting (a bounded time)
// for those inside; called without the interpreter lock. A thread that comes later is refused
// with a RuntimeException.
void closeForeignThreads();
bool foreignThreadsClosed();
void decreaseRefCount(PyInterpreterState* pInterpreter, PyObject* pObject);
bool isLog(const RuntimeCargo* pCargo, sal_Int32 nLevel);
void log(const RuntimeCargo* pCargo, sal_Int32 nLevel, const char* pText);
void log(const RuntimeCargo* pCargo, sal_Int32 nLevel, const rtl::OUString& rText);
void logCall(const RuntimeCargo* pCargo, const char* pPrefix, const void* pAddress,
             const rtl::OUString& rMethod, const orv::Sequence<orv::Any>& rArgs);
void logReply(const RuntimeCargo* pCargo, const char* pPrefix, const void* pAddress,
              const rtl::OUString& rMethod, const orv::Any& rReturn,
              const orv::Sequence<orv::Any>& rOutValues);
void logException(const RuntimeCargo* pCargo, const char* pPrefix, const void* pAddress,
                  const rtl::OUString& rMethod, const void* pData,
                  typelib_TypeDescriptionReference* pType);
// The Python value of a void, boolean, number or string (any2PyObject's for those), in the
// form a C++ value and a binary one share; false for every other type class.
bool plainValueToPy(typelib_TypeClass eClass, const void* pData, PyRef& rOut);
PyRef ustring2PyString(const rtl::OUString& rText);
PyRef ustring2PyUnicode(const rtl::OUString& rText);
// Text of a str (bytes are read in the thread's text encoding); throws RuntimeException for
// anything else or text that UTF-16 cannot hold.
rtl::OUString pyString2ustring(PyObject* pObject);

// A message as ASCII-safe UTF-8 for Python error texts.
std::string toUtf8(const rtl::OUString& rText);

[[noreturn]] void throwRuntime(const rtl::OUString& rMessage);

} // namespace pyorv
