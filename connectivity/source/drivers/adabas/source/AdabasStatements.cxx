// Statements and prepared statements of an Adabas connection and the result sets they make.
#include <adabas/AdabasCatalog.hxx>
#include <adabas/AdabasHelpers.hxx>
#include <adabas/AdabasStatements.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/metadataresultset.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/XRow.hxx>
#include <osl/mutex.hxx>

#include <mutex>

namespace connectivity::adabas
{

namespace DataType = com::tav::quor::qdbc::DataType;

// ---- statement settings

template <class Base> void OAdabasStatementSettings<Base>::setResultSetConcurrency(sal_Int32)
{
    // The statement cannot change this setting, so the attempt is reported instead of being
    // silently ignored.
    dbtools::throwFeatureNotImplementedException("PreparedStatement:ResultSetConcurrency",
                                                 static_cast<qdbc::XStatement*>(this));
}

template <class Base> void OAdabasStatementSettings<Base>::setResultSetType(sal_Int32)
{
    dbtools::throwFeatureNotImplementedException("PreparedStatement:ResultSetType",
                                                 static_cast<qdbc::XStatement*>(this));
}

template <class Base> void OAdabasStatementSettings<Base>::setUsingBookmarks(bool)
{
    dbtools::throwFeatureNotImplementedException("bookmarks", static_cast<qdbc::XStatement*>(this));
}

// Stops the three unsupported properties before the base class converts and stores them. All other
// handles go straight to the base class.
template <class Base>
bool OAdabasStatementSettings<Base>::convertFastPropertyValue(orv::Any& rConvertedValue,
                                                              orv::Any& rOldValue,
                                                              sal_Int32 nHandle,
                                                              const orv::Any& rValue)
{
    switch (nHandle)
    {
    case dbtools::PROPERTY_ID_RESULTSETCONCURRENCY:
        // The setter throws without reading its argument, so the fixed 0 stands in for the
        // requested value. The same goes for the two cases below.
        setResultSetConcurrency(0);
        break;
    case dbtools::PROPERTY_ID_RESULTSETTYPE:
        setResultSetType(0);
        break;
    case dbtools::PROPERTY_ID_USEBOOKMARKS:
        setUsingBookmarks(false);
        break;
    default:
        break;
    }
    return Base::convertFastPropertyValue(rConvertedValue, rOldValue, nHandle, rValue);
}

// The member definitions are in this file, so the template has to be instantiated here for each
// base in use. Another base class would need its own line, or the linker would not find the
// members.
template class OAdabasStatementSettings<odbc::OStatement>;
template class OAdabasStatementSettings<odbc::OPreparedStatement>;

// ---- statements

OAdabasStatement::OAdabasStatement(OAdabasConnection* pConnection)
    : OAdabasStatementSettings<odbc::OStatement>(pConnection), m_pAdabasConnection(pConnection)
{
}

OAdabasStatement::~OAdabasStatement()
{
    m_aSelectColumns.clear();
}

bool OAdabasStatement::execute(const rtl::OUString& sql)
{
    // The columns are worked out before the statement runs, because createResulSet hands them to
    // the result set. Each execution replaces those of the previous statement.
    m_aSelectColumns = m_pAdabasConnection->createSelectColumns(sql);
    return odbc::OStatement::execute(sql);
}

odbc::OResultSet* OAdabasStatement::createResulSet()
{
    // The result set gets the columns as they are now, taken from the statement that was executed
    // last.
    return new OAdabasResultSet(m_aStatementHandle, this, m_aSelectColumns);
}

OAdabasPreparedStatement::OAdabasPreparedStatement(OAdabasConnection* pConnection,
                                                   const std::vector<OTypeInfo>& rTypeInfo,
                                                   const rtl::OUString& rSql)
    : OAdabasStatementSettings<odbc::OPreparedStatement>(pConnection, rTypeInfo, rSql)
{
    // The SQL text is fixed at construction, so the columns are worked out once and serve each
    // later execution.
    m_aSelectColumns = pConnection->createSelectColumns(rSql);
}

OAdabasPreparedStatement::~OAdabasPreparedStatement()
{
    m_aSelectColumns.clear();
}

odbc::OResultSet* OAdabasPreparedStatement::createResulSet()
{
    return new OAdabasResultSet(m_aStatementHandle, this, m_aSelectColumns);
}

// ---- result set

OAdabasResultSet::OAdabasResultSet(SQLHANDLE hStmt, odbc::OStatement_Base* pStatement,
                                   const OSelectColumns& rSelectColumns)
    : odbc::OResultSet(hStmt, pStatement), m_aSelectColumns(rSelectColumns)
{
}

// The moving methods and getMetaData call this right after locking, so a closed result set is
// reported before any ODBC call.
void OAdabasResultSet::guard()
{
    checkOpen();
}

// Judges the return code of the latest fetch. It has to run after m_nCurrentFetchState is set and
// before the row position changes, so that a failed move that throws leaves the position as it
// was.
void OAdabasResultSet::diagnose()
{
    throwOn(m_nCurrentFetchState);
}

namespace
{
bool isSuccess(SQLRETURN n)
{
    // SQL_NO_DATA is not a success, so running off either end counts as not having moved.
    return n == SQL_SUCCESS || n == SQL_SUCCESS_WITH_INFO;
}
} // namespace

// Moves without reading data, steps back one row and then fetches forward with data. For
// absolute(5) the scroll reaches row 5, the step back row 4, and Fetch delivers row 5. The return
// value speaks of the scroll alone, while m_nCurrentFetchState afterwards holds the result of the
// last fetch made.
bool OAdabasResultSet::fetchScrolled(SQLSMALLINT nOrientation, SQLLEN nOffset)
{
    ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_RETRIEVE_DATA,
              reinterpret_cast<SQLPOINTER>(SQL_RD_OFF), SQL_IS_UINTEGER);
    m_nCurrentFetchState = ODBC_CALL(this, FetchScroll, m_aStatementHandle, nOrientation, nOffset);
    const bool bScrolled = isSuccess(m_nCurrentFetchState);
    if (bScrolled)
    {
        // From row 1 this step ends before the first row and reports no data. That does no harm,
        // since the Fetch below overwrites the state and delivers row 1.
        m_nCurrentFetchState = ODBC_CALL(this, FetchScroll, m_aStatementHandle, SQL_FETCH_PRIOR, 0);
        // Has to be on again before the Fetch, which is the call that brings the row's data.
        ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_RETRIEVE_DATA,
                  reinterpret_cast<SQLPOINTER>(SQL_RD_ON), SQL_IS_UINTEGER);
        m_nCurrentFetchState = ODBC_CALL(this, Fetch, m_aStatementHandle);
    }
    else
    {
        // Left off, every later fetch would read rows without their data.
        ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_RETRIEVE_DATA,
                  reinterpret_cast<SQLPOINTER>(SQL_RD_ON), SQL_IS_UINTEGER);
    }
    return bScrolled;
}

