// The result set over an ODBC statement's cursor: fetching, bookmarks, values and row changes.
#include <odbc/OResultSet.hxx>
#include <cppo/exception.hxx>
#include <odbc/OResultSetMetaData.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/dbtools.hxx>
#include <dbcommon/propertymap.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/beans/PropertyAttribute.hxx>
#include <com/tav/quor/io/XInputStream.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/qdbc/DataType.hxx>
#include <com/tav/quor/qdbc/FetchDirection.hxx>
#include <com/tav/quor/qdbc/ResultSetConcurrency.hxx>
#include <com/tav/quor/qdbc/ResultSetType.hxx>
#include <com/tav/quor/qdbcx/CompareBookmark.hxx>
#include <cppo/typeprovider.hxx>

#include <cstring>

namespace connectivity::odbc
{

namespace DataType = ::com::tav::quor::qdbc::DataType;
namespace ResultSetType = ::com::tav::quor::qdbc::ResultSetType;
namespace ResultSetConcurrency = ::com::tav::quor::qdbc::ResultSetConcurrency;
namespace FetchDirection = ::com::tav::quor::qdbc::FetchDirection;
namespace CompareBookmark = ::com::tav::quor::qdbcx::CompareBookmark;
namespace PropertyAttribute = ::com::tav::quor::beans::PropertyAttribute;

// Reads and changes rows through the cursor of an ODBC statement. Navigation goes through
// moveImpl(), which uses the deleted-row filter if there is one and otherwise move(), where the
// fetch, the position count and the bookmark map are kept in step. Getters use a per-row cache,
// m_aRow, filled strictly left to right or column by column depending on what the driver allows; a
// move empties it. Update methods bind buffers that insertRow() or updateRow() then hands to the
// driver. construct() must run after the constructor, before columns are used, because it sizes
// the cache. This comparison orders the bookmark map's keys.
bool TBookmarkPosMapCompare::operator()(const orv::Sequence<sal_Int8>& rLeft,
                                        const orv::Sequence<sal_Int8>& rRight) const
{
    if (rLeft.getLength() != rRight.getLength())
        return rLeft.getLength() < rRight.getLength();
    const sal_Int32 n = rLeft.getLength();
    const sal_Int8* pLeft = rLeft.getConstArray();
    const sal_Int8* pRight = rRight.getConstArray();
    // Four-byte bookmarks are compared as native integers. The bytes are copied out because a byte
    // array need not be aligned for a 32-bit read.
    if (n == 4)
    {
        sal_Int32 a = 0, b = 0;
        std::memcpy(&a, pLeft, 4);
        std::memcpy(&b, pRight, 4);
        return a < b;
    }
    // For other lengths the highest position where one side is zero and the other is not decides.
    // Comparing {1,0,0} with {0,1,0}, index 2 ties, and at index 1 the left byte is zero, so the
    // left one sorts first.
    for (sal_Int32 i = n - 1; i >= 0; --i)
    {
        if ((pLeft[i] == 0) != (pRight[i] == 0))
            return pLeft[i] == 0;
    }
    // With zeros in the same places, the first differing byte decides, taken as signed: {1,2}
    // sorts before {2,1}. This gives the map a consistent key order and says nothing about the
    // order of the rows.
    for (sal_Int32 i = 0; i < n; ++i)
        if (pLeft[i] != pRight[i])
            return pLeft[i] < pRight[i];
    return false;
}

// Probes the driver once and settles how this result set will work: the size of the status array,
// whether deleted rows must be filtered, whether columns have to be read in order, and which fetch
// call to use. The reference count is raised for the duration, because a temporary reference to
// the object taken and released here would otherwise drop the count to zero and destroy it half
// built.
OResultSet::OResultSet(SQLHANDLE hStmt, OStatement_Base* pStatement)
    : OResultSet_BASE(m_aMutex), cppo::OPropertySetHelper(OResultSet_BASE::rBHelper),
      m_aStatementHandle(hStmt), m_aConnectionHandle(pStatement->getConnectionHandle()),
      m_pStatement(pStatement), m_xConnection(pStatement->getOwnConnection()),
      m_xStatement(static_cast<qdbc::XStatement*>(pStatement)),
      m_nTextEncoding(pStatement->getOwnConnection()->getTextEncoding()),
      m_nResultNumber(pStatement->getResultNumber())
{
    osl_atomic_increment(&m_refCount);
    // The probes keep their defaults where the driver does not answer: the ODBC calls report
    // through return codes (left unread), and only GetInfo raises its failure.
    // One status word per row of the driver's row set, however the statement sized it.
    SQLULEN nRows = getStmtAttr(SQL_ATTR_ROW_ARRAY_SIZE);
    // A driver that does not answer leaves nRows at 0 and gets one status word; a row set of 50
    // gets 50. The driver writes these words on each fetch, so the array has to match the row set.
    m_nRowStatusCount = nRows > 1 && nRows < (1u << 20) ? sal_Int32(nRows) : 1;
    m_pRowStatusArray.reset(new SQLUSMALLINT[m_nRowStatusCount]());
    ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_ROW_STATUS_PTR,
              m_pRowStatusArray.get(), SQL_IS_POINTER);
    // getCursorProperties answers 0 for a driver that cannot say.
    const SQLULEN nCursorType = getStmtAttr(SQL_ATTR_CURSOR_TYPE);
    const sal_uInt32 nAttr = m_pStatement->getCursorProperties(sal_Int32(nCursorType), false);
    // Both bits are needed to do without the filter: the cursor must notice deletions and must
    // report exact row counts. If either one is missing, moves go through OSkipDeletedSet.
    if ((nAttr & (SQL_CA2_SENSITIVITY_DELETIONS | SQL_CA2_CRC_EXACT)) !=
        (SQL_CA2_SENSITIVITY_DELETIONS | SQL_CA2_CRC_EXACT))
        m_pSkipDeletedSet.reset(new OSkipDeletedSet(this));
    try
    {
        sal_uInt32 nValue = 0;
        OTools::GetInfo(connection(), m_aConnectionHandle, SQL_GETDATA_EXTENSIONS, nValue,
                        orv::Reference<orv::XInterface>());
        // Columns may be read in any order only if the driver says so and the cursor can scroll.
        // In the other cases, including a failed query, the getters read left to right and keep
        // what they pass.
        m_bFetchDataInOrder = !((nValue & SQL_GD_ANY_ORDER) == SQL_GD_ANY_ORDER &&
                                nCursorType != SQL_CURSOR_FORWARD_ONLY);
    }
    catch (const qdbc::SQLException&)
    {
        cppo::logDroppedException();
        m_bFetchDataInOrder = true;
    }
    if (getOdbcFunction(OdbcFunctionId::GetFunctions))
    {
        SQLUSMALLINT nSupported = 0;
        // SQLFetchScroll is used for NEXT only when the driver confirms it; otherwise move() falls
        // back to plain SQLFetch for that one movement.
        m_bUseFetchScroll = ODBC_CALL(this, GetFunctions, m_aConnectionHandle,
                                      SQL_API_SQLFETCHSCROLL, &nSupported) == SQL_SUCCESS &&
                            nSupported == SQL_TRUE;
    }
    osl_atomic_decrement(&m_refCount);
}

OResultSet::~OResultSet() = default;

// A separate step from the constructor, with the same guard on the reference count, since
// allocBuffer() asks for metadata, and references to this object may come and go on the way.
void OResultSet::construct()
{
    osl_atomic_increment(&m_refCount);
    allocBuffer();
    osl_atomic_decrement(&m_refCount);
}

void OResultSet::checkOpen()
{
    // A result whose statement was closed reads a freed handle: it counts as closed too.
    connectivity::checkDisposed(OResultSet_BASE::rBHelper.bDisposed || !isHandleAlive());
}

void OResultSet::throwOn(SQLRETURN nRet)
{
    OTools::ThrowException(connection(), nRet, m_aStatementHandle, SQL_HANDLE_STMT, self());
}

void OResultSet::checkColumnIndex(sal_Int32 nColumn) const
{
    // The cache and the length cells are indexed by the column: a number outside the result
    // is refused before it reaches them.
    if (nColumn < 1 || nColumn > m_nColumnCount)
        dbtools::throwInvalidIndexException(orv::Reference<orv::XInterface>(
            static_cast<qdbc::XResultSet*>(const_cast<OResultSet*>(this))));
}

