// The painter's text layout: runs of character attributes within a paragraph, indents, bullets
// and numbers by level, line and paragraph spacing, adjustment, tab leaders and text turned with
// its frame. What is painted is read back from the recorded drawing actions and the pixels; the
// caret and the measured size come from the same layout.
#include <shapekit/numitem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/tstpitem.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/metaact.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using rtl::OUString;

namespace
{
// A text the painter drew, in the font it was drawn in.
struct Drawn
{
    OUString aText;
    Point aPos;
    Font aFont;
    Color aColour;
};

struct TextLayoutTest : ::testing::Test
{
    void SetUp() override
    {
        maDevice.SetOutputSizePixel(Size(WIDTH, HEIGHT));
        clear();
        maDevice.SetMapMode(MapMode(MAP_100TH_MM));
        maModel.SetDefaultTabulator(1250);
    }

    void clear()
    {
        maDevice.Push();
        maDevice.SetMapMode(MapMode());
        maDevice.SetFillColor(Color(COL_WHITE));
        maDevice.SetLineColor();
        maDevice.DrawRect(Rectangle(Point(0, 0), Size(WIDTH, HEIGHT)));
        maDevice.Pop();
    }

    // A text frame of the kind at the rectangle with the paragraphs (each at its depth), set up
    // further by rEdit on the outliner before its text is taken.
    std::unique_ptr<QdrRectObj> frame(const std::vector<OUString>& rParas,
                                      const std::function<void(Outliner&)>& rEdit = {},
                                      sal_uInt16 nMode = OUTLINERMODE_TEXTOBJECT,
                                      const Rectangle& rRect = Rectangle(0, 0, 10000, 5000))
    {
        auto pFrame = std::make_unique<QdrRectObj>(
            nMode == OUTLINERMODE_OUTLINEOBJECT ? OBJ_OUTLINETEXT : OBJ_TEXT, rRect);
        pFrame->SetModel(&maModel);
        pFrame->SetMergedItem(XFillStyleItem(XFILL_NONE));
        pFrame->SetMergedItem(XLineStyleItem(XLINE_NONE));
        pFrame->SetMergedItem(QvxFontHeightItem(400, 100, EE_CHAR_FONTHEIGHT));
        Outliner aOutliner(&maModel.GetItemPool(), nMode);
        OUString aText;
        for (size_t i = 0; i < rParas.size(); ++i)
            aText += (i ? u"\n" : u"") + rParas[i];
        aOutliner.SetText(aText);
        if (rEdit)
            rEdit(aOutliner);
        pFrame->SetOutlinerParaObject(aOutliner.CreateParaObject());
        return pFrame;
    }

    Rectangle caret(const QdrRectObj& rFrame, sal_uInt16 nPara, sal_uInt16 nPos)
    {
        return QdrGetCaretRect(maDevice, rFrame, *rFrame.GetOutlinerParaObject(),
                               rFrame.GetLogicRect(), nPara, nPos);
    }

    // What painting the frame draws as texts, in order.
    std::vector<Drawn> drawn(const QdrRectObj& rFrame)
    {
        GDIMetaFile aRecorded;
        aRecorded.Record(&maDevice);
        QdrPaintObject(maDevice, rFrame, QdrPaintInfo());
        aRecorded.Stop();
        std::vector<Drawn> aDrawn;
        Font aFont;
        Color aColour;
        for (size_t i = 0; i < aRecorded.GetActionCount(); ++i)
        {
            const MetaAction* p = aRecorded.GetAction(i);
            if (const auto* pFont = dynamic_cast<const MetaFontAction*>(p))
                aFont = pFont->GetFont();
            else if (const auto* pColour = dynamic_cast<const MetaTextColorAction*>(p))
                aColour = pColour->GetColor();
            else if (const auto* pText = dynamic_cast<const MetaTextAction*>(p))
                aDrawn.push_back(Drawn{pText->GetText().copy(pText->GetIndex(), pText->GetLen()),
                                       pText->GetPoint(), aFont, aColour});
        }
        return aDrawn;
    }

    Bitmap shot(const char* pName)
    {
        maDevice.EnableMapMode(false);
        Bitmap aBmp = maDevice.GetBitmap(Point(0, 0), Size(WIDTH, HEIGHT));
        maDevice.EnableMapMode(true);
        EXPECT_TRUE(WriteBitmapToPNG(aBmp, OUString::createFromAscii(::testing::TempDir().c_str()) +
                                               OUString::createFromAscii(pName)));
        return aBmp;
    }

    long px(long nLogic) { return maDevice.LogicToPixel(Point(nLogic, 0)).X(); }

