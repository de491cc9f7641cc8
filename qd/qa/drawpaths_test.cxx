// Polygons, Bezier curves and free-hand lines drawn as a user draws them: posted clicks fix the
// points, a double click or a click back on the start ends the path, a free-hand line follows
// the pointer; each checked in the model, undone, saved and read back by python3-odf.
#include "drawediting.hxx"

#include <animations/customanimationeffect.hxx>
#include <func/fuconbez.hxx>
#include <modulebase/qdresid.hxx>

#include <guikit/winrender.hxx>
#include <appframe/unoanyitem.hxx>
#include <com/tav/quor/drawing/XShape.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <itemstore/items.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <orv/Sequence.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdoorv.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>
#include <shapekit/svdtypes.hxx>

#include <vector>

namespace
{
using qdtest::DrawEditingFixture;
using qdtest::SID_OBJECT_SELECT;

// Mouse helpers take window pixels while the model holds logic units, so expected points go
// through the same conversion as the posted ones. That way the comparisons can be exact and do not
// depend on the zoom.
class DrawPaths : public DrawEditingFixture
{
protected:
    Point logic(const Point& rPixel) { return win().PixelToLogic(rPixel); }
    QdrPathObj* lastPath()
    {
        // The count is tested first because it is unsigned: on an empty page, count minus one
        // would wrap to a huge index. The cast also gives null when the topmost object is not a
        // path, so callers assert the result before using it.
        return page().GetObjCount() ? dynamic_cast<QdrPathObj*>(obj(page().GetObjCount() - 1))
                                    : nullptr;
    }
    /** The path's points without its control points. */
    static std::vector<Point> vertices(const QdrPathObj& rPath)
    {
        std::vector<Point> aPoints;
        // The first polygon is the one read, so the path must have at least one and further ones
        // go unnoticed. For a curve of four points the polygon holds ten entries, and skipping the
        // six controls leaves the four points.
        const Polygon& rPoly = rPath.GetPathPoly().GetObject(0);
        for (sal_uInt16 i = 0; i < rPoly.GetSize(); ++i)
            if (!rPoly.IsControl(i))
                aPoints.push_back(rPoly[i]);
        return aPoints;
    }
    std::vector<Point> logicPoints(std::initializer_list<Point> aPixels)
    {
        std::vector<Point> aPoints;
        for (const Point& r : aPixels)
            aPoints.push_back(logic(r));
        return aPoints;
    }
    void clear()
    {
        // RemoveObject hands the object back to the caller, so it is deleted here. Object pointers
        // from an earlier case dangle after this and have to be fetched again.
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        // Empties the undo list after the objects are gone, so a case that counts undo steps
        // starts from zero.
        maUndoManager.Clear();
    }
    /** Clicks at each pixel after moving there (the first press starts, a drag to the second
        fixes the first point), then a double click at the last. */
    void drawByClicks(const std::vector<Point>& rPixels, bool bDoubleClick)
    {
        // The list must not be empty. This press has no release of its own: the button stays down
        // until the release at the second pixel.
        press(rPixels[0]);
        for (size_t i = 1; i < rPixels.size(); ++i)
        {
            moveTo(rPixels[i]);
            // The second pixel gets no press because the button is still down from the first. For
            // pixels A, B, C the events are press A, move B, release B, move C, press C, release
            // C.
            if (i > 1)
                press(rPixels[i]);
            release(rPixels[i]);
        }
        if (bDoubleClick)
        {
            // The double click comes on top of the single click already made at the last pixel,
            // and it adds no point of its own. Callers pass false when they want to look at the
            // unfinished path or when the last click should end it by itself.
            press(rPixels.back(), 0, 2);
            release(rPixels.back(), 0, 2);
        }
    }
    sal_uInt16 fillStyleOf(const QdrObject& rObj)
    {
        // The item is looked up by its id and comes back as the base type. The cast holds because
        // XATTR_FILLSTYLE is the id of an XFillStyleItem. Being the merged value, it covers
        // attributes that are not set on the object itself.
        return static_cast<const XFillStyleItem&>(rObj.GetMergedItem(XATTR_FILLSTYLE)).GetValue();
    }
};

// One drawing command with what the same four clicks must produce from it.
struct PathCase
{
    const char16_t* pCommand;
    sal_uInt16 nKind;
    // Straight paths count the four points. A curve adds two controls for each of its three
    // segments: 4 + 3 * 2 = 10.
    sal_uInt16 nPolySize; // with a curve's control points
    sal_uInt16 nFill;
};

TEST_F(DrawPaths, ClicksFixThePointsAndADoubleClickEndsThePath)
{
    const PathCase aCases[] = {
        {u".orv:Polygon", OBJ_POLY, 4, XFILL_SOLID},
        {u".orv:Polygon_Unfilled", OBJ_PLIN, 4, XFILL_NONE},
        {u".orv:Polygon_Diagonal", OBJ_POLY, 4, XFILL_SOLID},
        {u".orv:BezierFill", OBJ_PATHFILL, 10, XFILL_SOLID},
        {u".orv:Bezier_Unfilled", OBJ_PATHLINE, 10, XFILL_NONE},
    };
    const std::vector<Point> aPixels = {Point(100, 100), Point(200, 100), Point(200, 200),
                                        Point(100, 220)};
    for (const PathCase& r : aCases)
    {
        SCOPED_TRACE(rtl::OUString(r.pCommand).toUtf8().getStr());
        clear();
        ASSERT_EQ(run(r.pCommand), QfxDispatchError::None);
        // Drawn without the closing double click, so that the state in the middle of the drawing
        // can be checked first.
        drawByClicks(aPixels, false);
        // Nothing is on the slide while the path is drawn.
        EXPECT_EQ(page().GetObjCount(), 0u);
        EXPECT_TRUE(view().IsCreateObj());
        // A press with a click count of two at the last pixel ends the path. The vertices checked
        // below are still four, so this position is not added a second time.
        press(aPixels.back(), 0, 2);
        release(aPixels.back(), 0, 2);
        QdrPathObj* pPath = lastPath();
        ASSERT_TRUE(pPath);
        EXPECT_FALSE(view().IsAction());
        EXPECT_EQ(pPath->GetObjIdentifier(), r.nKind);
        EXPECT_EQ(pPath->GetPathPoly().GetObject(0).GetSize(), r.nPolySize);
        EXPECT_EQ(vertices(*pPath), logicPoints({Point(100, 100), Point(200, 100), Point(200, 200),
                                                 Point(100, 220)}));
        EXPECT_EQ(fillStyleOf(*pPath), r.nFill);
        // The tool hands over to the selection once the path is finished, which is why each case
        // has to run its command again.
        EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
        // One step takes the whole path away.
        ASSERT_EQ(maUndoManager.GetUndoActionCount(), 1u);
        maUndoManager.Undo();
        EXPECT_EQ(page().GetObjCount(), 0u);
    }
}

// Points and controls share one index range: 0, 3, 6 and 9 are the clicked points, and the two
// entries between neighbours are their controls. Index 6 is the point at (300, 200), 5 the control
// arriving there and 7 the one leaving.
TEST_F(DrawPaths, ADragFromACurvesPointPullsItsControls)
{
    ASSERT_EQ(run(u".orv:Bezier_Unfilled"), QfxDispatchError::None);
    press(Point(100, 100));
    moveTo(Point(200, 100));
    release(Point(200, 100));
    moveTo(Point(300, 200));
    press(Point(300, 200));
    // Two moves with the button down. The leaving control has to end at 350, the position of the
    // release, and not at the 320 passed on the way.
    moveTo(Point(320, 200));
    moveTo(Point(350, 200));
    release(Point(350, 200));
    moveTo(Point(400, 100));
    click(Point(400, 100));
    press(Point(400, 100), 0, 2);
    release(Point(400, 100), 0, 2);
    QdrPathObj* pPath = lastPath();
    ASSERT_TRUE(pPath);
    // The point stayed at the press.
    EXPECT_EQ(vertices(*pPath),
              logicPoints({Point(100, 100), Point(200, 100), Point(300, 200), Point(400, 100)}));
    const Polygon& rPoly = pPath->GetPathPoly().GetObject(0);
    // The fixed indexes used below are valid only with this size, so a different one stops the
    // test here.
    ASSERT_EQ(rPoly.GetSize(), 10u);
    EXPECT_EQ(rPoly.GetFlags(6), POLY_SYMMTR);
    // The next segment leaves toward the pointer, the one before arrives from the other side.
    EXPECT_EQ(rPoly[7], logic(Point(350, 200)));
    EXPECT_EQ(rPoly[5].Y(), logic(Point(300, 200)).Y());
    // The arriving control mirrors the leaving one about the point: the drag went 50 pixels right
    // of 300, so it is expected at 250. One unit of tolerance allows for rounding, because the
    // mirroring happens in logic units and the expectation is converted from pixels.
    EXPECT_NEAR(rPoly[5].X(), logic(Point(250, 200)).X(), 1);
    // A point fixed by a click keeps its controls on the chord.
    EXPECT_EQ(rPoly.GetFlags(3), POLY_NORMAL);
}

TEST_F(DrawPaths, InTheInsertModeAPressOnTheMarkedPathAddsAPointInsteadOfANewPath)
{
    // The line is put into the model directly and not drawn, so its points are converted to logic
    // units by hand.
    Polygon aLine;
    for (const Point& rPixel : {Point(100, 100), Point(300, 100)})
        aLine.Insert(POLY_APPEND, logic(rPixel));
    auto* pLine = new QdrPathObj(OBJ_PLIN, PolyPolygon(aLine));
    pLine->SetModel(&maDoc);
    // Inserting through the view also marks the line, as the next check confirms. The insert mode
    // works on the marked path, so the test depends on that.
    ASSERT_TRUE(view().InsertObjectAtView(pLine));
    ASSERT_EQ(marked(), 1u);
    ASSERT_EQ(run(u".orv:Polygon_Unfilled"), QfxDispatchError::None);
    auto* pFunc = dynamic_cast<qd::FuConstructBezierPolygon*>(mpShell->GetCurrentFunction().get());
    ASSERT_TRUE(pFunc);
    EXPECT_EQ(pFunc->GetEditMode(), 10121);
    // The tool starts in mode 10121, in which this test does not press. The switch has to come
    // after the command has run, since the function object belongs to the tool just chosen.
    pFunc->SetEditMode(10119);
    // Beside the frame's handles, which a press would drag.
    press(Point(150, 100));
    // The press at (150, 100) hit the line between its ends at 100 and 300. The new point goes in
    // between them and follows the pointer down to (150, 140) until the release.
    moveTo(Point(150, 140));
    release(Point(150, 140));
    EXPECT_EQ(page().GetObjCount(), 1u);
    // Reading through pLine shows that the existing object was changed: the new point sits second,
    // in path order and not at the end.
    EXPECT_EQ(vertices(*pLine), logicPoints({Point(100, 100), Point(150, 140), Point(300, 100)}));
}

// A path tool draws wherever it is pressed, except on a handle or with Ctrl: there it edits
// what is there, dragging the handle or marking with a rectangle.
TEST_F(DrawPaths, AHandleOrCtrlEditsWhatIsThereAndAnyOtherPressDraws)
{
    // The drawn rectangle stays marked, so its handles are there for the first press to hit.
    QdrObject* pRect = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_TRUE(pRect);
    ASSERT_EQ(marked(), 1u);
    ASSERT_EQ(run(u".orv:Polygon_Unfilled"), QfxDispatchError::None);
    EXPECT_EQ(view().GetEditMode(), QDREDITMODE_CREATE);
    EXPECT_FALSE(view().IsExtendedMouseEventDispatcherEnabled());

    // The lower right handle resizes the rectangle; no path is begun.
    const Rectangle aBefore = pRect->GetLogicRect();
    press(Point(200, 160));
    // The press itself switches the view from creating to editing. The mode is therefore checked
    // before any move.
    EXPECT_EQ(view().GetEditMode(), QDREDITMODE_EDIT);
    EXPECT_TRUE(view().IsDragObj());
    moveTo(Point(230, 180));
    release(Point(230, 180));
    EXPECT_EQ(page().GetObjCount(), 1u);
    // The corner opposite the dragged handle must stay put. Together with the next check this
    // tells resizing from moving the whole rectangle.
    EXPECT_EQ(pRect->GetLogicRect().TopLeft(), aBefore.TopLeft());
    EXPECT_EQ(pRect->GetLogicRect().BottomRight(), logic(Point(230, 180)));

    // Ctrl on empty space marks with a rectangle.
    view().UnmarkAllObj();
    press(Point(300, 300), KEY_MOD1);
    EXPECT_EQ(view().GetEditMode(), QDREDITMODE_EDIT);
    EXPECT_TRUE(view().IsMarkObj());
    // The marking rectangle runs from (300, 300) to (90, 90) and so encloses the whole shape,
    // which after the resize spans 100 to 230 by 100 to 180.
    moveTo(Point(200, 200), KEY_MOD1);
    moveTo(Point(90, 90), KEY_MOD1);
    release(Point(90, 90), KEY_MOD1);
    EXPECT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(marked(), 1u);

    // Elsewhere the press begins a path, also on the rectangle itself.
    press(Point(150, 130));
    // The rectangle is marked again by the step before, and the press lands inside it, away from
    // the handles. Creating still wins, and the edit mode left by the Ctrl press is turned back.
    EXPECT_EQ(view().GetEditMode(), QDREDITMODE_CREATE);
    EXPECT_TRUE(view().IsCreateObj());
    // Drops the path just begun, so the change of tool below starts with no action running.
    key(KEY_ESCAPE);
    settle();

    // Back to the selection tool the view edits plainly again.
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    settle();
    // Both settings the path tool changed on the view have to return, the edit mode and the event
    // dispatcher.
    EXPECT_EQ(view().GetEditMode(), QDREDITMODE_EDIT);
    EXPECT_TRUE(view().IsExtendedMouseEventDispatcherEnabled());
}

// A press with Ctrl on a marked text frame would type into it; a path tool drags the frame
// instead, and from then on a press on the marked frame drags it at once.
TEST_F(DrawPaths, APressOnAMarkedTextWithAPathToolDragsItsObjectInstead)
{
    auto* pText =
        new QdrRectObj(OBJ_TEXT, Rectangle(logic(Point(100, 100)), logic(Point(200, 160))));
    ASSERT_TRUE(view().InsertObjectAtView(pText));
    ASSERT_EQ(marked(), 1u);
    ASSERT_TRUE(pText->IsTextFrame());
    ASSERT_EQ(run(u".orv:Polygon_Unfilled"), QfxDispatchError::None);
    // Taken before any drag. Both later positions are measured from this corner, so the second
    // check also covers the first move.
    const Point aStart = pText->GetLogicRect().TopLeft();

    press(Point(150, 130), KEY_MOD1);
    EXPECT_FALSE(view().IsTextEdit());
    EXPECT_TRUE(view().IsDragObj());
    // The dispatcher was off with the path tool in the previous test; this press turns it on. It
    // is the state that lets the later press without Ctrl drag the frame.
    EXPECT_TRUE(view().IsExtendedMouseEventDispatcherEnabled());
    moveTo(Point(170, 140), KEY_MOD1);
    release(Point(170, 140), KEY_MOD1);
    EXPECT_EQ(page().GetObjCount(), 1u);
    // The expected shift is the difference of two converted positions, so an offset in the
    // conversion cancels out. The frame moves by 20 by 10 pixels.
    EXPECT_EQ(pText->GetLogicRect().TopLeft(),
              aStart + (logic(Point(170, 140)) - logic(Point(150, 130))));

    // Without Ctrl the marked frame is dragged again, before the tool would draw.
    press(Point(160, 130));
    // After the first drag the frame covers about 120 to 220 by 110 to 170 pixels, so the press at
    // (160, 130) is inside it. The second drag adds 20 pixels downwards.
    EXPECT_TRUE(view().IsDragObj());
    EXPECT_FALSE(view().IsCreateObj());
    moveTo(Point(160, 150));
    release(Point(160, 150));
    EXPECT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(pText->GetLogicRect().TopLeft(),
              aStart + (logic(Point(170, 140)) - logic(Point(150, 130))) +
                  (logic(Point(160, 150)) - logic(Point(160, 130))));
}

TEST_F(DrawPaths, AClickBackOnTheStartEndsThePath)
{
    const struct
    {
        const char16_t* pCommand;
        sal_uInt16 nKind;
        // Four clicks are made in both cases. The polygon keeps three points, since the closing
        // click adds none, while the polyline repeats its first point as the fourth.
        std::vector<Point> aVertices;
    } aCases[] = {
        // A polygon closes by its kind; the open polyline ends on its start.
        {u".orv:Polygon", OBJ_POLY, {Point(100, 100), Point(200, 100), Point(200, 200)}},
        {u".orv:Polygon_Unfilled",
         OBJ_PLIN,
         {Point(100, 100), Point(200, 100), Point(200, 200), Point(100, 100)}},
    };
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(rtl::OUString(r.pCommand).toUtf8().getStr());
        clear();
        ASSERT_EQ(run(r.pCommand), QfxDispatchError::None);
        // No double click is sent: the last click, on the start, has to end the path alone, and
        // the check that no action is running proves it.
        drawByClicks({Point(100, 100), Point(200, 100), Point(200, 200), Point(100, 100)}, false);
        QdrPathObj* pPath = lastPath();
        ASSERT_TRUE(pPath);
        EXPECT_FALSE(view().IsAction());
        EXPECT_EQ(pPath->GetObjIdentifier(), r.nKind);
        std::vector<Point> aWant;
        for (const Point& rPixel : r.aVertices)
            aWant.push_back(logic(rPixel));
        EXPECT_EQ(vertices(*pPath), aWant);
    }
}