// Marks the shared open flag first, so the metadata object that getMetaData() created learns that
// the result is gone. The statement is told before m_aMutex is taken, and only while its handle is
// alive. Buffers and references are then released under the lock.
void OResultSet::disposing()
{
    *m_pOpen = false;
    if (isHandleAlive())
        m_pStatement->resultSetClosed(m_nResultNumber);
    cppo::OPropertySetHelper::disposing();
    osl::MutexGuard aGuard(m_aMutex);
    if (!m_aBindVector.empty())
        releaseBuffer();
    m_xStatement.clear();
    m_xMetaData.clear();
    OResultSet_BASE::disposing();
}

// Lets go of the update buffers. When the driver still has them bound, the caller passes true so
// that the handle is unbound before the memory is freed; the other order would leave the driver
// with dangling addresses. releaseBuffer() passes false, because at disposal the statement handle
// may already be gone.
SQLRETURN OResultSet::unbind(bool bUnbindHandle)
{
    SQLRETURN nRet = 0;
    if (bUnbindHandle)
        nRet = ODBC_CALL(this, FreeStmt, m_aStatementHandle, SQL_UNBIND);
    // Entry 0 is a placeholder, so a size of 1 means that no buffer was handed out. It is put back
    // after clearing.
    if (m_aBindVector.size() > 1)
    {
        m_aBindVector.clear();
        m_aBindVector.emplace_back(nullptr, 0);
    }
    return nRet;
}

// Creates a zeroed buffer sized for the type and keeps it in m_aBindVector until unbind(). Types
// without a case here, such as CHAR and VARCHAR, get an object with no data. Setting one column
// twice adds a second buffer, and the first stays alive until the unbind.
OBindBuffer* OResultSet::allocBindColumn(sal_Int32 nType, sal_Int32 nColumn)
{
    auto pBuffer = std::make_unique<OBindBuffer>();
    sal_Int32 nSize = 0;
    switch (nType)
    {
    case DataType::BIT:
    case DataType::TINYINT:
        nSize = 1;
        break;
    case DataType::BIGINT:
    case DataType::REAL:
    case DataType::DOUBLE:
        nSize = 8;
        break;
    case DataType::LONGVARBINARY:
    case DataType::LONGVARCHAR:
        nSize = 2;
        break;
    case DataType::BINARY:
    case DataType::VARBINARY:
        // The size comes from the value in the row cache, so the new bytes must be in m_aRow
        // before this is called. updateBytes() stores them first for that reason.
        nSize = m_aRow[nColumn].getSequence().getLength();
        break;
    case DataType::INTEGER:
    case DataType::FLOAT:
        nSize = 4;
        break;
    case DataType::SMALLINT:
        nSize = 2;
        break;
    case DataType::DATE:
    case DataType::TIME:
        nSize = 6;
        break;
    case DataType::TIMESTAMP:
        nSize = 16;
        break;
    default:
        break;
    }
    if (nSize > 0)
    {
        pBuffer->pData.reset(new sal_Int8[nSize]());
        pBuffer->nSize = nSize;
    }
    // The raw pointer is taken before ownership moves into the vector. It stays valid when the
    // vector grows, because the buffer object itself does not move.
    OBindBuffer* p = pBuffer.get();
    m_aBindVector.emplace_back(std::move(pBuffer), nType);
    return p;
}

// Sizes the row cache and the length cells to the column count plus one, so that both can be
// indexed by the 1-based column number: three columns give four entries. Each cache entry is also
// given the kind that readIntoRow() later uses to choose a getter.
void OResultSet::allocBuffer()
{
    orv::Reference<qdbc::XResultSetMetaData> xMeta = getMetaData();
    m_nColumnCount = xMeta->getColumnCount();
    m_aBindVector.clear();
    m_aBindVector.reserve(std::size_t(m_nColumnCount) + 1);
    m_aBindVector.emplace_back(nullptr, 0);
    m_aRow.assign(std::size_t(m_nColumnCount) + 1, ORowSetValue());
    for (sal_Int32 i = 1; i <= m_nColumnCount; ++i)
    {
        // ODBC's FLOAT is double precision (PostgreSQL and others report their doubles so):
        // the cache holds it as a double, not as a four-byte float.
        sal_Int32 nType = xMeta->getColumnType(i);
        m_aRow[i].setTypeKind(nType == DataType::FLOAT ? DataType::DOUBLE : nType);
    }
    // The driver is given addresses of these cells when values are bound, so the vector must keep
    // its size while bindings are in force.
    m_aLengthVector.assign(std::size_t(m_nColumnCount) + 1, 0);
}

void OResultSet::releaseBuffer()
{
    unbind(false);
    m_aLengthVector.clear();
}

// The property-set interfaces are tried first, and the result set's own base answers the rest.
orv::Any OResultSet::queryInterface(const orv::Type& rType)
{
    orv::Any aRet = cppo::OPropertySetHelper::queryInterface(rType);
    return aRet.hasValue() ? aRet : OResultSet_BASE::queryInterface(rType);
}

orv::Sequence<orv::Type> OResultSet::getTypes()
{
    return cppo::OTypeCollection(cppo::OPropertySetHelper::getTypes(), OResultSet_BASE::getTypes())
        .getTypes();
}

orv::Reference<beans::XPropertySetInfo> OResultSet::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

rtl::OUString OResultSet::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbcx.odbc.ResultSet");
}

orv::Sequence<rtl::OUString> OResultSet::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.ResultSet"),
            rtl::OUString(u"com.tav.quor.qdbcx.ResultSet")};
}

bool OResultSet::supportsService(const rtl::OUString& rServiceName)
{
    for (const rtl::OUString& s : getSupportedServiceNames())
        if (s == rServiceName)
            return true;
    return false;
}

sal_Int32 OResultSet::findColumn(const rtl::OUString& columnName)
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    return OResultSetMetaData::findColumn(getMetaData(), columnName);
}

// Remembers each column's ODBC type after the first question, since text and byte reads ask for it
// on each call.
SQLSMALLINT OResultSet::getColumnOdbcType(sal_Int32 nColumn)
{
    auto it = m_aODBCColumnTypes.find(nColumn);
    if (it != m_aODBCColumnTypes.end())
        return it->second;
    SQLSMALLINT nType =
        OResultSetMetaData::getColumnODBCType(connection(), m_aStatementHandle, self(), nColumn);
    m_aODBCColumnTypes[nColumn] = nType;
    return nType;
}

// The shared path of the typed getters, with two kinds of answer. A reference to a cache entry
// means the value came from the row cache. A reference to m_aEmptyValue means the value was
// written straight to pValue, and callers tell the two apart by comparing addresses, so that
// object must never be returned for anything else.
const ORowSetValue& OResultSet::getValue(sal_Int32 nColumn, SQLSMALLINT nCType, void* pValue,
                                         SQLLEN nLen)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    checkColumnIndex(nColumn);
    if (m_bFetchDataInOrder)
    {
        // In ordered mode a column that was already passed is served from the cache, because the
        // driver would not deliver it a second time.
        if (nColumn > m_nLastColumnPos)
            fillRow(nColumn);
        // The column asked for, not the last one filled, tells whether it was null.
        m_bWasNull = m_aRow[nColumn].isNull();
        return m_aRow[nColumn];
    }
    if (columnInRow(nColumn))
        return m_aRow[nColumn];
    OTools::getValue(connection(), m_aStatementHandle, nColumn, nCType, m_bWasNull, self(), pValue,
                     nLen);
    return m_aEmptyValue;
}

// Marks the cached row as unread without clearing the values. It has to run on each change of row,
// or the getters would answer with the previous row's data.
void OResultSet::forgetRowValues()
{
    m_nLastColumnPos = 0;
    m_aColumnsRead.clear();
}

// Reads a column into the cache on first use and answers whether the cache now holds it. The
// answer is false while a read is already running, because readIntoRow() calls the public getters,
// which come back here; without that stop the calls would recurse without end. It is also false
// for a kind readIntoRow() does not know, and the caller then reads directly.
bool OResultSet::columnInRow(sal_Int32 c)
{
    if (m_bReadingColumn || c < 1 || c >= sal_Int32(m_aRow.size()))
        return false;
    if (sal_Int32(m_aColumnsRead.size()) <= c)
        m_aColumnsRead.resize(m_aRow.size());
    if (!m_aColumnsRead[c])
    {
        m_bReadingColumn = true;
        struct Restore
        {
            // Resets the flag on the way out even when the read throws, so that one failed column
            // does not switch the cache off.
            bool& r;
            ~Restore() { r = false; }
        } aRestore{m_bReadingColumn};
        if (!readIntoRow(c))
            return false;
        m_aColumnsRead[c] = true;
    }
    m_bWasNull = m_aRow[c].isNull();
    return true;
}

