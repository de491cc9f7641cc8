// The position and size dialog of the marked objects ("TransformDialog"), dispatched as the menu
// dispatches it and answered by typing and clicking; the model and the undo stack are checked
// after each step.
#include "dialogtesting.hxx"
#include "drawediting.hxx"

#include <guikit/button.hxx>
#include <guikit/edit.hxx>
#include <itemstore/items.hxx>
#include <shapekit/attrfielddlg.hxx>
#include <shapekit/itemids.hxx>
#include <shapekit/svdocapt.hxx>
#include <shapekit/svdotext.hxx>
#include <shapekit/svdtypes.hxx>
#include <shapekit/transfrm.hxx>
#include <shapekit/xitems.hxx>

#include <gtest/gtest.h>

namespace
{
using qdtest::clickOn;
using qdtest::typeInto;

constexpr sal_uInt16 SID_ATTR_TRANSFORM = 10087;

sal_uInt16 geoField(Dialog& rDlg, sal_uInt16 nWhich)
{
    auto* pDlg = dynamic_cast<QvxAttrFieldDialog*>(&rDlg);
    EXPECT_NE(nullptr, pDlg) << "a field dialog";
    return pDlg ? pDlg->GetFieldControlId(nWhich) : 0;
}

rtl::OUString fieldText(Dialog& rDlg, sal_uInt16 nWhich)
{
    Window* pField = rDlg.FindChildById(geoField(rDlg, nWhich));
    return pField ? pField->GetText() : rtl::OUString(u"(no field)");
}

class TransformDialog : public qdtest::DrawEditingFixture
{
protected:
    void SetUp() override
    {
        qdtest::DrawEditingFixture::SetUp();
        DialogScript::Reset();
        maDoc.SetUIUnit(FUNIT_MM);
    }
    void TearDown() override
    {
        DialogScript::Reset();
        qdtest::DrawEditingFixture::TearDown();
    }
    QdrObject* add(const Rectangle& rRect, QdrObjKind eKind = OBJ_RECT)
    {
        auto* pObj = new QdrRectObj(eKind, rRect);
        page().InsertObject(pObj);
        view().MarkObj(pObj, view().GetQdrPageView());
        return pObj;
    }
    bool enabled()
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(SID_ATTR_TRANSFORM, pState) != QFX_ITEM_DISABLED;
    }
    void exec(std::initializer_list<const QfxPoolItem*> aArgs = {})
    {
        mpDispatcher->Execute(SID_ATTR_TRANSFORM, QFX_CALLMODE_SYNCHRON, aArgs);
        settle();
    }
};

TEST_F(TransformDialog, TheDialogShowsTheFrameAndMovesAndSizesTheObjectInOneUndoStep)
{
    QdrObject* pObj = add(Rectangle(Point(1000, 2000), Size(3000, 1500)));
    ASSERT_TRUE(enabled());
    rtl::OUString aX, aY, aWidth, aHeight, aAngle;
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            aX = fieldText(rDlg, SID_ATTR_TRANSFORM_POS_X);
            aY = fieldText(rDlg, SID_ATTR_TRANSFORM_POS_Y);
            aWidth = fieldText(rDlg, SID_ATTR_TRANSFORM_WIDTH);
            aHeight = fieldText(rDlg, SID_ATTR_TRANSFORM_HEIGHT);
            aAngle = fieldText(rDlg, SID_ATTR_TRANSFORM_ANGLE);
            EXPECT_EQ(0, geoField(rDlg, XATTR_LINESTYLE)) << "no line fields for a rectangle";
            typeInto(rDlg, geoField(rDlg, SID_ATTR_TRANSFORM_POS_X), u"25");
            typeInto(rDlg, geoField(rDlg, SID_ATTR_TRANSFORM_WIDTH), u"40.5");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    exec();
    EXPECT_FALSE(DialogScript::HasPending());
    ASSERT_EQ(DialogScript::GetShown().size(), 1u);
    EXPECT_EQ(DialogScript::GetShown()[0], u"Position and Size");
    EXPECT_EQ(aX, u"10.00 mm");
    EXPECT_EQ(aY, u"20.00 mm");
    EXPECT_EQ(aWidth, u"30.00 mm");
    EXPECT_EQ(aHeight, u"15.00 mm");
    EXPECT_EQ(aAngle, u"0");
    // Only what was typed changes: the top and the height stay.
    EXPECT_EQ(pObj->GetSnapRect(), Rectangle(Point(2500, 2000), Size(4050, 1500)));
    ASSERT_EQ(maUndoManager.GetUndoActionCount(), 1u);
    EXPECT_EQ(maUndoManager.GetUndoActionComment(), u"rectangle Position and Size");
    maUndoManager.Undo();
    EXPECT_EQ(pObj->GetSnapRect(), Rectangle(Point(1000, 2000), Size(3000, 1500)));
    maUndoManager.Redo();
    EXPECT_EQ(pObj->GetSnapRect(), Rectangle(Point(2500, 2000), Size(4050, 1500)));
}

