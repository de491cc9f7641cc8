// The draw view shell's remembered state: the command last chosen in each tool box group and
// the images the group buttons show, the input lock, and the page switch asked for during a
// paint, which runs once the paint is over.
#include "drawediting.hxx"

#include <docshell/drawdocshell.hxx>
#include <drawviewsh/presentationviewshell.hxx>
#include <slots/editslots.hxx>
#include <viewshell/frameview.hxx>
#include <viewshell/shellfactory.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <tools/deferredcall.hxx>
#include <view/drawview.hxx>
#include <drawviewsh/tabcontrol.hxx>

#include <appframe/bindings.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/winrender.hxx>
#include <itemstore/itemset.hxx>
#include <guikit/animate.hxx>
#include <guikit/bitmapex.hxx>
#include <guikit/graphic.hxx>
#include <itemstore/items.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdlayer.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdpage.hxx>
#include <shapekit/tbxitems.hxx>

#include <uitools/langoptions.hxx>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
// Apart from 10100, these ids do double duty: GetToolBoxGroup answers with them, and the state
// methods put a group button's image into the item set under the same id.
constexpr sal_uInt16 SID_ZOOM_TOOLBOX = 10096;
constexpr sal_uInt16 SID_ZOOM_PAGE = 10100;
constexpr sal_uInt16 SID_OBJECT_ALIGN = 10130;
constexpr sal_uInt16 SID_DRAWTBX_ELLIPSES = 10400;
constexpr sal_uInt16 SID_DRAWTBX_RECTANGLES = 10399;
constexpr sal_uInt16 SID_DRAWTBX_INSERT = 27318;
constexpr sal_uInt16 SID_POSITION = 27022;

using MemoryTest = qdtest::DrawEditingFixture;

// The static lookup maps a command to its group, and the shell keeps one remembered command per
// group. Remembering 5712, which has no group, must leave the ellipse group at 10385.
TEST_F(MemoryTest, EachCommandIsRememberedUnderItsToolBoxGroupOnly)
{
    struct Case
    {
        sal_uInt16 nCommand;
        sal_uInt16 nGroup; // 0: in no group
    };
    // Ids close together need not share a group: 27106 belongs to the insert group while 27102 and
    // 27105 belong to none, so a lookup by id range would fail here.
    const Case aCases[] = {
        {10385, SID_DRAWTBX_ELLIPSES}, // Circle
        {10100, SID_ZOOM_TOOLBOX},     // ZoomPage
        {27106, SID_DRAWTBX_INSERT},   // InsertMath
        {27102, 0},
        {27105, 0},
        {5712, 0},                 // Paste
        {27145, 27028},            // the last connector variant
        {27296, 27295},            // Cube
        {10136, SID_OBJECT_ALIGN}, // AlignDown
        {27326, SID_POSITION},     // BeforeObject
        {SID_DRAWTBX_ELLIPSES, 0}, // a group is in none
        {SID_ZOOM_TOOLBOX, 0},
    };
    for (const Case& r : aCases)
        EXPECT_EQ(r.nGroup, qd::DrawViewShell::GetToolBoxGroup(r.nCommand)) << r.nCommand;

    // 10110 is what the ellipse group holds before anything is remembered, so this check has to
    // come before the first RememberToolBoxCommand.
    EXPECT_EQ(10110, mpShell->GetRememberedToolBoxCommand(SID_DRAWTBX_ELLIPSES));
    mpShell->RememberToolBoxCommand(10385);
    EXPECT_EQ(10385, mpShell->GetRememberedToolBoxCommand(SID_DRAWTBX_ELLIPSES));
    mpShell->RememberToolBoxCommand(5712);
    EXPECT_EQ(10385, mpShell->GetRememberedToolBoxCommand(SID_DRAWTBX_ELLIPSES));
    // The rectangle group still has its starting command, which shows that remembering a circle
    // wrote to one group alone.
    EXPECT_EQ(10104, mpShell->GetRememberedToolBoxCommand(SID_DRAWTBX_RECTANGLES));
    EXPECT_EQ(0, mpShell->GetRememberedToolBoxCommand(5712)) << "no group";
    // 0xFFFF stands for a slot without a memory entry. Zero could not serve, being a real index:
    // 27095 has it.
    EXPECT_EQ(0xFFFF, mpShell->GetSlotMemoryIndex(5712));
    EXPECT_EQ(0, mpShell->GetSlotMemoryIndex(27095));
    EXPECT_EQ(22, mpShell->GetSlotMemoryIndex(27171));
}

