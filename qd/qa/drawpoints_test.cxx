// Editing the points of a path in a drawing: the bezier mode toggled, points marked and dragged
// by posted mouse events, and the bezier object bar's commands through the dispatcher, each
// checked in the model and undone.
#include "drawediting.hxx"

#include <func/fusel.hxx>
#include <modulebase/qdresid.hxx>
#include <view/bezierobjectbar.hxx>

#include <appframe/request.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdpoledit.hxx>

#include <vector>

namespace
{
using qdtest::DrawEditingFixture;

// Execute and QueryState take these plain numbers as they stand, so they must equal the ones the
// shell and the bezier bar serve; a number that differs would reach another command or none.
constexpr sal_uInt16 SID_BEZIER_INSERT = 10119, SID_BEZIER_DELETE = 10120, SID_BEZIER_MOVE = 10121,
                     SID_BEZIER_CLOSE = 10122, SID_BEZIER_SMOOTH = 10123, SID_BEZIER_EDIT = 10126,
                     SID_BEZIER_CUTLINE = 10127, SID_BEZIER_ELIMINATE_POINTS = 27030,
                     SID_BEZIER_CONVERT = 27065, SID_BEZIER_EDGE = 27066, SID_BEZIER_SYMMTR = 27067;
// Every slot above except SID_BEZIER_EDIT, which switches the point mode itself. The protection
// test walks this array, so a new bar command is covered there only once it is added here.
constexpr sal_uInt16 aBarSlots[] = {SID_BEZIER_INSERT,
                                    SID_BEZIER_DELETE,
                                    SID_BEZIER_MOVE,
                                    SID_BEZIER_CLOSE,
                                    SID_BEZIER_SMOOTH,
                                    SID_BEZIER_CUTLINE,
                                    SID_BEZIER_ELIMINATE_POINTS,
                                    SID_BEZIER_CONVERT,
                                    SID_BEZIER_EDGE,
                                    SID_BEZIER_SYMMTR};

// Each test starts with one open path of three points and an empty undo stack. Point mode and the
// bar are switched on by the test itself, with pointMode() first and pushBar() after it.
class DrawPoints : public DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        // a polyline through three points, 2 cm apart
        Polygon aLine;
        // Indexes 0, 1 and 2 lie at x 2000, 4000 and 6000 on one row. The tests mostly work on
        // index 1 because it has a neighbour on both sides.
        for (const Point& r : {Point(2000, 4000), Point(4000, 4000), Point(6000, 4000)})
            aLine.Insert(POLY_APPEND, r);
        // Inserting hands the object on, and mpPath remains as a plain pointer for reading the
        // model. The tests enter point mode without clicking the path first, so the insertion has
        // to leave it marked.
        mpPath = new QdrPathObj(OBJ_PLIN, PolyPolygon(aLine));
        mpPath->SetModel(&maDoc);
        ASSERT_TRUE(view().InsertObjectAtView(mpPath));
        // Undo actions are counted from zero. One left over from the insertion would shift the
        // counts, and the loop that undoes everything in the saving test would take the path away
        // as well.
        maUndoManager.Clear();
    }
    void TearDown() override
    {
        if (mpBar)
        {
            // The dispatcher refers to the bar, so the bar is popped and the change flushed before
            // the object is destroyed. The base class takes down the shell and dispatcher only
            // after that.
            mpDispatcher->Pop(*mpBar);
            mpDispatcher->Flush();
            mpBar.reset();
        }
        DrawEditingFixture::TearDown();
    }
    Point pixel(const Point& rLogic) { return win().LogicToPixel(rLogic); }
    const Point& point(sal_uInt16 n) const
    {
        // Read from the model at each call, so it shows the result of the last command. The index
        // counts control points too: once the segment after point 1 is a curve, index 2 is a
        // control point and the last path point is index 4.
        return mpPath->GetPathPoly().GetObject(0).GetPoint(n);
    }
    void pushBar()
    {
        // Flush makes the push take effect at once; the next state query or command already has to
        // find the bar on the dispatcher's stack.
        mpBar = std::make_unique<qd::BezierObjectBar>(mpShell.get(), &view());
        mpDispatcher->Push(*mpBar);
        mpDispatcher->Flush();
    }
    void pointMode()
    {
        // The slot is a toggle, so a second call would leave the mode again. A failed ASSERT ends
        // only this helper, not the test that called it.
        mpDispatcher->Execute(SID_BEZIER_EDIT, QFX_CALLMODE_SYNCHRON);
        settle();
        ASSERT_FALSE(view().IsFrameHandles());
    }
    QfxItemState state(sal_uInt16 nSlot, const QfxPoolItem*& rpState)
    {
        // Cleared first, so that a null pointer afterwards means the query gave no item, not that
        // an old one was left in place.
        rpState = nullptr;
        return mpDispatcher->QueryState(nSlot, rpState);
    }
    bool checked(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        state(nSlot, pState);
        // A missing item or one of another type reads as unchecked. A false result therefore does
        // not tell whether the command is off or disabled; enabled() answers that.
        const auto* pBool = dynamic_cast<const QfxBoolItem*>(pState);
        return pBool && pBool->GetValue();
    }
    bool enabled(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return state(nSlot, pState) != QFX_ITEM_DISABLED;
    }
    void run(sal_uInt16 nSlot)
    {
        // Synchronous execution followed by settle() lets the caller check the model on its very
        // next line.
        mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON);
        settle();
    }

    QdrPathObj* mpPath = nullptr;
    std::unique_ptr<qd::BezierObjectBar> mpBar;
};