TEST_F(TransformDialog, LengthsShowAndAreTypedInTheDocumentsUnit)
{
    // The object at x = 10 mm, 15 mm wide; "2" typed as its position.
    struct Case
    {
        const char* what;
        FieldUnit eUnit;
        const char16_t* pShownX;
        const char16_t* pShownWidth;
        long nTypedX; // 2 units in 1/100 mm
    };
    const Case aCases[] = {
        {"millimetres", FUNIT_MM, u"10.00 mm", u"15.00 mm", 200},
        {"centimetres", FUNIT_CM, u"1.00 cm", u"1.50 cm", 2000},
        {"inches", FUNIT_INCH, u"0.39 \"", u"0.59 \"", 5080},
        {"points", FUNIT_POINT, u"28.35 pt", u"42.52 pt", 71},
        {"picas", FUNIT_PICA, u"2.36 pi", u"3.54 pi", 847},
    };
    for (const Case& rCase : aCases)
    {
        SCOPED_TRACE(rCase.what);
        QdrObject* pObj = add(Rectangle(Point(1000, 1000), Size(1500, 1500)));
        maDoc.SetUIUnit(rCase.eUnit);
        rtl::OUString aX, aWidth;
        DialogScript::Push(
            [&](Dialog& rDlg)
            {
                aX = fieldText(rDlg, SID_ATTR_TRANSFORM_POS_X);
                aWidth = fieldText(rDlg, SID_ATTR_TRANSFORM_WIDTH);
                typeInto(rDlg, geoField(rDlg, SID_ATTR_TRANSFORM_POS_X), u"2");
                clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
            });
        exec();
        EXPECT_FALSE(DialogScript::HasPending());
        EXPECT_EQ(aX, rCase.pShownX);
        EXPECT_EQ(aWidth, rCase.pShownWidth);
        // The width left as shown keeps its exact value, not its rounding in the unit.
        EXPECT_EQ(pObj->GetSnapRect(), Rectangle(Point(rCase.nTypedX, 1000), Size(1500, 1500)));
        view().UnmarkAllObj();
    }
}

TEST_F(TransformDialog, CancelNoMarksAndProtectionChangeNothing)
{
    // Cancelled: nothing applied, no undo step.
    QdrObject* pObj = add(Rectangle(Point(1000, 1000), Size(2000, 2000)));
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            typeInto(rDlg, geoField(rDlg, SID_ATTR_TRANSFORM_POS_X), u"50");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_CANCEL);
        });
    exec();
    EXPECT_EQ(pObj->GetSnapRect(), Rectangle(Point(1000, 1000), Size(2000, 2000)));
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 0u);

    // Nothing marked: the command is off, and run anyway it opens no dialog.
    view().UnmarkAllObj();
    EXPECT_FALSE(enabled());
    DialogScript::PushResult(RET_OK);
    exec();
    EXPECT_TRUE(DialogScript::HasPending()) << "no dialog was shown";
    DialogScript::Reset();
    EXPECT_EQ(maUndoManager.GetUndoActionCount(), 0u);

    // Protected position and size: the frame stays, the angle may still be set; the same
    // request that takes the protection off moves the object.
    view().MarkObj(pObj, view().GetQdrPageView());
    pObj->SetMoveProtect(true);
    pObj->SetResizeProtect(true);
    const QfxInt32Item aX(SID_ATTR_TRANSFORM_POS_X, 5000);
    const QfxUInt32Item aWidth(SID_ATTR_TRANSFORM_WIDTH, 6000);
    exec({&aX, &aWidth});
    EXPECT_EQ(pObj->GetSnapRect(), Rectangle(Point(1000, 1000), Size(2000, 2000)));
    const QfxBoolItem aFree(SID_ATTR_TRANSFORM_PROTECT_POS, false);
    exec({&aX, &aFree});
    EXPECT_EQ(pObj->GetSnapRect(), Rectangle(Point(5000, 1000), Size(2000, 2000)));
    EXPECT_FALSE(pObj->IsMoveProtect());
    EXPECT_TRUE(pObj->IsResizeProtect());
    maUndoManager.Undo();
    EXPECT_EQ(pObj->GetSnapRect(), Rectangle(Point(1000, 1000), Size(2000, 2000)));
    EXPECT_TRUE(pObj->IsMoveProtect()) << "undo gives the protection back";
}

