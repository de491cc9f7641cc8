// Formatting text while it is edited: the text object bar above the draw view shell, its
// commands through the dispatcher on text typed and selected by posted key events, the states
// it shows, and the attributes the text object keeps once the edit ends.
#include "drawediting.hxx"

#include <view/textobjectbar.hxx>

#include <docmodel/qdpage.hxx>
#include <pres.hxx>

#include <shapekit/editeng.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/svdotable.hxx>
#include <shapekit/textitems.hxx>
#include <guikit/display.hxx>
#include <i18npool/mslangid.hxx>
#include <uitools/langoptions.hxx>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace
{
// Slot ids the tests hand to the dispatcher as plain numbers, to execute a command or to query its
// state. The weight and font ids also become the which ids of the items passed as arguments, so a
// command finds its argument under its own slot.
constexpr sal_uInt16 SID_ATTR_CHAR_FONT = 10007, SID_ATTR_CHAR_WEIGHT = 10009,
                     SID_ATTR_CHAR_POSTURE = 10008, SID_ATTR_CHAR_UNDERLINE = 10014,
                     SID_ATTR_CHAR_STRIKEOUT = 10013, SID_ATTR_PARA_ADJUST_LEFT = 10028,
                     SID_ATTR_PARA_ADJUST_CENTER = 10030, SID_ATTR_PARA_LINESPACE_10 = 10034,
                     SID_ATTR_PARA_LINESPACE_15 = 10035, SID_SET_SUPER_SCRIPT = 10294,
                     SID_SET_SUB_SCRIPT = 10295, SID_OUTLINE_LEFT = 10152,
                     SID_OUTLINE_RIGHT = 10153, SID_TEXTDIRECTION_LEFT_TO_RIGHT = 10907,
                     SID_TEXTDIRECTION_TOP_TO_BOTTOM = 10908, SID_OUTLINE_BULLET_DEFAULT = 20138,
                     SID_PARASPACE_INCREASE = 27346, SID_PARASPACE_DECREASE = 27347,
                     SID_FONTSIZE_INCREASE = 27514;

// Drives the bar through the dispatcher only: exec() runs a command, state() and its wrappers read
// what the bar reports while the text is open, and attribute() reads what the object stored once
// the edit has ended.
class TextObjectBarTest : public qdtest::DrawEditingFixture
{
protected:
    // The bar was built on the shell and the view, so it goes before the base class takes those
    // down. A test that never pushed a bar, or that dropped its own, leaves mpBar null and skips
    // this part.
    void TearDown() override
    {
        if (mpBar)
        {
            // The dispatcher holds a reference to the bar, so the bar leaves the stack before it
            // is deleted.
            mpDispatcher->Pop(*mpBar);
            mpDispatcher->Flush();
            mpBar.reset();
        }
        // The setting is static and outlives the fixture. Left on, it would enable the text
        // direction commands in later tests of the same process.
        QvtLanguageOptions::SetAsianSupport(false);
        DrawEditingFixture::TearDown();
    }
    // Expects no bar on the stack: assigning to mpBar deletes the previous one, so a test that
    // types several frames pops and resets the bar between them.
    void pushBar()
    {
        mpBar = std::make_unique<qd::TextObjectBar>(mpShell.get(), maDoc.GetItemPool(), &view());
        mpDispatcher->Push(*mpBar);
        mpDispatcher->Flush();
    }
    /** A new text frame with the text typed, open for editing, the bar pushed. */
    QdrObject* typeFrame(const char* pText)
    {
        // EXPECT instead of ASSERT, because gtest's fatal assertions return without a value and
        // cannot stand in a method that returns a pointer. After a failure here the method
        // therefore runs on.
        EXPECT_EQ(run(u".orv:Text"), QfxDispatchError::None);
        click(Point(100, 100));
        EXPECT_TRUE(view().IsTextEdit());
        type(pText);
        pushBar();
        // Index 0 is the new frame only if the page was empty before, so a loop that calls this
        // must remove its frame at the end of each round.
        return obj(0);
    }
    // Extends the selection backwards from the cursor, which stands behind the last character
    // after typing: 5 steps in "Hello World" select [6, 11), and the cursor ends at 6.
    void selectLeft(int nChars)
    {
        for (int i = 0; i < nChars; ++i)
            key(KEY_LEFT, 0, KEY_SHIFT);
    }
    // Runs the command synchronously, so a test can query states and read attributes straight
    // after the call. The argument is passed as a bare pointer and need only live as long as the
    // call.
    void exec(sal_uInt16 nSlot, const QfxPoolItem* pArg = nullptr)
    {
        // Without an argument a toggle works out its new value from the current state; with an
        // item it takes the item's value. The semibold test uses both ways on the same slot.
        if (pArg)
            mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, {pArg});
        else
            mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON);
        settle();
    }
    // Null both when the slot delivers no item and when the item is of another type. The tests
    // read the result at once and do not delete it.
    template <class Item> const Item* state(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        mpDispatcher->QueryState(nSlot, pState);
        return dynamic_cast<const Item*>(pState);
    }
    /** The weight the bar shows; WEIGHT_DONTKNOW when it shows none. */
    FontWeight weight()
    {
        const auto* pWeight = state<QvxWeightItem>(SID_ATTR_CHAR_WEIGHT);
        return pWeight ? pWeight->GetWeight() : WEIGHT_DONTKNOW;
    }
    // A slot without a boolean item counts as unchecked, so a false result alone does not tell
    // "off" from "disabled" or "no state"; enabled() makes that distinction.
    bool checked(sal_uInt16 nSlot)
    {
        const auto* pBool = state<QfxBoolItem>(nSlot);
        return pBool && pBool->GetValue();
    }
    // Any state but disabled counts as enabled, an ambiguous one over mixed text included.
    bool enabled(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState) != QFX_ITEM_DISABLED;
    }
    /** The object's attribute over [nStart, nEnd) of its first paragraph, as it keeps it. */
    template <class Item>
    Item attribute(QdrObject* pObj, sal_uInt16 nWhich, sal_uInt16 nStart, sal_uInt16 nEnd)
    {
        // Loads the stored text into an engine of its own, independent of the view. Changes made
        // in an open edit are not looked up there, so callers end the edit with Escape first.
        EditEngine aEngine(&maDoc.GetItemPool());
        aEngine.SetText(pObj->GetOutlinerParaObject()->GetTextObject());
        const QfxItemSet aSet = aEngine.GetAttribs(0, nStart, nEnd);
        // Mixed values over the range give a state below QFX_ITEM_DEFAULT, and the item read
        // afterwards would then say nothing about the whole range. Callers choose ranges that are
        // uniform.
        EXPECT_GE(aSet.GetItemState(nWhich), QFX_ITEM_DEFAULT)
            << "one value over the range: " << nWhich << " " << nStart;
        // Returned by value, since the set the reference points into ends with this method. The
        // cast is unchecked: Item must be the type that belongs to nWhich.
        return static_cast<const Item&>(aSet.Get(nWhich));
    }

    // Owned here while the dispatcher refers to it; null as long as no bar is pushed.
    std::unique_ptr<qd::TextObjectBar> mpBar;
};

