// The names the user sees for text encodings, from the drawing layer's texts: encodings
// without a name have none to show.

#pragma once

#include <rtl/textenc.h>
#include <rtl/ustring.hxx>

class QvxTextEncodingTable
{
public:
    /** The encoding's name; empty when the table has none. */
    rtl::OUString GetTextString(rtl_TextEncoding eEncoding) const;
    /** The encoding of a name; RTL_TEXTENCODING_DONTKNOW for a name the table does not have. */
    rtl_TextEncoding GetTextEncoding(const rtl::OUString& rName) const;
};
