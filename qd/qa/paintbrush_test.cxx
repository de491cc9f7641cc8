// The format paintbrush of the draw view shell, driven as a user drives it: the formatting of the
// marked object copied by the command, the pointer and the pasting clicks sent as mouse events,
// Escape as a key, and the objects' attributes and the undo stack checked after each step.
#include "drawlayersfixture.hxx"

#include <func/fuformatpaintbrush.hxx>
#include <view/formatclipboard.hxx>
#include <viewshell/window.hxx>

#include <guikit/event.hxx>
#include <itemstore/items.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>

#include <gtest/gtest.h>

namespace
{
// Puts three equal rectangles on a drawing view: a source with its own line width and fill, and
// two without. The helpers send input through the frame window and read back the attributes, the
// current function and the command's state.
class FormatPaintbrush : public qdtest::DrawingLayersFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because inserting the objects needs its view.
        qdtest::DrawingLayersFixture::SetUp();
        // The format clipboard is a singleton shared by all tests, so a copy left by an earlier
        // one would change what a click does.
        GetFormatClipboardSingleton()->Reset();
        mpSource = rect(Rectangle(Point(1000, 1000), Size(3000, 2000)));
        mpSource->SetMergedItem(XLineWidthItem(120));
        mpSource->SetMergedItem(XFillColorItem(rtl::OUString(), Color(0xFF0000)));
        mpTarget = rect(Rectangle(Point(6000, 1000), Size(3000, 2000)));
        mpOther = rect(Rectangle(Point(1000, 5000), Size(3000, 2000)));
        // Creating the objects may leave undo actions. Clearing them means that undoing in a test
        // can reach only what that test did.
        undo().Clear();
    }
    void TearDown() override
    {
        // Emptied while the view still exists, before the base fixture takes it down.
        GetFormatClipboardSingleton()->Reset();
        qdtest::DrawingLayersFixture::TearDown();
    }
    QdrObject* rect(const Rectangle& rRect)
    {
        QdrObject* pObj = new QdrRectObj(rRect);
        EXPECT_TRUE(view().InsertObjectAtView(pObj));
        return pObj;
    }
    qd::Window& win() { return *mpShell->GetActiveWindow(); }
    /** The frame window's pixel of a logical position of the view window. */
    Point at(const Point& rLogic)
    {
        // The pixel is counted from the view window at first, so it goes through screen
        // coordinates to become one of the frame window, which is where the events are dispatched.
        return mpFrame->GetWindow().ScreenToOutputPixel(
            win().OutputToScreenPixel(win().LogicToPixel(rLogic)));
    }
    void moveTo(const Point& rLogic)
    {
        mpFrame->GetWindow().DispatchMouseMove(MouseEvent(at(rLogic), 0, 0, 0));
    }
    // Sends press and release at the same point, so the mouse does not drag, with the same
    // modifier on both.
    void clickAt(const Point& rLogic, sal_uInt16 nModifier = 0)
    {
        mpFrame->GetWindow().DispatchMouseButtonDown(
            MouseEvent(at(rLogic), 1, 0, MOUSE_LEFT, nModifier));
        mpFrame->GetWindow().DispatchMouseButtonUp(
            MouseEvent(at(rLogic), 1, 0, MOUSE_LEFT, nModifier));
        settle();
    }
    // The command is enabled for a single marked object, so earlier marks are dropped first.
    void markOnly(QdrObject* pObj)
    {
        view().UnmarkAllObj();
        view().MarkObj(pObj, view().GetQdrPageView());
    }
    bool paintbrushActive()
    {
        // With no current function the cast gets null and the answer is false.
        return dynamic_cast<qd::FuFormatPaintBrush*>(mpShell->GetCurrentFunction().get()) !=
               nullptr;
    }
    /** The command's state: -1 disabled, else whether it is checked. */
    int state()
    {
        const QfxPoolItem* pState = nullptr;
        if (mpDispatcher->QueryState(qd::SID_FORMATPAINTBRUSH, pState) == QFX_ITEM_DISABLED)
            return -1;
        // An enabled command whose state is missing or not a bool counts as unchecked.
        const auto* pBool = dynamic_cast<const QfxBoolItem*>(pState);
        return pBool && pBool->GetValue() ? 1 : 0;
    }
    static sal_Int32 width(const QdrObject* pObj)
    {
        return static_cast<const XLineWidthItem&>(pObj->GetMergedItem(XATTR_LINEWIDTH)).GetValue();
    }
    static Color fill(const QdrObject* pObj)
    {
        return static_cast<const XFillColorItem&>(pObj->GetMergedItem(XATTR_FILLCOLOR))
            .GetColorValue();
    }

    QdrObject* mpSource = nullptr;
    QdrObject* mpTarget = nullptr;
    QdrObject* mpOther = nullptr;
};

