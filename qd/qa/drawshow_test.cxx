// The slide show started from the draw view shell: its commands through the frame's
// dispatcher, the show in a full-screen window of its own.
#include "drawediting.hxx"
#include "framedpresentation.hxx"

#include <framework/frameworkhelper.hxx>
#include <slideshow/showwindow.hxx>
#include <slideshow/slideshow.hxx>
#include <slideshow/slideshowimpl.hxx>
#include <viewshell/frameview.hxx>

#include <appframe/childwin.hxx>
#include <guikit/help.hxx>
#include <guikit/svapp.hxx>
#include <guikit/scrbar.hxx>
#include <shapekit/childwins.hxx>

#include <com/tav/quor/lang/XComponent.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>
#include <office/loader.hxx>

namespace
{
namespace orv = com::tav::quor::orv;

class DrawSlideShow : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        // The show's engine is a component the office serves by name.
        office::OfficeSetup aSetup;
        aSetup.components = {rtl::OUString(u"libslideshow.so"), rtl::OUString(u"libanimcore.so")};
        mxContext = office::createOfficeContext(aSetup);
        office::setProcessComponentContext(mxContext);
        DrawEditingFixture::SetUp();
        // the frame the office host made current, which the show starts from
        QfxViewFrame::SetCurrent(mpFrame.get());
    }
    void TearDown() override
    {
        if (const auto xShow = qd::SlideShow::GetSlideShowOfDocument(&maDoc); xShow.is())
            xShow->endShow();
        QfxViewFrame::SetCurrent(nullptr);
        DrawEditingFixture::TearDown();
        office::setProcessComponentContext({});
        if (orv::Reference<com::tav::quor::lang::XComponent> xComponent{mxContext, orv::QUERY};
            xComponent.is())
            xComponent->dispose();
    }

    orv::Reference<orv::XComponentContext> mxContext;
};

TEST_F(DrawSlideShow, PresentationShowsTheSlidesFullScreenAndPresentationEndEndsIt)
{
    drawRect(Point(60, 60), Point(200, 160));
    ASSERT_EQ(page().GetObjCount(), 1u);
    const rtl::Reference<qd::SlideShow> xShow = qd::SlideShow::GetSlideShowOfDocument(&maDoc);
    ASSERT_TRUE(xShow.is());
    ASSERT_FALSE(xShow->isShowRunning());

    EXPECT_EQ(run(u".orv:Presentation"), QfxDispatchError::None);
    ASSERT_TRUE(xShow->isShowRunning()) << "the command started no show";
    WorkWindow* pFull = xShow->GetFullScreenWindow();
    ASSERT_NE(pFull, nullptr);
    EXPECT_TRUE(pFull->IsFullScreenMode());
    EXPECT_EQ(xShow->GetCurrentSlideIndex(), 0);
    EXPECT_EQ(run(u".orv:PresentationEnd"), QfxDispatchError::None);
    EXPECT_FALSE(xShow->isShowRunning());
    EXPECT_EQ(xShow->GetFullScreenWindow(), nullptr);
    // Nothing runs: ending again does nothing.
    EXPECT_EQ(run(u".orv:PresentationEnd"), QfxDispatchError::None);
    EXPECT_FALSE(xShow->isShowRunning());
}

