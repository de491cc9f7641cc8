// Reading rich text into the engine and the outliner: what pandoc writes for an outline, the
// escapes and skipped groups producers use, and damaged input that must change nothing.
#include <shapekit/outliner.hxx>

#include <basetools/stream.hxx>

#include <runcommand.hxx>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
using Paras = std::vector<std::pair<std::string, int>>;

// The length is passed beside the pointer, so the stream covers the whole string and ends exactly
// where it does, which the cut-off cases below depend on.
ErrCode readInto(Outliner& rOutliner, const std::string& sRtf)
{
    QvMemoryStream aStream(sRtf.data(), sRtf.size());
    return rOutliner.Read(aStream, rtl::OUString(), EE_FORMAT_RTF);
}

// Pairs each paragraph's text, as UTF-8, with its depth, so one comparison checks count, order,
// text and level together.
Paras parasOf(const Outliner& rOutliner)
{
    Paras aParas;
    for (sal_uInt16 i = 0; i < rOutliner.GetParagraphCount(); ++i)
        aParas.emplace_back(rOutliner.GetText(i).toUtf8().getStr(), rOutliner.GetDepth(i));
    return aParas;
}

// Each call reads into a new outliner. A failed read is reported with its input but does not stop
// here, so the caller's comparison still runs on whatever the outliner holds.
Paras read(const std::string& sRtf)
{
    Outliner aOutliner(nullptr, OUTLINERMODE_OUTLINEVIEW);
    const ErrCode nError = readInto(aOutliner, sRtf);
    EXPECT_EQ(ERRCODE_NONE, nError) << sRtf;
    return parasOf(aOutliner);
}
} // namespace

TEST(RtfRead, AnOutlineWrittenByPandocGivesTitlesAndTheirPoints)
{
    // The four spaces make the last point a child of "point two", giving depth 2. The é and the
    // braces in the second heading must survive pandoc's RTF escaping and come back unchanged.
    const std::string sMarkdown = "# First slide\n\n- point one\n- point two\n    - sub point é\n\n"
                                  "# Second {slide}\n\n- alpha\n\n# Third\n\n- omega\n";
    std::string sRtf, sErr;
    const int nRc =
        quortest::run({"pandoc", "-s", "-f", "markdown", "-t", "rtf"}, &sRtf, sMarkdown, &sErr);
    // This stops the test, because without pandoc's output there is nothing to compare.
    ASSERT_EQ(0, nRc) << "pandoc could not write the outline (install pandoc): " << sErr;
    EXPECT_EQ((Paras{{"First slide", 0},
                     {"point one", 1},
                     {"point two", 1},
                     {"sub point é", 2},
                     {"Second {slide}", 0},
                     {"alpha", 1},
                     {"Third", 0},
                     {"omega", 1}}),
              read(sRtf));
}

TEST(RtfRead, EscapesLevelsAndSkippedGroups)
{
    struct Case
    {
        const char* sName;
        std::string sRtf;
        Paras aExpected;
    };
    const Case aCases[] = {
        {"code page bytes", R"({\rtf1\ansi\ansicpg1252 caf\'e9\par}{\rtf1})", {{"café", 0}}},
        {"another code page", R"({\rtf1\ansi\ansicpg1251 \'e9\'f2\par})", {{"йт", 0}}},
        {"unicode with fallbacks",
         R"({\rtf1 a\u8364?b\uc2\u233\'65\'65c\uc0\u-3913 d\par})",
         {{"a€béc\xef\x82\xb7"
           "d",
           0}}},
        {"symbols and literal braces",
         R"({\rtf1 \{x\}\tab y\\z\~w\emdash\par})",
         {{"{x}\ty\\z\xc2\xa0w—", 0}}},
        {"skipped destinations",
         R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red1\green2\blue3;})"
         R"({\stylesheet{\s1 Heading;}}{\info{\title T}{\author A}}{\*\generator G;})"
         R"({\*\unknown{nested text}}Body{\pict\bin3 {}x}\par})",
         {{"Body", 0}}},
        {"outline, list and indent levels",
         R"({\rtf1{\pard\outlinelevel0 T\par}{\pard\outlinelevel1 U\par})"
         R"({\pard\ilvl0\li720 L0\par}{\pard\ilvl2 L2\par}{\pard\li1440 I4\par}\pard\li200 I1\par})",
         {{"T", 0}, {"U", 1}, {"L0", 1}, {"L2", 3}, {"I4", 4}, {"I1", 1}}},
        {"a word list label is no text",
         R"({\rtf1{\listtext\'b7\tab}{\pard\li720\fi-360 {\pntext 1.\tab}\bullet\tab item\par}})",
         {{"item", 2}}},
        {"the largest indent or list level is the deepest level",
         R"({\rtf1{\li2147483647 x\par}{\ilvl2147483647 y\par}})",
         {{"x", 9}, {"y", 9}}},
        {"properties end with their group",
         R"({\rtf1{\li720 deep\par}flat\par})",
         {{"deep", 2}, {"flat", 0}}},
        {"a last paragraph without its end", R"({\rtf1 one\par two})", {{"one", 0}, {"two", 0}}},
        {"no text at all", R"({\rtf1})", {{"", 0}}},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.sName);
        EXPECT_EQ(c.aExpected, read(c.sRtf));
    }
}

