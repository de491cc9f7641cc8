// Fontwork: the attributes' pool defaults and commands, and text painted along an outline.

#include <shapekit/fontwork.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/xftitems.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/itemset.hxx>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// Tests fontwork at three levels: the pool's default items and their slot numbers, the outlines
// made for the standard forms, and the pixels of painted text. The painting tests share a fixture
// whose arc() builds a path object with text on a half ellipse; a test then sets fontwork items on
// it, paint() renders it to a bitmap, and count() gives the number of matching pixels and their
// mean x. Positions are judged by that mean and by small rectangles that must or must not hold
// ink, so the tests do not depend on exact glyph shapes.
TEST(FontWorkItems, PoolHoldsTheDefaultsUnderTheirCommands)
{
    QdrItemPool aPool;
    // The check is a function because the defaults are items of different classes, each with its
    // own way to read the value.
    struct Case
    {
        sal_uInt16 nWhich;
        sal_uInt16 nSlot;
        std::function<bool(const QfxPoolItem&)> aIsDefault;
    };
    // The returned lambda outlives this call, so it captures the value by copy. An item of another
    // class makes the dynamic_cast null and the check false, so class and value are tested
    // together; metricOf and boolOf work alike.
    auto enumOf = [](sal_uInt16 nValue)
    {
        return [nValue](const QfxPoolItem& r)
        {
            const auto* p = dynamic_cast<const QfxEnumItem*>(&r);
            return p && p->GetValue() == nValue;
        };
    };
    auto metricOf = [](sal_Int32 nValue)
    {
        return [nValue](const QfxPoolItem& r)
        {
            const auto* p = dynamic_cast<const QdrMetricItem*>(&r);
            return p && p->GetValue() == nValue;
        };
    };
    auto boolOf = [](bool bValue)
    {
        return [bValue](const QfxPoolItem& r)
        {
            const auto* p = dynamic_cast<const QfxBoolItem*>(&r);
            return p && p->GetValue() == bValue;
        };
    };
    // Which ids and slots run in step, the slot being the id plus 9223: 1034 and 10257 at the
    // start, 1045 and 10268 at the end.
    const Case aCases[] = {
        {1034, 10257, enumOf(4)},     // no fontwork
        {1035, 10258, enumOf(3)},     // centred
        {1036, 10259, metricOf(0)},   // on the outline
        {1037, 10260, metricOf(0)},   // from its start
        {1038, 10261, boolOf(false)}, // not mirrored
        {1039, 10262, boolOf(false)}, // no contour
        {1040, 10263, enumOf(0)},     // no shadow
        {1041, 10264,
         [](const QfxPoolItem& r)
         {
             const auto* p = dynamic_cast<const XColorItem*>(&r);
             return p && p->GetColorValue() == Color(0x80, 0x80, 0x80);
         }},
        {1042, 10265, metricOf(100)},
        {1043, 10266, metricOf(100)},
        {1044, 10267, enumOf(0)},     // no standard form
        {1045, 10268, boolOf(false)}, // the outline shown
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nWhich);
        const QfxPoolItem& rDefault = aPool.GetDefaultItem(c.nWhich);
        EXPECT_EQ(rDefault.Which(), c.nWhich);
        EXPECT_TRUE(c.aIsDefault(rDefault));
        EXPECT_EQ(aPool.GetSlotId(c.nWhich), c.nSlot);
        EXPECT_EQ(aPool.GetWhich(c.nSlot), c.nWhich);
        EXPECT_EQ(XFormTextWhichOfSlot(c.nSlot), c.nWhich);
    }
    // These are the slots just below and just above the fontwork range, and 0 stands for no
    // matching id.
    EXPECT_EQ(XFormTextWhichOfSlot(10256), 0);
    EXPECT_EQ(XFormTextWhichOfSlot(10269), 0);
    // The types are their own: one item does not pass for another of the same value kind.
    EXPECT_FALSE(aPool.GetDefaultItem(1038).IsA(XFormTextOutlineItem::StaticType()));
    // Items 1038 and 1039 both passed boolOf(false) above, so only the static type tells them
    // apart.
    EXPECT_TRUE(aPool.GetDefaultItem(1039).IsA(XFormTextOutlineItem::StaticType()));
}

