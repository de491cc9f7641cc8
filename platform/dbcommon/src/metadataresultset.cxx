// The in-memory result sets the drivers answer metadata questions with, and their column
// descriptions.
#include <dbcommon/metadataresultset.hxx>
#include <dbcommon/rowgetters.hxx>

#include <dbcommon/dbexception.hxx>

#include <com/tav/quor/qdbc/ColumnSearch.hxx>
#include <com/tav/quor/qdbc/ColumnValue.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>

namespace connectivity
{

namespace DataType = ::com::tav::quor::qdbc::DataType;
namespace ColumnValue = ::com::tav::quor::qdbc::ColumnValue;

namespace
{

// The column lists below use just these four types. A list entry with another type would be
// reported as INTEGER by getColumnTypeName, whose default branch covers everything it does not
// name.
constexpr sal_Int32 VARCHAR = DataType::VARCHAR;
constexpr sal_Int32 INTEGER = DataType::INTEGER;
constexpr sal_Int32 SMALLINT = DataType::SMALLINT;
constexpr sal_Int32 BIT = DataType::BIT;
// In the lists the quoted "NULLABLE" is a column name, while the bare word is this code, which
// isNullable hands back to the caller.
constexpr sal_Int32 NULLABLE = ColumnValue::NULLABLE;
constexpr sal_Int32 NO_NULLS = ColumnValue::NO_NULLS;

// Both sides of a key fit in one row: columns 1 to 4 name the primary key column, 5 to 8 the
// foreign key column. PKTABLE_NAME is therefore column 3 and FKTABLE_NAME column 7.
const std::vector<OMetaDataColumn>& keyColumns()
{
    // Built once, on the first call. The returned reference stays valid until the program ends, so
    // callers may hold it.
    static const std::vector<OMetaDataColumn> s_aColumns = {
        {"PKTABLE_CAT", VARCHAR, NULLABLE},  {"PKTABLE_SCHEM", VARCHAR, NULLABLE},
        {"PKTABLE_NAME", VARCHAR, NO_NULLS}, {"PKCOLUMN_NAME", VARCHAR, NO_NULLS},
        {"FKTABLE_CAT", VARCHAR, NULLABLE},  {"FKTABLE_SCHEM", VARCHAR, NULLABLE},
        {"FKTABLE_NAME", VARCHAR, NO_NULLS}, {"FKCOLUMN_NAME", VARCHAR, NO_NULLS},
        {"KEY_SEQ", SMALLINT, NO_NULLS},     {"UPDATE_RULE", SMALLINT, NO_NULLS},
        {"DELETE_RULE", SMALLINT, NO_NULLS}, {"FK_NAME", VARCHAR, NULLABLE},
        {"PK_NAME", VARCHAR, NULLABLE},      {"DEFERRABILITY", SMALLINT, NO_NULLS},
    };
    return s_aColumns;
}

// Shared by the best-row-identifier and version-column results, so a change here alters both.
const std::vector<OMetaDataColumn>& rowIdColumns()
{
    static const std::vector<OMetaDataColumn> s_aColumns = {
        {"SCOPE", SMALLINT, NULLABLE},          {"COLUMN_NAME", VARCHAR, NO_NULLS},
        {"DATA_TYPE", SMALLINT, NO_NULLS},      {"TYPE_NAME", VARCHAR, NO_NULLS},
        {"COLUMN_SIZE", INTEGER, NULLABLE},     {"BUFFER_LENGTH", INTEGER, NULLABLE},
        {"DECIMAL_DIGITS", SMALLINT, NULLABLE}, {"PSEUDO_COLUMN", SMALLINT, NO_NULLS},
    };
    return s_aColumns;
}

// Copies the value into a new heap object on each call. The accessors further down call it once
// and keep the result in a static.
ORowSetValueDecoratorRef shared(const ORowSetValue& v)
{
    return ORowSetValueDecoratorRef(new ORowSetValueDecorator(v));
}

} // namespace

// The order of a list is its contract: entry i is column i + 1, and result rows are filled and
// read by that number. In s_aTables, TABLE_TYPE is entry 3 and so column 4. Inserting an entry in
// the middle shifts every later column and breaks rows already built by position.
const std::vector<OMetaDataColumn>& getMetaDataColumns(MetaDataResultSetType eType)
{
    static const std::vector<OMetaDataColumn> s_aCatalogs = {{"TABLE_CAT", VARCHAR, NULLABLE}};
    static const std::vector<OMetaDataColumn> s_aSchemas = {{"TABLE_SCHEM", VARCHAR, NULLABLE}};
    static const std::vector<OMetaDataColumn> s_aColumnPrivileges = {
        {"TABLE_CAT", VARCHAR, NULLABLE},  {"TABLE_SCHEM", VARCHAR, NULLABLE},
        {"TABLE_NAME", VARCHAR, NO_NULLS}, {"COLUMN_NAME", VARCHAR, NO_NULLS},
        {"GRANTOR", VARCHAR, NULLABLE},    {"GRANTEE", VARCHAR, NO_NULLS},
        {"PRIVILEGE", VARCHAR, NO_NULLS},  {"IS_GRANTABLE", VARCHAR, NULLABLE},
    };
    static const std::vector<OMetaDataColumn> s_aColumns = {
        {"TABLE_CAT", VARCHAR, NULLABLE},        {"TABLE_SCHEM", VARCHAR, NULLABLE},
        {"TABLE_NAME", VARCHAR, NO_NULLS},       {"COLUMN_NAME", VARCHAR, NO_NULLS},
        {"DATA_TYPE", INTEGER, NO_NULLS},        {"TYPE_NAME", VARCHAR, NO_NULLS},
        {"COLUMN_SIZE", INTEGER, NO_NULLS},      {"BUFFER_LENGTH", INTEGER, NULLABLE},
        {"DECIMAL_DIGITS", INTEGER, NULLABLE},   {"NUM_PREC_RADIX", INTEGER, NULLABLE},
        {"NULLABLE", INTEGER, NO_NULLS},         {"REMARKS", VARCHAR, NULLABLE},
        {"COLUMN_DEF", VARCHAR, NULLABLE},       {"SQL_DATA_TYPE", INTEGER, NULLABLE},
        {"SQL_DATETIME_SUB", INTEGER, NULLABLE}, {"CHAR_OCTET_LENGTH", INTEGER, NULLABLE},
        {"ORDINAL_POSITION", INTEGER, NO_NULLS}, {"IS_NULLABLE", VARCHAR, NULLABLE},
    };
    // Catalog, schema and name must stay columns 1 to 3, because OCatalog::buildName reads them by
    // those numbers when it is given rows of this shape.
    static const std::vector<OMetaDataColumn> s_aTables = {
        {"TABLE_CAT", VARCHAR, NULLABLE},  {"TABLE_SCHEM", VARCHAR, NULLABLE},
        {"TABLE_NAME", VARCHAR, NO_NULLS}, {"TABLE_TYPE", VARCHAR, NO_NULLS},
        {"REMARKS", VARCHAR, NULLABLE},
    };
    static const std::vector<OMetaDataColumn> s_aTableTypes = {{"TABLE_TYPE", VARCHAR, NO_NULLS}};
    static const std::vector<OMetaDataColumn> s_aProcedureColumns = {
        {"PROCEDURE_CAT", VARCHAR, NULLABLE},  {"PROCEDURE_SCHEM", VARCHAR, NULLABLE},
        {"PROCEDURE_NAME", VARCHAR, NO_NULLS}, {"COLUMN_NAME", VARCHAR, NO_NULLS},
        {"COLUMN_TYPE", SMALLINT, NO_NULLS},   {"DATA_TYPE", SMALLINT, NO_NULLS},
        {"TYPE_NAME", VARCHAR, NO_NULLS},      {"PRECISION", INTEGER, NULLABLE},
        {"LENGTH", INTEGER, NULLABLE},         {"SCALE", SMALLINT, NULLABLE},
        {"RADIX", SMALLINT, NULLABLE},         {"NULLABLE", SMALLINT, NO_NULLS},
        {"REMARKS", VARCHAR, NULLABLE},
    };
    // The three reserved entries hold columns 4 to 6, which keeps REMARKS at column 7 and
    // PROCEDURE_TYPE at column 8.
    static const std::vector<OMetaDataColumn> s_aProcedures = {
        {"PROCEDURE_CAT", VARCHAR, NULLABLE},  {"PROCEDURE_SCHEM", VARCHAR, NULLABLE},
        {"PROCEDURE_NAME", VARCHAR, NO_NULLS}, {"RESERVED1", VARCHAR, NULLABLE},
        {"RESERVED2", VARCHAR, NULLABLE},      {"RESERVED3", VARCHAR, NULLABLE},
        {"REMARKS", VARCHAR, NULLABLE},        {"PROCEDURE_TYPE", SMALLINT, NO_NULLS},
    };
    static const std::vector<OMetaDataColumn> s_aPrimaryKeys = {
        {"TABLE_CAT", VARCHAR, NULLABLE},  {"TABLE_SCHEM", VARCHAR, NULLABLE},
        {"TABLE_NAME", VARCHAR, NO_NULLS}, {"COLUMN_NAME", VARCHAR, NO_NULLS},
        {"KEY_SEQ", SMALLINT, NO_NULLS},   {"PK_NAME", VARCHAR, NULLABLE},
    };
    // COLUMN_NAME may be null here, unlike in s_aColumns, so the two entries are not
    // interchangeable.
    static const std::vector<OMetaDataColumn> s_aIndexInfo = {
        {"TABLE_CAT", VARCHAR, NULLABLE},
        {"TABLE_SCHEM", VARCHAR, NULLABLE},
        {"TABLE_NAME", VARCHAR, NO_NULLS},
        {"NON_UNIQUE", BIT, NO_NULLS},
        {"INDEX_QUALIFIER", VARCHAR, NULLABLE},
        {"INDEX_NAME", VARCHAR, NULLABLE},
        {"TYPE", SMALLINT, NO_NULLS},
        {"ORDINAL_POSITION", SMALLINT, NO_NULLS},
        {"COLUMN_NAME", VARCHAR, NULLABLE},
        {"ASC_OR_DESC", VARCHAR, NULLABLE},
        {"CARDINALITY", INTEGER, NULLABLE},
        {"PAGES", INTEGER, NULLABLE},
        {"FILTER_CONDITION", VARCHAR, NULLABLE},
    };
    static const std::vector<OMetaDataColumn> s_aTablePrivileges = {
        {"TABLE_CAT", VARCHAR, NULLABLE},    {"TABLE_SCHEM", VARCHAR, NULLABLE},
        {"TABLE_NAME", VARCHAR, NO_NULLS},   {"GRANTOR", VARCHAR, NULLABLE},
        {"GRANTEE", VARCHAR, NO_NULLS},      {"PRIVILEGE", VARCHAR, NO_NULLS},
        {"IS_GRANTABLE", VARCHAR, NULLABLE},
    };
    // Equal names do not mean equal descriptions: PRECISION is NO_NULLS here but NULLABLE in
    // s_aProcedureColumns. For that reason each list spells out its own entries.
    static const std::vector<OMetaDataColumn> s_aTypeInfo = {
        {"TYPE_NAME", VARCHAR, NO_NULLS},        {"DATA_TYPE", SMALLINT, NO_NULLS},
        {"PRECISION", INTEGER, NO_NULLS},        {"LITERAL_PREFIX", VARCHAR, NULLABLE},
        {"LITERAL_SUFFIX", VARCHAR, NULLABLE},   {"CREATE_PARAMS", VARCHAR, NULLABLE},
        {"NULLABLE", SMALLINT, NO_NULLS},        {"CASE_SENSITIVE", BIT, NO_NULLS},
        {"SEARCHABLE", SMALLINT, NO_NULLS},      {"UNSIGNED_ATTRIBUTE", BIT, NO_NULLS},
        {"FIXED_PREC_SCALE", BIT, NO_NULLS},     {"AUTO_INCREMENT", BIT, NO_NULLS},
        {"LOCAL_TYPE_NAME", VARCHAR, NULLABLE},  {"MINIMUM_SCALE", SMALLINT, NO_NULLS},
        {"MAXIMUM_SCALE", SMALLINT, NO_NULLS},   {"SQL_DATA_TYPE", INTEGER, NULLABLE},
        {"SQL_DATETIME_SUB", INTEGER, NULLABLE}, {"NUM_PREC_RADIX", INTEGER, NULLABLE},
    };
    switch (eType)
    {
    case MetaDataResultSetType::eCatalogs:
        return s_aCatalogs;
    case MetaDataResultSetType::eSchemas:
        return s_aSchemas;
    case MetaDataResultSetType::eColumnPrivileges:
        return s_aColumnPrivileges;
    case MetaDataResultSetType::eColumns:
        return s_aColumns;
    case MetaDataResultSetType::eTables:
        return s_aTables;
    case MetaDataResultSetType::eTableTypes:
        return s_aTableTypes;
    case MetaDataResultSetType::eProcedureColumns:
        return s_aProcedureColumns;
    case MetaDataResultSetType::eProcedures:
        return s_aProcedures;
    // These three questions differ in which keys are listed, not in the shape of the answer.
    case MetaDataResultSetType::eExportedKeys:
    case MetaDataResultSetType::eImportedKeys:
    case MetaDataResultSetType::eCrossReference:
        return keyColumns();
    case MetaDataResultSetType::ePrimaryKeys:
        return s_aPrimaryKeys;
    case MetaDataResultSetType::eIndexInfo:
        return s_aIndexInfo;
    case MetaDataResultSetType::eTablePrivileges:
        return s_aTablePrivileges;
    case MetaDataResultSetType::eTypeInfo:
        return s_aTypeInfo;
    case MetaDataResultSetType::eBestRowIdentifier:
    case MetaDataResultSetType::eVersionColumns:
        return rowIdColumns();
    }
    // Reached only with a value that matches no case above; the one-column catalog list then
    // serves as the fallback, so a valid reference is returned either way.
    return s_aCatalogs;
}

// ---- column metadata

ODatabaseMetaDataResultSetMetaData::ODatabaseMetaDataResultSetMetaData(
    std::vector<OMetaDataColumn> aColumns)
    : m_aColumns(std::move(aColumns))
{
}

// Gives checked access to a description by its 1-based number. The other methods go through it,
// directly or by way of one another, except getColumnCount, which takes no column.
const OMetaDataColumn& ODatabaseMetaDataResultSetMetaData::column(sal_Int32 nColumn)
{
    // Zero is rejected as well as anything past the end, which keeps the subtraction below from
    // wrapping around in the unsigned type. With five columns the accepted numbers are 1 to 5.
    if (nColumn < 1 || nColumn > sal_Int32(m_aColumns.size()))
        dbtools::throwInvalidIndexException(static_cast<qdbc::XResultSetMetaData*>(this));
    return m_aColumns[std::size_t(nColumn) - 1];
}

sal_Int32 ODatabaseMetaDataResultSetMetaData::getColumnCount()
{
    return sal_Int32(m_aColumns.size());
}
bool ODatabaseMetaDataResultSetMetaData::isAutoIncrement(sal_Int32 c)
{
    // The result is dropped on purpose: the call is there for its range check, so that a bad
    // column number raises an error instead of getting a plausible answer. The other methods with
    // a fixed answer do the same.
    column(c);
    return false;
}
bool ODatabaseMetaDataResultSetMetaData::isCaseSensitive(sal_Int32 c)
{
    // Only text columns can depend on case, so the type alone decides.
    return column(c).nType == VARCHAR;
}
bool ODatabaseMetaDataResultSetMetaData::isSearchable(sal_Int32 c)
{
    column(c);
    return false;
}
bool ODatabaseMetaDataResultSetMetaData::isCurrency(sal_Int32 c)
{
    column(c);
    return false;
}
sal_Int32 ODatabaseMetaDataResultSetMetaData::isNullable(sal_Int32 c)
{
    // Returns the ColumnValue code from the list, not a bool.
    return column(c).nNullable;
}
bool ODatabaseMetaDataResultSetMetaData::isSigned(sal_Int32 c)
{
    return column(c).nType != VARCHAR;
}
sal_Int32 ODatabaseMetaDataResultSetMetaData::getColumnDisplaySize(sal_Int32 c)
{
    const OMetaDataColumn& r = column(c);
    // VARCHAR gives 255, BIT gives 1, and SMALLINT and INTEGER both give 11. getPrecision reports
    // the same numbers.
    return r.nType == VARCHAR ? 255 : (r.nType == BIT ? 1 : 11);
}
rtl::OUString ODatabaseMetaDataResultSetMetaData::getColumnLabel(sal_Int32 c)
{
    // The names in the lists are plain ASCII literals, which createFromAscii requires.
    return rtl::OUString::createFromAscii(column(c).pName);
}
rtl::OUString ODatabaseMetaDataResultSetMetaData::getColumnName(sal_Int32 c)
{
    // Label and name are the same here, as the lists carry a single name per column.
    return getColumnLabel(c);
}
rtl::OUString ODatabaseMetaDataResultSetMetaData::getSchemaName(sal_Int32 c)
{
    column(c);
    return rtl::OUString();
}
sal_Int32 ODatabaseMetaDataResultSetMetaData::getPrecision(sal_Int32 c)
{
    return getColumnDisplaySize(c);
}
sal_Int32 ODatabaseMetaDataResultSetMetaData::getScale(sal_Int32 c)
{
    column(c);
    return 0;
}
rtl::OUString ODatabaseMetaDataResultSetMetaData::getTableName(sal_Int32 c)
{
    // The columns belong to no database table, so the name is empty for each valid column.
    column(c);
    return rtl::OUString();
}
rtl::OUString ODatabaseMetaDataResultSetMetaData::getCatalogName(sal_Int32 c)
{
    column(c);
    return rtl::OUString();
}
sal_Int32 ODatabaseMetaDataResultSetMetaData::getColumnType(sal_Int32 c)
{
    return column(c).nType;
}
rtl::OUString ODatabaseMetaDataResultSetMetaData::getColumnTypeName(sal_Int32 c)
{
    switch (column(c).nType)
    {
    case VARCHAR:
        return rtl::OUString(u"VARCHAR");
    case SMALLINT:
        return rtl::OUString(u"SMALLINT");
    case BIT:
        return rtl::OUString(u"BIT");
    // Of the types used in the lists only INTEGER gets here.
    default:
        return rtl::OUString(u"INTEGER");
    }
}
bool ODatabaseMetaDataResultSetMetaData::isReadOnly(sal_Int32 c)
{
    // Metadata rows cannot be edited through the result set, so this answer and the two writable
    // ones below are the same for every column.
    column(c);
    return true;
}
bool ODatabaseMetaDataResultSetMetaData::isWritable(sal_Int32 c)
{
    column(c);
    return false;
}
bool ODatabaseMetaDataResultSetMetaData::isDefinitelyWritable(sal_Int32 c)
{
    column(c);
    return false;
}
rtl::OUString ODatabaseMetaDataResultSetMetaData::getColumnServiceName(sal_Int32 c)
{
    column(c);
    return rtl::OUString();
}

// ---- the result set

ODatabaseMetaDataResultSet::ODatabaseMetaDataResultSet(MetaDataResultSetType eType)
    : cppo::WeakComponentImplHelper<qdbc::XResultSet, qdbc::XRow, qdbc::XResultSetMetaDataSupplier,
                                    qdbc::XCloseable, qdbc::XColumnLocate, qdbc::XWarningsSupplier>(
          m_aMutex),
      m_aColumns(getMetaDataColumns(eType)), m_eType(eType)
{
}

// Delegates to the other constructor for the column list. A delegating constructor can have no
// further member initialisers, so the rows are moved in within the body.
ODatabaseMetaDataResultSet::ODatabaseMetaDataResultSet(MetaDataResultSetType eType, ORows aRows)
    : ODatabaseMetaDataResultSet(eType)
{
    m_aRows = std::move(aRows);
}

void ODatabaseMetaDataResultSet::setRows(ORows aRows)
{
    // Rows and cursor change under one lock, so that a method holding the same mutex cannot see
    // the old position against the new rows.
    osl::MutexGuard aGuard(m_aMutex);
    m_aRows = std::move(aRows);
    // The cursor goes back to before the first row; next() must be called before values can be
    // read.
    m_nRow = 0;
}

// Creates a separate object per call, for values that differ from row to row. For the recurring
// constants the accessors below avoid that allocation.
ORowSetValueDecoratorRef ODatabaseMetaDataResultSet::makeValue(const ORowSetValue& rValue)
{
    return shared(rValue);
}

// All callers get the same object, and so do all rows that use it. A change made through one
// reference would show in every one of those cells; the same holds for the other shared constants.
ORowSetValueDecoratorRef ODatabaseMetaDataResultSet::getEmptyValue()
{
    static const ORowSetValueDecoratorRef s_xValue(new ORowSetValueDecorator);
    return s_xValue;
}
ORowSetValueDecoratorRef ODatabaseMetaDataResultSet::get0Value()
{
    // The static is initialised once even when several threads arrive together, as the language
    // guarantees for local statics.
    static const ORowSetValueDecoratorRef s_xValue = shared(ORowSetValue(sal_Int32(0)));
    return s_xValue;
}
ORowSetValueDecoratorRef ODatabaseMetaDataResultSet::get1Value()
{
    static const ORowSetValueDecoratorRef s_xValue = shared(ORowSetValue(sal_Int32(1)));
    return s_xValue;
}
ORowSetValueDecoratorRef ODatabaseMetaDataResultSet::getQuoteValue()
{
    static const ORowSetValueDecoratorRef s_xValue = shared(ORowSetValue(rtl::OUString(u"'")));
    return s_xValue;
}
ORowSetValueDecoratorRef ODatabaseMetaDataResultSet::getBasicValue()
{
    static const ORowSetValueDecoratorRef s_xValue =
        shared(ORowSetValue(sal_Int32(::com::tav::quor::qdbc::ColumnSearch::BASIC)));
    return s_xValue;
}
// Each expansion defines one accessor with a static of its own, so getSelectValue and
// getInsertValue share no object with each other but each returns the same one every time.
#define PRIVILEGE_VALUE(Function, Text)                                                            \
    ORowSetValueDecoratorRef ODatabaseMetaDataResultSet::Function()                                \
    {                                                                                              \
        static const ORowSetValueDecoratorRef s_xValue =                                           \
            shared(ORowSetValue(rtl::OUString(Text)));                                             \
        return s_xValue;                                                                           \
    }
PRIVILEGE_VALUE(getSelectValue, u"SELECT")
PRIVILEGE_VALUE(getInsertValue, u"INSERT")
PRIVILEGE_VALUE(getDeleteValue, u"DELETE")
PRIVILEGE_VALUE(getUpdateValue, u"UPDATE")
PRIVILEGE_VALUE(getCreateValue, u"CREATE")
PRIVILEGE_VALUE(getReadValue, u"READ")
PRIVILEGE_VALUE(getAlterValue, u"ALTER")
PRIVILEGE_VALUE(getDropValue, u"DROP")
#undef PRIVILEGE_VALUE

orv::Reference<orv::XInterface> ODatabaseMetaDataResultSet::self()
{
    // The cast picks one of the several interfaces this class inherits, since a direct conversion
    // to the common base would be ambiguous.
    return orv::Reference<orv::XInterface>(static_cast<qdbc::XResultSet*>(this));
}

// Releases the rows and the cached column metadata. A metadata object that a caller still holds
// keeps working, because it has its own copy of the column list.
void ODatabaseMetaDataResultSet::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    m_aRows.clear();
    m_xMetaData.clear();
}