TEST_F(TextObjectBarTest, CharacterTogglesChangeTheSelectionOnlyAndShowTheirState)
{
    QdrObject* pFrame = typeFrame("Hello World");
    // Selects "World", characters 6 to 11; the space at 5 stays outside.
    selectLeft(5);
    EXPECT_EQ(weight(), WEIGHT_NORMAL);
    exec(SID_ATTR_CHAR_WEIGHT);
    EXPECT_EQ(weight(), WEIGHT_BOLD);
    exec(SID_ATTR_CHAR_POSTURE);
    exec(SID_ATTR_CHAR_UNDERLINE);
    exec(SID_ATTR_CHAR_STRIKEOUT);
    const auto* pPosture = state<QvxPostureItem>(SID_ATTR_CHAR_POSTURE);
    ASSERT_NE(pPosture, nullptr);
    EXPECT_EQ(pPosture->GetPosture(), ITALIC_NORMAL);
    // Ends the edit, so that the object has the new attributes when attribute() reads them below.
    key(KEY_ESCAPE);
    ASSERT_EQ(text(pFrame), "Hello World");

    struct Case
    {
        sal_uInt16 nStart, nEnd;
        FontWeight eWeight;
        FontItalic ePosture;
        FontUnderline eUnderline;
        FontStrikeout eStrikeout;
    };
    // The two ranges meet at the selection's start. [0, 6) must keep its defaults, which shows
    // that the four commands did not spill over onto "Hello ".
    const Case aCases[] = {
        {0, 6, WEIGHT_NORMAL, ITALIC_NONE, UNDERLINE_NONE, STRIKEOUT_NONE},
        {6, 11, WEIGHT_BOLD, ITALIC_NORMAL, UNDERLINE_SINGLE, STRIKEOUT_SINGLE},
    };
    for (const Case& c : aCases)
    {
        EXPECT_EQ(attribute<QvxWeightItem>(pFrame, EE_CHAR_WEIGHT, c.nStart, c.nEnd).GetWeight(),
                  c.eWeight);
        // The text is Latin only, yet the Asian weight must have changed too: the command writes
        // the weight for the other scripts along with the one in use.
        EXPECT_EQ(
            attribute<QvxWeightItem>(pFrame, EE_CHAR_WEIGHT_CJK, c.nStart, c.nEnd).GetWeight(),
            c.eWeight)
            << "every script's weight";
        EXPECT_EQ(attribute<QvxPostureItem>(pFrame, EE_CHAR_ITALIC, c.nStart, c.nEnd).GetPosture(),
                  c.ePosture);
        EXPECT_EQ(
            attribute<QvxUnderlineItem>(pFrame, EE_CHAR_UNDERLINE, c.nStart, c.nEnd).GetLineStyle(),
            c.eUnderline);
        EXPECT_EQ(attribute<QvxCrossedOutItem>(pFrame, EE_CHAR_STRIKEOUT, c.nStart, c.nEnd)
                      .GetStrikeout(),
                  c.eStrikeout);
    }
}

