// The attribute dialogs and the special character insertions of the draw view shell, driven as
// a user drives them: objects drawn and marked or text typed by events, each command dispatched,
// its dialog answered by typing and clicking, and the model checked after each step.
#include "dialogtesting.hxx"
#include "drawediting.hxx"
#include "drawlayersfixture.hxx"

#include <dialogs/textattrdlg.hxx>
#include <func/fuattrdlg.hxx>
#include <func/fubullet.hxx>
#include <func/fuobjdlg.hxx>

#include <guikit/button.hxx>
#include <guikit/edit.hxx>
#include <guikit/lstbox.hxx>
#include <appframe/commonslots.hxx>
#include <itemstore/items.hxx>
#include <shapekit/drawattrdlgs.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/numitem.hxx>
#include <shapekit/outliner.hxx>
#include <shapekit/svditems.hxx>
#include <shapekit/textitems.hxx>
#include <shapekit/xitems.hxx>
#include <uitools/langoptions.hxx>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace
{
using qdtest::clickOn;
using qdtest::typeInto;

/** The control of the n-th field of the attribute in the shown field dialog. */
sal_uInt16 field(Dialog& rDlg, sal_uInt16 nWhich, size_t n = 0)
{
    // A dialog of another kind is recorded as a failure and gives 0 without ending the test. The
    // paragraph dialog test also reads 0 as the sign that a dialog has no such field.
    auto* pDlg = dynamic_cast<QvxAttrFieldDialog*>(&rDlg);
    EXPECT_NE(nullptr, pDlg) << "a field dialog";
    return pDlg ? pDlg->GetFieldControlId(nWhich, n) : 0;
}

// Selects the entry at a position counted from 0 in the list of the attribute's n-th field. It
// does not call Select() afterwards, as the palette test does. A missing list fails the test but
// leaves only this helper, so the script that called it goes on.
void choose(Dialog& rDlg, sal_uInt16 nWhich, sal_uInt16 nPos, size_t n = 0)
{
    auto* pList = rDlg.GetControl<ListBox>(field(rDlg, nWhich, n));
    ASSERT_NE(nullptr, pList);
    pList->SelectEntryPos(nPos);
}

/** The character attribute of the id that covers the paragraph's characters from nStart on,
    the last one set; null for none. */
const QfxPoolItem* charAttrAt(const QdrObject* pObj, sal_uInt16 nPara, sal_uInt16 nWhich,
                              sal_uInt16 nPos)
{
    const OutlinerParaObject* pText = pObj ? pObj->GetOutlinerParaObject() : nullptr;
    // No object, no text and a paragraph number past the end all count as having no attribute.
    if (!pText || nPara >= pText->GetTextObject().GetParagraphCount())
        return nullptr;
    // The result points into the object's own text and is good only as long as that text keeps the
    // attribute.
    const QfxPoolItem* pFound = nullptr;
    // Ranges are half open: an attribute from 6 to 11 covers position 10 but not 11. The loop does
    // not stop at a match, so that a later entry wins over an earlier one on the same characters.
    for (const EECharAttrib& r : pText->GetTextObject().paras()[nPara].aCharAttribs)
        if (r.pItem && r.pItem->Which() == nWhich && r.nStart <= nPos && nPos < r.nEnd)
            pFound = r.pItem.get();
    return pFound;
}

// Drives dialogs by scripts. A test first pushes a function that will answer the coming dialog,
// then dispatches the command, and after that checks the model. What a script sees is copied into
// variables of the test, because the dialog is there only while the script runs.
class AttributeDialogs : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        qdtest::DrawEditingFixture::SetUp();
        maDoc.SetUIUnit(FUNIT_MM); // the lengths typed below are millimetres
    }
    void TearDown() override
    {
        // The language option and the dialog script are static and would carry over into the next
        // test. They are reset here and not at the end of a test, since a failed ASSERT leaves the
        // test early.
        QvtLanguageOptions::SetCTLSupport(false);
        DialogScript::Reset();
        qdtest::DrawEditingFixture::TearDown();
    }
    // Dispatches the command synchronously and lets pending work settle before reporting the
    // dispatcher's error, so the model can be checked straight after the call. A script that is to
    // answer the dialog must be pushed before.
    QfxDispatchError exec(sal_uInt16 nSlot, std::initializer_list<const QfxPoolItem*> aArgs = {})
    {
        mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, aArgs);
        settle();
        return mpDispatcher->GetLastError();
    }
    // Asks for the state alone; the state item that the query may hand out is not used.
    QfxItemState state(sal_uInt16 nSlot)
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(nSlot, pState);
    }
    /** A text frame with the text typed into it, still in text edit. */
    QdrObject* typedFrame(const char* pText, const Point& rAt = Point(100, 100))
    {
        // A marked frame would be what the text tool opens.
        view().UnmarkAllObj();
        // The text tool has to be active before the click, which opens the new frame at that
        // point; the typed characters then go into its text edit.
        EXPECT_EQ(run(u".orv:Text"), QfxDispatchError::None);
        click(rAt);
        type(pText);
        // Null if no text edit was opened, which is why callers check it. They keep the pointer
        // past the Escape that ends the edit, to read the text back from the object.
        return view().GetTextEditObject();
    }
    // The cast is unchecked, so T must be the item class that belongs to the id. An object without
    // a value of its own answers with the default, such as the fill colour of a newly drawn
    // rectangle.
    template <class T> const T& item(const QdrObject* pObj, sal_uInt16 nWhich)
    {
        return static_cast<const T&>(pObj->GetMergedItem(nWhich));
    }
};

