// The task pane's tree without a document: the control container's walks and expansion
// policy, the focus links, title bars and titled controls, the scroll panel's stacking and
// scrolling, and the tool panel's arrangement of its panels.
#include "viewframetest.hxx"

#include <toolpanel/controlcontainer.hxx>
#include <toolpanel/controlfactory.hxx>
#include <toolpanel/focuslinktable.hxx>
#include <toolpanel/scrollpanel.hxx>
#include <toolpanel/subtoolpanel.hxx>
#include <toolpanel/titlebar.hxx>
#include <toolpanel/titledcontrol.hxx>
#include <toolpanel/toolpanel.hxx>

#include <guikit/ctrl.hxx>
#include <guikit/event.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <guikit/winrender.hxx>

#include <awtbridge/accwindow.hxx>
#include <cppo/implbase.hxx>
#include <rtl/ref.hxx>

#include <com/tav/quor/accessibility/AccessibleEventId.hxx>
#include <com/tav/quor/accessibility/AccessibleEventObject.hxx>
#include <com/tav/quor/accessibility/AccessibleRole.hxx>
#include <com/tav/quor/accessibility/AccessibleStateType.hxx>
#include <com/tav/quor/accessibility/XAccessibleContext.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventBroadcaster.hxx>
#include <com/tav/quor/accessibility/XAccessibleEventListener.hxx>
#include <com/tav/quor/accessibility/XAccessibleStateSet.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/lang/IndexOutOfBoundsException.hxx>
#include <com/tav/quor/lang/XServiceInfo.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace qd::toolpanel;

/** A node with a window of its own and a fixed preferred height. */
class TestNode : public Control, public TreeNode
{
public:
    // The window parent and the node parent are passed separately: the fixture's owner has a
    // window parent but no parent node, so it is the root of its tree, while its children get the
    // owner as both.
    TestNode(::Window* pParent, TreeNode* pParentNode, sal_Int32 nHeight = 40)
        : Control(pParent), TreeNode(pParentNode), mnHeight(nHeight)
    {
    }
    Size GetPreferredSize() override { return Size(100, mnHeight); }
    // The width passed in is ignored here and in GetPreferredHeight, so every expected box can be
    // worked out from the node's height alone.
    sal_Int32 GetPreferredWidth(sal_Int32) override { return 100; }
    sal_Int32 GetPreferredHeight(sal_Int32) override { return mnHeight; }
    ::Window* GetWindow() override { return this; }
    sal_Int32 GetMinimumWidth() override { return 50; }
    // Requests are counted, not carried out. A test reads the count to see whether a container
    // asked its owner for a new layout or left it in peace.
    void RequestResize() override { ++mnResizeRequests; }
    // Expansion as a flag: a collapsed node stays visible, as a titled control does.
    bool Expand(bool bExpanded) override
    {
        // The comparison has to come before the assignment, otherwise the method could never
        // report a change. Expanding a node that is already expanded returns false.
        const bool bChanged = mbExpanded != bExpanded;
        mbExpanded = bExpanded;
        return bChanged;
    }
    bool IsExpanded() const override { return mbExpanded; }
    // A new node starts expanded. Tests that expect a collapsed node therefore have to collapse it
    // first, or rely on the container's policy to do so.
    bool mbExpanded = true;
    sal_Int32 mnHeight;
    int mnResizeRequests = 0;
};

// Gives position and size as one string in the form "x,y WxH", for example "2,45 196x60", so that
// a single comparison checks all four numbers and a failure prints them together.
std::string box(const ::Window& rWindow)
{
    const Point a = rWindow.GetPosPixel();
    const Size s = rWindow.GetSizePixel();
    return std::to_string(a.X()) + "," + std::to_string(a.Y()) + " " + std::to_string(s.Width()) +
           "x" + std::to_string(s.Height());
}

// Holds a top window and, inside it, an owner node whose control container most of the tests
// drive. The owner stands in for a panel: it owns the children, parents their windows and counts
// the resize requests that reach it.
class PanelTreeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        mpParent = std::make_unique<WorkWindow>(nullptr, 0);
        mpParent->SetSizePixel(Size(400, 600));
        mpParent->Show();
        mpOwner = std::make_unique<TestNode>(mpParent.get(), nullptr);
        // The call is qualified to name the Show of the Control base, as TestNode also derives
        // from TreeNode.
        mpOwner->Control::Show();
    }
    void TearDown() override
    {
        // The owner's window is a child of mpParent's, so it goes first. Both are reset here by
        // hand because members are otherwise destroyed only after TearDown returns, which would be
        // after the toolkit's own state has been reset below.
        mpOwner.reset();
        mpParent.reset();
        // The link table is one shared instance, so links left by one test would otherwise still
        // be there in the next.
        FocusLinkTable::Instance().Clear();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    ControlContainer& container() { return mpOwner->GetControlContainer(); }
    /** Adds n children of the owner; their windows show. */
    void addChildren(int n)
    {
        // The container takes ownership of each node. The owner is passed twice, as the parent of
        // the window and as the parent in the tree.
        for (int i = 0; i < n; ++i)
            container().AddControl(std::make_unique<TestNode>(mpOwner.get(), mpOwner.get()));
    }
    std::vector<bool> expanded()
    {
        // Collects the expansion flags in index order, so that a whole container state can be
        // compared with one literal such as {false, true, false}.
        std::vector<bool> a;
        for (sal_uInt32 i = 0; i < container().GetControlCount(); ++i)
            a.push_back(container().GetControl(i)->IsExpanded());
        return a;
    }
    void sendKey(::Window& rWindow, sal_uInt16 nCode)
    {
        // DispatchKeyInput is given no window, so the target has to hold the focus before the key
        // is sent. Callers should note that the helper itself moves the focus.
        rWindow.GrabFocus();
        ::Window::DispatchKeyInput(KeyEvent(0, KeyCode(nCode)));
    }

    std::unique_ptr<WorkWindow> mpParent;
    std::unique_ptr<TestNode> mpOwner;
};

