// The module's dialog library as a user meets it: the layer dialogs of InsertLayer and
// ModifyLayer and the duplicate dialog of CopyObjects, answered by typing into their fields
// and clicking their buttons; the model checked after each step. The program runs beside the
// library, which the module loads by its file name.
#include "dialogtesting.hxx"
#include "drawlayersfixture.hxx"

#include <dialogs/copydlg.hxx>
#include <dialogs/dlsnap.hxx>
#include <dialogs/layeroptionsdlg.hxx>
#include <dialogs/pubdlg.hxx>
#include <dialogs/morphdlg.hxx>
#include <dialogs/vectdlg.hxx>
#include <dialogs/qdattr.hxx>
#include <filter/html/htmlex.hxx>
#include <filter/html/htmloptionsdialog.hxx>
#include <func/fusnapln.hxx>
#include <modulebase/qdresid.hxx>

#include <appframe/filedlghelper.hxx>
#include <office/bootstrap.hxx>
#include <office/context.hxx>

#include <guikit/bmpacc.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/gdimtf.hxx>
#include <guikit/metaact.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/baseitems.hxx>
#include <shapekit/svdocirc.hxx>
#include <shapekit/svdograf.hxx>
#include <shapekit/svdopath.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>

#include <cppo/implbase.hxx>
#include <osl/file.hxx>
#include <rtl/ref.hxx>
#include <runcommand.hxx>
#include <tempdir.hxx>
#include <unoapi/unomodel.hxx>
#include <unoapi/unomodule.hxx>
#include <module/qdmod.hxx>
#include <docmodel/drawdoc.hxx>

#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/XComponent.hxx>
#include <com/tav/quor/ui/dialogs/ExecutableDialogResults.hxx>

#include <gtest/gtest.h>

#include <map>

#include <string>
#include <string_view>

namespace
{
using qdtest::clickOn;
using qdtest::str;
using qdtest::typeInto;
using Dlg = qd::QdInsertLayerDlg;

using qdtest::clickOn;
using qdtest::typeInto;

// The child is dereferenced straight away, so the id must name a control of the dialog being
// shown. Numeric and metric fields come back as displayed text, such as "25.00 mm", not as a
// number.
std::string textOf(Dialog& rDialog, sal_uInt16 nId)
{
    return str(rDialog.FindChildById(nId)->GetText());
}

/** The dialog's check boxes as "visible printable locked", v/p/l or dashes. */
std::string checks(Dialog& rDialog)
{
    const auto checked = [&rDialog](sal_uInt16 nId)
    { return rDialog.GetControl<CheckBox>(nId)->IsChecked(); };
    // The first letter is wrapped in std::string so that the plus signs join strings; two bare
    // literals could not be added. A layer that is visible and printable but not locked gives
    // "vp-".
    return std::string(checked(Dlg::CBX_VISIBLE) ? "v" : "-") +
           (checked(Dlg::CBX_PRINTABLE) ? "p" : "-") + (checked(Dlg::CBX_LOCKED) ? "l" : "-");
}

// Adds nothing to its base; it gives these tests a suite name of their own.
class LayerDialogs : public qdtest::DrawingLayersFixture
{
};

TEST_F(LayerDialogs, InsertLayerAsksUntilTheNameIsFreeAndTakesWhatTheDialogSays)
{
    // The scripts fill these while the dialog is open, and the expectations read them once the
    // command has returned. They are captured by reference, so they must be declared outside the
    // scripts.
    std::string sStart, sStartChecks;
    // All answers are queued before the command runs, because the dialogs come up inside it. This
    // script serves the first showing and the next one pushed serves the second.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sStart = textOf(rDlg, Dlg::ED_NAME) + "|" + textOf(rDlg, Dlg::ED_TITLE) + "|" +
                     textOf(rDlg, Dlg::ED_DESCRIPTION);
            sStartChecks = checks(rDlg);
            WriteBitmapToPNG(RenderWindow(rDlg),
                             rtl::OUString::fromUtf8(::testing::TempDir() + "layerdialog.png"));
            // "Controls" is already a layer, so OK leads to the warning and not to a new layer.
            typeInto(rDlg, Dlg::ED_NAME, u"Controls");
            clickOn(rDlg, Dlg::BTN_OK);
        });
    // Answers the warning box that comes between the two showings of the dialog.
    ModalScript::PushAnswer(RET_OK);
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_EQ("Controls", textOf(rDlg, Dlg::ED_NAME)) << "the dialog shows what was typed";
            typeInto(rDlg, Dlg::ED_NAME, u"Sketch");
            typeInto(rDlg, Dlg::ED_TITLE, u"Rough");
            typeInto(rDlg, Dlg::ED_DESCRIPTION, u"First ideas");
            // A click toggles, so the result depends on the starting state: from "vp-" this takes
            // printable away, and the next click adds locked.
            clickOn(rDlg, Dlg::CBX_PRINTABLE);
            clickOn(rDlg, Dlg::CBX_LOCKED);
            clickOn(rDlg, Dlg::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_INSERTLAYER, {}));

    // The two bars with nothing behind them stand for an empty title and an empty description.
    EXPECT_EQ("Layer4||", sStart);
    EXPECT_EQ("vp-", sStartChecks);
    // An assertion that stops the test is needed here, as the next lines index into the list of
    // shown titles.
    ASSERT_EQ(2u, DialogScript::GetShown().size()) << "a taken name brings the dialog back";
    EXPECT_EQ("Insert Layer", str(DialogScript::GetShown()[0]));
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ("WarningBox", str(ModalScript::GetShown()[0].aKind));
    // The expected text is read from the same resource, so the test does not depend on its
    // wording.
    EXPECT_EQ(str(QdResId(20139).toString()), str(ModalScript::GetShown()[0].aMessage));

    QdrLayer* pLayer = layer(u"Sketch");
    ASSERT_NE(nullptr, pLayer);
    // The position counts from 0 while the tabs' numbers start at 1, so position 5 agrees with the
    // tab "[6:Sketch]" below.
    EXPECT_EQ(5, doc().GetLayerAdmin().GetLayerPos(pLayer)) << "after the standard layers";
    EXPECT_EQ("Rough", str(pLayer->GetTitle()));
    EXPECT_EQ("First ideas", str(pLayer->GetDescription()));
    // flags() orders its letters differently from checks(): visible, locked, printable. The state
    // that checks() would write as "v-l" therefore reads "vl-" here.
    EXPECT_EQ("vl-", flags(u"Sketch"));
    EXPECT_EQ("1:Layout 4:Controls 5:Dimension Lines [6:Sketch]", tabTexts());
}