TEST_F(TextObjectBarTest, BoldOfSemiboldTextMakesItNormalAndASecondToggleTakesItBack)
{
    QdrObject* pFrame = typeFrame("Semi");
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    const QvxWeightItem aSemibold(WEIGHT_SEMIBOLD, SID_ATTR_CHAR_WEIGHT);
    exec(SID_ATTR_CHAR_WEIGHT, &aSemibold);
    EXPECT_EQ(weight(), WEIGHT_SEMIBOLD);
    // Semibold counts as bold for the toggle, so the first step goes to normal. The second goes to
    // plain bold: the earlier semibold is not remembered.
    exec(SID_ATTR_CHAR_WEIGHT);
    EXPECT_EQ(weight(), WEIGHT_NORMAL);
    exec(SID_ATTR_CHAR_WEIGHT);
    key(KEY_ESCAPE);
    EXPECT_EQ(attribute<QvxWeightItem>(pFrame, EE_CHAR_WEIGHT, 0, 4).GetWeight(), WEIGHT_BOLD);
}

TEST_F(TextObjectBarTest, SuperscriptAndSubscriptSetTheirEscapementAndASecondCommandRemovesIt)
{
    QdrObject* pFrame = typeFrame("x2");
    // Selects the "2" alone, so the "x" at [0, 1) must still have escapement 0 at the end.
    selectLeft(1);
    exec(SID_SET_SUPER_SCRIPT);
    EXPECT_TRUE(checked(SID_SET_SUPER_SCRIPT));
    EXPECT_FALSE(checked(SID_SET_SUB_SCRIPT));
    key(KEY_ESCAPE);
    const QvxEscapementItem aSuper = attribute<QvxEscapementItem>(pFrame, EE_CHAR_ESCAPEMENT, 1, 2);
    EXPECT_EQ(aSuper.GetEsc(), 6);
    EXPECT_EQ(aSuper.GetProp(), 58);
    EXPECT_EQ(attribute<QvxEscapementItem>(pFrame, EE_CHAR_ESCAPEMENT, 0, 1).GetEsc(), 0);

    // Opened again: the whole text subscript, then the command once more takes it off.
    view().MarkObj(pFrame, view().GetQdrPageView());
    // With the frame marked, the text command opens that frame directly; no click is needed as in
    // typeFrame(). The bar is still on the stack from there.
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    ASSERT_TRUE(view().IsTextEdit());
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    // The selection is mixed here, with a plain "x" and a superscript "2". The command sets both
    // to subscript instead of switching anything off, and only the second call finds a uniform
    // subscript to remove.
    exec(SID_SET_SUB_SCRIPT);
    EXPECT_TRUE(checked(SID_SET_SUB_SCRIPT));
    exec(SID_SET_SUB_SCRIPT);
    EXPECT_FALSE(checked(SID_SET_SUB_SCRIPT));
    key(KEY_ESCAPE);
    const QvxEscapementItem aNone = attribute<QvxEscapementItem>(pFrame, EE_CHAR_ESCAPEMENT, 0, 2);
    // Removing the escapement has to restore the proportion as well; with the offset alone at 0
    // the letters would stay at their reduced size.
    EXPECT_EQ(aNone.GetEsc(), 0);
    EXPECT_EQ(aNone.GetProp(), 100);
}

