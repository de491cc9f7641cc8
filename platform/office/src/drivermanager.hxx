// The database driver manager: finds, among the implementations registered for the driver
// service, the one that accepts a URL, and connects through it.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>

namespace office
{
inline constexpr char16_t DRIVER_MANAGER_IMPLEMENTATION[] =
    u"com.tav.quor.comp.office.DriverManager";
inline constexpr char16_t DRIVER_MANAGER_SERVICE[] = u"com.tav.quor.qdbc.DriverManager";
inline constexpr char16_t DRIVER_SERVICE[] = u"com.tav.quor.qdbc.Driver";

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createDriverManager(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context);
} // namespace office
