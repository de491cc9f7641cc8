/*
 * Measures text through virtual devices and compares the results with what font, size and map unit
 * imply. A test first sets unit and font on a device, then asks for widths, heights, ink bounds,
 * line breaks or the metric. Some tests run on real font files and compare results with each
 * other, often allowing a unit of rounding; others switch on the fixed metric, where a character
 * advances 0.6 of the font height, so exact numbers can be stated. The rest check default fonts by
 * kind and language, and the characters a font covers.
 */
#include <guikit/textlines.hxx>
#include <guikit/virdev.hxx>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// 18 characters with ascenders, descenders, brackets, digits and two spaces. Tests rely on its
// layout: characters 6 to 11 are "(Quor)", and the ink checks need the rising H and the descending
// g and j.
const rtl::OUString aSample(u"Hxgfj (Quor) 1+2=3");

// The width of 0 leaves the font at its natural width; a test that wants it stretched calls
// SetWidth on the result.
Font makeFont(const char16_t* pName, long nHeight, FontWeight eWeight = WEIGHT_NORMAL,
              FontItalic eItalic = ITALIC_NONE)
{
    Font aFont(rtl::OUString(pName), Size(0, nHeight));
    aFont.SetWeight(eWeight);
    aFont.SetItalic(eItalic);
    return aFont;
}

struct Device
{
    VirtualDevice aDev;
    explicit Device(const Font& rFont, MapUnit eUnit = MAP_100TH_MM)
    {
        // The font's height counts in this unit: 423 is 4.23 mm, about 12 points, in the default
        // unit, while 1000 in MAP_1000TH_INCH is one inch.
        aDev.SetMapMode(MapMode(eUnit));
        aDev.SetFont(rFont);
    }
};

// A request may name a face directly, name one that is substituted (Arial gives the Liberation
// Sans file), or hold a list parted by semicolons whose next name is tried. With no match at all
// the result is DejaVu Sans.
TEST(TextTest, RequestsResolveToTheInstalledFaces)
{
    struct Case
    {
        Font aFont;
        const char* pFile;
    } const aCases[] = {
        {makeFont(u"Liberation Sans", 423), "LiberationSans-Regular.ttf"},
        {makeFont(u"Arial", 423), "LiberationSans-Regular.ttf"},
        {makeFont(u"Times New Roman", 423, WEIGHT_BOLD), "LiberationSerif-Bold.ttf"},
        {makeFont(u"Liberation Serif", 423, WEIGHT_NORMAL, ITALIC_NORMAL),
         "LiberationSerif-Italic.ttf"},
        {makeFont(u"Courier New", 423), "LiberationMono-Regular.ttf"},
        {makeFont(u"DejaVu Sans", 423, WEIGHT_BOLD), "DejaVuSans-Bold.ttf"},
        // Only the packaged faces count: DejaVu Sans has no italic among them.
        {makeFont(u"DejaVu Sans", 423, WEIGHT_NORMAL, ITALIC_NORMAL), "DejaVuSans.ttf"},
        {makeFont(u"No Such Font;Liberation Serif", 423), "LiberationSerif-Regular.ttf"},
        {makeFont(u"No Such Font", 423), "DejaVuSans.ttf"},
        {makeFont(u"QuorSymbol", 423), "STIXGeneral-Regular.otf"},
    };
    for (const Case& c : aCases)
    {
        Device d(c.aFont);
        const rtl::OUString aFile = d.aDev.GetFontMetric().GetFileName();
        // Only the end of the path is compared, so the directory the fonts are installed in does
        // not matter.
        EXPECT_TRUE(aFile.endsWith(rtl::OUString::createFromAscii(c.pFile)))
            << rtl::OUStringToOString(c.aFont.GetName(), RTL_TEXTENCODING_UTF8).getStr() << " -> "
            << rtl::OUStringToOString(aFile, RTL_TEXTENCODING_UTF8).getStr();
    }
}

