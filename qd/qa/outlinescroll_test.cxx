// The outline view scrolled as a person scrolls it: with its scroll bars, the mouse wheel and
// the page keys. What the window paints moves with the bars, and the caret's slide is the
// current one wherever the keys take it.
#include "outlinefixture.hxx"

#include <guikit/event.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/scrbar.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
class OutlineScroll : public qdtest::OutlineShellFixture
{
protected:
    void SetUp() override
    {
        OutlineShellFixture::SetUp();
        // Eight slides of five points each: far more than the window shows.
        for (int nSlide = 1; nSlide <= 8; ++nSlide)
        {
            if (nSlide > 1)
            {
                key(KEY_RETURN);
                key(KEY_TAB, 0, KEY_SHIFT);
            }
            type(("Slide" + std::to_string(nSlide)).c_str());
            for (int nPoint = 1; nPoint <= 5; ++nPoint)
            {
                key(KEY_RETURN);
                if (nPoint == 1)
                    key(KEY_TAB);
                type(("p" + std::to_string(nSlide) + "." + std::to_string(nPoint)).c_str());
            }
        }
        key(KEY_HOME, 0, KEY_MOD1);
        ASSERT_EQ(doc().GetQdPageCount(PK_STANDARD), 8u);
    }
    qd::Window& win() { return *mpShell->GetActiveWindow(); }
    /** The text painted highest in the window, and its top in pixels. */
    std::string topText(long* pTop = nullptr)
    {
        win().Erase();
        mpShell->Paint(Rectangle(Point(), win().GetOutputSizePixel()), &win());
        const GDIMetaFile& rPainted = win().GetPaintedContent();
        std::string sTop;
        long nTop = LONG_MAX;
        for (size_t i = 0; i < rPainted.GetActionCount(); ++i)
            if (const auto* pText = dynamic_cast<const MetaTextAction*>(rPainted.GetAction(i)))
            {
                const std::string s = pText->GetText().toUtf8().getStr();
                const long nY = win().LogicToPixel(pText->GetPoint()).Y();
                // Slide numbers and bullets stand beside the texts.
                if (s.size() > 2 && nY >= 0 && nY < nTop)
                {
                    nTop = nY;
                    sTop = s;
                }
            }
        if (pTop)
            *pTop = nTop;
        return sTop;
    }
    ScrollBar& vbar() { return *mpShell->GetVerticalScrollBar(); }
    long slideOfCaret()
    {
        const QdPage* pPage = mpShell->GetActualPage();
        return pPage ? (long(pPage->GetPageNum()) - 1) / 2 + 1 : 0;
    }
};

// The vertical bar dragged down shows later slides at the window's top, back up the first;
// the caret stays where it was, and with it the current slide.
TEST_F(OutlineScroll, TheVerticalBarScrollsTheTextAndLeavesTheCaret)
{
    ASSERT_EQ(topText(), "Slide1");
    const long nMax = vbar().GetRangeMax() - vbar().GetVisibleSize();
    ASSERT_GT(nMax, 0) << "the text is taller than the window";
    vbar().DoScroll(nMax / 2);
    const std::string sMiddle = topText();
    EXPECT_NE(sMiddle, "Slide1");
    EXPECT_NE(sMiddle, "");
    vbar().DoScroll(nMax);
    const std::string sEnd = topText();
    EXPECT_NE(sEnd, sMiddle);
    EXPECT_EQ(slideOfCaret(), 1) << "scrolling does not move the caret";
    vbar().DoScroll(0);
    EXPECT_EQ(topText(), "Slide1");
}

// A line step of the bar moves the text up by a line or so, not by a page.
TEST_F(OutlineScroll, ALineStepMovesTheTextByALine)
{
    long nBefore = 0;
    ASSERT_EQ(topText(&nBefore), "Slide1");
    vbar().DoScrollAction(SCROLL_LINEDOWN);
    long nAfter = 0;
    const std::string sAfter = topText(&nAfter);
    const long nLine =
        win().LogicToPixel(Size(0, view().GetOutliner().GetLineHeight(1, 0))).Height();
    // The first line went up past the top, or the text moved up by less than a window.
    EXPECT_TRUE(sAfter != "Slide1" || nAfter < nBefore) << sAfter;
    EXPECT_LT(std::abs(nBefore - nAfter), 3 * nLine + 2);
}

// The wheel scrolls the outline three lines a notch, and back.
TEST_F(OutlineScroll, TheWheelScrollsTheOutline)
{
    ASSERT_EQ(topText(), "Slide1");
    const long nBefore = vbar().GetThumbPos();
    const Point aMiddle(win().GetOutputSizePixel().Width() / 2,
                        win().GetOutputSizePixel().Height() / 2);
    for (int i = 0; i < 3; ++i)
    {
        const CommandWheelData aDown(-120, -1, 3, COMMAND_WHEEL_SCROLL, 0, false);
        mpShell->Command(CommandEvent(aMiddle, COMMAND_WHEEL, true, &aDown), &win());
    }
    EXPECT_GT(vbar().GetThumbPos(), nBefore);
    EXPECT_NE(topText(), "Slide1");
    for (int i = 0; i < 3; ++i)
    {
        const CommandWheelData aUp(120, 1, 3, COMMAND_WHEEL_SCROLL, 0, false);
        mpShell->Command(CommandEvent(aMiddle, COMMAND_WHEEL, true, &aUp), &win());
    }
    EXPECT_EQ(vbar().GetThumbPos(), nBefore);
    EXPECT_EQ(topText(), "Slide1");
}

// Page Down moves the caret a window further down and the text with it, so that the caret
// stays in sight; the current slide follows the caret.
TEST_F(OutlineScroll, PageDownTakesTheCaretAndTheTextAlong)
{
    for (int i = 0; i < 3; ++i)
        key(KEY_PAGEDOWN);
    EXPECT_GT(slideOfCaret(), 1);
    EXPECT_NE(topText(), "Slide1");
    // The caret is inside the window.
    OutlinerView* pView = view().GetActiveOutlinerView();
    ASSERT_NE(pView, nullptr);
    const Rectangle aShown = win().PixelToLogic(Rectangle(Point(), win().GetOutputSizePixel()));
    const Rectangle aCaret = pView->GetEditView().GetCaretRect();
    EXPECT_TRUE(aShown.IsInside(aCaret.TopLeft()) && aShown.IsInside(aCaret.BottomLeft()))
        << aCaret.Top() << " outside " << aShown.Top() << ".." << aShown.Bottom();
    EXPECT_EQ(mpShell->GetPreviewPage(), mpShell->GetActualPage());
    const int nDown = slideOfCaret();
    key(KEY_PAGEUP);
    EXPECT_LT(slideOfCaret(), nDown);
    key(KEY_HOME, 0, KEY_MOD1);
    EXPECT_EQ(slideOfCaret(), 1);
    EXPECT_EQ(topText(), "Slide1");
}

} // namespace
