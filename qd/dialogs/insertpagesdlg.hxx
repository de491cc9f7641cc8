#pragma once

// The insert-pages-and-objects dialog of the module's dialog library: what of a file goes into
// the document. For a text file it confirms the file.

#include <guikit/dialog.hxx>

class QfxItemSet;

namespace qd
{
class QdInsertPagesObjsDlg : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FT_FILE = 1,
        BTN_OK,
        BTN_CANCEL
    };

    QdInsertPagesObjsDlg(Window* pParent, const rtl::OUString& rFileName);

    /** Nothing to choose for a text file. */
    void GetAttr(QfxItemSet&) const {}
};
} // namespace qd