TEST_F(AttributeDialogs, FormatLineShowsTheOnlyMarkedObjectAndAppliesTheChangedWidth)
{
    QdrObject* pFirst = drawRect(Point(40, 40), Point(120, 100));
    QdrObject* pSecond = drawRect(Point(200, 40), Point(280, 100));
    ASSERT_NE(nullptr, pSecond);
    const Color aLineColour = item<XLineColorItem>(pSecond, XATTR_LINECOLOR).GetColorValue();
    // Drawing the rectangles may have left undo actions; without them the count of 1 below belongs
    // to the dialog alone.
    maUndoManager.Clear();

    // Starts with the rectangle that must not be reported, and the flag below starts as false, so
    // the checks fail if the script never runs.
    const QdrObject* pShownObject = pFirst;
    bool bShownMarked = false;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            auto& rLine = dynamic_cast<QvxLineTabDialog&>(rDlg);
            pShownObject = rLine.GetObject();
            bShownMarked = rLine.HasMarked();
            typeInto(rDlg, field(rDlg, XATTR_LINEWIDTH), u"1.5");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_ATTRIBUTES_LINE));
    EXPECT_EQ(pSecond, pShownObject) << "the drawn rectangle is the only one marked";
    EXPECT_TRUE(bShownMarked);
    // The typed 1.5 mm arrives as 150, as the item counts in hundredths of a millimetre.
    EXPECT_EQ(150, item<XLineWidthItem>(pSecond, XATTR_LINEWIDTH).GetValue());
    EXPECT_EQ(0, item<XLineWidthItem>(pFirst, XATTR_LINEWIDTH).GetValue());
    EXPECT_EQ(aLineColour, item<XLineColorItem>(pSecond, XATTR_LINECOLOR).GetColorValue())
        << "only what was changed is applied";
    EXPECT_EQ(1u, maUndoManager.GetUndoActionCount());
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(0, item<XLineWidthItem>(pSecond, XATTR_LINEWIDTH).GetValue());

    // Two marked: the dialog gets no object, but knows that objects are marked.
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            auto& rLine = dynamic_cast<QvxLineTabDialog&>(rDlg);
            pShownObject = rLine.GetObject();
            bShownMarked = rLine.HasMarked();
            clickOn(rDlg, QvxAttrFieldDialog::BTN_CANCEL);
        });
    exec(qd::SID_ATTRIBUTES_LINE);
    EXPECT_EQ(nullptr, pShownObject);
    EXPECT_TRUE(bShownMarked);
    EXPECT_EQ(0, item<XLineWidthItem>(pFirst, XATTR_LINEWIDTH).GetValue()) << "cancelled";

    // With arguments the line and area dialogs do nothing.
    const XLineWidthItem aWidth(300);
    exec(qd::SID_ATTRIBUTES_LINE, {&aWidth});
    EXPECT_FALSE(DialogScript::HasPending());
    // The two are the dialog confirmed and the one cancelled above; a dialog opened in spite of
    // the argument would make it three.
    EXPECT_EQ(2u, DialogScript::GetShown().size());
    EXPECT_EQ(0, item<XLineWidthItem>(pFirst, XATTR_LINEWIDTH).GetValue());
}