TEST_F(MemoryTest, TheZoomGroupStartsWithNothingChosen)
{
    // The ellipse group starts with a command, but this one reads 0, the same answer as for an id
    // that is no group. A caller has to treat 0 as nothing to repeat.
    EXPECT_EQ(0, mpShell->GetRememberedToolBoxCommand(SID_ZOOM_TOOLBOX));
    mpShell->RememberToolBoxCommand(SID_ZOOM_PAGE);
    EXPECT_EQ(SID_ZOOM_PAGE, mpShell->GetRememberedToolBoxCommand(SID_ZOOM_TOOLBOX));
}

/** "group=image" for each image item of the set, in group order of the ids. */
std::string images(const QfxItemSet& rSet, std::initializer_list<sal_uInt16> aGroups)
{
    // Every entry ends in a space, so the expected strings do too. A dash means the set holds no
    // item for the id, which differs from an item whose value is 0: "10399=- " against "10399=0 ".
    std::string s;
    for (sal_uInt16 nGroup : aGroups)
    {
        const QfxPoolItem* pItem = nullptr;
        s += std::to_string(nGroup) + "=";
        if (rSet.GetItemState(nGroup, false, &pItem) == QFX_ITEM_SET)
            s += std::to_string(static_cast<const TbxImageItem*>(pItem)->GetValue());
        else
            s += "-";
        s += " ";
    }
    return s;
}

// The flag of GetToolBoxImageState decides which groups are filled in. With false the rectangle
// group 10399 gets no item; with true it shows its remembered 10105. The zoom group is filled in
// both ways.
TEST_F(MemoryTest, TheGroupButtonsShowTheirRememberedCommand)
{
    mpShell->RememberToolBoxCommand(10105); // Rect_Rounded
    mpShell->RememberToolBoxCommand(SID_ZOOM_PAGE);
    // The range has to span the ids read back, which run from 10096 to 27318 in this test.
    QfxItemSet aFixed(maDoc.GetItemPool(), 5000, 28000);
    mpShell->GetToolBoxImageState(aFixed, false);
    // Only 10100 was remembered here; 13025, 10286 and 10131 are the commands their groups start
    // with.
    EXPECT_EQ("10096=10100 27318=13025 27022=10286 10130=10131 10399=- ",
              images(aFixed, {10096, 27318, 27022, 10130, 10399}));
    // A fresh set, so that an item put in by the first call cannot pass for a result of the
    // second.
    QfxItemSet aAll(maDoc.GetItemPool(), 5000, 28000);
    mpShell->GetToolBoxImageState(aAll, true);
    EXPECT_EQ("27095=10129 10399=10105 27171=27173 10096=10100 ",
              images(aAll, {27095, 10399, 27171, 10096}));
}

TEST_F(MemoryTest, OnlyTheCurrentToolsGroupShowsASubTool)
{
    // Gives the rectangle group a remembered command other than its starting one. It must still
    // show 0 below, because the current tool belongs to the ellipse group.
    mpShell->RememberToolBoxCommand(10105);
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:Circle"));
    EXPECT_EQ(10385, mpShell->GetRememberedToolBoxCommand(SID_DRAWTBX_ELLIPSES))
        << "the drawing tool remembers itself";
    QfxItemSet aSet(maDoc.GetItemPool(), 5000, 28000);
    mpShell->GetToolBoxGroupState(aSet, currentTool());
    // The tool groups 10399 and 10398 drop to 0, while the insert group shows 13025 whatever the
    // tool is. The zoom group, with nothing chosen yet, shows its own id 10096.
    EXPECT_EQ("10400=10385 10399=0 10398=0 10096=10096 27318=13025 ",
              images(aSet, {10400, 10399, 10398, 10096, 27318}));

    // With the selection tool, which is in no group, no tool group shows its sub-tool.
    QfxItemSet aSelect(maDoc.GetItemPool(), 5000, 28000);
    mpShell->GetToolBoxGroupState(aSelect, qdtest::SID_OBJECT_SELECT);
    // The ellipse group still remembers 10385 but shows 0 now. The position group 27022 keeps its
    // image, as it does not depend on the current tool.
    EXPECT_EQ("10400=0 10399=0 27022=10286 ", images(aSelect, {10400, 10399, 27022}));
}

// Makes a plain shell for the text object bar only.
class TextObjectBarFactory : public qd::ShellFactory<QfxShell>
{
public:
    static constexpr ShellId TEXT_OBJECT_BAR = 23016;
    // Answers null for any other id. The window and the frame view go unused because a plain shell
    // needs neither. The caller gets a shell made with new and hands it back through ReleaseShell.
    QfxShell* CreateShell(ShellId nId, ::Window*, qd::FrameView*) override
    {
        return nId == TEXT_OBJECT_BAR ? new QfxShell : nullptr;
    }
    // Counterpart of the new in CreateShell: shells from this factory are to end here and not be
    // deleted elsewhere.
    void ReleaseShell(QfxShell* pShell) override { delete pShell; }
};