    static constexpr long WIDTH = 400, HEIGHT = 240;
    QdrModel maModel;
    VirtualDevice maDevice;
};

// Puts the item over characters [nFrom, nTo) of the first paragraph.
std::function<void(Outliner&)> over(sal_uInt16 nFrom, sal_uInt16 nTo, const QfxPoolItem& rItem)
{
    std::shared_ptr<QfxPoolItem> pItem(rItem.Clone());
    return [=](Outliner& rOutliner)
    {
        QfxItemSet aSet = rOutliner.GetEmptyItemSet();
        aSet.Put(*pItem);
        rOutliner.QuickSetAttribs(aSet, ESelection(0, nFrom, 0, nTo));
    };
}

// Puts the paragraph attribute into every paragraph.
std::function<void(Outliner&)> everyPara(const QfxPoolItem& rItem)
{
    std::shared_ptr<QfxPoolItem> pItem(rItem.Clone());
    return [=](Outliner& rOutliner)
    {
        for (sal_uInt16 i = 0; i < rOutliner.GetParagraphCount(); ++i)
        {
            QfxItemSet aSet = rOutliner.GetEmptyItemSet();
            aSet.Put(*pItem);
            rOutliner.SetParaAttribs(i, aSet);
        }
    };
}

// A page whose background is an object apart from its objects, as a slide's is; a master
// page's is one of its objects.
struct BackedPage : QdrPage
{
    using QdrPage::QdrPage;
    QdrObject* GetBackgroundObj() const override { return pBackground; }
    bool IsBackgroundObj(const QdrObject& rObj) const override
    {
        return &rObj == pMasterBackground;
    }
    QdrObject* pBackground = nullptr;
    const QdrObject* pMasterBackground = nullptr;
};

// Text of automatic colour is white on a dark background, black on a light one, the device's
// text colour on one not known; a colour of its own it keeps.
TEST_F(TextLayoutTest, AutomaticTextShowsOnWhatItStandsOn)
{
    const auto pFrame =
        frame({u"Rauto"}, over(0, 1, QvxColorItem(Color(COL_LIGHTRED), EE_CHAR_COLOR)));
    maDevice.SetTextColor(Color(COL_GREEN));
    struct Case
    {
        Color aBackground;
        ColorData nAuto;
    };
    for (const Case& c :
         {Case{Color(COL_AUTO), COL_GREEN}, Case{Color(0x00, 0x00, 0x80), COL_WHITE},
          Case{Color(0x10, 0x10, 0x10), COL_WHITE}, Case{Color(COL_WHITE), COL_BLACK},
          Case{Color(0xFF, 0xFF, 0xC0), COL_BLACK}})
    {
        QdrPaintInfo aInfo;
        aInfo.aTextBackground = c.aBackground;
        GDIMetaFile aRecorded;
        aRecorded.Record(&maDevice);
        QdrPaintObject(maDevice, *pFrame, aInfo);
        aRecorded.Stop();
        std::vector<ColorData> aColours;
        for (size_t i = 0; i < aRecorded.GetActionCount(); ++i)
            if (const auto* p = dynamic_cast<const MetaTextColorAction*>(aRecorded.GetAction(i)))
                aColours.push_back(p->GetColor().GetColor());
        EXPECT_NE(std::find(aColours.begin(), aColours.end(), ColorData(COL_LIGHTRED)),
                  aColours.end())
            << "the red letter on " << c.aBackground;
        EXPECT_NE(std::find(aColours.begin(), aColours.end(), c.nAuto), aColours.end())
            << "automatic text on " << c.aBackground;
    }

    // The engine's automatic colour, for the text it paints, follows its background alike.
    EditEngine aEngine(&maModel.GetItemPool());
    EXPECT_EQ(aEngine.GetBackgroundColor(), Color(COL_AUTO));
    EXPECT_EQ(aEngine.GetAutoColor(), Color(COL_BLACK));
    aEngine.SetBackgroundColor(Color(0x00, 0x00, 0x80));
    EXPECT_EQ(aEngine.GetAutoColor(), Color(COL_WHITE));
    aEngine.SetBackgroundColor(Color(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(aEngine.GetAutoColor(), Color(COL_BLACK));
}

// A page's background colour: its own background's fill, else its master's, else the document
// colour, which is the view's on screen and white on paper.
TEST_F(TextLayoutTest, APagesBackgroundColourIsItsOwnElseItsMastersElseTheDocuments)
{
    BackedPage aMaster(maModel, true);
    BackedPage aSlide(maModel);
    aSlide.TRG_SetMasterPage(aMaster);
    QdrRectObj aOwn(Rectangle(0, 0, 100, 100));
    aOwn.SetModel(&maModel);
    auto* pMasterBack = new QdrRectObj(Rectangle(0, 0, 100, 100));
    pMasterBack->SetModel(&maModel);
    aMaster.NbcInsertObject(pMasterBack);
    aMaster.pMasterBackground = pMasterBack;
    QdrPageView aView(aSlide);
    aView.SetApplicationDocumentColor(Color(0x20, 0x30, 0x40));

    XGradient aGradient;
    aGradient.aStartColor = Color(0x00, 0x00, 0x00);
    aGradient.aEndColor = Color(0x40, 0x80, 0xFF);
    const auto fill = [&](QdrObject& rObj, XFillStyle eStyle)
    {
        rObj.SetMergedItem(XFillStyleItem(eStyle));
        rObj.SetMergedItem(XFillColorItem(OUString(), Color(0x00, 0x00, 0x80)));
        rObj.SetMergedItem(XFillGradientItem(OUString(), aGradient));
    };
    struct Case
    {
        const char* pWhat;
        bool bOwn;
        XFillStyle eOwn, eMaster;
        ColorData nScreen, nPaper;
    };
    const Case aCases[] = {
        {"own solid", true, XFILL_SOLID, XFILL_GRADIENT, 0x000080, 0x000080},
        {"own gradient", true, XFILL_GRADIENT, XFILL_SOLID, 0x204080, 0x204080},
        {"master's solid", false, XFILL_SOLID, XFILL_SOLID, 0x000080, 0x000080},
        {"own without fill", true, XFILL_NONE, XFILL_SOLID, 0x203040, COL_WHITE},
        {"master's hatch", false, XFILL_NONE, XFILL_HATCH, 0x203040, COL_WHITE},
    };
    for (const Case& c : aCases)
    {
        aSlide.pBackground = c.bOwn ? &aOwn : nullptr;
        fill(aOwn, c.eOwn);
        fill(*pMasterBack, c.eMaster);
        EXPECT_EQ(aSlide.GetPageBackgroundColor(&aView, true), Color(c.nScreen)) << c.pWhat;
        EXPECT_EQ(aSlide.GetPageBackgroundColor(&aView, false), Color(c.nPaper)) << c.pWhat;
    }
    aSlide.pBackground = nullptr;
    fill(*pMasterBack, XFILL_NONE);
    EXPECT_EQ(aSlide.GetPageBackgroundColor(), Color(COL_WHITE)) << "no view";
    // The master page itself shows its own background.
    fill(*pMasterBack, XFILL_SOLID);
    EXPECT_EQ(aMaster.GetPageBackgroundColor(), Color(0x00, 0x00, 0x80));
}

TEST_F(TextLayoutTest, EachRunOfCharacterAttributesIsDrawnInItsOwnFont)
{
    struct Case
    {
        const char* pName;
        std::shared_ptr<QfxPoolItem> pItem;
        std::function<bool(const Drawn&)> isApplied;
    } const aCases[] = {
        {"weight", std::make_shared<QvxWeightItem>(WEIGHT_BOLD, EE_CHAR_WEIGHT),
         [](const Drawn& r) { return r.aFont.GetWeight() == WEIGHT_BOLD; }},
        {"posture", std::make_shared<QvxPostureItem>(ITALIC_NORMAL, EE_CHAR_ITALIC),
         [](const Drawn& r) { return r.aFont.GetItalic() == ITALIC_NORMAL; }},
        {"height", std::make_shared<QvxFontHeightItem>(900, 100, EE_CHAR_FONTHEIGHT),
         [](const Drawn& r) { return r.aFont.GetSize().Height() == 900; }},
        {"font",
         std::make_shared<QvxFontItem>(FAMILY_ROMAN, u"DejaVu Serif", OUString(), PITCH_VARIABLE,
                                       RTL_TEXTENCODING_UTF8, EE_CHAR_FONTINFO),
         [](const Drawn& r) { return r.aFont.GetName() == u"DejaVu Serif"; }},
        {"colour", std::make_shared<QvxColorItem>(Color(COL_LIGHTRED), EE_CHAR_COLOR),
         [](const Drawn& r) { return r.aColour == Color(COL_LIGHTRED); }},
    };
    for (const Case& c : aCases)
    {
        // "plain " then "marked" then " plain": only the middle run carries the attribute.
        const auto pFrame = frame({u"plain marked plain"}, over(6, 12, *c.pItem));
        const auto aDrawn = drawn(*pFrame);
        ASSERT_EQ(aDrawn.size(), 3u) << c.pName;
        EXPECT_EQ(aDrawn[0].aText, u"plain ") << c.pName;
        EXPECT_EQ(aDrawn[1].aText, u"marked") << c.pName;
        EXPECT_EQ(aDrawn[2].aText, u" plain") << c.pName;
        EXPECT_FALSE(c.isApplied(aDrawn[0])) << c.pName;
        EXPECT_TRUE(c.isApplied(aDrawn[1])) << c.pName;
        EXPECT_FALSE(c.isApplied(aDrawn[2])) << c.pName;
        // Each run starts where the one before ends, measured in its own font; all stand on one
        // baseline.
        maDevice.SetFont(aDrawn[1].aFont);
        const long nMarked = maDevice.GetTextWidth(u"marked");
        EXPECT_EQ(aDrawn[2].aPos.X() - aDrawn[1].aPos.X(), nMarked) << c.pName;
        EXPECT_EQ(caret(*pFrame, 0, 12).Left() - caret(*pFrame, 0, 6).Left(), nMarked) << c.pName;
        EXPECT_EQ(aDrawn[0].aPos.Y(), aDrawn[1].aPos.Y()) << c.pName;
        EXPECT_EQ(aDrawn[1].aPos.Y(), aDrawn[2].aPos.Y()) << c.pName;
    }
}

TEST_F(TextLayoutTest, ALineIsAsHighAsItsTallestRunAndBreaksAcrossRuns)
{
    const auto plain = frame({u"small words here"});
    const auto pTall =
        frame({u"small words here"}, over(6, 11, QvxFontHeightItem(1200, 100, EE_CHAR_FONTHEIGHT)));
    maDevice.SetFont(Font(OUString(), Size(0, 1200)));
    const long nTall = maDevice.GetTextHeight();
    EXPECT_EQ(caret(*pTall, 0, 0).GetHeight(), nTall);
    EXPECT_LT(caret(*plain, 0, 0).GetHeight(), nTall);
    EXPECT_EQ(QdrGetTextSize(maDevice, *pTall, *pTall->GetOutlinerParaObject(), 10000).Height(),
              nTall);

    // Narrow enough that "words" (tall) no longer fits after "small": it starts the next line,
    // which is as high as it is; "here" follows on that line.
    maDevice.SetFont(Font(OUString(), Size(0, 400)));
    const long nSmall = maDevice.GetTextWidth(u"small ");
    maDevice.SetFont(Font(OUString(), Size(0, 1200)));
    const long nWords = maDevice.GetTextWidth(u"words");
    const auto pNarrow =
        frame({u"small words here"}, over(6, 11, QvxFontHeightItem(1200, 100, EE_CHAR_FONTHEIGHT)),
              OUTLINERMODE_TEXTOBJECT, Rectangle(Point(0, 0), Size(nSmall + nWords / 2, 5000)));
    const Rectangle aWords = caret(*pNarrow, 0, 6);
    EXPECT_EQ(aWords.Left(), 0);
    EXPECT_EQ(aWords.Top(), caret(*pNarrow, 0, 0).Bottom() + 1);
    EXPECT_EQ(aWords.GetHeight(), nTall);
}

TEST_F(TextLayoutTest, UnderlineOverlineAndStrikeOutAreDrawnUnderOverAndThroughTheirRunOnly)
{
    enum class Where
    {
        Under,
        Through,
        Over
    };
    struct Case
    {
        const char* pName;
        std::shared_ptr<QfxPoolItem> pItem;
        Where eWhere;
    } const aCases[] = {
        {"underline", std::make_shared<QvxUnderlineItem>(UNDERLINE_SINGLE, EE_CHAR_UNDERLINE),
         Where::Under},
        {"strike-out", std::make_shared<QvxCrossedOutItem>(STRIKEOUT_SINGLE, EE_CHAR_STRIKEOUT),
         Where::Through},
        {"overline", std::make_shared<QvxOverlineItem>(UNDERLINE_SINGLE, EE_CHAR_OVERLINE),
         Where::Over},
    };
    for (const Case& c : aCases)
    {
        clear();
        // Blanks show nothing but the line: "ab", six marked blanks, "cd".
        const auto pFrame = frame({u"ab      cd"}, over(3, 7, *c.pItem));
        QdrPaintObject(maDevice, *pFrame, QdrPaintInfo());
        Bitmap aBmp = shot((std::string("textlayout-") + c.pName + ".png").c_str());
        Bitmap::ScopedReadAccess pAcc(aBmp);
        const Rectangle aLine = caret(*pFrame, 0, 0);
        const long nFrom = px(caret(*pFrame, 0, 3).Left()), nTo = px(caret(*pFrame, 0, 7).Left());
        const long nTop = maDevice.LogicToPixel(aLine.TopLeft()).Y();
        const long nBottom = maDevice.LogicToPixel(aLine.BottomRight()).Y();
        const long nAscent = maDevice.GetFontMetric(Font(OUString(), Size(0, 400))).GetAscent();
        const long nBaseline = nTop + maDevice.LogicToPixel(Point(0, nAscent)).Y();
        const long nHalfAscent = maDevice.LogicToPixel(Point(0, nAscent / 2)).Y();
        // Rows inked from end to end of the marked blanks lie below the baseline for an
        // underline, in the lower half of the letters for a strike-out, above them for an
        // overline; the blank before them stays white.
        int nInked = 0;
        for (long y = nTop; y <= nBottom; ++y)
        {
            bool bAll = true;
            for (long x = nFrom + 1; x < nTo - 1 && bAll; ++x)
                bAll = pAcc->GetColor(y, x).GetRed() < 128;
            if (bAll)
            {
                ++nInked;
                const Where eAt = y > nBaseline                 ? Where::Under
                                  : y > nBaseline - nHalfAscent ? Where::Through
                                                                : Where::Over;
                EXPECT_EQ(int(eAt), int(c.eWhere)) << c.pName << " row " << y;
            }
            EXPECT_GT(pAcc->GetColor(y, nFrom - 2).GetRed(), 128) << c.pName << " row " << y;
        }
        EXPECT_GT(nInked, 0) << c.pName;
        // Drawn once, by the layout: the device is not asked to underline the text again.
        for (const Drawn& r : drawn(*pFrame))
            EXPECT_EQ(int(r.aFont.GetUnderline()), int(UNDERLINE_NONE)) << c.pName;
    }
}

TEST_F(TextLayoutTest, SuperAndSubscriptStandRaisedOrLoweredInASmallerSize)
{
    struct Case
    {
        sal_Int16 nEsc;
        long nRise; // 400 high: a third of it
    } const aCases[] = {{33, 132}, {-33, -132}};
    for (const Case& c : aCases)
    {
        const auto pFrame = frame({u"x2y"}, over(1, 2, QvxEscapementItem(c.nEsc, 58)));
        const auto aDrawn = drawn(*pFrame);
        ASSERT_EQ(aDrawn.size(), 3u) << c.nEsc;
        EXPECT_EQ(aDrawn[1].aText, u"2");
        EXPECT_EQ(aDrawn[1].aFont.GetSize().Height(), 232) << c.nEsc; // 58 % of 400
        EXPECT_EQ(aDrawn[0].aPos.Y() - aDrawn[1].aPos.Y(), c.nRise) << c.nEsc;
        EXPECT_EQ(aDrawn[2].aPos.Y(), aDrawn[0].aPos.Y()) << c.nEsc;
    }
    // The line grows by what a run raised or lowered by 80 % of its height reaches past the
    // others: its whole rise.
    const long nPlain = caret(*frame({u"x2y"}), 0, 0).GetHeight();
    for (const sal_Int16 nEsc : {sal_Int16(80), sal_Int16(-80)})
    {
        const auto pFrame = frame({u"x2y"}, over(1, 2, QvxEscapementItem(nEsc, 100)));
        EXPECT_EQ(caret(*pFrame, 0, 0).GetHeight() - nPlain, 320) << nEsc;
    }
}

TEST_F(TextLayoutTest, AShadowedRunHasAGreyCopyBelowAndRightOfIt)
{
    const auto pFrame = frame({u"lit shaded"}, over(4, 10, QvxShadowedItem(true, EE_CHAR_SHADOW)));
    const auto aDrawn = drawn(*pFrame);
    ASSERT_EQ(aDrawn.size(), 3u);
    EXPECT_EQ(aDrawn[0].aText, u"lit ");
    EXPECT_EQ(aDrawn[1].aText, u"shaded");
    EXPECT_EQ(aDrawn[2].aText, u"shaded");
    EXPECT_EQ(aDrawn[1].aColour, Color(COL_GRAY));
    EXPECT_GT(aDrawn[1].aPos.X(), aDrawn[2].aPos.X());
    EXPECT_GT(aDrawn[1].aPos.Y(), aDrawn[2].aPos.Y());
    EXPECT_NE(aDrawn[2].aColour, Color(COL_GRAY));
}

TEST_F(TextLayoutTest, TheIndentsPlaceTheFirstLineAndTheOthers)
{
    struct Case
    {
        long nLeft;
        short nFirst;
        long nFirstX, nOtherX;
    } const aCases[] = {
        {0, 0, 0, 0},
        {1000, 0, 1000, 1000},
        {1000, 500, 1500, 1000},
        {1000, -600, 400, 1000},
        {500, -900, 0, 500}, // never left of the frame
    };
    for (const Case& c : aCases)
    {
        QvxLRSpaceItem aLR(EE_PARA_LRSPACE);
        aLR.SetTxtLeft(c.nLeft);
        aLR.SetTxtFirstLineOfst(c.nFirst);
        // Two lines: the frame is wide enough for each word at its line's indent, not for both.
        maDevice.SetFont(Font(OUString(), Size(0, 400)));
        const long nWidth = std::max(c.nFirstX + maDevice.GetTextWidth(u"first "),
                                     c.nOtherX + maDevice.GetTextWidth(u"second")) +
                            50;
        const auto pFrame = frame({u"first second"}, everyPara(aLR), OUTLINERMODE_TEXTOBJECT,
                                  Rectangle(Point(0, 0), Size(nWidth, 5000)));
        EXPECT_EQ(caret(*pFrame, 0, 0).Left(), c.nFirstX) << c.nLeft << "/" << c.nFirst;
        const Rectangle aSecond = caret(*pFrame, 0, 6);
        EXPECT_GT(aSecond.Top(), caret(*pFrame, 0, 0).Top()) << c.nLeft << "/" << c.nFirst;
        EXPECT_EQ(aSecond.Left(), c.nOtherX) << c.nLeft << "/" << c.nFirst;
        const auto aDrawn = drawn(*pFrame);
        ASSERT_EQ(aDrawn.size(), 2u);
        EXPECT_EQ(aDrawn[0].aPos.X(), c.nFirstX);
        EXPECT_EQ(aDrawn[1].aPos.X(), c.nOtherX);
    }
}

// A numbering rule whose levels show the format given, each level 1000 further in.
QvxNumBulletItem numbering(sal_Int16 nType, sal_Unicode cBullet = 0)
{
    QvxNumRule aRule(0, QVX_MAX_NUM, false);
    for (sal_uInt16 nLevel = 0; nLevel < QVX_MAX_NUM; ++nLevel)
    {
        QvxNumberFormat aFormat(nType);
        aFormat.SetBulletChar(cBullet);
        aFormat.SetBulletRelSize(100);
        aFormat.SetSuffix(nType == QVX_NUM_CHAR_SPECIAL ? OUString() : OUString(u"."));
        aFormat.SetAbsLSpace(short(1000 * (nLevel + 1)));
        aFormat.SetFirstLineOffset(-600);
        aRule.SetLevel(nLevel, aFormat);
    }
    return QvxNumBulletItem(aRule, EE_PARA_NUMBULLET);
}

TEST_F(TextLayoutTest, OutlineParagraphsShowTheirLevelsNumberOrBulletBeforeTheirIndent)
{
    struct Case
    {
        sal_Int16 nType;
        std::vector<OUString> aLabels; // for depths 0, 1, 1, 0, 1
    } const aCases[] = {
        {QVX_NUM_ARABIC, {u"1.", u"1.", u"2.", u"2.", u"1."}},
        {QVX_NUM_ROMAN_UPPER, {u"I.", u"I.", u"II.", u"II.", u"I."}},
        {QVX_NUM_ROMAN_LOWER, {u"i.", u"i.", u"ii.", u"ii.", u"i."}},
        {QVX_NUM_CHARS_UPPER_LETTER, {u"A.", u"A.", u"B.", u"B.", u"A."}},
        {QVX_NUM_CHARS_LOWER_LETTER, {u"a.", u"a.", u"b.", u"b.", u"a."}},
        {QVX_NUM_CHAR_SPECIAL, {u"\u2022", u"\u2022", u"\u2022", u"\u2022", u"\u2022"}},
    };
    const sal_Int16 aDepths[] = {0, 1, 1, 0, 1};
    for (const Case& c : aCases)
    {
        const QvxNumBulletItem aNumbering = numbering(c.nType, 0x2022);
        const auto pFrame = frame(
            {u"one", u"two", u"three", u"four", u"five"},
            [&](Outliner& rOutliner)
            {
                for (sal_uInt16 i = 0; i < 5; ++i)
                {
                    rOutliner.SetDepth(rOutliner.GetParagraph(i), aDepths[i]);
                    QfxItemSet aSet = rOutliner.GetEmptyItemSet();
                    aSet.Put(aNumbering);
                    rOutliner.SetParaAttribs(i, aSet);
                }
            },
            OUTLINERMODE_OUTLINEOBJECT);
        const auto aDrawn = drawn(*pFrame);
        ASSERT_EQ(aDrawn.size(), 10u) << c.nType;
        for (size_t i = 0; i < 5; ++i)
        {
            const Drawn& rLabel = aDrawn[2 * i];
            const Drawn& rText = aDrawn[2 * i + 1];
            EXPECT_EQ(rLabel.aText, c.aLabels[i]) << c.nType << " paragraph " << i;
            // The label hangs 600 left of the text's indent, on the text's baseline.
            const long nIndent = 1000 * (aDepths[i] + 1);
            EXPECT_EQ(rLabel.aPos.X(), nIndent - 600) << c.nType << " paragraph " << i;
            EXPECT_EQ(rText.aPos.X(), nIndent) << c.nType << " paragraph " << i;
            EXPECT_EQ(rLabel.aPos.Y(), rText.aPos.Y());
            EXPECT_EQ(caret(*pFrame, sal_uInt16(i), 0).Left(), nIndent);
        }
    }
}

TEST_F(TextLayoutTest, BulletsShowWhereTheirStateIsOnAndPlainTextHasNone)
{
    const QvxNumBulletItem aNumbering = numbering(QVX_NUM_CHAR_SPECIAL, 0x25CF);
    struct Case
    {
        sal_uInt16 nMode;
        std::optional<bool> oState; // set on the paragraph, else inherited (on)
        bool bBullet;
    } const aCases[] = {
        {OUTLINERMODE_OUTLINEOBJECT, std::nullopt, true},
        {OUTLINERMODE_OUTLINEOBJECT, false, false},
        {OUTLINERMODE_TEXTOBJECT, std::nullopt, false},
        {OUTLINERMODE_TEXTOBJECT, true, true},
    };
    for (const Case& c : aCases)
    {
        const auto pFrame = frame(
            {u"item"},
            [&](Outliner& rOutliner)
            {
                QfxItemSet aSet = rOutliner.GetEmptyItemSet();
                aSet.Put(aNumbering);
                if (c.oState)
                    aSet.Put(QfxBoolItem(EE_PARA_BULLETSTATE, *c.oState));
                rOutliner.SetParaAttribs(0, aSet);
            },
            c.nMode);
        const auto aDrawn = drawn(*pFrame);
        ASSERT_EQ(aDrawn.size(), c.bBullet ? 2u : 1u) << c.nMode;
        EXPECT_EQ(aDrawn.back().aText, u"item");
        EXPECT_EQ(aDrawn.back().aPos.X(), c.bBullet ? 1000 : 0) << c.nMode;
        if (c.bBullet)
        {
            EXPECT_EQ(aDrawn.front().aText, u"\u25CF");
        }
    }
}

TEST_F(TextLayoutTest, LineSpacingAndTheSpaceRoundParagraphsMoveTheLines)
{
    const auto plain = frame({u"one", u"two"});
    const long nLine = caret(*plain, 0, 0).GetHeight();
    ASSERT_EQ(caret(*plain, 1, 0).Top(), nLine);
    const auto spacing = [](std::function<void(QvxLineSpacingItem&)> f)
    {
        QvxLineSpacingItem aItem(0, EE_PARA_SBL);
        f(aItem);
        return aItem;
    };
    struct Case
    {
        const char* pName;
        QvxLineSpacingItem aSpacing;
        long nSecondTop; // -1: from the natural line
        long nExtra;
    } const aCases[] = {
        {"proportional 150", spacing([](auto& r) { r.SetPropLineSpace(150); }), -1, 0},
        {"fixed 1000", spacing([](auto& r) { r.SetLineHeight(1000, QVX_LINE_SPACE_FIX); }), 1000,
         0},
        {"at least 100", spacing([](auto& r) { r.SetLineHeight(100, QVX_LINE_SPACE_MIN); }), -1, 0},
        {"leading 250", spacing([](auto& r) { r.SetInterLineSpace(250); }), -1, 250},
    };
    for (const Case& c : aCases)
    {
        const auto pFrame = frame({u"one", u"two"}, everyPara(c.aSpacing));
        long nExpected = c.nSecondTop;
        if (nExpected < 0)
            nExpected =
                (std::string(c.pName) == "proportional 150" ? nLine * 150 / 100 : nLine) + c.nExtra;
        EXPECT_EQ(caret(*pFrame, 1, 0).Top(), nExpected) << c.pName;
        EXPECT_EQ(
            QdrGetTextSize(maDevice, *pFrame, *pFrame->GetOutlinerParaObject(), 10000).Height(),
            2 * nExpected)
            << c.pName;
    }
    // The space below the first paragraph and above the second lie between them.
    const auto pSpaced =
        frame({u"one", u"two"}, everyPara(QvxULSpaceItem(300, 200, EE_PARA_ULSPACE)));
    EXPECT_EQ(caret(*pSpaced, 0, 0).Top(), 0);
    EXPECT_EQ(caret(*pSpaced, 1, 0).Top(), nLine + 200 + 300);
}

TEST_F(TextLayoutTest, AdjustedParagraphsStandRightOrInTheMiddle)
{
    maDevice.SetFont(Font(OUString(), Size(0, 400)));
    const long nWord = maDevice.GetTextWidth(u"word");
    const long nFrame = 10001; // the frame's rectangle holds its right edge
    struct Case
    {
        QvxAdjust eAdjust;
        long nX;
    } const aCases[] = {
        {QVX_ADJUST_LEFT, 0},
        {QVX_ADJUST_BLOCK, 0},
        {QVX_ADJUST_RIGHT, nFrame - nWord},
        {QVX_ADJUST_CENTER, (nFrame - nWord) / 2},
    };
    for (const Case& c : aCases)
    {
        const auto pFrame = frame({u"word"}, everyPara(QvxAdjustItem(c.eAdjust, EE_PARA_JUST)));
        EXPECT_EQ(caret(*pFrame, 0, 0).Left(), c.nX) << c.eAdjust;
        EXPECT_EQ(drawn(*pFrame).front().aPos.X(), c.nX) << c.eAdjust;
        // A frame growing with its text needs the text's width, wherever it stands.
        EXPECT_EQ(
            QdrGetTextSize(maDevice, *pFrame, *pFrame->GetOutlinerParaObject(), 10000).Width(),
            nWord)
            << c.eAdjust;
    }
}

TEST_F(TextLayoutTest, JustifiedLinesButTheLastFillTheFramesWidth)
{
    const OUString aText = u"the quick brown fox jumps over the lazy dog and runs far away";
    const auto pLeft = frame({aText}, {}, OUTLINERMODE_TEXTOBJECT, Rectangle(0, 0, 4000, 5000));
    struct Case
    {
        QvxAdjust eLast;
        bool bLastFills;
    } const aCases[] = {{QVX_ADJUST_LEFT, false}, {QVX_ADJUST_BLOCK, true}};
    for (const Case& c : aCases)
    {
        QvxAdjustItem aBlock(QVX_ADJUST_BLOCK, EE_PARA_JUST);
        aBlock.SetLastBlock(c.eLast);
        const auto pFrame =
            frame({aText}, everyPara(aBlock), OUTLINERMODE_TEXTOBJECT, Rectangle(0, 0, 4000, 5000));
        // Each line's words: the first at the left edge, the last ending at the right one.
        std::vector<sal_uInt16> aStarts{0};
        for (sal_uInt16 i = 1; i < aText.getLength(); ++i)
            if (caret(*pLeft, 0, i).Top() > caret(*pLeft, 0, i - 1).Top())
                aStarts.push_back(i);
        ASSERT_GE(aStarts.size(), 3u);
        for (size_t nLine = 0; nLine < aStarts.size(); ++nLine)
        {
            const bool bLast = nLine + 1 == aStarts.size();
            // The line's last character ends before the next line's start (its blank left out).
            const sal_uInt16 nEnd =
                bLast ? sal_uInt16(aText.getLength()) : sal_uInt16(aStarts[nLine + 1] - 1);
            EXPECT_EQ(caret(*pFrame, 0, aStarts[nLine]).Left(), 0) << nLine;
            const long nRight = caret(*pFrame, 0, nEnd).Left();
            // A line of one word has no blank to widen.
            const bool bBlanks =
                aText.copy(aStarts[nLine], nEnd - aStarts[nLine]).indexOf(u' ') >= 0;
            if (bBlanks && (!bLast || c.bLastFills))
                EXPECT_NEAR(nRight, 4001, 1) << nLine;
            else
                EXPECT_EQ(nRight, caret(*pLeft, 0, nEnd).Left()) << nLine;
            // The breaks are where the left-adjusted text has them.
            EXPECT_EQ(caret(*pFrame, 0, aStarts[nLine]).Top(),
                      caret(*pLeft, 0, aStarts[nLine]).Top());
        }
    }
}

TEST_F(TextLayoutTest, TheFramesVerticalAdjustmentPlacesTheTextInItsHeight)
{
    const long nFrame = 5001; // the frame's rectangle holds its bottom edge
    const auto pPlain = frame({u"one", u"two"});
    const long nText =
        QdrGetTextSize(maDevice, *pPlain, *pPlain->GetOutlinerParaObject(), 10000).Height();
    struct Case
    {
        QdrTextVertAdjust eAdjust;
        long nTop;
    } const aCases[] = {
        {QDRTEXTVERTADJUST_TOP, 0},
        {QDRTEXTVERTADJUST_CENTER, (nFrame - nText) / 2},
        {QDRTEXTVERTADJUST_BOTTOM, nFrame - nText},
        {QDRTEXTVERTADJUST_BLOCK, 0},
    };
    for (const Case& c : aCases)
    {
        const auto pFrame = frame({u"one", u"two"});
        pFrame->SetMergedItem(QdrTextVertAdjustItem(c.eAdjust));
        EXPECT_EQ(caret(*pFrame, 0, 0).Top(), c.nTop) << c.eAdjust;
        const auto aDrawn = drawn(*pFrame);
        ASSERT_EQ(aDrawn.size(), 2u);
        EXPECT_EQ(aDrawn[1].aPos.Y() - aDrawn[0].aPos.Y(), caret(*pFrame, 1, 0).Top() - c.nTop);
        EXPECT_GT(aDrawn[0].aPos.Y(), c.nTop) << "the baseline lies below the line's top";
        EXPECT_LT(aDrawn[0].aPos.Y(), c.nTop + caret(*pFrame, 0, 0).GetHeight());
    }
    // Text taller than its frame starts at the top.
    const auto pTall =
        frame({u"one", u"two"}, {}, OUTLINERMODE_TEXTOBJECT, Rectangle(0, 0, 10000, 200));
    pTall->SetMergedItem(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_BOTTOM));
    EXPECT_EQ(caret(*pTall, 0, 0).Top(), 0);
}

TEST_F(TextLayoutTest, ATabsLeaderFillsTheGapUpToTheStop)
{
    struct Case
    {
        sal_Unicode cFill;
        QvxTabAdjust eAdjust;
    } const aCases[] = {
        {u'.', QVX_TAB_ADJUST_LEFT},
        {u'-', QVX_TAB_ADJUST_RIGHT},
        {u' ', QVX_TAB_ADJUST_LEFT}, // a blank leader draws nothing
    };
    for (const Case& c : aCases)
    {
        QvxTabStopItem aTabs;
        aTabs.Insert(QvxTabStop{6000, c.eAdjust, u'.', c.cFill});
        const auto pFrame = frame({u"Name\t42"}, everyPara(aTabs));
        const auto aDrawn = drawn(*pFrame);
        const long nAfter = caret(*pFrame, 0, 5).Left();
        const long nBefore = caret(*pFrame, 0, 4).Left();
        if (c.cFill == u' ')
        {
            ASSERT_EQ(aDrawn.size(), 2u);
            continue;
        }
        ASSERT_EQ(aDrawn.size(), 3u) << char(c.cFill);
        EXPECT_EQ(aDrawn[0].aText, u"Name");
        const Drawn& rLeader = aDrawn[1];
        EXPECT_EQ(aDrawn[2].aText, u"42");
        ASSERT_GT(rLeader.aText.getLength(), 5) << char(c.cFill);
        for (sal_Int32 i = 0; i < rLeader.aText.getLength(); ++i)
            EXPECT_EQ(rLeader.aText[i], c.cFill);
        // The leader ends where the text after the tab starts and begins after "Name".
        maDevice.SetFont(rLeader.aFont);
        const long nLeaderEnd = rLeader.aPos.X() + maDevice.GetTextWidth(rLeader.aText);
        EXPECT_EQ(nLeaderEnd, nAfter);
        EXPECT_GE(rLeader.aPos.X(), nBefore);
        EXPECT_LT(rLeader.aPos.X() - nBefore, maDevice.GetTextWidth(OUString(c.cFill)));
        EXPECT_EQ(rLeader.aPos.Y(), aDrawn[0].aPos.Y());
    }
}

TEST_F(TextLayoutTest, TextTurnsWithItsFrame)
{
    struct Case
    {
        long nAngle;        // 1/100 degree
        short nOrientation; // the font's, 1/10 degree
        long nDX, nDY;      // where the second line starts from the first, turned
    } const aCases[] = {
        {0, 0, 0, 1},
        {9000, 900, 1, 0}, // a quarter turn: lines follow each other to the right
        {18000, 1800, 0, -1},
    };
    for (const Case& c : aCases)
    {
        const auto pFrame =
            frame({u"up", u"on"}, {}, OUTLINERMODE_TEXTOBJECT, Rectangle(4000, 4000, 9000, 6000));
        pFrame->NbcRotate(Point(4000, 4000), c.nAngle, std::sin(c.nAngle * M_PI / 18000.0),
                          std::cos(c.nAngle * M_PI / 18000.0));
        const auto aDrawn = drawn(*pFrame);
        ASSERT_EQ(aDrawn.size(), 2u) << c.nAngle;
        EXPECT_EQ(aDrawn[0].aFont.GetOrientation(), c.nOrientation) << c.nAngle;
        const long nDX = aDrawn[1].aPos.X() - aDrawn[0].aPos.X();
        const long nDY = aDrawn[1].aPos.Y() - aDrawn[0].aPos.Y();
        EXPECT_EQ(nDX > 0 ? 1 : nDX < 0 ? -1 : 0, c.nDX) << c.nAngle;
        EXPECT_EQ(nDY > 0 ? 1 : nDY < 0 ? -1 : 0, c.nDY) << c.nAngle;
    }
}

TEST_F(TextLayoutTest, VerticalTextStandsInColumnsPlacedByTheHorizontalAdjustment)
{
    // The same lines upright in a frame as wide as the vertical one is high: where they start
    // along the line, their first baseline and the line height.
    const auto pUpright = frame({u"one", u"two"}, {}, OUTLINERMODE_TEXTOBJECT,
                                Rectangle(Point(0, 0), Size(10000, 5000)));
    const auto aUpright = drawn(*pUpright);
    ASSERT_EQ(aUpright.size(), 2u);
    const long nAlong = aUpright[0].aPos.X();
    const long nAscent = aUpright[0].aPos.Y();
    const long nLine = aUpright[1].aPos.Y() - aUpright[0].aPos.Y();
    ASSERT_GT(nLine, 0);

    const Rectangle aRect(Point(2000, 1000), Size(5000, 10000));
    struct Case
    {
        QdrTextHorzAdjust eAdjust;
        long nFromRight; // where the first column's right edge stands left of the frame's
    } const aCases[] = {
        {QDRTEXTHORZADJUST_RIGHT, 0},
        {QDRTEXTHORZADJUST_BLOCK, 0},
        {QDRTEXTHORZADJUST_LEFT, 5000 - 2 * nLine},
        {QDRTEXTHORZADJUST_CENTER, (5000 - 2 * nLine) / 2},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(int(c.eAdjust));
        auto pFrame = frame(
            {u"one", u"two"}, [](Outliner& r) { r.SetVertical(true); }, OUTLINERMODE_TEXTOBJECT,
            aRect);
        pFrame->SetAutoGrowHeight(false);
        pFrame->NbcSetLogicRect(aRect);
        pFrame->SetMergedItem(QdrTextHorzAdjustItem(c.eAdjust));
        ASSERT_TRUE(pFrame->IsVerticalWriting());
        const auto aDrawn = drawn(*pFrame);
        ASSERT_EQ(aDrawn.size(), 2u);
        EXPECT_EQ(aDrawn[0].aFont.GetOrientation(), 2700) << "turned a quarter clockwise";
        const long nRight = aRect.Left() + aRect.GetWidth() - c.nFromRight;
        EXPECT_EQ(aDrawn[0].aPos, Point(nRight - nAscent, aRect.Top() + nAlong));
        EXPECT_EQ(aDrawn[1].aPos, Point(nRight - nAscent - nLine, aRect.Top() + nAlong))
            << "the second column left of the first";
    }

    // The writing mode item turns a frame's text and back.
    auto pFrame = frame({u"one"}, {}, OUTLINERMODE_TEXTOBJECT, aRect);
    pFrame->SetMergedItem(QvxWritingModeItem(2));
    EXPECT_TRUE(pFrame->IsVerticalWriting());
    pFrame->SetMergedItem(QvxWritingModeItem(0));
    EXPECT_FALSE(pFrame->IsVerticalWriting());
}

TEST_F(TextLayoutTest, ATurnedFramesTextIsPaintedAlongItsTurnedLines)
{
    // A frame turned a quarter turn about its top left corner (40 mm, 60 mm): its text runs
    // upwards from there, left of nothing else.
    const auto pFrame =
        frame({u"MMMMMMMM"}, {}, OUTLINERMODE_TEXTOBJECT, Rectangle(4000, 6000, 9000, 7000));
    pFrame->SetMergedItem(QvxFontHeightItem(600, 100, EE_CHAR_FONTHEIGHT));
    pFrame->NbcRotate(Point(4000, 6000), 9000, 1.0, 0.0);
    QdrPaintObject(maDevice, *pFrame, QdrPaintInfo());
    Bitmap aBmp = shot("textlayout-turned.png");
    Bitmap::ScopedReadAccess pAcc(aBmp);
    const Point aCorner = maDevice.LogicToPixel(Point(4000, 6000));
    long nInkAbove = 0, nInkElsewhere = 0;
    for (long y = 0; y < HEIGHT; ++y)
        for (long x = 0; x < WIDTH; ++x)
            if (pAcc->GetColor(y, x).GetRed() < 128)
            {
                // Upwards from the corner and right of it by up to a line.
                const bool bAlong = y < aCorner.Y() && y > aCorner.Y() - px(5000) &&
                                    x >= aCorner.X() && x <= aCorner.X() + px(1000);
                (bAlong ? nInkAbove : nInkElsewhere) += 1;
            }
    EXPECT_GT(nInkAbove, 200);
    EXPECT_EQ(nInkElsewhere, 0);
    // The ink reaches up as far as the upright text is wide.
    maDevice.SetFont(Font(OUString(), Size(0, 600)));
    const long nWidth = px(maDevice.GetTextWidth(u"MMMMMMMM"));
    long nHighest = HEIGHT;
    for (long y = 0; y < HEIGHT; ++y)
        for (long x = aCorner.X(); x <= aCorner.X() + px(1000); ++x)
            if (pAcc->GetColor(y, x).GetRed() < 128)
                nHighest = std::min(nHighest, y);
    EXPECT_NEAR(aCorner.Y() - nHighest, nWidth, 3);
}
} // namespace

namespace
{
// Texts of words, blanks and tabs in runs of several heights, laid out in frames from far too
// narrow to wide: every character stands on one line, the lines follow each other down in the
// text's order, and the text's size holds them all.
TEST_F(TextLayoutTest, AnyTextInAnyWidthPutsEachCharacterOnOneLineInOrder)
{
    std::mt19937 aRandom(20261218);
    const OUString aPieces[] = {u"a", u"word", u"longerword", u" ", u"  ", u"\t", u"x"};
    for (int nText = 0; nText < 40; ++nText)
    {
        OUString aText;
        const int nParts = int(aRandom() % 30);
        for (int i = 0; i < nParts; ++i)
            aText += aPieces[aRandom() % std::size(aPieces)];
        const sal_uInt16 nLen = sal_uInt16(aText.getLength());
        const sal_uInt16 nFrom = nLen ? sal_uInt16(aRandom() % nLen) : 0;
        const sal_uInt16 nTo = sal_uInt16(nFrom + (nLen - nFrom) / 2);
        for (const long nWidth : {1L, 40L, 300L, 1200L, 4000L})
        {
            const auto pFrame =
                frame({aText}, over(nFrom, nTo, QvxFontHeightItem(900, 100, EE_CHAR_FONTHEIGHT)),
                      OUTLINERMODE_TEXTOBJECT, Rectangle(Point(0, 0), Size(nWidth, 5000)));
            long nTop = 0;
            long nBottom = 0;
            for (sal_uInt16 i = 0; i <= nLen; ++i)
            {
                const Rectangle aCaret = caret(*pFrame, 0, i);
                ASSERT_FALSE(aCaret.IsEmpty()) << nText << " at " << i;
                EXPECT_GE(aCaret.Top(), nTop) << nText << " width " << nWidth << " at " << i;
                EXPECT_GE(aCaret.Left(), 0);
                nTop = aCaret.Top();
                nBottom = std::max(nBottom, aCaret.Bottom() + 1);
            }
            EXPECT_GE(QdrGetTextSize(maDevice, *pFrame, *pFrame->GetOutlinerParaObject(), nWidth)
                          .Height(),
                      nBottom)
                << nText << " width " << nWidth;
            QdrPaintObject(maDevice, *pFrame, QdrPaintInfo());
        }
    }
}

// A page of text as a person would look at it: words in several attributes, a leader, an
// outline with bullets and numbers on two levels and a frame turned by 30 degrees.
TEST_F(TextLayoutTest, APageOfMixedTextShowsEachRunWhereTheLayoutPutsIt)
{
    maDevice.SetOutputSizePixel(Size(WIDTH, HEIGHT));
    clear();
    const OUString aWords = u"Bold italic under struck red over x2 shade";
    const auto pMixed = frame(
        {aWords, u"Chapter\t12"},
        [](Outliner& rOutliner)
        {
            const struct
            {
                sal_uInt16 nFrom, nTo;
                std::shared_ptr<QfxPoolItem> pItem;
            } aRuns[] = {
                {0, 4, std::make_shared<QvxWeightItem>(WEIGHT_BOLD, EE_CHAR_WEIGHT)},
                {5, 11, std::make_shared<QvxPostureItem>(ITALIC_NORMAL, EE_CHAR_ITALIC)},
                {12, 17, std::make_shared<QvxUnderlineItem>(UNDERLINE_SINGLE, EE_CHAR_UNDERLINE)},
                {18, 24, std::make_shared<QvxCrossedOutItem>(STRIKEOUT_SINGLE, EE_CHAR_STRIKEOUT)},
                {25, 28, std::make_shared<QvxColorItem>(Color(COL_LIGHTRED), EE_CHAR_COLOR)},
                {29, 33, std::make_shared<QvxOverlineItem>(UNDERLINE_SINGLE, EE_CHAR_OVERLINE)},
                {35, 36, std::make_shared<QvxEscapementItem>(33, 58)},
                {37, 42, std::make_shared<QvxShadowedItem>(true, EE_CHAR_SHADOW)},
            };
            for (const auto& r : aRuns)
                over(r.nFrom, r.nTo, *r.pItem)(rOutliner);
            QvxTabStopItem aTabs;
            aTabs.Insert(QvxTabStop{8000, QVX_TAB_ADJUST_RIGHT, u'.', u'.'});
            QfxItemSet aSet = rOutliner.GetEmptyItemSet();
            aSet.Put(aTabs);
            rOutliner.SetParaAttribs(1, aSet);
        },
        OUTLINERMODE_TEXTOBJECT, Rectangle(500, 300, 9500, 1500));
    QdrPaintObject(maDevice, *pMixed, QdrPaintInfo());

    const QvxNumBulletItem aBullets = numbering(QVX_NUM_CHAR_SPECIAL, 0x25CF);
    const QvxNumBulletItem aNumbers = numbering(QVX_NUM_ARABIC);
    const sal_Int16 aDepths[] = {0, 1, 1, 0};
    for (const auto& [pNumbering, nLeft] :
         {std::pair{&aBullets, 500L}, std::pair{&aNumbers, 5000L}})
    {
        const auto pOutline = frame(
            {u"First", u"Detail", u"Another", u"Second"},
            [&](Outliner& rOutliner)
            {
                for (sal_uInt16 i = 0; i < 4; ++i)
                {
                    rOutliner.SetDepth(rOutliner.GetParagraph(i), aDepths[i]);
                    QfxItemSet aSet = rOutliner.GetEmptyItemSet();
                    aSet.Put(*pNumbering);
                    rOutliner.SetParaAttribs(i, aSet);
                }
            },
            OUTLINERMODE_OUTLINEOBJECT, Rectangle(nLeft, 2000, nLeft + 4000, 4000));
        QdrPaintObject(maDevice, *pOutline, QdrPaintInfo());
    }

    const auto pJustified = frame(
        {u"Justified lines spread their words over the width of the frame, all but the last."},
        everyPara(QvxAdjustItem(QVX_ADJUST_BLOCK, EE_PARA_JUST)), OUTLINERMODE_TEXTOBJECT,
        Rectangle(6500, 4400, 10000, 6300));
    pJustified->SetMergedItem(QvxFontHeightItem(300, 100, EE_CHAR_FONTHEIGHT));
    pJustified->SetMergedItem(XLineStyleItem(XLINE_SOLID));
    QdrPaintObject(maDevice, *pJustified, QdrPaintInfo());

    const auto pTurned = frame({u"Turned text", u"second line"}, {}, OUTLINERMODE_TEXTOBJECT,
                               Rectangle(2000, 5800, 6000, 6800));
    pTurned->SetMergedItem(XLineStyleItem(XLINE_SOLID));
    pTurned->NbcRotate(Point(2000, 5800), 3000, std::sin(M_PI / 6), std::cos(M_PI / 6));
    QdrPaintObject(maDevice, *pTurned, QdrPaintInfo());

    Bitmap aBmp = shot("textlayout-page.png");
    Bitmap::ScopedReadAccess pAcc(aBmp);
    // Red is drawn in the red word's place and nowhere else.
    const Rectangle aFrom = caret(*pMixed, 0, 25), aTo = caret(*pMixed, 0, 28);
    const Rectangle aRed(maDevice.LogicToPixel(aFrom.TopLeft()),
                         maDevice.LogicToPixel(aTo.BottomRight()));
    long nInside = 0, nOutside = 0;
    for (long y = 0; y < HEIGHT; ++y)
        for (long x = 0; x < WIDTH; ++x)
        {
            const BitmapColor c = pAcc->GetColor(y, x);
            if (c.GetRed() > 200 && c.GetGreen() < 120 && c.GetBlue() < 120)
                (aRed.IsInside(Point(x, y)) ? nInside : nOutside) += 1;
        }
    EXPECT_GT(nInside, 20);
    EXPECT_EQ(nOutside, 0);
}

// Text set through the model (as the component API and loading do) grows a frame that grows
// with its text, so that none of it is cut off; a frame of fixed size, and text that fits,
// leave the frame as it is. A line of the 400 high font takes 465.
TEST_F(TextLayoutTest, AFrameGrowingWithItsTextGrowsWhenTheModelSetsIt)
{
    const Rectangle aLow(1000, 2000, 11000, 2100);
    const auto pFrame = frame({u"one", u"two", u"three"}, {}, OUTLINERMODE_TEXTOBJECT, aLow);
    EXPECT_EQ(pFrame->GetLogicRect(), Rectangle(1000, 2000, 11000, 3394));
    EXPECT_EQ(drawn(*pFrame).size(), 3u) << "every line is painted";
    const OutlinerParaObject aThree(*pFrame->GetOutlinerParaObject());

    auto empty = [this](const Rectangle& rRect)
    {
        auto pNew = std::make_unique<QdrRectObj>(OBJ_TEXT, rRect);
        pNew->SetModel(&maModel);
        pNew->SetMergedItem(QvxFontHeightItem(400, 100, EE_CHAR_FONTHEIGHT));
        return pNew;
    };
    // Bottom adjusted, the frame grows upwards.
    const auto pUp = empty(aLow);
    pUp->SetMergedItem(QdrTextVertAdjustItem(QDRTEXTVERTADJUST_BOTTOM));
    pUp->SetOutlinerParaObject(new OutlinerParaObject(aThree));
    EXPECT_EQ(pUp->GetLogicRect(), Rectangle(1000, 706, 11000, 2100));

    // Shorter text keeps the grown frame.
    Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(u"one");
    pFrame->SetOutlinerParaObject(aOutliner.CreateParaObject());
    EXPECT_EQ(pFrame->GetLogicRect(), Rectangle(1000, 2000, 11000, 3394));

    // A frame of fixed height keeps it.
    const auto pFixed = empty(aLow);
    pFixed->SetAutoGrowHeight(false);
    pFixed->SetOutlinerParaObject(new OutlinerParaObject(aThree));
    EXPECT_EQ(pFixed->GetLogicRect(), aLow);
}
} // namespace