TEST_F(TextObjectBarTest, AlignmentAndLineSpacingAreParagraphStatesAndBulletsToggle)
{
    QdrObject* pFrame = typeFrame("Centred");
    EXPECT_TRUE(checked(SID_ATTR_PARA_ADJUST_LEFT));
    // Nothing is selected: a paragraph command works on the paragraph that holds the cursor, and
    // the checks at the end therefore read all 7 characters of "Centred".
    exec(SID_ATTR_PARA_ADJUST_CENTER);
    EXPECT_TRUE(checked(SID_ATTR_PARA_ADJUST_CENTER));
    EXPECT_FALSE(checked(SID_ATTR_PARA_ADJUST_LEFT));
    EXPECT_TRUE(checked(SID_ATTR_PARA_LINESPACE_10));
    exec(SID_ATTR_PARA_LINESPACE_15);
    EXPECT_TRUE(checked(SID_ATTR_PARA_LINESPACE_15));
    EXPECT_FALSE(checked(SID_ATTR_PARA_LINESPACE_10));

    // The starting state is read, not assumed, so the test holds whether or not a new frame begins
    // with bullets.
    const bool bBullets = checked(SID_OUTLINE_BULLET_DEFAULT);
    exec(SID_OUTLINE_BULLET_DEFAULT);
    EXPECT_NE(checked(SID_OUTLINE_BULLET_DEFAULT), bBullets);
    // A text frame is no outline: its levels do not move; its sizes step outside master pages.
    EXPECT_FALSE(enabled(SID_OUTLINE_LEFT));
    EXPECT_FALSE(enabled(SID_OUTLINE_RIGHT));
    EXPECT_TRUE(enabled(SID_FONTSIZE_INCREASE));
    key(KEY_ESCAPE);

    EXPECT_EQ(attribute<QvxAdjustItem>(pFrame, EE_PARA_JUST, 0, 7).GetAdjust(), QVX_ADJUST_CENTER);
    // Proportional spacing in percent: one and a half lines are 150.
    EXPECT_EQ(attribute<QvxLineSpacingItem>(pFrame, EE_PARA_SBL, 0, 7).GetPropLineSpace(), 150);
    EXPECT_NE(attribute<QfxBoolItem>(pFrame, EE_PARA_BULLETSTATE, 0, 7).GetValue(), bBullets);
}