// While the text object bar is up, the text tool in use (the plain one for any other tool)
// is checked and the text tool box shows it.
TEST_F(MemoryTest, WithTheTextObjectBarUpTheTextToolInUseIsCheckedAndShown)
{
    constexpr sal_uInt16 SID_TEXT_TOOLBOX = 10398;
    // The manager keeps the bar; the fixture's dispatcher keeps the shell.
    const std::shared_ptr<qd::ViewShellManager> pManager = mpBase->GetViewShellManager();
    // Kept in a variable because the same factory has to be named again when it is removed at the
    // end.
    const auto xFactory = std::make_shared<TextObjectBarFactory>();
    // The factory is registered first, so that the manager can make the bar once ActivateSubShell
    // asks for it by id.
    pManager->AddSubShellFactory(mpShell.get(), xFactory);
    pManager->ActivateViewShell(mpShell.get());
    // The vertical tools are offered with Asian text support only.
    QvtLanguageOptions().SetAsianSupport(true);
    struct Case
    {
        bool bBar;
        const char16_t* pTool;
        const char* pChecked; // Text, VerticalText, TextFitToSizeTool, VerticalTextFitToSizeTool
        sal_uInt16 nImage;    // of the text tool box; 0 for none
    } const aCases[] = {
        {false, u".orv:SelectObject", "0000", 0},
        {true, u".orv:SelectObject", "1000", 10006},
        {true, u".orv:VerticalText", "0100", 10905},
        {true, u".orv:TextFitToSizeTool", "0010", 27285},
        {true, u".orv:VerticalTextFitToSizeTool", "0001", 27286},
        {true, u".orv:Rect", "1000", 10006},
    };
    // The rows share one shell and run in order. The first takes down a bar that was not up, and
    // the later ones activate a bar that already is, so both calls have to tolerate repetition.
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << c.bBar << " " << rtl::OUString(c.pTool));
        if (c.bBar)
            pManager->ActivateSubShell(*mpShell, TextObjectBarFactory::TEXT_OBJECT_BAR);
        else
            pManager->DeactivateSubShell(*mpShell, TextObjectBarFactory::TEXT_OBJECT_BAR);
        ASSERT_EQ(c.bBar, pManager->GetShell(TextObjectBarFactory::TEXT_OBJECT_BAR) != nullptr);
        // From the selection tool: another text tool would keep the current one.
        ASSERT_EQ(QfxDispatchError::None, run(u".orv:SelectObject"));
        settle();
        ASSERT_EQ(QfxDispatchError::None, run(c.pTool));
        settle();
        std::string aChecked;
        // Builds one digit per tool in the order pChecked lists them. A tool whose state is not a
        // set item counts as 0 as well, so 0 does not tell an unchecked tool from a disabled one.
        for (const sal_uInt16 nTool : {10006, 10905, 27285, 27286})
        {
            const QfxPoolItem* pItem = nullptr;
            const bool bOn = mpDispatcher->QueryState(nTool, pItem) == QFX_ITEM_SET &&
                             static_cast<const QfxBoolItem*>(pItem)->GetValue();
            aChecked += bOn ? '1' : '0';
        }
        EXPECT_EQ(aChecked, c.pChecked);
        const QfxPoolItem* pImage = nullptr;
        // With the bar down the slot may have no state or one of another item type. The dynamic
        // cast turns both into null, which is compared as image 0.
        const auto* pShown = mpDispatcher->QueryState(SID_TEXT_TOOLBOX, pImage) == QFX_ITEM_SET
                                 ? dynamic_cast<const TbxImageItem*>(pImage)
                                 : nullptr;
        // In the last row the tool is a rectangle, no text tool, so the box falls back to the
        // plain text tool 10006.
        EXPECT_EQ(pShown ? pShown->GetValue() : 0, c.nImage);
    }
    // The setting was made through a temporary object and outlives it, so it is put back for
    // whatever runs next.
    QvtLanguageOptions().SetAsianSupport(false);
    // Undone in the reverse order of the setup, and while mpShell still exists: the manager was
    // given its raw pointer, and TearDown destroys the shell.
    pManager->DeactivateViewShell(mpShell.get());
    pManager->RemoveSubShellFactory(mpShell.get(), xFactory);
}

TEST_F(MemoryTest, AGroupButtonRepeatsItsRememberedCommand)
{
    // Puts the circle in the group's memory without choosing it as tool, so the tool found below
    // can only come from the group button.
    mpShell->RememberToolBoxCommand(10385); // Circle
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:EllipseToolbox"));
    settle();
    EXPECT_EQ(10385, currentTool());
    // Before a zoom was chosen the zoom group's button is the zoom tool.
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:ZoomToolBox"));
    // The zoom group's memory is still 0, so there is nothing to repeat and the button's own id
    // becomes the tool.
    EXPECT_EQ(SID_ZOOM_TOOLBOX, currentTool());
}

