// Numbers the module's style code shares: resource ids of the style names and the help ids
// that tell a sheet's role.
#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

inline constexpr sal_uInt16 STR_LAYOUT_TITLE = 20777;
inline constexpr sal_uInt16 STR_LAYOUT_OUTLINE = 20778;
inline constexpr sal_uInt16 STR_LAYOUT_BACKGROUNDOBJECTS = 20779;
inline constexpr sal_uInt16 STR_LAYOUT_BACKGROUND = 20780;
inline constexpr sal_uInt16 STR_LAYOUT_NOTES = 20781;
inline constexpr sal_uInt16 STR_LAYOUT_SUBTITLE = 20804;

inline constexpr sal_uInt16 STR_PSEUDOSHEET_TITLE = 20830;
inline constexpr sal_uInt16 STR_PSEUDOSHEET_OUTLINE = 20831;
inline constexpr sal_uInt16 STR_PSEUDOSHEET_BACKGROUNDOBJECTS = 20832;
inline constexpr sal_uInt16 STR_PSEUDOSHEET_BACKGROUND = 20833;
inline constexpr sal_uInt16 STR_PSEUDOSHEET_NOTES = 20834;
inline constexpr sal_uInt16 STR_PSEUDOSHEET_SUBTITLE = 20835;

inline constexpr sal_uInt32 HID_STANDARD_STYLESHEET_NAME = 59838;
inline constexpr sal_uInt32 HID_PSEUDOSHEET_TITLE = 59853;
inline constexpr sal_uInt32 HID_PSEUDOSHEET_OUTLINE = 59854; // + level 1..9
inline constexpr sal_uInt32 HID_PSEUDOSHEET_BACKGROUNDOBJECTS = 59864;
inline constexpr sal_uInt32 HID_PSEUDOSHEET_BACKGROUND = 59865;
inline constexpr sal_uInt32 HID_PSEUDOSHEET_NOTES = 59866;
inline constexpr sal_uInt32 HID_PSEUDOSHEET_SUBTITLE = 59869;
inline constexpr sal_uInt32 HID_DEFAULT_CELL_STYLE = 59962;

/** Separates the layout name from the style name in a layout style sheet's name. */
inline constexpr char QD_LT_SEPARATOR[] = "~LT~";

/** The master part of a layout name ("Name~LT~Outline" gives "Name"). */
inline rtl::OUString QdLayoutMasterName(const rtl::OUString& rLayoutName)
{
    const sal_Int32 nPos = rLayoutName.indexOf(rtl::OUString::createFromAscii(QD_LT_SEPARATOR));
    return nPos < 0 ? rLayoutName : rLayoutName.copy(0, nPos);
}

/** The layout name of a master ("Name" gives "Name~LT~" and the outline style's name). */
rtl::OUString QdLayoutFullName(const rtl::OUString& rMasterName);

/** Mask of the sheets the module makes itself, of pseudo sheets, of sheets the user makes. */
inline constexpr sal_uInt16 QD_LAYOUTSHEET_MASK = 0x7FFF;
inline constexpr sal_uInt16 QD_PSEUDOSHEET_MASK = 0x4000;
