// The database metadata of an ODBC connection, answered by the driver's information and catalog
// functions.
#include <odbc/ODatabaseMetaData.hxx>
#include <cppo/exception.hxx>
#include <odbc/ODatabaseMetaDataResultSet.hxx>

#include <dbcommon/metadataresultset.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/ResultSetConcurrency.hxx>
#include <com/tav/quor/qdbc/ResultSetType.hxx>
#include <rtl/ref.hxx>
#include <rtl/ustrbuf.hxx>

namespace connectivity::odbc
{

namespace DataType = ::com::tav::quor::qdbc::DataType;
namespace ResultSetType = ::com::tav::quor::qdbc::ResultSetType;
namespace ResultSetConcurrency = ::com::tav::quor::qdbc::ResultSetConcurrency;

// Answers questions about the data source of one connection, nearly all of them by asking the
// driver at the time of the call. Limits, capabilities and names go through info16(), info32() and
// infoText(), and small macros turn the answers into the interface's methods. Lists such as tables
// or columns go through catalogResult(), which opens a driver result set and replaces it with an
// empty one if that fails. Two flags shape the answers: m_bUseCatalog decides whether catalogs are
// reported and passed on, and m_bOdbc3 decides how conformance levels are read.
ODatabaseMetaData::ODatabaseMetaData(SQLHANDLE hConnection, OConnection* pConnection)
    : ODatabaseMetaDataBase(pConnection, pConnection->getConnectionInfo()),
      m_aConnectionHandle(hConnection), m_pConnection(pConnection)
{
    // When the connection is set to use catalogs, the driver is not asked and both flags keep
    // their initial values.
    if (m_pConnection->isCatalogUsed())
        return;
    // The queries below pass self(), which makes temporary references while nobody owns this
    // object yet. Without the raised count, dropping the last of them would delete the object
    // inside its own constructor.
    osl_atomic_increment(&m_refCount);
    try
    {
        // A driver that works directly on files, either a directory as catalog or a file per
        // table, is treated as having no catalogs.
        m_bUseCatalog = !(usesLocalFiles() || usesLocalFilePerTable());
        rtl::OUString aVersion = getDriverVersion();
        // getDriverVersion() returns the ODBC version that the driver supports, such as 03.51;
        // only the two ODBC 2 versions turn the flag off.
        m_bOdbc3 = aVersion != u"02.50" && aVersion != u"02.00";
    }
    catch (const qdbc::SQLException&)
    {
        // A driver that cannot answer keeps the defaults: catalogs used, ODBC 3 behaviour.
        cppo::logDroppedException();
    }
    // A plain decrement, not release(): it brings the count back to where it was without deleting
    // the object.
    osl_atomic_decrement(&m_refCount);
}

ODatabaseMetaData::~ODatabaseMetaData() = default;

// Fetches an information item that ODBC defines as 16 bits wide. The width must fit the item,
// because the driver writes as many bytes as the item has: use info32() for bit masks and 32-bit
// numbers. Errors come out as SQLException.
sal_uInt16 ODatabaseMetaData::info16(SQLUSMALLINT nInfo)
{
    sal_uInt16 n = 0;
    OTools::GetInfo(m_pConnection, m_aConnectionHandle, nInfo, n, self());
    return n;
}

// The counterpart of info16() for items that are 32 bits wide, which include the capability bit
// masks.
sal_uInt32 ODatabaseMetaData::info32(SQLUSMALLINT nInfo)
{
    sal_uInt32 n = 0;
    OTools::GetInfo(m_pConnection, m_aConnectionHandle, nInfo, n, self());
    return n;
}

// Fetches a text item and decodes it with the connection's text encoding, which a CharSet property
// can change.
rtl::OUString ODatabaseMetaData::infoText(SQLUSMALLINT nInfo)
{
    rtl::OUString s;
    OTools::GetInfo(m_pConnection, m_aConnectionHandle, nInfo, s, self(),
                    m_pConnection->getTextEncoding());
    return s;
}

// ODBC answers yes/no items with the text "Y" or "N". An empty answer counts as no.
bool ODatabaseMetaData::infoYes(SQLUSMALLINT nInfo)
{
    rtl::OUString s = infoText(nInfo);
    return !s.isEmpty() && s[0] == 'Y';
}

// Turns a bit mask of the driver into a list of names separated by commas. With the bits for ABS
// and MOD set, the result is "ABS,MOD". The order is that of aNames, and bits without a name in
// the list are left out.
rtl::OUString
ODatabaseMetaData::functionList(SQLUSMALLINT nInfo,
                                std::initializer_list<std::pair<const char*, sal_uInt32>> aNames)
{
    sal_uInt32 nMask = info32(nInfo);
    rtl::OUStringBuffer aBuf;
    for (const auto& rName : aNames)
        if (nMask & rName.second)
        {
            // The comma goes before each name but the first, so the list never starts or ends with
            // one and is empty when no bit matches.
            if (aBuf.getLength())
                aBuf.append(u',');
            aBuf.appendAscii(rName.first);
        }
    return aBuf.makeStringAndClear();
}

// Replaces the caller's catalog with an empty value when catalogs are not in use, so that no
// catalog filter reaches a driver without them.
orv::Any ODatabaseMetaData::catalogArg(const orv::Any& rCatalog) const
{
    return m_bUseCatalog ? rCatalog : orv::Any();
}

// ---- numbers

#define ODBC_NUMBER16(Method, Info)                                                                \
    sal_Int32 ODatabaseMetaData::Method()                                                          \
    {                                                                                              \
        return sal_Int32(info16(Info));                                                            \
    }
// Choose between the two number macros by the width that ODBC gives the item, not by the size of
// the expected number; both end in a sal_Int32.
#define ODBC_NUMBER32(Method, Info)                                                                \
    sal_Int32 ODatabaseMetaData::Method()                                                          \
    {                                                                                              \
        return sal_Int32(info32(Info));                                                            \
    }

// For the limits in this group, ODBC uses 0 for "no limit" or "not known".
// OConnection::createStatementHandle() relies on that for the number of statements. The last entry
// is not a limit but the default isolation level.
ODBC_NUMBER32(getMaxBinaryLiteralLength, SQL_MAX_BINARY_LITERAL_LEN)
ODBC_NUMBER32(getMaxCharLiteralLength, SQL_MAX_CHAR_LITERAL_LEN)
ODBC_NUMBER16(getMaxColumnNameLength, SQL_MAX_COLUMN_NAME_LEN)
ODBC_NUMBER16(getMaxColumnsInGroupBy, SQL_MAX_COLUMNS_IN_GROUP_BY)
ODBC_NUMBER16(getMaxColumnsInIndex, SQL_MAX_COLUMNS_IN_INDEX)
ODBC_NUMBER16(getMaxColumnsInOrderBy, SQL_MAX_COLUMNS_IN_ORDER_BY)
ODBC_NUMBER16(getMaxColumnsInSelect, SQL_MAX_COLUMNS_IN_SELECT)
ODBC_NUMBER16(getMaxColumnsInTable, SQL_MAX_COLUMNS_IN_TABLE)
ODBC_NUMBER16(getMaxConnections, SQL_MAX_DRIVER_CONNECTIONS)
ODBC_NUMBER16(getMaxCursorNameLength, SQL_MAX_CURSOR_NAME_LEN)
ODBC_NUMBER32(getMaxIndexLength, SQL_MAX_INDEX_SIZE)
ODBC_NUMBER16(getMaxSchemaNameLength, SQL_MAX_SCHEMA_NAME_LEN)
ODBC_NUMBER16(getMaxProcedureNameLength, SQL_MAX_PROCEDURE_NAME_LEN)
ODBC_NUMBER16(getMaxCatalogNameLength, SQL_MAX_CATALOG_NAME_LEN)
ODBC_NUMBER32(getMaxRowSize, SQL_MAX_ROW_SIZE)
ODBC_NUMBER32(getMaxStatementLength, SQL_MAX_STATEMENT_LEN)
ODBC_NUMBER16(impl_getMaxStatements_throw, SQL_MAX_CONCURRENT_ACTIVITIES)
ODBC_NUMBER16(getMaxTableNameLength, SQL_MAX_TABLE_NAME_LEN)
ODBC_NUMBER16(impl_getMaxTablesInSelect_throw, SQL_MAX_TABLES_IN_SELECT)
ODBC_NUMBER16(getMaxUserNameLength, SQL_MAX_USER_NAME_LEN)
ODBC_NUMBER32(getDefaultTransactionIsolation, SQL_DEFAULT_TXN_ISOLATION)

// ---- yes/no from numbers

#define ODBC_EQ16(Method, Info, Value)                                                             \
    bool ODatabaseMetaData::Method()                                                               \
    {                                                                                              \
        return info16(Info) == (Value);                                                            \
    }
#define ODBC_NE16(Method, Info, Value)                                                             \
    bool ODatabaseMetaData::Method()                                                               \
    {                                                                                              \
        return info16(Info) != (Value);                                                            \
    }
#define ODBC_BITS32(Method, Info, Mask)                                                            \
    bool ODatabaseMetaData::Method()                                                               \
    {                                                                                              \
        return (info32(Info) & (Mask)) == (Mask);                                                  \
    }
#define ODBC_ANY32(Method, Info, Mask)                                                             \
    bool ODatabaseMetaData::Method()                                                               \
    {                                                                                              \
        return (info32(Info) & (Mask)) != 0;                                                       \
    }
#define ODBC_EQ32(Method, Info, Value)                                                             \
    bool ODatabaseMetaData::Method()                                                               \
    {                                                                                              \
        return info32(Info) == (Value);                                                            \
    }
#define ODBC_CATALOG_BITS32(Method, Info, Mask)                                                    \
    bool ODatabaseMetaData::Method()                                                               \
    {                                                                                              \
        return m_bUseCatalog && (info32(Info) & (Mask)) == (Mask);                                 \
    }

ODBC_EQ16(nullsAreSortedHigh, SQL_NULL_COLLATION, SQL_NC_HIGH)
ODBC_EQ16(nullsAreSortedLow, SQL_NULL_COLLATION, SQL_NC_LOW)
ODBC_EQ16(nullsAreSortedAtStart, SQL_NULL_COLLATION, SQL_NC_START)
ODBC_EQ16(nullsAreSortedAtEnd, SQL_NULL_COLLATION, SQL_NC_END)
ODBC_EQ16(usesLocalFiles, SQL_FILE_USAGE, SQL_FILE_CATALOG)
ODBC_EQ16(usesLocalFilePerTable, SQL_FILE_USAGE, SQL_FILE_TABLE)
ODBC_EQ16(supportsMixedCaseIdentifiers, SQL_IDENTIFIER_CASE, SQL_IC_MIXED)
ODBC_EQ16(storesUpperCaseIdentifiers, SQL_IDENTIFIER_CASE, SQL_IC_UPPER)
ODBC_EQ16(storesLowerCaseIdentifiers, SQL_IDENTIFIER_CASE, SQL_IC_LOWER)
ODBC_EQ16(storesMixedCaseIdentifiers, SQL_IDENTIFIER_CASE, SQL_IC_MIXED)
ODBC_EQ16(impl_supportsMixedCaseQuotedIdentifiers_throw, SQL_QUOTED_IDENTIFIER_CASE, SQL_IC_MIXED)
ODBC_EQ16(storesUpperCaseQuotedIdentifiers, SQL_QUOTED_IDENTIFIER_CASE, SQL_IC_UPPER)
ODBC_EQ16(storesLowerCaseQuotedIdentifiers, SQL_QUOTED_IDENTIFIER_CASE, SQL_IC_LOWER)
ODBC_EQ16(impl_storesMixedCaseQuotedIdentifiers_throw, SQL_QUOTED_IDENTIFIER_CASE, SQL_IC_MIXED)
ODBC_EQ16(nullPlusNonNullIsNull, SQL_CONCAT_NULL_BEHAVIOR, SQL_CB_NULL)
ODBC_NE16(supportsTableCorrelationNames, SQL_CORRELATION_NAME, 0)
ODBC_NE16(supportsDifferentTableCorrelationNames, SQL_CORRELATION_NAME, 0)
ODBC_NE16(supportsGroupBy, SQL_GROUP_BY, SQL_GB_NOT_SUPPORTED)
ODBC_EQ16(supportsGroupByUnrelated, SQL_GROUP_BY, SQL_GB_NO_RELATION)
ODBC_NE16(supportsGroupByBeyondSelect, SQL_GROUP_BY, SQL_GB_GROUP_BY_CONTAINS_SELECT)
ODBC_EQ16(supportsNonNullableColumns, SQL_NON_NULLABLE_COLUMNS, SQL_NNC_NON_NULL)
ODBC_EQ16(supportsOpenCursorsAcrossCommit, SQL_CURSOR_COMMIT_BEHAVIOR, SQL_CB_PRESERVE)
ODBC_EQ16(supportsOpenCursorsAcrossRollback, SQL_CURSOR_ROLLBACK_BEHAVIOR, SQL_CB_PRESERVE)
ODBC_NE16(supportsTransactions, SQL_TXN_CAPABLE, SQL_TC_NONE)
ODBC_EQ16(supportsDataDefinitionAndDataManipulationTransactions, SQL_TXN_CAPABLE, SQL_TC_ALL)
ODBC_EQ16(supportsDataManipulationTransactionsOnly, SQL_TXN_CAPABLE, SQL_TC_DML)
ODBC_EQ16(dataDefinitionCausesTransactionCommit, SQL_TXN_CAPABLE, SQL_TC_DDL_COMMIT)
ODBC_EQ16(dataDefinitionIgnoredInTransactions, SQL_TXN_CAPABLE, SQL_TC_DDL_IGNORE)

bool ODatabaseMetaData::impl_isCatalogAtStart_throw()
{
    // Without catalogs the answer is no, and the driver is not asked.
    return m_bUseCatalog && info16(SQL_CATALOG_LOCATION) == SQL_CL_START;
}

bool ODatabaseMetaData::supportsOpenStatementsAcrossCommit()
{
    // With SQL_CB_CLOSE a commit closes the cursor, but the prepared statement stays usable, so
    // the statement counts as open. The remaining behaviour drops the prepared statement as well.
    sal_uInt16 n = info16(SQL_CURSOR_COMMIT_BEHAVIOR);
    return n == SQL_CB_PRESERVE || n == SQL_CB_CLOSE;
}

bool ODatabaseMetaData::supportsOpenStatementsAcrossRollback()
{
    // The same rule as for a commit, read from the driver's separate item for rollbacks.
    sal_uInt16 n = info16(SQL_CURSOR_ROLLBACK_BEHAVIOR);
    return n == SQL_CB_PRESERVE || n == SQL_CB_CLOSE;
}

// ODBC_BITS32 wants every bit of its mask, ODBC_ANY32 is content with one. Dropping a column uses
// the second form because a driver may name the plain, the cascading or the restricting variant,
// and one of them is enough. The ODBC_CATALOG_BITS32 methods answer no without asking the driver
// when catalogs are not in use.
ODBC_BITS32(impl_supportsAlterTableWithAddColumn_throw, SQL_ALTER_TABLE, SQL_AT_ADD_COLUMN)
ODBC_ANY32(impl_supportsAlterTableWithDropColumn_throw, SQL_ALTER_TABLE,
           SQL_AT_DROP_COLUMN | SQL_AT_DROP_COLUMN_CASCADE | SQL_AT_DROP_COLUMN_RESTRICT)
ODBC_BITS32(supportsTypeConversion, SQL_CONVERT_FUNCTIONS, SQL_FN_CVT_CONVERT)
ODBC_EQ32(supportsANSI92EntryLevelSQL, SQL_SQL_CONFORMANCE, SQL_SC_SQL92_ENTRY)
ODBC_EQ32(supportsANSI92IntermediateSQL, SQL_SQL_CONFORMANCE, SQL_SC_SQL92_INTERMEDIATE)
ODBC_EQ32(supportsANSI92FullSQL, SQL_SQL_CONFORMANCE, SQL_SC_SQL92_FULL)
ODBC_ANY32(supportsOuterJoins, SQL_OJ_CAPABILITIES, 0x7F)
ODBC_BITS32(supportsFullOuterJoins, SQL_OJ_CAPABILITIES, SQL_OJ_FULL)
ODBC_BITS32(impl_supportsSchemasInDataManipulation_throw, SQL_SCHEMA_USAGE, SQL_SU_DML_STATEMENTS)
ODBC_BITS32(supportsSchemasInProcedureCalls, SQL_SCHEMA_USAGE, SQL_SU_PROCEDURE_INVOCATION)
ODBC_BITS32(impl_supportsSchemasInTableDefinitions_throw, SQL_SCHEMA_USAGE, SQL_SU_TABLE_DEFINITION)
ODBC_BITS32(supportsSchemasInIndexDefinitions, SQL_SCHEMA_USAGE, SQL_SU_INDEX_DEFINITION)
ODBC_BITS32(supportsSchemasInPrivilegeDefinitions, SQL_SCHEMA_USAGE, SQL_SU_PRIVILEGE_DEFINITION)
ODBC_CATALOG_BITS32(impl_supportsCatalogsInDataManipulation_throw, SQL_CATALOG_USAGE,
                    SQL_CU_DML_STATEMENTS)
ODBC_CATALOG_BITS32(supportsCatalogsInProcedureCalls, SQL_CATALOG_USAGE,
                    SQL_CU_PROCEDURE_INVOCATION)
ODBC_CATALOG_BITS32(impl_supportsCatalogsInTableDefinitions_throw, SQL_CATALOG_USAGE,
                    SQL_CU_TABLE_DEFINITION)
ODBC_CATALOG_BITS32(supportsCatalogsInIndexDefinitions, SQL_CATALOG_USAGE, SQL_CU_INDEX_DEFINITION)
ODBC_CATALOG_BITS32(supportsCatalogsInPrivilegeDefinitions, SQL_CATALOG_USAGE,
                    SQL_CU_PRIVILEGE_DEFINITION)
ODBC_BITS32(supportsPositionedDelete, SQL_DYNAMIC_CURSOR_ATTRIBUTES1, SQL_CA1_POS_DELETE)
ODBC_BITS32(supportsPositionedUpdate, SQL_DYNAMIC_CURSOR_ATTRIBUTES1, SQL_CA1_POS_UPDATE)
ODBC_BITS32(supportsSelectForUpdate, SQL_DYNAMIC_CURSOR_ATTRIBUTES1, SQL_CA1_POSITIONED_UPDATE)
ODBC_BITS32(supportsSubqueriesInComparisons, SQL_SUBQUERIES, SQL_SQ_COMPARISON)
ODBC_BITS32(supportsSubqueriesInExists, SQL_SUBQUERIES, SQL_SQ_EXISTS)
ODBC_BITS32(supportsSubqueriesInIns, SQL_SUBQUERIES, SQL_SQ_IN)
ODBC_BITS32(supportsSubqueriesInQuantifieds, SQL_SUBQUERIES, SQL_SQ_QUANTIFIED)
ODBC_BITS32(supportsCorrelatedSubqueries, SQL_SUBQUERIES, SQL_SQ_CORRELATED_SUBQUERIES)
ODBC_BITS32(supportsUnion, SQL_UNION, SQL_U_UNION)
ODBC_BITS32(supportsUnionAll, SQL_UNION, SQL_U_UNION_ALL)

bool ODatabaseMetaData::supportsTransactionIsolationLevel(sal_Int32 level)
{
    // The level is used directly as an ODBC isolation bit. If the driver offers the mask 6, level
    // 2 gives 6 & 2 == 2 and is supported, while level 8 gives 0 and is not.
    sal_uInt32 nMask = sal_uInt32(level);
    return (info32(SQL_TXN_ISOLATION_OPTION) & nMask) == nMask;
}

bool ODatabaseMetaData::supportsLimitedOuterJoins()
{
    return supportsFullOuterJoins();
}

// ---- yes/no from texts

#define ODBC_YES(Method, Info)                                                                     \
    bool ODatabaseMetaData::Method()                                                               \
    {                                                                                              \
        return infoYes(Info);                                                                      \
    }

// These items are texts in ODBC, so they must go through infoYes() and not through the number
// macros.
ODBC_YES(allProceduresAreCallable, SQL_ACCESSIBLE_PROCEDURES)
ODBC_YES(allTablesAreSelectable, SQL_ACCESSIBLE_TABLES)
ODBC_YES(isReadOnly, SQL_DATA_SOURCE_READ_ONLY)
ODBC_YES(supportsColumnAliasing, SQL_COLUMN_ALIAS)
ODBC_YES(supportsExpressionsInOrderBy, SQL_EXPRESSIONS_IN_ORDERBY)
ODBC_YES(supportsLikeEscapeClause, SQL_LIKE_ESCAPE_CLAUSE)
ODBC_YES(supportsMultipleResultSets, SQL_MULT_RESULT_SETS)
ODBC_YES(supportsMultipleTransactions, SQL_MULTIPLE_ACTIVE_TXN)
ODBC_YES(supportsIntegrityEnhancementFacility, SQL_INTEGRITY)
ODBC_YES(supportsStoredProcedures, SQL_PROCEDURES)
ODBC_YES(doesMaxRowSizeIncludeBlobs, SQL_MAX_ROW_SIZE_INCLUDES_LONG)

bool ODatabaseMetaData::supportsOrderByUnrelated()
{
    // The item says whether ORDER BY columns must also be selected, so a "N" here means yes for
    // the caller. This is not simply !infoYes(): an empty answer has to give no.
    rtl::OUString s = infoText(SQL_ORDER_BY_COLUMNS_IN_SELECT);
    return !s.isEmpty() && s[0] == 'N';
}

// ---- texts

#define ODBC_TEXT(Method, Info)                                                                    \
    rtl::OUString ODatabaseMetaData::Method()                                                      \
    {                                                                                              \
        return infoText(Info);                                                                     \
    }

// The constructor compares getDriverVersion() with ODBC version texts, so that method has to stay
// on SQL_DRIVER_ODBC_VER. The driver's own version number is read by getDriverMajorVersion() and
// getDriverMinorVersion() from SQL_DRIVER_VER.
ODBC_TEXT(getUserName, SQL_USER_NAME)
ODBC_TEXT(getDatabaseProductName, SQL_DBMS_NAME)
ODBC_TEXT(getDatabaseProductVersion, SQL_DRIVER_VER)
ODBC_TEXT(getDriverName, SQL_DRIVER_NAME)
ODBC_TEXT(getDriverVersion, SQL_DRIVER_ODBC_VER)
ODBC_TEXT(impl_getIdentifierQuoteString_throw, SQL_IDENTIFIER_QUOTE_CHAR)
ODBC_TEXT(getSQLKeywords, SQL_KEYWORDS)
ODBC_TEXT(getSearchStringEscape, SQL_SEARCH_PATTERN_ESCAPE)
ODBC_TEXT(getExtraNameCharacters, SQL_SPECIAL_CHARACTERS)
ODBC_TEXT(getSchemaTerm, SQL_SCHEMA_TERM)
ODBC_TEXT(getProcedureTerm, SQL_PROCEDURE_TERM)
ODBC_TEXT(getURLImpl, SQL_DATA_SOURCE_NAME)

rtl::OUString ODatabaseMetaData::getCatalogTerm()
{
    // Without catalogs there is no word for them either, so the text is empty and the driver is
    // not asked.
    return m_bUseCatalog ? infoText(SQL_CATALOG_TERM) : rtl::OUString();
}

rtl::OUString ODatabaseMetaData::impl_getCatalogSeparator_throw()
{
    // An empty separator is the answer when catalogs are not in use, in line with
    // impl_isCatalogAtStart_throw(), which then says no.
    return m_bUseCatalog ? infoText(SQL_CATALOG_NAME_SEPARATOR) : rtl::OUString();
}

namespace
{

// The decimal number at the start of the text (an optional sign, then digits).
sal_Int32 leadingNumber(const rtl::OUString& rText, sal_Int32 nStart)
{
    sal_Int32 i = nStart;
    bool bNegative = false;
    // The sign is consumed only if it is there; i then points at the first digit. The bounds test
    // comes first, so a start at the end of the text reads nothing and gives 0.
    if (i < rText.getLength() && (rText[i] == '-' || rText[i] == '+'))
        bNegative = rText[i++] == '-';
    sal_Int64 n = 0;
    // Once n has reached the 32-bit maximum, further digits are skipped but not added, so the
    // 64-bit sum cannot overflow. For 99999999999, ten digits give 9999999999, the eleventh is
    // passed over, and the limit below makes it 2147483647.
    for (; i < rText.getLength() && rText[i] >= '0' && rText[i] <= '9'; ++i)
        if (n < SAL_MAX_INT32)
            n = n * 10 + (rText[i] - '0');
    n = std::min<sal_Int64>(n, SAL_MAX_INT32);
    return sal_Int32(bNegative ? -n : n);
}

} // namespace

// Takes the number before the first dot: 03.51.06 gives 3. A version text without a dot is not
// understood as a version and gives 0.
sal_Int32 ODatabaseMetaData::getDriverMajorVersion()
{
    rtl::OUString aVersion = infoText(SQL_DRIVER_VER);
    if (aVersion.indexOf('.') < 0)
        return 0;
    return leadingNumber(aVersion, 0);
}

sal_Int32 ODatabaseMetaData::getDriverMinorVersion()
{
    rtl::OUString aVersion = infoText(SQL_DRIVER_VER);
    sal_Int32 nDot = aVersion.indexOf('.');
    if (nDot < 0)
        return 0;
    return leadingNumber(aVersion, nDot + 1);
}

// Prefers the URL with which the connection was opened. Only if that is empty is one built from
// the driver's data source name, for example qdbc:odbc:Sales.
rtl::OUString ODatabaseMetaData::getURL()
{
    rtl::OUString aURL = m_pConnection->getURL();
    if (!aURL.isEmpty())
        return aURL;
    return rtl::OUString(u"qdbc:odbc:") + getURLImpl();
}

// ODBC keeps one information item for each source type, with one bit in it for each target type.
// The first switch picks the item, the second the bit. For CHAR to INTEGER, SQL_CONVERT_CHAR is
// fetched and SQL_CVT_INTEGER tested in it.
bool ODatabaseMetaData::supportsConvert(sal_Int32 fromType, sal_Int32 toType)
{
    // A type always converts to itself, even one that the switches below do not list.
    if (fromType == toType)
        return true;
    SQLUSMALLINT nInfo = 0;
    switch (fromType)
    {
    case DataType::BIT:
        nInfo = SQL_CONVERT_BIT;
        break;
    case DataType::TINYINT:
        nInfo = SQL_CONVERT_TINYINT;
        break;
    case DataType::BIGINT:
        nInfo = SQL_CONVERT_BIGINT;
        break;
    case DataType::LONGVARBINARY:
        nInfo = SQL_CONVERT_LONGVARBINARY;
        break;
    case DataType::VARBINARY:
        nInfo = SQL_CONVERT_VARBINARY;
        break;
    case DataType::BINARY:
        nInfo = SQL_CONVERT_BINARY;
        break;
    case DataType::LONGVARCHAR:
        nInfo = SQL_CONVERT_LONGVARCHAR;
        break;
    case DataType::CHAR:
        nInfo = SQL_CONVERT_CHAR;
        break;
    case DataType::NUMERIC:
        nInfo = SQL_CONVERT_NUMERIC;
        break;
    case DataType::DECIMAL:
        nInfo = SQL_CONVERT_DECIMAL;
        break;
    case DataType::INTEGER:
        nInfo = SQL_CONVERT_INTEGER;
        break;
    case DataType::SMALLINT:
        nInfo = SQL_CONVERT_SMALLINT;
        break;
    case DataType::FLOAT:
        nInfo = SQL_CONVERT_FLOAT;
        break;
    case DataType::REAL:
        nInfo = SQL_CONVERT_REAL;
        break;
    case DataType::DOUBLE:
        nInfo = SQL_CONVERT_DOUBLE;
        break;
    case DataType::VARCHAR:
        nInfo = SQL_CONVERT_VARCHAR;
        break;
    case DataType::DATE:
        nInfo = SQL_CONVERT_DATE;
        break;
    case DataType::TIME:
        nInfo = SQL_CONVERT_TIME;
        break;
    case DataType::TIMESTAMP:
        nInfo = SQL_CONVERT_TIMESTAMP;
        break;
    // Source types without an item of their own are reported as not convertible, without asking
    // the driver.
    default:
        return false;
    }
    // The only call to the driver in this method. It may throw, and the exception reaches the
    // caller.
    sal_uInt32 nValue = info32(nInfo);
    sal_uInt32 nBit = 0;
    switch (toType)
    {
    case DataType::CHAR:
        nBit = SQL_CVT_CHAR;
        break;
    case DataType::NUMERIC:
        nBit = SQL_CVT_NUMERIC;
        break;
    case DataType::DECIMAL:
        nBit = SQL_CVT_DECIMAL;
        break;
    case DataType::INTEGER:
        nBit = SQL_CVT_INTEGER;
        break;
    case DataType::SMALLINT:
        nBit = SQL_CVT_SMALLINT;
        break;
    case DataType::FLOAT:
        nBit = SQL_CVT_FLOAT;
        break;
    case DataType::REAL:
        nBit = SQL_CVT_REAL;
        break;
    case DataType::DOUBLE:
        nBit = SQL_CVT_DOUBLE;
        break;
    case DataType::VARCHAR:
        nBit = SQL_CVT_VARCHAR;
        break;
    case DataType::LONGVARCHAR:
        nBit = SQL_CVT_LONGVARCHAR;
        break;
    case DataType::BINARY:
        nBit = SQL_CVT_BINARY;
        break;
    case DataType::VARBINARY:
        nBit = SQL_CVT_VARBINARY;
        break;
    case DataType::BIT:
        nBit = SQL_CVT_BIT;
        break;
    case DataType::TINYINT:
        nBit = SQL_CVT_TINYINT;
        break;
    case DataType::BIGINT:
        nBit = SQL_CVT_BIGINT;
        break;
    case DataType::DATE:
        nBit = SQL_CVT_DATE;
        break;
    case DataType::TIME:
        nBit = SQL_CVT_TIME;
        break;
    case DataType::TIMESTAMP:
        nBit = SQL_CVT_TIMESTAMP;
        break;
    case DataType::LONGVARBINARY:
        nBit = SQL_CVT_LONGVARBINARY;
        break;
    // Leaving here matters: with nBit still 0 the final test would be true for any target type
    // that is not listed.
    default:
        return false;
    }
    return (nValue & nBit) == nBit;
}

// The names are those of the ODBC scalar functions, each tied to its bit in the driver's mask. A
// new function needs only another pair in the list.
rtl::OUString ODatabaseMetaData::getNumericFunctions()
{
    return functionList(SQL_NUMERIC_FUNCTIONS,
                        {{"ABS", SQL_FN_NUM_ABS},         {"ACOS", SQL_FN_NUM_ACOS},
                         {"ASIN", SQL_FN_NUM_ASIN},       {"ATAN", SQL_FN_NUM_ATAN},
                         {"ATAN2", SQL_FN_NUM_ATAN2},     {"CEILING", SQL_FN_NUM_CEILING},
                         {"COS", SQL_FN_NUM_COS},         {"COT", SQL_FN_NUM_COT},
                         {"DEGREES", SQL_FN_NUM_DEGREES}, {"EXP", SQL_FN_NUM_EXP},
                         {"FLOOR", SQL_FN_NUM_FLOOR},     {"LOG", SQL_FN_NUM_LOG},
                         {"LOG10", SQL_FN_NUM_LOG10},     {"MOD", SQL_FN_NUM_MOD},
                         {"PI", SQL_FN_NUM_PI},           {"POWER", SQL_FN_NUM_POWER},
                         {"RADIANS", SQL_FN_NUM_RADIANS}, {"RAND", SQL_FN_NUM_RAND},
                         {"ROUND", SQL_FN_NUM_ROUND},     {"SIGN", SQL_FN_NUM_SIGN},
                         {"SIN", SQL_FN_NUM_SIN},         {"SQRT", SQL_FN_NUM_SQRT},
                         {"TAN", SQL_FN_NUM_TAN},         {"TRUNCATE", SQL_FN_NUM_TRUNCATE}});
}

// Variants with a bit of their own are listed separately: a driver that sets both LOCATE bits
// yields "LOCATE,LOCATE_2" in the result.
rtl::OUString ODatabaseMetaData::getStringFunctions()
{
    return functionList(SQL_STRING_FUNCTIONS, {{"ASCII", SQL_FN_STR_ASCII},
                                               {"BIT_LENGTH", SQL_FN_STR_BIT_LENGTH},
                                               {"CHAR", SQL_FN_STR_CHAR},
                                               {"CHAR_LENGTH", SQL_FN_STR_CHAR_LENGTH},
                                               {"CHARACTER_LENGTH", SQL_FN_STR_CHARACTER_LENGTH},
                                               {"CONCAT", SQL_FN_STR_CONCAT},
                                               {"DIFFERENCE", SQL_FN_STR_DIFFERENCE},
                                               {"INSERT", SQL_FN_STR_INSERT},
                                               {"LCASE", SQL_FN_STR_LCASE},
                                               {"LEFT", SQL_FN_STR_LEFT},
                                               {"LENGTH", SQL_FN_STR_LENGTH},
                                               {"LOCATE", SQL_FN_STR_LOCATE},
                                               {"LOCATE_2", SQL_FN_STR_LOCATE_2},
                                               {"LTRIM", SQL_FN_STR_LTRIM},
                                               {"OCTET_LENGTH", SQL_FN_STR_OCTET_LENGTH},
                                               {"POSITION", SQL_FN_STR_POSITION},
                                               {"REPEAT", SQL_FN_STR_REPEAT},
                                               {"REPLACE", SQL_FN_STR_REPLACE},
                                               {"RIGHT", SQL_FN_STR_RIGHT},
                                               {"RTRIM", SQL_FN_STR_RTRIM},
                                               {"SOUNDEX", SQL_FN_STR_SOUNDEX},
                                               {"SPACE", SQL_FN_STR_SPACE},
                                               {"SUBSTRING", SQL_FN_STR_SUBSTRING},
                                               {"UCASE", SQL_FN_STR_UCASE}});
}

// Names no more than the three system functions for which ODBC has bits.
rtl::OUString ODatabaseMetaData::getSystemFunctions()
{
    return functionList(SQL_SYSTEM_FUNCTIONS, {{"DBNAME", SQL_FN_SYS_DBNAME},
                                               {"IFNULL", SQL_FN_SYS_IFNULL},
                                               {"USERNAME", SQL_FN_SYS_USERNAME}});
}

// CURRENT_DATE and CURDATE, like their time counterparts, have separate bits, so a driver can
// report either or both.
rtl::OUString ODatabaseMetaData::getTimeDateFunctions()
{
    return functionList(SQL_TIMEDATE_FUNCTIONS, {{"CURRENT_DATE", SQL_FN_TD_CURRENT_DATE},
                                                 {"CURRENT_TIME", SQL_FN_TD_CURRENT_TIME},
                                                 {"CURRENT_TIMESTAMP", SQL_FN_TD_CURRENT_TIMESTAMP},
                                                 {"CURDATE", SQL_FN_TD_CURDATE},
                                                 {"CURTIME", SQL_FN_TD_CURTIME},
                                                 {"DAYNAME", SQL_FN_TD_DAYNAME},
                                                 {"DAYOFMONTH", SQL_FN_TD_DAYOFMONTH},
                                                 {"DAYOFWEEK", SQL_FN_TD_DAYOFWEEK},
                                                 {"DAYOFYEAR", SQL_FN_TD_DAYOFYEAR},
                                                 {"EXTRACT", SQL_FN_TD_EXTRACT},
                                                 {"HOUR", SQL_FN_TD_HOUR},
                                                 {"MINUTE", SQL_FN_TD_MINUTE},
                                                 {"MONTH", SQL_FN_TD_MONTH},
                                                 {"MONTHNAME", SQL_FN_TD_MONTHNAME},
                                                 {"NOW", SQL_FN_TD_NOW},
                                                 {"QUARTER", SQL_FN_TD_QUARTER},
                                                 {"SECOND", SQL_FN_TD_SECOND},
                                                 {"TIMESTAMPADD", SQL_FN_TD_TIMESTAMPADD},
                                                 {"TIMESTAMPDIFF", SQL_FN_TD_TIMESTAMPDIFF},
                                                 {"WEEK", SQL_FN_TD_WEEK},
                                                 {"YEAR", SQL_FN_TD_YEAR}});
}

bool ODatabaseMetaData::supportsMinimumSQLGrammar()
{
    sal_uInt32 n = info32(SQL_ODBC_INTERFACE_CONFORMANCE);
    return m_bOdbc3 ? (n == 2 || n == 3) : (n == 1 || n == 2);
}

bool ODatabaseMetaData::supportsCoreSQLGrammar()
{
    // The two generations of drivers are asked different questions: ODBC 3 drivers for their
    // interface conformance, older ones for their SQL conformance. The numbers of the two items
    // must not be compared with each other.
    if (m_bOdbc3)
    {
        sal_uInt32 n = info32(SQL_ODBC_INTERFACE_CONFORMANCE);
        return n == 1 || n == 2 || n == 3;
    }
    sal_uInt32 n = info32(SQL_ODBC_SQL_CONFORMANCE);
    return n == 1 || n == 2;
}

bool ODatabaseMetaData::supportsExtendedSQLGrammar()
{
    sal_uInt32 n = info32(SQL_ODBC_INTERFACE_CONFORMANCE);
    return m_bOdbc3 ? n == 3 : n == 2;
}

namespace
{

// Maps a result set type to the item that describes the second group of capabilities of the
// matching ODBC cursor. The visibility and concurrency methods below share it, so a change here
// affects all of them.
SQLUSMALLINT cursorAttributes2(sal_Int32 setType)
{
    switch (setType)
    {
    case ResultSetType::SCROLL_INSENSITIVE:
        return SQL_STATIC_CURSOR_ATTRIBUTES2;
    case ResultSetType::SCROLL_SENSITIVE:
        return SQL_DYNAMIC_CURSOR_ATTRIBUTES2;
    // Takes in FORWARD_ONLY as well as any value that is not a known type.
    default:
        return SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES2;
    }
}

} // namespace

bool ODatabaseMetaData::supportsResultSetType(sal_Int32 setType)
{
    // A cursor type is offered when the driver names any capability of it.
    switch (setType)
    {
    // Reading forward is the basic ODBC cursor, so the driver is not asked.
    case ResultSetType::FORWARD_ONLY:
        return true;
    case ResultSetType::SCROLL_INSENSITIVE:
        return info32(SQL_STATIC_CURSOR_ATTRIBUTES1) != 0;
    // A sensitive cursor can be a dynamic or a keyset one. The keyset item is fetched only if the
    // driver names nothing for the dynamic cursor.
    case ResultSetType::SCROLL_SENSITIVE:
        return info32(SQL_DYNAMIC_CURSOR_ATTRIBUTES1) != 0 ||
               info32(SQL_KEYSET_CURSOR_ATTRIBUTES1) != 0;
    default:
        return false;
    }
}

// Looks up the capabilities of the cursor that belongs to setType and tests the bit for the wanted
// concurrency. Whether the driver offers that cursor type at all is a question for
// supportsResultSetType().
bool ODatabaseMetaData::supportsResultSetConcurrency(sal_Int32 setType, sal_Int32 concurrency)
{
    sal_uInt32 n = info32(cursorAttributes2(setType));
    if (concurrency == ResultSetConcurrency::READ_ONLY)
        return (n & SQL_CA2_READ_ONLY_CONCURRENCY) != 0;
    // Updatable means here that the cursor can detect conflicts by comparing row values; the other
    // concurrency bits of ODBC are not looked at.
    if (concurrency == ResultSetConcurrency::UPDATABLE)
        return (n & SQL_CA2_OPT_VALUES_CONCURRENCY) != 0;
    // Values other than the two constants are never supported.
    return false;
}

bool ODatabaseMetaData::ownUpdatesAreVisible(sal_Int32 setType)
{
    // The bit says whether a cursor shows the updates made through itself.
    // othersUpdatesAreVisible() returns this same answer.
    return (info32(cursorAttributes2(setType)) & SQL_CA2_SENSITIVITY_UPDATES) != 0;
}

bool ODatabaseMetaData::ownDeletesAreVisible(sal_Int32 setType)
{
    return (info32(cursorAttributes2(setType)) & SQL_CA2_SENSITIVITY_DELETIONS) == 0;
}

bool ODatabaseMetaData::ownInsertsAreVisible(sal_Int32 setType)
{
    return (info32(cursorAttributes2(setType)) & SQL_CA2_SENSITIVITY_ADDITIONS) != 0;
}

bool ODatabaseMetaData::othersUpdatesAreVisible(sal_Int32 setType)
{
    return ownUpdatesAreVisible(setType);
}

bool ODatabaseMetaData::othersDeletesAreVisible(sal_Int32 setType)
{
    return ownDeletesAreVisible(setType);
}

bool ODatabaseMetaData::othersInsertsAreVisible(sal_Int32 setType)
{
    return ownInsertsAreVisible(setType);
}

bool ODatabaseMetaData::updatesAreDetected(sal_Int32)
{
    return false;
}

bool ODatabaseMetaData::deletesAreDetected(sal_Int32)
{
    return false;
}

bool ODatabaseMetaData::insertsAreDetected(sal_Int32)
{
    return false;
}

bool ODatabaseMetaData::supportsBatchUpdates()
{
    return false;
}

// Gives an empty reference, not an empty result set as the catalog methods do on failure, so a
// caller has to test it before use.
orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getUDTs(const orv::Any&, const rtl::OUString&,
                                                            const rtl::OUString&,
                                                            const orv::Sequence<sal_Int32>&)
{
    return orv::Reference<qdbc::XResultSet>();
}

// ---- catalog results

namespace
{

// The common path of the catalog methods: makes a driver result set, lets aOpen start the right
// catalog function on it and returns it. If the driver refuses with an SQLException, the caller
// gets a result without rows of the kind eKind, and so sees "nothing found" rather than an error.
// Other exceptions pass through.
template <class Open>
orv::Reference<qdbc::XResultSet> catalogResult(OConnection* pConnection,
                                               MetaDataResultSetType eKind, Open aOpen)
{
    try
    {
        // Inside this namespace the plain name means the ODBC class, which reads from the driver.
        // The owning reference is taken before aOpen runs, so the object is released if opening
        // throws.
        rtl::Reference<ODatabaseMetaDataResultSet> xRs(new ODatabaseMetaDataResultSet(pConnection));
        aOpen(*xRs);
        return orv::Reference<qdbc::XResultSet>(xRs.get());
    }
    catch (const qdbc::SQLException&)
    {
        // The leading :: matters: this is the general class of the same name, which holds its rows
        // in memory and needs no driver.
        return new ::connectivity::ODatabaseMetaDataResultSet(eKind);
    }
}

} // namespace

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getProcedures(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                                 const rtl::OUString& procedureNamePattern)
{
    // The lambda captures the arguments by reference. That works because catalogResult() calls it
    // before it returns and does not keep it.
    return catalogResult(
        m_pConnection, MetaDataResultSetType::eProcedures,
        [&](ODatabaseMetaDataResultSet& r)
        { r.openProcedures(catalogArg(catalog), schemaPattern, procedureNamePattern); });
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getProcedureColumns(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                                       const rtl::OUString& procedureNamePattern,
                                       const rtl::OUString& columnNamePattern)
{
    return catalogResult(m_pConnection, MetaDataResultSetType::eProcedureColumns,
                         [&](ODatabaseMetaDataResultSet& r)
                         {
                             // Only the catalog is adapted to the driver; the three patterns are
                             // passed on as the caller gave them.
                             r.openProcedureColumns(catalogArg(catalog), schemaPattern,
                                                    procedureNamePattern, columnNamePattern);
                         });
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getTables(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                             const rtl::OUString& tableNamePattern,
                             const orv::Sequence<rtl::OUString>& types)
{
    // The catalog goes through catalogArg(), so a caller may pass one even to a driver without
    // catalogs. The list of types is passed on unchanged.
    return catalogResult(
        m_pConnection, MetaDataResultSetType::eTables,
        [&](ODatabaseMetaDataResultSet& r)
        { r.openTables(catalogArg(catalog), schemaPattern, tableNamePattern, types); });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getSchemas()
{
    // There is no catalog filter here: the request takes no arguments at all.
    return catalogResult(m_pConnection, MetaDataResultSetType::eSchemas,
                         [&](ODatabaseMetaDataResultSet& r) { r.openSchemas(); });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getCatalogs()
{
    // A driver without catalogs is not asked; the caller gets an empty list with the columns of a
    // catalog result.
    if (!m_bUseCatalog)
        return new ::connectivity::ODatabaseMetaDataResultSet(MetaDataResultSetType::eCatalogs);
    return catalogResult(m_pConnection, MetaDataResultSetType::eCatalogs,
                         [&](ODatabaseMetaDataResultSet& r) { r.openCatalogs(); });
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getColumns(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                              const rtl::OUString& tableNamePattern,
                              const rtl::OUString& columnNamePattern)
{
    return catalogResult(m_pConnection, MetaDataResultSetType::eColumns,
                         [&](ODatabaseMetaDataResultSet& r) {
                             // A failure in openColumns() shows up as a table without columns,
                             // because catalogResult() swallows the SQLException. A caller cannot
                             // tell the two cases apart from this result.
                             r.openColumns(catalogArg(catalog), schemaPattern, tableNamePattern,
                                           columnNamePattern);
                         });
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getColumnPrivileges(const orv::Any& catalog, const rtl::OUString& schema,
                                       const rtl::OUString& table,
                                       const rtl::OUString& columnNamePattern)
{
    // Schema and table are exact names here and only the column is a pattern, unlike
    // getTablePrivileges(), which takes patterns for schema and table.
    return catalogResult(
        m_pConnection, MetaDataResultSetType::eColumnPrivileges,
        [&](ODatabaseMetaDataResultSet& r)
        { r.openColumnPrivileges(catalogArg(catalog), schema, table, columnNamePattern); });
}

// The one catalog method that asks the driver without catalogResult(): an SQLException from the
// driver reaches the caller and is not turned into an empty result.
orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getTablePrivileges(const orv::Any& catalog, const rtl::OUString& schemaPattern,
                                      const rtl::OUString& tableNamePattern)
{
    // Set through the IgnoreDriverPrivileges property of the connection. The driver's privilege
    // function is then left out, and the result is built on this metadata object instead.
    if (m_pConnection->isIgnoreDriverPrivilegesEnabled())
        return new OResultSetPrivileges(this, catalog, schemaPattern, tableNamePattern);
    // Held by a reference from the start, so that the result set is released if
    // openTablePrivileges() throws.
    rtl::Reference<ODatabaseMetaDataResultSet> xRs(new ODatabaseMetaDataResultSet(m_pConnection));
    xRs->openTablePrivileges(catalogArg(catalog), schemaPattern, tableNamePattern);
    return xRs.get();
}

orv::Reference<qdbc::XResultSet>
ODatabaseMetaData::getBestRowIdentifier(const orv::Any& catalog, const rtl::OUString& schema,
                                        const rtl::OUString& table, sal_Int32 scope, bool nullable)
{
    // The scope and the nullable flag are passed on as they are; their numbers have to suit what
    // openBestRowIdentifier() takes.
    return catalogResult(
        m_pConnection, MetaDataResultSetType::eBestRowIdentifier,
        [&](ODatabaseMetaDataResultSet& r)
        { r.openBestRowIdentifier(catalogArg(catalog), schema, table, scope, nullable); });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getVersionColumns(const orv::Any& catalog,
                                                                      const rtl::OUString& schema,
                                                                      const rtl::OUString& table)
{
    // The PreventGetVersionColumns property spares the driver this call. The result is the same
    // empty one that a failed call would give, so callers need no special case.
    if (m_pConnection->preventGetVersionColumns())
        return new ::connectivity::ODatabaseMetaDataResultSet(
            MetaDataResultSetType::eVersionColumns);
    return catalogResult(m_pConnection, MetaDataResultSetType::eVersionColumns,
                         [&](ODatabaseMetaDataResultSet& r)
                         { r.openVersionColumns(catalogArg(catalog), schema, table); });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getPrimaryKeys(const orv::Any& catalog,
                                                                   const rtl::OUString& schema,
                                                                   const rtl::OUString& table)
{
    // A table without a primary key and a driver that rejects the request both lead to a result
    // without rows.
    return catalogResult(m_pConnection, MetaDataResultSetType::ePrimaryKeys,
                         [&](ODatabaseMetaDataResultSet& r)
                         { r.openPrimaryKeys(catalogArg(catalog), schema, table); });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getImportedKeys(const orv::Any& catalog,
                                                                    const rtl::OUString& schema,
                                                                    const rtl::OUString& table)
{
    // Takes just one table; the tables at the other end of the keys come from the rows of the
    // result. Use getCrossReference() to name both ends.
    return catalogResult(m_pConnection, MetaDataResultSetType::eImportedKeys,
                         [&](ODatabaseMetaDataResultSet& r)
                         { r.openImportedKeys(catalogArg(catalog), schema, table); });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getExportedKeys(const orv::Any& catalog,
                                                                    const rtl::OUString& schema,
                                                                    const rtl::OUString& table)
{
    // The counterpart of getImportedKeys(), looking from the same kind of arguments in the other
    // direction.
    return catalogResult(m_pConnection, MetaDataResultSetType::eExportedKeys,
                         [&](ODatabaseMetaDataResultSet& r)
                         { r.openExportedKeys(catalogArg(catalog), schema, table); });
}

// Lists the foreign keys between two given tables. Each side has its own catalog, and each goes
// through catalogArg() separately.
orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getCrossReference(
    const orv::Any& primaryCatalog, const rtl::OUString& primarySchema,
    const rtl::OUString& primaryTable, const orv::Any& foreignCatalog,
    const rtl::OUString& foreignSchema, const rtl::OUString& foreignTable)
{
    // A schema that starts with '%' is meant as a pattern, and ODBC's foreign key function takes
    // names, not patterns, so it is replaced by a null pointer. "%" gives null, "hr" gives a
    // pointer to "hr", and an empty schema still gives a pointer to the empty text.
    auto schemaOrNone = [](const rtl::OUString& s) -> const rtl::OUString*
    { return (!s.isEmpty() && s[0] == '%') ? nullptr : &s; };
    return catalogResult(m_pConnection, MetaDataResultSetType::eCrossReference,
                         [&](ODatabaseMetaDataResultSet& r)
                         {
                             // The pointers refer to this method's own parameters. They stay valid
                             // because the result set is opened before the method returns;
                             // openForeignKeys() must not be deferred beyond that.
                             r.openForeignKeys(catalogArg(primaryCatalog),
                                               schemaOrNone(primarySchema), &primaryTable,
                                               catalogArg(foreignCatalog),
                                               schemaOrNone(foreignSchema), &foreignTable);
                         });
}

// In spite of its name, an SQLException while opening does not leave this method: it ends in an
// empty list of types. OConnection::buildTypeInfo() reads its entries from the connection's type
// list.
orv::Reference<qdbc::XResultSet> ODatabaseMetaData::impl_getTypeInfo_throw()
{
    return catalogResult(m_pConnection, MetaDataResultSetType::eTypeInfo,
                         [&](ODatabaseMetaDataResultSet& r) { r.openTypeInfo(); });
}

orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getIndexInfo(const orv::Any& catalog,
                                                                 const rtl::OUString& schema,
                                                                 const rtl::OUString& table,
                                                                 bool unique, bool approximate)
{
    // The two flags are passed on unchanged: unique limits the list to unique indexes, and
    // approximate accepts statistics that may be out of date.
    return catalogResult(
        m_pConnection, MetaDataResultSetType::eIndexInfo,
        [&](ODatabaseMetaDataResultSet& r)
        { r.openIndexInfo(catalogArg(catalog), schema, table, unique, approximate); });
}

// Answers from a fixed list and not from the driver's catalog functions. The driver is asked one
// thing only, whether it can create views, so the result has seven rows or, without VIEW, six.
orv::Reference<qdbc::XResultSet> ODatabaseMetaData::getTableTypes()
{
    // Built once, on the first call, and shared by later ones; it is only read afterwards.
    static const std::vector<rtl::OUString> aNames = {
        u"TABLE",           u"VIEW",  u"SYSTEM TABLE", u"GLOBAL TEMPORARY",
        u"LOCAL TEMPORARY", u"ALIAS", u"SYNONYM"};
    sal_uInt32 nValue = 0;
    try
    {
        // A failed query is treated like a driver without views. It is logged and not passed on,
        // so the remaining types are still returned.
        nValue = info32(SQL_CREATE_VIEW);
    }
    catch (const orv::Exception&)
    {
        cppo::logDroppedException();
        nValue = 0;
    }
    ::connectivity::ODatabaseMetaDataResultSet::ORows aRows;
    for (const rtl::OUString& rName : aNames)
    {
        // VIEW is the only name that depends on the driver; the others are listed whether or not
        // the driver has such tables.
        if (rName == u"VIEW" && !(nValue & SQL_CV_CREATE_VIEW))
            continue;
        ::connectivity::ODatabaseMetaDataResultSet::ORow aRow;
        // Columns are counted from 1, so position 0 of the row takes a filler and the type name
        // lands in column 1.
        aRow.push_back(::connectivity::ODatabaseMetaDataResultSet::getEmptyValue());
        aRow.push_back(::connectivity::ODatabaseMetaDataResultSet::makeValue(ORowSetValue(rName)));
        aRows.push_back(aRow);
    }
    // The rows are moved into the result set, so aRows must not be used after this.
    return new ::connectivity::ODatabaseMetaDataResultSet(MetaDataResultSetType::eTableTypes,
                                                          std::move(aRows));
}

} // namespace connectivity::odbc
