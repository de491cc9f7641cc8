/* Converters between bytes in a text encoding and UTF-16 text.
 *
 * Flags: each nibble of the low twelve bits selects the action for one kind of problem.
 *
 * bytes -> text (RTL_TEXTTOUNICODE_FLAGS_...)
 *   nibble 0, a byte sequence the encoding leaves undefined:
 *     1 error, 2 ignore, 3 map to the private use area (U+F100 + byte), 4 the default character
 *   nibble 1, an undefined multi-byte sequence: 1 error, 2 ignore, 3 the default character
 *   nibble 2, invalid input: 1 error, 2 ignore, 3 the default character
 *   The default character is U+FFFD.
 *   0x334: every problem becomes the default character; 0x333: the standard flags.
 *
 * text -> bytes (RTL_UNICODETOTEXT_FLAGS_...)
 *   nibble 0, a character the encoding lacks, and nibble 1, invalid input (a lone surrogate):
 *     1 error, 2 ignore, 3 byte 0, 4 '?', 5 '_', 6 the default replacement ('?')
 *   0x0100 replace a lacking character by a similar one first (transliteration)
 *   0x0400 map the private use characters U+F100..U+F1FF back to the bytes they stand for
 *   0x4000 do not compose characters from several bytes (no effect for the encodings here)
 *   0x66: every problem becomes the default replacement; 0x4566: the standard flags with
 *   lacking characters replaced.
 *
 * Both directions: 0x8000 flush, the source ends here (a partial sequence kept in the context
 * is then reported as invalid input instead of waiting for more). */
#ifndef RTL_TEXTCVT_H
#define RTL_TEXTCVT_H

#include <sal/types.h>
#include <rtl/textenc.h>

#define RTL_TEXTTOUNICODE_FLAGS_UNDEFINED_ERROR ((sal_uInt32)0x0001)
#define RTL_TEXTTOUNICODE_FLAGS_UNDEFINED_IGNORE ((sal_uInt32)0x0002)
#define RTL_TEXTTOUNICODE_FLAGS_UNDEFINED_MAPTOPRIVATE ((sal_uInt32)0x0003)
#define RTL_TEXTTOUNICODE_FLAGS_UNDEFINED_DEFAULT ((sal_uInt32)0x0004)
#define RTL_TEXTTOUNICODE_FLAGS_UNDEFINED_MASK ((sal_uInt32)0x000F)
#define RTL_TEXTTOUNICODE_FLAGS_MBUNDEFINED_ERROR ((sal_uInt32)0x0010)
#define RTL_TEXTTOUNICODE_FLAGS_MBUNDEFINED_IGNORE ((sal_uInt32)0x0020)
#define RTL_TEXTTOUNICODE_FLAGS_MBUNDEFINED_DEFAULT ((sal_uInt32)0x0030)
#define RTL_TEXTTOUNICODE_FLAGS_MBUNDEFINED_MASK ((sal_uInt32)0x00F0)
#define RTL_TEXTTOUNICODE_FLAGS_INVALID_ERROR ((sal_uInt32)0x0100)
#define RTL_TEXTTOUNICODE_FLAGS_INVALID_IGNORE ((sal_uInt32)0x0200)
#define RTL_TEXTTOUNICODE_FLAGS_INVALID_DEFAULT ((sal_uInt32)0x0300)
#define RTL_TEXTTOUNICODE_FLAGS_INVALID_MASK ((sal_uInt32)0x0F00)
#define RTL_TEXTTOUNICODE_FLAGS_FLUSH ((sal_uInt32)0x8000)

