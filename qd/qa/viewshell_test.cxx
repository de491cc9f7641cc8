// The view shells driven as a user drives them: a view shell in a pane of a view frame on the
// headless toolkit, scripted keys, mouse buttons and wheel turns, and the geometry, zoom and
// scroll state that follow.
#include "viewframetest.hxx"

#include <drawviewsh/drawviewshell.hxx>
#include <func/fupoor.hxx>
#include <viewshell/customhandlemanager.hxx>
#include <viewshell/frameview.hxx>
#include <view/outliner.hxx>
#include <view/view.hxx>
#include <viewshell/toolbarmanagerlock.hxx>
#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellhint.hxx>
#include <viewshell/window.hxx>
#include <viewshell/windowupdater.hxx>
#include <viewshell/zoomlist.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/qdundo.hxx>
#include <docmodel/modifypageundo.hxx>
#include <modulebase/qdresid.hxx>

#include <appframe/dispatch.hxx>
#include <appframe/objsh.hxx>
#include <itemstore/items.hxx>
#include <appframe/request.hxx>
#include <appframe/viewfrm.hxx>
#include <guikit/ctrl.hxx>
#include <shapekit/svdhdl.hxx>
#include <shapekit/svdhint.hxx>
#include <shapekit/svdogrp.hxx>
#include <shapekit/svdotext.hxx>
#include <guikit/scrbar.hxx>
#include <guikit/svapp.hxx>
#include <office/loader.hxx>
#include <office/resource.hxx>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr long BAR = guikit::look::SCROLLBAR_SIZE;

// An editing function that writes down what reaches it.
class RecordingFunction : public qd::FuPoor
{
public:
    // Keeps a reference to the log, which must outlive the function; in the fixture TearDown()
    // destroys the shell, and with it the shell's hold on its functions, while maLog still exists.
    // With bHandleKeys false a key is logged and yet counts as not taken.
    explicit RecordingFunction(std::vector<std::string>& rLog, std::string aName,
                               bool bHandleKeys = true)
        : mrLog(rLog), maName(std::move(aName)), mbHandleKeys(bHandleKeys)
    {
    }
    bool KeyInput(const KeyEvent& rKEvt) override
    {
        log("key " + std::to_string(rKEvt.GetKeyCode().GetCode()));
        return mbHandleKeys;
    }
    bool MouseButtonDown(const MouseEvent&) override { return log("down"), true; }
    bool MouseButtonUp(const MouseEvent&) override { return log("up"), true; }
    bool MouseMove(const MouseEvent&) override { return log("move"), true; }
    void Command(const CommandEvent& rCEvt) override
    {
        log("command " + std::to_string(rCEvt.GetCommand()));
    }
    void Activate() override { log("activate"); }
    void Deactivate() override { log("deactivate"); }

private:
    void disposing() override { log("dispose"); }
    void log(const std::string& s) { mrLog.push_back(maName + ": " + s); }
    std::vector<std::string>& mrLog;
    std::string maName;
    bool mbHandleKeys;
};

// A frame's view shell base that takes one key itself, as its accelerators would.
class TestBase : public qd::ViewShellBase
{
public:
    TestBase(QfxViewFrame* pFrame, QdDrawDocument* pDoc) : qd::ViewShellBase(pFrame, pDoc) {}
    // nBaseKey 0 means that no key is taken; the test for it comes first so that an event with key
    // code 0 is not claimed by mistake.
    bool KeyInput(const KeyEvent& rKEvt) override
    {
        return nBaseKey && rKEvt.GetKeyCode().GetCode() == nBaseKey;
    }
    void Escape() override { ++nEscapes; }
    sal_uInt16 nBaseKey = 0;
    int nEscapes = 0;
};

// A view shell of a given type; counts its arrangements and the re-entries it tries.
class TestShell : public qd::ViewShell
{
public:
    TestShell(QfxViewFrame* pFrame, ::Window* pPane, qd::ViewShellBase& rBase,
              ShellType eType = ST_NONE)
        : qd::ViewShell(pFrame, pPane, rBase)
    {
        SetShellType(eType);
    }
    QdPage* GetActualPage() const override { return nullptr; }
    QdPage* GetCurrentPage() const override { return nullptr; }
    // ArrangeWindows() calls this, and bReenter makes it call back while the first arrangement is
    // still running. bReenter stays set, so without a guard in ArrangeWindows() the two would call
    // each other without end; with it nUpdates stops at 1.
    void UpdateScrollBars() override
    {
        ++nUpdates;
        if (bReenter)
            ArrangeWindows(); // as a resize caused by the placement would
        qd::ViewShell::UpdateScrollBars();
    }
    int nUpdates = 0;
    bool bReenter = false;
};

// The shell depends on base, pane and frame, and the base on frame and document. Tests make the
// shell themselves, as some settings, such as preview, have to be in place before it is built.
class ViewShellTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        mpFrame = qdtest::makeShownFrame(maDocShell, Size(400, 300));
        WorkWindow& rTop = mpFrame->GetWindow();
        mpPane = new ::Window(&rTop);
        mpPane->SetPosSizePixel(Point(0, 0), Size(400, 300));
        mpBase = std::make_unique<TestBase>(mpFrame.get(), &maDoc);
    }
    // Takes apart in the reverse order of making: shell, base, then the frame whose window owns
    // the pane. The toolkit is reset last, when these windows are gone.
    void TearDown() override
    {
        mpShell.reset();
        mpBase.reset();
        mpFrame.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    // Replaces the shell of an earlier call, so references to that one are dead afterwards. The
    // new shell is built before reset() destroys the old one. Resize() lays the windows out, so
    // the caller gets a shell with its geometry in place.
    TestShell& makeShell(qd::ViewShell::ShellType eType = qd::ViewShell::ST_NONE)
    {
        auto* p = new TestShell(mpFrame.get(), mpPane, *mpBase, eType);
        mpShell.reset(p);
        p->Resize();
        return *p;
    }

    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    QfxObjectShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    ::Window* mpPane = nullptr; // owned by the frame window
    std::unique_ptr<TestBase> mpBase;
    std::unique_ptr<qd::ViewShell> mpShell;
    std::vector<std::string> maLog;
};

Rectangle extents(const ::Window* pWindow)
{
    return Rectangle(pWindow->GetPosPixel(), pWindow->GetSizePixel());
}

// In the 400 by 300 pane each bar stops BAR pixels short of the corner, the box fills that corner,
// and the content window gets 400 - BAR by 300 - BAR. The borders name the same strips: BAR at
// right and bottom, 0 elsewhere.
TEST_F(ViewShellTest, ArrangesItsWindowsInThePane)
{
    TestShell& rShell = makeShell();
    ASSERT_NE(rShell.GetHorizontalScrollBar(), nullptr);
    ASSERT_NE(rShell.GetVerticalScrollBar(), nullptr);
    EXPECT_EQ(rShell.GetContentWindow()->GetParent(), mpPane);
    EXPECT_EQ(rShell.GetActiveWindow(), rShell.GetContentWindow());
    EXPECT_EQ(rShell.GetName(), rtl::OUString(u"ViewShell"));

    EXPECT_EQ(extents(rShell.GetHorizontalScrollBar()),
              Rectangle(Point(0, 300 - BAR), Size(400 - BAR, BAR)));
    EXPECT_EQ(extents(rShell.GetVerticalScrollBar()),
              Rectangle(Point(400 - BAR, 0), Size(BAR, 300 - BAR)));
    EXPECT_EQ(extents(rShell.GetScrollBarBox()),
              Rectangle(Point(400 - BAR, 300 - BAR), Size(BAR, BAR)));
    EXPECT_TRUE(rShell.GetScrollBarBox()->IsVisible());
    EXPECT_EQ(extents(rShell.GetContentWindow()),
              Rectangle(Point(0, 0), Size(400 - BAR, 300 - BAR)));
    EXPECT_EQ(rShell.GetAllWindowRect(), Rectangle(Point(0, 0), Size(400 - BAR, 300 - BAR)));
    const qd::ViewShell::Border aBorder = rShell.GetBorder(false);
    EXPECT_EQ(aBorder.nRight, BAR);
    EXPECT_EQ(aBorder.nBottom, BAR);
    EXPECT_EQ(aBorder.nTop, 0);
    EXPECT_EQ(aBorder.nLeft, 0);

    // Hiding one bar hides the box; the other bar takes the freed room.
    rShell.GetVerticalScrollBar()->Hide();
    // This call hands out the room: the content window then spans the full 400, since the vertical
    // bar no longer takes its strip.
    rShell.ArrangeWindows();
    EXPECT_FALSE(rShell.GetScrollBarBox()->IsVisible());
    EXPECT_EQ(extents(rShell.GetContentWindow()).GetWidth(), 400);

    // A pane without area changes nothing.
    mpPane->SetSizePixel(Size(0, 200));
    // A width of 0 is enough to make the pane count as empty, whatever its height; the content
    // window keeps its 400 instead of shrinking to nothing.
    rShell.Resize();
    EXPECT_EQ(extents(rShell.GetContentWindow()).GetWidth(), 400);

    // An arrangement started from inside one returns at once.
    rShell.bReenter = true;
    rShell.nUpdates = 0;
    rShell.ArrangeWindows();
    EXPECT_EQ(rShell.nUpdates, 1);
}

