// The outline view keeps the slides' formatting both ways: the runs of titles and outline text
// come into the outline with their attributes, edits there go back keeping the runs around
// them, formatting applied in the outline reaches the slides, and the saved package (read by
// python3-odf) carries the runs as spans of text styles.
#include "outlinefixture.hxx"
#include "xmlpackagetesting.hxx"

#include <docmodel/presobj.hxx>
#include <docmodel/qdpage.hxx>
#include <pres.hxx>
#include <view/outlineview.hxx>
#include <view/textobjectbar.hxx>

#include <module/qdmod.hxx>

#include <appframe/objsh.hxx>
#include <appframe/tbxctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/toolbox.hxx>
#include <uitools/ctrltool.hxx>
#include <uitools/undo.hxx>
#include <runcommand.hxx>
#include <shapekit/editview.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/textitems.hxx>
#include <tempdir.hxx>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace outlineformattingtest
{
constexpr sal_uInt16 SID_ATTR_CHAR_WEIGHT = 10009;
// 36 points are half an inch, 36 / 72 * 2540 = 1270, the unit in which the height items of these
// texts are read back.
constexpr sal_uInt32 SIZE_36PT = 1270; // hundredths of a millimetre
constexpr Color RED(0xFF, 0x00, 0x00);

using Lines = std::vector<std::string>;

// The std::string is built before the temporary UTF-8 buffer goes away, so the result owns its
// characters.
std::string utf8Of(const rtl::OUString& s)
{
    return s.toUtf8().getStr();
}

/** A character attribute as a test reads it. */
std::string describe(const QfxPoolItem& rItem)
{
    // Which() picks the class for the static_cast, so an id and the item class in its case have to
    // belong together.
    switch (rItem.Which())
    {
    case EE_CHAR_WEIGHT:
        // Two-valued on purpose of the comparison: a weight other than WEIGHT_BOLD reads as "not
        // bold", so an attribute that is present but switched off still shows up as a run.
        return static_cast<const QvxWeightItem&>(rItem).GetWeight() == WEIGHT_BOLD ? "bold"
                                                                                   : "not bold";
    case EE_CHAR_ITALIC:
        return static_cast<const QvxPostureItem&>(rItem).GetPosture() == ITALIC_NORMAL ? "italic"
                                                                                       : "upright";
    case EE_CHAR_UNDERLINE:
        return static_cast<const QvxUnderlineItem&>(rItem).GetLineStyle() == UNDERLINE_SINGLE
                   ? "underline"
                   : "no underline";
    case EE_CHAR_FONTINFO:
        return "font " + utf8Of(static_cast<const QvxFontItem&>(rItem).GetFamilyName());
    case EE_CHAR_FONTHEIGHT:
        // The height comes out as the raw number of the item, not in points: 36 points read "size
        // 1270".
        return "size " + std::to_string(static_cast<const QvxFontHeightItem&>(rItem).GetHeight());
    case EE_CHAR_COLOR:
    {
        const Color& c = static_cast<const QvxColorItem&>(rItem).GetValue();
        // Eight characters hold exactly the '#', six hex digits and the closing zero, as in
        // "#ff0000".
        char aHex[8];
        std::snprintf(aHex, sizeof aHex, "#%02x%02x%02x", c.GetRed(), c.GetGreen(), c.GetBlue());
        return std::string("colour ") + aHex;
    }
    // runsOf leaves out what starts with "item ", so a new kind of attribute stays invisible to
    // the run comparisons until it gets a case above.
    default:
        return "item " + std::to_string(rItem.Which());
    }
}

/** The runs of paragraphs of a text: "paragraph:start-end attribute", sorted, of the
    attributes of western text (those of Asian and complex scripts left out). */
Lines runsOf(const EditTextObject& rText, sal_uInt16 nFirst = 0, sal_uInt16 nCount = EE_PARA_ALL)
{
    // Paragraph numbers in the result count from nFirst. A point that is paragraph 1 of the
    // outline but paragraph 0 of its slide's text therefore gives the same strings, and one
    // expected list serves both sides.
    Lines aRuns;
    for (sal_uInt16 i = nFirst; i < rText.GetParagraphCount() && i - nFirst < nCount; ++i)
        for (const EECharAttrib& r : rText.paras()[i].aCharAttribs)
            if (const std::string aWhat = describe(*r.pItem); aWhat.rfind("item ", 0) != 0)
                aRuns.push_back(std::to_string(i - nFirst) + ":" + std::to_string(r.nStart) + "-" +
                                std::to_string(r.nEnd) + " " + aWhat);
    // The order is that of the strings, not of the numbers: "0:10-16 italic" comes before "0:9-15
    // italic". Expected lists have to be written in that order too.
    std::sort(aRuns.begin(), aRuns.end());
    return aRuns;
}

/** One run of a text made by the test. */
struct Run
{
    // nEnd is the position after the last character, so 0 to 4 covers the four letters of "Bold".
    sal_uInt16 nPara, nStart, nEnd;
    // Shared, because the runs are written as braced lists and a vector copies its elements out of
    // such a list; a unique_ptr could not be copied.
    std::shared_ptr<QfxPoolItem> pItem;
};

/** Paragraphs (text, depth) with runs, as a text object of that outliner mode. */
OutlinerParaObject* makeText(QfxItemPool& rPool, sal_uInt16 nMode,
                             const std::vector<std::pair<const char16_t*, sal_Int16>>& rParas,
                             const std::vector<Run>& rRuns)
{
    ::Outliner aText(&rPool, nMode);
    // EE_PARA_ALL as the position appends, which keeps the paragraphs in the order of the list.
    // They all go in before the runs, whose nPara counts them.
    for (const auto& [pText, nDepth] : rParas)
        aText.Insert(rtl::OUString(pText), EE_PARA_ALL, nDepth);
    for (const Run& r : rRuns)
    {
        // A new set for each run, so that an attribute of one run does not spill into the range of
        // the next.
        QfxItemSet aSet(aText.GetEmptyItemSet());
        aSet.Put(*r.pItem);
        aText.QuickSetAttribs(aSet, ESelection(r.nPara, r.nStart, r.nPara, r.nEnd));
    }
    // The text object outlives the local outliner, and the plain pointer is the caller's to hand
    // on, as setText does.
    return aText.CreateParaObject();
}

// Tests of formatted text in both directions between slides and outline. A test fills the slides
// through text objects, loads them into the outline, edits there with keys or commands, and
// compares the runs on both sides as sorted strings. The text bar is optional: tests that use its
// commands or its undo manager call pushBar.
class OutlineFormatting : public qdtest::OutlineShellFixture
{
protected:
    void TearDown() override
    {
        // Many tests push no bar, and mpBar is null for them.
        if (mpBar)
        {
            // The bar was pushed on top of the outline shell and was made with pointers to that
            // shell and its view, so it is popped and destroyed before the base class takes those
            // down.
            mpDispatcher->Pop(*mpBar);
            mpDispatcher->Flush();
            mpBar.reset();
        }
        OutlineShellFixture::TearDown();
    }

    /** Slide 1: the title "Bold and italic" and two points with runs of every kind; slide 2:
        a title of two paragraphs, the second bold. The outline is loaded from them. */
    void makeFormattedSlides()
    {
        QfxItemPool& rPool = doc().GetItemPool();
        QdPage& rFirst = *doc().GetQdPage(0, PK_STANDARD);
        // The layout comes first, because setText looks up the title and outline objects on the
        // slide and puts the text into them.
        rFirst.SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
        // In "Bold and italic" the word "Bold" is 0 to 4 and "italic" 9 to 15; " and " between
        // them stays plain. Two attributes on the same range check that overlapping runs both
        // survive.
        setText(rFirst, true,
                makeText(rPool, OUTLINERMODE_TITLEOBJECT, {{u"Bold and italic", -1}},
                         {{0, 0, 4, std::make_shared<QvxWeightItem>(WEIGHT_BOLD)},
                          {0, 9, 15, std::make_shared<QvxPostureItem>(ITALIC_NORMAL)},
                          {0, 9, 15, std::make_shared<QvxColorItem>(RED)}}));
        // "first" is 0 to 5 and "point" 6 to 11, with the plain blank at 5. The second point sits
        // one level deeper and is one run from end to end.
        setText(
            rFirst, false,
            makeText(rPool, OUTLINERMODE_OUTLINEOBJECT, {{u"first point", 0}, {u"second", 1}},
                     {{0, 0, 5, std::make_shared<QvxUnderlineItem>(UNDERLINE_SINGLE)},
                      {0, 6, 11,
                       std::make_shared<QvxFontItem>(FAMILY_ROMAN, u"DejaVu Serif", rtl::OUString(),
                                                     PITCH_VARIABLE, RTL_TEXTENCODING_DONTKNOW)},
                      {1, 0, 6, std::make_shared<QvxFontHeightItem>(SIZE_36PT)}}));
        // The new slide goes in after slide 0, which is why it is fetched as slide 1 next.
        doc().InsertNewSlide(0);
        QdPage& rSecond = *doc().GetQdPage(1, PK_STANDARD);
        rSecond.SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
        setText(rSecond, true,
                makeText(rPool, OUTLINERMODE_TITLEOBJECT, {{u"Two", -1}, {u"lines", -1}},
                         {{1, 0, 5, std::make_shared<QvxWeightItem>(WEIGHT_BOLD)}}));
        // The texts were put into the slides' objects directly, so the outline has to be loaded
        // again to show them. The load comes last, when both slides are complete.
        view().LoadSlidesIntoOutliner();
    }
    static void setText(QdPage& rSlide, bool bTitle, OutlinerParaObject* pText)
    {
        QdrTextObj* pObj = bTitle ? qd::OutlineView::FindTitleObject(rSlide)
                                  : qd::OutlineView::FindOutlineObject(rSlide);
        // A fatal check ends this helper and not the test that called it, and it works only in a
        // function returning void.
        ASSERT_TRUE(pObj);
        pObj->SetOutlinerParaObject(pText);
        // Marks the object as holding text of its own and no longer as an empty placeholder.
        pObj->SetEmptyPresObj(false);
    }
    // The slide must have a title object, since the result of the search is dereferenced
    // unchecked; slides with AUTOLAYOUT_TITLE_CONTENT set meet this in the tests here.
    static QdrTextObj& titleOf(QdPage& rSlide) { return *qd::OutlineView::FindTitleObject(rSlide); }
    static QdrTextObj& outlineOf(QdPage& rSlide)
    {
        return *qd::OutlineView::FindOutlineObject(rSlide);
    }
    QdPage& slide(sal_uInt16 n) { return *doc().GetQdPage(n, PK_STANDARD); }
    static Lines objectRuns(const QdrTextObj& rObj)
    {
        // Reads what the slide holds now. An edit may replace the object's text, so tests ask
        // again after each step and do not keep the runs or a reference from before.
        return runsOf(rObj.GetOutlinerParaObject()->GetTextObject());
    }
    /** The runs of the outline's paragraphs nFirst .. nFirst+nCount-1. */
    Lines outlineRuns(sal_uInt16 nFirst, sal_uInt16 nCount)
    {
        // CreateTextObject makes a new snapshot of the whole outline, which is freed on return;
        // the strings in the result are copies.
        const std::unique_ptr<EditTextObject> pText(view().GetOutliner().CreateTextObject());
        return runsOf(*pText, nFirst, nCount);
    }
    // The outline as one string per paragraph: a "*" for a title that stands for a slide, the
    // text, and the depth in brackets. A title reads "*One(-1)", a point on the top level "a1(0)",
    // one below it "a2(1)".
    Lines outline()
    {
        const ::Outliner& rOutliner = view().GetOutliner();
        Lines aParas;
        for (sal_uInt16 i = 0; i < rOutliner.GetParagraphCount(); ++i)
            aParas.push_back(
                (rOutliner.HasParaFlag(rOutliner.GetParagraph(i), PARAFLAG_ISPAGE) ? "*" : "") +
                utf8Of(rOutliner.GetText(i)) + "(" + std::to_string(rOutliner.GetDepth(i)) + ")");
        return aParas;
    }
    // A caret is a selection whose start and end are the same place.
    void caretAt(sal_uInt16 nPara, sal_uInt16 nPos)
    {
        view().GetActiveOutlinerView()->SetSelection(ESelection(nPara, nPos, nPara, nPos));
    }
    void select(sal_uInt16 nPara, sal_uInt16 nStart, sal_uInt16 nEnd)
    {
        view().GetActiveOutlinerView()->SetSelection(ESelection(nPara, nStart, nPara, nEnd));
    }
    void pushBar()
    {
        // The bar works on the shell and view of this fixture, so it can be made once SetUp has
        // run. The flush makes the push take effect before a test executes a command.
        mpBar = std::make_unique<qd::TextObjectBar>(mpShell.get(), doc().GetItemPool(), &view());
        mpDispatcher->Push(*mpBar);
        mpDispatcher->Flush();
    }

    // Null until pushBar is called, which is also how TearDown knows whether there is a bar to
    // pop.
    std::unique_ptr<qd::TextObjectBar> mpBar;
};

// The runs that makeFormattedSlides gives the first title, in string order: "colour" sorts before
// "italic" on the same range.
const Lines FIRST_TITLE_RUNS{"0:0-4 bold", "0:9-15 colour #ff0000", "0:9-15 italic"};
// Paragraph 0 is "first point", paragraph 1 is "second", as they stand in the slide's outline
// object.
const Lines FIRST_OUTLINE_RUNS{"0:0-5 underline", "0:6-11 font DejaVu Serif", "1:0-6 size 1270"};

// The outline folds a title of two paragraphs into one, so writing it back blindly would change
// the slide. The test shows that a commit without an edit leaves the text objects alone.
TEST_F(OutlineFormatting, TitlesAndOutlinesComeInWithTheirRunsAndGoBackUntouched)
{
    makeFormattedSlides();
    ASSERT_EQ(outline(),
              (Lines{"*Bold and italic(-1)", "first point(0)", "second(1)", "*Two\nlines(-1)"}))
        << "a title of two paragraphs is one title paragraph, its lines kept";
    EXPECT_EQ(outlineRuns(0, 1), FIRST_TITLE_RUNS);
    EXPECT_EQ(outlineRuns(1, 2), FIRST_OUTLINE_RUNS);
    // Joined by a line break, "Two" takes 0 to 3, the break 3 to 4 and "lines" 4 to 9, so the bold
    // run 1:0-5 of the slide reads 0:4-9 here.
    EXPECT_EQ(outlineRuns(3, 1), Lines{"0:4-9 bold"});

    // Back to the slides with nothing edited: every object keeps the very text it had.
    const std::vector<const OutlinerParaObject*> aBefore{
        titleOf(slide(0)).GetOutlinerParaObject(), outlineOf(slide(0)).GetOutlinerParaObject(),
        titleOf(slide(1)).GetOutlinerParaObject()};
    ASSERT_TRUE(view().CommitToDocument());
    // The pointers are compared, not the texts: an equal copy put in place of the old object would
    // fail here.
    EXPECT_EQ(titleOf(slide(0)).GetOutlinerParaObject(), aBefore[0]);
    EXPECT_EQ(outlineOf(slide(0)).GetOutlinerParaObject(), aBefore[1]);
    EXPECT_EQ(titleOf(slide(1)).GetOutlinerParaObject(), aBefore[2]);
    // A title written back from the outline would have a single paragraph holding a line break, so
    // two paragraphs show that it was not rewritten.
    EXPECT_EQ(titleOf(slide(1)).GetOutlinerParaObject()->Count(), 2);
    EXPECT_EQ(undo().GetUndoActionCount(), 0u) << "nothing changed, nothing to undo";
}

// Follows one typed character from the outline to the slide and back again through undo, once in a
// title and once in a point.
TEST_F(OutlineFormatting, TypingKeepsTheRunsAroundTheEditAndUndoBringsThemBack)
{
    makeFormattedSlides();
    struct Case
    {
        sal_uInt16 nPara, nPos;
        const char* pTyped;
        Lines aTitleRuns, aOutlineRuns;
    };
    // One character at 6 moves the title's later runs from 9-15 to 10-16 and leaves bold at 0-4.
    // In the point the character lands at 5, right where the underline ends: the underline must
    // not grow and stays 0-5, while the font run moves from 6-11 to 7-12.
    const Case aCases[] = {
        // Into the plain word between the runs: the runs after it move along.
        {0, 6, "-", {"0:0-4 bold", "0:10-16 colour #ff0000", "0:10-16 italic"}, FIRST_OUTLINE_RUNS},
        // Into the outline's plain blank: the runs of both points stay where they were.
        {1,
         5,
         "s",
         FIRST_TITLE_RUNS,
         {"0:0-5 underline", "0:7-12 font DejaVu Serif", "1:0-6 size 1270"}},
    };
    for (const Case& c : aCases)
    {
        caretAt(c.nPara, c.nPos);
        // The keys alone have to bring the text to the slide; no commit is called before the slide
        // is read.
        type(c.pTyped);
        EXPECT_EQ(objectRuns(titleOf(slide(0))), c.aTitleRuns) << c.pTyped;
        EXPECT_EQ(objectRuns(outlineOf(slide(0))), c.aOutlineRuns) << c.pTyped;
        // The second point keeps its level as well, though the edit rewrites the text it belongs
        // to.
        EXPECT_EQ(outlineOf(slide(0)).GetOutlinerParaObject()->GetDepth(1), 1);
        EXPECT_EQ(objectRuns(titleOf(slide(1))), Lines{"1:0-5 bold"})
            << "the slide not edited keeps its two title paragraphs";
        // Undo checks the way back and also restores the starting state, on which the next case's
        // positions and expected runs rely.
        ASSERT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
        EXPECT_EQ(objectRuns(titleOf(slide(0))), FIRST_TITLE_RUNS);
        // The slide was checked on the line before; the outline is a separate copy of the text and
        // has to follow the undo too.
        EXPECT_EQ(outlineRuns(0, 1), FIRST_TITLE_RUNS) << "the outline reads the runs back";
        EXPECT_EQ(outlineRuns(1, 2), FIRST_OUTLINE_RUNS);
    }
}

// Splitting the outline at a title changes which slide owns the points below it. The runs have to
// travel with their paragraphs, and titles that were not touched have to keep theirs.
TEST_F(OutlineFormatting, ANewTitleParagraphMakesASlideAndTheRunsBeforeItStay)
{
    makeFormattedSlides();
    // Return at the end of the first title: a title paragraph and a slide after slide 1, which
    // takes the points after it with their runs.
    caretAt(0, 15);
    // The caret is behind the last character of a title, so the new paragraph is a title as well
    // and the text typed next names its slide.
    key(KEY_RETURN);
    type("Next");
    ASSERT_EQ(outline(), (Lines{"*Bold and italic(-1)", "*Next(-1)", "first point(0)", "second(1)",
                                "*Two\nlines(-1)"}));
    ASSERT_EQ(doc().GetQdPageCount(PK_STANDARD), 3);
    EXPECT_EQ(utf8Of(titleOf(slide(1)).GetOutlinerParaObject()->GetTextObject().GetText(0)),
              "Next");
    EXPECT_EQ(objectRuns(titleOf(slide(0))), FIRST_TITLE_RUNS);
    // The points now belong to the second slide, because they follow the title "Next" in the
    // outline. Their runs are numbered as before, since the two moved together.
    EXPECT_EQ(objectRuns(outlineOf(slide(1))), FIRST_OUTLINE_RUNS);

    // The formatted point at depth 0 made a title: a slide whose title keeps the point's runs.
    caretAt(2, 0);
    // Paragraph 2 is "first point" at depth 0, and one level up from there is a title. The new
    // slide takes over "second", the point that follows it.
    key(KEY_TAB, 0, KEY_SHIFT);
    ASSERT_EQ(doc().GetQdPageCount(PK_STANDARD), 4);
    EXPECT_EQ(utf8Of(titleOf(slide(2)).GetOutlinerParaObject()->GetTextObject().GetText(0)),
              "first point");
    EXPECT_EQ(objectRuns(titleOf(slide(2))),
              (Lines{"0:0-5 underline", "0:6-11 font DejaVu Serif"}));
    // "second" was paragraph 1 of the points and is now the first one of its slide, so its run
    // reads 0:0-6 in place of 1:0-6.
    EXPECT_EQ(objectRuns(outlineOf(slide(2))), Lines{"0:0-6 size 1270"});
    // The last slide has moved from index 1 to 3 but its title was not edited, and so it still has
    // two paragraphs.
    EXPECT_EQ(objectRuns(titleOf(slide(3))), Lines{"1:0-5 bold"});
}

// An edited title cannot go back as the untouched text object, so this covers what its several
// paragraphs become, first for a short title and then for one that does not fit into a single
// paragraph.
TEST_F(OutlineFormatting, AnEditedTitleOfSeveralParagraphsGoesBackWithItsLines)
{
    makeFormattedSlides();
    // Typed at the end of "Two\nlines": one title paragraph, its line break kept.
    caretAt(3, 9);
    // "Two\nlines" has nine characters, so the caret at 9 is at the very end. The bold run ends
    // there and does not take in the "!": it stays 4-9.
    type("!");
    const OutlinerParaObject& rTitle = *titleOf(slide(1)).GetOutlinerParaObject();
    ASSERT_EQ(rTitle.Count(), 1);
    EXPECT_EQ(utf8Of(rTitle.GetTextObject().GetText(0)), "Two\nlines!");
    EXPECT_EQ(objectRuns(titleOf(slide(1))), Lines{"0:4-9 bold"});

    // A title too long to be one paragraph: the outline shows what fits, and an edit there
    // keeps the rest of the title behind it.
    const rtl::OUString aLong(std::u16string(33000, u'A').c_str());
    // Joined by a line break the two would make 33000 + 1 + 33000 = 66001 characters, more than
    // the 65535 a 16-bit position can reach, while each of them fits alone.
    const rtl::OUString aRest(std::u16string(33000, u'B').c_str());
    ::Outliner aText(&doc().GetItemPool(), OUTLINERMODE_TITLEOBJECT);
    aText.Insert(aLong, EE_PARA_ALL, -1);
    aText.Insert(aRest, EE_PARA_ALL, -1);
    setText(slide(1), true, aText.CreateParaObject());
    view().LoadSlidesIntoOutliner();
    // The outline holds the first paragraph of the title and nothing of the second. The checks at
    // the end show that the second is still on the slide after the edit.
    ASSERT_EQ(view().GetOutliner().GetText(3), aLong);
    caretAt(3, 0);
    type("x");
    const OutlinerParaObject& rLong = *titleOf(slide(1)).GetOutlinerParaObject();
    // Writing back just what the outline shows would leave a count of 1 and lose the second
    // paragraph.
    ASSERT_EQ(rLong.Count(), 2);
    EXPECT_EQ(rLong.GetTextObject().GetText(0), u"x" + aLong);
    EXPECT_EQ(rLong.GetTextObject().GetText(1), aRest);
}

// A subtitle is plain text at depth -1 on the slide but a point at depth 0 in the outline, so the
// depth has to be turned around on the way back while the italic run stays.
TEST_F(OutlineFormatting, ASubtitleKeepsItsRunsAndGetsNoLevels)
{
    QdPage& rSlide = slide(0);
    // This layout is chosen for its PRESOBJ_TEXT object, which takes the place of the outline
    // object of the other slides.
    rSlide.SetAutoLayout(AUTOLAYOUT_TITLE, true);
    auto* pSubtitle = dynamic_cast<QdrTextObj*>(rSlide.GetPresObj(PRESOBJ_TEXT));
    ASSERT_TRUE(pSubtitle);
    pSubtitle->SetOutlinerParaObject(
        makeText(doc().GetItemPool(), OUTLINERMODE_TEXTOBJECT, {{u"by someone", -1}},
                 {{0, 3, 10, std::make_shared<QvxPostureItem>(ITALIC_NORMAL)}}));
    pSubtitle->SetEmptyPresObj(false);
    view().LoadSlidesIntoOutliner();
    // The title was left empty, so its paragraph is just the mark and the depth: "*(-1)".
    ASSERT_EQ(outline(), (Lines{"*(-1)", "by someone(0)"}));
    EXPECT_EQ(outlineRuns(1, 1), Lines{"0:3-10 italic"});

    caretAt(1, 10);
    type("!");
    const OutlinerParaObject& rText = *pSubtitle->GetOutlinerParaObject();
    EXPECT_EQ(utf8Of(rText.GetTextObject().GetText(0)), "by someone!");
    // "by someone" ends at 10, where the italic run ends as well; the "!" typed there stays
    // outside it.
    EXPECT_EQ(runsOf(rText.GetTextObject()), Lines{"0:3-10 italic"});
    EXPECT_EQ(rText.GetDepth(0), -1) << "a subtitle's paragraph has no level, and so no label";
}

// A python3-odf script: each span of the slides' title and outline frames with the properties
// of its automatic style, "text: property=value ...".
constexpr const char* SPANS_SCRIPT = R"(
import sys
from odf.opendocument import load
from odf import draw, style, text
from odf.namespaces import PRESENTATIONNS
sys.stdout.reconfigure(encoding='utf-8')
doc = load(sys.argv[1])
props = {}
for s in doc.automaticstyles.getElementsByType(style.Style):
    for p in s.getElementsByType(style.TextProperties):
        props[s.getAttribute('name')] = sorted((k[1], v) for k, v in p.attributes.items())
for page in doc.getElementsByType(draw.Page):
    for frame in page.getElementsByType(draw.Frame):
        if frame.getAttrNS(PRESENTATIONNS, 'class') not in ('title', 'outline'):
            continue
        for span in frame.getElementsByType(text.Span):
            wanted = ('font-weight', 'font-style', 'text-underline-style', 'font-family',
                      'font-name', 'font-size', 'color')
            found = [k + '=' + v for k, v in props.get(span.getAttribute('stylename'), [])
                     if k in wanted]
            print(str(span) + ': ' + ' '.join(found))
)";