// The frame's view shell losing its activation pauses the show once that lasts; coming back
// resumes it.
TEST_F(DrawSlideShow, TheFramesDeactivationPausesTheShowAndItsActivationResumesIt)
{
    EXPECT_FALSE(qd::SlideShow::IsRunning(*mpBase));
    EXPECT_EQ(run(u".orv:Presentation"), QfxDispatchError::None);
    const rtl::Reference<qd::SlideShow> xShow = qd::SlideShow::GetSlideShowOfBase(*mpBase);
    ASSERT_TRUE(xShow.is());
    EXPECT_TRUE(qd::SlideShow::IsRunning(*mpBase));
    const rtl::Reference<qd::SlideshowImpl> xController = xShow->GetController();
    ASSERT_TRUE(xController.is());
    ASSERT_TRUE(xController->isShowActive());

    mpShell->Deactivate(true);
    Application::AdvanceTime(30);
    EXPECT_FALSE(xController->isShowActive());
    EXPECT_TRUE(xController->isShowPaused());
    mpShell->Activate(true);
    EXPECT_TRUE(xController->isShowActive());
    EXPECT_FALSE(xController->isShowPaused());
    // A deactivation that is not the frame's leaves the show alone.
    mpShell->Deactivate(false);
    Application::AdvanceTime(30);
    EXPECT_TRUE(xController->isShowActive());
    mpShell->Activate(false);
    // While it runs, a drawing tool changes nothing.
    const sal_uInt16 nTool = currentTool();
    QfxRequest aRotate(10129, QFX_CALLMODE_SYNCHRON, maDoc.GetItemPool());
    mpShell->ExecuteDrawingTool(aRotate);
    EXPECT_EQ(currentTool(), nTool);
    EXPECT_EQ(run(u".orv:PresentationEnd"), QfxDispatchError::None);
    EXPECT_FALSE(qd::SlideShow::IsRunning(*mpBase));
}

// A show started in the document's frame, which shows the slide view; the frame has no show
// engine, so the show's window stays black.
class SlideShowInTheDocumentFrame : public qdtest::FramedPresentationFixture
{
protected:
    void SetUp() override
    {
        FramedPresentationFixture::SetUp();
        Doc().InsertNewSlide(0);
        Doc().InsertNewSlide(1);
        Doc().getPresentationSettings().mbFullScreen = false;
        update();
        mpShell = std::dynamic_pointer_cast<qd::DrawViewShell>(mpBase->GetMainViewShell());
        ASSERT_TRUE(mpShell);
        mpShell->SwitchPage(2);
        mxShow = qd::SlideShow::GetSlideShowOfDocument(&Doc());
        ASSERT_TRUE(mxShow.is());
    }
    void TearDown() override
    {
        if (mxShow.is())
            mxShow->endShow();
        mxShow.clear();
        mpShell.reset();
        FramedPresentationFixture::TearDown();
    }
    QdDrawDocument& Doc() { return *maDocShell.GetDoc(); }
    // The frame's center pane shows the outline instead of the slide view.
    void ShowOutline()
    {
        using qd::framework::FrameworkHelper;
        mpShell.reset();
        FrameworkHelper::Instance(*mpBase)->RequestView(FrameworkHelper::OutlineViewUrl,
                                                        FrameworkHelper::CenterPaneUrl);
        update();
    }

    std::shared_ptr<qd::DrawViewShell> mpShell;
    rtl::Reference<qd::SlideShow> mxShow;
};