TEST_F(DrawPaths, AFreeHandLineFollowsThePointerUntilTheRelease)
{
    const struct
    {
        const char16_t* pCommand;
        sal_uInt16 nKind;
    } aCases[] = {{u".orv:Freeline", OBJ_FREEFILL}, {u".orv:Freeline_Unfilled", OBJ_FREELINE}};
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(rtl::OUString(r.pCommand).toUtf8().getStr());
        clear();
        ASSERT_EQ(run(r.pCommand), QfxDispatchError::None);
        // One press, drag and release make the whole line, unlike the clicked paths, which go on
        // after a release.
        press(Point(100, 100));
        for (const Point& rPixel :
             {Point(120, 110), Point(150, 130), Point(150, 130), Point(180, 120)})
            moveTo(rPixel);
        // The release is at the position of the last move and adds no point either: five distinct
        // or repeated positions after the press give three new points.
        release(Point(180, 120));
        QdrPathObj* pPath = lastPath();
        ASSERT_TRUE(pPath);
        EXPECT_EQ(pPath->GetObjIdentifier(), r.nKind);
        // The repeated position adds no point.
        EXPECT_EQ(vertices(*pPath), logicPoints({Point(100, 100), Point(120, 110), Point(150, 130),
                                                 Point(180, 120)}));
        EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
    }
}

