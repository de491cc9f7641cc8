// ODBC statements: the statement handle, its properties, batches and the result sets it makes.
#include <cppo/exception.hxx>
#include <odbc/OResultSet.hxx>
#include <odbc/OStatement.hxx>

#include <dbcommon/dbexception.hxx>
#include <dbcommon/propertymap.hxx>
#include <dbcommon/sharedresources.hxx>

#include <com/tav/quor/beans/Property.hxx>
#include <com/tav/quor/lang/IllegalArgumentException.hxx>
#include <com/tav/quor/lang/DisposedException.hxx>
#include <com/tav/quor/qdbc/FetchDirection.hxx>
#include <com/tav/quor/qdbc/ResultSetConcurrency.hxx>
#include <com/tav/quor/qdbc/ResultSetType.hxx>
#include <cppo/typeprovider.hxx>
#include <rtl/strbuf.hxx>

#include <algorithm>
#include <cstring>

namespace connectivity::odbc
{

namespace ResultSetType = ::com::tav::quor::qdbc::ResultSetType;
namespace ResultSetConcurrency = ::com::tav::quor::qdbc::ResultSetConcurrency;
namespace FetchDirection = ::com::tav::quor::qdbc::FetchDirection;

namespace
{

// Takes a typed value out of an Any. A value that does not convert raises IllegalArgumentException
// instead of passing on the default T{}, which would look like a setting the caller had chosen.
template <class T> T convertTo(const orv::Any& rValue)
{
    T aValue{};
    if (!(rValue >>= aValue))
        throw lang::IllegalArgumentException();
    return aValue;
}

} // namespace

OStatement_Base::OStatement_Base(OConnection* pConnection)
    : OStatement_BASE(m_aMutex), cppo::OPropertySetHelper(OStatement_BASE::rBHelper),
      m_pConnection(pConnection)
{
    // The count is still 0 here. A reference to this object taken and dropped during the calls
    // below would bring it back to 0 and delete the object while it is being built, so it is held
    // at one meanwhile.
    osl_atomic_increment(&m_refCount);
    m_aStatementHandle = m_pConnection->createStatementHandle();
    // For SQL_ATTR_MAX_LENGTH, 0 means that column data is not cut.
    setMaxFieldSize(0);
    osl_atomic_decrement(&m_refCount);
}

// Hides XGeneratedResultSet when the connection does not retrieve generated values, so a caller
// can learn from the query alone whether getGeneratedValues() is on offer. getTypes() leaves out
// the same type under the same condition; the two must be changed together.
orv::Any OStatement_Base::queryInterface(const orv::Type& rType)
{
    if (m_pConnection.is() && !m_pConnection->isAutoRetrievingEnabled() &&
        rType == orv::typeOf<qdbc::XGeneratedResultSet>())
        return orv::Any();
    orv::Any aRet = OStatement_BASE::queryInterface(rType);
    return aRet.hasValue() ? aRet : cppo::OPropertySetHelper::queryInterface(rType);
}

orv::Sequence<orv::Type> OStatement_Base::getTypes()
{
    orv::Sequence<orv::Type> aBase = OStatement_BASE::getTypes();
    std::vector<orv::Type> aTypes;
    for (const orv::Type& t : cppo::OPropertySetHelper::getTypes())
        aTypes.push_back(t);
    for (const orv::Type& t : aBase)
        if (!(m_pConnection.is() && !m_pConnection->isAutoRetrievingEnabled() &&
              t == orv::typeOf<qdbc::XGeneratedResultSet>()))
            aTypes.push_back(t);
    return orv::Sequence<orv::Type>(aTypes.data(), sal_Int32(aTypes.size()));
}

orv::Reference<beans::XPropertySetInfo> OStatement_Base::getPropertySetInfo()
{
    return createPropertySetInfo(getInfoHelper());
}

// Raises an exception once the object is disposed. Callers take the mutex first, so the state
// cannot change between this check and the work that follows.
void OStatement_Base::checkOpen()
{
    connectivity::checkDisposed(OStatement_BASE::rBHelper.bDisposed);
}

// Must directly follow the ODBC call whose result it gets: the next call on the same handle clears
// the diagnostics from which the exception is built.
void OStatement_Base::throwOn(SQLRETURN nRet)
{
    OTools::ThrowException(m_pConnection.get(), nRet, m_aStatementHandle, SQL_HANDLE_STMT, self());
}

void OStatement_Base::disposeResultSet()
{
    orv::Reference<lang::XComponent> xComp(m_xResultSet.get(), orv::QUERY);
    if (xComp.is())
        xComp->dispose();
    m_xResultSet = orv::Reference<qdbc::XResultSet>();
}

// Works from the outside in: first the result set and the generated-values statement, then the
// handle they depend on, then the connection, which is needed to free that handle.
void OStatement_Base::disposing()
{
    osl::MutexGuard aGuard(m_aMutex);
    // Must be set before the result set is disposed. resultSetClosed() then only closes the cursor
    // and does not move the handle on to a result nobody will read.
    m_bDiscardingResults = true;
    disposeResultSet();
    orv::Reference<lang::XComponent> xGenerated(m_xGeneratedStatement, orv::QUERY);
    if (xGenerated.is())
        xGenerated->dispose();
    m_xGeneratedStatement.clear();
    if (m_pConnection.is())
    {
        m_pConnection->freeStatementHandle(m_aStatementHandle);
        m_pConnection.clear();
    }
    cppo::OPropertySetHelper::disposing();
    OStatement_BASE::disposing();
}

// Brings the handle back to a state in which a new text can run: no warning, no result set, no
// open cursor. execute() and executeBatch() call it before ExecDirect, which ODBC refuses while a
// cursor is open.
void OStatement_Base::reset()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    clearWarnings();
    if (m_xResultSet.get().is())
    {
        // The destructor takes the flag back even when closing the result set throws. A flag left
        // on would make later closes drop the cursor instead of moving to the next result.
        struct Discarding
        {
            bool& rFlag;
            explicit Discarding(bool& r) : rFlag(r) { rFlag = true; }
            ~Discarding() { rFlag = false; }
        } aDiscarding(m_bDiscardingResults);
        clearMyResultSet();
    }
    // Comes after the old result set is closed, so that nothing its close did to the result state
    // survives into the new text.
    startResults();
    // SQL_CLOSE also discards results still waiting and, unlike CloseCursor, is no error when no
    // cursor is open.
    if (m_aStatementHandle)
        throwOn(ODBC_CALL(this, FreeStmt, m_aStatementHandle, SQL_CLOSE));
}

