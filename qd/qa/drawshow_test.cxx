// The slide show started from the draw view shell: its commands through the frame's
// dispatcher, the show in a full-screen window of its own.
#include "drawediting.hxx"
#include "framedpresentation.hxx"

#include <slideshow/showwindow.hxx>
#include <slideshow/slideshow.hxx>
#include <slideshow/slideshowimpl.hxx>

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
} // namespace
