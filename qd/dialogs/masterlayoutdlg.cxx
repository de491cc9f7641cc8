// The master layout dialog: one check box per placeholder kind of the master page.

#include <dialogs/masterlayoutdlg.hxx>

#include <guikit/button.hxx>
#include <shapekit/dlgcontrols.hxx>

namespace qd
{
// Builds the four placeholder boxes and answers for them by control id. The caller first hands the
// page's state to SetPlaceholders, then, once the dialog has run, asks IsChecked box by box; the
// dialog itself changes nothing on the page.
MasterLayoutDialog::MasterLayoutDialog(::Window* pParent) : ModalDialog(pParent)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Master Elements"));
    SetOutputSizePixel(Size(300, 140));
    placeControl<CheckBox>(this, CBX_HEADER, 12, 12, 180, 20, u"~Header");
    placeControl<CheckBox>(this, CBX_DATETIME, 12, 38, 180, 20, u"~Date/time");
    placeControl<CheckBox>(this, CBX_FOOTER, 12, 64, 180, 20, u"~Footer");
    placeControl<CheckBox>(this, CBX_PAGENUMBER, 12, 90, 180, 20, u"~Page number");
    placeControl<OKButton>(this, BTN_OK, 216, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 216, 42, 72, 24, u"Cancel");
}

void MasterLayoutDialog::SetPlaceholders(bool bHeader, bool bDateTime, bool bFooter,
                                         bool bPageNumber, bool bHeaderOffered)
{
    // The header's box is set even when it is about to be hidden, so IsChecked(CBX_HEADER) then
    // still answers with the bHeader passed in.
    GetControl<CheckBox>(CBX_HEADER)->Check(bHeader);
    GetControl<CheckBox>(CBX_DATETIME)->Check(bDateTime);
    GetControl<CheckBox>(CBX_FOOTER)->Check(bFooter);
    GetControl<CheckBox>(CBX_PAGENUMBER)->Check(bPageNumber);
    if (bHeaderOffered)
        GetControl<CheckBox>(CBX_HEADER)->Show();
    else
        GetControl<CheckBox>(CBX_HEADER)->Hide();
}

bool MasterLayoutDialog::IsChecked(sal_uInt16 nId) const
{
    // The pointer is used untested, so nId must be one of the CBX_ ids.
    return GetControl<CheckBox>(nId)->IsChecked();
}
} // namespace qd
