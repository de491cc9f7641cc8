// The 16-bit strings: comparisons, conversions from and to text encodings, and the shared
// implementation.
#include "strimpl.hxx"

#include <rtl/textcvt.h>

#include <algorithm>
#include <vector>

// These names fit the shared code of strfuncs.inc to 16-bit strings, so they must stand before its
// include: CH is the character type, STRT the string type, and the F_ macros paste a function's
// name behind its prefix, F_STR(x) becoming rtl_ustr_x. The functions after it add what involves
// ASCII text, code points and encodings. They build a new string first and store it through the
// caller's pointer last.
#define CH sal_Unicode
#define STRT rtl_uString
#define F_STR(name) rtl_ustr_##name
#define F_STRING(name) rtl_uString_##name
#define F_BUF(name) rtl_uStringbuffer_##name
#include "strfuncs.inc"

extern "C"
{

    // The ASCII text carries no count, so its length is measured here, while s is bounded by n.
    // The last argument of compare chooses whether ASCII case is ignored.
    sal_Int32 rtl_ustr_ascii_compare_WithLength(const sal_Unicode* s, sal_Int32 n,
                                                const char* ascii)
    {
        return compare(s, n, ascii, length(ascii), false);
    }

    sal_Int32 rtl_ustr_ascii_compareIgnoreAsciiCase_WithLength(const sal_Unicode* s, sal_Int32 n,
                                                               const char* ascii)
    {
        return compare(s, n, ascii, length(ascii), true);
    }

    // Both lengths come from the caller. The search takes the two character types as they are, so
    // no 16-bit copy of a is made.
    sal_Int32 rtl_ustr_indexOfAscii_WithLength(const sal_Unicode* s, sal_Int32 n, const char* a,
                                               sal_Int32 na)
    {
        return indexOfStr(s, n, a, na);
    }

    sal_Int32 rtl_ustr_lastIndexOfAscii_WithLength(const sal_Unicode* s, sal_Int32 n, const char* a,
                                                   sal_Int32 na)
    {
        return lastIndexOfStr(s, n, a, na);
    }

    void rtl_uString_newFromAscii(rtl_uString** pp, const char* a)
    {
        put<sal_Unicode>(pp, fromAsciiBytes<sal_Unicode>(a, length(a)));
    }

    void rtl_uString_newFromAscii_WithLength(rtl_uString** pp, const char* a, sal_Int32 n)
    {
        put<sal_Unicode>(pp, fromAsciiBytes<sal_Unicode>(a, n));
    }

    void rtl_uString_newConcatAscii(rtl_uString** pp, rtl_uString* l, const char* r, sal_Int32 nr)
    {
        // A negative nr counts as 0 here and gives the loop below no turns, so the result is then
        // a copy of l.
        rtl_uString* p = alloc<sal_Unicode>(l->length + std::max(nr, sal_Int32(0)));
        if (p)
        {
            std::memcpy(p->buffer, l->buffer, sizeof(sal_Unicode) * sal_Size(l->length));
            // The cast keeps bytes from 0x80 up in range where char is signed: 0xE9 becomes 0x00E9
            // and not 0xFFE9.
            for (sal_Int32 i = 0; i < nr; ++i)
                p->buffer[l->length + i] = static_cast<unsigned char>(r[i]);
        }
        put<sal_Unicode>(pp, p);
    }

    // Builds the text in a growing string because the final length is not known beforehand: a code
    // point takes one unit or two.
    void rtl_uString_newFromCodePoints(rtl_uString** pp, const sal_uInt32* cps, sal_Int32 n)
    {
        std::u16string out;
        for (sal_Int32 i = 0; i < n; ++i)
        {
            sal_uInt32 c = cps[i];
            // Surrogates and values past 0x10FFFF are no characters; each becomes one U+FFFD, so
            // the others keep their order and none is dropped.
            if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                c = 0xFFFD;
            if (c >= 0x10000)
            {
                // For 0x10400 the remainder is 0x400, giving the pair 0xD801 and 0xDC00.
                out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
                out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
            }
            else
            {
                out.push_back(char16_t(c));
            }
        }
        put<sal_Unicode>(pp, fromArray<sal_Unicode>(out.data(), sal_Int32(out.size())));
    }

    // The encodings whose bytes 0x00-0x7F are ASCII's characters, one byte each.
    static bool keepsAscii(rtl_TextEncoding enc)
    {
        // The range tests rely on the encodings between their ends being numbered together. An
        // encoding left out only misses the short way past the converter; one wrongly let in would
        // have its text misread.
        return enc == RTL_TEXTENCODING_UTF8 || enc == RTL_TEXTENCODING_ASCII_US ||
               enc == RTL_TEXTENCODING_MS_1252 ||
               (enc >= RTL_TEXTENCODING_ISO_8859_1 && enc <= RTL_TEXTENCODING_ISO_8859_15) ||
               (enc >= RTL_TEXTENCODING_MS_1250 && enc <= RTL_TEXTENCODING_MS_1258);
    }

    // Tries the cheapest way first: nothing to read, then plain ASCII, then a converter, with
    // Latin-1 when there is none. The caller is not told which way was taken.
    void rtl_string2UString(rtl_uString** pp, const char* s, sal_Int32 n, rtl_TextEncoding enc,
                            sal_uInt32 flags)
    {
        if (n <= 0)
        {
            put<sal_Unicode>(pp, nullptr);
            return;
        }
        // Plain ASCII reads the same in every encoding that keeps ASCII as it is: no converter
        // (database listings and file names are mostly ASCII).
        if (keepsAscii(enc) && std::all_of(s, s + n, [](char c) { return (c & 0x80) == 0; }))
        {
            put<sal_Unicode>(pp, fromAsciiBytes<sal_Unicode>(s, n));
            return;
        }
        rtl_TextToUnicodeConverter cv = rtl_createTextToUnicodeConverter(enc);
        if (!cv)
        {
            // An encoding we cannot read: keep the bytes visible as Latin-1 rather than lose them.
            put<sal_Unicode>(pp, fromAsciiBytes<sal_Unicode>(s, n));
            return;
        }
        // No encoding yields more characters than bytes.
        std::vector<sal_Unicode> out(sal_Size(n) + 1);
        sal_uInt32 info = 0;
        sal_Size used = 0;
        // The whole text is passed in one call, so the flush flag tells the converter that nothing
        // follows and a sequence cut short at the end is settled now. The caller's flags decide
        // how undefined and invalid bytes are treated.
        sal_Size got =
            rtl_convertTextToUnicode(cv, nullptr, s, sal_Size(n), out.data(), out.size(),
                                     flags | RTL_TEXTTOUNICODE_FLAGS_FLUSH, &info, &used);
        rtl_destroyTextToUnicodeConverter(cv);
        put<sal_Unicode>(pp, fromArray<sal_Unicode>(out.data(), sal_Int32(got)));
    }

    // Does the work of both conversions to bytes below. It returns false when the encoding has no
    // converter or the conversion reports an error; empty input counts as success.
    static bool toBytes(rtl_String** pp, const sal_Unicode* s, sal_Int32 n, rtl_TextEncoding enc,
                        sal_uInt32 flags)
    {
        if (n <= 0)
        {
            put<char>(pp, nullptr);
            return true;
        }
        // Plain ASCII is written the same in every encoding that keeps ASCII as it is: no
        // converter and no buffer of four bytes a character (the names, styles and values the
        // document writers convert are mostly ASCII).
        if (keepsAscii(enc) && std::all_of(s, s + n, [](sal_Unicode c) { return c < 0x80; }))
        {
            Str<char>* p = alloc<char>(n);
            for (sal_Int32 i = 0; i < n; ++i)
                p->buffer[i] = char(s[i]);
            put<char>(pp, p);
            return true;
        }
        rtl_UnicodeToTextConverter cv = rtl_createUnicodeToTextConverter(enc);
        if (!cv)
        {
            put<char>(pp, nullptr);
            return false;
        }
        // A first size only, since the loop enlarges it when needed: 10 characters start with 48
        // bytes.
        std::vector<char> out(sal_Size(n) * 4 + 8);
        sal_uInt32 info = 0;
        sal_Size total = 0, pos = 0;
        // Each turn goes on where the last one stopped, pos counting the characters read and total
        // the bytes written. Both are offsets, so they stay valid when resize moves the buffer.
        for (;;)
        {
            sal_Size used = 0;
            sal_uInt32 stepInfo = 0;
            total += rtl_convertUnicodeToText(
                cv, nullptr, s + pos, sal_Size(n) - pos, out.data() + total, out.size() - total,
                flags | RTL_UNICODETOTEXT_FLAGS_FLUSH, &stepInfo, &used);
            pos += used;
            info |= stepInfo;
            // Only a full buffer is worth another turn. An error ends the loop even if the buffer
            // was also too small, as more room would not cure it.
            if (!(stepInfo & RTL_UNICODETOTEXT_INFO_DESTBUFFERTOOSMALL) ||
                (stepInfo & RTL_UNICODETOTEXT_INFO_ERROR))
                break;
            out.resize(out.size() * 2);
        }
        rtl_destroyUnicodeToTextConverter(cv);
        // One failed step fails the whole conversion, and the bytes written before it are
        // discarded rather than handed out as a shortened text.
        if (info & RTL_UNICODETOTEXT_INFO_ERROR)
        {
            put<char>(pp, nullptr);
            return false;
        }
        put<char>(pp, fromArray<char>(out.data(), sal_Int32(total)));
        return true;
    }

    // Does not report failure; a caller that must know whether the text could be converted needs
    // rtl_convertUStringToString.
    void rtl_uString2String(rtl_String** pp, const sal_Unicode* s, sal_Int32 n,
                            rtl_TextEncoding enc, sal_uInt32 flags)
    {
        rtl_String* result = nullptr;
        if (!toBytes(&result, s, n, enc, flags))
            result = nullptr;
        put<char>(pp, result);
    }

    // On entry *pp must be null or a string the caller holds, because that reference is given up
    // here. On failure *pp ends as null, not as the old string.
    sal_Bool rtl_convertUStringToString(rtl_String** pp, const sal_Unicode* s, sal_Int32 n,
                                        rtl_TextEncoding enc, sal_uInt32 flags)
    {
        rtl_String* result = nullptr;
        bool ok = toBytes(&result, s, n, enc, flags);
        // Released only after the conversion, so s may point into the very string that pp holds.
        if (*pp)
            rtl_string_release(*pp);
        *pp = ok ? result : nullptr;
        return ok;
    }

} // extern "C"