TEST_F(DrawPoints, BezierModeShowsThePointsAndClicksMarkThem)
{
    EXPECT_FALSE(checked(SID_BEZIER_EDIT));
    pointMode();
    EXPECT_TRUE(checked(SID_BEZIER_EDIT));
    EXPECT_EQ(view().GetContext(), QDRCONTEXT_POINTEDIT);
    // One handle for each path point; in frame mode the same path shows eight, at the corners and
    // the middles of the sides.
    EXPECT_EQ(view().GetHdlList().GetHdlCount(), 3u);

    // The marked set goes through {1}, {1, 2}, {2} and {0} in the four clicks, so each check
    // depends on the clicks before it.
    click(pixel(point(1)));
    EXPECT_EQ(view().GetMarkedPointCount(), 1u);
    EXPECT_TRUE(view().IsPointMarked(mpPath, 1));
    click(pixel(point(2)), KEY_SHIFT);
    EXPECT_EQ(view().GetMarkedPointCount(), 2u) << "Shift adds";
    click(pixel(point(1)), KEY_SHIFT);
    EXPECT_FALSE(view().IsPointMarked(mpPath, 1)) << "Shift on a marked point takes it away";
    click(pixel(point(0)));
    EXPECT_EQ(view().GetMarkedPointCount(), 1u) << "a plain click marks that point alone";
    EXPECT_TRUE(view().IsPointMarked(mpPath, 0));

    mpDispatcher->Execute(SID_BEZIER_EDIT, QFX_CALLMODE_SYNCHRON);
    settle();
    EXPECT_TRUE(view().IsFrameHandles());
    EXPECT_EQ(view().GetHdlList().GetHdlCount(), 8u);
}

TEST_F(DrawPoints, DraggingAPointMovesItAndUndoPutsItBack)
{
    pointMode();
    const Point aFrom = pixel(point(1));
    // Forty pixels up and none sideways. The expected position adds only the logic distance
    // between the two pixels to 4000, because turning a logic point into a pixel rounds and aFrom
    // need not map back to exactly (4000, 4000).
    const Point aTo(aFrom.X(), aFrom.Y() - 40);
    drag(aFrom, aTo);
    // moved as the pointer moved (logic positions of pixels, as the window maps them)
    EXPECT_EQ(point(1), Point(4000 + logic(aTo).X() - logic(aFrom).X(),
                              4000 + logic(aTo).Y() - logic(aFrom).Y()));
    EXPECT_EQ(point(0), Point(2000, 4000));
    // Press, moves and release together leave a single action, so one Undo is enough to bring the
    // point back.
    ASSERT_EQ(maUndoManager.GetUndoActionCount(), 1u);
    maUndoManager.Undo();
    EXPECT_EQ(point(1), Point(4000, 4000));
}

TEST_F(DrawPoints, ARectangleOnTheMarkedPathMarksPoints)
{
    pointMode();
    // with Ctrl, a press on the marked path begins a rectangle that marks points
    // (just below the line, within the hit tolerance, up to above it)
    const Point aStart = pixel(Point(3000, 4030));
    // The rectangle spans x 3000 to 7000 and y 3000 to 4030. Points 1 and 2, at (4000, 4000) and
    // (6000, 4000), fall inside it, while point 0 at x 2000 stays outside. Ctrl is held from the
    // press to the release.
    press(aStart, KEY_MOD1);
    moveTo(pixel(Point(5000, 3500)), KEY_MOD1);
    moveTo(pixel(Point(7000, 3000)), KEY_MOD1);
    release(pixel(Point(7000, 3000)), KEY_MOD1);
    EXPECT_FALSE(view().IsPointMarked(mpPath, 0));
    EXPECT_TRUE(view().IsPointMarked(mpPath, 1));
    EXPECT_TRUE(view().IsPointMarked(mpPath, 2));
}

