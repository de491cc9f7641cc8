// Between store values and component values.

#pragma once

#include "configtree.hxx"

#include <orv/Any.hxx>
#include <orv/Type.hxx>
#include <rtl/ustring.hxx>

namespace office::config
{

inline rtl::OUString toOUString(const std::string& utf8)
{
    return rtl::OUString::fromUtf8(utf8);
}

inline std::string toUtf8(const rtl::OUString& s)
{
    auto o = s.toUtf8();
    return std::string(o.getStr(), static_cast<std::size_t>(o.getLength()));
}

/** The component type of a property of that type. */
com::tav::quor::orv::Type typeOf(ValueType type);

/** The value as an any; null is the empty any. */
com::tav::quor::orv::Any toAny(const Value& value);

/** The value of an any for a property of that type: integers of any width that fit, floats into
    doubles, and sequences of exactly the element type. nullopt when the any does not fit; the
    empty any gives the null value (whether null is allowed is the caller's check). */
std::optional<Value> fromAny(const com::tav::quor::orv::Any& any, ValueType type);

/** Whether a string of the value holds a control character the files cannot carry. */
bool hasUnstorableText(const Value& value);

} // namespace office::config
