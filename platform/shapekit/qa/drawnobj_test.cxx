// Ellipse parts, paths, connectors and custom shapes: their geometry under moves and resizes,
// the factory's kinds, weak connections, and what the small painter draws of them.
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdocustom.hxx>
#include <shapekit/svdoedge.hxx>
#include <shapekit/svdpaint.hxx>
#include <shapekit/xitems.hxx>

#include <guikit/bitmap.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/virdev.hxx>

#include <gtest/gtest.h>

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
    for (sal_uInt16 n : {OBJ_CIRC, OBJ_SECT, OBJ_CARC, OBJ_CCUT, OBJ_LINE, OBJ_PLIN, OBJ_POLY,
                         OBJ_PATHLINE, OBJ_PATHFILL, OBJ_FREELINE, OBJ_EDGE, OBJ_CUSTOMSHAPE})
    {
        std::unique_ptr<QdrObject> p(QdrObjFactory::MakeNewObject(QdrInventor, n, nullptr));
        ASSERT_TRUE(p) << n;
        EXPECT_EQ(p->GetObjIdentifier(), n);
    }
}

TEST(DrawnObjects, ConnectorsHoldTheirEndsWeakly)
{
    auto pTarget = std::make_unique<QdrRectObj>(Rectangle(0, 0, 10, 10));
    QdrEdgeObj aEdge(Point(0, 0), Point(100, 50));
    aEdge.ConnectToNode(true, pTarget.get(), 2);
    EXPECT_EQ(aEdge.GetConnectedNode(true), pTarget.get());
    EXPECT_EQ(aEdge.GetConnectorId(true), 2);
    EXPECT_EQ(aEdge.GetConnectedNode(false), nullptr);
    EXPECT_EQ(aEdge.GetTailPoint(true), Point(100, 50));
    aEdge.SetTailPoint(false, Point(-10, 5));
    EXPECT_EQ(aEdge.GetLogicRect(), Rectangle(-10, 5, 100, 50));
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
} // namespace