TEST_F(MemoryTest, LockedInputIsDroppedButEscapeStillGoesThrough)
{
    ASSERT_NE(nullptr, drawRect(Point(20, 20), Point(60, 60)));
    ASSERT_EQ(1u, marked());
    ASSERT_FALSE(mpShell->HasInputLock());
    // Locks are counted: two added and one released leave one, and input stays locked until the
    // count is back at zero.
    mpShell->AddInputLock();
    mpShell->AddInputLock();
    mpShell->ReleaseInputLock();
    ASSERT_TRUE(mpShell->HasInputLock());

    // Read from the shell, because drawing the rectangle has already moved the mouse.
    const Point aBefore = mpShell->GetMousePos();
    moveTo(Point(120, 130));
    EXPECT_EQ(aBefore, mpShell->GetMousePos()) << "a locked move is dropped";
    // False tells the caller that the shell did not use the key.
    EXPECT_FALSE(mpShell->KeyInput(KeyEvent('a', KeyCode(0)), &win()));

    // A press is recorded but does nothing else: the rectangle tool draws nothing.
    drag(Point(100, 100), Point(150, 120));
    EXPECT_EQ(1u, page().GetObjCount());
    // The press position is stored even under the lock, unlike the position of a plain move, which
    // was dropped above.
    EXPECT_EQ(Point(100, 100), mpShell->GetButtonDownPos());
    // Escape reaches the tool: the marked rectangle is unmarked.
    key(KEY_ESCAPE);
    EXPECT_EQ(0u, marked());

    mpShell->ReleaseInputLock();
    mpShell->ReleaseInputLock(); // never below zero
    EXPECT_FALSE(mpShell->HasInputLock());
    // Shows that the surplus release was not counted: a count of -1 would reach 0 with this add,
    // and the input would be unlocked.
    mpShell->AddInputLock();
    EXPECT_TRUE(mpShell->HasInputLock());
    mpShell->ReleaseInputLock();
    // The same move that was dropped under the lock now arrives.
    moveTo(Point(120, 130));
    EXPECT_EQ(Point(120, 130), mpShell->GetMousePos());
}

TEST_F(MemoryTest, CtrlEnterEditsTheNextTextOrMakesANewSlide)
{
    ASSERT_EQ(QfxDispatchError::None, run(u".orv:Text"));
    click(Point(60, 60));
    ASSERT_TRUE(view().IsTextEdit());
    type("One"); // an empty text frame would go when its edit ends
    QdrObject* pFirst = obj(0);
    // The page order becomes text, plain shape, group, and the search for the next text follows
    // it. The title sits inside the group, so the search also has to descend into groups.
    auto* pShape = new QdrRectObj(Rectangle(Point(1000, 3000), Size(1000, 1000)));
    auto* pGroup = new QdrObjGroup;
    auto* pTitle = new QdrRectObj(OBJ_TITLETEXT, Rectangle(Point(1000, 5000), Size(4000, 1000)));
    page().InsertObject(pShape);
    page().InsertObject(pGroup);
    pGroup->GetSubList()->InsertObject(pTitle);
    const sal_uInt16 nSlides = maDoc.GetQdPageCount(PK_STANDARD);

    // Ends the edit of the first text, which keeps "One", and goes on to the title. A text follows
    // on the page, so the slide count stays as it was.
    key(KEY_RETURN, 0, KEY_MOD1);
    EXPECT_EQ(text(pFirst), "One");
    EXPECT_EQ(qdtest::SID_DRAW_TEXT, currentTool());
    ASSERT_EQ(1u, marked());
    EXPECT_EQ(pTitle, view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj())
        << "the title inside the group, past the shape that is no text";
    EXPECT_EQ(nSlides, maDoc.GetQdPageCount(PK_STANDARD));

    // From the last text of the page: a new slide.
    if (!view().IsTextEdit())
    {
        // The next key press has to come from an open edit of the title. The checks above require
        // just that it is marked, so the edit is opened here if it is not open yet.
        ASSERT_TRUE(view().QdrBeginTextEdit(pTitle, &win()));
    }
    type("Two");
    key(KEY_RETURN, 0, KEY_MOD1);
    // The title is the last text of the page, so the same key now adds one slide.
    EXPECT_EQ(nSlides + 1, maDoc.GetQdPageCount(PK_STANDARD));
}

