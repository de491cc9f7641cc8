// Tab stops: the item keeps its stops in order and travels as the component model's TabStop
// structs; the painter puts the text after a tab at the next stop as the stop says (the caret,
// which the same layout places, shows where), past the set stops at the model's default ones.
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/tstpitem.hxx>
#include <shapekit/xitems.hxx>

#include <com/tav/quor/style/TabStop.hxx>
#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/itempool.hxx>
#include <orv/Sequence.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace orv = com::tav::quor::orv;
namespace style = com::tav::quor::style;
using rtl::OUString;

namespace
{
// The braces fill the struct in field order: position, adjustment, decimal character, fill
// character. The fill is a blank, so tests that need a leader such as u'-' build their struct
// themselves.
QvxTabStop stop(long nPos, QvxTabAdjust eAdjust, sal_Unicode cDecimal = u'.')
{
    return QvxTabStop{nPos, eAdjust, cDecimal, u' '};
}

TEST(TabStopItem, KeepsOneStopAPositionInOrder)
{
    QvxTabStopItem aItem;
    aItem.Insert(stop(3000, QVX_TAB_ADJUST_RIGHT));
    aItem.Insert(stop(1000, QVX_TAB_ADJUST_LEFT));
    // A second stop at 3000 replaces the first instead of joining it: three inserts leave two
    // stops, and the one at 3000 is now centred.
    aItem.Insert(stop(3000, QVX_TAB_ADJUST_CENTER));
    ASSERT_EQ(aItem.Count(), 2);
    EXPECT_EQ(aItem[0].nTabPos, 1000);
    EXPECT_EQ(aItem[1].nTabPos, 3000);
    EXPECT_EQ(aItem[1].eAdjustment, QVX_TAB_ADJUST_CENTER);
    EXPECT_EQ(aItem.GetPos(3000), std::optional<sal_uInt16>(1));
    // GetPos looks for an exact position and gives its index, so 2000, between the two stops,
    // yields an empty optional and not a neighbour.
    EXPECT_FALSE(aItem.GetPos(2000));
    // Remove takes an index, not a position; the stop at 3000 moves down to index 0.
    aItem.Remove(0);
    EXPECT_EQ(aItem.Count(), 1);
    EXPECT_EQ(aItem[0].nTabPos, 3000);
}

TEST(TabStopItem, TheNextStopIsASetOneElseADefaultOnePastTheLast)
{
    QvxTabStopItem aItem;
    aItem.Insert(stop(1000, QVX_TAB_ADJUST_LEFT));
    aItem.Insert(stop(3000, QVX_TAB_ADJUST_RIGHT));
    // The next stop lies strictly past nPast: from 999 it is 1000, but from 1000 it is 3000.
    // Default stops are multiples of nDefTab counted from zero, not from the last set stop, so
    // 3000 leads to 3 * 1250 = 3750 and not to 4250. A distance of 0 gives no default stops, yet
    // set ones are still found, as from 2999.
    struct Case
    {
        long nPast, nDefTab, nExpected; // -1: none
    } const aCases[] = {
        {0, 1250, 1000},    {999, 1250, 1000},  {1000, 1250, 3000}, {2999, 0, 3000},
        {3000, 1250, 3750}, {3750, 1250, 5000}, {4000, 1250, 5000}, {3000, 0, -1},
    };
    for (const Case& c : aCases)
    {
        const auto oStop = aItem.GetNextStop(c.nPast, c.nDefTab);
        if (c.nExpected < 0)
            EXPECT_FALSE(oStop) << c.nPast;
        else
        {
            // This must end the test on an empty optional, because the next line dereferences it.
            ASSERT_TRUE(oStop) << c.nPast;
            EXPECT_EQ(oStop->nTabPos, c.nExpected) << c.nPast;
        }
    }
    EXPECT_EQ(QvxTabStopItem().GetNextStop(0, 1250)->nTabPos, 1250);
    // The adjustment marks the stop as one made up from the default distance, so a caller can tell
    // it from a set one.
    EXPECT_EQ(QvxTabStopItem().GetNextStop(0, 1250)->eAdjustment, QVX_TAB_ADJUST_DEFAULT);
}

TEST(TabStopItem, TravelsAsTabStopStructsAndRefusesOthers)
{
    QvxTabStopItem aItem;
    aItem.Insert(stop(2540, QVX_TAB_ADJUST_DECIMAL, u','));
    aItem.Insert(stop(500, QVX_TAB_ADJUST_CENTER));
    orv::Any aValue;
    ASSERT_TRUE(aItem.QueryValue(aValue, 0));
    orv::Sequence<style::TabStop> aSeq;
    ASSERT_TRUE(aValue >>= aSeq);
    ASSERT_EQ(aSeq.getLength(), 2);
    // The stop at 500 went in second but comes out first, since the sequence follows the item's
    // order and not the order of the inserts.
    EXPECT_EQ(aSeq[0], style::TabStop(500, style::TabAlign_CENTER, u'.', u' '));
    EXPECT_EQ(aSeq[1], style::TabStop(2540, style::TabAlign_DECIMAL, u',', u' '));

    QvxTabStopItem aBack;
    const orv::Sequence<style::TabStop> aIn{style::TabStop(4000, style::TabAlign_RIGHT, u'.', u'-'),
                                            style::TabStop(100, style::TabAlign_LEFT, u'.', u' ')};
    ASSERT_TRUE(aBack.PutValue(orv::Any(aIn), 0x40)); // with the conversion flag too
    ASSERT_EQ(aBack.Count(), 2);
    EXPECT_EQ(aBack[0].nTabPos, 100);
    EXPECT_EQ(aBack[1].eAdjustment, QVX_TAB_ADJUST_RIGHT);
    EXPECT_EQ(aBack[1].cFill, u'-');

    // Nothing half taken: a wrong type or an unknown alignment leaves the stops as they were.
    EXPECT_FALSE(aBack.PutValue(orv::Any(sal_Int32(5)), 0));
    orv::Sequence<style::TabStop> aBad{style::TabStop(700, style::TabAlign_LEFT, u'.', u' '),
                                       style::TabStop(900, style::TabAlign(9), u'.', u' ')};
    // The bad struct comes second, after a good one at 700. An item that inserted while still
    // reading would now hold three stops, so the whole sequence has to be checked before the old
    // stops are touched.
    EXPECT_FALSE(aBack.PutValue(orv::Any(aBad), 0));
    EXPECT_EQ(aBack.Count(), 2);
    EXPECT_EQ(aBack[0].nTabPos, 100);
    EXPECT_FALSE(aBack.QueryValue(aValue, 3));
}

TEST(TabStopItem, ScalesItsPositions)
{
    QvxTabStopItem aItem;
    aItem.Insert(stop(1000, QVX_TAB_ADJUST_LEFT));
    ASSERT_TRUE(aItem.HasMetrics());
    ASSERT_TRUE(aItem.ScaleMetrics(3, 2));
    EXPECT_EQ(aItem[0].nTabPos, 1500);
    // A zero divisor is refused before any position changes, so the 1500 from the call above
    // stays.
    EXPECT_FALSE(aItem.ScaleMetrics(1, 0));
    EXPECT_EQ(aItem[0].nTabPos, 1500);
}

TEST(TabStopItem, TheModelsPoolHasNoStopsByDefault)
{
    QdrModel aModel;
    const auto* pDefault =
        dynamic_cast<const QvxTabStopItem*>(&aModel.GetItemPool().GetDefaultItem(EE_PARA_TABS));
    // The pointer cast gives null if the pool's default for this id is of another type, and the
    // test then stops before using it. The item belongs to the pool, so it is valid only as long
    // as aModel.
    ASSERT_TRUE(pDefault);
    EXPECT_EQ(pDefault->Count(), 0);
}

// Frames keep a pointer to maModel, so they must go before the fixture does; as locals of the test
// bodies they do.
struct TabLayoutTest : ::testing::Test
{
    void SetUp() override
    {
        maDevice.SetOutputSizePixel(Size(400, 120));
        maDevice.SetFillColor(Color(COL_WHITE));
        maDevice.SetLineColor();
        maDevice.DrawRect(Rectangle(Point(0, 0), Size(400, 120)));
        // The map mode is set only after the white ground is drawn: 400 by 120 are pixels there,
        // but would be 4 by 1.2 mm in this mode. The pixel checks rely on that white.
        maDevice.SetMapMode(MapMode(MAP_100TH_MM));
        maModel.SetDefaultTabulator(1250);
    }