// Demoting a title asks about the pictures of its slide; with no slide left in the document
// (all removed elsewhere) there is nothing to ask about and nothing to reach.
TEST_F(OutlineFormatting, DemotingATitleWithNoSlideLeftAsksNothing)
{
    // With the bar on the dispatcher the demote command has a target, so a missing question is not
    // due to a missing command.
    pushBar();
    // Typing builds two titles, and with them the slides that are then removed behind the
    // outline's back.
    type("One");
    key(KEY_RETURN);
    type("Two");
    caretAt(1, 0);
    while (doc().GetQdPageCount(PK_STANDARD) > 0)
    {
        const sal_uInt16 nPos = doc().GetQdPage(0, PK_STANDARD)->GetPageNum();
        // The page after the slide goes first: taking out nPos before it would shift that page
        // down and make nPos + 1 point at the wrong one. RemovePage hands the page back, hence the
        // delete.
        delete doc().RemovePage(nPos + 1);
        delete doc().RemovePage(nPos);
    }
    ASSERT_EQ(doc().GetQdPage(0, PK_STANDARD), nullptr);
    // Dialog answers and records are kept outside the fixture, so they are cleared before the
    // command and again at the end for the next test.
    ModalScript::Reset();
    // The same command number that later tests call SID_OUTLINE_RIGHT.
    mpDispatcher->Execute(10153, QFX_CALLMODE_SYNCHRON);
    EXPECT_EQ(QfxDispatchError::None, mpDispatcher->GetLastError());
    settle();
    EXPECT_TRUE(ModalScript::GetShown().empty());
    ModalScript::Reset();
}

