// The draw view shell's rulers: made beside the content window, help lines and the page origin
// dragged out of them, the positions they mark, the zero point the null offset command moves,
// and their context menu and extra field resting while text is edited.
#include "drawediting.hxx"

#include <drawviewsh/ruler.hxx>
#include <view/view.hxx>

#include <appframe/bindings.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/event.hxx>
#include <guikit/menu.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/items.hxx>
#include <shapekit/dlgutil.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// Three pixel spaces meet in these tests: the frame window's, a ruler's own and the content
// window's. Presses on a ruler are dispatched to the frame window, while moveTo and release take
// content window pixels, so the helpers convert between them.
struct DrawRulers : qdtest::DrawEditingFixture
{
    // The rulers are switched on before the resize, so that the layout the tests measure already
    // has them beside the content window.
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        mpShell->SetRulersVisible(true);
        mpShell->Resize();
    }
    void TearDown() override
    {
        // The scripted menu choices are static, not the fixture's own. A choice that no menu took,
        // such as the last one pushed in the text edit test, would otherwise answer a menu in a
        // later test.
        PopupMenu::ResetScript();
        DrawEditingFixture::TearDown();
    }
    // Gives null when the shell has no ruler or one of another class. The first test asserts
    // against that, the others dereference it directly.
    qd::Ruler* hRuler() { return dynamic_cast<qd::Ruler*>(mpShell->GetHorizontalRuler()); }
    qd::Ruler* vRuler() { return dynamic_cast<qd::Ruler*>(mpShell->GetVerticalRuler()); }
    // Goes through screen coordinates, the one space that both windows can convert to and from.
    Point onFrame(::Window& rWin, const Point& rPixel)
    {
        return mpFrame->GetWindow().ScreenToOutputPixel(rWin.OutputToScreenPixel(rPixel));
    }
    /** A press on the ruler at its pixel, as the toolkit routes it. */
    void pressRuler(qd::Ruler& rRuler, const Point& rPixel, sal_uInt16 nClicks = 1,
                    sal_uInt16 nModifier = 0)
    {
        mpFrame->GetWindow().DispatchMouseButtonDown(
            MouseEvent(onFrame(rRuler, rPixel), nClicks, 0, MOUSE_LEFT, nModifier));
    }
    /** The content window's pixel as a ruler's pixel. */
    Point onRuler(qd::Ruler& rRuler, const Point& rPixel)
    {
        return rRuler.ScreenToOutputPixel(win().OutputToScreenPixel(rPixel));
    }
    const QdrHelpLineList& helpLines() { return view().GetQdrPageView()->GetHelpLines(); }
    QdrPageView& pageView() { return *view().GetQdrPageView(); }
};

TEST_F(DrawRulers, TheShellMakesAHorizontalRulerWithTheExtraFieldAndAVerticalOne)
{
    qd::Ruler* pH = hRuler();
    qd::Ruler* pV = vRuler();
    ASSERT_NE(pH, nullptr);
    ASSERT_NE(pV, nullptr);
    EXPECT_TRUE(pH->IsHorizontal());
    EXPECT_FALSE(pV->IsHorizontal());
    EXPECT_FALSE(pH->GetExtraRect().IsEmpty());
    EXPECT_TRUE(pV->GetExtraRect().IsEmpty());
    EXPECT_EQ(pH->GetRulerFlags(), 27);
    EXPECT_EQ(pV->GetRulerFlags(), 8);
    EXPECT_EQ(pH->GetHelpId(), "59960");
    EXPECT_EQ(pV->GetHelpId(), "59961");
    EXPECT_EQ(pH->GetMeasuredWindow(), &win());
    // The content window starts past the vertical ruler, below the horizontal one.
    EXPECT_EQ(pH->GetWinOffset(), pV->GetSizePixel().Width());
    EXPECT_EQ(pV->GetWinOffset(), 0);
    EXPECT_EQ(win().GetPosPixel().Y(), pH->GetSizePixel().Height());
}

TEST_F(DrawRulers, AHelpLineDraggedFromARulerStaysWhenReleasedInTheWindow)
{
    struct Case
    {
        bool bHorizontal;
        sal_uInt16 nModifier;
        QdrHelpLine::Kind eKind;
    };
    // The ruler pressed decides the direction of the line, and KEY_MOD1 turns it into a point
    // whichever way the ruler would have it.
    const Case aCases[] = {
        {true, 0, QdrHelpLine::HORIZONTAL},
        {false, 0, QdrHelpLine::VERTICAL},
        {true, KEY_MOD1, QdrHelpLine::POINT},
    };
    for (const Case& r : aCases)
    {
        // Each case starts without lines and with lines hidden, so that the single line found
        // below is its own and the visibility comes from the press.
        pageView().SetHelpLines({});
        view().SetHlplVisible(false);
        qd::Ruler& rRuler = r.bHorizontal ? *hRuler() : *vRuler();
        pressRuler(rRuler, onRuler(rRuler, r.bHorizontal ? Point(120, -8) : Point(-8, 90)), 1,
                   r.nModifier);
        EXPECT_TRUE(mpShell->IsRulerDragActive());
        EXPECT_TRUE(view().IsDragHelpLine());
        EXPECT_TRUE(view().IsHlplVisible()) << "help lines are shown for the drag";
        moveTo(Point(150, 110));
        release(Point(150, 110));
        EXPECT_FALSE(mpShell->IsRulerDragActive());
        EXPECT_FALSE(view().IsAction());
        EXPECT_FALSE(win().IsMouseCaptured());
        ASSERT_EQ(helpLines().size(), 1u) << r.bHorizontal << r.nModifier;
        // The line keeps both coordinates of the release point, even the one its direction does
        // not use.
        EXPECT_EQ(helpLines()[0], (QdrHelpLine{r.eKind, logic(Point(150, 110))}));
    }
}

