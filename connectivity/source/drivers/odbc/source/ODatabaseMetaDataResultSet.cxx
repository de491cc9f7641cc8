// The result of one ODBC catalog function, read-only and forward-only, with its columns mapped.
#include <odbc/ODatabaseMetaDataResultSet.hxx>
#include <odbc/OResultSetMetaData.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/FetchDirection.hxx>
#include <com/tav/quor/qdbc/ResultSetConcurrency.hxx>
#include <com/tav/quor/qdbc/ResultSetType.hxx>
#include <cppo/typeprovider.hxx>
#include <rtl/strbuf.hxx>

#include <cstring>

namespace connectivity::odbc
{

namespace DataType = ::com::tav::quor::qdbc::DataType;

namespace
{

// Turns an optional argument into the pointer half of an ODBC pointer and length pair. No value
// gives a null pointer, the ODBC way of leaving an argument out. The pointer borrows the string's
// own buffer, so the optional has to outlive the driver call; that is why the open methods keep
// their arguments in locals. The const_cast is there because ODBC declares input strings as
// non-const.
SQLCHAR* argPtr(const std::optional<rtl::OString>& rArg)
{
    return rArg ? reinterpret_cast<SQLCHAR*>(const_cast<char*>(rArg->getStr())) : nullptr;
}

// The length half of the pair, to be called with the same optional as argPtr. SQL_NTS makes the
// driver look for the terminating zero, which an OString has; 0 goes with the null pointer of a
// missing argument.
SQLSMALLINT argLen(const std::optional<rtl::OString>& rArg)
{
    return rArg ? SQLSMALLINT(SQL_NTS) : SQLSMALLINT(0);
}

// For arguments that are always sent. Unlike argPtr this never yields null, so an empty name
// reaches the driver as an empty string and not as a missing argument.
SQLCHAR* namePtr(const rtl::OString& rArg)
{
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(rArg.getStr()));
}

// Translates the ODBC type codes a driver reports into DataType constants. Wide and narrow
// character types fall together, so SQL_WVARCHAR and SQL_VARCHAR both become VARCHAR, and dates
// and times are listed under both their ODBC 2 and ODBC 3 codes, since a driver may report either.
// A GUID has no constant of its own here and counts as VARBINARY.
const std::map<sal_Int32, sal_Int32>& typeMap()
{
    // Built once and then handed out as const. openColumns and openTypeInfo assign it into
    // m_aValueRange, which copies it, so entries that mapValue adds for unknown codes stay in that
    // one result.
    static const std::map<sal_Int32, sal_Int32> aMap = {
        {SQL_BIT, DataType::BIT},
        {SQL_TINYINT, DataType::TINYINT},
        {SQL_SMALLINT, DataType::SMALLINT},
        {SQL_INTEGER, DataType::INTEGER},
        {SQL_FLOAT, DataType::FLOAT},
        {SQL_REAL, DataType::REAL},
        {SQL_DOUBLE, DataType::DOUBLE},
        {SQL_BIGINT, DataType::BIGINT},
        {SQL_CHAR, DataType::CHAR},
        {SQL_WCHAR, DataType::CHAR},
        {SQL_VARCHAR, DataType::VARCHAR},
        {SQL_WVARCHAR, DataType::VARCHAR},
        {SQL_LONGVARCHAR, DataType::LONGVARCHAR},
        {SQL_WLONGVARCHAR, DataType::LONGVARCHAR},
        {SQL_TYPE_DATE, DataType::DATE},
        {SQL_DATE, DataType::DATE},
        {SQL_TYPE_TIME, DataType::TIME},
        {SQL_TIME, DataType::TIME},
        {SQL_TYPE_TIMESTAMP, DataType::TIMESTAMP},
        {SQL_TIMESTAMP, DataType::TIMESTAMP},
        {SQL_DECIMAL, DataType::DECIMAL},
        {SQL_NUMERIC, DataType::NUMERIC},
        {SQL_BINARY, DataType::BINARY},
        {SQL_VARBINARY, DataType::VARBINARY},
        {SQL_LONGVARBINARY, DataType::LONGVARBINARY},
        {SQL_GUID, DataType::VARBINARY}};
    return aMap;
}

} // namespace

ODatabaseMetaDataResultSet::ODatabaseMetaDataResultSet(OConnection* pConnection)
    : ODatabaseMetaDataResultSet_BASE(m_aMutex), cppo::OPropertySetHelper(
                                                     ODatabaseMetaDataResultSet_BASE::rBHelper),
      m_aStatementHandle(pConnection->createStatementHandle()), m_pConnection(pConnection),
      m_nTextEncoding(pConnection->getTextEncoding())
{
    // One element is enough because rows are fetched one at a time: no rowset size is set here and
    // the ODBC default is 1. The trailing parentheses zero it, and 0 is SQL_ROW_SUCCESS, so
    // rowUpdated, rowInserted and rowDeleted answer false before the first fetch.
    m_pRowStatusArray.reset(new SQLUSMALLINT[1]());
    // The driver keeps this address and writes a status through it on later fetches. The array
    // must therefore not be moved or released while the statement handle can still fetch.
    ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_ROW_STATUS_PTR,
              m_pRowStatusArray.get(), SQL_IS_POINTER);
}

ODatabaseMetaDataResultSet::~ODatabaseMetaDataResultSet() = default;

void ODatabaseMetaDataResultSet::disposing()
{
    // Runs before the mutex is taken because it notifies the property listeners, and calling
    // foreign code under the lock could deadlock.
    cppo::OPropertySetHelper::disposing();
    osl::MutexGuard aGuard(m_aMutex);
    // The connection reference also records whether the handle is still to be freed. Once it is
    // cleared below, a further run through here does not free the handle a second time.
    if (m_pConnection.is())
    {
        // The handle belongs to this result either way; it goes with it.
        m_pConnection->freeStatementHandle(m_aStatementHandle);
        // Has to come after the handle is freed, since freeing goes through the connection.
        m_pConnection.clear();
    }
    // The metadata object was built on the handle that has just been freed, so it must not be
    // handed out again.
    m_xMetaData.clear();
    m_aColumnTypes.clear();
    ODatabaseMetaDataResultSet_BASE::disposing();
}

