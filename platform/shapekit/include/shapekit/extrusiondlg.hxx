// The dialogs the extrusion and fontwork bars open for a value of one's own: the extrusion
// depth in a length unit and the fontwork character spacing in percent.

#pragma once

#include <guikit/dialog.hxx>
#include <guikit/field.hxx>

namespace qvx
{
class ExtrusionDepthDialog : public Dialog
{
public:
    enum : sal_uInt16
    {
        FT_DEPTH = 1,
        MTR_DEPTH,
        BTN_OK,
        BTN_CANCEL
    };
    /** The depth in 1/100 mm, shown in the unit (a length unit; others show centimetres). */
    ExtrusionDepthDialog(Window* pParent, double fDepth, FieldUnit eUnit);
    /** The depth entered, in 1/100 mm. */
    double getDepth() const;
};

class FontworkCharacterSpacingDialog : public Dialog
{
public:
    enum : sal_uInt16
    {
        FT_SPACING = 1,
        MTR_SPACING,
        BTN_OK,
        BTN_CANCEL
    };
    /** The spacing in percent of the letters' normal width. */
    FontworkCharacterSpacingDialog(Window* pParent, sal_Int32 nScale);
    sal_Int32 getScale() const;
};
} // namespace qvx
