// Dragging beyond the edge of the view window scrolls the view: after the scroll delay, then one
// line per step while the pointer stays out, on the virtual clock.
#include "drawediting.hxx"

#include <guikit/svapp.hxx>

#include <gtest/gtest.h>

namespace
{
class AutoScrolling : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        qdtest::DrawEditingFixture::SetUp();
        // Close enough that the page is larger than the window and can scroll.
        mpShell->SetZoom(400);
        settle();
    }
    /** The logical position shown at the window's top left corner. */
    Point origin() { return logic(Point(0, 0)); }
    /** A pixel beyond the window's right edge, at the height of its middle. */
    Point beyondRight()
    {
        const Size aOut = win().GetOutputSizePixel();
        return Point(aOut.Width() + 20, aOut.Height() / 2);
    }
};

TEST_F(AutoScrolling, ADragBeyondTheEdgeScrollsAfterTwoSecondsThenEveryFiftyMilliseconds)
{
    // The selection tool's rubber band and the rectangle tool's new frame both scroll.
    struct Tool
    {
        const char16_t* pCommand;
        const char* pName;
    };
    for (const Tool& rTool :
         {Tool{u".orv:SelectObject", "selection"}, Tool{u".orv:Rect", "rectangle"}})
    {
        const char* pTool = rTool.pName;
        ASSERT_EQ(run(rTool.pCommand), QfxDispatchError::None) << pTool;
        const Point aStart = origin();
        press(Point(100, 100));
        moveTo(Point(140, 120));
        moveTo(beyondRight());
        Application::AdvanceTime(1999);
        EXPECT_EQ(origin(), aStart) << pTool << ": not before the delay";
        Application::AdvanceTime(1);
        const Point aFirst = origin();
        EXPECT_GT(aFirst.X(), aStart.X()) << pTool << ": towards the right";
        EXPECT_EQ(aFirst.Y(), aStart.Y()) << pTool;
        Application::AdvanceTime(49);
        EXPECT_EQ(origin(), aFirst) << pTool;
        Application::AdvanceTime(1);
        // The same line again (the pixel grid may round the logical origin by one).
        EXPECT_NEAR(origin().X() - aFirst.X(), aFirst.X() - aStart.X(), 1) << pTool;
        // Back inside the scrolling stops; out again during the same press it goes on at once.
        moveTo(Point(200, 120));
        const Point aInside = origin();
        Application::AdvanceTime(500);
        EXPECT_EQ(origin(), aInside) << pTool;
        moveTo(beyondRight());
        EXPECT_GT(origin().X(), aInside.X()) << pTool;
        // The release ends it: no scrolling however long the pointer stays.
        release(beyondRight());
        const Point aReleased = origin();
        Application::AdvanceTime(3000);
        EXPECT_EQ(origin(), aReleased) << pTool;
    }
}

TEST_F(AutoScrolling, APointerNeverInsideSinceTheToolStartedDoesNotScroll)
{
    ASSERT_EQ(run(u".orv:Rect"), QfxDispatchError::None);
    const Point aStart = origin();
    press(Point(100, 100));
    moveTo(beyondRight());
    Application::AdvanceTime(3000);
    EXPECT_EQ(origin(), aStart);
    release(beyondRight());
}
} // namespace
