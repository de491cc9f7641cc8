// Simplified ↔ Traditional Chinese conversion over the office's conversion dictionaries (the
// library convdicts beside the module, loaded on first use): the dictionary's words first, the
// longest at each place, then character by character.
#pragma once

#include <rtl/ustring.hxx>

#include <string_view>
#include <vector>

namespace qd::tools
{
enum class ChineseDirection
{
    SimplifiedToTraditional,
    TraditionalToSimplified
};

class ChineseConversion
{
public:
    /** Whether the dictionaries could be loaded. */
    static bool IsAvailable();
    /** The text converted; with bWords the dictionary's common terms are taken whole first
        (with bKeepLength only those whose conversion is as long, so that the text keeps its
        length). Without the dictionaries the text comes back as it is. */
    static rtl::OUString Convert(const rtl::OUString& rText, ChineseDirection eDirection,
                                 bool bWords, bool bKeepLength = false);
};

// Korean conversion over the same dictionaries: a Hangul word's Hanja spellings, a Hangul
// syllable's Hanja, a Hanja's Hangul reading.
class HangulHanjaConversion
{
public:
    /** The longest words the dictionary holds, in syllables (the shortest are 2). */
    static constexpr sal_Int32 MAX_WORD_LENGTH = 4;
    static bool IsAvailable();
    /** The Hanja spellings of the Hangul word in the dictionary's order, each as long as the
        word; empty for a word it does not hold. */
    static std::vector<rtl::OUString> GetWordCandidates(std::u16string_view aWord);
    /** What the character may become: a syllable's Hanja in the dictionary's order, or a
        Hanja's reading; empty when it converts to nothing (or the dictionaries are missing). */
    static std::vector<sal_Unicode> GetCandidates(sal_Unicode c);
};
} // namespace qd::tools
