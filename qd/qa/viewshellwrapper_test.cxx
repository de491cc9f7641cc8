// The framework view of a view shell: it follows its pane window's size, moves into another
// pane without the view shell being made again, and answers its tunnel with itself only.
#include "viewframetest.hxx"

#include <viewshell/viewshell.hxx>
#include <viewshell/viewshellbase.hxx>
#include <viewshell/window.hxx>
#include <docmodel/drawdoc.hxx>
#include <framework/frameworkhelper.hxx>
#include <framework/viewshellwrapper.hxx>

#include <awtbridge/orvhelper.hxx>
#include <com/tav/quor/drawing/framework/XPane.hxx>
#include <cppo/implbase.hxx>
#include <cppo/tunnel.hxx>
#include <rtl/ref.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{
namespace orv = com::tav::quor::orv;
namespace awt = com::tav::quor::awt;
namespace dfw = com::tav::quor::drawing::framework;
namespace rendering = com::tav::quor::rendering;
using FH = qd::framework::FrameworkHelper;

// The tests see the wrapper's work through the number of Resize calls. A view shell without pages
// is enough for that, so both page getters return null.
class CountingShell : public qd::ViewShell
{
public:
    CountingShell(QfxViewFrame* pFrame, ::Window* pPane, qd::ViewShellBase& rBase)
        : qd::ViewShell(pFrame, pPane, rBase)
    {
    }
    QdPage* GetActualPage() const override { return nullptr; }
    QdPage* GetCurrentPage() const override { return nullptr; }
    void Resize() override
    {
        ++nResizes;
        // The base call keeps the real layout going, so the counter only observes.
        qd::ViewShell::Resize();
    }
    int nResizes = 0;
};

// A pane over a toolkit window, as the pane factory makes them.
class WindowPane : public cppo::WeakImplHelper<dfw::XPane>
{
public:
    // The tests also pass a null window, to get a pane that has none.
    explicit WindowPane(::Window* pWindow) : mxWindow(ZAVOrvHelper::GetInterface(pWindow)) {}
    orv::Reference<dfw::XResourceId> getResourceId() override { return {}; }
    bool isAnchorOnly() override { return true; }
    orv::Reference<awt::XWindow> getWindow() override { return mxWindow; }
    orv::Reference<rendering::XCanvas> getCanvas() override { return {}; }

private:
    orv::Reference<awt::XWindow> mxWindow;
};

// A resource that is not a pane.
class PlainResource : public cppo::WeakImplHelper<dfw::XResource>
{
public:
    orv::Reference<dfw::XResourceId> getResourceId() override { return {}; }
    bool isAnchorOnly() override { return false; }
};

class ViewShellWrapperTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override
    {
        // The frame comes first because its window is the parent of both panes, and the view shell
        // needs the frame, a pane and the base.
        mpFrame = qdtest::makeShownFrame(maDocShell, Size(400, 300));
        WorkWindow& rTop = mpFrame->GetWindow();
        mpPane = new ::Window(&rTop);
        mpPane->SetPosSizePixel(Point(0, 0), Size(400, 300));
        mpOtherPane = new ::Window(&rTop);
        mpOtherPane->SetPosSizePixel(Point(0, 0), Size(200, 100));
        mpBase = std::make_unique<qd::ViewShellBase>(mpFrame.get(), &maDoc);
        mpShell = std::make_shared<CountingShell>(mpFrame.get(), mpPane, *mpBase);
        mxId = FH::CreateResourceId(FH::BrevantViewUrl, FH::CenterPaneUrl);
    }
    void TearDown() override
    {
        // Released against the order of creation: the shell was built on the base and the base on
        // the frame. The static toolkit state is reset only when all windows are gone.
        mpShell.reset();
        mpBase.reset();
        mpFrame.reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    // The wrapper shares the shell with the fixture, so the counter can still be read after the
    // wrapper is disposed.
    rtl::Reference<qd::framework::ViewShellWrapper> wrap(::Window* pWindow)
    {
        return new qd::framework::ViewShellWrapper(mpShell, mxId,
                                                   ZAVOrvHelper::GetInterface(pWindow));
    }
    // Callers pass a width that differs from the current one, so that each call is a real change
    // of size.
    void resize(::Window* pWindow, long nWidth)
    {
        pWindow->SetSizePixel(Size(nWidth, pWindow->GetSizePixel().Height()));
    }

    // Declared before the frame, the base and the shell, which are given pointers to these two,
    // and so destroyed after them.
    QdDrawDocument maDoc{DOCUMENT_TYPE_IMPRESS};
    QfxObjectShell maDocShell;
    std::unique_ptr<QfxViewFrame> mpFrame;
    ::Window* mpPane = nullptr; // owned by the frame window
    ::Window* mpOtherPane = nullptr;
    std::unique_ptr<qd::ViewShellBase> mpBase;
    std::shared_ptr<CountingShell> mpShell;
    orv::Reference<dfw::XResourceId> mxId;
};

// The count is 1 from construction, 2 after the new width, still 2 after hiding and moving, and 3
// when the pane is shown again. Disposal ends the listening, so the last resize leaves it at 3.
TEST_F(ViewShellWrapperTest, FollowsThePaneWindowSizeAndVisibilityOnly)
{
    const auto xWrapper = wrap(mpPane);
    EXPECT_EQ(1, mpShell->nResizes); // once at construction
    EXPECT_EQ(mxId.get(), xWrapper->getResourceId().get());
    EXPECT_FALSE(xWrapper->isAnchorOnly());

    resize(mpPane, 390);
    EXPECT_EQ(2, mpShell->nResizes);
    mpPane->Hide();
    mpPane->SetPosPixel(Point(3, 4));
    EXPECT_EQ(2, mpShell->nResizes); // moved and hidden do not reach the shell
    mpPane->Show();
    EXPECT_EQ(3, mpShell->nResizes);

    xWrapper->dispose();
    // Disposal makes the wrapper let go of its view shell, while the resource id stays available.
    EXPECT_EQ(nullptr, xWrapper->GetViewShell());
    resize(mpPane, 380);
    EXPECT_EQ(3, mpShell->nResizes);
    EXPECT_EQ(mxId.get(), xWrapper->getResourceId().get()); // still answers
}

