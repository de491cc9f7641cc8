/*
 * Builds small window trees on the stack, drives them with keys, clicks, commands and help
 * requests, and checks which window reacted and in what order. LogWindow appends each handler call
 * it overrides to a log vector that the windows of one test share, so a single comparison covers
 * both the route and the sequence. EventSpy does the same for the ids of events sent to listeners.
 * Focus, capture and the listeners of the application are static state, so the fixture resets them
 * around its tests. Many tests walk a table of steps in which each step starts from the state the
 * one before left.
 */
#include <guikit/accessible.hxx>
#include <guikit/help.hxx>
#include <guikit/svapp.hxx>
#include <guikit/taskpanelist.hxx>
#include <guikit/window.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// A window that logs its handler calls as "name:handler".
class LogWindow : public Window
{
public:
    // The log is held by reference and must outlive the window, so the tests declare the vector
    // before any window that writes to it.
    LogWindow(Window* pParent, std::string aName, std::vector<std::string>& rLog,
              WinBits nStyle = 0)
        : Window(pParent, nStyle), maName(std::move(aName)), mrLog(rLog)
    {
    }
    // The base handler is what passes an untaken key on to the parent, so leaving out that call
    // ends the key's way up here.
    void KeyInput(const KeyEvent& rKEvt) override
    {
        mrLog.push_back(maName + ":key" + std::to_string(rKEvt.GetKeyCode().GetCode()));
        if (!mbEatKeys)
            Window::KeyInput(rKEvt);
    }
    // The entry is written before the deletion because maName dies with the object. Nothing may
    // touch a member after the delete, and a window with mbDeleteOnClick set has to come from new.
    void MouseButtonDown(const MouseEvent& rMEvt) override
    {
        mrLog.push_back(maName + ":down@" + std::to_string(rMEvt.GetPosPixel().X()) + "," +
                        std::to_string(rMEvt.GetPosPixel().Y()));
        if (mbDeleteOnClick)
            delete this;
    }
    void MouseButtonUp(const MouseEvent&) override { mrLog.push_back(maName + ":up"); }
    // Logs first and then calls the base, which carries the command on to the parent; the log
    // therefore reads from the inner window outwards.
    void Command(const CommandEvent& rCEvt) override
    {
        mrLog.push_back(maName + ":cmd" + std::to_string(rCEvt.GetCommand()));
        Window::Command(rCEvt);
    }
    // A nonzero result stops the event before its real handler runs. Otherwise the base asks the
    // parent in turn, which is why one key gives a "pre" entry for the window and for each logging
    // parent.
    long PreNotify(NotifyEvent& rNEvt) override
    {
        mrLog.push_back(maName + ":pre" + std::to_string(rNEvt.GetType()));
        return mbSwallowPre ? 1 : Window::PreNotify(rNEvt);
    }
    void GetFocus() override { mrLog.push_back(maName + ":getfocus"); }
    void LoseFocus() override { mrLog.push_back(maName + ":losefocus"); }
    void Resize() override { mrLog.push_back(maName + ":resize"); }

    std::string maName;
    std::vector<std::string>& mrLog;
    // Set, KeyInput keeps the key, and neither the parents nor the listeners of the system window
    // get it.
    bool mbEatKeys = false;
    bool mbSwallowPre = false;
    bool mbDeleteOnClick = false;
};

// Keeps only the ids, in order of arrival, and not the event pointers. A spy must be removed from
// a window, or the window be gone, before the spy itself is destroyed.
struct EventSpy
{
    std::vector<sal_uInt32> aIds;
    DECL_LINK(Event, VclWindowEvent*);
};
IMPL_LINK(EventSpy, Event, VclWindowEvent*, pEvent)
{
    aIds.push_back(pEvent->GetId());
    return 0;
}

// The reset beforehand gives a test a clean start whatever ran earlier. The one in TearDown runs
// after the test body has returned, when the windows local to it are already destroyed.
class WindowTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    void TearDown() override { Window::ImplResetForTest(); }
};

// Modifiers are or'ed into nCode, as in KEY_TAB | KEY_SHIFT; the character stays 0 for keys that
// type nothing.
KeyEvent key(sal_uInt16 nCode, sal_Unicode c = 0)
{
    return KeyEvent(c, KeyCode(nCode));
}
} // namespace