TEST_F(PanelTreeTest, AnEmptyContainerIgnoresEveryRequest)
{
    // With no controls the count is 0, and the walks answer with the count when they find nothing.
    // Here 0 therefore means "none" and is not the index of a control.
    EXPECT_EQ(0u, container().GetFirstIndex());
    EXPECT_EQ(0u, container().GetLastIndex());
    EXPECT_EQ(nullptr, container().GetControl(ControlContainer::NONE));
    // The suffix in 0u matters: SetExpansionState also takes a node pointer, and a plain 0 would
    // convert equally well to either, making the call ambiguous.
    container().SetExpansionState(0u, EXPAND_ON);
    container().SetVisibilityState(0u, SHOW_FLIP);
    EXPECT_EQ(ControlContainer::NONE, container().GetActiveControlIndex());
    // No request may reach the owner, since none of the calls above had a control to change.
    EXPECT_EQ(0, mpOwner->mnResizeRequests);
}

TEST_F(PanelTreeTest, WalksSkipHiddenControlsAndCycleOnRequest)
{
    addChildren(4);
    // Hiding 0 and 3 leaves 1 and 2 visible, so both ends of the list are hidden and each walk has
    // something to skip.
    container().GetControl(0)->GetWindow()->Hide();
    container().GetControl(3)->GetWindow()->Hide();
    struct Case
    {
        sal_uInt32 nResult, nExpected;
    };
    // The first flag includes hidden controls, the second lets the walk wrap. From 2 the next
    // index is 3, which is hidden, so the plain walk runs off the end and gives 4, the count, for
    // "none". With wrapping it goes on past 3 and 0 to reach 1. Starting from NONE, the backward
    // walk begins at the end and finds 2. The owner is not in its own container, so looking it up
    // gives 4 as well.
    const Case aCases[] = {
        {container().GetFirstIndex(), 1},
        {container().GetFirstIndex(true), 0},
        {container().GetLastIndex(), 2},
        {container().GetLastIndex(true), 3},
        {container().GetNextIndex(2), 4},
        {container().GetNextIndex(2, false, true), 1},
        {container().GetNextIndex(2, true), 3},
        {container().GetPreviousIndex(1), 4},
        {container().GetPreviousIndex(1, false, true), 2},
        {container().GetPreviousIndex(ControlContainer::NONE), 2},
        {container().GetControlIndex(mpOwner.get()), 4},
    };
    for (std::size_t i = 0; i < std::size(aCases); ++i)
        EXPECT_EQ(aCases[i].nExpected, aCases[i].nResult) << "case " << i;
}

TEST_F(PanelTreeTest, SingleExpansionKeepsOneControlExpanded)
{
    // SetMultiExpansion is not called, so this is the container's default mode, where expanding
    // one control collapses the others.
    addChildren(3);
    container().SetExpansionState(2u, EXPAND_ON);
    EXPECT_EQ((std::vector<bool>{false, false, true}), expanded());
    EXPECT_EQ(1, mpOwner->mnResizeRequests);
    // Collapsing the last active control activates the one before it ...
    container().SetExpansionState(2u, EXPAND_OFF);
    // Control 2 has no successor, so the expansion falls back to 1. The container does not let the
    // request leave every control collapsed.
    EXPECT_EQ(1u, container().GetActiveControlIndex());
    EXPECT_EQ((std::vector<bool>{false, true, false}), expanded());
    // ... and collapsing any other the one after it.
    container().SetExpansionState(1u, EXPAND_OFF);
    // Control 1 does have a successor, so here the expansion moves forward to 2.
    EXPECT_EQ(2u, container().GetActiveControlIndex());
    // Uses the overload that takes a node. Control 0 is collapsed at this point, so the flip
    // expands it and takes the expansion away from 2.
    container().SetExpansionState(container().GetControl(0), EXPAND_FLIP);
    EXPECT_EQ((std::vector<bool>{true, false, false}), expanded());
    // Indexes outside the list and unknown nodes change nothing.
    const int nRequests = mpOwner->mnResizeRequests;
    // Index 7 lies beyond the three controls, and the owner is not among its own children. Neither
    // may alter a state or ask for a layout, hence the unchanged count below.
    container().SetExpansionState(7u, EXPAND_ON);
    container().SetExpansionState(mpOwner.get(), EXPAND_ON);
    EXPECT_EQ(nRequests, mpOwner->mnResizeRequests);
}

TEST_F(PanelTreeTest, MultiExpansionTogglesEachControlOnItsOwn)
{
    container().SetMultiExpansion(true);
    addChildren(3);
    // Control 0 is switched off and 2 flips from its initial expanded state to collapsed. Control
    // 1 is not touched and stays expanded, which shows that no neighbour is activated or collapsed
    // in this mode.
    container().SetExpansionState(0u, EXPAND_OFF);
    container().SetExpansionState(2u, EXPAND_FLIP);
    EXPECT_EQ((std::vector<bool>{false, true, false}), expanded());
}

TEST_F(PanelTreeTest, VisibilityChangesKeepAVisibleControlExpanded)
{
    addChildren(3);
    // Makes the last control the expanded one, so that hiding it has to move the expansion
    // backwards.
    container().SetExpansionState(2u, EXPAND_ON);
    // Hiding the expanded last control expands the previous visible one.
    container().SetVisibilityState(2u, SHOW_OFF);
    EXPECT_FALSE(container().GetControl(2)->IsShowing());
    EXPECT_EQ(1u, container().GetActiveControlIndex());
    // A control shown beside visible ones comes collapsed.
    container().SetVisibilityState(2u, SHOW_ON);
    // Control 1 keeps the expansion it took over: showing 2 again does not give 2 back its former
    // state.
    EXPECT_EQ((std::vector<bool>{false, true, false}), expanded());
    // The only visible control is expanded when shown.
    container().SetVisibilityState(0u, SHOW_OFF);
    // Hiding all three in turn leaves no visible control, so that control 0, shown next, is the
    // only one.
    container().SetVisibilityState(1u, SHOW_OFF);
    container().SetVisibilityState(2u, SHOW_OFF);
    container().SetVisibilityState(0u, SHOW_ON);
    EXPECT_TRUE(container().GetControl(0)->IsExpanded());
    // Hidden controls stay in the container: one is visible while the list still holds three.
    EXPECT_EQ(1u, container().GetVisibleControlCount());
}

