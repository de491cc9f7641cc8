// The slide design dialog of the module's dialog library: the layout (master page) the
// selected slides take, whether their master pages are exchanged and whether masters no slide
// uses go.
#pragma once

#include <guikit/dialog.hxx>

#include <vector>

class QfxItemSet;

namespace qd
{
class QdPresLayoutDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FT_LAYOUT = 1,
        LB_LAYOUT,
        CBX_MASTER_PAGE,
        CBX_CHECK_MASTERS,
        BTN_OK,
        BTN_CANCEL
    };

    /** The list offers the layout names, the set's layout chosen; a drawing's dialog speaks of
        its pages. */
    QdPresLayoutDlg(Window* pParent, const QfxItemSet& rInAttrs,
                    const std::vector<rtl::OUString>& rLayoutNames, bool bDrawing);

    /** The chosen layout (from this document) and the two switches, as the layout items. */
    void GetAttr(QfxItemSet& rOutAttrs) const;
};
} // namespace qd