// Two slides, "One" with the points "a1" and "a2" below it, "Two" with "b1" at the deepest
// level; a picture on the second slide when asked.
void makeTwoSlides(QdDrawDocument& rDoc, bool bPictureOnSecond)
{
    QfxItemPool& rPool = rDoc.GetItemPool();
    // Depths run from 0, the top level of points, to 8, the deepest; having "b1" at 8 gives the
    // tests a paragraph that cannot be demoted further.
    const std::pair<const char16_t*, std::vector<std::pair<const char16_t*, sal_Int16>>> aSlides[] =
        {{u"One", {{u"a1", 0}, {u"a2", 1}}}, {u"Two", {{u"b1", 8}}}};
    for (sal_uInt16 n = 0; n < 2; ++n)
    {
        // The first slide exists from the fixture's SetUp, so just the second is inserted, after
        // index 0.
        if (n > 0)
            rDoc.InsertNewSlide(n - 1);
        QdPage& rSlide = *rDoc.GetQdPage(n, PK_STANDARD);
        rSlide.SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
        for (const bool bTitle : {true, false})
        {
            QdrTextObj* pObj = bTitle ? qd::OutlineView::FindTitleObject(rSlide)
                                      : qd::OutlineView::FindOutlineObject(rSlide);
            ASSERT_TRUE(pObj);
            pObj->SetOutlinerParaObject(
                bTitle ? makeText(rPool, OUTLINERMODE_TITLEOBJECT, {{aSlides[n].first, -1}}, {})
                       : makeText(rPool, OUTLINERMODE_OUTLINEOBJECT, aSlides[n].second, {}));
            pObj->SetEmptyPresObj(false);
        }
    }
    // The picture object has an empty graphic; what matters is that an object of that kind stands
    // on the slide.
    if (bPictureOnSecond)
        rDoc.GetQdPage(1, PK_STANDARD)
            ->InsertObject(
                new QdrGrafObj(Graphic(), Rectangle(Point(1000, 1000), Size(2000, 2000))));
}

