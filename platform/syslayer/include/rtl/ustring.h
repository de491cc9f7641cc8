/* Reference-counted 16-bit (UTF-16) strings and functions on 16-bit character arrays. */
#ifndef RTL_USTRING_H
#define RTL_USTRING_H

#include <sal/types.h>
#include <rtl/string.h>
#include <rtl/textenc.h>
#include <rtl/textcvt.h>

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct _rtl_uString
    {
        sal_Int32 refCount;
        sal_Int32 length;
        sal_Unicode buffer[1]; /* length characters and a terminating 0 */
    } rtl_uString;

    /* Plain arrays. Comparisons answer <0, 0 or >0 and compare as unsigned characters. */
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_getLength(const sal_Unicode* pStr);
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_compare_WithLength(const sal_Unicode* pStr1, sal_Int32 nLen1,
                                                        const sal_Unicode* pStr2, sal_Int32 nLen2);
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_compareIgnoreAsciiCase_WithLength(const sal_Unicode* pStr1,
                                                                       sal_Int32 nLen1,
                                                                       const sal_Unicode* pStr2,
                                                                       sal_Int32 nLen2);
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_hashCode_WithLength(const sal_Unicode* pStr, sal_Int32 nLen);
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_indexOfChar_WithLength(const sal_Unicode* pStr, sal_Int32 nLen,
                                                            sal_Unicode c);
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_lastIndexOfChar_WithLength(const sal_Unicode* pStr,
                                                                sal_Int32 nLen, sal_Unicode c);
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_indexOfStr_WithLength(const sal_Unicode* pStr, sal_Int32 nLen,
                                                           const sal_Unicode* pSub,
                                                           sal_Int32 nSubLen);
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_lastIndexOfStr_WithLength(const sal_Unicode* pStr,
                                                               sal_Int32 nLen,
                                                               const sal_Unicode* pSub,
                                                               sal_Int32 nSubLen);
    /* Number parsing: leading white space, an optional sign, then digits of the radix (2..36; any
     * other radix means 10) as far as they go. Input without a digit, or a value that overflows,
     * gives 0; *pOk (when given) tells whether the whole input was one valid number. */
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_toInt32_WithLength(const sal_Unicode* pStr, sal_Int32 nLen,
                                                        sal_Int16 nRadix, sal_Bool* pOk);
    SAL_DLLPUBLIC sal_Int64 rtl_ustr_toInt64_WithLength(const sal_Unicode* pStr, sal_Int32 nLen,
                                                        sal_Int16 nRadix, sal_Bool* pOk);
    SAL_DLLPUBLIC double rtl_ustr_toDouble_WithLength(const sal_Unicode* pStr, sal_Int32 nLen,
                                                      sal_Bool* pOk);
    /* "true" in any case, or "1". */
    SAL_DLLPUBLIC sal_Bool rtl_ustr_toBoolean_WithLength(const sal_Unicode* pStr, sal_Int32 nLen);

    /* Reference-counted strings. Every out parameter must hold a string or null; the old value is
     * released. */
    SAL_DLLPUBLIC void rtl_uString_acquire(rtl_uString* pThis);
    SAL_DLLPUBLIC void rtl_uString_release(rtl_uString* pThis);
    SAL_DLLPUBLIC void rtl_uString_new(rtl_uString** ppThis);
    /* A string of nLen characters, all 0 (for callers that fill the buffer in place). */
    SAL_DLLPUBLIC rtl_uString* rtl_uString_alloc(sal_Int32 nLen);
    SAL_DLLPUBLIC void rtl_uString_new_WithLength(rtl_uString** ppThis, sal_Int32 nLen);
    SAL_DLLPUBLIC void rtl_uString_newFromString(rtl_uString** ppThis, const rtl_uString* pStr);
    SAL_DLLPUBLIC void rtl_uString_newFromStr(rtl_uString** ppThis, const sal_Unicode* pStr);
    SAL_DLLPUBLIC void rtl_uString_newFromStr_WithLength(rtl_uString** ppThis,
                                                         const sal_Unicode* pStr, sal_Int32 nLen);
    SAL_DLLPUBLIC void rtl_uString_assign(rtl_uString** ppThis, rtl_uString* pStr);
    SAL_DLLPUBLIC sal_Int32 rtl_uString_getLength(const rtl_uString* pThis);
    SAL_DLLPUBLIC sal_Unicode* rtl_uString_getStr(rtl_uString* pThis);
    SAL_DLLPUBLIC void rtl_uString_newConcat(rtl_uString** ppThis, rtl_uString* pLeft,
                                             rtl_uString* pRight);
    SAL_DLLPUBLIC void rtl_uString_newConcatStr(rtl_uString** ppThis, rtl_uString* pLeft,
                                                const sal_Unicode* pRight, sal_Int32 nRightLen);
    /* Clamps beginIndex and count to the string. */
    SAL_DLLPUBLIC void rtl_uString_newFromSubString(rtl_uString** ppThis, const rtl_uString* pFrom,
                                                    sal_Int32 beginIndex, sal_Int32 count);
    SAL_DLLPUBLIC void rtl_uString_newReplace(rtl_uString** ppThis, rtl_uString* pStr,
                                              sal_Unicode cOld, sal_Unicode cNew);
    /* Replaces every occurrence from nFromIndex on; an empty pOld replaces nothing. */
    SAL_DLLPUBLIC void rtl_uString_newReplaceAll(rtl_uString** ppThis, rtl_uString* pStr,
                                                 const sal_Unicode* pOld, sal_Int32 nOldLen,
                                                 const sal_Unicode* pNew, sal_Int32 nNewLen,
                                                 sal_Int32 nFromIndex);
    /* Replaces the first occurrence at or after *pIndex, which receives its position or -1. */
    SAL_DLLPUBLIC void rtl_uString_newReplaceFirst(rtl_uString** ppThis, rtl_uString* pStr,
                                                   const sal_Unicode* pOld, sal_Int32 nOldLen,
                                                   const sal_Unicode* pNew, sal_Int32 nNewLen,
                                                   sal_Int32* pIndex);
    SAL_DLLPUBLIC void rtl_uString_newToAsciiLowerCase(rtl_uString** ppThis, rtl_uString* pStr);
    SAL_DLLPUBLIC void rtl_uString_newToAsciiUpperCase(rtl_uString** ppThis, rtl_uString* pStr);
    /* Removes characters <= ' ' at both ends. */
    SAL_DLLPUBLIC void rtl_uString_newTrim(rtl_uString** ppThis, rtl_uString* pStr);
    /* Token nToken after position nIndex, tokens separated by cTok. Returns the position after the
     * token's separator, or -1 when the token was the last one (or does not exist: then the result
     * is empty). */
    SAL_DLLPUBLIC sal_Int32 rtl_uString_getToken(rtl_uString** ppThis, rtl_uString* pStr,
                                                 sal_Int32 nToken, sal_Unicode cTok,
                                                 sal_Int32 nIndex);
    SAL_DLLPUBLIC void rtl_uString_newFromInt64(rtl_uString** ppThis, sal_Int64 n,
                                                sal_Int16 nRadix);
    SAL_DLLPUBLIC void rtl_uString_newFromUInt64(rtl_uString** ppThis, sal_uInt64 n,
                                                 sal_Int16 nRadix);
    /* Shortest text that reads back as the same double; "NaN", "Infinity", "-Infinity". */
    SAL_DLLPUBLIC void rtl_uString_newFromDouble(rtl_uString** ppThis, double d);
    /* The shortest text that reads back as the same float. */
    SAL_DLLPUBLIC void rtl_uString_newFromFloat(rtl_uString** ppThis, float f);

    /* Buffers: *ppThis has capacity *nCapacity (excluding the terminating 0). */
    SAL_DLLPUBLIC void rtl_uStringbuffer_newFromStr_WithLength(rtl_uString** ppThis,
                                                               const sal_Unicode* pStr,
                                                               sal_Int32 nLen);
    SAL_DLLPUBLIC sal_Int32 rtl_uStringbuffer_newFromStringBuffer(rtl_uString** ppThis,
                                                                  sal_Int32 nCapacity,
                                                                  rtl_uString* pStr);
    SAL_DLLPUBLIC void rtl_uStringbuffer_ensureCapacity(rtl_uString** ppThis, sal_Int32* nCapacity,
                                                        sal_Int32 nMinimumCapacity);
    SAL_DLLPUBLIC void rtl_uStringbuffer_insert(rtl_uString** ppThis, sal_Int32* nCapacity,
                                                sal_Int32 nOffset, const sal_Unicode* pStr,
                                                sal_Int32 nLen);
    SAL_DLLPUBLIC void rtl_uStringbuffer_remove(rtl_uString** ppThis, sal_Int32 nStart,
                                                sal_Int32 nLen);

    /* ASCII-only second operands (characters 0..127; the comparison treats them as code units). */
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_ascii_compare_WithLength(const sal_Unicode* pStr1,
                                                              sal_Int32 nLen1, const char* pAscii);
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_ascii_compareIgnoreAsciiCase_WithLength(
        const sal_Unicode* pStr1, sal_Int32 nLen1, const char* pAscii);
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_indexOfAscii_WithLength(const sal_Unicode* pStr,
                                                             sal_Int32 nLen, const char* pAscii,
                                                             sal_Int32 nAsciiLen);
    SAL_DLLPUBLIC sal_Int32 rtl_ustr_lastIndexOfAscii_WithLength(const sal_Unicode* pStr,
                                                                 sal_Int32 nLen, const char* pAscii,
                                                                 sal_Int32 nAsciiLen);
    /* Each byte becomes one character (ASCII expected; bytes >= 128 are taken as Latin-1). */
    SAL_DLLPUBLIC void rtl_uString_newFromAscii(rtl_uString** ppThis, const char* pAscii);
    SAL_DLLPUBLIC void rtl_uString_newFromAscii_WithLength(rtl_uString** ppThis, const char* pAscii,
                                                           sal_Int32 nLen);
    SAL_DLLPUBLIC void rtl_uString_newConcatAscii(rtl_uString** ppThis, rtl_uString* pLeft,
                                                  const char* pRight, sal_Int32 nRightLen);
    /* UTF-32 code points; values above 0x10FFFF or surrogates become U+FFFD. */
    SAL_DLLPUBLIC void rtl_uString_newFromCodePoints(rtl_uString** ppThis,
                                                     const sal_uInt32* pCodePoints,
                                                     sal_Int32 nCount);

    /* Conversions between encodings, with the flags of rtl/textcvt.h. A problem the flags treat
     * as an error, or an encoding that cannot be converted, gives an empty string; bytes of an
     * unknown encoding are taken as Latin-1 by rtl_string2UString. */
    SAL_DLLPUBLIC void rtl_string2UString(rtl_uString** ppThis, const char* pStr, sal_Int32 nLen,
                                          rtl_TextEncoding eEncoding, sal_uInt32 nCvtFlags);
    SAL_DLLPUBLIC void rtl_uString2String(rtl_String** ppThis, const sal_Unicode* pStr,
                                          sal_Int32 nLen, rtl_TextEncoding eEncoding,
                                          sal_uInt32 nCvtFlags);
    /* Like rtl_uString2String, but answers false (and sets *ppThis to null) when a character the
     * flags treat as an error is met, or the encoding cannot be converted. */
    SAL_DLLPUBLIC sal_Bool rtl_convertUStringToString(rtl_String** ppThis, const sal_Unicode* pStr,
                                                      sal_Int32 nLen, rtl_TextEncoding eEncoding,
                                                      sal_uInt32 nCvtFlags);

#ifdef __cplusplus
}
#endif

#endif