// What the marked objects are decides their dialogs: a line has no area, and outline bullets
// are not offered for outline texts mixed with other drawing objects.
TEST_F(AttributeDialogs, TheKindsOfTheMarkedObjectsDecideAreaLineAndBullets)
{
    enum Kind
    {
        RECT,
        LINE,
        OUTLINE,
        TITLE
    };
    // One object with an area is enough to offer the area dialog, as the line with the rectangle
    // shows. The outline text and the title are marked in both orders, so the answer for bullets
    // must not depend on which of them comes first.
    struct Case
    {
        std::vector<Kind> aMarked;
        const char* pEnabled; // FormatArea, FormatLine, OutlineBullet: '1' where enabled
    } const aCases[] = {
        {{RECT}, "111"},           {{LINE}, "011"},           {{LINE, RECT}, "111"},
        {{LINE, LINE}, "011"},     {{OUTLINE}, "111"},        {{OUTLINE, OUTLINE}, "111"},
        {{OUTLINE, TITLE}, "110"}, {{TITLE, OUTLINE}, "110"},
    };
    const sal_uInt16 aSlots[] = {qd::SID_ATTRIBUTES_AREA, qd::SID_ATTRIBUTES_LINE,
                                 qd::SID_OUTLINE_BULLET};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.pEnabled);
        // The marks go before the objects, so that the view holds no mark on an object about to be
        // deleted.
        view().UnmarkAllObj();
        // RemoveObject hands the object back to the caller, who has to delete it. Taking index 0
        // each time works because the remaining objects move down.
        while (page().GetObjCount())
            delete page().RemoveObject(0);
        for (const Kind eKind : c.aMarked)
        {
            const Rectangle aRect(Point(1000, 1000), Size(3000, 2000));
            QdrObject* pObj =
                eKind == LINE
                    ? static_cast<QdrObject*>(new QdrPathObj(Point(1000, 1000), Point(4000, 3000)))
                : eKind == RECT  ? new QdrRectObj(aRect)
                : eKind == TITLE ? new QdrRectObj(OBJ_TITLETEXT, aRect)
                                 : new QdrRectObj(OBJ_OUTLINETEXT, aRect);
            page().InsertObject(pObj);
            view().MarkObj(pObj, view().GetQdrPageView());
        }
        // The states below mean something only if every object of the case was really marked.
        ASSERT_EQ(c.aMarked.size(), marked());
        // The character at position i belongs to the slot at position i: "011" means no area
        // dialog, but line and bullets enabled.
        for (size_t i = 0; i < std::size(aSlots); ++i)
            EXPECT_EQ(c.pEnabled[i] == '1', state(aSlots[i]) != QFX_ITEM_DISABLED) << aSlots[i];
    }
}

// In text edit cut and copy take the selected text: with only a caret there is none.
TEST_F(AttributeDialogs, CutAndCopyInTextEditNeedSelectedText)
{
    ASSERT_NE(nullptr, typedFrame("Hello"));
    struct Case
    {
        int nSelected; // characters selected left of the caret
        bool bEnabled;
    } const aCases[] = {{0, false}, {1, true}, {5, true}};
    for (const Case& c : aCases)
    {
        SCOPED_TRACE(c.nSelected);
        // End drops the selection of the case before and puts the caret behind the last letter.
        // From there five steps to the left with Shift select all of "Hello".
        key(KEY_END);
        for (int i = 0; i < c.nSelected; ++i)
            key(KEY_LEFT, 0, KEY_SHIFT);
        // Outside a text edit cut and copy would be about the marked frame, and the states would
        // say nothing about selected text.
        ASSERT_TRUE(view().IsTextEdit());
        for (const sal_uInt16 nSlot : {SID_CUT, SID_COPY})
            EXPECT_EQ(c.bEnabled, state(nSlot) != QFX_ITEM_DISABLED) << nSlot;
    }
    key(KEY_ESCAPE);
}

TEST_F(AttributeDialogs, FormatAreaTakesATypedColourForEveryMarkedObject)
{
    QdrObject* pFirst = drawRect(Point(40, 40), Point(120, 100));
    QdrObject* pSecond = drawRect(Point(200, 40), Point(280, 100));
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    maUndoManager.Clear();
    // Title and field text are joined into one string, so that a single comparison after the
    // command checks both.
    std::string sShown;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sShown = qdtest::str(rDlg.GetText()) + "|" +
                     qdtest::str(rDlg.FindChildById(field(rDlg, XATTR_FILLCOLOR))->GetText());
            typeInto(rDlg, field(rDlg, XATTR_FILLCOLOR), u"#ff0000");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_ATTRIBUTES_AREA));
    EXPECT_EQ("Area|#99ccff", sShown) << "both have the pool's fill colour";
    for (const QdrObject* pObj : {pFirst, pSecond})
        EXPECT_EQ(Color(0xFF, 0, 0), item<XFillColorItem>(pObj, XATTR_FILLCOLOR).GetColorValue());
    // Both rectangles were filled by one command, and a single undo has to bring the old colour
    // back.
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(Color(0x99, 0xCC, 0xFF),
              item<XFillColorItem>(pFirst, XATTR_FILLCOLOR).GetColorValue());

    // A colour that is no colour changes nothing.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            // The field shows and takes colours in the form #rrggbb. The word "red" is not read as
            // a colour, so the fill stays at #99ccff although OK is clicked.
            typeInto(rDlg, field(rDlg, XATTR_FILLCOLOR), u"red");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    exec(qd::SID_ATTRIBUTES_AREA);
    EXPECT_EQ(Color(0x99, 0xCC, 0xFF),
              item<XFillColorItem>(pFirst, XATTR_FILLCOLOR).GetColorValue());
}