TEST_F(DrawPoints, InsertModeInsertsAPointWherePressed)
{
    pointMode();
    pushBar();
    // Move is the mode in force before a bar command has chosen another.
    EXPECT_TRUE(checked(SID_BEZIER_MOVE));
    run(SID_BEZIER_INSERT);
    EXPECT_TRUE(checked(SID_BEZIER_INSERT));
    // Fetched after the command has run, since the command may replace the current function. The
    // mode has to show in three places: the bar's state, the function and the view.
    auto* pFunc = dynamic_cast<qd::FuSelection*>(mpShell->GetCurrentFunction().get());
    ASSERT_NE(pFunc, nullptr);
    EXPECT_EQ(pFunc->GetEditMode(), SID_BEZIER_INSERT);
    EXPECT_TRUE(view().IsInsObjPointMode());

    // Halfway between points 1 and 2, so the new point gets index 2 and the old last point moves
    // on to index 3. The new point ends exactly under the pointer, not at an offset as a dragged
    // existing point does.
    const Point aPress = pixel(Point(5000, 4000));
    const Point aTo(aPress.X(), aPress.Y() + 30);
    drag(aPress, aTo);
    ASSERT_EQ(mpPath->GetPathPoly().GetObject(0).GetSize(), 4u);
    EXPECT_EQ(point(2), logic(aTo));
    EXPECT_TRUE(view().IsPointMarked(mpPath, 2));
    ASSERT_EQ(maUndoManager.GetUndoActionCount(), 1u) << "insertion and drag together";
    maUndoManager.Undo();
    EXPECT_EQ(mpPath->GetPathPoly().GetObject(0).GetSize(), 3u);

    run(SID_BEZIER_MOVE);
    EXPECT_FALSE(view().IsInsObjPointMode());
}

TEST_F(DrawPoints, BarCommandsEditTheMarkedPointsAsOneUndoStepEach)
{
    pointMode();
    pushBar();
    click(pixel(point(1)));
    ASSERT_TRUE(view().IsPointMarked(mpPath, 1));

    // a polyline's points join no curves
    EXPECT_FALSE(enabled(SID_BEZIER_SMOOTH));
    EXPECT_FALSE(enabled(SID_BEZIER_EDGE));
    EXPECT_FALSE(enabled(SID_BEZIER_SYMMTR));
    EXPECT_TRUE(enabled(SID_BEZIER_CONVERT));
    EXPECT_FALSE(checked(SID_BEZIER_CONVERT));
    EXPECT_FALSE(checked(SID_BEZIER_CLOSE));

    // The segment after the marked point becomes a curve and gains two control points: 3 + 2 = 5,
    // with the controls at indexes 2 and 3.
    run(SID_BEZIER_CONVERT);
    ASSERT_EQ(mpPath->GetPathPoly().GetObject(0).GetSize(), 5u);
    EXPECT_TRUE(mpPath->GetPathPoly().GetObject(0).IsControl(2));
    EXPECT_TRUE(checked(SID_BEZIER_CONVERT));
    EXPECT_TRUE(enabled(SID_BEZIER_SMOOTH)) << "now beside a curve";
    EXPECT_TRUE(checked(SID_BEZIER_EDGE));
    run(SID_BEZIER_SMOOTH);
    EXPECT_EQ(mpPath->GetPathPoly().GetObject(0).GetFlags(1), POLY_SMOOTH);
    EXPECT_TRUE(checked(SID_BEZIER_SMOOTH));
    run(SID_BEZIER_SYMMTR);
    EXPECT_TRUE(checked(SID_BEZIER_SYMMTR));
    // Convert, smooth and symmetric are one action each, so three Undos lead back to the
    // three-point polyline.
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 3u);
    maUndoManager.Undo();
    maUndoManager.Undo();
    maUndoManager.Undo();
    EXPECT_EQ(mpPath->GetPathPoly().GetObject(0).GetSize(), 3u);

    run(SID_BEZIER_CLOSE);
    EXPECT_EQ(mpPath->GetObjIdentifier(), OBJ_POLY);
    // The three undone actions no longer count, so closing is the only one. Its text is compared
    // with the resource, which keeps the check independent of the interface language.
    ASSERT_EQ(maUndoManager.GetUndoActionCount(), 1u);
    EXPECT_EQ(maUndoManager.GetUndoActionComment(0), QdResId(20127).toString());
    maUndoManager.Undo();
    EXPECT_EQ(mpPath->GetObjIdentifier(), OBJ_PLIN);

    // Cutting needs a marked point, so it is marked anew after the Undo. Cut at the middle point,
    // the line becomes two objects.
    click(pixel(point(1)));
    run(SID_BEZIER_CUTLINE);
    EXPECT_EQ(page().GetObjCount(), 2u);
    maUndoManager.Undo();
    EXPECT_EQ(page().GetObjCount(), 1u);

    EXPECT_FALSE(checked(SID_BEZIER_ELIMINATE_POINTS));
    // A setting of the view, not an edit of the path. It stays on, which is why it comes last.
    run(SID_BEZIER_ELIMINATE_POINTS);
    EXPECT_TRUE(view().IsEliminatePolyPoints());
    EXPECT_TRUE(checked(SID_BEZIER_ELIMINATE_POINTS));
}