TEST_F(LayerDialogs, ACancelledDialogChangesNothing)
{
    // Taken before the command, so the comparison holds however many layers the fixture starts
    // with.
    const sal_uInt16 nLayers = doc().GetLayerAdmin().GetLayerCount();
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            // Something is typed before the cancel so that a dialog writing its values too early
            // would be noticed.
            typeInto(rDlg, Dlg::ED_NAME, u"Gone");
            clickOn(rDlg, Dlg::BTN_CANCEL);
        });
    // The command's result is not asserted; what counts is that the layer count and the undo list
    // stay as they were.
    layerCommand(qd::SID_INSERTLAYER, {});
    EXPECT_EQ(nLayers, doc().GetLayerAdmin().GetLayerCount());
    EXPECT_EQ(0u, undo().GetUndoActionCount());

    DialogScript::Push(
        [](Dialog& rDlg)
        {
            typeInto(rDlg, Dlg::ED_TITLE, u"Gone");
            clickOn(rDlg, Dlg::BTN_CANCEL);
        });
    layerCommand(qd::SID_MODIFYLAYER, {});
    // The command edits the layer "Layout" here, so its title is the one that would have changed.
    EXPECT_EQ("", str(layer(u"Layout")->GetTitle()));
    EXPECT_EQ(0u, undo().GetUndoActionCount());
    // A cancelled name is not checked against the existing ones, so no warning may have come up
    // either.
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(LayerDialogs, ModifyLayerShowsTheLayerAndIsUndoneInOneStep)
{
    // The three flags are visible, locked and printable, in the order of flags(). The layer starts
    // as "-l-" there and as "--l" in checks().
    ASSERT_EQ(QfxDispatchError::None,
              withValues(qd::SID_INSERTLAYER, u"Sketch", false, true, false));
    // The title is set on the layer directly, since withValues() is given only the name and the
    // flags.
    layer(u"Sketch")->SetTitle(rtl::OUString(u"Rough"));
    // Must follow the preparation and precede the command: the count of one undo step further down
    // is meant for the modification alone.
    undo().Clear();

    std::string sShown;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            // The bars keep the parts apart, so an empty field still shows. The last part tells
            // whether the name may be edited.
            sShown = textOf(rDlg, Dlg::ED_NAME) + "|" + textOf(rDlg, Dlg::ED_TITLE) + "|" +
                     checks(rDlg) + "|" +
                     (rDlg.FindChildById(Dlg::ED_NAME)->IsEnabled() ? "named" : "fixed");
            // Its own name is no clash; a taken one is.
            typeInto(rDlg, Dlg::ED_NAME, u"Layout");
            // "Layout" belongs to another layer, so this OK brings the warning and then the dialog
            // again, where the second script takes over.
            clickOn(rDlg, Dlg::BTN_OK);
        });
    ModalScript::PushAnswer(RET_OK);
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            typeInto(rDlg, Dlg::ED_NAME, u"Draft");
            typeInto(rDlg, Dlg::ED_DESCRIPTION, u"Second round");
            // Only visible is toggled; locked stays on and printable off, which gives "vl-" in
            // flags().
            clickOn(rDlg, Dlg::CBX_VISIBLE);
            clickOn(rDlg, Dlg::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_MODIFYLAYER, {}));
    EXPECT_EQ("Sketch|Rough|--l|named", sShown);
    // The single box is the one for "Layout"; "Draft" went through without a warning.
    EXPECT_EQ(1u, ModalScript::GetShown().size());
    // The dialog has been shown twice, and back() reads the title of the later showing.
    EXPECT_EQ("Modify Layer", str(DialogScript::GetShown().back()));
    ASSERT_NE(nullptr, layer(u"Draft"));
    // The second script never touches the title, so it must come through the change of name
    // unharmed.
    EXPECT_EQ("Rough", str(layer(u"Draft")->GetTitle()));
    EXPECT_EQ("Second round", str(layer(u"Draft")->GetDescription()));
    EXPECT_EQ("vl-", flags(u"Draft"));
    EXPECT_EQ("1:Layout 4:Controls 5:Dimension Lines [6:Draft]", tabTexts());

    // Name, description and flag were changed by one confirmed dialog and must be one step;
    // otherwise the single Undo below would restore only part of them.
    ASSERT_EQ(1u, undo().GetUndoActionCount());
    undo().Undo();
    settle();
    ASSERT_NE(nullptr, layer(u"Sketch"));
    // The description was empty before the dialog and must be empty again. The title is not
    // checked here, as it was set before the undo list was cleared.
    EXPECT_EQ("", str(layer(u"Sketch")->GetDescription()));
    EXPECT_EQ("-l-", flags(u"Sketch"));

    // A standard layer's name cannot be changed in the dialog.
    clickTab(1);
    // With tab 1 clicked, the command now works on "Layout" instead of the layer made above.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            // The variable is used again, and this assignment replaces the text left by the first
            // dialog.
            sShown = rDlg.FindChildById(Dlg::ED_NAME)->IsEnabled() ? "named" : "fixed";
            typeInto(rDlg, Dlg::ED_TITLE, u"Base");
            clickOn(rDlg, Dlg::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_MODIFYLAYER, {}));
    EXPECT_EQ("fixed", sShown);
    // Only the name is fixed for such a layer; its title can still be changed.
    EXPECT_EQ("Base", str(layer(u"Layout")->GetTitle()));
}

// Prepares a document whose colour table has three known names, so that the dialog's colour lists
// can be read and set by name. The scripts are reset before and after each test, which keeps an
// unused answer from reaching another test's dialog.
class DuplicateDialog : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        qdtest::DrawEditingFixture::SetUp();
        DialogScript::Reset();
        XColorTable& rColors = maDoc.GetColorTable();
        // Cleared first, so that the three entries below are the whole table and no other entry
        // can match the fill.
        rColors.Clear();
        rColors.Insert(XColorEntry(rtl::OUString(u"Red"), Color(255, 0, 0)));
        rColors.Insert(XColorEntry(rtl::OUString(u"Green"), Color(0, 255, 0)));
        rColors.Insert(XColorEntry(rtl::OUString(u"Blue"), Color(0, 0, 255)));
    }
    void TearDown() override
    {
        // Scripts may refer to local variables of the test body, which are gone by now, so
        // leftovers must be dropped and not run.
        DialogScript::Reset();
        qdtest::DrawEditingFixture::TearDown();
    }
    /** A red rectangle at (1000, 1000), 2000 x 1000, marked alone. */
    QdrObject* markedRedRect()
    {
        auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
        pRect->SetModel(&maDoc);
        // The set covers just the range from fill style to fill colour, so no line attribute of
        // the rectangle is touched.
        QfxItemSet aFill(maDoc.GetItemPool(), XATTR_FILLSTYLE, XATTR_FILLCOLOR);
        aFill.Put(XFillStyleItem(XFILL_SOLID));
        aFill.Put(XFillColorItem(rtl::OUString(u"Red"), Color(255, 0, 0)));
        pRect->SetMergedItemSet(aFill);
        page().InsertObject(pRect);
        // Marking adds to what is already marked, so the earlier marks are removed to leave the
        // new rectangle alone.
        view().UnmarkAllObj();
        view().MarkObj(pRect, view().GetQdrPageView());
        // Comes last, so that a test's count of undo steps starts from 0 after the object is in
        // place.
        maUndoManager.Clear();
        return pRect;
    }
    static Color fill(const QdrObject& rObj)
    {
        // The cast relies on this attribute id carrying a colour item, as it does in
        // markedRedRect().
        return static_cast<const XFillColorItem&>(rObj.GetMergedItem(XATTR_FILLCOLOR))
            .GetColorValue();
    }
    QfxDispatchError duplicate()
    {
        // The synchronous call returns only after the command has ended, scripted dialog included,
        // so the error read below belongs to this call.
        mpDispatcher->Execute(27004, QFX_CALLMODE_SYNCHRON);
        settle();
        return mpDispatcher->GetLastError();
    }
};

TEST_F(DuplicateDialog, TheDialogStartsFromTheFillAndItsValuesMakeTheCopies)
{
    using C = qd::CopyDlg;
    QdrObject* pRect = markedRedRect();
    // Kept as a value before the command runs, as the reference point for the copies' distances.
    const Point aCentre = pRect->GetSnapRect().Center();
    std::string sStart;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            // The result "1|Red|Red" says: one copy, with both colour lists standing on the marked
            // object's fill.
            sStart = textOf(rDlg, C::NUM_COPIES) + "|" +
                     str(rDlg.GetControl<ListBox>(C::LB_START_COLOR)->GetSelectEntry()) + "|" +
                     str(rDlg.GetControl<ListBox>(C::LB_END_COLOR)->GetSelectEntry());
            WriteBitmapToPNG(RenderWindow(rDlg),
                             rtl::OUString::fromUtf8(::testing::TempDir() + "copydialog.png"));
            typeInto(rDlg, C::NUM_COPIES, u"2");
            // The field counts in millimetres and the model in hundredths of them, so 15 becomes
            // 1500 units for each copy.
            typeInto(rDlg, C::MTR_MOVE_X, u"15");
            typeInto(rDlg, C::NUM_ANGLE, u"30");
            // Only the end colour is changed. The start colour stays red, which makes the copies
            // run from red to blue.
            rDlg.GetControl<ListBox>(C::LB_END_COLOR)->SelectEntry(rtl::OUString(u"Blue"));
            clickOn(rDlg, C::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, duplicate());
    EXPECT_EQ("1|Red|Red", sStart);
    // The original and two copies. The test stops here on another count, since the loop below
    // reaches for objects 1 and 2.
    ASSERT_EQ(3u, page().GetObjCount());
    // The original is object 0, so the index is also the number of the copy.
    for (sal_uInt32 i = 1; i <= 2; ++i)
    {
        // Angles are hundredths of a degree: 30 degrees make 3000 for the first copy and 6000 for
        // the second.
        EXPECT_EQ(obj(i)->GetRotateAngle(), sal_Int32(3000 * i)) << "copy " << i;
        // The original's centre lies at about x = 2000, so the copies are expected near 3500 and
        // 5000. The tolerance of 2 units absorbs rounding in the turned outline's bounds.
        EXPECT_NEAR(obj(i)->GetSnapRect().Center().X(), aCentre.X() + 1500 * long(i), 2)
            << "copy " << i << ": 15 mm further each";
    }
    EXPECT_EQ(Color(255, 0, 0), fill(*obj(0)));
    // Halfway from red to blue. In whole numbers half of 255 is 127, so red falls by 127 to 128
    // while blue rises by 127.
    EXPECT_EQ(Color(128, 0, 127), fill(*obj(1)));
    // The last copy has the end colour exactly, with no rounding left over.
    EXPECT_EQ(Color(0, 0, 255), fill(*obj(2)));
    // Both copies belong to one step, so the one Undo that follows takes the two of them away
    // together.
    EXPECT_EQ(1u, maUndoManager.GetUndoActionCount());
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    EXPECT_EQ(1u, page().GetObjCount());
    EXPECT_EQ(Color(255, 0, 0), fill(*obj(0)));
}

