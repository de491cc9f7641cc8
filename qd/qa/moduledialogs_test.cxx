// The module's dialog library as a user meets it: the layer dialogs of InsertLayer and
// ModifyLayer and the duplicate dialog of CopyObjects, answered by typing into their fields
// and clicking their buttons; the model checked after each step. The program runs beside the
// library, which the module loads by its file name.
#include "dialogtesting.hxx"
#include "drawlayersfixture.hxx"

#include <dialogs/copydlg.hxx>
#include <dialogs/dlsnap.hxx>
#include <dialogs/layeroptionsdlg.hxx>
#include <dialogs/qdattr.hxx>
#include <func/fusnapln.hxx>
#include <module/qdresid.hxx>

#include <guikit/ctrl.hxx>
#include <guikit/edit.hxx>
#include <guikit/field.hxx>
#include <guikit/lstbox.hxx>
#include <guikit/winrender.hxx>
#include <shapekit/baseitems.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/xitems.hxx>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{
using qdtest::clickOn;
using qdtest::str;
using qdtest::typeInto;
using Dlg = qd::QdInsertLayerDlg;

std::string textOf(Dialog& rDialog, sal_uInt16 nId)
{
    return str(rDialog.FindChildById(nId)->GetText());
}

/** The dialog's check boxes as "visible printable locked", v/p/l or dashes. */
std::string checks(Dialog& rDialog)
{
    const auto checked = [&rDialog](sal_uInt16 nId)
    { return rDialog.GetControl<CheckBox>(nId)->IsChecked(); };
    return std::string(checked(Dlg::CBX_VISIBLE) ? "v" : "-") +
           (checked(Dlg::CBX_PRINTABLE) ? "p" : "-") + (checked(Dlg::CBX_LOCKED) ? "l" : "-");
}

class LayerDialogs : public qdtest::DrawingLayersFixture
{
};

TEST_F(LayerDialogs, InsertLayerAsksUntilTheNameIsFreeAndTakesWhatTheDialogSays)
{
    std::string sStart, sStartChecks;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sStart = textOf(rDlg, Dlg::ED_NAME) + "|" + textOf(rDlg, Dlg::ED_TITLE) + "|" +
                     textOf(rDlg, Dlg::ED_DESCRIPTION);
            sStartChecks = checks(rDlg);
            WriteBitmapToPNG(RenderWindow(rDlg),
                             rtl::OUString::fromUtf8(::testing::TempDir() + "layerdialog.png"));
            typeInto(rDlg, Dlg::ED_NAME, u"Controls");
            clickOn(rDlg, Dlg::BTN_OK);
        });
    ModalScript::PushAnswer(RET_OK);
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_EQ("Controls", textOf(rDlg, Dlg::ED_NAME)) << "the dialog shows what was typed";
            typeInto(rDlg, Dlg::ED_NAME, u"Sketch");
            typeInto(rDlg, Dlg::ED_TITLE, u"Rough");
            typeInto(rDlg, Dlg::ED_DESCRIPTION, u"First ideas");
            clickOn(rDlg, Dlg::CBX_PRINTABLE);
            clickOn(rDlg, Dlg::CBX_LOCKED);
            clickOn(rDlg, Dlg::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_INSERTLAYER, {}));

    EXPECT_EQ("Layer4||", sStart);
    EXPECT_EQ("vp-", sStartChecks);
    ASSERT_EQ(2u, DialogScript::GetShown().size()) << "a taken name brings the dialog back";
    EXPECT_EQ("Insert Layer", str(DialogScript::GetShown()[0]));
    ASSERT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ("WarningBox", str(ModalScript::GetShown()[0].aKind));
    EXPECT_EQ(str(QdResId(20139).toString()), str(ModalScript::GetShown()[0].aMessage));

    QdrLayer* pLayer = layer(u"Sketch");
    ASSERT_NE(nullptr, pLayer);
    EXPECT_EQ(5, doc().GetLayerAdmin().GetLayerPos(pLayer)) << "after the standard layers";
    EXPECT_EQ("Rough", str(pLayer->GetTitle()));
    EXPECT_EQ("First ideas", str(pLayer->GetDescription()));
    EXPECT_EQ("vl-", flags(u"Sketch"));
    EXPECT_EQ("1:Layout 4:Controls 5:Dimension Lines [6:Sketch]", tabTexts());
}