// Three members say where the handle stands among the results of a text. m_nResultNumber changes
// with each move, m_oMovedOn keeps the answer of a move made early by resultSetClosed(), and
// m_bResultsEnded is set once getMoreResults() found nothing further. The number is raised and not
// set back to 0, so a result set left from an earlier text cannot match the current one.
void OStatement_Base::startResults()
{
    ++m_nResultNumber;
    m_oMovedOn.reset();
    m_bResultsEnded = false;
}

// Called with the number of the result that was closed. Say result 5 is current: its close moves
// the handle on, stores the driver's answer and makes the number 6. A second close with 5, or a
// late one from an older result, matches nothing and leaves the handle where it is.
void OStatement_Base::resultSetClosed(sal_uInt32 nResult)
{
    osl::MutexGuard aGuard(m_aMutex);
    // Without a handle there is no cursor left to close or move.
    if (m_aStatementHandle == SQL_NULL_HANDLE)
        return;
    if (m_bDiscardingResults)
        ODBC_CALL(this, CloseCursor, m_aStatementHandle);
    else if (nResult == m_nResultNumber && !m_oMovedOn && !m_bResultsEnded)
    {
        // Only this result's rows are let go; the text's later results wait for the caller.
        m_oMovedOn = ODBC_CALL(this, MoreResults, m_aStatementHandle);
        ++m_nResultNumber;
        // A closed result set the caller still holds is no longer the current one.
        m_xResultSet = orv::Reference<qdbc::XResultSet>();
    }
}

// Moves the handle by one result at most for each call. A move already made by resultSetClosed()
// is only reported here: a second MoreResults would skip a result the caller never saw.
SQLRETURN OStatement_Base::moveToNextResult()
{
    if (m_oMovedOn)
    {
        const SQLRETURN nRet = *m_oMovedOn;
        // The stored answer counts once; the next call asks the driver again.
        m_oMovedOn.reset();
        return nRet;
    }
    // After the end the driver is not asked again until startResults() clears the flag for a new
    // text.
    if (m_bResultsEnded)
        return SQL_NO_DATA;
    ++m_nResultNumber;
    return ODBC_CALL(this, MoreResults, m_aStatementHandle);
}

// Closes the current result set through its own close(), and lets it go even when it was disposed
// before. Other exceptions pass through, and then m_xResultSet keeps its value.
void OStatement_Base::clearMyResultSet()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    try
    {
        orv::Reference<qdbc::XCloseable> xCloseable(m_xResultSet.get(), orv::QUERY);
        if (xCloseable.is())
            xCloseable->close();
    }
    catch (const lang::DisposedException&)
    {
        // A result set disposed already is closed already; it is let go below all the same.
        cppo::logDroppedException();
    }
    m_xResultSet = orv::Reference<qdbc::XResultSet>();
}

// Also tells the kind of the current result: more than 0 columns means rows, 0 means an update
// count. execute(), getResultSet(), getUpdateCount() and getMoreResults() decide by it.
sal_Int32 OStatement_Base::getColumnCount()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    SQLSMALLINT nCount = 0;
    try
    {
        throwOn(ODBC_CALL(this, NumResultCols, m_aStatementHandle, &nCount));
    }
    catch (const qdbc::SQLException&)
    {
        // A driver that cannot count the columns has given none: callers then fetch no result.
        cppo::logDroppedException();
    }
    return nCount;
}

