// The accessors: the library holds nothing but the generated tables.
#include "convdicts.hxx"

#include "tables.hxx"

using namespace convdicts;

// Hands out the generated dictionary tables through functions with C linkage, so callers can find
// them by unmangled names. Nothing is computed or allocated: each table function returns a pointer
// to a constant array that the caller must not free. Index and data tables belong together, since
// the positions in one are offsets into the other. Sizes, where given, come as a separate count or
// through a reference parameter.
extern "C"
{
    const sal_uInt16* getHangul2HanjaIndex()
    {
        return aHangul2HanjaIndex;
    }
    sal_uInt16 getHangul2HanjaIndexCount()
    {
        return nHangul2HanjaIndexCount;
    }
    const sal_uInt16* getHangul2HanjaData()
    {
        return aHangul2HanjaData;
    }

    const sal_uInt16* getHanja2HangulIndex()
    {
        return aHanja2HangulIndex;
    }
    const sal_uInt16* getHanja2HangulData()
    {
        return aHanja2HangulData;
    }
    const sal_uInt16* getSTC_CharIndex_S2T()
    {
        return aS2TIndex;
    }
    const sal_uInt16* getSTC_CharData_S2T()
    {
        return aS2TData;
    }
    const sal_uInt16* getSTC_CharIndex_S2V()
    {
        return aS2VIndex;
    }
    const sal_uInt16* getSTC_CharData_S2V()
    {
        return aS2VData;
    }
    const sal_uInt16* getSTC_CharIndex_T2S()
    {
        return aT2SIndex;
    }
    const sal_uInt16* getSTC_CharData_T2S()
    {
        return aT2SData;
    }

    const sal_uInt16* getSTC_WordData(sal_Int32& rLength)
    {
        // The parameter is output only; its old value is never read.
        rLength = nWordDataLength;
        return aWordData;
    }
    const sal_uInt16* getSTC_WordIndex_S2T(sal_Int32& rMaxLength)
    {
        rMaxLength = nWordMaxS2T;
        return aWordIndexS2T;
    }
    const sal_uInt16* getSTC_WordEntry_S2T()
    {
        return aWordEntryS2T;
    }
    const sal_uInt16* getSTC_WordIndex_T2S(sal_Int32& rMaxLength)
    {
        rMaxLength = nWordMaxT2S;
        return aWordIndexT2S;
    }
    const sal_uInt16* getSTC_WordEntry_T2S()
    {
        return aWordEntryT2S;
    }

    const sal_uInt16* getHangul2HanjaWordData(sal_Int32& rLength)
    {
        // The cast changes only the pointer's type, so both units must be equally wide. Otherwise
        // the positions from getHangul2HanjaWordEntry would miss their words, and the build stops
        // here instead.
        static_assert(sizeof(char16_t) == sizeof(sal_uInt16));
        rLength = nHangulWordDataLength;
        return reinterpret_cast<const sal_uInt16*>(aHangulWordData);
    }
    const sal_uInt32* getHangul2HanjaWordEntry(sal_Int32& rCount)
    {
        rCount = nHangulWordCount;
        return aHangulWordEntry;
    }

    const char* GetVersionInfo()
    {
        return "convdicts 1.0 (quor text conversion dictionaries)";
    }
}