TEST_F(DuplicateDialog, ACancelledDialogCopiesNothingAndLeavesNoUndoStep)
{
    markedRedRect();
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            typeInto(rDlg, qd::CopyDlg::NUM_COPIES, u"5");
            clickOn(rDlg, qd::CopyDlg::BTN_CANCEL);
        });
    duplicate();
    EXPECT_EQ(1u, page().GetObjCount());
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount());
    // Shows that the script was used. Without this check the test would also pass if no dialog had
    // come up at all.
    EXPECT_FALSE(DialogScript::HasPending());
}

TEST_F(DuplicateDialog, WithoutAMarkedObjectNoDialogIsShown)
{
    // Nothing was inserted or marked and no answer is queued; a dialog opening here would be
    // recorded in the list of shown titles.
    duplicate();
    EXPECT_TRUE(DialogScript::GetShown().empty());
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount());
}

// Works with a page origin moved to (500, 300). Dialog fields and command arguments are measured
// from that origin, while the stored snap lines are in the view's own coordinates, so x = 1000 in
// an argument is stored as 1500.
class SnapLineDialog : public qdtest::DrawEditingFixture
{
protected:
    using S = qd::QdSnapLineDlg;
    void SetUp() override
    {
        qdtest::DrawEditingFixture::SetUp();
        DialogScript::Reset();
        // Page positions count from here.
        pageView().SetPageOrigin(Point(500, 300));
    }
    void TearDown() override
    {
        DialogScript::Reset();
        qdtest::DrawEditingFixture::TearDown();
    }
    QdrPageView& pageView() { return *view().GetQdrPageView(); }
    // Returns a reference to the view's own list, so calling it again after a command shows the
    // new state.
    const QdrHelpLineList& lines() { return pageView().GetHelpLines(); }
    /** The mouse, no button pressed, moves to the logical position. */
    void hover(const Point& rLogic)
    {
        // The event is given to the frame's window. The logical point is first turned into pixels
        // of the drawing window and then passed through top() for the frame.
        mpFrame->GetWindow().DispatchMouseMove(
            MouseEvent(top(win().LogicToPixel(rLogic)), 0, 0, 0, 0));
        settle();
    }
    QfxDispatchError command(sal_uInt16 nSlot)
    {
        mpDispatcher->Execute(nSlot, QFX_CALLMODE_SYNCHRON);
        settle();
        return mpDispatcher->GetLastError();
    }
    /** SetSnapItem as the snap line's context menu runs it, with the mouse there. */
    QfxDispatchError editAt(const Point& rLogic)
    {
        // The command finds its line by the pointer's position, so the mouse has to move before it
        // runs.
        hover(rLogic);
        return command(qd::SID_SET_SNAPITEM);
    }
    static bool shown(Dialog& rDlg, sal_uInt16 nId) { return rDlg.FindChildById(nId)->IsVisible(); }
    static bool enabled(Dialog& rDlg, sal_uInt16 nId)
    {
        return rDlg.FindChildById(nId)->IsEnabled();
    }
};

TEST_F(SnapLineDialog, SetSnapItemMakesTheKindAtThePagePosition)
{
    // Pairs the number passed in the command's argument with the kind of snap line it must
    // produce.
    struct Case
    {
        sal_uInt16 nKind;
        QdrHelpLine::Kind eMade;
    } const aCases[] = {
        {2, QdrHelpLine::POINT}, {1, QdrHelpLine::VERTICAL}, {0, QdrHelpLine::HORIZONTAL}};
    for (const Case& c : aCases)
    {
        // Emptied on each round, so that entry 0 is the line made in this round.
        pageView().SetHelpLines({});
        // The set spans the whole range of snap line attributes, so that kind, x and y can travel
        // in one argument set.
        QfxItemSet aArgs(maDoc.GetItemPool(), qd::ATTR_SNAPLINE_START, qd::ATTR_SNAPLINE_END);
        aArgs.Put(QfxUInt16Item(qd::ATTR_SNAPLINE_KIND, c.nKind));
        aArgs.Put(QfxInt32Item(qd::ATTR_SNAPLINE_X, 1000));
        aArgs.Put(QfxInt32Item(qd::ATTR_SNAPLINE_Y, 2000));
        mpDispatcher->Execute(qd::SID_SET_SNAPITEM, QFX_CALLMODE_SYNCHRON, aArgs);
        EXPECT_EQ(QfxDispatchError::None, mpDispatcher->GetLastError());
        ASSERT_EQ(1u, lines().size()) << c.nKind;
        EXPECT_EQ(c.eMade, lines()[0].eKind) << c.nKind;
        // The origin is added to both coordinates: 1000 + 500 and 2000 + 300. Both are kept even
        // for a vertical or horizontal line, where only one of them places it.
        EXPECT_EQ(Point(1500, 2300), lines()[0].aPos) << c.nKind;
    }
    EXPECT_TRUE(DialogScript::GetShown().empty()) << "arguments need no dialog";
}

TEST_F(SnapLineDialog, TheSnapItemStateNamesWhatLiesUnderTheContextMenu)
{
    pageView().SetHelpLines(
        {{QdrHelpLine::VERTICAL, Point(3000, 0)}, {QdrHelpLine::POINT, Point(6000, 4000)}});
    // The first point lies far from the line's stored y of 0: a vertical line is hit at any
    // height. The third shares its x with the snap point but is 3000 units below it, so nothing is
    // found.
    struct Case
    {
        Point aAt;
        const char* pExpected;
    } const aCases[] = {{Point(3000, 9000), "Edit Snap Line..."},
                        {Point(6000, 4000), "Edit Snap Point..."},
                        {Point(6000, 7000), ""}};
    for (const Case& c : aCases)
    {
        // The state depends on where the pointer is, so it must move before the query.
        hover(c.aAt);
        // Set to null on each round, so an answer left from the previous position cannot be read
        // again.
        const QfxPoolItem* pState = nullptr;
        mpDispatcher->QueryState(qd::SID_SET_SNAPITEM, pState);
        // The cast gives null for a missing item as well as for one that is no string, and the
        // comparison treats both as an empty text.
        const auto* pText = dynamic_cast<const QfxStringItem*>(pState);
        EXPECT_EQ(c.pExpected, pText ? str(pText->GetValue()) : std::string()) << c.pExpected;
    }
}