// Notes the id of each event it hears. With mpRemoveFrom set it also unregisters itself from that
// node while being told of its first event.
struct Recorder
{
    DECL_LINK(Heard, TreeNodeChangeEvent*);
    std::vector<TreeNodeStateChangeEventId> maIds;
    TreeNode* mpRemoveFrom = nullptr;
};
IMPL_LINK(Recorder, Heard, TreeNodeChangeEvent*, pEvent)
{
    // The id is stored before the removal, so a recorder that leaves still shows the event on
    // which it left. The link built for the removal is a new object and has to compare equal to
    // the one that was added.
    maIds.push_back(pEvent->meEventId);
    if (mpRemoveFrom)
        mpRemoveFrom->RemoveStateChangeListener(LINK(this, Recorder, Heard));
    return 0;
}

TEST_F(PanelTreeTest, ListenersAreToldOnceAndMayLeaveWhileTold)
{
    Recorder aTwice, aLeaving, aStaying;
    mpOwner->AddStateChangeListener(LINK(&aTwice, Recorder, Heard));
    // The same link is registered a second time on purpose. If it were kept twice, aTwice would
    // hold each id twice below.
    mpOwner->AddStateChangeListener(LINK(&aTwice, Recorder, Heard));
    // The leaving listener is registered between the two others. If its removal upset the walk
    // over the listeners, aStaying, the next in line, would be the one to miss an event.
    aLeaving.mpRemoveFrom = mpOwner.get();
    mpOwner->AddStateChangeListener(LINK(&aLeaving, Recorder, Heard));
    mpOwner->AddStateChangeListener(LINK(&aStaying, Recorder, Heard));
    // Raises the first event, during which aLeaving removes itself. DeleteChildren raises the
    // second, which only the two remaining recorders may hear.
    addChildren(1);
    container().DeleteChildren();
    const std::vector<TreeNodeStateChangeEventId> aBoth{NODE_CHILD_ADDED, NODE_CHILDREN_CLEARED};
    EXPECT_EQ(aBoth, aTwice.maIds);
    EXPECT_EQ(std::vector<TreeNodeStateChangeEventId>{NODE_CHILD_ADDED}, aLeaving.maIds);
    EXPECT_EQ(aBoth, aStaying.maIds);
    // The recorders are local while the owner lives until TearDown, so their links have to go
    // before they do. aLeaving has already removed itself.
    mpOwner->RemoveStateChangeListener(LINK(&aTwice, Recorder, Heard));
    mpOwner->RemoveStateChangeListener(LINK(&aStaying, Recorder, Heard));
}

TEST_F(PanelTreeTest, FocusLinksPassTheFocusAndGoWithTheirWindows)
{
    FocusLinkTable& rLinks = FocusLinkTable::Instance();
    // Plain controls outside any tree are enough, as a link joins a source window and a key to a
    // target window.
    auto pA = std::make_unique<Control>(mpParent.get());
    auto pB = std::make_unique<Control>(mpParent.get());
    auto pC = std::make_unique<Control>(mpParent.get());
    for (::Window* p : {static_cast<::Window*>(pA.get()), static_cast<::Window*>(pB.get()),
                        static_cast<::Window*>(pC.get())})
        p->Show();
    // A down link answers to Return and an up link to Escape, as the PassFocus calls below show.
    // AddLink takes the key explicitly.
    rLinks.AddDownLink(pA.get(), pB.get());
    rLinks.AddUpLink(pB.get(), pA.get());
    rLinks.AddLink(pC.get(), pB.get(), KeyCode(KEY_DOWN));
    rLinks.AddLink(pA.get(), nullptr, KeyCode(KEY_UP));
    // The link for this key was added with no target, so no focus is passed and the caller learns
    // that the key was not used.
    EXPECT_FALSE(rLinks.PassFocus(pA.get(), KeyCode(KEY_UP)));
    // Modifiers are part of the key: Shift+Return does not match the link for Return.
    EXPECT_FALSE(rLinks.PassFocus(pA.get(), KeyCode(KEY_RETURN, KEY_SHIFT)));
    EXPECT_TRUE(rLinks.PassFocus(pA.get(), KeyCode(KEY_RETURN)));
    EXPECT_TRUE(pB->HasFocus());
    EXPECT_TRUE(rLinks.PassFocus(pB.get(), KeyCode(KEY_ESCAPE)));
    EXPECT_TRUE(pA->HasFocus());
    // A destroyed window loses its links as source and as target.
    pB.reset();
    // The only link of pC led to pB, so once pB is destroyed pC has none left. The table must not
    // keep a pointer to a window that is gone.
    EXPECT_FALSE(rLinks.HasLinks(pC.get()));
    EXPECT_FALSE(rLinks.PassFocus(pA.get(), KeyCode(KEY_RETURN)));
    // A missing window drops every link.
    rLinks.AddDownLink(pA.get(), pC.get());
    // The link to pC was added just before so that there is one to drop. With null as the second
    // window the whole table is emptied.
    rLinks.DropLinks(pA.get(), nullptr);
    EXPECT_FALSE(rLinks.HasLinks(pA.get()));
}

