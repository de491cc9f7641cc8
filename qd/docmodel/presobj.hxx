// Presentation object kinds, the auto layout table and what a view tells the page when it asks
// whether a presentation object is painted.
#pragma once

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

// Resource ids of the names a master page's placeholders show in an editing view.
inline constexpr sal_uInt16 STR_PLACEHOLDER_DESCRIPTION_TITLE = 20684;
inline constexpr sal_uInt16 STR_PLACEHOLDER_DESCRIPTION_OUTLINE = 20685;
inline constexpr sal_uInt16 STR_PLACEHOLDER_DESCRIPTION_FOOTER = 20686;
inline constexpr sal_uInt16 STR_PLACEHOLDER_DESCRIPTION_HEADER = 20687;
inline constexpr sal_uInt16 STR_PLACEHOLDER_DESCRIPTION_DATETIME = 20688;
inline constexpr sal_uInt16 STR_PLACEHOLDER_DESCRIPTION_NUMBER = 20689;
inline constexpr sal_uInt16 STR_PLACEHOLDER_DESCRIPTION_SLIDE = 20690;
inline constexpr sal_uInt16 STR_PLACEHOLDER_DESCRIPTION_NOTES = 20691;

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

namespace qd
{
/** How an auto layout divides the layout area among its placeholders (area 0 is the title's,
    areas 1 .. 4 the others' in layout order). The values are the layouts' arrangement types. */
enum class Arrangement : sal_Int32
{
    Whole = 0,                // every placeholder gets the whole layout area
    TwoColumns = 1,           // two full-height columns, exchanged right to left
    ColumnAndTwoCells = 2,    // a full-height first column, two cells in the second
    TwoCellsAndColumn = 3,    // two cells in the first column, a full-height second column
    TwoRows = 4,              // two full-width rows
    TwoCellsAndRow = 5,       // two cells above, one row across both columns below
    FourCells = 6,            // two columns of two cells
    VerticalTitleTwoRows = 7, // a vertical title beside two rows
    VerticalTitleOneArea = 8, // a vertical title beside one area
    TwoColumnsFixed = 9       // two full-height columns, kept in place right to left
};

/** One entry of the auto layout table: the arrangement of the areas and up to five kinds
    (PRESOBJ_NONE ends the list), each with its writing direction. */
struct AutoLayoutEntry
{
    Arrangement meArrangement = Arrangement::Whole;
    PresObjKind maKinds[5] = {};
    bool maVertical[5] = {};
};

/** The entry of a layout; values outside 0 .. 31 give that of AUTOLAYOUT_NONE. */
const AutoLayoutEntry& GetAutoLayoutEntry(AutoLayout nLayout);

/** What the view that paints a page tells about itself; the drawing layer has no views, so
    the caller fills in its answers. */
struct PresObjPaintContext
{
    /** The drawing object of the view-object contact (null: nothing is painted). */
    const QdrObject* mpObject = nullptr;
    /** The page the view visualises (V). */
    QdrPage* mpVisualizedPage = nullptr;
    /** The platform's own visibility check for the page. */
    bool mbPageVisible = true;
    /** The object contact's mode query (S): true for previews and slide shows. */
    bool mbModeQuery = false;
    /** The object contact has a page view whose page differs from the visualised one (O). */
    bool mbOtherPageView = false;
    /** Master page content is being painted beneath a page. */
    bool mbPaintingMasterBeneathPage = false;
    /** There is a current document shell whose view shell edits master pages. */
    bool mbMasterPageEditing = false;
};
} // namespace qd