// Reads the columns from the first unread one up to nColumn, left to right. With columns 1 and 2
// read, a request for 5 fetches 3, 4 and 5, and a later request for 3 or 4 comes from the cache.
void OResultSet::fillRow(sal_Int32 nColumn)
{
    if (sal_Int32(m_aRow.size()) <= nColumn)
    {
        m_aRow.resize(std::size_t(nColumn) + 1);
        m_aRow[nColumn].setBound(true);
    }
    // The getters called by readIntoRow() must go to the driver now, not back to the cache:
    // clearing the ordered flag takes them past the cache branch, and the reading flag makes
    // columnInRow() decline.
    m_bFetchDataInOrder = false;
    m_bReadingColumn = true;
    struct Restore
    {
        bool& rInOrder;
        bool& rReading;
        ~Restore()
        {
            rInOrder = true;
            rReading = false;
        }
    } aRestore{m_bFetchDataInOrder, m_bReadingColumn};
    for (sal_Int32 c = m_nLastColumnPos + 1; c <= nColumn; ++c)
    {
        readIntoRow(c);
        // Advanced after each column, so if a read throws, the columns before it still count as
        // read and are not asked for again.
        m_nLastColumnPos = c;
    }
    m_nLastColumnPos = std::max(m_nLastColumnPos, nColumn);
}

// Reads one column through the getter that fits the kind of its cache entry and stores the result.
// It expects the caller to have set m_bReadingColumn, so that the getters it calls fetch from the
// driver. An unknown kind reads nothing and returns false.
bool OResultSet::readIntoRow(sal_Int32 c)
{
    ORowSetValue& rValue = m_aRow[c];
    const sal_Int32 nKind = rValue.getTypeKind();
    bool bRead = true;
    switch (nKind)
    {
    case DataType::BIT:
        rValue = getBoolean(c);
        break;
    case DataType::TINYINT:
        rValue = getByte(c);
        break;
    case DataType::SMALLINT:
        rValue = getShort(c);
        break;
    case DataType::INTEGER:
        rValue = getInt(c);
        break;
    case DataType::BIGINT:
        rValue = getLong(c);
        break;
    case DataType::FLOAT:
        rValue = getFloat(c);
        break;
    case DataType::REAL:
    case DataType::DOUBLE:
        rValue = getDouble(c);
        break;
    case DataType::CHAR:
    case DataType::NUMERIC:
    case DataType::DECIMAL:
    case DataType::VARCHAR:
    case DataType::LONGVARCHAR:
        // Exact numbers are read as text, which keeps digits that a double could not hold.
        rValue = OTools::getStringValue(connection(), m_aStatementHandle, c, getColumnOdbcType(c),
                                        m_bWasNull, self(), m_nTextEncoding);
        break;
    case DataType::BINARY:
    case DataType::VARBINARY:
    case DataType::LONGVARBINARY:
        rValue = getBytes(c);
        break;
    case DataType::DATE:
        rValue = getDate(c);
        break;
    case DataType::TIME:
        rValue = getTime(c);
        break;
    case DataType::TIMESTAMP:
        rValue = getTimestamp(c);
        break;
    default:
        bRead = false;
        break;
    }
    // The getters return a plain 0 or an empty value for null, so the null state has to be carried
    // over from m_bWasNull.
    if (bRead && m_bWasNull)
        rValue.setNull();
    // An assignment can change the entry's kind, for example to text for a DECIMAL column. The
    // kind is put back because the next row chooses its getter by it.
    if (rValue.getTypeKind() != nKind)
        rValue.setTypeKind(nKind);
    return bRead;
}

bool OResultSet::wasNull()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_bWasNull;
}

// Like the other typed getters, it gives its local variable to getValue() and then checks which of
// the two answers came back. Null reads as false, or 0 in the numeric getters, and wasNull() tells
// it from a real value.
bool OResultSet::getBoolean(sal_Int32 columnIndex)
{
    sal_Int8 nValue = 0;
    const ORowSetValue& r = getValue(columnIndex, SQL_C_BIT, &nValue, 1);
    if (&r == &m_aEmptyValue)
        return nValue != 0;
    return !r.isNull() && r.getBool();
}

sal_Int8 OResultSet::getByte(sal_Int32 columnIndex)
{
    sal_Int8 nValue = 0;
    const ORowSetValue& r = getValue(columnIndex, SQL_C_TINYINT, &nValue, 1);
    if (&r == &m_aEmptyValue)
        return nValue;
    return r.isNull() ? 0 : r.getInt8();
}

sal_Int16 OResultSet::getShort(sal_Int32 columnIndex)
{
    sal_Int16 nValue = 0;
    const ORowSetValue& r = getValue(columnIndex, SQL_C_SHORT, &nValue, 2);
    if (&r == &m_aEmptyValue)
        return nValue;
    return r.isNull() ? 0 : r.getInt16();
}

sal_Int32 OResultSet::getInt(sal_Int32 columnIndex)
{
    sal_Int32 nValue = 0;
    const ORowSetValue& r = getValue(columnIndex, SQL_C_LONG, &nValue, 4);
    if (&r == &m_aEmptyValue)
        return nValue;
    return r.isNull() ? 0 : r.getInt32();
}

sal_Int64 OResultSet::getLong(sal_Int32 columnIndex)
{
    sal_Int64 nValue = 0;
    try
    {
        const ORowSetValue& r = getValue(columnIndex, SQL_C_SBIGINT, &nValue, 8);
        if (&r == &m_aEmptyValue)
            return nValue;
        return r.isNull() ? 0 : r.getLong();
    }
    catch (const qdbc::SQLException&)
    {
        // A driver that cannot deliver BIGINT is asked for the text instead, so "42" becomes 42.
        // Errors with another cause, such as a bad column number, are raised again by getString().
        return getString(columnIndex).toInt64();
    }
}

float OResultSet::getFloat(sal_Int32 columnIndex)
{
    float nValue = 0;
    const ORowSetValue& r = getValue(columnIndex, SQL_C_FLOAT, &nValue, 4);
    if (&r == &m_aEmptyValue)
        return nValue;
    return r.isNull() ? 0 : r.getFloat();
}

double OResultSet::getDouble(sal_Int32 columnIndex)
{
    double nValue = 0;
    const ORowSetValue& r = getValue(columnIndex, SQL_C_DOUBLE, &nValue, 8);
    if (&r == &m_aEmptyValue)
        return nValue;
    return r.isNull() ? 0 : r.getDouble();
}

// The C type follows the connection's date setting: SQL_C_DATE is the older ODBC code and
// SQL_C_TYPE_DATE the newer one. getTime() and getTimestamp() choose in the same way.
util::Date OResultSet::getDate(sal_Int32 columnIndex)
{
    SQL_DATE_STRUCT aDate{};
    const bool bOld = connection()->useOldDateFormat();
    const ORowSetValue& r =
        getValue(columnIndex, bOld ? SQL_C_DATE : SQL_C_TYPE_DATE, &aDate, sizeof aDate);
    if (&r == &m_aEmptyValue)
        return util::Date(aDate.day, aDate.month, aDate.year);
    return r.getDate();
}

util::Time OResultSet::getTime(sal_Int32 columnIndex)
{
    SQL_TIME_STRUCT aTime{};
    const bool bOld = connection()->useOldDateFormat();
    const ORowSetValue& r =
        getValue(columnIndex, bOld ? SQL_C_TIME : SQL_C_TYPE_TIME, &aTime, sizeof aTime);
    // The ODBC time structure has no fraction, so the first field, the hundredths, is 0.
    if (&r == &m_aEmptyValue)
        return util::Time(0, aTime.second, aTime.minute, aTime.hour);
    return r.getTime();
}

util::DateTime OResultSet::getTimestamp(sal_Int32 columnIndex)
{
    SQL_TIMESTAMP_STRUCT aStamp{};
    const bool bOld = connection()->useOldDateFormat();
    const ORowSetValue& r = getValue(columnIndex, bOld ? SQL_C_TIMESTAMP : SQL_C_TYPE_TIMESTAMP,
                                     &aStamp, sizeof aStamp);
    if (&r == &m_aEmptyValue)
        return util::DateTime(sal_uInt16(aStamp.fraction / 10000000), aStamp.second, aStamp.minute,
                              aStamp.hour, aStamp.day, aStamp.month, aStamp.year);
    return r.getDateTime();
}

