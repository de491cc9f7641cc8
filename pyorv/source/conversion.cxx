// Component values to Python objects and back, and Python errors to component exceptions.

#include "pyorv_impl.hxx"

#include <com/tav/quor/beans/XMaterialHolder.hxx>
#include <com/tav/quor/reflection/InvocationTargetException.hxx>
#include <cppo/exception.hxx>
#include <orv/TypeDescription.hxx>
#include <orv/sequence.h>

#include <limits>

namespace pyorv
{
using rtl::OUString;
namespace beans = com::tav::quor::beans;
namespace reflection = com::tav::quor::reflection;

namespace
{
RuntimeCargo* activeCargo(const Runtime& rRuntime)
{
    RuntimeCargo* pCargo = rRuntime.getImpl()->cargo;
    if (!pCargo || !pCargo->active)
        throwRuntime(u"pyorv runtime must be initialized before calling any2PyObject");
    return pCargo;
}

std::string asciiOf(const OUString& r)
{
    return toUtf8(r);
}

// Whether the object is an instance of the class (an absent class matches nothing).
bool isInstance(PyObject* pObject, const PyRef& rClass)
{
    if (!rClass.is())
        return false;
    int n = PyObject_IsInstance(pObject, rClass.get());
    if (n < 0)
    {
        PyErr_Clear();
        return false;
    }
    return n == 1;
}

orv::Any materialOf(const orv::Reference<com::tav::quor::script::XInvocation2>& xInvocation,
                    const char16_t* pError)
{
    orv::Reference<beans::XMaterialHolder> xHolder(xInvocation, orv::QUERY);
    if (!xHolder.is())
        throwRuntime(pError);
    return xHolder->getMaterial();
}

// The component value of an integer: the narrowest signed kind that holds it; beyond the
// signed 64-bit range the unsigned one; beyond that an error, never a wrapped value.
orv::Any integerToAny(PyObject* pObject)
{
    int nOverflow = 0;
    long long n = PyLong_AsLongLongAndOverflow(pObject, &nOverflow);
    if (nOverflow > 0)
    {
        unsigned long long u = PyLong_AsUnsignedLongLong(pObject);
        if (!PyErr_Occurred())
            return orv::makeAny(static_cast<sal_uInt64>(u));
        PyErr_Clear();
    }
    if (nOverflow != 0 || (n == -1 && PyErr_Occurred()))
    {
        PyErr_Clear();
        PyRef aText(PyObject_Str(pObject), SAL_NO_ACQUIRE);
        const char* p = aText.is() ? PyUnicode_AsUTF8(aText.get()) : "?";
        throwRuntime(u"pyorv: the integer " + OUString::fromUtf8(p ? p : "?") +
                     u" does not fit any integer type");
    }
    if (n >= -128 && n <= 127)
        return orv::makeAny(static_cast<sal_Int8>(n));
    if (n >= -32768 && n <= 32767)
        return orv::makeAny(static_cast<sal_Int16>(n));
    if (n >= std::numeric_limits<sal_Int32>::min() && n <= std::numeric_limits<sal_Int32>::max())
        return orv::makeAny(static_cast<sal_Int32>(n));
    return orv::makeAny(static_cast<sal_Int64>(n));
}

orv::Any bytesToAny(const char* pData, Py_ssize_t nLen)
{
    orv::Sequence<sal_Int8> aBytes(reinterpret_cast<const sal_Int8*>(pData),
                                   static_cast<sal_Int32>(nLen));
    return orv::makeAny(aBytes);
}

PyRef enumToPy(const orv::Any& rValue, const Runtime& rRuntime)
{
    sal_Int32 nValue = *static_cast<const sal_Int32*>(rValue.getValue());
    orv::TypeDescription aTD(rValue.getValueTypeRef());
    if (aTD.is())
    {
        auto* pEnum = aTD.as<typelib_EnumTypeDescription>();
        for (sal_Int32 i = 0; i < pEnum->nEnumValues; ++i)
            if (pEnum->pEnumValues[i] == nValue)
                return PyORV_Enum_new(asciiOf(rValue.getValueTypeName()).c_str(),
                                      asciiOf(OUString(pEnum->ppEnumNames[i])).c_str(), rRuntime);
    }
    throwRuntime(u"Any carries enum " + rValue.getValueTypeName() + u" with invalid value " +
                 OUString::number(nValue));
}

PyRef compoundToPy(const orv::Any& rValue, const Runtime& rRuntime, RuntimeCargo* pCargo)
{
    PyRef aClass = getClass(rValue.getValueTypeName(), rRuntime);
    PyRef aBridge = PyORV_new_UNCHECKED(rValue, pCargo->invocationFactory);
    PyRef aArgs(PyTuple_Pack(1, aBridge.get()), SAL_NO_ACQUIRE);
    PyRef aInstance(PyObject_CallObject(aClass.get(), aArgs.get()), SAL_NO_ACQUIRE);
    if (!aInstance.is())
    {
        PyErr_Clear();
        throwRuntime(u"Couldn't instantiate python representation of structered ORV type " +
                     rValue.getValueTypeName());
    }
    if (rValue.getValueTypeClass() == orv::TypeClass_EXCEPTION)
    {
        PyRef aMessage =
            ustring2PyString(static_cast<const orv::Exception*>(rValue.getValue())->Message);
        PyRef aTuple(PyTuple_Pack(1, aMessage.get()), SAL_NO_ACQUIRE);
        if (PyObject_SetAttrString(aInstance.get(), "args", aTuple.get()) != 0)
            PyErr_Clear();
    }
    return aInstance;
}

PyRef sequenceToPy(const orv::Any& rValue, const Runtime& rRuntime)
{
    const orv_Sequence* pSeq = *static_cast<orv_Sequence* const*>(rValue.getValue());
    orv::TypeDescription aSeqTD(rValue.getValueTypeRef());
    typelib_TypeDescriptionReference* pElemType =
        aSeqTD.as<typelib_IndirectTypeDescription>()->pType;
    if (pElemType->eTypeClass == typelib_TypeClass_BYTE)
    {
        orv::Sequence<sal_Int8> aBytes(reinterpret_cast<const sal_Int8*>(pSeq->elements),
                                       pSeq->nElements);
        return PyORV_ByteSequence_new(aBytes, rRuntime);
    }
    orv::TypeDescription aElemTD(pElemType);
    const sal_Int32 nLen = pSeq->nElements;
    PyRef aTuple(PyTuple_New(nLen), SAL_NO_ACQUIRE);
    for (sal_Int32 i = 0; i < nLen; ++i)
    {
        try
        {
            orv::Any aElem(pSeq->elements + static_cast<std::size_t>(i) * aElemTD->nSize,
                           pElemType);
            PyRef aItem = rRuntime.any2PyObject(aElem);
            PyTuple_SET_ITEM(aTuple.get(), i, aItem.getAcquired());
        }
        catch (const orv::Exception&)
        {
            // Keep the tuple complete before the error goes on.
            for (sal_Int32 j = i; j < nLen; ++j)
            {
                Py_INCREF(Py_None);
                PyTuple_SET_ITEM(aTuple.get(), j, Py_None);
            }
            throw;
        }
    }
    return aTuple;
}

// The types a plain Python object says it implements, with the tunnel type last; empty when
// it says none.
orv::Sequence<orv::Type> queryPythonTypes(const Runtime& rRuntime, PyObject* pObject)
{
    PyRef aMethod(PyObject_GetAttrString(pObject, "getTypes"), SAL_NO_ACQUIRE);
    raiseInvocationTargetExceptionWhenNeeded(rRuntime);
    if (!aMethod.is() || !PyCallable_Check(aMethod.get()))
        return {};
    PyRef aTypes(PyObject_CallObject(aMethod.get(), nullptr), SAL_NO_ACQUIRE);
    raiseInvocationTargetExceptionWhenNeeded(rRuntime);
    if (!aTypes.is() || !PyTuple_Check(aTypes.get()))
        return {};
    Py_ssize_t n = PyTuple_Size(aTypes.get());
    orv::Sequence<orv::Type> aRet(static_cast<sal_Int32>(n + 1));
    for (Py_ssize_t i = 0; i < n; ++i)
    {
        orv::Any a = rRuntime.pyObject2Any(PyTuple_GetItem(aTypes.get(), i), REJECT_ANY_WRAPPER);
        a >>= aRet[static_cast<sal_Int32>(i)];
    }
    aRet[static_cast<sal_Int32>(n)] = orv::typeOf<com::tav::quor::lang::XOrvTunnel>();
    return aRet;
}

orv::Any adaptPlainObject(const Runtime& rRuntime, RuntimeCargo* pCargo, PyObject* pObject)
{
    orv::Reference<orv::XInterface> xResult;
    PyRef aKey(pObject);
    auto it = pCargo->adaptersByObject.find(aKey);
    if (it != pCargo->adaptersByObject.end())
    {
        orv::Reference<com::tav::quor::script::XInvocation> xAdapter = it->second.get();
        if (Adapter* pAdapter = xAdapter.is() ? adapterOf(xAdapter) : nullptr)
            xResult = pCargo->adapterFactory->makeAdapter(xAdapter, pAdapter->getWrappedTypes());
    }
    if (!xResult.is())
    {
        orv::Sequence<orv::Type> aTypes = queryPythonTypes(rRuntime, pObject);
        if (aTypes.getLength() > 0)
        {
            orv::Reference<com::tav::quor::script::XInvocation> xAdapter(new Adapter(aKey, aTypes));
            xResult = pCargo->adapterFactory->makeAdapter(xAdapter, aTypes);
            pCargo->adaptersByObject[aKey] = xAdapter;
        }
    }
    if (!xResult.is())
    {
        PyRef aText(PyObject_Str(pObject), SAL_NO_ACQUIRE);
        const char* p = aText.is() ? PyUnicode_AsUTF8(aText.get()) : nullptr;
        PyErr_Clear();
        throwRuntime(u"Couldn't convert " + OUString::fromUtf8(p ? p : "") + u" to a ORV type");
    }
    return orv::makeAny(xResult);
}

orv::Any anyWrapperToAny(const Runtime& rRuntime, RuntimeCargo* pCargo, PyObject* pObject)
{
    PyRef aValue(PyObject_GetAttrString(pObject, "value"), SAL_NO_ACQUIRE);
    PyRef aType(PyObject_GetAttrString(pObject, "type"), SAL_NO_ACQUIRE);
    if (!aValue.is() || !aType.is())
    {
        PyErr_Clear();
        throwRuntime(u"orv.Any instance lacks its value or type");
    }
    orv::Any aInner = rRuntime.pyObject2Any(aValue, REJECT_ANY_WRAPPER);
    orv::Type aDest;
    rRuntime.pyObject2Any(aType, REJECT_ANY_WRAPPER) >>= aDest;
    try
    {
        return pCargo->typeConverter->convertToType(aInner, aDest);
    }
    catch (const orv::Exception& e)
    {
        throw orv::RuntimeException(e.Message, e.Context);
    }
}
} // namespace

bool plainValueToPy(typelib_TypeClass eClass, const void* p, PyRef& rOut)
{
    switch (eClass)
    {
    case typelib_TypeClass_VOID:
        rOut = Py_None;
        return true;
    case typelib_TypeClass_BOOLEAN:
        rOut = *static_cast<const sal_Bool*>(p) ? Py_True : Py_False;
        return true;
    case typelib_TypeClass_BYTE:
        rOut = PyRef(PyLong_FromLong(*static_cast<const sal_Int8*>(p)), SAL_NO_ACQUIRE);
        return true;
    case typelib_TypeClass_SHORT:
        rOut = PyRef(PyLong_FromLong(*static_cast<const sal_Int16*>(p)), SAL_NO_ACQUIRE);
        return true;
    case typelib_TypeClass_UNSIGNED_SHORT:
        rOut = PyRef(PyLong_FromLong(*static_cast<const sal_uInt16*>(p)), SAL_NO_ACQUIRE);
        return true;
    case typelib_TypeClass_LONG:
        rOut = PyRef(PyLong_FromLong(*static_cast<const sal_Int32*>(p)), SAL_NO_ACQUIRE);
        return true;
    case typelib_TypeClass_UNSIGNED_LONG:
        rOut = PyRef(PyLong_FromUnsignedLong(*static_cast<const sal_uInt32*>(p)), SAL_NO_ACQUIRE);
        return true;
    case typelib_TypeClass_HYPER:
        rOut = PyRef(PyLong_FromLongLong(*static_cast<const sal_Int64*>(p)), SAL_NO_ACQUIRE);
        return true;
    case typelib_TypeClass_UNSIGNED_HYPER:
        rOut =
            PyRef(PyLong_FromUnsignedLongLong(*static_cast<const sal_uInt64*>(p)), SAL_NO_ACQUIRE);
        return true;
    case typelib_TypeClass_FLOAT:
        rOut = PyRef(PyFloat_FromDouble(*static_cast<const float*>(p)), SAL_NO_ACQUIRE);
        return true;
    case typelib_TypeClass_DOUBLE:
        rOut = PyRef(PyFloat_FromDouble(*static_cast<const double*>(p)), SAL_NO_ACQUIRE);
        return true;
    case typelib_TypeClass_STRING:
        rOut = ustring2PyUnicode(*static_cast<const OUString*>(p));
        return true;
    default:
        return false;
    }
}

PyRef Runtime::any2PyObject(const orv::Any& rValue) const
{
    RuntimeCargo* pCargo = activeCargo(*this);
    const void* p = rValue.getValue();
    PyRef aPlain;
    if (plainValueToPy(rValue.getValueTypeRef()->eTypeClass, p, aPlain))
        return aPlain;
    switch (rValue.getValueTypeClass())
    {
    case orv::TypeClass_ANY:
        return Py_None;
    case orv::TypeClass_CHAR:
        return PyORV_char_new(*static_cast<const sal_Unicode*>(p), *this);
    case orv::TypeClass_TYPE:
    {
        const orv::Type& rType = *static_cast<const orv::Type*>(p);
        return PyORV_Type_new(asciiOf(rType.getTypeName()).c_str(),
                              static_cast<typelib_TypeClass>(rType.getTypeClass()), *this);
    }
    case orv::TypeClass_ENUM:
        return enumToPy(rValue, *this);
    case orv::TypeClass_STRUCT:
    case orv::TypeClass_EXCEPTION:
        return compoundToPy(rValue, *this, pCargo);
    case orv::TypeClass_SEQUENCE:
        return sequenceToPy(rValue, *this);
    case orv::TypeClass_INTERFACE:
    {
        orv::Reference<orv::XInterface> xObject(*static_cast<orv::XInterface* const*>(p));
        if (Adapter* pAdapter = xObject.is() ? adapterOf(xObject) : nullptr)
            return pAdapter->getWrappedObject();
        return PyORV_new(rValue, pCargo->invocationFactory);
    }
    default:
        throwRuntime(u"Unknonwn ORV type class " +
                     OUString::number(static_cast<sal_Int32>(rValue.getValueTypeClass())));
    }
}

// The component value of a Python object, by the object's kind in this order: None is void;
// bool, int, float, str, bytes and bytearray are the plain values; a tuple is a sequence of any,
// converted element by element; the orv wrappers (ByteSequence, Type, Enum, struct and exception
// classes, bridge objects, Char, Any) give what they wrap, where an Any is accepted only in
// ACCEPT_ANY_WRAPPER mode; any other object becomes a component object through an adapter. A
// wrapper whose value cannot be read, an Any in REJECT_ANY_WRAPPER mode and a runtime that is no
// longer active raise RuntimeException.
orv::Any Runtime::pyObject2Any(const PyRef& rObject, ConversionMode eMode) const
{
    RuntimeCargo* pCargo = activeCargo(*this);
    PyObject* o = rObject.get();
    if (!o || o == Py_None)
        return {};
    if (PyBool_Check(o))
        return orv::Any(o == Py_True);
    if (PyLong_Check(o))
        return integerToAny(o);
    if (PyFloat_Check(o))
        return orv::makeAny(PyFloat_AsDouble(o));
    if (PyUnicode_Check(o))
        return orv::makeAny(pyString2ustring(o));
    if (PyBytes_Check(o))
        return bytesToAny(PyBytes_AS_STRING(o), PyBytes_GET_SIZE(o));
    if (PyByteArray_Check(o))
        return bytesToAny(PyByteArray_AS_STRING(o), PyByteArray_GET_SIZE(o));
    if (PyTuple_Check(o))
    {
        Py_ssize_t n = PyTuple_Size(o);
        orv::Sequence<orv::Any> aSeq(static_cast<sal_Int32>(n));
        for (Py_ssize_t i = 0; i < n; ++i)
            aSeq[static_cast<sal_Int32>(i)] = pyObject2Any(PyTuple_GetItem(o, i), eMode);
        return orv::makeAny(aSeq);
    }
    if (isInstance(o, getByteSequenceClass(*this)))
    {
        PyRef aValue(PyObject_GetAttrString(o, "value"), SAL_NO_ACQUIRE);
        PyErr_Clear();
        if (aValue.is() && PyBytes_Check(aValue.get()))
            return bytesToAny(PyBytes_AS_STRING(aValue.get()), PyBytes_GET_SIZE(aValue.get()));
        return orv::makeAny(orv::Sequence<sal_Int8>());
    }
    if (isInstance(o, getTypeClass(*this)))
        return orv::makeAny(PyType2Type(o));
    if (isInstance(o, getEnumClass(*this)))
        return PyEnum2Enum(o);
    if (isInstanceOfStructOrException(o))
    {
        PyRef aValue(PyObject_GetAttrString(o, "value"), SAL_NO_ACQUIRE);
        if (!aValue.is() || !isInstance(aValue.get(), getPyOrvClass()))
        {
            PyErr_Clear();
            throwRuntime(u"struct or exception wrapper does not support XMaterialHolder");
        }
        return materialOf(bridgeInvocation(aValue.get()),
                          u"struct or exception wrapper does not support XMaterialHolder");
    }
    if (isInstance(o, getPyOrvClass()))
    {
        const orv::Any& rHeld = bridgeHeldValue(o);
        if (rHeld.getValueTypeClass() == orv::TypeClass_STRUCT ||
            rHeld.getValueTypeClass() == orv::TypeClass_EXCEPTION)
            return materialOf(bridgeInvocation(o),
                              u"struct wrapper does not support XMaterialHolder");
        return rHeld;
    }
    if (isInstance(o, getCharClass(*this)))
    {
        sal_Unicode c = PyChar2Unicode(o);
        return orv::Any(&c, orv::Type(orv::TypeClass_CHAR, u"char"));
    }
    if (isInstance(o, getAnyClass(*this)))
    {
        if (eMode == REJECT_ANY_WRAPPER)
            throwRuntime(u"orv.Any instance not accepted during method call, use orv.invoke "
                         u"instead");
        return anyWrapperToAny(*this, pCargo, o);
    }
    return adaptPlainObject(*this, pCargo, o);
}

orv::Any Runtime::extractOrvException(const PyRef& rType, const PyRef& rValue,
                                      const PyRef& rTraceback) const
{
    auto strOf = [](PyObject* p, const char16_t* pFallback) -> OUString
    {
        PyRef aStr(p ? PyObject_Str(p) : nullptr, SAL_NO_ACQUIRE);
        const char* pText = aStr.is() ? PyUnicode_AsUTF8(aStr.get()) : nullptr;
        PyErr_Clear();
        return pText ? OUString::fromUtf8(pText) : OUString(pFallback);
    };
    // The traceback text; bTrace false when the stack-trace function itself failed.
    OUString aTrace(u"no traceback available");
    bool bTrace = true;
    if (rTraceback.is())
    {
        PyRef aDict;
        try
        {
            if (m_pImpl && m_pImpl->cargo)
                aDict = m_pImpl->cargo->getOrvModule();
        }
        catch (const orv::RuntimeException&)
        {
            // No orv module: the message says so instead of a stack trace.
            cppo::logDroppedException();
        }
        PyObject* pFunc =
            aDict.is() ? PyDict_GetItemString(aDict.get(), "_orv_extract_printable_stacktrace")
                       : nullptr;
        if (!aDict.is())
            aTrace = u"Couldn't find orv.py, no stacktrace available";
        else if (!pFunc)
            aTrace = u"Couldn't find orv._orv_extract_printable_stacktrace";
        else
        {
            PyRef aArgs(PyTuple_Pack(1, rTraceback.get()), SAL_NO_ACQUIRE);
            PyRef aText(PyObject_CallObject(pFunc, aArgs.get()), SAL_NO_ACQUIRE);
            bTrace = aText.is();
            if (bTrace)
                aTrace = strOf(aText.get(), u"");
            PyErr_Clear();
        }
    }

    if (rValue.is() && isInstanceOfStructOrException(rValue.get()))
    {
        try
        {
            return pyObject2Any(rValue, REJECT_ANY_WRAPPER);
        }
        catch (const orv::RuntimeException&)
        {
            // Not convertible after all: described as text below.
            cppo::logDroppedException();
        }
    }
    OUString aMessage = strOf(rType.get(), u"no typename available") + u": " +
                        strOf(rValue.get(), u"Couldn't convert exception value to a string") +
                        u", traceback follows\n" +
                        (bTrace ? aTrace : OUString(u", no traceback available\n"));
    return orv::makeAny(orv::RuntimeException(aMessage, orv::Reference<orv::XInterface>()));
}

void raiseInvocationTargetExceptionWhenNeeded(const Runtime& rRuntime)
{
    if (!PyErr_Occurred())
        return;
    PyObject *pType, *pValue, *pTraceback;
    PyErr_Fetch(&pType, &pValue, &pTraceback);
    PyErr_NormalizeException(&pType, &pValue, &pTraceback);
    PyRef aType(pType, SAL_NO_ACQUIRE), aValue(pValue, SAL_NO_ACQUIRE),
        aTraceback(pTraceback, SAL_NO_ACQUIRE);
    orv::Any aExc = rRuntime.extractOrvException(aType, aValue, aTraceback);
    OUString aMessage;
    if (aExc.getValueTypeClass() == orv::TypeClass_EXCEPTION)
        aMessage = static_cast<const orv::Exception*>(aExc.getValue())->Message;
    throw reflection::InvocationTargetException(aMessage, orv::Reference<orv::XInterface>(), aExc);
}

} // namespace pyorv