SQLLEN OStatement_Base::getRowCount()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    SQLLEN nCount = 0;
    try
    {
        throwOn(ODBC_CALL(this, RowCount, m_aStatementHandle, &nCount));
    }
    catch (const qdbc::SQLException&)
    {
        // A driver that cannot count the rows changed reports 0, as for a statement without any.
        cppo::logDroppedException();
    }
    return nCount;
}

// Gives a FOR UPDATE statement locking concurrency for its own run. It must be called after
// reset() and before ExecDirect, since ODBC does not let the concurrency change while a cursor is
// open. The result tells whether the lock was set.
bool OStatement_Base::lockIfNecessary(const rtl::OUString& rSql)
{
    // A statement on this handle after a FOR UPDATE one gets its former concurrency back.
    if (m_bLockedForUpdate)
    {
        setStmtAttr(SQL_ATTR_CONCURRENCY, m_nConcurrencyBeforeLock);
        m_bLockedForUpdate = false;
    }
    // The search runs on an upper-case copy, so "for update" is found as well; the text sent to
    // the driver keeps its case.
    rtl::OUString aUpper = rSql.toAsciiUpperCase();
    sal_Int32 nPos = aUpper.indexOf(u" FOR UPDATE");
    // Something must stand before the clause. In "SELECT * FROM T FOR UPDATE" it is found at 15; a
    // text without it gives -1.
    if (nPos > 0)
    {
        // Read before the attribute is overwritten, but stored only after the driver took the
        // lock. If the call throws, no former value is recorded and the next statement restores
        // nothing.
        SQLULEN nBefore = getStmtAttr(SQL_ATTR_CONCURRENCY);
        throwOn(ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_CONCURRENCY,
                          reinterpret_cast<SQLPOINTER>(SQLULEN(SQL_CONCUR_LOCK)), SQL_IS_UINTEGER));
        m_nConcurrencyBeforeLock = nBefore;
        m_bLockedForUpdate = true;
        return true;
    }
    return false;
}

void OStatement_Base::setWarning(const qdbc::SQLWarning& rWarning)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_aLastWarning = rWarning;
}

// Runs one text and tells whether its first result has rows. The order counts: reset() frees the
// handle from the former text, lockIfNecessary() sets the concurrency while no cursor is open, and
// only then does the text run. The mutex is taken again by the methods called from here, which
// works because osl mutexes can be locked repeatedly by one thread.
bool OStatement_Base::execute(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_sSqlStatement = sql;
    rtl::OString aSql = OTools::toBytes(sql, m_pConnection->getTextEncoding());
    reset();
    lockIfNecessary(sql);
    // The cast is needed because the ODBC prototype takes a non-const pointer; the text is input
    // only.
    throwOn(ODBC_CALL(this, ExecDirect, m_aStatementHandle,
                      reinterpret_cast<SQLCHAR*>(const_cast<char*>(aSql.getStr())),
                      aSql.getLength()));
    return getColumnCount() > 0;
}

// Builds the object for the current result but does not store it; both callers put it into
// m_xResultSet. With bChecked the result is first tested for having rows, and a null reference is
// returned when it has none. executeQuery() passes false because execute() has just made that
// test.
orv::Reference<qdbc::XResultSet> OStatement_Base::getResultSet(bool bChecked)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // One result gets one result set: a second request while the first is still held is a sequence
    // error, as two objects would fetch from the same cursor.
    if (m_xResultSet.get().is())
        dbtools::throwFunctionSequenceException(self());
    // Once the caller closed the result set of the current result, or no result is left, the
    // rows the handle stands on are not the current result's.
    if (bChecked && (m_oMovedOn || m_bResultsEnded))
        return orv::Reference<qdbc::XResultSet>();
    if (bChecked && getColumnCount() <= 0)
    {
        clearMyResultSet();
        return orv::Reference<qdbc::XResultSet>();
    }
    OResultSet* pRs = createResulSet();
    // The reference is taken before construct(). It keeps the new object alive through references
    // taken and dropped in there, and frees it if construct() throws.
    orv::Reference<qdbc::XResultSet> xRs(pRs);
    pRs->construct();
    return xRs;
}

orv::Reference<qdbc::XResultSet> OStatement_Base::executeQuery(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    orv::Reference<qdbc::XResultSet> xRs;
    if (execute(sql))
    {
        xRs = getResultSet(false);
        m_xResultSet = xRs;
    }
    else
        m_pConnection->throwGenericSQLException(ResourceId::STR_NO_RESULTSET, self());
    return xRs;
}

// The text has already run when it turns out to return rows, so the exception does not mean that
// nothing was done.
sal_Int32 OStatement_Base::executeUpdate(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    if (execute(sql))
    {
        SharedResources aResources;
        throw qdbc::SQLException(aResources.getResourceString(ResourceId::STR_NO_ROWCOUNT), self(),
                                 rtl::OUString(), 0, orv::Any());
    }
    return getUpdateCount();
}

