// The numbers of the module's string resources (res/<language>/vov.res).

#pragma once

#include <sal/types.h>

namespace dared
{

// Gives names to the numbers under which the module's texts lie in its resource file, so that code
// such as the connection helper can ask for a text by constant. A value here and the number in the
// resource have to change together, in each language, or a lookup gets another text or misses its
// own.
inline constexpr sal_uInt16 QUERY_CONNECTION_LOST = 19202;
// The column titles of the table privileges grid.
inline constexpr sal_uInt16 STR_TABLE_PRIV_NAME = 19240;
inline constexpr sal_uInt16 STR_TABLE_PRIV_INSERT = 19241;
inline constexpr sal_uInt16 STR_TABLE_PRIV_DELETE = 19242;
inline constexpr sal_uInt16 STR_TABLE_PRIV_UPDATE = 19243;
inline constexpr sal_uInt16 STR_TABLE_PRIV_ALTER = 19244;
inline constexpr sal_uInt16 STR_TABLE_PRIV_REFERENCE = 19245;
inline constexpr sal_uInt16 STR_TABLE_PRIV_DROP = 19246;
inline constexpr sal_uInt16 STR_TABLE_PRIV_SELECT = 19247;
inline constexpr sal_uInt16 STR_ALL_TABLES_AND_VIEWS = 19248;
inline constexpr sal_uInt16 STR_NOTABLEINFO = 19251;
inline constexpr sal_uInt16 STR_ALL_VIEWS = 19252;
inline constexpr sal_uInt16 STR_ALL_TABLES = 19253;
inline constexpr sal_uInt16 STR_UNDO_COLON = 19360;
inline constexpr sal_uInt16 STR_REDO_COLON = 19361;
inline constexpr sal_uInt16 STR_FILE_DOES_NOT_EXIST = 19363;
// The connection helper replaces $buttontext$ in this text with the label of the dialog's More
// button, so a translation has to keep that placeholder unchanged.
inline constexpr sal_uInt16 STR_WARNINGS_DURING_CONNECT = 19364;
inline constexpr sal_uInt16 STR_NAME_ALREADY_EXISTS = 19365;
inline constexpr sal_uInt16 STR_CONNECTION_LOST = 19562;
inline constexpr sal_uInt16 STR_ERROR_DIALOG_TITLE = 19563;
inline constexpr sal_uInt16 STR_SQL_INSERT_ERROR = 19566;
inline constexpr sal_uInt16 STR_TABLE_NOT_IN_FILTER = 19567;
inline constexpr sal_uInt16 STR_QRY_CONTINUE = 19569;
inline constexpr sal_uInt16 STR_BUTTON_TEXT_ALL = 19574;
inline constexpr sal_uInt16 STR_QUERY_UNDO_MODIFYSQLEDIT = 19581;
/** String 1 of the character set block 19202, numbered as block * 100 + string. */
inline constexpr sal_uInt32 STR_RSC_CHARSETS_SYSTEM = 1920201;

} // namespace dared