TEST_F(WindowTree, GeometryAndExtentsFollowTheParents)
{
    std::vector<std::string> aLog;
    WorkWindow aTop;
    aTop.SetPosSizePixel(Point(100, 50), Size(400, 300));
    LogWindow aPanel(&aTop, "panel", aLog);
    aPanel.SetPosSizePixel(Point(10, 20), Size(200, 100));
    LogWindow aLeaf(&aPanel, "leaf", aLog);
    aLeaf.SetPosSizePixel(Point(5, 6), Size(30, 40));

    // Offsets add up along the parents: 100 + 10 + 5 = 115 across and 50 + 20 + 6 = 76 down.
    // Relative to aTop its own 100,50 drops out, leaving 15,26, while a null reference means the
    // screen. The way back subtracts: 110 - 115 = -5 and 70 - 76 = -6.
    EXPECT_EQ(Point(115, 76), aLeaf.OutputToScreenPixel(Point()));
    EXPECT_EQ(Rectangle(Point(15, 26), Size(30, 40)), aLeaf.GetWindowExtentsRelative(&aTop));
    EXPECT_EQ(Rectangle(Point(115, 76), Size(30, 40)), aLeaf.GetWindowExtentsRelative(nullptr));
    EXPECT_EQ(Point(-5, -6), aLeaf.ScreenToOutputPixel(Point(110, 70)));
    // Resize runs once per change of size, never for a move alone.
    aLog.clear();
    // Of the three calls only the second changes the size, from 30 to 31 wide; the first only
    // moves and the third repeats the size already set.
    aLeaf.SetPosPixel(Point(7, 7));
    aLeaf.SetSizePixel(Size(31, 40));
    aLeaf.SetSizePixel(Size(31, 40));
    EXPECT_EQ(std::vector<std::string>{"leaf:resize"}, aLog);
    // Negative sizes are clamped rather than stored.
    aLeaf.SetSizePixel(Size(-3, 5));
    EXPECT_EQ(Size(0, 5), aLeaf.GetSizePixel());
}

TEST_F(WindowTree, ZOrderAndHitTesting)
{
    std::vector<std::string> aLog;
    WorkWindow aTop;
    aTop.SetSizePixel(Size(100, 100));
    LogWindow aA(&aTop, "a", aLog);
    LogWindow aB(&aTop, "b", aLog);
    LogWindow aC(&aTop, "c", aLog);
    // All three cover the same rectangle, so which one a point hits depends on the z-order alone.
    for (Window* p : {(Window*)&aA, (Window*)&aB, (Window*)&aC})
    {
        p->SetPosSizePixel(Point(10, 10), Size(50, 50));
        p->Show();
    }
    aTop.Show();
    // Spells the children from the bottom of the stack to the top. The cast holds because aTop has
    // only LogWindow children here.
    auto order = [&]
    {
        std::string s;
        for (sal_uInt16 i = 0; i < aTop.GetChildCount(); ++i)
            s += static_cast<LogWindow*>(aTop.GetChild(i))->maName;
        return s;
    };
    EXPECT_EQ("abc", order());
    // The last child is the topmost, so c is hit and not a.
    EXPECT_EQ(&aC, aTop.FindWindow(Point(20, 20)));

    struct Case
    {
        Window* pWin;
        Window* pRef;
        sal_uInt16 nFlags;
        const char* pExpected;
    } aCases[] = {
        {&aA, nullptr, WINDOW_ZORDER_LAST, "bca"}, {&aA, nullptr, WINDOW_ZORDER_FIRST, "abc"},
        {&aA, &aB, WINDOW_ZORDER_BEFORE, "bac"},   {&aC, &aB, WINDOW_ZORDER_BEHIND, "cba"},
        {&aB, &aB, WINDOW_ZORDER_BEFORE, "cba"},   // itself as reference: no change
        {&aB, &aTop, WINDOW_ZORDER_BEHIND, "cba"}, // not a sibling: no change
    };
    // The cases build on each other, starting from "abc". LAST puts a window on top and FIRST at
    // the bottom. BEFORE means directly in front of the reference, which is one place later in the
    // child list: a before b turns "abc" into "bac". BEHIND is the reverse: c behind b then gives
    // "cba".
    for (const Case& c : aCases)
    {
        c.pWin->SetZOrder(c.pRef, c.nFlags);
        EXPECT_EQ(c.pExpected, order());
    }
    aC.ToTop();
    EXPECT_EQ("bac", order());
    EXPECT_EQ(&aC, aTop.FindWindow(Point(20, 20)));
    aC.Hide();
    EXPECT_EQ(&aA, aTop.FindWindow(Point(20, 20)));
    // The children end at pixel 59, so 80,80 falls through to aTop itself. A width of 100 covers 0
    // to 99, which leaves 100,0 outside the whole tree.
    EXPECT_EQ(&aTop, aTop.FindWindow(Point(80, 80)));
    EXPECT_EQ(nullptr, aTop.FindWindow(Point(100, 0)));
}

