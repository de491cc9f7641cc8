// The text document's component objects over the text model.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>

namespace textdoc
{

inline constexpr char16_t DOCUMENT_IMPLEMENTATION_NAME[] =
    u"com.tav.quor.comp.textdoc.TextDocument";
inline constexpr char16_t DOCUMENT_SERVICE_NAME[] = u"com.tav.quor.text.TextDocument";
inline constexpr char16_t DETECTION_IMPLEMENTATION_NAME[] =
    u"com.tav.quor.comp.textdoc.TypeDetection";
inline constexpr char16_t DETECTION_SERVICE_NAME[] = u"com.tav.quor.document.ExtendedTypeDetection";
// The type and filter of OpenDocument text, as the office's filter configuration names them.
inline constexpr char16_t TEXT_TYPE_NAME[] = u"writer8";
inline constexpr char16_t PDF_EXPORT_FILTER[] = u"writer_pdf_Export";

// An empty text document (one empty paragraph). Changes it records carry the author the user
// profile of the context's configuration names.
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createTextDocument(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext = {});
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createTypeDetection();

} // namespace textdoc