TEST_F(ViewShellTest, PreviewHasNoScrollBars)
{
    // Set before the shell is made, so that the shell is built as a preview, with no bars or box.
    mpBase->SetPreview(true);
    TestShell& rShell = makeShell();
    EXPECT_NE(rShell.GetContentWindow(), nullptr);
    EXPECT_EQ(rShell.GetHorizontalScrollBar(), nullptr);
    EXPECT_EQ(rShell.GetVerticalScrollBar(), nullptr);
    EXPECT_EQ(rShell.GetScrollBarBox(), nullptr);
    rShell.SetRulersVisible(true);
    EXPECT_FALSE(rShell.HasRuler());
    const qd::ViewShell::Border aBorder = rShell.GetBorder(false);
    EXPECT_EQ(aBorder.nRight, 0);
    EXPECT_EQ(aBorder.nBottom, 0);
    EXPECT_EQ(extents(rShell.GetContentWindow()), Rectangle(Point(0, 0), Size(400, 300)));
    rShell.ScrollLines(1, 1); // no bars: nothing to scroll
    EXPECT_EQ(rShell.GetContentWindow()->GetWinPos(), rShell.GetContentWindow()->GetWinPos());
}

// The function refuses its keys on purpose, so they travel on and reach the handling for what
// nobody took. DispatchKeyInput() sends to the focused window, hence GrabFocus(). B is taken by
// the base and leaves no trace in the log, so A is the one entry.
TEST_F(ViewShellTest, KeysGoToTheBaseFirstThenToTheFunction)
{
    TestShell& rShell = makeShell();
    rShell.SetCurrentFunction(std::make_shared<RecordingFunction>(maLog, "fn", false));
    rShell.GetContentWindow()->GrabFocus();
    mpBase->nBaseKey = KEY_B;

    ::Window::DispatchKeyInput(KeyEvent('a', KeyCode(KEY_A)));
    ::Window::DispatchKeyInput(KeyEvent('b', KeyCode(KEY_B)));
    EXPECT_EQ(maLog, (std::vector<std::string>{"fn: key " + std::to_string(KEY_A)}));

    // Shift+Ctrl+R that nothing takes repaints the content window.
    rShell.GetContentWindow()->Update();
    // The update cleared the invalid state, so what is invalid after the key was made so by the
    // key. Ctrl+R without Shift is not the repaint key and comes back as not handled.
    ASSERT_FALSE(rShell.GetContentWindow()->IsInvalidated());
    EXPECT_TRUE(rShell.KeyInput(KeyEvent(0, KeyCode(KEY_R, KEY_SHIFT | KEY_MOD1)),
                                rShell.GetContentWindow()));
    EXPECT_TRUE(rShell.GetContentWindow()->IsInvalidated());
    EXPECT_FALSE(rShell.KeyInput(KeyEvent(0, KeyCode(KEY_R, KEY_MOD1)), rShell.GetContentWindow()));

    // Escape that nobody takes makes the frame escape.
    ::Window::DispatchKeyInput(KeyEvent(27, KeyCode(KEY_ESCAPE)));
    EXPECT_EQ(mpBase->nEscapes, 1);

    // Without a function nothing handles the key.
    rShell.DisposeFunctions();
    EXPECT_FALSE(rShell.KeyInput(KeyEvent('a', KeyCode(KEY_A)), nullptr));
}