TEST_F(LayerDialogs, ACancelledDialogChangesNothing)
{
    const sal_uInt16 nLayers = doc().GetLayerAdmin().GetLayerCount();
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            typeInto(rDlg, Dlg::ED_NAME, u"Gone");
            clickOn(rDlg, Dlg::BTN_CANCEL);
        });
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
    EXPECT_EQ("", str(layer(u"Layout")->GetTitle()));
    EXPECT_EQ(0u, undo().GetUndoActionCount());
    EXPECT_TRUE(ModalScript::GetShown().empty());
}

TEST_F(LayerDialogs, ModifyLayerShowsTheLayerAndIsUndoneInOneStep)
{
    ASSERT_EQ(QfxDispatchError::None,
              withValues(qd::SID_INSERTLAYER, u"Sketch", false, true, false));
    layer(u"Sketch")->SetTitle(rtl::OUString(u"Rough"));
    undo().Clear();

    std::string sShown;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sShown = textOf(rDlg, Dlg::ED_NAME) + "|" + textOf(rDlg, Dlg::ED_TITLE) + "|" +
                     checks(rDlg) + "|" +
                     (rDlg.FindChildById(Dlg::ED_NAME)->IsEnabled() ? "named" : "fixed");
            // Its own name is no clash; a taken one is.
            typeInto(rDlg, Dlg::ED_NAME, u"Layout");
            clickOn(rDlg, Dlg::BTN_OK);
        });
    ModalScript::PushAnswer(RET_OK);
    DialogScript::Push(
        [](Dialog& rDlg)
        {
            typeInto(rDlg, Dlg::ED_NAME, u"Draft");
            typeInto(rDlg, Dlg::ED_DESCRIPTION, u"Second round");
            clickOn(rDlg, Dlg::CBX_VISIBLE);
            clickOn(rDlg, Dlg::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_MODIFYLAYER, {}));
    EXPECT_EQ("Sketch|Rough|--l|named", sShown);
    EXPECT_EQ(1u, ModalScript::GetShown().size());
    EXPECT_EQ("Modify Layer", str(DialogScript::GetShown().back()));
    ASSERT_NE(nullptr, layer(u"Draft"));
    EXPECT_EQ("Rough", str(layer(u"Draft")->GetTitle()));
    EXPECT_EQ("Second round", str(layer(u"Draft")->GetDescription()));
    EXPECT_EQ("vl-", flags(u"Draft"));
    EXPECT_EQ("1:Layout 4:Controls 5:Dimension Lines [6:Draft]", tabTexts());

    ASSERT_EQ(1u, undo().GetUndoActionCount());
    undo().Undo();
    settle();
    ASSERT_NE(nullptr, layer(u"Sketch"));
    EXPECT_EQ("", str(layer(u"Sketch")->GetDescription()));
    EXPECT_EQ("-l-", flags(u"Sketch"));

    // A standard layer's name cannot be changed in the dialog.
    clickTab(1);
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sShown = rDlg.FindChildById(Dlg::ED_NAME)->IsEnabled() ? "named" : "fixed";
            typeInto(rDlg, Dlg::ED_TITLE, u"Base");
            clickOn(rDlg, Dlg::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, layerCommand(qd::SID_MODIFYLAYER, {}));
    EXPECT_EQ("fixed", sShown);
    EXPECT_EQ("Base", str(layer(u"Layout")->GetTitle()));
}

class DuplicateDialog : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        qdtest::DrawEditingFixture::SetUp();
        DialogScript::Reset();
        XColorTable& rColors = maDoc.GetColorTable();
        rColors.Clear();
        rColors.Insert(XColorEntry(rtl::OUString(u"Red"), Color(255, 0, 0)));
        rColors.Insert(XColorEntry(rtl::OUString(u"Green"), Color(0, 255, 0)));
        rColors.Insert(XColorEntry(rtl::OUString(u"Blue"), Color(0, 0, 255)));
    }
    void TearDown() override
    {
        DialogScript::Reset();
        qdtest::DrawEditingFixture::TearDown();
    }
    /** A red rectangle at (1000, 1000), 2000 x 1000, marked alone. */
    QdrObject* markedRedRect()
    {
        auto* pRect = new QdrRectObj(Rectangle(Point(1000, 1000), Size(2000, 1000)));
        pRect->SetModel(&maDoc);
        QfxItemSet aFill(maDoc.GetItemPool(), XATTR_FILLSTYLE, XATTR_FILLCOLOR);
        aFill.Put(XFillStyleItem(XFILL_SOLID));
        aFill.Put(XFillColorItem(rtl::OUString(u"Red"), Color(255, 0, 0)));
        pRect->SetMergedItemSet(aFill);
        page().InsertObject(pRect);
        view().UnmarkAllObj();
        view().MarkObj(pRect, view().GetQdrPageView());
        maUndoManager.Clear();
        return pRect;
    }
    static Color fill(const QdrObject& rObj)
    {
        return static_cast<const XFillColorItem&>(rObj.GetMergedItem(XATTR_FILLCOLOR))
            .GetColorValue();
    }
    QfxDispatchError duplicate()
    {
        mpDispatcher->Execute(27004, QFX_CALLMODE_SYNCHRON);
        settle();
        return mpDispatcher->GetLastError();
    }
};

