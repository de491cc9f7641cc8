#pragma once
// Presentation object kinds, the auto layout table and what a view tells the page when it asks
// whether a presentation object is painted.

#include <pres.hxx>

#include <basetools/gen.hxx>
#include <sal/types.h>

#include <array>
#include <vector>

class QdDrawDocument;
class QdStyleSheet;
class QdrObject;
class QdrOutliner;
class QdrPage;
class QdrTextObj;
class QfxStyleSheet;

/** The kind of a placeholder a page owns on behalf of its layout. */
enum PresObjKind : sal_Int32
{
    PRESOBJ_NONE = 0,
    PRESOBJ_TITLE = 1,
    PRESOBJ_OUTLINE = 2,
    PRESOBJ_TEXT = 3,
    PRESOBJ_GRAPHIC = 4,
    PRESOBJ_OBJECT = 5,
    PRESOBJ_CHART = 6,
    PRESOBJ_ORGCHART = 7,
    PRESOBJ_TABLE = 8,
    PRESOBJ_IMAGE = 9, // no placeholder is made for it
    PRESOBJ_BACKGROUND = 10,
    PRESOBJ_PAGE = 11,
    PRESOBJ_HANDOUT = 12,
    PRESOBJ_NOTES = 13,
    PRESOBJ_HEADER = 14,
    PRESOBJ_FOOTER = 15,
    PRESOBJ_DATETIME = 16,
    PRESOBJ_SLIDENUMBER = 17
};

// Resource ids of the placeholders' prompt texts and their bitmaps.
inline constexpr sal_uInt16 STR_PRESOBJ_TITLE = 20755;
inline constexpr sal_uInt16 STR_PRESOBJ_OUTLINE = 20756;
inline constexpr sal_uInt16 STR_PRESOBJ_TEXT = 20757;
inline constexpr sal_uInt16 STR_PRESOBJ_GRAPHIC = 20758;
inline constexpr sal_uInt16 STR_PRESOBJ_OBJECT = 20759;
inline constexpr sal_uInt16 STR_PRESOBJ_CHART = 20760;
inline constexpr sal_uInt16 STR_PRESOBJ_ORGCHART = 20761;
inline constexpr sal_uInt16 STR_PRESOBJ_TABLE = 20762;
inline constexpr sal_uInt16 BMP_PRESOBJ_GRAPHIC = 20764;
inline constexpr sal_uInt16 BMP_PRESOBJ_OBJECT = 20765;
inline constexpr sal_uInt16 BMP_PRESOBJ_CHART = 20766;
inline constexpr sal_uInt16 BMP_PRESOBJ_ORGCHART = 20767;
inline constexpr sal_uInt16 BMP_PRESOBJ_TABLE = 20768;
inline constexpr sal_uInt16 STR_PRESOBJ_MPTITLE = 20782;
inline constexpr sal_uInt16 STR_PRESOBJ_MPOUTLINE = 20783;
inline constexpr sal_uInt16 STR_PRESOBJ_MPOUTLLAYER2 = 20784; // .. 20791 for levels 2 .. 9
inline constexpr sal_uInt16 STR_PRESOBJ_MPNOTESTITLE = 20792;
inline constexpr sal_uInt16 STR_PRESOBJ_MPNOTESTEXT = 20793;
inline constexpr sal_uInt16 STR_PRESOBJ_NOTESTEXT = 20794;

/** Values of the field item (which-id 4038) on the feature character that starts the text of a
    header, footer, date-and-time or slide-number placeholder. */
inline constexpr sal_uInt16 QD_FIELD_HEADER = 1;
inline constexpr sal_uInt16 QD_FIELD_FOOTER = 2;
inline constexpr sal_uInt16 QD_FIELD_DATETIME = 3;
inline constexpr sal_uInt16 QD_FIELD_PAGE = 4;

namespace qd
{
/** One entry of the auto layout table: the arrangement of the areas and up to five kinds
    (PRESOBJ_NONE ends the list), each with its writing direction. */
struct AutoLayoutEntry
{
    sal_Int32 arrangement = 0;
    PresObjKind kinds[5] = {};
    bool vertical[5] = {};
};

/** The entry of a layout; values outside 0 .. 31 give that of AUTOLAYOUT_NONE. */
const AutoLayoutEntry& GetAutoLayoutEntry(AutoLayout layout);

/** What the view that paints a page tells about itself; the drawing layer has no views, so
    the caller fills in its answers. */
struct PresObjPaintContext
{
    /** The drawing object of the view-object contact (null: nothing is painted). */
    const QdrObject* object = nullptr;
    /** The page the view visualises (V). */
    QdrPage* visualizedPage = nullptr;
    /** The platform's own visibility check for the page. */
    bool pageVisible = true;
    /** The object contact's mode query (S): true for previews and slide shows. */
    bool modeQuery = false;
    /** The object contact has a page view whose page differs from the visualised one (O). */
    bool otherPageView = false;
    /** Master page content is being painted beneath a page. */
    bool paintingMasterBeneathPage = false;
    /** There is a current document shell whose view shell edits master pages. */
    bool masterPageEditing = false;
};
} // namespace qd
