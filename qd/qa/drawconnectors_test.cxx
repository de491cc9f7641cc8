// Connectors as a user draws them: a connector dragged from one rectangle to another is
// attached to both at their glue points, follows a rectangle dragged away and comes back with
// undo; the connector and line-end tools show the glue points while they are current, with the
// object under the pointer marked; the saved connection as another program reads it, and one
// another program wrote, loaded and followed.
#include "drawediting.hxx"

#include <guikit/bmpacc.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/svdoedge.hxx>
#include <tempdir.hxx>

namespace
{
using qdtest::DrawEditingFixture;

class DrawConnectors : public DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        mpA = drawRect(Point(100, 100), Point(200, 160));
        mpB = drawRect(Point(300, 100), Point(400, 200));
        maUndoManager.Clear();
    }
    QdrEdgeObj* drawConnector(const char16_t* pCommand, const Point& rFrom, const Point& rTo)
    {
        EXPECT_EQ(run(pCommand), QfxDispatchError::None);
        drag(rFrom, rTo);
        return dynamic_cast<QdrEdgeObj*>(obj(page().GetObjCount() - 1));
    }
    static Point rightMiddle(const QdrObject& rObj)
    {
        const Rectangle& r = rObj.GetLogicRect();
        return Point(r.Right(), r.Center().Y());
    }
    static Point leftMiddle(const QdrObject& rObj)
    {
        const Rectangle& r = rObj.GetLogicRect();
        return Point(r.Left(), r.Center().Y());
    }
    static Point topMiddle(const QdrObject& rObj)
    {
        const Rectangle& r = rObj.GetLogicRect();
        return Point(r.Center().X(), r.Top());
    }
    /** Within one unit on each axis: a glue point in percent of an odd width rounds away
        from the centre. */
    static ::testing::AssertionResult near(const Point& rIs, const Point& rExpected)
    {
        if (std::labs(rIs.X() - rExpected.X()) <= 1 && std::labs(rIs.Y() - rExpected.Y()) <= 1)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "(" << rIs.X() << "," << rIs.Y() << ") is not near (" << rExpected.X() << ","
               << rExpected.Y() << ")";
    }
    Color colourAt(const Bitmap& rPicture, const Point& rPixel)
    {
        Bitmap::ScopedReadAccess pAcc(const_cast<Bitmap&>(rPicture));
        const BitmapColor c = pAcc->GetColor(rPixel.Y(), rPixel.X());
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    }

    QdrObject* mpA = nullptr;
    QdrObject* mpB = nullptr;
};

