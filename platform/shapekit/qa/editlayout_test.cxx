// The edit engine's lines: a paragraph broken to the paper width, its line count, heights and
// character cells; the caret placed by a click into a wrapped line and moved by line with the
// caret keys; a line break within a paragraph; vertical text in columns from the right; only a
// changed paragraph laid out again; and the edit view painting the lines with the selection and
// the caret.
//
// The text is DejaVu Sans Mono at 20 pixels on a pixel device. Its metrics, as FreeType gives
// them (PIL's ImageFont.truetype(..., 20): getmetrics() = (19, 5), getlength("a") =
// 12.046875): a line is 19 + 5 = 24 pixels high and n characters are round(12.046875 n)
// pixels wide: 12, 24, 36, 48, 60, 72, 84, 96, 108 for n = 1 .. 9.
#include <shapekit/editview.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/textitems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/clipboard.hxx>
#include <guikit/event.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

using rtl::OUString;

namespace
{
KeyEvent press(sal_uInt16 nCode, sal_uInt16 nModifier = 0)
{
    return KeyEvent(0, KeyCode(nCode, nModifier));
}

struct Cell
{
    sal_uInt16 nPara, nIndex;
    Rectangle aCell;
};

void expectCells(const EditEngine& rEngine, std::initializer_list<Cell> aCells)
{
    for (const Cell& c : aCells)
        EXPECT_EQ(c.aCell, rEngine.GetCharacterBounds(EPosition{c.nPara, c.nIndex}))
            << c.nPara << "," << c.nIndex;
}

struct Hit
{
    Point aAt;
    sal_uInt16 nPara, nIndex;
};

void expectHits(const EditEngine& rEngine, std::initializer_list<Hit> aHits)
{
    for (const Hit& h : aHits)
    {
        const EPosition aPos = rEngine.FindDocPosition(h.aAt);
        EXPECT_EQ(h.nPara, aPos.nPara) << h.aAt.X() << "," << h.aAt.Y();
        EXPECT_EQ(h.nIndex, aPos.nIndex) << h.aAt.X() << "," << h.aAt.Y();
    }
}

struct EditLayoutTest : ::testing::Test
{
    EditLayoutTest()
    {
        Font aFont;
        aFont.SetName(OUString(u"DejaVu Sans Mono"));
        maPool.SetPoolDefaultItem(QvxFontItem(aFont, EE_CHAR_FONTINFO));
        maPool.SetPoolDefaultItem(QvxFontHeightItem(20, 100, EE_CHAR_FONTHEIGHT));
        maRef.SetMapMode(MapMode(MAP_PIXEL));
        maEngine.SetRefDevice(&maRef);
        maEngine.SetPaperSize(Size(100, 0));
    }

    EditEngineItemPool maPool;
    VirtualDevice maRef;
    EditEngine maEngine{&maPool};
};
} // namespace

TEST_F(EditLayoutTest, WrappedParagraphHasItsLinesHeightsAndCells)
{
    // "abcd efgh" is 108 wide: each line keeps one word and its blank.
    maEngine.SetText(OUString(u"abcd efgh ijkl\nxy"));
    ASSERT_EQ(3, maEngine.GetLineCount(0));
    EXPECT_EQ(1, maEngine.GetLineCount(1));
    EXPECT_EQ(0, maEngine.GetLineCount(2));
    for (sal_uInt16 i = 0; i < 3; ++i)
        EXPECT_EQ(24, maEngine.GetLineHeight(0, i)) << i;
    EXPECT_EQ(5, maEngine.GetLineLen(0, 0));
    EXPECT_EQ(5, maEngine.GetLineLen(0, 1));
    EXPECT_EQ(4, maEngine.GetLineLen(0, 2));
    EXPECT_EQ(72u, maEngine.GetTextHeight(0));
    EXPECT_EQ(24u, maEngine.GetTextHeight(1));
    EXPECT_EQ(96u, maEngine.GetTextHeight());
    EXPECT_EQ(48u, maEngine.CalcTextWidth()); // "abcd", "efgh" and "ijkl"
    EXPECT_EQ(Point(0, 72), maEngine.GetDocPosTopLeft(1));

    expectCells(
        maEngine,
        {
            {0, 0, Rectangle(0, 0, 11, 23)},
            {0, 4, Rectangle(48, 0, 59, 23)}, // the blank the break leaves at the line's end
            {0, 5, Rectangle(0, 24, 11, 47)}, // the next line's first character
            {0, 6, Rectangle(12, 24, 23, 47)},
            {0, 13, Rectangle(36, 48, 47, 71)},
            {0, 14, Rectangle(48, 48, 48, 71)}, // behind the text: the caret's place
            {1, 1, Rectangle(12, 72, 23, 95)},
        });
    expectHits(maEngine, {
                             {Point(27, 30), 0, 7},  // in the second line, nearer the left of "h"
                             {Point(31, 30), 0, 8},  // nearer its right
                             {Point(200, 30), 0, 9}, // right of the line: before the break's blank
                             {Point(-5, 50), 0, 10}, // left of the third line
                             {Point(13, 80), 1, 1},  // the second paragraph
                             {Point(5, -40), 0, 0},  // above the text: its first line
                             {Point(90, 500), 1, 2}, // below it: its last line
                         });

    // Without a paper width nothing breaks.
    maEngine.SetPaperSize(Size(0, 0));
    EXPECT_EQ(1, maEngine.GetLineCount(0));
    EXPECT_EQ(169u, maEngine.CalcTextWidth()); // 14 characters: round(168.66)
    EXPECT_EQ(48u, maEngine.GetTextHeight());
}