void ODatabaseMetaDataResultSet::checkOpen()
{
    // The flag comes from the component helper base, so close() and dispose() have the same effect
    // on later calls.
    connectivity::checkDisposed(rBHelper.bDisposed);
}

// Common path of the value getters. It takes no lock itself, and the reference it returns may
// point into m_aRows, so it is good only until the rows are replaced or cleared.
const ORowSetValue& ODatabaseMetaDataResultSet::getValue(sal_Int32 columnIndex)
{
    static const ORowSetValue s_aNull;
    checkOpen();
    if (columnIndex < 1 || columnIndex > sal_Int32(m_aColumns.size()))
        dbtools::throwInvalidIndexException(self());
    // Rejects both off-row positions: 0, before the first row, and size + 1, after the last.
    if (m_nRow < 1 || m_nRow > sal_Int32(m_aRows.size()))
        dbtools::throwSQLException(rtl::OUString(u"The cursor is not on a row."),
                                   dbtools::StandardSQLState::INVALID_CURSOR_STATE, self());
    // m_nRow counts from 1 while the vector counts from 0, so row 1 is m_aRows[0].
    const ORow& rRow = m_aRows[std::size_t(m_nRow) - 1];
    const ORowSetValue* pValue = &s_aNull;
    // Cells are indexed by column number without subtracting 1, so entry 0 of a row is never read
    // and a full row of a five-column result has six entries. A row may stop early or hold empty
    // references: with four entries, column 5 fails the test 5 < 4 and reads as null.
    if (std::size_t(columnIndex) < rRow.size() && rRow[std::size_t(columnIndex)].is())
        pValue = &rRow[std::size_t(columnIndex)]->getValue();
    // Set on every successful read, so wasNull() speaks for the latest getter call only.
    m_bWasNull = pValue->isNull();
    return *pValue;
}

