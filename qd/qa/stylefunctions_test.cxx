// The style commands and the smart tags of the draw view shell, driven as a user drives them:
// objects drawn and marked by events, each command dispatched with the arguments the stylist
// gives, its dialog answered by typing and clicking, and the document's styles checked.
#include "dialogtesting.hxx"
#include "drawediting.hxx"
#include "drawlayersfixture.hxx"

#include <dialogs/styledlgs.hxx>
#include <docmodel/drawdoc.hxx>
#include <docmodel/qdglob.hxx>
#include <docmodel/qdpage.hxx>
#include <docmodel/stlpool.hxx>
#include <func/futempl.hxx>
#include <module/qdmod.hxx>
#include <modulebase/qdresid.hxx>
#include <view/smarttag.hxx>

#include <guikit/event.hxx>
#include <itemstore/items.hxx>
#include <shapekit/attrfielddlg.hxx>
#include <shapekit/xitems.hxx>

#include <gtest/gtest.h>

#include <string>

namespace
{
using qdtest::clickOn;
using qdtest::typeInto;

// Family numbers as the style commands carry them in their arguments; find turns them into a
// QfxStyleFamily when it asks the pool.
constexpr sal_uInt16 GRAPHICS = 2;
constexpr sal_uInt16 PRESENTATION = 16;

// Built-in style names come from the resources, so the tests ask for them there and do not spell
// out the text of one language.
rtl::OUString res(sal_uInt16 nId)
{
    return QdResId(nId).toString();
}

// Sets up a new document with its standard styles and gives the tests short ways to send a style
// command, look up a style and read its items. A dialog runs inside the command that opens it, so
// a test first pushes the answer to DialogScript, then sends the command, and then checks the pool
// or the marked object.
class StyleFunctions : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        // The base class goes first, as mpShell is used right after it.
        qdtest::DrawEditingFixture::SetUp();
        // The styles of a new document, its lengths in millimetres as typed below.
        mpShell->GetDoc()->CompleteNewOrLoad(NEW_DOC);
        mpShell->GetDoc()->SetUIUnit(FUNIT_MM);
    }
    // The queued dialog answers and the module's watering can are shared state and would reach the
    // next test. Some tests leave an answer unused on purpose, such as the one for the dialog that
    // must not open. The base class comes last.
    void TearDown() override
    {
        DialogScript::Reset();
        // The module may be absent, in which case there is no watering can to switch off.
        if (QdModule* pModule = QdModule::Get())
            pModule->SetWaterCan(false);
        qdtest::DrawEditingFixture::TearDown();
    }
    QdStyleSheetPool& pool() { return *mpShell->GetDoc()->GetQdStyleSheetPool(); }
    QfxStyleSheetBase* find(const rtl::OUString& rName, sal_uInt16 nFamily)
    {
        return pool().Find(rName, QfxStyleFamily(nFamily));
    }
    /** The style command with the style's name and family as the stylist gives them; the
        command's answer, -1 for none. */
    int style(sal_uInt16 nSlot, const rtl::OUString& rName, sal_uInt16 nFamily)
    {
        // The name travels under the command's own id and the family under an id of its own. Both
        // items live on this stack frame, which is enough because the call is synchronous.
        const QfxStringItem aName(nSlot, rName);
        const QfxUInt16Item aFamily(qd::SID_STYLE_FAMILY, nFamily);
        const QfxPoolItem* pRet =
            mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON, {&aName, &aFamily});
        settle();
        // A missing answer and an answer of another type both end up as -1. The delete test can
        // therefore tell an answer of 0 from no answer at all.
        const auto* pMask = dynamic_cast<const QfxUInt16Item*>(pRet);
        return pMask ? pMask->GetValue() : -1;
    }
    // The caller has to pair T with the right id, since the cast is not checked. The const_cast is
    // there because GetItemSet cannot be called on a const style.
    template <class T> const T& item(const QfxStyleSheetBase* pStyle, sal_uInt16 nWhich)
    {
        return static_cast<const T&>(
            const_cast<QfxStyleSheetBase*>(pStyle)->GetItemSet().Get(nWhich));
    }
    // Finds the control by the attribute it edits, so the tests do not depend on control numbers.
    // It uses EXPECT and answers 0 for another kind of dialog, because a fatal assertion cannot be
    // used in a function that returns a value.
    sal_uInt16 field(Dialog& rDlg, sal_uInt16 nWhich)
    {
        auto* pDlg = dynamic_cast<QvxAttrFieldDialog*>(&rDlg);
        EXPECT_NE(nullptr, pDlg) << "a field dialog";
        return pDlg ? pDlg->GetFieldControlId(nWhich, 0) : 0;
    }
};