// Returns an empty string for null in the cached paths, so wasNull() is needed to tell null from
// empty text. The lock is taken before the mode flag is read, because fillRow() flips that flag
// for a while.
rtl::OUString OResultSet::getString(sal_Int32 columnIndex)
{
    osl::MutexGuard aGuard(m_aMutex);
    if (m_bFetchDataInOrder)
    {
        const ORowSetValue& r = getValue(columnIndex, 0, nullptr, 0);
        return r.isNull() ? rtl::OUString() : r.getString();
    }
    checkOpen();
    checkColumnIndex(columnIndex);
    if (columnInRow(columnIndex))
        return m_aRow[columnIndex].isNull() ? rtl::OUString() : m_aRow[columnIndex].getString();
    return OTools::getStringValue(connection(), m_aStatementHandle, columnIndex,
                                  getColumnOdbcType(columnIndex), m_bWasNull, self(),
                                  m_nTextEncoding);
}

// Returns the raw bytes of a binary column, and for other cached kinds the text form as UTF-16
// bytes. A direct read makes the same split by the column's ODBC type, so a character column gives
// UTF-16 bytes whichever way it is read.
orv::Sequence<sal_Int8> OResultSet::getBytes(sal_Int32 columnIndex)
{
    checkOpen();
    osl::MutexGuard aGuard(m_aMutex);
    checkColumnIndex(columnIndex);
    const bool bInRow = m_bFetchDataInOrder || columnInRow(columnIndex);
    if (bInRow)
    {
        if (m_bFetchDataInOrder && columnIndex > m_nLastColumnPos)
            fillRow(columnIndex);
        const ORowSetValue& r = m_aRow[columnIndex];
        m_bWasNull = r.isNull();
        if (r.isNull())
            return orv::Sequence<sal_Int8>();
        switch (r.getTypeKind())
        {
        case DataType::BINARY:
        case DataType::VARBINARY:
        case DataType::LONGVARBINARY:
            return r.getSequence();
        default:
            return OTools::toUtf16Bytes(r.getString());
        }
    }
    switch (getColumnOdbcType(columnIndex))
    {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    case SQL_WCHAR:
    case SQL_WVARCHAR:
    case SQL_WLONGVARCHAR:
        return OTools::toUtf16Bytes(OTools::getStringValue(
            connection(), m_aStatementHandle, columnIndex, getColumnOdbcType(columnIndex),
            m_bWasNull, self(), m_nTextEncoding));
    default:
        return OTools::getBytesValue(connection(), m_aStatementHandle, columnIndex, SQL_C_BINARY,
                                     m_bWasNull, self());
    }
}

orv::Reference<io::XInputStream> OResultSet::getBinaryStream(sal_Int32)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return orv::Reference<io::XInputStream>();
}

orv::Reference<io::XInputStream> OResultSet::getCharacterStream(sal_Int32)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return orv::Reference<io::XInputStream>();
}

// Returns the cached value in its column's kind. In ordered mode this may first read the columns
// to the left of the one asked for.
orv::Any OResultSet::getObject(sal_Int32 columnIndex, const orv::Reference<container::XNameAccess>&)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    checkColumnIndex(columnIndex);
    if (!m_bFetchDataInOrder && columnInRow(columnIndex))
        return m_aRow[columnIndex].makeAny();
    if (columnIndex > m_nLastColumnPos)
        fillRow(columnIndex);
    m_bWasNull = m_aRow[columnIndex].isNull();
    return m_aRow[columnIndex].makeAny();
}

orv::Reference<qdbc::XRef> OResultSet::getRef(sal_Int32)
{
    dbtools::throwFunctionNotSupportedException(u"XRow::getRef", self());
}

orv::Reference<qdbc::XBlob> OResultSet::getBlob(sal_Int32)
{
    dbtools::throwFunctionNotSupportedException(u"XRow::getBlob", self());
}

orv::Reference<qdbc::XClob> OResultSet::getClob(sal_Int32)
{
    dbtools::throwFunctionNotSupportedException(u"XRow::getClob", self());
}

orv::Reference<qdbc::XArray> OResultSet::getArray(sal_Int32)
{
    dbtools::throwFunctionNotSupportedException(u"XRow::getArray", self());
}

orv::Reference<qdbc::XResultSetMetaData> OResultSet::getMetaData()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (!m_xMetaData.is())
    {
        rtl::Reference<OResultSetMetaData> xMeta =
            new OResultSetMetaData(connection(), m_aStatementHandle);
        // The metadata object shares the open flag that disposing() clears, because it works on
        // the same statement handle and can outlive this result set.
        xMeta->setResultLife(m_pOpen);
        m_xMetaData = xMeta;
    }
    return m_xMetaData;
}

void OResultSet::cancel()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    throwOn(ODBC_CALL(this, Cancel, m_aStatementHandle));
}

orv::Any OResultSet::getWarnings()
{
    return orv::Any();
}

void OResultSet::clearWarnings() {}

// The check runs under the lock, but dispose() is called after the lock is released. disposing()
// calls into the statement before taking this lock, and holding it here would turn that into a
// call to another object made under our own mutex.
void OResultSet::close()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkOpen();
    }
    dispose();
}

orv::Reference<orv::XInterface> OResultSet::getStatement()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_xStatement;
}

// ---- navigation

SQLULEN OResultSet::getStmtAttr(SQLINTEGER nAttribute) const
{
    // Starts at 0 and ignores the return code, so 0 also stands for "the driver did not answer".
    // Callers have to allow for that.
    SQLULEN nValue = 0;
    ODBC_CALL(this, GetStmtAttr, m_aStatementHandle, nAttribute, &nValue, SQL_IS_UINTEGER, nullptr);
    return nValue;
}

SQLULEN OResultSet::getBookmarkUse() const
{
    // The value 99 marks "not asked yet". After the first question the answer is kept, so a later
    // change of the attribute on the handle is not noticed.
    if (m_nUseBookmarks == 99)
        m_nUseBookmarks = getStmtAttr(SQL_ATTR_USE_BOOKMARKS);
    return m_nUseBookmarks;
}

// Reads column 0, which ODBC reserves for the bookmark, and records it under the current
// m_nRowPos. The position must therefore be up to date before the call, and the statement must use
// bookmarks.
void OResultSet::readBookmark()
{
    bool bNull = false;
    m_aBookmark =
        OTools::getBytesValue(connection(), m_aStatementHandle, 0, SQL_C_BINARY, bNull, self());
    m_aPosToBookmarks[m_aBookmark] = m_nRowPos;
}

// The entry point for the public navigation methods. Calling move() directly would bypass the
// filter for deleted rows.
bool OResultSet::moveImpl(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset,
                          bool bRetrieveData)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (m_pSkipDeletedSet)
        return m_pSkipDeletedSet->skipDeleted(eCursorPosition, nOffset, bRetrieveData);
    return move(eCursorPosition, nOffset, bRetrieveData);
}