// The rectangle's middle is (500, 250). A curved form has 65 points, that is 64 steps, so index 32
// is halfway and 64 the end. The top half circle goes from (0, 250) over (500, 0) to (1000, 250),
// while the full circle is at the right edge halfway and ends where it began.
TEST(FontWorkItems, StandardFormsRunFromTheLeftEnd)
{
    const Rectangle aRect(0, 0, 1000, 500);
    struct Case
    {
        XFormTextStdForm eForm;
        Point aStart, aMiddle, aEnd;
    };
    const Case aCases[] = {
        {XFTFORM_TOPCIRC, Point(0, 250), Point(500, 0), Point(1000, 250)},
        {XFTFORM_BOTCIRC, Point(0, 250), Point(500, 500), Point(1000, 250)},
        {XFTFORM_CIRCLE, Point(0, 250), Point(1000, 250), Point(0, 250)},
        {XFTFORM_TOPARC, Point(0, 500), Point(500, 0), Point(1000, 500)},
        {XFTFORM_WAVE, Point(0, 250), Point(500, 250), Point(1000, 250)},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(int(c.eForm));
        const Polygon aPoly = QvxFontWorkDialog::GetStdFormOutline(c.eForm, aRect);
        // This must stop the test on a wrong size, as the lines after it index up to 64.
        ASSERT_EQ(aPoly.GetSize(), 65);
        EXPECT_EQ(aPoly[0], c.aStart);
        EXPECT_EQ(aPoly[32], c.aMiddle);
        EXPECT_EQ(aPoly[64], c.aEnd);
    }
    const Polygon aLine = QvxFontWorkDialog::GetStdFormOutline(XFTFORM_LINE, aRect);
    // A straight line needs only its two ends, at half the height, and no form gives an empty
    // polygon.
    ASSERT_EQ(aLine.GetSize(), 2);
    EXPECT_EQ(aLine[0], Point(0, 250));
    EXPECT_EQ(aLine[1], Point(1000, 250));
    EXPECT_EQ(QvxFontWorkDialog::GetStdFormOutline(XFTFORM_NONE, aRect).GetSize(), 0);
}

// The page is 400 × 240 pixels; the outline is the upper half of an ellipse over most of it.
class FontWorkPaint : public ::testing::Test
{
protected:
    static constexpr long WIDTH = 400;
    static constexpr long HEIGHT = 240;

    // The square runs from (500, 1500) to (9500, 10500) in 1/100 mm, so the arc starts at (500,
    // 6000), peaks at (5000, 1500) and ends at (9500, 6000). At about 26.5 units a pixel these are
    // roughly (19, 227), (189, 57) and (359, 227), the numbers behind the pixel rectangles in the
    // tests. No fontwork item is set here, so the pool defaults hold until a test changes them.
    std::unique_ptr<QdrPathObj> arc(const char16_t* pText)
    {
        const Rectangle aRect(500, 1500, 9500, 10500);
        auto pPath = std::make_unique<QdrPathObj>(
            OBJ_PLIN, PolyPolygon(QvxFontWorkDialog::GetStdFormOutline(XFTFORM_TOPCIRC, aRect)));
        pPath->SetModel(&maModel);
        Outliner aOutliner(&maModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(pText);
        pPath->SetOutlinerParaObject(aOutliner.CreateParaObject());
        return pPath;
    }

    // The white background is drawn before the map mode is set, while WIDTH and HEIGHT still count
    // as pixels. Afterwards they would be 1/100 mm and cover only a corner. The map mode is
    // switched off again before the bitmap is fetched, for the same reason.
    Bitmap paint(const QdrObject& rObj, const std::string& rName)
    {
        VirtualDevice aDev;
        aDev.SetOutputSizePixel(Size(WIDTH, HEIGHT));
        aDev.SetFillColor(Color(COL_WHITE));
        aDev.SetLineColor();
        aDev.DrawRect(Rectangle(Point(0, 0), Size(WIDTH, HEIGHT)));
        aDev.SetMapMode(MapMode(MAP_100TH_MM));
        QdrPaintObject(aDev, rObj, QdrPaintInfo());
        aDev.EnableMapMode(false);
        Bitmap aBmp = aDev.GetBitmap(Point(0, 0), Size(WIDTH, HEIGHT));
        // The picture is written for a person to look at; the result of writing is not checked.
        // The name keeps the pictures of different cases apart.
        WriteBitmapToPNG(aBmp, rtl::OUString::createFromAscii(
                                   (::testing::TempDir() + "fontwork_" + rName + ".png").c_str()));
        return aBmp;
    }

    /** Pixels of the colour kind within the rectangle (in pixels), and their mean x. */
    static std::pair<long, double> count(const Bitmap& rBmp, const Rectangle& r,
                                         const std::function<bool(const BitmapColor&)>& rIs)
    {
        Bitmap aBmp(rBmp);
        BitmapReadAccess aAcc(aBmp);
        long n = 0;
        double fX = 0;
        // Both edges of the rectangle are included, so it has to end at WIDTH - 1 and HEIGHT - 1
        // at the latest, as all() does.
        for (long y = r.Top(); y <= r.Bottom(); ++y)
            for (long x = r.Left(); x <= r.Right(); ++x)
                if (rIs(aAcc.GetPixel(y, x)))
                {
                    ++n;
                    fX += x;
                }
        // Without a match the mean is 0, which avoids a division by zero but is also a possible
        // position. Callers should check the count as well.
        return {n, n ? fX / n : 0.0};
    }
    // The limit of 100 also takes in the darker grey edge pixels of letters. No pixel is both dark
    // and red, since red() wants a red channel above 180.
    static bool dark(const BitmapColor& c)
    {
        return c.GetRed() < 100 && c.GetGreen() < 100 && c.GetBlue() < 100;
    }
    static bool red(const BitmapColor& c)
    {
        return c.GetRed() > 180 && c.GetGreen() < 90 && c.GetBlue() < 90;
    }
    static Rectangle all() { return Rectangle(0, 0, WIDTH - 1, HEIGHT - 1); }

    // The path objects point to this model, so it has to outlive them; they are locals of the
    // tests and go first.
    QdrModel maModel;
};

// The default style means no fontwork, so the text is laid out as in a plain frame. The line is
// turned off so that the dark pixels counted can only be letters.
TEST_F(FontWorkPaint, WithoutFontworkTheTextSitsInTheFrame)
{
    auto pPath = arc(u"FONTWORK");
    pPath->SetMergedItem(XLineStyleItem(XLINE_NONE));
    const Bitmap aBmp = paint(*pPath, "none");
    // The frame's top left corner holds the first letters.
    EXPECT_GT(count(aBmp, Rectangle(19, 57, 80, 90), dark).first, 20);
}

// The same text is painted with different adjustments, and the mean x of its pixels shows where on
// the arc it landed.
TEST_F(FontWorkPaint, LettersFollowTheOutlineWhereTheAdjustmentPutsThem)
{
    struct Case
    {
        const char* pName;
        XFormTextStyle eStyle;
        XFormTextAdjust eAdjust;
        double fMinMeanX, fMaxMeanX;
    };
    // The arc's top is at x 189; the texts are about a third of its length.
    const Case aCases[] = {
        {"rotate_center", XFT_ROTATE, XFT_CENTER, 170, 210},
        {"rotate_left", XFT_ROTATE, XFT_LEFT, 0, 120},
        {"rotate_right", XFT_ROTATE, XFT_RIGHT, 260, 400},
        {"upright_center", XFT_UPRIGHT, XFT_CENTER, 170, 210},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pName);
        auto pPath = arc(u"FONTWORK TEXT");
        pPath->SetMergedItem(XFormTextStyleItem(c.eStyle));
        pPath->SetMergedItem(XFormTextAdjustItem(c.eAdjust));
        // The outline is hidden because its own dark pixels, spread evenly around x 189, would
        // pull each mean towards the middle.
        pPath->SetMergedItem(XFormTextHideFormItem(true));
        const Bitmap aBmp = paint(*pPath, c.pName);
        const auto [nDark, fMeanX] = count(aBmp, all(), dark);
        // This also guards the left adjusted case, whose range starts at 0: an empty picture has
        // mean 0 and would pass there.
        EXPECT_GT(nDark, 100);
        EXPECT_GE(fMeanX, c.fMinMeanX);
        EXPECT_LE(fMeanX, c.fMaxMeanX);
        // Nothing in the frame's top left corner, nor deep inside the arc.
        EXPECT_EQ(count(aBmp, Rectangle(19, 57, 50, 70), dark).first, 0);
        EXPECT_EQ(count(aBmp, Rectangle(150, 160, 230, 230), dark).first, 0);
    }
}