// In a slide's outline placeholder the level commands are offered by the paragraphs' places
// and levels alone: up below the first, down above the last, promote below the top level,
// demote above the deepest.
TEST_F(TextObjectBarTest, TheOutlineCommandsOfASlidesOutlineFollowItsLevels)
{
    // Needed in this test alone, so it is not among the ids at the top.
    constexpr sal_uInt16 SID_OUTLINE_DOWN = 10151;
    page().SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
    auto* pOutline = dynamic_cast<QdrTextObj*>(page().GetPresObj(PRESOBJ_OUTLINE));
    ASSERT_TRUE(pOutline);
    {
        ::Outliner aText(&maDoc.GetItemPool(), OUTLINERMODE_OUTLINEOBJECT);
        // Depths 0, 1 and 8 give one paragraph at the top level, one between and one at the
        // deepest level, so that each limit of promote and demote is met.
        for (const auto& [pPara, nDepth] :
             {std::pair<const char16_t*, sal_Int16>{u"top", 0}, {u"below", 1}, {u"deepest", 8}})
            aText.Insert(rtl::OUString(pPara), EE_PARA_ALL, nDepth);
        pOutline->SetOutlinerParaObject(aText.CreateParaObject());
        pOutline->SetEmptyPresObj(false);
    }
    // Opens the placeholder directly instead of by a click; the bar is pushed by hand afterwards
    // because typeFrame() is not used.
    ASSERT_TRUE(view().QdrBeginTextEdit(pOutline, &win()));
    pushBar();
    struct Case
    {
        sal_uInt16 nFirst, nLast;
        const char* pOffered; // up, down, left (promote), right (demote)
    };
    // A dash stands for a command not offered. For paragraphs 0 to 2 together the block touches
    // both ends, so it can move neither up nor down. Promoting is offered because "below" and
    // "deepest" can rise, demoting because "top" and "below" can sink.
    const Case aCases[] = {{0, 0, "-d-r"}, {1, 1, "udlr"}, {2, 2, "u-l-"}, {0, 2, "--lr"}};
    for (const Case& c : aCases)
    {
        view().GetTextEditOutlinerView()->SetSelection(ESelection(c.nFirst, 0, c.nLast, 1));
        // The selection was set on the view without a key event, so the states are marked stale by
        // hand before they are asked for again.
        mpFrame->GetBindings().InvalidateAll(false);
        EXPECT_EQ(qdtest::offeredOutlineCommands(*mpDispatcher), c.pOffered)
            << c.nFirst << ".." << c.nLast;
    }
    // Demoted, the first is a sibling of the second; moved down, it goes past it and the
    // deeper one that belongs to it.
    view().GetTextEditOutlinerView()->SetSelection(ESelection(0, 0, 0, 0));
    // Leaves top(1) below(1) deepest(8), the order from which the move down starts.
    exec(SID_OUTLINE_RIGHT);
    exec(SID_OUTLINE_DOWN);
    const ::Outliner& rText = *view().GetTextEditOutliner();
    std::string aLevels;
    for (sal_uInt16 n = 0; n < rText.GetParagraphCount(); ++n)
        aLevels += rText.GetText(n).toUtf8().getStr() + std::string("(") +
                   std::to_string(rText.GetDepth(n)) + ") ";
    EXPECT_EQ(aLevels, "below(1) deepest(8) top(1) ");
}

TEST_F(TextObjectBarTest, ParagraphSpacingOfAMarkedFrameStepsByOneMillimetre)
{
    QdrObject* pFrame = typeFrame("Spaced");
    // The edit ends first and the frame is marked, so the command works on the object's own item,
    // which is also where the result is read.
    key(KEY_ESCAPE);
    view().MarkObj(pFrame, view().GetQdrPageView());
    struct Case
    {
        sal_uInt16 nUpper, nLower;
        sal_uInt16 nSlot;
        sal_uInt16 nNewUpper, nNewLower;
    };
    // Values are in 1/100 mm, so a step is 100. Upper and lower step separately and stop at 0: 250
    // and 80 decrease to 150 and 0, while 101 leaves 1.
    const Case aCases[] = {
        {250, 80, SID_PARASPACE_DECREASE, 150, 0},
        {100, 101, SID_PARASPACE_DECREASE, 0, 1},
        {0, 30, SID_PARASPACE_INCREASE, 100, 130},
    };
    for (const Case& c : aCases)
    {
        // The set covers the spacing item alone, so applying it changes nothing else. It gives
        // each case fresh starting values instead of the previous case's result.
        QfxItemSet aSet(maDoc.GetItemPool(), EE_PARA_ULSPACE, EE_PARA_ULSPACE);
        aSet.Put(QvxULSpaceItem(c.nUpper, c.nLower));
        view().SetAttributes(aSet);
        exec(c.nSlot);
        const auto& rSpace =
            static_cast<const QvxULSpaceItem&>(pFrame->GetMergedItem(EE_PARA_ULSPACE));
        EXPECT_EQ(rSpace.GetUpper(), c.nNewUpper) << c.nUpper;
        EXPECT_EQ(rSpace.GetLower(), c.nNewLower) << c.nLower;
    }
}

