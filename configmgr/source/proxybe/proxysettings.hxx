// The proxy settings of the configuration component "org.lumivex.Inet": the system's proxy list
// ("host:port" for every scheme, "scheme=host:port" for one, separated by spaces) and bypass
// list (names separated by spaces) turned into property records.

#pragma once

#include <com/tav/quor/configuration/backend/PropertyInfo.hxx>
#include <orv/Sequence.hxx>
#include <rtl/ustring.hxx>

struct ProxySetting
{
    rtl::OUString Server;
    rtl::OUString Port;
};

/** The first entry of the proxy list for the scheme (empty: an entry without "="). */
ProxySetting findProxySetting(const rtl::OUString& rProxyList, const rtl::OUString& rScheme);

/** The records for the lists, "lvInetProxyType" first. */
com::tav::quor::orv::Sequence<com::tav::quor::configuration::backend::PropertyInfo>
proxyRecords(const rtl::OUString& rProxyList, const rtl::OUString& rBypassList);

/** The lists from the environment of this process, in the system's format: "all_proxy" for
    every scheme, "http_proxy", "https_proxy" and "ftp_proxy" (each also in capitals) for
    theirs, each reduced to host and port (scheme, user name, password and path dropped); the
    bypass list from "no_proxy", its commas turned into spaces. */
rtl::OUString proxyListFromEnvironment();
rtl::OUString bypassListFromEnvironment();
