// The keys every editing function shares on a drawing view: Page Up and Page Down step through
// the slides, Home and End go to the first and the last, the numeric block's plus and minus
// zoom in and out; a character typed on a marked text object starts its text.
#include "drawediting.hxx"

#include <docmodel/qdpage.hxx>

#include <guikit/event.hxx>
#include <shapekit/svdotext.hxx>

#include <gtest/gtest.h>

namespace
{
class FunctionKeys : public qdtest::DrawEditingFixture
{
protected:
    // Integer division turns page numbers 1, 3, 5 and 7 into slides 0, 1, 2 and 3.
    sal_uInt16 slide() { return sal_uInt16((mpShell->GetCurrentPage()->GetPageNum() - 1) / 2); }
};

TEST_F(FunctionKeys, PageKeysStepThroughTheSlidesAndHomeAndEndGoToTheEnds)
{
    // Three added pages give four slides, so 3 is the last index in the table below.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(run(u".orv:InsertPage"), QfxDispatchError::None);
    // The first row counts from slide 0, whichever slide the insertions left current.
    mpShell->SwitchPage(0);
    settle();
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    struct Step
    {
        sal_uInt16 nKey;
        sal_uInt16 nModifier;
        // The slide expected after the key. Each row starts where the one before it ended, so the
        // order of the rows matters.
        sal_uInt16 nSlide;
    } const aSteps[] = {
        {KEY_PAGEDOWN, 0, 1}, {KEY_PAGEDOWN, 0, 2},
        {KEY_PAGEDOWN, 0, 3}, {KEY_PAGEDOWN, 0, 3}, // nothing after the last
        {KEY_PAGEUP, 0, 2},   {KEY_HOME, 0, 0},
        {KEY_PAGEUP, 0, 0},                              // nothing before the first
        {KEY_END, 0, 3},      {KEY_PAGEUP, KEY_MOD1, 3}, // Ctrl is for the layer tabs
    };
    for (const Step& s : aSteps)
    {
        // The middle argument is the typed character; 0 means the key brings none.
        key(s.nKey, 0, s.nModifier);
        EXPECT_EQ(slide(), s.nSlide) << s.nKey << " " << s.nModifier;
    }
}

TEST_F(FunctionKeys, PlusAndMinusZoomByAHalfAndByAThird)
{
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    mpShell->SetZoom(100);
    settle();
    // The values below follow from exactly 100, so a different start ends the test here.
    ASSERT_EQ(win().GetZoom(), 100);
    // Plus multiplies by 3/2, 100 to 150, and minus by 2/3, 150 back to 100. The next minus gives
    // 66.67, which is cut to 66, not rounded to 67.
    key(KEY_ADD);
    EXPECT_EQ(win().GetZoom(), 150);
    key(KEY_SUBTRACT);
    EXPECT_EQ(win().GetZoom(), 100);
    key(KEY_SUBTRACT);
    EXPECT_EQ(win().GetZoom(), 66);
}
} // namespace

namespace
{
TEST_F(FunctionKeys, ReturnOpensTheTextOfTheOneMarkedObject)
{
    QdrObject* pRect = drawRect(Point(60, 60), Point(200, 140));
    ASSERT_NE(pRect, nullptr);
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    view().MarkObj(pRect, view().GetQdrPageView());
    key(KEY_RETURN);
    EXPECT_TRUE(view().IsTextEdit());
    EXPECT_EQ(view().GetTextEditObject(), pRect);
    type("Hi");
    // Escape ends the edit, and the text is then read from the object itself.
    key(KEY_ESCAPE);
    EXPECT_EQ(text(pRect), "Hi");

    // Two marked: Return is not taken and nothing opens.
    key(KEY_ESCAPE);
    QdrObject* pOther = drawRect(Point(220, 60), Point(300, 140));
    // Selecting is chosen again so that Return meets the selection function, whatever drawRect
    // left active.
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    view().MarkObj(pRect, view().GetQdrPageView());
    view().MarkObj(pOther, view().GetQdrPageView());
    key(KEY_RETURN);
    EXPECT_FALSE(view().IsTextEdit());
}
} // namespace

