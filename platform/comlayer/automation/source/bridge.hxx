// Office values as automation objects and back.
#pragma once

#include <comlayer/dispatch.hxx>

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/lang/XSingleServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/reflection/XIdlReflection.hxx>
#include <com/tav/quor/script/XInvocation.hxx>
#include <com/tav/quor/script/XInvocation2.hxx>
#include <com/tav/quor/script/XInvocationAdapterFactory2.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <orv/WeakReference.hxx>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace comautomation
{
namespace orv = com::tav::quor::orv;

inline std::u16string toU16(const rtl::OUString& r)
{
    return std::u16string(r.getStr(), static_cast<std::size_t>(r.getLength()));
}

inline rtl::OUString toOUString(const std::u16string& r)
{
    return rtl::OUString(r.data(), static_cast<sal_Int32>(r.size()));
}

// The services the bridge works through, shared by every object it hands out.
struct BridgeServices
{
    orv::Reference<orv::XComponentContext> xContext;
    orv::Reference<com::tav::quor::lang::XMultiServiceFactory> xFactory;
    orv::Reference<com::tav::quor::lang::XSingleServiceFactory> xInvocationFactory;
    orv::Reference<com::tav::quor::reflection::XIdlReflection> xReflection;
    // Makes the office interfaces a client's object stands for (a listener handed to a call).
    orv::Reference<com::tav::quor::script::XInvocationAdapterFactory2> xAdapterFactory;
    // The invocation of each client object while one lives: the same object handed again (to
    // remove a listener it added) is the same office object.
    std::mutex aClientMutex;
    std::map<IDispatch*, orv::WeakReference<com::tav::quor::script::XInvocation>> aClients;
};

// An automation object's office value, reached by QueryInterface with IID_IOrvValue.
extern const IID IID_IOrvValue;
struct IOrvValue : IUnknown
{
    // The value as it is now (a struct's members as last written), held by the object: valid
    // while the caller holds the object and writes no member of it.
    virtual const orv::Any& GetValue() = 0;
    // Replaces a struct's value by another of its type.
    virtual void SetValue(const orv::Any& rValue) = 0;

protected:
    ~IOrvValue() = default;
};

// Null for a void value or an empty reference.
CComPtr<IDispatch> dispatchOf(const std::shared_ptr<BridgeServices>& pServices,
                              const orv::Any& rValue);

// VARIANT to office value: numbers, truth values and strings as such, objects of the bridge as
// their values, arrays as sequences of values; other objects (the client's own) as an empty
// reference (an argument of a call takes them as the interface its parameter names).
orv::Any anyOf(const VARIANT& rVariant);
// The same into rOut, a bridge object's value copied once (an argument of a call).
void assignAnyOf(orv::Any& rOut, const VARIANT& rVariant);

// Office value to VARIANT: objects and structs as automation objects, sequences as arrays of
// VARIANTs. False for a value of no automation type.
bool variantOf(const std::shared_ptr<BridgeServices>& pServices, const orv::Any& rValue,
               VARIANT* pVariant);

// The text of a failure the office raised, for EXCEPINFO.
void fillException(EXCEPINFO* pExcepInfo, const std::u16string& rText);
} // namespace comautomation