bool OAdabasResultSet::next()
{
    osl::MutexGuard aGuard(m_aMutex);
    guard();
    // The values kept from the old row are dropped before the cursor moves, so they cannot be
    // taken for those of the new row.
    forgetRowValues();
    m_nCurrentFetchState = ODBC_CALL(this, Fetch, m_aStatementHandle);
    const bool bSuccess = isSuccess(m_nCurrentFetchState);
    // At the end of the rows the position stays on the last row counted.
    if (bSuccess)
        ++m_nRowPos;
    diagnose();
    return bSuccess;
}

bool OAdabasResultSet::first()
{
    osl::MutexGuard aGuard(m_aMutex);
    guard();
    forgetRowValues();
    fetchScrolled(SQL_FETCH_FIRST, 0);
    diagnose();
    // Judged by the final fetch and not by the scroll: the row counts as reached only if its data
    // was read too.
    const bool bSuccess = isSuccess(m_nCurrentFetchState);
    if (bSuccess)
        m_nRowPos = 1;
    return bSuccess;
}

bool OAdabasResultSet::last()
{
    osl::MutexGuard aGuard(m_aMutex);
    guard();
    forgetRowValues();
    fetchScrolled(SQL_FETCH_LAST, 0);
    m_bEOF = true;
    diagnose();
    return isSuccess(m_nCurrentFetchState);
}

bool OAdabasResultSet::absolute(sal_Int32 row)
{
    osl::MutexGuard aGuard(m_aMutex);
    guard();
    forgetRowValues();
    const bool bScrolled = fetchScrolled(SQL_FETCH_ABSOLUTE, row);
    diagnose();
    if (bScrolled)
        m_nRowPos = row;
    // The answer is that of the scroll. An error in the fetch that follows it is left to diagnose.
    return bScrolled;
}

bool OAdabasResultSet::relative(sal_Int32 rows)
{
    osl::MutexGuard aGuard(m_aMutex);
    guard();
    forgetRowValues();
    const bool bScrolled = fetchScrolled(SQL_FETCH_RELATIVE, rows);
    diagnose();
    // The position moves by the signed distance: from row 7, relative(-2) leads to row 5. If the
    // scroll found no row, it stays at 7.
    if (bScrolled)
        m_nRowPos += rows;
    return bScrolled;
}

