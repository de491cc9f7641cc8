// The office's document templates: the folders of its template path as contents.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>

namespace office
{
inline constexpr char16_t DOCUMENT_TEMPLATES_IMPLEMENTATION[] =
    u"com.tav.quor.comp.office.DocumentTemplates";
inline constexpr char16_t DOCUMENT_TEMPLATES_SERVICE[] = u"com.tav.quor.frame.DocumentTemplates";

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createDocumentTemplates(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& context);
} // namespace office
