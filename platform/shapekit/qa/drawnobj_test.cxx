// Ellipse parts, paths, connectors and custom shapes: their geometry under moves and resizes,
// the factory's kinds, weak connections, and what the small painter draws of them.
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocapt.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/virdev.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
PolyPolygon triangle()
{
    Polygon a(3);
    a[0] = Point(0, 0);
    a[1] = Point(100, 0);
    a[2] = Point(50, 80);
    return PolyPolygon(a);
}

TEST(DrawnObjects, PathsMoveScaleAndFitTheirRectangle)
{
    QdrPathObj aPath(OBJ_POLY, triangle());
    EXPECT_TRUE(aPath.IsClosedObj());
    EXPECT_EQ(aPath.GetObjIdentifier(), OBJ_POLY);
    EXPECT_EQ(aPath.GetLogicRect(), Rectangle(0, 0, 100, 80));
    aPath.NbcMove(Size(10, 20));
    EXPECT_EQ(aPath.GetPathPoly()[0][2], Point(60, 100));
    EXPECT_EQ(aPath.GetLogicRect(), Rectangle(10, 20, 110, 100));
    aPath.NbcResize(Point(10, 20), Fraction(2, 1), Fraction(1, 2));
    EXPECT_EQ(aPath.GetPathPoly()[0][1], Point(210, 20));
    EXPECT_EQ(aPath.GetPathPoly()[0][2], Point(110, 60));
    aPath.NbcSetLogicRect(Rectangle(0, 0, 50, 40));
    EXPECT_EQ(aPath.GetLogicRect(), Rectangle(0, 0, 50, 40));
    EXPECT_EQ(aPath.GetPathPoly()[0][2], Point(25, 40));
    // A horizontal line keeps its height of nothing when fitted to a rectangle.
    QdrPathObj aLine(Point(0, 5), Point(100, 5));
    EXPECT_EQ(aLine.GetObjIdentifier(), OBJ_LINE);
    aLine.NbcSetLogicRect(Rectangle(10, 10, 60, 30));
    EXPECT_EQ(aLine.GetPathPoly()[0][1], Point(60, 10));

    aPath.ToggleClosed();
    EXPECT_EQ(aPath.GetObjIdentifier(), OBJ_PLIN);
    EXPECT_FALSE(aPath.IsClosedObj());
    std::unique_ptr<QdrObject> pCopy(aPath.Clone());
    EXPECT_EQ(static_cast<QdrPathObj&>(*pCopy).GetPathPoly(), aPath.GetPathPoly());
    // An unknown kind makes a polyline rather than something that claims another kind.
    EXPECT_EQ(QdrPathObj(OBJ_TEXT).GetObjIdentifier(), OBJ_PLIN);
}

TEST(DrawnObjects, CirclesKeepTheirKindAndAngles)
{
    QdrCircObj aPie(OBJ_SECT, Rectangle(0, 0, 200, 100), 9000, -9000);
    EXPECT_EQ(aPie.GetObjIdentifier(), OBJ_SECT);
    EXPECT_EQ(aPie.GetStartAngle(), 9000);
    EXPECT_EQ(aPie.GetEndAngle(), 27000);
    EXPECT_TRUE(aPie.IsClosedObj());
    EXPECT_EQ(aPie.GetPointAt(0), Point(200, 50));
    EXPECT_EQ(aPie.GetPointAt(9000), Point(100, 0));
    EXPECT_EQ(aPie.GetPointAt(27000), Point(100, 100));
    EXPECT_FALSE(QdrCircObj(OBJ_CARC).IsClosedObj());
    EXPECT_EQ(QdrCircObj(OBJ_RECT).GetObjIdentifier(), OBJ_CIRC);
    std::unique_ptr<QdrObject> pCopy(aPie.Clone());
    EXPECT_EQ(static_cast<QdrCircObj&>(*pCopy).GetEndAngle(), 27000);
}

TEST(DrawnObjects, TheFactoryMakesEveryDrawnKind)
{
    for (sal_uInt16 n :
         {OBJ_CIRC, OBJ_SECT, OBJ_CARC, OBJ_CCUT, OBJ_LINE, OBJ_PLIN, OBJ_POLY, OBJ_PATHLINE,
          OBJ_PATHFILL, OBJ_FREELINE, OBJ_EDGE, OBJ_CUSTOMSHAPE, OBJ_CAPTION})
    {
        std::unique_ptr<QdrObject> p(QdrObjFactory::MakeNewObject(QdrInventor, n, nullptr));
        ASSERT_TRUE(p) << n;
        EXPECT_EQ(p->GetObjIdentifier(), n);
    }
}