TEST_F(SnapLineDialog, ALineUnderThePointerIsMovedAcrossItselfOrDeleted)
{
    pageView().SetHelpLines({{QdrHelpLine::VERTICAL, Point(3000, 0)}});
    std::string sShown;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            // The expected tail "x-delete" is read piece by piece: x can be edited, y cannot (the
            // dash), the choice of kinds is hidden, and the Delete button is shown.
            sShown = str(rDlg.GetText()) + "|" + textOf(rDlg, S::MTR_X) + "|" +
                     (enabled(rDlg, S::MTR_X) ? "x" : "-") + (enabled(rDlg, S::MTR_Y) ? "y" : "-") +
                     (shown(rDlg, S::RB_POINT) ? "kinds" : "") +
                     (shown(rDlg, S::BTN_DELETE) ? "delete" : "");
            // 40 mm are 4000 units from the origin, so the line ends up at 4000 + 500 = 4500.
            typeInto(rDlg, S::MTR_X, u"40");
            clickOn(rDlg, S::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, editAt(Point(3000, 5000)));
    // The line at 3000 lies 2500 units from the origin at 500, which the field shows as 25.00 mm.
    EXPECT_EQ(str(QdResId(20144).toString()) + "|25.00 mm|x-delete", sShown);
    ASSERT_EQ(1u, lines().size());
    EXPECT_EQ(QdrHelpLine::VERTICAL, lines()[0].eKind);
    EXPECT_EQ(4500, lines()[0].aPos.X());

    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, S::BTN_DELETE); });
    // The pointer goes to 4500, where the line was moved just before; its old place at 3000 is
    // empty now.
    editAt(Point(4500, 1000));
    EXPECT_TRUE(lines().empty());

    // DeleteSnapItem takes the one where the button was last pressed.
    pageView().SetHelpLines(
        {{QdrHelpLine::HORIZONTAL, Point(0, 6000)}, {QdrHelpLine::POINT, Point(2000, 2000)}});
    // The press lands on the horizontal line, and the pointer then moves on to the snap point. The
    // two commands can thus be told apart: if the pointer decided, the point would go and not the
    // line.
    click(win().LogicToPixel(Point(7000, 6000)));
    hover(Point(2000, 2000));
    command(qd::SID_DELETE_SNAPITEM);
    ASSERT_EQ(1u, lines().size());
    EXPECT_EQ(QdrHelpLine::POINT, lines()[0].eKind);
    // The two dialogs are the edit and the delete from above, so the count shows that this command
    // opened none.
    EXPECT_TRUE(DialogScript::GetShown().size() == 2) << "deleting asks nothing";
}

TEST_F(SnapLineDialog, OnEmptySpaceTheDialogMakesANewOneOfTheChosenKind)
{
    pageView().SetHelpLines({{QdrHelpLine::POINT, Point(3000, 3000)}});
    // Starts as true so that the expectation fails if the script never runs.
    bool bDeleteShown = true;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            bDeleteShown = shown(rDlg, S::BTN_DELETE);
            WriteBitmapToPNG(RenderWindow(rDlg),
                             rtl::OUString::fromUtf8(::testing::TempDir() + "snaplinedialog.png"));
            clickOn(rDlg, S::RB_HORIZONTAL);
            // Measured from the origin, 10 mm become 1000 + 300 = 1300.
            typeInto(rDlg, S::MTR_Y, u"10");
            clickOn(rDlg, S::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, editAt(Point(8000, 6000)));
    EXPECT_FALSE(bDeleteShown) << "nothing to delete";
    // The snap point set at the start keeps its place at index 0, and the new line is added behind
    // it.
    ASSERT_EQ(2u, lines().size());
    EXPECT_EQ(QdrHelpLine::HORIZONTAL, lines()[1].eKind);
    EXPECT_EQ(1300, lines()[1].aPos.Y());

    // Cancelled: nothing changes.
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, S::BTN_CANCEL); });
    // This position is empty too, so a confirmed dialog would have added a third entry.
    editAt(Point(8000, 9000));
    EXPECT_EQ(2u, lines().size());

    // CapturePoint, even over a snap point, makes a new one, from the page's origin.
    std::string sStart;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            // The values are those of the point (0, 0) seen from the origin at (500, 300): -5.00
            // mm and -3.00 mm. The pointer's own position would have given 25.00 and 27.00.
            // Nothing follows the last bar, as Delete is hidden.
            sStart = textOf(rDlg, S::MTR_X) + "|" + textOf(rDlg, S::MTR_Y) + "|" +
                     (shown(rDlg, S::BTN_DELETE) ? "delete" : "");
            typeInto(rDlg, S::MTR_X, u"20");
            typeInto(rDlg, S::MTR_Y, u"20");
            clickOn(rDlg, S::BTN_OK);
        });
    // The pointer rests on the existing snap point, which SetSnapItem would edit; this command
    // must leave it alone.
    hover(Point(3000, 3000));
    ASSERT_EQ(QfxDispatchError::None, command(qd::SID_CAPTUREPOINT));
    EXPECT_EQ("-5.00 mm|-3.00 mm|", sStart);
    ASSERT_EQ(3u, lines().size());
    EXPECT_EQ(QdrHelpLine::POINT, lines()[2].eKind);
    // 20 mm on both axes are 2000 units, plus the origin's 500 and 300.
    EXPECT_EQ(Point(2500, 2300), lines()[2].aPos);
}

// The HTML export's options service as the filter framework drives it: the source document,
// the media descriptor, and the module's publishing dialog answered by clicking its controls.
namespace orv = com::tav::quor::orv;
namespace beans = com::tav::quor::beans;
namespace lang = com::tav::quor::lang;
namespace Results = com::tav::quor::ui::dialogs::ExecutableDialogResults;
using Pub = qd::QdPublishingDlg;
using Values = orv::Sequence<beans::PropertyValue>;

// The value must already hold the exact type that the receiver extracts, which is why the callers
// write sal_Int32 and rtl::OUString out.
beans::PropertyValue named(const char16_t* pName, const orv::Any& rValue)
{
    beans::PropertyValue a;
    a.Name = pName;
    a.Value = rValue;
    return a;
}

/** Each value as "name=value" (strings quoted, booleans as true/false), by name. */
std::map<std::string, std::string> described(const Values& rValues)
{
    // The map sorts by name, so comparisons do not depend on the order in which the dialog lists
    // its values. If a name occurs twice, the later value replaces the earlier one.
    std::map<std::string, std::string> aOut;
    for (const beans::PropertyValue& r : rValues)
    {
        sal_Int32 n = 0;
        bool b = false;
        rtl::OUString a;
        // Stays "?" for a value of another type, so such an entry shows up in a failed comparison
        // instead of vanishing.
        std::string sValue = "?";
        if (r.Value >>= b)
            sValue = b ? "true" : "false";
        else if (r.Value >>= n)
            sValue = std::to_string(n);
        else if (r.Value >>= a)
            sValue = "\"" + str(a) + "\"";
        aOut[str(r.Name)] = sValue;
    }
    return aOut;
}

/** Goes to the page of the publishing dialog by its Next and Back buttons, as a person does. */
void toPage(Dialog& rDlg, int nPage)
{
    // The cast to a reference throws if the dialog on screen is another one.
    auto& rPub = dynamic_cast<Pub&>(rDlg);
    // The number of clicks is limited, because a page can be out of reach in the chosen mode. The
    // loop then ends and the assertion below reports it.
    for (int n = 0; n < Pub::PAGE_COUNT && rPub.GetCurrentPage() != nPage; ++n)
        clickOn(rDlg, rPub.GetCurrentPage() < nPage ? Pub::BTN_NEXT : Pub::BTN_BACK);
    // A failure here leaves only this helper; the calling script goes on, but the test counts as
    // failed.
    ASSERT_EQ(nPage, rPub.GetCurrentPage());
}

Values filterDataOf(const Values& rDescriptor)
{
    // Stays empty if there is no such entry. Where there are several, a later one overwrites an
    // earlier one, so a test about the first entry must read it itself.
    Values aData;
    for (const beans::PropertyValue& r : rDescriptor)
        if (r.Name == u"FilterData")
            r.Value >>= aData;
    return aData;
}

/** A component that is no document of the module's kinds. */
struct TextDocument : cppo::WeakImplHelper<lang::XComponent, lang::XServiceInfo>
{
    // The listeners and the disposal can stay empty, because the tests use this object only to
    // have it refused as a source document.
    void dispose() override {}
    void addEventListener(const orv::Reference<lang::XEventListener>&) override {}
    void removeEventListener(const orv::Reference<lang::XEventListener>&) override {}
    rtl::OUString getImplementationName() override { return u"TextDocument"; }
    bool supportsService(const rtl::OUString& r) override
    {
        // It names a text document as its only service, which makes it a proper component of the
        // wrong kind.
        return r == u"com.tav.quor.text.TextDocument";
    }
    orv::Sequence<rtl::OUString> getSupportedServiceNames() override
    {
        return {rtl::OUString(u"com.tav.quor.text.TextDocument")};
    }
};