TEST_F(PanelTreeTest, TitleBarTextStartsAfterTheIndicatorOnlyWhenExpandable)
{
    TitleBar aPlain(mpParent.get(), u"Layouts", TitleBar::TBT_SUB_CONTROL_HEADLINE, false);
    TitleBar aExpandable(mpParent.get(), u"Layouts", TitleBar::TBT_SUB_CONTROL_HEADLINE, true);
    TitleBar aWindowTitle(mpParent.get(), u"Layouts", TitleBar::TBT_WINDOW_TITLE, true);
    // Text begins 3 pixels from the left, or 16 when a headline shows the expansion indicator,
    // which thus takes 13 more. A window title stays at 3 even though it was created as
    // expandable.
    EXPECT_EQ(3, aPlain.CalculateTextBoundingBox(200, false).Left());
    EXPECT_EQ(16, aExpandable.CalculateTextBoundingBox(200, false).Left());
    EXPECT_EQ(3, aWindowTitle.CalculateTextBoundingBox(200, false).Left());
    // A headline grows 3 pixels above and below its text and spans the width.
    const Rectangle aText = aPlain.CalculateTextBoundingBox(200, false);
    const Rectangle aBar = aPlain.CalculateTitleBarBox(aText, 200);
    EXPECT_EQ(aText.GetHeight() + 6, aBar.GetHeight());
    EXPECT_EQ(0, aBar.Left());
    EXPECT_EQ(200, aBar.GetWidth());
}

TEST_F(PanelTreeTest, ATitledControlMakesItsControlOnceOnFirstExpansion)
{
    // Both counters are captured by reference in the lambdas, so they have to outlive the titled
    // control's use of them within the test.
    int nMade = 0;
    int nClicks = 0;
    auto pFactory = std::make_unique<FunctionControlFactory>(
        [&nMade](TreeNode* pParent)
        {
            ++nMade;
            return std::unique_ptr<TreeNode>(
                std::make_unique<TestNode>(pParent->GetWindow(), pParent, 120));
        });
    // In this mode EXPAND_OFF acts on the control alone, so the off and on steps below are not
    // changed by the single expansion policy.
    mpOwner->GetControlContainer().SetMultiExpansion(true);
    auto pTitled = std::make_unique<TitledControl>(
        mpOwner.get(), std::move(pFactory), u"Panel", [&nClicks](TitledControl&) { ++nClicks; },
        TitleBar::TBT_CONTROL_TITLE);
    // The reference is taken before the pointer is moved into the container. The object itself
    // does not move, so it stays valid as long as the container keeps the control.
    TitledControl& rTitled = *pTitled;
    container().AddControl(std::move(pTitled));
    // Without a control and a width: 300 wide, as high as its title.
    rTitled.SetSizePixel(Size(0, 0));
    EXPECT_EQ(300, rTitled.GetPreferredSize().Width());
    // The title's height is measured, not written as a number, and the later expectations are
    // built on it.
    const sal_Int32 nTitle = rTitled.GetTitleBar()->GetPreferredHeight(300);
    EXPECT_EQ(nTitle, rTitled.GetPreferredSize().Height());
    // A titled control counts as expandable while it still has only a factory, because the factory
    // may yet produce a control.
    EXPECT_TRUE(rTitled.IsExpandable());
    EXPECT_FALSE(rTitled.IsExpanded());

    // The first expansion calls the factory. Collapsing keeps the control that was made, so the
    // second expansion reuses it and nMade stays at 1.
    container().SetExpansionState(0u, EXPAND_ON);
    container().SetExpansionState(0u, EXPAND_OFF);
    container().SetExpansionState(0u, EXPAND_ON);
    EXPECT_EQ(1, nMade);
    EXPECT_TRUE(rTitled.IsExpanded());
    // Expanded, the height is the title plus the 120 that the factory gave its node.
    EXPECT_EQ(nTitle + 120, rTitled.GetPreferredHeight(300));
    // The control sits below the title bar.
    rTitled.SetSizePixel(Size(300, 400));
    EXPECT_EQ("0,0 300x" + std::to_string(rTitled.GetTitleBar()->GetPreferredHeight(300)),
              box(*rTitled.GetTitleBar()));
    EXPECT_EQ(rTitled.GetTitleBar()->GetPreferredHeight(300),
              rTitled.GetControl(false)->GetWindow()->GetPosPixel().Y());

    // A click on the title bar calls the handler.
    rTitled.GetTitleBar()->MouseButtonUp(MouseEvent(Point(5, 5), 1, 0, MOUSE_LEFT));
    EXPECT_EQ(1, nClicks);
}

TEST_F(PanelTreeTest, AFactoryThatMakesNoControlIsAskedAgainNextTime)
{
    // Counts the calls to a factory that returns null each time.
    int nAsked = 0;
    mpOwner->GetControlContainer().SetMultiExpansion(true);
    container().AddControl(std::make_unique<TitledControl>(
        mpOwner.get(),
        std::make_unique<FunctionControlFactory>(
            [&nAsked](TreeNode*)
            {
                ++nAsked;
                return std::unique_ptr<TreeNode>();
            }),
        u"Empty", [](TitledControl&) {}, TitleBar::TBT_CONTROL_TITLE));
    auto& rTitled = dynamic_cast<TitledControl&>(*container().GetControl(0));
    // Runs twice because a null result must not be remembered: nAsked goes from 1 to 2. After each
    // failed attempt the control remains expandable, and neither it nor its title bar may claim to
    // be expanded.
    for (int i = 1; i <= 2; ++i)
    {
        container().SetExpansionState(0u, EXPAND_ON);
        EXPECT_EQ(i, nAsked);
        EXPECT_TRUE(rTitled.IsExpandable());
        EXPECT_FALSE(rTitled.IsExpanded());
        EXPECT_FALSE(rTitled.GetTitleBar()->IsExpanded());
    }
}

