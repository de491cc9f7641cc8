// The change-of-case commands in a slide's text: posted keys into the text edit, the commands
// through the dispatcher, the object's text and attributes checked after the edit, one undo
// step; and their state with and without Asian language support.
#include "drawediting.hxx"

#include <shapekit/editview.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/textitems.hxx>
#include <uitools/langoptions.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
// The tests start from a slide with a title and an empty undo list. olv() and edited() need the
// text edit that open() starts; text(title()) reads the object after Escape has ended it.
class DrawChangeCase : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        page().SetAutoLayout(AUTOLAYOUT_TITLE, true, true);
        // Cleared after the layout is set, so that what the set-up recorded is not counted with
        // the steps of a test.
        maUndoManager.Clear();
    }
    void TearDown() override
    {
        // The option is set through a static call and outlives the fixture, so it is put back
        // here; TearDown runs after a failed ASSERT too.
        QvtLanguageOptions::SetAsianSupport(false);
        DrawEditingFixture::TearDown();
    }
    QdrObject* title() { return page().GetPresObj(PRESOBJ_TITLE); }
    void open()
    {
        view().UnmarkAllObj();
        view().MarkObj(title(), view().GetQdrPageView());
        ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
        ASSERT_TRUE(view().IsTextEdit());
    }
    OutlinerView& olv() { return *view().GetTextEditOutlinerView(); }
    std::string edited()
    {
        return std::string(view().GetTextEditOutliner()->GetText().toUtf8().view());
    }
    QfxItemState state(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState);
    }
};

TEST_F(DrawChangeCase, EachCommandChangesTheSelectionOrTheWordAtTheCaret)
{
    QvtLanguageOptions::SetAsianSupport(true);
    open();
    const struct
    {
        const char16_t* pCommand;
        const char* pText;
        // Two numbers are a caret, paragraph and index; four are a range. Index 3 in "ONE TWO"
        // touches the end of ONE and still counts as on that word, while index 4 in "one  two"
        // lies between the two blanks and touches neither word.
        ESelection aSel;
        const char* pExpected;
        // The direction counts as well as the extent. In "groß und klein" the range runs from 8
        // back to 0; ß becomes SS, so "groß und" with 8 characters turns into "GROSS UND" with 9,
        // and the range has to run from 9 back to 0.
        ESelection aAfter;
    } aCases[] = {
        // No selection: the word at the caret, and the caret stays.
        {u".orv:ChangeCaseToUpper", "one two three", ESelection(0, 5), "one TWO three",
         ESelection(0, 5)},
        {u".orv:ChangeCaseToLower", "ONE TWO", ESelection(0, 3), "one TWO", ESelection(0, 3)},
        // Off a word nothing changes.
        {u".orv:ChangeCaseToUpper", "one  two", ESelection(0, 4), "one  two", ESelection(0, 4)},
        // A selection, made backwards, stays selected over the changed text.
        {u".orv:ChangeCaseToUpper", "groß und klein", ESelection(0, 8, 0, 0), "GROSS UND klein",
         ESelection(0, 9, 0, 0)},
        {u".orv:UperFirstLetter", "the QUICK fox", ESelection(0, 0, 0, 13), "The Quick Fox",
         ESelection(0, 0, 0, 13)},
        {u".orv:UperLowerChange", "Hello World", ESelection(0, 0, 0, 11), "hELLO wORLD",
         ESelection(0, 0, 0, 11)},
        {u".orv:ChangeCaseToKatakana", "ひらがな", ESelection(0, 0, 0, 4), "ヒラガナ",
         ESelection(0, 0, 0, 4)},
        {u".orv:ChangeCaseToHiragana", "カタカナ", ESelection(0, 2), "かたかな", ESelection(0, 2)},
        {u".orv:ChangeCaseToFullWidth", "ab 12", ESelection(0, 0, 0, 5), "ａｂ　１２",
         ESelection(0, 0, 0, 5)},
        {u".orv:ChangeCaseToHalfWidth", "ＡＢ", ESelection(0, 0, 0, 2), "AB",
         ESelection(0, 0, 0, 2)},
    };
    for (const auto& c : aCases)
    {
        SCOPED_TRACE(c.pText);
        // The cases share one edit, so the whole text is selected for InsertText to replace what
        // the previous case left. The selection under test is set after that, as the insertion
        // moves the caret.
        olv().SetSelection(ESelection(0, 0, EE_PARA_ALL, EE_INDEX_NOT_FOUND));
        olv().InsertText(rtl::OUString::fromUtf8(c.pText));
        olv().SetSelection(c.aSel);
        ASSERT_EQ(run(c.pCommand), QfxDispatchError::None);
        EXPECT_EQ(edited(), c.pExpected);
        EXPECT_EQ(olv().GetSelection(), c.aAfter);
    }
}