TEST_F(DrawPoints, DeletingTheLastPointsUnmarksThePath)
{
    pointMode();
    pushBar();
    click(pixel(point(0)));
    click(pixel(point(1)), KEY_SHIFT);
    ASSERT_EQ(view().GetMarkedPointCount(), 2u);
    // With two of three points gone, a single point is left, which makes no line, so the whole
    // object leaves the page and its mark goes too. One Undo brings it back.
    run(SID_BEZIER_DELETE);
    EXPECT_EQ(page().GetObjCount(), 0u);
    EXPECT_FALSE(view().AreObjectsMarked());
    EXPECT_NE(dynamic_cast<qd::FuSelection*>(mpShell->GetCurrentFunction().get()), nullptr)
        << "back to the selection";
    maUndoManager.Undo();
    EXPECT_EQ(page().GetObjCount(), 1u);
}

TEST_F(DrawPoints, AProtectedCurveDisablesEveryBezierCommand)
{
    pointMode();
    pushBar();
    click(pixel(point(1)));
    // The first pass protects only the position, the second only the size, so either protection
    // alone must disable all ten commands.
    for (const bool bSize : {false, true})
    {
        mpPath->SetMoveProtect(!bSize);
        mpPath->SetResizeProtect(bSize);
        for (sal_uInt16 nSlot : aBarSlots)
            EXPECT_FALSE(enabled(nSlot)) << nSlot << (bSize ? " size" : " move");
    }
    // The second pass has already cleared the move protection, so the path is now free of both.
    // Delete being enabled again shows that the protection had disabled it, not a missing point
    // mark.
    mpPath->SetResizeProtect(false);
    EXPECT_TRUE(enabled(SID_BEZIER_DELETE));
}
TEST_F(DrawPoints, TheEditedPathIsSavedWithItsNewPoints)
{
    struct Case
    {
        std::vector<sal_uInt16> aSlots;
        const char* pSaved; // element, point count or whether the path has curves
    };
    // Converting twice makes the segment straight again, so the path is saved as a polyline. The
    // empty case gives the result without any command.
    const Case aCases[] = {
        {{}, "polyline 3\n"},
        {{SID_BEZIER_DELETE}, "polyline 2\n"},
        {{SID_BEZIER_CLOSE}, "polygon 3\n"},
        {{SID_BEZIER_CONVERT}, "path curved\n"},
        {{SID_BEZIER_CONVERT, SID_BEZIER_CONVERT}, "polyline 3\n"},
    };
    pointMode();
    pushBar();
    for (const Case& r : aCases)
    {
        // The click relies on the path being back in its first shape, which the undo loop and the
        // size check at the end of each pass ensure.
        click(pixel(point(1)));
        ASSERT_TRUE(view().IsPointMarked(mpPath, 1));
        for (sal_uInt16 nSlot : r.aSlots)
            run(nSlot);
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
        EXPECT_EQ(aSaved, r.pSaved) << r.aSlots.size() << " commands";
        // A case leaves as many actions as it ran commands, from none to two, so the loop runs
        // until the stack is empty.
        while (maUndoManager.GetUndoActionCount() > 0)
            maUndoManager.Undo();
        ASSERT_EQ(mpPath->GetPathPoly().GetObject(0).GetSize(), 3u);
    }
}
} // namespace

