// A slide edited as a user does it: posted mouse and key events into the draw view shell's
// window and commands through its frame's dispatcher, the model checked after each step, undo
// of each edit, and the saved package read back by another program.
#include "drawediting.hxx"

#include <guikit/virdev.hxx>

#include <guikit/clipboard.hxx>
#include <guikit/font.hxx>
#include <func/fucopy.hxx>
#include <slots/editslots.hxx>
#include <modulebase/moduleservices.hxx>
#include <guikit/dialog.hxx>
#include <guikit/edit.hxx>
#include <guikit/msgbox.hxx>
#include <shapekit/namedlg.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/xtable.hxx>
#include <shapekit/baseitems.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/textitems.hxx>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace
{
using qdtest::shapesOfSavedFirstSlide;
using qdtest::SID_DRAW_TEXT;
using qdtest::SID_OBJECT_SELECT;

// Drives the draw view shell with synthetic mouse and key input and with dispatcher commands, then
// checks the page's objects, the marks, the current tool and the undo stack. SetUp has emptied the
// first slide and the undo manager, so obj(0) is the first object a test makes and the indexes
// follow the stacking order from the bottom up. Positions handed to click, drag and press are
// window pixels, so logic() or logicRect() must convert them before they are compared with a model
// rectangle in 1/100 mm. The clipboard and the dialog scripts outlive a test, which is why tests
// that depend on them clear them.
class DrawEditing : public qdtest::DrawEditingFixture
{
};

TEST_F(DrawEditing, TheShellShowsItsPageWithTheSelectionTool)
{
    // These two are assertions because the lines after them dereference the view and its page
    // view; a failed expectation would go on into a null pointer.
    ASSERT_NE(mpShell->GetView(), nullptr);
    ASSERT_NE(view().GetQdrPageView(), nullptr);
    EXPECT_EQ(view().GetQdrPageView()->GetPage(), &page());
    EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
    const QfxPoolItem* pState = nullptr;
    // A tool's slot reports a bool item that is true while the tool is current. The dynamic_cast
    // is asserted before the static_cast, so a null state or an item of another type ends the test
    // rather than being read as a bool.
    EXPECT_EQ(mpDispatcher->QueryState(SID_OBJECT_SELECT, pState), QFX_ITEM_SET);
    ASSERT_NE(dynamic_cast<const QfxBoolItem*>(pState), nullptr);
    EXPECT_TRUE(static_cast<const QfxBoolItem*>(pState)->GetValue());
    // Nothing marked: the commands on marked objects are off.
    EXPECT_EQ(run(u".orv:Delete"), QfxDispatchError::Disabled);
    EXPECT_EQ(run(u".orv:BringToFront"), QfxDispatchError::Disabled);
    EXPECT_EQ(run(u".orv:SelectAll"), QfxDispatchError::Disabled) << "the page is empty";
}

TEST_F(DrawEditing, EachShapeToolDrawsItsKindAndUndoRemovesIt)
{
    // nKind is the identifier the finished object must report. With bSquare both sides must equal
    // the dragged width. bFilled is compared with the fill style only for closed shapes, so its
    // value in the line's row has no effect.
    struct Case
    {
        const char16_t* pCommand;
        sal_uInt16 nKind;
        bool bSquare;
        bool bFilled;
    } const aCases[] = {
        {u".orv:Rect", OBJ_RECT, false, true},
        {u".orv:Ellipse", OBJ_CIRC, false, true},
        {u".orv:Rect_Unfilled", OBJ_RECT, false, false},
        {u".orv:Square", OBJ_RECT, true, true},
        {u".orv:Circle_Unfilled", OBJ_CIRC, true, false},
        {u".orv:Line", OBJ_LINE, false, true},
    };
    // The drag spans 120 by 60 pixels. The sides differ on purpose: a square must come out 120
    // pixels wide and high, while a free shape ends exactly at the release point, so the two
    // results cannot be mistaken for each other.
    const Point aFrom(100, 100), aTo(220, 160);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(rtl::OUString(c.pCommand).toUtf8().getStr());
        ASSERT_EQ(run(c.pCommand), QfxDispatchError::None);
        // Checked before the drag, because the tool hands back to the selection tool as soon as it
        // has drawn one object.
        EXPECT_NE(currentTool(), SID_OBJECT_SELECT);
        drag(aFrom, aTo);
        ASSERT_EQ(page().GetObjCount(), 1u);
        QdrObject* pObj = obj(0);
        EXPECT_EQ(pObj->GetObjIdentifier(), c.nKind);
        const Rectangle aExpected = logicRect(aFrom, aTo);
        const Rectangle& rGot = pObj->GetLogicRect();
        EXPECT_EQ(rGot.TopLeft(), aExpected.TopLeft());
        if (c.bSquare)
        {
            // The longer side wins.
            EXPECT_EQ(rGot.GetWidth(), aExpected.GetWidth());
            EXPECT_EQ(rGot.GetHeight(), aExpected.GetWidth());
        }
        else
            EXPECT_EQ(rGot.BottomRight(), aExpected.BottomRight());
        if (c.nKind != OBJ_LINE)
        {
            const auto& rFill =
                static_cast<const XFillStyleItem&>(pObj->GetMergedItem(XATTR_FILLSTYLE));
            EXPECT_EQ(rFill.GetValue() == XFILL_NONE, !c.bFilled);
        }
        EXPECT_EQ(marked(), 1u);
        EXPECT_EQ(view().GetHdlList().GetHdlCount(), 8u) << "the new object shows its handles";
        // One object, and the tool hands over to the selection tool.
        EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
        EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
        EXPECT_EQ(page().GetObjCount(), 0u);
        EXPECT_EQ(marked(), 0u);
        EXPECT_EQ(run(u".orv:Redo"), QfxDispatchError::None);
        EXPECT_EQ(page().GetObjCount(), 1u);
        // The second undo empties the page again. The next case relies on that: it asserts exactly
        // one object after its drag and takes it from index 0.
        EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    }
}

// Insert Table is offered only where a table can go: not onto a locked or hidden active layer,
// nor while the watering can applies styles or the document is edited in place inside another.
// The table designs stay offered throughout.
TEST_F(DrawEditing, InsertTableIsOfferedOnlyWhereATableCanGo)
{
    // Anything but a disabled state counts as offered, so a slot that reports no value still
    // passes. The query reads the state and does not run the command.
    const auto offered = [this](sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    };
    // New objects go onto the document's first layer, as its tab makes it active.
    ASSERT_NE(maDoc.GetLayerAdmin().GetLayer(0), nullptr);
    const rtl::OUString aLayer = maDoc.GetLayerAdmin().GetLayer(0)->GetName();
    // The layer cases below lock and hide by this name. It has to be the active layer's name,
    // since a lock on some other layer would not bear on where the table goes.
    view().SetActiveLayer(aLayer);
    // aSet(true) puts the obstacle in place and aSet(false) takes it away. The hidden layer
    // negates its argument because SetLayerVisible takes the opposite sense. The watering can is
    // set by a free function of the module, not on this view, so leaving it on could reach beyond
    // this test.
    const struct
    {
        const char* what;
        std::function<void(bool)> aSet;
    } aCases[] = {
        {"a locked layer", [&](bool b) { view().SetLayerLocked(aLayer, b); }},
        {"a hidden layer", [&](bool b) { view().SetLayerVisible(aLayer, !b); }},
        {"the watering can", [](bool b) { qd::SetModuleWaterCan(b); }},
        {"the document edited in place in a container",
         [&](bool b) { mpFrame->GetFrame().SetInPlace(b); }},
    };
    // Shows that the command is available with no obstacle; without this baseline a disabled state
    // inside the loop would prove nothing about the obstacle.
    EXPECT_TRUE(offered(10141));
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.what);
        c.aSet(true);
        EXPECT_FALSE(offered(10141));
        EXPECT_TRUE(offered(10429)) << "the table designs";
        EXPECT_EQ(run(u".orv:InsertTable"), QfxDispatchError::Disabled);
        // Each case removes its own obstacle before the next one starts. The expectation that
        // follows shows that this obstacle alone had switched the command off.
        c.aSet(false);
        EXPECT_TRUE(offered(10141));
    }
}