orv::Any ODatabaseMetaDataResultSet::queryInterface(const orv::Type& rType)
{
    // The property interfaces are tried first and the result set's own second. An interface known
    // to both bases is therefore answered by the property helper.
    orv::Any aRet = cppo::OPropertySetHelper::queryInterface(rType);
    return aRet.hasValue() ? aRet : ODatabaseMetaDataResultSet_BASE::queryInterface(rType);
}

orv::Sequence<orv::Type> ODatabaseMetaDataResultSet::getTypes()
{
    // Joins the type lists of the same two bases that queryInterface searches. A base added to one
    // of the methods belongs in the other as well.
    return cppo::OTypeCollection(cppo::OPropertySetHelper::getTypes(),
                                 ODatabaseMetaDataResultSet_BASE::getTypes())
        .getTypes();
}

orv::Reference<beans::XPropertySetInfo> ODatabaseMetaDataResultSet::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

void ODatabaseMetaDataResultSet::checkOpen()
{
    // Throws once the object is disposed. The public methods that go to the driver call this
    // first, because after disposing() both the connection reference and the statement handle are
    // gone.
    connectivity::checkDisposed(ODatabaseMetaDataResultSet_BASE::rBHelper.bDisposed);
}

void ODatabaseMetaDataResultSet::throwOn(SQLRETURN nRet)
{
    // Every driver return code is passed through here, including those of fetches. The statement
    // handle goes along so that the driver's diagnostics can be read from it, so this must follow
    // the failing call before another call on the same handle replaces them.
    OTools::ThrowException(m_pConnection.get(), nRet, m_aStatementHandle, SQL_HANDLE_STMT, self());
}

// Translates the caller's column index into the driver's. With the mapping {-1, 4}, index 1 gives
// 4 and index 0 gives -1, which the callers' range tests then reject. Without a mapping, or for an
// index outside it, the index comes back unchanged.
sal_Int32 ODatabaseMetaDataResultSet::mapColumn(sal_Int32 nColumn) const
{
    if (!m_aColMapping.empty() && nColumn >= 0 && nColumn < sal_Int32(m_aColMapping.size()))
        return m_aColMapping[nColumn];
    return nColumn;
}

// Remembers how many columns the driver's result has. readColumn, mappedValue and getBoolean use
// the number to keep out-of-range columns away from the driver. It must run after the catalog
// call, as that call is what creates the result being counted.
void ODatabaseMetaDataResultSet::checkColumnCount()
{
    SQLSMALLINT nCount = 0;
    throwOn(ODBC_CALL(this, NumResultCols, m_aStatementHandle, &nCount));
    m_nDriverColumnCount = nCount;
}

std::optional<rtl::OString>
ODatabaseMetaDataResultSet::catalogArgument(const orv::Any& rCatalog) const
{
    rtl::OUString aCatalog;
    // A void Any, an Any that holds something other than a string, and an empty string all end as
    // no value, so the driver gets a null catalog and does not filter by it.
    if (rCatalog.hasValue() && (rCatalog >>= aCatalog))
    {
        rtl::OString aBytes = OTools::toBytes(aCatalog, m_nTextEncoding);
        if (!aBytes.isEmpty())
            return aBytes;
    }
    return std::nullopt;
}

// For catalog functions that take an exact schema name. They would read "%" literally, so anything
// starting with it counts as no restriction: "%" and "%abc" both give no value, while "public" is
// passed on. Functions that accept a pattern use schemaPatternArgument.
std::optional<rtl::OString>
ODatabaseMetaDataResultSet::schemaArgument(const rtl::OUString& rSchema) const
{
    if (rSchema.isEmpty() || rSchema[0] == '%')
        return std::nullopt;
    return OTools::toBytes(rSchema, m_nTextEncoding);
}

std::optional<rtl::OString>
ODatabaseMetaDataResultSet::schemaPatternArgument(const rtl::OUString& rPattern) const
{
    // A pattern goes as it is, "%" too: some drivers (psqlODBC's) read no schema as the current
    // schema only and would leave out the tables of every other one.
    if (rPattern.isEmpty())
        return std::nullopt;
    return OTools::toBytes(rPattern, m_nTextEncoding);
}

// Converts with the connection's encoding, as the driver is called through its byte string
// functions. Nothing is filtered here: empty names and "%" go through as they are.
rtl::OString ODatabaseMetaDataResultSet::nameArgument(const rtl::OUString& rName) const
{
    return OTools::toBytes(rName, m_nTextEncoding);
}

void ODatabaseMetaDataResultSet::openTables(const orv::Any& catalog,
                                            const rtl::OUString& schemaPattern,
                                            const rtl::OUString& tableNamePattern,
                                            const orv::Sequence<rtl::OUString>& types)
{
    m_bFreeHandle = true;
    auto aCatalog = catalogArgument(catalog);
    auto aSchema = schemaPatternArgument(schemaPattern);
    rtl::OString aTable = nameArgument(tableNamePattern);
    // Builds the comma-separated list that SQLTables expects: the types TABLE and VIEW become
    // "TABLE,VIEW".
    rtl::OStringBuffer aTypes;
    for (sal_Int32 i = 0; i < types.getLength(); ++i)
    {
        if (i)
            aTypes.append(',');
        aTypes.append(nameArgument(types[i]));
    }
    // No type list asks for every type. "%" would say the same to most drivers, but some
    // (SQLite's) answer it with the list of table types instead of the tables.
    rtl::OString aTypeList = aTypes.makeStringAndClear();
    // The number of requested types, not the text built from them, decides between the list and a
    // null pointer. The locals holding the converted arguments must stay alive until this call
    // returns.
    throwOn(ODBC_CALL(this, Tables, m_aStatementHandle, argPtr(aCatalog), argLen(aCatalog),
                      argPtr(aSchema), argLen(aSchema), namePtr(aTable), SQL_NTS,
                      types.getLength() ? namePtr(aTypeList) : nullptr,
                      types.getLength() ? SQL_NTS : 0));
    checkColumnCount();
}

void ODatabaseMetaDataResultSet::openTablesTypes()
{
    m_bFreeHandle = true;
    rtl::OString aAll("%");
    throwOn(ODBC_CALL(this, Tables, m_aStatementHandle, nullptr, 0, nullptr, 0, nullptr, 0,
                      namePtr(aAll), SQL_NTS));
    // Callers see a single column, the table type, which is column 4 in the result of SQLTables.
    // Slot 0 is a filler because column indexes start at 1.
    m_aColMapping = {-1, 4};
    // Created here and not left to getMetaData(), which would build the object without the mapping
    // and so describe the driver's first column instead of the fourth.
    m_xMetaData = new OResultSetMetaData(m_pConnection.get(), m_aStatementHandle, m_aColMapping);
    // The remembered types are stored under the caller's index. Entries made under other metadata
    // would describe the wrong column once the mapping has changed.
    m_aColumnTypes.clear();
    checkColumnCount();
}