// Performs one cursor movement and brings the position, the end flag and the bookmark map into
// line with the outcome. Running off the rows returns false, while driver errors throw.
bool OResultSet::move(IResultSetHelper::Movement eCursorPosition, sal_Int32 nOffset, bool)
{
    SQLSMALLINT nFetchOrientation = SQL_FETCH_NEXT;
    switch (eCursorPosition)
    {
    case IResultSetHelper::NEXT:
        nFetchOrientation = SQL_FETCH_NEXT;
        break;
    case IResultSetHelper::PRIOR:
        nFetchOrientation = SQL_FETCH_PRIOR;
        break;
    case IResultSetHelper::FIRST:
        nFetchOrientation = SQL_FETCH_FIRST;
        break;
    case IResultSetHelper::LAST:
        nFetchOrientation = SQL_FETCH_LAST;
        break;
    case IResultSetHelper::RELATIVE:
        nFetchOrientation = SQL_FETCH_RELATIVE;
        break;
    case IResultSetHelper::ABSOLUTE:
        nFetchOrientation = SQL_FETCH_ABSOLUTE;
        break;
    case IResultSetHelper::BOOKMARK:
    {
        // For this movement nOffset is a row position, and the map is searched by value to find
        // its bookmark. A hit leaves at once, and moveToBookmark() does its own bookkeeping.
        for (const auto& rEntry : m_aPosToBookmarks)
            if (rEntry.second == nOffset)
                return moveToBookmark(orv::Any(rEntry.first));
        // A row passed without a bookmark (SQLite's cursor has none) is reached by its
        // position, which is the driver's row number or our own count of it.
        nFetchOrientation = SQL_FETCH_ABSOLUTE;
        break;
    }
    }
    m_bEOF = false;
    forgetRowValues();
    // Kept so that the end-of-data branch below can tell the first step past the last row from
    // repeated ones.
    const SQLRETURN nOldFetchStatus = m_nCurrentFetchState;
    // Plain SQLFetch can do nothing but step forward, so the other movements use SQLFetchScroll
    // even when the driver did not confirm it.
    if (!m_bUseFetchScroll && eCursorPosition == IResultSetHelper::NEXT)
        m_nCurrentFetchState = ODBC_CALL(this, Fetch, m_aStatementHandle);
    else
        m_nCurrentFetchState =
            ODBC_CALL(this, FetchScroll, m_aStatementHandle, nFetchOrientation, nOffset);
    // Relies on SQL_NO_DATA passing through without an exception, since the code below handles it
    // as an ordinary outcome.
    throwOn(m_nCurrentFetchState);
    const bool bSuccess =
        m_nCurrentFetchState == SQL_SUCCESS || m_nCurrentFetchState == SQL_SUCCESS_WITH_INFO;
    if (bSuccess)
    {
        switch (eCursorPosition)
        {
        case IResultSetHelper::NEXT:
            ++m_nRowPos;
            break;
        case IResultSetHelper::PRIOR:
            --m_nRowPos;
            break;
        case IResultSetHelper::FIRST:
            m_nRowPos = 1;
            break;
        case IResultSetHelper::LAST:
            m_bEOF = true;
            break;
        case IResultSetHelper::RELATIVE:
            m_nRowPos += nOffset;
            break;
        case IResultSetHelper::ABSOLUTE:
        case IResultSetHelper::BOOKMARK:
            m_nRowPos = nOffset;
            break;
        }
        // Comes after the position update, because readBookmark() files the bookmark under the new
        // position.
        if (getBookmarkUse() != SQL_UB_OFF)
            readBookmark();
        return true;
    }
    // Stepping back off the first row gives position 0, which isBeforeFirst() tests. Stepping
    // forward off the end counts once: from row 3 of 3 the position becomes 4, and another next()
    // leaves it at 4, because the previous fetch had already reported no data.
    if (eCursorPosition == IResultSetHelper::PRIOR && m_nCurrentFetchState == SQL_NO_DATA)
        m_nRowPos = 0;
    else if (eCursorPosition == IResultSetHelper::NEXT && m_nCurrentFetchState == SQL_NO_DATA &&
             nOldFetchStatus != SQL_NO_DATA)
        ++m_nRowPos;
    return false;
}

sal_Int32 OResultSet::getDriverPos() const
{
    // A driver that cannot tell answers 0 or SQL_ROW_NUMBER_UNKNOWN (-2, unsigned here): no row
    // number, so the result set's own count stands.
    SQLULEN nValue = getStmtAttr(SQL_ATTR_ROW_NUMBER);
    return nValue && nValue <= SQLULEN(SAL_MAX_INT32) ? sal_Int32(nValue) : m_nRowPos;
}

bool OResultSet::deletedVisible() const
{
    return false;
}

// Word 0 belongs to the first row of the row set, the same row that the SetPos calls address as
// row 1.
bool OResultSet::isRowDeleted() const
{
    return m_pRowStatusArray[0] == SQL_ROW_DELETED;
}

bool OResultSet::next()
{
    return moveImpl(IResultSetHelper::NEXT, 0, true);
}

bool OResultSet::previous()
{
    return moveImpl(IResultSetHelper::PRIOR, 0, true);
}

bool OResultSet::first()
{
    return moveImpl(IResultSetHelper::FIRST, 0, true);
}

bool OResultSet::last()
{
    return moveImpl(IResultSetHelper::LAST, 0, true);
}

bool OResultSet::absolute(sal_Int32 row)
{
    return moveImpl(IResultSetHelper::ABSOLUTE, row, true);
}

bool OResultSet::relative(sal_Int32 rows)
{
    return moveImpl(IResultSetHelper::RELATIVE, rows, true);
}

// Reaches the spot before the first row by going to the first row and stepping back one. On an
// empty result first() is false and no step is made.
void OResultSet::beforeFirst()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (first())
        previous();
    // The step back ends in SQL_NO_DATA. Resetting the state lets a following next() that finds no
    // row count as a fresh step past the end.
    m_nCurrentFetchState = SQL_SUCCESS;
}

void OResultSet::afterLast()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (last())
        next();
    m_bEOF = true;
}

bool OResultSet::isBeforeFirst()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_nRowPos == 0;
}

// SQL_NO_DATA occurs at both ends of the rows; the position tells them apart, since it is 0 before
// the first row.
bool OResultSet::isAfterLast()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_nRowPos != 0 && m_nCurrentFetchState == SQL_NO_DATA;
}

bool OResultSet::isFirst()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_nRowPos == 1;
}

// m_bEOF is set both on the last row and past it by afterLast(), so the fetch state is needed to
// separate the two.
bool OResultSet::isLast()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_bEOF && m_nCurrentFetchState != SQL_NO_DATA;
}

sal_Int32 OResultSet::getRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Off the rows (before the first, after the last) there is no row number.
    if (m_nRowPos == 0 || m_nCurrentFetchState == SQL_NO_DATA)
        return 0;
    // With the filter in place the driver's row number is translated into the filter's own
    // numbering.
    return m_pSkipDeletedSet ? m_pSkipDeletedSet->getMappedPosition(getDriverPos())
                             : getDriverPos();
}

// Fetching relative to the cursor by 0 rows reads the same row set again without moving.
void OResultSet::refreshRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_nCurrentFetchState = ODBC_CALL(this, FetchScroll, m_aStatementHandle, SQL_FETCH_RELATIVE, 0);
    throwOn(m_nCurrentFetchState);
}

bool OResultSet::rowUpdated()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_pRowStatusArray[0] == SQL_ROW_UPDATED;
}

// Reading the answer clears it, so a second call after one insert returns false. rowDeleted()
// works in the same way.
bool OResultSet::rowInserted()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    bool b = m_bRowInserted;
    m_bRowInserted = false;
    return b;
}

bool OResultSet::rowDeleted()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    bool b = m_bRowDeleted;
    m_bRowDeleted = false;
    return b;
}

// ---- bookmarks

bool OResultSet::isBookmarkable() const
{
    if (!m_aConnectionHandle)
        return false;
    try
    {
        SQLULEN nCursorType = getStmtAttr(SQL_ATTR_CURSOR_TYPE);
        // A forward-only cursor cannot go back to a bookmark, so the driver's capabilities need
        // not be asked.
        if (nCursorType == SQL_CURSOR_FORWARD_ONLY)
            return false;
        SQLUSMALLINT nInfo = 0;
        switch (nCursorType)
        {
        case SQL_CURSOR_KEYSET_DRIVEN:
            nInfo = SQL_KEYSET_CURSOR_ATTRIBUTES1;
            break;
        case SQL_CURSOR_DYNAMIC:
            nInfo = SQL_DYNAMIC_CURSOR_ATTRIBUTES1;
            break;
        case SQL_CURSOR_STATIC:
            nInfo = SQL_STATIC_CURSOR_ATTRIBUTES1;
            break;
        default:
            break;
        }
        sal_uInt32 nAttr = 0;
        // A cursor type without a matching information code leaves nAttr at 0, and the test below
        // then says no.
        if (nInfo)
            OTools::GetInfo(connection(), m_aConnectionHandle, nInfo, nAttr,
                            orv::Reference<orv::XInterface>());
        return getBookmarkUse() != SQL_UB_OFF && (nAttr & SQL_CA1_BOOKMARK) == SQL_CA1_BOOKMARK;
    }
    catch (const orv::Exception&)
    {
        // This answers a property read, so a driver that fails the query counts as having no
        // bookmarks and raises nothing.
        cppo::logDroppedException();
        return false;
    }
}