TEST_F(AttributeDialogs, FormatAreaOffersAPaletteWhoseColourGoesToTheFill)
{
    QdrObject* pRect = drawRect(Point(40, 40), Point(120, 100));
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    std::string sSelected, sTyped;
    sal_uInt16 nEntries = 0;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            auto& rFields = dynamic_cast<QvxAttrFieldDialog&>(rDlg);
            // The palette is a control of its own beside the colour field and has its own id,
            // hence the separate call instead of the field helper.
            auto* pPalette = rDlg.GetControl<ListBox>(rFields.GetPaletteControlId(XATTR_FILLCOLOR));
            ASSERT_NE(nullptr, pPalette);
            nEntries = pPalette->GetEntryCount();
            sSelected = qdtest::str(pPalette->GetSelectEntry());
            pPalette->SelectEntry(rtl::OUString(u"Dark green"));
            // Setting the entry alone is not yet a choice by the user. Select() reports it to the
            // dialog, which writes the colour into the field, where the next line reads it before
            // OK is clicked.
            pPalette->Select();
            sTyped = qdtest::str(rDlg.FindChildById(field(rDlg, XATTR_FILLCOLOR))->GetText());
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_ATTRIBUTES_AREA));
    EXPECT_EQ(17, nEntries) << "the standard colours: the document has none of its own";
    EXPECT_EQ("Sky blue", sSelected) << "the fill colour's name";
    EXPECT_EQ("#008000", sTyped) << "the chosen colour goes into the field";
    // The palette's "Dark green" is #008000, so it reaches the object as red 0, green 0x80 and
    // blue 0.
    EXPECT_EQ(Color(0, 0x80, 0), item<XFillColorItem>(pRect, XATTR_FILLCOLOR).GetColorValue());
}

TEST_F(AttributeDialogs, FontDialogFormatsTheSelectedTextAndRecordsTheRequest)
{
    QdrObject* pFrame = typedFrame("Hello world");
    ASSERT_NE(nullptr, pFrame);
    // "world" selected from the keyboard.
    for (int i = 0; i < 5; ++i)
        key(KEY_LEFT, 0, KEY_SHIFT);
    std::string sShownFont;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_EQ("Character", qdtest::str(rDlg.GetText()));
            // The weight field is a switch: one click turns bold on. Height is typed in points,
            // and the other fields are left alone so that the test can see that they are not
            // applied.
            clickOn(rDlg, field(rDlg, EE_CHAR_WEIGHT));
            typeInto(rDlg, field(rDlg, EE_CHAR_FONTHEIGHT), u"12");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_CHAR_DLG));
    // Ending the edit writes the text back to the frame; the checks below read it from the object
    // and not from the running edit.
    key(KEY_ESCAPE);
    ASSERT_FALSE(view().IsTextEdit());
    EXPECT_EQ("Hello world", text(pFrame));
    // "Hello" and the space take positions 0 to 5, so 6 is the "w" and 10 the final "d" of
    // "world".
    const auto* pWeight =
        dynamic_cast<const QvxWeightItem*>(charAttrAt(pFrame, 0, EE_CHAR_WEIGHT, 6));
    ASSERT_NE(nullptr, pWeight);
    EXPECT_EQ(WEIGHT_BOLD, pWeight->GetWeight());
    EXPECT_EQ(nullptr, charAttrAt(pFrame, 0, EE_CHAR_WEIGHT, 0)) << "\"Hello\" stays as it was";
    const auto* pHeight =
        dynamic_cast<const QvxFontHeightItem*>(charAttrAt(pFrame, 0, EE_CHAR_FONTHEIGHT, 10));
    ASSERT_NE(nullptr, pHeight);
    // 12 points are 12 * 2540 / 72 = 423.3 hundredths of a millimetre, stored as 423.
    EXPECT_EQ(423u, pHeight->GetHeight()) << "12 pt";
    EXPECT_EQ(nullptr, charAttrAt(pFrame, 0, EE_CHAR_ITALIC, 6)) << "only what was changed";

    // The recorded request applies the same without a dialog: to the marked frame's text.
    click(Point(300, 300));
    // The click before went to an empty place on the page and this one goes into the frame, which
    // leaves the frame marked without a text edit.
    click(Point(102, 102));
    ASSERT_EQ(1u, marked());
    const QvxPostureItem aItalic(ITALIC_NORMAL, EE_CHAR_ITALIC);
    const size_t nShown = DialogScript::GetShown().size();
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_CHAR_DLG, {&aItalic}));
    EXPECT_EQ(nShown, DialogScript::GetShown().size()) << "no dialog with arguments";
    // With the frame only marked, the attribute goes to the whole object. It is therefore read as
    // a merged item and not from a range of characters.
    EXPECT_EQ(ITALIC_NORMAL, item<QvxPostureItem>(pFrame, EE_CHAR_ITALIC).GetPosture());
}

