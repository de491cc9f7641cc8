// The snap line dialog of the module's dialog library: a snap point's or line's position and,
// for a new one, its kind; a delete button for an existing one.
#pragma once

#include <guikit/dialog.hxx>

class QfxItemSet;

namespace qd
{
class QdSnapLineDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FT_X = 1,
        MTR_X,
        FT_Y,
        MTR_Y,
        RB_POINT,
        RB_VERTICAL,
        RB_HORIZONTAL,
        BTN_OK,
        BTN_CANCEL,
        BTN_DELETE
    };
    /** The result of the delete button. */
    static constexpr short RET_DELETE = 111;

    /** The fields show the set's position (1/100 mm); a new snap line is a point. */
    QdSnapLineDlg(Window* pParent, const QfxItemSet& rInAttrs);

    void HideRadioGroup();
    void HideDeleteBtn();
    void SetInputFields(bool bEnableX, bool bEnableY);
    /** The kind chosen and the position, as the snap line items. */
    void GetAttr(QfxItemSet& rOutAttrs) const;
};
} // namespace qd