TEST_F(WindowTree, TabMovesTheFocusThroughTheTabStopsOfADialogWindow)
{
    std::vector<std::string> aLog;
    WorkWindow aTop(nullptr, WB_DIALOGCONTROL);
    aTop.SetSizePixel(Size(300, 200));
    LogWindow aFirst(&aTop, "first", aLog, WB_TABSTOP);
    LogWindow aLabel(&aTop, "label", aLog); // no tab stop
    LogWindow aGroup(&aTop, "group", aLog);
    LogWindow aSecond(&aGroup, "second", aLog, WB_TABSTOP);
    LogWindow aHidden(&aTop, "hidden", aLog, WB_TABSTOP);
    LogWindow aDisabled(&aTop, "disabled", aLog, WB_TABSTOP);
    LogWindow aThird(&aTop, "third", aLog, WB_TABSTOP);
    // aHidden is left out on purpose: it has a tab stop but is never shown, so Tab must pass over
    // it just as it passes over the disabled one.
    for (Window* p : {(Window*)&aFirst, (Window*)&aLabel, (Window*)&aGroup, (Window*)&aSecond,
                      (Window*)&aDisabled, (Window*)&aThird})
        p->Show();
    aDisabled.Disable();
    aTop.Show();
    aFirst.GrabFocus();

    // The order follows the tree in depth, so second is reached inside aGroup although the group
    // has no tab stop of its own. The steps run on from aFirst and end on aSecond, where the log
    // check below begins.
    std::vector<std::pair<sal_uInt16, Window*>> aSteps = {
        {KEY_TAB, &aSecond},
        {KEY_TAB, &aThird},
        {KEY_TAB, &aFirst}, // wraps
        {KEY_TAB | KEY_SHIFT, &aThird},
        {KEY_TAB | KEY_SHIFT, &aSecond},
    };
    for (const auto& [nCode, pExpected] : aSteps)
    {
        EXPECT_TRUE(Window::DispatchKeyInput(key(nCode)));
        EXPECT_EQ(pExpected, Window::GetFocusWindow()) << nCode;
    }
    // The key went to the focus window first, then up the parents to the dialog window; the
    // focus change is told to each window's parents too (7 lost, 6 gained).
    aLog.clear();
    // aTop acts on the Tab but is no LogWindow, so its part leaves no entry. The 4 is the
    // notification type for a key press, and 1282 is 0x502, the code of Tab without modifiers.
    Window::DispatchKeyInput(key(KEY_TAB));
    EXPECT_EQ((std::vector<std::string>{"second:pre4", "group:pre4", "second:key1282",
                                        "group:key1282", "second:losefocus", "second:pre7",
                                        "group:pre7", "third:getfocus", "third:pre6"}),
              aLog);
}

TEST_F(WindowTree, F6MovesTheFocusThroughTheTaskPanesOfTheSystemWindow)
{
    std::vector<std::string> aLog;
    WorkWindow aTop(nullptr, 0);
    aTop.SetSizePixel(Size(300, 200));
    LogWindow aTree(&aTop, "tree", aLog);
    LogWindow aGrid(&aTop, "grid", aLog);
    LogWindow aCell(&aGrid, "cell", aLog);
    LogWindow aHidden(&aTop, "hidden", aLog);
    LogWindow aOther(&aTop, "other", aLog);
    for (Window* p : {(Window*)&aTree, (Window*)&aGrid, (Window*)&aCell, (Window*)&aOther})
        p->Show();
    aTop.Show();
    // Any window below the system window leads to the same list, which the next line proves for
    // the cell and the top window.
    TaskPaneList* pList = GetTaskPaneList(&aCell);
    ASSERT_EQ(pList, GetTaskPaneList(&aTop));
    // F6 follows the order in which panes are added, here tree, hidden, grid, and not the order of
    // the children.
    for (Window* p : {(Window*)&aTree, (Window*)&aHidden, (Window*)&aGrid})
        pList->AddWindow(p);
    // The focus sits in a child of the grid, and that counts as the grid pane holding it, so the
    // first F6 goes on from the grid.
    aCell.GrabFocus();

    const sal_uInt16 nF6 = KEY_F1 + 5;
    std::vector<std::pair<sal_uInt16, Window*>> aSteps = {
        {nF6, &aTree},             // on from the pane that holds the focus, round the list
        {nF6, &aGrid},             // the hidden pane is passed over
        {nF6 | KEY_SHIFT, &aTree}, // back
        {nF6 | KEY_SHIFT, &aGrid}, // back round
        {nF6 | KEY_MOD1, &aGrid},  // Ctrl+F6 is no pane key
    };
    for (const auto& [nCode, pExpected] : aSteps)
    {
        Window::DispatchKeyInput(key(nCode));
        EXPECT_EQ(pExpected, Window::GetFocusWindow()) << nCode;
    }
    // From a window in no pane, F6 goes to the first pane.
    aOther.GrabFocus();
    Window::DispatchKeyInput(key(nF6));
    EXPECT_EQ(&aTree, Window::GetFocusWindow());
    // A pane inside a pane listed before it: F6 from the inner one goes on past it.
    LogWindow aInner(&aTree, "inner", aLog);
    aInner.Show();
    pList->AddWindow(&aInner);
    aInner.GrabFocus();
    // The focus is now inside two panes, aInner and the aTree around it, and the innermost has to
    // count. aInner was added last, so the next pane is aTree again; counting from aTree instead
    // would lead to aGrid.
    Window::DispatchKeyInput(key(nF6));
    EXPECT_EQ(&aTree, Window::GetFocusWindow()) << "round the list from the inner pane";
    pList->RemoveWindow(&aInner);
    pList->RemoveWindow(&aTree);
    pList->RemoveWindow(&aGrid);
    Window::DispatchKeyInput(key(nF6));
    EXPECT_EQ(&aTree, Window::GetFocusWindow()) << "an empty list moves nothing";
}

