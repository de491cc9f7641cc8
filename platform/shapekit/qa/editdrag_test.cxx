// The edit view's text drag (within the text and out of it, as plain text), the field under
// the pointer, the font size steps and the bullet toggle of the outliner view.
//
// The text is DejaVu Sans Mono at 20 pixels on a pixel device: a line is 24 pixels high and
// n characters are round(12.046875 n) pixels wide (FreeType's metrics, as in
// editlayout_test.cxx).
#include <shapekit/editview.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdpool.hxx>
#include <shapekit/textitems.hxx>

#include <guikit/event.hxx>
#include <guikit/virdev.hxx>
#include <guikit/window.hxx>
#include <itemstore/items.hxx>
#include <itemstore/itemset.hxx>
#include <uitools/ctrltool.hxx>
#include <uitools/transfer.hxx>

#include <gtest/gtest.h>

#include <string>

using rtl::OUString;

namespace
{
// The middle of character n of a line, and the caret place n.
Point onChar(long n, long nLine = 0)
{
    // The real character width is 12.046875, so a factor of 12 drifts by less than one pixel over
    // the 13 characters used here. The added 6 lands mid-character: onChar(5) gives x = 66, inside
    // character 5, which spans 60 to 72.
    return Point(12 * n + 6, 24 * nLine + 12);
}
Point atPlace(long n, long nLine = 0)
{
    // One pixel past the nominal boundary, so the nearest caret place is n itself. atPlace(13)
    // gives x = 157, just where 13 characters end (156.6 rounded).
    return Point(12 * n + 1, 24 * nLine + 12);
}

MouseEvent press(const Point& rAt)
{
    return MouseEvent(rAt, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT);
}
MouseEvent drag(const Point& rAt)
{
    // No click is counted, but the left button is still reported as held; that makes the move part
    // of a drag.
    return MouseEvent(rAt, 0, MOUSE_DRAGMOVE, MOUSE_LEFT);
}
MouseEvent release(const Point& rAt, sal_uInt16 nModifier = 0)
{
    // Of the three helpers this one alone carries modifier keys, so whether a drag copies or moves
    // is settled by the keys held at release.
    return MouseEvent(rAt, 1, MOUSE_SIMPLECLICK, MOUSE_LEFT, nModifier);
}

std::string text(const EditEngine& rEngine)
{
    // The UTF-8 buffer belongs to a temporary that dies with this statement, so the bytes are
    // copied into a std::string.
    return std::string(rEngine.GetText().toUtf8().getStr());
}

// Sets up an engine whose character positions can be worked out by hand, and a window to drag in.
// Each test makes its own views, since a view carries the selection and the drag state.
struct EditDragTest : ::testing::Test
{
    EditDragTest()
    {
        Font aFont;
        aFont.SetName(OUString(u"DejaVu Sans Mono"));
        // Font and height go in as pool defaults, so text set later has them without attributes of
        // its own, and a test that looks at attributes finds those it put there itself.
        maPool.SetPoolDefaultItem(QvxFontItem(aFont, EE_CHAR_FONTINFO));
        maPool.SetPoolDefaultItem(QvxFontHeightItem(20, 100, EE_CHAR_FONTHEIGHT));
        // With pixels as the unit, the height of 20 means 20 pixels, and mouse positions and text
        // positions share one scale.
        maRef.SetMapMode(MapMode(MAP_PIXEL));
        maEngine.SetRefDevice(&maRef);
        // onChar and atPlace count one line per paragraph, so no paper width is given for lines to
        // wrap at.
        maEngine.SetPaperSize(Size(0, 0));
        maWin.SetSizePixel(Size(400, 100));
    }