bool ODatabaseMetaDataResultSet::next()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The position stops at size + 1. With two rows, calls move it 0, 1, 2, 3 and then leave it at
    // 3, so a following previous() lands on row 2 however often next() has failed.
    if (m_nRow <= sal_Int32(m_aRows.size()))
        ++m_nRow;
    return m_nRow <= sal_Int32(m_aRows.size());
}

bool ODatabaseMetaDataResultSet::previous()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Stops at 0, so that next() afterwards finds row 1 again.
    if (m_nRow > 0)
        --m_nRow;
    return m_nRow > 0;
}

bool ODatabaseMetaDataResultSet::isBeforeFirst()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // An empty result has no first row to stand before, so the answer is false there even at
    // position 0.
    return m_nRow == 0 && !m_aRows.empty();
}

bool ODatabaseMetaDataResultSet::isAfterLast()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // On an empty result a failed next() leaves the position at 1, which is greater than the size
    // 0; the second test keeps that from counting as after the last row.
    return m_nRow > sal_Int32(m_aRows.size()) && !m_aRows.empty();
}

bool ODatabaseMetaDataResultSet::isFirst()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Position 1 alone is not enough, as it is also where an empty result stands after next().
    return m_nRow == 1 && !m_aRows.empty();
}

bool ODatabaseMetaDataResultSet::isLast()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Without the empty test, position 0 of an empty result would equal its size and pass as the
    // last row.
    return !m_aRows.empty() && m_nRow == sal_Int32(m_aRows.size());
}

