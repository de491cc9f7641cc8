// The short way of a call from Python: where every argument already is a value of exactly its
// parameter's type, the values are made in the binary environment's form straight from the
// Python objects and the method is dispatched there, without anys, a sequence or the
// invocation service. Whatever would need a coercion takes the invocation's own path, so that
// its conversions, refusals and messages stay the only ones.

#include "fastcall.hxx"

#include <com/tav/quor/reflection/InvocationTargetException.hxx>
#include <orv/any.h>
#include <orv/cppbinary.hxx>
#include <orv/data.h>
#include <orv/mapping.h>

#include <limits>

namespace pyorv
{
using rtl::OUString;

namespace
{
orv_Mapping* toBinary()
{
    return orv::cppToBinaryMapping();
}
orv_Mapping* fromBinary()
{
    return orv::binaryToCppMapping();
}
using orv::anyFromBinary;

CallPlan::Kind kindOf(typelib_TypeClass eClass)
{
    switch (eClass)
    {
    case typelib_TypeClass_BOOLEAN:
        return CallPlan::Kind::Boolean;
    case typelib_TypeClass_BYTE:
        return CallPlan::Kind::Byte;
    case typelib_TypeClass_SHORT:
        return CallPlan::Kind::Short;
    case typelib_TypeClass_UNSIGNED_SHORT:
        return CallPlan::Kind::UnsignedShort;
    case typelib_TypeClass_LONG:
        return CallPlan::Kind::Long;
    case typelib_TypeClass_UNSIGNED_LONG:
        return CallPlan::Kind::UnsignedLong;
    case typelib_TypeClass_HYPER:
        return CallPlan::Kind::Hyper;
    case typelib_TypeClass_DOUBLE:
        return CallPlan::Kind::Double;
    case typelib_TypeClass_STRING:
        return CallPlan::Kind::String;
    case typelib_TypeClass_INTERFACE:
        return CallPlan::Kind::Interface;
    default:
        // Floats, unsigned hypers, chars, enums, types, anys, structs, sequences: the Python
        // value of each needs a conversion or a wrapper the invocation reads.
        return CallPlan::Kind::None;
    }
}

// An integer within [nMin, nMax], read without any Python error left behind.
bool integerIn(PyObject* pObject, long long nMin, long long nMax, long long& rValue)
{
    int nOverflow = 0;
    long long n = PyLong_AsLongLongAndOverflow(pObject, &nOverflow);
    if (nOverflow != 0 || (n == -1 && PyErr_Occurred()))
    {
        PyErr_Clear();
        return false;
    }
    if (n < nMin || n > nMax)
        return false;
    rValue = n;
    return true;
}

// An int as a value of type T; for an unsigned type only up to where the signed type the int
// becomes widens to it (larger ones are the type converter's to judge).
template <class T, class Signed = T> bool integerOf(PyObject* pObject, void* pSlot)
{
    long long n = 0;
    if (!PyLong_CheckExact(pObject) ||
        !integerIn(pObject, std::numeric_limits<T>::min(), std::numeric_limits<Signed>::max(), n))
        return false;
    *static_cast<T*>(pSlot) = static_cast<T>(n);
    return true;
}
} // namespace

std::unique_ptr<CallPlan> CallPlan::make(const cppo::IDirectInvocation::BinaryMethod& rMethod)
{
    if (!rMethod.pTarget || !rMethod.pMethod || !toBinary() || !fromBinary())
        return nullptr;
    auto* pMethod = reinterpret_cast<typelib_InterfaceMethodTypeDescription*>(rMethod.pMethod);
    if (pMethod->nParams > MAX_PARAMS)
        return nullptr;
    std::unique_ptr<CallPlan> pPlan(new CallPlan);
    pPlan->m_pTarget = rMethod.pTarget;
    pPlan->m_pMethod = rMethod.pMethod;
    pPlan->m_nParams = pMethod->nParams;
    for (sal_Int32 i = 0; i < pMethod->nParams; ++i)
    {
        const typelib_MethodParameter& rParam = pMethod->pParams[i];
        Kind eKind = kindOf(rParam.pTypeRef->eTypeClass);
        if (rParam.bOut || !rParam.bIn || eKind == Kind::None)
            return nullptr;
        pPlan->m_aKinds[i] = eKind;
        pPlan->m_aParams[i] = orv::TypeDescription(rParam.pTypeRef);
        if (!pPlan->m_aParams[i].is())
            return nullptr;
    }
    pPlan->m_aReturn = orv::TypeDescription(pMethod->pReturnTypeRef);
    if (!pPlan->m_aReturn.is() || pPlan->m_aReturn->nSize > RETURN_SIZE)
        return nullptr;
    return pPlan;
}

// The binary values of one call, each released when the call is over.
class CallPlan::Frame
{
public:
    explicit Frame(const CallPlan& rPlan) : m_rPlan(rPlan) {}
    ~Frame()
    {
        for (sal_Int32 i = 0; i < m_nMade; ++i)
            if (m_rPlan.m_aKinds[i] == Kind::String)
                rtl_uString_release(*reinterpret_cast<rtl_uString**>(&m_aSlots[i]));
            else if (m_rPlan.m_aKinds[i] == Kind::Interface && m_aSlots[i].pInterface)
                m_aSlots[i].pInterface->release(m_aSlots[i].pInterface);
    }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    // The binary value of the next argument; false where it is not one of exactly the
    // parameter's type (nothing made for it).
    bool add(PyObject* pObject)
    {
        const sal_Int32 i = m_nMade;
        void* pSlot = &m_aSlots[i];
        m_aArgs[i] = pSlot;
        if (!make(m_rPlan.m_aKinds[i], pObject, pSlot, m_rPlan.m_aParams[i].get()))
            return false;
        ++m_nMade;
        return true;
    }
    void** args() { return m_aArgs; }

private:
    static bool make(Kind eKind, PyObject* pObject, void* pSlot, typelib_TypeDescription* pType);

