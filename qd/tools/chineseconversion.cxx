// The conversion over the dictionaries' tables: paged character maps (a 256-entry index of
// pages by high byte, 0xFFFF for none) and the word list (NUL-terminated Simplified and
// Traditional pairs; per direction an index by word length into entries sorted by word).

#include <tools/chineseconversion.hxx>

#include <osl/module.h>
#include <rtl/ustrbuf.hxx>

#include <algorithm>
#include <string_view>

namespace
{
// Converts Chinese text between its two scripts and finds Korean candidates, using tables from a
// library loaded on first use. All lookups go through dictionaries(), which fills one struct and
// flags the Chinese and Korean sets separately, so that one can serve without the other. Chinese
// text is matched by words, longest first, with the paged character map as fallback; the Korean
// side searches its own sorted tables and uses the same paged lookup for readings. Without tables,
// text comes back unchanged and candidate lists are empty.
constexpr sal_uInt16 NONE = 0xFFFF;

// Does nothing when called; its address tells the loader which module the library should be looked
// for beside.
extern "C" void ChineseConversionAnchor() {}

using Table = const sal_uInt16* (*)();
using SizedTable = const sal_uInt16* (*)(sal_Int32&);

// The arrays of two are indexed by direction, 0 for Simplified to Traditional and 1 for the
// reverse. The pointers lead into the loaded library and are not owned here.
struct Dictionaries
{
    const sal_uInt16* pIndex[2] = {};
    const sal_uInt16* pData[2] = {};
    const sal_uInt16* pWords = nullptr;
    sal_Int32 nWords = 0;
    const sal_uInt16* pWordIndex[2] = {};
    const sal_uInt16* pWordEntry[2] = {};
    sal_Int32 nMaxLength[2] = {};
    bool bLoaded = false;
    // Korean: records (syllable, first candidate, count) and the reverse paged map.
    const sal_uInt16* pHanjaIndex = nullptr;
    sal_uInt16 nHanjaRecords = 0;
    const sal_uInt16* pHanjaData = nullptr;
    const sal_uInt16* pHangulIndex = nullptr;
    const sal_uInt16* pHangulData = nullptr;
    bool bKoreanLoaded = false;
    // Korean words: each word, its candidates and an empty word; the words' positions, sorted.
    const sal_uInt16* pKoreanWords = nullptr;
    sal_Int32 nKoreanWordsLength = 0;
    const sal_uInt32* pKoreanEntries = nullptr;
    sal_Int32 nKoreanEntries = 0;
};

// Loaded once; the library stays loaded while the process lives, as its tables are used.
const Dictionaries& dictionaries()
{
    // The language runs this initialiser once, even with concurrent first callers. A failed load
    // is remembered as well, so it is not tried again in the same process.
    static const Dictionaries aDicts = []
    {
        Dictionaries d;
        // Beside the module's own library; a program that holds the module (a test) finds it
        // by its search path.
        oslModule hLib =
            osl_loadModuleRelativeAscii(&ChineseConversionAnchor, "libconvdicts.so", 0);
        if (!hLib)
            hLib = osl_loadModuleAscii("libconvdicts.so", 0);
        if (!hLib)
            return d;
        auto table = [hLib](const char* pName)
        { return reinterpret_cast<Table>(osl_getAsciiFunctionSymbol(hLib, pName)); };
        auto sized = [hLib](const char* pName)
        { return reinterpret_cast<SizedTable>(osl_getAsciiFunctionSymbol(hLib, pName)); };
        // The order in these arrays fixes the direction number that Convert passes on as nDir.
        const Table aIndex[2] = {table("getSTC_CharIndex_S2T"), table("getSTC_CharIndex_T2S")};
        const Table aData[2] = {table("getSTC_CharData_S2T"), table("getSTC_CharData_T2S")};
        const SizedTable aWordIndex[2] = {sized("getSTC_WordIndex_S2T"),
                                          sized("getSTC_WordIndex_T2S")};
        const Table aWordEntry[2] = {table("getSTC_WordEntry_S2T"), table("getSTC_WordEntry_T2S")};
        const Table pHanjaIndex = table("getHangul2HanjaIndex");
        const auto pHanjaCount = reinterpret_cast<sal_uInt16 (*)()>(
            osl_getAsciiFunctionSymbol(hLib, "getHangul2HanjaIndexCount"));
        const Table pHanjaData = table("getHangul2HanjaData");
        const Table pHangulIndex = table("getHanja2HangulIndex");
        const Table pHangulData = table("getHanja2HangulData");
        // The Korean tables are taken before the Chinese checks, whose early returns hand back d
        // as filled so far. All five functions must be present, since each one is called.
        if (pHanjaIndex && pHanjaCount && pHanjaData && pHangulIndex && pHangulData)
        {
            d.pHanjaIndex = pHanjaIndex();
            d.nHanjaRecords = pHanjaCount();
            d.pHanjaData = pHanjaData();
            d.pHangulIndex = pHangulIndex();
            d.pHangulData = pHangulData();
            d.bKoreanLoaded = true;
        }
        const SizedTable pKoreanWords = sized("getHangul2HanjaWordData");
        const auto pKoreanEntries = reinterpret_cast<const sal_uInt32* (*)(sal_Int32&)>(
            osl_getAsciiFunctionSymbol(hLib, "getHangul2HanjaWordEntry"));
        // The word tables are optional on their own: bKoreanLoaded says nothing about them, and
        // GetWordCandidates tests the pointer instead.
        if (pKoreanWords && pKoreanEntries)
        {
            d.pKoreanWords = pKoreanWords(d.nKoreanWordsLength);
            d.pKoreanEntries = pKoreanEntries(d.nKoreanEntries);
        }
        const SizedTable pWords = sized("getSTC_WordData");
        // Every symbol is checked before the first one is called, so the Chinese set is taken
        // whole or not at all.
        for (int i = 0; i < 2; ++i)
            if (!aIndex[i] || !aData[i] || !aWordIndex[i] || !aWordEntry[i])
                return d;
        if (!pWords)
            return d;
        for (int i = 0; i < 2; ++i)
        {
            d.pIndex[i] = aIndex[i]();
            d.pData[i] = aData[i]();
            d.pWordIndex[i] = aWordIndex[i](d.nMaxLength[i]);
            d.pWordEntry[i] = aWordEntry[i]();
        }
        d.pWords = pWords(d.nWords);
        // Set last, so the flag stands only when all the Chinese pointers have been filled.
        d.bLoaded = true;
        return d;
    }();
    return aDicts;
}

sal_Unicode mapPaged(const sal_uInt16* pIndex, const sal_uInt16* pData, sal_Unicode c)
{
    // The high byte picks the page and the low byte the entry in it. For 0x4E2D, pIndex[0x4E]
    // might hold 512; the entry read is then 512 + 45 = 557.
    const sal_uInt16 nPage = pIndex[c >> 8];
    if (nPage == NONE)
        return c;
    const sal_uInt16 nTo = pData[nPage + (c & 0xFF)];
    // Both 0xFFFF and 0 mean no mapping, and the character then stands for itself.
    return nTo == NONE || nTo == 0 ? c : nTo;
}

sal_Unicode mapChar(const Dictionaries& d, int nDir, sal_Unicode c)
{
    return mapPaged(d.pIndex[nDir], d.pData[nDir], c);
}

// The NUL-terminated word at nPos of word data of that length.
std::u16string_view wordIn(const sal_uInt16* pData, sal_Int32 nLength, sal_Int32 nPos)
{
    sal_Int32 nEnd = nPos;
    // The length bounds the scan, so a last word without a NUL ends with the data, and a position
    // at or past the end gives an empty view. The view points into the table without copying.
    while (nEnd < nLength && pData[nEnd] != 0)
        ++nEnd;
    return std::u16string_view(reinterpret_cast<const char16_t*>(pData + nPos),
                               size_t(nEnd - nPos));
}

std::u16string_view wordAt(const Dictionaries& d, sal_Int32 nPos)
{
    return wordIn(d.pWords, d.nWords, nPos);
}

// The target of the source word, or empty: a Simplified word's pair follows it, a Traditional
// word's pair is the word before it.
std::u16string_view lookupWord(const Dictionaries& d, int nDir, std::u16string_view aWord)
{
    const sal_Int32 nLength = sal_Int32(aWord.size());
    // Checked first because the length is used as an index into the table below.
    if (nLength < 1 || nLength > d.nMaxLength[nDir])
        return {};
    const sal_uInt16* pIndex = d.pWordIndex[nDir];
    const sal_uInt16* pEntries = d.pWordEntry[nDir];
    // The entries for one length lie together: if pIndex[2] is 10 and pIndex[3] is 25, words of
    // two units are searched in 10 to 24. The index therefore needs one value beyond the longest
    // length.
    sal_Int32 nLo = pIndex[nLength], nHi = sal_Int32(pIndex[nLength + 1]) - 1;
    while (nLo <= nHi)
    {
        const sal_Int32 nMid = (nLo + nHi) / 2;
        const std::u16string_view aSource = wordAt(d, pEntries[nMid]);
        if (aSource == aWord)
        {
            const sal_Int32 nPos = pEntries[nMid];
            // The pair follows directly: a source of two units at 40 ends with its NUL at 42, and
            // the target starts at 43.
            if (nDir == 0)
                return wordAt(d, nPos + nLength + 1);
            // This is the NUL that ends the preceding word; the loop walks back to that word's
            // first unit. For a source at 43 it starts at 42 and, after a word of two units, stops
            // at 40.
            sal_Int32 nStart = nPos - 1;
            while (nStart > 0 && d.pWords[nStart - 1] != 0)
                --nStart;
            return wordAt(d, nStart);
        }
        // Views compare by UTF-16 unit, so the entries must be sorted in that order for the search
        // to hold.
        if (aSource < aWord)
            nLo = nMid + 1;
        else
            nHi = nMid - 1;
    }
    return {};
}
} // namespace

