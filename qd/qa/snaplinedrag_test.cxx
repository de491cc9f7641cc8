// Snap lines of the shown page dragged with the mouse in the drawing functions: moved where
// they are dropped, deleted when dropped outside the window, back in place after Escape.
#include "drawediting.hxx"

#include <viewshell/frameview.hxx>

#include <shapekit/svdview.hxx>

#include <gtest/gtest.h>

namespace
{
class SnapLineDragging : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        qdtest::DrawEditingFixture::SetUp();
        view().SetHlplVisible(true);
        // Where a line is dropped is then where the pointer is.
        view().SetGridSnap(false);
        view().SetHlplSnap(false);
        // Two lines: the vertical one under pixel column 200, a horizontal one beside.
        mnX = logic(Point(200, 0)).X();
        mnY = logic(Point(0, 60)).Y();
        view().GetQdrPageView()->SetHelpLines({QdrHelpLine{QdrHelpLine::HORIZONTAL, Point(0, mnY)},
                                               QdrHelpLine{QdrHelpLine::VERTICAL, Point(mnX, 0)}});
    }
    const QdrHelpLineList& lines() { return view().GetQdrPageView()->GetHelpLines(); }
    QdrHelpLine horizontal() const { return QdrHelpLine{QdrHelpLine::HORIZONTAL, Point(0, mnY)}; }
    /** Where the vertical line stands (a vertical line's height does not matter); -1 when
        the second line is gone or not vertical. */
    long verticalX()
    {
        return lines().size() == 2 && lines()[1].eKind == QdrHelpLine::VERTICAL
                   ? lines()[1].aPos.X()
                   : -1;
    }

    long mnX = 0;
    long mnY = 0;
};

TEST_F(SnapLineDragging, TheSelectionToolMovesALineDropsItOutsideAndEscapeTakesItBack)
{
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    drag(Point(200, 150), Point(260, 150));
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[0], horizontal()) << "the other line stays";
    EXPECT_EQ(lines()[1].eKind, QdrHelpLine::VERTICAL);
    EXPECT_EQ(lines()[1].aPos.X(), logic(Point(260, 150)).X()) << "moved to the drop";
    EXPECT_EQ(marked(), 0u) << "no rubber band, no object";

    // Escape while dragging: the line is where it was.
    press(Point(260, 150));
    moveTo(Point(300, 150));
    key(KEY_ESCAPE);
    release(Point(300, 150));
    ASSERT_EQ(lines().size(), 2u);
    EXPECT_EQ(lines()[1].aPos.X(), logic(Point(260, 150)).X());

    // Dropped beyond the window: deleted.
    const Size aOut = win().GetOutputSizePixel();
    drag(Point(260, 150), Point(aOut.Width() + 30, 150));
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines()[0], horizontal());
}

TEST_F(SnapLineDragging, HiddenLinesAndTheCreationToolsNeedShiftAndCtrlOrVisibility)
{
    // The rectangle tool draws over a line; with Shift and Ctrl it drags the line.
    ASSERT_EQ(run(u".orv:Rect"), QfxDispatchError::None);
    drag(Point(200, 150), Point(260, 200));
    EXPECT_EQ(page().GetObjCount(), 1u) << "a rectangle was drawn";
    EXPECT_EQ(verticalX(), mnX);
    const sal_uInt16 nBoth = KEY_SHIFT | KEY_MOD1;
    press(Point(200, 250), nBoth);
    moveTo(Point(230, 250), nBoth);
    release(Point(230, 250), nBoth);
    EXPECT_EQ(page().GetObjCount(), 1u) << "no second rectangle";
    EXPECT_EQ(verticalX(), logic(Point(230, 250)).X());

    // Hidden lines are not picked: the selection tool's press marks instead.
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    view().SetHlplVisible(false);
    drag(Point(230, 300), Point(280, 300));
    EXPECT_EQ(verticalX(), logic(Point(230, 250)).X());
}
} // namespace

namespace
{
// While a drawing function's button is down the frame view's snapping decides, each switch
// turned round while Ctrl is held; the release gives the view the frame view's switches back.
TEST_F(SnapLineDragging, CtrlTurnsTheFrameViewsSnappingRoundUntilTheRelease)
{
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    qd::FrameView aFrameView(&maDoc);
    mpShell->SetFrameView(&aFrameView);
    qd::FrameView& rFrameView = aFrameView;
    rFrameView.GetSettings().bSnapToGrid = true;
    rFrameView.GetSettings().bSnapToSnapLines = false;
    press(Point(300, 300));
    EXPECT_TRUE(view().IsGridSnap());
    EXPECT_FALSE(view().IsHlplSnap());
    moveTo(Point(320, 320), KEY_MOD1);
    EXPECT_FALSE(view().IsGridSnap()) << "Ctrl held while moving";
    EXPECT_TRUE(view().IsHlplSnap());
    release(Point(320, 320), KEY_MOD1);
    EXPECT_TRUE(view().IsGridSnap()) << "the frame view's again";
    EXPECT_FALSE(view().IsHlplSnap());
    mpShell->SetFrameView(nullptr);
}
} // namespace