// A new table is 141 mm wide and 2 mm high at first; its rows then grow to one empty line of
// text each, all alike, and the table is centred in the view.
TEST_F(DrawEditing, ANewTableHasRowsOfOneLine)
{
    maDoc.CreateDefaultTableDesigns();
    // The request carries 2 columns and 3 rows as items. The three rows come back as the size of
    // the row height list below; the column count is not checked here.
    const QfxUInt16Item aColumns(10218, 2), aRows(10219, 3);
    mpDispatcher->Execute(10141, QFX_CALLMODE_SYNCHRON, {&aColumns, &aRows});
    ASSERT_EQ(page().GetObjCount(), 1u);
    const auto* pTable = dynamic_cast<const qdr::table::QdrTableObj*>(obj(0));
    ASSERT_NE(pTable, nullptr);
    const std::vector<long> aHeights = pTable->GetRowHeights();
    ASSERT_EQ(aHeights.size(), 3u);
    EXPECT_EQ(aHeights[0], aHeights[1]);
    EXPECT_EQ(aHeights[1], aHeights[2]);
    // The reference device measures in 1/100 mm, the unit of the table's own row heights, so the
    // optimal height can be compared with them directly. In the same unit the 141 mm width reads
    // 14100.
    VirtualDevice aRef;
    aRef.SetMapMode(MapMode(MAP_100TH_MM));
    EXPECT_EQ(aHeights[0], pTable->GetOptimalRowHeight(aRef, 0)) << "one empty line";
    // 200 is the first height of the whole table, 2 mm. Shared among three rows it would give
    // about 66 each, so a row above 200 must have grown to its text.
    EXPECT_GT(aHeights[0], 200) << "a line of text is taller than the first share";
    const Rectangle aRect = pTable->GetLogicRect();
    EXPECT_EQ(aRect.GetWidth(), 14100);
    EXPECT_EQ(aRect.GetHeight(), aHeights[0] * 3);
    // The window's pixel area is converted to logic units to find the visible part of the page.
    // Only the vertical centre is compared, with 2/100 mm allowed for rounding in the conversion
    // and in halving the heights.
    const Rectangle aVisible = win().PixelToLogic(Rectangle(Point(), win().GetOutputSizePixel()));
    EXPECT_LE(std::abs(aRect.Center().Y() - aVisible.Center().Y()), 2);
}

// A new table takes the design its request names, "default" when it names none; a name the
// document has no design of leaves the table as it was made.
TEST_F(DrawEditing, ANewTableTakesTheDesignItsRequestNames)
{
    maDoc.CreateDefaultTableDesigns(); // as every new document has them
    struct Case
    {
        const char* what;
        const char16_t* request;
        const char* design;
    };
    for (const Case& c :
         {Case{"a design of the document", u"orange", "orange"}, Case{"no design", u"", "default"},
          Case{"a design the document lacks", u"nope", ""}})
    {
        SCOPED_TRACE(c.what);
        // Tables from the earlier cases stay on the page, so the new one is found at the old
        // count: index 0, then 1, then 2.
        const size_t nBefore = page().GetObjCount();
        const QfxUInt16Item aColumns(10218, 2), aRows(10219, 3);
        const QfxStringItem aStyle(11088, c.request);
        mpDispatcher->Execute(10141, QFX_CALLMODE_SYNCHRON, {&aColumns, &aRows, &aStyle});
        ASSERT_EQ(page().GetObjCount(), nBefore + 1);
        const auto* pTable = dynamic_cast<const qdr::table::QdrTableObj*>(obj(nBefore));
        ASSERT_NE(pTable, nullptr);
        EXPECT_EQ(pTable->GetDesignName().toUtf8().getStr(), std::string(c.design));
    }
}

// The table designs end a function that waits for one click (in front of an object): the tool
// that was on before it comes back.
TEST_F(DrawEditing, TheTableDesignsEndAWaitingFunction)
{
    // The command needs a marked object. drawRect leaves the new rectangle marked and the
    // selection tool current, which the two assertions below confirm before the function is
    // started.
    drawRect(Point(40, 40), Point(90, 80));
    ASSERT_EQ(marked(), 1u);
    ASSERT_EQ(currentTool(), SID_OBJECT_SELECT);
    ASSERT_EQ(run(u".orv:BeforeObject"), QfxDispatchError::None);
    ASSERT_NE(currentTool(), SID_OBJECT_SELECT) << "the function waits for the click";
    // The answer is queued before the command runs. Because the dialog is cancelled, no design is
    // chosen, and the return of the selection tool must come from the command itself.
    DialogScript::PushResult(RET_CANCEL);
    run(u".orv:TableDesign");
    DialogScript::Reset();
    EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
}

TEST_F(DrawEditing, TheSameToolTwiceStaysOnAndAClickAloneCreatesNothing)
{
    ASSERT_EQ(run(u".orv:Rect"), QfxDispatchError::None);
    // Choosing a tool that is already current makes it permanent. Chosen once, it would hand over
    // to the selection tool after the first drag, and the second drag would draw no rectangle.
    ASSERT_EQ(run(u".orv:Rect"), QfxDispatchError::None);
    drag(Point(50, 50), Point(100, 90));
    drag(Point(150, 50), Point(200, 90));
    EXPECT_EQ(page().GetObjCount(), 2u);
    EXPECT_EQ(currentTool(), 10104) << "a permanent tool stays current";
    click(Point(300, 300));
    EXPECT_EQ(page().GetObjCount(), 2u) << "a click without a drag makes no object";
    // Escape ends the tool.
    key(KEY_ESCAPE);
    EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
}

TEST_F(DrawEditing, SelectsByClickShiftClickAndRubberBand)
{
    // The rectangles are 50 pixels wide with gaps of 50 pixels, at the same height. The clicks and
    // bands below depend on these gaps to hit or enclose particular ones.
    QdrObject* pA = drawRect(Point(40, 40), Point(90, 80));
    QdrObject* pB = drawRect(Point(140, 40), Point(190, 80));
    QdrObject* pC = drawRect(Point(240, 40), Point(290, 80));
    ASSERT_EQ(page().GetObjCount(), 3u);
    // drawRect has left C marked, so this click on empty space has a mark to take away.
    click(Point(300, 300));
    EXPECT_EQ(marked(), 0u) << "a click on empty space unmarks";
    click(Point(60, 60));
    ASSERT_EQ(marked(), 1u);
    EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pA);
    click(Point(160, 60), KEY_SHIFT);
    EXPECT_EQ(marked(), 2u) << "Shift adds";
    click(Point(160, 60), KEY_SHIFT);
    EXPECT_EQ(marked(), 1u) << "Shift on a marked object takes it away";
    // A band round B and C, from empty space.
    drag(Point(120, 20), Point(310, 100));
    // The band runs from x 120 to 310 and encloses B (140 to 190) and C (240 to 290) but not A,
    // which ends at 90. A was still marked before; the count of 2 rather than 3 shows that a band
    // without Shift replaces the marks.
    EXPECT_EQ(marked(), 2u);
    // B and C have the same top and bottom, so the rectangle round both runs from B's top left to
    // C's bottom right corner.
    EXPECT_EQ(view().GetMarkedObjRect(),
              Rectangle(pB->GetLogicRect().TopLeft(), pC->GetLogicRect().BottomRight()));
    // A band that only crosses an object marks nothing.
    drag(Point(20, 20), Point(60, 60));
    // The band ends at x 60, inside A, which starts at 40 and ends at 90. A is not enclosed and
    // stays unmarked, and the earlier marks on B and C are gone as well.
    EXPECT_EQ(marked(), 0u);
    // Select all, then Tab walks the objects.
    EXPECT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    EXPECT_EQ(marked(), 3u);
    click(Point(300, 300));
    // With nothing marked, Tab begins at the bottom object of the page, here A. The next Tab goes
    // on from the marked object to the one above it.
    key(KEY_TAB);
    ASSERT_EQ(marked(), 1u);
    EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pA);
    key(KEY_TAB);
    EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pB);
}

// Ctrl+Home, Ctrl+End and Tab mark an object and scroll it into the window when it lies out
// of sight.
TEST_F(DrawEditing, KeysThatMarkAnObjectBringItIntoTheWindow)
{
    // The two squares are put into the page directly and not drawn with the mouse, since the far
    // one has to lie outside the window. Near is inserted first, so it is the first in page order
    // and far is the last.
    QdrObject* pNear = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 2000)));
    QdrObject* pFar = new QdrRectObj(Rectangle(Point(24000, 17000), Size(2000, 2000)));
    page().InsertObject(pNear);
    page().InsertObject(pFar);
    ASSERT_EQ(run(u".orv:Zoom100Percent"), QfxDispatchError::None);
    // A function and not a stored rectangle, because each key scrolls the window and the visible
    // part must be worked out afresh before and after it.
    const auto visible = [this]
    { return win().PixelToLogic(Rectangle(Point(), win().GetOutputSizePixel())); };
    // The order of the rows matters. The targets alternate between far and near, so that each key
    // starts with its target out of sight. The first Tab goes on from near, which Home has just
    // marked, to far; the second finds nothing after far and wraps to near.
    const struct
    {
        sal_uInt16 nCode;
        sal_uInt16 nModifier;
        QdrObject* pTarget;
    } aCases[] = {
        {KEY_END, KEY_MOD1, pFar},
        {KEY_HOME, KEY_MOD1, pNear},
        {KEY_TAB, 0, pFar},
        {KEY_TAB, 0, pNear}, // round again from the start
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.nCode);
        ASSERT_FALSE(visible().IsInside(c.pTarget->GetLogicRect())) << "out of sight before";
        key(c.nCode, 0, c.nModifier);
        ASSERT_EQ(marked(), 1u);
        EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), c.pTarget);
        EXPECT_TRUE(visible().IsInside(c.pTarget->GetLogicRect()));
    }
}

