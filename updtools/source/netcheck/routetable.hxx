// The internet connection test: whether the routing tables have a default route.
#pragma once

#include <string>

namespace netcheck
{
/** True when a routing table in the kernel's /proc/net/route or /proc/net/ipv6_route layout
    holds a usable default route over an interface other than the loopback one. */
bool HasDefaultRoute(const std::string& rIpv4Table, const std::string& rIpv6Table);
/** The same over the kernel's current tables. */
bool SystemReportsConnection();
} // namespace netcheck