TEST_F(WindowTree, PreNotifyCanSwallowAndKeyInputWindowIsPreferred)
{
    std::vector<std::string> aLog;
    WorkWindow aTop;
    aTop.SetSizePixel(Size(100, 100));
    LogWindow aOuter(&aTop, "outer", aLog);
    LogWindow aInner(&aOuter, "inner", aLog);
    aOuter.Show();
    aInner.Show();
    aTop.Show();
    aInner.GrabFocus();
    // Set only after the focus has moved, so the focus notifications (pre6) still pass through
    // normally and the key is the first thing swallowed.
    aOuter.mbSwallowPre = true;
    // The outer window stops the key in PreNotify, so no KeyInput entry follows, not even for the
    // focus window.
    Window::DispatchKeyInput(key(KEY_A, 'a'));
    EXPECT_EQ((std::vector<std::string>{"inner:getfocus", "inner:pre6", "outer:pre6", "inner:pre4",
                                        "outer:pre4"}),
              aLog);

    aOuter.mbSwallowPre = false;
    aInner.mbEatKeys = true;
    aLog.clear();
    // PreNotify still climbs to the outer window, but its KeyInput is not reached because the
    // inner one keeps the key.
    Window::DispatchKeyInput(key(KEY_B, 'b'));
    EXPECT_EQ((std::vector<std::string>{"inner:pre4", "outer:pre4", "inner:key513"}), aLog);

    // A disabled focus window takes no keys; hiding it hands the focus to the top window.
    aLog.clear();
    // The parent is the one disabled, not the focus window: a window inside a disabled parent
    // takes no keys either.
    aOuter.Disable(false);
    EXPECT_FALSE(Window::DispatchKeyInput(key(KEY_B)));
    aOuter.Enable();
    aOuter.Hide();
    EXPECT_EQ(&aTop, Window::GetFocusWindow());
    Window::DispatchKeyInput(key(KEY_B));
    // The refused key left no entry at all, so it was turned away before PreNotify. The last key
    // went to aTop, which does not log.
    EXPECT_EQ((std::vector<std::string>{"inner:losefocus", "inner:pre7", "outer:pre7"}), aLog);
}

// A key the focus window and its parents do not take reaches the system window's listeners
// (the frame's accelerators) once; a key taken below, and F6 that the task panes take, do not.
// A key for the system window itself they hear once, as it is dispatched.
TEST_F(WindowTree, AKeyNoWindowTookReachesTheSystemWindowsListenersOnce)
{
    std::vector<std::string> aLog;
    WorkWindow aTop;
    aTop.SetSizePixel(Size(100, 100));
    LogWindow aTabs(&aTop, "tabs", aLog);
    aTabs.Show();
    aTop.Show();
    EventSpy aSpy;
    aTop.AddEventListener(LINK(&aSpy, EventSpy, Event));
    // Counting also empties the list, so each check sees only what came since the one before. The
    // bare calls after GrabFocus throw away events raised by the focus change.
    auto keysHeard = [&aSpy]
    {
        const auto n = std::count(aSpy.aIds.begin(), aSpy.aIds.end(), VCLEVENT_WINDOW_KEYINPUT);
        aSpy.aIds.clear();
        return n;
    };
    aTabs.GrabFocus();
    keysHeard();
    Window::DispatchKeyInput(key(KEY_F2));
    EXPECT_EQ(1, keysHeard()) << "a key the tab bar did not take";
    aTabs.mbEatKeys = true;
    Window::DispatchKeyInput(key(KEY_F2));
    EXPECT_EQ(0, keysHeard()) << "a key the tab bar took";
    aTop.GrabFocus();
    keysHeard();
    Window::DispatchKeyInput(key(KEY_F2));
    EXPECT_EQ(1, keysHeard()) << "a key for the system window itself";
    // aSpy is declared after aTop and so is destroyed first. Left registered, it would be called
    // through a dangling pointer when aTop reports its own end.
    aTop.RemoveEventListener(LINK(&aSpy, EventSpy, Event));
}

