// The draw view shell's zoom commands and the zoom function, driven through the dispatcher and
// by posted mouse events.
#include "drawediting.hxx"

#include <viewshell/zoomlist.hxx>

#include <guikit/dialog.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/zoomdlg.hxx>
#include <shapekit/zoomitem.hxx>

namespace
{
class DrawZoom : public qdtest::DrawEditingFixture
{
protected:
    long zoom() { return win().GetZoom(); }
    /** What the window shows, in logical units. */
    Rectangle visible()
    {
        return win().PixelToLogic(Rectangle(Point(), win().GetOutputSizePixel()));
    }
    sal_uInt32 zoomListCount() { return mpShell->GetZoomList()->GetCount(); }
};

TEST_F(DrawZoom, TheZoomCommandsSetTheZoomAndRecordWhatTheyShow)
{
    const long nPageZoom = zoom();
    ASSERT_TRUE(mpShell->IsZoomOnPage());
    ASSERT_GT(nPageZoom, 10);

    EXPECT_EQ(run(u".orv:Zoom100Percent"), QfxDispatchError::None);
    EXPECT_EQ(zoom(), 100);
    EXPECT_FALSE(mpShell->IsZoomOnPage());
    const sal_uInt32 nRecorded = zoomListCount();
    EXPECT_GE(nRecorded, 1u);

    EXPECT_EQ(run(u".orv:ZoomMinus"), QfxDispatchError::None);
    EXPECT_EQ(zoom(), 50);
    EXPECT_EQ(zoomListCount(), nRecorded + 1);
    for (int i = 0; i < 12; ++i)
        run(u".orv:ZoomMinus");
    EXPECT_EQ(zoom(), long(win().GetMinZoom())) << "not below the window's least zoom";

    EXPECT_EQ(run(u".orv:ZoomPage"), QfxDispatchError::None);
    EXPECT_TRUE(mpShell->IsZoomOnPage());
    EXPECT_EQ(zoom(), nPageZoom) << "as the window showed the page at first";
    EXPECT_TRUE(visible().IsInside(Rectangle(Point(), page().GetSize())));

    // The page's width fills the window: the page's sides are just inside it.
    EXPECT_EQ(run(u".orv:ZoomPageWidth"), QfxDispatchError::None);
    EXPECT_FALSE(mpShell->IsZoomOnPage());
    const Rectangle aWidth = visible();
    EXPECT_LE(aWidth.Left(), 0);
    EXPECT_GE(aWidth.Right(), page().GetSize().Width());
    EXPECT_LT(aWidth.GetWidth(), page().GetSize().Width() * 11 / 10);
}

TEST_F(DrawZoom, ObjectsZoomsShowWhatIsMarkedOrAllAndTheListGoesBackAndForth)
{
    QdrObject* pSmall = drawRect(Point(100, 100), Point(120, 115));
    drawRect(Point(300, 250), Point(340, 290));
    click(Point(110, 108));
    ASSERT_EQ(marked(), 1u);
    const long nPageZoom = zoom();

    EXPECT_EQ(run(u".orv:ZoomObjects"), QfxDispatchError::None);
    const long nObjectZoom = zoom();
    EXPECT_GT(nObjectZoom, 3 * nPageZoom) << "the small rectangle fills the window";
    EXPECT_TRUE(visible().IsInside(pSmall->GetLogicRect()));

    EXPECT_EQ(run(u".orv:ZoomOptimal"), QfxDispatchError::None);
    EXPECT_LT(zoom(), nObjectZoom);
    EXPECT_TRUE(visible().IsInside(page().GetAllObjBoundRect()));

    // Back to the marked one's zoom and forth again.
    EXPECT_EQ(run(u".orv:ZoomPrevious"), QfxDispatchError::None);
    EXPECT_NEAR(zoom(), nObjectZoom, nObjectZoom / 100);
    EXPECT_EQ(run(u".orv:ZoomNext"), QfxDispatchError::None);
    EXPECT_LT(zoom(), nObjectZoom);

    // Nothing marked: the objects' zoom is disabled and changes nothing.
    view().UnmarkAllObj();
    const long nBefore = zoom();
    EXPECT_EQ(run(u".orv:ZoomObjects"), QfxDispatchError::Disabled);
    EXPECT_EQ(zoom(), nBefore);
}

TEST_F(DrawZoom, ZoomPlusPlacesThePageWidthAndThenDoublesTheZoom)
{
    ASSERT_EQ(run(u".orv:Zoom100Percent"), QfxDispatchError::None);
    run(u".orv:ZoomPlus");
    settle();
    EXPECT_EQ(zoom(), 200);
    EXPECT_FALSE(mpShell->IsZoomOnPage());
    run(u".orv:ZoomPlus");
    settle();
    EXPECT_EQ(zoom(), 400);
}

TEST_F(DrawZoom, TheZoomFunctionZoomsToADraggedRectangleOrDoublesAtAClick)
{
    const sal_uInt16 nTool = currentTool();
    const long nPageZoom = zoom();
    ASSERT_EQ(run(u".orv:ZoomToolBox"), QfxDispatchError::None);
    EXPECT_NE(currentTool(), nTool);
    const Rectangle aDragged = logicRect(Point(150, 120), Point(250, 200));
    drag(Point(150, 120), Point(250, 200));
    EXPECT_EQ(currentTool(), nTool) << "one zoom, then the function before";
    EXPECT_GT(zoom(), 2 * nPageZoom);
    // All of the rectangle shows, but for the rounding of its edges to pixels.
    const Size aPixel = win().PixelToLogic(Size(1, 1));
    Rectangle aInner(aDragged);
    aInner.Left() += aPixel.Width();
    aInner.Top() += aPixel.Height();
    aInner.Right() -= aPixel.Width();
    aInner.Bottom() -= aPixel.Height();
    EXPECT_TRUE(visible().IsInside(aInner));
    EXPECT_EQ(page().GetObjCount(), 0u) << "the drag made nothing";

    // A click doubles the zoom about the point clicked.
    const long nZoom = zoom();
    const Point aAt = logic(Point(200, 150));
    ASSERT_EQ(run(u".orv:ZoomToolBox"), QfxDispatchError::None);
    click(Point(200, 150));
    EXPECT_NEAR(zoom(), 2 * nZoom, nZoom / 20);
    const Point aCentre = visible().Center();
    EXPECT_NEAR(aCentre.X(), aAt.X(), visible().GetWidth() / 20);
    EXPECT_NEAR(aCentre.Y(), aAt.Y(), visible().GetHeight() / 20);
}

// While the zoom's drag goes on, the rectangle it will show is drawn and follows the pointer;
// the release takes it away.
TEST_F(DrawZoom, TheZoomDragShowsItsRectangle)
{
    const long nPageZoom = zoom();
    ASSERT_EQ(run(u".orv:ZoomToolBox"), QfxDispatchError::None);
    const Point aFrom(150, 120), aTo(250, 200);
    // A point on the rectangle's upper edge, in the window's pixels, and one inside it.
    const Point aOnEdge(200, 120), aInside(200, 160);
    Bitmap aBefore = RenderWindow(win());
    press(aFrom);
    moveTo(Point(200, 160));
    moveTo(aTo);
    EXPECT_EQ(view().GetTrackingRect(), std::optional<Rectangle>(logicRect(aFrom, aTo)));
    Bitmap aDuring = RenderWindow(win());
    auto pixel = [](Bitmap& rBitmap, const Point& rAt)
    {
        Bitmap::ScopedReadAccess pAcc(rBitmap);
        const BitmapColor c = pAcc->GetColor(rAt.Y(), rAt.X());
        return Color(c.GetRed(), c.GetGreen(), c.GetBlue());
    };
    // The edge lies on its pixel row but for the rounding to logical units and back.
    bool bEdge = false;
    for (long nDY : {-1L, 0L, 1L})
        bEdge |= pixel(aDuring, Point(aOnEdge.X(), aOnEdge.Y() + nDY)) == Color(COL_GRAY);
    EXPECT_TRUE(bEdge) << "the frame is drawn";
    EXPECT_EQ(pixel(aDuring, aInside), pixel(aBefore, aInside)) << "it hides nothing inside";
    release(aTo);
    EXPECT_FALSE(view().GetTrackingRect()) << "gone with the release";
    EXPECT_GT(zoom(), 2 * nPageZoom);
}

TEST_F(DrawZoom, PanningMovesTheVisibleAreaWithThePointer)
{
    ASSERT_EQ(run(u".orv:Zoom100Percent"), QfxDispatchError::None);
    const Rectangle aBefore = visible();
    ASSERT_EQ(run(u".orv:ZoomPanning"), QfxDispatchError::None);
    drag(Point(300, 300), Point(200, 250));
    const Rectangle aAfter = visible();
    EXPECT_EQ(zoom(), 100) << "panning keeps the zoom";
    EXPECT_GT(aAfter.Left(), aBefore.Left()) << "dragged left, the view moves right";
    EXPECT_GT(aAfter.Top(), aBefore.Top());
}

TEST_F(DrawZoom, TheZoomDialogSetsThePercentageOrRunsTheChosenZoomCommand)
{
    DialogScript::Reset();
    const auto choose = [](sal_uInt16 nButton)
    {
        DialogScript::Push(
            [nButton](Dialog& rDialog)
            {
                for (sal_uInt16 nId : {nButton, sal_uInt16(QvxZoomDialog::BTN_OK)})
                    if (::Window* pWin = rDialog.FindChildById(nId))
                        rDialog.SimulateClick(pWin->GetPosPixel() + Point(4, 4));
            });
    };
    // The status bar's zoom field: the whole page, no optimal zoom on an empty page.
    const QfxPoolItem* pState = nullptr;
    ASSERT_EQ(mpDispatcher->QueryState(10000, pState), QFX_ITEM_SET);
    const auto* pZoom = dynamic_cast<const QvxZoomItem*>(pState);
    ASSERT_NE(pZoom, nullptr);
    EXPECT_EQ(pZoom->GetType(), QVX_ZOOM_WHOLEPAGE);
    EXPECT_EQ(pZoom->GetValue(), zoom());
    EXPECT_EQ(pZoom->GetValueSet(), 0x601F);

    choose(QvxZoomDialog::BTN_200);
    run(u".orv:Zoom");
    EXPECT_EQ(zoom(), 200);
    EXPECT_FALSE(mpShell->IsZoomOnPage());

    // The whole page runs ZoomPage once the dialog is gone.
    choose(QvxZoomDialog::BTN_WHOLEPAGE);
    run(u".orv:Zoom");
    settle();
    EXPECT_TRUE(mpShell->IsZoomOnPage());
    const long nPageZoom = zoom();

    // Cancel changes nothing.
    DialogScript::PushResult(RET_CANCEL);
    run(u".orv:Zoom");
    settle();
    EXPECT_EQ(zoom(), nPageZoom);
    EXPECT_FALSE(DialogScript::HasPending());

    // With a zoom item no dialog asks.
    QfxItemSet aArgs(maDoc.GetItemPool(), 10000, 10000);
    aArgs.Put(QvxZoomItem(QVX_ZOOM_PERCENT, 150));
    mpDispatcher->Execute(10000, QFX_CALLMODE_SYNCHRON, aArgs);
    EXPECT_EQ(zoom(), 150);
    DialogScript::Reset();
}

TEST_F(DrawZoom, TheSliderTakesPercentagesWithinItsBounds)
{
    struct Case
    {
        sal_uInt16 nValue;
        long nZoom;
    } const aCases[] = {{300, 300}, {5, 100}, {4, 100}, {3001, 100}};
    for (const Case& c : aCases)
    {
        mpShell->SetZoom(100);
        const QfxUInt16Item aValue(11065, c.nValue);
        mpDispatcher->Execute(11065, QFX_CALLMODE_SYNCHRON, {&aValue});
        // 5 % is below the window's least zoom, which holds it there.
        EXPECT_EQ(zoom(), c.nValue == 5 ? long(win().GetMinZoom()) : c.nZoom) << c.nValue;
    }
}
} // namespace
