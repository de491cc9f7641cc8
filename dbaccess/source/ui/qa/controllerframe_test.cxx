// A controller's frame and its activation: the frame's top window gaining and losing the
// toolkit's focus, frame actions, the office's current component and the document's focus
// events.
#include "documenteventmodel.hxx"
#include <controller/genericcontroller.hxx>

#include <appframe/objsh.hxx>
#include <com/tav/quor/awt/XTopWindowListener.hxx>
#include <com/tav/quor/document/XDocumentEventBroadcaster.hxx>
#include <com/tav/quor/frame/FrameAction.hxx>
#include <com/tav/quor/awt/XTopWindow.hxx>
#include <com/tav/quor/awt/XWindow2.hxx>
#include <controllerframe.hxx>
#include <guikit/svapp.hxx>
#include <guikit/window.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

namespace orv = com::tav::quor::orv;
namespace frame = com::tav::quor::frame;
namespace lang = com::tav::quor::lang;
namespace document = com::tav::quor::document;
using frametest::Events;
using rtl::OUString;

using frametest::DocumentController;
using frametest::EventModel;

// Runs a controller, its model and a test frame over two real top windows, so that a test can move
// the focus or fire frame actions and see what follows. A change reaches the controller through
// the frame or its window. The controller updates its active flag, and the model records the
// document events, which take() hands over and empties. The office's current component and the
// application's focus state are shared by the whole process, so each test starts by resetting
// them.
class ControllerFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        // A model left here by an earlier test would break the check that a frame in a child
        // window names no current component.
        QfxObjectShell::SetCurrentComponent({});
        m_pDocumentWindow = std::make_unique<WorkWindow>(nullptr);
        m_pOtherWindow = std::make_unique<WorkWindow>(nullptr);
        m_pDocumentWindow->Show();
        m_pOtherWindow->Show();
        m_xModel = new EventModel;
        m_xController = new DocumentController(m_xModel.get());
        m_xFrame = new quortest::TestFrame(m_pDocumentWindow.get());
    }
    void TearDown() override
    {
        // Goes from the user to the used: the controller lets go of its frame while that frame and
        // its window still exist, and the windows go before the application state is reset.
        m_xController->dispose();
        m_xController.clear();
        m_xFrame.clear();
        m_pOtherWindow.reset();
        m_pDocumentWindow.reset();
        Application::ImplResetForTest();
    }
    // True when the office's current component is this fixture's model, compared as an interface
    // reference.
    bool isCurrent() const
    {
        return QfxObjectShell::GetCurrentComponent() ==
               orv::Reference<orv::XInterface>(static_cast<frame::XModel*>(m_xModel.get()));
    }

    std::unique_ptr<WorkWindow> m_pDocumentWindow;
    std::unique_ptr<WorkWindow> m_pOtherWindow;
    rtl::Reference<EventModel> m_xModel;
    rtl::Reference<DocumentController> m_xController;
    rtl::Reference<quortest::TestFrame> m_xFrame;
};

TEST_F(ControllerFrameTest, TheTopWindowsActivationSendsFocusEventsAndMovesTheCurrentDocument)
{
    m_xController->attachFrame(m_xFrame.get());
    // Showing the windows gave neither of them the focus, so attaching finds an inactive frame and
    // sends nothing.
    EXPECT_FALSE(m_xController->isFrameActive());
    EXPECT_EQ(m_xModel->take(), Events{});

    m_pDocumentWindow->GrabFocus();
    EXPECT_TRUE(m_xController->isFrameActive());
    EXPECT_TRUE(isCurrent());
    // A child of the same top window taking the focus changes nothing.
    Window aChild(m_pDocumentWindow.get());
    aChild.Show();
    aChild.GrabFocus();
    // Only leaving for another top window deactivates the frame.
    m_pOtherWindow->GrabFocus();
    EXPECT_FALSE(m_xController->isFrameActive());
    m_pDocumentWindow->GrabFocus();
    // Four focus changes give three events: the document window gains focus, its child adds
    // nothing, the other window takes it away, and the document window regains it.
    EXPECT_EQ(m_xModel->take(), (Events{"OnFocus", "OnUnfocus", "OnFocus"}));
    EXPECT_TRUE(m_xModel->m_bSupplementEmpty);
}

TEST_F(ControllerFrameTest, FrameActionsChangeTheStateOnlyWhenItChanges)
{
    m_xController->attachFrame(m_xFrame.get());
    struct Case
    {
        frame::FrameAction eAction;
        bool bActive;
        Events aEvents;
    };
    // The rows run in order on one controller, each starting from the state the row before left.
    // The second row finds the frame already active and expects no event; the last has the same
    // action but follows a deactivation, so it expects OnFocus.
    const Case aCases[] = {
        {frame::FrameAction_FRAME_ACTIVATED, true, {"OnFocus"}},
        {frame::FrameAction_FRAME_UI_ACTIVATED, true, {}},
        {frame::FrameAction_CONTEXT_CHANGED, true, {}},
        {frame::FrameAction_FRAME_UI_DEACTIVATING, false, {"OnUnfocus"}},
        {frame::FrameAction_FRAME_DEACTIVATING, false, {}},
        {frame::FrameAction_COMPONENT_ATTACHED, false, {}},
        {frame::FrameAction_FRAME_UI_ACTIVATED, true, {"OnFocus"}},
    };
    for (const Case& c : aCases)
    {
        m_xFrame->fire(c.eAction);
        EXPECT_EQ(m_xController->isFrameActive(), c.bActive) << int(c.eAction);
        EXPECT_EQ(m_xModel->take(), c.aEvents) << int(c.eAction);
    }
}