    // Press on the selection, move past the drag distance, release.
    void dragSelection(EditView& rView, const Point& rFrom, const MouseEvent& rRelease)
    {
        // The view needs a selection and rFrom must lie on it. A failing ASSERT leaves this helper
        // but not the test that called it, so later checks in the caller still run.
        ASSERT_TRUE(rView.MouseButtonDown(press(rFrom)));
        // A sideways move of exactly the threshold is enough to turn the press into a drag.
        rView.MouseMove(drag(Point(rFrom.X() + EditView::DRAG_START_PIXELS, rFrom.Y())));
        ASSERT_TRUE(rView.IsDraggingText());
        // The place it would land follows the pointer.
        rView.MouseMove(drag(rRelease.GetPosPixel()));
        // Asked before the release, because the drop may change the text and with it what lies
        // under the pointer. The window position can be passed on as it is, as the text starts at
        // the window's origin and one unit is one pixel.
        const EPosition aUnder = maEngine.FindDocPosition(rRelease.GetPosPixel());
        ASSERT_TRUE(rView.GetDropPosition().has_value());
        EXPECT_EQ(aUnder.nPara, rView.GetDropPosition()->nPara);
        EXPECT_EQ(aUnder.nIndex, rView.GetDropPosition()->nIndex);
        rView.MouseButtonUp(rRelease);
        // Holds for all outcomes: moved, copied, dropped on itself or refused by the target.
        EXPECT_FALSE(rView.IsDraggingText());
        EXPECT_FALSE(rView.GetDropPosition().has_value());
    }

    // The engine keeps pointers to the pool and the reference device, so both are declared before
    // it: they are built first and destroyed last.
    EditEngineItemPool maPool;
    VirtualDevice maRef;
    EditEngine maEngine{&maPool};
    WorkWindow maWin;
};

/** A drop target beside the text that takes plain text, or refuses everything. */
class TextTarget : public DropTargetHelper
{
public:
    TextTarget(Window* pWin, bool bTakes) : DropTargetHelper(pWin), mbTakes(bTakes) {}
    sal_Int8 AcceptDrop(const AcceptDropEvent& rEvt) override
    {
        // Handing back the offered action accepts a move as a move and a copy as a copy.
        return mbTakes ? rEvt.mnAction : DND_ACTION_NONE;
    }
    sal_Int8 ExecuteDrop(const ExecuteDropEvent& rEvt) override
    {
        OUString aText;
        if (!TransferableDataHelper(rEvt.mxTransferable).GetString(1, aText))
            return DND_ACTION_NONE;
        maDropped = std::string(aText.toUtf8().getStr());
        return rEvt.mnAction;
    }
    // Stays empty until a drop delivers text, which is how a refused drop shows in the comparison.
    std::string maDropped;

private:
    bool mbTakes;
};
} // namespace

TEST_F(EditDragTest, SelectedTextDraggedWithinTheTextMovesOrWithCtrlCopies)
{
    struct
    {
        // Moving "two" (4 to 7) to place 13 first closes a gap of three, so it lands at 10 to 13
        // and both spaces around it stay: "one  threetwo". A copy closes no gap and lands at 13 to
        // 16.
        const char16_t* pText;
        ESelection aDragged;
        Point aPress;
        Point aRelease;
        sal_uInt16 nModifier;
        const char* pResult;
        // The dropped text ends up selected. A drop inside the dragged range changes nothing and
        // leaves just a caret, here at 6.
        ESelection aSel;
    } const aCases[] = {
        // "two" to the end, to the start, copied to the end, onto itself.
        {u"one two three", ESelection(0, 4, 0, 7), onChar(5), atPlace(13), 0, "one  threetwo",
         ESelection(0, 10, 0, 13)},
        {u"one two three", ESelection(0, 4, 0, 7), onChar(5), atPlace(0), 0, "twoone  three",
         ESelection(0, 0, 0, 3)},
        {u"one two three", ESelection(0, 4, 0, 7), onChar(5), atPlace(13), KEY_MOD1,
         "one two threetwo", ESelection(0, 13, 0, 16)},
        {u"one two three", ESelection(0, 4, 0, 7), onChar(5), atPlace(6), 0, "one two three",
         ESelection(0, 6, 0, 6)},
        // Across paragraphs: the first paragraph's text behind the second's.
        {u"ab\ncd", ESelection(0, 0, 0, 2), onChar(1), atPlace(2, 1), 0, "\ncdab",
         ESelection(1, 2, 1, 4)},
    };
    for (const auto& c : aCases)
    {
        maEngine.SetText(OUString(c.pText));
        EditView aView(&maEngine, &maWin);
        aView.SetSelection(c.aDragged);
        dragSelection(aView, c.aPress, release(c.aRelease, c.nModifier));
        // The loop variable is a reference into the table, so the pointer difference is the row
        // number of a failing case.
        EXPECT_EQ(c.pResult, text(maEngine)) << &c - aCases;
        EXPECT_EQ(c.aSel, aView.GetSelection()) << &c - aCases;
    }
}

