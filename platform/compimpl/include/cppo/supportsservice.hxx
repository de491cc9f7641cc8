// Whether a service name is among an implementation's supported service names.
#pragma once

#include <cppo/detail/base.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

namespace cppo
{

/** True when rServiceName is one of the implementation's supported service names. */
bool supportsService(lang::XServiceInfo* pImplementation, const rtl::OUString& rServiceName);

} // namespace cppo