TEST_F(PanelTreeTest, SpaceReturnAndEscapeWorkOnATitledControl)
{
    mpOwner->GetControlContainer().SetMultiExpansion(true);
    // Here the control is handed over ready made, without a factory. It is created under the owner
    // because the titled control that will hold it does not exist yet.
    auto pTitled = std::make_unique<TitledControl>(
        mpOwner.get(), std::make_unique<TestNode>(mpOwner.get(), mpOwner.get(), 80), u"Panel",
        [](TitledControl&) {}, TitleBar::TBT_SUB_CONTROL_HEADLINE);
    TitledControl& rTitled = *pTitled;
    container().AddControl(std::move(pTitled));
    rTitled.SetSizePixel(Size(300, 200));
    container().SetExpansionState(0u, EXPAND_OFF);
    // The key steps below toggle from this state, so there is no point in going on if the control
    // is still expanded.
    ASSERT_FALSE(rTitled.IsExpanded());

    // Space only toggles the expansion and leaves the focus on the title, unlike Return further
    // down.
    sendKey(rTitled, KEY_SPACE);
    EXPECT_TRUE(rTitled.IsExpanded());
    EXPECT_TRUE(rTitled.GetTitleBar()->IsFocused());
    sendKey(rTitled, KEY_SPACE);
    EXPECT_FALSE(rTitled.IsExpanded());
    // Return expands and moves the focus into the control ...
    sendKey(rTitled, KEY_RETURN);
    EXPECT_TRUE(rTitled.IsExpanded());
    EXPECT_TRUE(rTitled.GetControl(false)->GetWindow()->HasFocus());
    EXPECT_FALSE(rTitled.GetTitleBar()->IsFocused());
    // ... Escape in the control back to the title, and from the title to the parent window.
    sendKey(*rTitled.GetControl(false)->GetWindow(), KEY_ESCAPE);
    EXPECT_TRUE(rTitled.HasFocus());
    // The same key goes one level up each time: from the control to its title first, and from the
    // title to the owner's window now.
    sendKey(rTitled, KEY_ESCAPE);
    EXPECT_TRUE(mpOwner->HasFocus());
    // Hidden, the titled control hides its title bar and control with its window.
    rTitled.Show(false);
    EXPECT_FALSE(rTitled.IsVisible());
    EXPECT_FALSE(rTitled.GetControl(false)->GetWindow()->IsReallyVisible());
}

// Adds a scroll panel inside the owner's window. The fixture owns the panel itself, it is not put
// into the owner's container.
class ScrollPanelTest : public PanelTreeTest
{
protected:
    void SetUp() override
    {
        PanelTreeTest::SetUp();
        mpPanel = std::make_unique<ScrollPanel>(mpOwner.get());
        mpPanel->Control::Show();
    }
    void TearDown() override
    {
        // The panel's window is a child of the owner's, which the base class destroys, so the
        // panel has to go before the base TearDown runs.
        mpPanel.reset();
        PanelTreeTest::TearDown();
    }
    std::unique_ptr<ScrollPanel> mpPanel;
};

TEST_F(ScrollPanelTest, StacksControlsWithBordersAndGaps)
{
    std::vector<TestNode*> aNodes;
    for (sal_Int32 nHeight : {40, 60, 30})
    {
        auto pNode = std::make_unique<TestNode>(mpPanel.get(), mpPanel.get(), nHeight);
        // The raw pointer is taken before ownership passes to the panel and is valid while the
        // panel keeps its controls.
        aNodes.push_back(pNode.get());
        mpPanel->AddControl(std::move(pNode));
    }
    mpPanel->SetSizePixel(Size(200, 300));
    // Arranges the controls at once, so that the boxes read next are the final ones.
    mpPanel->Rearrange();
    // Border 2 above, gaps of 3 between, 2 at each side.
    EXPECT_EQ("2,2 196x40", box(*aNodes[0]));
    // Each top is the previous top plus its height and a gap: 2 + 40 + 3 = 45, then 45 + 60 + 3 =
    // 108. The width is 200 less 2 on either side, 196.
    EXPECT_EQ("2,45 196x60", box(*aNodes[1]));
    EXPECT_EQ("2,108 196x30", box(*aNodes[2]));
    // The stack needs 140 of the 300 pixels, so no scroll bar is called for.
    EXPECT_FALSE(mpPanel->GetVerticalScrollBar().IsVisible());
    EXPECT_EQ(Size(196, 40 + 60 + 30 + 2 * 3 + 2 * 2), mpPanel->GetPreferredSize());
    // Every control expanded at once.
    for (TestNode* p : aNodes)
        EXPECT_TRUE(p->IsExpanded());
}

// The sub tool panel has no scroll bars: resizable controls share what the fixed ones leave.
TEST_F(PanelTreeTest, ASubToolPanelSharesItsHeightAmongItsResizableControls)
{
    // Differs from its base only in the answer to IsResizable, by which the panel tells who shares
    // the spare height.
    struct Resizable : TestNode
    {
        using TestNode::TestNode;
        bool IsResizable() override { return true; }
    };
    // Being local, the panel is destroyed at the end of the test, before TearDown destroys the
    // owner whose window contains it.
    SubToolPanel aPanel(mpOwner.get());
    EXPECT_EQ(rtl::OUString(u"Sub Task Panel"), aPanel.GetAccessibleName());
    std::vector<TestNode*> aNodes;
    for (const bool bResizable : {true, false, true})
    {
        // The pointer to a Resizable converts to the pointer to a TestNode, which gives the two
        // branches a common type.
        std::unique_ptr<TestNode> pNode = bResizable
                                              ? std::make_unique<Resizable>(&aPanel, &aPanel, 10)
                                              : std::make_unique<TestNode>(&aPanel, &aPanel, 50);
        aNodes.push_back(pNode.get());
        aPanel.AddControl(std::move(pNode));
    }
    aPanel.SetSizePixel(Size(200, 250));
    aPanel.Rearrange();
    // (250 - 50) / 2 for each resizable one, gaps of 3 between, no border above
    const sal_Int32 nWidth = aPanel.GetOutputSizePixel().Width() - 4;
    const std::string aWidth = std::to_string(nWidth);
    // The tops follow from the heights and gaps: 0 + 100 + 3 = 103 and 103 + 50 + 3 = 156. The
    // preferred height of 10 plays no part for the resizable controls here.
    EXPECT_EQ("2,0 " + aWidth + "x100", box(*aNodes[0]));
    EXPECT_EQ("2,103 " + aWidth + "x50", box(*aNodes[1]));
    EXPECT_EQ("2,156 " + aWidth + "x100", box(*aNodes[2]));
    // its own preferred height is the controls' at their preferred heights
    EXPECT_EQ(10 + 50 + 10 + 2 * 3, aPanel.GetPreferredHeight(200));
    // fixed controls taller than the panel leave the resizable ones nothing
    aPanel.SetSizePixel(Size(200, 40));
    aPanel.Rearrange();
    // 40 - 50 would be negative, so the share is held at 0. The fixed control is not squeezed and
    // keeps its 50.
    EXPECT_EQ(0, aNodes[0]->GetSizePixel().Height());
    EXPECT_EQ(50, aNodes[1]->GetSizePixel().Height());
}