TEST_F(EditDragTest, MovedTextKeepsItsCharacterAttributesAndFields)
{
    maEngine.SetText(OUString(u"one two three"));
    QfxItemSet aBold(maEngine.GetEmptyItemSet());
    aBold.Put(QvxWeightItem(WEIGHT_BOLD, EE_CHAR_WEIGHT));
    maEngine.QuickSetAttribs(aBold, ESelection(0, 4, 0, 6)); // "tw"
    // A field takes up one character, so replacing the "o" keeps the length at 13 and the later
    // positions valid.
    maEngine.QuickInsertField(
        QvxFieldItem(QvxURLField(OUString(u"https://example.org/"), OUString(u"x")),
                     EE_FEATURE_FIELD),
        ESelection(0, 6, 0, 7)); // the "o" becomes a link
    EditView aView(&maEngine, &maWin);
    aView.SetSelection(ESelection(0, 4, 0, 7));
    dragSelection(aView, onChar(5), release(atPlace(13)));
    // The dragged characters now stand at 10 ("t"), 11 ("w") and 12 (the field); the checks below
    // use these places.
    ASSERT_EQ(ESelection(0, 10, 0, 13), aView.GetSelection());
    // Asks for a range of one character, so that a neighbour with another weight cannot blur the
    // answer.
    const auto weightAt = [this](sal_uInt16 n)
    {
        return static_cast<const QvxWeightItem&>(
                   maEngine.GetAttribs(0, n, n + 1).Get(EE_CHAR_WEIGHT))
            .GetWeight();
    };
    EXPECT_EQ(WEIGHT_BOLD, weightAt(10));
    EXPECT_EQ(WEIGHT_BOLD, weightAt(11));
    // After the move, place 4 is the second of the two spaces left in "one  three"; bold must not
    // stay behind where "two" began.
    EXPECT_EQ(WEIGHT_NORMAL, weightAt(4));
    const QvxURLField* pMoved = nullptr;
    for (const EECharAttrib& r : maEngine.GetCharAttribs(0))
        if (const auto* pField = dynamic_cast<const QvxFieldItem*>(r.pItem.get()))
        {
            // Checked for each field found, so one left behind at its old place 6 would fail too.
            EXPECT_EQ(12, r.nStart);
            pMoved = dynamic_cast<const QvxURLField*>(pField->GetField());
        }
    ASSERT_NE(nullptr, pMoved);
    EXPECT_EQ(OUString(u"https://example.org/"), pMoved->GetURL());
}

TEST_F(EditDragTest, TextDroppedOutsideGoesAsPlainTextAndAMoveTakesItAway)
{
    struct
    {
        // A move takes the text away only when the target accepts it; if it refuses, the text
        // stays whole although no modifier was held.
        bool bTargetTakes;
        sal_uInt16 nModifier;
        const char* pDropped;
        const char* pLeft;
    } const aCases[] = {
        {true, 0, "two", "one  three"},
        {true, KEY_MOD1, "two", "one two three"},
        {false, 0, "", "one two three"},
    };
    for (const auto& c : aCases)
    {
        maEngine.SetText(OUString(u"one two three"));
        TextTarget aTarget(&maWin, c.bTargetTakes);
        EditView aView(&maEngine, &maWin);
        // The view covers just 200 by 24 pixels of the 400 by 100 window. The release at (300, 80)
        // is therefore outside the text but still over the window the target is registered for.
        aView.SetOutputArea(Rectangle(Point(0, 0), Size(200, 24)));
        aView.SetSelection(ESelection(0, 4, 0, 7));
        dragSelection(aView, onChar(5), release(Point(300, 80), c.nModifier));
        EXPECT_EQ(c.pDropped, aTarget.maDropped) << &c - aCases;
        EXPECT_EQ(c.pLeft, text(maEngine)) << &c - aCases;
        // The running drag is reached through a static function, so one left over would show up in
        // the next case as well.
        EXPECT_EQ(nullptr, TransferableHelper::GetRunningDrag());
    }
}