TEST_F(ViewShellWrapperTest, WithoutWindowNothingReachesTheShellUntilRelocated)
{
    const auto xWrapper = wrap(nullptr);
    EXPECT_EQ(0, mpShell->nResizes);
    resize(mpPane, 390);
    EXPECT_EQ(0, mpShell->nResizes);
    // Relocation gives the wrapper its first window and resizes the shell at once, which makes the
    // count 1; the pane's own resize then makes it 2.
    EXPECT_TRUE(xWrapper->relocateToAnchor(new WindowPane(mpOtherPane)));
    EXPECT_EQ(1, mpShell->nResizes);
    resize(mpOtherPane, 190);
    EXPECT_EQ(2, mpShell->nResizes);
    xWrapper->dispose();
}

TEST_F(ViewShellWrapperTest, RelocationMovesTheShellsWindowsAndTheListening)
{
    const auto xWrapper = wrap(mpPane);
    ASSERT_EQ(mpPane, mpShell->GetContentWindow()->GetParent());

    // A resource that is not a pane changes nothing.
    EXPECT_FALSE(xWrapper->relocateToAnchor(new PlainResource));
    EXPECT_FALSE(xWrapper->relocateToAnchor({}));
    // Both refusals must leave the old pane listened to, so this resize still arrives and takes
    // the count from 1 to 2.
    resize(mpPane, 390);
    EXPECT_EQ(2, mpShell->nResizes);

    EXPECT_TRUE(xWrapper->relocateToAnchor(new WindowPane(mpOtherPane)));
    EXPECT_EQ(mpOtherPane, mpShell->GetContentWindow()->GetParent());
    EXPECT_EQ(mpOtherPane, mpShell->GetParentWindow());
    // The move itself resizes the shell once, from 2 to 3. After it the old pane is no longer
    // heard and the new one is, which gives 3 and then 4.
    EXPECT_EQ(3, mpShell->nResizes);
    resize(mpPane, 380);
    EXPECT_EQ(3, mpShell->nResizes);
    resize(mpOtherPane, 180);
    EXPECT_EQ(4, mpShell->nResizes);

    xWrapper->dispose();
    resize(mpOtherPane, 170);
    EXPECT_EQ(4, mpShell->nResizes);
}

// Unlike an anchor that is no pane at all, a pane that cannot be used costs the wrapper its old
// window: after the failure neither the old nor the new pane window reaches the shell.
TEST_F(ViewShellWrapperTest, FailedRelocationsLeaveNoWindowListenedTo)
{
    struct Case
    {
        const char* sName;
        bool bShell;      // the wrapper holds a view shell
        bool bPaneWindow; // the target pane has a window
    };
    for (const Case& c :
         {Case{"no view shell", false, true}, Case{"pane without window", true, false}})
    {
        SCOPED_TRACE(c.sName);
        // Both cases use the same shell, so the counter starts again for each.
        mpShell->nResizes = 0;
        rtl::Reference<qd::framework::ViewShellWrapper> xWrapper(
            new qd::framework::ViewShellWrapper(c.bShell ? mpShell : nullptr, mxId,
                                                ZAVOrvHelper::GetInterface(mpPane)));
        const int nBefore = mpShell->nResizes;
        EXPECT_FALSE(
            xWrapper->relocateToAnchor(new WindowPane(c.bPaneWindow ? mpOtherPane : nullptr)));
        // Without a view shell nBefore is 0, with one it is 1 from construction. The widths are
        // therefore 300 and 100 in the first pass and 301 and 101 in the second, so that the
        // second pass changes the sizes too.
        resize(mpPane, 300 + nBefore);
        resize(mpOtherPane, 100 + nBefore);
        EXPECT_EQ(nBefore, mpShell->nResizes);
        xWrapper->dispose();
    }
}

TEST_F(ViewShellWrapperTest, AWindowThatDiesIsForgotten)
{
    const auto xWrapper = wrap(mpOtherPane);
    // The window goes while the wrapper still listens to it. The wrapper has to drop it at that
    // moment, or dispose would call into a deleted object. The count stays at the 1 from
    // construction, so the death is not taken for a resize.
    delete mpOtherPane;
    mpOtherPane = nullptr;
    xWrapper->dispose(); // nothing left to unregister from
    EXPECT_EQ(1, mpShell->nResizes);
}

TEST_F(ViewShellWrapperTest, TunnelAnswersOnlyWithItsOwnId)
{
    const auto xWrapper = wrap(mpPane);
    // Only the plain interface is passed in, so the tunnel itself has to find the way back to the
    // implementation object.
    const orv::Reference<orv::XInterface> xView(static_cast<dfw::XView*>(xWrapper.get()));
    EXPECT_EQ(xWrapper.get(), cppo::getFromTunnel<qd::framework::ViewShellWrapper>(xView));
    // A foreign id, a sequence of 15 bytes and an empty one all get 0, which cannot be mistaken
    // for the address of an object.
    EXPECT_EQ(0, xWrapper->getSomething(cppo::createTunnelId()));
    EXPECT_EQ(0, xWrapper->getSomething(orv::Sequence<sal_Int8>(15)));
    EXPECT_EQ(0, xWrapper->getSomething({}));
    xWrapper->dispose();
}
} // namespace