TEST_F(AttributeDialogs, ParagraphAndSpacingDialogsShowTheirFieldsAndApplyThem)
{
    QdrObject* pRect = drawRect(Point(40, 40), Point(120, 100));
    maUndoManager.Clear();
    struct Case
    {
        sal_uInt16 nSlot;
        const char* pTitle;
        bool bAlignment, bLineSpacing, bSpaceAbove;
    };
    // The same three fields are looked for in each dialog: the paragraph dialog has all of them,
    // the two smaller ones just their own.
    const Case aCases[] = {{qd::SID_PARA_DLG, "Paragraph", true, true, true},
                           {qd::SID_PARA_LINESPACE, "Line Spacing", false, true, false},
                           {qd::SID_PARA_NEWLINE, "Paragraph Spacing", false, false, true}};
    for (const Case& c : aCases)
    {
        std::string sTitle;
        bool bAlignment = false, bLineSpacing = false, bSpaceAbove = false;
        DialogScript::Push(
            [&](Dialog& rDlg)
            {
                sTitle = qdtest::str(rDlg.GetText());
                // The helper gives 0 for a field that the shown dialog does not have, so the three
                // flags tell which fields are there.
                bAlignment = field(rDlg, EE_PARA_JUST) != 0;
                bLineSpacing = field(rDlg, EE_PARA_SBL) != 0;
                bSpaceAbove = field(rDlg, EE_PARA_ULSPACE) != 0;
                clickOn(rDlg, QvxAttrFieldDialog::BTN_CANCEL);
            });
        exec(c.nSlot);
        EXPECT_EQ(c.pTitle, sTitle);
        EXPECT_EQ(c.bAlignment, bAlignment) << c.pTitle;
        EXPECT_EQ(c.bLineSpacing, bLineSpacing) << c.pTitle;
        EXPECT_EQ(c.bSpaceAbove, bSpaceAbove) << c.pTitle;
    }
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount()) << "cancelled dialogs change nothing";

    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            // Positions count from 0, and the fourth entry of the alignment list is the centred
            // one.
            choose(rDlg, EE_PARA_JUST, 3);
            typeInto(rDlg, field(rDlg, EE_PARA_LRSPACE), u"5");
            typeInto(rDlg, field(rDlg, EE_PARA_SBL), u"150");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_PARA_DLG));
    EXPECT_EQ(QVX_ADJUST_CENTER, item<QvxAdjustItem>(pRect, EE_PARA_JUST).GetAdjust());
    // 5 typed as millimetres becomes 500 hundredths, while the 150 typed for the line spacing is a
    // percentage and stays 150.
    EXPECT_EQ(500, item<QvxLRSpaceItem>(pRect, EE_PARA_LRSPACE).GetTxtLeft());
    EXPECT_EQ(150, item<QvxLineSpacingItem>(pRect, EE_PARA_SBL).GetPropLineSpace());
    // Alignment and indent were set by one OK, so one undo has to take both back.
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(QVX_ADJUST_LEFT, item<QvxAdjustItem>(pRect, EE_PARA_JUST).GetAdjust());
    EXPECT_EQ(0, item<QvxLRSpaceItem>(pRect, EE_PARA_LRSPACE).GetTxtLeft());
}

TEST_F(AttributeDialogs, EachSpecialCharacterGoesInAtTheCaret)
{
    // Needed for the last four characters of the table, whose commands are disabled without
    // complex text layout.
    QvtLanguageOptions::SetCTLSupport(true);
    struct Case
    {
        sal_uInt16 nSlot;
        sal_Unicode c;
    };
    // By their Unicode code points these are soft hyphen, non-breaking hyphen, no-break space,
    // right-to-left mark, left-to-right mark, zero width space and word joiner. None of them is
    // easily told by eye, so the test compares the whole text.
    const Case aCases[] = {{20343, 0x00AD}, {20385, 0x2011}, {20344, 0x00A0}, {11056, 0x200F},
                           {11057, 0x200E}, {11058, 0x200B}, {11059, 0x2060}};
    QdrObject* pFrame = typedFrame("ab");
    // Puts the caret between the two letters. Each insertion leaves it behind the new character,
    // so the seven follow one another in the order of the table, with "a" before and "b" after
    // them.
    key(KEY_LEFT);
    rtl::OUString aExpected(u"a");
    for (const Case& c : aCases)
    {
        EXPECT_EQ(QFX_ITEM_DEFAULT, state(c.nSlot)) << c.nSlot;
        ASSERT_EQ(QfxDispatchError::None, exec(c.nSlot)) << c.nSlot;
        aExpected += rtl::OUString(c.c);
    }
    aExpected += u"b";
    key(KEY_ESCAPE);
    EXPECT_EQ(qdtest::str(aExpected), text(pFrame));

    // Outside a text edit there is nothing to insert into.
    for (const Case& c : aCases)
        EXPECT_EQ(QFX_ITEM_DISABLED, state(c.nSlot)) << c.nSlot;
    // The two commands with a dialog follow the same rule as the direct insertions: without a text
    // edit they are not offered.
    EXPECT_EQ(QFX_ITEM_DISABLED, state(qd::SID_INSERT_USUAL_SYMBOL));
    EXPECT_EQ(QFX_ITEM_DISABLED, state(qd::SID_CHARMAP));
}

TEST_F(AttributeDialogs, DirectionMarksNeedComplexTextLayout)
{
    // The text edit stays open for the whole test, so the only thing that changes between the two
    // loops is the language option.
    typedFrame("x");
    EXPECT_EQ(QFX_ITEM_DEFAULT, state(20343)) << "a soft hyphen needs a text only";
    for (sal_uInt16 nSlot : {11056, 11057, 11058, 11059})
        EXPECT_EQ(QFX_ITEM_DISABLED, state(nSlot)) << nSlot;
    // The option takes effect on the next state query, without leaving the text edit or opening a
    // new one.
    QvtLanguageOptions::SetCTLSupport(true);
    for (sal_uInt16 nSlot : {11056, 11057, 11058, 11059})
        EXPECT_EQ(QFX_ITEM_DEFAULT, state(nSlot)) << nSlot;
}