TEST_F(ScrollPanelTest, ScrollsAStackTallerThanItsWindow)
{
    std::vector<TestNode*> aNodes;
    for (int i = 0; i < 5; ++i)
    {
        auto pNode = std::make_unique<TestNode>(mpPanel.get(), mpPanel.get(), 100);
        aNodes.push_back(pNode.get());
        mpPanel->AddControl(std::move(pNode));
    }
    mpPanel->SetSizePixel(Size(200, 200));
    mpPanel->Rearrange();
    // The panel owns the bar. The reference is used both to drive the scrolling and to read the
    // resulting position.
    ScrollBar& rBar = mpPanel->GetVerticalScrollBar();
    ASSERT_TRUE(rBar.IsVisible());
    EXPECT_FALSE(mpPanel->GetHorizontalScrollBar().IsVisible());
    // The scroll window leaves room for the bar; the content is 5 x 100 + gaps and borders.
    EXPECT_EQ(200 - guikit::look::SCROLLBAR_SIZE,
              mpPanel->GetScrollWindow().GetSizePixel().Width());
    EXPECT_EQ(518, rBar.GetRangeMax());
    rBar.DoScroll(150);
    mpPanel->Rearrange();
    // The offset is the negative of the thumb position, and each control moves by it: the first
    // from 2 to -148, the second from 105 to -45.
    EXPECT_EQ(-150, mpPanel->GetScrollOffset().Y());
    EXPECT_EQ(2 - 150, aNodes[0]->GetPosPixel().Y());
    EXPECT_EQ(2 + 103 - 150, aNodes[1]->GetPosPixel().Y());
    // A rectangle below the visible part is scrolled into view, its bottom at the window's.
    Rectangle aLast(Point(0, 0), Size(50, 100));
    // The rectangle is given in the coordinates of the fifth control, whose top lies at 2 + 4 *
    // 103 = 414 in the stack. Its last pixel row is 414 + 99 = 513, and 513 - 200 gives a thumb
    // position of 313.
    mpPanel->MakeRectangleVisible(aLast, aNodes[4]);
    mpPanel->Rearrange();
    EXPECT_EQ(2 + 4 * 103 + 99 - 200, rBar.GetThumbPos());
}

// Sets up a tool panel with three titled panels, each of which gets its control from a factory
// only when expanded. The click handlers are empty, so the tests expand the panels through the
// container.
class ToolPanelTest : public PanelTreeTest
{
protected:
    void SetUp() override
    {
        PanelTreeTest::SetUp();
        mpPanel = std::make_unique<ToolPanel>(mpParent.get(), nullptr);
        mpPanel->Control::Show();
        for (const char16_t* pTitle : {u"One", u"Two", u"Three"})
            mpPanel->AddControl(std::make_unique<FunctionControlFactory>(
                                    [](TreeNode* pParent)
                                    {
                                        return std::unique_ptr<TreeNode>(std::make_unique<TestNode>(
                                            pParent->GetWindow(), pParent, 100));
                                    }),
                                pTitle, "", [](TitledControl&) {});
        // The tests below derive their expected boxes from these 250 by 300 pixels.
        mpPanel->SetSizePixel(Size(250, 300));
    }
    void TearDown() override
    {
        mpPanel.reset();
        PanelTreeTest::TearDown();
    }
    ::Window& panel(sal_uInt32 n)
    {
        // Gives the window of the nth titled control, not that of the control inside it. Indexes
        // follow the order in which the titles were added.
        return *mpPanel->GetControlContainer().GetControl(n)->GetWindow();
    }
    std::unique_ptr<ToolPanel> mpPanel;
};

TEST_F(ToolPanelTest, TheActivePanelFillsWhatTheOtherTitlesLeave)
{
    const long t = dynamic_cast<TitledControl&>(panel(0)).GetTitleBar()->GetPreferredHeight(250);
    // No call to Rearrange follows: the boxes are read straight away, so expanding has to arrange
    // the panels by itself.
    mpPanel->GetControlContainer().SetExpansionState(1u, EXPAND_ON);
    EXPECT_EQ("0,0 250x" + std::to_string(t), box(panel(0)));
    // The expanded panel gets what two titles leave, whatever its control's preferred 100. If a
    // title were 20 high, the three would start at 0, 20 and 280 and the middle one would be 260
    // high.
    EXPECT_EQ("0," + std::to_string(t) + " 250x" + std::to_string(300 - 2 * t), box(panel(1)));
    EXPECT_EQ("0," + std::to_string(300 - t) + " 250x" + std::to_string(t), box(panel(2)));
    // The third expanded: the first two stack at the top.
    mpPanel->GetControlContainer().SetExpansionState(2u, EXPAND_ON);
    EXPECT_EQ("0," + std::to_string(t) + " 250x" + std::to_string(t), box(panel(1)));
    EXPECT_EQ("0," + std::to_string(2 * t) + " 250x" + std::to_string(300 - 2 * t), box(panel(2)));
    // The tool panel keeps the single expansion policy, so expanding the third panel has collapsed
    // the second.
    EXPECT_FALSE(dynamic_cast<TitledControl&>(panel(1)).IsExpanded());
}

