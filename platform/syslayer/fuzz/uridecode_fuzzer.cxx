// URI decoding of outside text: any input decodes, and never into more code units than it had.
#include <rtl/uri.hxx>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size)
{
    // Bytes taken as Latin-1 code units, so every escape and stray '%' can be formed.
    rtl::OUString aText(reinterpret_cast<const char*>(data), sal_Int32(size),
                        RTL_TEXTENCODING_ISO_8859_1);
    for (rtl_TextEncoding eCharset : {RTL_TEXTENCODING_UTF8, RTL_TEXTENCODING_ISO_8859_1})
    {
        const rtl::OUString aDecoded = rtl::Uri::decode(aText, rtl_UriDecodeWithCharset, eCharset);
        if (aDecoded.getLength() > aText.getLength())
            std::abort();
    }
    return 0;
}