namespace qd::tools
{
bool ChineseConversion::IsAvailable()
{
    return dictionaries().bLoaded;
}

// Walks the text once from left to right. At each position the longest matching word wins and is
// skipped as a whole; otherwise a single unit is mapped. With bKeepLength the result has exactly
// as many units as the input.
rtl::OUString ChineseConversion::Convert(const rtl::OUString& rText, ChineseDirection eDirection,
                                         bool bWords, bool bKeepLength)
{
    const Dictionaries& d = dictionaries();
    if (!d.bLoaded)
        return rText;
    const int nDir = eDirection == ChineseDirection::SimplifiedToTraditional ? 0 : 1;
    const std::u16string_view aText(rText.getStr(), size_t(rText.getLength()));
    rtl::OUStringBuffer aOut(rText.getLength());
    for (size_t i = 0; i < aText.size();)
    {
        std::u16string_view aTarget;
        size_t nTaken = 0;
        // Starts at the longest word the table knows or the text still holds, and stops at two,
        // since single units are left to the character map.
        if (bWords)
            for (size_t nLen = std::min<size_t>(aText.size() - i, size_t(d.nMaxLength[nDir]));
                 nLen >= 2 && aTarget.empty(); --nLen)
                if (!(aTarget = lookupWord(d, nDir, aText.substr(i, nLen))).empty())
                {
                    // A target of another length is thrown away, and the emptied view lets the
                    // loop go on with shorter words.
                    if (bKeepLength && aTarget.size() != nLen)
                        aTarget = {};
                    else
                        nTaken = nLen;
                }
        if (!aTarget.empty())
        {
            aOut.append(aTarget.data(), sal_Int32(aTarget.size()));
            // Advances by the source length, which can differ from the target's when bKeepLength
            // is off.
            i += nTaken;
            continue;
        }
        aOut.append(mapChar(d, nDir, aText[i]));
        ++i;
    }
    return aOut.makeStringAndClear();
}

bool HangulHanjaConversion::IsAvailable()
{
    return dictionaries().bKoreanLoaded;
}

// Binary search over the sorted positions, each leading to a word in the data. An unknown word,
// one outside the length limits or missing tables give an empty list.
std::vector<rtl::OUString> HangulHanjaConversion::GetWordCandidates(std::u16string_view aWord)
{
    const Dictionaries& d = dictionaries();
    std::vector<rtl::OUString> aCandidates;
    if (!d.pKoreanWords || aWord.size() < 2 || aWord.size() > size_t(MAX_WORD_LENGTH))
        return aCandidates;
    sal_Int32 nLo = 0, nHi = d.nKoreanEntries - 1;
    while (nLo <= nHi)
    {
        const sal_Int32 nMid = (nLo + nHi) / 2;
        const sal_Int32 nPos = sal_Int32(d.pKoreanEntries[nMid]);
        const std::u16string_view aEntry = wordIn(d.pKoreanWords, d.nKoreanWordsLength, nPos);
        if (aEntry == aWord)
        {
            // the candidates follow the word up to an empty one
            for (sal_Int32 n = nPos + sal_Int32(aEntry.size()) + 1; n < d.nKoreanWordsLength;)
            {
                const std::u16string_view aCandidate =
                    wordIn(d.pKoreanWords, d.nKoreanWordsLength, n);
                if (aCandidate.empty())
                    break;
                aCandidates.emplace_back(aCandidate.data(), sal_Int32(aCandidate.size()));
                // Steps over the candidate and its NUL. For a word of two units at 100 the first
                // candidate starts at 103, and if that has two units as well, the next starts at
                // 106.
                n += sal_Int32(aCandidate.size()) + 1;
            }
            return aCandidates;
        }
        if (aEntry < aWord)
            nLo = nMid + 1;
        else
            nHi = nMid - 1;
    }
    return aCandidates;
}

// Works in both directions: a Hangul syllable gives its list of Hanja, any other character at most
// its one reading.
std::vector<sal_Unicode> HangulHanjaConversion::GetCandidates(sal_Unicode c)
{
    const Dictionaries& d = dictionaries();
    std::vector<sal_Unicode> aCandidates;
    if (!d.bKoreanLoaded)
        return aCandidates;
    // The Unicode block of precomposed Hangul syllables; a syllable without a record gives an
    // empty list.
    if (c >= 0xAC00 && c <= 0xD7A3)
    {
        sal_Int32 nLo = 0, nHi = sal_Int32(d.nHanjaRecords) - 1;
        while (nLo <= nHi)
        {
            const sal_Int32 nMid = (nLo + nHi) / 2;
            // Records are three values wide, so record 5 starts at offset 15. They must be sorted
            // by syllable for the search to work.
            const sal_uInt16* pRecord = d.pHanjaIndex + 3 * nMid;
            if (pRecord[0] == c)
            {
                // The record holds a start and a count: 40 and 3 copy the entries 40, 41 and 42.
                aCandidates.assign(d.pHanjaData + pRecord[1],
                                   d.pHanjaData + pRecord[1] + pRecord[2]);
                break;
            }
            if (pRecord[0] < c)
                nLo = nMid + 1;
            else
                nHi = nMid - 1;
        }
        return aCandidates;
    }
    const sal_Unicode nReading = mapPaged(d.pHangulIndex, d.pHangulData, c);
    // mapPaged returns its input when there is no entry, so an unchanged character means no
    // reading was found.
    if (nReading != c)
        aCandidates.push_back(nReading);
    return aCandidates;
}
} // namespace qd::tools
