// Kinds of the presentation document's pages and the values pages keep for the slide show.
#pragma once

#include <sal/types.h>

enum PageKind : sal_Int32
{
    PK_STANDARD = 0, // a slide in a presentation, a page in a drawing
    PK_NOTES = 1,
    PK_HANDOUT = 2
};

/** The auto layout of a page; the layouts themselves are added with their geometry. */
using AutoLayout = sal_Int32;
inline constexpr AutoLayout AUTOLAYOUT_NONE = 20;

/** How the slide show leaves a page; the page only stores it. */
using PresChange = sal_Int32;

// Resource ids of the page names and the default layout.
inline constexpr sal_uInt16 STR_PAGE_NUMBERED = 20754;
inline constexpr sal_uInt16 STR_LAYOUT_DEFAULT_NAME = 20795;
inline constexpr sal_uInt16 STR_NOTES = 20797;
inline constexpr sal_uInt16 STR_HANDOUT = 20798;
inline constexpr sal_uInt16 STR_PAGE = 20862;
inline constexpr sal_uInt16 STR_PAGE_NAME = 21060;
// The status bar's label of the slide a selection stands on.
inline constexpr sal_uInt16 STR_SD_PAGE = 20272;

// Standard layers: 0 layout, 2 background objects.
inline constexpr sal_uInt8 QD_LAYER_LAYOUT = 0;
inline constexpr sal_uInt8 QD_LAYER_BACKGROUNDOBJECTS = 2;

// Auto layouts the module's code treats by value.
inline constexpr AutoLayout AUTOLAYOUT_TITLE = 0; // the title slide, with areas of its own
inline constexpr AutoLayout AUTOLAYOUT_TITLE_CONTENT = 1;
inline constexpr AutoLayout AUTOLAYOUT_NOTES = 21;
// Handout layouts: the number of slide previews on the page.
inline constexpr AutoLayout AUTOLAYOUT_HANDOUT1 = 22;
inline constexpr AutoLayout AUTOLAYOUT_HANDOUT2 = 23;
inline constexpr AutoLayout AUTOLAYOUT_HANDOUT3 = 24;
inline constexpr AutoLayout AUTOLAYOUT_HANDOUT4 = 25;
inline constexpr AutoLayout AUTOLAYOUT_HANDOUT6 = 26;
inline constexpr AutoLayout AUTOLAYOUT_HANDOUT9 = 31;