// The outline commands are offered where they can move the selection: up not above the first
// slide, down not below the last paragraph, promote where a level is above, demote where one is
// below and never for the first title.
TEST_F(OutlineFormatting, TheOutlineCommandsAreOfferedWhereTheyCanMoveTheSelection)
{
    // First checks which commands are offered for a range of selections, then runs them and
    // compares the whole outline.
    constexpr sal_uInt16 SID_OUTLINE_UP = 10150, SID_OUTLINE_DOWN = 10151, SID_OUTLINE_LEFT = 10152,
                         SID_OUTLINE_RIGHT = 10153;
    makeTwoSlides(doc(), false);
    view().LoadSlidesIntoOutliner();
    pushBar();
    ASSERT_EQ(outline(), (Lines{"*One(-1)", "a1(0)", "a2(1)", "*Two(-1)", "b1(8)"}));
    struct Case
    {
        sal_uInt16 nFirst, nLast;
        const char* pOffered; // up, down, left (promote), right (demote)
    };
    // Promote and demote are offered when at least one selected paragraph can go that way. For 3
    // to 4, "b1" can be promoted and "Two" demoted, so both show, though neither paragraph could
    // do both. Moving needs room for the whole block: 1 to 4 includes the first point and the last
    // paragraph, so neither up nor down is there.
    const Case aCases[] = {
        {0, 0, "----"},                 // the first title: a point below it cannot move above it
        {1, 1, "-dlr"},                 // the first point cannot go above its slide's title
        {2, 2, "udlr"}, {3, 3, "ud-r"}, // a title has no level above it
        {4, 4, "u-l-"},                 // the last paragraph, at the deepest level
        {0, 1, "--lr"}, {1, 4, "--lr"}, {3, 4, "u-lr"},
    };
    for (const Case& c : aCases)
    {
        view().GetActiveOutlinerView()->SetSelection(ESelection(c.nFirst, 0, c.nLast, 1));
        // Changing the selection in code is followed by an explicit request for fresh command
        // states, so that the offered set is that of this case and not of the one before.
        mpFrame->GetBindings().InvalidateAll(false);
        EXPECT_EQ(qdtest::offeredOutlineCommands(*mpDispatcher), c.pOffered)
            << c.nFirst << ".." << c.nLast;
    }
    // What they offer they do.
    struct Step
    {
        sal_uInt16 nPara, nSlot;
        Lines aOutline;
    };
    // The steps build on each other: each starts from the outline the one before it left. "a2"
    // goes from level 1 to 0, "a1" from 0 to 1, "a2" moves above "a1", and then "a1" passes the
    // title "Two" and so becomes a point of that slide.
    const Step aSteps[] = {
        {2, SID_OUTLINE_LEFT, {"*One(-1)", "a1(0)", "a2(0)", "*Two(-1)", "b1(8)"}},
        {1, SID_OUTLINE_RIGHT, {"*One(-1)", "a1(1)", "a2(0)", "*Two(-1)", "b1(8)"}},
        {2, SID_OUTLINE_UP, {"*One(-1)", "a2(0)", "a1(1)", "*Two(-1)", "b1(8)"}},
        {2, SID_OUTLINE_DOWN, {"*One(-1)", "a2(0)", "*Two(-1)", "a1(1)", "b1(8)"}},
        // A point promoted from the top level is the title of a slide of its own.
        {1, SID_OUTLINE_LEFT, {"*One(-1)", "*a2(-1)", "*Two(-1)", "a1(1)", "b1(8)"}},
    };
    for (const Step& r : aSteps)
    {
        caretAt(r.nPara, 0);
        mpDispatcher->Execute(r.nSlot, QFX_CALLMODE_SYNCHRON);
        settle();
        EXPECT_EQ(outline(), r.aOutline) << r.nSlot << " at " << r.nPara;
    }
    // The last step turned "a2" into a title, which makes three titles from the two at the start.
    EXPECT_EQ(doc().GetQdPageCount(PK_STANDARD), 3) << "a slide for each title";
}