namespace
{
TEST_F(FunctionKeys, CtrlReturnEditsTheFirstTextOfTheSlideOrAddsASlide)
{
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    // No text object: a new slide.
    const sal_uInt16 nSlides = maDoc.GetQdPageCount(PK_STANDARD);
    key(KEY_RETURN, 0, KEY_MOD1);
    EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), nSlides + 1);

    // The added slide may now be the current one; the objects below belong on the first.
    mpShell->SwitchPage(0);
    settle();
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    // The rectangle goes in before the text object, so a search that took simply the first object
    // would open the wrong one.
    drawRect(Point(20, 20), Point(60, 60));
    auto* pText = new QdrTextObj(OBJ_TEXT, logicRect(Point(80, 80), Point(200, 120)));
    page().InsertObject(pText);
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    // With no mark left, the text object has to be found on the slide itself.
    view().UnmarkAllObj();
    key(KEY_RETURN, 0, KEY_MOD1);
    EXPECT_TRUE(view().IsTextEdit());
    EXPECT_EQ(view().GetTextEditObject(), pText) << "the first text frame, not the rectangle";
    // Still one more than at the start: this second Ctrl+Return opened a text and added no slide.
    EXPECT_EQ(maDoc.GetQdPageCount(PK_STANDARD), nSlides + 1);
}
} // namespace

namespace
{
TEST_F(FunctionKeys, PointAndCommaGoForthAndBackThroughTheZoomList)
{
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    ASSERT_EQ(run(u".orv:Zoom100Percent"), QfxDispatchError::None);
    settle();
    // Read back from the window, since the test compares the two zooms with each other and not
    // with fixed numbers.
    const long nFirst = win().GetZoom();
    ASSERT_EQ(run(u".orv:ZoomPage"), QfxDispatchError::None);
    settle();
    const long nSecond = win().GetZoom();
    // With equal zooms, a step back or forth could not be told from no step at all.
    ASSERT_NE(nFirst, nSecond);
    key(KEY_COMMA);
    EXPECT_EQ(win().GetZoom(), nFirst) << "back";
    key(KEY_POINT);
    EXPECT_EQ(win().GetZoom(), nSecond) << "forth";
    // The list ends at the second zoom, so another step forward keeps it.
    key(KEY_POINT);
    EXPECT_EQ(win().GetZoom(), nSecond) << "nothing further";
}
} // namespace

namespace
{
TEST_F(FunctionKeys, ACharacterTypedOnTheOneMarkedTextObjectStartsItsText)
{
    QdrObject* pRect = drawRect(Point(60, 60), Point(200, 140));
    ASSERT_NE(pRect, nullptr);
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    view().MarkObj(pRect, view().GetQdrPageView());
    // No Return comes first: the "H" must both open the edit and arrive in it.
    type("Hi");
    EXPECT_TRUE(view().IsTextEdit());
    EXPECT_EQ(view().GetTextEditObject(), pRect);
    key(KEY_ESCAPE);
    EXPECT_EQ(text(pRect), "Hi") << "the first character is not lost";

    // With Ctrl the key is a shortcut, not text; with two marked no text is chosen.
    key(KEY_ESCAPE);
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    view().MarkObj(pRect, view().GetQdrPageView());
    // Key code 0 with a character stands for plain typing, so Ctrl is the one thing that differs
    // from the case above.
    key(0, u'x', KEY_MOD1);
    EXPECT_FALSE(view().IsTextEdit());
    QdrObject* pOther = drawRect(Point(220, 60), Point(300, 140));
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    view().MarkObj(pRect, view().GetQdrPageView());
    view().MarkObj(pOther, view().GetQdrPageView());
    type("x");
    EXPECT_FALSE(view().IsTextEdit());
    // Neither object may have taken the "x", even without an open edit.
    EXPECT_EQ(text(pRect), "Hi");
    EXPECT_EQ(text(pOther), "");
}

TEST_F(FunctionKeys, ACharacterWithNothingMarkedStartsTheEmptyTitleOfTheSlide)
{
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    // The slide has no title yet, so the character has nowhere to go and is dropped.
    type("x");
    EXPECT_FALSE(view().IsTextEdit()) << "no title on the slide";

    // Setting the layout is what creates the title object, still empty, that the next lines fetch.
    page().SetAutoLayout(AUTOLAYOUT_TITLE, true);
    settle();
    QdrObject* pTitle = page().GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(pTitle, nullptr);
    ASSERT_TRUE(pTitle->IsEmptyPresObj());
    // Leaves the title unmarked, so that typing has to find it through the slide and not through a
    // mark.
    view().UnmarkAllObj();
    type("Ab");
    ASSERT_TRUE(view().IsTextEdit());
    EXPECT_EQ(view().GetTextEditObject(), pTitle);
    key(KEY_ESCAPE);
    // An exact match: nothing the empty title held before stays around the typed text.
    EXPECT_EQ(text(pTitle), "Ab");

    // A title that has its text is not typed over.
    key(KEY_ESCAPE);
    ASSERT_EQ(run(u".orv:SelectObject"), QfxDispatchError::None);
    view().UnmarkAllObj();
    // The title is no longer empty, so the same key that would have opened it before now does
    // nothing.
    type("z");
    EXPECT_FALSE(view().IsTextEdit());
    EXPECT_EQ(text(pTitle), "Ab");
}
} // namespace
