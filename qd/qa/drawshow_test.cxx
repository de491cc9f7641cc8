// The slide show started from the draw view shell: its commands through the frame's
// dispatcher, the show in a full-screen window of its own.
#include "drawediting.hxx"

#include <slideshow/showwindow.hxx>
#include <slideshow/slideshow.hxx>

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
} // namespace