void ODatabaseMetaDataResultSet::openCatalogs()
{
    m_bFreeHandle = true;
    rtl::OString aAll("%"), aEmpty("");
    // Which list SQLTables returns depends on where the "%" stands: in the catalog position here,
    // in the schema position in openSchemas.
    throwOn(ODBC_CALL(this, Tables, m_aStatementHandle, namePtr(aAll), SQL_NTS, namePtr(aEmpty),
                      SQL_NTS, namePtr(aEmpty), SQL_NTS, namePtr(aEmpty), SQL_NTS));
    // The catalog name is column 1 of SQLTables, so index 1 maps to itself. The mapping is still
    // needed, as the metadata object is given it to describe the one column.
    m_aColMapping = {-1, 1};
    m_xMetaData = new OResultSetMetaData(m_pConnection.get(), m_aStatementHandle, m_aColMapping);
    m_aColumnTypes.clear();
    checkColumnCount();
}

void ODatabaseMetaDataResultSet::openSchemas()
{
    m_bFreeHandle = true;
    rtl::OString aAll("%"), aEmpty("");
    throwOn(ODBC_CALL(this, Tables, m_aStatementHandle, namePtr(aEmpty), SQL_NTS, namePtr(aAll),
                      SQL_NTS, namePtr(aEmpty), SQL_NTS, namePtr(aEmpty), SQL_NTS));
    // Index 1 leads to column 2 of SQLTables, the schema name.
    m_aColMapping = {-1, 2};
    m_xMetaData = new OResultSetMetaData(m_pConnection.get(), m_aStatementHandle, m_aColMapping);
    m_aColumnTypes.clear();
    checkColumnCount();
}

void ODatabaseMetaDataResultSet::openColumns(const orv::Any& catalog,
                                             const rtl::OUString& schemaPattern,
                                             const rtl::OUString& tableNamePattern,
                                             const rtl::OUString& columnNamePattern)
{
    m_bFreeHandle = true;
    auto aCatalog = catalogArgument(catalog);
    auto aSchema = schemaPatternArgument(schemaPattern);
    rtl::OString aTable = nameArgument(tableNamePattern);
    rtl::OString aColumn = nameArgument(columnNamePattern);
    throwOn(ODBC_CALL(this, Columns, m_aStatementHandle, argPtr(aCatalog), argLen(aCatalog),
                      argPtr(aSchema), argLen(aSchema), namePtr(aTable), SQL_NTS, namePtr(aColumn),
                      SQL_NTS));
    // Column 5 of SQLColumns is DATA_TYPE, which holds the driver's ODBC type code. Registering
    // the table here makes getInt, getShort and getByte return the DataType constant for it. The
    // key is the driver's column number, not the caller's index.
    m_aValueRange[5] = typeMap();
    checkColumnCount();
}

void ODatabaseMetaDataResultSet::openColumnPrivileges(const orv::Any& catalog,
                                                      const rtl::OUString& schema,
                                                      const rtl::OUString& table,
                                                      const rtl::OUString& columnNamePattern)
{
    m_bFreeHandle = true;
    auto aCatalog = catalogArgument(catalog);
    // SQLColumnPrivileges takes the schema and table as plain names and only the column as a
    // pattern, hence schemaArgument here where openTablePrivileges uses schemaPatternArgument.
    auto aSchema = schemaArgument(schema);
    rtl::OString aTable = nameArgument(table);
    rtl::OString aColumn = nameArgument(columnNamePattern);
    throwOn(ODBC_CALL(this, ColumnPrivileges, m_aStatementHandle, argPtr(aCatalog),
                      argLen(aCatalog), argPtr(aSchema), argLen(aSchema), namePtr(aTable), SQL_NTS,
                      namePtr(aColumn), SQL_NTS));
    checkColumnCount();
}

void ODatabaseMetaDataResultSet::openTablePrivileges(const orv::Any& catalog,
                                                     const rtl::OUString& schemaPattern,
                                                     const rtl::OUString& tableNamePattern)
{
    m_bFreeHandle = true;
    auto aCatalog = catalogArgument(catalog);
    auto aSchema = schemaPatternArgument(schemaPattern);
    rtl::OString aTable = nameArgument(tableNamePattern);
    throwOn(ODBC_CALL(this, TablePrivileges, m_aStatementHandle, argPtr(aCatalog), argLen(aCatalog),
                      argPtr(aSchema), argLen(aSchema), namePtr(aTable), SQL_NTS));
    checkColumnCount();
}

void ODatabaseMetaDataResultSet::openProcedures(const orv::Any& catalog,
                                                const rtl::OUString& schemaPattern,
                                                const rtl::OUString& procedureNamePattern)
{
    m_bFreeHandle = true;
    auto aCatalog = catalogArgument(catalog);
    auto aSchema = schemaPatternArgument(schemaPattern);
    rtl::OString aProc = nameArgument(procedureNamePattern);
    throwOn(ODBC_CALL(this, Procedures, m_aStatementHandle, argPtr(aCatalog), argLen(aCatalog),
                      argPtr(aSchema), argLen(aSchema), namePtr(aProc), SQL_NTS));
    checkColumnCount();
}

void ODatabaseMetaDataResultSet::openProcedureColumns(const orv::Any& catalog,
                                                      const rtl::OUString& schemaPattern,
                                                      const rtl::OUString& procedureNamePattern,
                                                      const rtl::OUString& columnNamePattern)
{
    m_bFreeHandle = true;
    auto aCatalog = catalogArgument(catalog);
    auto aSchema = schemaPatternArgument(schemaPattern);
    rtl::OString aProc = nameArgument(procedureNamePattern);
    rtl::OString aColumn = nameArgument(columnNamePattern);
    // "%" (every column) goes as no pattern, which means the same: psqlODBC answers "%" with
    // no columns at all.
    const bool bEveryColumn = columnNamePattern == u"%";
    throwOn(ODBC_CALL(this, ProcedureColumns, m_aStatementHandle, argPtr(aCatalog),
                      argLen(aCatalog), argPtr(aSchema), argLen(aSchema), namePtr(aProc), SQL_NTS,
                      bEveryColumn ? nullptr : namePtr(aColumn), bEveryColumn ? 0 : SQL_NTS));
    checkColumnCount();
}

