// The few type-system services the helpers need from the core.

#pragma once

#include <cppo/detail/base.hxx>

namespace cppo::detail
{

bool isVoid(const orv::Type& rType);

/** The base interface of an interface type, or the void type for XInterface and non-interfaces. */
orv::Type interfaceBaseOf(const orv::Type& rType);

/** Sets rAny to the interface p, typed as rType (an interface type p implements). */
void setInterface(orv::Any& rAny, orv::XInterface* p, const orv::Type& rType);

} // namespace cppo::detail
