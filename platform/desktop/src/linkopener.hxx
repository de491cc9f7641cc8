// Links a document asks the frame to open (a click on a link in a text, a click action): what
// kind of link it is, decided by its scheme alone, and handing the links of other programs to
// the system's opener. Nothing is ever run through a shell: the opener gets the URL as one
// argument, and a scheme not listed here is refused.

#pragma once

#include <com/tav/quor/orv/XComponentContext.hxx>
#include <orv/Reference.hxx>
#include <rtl/ustring.hxx>

namespace desktop
{
enum class LinkKind
{
    None,       // nothing to open
    InDocument, // "#name": a place in the document itself
    Document,   // a file: the office opens it in a window
    External,   // http, https, ftp, mailto: the desktop's program for it
    Refused     // any other scheme (scripts, macros, the office's own "private:" URLs ...)
};

/** The link resolved against the document it stands in (a relative link against the
    referer's folder when that is a file URL) and what kind it is. */
struct LinkTarget
{
    LinkKind eKind = LinkKind::None;
    rtl::OUString aURL;
};
LinkTarget ClassifyLink(const rtl::OUString& rURL, const rtl::OUString& rReferer);

/** Hands an external link to the system shell execute service; false, saying why on stderr,
    when there is none or it fails. */
bool OpenExternalLink(
    const com::tav::quor::orv::Reference<com::tav::quor::orv::XComponentContext>& xContext,
    const rtl::OUString& rURL);
} // namespace desktop
