// A window split in two by a splitter the user drags: the parts follow the bar, the bar stays
// inside the window, a hidden first part leaves the whole area to the second, and the focus
// goes to the first part.
#include <control/splitterview.hxx>

#include <guikit/event.hxx>
#include <guikit/split.hxx>
#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

#include <memory>

namespace
{

Rectangle placeOf(const Window& rWindow)
{
    return Rectangle(rWindow.GetPosPixel(), rWindow.GetSizePixel());
}

class SplitterViewTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        Application::ImplResetForTest();
        m_pTop = std::make_unique<WorkWindow>(nullptr);
        m_pTop->SetPosSizePixel(Point(0, 0), Size(400, 300));
        m_pTop->Show();
        m_pView = new dared::OSplitterView(m_pTop.get(), vertical());
        m_pFirst = new Window(m_pView);
        m_pSecond = new Window(m_pView);
        m_pSplitter = new Splitter(m_pView, vertical() ? WB_HORZ : WB_VERT);
        m_pFirst->Show();
        m_pSecond->Show();
        m_pView->Show();
        if (vertical())
            m_pSplitter->SetSizePixel(Size(4, 300));
        else
            m_pSplitter->SetSizePixel(Size(400, 4));
        m_pView->SetPosSizePixel(Point(0, 0), Size(400, 300));
        m_pView->set(m_pSecond, m_pFirst);
    }
    void TearDown() override
    {
        m_pTop.reset();
        Application::ImplResetForTest();
    }

    static bool vertical() { return GetParam(); }
    /** The rectangle along the splitting axis: x from a, width w; the other axis whole. */
    static Rectangle part(long a, long w)
    {
        return vertical() ? Rectangle(Point(a, 0), Size(w, 300))
                          : Rectangle(Point(0, a), Size(400, w));
    }
    /** Drags the bar by the mouse to a (in the view's coordinates). */
    void drag(long a)
    {
        const Point aStart(1, 1);
        const Point aBarPos = m_pSplitter->GetPosPixel();
        const Point aEnd = vertical() ? Point(a - aBarPos.X(), 1) : Point(1, a - aBarPos.Y());
        m_pSplitter->DispatchMouseButtonDown(MouseEvent(aStart, 1, 0, MOUSE_LEFT));
        m_pSplitter->DispatchMouseMove(MouseEvent(aEnd, 0, MOUSE_DRAGMOVE, MOUSE_LEFT));
        m_pSplitter->DispatchMouseButtonUp(MouseEvent(aEnd, 1, 0, MOUSE_LEFT));
    }

    std::unique_ptr<WorkWindow> m_pTop;
    dared::OSplitterView* m_pView = nullptr;
    Window* m_pFirst = nullptr;
    Window* m_pSecond = nullptr;
    Splitter* m_pSplitter = nullptr;
};

} // namespace

TEST_P(SplitterViewTest, ThePartsFollowTheBarAndTheBarStaysInside)
{
    // 80 application-font units across: 120 pixels in this toolkit.
    m_pView->setSplitter(m_pSplitter);
    const long nExtent = vertical() ? 400 : 300;
    EXPECT_EQ(placeOf(*m_pFirst), part(0, 120));
    EXPECT_EQ(placeOf(*m_pSplitter), part(120, 4));
    EXPECT_EQ(placeOf(*m_pSecond), part(124, nExtent - 124));

    drag(200);
    EXPECT_EQ(placeOf(*m_pFirst), part(0, 200));
    EXPECT_EQ(placeOf(*m_pSecond), part(204, nExtent - 204));

    // Dragged beyond the far edge, the bar is put back inside.
    drag(nExtent + 50);
    EXPECT_EQ(placeOf(*m_pSplitter), part(nExtent - 4, 4));
    EXPECT_EQ(placeOf(*m_pSecond), part(nExtent, 0));

    // At the near edge it moves to 30 % of the window.
    drag(0);
    EXPECT_EQ(placeOf(*m_pFirst), part(0, nExtent * 3 / 10));
    EXPECT_EQ(placeOf(*m_pSplitter), part(nExtent * 3 / 10, 4));
}

TEST_P(SplitterViewTest, AHiddenFirstPartLeavesTheWholeAreaToTheSecond)
{
    m_pView->setSplitter(m_pSplitter);
    m_pFirst->Hide();
    m_pView->SetPosSizePixel(Point(0, 0), Size(400, 300));
    m_pView->Resize();
    EXPECT_EQ(placeOf(*m_pSecond), Rectangle(Point(0, 0), Size(400, 300)));

    // Without a splitter the same.
    m_pFirst->Show();
    m_pView->setSplitter(nullptr);
    m_pView->Resize();
    EXPECT_EQ(placeOf(*m_pSecond), Rectangle(Point(0, 0), Size(400, 300)));
}

TEST_P(SplitterViewTest, TheFocusGoesToTheFirstPartElseTheSecond)
{
    m_pView->GrabFocus();
    EXPECT_TRUE(m_pFirst->HasFocus());
    m_pView->set(m_pSecond, nullptr);
    m_pTop->GrabFocus();
    m_pView->GrabFocus();
    EXPECT_TRUE(m_pSecond->HasFocus());
}

INSTANTIATE_TEST_SUITE_P(Axes, SplitterViewTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& rInfo)
                         { return rInfo.param ? "SideBySide" : "OneAboveTheOther"; });