    // A text frame 10 cm wide at the device's origin with one paragraph and its stops.
    std::unique_ptr<QdrRectObj> frame(const OUString& rText, const QvxTabStopItem& rTabs)
    {
        auto pFrame = std::make_unique<QdrRectObj>(OBJ_TEXT, Rectangle(0, 0, 10000, 3000));
        pFrame->SetModel(&maModel);
        // Without fill and line, the dark pixels a test finds come from the text alone.
        pFrame->SetMergedItem(XFillStyleItem(XFILL_NONE));
        pFrame->SetMergedItem(XLineStyleItem(XLINE_NONE));
        Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(rText);
        QfxItemSet aSet = aOutliner.GetEmptyItemSet();
        aSet.Put(rTabs);
        // Only paragraph 0 gets the stops, so rText has to be a single paragraph.
        aOutliner.SetParaAttribs(0, aSet);
        pFrame->SetOutlinerParaObject(aOutliner.CreateParaObject());
        return pFrame;
    }

    // The text is laid out anew at each call, with the model's default tab distance of that
    // moment. As the frame starts at x = 0, X compares directly with stop positions.
    Point caret(const QdrRectObj& rFrame, sal_uInt16 nPos)
    {
        return QdrGetCaretRect(maDevice, rFrame, *rFrame.GetOutlinerParaObject(),
                               rFrame.GetLogicRect(), 0, nPos)
            .TopLeft();
    }