// Gives each test a new options object and keeps the documents made for it. No editing view is
// involved; the tests talk to the object through its interfaces and answer the dialog it opens.
class HtmlOptions : public ::testing::Test
{
protected:
    // Runs once, before any test object exists, so the resources are in place when the options
    // object is constructed.
    static void SetUpTestSuite() { qdtest::useModuleResources(); }
    void SetUp() override { DialogScript::Reset(); }
    void TearDown() override
    {
        // The order matters. The options object was handed the documents, so it goes first; they
        // are then disposed and their references dropped while the module still exists. The window
        // and application state is reset last.
        mxOptions.clear();
        for (const auto& x : maDocuments)
            orv::Reference<lang::XComponent>(x, orv::QUERY_THROW)->dispose();
        maDocuments.clear();
        qd::ExitDrawModule();
        DialogScript::Reset();
        ::Window::ImplResetForTest();
        Application::ImplResetForTest();
    }
    orv::Reference<lang::XComponent> document(bool bPresentation)
    {
        // Kept in the list so that TearDown() can dispose of it, also when a test stops early.
        maDocuments.push_back(bPresentation ? qd::CreatePresentationDocument({}, 0)
                                            : qd::CreateDrawingDocument({}, 0));
        return orv::Reference<lang::XComponent>(maDocuments.back(), orv::QUERY_THROW);
    }
    // GoogleTest constructs the fixture anew for each test, so filter data from one test does not
    // reach the next.
    rtl::Reference<qd::QdHtmlOptionsDialog> mxOptions = new qd::QdHtmlOptionsDialog({});
    std::vector<orv::Reference<orv::XInterface>> maDocuments;
};

TEST_F(HtmlOptions, TheSourceDocumentChoosesWhatTheDialogOffers)
{
    struct Case
    {
        bool bPresentation;
        const char* pOffered; // notes and sounds: enabled (+) or not (-)
    };
    // Both rounds use the same options object, so the second also shows that a new source document
    // replaces the one before.
    for (const Case& c : {Case{true, "++"}, Case{false, "--"}})
    {
        SCOPED_TRACE(c.bPresentation);
        mxOptions->setSourceDocument(document(c.bPresentation));
        std::string sOffered;
        DialogScript::Push(
            [&](Dialog& rDlg)
            {
                // The order in this list is the order of the signs: notes first, then sounds.
                for (sal_uInt16 nId : {Pub::CBX_NOTES, Pub::CBX_SOUND})
                    sOffered += rDlg.FindChildById(nId)->IsEnabled() ? "+" : "-";
                if (c.bPresentation)
                    WriteBitmapToPNG(
                        RenderWindow(rDlg),
                        rtl::OUString::fromUtf8(::testing::TempDir() + "publishing.png"));
                // Cancelled in both rounds, as only the offer is of interest.
                clickOn(rDlg, Pub::BTN_CANCEL);
            });
        EXPECT_EQ(Results::CANCEL, mxOptions->execute());
        EXPECT_EQ(c.pOffered, sOffered);
    }
    // The object is a valid component, so it is refused for its kind. The empty reference in the
    // next line must be refused in the same way.
    EXPECT_THROW(mxOptions->setSourceDocument(new TextDocument), lang::IllegalArgumentException);
    EXPECT_THROW(mxOptions->setSourceDocument({}), lang::IllegalArgumentException);
    EXPECT_EQ("HTML Export", str(DialogScript::GetShown().at(0)));
}

// The dialog goes page by page: Back and Next where there is a page to go to, the kiosk's and
// WebCast's page only for those modes, each page showing its own controls alone.
TEST_F(HtmlOptions, TheDialogGoesPageByPage)
{
    mxOptions->setSourceDocument(document(true));
    std::vector<std::string> aSteps;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            auto& rPub = dynamic_cast<Pub&>(rDlg);
            // Writes down one state as text: the page number, "<" if Back is enabled, ">" if Next
            // is enabled, then a word for each page whose sample control is visible. More than one
            // word would mean that pages overlap.
            const auto step = [&]
            {
                aSteps.push_back(
                    std::to_string(rPub.GetCurrentPage()) +
                    (rDlg.FindChildById(Pub::BTN_BACK)->IsEnabled() ? "<" : "") +
                    (rDlg.FindChildById(Pub::BTN_NEXT)->IsEnabled() ? ">" : "") +
                    (rDlg.FindChildById(Pub::RB_KIOSK)->IsVisible() ? " mode" : "") +
                    (rDlg.FindChildById(Pub::LB_FORMAT)->IsVisible() ? " images" : "") +
                    (rDlg.FindChildById(Pub::ED_AUTHOR)->IsVisible() ? " title" : "") +
                    (rDlg.FindChildById(Pub::NUM_DURATION)->IsVisible() ? " kiosk" : ""));
            };
            step();
            // Three clicks although only two lead on: in the starting mode page 3 is the last, so
            // the third click leaves the state as it is and "3< title" appears twice.
            for (int n = 0; n < 3; ++n)
            {
                clickOn(rDlg, Pub::BTN_NEXT);
                step();
            }
            // The mode is chosen on page 1. Only after the kiosk is selected can page 4 be reached
            // from there.
            toPage(rDlg, 1);
            clickOn(rDlg, Pub::RB_KIOSK);
            toPage(rDlg, 4);
            step();
            clickOn(rDlg, Pub::BTN_CANCEL);
        });
    EXPECT_EQ(Results::CANCEL, mxOptions->execute());
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // the macro's arguments.
    EXPECT_EQ(
        (std::vector<std::string>{"1> mode", "2<> images", "3< title", "3< title", "4< kiosk"}),
        aSteps);
}

TEST_F(HtmlOptions, TheDescriptorCarriesTheFilterDataInItsOwnPlace)
{
    // never executed: an empty "FilterData" appended
    Values aDescriptor = mxOptions->getPropertyValues();
    // Stops the test on another length, because entry 0 is read next.
    ASSERT_EQ(1, aDescriptor.getLength());
    EXPECT_EQ("FilterData", str(aDescriptor[0].Name));
    EXPECT_EQ(0, filterDataOf(aDescriptor).getLength());

    const beans::PropertyValue aWidth[] = {named(u"Width", orv::Any(sal_Int32(800)))};
    // The entry is placed between two others, so that a version appended at the end or moved to
    // the front would be seen.
    const beans::PropertyValue aGiven[] = {
        named(u"URL", orv::Any(rtl::OUString(u"file:///tmp/talk.html"))),
        named(u"FilterData", orv::Any(Values(aWidth, 1))),
        named(u"FilterName", orv::Any(rtl::OUString(u"impress_html_Export")))};
    mxOptions->setPropertyValues(Values(aGiven, 3));
    aDescriptor = mxOptions->getPropertyValues();
    // No dialog has run, so the values given must come back unchanged and in the same order.
    ASSERT_EQ(3, aDescriptor.getLength()) << "the entry is replaced, not added";
    EXPECT_EQ("URL", str(aDescriptor[0].Name));
    EXPECT_EQ("FilterData", str(aDescriptor[1].Name));
    EXPECT_EQ("FilterName", str(aDescriptor[2].Name));
    EXPECT_EQ((std::map<std::string, std::string>{{"Width", "800"}}),
              described(filterDataOf(aDescriptor)));

    // two entries: the first counts, and gets the filter data back
    const beans::PropertyValue aPng[] = {named(u"Format", orv::Any(sal_Int32(2)))};
    // The two entries hold different names, which shows which of them was taken.
    const beans::PropertyValue aTwo[] = {named(u"FilterData", orv::Any(Values(aPng, 1))),
                                         named(u"FilterData", orv::Any(Values(aWidth, 1)))};
    mxOptions->setPropertyValues(Values(aTwo, 2));
    aDescriptor = mxOptions->getPropertyValues();
    ASSERT_EQ(2, aDescriptor.getLength());
    // Read from entry 0 directly, since filterDataOf() would return the last of the two.
    Values aFirst;
    aDescriptor[0].Value >>= aFirst;
    EXPECT_EQ((std::map<std::string, std::string>{{"Format", "2"}}), described(aFirst));

    EXPECT_EQ("com.tav.quor.comp.draw.QdHtmlOptionsDialog",
              str(mxOptions->getImplementationName()));
    EXPECT_TRUE(mxOptions->supportsService(u"com.tav.quor.ui.dialog.FilterOptionsDialog"));
    EXPECT_FALSE(mxOptions->supportsService(u"com.tav.quor.ui.dialogs.FilePicker"));
}