TEST_F(AttributeDialogs, ASymbolPairLeavesTheCaretBetweenItsCharacters)
{
    struct Case
    {
        const char16_t* pSymbols;
        const char* pAfterTypingX;
    };
    // Only a string of exactly two characters is treated as a pair. "()" leaves the caret inside,
    // while "*" with one character and "<->" with three leave it behind the last.
    const Case aCases[] = {{u"()", "(x)"}, {u"*", "*x"}, {u"<->", "<->x"}};
    long nY = 40;
    for (const Case& c : aCases)
    {
        // The frames start at heights 100, 160 and 220, so that each click falls on an empty place
        // and opens a new frame instead of entering the one before.
        QdrObject* pFrame = typedFrame("", Point(60, nY += 60));
        DialogScript::Push(
            [&](Dialog& rDlg)
            {
                typeInto(rDlg, QvxSymbolDialog::ED_CHARS, c.pSymbols);
                clickOn(rDlg, QvxSymbolDialog::BTN_OK);
            });
        ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_INSERT_USUAL_SYMBOL));
        // The caret cannot be asked for here, so a typed letter shows where the dialog left it.
        type("x");
        key(KEY_ESCAPE);
        EXPECT_EQ(c.pAfterTypingX, text(pFrame));
    }

    // EduNumsTool opens the dialog in its mode.
    typedFrame("", Point(300, 60));
    // Zero is not the expected mode, so the check below fails if the dialog was never shown.
    sal_uInt16 nMode = 0;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            nMode = dynamic_cast<QvxSymbolDialog&>(rDlg).GetMode();
            clickOn(rDlg, QvxSymbolDialog::BTN_CANCEL);
        });
    exec(qd::SID_EDU_NUMS_TOOL);
    EXPECT_EQ(11577, nMode);
}

TEST_F(AttributeDialogs, CharactersFromTheCharacterMapComeInTheirFontAndTypingGoesOnInTheOld)
{
    QdrObject* pFrame = typedFrame("a");
    std::string sPreset;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sPreset = qdtest::str(rDlg.FindChildById(QvxCharMapDialog::ED_FONT)->GetText());
            typeInto(rDlg, QvxCharMapDialog::ED_FONT, u"DejaVu Serif");
            typeInto(rDlg, QvxCharMapDialog::ED_CHARS, u"\u2605");
            clickOn(rDlg, QvxCharMapDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_CHARMAP));
    // Typed straight after the insertion, to show that the font of the inserted character does not
    // stay on at the caret.
    type("b");
    key(KEY_ESCAPE);
    EXPECT_EQ("a\u2605b", text(pFrame));
    // The font has to be set for western, Asian and complex text alike, so that the character
    // appears in it whichever script it is counted to. Position 1 is the inserted character,
    // between "a" and "b".
    for (sal_uInt16 nWhich : {EE_CHAR_FONTINFO, EE_CHAR_FONTINFO_CJK, EE_CHAR_FONTINFO_CTL})
    {
        const auto* pFont = dynamic_cast<const QvxFontItem*>(charAttrAt(pFrame, 0, nWhich, 1));
        ASSERT_NE(nullptr, pFont) << nWhich;
        EXPECT_EQ("DejaVu Serif", qdtest::str(pFont->GetFamilyName())) << nWhich;
    }
    // Position 2 is the typed "b". Having no font attribute at all is as good as having another
    // font, so null passes too.
    const auto* pAfter =
        dynamic_cast<const QvxFontItem*>(charAttrAt(pFrame, 0, EE_CHAR_FONTINFO, 2));
    EXPECT_TRUE(!pAfter || qdtest::str(pAfter->GetFamilyName()) != "DejaVu Serif")
        << "the typed b is in the font there was";

    // InsertEduStr: the arguments' text in the arguments' font.
    typedFrame("", Point(100, 250));
    ASSERT_TRUE(view().IsTextEdit());
    EXPECT_EQ(QFX_ITEM_DEFAULT, state(qd::SID_INSERT_EDU_STR));
    // The arguments are told apart by their ids: the first carries the text to insert, the second
    // the name of its font.
    const QfxStringItem aText(6736, rtl::OUString(u"12"));
    const QfxStringItem aFont(6737, rtl::OUString(u"DejaVu Sans Mono"));
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_INSERT_EDU_STR, {&aText, &aFont}));
    // Fetched before Escape, since the view knows the frame as its text edit object only while the
    // edit is running.
    QdrObject* pSecond = view().GetTextEditObject();
    key(KEY_ESCAPE);
    EXPECT_EQ("12", text(pSecond));
    const auto* pEduFont =
        dynamic_cast<const QvxFontItem*>(charAttrAt(pSecond, 0, EE_CHAR_FONTINFO, 0));
    ASSERT_NE(nullptr, pEduFont);
    EXPECT_EQ("DejaVu Sans Mono", qdtest::str(pEduFont->GetFamilyName()));
    // The request names only the font, so the family kind has to be found from that name.
    EXPECT_EQ(FAMILY_SWISS, pEduFont->GetFamily());
}