// Takes the new-style command through its three outcomes: confirmed, cancelled, and refused for
// want of a name.
TEST_F(StyleFunctions, NewGraphicsStyleTakesWhatItsDialogSetsAndIsGoneWhenTheDialogIsCancelled)
{
    bool bShown = false;
    // Pushed before the command is sent, since the command does not return until its dialog has
    // been answered.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            // The dialog is gone once the command returns, so its type is noted here and checked
            // afterwards.
            bShown = dynamic_cast<qd::QdTabTemplateDlg*>(&rDlg) != nullptr;
            typeInto(rDlg, field(rDlg, XATTR_LINEWIDTH), u"0.75");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    style(qd::SID_STYLE_NEW, u"Thick", GRAPHICS);
    EXPECT_TRUE(bShown) << "the graphics style dialog";
    const QfxStyleSheetBase* pNew = find(u"Thick", GRAPHICS);
    ASSERT_NE(nullptr, pNew);
    // The field takes millimetres and the item counts hundredths of one: 0.75 typed gives 75.
    EXPECT_EQ(75, item<XLineWidthItem>(pNew, XATTR_LINEWIDTH).GetValue());
    EXPECT_EQ(res(STR_STANDARD_STYLESHEET_NAME), pNew->GetParent())
        << "a new style without a parent named inherits from the default";
    // The width belongs to the new style itself and is not just read through from its parent.
    EXPECT_EQ(QFX_ITEM_SET, const_cast<QfxStyleSheetBase*>(pNew)->GetItemSet().GetItemState(
                                XATTR_LINEWIDTH, false));

    DialogScript::Push([&](Dialog& rDlg) { clickOn(rDlg, QvxAttrFieldDialog::BTN_CANCEL); });
    style(qd::SID_STYLE_NEW, u"Thin", GRAPHICS);
    EXPECT_EQ(nullptr, find(u"Thin", GRAPHICS)) << "a cancelled new style is not kept";
    EXPECT_NE(nullptr, find(u"Thick", GRAPHICS)) << "the other new style stays";

    // Without a name the request is refused before any dialog.
    int nDialogs = 0;
    // An answer for a dialog that must not appear. If one did, the counter would show it and the
    // OK would close it; as none does, the answer stays queued until TearDown clears it.
    DialogScript::Push([&](Dialog& rDlg)
                       { ++nDialogs, clickOn(rDlg, QvxAttrFieldDialog::BTN_OK); });
    style(qd::SID_STYLE_NEW, u"", GRAPHICS);
    EXPECT_EQ(0, nDialogs);
    EXPECT_EQ(nullptr, find(u"", GRAPHICS));
}

// The command answers 1 when it removed a style and 0 when there was none by that name.
TEST_F(StyleFunctions, DeleteStyleAnswersWhetherThereWasOne)
{
    DialogScript::Push([&](Dialog& rDlg) { clickOn(rDlg, QvxAttrFieldDialog::BTN_OK); });
    style(qd::SID_STYLE_NEW, u"Short-lived", GRAPHICS);
    ASSERT_NE(nullptr, find(u"Short-lived", GRAPHICS));

    // The order matters: the first row removes the style, so the second row, with the same name,
    // finds nothing and gets 0. The third name never existed.
    const struct
    {
        const char16_t* pName;
        int nAnswer;
    } aCases[] = {{u"Short-lived", 1}, {u"Short-lived", 0}, {u"Never made", 0}};
    for (const auto& rCase : aCases)
    {
        SCOPED_TRACE(
            rtl::OUStringToOString(rtl::OUString(rCase.pName), RTL_TEXTENCODING_UTF8).getStr());
        EXPECT_EQ(rCase.nAnswer, style(qd::SID_STYLE_DELETE, rCase.pName, GRAPHICS));
        // Whatever the answer was, no style of that name may be left.
        EXPECT_EQ(nullptr, find(rCase.pName, GRAPHICS));
    }
}

