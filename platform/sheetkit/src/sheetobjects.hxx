// The component objects over a loaded spreadsheet document.
#pragma once

#include <sheetkit/sheetmodel.hxx>

#include <com/tav/quor/orv/XInterface.hxx>
#include <orv/Reference.hxx>

namespace sheetkit
{

inline constexpr char16_t DESKTOP_IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.sheetkit.Desktop";
inline constexpr char16_t DESKTOP_SERVICE_NAME[] = u"com.tav.quor.frame.Desktop";

// The loader of spreadsheet documents (frame::XComponentLoader).
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createDesktop();
// A document component over loaded data (sheet::XSpreadsheetDocument, lang::XComponent).
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface>
createDocument(std::shared_ptr<const DocumentData> pDoc);

} // namespace sheetkit
