// The drawing layer's ruler beside the window it measures, and the help lines and page origin
// the view drags.
#include <shapekit/ruler.hxx>
#include <shapekit/rulritem.hxx>
#include <shapekit/svdmodel.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/svdview.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/tstpitem.hxx>

#include <appframe/bindings.hxx>
#include <guikit/bmpacc.hxx>
#include <guikit/event.hxx>
#include <guikit/mapmod.hxx>
#include <guikit/menu.hxx>
#include <guikit/winrender.hxx>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace
{
// Holds a model with one inserted page but no view. Each test makes its view as a local variable,
// so the view is gone before the model it points to.
struct HelpLineDragTest : ::testing::Test
{
    void SetUp() override
    {
        mpPage = maModel.AllocPage(false);
        mpPage->SetSize(Size(28000, 21000));
        maModel.InsertPage(mpPage);
    }
    QdrModel maModel;
    QdrPage* mpPage = nullptr;
};

TEST_F(HelpLineDragTest, ADraggedHelpLineStaysWhereItIsReleased)
{
    QdrView aView(&maModel);
    EXPECT_FALSE(aView.BegDragHelpLine(Point(100, 100), QdrHelpLine::VERTICAL)) << "no page";
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    ASSERT_TRUE(aView.BegDragHelpLine(Point(100, 100), QdrHelpLine::VERTICAL));
    EXPECT_TRUE(aView.IsDragHelpLine());
    aView.MovAction(Point(5000, 6000));
    // The line being dragged is kept apart from the page view's own list and joins it at
    // EndAction.
    EXPECT_EQ(aView.GetDraggedHelpLine(), (QdrHelpLine{QdrHelpLine::VERTICAL, Point(5000, 6000)}));
    // The action rectangle has shrunk to the current point; the start of the drag at (100, 100) is
    // no part of it.
    EXPECT_EQ(aView.GetActionRect(), Rectangle(Point(5000, 6000), Point(5000, 6000)));
    EXPECT_TRUE(aView.EndAction());
    EXPECT_FALSE(aView.IsAction());
    ASSERT_EQ(pPV->GetHelpLines().size(), 1u);
    EXPECT_EQ(pPV->GetHelpLines()[0], (QdrHelpLine{QdrHelpLine::VERTICAL, Point(5000, 6000)}));

    // A drag broken off leaves the lines as they were.
    ASSERT_TRUE(aView.BegDragHelpLine(Point(0, 0), QdrHelpLine::HORIZONTAL));
    aView.MovAction(Point(700, 800));
    aView.BrkAction();
    // The one line is that of the first drag; the horizontal one was dropped with the action.
    EXPECT_EQ(pPV->GetHelpLines().size(), 1u);
}

TEST_F(HelpLineDragTest, ThePageOriginIsSetWhereTheDragEnds)
{
    QdrView aView(&maModel);
    QdrPageView* pPV = aView.ShowQdrPage(mpPage);
    ASSERT_TRUE(aView.BegSetPageOrg(Point(10, 10)));
    EXPECT_TRUE(aView.IsSetPageOrg());
    aView.MovAction(Point(3000, 4000));
    EXPECT_EQ(pPV->GetPageOrigin(), Point(0, 0)) << "set only at the end";
    EXPECT_TRUE(aView.EndAction());
    EXPECT_EQ(pPV->GetPageOrigin(), Point(3000, 4000));
    // This drag runs through the same MovAction and EndAction as a help line, but must not leave
    // one behind.
    EXPECT_TRUE(pPV->GetHelpLines().empty());
}

// A ruler over a top window for a child window whose map mode is 1/100 mm, the window 20 pixels
// right of the ruler's start (the extra field's width).
struct RulerTest : ::testing::Test
{
    void SetUp() override
    {
        maTop.SetSizePixel(Size(420, 120));
        maEdit.SetPosSizePixel(Point(20, 20), Size(400, 100));
        maEdit.SetMapMode(MapMode(MAP_100TH_MM));
        maEdit.Show();
    }
    // Scripted menu choices are static and outlive a test. One left unused would otherwise answer
    // a menu opened by the next test.
    void TearDown() override { PopupMenu::ResetScript(); }
    // Declared before maEdit, which takes it as parent. Members are destroyed in reverse order, so
    // the child window goes before its parent.
    WorkWindow maTop;
    ::Window maEdit{&maTop};
    QfxBindings maBindings;
};

TEST_F(RulerTest, ItsPlacesComeFromTheMeasuredWindow)
{
    QvxRuler aRuler(&maTop, &maEdit, 27, maBindings, WB_HORZ | WB_EXTRAFIELD);
    aRuler.SetPosSizePixel(Point(0, 0), Size(420, 20));
    aRuler.Update();
    EXPECT_TRUE(aRuler.IsHorizontal());
    EXPECT_EQ(aRuler.GetWinOffset(), 20);
    EXPECT_EQ(aRuler.GetExtraRect(), Rectangle(Point(0, 0), Size(20, 20)));
    // 96 pixels an inch: 5 cm are 189 pixels.
    aRuler.SetPagePosLogic(1000, 5000);
    // 1000 / 2540 * 96 is 37.8, rounded to 38. The offset counts from the measured window, not
    // from the ruler's own left edge.
    EXPECT_EQ(aRuler.GetPageOffset(), 38);
    EXPECT_EQ(aRuler.GetPageWidth(), 189);
    aRuler.SetNullOffsetLogic(2000); // past the page's start: at 3 cm
    // The zero point is given and returned relative to the page's start. In pixels it is the
    // difference of two rounded places: 3000 is pixel 113, less 38 for the page, hence 75, where
    // converting 2000 directly would give 76.
    EXPECT_EQ(aRuler.GetNullOffset(), 75);

    // These margins are pixels from the zero point, so the first one, being negative, lies before
    // it.
    aRuler.SetMargin1(-50);
    aRuler.SetMargin2(100);
    struct Case
    {
        long nX;
        RulerType eType;
    };
    const Case aCases[] = {
        {5, RULER_TYPE_OUTSIDE},   // the extra field
        {30, RULER_TYPE_OUTSIDE},  // before the page (20 + 38)
        {60, RULER_TYPE_DONTKNOW}, // on the page
        {84, RULER_TYPE_MARGIN1},  // 20 + 38 + 75 - 50, within two pixels
        {233, RULER_TYPE_MARGIN2}, // 20 + 38 + 75 + 100
        {150, RULER_TYPE_DONTKNOW}, {260, RULER_TYPE_OUTSIDE} // beyond the page's end at 247
    };
    for (const Case& r : aCases)
        EXPECT_EQ(aRuler.GetType(Point(r.nX, 10)), r.eType) << r.nX;
    // The ruler is 20 pixels high, so y 25 misses it although x 60 is on the page.
    EXPECT_EQ(aRuler.GetType(Point(60, 25)), RULER_TYPE_OUTSIDE) << "below the ruler";
}

TEST_F(RulerTest, TheContextMenuChoosesTheUnitAndTheExtraFieldTheTabKind)
{
    QvxRuler aRuler(&maTop, &maEdit, 27, maBindings, WB_HORZ | WB_EXTRAFIELD);
    EXPECT_EQ(aRuler.GetUnit(), FUNIT_CM);
    // The choice must be queued before the command, since the menu takes it while it runs inside
    // Command.
    PopupMenu::PushScriptedChoice(QvxRuler::MENU_INCH);
    aRuler.Command(CommandEvent(Point(50, 5), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(aRuler.GetUnit(), FUNIT_INCH);
    EXPECT_EQ(PopupMenu::GetLastExecuteWindow(), &aRuler);
    PopupMenu::PushScriptedChoice(0); // cancelled
    aRuler.Command(CommandEvent(Point(50, 5), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(aRuler.GetUnit(), FUNIT_INCH);

    // The kind starts as left, so the first press gives right and the fourth returns to left,
    // closing the cycle. The presses at (5, 5) fall in the extra field.
    const RulerTabStyle aOrder[] = {RULER_TAB_RIGHT, RULER_TAB_CENTER, RULER_TAB_DECIMAL,
                                    RULER_TAB_LEFT};
    for (RulerTabStyle eKind : aOrder)
    {
        aRuler.MouseButtonDown(MouseEvent(Point(5, 5), 1, 0, MOUSE_LEFT));
        EXPECT_EQ(aRuler.GetExtraTabKind(), eKind);
    }
}

TEST_F(RulerTest, PaintsThePageTicksAndLines)
{
    QvxRuler aRuler(&maTop, &maEdit, 27, maBindings, WB_HORZ | WB_EXTRAFIELD);
    aRuler.SetPosSizePixel(Point(0, 0), Size(420, 20));
    aRuler.Update();
    aRuler.SetPagePosLogic(1000, 5000);
    // With the zero point at the page's start, a line at 100 is 100 pixels into the page.
    aRuler.SetNullOffsetLogic(0);
    const RulerLine aLines[] = {{100, 0}};
    aRuler.SetLines(1, aLines);
    aRuler.Show();
    maTop.Show();
    Bitmap aBitmap = RenderWindow(maTop);
    // The process id in the name keeps test runs going on at the same time from overwriting each
    // other's picture.
    const std::filesystem::path aPath = std::filesystem::temp_directory_path() /
                                        ("quor_ruler_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(WriteBitmapToPNG(aBitmap, rtl::OUString::createFromAscii(aPath.c_str())));
    // Setting this variable, to whatever value, keeps the picture for looking at. The checks below
    // read the bitmap in memory and do not need the file.
    if (!std::getenv("QUOR_KEEP_RULER_PNG"))
        std::filesystem::remove(aPath);
    BitmapReadAccess aAcc(aBitmap);
    ASSERT_TRUE(aAcc.IsValid());
    // GetPixel takes the row first, so the lambda swaps its arguments, letting the checks be
    // written as x, y. The colour is returned as text to make a failure readable.
    auto rgb = [&](long nX, long nY)
    {
        const BitmapColor aColor = aAcc.GetPixel(nY, nX);
        return std::to_string(aColor.GetRed()) + "," + std::to_string(aColor.GetGreen()) + "," +
               std::to_string(aColor.GetBlue());
    };
    EXPECT_EQ(rgb(30, 4), "160,160,160") << "before the page";
    EXPECT_EQ(rgb(80, 4), "255,255,255") << "the page";
    EXPECT_EQ(rgb(158, 4), "0,0,0") << "the line: 20 + 38 + 100";
    EXPECT_EQ(rgb(10, 10), "240,240,240") << "the extra field";
}
TEST_F(RulerTest, ThePageTheMarginsAndTheObjectComeFromTheBindings)
{
    // Both rulers listen to the same bindings, so one SetState reaches both and each must pick the
    // values of its own direction.
    QvxRuler aH(&maTop, &maEdit, 27, maBindings, WB_HORZ | WB_EXTRAFIELD);
    QvxRuler aV(&maTop, &maEdit, 8, maBindings, WB_VERT);
    aH.SetPosSizePixel(Point(0, 0), Size(420, 20));
    // The view from x -1000 for 8 cm (y -2000 for 6 cm); the zero point 2 cm in.
    maBindings.SetState(QvxPagePosSizeItem(Point(-1000, -2000), 8000, 6000));
    aH.SetNullOffsetLogic(2000);
    aV.SetNullOffsetLogic(2000);
    EXPECT_EQ(aH.GetPageStartLogic(), -1000);
    EXPECT_EQ(aH.GetPageLengthLogic(), 8000);
    EXPECT_EQ(aV.GetPageStartLogic(), -2000);
    EXPECT_EQ(aV.GetPageLengthLogic(), 6000);
    // 96 pixels an inch: -1 cm is pixel -38 of the window, 1 cm (the zero point) 38.
    EXPECT_EQ(aH.GetPageOffset(), -38);
    // The width too is the difference of rounded edges: the page ends at 7000, pixel 265, and 265
    // + 38 is 303, although 8000 converted alone would give 302.
    EXPECT_EQ(aH.GetPageWidth(), 303);
    EXPECT_EQ(aH.GetNullOffset(), 76);

    // Margins 3 cm from the start and 1 cm from the end: at 2 cm and 6 cm of the window.
    maBindings.SetState(QvxLongLRSpaceItem(3000, 1000));
    maBindings.SetState(QvxLongULSpaceItem(2500, 500));
    EXPECT_EQ(aH.GetMargin1(), 38);  // 76 - 38
    EXPECT_EQ(aH.GetMargin2(), 189); // 227 - 38
    EXPECT_EQ(aV.GetMargin1(), 19);  // 0.5 cm past the zero point at 0
    EXPECT_EQ(aV.GetMargin2(), 132); // 3.5 cm
    // The other ruler's margins are not this one's.
    EXPECT_EQ(aH.GetType(Point(20 + 76, 10)), RULER_TYPE_MARGIN1);

    // A marked object's edges stand in for the margins while it is marked.
    maBindings.SetState(QvxObjectItem(2000, 5000, 1000, 4000));
    EXPECT_EQ(aH.GetMargin1(), 0);
    EXPECT_EQ(aH.GetMargin2(), 113);
    EXPECT_EQ(aV.GetMargin1(), -38);
    // An item of another type under the object's id ends the object. The margins set earlier
    // return without being sent again, so the ruler has to remember them meanwhile.
    maBindings.SetState(QfxBoolItem(SID_RULER_OBJECT, false)); // not an object item
    EXPECT_EQ(aH.GetMargin1(), 38);
}

TEST_F(RulerTest, RulerItemsCompareAndCarryTheirMembers)
{
    using com::tav::quor::orv::Any;
    QvxLongLRSpaceItem aLR(100, 200);
    Any aValue;
    ASSERT_TRUE(aLR.QueryValue(aValue, QvxLongLRSpaceItem::MID_RIGHT));
    EXPECT_EQ(aValue.get<sal_Int32>(), 200);
    EXPECT_TRUE(aLR.PutValue(Any(sal_Int32(300)), QvxLongLRSpaceItem::MID_LEFT));
    EXPECT_EQ(aLR.GetLeft(), 300);
    // A member id belonging to another item is refused, and so is a value of the wrong type, as
    // the next check shows.
    EXPECT_FALSE(aLR.PutValue(Any(sal_Int32(1)), QvxLongULSpaceItem::MID_UPPER));
    EXPECT_FALSE(aLR.PutValue(Any(rtl::OUString(u"x")), QvxLongLRSpaceItem::MID_LEFT));
    QvxLongULSpaceItem aUL(5, 6);
    ASSERT_TRUE(aUL.QueryValue(aValue, QvxLongULSpaceItem::MID_LOWER));
    EXPECT_EQ(aValue.get<sal_Int32>(), 6);
    // Clone returns an object the caller must delete, hence the unique_ptr. The comparison goes
    // through the base class.
    EXPECT_TRUE(*std::unique_ptr<QfxPoolItem>(aUL.Clone()) == aUL);
    EXPECT_FALSE(QvxLongULSpaceItem(5, 7) == aUL);

    QvxPagePosSizeItem aPage(Point(-1, -2), 30, 40);
    ASSERT_TRUE(aPage.QueryValue(aValue, QvxPagePosSizeItem::MID_YPOS));
    EXPECT_EQ(aValue.get<sal_Int32>(), -2);
    EXPECT_TRUE(aPage.PutValue(Any(sal_Int32(50)), QvxPagePosSizeItem::MID_HEIGHT));
    // Changing the height leaves the position and the width as they were.
    EXPECT_EQ(aPage, QvxPagePosSizeItem(Point(-1, -2), 30, 50));
    QvxObjectItem aObj(1, 2, 3, 4);
    EXPECT_TRUE(aObj.PutValue(Any(true), QvxObjectItem::MID_LIMIT));
    EXPECT_TRUE(aObj.HasLimits());
    ASSERT_TRUE(aObj.QueryValue(aValue, QvxObjectItem::MID_END_Y));
    EXPECT_EQ(aValue.get<sal_Int32>(), 4);
    QvxProtectItem aProtect;
    aProtect.SetSizeProtect(true);
    EXPECT_FALSE(aProtect == QvxProtectItem());
}
TEST_F(RulerTest, EveryUnitOfLengthIsOfferedAndShown)
{
    QvxRuler aRuler(&maTop, &maEdit, 27, maBindings, WB_HORZ | WB_EXTRAFIELD);
    aRuler.SetPosSizePixel(Point(0, 0), Size(420, 20));
    struct Case
    {
        FieldUnit eUnit;
        bool bTaken;
    };
    // A unit marked false is ignored by SetUnit, which leaves the previous one in force.
    const Case aCases[] = {{FUNIT_MM, true},      {FUNIT_M, true},         {FUNIT_KM, true},
                           {FUNIT_POINT, true},   {FUNIT_PICA, true},      {FUNIT_FOOT, true},
                           {FUNIT_MILE, true},    {FUNIT_TWIP, true},      {FUNIT_PERCENT, false},
                           {FUNIT_CUSTOM, false}, {FUNIT_100TH_MM, false}, {FUNIT_NONE, false}};
    for (const Case& r : aCases)
    {
        // Going back to centimetres first means that a unit taken in an earlier round cannot make
        // a later one pass.
        aRuler.SetUnit(FUNIT_CM);
        aRuler.SetUnit(r.eUnit);
        EXPECT_EQ(aRuler.GetUnit(), r.bTaken ? r.eUnit : FUNIT_CM) << int(r.eUnit);
    }
    PopupMenu::PushScriptedChoice(QvxRuler::MENU_POINT);
    aRuler.Command(CommandEvent(Point(50, 5), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(aRuler.GetUnit(), FUNIT_POINT);
    PopupMenu::PushScriptedChoice(QvxRuler::MENU_MM);
    aRuler.Command(CommandEvent(Point(50, 5), COMMAND_CONTEXTMENU, true));
    EXPECT_EQ(aRuler.GetUnit(), FUNIT_MM);

    // Points, 72 an inch: numbered every 20 points (27 pixels), too close for ticks between.
    aRuler.Update();
    // The page starts at the window's start and no zero offset is set, so numbers count from ruler
    // pixel 20.
    aRuler.SetPagePosLogic(0, 10000);
    aRuler.SetUnit(FUNIT_POINT);
    aRuler.Show();
    maTop.Show();
    Bitmap aBitmap = RenderWindow(maTop);
    const std::filesystem::path aPath = std::filesystem::temp_directory_path() /
                                        ("quor_ruler_points_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(WriteBitmapToPNG(aBitmap, rtl::OUString::createFromAscii(aPath.c_str())));
    if (!std::getenv("QUOR_KEEP_RULER_PNG"))
        std::filesystem::remove(aPath);
    BitmapReadAccess aAcc(aBitmap);
    ASSERT_TRUE(aAcc.IsValid());
    // The glyphs of "80" about x 20 + 107, nothing dark midway to "100" at 20 + 133.
    auto dark = [&](long nFrom, long nTo)
    {
        int nDark = 0;
        for (long nX = nFrom; nX <= nTo; ++nX)
            for (long nY = 4; nY < 16; ++nY)
                nDark += aAcc.GetPixel(nY, nX).GetRed() < 128;
        return nDark;
    };
    // 80 points are 80 / 72 * 96, about 107 pixels. A lower bound is enough here, as the exact
    // count depends on the font.
    EXPECT_GT(dark(120, 134), 10);
    // 90 points are 120 pixels, so a tick midway would show at ruler pixel 140.
    EXPECT_EQ(dark(139, 141), 0);
}

TEST_F(RulerTest, AMarginFollowsTheMouseOnThePageUntilTheRelease)
{
    QvxRuler aRuler(&maTop, &maEdit, 27, maBindings, WB_HORZ | WB_EXTRAFIELD);
    aRuler.SetPosSizePixel(Point(0, 0), Size(420, 20));
    aRuler.SetPagePosLogic(-1000, 8000);
    aRuler.SetNullOffsetLogic(2000);
    // The zero point at ruler pixel 58 (20 - 38 + 76), the margins 38 and 189 past it.
    aRuler.SetMarginsLogic(3000, 1000);
    ASSERT_EQ(aRuler.GetMargin1(), 38);
    aRuler.MouseButtonDown(MouseEvent(Point(58 + 38, 10), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(aRuler.GetDragType(), RULER_TYPE_MARGIN1);
    // Capturing the mouse keeps the moves coming to the ruler when the pointer leaves it during a
    // drag.
    EXPECT_TRUE(aRuler.IsMouseCaptured());
    aRuler.MouseMove(MouseEvent(Point(58 + 60, 10), 0, 0, MOUSE_LEFT));
    EXPECT_EQ(aRuler.GetMargin1(), 60);
    // Not past the second margin, nor before the page's start.
    aRuler.MouseMove(MouseEvent(Point(58 + 300, 10), 0, 0, MOUSE_LEFT));
    // The mouse asks for 300, but the first margin stops at the second one, 189.
    EXPECT_EQ(aRuler.GetMargin1(), 189);
    aRuler.MouseButtonUp(MouseEvent(Point(5, 10), 1, 0, MOUSE_LEFT));
    // The release places the margin once more and does not just keep the last move. -53 is allowed
    // because the page starts at 20 - 38 - 58, or -76.
    EXPECT_EQ(aRuler.GetMargin1(), -53) << "released where the mouse is, 5 - 58";
    EXPECT_FALSE(aRuler.IsDragging());
    EXPECT_FALSE(aRuler.IsMouseCaptured());
    // A press beside the margins drags nothing.
    aRuler.MouseButtonDown(MouseEvent(Point(58 + 100, 10), 1, 0, MOUSE_LEFT));
    EXPECT_FALSE(aRuler.IsDragging());
}

TEST_F(RulerTest, TheEditedParagraphsTabsAndIndentsComeFromTheBindingsAndFollowTheMouse)
{
    QvxRuler aRuler(&maTop, &maEdit, 27, maBindings, WB_HORZ | WB_EXTRAFIELD);
    QvxRuler aVertical(&maTop, &maEdit, 8, maBindings, WB_VERT);
    aRuler.SetPosSizePixel(Point(0, 0), Size(420, 20));
    aRuler.SetPagePosLogic(-1000, 8000);
    aRuler.SetNullOffsetLogic(2000); // the zero point at ruler pixel 58 (20 - 38 + 76)
    // 2000 from the page's start puts the first margin exactly on the zero point.
    aRuler.SetMarginsLogic(2000, 1000);
    QvxTabStopItem aTabs(10002);
    // The stops are inserted out of order, while the ruler is expected to list them by position.
    // Each place is rounded from the window's start: 2540 past the zero point is 3540, pixel 134,
    // less 38 for the zero point, hence 96.
    aTabs.Insert(QvxTabStop{2540, QVX_TAB_ADJUST_RIGHT, u'.', u' '});
    aTabs.Insert(QvxTabStop{1000, QVX_TAB_ADJUST_LEFT, u'.', u' '});
    aTabs.Insert(QvxTabStop{3000, QVX_TAB_ADJUST_DECIMAL, u',', u' '});
    aTabs.Insert(QvxTabStop{5080, QVX_TAB_ADJUST_DEFAULT, u'.', u' '}); // not shown
    maBindings.SetState(aTabs);
    // Text left 1.27 cm, the first line half a centimetre before it, 1 cm from the right edge
    // (5 cm past the zero point).
    maBindings.SetState(QvxLRSpaceItem(635, 1000, 1270, -635, 10043));
    // 96 pixels an inch.
    const std::vector<RulerTab> aShown = {
        {38, RULER_TAB_LEFT}, {96, RULER_TAB_RIGHT}, {113, RULER_TAB_DECIMAL}};
    EXPECT_EQ(aRuler.GetTabs(), aShown);
    // The first line is at 1270 - 635, or 635, past the zero point, which gives 24 pixels. The
    // right indent is at 5000 - 1000, or 4000, which gives 151.
    const std::vector<RulerIndent> aIndents = {
        {24, RULER_INDENT_FIRST}, {48, RULER_INDENT_LEFT}, {151, RULER_INDENT_RIGHT}};
    EXPECT_EQ(aRuler.GetIndents(), aIndents);
    EXPECT_TRUE(aVertical.GetTabs().empty()) << "only the horizontal ruler shows them";

    // Receives the index in the list that GetTabs or GetIndents returns, so its meaning depends on
    // the type returned with it.
    sal_uInt16 nAt = 0;
    EXPECT_EQ(aRuler.GetType(Point(58 + 96, 15), &nAt), RULER_TYPE_TAB);
    EXPECT_EQ(nAt, 1);
    // Height decides between the indents: the first line's mark is hit near the top at y 3, the
    // left one lower down at y 15.
    EXPECT_EQ(aRuler.GetType(Point(58 + 24, 3), &nAt), RULER_TYPE_INDENT);
    EXPECT_EQ(nAt, 0);
    EXPECT_EQ(aRuler.GetType(Point(58 + 48, 15), &nAt), RULER_TYPE_INDENT);
    EXPECT_EQ(nAt, 1);
    EXPECT_EQ(aRuler.GetType(Point(58 + 24, 15)), RULER_TYPE_DONTKNOW) << "first line: at the top";

    aRuler.Show();
    maTop.Show();
    Bitmap aBitmap = RenderWindow(maTop);
    const std::filesystem::path aPath = std::filesystem::temp_directory_path() /
                                        ("quor_ruler_tabs_" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(WriteBitmapToPNG(aBitmap, rtl::OUString::createFromAscii(aPath.c_str())));
    if (!std::getenv("QUOR_KEEP_RULER_PNG"))
        std::filesystem::remove(aPath);
    {
        BitmapReadAccess aAcc(aBitmap);
        // GetPixel takes the row first: row 13 crosses the upright stroke and row 16 the foot.
        // Checking three pixels to either side tells a right tab from one whose foot points the
        // other way.
        EXPECT_EQ(aAcc.GetPixel(13, 58 + 96).GetRed(), 0) << "the right tab's upright stroke";
        EXPECT_EQ(aAcc.GetPixel(16, 58 + 96 - 3).GetRed(), 0) << "its foot to the left";
        EXPECT_EQ(aAcc.GetPixel(16, 58 + 96 + 3).GetRed(), 255) << "nothing to the right";
    }

    // A tab follows the mouse; taken off the ruler it is marked to go.
    aRuler.MouseButtonDown(MouseEvent(Point(58 + 96, 15), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(aRuler.GetDragType(), RULER_TYPE_TAB);
    EXPECT_EQ(aRuler.GetDragAryPos(), 1);
    aRuler.MouseMove(MouseEvent(Point(58 + 70, 15), 0, 0, MOUSE_LEFT));
    EXPECT_EQ(aRuler.GetTabs()[1].nPos, 70);
    EXPECT_FALSE(aRuler.IsDragDelete());
    // y 45 is below the 20 pixel high ruler. The mark depends on where the mouse is now, so moving
    // back clears it and the release then happens on the ruler.
    aRuler.MouseMove(MouseEvent(Point(58 + 70, 45), 0, 0, MOUSE_LEFT));
    EXPECT_TRUE(aRuler.IsDragDelete());
    aRuler.MouseMove(MouseEvent(Point(58 + 72, 12), 0, 0, MOUSE_LEFT));
    EXPECT_FALSE(aRuler.IsDragDelete()) << "back on the ruler";
    aRuler.MouseButtonUp(MouseEvent(Point(58 + 72, 12), 1, 0, MOUSE_LEFT));
    EXPECT_FALSE(aRuler.IsDragging());
    // An indent follows it within the page.
    aRuler.MouseButtonDown(MouseEvent(Point(58 + 24, 3), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(aRuler.GetDragType(), RULER_TYPE_INDENT);
    // The new place is the mouse less the zero point, 2 - 58. It is still on the page, which
    // starts at -76.
    aRuler.MouseMove(MouseEvent(Point(2, 3), 0, 0, MOUSE_LEFT));
    EXPECT_EQ(aRuler.GetIndents()[0].nPos, -56);
    aRuler.MouseMove(MouseEvent(Point(400, 3), 0, 0, MOUSE_LEFT));
    // The page limits an indent and the margin does not: 227 lies beyond the second margin at 189.
    EXPECT_EQ(aRuler.GetIndents()[0].nPos, 227) << "the page's end, 20 - 38 + 303 - 58";
    aRuler.MouseButtonUp(MouseEvent(Point(400, 3), 1, 0, MOUSE_LEFT));

    // Without a text being edited there are no tabs or indents.
    maBindings.SetState(QfxBoolItem(10002, false));
    maBindings.SetState(QfxBoolItem(10043, false));
    EXPECT_TRUE(aRuler.GetTabs().empty());
    EXPECT_TRUE(aRuler.GetIndents().empty());
}
} // namespace
