// rtl::Uri: URI escapes (see rtl/uri.h).
#pragma once

#include <rtl/uri.h>
#include <rtl/ustring.hxx>

namespace rtl
{

class Uri
{
public:
    static OUString decode(const OUString& text, rtl_UriDecodeMechanism mechanism,
                           rtl_TextEncoding charset)
    {
        // The out parameter must hold a string or null, so result starts as a valid empty string
        // that the call replaces.
        OUString result;
        rtl_uriDecode(text.pData, mechanism, charset, &result.pData);
        return result;
    }
};

} // namespace rtl