TEST_F(MemoryTest, CtrlEnterWithTwoObjectsMarkedKeepsTheTextOpen)
{
    auto* pFirst = new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 1000), Size(4000, 1000)));
    auto* pSecond = new QdrRectObj(OBJ_TEXT, Rectangle(Point(1000, 3000), Size(4000, 1000)));
    page().InsertObject(pFirst);
    page().InsertObject(pSecond);
    const sal_uInt16 nSlides = maDoc.GetQdPageCount(PK_STANDARD);
    // The edit is opened first and both objects are marked afterwards, which gives an open text
    // together with two marks.
    ASSERT_TRUE(view().QdrBeginTextEdit(pFirst, &win()));
    view().MarkObj(pFirst, view().GetQdrPageView());
    view().MarkObj(pSecond, view().GetQdrPageView());
    ASSERT_EQ(2u, marked());
    // KeyInput is called directly because its result matters: it is false although the key leads
    // to a new slide. With two marks the key does not go on to pSecond, the next text on the page.
    EXPECT_FALSE(mpShell->KeyInput(KeyEvent(0, KeyCode(KEY_RETURN, KEY_MOD1)), &win()));
    EXPECT_TRUE(view().IsTextEdit()) << "the text stays open";
    settle();
    EXPECT_EQ(nSlides + 1, maDoc.GetQdPageCount(PK_STANDARD));
}

// ---- a page switch during a paint ----

/** Switches to a page from inside its paint, as a paint that notices a change would. */
class PaintSwitchingShell : public qd::DrawViewShell
{
public:
    using DrawViewShell::DrawViewShell;
    // The base class paints first, then the switch is asked for while this call is still running,
    // which is what makes it a switch during a paint.
    void Paint(const Rectangle& rRect, qd::Window* pWin) override
    {
        DrawViewShell::Paint(rRect, pWin);
        // 0xFFFF means that no switch is wanted, so ordinary paints pass through unchanged.
        if (mnSwitchTo == 0xFFFF)
            return;
        mbSwitched = SwitchPage(mnSwitchTo);
        // Cleared after one request, so that a later paint, such as the one the switch itself
        // brings about, does not ask again.
        mnSwitchTo = 0xFFFF;
    }
    sal_uInt16 mnSwitchTo = 0xFFFF;
    // Starts as true, so a false found later must be the answer of SwitchPage.
    bool mbSwitched = true;
};

TEST_F(MemoryTest, APageSwitchDuringAPaintRunsOnceThePaintIsOver)
{
    // Two insertions give three slides, so both index 1 and index 2 exist as targets.
    ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    // The dispatcher has to let go of the fixture's shell before that shell is destroyed.
    mpDispatcher->Pop(*mpShell);
    mpDispatcher->Flush();
    mpShell.reset();
    ::Window* pPane = new ::Window(&mpFrame->GetWindow());
    pPane->SetPosSizePixel(Point(0, 0), Size(500, 400));
    auto pShell = std::make_unique<PaintSwitchingShell>(mpFrame.get(), pPane, *mpBase, PK_STANDARD);
    // The fixture's pointer has the base type. This reference keeps the two test members within
    // reach once the ownership has moved to mpShell.
    PaintSwitchingShell& rShell = *pShell;
    mpShell = std::move(pShell);
    mpShell->Resize();
    // TearDown pops *mpShell, so the replacement has to be pushed as the fixture's own shell was.
    mpDispatcher->Push(*mpShell);
    mpDispatcher->Flush();
    ASSERT_EQ(mpShell->GetCurrentPage(), maDoc.GetQdPage(0, PK_STANDARD));

    // Renders once with a switch to index 1 pending, then again with index 2, with no time passing
    // in between. Both requests are therefore waiting when the clock first moves.
    rShell.mnSwitchTo = 1; // asked for twice: the later one wins
    win().Invalidate();
    RenderWindow(win());
    rShell.mnSwitchTo = 2;
    win().Invalidate();
    RenderWindow(win());
    EXPECT_FALSE(rShell.mbSwitched) << "a switch during a paint is put off";
    EXPECT_EQ(mpShell->GetCurrentPage(), maDoc.GetQdPage(0, PK_STANDARD));
    // The switch is due after 10 ms: after 9 the first slide is still current, and one more brings
    // index 2, not index 1 from the request it replaced.
    Application::AdvanceTime(9);
    EXPECT_EQ(mpShell->GetCurrentPage(), maDoc.GetQdPage(0, PK_STANDARD));
    Application::AdvanceTime(1);
    EXPECT_EQ(mpShell->GetCurrentPage(), maDoc.GetQdPage(2, PK_STANDARD));
    // Outside a paint the switch is done at once.
    EXPECT_TRUE(mpShell->SwitchPage(1));
    EXPECT_EQ(mpShell->GetCurrentPage(), maDoc.GetQdPage(1, PK_STANDARD));
}

// ---- the show's own shell ----