TEST_F(DrawConnectors, AConnectorDrawnFromOneRectangleToAnotherIsAttachedToBoth)
{
    ASSERT_TRUE(mpA && mpB);
    // Pressed inside A near its right edge, released inside B near its left edge.
    QdrEdgeObj* pEdge = drawConnector(u".orv:Connector", Point(190, 130), Point(310, 150));
    ASSERT_TRUE(pEdge);
    EXPECT_EQ(pEdge->GetConnectedNode(false), mpA);
    EXPECT_EQ(pEdge->GetConnectedNode(true), mpB);
    EXPECT_EQ(pEdge->GetConnectorId(false), 1); // right
    EXPECT_EQ(pEdge->GetConnectorId(true), 3);  // left
    EXPECT_TRUE(near(pEdge->GetTailPoint(false), rightMiddle(*mpA)));
    EXPECT_TRUE(near(pEdge->GetTailPoint(true), leftMiddle(*mpB)));
    const Point aEndBefore = pEdge->GetTailPoint(true);
    // Painted from glue point to glue point, a step through the middle of the room between
    // them (its handles out of the way): the middle of each of its three lines is drawn, the
    // page beside them is not.
    view().UnmarkAllObj();
    const Bitmap aDrawn = RenderWindow(win());
    WriteBitmapToPNG(aDrawn,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-connector.png"));
    ASSERT_EQ(pEdge->GetPathPoly().Count(), 1);
    const Polygon& rRoute = pEdge->GetPathPoly()[0];
    ASSERT_EQ(rRoute.GetSize(), 4);
    const Rectangle aA = mpA->GetLogicRect(), aB = mpB->GetLogicRect();
    EXPECT_EQ(rRoute[1].X(), aA.Right() + (aB.Left() - aA.Right()) / 2);
    for (sal_uInt16 i = 0; i + 1 < rRoute.GetSize(); ++i)
    {
        const Point aMiddle((rRoute[i].X() + rRoute[i + 1].X()) / 2,
                            (rRoute[i].Y() + rRoute[i + 1].Y()) / 2);
        EXPECT_NE(colourAt(aDrawn, win().LogicToPixel(aMiddle)), Color(COL_WHITE)) << i;
    }
    const Point aFirst((rRoute[0].X() + rRoute[1].X()) / 2, rRoute[0].Y());
    EXPECT_EQ(colourAt(aDrawn, win().LogicToPixel(aFirst) + Point(0, 6)), Color(COL_WHITE));

    // B dragged 100 pixels down with the selection tool: the end goes along.
    ASSERT_EQ(currentTool(), qdtest::SID_OBJECT_SELECT);
    click(Point(350, 150));
    ASSERT_EQ(marked(), 1u);
    drag(Point(350, 150), Point(350, 250));
    ASSERT_GT(mpB->GetLogicRect().Top(), logic(Point(0, 150)).Y());
    EXPECT_TRUE(near(pEdge->GetTailPoint(true), leftMiddle(*mpB)));
    EXPECT_TRUE(near(pEdge->GetTailPoint(false), rightMiddle(*mpA)));
    EXPECT_EQ(pEdge->GetConnectedNode(true), mpB);

    maUndoManager.Undo();
    EXPECT_EQ(pEdge->GetTailPoint(true), aEndBefore);
    maUndoManager.Redo();
    EXPECT_TRUE(near(pEdge->GetTailPoint(true), leftMiddle(*mpB)));
}

TEST_F(DrawConnectors, GluePointsAreShownOnlyWhileAConnectorOrLineEndToolIsCurrent)
{
    struct Case
    {
        const char16_t* pCommand;
        bool bShown;
    } const aCases[] = {
        {u".orv:Connector", true},       {u".orv:ConnectorLineArrowEnd", true},
        {u".orv:ConnectorCurve", true},  {u".orv:LineArrowEnd", true},
        {u".orv:LineSquareArrow", true}, {u".orv:Rect", false},
        {u".orv:Line", false},           {u".orv:Ellipse", false},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(rtl::OUString(c.pCommand).toUtf8().getStr());
        ASSERT_EQ(run(c.pCommand), QfxDispatchError::None);
        EXPECT_EQ(view().IsGlueVisible(), c.bShown);
        ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
        EXPECT_FALSE(view().IsGlueVisible());
    }
}

TEST_F(DrawConnectors, TheConnectorToolPaintsTheGluePointsAndMarksTheObjectUnderThePointer)
{
    ASSERT_TRUE(mpA && mpB);
    // A pixel on a glue point's cross, just above the rectangle's top edge.
    const Point aOnACross = win().LogicToPixel(topMiddle(*mpA)) + Point(2, -2);
    const Point aOnBMarker = win().LogicToPixel(topMiddle(*mpB)) + Point(2, -2);
    const Bitmap aBefore = RenderWindow(win());
    EXPECT_EQ(colourAt(aBefore, aOnACross), Color(COL_WHITE));

    ASSERT_EQ(run(u".orv:Connector"), QfxDispatchError::None);
    moveTo(Point(350, 150));
    EXPECT_EQ(view().GetConnectMarkerObj(), mpB);
    const Bitmap aShown = RenderWindow(win());
    WriteBitmapToPNG(aShown,
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-gluepoints.png"));
    EXPECT_EQ(colourAt(aShown, aOnACross), Color(COL_BLUE));
    EXPECT_EQ(colourAt(aShown, aOnBMarker), Color(COL_LIGHTRED));
    moveTo(Point(250, 300));
    EXPECT_EQ(view().GetConnectMarkerObj(), nullptr);

    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    EXPECT_EQ(view().GetConnectMarkerObj(), nullptr);
    const Bitmap aHidden = RenderWindow(win());
    EXPECT_EQ(colourAt(aHidden, aOnACross), Color(COL_WHITE));
    EXPECT_EQ(colourAt(aHidden, aOnBMarker), Color(COL_WHITE));
}

TEST_F(DrawConnectors, TheSavedConnectionIsReadByAnotherProgramAndComesBackWithUndo)
{
    static const char* const pScript = R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS, XMLNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
names = {}
for node in page.childNodes:
    a = node.attributes
    kind = node.qname[1]
    if kind not in ('rect', 'connector'):
        continue
    if kind == 'connector':
        print(kind, names.get(a.get((DRAWNS, 'start-shape'))), a.get((DRAWNS, 'start-glue-point')),
              names.get(a.get((DRAWNS, 'end-shape'))), a.get((DRAWNS, 'end-glue-point')))
        continue
    names[a.get((DRAWNS, 'id'))] = kind + str(len(names))
    print(kind, a.get((DRAWNS, 'id')) is not None and a.get((DRAWNS, 'id')) == a.get((XMLNS, 'id')))
)";
    // From A's top to B's bottom.
    ASSERT_TRUE(drawConnector(u".orv:Connector", Point(150, 105), Point(350, 195)));
    EXPECT_EQ(qdtest::readSavedWithOdf(maDoc, pScript),
              "rect True\nrect True\nconnector rect0 0 rect1 2\n");

    // B deleted: the connector names no shape that is not in the file; undo attaches it again.
    // (Clicked beside the connector's frame, which would be picked first.)
    click(Point(385, 150));
    ASSERT_EQ(marked(), 1u);
    key(KEY_DELETE);
    ASSERT_EQ(page().GetObjCount(), 2u);
    EXPECT_EQ(qdtest::readSavedWithOdf(maDoc, pScript), "rect True\nconnector rect0 0 None None\n");
    maUndoManager.Undo();
    ASSERT_EQ(page().GetObjCount(), 3u);
    EXPECT_EQ(qdtest::readSavedWithOdf(maDoc, pScript),
              "rect True\nrect True\nconnector rect0 0 rect1 2\n");
}

TEST_F(DrawConnectors, AConnectionWrittenByAnotherProgramFollowsItsShapeAfterLoading)
{
    quortest::TempDir aDir("qd-connectors");
    const std::string aPath = aDir.file("written.odp");
    ASSERT_EQ("", qdtest::writeWithOdf(aPath, R"(
from odf.draw import Page, Rect, Connector
page = Page(name='one', masterpagename=mp)
page.addElement(Rect(id='r1', x='1cm', y='1cm', width='4cm', height='2cm'))
page.addElement(Rect(id='r2', x='10cm', y='1cm', width='4cm', height='4cm'))
page.addElement(Connector(startshape='r1', startgluepoint='1', endshape='r2', endgluepoint='3',
                          x1='5cm', y1='2cm', x2='10cm', y2='3cm', viewbox='0 0 5000 1000'))
doc.presentation.addElement(page)
)"));
    QdDrawDocument aLoaded{DOCUMENT_TYPE_IMPRESS};
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(qdtest::LoadPackage(aLoaded, aPath, nError));
    QdrEdgeObj* pEdge = nullptr;
    std::vector<QdrObject*> aRects;
    for (sal_uInt16 i = 0; i < aLoaded.GetPageCount(); ++i)
        for (size_t n = 0; n < aLoaded.GetPage(i)->GetObjCount(); ++n)
            if (QdrObject* pObj = aLoaded.GetPage(i)->GetObj(n); dynamic_cast<QdrEdgeObj*>(pObj))
                pEdge = static_cast<QdrEdgeObj*>(pObj);
            else if (pObj->GetObjIdentifier() == OBJ_RECT)
                aRects.push_back(pObj);
    ASSERT_TRUE(pEdge);
    ASSERT_EQ(aRects.size(), 2u);
    EXPECT_EQ(pEdge->GetConnectedNode(false), aRects[0]);
    EXPECT_EQ(pEdge->GetConnectedNode(true), aRects[1]);
    EXPECT_EQ(pEdge->GetConnectorId(true), 3);
    aRects[1]->Move(Size(0, 2000));
    EXPECT_TRUE(near(pEdge->GetTailPoint(true), Point(10000, 5000)));
    EXPECT_TRUE(near(pEdge->GetTailPoint(false), Point(5000, 2000)));
}
} // namespace
