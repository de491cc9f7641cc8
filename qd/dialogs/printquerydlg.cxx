// The print options query: three choices for a page the paper cannot hold.

#include <dialogs/printquerydlg.hxx>

#include <guikit/button.hxx>
#include <guikit/ctrl.hxx>
#include <shapekit/dlgcontrols.hxx>

namespace qd
{
PrintOptionsQueryDialog::PrintOptionsQueryDialog(::Window* pParent) : ModalDialog(pParent)
{
    using shapekit::placeControl;
    SetText(rtl::OUString(u"Print Options"));
    SetOutputSizePixel(Size(460, 150));
    placeControl<FixedText>(this, FT_QUESTION, 12, 12, 350, 20,
                            u"The page is larger than the printer's paper.");
    placeControl<RadioButton>(this, RB_FIT, 12, 44, 350, 20, u"~Fit the page to the paper")
        ->Check();
    placeControl<RadioButton>(this, RB_SPREAD, 12, 70, 350, 20,
                              u"~Spread the page over several sheets");
    placeControl<RadioButton>(this, RB_CUT, 12, 96, 350, 20, u"~Cut what lies outside the paper");
    placeControl<OKButton>(this, BTN_OK, 376, 12, 72, 24, u"OK");
    placeControl<CancelButton>(this, BTN_CANCEL, 376, 42, 72, 24, u"Cancel");
}

// The answer comes from the live buttons, so the dialog must still exist when this is called. It
// does not tell OK from Cancel; that has to come from how the dialog ended.
PrintOptionsQueryDialog::Choice PrintOptionsQueryDialog::GetChoice() const
{
    // Only two buttons are tested and fitting is what remains, so there is an answer whatever the
    // buttons' state. With RB_CUT checked the first test fails and the second returns 3.
    if (GetControl<RadioButton>(RB_SPREAD)->IsChecked())
        return CHOICE_SPREAD;
    if (GetControl<RadioButton>(RB_CUT)->IsChecked())
        return CHOICE_CUT;
    return CHOICE_FIT;
}
} // namespace qd