TEST_F(MemoryTest, TheShowsShellTakesTheShowsFrameViewAndShowsNoRulers)
{
    // The show's frame view, which the show holds on to; it outlives the shell.
    qd::FrameView aShowView(&maDoc);
    // The show's own hold on the frame view. The shell adds one more in CompleteShowSetup, which
    // makes the count of 2 below.
    aShowView.Connect();
    ::Window* pPane = new ::Window(&mpFrame->GetWindow());
    pPane->SetPosSizePixel(Point(0, 0), Size(300, 200));
    qd::PresentationViewShell aShow(mpFrame.get(), *mpBase, pPane, nullptr);
    // Asking for rulers must have no effect on this shell, before the setup as well as after it.
    aShow.SetRulersVisible(true);
    EXPECT_EQ(aShow.GetHorizontalRuler(), nullptr);
    EXPECT_EQ(aShow.GetVerticalRuler(), nullptr);

    aShow.CompleteShowSetup(&aShowView);
    EXPECT_TRUE(aShow.IsMainViewShell());
    EXPECT_EQ(aShow.GetFrameView(), &aShowView);
    EXPECT_EQ(aShowView.GetConnectionCount(), 2);
    EXPECT_FALSE(aShow.HasRuler());
    EXPECT_EQ(aShow.GetHorizontalRuler(), nullptr);
    // Completing the setup also moves the focus to the shell's window.
    EXPECT_TRUE(aShow.GetActiveWindow()->HasFocus());
}

// ---- the animator state and the master's layers ----

TEST_F(MemoryTest, TheAnimatorStateSaysWhatTheMarksAre)
{
    Animation aAnimation;
    for (int i = 0; i < 2; ++i)
        aAnimation.Insert(
            AnimationBitmap(BitmapEx(Bitmap(Size(4, 4), 24)), Point(), Size(4, 4), 10));
    // One object for each kind of answer: an animated graphic, a plain rectangle and a group with
    // a child.
    auto* pGif = new QdrGrafObj(Graphic(aAnimation), Rectangle(Point(100, 100), Size(400, 400)));
    auto* pRect = new QdrRectObj(Rectangle(Point(1000, 100), Size(400, 400)));
    auto* pGroup = new QdrObjGroup;
    pGroup->GetSubList()->InsertObject(new QdrRectObj(Rectangle(Point(0, 0), Size(10, 10))));
    page().InsertObject(pGif);
    page().InsertObject(pRect);
    page().InsertObject(pGroup);
    QdrPageView* pPV = view().GetQdrPageView();
    // Asks afresh with an empty set each time, so no earlier answer can linger.
    const auto state = [this]
    {
        QfxItemSet aSet(maDoc.GetItemPool(), 27112, 27112);
        mpShell->GetAnimatorState(aSet);
        return static_cast<const QfxUInt16Item&>(aSet.Get(27112)).GetValue();
    };
    EXPECT_EQ(state(), 0) << "nothing marked";
    view().MarkObj(pRect, pPV);
    EXPECT_EQ(state(), 1);
    view().UnmarkAllObj();
    view().MarkObj(pGif, pPV);
    EXPECT_EQ(state(), 2) << "an animated graphic with frames";
    // MarkObj adds to the marks, so the graphic and the rectangle are now both marked. That is
    // also why the single-object checks unmark everything first.
    view().MarkObj(pRect, pPV);
    EXPECT_EQ(state(), 3) << "several";
    view().UnmarkAllObj();
    view().MarkObj(pGroup, pPV);
    // A group gives the same answer as several objects, although it is a single mark.
    EXPECT_EQ(state(), 3) << "a group";
}

TEST_F(MemoryTest, DisplayMasterObjectsTogglesOnlyTheBackgroundObjectsLayer)
{
    const QdrLayerAdmin& rLayers = maDoc.GetLayerAdmin();
    const QdrLayerID nBackground = rLayers.GetLayerID(rtl::OUString(u"Background"));
    const QdrLayerID nObjects = rLayers.GetLayerID(rtl::OUString(u"Background objects"));
    ASSERT_NE(nBackground, QDRLAYER_NOTFOUND);
    ASSERT_NE(nObjects, QDRLAYER_NOTFOUND);
    const auto shown = [this](QdrLayerID nLayer)
    { return page().TRG_GetMasterPageVisibleLayers().IsSet(nLayer); };
    // The commands' check marks say what the page shows.
    const auto checked = [this](sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        mpDispatcher->QueryState(nSlot, pState);
        const auto* pBool = dynamic_cast<const QfxBoolItem*>(pState);
        EXPECT_NE(nullptr, pBool) << nSlot;
        return pBool && pBool->GetValue();
    };
    // The steps build on one another, each command flipping one of the two flags: after the
    // objects go off, switching the background off leaves both off, and the last step brings back
    // the objects alone.
    struct Step
    {
        const char16_t* pCommand; // none at first
        bool bBackground, bObjects;
    } const aSteps[] = {
        {nullptr, true, true},
        {u".orv:DisplayMasterObjects", true, false},
        {u".orv:DisplayMasterBackground", false, false},
        {u".orv:DisplayMasterObjects", false, true},
    };
    for (size_t i = 0; i < std::size(aSteps); ++i)
    {
        const Step& r = aSteps[i];
        SCOPED_TRACE(i);
        if (r.pCommand)
        {
            ASSERT_EQ(QfxDispatchError::None, run(r.pCommand));
        }
        EXPECT_EQ(r.bBackground, shown(nBackground));
        EXPECT_EQ(r.bObjects, shown(nObjects));
        EXPECT_EQ(r.bBackground, checked(27436));
        EXPECT_EQ(r.bObjects, checked(27437));
    }
    EXPECT_TRUE(maDoc.GetQdPage(1, PK_STANDARD) == nullptr ||
                maDoc.GetQdPage(1, PK_STANDARD)->TRG_GetMasterPageVisibleLayers().IsSet(nObjects))
        << "only the current page";
}

