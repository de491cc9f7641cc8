// Loading component libraries: finding the library, checking its environment, and calling
// its entry points.
#pragma once

#include <com/tav/quor/lang/XMultiServiceFactory.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/registry/XRegistryKey.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

#include <string>

namespace office
{
inline constexpr char16_t SHARED_LIBRARY_LOADER_IMPLEMENTATION[] =
    u"com.tav.quor.comp.office.SharedLibraryLoader";
inline constexpr char16_t SHARED_LIBRARY_LOADER_SERVICE[] = u"com.tav.quor.loader.SharedLibrary";

// The directory that holds liboffice.so: where component libraries named without a
// directory are looked for.
std::string programDirectory();

// The file a location names: a bare file name lies in the program directory, a file URL is
// turned into its path, any other path is taken as given.
std::string resolveComponentLocation(const rtl::OUString& location);

// Whether the file is a shared library that exports component_getImplementationEnvironment.
// Reads its symbol tables; only a file whose tables cannot be read is loaded and unloaded to look.
bool isComponentLibrary(const std::string& path);

// Lets the library at location write its implementations below key. Throws
// CannotRegisterImplementationException naming the library when it cannot be loaded, has no
// entry points, answers another environment than "msci", or its writeInfo fails or throws.
void writeComponentInfo(
    const rtl::OUString& location,
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>&
        serviceManager,
    const com::tav::quor::orv::Reference<com::tav::quor::registry::XRegistryKey>& key);

// The factory for implementationName from the library at location; throws
// CannotActivateFactoryException for the same failures, or when the library has no factory
// for that name.
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> activateComponentFactory(
    const rtl::OUString& implementationName, const rtl::OUString& location,
    const com::tav::quor::orv::Reference<com::tav::quor::lang::XMultiServiceFactory>&
        serviceManager,
    const com::tav::quor::orv::Reference<com::tav::quor::registry::XRegistryKey>& key);

// The XImplementationLoader over the functions above, for the service manager and
// registration (service "com.tav.quor.loader.SharedLibrary").
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createSharedLibraryLoader(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context);
} // namespace office