TEST_F(WindowTree, MouseGoesToTheWindowUnderThePointerOrTheCapture)
{
    std::vector<std::string> aLog;
    WorkWindow aTop;
    aTop.SetSizePixel(Size(200, 200));
    LogWindow aLeft(&aTop, "left", aLog);
    aLeft.SetPosSizePixel(Point(0, 0), Size(100, 200));
    LogWindow aRight(&aTop, "right", aLog);
    aRight.SetPosSizePixel(Point(100, 0), Size(100, 200));
    aLeft.Show();
    aRight.Show();
    aTop.Show();
    // Drops what showing and sizing the windows logged, so that only the click is compared.
    aLog.clear();

    // Positions arrive in the coordinates of the receiving window: 150 - 100 = 50 across, and 30
    // stays as it is. 1 and 2 are the notification types for button down and up.
    aTop.SimulateClick(Point(150, 30));
    EXPECT_EQ(
        (std::vector<std::string>{"right:pre1", "right:down@50,30", "right:pre2", "right:up"}),
        aLog);

    aLog.clear();
    aLeft.CaptureMouse();
    EXPECT_TRUE(aLeft.IsMouseCaptured());
    // The same click now goes to the left window, although 150 lies beyond its width of 100. Its
    // origin is that of aTop, so the position is unchanged. Entry 0 is the PreNotify call, hence
    // the look at entry 1.
    aTop.SimulateClick(Point(150, 30));
    EXPECT_EQ("left:down@150,30", aLog[1]);
    EXPECT_EQ(Point(150, 30), aLeft.GetPointerPosPixel());
    aLeft.ReleaseMouse();
    EXPECT_EQ(nullptr, Window::GetCaptureWindow());

    // A disabled window under the pointer takes nothing.
    aLog.clear();
    // Not even PreNotify is called for a disabled window, so the log stays empty.
    aRight.Disable();
    aTop.SimulateClick(Point(150, 30));
    EXPECT_TRUE(aLog.empty());
}

TEST_F(WindowTree, CommandsTravelUpToTheParentsInTheirCoordinates)
{
    std::vector<std::string> aLog;
    WorkWindow aTop;
    aTop.SetSizePixel(Size(200, 200));
    LogWindow aOuter(&aTop, "outer", aLog);
    aOuter.SetPosSizePixel(Point(20, 20), Size(100, 100));
    LogWindow aInner(&aOuter, "inner", aLog);
    aInner.SetPosSizePixel(Point(10, 10), Size(50, 50));
    aOuter.Show();
    aInner.Show();
    aTop.Show();
    aLog.clear();

    // The point is in the coordinates of aTop. The inner window starts at 20 + 10 = 30 both ways,
    // so 35,36 lies within it and it is asked first. The event carries a pointer to aWheel, which
    // has to live until the dispatch returns.
    CommandWheelData aWheel(-120, -1, 3, COMMAND_WHEEL_SCROLL, 0);
    aTop.DispatchCommand(CommandEvent(Point(35, 36), COMMAND_WHEEL, true, &aWheel));
    EXPECT_EQ((std::vector<std::string>{"inner:pre8", "outer:pre8", "inner:cmd3", "outer:cmd3"}),
              aLog);
}