// ---- the navigator ----

TEST_F(MemoryTest, TheNavigatorJumpsBetweenPagesAndItsStateSaysWhereTo)
{
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    ASSERT_EQ(maDoc.GetQdPageCount(PK_STANDARD), 5);
    const auto jump = [this](sal_uInt16 nHow)
    {
        const QfxUInt16Item aJump(27292, nHow);
        mpDispatcher->Execute(27292, QFX_CALLMODE_SYNCHRON, {&aJump});
        settle();
    };
    // Slides have the odd page numbers, with each slide's notes page right after it. The third
    // slide has number 5, and (5 - 1) / 2 gives index 2.
    const auto index = [this] { return (mpShell->GetCurrentPage()->GetPageNum() - 1) / 2; };
    const auto state = [this]
    {
        QfxItemSet aSet(maDoc.GetItemPool(), 27287, 27288);
        mpShell->GetNavigatorState(aSet);
        return static_cast<const QfxUInt32Item&>(aSet.Get(27288)).GetValue();
    };

    struct Step
    {
        sal_uInt16 nJump; // 1 first, 2 previous, 3 next, 4 last
        int nIndex;
        sal_uInt32 nState;
        const char* pWhy;
    };
    // The jumps are relative, so the order of the rows matters: 0, 0, 1, 2, 4, 4, 3. The bits
    // 0x120 are in every row. On the first page 0x2000 and 0x8000 replace 0x5000, and on the last
    // 0x20000 and 0x80000 replace 0x50000.
    const Step aSteps[] = {
        {1, 0, 0x120 | 0x2000 | 0x8000 | 0x50000, "first page"},
        {2, 0, 0x120 | 0x2000 | 0x8000 | 0x50000, "no page before the first"},
        {3, 1, 0x120 | 0x5000 | 0x50000, "page 2"},
        {3, 2, 0x120 | 0x5000 | 0x50000, "page 3 of 5"},
        {4, 4, 0x120 | 0x5000 | 0x20000 | 0x80000, "last page"},
        {3, 4, 0x120 | 0x5000 | 0x20000 | 0x80000, "no page after the last"},
        {2, 3, 0x120 | 0x5000 | 0x50000, "page 4"},
    };
    for (const Step& r : aSteps)
    {
        jump(r.nJump);
        EXPECT_EQ(index(), r.nIndex) << r.pWhy;
        EXPECT_EQ(state(), r.nState) << r.pWhy;
    }
    // The last row left the show of pages at index 3, so the string item has to carry the name of
    // that slide.
    QfxItemSet aSet(maDoc.GetItemPool(), 27287, 27288);
    mpShell->GetNavigatorState(aSet);
    EXPECT_EQ(static_cast<const QfxStringItem&>(aSet.Get(27287)).GetValue(),
              maDoc.GetQdPage(3, PK_STANDARD)->GetName());
}

// ---- the drawing view's hints ----

