// The columns of an ODBC statement's result, asked from the driver at each call while the
// statement's handle is held.
#include <odbc/OResultSetMetaData.hxx>

#include <algorithm>
#include <vector>
#include <cppo/exception.hxx>
#include <dbcommon/dbexception.hxx>

namespace connectivity::odbc
{

// For a result whose columns keep the driver's own numbers: the mapping stays empty, so
// mapColumn() passes each number through. m_pHandleLife is the flag that statementHandle() looks
// at before it gives the handle out. Without a connection it is null and that check is skipped.
OResultSetMetaData::OResultSetMetaData(OConnection* pConnection, SQLHANDLE hStmt)
    : m_aStatementHandle(hStmt), m_pConnection(pConnection),
      m_pHandleLife(pConnection ? pConnection->getStatementHandleLife(hStmt) : nullptr)
{
}

// For a result whose columns the caller has renumbered. Entry 0 of the mapping is not counted as a
// column, hence the - 1: a mapping of {0, 3, 1} gives two columns, and column 1 is asked from the
// driver as 3. An empty mapping gives -1, the value that makes getColumnCount() ask the driver.
OResultSetMetaData::OResultSetMetaData(OConnection* pConnection, SQLHANDLE hStmt,
                                       const std::vector<sal_Int32>& aColumnMapping)
    : m_aColumnMapping(aColumnMapping), m_aStatementHandle(hStmt), m_pConnection(pConnection),
      m_pHandleLife(pConnection ? pConnection->getStatementHandleLife(hStmt) : nullptr),
      m_nColCount(sal_Int32(aColumnMapping.size()) - 1)
{
}

sal_Int32 OResultSetMetaData::mapColumn(sal_Int32 nColumn) const
{
    // A number outside the mapping is passed on as it is, so the driver judges it and not this
    // class.
    if (nColumn >= 0 && nColumn < sal_Int32(m_aColumnMapping.size()))
        return m_aColumnMapping[nColumn];
    return nColumn;
}

// Methods here take the handle from this call and not from the member, so that a closed statement
// or result set ends in an SQLException before the driver is called. The statement's flag is
// looked at first: when both are closed, the statement is what gets reported.
SQLHANDLE OResultSetMetaData::statementHandle()
{
    // A freed handle may already describe another statement's result, or none: the driver
    // manager would answer an invalid handle with no diagnostics.
    if (m_pHandleLife && !*m_pHandleLife)
        dbtools::throwGenericSQLException(rtl::OUString(u"The statement is closed."), self());
    if (m_pResultLife && !*m_pResultLife)
        dbtools::throwGenericSQLException(rtl::OUString(u"The result set is closed."), self());
    return m_aStatementHandle;
}

// Needs no metadata object, so the caller must pass a live handle and a column number that is
// already mapped. The member overload below does both before it comes here.
SQLLEN OResultSetMetaData::getNumColAttrib(OConnection* pConnection, SQLHANDLE hStmt,
                                           const orv::Reference<orv::XInterface>& xContext,
                                           sal_Int32 nColumn, SQLUSMALLINT nField)
{
    // The whole value: a display size of 40000 stays 40000.
    SQLLEN nValue = 0;
    // A numeric attribute comes back through the last argument; the text buffer and its length
    // stay empty.
    SQLRETURN nRet = ODBC_CALL(pConnection, ColAttribute, hStmt, SQLUSMALLINT(nColumn), nField,
                               nullptr, 0, nullptr, &nValue);
    OTools::ThrowException(pConnection, nRet, hStmt, SQL_HANDLE_STMT, xContext);
    return nValue;
}

SQLLEN OResultSetMetaData::getNumColAttrib(sal_Int32 nColumn, SQLUSMALLINT nField)
{
    return getNumColAttrib(m_pConnection, statementHandle(), self(), mapColumn(nColumn), nField);
}

// Falls back to the ODBC 2 field when the newer type fields raise an error. It keeps no memory of
// that, so each call tries the newer fields first; getColumnType() remembers the outcome in
// m_bUseODBC2Types instead.
SQLSMALLINT OResultSetMetaData::getColumnODBCType(OConnection* pConnection, SQLHANDLE hStmt,
                                                  const orv::Reference<orv::XInterface>& xContext,
                                                  sal_Int32 nColumn)
{
    SQLSMALLINT nType = 0;
    try
    {
        nType = readColumnType(pConnection, hStmt, xContext, nColumn);
    }
    catch (const qdbc::SQLException&)
    {
        nType =
            SQLSMALLINT(getNumColAttrib(pConnection, hStmt, xContext, nColumn, SQL_COLUMN_TYPE));
    }
    return nType;
}

SQLSMALLINT OResultSetMetaData::readColumnType(OConnection* pConnection, SQLHANDLE hStmt,
                                               const orv::Reference<orv::XInterface>& xContext,
                                               sal_Int32 nColumn)
{
    // The verbose type equals the concise one except for dates, times and intervals, which
    // the concise type refines. Some drivers (SQLite's) answer the concise question with C
    // type codes, so it is asked only where it says more.
    SQLSMALLINT nType =
        SQLSMALLINT(getNumColAttrib(pConnection, hStmt, xContext, nColumn, SQL_DESC_TYPE));
    // SQL_DATETIME and SQL_INTERVAL name only a family. A timestamp column answers 9
    // (SQL_DATETIME) to the first question and 93 (SQL_TYPE_TIMESTAMP) to the second, and 93 is
    // returned. An INTEGER column answers 4 at once and is not asked again.
    if (nType == 0 || nType == SQL_DATETIME || nType == SQL_INTERVAL)
    {
        SQLSMALLINT nConcise = SQLSMALLINT(
            getNumColAttrib(pConnection, hStmt, xContext, nColumn, SQL_DESC_CONCISE_TYPE));
        // A concise answer of 0 says nothing, so the verbose type is kept.
        if (nConcise != 0)
            nType = nConcise;
    }
    return nType;
}

// Reads a text attribute in one call when it fits into 128 bytes, and otherwise in a second call
// with a buffer cut to the length the driver reported.
rtl::OUString OResultSetMetaData::getCharColAttrib(sal_Int32 nColumn, SQLUSMALLINT nField)
{
    const sal_Int32 nMapped = mapColumn(nColumn);
    const SQLHANDLE hStmt = statementHandle();
    // 128 bytes of text and one for the terminating zero.
    std::vector<char> aBuffer(129, 0);
    SQLSMALLINT nLength = 0;
    SQLRETURN nRet = ODBC_CALL(this, ColAttribute, hStmt, SQLUSMALLINT(nMapped), nField,
                               aBuffer.data(), SQLSMALLINT(aBuffer.size()), &nLength, nullptr);
    auto decode = [&]()
    {
        // The reported length can exceed what the buffer holds, so it is limited to the bytes
        // found before the first zero. With nLength 300 and 128 bytes held, 128 are decoded; a
        // negative length gives an empty text.
        sal_Int32 nHeld = sal_Int32(::strnlen(aBuffer.data(), aBuffer.size() - 1));
        return OTools::fromBytes(aBuffer.data(), std::clamp<sal_Int32>(nLength, 0, nHeld),
                                 m_pConnection->getTextEncoding());
    };
    rtl::OUString aValue;
    if (nRet == SQL_SUCCESS)
        aValue = decode();
    OTools::ThrowException(m_pConnection, nRet, hStmt, SQL_HANDLE_STMT, self());
    // nLength is the full length of the text even when the driver had to cut it. A name of 200
    // bytes is asked again with a buffer of 201.
    if (nLength > 128)
    {
        // SQLSMALLINT lengths stay below 32768, so the second buffer is bounded.
        aBuffer.assign(std::size_t(nLength) + 1, 0);
        SQLSMALLINT nLength2 = 0;
        nRet = ODBC_CALL(this, ColAttribute, hStmt, SQLUSMALLINT(nMapped), nField, aBuffer.data(),
                         SQLSMALLINT(aBuffer.size()), &nLength2, nullptr);
        if (nRet == SQL_SUCCESS || nRet == SQL_SUCCESS_WITH_INFO)
        {
            nLength = nLength2;
            aValue = decode();
        }
        OTools::ThrowException(m_pConnection, nRet, hStmt, SQL_HANDLE_STMT, self());
    }
    return aValue;
}

// Gives the 1-based number of the first column with this name, so of two columns named alike the
// left one wins. A name that is not found gives the column count plus one, 4 for a result of three
// columns; callers must compare against the count, as no exception is raised.
sal_Int32 OResultSetMetaData::findColumn(const orv::Reference<qdbc::XResultSetMetaData>& xMeta,
                                         const rtl::OUString& rName)
{
    sal_Int32 nLen = xMeta->getColumnCount();
    for (sal_Int32 i = 1; i <= nLen; ++i)
    {
        bool bCaseSensitive = false;
        try
        {
            bCaseSensitive = xMeta->isCaseSensitive(i);
        }
        catch (const qdbc::SQLException&)
        {
            // A driver that cannot tell is asked no further: names compare without case.
            cppo::logDroppedException();
        }
        rtl::OUString aName = xMeta->getColumnName(i);
        if (bCaseSensitive ? rName == aName : rName.equalsIgnoreAsciiCase(aName))
            return i;
    }
    return nLen + 1;
}

sal_Int32 OResultSetMetaData::getColumnCount()
{
    // -1 means the count is not known yet. Once it is known it is answered from the member,
    // without the driver and without a look at whether the statement is still open.
    if (m_nColCount == -1)
    {
        SQLSMALLINT nCount = 0;
        const SQLHANDLE hStmt = statementHandle();
        OTools::ThrowException(m_pConnection, ODBC_CALL(this, NumResultCols, hStmt, &nCount), hStmt,
                               SQL_HANDLE_STMT, self());
        m_nColCount = nCount;
    }
    return m_nColCount;
}

bool OResultSetMetaData::isAutoIncrement(sal_Int32 column)
{
    return getNumColAttrib(column, SQL_DESC_AUTO_UNIQUE_VALUE) == SQL_TRUE;
}

bool OResultSetMetaData::isCaseSensitive(sal_Int32 column)
{
    return getNumColAttrib(column, SQL_DESC_CASE_SENSITIVE) == SQL_TRUE;
}

bool OResultSetMetaData::isSearchable(sal_Int32 column)
{
    // Any answer but SQL_PRED_NONE counts, so a column that can be used only with LIKE, or only
    // without it, is searchable too.
    return getNumColAttrib(column, SQL_DESC_SEARCHABLE) != SQL_PRED_NONE;
}

bool OResultSetMetaData::isCurrency(sal_Int32 column)
{
    return getNumColAttrib(column, SQL_DESC_FIXED_PREC_SCALE) == SQL_TRUE;
}

sal_Int32 OResultSetMetaData::isNullable(sal_Int32 column)
{
    // The driver's code is handed on unchanged; ODBC has three of them: no nulls, nullable, and
    // unknown.
    return sal_Int32(getNumColAttrib(column, SQL_DESC_NULLABLE));
}

bool OResultSetMetaData::isSigned(sal_Int32 column)
{
    return getNumColAttrib(column, SQL_DESC_UNSIGNED) == SQL_FALSE;
}

sal_Int32 OResultSetMetaData::getColumnDisplaySize(sal_Int32 column)
{
    SQLLEN n = getNumColAttrib(column, SQL_DESC_DISPLAY_SIZE);
    // SQLLEN can be 64 bits wide. A size of 4294967295 becomes 2147483647 here, where a bare cast
    // would make it -1.
    return sal_Int32(std::clamp<SQLLEN>(n, SAL_MIN_INT32, SAL_MAX_INT32));
}

rtl::OUString OResultSetMetaData::getColumnLabel(sal_Int32 column)
{
    return getCharColAttrib(column, SQL_DESC_LABEL);
}

rtl::OUString OResultSetMetaData::getColumnName(sal_Int32 column)
{
    return getCharColAttrib(column, SQL_DESC_NAME);
}

rtl::OUString OResultSetMetaData::getSchemaName(sal_Int32 column)
{
    return getCharColAttrib(column, SQL_DESC_SCHEMA_NAME);
}

// Asks the ODBC 3 field first and the ODBC 2 field when that raises an error. The fallback also
// sets m_bUseODBC2Types, which makes later getColumnType() calls go straight to the ODBC 2 type.
sal_Int32 OResultSetMetaData::getPrecision(sal_Int32 column)
{
    statementHandle(); // a closed statement is no reason to fall back
    SQLLEN n = 0;
    try
    {
        n = getNumColAttrib(column, SQL_DESC_PRECISION);
    }
    catch (const qdbc::SQLException&)
    {
        m_bUseODBC2Types = true;
        n = getNumColAttrib(column, SQL_COLUMN_PRECISION);
    }
    return sal_Int32(std::clamp<SQLLEN>(n, SAL_MIN_INT32, SAL_MAX_INT32));
}

sal_Int32 OResultSetMetaData::getScale(sal_Int32 column)
{
    statementHandle(); // a closed statement is no reason to fall back
    SQLLEN n = 0;
    try
    {
        n = getNumColAttrib(column, SQL_DESC_SCALE);
    }
    catch (const qdbc::SQLException&)
    {
        // The same switch getPrecision() sets: one refused ODBC 3 field is enough to change how
        // types are read from then on.
        m_bUseODBC2Types = true;
        n = getNumColAttrib(column, SQL_COLUMN_SCALE);
    }
    return sal_Int32(std::clamp<SQLLEN>(n, SAL_MIN_INT32, SAL_MAX_INT32));
}

rtl::OUString OResultSetMetaData::getTableName(sal_Int32 column)
{
    return getCharColAttrib(column, SQL_DESC_TABLE_NAME);
}

rtl::OUString OResultSetMetaData::getCatalogName(sal_Int32 column)
{
    return getCharColAttrib(column, SQL_DESC_CATALOG_NAME);
}

sal_Int32 OResultSetMetaData::getColumnType(sal_Int32 column)
{
    // Taken before the try block, so that a closed statement raises its error here and does not
    // switch the object to ODBC 2 types.
    const SQLHANDLE hStmt = statementHandle();
    SQLLEN nType = 0;
    if (m_bUseODBC2Types)
        nType = getNumColAttrib(column, SQL_COLUMN_TYPE);
    else
    {
        try
        {
            nType = readColumnType(m_pConnection, hStmt, self(), mapColumn(column));
        }
        catch (const qdbc::SQLException&)
        {
            m_bUseODBC2Types = true;
            nType = getNumColAttrib(column, SQL_COLUMN_TYPE);
        }
    }
    // The driver's number is an ODBC type code, which callers do not know; it is translated on
    // both paths.
    return OTools::MapOdbcType2Jdbc(sal_Int32(nType));
}

rtl::OUString OResultSetMetaData::getColumnTypeName(sal_Int32 column)
{
    return getCharColAttrib(column, SQL_DESC_TYPE_NAME);
}

bool OResultSetMetaData::isReadOnly(sal_Int32 column)
{
    // ODBC has a third answer, SQL_ATTR_READWRITE_UNKNOWN. For such a column isReadOnly() and
    // isWritable() are both false, so neither may be taken as the opposite of the other.
    return getNumColAttrib(column, SQL_DESC_UPDATABLE) == SQL_ATTR_READONLY;
}

bool OResultSetMetaData::isWritable(sal_Int32 column)
{
    return getNumColAttrib(column, SQL_DESC_UPDATABLE) == SQL_ATTR_WRITE;
}

bool OResultSetMetaData::isDefinitelyWritable(sal_Int32 column)
{
    return getNumColAttrib(column, SQL_DESC_UPDATABLE) == SQL_ATTR_WRITE;
}

rtl::OUString OResultSetMetaData::getColumnServiceName(sal_Int32)
{
    // Nothing is asked from the driver: the answer is empty for each column, even for a closed
    // statement.
    return rtl::OUString();
}

} // namespace connectivity::odbc