void ODatabaseMetaDataResultSet::openPrimaryKeys(const orv::Any& catalog,
                                                 const rtl::OUString& schema,
                                                 const rtl::OUString& table)
{
    m_bFreeHandle = true;
    auto aCatalog = catalogArgument(catalog);
    // SQLPrimaryKeys accepts no patterns, so a "%" schema is turned into no schema.
    auto aSchema = schemaArgument(schema);
    rtl::OString aTable = nameArgument(table);
    throwOn(ODBC_CALL(this, PrimaryKeys, m_aStatementHandle, argPtr(aCatalog), argLen(aCatalog),
                      argPtr(aSchema), argLen(aSchema), namePtr(aTable), SQL_NTS));
    checkColumnCount();
}

void ODatabaseMetaDataResultSet::openIndexInfo(const orv::Any& catalog, const rtl::OUString& schema,
                                               const rtl::OUString& table, bool unique,
                                               bool approximate)
{
    m_bFreeHandle = true;
    auto aCatalog = catalogArgument(catalog);
    auto aSchema = schemaArgument(schema);
    rtl::OString aTable = nameArgument(table);
    throwOn(ODBC_CALL(this, Statistics, m_aStatementHandle, argPtr(aCatalog), argLen(aCatalog),
                      argPtr(aSchema), argLen(aSchema), namePtr(aTable), SQL_NTS,
                      SQLUSMALLINT(unique ? SQL_INDEX_UNIQUE : SQL_INDEX_ALL),
                      SQLUSMALLINT(approximate ? 1 : 0)));
    checkColumnCount();
}

// Shared by openVersionColumns and openBestRowIdentifier, which differ in the first flag:
// SQL_ROWVER asks for columns that change whenever the row is updated, SQL_BEST_ROWID for those
// that identify a row. The scope goes to the driver without translation, so it must already be an
// ODBC scope code.
void ODatabaseMetaDataResultSet::openSpecialColumns(bool bRowVer, const orv::Any& catalog,
                                                    const rtl::OUString& schema,
                                                    const rtl::OUString& table, sal_Int32 scope,
                                                    bool nullable)
{
    m_bFreeHandle = true;
    auto aCatalog = catalogArgument(catalog);
    auto aSchema = schemaArgument(schema);
    rtl::OString aTable = nameArgument(table);
    throwOn(ODBC_CALL(this, SpecialColumns, m_aStatementHandle,
                      SQLUSMALLINT(bRowVer ? SQL_ROWVER : SQL_BEST_ROWID), argPtr(aCatalog),
                      argLen(aCatalog), argPtr(aSchema), argLen(aSchema), namePtr(aTable), SQL_NTS,
                      SQLUSMALLINT(scope), SQLUSMALLINT(nullable ? 1 : 0)));
    checkColumnCount();
}

void ODatabaseMetaDataResultSet::openVersionColumns(const orv::Any& catalog,
                                                    const rtl::OUString& schema,
                                                    const rtl::OUString& table)
{
    // The caller has no say in scope or nullability here, so both are fixed: transaction scope,
    // and no columns that can hold null.
    openSpecialColumns(true, catalog, schema, table, SQL_SCOPE_TRANSACTION, false);
}

void ODatabaseMetaDataResultSet::openBestRowIdentifier(const orv::Any& catalog,
                                                       const rtl::OUString& schema,
                                                       const rtl::OUString& table, sal_Int32 scope,
                                                       bool nullable)
{
    openSpecialColumns(false, catalog, schema, table, scope, nullable);
}

// The side whose table is given decides the question. With only the foreign table the driver lists
// the keys that table refers to; with only the primary table it lists the keys that refer to it. A
// null pointer means that the part is not given.
void ODatabaseMetaDataResultSet::openForeignKeys(const orv::Any& primaryCatalog,
                                                 const rtl::OUString* primarySchema,
                                                 const rtl::OUString* primaryTable,
                                                 const orv::Any& foreignCatalog,
                                                 const rtl::OUString* foreignSchema,
                                                 const rtl::OUString* foreignTable)
{
    m_bFreeHandle = true;
    auto aPKCatalog = catalogArgument(primaryCatalog);
    auto aFKCatalog = catalogArgument(foreignCatalog);
    // For schemas: a null pointer and an empty string both count as not given.
    auto given = [this](const rtl::OUString* p) -> std::optional<rtl::OString>
    {
        if (p && !p->isEmpty())
            return nameArgument(*p);
        return std::nullopt;
    };
    // For tables: only a null pointer counts as not given. An empty table name is still sent,
    // since leaving it out would change which side the question is about.
    auto table = [this](const rtl::OUString* p) -> std::optional<rtl::OString>
    {
        if (p)
            return nameArgument(*p);
        return std::nullopt;
    };
    auto aPKSchema = given(primarySchema);
    auto aFKSchema = given(foreignSchema);
    auto aPKTable = table(primaryTable);
    auto aFKTable = table(foreignTable);
    throwOn(ODBC_CALL(this, ForeignKeys, m_aStatementHandle, argPtr(aPKCatalog), argLen(aPKCatalog),
                      argPtr(aPKSchema), argLen(aPKSchema), argPtr(aPKTable), argLen(aPKTable),
                      argPtr(aFKCatalog), argLen(aFKCatalog), argPtr(aFKSchema), argLen(aFKSchema),
                      argPtr(aFKTable), SQL_NTS));
    checkColumnCount();
}

void ODatabaseMetaDataResultSet::openImportedKeys(const orv::Any& catalog,
                                                  const rtl::OUString& schema,
                                                  const rtl::OUString& table)
{
    // The table is the referring one, so it fills the foreign half and the primary half stays
    // open. The schema is dropped only when it is exactly "%"; this test is narrower than the one
    // in schemaArgument, which looks at the first character alone.
    openForeignKeys(orv::Any(), nullptr, nullptr, catalog, schema == u"%" ? nullptr : &schema,
                    &table);
}

void ODatabaseMetaDataResultSet::openExportedKeys(const orv::Any& catalog,
                                                  const rtl::OUString& schema,
                                                  const rtl::OUString& table)
{
    // The mirror image of openImportedKeys: here the table is the one referred to, so it fills the
    // primary half.
    openForeignKeys(catalog, schema == u"%" ? nullptr : &schema, &table, orv::Any(), nullptr,
                    nullptr);
}