TEST(DrawnObjects, ACaptionsTailGoesWithItsFrame)
{
    QdrCaptionObj aCaption(Rectangle(Point(1000, 1000), Size(2000, 1000)), Point(500, 400));
    EXPECT_EQ(aCaption.GetObjIdentifier(), OBJ_CAPTION);
    EXPECT_EQ(aCaption.GetCurrentBoundRect(), Rectangle(Point(500, 400), Point(2999, 1999)));
    // The tail leaves the side the point lies farther beyond, from its middle.
    struct TailCase
    {
        Point aTail, aFrom;
    };
    const TailCase aCases[] = {
        {Point(500, 900), Point(1000, 1499)},   // farther left than up: the left side
        {Point(800, 100), Point(1999, 1000)},   // farther up: the top
        {Point(4000, 1800), Point(2999, 1499)}, // right
        {Point(2000, 3000), Point(1999, 1999)}, // below
    };
    for (const TailCase& r : aCases)
    {
        aCaption.NbcSetTailPos(r.aTail);
        const Polygon aTail = aCaption.GetTailPoly();
        ASSERT_EQ(aTail.GetSize(), 2) << r.aTail.X() << "," << r.aTail.Y();
        EXPECT_EQ(aTail.GetPoint(0), r.aFrom) << r.aTail.X() << "," << r.aTail.Y();
        EXPECT_EQ(aTail.GetPoint(1), r.aTail);
    }
    aCaption.NbcSetTailPos(Point(1500, 1500));
    EXPECT_EQ(aCaption.GetTailPoly().GetSize(), 0) << "a point in the frame has no tail";

    aCaption.NbcSetTailPos(Point(500, 400));
    aCaption.NbcMove(Size(100, 200));
    EXPECT_EQ(aCaption.GetLogicRect(), Rectangle(Point(1100, 1200), Size(2000, 1000)));
    EXPECT_EQ(aCaption.GetTailPos(), Point(600, 600));
    aCaption.NbcResize(Point(1100, 1200), Fraction(2, 1), Fraction(1, 2));
    EXPECT_EQ(aCaption.GetLogicRect(), Rectangle(Point(1100, 1200), Size(4000, 500)));
    EXPECT_EQ(aCaption.GetTailPos(), Point(100, 900));
    // Placed elsewhere, as the position dialog does, the tail is carried along.
    aCaption.NbcSetSnapRect(Rectangle(Point(2100, 1200), Size(4000, 500)));
    EXPECT_EQ(aCaption.GetTailPos(), Point(1100, 900));
    // Set anew, the frame alone changes.
    aCaption.NbcSetLogicRect(Rectangle(Point(0, 0), Size(100, 100)));
    EXPECT_EQ(aCaption.GetTailPos(), Point(1100, 900));

    // A quarter turn about the frame's corner turns the tail point too.
    aCaption.NbcSetTailPos(Point(300, 0));
    aCaption.NbcRotate(Point(0, 0), 9000, 1.0, 0.0);
    EXPECT_EQ(aCaption.GetTailPos(), Point(0, -300));
    // It still leaves the frame's right side, which now faces up.
    ASSERT_EQ(aCaption.GetTailPoly().GetSize(), 2);
    EXPECT_EQ(aCaption.GetTailPoly().GetPoint(0), Point(49, -99));

    std::unique_ptr<QdrObject> pCopy(aCaption.Clone());
    EXPECT_EQ(static_cast<QdrCaptionObj&>(*pCopy).GetTailPos(), Point(0, -300));
    std::unique_ptr<QdrObjGeoData> pGeo(aCaption.GetGeoData());
    aCaption.NbcSetTailPos(Point(5, 5));
    aCaption.SetGeoData(*pGeo);
    EXPECT_EQ(aCaption.GetTailPos(), Point(0, -300));
}

TEST(DrawnObjects, ACaptionIsHitOnItsFrameAndItsTailOnly)
{
    QdrCaptionObj aCaption(Rectangle(Point(1000, 1000), Size(1000, 1000)), Point(0, 1499));
    struct HitCase
    {
        Point aAt;
        bool bHit;
    };
    const HitCase aCases[] = {
        {Point(1500, 1500), true}, {Point(500, 1505), true}, {Point(500, 1600), false},
        {Point(100, 100), false},  {Point(0, 1499), true},
    };
    for (const HitCase& r : aCases)
        EXPECT_EQ(aCaption.CheckHit(r.aAt, 10, nullptr) != nullptr, r.bHit)
            << r.aAt.X() << "," << r.aAt.Y();
}