TEST(TextTest, TextArrayEndsAtTheTextWidth)
{
    for (const char16_t* pName : {u"Liberation Sans", u"DejaVu Serif", u"QuorSymbol"})
        for (long nHeight : {100L, 423L, 1000L})
        {
            Device d(makeFont(pName, nHeight));
            // GetTextArray writes one offset per character, so the buffer needs the text's length.
            // Entry i is where character i ends, not where it starts, which makes the last entry
            // the whole width.
            std::vector<sal_Int32> aDX(static_cast<size_t>(aSample.getLength()));
            const long nWidth = d.aDev.GetTextArray(aSample, aDX.data());
            EXPECT_EQ(nWidth, d.aDev.GetTextWidth(aSample));
            EXPECT_EQ(aDX.back(), nWidth);
            // Neighbouring offsets may be equal but must not fall. The loop starts at 1 because
            // each step looks back at i - 1.
            for (size_t i = 1; i < aDX.size(); ++i)
                EXPECT_LE(aDX[i - 1], aDX[i]);
            // A part of the text measures as the difference of the offsets (no kerning).
            EXPECT_NEAR(d.aDev.GetTextWidth(aSample, 6, 6), aDX[11] - aDX[5], 1);
        }
}

TEST(TextTest, BoldIsWiderAndSizeScalesLinearly)
{
    for (const char16_t* pName : {u"Liberation Sans", u"Liberation Serif", u"DejaVu Sans"})
    {
        Device aRegular(makeFont(pName, 500));
        Device aBold(makeFont(pName, 500, WEIGHT_BOLD));
        EXPECT_GT(aBold.aDev.GetTextWidth(aSample), aRegular.aDev.GetTextWidth(aSample));

        Device aDouble(makeFont(pName, 1000));
        // Doubling a rounded width doubles its rounding error as well, hence the tolerance of one
        // unit.
        EXPECT_NEAR(aDouble.aDev.GetTextWidth(aSample), 2 * aRegular.aDev.GetTextWidth(aSample), 1);
        EXPECT_NEAR(aDouble.aDev.GetTextHeight(), 2 * aRegular.aDev.GetTextHeight(), 1);
    }
    // Widths in another unit convert as lengths do: 1 inch = 2540 hundredths of a millimetre.
    Device aMm(makeFont(u"Liberation Sans", 2540));
    Device aInch(makeFont(u"Liberation Sans", 1000), MAP_1000TH_INCH);
    // Both fonts are one inch high, so only the unit differs. The factor 1000.0 / 2540 is applied
    // in floating point, and the one unit allowed covers the rounding of the two widths.
    EXPECT_NEAR(aMm.aDev.GetTextWidth(aSample) * 1000.0 / 2540, aInch.aDev.GetTextWidth(aSample),
                1);
}

TEST(TextTest, FontWidthStretchesHorizontallyOnly)
{
    Font aFont = makeFont(u"Liberation Sans", 500);
    Device aNatural(aFont);
    // The natural width of this font at height 500 is reported as 500, so 1000 asks for glyphs
    // twice as wide at the same height.
    aFont.SetWidth(1000);
    Device aWide(aFont);
    EXPECT_NEAR(aWide.aDev.GetTextWidth(aSample), 2 * aNatural.aDev.GetTextWidth(aSample), 1);
    EXPECT_EQ(aWide.aDev.GetTextHeight(), aNatural.aDev.GetTextHeight());
}