TEST_F(HtmlOptions, ConfirmedChoicesBecomeTheFilterDataAndACancelKeepsThem)
{
    mxOptions->setSourceDocument(document(true));
    // A starting value that differs from the mode clicked below, so a cancel that stored its
    // choice would be noticed.
    const beans::PropertyValue aFrames[] = {named(u"PublishMode", orv::Any(sal_Int32(1)))};
    const beans::PropertyValue aGiven[] = {named(u"FilterData", orv::Any(Values(aFrames, 1)))};
    mxOptions->setPropertyValues(Values(aGiven, 1));

    DialogScript::Push(
        [](Dialog& rDlg)
        {
            clickOn(rDlg, Pub::RB_KIOSK);
            clickOn(rDlg, Pub::BTN_CANCEL);
        });
    EXPECT_EQ(Results::CANCEL, mxOptions->execute());
    // Just the one value that was given: the cancel adds none of the dialog's other settings.
    EXPECT_EQ((std::map<std::string, std::string>{{"PublishMode", "1"}}),
              described(filterDataOf(mxOptions->getPropertyValues())));

    // the kiosk pages: their timing, no notes to offer, PNG images of 1024 pixels
    std::string sKioskState;
    // The controls are read right after the mode is chosen and before PNG is selected, so the "+"
    // for the quality field belongs to the image format the dialog starts with.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            clickOn(rDlg, Pub::RB_KIOSK);
            for (sal_uInt16 nId : {Pub::CBX_CONTENTS, Pub::CBX_NOTES, Pub::NUM_DURATION,
                                   Pub::ED_CGI_URL, Pub::ED_COMPRESSION})
                sKioskState += rDlg.FindChildById(nId)->IsEnabled() ? "+" : "-";
            // The lists are set through the controls, without going to their page first. Setting
            // the entry is one call, and Select() then reports it as a choice.
            auto* pFormat = rDlg.GetControl<ListBox>(Pub::LB_FORMAT);
            pFormat->SelectEntry(rtl::OUString(u"PNG"));
            pFormat->Select();
            auto* pWidth = rDlg.GetControl<ListBox>(Pub::LB_WIDTH);
            // Positions count from 0: the third width is 1024, and the export test below takes
            // position 1 for 800.
            pWidth->SelectEntryPos(2);
            pWidth->Select();
            // This page exists because the kiosk was chosen above. The other pages are reached
            // from here by going back and forth.
            toPage(rDlg, 4);
            typeInto(rDlg, Pub::NUM_DURATION, u"12");
            // The box starts out checked, so the click turns it off, as the expected "false"
            // shows. The same holds for the hidden slides below.
            clickOn(rDlg, Pub::CBX_ENDLESS);
            toPage(rDlg, 2);
            clickOn(rDlg, Pub::CBX_HIDDEN);
            toPage(rDlg, 3);
            // The text contains an address but belongs to the author field alone: it is expected
            // there in full, and the e-mail value stays empty.
            typeInto(rDlg, Pub::ED_AUTHOR, u"Ann <ann@example.org>");
            clickOn(rDlg, Pub::BTN_OK);
        });
    EXPECT_EQ(Results::OK, mxOptions->execute());
    EXPECT_EQ("--+-+", sKioskState) << "contents, notes, view time, WebCast URL, quality";
    // There is no "Compression" entry, as PNG was chosen, and there are none for WebCast. The maps
    // are compared as a whole, so a surplus name fails the test just as a missing one does.
    const std::map<std::string, std::string> aKiosk{
        {"PublishMode", "3"},
        {"Format", "2"},
        {"Width", "1024"},
        {"IsExportContentsPage", "false"},
        {"IsExportNotes", "false"},
        {"EnableDownload", "false"},
        {"HiddenSlides", "false"},
        {"SlideSound", "true"},
        {"IsUseDocumentColors", "false"},
        {"Author", "\"Ann <ann@example.org>\""},
        {"EMail", "\"\""},
        {"HomepageURL", "\"\""},
        {"UserText", "\"\""},
        {"KioskSlideDuration", "12"},
        {"KioskEndless", "false"},
    };
    EXPECT_EQ(aKiosk, described(filterDataOf(mxOptions->getPropertyValues())));

    // WebCast with Perl scripts; JPEG images keep their quality
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            clickOn(rDlg, Pub::RB_WEBCAST);
            toPage(rDlg, 4);
            clickOn(rDlg, Pub::RB_PERL);
            typeInto(rDlg, Pub::ED_CGI_URL, u"http://example.org/cgi-bin/");
            typeInto(rDlg, Pub::ED_TARGET_URL, u"http://example.org/show/");
            toPage(rDlg, 2);
            // The quality is kept as text with its percent sign, hence the quotes in the expected
            // value.
            typeInto(rDlg, Pub::ED_COMPRESSION, u"60%");
            toPage(rDlg, 3);
            clickOn(rDlg, Pub::CBX_CONTENTS);
            clickOn(rDlg, Pub::BTN_OK);
        });
    EXPECT_EQ(Results::OK, mxOptions->execute());
    std::map<std::string, std::string> aWebCast =
        described(filterDataOf(mxOptions->getPropertyValues()));
    // The width is 640 and the author empty, so the choices of the kiosk run are not carried into
    // this dialog. The kiosk's own two values are gone as well: a confirmed dialog replaces the
    // filter data and does not merge into it.
    const std::map<std::string, std::string> aExpected{
        {"PublishMode", "2"},
        {"Format", "1"},
        {"Width", "640"},
        {"Compression", "\"60%\""},
        {"IsExportContentsPage", "true"},
        {"IsExportNotes", "false"},
        {"EnableDownload", "false"},
        {"HiddenSlides", "true"},
        {"SlideSound", "true"},
        {"IsUseDocumentColors", "false"},
        {"Author", "\"\""},
        {"EMail", "\"\""},
        {"HomepageURL", "\"\""},
        {"UserText", "\"\""},
        {"WebCastScriptLanguage", "\"perl\""},
        {"WebCastCGIURL", "\"http://example.org/cgi-bin/\""},
        {"WebCastTargetURL", "\"http://example.org/show/\""},
    };
    EXPECT_EQ(aExpected, aWebCast);
}

// What the dialog gives is what the export takes: PNG slide images of the chosen width, read
// by ImageMagick, and the contents page as the first file.
TEST_F(HtmlOptions, TheChosenOptionsRunTheExport)
{
    // Held in a variable because the same document is first the dialog's source and later the one
    // exported.
    const orv::Reference<lang::XComponent> xDoc = document(true);
    mxOptions->setSourceDocument(xDoc);
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            auto* pFormat = rDlg.GetControl<ListBox>(Pub::LB_FORMAT);
            pFormat->SelectEntry(rtl::OUString(u"PNG"));
            pFormat->Select();
            auto* pWidth = rDlg.GetControl<ListBox>(Pub::LB_WIDTH);
            // The second width in the list, 800, which the image is measured against at the end.
            pWidth->SelectEntryPos(1);
            pWidth->Select();
            toPage(rDlg, 3);
            clickOn(rDlg, Pub::CBX_CONTENTS);
            clickOn(rDlg, Pub::BTN_OK);
        });
    // The export below depends on the stored choices, so the test stops if the dialog was not
    // confirmed.
    ASSERT_EQ(Results::OK, mxOptions->execute());

    QdDrawDocument& rDoc = *QdXBrevantDocument::getImplementation(xDoc)->GetDoc();
    // Gives the new document its pages before the export; the one slide among them accounts for
    // the single image expected below.
    rDoc.CreateFirstPages();
    rDoc.StopWorkStartupDelay();
    quortest::TempDir aDir("qdhtmloptions");
    rtl::OUString aTarget;
    // The export takes its target as a file URL, while the temporary directory gives a system
    // path.
    osl::FileBase::getFileURLFromSystemPath(rtl::OUString::fromUtf8(aDir.file("talk.html")),
                                            aTarget);
    // The filter data is passed on just as the options object returns it, which ties the dialog's
    // names and values to those the export reads.
    qd::HtmlExport aExport(aTarget, filterDataOf(mxOptions->getPropertyValues()), rDoc);
    ASSERT_TRUE(aExport.Succeeded()) << str(aExport.GetError());
    EXPECT_TRUE(aExport.HasContentsPage());
    ASSERT_EQ(1u, aExport.GetImageFileNames().size());
    EXPECT_EQ("img0.png", str(aExport.GetImageFileNames()[0]));
    std::string aIdentified;
    // The format string asks for the image type and the width only, so the answer is as short as
    // "PNG 800".
    ASSERT_EQ(0,
              quortest::run({"identify", "-format", "%m %w", aDir.file("img0.png")}, &aIdentified))
        << "ImageMagick's identify must read the slide image: " << aIdentified;
    EXPECT_EQ("PNG 800", aIdentified);
    EXPECT_FALSE(quortest::readFile(aDir.file("talk.html")).empty()) << "the contents page";
}