    QdrModel maModel;
    VirtualDevice maDevice;
};

TEST_F(TabLayoutTest, TheTextAfterATabStandsAtTheStopAsItSays)
{
    QvxTabStopItem aTabs;
    aTabs.Insert(stop(2000, QVX_TAB_ADJUST_LEFT));
    aTabs.Insert(stop(5000, QVX_TAB_ADJUST_RIGHT));
    aTabs.Insert(stop(6000, QVX_TAB_ADJUST_CENTER));
    aTabs.Insert(stop(8500, QVX_TAB_ADJUST_DECIMAL, u','));
    //                    0 1 2 34567 8 9  10 11 12 13 14 15 16
    const OUString aText = u"a\tb\tright\tmid\t12,50";
    const auto pFrame = frame(aText, aTabs);
    EXPECT_EQ(caret(*pFrame, 2).X(), 2000); // left: starts at the stop
    EXPECT_EQ(caret(*pFrame, 9).X(), 5000); // right: ends at the stop
    const long nMidStart = caret(*pFrame, 10).X(), nMidEnd = caret(*pFrame, 13).X();
    EXPECT_NEAR((nMidStart + nMidEnd) / 2, 6000, 30); // centred on the stop
    // Guards the centring check, which would also pass if "mid" had no width and both carets stood
    // at 6000.
    EXPECT_GT(nMidEnd - nMidStart, 300);
    EXPECT_EQ(caret(*pFrame, 16).X(), 8500); // decimal: its comma at the stop
    EXPECT_LT(caret(*pFrame, 14).X(), 8500);
    EXPECT_GT(caret(*pFrame, 19).X(), 8500);
    // All on the first line.
    EXPECT_EQ(caret(*pFrame, 19).Y(), caret(*pFrame, 0).Y());

    QdrPaintObject(maDevice, *pFrame, QdrPaintInfo());
    // With the map mode off, 400 by 120 means pixels. It has to be on again before the carets and
    // LogicToPixel are used below.
    maDevice.EnableMapMode(false);
    const Bitmap aShot = maDevice.GetBitmap(Point(0, 0), Size(400, 120));
    maDevice.EnableMapMode(true);
    EXPECT_TRUE(WriteBitmapToPNG(aShot, OUString::createFromAscii(::testing::TempDir().c_str()) +
                                            u"tabstops.png"));
    // The painter leaves the gap the layout made between "b" and "right", and draws "right"
    // up to the right stop (50 mm).
    const auto pixel = [&](long nLogic) { return maDevice.LogicToPixel(Point(nLogic, 0)).X(); };
    Bitmap aBmp = aShot;
    Bitmap::ScopedReadAccess pAcc(aBmp);
    const long nGapFrom = pixel(caret(*pFrame, 3).X()) + 3,
               nGapTo = pixel(caret(*pFrame, 4).X()) - 3;
    // With an empty or tiny gap the last loop would look at next to nothing and pass.
    ASSERT_GT(nGapTo - nGapFrom, 5);
    // If no ink is found this stays 0 and the check at the stop fails. The scan ends two pixels
    // before "mid", whose ink would otherwise count as the right edge.
    long nInkRight = 0;
    for (long y = 0; y < 40; ++y)
        for (long x = nGapTo; x < pixel(caret(*pFrame, 10).X()) - 2; ++x)
            if (pAcc->GetColor(y, x).GetRed() < 128)
                nInkRight = std::max(nInkRight, x);
    EXPECT_NEAR(nInkRight, pixel(5000), 3);
    for (long y = 0; y < 30; ++y)
        for (long x = nGapFrom; x < nGapTo; ++x)
            ASSERT_GT(pAcc->GetColor(y, x).GetRed(), 200) << x << "," << y;
}

TEST_F(TabLayoutTest, PastTheSetStopsTheDefaultOnesCountAndAStopPastTheWidthEndsTheLine)
{
    QvxTabStopItem aTabs;
    aTabs.Insert(stop(3000, QVX_TAB_ADJUST_LEFT));
    const auto pFrame = frame(u"a\tb\tc\td", aTabs);
    EXPECT_EQ(caret(*pFrame, 2).X(), 3000);
    // The stop is sought from where "b" ends: a little past 3000, hence 3750. Text reaching past
    // 3750 would send the tab to 5000.
    EXPECT_EQ(caret(*pFrame, 4).X(), 3750); // the default stops every 12.5 mm past 30 mm
    EXPECT_EQ(caret(*pFrame, 6).X(), 5000);

    QvxTabStopItem aFar;
    aFar.Insert(stop(12000, QVX_TAB_ADJUST_LEFT)); // past the frame's 10 cm
    const auto pWide = frame(u"a\tb", aFar);
    const Point aAfter = caret(*pWide, 2);
    EXPECT_EQ(aAfter.X(), 0);
    EXPECT_GT(aAfter.Y(), caret(*pWide, 0).Y());
    // Without default stops a tab past the set ones takes no room.
    maModel.SetDefaultTabulator(0);
    EXPECT_EQ(caret(*pFrame, 4).X(), caret(*pFrame, 3).X());
    EXPECT_EQ(caret(*pFrame, 4).Y(), caret(*pFrame, 0).Y());
    // The distance belongs to the model both frames share, so it is put back before they are
    // measured.
    maModel.SetDefaultTabulator(1250);
    // The frame grows by the second line.
    const Size aOne = QdrGetTextSize(maDevice, *pFrame, *pFrame->GetOutlinerParaObject(), 10000);
    const Size aTwo = QdrGetTextSize(maDevice, *pWide, *pWide->GetOutlinerParaObject(), 10000);
    EXPECT_EQ(aTwo.Height(), 2 * aOne.Height());
}

TEST_F(TabLayoutTest, TextAfterATabStillBreaksAtBlanks)
{
    QvxTabStopItem aTabs;
    aTabs.Insert(stop(8000, QVX_TAB_ADJUST_LEFT));
    const auto pFrame = frame(u"a\tab cd", aTabs);
    // "ab" stays beside its stop, so the line breaks at the blank after it and not at the tab.
    EXPECT_EQ(caret(*pFrame, 2).X(), 8000);
    // "cd" no longer fits beside the stop: the next line starts with it.
    const Point aWords = caret(*pFrame, 5);
    EXPECT_EQ(aWords.X(), 0);
    EXPECT_GT(aWords.Y(), caret(*pFrame, 2).Y());
}
} // namespace