TEST(DrawnObjects, ConnectorsHoldTheirEndsWeakly)
{
    auto pTarget = std::make_unique<QdrRectObj>(Rectangle(0, 0, 10, 10));
    QdrEdgeObj aEdge(Point(0, 0), Point(100, 50));
    aEdge.ConnectToNode(true, pTarget.get(), 2);
    EXPECT_EQ(aEdge.GetConnectedNode(true), pTarget.get());
    EXPECT_EQ(aEdge.GetConnectorId(true), 2);
    EXPECT_EQ(aEdge.GetConnectedNode(false), nullptr);
    // The attached end goes onto the bottom glue point at once; the route leaves it downwards
    // by the escape distance and comes round to the free end.
    EXPECT_EQ(aEdge.GetTailPoint(true), Point(5, 10));
    aEdge.SetTailPoint(false, Point(-10, 5));
    EXPECT_EQ(aEdge.GetLogicRect(), Rectangle(-10, 5, 5, 510));
    // A copy is free; a dying target frees the end.
    std::unique_ptr<QdrObject> pCopy(aEdge.Clone());
    EXPECT_EQ(static_cast<QdrEdgeObj&>(*pCopy).GetConnectedNode(true), nullptr);
    EXPECT_EQ(pCopy->GetObjIdentifier(), OBJ_EDGE);
    pTarget.reset();
    EXPECT_EQ(aEdge.GetConnectedNode(true), nullptr);
    EXPECT_FALSE(aEdge.IsClosedObj());
}

TEST(DrawnObjects, CustomShapesKeepTheirGeometry)
{
    QdrCustomShapeGeometry aGeometry;
    aGeometry.aProperties = {{u"draw:type", u"star5"}, {u"draw:modifiers", u"5000"}};
    aGeometry.aElements.push_back({u"equation", {{u"draw:formula", u"$0 *2"}}});
    QdrObjCustomShape aShape(Rectangle(0, 0, 99, 99));
    aShape.SetGeometry(aGeometry);
    std::unique_ptr<QdrObject> pCopy(aShape.Clone());
    EXPECT_EQ(static_cast<QdrObjCustomShape&>(*pCopy).GetGeometry(), aGeometry);
    EXPECT_EQ(aGeometry.Get(u"draw:modifiers"), rtl::OUString(u"5000"));
    EXPECT_TRUE(aGeometry.Get(u"svg:viewBox").isEmpty());
}

void rotate(QdrObject& rObj, const Point& rRef, sal_Int32 nAngle)
{
    const double f = nAngle * M_PI / 18000.0;
    rObj.Rotate(rRef, nAngle, std::sin(f), std::cos(f));
}