TEST_F(SlideShowInTheDocumentFrame, RunsOverTheSlideViewTakingOnlyItsCommandsAndReturnsToItsSlide)
{
    constexpr sal_uInt16 SID_PRESENTATION = 10157;
    constexpr sal_uInt16 SID_PRESENTATION_END = 27018;
    constexpr sal_uInt16 SID_NAVIGATOR = 10366;
    constexpr sal_uInt16 SID_OBJECT_SELECT = 27128;
    QfxDispatcher* pDispatcher = mpFrame->GetDispatcher();
    ASSERT_TRUE(pDispatcher->IsAllowed(SID_PRESENTATION));
    mxShow->startShow();
    const rtl::Reference<qd::SlideshowImpl> xController = mxShow->GetController();
    ASSERT_TRUE(xController.is()) << "the show did not start in the frame";
    EXPECT_EQ(xController->GetViewShell(), mpShell.get());
    ASSERT_NE(xController->GetShowWindow(), nullptr);
    EXPECT_EQ(xController->GetShowWindow()->GetParent(), mpBase->GetViewWindow());
    EXPECT_EQ(xController->GetRestartPage(), 2);
    // the frame's own controls give way to the show
    ASSERT_NE(mpShell->GetContentWindow(), nullptr);
    EXPECT_FALSE(mpShell->GetContentWindow()->IsVisible());
    ASSERT_NE(mpShell->GetVerticalScrollBar(), nullptr);
    EXPECT_FALSE(mpShell->GetVerticalScrollBar()->IsVisible());
    for (const auto& [nSlot, bAllowed] :
         {std::pair{SID_PRESENTATION_END, true}, std::pair{SID_NAVIGATOR, true},
          std::pair{SID_PRESENTATION, false}, std::pair{SID_OBJECT_SELECT, false}})
        EXPECT_EQ(pDispatcher->IsAllowed(nSlot), bAllowed) << nSlot;

    mpShell->SwitchPage(0);
    mxShow->endShow();
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_TRUE(pDispatcher->IsAllowed(SID_PRESENTATION));
    EXPECT_TRUE(pDispatcher->IsAllowed(SID_OBJECT_SELECT));
    EXPECT_EQ(mpShell->GetActualPage(), Doc().GetQdPage(2, PK_STANDARD))
        << "the frame shows the slide it showed when the show started";
    EXPECT_TRUE(mpShell->GetContentWindow()->IsVisible());
    EXPECT_TRUE(mpShell->GetVerticalScrollBar()->IsVisible());
}

TEST_F(SlideShowInTheDocumentFrame, ClosingTheFrameEndsTheShowInIt)
{
    mxShow->startShow();
    ASSERT_TRUE(mxShow->GetController().is());
    mpShell.reset();
    mpBase.reset();
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_TRUE(mpFrame->GetDispatcher()->IsAllowed(10157));
}

// Started from another view, the show waits for the frame to show the slide view, runs over it
// and gives the frame its view back at the end.
TEST_F(SlideShowInTheDocumentFrame, StartedFromTheOutlineViewRunsOverTheSlideViewAndGoesBack)
{
    using qd::framework::FrameworkHelper;
    ShowOutline();
    ASSERT_EQ(mpBase->GetMainViewShell()->GetShellType(), qd::ViewShell::ST_OUTLINE);

    mxShow->startShow();
    EXPECT_FALSE(mxShow->GetController().is()) << "the show starts once the slide view is there";
    mxShow->startShow(); // a second start while the first waits is not another show
    update();
    const std::shared_ptr<qd::ViewShell> pSlideView = mpBase->GetMainViewShell();
    ASSERT_EQ(pSlideView->GetShellType(), qd::ViewShell::ST_IMPRESS);
    const rtl::Reference<qd::SlideshowImpl> xController = mxShow->GetController();
    ASSERT_TRUE(xController.is()) << "the show did not start over the slide view";
    EXPECT_EQ(xController->GetViewShell(), pSlideView.get());
    EXPECT_EQ(pSlideView->GetFrameView()->GetPresViewShellId(), qd::SID_VIEWSHELL1);

    mxShow->endShow();
    update();
    const std::shared_ptr<qd::ViewShell> pBack = mpBase->GetMainViewShell();
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->GetShellType(), qd::ViewShell::ST_OUTLINE);
    EXPECT_EQ(pBack->GetFrameView()->GetPresViewShellId(), qd::SID_VIEWSHELL0);
    EXPECT_EQ(pBack->GetFrameView()->GetSlotId(), 10128);

    // From the slide view itself the show starts at once, and the frame stays on it.
    FrameworkHelper::Instance(*mpBase)->RequestView(FrameworkHelper::BrevantViewUrl,
                                                    FrameworkHelper::CenterPaneUrl);
    update();
    mxShow->startShow();
    EXPECT_TRUE(mxShow->GetController().is());
    mxShow->endShow();
    update();
    EXPECT_EQ(mpBase->GetMainViewShell()->GetShellType(), qd::ViewShell::ST_IMPRESS);
}