TEST_F(DrawPaths, AClickWithoutMovingDrawsNothingAndEscapeDropsAStartedPath)
{
    ASSERT_EQ(run(u".orv:Polygon"), QfxDispatchError::None);
    // Press and release at the same pixel. The started path is dropped, yet the tool stays active,
    // unlike after a finished path.
    click(Point(150, 150));
    EXPECT_EQ(page().GetObjCount(), 0u);
    EXPECT_FALSE(view().IsAction());
    EXPECT_EQ(currentTool(), 10117);
    // No command is needed before this path, because the polygon tool is still current after the
    // empty click.
    drawByClicks({Point(100, 100), Point(200, 100), Point(200, 200)}, false);
    ASSERT_TRUE(view().IsCreateObj());
    key(KEY_ESCAPE);
    EXPECT_FALSE(view().IsAction());
    EXPECT_EQ(page().GetObjCount(), 0u);
    // Neither the empty click nor the path dropped by Escape may leave a step behind.
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 0u);
}

TEST_F(DrawPaths, TheKeyboardsPathsSpanTheirRectangle)
{
    const struct
    {
        sal_uInt16 nSlot;
        sal_uInt16 nKind;
        // The 2001 is the left edge 1000 plus the inclusive width 1001, one past the right edge.
        // The 1650 agrees with 65 percent of 1001 cut to 650. The two polylines carry one point
        // more than their polygons, (1500, 3000), in the middle of the bottom edge.
        std::vector<Point> aVertices;
    } aCases[] = {
        // 1000..2000 by 1000..3000: inclusive width 1001, height 2001
        {10117,
         OBJ_POLY,
         {Point(1000, 3000), Point(1300, 2400), Point(1000, 1300), Point(1650, 1000),
          Point(2001, 1600), Point(1800, 2000), Point(1800, 2500), Point(2000, 3000)}},
        {10395,
         OBJ_PLIN,
         {Point(1000, 3000), Point(1300, 2400), Point(1000, 1300), Point(1650, 1000),
          Point(2001, 1600), Point(1800, 2000), Point(1800, 2500), Point(2000, 3000),
          Point(1500, 3000)}},
        {10394,
         OBJ_POLY,
         {Point(1000, 3000), Point(1000, 1000), Point(1500, 1000), Point(1500, 2000),
          Point(2000, 2000), Point(2000, 3000)}},
        {10396,
         OBJ_PLIN,
         {Point(1000, 3000), Point(1000, 1000), Point(1500, 1000), Point(1500, 2000),
          Point(2000, 2000), Point(2000, 3000), Point(1500, 3000)}},
        {10397, OBJ_PATHLINE, {Point(1000, 3000), Point(1500, 2000), Point(2000, 1000)}},
        {10464, OBJ_FREELINE, {Point(1000, 3000), Point(1500, 2000), Point(2000, 1000)}},
        {10463,
         OBJ_FREEFILL,
         {Point(1000, 3000), Point(1500, 2000), Point(2000, 1000), Point(2000, 3000)}},
        // the ellipse's four ends, from three o'clock counter-clockwise, and back
        {10118,
         OBJ_PATHFILL,
         {Point(2000, 2000), Point(1500, 1000), Point(1000, 2000), Point(1500, 3000),
          Point(2000, 2000)}},
    };
    ASSERT_EQ(run(u".orv:Polygon"), QfxDispatchError::None);
    // A borrowed pointer to the function of the current tool. The loop runs no command, so the
    // function stays current while it is used.
    auto* pFunc = dynamic_cast<qd::FuConstructBezierPolygon*>(mpShell->GetCurrentFunction().get());
    ASSERT_TRUE(pFunc);
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(r.nSlot);
        // The slot is passed in, so one function object builds the shapes of every case, whichever
        // tool is active. The result is not on a page, so the test owns it and frees it.
        std::unique_ptr<QdrObject> pObj(
            pFunc->CreateDefaultObject(r.nSlot, Rectangle(1000, 1000, 2000, 3000)));
        auto* pPath = dynamic_cast<QdrPathObj*>(pObj.get());
        ASSERT_TRUE(pPath);
        EXPECT_EQ(pPath->GetObjIdentifier(), r.nKind);
        EXPECT_EQ(vertices(*pPath), r.aVertices);
    }
}