TEST_F(EditDragTest, APressOnTheSelectionThatDoesNotMovePutsTheCaretThere)
{
    maEngine.SetText(OUString(u"one two three"));
    EditView aView(&maEngine, &maWin);
    aView.SetSelection(ESelection(0, 4, 0, 7));
    // x = 73 lies within "two", which spans 48 to 84 pixels, so the press could be the start of a
    // drag and the selection has to survive it.
    ASSERT_TRUE(aView.MouseButtonDown(press(atPlace(6))));
    EXPECT_EQ(ESelection(0, 4, 0, 7), aView.GetSelection()); // picked up, not yet dropped
    // Without a move the press turns out to be a plain click: the selection collapses to a caret
    // at the place pressed.
    aView.MouseButtonUp(release(atPlace(6)));
    EXPECT_FALSE(aView.IsDraggingText());
    EXPECT_EQ(ESelection(0, 6), aView.GetSelection());
    EXPECT_EQ("one two three", text(maEngine));
}

TEST_F(EditDragTest, TheFieldUnderThePointerIsTheOneWhoseCharacterItCovers)
{
    maEngine.SetText(OUString(u"go x now"));
    maEngine.QuickInsertField(
        QvxFieldItem(QvxURLField(OUString(u"https://example.org/"), OUString(u"x")),
                     EE_FEATURE_FIELD),
        ESelection(0, 3, 0, 4));
    EditView aView(&maEngine, &maWin);
    // The bounds come from the engine rather than from onChar, so the hit does not depend on the
    // width of the field's shown text.
    const Rectangle aField = maEngine.GetCharacterBounds(EPosition{0, 3});
    const QvxFieldItem* pHit = aView.GetFieldUnderMousePointer(aField.Center());
    ASSERT_NE(nullptr, pHit);
    EXPECT_EQ(OUString(u"https://example.org/"),
              static_cast<const QvxURLField*>(pHit->GetField())->GetURL());
    EXPECT_EQ(nullptr, aView.GetFieldUnderMousePointer(onChar(1)));
    EXPECT_EQ(nullptr, aView.GetFieldUnderMousePointer(onChar(6)));
    // The field's own x, but y = 90 is far below the single line of 24 pixels: being in the right
    // column is not enough.
    EXPECT_EQ(nullptr, aView.GetFieldUnderMousePointer(Point(aField.Center().X(), 90)));
}

TEST(FontSizeSteps, TheSizeListsNextSizeUpOrDown)
{
    struct
    {
        // Sizes between two listed ones go to the neighbour in the asked direction: 125 up gives
        // 130. Above 960 the step is 100, so 960 goes to 1060 and 2000 down to 1900, but 1000 down
        // stops at 960. Results stay within 60 and 9999: 60 does not shrink, 40 grows to 60 and
        // 9990 to 9999.
        long nTenthPoints;
        bool bGrow;
        long nExpected;
    } const aCases[] = {
        {120, true, 130},   {120, false, 110},  {105, true, 110},    {125, true, 130},
        {960, true, 1060},  {1000, false, 960}, {2000, false, 1900}, {60, false, 60},
        {9990, true, 9999}, {40, true, 60},
    };
    for (const auto& c : aCases)
        EXPECT_EQ(c.nExpected, FontList::StepSize(c.nTenthPoints, c.bGrow))
            << c.nTenthPoints << (c.bGrow ? " up" : " down");
}