#define RTL_UNICODETOTEXT_FLAGS_UNDEFINED_ERROR ((sal_uInt32)0x0001)
#define RTL_UNICODETOTEXT_FLAGS_UNDEFINED_IGNORE ((sal_uInt32)0x0002)
#define RTL_UNICODETOTEXT_FLAGS_UNDEFINED_0 ((sal_uInt32)0x0003)
#define RTL_UNICODETOTEXT_FLAGS_UNDEFINED_QUESTIONMARK ((sal_uInt32)0x0004)
#define RTL_UNICODETOTEXT_FLAGS_UNDEFINED_UNDERLINE ((sal_uInt32)0x0005)
#define RTL_UNICODETOTEXT_FLAGS_UNDEFINED_DEFAULT ((sal_uInt32)0x0006)
#define RTL_UNICODETOTEXT_FLAGS_UNDEFINED_MASK ((sal_uInt32)0x000F)
#define RTL_UNICODETOTEXT_FLAGS_INVALID_ERROR ((sal_uInt32)0x0010)
#define RTL_UNICODETOTEXT_FLAGS_INVALID_IGNORE ((sal_uInt32)0x0020)
#define RTL_UNICODETOTEXT_FLAGS_INVALID_0 ((sal_uInt32)0x0030)
#define RTL_UNICODETOTEXT_FLAGS_INVALID_QUESTIONMARK ((sal_uInt32)0x0040)
#define RTL_UNICODETOTEXT_FLAGS_INVALID_UNDERLINE ((sal_uInt32)0x0050)
#define RTL_UNICODETOTEXT_FLAGS_INVALID_DEFAULT ((sal_uInt32)0x0060)
#define RTL_UNICODETOTEXT_FLAGS_INVALID_MASK ((sal_uInt32)0x00F0)
#define RTL_UNICODETOTEXT_FLAGS_UNDEFINED_REPLACE ((sal_uInt32)0x0100)
#define RTL_UNICODETOTEXT_FLAGS_PRIVATE_MAPTO0 ((sal_uInt32)0x0400)
#define RTL_UNICODETOTEXT_FLAGS_NOCOMPOSITE ((sal_uInt32)0x4000)
#define RTL_UNICODETOTEXT_FLAGS_FLUSH ((sal_uInt32)0x8000)

/* "Standard flags for byte-to-string conversion". */
#define RTL_TEXTTOUNICODE_FLAGS_STANDARD ((sal_uInt32)0x0333)
/* Every problem becomes the default character. */
#define RTL_TEXTTOUNICODE_FLAGS_DEFAULTS ((sal_uInt32)0x0334)
/* Every problem becomes the default replacement. */
#define RTL_UNICODETOTEXT_FLAGS_DEFAULTS ((sal_uInt32)0x0066)
/* "Standard flags for string-to-byte conversion, with characters that the encoding lacks replaced".
 */
#define RTL_UNICODETOTEXT_FLAGS_STANDARD ((sal_uInt32)0x4566)
/* Fails on every character the encoding cannot hold. */
#define RTL_UNICODETOTEXT_FLAGS_STRICT                                                             \
    (RTL_UNICODETOTEXT_FLAGS_UNDEFINED_ERROR | RTL_UNICODETOTEXT_FLAGS_INVALID_ERROR)

/* The "default conversion flags" of the string classes. */
#define OSTRING_TO_OUSTRING_CVTFLAGS RTL_TEXTTOUNICODE_FLAGS_STANDARD
#define OUSTRING_TO_OSTRING_CVTFLAGS RTL_UNICODETOTEXT_FLAGS_STANDARD

/* Info bits of a conversion. */
#define RTL_TEXTTOUNICODE_INFO_ERROR ((sal_uInt32)0x0001)
#define RTL_TEXTTOUNICODE_INFO_DESTBUFFERTOOSMALL ((sal_uInt32)0x0002)
#define RTL_TEXTTOUNICODE_INFO_UNDEFINED ((sal_uInt32)0x0004)
#define RTL_TEXTTOUNICODE_INFO_MBUNDEFINED ((sal_uInt32)0x0008)
#define RTL_TEXTTOUNICODE_INFO_INVALID ((sal_uInt32)0x0010)
#define RTL_TEXTTOUNICODE_INFO_SRCBUFFERTOOSMALL ((sal_uInt32)0x0020)

#define RTL_UNICODETOTEXT_INFO_ERROR ((sal_uInt32)0x0001)
#define RTL_UNICODETOTEXT_INFO_DESTBUFFERTOOSMALL ((sal_uInt32)0x0002)
#define RTL_UNICODETOTEXT_INFO_UNDEFINED ((sal_uInt32)0x0004)
#define RTL_UNICODETOTEXT_INFO_INVALID ((sal_uInt32)0x0010)
#define RTL_UNICODETOTEXT_INFO_SRCBUFFERTOOSMALL ((sal_uInt32)0x0020)