orv::Reference<qdbc::XConnection> OStatement_Base::getConnection()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return m_pConnection.get();
}

orv::Any OStatement_Base::getWarnings()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    return orv::Any(m_aLastWarning);
}

void OStatement_Base::clearWarnings()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_aLastWarning = qdbc::SQLWarning();
}

void OStatement_Base::cancel()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    throwOn(ODBC_CALL(this, Cancel, m_aStatementHandle));
}

// A second close() raises the exception of checkOpen(), whereas disposing directly makes no such
// check. The lock is given back before dispose(); disposing() takes it again for itself.
void OStatement_Base::close()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        checkOpen();
    }
    dispose();
}

// Runs the connection's query for generated values, derived from the last text given to execute().
// A null reference means there is no such query, which is also the case once the connection is let
// go.
orv::Reference<qdbc::XResultSet> OStatement_Base::getGeneratedValues()
{
    rtl::OUString aStmt;
    if (m_pConnection.is())
        aStmt = m_pConnection->getTransformedGeneratedStatement(m_sSqlStatement);
    if (aStmt.isEmpty())
        return orv::Reference<qdbc::XResultSet>();
    // Only one generated-values statement is kept. A new request disposes the former one, so a
    // result read from it earlier must not be used any more.
    orv::Reference<lang::XComponent> xOld(m_xGeneratedStatement, orv::QUERY);
    if (xOld.is())
        xOld->dispose();
    // A statement of its own, so that this handle and its waiting results stay untouched. The
    // member keeps it alive while the caller reads the result returned below.
    m_xGeneratedStatement = m_pConnection->createStatement();
    return m_xGeneratedStatement->executeQuery(aStmt);
}

orv::Reference<qdbc::XResultSet> OStatement_Base::getResultSet()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    orv::Reference<qdbc::XResultSet> xRs = getResultSet(true);
    m_xResultSet = xRs;
    return xRs;
}

// -1 stands for "no count". After getMoreResults() gave false, -1 here means that all results are
// through, while 0 or more is the count of a statement without rows.
sal_Int32 OStatement_Base::getUpdateCount()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    // The current result is a closed result set, or there is none: no count.
    if (m_oMovedOn || m_bResultsEnded || getColumnCount() != 0)
        return -1;
    return sal_Int32(getRowCount());
}

// Steps to the next result of the text and tells whether it has rows. For a text with an update
// followed by a query, execute() gives false, then this gives true, and the next call gives false
// with m_bResultsEnded set.
bool OStatement_Base::getMoreResults()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    clearWarnings();
    // The current result set is closed first: its close moves the handle on.
    if (m_xResultSet.get().is())
        clearMyResultSet();
    const SQLRETURN nRet = moveToNextResult();
    // A failed move ends the results as well: the flag is set before the throw, so a caller that
    // catches the error and calls again gets false and no further driver call.
    if (!SQL_SUCCEEDED(nRet))
    {
        m_bResultsEnded = true;
        // A later statement of the text that failed is reported, not taken for the end.
        if (nRet == SQL_ERROR)
            throwOn(nRet);
        return false;
    }
    return getColumnCount() > 0;
}

// The new object has no owner yet; the caller must put it into a reference at once.
OResultSet* OStatement_Base::createResulSet()
{
    return new OResultSet(m_aStatementHandle, this);
}

// Reads the numeric limits as SQL_IS_INTEGER, where getStmtAttr() uses SQL_IS_UINTEGER. The return
// code is not looked at in either: when the driver writes nothing, the answer is the initial 0,
// which for the timeout, field size and row limits means "no limit".
SQLULEN OStatement_Base::getStmtOption(SQLINTEGER nAttribute) const
{
    SQLULEN nValue = 0;
    ODBC_CALL(this, GetStmtAttr, m_aStatementHandle, nAttribute, &nValue, SQL_IS_INTEGER, nullptr);
    return nValue;
}

SQLULEN OStatement_Base::getStmtAttr(SQLINTEGER nAttribute) const
{
    SQLULEN nValue = 0;
    ODBC_CALL(this, GetStmtAttr, m_aStatementHandle, nAttribute, &nValue, SQL_IS_UINTEGER, nullptr);
    return nValue;
}

// Raises no error when the driver refuses a value. What is really in force is seen by reading the
// attribute back, as the property getters do.
void OStatement_Base::setStmtAttr(SQLINTEGER nAttribute, SQLULEN nValue)
{
    ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, nAttribute,
              reinterpret_cast<SQLPOINTER>(nValue), SQL_IS_UINTEGER);
}

