/*
 * Checks that drawing calls on a virtual device are recorded as metafile actions and that playing
 * them gives the same actions again. The usual path is Record on a device, drawing, then Stop,
 * after which the actions are compared by type, by index or as a whole metafile. Recording also
 * works with output disabled, which most tests here use. Other tests build a metafile by hand with
 * AddAction, and the last one compares device state around Push and Pop.
 */
#include <guikit/bitmap.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/virdev.hxx>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Reduces a metafile to its action types, so that order and number can be compared in one step.
std::vector<sal_uInt16> typesOf(const GDIMetaFile& rMtf)
{
    std::vector<sal_uInt16> aTypes;
    for (size_t i = 0; i < rMtf.GetActionCount(); ++i)
        aTypes.push_back(rMtf.GetAction(i)->GetType());
    return aTypes;
}

// Records what the picture importers do: a virtual device with output disabled.
void drawSample(OutputDevice& rDev, const Bitmap& rBmp)
{
    // Nine calls that record nine actions. Tests address them by index (2 is the rectangle, 5 the
    // text), so adding or moving a call here shifts those numbers.
    rDev.SetLineColor(Color(COL_RED));
    // Without an argument this turns filling off, which is still recorded as a fill colour action.
    rDev.SetFillColor();
    rDev.DrawRect(Rectangle(Point(1, 1), Size(10, 5)));
    rDev.Push(PUSH_FONT);
    rDev.SetFont(Font(rtl::OUString(u"Liberation Sans"), Size(0, 12)));
    rDev.DrawText(Point(2, 12), rtl::OUString(u"abc"));
    rDev.Pop();
    rDev.DrawBitmap(Point(0, 0), Size(4, 4), rBmp);
    rDev.DrawLine(Point(0, 0), Point(9, 9));
}

TEST(MetaFileTest, RecordsActionsInOrderWithOutputDisabled)
{
    VirtualDevice aDev;
    aDev.EnableOutput(false);
    GDIMetaFile aMtf;
    aMtf.Record(&aDev);
    EXPECT_TRUE(aDev.IsRecordingMetaFile());
    drawSample(aDev, Bitmap(Size(2, 2), 24));
    aMtf.Stop();
    EXPECT_FALSE(aDev.IsRecordingMetaFile());
    aDev.DrawLine(Point(0, 0), Point(1, 1)); // after Stop: not recorded

    const std::vector<sal_uInt16> aExpected = {
        META_LINECOLOR_ACTION, META_FILLCOLOR_ACTION, META_RECT_ACTION,
        META_PUSH_ACTION,      META_FONT_ACTION,      META_TEXT_ACTION,
        META_POP_ACTION,       META_BMPSCALE_ACTION,  META_LINE_ACTION,
    };
    EXPECT_EQ(typesOf(aMtf), aExpected);
    // Index 5 is the text action in the list above; the cast relies on that order.
    auto* pText = static_cast<const MetaTextAction*>(aMtf.GetAction(5));
    EXPECT_EQ(pText->GetText(), rtl::OUString(u"abc"));
    EXPECT_EQ(pText->GetPoint(), Point(2, 12));
    EXPECT_EQ(pText->GetLen(), 3);
    // Pop restored the font without recording a font action of its own.
    EXPECT_EQ(aDev.GetFont(), Font());
}

TEST(MetaFileTest, PlayReproducesTheRecording)
{
    VirtualDevice aDev;
    aDev.EnableOutput(false);
    GDIMetaFile aFirst;
    aFirst.Record(&aDev);
    drawSample(aDev, Bitmap(Size(3, 1), 24));
    aFirst.Stop();

    // Records while the first metafile plays on a fresh device. Equality shows that playing issues
    // the same calls, with no additions and no losses.
    VirtualDevice aOther;
    aOther.EnableOutput(false);
    GDIMetaFile aSecond;
    aSecond.Record(&aOther);
    aFirst.Play(&aOther);
    aSecond.Stop();
    EXPECT_EQ(aSecond, aFirst);

    GDIMetaFile aCopy(aFirst);
    EXPECT_EQ(aCopy, aFirst);
    // Moves the copy alone, which must not reach the actions of aFirst. The rectangle goes from
    // (1, 1) to (6, -4) and keeps its size.
    aCopy.Move(5, -5);
    EXPECT_NE(aCopy, aFirst);
    EXPECT_EQ(static_cast<const MetaRectAction*>(aCopy.GetAction(2))->GetRect(),
              Rectangle(Point(6, -4), Size(10, 5)));
}