void ODatabaseMetaDataResultSet::beforeFirst()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_nRow = 0;
}

void ODatabaseMetaDataResultSet::afterLast()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_nRow = sal_Int32(m_aRows.size()) + 1;
}

bool ODatabaseMetaDataResultSet::first()
{
    return absolute(1);
}
bool ODatabaseMetaDataResultSet::last()
{
    // A negative number counts from the end, so -1 is the last row. On an empty result it works
    // out to 0 and the call returns false.
    return absolute(-1);
}

sal_Int32 ODatabaseMetaDataResultSet::getRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Returns 0 both before the first and after the last row, so the two cannot be told apart by
    // this value.
    return m_nRow >= 1 && m_nRow <= sal_Int32(m_aRows.size()) ? m_nRow : 0;
}

bool ODatabaseMetaDataResultSet::absolute(sal_Int32 row)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    const sal_Int32 nCount = sal_Int32(m_aRows.size());
    // Turns a count from the end into a normal row number. With five rows, -1 becomes 5, -5
    // becomes 1 and -6 becomes 0, which the next test treats as before the first row.
    if (row < 0)
        row = nCount + row + 1;
    if (row <= 0)
    {
        m_nRow = 0;
        return false;
    }
    if (row > nCount)
    {
        // Any overshoot is cut to one past the end: asking for row 9 of 5 leaves the position at
        // 6, from where previous() reaches row 5.
        m_nRow = nCount + 1;
        return false;
    }
    m_nRow = row;
    return true;
}