TEST_F(WindowTree, EventsToDeletedOrDisposedWindowsAreHarmless)
{
    std::vector<std::string> aLog;
    WorkWindow aTop;
    aTop.SetSizePixel(Size(100, 100));
    // Allocated with new because it deletes itself. It takes both the focus and the capture first,
    // so its end has to clear both static pointers.
    auto* pDoomed = new LogWindow(&aTop, "doomed", aLog, WB_TABSTOP);
    pDoomed->SetSizePixel(Size(100, 100));
    pDoomed->Show();
    aTop.Show();
    pDoomed->GrabFocus();
    pDoomed->CaptureMouse();
    pDoomed->mbDeleteOnClick = true;
    // It deletes itself in the button-down handler; the up goes nowhere.
    aTop.SimulateClick(Point(5, 5));
    // The pointer dangles from here on: it may be handed to IsAlive but not followed.
    EXPECT_FALSE(Window::IsAlive(pDoomed));
    EXPECT_EQ(nullptr, Window::GetFocusWindow());
    EXPECT_EQ(nullptr, Window::GetCaptureWindow());
    EXPECT_EQ(0, aTop.GetChildCount());
    // With the child gone and no capture left, a further click must not reach for the deleted
    // window.
    aTop.SimulateClick(Point(5, 5));

    // A key posted for a focus window that is disposed before the loop runs is dropped.
    LogWindow aOther(&aTop, "other", aLog, WB_TABSTOP);
    aOther.Show();
    aOther.GrabFocus();
    EventSpy aSpy;
    aOther.AddEventListener(LINK(&aSpy, EventSpy, Event));
    // Posting only queues the key, which is delivered in ProcessPending. That leaves room to
    // dispose of its target in between.
    Window::PostKeyEvent(key(KEY_A, 'a'));
    aOther.Dispose();
    // Cleared after Dispose, so that entries from losing the focus do not hide whether the key was
    // delivered.
    aLog.clear();
    Application::ProcessPending();
    EXPECT_TRUE(aLog.empty());
    EXPECT_TRUE(aOther.IsDisposed());
    EXPECT_FALSE(aOther.IsVisible());
    // A disposed object still exists, and calls on it must do nothing: it stays invisible and the
    // focus stays with aTop.
    aOther.Show();
    aOther.GrabFocus();
    aOther.SetPosSizePixel(Point(1, 1), Size(2, 2));
    EXPECT_FALSE(aOther.IsVisible());
    EXPECT_EQ(&aTop, Window::GetFocusWindow());
    // The listener heard the dying event once and nothing after it.
    EXPECT_EQ(VCLEVENT_OBJECT_DYING, aSpy.aIds.back());
}

TEST_F(WindowTree, ListenersHearStateChangesAndMayRemoveThemselves)
{
    WorkWindow aTop;
    // Allocated with new so that its end comes in the middle of the test, while the spy is there
    // to hear the dying event.
    auto* pChild = new Window(&aTop);
    EventSpy aSpy;
    pChild->AddEventListener(LINK(&aSpy, EventSpy, Event));
    pChild->Show();
    pChild->SetSizePixel(Size(10, 10));
    pChild->SetPosPixel(Point(3, 3));
    pChild->Disable();
    pChild->Enable();
    pChild->Hide();
    delete pChild;
    EXPECT_EQ(
        (std::vector<sal_uInt32>{VCLEVENT_WINDOW_SHOW, VCLEVENT_WINDOW_RESIZE, VCLEVENT_WINDOW_MOVE,
                                 VCLEVENT_WINDOW_DISABLED, VCLEVENT_WINDOW_ENABLED,
                                 VCLEVENT_WINDOW_HIDE, VCLEVENT_OBJECT_DYING}),
        aSpy.aIds);

    // Reparenting and visibility through the parents.
    Window aA(&aTop), aB(&aTop);
    aA.Show();
    aB.Show();
    aB.SetParent(&aA);
    EXPECT_EQ(&aA, aB.GetParent());
    EXPECT_TRUE(aA.IsChild(&aB));
    aA.SetParent(&aB); // would make a cycle: refused
    EXPECT_EQ(&aTop, aA.GetParent());
    // Both are shown themselves, but aTop is not yet, and real visibility needs every parent up to
    // the top to be shown.
    EXPECT_FALSE(aB.IsReallyVisible());
    aTop.Show();
    EXPECT_TRUE(aB.IsReallyVisible());
    aB.SetParent(&aTop);
}