// Opens each presentation style by name, cancels the dialog, and compares what the dialog said
// about itself with the row.
TEST_F(StyleFunctions, EditingAPresentationStyleOpensItsLayoutPage)
{
    // The id and kind the dialog has to report, and whether it has a field for the font height.
    struct Case
    {
        rtl::OUString aName;
        sal_uInt16 nResId;
        sal_uInt16 nKind;
        bool bHasFontHeight;
    };
    // Both text styles share id 847 and differ only in kind: the title is 0 and the third outline
    // level is 5. The two background styles have ids of their own and no font height.
    const Case aCases[] = {
        {res(STR_PSEUDOSHEET_TITLE), 847, 0, true},
        {res(STR_PSEUDOSHEET_OUTLINE) + u" 3", 847, 5, true},
        {res(STR_PSEUDOSHEET_BACKGROUND), 846, 1, false},
        {res(STR_PSEUDOSHEET_BACKGROUNDOBJECTS), 844, 2, false},
    };
    // Edit is offered while the view has a style sheet (a marked placeholder gives it one);
    // the name the stylist passes chooses the style edited.
    page().SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
    QdrObject* pTitle = page().GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(nullptr, pTitle);
    view().UnmarkAllObj();
    // The title stays marked for all the rows, three of which edit some other style, so the name
    // in the request has to win over the marked object.
    view().MarkObj(pTitle, view().GetQdrPageView());
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(
            std::string(rtl::OUStringToOString(rCase.aName, RTL_TEXTENCODING_UTF8).getStr()));
        ASSERT_NE(nullptr, find(rCase.aName, PRESENTATION));
        // Start values that no row expects for the id and the kind, so a dialog that never opens
        // fails the row. The kind starts at 99 because 0 is a real answer, the title's.
        sal_uInt16 nResId = 0;
        sal_uInt16 nKind = 99;
        sal_uInt16 nHeightField = 0;
        DialogScript::Push(
            [&](Dialog& rDlg)
            {
                auto* pLayout = dynamic_cast<qd::QdPresLayoutTemplateDlg*>(&rDlg);
                ASSERT_NE(nullptr, pLayout);
                nResId = pLayout->GetResId();
                nKind = pLayout->GetKind();
                // The id is 0 when the dialog has no such field, which is how the missing font
                // page is noticed below.
                nHeightField = pLayout->GetFieldControlId(EE_CHAR_FONTHEIGHT, 0);
                clickOn(rDlg, QvxAttrFieldDialog::BTN_CANCEL);
            });
        style(qd::SID_STYLE_EDIT, rCase.aName, PRESENTATION);
        EXPECT_EQ(rCase.nResId, nResId);
        EXPECT_EQ(rCase.nKind, nKind);
        EXPECT_EQ(rCase.bHasFontHeight, nHeightField != 0) << "font page";
        EXPECT_NE(nullptr, find(rCase.aName, PRESENTATION)) << "a cancelled edit keeps the style";
    }
}

// Applies a graphics style to a drawn rectangle, undoes it, and then shows that the same command
// with a presentation style leaves the rectangle alone.
TEST_F(StyleFunctions, ApplyingAGraphicsStyleIsUndoneAndAPresentationStyleIsNotApplied)
{
    DialogScript::Push([&](Dialog& rDlg) { clickOn(rDlg, QvxAttrFieldDialog::BTN_OK); });
    style(qd::SID_STYLE_NEW, u"Applied", GRAPHICS);
    auto* pApplied = dynamic_cast<QfxStyleSheet*>(find(u"Applied", GRAPHICS));
    ASSERT_NE(nullptr, pApplied);

    QdrObject* pRect = drawRect(Point(40, 40), Point(140, 110));
    ASSERT_NE(nullptr, pRect);
    QfxStyleSheet* pBefore = pRect->GetStyleSheet();
    // If the rectangle had the style from the start, the checks below would prove nothing.
    ASSERT_NE(pApplied, pBefore);
    // Drawing has left its own undo actions; with those cleared, a count of 1 can only be the
    // apply.
    maUndoManager.Clear();

    // The style goes to the rectangle because an object is still marked after it has been drawn.
    style(qd::SID_STYLE_APPLY, u"Applied", GRAPHICS);
    EXPECT_EQ(pApplied, pRect->GetStyleSheet());
    EXPECT_EQ(1u, maUndoManager.GetUndoActionCount());
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    // Undo brings back the very style sheet the rectangle had before, and that is also the
    // starting point for the presentation style below.
    EXPECT_EQ(pBefore, pRect->GetStyleSheet());

    style(qd::SID_STYLE_APPLY, res(STR_PSEUDOSHEET_TITLE), PRESENTATION);
    EXPECT_EQ(pBefore, pRect->GetStyleSheet()) << "presentation styles are not applied by hand";
}