bool ODatabaseMetaDataResultSet::relative(sal_Int32 rows)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The sum is taken in 64 bits, because a position plus a large step could overflow 32 bits.
    // From row 2 of 5, a step of 4 gives 6 and ends after the last row; a step of 0 stays put and
    // tells whether the cursor is on a row.
    sal_Int64 nTarget = sal_Int64(m_nRow) + rows;
    const sal_Int32 nCount = sal_Int32(m_aRows.size());
    if (nTarget <= 0)
    {
        m_nRow = 0;
        return false;
    }
    if (nTarget > nCount)
    {
        m_nRow = nCount + 1;
        return false;
    }
    m_nRow = sal_Int32(nTarget);
    return true;
}

void ODatabaseMetaDataResultSet::refreshRow()
{
    // The rows live in memory and there is nothing to fetch again, so only the open check remains.
    checkOpen();
}
bool ODatabaseMetaDataResultSet::rowUpdated()
{
    checkOpen();
    return false;
}
bool ODatabaseMetaDataResultSet::rowInserted()
{
    checkOpen();
    return false;
}
bool ODatabaseMetaDataResultSet::rowDeleted()
{
    checkOpen();
    return false;
}
orv::Reference<orv::XInterface> ODatabaseMetaDataResultSet::getStatement()
{
    // The rows are not produced by a statement, so the reference is empty and callers must test
    // it.
    return {};
}

