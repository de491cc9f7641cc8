// The schema rowsets of the ODBC provider: ODBC's catalog functions answered in the columns
// OLE DB names for tables, columns, keys, indexes, types, catalogs, schemas, procedures and
// their parameters, and the privileges on tables and columns.
#include "objects.hxx"

#include <functional>
#include <optional>

namespace ado::provider
{

namespace
{

using Row = std::vector<CComVariant>;

// The restriction at a position as UTF-8; none for an empty or missing one.
bool restriction(const VARIANT& rList, LONG n, std::string& rOut)
{
    // The test is for exactly an array of VARIANTs. An omitted argument, a single string or an
    // array of another element type sets no restriction and raises no error.
    if (rList.vt != (VT_ARRAY | VT_VARIANT) || !rList.parray)
        return false;
    // The preset bounds describe an empty array, so if the bound calls fail, position 0 is already
    // past the end and counts as missing.
    LONG nLow = 0, nHigh = -1;
    SafeArrayGetLBound(rList.parray, 1, &nLow);
    SafeArrayGetUBound(rList.parray, 1, &nHigh);
    // Positions count from the array's own lower bound, because script and Basic callers may pass
    // arrays starting at 1. With bounds 1 to 3, position 2 reads element 3, and position 3 gives
    // 4, which is past the end and so no restriction.
    LONG i = nLow + n;
    if (i > nHigh)
        return false;
    // SafeArrayGetElement copies the element, and the CComVariant frees that copy on every return.
    // An element that is not a BSTR, such as VT_EMPTY, VT_NULL or a number, leaves the position
    // unrestricted.
    CComVariant a;
    if (FAILED(SafeArrayGetElement(rList.parray, &i, &a)) || a.vt != VT_BSTR)
        return false;
    rOut = toUtf8(a.bstrVal);
    return true;
}

// Up to six restrictions by position. What a position means depends on the schema asked for:
// position 3 is the table type for tables, the column for columns and the grantor for table
// privileges. Foreign keys use all six.
struct Restrictions
{
    // The text at a position counts only where the flag beside it in b is set. Code that compares
    // a text itself, as the row filters in runSchema do, has to test the flag first.
    std::string a[6];
    bool b[6] = {};
    // A null pointer is how ODBC's catalog functions are told that an argument does not restrict.
    // The pointer leads into this object's own string, so the object must outlive the call and its
    // text must not change meanwhile. ODBC takes these arguments as non-const, hence the non-const
    // method.
    SQLCHAR* p(int i) { return b[i] ? reinterpret_cast<SQLCHAR*>(a[i].data()) : nullptr; }
    // The length in bytes of the UTF-8 text, passed together with p(i) so that the driver need not
    // look for a terminator.
    SQLSMALLINT n(int i) const { return b[i] ? SQLSMALLINT(a[i].size()) : 0; }
};

// One output column: its name, type and the ODBC result column it comes from (0: none).
struct Out
{
    // Points to a string literal in the tables below, so it stays valid for the life of the
    // program.
    const char16_t* pName;
    // Does two jobs: it is the type announced for the output column, and it picks the VARIANT type
    // that converted() produces for the value.
    DataTypeEnum eType;
    // Counts from 1 as ODBC's documentation does, while the raw row handed to a Fix counts from 0.
    // ODBC column 11 is therefore nFrom 11 here but rIn[10] in a Fix.
    int nFrom;
};

// Brings a fetched value to the VARIANT type that suits an output column. It does not report
// failure: a missing value, or one that cannot be converted, becomes NULL, so one odd cell does
// not cost the whole rowset.
CComVariant converted(const VARIANT& r, DataTypeEnum eType)
{
    CComVariant a;
    if (r.vt == VT_NULL || r.vt == VT_EMPTY)
    {
        a.vt = VT_NULL;
        return a;
    }
    // The small and unsigned integer types share VT_I4, so the VARIANT can be wider than the
    // announced type. Whatever is neither Boolean nor one of these integers becomes text. GUID and
    // date columns never get here, since their table entries all have source 0.
    VARTYPE vt = eType == adBoolean ? VARTYPE(VT_BOOL)
                 : eType == adInteger || eType == adUnsignedInt || eType == adUnsignedSmallInt ||
                         eType == adSmallInt
                     ? VARTYPE(VT_I4)
                     : VARTYPE(VT_BSTR);
    // 64-bit values are narrowed by a cast and not by VariantChangeType, which would report an
    // overflow for a large one and so turn it into NULL. The cast keeps the low 32 bits.
    if (r.vt == VT_I8 && vt == VT_I4)
    {
        a.vt = VT_I4;
        a.lVal = LONG(r.llVal);
        return a;
    }
    if (FAILED(VariantChangeType(&a, &r, 0, vt)))
        a.vt = VT_NULL;
    return a;
}

// The ADO type of an ODBC SQL type number.
CComVariant adoType(const VARIANT& r)
{
    // A type number that cannot be read is looked up as 0, which is ODBC's SQL_UNKNOWN_TYPE, so
    // the caller gets a value in any case.
    CComVariant a;
    if (FAILED(VariantChangeType(&a, &r, 0, VT_I4)))
        a.lVal = 0;
    CComVariant out(LONG(adoTypeOfSql(SQLSMALLINT(a.lVal), false)));
    return out;
}

// Turns ODBC's numeric update or delete rule into the word OLE DB expects. SQL_RESTRICT has no
// case of its own and comes out as NO ACTION, as do NULL and any unknown number.
CComVariant ruleText(const VARIANT& r)
{
    CComVariant a;
    if (r.vt == VT_NULL || FAILED(VariantChangeType(&a, &r, 0, VT_I4)))
        return CComVariant(u"NO ACTION");
    switch (a.lVal)
    {
    case SQL_CASCADE:
        return CComVariant(u"CASCADE");
    case SQL_SET_NULL:
        return CComVariant(u"SET NULL");
    case SQL_SET_DEFAULT:
        return CComVariant(u"SET DEFAULT");
    default:
        return CComVariant(u"NO ACTION");
    }
}

using Fix = std::function<bool(const Row& rIn, Row& rOut)>;

// Reads the whole result of a catalog function and lays each row out by rOut. A row is first
// filled from the source columns, then passed to rFix, which may overwrite cells or drop the row
// by returning false. The two output vectors are assigned only after the last row, so on failure
// they keep what they held.
HRESULT reshape(Connection& rConnection, SQLHSTMT h, const std::vector<Out>& rOut, const Fix& rFix,
                std::vector<ColumnInfo>& rColumns, std::vector<Row>& rRows)
{
    // The driver's own column descriptions serve to fetch the values. Names and types of the
    // output come from rOut, whatever the driver calls its columns.
    std::vector<ColumnInfo> aIn;
    HRESULT hr = describeColumns(h, aIn, rConnection.errors());
    if (FAILED(hr))
        return hr;
    std::vector<ColumnInfo> aColumns;
    for (const Out& r : rOut)
    {
        ColumnInfo a;
        a.aName = r.pName;
        a.eType = r.eType;
        a.nAttributes = adFldIsNullable | adFldMayBeNull;
        aColumns.push_back(a);
    }
    std::vector<Row> aRows;
    for (;;)
    {
        // SQL_NO_DATA is the normal end of the rows and has to be tested before SQL_SUCCEEDED,
        // which is false for it too. A row that arrives with a warning still counts as fetched.
        SQLRETURN rc = SQLFetch(h);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return rConnection.errors().addDiagnostics(SQL_HANDLE_STMT, h);
        Row aRaw;
        hr = fetchRow(h, aIn, aRaw, rConnection.errors());
        if (FAILED(hr))
            return hr;
        Row aRow(rOut.size());
        for (std::size_t i = 0; i < rOut.size(); ++i)
        {
            int n = rOut[i].nFrom;
            // The upper bound covers a driver that returns fewer columns than the table expects:
            // the missing ones read as NULL. Source 0 also gives NULL here, which stays unless the
            // Fix fills the cell.
            if (n > 0 && std::size_t(n) <= aRaw.size())
                aRow[i] = converted(aRaw[std::size_t(n - 1)], rOut[i].eType);
            else
                aRow[i].vt = VT_NULL;
        }
        // The Fix runs after the plain copy, so it can rely on the converted cells being there and
        // has the last word on them. An empty Fix keeps each row as copied.
        if (!rFix || rFix(aRaw, aRow))
            aRows.push_back(std::move(aRow));
    }
    rColumns = std::move(aColumns);
    rRows = std::move(aRows);
    return S_OK;
}

// The order of entries in these tables is part of the contract. The Fix functions in runSchema
// write cells by index, and schemaRows hands out rows without column names, so an entry inserted
// in the middle shifts the meaning of the indexes after it.
const std::vector<Out> s_aTables = {
    {u"TABLE_CATALOG", adVarWChar, 1}, {u"TABLE_SCHEMA", adVarWChar, 2},
    {u"TABLE_NAME", adVarWChar, 3},    {u"TABLE_TYPE", adVarWChar, 4},
    {u"TABLE_GUID", adGUID, 0},        {u"DESCRIPTION", adVarWChar, 5},
    {u"TABLE_PROPID", adInteger, 0},   {u"DATE_CREATED", adDate, 0},
    {u"DATE_MODIFIED", adDate, 0}};
// Source 0 does not mean that a column stays empty. The Fix for columns fills indexes 7, 9, 10,
// 11, 13 and 15, which need more than a copy: the default and null flags, the ADO type, and the
// size under two headings.
const std::vector<Out> s_aColumns = {{u"TABLE_CATALOG", adVarWChar, 1},
                                     {u"TABLE_SCHEMA", adVarWChar, 2},
                                     {u"TABLE_NAME", adVarWChar, 3},
                                     {u"COLUMN_NAME", adVarWChar, 4},
                                     {u"COLUMN_GUID", adGUID, 0},
                                     {u"COLUMN_PROPID", adInteger, 0},
                                     {u"ORDINAL_POSITION", adInteger, 17},
                                     {u"COLUMN_HASDEFAULT", adBoolean, 0},
                                     {u"COLUMN_DEFAULT", adVarWChar, 13},
                                     {u"COLUMN_FLAGS", adInteger, 0},
                                     {u"IS_NULLABLE", adBoolean, 0},
                                     {u"DATA_TYPE", adInteger, 0},
                                     {u"TYPE_GUID", adGUID, 0},
                                     {u"CHARACTER_MAXIMUM_LENGTH", adInteger, 0},
                                     {u"CHARACTER_OCTET_LENGTH", adInteger, 16},
                                     {u"NUMERIC_PRECISION", adInteger, 0},
                                     {u"NUMERIC_SCALE", adSmallInt, 9},
                                     {u"DATETIME_PRECISION", adInteger, 0},
                                     {u"CHARACTER_SET_CATALOG", adVarWChar, 0},
                                     {u"CHARACTER_SET_SCHEMA", adVarWChar, 0},
                                     {u"CHARACTER_SET_NAME", adVarWChar, 0},
                                     {u"COLLATION_CATALOG", adVarWChar, 0},
                                     {u"COLLATION_SCHEMA", adVarWChar, 0},
                                     {u"COLLATION_NAME", adVarWChar, 0},
                                     {u"DOMAIN_CATALOG", adVarWChar, 0},
                                     {u"DOMAIN_SCHEMA", adVarWChar, 0},
                                     {u"DOMAIN_NAME", adVarWChar, 0},
                                     {u"DESCRIPTION", adVarWChar, 12},
                                     {u"TYPE_NAME", adVarWChar, 6}};
const std::vector<Out> s_aPrimaryKeys = {
    {u"TABLE_CATALOG", adVarWChar, 1}, {u"TABLE_SCHEMA", adVarWChar, 2},
    {u"TABLE_NAME", adVarWChar, 3},    {u"COLUMN_NAME", adVarWChar, 4},
    {u"COLUMN_GUID", adGUID, 0},       {u"COLUMN_PROPID", adInteger, 0},
    {u"ORDINAL", adInteger, 5},        {u"PK_NAME", adVarWChar, 6}};
// Follows SQLStatistics, which gives one row per index column, so an index over three columns
// takes three rows told apart by ORDINAL_POSITION. TYPE is copied from source 7 first and then
// replaced by OLE DB's numbering in the Fix.
const std::vector<Out> s_aIndexes = {{u"TABLE_CATALOG", adVarWChar, 1},
                                     {u"TABLE_SCHEMA", adVarWChar, 2},
                                     {u"TABLE_NAME", adVarWChar, 3},
                                     {u"INDEX_CATALOG", adVarWChar, 0},
                                     {u"INDEX_SCHEMA", adVarWChar, 0},
                                     {u"INDEX_NAME", adVarWChar, 6},
                                     {u"PRIMARY_KEY", adBoolean, 0},
                                     {u"UNIQUE", adBoolean, 0},
                                     {u"CLUSTERED", adBoolean, 0},
                                     {u"TYPE", adUnsignedSmallInt, 7},
                                     {u"FILL_FACTOR", adInteger, 0},
                                     {u"INITIAL_SIZE", adInteger, 0},
                                     {u"NULLS", adInteger, 0},
                                     {u"SORT_BOOKMARKS", adBoolean, 0},
                                     {u"AUTO_UPDATE", adBoolean, 0},
                                     {u"NULL_COLLATION", adInteger, 0},
                                     {u"ORDINAL_POSITION", adInteger, 8},
                                     {u"COLUMN_NAME", adVarWChar, 9},
                                     {u"COLUMN_GUID", adGUID, 0},
                                     {u"COLUMN_PROPID", adInteger, 0},
                                     {u"COLLATION", adSmallInt, 0},
                                     {u"CARDINALITY", adInteger, 11},
                                     {u"PAGES", adInteger, 12},
                                     {u"FILTER_CONDITION", adVarWChar, 13},
                                     {u"INTEGRATED", adBoolean, 0}};
// ODBC returns the foreign key's name (12) before the primary key's (13), while OLE DB lists them
// the other way round, so the last source numbers cross on purpose.
const std::vector<Out> s_aForeignKeys = {
    {u"PK_TABLE_CATALOG", adVarWChar, 1}, {u"PK_TABLE_SCHEMA", adVarWChar, 2},
    {u"PK_TABLE_NAME", adVarWChar, 3},    {u"PK_COLUMN_NAME", adVarWChar, 4},
    {u"PK_COLUMN_GUID", adGUID, 0},       {u"PK_COLUMN_PROPID", adInteger, 0},
    {u"FK_TABLE_CATALOG", adVarWChar, 5}, {u"FK_TABLE_SCHEMA", adVarWChar, 6},
    {u"FK_TABLE_NAME", adVarWChar, 7},    {u"FK_COLUMN_NAME", adVarWChar, 8},
    {u"FK_COLUMN_GUID", adGUID, 0},       {u"FK_COLUMN_PROPID", adInteger, 0},
    {u"ORDINAL", adInteger, 9},           {u"UPDATE_RULE", adVarWChar, 0},
    {u"DELETE_RULE", adVarWChar, 0},      {u"PK_NAME", adVarWChar, 13},
    {u"FK_NAME", adVarWChar, 12},         {u"DEFERRABILITY", adSmallInt, 14}};
// SEARCHABLE is copied as ODBC numbers it and then raised by one in the Fix. If the Fix cannot
// read the number, the copied cell stands.
const std::vector<Out> s_aTypes = {
    {u"TYPE_NAME", adVarWChar, 1},        {u"DATA_TYPE", adUnsignedSmallInt, 0},
    {u"COLUMN_SIZE", adInteger, 3},       {u"LITERAL_PREFIX", adVarWChar, 4},
    {u"LITERAL_SUFFIX", adVarWChar, 5},   {u"CREATE_PARAMS", adVarWChar, 6},
    {u"IS_NULLABLE", adBoolean, 0},       {u"CASE_SENSITIVE", adBoolean, 8},
    {u"SEARCHABLE", adInteger, 9},        {u"UNSIGNED_ATTRIBUTE", adBoolean, 10},
    {u"FIXED_PREC_SCALE", adBoolean, 11}, {u"AUTO_UNIQUE_VALUE", adBoolean, 12},
    {u"LOCAL_TYPE_NAME", adVarWChar, 13}, {u"MINIMUM_SCALE", adSmallInt, 14},
    {u"MAXIMUM_SCALE", adSmallInt, 15},   {u"GUID", adGUID, 0},
    {u"TYPELIB", adVarWChar, 0},          {u"VERSION", adVarWChar, 0},
    {u"IS_LONG", adBoolean, 0},           {u"BEST_MATCH", adBoolean, 0},
    {u"IS_FIXEDLENGTH", adBoolean, 0}};

// SQLProcedures reserves its columns 4 to 6, so the remarks are column 7. The procedure's type is
// column 8 and is renumbered in the Fix, hence source 0.
const std::vector<Out> s_aProcedures = {{u"PROCEDURE_CATALOG", adVarWChar, 1},
                                        {u"PROCEDURE_SCHEMA", adVarWChar, 2},
                                        {u"PROCEDURE_NAME", adVarWChar, 3},
                                        {u"PROCEDURE_TYPE", adSmallInt, 0},
                                        {u"PROCEDURE_DEFINITION", adVarWChar, 0},
                                        {u"DESCRIPTION", adVarWChar, 7},
                                        {u"DATE_CREATED", adDate, 0},
                                        {u"DATE_MODIFIED", adDate, 0}};
// TYPE_NAME and LOCAL_TYPE_NAME share source 7, as SQLProcedureColumns has a single type name.
// Length and precision have source 0 because ODBC keeps both in one column, which the Fix sorts
// out by type.
const std::vector<Out> s_aProcedureParameters = {{u"PROCEDURE_CATALOG", adVarWChar, 1},
                                                 {u"PROCEDURE_SCHEMA", adVarWChar, 2},
                                                 {u"PROCEDURE_NAME", adVarWChar, 3},
                                                 {u"PARAMETER_NAME", adVarWChar, 4},
                                                 {u"ORDINAL_POSITION", adUnsignedSmallInt, 18},
                                                 {u"PARAMETER_TYPE", adUnsignedSmallInt, 0},
                                                 {u"PARAMETER_HASDEFAULT", adBoolean, 0},
                                                 {u"PARAMETER_DEFAULT", adVarWChar, 14},
                                                 {u"IS_NULLABLE", adBoolean, 0},
                                                 {u"DATA_TYPE", adUnsignedSmallInt, 0},
                                                 {u"CHARACTER_MAXIMUM_LENGTH", adInteger, 0},
                                                 {u"CHARACTER_OCTET_LENGTH", adInteger, 17},
                                                 {u"NUMERIC_PRECISION", adUnsignedSmallInt, 0},
                                                 {u"NUMERIC_SCALE", adSmallInt, 10},
                                                 {u"DESCRIPTION", adVarWChar, 13},
                                                 {u"TYPE_NAME", adVarWChar, 7},
                                                 {u"LOCAL_TYPE_NAME", adVarWChar, 7},
                                                 {u"NUM_PREC_RADIX", adSmallInt, 11}};
// OLE DB puts grantor and grantee first, ODBC after the table's name. The filters in runSchema
// test the raw row, so they use ODBC's positions and not the ones seen here.
const std::vector<Out> s_aTablePrivileges = {
    {u"GRANTOR", adVarWChar, 4},       {u"GRANTEE", adVarWChar, 5},
    {u"TABLE_CATALOG", adVarWChar, 1}, {u"TABLE_SCHEMA", adVarWChar, 2},
    {u"TABLE_NAME", adVarWChar, 3},    {u"PRIVILEGE_TYPE", adVarWChar, 6},
    {u"IS_GRANTABLE", adBoolean, 0}};
const std::vector<Out> s_aColumnPrivileges = {
    {u"GRANTOR", adVarWChar, 5},        {u"GRANTEE", adVarWChar, 6},
    {u"TABLE_CATALOG", adVarWChar, 1},  {u"TABLE_SCHEMA", adVarWChar, 2},
    {u"TABLE_NAME", adVarWChar, 3},     {u"COLUMN_NAME", adVarWChar, 4},
    {u"COLUMN_GUID", adGUID, 0},        {u"COLUMN_PROPID", adInteger, 0},
    {u"PRIVILEGE_TYPE", adVarWChar, 7}, {u"IS_GRANTABLE", adBoolean, 0}};

// ODBC's "YES" and "NO" as a Boolean; a source that does not know gives none.
CComVariant yesNo(const VARIANT& r)
{
    CComVariant a;
    if (r.vt != VT_BSTR)
    {
        a.vt = VT_NULL;
        return a;
    }
    // The comparison is exact, so text in another case or with padding counts as not known and
    // gives NULL.
    const std::string s = toUtf8(r.bstrVal);
    if (s != "YES" && s != "NO")
    {
        a.vt = VT_NULL;
        return a;
    }
    return CComVariant(s == "YES");
}

LONG intOf(const VARIANT& r, LONG nNone)
{
    CComVariant a;
    if (r.vt == VT_NULL || FAILED(VariantChangeType(&a, &r, 0, VT_I4)))
        return nNone;
    return a.lVal;
}

// True for any number but 0. For ODBC's nullability this means that SQL_NULLABLE (1) and
// SQL_NULLABLE_UNKNOWN (2) both count as nullable and only SQL_NO_NULLS (0) does not. NULL and
// unreadable values are false.
bool isTrue(const VARIANT& r)
{
    CComVariant a;
    return r.vt != VT_NULL && SUCCEEDED(VariantChangeType(&a, &r, 0, VT_I4)) && a.lVal != 0;
}

} // namespace

namespace
{
// Describes a column of the two rowsets built without a catalog function, with the same nullable
// attributes that reshape gives its columns.
ColumnInfo infoColumn(const char16_t* pName, DataTypeEnum eType)
{
    ColumnInfo a;
    a.aName = pName;
    a.eType = eType;
    a.nAttributes = adFldIsNullable | adFldMayBeNull;
    return a;
}

// OLE DB's literal information (DBLITERAL identifiers, their texts and lengths) from what the
// driver's SQLGetInfo says of them.
void literalRows(SQLHDBC h, std::vector<ColumnInfo>& rColumns, std::vector<Row>& rRows)
{
    rColumns = {
        infoColumn(u"LiteralName", adVarWChar),  infoColumn(u"LiteralValue", adVarWChar),
        infoColumn(u"InvalidChars", adVarWChar), infoColumn(u"InvalidStartingChars", adVarWChar),
        infoColumn(u"Literal", adInteger),       infoColumn(u"Supported", adBoolean),
        infoColumn(u"Maxlen", adInteger)};
    // The cell order has to match rColumns above. Rows are appended and nothing is cleared, so
    // rRows must come in empty.
    auto add = [&rRows](const char16_t* pName, LONG nLiteral, const std::string& rValue,
                        bool bSupported, LONG nLength)
    {
        Row aRow(7);
        aRow[0] = CComVariant(pName);
        aRow[1] = CComVariant(fromUtf8(rValue));
        aRow[2].vt = VT_NULL;
        aRow[3].vt = VT_NULL;
        aRow[4] = CComVariant(nLiteral);
        aRow[5] = CComVariant(bSupported);
        aRow[6] = CComVariant(nLength);
        rRows.push_back(std::move(aRow));
    };
    // bShort tells the width of the answer and has to agree with ODBC's definition of the item:
    // true for those returned as SQLUSMALLINT, such as the name lengths, false for those returned
    // as SQLUINTEGER, such as the literal and statement lengths. ODBC uses a length of 0 for no
    // limit or an unknown one, and it is passed on as it is.
    auto length = [h](SQLUSMALLINT nInfo, bool bShort) { return infoNumber(h, nInfo, bShort); };
    // ODBC reports a single blank when the source has no quoted identifiers. Clearing it makes the
    // quote prefix row below come out as unsupported with length 0, where a blank would pass for a
    // real quote character.
    std::string aQuote = infoText(h, SQL_IDENTIFIER_QUOTE_CHAR);
    if (aQuote == " ")
        aQuote.clear();
    const std::string aSeparator = infoText(h, SQL_CATALOG_NAME_SEPARATOR);
    add(u"DBLITERAL_BINARY_LITERAL", 1, {}, true, length(SQL_MAX_BINARY_LITERAL_LEN, false));
    add(u"DBLITERAL_CATALOG_NAME", 2, {}, infoText(h, SQL_CATALOG_NAME) == "Y",
        length(SQL_MAX_CATALOG_NAME_LEN, true));
    add(u"DBLITERAL_CATALOG_SEPARATOR", 3, aSeparator, !aSeparator.empty(), 1);
    add(u"DBLITERAL_CHAR_LITERAL", 4, {}, true, length(SQL_MAX_CHAR_LITERAL_LEN, false));
    add(u"DBLITERAL_COLUMN_ALIAS", 5, {}, infoText(h, SQL_COLUMN_ALIAS) == "Y",
        length(SQL_MAX_COLUMN_NAME_LEN, true));
    add(u"DBLITERAL_COLUMN_NAME", 6, {}, true, length(SQL_MAX_COLUMN_NAME_LEN, true));
    // ODBC has an item for whether correlation names are allowed but none for their length, so the
    // table name limit is reported.
    add(u"DBLITERAL_CORRELATION_NAME", 7, {}, length(SQL_CORRELATION_NAME, true) != SQL_CN_NONE,
        length(SQL_MAX_TABLE_NAME_LEN, true));
    add(u"DBLITERAL_CURSOR_NAME", 8, {}, true, length(SQL_MAX_CURSOR_NAME_LEN, true));
    add(u"DBLITERAL_ESCAPE_PERCENT_PREFIX", 9, infoText(h, SQL_SEARCH_PATTERN_ESCAPE),
        infoText(h, SQL_LIKE_ESCAPE_CLAUSE) == "Y", 1);
    add(u"DBLITERAL_PROCEDURE_NAME", 14, {}, infoText(h, SQL_PROCEDURES) == "Y",
        length(SQL_MAX_PROCEDURE_NAME_LEN, true));
    add(u"DBLITERAL_QUOTE_PREFIX", 15, aQuote, !aQuote.empty(), LONG(aQuote.size()));
    add(u"DBLITERAL_SCHEMA_NAME", 16, {}, length(SQL_SCHEMA_USAGE, false) != 0,
        length(SQL_MAX_SCHEMA_NAME_LEN, true));
    add(u"DBLITERAL_TABLE_NAME", 17, {}, true, length(SQL_MAX_TABLE_NAME_LEN, true));
    add(u"DBLITERAL_TEXT_COMMAND", 18, {}, true, length(SQL_MAX_STATEMENT_LEN, false));
    add(u"DBLITERAL_USER_NAME", 19, {}, true, length(SQL_MAX_USER_NAME_LEN, true));
}

// The driver's own keywords (SQL_KEYWORDS, a comma-separated list), one a row.
void keywordRows(SQLHDBC h, std::vector<ColumnInfo>& rColumns, std::vector<Row>& rRows)
{
    rColumns = {infoColumn(u"Keyword", adVarWChar)};
    const std::string aList = infoText(h, SQL_KEYWORDS);
    std::size_t nStart = 0;
    // Cuts the list at the commas and skips empty pieces. For "ABS,,TOP" the first pass takes 0 to
    // 3, the second finds start and end both at 4 and adds nothing, the third finds no comma,
    // takes 5 to 8 and leaves nStart at 9, which ends the loop. Blanks around a keyword are kept.
    while (nStart < aList.size())
    {
        std::size_t nEnd = aList.find(',', nStart);
        if (nEnd == std::string::npos)
            nEnd = aList.size();
        if (nEnd > nStart)
            rRows.push_back({CComVariant(fromUtf8(aList.substr(nStart, nEnd - nStart)))});
        nStart = nEnd + 1;
    }
}

// Runs the catalog function of a schema rowset and reads its rows in OLE DB's columns.
HRESULT runSchema(Connection& rConnection, SchemaEnum Schema, Restrictions r,
                  std::vector<ColumnInfo>& rColumns, std::vector<Row>& rRows)
{
    // The restrictions come in by value because p() needs an object it may take non-const pointers
    // into. Each case below runs its ODBC call, picks the table for the result and, where a plain
    // copy is not enough, sets a Fix. The rows are read at the end, while the statement is still
    // in scope.
    Errors& rErrors = rConnection.errors();
    Statement aStatement;
    HRESULT hr = aStatement.allocate(rConnection.dbc(), rErrors);
    if (FAILED(hr))
        return hr;
    SQLHSTMT h = aStatement.get();
    SQLRETURN rc = SQL_ERROR;
    const std::vector<Out>* pOut = nullptr;
    Fix aFix;
    // Static, because pOut keeps a pointer to the chosen table beyond the switch.
    static const std::vector<Out> s_aCatalogs = {{u"CATALOG_NAME", adVarWChar, 1},
                                                 {u"DESCRIPTION", adVarWChar, 0}};
    static const std::vector<Out> s_aSchemata = {{u"CATALOG_NAME", adVarWChar, 1},
                                                 {u"SCHEMA_NAME", adVarWChar, 2},
                                                 {u"SCHEMA_OWNER", adVarWChar, 0}};
    switch (Schema)
    {
    case adSchemaCatalogs:
        // SQL_ALL_CATALOGS makes SQLTables list catalogs in place of tables. The result still has
        // its usual five columns, of which just the catalog name is mapped. The caller's
        // restrictions are not used here, nor for the schemas below.
        rc = SQLTables(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(SQL_ALL_CATALOGS)), SQL_NTS,
                       reinterpret_cast<SQLCHAR*>(const_cast<char*>("")), 0,
                       reinterpret_cast<SQLCHAR*>(const_cast<char*>("")), 0, nullptr, 0);
        pOut = &s_aCatalogs;
        break;
    case adSchemaSchemata:
        rc = SQLTables(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>("")), 0,
                       reinterpret_cast<SQLCHAR*>(const_cast<char*>(SQL_ALL_SCHEMAS)), SQL_NTS,
                       reinterpret_cast<SQLCHAR*>(const_cast<char*>("")), 0, nullptr, 0);
        pOut = &s_aSchemata;
        break;
    case adSchemaTables:
        rc = SQLTables(h, r.p(0), r.n(0), r.p(1), r.n(1), r.p(2), r.n(2), r.p(3), r.n(3));
        pOut = &s_aTables;
        break;
    case adSchemaColumns:
        rc = SQLColumns(h, r.p(0), r.n(0), r.p(1), r.n(1), r.p(2), r.n(2), r.p(3), r.n(3));
        pOut = &s_aColumns;
        aFix = [](const Row& rIn, Row& rOut)
        {
            rOut[10] = CComVariant(rIn.size() > 10 && isTrue(rIn[10]));
            rOut[11] = adoType(rIn[4]);
            // ODBC's COLUMN_SIZE is the length of a text and the precision of a number. It is
            // given under both headings whatever the type, so a VARCHAR(40) shows 40 as length and
            // as precision.
            rOut[13] = converted(rIn[6], adInteger);
            rOut[15] = converted(rIn[6], adInteger);
            // A column has a default when ODBC's COLUMN_DEF is not NULL. The size test covers a
            // driver whose result stops at the remarks, for which no default is reported.
            rOut[7] = CComVariant(rIn.size() > 12 && rIn[12].vt != VT_NULL);
            // COLUMN_FLAGS: DBCOLUMNFLAGS_ISNULLABLE 0x20, MAYBENULL 0x40, WRITE 0x4.
            rOut[9] = CComVariant(LONG(0x4 | (isTrue(rIn[10]) ? 0x60 : 0)));
            return true;
        };
        break;
    case adSchemaPrimaryKeys:
        rc = SQLPrimaryKeys(h, r.p(0), r.n(0), r.p(1), r.n(1), r.p(2), r.n(2));
        pOut = &s_aPrimaryKeys;
        break;
    case adSchemaIndexes:
        // Restrictions: catalog, schema, index name, type, table.
        rc = SQLStatistics(h, r.p(0), r.n(0), r.p(1), r.n(1), r.p(4), r.n(4), SQL_INDEX_ALL,
                           SQL_QUICK);
        pOut = &s_aIndexes;
        aFix = [r](const Row& rIn, Row& rOut)
        {
            CComVariant aType;
            VariantChangeType(&aType, &rIn[6], 0, VT_I4);
            // SQLStatistics mixes in a row of type SQL_TABLE_STAT that describes the table itself
            // and names no index. It is dropped before any index cell is worked out.
            if (aType.lVal == SQL_TABLE_STAT)
                return false;
            // ODBC says whether an index is non-unique, OLE DB whether it is unique, hence the
            // negation.
            rOut[7] = CComVariant(!isTrue(rIn[3]));
            rOut[6] = CComVariant(false);
            rOut[8] = CComVariant(aType.lVal == SQL_INDEX_CLUSTERED);
            // OLE DB's index types: a clustered index is a B-tree (DBPROPVAL_IT_BTREE 1),
            // hashed DBPROPVAL_IT_HASH (2), any other DBPROPVAL_IT_OTHER (4).
            rOut[9] = CComVariant(LONG(aType.lVal == SQL_INDEX_CLUSTERED ? 1
                                       : aType.lVal == SQL_INDEX_HASHED  ? 2
                                                                         : 4));
            // OLE DB's DB_COLLATION_ASC (1) and DESC (2) of ODBC's ASC_OR_DESC; a source that
            // names no order gives none.
            if (rIn[9].vt == VT_BSTR && SysStringLen(rIn[9].bstrVal) > 0)
                rOut[20] = CComVariant(rIn[9].bstrVal[0] == u'D' ? 2 : 1);
            else
                rOut[20].vt = VT_NULL;
            // Compares the name exactly, including case. A row without an index name compares as
            // an empty text, so a restriction that names an index leaves it out.
            if (r.b[2])
            {
                std::string a = rIn[5].vt == VT_BSTR ? toUtf8(rIn[5].bstrVal) : std::string();
                return a == r.a[2];
            }
            return true;
        };
        break;
    case adSchemaForeignKeys:
        // Positions 0 to 2 name the table with the primary key, 3 to 5 the one with the foreign
        // key. Giving only the first three finds the keys that refer to a table, only the last
        // three the keys it holds.
        rc = SQLForeignKeys(h, r.p(0), r.n(0), r.p(1), r.n(1), r.p(2), r.n(2), r.p(3), r.n(3),
                            r.p(4), r.n(4), r.p(5), r.n(5));
        pOut = &s_aForeignKeys;
        aFix = [](const Row& rIn, Row& rOut)
        {
            rOut[13] = ruleText(rIn[9]);
            rOut[14] = ruleText(rIn[10]);
            return true;
        };
        break;
    case adSchemaProviderTypes:
        rc = SQLGetTypeInfo(h, SQL_ALL_TYPES);
        pOut = &s_aTypes;
        aFix = [](const Row& rIn, Row& rOut)
        {
            rOut[1] = adoType(rIn[1]);
            CComVariant aNullable;
            VariantChangeType(&aNullable, &rIn[6], 0, VT_I4);
            rOut[6] = CComVariant(aNullable.lVal != SQL_NO_NULLS);
            CComVariant aSql;
            VariantChangeType(&aSql, &rIn[1], 0, VT_I4);
            rOut[18] = CComVariant(aSql.lVal == SQL_LONGVARCHAR || aSql.lVal == SQL_LONGVARBINARY ||
                                   aSql.lVal == SQL_WLONGVARCHAR);
            rOut[19] = CComVariant(true);
            // OLE DB counts searchability from DB_UNSEARCHABLE (1), ODBC from SQL_PRED_NONE (0).
            CComVariant aSearch;
            // SQL_PRED_NONE (0) becomes 1 and SQL_SEARCHABLE (3) becomes 4.
            if (SUCCEEDED(VariantChangeType(&aSearch, &rIn[8], 0, VT_I4)))
                rOut[8] = CComVariant(LONG(aSearch.lVal + 1));
            rOut[20] = CComVariant(aSql.lVal == SQL_CHAR || aSql.lVal == SQL_BINARY ||
                                   aSql.lVal == SQL_WCHAR);
            return true;
        };
        break;
    case adSchemaProcedures:
        // Restrictions: catalog, schema, name, type.
        rc = SQLProcedures(h, r.p(0), r.n(0), r.p(1), r.n(1), r.p(2), r.n(2));
        pOut = &s_aProcedures;
        aFix = [r](const Row& rIn, Row& rOut)
        {
            // ODBC's SQL_PT_UNKNOWN, PROCEDURE, FUNCTION (0, 1, 2) are OLE DB's DB_PT_ (1, 2, 3).
            const LONG nType = intOf(rIn[7], 0) + 1;
            rOut[3] = CComVariant(SHORT(nType));
            // The type restriction is text and is compared with OLE DB's number, not ODBC's. To
            // get functions the caller passes "3": ODBC's SQL_PT_FUNCTION (2) has become 3 by
            // then.
            return !r.b[3] || r.a[3] == std::to_string(nType);
        };
        break;
    case adSchemaProcedureParameters:
        // Restrictions: catalog, schema, procedure, parameter.
        rc = SQLProcedureColumns(h, r.p(0), r.n(0), r.p(1), r.n(1), r.p(2), r.n(2), r.p(3), r.n(3));
        pOut = &s_aProcedureParameters;
        aFix = [](const Row& rIn, Row& rOut)
        {
            // ODBC's column types as OLE DB's DBPARAMTYPE: input 1, input and output 2, output
            // 3, return value 4; a result column or an unknown kind is none of them (0).
            LONG nKind = 0;
            switch (intOf(rIn[4], 0))
            {
            case SQL_PARAM_INPUT:
                nKind = 1;
                break;
            case SQL_PARAM_INPUT_OUTPUT:
                nKind = 2;
                break;
            case SQL_PARAM_OUTPUT:
                nKind = 3;
                break;
            case SQL_RETURN_VALUE:
                nKind = 4;
                break;
            default:
                break;
            }
            rOut[5] = CComVariant(LONG(nKind));
            rOut[9] = adoType(rIn[5]);
            // A source that does not know whether NULL is taken says none.
            const LONG nNullable = intOf(rIn[11], SQL_NULLABLE_UNKNOWN);
            if (nNullable == SQL_NULLABLE_UNKNOWN)
                rOut[8].vt = VT_NULL;
            else
                rOut[8] = CComVariant(nNullable != SQL_NO_NULLS);
            rOut[6] = CComVariant(rIn.size() > 13 && rIn[13].vt != VT_NULL);
            // COLUMN_SIZE is the length of a character or binary value, else the precision.
            const LONG nSql = intOf(rIn[5], 0);
            const bool bText = nSql == SQL_CHAR || nSql == SQL_VARCHAR || nSql == SQL_LONGVARCHAR ||
                               nSql == SQL_WCHAR || nSql == SQL_WVARCHAR ||
                               nSql == SQL_WLONGVARCHAR || nSql == SQL_BINARY ||
                               nSql == SQL_VARBINARY || nSql == SQL_LONGVARBINARY;
            // Unlike for table columns, the size goes under one heading only. A VARCHAR(40)
            // parameter gets length 40 and a NULL precision, a DECIMAL(10,2) precision 10 and a
            // NULL length.
            rOut[bText ? 10 : 12] = converted(rIn[7], adInteger);
            rOut[bText ? 12 : 10].vt = VT_NULL;
            return true;
        };
        break;
    case adSchemaTablePrivileges:
        // Restrictions: catalog, schema, table, grantor, grantee.
        rc = SQLTablePrivileges(h, r.p(0), r.n(0), r.p(1), r.n(1), r.p(2), r.n(2));
        pOut = &s_aTablePrivileges;
        aFix = [r](const Row& rIn, Row& rOut)
        {
            rOut[6] = yesNo(rIn[6]);
            auto text = [](const VARIANT& v)
            { return v.vt == VT_BSTR ? toUtf8(v.bstrVal) : std::string(); };
            // SQLTablePrivileges cannot filter by grantor or grantee, so both are tested here
            // against ODBC's columns 4 and 5. A row has to pass each restriction that is set, and
            // a NULL grantor does not match a named one.
            return (!r.b[3] || text(rIn[3]) == r.a[3]) && (!r.b[4] || text(rIn[4]) == r.a[4]);
        };
        break;
    case adSchemaColumnPrivileges:
        // Restrictions: catalog, schema, table, column, grantor, grantee.
        rc = SQLColumnPrivileges(h, r.p(0), r.n(0), r.p(1), r.n(1), r.p(2), r.n(2), r.p(3), r.n(3));
        pOut = &s_aColumnPrivileges;
        aFix = [r](const Row& rIn, Row& rOut)
        {
            rOut[9] = yesNo(rIn[7]);
            auto text = [](const VARIANT& v)
            { return v.vt == VT_BSTR ? toUtf8(v.bstrVal) : std::string(); };
            // The same filter one position further on, since the column name comes before the
            // grantor both in the restrictions and in ODBC's result.
            return (!r.b[4] || text(rIn[4]) == r.a[4]) && (!r.b[5] || text(rIn[5]) == r.a[5]);
        };
        break;
    default:
        // Returns before anything is fetched, so past the switch rc is the outcome of a real ODBC
        // call and pOut points to a table.
        return rErrors.addMessage(adErrFeatureNotAvailable,
                                  u"The provider does not offer this schema rowset.");
    }
    if (!SQL_SUCCEEDED(rc))
        return rErrors.addDiagnostics(SQL_HANDLE_STMT, h);
    return reshape(rConnection, h, *pOut, aFix, rColumns, rRows);
}