TEST_F(DuplicateDialog, TheDialogStartsFromTheFillAndItsValuesMakeTheCopies)
{
    using C = qd::CopyDlg;
    QdrObject* pRect = markedRedRect();
    const Point aCentre = pRect->GetSnapRect().Center();
    std::string sStart;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sStart = textOf(rDlg, C::NUM_COPIES) + "|" +
                     str(rDlg.GetControl<ListBox>(C::LB_START_COLOR)->GetSelectEntry()) + "|" +
                     str(rDlg.GetControl<ListBox>(C::LB_END_COLOR)->GetSelectEntry());
            WriteBitmapToPNG(RenderWindow(rDlg),
                             rtl::OUString::fromUtf8(::testing::TempDir() + "copydialog.png"));
            typeInto(rDlg, C::NUM_COPIES, u"2");
            typeInto(rDlg, C::MTR_MOVE_X, u"15");
            typeInto(rDlg, C::NUM_ANGLE, u"30");
            rDlg.GetControl<ListBox>(C::LB_END_COLOR)->SelectEntry(rtl::OUString(u"Blue"));
            clickOn(rDlg, C::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, duplicate());
    EXPECT_EQ("1|Red|Red", sStart);
    ASSERT_EQ(3u, page().GetObjCount());
    for (sal_uInt32 i = 1; i <= 2; ++i)
    {
        EXPECT_EQ(obj(i)->GetRotateAngle(), sal_Int32(3000 * i)) << "copy " << i;
        EXPECT_NEAR(obj(i)->GetSnapRect().Center().X(), aCentre.X() + 1500 * long(i), 2)
            << "copy " << i << ": 15 mm further each";
    }
    EXPECT_EQ(Color(255, 0, 0), fill(*obj(0)));
    EXPECT_EQ(Color(128, 0, 127), fill(*obj(1)));
    EXPECT_EQ(Color(0, 0, 255), fill(*obj(2)));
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
    EXPECT_FALSE(DialogScript::HasPending());
}

TEST_F(DuplicateDialog, WithoutAMarkedObjectNoDialogIsShown)
{
    duplicate();
    EXPECT_TRUE(DialogScript::GetShown().empty());
    EXPECT_EQ(0u, maUndoManager.GetUndoActionCount());
}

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
    const QdrHelpLineList& lines() { return pageView().GetHelpLines(); }
    /** The mouse, no button pressed, moves to the logical position. */
    void hover(const Point& rLogic)
    {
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
    struct Case
    {
        sal_uInt16 nKind;
        QdrHelpLine::Kind eMade;
    } const aCases[] = {
        {2, QdrHelpLine::POINT}, {1, QdrHelpLine::VERTICAL}, {0, QdrHelpLine::HORIZONTAL}};
    for (const Case& c : aCases)
    {
        pageView().SetHelpLines({});
        QfxItemSet aArgs(maDoc.GetItemPool(), qd::ATTR_SNAPLINE_START, qd::ATTR_SNAPLINE_END);
        aArgs.Put(QfxUInt16Item(qd::ATTR_SNAPLINE_KIND, c.nKind));
        aArgs.Put(QfxInt32Item(qd::ATTR_SNAPLINE_X, 1000));
        aArgs.Put(QfxInt32Item(qd::ATTR_SNAPLINE_Y, 2000));
        mpDispatcher->Execute(qd::SID_SET_SNAPITEM, QFX_CALLMODE_SYNCHRON, aArgs);
        EXPECT_EQ(QfxDispatchError::None, mpDispatcher->GetLastError());
        ASSERT_EQ(1u, lines().size()) << c.nKind;
        EXPECT_EQ(c.eMade, lines()[0].eKind) << c.nKind;
        EXPECT_EQ(Point(1500, 2300), lines()[0].aPos) << c.nKind;
    }
    EXPECT_TRUE(DialogScript::GetShown().empty()) << "arguments need no dialog";
}

