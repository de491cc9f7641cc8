// The Python types of the bridge: "pyorv", the object that stands for a component value held by
// reference, and "PyORV_callable", a method of it read as an attribute.

#include "fastcall.hxx"

#include <com/tav/quor/beans/UnknownPropertyException.hxx>
#include <com/tav/quor/beans/XMaterialHolder.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>
#include <com/tav/quor/lang/XTypeProvider.hxx>
#include <com/tav/quor/reflection/InvocationTargetException.hxx>
#include <com/tav/quor/script/CannotConvertException.hxx>
#include <cppo/directinvocation.hxx>
#include <cppo/exception.hxx>
#include <orv/TypeDescription.hxx>
#include <orv/data.h>
#include <orv/sequence.h>
#include <rtl/ustrbuf.hxx>

#include <new>
#include <utility>

namespace pyorv
{
using rtl::OUString;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace reflection = com::tav::quor::reflection;
namespace script = com::tav::quor::script;

namespace
{
// The C++ state of a "pyorv" object, kept behind a pointer because PyObject_New hands out raw
// memory and runs no constructors: PyORV_new_UNCHECKED makes it with new, and PyORV_del deletes
// it.
struct PyORVInternals
{
    // Null when the object the factory made does not offer XInvocation2, so each user tests it
    // with is() or queries it for another interface and tests that.
    orv::Reference<script::XInvocation2> invocation;
    // The wrapped value as it was given. Its type class decides how the object compares and
    // prints: structs and exceptions go through the material of the invocation, interfaces through
    // this value itself.
    orv::Any heldValue;
};

struct PyORV
{
    // The object header has to come first, since Python and the casts here treat a pointer to this
    // struct as a PyObject pointer.
    PyObject_HEAD PyORVInternals* members;
};

// What a bound method needs for its calls, including what the first call finds out and later calls
// use again. It belongs to one PyORV_callable and is deleted with it.
struct PyORV_callable_Internals
{
    // This reference also keeps "direct" valid, which is a bare pointer into the same object.
    orv::Reference<script::XInvocation2> invocation;
    orv::Reference<lang::XSingleServiceFactory> invocationFactory;
    orv::Reference<script::XTypeConverter> typeConverter;
    OUString memberName;
    // Says whether arguments may be wrapped any values: a method read as an attribute gets
    // REJECT_ANY_WRAPPER, one made by PyORV_invoke gets ACCEPT_ANY_WRAPPER.
    ConversionMode conversionMode = REJECT_ANY_WRAPPER;
    // The invocation called by a handle of the method, where it offers that; the handle is
    // looked up at the first call.
    cppo::IDirectInvocation* direct = nullptr;
    // Null means not looked up yet or not found; callDirect then asks again, and calls by name if
    // there is still no handle.
    const void* directMethod = nullptr;
    // The method's plan for arguments that need no coercion, made at the first call (null
    // where its calls cannot go that way).
    std::unique_ptr<CallPlan> plan;
    // Tells "not tried yet" from "tried, and there is no plan": a null plan with this set is
    // final, so the lookup is not repeated at each call.
    bool planned = false;
};

struct PyORV_callable
{
    PyObject_HEAD PyORV_callable_Internals* members;
    // Python reads the function pointer from here, at the offset the type states in
    // tp_vectorcall_offset, so each new object must have it filled before it can be called.
    vectorcallfunc vectorcall;
};

// Makes no type check: the caller must know that p is a pyorv object, or the cast reads foreign
// memory.
PyORVInternals* internalsOf(PyObject* p)
{
    return reinterpret_cast<PyORV*>(p)->members;
}

// Raises a component exception caught while Python called into the bridge.
void raiseCaught()
{
    try
    {
        // Throws the current exception again to sort it by type, so this may run only inside a
        // catch handler; with no exception in flight the process would terminate.
        throw;
    }
    catch (const reflection::InvocationTargetException& e)
    {
        // The invocation wraps what the called method threw; Python gets the inner exception, not
        // the wrapper. This case must stand before the general one, which would otherwise take it.
        raisePyExceptionWithAny(e.TargetException);
    }
    catch (const orv::Exception&)
    {
        raisePyExceptionWithAny(cppo::getCaughtException());
    }
}

void PyORV_del(PyObject* pSelf)
{
    PyORVInternals* pMembers = internalsOf(pSelf);
    {
        // Releasing the references may run component code, which can block or need the interpreter
        // in another thread, so the lock is left for it. The inner block ends before
        // PyObject_Free, which needs the lock again.
        PyThreadDetach aDetach;
        delete pMembers;
    }
    PyObject_Free(pSelf);
}

// Answers the special names first, then methods, then properties, so a method hides a property of
// the same name. Generic attribute lookup is not consulted: a name found in none of these ends in
// AttributeError.
PyObject* PyORV_getattr(PyObject* pSelf, PyObject* pNameObject)
{
    const char* pName = PyUnicode_AsUTF8(pNameObject);
    if (!pName)
        return nullptr;
    PyORVInternals* pMembers = internalsOf(pSelf);
    try
    {
        Runtime aRuntime;
        if (std::strcmp(pName, "__members__") == 0)
        {
            // With no invocation the list is empty instead of an error.
            orv::Sequence<OUString> aNames;
            if (pMembers->invocation.is())
                aNames = pMembers->invocation->getMemberNames();
            PyRef aList(PyList_New(aNames.getLength()), SAL_NO_ACQUIRE);
            // PyList_SET_ITEM takes over the reference it is given, which is why each string is
            // passed on with getAcquired().
            for (sal_Int32 i = 0; i < aNames.getLength(); ++i)
                PyList_SET_ITEM(aList.get(), i, ustring2PyString(aNames[i]).getAcquired());
            return aList.getAcquired();
        }
        if (std::strcmp(pName, "__dict__") == 0 || std::strcmp(pName, "__methods__") == 0)
            Py_RETURN_NONE;
        if (std::strcmp(pName, "__class__") == 0)
        {
            // Only structs and exceptions have a Python class to show; for an interface the answer
            // is None.
            orv::TypeClass e = pMembers->heldValue.getValueTypeClass();
            if (e == orv::TypeClass_STRUCT || e == orv::TypeClass_EXCEPTION)
                return getClass(pMembers->heldValue.getValueTypeName(), aRuntime).getAcquired();
            Py_RETURN_NONE;
        }
        OUString aName = OUString::fromUtf8(pName);
        if (pMembers->invocation.is())
        {
            RuntimeCargo* pCargo = aRuntime.getImpl()->cargo;
            // Each read of a method name makes a new callable, so what a callable learns at its
            // first call (handle and plan) lasts only as long as the caller keeps that object.
            if (pMembers->invocation->hasMethod(aName))
                return PyORV_callable_new(pMembers->invocation, aName, pCargo->invocationFactory,
                                          pCargo->typeConverter, REJECT_ANY_WRAPPER)
                    .getAcquired();
            if (pMembers->invocation->hasProperty(aName))
            {
                orv::Any aValue;
                {
                    // The getter is component code and runs without the interpreter's lock; the
                    // block ends before any2PyObject, which makes Python objects and needs it.
                    PyThreadDetach aDetach;
                    aValue = pMembers->invocation->getValue(aName);
                }
                return aRuntime.any2PyObject(aValue).getAcquired();
            }
        }
        PyErr_SetString(PyExc_AttributeError, pName);
    }
    catch (const orv::Exception&)
    {
        raiseCaught();
    }
    return nullptr;
}

// Returns 0 on success and -1 with a Python error set, as the slot requires. The value is
// converted before the name is looked up, so a value that cannot be converted is reported even
// where the name is unknown too.
int PyORV_setattr(PyObject* pSelf, PyObject* pNameObject, PyObject* pValue)
{
    const char* pName = PyUnicode_AsUTF8(pNameObject);
    if (!pName)
        return -1;
    PyORVInternals* pMembers = internalsOf(pSelf);
    try
    {
        Runtime aRuntime;
        // Python calls this slot with a null value for "del object.name"; properties of a
        // component cannot be deleted.
        if (!pValue)
        {
            PyErr_SetString(PyExc_AttributeError, pName);
            return -1;
        }
        orv::Any aValue = aRuntime.pyObject2Any(pValue, ACCEPT_ANY_WRAPPER);
        OUString aName = OUString::fromUtf8(pName);
        // Carries the outcome out of the block below, because the Python error may be set only
        // once the lock is held again.
        bool bProperty = false;
        {
            PyThreadDetach aDetach;
            if (pMembers->invocation.is() && pMembers->invocation->hasProperty(aName))
            {
                pMembers->invocation->setValue(aName, aValue);
                bProperty = true;
            }
        }
        if (bProperty)
            return 0;
        PyErr_SetString(PyExc_AttributeError, pName);
    }
    catch (const orv::Exception&)
    {
        raiseCaught();
    }
    return -1;
}

// The three-way comparison of two bridge objects; 0 means equal.
int compareBridges(PyObject* pSelf, PyObject* pOther)
{
    if (pSelf == pOther)
        return 0;
    // Objects that differ are ordered by address: this gives < and > a stable answer while both
    // live, but the order has no meaning beyond that.
    int nDefault = pSelf > pOther ? 1 : -1;
    // Anything that is not a pyorv object is unequal, and must be sorted out here, before
    // internalsOf casts it.
    if (!PyObject_TypeCheck(pOther, Py_TYPE(pSelf)))
        return nDefault;
    PyORVInternals* pMine = internalsOf(pSelf);
    PyORVInternals* pTheirs = internalsOf(pOther);
    orv::TypeClass e = pMine->heldValue.getValueTypeClass();
    if (e != pTheirs->heldValue.getValueTypeClass())
        return nDefault;
    // Two wrappers of equal structs hold separate invocations, so what counts is the material both
    // give now, not the values they were made with. If either has no material holder, they are
    // unequal.
    if (e == orv::TypeClass_STRUCT || e == orv::TypeClass_EXCEPTION)
    {
        orv::Reference<beans::XMaterialHolder> xMine(pMine->invocation, orv::QUERY);
        orv::Reference<beans::XMaterialHolder> xTheirs(pTheirs->invocation, orv::QUERY);
        if (xMine.is() && xTheirs.is() && xMine->getMaterial() == xTheirs->getMaterial())
            return 0;
        return nDefault;
    }
    // Interfaces are equal when the two anys are, so two wrappers of one component object compare
    // equal. A value of another class equals only its own wrapper.
    if (e == orv::TypeClass_INTERFACE && pMine->heldValue == pTheirs->heldValue)
        return 0;
    return nDefault;
}

// Python 3 has no three-way compare slot: every rich comparison is answered from it.
PyObject* PyORV_richcompare(PyObject* pSelf, PyObject* pOther, int nOp)
{
    int n = 0;
    try
    {
        Runtime aRuntime;
        n = compareBridges(pSelf, pOther);
    }
    catch (const orv::RuntimeException&)
    {
        raiseCaught();
        return nullptr;
    }
    bool b = false;
    // Each operator tests the sign of n. With n = -1, for example, !=, < and <= are true and ==, >
    // and >= are false; with n = 0, ==, <= and >= are true.
    switch (nOp)
    {
    case Py_EQ:
        b = n == 0;
        break;
    case Py_NE:
        b = n != 0;
        break;
    case Py_LT:
        b = n < 0;
        break;
    case Py_LE:
        b = n <= 0;
        break;
    case Py_GT:
        b = n > 0;
        break;
    case Py_GE:
        b = n >= 0;
        break;
    }
    return PyBool_FromLong(b);
}

// Builds the text without the interpreter's lock, since val2str and getMaterial may call the
// component. It may throw, and PyORV_str turns that into text; a struct or exception without a
// material holder gives an empty string.
OUString textOf(PyORVInternals* pMembers)
{
    orv::TypeClass e = pMembers->heldValue.getValueTypeClass();
    // Lives until the function returns or throws, so the caller has the lock back when it makes
    // the Python string or handles the exception.
    PyThreadDetach aDetach;
    if (e != orv::TypeClass_STRUCT && e != orv::TypeClass_EXCEPTION)
        return u"pyorv object " +
               val2str(pMembers->heldValue.getValue(), pMembers->heldValue.getValueTypeRef(), 0);
    orv::Reference<beans::XMaterialHolder> xHolder(pMembers->invocation, orv::QUERY);
    if (!xHolder.is())
        return OUString();
    orv::Any aMaterial = xHolder->getMaterial();
    return val2str(aMaterial.getValue(), aMaterial.getValueTypeRef(), 0);
}

// A text form never fails: Python asks for it while it reports other errors, and a C++
// exception that reached the interpreter would end the process.
PyObject* PyORV_str(PyObject* pSelf)
{
    OUString aText;
    try
    {
        aText = textOf(internalsOf(pSelf));
    }
    catch (const orv::Exception& e)
    {
        aText = u"pyorv object, not readable: " + e.Message;
    }
    catch (const std::bad_alloc&)
    {
        return PyErr_NoMemory();
    }
    return ustring2PyString(aText).getAcquired();
}

// Differs from PyORV_str only for exceptions, where it gives the bare message instead of the full
// dump of type and members.
PyObject* PyORV_repr(PyObject* pSelf)
{
    PyORVInternals* pMembers = internalsOf(pSelf);
    if (pMembers->heldValue.getValueTypeClass() != orv::TypeClass_EXCEPTION)
        return PyORV_str(pSelf);
    orv::Reference<beans::XMaterialHolder> xHolder(pMembers->invocation, orv::QUERY);
    if (!xHolder.is())
    {
        PyErr_SetString(PyExc_RuntimeError, "exception wrapper without material");
        return nullptr;
    }
    try
    {
        orv::Any aMaterial = xHolder->getMaterial();
        // The cast to the base type holds because only values of class EXCEPTION get this far, and
        // the material is taken to be that exception.
        return ustring2PyUnicode(static_cast<const orv::Exception*>(aMaterial.getValue())->Message)
            .getAcquired();
    }
    catch (const orv::Exception& e)
    {
        return ustring2PyUnicode(u"pyorv exception, not readable: " + e.Message).getAcquired();
    }
    catch (const std::bad_alloc&)
    {
        return PyErr_NoMemory();
    }
}

// Exchanges two values without copying them; a value kept inside an any moves with it.
void exchange(orv_Any& a, orv_Any& b) noexcept
{
    const bool bAInside = a.pData == &a.pReserved;
    const bool bBInside = b.pData == &b.pReserved;
    std::swap(a.pType, b.pType);
    std::swap(a.pData, b.pData);
    std::swap(a.pReserved, b.pReserved);
    if (bAInside)
        b.pData = &b.pReserved;
    if (bBInside)
        a.pData = &a.pReserved;
}

// The arguments of a call: a tuple's items converted one by one, straight into the sequence
// (what converting the tuple as a whole and extracting the sequence gives); anything else, and
// the empty tuple, is converted whole.
orv::Sequence<orv::Any> argumentsOf(const Runtime& rRuntime, PyObject* pArgs, ConversionMode eMode)
{
    // A null or an argument that is no tuple goes through one conversion: a result that is a
    // sequence becomes the argument list, any other becomes a single argument.
    if (!pArgs || !PyTuple_Check(pArgs) || PyTuple_GET_SIZE(pArgs) == 0)
    {
        orv::Any aArgsAny = rRuntime.pyObject2Any(pArgs, eMode);
        orv::Sequence<orv::Any> aArgs;
        if (aArgsAny.getValueTypeClass() == orv::TypeClass_SEQUENCE)
            aArgsAny >>= aArgs;
        else
            aArgs = orv::Sequence<orv::Any>{aArgsAny};
        return aArgs;
    }
    const Py_ssize_t n = PyTuple_GET_SIZE(pArgs);
    orv::Sequence<orv::Any> aArgs(static_cast<sal_Int32>(n));
    orv::Any* pArg = aArgs.getArray();
    for (Py_ssize_t i = 0; i < n; ++i)
    {
        orv::Any aValue = rRuntime.pyObject2Any(PyTuple_GET_ITEM(pArgs, i), eMode);
        // The new sequence holds empty anys; exchanging moves the converted value in and leaves
        // the empty one in aValue to be destroyed, which saves a copy for each argument.
        exchange(pArg[i], aValue);
    }
    return aArgs;
}

void PyORV_callable_del(PyObject* pSelf)
{
    delete reinterpret_cast<PyORV_callable*>(pSelf)->members;
    PyObject_Free(pSelf);
}

// The arguments of a call where the direct call takes them: the tuple's items converted one by
// one (argumentsOf's way for a tuple), into anys made only for them.
class DirectArguments
{
public:
    // Bounds the storage inside the object, which therefore needs no allocation: a tuple of 8
    // items fits, one of 9 takes the way through argumentsOf.
    static constexpr Py_ssize_t CAPACITY = 8;
    // Must be true before the constructor is called, which checks nothing itself. The empty tuple
    // is refused because argumentsOf converts it whole, not item by item.
    static bool fits(PyObject* pArgs)
    {
        return pArgs && PyTuple_Check(pArgs) && PyTuple_GET_SIZE(pArgs) > 0 &&
               PyTuple_GET_SIZE(pArgs) <= CAPACITY;
    }
    DirectArguments(const Runtime& rRuntime, PyObject* pArgs, ConversionMode eMode)
    {
        const sal_Int32 nCount = sal_Int32(PyTuple_GET_SIZE(pArgs));
        for (; m_nMade < nCount; ++m_nMade)
        {
            orv::Any aValue = rRuntime.pyObject2Any(PyTuple_GET_ITEM(pArgs, m_nMade), eMode);
            // Makes an empty any in the raw storage and exchanges the value into it. The loop
            // raises m_nMade only afterwards, so the count covers just the slots that hold a
            // constructed any.
            exchange(*new (&data()[m_nMade]) orv::Any, aValue);
        }
    }
    ~DirectArguments()
    {
        // The storage is plain bytes, so the anys must be destroyed by hand: exactly those made,
        // last first.
        while (m_nMade > 0)
            data()[--m_nMade].~Any();
    }
    DirectArguments(const DirectArguments&) = delete;
    DirectArguments& operator=(const DirectArguments&) = delete;
    const orv::Any* data() const { return reinterpret_cast<const orv::Any*>(m_aStorage); }
    sal_Int32 size() const { return m_nMade; }

private:
    orv::Any* data() { return reinterpret_cast<orv::Any*>(m_aStorage); }
    alignas(orv::Any) unsigned char m_aStorage[sizeof(orv::Any) * CAPACITY];
    sal_Int32 m_nMade = 0;
};

// The call through the invocation's method handle (found at the first call) where it offers
// one and no call is logged: invoke's result, out values and exceptions, without a sequence of
// the arguments or a lookup of the name. False where invoke must be called.
bool callDirect(PyORV_callable_Internals& rMembers, const Runtime& rRuntime, PyObject* pArgs,
                orv::Sequence<sal_Int16>& rOutIndex, orv::Sequence<orv::Any>& rOut, orv::Any& rRet)
{
    if (!rMembers.direct || isLog(rRuntime.getImpl()->cargo, 1) || !DirectArguments::fits(pArgs))
        return false;
    // The conversion reads Python objects and so comes before the lock is left. As aDetach is
    // declared later it is destroyed first, and the arguments are released with the lock held
    // again.
    const DirectArguments aArgs(rRuntime, pArgs, rMembers.conversionMode);
    PyThreadDetach aDetach;
    if (!rMembers.directMethod)
        rMembers.directMethod = rMembers.direct->findMethod(rMembers.memberName);
    // The object offers direct calls but has no handle for this name: invoke is called from here
    // with the arguments already converted, and the result is still true, because the call has
    // been made.
    if (!rMembers.directMethod)
        rRet = rMembers.invocation->invoke(rMembers.memberName,
                                           orv::Sequence<orv::Any>(aArgs.data(), aArgs.size()),
                                           rOutIndex, rOut);
    else
        rRet = rMembers.direct->invokeMethod(rMembers.directMethod, aArgs.data(), aArgs.size(),
                                             rOutIndex, rOut);
    return true;
}

// Finds the method and makes its plan, once; the interpreter's lock is left while the
// invocation looks the method up (it may ask a remote object for its types).
void makePlan(PyORV_callable_Internals& rMembers)
{
    const void* pMethod = nullptr;
    cppo::IDirectInvocation::BinaryMethod aBinary;
    try
    {
        PyThreadDetach aDetach;
        pMethod = rMembers.direct->findMethod(rMembers.memberName);
        if (pMethod)
            aBinary = rMembers.direct->binaryMethod(pMethod);
    }
    catch (const orv::Exception&)
    {
        // The invocation's path asks again, and raises it where it raises it.
        cppo::logDroppedException();
        // "planned" stays false, so the next call tries again.
        return;
    }
    // The lock was left during the lookup. The first plan made is kept, since replacing it would
    // destroy one that another thread may be using.
    if (rMembers.planned) // another Python thread made it meanwhile
        return;
    rMembers.directMethod = pMethod;
    // The result may be null, and "planned" is set all the same: calls of this method then skip
    // the plan for good.
    rMembers.plan = CallPlan::make(aBinary);
    rMembers.planned = true;
}

// The call by the method's plan where the arguments are as it takes them and no call is
// logged; false where the invocation is to be called.
bool callPlanned(PyORV_callable_Internals& rMembers, const Runtime& rRuntime,
                 PyObject* const* ppArgs, Py_ssize_t nArgs, PyRef& rResult)
{
    const RuntimeCargo* pCargo = rRuntime.getImpl()->cargo;
    // A negative nArgs means there is no argument array to read. Logged calls are left to
    // callBound, which writes the log entries around invoke.
    if (!rMembers.direct || nArgs < 0 || !pCargo || !pCargo->active || isLog(pCargo, 1))
        return false;
    if (!rMembers.planned)
        makePlan(rMembers);
    // False from the plan sends the same arguments on to the general way in callBound.
    return rMembers.plan && rMembers.plan->call(ppArgs, nArgs, rRuntime, rResult);
}

PyRef tupleOf(PyObject* const* ppArgs, Py_ssize_t nArgs)
{
    PyRef aTuple(PyTuple_New(nArgs), SAL_NO_ACQUIRE);
    for (Py_ssize_t i = 0; aTuple.is() && i < nArgs; ++i)
    {
        // The array only lends its items, while PyTuple_SET_ITEM takes over a reference; without
        // this increment the tuple would later release references it never owned.
        Py_INCREF(ppArgs[i]);
        PyTuple_SET_ITEM(aTuple.get(), i, ppArgs[i]);
    }
    return aTuple;
}

// A call of the bound method with nArgs arguments at ppArgs, which pArgs holds as a tuple when
// Python gave one (else one is made where the invocation's way needs it). nArgs is negative
// where the arguments are no tuple.
PyObject* callBound(PyObject* pSelf, PyObject* const* ppArgs, Py_ssize_t nArgs, PyObject* pArgs)
{
    PyORV_callable_Internals* pMembers = reinterpret_cast<PyORV_callable*>(pSelf)->members;
    // Declared outside the try block, like pAddress, because the handlers use both for the log.
    RuntimeCargo* pCargo = nullptr;
    const void* pAddress = pMembers->invocation.get();
    try
    {
        Runtime aRuntime;
        pCargo = aRuntime.getImpl()->cargo;
        PyRef aPlanned;
        if (callPlanned(*pMembers, aRuntime, ppArgs, nArgs, aPlanned))
            return aPlanned.getAcquired();
        // Owns the tuple made here until the call is over; pArgs only borrows it.
        PyRef aMade;
        if (!pArgs)
        {
            aMade = tupleOf(ppArgs, nArgs);
            if (!aMade.is())
                return nullptr;
            pArgs = aMade.get();
        }
        // The out values' sequences start as copies of empty ones made once (never destroyed:
        // the type library may be gone when the process ends): most methods have no out
        // parameters, and a callee replaces them when they have.
        static const auto* s_pNoIndex = new orv::Sequence<sal_Int16>();
        static const auto* s_pNoValues = new orv::Sequence<orv::Any>();
        orv::Sequence<sal_Int16> aOutIndex(*s_pNoIndex);
        orv::Sequence<orv::Any> aOut(*s_pNoValues);
        orv::Any aRet;
        if (!callDirect(*pMembers, aRuntime, pArgs, aOutIndex, aOut, aRet))
        {
            // Converted under the lock and declared before aDetach, so it is also released under
            // the lock. The conversion of the result further down again needs the lock, which
            // returns at the end of this block.
            orv::Sequence<orv::Any> aArgs = argumentsOf(aRuntime, pArgs, pMembers->conversionMode);
            PyThreadDetach aDetach;
            if (isLog(pCargo, 1))
                logCall(pCargo, "try     py->orv[0x", pAddress, pMembers->memberName, aArgs);
            aRet = pMembers->invocation->invoke(pMembers->memberName, aArgs, aOutIndex, aOut);
            if (isLog(pCargo, 1))
                logReply(pCargo, "success py->orv[0x", pAddress, pMembers->memberName, aRet, aOut);
        }
        PyRef aResult = aRuntime.any2PyObject(aRet);
        // Without out values the caller gets the plain result. With two of them it gets a tuple of
        // three: the result, then the out values in their order.
        if (aOut.getLength() == 0)
            return aResult.getAcquired();
        PyRef aTuple(PyTuple_New(1 + aOut.getLength()), SAL_NO_ACQUIRE);
        for (sal_Int32 i = 0; i <= aOut.getLength(); ++i)
        {
            // Every slot is filled with None first, so the tuple is complete at any moment, also
            // when converting a later out value throws and the tuple is released half done.
            Py_INCREF(Py_None);
            PyTuple_SET_ITEM(aTuple.get(), i, Py_None);
        }
        auto place = [&](sal_Int32 i, const PyRef& r)
        {
            // PyTuple_SET_ITEM does not release what the slot held, so the None is fetched before
            // and released after the new item stands in its place.
            PyObject* pOld = PyTuple_GET_ITEM(aTuple.get(), i);
            PyTuple_SET_ITEM(aTuple.get(), i, r.getAcquired());
            Py_DECREF(pOld);
        };
        place(0, aResult);
        for (sal_Int32 i = 0; i < aOut.getLength(); ++i)
            place(i + 1, aRuntime.any2PyObject(aOut[i]));
        return aTuple.getAcquired();
    }
    catch (const reflection::InvocationTargetException& e)
    {
        // Logged as "except" when the method itself threw; the handler below logs "error" for
        // whatever else went wrong, such as an argument that cannot be converted.
        logException(pCargo, "except  py->orv[0x", pAddress, pMembers->memberName,
                     e.TargetException.getValue(), e.TargetException.getValueTypeRef());
        raisePyExceptionWithAny(e.TargetException);
    }
    catch (const orv::Exception&)
    {
        orv::Any aCaught = cppo::getCaughtException();
        logException(pCargo, "error  py->orv[0x", pAddress, pMembers->memberName,
                     aCaught.getValue(), aCaught.getValueTypeRef());
        raisePyExceptionWithAny(aCaught);
    }
    return nullptr;
}

// A component method's parameters have no names a caller could give: a call with keywords is
// refused, naming the method and the keywords (a dictionary's or the vector call's tuple of
// names), instead of being made without those arguments. Out of line and called last, so that
// the calls without keywords, all but a mistaken few, pay only the test for them.
[[gnu::cold, gnu::noinline]] PyObject* refuseKeywords(PyObject* pSelf, PyObject* pKeywords)
{
    // Both forms become a list, so the message shows the names alike: a call f(a=1) gives "f()
    // takes no keyword arguments (got ['a'])" and the rest of the sentence.
    PyRef aNames(PyDict_Check(pKeywords) ? PyDict_Keys(pKeywords) : PySequence_List(pKeywords),
                 SAL_NO_ACQUIRE);
    if (!aNames.is())
        return nullptr;
    PyRef aText(PyObject_Str(aNames.get()), SAL_NO_ACQUIRE);
    // The text points into aText, which must therefore live until PyErr_Format has used it.
    const char* pNamesText = aText.is() ? PyUnicode_AsUTF8(aText.get()) : nullptr;
    // Failing to render the names must not hide the real complaint: that error is dropped and the
    // message shows "?" instead.
    PyErr_Clear();
    const std::string aMethod =
        toUtf8(reinterpret_cast<PyORV_callable*>(pSelf)->members->memberName);
    PyErr_Format(PyExc_TypeError,
                 "%s() takes no keyword arguments (got %s): a component method's arguments are "
                 "given by position",
                 aMethod.c_str(), pNamesText ? pNamesText : "?");
    return nullptr;
}

// An empty keyword dictionary counts as none. The tuple's item array is passed as it is, so a plan
// can read the arguments without a copy, and the tuple goes along so that callBound need not build
// one.
PyObject* PyORV_callable_call(PyObject* pSelf, PyObject* pArgs, PyObject* pKeywords)
{
    if (pKeywords && PyDict_Check(pKeywords) && PyDict_GET_SIZE(pKeywords) > 0)
        return refuseKeywords(pSelf, pKeywords);
    if (!pArgs || !PyTuple_Check(pArgs))
        return callBound(pSelf, nullptr, -1, pArgs);
    return callBound(pSelf, reinterpret_cast<PyTupleObject*>(pArgs)->ob_item,
                     PyTuple_GET_SIZE(pArgs), pArgs);
}

// Python's call without a tuple of the arguments; keywords are refused as by the call with one.
PyObject* PyORV_callable_vectorcall(PyObject* pSelf, PyObject* const* ppArgs, std::size_t nArgsF,
                                    PyObject* pKeywordNames)
{
    if (pKeywordNames && PyTuple_GET_SIZE(pKeywordNames) > 0)
        return refuseKeywords(pSelf, pKeywordNames);
    // Python may set a flag bit in nArgsF beside the count; PyVectorcall_NARGS removes it. No
    // tuple exists here, hence the null.
    return callBound(pSelf, ppArgs, PyVectorcall_NARGS(nArgsF), nullptr);
}

// Without Py_TPFLAGS_BASETYPE Python code cannot derive from the type, so an object that passes
// the type check has exactly the layout of PyORV. The starting reference count keeps the static
// object from being freed.
PyTypeObject g_aPyOrvType = []
{
    PyTypeObject t{};
    t.ob_base.ob_base.ob_refcnt = 1;
    t.tp_name = "pyorv";
    t.tp_basicsize = sizeof(PyORV);
    t.tp_dealloc = PyORV_del;
    t.tp_getattro = PyORV_getattr;
    t.tp_setattro = PyORV_setattr;
    t.tp_richcompare = PyORV_richcompare;
    t.tp_repr = PyORV_repr;
    t.tp_str = PyORV_str;
    t.tp_flags = Py_TPFLAGS_DEFAULT;
    return t;
}();

PyTypeObject g_aPyOrvCallableType = []
{
    PyTypeObject t{};
    t.ob_base.ob_base.ob_refcnt = 1;
    t.tp_name = "PyORV_callable";
    t.tp_basicsize = sizeof(PyORV_callable);
    t.tp_dealloc = PyORV_callable_del;
    t.tp_call = PyORV_callable_call;
    // Must go together with Py_TPFLAGS_HAVE_VECTORCALL: the flag makes Python read a function
    // pointer at this offset in each object. tp_call stays needed for callers that pass a tuple.
    t.tp_vectorcall_offset = offsetof(PyORV_callable, vectorcall);
    t.tp_flags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_HAVE_VECTORCALL;
    return t;
}();

// -- text form of values

OUString asciiHex(sal_Int64 n)
{
    return n < 0 ? u"0x-" + OUString::number(-n, 16) : u"0x" + OUString::number(n, 16);
}

void appendValue(rtl::OUStringBuffer& rBuf, const void* pData,
                 typelib_TypeDescriptionReference* pType, sal_Int32 nMode);

void appendCompound(rtl::OUStringBuffer& rBuf, const void* pData,
                    typelib_CompoundTypeDescription* pCompound, sal_Int32 nMode)
{
    rBuf.append(u"{ ");
    if (pCompound->pBaseTypeDescription)
    {
        // The base part starts at the same address as the whole, so pData is passed on unchanged.
        // It appears as the first entry, with its own type and braces, and a comma follows only if
        // there are members of the derived type.
        rBuf.append(val2str(pData, pCompound->pBaseTypeDescription->aBase.pWeakRef, nMode));
        if (pCompound->nMembers > 0)
            rBuf.append(u", ");
    }
    for (sal_Int32 i = 0; i < pCompound->nMembers; ++i)
    {
        if (i > 0)
            rBuf.append(u", ");
        rBuf.append(OUString(pCompound->ppMemberNames[i]));
        rBuf.append(u" = ");
        rBuf.append(val2str(static_cast<const char*>(pData) + pCompound->pMemberOffsets[i],
                            pCompound->ppTypeRefs[i], nMode));
    }
    rBuf.append(u" }");
}

// What the object tells of itself: its implementation, services and interfaces.
void appendSelfDescription(rtl::OUStringBuffer& rBuf, orv::XInterface* pObject)
{
    orv::Reference<lang::XServiceInfo> xInfo(pObject, orv::QUERY);
    if (xInfo.is())
    {
        rBuf.append(u"implementationName=");
        rBuf.append(xInfo->getImplementationName());
        rBuf.append(u", supportedServices={");
        orv::Sequence<OUString> aNames = xInfo->getSupportedServiceNames();
        for (sal_Int32 i = 0; i < aNames.getLength(); ++i)
        {
            if (i > 0)
                rBuf.append(u",");
            rBuf.append(aNames[i]);
        }
        rBuf.append(u"}");
    }
    orv::Reference<lang::XTypeProvider> xTypes(pObject, orv::QUERY);
    if (xTypes.is())
    {
        rBuf.append(u", supportedInterfaces={");
        orv::Sequence<orv::Type> aTypes = xTypes->getTypes();
        for (sal_Int32 i = 0; i < aTypes.getLength(); ++i)
        {
            if (i > 0)
                rBuf.append(u",");
            rBuf.append(aTypes[i].getTypeName());
        }
        rBuf.append(u"}");
    }
}

void appendInterface(rtl::OUStringBuffer& rBuf, orv::XInterface* pObject, sal_Int32 nMode)
{
    rBuf.append(u"0x");
    rBuf.append(
        OUString::number(static_cast<sal_Int64>(reinterpret_cast<std::intptr_t>(pObject)), 16));
    // Any mode but 0 stops at the address and makes no call to the object; mode 0 adds the
    // description in braces, which are empty for a null reference.
    if (nMode != 0)
        return;
    rBuf.append(u"{");
    if (pObject)
    {
        // An object behind a bridge that has gone answers no more; the text says so.
        rtl::OUStringBuffer aSelf;
        try
        {
            appendSelfDescription(aSelf, pObject);
            rBuf.append(aSelf);
        }
        catch (const lang::DisposedException& e)
        {
            rBuf.append(u"the object is gone: " + e.Message);
        }
        catch (const orv::RuntimeException& e)
        {
            rBuf.append(u"the object does not answer: " + e.Message);
        }
    }
    rBuf.append(u"}");
}

// pData is the address of the value, also for a sequence or an interface, where it is the address
// of the pointer. Nested values go back through val2str, so each carries its own type in front.
void appendValue(rtl::OUStringBuffer& rBuf, const void* pData,
                 typelib_TypeDescriptionReference* pType, sal_Int32 nMode)
{
    switch (pType->eTypeClass)
    {
    case typelib_TypeClass_CHAR:
        rBuf.append(u"'");
        rBuf.append(*static_cast<const sal_Unicode*>(pData));
        rBuf.append(u"'");
        break;
    case typelib_TypeClass_BOOLEAN:
        rBuf.append(*static_cast<const sal_Bool*>(pData) ? u"true" : u"false");
        break;
    case typelib_TypeClass_BYTE:
        rBuf.append(asciiHex(*static_cast<const sal_Int8*>(pData)));
        break;
    case typelib_TypeClass_SHORT:
        rBuf.append(asciiHex(*static_cast<const sal_Int16*>(pData)));
        break;
    case typelib_TypeClass_UNSIGNED_SHORT:
        rBuf.append(asciiHex(*static_cast<const sal_uInt16*>(pData)));
        break;
    case typelib_TypeClass_LONG:
        rBuf.append(asciiHex(*static_cast<const sal_Int32*>(pData)));
        break;
    case typelib_TypeClass_UNSIGNED_LONG:
        rBuf.append(asciiHex(*static_cast<const sal_uInt32*>(pData)));
        break;
    case typelib_TypeClass_HYPER:
    case typelib_TypeClass_UNSIGNED_HYPER:
        rBuf.append(asciiHex(*static_cast<const sal_Int64*>(pData)));
        break;
    case typelib_TypeClass_FLOAT:
        rBuf.append(OUString::number(*static_cast<const float*>(pData)));
        break;
    case typelib_TypeClass_DOUBLE:
        rBuf.append(OUString::number(*static_cast<const double*>(pData)));
        break;
    case typelib_TypeClass_STRING:
        rBuf.append(u"\"");
        rBuf.append(*static_cast<const OUString*>(pData));
        rBuf.append(u"\"");
        break;
    case typelib_TypeClass_TYPE:
        rBuf.append(static_cast<const orv::Type*>(pData)->getTypeName());
        break;
    case typelib_TypeClass_ANY:
    {
        const auto* pAny = static_cast<const orv_Any*>(pData);
        rBuf.append(u"{ ");
        // Prints the value inside with its real type: an any holding nothing gives "{ void }".
        rBuf.append(val2str(pAny->pData, pAny->pType, nMode));
        rBuf.append(u" }");
        break;
    }
    case typelib_TypeClass_ENUM:
    {
        sal_Int32 nValue = *static_cast<const sal_Int32*>(pData);
        orv::TypeDescription aTD(pType);
        auto* pEnum = aTD.as<typelib_EnumTypeDescription>();
        // Searches from the last entry to the first, so where two names share a value the later
        // one is shown. A missing description or an unknown value leaves i at -1 and gives "?".
        sal_Int32 i = pEnum ? pEnum->nEnumValues - 1 : -1;
        while (i >= 0 && pEnum->pEnumValues[i] != nValue)
            --i;
        rBuf.append(i >= 0 ? OUString(pEnum->ppEnumNames[i]) : OUString(u"?"));
        break;
    }
    case typelib_TypeClass_STRUCT:
    case typelib_TypeClass_EXCEPTION:
    {
        orv::TypeDescription aTD(pType);
        appendCompound(rBuf, pData, aTD.as<typelib_CompoundTypeDescription>(), nMode);
        break;
    }
    case typelib_TypeClass_SEQUENCE:
    {
        const orv_Sequence* pSeq = *static_cast<orv_Sequence* const*>(pData);
        // An empty sequence is done without loading the descriptions of the sequence and its
        // element type.
        if (pSeq->nElements == 0)
        {
            rBuf.append(u"{}");
            break;
        }
        orv::TypeDescription aTD(pType);
        typelib_TypeDescriptionReference* pElem = aTD.as<typelib_IndirectTypeDescription>()->pType;
        orv::TypeDescription aElemTD(pElem);
        rBuf.append(u"{ ");
        for (sal_Int32 i = 0; i < pSeq->nElements; ++i)
        {
            if (i > 0)
                rBuf.append(u", ");
            // The elements lie one after another, nSize bytes each: element 3 of a size 4 starts
            // at byte 12. The cast makes the product std::size_t, so a long sequence does not
            // overflow 32 bits.
            rBuf.append(val2str(pSeq->elements + static_cast<std::size_t>(i) * aElemTD->nSize,
                                pElem, nMode));
        }
        rBuf.append(u" }");
        break;
    }
    case typelib_TypeClass_INTERFACE:
        appendInterface(rBuf, *static_cast<orv::XInterface* const*>(pData), nMode);
        break;
    case typelib_TypeClass_UNION:
        // Adds nothing, so only the type name in parentheses shows.
        break;
    default:
        rBuf.append(u"?");
        break;
    }
}
} // namespace

// Gives the type name in parentheses, then the value: a LONG of 5 with the type name "long"
// becomes "(long)0x5". For a null or void type pData is not read. With nMode 0 interfaces are
// asked to describe themselves, so the call may run component code and throw.
OUString val2str(const void* pData, typelib_TypeDescriptionReference* pType, sal_Int32 nMode)
{
    if (!pType || pType->eTypeClass == typelib_TypeClass_VOID)
        return u"void";
    rtl::OUStringBuffer aBuf(64);
    aBuf.append(u"(");
    aBuf.append(OUString(pType->pTypeName));
    aBuf.append(u")");
    appendValue(aBuf, pData, pType, nMode);
    return aBuf.makeStringAndClear();
}

// Must have succeeded before an object of either type is made. On failure the Python error is left
// set, and the second type is not tried if the first fails.
bool readyObjectTypes()
{
    return PyType_Ready(&g_aPyOrvType) == 0 && PyType_Ready(&g_aPyOrvCallableType) == 0;
}

PyRef getPyOrvClass()
{
    return reinterpret_cast<PyObject*>(&g_aPyOrvType);
}

// For pyorv objects only, as nothing is checked. The reference points into the object, so the
// caller must keep the object alive while using it.
const orv::Any& bridgeHeldValue(PyObject* pObject)
{
    return internalsOf(pObject)->heldValue;
}

// Also for pyorv objects only, but the result is a reference of its own and outlasts the object.
// It may be null.
orv::Reference<script::XInvocation2> bridgeInvocation(PyObject* pObject)
{
    return internalsOf(pObject)->invocation;
}

PyRef PyORV_new(const orv::Any& rValue, const orv::Reference<lang::XSingleServiceFactory>& xFactory)
{
    // The class is tested first, because only for an interface does getValue() point to an
    // interface pointer. A null interface, and a value of any other class, becomes None.
    if (rValue.getValueTypeClass() == orv::TypeClass_INTERFACE &&
        *static_cast<orv::XInterface* const*>(rValue.getValue()))
        return PyORV_new_UNCHECKED(rValue, xFactory);
    return Py_None;
}

// Wraps the value whatever its class, so the caller answers for it being one that the factory can
// take. An exception from the factory passes through to the caller.
PyRef PyORV_new_UNCHECKED(const orv::Any& rValue,
                          const orv::Reference<lang::XSingleServiceFactory>& xFactory)
{
    PyORV* pSelf = PyObject_New(PyORV, &g_aPyOrvType);
    if (!pSelf)
        return {};
    // Must come before aSelf takes ownership: if the factory throws, aSelf releases the object and
    // PyORV_del deletes the members, which PyObject_New left uninitialised.
    pSelf->members = new PyORVInternals;
    PyRef aSelf(reinterpret_cast<PyObject*>(pSelf), SAL_NO_ACQUIRE);
    orv::Reference<script::XInvocation2> xInvocation;
    {
        PyThreadDetach aDetach;
        orv::Reference<orv::XInterface> xCreated =
            xFactory->createInstanceWithArguments(orv::Sequence<orv::Any>{rValue});
        // The query yields null instead of throwing where the interface is missing; the object is
        // made all the same.
        xInvocation.set(xCreated, orv::QUERY);
    }
    pSelf->members->invocation = xInvocation;
    pSelf->members->heldValue = rValue;
    return aSelf;
}

PyRef PyORV_callable_new(const orv::Reference<script::XInvocation2>& xInvocation,
                         const OUString& rMethodName,
                         const orv::Reference<lang::XSingleServiceFactory>& xFactory,
                         const orv::Reference<script::XTypeConverter>& xConverter,
                         ConversionMode eMode)
{
    PyORV_callable* pSelf = PyObject_New(PyORV_callable, &g_aPyOrvCallableType);
    if (!pSelf)
        return {};
    pSelf->vectorcall = PyORV_callable_vectorcall;
    pSelf->members = new PyORV_callable_Internals;
    pSelf->members->invocation = xInvocation;
    pSelf->members->invocationFactory = xFactory;
    pSelf->members->typeConverter = xConverter;
    pSelf->members->memberName = rMethodName;
    pSelf->members->conversionMode = eMode;
    // Null when the invocation has no direct way, and then every call goes through invoke. The
    // pointer is not counted; the reference stored above keeps its target alive.
    pSelf->members->direct = dynamic_cast<cppo::IDirectInvocation*>(xInvocation.get());
    return PyRef(reinterpret_cast<PyObject*>(pSelf), SAL_NO_ACQUIRE);
}

// Calls a method by name on a pyorv object or on a plain Python object. pArgs must be a tuple.
// Returns a new reference, or null with a Python error set.
PyObject* PyORV_invoke(PyObject* pObject, const char* pName, PyObject* pArgs)
{
    try
    {
        Runtime aRuntime;
        PyRef aCallable;
        PyRef aArgs(pArgs);
        if (PyObject_TypeCheck(pObject, &g_aPyOrvType))
        {
            PyORVInternals* pMembers = internalsOf(pObject);
            OUString aName = OUString::fromUtf8(pName);
            // The exception thrown here does not leave the function: the handler at the end raises
            // it in Python.
            if (!pMembers->invocation.is() || !pMembers->invocation->hasMethod(aName))
                throwRuntime(u"Attribute " + aName + u" unknown");
            RuntimeCargo* pCargo = aRuntime.getImpl()->cargo;
            aCallable = PyORV_callable_new(pMembers->invocation, aName, pCargo->invocationFactory,
                                           pCargo->typeConverter, ACCEPT_ANY_WRAPPER);
        }
        else
        {
            // A Python object's method expects plain values, so each argument wrapped as an any is
            // replaced by its "value" attribute in a new tuple; the caller's tuple stays as it
            // was. A bridge method gets the wrappers unopened, as its conversion accepts them.
            PyRef aAnyClass = getAnyClass(aRuntime);
            Py_ssize_t n = PyTuple_Size(pArgs);
            aArgs = PyRef(PyTuple_New(n), SAL_NO_ACQUIRE);
            for (Py_ssize_t i = 0; i < n; ++i)
            {
                PyObject* pItem = PyTuple_GetItem(pArgs, i);
                PyRef aItem(pItem);
                // Compared with 1 because the test can also give -1 for an error, which must not
                // count as a match.
                if (aAnyClass.is() && PyObject_IsInstance(pItem, aAnyClass.get()) == 1)
                    aItem = PyRef(PyObject_GetAttrString(pItem, "value"), SAL_NO_ACQUIRE);
                if (!aItem.is())
                    return nullptr;
                PyTuple_SET_ITEM(aArgs.get(), i, aItem.getAcquired());
            }
            aCallable = PyRef(PyObject_GetAttrString(pObject, pName), SAL_NO_ACQUIRE);
            if (!aCallable.is())
                return nullptr;
        }
        // For a bridge method this comes back into callBound through the callable's vector call.
        return PyObject_CallObject(aCallable.get(), aArgs.get());
    }
    catch (const orv::Exception&)
    {
        raisePyExceptionWithAny(cppo::getCaughtException());
    }
    return nullptr;
}

} // namespace pyorv
