// Measure lines: their points and what is drawn of them, the length they show in the model's
// unit, their making by the factory, and how the painter draws them.
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdomeasure.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/xnameditems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/field.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>

namespace
{
std::string utf8Of(const rtl::OUString& r)
{
    return r.toUtf8().getStr();
}

TEST(MeasureObj, LinesStandBesideThePointsAndFollowMovesResizesAndTurns)
{
    QdrMeasureObj aMeasure(Point(1000, 3000), Point(5000, 3000));
    EXPECT_EQ(aMeasure.GetObjIdentifier(), OBJ_MEASURE);
    EXPECT_FALSE(aMeasure.IsClosedObj());
    // Drawn left to right, the measure line stands 800 above, the help lines reach 200 past it.
    QdrMeasureObj::Lines aLines = aMeasure.GetLines();
    EXPECT_EQ(aLines.aMainStart, Point(1000, 2200));
    EXPECT_EQ(aLines.aMainEnd, Point(5000, 2200));
    EXPECT_EQ(aLines.aHelp1Start, Point(1000, 3000));
    EXPECT_EQ(aLines.aHelp1End, Point(1000, 2000));
    EXPECT_EQ(aLines.aHelp2End, Point(5000, 2000));
    EXPECT_EQ(aMeasure.GetSnapRect(), Rectangle(1000, 2000, 5000, 3000));
    EXPECT_TRUE(aMeasure.GetCurrentBoundRect().IsInside(Rectangle(1000, 1200, 5000, 3000)))
        << "the text beyond the line is in the bound";
    EXPECT_EQ(aMeasure.GetLength(), 4000);

    // Drawn upwards, the measure line stands to the left.
    QdrMeasureObj aUp(Point(2000, 5000), Point(2000, 1000));
    EXPECT_EQ(aUp.GetLines().aMainStart, Point(1200, 5000));
    EXPECT_EQ(aUp.GetLines().aHelp2End, Point(1000, 1000));

    aMeasure.NbcMove(Size(100, -100));
    EXPECT_EQ(aMeasure.GetPoint(0), Point(1100, 2900));
    EXPECT_EQ(aMeasure.GetPoint(1), Point(5100, 2900));
    aMeasure.NbcResize(Point(1100, 2900), Fraction(1, 2), Fraction(1, 1));
    EXPECT_EQ(aMeasure.GetPoint(1), Point(3100, 2900));
    EXPECT_EQ(aMeasure.GetLength(), 2000);
    // A quarter turn counter-clockwise about the first point: the second goes up.
    aMeasure.NbcRotate(Point(1100, 2900), 9000, 1.0, 0.0);
    EXPECT_EQ(aMeasure.GetPoint(1), Point(1100, 900));
    EXPECT_EQ(aMeasure.GetRotateAngle(), 0) << "the points turn, no angle is kept";
    // Setting a rectangle scales the points into it.
    QdrMeasureObj aFit(Point(0, 1000), Point(1000, 1000));
    aFit.NbcSetLogicRect(Rectangle(2000, 0, 4000, 1000));
    EXPECT_EQ(aFit.GetPoint(0), Point(2000, 1000));
    EXPECT_EQ(aFit.GetPoint(1), Point(4000, 1000));

    std::unique_ptr<QdrObject> pCopy(aFit.Clone());
    auto* pMeasureCopy = dynamic_cast<QdrMeasureObj*>(pCopy.get());
    ASSERT_NE(pMeasureCopy, nullptr);
    EXPECT_EQ(pMeasureCopy->GetPoint(1), Point(4000, 1000));

    QdrModel aModel;
    Outliner aOutliner(&aModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
    aOutliner.SetText(u"typed");
    aFit.SetOutlinerParaObject(aOutliner.CreateParaObject());
    EXPECT_EQ(aFit.GetOutlinerParaObject(), nullptr) << "its text is its length";

    std::unique_ptr<QdrObject> pMade(
        QdrObjFactory::MakeNewObject(QdrInventor, OBJ_MEASURE, nullptr, &aModel));
    EXPECT_NE(dynamic_cast<QdrMeasureObj*>(pMade.get()), nullptr) << "the factory makes kind 29";
}

TEST(MeasureObj, TextIsTheLengthInTheModelsUnit)
{
    const struct Case
    {
        sal_uInt16 nUnit;
        Point aEnd;
        bool bShowUnit;
        const char* pText;
        sal_uInt16 nOwn = FUNIT_NONE; // the line's own unit
    } aCases[] = {
        // The line's own unit beats the model's; one that is no length leaves it the model's.
        {FUNIT_CM, Point(5000, 0), true, "50.00 mm", FUNIT_MM},
        {FUNIT_MM, Point(2540, 0), true, "1.00 \"", FUNIT_INCH},
        {FUNIT_NONE, Point(5000, 0), false, "141.73", FUNIT_POINT},
        {FUNIT_CM, Point(5000, 0), true, "5.00 cm", FUNIT_PERCENT},
        {FUNIT_CM, Point(5000, 0), true, "5.00 cm", FUNIT_100TH_MM},
        {FUNIT_CM, Point(5000, 0), true, "5.00 cm"},
        {FUNIT_CM, Point(5000, 0), false, "5.00"},
        {FUNIT_MM, Point(3000, 4000), true, "50.00 mm"},
        {FUNIT_INCH, Point(2540, 0), true, "1.00 \""},
        {FUNIT_INCH, Point(5000, 0), true, "1.97 \""},
        {FUNIT_M, Point(-1234, 0), true, "0.01 m"},
        {FUNIT_POINT, Point(0, 254), true, "7.20 pt"},
        // No length unit of its own: millimetres.
        {FUNIT_NONE, Point(1005, 0), true, "10.05 mm"},
        {FUNIT_100TH_MM, Point(1005, 0), true, "10.05 mm"},
    };
    for (const Case& c : aCases)
    {
        QdrModel aModel;
        aModel.SetUIUnit(c.nUnit);
        QdrMeasureObj aMeasure(Point(0, 0), c.aEnd);
        aMeasure.SetModel(&aModel);
        aMeasure.SetMergedItem(QdrMeasureShowUnitItem(c.bShowUnit));
        aMeasure.SetMergedItem(QdrMeasureUnitItem(c.nOwn));
        EXPECT_EQ(utf8Of(aMeasure.GetMeasureText()), c.pText)
            << "unit " << c.nUnit << " own " << c.nOwn;
    }
}

// The painter draws the measure line, the help lines and the length above; the picture is
// kept when QUOR_KEEP_MEASURE_PNG is set.
TEST(MeasurePaint, DrawsTheLinesAndTheLengthAboveThem)
{
    QdrModel aModel;
    aModel.SetUIUnit(FUNIT_CM);
    VirtualDevice aDevice;
    aDevice.SetOutputSizePixel(Size(400, 160));
    aDevice.SetFillColor(Color(COL_WHITE));
    aDevice.SetLineColor();
    aDevice.DrawRect(Rectangle(Point(0, 0), Size(400, 160)));
    aDevice.SetMapMode(MapMode(MAP_100TH_MM));
    QdrMeasureObj aMeasure(Point(1000, 3500), Point(9000, 3500));
    aMeasure.SetModel(&aModel);
    aMeasure.SetMergedItem(XLineStyleItem(XLINE_SOLID));
    aMeasure.SetMergedItem(XLineColorItem(rtl::OUString(), Color(COL_BLACK)));
    aMeasure.SetMergedItem(XLineWidthItem(0));
    Polygon aArrow(3);
    aArrow[0] = Point(10, 0);
    aArrow[1] = Point(0, 30);
    aArrow[2] = Point(20, 30);
    aMeasure.SetMergedItem(XLineStartItem(u"Arrow", PolyPolygon(aArrow)));
    aMeasure.SetMergedItem(XLineEndItem(u"Arrow", PolyPolygon(aArrow)));
    aMeasure.SetMergedItem(XLineStartWidthItem(200));
    aMeasure.SetMergedItem(XLineEndWidthItem(200));
    aMeasure.SetMergedItem(QvxFontHeightItem(423, 100, EE_CHAR_FONTHEIGHT));
    aMeasure.SetMergedItem(QvxColorItem(Color(COL_LIGHTRED), EE_CHAR_COLOR));
    aMeasure.SetMergedItem(QdrMeasureShowUnitItem(true));
    QdrPaintObject(aDevice, aMeasure, QdrPaintInfo());

    aDevice.EnableMapMode(false);
    Bitmap aBmp = aDevice.GetBitmap(Point(0, 0), Size(400, 160));
    const std::filesystem::path aPath = std::filesystem::temp_directory_path() /
                                        ("quor_measure_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(WriteBitmapToPNG(aBmp, rtl::OUString::createFromAscii(aPath.c_str())));
    if (!std::getenv("QUOR_KEEP_MEASURE_PNG"))
        std::filesystem::remove(aPath);
    Bitmap::ScopedReadAccess pAcc(aBmp);
    const auto colour = [&](long x, long y)
    {
        const BitmapColor c = pAcc->GetColor(y, x);
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue()).GetRGBColor();
    };
    const auto px = [](long n) { return long(std::lround(n * 96.0 / 2540.0)); };
    // The measure line at 2700 in the middle, the help lines from the points at 1000 and 9000.
    EXPECT_EQ(colour(px(5000), px(2700)), Color(COL_BLACK).GetRGBColor());
    EXPECT_EQ(colour(px(1000), px(3200)), Color(COL_BLACK).GetRGBColor());
    EXPECT_EQ(colour(px(9000), px(3200)), Color(COL_BLACK).GetRGBColor());
    EXPECT_EQ(colour(px(5000), px(3200)), Color(COL_WHITE).GetRGBColor()) << "nothing below";
    // The text in red above the middle of the line, none above its ends.
    const auto redIn = [&](long nLeft, long nRight)
    {
        int nRed = 0;
        for (long y = px(1500); y < px(2700); ++y)
            for (long x = px(nLeft); x < px(nRight); ++x)
                nRed += colour(x, y) == Color(COL_LIGHTRED).GetRGBColor();
        return nRed;
    };
    EXPECT_GT(redIn(4000, 6000), 20);
    EXPECT_EQ(redIn(1000, 3000), 0);
    EXPECT_EQ(redIn(7000, 9000), 0);
}
} // namespace
