// Copying between two property sets by name.

#pragma once

#include <com/tav/quor/beans/XPropertySet.hxx>
#include <orv/Reference.hxx>

namespace comphelper
{

/** Sets every property of the source that the destination has and may change to the source's
    value. A value the destination refuses is skipped, so one bad property does not keep the
    others from being copied. */
void copyProperties(
    const ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XPropertySet>& xSource,
    const ::com::tav::quor::orv::Reference<::com::tav::quor::beans::XPropertySet>& xDest);

} // namespace comphelper