// Without a name the command works on the style of the marked object. The first half has nothing
// marked and must open no dialog; the second half marks a rectangle and edits its style.
TEST_F(StyleFunctions, EditStyleWithoutArgumentsEditsTheMarkedObjectsStyleElseNothing)
{
    // Nothing marked: no style to edit, no dialog.
    view().UnmarkAllObj();
    int nDialogs = 0;
    DialogScript::Push([&](Dialog& rDlg)
                       { ++nDialogs, clickOn(rDlg, QvxAttrFieldDialog::BTN_CANCEL); });
    // Sent straight to the dispatcher, because the style helper always adds a name and a family.
    mpDispatcher->Execute(qd::SID_STYLE_EDIT, QFX_CALLMODE_SYNCHRON);
    settle();
    EXPECT_EQ(0, nDialogs);
    // The Cancel above was never used. Left in the queue, it could answer the dialog that creates
    // the style next, and that style would then not be kept.
    DialogScript::Reset();

    DialogScript::Push([&](Dialog& rDlg) { clickOn(rDlg, QvxAttrFieldDialog::BTN_OK); });
    style(qd::SID_STYLE_NEW, u"Marked", GRAPHICS);
    auto* pMarked = dynamic_cast<QfxStyleSheet*>(find(u"Marked", GRAPHICS));
    ASSERT_NE(nullptr, pMarked);
    QdrObject* pRect = drawRect(Point(40, 40), Point(140, 110));
    ASSERT_NE(nullptr, pRect);
    // The style is put on the object directly and not by command, so the test does not lean on the
    // apply command.
    pRect->SetStyleSheet(pMarked, false);
    view().UnmarkAllObj();
    view().MarkObj(pRect, view().GetQdrPageView());
    // The marked object's style is the one the dialog edits.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            ++nDialogs;
            typeInto(rDlg, field(rDlg, XATTR_LINEWIDTH), u"0.5");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    mpDispatcher->Execute(qd::SID_STYLE_EDIT, QFX_CALLMODE_SYNCHRON);
    settle();
    // The counter runs through both halves, so 1 means none in the first and one in the second.
    EXPECT_EQ(1, nDialogs);
    // 0.5 mm typed gives 50 hundredths, and it is read from the style and not from the rectangle.
    EXPECT_EQ(50, item<XLineWidthItem>(pMarked, XATTR_LINEWIDTH).GetValue());
    EXPECT_FALSE(DialogScript::HasPending());
}