TEST_F(ControllerFrameTest, AFrameOpenedActiveTellsAtOnceAndAnEmptyFrameLeavesItInactive)
{
    // The focus is there before the frame is attached, so no later activation will report it;
    // attachFrame itself has to find the window active.
    m_pDocumentWindow->GrabFocus();
    m_xController->attachFrame(m_xFrame.get());
    EXPECT_TRUE(m_xController->isFrameActive());
    EXPECT_TRUE(isCurrent());
    EXPECT_EQ(m_xModel->take(), Events{"OnFocus"});

    // Detaching an active frame clears the flag without sending OnUnfocus, as the empty list at
    // the end shows.
    m_xController->attachFrame(nullptr);
    EXPECT_FALSE(m_xController->isFrameActive());
    // No listener is left at the old frame's window.
    m_pOtherWindow->GrabFocus();
    // A listener still registered would turn this return of the focus into an OnFocus.
    m_pDocumentWindow->GrabFocus();
    EXPECT_EQ(m_xModel->take(), Events{});
}

TEST_F(ControllerFrameTest, AFrameInAChildWindowSendsFocusEventsButNeverBecomesCurrent)
{
    Window aInner(m_pDocumentWindow.get());
    aInner.Show();
    const rtl::Reference<quortest::TestFrame> xInner = new quortest::TestFrame(&aInner);
    m_xController->attachFrame(xInner.get());
    // The inner window is no top window, so its parent's activation does not reach the controller;
    // only the frame action below does.
    m_pDocumentWindow->GrabFocus();
    EXPECT_FALSE(m_xController->isFrameActive());
    xInner->fire(frame::FrameAction_FRAME_ACTIVATED);
    EXPECT_TRUE(m_xController->isFrameActive());
    EXPECT_EQ(m_xModel->take(), Events{"OnFocus"});
    EXPECT_FALSE(QfxObjectShell::GetCurrentComponent().is());
    // Detaches while the local inner window still exists; TearDown would come after its
    // destruction.
    m_xController->attachFrame(nullptr);
}

// The listener that a holder registered, seen by the window after the holder let it go.
class Spy : public cppo::WeakImplHelper<com::tav::quor::awt::XTopWindowListener>
{
public:
    void windowOpened(const lang::EventObject&) override {}
    void windowClosing(const lang::EventObject&) override {}
    void windowClosed(const lang::EventObject&) override {}
    void windowMinimized(const lang::EventObject&) override {}
    void windowNormalized(const lang::EventObject&) override {}
    void windowActivated(const lang::EventObject&) override { ++m_nActivated; }
    void windowDeactivated(const lang::EventObject&) override {}
    void disposing(const lang::EventObject&) override {}
    // Counts activations alone; the other callbacks are left empty because the interface demands
    // them.
    int m_nActivated = 0;
};

TEST(ControllerFrameWindow, OnlyAWindowWithoutParentIsATopWindow)
{
    Application::ImplResetForTest();
    {
        // The inner block destroys both windows before the application state is reset again.
        WorkWindow aTop(nullptr);
        Window aChild(&aTop);
        const orv::Reference<com::tav::quor::awt::XTopWindow> xTop(
            ZAVOrvHelper::GetInterface(&aTop), orv::QUERY);
        const orv::Reference<com::tav::quor::awt::XTopWindow> xChild(
            ZAVOrvHelper::GetInterface(&aChild), orv::QUERY);
        ASSERT_TRUE(xTop.is());
        EXPECT_FALSE(xChild.is());
        const rtl::Reference<Spy> xSpy = new Spy;
        xTop->addTopWindowListener(xSpy.get());
        aTop.Show();
        aChild.Show();
        aChild.GrabFocus();
        aTop.GrabFocus();
        // Two focus grabs within one top window make one activation, so the count goes from 0 to 1
        // and stays there.
        EXPECT_EQ(xSpy->m_nActivated, 1);
        const orv::Reference<com::tav::quor::awt::XWindow2> xWindow(
            ZAVOrvHelper::GetInterface(&aTop), orv::QUERY);
        ASSERT_TRUE(xWindow.is());
        EXPECT_TRUE(xWindow->isActive());
        xTop->removeTopWindowListener(xSpy.get());
    }
    Application::ImplResetForTest();
}

} // namespace