TEST_F(TextObjectBarTest, TextDirectionNeedsVerticalTextAndTurnsTheFrame)
{
    QdrObject* pFrame = typeFrame("Down");
    EXPECT_FALSE(enabled(SID_TEXTDIRECTION_TOP_TO_BOTTOM)) << "without Asian text support";
    QvtLanguageOptions::SetAsianSupport(true);
    // The option is changed behind the bar's back; without this the command could still be shown
    // as disabled from the query before.
    mpBar->Invalidate();
    ASSERT_TRUE(enabled(SID_TEXTDIRECTION_TOP_TO_BOTTOM));
    EXPECT_TRUE(checked(SID_TEXTDIRECTION_LEFT_TO_RIGHT));
    // Marked while the text is still open: the command ends the edit and then needs an object to
    // turn.
    view().MarkObj(pFrame, view().GetQdrPageView());
    exec(SID_TEXTDIRECTION_TOP_TO_BOTTOM);
    EXPECT_FALSE(view().IsTextEdit()) << "the edit ends first";
    EXPECT_EQ(static_cast<const QvxWritingModeItem&>(pFrame->GetMergedItem(QDRATTR_TEXTDIRECTION))
                  .GetValue(),
              2);
    EXPECT_TRUE(checked(SID_TEXTDIRECTION_TOP_TO_BOTTOM));
    const auto* pText = dynamic_cast<const QdrTextObj*>(pFrame);
    ASSERT_NE(pText, nullptr);
    // Checks the text layout besides the stored item, since the item alone would not show that the
    // text really turned.
    EXPECT_TRUE(pText->IsVerticalWriting()) << "its text runs down";
    EXPECT_EQ(qdtest::textOf(pFrame), "Down");
    // One undo step has to take back both the item and the text's direction. The object itself
    // stays, so pFrame and pText can still be used.
    maUndoManager.Undo();
    EXPECT_EQ(static_cast<const QvxWritingModeItem&>(pFrame->GetMergedItem(QDRATTR_TEXTDIRECTION))
                  .GetValue(),
              0);
    EXPECT_FALSE(pText->IsVerticalWriting());
}

TEST_F(TextObjectBarTest, TextDirectionOfAMarkedTableTurnsEveryCellAndUndoTurnsThemBack)
{
    QvtLanguageOptions::SetAsianSupport(true);
    auto* pTable =
        new qdr::table::QdrTableObj(Rectangle(Point(1000, 1000), Size(6000, 3000)), 2, 2);
    page().InsertObject(pTable);
    // Fills (0, 0), (1, 0) and (0, 1) with "0", "1" and "2"; (1, 1) gets no text, so the command
    // also meets a cell that has nothing to turn.
    for (sal_Int32 nCell = 0; nCell < 3; ++nCell) // the last cell stays empty
    {
        EditEngine aEngine(&maDoc.GetItemPool());
        aEngine.SetText(rtl::OUString::number(nCell));
        const std::unique_ptr<EditTextObject> pText(aEngine.CreateTextObject());
        pTable->SetCellText(nCell % 2, nCell / 2, new OutlinerParaObject(*pText));
    }
    pushBar();
    view().MarkObj(pTable, view().GetQdrPageView());
    // Fetches the cell texts anew on each call, because a command or an undo may replace them. It
    // stops at 3 cells, since the fourth was given no text to ask.
    auto cellsVertical = [pTable](bool bVertical)
    {
        for (sal_Int32 nCell = 0; nCell < 3; ++nCell)
            EXPECT_EQ(pTable->GetCellText(nCell % 2, nCell / 2)->IsVertical(), bVertical) << nCell;
        EXPECT_EQ(pTable->IsVertical(), bVertical);
    };
    exec(SID_TEXTDIRECTION_TOP_TO_BOTTOM);
    cellsVertical(true);
    EXPECT_TRUE(checked(SID_TEXTDIRECTION_TOP_TO_BOTTOM));
    maUndoManager.Undo();
    cellsVertical(false);
    // Redo has to turn the cells as well as the table, just as the first execution did.
    maUndoManager.Redo();
    cellsVertical(true);
    exec(SID_TEXTDIRECTION_LEFT_TO_RIGHT);
    cellsVertical(false);
    EXPECT_TRUE(checked(SID_TEXTDIRECTION_LEFT_TO_RIGHT));
}

