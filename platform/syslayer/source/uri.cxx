// Decodes the percent-escapes of URIs into text, keeping escapes that form no character.
#include <rtl/uri.h>

#include <rtl/textcvt.h>
#include <rtl/ustring.h>

#include <string>

namespace
{

// Gives 0 to 15 for a hex digit of either case and -1 for anything else, so that escapedByte can
// tell a malformed escape from a zero digit.
int uriHexValue(sal_Unicode c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The byte of the escape at p[i], or -1 when there is none.
int escapedByte(const sal_Unicode* p, sal_Int32 n, sal_Int32 i)
{
    // All three units must lie before n, so "%4" at the end of the text is no escape. The length
    // is tested first because utf8Character also asks about places past the end.
    if (i + 2 >= n || p[i] != '%')
        return -1;
    const int hi = uriHexValue(p[i + 1]);
    const int lo = uriHexValue(p[i + 2]);
    return hi < 0 || lo < 0 ? -1 : hi * 16 + lo;
}

// Decodes one UTF-8 character from the escapes at p[i]; returns the escapes it took (0 when
// they form no character) and the code point in rCode.
sal_Int32 utf8Character(const sal_Unicode* p, sal_Int32 n, sal_Int32 i, sal_uInt32& rCode)
{
    const int lead = escapedByte(p, n, i);
    // The caller has found an escape at i, so lead is not -1 here.
    if (lead < 0x80)
    {
        rCode = sal_uInt32(lead);
        return 1;
    }
    int nCont;
    sal_uInt32 nMin;
    // C0 and C1 could only begin overlong forms, and bytes above F4 only codes past 0x10FFFF; they
    // are refused along with stray continuation bytes.
    if (lead >= 0xC2 && lead <= 0xDF)
        nCont = 1, nMin = 0x80, rCode = lead & 0x1F;
    else if (lead >= 0xE0 && lead <= 0xEF)
        nCont = 2, nMin = 0x800, rCode = lead & 0x0F;
    else if (lead >= 0xF0 && lead <= 0xF4)
        nCont = 3, nMin = 0x10000, rCode = lead & 0x07;
    else
        return 0;
    for (int k = 1; k <= nCont; ++k)
    {
        const int b = escapedByte(p, n, i + 3 * k);
        if (b < 0x80 || b > 0xBF)
            return 0;
        // Each continuation byte adds six bits: %E2%82%AC starts as 2, becomes 0x82 and then
        // 0x20AC.
        rCode = (rCode << 6) | sal_uInt32(b & 0x3F);
    }
    // Well-formed bytes can still give no character: %E0%80%80 gives 0, below its nMin of 0x800,
    // and %ED%A0%80 gives the surrogate 0xD800.
    if (rCode < nMin || rCode > 0x10FFFF || (rCode >= 0xD800 && rCode <= 0xDFFF))
        return 0;
    return nCont + 1;
}

void appendCode(std::u16string& rOut, sal_uInt32 nCode)
{
    if (nCode >= 0x10000)
    {
        // Splits the code into a surrogate pair: 0x1F600 leaves 0xF600, whose upper bits give
        // 0xD83D and lower ten bits 0xDE00.
        nCode -= 0x10000;
        rOut.push_back(char16_t(0xD800 + (nCode >> 10)));
        rOut.push_back(char16_t(0xDC00 + (nCode & 0x3FF)));
    }
    else
        rOut.push_back(char16_t(nCode));
}

} // namespace

extern "C" void rtl_uriDecode(rtl_uString* pText, rtl_UriDecodeMechanism eMechanism,
                              rtl_TextEncoding eCharset, rtl_uString** pResult)
{
    if (eMechanism == rtl_UriDecodeNone)
    {
        rtl_uString_assign(pResult, pText);
        return;
    }
    const sal_Unicode* p = pText->buffer;
    const sal_Int32 n = pText->length;
    std::u16string aOut;
    aOut.reserve(std::size_t(n));
    // A single pass whose output is not decoded again: "%2541" gives "%41", not "A".
    for (sal_Int32 i = 0; i < n;)
    {
        if (escapedByte(p, n, i) < 0)
        {
            aOut.push_back(char16_t(p[i++]));
            continue;
        }
        if (eCharset == RTL_TEXTENCODING_UTF8)
        {
            sal_uInt32 nCode = 0;
            const sal_Int32 nTaken = utf8Character(p, n, i, nCode);
            if (nTaken == 0)
            {
                // Not a character of the encoding: kept as written, so nothing is lost.
                aOut.append(reinterpret_cast<const char16_t*>(p + i), 3);
                // Only the first escape is passed over, so the next gets its own try: %C3%41 keeps
                // %C3 and then gives "A".
                i += 3;
                continue;
            }
            appendCode(aOut, nCode);
            i += 3 * nTaken;
            continue;
        }
        const char cByte = char(escapedByte(p, n, i));
        rtl_uString* pChar = nullptr;
        rtl_string2UString(&pChar, &cByte, 1, eCharset, OSTRING_TO_OUSTRING_CVTFLAGS);
        aOut.append(reinterpret_cast<const char16_t*>(pChar->buffer), std::size_t(pChar->length));
        rtl_uString_release(pChar);
        i += 3;
    }
    // The result is made from aOut once pText has been read to its end.
    rtl_uString_newFromStr_WithLength(pResult, reinterpret_cast<const sal_Unicode*>(aOut.data()),
                                      sal_Int32(aOut.size()));
}