TEST_F(DrawRulers, AHelpLineReleasedOutsideTheWindowIsDropped)
{
    pressRuler(*hRuler(), onRuler(*hRuler(), Point(120, -8)));
    moveTo(Point(150, 110));
    // The release point alone decides: the move before it was well inside the window, and the line
    // is dropped all the same.
    release(Point(150, -5)); // back over the ruler
    EXPECT_TRUE(helpLines().empty());
    EXPECT_FALSE(mpShell->IsRulerDragActive());
}

TEST_F(DrawRulers, ADoubleClickOnTheRulerDragsNothing)
{
    pressRuler(*hRuler(), onRuler(*hRuler(), Point(120, -8)), 2);
    EXPECT_FALSE(mpShell->IsRulerDragActive());
    EXPECT_FALSE(view().IsAction());
}

TEST_F(DrawRulers, ThePageOriginComesOutOfTheExtraFieldAndGoesBackWhenDroppedOutside)
{
    qd::Ruler& rRuler = *hRuler();
    // This is the ruler's own pixel, inside the extra field. A press there starts dragging the
    // page origin, not a help line.
    pressRuler(rRuler, Point(5, 5));
    EXPECT_TRUE(view().IsSetPageOrg());
    moveTo(Point(140, 100));
    release(Point(140, 100));
    EXPECT_EQ(pageView().GetPageOrigin(), logic(Point(140, 100)));

    // The first drag has left the origin away from the borders' corner, so finding it there
    // afterwards shows that the drop outside put it back.
    pressRuler(rRuler, Point(5, 5));
    moveTo(Point(140, 100));
    release(Point(-10, -10));
    const QdPage& rPage = page();
    EXPECT_EQ(pageView().GetPageOrigin(), Point(rPage.GetLftBorder(), rPage.GetUppBorder()));
}

TEST_F(DrawRulers, TheNullOffsetMovesTheZeroPointOfEachRulerByItsAxis)
{
    // One item serves both rulers: the horizontal one takes its x, the vertical one its y.
    mpFrame->GetBindings().SetState(QfxPointItem(qd::SID_RULER_NULL_OFFSET, Point(2000, 3000)));
    EXPECT_EQ(hRuler()->GetNullOffsetLogic(), 2000);
    EXPECT_EQ(vRuler()->GetNullOffsetLogic(), 3000);
    // Other items are not for it.
    mpFrame->GetBindings().SetState(QfxUInt16Item(qd::SID_RULER_NULL_OFFSET, 7));
    EXPECT_EQ(hRuler()->GetNullOffsetLogic(), 2000);
}

TEST_F(DrawRulers, TheRulersMarkTheMousePositionAndTheDraggedRectangle)
{
    qd::Ruler& rH = *hRuler();
    qd::Ruler& rV = *vRuler();
    // The rulers keep their lines relative to the zero point, which in content window pixels
    // stands at the null offset plus the page offset. A mouse at 40 is thus stored as 40 - nH. The
    // window offset plays no part, since the positions given are the content window's.
    const long nH = rH.GetNullOffset() + rH.GetPageOffset();
    const long nV = rV.GetNullOffset() + rV.GetPageOffset();
    // Both corners are the same point, so each ruler gets one line. A rectangle with an extent
    // gives two, the second at its right or lower edge.
    mpShell->ShowPositionOnRulers(Rectangle(Point(40, 50), Point(40, 50)), &win());
    ASSERT_EQ(rH.GetLines().size(), 1u);
    EXPECT_EQ(rH.GetLines()[0].nPos, 40 - nH);
    ASSERT_EQ(rV.GetLines().size(), 1u);
    EXPECT_EQ(rV.GetLines()[0].nPos, 50 - nV);
    mpShell->ShowPositionOnRulers(Rectangle(Point(40, 50), Point(90, 70)), &win());
    ASSERT_EQ(rH.GetLines().size(), 2u);
    EXPECT_EQ(rH.GetLines()[1].nPos, 90 - nH);
    EXPECT_EQ(rV.GetLines()[1].nPos, 70 - nV);

    // The mouse moving over the window marks it.
    moveTo(Point(60, 80));
    // The single mark of the mouse replaces the two left by the rectangle.
    ASSERT_EQ(rH.GetLines().size(), 1u);
    EXPECT_EQ(rH.GetLines()[0].nPos, 60 - nH);
}

