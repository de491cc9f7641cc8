// Writing text into RTF in an encoding.
#include <uitools/rtfout.hxx>

#include <basetools/stream.hxx>
#include <rtl/textcvt.h>

#include <cstdio>
#include <string>

namespace
{

// Turns text into RTF bytes: Out_String has Escaped build the whole string and then writes it to
// the stream in one go. Escaped walks the text by UTF-16 unit, escapes RTF's own signs and passes
// units from 0x80 up to appendNonAscii. That one prefers the bytes of the target encoding and
// falls back on Unicode numbers.
void appendNonAscii(std::string& rOut, sal_Unicode c, rtl_TextEncoding eEncoding)
{
    rtl::OString aBytes;
    if (eEncoding != RTL_TEXTENCODING_UTF8 && (c < 0xd800 || c >= 0xe000) &&
        rtl::OUString(&c, 1).convertToString(&aBytes, eEncoding,
                                             RTL_UNICODETOTEXT_FLAGS_UNDEFINED_ERROR |
                                                 RTL_UNICODETOTEXT_FLAGS_INVALID_ERROR))
    {
        for (sal_Int32 i = 0; i < aBytes.getLength(); ++i)
        {
            char aHex[8];
            // The cast keeps a byte such as 0xe9 from being sign-extended, so it becomes \'e9 and
            // fits the buffer.
            std::snprintf(aHex, sizeof aHex, "\\'%02x", unsigned(sal_uInt8(aBytes[i])));
            rOut += aHex;
        }
        return;
    }
    // RTF numbers are signed 16-bit; each unit of a surrogate pair is written on its own.
    rOut += "\\u" + std::to_string(int(sal_Int16(c))) + "?";
}

} // namespace

// Control characters other than line break and tab, and 0x7f, match no branch and are dropped.
rtl::OString RTFOutFuncs::Escaped(const rtl::OUString& rText, rtl_TextEncoding eEncoding)
{
    std::string aOut;
    for (sal_Int32 i = 0; i < rText.getLength(); ++i)
    {
        const sal_Unicode c = rText[i];
        if (c == '\\' || c == '{' || c == '}')
            aOut += std::string("\\") + char(c);
        else if (c == '\n')
            aOut += "\\line ";
        else if (c == '\t')
            aOut += "\\tab ";
        else if (c >= 0x20 && c < 0x7f)
            aOut += char(c);
        else if (c >= 0x80)
            appendNonAscii(aOut, c, eEncoding);
    }
    return rtl::OString(aOut.data(), sal_Int32(aOut.size()));
}

QvStream& RTFOutFuncs::Out_String(QvStream& rStream, const rtl::OUString& rText,
                                  rtl_TextEncoding eEncoding)
{
    const rtl::OString aBytes = Escaped(rText, eEncoding);
    rStream.Write(aBytes.getStr(), aBytes.getLength());
    return rStream;
}