// The same request with a title placeholder marked has to open the presentation layout dialog and
// not the one for graphics styles.
TEST_F(StyleFunctions, EditStyleWithoutArgumentsEditsAMarkedPlaceholdersPresentationStyle)
{
    page().SetAutoLayout(AUTOLAYOUT_TITLE_CONTENT, true, true);
    QdrObject* pTitle = page().GetPresObj(PRESOBJ_TITLE);
    ASSERT_NE(nullptr, pTitle);
    ASSERT_NE(nullptr, pTitle->GetStyleSheet());
    // A precondition: the placeholder carries a style of the page family, not one of the
    // presentation family that the stylist's requests name.
    ASSERT_EQ(QFX_STYLE_FAMILY_PAGE, pTitle->GetStyleSheet()->GetFamily())
        << "the master's layout style";
    view().UnmarkAllObj();
    view().MarkObj(pTitle, view().GetQdrPageView());
    sal_uInt16 nResId = 0;
    // Not 0, since 0 is the kind expected for the title and would hide a dialog that never opened.
    sal_uInt16 nKind = 99;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            auto* pLayout = dynamic_cast<qd::QdPresLayoutTemplateDlg*>(&rDlg);
            ASSERT_NE(nullptr, pLayout);
            nResId = pLayout->GetResId();
            nKind = pLayout->GetKind();
            clickOn(rDlg, QvxAttrFieldDialog::BTN_CANCEL);
        });
    mpDispatcher->Execute(qd::SID_STYLE_EDIT, QFX_CALLMODE_SYNCHRON);
    settle();
    // The title's presentation style, edited in the title's layout page.
    EXPECT_EQ(847, nResId);
    // The same id and kind as in the title row of the test that edits by name, so both ways lead
    // to the same page.
    EXPECT_EQ(0, nKind);
    EXPECT_FALSE(DialogScript::HasPending());
}

// Both objects carry the style, but only the second has a line width of its own. That width
// reaches the style only when the second object is marked alone.
TEST_F(StyleFunctions, UpdateByExampleTakesTheOnlyMarkedObjectsAttributes)
{
    DialogScript::Push([&](Dialog& rDlg) { clickOn(rDlg, QvxAttrFieldDialog::BTN_OK); });
    style(qd::SID_STYLE_NEW, u"Example", GRAPHICS);
    QfxStyleSheetBase* pExample = find(u"Example", GRAPHICS);
    ASSERT_NE(nullptr, pExample);
    QdrObject* pFirst = drawRect(Point(40, 40), Point(140, 110));
    QdrObject* pSecond = drawRect(Point(200, 40), Point(280, 110));
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pSecond);
    pFirst->SetStyleSheet(static_cast<QfxStyleSheet*>(pExample), false);
    pSecond->SetStyleSheet(static_cast<QfxStyleSheet*>(pExample), false);
    // Set on the object only, so the style has no line width until the update copies this one.
    pSecond->SetMergedItem(XLineWidthItem(40));

    // Two marked objects are no example.
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    // The name is empty: the style to update is the one the marked object has. With two objects
    // marked the command gives no answer, hence -1.
    EXPECT_EQ(-1, style(qd::SID_STYLE_UPDATE_BY_EXAMPLE, u"", GRAPHICS));
    EXPECT_NE(QFX_ITEM_SET, pExample->GetItemSet().GetItemState(XATTR_LINEWIDTH, false))
        << "the style is untouched";

    view().UnmarkAllObj();
    view().MarkObj(pSecond, view().GetQdrPageView());
    EXPECT_NE(-1, style(qd::SID_STYLE_UPDATE_BY_EXAMPLE, u"", GRAPHICS));
    // The 40 has moved from the object into its style.
    EXPECT_EQ(40, item<XLineWidthItem>(pExample, XATTR_LINEWIDTH).GetValue());
    // The object keeps the style it was the example for.
    EXPECT_EQ(pExample, pSecond->GetStyleSheet());
}

// The requests build on one another, since the can's state lasts from one to the next: two that
// cannot switch it on, one that does, and one that switches it off.
TEST_F(StyleFunctions, TheWateringCanIsSwitchedOnWithAStyleAndOffByTheNextRequest)
{
    QdModule* pModule = QdModule::Get();
    ASSERT_NE(nullptr, pModule);
    const QfxUInt16Item aFamily(qd::SID_STYLE_FAMILY, GRAPHICS);
    // The style's name comes under the command's own id, which the command table types as a
    // switch: the stylist's request reaches the shell directly.
    auto watercan = [&](const rtl::OUString* pName)
    {
        // A null pointer stands for a request that carries no name at all, which is not the same
        // as a name nobody knows; both cases are tried below.
        QfxRequest aReq(qd::SID_STYLE_WATERCAN, QFX_CALLMODE_SYNCHRON, mpDispatcher->GetPool());
        if (pName)
            aReq.AppendItem(QfxStringItem(qd::SID_STYLE_WATERCAN, *pName));
        aReq.AppendItem(aFamily);
        mpShell->ExecuteAttributeFunction(aReq);
        settle();
    };
    const rtl::OUString aDefault = res(STR_STANDARD_STYLESHEET_NAME);
    const rtl::OUString aUnknown = u"No such style";
    watercan(nullptr);
    EXPECT_FALSE(pModule->GetWaterCan()) << "no style to pour";
    watercan(&aUnknown);
    EXPECT_FALSE(pModule->GetWaterCan()) << "an unknown style";
    watercan(&aDefault);
    EXPECT_TRUE(pModule->GetWaterCan());
    // The style to pour is kept in the pool as its current style, so switching on has to set that
    // as well as the flag.
    EXPECT_EQ(find(aDefault, GRAPHICS), pool().GetActualStyleSheet());
    // Exactly the same request as before: while the can is on, a request does not choose a style
    // again but ends the mode.
    watercan(&aDefault);
    EXPECT_FALSE(pModule->GetWaterCan()) << "the second request switches it off";
}

