// Links of the package's image controls: made relative to the document when written, path
// variables replaced and made absolute again when read.

#pragma once

#include <rtl/ustring.hxx>

namespace rptxml
{

// The reference to rURL as seen from rBase (RFC 3986 resolution is its inverse); rURL itself
// when rBase is empty, either is no hierarchical URL, or they differ in scheme or authority.
rtl::OUString relativeReference(const rtl::OUString& rURL, const rtl::OUString& rBase);

// rReference resolved against rBase (RFC 3986); rReference itself when it has a scheme, is
// empty or rBase is empty.
rtl::OUString absoluteReference(const rtl::OUString& rReference, const rtl::OUString& rBase);

// The office's path variables ("$(home)", "$(user)" ...) replaced; empty when one of them is
// unknown, so that a link never names a path nobody can tell.
rtl::OUString substitutePathVariables(const rtl::OUString& rText);

} // namespace rptxml