// A tool window of the frame: a plain window the frame shows beside the document.
class ToolChildWindow : public QfxChildWindow
{
public:
    ToolChildWindow(::Window* pParent, sal_uInt16 nId) : QfxChildWindow(pParent, nId)
    {
        SetWindow(new ::Window(pParent));
    }
    static QfxChildWindow* Create(::Window* pParent, sal_uInt16 nId, QfxBindings*, QfxChildWinInfo*)
    {
        return new ToolChildWindow(pParent, nId);
    }
};

// While the show runs the frame's tool windows are closed, help stays away and the navigator
// is open only when the settings ask for it; afterwards the frame has what it had.
TEST_F(SlideShowInTheDocumentFrame, ClosesTheToolWindowsAndShowsTheNavigatorAsAsked)
{
    constexpr sal_uInt16 SID_NAVIGATOR = 10366;
    const sal_uInt16 nGallery = GalleryChildWindow::GetChildWindowId();
    const sal_uInt16 nSearch = QvxSearchDialogWrapper::GetChildWindowId();
    for (const sal_uInt16 nId : {SID_NAVIGATOR, nGallery, nSearch})
        QfxChildWindow::RegisterChildWindow(
            true, nullptr, QfxChildWinFactory{&ToolChildWindow::Create, nId, 0, 0, {}});
    struct Case
    {
        bool bNavigatorBefore;
        bool bStartWithNavigator;
    } const aCases[] = {{true, false}, {false, true}, {true, true}, {false, false}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(testing::Message() << "navigator before " << c.bNavigatorBefore
                                        << ", start with navigator " << c.bStartWithNavigator);
        mpFrame->SetChildWindow(SID_NAVIGATOR, c.bNavigatorBefore, false);
        mpFrame->SetChildWindow(nGallery, true, false);
        Doc().getPresentationSettings().mbStartWithNavigator = c.bStartWithNavigator;
        mxShow->startShow();
        ASSERT_TRUE(mxShow->GetController().is());
        EXPECT_EQ(mpFrame->HasChildWindow(SID_NAVIGATOR), c.bStartWithNavigator);
        EXPECT_FALSE(mpFrame->HasChildWindow(nGallery));
        EXPECT_FALSE(Help::IsContextHelpEnabled());
        EXPECT_FALSE(Help::IsExtHelpEnabled());

        mxShow->endShow();
        EXPECT_EQ(mpFrame->HasChildWindow(SID_NAVIGATOR), c.bNavigatorBefore);
        EXPECT_TRUE(mpFrame->HasChildWindow(nGallery));
        EXPECT_FALSE(mpFrame->HasChildWindow(nSearch)) << "what was closed stays closed";
        EXPECT_TRUE(Help::IsContextHelpEnabled());
        EXPECT_TRUE(Help::IsExtHelpEnabled());
    }
}
} // namespace

namespace
{
// A full-screen show started from the document's frame, with the show engine the office
// serves by name beside the drawing framework.
class FullScreenShowOfTheDocument : public SlideShowInTheDocumentFrame
{
protected:
    void SetUp() override
    {
        office::OfficeSetup aSetup;
        aSetup.components = {rtl::OUString(u"libslideshow.so"), rtl::OUString(u"libanimcore.so")};
        mxOffice = office::createOfficeContext(aSetup);
        ASSERT_TRUE(mxOffice.is()) << "the office with the show engine did not start";
        SlideShowInTheDocumentFrame::SetUp();
        mxServices->SetFallback(mxOffice);
        qd::RegisterViewShellBaseFactories();
        Doc().getPresentationSettings().mbFullScreen = true;
        mpShell->SwitchPage(1);
        mpFrameView = mpShell->GetFrameView();
    }
    void TearDown() override
    {
        SlideShowInTheDocumentFrame::TearDown();
        if (orv::Reference<com::tav::quor::lang::XComponent> xComponent{mxOffice, orv::QUERY};
            xComponent.is())
            xComponent->dispose();
    }
    // A key to the window that has the focus, and the 20 ms in which the show takes no input.
    static void Key(sal_uInt16 nCode)
    {
        ::Window::PostKeyEvent(KeyEvent(0, KeyCode(nCode)));
        Application::ProcessPending();
        Application::AdvanceTime(50);
        Application::ProcessPending();
    }
    // The show's own frame and its view, which the show runs in.
    std::shared_ptr<qd::ViewShell> ShowShell() const
    {
        qd::ViewShellBase* pBase = mxShow->GetFullScreenViewShellBase();
        return pBase ? pBase->GetMainViewShell() : nullptr;
    }

