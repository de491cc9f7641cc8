// The URI reference factory: parses URI references (RFC 3986 syntax) into their parts.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>

namespace office
{
inline constexpr char16_t URI_REFERENCE_FACTORY_IMPLEMENTATION[] =
    u"com.tav.quor.comp.office.UriReferenceFactory";
inline constexpr char16_t URI_REFERENCE_FACTORY_SERVICE[] = u"com.tav.quor.uri.UriReferenceFactory";

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createUriReferenceFactory(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context);
} // namespace office
