// The field dialog: two radio buttons for the type and a list of the formats, filled from the
// field's context menu, whose checked items then make the new field.

#include <drawviewsh/qdfielddlg.hxx>

#include <shapekit/flditem.hxx>
#include <shapekit/outliner.hxx>

namespace
{
// These two ids must match the type items of QdFieldPopup's menu: the constructor reads their
// check marks and leaves them out of the format list, and TakeField sets them again.
constexpr sal_uInt16 MENU_FIXED = 1;
constexpr sal_uInt16 MENU_VARIABLE = 2;
constexpr long WIDTH = 320;
constexpr long ROW = 26;

} // namespace

// The popup serves as the model and is never shown here: its items supply the formats, and its
// check marks supply the initial state of the controls.
QdModifyFieldDlg::QdModifyFieldDlg(::Window* pParent, const QvxFieldData& rField,
                                   sal_uInt16 nLanguage)
    : ModalDialog(pParent), maChoices(&rField, nLanguage), maTypeLabel(this), maFixed(this),
      maVariable(this), maFormatLabel(this), maFormats(this), maOK(this), maCancel(this)
{
    SetText(u"Edit Field");
    SetSizePixel(Size(WIDTH, 6 * ROW + 16));
    maTypeLabel.SetText(u"Field type");
    maTypeLabel.SetPosSizePixel(Point(8, 8), Size(WIDTH - 16, ROW - 6));
    maFixed.SetText(u"~Fixed");
    maFixed.SetId(RB_FIXED);
    maFixed.SetPosSizePixel(Point(16, 8 + ROW), Size(120, ROW - 4));
    maVariable.SetText(u"~Variable");
    maVariable.SetId(RB_VARIABLE);
    maVariable.SetPosSizePixel(Point(150, 8 + ROW), Size(120, ROW - 4));
    (maChoices.IsItemChecked(MENU_FIXED) ? maFixed : maVariable).Check();
    maFormatLabel.SetText(u"F~ormat");
    maFormatLabel.SetPosSizePixel(Point(8, 8 + 2 * ROW), Size(WIDTH - 16, ROW - 6));
    maFormats.SetId(LB_FORMAT);
    maFormats.SetPosSizePixel(Point(16, 8 + 3 * ROW), Size(WIDTH - 32, ROW - 2));
    // Separators and the two type items are skipped, so list positions differ from menu positions.
    // With a menu of fixed, variable, separator, A, B, the entry A has menu position 3 but list
    // position 0.
    for (sal_uInt16 nPos = 0; nPos < maChoices.GetItemCount(); ++nPos)
    {
        const sal_uInt16 nId = maChoices.GetItemId(nPos);
        if (maChoices.GetItemType(nPos) == MENUITEM_SEPARATOR || nId == MENU_FIXED ||
            nId == MENU_VARIABLE)
            continue;
        maFormats.InsertEntry(maChoices.GetItemText(nId));
        // Pushed in step with InsertEntry, so that the index here equals the entry's position in
        // the list. TakeField depends on this to get from the selected entry back to its menu
        // item.
        maFormatItems.push_back(nId);
        if (maChoices.IsItemChecked(nId))
            maFormats.SelectEntryPos(sal_uInt16(maFormatItems.size() - 1));
    }
    maOK.SetPosSizePixel(Point(WIDTH - 152, 8 + 4 * ROW + 8), Size(68, ROW - 2));
    maCancel.SetPosSizePixel(Point(WIDTH - 76, 8 + 4 * ROW + 8), Size(68, ROW - 2));
    for (::Window* pWindow : std::initializer_list<::Window*>{
             &maTypeLabel, &maFixed, &maVariable, &maFormatLabel, &maFormats, &maOK, &maCancel})
        pWindow->Show();
}

// Copies the state of the controls back into the popup's check marks, from which the popup then
// builds the field.
std::unique_ptr<QvxFieldData> QdModifyFieldDlg::TakeField()
{
    maChoices.CheckItem(MENU_FIXED, maFixed.IsChecked());
    maChoices.CheckItem(MENU_VARIABLE, !maFixed.IsChecked());
    const sal_uInt16 nSelected = maFormats.GetSelectEntryPos();
    // Every format item is set, not just the chosen one, so the format checked at the start loses
    // its mark when another is selected.
    for (size_t i = 0; i < maFormatItems.size(); ++i)
        maChoices.CheckItem(maFormatItems[i], i == nSelected);
    return maChoices.TakeSelectedField();
}

namespace qd
{
// Without a field item pField is null, every cast then yields null too, and the result is null.
const QvxFieldData* GetEditableFieldAtSelection(const OutlinerView& rOLV)
{
    const QvxFieldItem* pItem = rOLV.GetFieldAtSelection();
    const QvxFieldData* pField = pItem ? pItem->GetField() : nullptr;
    if (dynamic_cast<const QvxDateField*>(pField) || dynamic_cast<const QvxExtTimeField*>(pField) ||
        dynamic_cast<const QvxExtFileField*>(pField) || dynamic_cast<const QvxAuthorField*>(pField))
        return pField;
    return nullptr;
}

void ReplaceFieldAtSelection(OutlinerView& rOLV, const QvxFieldData& rField)
{
    ESelection aSel = rOLV.GetSelection();
    const QvxFieldItem aItem(rField, EE_FEATURE_FIELD);
    // The caret before the field: the field's character is what the new one replaces.
    const bool bWiden = aSel.nStartPara == aSel.nEndPara && aSel.nStartPos == aSel.nEndPos;
    // A caret at 3 becomes the selection 3 to 4, which covers the field's one character; after the
    // insertion the end goes back to 3.
    if (bWiden)
        ++aSel.nEndPos;
    rOLV.SetSelection(aSel);
    rOLV.InsertField(aItem);
    if (bWiden)
        --aSel.nEndPos;
    rOLV.SetSelection(aSel);
}

// The result tells whether there was a field to edit, not whether it changed: cancelling the
// dialog also returns true.
bool ModifyFieldAtSelection(OutlinerView& rOLV, ::Window* pParent)
{
    const QvxFieldData* pField = GetEditableFieldAtSelection(rOLV);
    if (!pField)
        return false;
    const ESelection aSel = rOLV.GetSelection();
    const ::Outliner* pOutliner = rOLV.GetOutliner();
    // The language at the selection's start decides how the formats read; without an outliner it
    // is 0.
    const sal_uInt16 nLanguage =
        pOutliner ? pOutliner->GetLanguage(aSel.nStartPara, aSel.nStartPos) : 0;
    QdModifyFieldDlg aDialog(pParent, *pField, nLanguage);
    if (aDialog.Execute() != RET_OK)
        return true;
    // A null result means that type and format were left as they were, so the text is not touched.
    if (const std::unique_ptr<QvxFieldData> pNew = aDialog.TakeField())
        ReplaceFieldAtSelection(rOLV, *pNew);
    return true;
}
} // namespace qd
