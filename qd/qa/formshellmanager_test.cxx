// The form shell on a view shell base's stack: below the main view shell until a form control
// is worked with, above it then, below again once the view's window has the focus; it follows
// the main view shell when that is exchanged and never serves a slide sorter.
#include "viewframetest.hxx"

#include <drawviewsh/drawviewshell.hxx>
#include <viewshell/formshellmanager.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/viewshellmanager.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <viewshell/eventmultiplexer.hxx>

#include <shapekit/fmshell.hxx>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using qd::tools::EventMultiplexerEvent;

namespace
{
class SortingShell : public qd::DrawViewShell
{
public:
    SortingShell(QfxViewFrame* pFrame, ::Window* pParent, qd::ViewShellBase& rBase)
        : qd::DrawViewShell(pFrame, pParent, rBase, PK_STANDARD)
    {
        SetShellType(ST_SLIDE_SORTER);
    }
};

class FormShellManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        mpFrame = qdtest::makeShownFrame(maDocShell, Size(600, 400));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        mpPane = qdtest::makePane(mpBase->GetViewWindow(), Point(0, 0), Size(600, 400));
        mpSlide = std::make_shared<qd::DrawViewShell>(mpFrame.get(), mpPane, *mpBase, PK_STANDARD);
        mpSlide->SetName(rtl::OUString(u"slide"));
        mpSlide->Resize();
        mpBase->SetCenterViewShell(mpSlide);
        mpViewShellManager = mpBase->GetViewShellManager();
        mpViewShellManager->ActivateViewShell(mpSlide.get());
        mpMultiplexer = std::make_shared<qd::tools::EventMultiplexer>(*mpBase);
    }
    void TearDown() override
    {
        mpManager.reset();
        mpMultiplexer.reset();
        mpViewShellManager.reset();
        mpBase->SetCenterViewShell(nullptr);
        mpSlide.reset();
        mpSorter.reset();
        mpBase.reset();
        mpFrame.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    void broadcast(EventMultiplexerEvent::EventType eEvent)
    {
        mpMultiplexer->BroadcastEvent(eEvent, nullptr);
    }
    std::string stack() const { return qdtest::subShellNames(*mpBase); }

    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    QfxObjectShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    ::Window* mpPane = nullptr;
    std::shared_ptr<qd::DrawViewShell> mpSlide;
    std::shared_ptr<SortingShell> mpSorter;
    std::shared_ptr<qd::ViewShellManager> mpViewShellManager;
    std::shared_ptr<qd::tools::EventMultiplexer> mpMultiplexer;
    std::unique_ptr<qd::FormShellManager> mpManager;
};

TEST_F(FormShellManagerTest, FormShellMovesAboveForControlsAndBelowForTheView)
{
    mpManager = std::make_unique<qd::FormShellManager>(*mpBase, mpMultiplexer);
    FmFormShell* pForm = mpManager->GetFormShell();
    ASSERT_NE(pForm, nullptr);
    EXPECT_EQ(pForm->GetParentViewShell(), mpBase.get());
    // It serves the main view's drawing view.
    ASSERT_NE(mpSlide->GetView(), nullptr);
    EXPECT_EQ(pForm->GetFormView(), mpSlide->GetView());
    EXPECT_EQ(stack(), "Form slide");
    // The draw flag is raised only while the sub shell is requested.
    EXPECT_FALSE(mpSlide->IsDrawFlag());

    pForm->ControlActivated(); // the user clicks into a form control
    EXPECT_TRUE(mpManager->IsFormShellAbove());
    EXPECT_EQ(stack(), "slide Form");
    pForm->ControlActivated(); // again: nothing changes
    EXPECT_EQ(stack(), "slide Form");

    mpSlide->GetActiveWindow()->GrabFocus(); // the user clicks into the view
    EXPECT_FALSE(mpManager->IsFormShellAbove());
    EXPECT_EQ(stack(), "Form slide");
    mpSlide->GetActiveWindow()->GrabFocus();
    EXPECT_EQ(stack(), "Form slide");

    // Gone with the manager: the view shell stands alone.
    mpManager.reset();
    EXPECT_EQ(stack(), "slide");
    pForm = nullptr;
    mpViewShellManager->ActivateSubShell(*mpSlide, FmFormShell::SHELL_ID);
    EXPECT_EQ(stack(), "slide"); // the factory went with it
}