TEST_F(DrawChangeCase, TheTextKeepsItsAttributesAndTheChangeIsOneUndoStep)
{
    open();
    type("big day");
    QfxItemSet aBold(view().GetTextEditOutliner()->GetEmptyItemSet());
    aBold.Put(QvxWeightItem(WEIGHT_BOLD));
    view().GetTextEditOutliner()->QuickSetAttribs(aBold, ESelection(0, 0, 0, 3));
    key(KEY_ESCAPE);
    ASSERT_EQ(text(title()), "big day");
    // Counted once the first edit has ended, so the typing is in the base and the second edit
    // alone is measured.
    const size_t nSteps = maUndoManager.GetUndoActionCount();

    open();
    // The caret into "big" by keys: Home, then one to the right.
    key(KEY_HOME);
    key(KEY_RIGHT);
    ASSERT_EQ(run(u".orv:ChangeCaseToUpper"), QfxDispatchError::None);
    EXPECT_EQ(olv().GetSelection(), ESelection(0, 1));
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    ASSERT_EQ(run(u".orv:UperFirstLetter"), QfxDispatchError::None);
    key(KEY_ESCAPE);
    EXPECT_EQ(text(title()), "Big Day");
    const EditTextObject& rText = title()->GetOutlinerParaObject()->GetTextObject();
    ASSERT_EQ(rText.paras().size(), 1u);
    // One attribute with the old bounds shows that replacing the letters neither split the bold
    // run nor spread it to "Day".
    ASSERT_EQ(rText.paras()[0].aCharAttribs.size(), 1u);
    const EECharAttrib& rBold = rText.paras()[0].aCharAttribs[0];
    EXPECT_EQ(rBold.pItem->Which(), EE_CHAR_WEIGHT);
    EXPECT_EQ(rBold.nStart, 0);
    EXPECT_EQ(rBold.nEnd, 3);
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nSteps + 1) << "both changes, one edit";

    ASSERT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(text(title()), "big day");
}

TEST_F(DrawChangeCase, TheCommandsWorkInEditedTextAndTheAsianOnesWithAsianSupport)
{
    const sal_uInt16 aLatin[] = {10912, 10913, 13002, 13003};
    const sal_uInt16 aAsian[] = {10914, 10915, 10916, 10917};
    QfxBindings& rBindings = mpFrame->GetBindings();
    for (bool bAsian : {false, true})
    {
        SCOPED_TRACE(bAsian ? "Asian support" : "western");
        QvtLanguageOptions::SetAsianSupport(bAsian);
        // The second pass begins with the edit opened by the first still running; it has to end
        // before the state without text edit can be checked.
        if (view().IsTextEdit())
            key(KEY_ESCAPE);
        for (sal_uInt16 n : aLatin)
            EXPECT_EQ(state(n), QFX_ITEM_DISABLED) << n << " without text edit";
        for (sal_uInt16 n : aAsian)
            EXPECT_EQ(state(n), QFX_ITEM_DISABLED) << n << " without text edit";
        open();
        for (sal_uInt16 n : aLatin)
            EXPECT_NE(state(n), QFX_ITEM_DISABLED) << n;
        for (sal_uInt16 n : aAsian)
        {
            EXPECT_EQ(state(n) != QFX_ITEM_DISABLED, bAsian) << n;
            EXPECT_EQ(rBindings.IsVisible(n), bAsian) << n;
        }
    }
}

TEST_F(DrawChangeCase, OutsideTextEditTheObjectsAreLeftAlone)
{
    open();
    type("keep");
    key(KEY_ESCAPE);
    // With the title marked, the refusal below comes from the missing text edit and not from an
    // empty selection.
    view().MarkObj(title(), view().GetQdrPageView());
    const size_t nSteps = maUndoManager.GetUndoActionCount();
    EXPECT_EQ(run(u".orv:ChangeCaseToUpper"), QfxDispatchError::Disabled);
    // Run straight on the shell, past its state, it changes nothing either.
    QfxRequest aReq(10912, QFX_CALLMODE_SYNCHRON, maDoc.GetItemPool());
    mpShell->ExecuteSlot(aReq);
    EXPECT_EQ(text(title()), "keep");
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), nSteps);
}
} // namespace