TEST_F(TextObjectBarTest, FontSizeStepsWithoutASelectionGrowEveryWrittenParagraph)
{
    QdrObject* pFrame = typeFrame("One");
    // Two returns leave an empty paragraph between "One" and "Three", with index 1.
    key(KEY_RETURN, 0x0D);
    key(KEY_RETURN, 0x0D);
    type("Three");
    ASSERT_EQ(view().GetTextEditOutliner()->GetParagraphCount(), 3);
    // Copies the text out of the running edit, which attribute() cannot do, as it reads the stored
    // object. This way the sizes are compared without closing the text.
    const auto heights = [&]()
    {
        EditEngine aEngine(&maDoc.GetItemPool());
        const std::unique_ptr<OutlinerParaObject> pText(
            view().GetTextEditOutliner()->CreateParaObject());
        aEngine.SetText(pText->GetTextObject());
        std::vector<sal_uInt32> aHeights;
        // Paragraph 1 is empty and has no character to measure, so the result holds paragraphs 0
        // and 2; hence the index times 2 in the message below.
        for (sal_uInt16 n : {0, 2})
            aHeights.push_back(static_cast<const QvxFontHeightItem&>(
                                   aEngine.GetAttribs(n, 0, 1).Get(EE_CHAR_FONTHEIGHT))
                                   .GetHeight());
        return aHeights;
    };
    const std::vector<sal_uInt32> aBefore = heights();
    exec(SID_FONTSIZE_INCREASE);
    ASSERT_TRUE(view().IsTextEdit()) << "the text stays open";
    const std::vector<sal_uInt32> aAfter = heights();
    for (size_t i = 0; i < aBefore.size(); ++i)
        EXPECT_GT(aAfter[i], aBefore[i]) << "paragraph " << i * 2;
    // The command changes the whole text but must not leave it selected: the cursor is again in
    // the last paragraph, where typing ended.
    const ESelection aSel = view().GetTextEditOutlinerView()->GetSelection();
    EXPECT_FALSE(aSel.HasRange()) << "the cursor is given back";
    EXPECT_EQ(aSel.nEndPara, 2);
    key(KEY_ESCAPE);
    EXPECT_EQ(text(pFrame), "One||Three");
}

// Lets this process's fontconfig find the test font folder besides the system's fonts; only
// here, so that no other test's font fallback changes. False when the font is not there.
bool useTestFonts()
{
    const char* const pDir = "/opt/quor-test-fonts";
    if (access((std::string(pDir) + "/wqy-microhei.ttc").c_str(), R_OK) != 0)
        return false;
    const std::string aConf = testing::TempDir() + "quor-test-fonts.conf";
    // The stream is a temporary, so the file is written and closed when this statement ends,
    // before the variable below names it. Including the system's configuration keeps the installed
    // fonts available, and the cache goes to the temporary folder.
    std::ofstream(aConf) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                            "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                         << "<dir>" << pDir << "</dir>\n<cachedir>" << testing::TempDir()
                         << "quor-fc-cache</cachedir>\n</fontconfig>\n";
    setenv("FONTCONFIG_FILE", aConf.c_str(), 1);
    return true;
}

