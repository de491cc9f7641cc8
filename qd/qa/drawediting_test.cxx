// A slide edited as a user does it: posted mouse and key events into the draw view shell's
// window and commands through its frame's dispatcher, the model checked after each step, undo
// of each edit, and the saved package read back by another program.
#include "drawediting.hxx"

#include <gtest/gtest.h>

#include <string>

namespace
{
using qdtest::shapesOfSavedFirstSlide;
using qdtest::SID_DRAW_TEXT;
using qdtest::SID_OBJECT_SELECT;

class DrawEditing : public qdtest::DrawEditingFixture
{
};

TEST_F(DrawEditing, TheShellShowsItsPageWithTheSelectionTool)
{
    ASSERT_NE(mpShell->GetView(), nullptr);
    ASSERT_NE(view().GetQdrPageView(), nullptr);
    EXPECT_EQ(view().GetQdrPageView()->GetPage(), &page());
    EXPECT_EQ(currentTool(), SID_OBJECT_SELECT);
    const QfxPoolItem* pState = nullptr;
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
    const Point aFrom(100, 100), aTo(220, 160);
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(rtl::OUString(c.pCommand).toUtf8().getStr());
        ASSERT_EQ(run(c.pCommand), QfxDispatchError::None);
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
        EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    }
}

TEST_F(DrawEditing, TheSameToolTwiceStaysOnAndAClickAloneCreatesNothing)
{
    ASSERT_EQ(run(u".orv:Rect"), QfxDispatchError::None);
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
    QdrObject* pA = drawRect(Point(40, 40), Point(90, 80));
    QdrObject* pB = drawRect(Point(140, 40), Point(190, 80));
    QdrObject* pC = drawRect(Point(240, 40), Point(290, 80));
    ASSERT_EQ(page().GetObjCount(), 3u);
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
    EXPECT_EQ(marked(), 2u);
    EXPECT_EQ(view().GetMarkedObjRect(),
              Rectangle(pB->GetLogicRect().TopLeft(), pC->GetLogicRect().BottomRight()));
    // A band that only crosses an object marks nothing.
    drag(Point(20, 20), Point(60, 60));
    EXPECT_EQ(marked(), 0u);
    // Select all, then Tab walks the objects.
    EXPECT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    EXPECT_EQ(marked(), 3u);
    click(Point(300, 300));
    key(KEY_TAB);
    ASSERT_EQ(marked(), 1u);
    EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pA);
    key(KEY_TAB);
    EXPECT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), pB);
}

TEST_F(DrawEditing, DragsMoveAndHandlesResizeEachOneUndoStep)
{
    QdrObject* pObj = drawRect(Point(100, 100), Point(200, 160));
    ASSERT_NE(pObj, nullptr);
    const Rectangle aStart = pObj->GetLogicRect();
    const Size aDelta(logic(Point(130, 120)).X() - logic(Point(100, 100)).X(),
                      logic(Point(130, 120)).Y() - logic(Point(100, 100)).Y());
    drag(Point(150, 130), Point(180, 150));
    Rectangle aMoved = aStart;
    aMoved.Move(aDelta.Width(), aDelta.Height());
    EXPECT_EQ(pObj->GetLogicRect(), aMoved);
    EXPECT_EQ(marked(), 1u);

    // The lower right handle, dragged out, grows the frame with the top left kept.
    const Point aCorner = win().LogicToPixel(aMoved.BottomRight());
    drag(aCorner, Point(aCorner.X() + 40, aCorner.Y() + 20));
    const Rectangle& rResized = pObj->GetLogicRect();
    EXPECT_EQ(rResized.TopLeft(), aMoved.TopLeft());
    EXPECT_GT(rResized.GetWidth(), aMoved.GetWidth());
    EXPECT_GT(rResized.GetHeight(), aMoved.GetHeight());

    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(pObj->GetLogicRect(), aMoved);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(pObj->GetLogicRect(), aStart);

    // Arrow keys step the marked object by 1 mm, 10 mm with Shift.
    key(KEY_RIGHT);
    EXPECT_EQ(pObj->GetLogicRect().Left(), aStart.Left() + 100);
    key(KEY_DOWN, 0, KEY_SHIFT);
    EXPECT_EQ(pObj->GetLogicRect().Top(), aStart.Top() + 1000);
}