// The selection tool in watering-can mode: a click gives the object under it the current style
// (keeping its own attributes) as one undo step, a press and release on different objects gives
// nothing, the right button undoes.
TEST_F(StyleFunctions, TheWateringCanGivesTheClickedObjectTheStyleAndTheRightButtonUndoes)
{
    // The rectangles leave a gap from 120 to 200 between them, which the drag further down passes
    // through.
    QdrObject* pFirst = drawRect(Point(40, 40), Point(120, 100));
    QdrObject* pSecond = drawRect(Point(200, 40), Point(280, 100));
    ASSERT_NE(nullptr, pFirst);
    ASSERT_NE(nullptr, pSecond);
    // A width of the object's own, there to show that pouring a style does not wipe out such
    // attributes.
    pFirst->SetMergedItem(XLineWidthItem(120));
    QfxStyleSheet* pBefore = pFirst->GetStyleSheet();
    // Made in the pool directly, so no dialog has to be answered.
    auto& rWatered = static_cast<QfxStyleSheet&>(
        pool().Make(u"Watered", QfxStyleFamily(GRAPHICS), QFXSTYLEBIT_USERDEF));
    // The rectangle drawn last is still marked; without this, the check that the can marks nothing
    // would fail from the start.
    view().UnmarkAllObj();
    // Leaves only the can's own steps to be counted.
    maUndoManager.Clear();

    QfxRequest aReq(qd::SID_STYLE_WATERCAN, QFX_CALLMODE_SYNCHRON, mpDispatcher->GetPool());
    aReq.AppendItem(QfxStringItem(qd::SID_STYLE_WATERCAN, u"Watered"));
    aReq.AppendItem(QfxUInt16Item(qd::SID_STYLE_FAMILY, GRAPHICS));
    mpShell->ExecuteAttributeFunction(aReq);
    settle();
    ASSERT_TRUE(QdModule::Get()->GetWaterCan());

    // The middle of the first rectangle, which spans 40 to 120 across and 40 to 100 down.
    click(Point(80, 70));
    EXPECT_EQ(pFirst->GetStyleSheet(), &rWatered);
    EXPECT_EQ(static_cast<const XLineWidthItem&>(pFirst->GetMergedItem(XATTR_LINEWIDTH)).GetValue(),
              120)
        << "its own attributes stay";
    EXPECT_NE(pSecond->GetStyleSheet(), &rWatered);
    EXPECT_EQ(marked(), 0u) << "the watering can marks nothing";
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u);

    // Pressed on one object and released on the other: nothing.
    press(Point(240, 70));
    // Halfway across the gap, with the button still down; the release then comes on the first
    // rectangle, although the press was on the second.
    moveTo(Point(160, 70));
    release(Point(80, 70));
    EXPECT_NE(pSecond->GetStyleSheet(), &rWatered);
    // Still the one action from the click, so the drag has not recorded even an empty step.
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 1u);

    // The right button undoes the last watering.
    mpFrame->GetWindow().DispatchMouseButtonDown(
        MouseEvent(top(Point(80, 70)), 1, 0, MOUSE_RIGHT, 0));
    mpFrame->GetWindow().DispatchMouseButtonUp(
        MouseEvent(top(Point(80, 70)), 1, 0, MOUSE_RIGHT, 0));
    settle();
    // Back to the style sheet from before the click.
    EXPECT_EQ(pFirst->GetStyleSheet(), pBefore);
}