// Demoting the second slide's title makes it a point of the first slide; with a picture on that
// slide, which would go with it, the office asks first, and No changes nothing.
TEST_F(OutlineFormatting, DemotingATitleOverAPictureAsksAndNoKeepsTheSlide)
{
    // Runs the same demotion without a picture, with one and the answer No, and with one and the
    // answer Yes, and checks the question, the outline and the number of slides.
    constexpr sal_uInt16 SID_OUTLINE_RIGHT = 10153;
    struct Case
    {
        bool bPicture;
        short nAnswer; // 0: no question expected
        Lines aOutline;
        sal_uInt16 nSlides;
    };
    // Demoting "Two" leaves "b1" at depth 8; both become points of the first slide and the second
    // slide goes. After No the title mark, the depth and both slides are as before.
    const Case aCases[] = {
        {false, 0, {"*One(-1)", "a1(0)", "a2(1)", "Two(0)", "b1(8)"}, 1},
        {true, RET_NO, {"*One(-1)", "a1(0)", "a2(1)", "*Two(-1)", "b1(8)"}, 2},
        {true, RET_YES, {"*One(-1)", "a1(0)", "a2(1)", "Two(0)", "b1(8)"}, 1},
    };
    for (const Case& c : aCases)
    {
        // Each case on a presentation of its own.
        TearDown();
        // The test framework has already run SetUp for the test and will run TearDown after it, so
        // a teardown followed by a setup leaves exactly one live set of objects at the end of each
        // round.
        SetUp();
        makeTwoSlides(doc(), c.bPicture);
        view().LoadSlidesIntoOutliner();
        pushBar();
        caretAt(3, 1);
        ModalScript::Reset();
        // An answer is queued only where a question is expected, so that none is left over to
        // answer something else.
        if (c.nAnswer)
            ModalScript::PushAnswer(c.nAnswer);
        mpDispatcher->Execute(SID_OUTLINE_RIGHT, QFX_CALLMODE_SYNCHRON);
        settle();
        // Copied before the reset, since the records are still needed for the checks below.
        const std::vector<ModalRecord> aShown = ModalScript::GetShown();
        ModalScript::Reset();
        // Fatal, because the next check reads the first record and needs it to exist.
        ASSERT_EQ(aShown.size(), c.nAnswer ? 1u : 0u) << c.bPicture;
        if (c.nAnswer)
        {
            // The mask compares the whole value of WB_YES_NO, so sharing a single bit with it is
            // not enough.
            EXPECT_EQ(aShown[0].nStyle & WB_YES_NO, WB_YES_NO) << "a yes or no question";
        }
        EXPECT_EQ(outline(), c.aOutline) << c.nAnswer;
        EXPECT_EQ(doc().GetQdPageCount(PK_STANDARD), c.nSlides) << c.nAnswer;
    }
}

TEST_F(OutlineFormatting, UpdateStyleByExampleGivesTheTitleStyleTheCaretsFormatting)
{
    makeFormattedSlides();
    // The caret in the bold run of the first title.
    select(0, 2, 2);
    // Paragraph 0 is the first title, and its sheet is the one the command is to change.
    QfxStyleSheet* pTitleStyle = view().GetOutliner().GetStyleSheet(0);
    ASSERT_TRUE(pTitleStyle);
    // The weight is read only if the state says it is set in the sheet, since pItem is still null
    // otherwise.
    const auto boldInStyle = [pTitleStyle]
    {
        const QfxPoolItem* pItem = nullptr;
        return pTitleStyle->GetItemSet().GetItemState(EE_CHAR_WEIGHT, false, &pItem) ==
                   QFX_ITEM_SET &&
               static_cast<const QvxWeightItem*>(pItem)->GetWeight() == WEIGHT_BOLD;
    };
    // Guards the final check: a style that was bold from the start would prove nothing.
    ASSERT_FALSE(boldInStyle());
    QfxAllItemSet aArgs(mpDispatcher->GetPool());
    // The command gets the style by name, as a string item under the command's own number.
    aArgs.Put(QfxStringItem(5556, pTitleStyle->GetName()));
    mpDispatcher->Execute(5556, QFX_CALLMODE_SYNCHRON, aArgs);
    EXPECT_EQ(mpDispatcher->GetLastError(), QfxDispatchError::None);
    settle();
    EXPECT_TRUE(boldInStyle());
}