TEST(TextTest, MetricReportsTheWidthInUse)
{
    // An unset width is the natural one; feeding the reported width back changes nothing, and
    // a taller font with that width keeps the glyph's natural width.
    Font aFont = makeFont(u"Liberation Sans", 500);
    Device aNatural(aFont);
    const FontMetric aMetric = aNatural.aDev.GetFontMetric();
    // The reported width is a font width in the sense of SetWidth, not the advance of some
    // character; for this face the natural value equals the height.
    EXPECT_EQ(500, aMetric.GetSize().Width());
    EXPECT_EQ(500, aMetric.GetSize().Height());

    aFont.SetWidth(aMetric.GetSize().Width());
    Device aSame(aFont);
    EXPECT_EQ(aNatural.aDev.GetTextWidth(aSample), aSame.aDev.GetTextWidth(aSample));

    // Only the height grows here, from 500 to 3000; the width of 500 set above stays in the font
    // and must decide the text width alone.
    aFont.SetHeight(3000);
    Device aTall(aFont);
    EXPECT_EQ(aNatural.aDev.GetTextWidth(aSample), aTall.aDev.GetTextWidth(aSample));
    EXPECT_EQ(500, aTall.aDev.GetFontMetric().GetSize().Width());

    aFont.SetWidth(1000);
    // The temporary device lives until the end of the full expression, long enough for its metric
    // to be read.
    EXPECT_EQ(1000, Device(aFont).aDev.GetFontMetric().GetSize().Width());
}

TEST(TextTest, InkBoundsLieInsideTheLineHeight)
{
    for (const char16_t* pName :
         {u"Liberation Sans", u"Liberation Serif", u"DejaVu Sans", u"QuorSymbol"})
    {
        Device d(makeFont(pName, 1000));
        const FontMetric aMetric = d.aDev.GetFontMetric();
        EXPECT_EQ(aMetric.GetAscent() + aMetric.GetDescent(), d.aDev.GetTextHeight());
        EXPECT_GE(aMetric.GetIntLeading(), 0);

        Rectangle aInk;
        // ASSERT rather than EXPECT: the comparisons below mean nothing without bounds.
        ASSERT_TRUE(d.aDev.GetTextBoundRect(aInk, aSample));
        // Baseline alignment: y relative to the baseline.
        EXPECT_GE(aInk.Top(), -aMetric.GetAscent());
        EXPECT_LE(aInk.Bottom(), aMetric.GetDescent());
        EXPECT_LT(aInk.Top(), 0);    // "H" rises above the baseline
        EXPECT_GT(aInk.Bottom(), 0); // "g" and "j" descend below it
        // Ink may reach a little past the last advance, so a tenth of the font height of 1000 is
        // allowed on top of the width.
        EXPECT_LE(aInk.Right(), d.aDev.GetTextWidth(aSample) + 100);

        // Top alignment moves the ink down by the ascent.
        d.aDev.SetTextAlign(ALIGN_TOP);
        Rectangle aTopInk;
        ASSERT_TRUE(d.aDev.GetTextBoundRect(aTopInk, aSample));
        // Only the reference line changes, not the glyphs: an ink top of -700 under an ascent of
        // 900 would become 200. The match is exact, so both calls must round alike.
        EXPECT_EQ(aTopInk.Top(), aInk.Top() + aMetric.GetAscent());
        EXPECT_GE(aTopInk.Top(), 0);
        EXPECT_LE(aTopInk.Bottom(), d.aDev.GetTextHeight());
    }
}

TEST(TextTest, TextWithoutInkHasNoBounds)
{
    Device d(makeFont(u"Liberation Sans", 1000));
    // Starts out filled so that the IsEmpty check below proves the call itself clears the
    // rectangle when it returns false.
    Rectangle aInk(1, 2, 3, 4);
    EXPECT_FALSE(d.aDev.GetTextBoundRect(aInk, rtl::OUString(u"   ")));
    EXPECT_TRUE(aInk.IsEmpty());
    EXPECT_FALSE(d.aDev.GetTextBoundRect(aInk, rtl::OUString()));
    EXPECT_EQ(d.aDev.GetTextWidth(rtl::OUString()), 0);
    // Spaces have an advance but no ink, so a width above 0 goes together with missing bounds.
    // Only the empty text has neither.
    EXPECT_GT(d.aDev.GetTextWidth(rtl::OUString(u"   ")), 0);
}

