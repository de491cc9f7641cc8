// Reading a string out of a value whose type the caller does not control.

#pragma once

#include <orv/Any.hxx>
#include <rtl/ustring.hxx>

namespace comphelper
{

/** The string the value holds; empty for a void value or one of another type. */
inline rtl::OUString getString(const com::tav::quor::orv::Any& rValue)
{
    rtl::OUString sValue;
    if (rValue.getValueTypeClass() == com::tav::quor::orv::TypeClass_STRING)
        rValue >>= sValue;
    return sValue;
}

} // namespace comphelper