// Looks for a bookmark already filed under the current position and asks the driver only when
// there is none. With bookmarks switched off and nothing filed, it throws.
orv::Any OResultSet::getBookmark()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    for (const auto& rEntry : m_aPosToBookmarks)
        if (rEntry.second == m_nRowPos)
        {
            m_aBookmark = rEntry.first;
            return orv::Any(m_aBookmark);
        }
    if (getBookmarkUse() == SQL_UB_OFF)
        throw qdbc::SQLException();
    readBookmark();
    return orv::Any(m_aBookmark);
}

// Jumps to the row a bookmark names. An empty or foreign value, or a driver that refuses the
// attribute, gives false; a failed fetch throws. The cached row is forgotten first in each case.
bool OResultSet::moveToBookmark(const orv::Any& bookmark)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    forgetRowValues();
    // The bookmark is kept in the member because the driver receives a pointer to its bytes and
    // reads them during the fetch. updateRow() also uses it later to name the row.
    m_aBookmark = orv::Sequence<sal_Int8>();
    bookmark >>= m_aBookmark;
    if (!m_aBookmark.getLength())
        return false;
    SQLRETURN nRet = ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_FETCH_BOOKMARK_PTR,
                               const_cast<sal_Int8*>(m_aBookmark.getConstArray()), SQL_IS_POINTER);
    if (nRet == SQL_ERROR || nRet == SQL_INVALID_HANDLE)
        return false;
    m_nCurrentFetchState = ODBC_CALL(this, FetchScroll, m_aStatementHandle, SQL_FETCH_BOOKMARK, 0);
    throwOn(m_nCurrentFetchState);
    auto it = m_aPosToBookmarks.find(m_aBookmark);
    // A bookmark that was never filed has no known position, and -1 stands for that. insertRow()
    // checks for this value when it places a new row.
    m_nRowPos = it != m_aPosToBookmarks.end() ? it->second : -1;
    return m_nCurrentFetchState == SQL_SUCCESS || m_nCurrentFetchState == SQL_SUCCESS_WITH_INFO;
}

bool OResultSet::moveRelativeToBookmark(const orv::Any& bookmark, sal_Int32 rows)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    forgetRowValues();
    m_aBookmark = orv::Sequence<sal_Int8>();
    bookmark >>= m_aBookmark;
    ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_FETCH_BOOKMARK_PTR,
              const_cast<sal_Int8*>(m_aBookmark.getConstArray()), SQL_IS_POINTER);
    m_nCurrentFetchState =
        ODBC_CALL(this, FetchScroll, m_aStatementHandle, SQL_FETCH_BOOKMARK, rows);
    throwOn(m_nCurrentFetchState);
    return m_nCurrentFetchState == SQL_SUCCESS || m_nCurrentFetchState == SQL_SUCCESS_WITH_INFO;
}

sal_Int32 OResultSet::compareBookmarks(const orv::Any& first, const orv::Any& second)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Bookmarks can be tested for equality but not ranked, which matches hasOrderedBookmarks()
    // returning false.
    return first == second ? CompareBookmark::EQUAL : CompareBookmark::NOT_EQUAL;
}

bool OResultSet::hasOrderedBookmarks()
{
    return false;
}

sal_Int32 OResultSet::hashBookmark(const orv::Any&)
{
    dbtools::throwFunctionNotSupportedException(u"XRowLocate::hashBookmark", self());
}

// ---- changes

void OResultSet::fillNeededData(SQLRETURN nRet)
{
    if (nRet != SQL_NEED_DATA)
        return;
    SQLPOINTER pColumnIndex = nullptr;
    nRet = ODBC_CALL(this, ParamData, m_aStatementHandle, &pColumnIndex);
    bool bFirst = true;
    // The first ParamData answer may also be a success and still leads into the loop once; after
    // that only another request for data continues it.
    while (bFirst ? (nRet == SQL_SUCCESS || nRet == SQL_SUCCESS_WITH_INFO || nRet == SQL_NEED_DATA)
                  : nRet == SQL_NEED_DATA)
    {
        bFirst = false;
        // The token the driver returns is taken as the column number itself, not as an address: a
        // token of 3 means that m_aRow[3] holds the value to send. That is why updateString() and
        // updateBytes() store the value in the cache as well as binding it.
        const sal_Int32 nColumn = sal_Int32(reinterpret_cast<intptr_t>(pColumnIndex));
        if (nColumn >= 1 && nColumn < sal_Int32(m_aRow.size()))
        {
            const ORowSetValue& rValue = m_aRow[nColumn];
            switch (rValue.getTypeKind())
            {
            case DataType::LONGVARCHAR:
            {
                // The text is sent in the result set's encoding, as one piece.
                rtl::OString aBytes = OTools::toBytes(rValue.getString(), m_nTextEncoding);
                ODBC_CALL(this, PutData, m_aStatementHandle, const_cast<char*>(aBytes.getStr()),
                          aBytes.getLength());
                break;
            }
            case DataType::BINARY:
            case DataType::VARBINARY:
            case DataType::LONGVARBINARY:
            {
                orv::Sequence<sal_Int8> aBytes = rValue.getSequence();
                ODBC_CALL(this, PutData, m_aStatementHandle,
                          const_cast<sal_Int8*>(aBytes.getConstArray()), aBytes.getLength());
                break;
            }
            default:
                break;
            }
        }
        nRet = ODBC_CALL(this, ParamData, m_aStatementHandle, &pColumnIndex);
    }
    // The last answer of the exchange tells whether the row was written.
    throwOn(nRet);
}

// Adds a row from the bound columns, through SQLBulkOperations when the driver has it and
// SQLSetPos when not, and then moves to the new row where bookmarks allow. While the statement
// uses bookmarks, the local aBookmark and nRealLen are bound as column 0, so the binding must be
// gone before this method returns by whichever way.
void OResultSet::insertRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    SQLLEN nRealLen = 0;
    orv::Sequence<sal_Int8> aBookmark(20);
    std::memset(aBookmark.getArray(), 0, 20);
    // Column 0 is the bookmark: it exists only while the statement uses bookmarks.
    const bool bBookmarks = getBookmarkUse() != SQL_UB_OFF;
    if (bBookmarks)
        ODBC_CALL(this, BindCol, m_aStatementHandle, 0, SQL_C_VARBOOKMARK, aBookmark.getArray(), 20,
                  &nRealLen);
    const bool bBulk = getOdbcFunction(OdbcFunctionId::BulkOperations) != nullptr;
    SQLRETURN nRet;
    if (bBulk)
        nRet = ODBC_CALL(this, BulkOperations, m_aStatementHandle, SQL_ADD);
    else
    {
        // SQLSetPos needs a row set to work on, so a cursor still before the first row is moved
        // onto one.
        if (isBeforeFirst())
            next();
        nRet = ODBC_CALL(this, SetPos, m_aStatementHandle, 1, SQL_ADD, SQL_LOCK_NO_CHANGE);
    }
    try
    {
        fillNeededData(nRet);
        throwOn(nRet);
    }
    catch (const qdbc::SQLException&)
    {
        // Besides freeing the update buffers, this keeps the driver from holding addresses of
        // locals that end with the exception.
        unbind(true);
        throw;
    }
    if (bBulk && bBookmarks)
    {
        // With bulk insertion the driver has written the new row's bookmark into aBookmark, and
        // the fetch uses it to go there. Without it, the branch below reads the current row set
        // again.
        ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_FETCH_BOOKMARK_PTR,
                  aBookmark.getArray(), SQL_IS_POINTER);
        ODBC_CALL(this, FetchScroll, m_aStatementHandle, SQL_FETCH_BOOKMARK, 0);
    }
    else if (!bBulk)
        ODBC_CALL(this, FetchScroll, m_aStatementHandle, SQL_FETCH_RELATIVE, 0);
    // Must come before the realloc() below: the buffer can move when it is shortened, and the
    // fetches that follow would write to bound columns.
    throwOn(unbind(true));
    if (m_pSkipDeletedSet && bBookmarks)
    {
        // Cuts the 20-byte buffer to the length the driver reported, so that the map key equals
        // the bookmark as a later read returns it. A reported 8 leaves 8 bytes.
        if (nRealLen >= 0 && nRealLen < 20)
            aBookmark.realloc(sal_Int32(nRealLen));
        if (moveToBookmark(orv::Any(aBookmark)))
        {
            sal_Int32 nPos = getDriverPos();
            // The position -1 means the new bookmark was not in the map, as is usual for a fresh
            // row. It is then placed after the known ones: with 5 entries filed it gets position
            // 6.
            if (m_nRowPos == -1)
                nPos = sal_Int32(m_aPosToBookmarks.size()) + 1;
            if (nPos == m_nRowPos)
                ++nPos;
            m_nRowPos = nPos;
            // The filter and the bookmark map receive the same number, so a later move by position
            // finds the new row in both.
            m_pSkipDeletedSet->insertNewPosition(nPos);
            m_aPosToBookmarks[aBookmark] = nPos;
        }
    }
    m_bRowInserted = true;
}