// Gives the driver's capability bits for a cursor type, from the first or the second of the two
// masks ODBC keeps for each type. A driver that cannot answer gives 0, which callers read as no
// capability at all.
sal_uInt32 OStatement_Base::getCursorProperties(sal_Int32 nCursorType, bool bFirst)
{
    SQLUSMALLINT nInfo = SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES2;
    switch (nCursorType)
    {
    case SQL_CURSOR_FORWARD_ONLY:
        nInfo = bFirst ? SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1 : SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES2;
        break;
    case SQL_CURSOR_KEYSET_DRIVEN:
        nInfo = bFirst ? SQL_KEYSET_CURSOR_ATTRIBUTES1 : SQL_KEYSET_CURSOR_ATTRIBUTES2;
        break;
    case SQL_CURSOR_DYNAMIC:
        nInfo = bFirst ? SQL_DYNAMIC_CURSOR_ATTRIBUTES1 : SQL_DYNAMIC_CURSOR_ATTRIBUTES2;
        break;
    case SQL_CURSOR_STATIC:
        nInfo = bFirst ? SQL_STATIC_CURSOR_ATTRIBUTES1 : SQL_STATIC_CURSOR_ATTRIBUTES2;
        break;
    default:
        break;
    }
    sal_uInt32 nValue = 0;
    try
    {
        OTools::GetInfo(m_pConnection.get(), getConnectionHandle(), nInfo, nValue,
                        orv::Reference<orv::XInterface>());
    }
    catch (const qdbc::SQLException&)
    {
        cppo::logDroppedException();
        nValue = 0;
    }
    return nValue;
}

sal_Int32 OStatement_Base::getQueryTimeOut() const
{
    return sal_Int32(getStmtOption(SQL_ATTR_QUERY_TIMEOUT));
}
sal_Int32 OStatement_Base::getMaxFieldSize() const
{
    return sal_Int32(getStmtOption(SQL_ATTR_MAX_LENGTH));
}
sal_Int32 OStatement_Base::getMaxRows() const
{
    return sal_Int32(getStmtOption(SQL_ATTR_MAX_ROWS));
}

rtl::OUString OStatement_Base::getCursorName() const
{
    return OTools::getCursorName(m_pConnection.get(), m_aStatementHandle);
}

sal_Int32 OStatement_Base::getResultSetConcurrency() const
{
    return getStmtAttr(SQL_ATTR_CONCURRENCY) == SQL_CONCUR_READ_ONLY
               ? ResultSetConcurrency::READ_ONLY
               : ResultSetConcurrency::UPDATABLE;
}

// Keyset and static cursors both read back as insensitive. This matches setResultSetType(), which
// asks for a keyset cursor in that case, and it also means that a sensitive request which ended on
// a keyset cursor reads back as SCROLL_INSENSITIVE.
sal_Int32 OStatement_Base::getResultSetType() const
{
    SQLULEN n = getStmtAttr(SQL_ATTR_CURSOR_TYPE);
    switch (n)
    {
    case SQL_CURSOR_FORWARD_ONLY:
        return ResultSetType::FORWARD_ONLY;
    case SQL_CURSOR_KEYSET_DRIVEN:
    case SQL_CURSOR_STATIC:
        return ResultSetType::SCROLL_INSENSITIVE;
    case SQL_CURSOR_DYNAMIC:
        return ResultSetType::SCROLL_SENSITIVE;
    default:
        return sal_Int32(n);
    }
}

// The direction is not stored anywhere; it is derived from whether the cursor can scroll, the
// attribute setFetchDirection() writes.
sal_Int32 OStatement_Base::getFetchDirection() const
{
    return getStmtAttr(SQL_ATTR_CURSOR_SCROLLABLE) == SQL_SCROLLABLE ? FetchDirection::REVERSE
                                                                     : FetchDirection::FORWARD;
}

sal_Int32 OStatement_Base::getFetchSize() const
{
    return sal_Int32(getStmtAttr(SQL_ATTR_ROW_ARRAY_SIZE));
}

bool OStatement_Base::getEscapeProcessing() const
{
    // The attribute is negative: "no scan" off means the driver does look for escape sequences, so
    // escape processing is on.
    return getStmtAttr(SQL_ATTR_NOSCAN) == SQL_NOSCAN_OFF;
}

bool OStatement_Base::isUsingBookmarks() const
{
    return getStmtAttr(SQL_ATTR_USE_BOOKMARKS) != SQL_UB_OFF;
}

void OStatement_Base::setQueryTimeOut(sal_Int32 n)
{
    setStmtAttr(SQL_ATTR_QUERY_TIMEOUT, SQLULEN(n));
}
void OStatement_Base::setMaxFieldSize(sal_Int32 n)
{
    setStmtAttr(SQL_ATTR_MAX_LENGTH, SQLULEN(n));
}
void OStatement_Base::setMaxRows(sal_Int32 n)
{
    setStmtAttr(SQL_ATTR_MAX_ROWS, SQLULEN(n));
}

void OStatement_Base::setCursorName(const rtl::OUString& rName)
{
    rtl::OString aName = OTools::toBytes(rName, m_pConnection->getTextEncoding());
    ODBC_CALL(this, SetCursorName, m_aStatementHandle,
              reinterpret_cast<SQLCHAR*>(const_cast<char*>(aName.getStr())),
              SQLSMALLINT(aName.getLength()));
}