#ifdef __cplusplus
extern "C"
{
#endif

    typedef void* rtl_TextToUnicodeConverter;
    typedef void* rtl_TextToUnicodeContext;
    typedef void* rtl_UnicodeToTextConverter;
    typedef void* rtl_UnicodeToTextContext;

    /* Null when the encoding cannot be converted here. */
    SAL_DLLPUBLIC rtl_TextToUnicodeConverter
    rtl_createTextToUnicodeConverter(rtl_TextEncoding eEncoding);
    SAL_DLLPUBLIC void rtl_destroyTextToUnicodeConverter(rtl_TextToUnicodeConverter hConverter);
    SAL_DLLPUBLIC rtl_TextToUnicodeContext
    rtl_createTextToUnicodeContext(rtl_TextToUnicodeConverter hConverter);
    SAL_DLLPUBLIC void rtl_destroyTextToUnicodeContext(rtl_TextToUnicodeConverter hConverter,
                                                       rtl_TextToUnicodeContext hContext);
    SAL_DLLPUBLIC void rtl_resetTextToUnicodeContext(rtl_TextToUnicodeConverter hConverter,
                                                     rtl_TextToUnicodeContext hContext);
    /* Converts up to nDestChars characters; returns the number produced. A context of 0 converts
     * without carrying state. *pSrcCvtBytes receives the number of bytes consumed (bytes of an
     * unfinished sequence count as consumed: they are kept in the context). */
    SAL_DLLPUBLIC sal_Size rtl_convertTextToUnicode(rtl_TextToUnicodeConverter hConverter,
                                                    rtl_TextToUnicodeContext hContext,
                                                    const char* pSrcBuf, sal_Size nSrcBytes,
                                                    sal_Unicode* pDestBuf, sal_Size nDestChars,
                                                    sal_uInt32 nFlags, sal_uInt32* pInfo,
                                                    sal_Size* pSrcCvtBytes);

    SAL_DLLPUBLIC rtl_UnicodeToTextConverter
    rtl_createUnicodeToTextConverter(rtl_TextEncoding eEncoding);
    SAL_DLLPUBLIC void rtl_destroyUnicodeToTextConverter(rtl_UnicodeToTextConverter hConverter);
    SAL_DLLPUBLIC rtl_UnicodeToTextContext
    rtl_createUnicodeToTextContext(rtl_UnicodeToTextConverter hConverter);
    SAL_DLLPUBLIC void rtl_destroyUnicodeToTextContext(rtl_UnicodeToTextConverter hConverter,
                                                       rtl_UnicodeToTextContext hContext);
    SAL_DLLPUBLIC void rtl_resetUnicodeToTextContext(rtl_UnicodeToTextConverter hConverter,
                                                     rtl_UnicodeToTextContext hContext);
    /* A high surrogate at the end of the source is kept in the context. */
    SAL_DLLPUBLIC sal_Size rtl_convertUnicodeToText(rtl_UnicodeToTextConverter hConverter,
                                                    rtl_UnicodeToTextContext hContext,
                                                    const sal_Unicode* pSrcBuf, sal_Size nSrcChars,
                                                    char* pDestBuf, sal_Size nDestBytes,
                                                    sal_uInt32 nFlags, sal_uInt32* pInfo,
                                                    sal_Size* pSrcCvtChars);

    /* Case-insensitive IANA/MIME names ("utf8", "UTF-8", "ISO-8859-1", ...); unknown -> DONTKNOW.
     */
    SAL_DLLPUBLIC rtl_TextEncoding rtl_getTextEncodingFromMimeCharset(const char* pMimeCharset);
    /* The preferred MIME name, or null when the encoding has none. */
    SAL_DLLPUBLIC const char* rtl_getMimeCharsetFromTextEncoding(rtl_TextEncoding eEncoding);
    /* 1200 -> UCS2; otherwise the encoding of that code page, else MS_1252. */
    SAL_DLLPUBLIC rtl_TextEncoding rtl_getTextEncodingFromWindowsCodePage(sal_uInt32 nCodePage);
    /* 0 when the encoding has no Windows code page. */
    SAL_DLLPUBLIC sal_uInt32 rtl_getWindowsCodePageFromTextEncoding(rtl_TextEncoding eEncoding);
    /* The largest number of bytes one character needs; 0 for an unknown encoding. */
    SAL_DLLPUBLIC sal_uInt8 rtl_getMaxCharSize(rtl_TextEncoding eEncoding);
    SAL_DLLPUBLIC sal_Bool rtl_isOctetTextEncoding(rtl_TextEncoding eEncoding);

#ifdef __cplusplus
}
#endif

#endif
