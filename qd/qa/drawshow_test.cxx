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
    }
    void TearDown() override
    {
        if (const auto xShow = qd::SlideShow::GetSlideShowOfDocument(&maDoc); xShow.is())
            xShow->endShow();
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
    mpShell.reset();
    FrameworkHelper::Instance(*mpBase)->RequestView(FrameworkHelper::OutlineViewUrl,
                                                    FrameworkHelper::CenterPaneUrl);
    update();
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