TEST_F(EditDragTest, FontSizeStepsChangeEachRunOfTheSelectionFromItsOwnSize)
{
    // 12 pt and 18 pt in 1/100 mm: 423 and 635; 13 pt and 20 pt: 459 and 706 (x 2540 / 72).
    maEngine.SetText(OUString(u"abcdef"));
    // 423 is 11.99 pt, not quite 12, so the expected step to 13 pt needs the size rounded before
    // it is looked up in the list.
    QfxItemSet aSmall(maEngine.GetEmptyItemSet());
    aSmall.Put(QvxFontHeightItem(423, 100, EE_CHAR_FONTHEIGHT));
    aSmall.Put(QvxFontHeightItem(423, 100, EE_CHAR_FONTHEIGHT_CJK));
    maEngine.QuickSetAttribs(aSmall, ESelection(0, 0, 0, 3));
    QfxItemSet aLarge(maEngine.GetEmptyItemSet());
    aLarge.Put(QvxFontHeightItem(635, 100, EE_CHAR_FONTHEIGHT));
    maEngine.QuickSetAttribs(aLarge, ESelection(0, 3, 0, 6));
    EditView aView(&maEngine, &maWin);
    // With a bare caret there is no run to change, and the result says so.
    EXPECT_FALSE(aView.ChangeFontSize(true)); // nothing selected
    aView.SetSelection(ESelection(0, 0, 0, 6));
    ASSERT_TRUE(aView.ChangeFontSize(true));
    const auto heightAt = [this](sal_uInt16 n, sal_uInt16 nWhich)
    {
        return static_cast<const QvxFontHeightItem&>(maEngine.GetAttribs(0, n, n + 1).Get(nWhich))
            .GetHeight();
    };
    EXPECT_EQ(459u, heightAt(0, EE_CHAR_FONTHEIGHT));
    // The small run also set the CJK height, which has to grow along with the western one.
    EXPECT_EQ(459u, heightAt(2, EE_CHAR_FONTHEIGHT_CJK));
    // The next listed size above 18 pt is 20, so the two runs grow by different amounts: 423 to
    // 459 and 635 to 706.
    EXPECT_EQ(706u, heightAt(3, EE_CHAR_FONTHEIGHT));
    // Shrinks the first character alone: it returns from 459 to 423 while its neighbour, from the
    // same run before, keeps 459.
    aView.SetSelection(ESelection(0, 0, 0, 1));
    ASSERT_TRUE(aView.ChangeFontSize(false));
    EXPECT_EQ(423u, heightAt(0, EE_CHAR_FONTHEIGHT));
    EXPECT_EQ(459u, heightAt(1, EE_CHAR_FONTHEIGHT));
}

TEST(OutlinerBullets, ToggleSwitchesThemOnUnlessEverySelectedParagraphShowsOne)
{
    EditEngineItemPool aPool;
    Outliner aOutliner(&aPool, OUTLINERMODE_OUTLINEOBJECT);
    aOutliner.SetText(OUString(u"a\nb\nc"));
    QfxItemSet aOff(aOutliner.GetEmptyItemSet());
    aOff.Put(QfxBoolItem(EE_PARA_BULLETSTATE, false));
    // One paragraph without a bullet is enough to make the question about the whole selection come
    // out false.
    aOutliner.SetParaAttribs(0, aOff);
    // No window is given; the bullet state is changed in the outliner's paragraphs without one.
    OutlinerView aView(&aOutliner, nullptr);
    // The selection ends at the very start of paragraph 1 and covers none of its characters, yet
    // that paragraph counts as selected.
    aView.SetSelection(ESelection(0, 0, 1, 0));
    const auto shows = [&aOutliner](sal_uInt16 n)
    {
        return static_cast<const QfxBoolItem&>(aOutliner.GetParaAttrib(n, EE_PARA_BULLETSTATE))
            .GetValue();
    };
    EXPECT_FALSE(aView.IsAllParaShowBullet());
    // The toggle sets one common state instead of flipping each paragraph by itself, so both show
    // bullets now and both lose them at the next call.
    aView.ToggleBullets();
    EXPECT_TRUE(shows(0));
    EXPECT_TRUE(shows(1));
    EXPECT_TRUE(aView.IsAllParaShowBullet());
    aView.ToggleBullets();
    EXPECT_FALSE(shows(0));
    EXPECT_FALSE(shows(1));
    // The paragraph outside the selection keeps what it had.
    EXPECT_EQ(OUString(u"c"), aOutliner.GetText(2));
    // Asks whether the paragraph has the attribute itself, not what value applies to it, so even
    // setting the value it already showed would be noticed.
    EXPECT_FALSE(aOutliner.HasParaAttrib(2, EE_PARA_BULLETSTATE));
}

namespace
{
// What the outliner tells its links, in order.
struct DropLog
{
    // One string for all events, so a single comparison checks which links were called, how often
    // and in what order.
    std::string aEvents;
    // The functions below have the form a Link calls: first the object given when the link was
    // made, here the log, then the caller's argument.
    static long note(void* pLog, const char* pWhat)
    {
        static_cast<DropLog*>(pLog)->aEvents += pWhat;
        return 0;
    }
    static long beginDrop(void* p, void*) { return note(p, "[drop "); }
    static long endDrop(void* p, void*) { return note(p, "drop]"); }
    static long beginMove(void* p, void*) { return note(p, "move "); }
    static long endMove(void* p, void*) { return note(p, "moved "); }
    static long beginPaste(void* p, void*) { return note(p, "paste "); }
    static long endPaste(void* p, void* pInfos)
    {
        // The cast holds for this link alone, whose argument describes the pasted paragraphs; the
        // other handlers ignore theirs.
        const auto* pRange = static_cast<const PasteOrDropInfos*>(pInfos);
        // The joined string is a temporary that lives until note returns, and note appends a copy
        // of it.
        return note(p, ("pasted " + std::to_string(pRange->nStartPara) + "-" +
                        std::to_string(pRange->nEndPara) + " ")
                           .c_str());
    }
};
} // namespace