bool OAdabasResultSet::previous()
{
    osl::MutexGuard aGuard(m_aMutex);
    guard();
    forgetRowValues();
    const bool bScrolled = fetchScrolled(SQL_FETCH_PRIOR, 0);
    diagnose();
    // Running off the start counts as a step too: from row 1 the scroll finds no data, the
    // position becomes 0 and the result is false.
    if (bScrolled || m_nCurrentFetchState == SQL_NO_DATA)
        --m_nRowPos;
    return bScrolled;
}

void OAdabasResultSet::refreshRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    guard();
    // A relative move by 0 stays on the current row. fetchScrolled then steps back and fetches it
    // again, so its data is read anew and the position needs no change.
    fetchScrolled(SQL_FETCH_RELATIVE, 0);
    diagnose();
}

orv::Reference<qdbc::XResultSetMetaData> OAdabasResultSet::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    guard();
    // Made on first use and kept, so later calls on this result set get the same object.
    if (!m_xMetaData.is())
        m_xMetaData =
            new OAdabasResultSetMetaData(connection(), m_aStatementHandle, m_aSelectColumns);
    return m_xMetaData;
}

// ---- result set metadata

OAdabasResultSetMetaData::OAdabasResultSetMetaData(odbc::OConnection* pConnection, SQLHANDLE hStmt,
                                                   const OSelectColumns& rSelectColumns)
    : odbc::OResultSetMetaData(pConnection, hStmt), m_aSelectColumns(rSelectColumns)
{
}

// Gives the parsed column for a column number that starts at 1, so column 3 is read from index 2.
// The result is empty if the statement did not parse or the number is out of range; callers then
// ask the ODBC driver.
orv::Reference<beans::XPropertySet> OAdabasResultSetMetaData::selectColumn(sal_Int32 nColumn) const
{
    if (!m_aSelectColumns.is() || nColumn < 1 ||
        nColumn > sal_Int32(m_aSelectColumns->get().size()))
        return orv::Reference<beans::XPropertySet>();
    return m_aSelectColumns->get()[std::size_t(nColumn - 1)];
}

sal_Int32 OAdabasResultSetMetaData::getColumnType(sal_Int32 column)
{
    sal_Int32 nType = odbc::OResultSetMetaData::getColumnType(column);
    rtl::OUString aTypeName;
    // Corrects the type that ODBC reports. The helper also takes a type name, which is not needed
    // here and is dropped.
    adjustAdabasColumnType(nType, aTypeName);
    return nType;
}

sal_Int32 OAdabasResultSetMetaData::isNullable(sal_Int32 column)
{
    if (orv::Reference<beans::XPropertySet> xColumn = selectColumn(column); xColumn.is())
    {
        orv::Any aValue = xColumn->getPropertyValue(
            dbtools::OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_ISNULLABLE));
        sal_Int32 n = 0;
        // If the parsed column holds no integer of at most 32 bits, control falls through to the
        // driver's own answer below.
        if (integerOf32Bits(aValue, n))
            return n;
    }
    return sal_Int32(getNumColAttrib(column, SQL_DESC_NULLABLE));
}

bool OAdabasResultSetMetaData::isAutoIncrement(sal_Int32 column)
{
    if (orv::Reference<beans::XPropertySet> xColumn = selectColumn(column); xColumn.is())
    {
        orv::Any aValue = xColumn->getPropertyValue(
            dbtools::OPropertyMap::getNameByIndex(dbtools::PROPERTY_ID_ISAUTOINCREMENT));
        bool b = false;
        // Unlike isNullable, this does not turn to the driver once a parsed column exists: a value
        // that is not a boolean simply means false.
        return aValue.getValueTypeClass() == orv::TypeClass_BOOLEAN && (aValue >>= b) && b;
    }
    return getNumColAttrib(column, SQL_DESC_AUTO_UNIQUE_VALUE) == 1;
}

// ---- database metadata

OAdabasDatabaseMetaData::OAdabasDatabaseMetaData(SQLHANDLE hConnection,
                                                 OAdabasConnection* pConnection)
    : odbc::ODatabaseMetaData(hConnection, pConnection)
{
}

OAdabasDatabaseMetaData::~OAdabasDatabaseMetaData() = default;

rtl::OUString OAdabasDatabaseMetaData::getURL()
{
    // Puts the prefix that ODriver::acceptsURL looks for in front of the name from the base class.
    return rtl::OUString(u"qdbc:adabas:") + getURLImpl();
}

bool OAdabasDatabaseMetaData::supportsIntegrityEnhancementFacility()
{
    return true;
}

