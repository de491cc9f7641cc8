// The office's one desktop: the component loader of every document kind, the frames of the
// loaded documents, and termination. Reached by service name; this header gives the names and
// the office's filter configuration that the desktop and the type detectors share.

#pragma once

#include <rtl/ustring.hxx>

#include <vector>

namespace desktop
{

inline constexpr char16_t DESKTOP_IMPLEMENTATION_NAME[] = u"com.tav.quor.comp.framework.Desktop";
inline constexpr char16_t DESKTOP_SERVICE_NAME[] = u"com.tav.quor.frame.Desktop";

// A kind of document: the factory's short name in "private:factory/<name>" URLs (empty when
// the kind is only ever loaded from files) and the document service that makes one.
struct DocumentKind
{
    const char16_t* pFactory;
    const char16_t* pService;
};

const std::vector<DocumentKind>& documentKinds();

// Registers the office's filters and document factories with the framework's filter list
// (appframe's QfxFilter), once per process; the desktop does it when it is made.
void registerFilterConfiguration();

} // namespace desktop