TEST_F(ToolPanelTest, CursorKeysAndTabMoveBetweenTitlesAndWrapAtTheEnds)
{
    struct Case
    {
        sal_uInt32 nFrom;
        sal_uInt16 nKey;
        sal_uInt32 nTo;
    };
    for (const Case& c :
         {Case{0, KEY_DOWN, 1}, Case{1, KEY_DOWN, 2}, Case{2, KEY_DOWN, 0}, Case{0, KEY_UP, 2},
          Case{2, KEY_UP, 1}, Case{0, KEY_TAB, 1}, Case{1, KEY_TAB, 2}})
    {
        // Each case sets the focus anew through sendKey, so none depends on where the one before
        // it ended.
        sendKey(panel(c.nFrom), c.nKey);
        EXPECT_TRUE(panel(c.nTo).HasFocus()) << c.nFrom << " key " << c.nKey;
    }
}
// ---- the accessible objects of the tree -------------------------------------------------

namespace acc = com::tav::quor::accessibility;
namespace orv = com::tav::quor::orv;

// An empty reference gives an empty context. Callers that use the result without a test rely on
// the child being there.
orv::Reference<acc::XAccessibleContext> contextOf(const orv::Reference<acc::XAccessible>& x)
{
    return x.is() ? x->getAccessibleContext() : nullptr;
}

std::string str(const rtl::OUString& r)
{
    // As a UTF-8 std::string the text can be compared with plain literals and is readable in
    // failure messages.
    return std::string(r.toUtf8().view());
}

std::string implementationOf(const orv::Reference<acc::XAccessibleContext>& x)
{
    // The object has to support XServiceInfo, since the queried reference is used without a test.
    return str(
        orv::Reference<com::tav::quor::lang::XServiceInfo>(x, orv::QUERY)->getImplementationName());
}

// The (id, new state, old state) of each event heard; -1 for no state.
struct AccessibleEvents : cppo::WeakImplHelper<acc::XAccessibleEventListener>
{
    void notifyEvent(const acc::AccessibleEventObject& rEvent) override
    {
        // Extraction leaves the variable alone when the value holds no fitting type, so -1
        // survives for a missing state. A state switched on is recorded as {id, state, -1}, one
        // switched off as {id, -1, state}.
        sal_Int16 nNew = -1, nOld = -1;
        rEvent.NewValue >>= nNew;
        rEvent.OldValue >>= nOld;
        aEvents.push_back({rEvent.EventId, nNew, nOld});
        orv::Reference<acc::XAccessible> xChild;
        // Only a child event that carries an object as its new value is an addition. One without
        // it is still recorded in aEvents but adds nothing here.
        if (rEvent.EventId == acc::AccessibleEventId::CHILD && (rEvent.NewValue >>= xChild))
            aAdded.push_back(xChild);
    }
    void disposing(const com::tav::quor::lang::EventObject&) override { ++nDisposing; }
    std::vector<std::array<sal_Int16, 3>> aEvents;
    std::vector<orv::Reference<acc::XAccessible>> aAdded;
    // One listener may be registered with several objects, and the counter then sums over them.
    int nDisposing = 0;
};

void listen(const orv::Reference<acc::XAccessibleContext>& x, AccessibleEvents& rEvents)
{
    // The broadcaster holds the listener by reference count, so it must live on the heap in an
    // rtl::Reference, as the tests do it, and not on the stack.
    orv::Reference<acc::XAccessibleEventBroadcaster>(x, orv::QUERY)->addEventListener(&rEvents);
}

TEST_F(ToolPanelTest, TheTaskPaneListsItsTitledPanelsWithTheirTitles)
{
    // The cast selects the overload for an index, as a plain 0 would be ambiguous with the one for
    // a node.
    mpPanel->GetControlContainer().SetExpansionState(sal_uInt32(0), EXPAND_ON);
    orv::Reference<acc::XAccessibleContext> xPane =
        contextOf(awtbridge::GetAccessibleOfWindow(mpPanel.get()));
    ASSERT_TRUE(xPane.is());
    EXPECT_EQ("AccessibleTaskPane", implementationOf(xPane));
    EXPECT_EQ(acc::AccessibleRole::PANEL, xPane->getAccessibleRole());
    EXPECT_EQ("Tasks", str(xPane->getAccessibleName()));
    // The loop asks for children 0 to 2, so a different count has to stop the test here.
    ASSERT_EQ(3, xPane->getAccessibleChildCount());
    struct Row
    {
        const char* pTitle;
        bool bExpanded;
    };
    const Row aRows[] = {{"One", true}, {"Two", false}, {"Three", false}};
    for (sal_Int32 i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        orv::Reference<acc::XAccessibleContext> xTitled = contextOf(xPane->getAccessibleChild(i));
        EXPECT_EQ(acc::AccessibleRole::LIST_ITEM, xTitled->getAccessibleRole());
        EXPECT_EQ(aRows[i].pTitle, str(xTitled->getAccessibleName()));
        EXPECT_EQ(i, xTitled->getAccessibleIndexInParent());
        orv::Reference<acc::XAccessibleStateSet> xStates = xTitled->getAccessibleStateSet();
        EXPECT_TRUE(xStates->contains(acc::AccessibleStateType::EXPANDABLE));
        EXPECT_EQ(aRows[i].bExpanded, xStates->contains(acc::AccessibleStateType::EXPANDED));
        // Its first child is the title bar, a label with the title.
        orv::Reference<acc::XAccessibleContext> xTitle = contextOf(xTitled->getAccessibleChild(0));
        EXPECT_EQ(acc::AccessibleRole::LABEL, xTitle->getAccessibleRole());
        EXPECT_EQ(aRows[i].pTitle, str(xTitle->getAccessibleName()));
    }
    // Valid indexes end at 2. The one just past the end has to throw and not return an empty
    // reference.
    EXPECT_THROW(xPane->getAccessibleChild(3), com::tav::quor::lang::IndexOutOfBoundsException);
    // The pane is never focused itself, its titles are.
    mpPanel->GrabFocus();
    EXPECT_FALSE(xPane->getAccessibleStateSet()->contains(acc::AccessibleStateType::FOCUSED));
}