// Reports on the value read last, so it has to be asked straight after that getter and before the
// next one.
bool ODatabaseMetaDataResultSet::wasNull()
{
    osl::MutexGuard aGuard(m_aMutex);
    return m_bWasNull;
}

DBCOMMON_IMPLEMENT_ROW_GETTERS(ODatabaseMetaDataResultSet)

orv::Any ODatabaseMetaDataResultSet::getObject(sal_Int32 columnIndex,
                                               const orv::Reference<container::XNameAccess>&)
{
    // The lock is held until the value has been turned into an Any, since getValue returns a
    // reference into the rows.
    osl::MutexGuard aGuard(m_aMutex);
    return getValue(columnIndex).makeAny();
}

orv::Reference<io::XInputStream> ODatabaseMetaDataResultSet::getBinaryStream(sal_Int32 columnIndex)
{
    // Still checks that the set is open and that column and row are valid, and updates the
    // wasNull() flag, before giving an empty reference. The stream, ref, blob, clob and array
    // getters below work alike.
    getValue(columnIndex);
    return {};
}
orv::Reference<io::XInputStream>
ODatabaseMetaDataResultSet::getCharacterStream(sal_Int32 columnIndex)
{
    getValue(columnIndex);
    return {};
}
orv::Reference<qdbc::XRef> ODatabaseMetaDataResultSet::getRef(sal_Int32 columnIndex)
{
    getValue(columnIndex);
    return {};
}
orv::Reference<qdbc::XBlob> ODatabaseMetaDataResultSet::getBlob(sal_Int32 columnIndex)
{
    getValue(columnIndex);
    return {};
}
orv::Reference<qdbc::XClob> ODatabaseMetaDataResultSet::getClob(sal_Int32 columnIndex)
{
    getValue(columnIndex);
    return {};
}
orv::Reference<qdbc::XArray> ODatabaseMetaDataResultSet::getArray(sal_Int32 columnIndex)
{
    getValue(columnIndex);
    return {};
}