// Writes the bound columns to the current row, by bookmark where possible and otherwise at the
// cursor. fillNeededData() sends the long values in between, and the bindings are dropped after
// success, so the next change starts with none.
void OResultSet::updateRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    SQLRETURN nRet;
    SQLLEN nRealLen = m_aBookmark.getLength();
    // An update by bookmark needs the current row's bookmark; without bookmarks the row is
    // changed where the cursor stands.
    if (getOdbcFunction(OdbcFunctionId::BulkOperations) && getBookmarkUse() != SQL_UB_OFF &&
        m_aBookmark.getLength())
    {
        // Binding column 0 to the current bookmark is how ODBC learns which row an update by
        // bookmark means.
        ODBC_CALL(this, BindCol, m_aStatementHandle, 0, SQL_C_VARBOOKMARK,
                  const_cast<sal_Int8*>(m_aBookmark.getConstArray()), m_aBookmark.getLength(),
                  &nRealLen);
        nRet = ODBC_CALL(this, BulkOperations, m_aStatementHandle, SQL_UPDATE_BY_BOOKMARK);
    }
    else
        nRet = ODBC_CALL(this, SetPos, m_aStatementHandle, 1, SQL_UPDATE, SQL_LOCK_NO_CHANGE);
    fillNeededData(nRet);
    throwOn(nRet);
    unbind(true);
}

void OResultSet::deleteRow()
{
    // Runs under the lock like every other change: the row status and the bookmark map are
    // shared with the readers.
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // Taken before the deletion, since the driver's row number may no longer be available for a
    // row that is gone.
    sal_Int32 nPos = getDriverPos();
    throwOn(ODBC_CALL(this, SetPos, m_aStatementHandle, 1, SQL_DELETE, SQL_LOCK_NO_CHANGE));
    // The driver reports the deletion through the status word. The bookmark is dropped from the
    // map only when that word confirms it.
    m_bRowDeleted = m_pRowStatusArray[0] == SQL_ROW_DELETED;
    if (m_bRowDeleted)
    {
        for (auto it = m_aPosToBookmarks.begin(); it != m_aPosToBookmarks.end(); ++it)
            if (it->second == nPos)
            {
                m_aPosToBookmarks.erase(it);
                break;
            }
    }
    if (m_pSkipDeletedSet)
        m_pSkipDeletedSet->deletePosition(nPos);
}

// Answers 1 or 0 for each bookmark, in the order given: if the second of three is refused, the
// result is 1, 0, 1. The cursor stays where the last attempt left it.
orv::Sequence<sal_Int32> OResultSet::deleteRows(const orv::Sequence<orv::Any>& rows)
{
    orv::Sequence<sal_Int32> aRet(rows.getLength());
    sal_Int32* p = aRet.getArray();
    for (sal_Int32 i = 0; i < rows.getLength(); ++i)
    {
        p[i] = 0;
        try
        {
            if (moveToBookmark(rows[i]))
            {
                deleteRow();
                p[i] = 1;
            }
        }
        catch (const qdbc::SQLException&)
        {
            // The answer reports each row: one the driver refuses counts 0, the others go on.
            cppo::logDroppedException();
        }
    }
    return aRet;
}

void OResultSet::cancelRowUpdates() {}

// Clears the cached row and drops earlier bindings, so the insert sends just the columns set from
// now on.
void OResultSet::moveToInsertRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    forgetRowValues();
    unbind(true);
}

void OResultSet::moveToCurrentRow()
{
    osl::MutexGuard aGuard(m_aMutex);
    forgetRowValues();
}

// The common path of the update methods. It makes a buffer that lives until unbind(), and
// bindValue() is given that buffer and the column's own length cell. Nothing reaches the row yet;
// the driver reads both when insertRow() or updateRow() runs, so neither may be released earlier.
void OResultSet::updateValue(sal_Int32 nColumn, SQLSMALLINT nType, const void* pValue)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    checkColumnIndex(nColumn);
    OBindBuffer* pBuffer = allocBindColumn(OTools::MapOdbcType2Jdbc(nType), nColumn);
    OTools::bindValue(connection(), m_aStatementHandle, nColumn, nType, 0, pValue, *pBuffer,
                      &m_aLengthVector[nColumn], self(), m_nTextEncoding,
                      connection()->useOldDateFormat());
}

// Binds without a value: the null data pointer together with the column's length cell stands for
// null. The column is bound as SQL_CHAR whatever its real type.
void OResultSet::updateNull(sal_Int32 columnIndex)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    checkColumnIndex(columnIndex);
    OBindBuffer* pBuffer = allocBindColumn(DataType::CHAR, columnIndex);
    OTools::bindValue(connection(), m_aStatementHandle, columnIndex, SQL_CHAR, 0, nullptr, *pBuffer,
                      &m_aLengthVector[columnIndex], self(), m_nTextEncoding,
                      connection()->useOldDateFormat());
}

void OResultSet::updateBoolean(sal_Int32 columnIndex, bool x)
{
    sal_Int8 n = x ? 1 : 0;
    updateValue(columnIndex, SQL_BIT, &n);
}

void OResultSet::updateByte(sal_Int32 columnIndex, sal_Int8 x)
{
    updateValue(columnIndex, SQL_TINYINT, &x);
}

void OResultSet::updateShort(sal_Int32 columnIndex, sal_Int16 x)
{
    updateValue(columnIndex, SQL_SMALLINT, &x);
}

void OResultSet::updateInt(sal_Int32 columnIndex, sal_Int32 x)
{
    updateValue(columnIndex, SQL_INTEGER, &x);
}

void OResultSet::updateLong(sal_Int32, sal_Int64)
{
    dbtools::throwFunctionNotSupportedException(u"XRowUpdate::updateLong", self());
}

void OResultSet::updateFloat(sal_Int32 columnIndex, float x)
{
    updateValue(columnIndex, SQL_FLOAT, &x);
}

void OResultSet::updateDouble(sal_Int32 columnIndex, double x)
{
    updateValue(columnIndex, SQL_DOUBLE, &x);
}

void OResultSet::updateDate(sal_Int32 columnIndex, const util::Date& x)
{
    SQL_DATE_STRUCT a = OTools::DateToOdbcDate(x);
    updateValue(columnIndex, SQL_DATE, &a);
}

void OResultSet::updateTime(sal_Int32 columnIndex, const util::Time& x)
{
    SQL_TIME_STRUCT a = OTools::TimeToOdbcTime(x);
    updateValue(columnIndex, SQL_TIME, &a);
}

void OResultSet::updateTimestamp(sal_Int32 columnIndex, const util::DateTime& x)
{
    SQL_TIMESTAMP_STRUCT a = OTools::DateTimeToTimestamp(x);
    updateValue(columnIndex, SQL_TIMESTAMP, &a);
}

// Stores the text in the row cache and then binds it. The cached copy is what fillNeededData()
// sends for a LONGVARCHAR column, and its kind is put back because it selects the ODBC type here
// and the getter on later reads.
void OResultSet::updateString(sal_Int32 columnIndex, const rtl::OUString& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    checkColumnIndex(columnIndex);
    ORowSetValue& rEntry = m_aRow[columnIndex];
    const sal_Int32 nKind = rEntry.getTypeKind();
    rEntry = x;
    rEntry.setTypeKind(nKind);
    const sal_Int32 nOdbc = OTools::jdbcTypeToOdbc(nKind);
    switch (nOdbc)
    {
    case SQL_CHAR:
    case SQL_VARCHAR:
    case SQL_LONGVARCHAR:
    {
        rtl::OUString aText = rEntry.getString();
        updateValue(columnIndex, SQLSMALLINT(nOdbc), &aText);
        break;
    }
    default:
        // Other kinds travel as text: the driver converts it to the column's type.
        updateValue(columnIndex, SQL_VARCHAR, &x);
        break;
    }
}