void OStatement_Base::setResultSetConcurrency(sal_Int32 nValue)
{
    setStmtAttr(SQL_ATTR_CONCURRENCY, nValue == ResultSetConcurrency::READ_ONLY
                                          ? SQL_CONCUR_READ_ONLY
                                          : SQL_CONCUR_VALUES);
    // The value chosen now must stay. With the flag still set, the next lockIfNecessary() would
    // write back the concurrency from before the FOR UPDATE statement and undo this call.
    m_bLockedForUpdate = false;
}

// Chooses the cursor type and then the sensitivity. For a sensitive cursor the type depends on
// whether bookmarks are on, because they work only if the driver supports them for that type.
void OStatement_Base::setResultSetType(sal_Int32 nValue)
{
    setStmtAttr(SQL_ATTR_ROW_BIND_TYPE, SQL_BIND_BY_COLUMN);
    bool bUseBookmark = isUsingBookmarks();
    SQLULEN nSensitivity = SQL_UNSPECIFIED;
    switch (nValue)
    {
    case ResultSetType::SCROLL_INSENSITIVE:
        setStmtAttr(SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_KEYSET_DRIVEN);
        nSensitivity = SQL_INSENSITIVE;
        break;
    case ResultSetType::SCROLL_SENSITIVE:
    {
        nSensitivity = SQL_SENSITIVE;
        SQLULEN nCursor = SQL_CURSOR_DYNAMIC;
        // Tried in this order: a dynamic cursor with bookmarks, a keyset cursor with bookmarks
        // that also sees added and deleted rows, and last a dynamic cursor with bookmarks turned
        // off.
        if (bUseBookmark)
        {
            if (getCursorProperties(SQL_CURSOR_DYNAMIC, true) & SQL_CA1_BOOKMARK)
                nCursor = SQL_CURSOR_DYNAMIC;
            else if ((getCursorProperties(SQL_CURSOR_KEYSET_DRIVEN, true) & SQL_CA1_BOOKMARK) &&
                     (getCursorProperties(SQL_CURSOR_KEYSET_DRIVEN, false) &
                      (SQL_CA2_SENSITIVITY_DELETIONS | SQL_CA2_SENSITIVITY_ADDITIONS)) ==
                         (SQL_CA2_SENSITIVITY_DELETIONS | SQL_CA2_SENSITIVITY_ADDITIONS))
                nCursor = SQL_CURSOR_KEYSET_DRIVEN;
            else
            {
                setUsingBookmarks(false);
                nCursor = SQL_CURSOR_DYNAMIC;
            }
        }
        // SQL_SUCCESS_WITH_INFO counts as a refusal too: a driver answers so when it put another
        // value in place of the one asked for. The keyset cursor is then set explicitly.
        if (ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_CURSOR_TYPE,
                      reinterpret_cast<SQLPOINTER>(nCursor), SQL_IS_UINTEGER) != SQL_SUCCESS)
            setStmtAttr(SQL_ATTR_CURSOR_TYPE, SQL_CURSOR_KEYSET_DRIVEN);
        break;
    }
    default:
        break;
    }
    setStmtAttr(SQL_ATTR_CURSOR_SENSITIVITY, nSensitivity);
}

// Other directions than these two leave the attribute as it is.
void OStatement_Base::setFetchDirection(sal_Int32 n)
{
    if (n == FetchDirection::FORWARD)
        setStmtAttr(SQL_ATTR_CURSOR_SCROLLABLE, SQL_NONSCROLLABLE);
    else if (n == FetchDirection::REVERSE)
        setStmtAttr(SQL_ATTR_CURSOR_SCROLLABLE, SQL_SCROLLABLE);
}

void OStatement_Base::setFetchSize(sal_Int32 n)
{
    // The driver writes one status word per row of the row set: a size below 1 is no size.
    if (n < 1)
        return;
    setStmtAttr(SQL_ATTR_ROW_ARRAY_SIZE, SQLULEN(n));
    // The driver keeps the bare pointer and writes through it at each fetch, so the array belongs
    // to this object and must outlive its use by the handle. As reset() frees the old array, the
    // new address has to be handed over on each change of size; a size of 50 needs 50 words.
    m_pRowStatusArray.reset(new SQLUSMALLINT[n]);
    ODBC_CALL(this, SetStmtAttr, m_aStatementHandle, SQL_ATTR_ROW_STATUS_PTR,
              m_pRowStatusArray.get(), SQL_IS_POINTER);
}

void OStatement_Base::setEscapeProcessing(bool b)
{
    setStmtAttr(SQL_ATTR_NOSCAN, b ? SQL_NOSCAN_OFF : SQL_NOSCAN_ON);
}

void OStatement_Base::setUsingBookmarks(bool bUseBookmark)
{
    setStmtAttr(SQL_ATTR_USE_BOOKMARKS, bUseBookmark ? SQL_UB_VARIABLE : SQL_UB_OFF);
}