TEST(MetaFileTest, CursorInsertAndRemove)
{
    GDIMetaFile aMtf;
    EXPECT_EQ(aMtf.FirstAction(), nullptr);
    // The metafile takes over the actions created with new; nothing here deletes them.
    aMtf.AddAction(new MetaRectAction(Rectangle(0, 0, 9, 9)));
    aMtf.AddAction(new MetaLineAction(Point(0, 0), Point(1, 1)));
    aMtf.InsertAction(new MetaFillColorAction(Color(COL_WHITE), true), 0);
    // A position past the end, here 99, appends.
    aMtf.InsertAction(new MetaCommentAction(rtl::OString("EPSReplacementGraphic")), 99);
    EXPECT_EQ(typesOf(aMtf), (std::vector<sal_uInt16>{META_FILLCOLOR_ACTION, META_RECT_ACTION,
                                                      META_LINE_ACTION, META_COMMENT_ACTION}));

    std::vector<sal_uInt16> aWalked;
    // FirstAction puts the cursor at the start and NextAction advances it; a null pointer ends the
    // walk.
    for (MetaAction* p = aMtf.FirstAction(); p; p = aMtf.NextAction())
        aWalked.push_back(p->GetType());
    EXPECT_EQ(aWalked, typesOf(aMtf));
    EXPECT_EQ(aMtf.NextAction(), nullptr); // stays at the end

    aMtf.RemoveAction(1);
    aMtf.RemoveAction(17); // out of range: nothing
    EXPECT_EQ(typesOf(aMtf), (std::vector<sal_uInt16>{META_FILLCOLOR_ACTION, META_LINE_ACTION,
                                                      META_COMMENT_ACTION}));
    // Three actions are left, so index 3 is just past the end and gives null.
    EXPECT_EQ(aMtf.GetAction(3), nullptr);
}

TEST(MetaFileTest, DeviceDestroyedWhileRecordingStopsTheRecording)
{
    // Outlives the device on purpose: the device goes away at the end of the block while still
    // recording, and has to detach itself. What was recorded until then stays.
    GDIMetaFile aMtf;
    {
        VirtualDevice aDev;
        aMtf.Record(&aDev);
        aDev.DrawPixel(Point(1, 1), Color(COL_BLUE));
    }
    EXPECT_FALSE(aMtf.IsRecord());
    EXPECT_EQ(aMtf.GetActionCount(), 1u);
}

TEST(MetaFileTest, EpsActionKeepsPostScriptAndSubstitute)
{
    GDIMetaFile aSubst;
    aSubst.AddAction(new MetaRectAction(Rectangle(0, 0, 99, 49)));
    // Four raw bytes without a terminating zero, so sizeof gives the data size expected below.
    const sal_uInt8 aPS[] = {'%', '!', 'P', 'S'};
    VirtualDevice aDev;
    aDev.EnableOutput(false);
    GDIMetaFile aMtf;
    aMtf.Record(&aDev);
    aDev.DrawEPS(Point(0, 0), Size(100, 50), GfxLink(aPS, sizeof aPS, GFX_LINK_TYPE_EPS_BUFFER),
                 &aSubst);
    aMtf.Stop();
    // DrawEPS is recorded as one action that carries the link and the substitute; the substitute's
    // rectangle does not show up as an action of its own.
    ASSERT_EQ(aMtf.GetActionCount(), 1u);
    auto* pEps = static_cast<const MetaEPSAction*>(aMtf.GetAction(0));
    EXPECT_EQ(pEps->GetType(), META_EPS_ACTION);
    EXPECT_EQ(pEps->GetLink().GetType(), GFX_LINK_TYPE_EPS_BUFFER);
    ASSERT_EQ(pEps->GetLink().GetDataSize(), 4u);
    EXPECT_EQ(pEps->GetLink().GetData()[1], '!');
    EXPECT_EQ(pEps->GetSubstitute(), aSubst);
    EXPECT_EQ(pEps->GetSize(), Size(100, 50));
}
} // namespace