// Takes one attribute the whole way: command, outline, slide, saved package, and back through a
// load into a second document.
TEST_F(OutlineFormatting, FormattingAppliedInTheOutlineReachesTheSlideAndTheSavedFile)
{
    makeFormattedSlides();
    pushBar();
    // Outline paragraph 2 is "second", all six letters of it.
    select(2, 0, 6);
    mpDispatcher->Execute(SID_ATTR_CHAR_WEIGHT, QFX_CALLMODE_SYNCHRON);
    settle();
    // Bold joins the size on the same range and does not replace it. "bold" sorts before "size",
    // and the runs of the first point are unchanged.
    EXPECT_EQ(objectRuns(outlineOf(slide(0))), (Lines{"0:0-5 underline", "0:6-11 font DejaVu Serif",
                                                      "1:0-6 bold", "1:0-6 size 1270"}));
    EXPECT_EQ(objectRuns(titleOf(slide(0))), FIRST_TITLE_RUNS);
    ASSERT_EQ(mpShell->PrepareClose(), 1);

    const quortest::TempDir aDir("qd-outlineformat");
    const std::string aPath = aDir.file("formatted.odp");
    ASSERT_TRUE(qdtest::SavePackage(doc(), aPath));
    // The script sorts a span's properties by name, so the expected strings below need that order
    // too: "color" before "font-style", "font-size" before "font-weight".
    std::string aOut;
    // After "-c" the script's own arguments start at index 1, which is where it looks for the
    // path. The output is put into the failure message because it also holds what the script
    // reports.
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", SPANS_SCRIPT, aPath}, &aOut), 0)
        << "python3-odf could not read the file (apt-get install python3-odf): " << aOut;
    // "lines" was saved from the second slide, whose title still has two paragraphs, so it is a
    // span of its own. The 36pt for "second" is the stored 1270 turned back into points.
    for (const char* pSpan :
         {"Bold: font-weight=bold", "italic: color=#ff0000 font-style=italic",
          "first: text-underline-style=solid", "point: font-family=DejaVu Serif",
          "second: font-size=36pt font-weight=bold", "lines: font-weight=bold"})
        EXPECT_NE(aOut.find(pSpan), std::string::npos) << pSpan << " in\n" << aOut;

    // And the file loads with the same runs.
    QdDrawDocument aLoaded(DOCUMENT_TYPE_IMPRESS);
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(qdtest::LoadPackage(aLoaded, aPath, nError));
    QdPage& rLoaded = *aLoaded.GetQdPage(0, PK_STANDARD);
    // The title is compared with fixed runs, the outline with the document still in memory, which
    // already has the added bold.
    EXPECT_EQ(objectRuns(titleOf(rLoaded)), FIRST_TITLE_RUNS);
    EXPECT_EQ(objectRuns(outlineOf(rLoaded)), objectRuns(outlineOf(slide(0))));
}
TEST_F(OutlineFormatting, AFontPreviewIsTakenBackAndAKeptFontIsOneUndoStep)
{
    constexpr sal_uInt16 SID_ATTR_CHAR_FONT = 10007;
    makeFormattedSlides();
    pushBar();
    QfxObjectShell::SetCurrent(mpDocShell.get());
    // The undo steps are counted on the manager that the bar itself reports.
    QfxUndoManager& rUndo = *mpBar->GetUndoManager();
    const auto fontOfSecond = [&]()
    {
        // Looks for a font run over the whole of "second". The loop can return a string, so the
        // fallback is spelled as std::string too: a lambda without a stated return type needs one
        // type for all its returns.
        for (const std::string& rRun : objectRuns(outlineOf(slide(0))))
            if (rRun.rfind("1:0-6 font ", 0) == 0)
                return rRun;
        return std::string("none");
    };
    const auto choose = [&](sal_uInt16 nState, const char16_t* pFont)
    {
        // The state goes to the document shell before the command runs, so that it is in place
        // when the font is applied.
        mpDocShell->SetPreingState(nState);
        const QvxFontItem aFont(FAMILY_SWISS, pFont, rtl::OUString(), PITCH_VARIABLE,
                                RTL_TEXTENCODING_DONTKNOW, SID_ATTR_CHAR_FONT);
        mpDispatcher->Execute(SID_ATTR_CHAR_FONT, QFX_CALLMODE_SYNCHRON, {&aFont});
        settle();
    };
    struct Case
    {
        sal_uInt16 nEnd; // kept (3) or cancelled (4)
        std::string aFont;
        sal_uInt16 nNewUndoActions;
    };
    // The cancelled case comes first and has to leave no font behind, so the kept case starts from
    // the same text and its undo leads back to "none".
    const Case aCases[] = {{4, "none", 0}, {3, "1:0-6 font Liberation Mono", 1}};
    for (const Case& c : aCases)
    {
        select(2, 0, 6);
        const sal_uInt16 nBefore = rUndo.GetUndoActionCount();
        // Cleared before the preview, so that a mark found later must come from the steps of this
        // case.
        mpDocShell->SetModified(false);
        // 1 begins the preview and the two calls with 2 move on to other fonts. The last of them
        // is the one showing when the preview ends with 3 or 4.
        choose(1, u"Liberation Sans");
        choose(2, u"Liberation Serif");
        choose(2, u"Liberation Mono");
        EXPECT_EQ(fontOfSecond(), "1:0-6 font Liberation Mono") << "shown while moving";
        EXPECT_FALSE(mpDocShell->IsModified()) << "the fonts shown on the way mark nothing";
        choose(c.nEnd, u"Liberation Mono");
        EXPECT_EQ(mpDocShell->IsModified(), c.nEnd == 3) << "only a kept font marks: " << c.nEnd;
        EXPECT_EQ(fontOfSecond(), c.aFont) << c.nEnd;
        // Three fonts were shown and a fourth call ended the preview, yet a kept font adds one
        // step and a cancelled one none.
        EXPECT_EQ(rUndo.GetUndoActionCount(), nBefore + c.nNewUndoActions) << c.nEnd;
        EXPECT_EQ(mpDocShell->GetPreingState(), 0);
        EXPECT_EQ(mpDocShell->GetPreviewStepCount(), 0);
        // The redo check counts for the cancelled case only; for the kept one the first half is
        // already true.
        EXPECT_TRUE(c.nEnd != 4 || rUndo.GetRedoActionCount() == 0)
            << "a cancelled preview leaves nothing to redo";
    }
    // The kept case ran last, so its single step is on top.
    rUndo.Undo();
    EXPECT_EQ(fontOfSecond(), "none") << "one undo takes the kept font back";
}

