#pragma once
// What a shape's click action or a clicked hyperlink names, as the show opens it.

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
} // namespace qd
