// Common includes of the helper headers and the short namespace names they use.

#pragma once

#include <sal/types.h>
#include <rtl/ustring.hxx>
#include <orv/Any.hxx>
#include <orv/Reference.hxx>
#include <orv/Sequence.hxx>
#include <orv/Type.hxx>
#include <com/tav/quor/orv/XInterface.hxx>

namespace com::tav::quor::orv
{
}
namespace com::tav::quor::lang
{
}
namespace com::tav::quor::beans
{
}
namespace com::tav::quor::container
{
}
namespace com::tav::quor::registry
{
}

namespace cppo
{

namespace orv = ::com::tav::quor::orv;
namespace lang = ::com::tav::quor::lang;
namespace beans = ::com::tav::quor::beans;
namespace container = ::com::tav::quor::container;
namespace registry = ::com::tav::quor::registry;

namespace detail
{

/** The component type of T (an interface, struct, sequence or basic type). */
template <class T> inline const orv::Type& typeOf()
{
    return ::com::tav::quor::orv::typeOf<T>();
}

} // namespace detail

} // namespace cppo