TEST_F(DrawEditing, EscapeAndRightButtonAbandonADragWithoutAnEdit)
{
    QdrObject* pObj = drawRect(Point(100, 100), Point(200, 160));
    const Rectangle aStart = pObj->GetLogicRect();
    const size_t nUndo = maUndoManager.GetUndoActionCount();
    press(Point(150, 130));
    moveTo(Point(250, 250));
    key(KEY_ESCAPE);
    EXPECT_FALSE(view().IsAction());
    release(Point(250, 250));
    EXPECT_EQ(pObj->GetLogicRect(), aStart);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo) << "nothing half done";

    // A second button during a creation ends it without an object.
    ASSERT_EQ(run(u".orv:Ellipse"), QfxDispatchError::None);
    press(Point(300, 300));
    moveTo(Point(350, 350));
    mpFrame->GetWindow().DispatchMouseButtonDown(
        MouseEvent(top(Point(350, 350)), 1, 0, MOUSE_RIGHT));
    key(KEY_ESCAPE);
    release(Point(350, 350));
    EXPECT_EQ(page().GetObjCount(), 1u);
}

TEST_F(DrawEditing, DeleteKeyAndArrangementCommands)
{
    QdrObject* pA = drawRect(Point(40, 40), Point(120, 100));
    QdrObject* pB = drawRect(Point(150, 60), Point(220, 130));
    ASSERT_EQ(page().GetObjCount(), 2u);
    click(Point(50, 50));
    ASSERT_EQ(marked(), 1u);
    EXPECT_EQ(run(u".orv:BringToFront"), QfxDispatchError::None);
    EXPECT_EQ(obj(1), pA);
    EXPECT_EQ(run(u".orv:SendToBack"), QfxDispatchError::None);
    EXPECT_EQ(obj(0), pA);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(obj(1), pA) << "undo restores the order";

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
    EXPECT_EQ(mpDispatcher->QueryState(10165, pState), QFX_ITEM_SET);
    ASSERT_NE(dynamic_cast<const XFillColorItem*>(pState), nullptr);
    EXPECT_EQ(static_cast<const XFillColorItem*>(pState)->GetColorValue(), Color(0xFF0000));

    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_NE(
        static_cast<const XFillColorItem&>(obj(0)->GetMergedItem(XATTR_FILLCOLOR)).GetColorValue(),
        Color(0xFF0000));
    click(Point(300, 300));
    EXPECT_EQ(mpDispatcher->QueryState(10165, pState), QFX_ITEM_DISABLED) << "nothing marked";
}

TEST_F(DrawEditing, TypesIntoANewTextFrameAndUndoesIt)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    ASSERT_EQ(page().GetObjCount(), 1u) << "a click makes a frame";
    ASSERT_TRUE(view().IsTextEdit());
    QdrObject* pFrame = obj(0);
    EXPECT_EQ(pFrame->GetObjIdentifier(), OBJ_TEXT);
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
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(text(pFrame), "") << "undo takes the typing back in one step";
    EXPECT_EQ(run(u".orv:Redo"), QfxDispatchError::None);
    EXPECT_EQ(text(pFrame), "Hello|World");

    // A double click opens the text again; Delete in the text removes characters.
    press(Point(102, 102));
    release(Point(102, 102));
    press(Point(102, 102), 0, 2);
    release(Point(102, 102), 0, 2);
    ASSERT_TRUE(view().IsTextEdit());
    EXPECT_EQ(view().GetTextEditObject(), pFrame);
    key(KEY_BACKSPACE, 0x08);
    key(KEY_ESCAPE);
    EXPECT_EQ(text(pFrame), "Hello|Worl");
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
    mpDispatcher->Execute(SID_DRAW_TEXT, QFX_CALLMODE_SYNCHRON, {&aText});
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    EXPECT_EQ(currentTool(), SID_DRAW_TEXT);
    ASSERT_TRUE(view().IsTextEdit()) << "the marked rectangle's text opens";
    // A new slide: the edit ends into the model before the view shows the other page.
    EXPECT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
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
    EXPECT_EQ(qdtest::textsOfSavedFirstSlide(maDoc), "rect \nellipse \nframe Saved text\nnotes \n");
}

