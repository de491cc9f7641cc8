// Writing HTML tags, colours and text in an encoding.
#include <uitools/htmlout.hxx>

#include <basetools/stream.hxx>
#include <rtl/textcvt.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace
{

// Writes the bytes by count, without a terminator or a line end.
void write(QvStream& rStream, const std::string& rBytes)
{
    rStream.Write(rBytes.data(), rBytes.size());
}

// One character (one or two UTF-16 units) in the encoding, or as a numeric reference when the
// encoding lacks it (a lone surrogate becomes U+FFFD).
void appendCodePoint(std::string& rOut, const sal_Unicode* pUnits, sal_Int32 nUnits,
                     rtl_TextEncoding eEncoding)
{
    sal_uInt32 nChar = pUnits[0];
    // Joins a surrogate pair into its code point: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) +
    // 0x200 = 0x1F600, written as &#128512; if the encoding lacks it.
    if (nUnits == 2)
        nChar = 0x10000 + ((nChar - 0xd800) << 10) + (pUnits[1] - 0xdc00);
    else if (nChar >= 0xd800 && nChar < 0xe000)
        nChar = 0xfffd;
    const rtl::OUString aChar(pUnits, nUnits);
    rtl::OString aBytes;
    // The error flags make the conversion fail on a character the encoding lacks instead of
    // substituting another one, and that failure selects the numeric reference. U+FFFD skips the
    // conversion and is written as &#65533; in every encoding.
    if (nChar != 0xfffd && aChar.convertToString(&aBytes, eEncoding,
                                                 RTL_UNICODETOTEXT_FLAGS_UNDEFINED_ERROR |
                                                     RTL_UNICODETOTEXT_FLAGS_INVALID_ERROR))
        rOut.append(aBytes.getStr(), aBytes.getLength());
    else
        rOut += "&#" + std::to_string(nChar) + ";";
}

// Works through the input once, unit by unit, so the ampersands of references it has added are not
// escaped again.
std::string escaped(const rtl::OUString& rText, rtl_TextEncoding eEncoding, bool bLineBreaks)
{
    std::string aOut;
    const sal_Int32 nLength = rText.getLength();
    for (sal_Int32 i = 0; i < nLength; ++i)
    {
        const sal_Unicode c = rText[i];
        switch (c)
        {
        case '&':
            aOut += "&amp;";
            break;
        case '<':
            aOut += "&lt;";
            break;
        case '>':
            aOut += "&gt;";
            break;
        case '"':
            aOut += "&quot;";
            break;
        case '\n':
            // In running text a line feed becomes a tag. Inside an attribute value a tag would be
            // plain characters, so a numeric reference keeps the line feed there.
            aOut += bLineBreaks ? "<br>" : "&#10;";
            break;
        default:
            // Printable ASCII is copied as single bytes without a conversion, which presumes an
            // encoding that extends ASCII.
            if (c >= 0x20 && c < 0x7f)
                aOut += char(c);
            else if (c < 0x20 || c == 0x7f)
                aOut += "&#" + std::to_string(int(c)) + ";";
            else
            {
                const bool bPair = c >= 0xd800 && c < 0xdc00 && i + 1 < nLength &&
                                   rText[i + 1] >= 0xdc00 && rText[i + 1] < 0xe000;
                appendCodePoint(aOut, rText.getStr() + i, bPair ? 2 : 1, eEncoding);
                // Skips the second unit of a pair, which would otherwise be seen again as a lone
                // surrogate.
                i += bPair ? 1 : 0;
            }
        }
    }
    return aOut;
}

} // namespace

// The tag text is written unescaped, so it must already be valid markup.
QvStream& HTMLOutFuncs::Out_AsciiTag(QvStream& rStream, const char* pTag, bool bOn)
{
    write(rStream, std::string(bOn ? "<" : "</") + pTag + ">");
    return rStream;
}

QvStream& HTMLOutFuncs::Out_String(QvStream& rStream, const rtl::OUString& rText,
                                   rtl_TextEncoding eEncoding)
{
    write(rStream, escaped(rText, eEncoding, true));
    return rStream;
}

QvStream& HTMLOutFuncs::Out_Color(QvStream& rStream, sal_uInt32 nColor)
{
    char aText[16];
    // The mask drops the top byte and keeps the output at six digits: 0xFF0080FF is written as
    // "#0080ff", including the quotes.
    std::snprintf(aText, sizeof aText, "\"#%06x\"", unsigned(nColor & 0xffffff));
    write(rStream, aText);
    return rStream;
}

// Returns the value without surrounding quotes. The caller must add double quotes, since an
// apostrophe is not escaped.
rtl::OString HTMLOutFuncs::AttributeValue(const rtl::OUString& rText, rtl_TextEncoding eEncoding)
{
    const std::string aText = escaped(rText, eEncoding, false);
    return rtl::OString(aText.data(), sal_Int32(aText.size()));
}

const char* HTMLOutFuncs::CharsetName(rtl_TextEncoding eEncoding)
{
    switch (eEncoding)
    {
    case RTL_TEXTENCODING_UTF8:
        return "utf-8";
    case RTL_TEXTENCODING_MS_1252:
        return "windows-1252";
    case RTL_TEXTENCODING_ISO_8859_1:
        return "iso-8859-1";
    default:
        return "us-ascii";
    }
}
