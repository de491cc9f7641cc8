// The clipboard format numbers transferables offer their data in.

#pragma once

#include <sal/types.h>

// Fixes one number for each data format, so that code offering data and code asking for it can
// compare plain integers. The numbers are distinct and rise down the list with gaps, as from 3 to
// 5 or 19 to 51, so a new format needs a number not yet used here.
inline constexpr sal_uInt32 QOT_FORMAT_STRING = 1;
inline constexpr sal_uInt32 QOT_FORMAT_BITMAP = 2;
inline constexpr sal_uInt32 QOT_FORMAT_GDIMETAFILE = 3;
inline constexpr sal_uInt32 QOT_FORMAT_FILE = 5;
inline constexpr sal_uInt32 QOT_FORMAT_FILE_LIST = 6;
inline constexpr sal_uInt32 QOT_FORMAT_RTF = 10;
// The name prefix changes here but the numbering runs on, so both groups fit one variable or
// switch without clashing.
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_DRAWING = 11;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_SVXB = 12;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_SVIM = 13;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_XFA = 14;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_EDITENGINE = 15;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_NETSCAPE_BOOKMARK = 18;
// A tree's drag: the record naming the tree it started from (QvTreeListBoxDragRecord).
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_TREELISTBOX = 19;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_HTML = 51;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_HTML_SIMPLE = 52;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_DBFIELD = 78;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_SBA_TABED = 80; // rows of the table design
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_OBJECTDESCRIPTOR = 83;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_LINKSRCDESCRIPTOR = 84;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_EMBED_SOURCE = 85;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_EMBEDDED_OBJ = 87;
// The OLE variants have numbers of their own: a test for 87 does not match 92.
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_EMBEDDED_OBJ_OLE = 92;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_EMBED_SOURCE_OLE = 93;
inline constexpr sal_uInt32 QOT_FORMATSTR_ID_OBJECTDESCRIPTOR_OLE = 94;
