// The office's macro expander: expands bootstrap macros ("$NAME", "${NAME}") in a text.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>

namespace office
{
inline constexpr char16_t MACRO_EXPANDER_SINGLETON[] = u"com.tav.quor.util.theMacroExpander";
inline constexpr char16_t MACRO_EXPANDER_IMPLEMENTATION[] =
    u"com.tav.quor.comp.office.MacroExpander";
inline constexpr char16_t MACRO_EXPANDER_SERVICE[] = u"com.tav.quor.util.MacroExpander";

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createMacroExpander(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context);
} // namespace office