// With Alt a new shape grows from its centre at the press, and a dragged handle resizes the
// shape about its centre.
TEST_F(DrawEditing, AltDrawsAndResizesAboutTheCentre)
{
    ASSERT_EQ(run(u".orv:Rect"), QfxDispatchError::None);
    // The press at (200, 150) is the centre and the release lies 60 pixels to the right and 40
    // below it. The same distances are taken on the other side, so the shape runs from 200 - 60 =
    // 140 to 260 across and from 150 - 40 = 110 to 190 down.
    drag(Point(200, 150), Point(260, 190), KEY_MOD2);
    ASSERT_EQ(page().GetObjCount(), 1u);
    QdrObject* pObj = obj(0);
    // The logic units that one pixel covers, used as the tolerance. Mouse positions are whole
    // pixels, so an edge may be off by up to one pixel's worth. The four edges are compared one by
    // one, so a shifted shape cannot pass for a resized one.
    const long nPixel = logic(Point(1, 1)).X() - logic(Point(0, 0)).X();
    const auto expectNear = [nPixel](const Rectangle& rIs, const Rectangle& rWanted)
    {
        EXPECT_NEAR(rIs.Left(), rWanted.Left(), nPixel);
        EXPECT_NEAR(rIs.Top(), rWanted.Top(), nPixel);
        EXPECT_NEAR(rIs.Right(), rWanted.Right(), nPixel);
        EXPECT_NEAR(rIs.Bottom(), rWanted.Bottom(), nPixel);
    };
    {
        SCOPED_TRACE("drawn from the centre");
        expectNear(pObj->GetLogicRect(), logicRect(Point(140, 110), Point(260, 190)));
    }
    ASSERT_EQ(marked(), 1u);
    // The right edge's handle 20 pixels further right: the left edge goes 20 to the left.
    const Point aHandle =
        win().LogicToPixel(Point(pObj->GetLogicRect().Right(), pObj->GetLogicRect().Center().Y()));
    // The middle handle of the right edge changes the width alone. From 260 the edge goes to 280
    // and the left edge answers from 140 to 120, while top and bottom stay at 110 and 190.
    drag(aHandle, Point(aHandle.X() + 20, aHandle.Y()), KEY_MOD2);
    {
        SCOPED_TRACE("resized about the centre");
        expectNear(pObj->GetLogicRect(), logicRect(Point(120, 110), Point(280, 190)));
    }
    EXPECT_FALSE(view().IsResizeAtCenter()) << "only while the button is down";
    // Takes back the resize alone. The shape keeps the size it was drawn with, so drawing and
    // resizing are separate steps.
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    expectNear(pObj->GetLogicRect(), logicRect(Point(140, 110), Point(260, 190)));
}

TEST_F(DrawEditing, DragsMoveAndHandlesResizeEachOneUndoStep)
{
    QdrObject* pObj = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_NE(pObj, nullptr);
    // A copy, because the object's rectangle changes with the drags below and this value is needed
    // again after the undos.
    const Rectangle aStart = pObj->GetLogicRect();
    // The distance is the difference of two converted points. Converting (30, 20) itself would add
    // the position of the window's origin. The drag from (150, 130) to (180, 150) covers the same
    // 30 by 20 pixels.
    const Size aDelta(logic(Point(130, 120)).X() - logic(Point(100, 100)).X(),
                      logic(Point(130, 120)).Y() - logic(Point(100, 100)).Y());
    drag(Point(150, 130), Point(180, 150));
    Rectangle aMoved = aStart;
    aMoved.Move(aDelta.Width(), aDelta.Height());
    EXPECT_EQ(pObj->GetLogicRect(), aMoved);
    EXPECT_EQ(marked(), 1u);

    // The lower right handle, dragged out, grows the frame with the top left kept.
    const Point aCorner = win().LogicToPixel(aMoved.BottomRight());
    // The handle's position comes from the moved rectangle, since the handles travel with the
    // object. Growth is only checked as greater than before, because the corner was rounded to a
    // pixel when the drag began.
    drag(aCorner, Point(aCorner.X() + 40, aCorner.Y() + 20));
    const Rectangle& rResized = pObj->GetLogicRect();
    EXPECT_EQ(rResized.TopLeft(), aMoved.TopLeft());
    EXPECT_GT(rResized.GetWidth(), aMoved.GetWidth());
    EXPECT_GT(rResized.GetHeight(), aMoved.GetHeight());

    // The steps come back in reverse order: the first undo takes the resize and leaves the moved
    // rectangle, the second takes the move.
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(pObj->GetLogicRect(), aMoved);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(pObj->GetLogicRect(), aStart);

    // Arrow keys step the marked object by 1 mm, 10 mm with Shift.
    key(KEY_RIGHT);
    // 100 units are 1 mm, as the model counts in 1/100 mm; the step of 10 mm with Shift is 1000.
    EXPECT_EQ(pObj->GetLogicRect().Left(), aStart.Left() + 100);
    key(KEY_DOWN, 0, KEY_SHIFT);
    EXPECT_EQ(pObj->GetLogicRect().Top(), aStart.Top() + 1000);
}

TEST_F(DrawEditing, EscapeAndRightButtonAbandonADragWithoutAnEdit)
{
    QdrObject* pObj = drawRect(Point(100, 100), Point(200, 160));
    const Rectangle aStart = pObj->GetLogicRect();
    // The stack already holds the step that drew the rectangle, so the count is compared with this
    // value and not with zero.
    const size_t nUndo = maUndoManager.GetUndoActionCount();
    press(Point(150, 130));
    moveTo(Point(250, 250));
    key(KEY_ESCAPE);
    // The move must have ended at Escape, while the button is still down. The release that follows
    // then has no action to finish and must not place the object at (250, 250).
    EXPECT_FALSE(view().IsAction());
    release(Point(250, 250));
    EXPECT_EQ(pObj->GetLogicRect(), aStart);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo) << "nothing half done";

    // A second button during a creation ends it without an object.
    ASSERT_EQ(run(u".orv:Ellipse"), QfxDispatchError::None);
    press(Point(300, 300));
    moveTo(Point(350, 350));
    // The right button goes down while the left one is still held in the middle of the creation.
    // The event is dispatched to the frame's window, so its position is given through top() and
    // not as the draw window's own pixel.
    mpFrame->GetWindow().DispatchMouseButtonDown(
        MouseEvent(top(Point(350, 350)), 1, 0, MOUSE_RIGHT));
    key(KEY_ESCAPE);
    release(Point(350, 350));
    // The one object left is the rectangle from the first half; the ellipse was not made.
    EXPECT_EQ(page().GetObjCount(), 1u);
}

TEST_F(DrawEditing, DeleteKeyAndArrangementCommands)
{
    QdrObject* pA = drawRect(Point(40, 40), Point(120, 100));
    QdrObject* pB = drawRect(Point(150, 60), Point(220, 130));
    ASSERT_EQ(page().GetObjCount(), 2u);
    // The second drawRect left B marked. This click marks A in its place, so the arrangement
    // commands act on A alone.
    click(Point(50, 50));
    ASSERT_EQ(marked(), 1u);
    EXPECT_EQ(run(u".orv:BringToFront"), QfxDispatchError::None);
    // The last index is the top of the stacking order, so index 1 of two objects is the front and
    // index 0 the back.
    EXPECT_EQ(obj(1), pA);
    EXPECT_EQ(run(u".orv:SendToBack"), QfxDispatchError::None);
    EXPECT_EQ(obj(0), pA);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    // Undo takes back only the step to the back. A stays in front of B, and the deletion below
    // relies on this order.
    EXPECT_EQ(obj(1), pA) << "undo restores the order";

    // The point lies in B, which spans 150 to 220 and 60 to 130. B is at index 0 here, so its
    // deletion moves A down to 0, and undo has to insert B below A again and not append it at the
    // end.
    click(Point(200, 120));
    key(KEY_DELETE);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(obj(0), pA);
    EXPECT_EQ(marked(), 0u);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 2u);
    EXPECT_EQ(obj(0), pB) << "the deleted object is back at its place";

    EXPECT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    EXPECT_EQ(run(u".orv:Delete"), QfxDispatchError::None);
    EXPECT_EQ(page().GetObjCount(), 0u);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(page().GetObjCount(), 2u) << "one step for all";
}

TEST_F(DrawEditing, AttributesThroughTheDispatcherAndTheirState)
{
    drawRect(Point(40, 40), Point(120, 100));
    drawRect(Point(140, 40), Point(220, 100));
    EXPECT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    const XFillColorItem aRed(rtl::OUString(), Color(0xFF0000));
    mpDispatcher->Execute(10165, QFX_CALLMODE_SYNCHRON, {&aRed});
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    for (sal_uInt32 i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<const XFillColorItem&>(obj(i)->GetMergedItem(XATTR_FILLCOLOR))
                      .GetColorValue(),
                  Color(0xFF0000));
    const QfxPoolItem* pState = nullptr;
    // Both marked rectangles now have the same fill colour, so the slot has one definite value to
    // report and its state is set.
    EXPECT_EQ(mpDispatcher->QueryState(10165, pState), QFX_ITEM_SET);
    ASSERT_NE(dynamic_cast<const XFillColorItem*>(pState), nullptr);
    EXPECT_EQ(static_cast<const XFillColorItem*>(pState)->GetColorValue(), Color(0xFF0000));

    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    // The attribute was set on two objects by one command, and one undo is enough to take it from
    // the first of them again.
    EXPECT_NE(
        static_cast<const XFillColorItem&>(obj(0)->GetMergedItem(XATTR_FILLCOLOR)).GetColorValue(),
        Color(0xFF0000));
    // With nothing marked the fill colour shows what a new object gets, the pool's default;
    // restoring defaults needs marked objects.
    click(Point(300, 300));
    ASSERT_FALSE(view().AreObjectsMarked());
    EXPECT_EQ(mpDispatcher->QueryState(10165, pState), QFX_ITEM_SET) << "nothing marked";
    ASSERT_NE(dynamic_cast<const XFillColorItem*>(pState), nullptr);
    EXPECT_EQ(static_cast<const XFillColorItem*>(pState)->GetColorValue(), Color(0x99CCFF));
    EXPECT_EQ(mpDispatcher->QueryState(10456, pState), QFX_ITEM_DISABLED) << "nothing marked";
}

