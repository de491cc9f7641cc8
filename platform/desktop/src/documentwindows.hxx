// Documents in windows on a display (the component behind `quoroffice FILE...`).
#pragma once

#include <com/tav/quor/lang/XMain.hxx>
#include <com/tav/quor/orv/XComponentContext.hxx>

namespace desktop
{
inline constexpr char16_t DOCUMENT_WINDOWS_IMPLEMENTATION_NAME[] =
    u"com.tav.quor.comp.framework.DocumentWindows";
inline constexpr char16_t DOCUMENT_WINDOWS_SERVICE_NAME[] = u"com.tav.quor.frame.DocumentWindows";

// XMain::run(["--display=NAME"], paths or URLs...): see documentwindows.cxx.
com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createDocumentWindows(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
} // namespace desktop