void ODatabaseMetaDataResultSet::openTypeInfo()
{
    m_bFreeHandle = true;
    throwOn(ODBC_CALL(this, GetTypeInfo, m_aStatementHandle, SQL_ALL_TYPES));
    // In the result of SQLGetTypeInfo the type code is column 2, where openColumns has it in
    // column 5.
    m_aValueRange[2] = typeMap();
    checkColumnCount();
}

// ---- navigation

bool ODatabaseMetaDataResultSet::next()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    // The kept values belong to the row being left. If they survived the fetch, readColumn would
    // answer for the new row with the old row's data. The other moves clear them for the same
    // reason.
    m_aReadValues.clear();
    // Kept as a member because isAfterLast() tells the end of the rows by this code.
    m_nCurrentFetchState = ODBC_CALL(this, Fetch, m_aStatementHandle);
    throwOn(m_nCurrentFetchState);
    // SQL_NO_DATA is not an error but the normal end of the rows and gives false, so this relies
    // on throwOn letting that code pass.
    return m_nCurrentFetchState == SQL_SUCCESS || m_nCurrentFetchState == SQL_SUCCESS_WITH_INFO;
}

bool ODatabaseMetaDataResultSet::first()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    m_aReadValues.clear();
    // Unlike next(), this and the moves below go through SQLFetchScroll and depend on the cursor
    // being able to scroll. A driver that refuses the move is reported by throwOn.
    m_nCurrentFetchState = ODBC_CALL(this, FetchScroll, m_aStatementHandle, SQL_FETCH_FIRST, 0);
    throwOn(m_nCurrentFetchState);
    bool bRet =
        m_nCurrentFetchState == SQL_SUCCESS || m_nCurrentFetchState == SQL_SUCCESS_WITH_INFO;
    if (bRet)
        m_nRowPos = 1;
    return bRet;
}

bool ODatabaseMetaDataResultSet::last()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    m_aReadValues.clear();
    m_nCurrentFetchState = ODBC_CALL(this, FetchScroll, m_aStatementHandle, SQL_FETCH_LAST, 0);
    throwOn(m_nCurrentFetchState);
    return m_nCurrentFetchState == SQL_SUCCESS || m_nCurrentFetchState == SQL_SUCCESS_WITH_INFO;
}

bool ODatabaseMetaDataResultSet::absolute(sal_Int32 row)
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    m_aReadValues.clear();
    m_nCurrentFetchState =
        ODBC_CALL(this, FetchScroll, m_aStatementHandle, SQL_FETCH_ABSOLUTE, row);
    throwOn(m_nCurrentFetchState);
    bool bRet =
        m_nCurrentFetchState == SQL_SUCCESS || m_nCurrentFetchState == SQL_SUCCESS_WITH_INFO;
    if (bRet)
        m_nRowPos = row;
    return bRet;
}

bool ODatabaseMetaDataResultSet::relative(sal_Int32 rows)
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    m_aReadValues.clear();
    m_nCurrentFetchState =
        ODBC_CALL(this, FetchScroll, m_aStatementHandle, SQL_FETCH_RELATIVE, rows);
    throwOn(m_nCurrentFetchState);
    bool bRet =
        m_nCurrentFetchState == SQL_SUCCESS || m_nCurrentFetchState == SQL_SUCCESS_WITH_INFO;
    if (bRet)
        m_nRowPos += rows;
    return bRet;
}

bool ODatabaseMetaDataResultSet::previous()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    m_aReadValues.clear();
    m_nCurrentFetchState = ODBC_CALL(this, FetchScroll, m_aStatementHandle, SQL_FETCH_PRIOR, 0);
    throwOn(m_nCurrentFetchState);
    bool bRet =
        m_nCurrentFetchState == SQL_SUCCESS || m_nCurrentFetchState == SQL_SUCCESS_WITH_INFO;
    if (bRet)
        --m_nRowPos;
    return bRet;
}

void ODatabaseMetaDataResultSet::beforeFirst()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    // first() and previous() lock the same mutex again. This works because osl::Mutex can be taken
    // repeatedly by the thread that already holds it; a non-recursive mutex would block here.
    if (first())
        previous();
    m_aReadValues.clear();
    // Stepping back past row 1 leaves SQL_NO_DATA behind, the code that isAfterLast() takes for
    // the end of the rows. Resetting it keeps the two ends apart.
    m_nCurrentFetchState = SQL_SUCCESS;
}

void ODatabaseMetaDataResultSet::afterLast()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    // The fetch past the last row is what produces SQL_NO_DATA, and isAfterLast() looks for
    // exactly that. On an empty result last() has already returned that code, so no further fetch
    // is needed.
    if (last())
        next();
    m_bEOF = true;
}

bool ODatabaseMetaDataResultSet::isBeforeFirst()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    return m_nRowPos == 0;
}

bool ODatabaseMetaDataResultSet::isAfterLast()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    // Also true for an empty result once the first next() has found no row.
    return m_nCurrentFetchState == SQL_NO_DATA;
}

bool ODatabaseMetaDataResultSet::isFirst()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    return m_nRowPos == 1;
}

bool ODatabaseMetaDataResultSet::isLast()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    return m_bEOF && m_nCurrentFetchState != SQL_NO_DATA;
}

sal_Int32 ODatabaseMetaDataResultSet::getRow()
{
    return 0;
}

void ODatabaseMetaDataResultSet::refreshRow()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
}

bool ODatabaseMetaDataResultSet::rowUpdated()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    // The driver fills this element on a fetch through the address given in the constructor. Later
    // calls see the same status until the next fetch.
    return m_pRowStatusArray[0] == SQL_ROW_UPDATED;
}

bool ODatabaseMetaDataResultSet::rowInserted()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    return m_pRowStatusArray[0] == SQL_ROW_ADDED;
}

bool ODatabaseMetaDataResultSet::rowDeleted()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    return m_pRowStatusArray[0] == SQL_ROW_DELETED;
}

orv::Reference<orv::XInterface> ODatabaseMetaDataResultSet::getStatement()
{
    // The rows come from a catalog call on a handle this object owns, so there is no statement
    // object to name as their source.
    return orv::Reference<orv::XInterface>();
}

// ---- values

bool ODatabaseMetaDataResultSet::wasNull()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    // Describes the most recent value read, including one answered from the kept values. Ask
    // before reading the next column.
    return m_bWasNull;
}