    union Slot
    {
        sal_Int64 nHyper;
        double fDouble;
        rtl_uString* pString;
        orv_Interface* pInterface;
    };
    const CallPlan& m_rPlan;
    Slot m_aSlots[MAX_PARAMS];
    void* m_aArgs[MAX_PARAMS] = {};
    sal_Int32 m_nMade = 0;
};

// Exactly the kinds the invocation takes as they are: a bool for a boolean, an int within the
// integer type's range (a negative one for an unsigned type is left to the invocation's
// rules, and so is one beyond the signed type of that size), a float for a double, a str for a
// string, a bridge object holding an interface of exactly the parameter's type.
bool CallPlan::Frame::make(Kind eKind, PyObject* pObject, void* pSlot,
                           typelib_TypeDescription* pType)
{
    switch (eKind)
    {
    case Kind::Boolean:
        if (!PyBool_Check(pObject))
            return false;
        *static_cast<sal_Bool*>(pSlot) = pObject == Py_True;
        return true;
    case Kind::Byte:
        return integerOf<sal_Int8>(pObject, pSlot);
    case Kind::Short:
        return integerOf<sal_Int16>(pObject, pSlot);
    case Kind::UnsignedShort:
        return integerOf<sal_uInt16, sal_Int16>(pObject, pSlot);
    case Kind::Long:
        return integerOf<sal_Int32>(pObject, pSlot);
    case Kind::UnsignedLong:
        return integerOf<sal_uInt32, sal_Int32>(pObject, pSlot);
    case Kind::Hyper:
        return integerOf<sal_Int64>(pObject, pSlot);
    case Kind::Double:
        if (!PyFloat_CheckExact(pObject))
            return false;
        *static_cast<double*>(pSlot) = PyFloat_AS_DOUBLE(pObject);
        return true;
    case Kind::String:
    {
        if (!PyUnicode_CheckExact(pObject))
            return false;
        OUString aText = pyString2ustring(pObject);
        rtl_uString_acquire(aText.pData);
        *static_cast<rtl_uString**>(pSlot) = aText.pData;
        return true;
    }
    case Kind::Interface:
    {
        if (Py_TYPE(pObject) != reinterpret_cast<PyTypeObject*>(getPyOrvClass().get()))
            return false;
        const orv::Any& rHeld = bridgeHeldValue(pObject);
        if (rHeld.getValueTypeClass() != orv::TypeClass_INTERFACE ||
            !typelib_typedescriptionreference_equals(rHeld.getValueTypeRef(), pType->pWeakRef))
            return false;
        void* pCpp = *static_cast<void* const*>(rHeld.getValue());
        void* pBinary = nullptr;
        if (pCpp)
            toBinary()->mapInterface(toBinary(), &pBinary, pCpp,
                                     reinterpret_cast<typelib_InterfaceTypeDescription*>(pType));
        if (pCpp && !pBinary)
            return false;
        *static_cast<orv_Interface**>(pSlot) = static_cast<orv_Interface*>(pBinary);
        return true;
    }
    case Kind::None:
        break;
    }
    return false;
}

bool CallPlan::call(PyObject* const* ppArgs, Py_ssize_t nArgs, const Runtime& rRuntime,
                    PyRef& rResult) const
{
    if (nArgs != m_nParams)
        return false;
    Frame aFrame(*this);
    for (sal_Int32 i = 0; i < m_nParams; ++i)
        if (!aFrame.add(ppArgs[i]))
            return false;

    alignas(std::max_align_t) unsigned char aReturn[RETURN_SIZE];
    typelib_TypeDescription* pReturnTD = m_aReturn.get();
    orv_Any aExcBuffer;
    orv_Any* pExc = &aExcBuffer;
    {
        // The callee may call back into Python, from this thread or from one it waits for.
        PyThreadDetach aDetach;
        m_pTarget->pDispatcher(m_pTarget, m_pMethod, aReturn, aFrame.args(), &pExc);
    }
    if (pExc)
    {
        // As the invocation raises it: the callee's exception as the target of an
        // InvocationTargetException with its message.
        orv::TypeDescription aExcTD(pExc->pType);
        orv::Any aTarget = anyFromBinary(pExc->pData, aExcTD.get());
        orv_any_destruct(pExc, nullptr);
        OUString aMessage;
        if (aTarget.getValueTypeClass() == orv::TypeClass_EXCEPTION)
            aMessage = static_cast<const orv::Exception*>(aTarget.getValue())->Message;
        throw com::tav::quor::reflection::InvocationTargetException(
            aMessage, orv::Reference<orv::XInterface>(), aTarget);
    }
    // A void, a number, a boolean or a string has the same form in C++ and binary: read as it
    // is; anything else becomes a C++ value first.
    if (plainValueToPy(pReturnTD->eTypeClass, aReturn, rResult))
    {
        if (pReturnTD->eTypeClass != typelib_TypeClass_VOID)
            orv_destructData(aReturn, pReturnTD, nullptr);
        return true;
    }
    orv::Any aRet;
    try
    {
        aRet = anyFromBinary(aReturn, pReturnTD);
    }
    catch (...)
    {
        orv_destructData(aReturn, pReturnTD, nullptr);
        throw;
    }
    orv_destructData(aReturn, pReturnTD, nullptr);
    rResult = rRuntime.any2PyObject(aRet);
    return true;
}

} // namespace pyorv
