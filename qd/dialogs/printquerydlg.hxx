// The print options query of the module's dialog library: what to do with a page larger than
// the printer's paper (fit it, spread it over sheets, or cut what lies outside the paper).
#pragma once

#include <guikit/dialog.hxx>

namespace qd
{
class PrintOptionsQueryDialog : public ModalDialog
{
public:
    // Local ids of the controls.
    enum : sal_uInt16
    {
        FT_QUESTION = 1,
        RB_FIT,
        RB_SPREAD,
        RB_CUT,
        BTN_OK,
        BTN_CANCEL
    };
    // The choices, as the print manager reads them.
    enum Choice : sal_uInt16
    {
        CHOICE_FIT = 1,
        CHOICE_SPREAD = 2,
        CHOICE_CUT = 3
    };

    /** Fitting the page to the paper is chosen at first. */
    explicit PrintOptionsQueryDialog(::Window* pParent);
    Choice GetChoice() const;
};
} // namespace qd