// A draw view shell of a document in its document shell: its drawing view follows the model.
TEST(DrawViewHints, ThePageTabsFollowThePageOrderUnlessSuspended)
{
    // A plain TEST has no fixture, so it does the setup and the cleanup itself.
    qdtest::useModuleResources();
    qd::DrawDocShell aDocShell(0, false, DOCUMENT_TYPE_IMPRESS);
    QdDrawDocument* pDoc = aDocShell.GetDoc();
    pDoc->CreateFirstPages();
    pDoc->StopWorkStartupDelay();
    {
        // Frame, base and shell live in an inner scope and are destroyed in reverse order, before
        // the document shell and the resets at the end.
        std::unique_ptr<QfxViewFrame> pFrame = qdtest::makeShownFrame(aDocShell, Size(500, 400));
        ::Window* pPane = new ::Window(&pFrame->GetWindow());
        pPane->SetPosSizePixel(Point(0, 0), Size(500, 400));
        qd::ViewShellBase aBase(pFrame.get(), pDoc);
        qd::DrawViewShell aShell(pFrame.get(), pPane, aBase, PK_STANDARD);
        auto* pView = dynamic_cast<qd::DrawView*>(aShell.GetView());
        ASSERT_NE(pView, nullptr);
        const qd::TabControl* pTabs = aShell.GetPageTabControl();
        ASSERT_NE(pTabs, nullptr);
        ASSERT_EQ(pTabs->GetPageCount(), 1);

        pDoc->InsertNewSlide(0);
        EXPECT_EQ(pTabs->GetPageCount(), 2);
        pView->SuspendPageOrderHints(true);
        pDoc->InsertNewSlide(1);
        // The model has three slides by now, but the tabs stay at two because the view passes over
        // the change.
        EXPECT_EQ(pTabs->GetPageCount(), 2) << "suspended";
        pView->SuspendPageOrderHints(false);
        pDoc->InsertNewSlide(2);
        // Four and not three: the first change after the suspension brings the tabs level with the
        // whole model, including the slide inserted meanwhile.
        EXPECT_EQ(pTabs->GetPageCount(), 4);

        // The notes page of the third slide (page number 6) switches to slide index 2.
        QdPage* pNotes = pDoc->GetQdPage(2, PK_NOTES);
        ASSERT_EQ(pNotes->GetPageNum(), 6);
        // The view hears the model's broadcast and turns the notes page into the slide it belongs
        // to. The master page sent next must not move it.
        pDoc->Broadcast(QdrHint(HINT_SWITCHTOPAGE, pNotes));
        EXPECT_EQ(aShell.GetCurrentPage(), pDoc->GetQdPage(2, PK_STANDARD));
        pDoc->Broadcast(QdrHint(HINT_SWITCHTOPAGE, pDoc->GetMasterQdPage(0, PK_STANDARD)));
        EXPECT_EQ(aShell.GetCurrentPage(), pDoc->GetQdPage(2, PK_STANDARD)) << "no master";
    }
    // Done once the views are gone and while the model that the undo actions refer to still
    // exists.
    aDocShell.GetUndoManager()->Clear();
    ::Window::ImplResetForTest();
    Application::ImplResetForTest();
}

// ---- the deferred call ----

class DeferredCallTest : public ::testing::Test
{
protected:
    // Resets on both sides of a test, so that neither an earlier test's state nor this one's is
    // carried over.
    void SetUp() override { Application::ImplResetForTest(); }
    void TearDown() override { Application::ImplResetForTest(); }
};

TEST_F(DeferredCallTest, ASecondScheduleReplacesTheFirstWhichNeverRuns)
{
    std::vector<int> aRuns;
    qd::tools::DeferredCall aCall;
    aCall.Schedule([&aRuns] { aRuns.push_back(1); }, 10);
    aCall.Schedule([&aRuns] { aRuns.push_back(2); }, 10);
    // One step short of the delay nothing may have run; the next step reaches 10 and runs the
    // second function alone.
    Application::AdvanceTime(9);
    EXPECT_TRUE(aRuns.empty());
    Application::AdvanceTime(1);
    EXPECT_EQ(std::vector<int>{2}, aRuns);
    EXPECT_FALSE(aCall.IsPending());
    // Time well past the delay shows that the call is not repeated.
    Application::AdvanceTime(100);
    EXPECT_EQ(std::vector<int>{2}, aRuns) << "once";
}

TEST_F(DeferredCallTest, ACallMayScheduleTheNextOne)
{
    int nRuns = 0;
    qd::tools::DeferredCall aCall;
    // A named std::function, because the function has to refer to itself in order to be scheduled
    // again. It schedules from inside its own run, so the object must accept a new call while the
    // old one is still executing.
    std::function<void()> aAgain = [&]
    {
        // Runs one and two schedule a successor and the third does not, so the count stays at 3
        // however much time passes.
        if (++nRuns < 3)
            aCall.Schedule(aAgain, 5);
    };
    aCall.Schedule(aAgain, 5);
    Application::AdvanceTime(5);
    EXPECT_EQ(1, nRuns);
    Application::AdvanceTime(5);
    EXPECT_EQ(2, nRuns);
    Application::AdvanceTime(5);
    EXPECT_EQ(3, nRuns);
    Application::AdvanceTime(50);
    EXPECT_EQ(3, nRuns);
}

TEST_F(DeferredCallTest, APendingCallDiesWithItsObject)
{
    // Declared outside the inner scope, so that a call which outlived its object would still set a
    // living variable and be noticed.
    bool bRan = false;
    {
        qd::tools::DeferredCall aCall;
        aCall.Schedule([&bRan] { bRan = true; }, 10);
        EXPECT_TRUE(aCall.IsPending());
    }
    // Far beyond the 10 ms delay: the object's destruction has cancelled the call, not merely
    // postponed it.
    Application::AdvanceTime(100);
    EXPECT_FALSE(bRan);
}
} // namespace