TEST(RotatedObjects, KeepTheirFrameAndBoundTheTurnedShape)
{
    // A quarter turn about the top left corner: the frame stands up from there.
    QdrRectObj aRect(Rectangle(Point(1000, 1000), Size(2000, 1000)));
    rotate(aRect, Point(1000, 1000), 9000);
    EXPECT_EQ(aRect.GetRotateAngle(), 9000);
    EXPECT_EQ(aRect.GetLogicRect(), Rectangle(Point(1000, 1000), Size(2000, 1000)));
    EXPECT_EQ(aRect.GetSnapRect(), Rectangle(1000, -999, 1999, 1000));
    EXPECT_EQ(aRect.GetCurrentBoundRect(), aRect.GetSnapRect());
    // About its centre, an ellipse turned four times a quarter is where it was.
    QdrCircObj aOval(OBJ_CIRC, Rectangle(Point(0, 0), Size(4001, 2001)));
    for (int i = 0; i < 4; ++i)
        rotate(aOval, Point(2000, 1000), 9000);
    EXPECT_EQ(aOval.GetRotateAngle(), 0);
    EXPECT_EQ(aOval.GetLogicRect(), Rectangle(Point(0, 0), Size(4001, 2001)));
    rotate(aOval, Point(2000, 1000), 18000);
    EXPECT_EQ(aOval.GetLogicRect().TopLeft(), Point(4000, 2000));
    EXPECT_EQ(aOval.GetSnapRect(), Rectangle(Point(0, 0), Size(4001, 2001)));
    rotate(aOval, Point(0, 0), -27000);
    EXPECT_EQ(aOval.GetRotateAngle(), 27000);

    // Copies, undo's geometry and moves keep the angle; a turned object fits a new bound.
    std::unique_ptr<QdrObject> pCopy(aRect.Clone());
    EXPECT_EQ(pCopy->GetRotateAngle(), 9000);
    EXPECT_EQ(pCopy->GetSnapRect(), aRect.GetSnapRect());
    std::unique_ptr<QdrObjGeoData> pGeo(aRect.GetGeoData());
    rotate(aRect, Point(0, 0), 4500);
    aRect.SetGeoData(*pGeo);
    EXPECT_EQ(aRect.GetRotateAngle(), 9000);
    EXPECT_EQ(aRect.GetSnapRect(), Rectangle(1000, -999, 1999, 1000));
    aRect.NbcMove(Size(10, 20));
    EXPECT_EQ(aRect.GetSnapRect(), Rectangle(1010, -979, 2009, 1020));
    aRect.NbcSetSnapRect(Rectangle(0, 0, 499, 1999));
    EXPECT_EQ(aRect.GetSnapRect(), Rectangle(0, 0, 499, 1999));
    EXPECT_EQ(aRect.GetLogicRect().GetSize(), Size(2000, 500));
    // A page scaled wider makes a standing object thicker, not longer.
    aRect.NbcResize(Point(0, 0), Fraction(2, 1), Fraction(1, 1));
    EXPECT_EQ(aRect.GetSnapRect(), Rectangle(0, 0, 999, 1999));
    EXPECT_EQ(aRect.GetRotateAngle(), 9000);

    // Paths turn their points and keep no angle; groups turn their members.
    QdrPathObj aPath(OBJ_POLY, triangle());
    rotate(aPath, Point(0, 0), 9000);
    EXPECT_EQ(aPath.GetRotateAngle(), 0);
    EXPECT_EQ(aPath.GetPathPoly()[0][1], Point(0, -100));
    EXPECT_EQ(aPath.GetLogicRect(), Rectangle(0, -100, 80, 0));
    QdrObjGroup aGroup;
    aGroup.GetSubList()->NbcInsertObject(new QdrRectObj(Rectangle(Point(0, 0), Size(10, 10))));
    aGroup.GetSubList()->NbcInsertObject(new QdrPathObj(OBJ_POLY, triangle()));
    rotate(aGroup, Point(0, 0), 18000);
    EXPECT_EQ(aGroup.GetSubList()->GetObj(0)->GetRotateAngle(), 18000);
    EXPECT_EQ(aGroup.GetSubList()->GetObj(0)->GetSnapRect(), Rectangle(-9, -9, 0, 0));
    EXPECT_EQ(static_cast<QdrPathObj*>(aGroup.GetSubList()->GetObj(1))->GetPathPoly()[0][2],
              Point(-50, -80));
    EXPECT_EQ(aGroup.GetCurrentBoundRect(), Rectangle(-100, -80, 0, 0));
}

