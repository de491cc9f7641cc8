// An invocation object in this process that calls its methods by a handle found once, with the
// arguments in an array: what its invoke does, without a sequence of the arguments or a lookup of
// the name at every call. A script bridge finds it by a cast of the invocation it was given.

#pragma once

#include <orv/Any.hxx>
#include <orv/Sequence.hxx>
#include <orv/dispatcher.h>
#include <rtl/ustring.hxx>

namespace cppo
{

class IDirectInvocation
{
public:
    /** The method invoke calls by that name; null where invoke finds no method of it (invoke
        then raises what it raises). Valid while the invocation object lives. */
    virtual const void* findMethod(const rtl::OUString& rName) = 0;
    /** invoke of the method found, with nArgs arguments from pArgs: the same result, out values
        and exceptions. */
    virtual com::tav::quor::orv::Any
    invokeMethod(const void* pMethod, const com::tav::quor::orv::Any* pArgs, sal_Int32 nArgs,
                 com::tav::quor::orv::Sequence<sal_Int16>& rOutIndex,
                 com::tav::quor::orv::Sequence<com::tav::quor::orv::Any>& rOutValues) = 0;

    /** The target's binary interface that declares the method found, and the method's
        description, both held by the invocation object: for a caller that makes the binary
        values of a call itself where they need no coercion. Null members where the object does
        not offer that interface (invokeMethod then raises what invoke raises). */
    struct BinaryMethod
    {
        orv_Interface* pTarget = nullptr;
        typelib_TypeDescription* pMethod = nullptr;
    };
    virtual BinaryMethod binaryMethod(const void* pMethod) = 0;

protected:
    ~IDirectInvocation() = default;
};

} // namespace cppo