// Lists the properties a caller can see. A new one also needs a case in getFastPropertyValue() and
// in setFastPropertyValue_NoBroadcast(), and one in convertFastPropertyValue() unless it is a
// sal_Int32. Without the getter case it has no current value and a write to it is dropped.
cppo::IPropertyArrayHelper* OStatement_Base::createArrayHelper() const
{
    auto prop = [](sal_Int32 nId, const orv::Type& rType)
    { return beans::Property(dbtools::OPropertyMap::getNameByIndex(nId), nId, rType, 0); };
    const orv::Type aLong = orv::typeOf<sal_Int32>();
    const orv::Type aBool = orv::typeOf<bool>();
    const beans::Property aProps[] = {
        prop(dbtools::PROPERTY_ID_CURSORNAME, orv::typeOf<rtl::OUString>()),
        prop(dbtools::PROPERTY_ID_ESCAPEPROCESSING, aBool),
        prop(dbtools::PROPERTY_ID_FETCHDIRECTION, aLong),
        prop(dbtools::PROPERTY_ID_FETCHSIZE, aLong),
        prop(dbtools::PROPERTY_ID_MAXFIELDSIZE, aLong),
        prop(dbtools::PROPERTY_ID_MAXROWS, aLong),
        prop(dbtools::PROPERTY_ID_QUERYTIMEOUT, aLong),
        prop(dbtools::PROPERTY_ID_RESULTSETCONCURRENCY, aLong),
        prop(dbtools::PROPERTY_ID_RESULTSETTYPE, aLong),
        prop(dbtools::PROPERTY_ID_USEBOOKMARKS, aBool)};
    return new cppo::OPropertyArrayHelper(aProps, sal_Int32(std::size(aProps)));
}

cppo::IPropertyArrayHelper& OStatement_Base::getInfoHelper()
{
    return *getArrayHelper();
}

// Nearly all values come straight from the driver at each call and not from a cached copy. An
// unknown handle leaves rValue untouched, which convertFastPropertyValue() takes as "no such
// property".
void OStatement_Base::getFastPropertyValue(orv::Any& rValue, sal_Int32 nHandle) const
{
    switch (nHandle)
    {
    case dbtools::PROPERTY_ID_QUERYTIMEOUT:
        rValue <<= getQueryTimeOut();
        break;
    case dbtools::PROPERTY_ID_MAXFIELDSIZE:
        rValue <<= getMaxFieldSize();
        break;
    case dbtools::PROPERTY_ID_MAXROWS:
        rValue <<= getMaxRows();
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
        rValue <<= getFetchDirection();
        break;
    case dbtools::PROPERTY_ID_FETCHSIZE:
        rValue <<= getFetchSize();
        break;
    case dbtools::PROPERTY_ID_ESCAPEPROCESSING:
        rValue <<= getEscapeProcessing();
        break;
    case dbtools::PROPERTY_ID_USEBOOKMARKS:
        rValue <<= isUsingBookmarks();
        break;
    default:
        break;
    }
}

// Turns the value into the property's type and tells whether it differs from the one in force.
// With a row limit of 0, writing 100 gives converted 100, old 0 and true; writing 0 gives false.
bool OStatement_Base::convertFastPropertyValue(orv::Any& rConvertedValue, orv::Any& rOldValue,
                                               sal_Int32 nHandle, const orv::Any& rValue)
{
    orv::Any aCurrent;
    try
    {
        getFastPropertyValue(aCurrent, nHandle);
    }
    catch (const qdbc::SQLException&)
    {
        cppo::logDroppedException();
        // A property whose current value cannot be read is treated as unchanged.
        return false;
    }
    if (!aCurrent.hasValue())
        return false;
    switch (nHandle)
    {
    case dbtools::PROPERTY_ID_CURSORNAME:
        rConvertedValue <<= convertTo<rtl::OUString>(rValue);
        break;
    case dbtools::PROPERTY_ID_ESCAPEPROCESSING:
    case dbtools::PROPERTY_ID_USEBOOKMARKS:
        rConvertedValue <<= convertTo<bool>(rValue);
        break;
    default:
        // The remaining properties are all numbers; unknown handles have left above, as they have
        // no current value.
        rConvertedValue <<= convertTo<sal_Int32>(rValue);
        break;
    }
    rOldValue = aCurrent;
    return rConvertedValue != rOldValue;
}