TEST_F(WindowTree, IdentityAndAccessibleTree)
{
    WorkWindow aTop;
    aTop.SetText("Main");
    Window aPane(&aTop, WB_TABSTOP);
    aPane.SetHelpId("HID_PANE");
    aPane.SetUniqueId(59787);
    // The tilde marks the mnemonic letter and is left out of the accessible name.
    aPane.SetText("~Slides");
    Window aHidden(&aTop);
    aPane.Show();
    aTop.Show();
    EXPECT_EQ("HID_PANE", aPane.GetHelpId());
    EXPECT_EQ(59787u, aPane.GetUniqueId());

    AccessibleWindow* pAcc = aTop.GetAccessible();
    ASSERT_NE(nullptr, pAcc);
    EXPECT_EQ(AccessibleRole::Frame, pAcc->GetRole());
    EXPECT_EQ(1, pAcc->GetChildCount()); // the hidden one is not a child
    AccessibleWindow* pPaneAcc = pAcc->GetChild(0);
    ASSERT_NE(nullptr, pPaneAcc);
    // Only index 0 exists; one past the end and a negative index both give null.
    EXPECT_EQ(nullptr, pAcc->GetChild(1));
    EXPECT_EQ(nullptr, pAcc->GetChild(-1));
    EXPECT_EQ(pAcc, pPaneAcc->GetParent());
    EXPECT_EQ(0, pPaneAcc->GetIndexInParent());
    EXPECT_EQ("Slides", pPaneAcc->GetName());
    // A name set explicitly wins over the window's text. This happens before the listener is
    // added, so it is not among the events expected below.
    aPane.SetAccessibleName("Sub Task Panel");
    EXPECT_EQ("Sub Task Panel", pPaneAcc->GetName());

    struct AccSpy
    {
        std::vector<AccessibleEventId> aIds;
    } aSpy;
    // A Link takes an object pointer and a plain function over void pointers, so a static member
    // of a local struct can serve as the callback. The cast inside relies on the Link being made
    // with &aSpy.
    struct Impl
    {
        static long call(void* p, void* e)
        {
            static_cast<AccSpy*>(p)->aIds.push_back(static_cast<AccessibleEvent*>(e)->eId);
            return 0;
        }
    };
    pPaneAcc->AddEventListener(Link(&aSpy, &Impl::call));
    sal_uInt64 nStates = pPaneAcc->GetStates();
    EXPECT_TRUE(nStates & ACCESSIBLE_STATE_SHOWING);
    EXPECT_TRUE(nStates & ACCESSIBLE_STATE_FOCUSABLE);
    EXPECT_FALSE(nStates & ACCESSIBLE_STATE_FOCUSED);
    aPane.GrabFocus();
    EXPECT_TRUE(pPaneAcc->GetStates() & ACCESSIBLE_STATE_FOCUSED);
    // The focus lies in the pane, yet the frame reports itself active because it contains the
    // focus window.
    EXPECT_TRUE(pAcc->GetStates() & ACCESSIBLE_STATE_ACTIVE);
    aPane.Disable();
    aPane.SetAccessibleName("Renamed");
    aPane.Dispose();
    // The accessible object can still be asked after its window is disposed. It then reports
    // DEFUNC and no other state, hence the test for equality and not for a bit.
    EXPECT_EQ(ACCESSIBLE_STATE_DEFUNC, pPaneAcc->GetStates());
    EXPECT_EQ(0, pPaneAcc->GetChildCount());
    EXPECT_EQ((std::vector<AccessibleEventId>{
                  AccessibleEventId::StateChanged, // focused
                  AccessibleEventId::StateChanged, // disabled
                  AccessibleEventId::NameChanged,
                  AccessibleEventId::StateChanged, // unfocused by hiding
                  AccessibleEventId::StateChanged, // hidden
                  AccessibleEventId::StateChanged, // defunct
              }),
              aSpy.aIds);
}

TEST_F(WindowTree, ApplicationListenersHearEveryWindowAndSettingsChanges)
{
    struct Spy
    {
        std::vector<sal_uInt32> aIds;
        bool bRemoveSelf = false;
        // With bRemoveSelf set the listener unregisters from inside its own call, so the code
        // sending the event must cope with its list changing under it.
        static long call(void* p, void* e)
        {
            auto* pSpy = static_cast<Spy*>(p);
            pSpy->aIds.push_back(static_cast<VclWindowEvent*>(e)->GetId());
            if (pSpy->bRemoveSelf)
                Application::RemoveEventListener(Link(p, &Spy::call));
            return 0;
        }
    } aSpy;
    Link aLink(&aSpy, &Spy::call);
    Application::AddEventListener(aLink);
    // A second registration of the same link must not double the calls: the list below holds three
    // ids, not six.
    Application::AddEventListener(aLink); // once only
    {
        // The inner scope destroys the window before the comparison, which is where the last id,
        // the dying event, comes from.
        WorkWindow aTop;
        aTop.Show();
        aTop.Hide();
    }
    EXPECT_EQ((std::vector<sal_uInt32>{VCLEVENT_WINDOW_SHOW, VCLEVENT_WINDOW_HIDE,
                                       VCLEVENT_OBJECT_DYING}),
              aSpy.aIds);

    struct Changed : Window
    {
        using Window::Window;
        int n = 0;
        void DataChanged(const DataChangedEvent& r) override
        {
            if (r.GetType() == DATACHANGED_SETTINGS)
                ++n;
        }
    };
    Changed aTop(nullptr);
    Changed aChild(&aTop);
    // Drops whatever creating the two windows may have raised, leaving only the notification to be
    // counted.
    aSpy.aIds.clear();
    aSpy.bRemoveSelf = true;
    DataChangedEvent aEvt(DATACHANGED_SETTINGS, nullptr, SETTINGS_STYLE);
    // Parent and child each get DataChanged once, while the application listener hears a single
    // event for the whole round.
    Application::NotifyAllWindows(aEvt);
    EXPECT_EQ(1, aTop.n);
    EXPECT_EQ(1, aChild.n);
    EXPECT_EQ(std::vector<sal_uInt32>{VCLEVENT_APPLICATION_DATACHANGED}, aSpy.aIds);
    Application::NotifyAllWindows(aEvt); // the listener is gone
    EXPECT_EQ(1u, aSpy.aIds.size());
}

