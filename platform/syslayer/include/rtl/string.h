/* Reference-counted 8-bit strings and functions on 8-bit character arrays. */
#ifndef RTL_STRING_H
#define RTL_STRING_H

#include <sal/types.h>
#include <rtl/textenc.h>

#ifdef __cplusplus
extern "C"
{
#endif

/* Strings whose refCount carries this bit are static: never counted, never freed. */
#define SAL_STRING_STATIC_FLAG 0x40000000

    typedef struct _rtl_String
    {
        sal_Int32 refCount;
        sal_Int32 length;
        char buffer[1]; /* length characters and a terminating 0 */
    } rtl_String;

    /* Plain arrays. Comparisons answer <0, 0 or >0 and compare as unsigned characters. */
    SAL_DLLPUBLIC sal_Int32 rtl_str_getLength(const char* pStr);
    SAL_DLLPUBLIC sal_Int32 rtl_str_compare_WithLength(const char* pStr1, sal_Int32 nLen1,
                                                       const char* pStr2, sal_Int32 nLen2);
    SAL_DLLPUBLIC sal_Int32 rtl_str_compareIgnoreAsciiCase_WithLength(const char* pStr1,
                                                                      sal_Int32 nLen1,
                                                                      const char* pStr2,
                                                                      sal_Int32 nLen2);
    SAL_DLLPUBLIC sal_Int32 rtl_str_hashCode_WithLength(const char* pStr, sal_Int32 nLen);
    SAL_DLLPUBLIC sal_Int32 rtl_str_indexOfChar_WithLength(const char* pStr, sal_Int32 nLen,
                                                           char c);
    SAL_DLLPUBLIC sal_Int32 rtl_str_lastIndexOfChar_WithLength(const char* pStr, sal_Int32 nLen,
                                                               char c);
    SAL_DLLPUBLIC sal_Int32 rtl_str_indexOfStr_WithLength(const char* pStr, sal_Int32 nLen,
                                                          const char* pSub, sal_Int32 nSubLen);
    SAL_DLLPUBLIC sal_Int32 rtl_str_lastIndexOfStr_WithLength(const char* pStr, sal_Int32 nLen,
                                                              const char* pSub, sal_Int32 nSubLen);
    /* Number parsing: leading white space, an optional sign, then digits of the radix (2..36; any
     * other radix means 10) as far as they go. Input without a digit, or a value that overflows,
     * gives 0; *pOk (when given) tells whether the whole input was one valid number. */
    SAL_DLLPUBLIC sal_Int32 rtl_str_toInt32_WithLength(const char* pStr, sal_Int32 nLen,
                                                       sal_Int16 nRadix, sal_Bool* pOk);
    SAL_DLLPUBLIC sal_Int64 rtl_str_toInt64_WithLength(const char* pStr, sal_Int32 nLen,
                                                       sal_Int16 nRadix, sal_Bool* pOk);
    SAL_DLLPUBLIC double rtl_str_toDouble_WithLength(const char* pStr, sal_Int32 nLen,
                                                     sal_Bool* pOk);
    /* "true" in any case, or "1". */
    SAL_DLLPUBLIC sal_Bool rtl_str_toBoolean_WithLength(const char* pStr, sal_Int32 nLen);

    /* Reference-counted strings. Every out parameter must hold a string or null; the old value is
     * released. */
    SAL_DLLPUBLIC void rtl_string_acquire(rtl_String* pThis);
    SAL_DLLPUBLIC void rtl_string_release(rtl_String* pThis);
    SAL_DLLPUBLIC void rtl_string_new(rtl_String** ppThis);
    /* A string of nLen characters, all 0 (for callers that fill the buffer in place). */
    SAL_DLLPUBLIC rtl_String* rtl_string_alloc(sal_Int32 nLen);
    SAL_DLLPUBLIC void rtl_string_new_WithLength(rtl_String** ppThis, sal_Int32 nLen);
    SAL_DLLPUBLIC void rtl_string_newFromString(rtl_String** ppThis, const rtl_String* pStr);
    SAL_DLLPUBLIC void rtl_string_newFromStr(rtl_String** ppThis, const char* pStr);
    SAL_DLLPUBLIC void rtl_string_newFromStr_WithLength(rtl_String** ppThis, const char* pStr,
                                                        sal_Int32 nLen);
    SAL_DLLPUBLIC void rtl_string_assign(rtl_String** ppThis, rtl_String* pStr);
    SAL_DLLPUBLIC sal_Int32 rtl_string_getLength(const rtl_String* pThis);
    SAL_DLLPUBLIC char* rtl_string_getStr(rtl_String* pThis);
    SAL_DLLPUBLIC void rtl_string_newConcat(rtl_String** ppThis, rtl_String* pLeft,
                                            rtl_String* pRight);
    SAL_DLLPUBLIC void rtl_string_newConcatStr(rtl_String** ppThis, rtl_String* pLeft,
                                               const char* pRight, sal_Int32 nRightLen);
    /* Clamps beginIndex and count to the string. */
    SAL_DLLPUBLIC void rtl_string_newFromSubString(rtl_String** ppThis, const rtl_String* pFrom,
                                                   sal_Int32 beginIndex, sal_Int32 count);
    SAL_DLLPUBLIC void rtl_string_newReplace(rtl_String** ppThis, rtl_String* pStr, char cOld,
                                             char cNew);
    /* Replaces every occurrence from nFromIndex on; an empty pOld replaces nothing. */
    SAL_DLLPUBLIC void rtl_string_newReplaceAll(rtl_String** ppThis, rtl_String* pStr,
                                                const char* pOld, sal_Int32 nOldLen,
                                                const char* pNew, sal_Int32 nNewLen,
                                                sal_Int32 nFromIndex);
    /* Replaces the first occurrence at or after *pIndex, which receives its position or -1. */
    SAL_DLLPUBLIC void rtl_string_newReplaceFirst(rtl_String** ppThis, rtl_String* pStr,
                                                  const char* pOld, sal_Int32 nOldLen,
                                                  const char* pNew, sal_Int32 nNewLen,
                                                  sal_Int32* pIndex);
    SAL_DLLPUBLIC void rtl_string_newToAsciiLowerCase(rtl_String** ppThis, rtl_String* pStr);
    SAL_DLLPUBLIC void rtl_string_newToAsciiUpperCase(rtl_String** ppThis, rtl_String* pStr);
    /* Removes characters <= ' ' at both ends. */
    SAL_DLLPUBLIC void rtl_string_newTrim(rtl_String** ppThis, rtl_String* pStr);
    /* Token nToken after position nIndex, tokens separated by cTok. Returns the position after the
     * token's separator, or -1 when the token was the last one (or does not exist: then the result
     * is empty). */
    SAL_DLLPUBLIC sal_Int32 rtl_string_getToken(rtl_String** ppThis, rtl_String* pStr,
                                                sal_Int32 nToken, char cTok, sal_Int32 nIndex);
    SAL_DLLPUBLIC void rtl_string_newFromInt64(rtl_String** ppThis, sal_Int64 n, sal_Int16 nRadix);
    SAL_DLLPUBLIC void rtl_string_newFromUInt64(rtl_String** ppThis, sal_uInt64 n,
                                                sal_Int16 nRadix);
    /* Shortest text that reads back as the same double; "NaN", "Infinity", "-Infinity". */
    SAL_DLLPUBLIC void rtl_string_newFromDouble(rtl_String** ppThis, double d);
    /* The shortest text that reads back as the same float. */
    SAL_DLLPUBLIC void rtl_string_newFromFloat(rtl_String** ppThis, float f);

    /* Buffers: *ppThis has capacity *nCapacity (excluding the terminating 0). */
    SAL_DLLPUBLIC void rtl_stringbuffer_newFromStr_WithLength(rtl_String** ppThis, const char* pStr,
                                                              sal_Int32 nLen);
    SAL_DLLPUBLIC sal_Int32 rtl_stringbuffer_newFromStringBuffer(rtl_String** ppThis,
                                                                 sal_Int32 nCapacity,
                                                                 rtl_String* pStr);
    SAL_DLLPUBLIC void rtl_stringbuffer_ensureCapacity(rtl_String** ppThis, sal_Int32* nCapacity,
                                                       sal_Int32 nMinimumCapacity);
    SAL_DLLPUBLIC void rtl_stringbuffer_insert(rtl_String** ppThis, sal_Int32* nCapacity,
                                               sal_Int32 nOffset, const char* pStr, sal_Int32 nLen);
    SAL_DLLPUBLIC void rtl_stringbuffer_remove(rtl_String** ppThis, sal_Int32 nStart,
                                               sal_Int32 nLen);

#ifdef __cplusplus
}
#endif

#endif