TEST(TextTest, SymbolFontDrawsPrivateUseCharactersWithStandardGlyphs)
{
    // Both devices use the same height and unit; widths and bounds can then be compared exactly,
    // without a tolerance.
    Device aSym(makeFont(u"QuorSymbol", 1000));
    Device aStix(makeFont(u"STIXGeneral", 1000));
    struct Case
    {
        // The code given to the symbol font, and below it the code under which STIXGeneral has the
        // same glyph. Each is a single UTF-16 unit, so a character outside the basic plane would
        // not fit this table.
        sal_Unicode nPrivate;
        sal_Unicode nStandard;
    } const aCases[] = {
        {0xE08C, 0x2192}, // rightarrow
        {0xE0B7, 0x03B1}, // alpha
        {0xE0C7, 0x03C1}, // rho
        {0xE0AC, 0x0393}, // Gamma
        {0xE082, 0x23DE}, // over brace
        {0xE08D, 0x221A}, // square root
        {0xE09E, 0x0028}, // parenthesis
    };
    for (const Case& c : aCases)
    {
        const rtl::OUString aPrivate(&c.nPrivate, 1);
        const rtl::OUString aStandard(&c.nStandard, 1);
        // Asks with the private code itself, so the device has to count the mapped glyph as
        // present. The cast in the message makes the code print as a hexadecimal number.
        EXPECT_TRUE(aSym.aDev.HasGlyphs(aSym.aDev.GetFont(), aPrivate))
            << std::hex << static_cast<int>(c.nPrivate);
        EXPECT_EQ(aSym.aDev.GetTextWidth(aPrivate), aStix.aDev.GetTextWidth(aStandard))
            << std::hex << static_cast<int>(c.nPrivate);
        Rectangle a, b;
        ASSERT_TRUE(aSym.aDev.GetTextBoundRect(a, aPrivate));
        ASSERT_TRUE(aStix.aDev.GetTextBoundRect(b, aStandard));
        // Equal widths alone could come from two different glyphs; equal ink bounds make a wrong
        // mapping much harder to miss.
        EXPECT_EQ(a, b);
    }
}

TEST(TextTest, FixedMetricGivesExactNumbers)
{
    VirtualDevice aDev;
    aDev.SetMapMode(MapMode(MAP_100TH_MM));
    aDev.EnableFixedMetric();
    aDev.SetFont(makeFont(u"Liberation Sans", 1000));
    // Four characters of 600 units each, 0.6 of the height of 1000.
    EXPECT_EQ(aDev.GetTextWidth(rtl::OUString(u"abcd")), 2400);
    EXPECT_EQ(aDev.GetTextHeight(), 1000);
    const FontMetric aMetric = aDev.GetFontMetric();
    EXPECT_EQ(aMetric.GetAscent(), 800);
    EXPECT_EQ(aMetric.GetDescent(), 200);
    EXPECT_EQ(aMetric.GetIntLeading(), 0);
    Rectangle aInk;
    ASSERT_TRUE(aDev.GetTextBoundRect(aInk, rtl::OUString(u"a b")));
    // The right and bottom edges belong to the rectangle: 0 to 1799 covers 1800 units, three
    // characters of 600, and -700 to -1 covers 700 above the baseline. The space in the middle
    // does not split the ink.
    EXPECT_EQ(aInk, Rectangle(0, -700, 1799, -1));
    sal_Int32 aDX[3];
    aDev.GetTextArray(rtl::OUString(u"a b"), aDX);
    EXPECT_EQ(aDX[0], 600);
    EXPECT_EQ(aDX[1], 1200);
    EXPECT_EQ(aDX[2], 1800);
}