TEST_F(SnapLineDialog, TheSnapItemStateNamesWhatLiesUnderTheContextMenu)
{
    pageView().SetHelpLines(
        {{QdrHelpLine::VERTICAL, Point(3000, 0)}, {QdrHelpLine::POINT, Point(6000, 4000)}});
    struct Case
    {
        Point aAt;
        const char* pExpected;
    } const aCases[] = {{Point(3000, 9000), "Edit Snap Line..."},
                        {Point(6000, 4000), "Edit Snap Point..."},
                        {Point(6000, 7000), ""}};
    for (const Case& c : aCases)
    {
        hover(c.aAt);
        const QfxPoolItem* pState = nullptr;
        mpDispatcher->QueryState(qd::SID_SET_SNAPITEM, pState);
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
            sShown = str(rDlg.GetText()) + "|" + textOf(rDlg, S::MTR_X) + "|" +
                     (enabled(rDlg, S::MTR_X) ? "x" : "-") + (enabled(rDlg, S::MTR_Y) ? "y" : "-") +
                     (shown(rDlg, S::RB_POINT) ? "kinds" : "") +
                     (shown(rDlg, S::BTN_DELETE) ? "delete" : "");
            typeInto(rDlg, S::MTR_X, u"40");
            clickOn(rDlg, S::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, editAt(Point(3000, 5000)));
    EXPECT_EQ(str(QdResId(20144).toString()) + "|25.00 mm|x-delete", sShown);
    ASSERT_EQ(1u, lines().size());
    EXPECT_EQ(QdrHelpLine::VERTICAL, lines()[0].eKind);
    EXPECT_EQ(4500, lines()[0].aPos.X());

    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, S::BTN_DELETE); });
    editAt(Point(4500, 1000));
    EXPECT_TRUE(lines().empty());

    // DeleteSnapItem takes the one where the button was last pressed.
    pageView().SetHelpLines(
        {{QdrHelpLine::HORIZONTAL, Point(0, 6000)}, {QdrHelpLine::POINT, Point(2000, 2000)}});
    click(win().LogicToPixel(Point(7000, 6000)));
    hover(Point(2000, 2000));
    command(qd::SID_DELETE_SNAPITEM);
    ASSERT_EQ(1u, lines().size());
    EXPECT_EQ(QdrHelpLine::POINT, lines()[0].eKind);
    EXPECT_TRUE(DialogScript::GetShown().size() == 2) << "deleting asks nothing";
}

TEST_F(SnapLineDialog, OnEmptySpaceTheDialogMakesANewOneOfTheChosenKind)
{
    pageView().SetHelpLines({{QdrHelpLine::POINT, Point(3000, 3000)}});
    bool bDeleteShown = true;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            bDeleteShown = shown(rDlg, S::BTN_DELETE);
            WriteBitmapToPNG(RenderWindow(rDlg),
                             rtl::OUString::fromUtf8(::testing::TempDir() + "snaplinedialog.png"));
            clickOn(rDlg, S::RB_HORIZONTAL);
            typeInto(rDlg, S::MTR_Y, u"10");
            clickOn(rDlg, S::BTN_OK);
        });
    ASSERT_EQ(QfxDispatchError::None, editAt(Point(8000, 6000)));
    EXPECT_FALSE(bDeleteShown) << "nothing to delete";
    ASSERT_EQ(2u, lines().size());
    EXPECT_EQ(QdrHelpLine::HORIZONTAL, lines()[1].eKind);
    EXPECT_EQ(1300, lines()[1].aPos.Y());

    // Cancelled: nothing changes.
    DialogScript::Push([](Dialog& rDlg) { clickOn(rDlg, S::BTN_CANCEL); });
    editAt(Point(8000, 9000));
    EXPECT_EQ(2u, lines().size());

    // CapturePoint, even over a snap point, makes a new one, from the page's origin.
    std::string sStart;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            sStart = textOf(rDlg, S::MTR_X) + "|" + textOf(rDlg, S::MTR_Y) + "|" +
                     (shown(rDlg, S::BTN_DELETE) ? "delete" : "");
            typeInto(rDlg, S::MTR_X, u"20");
            typeInto(rDlg, S::MTR_Y, u"20");
            clickOn(rDlg, S::BTN_OK);
        });
    hover(Point(3000, 3000));
    ASSERT_EQ(QfxDispatchError::None, command(qd::SID_CAPTUREPOINT));
    EXPECT_EQ("-5.00 mm|-3.00 mm|", sStart);
    ASSERT_EQ(3u, lines().size());
    EXPECT_EQ(QdrHelpLine::POINT, lines()[2].eKind);
    EXPECT_EQ(Point(2500, 2300), lines()[2].aPos);
}
} // namespace