    orv::Reference<orv::XComponentContext> mxOffice;
    qd::FrameView* mpFrameView = nullptr;
};

TEST_F(FullScreenShowOfTheDocument, RunsInAHiddenFrameOfItsOwnAndLeavesTheDocumentsFrameAlone)
{
    QfxViewFrame::SetCurrent(mpFrame.get());
    mxShow->startShow();
    qd::ViewShellBase* pShowBase = mxShow->GetFullScreenViewShellBase();
    ASSERT_NE(pShowBase, nullptr) << "no frame of its own";
    ASSERT_NE(pShowBase, mpBase.get());
    QfxViewFrame* pShowFrame = pShowBase->GetViewFrame();
    ASSERT_NE(pShowFrame, nullptr);
    EXPECT_EQ(pShowFrame->GetViewId(), 4);
    EXPECT_EQ(pShowFrame->GetObjectShell(), &maDocShell);
    EXPECT_TRUE(pShowFrame->IsHidden());
    EXPECT_TRUE(pShowFrame->GetFrame().IsInPresentationMode());
    EXPECT_TRUE(pShowFrame->IsActive());
    EXPECT_EQ(QfxViewFrame::Current(), pShowFrame);
    EXPECT_EQ(QfxViewFrame::GetFirst(&maDocShell), mpFrame.get());
    EXPECT_EQ(QfxViewFrame::GetNext(*mpFrame, &maDocShell), nullptr) << "hidden from the list";
    qd::FullScreenWorkWindow* pWorkWindow = mxShow->GetFullScreenWindow();
    ASSERT_NE(pWorkWindow, nullptr);
    EXPECT_EQ(&pShowFrame->GetWindow(), pWorkWindow);
    EXPECT_TRUE(pWorkWindow->IsFullScreenMode());

    // the show runs in the frame's presentation view, whose active window it is
    const rtl::Reference<qd::SlideshowImpl> xController = mxShow->GetController();
    ASSERT_TRUE(xController.is());
    {
        const std::shared_ptr<qd::ViewShell> pShowShell = ShowShell();
        ASSERT_NE(pShowShell, nullptr);
        EXPECT_EQ(pShowShell->GetShellType(), qd::ViewShell::ST_PRESENTATION);
        EXPECT_TRUE(mxShow->isShowRunning());
        EXPECT_EQ(xController->GetViewShell(), pShowShell.get());
        qd::ShowWindow* pShowWindow = xController->GetShowWindow();
        ASSERT_NE(pShowWindow, nullptr);
        EXPECT_EQ(pShowWindow->GetParent(), pShowBase->GetViewWindow());
        EXPECT_EQ(pShowShell->GetActiveWindow(), pShowWindow);
        EXPECT_EQ(pShowWindow->GetViewShell(), pShowShell.get());
        EXPECT_TRUE(pShowWindow->HasFocus());
        EXPECT_EQ(pShowWindow->GetOutputSizePixel(), pWorkWindow->GetOutputSizePixel());
        EXPECT_EQ(xController->currentSlideIndex(), 0);
        // both frames of the document take only the show's commands
        constexpr sal_uInt16 SID_PRESENTATION_END = 27018;
        constexpr sal_uInt16 SID_OBJECT_SELECT = 27128;
        for (QfxViewFrame* pFrame : {pShowFrame, mpFrame.get()})
        {
            EXPECT_TRUE(pFrame->GetDispatcher()->IsAllowed(SID_PRESENTATION_END));
            EXPECT_FALSE(pFrame->GetDispatcher()->IsAllowed(SID_OBJECT_SELECT));
        }
        EXPECT_TRUE(mxShow->IsFullScreenShowOfBase(*mpBase));
        EXPECT_FALSE(mxShow->IsFullScreenShowOfBase(*pShowBase));

        // the show's frame view is a copy: the document's frame keeps its own, and its view
        EXPECT_NE(pShowShell->GetFrameView(), mpFrameView);
    } // the frame's view is the frame's alone
    EXPECT_EQ(mpBase->GetMainViewShell(), mpShell);
    EXPECT_EQ(mpShell->GetFrameView(), mpFrameView);
    EXPECT_TRUE(mpShell->GetContentWindow()->IsVisible());

    Key(KEY_SPACE);
    Key(KEY_SPACE);
    EXPECT_EQ(xController->currentSlideIndex(), 2);
    EXPECT_EQ(mpShell->GetActualPage(), Doc().GetQdPage(1, PK_STANDARD)) << "not the show's";
    Key(KEY_ESCAPE);
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_EQ(mxShow->GetFullScreenViewShellBase(), nullptr);
    EXPECT_EQ(mxShow->GetFullScreenWindow(), nullptr);
    EXPECT_FALSE(::Window::IsAlive(pWorkWindow)) << "the work window went with its frame";
    EXPECT_EQ(QfxViewFrame::Current(), mpFrame.get()) << "the document's frame is current again";
    EXPECT_TRUE(mpFrame->GetDispatcher()->IsAllowed(SID_OBJECT_SELECT));
    EXPECT_EQ(QfxViewFrame::GetFirst(&maDocShell, false), mpFrame.get());
    EXPECT_EQ(QfxViewFrame::GetNext(*mpFrame, &maDocShell, false), nullptr);
    EXPECT_EQ(mpBase->GetMainViewShell(), mpShell);
    EXPECT_EQ(mpShell->GetFrameView(), mpFrameView);
    EXPECT_EQ(mpShell->GetActualPage(), Doc().GetQdPage(2, PK_STANDARD))
        << "Escape leaves the document on the slide the show was showing";
}

// Run to its end screen and closed there, the show gives the document back on its slide.
TEST_F(FullScreenShowOfTheDocument, EndedAfterTheLastSlideTheDocumentShowsTheSlideItShowedBefore)
{
    mxShow->startShow();
    ASSERT_TRUE(mxShow->GetController().is());
    for (int n = 0; n < 3; ++n)
        Key(KEY_SPACE);
    ASSERT_NE(mxShow->GetShowWindow(), nullptr);
    EXPECT_EQ(mxShow->GetShowWindow()->GetMode(), qd::ShowWindow::SHOWWINDOWMODE_END);
    Key(KEY_SPACE);
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_EQ(mxShow->GetFullScreenWindow(), nullptr);
    EXPECT_EQ(mpShell->GetActualPage(), Doc().GetQdPage(1, PK_STANDARD));
    EXPECT_EQ(mpShell->GetFrameView(), mpFrameView);
}

// The document's frame shows its outline: the full-screen show leaves it there throughout.
TEST_F(FullScreenShowOfTheDocument, StartedFromTheOutlineTheDocumentKeepsItsOutline)
{
    ShowOutline();
    const std::shared_ptr<qd::ViewShell> pOutline = mpBase->GetMainViewShell();
    ASSERT_EQ(pOutline->GetShellType(), qd::ViewShell::ST_OUTLINE);
    mxShow->startShow();
    ASSERT_TRUE(mxShow->GetController().is()) << "a full-screen show needs no slide view";
    update();
    EXPECT_EQ(mpBase->GetMainViewShell(), pOutline);
    ASSERT_NE(ShowShell(), nullptr);
    EXPECT_EQ(ShowShell()->GetShellType(), qd::ViewShell::ST_PRESENTATION);
    mxShow->endShow();
    update();
    EXPECT_EQ(mpBase->GetMainViewShell(), pOutline);
    EXPECT_EQ(pOutline->GetFrameView()->GetPresViewShellId(), qd::SID_VIEWSHELL0);
}

// The document's window closes while the show runs: the show and its frame go with it.
TEST_F(FullScreenShowOfTheDocument, ClosingTheDocumentsWindowEndsTheShowAndClosesItsFrame)
{
    mxShow->startShow();
    ASSERT_TRUE(mxShow->GetController().is());
    const qd::FullScreenWorkWindow* pWorkWindow = mxShow->GetFullScreenWindow();
    mpShell.reset();
    mpBase.reset();
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_EQ(mxShow->GetFullScreenViewShellBase(), nullptr);
    EXPECT_FALSE(::Window::IsAlive(pWorkWindow));
    EXPECT_EQ(QfxViewFrame::GetNext(*mpFrame, &maDocShell, false), nullptr);
}

// The show's frame passes its activation on to the show: another document's frame taking the
// activation pauses it once that lasts, the focus coming back to the show resumes it; a view of
// the show's document keeps it going, and no activation starts a second show.
TEST_F(FullScreenShowOfTheDocument, TheShowFollowsTheActivationOfItsFrame)
{
    qd::SlideShow::ActivateForBase(*mpBase);
    EXPECT_FALSE(mxShow->GetController().is()) << "the document's frame starts no show";
    mxShow->startShow();
    const rtl::Reference<qd::SlideshowImpl> xController = mxShow->GetController();
    ASSERT_TRUE(xController.is());
    QfxViewFrame* pShowFrame = mxShow->GetFullScreenViewShellBase()->GetViewFrame();
    ASSERT_TRUE(xController->isShowActive());

    // another document's window, which the user clicks
    QfxObjectShell aOtherDocument;
    QfxViewFrame& rOtherFrame =
        *QfxViewFrame::CreateViewFrame(aOtherDocument, std::make_unique<WorkWindow>(), 0, false);
    rOtherFrame.GetWindow().Show();
    rOtherFrame.GetWindow().GrabFocus();
    EXPECT_TRUE(rOtherFrame.IsActive());
    EXPECT_FALSE(pShowFrame->IsActive());
    Application::AdvanceTime(30);
    EXPECT_FALSE(xController->isShowActive());
    EXPECT_TRUE(xController->isShowPaused());
    xController->GetShowWindow()->GrabFocus();
    EXPECT_TRUE(pShowFrame->IsActive());
    EXPECT_TRUE(xController->isShowActive());
    EXPECT_FALSE(xController->isShowPaused());

    // away and back within the 20 ms: the show goes on unpaused
    rOtherFrame.GetWindow().GrabFocus();
    Application::AdvanceTime(10);
    xController->GetShowWindow()->GrabFocus();
    Application::AdvanceTime(30);
    EXPECT_TRUE(xController->isShowActive());
    EXPECT_FALSE(xController->isShowPaused());

    // the document's own frame activated: its view hands the activation to the show
    mpFrame->MakeActive();
    Application::AdvanceTime(30);
    EXPECT_TRUE(xController->isShowActive());
    EXPECT_FALSE(xController->isShowPaused());
    EXPECT_EQ(mxShow->GetController(), xController) << "the same show goes on";
    mxShow->endShow();
    EXPECT_FALSE(mxShow->GetController().is());
    EXPECT_TRUE(rOtherFrame.DoClose());
}
} // namespace
