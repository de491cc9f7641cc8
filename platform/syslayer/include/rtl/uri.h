/* URI escapes (RFC 3986): decoding of percent-escapes. */
#ifndef RTL_URI_H
#define RTL_URI_H

#include <rtl/textenc.h>
#include <rtl/ustring.h>
#include <sal/types.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef enum
    {
        /* The text is returned as it stands. */
        rtl_UriDecodeNone,
        /* Escapes are decoded as bytes of the given encoding; an escape, or a run of escapes,
         * that does not form a character of it is kept as written. */
        rtl_UriDecodeWithCharset
    } rtl_UriDecodeMechanism;

    /* Decodes pText into *pResult (which must hold a string or be null). Only UTF-8 forms
     * characters of several bytes; any other encoding is decoded byte by byte. */
    SAL_DLLPUBLIC void rtl_uriDecode(rtl_uString* pText, rtl_UriDecodeMechanism eMechanism,
                                     rtl_TextEncoding eCharset, rtl_uString** pResult);

#ifdef __cplusplus
}
#endif

#endif