TEST_F(AttributeDialogs, TextAttributesWithArgumentsNeedNoDialog)
{
    QdrObject* pRect = drawRect(Point(40, 40), Point(160, 120));
    const QfxBoolItem aGrow(27230, false);
    const QfxBoolItem aCenter(27231, true);
    const QfxUInt32Item aLeft(27233, 500);
    const QfxUInt32Item aBottom(27236, 250);
    // Lengths given as arguments are already hundredths of a millimetre: 500 is stored as 500,
    // whereas the 3 typed into the dialog further down is in millimetres and becomes 300.
    ASSERT_EQ(QfxDispatchError::None,
              exec(qd::SID_TEXTATTR_DLG, {&aGrow, &aCenter, &aLeft, &aBottom}));
    EXPECT_TRUE(DialogScript::GetShown().empty());
    EXPECT_FALSE(item<QdrTextAutoGrowHeightItem>(pRect, QDRATTR_TEXT_AUTOGROWHEIGHT).GetValue());
    EXPECT_EQ(QDRTEXTVERTADJUST_CENTER,
              item<QdrTextVertAdjustItem>(pRect, QDRATTR_TEXT_VERTADJUST).GetValue());
    EXPECT_EQ(500, item<QdrTextLeftDistItem>(pRect, QDRATTR_TEXT_LEFTDIST).GetValue());
    EXPECT_EQ(250, item<QdrTextLowerDistItem>(pRect, QDRATTR_TEXT_LOWERDIST).GetValue());
    // No argument was given for the right distance, so it keeps its default.
    EXPECT_EQ(0, item<QdrTextRightDistItem>(pRect, QDRATTR_TEXT_RIGHTDIST).GetValue());

    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            typeInto(rDlg, field(rDlg, QDRATTR_TEXT_RIGHTDIST), u"3");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_TEXTATTR_DLG));
    EXPECT_EQ(300, item<QdrTextRightDistItem>(pRect, QDRATTR_TEXT_RIGHTDIST).GetValue());
    // The dialog applies only the changed field, and the left distance from the request before
    // stays in place.
    EXPECT_EQ(500, item<QdrTextLeftDistItem>(pRect, QDRATTR_TEXT_LEFTDIST).GetValue());

    // A rectangle is neither a dimension line nor a connector: their dialogs are not offered.
    EXPECT_EQ(QfxDispatchError::Disabled, exec(qd::SID_MEASURE_DLG));
    EXPECT_EQ(QfxDispatchError::Disabled, exec(qd::SID_CONNECTION_DLG));
    // The one dialog is that of the text attributes; the two disabled commands must not have
    // opened theirs.
    EXPECT_EQ(1u, DialogScript::GetShown().size());
}

TEST_F(AttributeDialogs, BulletsDialogSwitchesTheSelectedParagraphsBulletsOff)
{
    QdrObject* pFrame = typedFrame("one");
    key(KEY_RETURN, 0x0D);
    type("two");
    // Inside a text edit this selects the text of both paragraphs and not the objects of the page,
    // so the dialog works on both.
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_EQ("Bullets and Numbering", qdtest::str(rDlg.GetText()));
            // This attribute has more than one field in the dialog: number 0 switches the bullets
            // and number 1 is the list of numbering types.
            clickOn(rDlg, field(rDlg, EE_PARA_NUMBULLET, 0));
            choose(rDlg, EE_PARA_NUMBULLET, 1, 1);
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, exec(qd::SID_OUTLINE_BULLET));
    // The paragraph attributes are read from the object, which has them only after the edit has
    // ended.
    key(KEY_ESCAPE);
    ASSERT_EQ("one|two", text(pFrame));
    const EditTextObject& rText = pFrame->GetOutlinerParaObject()->GetTextObject();
    for (sal_uInt16 nPara = 0; nPara < 2; ++nPara)
    {
        const QfxItemSet* pPara = rText.GetParaAttribs(nPara);
        ASSERT_NE(nullptr, pPara) << nPara;
        const auto* pRule = pPara->GetItem<QvxNumBulletItem>(EE_PARA_NUMBULLET, false);
        ASSERT_NE(nullptr, pRule) << nPara;
        EXPECT_TRUE(pRule->GetNumRule().IsBulletsOff());
        // The chosen type is kept even though bullets are off: position 1 of the list is arabic
        // numbering, and the rule carries it next to the switch.
        EXPECT_EQ(QVX_NUM_ARABIC, pRule->GetNumRule().GetLevel(0).GetNumberingType());
        const auto* pState = pPara->GetItem<QfxBoolItem>(EE_PARA_BULLETSTATE, false);
        ASSERT_NE(nullptr, pState) << nPara;
        // The paragraph's own bullet state has to agree with the rule, as the two are separate
        // items.
        EXPECT_FALSE(pState->GetValue()) << nPara;
    }
}
// Adds nothing to its base fixture. The name groups the tests that send the character dialog
// through layerCommand to an inserted rectangle, with no text edit open.
class FontDialogSpelling : public qdtest::DrawingLayersFixture
{
};

