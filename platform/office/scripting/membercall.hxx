// Calls any member of an interface of a C++ object by its type description: the object is
// mapped into the binary environment and the member dispatched there, so one path serves every
// interface the API declares.
#pragma once

#include <com/tav/quor/script/XTypeConverter.hxx>
#include <orv/Any.hxx>
#include <orv/dispatcher.h>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <orv/TypeDescription.hxx>

#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace office::scripting
{
namespace orv = com::tav::quor::orv;

// A value coerced to the type: plain assignment first, then the type converter. Throws
// IllegalArgumentException or CannotConvertException when neither fits.
orv::Any coerce(const orv::Any& rValue, const orv::Type& rType,
                const orv::Reference<com::tav::quor::script::XTypeConverter>& xConverter);

// An object to call, with each of its interfaces mapped into the binary environment once (a
// remote object is queried once per interface, not once per call).
class CallTarget
{
public:
    explicit CallTarget(const orv::Reference<orv::XInterface>& xObject);
    ~CallTarget();
    CallTarget(const CallTarget&) = delete;
    CallTarget& operator=(const CallTarget&) = delete;

    const orv::Reference<orv::XInterface>& object() const { return m_xObject; }
    // The binary interface of that type (held by this object); throws RuntimeException when
    // the object does not offer it.
    orv_Interface* binary(typelib_InterfaceTypeDescription* pInterface);

private:
    struct Mapped
    {
        typelib_InterfaceTypeDescription* pType;
        orv_Interface* pBinary;
    };
    const Mapped& mapped(typelib_InterfaceTypeDescription* pInterface); // m_aMutex held

    orv::Reference<orv::XInterface> m_xObject;
    std::mutex m_aMutex;
    std::vector<std::unique_ptr<Mapped>> m_aMapped;
    std::atomic<const Mapped*> m_pLast{nullptr}; // the entry called last, read without the lock
};

// What a call of a method needs of its description, fetched once: the method, the description
// of each parameter's type and of the result's.
struct MethodShape
{
    explicit MethodShape(const orv::TypeDescription& rMethod);

    orv::TypeDescription aMethod;
    std::vector<orv::TypeDescription> aParams;
    orv::TypeDescription aReturn;
    bool bOut = false; // any parameter [out] or [inout]
};

// Calls a method (INTERFACE_METHOD description) of the target, which must offer the declaring
// interface. Exceptions of the callee are thrown as InvocationTargetException; arguments that
// do not fit raise IllegalArgumentException (position of the argument) or CannotConvertException.
orv::Any callMethod(CallTarget& rTarget, const orv::TypeDescription& rMethod,
                    const orv::Sequence<orv::Any>& rArgs, orv::Sequence<sal_Int16>& rOutIndex,
                    orv::Sequence<orv::Any>& rOutValues,
                    const orv::Reference<com::tav::quor::script::XTypeConverter>& xConverter);
orv::Any callMethod(CallTarget& rTarget, const MethodShape& rShape,
                    const orv::Sequence<orv::Any>& rArgs, orv::Sequence<sal_Int16>& rOutIndex,
                    orv::Sequence<orv::Any>& rOutValues,
                    const orv::Reference<com::tav::quor::script::XTypeConverter>& xConverter);
// The same with nArgs arguments at pArgs.
orv::Any callMethod(CallTarget& rTarget, const MethodShape& rShape, const orv::Any* pArgs,
                    sal_Int32 nArgs, orv::Sequence<sal_Int16>& rOutIndex,
                    orv::Sequence<orv::Any>& rOutValues,
                    const orv::Reference<com::tav::quor::script::XTypeConverter>& xConverter);

// Reads (pValue null) or writes an attribute (INTERFACE_ATTRIBUTE description).
orv::Any accessAttribute(CallTarget& rTarget, const orv::TypeDescription& rAttribute,
                         const orv::Any* pValue,
                         const orv::Reference<com::tav::quor::script::XTypeConverter>& xConverter);

// The interface types the object offers: its XTypeProvider's list, else the given type.
orv::Sequence<orv::Type> interfaceTypesOf(const orv::Reference<orv::XInterface>& xObject,
                                          const orv::Type& rDeclared);

// Every member of the interfaces (inherited ones included), in order, and a member's plain name.
std::vector<orv::TypeDescription> allMembers(const orv::Sequence<orv::Type>& rTypes);
rtl::OUString memberName(const orv::TypeDescription& rMember);

// Members of the interfaces by plain name, first found first (inherited members included).
orv::TypeDescription findMember(const orv::Sequence<orv::Type>& rTypes, const rtl::OUString& rName);

} // namespace office::scripting