// The cache entry is written first for two reasons: allocBindColumn() takes the buffer size from
// it, and fillNeededData() reads long values from it.
void OResultSet::updateBytes(sal_Int32 columnIndex, const orv::Sequence<sal_Int8>& x)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    checkColumnIndex(columnIndex);
    ORowSetValue& rEntry = m_aRow[columnIndex];
    const sal_Int32 nKind = rEntry.getTypeKind();
    rEntry = x;
    rEntry.setTypeKind(nKind);
    orv::Sequence<sal_Int8> aBytes = rEntry.getSequence();
    updateValue(columnIndex, SQLSMALLINT(OTools::jdbcTypeToOdbc(nKind)), &aBytes);
}

// The stream is read at once, in a single call, and bound as bytes, so the caller may close it
// after this returns. A missing stream is refused with a sequence error.
void OResultSet::updateBinaryStream(sal_Int32 columnIndex,
                                    const orv::Reference<io::XInputStream>& x, sal_Int32 length)
{
    if (!x.is())
        dbtools::throwFunctionSequenceException(self());
    orv::Sequence<sal_Int8> aSeq;
    x->readBytes(aSeq, length);
    updateBytes(columnIndex, aSeq);
}

void OResultSet::updateCharacterStream(sal_Int32 columnIndex,
                                       const orv::Reference<io::XInputStream>& x, sal_Int32 length)
{
    updateBinaryStream(columnIndex, x, length);
}

// The value's own type picks the update method, and a type that has none ends in an exception.
// updateNumericObject() behaves the same and does not use its scale.
void OResultSet::updateObject(sal_Int32 columnIndex, const orv::Any& x)
{
    if (!dbtools::implUpdateObject(this, columnIndex, x))
        throw qdbc::SQLException();
}

void OResultSet::updateNumericObject(sal_Int32 columnIndex, const orv::Any& x, sal_Int32)
{
    if (!dbtools::implUpdateObject(this, columnIndex, x))
        throw qdbc::SQLException();
}

// ---- properties

sal_Int32 OResultSet::getResultSetConcurrency() const
{
    return getStmtAttr(SQL_ATTR_CONCURRENCY) == SQL_CONCUR_READ_ONLY
               ? ResultSetConcurrency::READ_ONLY
               : ResultSetConcurrency::UPDATABLE;
}

sal_Int32 OResultSet::getResultSetType() const
{
    // A driver that kept a forward-only cursor against the statement's wish still answers the
    // sensitivity that was asked for.
    const SQLULEN nCursorType = getStmtAttr(SQL_ATTR_CURSOR_TYPE);
    if (nCursorType == SQL_CURSOR_FORWARD_ONLY)
        return ResultSetType::FORWARD_ONLY;
    // An explicit sensitivity decides first. For a driver that leaves it unspecified or does not
    // answer, the cursor type does: keyset and dynamic cursors count as sensitive, a static one as
    // insensitive.
    SQLULEN nSensitivity = getStmtAttr(SQL_ATTR_CURSOR_SENSITIVITY);
    if (nSensitivity == SQL_SENSITIVE)
        return ResultSetType::SCROLL_SENSITIVE;
    if (nSensitivity == SQL_INSENSITIVE)
        return ResultSetType::SCROLL_INSENSITIVE;
    switch (nCursorType)
    {
    case SQL_CURSOR_KEYSET_DRIVEN:
    case SQL_CURSOR_DYNAMIC:
        return ResultSetType::SCROLL_SENSITIVE;
    case SQL_CURSOR_STATIC:
        return ResultSetType::SCROLL_INSENSITIVE;
    default:
        return ResultSetType::FORWARD_ONLY;
    }
}

sal_Int32 OResultSet::getFetchSize() const
{
    return sal_Int32(getStmtAttr(SQL_ATTR_ROW_ARRAY_SIZE));
}

rtl::OUString OResultSet::getCursorName() const
{
    return OTools::getCursorName(connection(), m_aStatementHandle);
}

void OResultSet::setFetchSize(sal_Int32 nSize)
{
    // Each row of the row set gets a status word: a size below 1 would leave the driver
    // writing past the array.
    if (nSize < 1)
        throw lang::IllegalArgumentException();
    ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_ROW_ARRAY_SIZE,
              reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(nSize)), SQL_IS_UINTEGER);
    // Replacing the array frees the one the driver still has on record, so no fetch may come
    // between this line and the attribute call that gives it the new address.
    m_pRowStatusArray.reset(new SQLUSMALLINT[nSize]());
    m_nRowStatusCount = nSize;
    ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_ROW_STATUS_PTR,
              m_pRowStatusArray.get(), SQL_IS_POINTER);
}

// The four entries marked read-only are the ones that the convert and set methods below refuse. A
// new writable property needs a case in both of them and in getFastPropertyValue().
cppo::IPropertyArrayHelper* OResultSet::createArrayHelper() const
{
    auto prop = [](sal_Int32 nId, const orv::Type& rType, sal_Int16 nAttr)
    { return beans::Property(dbtools::OPropertyMap::getNameByIndex(nId), nId, rType, nAttr); };
    const orv::Type aLong = orv::typeOf<sal_Int32>();
    const beans::Property aProps[] = {
        prop(dbtools::PROPERTY_ID_CURSORNAME, orv::typeOf<rtl::OUString>(),
             PropertyAttribute::READONLY),
        prop(dbtools::PROPERTY_ID_FETCHDIRECTION, aLong, 0),
        prop(dbtools::PROPERTY_ID_FETCHSIZE, aLong, 0),
        prop(dbtools::PROPERTY_ID_ISBOOKMARKABLE, orv::typeOf<bool>(), PropertyAttribute::READONLY),
        prop(dbtools::PROPERTY_ID_RESULTSETCONCURRENCY, aLong, PropertyAttribute::READONLY),
        prop(dbtools::PROPERTY_ID_RESULTSETTYPE, aLong, PropertyAttribute::READONLY)};
    return new cppo::OPropertyArrayHelper(aProps, sal_Int32(std::size(aProps)));
}

cppo::IPropertyArrayHelper& OResultSet::getInfoHelper()
{
    return *getArrayHelper();
}

// Checks a new value and reports whether it changes anything. With a fetch size of 1, a request
// for 10 gives converted 10, old 1 and true, while a request for 1 gives false. A value that is
// not a number, or another property, throws.
bool OResultSet::convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue,
                                          sal_Int32 nHandle, const orv::Any& rValue)
{
    switch (nHandle)
    {
    case dbtools::PROPERTY_ID_FETCHDIRECTION:
    case dbtools::PROPERTY_ID_FETCHSIZE:
    {
        sal_Int32 n = 0;
        if (!(rValue >>= n))
            throw lang::IllegalArgumentException();
        // The direction is never stored, so its old value is FORWARD here just as
        // getFastPropertyValue() reports it.
        sal_Int32 nOld =
            nHandle == dbtools::PROPERTY_ID_FETCHSIZE ? getFetchSize() : FetchDirection::FORWARD;
        rConvertedValue <<= n;
        rOldValue <<= nOld;
        return n != nOld;
    }
    default:
        throw lang::IllegalArgumentException();
    }
}

void OResultSet::setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue)
{
    switch (nHandle)
    {
    case dbtools::PROPERTY_ID_FETCHDIRECTION:
        // Fetch directions are no cursor types; the driver is not asked to change anything.
        break;
    case dbtools::PROPERTY_ID_FETCHSIZE:
    {
        sal_Int32 n = 0;
        rValue >>= n;
        setFetchSize(n);
        break;
    }
    default:
        throw orv::Exception();
    }
}

// Values are worked out when asked for, mostly by querying the driver, so they show the handle's
// present state. An unknown handle leaves rValue as it came.
void OResultSet::getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const
{
    switch (nHandle)
    {
    case dbtools::PROPERTY_ID_ISBOOKMARKABLE:
        rValue <<= isBookmarkable();
        break;
    case dbtools::PROPERTY_ID_CURSORNAME:
        rValue <<= getCursorName();
        break;
    case dbtools::PROPERTY_ID_RESULTSETCONCURRENCY:
        rValue <<= getResultSetConcurrency();
        break;
    case dbtools::PROPERTY_ID_RESULTSETTYPE:
        rValue <<= getResultSetType();
        break;
    case dbtools::PROPERTY_ID_FETCHDIRECTION:
        rValue <<= FetchDirection::FORWARD;
        break;
    case dbtools::PROPERTY_ID_FETCHSIZE:
        rValue <<= getFetchSize();
        break;
    default:
        break;
    }
}

} // namespace connectivity::odbc