TEST_F(EditDragTest, WholeParagraphsDroppedInAnOutlineKeepTheirKinds)
{
    struct
    {
        sal_uInt16 nModifier;
        const char* pResult;
        const char* pTitles; // 'T' for each paragraph with the page flag
        const char* pEvents;
    } const aCases[] = {
        // A move goes as paragraphs: the moving links hear it, between the drop's.
        {0, "B\nb\nA\na\nC", "T.T.T", "[drop move moved drop]"},
        // A copy is pasted text; the copied titles stay titles, and so does the title the
        // copy was dropped in front of.
        {KEY_MOD1, "B\nb\nA\na\nB\nb\nC", "T.T.T.T", "[drop paste pasted 0-2 drop]"},
    };
    for (const auto& c : aCases)
    {
        // Uses the fixture's pool and reference device, so onChar and atPlace fit this text too,
        // with one line of 24 pixels per paragraph.
        Outliner aOutliner(&maPool, OUTLINERMODE_TEXTOBJECT);
        aOutliner.SetRefDevice(&maRef);
        aOutliner.SetPaperSize(Size(0, 0));
        aOutliner.SetText(OUString(u"A\na\nB\nb\nC"));
        // Makes "A", "B" and "C" titles and leaves "a" and "b" plain, so a paragraph that lost or
        // swapped its kind shows in the pattern of the result.
        for (sal_uInt16 i : {0, 2, 4})
            aOutliner.SetParaFlag(aOutliner.GetParagraph(i), 0x100);
        DropLog aLog;
        // The links are set after the text and flags are in place, so the log starts empty and
        // holds what the drag causes.
        aOutliner.SetBeginDropHdl(Link(&aLog, &DropLog::beginDrop));
        aOutliner.SetEndDropHdl(Link(&aLog, &DropLog::endDrop));
        aOutliner.SetBeginMovingHdl(Link(&aLog, &DropLog::beginMove));
        aOutliner.SetEndMovingHdl(Link(&aLog, &DropLog::endMove));
        aOutliner.SetBeginPasteOrDropHdl(Link(&aLog, &DropLog::beginPaste));
        aOutliner.SetEndPasteOrDropHdl(Link(&aLog, &DropLog::endPaste));
        OutlinerView aView(&aOutliner, &maWin);
        // Ending at the start of paragraph 4 takes in the break after "b", which makes this two
        // whole paragraphs. Copied in front of "A", that last break leaves "A" as paragraph 2,
        // hence the pasted range 0-2.
        aView.SetSelection(ESelection(2, 0, 4, 0)); // "B\nb\n"
        EditView& rEdit = aView.GetEditView();
        ASSERT_TRUE(rEdit.MouseButtonDown(press(onChar(0, 2))));
        rEdit.MouseMove(drag(Point(onChar(0, 2).X() + EditView::DRAG_START_PIXELS, 36)));
        ASSERT_TRUE(rEdit.IsDraggingText());
        rEdit.MouseMove(drag(atPlace(0, 0)));
        // Press and moves went straight to the edit view, but the release goes through the
        // outliner view, so its own handling of the drop is covered as well.
        EXPECT_TRUE(aView.MouseButtonUp(release(atPlace(0, 0), c.nModifier)));
        EXPECT_FALSE(rEdit.IsDraggingText());
        EXPECT_EQ(c.pResult, text(aOutliner)) << c.nModifier;
        std::string aTitles;
        for (sal_uInt16 i = 0; i < aOutliner.GetParagraphCount(); ++i)
            aTitles += aOutliner.GetParagraph(i)->HasFlag(0x100) ? 'T' : '.';
        EXPECT_EQ(c.pTitles, aTitles) << c.nModifier;
        EXPECT_EQ(c.pEvents, aLog.aEvents) << c.nModifier;
    }
}
