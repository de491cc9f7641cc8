// The tables obey their layouts, and lookups through them agree with the Debian data they came
// from (hanja.txt and OpenCC's dictionaries, read here on their own).
#include "../convdicts.hxx"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using U16 = std::u16string;

// Checks the dictionary tables twice over: first that each obeys its layout, then that lookups
// through it give what the source text files say. The helpers at the top decode UTF-8 and read
// those files into maps, independently of whatever built the tables. Small lookup functions then
// walk the tables as the layout intends, by page for characters and by binary search for syllables
// and words. Where entry counts are compared as well, a table can't hide surplus entries that no
// lookup would ask for.
U16 fromUtf8(const std::string& s)
{
    U16 out;
    for (size_t i = 0; i < s.size();)
    {
        unsigned char c = s[i];
        char32_t cp;
        int n;
        // The lead byte gives the sequence length and its own payload bits. For 国, bytes E5 9B BD,
        // it leaves 5; the loop below then makes 0x15B and finally 0x56FD.
        if (c < 0x80)
            cp = c, n = 1;
        else if (c < 0xE0)
            cp = c & 0x1F, n = 2;
        else if (c < 0xF0)
            cp = c & 0x0F, n = 3;
        else
            cp = c & 0x07, n = 4;
        // The input must be well-formed UTF-8, since continuation bytes are taken without a check.
        for (int k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += n;
        if (cp >= 0x10000)
        {
            // Code points above 0xFFFF become a surrogate pair: 0x20000 leaves 0x10000, which
            // gives 0xD840 and 0xDC00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
        else
            out += static_cast<char16_t>(cp);
    }
    return out;
}

// True if no unit is a surrogate, so that each unit is a whole character. An empty string passes
// too, which is why callers also test the size.
bool bmp(const U16& s)
{
    return std::none_of(s.begin(), s.end(), [](char16_t c) { return c >= 0xD800 && c < 0xE000; });
}

// OpenCC text dump: source TAB targets separated by spaces; the first line of a source holds.
std::map<U16, std::vector<U16>> readDump(const char* name)
{
    std::string path = std::string(CONVDICTS_DUMP_DIR) + "/" + name + ".txt";
    std::ifstream in(path);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. An unreadable file yields an empty map.
    EXPECT_TRUE(in) << "cannot read " << path;
    std::map<U16, std::vector<U16>> out;
    std::string line;
    while (std::getline(in, line))
    {
        auto tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos)
            continue;
        std::vector<U16> targets;
        size_t at = tab + 1;
        for (;;)
        {
            auto sp = line.find(' ', at);
            // For the last target sp is npos, and the huge length makes substr run to the end of
            // the line.
            targets.push_back(fromUtf8(line.substr(at, sp - at)));
            if (sp == std::string::npos)
                break;
            at = sp + 1;
        }
        // emplace leaves an existing key alone, which is what keeps the first line of a source.
        out.emplace(fromUtf8(line.substr(0, tab)), targets);
    }
    return out;
}

// The index holds the page's offset into the data, not its number. For 0x56FD it reads
// index[0x56]; if that is 512, the answer is data[512 + 0xFD], slot 765. The result 0xFFFF means
// unmapped, whether the page is missing or only the slot is empty.
sal_uInt16 paged(const sal_uInt16* index, const sal_uInt16* data, sal_uInt16 c)
{
    sal_uInt16 page = index[c >> 8];
    return page == 0xFFFF ? 0xFFFF : data[page + (c & 0xFF)];
}

struct PagedMap
{
    const char* name;
    const sal_uInt16* (*index)();
    const sal_uInt16* (*data)();
};

// The tests pick maps by position, so a new entry belongs at the end.
const PagedMap maps[] = {
    {"Hanja2Hangul", getHanja2HangulIndex, getHanja2HangulData},
    {"S2T", getSTC_CharIndex_S2T, getSTC_CharData_S2T},
    {"S2V", getSTC_CharIndex_S2V, getSTC_CharData_S2V},
    {"T2S", getSTC_CharIndex_T2S, getSTC_CharData_T2S},
};

// Counts the mapped characters and checks the page offsets on the way. Existing pages must follow
// each other without gaps, so the third one found has to start at 512, whatever its high byte is.
size_t filledSlots(const PagedMap& m)
{
    size_t pages = 0, filled = 0;
    for (int h = 0; h < 256; ++h)
    {
        sal_uInt16 page = m.index()[h];
        if (page == 0xFFFF)
            continue;
        EXPECT_EQ(page % 256, 0) << m.name << " page " << h;
        EXPECT_EQ(page, pages * 256) << m.name << ": pages are concatenated in order";
        ++pages;
        for (int l = 0; l < 256; ++l)
            filled += m.data()[page + l] != 0xFFFF;
    }
    EXPECT_GT(pages, 0u) << m.name;
    return filled;
}

TEST(ConvDicts, PagedMapsAreWellFormed)
{
    for (const auto& m : maps)
        EXPECT_GT(filledSlots(m), 0u) << m.name;
}

TEST(ConvDicts, UnmappedCharactersConvertToNothing)
{
    struct Case
    {
        const PagedMap& map;
        char16_t c;
    };
    // ASCII has no page; a Latin letter, Hangul and a Traditional form sit on pages or not.
    const Case cases[] = {
        {maps[1], u'A'}, {maps[1], u'\u4E00' /* 一: same in both scripts */},
        {maps[3], u'A'}, {maps[3], u'\u4E00'},
        {maps[0], u'a'}, {maps[0], u'\uAC00' /* 가 is no Hanja */},
    };
    // Both ways of being unmapped must look the same to a caller, so the test doesn't ask which
    // one applied.
    for (const auto& c : cases)
        EXPECT_EQ(paged(c.map.index(), c.map.data(), c.c), 0xFFFF) << c.map.name << " " << int(c.c);
    // A slot left empty on a page that exists.
    bool emptyOnPage = false;
    // Stops at the first empty slot found; one is enough to show that the 0xFFFF inside a page
    // occurs at all.
    for (int h = 0; h < 256 && !emptyOnPage; ++h)
        if (sal_uInt16 page = getSTC_CharIndex_S2T()[h]; page != 0xFFFF)
            for (int l = 0; l < 256 && !emptyOnPage; ++l)
                emptyOnPage = getSTC_CharData_S2T()[page + l] == 0xFFFF;
    EXPECT_TRUE(emptyOnPage);
}

TEST(ConvDicts, HangulIndexIsSortedAndContiguous)
{
    const sal_uInt16* rec = getHangul2HanjaIndex();
    const sal_uInt16 count = getHangul2HanjaIndexCount();
    // Fatal, because the checks on the first and the last record need at least one record to
    // exist.
    ASSERT_GT(count, 0);
    EXPECT_EQ(rec[1], 0);
    std::multiset<sal_uInt16> candidates;
    for (int i = 0; i < count; ++i)
    {
        EXPECT_GE(rec[3 * i], 0xAC00);
        EXPECT_LE(rec[3 * i], 0xD7A3);
        EXPECT_GT(rec[3 * i + 2], 0) << "record " << i;
        if (i > 0)
        {
            // Strict order rules out duplicate syllables and is what the binary search in
            // hanjaCandidates relies on.
            EXPECT_LT(rec[3 * (i - 1)], rec[3 * i]) << "record " << i;
            // Each candidate run begins where the previous one ends: first 0 with count 3 means
            // the next record's first is 3.
            EXPECT_EQ(rec[3 * (i - 1) + 1] + rec[3 * (i - 1) + 2], rec[3 * i + 1]) << i;
        }
        for (int k = 0; k < rec[3 * i + 2]; ++k)
        {
            sal_uInt16 h = getHangul2HanjaData()[rec[3 * i + 1] + k];
            candidates.insert(h);
            // Every candidate reads back to a Hangul syllable through the reverse map.
            sal_uInt16 back = paged(getHanja2HangulIndex(), getHanja2HangulData(), h);
            EXPECT_GE(back, 0xAC00) << std::hex << h;
            EXPECT_LE(back, 0xD7A3) << std::hex << h;
        }
    }
    // One past the last candidate; two zero units close the data there.
    const int end = rec[3 * (count - 1) + 1] + rec[3 * (count - 1) + 2];
    EXPECT_EQ(getHangul2HanjaData()[end], 0);
    EXPECT_EQ(getHangul2HanjaData()[end + 1], 0);
    // One filled reverse slot per distinct candidate (a Hanja read several ways keeps one).
    EXPECT_EQ(filledSlots(maps[0]),
              std::set<sal_uInt16>(candidates.begin(), candidates.end()).size());
}

// Binary search over the three-unit records. The pointer leads into the table itself, and the run
// has no terminator, so it is usable only together with count. A syllable without a record gives
// nullptr and a count of 0.
const sal_uInt16* hanjaCandidates(char16_t syllable, int& count)
{
    const sal_uInt16* rec = getHangul2HanjaIndex();
    int lo = 0, hi = getHangul2HanjaIndexCount() - 1;
    while (lo <= hi)
    {
        int mid = (lo + hi) / 2;
        if (rec[3 * mid] == syllable)
        {
            count = rec[3 * mid + 2];
            return getHangul2HanjaData() + rec[3 * mid + 1];
        }
        if (rec[3 * mid] < syllable)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    count = 0;
    return nullptr;
}

// Each "key:value:comment" line of hanja.txt, read on its own here.
void forEachHanjaLine(const std::function<void(const U16&, const U16&)>& rEach)
{
    std::ifstream in(CONVDICTS_HANJA_TXT);
    // A fatal failure leaves only this function; the calling test goes on without having received
    // any line.
    ASSERT_TRUE(in) << "cannot read " << CONVDICTS_HANJA_TXT;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        // With no colon at all, c1 + 1 wraps round to 0 and the second search finds nothing
        // either, so the check below covers both cases.
        auto c1 = line.find(':'), c2 = line.find(':', c1 + 1);
        if (c1 == std::string::npos || c2 == std::string::npos)
            continue;
        rEach(fromUtf8(line.substr(0, c1)), fromUtf8(line.substr(c1 + 1, c2 - c1 - 1)));
    }
}

TEST(ConvDicts, HanjaCandidatesAgreeWithHanjaTxt)
{
    std::map<char16_t, std::vector<char16_t>> expected;
    forEachHanjaLine(
        [&expected](const U16& hangul, const U16& han)
        {
            // Only entries that fit the table count: one Hangul syllable against one different
            // character of a single 16-bit unit.
            if (hangul.size() != 1 || hangul[0] < 0xAC00 || hangul[0] > 0xD7A3 || han.size() != 1 ||
                !bmp(han) || han == hangul)
                return;
            // Repeated candidates are dropped but file order is kept, and the vector comparison
            // below therefore checks the order of the candidates as well.
            auto& v = expected[hangul[0]];
            if (std::find(v.begin(), v.end(), han[0]) == v.end())
                v.push_back(han[0]);
        });
    // Equal sizes, together with finding each expected syllable below, leave no room for extra
    // records.
    ASSERT_EQ(expected.size(), getHangul2HanjaIndexCount());
    for (const auto& [syllable, want] : expected)
    {
        int count;
        const sal_uInt16* got = hanjaCandidates(syllable, count);
        ASSERT_NE(got, nullptr) << std::hex << int(syllable);
        EXPECT_EQ(std::vector<char16_t>(got, got + count), want) << std::hex << int(syllable);
    }
    // Samples a reader knows: 韓 and 漢 are both read 한, 國 is read 국.
    int count;
    const sal_uInt16* han = hanjaCandidates(u'\uD55C', count);
    ASSERT_NE(han, nullptr);
    EXPECT_NE(std::find(han, han + count, u'\u97D3'), han + count);
    EXPECT_NE(std::find(han, han + count, u'\u6F22'), han + count);
    EXPECT_EQ(paged(getHanja2HangulIndex(), getHanja2HangulData(), u'\u570B'), u'\uAD6D');
    // Syllables hanja.txt gives no Hanja find nothing.
    for (char16_t syllable = 0xAC00; syllable <= 0xD7A3; ++syllable)
    {
        if (!expected.count(syllable))
        {
            EXPECT_EQ(hanjaCandidates(syllable, count), nullptr) << std::hex << int(syllable);
        }
    }
}

TEST(ConvDicts, CharacterMapsAgreeWithOpenCC)
{
    struct Case
    {
        const char* dump;
        const PagedMap& map;
        size_t target; // which of OpenCC's targets
    };
    const Case cases[] = {
        {"STCharacters", maps[1], 0}, {"STCharacters", maps[2], 1}, {"TSCharacters", maps[3], 0}};
    for (const auto& c : cases)
    {
        size_t expectedFilled = 0;
        for (const auto& [src, targets] : readDump(c.dump))
        {
            if (src.size() != 1 || !bmp(src))
                continue;
            // S2V wants the second target and falls back to the first where OpenCC lists only one.
            const U16& t = targets.size() > c.target ? targets[c.target] : targets[0];
            sal_uInt16 got = paged(c.map.index(), c.map.data(), src[0]);
            // A target that is the character itself, longer than one unit or outside the BMP has
            // no slot, so the lookup must report it as unmapped.
            if (t.size() == 1 && bmp(t) && t != src)
            {
                ++expectedFilled;
                EXPECT_EQ(got, t[0]) << c.map.name << " " << std::hex << int(src[0]);
            }
            else
                EXPECT_EQ(got, 0xFFFF) << c.map.name << " " << std::hex << int(src[0]);
        }
        // The loop only asks for sources in the dump; the equal count shows that the map has no
        // others.
        EXPECT_EQ(filledSlots(c.map), expectedFilled) << c.map.name;
    }
    // Samples: 国→國, 发→發 (and its variant 髮), 後→后.
    EXPECT_EQ(paged(getSTC_CharIndex_S2T(), getSTC_CharData_S2T(), u'\u56FD'), u'\u570B');
    EXPECT_EQ(paged(getSTC_CharIndex_S2T(), getSTC_CharData_S2T(), u'\u53D1'), u'\u767C');
    EXPECT_EQ(paged(getSTC_CharIndex_S2V(), getSTC_CharData_S2V(), u'\u53D1'), u'\u9AEE');
    EXPECT_EQ(paged(getSTC_CharIndex_T2S(), getSTC_CharData_T2S(), u'\u5F8C'), u'\u540E');
}

// Reads up to the NUL but never past length. An empty result is also how the end of a candidate
// list shows itself.
U16 wordAt(const sal_uInt16* data, sal_Int32 length, sal_Int32 pos)
{
    U16 w;
    while (pos < length && data[pos] != 0)
        w += static_cast<char16_t>(data[pos++]);
    EXPECT_LT(pos, length) << "word not terminated";
    return w;
}

// One lookup direction over the shared word data. simplifiedSource tells which half of a pair the
// entries point to, and so on which side the target lies.
struct Direction
{
    const char* name;
    const sal_uInt16* (*index)(sal_Int32&);
    const sal_uInt16* (*entries)();
    bool simplifiedSource;
};

const Direction directions[] = {{"S2T", getSTC_WordIndex_S2T, getSTC_WordEntry_S2T, true},
                                {"T2S", getSTC_WordIndex_T2S, getSTC_WordEntry_T2S, false}};

// Target of a source word by the lookup the layout is built for; empty when not found.
U16 lookupWord(const Direction& d, const U16& word)
{
    sal_Int32 length, maxLen;
    const sal_uInt16* data = getSTC_WordData(length);
    const sal_uInt16* index = d.index(maxLen);
    const sal_uInt16* entries = d.entries();
    const sal_Int32 L = static_cast<sal_Int32>(word.size());
    // The index has maxLen + 2 entries, so this bound is what keeps index[L + 1] inside it.
    if (L < 1 || L > maxLen)
        return U16();
    // Words are grouped by length; those of length L fill the entries from index[L] up to, but not
    // including, index[L + 1].
    int lo = index[L], hi = index[L + 1] - 1;
    while (lo <= hi)
    {
        int mid = (lo + hi) / 2;
        U16 src = wordAt(data, length, entries[mid]);
        if (src == word)
        {
            sal_Int32 pos = entries[mid];
            // The Simplified word comes first in its pair, so the target starts just behind its
            // NUL: a two-character word at 10 has its target at 13.
            if (d.simplifiedSource)
                return wordAt(data, length, pos + L + 1);
            // From the Traditional word the target lies before it. With the pair above, pos is 13
            // and start begins at the NUL at 12, then steps back to 10, where data[9] is the NUL
            // of the previous pair. The test for start > 0 ends the walk in the first pair, which
            // has no NUL before it.
            sal_Int32 start = pos - 1; // the NUL closing the preceding word
            while (start > 0 && data[start - 1] != 0)
                --start;
            return wordAt(data, length, start);
        }
        if (src < word)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return U16();
}

TEST(ConvDicts, WordDictionaryObeysItsLayout)
{
    sal_Int32 length;
    const sal_uInt16* data = getSTC_WordData(length);
    ASSERT_GT(length, 0);
    // The entry tables store positions in 16 bits, so a longer text could not be addressed.
    ASSERT_LE(length, 0xFFFF);
    EXPECT_EQ(data[length - 1], 0);
    // Pair starts: every other word from the beginning.
    std::set<sal_Int32> simplifiedStarts, traditionalStarts;
    // Words alternate between the two scripts, so the parity of n tells the halves of a pair
    // apart.
    for (sal_Int32 pos = 0, n = 0; pos < length; ++n)
    {
        (n % 2 ? traditionalStarts : simplifiedStarts).insert(pos);
        pos += static_cast<sal_Int32>(wordAt(data, length, pos).size()) + 1;
    }
    // Unequal sizes would mean that the last pair lacks its second half.
    EXPECT_EQ(simplifiedStarts.size(), traditionalStarts.size());
    for (const auto& d : directions)
    {
        sal_Int32 maxLen = 0;
        const sal_uInt16* index = d.index(maxLen);
        const sal_uInt16* entries = d.entries();
        ASSERT_GT(maxLen, 0) << d.name;
        // There are no words of length 0, so its range is empty and the words of length 1 start at
        // entry 0.
        EXPECT_EQ(index[0], 0) << d.name;
        EXPECT_EQ(index[1], 0) << d.name;
        const auto& starts = d.simplifiedSource ? simplifiedStarts : traditionalStarts;
        for (sal_Int32 L = 1; L <= maxLen; ++L)
        {
            EXPECT_LE(index[L], index[L + 1]) << d.name;
            U16 previous;
            for (int e = index[L]; e < index[L + 1]; ++e)
            {
                EXPECT_TRUE(starts.count(entries[e])) << d.name << " entry " << e;
                U16 w = wordAt(data, length, entries[e]);
                EXPECT_EQ(static_cast<sal_Int32>(w.size()), L) << d.name << " entry " << e;
                // Order holds only within one length, so the first word of each group has nothing
                // to be compared with. The comparison is the one lookupWord searches by.
                if (e > index[L])
                {
                    EXPECT_LT(previous, w) << d.name << " entry " << e;
                }
                previous = w;
            }
        }
        EXPECT_GT(index[maxLen + 1], index[maxLen]) << d.name << ": the longest length has words";
    }
}

TEST(ConvDicts, WordLookupsAgreeWithOpenCC)
{
    struct Case
    {
        const Direction& d;
        const char* dump;
    };
    // Checked from the table to the dump only; a phrase missing from the table is no failure here.
    const Case cases[] = {{directions[0], "STPhrases"}, {directions[1], "TSPhrases"}};
    for (const auto& c : cases)
    {
        sal_Int32 maxLen;
        const sal_uInt16* index = c.d.index(maxLen);
        const sal_uInt16* entries = c.d.entries();
        sal_Int32 length;
        const sal_uInt16* data = getSTC_WordData(length);
        const auto phrases = readDump(c.dump);
        // Every entry is an OpenCC phrase with OpenCC's first conversion as its target.
        for (int e = 0; e < index[maxLen + 1]; ++e)
        {
            U16 src = wordAt(data, length, entries[e]);
            auto it = phrases.find(src);
            ASSERT_NE(it, phrases.end()) << c.d.name << " entry " << e;
            EXPECT_EQ(lookupWord(c.d, src), it->second[0]) << c.d.name << " entry " << e;
        }
    }
    // Samples a reader knows, and words left out or too long.
    EXPECT_EQ(lookupWord(directions[0], u"\u5934\u53D1"), u"\u982D\u9AEE"); // 头发 → 頭髮
    // Nine characters give an empty result whether they exceed the maximum length or are simply
    // not found.
    EXPECT_EQ(lookupWord(directions[0], u"\u4E00\u4E00\u4E00\u4E00\u4E00\u4E00\u4E00\u4E00\u4E00"),
              U16());
    EXPECT_EQ(lookupWord(directions[1], U16()), U16());
}

// The Hangul words: sorted, each followed by its candidates and an empty word, and as hanja.txt
// gives them (words of 2 to 4 syllables spelt in as many ideographs, in file order).
TEST(ConvDicts, HangulWordsAgreeWithHanjaTxt)
{
    sal_Int32 length = 0, count = 0;
    const sal_uInt16* data = getHangul2HanjaWordData(length);
    const sal_uInt32* entries = getHangul2HanjaWordEntry(count);
    ASSERT_GT(count, 0);
    std::map<U16, std::vector<U16>> got;
    U16 previous;
    for (sal_Int32 e = 0; e < count; ++e)
    {
        // Fatal, since the word is read from this position next.
        ASSERT_LT(sal_Int32(entries[e]), length) << "entry " << e;
        const U16 word = wordAt(data, length, sal_Int32(entries[e]));
        ASSERT_GE(word.size(), 2u) << "entry " << e;
        EXPECT_LT(previous, word) << "entry " << e;
        previous = word;
        sal_Int32 pos = sal_Int32(entries[e]) + sal_Int32(word.size()) + 1;
        // Ends with pos on the empty word's NUL. For 한국 at 0 with the single candidate 韓國 at 3,
        // the empty word is at 6 and the next word must start at 7.
        for (U16 candidate; !(candidate = wordAt(data, length, pos)).empty();)
        {
            EXPECT_EQ(candidate.size(), word.size()) << "entry " << e;
            got[word].push_back(candidate);
            pos += sal_Int32(candidate.size()) + 1;
        }
        EXPECT_FALSE(got[word].empty()) << "entry " << e;
        // the next word starts right after the empty one
        if (e + 1 < count)
        {
            EXPECT_EQ(sal_Int32(entries[e + 1]), pos + 1) << "entry " << e;
        }
    }
    // Accepts BMP ideographs only. A surrogate fails the test, so equal string sizes really mean
    // one ideograph per syllable.
    const auto ideograph = [](char16_t c)
    {
        return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
               (c >= 0xF900 && c <= 0xFAFF);
    };
    std::map<U16, std::vector<U16>> expected;
    forEachHanjaLine(
        [&](const U16& hangul, const U16& han)
        {
            if (hangul.size() < 2 || hangul.size() > 4 || han.size() != hangul.size() ||
                !std::all_of(hangul.begin(), hangul.end(),
                             [](char16_t c) { return c >= 0xAC00 && c <= 0xD7A3; }) ||
                !std::all_of(han.begin(), han.end(), ideograph))
                return;
            auto& v = expected[hangul];
            if (std::find(v.begin(), v.end(), han) == v.end())
                v.push_back(han);
        });
    EXPECT_EQ(expected.size(), got.size());
    // Compares spellings and their order in one step; on failure it prints the message, not the
    // two maps.
    EXPECT_TRUE(expected == got) << "the words differ from hanja.txt's";
    // Samples a reader knows: 한국 may be 韓國, 대학교 大學校.
    const auto offers = [&got](const U16& rWord, const U16& rHanja)
    { return std::find(got[rWord].begin(), got[rWord].end(), rHanja) != got[rWord].end(); };
    // offers uses operator[], which adds an empty entry for a missing word, so these samples must
    // stay after the comparison with expected.
    EXPECT_TRUE(offers(u"\uD55C\uAD6D", u"\u97D3\u570B"));
    EXPECT_TRUE(offers(u"\uB300\uD559\uAD50", u"\u5927\u5B78\u6821"));
}

TEST(ConvDicts, AnswersItsBuildInformation)
{
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(std::string(GetVersionInfo()).rfind("convdicts ", 0), 0u);
}

} // namespace