TEST(TextTest, LineRangesAreWhereDrawTextBreaks)
{
    // Each character advances 600 units: a width of 4000 holds six of them.
    VirtualDevice aDev;
    aDev.SetMapMode(MapMode(MAP_100TH_MM));
    aDev.EnableFixedMetric();
    aDev.SetFont(makeFont(u"Liberation Sans", 1000));
    using Ranges = std::vector<std::pair<sal_Int32, sal_Int32>>;
    // "aaa bbb" would need 7 * 600 = 4200, so the first line ends after "aaa" and the space at
    // index 3 belongs to no line. "ab  cd" takes 3600 and stays whole, both spaces included. A
    // carriage return with line feed is one break, and a final line feed opens an empty line at
    // index 7. Without the multiline style even 6600 units stay on one line.
    struct Case
    {
        const char16_t* pText;
        sal_uInt16 nStyle;
        // Pairs of start index and length, not start and end. An empty text still has one line,
        // {0, 0}.
        Ranges aExpected;
    } const aCases[] = {
        {u"aaa bbb ccc", TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK, {{0, 3}, {4, 3}, {8, 3}}},
        {u"aaaaaaaaa", TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK, {{0, 6}, {6, 3}}},
        {u"ab  cd", TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK, {{0, 6}}},
        {u"ab\r\ncd\n", TEXT_DRAW_MULTILINE, {{0, 2}, {4, 2}, {7, 0}}},
        {u"aaa bbb ccc", 0, {{0, 11}}},
        {u"", TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK, {{0, 0}}},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(guikit::GetTextLineRanges(aDev, rtl::OUString(c.pText), 4000, c.nStyle),
                  c.aExpected)
            << rtl::OUString(c.pText);
}

TEST(TextTest, UnsizedFontIsTwelvePoints)
{
    VirtualDevice aDev;
    aDev.SetMapMode(MapMode(MAP_POINT));
    aDev.EnableFixedMetric();
    // Height 0 means no size was asked for. In MAP_POINT one unit is one point, so the fallback
    // size can be read off directly.
    aDev.SetFont(makeFont(u"Liberation Sans", 0));
    EXPECT_EQ(aDev.GetTextHeight(), 12);
}

TEST(TextTest, DefaultFontsByKindAndLanguage)
{
    // The language can change the face within one kind: for DEFAULTFONT_CJK_PRESENTATION both
    // 0x0412 and 0x0812 must give the KR face.
    struct Case
    {
        sal_uInt16 nType;
        LanguageType nLang;
        const char16_t* pName;
        FontPitch ePitch;
    } const aCases[] = {
        {DEFAULTFONT_LATIN_PRESENTATION, 0x0409, u"Liberation Sans", PITCH_VARIABLE},
        {DEFAULTFONT_SERIF, 0x0407, u"Liberation Serif", PITCH_VARIABLE},
        {DEFAULTFONT_FIXED, 0x0409, u"Liberation Mono", PITCH_FIXED},
        {DEFAULTFONT_CJK_PRESENTATION, 0x0412, u"Noto Sans CJK KR", PITCH_VARIABLE},
        {DEFAULTFONT_CJK_PRESENTATION, 0x0812, u"Noto Sans CJK KR", PITCH_VARIABLE},
        {DEFAULTFONT_CJK_TEXT, 0x0411, u"Noto Serif CJK JP", PITCH_VARIABLE},
        {DEFAULTFONT_CTL_TEXT, 0x0401, u"DejaVu Serif", PITCH_VARIABLE},
    };
    for (const Case& c : aCases)
    {
        const Font aFont =
            OutputDevice::GetDefaultFont(c.nType, c.nLang, DEFAULTFONT_FLAGS_ONLYONE);
        EXPECT_EQ(aFont.GetName(), rtl::OUString(c.pName)) << c.nType;
        EXPECT_EQ(aFont.GetPitch(), c.ePitch) << c.nType;
        // Without a device there is no unit to express a size in, so the height stays 0, which a
        // device then treats as 12 points.
        EXPECT_EQ(aFont.GetHeight(), 0);
    }
    // Without the only-one flag the name is a list; with a device the size is 12 points in its
    // unit.
    VirtualDevice aDev;
    aDev.SetMapMode(MapMode(MAP_TWIP));
    const Font aList = OutputDevice::GetDefaultFont(DEFAULTFONT_SANS, 0x0409, 0, &aDev);
    EXPECT_GE(aList.GetName().indexOf(';'), 0);
    // A twip is a twentieth of a point: 12 * 20 = 240.
    EXPECT_EQ(aList.GetHeight(), 240);
}
} // namespace

