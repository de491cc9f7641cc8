// The field dialog of ModifyField: a date, time, file or author field's type (fixed or
// variable) and format, offered as the field's context menu offers them, and the field they make.
#pragma once

#include <drawviewsh/qdpopup.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <guikit/dialog.hxx>
#include <guikit/lstbox.hxx>

#include <memory>
#include <vector>

class OutlinerView;
class QvxFieldData;

class QdModifyFieldDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum ControlId : sal_uInt16
    {
        RB_FIXED = 1,
        RB_VARIABLE,
        LB_FORMAT
    };

    /** The field is not owned and must outlive the dialog; the language formats the choices. */
    QdModifyFieldDlg(::Window* pParent, const QvxFieldData& rField, sal_uInt16 nLanguage);

    /** After OK: the field the chosen type and format make, or null when they are the field's
        own. */
    std::unique_ptr<QvxFieldData> TakeField();

private:
    // The choices and the field they make are the context menu's.
    QdFieldPopup maChoices;
    FixedText maTypeLabel;
    RadioButton maFixed;
    RadioButton maVariable;
    FixedText maFormatLabel;
    ListBox maFormats;
    OKButton maOK;
    CancelButton maCancel;
    std::vector<sal_uInt16> maFormatItems; // the menu item of each list entry
};

namespace qd
{
/** ModifyField: the dialog of the field at the edited text's selection. */
inline constexpr sal_uInt16 SID_MODIFY_FIELD = 27362;

/** The field at the edited text's selection when it is a date, time, file or author field
    (those the field's menu and dialog change), else null. */
const QvxFieldData* GetEditableFieldAtSelection(const OutlinerView& rOLV);
/** Replaces the field at the selection with rField: an empty selection before the field is
    widened over its character and restored afterwards. */
void ReplaceFieldAtSelection(OutlinerView& rOLV, const QvxFieldData& rField);
/** ModifyField: the dialog for the date, time, file or author field at the selection; on OK a
    changed field replaces it. False when there is no such field. */
bool ModifyFieldAtSelection(OutlinerView& rOLV, ::Window* pParent);
} // namespace qd
