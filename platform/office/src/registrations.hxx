// The host's layout of registered implementations in the registry:
//
//   /IMPLEMENTATIONS/<impl>/ORV/SERVICES/<service>     written by the component
//   /IMPLEMENTATIONS/<impl>/ORV/SINGLETONS/<name>      written by the component (optional)
//   /IMPLEMENTATIONS/<impl>/ORV/LOCATION   ascii       the library, as it was registered
//   /IMPLEMENTATIONS/<impl>/ORV/ACTIVATOR  ascii       the loader service that activates it
#pragma once

#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <com/tav/quor/registry/XSimpleRegistry.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <vector>

namespace office
{
struct Registration
{
    rtl::OUString implementation;
    std::vector<rtl::OUString> services;
    std::vector<rtl::OUString> singletons;
    rtl::OUString location;
    rtl::OUString activator;
};

// Every registered implementation, sorted by name; an unusable registry gives none.
std::vector<Registration> readRegistrations(
    const com::tav::quor::orv::Reference<com::tav::quor::registry::XSimpleRegistry>& registry);

// The key of one implementation ("/IMPLEMENTATIONS/<impl>"), or null.
com::tav::quor::orv::Reference<com::tav::quor::registry::XRegistryKey> openImplementationKey(
    const com::tav::quor::orv::Reference<com::tav::quor::registry::XSimpleRegistry>& registry,
    const rtl::OUString& implementation);

// The last segment of an absolute key name.
rtl::OUString keyBaseName(const rtl::OUString& keyName);

// Whether both keys hold the same value and the same subkeys with the same values.
bool sameKeyTree(const com::tav::quor::orv::Reference<com::tav::quor::registry::XRegistryKey>& a,
                 const com::tav::quor::orv::Reference<com::tav::quor::registry::XRegistryKey>& b);

// Copies the value and all subkeys of source into target.
void copyKeyTree(
    const com::tav::quor::orv::Reference<com::tav::quor::registry::XRegistryKey>& source,
    const com::tav::quor::orv::Reference<com::tav::quor::registry::XRegistryKey>& target);
} // namespace office