sal_Int32 ODatabaseMetaDataResultSet::mapValue(sal_Int32 nColumn, sal_Int32 nValue)
{
    // Uses find and not the index operator on the outer map. The operator would create an empty
    // table for a column that has none, and from then on every value of that column would read as
    // 0.
    auto it = m_aValueRange.find(nColumn);
    if (it == m_aValueRange.end())
        return nValue;
    return it->second[nValue]; // an unknown driver value reads as 0
}

// Runs after readColumn, on the value it returned. The kept value therefore stays the driver's
// own, and reading the column again translates it once more from the original, never from an
// already translated number. Columns outside the driver's range keep the default that readColumn
// gave.
sal_Int32 ODatabaseMetaDataResultSet::mappedValue(sal_Int32 columnIndex, sal_Int32 nValue)
{
    const sal_Int32 c = mapColumn(columnIndex);
    if (c > m_nDriverColumnCount || c < 1)
        return nValue;
    return mapValue(c, nValue);
}

// Converts a kept value to the type the current getter returns, which may differ from the type of
// the first read. Types not named in the chain fall to the last branch and must be constructible
// from a byte sequence, so a getter with a new type needs its own branch.
template <class T> T ODatabaseMetaDataResultSet::valueAs(const ORowSetValue& rValue, const T& rNull)
{
    if (rValue.isNull())
        return rNull;
    if constexpr (std::is_same_v<T, sal_Int32>)
        return rValue.getInt32();
    else if constexpr (std::is_same_v<T, sal_Int16>)
        return rValue.getInt16();
    else if constexpr (std::is_same_v<T, sal_Int8>)
        return rValue.getInt8();
    else if constexpr (std::is_same_v<T, double>)
        return rValue.getDouble();
    else if constexpr (std::is_same_v<T, float>)
        return rValue.getFloat();
    else if constexpr (std::is_same_v<T, util::Date>)
        return rValue.getDate();
    else if constexpr (std::is_same_v<T, util::Time>)
        return rValue.getTime();
    else if constexpr (std::is_same_v<T, util::DateTime>)
        return rValue.getDateTime();
    else if constexpr (std::is_same_v<T, rtl::OUString>)
        return rValue.getString();
    else
        return rValue.getSequence();
}

// Reads a value of fixed size straight into a T. The C type code must describe the same layout as
// T, because the driver writes by the code while the size passed is that of T. The call also has
// to leave m_bWasNull up to date, as readColumn looks at it right afterwards.
template <class T> T ODatabaseMetaDataResultSet::readFixed(sal_Int32 nColumn, SQLSMALLINT nCType)
{
    T aValue{};
    OTools::getValue(m_pConnection.get(), m_aStatementHandle, nColumn, nCType, m_bWasNull, self(),
                     &aValue, sizeof aValue);
    return aValue;
}

// Chooses a buffer as wide as the C type: SQL_C_TINYINT goes with 1, SQL_C_SHORT with 2 and
// SQL_C_LONG with 4. Any other size is read into four bytes, so a wider C type must not be passed
// here.
sal_Int32 ODatabaseMetaDataResultSet::readInt(sal_Int32 nColumn, SQLSMALLINT nCType,
                                              std::size_t nSize)
{
    switch (nSize)
    {
    case 1:
        return readFixed<sal_Int8>(nColumn, nCType);
    case 2:
        return readFixed<sal_Int16>(nColumn, nCType);
    default:
        return readFixed<sal_Int32>(nColumn, nCType);
    }
}

// The common path of the typed getters: check, lock, map the index, then answer from the kept
// values or call aRead with the driver's column number. aPastTheColumns is returned for a column
// the driver does not have, and again for a kept null.
template <class T, class Read>
T ODatabaseMetaDataResultSet::readColumn(sal_Int32 columnIndex, T aPastTheColumns, Read aRead)
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    sal_Int32 c = mapColumn(columnIndex);
    if (c > m_nDriverColumnCount || c < 1)
    {
        // A column outside the driver's range reads as null and the driver is never asked. This
        // lets callers ask for columns that an older or simpler driver leaves out.
        m_bWasNull = true;
        return aPastTheColumns;
    }
    // The driver hands a column out once; a column read again answers what it answered first.
    const auto it = m_aReadValues.find(c);
    if (it != m_aReadValues.end())
    {
        m_bWasNull = it->second.isNull();
        return valueAs(it->second, aPastTheColumns);
    }
    // If the read throws, nothing has been kept yet and a later call goes to the driver again.
    T aValue = aRead(c);
    // The first getter fixes the form in which the value is kept. After getString, a getInt on the
    // same column converts the kept text and does not ask the driver.
    ORowSetValue aKept(aValue);
    // Null is stored with the value, so that a repeated read sets m_bWasNull just as the first one
    // did.
    if (m_bWasNull)
        aKept.setNull();
    m_aReadValues.emplace(c, std::move(aKept));
    return aValue;
}

sal_Int32 ODatabaseMetaDataResultSet::getInt(sal_Int32 columnIndex)
{
    const sal_Int32 n = readColumn(columnIndex, sal_Int32(0),
                                   [this](sal_Int32 c) { return readInt(c, SQL_C_LONG, 4); });
    return mappedValue(columnIndex, n);
}

sal_Int16 ODatabaseMetaDataResultSet::getShort(sal_Int32 columnIndex)
{
    const sal_Int16 n =
        readColumn(columnIndex, sal_Int16(0),
                   [this](sal_Int32 c) { return sal_Int16(readInt(c, SQL_C_SHORT, 2)); });
    return sal_Int16(mappedValue(columnIndex, n));
}

sal_Int8 ODatabaseMetaDataResultSet::getByte(sal_Int32 columnIndex)
{
    const sal_Int8 n =
        readColumn(columnIndex, sal_Int8(0),
                   [this](sal_Int32 c) { return sal_Int8(readInt(c, SQL_C_TINYINT, 1)); });
    return sal_Int8(mappedValue(columnIndex, n));
}

double ODatabaseMetaDataResultSet::getDouble(sal_Int32 columnIndex)
{
    return readColumn(columnIndex, 0.0,
                      [this](sal_Int32 c) { return readFixed<double>(c, SQL_C_DOUBLE); });
}

float ODatabaseMetaDataResultSet::getFloat(sal_Int32 columnIndex)
{
    return readColumn(columnIndex, 0.0f,
                      [this](sal_Int32 c) { return readFixed<float>(c, SQL_C_FLOAT); });
}

