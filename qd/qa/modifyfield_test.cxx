// ModifyField in a drawing's edited text: offered only on a date, time, file or author field;
// its dialog shows the field's type and format, and what is chosen replaces the field.
#include "drawediting.hxx"

#include <drawviewsh/qdfielddlg.hxx>

#include <appframe/msg.hxx>
#include <guikit/button.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>
#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>

namespace
{
namespace modifyfieldtest
{
using qdtest::DrawEditingFixture;
using rtl::OUString;

// The id serves the state query in offered(), while the tests run the command by its ".orv:" name.
constexpr sal_uInt16 SID_MODIFY_FIELD = 27362;

class ModifyField : public DrawEditingFixture
{
protected:
    // The base fixture comes first, since the tests need its shell and dispatcher. Clearing the
    // script then keeps an answer left by an earlier test from ending this test's dialog.
    void SetUp() override
    {
        DrawEditingFixture::SetUp();
        DialogScript::Reset();
    }
    void TearDown() override
    {
        DialogScript::Reset();
        DrawEditingFixture::TearDown();
    }
    // Dereferences the outliner view without a check, so call it only while text is being edited.
    OutlinerView& olv() { return *view().GetTextEditOutlinerView(); }
    // Counts every state but disabled as offered. The state item itself is not looked at.
    bool offered()
    {
        const QfxPoolItem* pState = nullptr;
        return mpDispatcher->QueryState(SID_MODIFY_FIELD, pState) != QFX_ITEM_DISABLED;
    }
    // Selects the one character a field takes up in the first paragraph. Position 1 selects 1 to
    // 2, which is the field after "a". The selection stays, so the next command acts on that
    // field. Null means there is no field there.
    const QvxFieldData* fieldAt(sal_uInt16 nPos)
    {
        olv().SetSelection(ESelection(0, nPos, 0, nPos + 1));
        const QvxFieldItem* pItem = olv().GetFieldAtSelection();
        return pItem ? pItem->GetField() : nullptr;
    }
};

TEST_F(ModifyField, TheDialogChangesTheFieldsTypeAndFormat)
{
    ASSERT_EQ(run(u".orv:Text"), QfxDispatchError::None);
    click(Point(100, 100));
    ASSERT_TRUE(view().IsTextEdit());
    type("a");
    EXPECT_FALSE(offered()) << "no field at the caret";
    ASSERT_EQ(run(u".orv:InsertDateFieldVar"), QfxDispatchError::None);
    const auto* pOld = dynamic_cast<const QvxDateField*>(fieldAt(1));
    ASSERT_NE(nullptr, pOld);
    EXPECT_EQ(QVXFIELDTYPE_VAR, pOld->GetType());
    // Copied now, because the command replaces the field and pOld must not be read after it.
    const sal_Int32 nOldFormat = pOld->GetFormat();
    ASSERT_TRUE(offered());

    bool bVariableShown = false;
    sal_uInt16 nFormats = 0;
    // Queued before the command runs, since the dialog takes its answer while run() is still
    // waiting. That is also why the handler may capture locals by reference.
    DialogScript::Push(
        [&](Dialog& rDlg)
        {
            bVariableShown =
                rDlg.GetControl<RadioButton>(QdModifyFieldDlg::RB_VARIABLE)->IsChecked();
            rDlg.GetControl<RadioButton>(QdModifyFieldDlg::RB_FIXED)->Check();
            ListBox* pFormats = rDlg.GetControl<ListBox>(QdModifyFieldDlg::LB_FORMAT);
            nFormats = pFormats->GetEntryCount();
            // With eight entries this picks position 7, a format that differs from the inserted
            // field's.
            pFormats->SelectEntryPos(sal_uInt16(nFormats - 1));
            rDlg.EndDialog(RET_OK);
        });
    EXPECT_EQ(run(u".orv:ModifyField"), QfxDispatchError::None);
    EXPECT_FALSE(DialogScript::HasPending());
    EXPECT_TRUE(bVariableShown);
    EXPECT_EQ(8, nFormats); // the short and long standards and six formats of the language
    const auto* pNew = dynamic_cast<const QvxDateField*>(fieldAt(1));
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(QVXFIELDTYPE_FIX, pNew->GetType());
    EXPECT_NE(nOldFormat, pNew->GetFormat());
    // The field stands in the text as the single character 1. One such character after "a" shows
    // that the field was replaced and no second one was added.
    EXPECT_EQ(OUString(u"a\x0001"), olv().GetOutliner()->GetText(0));

    // Cancel leaves the field as it is.
    const sal_Int32 nFormat = pNew->GetFormat();
    DialogScript::PushResult(RET_CANCEL);
    // Called for its selection alone, so that the command finds the field again.
    fieldAt(1);
    EXPECT_EQ(run(u".orv:ModifyField"), QfxDispatchError::None);
    const auto* pKept = dynamic_cast<const QvxDateField*>(fieldAt(1));
    ASSERT_NE(nullptr, pKept);
    EXPECT_EQ(nFormat, pKept->GetFormat());
}
} // namespace modifyfieldtest
} // namespace