TEST_F(FontDialogSpelling, ALanguageChangeRestartsOnlineSpelling)
{
    QdrObject* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(4000, 3000)));
    ASSERT_TRUE(view().InsertObjectAtView(pRect));
    doc().EnableOnlineSpelling(true);
    struct Case
    {
        const char16_t* pLanguage; // chosen in the language list; none: bold instead
        bool bRestarts;
    };
    // The second case leaves the language alone and only switches bold on. It shows that a restart
    // depends on what was changed and not on the dialog being confirmed.
    for (const Case& c : {Case{u"German (Germany)", true}, Case{nullptr, false}})
    {
        // Stopped before each case, so that spelling found running afterwards can only have been
        // started by the command.
        doc().StopOnlineSpelling();
        ASSERT_FALSE(doc().IsOnlineSpellingRunning());
        DialogScript::Push(
            [&](Dialog& rDlg)
            {
                if (c.pLanguage)
                    rDlg.GetControl<ListBox>(field(rDlg, EE_CHAR_LANGUAGE))
                        ->SelectEntry(rtl::OUString(c.pLanguage));
                else
                    clickOn(rDlg, field(rDlg, EE_CHAR_WEIGHT));
                clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
            });
        ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_CHAR_DLG, {}));
        EXPECT_EQ(c.bRestarts, doc().IsOnlineSpellingRunning()) << (c.pLanguage != nullptr);
    }
    // 1031 is the language id of German (Germany). It also shows that the second dialog, which
    // changed only the weight, left the language of the first in place.
    EXPECT_EQ(
        1031,
        static_cast<const QvxLanguageItem&>(pRect->GetMergedItem(EE_CHAR_LANGUAGE)).GetLanguage());
    EXPECT_EQ(WEIGHT_BOLD,
              static_cast<const QvxWeightItem&>(pRect->GetMergedItem(EE_CHAR_WEIGHT)).GetWeight());
}

// What the character dialog shows a person: the size in points with its unit, the language by
// its name, every underline; a size left as shown keeps its exact value.
TEST_F(FontDialogSpelling, TheCharacterDialogShowsPointsLanguageNamesAndEveryUnderline)
{
    QdrObject* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(4000, 3000)));
    ASSERT_TRUE(view().InsertObjectAtView(pRect));
    QfxItemSet aSet(doc().GetItemPool(), EE_CHAR_START, EE_CHAR_END);
    // 1552 hundredths of a millimetre are 1552 * 72 / 2540 = 43.99 points, which the dialog rounds
    // to "44.0 pt". The stored value must not change just because the rounded one was shown.
    aSet.Put(QvxFontHeightItem(1552, 100, EE_CHAR_FONTHEIGHT)); // 44 pt
    aSet.Put(QvxLanguageItem(0x0409, EE_CHAR_LANGUAGE));
    pRect->SetMergedItemSetAndBroadcast(aSet);
    std::string sSize, sLanguage, sUnderlines;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sSize = qdtest::str(rDlg.GetControl<Edit>(field(rDlg, EE_CHAR_FONTHEIGHT))->GetText());
            const auto* pLanguage = rDlg.GetControl<ListBox>(field(rDlg, EE_CHAR_LANGUAGE));
            sLanguage = qdtest::str(pLanguage->GetSelectEntry());
            const auto* pUnderline = rDlg.GetControl<ListBox>(field(rDlg, EE_CHAR_UNDERLINE));
            // All entries are joined with a bar behind each, so that one comparison checks their
            // number, names and order.
            for (sal_uInt16 i = 0; i < pUnderline->GetEntryCount(); ++i)
                sUnderlines += qdtest::str(pUnderline->GetEntry(i)) + "|";
            // Position 3, counted from 0, is "Dotted". Changing this one field makes OK apply
            // something while the size stays as shown.
            choose(rDlg, EE_CHAR_UNDERLINE, 3);
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_CHAR_DLG, {}));
    EXPECT_EQ("44.0 pt", sSize);
    EXPECT_EQ("English (USA)", sLanguage);
    EXPECT_EQ("None|Single|Double|Dotted|", sUnderlines);
    EXPECT_EQ(
        1552u,
        static_cast<const QvxFontHeightItem&>(pRect->GetMergedItem(EE_CHAR_FONTHEIGHT)).GetHeight())
        << "the size shown and left alone";
    EXPECT_EQ(UNDERLINE_DOTTED,
              static_cast<const QvxUnderlineItem&>(pRect->GetMergedItem(EE_CHAR_UNDERLINE))
                  .GetLineStyle());
}
} // namespace