class MorphDialog : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        qdtest::DrawEditingFixture::SetUp();
        DialogScript::Reset();
    }
    void TearDown() override
    {
        DialogScript::Reset();
        qdtest::DrawEditingFixture::TearDown();
    }
    /** A red square and a blue circle (line widths 0 and 300), both marked. */
    void markTwo()
    {
        // The square's centre lies at about x = 2000 and the circle's at about 11000. The expected
        // positions of the steps are derived from these two.
        auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 2000)));
        auto* pCirc = new QdrCircObj(OBJ_CIRC, Rectangle(Point(9000, 1000), Size(4000, 4000)));
        const std::pair<QdrObject*, Color> aObjects[] = {{pRect, Color(255, 0, 0)},
                                                         {pCirc, Color(0, 0, 255)}};
        for (const auto& [pObj, aColour] : aObjects)
        {
            pObj->SetModel(&maDoc);
            // The range runs from the first line attribute to the last fill attribute, so one set
            // holds both groups.
            QfxItemSet aSet(maDoc.GetItemPool(), XATTR_LINE_FIRST, XATTR_FILL_LAST);
            aSet.Put(XFillStyleItem(XFILL_SOLID));
            aSet.Put(XFillColorItem(rtl::OUString(), aColour));
            aSet.Put(XLineColorItem(rtl::OUString(), aColour));
            aSet.Put(XLineWidthItem(pObj == pRect ? 0 : 300));
            pObj->SetMergedItemSet(aSet);
            page().InsertObject(pObj);
            // Marks add up, so after the loop both objects are marked. The square is inserted
            // first and is object 0.
            view().MarkObj(pObj, view().GetQdrPageView());
        }
        maUndoManager.Clear();
    }
    static Color fill(const QdrObject& rObj)
    {
        return static_cast<const XFillColorItem&>(rObj.GetMergedItem(XATTR_FILLCOLOR))
            .GetColorValue();
    }
    QfxDispatchError morph()
    {
        // Runs synchronously, so the dialog has been answered and the result is final when the
        // error is read.
        mpDispatcher->Execute(27319, QFX_CALLMODE_SYNCHRON);
        settle();
        return mpDispatcher->GetLastError();
    }
};

TEST_F(MorphDialog, TheStepsBetweenTwoObjectsFadeTheirColoursAndWidthsInOneGroup)
{
    using M = qd::MorphDlg;
    markTwo();
    std::string sStart;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sStart = textOf(rDlg, M::NUM_STEPS);
            typeInto(rDlg, M::NUM_STEPS, u"2");
            clickOn(rDlg, M::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, morph());
    EXPECT_EQ("16", sStart);
    // The group has taken the place of the two originals on the page.
    ASSERT_EQ(1u, page().GetObjCount());
    // Null for an object that is no group, hence the assertion before it is used.
    QdrObjList* pGroup = obj(0)->GetSubList();
    ASSERT_TRUE(pGroup);
    // Two steps between two ends. The ends keep their own kinds at positions 0 and 3.
    ASSERT_EQ(4u, pGroup->GetObjCount());
    EXPECT_EQ(OBJ_RECT, pGroup->GetObj(0)->GetObjIdentifier());
    EXPECT_EQ(OBJ_CIRC, pGroup->GetObj(3)->GetObjIdentifier());
    // Step i of 2 lies at i/3 of the way. For the first, red is 255 - 85 = 170, blue is 85, the
    // width is 300 / 3 = 100 and the centre is 2000 + 9000 / 3 = 5000.
    struct Step
    {
        Color aFill;
        sal_Int32 nWidth;
        long nCentreX;
    };
    // A third and two thirds of the way: centres 2000 → 11000.
    const Step aSteps[] = {{Color(170, 0, 85), 100, 5000}, {Color(85, 0, 170), 200, 8000}};
    for (sal_uInt32 i = 1; i <= 2; ++i)
    {
        const QdrObject* pStep = pGroup->GetObj(i);
        // The group's child 0 is the square, so the table's entries are shifted by one.
        const Step& r = aSteps[i - 1];
        EXPECT_EQ(OBJ_POLY, pStep->GetObjIdentifier()) << i;
        EXPECT_EQ(r.aFill, fill(*pStep)) << i;
        EXPECT_EQ(
            r.nWidth,
            static_cast<const XLineWidthItem&>(pStep->GetMergedItem(XATTR_LINEWIDTH)).GetValue())
            << i;
        EXPECT_NEAR(r.nCentreX, pStep->GetSnapRect().Center().X(), 5) << i;
        // The square's outline and the circle's have as many points.
        const auto* pPath = dynamic_cast<const QdrPathObj*>(pStep);
        ASSERT_TRUE(pPath);
        // A square needs only its corners, but a step between two outlines needs a partner for
        // each point. Both steps therefore have the same 64 points.
        EXPECT_EQ(64u, pPath->GetPathPoly().GetObject(0).GetSize()) << i;
    }
    // Done before the picture is taken, so that the marks are not part of it.
    view().UnmarkAllObj();
    WriteBitmapToPNG(RenderWindow(win()),
                     rtl::OUString::fromUtf8(::testing::TempDir() + "morphed.png"));
    EXPECT_EQ(1u, maUndoManager.GetUndoActionCount());
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    // One Undo dissolves the group and brings both originals back, in their old order.
    ASSERT_EQ(2u, page().GetObjCount());
    EXPECT_EQ(Color(255, 0, 0), fill(*obj(0)));

    // The dialog offers what it was last given.
    view().MarkObj(obj(0), view().GetQdrPageView());
    // Both objects are needed, since the command shows no dialog for a single one.
    view().MarkObj(obj(1), view().GetQdrPageView());
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sStart = textOf(rDlg, M::NUM_STEPS);
            clickOn(rDlg, M::BTN_CANCEL);
        });
    morph();
    // The confirmed number outlives the dialog, and the Undo in between does not reset it.
    EXPECT_EQ("2", sStart);
    EXPECT_EQ(2u, page().GetObjCount());
}

TEST_F(MorphDialog, WithoutTwoMarkedObjectsNoDialogIsShown)
{
    markTwo();
    // markTwo() leaves both objects marked, so the marks are cleared before a single one is set.
    view().UnmarkAllObj();
    view().MarkObj(obj(0), view().GetQdrPageView());
    morph();
    EXPECT_EQ(2u, page().GetObjCount());
    EXPECT_TRUE(DialogScript::GetShown().empty());
}

class VectorizeDialog : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        qdtest::DrawEditingFixture::SetUp();
        DialogScript::Reset();
    }
    void TearDown() override
    {
        DialogScript::Reset();
        qdtest::DrawEditingFixture::TearDown();
    }
    /** A 16 x 8 bitmap, its left half dark red, its right half light blue, marked alone. */
    QdrGrafObj* markedBitmap()
    {
        // The colours are exact at 24 bits, which lets a later test compare a saved pixel with
        // them.
        Bitmap aBmp(Size(16, 8), 24);
        {
            // The block ends the write access before the bitmap is copied into the graphic below.
            Bitmap::ScopedWriteAccess pAcc(aBmp);
            // SetPixel() takes the row before the column. Columns 0 to 7 are red and 8 to 15 blue,
            // in all eight rows.
            for (long y = 0; y < 8; ++y)
                for (long x = 0; x < 16; ++x)
                    pAcc->SetPixel(y, x,
                                   x < 8 ? BitmapColor(200, 30, 10) : BitmapColor(20, 100, 240));
        }
        // 16 x 8 pixels on 4000 x 2000 units keep the proportions, at 250 units a pixel.
        auto* pGraf = new QdrGrafObj(Graphic(aBmp), Rectangle(Point(1000, 1000), Size(4000, 2000)));
        pGraf->SetModel(&maDoc);
        page().InsertObject(pGraf);
        view().UnmarkAllObj();
        view().MarkObj(pGraf, view().GetQdrPageView());
        maUndoManager.Clear();
        return pGraf;
    }
    QfxDispatchError changePolygon()
    {
        mpDispatcher->Execute(27037, QFX_CALLMODE_SYNCHRON);
        settle();
        return mpDispatcher->GetLastError();
    }
    /** The metafile's actions: "F" and the colour for a fill colour, "P" and the points for a
        polygon, "L" for the line switched off. */
    static std::string actions(const GDIMetaFile& rMtf)
    {
        // Each action adds one word and a blank. Kinds not listed here are left out of the text,
        // so a full check also needs the number of actions.
        std::string s;
        for (size_t i = 0; i < rMtf.GetActionCount(); ++i)
        {
            const MetaAction* pAction = rMtf.GetAction(i);
            if (const auto* pFill = dynamic_cast<const MetaFillColorAction*>(pAction))
                s += "F" + std::to_string(pFill->GetColor().GetRed()) + "," +
                     std::to_string(pFill->GetColor().GetGreen()) + "," +
                     std::to_string(pFill->GetColor().GetBlue()) + " ";
            else if (const auto* pPoly = dynamic_cast<const MetaPolygonAction*>(pAction))
            {
                const Polygon& r = pPoly->GetPolygon();
                // Points 0 and 2 are opposite corners of a rectangle, so "P8,0-16,4" spans columns
                // 8 to 16 and rows 0 to 4. The polygon must have at least three points.
                s += "P" + std::to_string(r.GetPoint(0).X()) + "," +
                     std::to_string(r.GetPoint(0).Y()) + "-" + std::to_string(r.GetPoint(2).X()) +
                     "," + std::to_string(r.GetPoint(2).Y()) + " ";
            }
            else if (dynamic_cast<const MetaLineColorAction*>(pAction))
                s += "L ";
        }
        return s;
    }
};