TEST_F(ToolPanelTest, ExpandingAndHidingArePairsOfStateChanges)
{
    orv::Reference<acc::XAccessibleContext> xPane =
        contextOf(awtbridge::GetAccessibleOfWindow(mpPanel.get()));
    orv::Reference<acc::XAccessibleContext> xSecond = contextOf(xPane->getAccessibleChild(1));
    rtl::Reference<AccessibleEvents> xEvents(new AccessibleEvents);
    listen(xSecond, *xEvents);

    mpPanel->GetControlContainer().SetExpansionState(sal_uInt32(1), EXPAND_ON);
    const std::array<sal_Int16, 3> aExpanded{acc::AccessibleEventId::STATE_CHANGED,
                                             acc::AccessibleStateType::EXPANDED, -1};
    // Searched for instead of compared as a whole list, so other events that come with the
    // expansion do not matter.
    EXPECT_NE(std::find(xEvents->aEvents.begin(), xEvents->aEvents.end(), aExpanded),
              xEvents->aEvents.end());
    EXPECT_TRUE(xSecond->getAccessibleStateSet()->contains(acc::AccessibleStateType::EXPANDED));

    // Cleared so that the exact comparison below sees just the events caused by hiding.
    xEvents->aEvents.clear();
    panel(1).Hide();
    // Both states are lost, each reported as an old value without a new one, and VISIBLE has to
    // come before SHOWING.
    EXPECT_EQ((std::vector<std::array<sal_Int16, 3>>{
                  {acc::AccessibleEventId::STATE_CHANGED, -1, acc::AccessibleStateType::VISIBLE},
                  {acc::AccessibleEventId::STATE_CHANGED, -1, acc::AccessibleStateType::SHOWING}}),
              xEvents->aEvents);
    xEvents->aEvents.clear();
    panel(1).Show();
    EXPECT_TRUE(xSecond->getAccessibleStateSet()->contains(acc::AccessibleStateType::VISIBLE));
    EXPECT_TRUE(xSecond->getAccessibleStateSet()->contains(acc::AccessibleStateType::SHOWING));
}

TEST_F(ToolPanelTest, AnAddedPanelIsAChildEventAndThePaneGoingAwayDisposes)
{
    orv::Reference<acc::XAccessibleContext> xPane =
        contextOf(awtbridge::GetAccessibleOfWindow(mpPanel.get()));
    orv::Reference<acc::XAccessibleContext> xFirst = contextOf(xPane->getAccessibleChild(0));
    rtl::Reference<AccessibleEvents> xEvents(new AccessibleEvents);
    // The same listener is attached to the pane and to its first titled panel. That is why two
    // disposing calls are expected at the end.
    listen(xPane, *xEvents);
    listen(xFirst, *xEvents);

    // The factory makes no control, yet the panel is announced and listed: its accessible object
    // depends on the titled control, not on the control inside.
    mpPanel->AddControl(std::make_unique<FunctionControlFactory>([](TreeNode*) { return nullptr; }),
                        u"Four", "", [](TitledControl&) {});
    // Guards the access to the first element in the next line as well as checking that one child
    // was announced.
    ASSERT_EQ(1u, xEvents->aAdded.size());
    EXPECT_EQ("Four", str(contextOf(xEvents->aAdded[0])->getAccessibleName()));
    EXPECT_EQ(4, xPane->getAccessibleChildCount());

    // The references held here keep the accessible objects alive after their windows are gone.
    // They have to answer further calls with DisposedException instead of reaching for a destroyed
    // window.
    mpPanel.reset();
    EXPECT_EQ(2, xEvents->nDisposing);
    EXPECT_THROW(xPane->getAccessibleChildCount(), com::tav::quor::lang::DisposedException);
    EXPECT_THROW(xFirst->getAccessibleName(), com::tav::quor::lang::DisposedException);
}

// A scroll panel's children: its controls, then the scroll bars that show.
TEST_F(ScrollPanelTest, TheVisibleScrollBarFollowsTheControls)
{
    // Three controls of 100 do not fit the height of 200, so the vertical bar shows, while the
    // width leaves no need for a horizontal one.
    for (int i = 0; i < 3; ++i)
        mpPanel->AddControl(std::make_unique<TestNode>(mpPanel.get(), mpPanel.get(), 100));
    mpPanel->SetSizePixel(Size(200, 200));
    mpPanel->Rearrange();
    ASSERT_TRUE(mpPanel->IsVerticalScrollBarVisible());
    ASSERT_FALSE(mpPanel->IsHorizontalScrollBarVisible());
    orv::Reference<acc::XAccessibleContext> xPanel = contextOf(mpPanel->GetAccessibleObject());
    EXPECT_EQ("AccessibleScrollPanel", implementationOf(xPanel));
    EXPECT_EQ("Scroll Panel", str(xPanel->getAccessibleName()));
    // Three controls and one visible bar.
    ASSERT_EQ(4, xPanel->getAccessibleChildCount());
    EXPECT_EQ(acc::AccessibleRole::SCROLL_BAR,
              contextOf(xPanel->getAccessibleChild(3))->getAccessibleRole());
    // Index 4 is past the count but still among the places for three controls and two bars. It
    // therefore gives an empty reference, while 5 and negative indexes throw.
    EXPECT_FALSE(xPanel->getAccessibleChild(4).is()) << "no second bar shows";
    EXPECT_THROW(xPanel->getAccessibleChild(5), com::tav::quor::lang::IndexOutOfBoundsException);
    EXPECT_THROW(xPanel->getAccessibleChild(-1), com::tav::quor::lang::IndexOutOfBoundsException);
}
} // namespace