TEST_F(TransformDialog, TheAngleTurnsEachObjectToItAndTheProtectionIsSet)
{
    QdrObject* pObj = add(Rectangle(Point(1000, 1000), Size(4000, 2000)));
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            typeInto(rDlg, geoField(rDlg, SID_ATTR_TRANSFORM_ANGLE), u"90");
            clickOn(rDlg, geoField(rDlg, SID_ATTR_TRANSFORM_PROTECT_SIZE));
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    exec();
    EXPECT_EQ(pObj->GetRotateAngle(), 9000);
    EXPECT_TRUE(pObj->IsResizeProtect());
    EXPECT_FALSE(pObj->IsMoveProtect());
    // Turned about its centre (3000, 2000): upright 2000 wide and 4000 high.
    const Rectangle aTurned = pObj->GetSnapRect();
    EXPECT_NEAR(aTurned.Center().X(), 3000, 2);
    EXPECT_NEAR(aTurned.Center().Y(), 2000, 2);
    EXPECT_NEAR(aTurned.GetWidth(), 2000, 2);
    EXPECT_NEAR(aTurned.GetHeight(), 4000, 2);
    ASSERT_EQ(maUndoManager.GetUndoActionCount(), 1u);

    // Two objects at different angles show an empty angle field; typing sets both to it.
    QdrObject* pOther = add(Rectangle(Point(8000, 1000), Size(1000, 1000)));
    rtl::OUString aAngle = u"(not shown)";
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            aAngle = fieldText(rDlg, SID_ATTR_TRANSFORM_ANGLE);
            typeInto(rDlg, geoField(rDlg, SID_ATTR_TRANSFORM_ANGLE), u"45");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    exec();
    EXPECT_EQ(aAngle, u"");
    EXPECT_TRUE(pObj->IsResizeProtect()) << "an undecided flag left alone stays";
    EXPECT_FALSE(pOther->IsResizeProtect());
    EXPECT_EQ(pObj->GetRotateAngle(), 4500);
    EXPECT_EQ(pOther->GetRotateAngle(), 4500);
    maUndoManager.Undo();
    EXPECT_EQ(pObj->GetRotateAngle(), 9000);
    EXPECT_EQ(pOther->GetRotateAngle(), 0);
}

TEST_F(TransformDialog, ACaptionAloneOpensTheCaptionDialogWithItsLineAndArea)
{
    auto* pCaption =
        new QdrCaptionObj(Rectangle(Point(1000, 1000), Size(3000, 2000)), Point(500, 400));
    page().InsertObject(pCaption);
    view().MarkObj(pCaption, view().GetQdrPageView());
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_NE(nullptr, dynamic_cast<QvxCaptionTabDialog*>(&rDlg));
            EXPECT_EQ(fieldText(rDlg, SID_ATTR_TRANSFORM_WIDTH), u"30.00 mm");
            typeInto(rDlg, geoField(rDlg, XATTR_LINEWIDTH), u"0.5");
            typeInto(rDlg, geoField(rDlg, SID_ATTR_TRANSFORM_POS_Y), u"30");
            clickOn(rDlg, QvxAttrFieldDialog::BTN_OK);
        });
    exec();
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_EQ(
        static_cast<const XLineWidthItem&>(pCaption->GetMergedItem(XATTR_LINEWIDTH)).GetValue(),
        50);
    EXPECT_EQ(pCaption->GetSnapRect(), Rectangle(Point(1000, 3000), Size(3000, 2000)));
    EXPECT_EQ(pCaption->GetTailPos(), Point(500, 2400)) << "the tail goes along";
    ASSERT_EQ(maUndoManager.GetUndoActionCount(), 1u);
    maUndoManager.Undo();
    EXPECT_EQ(pCaption->GetTailPos(), Point(500, 400));
    EXPECT_EQ(
        static_cast<const XLineWidthItem&>(pCaption->GetMergedItem(XATTR_LINEWIDTH)).GetValue(), 0);
    EXPECT_EQ(pCaption->GetSnapRect(), Rectangle(Point(1000, 1000), Size(3000, 2000)));

    // With a second object marked the position and size dialog opens.
    add(Rectangle(Point(6000, 1000), Size(1000, 1000)));
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            EXPECT_NE(nullptr, dynamic_cast<QvxTransformTabDialog*>(&rDlg));
            EXPECT_EQ(0, geoField(rDlg, XATTR_LINESTYLE));
            clickOn(rDlg, QvxAttrFieldDialog::BTN_CANCEL);
        });
    exec();
    EXPECT_FALSE(DialogScript::HasPending());
}
} // namespace
