// Position and size of the marked objects: the geometry items the view gives and takes
// (QdrView::GetGeoAttrFromMarked, SetGeoAttrToMarked), the position and size dialog over them,
// and the caption dialog, which shows a caption's line and area beside its position and size.

#pragma once

#include <shapekit/attrfielddlg.hxx>

#include <sal/types.h>

// Lengths in the model's unit (1/100 mm); the frame is the union of the marked objects' snap
// rectangles. The angle is in 1/100 degree, counter-clockwise, shared by all marked objects (or
// undecided). The flags are the objects' position and size protection.
inline constexpr sal_uInt16 SID_ATTR_TRANSFORM_POS_X = 10088;        // QfxInt32Item
inline constexpr sal_uInt16 SID_ATTR_TRANSFORM_POS_Y = 10089;        // QfxInt32Item
inline constexpr sal_uInt16 SID_ATTR_TRANSFORM_WIDTH = 10090;        // QfxUInt32Item
inline constexpr sal_uInt16 SID_ATTR_TRANSFORM_HEIGHT = 10091;       // QfxUInt32Item
inline constexpr sal_uInt16 SID_ATTR_TRANSFORM_ANGLE = 10092;        // QfxInt32Item
inline constexpr sal_uInt16 SID_ATTR_TRANSFORM_PROTECT_POS = 10236;  // QfxBoolItem
inline constexpr sal_uInt16 SID_ATTR_TRANSFORM_PROTECT_SIZE = 10237; // QfxBoolItem

// The geometry items as zero-terminated which pairs, for sets that carry them.
extern const sal_uInt16 aQvxTransformRanges[];

// Position X and Y, width and height, the rotation angle in whole degrees, and the protection.
class QvxTransformTabDialog : public QvxAttrFieldDialog
{
public:
    QvxTransformTabDialog(Window* pParent, const QfxItemSet& rGeoAttrs);
};

// A caption's position and size, then its line and area.
class QvxCaptionTabDialog : public QvxAttrFieldDialog
{
public:
    QvxCaptionTabDialog(Window* pParent, const QfxItemSet& rInAttrs);
    // The which pairs of what the dialog shows, of the pool's ranges (zero-terminated).
    static const sal_uInt16* GetInputRanges();
};