// Hands the value to the matching setter. Only SQL errors are held back here; a value of the wrong
// type still raises the IllegalArgumentException of convertTo().
void OStatement_Base::setFastPropertyValue_NoBroadcast(sal_Int32 nHandle, const orv::Any& rValue)
{
    try
    {
        switch (nHandle)
        {
        case dbtools::PROPERTY_ID_QUERYTIMEOUT:
            setQueryTimeOut(convertTo<sal_Int32>(rValue));
            break;
        case dbtools::PROPERTY_ID_MAXFIELDSIZE:
            setMaxFieldSize(convertTo<sal_Int32>(rValue));
            break;
        case dbtools::PROPERTY_ID_MAXROWS:
            setMaxRows(convertTo<sal_Int32>(rValue));
            break;
        case dbtools::PROPERTY_ID_CURSORNAME:
            setCursorName(convertTo<rtl::OUString>(rValue));
            break;
        case dbtools::PROPERTY_ID_RESULTSETCONCURRENCY:
            setResultSetConcurrency(convertTo<sal_Int32>(rValue));
            break;
        case dbtools::PROPERTY_ID_RESULTSETTYPE:
            setResultSetType(convertTo<sal_Int32>(rValue));
            break;
        case dbtools::PROPERTY_ID_FETCHDIRECTION:
            setFetchDirection(convertTo<sal_Int32>(rValue));
            break;
        case dbtools::PROPERTY_ID_FETCHSIZE:
            setFetchSize(convertTo<sal_Int32>(rValue));
            break;
        case dbtools::PROPERTY_ID_ESCAPEPROCESSING:
            setEscapeProcessing(convertTo<bool>(rValue));
            break;
        case dbtools::PROPERTY_ID_USEBOOKMARKS:
            setUsingBookmarks(convertTo<bool>(rValue));
            break;
        default:
            break;
        }
    }
    catch (const qdbc::SQLException&)
    {
        // A setting the driver refuses keeps the value it reads back: property writes raise no
        // SQL errors.
        cppo::logDroppedException();
    }
}

// ---- OStatement_BASE2

OStatement_BASE2::OStatement_BASE2(OConnection* pConnection)
    : OStatement_Base(pConnection), OSubComponent<OStatement_BASE2, OStatement_BASE>(
                                        static_cast<qdbc::XConnection*>(pConnection), this)
{
}

// Goes through the child helper instead of straight to the base, since this object was registered
// with its connection as parent in the constructor.
void OStatement_BASE2::release() noexcept
{
    relase_ChildImpl();
}

// The child part is taken down under the lock first, then the base frees results and handle. The
// base takes the lock itself.
void OStatement_BASE2::disposing()
{
    {
        osl::MutexGuard aGuard(m_aMutex);
        dispose_ChildImpl();
    }
    OStatement_Base::disposing();
}

// ---- OStatement

rtl::OUString OStatement::getImplementationName()
{
    return rtl::OUString(u"com.tav.quor.qdbcx.OStatement");
}

// Must name the same service as getSupportedServiceNames().
bool OStatement::supportsService(const rtl::OUString& rServiceName)
{
    return rServiceName == u"com.tav.quor.qdbc.Statement";
}

orv::Sequence<rtl::OUString> OStatement::getSupportedServiceNames()
{
    return {rtl::OUString(u"com.tav.quor.qdbc.Statement")};
}

// Only collects the text; nothing reaches the driver before executeBatch(), so a faulty statement
// is reported there.
void OStatement::addBatch(const rtl::OUString& sql)
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_aBatchList.push_back(sql);
}

void OStatement::clearBatch()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    m_aBatchList.clear();
}

// Joins the collected texts into one, each closed by a semicolon, runs them in a single call and
// then walks through the results to get a row count for each.
orv::Sequence<sal_Int32> OStatement::executeBatch()
{
    osl::MutexGuard aGuard(m_aMutex);
    checkOpen();
    rtl::OStringBuffer aBatch;
    for (const rtl::OUString& rSql : m_aBatchList)
    {
        aBatch.append(OTools::toBytes(rSql, m_pConnection->getTextEncoding()));
        aBatch.append(';');
    }
    rtl::OString aSql = aBatch.makeStringAndClear();
    // Taken before the list is cleared, since the result needs one entry for each statement. The
    // list is empty from here on even if the run below throws.
    const sal_Int32 nCount = sal_Int32(m_aBatchList.size());
    // What ran is done: running it again with the next batch would repeat its changes.
    m_aBatchList.clear();
    // As execute does: results of an earlier text still waiting would refuse the batch.
    reset();
    throwOn(ODBC_CALL(this, ExecDirect, m_aStatementHandle,
                      reinterpret_cast<SQLCHAR*>(const_cast<char*>(aSql.getStr())),
                      aSql.getLength()));
    orv::Sequence<sal_Int32> aRet(nCount);
    sal_Int32* p = aRet.getArray();
    for (sal_Int32 j = 0; j < nCount; ++j)
    {
        p[j] = 0;
        // After ExecDirect the handle already stands on the first result, so only later ones need
        // a move. Two updates of 3 and 5 rows give {3, 5}; if the second move does not succeed,
        // its entry stays 0.
        if (j == 0 || ODBC_CALL(this, MoreResults, m_aStatementHandle) == SQL_SUCCESS)
        {
            SQLLEN nRows = 0;
            ODBC_CALL(this, RowCount, m_aStatementHandle, &nRows);
            p[j] = sal_Int32(nRows);
        }
    }
    return aRet;
}

} // namespace connectivity::odbc