// A schema rowset's columns and rows: the driver's information, or its catalog functions'.
HRESULT readSchema(Connection& rConnection, SchemaEnum Schema, const Restrictions& r,
                   std::vector<ColumnInfo>& rColumns, std::vector<Row>& rRows)
{
    if (Schema == adSchemaDBInfoLiterals || Schema == adSchemaDBInfoKeywords)
    {
        (Schema == adSchemaDBInfoLiterals ? literalRows : keywordRows)(rConnection.dbc(), rColumns,
                                                                       rRows);
        return S_OK;
    }
    return runSchema(rConnection, Schema, r, rColumns, rRows);
}
} // namespace

// The entry for callers inside the provider that want bare rows without a recordset. Cells are
// found by position alone, in the order of the Out table for the schema. An unset optional means
// no restriction, and entries past the sixth are ignored.
HRESULT schemaRows(Connection& rConnection, SchemaEnum eSchema,
                   const std::vector<std::optional<std::string>>& rRestrictions,
                   std::vector<std::vector<CComVariant>>& rRows)
{
    if (!rConnection.isOpen())
        return rConnection.closedError();
    Restrictions r;
    for (std::size_t i = 0; i < rRestrictions.size() && i < 6; ++i)
        if ((r.b[i] = rRestrictions[i].has_value()))
            r.a[i] = *rRestrictions[i];
    std::vector<ColumnInfo> aColumns;
    return readSchema(rConnection, eSchema, r, aColumns, rRows);
}

