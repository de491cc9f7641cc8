// Building the office: registry, service manager with the host's own implementations,
// component context, and the registration of the component libraries the setup names.
//
// The ini file, read with the bootstrap reader (KEY=VALUE lines; "#" and ";" start comments; a
// "[Section]" line is ignored; "$ORIGIN" in a value is the ini's directory, "$NAME" other
// bootstrap values or environment variables):
//   ORV_REGISTRY    the registry file (URL or path; relative to the ini); created when missing.
//                   Without it the registry lives in memory.
//   ORV_COMPONENTS  component libraries to register at start, separated by blanks.
//   ORV_CONFIG      the configuration directory of the configuration provider.
//   ORV_RESOURCES   the UI resource directory.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <string>
#include <vector>

namespace office
{
struct OfficeSetup
{
    rtl::OUString registry; // empty: in memory
    std::vector<rtl::OUString> components;
    rtl::OUString configuration;
    rtl::OUString resources;
};

// $QUOR_USER_DIR when set, else "<program directory>/../var".
std::string defaultDataDirectory();
// The registry file and configuration directory the host and the default bootstrap share.
std::string defaultRegistryPath();
std::string defaultConfigurationDirectory();

// An empty ini URL given to office_bootstrapInitialComponentContext means
// "<program directory>/quoroffice.ini" when it exists, else the default registry and
// configuration directory.
//
// Reads an ini as described above; a missing or unreadable file raises RuntimeException.
OfficeSetup readOfficeIni(const rtl::OUString& iniUrlOrPath);

// Builds the context; registration failures raise CannotRegisterImplementationException,
// an unusable registry InvalidRegistryException. The caller disposes the context, which
// disposes the service manager and the singletons.
com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>
createOfficeContext(const OfficeSetup& setup);
} // namespace office