TEST_F(DrawPoints, CtrlTabMovesTheHandleFocusAndSpaceMarksTheFocusedPoint)
{
    pointMode();
    ASSERT_EQ(view().GetHdlList().GetHdlCount(), 3u);
    const auto focused = [this]() -> int
    {
        // Gives -1 both when no handle has the focus and when the focused one does not belong to a
        // point, as the cast yields null in either case.
        const auto* pHdl = dynamic_cast<const QdrPolyHdl*>(view().GetHdlList().GetFocusHdl());
        return pHdl ? int(pHdl->GetPointIndex()) : -1;
    };
    key(KEY_TAB, 0, KEY_MOD1);
    EXPECT_EQ(focused(), 0);
    key(KEY_SPACE);
    EXPECT_TRUE(view().IsPointMarked(mpPath, 0));
    EXPECT_EQ(focused(), 0) << "the focus stays on the point";

    key(KEY_TAB, 0, KEY_MOD2);
    EXPECT_EQ(focused(), 1) << "Alt as Ctrl";
    key(KEY_SPACE, 0, KEY_SHIFT);
    EXPECT_EQ(view().GetMarkedPointCount(), 2u) << "Shift adds the point";
    key(KEY_SPACE);
    EXPECT_EQ(view().GetMarkedPointCount(), 2u) << "a marked point stays marked without Shift";
    key(KEY_SPACE, 0, KEY_SHIFT);
    EXPECT_FALSE(view().IsPointMarked(mpPath, 1)) << "Shift takes a marked point away";
    EXPECT_TRUE(view().IsPointMarked(mpPath, 0));

    key(KEY_TAB, 0, KEY_MOD1);
    EXPECT_EQ(focused(), 2);
    key(KEY_SPACE);
    EXPECT_EQ(view().GetMarkedPointCount(), 1u) << "a plain Space marks the point alone";
    EXPECT_TRUE(view().IsPointMarked(mpPath, 2));
    key(KEY_TAB, 0, KEY_MOD1 | KEY_SHIFT);
    EXPECT_EQ(focused(), 1) << "Shift goes back";
    // From point 1 the first Tab reaches point 2 and the second goes past the end, where the focus
    // rests on no handle instead of wrapping straight to point 0.
    key(KEY_TAB, 0, KEY_MOD1);
    key(KEY_TAB, 0, KEY_MOD1);
    EXPECT_EQ(focused(), -1) << "after the last no handle has the focus";
    key(KEY_SPACE);
    EXPECT_EQ(view().GetMarkedPointCount(), 1u) << "Space without a focused point does nothing";
}

TEST_F(DrawPoints, MovingTheHandleFocusPaintsTheOldAndTheNewFocusedHandleAgain)
{
    pointMode();
    ASSERT_EQ(view().GetHdlList().GetHdlCount(), 3u);
    // A handle is painted 9 pixels square: its corners 4 pixels from its centre.
    const auto covers = [this](const Rectangle& rInvalid, sal_uInt16 n)
    {
        // Holding two opposite corners is enough, because an upright rectangle that contains both
        // contains the whole square: 4 + 1 + 4 = 9 pixels a side.
        const Point aCentre = pixel(point(n));
        return rInvalid.IsInside(Point(aCentre.X() - 4, aCentre.Y() - 4)) &&
               rInvalid.IsInside(Point(aCentre.X() + 4, aCentre.Y() + 4));
    };
    // Painting empties the invalid area, so whatever is invalid after the key comes from the focus
    // change alone.
    RenderWindow(win());
    ASSERT_TRUE(win().GetInvalidRectPixel().IsEmpty());
    key(KEY_TAB, 0, KEY_MOD1);
    EXPECT_TRUE(covers(win().GetInvalidRectPixel(), 0)) << win().GetInvalidRectPixel();

    RenderWindow(win());
    ASSERT_TRUE(win().GetInvalidRectPixel().IsEmpty());
    key(KEY_TAB, 0, KEY_MOD2);
    // One rectangle around both handles. Point 2 lies further right on the same row, so it would
    // fall inside only if its handle, or the whole window, had been invalidated as well.
    const Rectangle aInvalid = win().GetInvalidRectPixel();
    EXPECT_TRUE(covers(aInvalid, 0)) << "the handle that lost the focus " << aInvalid;
    EXPECT_TRUE(covers(aInvalid, 1)) << "the handle that got it " << aInvalid;
    EXPECT_FALSE(aInvalid.IsInside(pixel(point(2)))) << "the third stays as it was " << aInvalid;
}