/** A tag with one handle: a press on it selects the tag, which then counts keys and offers
    points. */
class PinTag : public qd::SmartTag
{
public:
    // Belongs to the test and not to the tag, so the counts can still be read after the tag is
    // disposed. It has to outlive the tag, which holds it by reference.
    struct Log
    {
        int nSelects = 0;
        int nDeselects = 0;
        int nDisposings = 0;
        std::vector<sal_uInt16> aKeys;
    };
    // The tag hands out shared pointers to itself, so it must be owned by one; the tests make it
    // through SmartTag::Create.
    PinTag(qd::View& rView, const Point& rAt, Log& rLog) : SmartTag(rView), maAt(rAt), mrLog(rLog)
    {
    }

    bool MouseButtonDown(const MouseEvent&, qd::SmartHdl&) override
    {
        // Selects itself through the view's list and not by calling Select directly, so the list
        // knows which tag is selected. The list then calls Select below, where it is counted.
        GetView().getSmartTags().Select(shared_from_this());
        return true;
    }
    bool KeyInput(const KeyEvent& rKEvt) override
    {
        mrLog.aKeys.push_back(rKEvt.GetKeyCode().GetCode());
        // True says that the key was taken, which keeps a delete from reaching the page's objects.
        return true;
    }
    // Three points, one of them marked: two different numbers, neither of them 0, so the view's
    // answers show whether they came from the tag.
    sal_uInt32 GetMarkablePointCount() const override { return 3; }
    sal_uInt32 GetMarkedPointCount() const override { return 1; }
    void AddCustomHdl(QdrHdlList& rHandles) override
    {
        // The handle gets a shared pointer to the tag and is handed over to the list, so the tag
        // stays alive as long as one of its handles does.
        rHandles.AddHdl(std::make_unique<qd::SmartHdl>(shared_from_this(), maAt));
    }
    // This override, like Deselect and disposing, only counts and then calls the base class, so
    // the normal handling still takes place.
    void Select() override
    {
        ++mrLog.nSelects;
        SmartTag::Select();
    }
    void Deselect() override
    {
        ++mrLog.nDeselects;
        SmartTag::Deselect();
    }
    // True says that the context has been filled in; the view then reports point editing while the
    // tag is selected.
    bool GetContext(QdrViewContext& rContext) override
    {
        rContext = QDRCONTEXT_POINTEDIT;
        return true;
    }

protected:
    void disposing() override
    {
        ++mrLog.nDisposings;
        SmartTag::disposing();
    }

private:
    Point maAt;
    Log& mrLog;
};

// Tags need neither the document's styles nor scripted dialogs, so this builds on the drawing
// fixture directly.
class SmartTags : public qdtest::DrawEditingFixture
{
protected:
    qd::SmartTagList& tags() { return view().getSmartTags(); }
};