TEST_F(WindowTree, HelpRequestsShowTheQuickHelpOfTheWindowOrItsParent)
{
    // Help keeps its shown list and its switches in static state that the fixture does not reset,
    // so the test does it at both ends.
    Help::ImplResetForTest();
    WorkWindow aTop;
    aTop.SetPosSizePixel(Point(100, 100), Size(200, 100));
    Window aPane(&aTop);
    aPane.SetPosSizePixel(Point(10, 10), Size(50, 50));
    aPane.SetQuickHelpText("Slide pane");
    Window aInner(&aPane); // no help of its own: its parent answers
    aInner.SetPosSizePixel(Point(5, 5), Size(10, 10));
    for (Window* p : {(Window*)&aPane, (Window*)&aInner, (Window*)&aTop})
        p->Show();
    // 17,17 lies in aInner, which covers 15 to 24 in the coordinates of aTop.
    aTop.DispatchRequestHelp(Point(17, 17), HELPMODE_QUICK);
    ASSERT_EQ(1u, Help::GetShown().size());
    EXPECT_EQ("Slide pane", Help::GetShown()[0].aText);
    // The area is that of the window whose text is shown, not of the one under the pointer: 100 +
    // 10 = 110 on the screen, and the pane's size of 50 by 50.
    EXPECT_EQ(Rectangle(Point(110, 110), Size(50, 50)), Help::GetShown()[0].aScreenRect);
    aTop.DispatchRequestHelp(Point(150, 50), HELPMODE_QUICK); // no help text anywhere
    Help::DisableQuickHelp();
    aTop.DispatchRequestHelp(Point(17, 17), HELPMODE_QUICK);
    aTop.DispatchRequestHelp(Point(17, 17), HELPMODE_BALLOON); // balloons are off
    // None of the three requests since added an entry: no text at the first point, quick help
    // switched off, balloons not yet on.
    EXPECT_EQ(1u, Help::GetShown().size());
    Help::EnableBalloonHelp();
    aTop.DispatchRequestHelp(Point(17, 17), HELPMODE_BALLOON);
    // Balloon help works although quick help is still off; the two switches are independent.
    ASSERT_EQ(2u, Help::GetShown().size());
    EXPECT_TRUE(Help::GetShown()[1].bBalloon);
    Help::ImplResetForTest();
}

TEST(KeyCodes, FunctionsAndSimpleCharacters)
{
    // The modifiers must match exactly: Ctrl+X cuts, but X alone and Ctrl+Shift+X have no
    // function.
    struct Case
    {
        sal_uInt16 nCode;
        KeyFuncType eFunc;
    } aCases[] = {
        {KEY_X | KEY_MOD1, KEYFUNC_CUT},   {KEY_DELETE | KEY_SHIFT, KEYFUNC_CUT},
        {KEY_C | KEY_MOD1, KEYFUNC_COPY},  {KEY_INSERT | KEY_MOD1, KEYFUNC_COPY},
        {KEY_V | KEY_MOD1, KEYFUNC_PASTE}, {KEY_INSERT | KEY_SHIFT, KEYFUNC_PASTE},
        {KEY_X, KEYFUNC_DONTKNOW},         {KEY_X | KEY_MOD1 | KEY_SHIFT, KEYFUNC_DONTKNOW},
        {KEY_DELETE, KEYFUNC_DELETE},
    };
    for (const Case& c : aCases)
        EXPECT_EQ(c.eFunc, KeyCode(c.nCode).GetFunction()) << c.nCode;
    // Pins the numbers themselves, so reordering the enumeration fails here.
    EXPECT_EQ(8, KEYFUNC_CUT);
    EXPECT_EQ(10, KEYFUNC_PASTE);
    // Shift still counts as plain typing, while Ctrl does not, and neither does a key without a
    // character.
    EXPECT_TRUE(KeyEvent('a', KeyCode(KEY_A)).IsSimpleCharInput());
    EXPECT_TRUE(KeyEvent('A', KeyCode(KEY_A, KEY_SHIFT)).IsSimpleCharInput());
    EXPECT_FALSE(KeyEvent('a', KeyCode(KEY_A, KEY_MOD1)).IsSimpleCharInput());
    EXPECT_FALSE(KeyEvent(0, KeyCode(KEY_RETURN)).IsSimpleCharInput());
    // The combined codes callers compare: Ctrl+Shift+E and Shift+Tab.
    EXPECT_EQ(0x3204, KeyCode(KEY_E, KEY_MOD1 | KEY_SHIFT).GetFullCode());
    // The modifier bits sit above the key code: Shift is 0x1000, and added to 0x502 for Tab it
    // gives 0x1502.
    EXPECT_EQ(0x1502, KeyCode(KEY_TAB, KEY_SHIFT).GetFullCode());
}