util::Date ODatabaseMetaDataResultSet::getDate(sal_Int32 columnIndex)
{
    return readColumn(columnIndex, util::Date(0, 0, 0),
                      [this](sal_Int32 c)
                      {
                          SQL_DATE_STRUCT a = readFixed<SQL_DATE_STRUCT>(c, SQL_C_DATE);
                          // The ODBC struct runs year, month, day, while util::Date takes the day
                          // first.
                          return util::Date(a.day, a.month, a.year);
                      });
}

util::Time ODatabaseMetaDataResultSet::getTime(sal_Int32 columnIndex)
{
    return readColumn(columnIndex, util::Time(0, 0, 0, 0),
                      [this](sal_Int32 c)
                      {
                          SQL_TIME_STRUCT a = readFixed<SQL_TIME_STRUCT>(c, SQL_C_TIME);
                          // SQL_TIME_STRUCT has no fraction, so the first argument, the hundredths
                          // of a second, is 0.
                          return util::Time(0, a.second, a.minute, a.hour);
                      });
}

util::DateTime ODatabaseMetaDataResultSet::getTimestamp(sal_Int32 columnIndex)
{
    return readColumn(columnIndex, util::DateTime(0, 0, 0, 0, 0, 0, 0),
                      [this](sal_Int32 c)
                      {
                          SQL_TIMESTAMP_STRUCT a =
                              readFixed<SQL_TIMESTAMP_STRUCT>(c, SQL_C_TIMESTAMP);
                          // ODBC counts the fraction in billionths of a second, DateTime in
                          // hundredths, hence the division by 10000000. A quarter of a second
                          // arrives as 250000000 and becomes 25; anything finer than a hundredth
                          // is cut off.
                          return util::DateTime(sal_uInt16(a.fraction / 10000000), a.second,
                                                a.minute, a.hour, a.day, a.month, a.year);
                      });
}

bool ODatabaseMetaDataResultSet::getBoolean(sal_Int32 columnIndex)
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    sal_Int32 c = mapColumn(columnIndex);
    // Tested before the type is looked up, so that the metadata is not asked about a column that
    // does not exist.
    if (c > m_nDriverColumnCount || c < 1)
        return false;
    // columnType gets the caller's index and not c, because a mapped result's metadata object was
    // itself given the mapping. Passing c would apply it twice. Columns that are not BIT are read
    // as integers, and any value but 0 is true.
    if (columnType(columnIndex) == DataType::BIT)
        return readColumn(columnIndex, sal_Int8(0),
                          [this](sal_Int32 n) { return readFixed<sal_Int8>(n, SQL_C_BIT); }) != 0;
    return getInt(columnIndex) != 0;
}

rtl::OUString ODatabaseMetaDataResultSet::getString(sal_Int32 columnIndex)
{
    // The text comes as the driver gives it. Type codes are translated in the integer getters
    // only, so a type column read as a string still shows the ODBC code.
    return readColumn(columnIndex, rtl::OUString(),
                      [this, columnIndex](sal_Int32 c)
                      {
                          return OTools::getStringValue(m_pConnection.get(), m_aStatementHandle, c,
                                                        SQLSMALLINT(columnType(columnIndex)),
                                                        m_bWasNull, self(), m_nTextEncoding);
                      });
}

orv::Sequence<sal_Int8> ODatabaseMetaDataResultSet::getBytes(sal_Int32 columnIndex)
{
    return readColumn(columnIndex, orv::Sequence<sal_Int8>(),
                      [this, columnIndex](sal_Int32 c)
                      {
                          sal_Int32 nType = columnType(columnIndex);
                          // Text columns are fetched as a string and returned as its UTF-16 bytes,
                          // so the bytes do not depend on the connection's encoding. Every other
                          // type, CHAR included, is fetched as raw binary.
                          if (nType == DataType::VARCHAR || nType == DataType::LONGVARCHAR)
                              return OTools::toUtf16Bytes(OTools::getStringValue(
                                  m_pConnection.get(), m_aStatementHandle, c, SQL_BINARY,
                                  m_bWasNull, self(), m_nTextEncoding));
                          return OTools::getBytesValue(m_pConnection.get(), m_aStatementHandle, c,
                                                       SQL_C_BINARY, m_bWasNull, self());
                      });
}

sal_Int64 ODatabaseMetaDataResultSet::getLong(sal_Int32)
{
    // Always throws and never touches the driver, as do the getters below for objects, streams,
    // references, large objects and arrays. The current row and its kept values stay usable.
    dbtools::throwFunctionNotSupportedException(u"XRow::getLong", self());
}

orv::Any ODatabaseMetaDataResultSet::getObject(sal_Int32,
                                               const orv::Reference<container::XNameAccess>&)
{
    dbtools::throwFunctionNotSupportedException(u"XRow::getObject", self());
}

orv::Reference<io::XInputStream> ODatabaseMetaDataResultSet::getBinaryStream(sal_Int32)
{
    dbtools::throwFunctionNotSupportedException(u"XRow::getBinaryStream", self());
}

orv::Reference<io::XInputStream> ODatabaseMetaDataResultSet::getCharacterStream(sal_Int32)
{
    dbtools::throwFunctionNotSupportedException(u"XRow::getCharacterStream", self());
}

orv::Reference<qdbc::XRef> ODatabaseMetaDataResultSet::getRef(sal_Int32)
{
    dbtools::throwFunctionNotSupportedException(u"XRow::getRef", self());
}

orv::Reference<qdbc::XBlob> ODatabaseMetaDataResultSet::getBlob(sal_Int32)
{
    dbtools::throwFunctionNotSupportedException(u"XRow::getBlob", self());
}

orv::Reference<qdbc::XClob> ODatabaseMetaDataResultSet::getClob(sal_Int32)
{
    dbtools::throwFunctionNotSupportedException(u"XRow::getClob", self());
}

orv::Reference<qdbc::XArray> ODatabaseMetaDataResultSet::getArray(sal_Int32)
{
    dbtools::throwFunctionNotSupportedException(u"XRow::getArray", self());
}