TEST_F(FormShellManagerTest, SlideSorterAsMainViewGetsNoFormShell)
{
    mpManager = std::make_unique<qd::FormShellManager>(*mpBase, mpMultiplexer);
    ASSERT_NE(mpManager->GetFormShell(), nullptr);

    broadcast(EventMultiplexerEvent::EventMainViewRemoved);
    EXPECT_EQ(mpManager->GetFormShell(), nullptr);
    EXPECT_EQ(stack(), "slide");

    mpViewShellManager->DeactivateViewShell(mpSlide.get());
    mpSorter = std::make_shared<SortingShell>(mpFrame.get(), mpPane, *mpBase);
    mpSorter->SetName(rtl::OUString(u"sorter"));
    mpBase->SetCenterViewShell(mpSorter);
    mpViewShellManager->ActivateViewShell(mpSorter.get());
    broadcast(EventMultiplexerEvent::EventMainViewAdded);
    broadcast(EventMultiplexerEvent::EventConfigurationUpdated);
    EXPECT_EQ(mpManager->GetFormShell(), nullptr);
    EXPECT_EQ(stack().find("Form"), std::string::npos);
    mpViewShellManager->ActivateSubShell(*mpSorter, FmFormShell::SHELL_ID);
    EXPECT_EQ(stack().find("Form"), std::string::npos); // no factory for it either
}

TEST_F(FormShellManagerTest, NewMainViewRegistersOnceAfterTheConfigurationUpdate)
{
    mpManager = std::make_unique<qd::FormShellManager>(*mpBase, mpMultiplexer);
    broadcast(EventMultiplexerEvent::EventMainViewRemoved);
    EXPECT_EQ(stack(), "slide");

    broadcast(EventMultiplexerEvent::EventMainViewAdded);
    broadcast(EventMultiplexerEvent::EventMainViewAdded);
    EXPECT_EQ(mpManager->GetFormShell(), nullptr); // waits for the configuration
    broadcast(EventMultiplexerEvent::EventConfigurationUpdated);
    FmFormShell* pForm = mpManager->GetFormShell();
    ASSERT_NE(pForm, nullptr);
    EXPECT_EQ(stack(), "Form slide");
    broadcast(EventMultiplexerEvent::EventConfigurationUpdated); // nothing pending
    EXPECT_EQ(mpManager->GetFormShell(), pForm);
    EXPECT_EQ(stack(), "Form slide");

    // Registered once: one unregistration leaves no form shell and no window listener.
    broadcast(EventMultiplexerEvent::EventMainViewRemoved);
    EXPECT_EQ(mpManager->GetFormShell(), nullptr);
    EXPECT_EQ(stack(), "slide");
    mpSlide->GetActiveWindow()->GrabFocus();
    EXPECT_EQ(stack(), "slide");
}

TEST_F(FormShellManagerTest, DyingFormShellIsForgotten)
{
    mpManager = std::make_unique<qd::FormShellManager>(*mpBase, mpMultiplexer);
    auto pOwn = std::make_unique<FmFormShell>(mpBase.get());
    pOwn->SetName(rtl::OUString(u"own"));
    mpManager->SetFormShell(pOwn.get());
    EXPECT_EQ(mpManager->GetFormShell(), pOwn.get());
    EXPECT_TRUE(pOwn->GetControlActivationHandler().IsSet());
    pOwn.reset();
    EXPECT_EQ(mpManager->GetFormShell(), nullptr);
    // The view shell manager holds no dead shell: a rebuild shows only the view shell's stack.
    {
        qd::ViewShellManager::UpdateLock aLock(mpViewShellManager);
        mpViewShellManager->MoveToTop(*mpSlide);
    }
    EXPECT_EQ(stack().find("own"), std::string::npos);
}
} // namespace