TEST(GluePoints, IdsPlacesAndCopies)
{
    QdrRectObj aRect(Rectangle(Point(1000, 1000), Size(2001, 1001)));
    EXPECT_EQ(aRect.GetGluePointList(), nullptr);
    // The four every object has, at the middles of its edges.
    const Point aVertex[] = {{2000, 1000}, {3000, 1500}, {2000, 2000}, {1000, 1500}};
    for (sal_uInt16 i = 0; i < 4; ++i)
    {
        QdrGluePoint g;
        ASSERT_TRUE(aRect.GetGluePoint(i, g));
        EXPECT_EQ(g.GetId(), i);
        EXPECT_FALSE(g.IsUserDefined());
        EXPECT_EQ(g.GetAbsolutePos(aRect), aVertex[i]) << i;
    }
    // Own points keep a free id of 4 or more, else get the next after the highest.
    QdrGluePointList& rList = *aRect.ForceGluePointList();
    QdrGluePoint aHalf(Point(5000, -2500)); // the right edge, a quarter above the middle
    aHalf.SetId(2);
    EXPECT_EQ(rList.Insert(aHalf), 0);
    QdrGluePoint aCorner(Point(100, 50));
    aCorner.SetPercent(false);
    aCorner.SetAlign(QDRHORZALIGN_LEFT | QDRVERTALIGN_TOP);
    aCorner.SetEscDir(QDRESC_BOTTOM);
    aCorner.SetId(9);
    EXPECT_EQ(rList.Insert(aCorner), 1);
    EXPECT_EQ(rList.Insert(aCorner), 2);
    EXPECT_EQ(rList[0].GetId(), 4);
    EXPECT_EQ(rList[1].GetId(), 9);
    EXPECT_EQ(rList[2].GetId(), 10);
    EXPECT_EQ(rList.FindGluePoint(9), 1);
    EXPECT_EQ(rList.FindGluePoint(5), 0xFFFF);
    QdrGluePoint g;
    EXPECT_FALSE(aRect.GetGluePoint(5, g));
    ASSERT_TRUE(aRect.GetGluePoint(4, g));
    EXPECT_EQ(g.GetAbsolutePos(aRect), Point(3000, 1250));
    EXPECT_EQ(rList[1].GetAbsolutePos(aRect), Point(1100, 1050));
    aCorner.SetAlign(QDRHORZALIGN_RIGHT | QDRVERTALIGN_BOTTOM);
    EXPECT_EQ(aCorner.GetAbsolutePos(aRect), Point(3100, 2050));
    // They turn with the object, about the top left corner of its frame.
    rotate(aRect, Point(1000, 1000), 9000);
    EXPECT_EQ(rList[1].GetAbsolutePos(aRect), Point(1050, 900));
    std::unique_ptr<QdrObject> pCopy(aRect.Clone());
    ASSERT_TRUE(pCopy->GetGluePointList());
    EXPECT_EQ(*pCopy->GetGluePointList(), rList);
    rList.Delete(0);
    EXPECT_EQ(rList.GetCount(), 2);
    EXPECT_EQ(pCopy->GetGluePointList()->GetCount(), 3);
}

struct PaintTest : ::testing::Test
{
    void SetUp() override { maDevice.SetOutputSizePixel(Size(100, 100)); }
    void paint(QdrObject& rObj, const Color& rFill, bool bFill = true)
    {
        rObj.SetModel(&maModel);
        rObj.SetMergedItem(XFillStyleItem(bFill ? XFILL_SOLID : XFILL_NONE));
        rObj.SetMergedItem(XFillColorItem(rtl::OUString(), rFill));
        rObj.SetMergedItem(XLineStyleItem(XLINE_SOLID));
        rObj.SetMergedItem(XLineColorItem(rtl::OUString(), Color(COL_BLACK)));
        QdrPaintObject(maDevice, rObj, QdrPaintInfo());
    }
    // From the whole bitmap: the device's single-pixel reads fill the inside of stroked
    // outlines with the line colour.
    sal_uInt32 at(long x, long y)
    {
        Bitmap aBmp = maDevice.GetBitmap(Point(0, 0), Size(100, 100));
        Bitmap::ScopedReadAccess pAcc(aBmp);
        const BitmapColor c = pAcc->GetColor(y, x);
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue()).GetRGBColor();
    }
    QdrModel maModel;
    VirtualDevice maDevice;
};

TEST_F(PaintTest, PolygonsAreFilledAndPolylinesOnlyOutlined)
{
    QdrPathObj aTriangle(OBJ_POLY, triangle());
    paint(aTriangle, Color(COL_LIGHTRED));
    EXPECT_EQ(at(50, 30), Color(COL_LIGHTRED).GetRGBColor());
    EXPECT_EQ(at(5, 70), Color(COL_WHITE).GetRGBColor());
    maDevice.SetOutputSizePixel(Size(100, 100));
    QdrPathObj aOpen(OBJ_PLIN, triangle());
    paint(aOpen, Color(COL_LIGHTRED));
    EXPECT_EQ(at(50, 30), Color(COL_WHITE).GetRGBColor()) << "an open path has no fill";
    EXPECT_EQ(at(50, 0), Color(COL_BLACK).GetRGBColor());
}

TEST_F(PaintTest, ACaptionIsItsFilledFrameAndItsTailLine)
{
    QdrCaptionObj aCaption(Rectangle(Point(40, 40), Size(50, 30)), Point(5, 54));
    paint(aCaption, Color(COL_LIGHTRED));
    EXPECT_EQ(at(65, 55), Color(COL_LIGHTRED).GetRGBColor());
    EXPECT_EQ(at(20, 54), Color(COL_BLACK).GetRGBColor()) << "on the tail";
    EXPECT_EQ(at(20, 20), Color(COL_WHITE).GetRGBColor());
    Bitmap aBmp = maDevice.GetBitmap(Point(0, 0), Size(100, 100));
    WriteBitmapToPNG(aBmp, rtl::OUString::fromUtf8(::testing::TempDir() + "caption-paint.png"));
}