namespace
{

// Guards the rows returned by typeInfoRows, which all connections of the process share.
std::mutex s_aTypeInfoMutex;

ODatabaseMetaDataResultSet::ORows& typeInfoRows()
{
    // Made on the first call and kept until the process ends. Callers must hold s_aTypeInfoMutex
    // while they use the reference.
    static ODatabaseMetaDataResultSet::ORows s_aRows;
    return s_aRows;
}

// Wraps a value for a metadata row. The argument's type picks the type of the stored value, so
// callers cast where a certain width is wanted.
template <class T> ORowSetValueDecoratorRef rowValue(T aValue, bool bNull)
{
    ORowSetValueDecoratorRef xValue = new ORowSetValueDecorator(ORowSetValue(aValue));
    // For a NULL column the getter still returned some value, so the null mark is set after that
    // value was stored.
    if (bNull)
        xValue->setNull();
    return xValue;
}

} // namespace

// Gives the list of types with the Adabas corrections. The rows are read through ODBC once and
// then kept for the process, so later calls on any connection get the rows of the first successful
// one.
orv::Reference<qdbc::XResultSet> OAdabasDatabaseMetaData::impl_getTypeInfo_throw()
{
    auto* pResult = new ODatabaseMetaDataResultSet(MetaDataResultSetType::eTypeInfo);
    // The reference takes ownership at once, so the result set is released if reading the rows
    // throws.
    orv::Reference<qdbc::XResultSet> xResult(pResult);
    // Held during the ODBC query as well: a second caller waits and then finds the rows filled
    // instead of asking again.
    std::lock_guard aGuard(s_aTypeInfoMutex);
    ODatabaseMetaDataResultSet::ORows& rRows = typeInfoRows();
    if (rRows.empty())
    {
        orv::Reference<qdbc::XResultSet> xOdbc = odbc::ODatabaseMetaData::impl_getTypeInfo_throw();
        orv::Reference<qdbc::XRow> xRow(xOdbc, orv::QUERY);
        if (xOdbc.is() && xRow.is())
        {
            // Rows are gathered in a local list and moved to the shared one only after the loop.
            // If a read throws halfway, the shared list stays empty and the next call starts over.
            ODatabaseMetaDataResultSet::ORows aRows;
            aRows.reserve(19);
            while (xOdbc->next())
            {
                ODatabaseMetaDataResultSet::ORow aRow;
                aRow.reserve(19);
                // The filler at index 0 lets column i stand at aRow[i], which the corrections
                // below rely on. With the 18 columns this makes the 19 values reserved above.
                aRow.push_back(ODatabaseMetaDataResultSet::getEmptyValue());
                auto text = [&](sal_Int32 i)
                {
                    rtl::OUString s = xRow->getString(i);
                    // wasNull speaks of the column read last, so it is asked right after each
                    // getter and before the next one.
                    aRow.push_back(rowValue(s, xRow->wasNull()));
                };
                auto int32 = [&](sal_Int32 i)
                {
                    sal_Int32 n = xRow->getInt(i);
                    aRow.push_back(rowValue(n, xRow->wasNull()));
                };
                auto flag = [&](sal_Int32 i)
                {
                    bool b = xRow->getBoolean(i);
                    aRow.push_back(rowValue(b, xRow->wasNull()));
                };
                auto int16 = [&](sal_Int32 i)
                {
                    sal_Int16 n = xRow->getShort(i);
                    aRow.push_back(rowValue(n, xRow->wasNull()));
                };
                // The values are appended, so these calls must stay in column order; one left out
                // or swapped would shift or mix up the columns of the row.
                text(1);
                int32(2);
                int32(3);
                text(4);
                text(5);
                text(6);
                int32(7);
                flag(8);
                int16(9);
                flag(10);
                int32(11);
                flag(12);
                text(13);
                int16(14);
                int16(15);
                int32(16);
                int32(17);
                {
                    sal_Int32 n = xRow->getInt(18);
                    // This column is read with 32 bits but stored with 16.
                    aRow.push_back(rowValue(sal_Int16(n), xRow->wasNull()));
                }
                // A row without a data type is kept as it came.
                if (!aRow[2]->getValue().isNull())
                {
                    const sal_Int32 nType = aRow[2]->getValue().getInt32();
                    // Every type from FLOAT to DOUBLE, both ends included, is listed as DOUBLE
                    // with 18 in the third column. A TIMESTAMP keeps its type and gets 27 there.
                    if (nType >= DataType::FLOAT && nType <= DataType::DOUBLE)
                    {
                        aRow[2] = rowValue(sal_Int32(DataType::DOUBLE), false);
                        aRow[3] = rowValue(sal_Int32(18), false);
                    }
                    else if (nType == DataType::TIMESTAMP)
                        aRow[3] = rowValue(sal_Int32(27), false);
                }
                aRows.push_back(std::move(aRow));
            }
            rRows = std::move(aRows);
        }
    }
    // Still under the lock, because rRows refers to the shared list.
    pResult->setRows(rRows);
    return xResult;
}

} // namespace connectivity::adabas