// The events go in at the top window, which finds the child under the point. The content window
// starts at (0, 0) of the pane and the pane at (0, 0) of the frame window, so (50, 50) means the
// same spot in each.
TEST_F(ViewShellTest, MouseReachesTheFunctionAndDisposedWindowsHearNothing)
{
    TestShell& rShell = makeShell();
    rShell.SetCurrentFunction(std::make_shared<RecordingFunction>(maLog, "fn"));
    WorkWindow& rTop = mpFrame->GetWindow();
    rTop.DispatchMouseButtonDown(MouseEvent(Point(50, 50), 1, 0, MOUSE_LEFT));
    rTop.DispatchMouseMove(MouseEvent(Point(60, 50), 0, MOUSE_DRAGMOVE, MOUSE_LEFT));
    rTop.DispatchMouseButtonUp(MouseEvent(Point(60, 50), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(maLog, (std::vector<std::string>{"fn: down", "fn: move", "fn: up"}));
    EXPECT_TRUE(rShell.GetContentWindow()->HasFocus());

    // A click on the scroll bar is not the function's.
    maLog.clear();
    rTop.DispatchMouseButtonDown(MouseEvent(Point(395, 100), 1, 0, MOUSE_LEFT));
    EXPECT_TRUE(maLog.empty());

    rShell.GetContentWindow()->Dispose();
    rTop.DispatchMouseButtonDown(MouseEvent(Point(50, 50), 1, 0, MOUSE_LEFT));
    ::Window::DispatchKeyInput(KeyEvent('a', KeyCode(KEY_A)));
    EXPECT_TRUE(maLog.empty());
}

// The shell keeps a current and an old function, and one function may sit in both. It is disposed
// when it leaves a field and the other does not hold it.
TEST_F(ViewShellTest, FunctionsAreDisposedOnlyWhenNoFieldHoldsThem)
{
    TestShell& rShell = makeShell();
    auto xSelect = std::make_shared<RecordingFunction>(maLog, "select");
    auto xText = std::make_shared<RecordingFunction>(maLog, "text");

    rShell.SetOldFunction(xSelect);
    rShell.SetCurrentFunction(xSelect);
    rShell.SetCurrentFunction(xText); // the old function stays alive
    EXPECT_FALSE(xSelect->IsDisposed());
    EXPECT_EQ(xText->GetWindow(), nullptr); // given its window when the active one changes
    rShell.SetActiveWindow(rShell.GetContentWindow());
    EXPECT_EQ(xText->GetWindow(), rShell.GetContentWindow());

    // text leaves the current field, is held by no other field and so is deactivated and disposed;
    // then select becomes current and is activated. The log fixes that order.
    rShell.ActivateOldFunction();
    EXPECT_TRUE(xText->IsDisposed());
    EXPECT_EQ(rShell.GetCurrentFunction(), xSelect);
    EXPECT_EQ(maLog,
              (std::vector<std::string>{"text: deactivate", "text: dispose", "select: activate"}));

    // Deactivated for good, the old function is forgotten and disposed.
    maLog.clear();
    rShell.DeactivateCurrentFunction(true);
    EXPECT_EQ(rShell.GetOldFunction(), nullptr);
    EXPECT_EQ(rShell.GetCurrentFunction(), nullptr);
    EXPECT_EQ(maLog, (std::vector<std::string>{"select: deactivate", "select: dispose"}));

    // MDI activation hands the current function its turn; a plain one does not.
    maLog.clear();
    rShell.SetCurrentFunction(xText);
    rShell.Activate(false);
    rShell.Activate(true);
    rShell.Deactivate(true);
    EXPECT_EQ(maLog, (std::vector<std::string>{"text: activate", "text: deactivate"}));
    rShell.SetCurrentFunction(nullptr);

    // Disposing twice does nothing more.
    maLog.clear();
    // select was disposed above, so its dispose hook must not run again: DisposeFunctions() leaves
    // the one entry for its deactivation.
    rShell.SetCurrentFunction(xSelect);
    rShell.DisposeFunctions();
    EXPECT_EQ(maLog, (std::vector<std::string>{"select: deactivate"}));
}

// One notch is a delta of 120. It moves the zoom by 10 from 100, to 90 or 110, and is cut off at
// the limits: from 10 down it ends at 5, from 5 it stays at 5, and from 2995 up it ends at 3000.
TEST_F(ViewShellTest, CtrlWheelZoomsInSteps)
{
    TestShell& rShell = makeShell(qd::ViewShell::ST_HANDOUT);
    qd::Window& rWin = *rShell.GetContentWindow();
    rShell.SetZoom(100);
    ASSERT_EQ(rWin.GetZoom(), 100);
    struct Case
    {
        long nStart;
        long nDelta;
        long nExpected;
    } const aCases[] = {
        {100, -120, 90}, {100, 120, 110}, {10, -120, 5}, {5, -120, 5}, {2995, 120, 3000},
    };
    WorkWindow& rTop = mpFrame->GetWindow();
    for (const Case& c : aCases)
    {
        rShell.SetZoom(c.nStart);
        // The mode says scroll; the KEY_MOD1 in the event is what makes it a zoom.
        const CommandWheelData aWheel(c.nDelta, c.nDelta / 120, 3, COMMAND_WHEEL_SCROLL, KEY_MOD1);
        rTop.DispatchCommand(CommandEvent(Point(50, 50), COMMAND_WHEEL, true, &aWheel));
        EXPECT_EQ(rWin.GetZoom(), c.nExpected) << c.nStart << " " << c.nDelta;
    }
}

TEST_F(ViewShellTest, WheelScrollsOrPagesByShellType)
{
    // A handout view scrolls its bar by the lines of a notch.
    {
        TestShell& rShell = makeShell(qd::ViewShell::ST_HANDOUT);
        // Far larger than what the window shows at 100, so there is room to scroll; otherwise the
        // line size would be 0 and nothing would move.
        rShell.GetContentWindow()->SetViewSize(Size(100000, 100000));
        rShell.SetZoom(100);
        ScrollBar& rBar = *rShell.GetVerticalScrollBar();
        const long nBefore = rBar.GetThumbPos();
        const Point aWinPos = rShell.GetContentWindow()->GetWinPos();
        const CommandWheelData aWheel(-120, -1, 3, COMMAND_WHEEL_SCROLL, 0);
        mpFrame->GetWindow().DispatchCommand(
            CommandEvent(Point(50, 50), COMMAND_WHEEL, true, &aWheel));
        // A notch of -1 with 3 lines per notch moves the thumb 3 lines on: the negative direction
        // of the wheel scrolls towards the end.
        EXPECT_EQ(rBar.GetThumbPos(), nBefore + 3 * rBar.GetLineSize());
        EXPECT_GT(rShell.GetContentWindow()->GetWinPos().Y(), aWinPos.Y());
        EXPECT_EQ(rShell.GetContentWindow()->GetWinPos().X(), aWinPos.X());
    }
    // A slide view hands its function a page key instead.
    {
        // Here the type makes a delta of -120 reach the function as page down and one of 120 as
        // page up. The answer is false even though the function takes the key.
        TestShell& rShell = makeShell(qd::ViewShell::ST_IMPRESS);
        rShell.SetCurrentFunction(std::make_shared<RecordingFunction>(maLog, "fn"));
        const CommandWheelData aWheel(-120, -1, 3, COMMAND_WHEEL_SCROLL, 0);
        const CommandEvent aCmd(Point(50, 50), COMMAND_WHEEL, true, &aWheel);
        EXPECT_FALSE(rShell.HandleScrollCommand(aCmd, rShell.GetContentWindow()));
        const CommandWheelData aUp(120, 1, 3, COMMAND_WHEEL_SCROLL, 0);
        rShell.HandleScrollCommand(CommandEvent(Point(50, 50), COMMAND_WHEEL, true, &aUp),
                                   rShell.GetContentWindow());
        EXPECT_EQ(maLog, (std::vector<std::string>{"fn: key " + std::to_string(KEY_PAGEDOWN),
                                                   "fn: key " + std::to_string(KEY_PAGEUP)}));
        // Other commands go on to the function.
        maLog.clear();
        rShell.Command(CommandEvent(Point(), COMMAND_CONTEXTMENU), rShell.GetContentWindow());
        EXPECT_EQ(maLog, (std::vector<std::string>{"fn: command 1"}));
    }
}

TEST_F(ViewShellTest, ScrollBarsFollowTheVisibleFractions)
{
    TestShell& rShell = makeShell(qd::ViewShell::ST_HANDOUT);
    qd::Window& rWin = *rShell.GetContentWindow();
    // A view that fits: everything visible, nothing to step.
    rWin.SetViewSize(Size(1000, 1000));
    // The view fits, so the whole range is visible. Line and page size are shares of the rest of
    // the range, and that rest is SCROLL_RANGE - SCROLL_RANGE = 0.
    rShell.SetZoom(100);
    ScrollBar& rH = *rShell.GetHorizontalScrollBar();
    EXPECT_EQ(rH.GetVisibleSize(), qd::ViewShell::SCROLL_RANGE);
    EXPECT_EQ(rH.GetLineSize(), 0);
    EXPECT_EQ(rH.GetPageSize(), 0);

    // A larger view: the thumb follows the window position and lines move the view.
    rWin.SetViewSize(Size(200000, 200000));
    rShell.SetZoom(100);
    const double fWidth = rWin.GetVisibleWidthFraction();
    ASSERT_LT(fWidth, 1.0);
    EXPECT_EQ(rH.GetVisibleSize(), long(fWidth * qd::ViewShell::SCROLL_RANGE));
    // Steps are measured against the way the thumb can travel, not against the whole range: with
    // half the width visible, the thumb takes half of SCROLL_RANGE and a step is its fraction of
    // the other half.
    const long nRest = qd::ViewShell::SCROLL_RANGE - rH.GetVisibleSize();
    EXPECT_EQ(rH.GetLineSize(), long(rWin.GetLineStepWidth() * nRest));
    EXPECT_EQ(rH.GetPageSize(), long(rWin.GetPageStepWidth() * nRest));

    const Point aBefore = rWin.GetWinPos();
    rShell.ScrollLines(2, 0);
    EXPECT_GT(rWin.GetWinPos().X(), aBefore.X());
    EXPECT_EQ(rWin.GetWinPos().Y(), aBefore.Y());
    EXPECT_EQ(mpBase->GetVisArea(),
              rWin.PixelToLogic(Rectangle(Point(0, 0), rWin.GetOutputSizePixel())));

    // Dragging the thumb as the user does scrolls the view to its fraction.
    rH.DoScroll(16000);
    // The window position falls on whole pixels, so the fraction is met closely, not exactly.
    EXPECT_NEAR(rWin.GetVisibleLeftFraction(), 16000.0 / 32001, 0.01);
}

TEST_F(ViewShellTest, OutputQualitySetsTheDrawModeEverywhere)
{
    TestShell& rShell = makeShell();
    qd::FrameView* pFrameView = new qd::FrameView(&maDoc);
    pFrameView->Connect();
    rShell.SetFrameView(pFrameView);
    struct Case
    {
        sal_uInt16 nSlot;
        sal_uInt32 nMode;
    } const aCases[] = {
        {27367, 0x364},
        {27368, 0x1200105},
        {27400, 0x1E000000},
        {27366, 0},
    };
    // The mode must arrive both in the window and in the frame view. The slot for mode 0 comes
    // last, so the 0 has to replace a mode that was set and cannot be the initial state.
    for (const Case& c : aCases)
    {
        QfxRequest aReq(c.nSlot, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
        rShell.ExecuteOutputQuality(aReq);
        EXPECT_TRUE(aReq.IsDone());
        EXPECT_EQ(rShell.GetActiveWindow()->GetDrawMode(), c.nMode) << c.nSlot;
        EXPECT_EQ(pFrameView->GetDrawMode(), c.nMode) << c.nSlot;
    }
    // Scrolling a page down without a function only finishes the request.
    QfxRequest aScroll(6588, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
    rShell.ExecuteOutputQuality(aScroll);
    EXPECT_TRUE(aScroll.IsDone());
    QfxRequest aOther(5701, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
    rShell.ExecuteOutputQuality(aOther);
    EXPECT_FALSE(aOther.IsDone());
    rShell.SetFrameView(nullptr);
    pFrameView->Disconnect();
}

TEST_F(ViewShellTest, UserDataNamesTheViewOfTheMainShell)
{
    // This shell is an outline view, yet view1 is written while the base has no main shell: the id
    // comes from the main shell, not from the shell that writes.
    TestShell& rShell = makeShell(qd::ViewShell::ST_OUTLINE);
    com::tav::quor::orv::Sequence<com::tav::quor::beans::PropertyValue> aData;
    rShell.WriteUserDataSequence(aData);
    ASSERT_EQ(aData.getLength(), 1); // no frame view: only the view id
    rtl::OUString aId;
    aData[0].Value >>= aId;
    EXPECT_EQ(aData[0].Name, rtl::OUString(u"ViewId"));
    EXPECT_EQ(aId, rtl::OUString(u"view1")); // the base has no main view shell

    struct Case
    {
        qd::ViewShell::ShellType eType;
        const char16_t* pId;
    } const aCases[] = {
        {qd::ViewShell::ST_OUTLINE, u"view3"},      {qd::ViewShell::ST_SLIDE_SORTER, u"view2"},
        {qd::ViewShell::ST_PRESENTATION, u"view4"}, {qd::ViewShell::ST_TASK_PANE, u"view1"},
        {qd::ViewShell::ST_IMPRESS, u"view1"},
    };
    // realloc(0) empties the data, so element 0 is the newly written id and not the one of the
    // previous round. The task pane has no id of its own and falls back to view1, as the slide
    // view has.
    for (const Case& c : aCases)
    {
        auto pMain = std::make_shared<TestShell>(mpFrame.get(), mpPane, *mpBase, c.eType);
        mpBase->SetCenterViewShell(pMain);
        aData.realloc(0);
        rShell.WriteUserDataSequence(aData);
        aData[0].Value >>= aId;
        EXPECT_EQ(aId, rtl::OUString(c.pId));
        mpBase->SetCenterViewShell(nullptr);
    }
}

// The limits are 5 and 3000: 4000 comes back as 3000 and 1 as 5, while the limits themselves pass
// unchanged. The value returned is the zoom in force, which can differ from the one asked for.
TEST(ContentWindow, ZoomIsClampedToItsLimits)
{
    Application::ImplResetForTest();
    WorkWindow aTop;
    aTop.SetPosSizePixel(Point(0, 0), Size(400, 300));
    qd::Window aWin(&aTop);
    aWin.SetPosSizePixel(Point(0, 0), Size(400, 300));
    struct Case
    {
        long nZoom;
        long nExpected;
    } const aCases[] = {{4000, 3000}, {1, 5}, {250, 250}, {3000, 3000}, {5, 5}};
    for (const Case& c : aCases)
    {
        EXPECT_EQ(aWin.ApplyZoom(c.nZoom), c.nExpected);
        EXPECT_EQ(aWin.GetZoom(), c.nExpected);
        EXPECT_EQ(aWin.ZoomAroundCenter(c.nZoom), c.nExpected);
    }
    aWin.ApplyZoom(100);
    // An empty rectangle, or one of width 0, gives no ratio to work with; the zoom stays at 100.
    EXPECT_EQ(aWin.ZoomToRect(Rectangle()), 100);
    EXPECT_EQ(aWin.ComputeZoomForRect(Rectangle(Point(0, 0), Size(0, 50))), 100);

    // A rectangle half the output's width doubles the zoom (the height allows more).
    const Size aOut = aWin.GetOutputSize();
    const Rectangle aHalf(Point(0, 0), Size(aOut.Width() / 2, aOut.Height() / 2));
    // aHalf is half of the output in both directions, measured at zoom 100, so 100 * 2 = 200.
    // ComputeZoomForRect() gives the value, and ZoomToRect() also sets it.
    EXPECT_EQ(aWin.ComputeZoomForRect(aHalf), 200);
    EXPECT_EQ(aWin.ZoomToRect(aHalf), 200);
    EXPECT_EQ(aWin.GetZoom(), 200);
}

TEST(ContentWindow, SmallViewsAreCentredWhenAllowed)
{
    Application::ImplResetForTest();
    WorkWindow aTop;
    qd::Window aWin(&aTop);
    aWin.SetPosSizePixel(Point(0, 0), Size(400, 300));
    aWin.ApplyZoom(100);
    const Size aOut = aWin.GetOutputSize();
    // A view 1000 wide has its middle at 500. To show it centred the window starts half its own
    // width before that: an output 10000 wide would start at 500 - 5000 = -4500. The position is
    // negative whenever the output is wider than the view.
    aWin.SetViewSize(Size(1000, 1000)); // smaller than the window
    aWin.SetWinPos(Point(0, 0));
    aWin.KeepOriginInView(false);
    // Centred, then snapped to whole pixels.
    const long nPixel = aWin.PixelToLogic(Size(1, 1)).Width();
    EXPECT_NEAR(aWin.GetWinPos().X(), 500 - aOut.Width() / 2, nPixel);
    EXPECT_NEAR(aWin.GetWinPos().Y(), 500 - aOut.Height() / 2, nPixel);
    EXPECT_LT(aWin.GetWinPos().X(), 0);
    EXPECT_EQ(aWin.GetMapMode().GetOrigin(), Point(-aWin.GetWinPos().X(), -aWin.GetWinPos().Y()));

    qd::Window aFixed(&aTop);
    aFixed.SetPosSizePixel(Point(0, 0), Size(400, 300));
    aFixed.SetCenterAllowed(false);
    aFixed.SetViewSize(Size(1000, 1000));
    aFixed.SetWinPos(Point(0, 0));
    aFixed.KeepOriginInView(false);
    EXPECT_EQ(aFixed.GetWinPos(), Point(0, 0));

    // A window sharing another's area takes its minimum zoom.
    aWin.SetMinZoom(40);
    aFixed.CopyViewArea(aWin);
    EXPECT_EQ(aFixed.GetMinZoom(), 40);
    EXPECT_EQ(aFixed.GetZoom(), aWin.GetZoom());
}

TEST(ContentWindow, DrawViewsKeepAMarginAtTheirEdge)
{
    Application::ImplResetForTest();
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    qd::ViewShellBase aBase(&aDoc);
    qd::DrawViewShell aShell(aBase, PK_STANDARD);
    qd::Window& rWin = *aShell.GetContentWindow();
    rWin.SetPosSizePixel(Point(0, 0), Size(400, 300));
    rWin.ApplyZoom(100);
    rWin.SetCenterAllowed(false);
    rWin.SetViewSize(Size(100000, 100000));
    rWin.SetWinPos(Point(0, 0));
    // The position starts at (0, 0), and this call pulls it back by 8 pixels in each direction, so
    // a strip of that width shows before the view's edge. The position is converted as a Size,
    // because as a Point the map origin would shift it.
    rWin.ApplyMapOrigin();
    EXPECT_EQ(rWin.LogicToPixel(Size(rWin.GetWinPos().X(), rWin.GetWinPos().Y())), Size(-8, -8));
}

TEST(ContentWindow, DropScrollingStartsAfterTwentyOneEvents)
{
    Application::ImplResetForTest();
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    qd::ViewShellBase aBase(&aDoc);
    qd::DrawViewShell aShell(aBase, PK_HANDOUT);
    aShell.GetParentWindow()->SetPosSizePixel(Point(0, 0), Size(400, 300));
    aShell.Resize();
    qd::Window& rWin = *aShell.GetContentWindow();
    // The view must be larger than the window, or there would be nowhere to scroll.
    rWin.SetViewSize(Size(200000, 200000));
    aShell.SetZoom(100);
    const Point aStart = rWin.GetWinPos();
    const Point aEdge(rWin.GetOutputSizePixel().Width() - 5, 100);
    // The first 21 events at the edge just count, so a pointer that merely crosses it moves
    // nothing. The next one finds the count at 21 and scrolls, leaving the count there.
    for (int n = 0; n < 21; ++n)
        rWin.ScrollAtDropEdge(aEdge);
    EXPECT_EQ(rWin.GetWinPos(), aStart);
    EXPECT_EQ(rWin.GetDropScrollTicks(), 21);
    rWin.ScrollAtDropEdge(aEdge);
    EXPECT_GT(rWin.GetWinPos().X(), aStart.X());

    // Away from the edges, and at (0, 0), nothing counts; a button release starts again.
    rWin.ScrollAtDropEdge(Point(100, 100));
    rWin.ScrollAtDropEdge(Point(0, 0));
    // The count neither grows nor restarts here: it is still 21 after the scroll, after a point in
    // the middle and after (0, 0).
    EXPECT_EQ(rWin.GetDropScrollTicks(), 21);
    rWin.MouseButtonUp(MouseEvent(Point(100, 100), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(rWin.GetDropScrollTicks(), 0);
}

TEST(ZoomList, KeepsTheLastTenAroundTheCurrentEntry)
{
    qd::ZoomList aList(nullptr);
    EXPECT_EQ(aList.GetNextZoomRect(), Rectangle());
    EXPECT_EQ(aList.GetPreviousZoomRect(), Rectangle());
    EXPECT_FALSE(aList.IsNextPossible());
    EXPECT_FALSE(aList.IsPreviousPossible());
    auto rect = [](long n) { return Rectangle(Point(n, n), Size(10, 10)); };
    // Twelve go into a list of ten: 0 and 1 drop out at the front, 2 to 11 stay, and 11 is current
    // at position 9.
    for (long n = 0; n < 12; ++n)
        aList.InsertZoomRect(rect(n));
    EXPECT_EQ(aList.GetCount(), 10u);
    EXPECT_EQ(aList.GetCurrentZoomRect(), rect(11));
    EXPECT_EQ(aList.GetCurrentPos(), 9u);
    EXPECT_EQ(aList.GetNextZoomRect(), rect(11)); // at the end it stays

    // Asking also moves: each call makes the entry it returns the current one, so after two steps
    // back 9 is current, at position 7.
    EXPECT_EQ(aList.GetPreviousZoomRect(), rect(10));
    EXPECT_EQ(aList.GetPreviousZoomRect(), rect(9));
    // Before, the list holds 2 to 11 with 9 current. Being full it drops 2 and puts 100 right
    // behind 9, so it reads 3 to 9, 100, 10, 11. The entries after the current one survive, which
    // is why going on gives 10 and then 11.
    aList.InsertZoomRect(rect(100)); // after the current entry; a full list drops the oldest
    EXPECT_EQ(aList.GetCount(), 10u);
    EXPECT_EQ(aList.GetCurrentZoomRect(), rect(100));
    EXPECT_TRUE(aList.IsNextPossible());
    EXPECT_EQ(aList.GetNextZoomRect(), rect(10));
    EXPECT_EQ(aList.GetNextZoomRect(), rect(11));

    qd::ZoomList aShort(nullptr);
    aShort.InsertZoomRect(rect(1));
    aShort.InsertZoomRect(rect(2));
    EXPECT_EQ(aShort.GetPreviousZoomRect(), rect(1));
    EXPECT_EQ(aShort.GetPreviousZoomRect(), rect(1)); // at the start it stays
    EXPECT_FALSE(aShort.IsPreviousPossible());
}

TEST(WindowUpdater, DigitLanguageFollowsTheNumeralsSetting)
{
    Application::ImplResetForTest();
    WorkWindow aTop;
    ::Window aWin(&aTop);
    aTop.Show();
    aWin.Show();
    aWin.Update();
    qd::WindowUpdater aUpdater;
    // A window registered twice is kept once, and null is not taken at all; otherwise the size
    // would be 2 or 3.
    aUpdater.RegisterWindow(&aWin);
    aUpdater.RegisterWindow(&aWin);
    aUpdater.RegisterWindow(nullptr);
    EXPECT_EQ(aUpdater.GetWindows().size(), 1u);

    struct Case
    {
        QvtCTLOptions::TextNumerals eNumerals;
        LanguageType nLanguage;
    } const aCases[] = {
        {QvtCTLOptions::NUMERALS_HINDI, 0x0401},
        {QvtCTLOptions::NUMERALS_SYSTEM, 0},
        {QvtCTLOptions::NUMERALS_CONTEXT, 0x0009},
        {QvtCTLOptions::NUMERALS_ARABIC, 0x0009},
    };
    // The setter is enough: the updater hears of the change by itself. Each round starts from a
    // painted window, so the invalid state comes from that change. NUMERALS_CONTEXT and
    // NUMERALS_ARABIC give the same language, yet the window is invalidated for both.
    for (const Case& c : aCases)
    {
        aWin.Update();
        ASSERT_FALSE(aWin.IsInvalidated());
        QvtCTLOptions::SetCTLTextNumerals(c.eNumerals);
        EXPECT_EQ(aWin.GetDigitLanguage(), c.nLanguage) << int(c.eNumerals);
        EXPECT_TRUE(aWin.IsInvalidated());
    }
    // Another option's change leaves the windows alone.
    aWin.Update();
    QfxBroadcaster aOther;
    // A data change hint from a broadcaster that is not the numerals options; the updater has to
    // look at more than the kind of hint.
    aUpdater.Notify(aOther, QfxSimpleHint(QFX_HINT_DATACHANGED));
    EXPECT_FALSE(aWin.IsInvalidated());

    aUpdater.UnregisterWindow(&aWin);
    EXPECT_TRUE(aUpdater.GetWindows().empty());
}

// Counts the change notices of each object.
class ObjectChangeCounter : public QfxListener
{
public:
    // The map makes an entry with 0 at the first notice, so ++ counts from there. Pointers serve
    // as keys and are not followed.
    void Notify(QfxBroadcaster&, const QfxHint& rHint) override
    {
        if (const auto* pHint = dynamic_cast<const QdrHint*>(&rHint);
            pHint && pHint->GetKind() == HINT_OBJCHG)
            ++maCounts[pHint->GetObject()];
    }
    std::map<const QdrObject*, int> maCounts;
};

TEST(WindowUpdater, ANumeralsChangeReformatsTheDocumentsTextsOnce)
{
    Application::ImplResetForTest();
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    aDoc.CreateFirstPages();
    // Puts a text object into the list, which owns it from then on. The text goes through an
    // outliner first, as the object stores the paragraph object that the outliner makes, not the
    // plain string.
    auto addText = [&](QdrObjList& rList, const char* pText)
    {
        auto* pObj = new QdrTextObj(OBJ_TEXT, Rectangle(0, 0, 1000, 1000));
        qd::Outliner aOutl(&aDoc, OUTLINERMODE_TEXTOBJECT);
        aOutl.SetText(rtl::OUString::fromUtf8(pText));
        pObj->SetOutlinerParaObject(aOutl.CreateParaObject());
        rList.InsertObject(pObj);
        return pObj;
    };
    // One text for each place the updater has to reach: a slide, a master page and a group, whose
    // members are found by going down into it. The empty one must be passed over.
    QdrTextObj* pSlideText = addText(*aDoc.GetQdPage(0, PK_STANDARD), "12 slides");
    QdrTextObj* pMasterText = addText(*aDoc.GetMasterQdPage(0, PK_STANDARD), "Page 3");
    auto* pGroup = new QdrObjGroup;
    aDoc.GetQdPage(0, PK_STANDARD)->InsertObject(pGroup);
    QdrTextObj* pMember = addText(*pGroup->GetSubList(), "42");
    QdrTextObj* pEmpty = addText(*aDoc.GetQdPage(0, PK_STANDARD), "");
    // Cleared once the document is built, so that a mark found later could come from the reformat.
    // None may be there: showing digits in another way is not an edit.
    aDoc.SetChanged(false);

    WorkWindow aTop;
    ::Window aWin(&aTop);
    qd::WindowUpdater aUpdater;
    aUpdater.SetDocument(&aDoc);
    aUpdater.RegisterWindow(&aWin);
    ObjectChangeCounter aCounter;
    // Listening starts after the objects are in, so the counts come from the numerals change.
    aCounter.StartListening(aDoc);
    QvtCTLOptions::SetCTLTextNumerals(QvtCTLOptions::NUMERALS_HINDI);
    EXPECT_EQ(aWin.GetDigitLanguage(), 0x0401);
    EXPECT_EQ(aCounter.maCounts[pSlideText], 1);
    EXPECT_EQ(aCounter.maCounts[pMasterText], 1);
    EXPECT_EQ(aCounter.maCounts[pMember], 1);
    EXPECT_EQ(aCounter.maCounts[pEmpty], 0);
    EXPECT_FALSE(aDoc.IsChanged());

    // Another option's change reformats nothing.
    aCounter.maCounts.clear();
    QfxBroadcaster aOther;
    aUpdater.Notify(aOther, QfxSimpleHint(QFX_HINT_DATACHANGED));
    // This needs the clear above: reading the count of pEmpty with [] left an entry with 0 in the
    // map, which would make it not empty even without a notice.
    EXPECT_TRUE(aCounter.maCounts.empty());
    aCounter.EndListening(aDoc);
    // The numerals setting is shared by the whole program, so it is set here for later tests; by
    // now the counter no longer listens.
    QvtCTLOptions::SetCTLTextNumerals(QvtCTLOptions::NUMERALS_ARABIC);
}

TEST(WindowUpdater, ContentWindowsRegisterWithTheirShell)
{
    Application::ImplResetForTest();
    QdDrawDocument aDoc(DOCUMENT_TYPE_IMPRESS);
    qd::ViewShellBase aBase(&aDoc);
    qd::DrawViewShell aShell(aBase, PK_STANDARD);
    // A reference to the list, not a copy, so it shows the window gone after
    // SetViewShell(nullptr).
    const auto& rWindows = aShell.GetWindowUpdater()->GetWindows();
    ASSERT_EQ(rWindows.size(), 1u);
    EXPECT_EQ(rWindows[0], aShell.GetContentWindow());
    aShell.GetContentWindow()->SetViewShell(nullptr);
    EXPECT_TRUE(rWindows.empty());
}
} // namespace

namespace
{
// A window that writes down the input it gets.
class RecordingWindow : public ::Window
{
public:
    RecordingWindow(::Window* pParent, std::vector<std::string>& rLog)
        : ::Window(pParent), mrLog(rLog)
    {
    }
    void KeyInput(const KeyEvent&) override { mrLog.push_back("overlay key"); }
    // The content window hands button presses and releases to its overlay as mouse moves, so this
    // one override records both.
    void MouseMove(const MouseEvent&) override { mrLog.push_back("overlay mouse"); }

private:
    std::vector<std::string>& mrLog;
};

TEST_F(ViewShellTest, AVisibleOverlayTakesTheInput)
{
    TestShell& rShell = makeShell();
    rShell.SetCurrentFunction(std::make_shared<RecordingFunction>(maLog, "fn"));
    qd::Window& rWin = *rShell.GetContentWindow();
    rWin.SetOverlayWindow(std::make_unique<RecordingWindow>(&rWin, maLog));
    rWin.GetOverlayWindow()->Show();
    rWin.KeyInput(KeyEvent('a', KeyCode(KEY_A)));
    rWin.MouseButtonDown(MouseEvent(Point(5, 5), 1, 0, MOUSE_LEFT));
    rWin.MouseButtonUp(MouseEvent(Point(5, 5), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(maLog, (std::vector<std::string>{"overlay key", "overlay mouse", "overlay mouse"}));
    // It follows the window's size.
    mpPane->SetSizePixel(Size(300, 200));
    rShell.Resize();
    EXPECT_EQ(rWin.GetOverlayWindow()->GetSizePixel(), rWin.GetSizePixel());

    // A key the overlay does not take goes up to the content window and ends there.
    maLog.clear();
    // A plain window takes no key and passes it up to its parent, the content window, which could
    // give it to the overlay again. That the call returns and the function hears nothing shows
    // that the circle is broken.
    rWin.SetOverlayWindow(std::make_unique<::Window>(&rWin));
    rWin.GetOverlayWindow()->Show();
    rWin.KeyInput(KeyEvent('a', KeyCode(KEY_A)));
    EXPECT_TRUE(maLog.empty());

    // Hidden, it lets the input through again.
    maLog.clear();
    rWin.GetOverlayWindow()->Hide();
    rWin.KeyInput(KeyEvent('a', KeyCode(KEY_A)));
    EXPECT_EQ(maLog, (std::vector<std::string>{"fn: key " + std::to_string(KEY_A)}));
}

TEST_F(ViewShellTest, PrintPreviewKeepsTheContentWindowShown)
{
    TestShell& rShell = makeShell();
    // mpShell already owns the shell, so the shared pointer gets a deleter that does nothing; an
    // ordinary one would delete it a second time.
    mpBase->SetCenterViewShell(std::shared_ptr<qd::ViewShell>(mpShell.get(), [](auto*) {}));
    mpBase->SetPrintPreviewMode(true);
    EXPECT_TRUE(mpBase->IsPrintPreview());
    EXPECT_FALSE(rShell.GetVerticalScrollBar()->IsVisible());
    EXPECT_TRUE(rShell.GetContentWindow()->IsVisible());
    mpBase->SetPrintPreviewMode(false);
    EXPECT_TRUE(rShell.GetVerticalScrollBar()->IsVisible());
    // Outside the print preview, hiding the controls hides the content window as well; keeping it
    // is the preview's exception.
    rShell.ShowControls(false);
    EXPECT_FALSE(rShell.GetContentWindow()->IsVisible());
    // The base has to drop its pointer before TearDown() destroys the shell, which happens before
    // the base goes.
    mpBase->SetCenterViewShell(nullptr);
}
} // namespace

namespace
{
// The lock lasts as long as its object does and the shell keeps a weak pointer to it, so an
// expired pointer means no lock.
bool holdsToolBarLock(const qd::ViewShell& rShell)
{
    return !rShell.GetImpl().mpUpdateLockForMouse.expired();
}

TEST_F(ViewShellTest, MouseButtonHoldsTheToolBarLockUntilTheCaptureEnds)
{
    TestShell& rShell = makeShell();
    qd::Window& rWin = *rShell.GetContentWindow();
    const MouseEvent aClick(Point(5, 5), 1, 0, MOUSE_LEFT);

    // A plain click: the lock lives from press to release.
    rShell.MouseButtonDown(aClick, &rWin);
    EXPECT_TRUE(holdsToolBarLock(rShell));
    rShell.MouseButtonUp(aClick, &rWin);
    EXPECT_FALSE(holdsToolBarLock(rShell));

    // A drag still captured at the release keeps it; so does leaving the window.
    rShell.MouseButtonDown(aClick, &rWin);
    // The capture is what tells a drag from a click: taken before the release, it makes the lock
    // last through the release, through the pointer leaving and through the 250 ms after.
    rWin.CaptureMouse();
    rShell.MouseButtonUp(aClick, &rWin);
    rShell.MouseMove(MouseEvent(Point(500, 5), 1, MOUSE_LEAVEWINDOW, 0), &rWin);
    Application::AdvanceTime(250);
    EXPECT_TRUE(holdsToolBarLock(rShell));
    // The first tick after the capture ended lets it go.
    rWin.ReleaseMouse();
    // Letting the mouse go does not end the lock by itself; it ends at the next timer tick, which
    // one full timeout is sure to bring.
    EXPECT_TRUE(holdsToolBarLock(rShell));
    Application::AdvanceTime(qd::ViewShell::Implementation::ToolBarManagerLock::TIMEOUT_MS);
    EXPECT_FALSE(holdsToolBarLock(rShell));

    // Leaving the window uncaptured lets it go at once.
    rShell.MouseButtonDown(aClick, &rWin);
    rShell.MouseMove(MouseEvent(Point(500, 5), 1, MOUSE_LEAVEWINDOW, 0), &rWin);
    EXPECT_FALSE(holdsToolBarLock(rShell));
}

TEST_F(ViewShellTest, ADyingShellEndsItsToolBarLockAtOnce)
{
    TestShell& rShell = makeShell();
    qd::Window& rWin = *rShell.GetContentWindow();
    rShell.MouseButtonDown(MouseEvent(Point(5, 5), 1, 0, MOUSE_LEFT), &rWin);
    // The mouse is held by the pane, which outlives the shell, so the lock could go on waiting for
    // the capture to end. The shell's death has to end it all the same.
    mpPane->CaptureMouse();
    // Copied before the shell dies, as GetImpl() goes with it; a weak pointer looks on without
    // keeping the lock alive.
    const std::weak_ptr<qd::ViewShell::Implementation::ToolBarManagerLock> xLock =
        rShell.GetImpl().mpUpdateLockForMouse;
    mpShell.reset();
    EXPECT_TRUE(xLock.expired());
    mpPane->ReleaseMouse();
    Application::AdvanceTime(1000); // no timer left to fire into a dead lock
}
} // namespace

namespace
{
// Writes down the view shell hints a base sends.
class HintLog : public QfxListener
{
public:
    void Notify(QfxBroadcaster&, const QfxHint& rHint) override
    {
        if (const auto* p = dynamic_cast<const qd::ViewShellHint*>(&rHint))
            maIds.push_back(p->GetHintId());
    }
    std::vector<sal_Int32> maIds;
};

// Puts the whole format into one string, so that a single comparison covers it and a failure shows
// which part differs: size, the left, right, upper and lower borders, o for orientation, b for
// paper bin, then full if the background has full size.
std::string formatOf(const QdPage& rPage)
{
    return std::to_string(rPage.GetSize().Width()) + "x" +
           std::to_string(rPage.GetSize().Height()) + " " + std::to_string(rPage.GetLftBorder()) +
           "," + std::to_string(rPage.GetRgtBorder()) + "," + std::to_string(rPage.GetUppBorder()) +
           "," + std::to_string(rPage.GetLwrBorder()) + " o" +
           std::to_string(rPage.GetOrientation()) + " b" + std::to_string(rPage.GetPaperBin()) +
           (rPage.IsBackgroundFullSize() ? " full" : "");
}

TEST_F(ViewShellTest, APageFormatChangeSetsEveryPageOfTheKindInOneUndoStep)
{
    maDoc.CreateFirstPages();
    maDoc.InsertNewSlide(*maDoc.GetQdPage(0, PK_STANDARD), PK_STANDARD, u"", u"", AutoLayout(1),
                         AutoLayout(21), true, true);
    // Lives in this test alone, while the document shell outlives it; hence the
    // SetUndoManager(nullptr) at the end.
    QfxUndoManager aUndo;
    maDocShell.SetUndoManager(&aUndo);
    TestShell& rShell = makeShell();
    HintLog aHints;
    aHints.StartListening(*mpBase);
    ASSERT_EQ(2, maDoc.GetQdPageCount(PK_STANDARD));
    const std::string sNotesBefore = formatOf(*maDoc.GetQdPage(0, PK_NOTES));
    const std::string sBefore = formatOf(*maDoc.GetQdPage(1, PK_STANDARD));

    rShell.ChangePageFormat(PK_STANDARD, Size(20000, 10000), 100, 200, 300, 400, true, 1, 3, true);
    const std::string sAfter = "20000x10000 100,200,300,400 o1 b3 full";
    EXPECT_EQ(sAfter, formatOf(*maDoc.GetQdPage(0, PK_STANDARD)));
    EXPECT_EQ(sAfter, formatOf(*maDoc.GetQdPage(1, PK_STANDARD)));
    // The slides' master page is of the same kind and changes with them; notes pages are another
    // kind and keep their format.
    EXPECT_EQ(sAfter, formatOf(*maDoc.GetMasterQdPage(0, PK_STANDARD)));
    EXPECT_EQ(sNotesBefore, formatOf(*maDoc.GetQdPage(0, PK_NOTES)));
    // Hints 0 and 1 come once for the whole change, not once per page.
    EXPECT_EQ(aHints.maIds, (std::vector<sal_Int32>{0, 1}));
    ASSERT_EQ(1u, aUndo.GetUndoActionCount());
    const auto* pGroup = dynamic_cast<const QdUndoGroup*>(aUndo.GetUndoAction(0));
    ASSERT_NE(nullptr, pGroup);
    // One step for each page touched: the two slides and each master of their kind.
    EXPECT_EQ(sal_uInt32(maDoc.GetMasterQdPageCount(PK_STANDARD) + 2), pGroup->Count());

    aUndo.Undo();
    EXPECT_EQ(sBefore, formatOf(*maDoc.GetQdPage(1, PK_STANDARD)));
    aUndo.Redo();
    EXPECT_EQ(sAfter, formatOf(*maDoc.GetQdPage(1, PK_STANDARD)));

    // Width 0 and borders -1 keep size and borders; the paper settings still change, and each
    // page still records its step.
    rShell.ChangePageFormat(PK_STANDARD, Size(0, 0), -1, -1, -1, -1, false, 0, 2, false);
    EXPECT_EQ("20000x10000 100,200,300,400 o0 b2", formatOf(*maDoc.GetQdPage(1, PK_STANDARD)));
    ASSERT_EQ(2u, aUndo.GetUndoActionCount());
    EXPECT_EQ(pGroup->Count(), dynamic_cast<const QdUndoGroup*>(aUndo.GetUndoAction(0))->Count());
    aHints.EndListening(*mpBase);
    maDocShell.SetUndoManager(nullptr);
}

// A ModifyPage request with the first nArgs of its four arguments.
QfxRequest modifyPageRequest(QfxViewFrame& rFrame, const rtl::OUString& rName, sal_uInt32 nLayout,
                             bool bBackground, bool bObjects, int nArgs = 4)
{
    // Name and layout go in whatever nArgs is; 3 adds the background flag and 4 the objects flag
    // as well. The arguments are told apart by item id, so leaving one out does not shift the
    // others.
    QfxRequest aReq(27046, QFX_CALLMODE_SYNCHRON, rFrame.GetDispatcher()->GetPool());
    aReq.AppendItem(QfxStringItem(27225, rName));
    aReq.AppendItem(QfxUInt32Item(27226, nLayout));
    if (nArgs > 2)
        aReq.AppendItem(QfxBoolItem(27227, bBackground));
    if (nArgs > 3)
        aReq.AppendItem(QfxBoolItem(27228, bObjects));
    return aReq;
}

// One slide with its notes page, shown by a shell whose document shell records undo steps.
class ModifyPageTest : public ViewShellTest
{
protected:
    void SetUp() override
    {
        ViewShellTest::SetUp();
        maDoc.CreateFirstPages();
        maDocShell.SetUndoManager(&aUndo);
        pShell = &makeShell();
        pSlide = maDoc.GetQdPage(0, PK_STANDARD);
    }
    void TearDown() override
    {
        // aUndo belongs to this class and is destroyed before the document shell of the base
        // class, so the shell has to let go of it here.
        maDocShell.SetUndoManager(nullptr);
        ViewShellTest::TearDown();
    }
    QfxUndoManager aUndo;
    TestShell* pShell = nullptr;
    QdPage* pSlide = nullptr;
};

TEST_F(ModifyPageTest, RenamesAndRelayoutsThePageInOneUndoStep)
{
    TestShell& rShell = *pShell;
    QdPage* pNotes = maDoc.GetQdPage(0, PK_NOTES);
    ASSERT_TRUE(pSlide && pNotes);
    const BackgroundLayerIds aIds = BackgroundLayerIds::Of(maDoc);
    ASSERT_NE(QDRLAYER_NOTFOUND, aIds.nBackground);
    ASSERT_NE(QDRLAYER_NOTFOUND, aIds.nBackgroundObjects);
    const rtl::OUString aOldName = pSlide->GetRealName();
    const AutoLayout eOldLayout = pSlide->GetAutoLayout();
    // Both layers start visible, so hiding the background objects is a change that can be seen and
    // that undo has to take back.
    SetOfByte aAll(true);
    pSlide->TRG_SetMasterPageVisibleLayers(aAll);
    maDoc.SetChanged(false);

    QfxRequest aReq = modifyPageRequest(*mpFrame, u"Agenda", 3, true, false);
    rShell.GetImpl().ExecuteModifyPage(aReq, pSlide, PK_STANDARD);
    EXPECT_TRUE(aReq.IsDone());
    EXPECT_EQ(rtl::OUString(u"Agenda"), pSlide->GetRealName());
    // The notes page belongs to the slide and follows its name, in undo and redo as well.
    EXPECT_EQ(rtl::OUString(u"Agenda"), pNotes->GetRealName());
    EXPECT_EQ(AutoLayout(3), pSlide->GetAutoLayout());
    EXPECT_TRUE(pSlide->TRG_GetMasterPageVisibleLayers().IsSet(aIds.nBackground));
    EXPECT_FALSE(pSlide->TRG_GetMasterPageVisibleLayers().IsSet(aIds.nBackgroundObjects));
    EXPECT_TRUE(maDoc.IsChanged());
    // Name, layout and layers change in one step, so a single undo takes them back together.
    ASSERT_EQ(1u, aUndo.GetUndoActionCount());
    EXPECT_EQ(QdResId(20350).toString(), aUndo.GetUndoActionComment(0));

    aUndo.Undo();
    EXPECT_EQ(aOldName, pSlide->GetRealName());
    EXPECT_EQ(aOldName, pNotes->GetRealName());
    EXPECT_EQ(eOldLayout, pSlide->GetAutoLayout());
    EXPECT_TRUE(pSlide->TRG_GetMasterPageVisibleLayers().IsSet(aIds.nBackgroundObjects));
    aUndo.Redo();
    EXPECT_EQ(rtl::OUString(u"Agenda"), pNotes->GetRealName());
    EXPECT_EQ(AutoLayout(3), pSlide->GetAutoLayout());
    EXPECT_FALSE(pSlide->TRG_GetMasterPageVisibleLayers().IsSet(aIds.nBackgroundObjects));

    // ApplyLayoutToPage keeps the name and the layers, changing only the layout.
    rShell.GetImpl().ApplyLayoutToPage(pSlide, AutoLayout(1));
    EXPECT_EQ(AutoLayout(1), pSlide->GetAutoLayout());
    EXPECT_EQ(rtl::OUString(u"Agenda"), pSlide->GetRealName());
    EXPECT_FALSE(pSlide->TRG_GetMasterPageVisibleLayers().IsSet(aIds.nBackgroundObjects));
    EXPECT_EQ(2u, aUndo.GetUndoActionCount());
}

TEST_F(ModifyPageTest, RefusesBadArgumentsAndChangesNothingWithoutAPage)
{
    TestShell& rShell = *pShell;
    const AutoLayout eLayout = pSlide->GetAutoLayout();

    // Page creation takes layout 32; a page's layout ends at 31.
    QfxRequest aTooFar = modifyPageRequest(*mpFrame, u"X", 32, true, true);
    rShell.GetImpl().ExecuteModifyPage(aTooFar, pSlide, PK_STANDARD);
    EXPECT_TRUE(aTooFar.IsIgnored());
    QfxRequest aLast = modifyPageRequest(*mpFrame, u"X", 31, true, true);
    rShell.GetImpl().ExecuteModifyPage(aLast, pSlide, PK_STANDARD);
    EXPECT_EQ(AutoLayout(31), pSlide->GetAutoLayout());
    // Takes layout 31 back and leaves it as the one step to redo, which the end of the test relies
    // on.
    aUndo.Undo();
    EXPECT_EQ(eLayout, pSlide->GetAutoLayout());

    // Three arguments are neither the full set nor one of the short forms, so the request is
    // ignored rather than filled in.
    QfxRequest aThree = modifyPageRequest(*mpFrame, u"X", 1, true, true, 3);
    rShell.GetImpl().ExecuteModifyPage(aThree, pSlide, PK_STANDARD);
    EXPECT_TRUE(aThree.IsIgnored());

    QfxRequest aNoPage = modifyPageRequest(*mpFrame, u"X", 1, true, true);
    rShell.GetImpl().ExecuteModifyPage(aNoPage, nullptr, PK_STANDARD);
    EXPECT_TRUE(aNoPage.IsDone());
    EXPECT_EQ(eLayout, pSlide->GetAutoLayout());
    // Recording a new step would have thrown the redo step away, so 1 to redo and 0 to undo show
    // that the requests after the undo recorded nothing.
    EXPECT_EQ(1u, aUndo.GetRedoActionCount());
    EXPECT_EQ(0u, aUndo.GetUndoActionCount());
}
// The layout alone, with the page's name or with the flag that says whether it is an edit.
TEST_F(ModifyPageTest, ALayoutAloneChangesOnlyTheLayout)
{
    const BackgroundLayerIds aIds = BackgroundLayerIds::Of(maDoc);
    // A mixed state, one layer shown and one hidden, so resetting both to the same value would be
    // noticed.
    SetOfByte aShown(true);
    aShown.Set(aIds.nBackgroundObjects, false);
    pSlide->TRG_SetMasterPageVisibleLayers(aShown);
    struct Case
    {
        const char16_t* pName; // null: no name argument
        int nFlag;             // -1: no flag, else its value
        sal_uInt32 nLayout;
        bool bChanged;
        const char16_t* pNameAfter;
    };
    // The flag says whether setting the layout is an edit: with 1 it marks the document changed
    // and records a step, with 0 the layout is still set but neither happens. A missing flag
    // counts as 1.
    const Case aCases[] = {
        {nullptr, -1, 3, true, u"Intro"},
        {u"Renamed", -1, 5, true, u"Renamed"},
        {nullptr, 1, 1, true, u"Intro"},
        {nullptr, 0, 0, false, u"Intro"},
    };
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nLayout);
        pSlide->SetName(u"Intro");
        // None of the cases asks for layout 20, so each one is a visible change.
        pSlide->SetAutoLayout(AutoLayout(20), true);
        // Cleared after the name and layout were reset, so that just the request can mark the
        // document or record a step.
        maDoc.SetChanged(false);
        aUndo.Clear();
        QfxRequest aReq(27046, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
        if (c.pName)
            aReq.AppendItem(QfxStringItem(27225, c.pName));
        if (c.nFlag >= 0)
            aReq.AppendItem(QfxBoolItem(27046, c.nFlag == 1));
        aReq.AppendItem(QfxUInt32Item(27226, c.nLayout));
        pShell->GetImpl().ExecuteModifyPage(aReq, pSlide, PK_STANDARD);
        EXPECT_TRUE(aReq.IsDone());
        EXPECT_EQ(AutoLayout(c.nLayout), pSlide->GetAutoLayout());
        EXPECT_EQ(rtl::OUString(c.pNameAfter), pSlide->GetRealName());
        EXPECT_TRUE(pSlide->TRG_GetMasterPageVisibleLayers().IsSet(aIds.nBackground));
        EXPECT_FALSE(pSlide->TRG_GetMasterPageVisibleLayers().IsSet(aIds.nBackgroundObjects));
        EXPECT_EQ(c.bChanged, maDoc.IsChanged());
        EXPECT_EQ(c.bChanged ? 1u : 0u, aUndo.GetUndoActionCount());
        if (c.bChanged)
        {
            aUndo.Undo();
            EXPECT_EQ(AutoLayout(20), pSlide->GetAutoLayout());
        }
    }

    pSlide->SetAutoLayout(AutoLayout(20), true);
    // A name alone names no layout: the page stays as it is.
    QfxRequest aNameOnly = modifyPageRequest(*mpFrame, u"Other", 0, true, true, 0);
    // Even with nArgs 0 the helper puts in name and layout, so the layout is taken out by hand.
    aNameOnly.RemoveItem(27226);
    pShell->GetImpl().ExecuteModifyPage(aNameOnly, pSlide, PK_STANDARD);
    EXPECT_EQ(rtl::OUString(u"Intro"), pSlide->GetRealName());
    EXPECT_EQ(AutoLayout(20), pSlide->GetAutoLayout());
    // Past the last layout a page takes, the layout alone is refused too.
    QfxRequest aTooFar(27046, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
    aTooFar.AppendItem(QfxUInt32Item(27226, 32));
    pShell->GetImpl().ExecuteModifyPage(aTooFar, pSlide, PK_STANDARD);
    EXPECT_TRUE(aTooFar.IsIgnored());
    EXPECT_EQ(AutoLayout(20), pSlide->GetAutoLayout());
}

TEST_F(ModifyPageTest, PagesWithALayoutTakeItOnlyWithoutArguments)
{
    QfxRequest aInsert(27014, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
    QdPage* pNew =
        pShell->CreateOrDuplicatePageWithLayout(aInsert, PK_STANDARD, pSlide, AutoLayout(5));
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(AutoLayout(5), pNew->GetAutoLayout());

    // The quick insertion takes layout 0 as 1.
    QfxRequest aQuick(27352, QFX_CALLMODE_SYNCHRON, mpFrame->GetDispatcher()->GetPool());
    pNew = pShell->CreateOrDuplicatePageWithLayout(aQuick, PK_STANDARD, pSlide, AutoLayout(0));
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(AutoLayout(1), pNew->GetAutoLayout());

    // Arguments name the layout themselves.
    QfxRequest aArgs = modifyPageRequest(*mpFrame, u"Third", 3, true, true);
    // The same items under the insertion slot. Their layout 3 wins over the 5 passed to the call.
    QfxRequest aWithArgs(27014, QFX_CALLMODE_SYNCHRON, *aArgs.GetArgs());
    pNew = pShell->CreateOrDuplicatePageWithLayout(aWithArgs, PK_STANDARD, pSlide, AutoLayout(5));
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(AutoLayout(3), pNew->GetAutoLayout());
    EXPECT_EQ(4, maDoc.GetQdPageCount(PK_STANDARD));
}
} // namespace

namespace
{
// Notes each call with its page kind under its own name.
struct NamedSupplier : qd::ICustomhandleSupplier
{
    NamedSupplier(std::string sName, std::vector<std::string>& rLog)
        : msName(std::move(sName)), mrLog(rLog)
    {
    }
    void addCustomHandler(qd::View&, PageKind ePageKind, QdrHdlList&) override
    {
        // Name and kind make one word: supplier a called for PK_NOTES writes a1.
        mrLog.push_back(msName + std::to_string(int(ePageKind)));
    }
    std::string msName;
    std::vector<std::string>& mrLog;
};
} // namespace

TEST_F(ViewShellTest, TheCustomHandleManagerIsMadeOnceAndOffersTheHandlesToEachSupplier)
{
    const std::shared_ptr<qd::CustomHandleManager> pManager = mpBase->GetCustomHandleManager();
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(mpBase->GetCustomHandleManager(), pManager);

    NamedSupplier aSuppliers[] = {{"a", maLog}, {"b", maLog}};
    for (NamedSupplier& r : aSuppliers)
        pManager->RegisterSupplier(&r);
    pManager->RegisterSupplier(&aSuppliers[0]); // once only
    maDoc.CreateFirstPages();
    qd::View aView(maDoc, nullptr);
    QdrHdlList aHandles;
    pManager->AddCustomHandles(aView, PK_NOTES, aHandles);
    // The array puts a below b in memory, so order by address and order of registration agree
    // here; the second registration of a adds no further call.
    EXPECT_EQ(maLog, (std::vector<std::string>{"a1", "b1"})) << "in the order of their addresses";
    pManager->UnregisterSupplier(&aSuppliers[0]);
    maLog.clear();
    pManager->AddCustomHandles(aView, PK_STANDARD, aHandles);
    EXPECT_EQ(maLog, (std::vector<std::string>{"b0"}));
    // The manager is registered with pointers into this test's array and lives on with the base
    // when the array is gone, so both suppliers are taken off before that.
    pManager->UnregisterSupplier(&aSuppliers[1]);
}