TEST_F(DrawPaths, DrawnPathsAreSavedAsTheirKind)
{
    const struct
    {
        const char16_t* pCommand;
        const char* pSaved;
    } aCases[] = {
        {u".orv:Polygon", "polygon 3\n"},
        {u".orv:Polygon_Unfilled", "polyline 3\n"},
        {u".orv:Bezier_Unfilled", "path curved\n"},
    };
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(rtl::OUString(r.pCommand).toUtf8().getStr());
        clear();
        ASSERT_EQ(run(r.pCommand), QfxDispatchError::None);
        // The double click ends the path without a fourth point, which is why the saved counts are
        // three.
        drawByClicks({Point(100, 100), Point(200, 100), Point(200, 200)}, true);
        ASSERT_TRUE(lastPath());
        // The script prints one line for each path, polyline or polygon on the first page. Points
        // are counted by splitting the attribute at blanks, and a path counts as curved when its
        // data has a curve command in either case.
        const std::string aSaved = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw
from odf.namespaces import DRAWNS, SVGNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for node in page.childNodes:
    kind = node.qname[1]
    if kind == 'path':
        d = node.attributes.get((SVGNS, 'd'))
        print(kind, 'curved' if 'c' in d.lower() else 'straight')
    elif kind in ('polyline', 'polygon'):
        print(kind, len(node.attributes.get((DRAWNS, 'points')).split()))
)");
        // The whole output is compared, newline included, so a second path on the page would fail
        // too. This relies on clear() having emptied the page for each case.
        EXPECT_EQ(aSaved, r.pSaved);
    }
    // Leaves a picture of the window for a person to look at, showing the last case. No check
    // depends on it.
    WriteBitmapToPNG(RenderWindow(win()),
                     rtl::OUString::fromUtf8(::testing::TempDir() + "drawview-paths.png"));
}
TEST_F(DrawPaths, AMarkedRectangleBecomesACurveOrAPolygon)
{
    const struct
    {
        const char16_t* pCommand;
        sal_uInt16 nKind;
    } aCases[] = {{u".orv:ChangeBezier", OBJ_PATHFILL}, {u".orv:ChangePolygon", OBJ_POLY}};
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(rtl::OUString(r.pCommand).toUtf8().getStr());
        clear();
        // The conversion works on the marked object, and drawing leaves the rectangle marked.
        ASSERT_TRUE(drawRect(Point(100, 100), Point(200, 160)));
        settle();
        ASSERT_EQ(marked(), 1u);
        ASSERT_EQ(run(r.pCommand), QfxDispatchError::None);
        settle();
        // The count stays at one, so the path must take the rectangle's place and not appear
        // beside it.
        ASSERT_EQ(page().GetObjCount(), 1u);
        QdrPathObj* pPath = lastPath();
        ASSERT_TRUE(pPath) << "still " << obj(0)->GetObjIdentifier();
        EXPECT_EQ(pPath->GetObjIdentifier(), r.nKind);
        // The conversion may change the kind of the object but not its extent.
        EXPECT_EQ(pPath->GetSnapRect(), logicRect(Point(100, 100), Point(200, 160)));
    }
}