// The shadow is moved by 150 units each way, close to 6 pixels, enough for its red to show beside
// the black letters.
TEST_F(FontWorkPaint, TheOutlineIsDrawnUnlessHiddenAndTheShadowInItsColour)
{
    auto pPath = arc(u"SHADOW");
    pPath->SetMergedItem(XFormTextStyleItem(XFT_ROTATE));
    pPath->SetMergedItem(XFormTextShadowItem(XFTSHADOW_NORMAL));
    pPath->SetMergedItem(XFormTextShadowColorItem(rtl::OUString(), Color(COL_LIGHTRED)));
    pPath->SetMergedItem(XFormTextShadowXValItem(150));
    pPath->SetMergedItem(XFormTextShadowYValItem(150));
    const Bitmap aShown = paint(*pPath, "shadow_outline");
    EXPECT_GT(count(aShown, all(), red).first, 30);
    // The outline's left end, near the bottom left of the frame.
    EXPECT_GT(count(aShown, Rectangle(15, 195, 30, 240 - 1), dark).first, 3);
    // Only this item changes between the two paintings, so the dark pixels that vanish at the
    // arc's left end belonged to the outline. The text is centred by default and stays clear of
    // that spot.
    pPath->SetMergedItem(XFormTextHideFormItem(true));
    const Bitmap aHidden = paint(*pPath, "shadow_hidden");
    EXPECT_EQ(count(aHidden, Rectangle(15, 195, 30, 240 - 1), dark).first, 0);
}

// Unmirrored, left adjusted text has a mean x of at most 120 in the test above. Reflected about
// the arc's middle at 189 that becomes 258, so a mean beyond 260 shows the text starting from the
// right end.
TEST_F(FontWorkPaint, MirroredTextRunsFromTheOtherEnd)
{
    auto pPath = arc(u"MIRROR");
    pPath->SetMergedItem(XFormTextStyleItem(XFT_ROTATE));
    pPath->SetMergedItem(XFormTextAdjustItem(XFT_LEFT));
    pPath->SetMergedItem(XFormTextHideFormItem(true));
    pPath->SetMergedItem(XFormTextMirrorItem(true));
    const Bitmap aBmp = paint(*pPath, "mirror");
    const auto [nDark, fMeanX] = count(aBmp, all(), dark);
    EXPECT_GT(nDark, 50);
    EXPECT_GT(fMeanX, 260) << "left adjusted from the right end";
}
} // namespace