namespace
{
TEST(MetaFileTest, PlayFitsThePreferredAreaIntoARectangle)
{
    GDIMetaFile aMtf;
    // The origin is added to coordinates, so -100 makes the preferred area run from x 100 to 1100.
    aMtf.SetPrefMapMode(MapMode(MAP_100TH_MM, Point(-100, 0), Fraction(1, 1), Fraction(1, 1)));
    aMtf.SetPrefSize(Size(1000, 500));
    aMtf.AddAction(new MetaRectAction(Rectangle(Point(100, 0), Size(500, 250))));

    VirtualDevice aDev;
    aDev.EnableOutput(false);
    GDIMetaFile aOut;
    aOut.Record(&aDev);
    // 1000 x 500 is played into 2000 x 1000, a factor of 2 on both axes; the 500 x 250 rectangle
    // should come out as 1000 x 500.
    aMtf.Play(&aDev, Point(2000, 1000), Size(2000, 1000)); // twice as large, moved
    aOut.Stop();
    const MetaRectAction* pRect = nullptr;
    // Searches for the rectangle because Play adds actions of its own around it, so its index is
    // not fixed.
    for (size_t i = 0; i < aOut.GetActionCount(); ++i)
        if (aOut.GetAction(i)->GetType() == META_RECT_ACTION)
            pRect = static_cast<const MetaRectAction*>(aOut.GetAction(i));
    ASSERT_NE(pRect, nullptr);
    // The preferred area starts at -origin (100): x 100 lands on 2000.
    EXPECT_EQ(pRect->GetRect().TopLeft(), Point(2000, 1000));
    // Leaves room for rounding while the size is scaled.
    EXPECT_NEAR(pRect->GetRect().GetWidth(), 1000, 2);
    EXPECT_NEAR(pRect->GetRect().GetHeight(), 500, 2);
    // The recording is clipped to the target rectangle and restores the clip afterwards.
    EXPECT_EQ(aOut.GetAction(0)->GetType(), META_PUSH_ACTION);
    EXPECT_EQ(aOut.GetAction(aOut.GetActionCount() - 1)->GetType(), META_POP_ACTION);
}
} // namespace

namespace
{
// Pop gives back what its push named and nothing else, whether output is on or off, with or
// without a metafile recording.
TEST(MetaFileTest, PopRestoresWhatItsPushNamed)
{
    const Font aOldFont(rtl::OUString(u"Liberation Sans"), Size(0, 12));
    const Font aNewFont(rtl::OUString(u"DejaVu Serif"), Size(0, 30));
    const MapMode aOldMap(MAP_100TH_MM);
    const MapMode aNewMap(MAP_TWIP);
    const Region aNewClip(Rectangle(1, 2, 3, 4));
    // The flags given to Push, and for four attributes whether Pop should bring the old value
    // back. False means that the value set after the push stays.
    struct Case
    {
        sal_uInt16 nFlags;
        bool bFont, bMap, bClip, bTextColor;
    };
    const Case aCases[] = {
        {PUSH_FONT, true, false, false, false},
        {PUSH_MAPMODE | PUSH_CLIPREGION, false, true, true, false},
        {PUSH_TEXTCOLOR, false, false, false, true},
        {PUSH_ALL, true, true, true, true},
    };
    for (bool bOutput : {true, false})
        for (bool bRecord : {true, false})
            for (const Case& c : aCases)
            {
                SCOPED_TRACE(testing::Message() << "flags " << c.nFlags << " output " << bOutput
                                                << " record " << bRecord);
                VirtualDevice aDev;
                aDev.EnableOutput(bOutput);
                GDIMetaFile aMtf;
                // Starts before the first setters, so the three of them come ahead of the push in
                // the recording and put it at index 3.
                if (bRecord)
                    aMtf.Record(&aDev);
                aDev.SetMapMode(aOldMap);
                aDev.SetFont(aOldFont);
                aDev.SetTextColor(Color(COL_BLACK));
                // Measured under the old font and map mode, and again under the new ones below, to
                // tell later which pair is in effect.
                const long nOldHeight = aDev.GetTextHeight();
                aDev.Push(c.nFlags);
                aDev.SetFont(aNewFont);
                aDev.SetMapMode(aNewMap);
                aDev.SetClipRegion(aNewClip);
                aDev.SetTextColor(Color(COL_RED));
                const long nNewHeight = aDev.GetTextHeight();
                aDev.Pop();
                EXPECT_EQ(aDev.GetFont() == aOldFont, c.bFont);
                EXPECT_EQ(aDev.GetMapMode() == aOldMap, c.bMap);
                // No clip region was set before the push, so a restored clip means that there is
                // none.
                EXPECT_EQ(aDev.IsClipRegion(), !c.bClip);
                EXPECT_EQ(aDev.GetTextColor() == Color(COL_BLACK), c.bTextColor);
                // The resolved font follows the restored request.
                if (c.bFont && c.bMap)
                {
                    EXPECT_EQ(aDev.GetTextHeight(), nOldHeight);
                }
                // The height in logic units depends on both font and map mode. A row that restores
                // just one of them matches neither measurement, so it is not compared.
                if (!c.bFont && !c.bMap)
                {
                    EXPECT_EQ(aDev.GetTextHeight(), nNewHeight);
                }
                if (bRecord)
                {
                    aMtf.Stop();
                    const std::vector<sal_uInt16> aTypes = typesOf(aMtf);
                    // map, font, text colour, push, font, map, clip, text colour, pop
                    ASSERT_EQ(aTypes.size(), 9u);
                    EXPECT_EQ(aTypes[3], META_PUSH_ACTION);
                    EXPECT_EQ(aTypes[8], META_POP_ACTION);
                }
            }
}
} // namespace
