// Calls any member of an interface of a C++ object by its type description: the object is
// mapped into the binary environment and the member dispatched there, so one path serves every
// interface the API declares.
#pragma once

#include <com/tav/quor/script/XTypeConverter.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <orv/TypeDescription.hxx>

#include <vector>

namespace office::scripting
{
namespace orv = com::tav::quor::orv;

// A value coerced to the type: plain assignment first, then the type converter. Throws
// IllegalArgumentException or CannotConvertException when neither fits.
orv::Any coerce(const orv::Any& rValue, const orv::Type& rType,
                const orv::Reference<com::tav::quor::script::XTypeConverter>& xConverter);

// Calls a method (INTERFACE_METHOD description) of xObject, which must offer the declaring
// interface. Exceptions of the callee are thrown as InvocationTargetException; arguments that
// do not fit raise IllegalArgumentException (position of the argument) or CannotConvertException.
orv::Any callMethod(const orv::Reference<orv::XInterface>& xObject,
                    const orv::TypeDescription& rMethod, const orv::Sequence<orv::Any>& rArgs,
                    orv::Sequence<sal_Int16>& rOutIndex, orv::Sequence<orv::Any>& rOutValues,
                    const orv::Reference<com::tav::quor::script::XTypeConverter>& xConverter);

// Reads (pValue null) or writes an attribute (INTERFACE_ATTRIBUTE description).
orv::Any accessAttribute(const orv::Reference<orv::XInterface>& xObject,
                         const orv::TypeDescription& rAttribute, const orv::Any* pValue,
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