// Remembers the type of each column, so that getString, getBytes and getBoolean do not ask the
// metadata for every row. It takes no lock of its own: its callers already hold the mutex.
sal_Int32 ODatabaseMetaDataResultSet::columnType(sal_Int32 columnIndex)
{
    // There is no slot for an index below 1, since index - 1 would fall before the start of the
    // vector. The metadata object decides what to answer.
    if (columnIndex < 1)
        return getMetaData()->getColumnType(columnIndex);
    // Grows to the highest column asked for. With an empty vector, asking for column 3 makes three
    // slots and fills the last; the first two stay empty until they are needed.
    if (m_aColumnTypes.size() < std::size_t(columnIndex))
        m_aColumnTypes.resize(std::size_t(columnIndex));
    std::optional<sal_Int32>& rType = m_aColumnTypes[std::size_t(columnIndex) - 1];
    // If the lookup throws, the slot stays empty and the next call tries again. The reference
    // remains valid because getMetaData() does not resize this vector.
    if (!rType)
        rType = getMetaData()->getColumnType(columnIndex);
    return *rType;
}

orv::Reference<qdbc::XResultSetMetaData> ODatabaseMetaDataResultSet::getMetaData()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    // Built on first use, and without a mapping. The results that have one set m_xMetaData when
    // they are opened and so never come through this branch.
    if (!m_xMetaData.is())
        m_xMetaData = new OResultSetMetaData(m_pConnection.get(), m_aStatementHandle);
    return m_xMetaData;
}

void ODatabaseMetaDataResultSet::cancel()
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    throwOn(ODBC_CALL(this, Cancel, m_aStatementHandle));
}

orv::Any ODatabaseMetaDataResultSet::getWarnings()
{
    // Warnings are not collected, which leaves clearWarnings() with nothing to do.
    return orv::Any();
}

void ODatabaseMetaDataResultSet::clearWarnings() {}

void ODatabaseMetaDataResultSet::close()
{
    {
        // The check and the lock have a block of their own so that the mutex is released before
        // dispose() runs. Disposing notifies listeners, which must not be called while it is held.
        checkOpen();
        osl::MutexGuard aGuard(m_aMutex);
    }
    dispose();
}

sal_Int32 ODatabaseMetaDataResultSet::findColumn(const rtl::OUString& columnName)
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    // Searches by the metadata's column names, so the index found is one the getters accept, with
    // any mapping still to be applied by them.
    return OResultSetMetaData::findColumn(getMetaData(), columnName);
}

// ---- properties

cppo::IPropertyArrayHelper* ODatabaseMetaDataResultSet::createArrayHelper() const
{
    // The attributes are 0, so no property is marked read-only. Writes are turned down later, in
    // convertFastPropertyValue and setFastPropertyValue_NoBroadcast.
    auto prop = [](sal_Int32 nId, const orv::Type& rType)
    { return beans::Property(dbtools::OPropertyMap::getNameByIndex(nId), nId, rType, 0); };
    const orv::Type aLong = orv::typeOf<sal_Int32>();
    // The entries run in alphabetical order of their names; a new one should be put in its place.
    // It also needs a case in getFastPropertyValue, which otherwise leaves the value untouched.
    const beans::Property aProps[] = {
        prop(dbtools::PROPERTY_ID_CURSORNAME, orv::typeOf<rtl::OUString>()),
        prop(dbtools::PROPERTY_ID_FETCHDIRECTION, aLong),
        prop(dbtools::PROPERTY_ID_FETCHSIZE, aLong),
        prop(dbtools::PROPERTY_ID_RESULTSETCONCURRENCY, aLong),
        prop(dbtools::PROPERTY_ID_RESULTSETTYPE, aLong)};
    return new cppo::OPropertyArrayHelper(aProps, sal_Int32(std::size(aProps)));
}

cppo::IPropertyArrayHelper& ODatabaseMetaDataResultSet::getInfoHelper()
{
    return *getArrayHelper();
}

// Compares a new value with the fixed current one and returns whether it would change anything.
// Setting the fetch size to 1 returns false and is accepted as no change; setting it to 10 returns
// true, and the attempt to store it then throws. Handles other than these two are refused here at
// once.
bool ODatabaseMetaDataResultSet::convertFastPropertyValue(orv::Any& rConvertedValue,
                                                          orv::Any& rOldValue, sal_Int32 nHandle,
                                                          const orv::Any& rValue)
{
    switch (nHandle)
    {
    case dbtools::PROPERTY_ID_FETCHDIRECTION:
    case dbtools::PROPERTY_ID_FETCHSIZE:
    {
        sal_Int32 n = 0;
        if (!(rValue >>= n))
            throw lang::IllegalArgumentException();
        // The current values are constants, not members. They must agree with what
        // getFastPropertyValue reports, or setting a property to its own value would be taken for
        // a change.
        sal_Int32 nOld = nHandle == dbtools::PROPERTY_ID_FETCHSIZE
                             ? 1
                             : ::com::tav::quor::qdbc::FetchDirection::FORWARD;
        rConvertedValue <<= n;
        rOldValue <<= nOld;
        return n != nOld;
    }
    default:
        throw lang::IllegalArgumentException();
    }
}

void ODatabaseMetaDataResultSet::setFastPropertyValue_NoBroadcast(sal_Int32, const orv::Any&)
{
    // Reached once convertFastPropertyValue has found a real change. No property of this result
    // can be changed, so there is nothing to store.
    throw orv::Exception();
}

// Every answer is a constant, as the result has one fixed way of working: read-only, forward, one
// row per fetch. An unknown handle leaves rValue as the caller passed it.
void ODatabaseMetaDataResultSet::getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const
{
    switch (nHandle)
    {
    case dbtools::PROPERTY_ID_CURSORNAME:
        rValue <<= rtl::OUString();
        break;
    case dbtools::PROPERTY_ID_RESULTSETCONCURRENCY:
        rValue <<= ::com::tav::quor::qdbc::ResultSetConcurrency::READ_ONLY;
        break;
    case dbtools::PROPERTY_ID_RESULTSETTYPE:
        rValue <<= ::com::tav::quor::qdbc::ResultSetType::FORWARD_ONLY;
        break;
    case dbtools::PROPERTY_ID_FETCHDIRECTION:
        rValue <<= ::com::tav::quor::qdbc::FetchDirection::FORWARD;
        break;
    case dbtools::PROPERTY_ID_FETCHSIZE:
        // Matches the one-element row status array. Fetching more rows at once would need a larger
        // array as well as a different answer here.
        rValue <<= sal_Int32(1);
        break;
    default:
        break;
    }
}

} // namespace connectivity::odbc
