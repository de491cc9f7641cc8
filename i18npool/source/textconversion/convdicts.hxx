// The conversion dictionaries' accessors: pointers to constant tables that live as long as the
// library is loaded.
#pragma once

#include <sal/types.h>

extern "C"
{
    // Hangul to Hanja: records (syllable, first candidate, count), sorted by syllable.
    SAL_DLLPUBLIC const sal_uInt16* getHangul2HanjaIndex();
    SAL_DLLPUBLIC sal_uInt16 getHangul2HanjaIndexCount();
    SAL_DLLPUBLIC const sal_uInt16* getHangul2HanjaData();

    // Paged character maps: a 256-entry page index (0xFFFF: no page) and the pages.
    SAL_DLLPUBLIC const sal_uInt16* getHanja2HangulIndex();
    SAL_DLLPUBLIC const sal_uInt16* getHanja2HangulData();
    SAL_DLLPUBLIC const sal_uInt16* getSTC_CharIndex_S2T();
    SAL_DLLPUBLIC const sal_uInt16* getSTC_CharData_S2T();
    SAL_DLLPUBLIC const sal_uInt16* getSTC_CharIndex_S2V();
    SAL_DLLPUBLIC const sal_uInt16* getSTC_CharData_S2V();
    SAL_DLLPUBLIC const sal_uInt16* getSTC_CharIndex_T2S();
    SAL_DLLPUBLIC const sal_uInt16* getSTC_CharData_T2S();

    // Word dictionary: NUL-terminated pairs, Simplified first; per direction a length index
    // (maximum length + 2 entries) and the entry list of source word positions.
    SAL_DLLPUBLIC const sal_uInt16* getSTC_WordData(sal_Int32& rLength);
    SAL_DLLPUBLIC const sal_uInt16* getSTC_WordIndex_S2T(sal_Int32& rMaxLength);
    SAL_DLLPUBLIC const sal_uInt16* getSTC_WordEntry_S2T();
    SAL_DLLPUBLIC const sal_uInt16* getSTC_WordIndex_T2S(sal_Int32& rMaxLength);
    SAL_DLLPUBLIC const sal_uInt16* getSTC_WordEntry_T2S();

    // Hangul words of 2 to 4 syllables to their Hanja spellings: the word data (each word
    // NUL-terminated, then its candidates, each NUL-terminated, then an empty word) and the
    // words' positions in it (32-bit), sorted by word.
    SAL_DLLPUBLIC const sal_uInt16* getHangul2HanjaWordData(sal_Int32& rLength);
    SAL_DLLPUBLIC const sal_uInt32* getHangul2HanjaWordEntry(sal_Int32& rCount);

    SAL_DLLPUBLIC const char* GetVersionInfo();
}