orv::Reference<qdbc::XResultSetMetaData> ODatabaseMetaDataResultSet::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Created on first request and reused afterwards, so repeated calls return the same object
    // until disposing() drops it.
    if (!m_xMetaData.is())
        m_xMetaData = new ODatabaseMetaDataResultSetMetaData(m_aColumns);
    return m_xMetaData;
}

void ODatabaseMetaDataResultSet::close()
{
    dispose();
}

// Finds the column number for a name, ignoring ASCII case: in a table listing "table_name" gives
// 3. The result can be passed directly to the getters.
sal_Int32 ODatabaseMetaDataResultSet::findColumn(const rtl::OUString& columnName)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    for (std::size_t i = 0; i < m_aColumns.size(); ++i)
        if (columnName.equalsIgnoreAsciiCaseAscii(m_aColumns[i].pName))
            return sal_Int32(i) + 1;
    // An unknown name ends in an exception; there is no special return value such as 0 for callers
    // to test.
    dbtools::throwSQLException(rtl::OUString(u"The column ") + columnName + u" is unknown.",
                               dbtools::StandardSQLState::COLUMN_NOT_FOUND, self());
}

orv::Any ODatabaseMetaDataResultSet::getWarnings()
{
    return {};
}
void ODatabaseMetaDataResultSet::clearWarnings() {}

} // namespace connectivity
