// The OLE property set reader and the document summary's slide titles and hyperlinks, over
// property set streams made value by value: the layout rules, string encodings, the
// dictionary, and hostile counts and lengths that must end a section without reading past it.

#include <filter/ppt/docsummary.hxx>
#include <filter/ppt/propread.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace propreadtest
{
using namespace qd::ppt;
using Bytes = std::vector<sal_uInt8>;
using rtl::OUString;

// Turned into UTF-8 so results compare with plain literals and show up readable in a failure. A
// "Café" read from an 8-bit value therefore matches the source file's own bytes for it.
std::string s(const OUString& r)
{
    return std::string(r.toUtf8().view());
}

// Each number goes out lowest byte first, whatever the machine's own order. A table can pack
// smaller elements this way: 0x00020001 becomes 01 00 02 00, which reads as the two 16-bit values
// 1 and 2.
Bytes u32(std::initializer_list<sal_uInt32> a)
{
    Bytes r;
    for (sal_uInt32 n : a)
        for (int i = 0; i < 4; ++i)
            r.push_back(sal_uInt8(n >> (8 * i)));
    return r;
}

// Joins without any padding, so a value that must end on a multiple of four has to bring its own
// fill bytes.
Bytes cat(std::initializer_list<Bytes> a)
{
    Bytes r;
    for (const Bytes& v : a)
        r.insert(r.end(), v.begin(), v.end());
    return r;
}

// An 8-bit string value: length with the 0, the bytes, the 0; padded when asked.
Bytes lpstr(const std::string& rText, bool bTyped = true, bool bPad = false)
{
    Bytes r = bTyped ? u32({VT_LPSTR}) : Bytes();
    // The length field counts the closing 0: "ab" is stored with length 3, and with its type takes
    // 4 + 4 + 3 = 11 bytes. Elements of a string vector leave out the type, which stands once in
    // the vector's head.
    r = cat({r, u32({sal_uInt32(rText.size() + 1)}), Bytes(rText.begin(), rText.end()), {0}});
    // The fill is counted from the value's own start. Four characters give 4 + 4 + 5 = 13 bytes,
    // padded to 16.
    while (bPad && r.size() % 4)
        r.push_back(0);
    return r;
}

Bytes lpwstr(const std::u16string& rText)
{
    // The length here counts 16-bit characters, not bytes: "Abé" has length 4, which is 8 bytes of
    // text and 16 bytes in all.
    Bytes r = u32({VT_LPWSTR, sal_uInt32(rText.size() + 1)});
    for (char16_t c : rText + u'\0')
        r.insert(r.end(), {sal_uInt8(c), sal_uInt8(c >> 8)});
    while (r.size() % 4)
        r.push_back(0);
    return r;
}

Bytes number(sal_uInt32 n)
{
    return u32({VT_I4, n});
}

// A 16-bit value padded to the 8 bytes that a 32-bit one takes.
Bytes codePage(sal_uInt16 n)
{
    return {VT_I2, 0, 0, 0, sal_uInt8(n), sal_uInt8(n >> 8), 0, 0};
}

// A section: its size, the property list and the values in that order.
Bytes section(const std::vector<std::pair<sal_uInt32, Bytes>>& rProps)
{
    Bytes aList, aValues;
    // Offsets in the list count from the start of the section: 8 bytes for size and count, then 8
    // for each property. The value of a single property therefore begins at 16.
    const sal_uInt32 nHead = 8 + 8 * sal_uInt32(rProps.size());
    for (const auto& [nId, aValue] : rProps)
    {
        // The offset is taken before the value is appended, so it points at this value's first
        // byte. Swapping this with the next step would make it point at the following value.
        aList = cat({aList, u32({nId, nHead + sal_uInt32(aValues.size())})});
        aValues = cat({aValues, aValue});
    }
    return cat(
        {u32({nHead + sal_uInt32(aValues.size()), sal_uInt32(rProps.size())}), aList, aValues});
}

Bytes propertySet(const std::vector<std::pair<FormatId, Bytes>>& rSections,
                  sal_uInt16 nByteOrder = 0xFFFE)
{
    // The header is these 8 bytes, 16 zero bytes and the number of sections, 28 bytes together.
    Bytes aHead = {sal_uInt8(nByteOrder), sal_uInt8(nByteOrder >> 8), 0, 0, 5, 1, 2, 0};
    aHead.resize(aHead.size() + 16);
    aHead = cat({aHead, u32({sal_uInt32(rSections.size())})});
    Bytes aBodies;
    // Each section's entry is a 16-byte id and a 4-byte offset, so with two sections the first
    // body starts at 28 + 40 = 68. These offsets count from the start of the stream, unlike those
    // inside a section.
    const sal_uInt32 nStart = sal_uInt32(aHead.size() + 20 * rSections.size());
    for (const auto& [aId, aBody] : rSections)
    {
        aHead =
            cat({aHead, Bytes(aId.begin(), aId.end()), u32({nStart + sal_uInt32(aBodies.size())})});
        aBodies = cat({aBodies, aBody});
    }
    return cat({aHead, aBodies});
}

const FormatId OTHER = {1, 2, 3};

// Being valid and having sections are separate answers. A foreign byte order or a cut header gives
// a valid reader without sections, and three sections make it invalid. A section whose offset lies
// past the end is still found.
TEST(PropertySetReader, HeaderRules)
{
    const Bytes aOne = section({{2, number(7)}});
    struct Case
    {
        const char* pWhat;
        Bytes aStream;
        bool bValid;
        bool bSummary, bOther;
    } aCases[] = {
        {"two sections", propertySet({{FORMAT_DOCUMENT_SUMMARY, aOne}, {OTHER, aOne}}), true, true,
         true},
        {"another byte order", propertySet({{FORMAT_DOCUMENT_SUMMARY, aOne}}, 0xFEFF), true, false,
         false},
        {"three sections",
         propertySet({{FORMAT_DOCUMENT_SUMMARY, aOne}, {OTHER, aOne}, {OTHER, aOne}}), false, false,
         false},
        {"cut in the header", Bytes{0xFE, 0xFF, 0, 0, 5}, true, false, false},
        {"a section offset past the end",
         cat({Bytes{0xFE, 0xFF, 0, 0, 5, 1, 2, 0}, Bytes(16), u32({1}),
              Bytes(FORMAT_DOCUMENT_SUMMARY.begin(), FORMAT_DOCUMENT_SUMMARY.end()),
              u32({0x7FFFFFF0})}),
         true, true, false},
    };
    for (const Case& c : aCases)
    {
        PropertySetReader aReader(c.aStream);
        aReader.Read();
        EXPECT_EQ(aReader.IsValid(), c.bValid) << c.pWhat;
        EXPECT_EQ(aReader.GetSection(FORMAT_DOCUMENT_SUMMARY) != nullptr, c.bSummary) << c.pWhat;
        EXPECT_EQ(aReader.GetSection(OTHER) != nullptr, c.bOther) << c.pWhat;
    }
    // An empty stream must be readable as well; it just has no section to give.
    PropertySetReader aNone(Bytes{});
    aNone.Read();
    EXPECT_FALSE(aNone.GetSection(FORMAT_DOCUMENT_SUMMARY));
}

// Which properties a section keeps, and the size of each kept value.
TEST(PropertySetReader, SectionKeepsWhatItCanSize)
{
    // The elements of a variant vector carry their own types, so its size is known only after
    // walking them: 8 bytes of head, 11 for "ab" and 8 for the number, 27 in all.
    const Bytes aVariants = cat({u32({VT_VECTOR | VT_VARIANT, 2}), lpstr("ab"), number(3)});
    struct Case
    {
        const char* pWhat;
        std::vector<std::pair<sal_uInt32, Bytes>> aProps;
        std::vector<std::pair<sal_uInt32, std::size_t>> aKept; // id and value size
        std::vector<sal_uInt32> aMissing;
    } aCases[] = {
        {"numbers and a vector of variants",
         {{2, number(5)}, {3, aVariants}, {4, u32({VT_VECTOR | VT_I2, 3, 0x00020001, 3})}},
         {{2, 8}, {3, aVariants.size()}, {4, 14}},
         {}},
        {"an unknown type is not kept", {{2, u32({13, 0})}, {3, number(1)}}, {{3, 8}}, {2}},
        {"the same id twice keeps the second", {{5, number(1)}, {5, lpstr("xy")}}, {{5, 11}}, {}},
        {"a string longer than the stream ends the section",
         {{2, number(1)}, {3, u32({VT_LPSTR, 0x40000000})}, {4, number(2)}},
         {{2, 8}},
         {3, 4}},
        {"an absurd vector count ends the section",
         {{2, u32({VT_VECTOR | VT_I4, 0xFFFFFFFF})}, {3, number(2)}},
         {},
         {2, 3}},
        {"an element length past the stream",
         {{2, u32({VT_VECTOR | VT_BLOB, 2, 4, 1, 0xFFFFFF})}},
         {},
         {2}},
    };
    // Sizes are those of the data, not of what was stored. Three 16-bit elements take 8 + 6 = 14
    // bytes although the table wrote 16. When a value cannot be sized the section ends there, so
    // properties after it are missing too.
    for (const Case& c : aCases)
    {
        PropertySetReader aReader(propertySet({{OTHER, section(c.aProps)}}));
        aReader.Read();
        const PropertySection* pSection = aReader.GetSection(OTHER);
        ASSERT_TRUE(pSection) << c.pWhat;
        PropItem aItem;
        for (const auto& [nId, nSize] : c.aKept)
        {
            ASSERT_TRUE(pSection->GetProperty(nId, aItem)) << c.pWhat << ": " << nId;
            EXPECT_EQ(aItem.GetEndOfData(), nSize) << c.pWhat << ": " << nId;
            // The item is handed out standing at its type, so a read can follow without a seek.
            EXPECT_EQ(aItem.Tell(), 0u);
        }
        for (sal_uInt32 nId : c.aMissing)
            EXPECT_FALSE(pSection->GetProperty(nId, aItem)) << c.pWhat << ": " << nId;
        EXPECT_FALSE(pSection->GetProperty(0, aItem)) << c.pWhat;
    }
}

TEST(PropertySetReader, StringsByEncodingAndType)
{
    const std::string aCafe = "Caf\xE9";
    struct Case
    {
        const char* pWhat;
        sal_uInt16 nCodePage; // 0: none given
        Bytes aValue;
        bool bAlign;
        bool bRead;
        std::string aText;
        std::size_t nPosAfter; // where the item stands after the read
    } aCases[] = {
        // Padding past the value's end leaves the item at its end.
        {"Windows-1252", 0, lpstr(aCafe, true, true), true, true, "Café", 13},
        {"unaligned", 1252, lpstr("abc", true, true), false, true, "abc", 12},
        {"code page 1200 halves the length", 1200,
         cat({u32({VT_LPSTR, 6}), {'H', 0, 'i', 0, 0, 0}, {0, 0}}), true, true, "Hi", 14},
        {"no terminating 0 fails", 1252, cat({u32({VT_LPSTR, 3}), {'a', 'b', 'c', 0}}), true, false,
         "", 0},
        {"16-bit", 1252, lpwstr(u"Ab\u00e9"), true, true, "Abé", 16},
        {"16-bit without a 0 fails", 1252, cat({u32({VT_LPWSTR, 1}), {'a', 0, 0, 0}}), true, false,
         "", 0},
        {"another type fails", 1252, number(4), true, false, "", 0},
    };
    // Positions follow from the lengths. With code page 1200 the length 6 counts bytes, that is
    // "Hi" and a 16-bit 0, so the item stands at 8 + 6 = 14. A failed read leaves it at 0.
    for (const Case& c : aCases)
    {
        std::vector<std::pair<sal_uInt32, Bytes>> aProps;
        // Property 1 tells the reader how to decode 8-bit strings. The first case leaves it out,
        // and byte E9 still has to come out as é.
        if (c.nCodePage)
            aProps.emplace_back(1, codePage(c.nCodePage));
        aProps.emplace_back(2, c.aValue);
        PropertySetReader aReader(propertySet({{OTHER, section(aProps)}}));
        aReader.Read();
        PropItem aItem;
        ASSERT_TRUE(aReader.GetSection(OTHER)->GetProperty(2, aItem)) << c.pWhat;
        OUString aText;
        EXPECT_EQ(aItem.Read(aText, 0, c.bAlign), c.bRead) << c.pWhat;
        EXPECT_EQ(s(aText), c.aText) << c.pWhat;
        EXPECT_EQ(aItem.Tell(), c.nPosAfter) << c.pWhat;
    }
    // A length past the item's end is no value, and nothing is allocated for it.
    PropItem aItem;
    const Bytes aHuge = u32({VT_LPSTR, 0xFFFFFFF0, 0x41414141});
    // Writing leaves the item at its end, so it is set back before the read.
    aItem.Write(aHuge.data(), aHuge.size());
    aItem.Seek(0);
    OUString aText;
    EXPECT_FALSE(aItem.Read(aText));
    EXPECT_EQ(aItem.Tell(), 0u);
}

TEST(PropertySetReader, Dictionary)
{
    // A dictionary entry has an id, a length counting the closing 0, and the name, with no type
    // and no padding between entries.
    const auto entry = [](sal_uInt32 nId, const std::string& rName) {
        return cat(
            {u32({nId, sal_uInt32(rName.size() + 1)}), Bytes(rName.begin(), rName.end()), {0}});
    };
    struct Case
    {
        const char* pWhat;
        Bytes aDict;
        bool bRead;
        std::vector<std::pair<sal_uInt32, std::string>> aEntries;
    } aCases[] = {
        {"two names",
         cat({u32({2}), entry(2, "_PID_HLINKS"), entry(3, "Owner")}),
         true,
         {{2, "_PID_HLINKS"}, {3, "Owner"}}},
        {"the same id twice renames",
         cat({u32({2}), entry(4, "a"), entry(4, "b")}),
         true,
         {{4, "b"}}},
        {"an empty first name", cat({u32({2}), entry(2, ""), entry(3, "Owner")}), false, {}},
        {"a length of 0 is skipped",
         cat({u32({2, 7, 0}), entry(3, "Owner")}),
         true,
         {{3, "Owner"}}},
        {"an absurd count", cat({u32({0xFFFFFFFF}), entry(3, "Owner")}), true, {{3, "Owner"}}},
    };
    for (const Case& c : aCases)
    {
        // The dictionary is property 0 and has no type in front. A count far above the stored
        // names still succeeds with the names that are there, while an empty first name fails the
        // whole read.
        PropertySetReader aReader(propertySet({{OTHER, section({{0, c.aDict}, {3, number(1)}})}}));
        aReader.Read();
        const PropertySection* pSection = aReader.GetSection(OTHER);
        ASSERT_TRUE(pSection) << c.pWhat;
        PropertyDictionary aDict;
        EXPECT_EQ(pSection->GetDictionary(aDict), c.bRead) << c.pWhat;
        std::vector<std::pair<sal_uInt32, std::string>> aGot;
        for (const auto& [nId, aName] : aDict.Entries())
            aGot.emplace_back(nId, s(aName));
        EXPECT_EQ(aGot, c.aEntries) << c.pWhat;
    }
    PropertyDictionary aDict;
    aDict.Entries() = {{2, u"Owner"}, {5, u"owner"}};
    // Names are compared with their case, so "owner" finds 5 and not the 2 of "Owner". A mere
    // beginning of a name finds nothing, which is told by 0.
    EXPECT_EQ(aDict.GetPropertyId(u"owner"), 5u);
    EXPECT_EQ(aDict.GetPropertyId(u"Own"), 0u);
}

const SummaryTexts TEXTS{u"Folien", u"Folie", u"Slide"};

// A document summary whose heading pairs put nTitles slide titles after two other parts.
Bytes summary(sal_uInt32 nSlides, const std::vector<std::string>& rTitles,
              const char* pHeading = "Slide Titles")
{
    // The parts list is one flat vector for all headings. The first heading claims two parts, so a
    // reader must add up the counts before "Slide Titles" to find where the titles begin.
    Bytes aParts = u32({VT_VECTOR | VT_LPSTR, sal_uInt32(rTitles.size() + 2)});
    aParts = cat({aParts, lpstr("Arial", false), lpstr("Default Design", false)});
    for (const std::string& r : rTitles)
        aParts = cat({aParts, lpstr(r, false)});
    const Bytes aHeadings = cat({u32({VT_VECTOR | VT_VARIANT, 4}), lpstr("Fonts Used"), number(2),
                                 lpstr(pHeading), number(sal_uInt32(rTitles.size()))});
    return section({{7, number(nSlides)}, {12, aHeadings}, {13, aParts}});
}

// Titles are taken whole or not at all: two titles for three slides give an empty list. A repeated
// title, "No Slide Title" and generated names such as "Slide 4" or "Folie 5" come back empty but
// keep their places.
TEST(DocumentSummary, SlideTitles)
{
    struct Case
    {
        const char* pWhat;
        Bytes aSection;
        std::vector<std::string> aTitles;
    } aCases[] = {
        {"titles", summary(2, {"Intro", "Plan"}), {"Intro", "Plan"}},
        {"a count other than the slides'", summary(3, {"Intro", "Plan"}), {}},
        {"repeats and untitled slides",
         summary(5, {"Intro", "Intro", "No Slide Title", "Slide 4", "Folie 5"}),
         {"Intro", "", "", "", ""}},
        {"a heading in the user's language", summary(1, {"Eins"}, "Folien"), {"Eins"}},
        {"no heading of titles", summary(1, {"Eins"}, "Fonts"), {}},
    };
    for (const Case& c : aCases)
    {
        PropertySetReader aReader(propertySet({{FORMAT_DOCUMENT_SUMMARY, c.aSection}}));
        aReader.Read();
        std::vector<std::string> aGot;
        for (const OUString& r : ReadSlideTitles(aReader, TEXTS))
            aGot.push_back(s(r));
        EXPECT_EQ(aGot, c.aTitles) << c.pWhat;
    }
}

// The user-defined section with the hyperlink list of the given values.
Bytes hyperlinks(sal_uInt32 nValues,
                 const std::vector<std::pair<std::u16string, std::u16string>>& r,
                 sal_uInt32 nFirstLength = 0)
{
    // The list counts values, not links: each link is four numbers and two strings, so 24 stands
    // for four links.
    Bytes aBlob = u32({nValues});
    for (const auto& [aTarget, aSub] : r)
        aBlob =
            cat({aBlob, number(1), number(2), number(3), number(4), lpwstr(aTarget), lpwstr(aSub)});
    // Overwrites the length of the first target. It lies behind the count (4), four typed numbers
    // (32) and the string's type (4), at byte 40.
    if (nFirstLength)
        std::copy_n(u32({nFirstLength}).begin(), 4, aBlob.begin() + 4 + 32 + 4);
    aBlob = cat({u32({sal_uInt32(aBlob.size())}), aBlob});
    const std::string aName = "_PID_HLINKS";
    return section(
        {{1, codePage(1252)},
         {0,
          cat({u32({1, 2, sal_uInt32(aName.size() + 1)}), Bytes(aName.begin(), aName.end()), {0}})},
         {2, cat({u32({VT_BLOB}), aBlob})}});
}

TEST(DocumentSummary, HyperlinksAndTheirSlides)
{
    // The third slide has no title. A link to slide 3 must therefore be given a generated name.
    const std::vector<OUString> aTitles = {u"Intro", u"Plan", u""};
    // Ids the links may use in place of slide numbers. "259,3" leads to the first slide, so the id
    // is tried before the number 3 is looked at.
    const std::vector<sal_uInt32> aPersist = {259, 260, 261};
    const auto pageNumber = [](sal_uInt16 n) { return u"#" + OUString::number(n); };
    struct Case
    {
        const char* pWhat;
        Bytes aSection;
        std::vector<std::string> aLinks; // target | sub-address | slide
    } aCases[] = {
        {"a target and slides by persist id, number and title",
         hyperlinks(24, {{u"https://example.org/", u""},
                         {u"", u"259,3"},
                         {u"", u"2"},
                         {u"", u"x,Plan,Intro"}}),
         {"https://example.org/||", "|259,3|Intro", "|2|Plan", "|x,Plan,Intro|Intro"}},
        {"a slide without title gets the generated name",
         hyperlinks(12, {{u"", u"3"}, {u"", u"9,3,Gone"}}),
         {"|3|Slide #3", "|9,3,Gone|Slide #9"}},
        {"a count that is no multiple of six", hyperlinks(13, {{u"a", u""}, {u"b", u""}}), {}},
        {"more counted than stored", hyperlinks(18, {{u"a", u""}}), {"a||"}},
        {"a target longer than the list", hyperlinks(6, {{u"a", u""}}, 0x7FFFFFFF), {}},
    };
    for (const Case& c : aCases)
    {
        PropertySetReader aReader(propertySet(
            {{FORMAT_DOCUMENT_SUMMARY, summary(0, {})}, {FORMAT_USER_DEFINED, c.aSection}}));
        aReader.Read();
        std::vector<std::string> aGot;
        for (const ImportHyperlinkEntry& r :
             ReadHyperlinks(aReader, aTitles, aPersist, TEXTS, pageNumber))
        {
            aGot.push_back(s(r.aTarget) + "|" + s(r.aSubAddress) + "|" + s(r.aConvSubString));
            // The four numbers of a link are 1 to 4, all different, so the 4 shows that the fourth
            // one is taken.
            EXPECT_EQ(r.nInfo, 4);
            EXPECT_EQ(r.nStartPos, -1);
        }
        EXPECT_EQ(aGot, c.aLinks) << c.pWhat;
    }
}
} // namespace propreadtest
} // namespace
