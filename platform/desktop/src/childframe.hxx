// The frame service: a frame inside a window another component gives it (its container
// window), into which a component of a ".component:" URL is loaded; the query designer's
// preview shows the data browser in one.
#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>

namespace desktop
{
inline constexpr char16_t CHILD_FRAME_IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.framework.Frame";
inline constexpr char16_t CHILD_FRAME_SERVICE_NAME[] = u"com.tav.quor.frame.Frame";

com::tav::quor::orv::Reference<com::tav::quor::orv::XInterface> createChildFrame(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext);
} // namespace desktop