TEST_F(EditLayoutTest, ClickAndCaretKeysGoByVisualLine)
{
    WorkWindow aWin;
    aWin.SetSizePixel(Size(200, 120));
    maEngine.SetText(OUString(u"abcd efgh ijkl\nxy"));
    EditView aView(&maEngine, &aWin);

    // A click into the second line of the first paragraph.
    aView.MouseButtonDown(MouseEvent(Point(27, 30), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(ESelection(0, 7), aView.GetSelection());

    struct
    {
        KeyEvent aKey;
        ESelection aSel;
    } const aSteps[] = {
        {press(KEY_END), ESelection(0, 9)},
        {press(KEY_HOME), ESelection(0, 5)},
        {press(KEY_RIGHT), ESelection(0, 6)},
        {press(KEY_RIGHT), ESelection(0, 7)},
        {press(KEY_DOWN), ESelection(0, 12)}, // the third line, at the same x
        {press(KEY_DOWN), ESelection(1, 2)},  // the next paragraph, as near as it reaches
        {press(KEY_DOWN), ESelection(1, 2)},  // the last line: the text's end
        {press(KEY_UP), ESelection(0, 12)},   // back at the x the run started at
        {press(KEY_UP), ESelection(0, 7)},
        {press(KEY_UP, KEY_SHIFT), ESelection(0, 7, 0, 2)},
        {press(KEY_UP), ESelection(0, 0)}, // past the first line: the text's start
        {press(KEY_END, KEY_MOD1), ESelection(1, 2)},
    };
    for (const auto& s : aSteps)
    {
        EXPECT_TRUE(aView.PostKeyEvent(s.aKey));
        EXPECT_EQ(s.aSel, aView.GetSelection()) << s.aSel.nEndPara << "," << s.aSel.nEndPos;
    }

    // The x of a run of Up and Down survives a shorter line: "abcdefgh " / "ij " / "abcdefgh".
    maEngine.SetText(OUString(u"abcdefgh ij abcdefgh"));
    ASSERT_EQ(3, maEngine.GetLineCount(0));
    aView.SetSelection(ESelection(0, 8));
    EXPECT_TRUE(aView.PostKeyEvent(press(KEY_DOWN)));
    EXPECT_EQ(ESelection(0, 11), aView.GetSelection());
    EXPECT_TRUE(aView.PostKeyEvent(press(KEY_DOWN)));
    EXPECT_EQ(ESelection(0, 20), aView.GetSelection());
    EXPECT_TRUE(aView.PostKeyEvent(press(KEY_UP)));
    EXPECT_TRUE(aView.PostKeyEvent(press(KEY_UP)));
    EXPECT_EQ(ESelection(0, 8), aView.GetSelection());
    // Any other move ends the run: from the short line's end Down goes straight down.
    EXPECT_TRUE(aView.PostKeyEvent(press(KEY_DOWN)));
    EXPECT_TRUE(aView.PostKeyEvent(press(KEY_LEFT)));
    EXPECT_EQ(ESelection(0, 10), aView.GetSelection());
    EXPECT_TRUE(aView.PostKeyEvent(press(KEY_DOWN)));
    EXPECT_EQ(ESelection(0, 13), aView.GetSelection());
}

TEST_F(EditLayoutTest, ShiftReturnBreaksTheLineWithinItsParagraph)
{
    WorkWindow aWin;
    aWin.SetSizePixel(Size(200, 120));
    maEngine.SetText(OUString(u"ab cd"));
    EditView aView(&maEngine, &aWin);
    aView.SetSelection(ESelection(0, 2));
    EXPECT_TRUE(aView.PostKeyEvent(KeyEvent(u'\r', KeyCode(KEY_RETURN, KEY_SHIFT))));
    ASSERT_EQ(1, maEngine.GetParagraphCount());
    EXPECT_EQ("ab\n cd", std::string(maEngine.GetText(0).toUtf8().view()));
    EXPECT_EQ(ESelection(0, 3), aView.GetSelection()) << "at the new line's start";
    ASSERT_EQ(2, maEngine.GetLineCount(0));
    EXPECT_EQ(3, maEngine.GetLineLen(0, 0)) << "the break belongs to the line it ends";
    EXPECT_EQ(3, maEngine.GetLineLen(0, 1));
    EXPECT_EQ(48u, maEngine.GetTextHeight());
    EXPECT_EQ(Rectangle(0, 24, 11, 47), maEngine.GetCharacterBounds(EPosition{0, 3}));
    EXPECT_EQ(Rectangle(12, 24, 23, 47), maEngine.GetCharacterBounds(EPosition{0, 4}));
    const EPosition aHit = maEngine.FindDocPosition(Point(13, 30));
    EXPECT_EQ(0, aHit.nPara);
    EXPECT_EQ(4, aHit.nIndex);

    struct
    {
        KeyEvent aKey;
        ESelection aSel;
        const char* pText;
    } const aSteps[] = {
        {press(KEY_LEFT), ESelection(0, 2), "ab\n cd"}, // before the break, on the first line
        {press(KEY_RIGHT), ESelection(0, 3), "ab\n cd"},
        {press(KEY_END), ESelection(0, 6), "ab\n cd"},
        {press(KEY_UP), ESelection(0, 2), "ab\n cd"}, // the first line ends before its break
        {press(KEY_HOME), ESelection(0, 0), "ab\n cd"},
        {press(KEY_DOWN), ESelection(0, 3), "ab\n cd"},
        {press(KEY_BACKSPACE), ESelection(0, 2), "ab cd"},
        {KeyEvent(u'\r', KeyCode(KEY_RETURN, KEY_SHIFT)), ESelection(0, 3), "ab\n cd"},
        {press(KEY_LEFT), ESelection(0, 2), "ab\n cd"},
        {press(KEY_DELETE), ESelection(0, 2), "ab cd"},
        {press(KEY_END), ESelection(0, 5), "ab cd"},
        // A break at the end leaves an empty line, where the caret stands.
        {KeyEvent(u'\r', KeyCode(KEY_RETURN, KEY_SHIFT)), ESelection(0, 6), "ab cd\n"},
    };
    for (const auto& s : aSteps)
    {
        EXPECT_TRUE(aView.PostKeyEvent(s.aKey));
        EXPECT_EQ(s.aSel, aView.GetSelection()) << s.aSel.nEndPara << "," << s.aSel.nEndPos;
        EXPECT_EQ(s.pText, std::string(maEngine.GetText(0).toUtf8().view()));
        EXPECT_EQ(1, maEngine.GetParagraphCount());
    }
    EXPECT_EQ(2, maEngine.GetLineCount(0));
    EXPECT_EQ(Rectangle(0, 24, 0, 47), maEngine.GetCharacterBounds(EPosition{0, 6}));

    // Return alone still starts a paragraph.
    EXPECT_TRUE(aView.PostKeyEvent(KeyEvent(u'\r', KeyCode(KEY_RETURN))));
    EXPECT_EQ(2, maEngine.GetParagraphCount());
}

TEST_F(EditLayoutTest, OnlyChangedParagraphsAreLaidOutAgain)
{
    // 200 paragraphs of ten words: 2,000 words.
    OUString aText;
    for (int p = 0; p < 200; ++p)
    {
        if (p)
            aText += u"\n";
        for (int w = 0; w < 10; ++w)
            aText += OUString::createFromAscii(("w" + std::to_string(p * 10 + w) + " ").c_str());
    }
    maEngine.SetPaperSize(Size(300, 0));
    maEngine.SetText(aText);
    const sal_uInt32 nHeight = maEngine.GetTextHeight();
    EXPECT_EQ(200u, maEngine.GetParagraphLayoutCount());
    EXPECT_EQ(nHeight, maEngine.GetTextHeight());
    EXPECT_EQ(200u, maEngine.GetParagraphLayoutCount());

    WorkWindow aWin;
    aWin.SetSizePixel(Size(300, 200));
    EditView aView(&maEngine, &aWin);
    struct
    {
        ESelection aAt;
        KeyEvent aKey;
        sal_uInt32 nLaid; // paragraphs laid out by the step
        sal_uInt16 nParas;
    } const aSteps[] = {
        {ESelection(100, 3), KeyEvent(u'x', KeyCode(0)), 1, 200},
        {ESelection(100, 5), press(KEY_RETURN), 2, 201}, // both halves
        {ESelection(101, 0), press(KEY_BACKSPACE), 1, 200},
        {ESelection(0, 0), KeyEvent(u'y', KeyCode(0)), 1, 200},
        {ESelection(199, 2), press(KEY_DELETE), 1, 200},
    };
    for (const auto& s : aSteps)
    {
        const sal_uInt32 nBefore = maEngine.GetParagraphLayoutCount();
        aView.SetSelection(s.aAt);
        EXPECT_TRUE(aView.PostKeyEvent(s.aKey));
        EXPECT_EQ(s.nParas, maEngine.GetParagraphCount());
        maEngine.GetTextHeight();
        EXPECT_EQ(s.nLaid, maEngine.GetParagraphLayoutCount() - nBefore) << s.aAt.nStartPara;
    }

    // An attribute set on one paragraph lays out that one; the heights still add up.
    QfxItemSet aTall(maEngine.GetEmptyItemSet());
    aTall.Put(QvxFontHeightItem(40, 100, EE_CHAR_FONTHEIGHT));
    const sal_uInt32 nBefore = maEngine.GetParagraphLayoutCount();
    maEngine.QuickSetAttribs(aTall, ESelection(7, 0, 7, 2));
    sal_uInt32 nSum = 0;
    for (sal_uInt16 p = 0; p < maEngine.GetParagraphCount(); ++p)
        nSum += maEngine.GetTextHeight(p);
    EXPECT_EQ(1u, maEngine.GetParagraphLayoutCount() - nBefore);
    EXPECT_EQ(nSum, maEngine.GetTextHeight());
    EXPECT_GT(maEngine.GetLineHeight(7, 0), 24);

    // A new paper width lays out everything.
    maEngine.SetPaperSize(Size(400, 0));
    maEngine.GetTextHeight();
    EXPECT_EQ(nBefore + 1 + 200, maEngine.GetParagraphLayoutCount());
}

TEST_F(EditLayoutTest, ViewPaintsWrappedLinesWithSelectionAndCaret)
{
    WorkWindow aWin;
    aWin.SetSizePixel(Size(200, 100));
    aWin.SetBackground(Wallpaper(Color(COL_WHITE)));
    aWin.Erase();
    maEngine.SetPaperSize(Size(180, 0));
    // "The quick " / "brown fox " / "jumps"; from "quick" to "fox" selected, the caret at its
    // end.
    maEngine.SetText(OUString(u"The quick brown fox jumps"));
    ASSERT_EQ(3, maEngine.GetLineCount(0));
    EditView aView(&maEngine, &aWin);
    aView.SetOutputArea(Rectangle(Point(10, 10), Size(180, 80)));
    aView.SetSelection(ESelection(0, 4, 0, 19));
    aView.Paint(Rectangle(Point(0, 0), Size(200, 100)));

    aWin.EnableMapMode(false);
    const Bitmap aBmp = aWin.GetBitmap(Point(0, 0), Size(200, 100));
    EXPECT_TRUE(WriteBitmapToPNG(aBmp, OUString::createFromAscii(::testing::TempDir().c_str()) +
                                           u"editview-wrapped.png"));
    Bitmap::ScopedReadAccess pAcc(const_cast<Bitmap&>(aBmp));
    const auto rgb = [&](long x, long y)
    {
        const BitmapColor c = pAcc->GetColor(y, x);
        return (sal_uInt32(c.GetRed()) << 16) | (sal_uInt32(c.GetGreen()) << 8) | c.GetBlue();
    };
    // The highlight: behind "quick " on the first line (x 10 + 48 .. 10 + 120), "brown fox" on
    // the second (10 .. 10 + 108), not before "quick" or on the third line.
    EXPECT_EQ(0xB4D5FEu, rgb(10 + 50, 10 + 2));
    EXPECT_EQ(0xB4D5FEu, rgb(10 + 118, 10 + 2));
    EXPECT_EQ(0xB4D5FEu, rgb(10 + 1, 10 + 24 + 2));
    EXPECT_EQ(0xFFFFFFu, rgb(10 + 46, 10 + 2));
    EXPECT_EQ(0xFFFFFFu, rgb(10 + 1, 10 + 48 + 2));
    // The caret: black, two pixels wide, the second line's height, behind "fox".
    for (long y = 10 + 24; y < 10 + 48; ++y)
        EXPECT_EQ(0u, rgb(10 + 108, y)) << y;
    EXPECT_EQ(0u, rgb(10 + 109, 10 + 30));
    EXPECT_NE(0u, rgb(10 + 110, 10 + 30));
    // Text stands on all three lines: some dark pixels in each.
    for (long nLine = 0; nLine < 3; ++nLine)
    {
        int nDark = 0;
        for (long y = 10 + 24 * nLine; y < 10 + 24 * (nLine + 1); ++y)
            for (long x = 10; x < 10 + 48; ++x)
                nDark += rgb(x, y) < 0x404040 ? 1 : 0;
        EXPECT_GT(nDark, 20) << nLine;
    }
}

TEST_F(EditLayoutTest, VerticalTextRunsDownInColumnsFromTheRight)
{
    // The lines of the first test, each a column down the paper's height: "abcd " right of
    // "efgh " right of "ijkl", and "xy" leftmost. Four columns are 4 x 24 = 96 wide.
    maEngine.SetVertical(true);
    maEngine.SetPaperSize(Size(0, 100));
    maEngine.SetText(OUString(u"abcd efgh ijkl\nxy"));
    ASSERT_EQ(3, maEngine.GetLineCount(0));
    EXPECT_EQ(96u, maEngine.GetTextHeight()) << "across the columns";
    EXPECT_EQ(48u, maEngine.CalcTextWidth()) << "the longest column";
    EXPECT_EQ(Point(24, 0), maEngine.GetDocPosTopLeft(0));
    EXPECT_EQ(Point(0, 0), maEngine.GetDocPosTopLeft(1));

    expectCells(maEngine,
                {
                    {0, 0, Rectangle(72, 0, 95, 11)},
                    {0, 1, Rectangle(72, 12, 95, 23)},
                    {0, 5, Rectangle(48, 0, 71, 11)},   // the second column's first character
                    {0, 14, Rectangle(24, 48, 47, 48)}, // behind the text: the caret's place
                    {1, 1, Rectangle(0, 12, 23, 23)},
                });
    expectHits(maEngine,
               {
                   {Point(60, 27), 0, 7},  // in the second column, nearer the top of "h"
                   {Point(60, 31), 0, 8},  // nearer its bottom
                   {Point(90, 500), 0, 4}, // below the first column: before the break's blank
                   {Point(5, 13), 1, 1},   // the second paragraph
               });

    // The caret keys go as the text runs: down and up along a column, left to the next one.
    WorkWindow aWin;
    aWin.SetSizePixel(Size(120, 120));
    aWin.SetBackground(Wallpaper(Color(COL_WHITE)));
    aWin.Erase();
    EditView aView(&maEngine, &aWin);
    aView.SetOutputArea(Rectangle(Point(10, 10), Size(96, 100)));
    aView.MouseButtonDown(MouseEvent(Point(10 + 60, 10 + 27), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(ESelection(0, 7), aView.GetSelection());
    struct
    {
        sal_uInt16 nKey;
        ESelection aSel;
    } const aSteps[] = {
        {KEY_DOWN, ESelection(0, 8)}, {KEY_UP, ESelection(0, 7)},     {KEY_LEFT, ESelection(0, 12)},
        {KEY_LEFT, ESelection(1, 2)}, {KEY_RIGHT, ESelection(0, 12)}, {KEY_RIGHT, ESelection(0, 7)},
    };
    for (const auto& st : aSteps)
    {
        EXPECT_TRUE(aView.PostKeyEvent(press(st.nKey)));
        EXPECT_EQ(st.aSel, aView.GetSelection()) << st.aSel.nEndPara << "," << st.aSel.nEndPos;
    }

    // Painted: ink in each column, turned glyphs reading downwards; the caret a bar across
    // the second column above "g", two pixels high.
    aView.Paint(Rectangle(Point(0, 0), Size(120, 120)));
    aWin.EnableMapMode(false);
    const Bitmap aBmp = aWin.GetBitmap(Point(0, 0), Size(120, 120));
    EXPECT_TRUE(WriteBitmapToPNG(aBmp, OUString::createFromAscii(::testing::TempDir().c_str()) +
                                           u"editview-vertical.png"));
    Bitmap::ScopedReadAccess pAcc(const_cast<Bitmap&>(aBmp));
    const auto dark = [&](long nLeft, long nTop, long nRight, long nBottom)
    {
        int n = 0;
        for (long y = nTop; y <= nBottom; ++y)
            for (long x = nLeft; x <= nRight; ++x)
            {
                const BitmapColor c = pAcc->GetColor(y, x);
                n += c.GetRed() < 0x40 && c.GetGreen() < 0x40 ? 1 : 0;
            }
        return n;
    };
    for (long nColumn = 0; nColumn < 4; ++nColumn)
        EXPECT_GT(dark(10 + 24 * nColumn, 10, 10 + 24 * nColumn + 23, 10 + 47), 20) << nColumn;
    EXPECT_EQ(0, dark(10, 10 + 60, 10 + 95, 10 + 99)) << "no column is longer than 48";
    for (long x = 10 + 48; x < 10 + 72; ++x)
        EXPECT_EQ(2, dark(x, 10 + 24, x, 10 + 25)) << x;
}

TEST_F(EditLayoutTest, DrawPaintsFromADocumentPositionWithinItsRectangle)
{
    maEngine.SetText(OUString(u"abcd efgh ijkl"));
    const auto drawn = [&](const Rectangle& rRect, const Point& rStart)
    {
        VirtualDevice aDev;
        aDev.SetOutputSizePixel(Size(120, 72));
        aDev.SetBackground(Wallpaper(Color(COL_WHITE)));
        aDev.Erase();
        maEngine.Draw(aDev, rRect, rStart);
        return aDev.GetBitmap(Point(0, 0), Size(120, 72));
    };
    Bitmap aWhole = drawn(Rectangle(Point(0, 0), Size(120, 72)), Point(0, 0));
    Bitmap aScrolled = drawn(Rectangle(Point(0, 0), Size(120, 72)), Point(0, 24));
    Bitmap aTop = drawn(Rectangle(Point(0, 0), Size(120, 24)), Point(0, 0));
    EXPECT_TRUE(
        WriteBitmapToPNG(aScrolled, OUString::createFromAscii(::testing::TempDir().c_str()) +
                                        u"editengine-draw.png"));
    Bitmap::ScopedReadAccess pWhole(aWhole), pScrolled(aScrolled), pTop(aTop);
    const auto dark = [](Bitmap::ScopedReadAccess& rAcc, long x, long y)
    { return rAcc->GetColor(y, x).GetRed() < 0x80; };
    int nWholeInk = 0, nSame = 0, nDiffer = 0, nBelow = 0;
    for (long y = 0; y < 48; ++y)
        for (long x = 0; x < 120; ++x)
        {
            nWholeInk += dark(pWhole, x, y + 24);
            // Started a line further down, the text stands a line higher.
            (dark(pWhole, x, y + 24) == dark(pScrolled, x, y) ? nSame : nDiffer) += 1;
            // Nothing outside the rectangle.
            nBelow += dark(pTop, x, y + 24);
        }
    EXPECT_GT(nWholeInk, 40);
    EXPECT_EQ(0, nDiffer) << nSame;
    EXPECT_EQ(0, nBelow);
}

TEST_F(EditLayoutTest, ANewTextIsLaidOutInTheDefaultsOfThen)
{
    maEngine.SetText(OUString(u"abcd efgh ijkl"));
    EXPECT_EQ(24, maEngine.GetLineHeight(0, 0));
    // The engine does not watch its pool: the same text set again takes the new height.
    maPool.SetPoolDefaultItem(QvxFontHeightItem(40, 100, EE_CHAR_FONTHEIGHT));
    maEngine.SetText(OUString(u"abcd efgh ijkl"));
    EXPECT_GT(maEngine.GetLineHeight(0, 0), 24);
    EXPECT_EQ(3, maEngine.GetLineCount(0));
    EXPECT_EQ(96u, maEngine.CalcTextWidth()); // 4 × 24.078125 at 40 pixels
}

TEST_F(EditLayoutTest, PressDragAndClicksSelectCharactersWordsAndParagraphs)
{
    // Unbroken lines: the caret place n of a line is round(12.046875 n) from its left.
    maEngine.SetPaperSize(Size(0, 0));
    maEngine.SetText(OUString(u"one two three\nfour five"));
    WorkWindow aWin;
    aWin.SetSizePixel(Size(300, 100));
    EditView aView(&maEngine, &aWin);
    const auto at = [](long nPlace, long nLine) { return Point(12 * nPlace + 2, 24 * nLine + 5); };
    const auto left = [](long nClicks) { return sal_uInt16(nClicks); };
    enum What
    {
        Down,
        Move,
        Up
    };
    struct
    {
        What eWhat;
        Point aAt;
        sal_uInt16 nClicks;   // presses: the count; moves: 1 with the left button held
        sal_uInt16 nModifier; // Shift extends
        ESelection aSel;
    } const aSteps[] = {
        {Down, at(0, 0), left(1), 0, ESelection(0, 0)},
        {Move, at(7, 0), 1, 0, ESelection(0, 0, 0, 7)},
        {Move, at(4, 1), 1, 0, ESelection(0, 0, 1, 4)}, // into the next paragraph
        {Move, at(2, 0), 1, 0, ESelection(0, 0, 0, 2)}, // and back
        {Up, at(2, 0), left(1), 0, ESelection(0, 0, 0, 2)},
        {Move, at(9, 0), 0, 0, ESelection(0, 0, 0, 2)}, // released: moves select nothing
        {Down, at(9, 0), left(1), KEY_SHIFT, ESelection(0, 0, 0, 9)},
        {Up, at(9, 0), left(1), KEY_SHIFT, ESelection(0, 0, 0, 9)},
        {Down, at(5, 0), left(2), 0, ESelection(0, 4, 0, 7)},  // "two"
        {Down, at(5, 0), left(3), 0, ESelection(0, 0, 0, 13)}, // the paragraph
        {Up, at(5, 0), left(3), 0, ESelection(0, 0, 0, 13)},
        {Move, at(1, 1), 1, 0, ESelection(0, 0, 0, 13)},      // no drag after a triple press
        {Down, at(6, 1), left(2), 0, ESelection(1, 5, 1, 9)}, // "five"
        {Down, at(3, 0), left(4), 0, ESelection(0, 3)},       // a fourth press is a single one
    };
    for (const auto& s : aSteps)
    {
        const sal_uInt16 nButtons = s.eWhat == Move && s.nClicks == 0 ? 0 : MOUSE_LEFT;
        const MouseEvent aEvt(s.aAt, s.eWhat == Move ? 0 : s.nClicks,
                              s.eWhat == Move ? MOUSE_DRAGMOVE : MOUSE_SIMPLECLICK, nButtons,
                              s.nModifier);
        switch (s.eWhat)
        {
        case Down:
            EXPECT_TRUE(aView.MouseButtonDown(aEvt));
            break;
        case Move:
            EXPECT_TRUE(aView.MouseMove(aEvt));
            break;
        case Up:
            EXPECT_TRUE(aView.MouseButtonUp(aEvt));
            break;
        }
        EXPECT_EQ(s.aSel, aView.GetSelection())
            << &s - aSteps << ": " << aView.GetSelection().nStartPara << ","
            << aView.GetSelection().nStartPos << " - " << aView.GetSelection().nEndPara << ","
            << aView.GetSelection().nEndPos;
    }
}

namespace
{
// The text a clipboard of the process holds, "" when it holds none.
OUString heldText(const rtl::Reference<guikit::SystemClipboard>& xClipboard)
{
    const auto xContents = xClipboard->ImplGetOwnContents();
    if (!xContents.is())
        return OUString();
    com::tav::quor::datatransfer::DataFlavor aFlavor;
    aFlavor.MimeType = OUString(guikit::MIMETYPE_TEXT_PLAIN);
    OUString aText;
    xContents->getTransferData(aFlavor) >>= aText;
    return aText;
}
} // namespace

TEST_F(EditLayoutTest, WhatThePersonSelectsIsThePrimarySelectionAndTheClipboardStays)
{
    maEngine.SetPaperSize(Size(0, 0));
    maEngine.SetText(OUString(u"one two three\nfour five"));
    WorkWindow aWin;
    aWin.SetSizePixel(Size(300, 100));
    EditView aView(&maEngine, &aWin);
    const auto xPrimary = guikit::SystemClipboard::getSelection();
    const auto xClipboard = guikit::SystemClipboard::get();
    xPrimary->setContents({}, {});
    guikit::TextDataObject::CopyStringTo(OUString(u"kept"), xClipboard.get());
    const auto at = [](long nPlace, long nLine) { return Point(12 * nPlace + 2, 24 * nLine + 5); };
    enum What
    {
        Down,
        Move,
        Up,
        Key
    };
    struct
    {
        What eWhat;
        Point aAt;             // mouse steps
        sal_uInt16 nClicks;    // presses; moves: 1 with the left button held
        KeyEvent aKey;         // key steps
        const char16_t* pHeld; // the primary selection afterwards
    } const aSteps[] = {
        {Down, at(0, 0), 1, {}, u""},
        {Move, at(7, 0), 1, {}, u""}, // a drag is offered when it ends
        {Up, at(7, 0), 1, {}, u"one two"},
        {Down, at(5, 0), 2, {}, u"two"},
        {Down, at(5, 0), 3, {}, u"one two three"},
        {Up, at(5, 0), 3, {}, u"one two three"},
        {Key, {}, 0, press(KEY_END), u"one two three"}, // a caret alone offers nothing
        {Key, {}, 0, press(KEY_LEFT, KEY_SHIFT), u"e"},
        {Key, {}, 0, press(KEY_LEFT, KEY_MOD1 | KEY_SHIFT), u"three"},
        {Key, {}, 0, KeyEvent(u'x', KeyCode(0)), u"three"}, // typed over: nothing selected
        {Key, {}, 0, press(KEY_A, KEY_MOD1), u"one two x\nfour five"},
        {Key, {}, 0, press(KEY_F1), u"one two x\nfour five"}, // a key the view does not take
    };
    for (const auto& s : aSteps)
    {
        const MouseEvent aEvt(s.aAt, s.eWhat == Move ? 0 : s.nClicks,
                              s.eWhat == Move ? MOUSE_DRAGMOVE : MOUSE_SIMPLECLICK, MOUSE_LEFT);
        switch (s.eWhat)
        {
        case Down:
            aView.MouseButtonDown(aEvt);
            break;
        case Move:
            aView.MouseMove(aEvt);
            break;
        case Up:
            aView.MouseButtonUp(aEvt);
            break;
        case Key:
            aView.PostKeyEvent(s.aKey);
            break;
        }
        EXPECT_EQ(OUString(s.pHeld), heldText(xPrimary)) << &s - aSteps;
    }
    EXPECT_EQ(OUString(u"kept"), heldText(xClipboard));
    xPrimary->setContents({}, {});
    xClipboard->setContents({}, {});
}

TEST_F(EditLayoutTest, WordKeysGoFromWordToWordAndAcrossParagraphs)
{
    // The comma is one of the engine's word delimiters, which end words as blanks do; "++" is
    // a run of other characters, a word of its own.
    maEngine.SetPaperSize(Size(0, 0));
    maEngine.SetText(OUString(u"abcd, efgh ++ij\nxy"));
    WorkWindow aWin;
    aWin.SetSizePixel(Size(300, 100));
    EditView aView(&maEngine, &aWin);
    const sal_uInt16 nWord = KEY_MOD1;
    const sal_uInt16 nSelectWord = KEY_MOD1 | KEY_SHIFT;
    struct
    {
        sal_uInt16 nKey, nModifier;
        ESelection aSel;
    } const aSteps[] = {
        {KEY_RIGHT, nWord, ESelection(0, 6)},  // past "abcd", the comma and the blank
        {KEY_RIGHT, nWord, ESelection(0, 11)}, // past "efgh" and its blank
        {KEY_RIGHT, nWord, ESelection(0, 13)}, // past "++"
        {KEY_RIGHT, nWord, ESelection(0, 15)}, // the paragraph's end
        {KEY_RIGHT, nWord, ESelection(1, 0)},  // the next paragraph
        {KEY_RIGHT, nWord, ESelection(1, 2)},
        {KEY_RIGHT, nWord, ESelection(1, 2)}, // the text's end stays
        {KEY_LEFT, nSelectWord, ESelection(1, 2, 1, 0)},
        {KEY_LEFT, nSelectWord, ESelection(1, 2, 0, 15)},
        {KEY_LEFT, nSelectWord, ESelection(1, 2, 0, 13)}, // "ij"'s start
        {KEY_LEFT, nWord, ESelection(0, 11)},             // "++"
        {KEY_LEFT, nWord, ESelection(0, 6)},              // "efgh"
        {KEY_LEFT, nWord, ESelection(0, 0)},
        {KEY_LEFT, nWord, ESelection(0, 0)},
        {KEY_RIGHT, nSelectWord, ESelection(0, 0, 0, 6)},
        {KEY_END, KEY_SHIFT, ESelection(0, 0, 0, 15)},
        {KEY_HOME, KEY_SHIFT, ESelection(0, 0, 0, 0)},
    };
    for (const auto& s : aSteps)
    {
        EXPECT_TRUE(aView.PostKeyEvent(press(s.nKey, s.nModifier)));
        EXPECT_EQ(s.aSel, aView.GetSelection()) << &s - aSteps;
    }
    EXPECT_EQ(OUString(u"abcd, efgh ++ij\nxy"), maEngine.GetText()) << "no key changed the text";
}

TEST_F(EditLayoutTest, SelectionBandsCoverEachSelectedPieceOfALine)
{
    // "abcd " / "efgh " / "ijkl": from "cd" to "ef", and a selected paragraph end.
    maEngine.SetText(OUString(u"abcd efgh ijkl\nxy"));
    WorkWindow aWin;
    aWin.SetSizePixel(Size(200, 120));
    EditView aView(&maEngine, &aWin);
    aView.SetOutputArea(Rectangle(Point(10, 20), Size(100, 100)));
    EXPECT_TRUE(aView.GetSelectionBands().empty()) << "a caret alone";
    aView.SetSelection(ESelection(0, 7, 0, 2)); // either direction
    const std::vector<Rectangle> aTwo = aView.GetSelectionBands();
    ASSERT_EQ(2u, aTwo.size());
    EXPECT_EQ(Rectangle(10 + 24, 20, 10 + 59, 20 + 23), aTwo[0]); // "cd " to the line's end
    EXPECT_EQ(Rectangle(10, 20 + 24, 10 + 23, 20 + 47), aTwo[1]); // "ef"
    aView.SetSelection(ESelection(0, 12, 1, 1));
    const std::vector<Rectangle> aOver = aView.GetSelectionBands();
    ASSERT_EQ(2u, aOver.size());
    EXPECT_EQ(Rectangle(10 + 24, 20 + 48, 10 + 47, 20 + 71), aOver[0]); // "kl"
    EXPECT_EQ(Rectangle(10, 20 + 72, 10 + 11, 20 + 95), aOver[1]);      // "x"
    // Only the paragraph's end selected on its line: a quarter of the line's height wide.
    aView.SetSelection(ESelection(0, 14, 1, 0));
    const std::vector<Rectangle> aEnd = aView.GetSelectionBands();
    ASSERT_EQ(1u, aEnd.size());
    EXPECT_EQ(Rectangle(10 + 48, 20 + 48, 10 + 53, 20 + 71), aEnd[0]);
}
