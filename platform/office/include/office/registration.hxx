// Registering component libraries into a registry.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/registry/XImplementationRegistration.hxx>
#include <orv/Reference.hxx>

namespace office
{
inline constexpr char16_t IMPLEMENTATION_REGISTRATION_IMPLEMENTATION[] =
    u"com.tav.quor.comp.office.ImplementationRegistration";
inline constexpr char16_t IMPLEMENTATION_REGISTRATION_SERVICE[] =
    u"com.tav.quor.registry.ImplementationRegistration";

// registerImplementation lets the library write its implementations into a scratch registry
// first and copies them into the real one (below "/IMPLEMENTATIONS", with the library's
// location) only when the whole library succeeded; registering a library again replaces what
// it registered before. A null registry argument means the registry of the context's
// service manager.
com::tav::quor::orv::Reference<com::tav::quor::registry::XImplementationRegistration>
createImplementationRegistration(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context);
} // namespace office
