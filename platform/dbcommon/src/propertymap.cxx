// The property names of the driver objects by number.
#include <dbcommon/propertymap.hxx>

namespace dbtools
{

rtl::OUString OPropertyMap::getNameByIndex(sal_Int32 nId)
{
    static const char* const s_aNames[PROPERTY_ID_LAST + 1] = {
        nullptr,
        "QueryTimeOut",
        "MaxFieldSize",
        "MaxRows",
        "CursorName",
        "ResultSetConcurrency",
        "ResultSetType",
        "FetchDirection",
        "FetchSize",
        "EscapeProcessing",
        "UseBookmarks",
        "Name",
        "Type",
        "TypeName",
        "Precision",
        "Scale",
        "IsNullable",
        "IsAutoIncrement",
        "IsRowVersion",
        "Description",
        "DefaultValue",
        "ReferencedTable",
        "UpdateRule",
        "DeleteRule",
        "Catalog",
        "IsUnique",
        "IsPrimaryKeyIndex",
        "IsClustered",
        "IsAscending",
        "SchemaName",
        "CatalogName",
        "Command",
        "CheckOption",
        "Password",
        "RelatedColumn",
        "Function",
        "TableName",
        "RealName",
        "DbasePrecisionChanged",
        "IsCurrency",
        "IsBookmarkable",
        "HY010",
        "Label",
        "Delimiter",
        "FormatKey",
        "Locale",
        "IM001",
        "CanUpdateInsertedRows",
        "IsSearchable",
        "AutoIncrementCreation",
        "Privileges",
        "AggregateFunction",
    };
    if (nId < 1 || nId > PROPERTY_ID_LAST)
        return rtl::OUString();
    return rtl::OUString::createFromAscii(s_aNames[nId]);
}

} // namespace dbtools