TEST_F(VectorizeDialog, ABitmapBecomesPolygonsOfItsReducedColoursInOneUndoStep)
{
    using V = qd::VectorizeDlg;
    QdrGrafObj* pBitmap = markedBitmap();
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            // Tiles of 4 pixels fill the holes: two rows of tiles, two runs each.
            rDlg.GetControl<CheckBox>(V::CBX_FILLHOLES)->Check();
            // Tiles of 4 cut the 16 x 8 pixels into two rows of four. Neighbours of one colour
            // join, which leaves two runs in each row, 8 pixels wide and 4 high.
            typeInto(rDlg, V::NUM_TILE, u"4");
            clickOn(rDlg, V::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, changePolygon());
    ASSERT_EQ(1u, page().GetObjCount());
    auto* pVector = dynamic_cast<QdrGrafObj*>(obj(0));
    ASSERT_TRUE(pVector);
    // The bitmap's object is replaced by a new one and not changed in place. The pointer stays
    // usable because the Undo below brings the same object back.
    EXPECT_NE(pVector, pBitmap);
    // The new object keeps place and size on the page, while the metafile inside it is measured in
    // the bitmap's pixels.
    EXPECT_EQ(pVector->GetLogicRect(), Rectangle(Point(1000, 1000), Size(4000, 2000)));
    ASSERT_EQ(GRAPHIC_GDIMETAFILE, pVector->GetGraphicType());
    const GDIMetaFile& rMtf = pVector->GetGraphic().GetGDIMetaFile();
    EXPECT_EQ(Size(16, 8), rMtf.GetPrefSize());
    // Two levels a channel: 200 → 255, 30 → 0, 100 → 0, 240 → 255.
    EXPECT_EQ("L F255,0,0 P0,0-8,4 F0,0,255 P8,0-16,4 F255,0,0 P0,4-8,8 F0,0,255 P8,4-16,8 ",
              actions(rMtf));
    // The mark has moved on to the new object.
    EXPECT_EQ(1u, marked());
    WriteBitmapToPNG(RenderWindow(win()),
                     rtl::OUString::fromUtf8(::testing::TempDir() + "vectorized.png"));

    EXPECT_EQ(1u, maUndoManager.GetUndoActionCount());
    EXPECT_EQ(run(u".orv:Undo"), QfxDispatchError::None);
    ASSERT_EQ(1u, page().GetObjCount());
    // The very same object returns, not a copy of it.
    EXPECT_EQ(pBitmap, obj(0));
    EXPECT_EQ(GRAPHIC_BITMAP, pBitmap->GetGraphicType());
}

TEST_F(VectorizeDialog, PixelRowsWithoutFillingHolesAndACancelChangesNothing)
{
    markedBitmap();
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::VectorizeDlg::BTN_CANCEL); });
    changePolygon();
    ASSERT_EQ(1u, page().GetObjCount());
    // The graphic is still the bitmap, and it is still marked for the second run below.
    EXPECT_EQ(GRAPHIC_BITMAP, static_cast<QdrGrafObj*>(obj(0))->GetGraphicType());
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount());

    // Pixel by pixel: each of the eight rows holds two runs.
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, qd::VectorizeDlg::BTN_OK); });
    changePolygon();
    const auto* pVector = static_cast<QdrGrafObj*>(obj(0));
    ASSERT_EQ(GRAPHIC_GDIMETAFILE, pVector->GetGraphicType());
    // One action switches the line off. Then 8 rows with 2 runs each need a colour and a polygon
    // per run: 1 + 8 * 2 * 2 = 33.
    EXPECT_EQ(33u, pVector->GetGraphic().GetGDIMetaFile().GetActionCount());
    // Compares the first row and the start of the second. The count above covers the rest.
    const std::string aFirstRows = "L F255,0,0 P0,0-8,1 F0,0,255 P8,0-16,1 F255,0,0 P0,1-8,2 ";
    EXPECT_EQ(aFirstRows,
              actions(pVector->GetGraphic().GetGDIMetaFile()).substr(0, aFirstRows.size()));
}

// The save-graphic command writes the marked graphic through the office's graphic provider.
class SaveGraphicCommand : public VectorizeDialog
{
protected:
    // The context is set up once for the suite, since it is process-wide. The previous one is
    // remembered so that it can be put back afterwards.
    static void SetUpTestSuite()
    {
        office::OfficeSetup aSetup;
        aSetup.components = {u"libgraphicprovider.so"};
        mxPrevious = office::getProcessComponentContext();
        office::setProcessComponentContext(office::createOfficeContext(aSetup));
    }
    static void TearDownTestSuite()
    {
        // The context and its service manager hold each other until the context is disposed.
        const orv::Reference<lang::XComponent> xOwn(office::getProcessComponentContext(),
                                                    orv::QUERY);
        // The suite's own context was fetched before this call, as the process would hand out the
        // previous one from here on. It is disposed only once it is no longer in use, and only if
        // it offers that interface.
        office::setProcessComponentContext(mxPrevious);
        mxPrevious.clear();
        if (xOwn.is())
            xOwn->dispose();
    }
    void TearDown() override
    {
        // Drops file names that were scripted but not used, so that they cannot answer a later
        // test's file dialog.
        qfx2::FileDialogHelper::ResetScript();
        VectorizeDialog::TearDown();
    }
    QfxItemState state()
    {
        // Only the returned state matters here; the item itself is ignored.
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(27353, pState);
    }
    // Static because the suite-wide functions have no test object to work on.
    static inline orv::Reference<orv::XComponentContext> mxPrevious;
};

TEST_F(SaveGraphicCommand, TheMarkedGraphicIsSavedInTheFormatTheDialogSelects)
{
    EXPECT_EQ(QFX_ITEM_DISABLED, state()) << "no graphic marked";
    markedBitmap();
    // Any state but disabled will do, as the command only has to be available.
    EXPECT_NE(QFX_ITEM_DISABLED, state());
    quortest::TempDir aDir("qd-savegraphic");
    // A pixel graphic of no known format is offered as PNG; the dialog adds the extension.
    qfx2::FileDialogHelper::PushScriptedChoice(rtl::OUString::fromUtf8(aDir.file("marked")));
    // The file must be complete when the call returns, because the image is read from disk next.
    mpDispatcher->Execute(27353, QFX_CALLMODE_SYNCHRON);
    settle();
    std::string aOut;
    ASSERT_EQ(0, quortest::run({"/usr/bin/identify", "-format", "%m %w %h %[pixel:p{2,2}]",
                                aDir.file("marked.png")},
                               &aOut))
        << "ImageMagick's identify (imagemagick) cannot read the saved picture: " << aOut;
    // The pixel at (2, 2) lies in the left half, so it must have that half's colour unchanged:
    // saving does not reduce colours as the vectorizing does.
    EXPECT_EQ("PNG 16 8 srgb(200,30,10)", aOut);
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount()) << "saving changes nothing";
}
} // namespace