TEST_F(DrawEditing, TypesIntoANewTextFrameAndUndoesIt)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    ASSERT_EQ(page().GetObjCount(), 1u) << "a click makes a frame";
    ASSERT_TRUE(view().IsTextEdit());
    QdrObject* pFrame = obj(0);
    EXPECT_EQ(pFrame->GetObjIdentifier(), OBJ_TEXT);
    // "Helo" with one step left puts the caret before the "o", and the extra "l" makes "Hello".
    // End and Return start a second paragraph, and Backspace removes the "!" of "World!". Read
    // back with "|" between the paragraphs, this is "Hello|World".
    type("Helo");
    key(KEY_LEFT);
    type("l");
    key(KEY_END);
    key(KEY_RETURN, 0x0D);
    type("World!");
    key(KEY_BACKSPACE, 0x08);
    EXPECT_EQ(text(pFrame), "") << "the text reaches the object when the edit ends";
    key(KEY_ESCAPE);
    EXPECT_FALSE(view().IsTextEdit());
    EXPECT_EQ(text(pFrame), "Hello|World");
    EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);

    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    // The frame survives this undo although its text is empty, because making the frame was a step
    // of its own that is still on the stack.
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(text(pFrame), "") << "undo takes the typing back in one step";
    EXPECT_EQ(run(u".orv:Redo"), QfxDispatchError::None);
    EXPECT_EQ(text(pFrame), "Hello|World");

    // Without quick edit (a drawing's default) a double click opens the text again, the caret
    // where it was clicked (before "Hello"); Delete in the text removes the character after it.
    view().SetQuickTextEditMode(false);
    // A double click is two full presses and releases, the second pair with a click count of 2.
    // The point lies just inside the frame's top left corner, where the first character begins.
    press(Point(102, 102));
    release(Point(102, 102));
    press(Point(102, 102), 0, 2);
    release(Point(102, 102), 0, 2);
    ASSERT_TRUE(view().IsTextEdit());
    EXPECT_EQ(view().GetTextEditObject(), pFrame);
    key(KEY_DELETE);
    key(KEY_ESCAPE);
    EXPECT_EQ(text(pFrame), "ello|World");
}

// A slide's text frames open at a press inside them (quick edit, a presentation's default):
// the caret goes where it was pressed, with Shift too. The frame's
// border, a shape's text and the switch turned off mark the object instead.
TEST_F(DrawEditing, APressInsideATextFrameTypesThereAtOnce)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    type("Hello");
    key(KEY_ESCAPE);
    QdrObject* pFrame = obj(0);
    QdrObject* pRect = drawRect(Point(100, 200), Point(300, 300));
    ASSERT_NE(pRect, nullptr);
    const Rectangle aPixels = win().LogicToPixel(pFrame->GetLogicRect());
    // The cases press 4 pixels from the left edge. The frame must be clearly wider than that, so
    // that the point lies in the text and not on a border.
    ASSERT_GT(aPixels.GetWidth(), 20);
    const long nMiddle = (aPixels.Top() + aPixels.Bottom()) / 2;

    const struct
    {
        const char* pWhat;
        Point aAt;
        sal_uInt16 nModifier;
        bool bQuick;
        bool bEdits;
    } aCases[] = {
        {"inside, at the left", Point(aPixels.Left() + 4, nMiddle), 0, true, true},
        {"on the border", Point(aPixels.Left(), nMiddle), 0, true, false},
        {"with Shift", Point(aPixels.Left() + 4, nMiddle), KEY_SHIFT, true, true},
        {"with the switch off", Point(aPixels.Left() + 4, nMiddle), 0, false, false},
        {"in the rectangle", Point(200, 250), 0, true, false},
    };
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(rCase.pWhat);
        // A click far from both objects clears the marks left by the case before, so each case
        // starts with nothing marked.
        click(Point(450, 380));
        view().SetQuickTextEditMode(rCase.bQuick);
        click(rCase.aAt, rCase.nModifier);
        EXPECT_EQ(view().IsTextEdit(), rCase.bEdits);
        // Holds for both outcomes: the press marks the object it hits whether or not its text
        // opens.
        EXPECT_EQ(marked(), 1u);
        if (!rCase.bEdits)
            continue;
        EXPECT_EQ(view().GetTextEditObject(), pFrame);
        EXPECT_EQ(currentTool(), qd::SID_TEXTEDIT);
        type("X");
        key(KEY_ESCAPE);
        // The press 4 pixels from the left edge puts the caret before the "H", so the typed "X"
        // comes first. A caret at the end would give "HelloX".
        EXPECT_EQ(text(pFrame), "XHello") << "typed where the press was";
        // Restores "Hello" for the next case that edits the same frame.
        EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
        EXPECT_EQ(text(pFrame), "Hello");
    }
    // None of the presses made or removed an object: the frame and the rectangle are still the
    // only two.
    EXPECT_EQ(page().GetObjCount(), 2u);
}

TEST_F(DrawEditing, AFrameLeftEmptyIsRemovedAndTextEditNeedsATextObject)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    ASSERT_TRUE(view().IsTextEdit());
    key(KEY_ESCAPE);
    EXPECT_EQ(page().GetObjCount(), 0u) << "an empty frame does not stay";

    // The text edit command with a line marked opens nothing.
    ASSERT_EQ(run(u".orv:Line"), QfxDispatchError::None);
    drag(Point(50, 50), Point(150, 50));
    ASSERT_EQ(page().GetObjCount(), 1u);
    // The command itself succeeds, so the refusal shows only in the missing text edit. The letter
    // typed afterwards must neither reach the line's text nor make a new object.
    EXPECT_EQ(run(u".orv:ToolEdit"), QfxDispatchError::None);
    EXPECT_FALSE(view().IsTextEdit());
    type("x");
    EXPECT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(text(obj(0)), "");
}

TEST_F(DrawEditing, TheTextArgumentIsTypedAndSwitchingPagesEndsTheEdit)
{
    QdrObject* pRect = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_NE(pRect, nullptr);
    ASSERT_EQ(marked(), 1u);
    // The dispatcher takes the string argument and the shell types it.
    const QfxStringItem aText(SID_DRAW_TEXT, rtl::OUString(u"Typed"));
    // The string item has the same id as the command, which opens the marked rectangle's text and
    // types the string there. The edit stays open, so the rectangle has the text only once the
    // page change has ended the edit.
    mpDispatcher->Execute(SID_DRAW_TEXT, QFX_CALLMODE_SYNCHRON, {&aText});
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    EXPECT_EQ(currentTool(), SID_DRAW_TEXT);
    ASSERT_TRUE(view().IsTextEdit()) << "the marked rectangle's text opens";
    // A new slide: the edit ends into the model before the view shows the other page.
    EXPECT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    // The new slide is the second one and becomes current. The rectangle is still on the first,
    // which the comparison of the two pages below depends on.
    EXPECT_EQ(mpShell->GetCurrentPageTabId(), 2);
    EXPECT_FALSE(view().IsTextEdit());
    EXPECT_EQ(text(pRect), "Typed");
    EXPECT_NE(view().GetQdrPageView()->GetPage(), pRect->GetPage());
}

TEST_F(DrawEditing, TheEditedSlideIsSavedAsAnotherProgramReadsIt)
{
    drawRect(Point(40, 40), Point(120, 100));
    ASSERT_EQ(run(u".orv:Ellipse"), QfxDispatchError::None);
    drag(Point(140, 40), Point(220, 100));
    click(Point(300, 300)); // with an object marked the text tool would edit its text
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(60, 200));
    type("Saved text");
    key(KEY_ESCAPE);
    ASSERT_EQ(page().GetObjCount(), 3u);
    // One line for each child element of the page in stacking order, with its name, a space and
    // its paragraphs. Shapes without text end in the space. The last line is the slide's notes
    // element, which is a child of the page as well.
    EXPECT_EQ(qdtest::textsOfSavedFirstSlide(maDoc), "rect \nellipse \nframe Saved text\nnotes \n");
}