TEST_F(PaintTest, SectorsCoverTheirAnglesOnly)
{
    // The upper half of a circle: from three o'clock counter-clockwise to nine o'clock.
    QdrCircObj aPie(OBJ_SECT, Rectangle(0, 0, 99, 99), 0, 18000);
    paint(aPie, Color(COL_LIGHTBLUE));
    EXPECT_EQ(at(50, 20), Color(COL_LIGHTBLUE).GetRGBColor());
    EXPECT_EQ(at(50, 80), Color(COL_WHITE).GetRGBColor());
}

TEST_F(PaintTest, BezierPathsAreDrawnAsTheirCurve)
{
    // The straight side at the top, the curve bulging down to its control points.
    Polygon aCurve;
    aCurve.Insert(POLY_APPEND, Point(0, 10));
    aCurve.Insert(POLY_APPEND, Point(0, 110), POLY_CONTROL);
    aCurve.Insert(POLY_APPEND, Point(99, 110), POLY_CONTROL);
    aCurve.Insert(POLY_APPEND, Point(99, 10));
    QdrPathObj aPath(OBJ_PATHFILL, PolyPolygon(aCurve));
    paint(aPath, Color(COL_LIGHTGREEN));
    EXPECT_EQ(at(50, 50), Color(COL_LIGHTGREEN).GetRGBColor());
    EXPECT_EQ(at(3, 95), Color(COL_WHITE).GetRGBColor()) << "a control point is no corner";
}
TEST_F(PaintTest, TurnedShapesAreDrawnTurned)
{
    // A flat bar turned a quarter about its top left corner stands up from there.
    QdrRectObj aBar(Rectangle(Point(10, 90), Size(80, 10)));
    const double f = 9000 * M_PI / 18000.0;
    aBar.NbcRotate(Point(10, 90), 9000, std::sin(f), std::cos(f));
    paint(aBar, Color(COL_LIGHTRED));
    EXPECT_EQ(at(15, 50), Color(COL_LIGHTRED).GetRGBColor());
    EXPECT_EQ(at(50, 95), Color(COL_WHITE).GetRGBColor()) << "the unturned bar is not drawn";
    // An ellipse turned an eighth: its long axis runs up to the right.
    maDevice.SetOutputSizePixel(Size(100, 100));
    QdrCircObj aOval(OBJ_CIRC, Rectangle(Point(0, 35), Size(100, 30)));
    const double g = 4500 * M_PI / 18000.0;
    aOval.NbcRotate(Point(50, 50), 4500, std::sin(g), std::cos(g));
    paint(aOval, Color(COL_LIGHTBLUE));
    EXPECT_EQ(at(75, 25), Color(COL_LIGHTBLUE).GetRGBColor());
    EXPECT_EQ(at(25, 25), Color(COL_WHITE).GetRGBColor());
    EXPECT_EQ(at(90, 50), Color(COL_WHITE).GetRGBColor());
}
} // namespace

// A character height over a whole paragraph is the paragraph's: the layout makes room for it;
// a run over part of the paragraph leaves the paragraph at the object's height.
TEST(TextLayout, ACharacterHeightOverAllOrPartOfAParagraphSetsItsLinesHeight)
{
    // The height's run over the first paragraph "Ab", from its start: the whole or a part.
    const sal_uInt16 aEnds[] = {2, 1};
    for (const sal_uInt16 nEnd : aEnds)
    {
        SCOPED_TRACE(nEnd);
        QdrModel aModel;
        VirtualDevice aDevice;
        QdrRectObj aFrame(OBJ_TEXT, Rectangle(0, 0, 9999, 9999));
        aFrame.SetModel(&aModel);
        Outliner aOutliner(&aModel.GetItemPool(), OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetText(u"Ab\nCd");
        QfxItemSet aTall(aOutliner.GetEmptyItemSet());
        aTall.Put(QvxFontHeightItem(2000, 100, EE_CHAR_FONTHEIGHT));
        aOutliner.QuickSetAttribs(aTall, ESelection(0, 0, 0, nEnd));
        std::unique_ptr<OutlinerParaObject> pText(aOutliner.CreateParaObject());
        ASSERT_NE(nullptr, pText);
        const long nHeight = QdrGetTextSize(aDevice, aFrame, *pText, 0).Height();
        EXPECT_GE(nHeight, 2000 + 635) << "the tall line and one of the object's height";
        EXPECT_LT(nHeight, 2 * 2000);
    }
}