HRESULT Connection::OpenSchema(SchemaEnum Schema, VARIANT Restrictions, VARIANT,
                               _ADORecordset** pprset)
{
    if (!pprset)
        return E_POINTER;
    *pprset = nullptr;
    if (!isOpen())
        return closedError();
    // The parameter named Restrictions hides the type of the same name, so the struct keyword is
    // needed to reach the type.
    struct Restrictions r;
    // All six positions are tried whatever the array's size, since restriction() answers false for
    // those beyond its end.
    for (int i = 0; i < 6; ++i)
        r.b[i] = restriction(Restrictions, i, r.a[i]);
    std::vector<ColumnInfo> aColumns;
    std::vector<Row> aRows;
    HRESULT hr = readSchema(*this, Schema, r, aColumns, aRows);
    if (FAILED(hr))
        return hr;
    // The smart pointer holds the recordset while it is being filled. Detach then hands that
    // reference to the caller without releasing it, so releasing the recordset is up to the
    // caller.
    CComPtr<Recordset> pRs(new Recordset);
    pRs->putref_ActiveConnection(static_cast<_ADOConnection*>(this));
    pRs->assign(std::move(aColumns), std::move(aRows));
    *pprset = pRs.Detach();
    return S_OK;
}

} // namespace ado::provider
