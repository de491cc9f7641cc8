// The controls of the form controls' font dialog (service "com.tav.quor.form.ControlFontDialog"),
// by their local ids in the dialog, for those who fill it in without a screen.

#pragma once

#include <sal/types.h>

namespace controlfontdialog
{
constexpr sal_uInt16 ID_FONT_NAME = 1; // list box: the font names the device offers
constexpr sal_uInt16 ID_TYPEFACE = 2;  // list box: positions of the Typeface values below
constexpr sal_uInt16 ID_FONT_SIZE = 3; // numeric field: points

// The typeface list's entries by position: bit 0 bold, bit 1 italic.
enum Typeface : sal_uInt16
{
    TYPEFACE_REGULAR = 0,
    TYPEFACE_BOLD = 1,
    TYPEFACE_ITALIC = 2,
    TYPEFACE_BOLD_ITALIC = 3
};
} // namespace controlfontdialog
