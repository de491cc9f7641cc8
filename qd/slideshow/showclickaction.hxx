// What a shape's click action or a clicked hyperlink names, as the show opens it.
#pragma once

#include <rtl/ustring.hxx>

namespace qd
{
/** The URL with the page named after its first "#" in the user interface's words ("page3"
    becomes "Slide 3"); without "#" the URL itself. */
rtl::OUString ShowBookmarkUrl(const rtl::OUString& rUrl);

/** The file a "run program" action names, as an absolute file URL: a system path or a URL
    relative to the document's own URL is made absolute. Empty for any other protocol, and
    for a relative name when the document has no file URL. */
rtl::OUString ShowProgramFileUrl(const rtl::OUString& rBookmark, const rtl::OUString& rBaseUrl);

/** The URL made absolute against the document's own URL: a system path becomes a file URL, a
    relative name (with its fragment) is resolved against a file URL base, a fragment alone
    follows the base; a URL with a scheme, and anything without a file base, stays as it is. */
rtl::OUString AbsoluteDocumentUrl(const rtl::OUString& rUrl, const rtl::OUString& rBaseUrl);
} // namespace qd
