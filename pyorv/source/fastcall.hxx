// A method's plan for calls from Python whose arguments need no coercion (fastcall.cxx).
#pragma once

#include "pyorv_impl.hxx"

#include <cppo/directinvocation.hxx>
#include <orv/TypeDescription.hxx>

#include <memory>

namespace pyorv
{
class CallPlan
{
public:
    static constexpr sal_Int32 MAX_PARAMS = 8;
    static constexpr sal_Int32 RETURN_SIZE = 64;

    // The parameter kinds a Python value can be for as it is.
    enum class Kind
    {
        None,
        Boolean,
        Byte,
        Short,
        UnsignedShort,
        Long,
        UnsignedLong,
        Hyper,
        Double,
        String,
        Interface
    };

    /** The plan of a method, made from its description; null where no call of it can go
        this way (an out or in/out parameter, a parameter of a kind the invocation always
        converts, more than MAX_PARAMS parameters, a large result). */
    static std::unique_ptr<CallPlan> make(const cppo::IDirectInvocation::BinaryMethod& rMethod);

    /** Calls the method with the nArgs arguments at ppArgs where each is a value of exactly
        its parameter's type: true, and rResult the result (null with a Python error where
        Python could not make it). False, and nothing called, where an argument needs the
        invocation's path. The callee's exception is thrown as the invocation throws it, an
        InvocationTargetException. Needs the interpreter lock, and leaves it during the call. */
    bool call(PyObject* const* ppArgs, Py_ssize_t nArgs, const Runtime& rRuntime,
              PyRef& rResult) const;

private:
    class Frame;
    CallPlan() = default;

    // Both held by the invocation object, which the bound method holds.
    orv_Interface* m_pTarget = nullptr;
    typelib_TypeDescription* m_pMethod = nullptr;
    sal_Int32 m_nParams = 0;
    Kind m_aKinds[MAX_PARAMS] = {};
    orv::TypeDescription m_aParams[MAX_PARAMS];
    orv::TypeDescription m_aReturn;
};

} // namespace pyorv