// Follows one tag from unselected to selected and back, twice, and checks after each step what the
// view reports and who gets the input.
TEST_F(SmartTags, APressOnTheHandleSelectsTheTagWhichThenTakesTheKeys)
{
    QdrObject* pRect = drawRect(Point(40, 40), Point(140, 110));
    ASSERT_NE(nullptr, pRect);
    // A precondition for the later check that selecting the tag unmarks the objects.
    ASSERT_TRUE(view().AreObjectsMarked());
    PinTag::Log aLog;
    // A position in the window, well clear of the rectangle, so a click there can only hit the
    // tag's handle. The tag itself is given the same place in logical coordinates.
    const Point aPin(300, 250);
    auto xTag = qd::SmartTag::Create<PinTag>(view(), logic(aPin), aLog);
    EXPECT_EQ(1u, tags().GetTagCount());
    // The tag came after the rectangle was marked, so the view has to collect its handles again
    // before the tag's own can be hit.
    view().AdjustMarkHdl();
    EXPECT_EQ(0u, view().GetMarkablePointCount()) << "no tag selected";
    EXPECT_EQ(QDRCONTEXT_STANDARD, view().GetContext());

    click(aPin);
    EXPECT_EQ(xTag, tags().GetSelected());
    EXPECT_EQ(1, aLog.nSelects);
    EXPECT_FALSE(view().AreObjectsMarked()) << "a selected tag unmarks the objects";
    // The press was used up by the handle: it neither drew an object nor removed one.
    EXPECT_EQ(1u, page().GetObjCount());
    // The view passes on the selected tag's figures, 3 and 1, where it answered 0 before.
    EXPECT_EQ(3u, view().GetMarkablePointCount());
    EXPECT_EQ(1u, view().GetMarkedPointCount());
    EXPECT_EQ(QDRCONTEXT_POINTEDIT, view().GetContext());

    // Selecting the selected tag again changes nothing.
    tags().Select(xTag);
    // Still one selection and no deselection, so the list did not drop the tag and pick it up
    // again.
    EXPECT_EQ(1, aLog.nSelects);
    EXPECT_EQ(0, aLog.nDeselects);

    key(KEY_LEFT);
    key(KEY_DELETE);
    // Both keys arrive, once each and in the order they were typed.
    EXPECT_EQ((std::vector<sal_uInt16>{KEY_LEFT, KEY_DELETE}), aLog.aKeys);
    EXPECT_EQ(1u, page().GetObjCount()) << "the tag took the delete, not the objects";

    // A press beside the handles deselects the tag and goes on to the selection function.
    click(Point(90, 75));
    EXPECT_EQ(nullptr, tags().GetSelected());
    EXPECT_EQ(1, aLog.nDeselects);
    // Guards the access to the first mark below.
    ASSERT_EQ(1u, view().GetMarkedObjectList().GetMarkCount());
    EXPECT_EQ(pRect, view().GetMarkedObjectList().GetMark(0)->GetMarkedQdrObj())
        << "the press marked the rectangle";
    EXPECT_EQ(0u, view().GetMarkablePointCount());
    EXPECT_EQ(QDRCONTEXT_STANDARD, view().GetContext());

    // Marking objects deselects a selected tag.
    click(aPin);
    EXPECT_EQ(xTag, tags().GetSelected());
    // This time the tag is selected and the objects are marked by a command, not by a press, and
    // the tag has to give way all the same.
    ASSERT_EQ(run(u".orv:SelectAll"), QfxDispatchError::None);
    EXPECT_EQ(nullptr, tags().GetSelected());
    // One from the press beside the handle and one from this command.
    EXPECT_EQ(2, aLog.nDeselects);
    // Ends the tag while aLog still exists, because its disposing override writes there and the
    // view's list would otherwise go on holding it.
    xTag->Dispose();
}

// One tag is disposed by its own call and the other by the list, with a log for each, so that a
// double disposal would show on the right one.
TEST_F(SmartTags, EachTagIsDisposedOnceAndLeavesTheList)
{
    PinTag::Log aFirstLog;
    PinTag::Log aSecondLog;
    auto xFirst = qd::SmartTag::Create<PinTag>(view(), Point(0, 0), aFirstLog);
    auto xSecond = qd::SmartTag::Create<PinTag>(view(), Point(500, 500), aSecondLog);
    EXPECT_EQ(2u, tags().GetTagCount());

    xFirst->Dispose();
    // The second call must do nothing: the count stays at 1.
    xFirst->Dispose();
    EXPECT_EQ(1, aFirstLog.nDisposings);
    EXPECT_TRUE(xFirst->IsDisposed());
    EXPECT_EQ(1u, tags().GetTagCount());

    // Selected first, so that disposing the list also has a selection to clear.
    tags().Select(xSecond);
    tags().Dispose();
    EXPECT_EQ(1, aSecondLog.nDisposings);
    EXPECT_EQ(0u, tags().GetTagCount());
    EXPECT_EQ(nullptr, tags().GetSelected());
    // The first tag had left the list already, so disposing the list does not reach it again.
    EXPECT_EQ(1, aFirstLog.nDisposings);
    // Neither the list, its selection nor a handle may keep a pointer to a disposed tag.
    EXPECT_EQ(1, xSecond.use_count()) << "only the test still holds the tag";
}
} // namespace