// The text bar's font size box above the outline, with the module's tool box controls.
class OutlineFontSizeBox : public OutlineFormatting
{
protected:
    static void SetUpTestSuite()
    {
        // A static function of the same name hides the one in the base class, so that one is
        // called here by hand.
        OutlineFormatting::SetUpTestSuite();
        qd::InitModuleObject();
    }
    // Balances InitModuleObject after the last test of this suite.
    static void TearDownTestSuite() { qd::ExitModuleObject(); }
    void TearDown() override
    {
        // The manager was built on the frame's bindings, and the frame goes in the base class's
        // TearDown, so the manager has to go before it.
        mpTools.reset();
        OutlineFormatting::TearDown();
    }
    // Builds a tool box with the size command alone and returns the control that the command gets
    // there. The item is inserted before the manager is made, and the item's window is asked for
    // after that.
    FontSizeBox& makeBox()
    {
        constexpr sal_uInt16 SID_ATTR_CHAR_FONTHEIGHT = 10015;
        auto* pTools = new ToolBox(&mpFrame->GetWindow());
        pTools->InsertItem(SID_ATTR_CHAR_FONTHEIGHT, rtl::OUString(u"Font Size"));
        pTools->SetPosSizePixel(Point(0, 0), Size(300, 30));
        pTools->Show();
        mpTools = std::make_unique<QfxToolBoxManager>(*pTools, mpFrame->GetBindings());
        auto* pBox = dynamic_cast<FontSizeBox*>(pTools->GetItemWindow(SID_ATTR_CHAR_FONTHEIGHT));
        EXPECT_TRUE(pBox) << "the font size command has no size box";
        return *pBox;
    }
    /** The states asked again, as a selection the person makes asks them. */
    void refresh()
    {
        // The invalidation marks the states as old, the update asks for them again, and settle
        // lets the loop finish what follows from it. Without this the box could still show the
        // size of the selection before.
        mpFrame->GetBindings().InvalidateAll(false);
        mpFrame->GetBindings().Update();
        settle();
    }
    /** The text typed over the box's, ended by the key. */
    void enter(FontSizeBox& rBox, const char* pText, sal_uInt16 nEndKey)
    {
        // Control-A marks the old text so that typing replaces it; otherwise "18" would be added
        // to a "36" that is already there.
        qdtest::pressKey(rBox, *mpDispatcher, KEY_A, 0, KEY_MOD1);
        qdtest::typeKeys(rBox, *mpDispatcher, pText);
        qdtest::pressKey(rBox, *mpDispatcher, nEndKey);
        // Afterwards the box shows the size the text really has, which is what brings back the old
        // number after a rejected entry.
        refresh();
    }
    /** The heights of "second" (slide 1's second point) on the slide, western and Asian. */
    std::string sizesOfSecond()
    {
        // A helper of its own is needed because runsOf drops the Asian height. The attributes are
        // taken in the order the paragraph holds them, unsorted, and two entries such as "0-6:635
        // 0-6:635" mean both heights are set.
        std::string aSizes;
        const EditTextObject& rText = outlineOf(slide(0)).GetOutlinerParaObject()->GetTextObject();
        for (const EECharAttrib& r : rText.paras()[1].aCharAttribs)
            if (r.pItem->Which() == EE_CHAR_FONTHEIGHT ||
                r.pItem->Which() == EE_CHAR_FONTHEIGHT_CJK)
                aSizes +=
                    (aSizes.empty() ? "" : " ") + std::to_string(r.nStart) + "-" +
                    std::to_string(r.nEnd) + ":" +
                    std::to_string(static_cast<const QvxFontHeightItem&>(*r.pItem).GetHeight());
        return aSizes;
    }

    // Made by makeBox, so null in a test that does not call it.
    std::unique_ptr<QfxToolBoxManager> mpTools;
};

// Checks the box in both directions: it follows the selection, and what is typed into it reaches
// the slide with a single undo step, or with none if nothing changes.
TEST_F(OutlineFontSizeBox, ShowsTheSelectionsSizeInPointsAndSetsATypedOneAsOneUndoStep)
{
    makeFormattedSlides();
    pushBar();
    FontSizeBox& rBox = makeBox();
    select(2, 0, 6);
    refresh();
    EXPECT_EQ(rBox.GetText(), rtl::OUString(u"36")) << "1270 hundredths of a millimetre";
    // From the start of "first point" to the end of "second": the first has no height of its own,
    // the second has 36 points.
    view().GetActiveOutlinerView()->SetSelection(ESelection(1, 0, 2, 6));
    refresh();
    EXPECT_TRUE(rBox.GetText().isEmpty()) << "two sizes selected: " << utf8Of(rBox.GetText());

    QfxUndoManager& rUndo = *mpBar->GetUndoManager();
    struct Case
    {
        const char* pTyped;
        sal_uInt16 nEndKey;
        const char* pShown;
        std::string aSizes; // of "second", western then Asian
        sal_uInt16 nNewUndoActions;
    };
    // Points become hundredths of a millimetre by 2540 / 72: 18 gives 635, 10.5 gives 370.4 and is
    // stored as 370, 12 gives 423.3 and is stored as 423. Back again 370 is 10.49 points and shows
    // as "10.5". The cases run on the same text, so from the fourth on the size is the 12 set by
    // the third.
    const Case aCases[] = {
        {"18", KEY_RETURN, "18", "0-6:635 0-6:635", 1},
        {"10,5", KEY_RETURN, "10.5", "0-6:370 0-6:370", 1},
        {"12 pt", KEY_RETURN, "12", "0-6:423 0-6:423", 1},
        // The size it has already: no step.
        {"12", KEY_RETURN, "12", "0-6:423 0-6:423", 0},
        // No size: what the box showed comes back.
        {"abc", KEY_RETURN, "12", "0-6:423 0-6:423", 0},
        {"0", KEY_RETURN, "12", "0-6:423 0-6:423", 0},
        {"1000", KEY_RETURN, "12", "0-6:423 0-6:423", 0},
        {"40", KEY_ESCAPE, "12", "0-6:423 0-6:423", 0},
    };
    for (const Case& c : aCases)
    {
        // Selected anew for each case, because the entry before it went through the box and not
        // the text.
        select(2, 0, 6);
        refresh();
        const sal_uInt16 nBefore = rUndo.GetUndoActionCount();
        enter(rBox, c.pTyped, c.nEndKey);
        EXPECT_EQ(utf8Of(rBox.GetText()), c.pShown) << c.pTyped;
        EXPECT_EQ(sizesOfSecond(), c.aSizes) << c.pTyped;
        // The western and the Asian height change together and still count as one step.
        EXPECT_EQ(rUndo.GetUndoActionCount(), nBefore + c.nNewUndoActions) << c.pTyped;
        EXPECT_FALSE(rBox.HasFocus()) << "the keys go back to the text after " << c.pTyped;
    }
    // Return on the size the selection has already changes nothing the document would save.
    select(2, 0, 6);
    // The text has 12 points from the cases above.
    refresh();
    mpDocShell->SetModified(false);
    enter(rBox, "12", KEY_RETURN);
    EXPECT_FALSE(mpDocShell->IsModified());
    // The entries after "12 pt" added no step, so the top one is the change from 10.5 to 12 and
    // undoing it gives 370 again.
    rUndo.Undo();
    refresh();
    EXPECT_EQ(sizesOfSecond(), "0-6:370 0-6:370") << "one undo takes the last size back";
}
} // namespace outlineformattingtest
} // namespace