TEST_F(DrawEditing, CutCopyAndPasteOfShapesAreEachOneUndoStep)
{
    // The clipboard is the process's: it still holds what an earlier test copied.
    guikit::SystemClipboard::get()->setContents({}, {});
    const QfxPoolItem* pState = nullptr;
    // The query shows that paste is off after the clipboard was emptied; contents left by an
    // earlier test would have switched it on.
    EXPECT_EQ(mpDispatcher->QueryState(5712, pState), QFX_ITEM_DISABLED) << "an empty clipboard";
    QdrObject* pRect = drawRect(Point(40, 40), Point(120, 100));
    ASSERT_EQ(run(u".orv:Ellipse"), QfxDispatchError::None);
    drag(Point(150, 60), Point(220, 130));
    ASSERT_EQ(page().GetObjCount(), 2u);
    QdrObject* pEllipse = obj(1);
    click(Point(300, 300));
    EXPECT_EQ(run(u".orv:Copy"), QfxDispatchError::Disabled) << "nothing marked";
    EXPECT_EQ(run(u".orv:Cut"), QfxDispatchError::Disabled);

    click(Point(50, 50));
    const size_t nUndo = maUndoManager.GetUndoActionCount();
    ASSERT_EQ(run(u".orv:Copy"), QfxDispatchError::None);
    EXPECT_NE(QdTransferable::GetClipboardObject(), nullptr);
    EXPECT_EQ(page().GetObjCount(), 2u);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo) << "a copy changes nothing";

    // The copy lands where the original lies, marked alone.
    ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 3u);
    QdrObject* pPasted = obj(2);
    EXPECT_NE(pPasted, pRect);
    EXPECT_EQ(pPasted->GetObjIdentifier(), OBJ_RECT);
    EXPECT_EQ(pPasted->GetLogicRect(), pRect->GetLogicRect());
    ASSERT_EQ(marked(), 1u);
    EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pPasted);
    // The paste adds exactly one step to the count taken before the copy, so the insertion and its
    // marking are not separate steps, and the single undo below removes the pasted shape.
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(page().GetObjCount(), 2u);

    // Cut takes the ellipse away in one step; it pastes back from the clipboard.
    click(Point(200, 120));
    // The click at (200, 120) is inside the ellipse's curve and not just its frame. The centre is
    // (185, 95) and the radius 35 pixels; the point is 15 across and 25 down from it, about 29
    // away.
    ASSERT_EQ(marked(), 1u);
    ASSERT_EQ(run(u".orv:Cut"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(obj(0), pRect);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 2u);
    // The undo brings back the same object and not a copy, which is why the pointer taken before
    // the cut can still be compared.
    EXPECT_EQ(obj(1), pEllipse);
    EXPECT_EQ(run(u".orv:Redo"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 1u);
    // The undo and redo of the cut did not change what the clipboard holds, so the ellipse can
    // still be pasted, at its old position.
    EXPECT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 2u);
    EXPECT_EQ(obj(1)->GetObjIdentifier(), OBJ_CIRC);
    EXPECT_EQ(obj(1)->GetLogicRect(), logicRect(Point(150, 60), Point(220, 130)));
    // Twice: each paste is a copy of its own.
    EXPECT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    EXPECT_EQ(page().GetObjCount(), 3u);
}

TEST_F(DrawEditing, CopyWhileEditingTextCopiesTheTextOnly)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    type("Clip");
    // While a text is being edited, this selects the text in the frame and not the objects on the
    // page. The copy then takes the selected characters.
    EXPECT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    // Clears an object transferable left from an earlier copy, so that a null pointer after this
    // copy shows that the copy set none.
    QdTransferable::SetClipboardObject(nullptr);
    ASSERT_EQ(run(u".orv:Copy"), QfxDispatchError::None);
    EXPECT_EQ(QdTransferable::GetClipboardObject(), nullptr) << "no object transferable";
    // End drops the selection and puts the caret behind the text. Pasting over the selection would
    // replace it and leave a single "Clip".
    key(KEY_END);
    ASSERT_EQ(run(u".orv:Paste"), QfxDispatchError::None);
    key(KEY_ESCAPE);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(text(obj(0)), "ClipClip");
}

TEST_F(DrawEditing, ShapesPastedIntoAnotherDocumentAreSavedThere)
{
    drawRect(Point(40, 40), Point(120, 100));
    ASSERT_EQ(run(u".orv:Ellipse"), QfxDispatchError::None);
    drag(Point(150, 60), Point(230, 120));
    EXPECT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    const XFillColorItem aRed(rtl::OUString(), Color(0xFF0000));
    // The red fill is set so that an attribute can be followed into the other document, besides
    // kind and position.
    mpDispatcher->Execute(10165, QFX_CALLMODE_SYNCHRON, {&aRed});
    // Marked ellipse first, rectangle second: the copies still keep the page's order.
    ASSERT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), obj(1));
    ASSERT_EQ(run(u".orv:Copy"), QfxDispatchError::None);

    // The second document gets its own first pages, and its placeholders are removed, so that the
    // pasted shapes are at the indexes 0 and 1.
    QdDrawDocument aOther(DOCUMENT_TYPE_IMPRESS);
    aOther.CreateFirstPages();
    aOther.StopWorkStartupDelay();
    QdPage* pTarget = aOther.GetQdPage(0, PK_STANDARD);
    while (pTarget->GetObjCount())
        delete pTarget->RemoveObject(0);
    {
        // The view has no window. The block ends its life before the target is saved and before
        // the document it refers to is destroyed.
        qd::View aOtherView(aOther, nullptr);
        aOtherView.ShowQdrPage(pTarget);
        aOtherView.DoPaste();
        EXPECT_EQ(aOtherView.GetMarkedObjectList().GetMarkCount(), 2u);
    }
    ASSERT_EQ(pTarget->GetObjCount(), 2u);
    // A pasted object has to belong to the target's model; one still bound to the source document
    // would refer to that document's pool.
    EXPECT_EQ(pTarget->GetObj(0)->GetModel(), &aOther);
    EXPECT_EQ(pTarget->GetObj(1)->GetObjIdentifier(), OBJ_CIRC);
    EXPECT_EQ(static_cast<const XFillColorItem&>(pTarget->GetObj(1)->GetMergedItem(XATTR_FILLCOLOR))
                  .GetColorValue(),
              Color(0xFF0000));
    // Another program reads both documents' shapes alike.
    const std::string aSource = shapesOfSavedFirstSlide(maDoc);
    // The source's own output is checked first. Otherwise two empty results would compare equal
    // and the test would pass with nothing saved.
    EXPECT_EQ(aSource.substr(0, 5), "rect ");
    EXPECT_NE(aSource.find("\nellipse "), std::string::npos) << aSource;
    EXPECT_EQ(shapesOfSavedFirstSlide(aOther), aSource);
}

TEST_F(DrawEditing, AHeldPressDragsTheMarkedShapesAsOneUndoStep)
{
    QdrObject* pObj = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_NE(pObj, nullptr);
    const Rectangle aStart = pObj->GetLogicRect();
    const size_t nUndo = maUndoManager.GetUndoActionCount();
    // Held still on the marked rectangle, the press becomes a drag of it.
    press(Point(150, 130));
    // The time is moved forward by the test instead of waited for. A press held for 400 starts the
    // drag: at 399 there is none, and one more unit brings it.
    Application::AdvanceTime(399);
    EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr);
    Application::AdvanceTime(1);
    ASSERT_NE(TransferableHelper::GetRunningDrag(), nullptr);
    EXPECT_TRUE(view().IsDragUnderWay());
    EXPECT_FALSE(view().IsAction()) << "the drag replaces the move in the view";
    // The drop ends the running drag at the point given and returns the action carried out. Until
    // it is called the rectangle has not moved.
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&win(), Point(180, 150), DND_ACTION_MOVE),
              DND_ACTION_MOVE);
    release(Point(180, 150));
    EXPECT_FALSE(view().IsDragUnderWay());
    ASSERT_EQ(page().GetObjCount(), 1u);
    Rectangle aMoved = aStart;
    // The shape moves by the way from the press to the drop, 30 by 20 pixels, and not to the drop
    // point itself.
    aMoved.Move(logic(Point(180, 150)).X() - logic(Point(150, 130)).X(),
                logic(Point(180, 150)).Y() - logic(Point(150, 130)).Y());
    EXPECT_EQ(pObj->GetLogicRect(), aMoved);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(pObj->GetLogicRect(), aStart);

    // A copy by drag leaves the original; undo takes the copy back.
    press(Point(150, 130));
    Application::AdvanceTime(400);
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&win(), Point(250, 200), DND_ACTION_COPY),
              DND_ACTION_COPY);
    release(Point(250, 200));
    // With the copy action the original stays where it was and a second object appears. The move
    // above left the count at one.
    ASSERT_EQ(page().GetObjCount(), 2u);
    EXPECT_EQ(pObj->GetLogicRect(), aStart);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(page().GetObjCount(), 1u);

    // A press that moves on is an ordinary move in the view: no drag starts.
    press(Point(150, 130));
    moveTo(Point(155, 133));
    moveTo(Point(160, 136));
    // The time passes the 400 that would start a drag, yet none runs, because the pointer had
    // moved on before then. From there on the press belongs to the view's own move.
    Application::AdvanceTime(500);
    EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr);
    release(Point(160, 136));
}

