// The master layout dialog of the module's dialog library: which of the header, date and time,
// footer and page number placeholders the master page is to have. The draw view shell makes
// the change.
#pragma once

#include <guikit/dialog.hxx>

namespace qd
{
class MasterLayoutDialog : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        CBX_HEADER = 1,
        CBX_DATETIME,
        CBX_FOOTER,
        CBX_PAGENUMBER,
        BTN_OK,
        BTN_CANCEL
    };

    explicit MasterLayoutDialog(::Window* pParent);
    /** The boxes ticked as the page has its placeholders; without bHeaderOffered (a slide
        master) the header's box is not shown. */
    void SetPlaceholders(bool bHeader, bool bDateTime, bool bFooter, bool bPageNumber,
                         bool bHeaderOffered);
    bool IsChecked(sal_uInt16 nId) const;
};
} // namespace qd
