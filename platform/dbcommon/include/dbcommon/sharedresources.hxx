// The drivers' error texts by number, with their placeholders.

#pragma once

#include <rtl/ustring.hxx>
#include <sal/types.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace connectivity
{

/** Numbers of the error texts (the resource module "cnr"). */
namespace ResourceId
{
enum : sal_uInt32
{
    STR_NO_HOSTNAME = 1016,
    STR_NO_BASEDN = 1017,
    STR_NO_TABLE_NAME_ADDRESSBOOK = 1027,
    STR_NO_COUNT_SUPPORT = 1028,
    STR_QUERY_KIND_NOT_SUPPORTED = 1029,
    STR_LIBRARY_ENTRY_MISSING = 1030,
    STR_URL_NOT_ACCEPTED = 1203,
    STR_FILE_NOT_FOUND = 1204, ///< $filename$
    STR_QUERY_TOO_COMPLEX = 1205,
    STR_LIKE_ON_NON_COLUMN = 1207,
    STR_QUERY_INVALID_LIKE_PATTERN = 1208,
    STR_NOT_LIKE_TOO_COMPLEX = 1209,
    STR_UNKNOWN_COLUMN_NAME = 1212, ///< $columnname$
    STR_CLASS_NOT_LOADED = 1213,    ///< $classname$
    STR_CLASSPATH_UNUSABLE = 1214,  ///< $classpath$
    STR_UNKNOWN_PARA_TYPE = 1215,   ///< $position$
    STR_UNKNOWN_COLUMN_TYPE = 1218, ///< $position$
    STR_ROW_ALREADY_DELETED = 1219,
    STR_COLUMN_NOT_UPDATEABLE = 1220, ///< $position$
    STR_NO_JAVA = 1222,
    STR_NO_RESULTSET = 1223,
    STR_NO_ROWCOUNT = 1224,
    STR_PARAMETERS_MISSING = 1230,
    STR_PRIVILEGE_NOT_GRANTED = 1231,
    STR_PRIVILEGE_NOT_REVOKED = 1232,
    STR_INVALID_BOOKMARK = 1233,
    STR_NO_INPUTSTREAM = 1235,
    STR_INVALID_PARA_COUNT = 1237,     ///< $pos$, $count$
    STR_ERROR_LOADING_DOCUMENT = 1300, ///< $exception_type$, $error_message$
    STR_COULD_NOT_DELETE_INDEX = 1400,
    STR_ONL_ONE_COLUMN_PER_INDEX = 1415,
    STR_INDEX_NOT_UNIQUE = 1401,
    STR_INVALID_DBASE_FILE = 1402,           ///< $filename$ or $name$
    STR_COULD_NOT_DELETE_FILE = 1403,        ///< $name$
    STR_INVALID_COLUMN_TYPE = 1404,          ///< $columnname$
    STR_INVALID_COLUMN_PRECISION = 1405,     ///< $columnname$
    STR_INVALID_PRECISION_SCALE = 1406,      ///< $columnname$
    STR_COLUMN_NAME_TOO_LONG = 1407,         ///< $columnname$
    STR_DUPLICATE_VALUE_IN_COLUMN = 1408,    ///< $columnname$
    STR_INVALID_COLUMN_DECIMAL_VALUE = 1409, ///< $columnname$, $precision$, $scale$, $value$
    STR_COLUMN_NOT_ALTERABLE = 1410,         ///< $columnname$
    STR_COLUMN_NOT_ADDABLE = 1411,           ///< $columnname$
    STR_COLUMN_NOT_DROP = 1412,              ///< $position$
    STR_COULD_NOT_CREATE_ALTER_TABLE = 1413,
    STR_SQL_NAME_ERROR = 1416,
    STR_INDEX_FILE_EXISTS = 1417,    ///< $filename$
    STR_INVALID_COLUMN_VALUE = 1418, ///< $columnname$
    STR_TABLE_NOT_FOUND = 1419,      ///< $tablename$
    STR_INVALID_VARIANT_CONVERSION = 1459,
    STR_NO_CONNECTION_OPEN = 1460,
    STR_QUERY_COMPLEX_COUNT = 1550,
    STR_QUERY_INVALID_BETWEEN = 1551,
    STR_TABLE_READONLY = 1552,
    STR_DELETE_ROW_WHILE_SHOWN = 1553,
    STR_URI_SYNTAX_ERROR = 1554, ///< $URL$
    STR_QUERY_MORE_TABLES = 1555,
    STR_QUERY_NO_TABLE = 1556,
    STR_QUERY_NO_COLUMN = 1557,
    STR_QUERY_FUNCTION_NOT_SUPPORTED = 1558,
    STR_QUERY_UNKNOWN_TABLE = 1559, ///< $tablename$, $filename$
    STR_QUERY_CREATE_TABLE = 1560,
    STR_QUERY_TABLE_NAME_REFUSED = 1561, ///< $tablename$
    STR_QUERY_SORT_KEY = 1562,           ///< $item$
    STR_QUERY_GROUP_BY = 1563,
    STR_QUERY_UNION = 1564,
    STR_QUERY_SELECT_ITEM = 1565,         ///< $expression$
    STR_QUERY_ASSIGNED_EXPRESSION = 1566, ///< $columnname$
    STR_QUERY_VALUE_COUNT = 1567,         ///< $columns$, $values$
    STR_QUERY_INSERT_ONE_ROW = 1568,
    STR_QUERY_SUBQUERY = 1569,
    STR_NO_STORAGE = 1750,
    STR_INVALID_FILE_URL = 1751,
    STR_NO_TABLE_CONTAINER = 1752,
    STR_NO_TABLENAME = 1754, ///< $tablename$
    STR_NO_DOCUMENTUI = 1755,
};

/** The images of the module, by number: a PNG file each. */
enum class ImageId : sal_uInt32
{
    LINKED_TEXT_TABLE = 1756,
    LINKED_TEXT_TABLE_HIGH_CONTRAST = 1757,
};
} // namespace ResourceId

/** The error texts, read through the office's resource manager (module "cnr"); when the
    office has no text for a number, the texts installed beside the library are used, and
    failing those the manager's placeholder. */
class SharedResources
{
public:
    using Substitution = std::pair<const char*, rtl::OUString>;

    rtl::OUString getResourceString(sal_uInt32 nId) const;
    /** The text with each placeholder (such as "$columnname$") replaced by its value;
        placeholders of the form $name$ that are left over are dropped. */
    rtl::OUString getResourceStringWithSubstitution(sal_uInt32 nId, const char* pPlaceholder,
                                                    const rtl::OUString& rValue) const;
    rtl::OUString getResourceStringWithSubstitution(sal_uInt32 nId, const char* pPlaceholder1,
                                                    const rtl::OUString& rValue1,
                                                    const char* pPlaceholder2,
                                                    const rtl::OUString& rValue2) const;
    rtl::OUString
    getResourceStringWithSubstitution(sal_uInt32 nId,
                                      std::initializer_list<Substitution> aSubstitutions) const;

    /** The path of an image of the module (a PNG file), found as the texts are; empty when
        neither the office nor the library's directory has it. */
    std::string getImageFile(ResourceId::ImageId eId) const;

    /** The resource module of these texts. */
    static const char* moduleName() { return "cnr"; }
};

} // namespace connectivity