TEST(RtfRead, DamagedInputIsRefusedAndChangesNothing)
{
    // 301 groups are opened, counting the outer one, and all are closed again, so the depth is the
    // reason for the refusal.
    std::string sDeep = "{\\rtf1 ";
    for (int i = 0; i < 300; ++i)
        sDeep += '{';
    sDeep += "x";
    for (int i = 0; i < 300; ++i)
        sDeep += '}';
    sDeep += '}';
    // \rtfx1 begins like the right header but is another control word. \bin999 announces far more
    // bytes than the three left after its delimiting space.
    const std::pair<const char*, std::string> aCases[] = {
        {"plain text", "just text\n"},
        {"empty", ""},
        {"another header", "{\\rtfx1 a}"},
        {"cut off", "{\\rtf1 {\\b half"},
        {"bad hex", "{\\rtf1 \\'zz}"},
        {"hex cut off", "{\\rtf1 \\'4"},
        {"binary past the end", "{\\rtf1 \\bin999 ab}"},
        {"backslash at the end", "{\\rtf1 \\"},
        {"nesting too deep", sDeep},
    };
    for (const auto& [sName, sRtf] : aCases)
    {
        SCOPED_TRACE(sName);
        Outliner aOutliner(nullptr, OUTLINERMODE_OUTLINEVIEW);
        // Paragraphs set as plain text have depth -1, whereas the RTF reads here give 0 or more,
        // so the comparison would also notice a changed depth.
        aOutliner.SetText(rtl::OUString(u"kept\nas well"));
        EXPECT_EQ(QVSTREAM_FORMAT_ERROR, readInto(aOutliner, sRtf));
        EXPECT_EQ((Paras{{"kept", -1}, {"as well", -1}}), parasOf(aOutliner));
    }

    // Text the engine cannot hold is refused as a whole, not cut.
    Outliner aOutliner(nullptr, OUTLINERMODE_OUTLINEVIEW);
    // 70000 is more than 65535, the largest sal_uInt16. This input and the next are well formed,
    // so the error differs from the one for damaged input.
    const std::string sLong = "{\\rtf1 " + std::string(70000, 'a') + "\\par}";
    EXPECT_EQ(ERRCODE_IO_NOTSUPPORTED, readInto(aOutliner, sLong));
    std::string sMany = "{\\rtf1 ";
    for (int i = 0; i < 70000; ++i)
        sMany += "\\par ";
    EXPECT_EQ(ERRCODE_IO_NOTSUPPORTED, readInto(aOutliner, sMany + "}"));
    // Both refused reads used this outliner, which still has a single paragraph.
    EXPECT_EQ(1, aOutliner.GetParagraphCount());

    // Nesting just within the limit is read.
    std::string sWithin = "{\\rtf1 ";
    // 255 groups inside the outer one make 256 open at once, which is accepted.
    for (int i = 1; i < 256; ++i)
        sWithin += '{';
    sWithin += "in";
    for (int i = 1; i < 256; ++i)
        sWithin += '}';
    EXPECT_EQ((Paras{{"in", 0}}), read(sWithin + "}"));
}

TEST(RtfRead, OnlyRichTextIsReadAndTheEngineKeepsPlainParagraphs)
{
    EditEngine aEngine(nullptr);
    aEngine.SetText(rtl::OUString(u"old"));
    const std::string sText = "{\\rtf1 a\\par b\\par}";
    QvMemoryStream aPlain(sText.data(), sText.size());
    // The same bytes are used for both reads, so the format argument alone decides that this one
    // is refused.
    EXPECT_EQ(ERRCODE_IO_NOTSUPPORTED, aEngine.Read(aPlain, rtl::OUString(), EE_FORMAT_TEXT));
    EXPECT_EQ(rtl::OUString(u"old"), aEngine.GetText());

    // A second stream keeps this read independent of how far the refused one got.
    QvMemoryStream aRtf(sText.data(), sText.size());
    EXPECT_EQ(ERRCODE_NONE, aEngine.Read(aRtf, rtl::OUString(), EE_FORMAT_RTF));
    EXPECT_EQ(rtl::OUString(u"a\nb"), aEngine.GetText());
}