TEST_F(FormatPaintbrush, AClickPastesTheCopiedFormattingOnceInOneUndoStep)
{
    // Kept so that the undo check compares with the fill the target really had.
    const Color aTargetFill = fill(mpTarget);
    // Whatever modifier is held, the whole formatting is pasted.
    for (sal_uInt16 nModifier :
         {sal_uInt16(0), sal_uInt16(KEY_MOD1), sal_uInt16(KEY_MOD1 | KEY_SHIFT)})
    {
        SCOPED_TRACE(nModifier);
        markOnly(mpSource);
        EXPECT_EQ(0, state());
        ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_FORMATPAINTBRUSH, {}));
        EXPECT_TRUE(paintbrushActive());
        EXPECT_EQ(1, state());

        // The middle of the target, which spans 6000 to 9000 by 1000 to 3000. The second point
        // lies outside all three rectangles.
        moveTo(Point(7500, 2000));
        EXPECT_EQ(POINTER_PAINTBRUSH, win().GetPointer()) << "over a rectangle";
        moveTo(Point(12000, 9000));
        EXPECT_EQ(POINTER_ARROW, win().GetPointer()) << "over nothing";

        // Counted just before the click, so the difference covers pasting alone.
        const size_t nUndo = undo().GetUndoActionCount();
        clickAt(Point(7500, 2000), nModifier);
        EXPECT_EQ(120, width(mpTarget));
        EXPECT_EQ(Color(0xFF0000), fill(mpTarget));
        // Line width and fill are both pasted, yet a single undo action takes them back.
        EXPECT_EQ(nUndo + 1, undo().GetUndoActionCount());
        EXPECT_FALSE(GetFormatClipboardSingleton()->IsFilled()) << "a single copy";
        EXPECT_FALSE(paintbrushActive()) << "the function before is back";
        EXPECT_EQ(0, width(mpOther));

        // Also puts the target back for the next modifier; otherwise that round would pass without
        // pasting anything.
        undo().Undo();
        EXPECT_EQ(0, width(mpTarget));
        EXPECT_EQ(aTargetFill, fill(mpTarget));
    }
}

TEST_F(FormatPaintbrush, APersistentCopyPastesUntilEscape)
{
    markOnly(mpSource);
    // The command's bool argument asks for a copy that survives a paste.
    const QfxBoolItem aPersistent(qd::SID_FORMATPAINTBRUSH, true);
    ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_FORMATPAINTBRUSH, {&aPersistent}));
    clickAt(Point(7500, 2000));
    // The second click hits mpOther. It works without copying again, which a single copy would not
    // allow.
    clickAt(Point(2500, 6000));
    EXPECT_EQ(120, width(mpTarget));
    EXPECT_EQ(120, width(mpOther));
    EXPECT_TRUE(paintbrushActive());
    EXPECT_EQ(1, state()) << "checked whatever is marked";

    // The key event is posted without naming a window, so the view window needs the focus to
    // receive it.
    win().GrabFocus();
    ::Window::PostKeyEvent(KeyEvent(0, KeyCode(KEY_ESCAPE)));
    settle();
    EXPECT_FALSE(GetFormatClipboardSingleton()->IsFilled());
    EXPECT_FALSE(paintbrushActive());
}

TEST_F(FormatPaintbrush, TheCommandTwiceEmptiesTheClipboardAndTwoMarkedObjectsGiveNoCopy)
{
    markOnly(mpSource);
    ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_FORMATPAINTBRUSH, {}));
    ASSERT_TRUE(GetFormatClipboardSingleton()->IsFilled());
    // The source is still marked, so the command could copy again, but a filled clipboard makes it
    // cancel.
    layerCommand(qd::SID_FORMATPAINTBRUSH, {});
    EXPECT_FALSE(GetFormatClipboardSingleton()->IsFilled());
    EXPECT_FALSE(paintbrushActive());

    // The source has stayed marked, so this makes two.
    view().MarkObj(mpTarget, view().GetQdrPageView());
    EXPECT_EQ(-1, state()) << "two marked objects";
    view().UnmarkAllObj();
    EXPECT_EQ(-1, state()) << "none marked";
}
TEST_F(FormatPaintbrush, ACopyDoesNotOutliveAClosedDrawingView)
{
    markOnly(mpSource);
    const QfxBoolItem aPersistent(qd::SID_FORMATPAINTBRUSH, true);
    ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_FORMATPAINTBRUSH, {&aPersistent}));
    // A second drawing view on the same base and frame window. Creating it must leave the
    // clipboard alone.
    auto pSecond = std::make_unique<qd::GraphicViewShell>(mpFrame.get(), *mpBase,
                                                          &mpFrame->GetWindow(), nullptr);
    EXPECT_TRUE(GetFormatClipboardSingleton()->IsFilled()) << "a second view keeps the copy";
    // Closing it empties the clipboard even though the first view, where the copy was made, stays
    // open.
    pSecond.reset();
    EXPECT_FALSE(GetFormatClipboardSingleton()->IsFilled());
    // Zero and not -1, because the source is still marked and a new copy could be made.
    EXPECT_EQ(0, state()) << "the button is no longer checked";
    clickAt(Point(7500, 2000));
    EXPECT_EQ(0, width(mpTarget)) << "a click pastes nothing";
}
} // namespace