TEST_F(DrawRulers, WhileTextIsEditedTheExtraFieldAndTheContextMenuRest)
{
    qd::Ruler& rRuler = *hRuler();
    // A known unit other than inch, so that a choice taken from the menu would show.
    rRuler.SetUnit(FUNIT_CM);
    auto* pText = new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 1000), Size(4000, 1000)));
    page().InsertObject(pText);
    ASSERT_TRUE(view().QdrBeginTextEdit(pText, &win()));
    pressRuler(rRuler, Point(5, 5));
    // Outside text edit this press would drag the page origin, and a working tab field would step
    // to the next kind. Neither happens.
    EXPECT_EQ(rRuler.GetExtraTabKind(), RULER_TAB_LEFT);
    EXPECT_FALSE(view().IsAction());
    pressRuler(rRuler, onRuler(rRuler, Point(120, -8)));
    EXPECT_FALSE(mpShell->IsRulerDragActive()) << "no help line while text is edited";
    // The menu does not open during the edit, so this choice stays queued and is the one taken by
    // the same command after the edit has ended.
    PopupMenu::PushScriptedChoice(QvxRuler::MENU_INCH);
    rRuler.Command(CommandEvent(Point(60, 5), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(rRuler.GetUnit(), FUNIT_CM);

    view().QdrEndTextEdit(true);
    rRuler.Command(CommandEvent(Point(60, 5), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(rRuler.GetUnit(), FUNIT_INCH);
    // Other commands it leaves alone.
    PopupMenu::PushScriptedChoice(QvxRuler::MENU_CM);
    rRuler.Command(CommandEvent(Point(60, 5), COMMAND_WHEEL, true));
    EXPECT_EQ(rRuler.GetUnit(), FUNIT_INCH);
}

TEST_F(DrawRulers, TheRulersShowThePage)
{
    // The rulers' states arrive as the loop runs, before anything paints.
    Application::Reschedule(true);
    moveTo(Point(100, 80));
    ::Window& rTop = mpFrame->GetWindow();
    Bitmap aBitmap = RenderWindow(rTop);
    // The process id in the name keeps test runs going on side by side from overwriting each
    // other's picture.
    const std::filesystem::path aPath = std::filesystem::temp_directory_path() /
                                        ("quor_drawrulers_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(WriteBitmapToPNG(aBitmap, rtl::OUString::createFromAscii(aPath.c_str())));
    if (!std::getenv("QUOR_KEEP_RULER_PNG"))
        std::filesystem::remove(aPath);
    // Between the page's margins the ruler has the field colour, beyond them the face colour.
    qd::Ruler& rH = *hRuler();
    // The three offsets together give the zero point in the ruler's own pixels, from which the
    // margins are counted.
    const long nZero = rH.GetWinOffset() + rH.GetPageOffset() + rH.GetNullOffset();
    BitmapReadAccess aAcc(aBitmap);
    ASSERT_TRUE(aAcc.IsValid());
    // The picture is of the whole frame window, so the ruler's pixel is converted first. GetPixel
    // takes the row before the column. The three channels are summed: 3 * 255 is white, 3 * 240
    // the grey of the face colour.
    auto brightness = [&](long nAlong)
    {
        const Point aAt = onFrame(rH, Point(nAlong, 4));
        const BitmapColor aColor = aAcc.GetPixel(aAt.Y(), aAt.X());
        return aColor.GetRed() + aColor.GetGreen() + aColor.GetBlue();
    };
    // Three pixels to either side keep clear of the margin's edge itself.
    EXPECT_EQ(brightness(nZero + rH.GetMargin1() + 3), 3 * 255);
    EXPECT_EQ(brightness(nZero + rH.GetMargin2() - 3), 3 * 255);
    EXPECT_EQ(brightness(nZero + rH.GetMargin1() - 3), 3 * 240);
}

TEST_F(DrawRulers, TheRulersCountInTheDocumentsUnitElseTheModules)
{
    // The unit is read from a ruler made for each question, not from the shell's own, which were
    // made before the unit changed. The ruler goes again when the lambda returns.
    auto unitOf = [&](bool bHorizontal)
    {
        std::unique_ptr<::Window> pRuler = bHorizontal
                                               ? mpShell->CreateHorizontalRuler(&win(), true)
                                               : mpShell->CreateVerticalRuler(&win());
        return dynamic_cast<qd::Ruler&>(*pRuler).GetUnit();
    };
    maDoc.SetUIUnit(FUNIT_INCH);
    EXPECT_EQ(unitOf(true), FUNIT_INCH);
    EXPECT_EQ(unitOf(false), FUNIT_INCH);
    maDoc.SetUIUnit(0xFFFF); // none of its own
    SetModuleFieldUnit(FUNIT_MM);
    EXPECT_EQ(unitOf(true), FUNIT_MM);
    EXPECT_EQ(unitOf(false), FUNIT_MM);
    // The module's unit outlives the document and the fixture, so millimetres must not be left to
    // the tests that follow.
    SetModuleFieldUnit(FUNIT_CM);
}
} // namespace