TEST_F(TextObjectBarTest, AFontNameIsSetForTheScriptsItsGlyphsCover)
{
    ASSERT_TRUE(useTestFonts()) << "the CJK test font is missing: bash tools/setup-deps.sh "
                                   "unpacks fonts-wqy-microhei into /opt/quor-test-fonts";
    const rtl::OUString aCJK(u"WenQuanYi Micro Hei"), aWestern(u"Liberation Serif");
    struct Case
    {
        int nSelectLeft; // from the end of "Hello 世界"
        const rtl::OUString* pFont;
        bool bWestern, bAsian; // whether the font is put for each script
    };
    // The text has 8 characters, "Hello " and two Asian ones. Selecting 2 takes [6, 8), the Asian
    // part alone; selecting 8 takes everything.
    const Case aCases[] = {
        {2, &aWestern, true, false}, // cursor in Asian text, a font without its glyphs
        {2, &aCJK, true, true},
        {8, &aWestern, true, false}, // western and Asian text
        {8, &aCJK, true, true},
    };
    for (const Case& c : aCases)
    {
        QdrObject* pFrame = typeFrame("Hello ");
        // These characters have no key code, so the events carry 0 and the character itself.
        key(0, u'\u4E16');
        key(0, u'\u754C');
        selectLeft(c.nSelectLeft);
        const QvxFontItem aFont(FAMILY_SWISS, *c.pFont, rtl::OUString(), PITCH_VARIABLE,
                                RTL_TEXTENCODING_UNICODE, SID_ATTR_CHAR_FONT);
        exec(SID_ATTR_CHAR_FONT, &aFont);
        const auto* pShown = state<QvxFontItem>(SID_ATTR_CHAR_FONT);
        ASSERT_NE(pShown, nullptr);
        // A selection of all 8 characters starts in western text and shows the western font, which
        // is set in each case. With the 2 Asian ones selected the Asian font shows, so Liberation
        // Serif, not put for that script, must not appear.
        EXPECT_EQ(pShown->GetFamilyName() == *c.pFont, c.nSelectLeft == 8 || c.bAsian)
            << "the font of the selection's script shows: " << c.nSelectLeft;
        key(KEY_ESCAPE);
        mpDispatcher->Pop(*mpBar);
        mpBar.reset();
        // Both font items are read over the same two Asian characters: a font is stored for a
        // script even where the characters belong to another one.
        const auto aFonts = [&](sal_uInt16 nWhich)
        { return attribute<QvxFontItem>(pFrame, nWhich, 6, 8).GetFamilyName(); };
        EXPECT_EQ(aFonts(EE_CHAR_FONTINFO) == *c.pFont, c.bWestern) << c.nSelectLeft;
        EXPECT_EQ(aFonts(EE_CHAR_FONTINFO_CJK) == *c.pFont, c.bAsian)
            << c.nSelectLeft << " " << aFonts(EE_CHAR_FONTINFO_CJK);
        // RemoveObject() hands the object back, so it is deleted here. The page must be empty
        // again, as typeFrame() returns object 0.
        delete page().RemoveObject(0);
    }
}
} // namespace

namespace
{
// The keyboard layouts the display names, by the script their language is written in: the font
// state at a cursor follows it.
TEST(KeyboardLayoutScripts, EachLayoutTypesItsLanguagesScript)
{
    // The numbers getScriptType() returns for the three script groups.
    constexpr sal_Int16 LATIN = 1, ASIAN = 2, COMPLEX = 3;
    const struct
    {
        const char* pLayout;
        sal_uInt16 nLanguage;
        sal_Int16 nScript;
    } aCases[] = {
        {"us", 0x0409, LATIN},   {"us(intl)", 0x0409, LATIN}, {"de", 0x0407, LATIN},
        {"ru", 0x0419, LATIN},   {"jp", 0x0411, ASIAN},       {"kr", 0x0412, ASIAN},
        {"cn", 0x0804, ASIAN},   {"tw", 0x0404, ASIAN},       {"ara", 0x0401, COMPLEX},
        {"il", 0x040D, COMPLEX}, {"th", 0x041E, COMPLEX},     {"in", 0x0439, COMPLEX},
    };
    // Checks both steps of the chain, from layout name to language and from language to script, so
    // a failure shows which one broke. "us(intl)" has to give the same language as "us": the
    // variant in brackets does not count.
    for (const auto& c : aCases)
    {
        const sal_uInt16 nLanguage = guikit::LanguageOfKeyboardLayout(c.pLayout);
        EXPECT_EQ(nLanguage, c.nLanguage) << c.pLayout;
        EXPECT_EQ(MsLangId::getScriptType(nLanguage), c.nScript) << c.pLayout;
    }
    // Names match as a whole: "usa" is not taken for "us", and a variant without a layout before
    // it, "(intl)", names no language.
    for (const char* pUnknown : {"", "xx", "(intl)", "usa"})
        EXPECT_EQ(guikit::LanguageOfKeyboardLayout(pUnknown), MsLangId::LANGUAGE_DONTKNOW)
            << pUnknown;
    // Headless, no display names a layout: the window reports no language.
    ::Window aWindow(nullptr);
    EXPECT_EQ(aWindow.GetInputLanguage(), 0);
}
} // namespace