TEST_F(DrawPaths, APathDrawnForTheAnimationPaneBecomesEachTargetsMotionPath)
{
    namespace orv = com::tav::quor::orv;
    using ShapeRef = orv::Reference<com::tav::quor::drawing::XShape>;
    // The effects' nodes come from the animation component.
    const auto xOldContext = office::getProcessComponentContext();
    office::OfficeSetup aSetup;
    aSetup.components = {rtl::OUString(u"libanimcore.so")};
    const auto xContext = office::createOfficeContext(aSetup);
    ASSERT_TRUE(xContext.is()) << "the animation component does not start";
    // The context is replaced for the whole process, so it has to be put back for later tests.
    // That is the task of the guard below, which also runs when an assertion returns early.
    office::setProcessComponentContext(xContext);
    // The context and its service manager hold each other until the context is disposed.
    struct Restore
    {
        decltype(xOldContext) xOld;
        decltype(xContext) xOwn;
        ~Restore()
        {
            // The old context goes back first, so the process does not refer to a context that is
            // already disposed.
            office::setProcessComponentContext(xOld);
            // The query gives an empty reference when the context has no XComponent, and then
            // there is nothing to dispose.
            if (orv::Reference<com::tav::quor::lang::XComponent> x{xOwn, orv::QUERY}; x.is())
                x->dispose();
        }
    } aRestore{xOldContext, xContext};
    std::vector<QdrObject*> aTargets;
    for (const Rectangle& rRect :
         {Rectangle(1000, 1000, 3000, 3000), Rectangle(5000, 1000, 7000, 3000)})
    {
        QdrObject* pObj = QdrObjFactory::MakeNewObject(QdrInventor, OBJ_RECT, nullptr, &maDoc);
        pObj->SetLogicRect(rRect);
        ASSERT_TRUE(view().InsertObjectAtView(pObj));
        aTargets.push_back(pObj);
    }
    // Inserting marks an object, so the marks are cleared. The targets must come from the
    // command's arguments and not from the selection.
    view().UnmarkAllObj();
    // The duration comes first, then the shapes. The same 3.0 and the same two shapes are looked
    // for in the effects below, in this order.
    const orv::Sequence<orv::Any> aArgs{orv::Any(3.0),
                                        orv::Any(ShapeRef(aTargets[0]->getOrvShape(), orv::QUERY)),
                                        orv::Any(ShapeRef(aTargets[1]->getOrvShape(), orv::QUERY))};
    const QfxUnoAnyItem aItem(27441, orv::Any(aArgs));
    // Executed by slot number because the command needs the item with it. The tool has to keep
    // these arguments until the path is finished.
    mpDispatcher->Execute(10395, QFX_CALLMODE_SYNCHRON, {&aItem});
    settle();
    ASSERT_EQ(currentTool(), 10395);
    drawByClicks({Point(300, 300), Point(400, 300), Point(400, 360)}, true);
    // The drawn path is gone; the targets stay.
    ASSERT_EQ(page().GetObjCount(), 2u);
    // The targets are compared by pointer: they must be the same objects in the same order, not
    // copies.
    EXPECT_EQ(obj(0), aTargets[0]);
    EXPECT_EQ(obj(1), aTargets[1]);
    const auto& rEffects = page().getMainSequence()->getSequence();
    ASSERT_EQ(rEffects.size(), 2u);
    sal_Int16 nWant = 1; // on click, then with the previous
    for (size_t i = 0; i < 2; ++i)
    {
        // The iterator is advanced from the start on each round, so the container needs no index
        // access.
        auto it = std::next(rEffects.begin(), long(i));
        EXPECT_EQ((*it)->getTargetShape(), ShapeRef(aTargets[i]->getOrvShape(), orv::QUERY)) << i;
        EXPECT_EQ((*it)->getDuration(), 3.0) << i;
        EXPECT_EQ((*it)->getNodeType(), nWant) << i;
        EXPECT_EQ((*it)->getPresetClass(), 4) << i;
        // The first effect is expected with node type 1 and those after it with 2, so one click
        // starts both.
        nWant = 2;
    }
    EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
}