namespace
{
TEST(TextTest, TextRectBreaksAtSpacesToFitTheWidth)
{
    VirtualDevice aDev;
    aDev.SetMapMode(MapMode(MAP_100TH_MM));
    aDev.EnableFixedMetric();
    aDev.SetFont(makeFont(u"Liberation Sans", 100)); // 60 per character, lines 100 high
    // The width of 600 holds ten characters. "aaaa bbbb" has nine, so the widest line is 540 and
    // "cccc" goes to a second line; twelve letters without a space are cut after ten.
    struct Case
    {
        const char16_t* pText;
        sal_uInt16 nStyle;
        long nWidth;
        long nHeight;
    } const aCases[] = {
        {u"aaaa bbbb cccc", TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK, 540,
         200},                                        // "aaaa bbbb" / "cccc"
        {u"aaaa\nbb", TEXT_DRAW_MULTILINE, 240, 200}, // explicit line feed
        {u"aaaa bbbb cccc", 0, 840, 100},             // single line: no breaking
        {u"aaaaaaaaaaaa", TEXT_DRAW_MULTILINE | TEXT_DRAW_WORDBREAK, 600,
         200}, // a long word is cut
    };
    for (const Case& c : aCases)
    {
        // The result shrinks to the text: its width is that of the widest line and its height the
        // number of lines times 100, not the 600 by 1000 passed in. Without a break style it may
        // also be wider than that, as 840 shows.
        const Rectangle aRect = aDev.GetTextRect(Rectangle(Point(0, 0), Size(600, 1000)),
                                                 rtl::OUString(c.pText), c.nStyle);
        EXPECT_EQ(aRect.GetWidth(), c.nWidth)
            << rtl::OUStringToOString(rtl::OUString(c.pText), RTL_TEXTENCODING_UTF8).getStr();
        EXPECT_EQ(aRect.GetHeight(), c.nHeight)
            << rtl::OUStringToOString(rtl::OUString(c.pText), RTL_TEXTENCODING_UTF8).getStr();
    }
    // The result is the index of the first character that no longer fits: 200 / 60 leaves room for
    // three. When the whole text fits, as 180 does below, it is -1 and not the length.
    EXPECT_EQ(aDev.GetTextBreak(rtl::OUString(u"abcdef"), 200), 3);
    EXPECT_EQ(aDev.GetTextBreak(rtl::OUString(u"abc"), 200), -1);
}
} // namespace

TEST(FontCharMapTest, RangesIndexesAndTheFontsCharacters)
{
    // Both ends of a range are included, so these hold 3 + 2 = 5 characters.
    const FontCharMap aMap({{0x20, 0x22}, {0x41, 0x42}});
    EXPECT_EQ(5u, aMap.GetCharCount());
    EXPECT_TRUE(aMap.HasChar(0x21));
    EXPECT_FALSE(aMap.HasChar(0x23));
    // The next character is looked up across the gap between the ranges.
    EXPECT_EQ(0x41u, aMap.GetNextChar(0x22));
    EXPECT_EQ(0x42u, aMap.GetNextChar(0x42)); // none after the last: itself
    // Indexes run on through the ranges without counting the gap: 0x20 to 0x22 take 0 to 2, so
    // 0x41 is 3 and 0x42 is 4.
    EXPECT_EQ(3, aMap.GetIndexFromChar(0x41));
    EXPECT_EQ(-1, aMap.GetIndexFromChar(0x30));
    EXPECT_EQ(0x42u, aMap.GetCharFromIndex(4));

    VirtualDevice aDevice;
    aDevice.SetFont(Font(rtl::OUString(u"DejaVu Sans"), Size(0, 12)));
    FontCharMap aDejaVu;
    ASSERT_TRUE(aDevice.GetFontCharMap(aDejaVu));
    EXPECT_EQ(0x20u, aDejaVu.GetFirstChar());
    EXPECT_TRUE(aDejaVu.HasChar(u'\u03b1'));
    EXPECT_TRUE(aDejaVu.HasChar(u'\u2208'));
    EXPECT_FALSE(aDejaVu.HasChar(0xD800)); // surrogates are no characters
}
