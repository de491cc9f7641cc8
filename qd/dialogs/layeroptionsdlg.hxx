// The insert and modify layer dialog of the module's dialog library: the layer's name, title and
// description, and whether it is visible, printable and locked.
#pragma once

#include <guikit/dialog.hxx>

class QfxItemSet;

namespace qd
{
class QdInsertLayerDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FT_NAME = 1,
        ED_NAME,
        FT_TITLE,
        ED_TITLE,
        FT_DESCRIPTION,
        ED_DESCRIPTION,
        CBX_VISIBLE,
        CBX_PRINTABLE,
        CBX_LOCKED,
        BTN_OK,
        BTN_CANCEL
    };

    /** The controls show the set's layer items; the name is read-only unless bDeletable. */
    QdInsertLayerDlg(Window* pParent, const QfxItemSet& rInAttrs, bool bDeletable,
                     const rtl::OUString& rTitle);

    /** The values shown, as the layer items. */
    void GetAttr(QfxItemSet& rOutAttrs) const;
};
} // namespace qd