// ---- form controls --------------------------------------------------------------------------

constexpr sal_uInt16 CONTROL_BUTTON = 2;

// Stands in for the form layer's object factory: buttons only.
struct ControlMaker
{
    // Declares the handler together with the static LinkStubMakeObject, which the test below
    // passes to its Link.
    DECL_LINK(MakeObject, QdrObjFactory*);
};

IMPL_LINK(ControlMaker, MakeObject, QdrObjFactory*, pFactory)
{
    // Both inventor and identifier must match. For any other pair pNewObj is left as it was, so
    // this handler supplies no object.
    if (pFactory->nInventor == FmFormInventor && pFactory->nIdentifier == CONTROL_BUTTON)
        pFactory->pNewObj = new QdrOrvObj(u"com.tav.quor.form.component.CommandButton");
    return 0;
}

TEST_F(DrawPaths, AControlIsDrawnOnTheControlsLayerOfItsInventorAndIdentifier)
{
    ControlMaker aMaker;
    const Link aLink(&aMaker, &ControlMaker::LinkStubMakeObject);
    QdrObjFactory::InsertMakeObjectHdl(aLink);
    const rtl::OUString aControls = QdResId(20753).toString();
    const struct
    {
        sal_uInt16 nIdentifier;
        // The second identifier is one the handler does not know. It shows what a drag does when
        // no object can be made.
        bool bMade;
    } aCases[] = {{CONTROL_BUTTON, true}, {CONTROL_BUTTON + 1, false}};
    for (const auto& r : aCases)
    {
        SCOPED_TRACE(r.nIdentifier);
        clear();
        // Starts from a known layer, so the return to it after drawing can be told from the
        // controls' layer.
        view().SetActiveLayer(u"layout");
        const QfxUInt32Item aInventor(10632, FmFormInventor);
        const QfxUInt16Item aIdentifier(10631, r.nIdentifier);
        // The tool learns what to create from these two items, the inventor and the identifier.
        mpDispatcher->Execute(10628, QFX_CALLMODE_SYNCHRON, {&aInventor, &aIdentifier});
        settle();
        ASSERT_EQ(currentTool(), 10628);
        EXPECT_EQ(view().GetActiveLayer(), aControls);
        EXPECT_EQ(win().GetPointer(), 54);
        drag(Point(100, 100), Point(200, 160));
        // Without an object from the factory the same drag must leave the page empty.
        ASSERT_EQ(page().GetObjCount(), r.bMade ? 1u : 0u);
        if (r.bMade)
        {
            auto* pControl = dynamic_cast<QdrOrvObj*>(obj(0));
            ASSERT_TRUE(pControl);
            EXPECT_EQ(pControl->GetLogicRect(), logicRect(Point(100, 100), Point(200, 160)));
            // Makes sure the layer exists. Otherwise the next check could pass by comparing two
            // values that both mean not found.
            ASSERT_NE(maDoc.GetLayerAdmin().GetLayerID(aControls), QDRLAYER_NOTFOUND);
            EXPECT_EQ(pControl->GetLayer(), maDoc.GetLayerAdmin().GetLayerID(aControls));
            // Back to the selection: the layer the user had comes back.
            EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
            EXPECT_EQ(view().GetActiveLayer(), u"layout");
        }
        else
            mpDispatcher->Execute(SID_OBJECT_SELECT, QFX_CALLMODE_SYNCHRON, {});
    }
    QdrObjFactory::RemoveMakeObjectHdl(aLink);
}
} // namespace