TEST_F(DrawEditing, CutCopyAndPasteOfShapesAreEachOneUndoStep)
{
    const QfxPoolItem* pState = nullptr;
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
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nUndo + 1);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(page().GetObjCount(), 2u);

    // Cut takes the ellipse away in one step; it pastes back from the clipboard.
    click(Point(200, 120));
    ASSERT_EQ(marked(), 1u);
    ASSERT_EQ(run(u".orv:Cut"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 1u);
    EXPECT_EQ(obj(0), pRect);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 2u);
    EXPECT_EQ(obj(1), pEllipse);
    EXPECT_EQ(run(u".orv:Redo"), QfxDispatchError::None);
    ASSERT_EQ(page().GetObjCount(), 1u);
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
    EXPECT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    QdTransferable::SetClipboardObject(nullptr);
    ASSERT_EQ(run(u".orv:Copy"), QfxDispatchError::None);
    EXPECT_EQ(QdTransferable::GetClipboardObject(), nullptr) << "no object transferable";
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
    mpDispatcher->Execute(10165, QFX_CALLMODE_SYNCHRON, {&aRed});
    // Marked ellipse first, rectangle second: the copies still keep the page's order.
    ASSERT_EQ(view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj(), obj(1));
    ASSERT_EQ(run(u".orv:Copy"), QfxDispatchError::None);

    QdDrawDocument aOther(DOCUMENT_TYPE_IMPRESS);
    aOther.CreateFirstPages();
    aOther.StopWorkStartupDelay();
    QdPage* pTarget = aOther.GetQdPage(0, PK_STANDARD);
    while (pTarget->GetObjCount())
        delete pTarget->RemoveObject(0);
    {
        qd::View aOtherView(aOther, nullptr);
        aOtherView.ShowQdrPage(pTarget);
        aOtherView.DoPaste();
        EXPECT_EQ(aOtherView.GetMarkedObjectList().GetMarkCount(), 2u);
    }
    ASSERT_EQ(pTarget->GetObjCount(), 2u);
    EXPECT_EQ(pTarget->GetObj(0)->GetModel(), &aOther);
    EXPECT_EQ(pTarget->GetObj(1)->GetObjIdentifier(), OBJ_CIRC);
    EXPECT_EQ(static_cast<const XFillColorItem&>(pTarget->GetObj(1)->GetMergedItem(XATTR_FILLCOLOR))
                  .GetColorValue(),
              Color(0xFF0000));
    // Another program reads both documents' shapes alike.
    const std::string aSource = shapesOfSavedFirstSlide(maDoc);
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
    Application::AdvanceTime(399);
    EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr);
    Application::AdvanceTime(1);
    ASSERT_NE(TransferableHelper::GetRunningDrag(), nullptr);
    EXPECT_TRUE(view().IsDragUnderWay());
    EXPECT_FALSE(view().IsAction()) << "the drag replaces the move in the view";
    EXPECT_EQ(TransferableHelper::DropRunningDrag(&win(), Point(180, 150), DND_ACTION_MOVE),
              DND_ACTION_MOVE);
    release(Point(180, 150));
    EXPECT_FALSE(view().IsDragUnderWay());
    ASSERT_EQ(page().GetObjCount(), 1u);
    Rectangle aMoved = aStart;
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
    ASSERT_EQ(page().GetObjCount(), 2u);
    EXPECT_EQ(pObj->GetLogicRect(), aStart);
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(page().GetObjCount(), 1u);

    // A press that moves on is an ordinary move in the view: no drag starts.
    press(Point(150, 130));
    moveTo(Point(155, 133));
    moveTo(Point(160, 136));
    Application::AdvanceTime(500);
    EXPECT_EQ(TransferableHelper::GetRunningDrag(), nullptr);
    release(Point(160, 136));
}
} // namespace