namespace
{
/** The width of the text in the object's character height, measured by the window. */
long measuredWidth(::Window& rWin, const QdrObject& rObj, const char* pText)
{
    const auto& rHeight =
        static_cast<const QvxFontHeightItem&>(rObj.GetMergedItem(EE_CHAR_FONTHEIGHT));
    // The font is changed only between Push and Pop, so measuring leaves the window's font as it
    // was. The height comes from the object's merged item, which also counts values it inherits,
    // and a width of 0 keeps the font's natural proportions.
    rWin.Push();
    Font aFont(rWin.GetFont());
    aFont.SetSize(Size(0, long(rHeight.GetHeight())));
    rWin.SetFont(aFont);
    const long nWidth = rWin.GetTextWidth(rtl::OUString::createFromAscii(pText));
    rWin.Pop();
    return nWidth;
}

// The cast is unchecked, so nWhich must be the id of an item held as a QfxBoolItem. The merged
// item includes inherited values, so an attribute never set on the object itself can be asked for
// too.
bool boolItem(const QdrObject& rObj, sal_uInt16 nWhich)
{
    return static_cast<const QfxBoolItem&>(rObj.GetMergedItem(nWhich)).GetValue();
}

// As boolItem, but for items held as a QfxInt32Item; here these are the frame's minimum and
// maximum sizes in 1/100 mm.
long metricItem(const QdrObject& rObj, sal_uInt16 nWhich)
{
    return static_cast<const QfxInt32Item&>(rObj.GetMergedItem(nWhich)).GetValue();
}
} // namespace

TEST_F(DrawEditing, AClickedTextFrameGrowsWithItsTextAndUndoTakesBothBack)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    ASSERT_TRUE(view().IsTextEdit());
    QdrObject* pFrame = obj(0);
    // The size of the still empty frame, copied before typing changes it. Undoing the typing must
    // bring back exactly this rectangle.
    const Rectangle aClicked = pFrame->GetLogicRect();
    EXPECT_TRUE(boolItem(*pFrame, QDRATTR_TEXT_AUTOGROWWIDTH));
    EXPECT_TRUE(boolItem(*pFrame, QDRATTR_TEXT_AUTOGROWHEIGHT));
    EXPECT_EQ(metricItem(*pFrame, QDRATTR_TEXT_MINFRAMEWIDTH), 0);

    type("Hello wide world");
    const Rectangle aOneLine = pFrame->GetLogicRect();
    EXPECT_EQ(aOneLine.TopLeft(), aClicked.TopLeft()) << "it grows from where it was clicked";
    EXPECT_GE(aOneLine.GetWidth(), measuredWidth(win(), *pFrame, "Hello wide world"))
        << "the frame is as wide as the text, not clipping it";
    // The upper bound is the same text with one more "!". The frame may exceed the measured text
    // by less than the width of that character, so it neither clips the line nor leaves a wide
    // margin.
    EXPECT_LE(aOneLine.GetWidth(), measuredWidth(win(), *pFrame, "Hello wide world!"));

    key(KEY_RETURN, 0x0D);
    type("two");
    const Rectangle aTwoLines = pFrame->GetLogicRect();
    EXPECT_EQ(aTwoLines.GetWidth(), aOneLine.GetWidth()) << "the first line is the wider";
    // Two lines need not be exactly twice as high as one, so more than one and a half times is
    // asked for: a first line of 1000 would need more than 1500.
    EXPECT_GT(aTwoLines.GetHeight(), aOneLine.GetHeight() * 3 / 2);
    key(KEY_BACKSPACE, 0x08);
    key(KEY_BACKSPACE, 0x08);
    key(KEY_BACKSPACE, 0x08);
    // Three of the Backspaces remove "two"; this fourth one joins the empty second paragraph to
    // the first, which takes the extra line away.
    key(KEY_BACKSPACE, 0x08);
    EXPECT_EQ(pFrame->GetLogicRect(), aOneLine) << "and shrinks with it";
    key(KEY_RETURN, 0x0D);
    type("two");
    key(KEY_ESCAPE);
    EXPECT_EQ(text(pFrame), "Hello wide world|two");
    EXPECT_EQ(pFrame->GetLogicRect(), aTwoLines);

    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(text(pFrame), "");
    EXPECT_EQ(pFrame->GetLogicRect(), aClicked) << "the typing's one step takes the size back";
    EXPECT_EQ(run(u".orv:Redo"), QfxDispatchError::None);
    EXPECT_EQ(text(pFrame), "Hello wide world|two");
    EXPECT_EQ(pFrame->GetLogicRect(), aTwoLines);

    // Saved, another program reads the grown frame with its text.
    const std::string aSaved = qdtest::readSavedWithOdf(maDoc, R"(
import sys
from odf.opendocument import load
from odf import draw, teletype, text
from odf.namespaces import SVGNS
doc = load(sys.argv[1])
page = doc.getElementsByType(draw.Page)[0]
for frame in page.getElementsByType(draw.Frame):
    a = frame.attributes
    size = [round(float(a.get((SVGNS, k))[:-2]) * 1000) for k in ('width', 'height')]
    print(size[0], size[1], '|'.join(teletype.extractText(p) for p in frame.getElementsByType(text.P)))
)");
    long nWidth = 0, nHeight = 0;
    char aText[64] = {};
    // The script cuts the two-letter unit off each length and multiplies by 1000, which turns
    // centimetres into 1/100 mm. The pattern reads to the end of the line because the text
    // contains spaces, and at most 63 characters, which leaves room for the terminator.
    ASSERT_EQ(std::sscanf(aSaved.c_str(), "%ld %ld %63[^\n]", &nWidth, &nHeight, aText), 3)
        << aSaved;
    EXPECT_NEAR(nWidth, aTwoLines.GetWidth(), 2);
    EXPECT_NEAR(nHeight, aTwoLines.GetHeight(), 2);
    EXPECT_STREQ(aText, "Hello wide world|two");
}

TEST_F(DrawEditing, ADraggedTextFrameGrowsDownwardsOnlyAndBreaksItsLines)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    drag(Point(100, 100), Point(260, 220));
    ASSERT_TRUE(view().IsTextEdit());
    QdrObject* pFrame = obj(0);
    const Rectangle aDragged = logicRect(Point(100, 100), Point(260, 220));
    // A presentation's frame keeps the dragged width and takes the height of its text.
    EXPECT_TRUE(boolItem(*pFrame, QDRATTR_TEXT_AUTOGROWHEIGHT));
    EXPECT_FALSE(boolItem(*pFrame, QDRATTR_TEXT_AUTOGROWWIDTH));
    // With a minimum height of 0 the frame can shrink below what was dragged, and a maximum of 0
    // sets no upper limit, as the typed lines below still make it grow.
    EXPECT_EQ(metricItem(*pFrame, QDRATTR_TEXT_MINFRAMEHEIGHT), 0);
    EXPECT_EQ(metricItem(*pFrame, QDRATTR_TEXT_MAXFRAMEHEIGHT), 0);
    const Rectangle aEmpty = pFrame->GetLogicRect();
    // The width may differ from the dragged one by a fiftieth, or 2 percent. The height is not
    // compared with the drag, as it follows the text.
    EXPECT_NEAR(aEmpty.GetWidth(), aDragged.GetWidth(), aDragged.GetWidth() / 50);
    EXPECT_LT(aEmpty.GetHeight(), aDragged.GetHeight() / 2) << "one empty line high";

    type("one two three four five six seven eight nine ten");
    const Rectangle aTyped = pFrame->GetLogicRect();
    // The width and the top left corner stay while the height grows, so the frame extends
    // downwards and the line breaks come from the fixed width.
    EXPECT_EQ(aTyped.GetWidth(), aEmpty.GetWidth());
    EXPECT_EQ(aTyped.TopLeft(), aEmpty.TopLeft());
    EXPECT_GE(aTyped.GetHeight(), 3 * aEmpty.GetHeight()) << "the words break into lines";
    key(KEY_ESCAPE);
    EXPECT_EQ(pFrame->GetLogicRect(), aTyped);
}

// Tests the duplicate command on a single source. markedRect supplies that source, marked alone
// and with an empty undo stack, and duplicate sends the request as an item set. The source is then
// obj(0) and the copies follow it in the order they were made, so copy i is obj(i).
class DrawDuplicate : public qdtest::DrawEditingFixture
{
protected:
    /** CopyObjects with the duplicate arguments. */
    QfxDispatchError duplicate(sal_uInt16 nCopies, sal_Int32 nMoveX = 0, sal_Int32 nAngle = 0,
                               sal_Int32 nWidth = 0, std::optional<Color> aStart = {},
                               std::optional<Color> aEnd = {})
    {
        // The set covers the ids from the copy number to the end colour, and each item put below
        // must lie in that range. The colours are put only when given, since their presence is
        // what asks for a fade.
        QfxItemSet aArgs(maDoc.GetItemPool(), qd::ATTR_COPY_NUMBER, qd::ATTR_COPY_END_COLOR);
        aArgs.Put(QfxUInt16Item(qd::ATTR_COPY_NUMBER, nCopies));
        aArgs.Put(QfxInt32Item(qd::ATTR_COPY_MOVE_X, nMoveX));
        aArgs.Put(QfxInt32Item(qd::ATTR_COPY_ANGLE, nAngle));
        aArgs.Put(QfxInt32Item(qd::ATTR_COPY_WIDTH, nWidth));
        if (aStart)
            aArgs.Put(XColorItem(qd::ATTR_COPY_START_COLOR, *aStart));
        if (aEnd)
            aArgs.Put(XColorItem(qd::ATTR_COPY_END_COLOR, *aEnd));
        mpDispatcher->Execute(27004, QFX_CALLMODE_SYNCHRON, aArgs);
        // The error belongs to the dispatcher's last command, so it is read at once, before
        // another command can replace it.
        return mpDispatcher->GetLastError();
    }
    static Color fill(const QdrObject& rObj)
    {
        return static_cast<const XFillColorItem&>(rObj.GetMergedItem(XATTR_FILLCOLOR))
            .GetColorValue();
    }
    /** A rectangle of the size at (1000, 1000), marked alone. */
    QdrObject* markedRect(const Size& rSize)
    {
        // Inserted directly and not drawn, so that its size is exact and free of pixel rounding.
        // The page owns it from then on. Clearing the undo stack afterwards leaves the duplicate
        // as the one step a test can undo.
        auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), rSize));
        pRect->SetModel(&maDoc);
        page().InsertObject(pRect);
        view().UnmarkAllObj();
        view().MarkObj(pRect, view().GetQdrPageView());
        maUndoManager.Clear();
        return pRect;
    }
};

