// The component objects over a loaded spreadsheet document.
#pragma once

#include <sheetkit/sheetmodel.hxx>

#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>

namespace sheetkit
{

inline constexpr char16_t DOCUMENT_IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.sheetkit.Document";
inline constexpr char16_t DOCUMENT_SERVICE_NAME[] = u"com.tav.quor.sheet.SpreadsheetDocument";

// A spreadsheet document without sheets, which loads one from a file (frame::XLoadable): the
// document service the office's desktop makes.
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createEmptyDocument();
// A document component over loaded data (sheet::XSpreadsheetDocument, lang::XComponent).
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
createDocument(std::shared_ptr<DocumentData> pDoc);

} // namespace sheetkit