namespace
{
namespace outlineformattingtest
{
// The fonts of Asian and complex text are saved beside the western one and come back on load.
TEST_F(OutlineFormatting, TheFontsOfEachScriptAreSavedAndLoaded)
{
    // Fills the slide and saves it without going through the outline, so this covers the file
    // format alone.
    QfxItemPool& rPool = doc().GetItemPool();
    QdPage& rFirst = *doc().GetQdPage(0, PK_STANDARD);
    rFirst.SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
    // The id decides the script: the same item class under EE_CHAR_FONTINFO_CJK or
    // EE_CHAR_FONTINFO_CTL is the font of Asian or complex text.
    const auto font = [](const char16_t* pName, sal_uInt16 nWhich)
    {
        return std::make_shared<QvxFontItem>(FAMILY_SWISS, pName, rtl::OUString(), PITCH_VARIABLE,
                                             RTL_TEXTENCODING_DONTKNOW, nWhich);
    };
    // Three fonts lie on the same five letters, "mixed", so one span has to carry all of them side
    // by side.
    setText(rFirst, false,
            makeText(rPool, OUTLINERMODE_OUTLINEOBJECT, {{u"mixed text", 0}},
                     {{0, 0, 5, font(u"Liberation Sans", EE_CHAR_FONTINFO)},
                      {0, 0, 5, font(u"WenQuanYi Micro Hei", EE_CHAR_FONTINFO_CJK)},
                      {0, 0, 5, font(u"DejaVu Sans", EE_CHAR_FONTINFO_CTL)}}));
    const quortest::TempDir aDir("qd-scriptfonts");
    const std::string aPath = aDir.file("fonts.odp");
    ASSERT_TRUE(qdtest::SavePackage(doc(), aPath));
    constexpr const char* FONTS_SCRIPT = R"(
import sys
from odf.opendocument import load
from odf import style
doc = load(sys.argv[1])
for s in doc.automaticstyles.getElementsByType(style.Style):
    for p in s.getElementsByType(style.TextProperties):
        for (ns, name), value in sorted(p.attributes.items()):
            if 'font-family' in name:
                print(name + '=' + value)
)";
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", FONTS_SCRIPT, aPath}, &aOut), 0)
        << "python3-odf could not read the file (apt-get install python3-odf): " << aOut;
    // Three different names, so a font saved under the wrong script's property would be noticed.
    for (const char* pLine :
         {"font-family=Liberation Sans", "font-family-asian=WenQuanYi Micro Hei",
          "font-family-complex=DejaVu Sans"})
        EXPECT_NE(aOut.find(pLine), std::string::npos) << pLine << " in\n" << aOut;

    QdDrawDocument aLoaded(DOCUMENT_TYPE_IMPRESS);
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(qdtest::LoadPackage(aLoaded, aPath, nError));
    const EditTextObject& rText =
        outlineOf(*aLoaded.GetQdPage(0, PK_STANDARD)).GetOutlinerParaObject()->GetTextObject();
    // Collected by id and not through runsOf, which would leave out the Asian and complex fonts.
    // The cast passes over attributes that are not fonts.
    std::map<sal_uInt16, std::string> aFonts;
    for (const EECharAttrib& r : rText.paras()[0].aCharAttribs)
        if (auto* p = dynamic_cast<const QvxFontItem*>(r.pItem.get()))
            aFonts[r.pItem->Which()] = utf8Of(p->GetFamilyName());
    EXPECT_EQ(aFonts,
              (std::map<sal_uInt16, std::string>{{EE_CHAR_FONTINFO, "Liberation Sans"},
                                                 {EE_CHAR_FONTINFO_CJK, "WenQuanYi Micro Hei"},
                                                 {EE_CHAR_FONTINFO_CTL, "DejaVu Sans"}}));
}

// A paragraph's direction is saved with it, and its alignment by the paragraph's own sides.
TEST_F(OutlineFormatting, AParagraphsDirectionIsSavedAndLoaded)
{
    // Direction and alignment depend on each other in the file, so the test mixes them and checks
    // both the saved words and the values after loading.
    QdPage& rFirst = *doc().GetQdPage(0, PK_STANDARD);
    rFirst.SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true);
    ::Outliner aText(&doc().GetItemPool(), OUTLINERMODE_OUTLINEOBJECT);
    struct Para
    {
        const char16_t* pText;
        sal_uInt16 nDirection;
        QvxAdjust eAdjust;
        const char* pSaved; // writing mode and alignment as saved
    };
    // "start" is the side where a line begins. Aligned right, a right-to-left paragraph is saved
    // as "start" and a left-to-right one as "end"; aligned left, a right-to-left one is again
    // "end". Saving right as "end" without looking at the direction would fail on the first row.
    const Para aParas[] = {{u"right to left", 1, QVX_ADJUST_RIGHT, "rl-tb start"},
                           {u"left to right", 0, QVX_ADJUST_RIGHT, "lr-tb end"},
                           {u"left aligned", 1, QVX_ADJUST_LEFT, "rl-tb end"}};
    for (const Para& r : aParas)
        aText.Insert(rtl::OUString(r.pText), EE_PARA_ALL, 0);
    // The attributes go on by paragraph number, so all the paragraphs are inserted first and in
    // the order of the table.
    for (sal_uInt16 n = 0; n < std::size(aParas); ++n)
    {
        QfxItemSet aSet(aText.GetEmptyItemSet());
        aSet.Put(QvxFrameDirectionItem(aParas[n].nDirection, EE_PARA_WRITINGDIR));
        aSet.Put(QvxAdjustItem(aParas[n].eAdjust, EE_PARA_JUST));
        aText.SetParaAttribs(n, aSet);
    }
    setText(rFirst, false, aText.CreateParaObject());
    const quortest::TempDir aDir("qd-paradirection");
    const std::string aPath = aDir.file("directions.odp");
    ASSERT_TRUE(qdtest::SavePackage(doc(), aPath));
    constexpr const char* PARAS_SCRIPT = R"(
import sys
from odf.opendocument import load
from odf import style, teletype, text
from odf.namespaces import FONS, STYLENS
doc = load(sys.argv[1])
props = {}
for s in doc.automaticstyles.getElementsByType(style.Style):
    for p in s.getElementsByType(style.ParagraphProperties):
        props[s.getAttribute('name')] = (p.attributes.get((STYLENS, 'writing-mode')),
                                         p.attributes.get((FONS, 'text-align')))
for p in doc.presentation.getElementsByType(text.P):
    mode, align = props.get(p.getAttribute('stylename'), (None, None))
    print('%s: %s %s' % (teletype.extractText(p), mode, align))
)";
    // The script prints text, mode and alignment in one line per paragraph, so a match ties the
    // values to the right paragraph.
    std::string aOut;
    ASSERT_EQ(quortest::run({"/usr/bin/python3", "-c", PARAS_SCRIPT, aPath}, &aOut), 0)
        << "python3-odf could not read the file (apt-get install python3-odf): " << aOut;
    for (const Para& r : aParas)
    {
        const std::string aLine = utf8Of(rtl::OUString(r.pText)) + ": " + r.pSaved;
        EXPECT_NE(aOut.find(aLine), std::string::npos) << aLine << " in\n" << aOut;
    }

    QdDrawDocument aLoaded(DOCUMENT_TYPE_IMPRESS);
    ErrCode nError = ERRCODE_NONE;
    ASSERT_TRUE(qdtest::LoadPackage(aLoaded, aPath, nError));
    // A reference into aLoaded, which has to stay alive while the text is read.
    const OutlinerParaObject& rLoaded =
        *outlineOf(*aLoaded.GetQdPage(0, PK_STANDARD)).GetOutlinerParaObject();
    ::Outliner aRead(&aLoaded.GetItemPool(), OUTLINERMODE_OUTLINEOBJECT);
    // The loaded text is put into an outliner to read its paragraph attributes. That outliner uses
    // the loaded document's pool and is declared after the document, so it is destroyed first.
    aRead.SetText(rLoaded);
    // Fatal, since the loop below uses the table's size to index the loaded paragraphs.
    ASSERT_EQ(aRead.GetParagraphCount(), std::size(aParas));
    for (sal_uInt16 n = 0; n < std::size(aParas); ++n)
    {
        const QfxItemSet aSet = aRead.GetParaAttribs(n);
        EXPECT_EQ(
            static_cast<const QvxFrameDirectionItem&>(aSet.Get(EE_PARA_WRITINGDIR)).GetValue(),
            aParas[n].nDirection)
            << n;
        // "start" and "end" have to be turned back into right and left with the direction of the
        // paragraph: the two rows saved as "end" load as right and as left.
        EXPECT_EQ(static_cast<const QvxAdjustItem&>(aSet.Get(EE_PARA_JUST)).GetAdjust(),
                  aParas[n].eAdjust)
            << n;
    }
}
} // namespace outlineformattingtest
} // namespace