TEST_F(DrawDuplicate, EachCopyIsMadeFromTheOneBeforeAndAllAreOneUndoStep)
{
    QdrObject* pRect = markedRect(Size(2000, 1000));
    const Point aCentre = pRect->GetSnapRect().Center();
    ASSERT_EQ(duplicate(3, 1000, 10), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 4u);
    for (sal_uInt32 i = 1; i <= 3; ++i)
    {
        // The angle is asked for in whole degrees but kept in hundredths. 10 degrees for each copy
        // therefore gives 1000, 2000 and 3000, which also shows that a copy turns from the one
        // before and not from the source.
        EXPECT_EQ(obj(i)->GetRotateAngle(), sal_Int32(1000 * i)) << "copy " << i;
        // The centre is compared because the turn changes the outer rectangle's edges but not its
        // centre. A tolerance of 2 takes up the rounding of the rotation.
        const Point aGot = obj(i)->GetSnapRect().Center();
        EXPECT_NEAR(aGot.X(), aCentre.X() + 1000 * long(i), 2) << "copy " << i;
        EXPECT_NEAR(aGot.Y(), aCentre.Y(), 2) << "copy " << i;
    }
    EXPECT_EQ(marked(), 1u);
    EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), obj(3))
        << "the last copy is marked";
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(page().GetObjCount(), 1u) << "one undo step takes all copies";
    EXPECT_EQ(run(u".orv:Redo"), QfxDispatchError::None);
    EXPECT_EQ(page().GetObjCount(), 4u);
}

TEST_F(DrawDuplicate, ShrinkingCopiesStopBeforeNothingIsLeft)
{
    struct Case
    {
        long nWidth;
        sal_Int32 nChange;
        sal_uInt16 nAsked;
        sal_uInt32 nObjects;
    } const aCases[] = {{2501, -1000, 5, 3}, {2501, -500, 3, 4}, {2501, 500, 2, 3}};
    // From 2501 a change of -1000 gives copies of 1501 and 501. A third would be -499 wide, so two
    // of the five asked for are made and three objects remain. With -500 the widths 2001, 1501 and
    // 1001 are all possible, and growing copies have no such end.
    for (const Case& c : aCases)
    {
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        QdrObject* pRect = markedRect(Size(c.nWidth, 1000));
        ASSERT_EQ(duplicate(c.nAsked, 0, 0, c.nChange), QfxDispatchError::None);
        EXPECT_EQ(page().GetObjCount(), c.nObjects) << c.nChange;
        if (page().GetObjCount() > 1)
        {
            EXPECT_EQ(obj(1)->GetLogicRect().GetWidth(),
                      pRect->GetLogicRect().GetWidth() + c.nChange);
        }
    }
}

TEST_F(DrawDuplicate, TheFillRunsFromTheStartToTheEndColour)
{
    QdrObject* pRect = markedRect(Size(2000, 1000));
    ASSERT_EQ(duplicate(4, 500, 0, 0, Color(255, 0, 0), Color(0, 0, 255)), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 5u);
    // The source takes the start colour, and four copies make four steps of 255 / 4 = 63.75. The
    // distance gone is cut to a whole number: 63, 127 and 191. Red is 255 less that, so 192, 128
    // and 64, while blue is the distance itself.
    const Color aExpected[] = {Color(255, 0, 0), Color(192, 0, 63), Color(128, 0, 127),
                               Color(64, 0, 191), Color(0, 0, 255)};
    for (sal_uInt32 i = 0; i < 5; ++i)
        EXPECT_EQ(fill(*obj(i)), aExpected[i]) << "object " << i;

    // Equal colours fade nothing, not even the source.
    while (page().GetObjCount())
        delete page().RemoveObject(0);
    // The pointer has to be set anew, because the rectangle it named was just deleted with the
    // rest of the page.
    pRect = markedRect(Size(2000, 1000));
    const Color aBefore = fill(*pRect);
    ASSERT_EQ(duplicate(2, 500, 0, 0, Color(255, 0, 0), Color(255, 0, 0)), QfxDispatchError::None);
    EXPECT_EQ(fill(*pRect), aBefore);
    EXPECT_EQ(fill(*obj(2)), aBefore);
}

TEST_F(DrawDuplicate, CopiesKeepTheirSourcesProtectionAndNothingMarkedCopiesNothing)
{
    QdrObject* pRect = markedRect(Size(2000, 1000));
    pRect->SetMoveProtect(true);
    ASSERT_EQ(duplicate(2, 1000), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 3u);
    EXPECT_TRUE(obj(1)->IsMoveProtect());
    EXPECT_TRUE(obj(2)->IsMoveProtect());
    // The source starts at 1000 and each of the two copies moves 1000 further, which puts the
    // second at 3000. The protection is carried over to the copies but does not hold them back
    // while they are being placed.
    EXPECT_EQ(obj(2)->GetLogicRect().Left(), 3000) << "moved although protected";

    view().UnmarkAllObj();
    // With nothing marked only the page is checked: the three objects from before must remain,
    // whatever error the dispatcher reports.
    duplicate(2, 1000);
    EXPECT_EQ(page().GetObjCount(), 3u);
}

TEST_F(DrawDuplicate, AMastersPlaceholderIsNotDuplicated)
{
    // The mode is changed before page() is called, so that the reference taken next is the master
    // and not the slide.
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE);
    QdPage& rMaster = page();
    ASSERT_TRUE(rMaster.IsMasterPage());
    rMaster.CreateTitleAndLayout(true, true);
    QdrObject* pTitle = rMaster.GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    const sal_uInt32 nObjects = rMaster.GetObjCount();
    view().UnmarkAllObj();
    view().MarkObj(pTitle, view().GetQdrPageView());
    ModalScript::Reset();
    // The refusal shows a message box. Its answer is queued before the command, and the list of
    // shown boxes, emptied by the reset, must then hold exactly this one.
    ModalScript::PushAnswer(RET_OK);
    duplicate(2, 1000);
    EXPECT_EQ(rMaster.GetObjCount(), nObjects);
    ASSERT_EQ(ModalScript::GetShown().size(), 1u);
    EXPECT_EQ(ModalScript::GetShown()[0].aMessage,
              u"This action cannot be carried out on the placeholders of a master page.");
    ModalScript::Reset();
}

TEST_F(DrawDuplicate, AMastersPlaceholderIsNotCutCopiedOrDeletedButItsFooterIs)
{
    // Cut, Copy and Delete (5710, 5711, 5713) refuse a master's layout placeholders with the
    // message and leave the master and the clipboard as they were; a footer placeholder goes.
    mpShell->ChangeEditMode(qd::EM_MASTERPAGE);
    QdPage& rMaster = page();
    ASSERT_TRUE(rMaster.IsMasterPage());
    rMaster.CreateTitleAndLayout(true, true);
    QdrObject* pTitle = rMaster.GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    const sal_uInt32 nObjects = rMaster.GetObjCount();
    // The Delete and Backspace keys are the Delete command and refuse as it does.
    const struct
    {
        const char* what;
        std::function<void()> aDo;
    } aActions[] = {
        {"Cut", [this] { mpDispatcher->Execute(5710, QFX_CALLMODE_SYNCHRON); }},
        {"Copy", [this] { mpDispatcher->Execute(5711, QFX_CALLMODE_SYNCHRON); }},
        {"Delete", [this] { mpDispatcher->Execute(5713, QFX_CALLMODE_SYNCHRON); }},
        {"the Delete key", [this] { key(KEY_DELETE); }},
        {"the Backspace key", [this] { key(KEY_BACKSPACE, 0x08); }},
    };
    for (const auto& rAction : aActions)
    {
        SCOPED_TRACE(rAction.what);
        view().UnmarkAllObj();
        view().MarkObj(pTitle, view().GetQdrPageView());
        // Marks and script are set up afresh for each action, so the one message found afterwards
        // belongs to this action and not to the one before.
        ModalScript::Reset();
        ModalScript::PushAnswer(RET_OK);
        rAction.aDo();
        EXPECT_EQ(rMaster.GetObjCount(), nObjects);
        // The count alone would not notice a title that was removed and replaced by a new one, so
        // the pointer is compared as well.
        EXPECT_EQ(rMaster.GetPresObj(PRESOBJ_TITLE), pTitle);
        ASSERT_EQ(ModalScript::GetShown().size(), 1u);
        EXPECT_EQ(ModalScript::GetShown()[0].aMessage,
                  u"This action cannot be carried out on the placeholders of a master page.");
    }
    ModalScript::Reset();
    QdrObject* pFooter = rMaster.GetPresObj(PRESOBJ_FOOTER);
    ASSERT_NE(pFooter, nullptr);
    view().UnmarkAllObj();
    view().MarkObj(pFooter, view().GetQdrPageView());
    // The same command that refused the title now goes through: one object fewer, and no message
    // since the reset above.
    mpDispatcher->Execute(5713, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(rMaster.GetObjCount(), nObjects - 1);
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(DrawEditing, BeforeAndBehindObjectPlaceTheMarkedDirectlyAtTheClickedOne)
{
    // Four rectangles side by side, A at the bottom.
    QdrObject* pA = drawRect(Point(40, 40), Point(100, 100));
    QdrObject* pB = drawRect(Point(120, 40), Point(180, 100));
    QdrObject* pC = drawRect(Point(200, 40), Point(260, 100));
    drawRect(Point(280, 40), Point(340, 100));
    ASSERT_EQ(page().GetObjCount(), 4u);
    // Writes the stacking order as letters from the bottom to the top. The fourth rectangle has no
    // pointer of its own here, so anything that is not A, B or C is written as D.
    const auto names = [&]
    {
        std::string s;
        for (sal_uInt32 i = 0; i < page().GetObjCount(); ++i)
        {
            const QdrObject* p = obj(i);
            s += p == pA ? 'A' : p == pB ? 'B' : p == pC ? 'C' : 'D';
        }
        return s;
    };
    click(Point(70, 70));
    click(Point(150, 70), KEY_SHIFT);
    ASSERT_EQ(marked(), 2u);
    const sal_uInt16 nTool = currentTool();

    // A and B in front of D: the pointer shows what it is over, the click places them.
    ASSERT_EQ(run(u".orv:BeforeObject"), QfxDispatchError::None);
    EXPECT_EQ(win().GetPointer(), POINTER_REFHAND);
    moveTo(Point(310, 70));
    click(Point(310, 70));
    // A and B are taken out of ABCD, which leaves CD, and go in directly above the clicked D. They
    // keep their own order.
    EXPECT_EQ(names(), "CDAB");
    EXPECT_EQ(currentTool(), nTool) << "the function before comes back";
    EXPECT_NE(win().GetPointer(), POINTER_REFHAND);

    // Behind C again, in one undo step each.
    ASSERT_EQ(run(u".orv:BehindObject"), QfxDispatchError::None);
    click(Point(230, 70));
    // From CDAB the two are put directly below the clicked C, which brings back ABCD. One undo
    // returns to CDAB, so both objects were placed in a single step.
    EXPECT_EQ(names(), "ABCD");
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(names(), "CDAB");

    // A click on empty space changes nothing; without marks the command does not start.
    ASSERT_EQ(run(u".orv:BehindObject"), QfxDispatchError::None);
    click(Point(400, 300));
    EXPECT_EQ(names(), "CDAB");
    view().UnmarkAllObj();
    run(u".orv:BeforeObject");
    EXPECT_EQ(currentTool(), nTool);
}

TEST_F(DrawEditing, ForwardAndBackwardMoveTheMarkedOnePlace)
{
    QdrObject* pA = drawRect(Point(40, 40), Point(100, 100));
    QdrObject* pB = drawRect(Point(120, 40), Point(180, 100));
    QdrObject* pC = drawRect(Point(200, 40), Point(260, 100));
    QdrObject* pD = drawRect(Point(280, 40), Point(340, 100));
    // Writes the stacking order from the bottom to the top, with "?" for an object that is none of
    // the four, so that a stray one would show in the comparison.
    const auto names = [&]
    {
        std::string s;
        for (sal_uInt32 i = 0; i < page().GetObjCount(); ++i)
        {
            const QdrObject* p = obj(i);
            s += p == pA ? 'A' : p == pB ? 'B' : p == pC ? 'C' : p == pD ? 'D' : '?';
        }
        return s;
    };
    ASSERT_EQ(names(), "ABCD");
    click(Point(70, 70));
    click(Point(230, 70), KEY_SHIFT);
    ASSERT_EQ(marked(), 2u);
    struct Step
    {
        const char16_t* pCommand;
        const char* pOrder;
        QfxDispatchError eResult;
    };
    // A and C together: each passes the unmarked neighbour it has; one at an end, or next to
    // a marked one there, stays. Where both are at the end already the command is offered no
    // more.
    constexpr QfxDispatchError eNone = QfxDispatchError::None;
    // From ABCD with A and C marked, C passes D and A passes B: BADC. Next C is at the top and A
    // passes D: BDAC, where the two are together at the end and the command goes off. Backward, A
    // and then C pass D: BACD; then both pass B: ACBD.
    for (const Step& r :
         {Step{u".orv:Forward", "BADC", eNone}, Step{u".orv:Forward", "BDAC", eNone},
          Step{u".orv:Forward", "BDAC", QfxDispatchError::Disabled},
          Step{u".orv:Backward", "BACD", eNone}, Step{u".orv:Backward", "ACBD", eNone},
          Step{u".orv:Backward", "ACBD", QfxDispatchError::Disabled}})
    {
        SCOPED_TRACE(std::string(rtl::OUString(r.pCommand).toUtf8().getStr()));
        EXPECT_EQ(run(r.pCommand), r.eResult);
        EXPECT_EQ(names(), r.pOrder);
    }
    // The disabled commands left nothing on the stack, so the last step is the second Backward,
    // and undoing it leads from ACBD to BACD.
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(names(), "BACD") << "each step is one undo step";
    view().UnmarkAllObj();
    EXPECT_EQ(run(u".orv:Forward"), QfxDispatchError::Disabled);
}

TEST_F(DrawEditing, ALineEndIsMadeFromTheMarkedLineUnderANewName)
{
    DialogScript::Reset();
    ModalScript::Reset();
    ASSERT_EQ(run(u".orv:Line"), QfxDispatchError::None);
    drag(Point(100, 100), Point(200, 150));
    ASSERT_EQ(marked(), 1u);
    XLineEndList& rList = maDoc.GetLineEndList();
    const sal_Int32 nBefore = rList.Count();
    // Queues what is to happen in the next name dialog. A null name keeps the one proposed,
    // otherwise the text is typed over it, and in both cases the dialog ends with OK. It must be
    // called before the command that opens the dialog.
    const auto named = [](const char16_t* pName)
    {
        DialogScript::Push(
            [pName](Dialog& rDialog)
            {
                if (pName)
                    rDialog.GetControl<Edit>(QvxNameDialog::ED_NAME)->SetText(pName);
                rDialog.EndDialog(RET_OK);
            });
    };

    // The proposal takes the first free number; the outline is the line's.
    named(nullptr);
    run(u".orv:LineEndPolygon");
    ASSERT_EQ(rList.Count(), nBefore + 1);
    EXPECT_EQ(rList.Get(nBefore)->GetName(), u"Line end 1");
    // The stored shape is compared with the line's own path, so the line end has to be a faithful
    // copy of its points and not a simplified form.
    EXPECT_EQ(rList.Get(nBefore)->GetValue(),
              static_cast<const QdrPathObj*>(obj(0))->GetPathPoly());
    named(nullptr);
    run(u".orv:LineEndPolygon");
    EXPECT_EQ(rList.Get(nBefore + 1)->GetName(), u"Line end 2");

    // A taken or empty name is refused with a warning; Cancel adds nothing.
    for (const char16_t* pName : {u"Line end 1", u""})
    {
        named(pName);
        // The answer for the warning box is queued in a script apart from the name dialog's, since
        // this command shows both. The count stays at the two line ends added above.
        ModalScript::PushAnswer(RET_OK);
        run(u".orv:LineEndPolygon");
        EXPECT_EQ(rList.Count(), nBefore + 2) << rtl::OUString(pName);
        ASSERT_FALSE(ModalScript::GetShown().empty());
        EXPECT_EQ(ModalScript::GetShown().back().aMessage,
                  u"The name already exists or is not valid. Enter a different name.");
    }
    DialogScript::PushResult(RET_CANCEL);
    run(u".orv:LineEndPolygon");
    EXPECT_EQ(rList.Count(), nBefore + 2);

    // A rectangle has no outline of its own here: nothing is asked.
    drawRect(Point(250, 100), Point(300, 150));
    // The rectangle is the marked object now. The number of dialogs shown so far is kept, so that
    // an unchanged number afterwards proves that the command ended without asking for a name.
    const size_t nShown = DialogScript::GetShown().size();
    run(u".orv:LineEndPolygon");
    EXPECT_EQ(DialogScript::GetShown().size(), nShown);
    EXPECT_EQ(rList.Count(), nBefore + 2);
    DialogScript::Reset();
    ModalScript::Reset();
}
} // namespace
